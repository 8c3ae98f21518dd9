// The return history page and the manual transfer dialog against the stand-in server:
// receipts per patron, per sub-library and in sets of 200, the buttons by selection,
// a cleared log across a restart, and the transfer's Enter rules and booking question.
#include <gtest/gtest.h>

#include "core/ClientSettings.h"

#include "ReturnDeskFixture.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "pelvo/desk/ManualTransferDlg.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/desk/ReturnHistory.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace return_test {
namespace {

namespace t = vorla::win::testing;
namespace vk = vorla::win::vk;

// The helpers put entries straight into the desk's log, so the page can be tested without sending
// returns. The tests that need the page start the frame first, then call Log, then History.
class ReturnHistoryTest : public ReturnDeskFixture {
  protected:
    // Appends entries for one patron and one sub-library and can be called several times in a
    // test. The list order is then the order of the calls, which the line numbers given to Select
    // rely on.
    void Log(int count, const std::string& patron, const std::string& sub = "LIB01") {
        for (int i = 0; i < count; ++i) {
            ReturnLogEntry e;
            e.subLibrary = sub;
            // Barcode and document number both come from the log's length before the entry is
            // added, so they run on over several calls. In an empty log the first entry gets BC-1
            // and document 100, the 201st BC-201 and document 300.
            e.itemBarcode = "BC-" + std::to_string(Desk().Returns().Count() + 1);
            e.patronId = patron;
            e.patronKey = "KEY-" + patron;
            e.patronTitle = "Ms";
            e.patronName = "Reader " + patron;
            e.documentNumber = 100 + Desk().Returns().Count();
            e.itemSequence = 10;
            // Dates are numbers of the form YYYYMMDD and times HHMM: 20261201 is 1 December 2026
            // and 1015 is 10:15.
            e.firstDate = 20261201;
            e.firstTime = 1015;
            e.secondDate = 20261215;
            e.secondTime = 1800;
            Desk().Returns().AddReturn(e);
        }
        // Saved once after the whole batch, so that the restart test begins with a stored log and
        // not merely with entries in memory.
        Desk().SaveReturnLog();
    }
    // The page must be shown before its view is fetched. Call this again after a command has moved
    // to another tab or after the frame was rebuilt, and do not go on using an older reference.
    ReturnHistory& History() {
        frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 2);
        auto* history = frame_->ReturnPages().ViewAs<ReturnHistory>("ReturnHistory");
        EXPECT_NE(history, nullptr);
        return *history;
    }
    // Clears the selection on all lines first, so the result does not depend on an earlier call;
    // an empty list leaves nothing selected. UpdateButtons is called directly because the buttons
    // must match the new selection before a test reads them.
    void Select(ReturnHistory& h, std::initializer_list<int> lines) {
        h.List().SetSel(-1, false);
        for (int i : lines) h.List().SetSel(i, true);
        h.UpdateButtons();
    }
    bool Enabled(ReturnHistory& h, int id) { return h.Child(id)->IsEnabled(); }
    // Unpacks the C0444 requests in the order they were sent. The server's list covers the whole
    // test, so a second print adds to the first one's receipts instead of replacing them.
    std::vector<std::unique_ptr<C0444Record>> Receipts() {
        std::vector<std::unique_ptr<C0444Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0444") {
                auto r = std::make_unique<C0444Record>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
};

// The patron's name follows the suite's name format, as the patron form shows it.
TEST_F(ReturnHistoryTest, ThePatronNameFollowsTheNameFormat) {
    // No frame is started here: BuildLine is called on the class and gets its entry as an
    // argument.
    ReturnLogEntry e;
    e.patronId = "P1";
    e.patronTitle = "Ms";
    e.patronName = "Reader";
    const struct {
        const char* style;
        const char* shown;
        // Rules out the neighbouring format. Style 0 must leave out the title altogether, while
        // styles 1 and 3 hold the same two words and differ only in their order.
        const char* notShown;
    } cases[] = {{"0", "Reader", "Ms"}, {"1", "Reader, Ms", "Ms Reader"}, {"3", "Ms Reader", "Reader, Ms"}};
    for (const auto& c : cases) {
        // Written anew in each round, so the test also fails if BuildLine keeps the format of an
        // earlier call.
        WriteCommonSetting("Username_Format", "FormatStyle", c.style);
        std::string line = ReturnHistory::BuildLine(e, 'L');
        EXPECT_NE(line.find(c.shown), std::string::npos) << c.style << ": " << line;
        EXPECT_EQ(line.find(c.notShown), std::string::npos) << c.style << ": " << line;
    }
}

TEST_F(ReturnHistoryTest, ListsTheLogAndSetsTheButtonsBySelection) {
    ASSERT_TRUE(StartFrame());
    Log(2, "P1");
    Log(1, "P2", "LIB02");
    ReturnHistory& h = History();
    ASSERT_EQ(h.List().GetCount(), 3);
    std::string key;
    h.List().GetLineText(key, 0);
    EXPECT_EQ(key.size(), ReturnHistory::kKeyLength);
    EXPECT_EQ(key.substr(0, 5), "LIB01");
    EXPECT_EQ(key.substr(5, 4), "BC-1");
    Select(h, {});
    EXPECT_FALSE(Enabled(h, ReturnHistory::kPrint));
    Select(h, {0});
    EXPECT_TRUE(Enabled(h, ReturnHistory::kPrint));
    EXPECT_TRUE(Enabled(h, ReturnHistory::kPrintUser));
    EXPECT_TRUE(Enabled(h, ReturnHistory::kUser));
    EXPECT_TRUE(Enabled(h, ReturnHistory::kItem));
    // Another sub-library's item cannot be opened.
    Select(h, {2});
    EXPECT_FALSE(Enabled(h, ReturnHistory::kItem));
    EXPECT_TRUE(Enabled(h, ReturnHistory::kUser));
    // Both lines belong to P1 and LIB01, so it is the number of selected lines that turns off
    // PrintUser and the item button. Print accepts several lines.
    Select(h, {0, 1});
    EXPECT_TRUE(Enabled(h, ReturnHistory::kPrint));
    EXPECT_FALSE(Enabled(h, ReturnHistory::kPrintUser));
    EXPECT_FALSE(Enabled(h, ReturnHistory::kItem));
}

// The return's two date-time pairs are the loan's due date and the return itself.
TEST_F(ReturnHistoryTest, TheDatesStandUnderTheirHeadings) {
    ASSERT_TRUE(StartFrame());
    Log(1, "P1");
    AListBox& list = History().List();
    // Must stop the test on failure, since the loop below reads through the pointer.
    ASSERT_NE(list.Header(), nullptr);
    std::vector<std::string> titles;
    for (const ListBoxColumn& column : list.Header()->Columns()) titles.push_back(column.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Patron ID", "Name", "Barcode", "Due", "Returned"}));
}

TEST_F(ReturnHistoryTest, ItemAndUserOpenTheirTabs) {
    ASSERT_TRUE(StartFrame());
    Log(1, "P1");
    ReturnHistory& h = History();
    Select(h, {0});
    h.SendCommand(ReturnHistory::kItem, 0, h.Child(ReturnHistory::kItem));
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kItemTab);
    EXPECT_EQ(GetCirculationContext()->documentNumber, 100);
    // The item command left the return tab, so the page is shown again and its line selected
    // afresh before the second command.
    ReturnHistory& again = History();
    Select(again, {0});
    again.SendCommand(ReturnHistory::kUser, 0, again.Child(ReturnHistory::kUser));
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kUserTab);
    // The log entry holds both P1 and KEY-P1. The request's patronKey field is expected to carry
    // the first of them, the patron ID.
    EXPECT_EQ(SentLast<C0463Record>("C0463")->patronKey, "P1");
}

