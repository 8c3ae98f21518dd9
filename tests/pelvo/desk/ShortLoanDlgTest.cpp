// The short-loan dialogs headless against the stand-in server.
#include <gtest/gtest.h>

#include "PelvoFrameFixture.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "pelvo/desk/ShortLoanDlg.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "requests/PatronLookupServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Scripts both sides of a dialog: server replies keyed by service code, and handlers that act
// while the modal dialog is open. Both have to be in place before the dialog function is called,
// because that call returns only after the dialog has ended.
class ShortLoanDlgTest : public PelvoFrameFixture {
  protected:
    void Replies() {
        Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P1"; });
        Reply<C0417Record>("", [](C0417Record& r) {
            // The count includes the FORMAT line, so 2 stands for one loan line.
            r.lineCount = 2;
            r.lines = vorla::test::Entries({"FORMAT", "LINE.....000000005000010 A short loan"});
        });
        Reply<C0404Record>("", [](C0404Record& r) {
            // One of the two hold flags is Y, which gives one message box for an identified
            // patron. The first test relies on that number.
            r.itemsOnHold = "Y";
            r.loanItemsOnHold = "N";
        });
    }
    // Registers the action first and then opens the dialog, which blocks until the handler ends it
    // with Cancel. An action therefore needs no closing step of its own. The cast to a reference
    // throws if a dialog of another type comes up.
    void Run(std::function<void(ShortLoanDlg&)> action) {
        script_->OnDialog([action](win::Dialog& d) {
            auto& dlg = dynamic_cast<ShortLoanDlg&>(d);
            action(dlg);
            dlg.EndDialog(win::cmd::Cancel);
        });
        RunShortLoanDlg(frame_.get());
    }
};

// The first Identify runs with the box as the dialog sets it up and sends C; after the box is
// cleared the second sends A. One OK is scripted, since the second identification of P1 must not
// bring the hold message again.
TEST_F(ShortLoanDlgTest, AllShortLoansWithoutCurrentAndHoldMessagesOncePerPatron) {
    ASSERT_TRUE(StartFrame());
    Replies();
    script_->AnswerMessageBox(win::cmd::Ok);
    Run([&](ShortLoanDlg& dlg) {
        dlg.Child(ShortLoanDlg::kId)->SetText("P1");
        dlg.Identify();
        EXPECT_EQ(SentLast<C0417Record>("C0417")->kindLetter, "C");
        EXPECT_EQ(dlg.CurrentPatron(), "P1");
        EXPECT_TRUE(dlg.Child(ShortLoanDlg::kPrint)->IsEnabled());
        // Reads as an implication: the note button has to be enabled if a loan line is selected,
        // and either state is accepted without a selection.
        EXPECT_TRUE(dlg.Child(ShortLoanDlg::kNote)->IsEnabled() ||
                    dynamic_cast<AListBox*>(dlg.Child(ShortLoanDlg::kList))->GetSelItems().empty());
        dynamic_cast<win::Button*>(dlg.Child(ShortLoanDlg::kCurrent))->SetCheck(0);
        dlg.Identify();
        EXPECT_EQ(SentLast<C0417Record>("C0417")->kindLetter, "A");
    });
    // The hold message came once for the patron identified twice.
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// The printed list names the patron as the last list reply returned it.
TEST_F(ShortLoanDlgTest, ThePrintSendsThePatronTheListReturned) {
    ASSERT_TRUE(StartFrame());
    Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record& r) { r.patronId = "P1"; });
    Reply<C0417Record>("LIST", [](C0417Record& r) {
        // An id that differs from the typed one tells the two sources apart: the list request
        // still carries P1, the print request P1-LIST.
        r.patronId = "P1-LIST";
        r.lineCount = 1;
        r.lines = vorla::test::Entries({"FORMAT"});
    });
    Reply<C0404Record>("", [](C0404Record&) {});
    Reply<C0417Record>("PRINT", [](C0417Record& r) { r.printout.file = ""; });
    script_->AnswerMessageBox(win::cmd::Ok);
    Run([&](ShortLoanDlg& dlg) {
        dlg.Child(ShortLoanDlg::kId)->SetText("P1");
        dlg.Identify();
        EXPECT_EQ(SentLast<C0417Record>("C0417")->patronId, "P1");
        dlg.OnPrint();
        const auto sent = SentLast<C0417Record>("C0417");
        EXPECT_EQ(sent->header.subFunction, "PRINT");
        EXPECT_EQ(sent->patronId, "P1-LIST");
    });
}

