// Changing and restoring scanned items in the circulation frame against the stand-in:
// what each scan sends, what prints and which tags are written, the process-status
// warning, the check's field errors and the location edits' modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PatronFixture.h"
#include "core/LanguageList.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/ItemChangeDlgs.h"
#include "pelvo/requests/ItemRecords.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"
#include "requests/ItemLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace rq = vorla::requests;

// Scripted answers drive the change and restore dialogs, and each test then checks the requests
// received, the printouts and the tags. SetUp prepares a run without errors: C0105 gives document
// 1001, item 10 for whatever barcode is sent, and C0447 and C0424 reply with a printout name. A
// dialog's script has to be queued on script_ before the call that opens the dialog, since it runs
// within that call. Prints and tags go into the one vector outputs_ in call order, so a single
// comparison proves both content and sequence.
class ItemChangeTest : public PatronFixture {
  protected:
    void SetUp() override {
        PatronFixture::SetUp();
        Reply<rq::C0105Record>("", [](rq::C0105Record& r) {
            r.documentNumber = 1001;
            r.itemSequence = 10;
        });
        // The reply reports a removed process status. Whether the desk shows it depends on
        // NotifyProcessStatus alone: the same reply gives a message box with Y and none with N.
        Reply<rq::C0184Record>("", [](rq::C0184Record& r) {
            r.processStatus = "BD";
            r.removed = "Y";
            r.processStatusText = "At the bindery";
        });
        Reply<C0447Record>("RESTORE", [](C0447Record& r) { r.printout.file = "restore.prn"; });
        Reply<C0424Record>("PUT", [](C0424Record& r) { r.printout.file = "change.prn"; });
        hooks_.printFile = [this](const std::string&, const std::string& file) { outputs_.push_back("print " + file); };
        // The third number is the operation, so "tag 1001/10 3" means document 1001, item 10,
        // operation 3.
        hooks_.rfid = [this](long document, long sequence, int operation) {
            outputs_.push_back("tag " + std::to_string(document) + "/" + std::to_string(sequence) + " " +
                               std::to_string(operation));
            return 0;
        };
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override {
        // The hooks' lambdas capture this fixture, so they are taken out before it is destroyed; a
        // later print or tag would otherwise reach a dead object.
        SetDeskOutputHooks(nullptr);
        PatronFixture::TearDown();
    }
    void Ini(const std::string& text) { WriteProgram("pelvo.ini", text); }
    // Sets the barcode and presses OK as a scanner would. The change notification is sent
    // explicitly in between, so that enabling OK does not depend on whether SetText notifies.
    static void Scan(win::Dialog& d, int edit, const std::string& barcode) {
        d.Item(edit)->SetText(barcode);
        d.Send(win::msg::Command, win::MakeWParam(edit, win::notify::EditChange), 0);
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

// The same barcode with a space is scanned twice: PackSpaces=N sends "B 1001", Y sends "B1001". In
// both passes the document number found by C0105 goes into the restore request, and the slip is
// printed before the tag is written.
TEST_F(ItemChangeTest, RestoreSendsTheBarcodeAsTheDeskPacksItAndTagsOnlyARestoredItem) {
    struct Case {
        const char* pack;
        std::string sent;
    };
    for (const Case& c : {Case{"N", "B 1001"}, Case{"Y", "B1001"}}) {
        Ini(std::string("[ItemBarcode]\nPackSpaces=") + c.pack + "\n[General]\nNotifyProcessStatus=Y\n");
        outputs_.clear();
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
            Scan(d, RestoreItemDlg::kBarcode, "B 1001");
            // An emptied edit means the dialog is waiting for the next item. It does not close
            // after a scan, so the script has to end it.
            EXPECT_EQ(d.Item(RestoreItemDlg::kBarcode)->Text(), "");
            d.EndDialog(win::cmd::Cancel);
        });
        RunItemChangeDlg(frame_.get(), 1);
        EXPECT_EQ(SentLast<rq::C0105Record>("C0105")->barcode, c.sent);
        // C0447 also goes out as INIT when the dialog opens, so the last one sent is the restore.
        auto restored = SentLast<C0447Record>("C0447");
        EXPECT_EQ(restored->header.subFunction, "RESTORE");
        EXPECT_EQ(restored->documentNumber, 1001);
        EXPECT_EQ(restored->checkRequest, "Y");
        EXPECT_EQ(outputs_, (std::vector<std::string>{"print restore.prn", "tag 1001/10 3"}));
    }
    // C0184 asked after the restore; its removal shown.
    EXPECT_EQ(CountSent("C0184"), 2);
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
    // A refused item prints and tags nothing.
    Status("C0447", "RESTORE", 12);
    // The last pass left its print and tag here; without the clear the final check would fail on
    // them.
    outputs_.clear();
    script_->OnDialog([&](win::Dialog& d) {
        Scan(d, RestoreItemDlg::kBarcode, "B1001");
        d.EndDialog(win::cmd::Cancel);
    });
    RunItemChangeDlg(frame_.get(), 1);
    EXPECT_TRUE(outputs_.empty());
}

// A refused INIT gives 2 and no dialog. Mode 7 gives 0 although INIT is still refused, so a mode
// the function does not handle can be told from a failed start.
TEST_F(ItemChangeTest, AFailedInitKeepsRestoreFromOpening) {
    Status("C0447", "INIT", 12);
    EXPECT_EQ(RunItemChangeDlg(frame_.get(), 1), 2);
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(RunItemChangeDlg(frame_.get(), 7), 0);
}

// Two dialogs are nested here: OK in the input dialog checks the new values and opens the scan
// dialog, which sends a PUT for the scanned barcode. The override flag from GET must show in both
// titles.
TEST_F(ItemChangeTest, ChangeChecksOnceThenChangesEachScannedItem) {
    Ini("[General]\nNotifyProcessStatus=N\n");
    Reply<C0424Record>("GET", [](C0424Record& r) { r.overrideFlag = "Y"; });
    std::string inputTitle, scanTitle;
    script_->OnDialog([&](win::Dialog& d) {
        inputTitle = d.Text();
        // Nothing entered: nothing to check.
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        // The blanks in front and in the middle are typed on purpose; the request must carry
        // "WEST".
        d.Item(ChangeItemInputDlg::kSubLibrary)->SetText(" WE ST");
        d.Send(win::msg::Command, win::MakeWParam(ChangeItemInputDlg::kSubLibrary, win::notify::EditChange), 0);
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
        // Queued before OK is pressed, because that press opens the scan dialog and runs it to its
        // end before SendCommand returns.
        script_->OnDialog([&](win::Dialog& scan) {
            scanTitle = scan.Text();
            Scan(scan, ChangeItemDlg::kBarcode, "B1001");
            scan.EndDialog(win::cmd::Cancel);
        });
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        d.EndDialog(win::cmd::Cancel);
    });
    win::Window* frame = frame_.get();
    // Going through the command table instead of RunItemChangeDlg also covers the command's entry.
    ASSERT_NE(FindDeskCommand(pelvocmd::ChangeItem), nullptr);
    FindDeskCommand(pelvocmd::ChangeItem)->run(frame);
    auto check = SentLast<C0424Record>("C0424");
    EXPECT_EQ(check->header.subFunction, "PUT");
    EXPECT_EQ(check->subLibrary, "WEST");
    EXPECT_EQ(check->checkRequest, "Y");
    EXPECT_EQ(check->permanent, "N");
    EXPECT_EQ(check->documentNumber, 1001);
    // No new process status: C0184 asked, its removal kept quiet by the setting.
    EXPECT_EQ(CountSent("C0184"), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(outputs_, (std::vector<std::string>{"print change.prn", "tag 1001/10 3"}));
    EXPECT_EQ(inputTitle, "Change items (override)");
    EXPECT_EQ(scanTitle, "Change items: scan (override)");
}

// The error text must reach the input dialog's status line. One dialog run and no C0105 prove that
// the scan dialog did not open.
TEST_F(ItemChangeTest, AFieldErrorOfTheCheckStaysInTheInputDialog) {
    vorla::test::ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 2;
    fields.errorText = "Unknown sub-library";
    server_->SetReply("C0424", "CHECK", vorla::test::ScriptedReply::WithReturn(fields));
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(ChangeItemInputDlg::kProcessStatus)->SetText("BD");
        d.Send(win::msg::Command, win::MakeWParam(ChangeItemInputDlg::kProcessStatus, win::notify::EditChange), 0);
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        EXPECT_EQ(d.Item(ChangeItemInputDlg::kStatusLine)->Text(), "Unknown sub-library");
        d.EndDialog(win::cmd::Cancel);
    });
    RunItemChangeDlg(frame_.get(), 0);
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(CountSent("C0105"), 0);
}