TEST_F(ReturnHistoryTest, PrintUserPutsAPatronsFiveReturnsInOneReceipt) {
    ASSERT_TRUE(StartFrame());
    Log(3, "P1");
    Log(2, "P2");
    Log(2, "P1");
    ReturnHistory& h = History();
    Select(h, {6});
    h.SendCommand(ReturnHistory::kPrintUser, 0, h.Child(ReturnHistory::kPrintUser));
    auto receipts = Receipts();
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]->entryCount, 5);
    EXPECT_EQ(receipts[0]->entries[4].patronId, "P1");
    EXPECT_TRUE(Output("params ReturnReceipt"));
}

TEST_F(ReturnHistoryTest, TwoSubLibrariesGiveTwoPrintouts) {
    ASSERT_TRUE(StartFrame());
    Log(1, "P1");
    Log(1, "P2", "LIB02");
    ReturnHistory& h = History();
    // Print takes just the selected lines and splits them by sub-library, because a receipt
    // request names a single one in selectedCode.
    Select(h, {0, 1});
    h.SendCommand(ReturnHistory::kPrint, 0, h.Child(ReturnHistory::kPrint));
    auto receipts = Receipts();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0]->selectedCode, "LIB01");
    EXPECT_EQ(receipts[1]->selectedCode, "LIB02");
}

