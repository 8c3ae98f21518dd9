// Fast circulation and the interlibrary-loan renew dialog headless against the stand-in
// server: entry rules, packed barcodes, warnings that cannot be overridden, receipts,
// returns with warnings, a renewal that fails, and the two directions.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "circulation/LoanRecords.h"
#include "core/LanguageList.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/requests/PatronRecords.h"
#include "picklists/MessageDialogs.h"
#include "requests/ItemLookupServices.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// One warning line of a C0453 reply.
std::string WarningLine(int number, bool overridable, char code, const std::string& text) {
    // Ten characters and the terminating null fit the buffer as long as both numbers stay within
    // four digits.
    char head[16];
    // The length field counts the ten-character head as well as the text. "Overdue items" has 13
    // characters, so WarningLine(11, true, 'W', ...) gives "00230011YWOverdue items".
    std::snprintf(head, sizeof head, "%04d%04d%c%c", static_cast<int>(10 + text.size()), number,
                  overridable ? 'Y' : 'N', code);
    return head + text;
}

class FastPelvoDlgTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        // The hook only records the file names, so the tests can tell whether and what the desk
        // would have printed.
        SetDeskPrintHook([this](const std::string&, const std::string& file) { printed_.push_back(file); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it is taken out before the base class tears down and
        // before printed_ goes away.
        SetDeskPrintHook(nullptr);
        PelvoFrameFixture::TearDown();
    }
    // Runs the dialog with `action` inside it; `nested` scripts the dialogs it opens.
    void Run(std::function<void(FastPelvoDlg&)> action, std::function<void(win::Dialog&)> nested = {}) {
        // Scripts are queued in the order the dialogs open: this one serves the fast dialog, the
        // nested one serves the dialog that the action makes it open. The action must run inside
        // the script because RunFastPelvoDlg returns only after the dialog has ended. A failed
        // ASSERT in the action leaves only the action, so EndDialog still runs.
        script_->OnDialog([action](win::Dialog& d) {
            auto& dlg = dynamic_cast<FastPelvoDlg&>(d);
            action(dlg);
            dlg.EndDialog(win::cmd::Cancel);
        });
        if (nested)
            script_->OnDialog(nested);
        RunFastPelvoDlg(frame_.get());
    }
    static void Type(FastPelvoDlg& dlg, int id, const std::string& text) { dlg.Child(id)->SetText(text); }
    void LoanReply(const std::vector<std::string>& warnings, bool permitted) {
        // Captured by value, because the reply is built when the request arrives, after the
        // arguments of this call are gone.
        Reply<C0453Record>("", [=](C0453Record& r) {
            r.printout.file = "receipt.prt";
            r.confirmFlag = permitted ? "Y" : "N";
            r.listCount = static_cast<long>(warnings.size());
            // The lines follow each other without a separator; the length at the head of each one
            // tells where the next begins.
            for (const std::string& w : warnings) r.list += w;
        });
    }
    std::vector<std::string> printed_;
};

TEST_F(FastPelvoDlgTest, AnEmptyPatronFieldClearsAndSendsNothing) {
    ASSERT_TRUE(StartFrame());
    Run([&](FastPelvoDlg& dlg) {
        ASSERT_TRUE(dlg.LoanMode());
        // Only the item is typed. With no patron, the execute step has to empty the item field
        // too, and leave OK disabled.
        Type(dlg, FastPelvoDlg::kItem, "B1");
        dlg.OnExecute();
        EXPECT_EQ(dlg.Child(FastPelvoDlg::kItem)->Text(), "");
        EXPECT_FALSE(dlg.Child(FastPelvoDlg::kOk)->IsEnabled());
    });
    EXPECT_EQ(CountSent("C0453"), 0);
}

TEST_F(FastPelvoDlgTest, InnerBlanksLeaveTheBarcodeOnlyWithPackSpaces) {
    for (const char* pack : {"N", "Y"}) {
        // The setting is written before the frame starts, and the frame is dropped at the end of
        // each pass, so the second pass begins with a new frame and PackSpaces=Y.
        WriteProgram("pelvo.ini", std::string("[ItemBarcode]\nPackSpaces=") + pack + "\n");
        ASSERT_TRUE(StartFrame());
        LoanReply({}, true);
        Run([&](FastPelvoDlg& dlg) {
            Type(dlg, FastPelvoDlg::kPatron, "P 1");
            Type(dlg, FastPelvoDlg::kItem, "B 1");
            dlg.OnExecute();
        });
        const auto sent = SentLast<C0453Record>("C0453");
        // The item "B 1" becomes "B1" only in the Y pass, while the patron "P 1" is sent as "P1"
        // in both.
        EXPECT_EQ(sent->itemBarcode, pack[0] == 'Y' ? "B1" : "B 1") << pack;
        EXPECT_EQ(sent->patronId, "P1");
        frame_.reset();
    }
}

TEST_F(FastPelvoDlgTest, AWarningThatCannotBeOverriddenEndsTheLoan) {
    ASSERT_TRUE(StartFrame());
    // The first warning could be overridden and the reply as a whole permits the loan, so the
    // single N line is what has to disable OK.
    LoanReply({WarningLine(11, true, 'W', "Overdue items"), WarningLine(12, false, 'S', "Blocked")}, true);
    bool okEnabled = true;
    Run(
        [&](FastPelvoDlg& dlg) {
            Type(dlg, FastPelvoDlg::kPatron, "P1");
            Type(dlg, FastPelvoDlg::kItem, "B1");
            EXPECT_EQ(dlg.LoanItem(), 1);
        },
        [&](win::Dialog& d) {
            okEnabled = d.Child(win::cmd::Ok)->IsEnabled();
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
        });
    EXPECT_FALSE(okEnabled);
    // One request means that the loan was not sent a second time with a confirmation.
    EXPECT_EQ(CountSent("C0453"), 1);
    EXPECT_TRUE(printed_.empty());
}

