// The desk's refusals, hold letters, reading room and reports in this process against the
// demo server: a hold placed at the desk and refused by barcode leaves the patron's list,
// a booking and a photocopy request are refused, B1003's letter prints from the hold
// shelf, and the reports and the reroute are answered, read back from the database.
#include <gtest/gtest.h>

#include "DemoHoldsDeskFixture.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/UserReadRoom.h"
#include "pelvo/holds/DeskReports.h"
#include "pelvo/holds/HoldShelfLists.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/RefusalLists.h"
#include "pelvo/holds/RequestNoteDlg.h"
#include "pelvo/holds/UserHold.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/patrons/ItemForms.h"
#include "platform/win/Dialog.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

class DemoShelfTest : public DemoHoldsDeskFixture {
  protected:
    void AddHooks(DeskOutputHooks& hooks) override {
        hooks.loadPrintout = [this](std::string_view name) { printouts_.emplace_back(name); };
        hooks.rfid = [](long, long, int) { return 0; };
    }

    void Scan(const std::string& barcode) {
        script_->OnDialog([barcode](win::Dialog& d) {
            d.Item(kReturnPromptEdit)->SetText(barcode);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Note(const std::string& note) {
        script_->OnDialog([note](win::Dialog& d) {
            d.Item(RequestNoteDlg::kNote)->SetText(note);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
    }
    void Stop() {
        script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    }
    void Command(int id) { frame_->Send(win::msg::Command, win::MakeWParam(id, 0), 0); }
    bool Loaded(const std::string& printout) const {
        return std::find(printouts_.begin(), printouts_.end(), printout) != printouts_.end();
    }
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }

    std::vector<std::string> printouts_;
};

TEST_F(DemoShelfTest, AHoldPlacedAtTheDeskIsRefusedByBarcodeAndLeavesThePatronsList) {
    script_->OnDialog([](win::Dialog& d) {
        d.Item(UserItemDialog::kPatron)->SetText("P0001");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script_->OnDialog([](win::Dialog& d) {
        d.SendCommand(ItemCreateHold::kOk, 0, d.Item(ItemCreateHold::kOk));
        if (!d.IsEnded())
            d.EndDialog(cmd::Cancel);
    });
    ASSERT_EQ(GetItemRequestRunners().hold(frame_.get(), 1002, 10), 1) << Said();
    ASSERT_EQ(Stored("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1002", {}), "1");

    // The item's one hold goes straight to its note.
    Scan("B1002");
    Note("The copy is being rebound");
    script_->AnswerMessageBox(cmd::Yes);
    Stop();
    Command(pelvocmd::RefuseHoldBarcode);
    EXPECT_TRUE(script_->AllUsed()) << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM hold WHERE patron = 'P0001' AND doc = 1002", {}), "0");
    EXPECT_EQ(Stored("SELECT note FROM request_refusal WHERE kind = 'HOLD' AND doc = 1002", {}),
              "The copy is being rebound");
    EXPECT_TRUE(Loaded("RefHold"));

    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0001", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
    auto* holds = frame_->UserPages().ViewAs<UserHold>("UserHold");
    ASSERT_NE(holds, nullptr);
    holds->RefreshForm();
    EXPECT_EQ(holds->List().LineCount(), 0);
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoShelfTest, ABookingAndAPhotocopyRequestAreRefused) {
    // Ada's booking of B1002.
    Scan("B1002");
    std::string title;
    script_->OnDialog([&](win::Dialog& d) {
        title = d.Text();
        d.Item(RequestNoteDlg::kNote)->SetText("Needed for an exhibition");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script_->AnswerMessageBox(cmd::Yes);
    Stop();
    Command(pelvocmd::RefuseBooking);
    EXPECT_EQ(title, "Refusal of the booking of B1002");
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM booking WHERE id = 9001", {}), "0");
    EXPECT_EQ(Stored("SELECT note FROM request_refusal WHERE kind = 'BOOKING'", {}), "Needed for an exhibition");

    // Ada's photocopy request 5001.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(kPromptEdit)->SetText("5001");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    Note("Too fragile to copy");
    script_->AnswerMessageBox(cmd::Yes);
    Stop();
    Command(pelvocmd::RefusePhoto);
    EXPECT_EQ(Stored("SELECT status || closed FROM photo_request WHERE number = 5001", {}), "R1");
    EXPECT_EQ(Stored("SELECT note FROM request_refusal WHERE kind = 'PHOTO' AND number = 5001", {}),
              "Too fragile to copy");
    EXPECT_TRUE(Loaded("RefPhoto"));
    EXPECT_TRUE(script_->AllUsed()) << Said();
    EXPECT_TRUE(script_->MessageBoxes().size() == 2u) << Said();
}

TEST_F(DemoShelfTest, TheHoldLetterOfB1003PrintsFromTheHoldShelf) {
    Scan("B1003");
    int lines = -1;
    bool closed = false;
    script_->OnDialog([&](win::Dialog& d) {
        auto& list = dynamic_cast<HoldFilledList&>(d);
        lines = list.HoldLineCount();
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        closed = d.IsEnded();  // auto close after the letter
        if (!closed)
            d.EndDialog(cmd::Cancel);
    });
    Stop();
    Command(pelvocmd::PrintHoldLetter);
    EXPECT_EQ(lines, 1) << Said();
    EXPECT_TRUE(closed) << Said();
    EXPECT_TRUE(Loaded("HoldLetter01"));
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Said();
    // Still on the shelf for Dan.
    EXPECT_EQ(Stored("SELECT status FROM hold WHERE patron = 'P0004' AND doc = 1003", {}), "S");
}

TEST_F(DemoShelfTest, TheReportsAreAnsweredAndTheReadingRoomIsRerouted) {
    script_->OnDialog([&](win::Dialog& d) {
        script_->AnswerMessageBox(cmd::No);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        if (!d.IsEnded())
            d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunStationReport(frame_.get()), cmd::Ok) << Said();
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(RRReport::kSubLibrary)->SetText("RRMN");
        d.Item(RRReport::kPrimarySort)->SetText("CALL");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        if (!d.IsEnded())
            d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunRRReport(frame_.get()), cmd::Ok) << Said();
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(RRShelfReport::kSubLibrary)->SetText("RRMN");
        d.Item(RRShelfReport::kPrimarySort)->SetText("TITLE");
        d.Item(RRShelfReport::kDays)->SetText("7");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        if (!d.IsEnded())
            d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunRRShelfReport(frame_.get()), cmd::Ok) << Said();

    // Ada's reading room: both items move to the west reading room; one that is not hers
    // is told.
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0001", true), 0);
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(SubLibsRrDlg::kSubLibrary)->SetText("RRWS");
        script_->AnswerMessageBox(cmd::Ok);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    EXPECT_EQ(RunSubLibsRrDlg(frame_.get(), {"000001001000010", "000001002000010", "000001004000010"}), cmd::Ok);
    ASSERT_EQ(script_->MessageBoxes().size(), 2u) << Said();  // the station report's question, then this
    EXPECT_NE(script_->MessageBoxes()[1].text.find("1 of the items"), std::string::npos) << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM reading_room WHERE patron = 'P0001' AND sublibrary = 'RRWS'", {}), "2");

    // The reading-room page lists them there.
    ::WriteProgramGuiSysSetting("General", "RRDefaultSubLibrary", "RRWS");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 8);
    auto* page = frame_->UserPages().ViewAs<UserReadRoom>("UserReadRoom");
    ASSERT_NE(page, nullptr);
    page->RefreshForm();
    EXPECT_EQ(page->List().LineCount(), 2) << Said();
    EXPECT_TRUE(page->Child(UserReadRoom::kReroute)->IsEnabled());
}

}  // namespace
}  // namespace vorla::demo::test