TEST_F(ReturnHistoryTest, MoreThanTwoHundredReturnsGoInSetsOfTwoHundred) {
    ASSERT_TRUE(StartFrame());
    Log(201, "P1");
    ReturnHistory& h = History();
    ASSERT_EQ(h.List().GetCount(), 201);
    // Lines count from 0, so 200 is the last of the 201.
    Select(h, {200});
    h.SendCommand(ReturnHistory::kPrintUser, 0, h.Child(ReturnHistory::kPrintUser));
    auto receipts = Receipts();
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0]->entryCount, 200);
    EXPECT_EQ(receipts[1]->entryCount, 1);
    // The first set takes documents 100 to 299, so the one entry left over is 100 + 200 = 300. A
    // set that repeated or skipped an entry at the border would show here.
    EXPECT_EQ(receipts[1]->entries[0].documentNumber, 300);
    // A failed set is shown and the next still goes.
    Status("C0444", "", 14);
    // Two answers, because each failed set brings its own message box.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    h.SendCommand(ReturnHistory::kPrintUser, 0, h.Child(ReturnHistory::kPrintUser));
    // Two receipts from the first print and two from the failed one. A print that stopped at the
    // first failure would leave three.
    EXPECT_EQ(Receipts().size(), 4u);
    EXPECT_EQ(script_->MessageBoxes().size(), 2u);
}

TEST_F(ReturnHistoryTest, ClearLeavesAnEmptyLogAfterARestart) {
    ASSERT_TRUE(StartFrame());
    Log(3, "P1");
    ReturnHistory& h = History();
    h.SendCommand(ReturnHistory::kClear, 0, h.Child(ReturnHistory::kClear));
    EXPECT_EQ(h.List().GetCount(), 0);
    // The page behind h goes with the frame, so after the restart the list is read through a new
    // call of History.
    frame_.reset();
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(ReturnLogCount(), 0);
    EXPECT_EQ(History().List().GetCount(), 0);
}

TEST_F(ReturnHistoryTest, HistoryInBothDirections) {
    ASSERT_TRUE(StartFrame());
    Log(2, "P000000001");
    Log(1, "P000000002", "LIB02");
    ReturnHistory& h = History();
    Select(h, {1});
    // With the variable set the images are kept in that directory, otherwise they go to the test's
    // own. The checks cover the saving of the images, not how they look.
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "return-history-ltr.png").string()));
    RightToLeft();
    // The page is shown again after the change of direction, before the second image is taken.
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 2);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "return-history-rtl.png").string()));
}

// --- Manual transfer --------------------------------------------------------------------------

class ManualTransferTest : public ReturnDeskFixture {
  protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test here works
    // without a frame.
    void SetUp() override {
        ReturnDeskFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    // Sets the text as if typed and has the dialog judge its OK button at once. The cast to a
    // reference throws if some other dialog is open.
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetText(text);
        dynamic_cast<ManualTransferDlg&>(d).UpdateOk();
    }
    // Queues one reply with status 20 for the next manual transfer. A repeated request no longer
    // meets it and gets the server's usual answer.
    void BookingReply() {
        vorla::test::ReturnFields fields;
        fields.status = 20;
        fields.errorText = "booking";
        server_->QueueReply("C0449", "MANUAL-TR", vorla::test::ScriptedReply::WithReturn(fields));
    }
};