TEST_F(ShortLoanDlgTest, AFailedStartShowsNoDialog) {
    ASSERT_TRUE(StartFrame());
    // Status 4 meets the list request made at the start. The scripted OK answers the error box,
    // and no dialog handler is registered because none may be needed.
    Status("C0417", "", 4);
    script_->AnswerMessageBox(win::cmd::Ok);
    RunShortLoanDlg(frame_.get());
    EXPECT_EQ(script_->DialogsRun(), 0);
}

TEST_F(ShortLoanDlgTest, APresetPatronCannotBeChanged) {
    ASSERT_TRUE(StartFrame());
    Replies();
    Reply<C0466Record>("", [](C0466Record& r) {
        r.lineCount = 2;
        r.lines = vorla::test::Entries({"FORMAT", "0000120261201"});
    });
    Reply<C0467Record>("GET", [](C0467Record& r) { r.patronText = "Ada Reader"; });
    script_->OnDialog([](win::Dialog& d) {
        auto* edit = dynamic_cast<win::Edit*>(d.Child(ShortLoanRequestDlg::kId));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsReadOnly());
        EXPECT_FALSE(d.Child(ShortLoanRequestDlg::kList)->IsVisible());
        EXPECT_EQ(d.Child(ShortLoanRequestDlg::kPatronText)->Text(), "Ada Reader");
        d.EndDialog(win::cmd::Cancel);
    });
    // The last argument presets the patron, which makes the field read-only and hides the list.
    // The result 2 is that of a cancelled dialog.
    EXPECT_EQ(RunShortLoanRequestDlg(frame_.get(), 5, 10, 1, "P1"), 2);
}

TEST_F(ShortLoanDlgTest, ChecksCancelledCreateNothing) {
    ASSERT_TRUE(StartFrame());
    Replies();
    Reply<C0466Record>("", [](C0466Record& r) {
        r.lineCount = 2;
        r.lines = vorla::test::Entries({"FORMAT", "00001202612011000 slot"});
    });
    // Status 20 on CREATE opens the check window from inside OnCreate. The two handlers therefore
    // run nested: the first belongs to the request dialog, the second to the check window.
    vorla::test::ReturnFields checks;
    checks.status = 20;
    server_->SetReply("C0467", "CREATE", vorla::test::ScriptedReply::WithReturn(checks));
    bool stayed = false;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dlg = dynamic_cast<ShortLoanRequestDlg&>(d);
        dlg.Child(ShortLoanRequestDlg::kId)->SetText("P1");
        dlg.OnCreate();
        // Read after OnCreate has returned and before the handler closes the dialog itself, so it
        // shows that cancelled checks leave the request dialog open.
        stayed = dlg.IsWindow();
        dlg.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    EXPECT_EQ(RunShortLoanRequestDlg(frame_.get(), 5, 10, 1, ""), 2);
    EXPECT_TRUE(stayed);
    // One request in total: the refused CREATE is not repeated after the cancel.
    EXPECT_EQ(CountSent("C0467"), 1);
}

TEST_F(ShortLoanDlgTest, DialogsInBothDirections) {
    ASSERT_TRUE(StartFrame());
    Replies();
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    auto shoot = [&](const std::string& suffix) {
        Run([&](ShortLoanDlg& dlg) {
            EXPECT_TRUE(win::SaveWindowImage(dlg, (out / ("short-loan-" + suffix + ".png")).string()));
        });
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("short-loan-request-" + suffix + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunShortLoanRequestDlg(frame_.get(), 5, 10, 1, "");
    };
    shoot("ltr");
    // The left-to-right images are taken first, as the switch is not undone within the test. The
    // frame must accept the direction change with 1 before the language is selected.
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    GetLanguageList()->SelectLanguage(1);
    shoot("rtl");
}

}  // namespace