// Mode 1 shows the edit alone, 2 hides edit and chooser, 3 to 5 show both, and 9 behaves like 1.
// The second location stays at mode 2, so its edit and control 6629 are hidden in each pass.
TEST_F(ItemChangeTest, TheLocationModesShowOrHideTheirEditsAndChoosers) {
    struct Case {
        const char* mode;
        bool editShown, chooserShown;
    };
    for (const Case& c : {Case{"1", true, false}, Case{"2", false, false}, Case{"3", true, true},
                          Case{"4", true, true}, Case{"5", true, true}, Case{"9", true, false}}) {
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=20.1\n[ExpandField]\nItemLocation1Field=") + c.mode +
                                        "\nItemLocation2Field=2\n");
        script_->OnDialog([&](win::Dialog& d) {
            SCOPED_TRACE(c.mode);
            EXPECT_EQ(d.Item(ChangeItemInputDlg::kLocation)->IsVisible(), c.editShown);
            EXPECT_EQ(d.Item(ChangeItemInputDlg::kChooser)->IsVisible(), c.chooserShown);
            EXPECT_EQ(d.Item(6655)->IsVisible(), c.editShown);
            EXPECT_FALSE(d.Item(ChangeItemInputDlg::kLocation2)->IsVisible());
            EXPECT_FALSE(d.Item(6629)->IsVisible());
            d.EndDialog(win::cmd::Cancel);
        });
        RunItemChangeDlg(frame_.get(), 0);
    }
}

// The three dialogs in both reading directions.
TEST_F(ItemChangeTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // Left to right comes first because the language change acts on the shared frame and is not
    // undone here.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("item-change-input" + suffix)).string()));
            // OK needs a value before it can be pressed; without one the scan dialog could not be
            // reached for its picture.
            d.Item(ChangeItemInputDlg::kStatus)->SetText("02");
            d.Send(win::msg::Command, win::MakeWParam(ChangeItemInputDlg::kStatus, win::notify::EditChange), 0);
            script_->OnDialog([&](win::Dialog& scan) {
                EXPECT_TRUE(win::SaveWindowImage(scan, (out / ("item-change" + suffix)).string()));
                scan.EndDialog(win::cmd::Cancel);
            });
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
            d.EndDialog(win::cmd::Cancel);
        });
        RunItemChangeDlg(frame_.get(), 0);
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("item-restore" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunItemChangeDlg(frame_.get(), 1);
    }
}

}  // namespace