TEST_F(ManualTransferTest, EnterRulesAndOk) {
    // The script must be in place before RunManualTransferDlg, which runs it inside the open
    // dialog and returns after the dialog has ended.
    script_->OnDialog([&](win::Dialog& d) {
        auto& dlg = dynamic_cast<ManualTransferDlg&>(d);
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        // A barcode typed before the pick-up code: Enter goes to the pick-up edit.
        Type(d, kTransferBarcode, "BC-1");
        dlg.OnEnterIn(kTransferBarcode);
        EXPECT_TRUE(d.Item(kTransferPickup)->HasFocus());
        EXPECT_EQ(CountSent("C0449"), 0);
        // Blanks alone do not count.
        Type(d, kTransferPickup, "   ");
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        Type(d, kTransferPickup, "LIB02");
        EXPECT_TRUE(d.Item(win::cmd::Ok)->IsEnabled());
        // With both edits filled, Enter sends the transfer. The barcode is then emptied and the
        // dialog stays open for the next item.
        dlg.OnEnterIn(kTransferBarcode);
        EXPECT_EQ(CountSent("C0449"), 1);
        EXPECT_EQ(d.ItemText(kTransferBarcode), "");
        EXPECT_FALSE(d.IsEnded());
        // An empty barcode: Enter in the pick-up edit goes to the barcode.
        dlg.OnEnterIn(kTransferPickup);
        EXPECT_TRUE(d.Item(kTransferBarcode)->HasFocus());
        EXPECT_EQ(CountSent("C0449"), 1);
        // Ends the dialog; otherwise the call that runs it would not come back.
        t::PressKey(vk::Escape);
    });
    // Leaving by Escape gives 2 even though a transfer has been sent.
    EXPECT_EQ(RunManualTransferDlg(nullptr), 2);
    for (const auto& u : script_->Unexpected()) ADD_FAILURE() << u;
    const auto sent = SentLast<C0449Record>("C0449");
    EXPECT_EQ(sent->header.subFunction, "MANUAL-TR");
    EXPECT_EQ(sent->targetLibrary, "LIB02");
    // The script typed only a barcode, so the document number has to be found from it before the
    // transfer request is built.
    EXPECT_EQ(sent->documentNumber, 5);
    EXPECT_TRUE(Output("params ManTransferSlip"));
    EXPECT_TRUE(Output("rfid 2"));
}

TEST_F(ManualTransferTest, AnInterferingBookingIsPutToStaff) {
    for (int answer : {win::cmd::No, win::cmd::Yes}) {
        // Emptied in each round, so that Output judges this answer's round alone. The request
        // count runs on over both rounds, hence the difference to before.
        outputs_.clear();
        const int before = CountSent("C0449");
        BookingReply();
        script_->AnswerMessageBox(answer);
        script_->OnDialog([&](win::Dialog& d) {
            Type(d, kTransferPickup, "LIB02");
            Type(d, kTransferBarcode, "BC-1");
            dynamic_cast<ManualTransferDlg&>(d).OnEnterIn(kTransferPickup);
            t::PressKey(vk::Escape);
        });
        RunManualTransferDlg(nullptr);
        EXPECT_TRUE(Shown("collides with a booking"));
        if (answer == win::cmd::No) {
            EXPECT_EQ(CountSent("C0449"), before + 1);
            EXPECT_FALSE(Output("rfid 2"));
        } else {
            // The first request met the booking and the second repeats it with the confirmation.
            // After No there is just the first, and no tag output.
            EXPECT_EQ(CountSent("C0449"), before + 2);
            EXPECT_EQ(SentLast<C0449Record>("C0449")->bookingConfirmed, "Y");
            EXPECT_TRUE(Output("rfid 2"));
        }
    }
}

TEST_F(ManualTransferTest, TheMenuCommandRunsTheDialog) {
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "Manual transfer");
        t::PressKey(vk::Escape);
    });
    // The program registers the dialog as desk utility 4 at start-up.
    RegisterDeskUtility(4, RunManualTransferDlg);
    frame_->SendCommand(pelvocmd::ManualTransfer, 0, nullptr);
    // Takes the dialog out again, so that the registration does not reach later tests.
    RegisterDeskUtility(4, nullptr);
    EXPECT_EQ(script_->DialogsRun(), 1);
}

TEST_F(ManualTransferTest, DialogInBothDirectionsSmoke) {
    for (const char* name : {"manual-transfer-ltr", "manual-transfer-rtl"}) {
        // Left to right has to come first, as the change of direction is not undone between the
        // rounds.
        if (std::string(name).ends_with("rtl"))
            RightToLeft();
        script_->OnDialog([&](win::Dialog& d) {
            Type(d, kTransferPickup, "LIB02");
            Type(d, kTransferBarcode, "BC-1");
            const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
            const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string(name) + ".png")).string()));
            t::PressKey(vk::Escape);
        });
        RunManualTransferDlg(nullptr);
    }
}

}  // namespace
}  // namespace return_test