TEST_F(FastPelvoDlgTest, AcceptedWarningsAreSentBackAndTheReceiptPrints) {
    ASSERT_TRUE(StartFrame());
    GetDeskSettings()->loanReceiptMode = 2;
    LoanReply({WarningLine(11, true, 'W', "Overdue items")}, true);
    Run(
        [&](FastPelvoDlg& dlg) {
            Type(dlg, FastPelvoDlg::kPatron, "P1");
            Type(dlg, FastPelvoDlg::kItem, "B1");
            dlg.OnExecute();
        },
        [&](win::Dialog& d) {
            EXPECT_TRUE(d.Child(win::cmd::Ok)->IsEnabled());
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
    // The first request brings the warnings back, the second repeats the loan with the user's
    // consent.
    EXPECT_EQ(CountSent("C0453"), 2);
    const auto sent = SentLast<C0453Record>("C0453");
    EXPECT_EQ(sent->confirmFlag, "Y");
    // The warning goes back without its length: the reply line starts "00230011YW", the returned
    // list starts at the number, "0011".
    EXPECT_EQ(sent->list.substr(0, 4), "0011");
    ASSERT_EQ(printed_.size(), 1u);
    // Only the first 11 characters are compared, the length of "receipt.prt", so anything after
    // the file name is left open.
    EXPECT_EQ(printed_[0].substr(0, 11), "receipt.prt");
}

TEST_F(FastPelvoDlgTest, AReturnWithWarningsStillReachesTheTag) {
    ASSERT_TRUE(StartFrame());
    LoanReply({WarningLine(3, false, 'I', "On hold for another patron")}, false);
    bool okShown = true;
    Run(
        [&](FastPelvoDlg& dlg) {
            // False selects the return direction, which needs no patron and hides that field.
            dlg.SetMode(false);
            EXPECT_FALSE(dlg.Child(FastPelvoDlg::kPatron)->IsVisible());
            Type(dlg, FastPelvoDlg::kItem, "B1");
            // The result is 0 although the warning cannot be overridden and the reply withholds
            // its permission: a return's warnings inform, they do not stop it.
            EXPECT_EQ(dlg.ReturnItem(), 0);
        },
        [&](win::Dialog& d) {
            // For a loan the button is shown but disabled; for a return it is not shown at all, as
            // there is nothing to accept.
            okShown = d.Child(win::cmd::Ok)->IsVisible();
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
        });
    EXPECT_FALSE(okShown);
    EXPECT_EQ(SentLast<C0453Record>("C0453")->header.subFunction.substr(0, 6), "RETURN");
    // The item's key for the tag was looked up after the warnings.
    EXPECT_EQ(CountSent("C0105"), 1);
}

TEST_F(FastPelvoDlgTest, TheRenewDialogStaysOpenWhenTheServerRefuses) {
    ASSERT_TRUE(StartFrame());
    Status("C0457", "", 4);
    int stillOpen = 0;
    // The answer is queued before the dialog runs, because the refusal raises its message box
    // while OnRenew is still on the stack.
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        auto& dlg = dynamic_cast<NorrelRenewDlg&>(d);
        dlg.OnRenew();
        // Read before EndDialog below, since afterwards it would no longer tell whether OnRenew
        // had left the dialog open.
        stillOpen = dlg.IsWindow() ? 1 : 0;
        dlg.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(RunNorrelRenewDlg(frame_.get(), 7, 20261201, "LIB01"), 2);
    EXPECT_EQ(stillOpen, 1);
    EXPECT_EQ(CountSent("C0457"), 1);
    EXPECT_TRUE(printed_.empty());
    // Renewed: the slip prints for the caller's library and the dialog closes.
    Reply<C0457Record>("", [](C0457Record& r) { r.printout.file = "renew.prt"; });
    // No EndDialog here: the result 1 has to come from OnRenew closing the dialog after a
    // successful renewal.
    script_->OnDialog([&](win::Dialog& d) { dynamic_cast<NorrelRenewDlg&>(d).OnRenew(); });
    EXPECT_EQ(RunNorrelRenewDlg(frame_.get(), 7, 20261201, "LIB01"), 1);
    ASSERT_EQ(printed_.size(), 1u);
}

TEST_F(FastPelvoDlgTest, DialogsInBothDirections) {
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    auto shoot = [&](const std::string& suffix) {
        Run([&](FastPelvoDlg& dlg) {
            Type(dlg, FastPelvoDlg::kPatron, "P000000001");
            Type(dlg, FastPelvoDlg::kItem, "B-1");
            dlg.UpdateOk();
            EXPECT_TRUE(win::SaveWindowImage(dlg, (out / ("fast-" + suffix + ".png")).string()));
        });
        // Queued only after Run has returned, so that the fast dialog does not take the script
        // meant for the renew dialog.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("norrel-renew-" + suffix + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunNorrelRenewDlg(frame_.get(), 7, 20261201, "LIB01");
    };
    // Left to right comes first, because the switch below changes the frame and the language list
    // for the rest of the test.
    shoot("ltr");
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    GetLanguageList()->SelectLanguage(1);
    shoot("rtl");
}

}  // namespace
