// How an order's amount is spread over budgets, against the stand-in: the order tree's
// budget page, the sums and shares in exact hundredths, what each change sends, a
// refusal that names a field, an addition whose answer never came, and the invoice
// budget dialog with Create.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/OrderBudget.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/EncumbranceRequests.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/TestInput.h"
#include "requests/PickListServices.h"
#include "support/StandInServiceFixture.h"
#include "tools/wire/ListLines.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::Money;

// The key of a line: the flag, the budget (50) and the line key (15).
std::string Key(bool changeable, const std::string& code, const std::string& key) {
    // Gives 66 characters: the flag, the code filled to 50 and the key filled to 15. Neither text
    // may be longer than its place, because the unsigned subtraction would wrap round and ask for
    // an enormous string of blanks.
    return (changeable ? "Y" : "N") + code + std::string(50 - code.size(), ' ') + key + std::string(15 - key.size(), ' ');
}

// A list line as the server sends it: two cells shown, the key after them.
std::string Line(bool changeable, const std::string& code, const std::string& key, const std::string& sum) {
    return vorla::wire::ComposeListLine({{60, code}, {40, sum, 'R'}}, Key(changeable, code, key));
}

// The fixture starts the frame and scripts the order's name before a test runs. A test then
// scripts its budget list with Lines and opens the page with Page, in that order, since opening
// the page already sends the list request.
class OrderBudgetTest : public AcquisitionsFrameFixture {
  protected:
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
        OrderReply(12, "M", "Order twelve");
    }
    // The order's encumbrances as the server lists them.
    void Lines(const std::vector<std::string>& lines, const char* estimated, const char* covered,
               const char* sub = "ENC") {
        // The sub-function picks the situation: "ENC" answers the order page, "INV" the invoice
        // budget dialog.
        Reply<C0527Record>(sub, [&](C0527Record& r) {
            // The column titles travel as the first line and are counted in lineCount, so two
            // budgets give 3 here although the page's list reports 2 lines.
            std::vector<std::string> all{vorla::wire::ComposeListLine({{60, "Budget"}, {40, "Sum", 'R'}}, "")};
            all.insert(all.end(), lines.begin(), lines.end());
            r.lineCount = static_cast<long>(all.size());
            r.lines = vorla::test::Entries(all);
            r.estimatedSum = *Money::Parse(estimated);
            r.coveredSum = *Money::Parse(covered);
            // The local sum repeats the estimated one, so these tests cannot tell which of the two
            // a field was filled from.
            r.localSum = *Money::Parse(estimated);
            r.currency = "EUR";
        });
    }
    OrderBudget& Page() {
        // The order has to be in the session before the tab is shown, because the page takes the
        // document and sequence of its request from there.
        Session().SetOrder(12, 1);
        frame_->ShowMainTab(0, 2);
        auto* form = frame_->OrderPages().ViewAs<OrderBudget>("OrderBudget");
        EXPECT_NE(form, nullptr);
        return *form;
    }
    static std::string Text(OrderBudget& f, int id) { return f.Child(id)->Text(); }
    // The child comes back as a plain window. The cast is needed to read and set the amount as
    // Money instead of as formatted text.
    static AFloatNumberEdit& Sum(OrderBudget& f) { return *dynamic_cast<AFloatNumberEdit*>(f.Child(OrderBudget::kSum)); }
    std::filesystem::path Shots() const {
        // With the variable set, the pictures go to a folder that outlives the run; without it
        // they land in the test's own folder.
        const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    void NoBoxes() {
        // Reports the caption and text of each box, so that a failure shows what the page
        // complained about and not just that it did.
        for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    }
};

TEST(OrderBudgetShares, PercentagesOfAnEstimatedSumRoundHalfAwayFromZero) {
    // Worked in hundredths: 33 % of 10 is 3.3 and gives 3, 35 % of 10 is 3.5 and gives 4, and 50 %
    // of 1 is 0.5 and gives 1. The twelve-digit amount at 100 % must come back unchanged, so the
    // product before the division needs far more than 32 bits.
    const struct {
        const char* estimated;
        int percent;
        const char* share;
    } cases[] = {{"0.10", 33, "0.03"}, {"0.10", 35, "0.04"}, {"100.00", 100, "100.00"}, {"250.00", 10, "25.00"},
                 {"0.01", 50, "0.01"}, {"999999999999.99", 100, "999999999999.99"}, {"10.00", 0, "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PercentOf(*Money::Parse(c.estimated), c.percent).Format(), c.share) << c.estimated << " " << c.percent;
}

TEST(OrderBudgetLines, ALineGivesItsFlagCodeAndKeyAndAShortOneWhatItHolds) {
    // The text behind the 66 characters must not run into the key, and the blanks that fill the
    // code must be gone from the result.
    const BudgetLine full = ParseBudgetLine(Key(true, "BOOKS", "000000000000042") + "10.00");
    EXPECT_TRUE(full.changeable);
    EXPECT_EQ(full.budgetCode, "BOOKS");
    EXPECT_EQ(full.key, "000000000000042");
    // Six characters end inside the code: the flag is read, the rest becomes the code and the key
    // stays empty. Parsing must not reach past the end of the text.
    const BudgetLine cut = ParseBudgetLine("NSERIA");
    EXPECT_FALSE(cut.changeable);
    EXPECT_EQ(cut.budgetCode, "SERIA");
    EXPECT_EQ(cut.key, "");
    EXPECT_EQ(ParseBudgetLine("").budgetCode, "");
}

TEST_F(OrderBudgetTest, ThePageShowsTheOrdersEncumbrancesAndProposesWhatIsNotCovered) {
    Lines({Line(true, "BOOKS", "000000000000001", "60.00"), Line(false, "SERIALS", "000000000000002", "40.10")},
          "150.00", "100.10");
    OrderBudget& form = Page();
    auto sent = SentLast<C0527Record>("C0527");
    EXPECT_EQ(sent->documentNumber, 12);
    EXPECT_EQ(sent->orderSequence, 1);
    EXPECT_EQ(form.Lines().LineCount(), 2);
    EXPECT_EQ(Text(form, OrderBudget::kEstimated), "150.00");
    EXPECT_EQ(Text(form, OrderBudget::kCovered), "100.10");
    EXPECT_EQ(Text(form, OrderBudget::kCurrency), "EUR");
    // The proposal is the estimate less what is covered: 150.00 - 100.10 = 49.90, thus 4990
    // hundredths.
    EXPECT_EQ(Sum(form).GetMoney()->Hundredths(), 4990);
    // The last line is selected; it may not be changed.
    EXPECT_EQ(form.Selected().budgetCode, "SERIALS");
    // The flag "N" of the SERIALS line switches off the two actions that need a changeable line;
    // Balance does not depend on it.
    EXPECT_FALSE(form.IsEnabledControl(OrderBudget::kModify));
    EXPECT_FALSE(form.IsEnabledControl(OrderBudget::kDelete));
    EXPECT_TRUE(form.IsEnabledControl(OrderBudget::kBalance));
    EXPECT_FALSE(form.Child(OrderBudget::kCreate)->IsVisible());
    // The test moves the selection itself, so it also has to call TakeSelection for the buttons to
    // follow the new line.
    form.Lines().SetCurSel(0);
    form.TakeSelection();
    EXPECT_TRUE(form.IsEnabledControl(OrderBudget::kModify));
    // A share of the estimated sum; over 100 % is the whole sum.
    form.Child(OrderBudget::kPercent)->SetText("33");
    // The base is the estimated sum and not the uncovered rest: 33 % of 150.00 is 49.50.
    EXPECT_EQ(Sum(form).GetMoney()->Hundredths(), 4950);
    form.Child(OrderBudget::kPercent)->SetText("150");
    EXPECT_EQ(Text(form, OrderBudget::kPercent), "100");
    EXPECT_EQ(Sum(form).GetMoney()->Hundredths(), 15000);
    // Typing a sum puts the share back to 0.
    Sum(form).SetFocus();
    // A real keystroke is needed here. It goes to the window with the focus, and the percent field
    // must tell a typed sum from one the page put in itself.
    win::testing::TypeText("1");
    EXPECT_EQ(Text(form, OrderBudget::kPercent), "0");
    NoBoxes();

    // Covered as much as or more than the estimate: nothing proposed.
    Lines({Line(true, "BOOKS", "000000000000001", "150.00")}, "150.00", "150.00");
    form.RefreshForm();
    // An empty sum field and a field holding zero both pass, as either one proposes nothing.
    EXPECT_EQ(Sum(form).GetMoney().value_or(Money{}).Hundredths(), 0);

    // Without an order the page is empty and asks nothing.
    const int lists = CountSent("C0527");
    // The requests are counted before the order is cleared, so the comparison shows that the
    // refresh sent none and emptied the list by itself.
    Session().ClearOrder();
    form.RefreshForm();
    EXPECT_EQ(CountSent("C0527"), lists);
    EXPECT_EQ(form.Lines().LineCount(), 0);
}

TEST_F(OrderBudgetTest, AddModifyAndDeleteSendTheKeysAndExactSums) {
    Lines({Line(true, "BOOKS", "000000000000001", "60.00")}, "100.00", "60.00");
    // The three sub-functions stand for adding, replacing and deleting. Empty replies let each of
    // them succeed.
    Reply<C0528Record>("ENC-A", [](C0528Record&) {});
    Reply<C0528Record>("ENC-R", [](C0528Record&) {});
    Reply<C0528Record>("ENC-D", [](C0528Record&) {});
    OrderBudget& form = Page();

    form.Child(OrderBudget::kCode)->SetText("SERIALS");
    // 0.29 is a value that binary floating point misses: 0.29 * 100 falls just below 29 and would
    // be cut to 28. The 29 expected below shows that the sum stays exact on its way into the
    // request.
    Sum(form).SetMoney(*Money::Parse("0.29"));
    form.TakeSelection();
    // The longer list is scripted before Add, because Add reads the list again once the server has
    // accepted the line.
    Lines({Line(true, "BOOKS", "000000000000001", "60.00"), Line(true, "SERIALS", "000000000000002", "0.29")},
          "100.00", "60.29");
    form.Add();
    auto added = SentLast<C0528Record>("C0528");
    EXPECT_EQ(added->budgetCode, "SERIALS");
    EXPECT_EQ(added->sum.Hundredths(), 29);
    EXPECT_EQ(added->documentNumber, 12);
    EXPECT_EQ(form.Selected().budgetCode, "SERIALS");
    EXPECT_EQ(Text(form, OrderBudget::kCode), "");

    form.Lines().SetCurSel(0);
    form.TakeSelection();
    Sum(form).SetMoney(*Money::Parse("39.71"));
    form.Modify();
    auto modified = SentLast<C0528Record>("C0528");
    EXPECT_EQ(modified->budgetCode, "BOOKS");
    // The server finds the line by its key, which comes from the selected list line and not from
    // an input field.
    EXPECT_EQ(modified->key, "000000000000001");
    EXPECT_EQ(modified->sum.Hundredths(), 3971);
    // BOOKS is the first line, while a freshly opened page selects the last one. The page
    // therefore has to find the changed line again after reading the list.
    EXPECT_EQ(form.Selected().budgetCode, "BOOKS");

    // Delete only on Yes; a closed box is No.
    const int before = CountSent("C0528");
    script_->AnswerMessageBox(win::cmd::No);
    form.Delete();
    script_->AnswerMessageBox(win::cmd::Cancel);
    form.Delete();
    EXPECT_EQ(CountSent("C0528"), before);
    script_->AnswerMessageBox(win::cmd::Yes);
    form.Lines().SetCurSel(1);
    form.TakeSelection();
    Lines({Line(true, "BOOKS", "000000000000001", "60.00")}, "100.00", "60.00");
    form.Delete();
    auto deleted = SentLast<C0528Record>("C0528");
    EXPECT_EQ(deleted->budgetCode, "SERIALS");
    EXPECT_EQ(deleted->key, "000000000000002");
    // The deleted line was at index 1. With one line left the selection has to move to index 0 and
    // not stay behind the end.
    EXPECT_EQ(form.Lines().GetCurSel(), 0);
    // One box for each of the three Delete calls, which also shows that Add and Modify asked
    // nothing.
    EXPECT_EQ(script_->MessageBoxes().size(), 3u);
}

TEST_F(OrderBudgetTest, ARefusalGoesToItsFieldAndALostAdditionIsReadBackNotResent) {
    Lines({}, "100.00", "0.00");
    OrderBudget& form = Page();
    form.Child(OrderBudget::kCode)->SetText("CLOSED");
    form.TakeSelection();
    {
        vorla::test::ReturnFields fields;
        fields.status = 20;
        // The error number is the position of a field. It sends the focus to the code field and
        // replaces the message box with a beep.
        fields.errorNumber = OrderBudget::kCodePosition;
        fields.errorText = "budget closed";
        server_->SetReply("C0528", "ENC-A", vorla::test::ScriptedReply::WithReturn(fields));
    }
    // The beeps are compared with an earlier count, so the check does not depend on what sounded
    // before.
    const int beeps = win::BeepCount();
    form.Add();
    EXPECT_EQ(win::BeepCount(), beeps + 1);
    EXPECT_EQ(win::Window::Focus(), form.Child(OrderBudget::kCode));
    EXPECT_TRUE(script_->MessageBoxes().empty());
    EXPECT_EQ(Text(form, OrderBudget::kCode), "CLOSED") << "the input is kept";
    // The field's screen selected again keeps the order page's Create and Cancel hidden.
    EXPECT_FALSE(form.Child(OrderBudget::kCreate)->IsVisible());
    EXPECT_FALSE(form.Child(win::cmd::Cancel)->IsVisible());

    // Status -7 stands for a request whose answer did not come. The line may have been stored, so
    // sending it again could add it twice; reading the list shows what the server holds.
    Status("C0528", "ENC-A", -7);
    script_->AnswerMessageBox(win::cmd::Ok);
    const int lists = CountSent("C0527");
    form.Add();
    // Two in total: the refused addition and the unconfirmed one, without a repeat.
    EXPECT_EQ(CountSent("C0528"), 2);
    EXPECT_EQ(CountSent("C0527"), lists + 1) << "the list is read again";
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("did not confirm"), std::string::npos);
}

TEST_F(OrderBudgetTest, TheInvoiceBudgetDialogCreatesFromTheOrderAndAsksBeforeClosingUnbalanced) {
    Lines({}, "80.00", "0.00", "INV");
    Reply<vorla::murek::C0533Record>("ORDER", [](C0533Record&) {});
    bool createShown = false, cancelShown = false;
    int creates = 0;
    // The dialog is modal, so its script must be in place before RunInvoiceBudgetDlg is called.
    // The flags and the count are checked after it has closed, which also proves that the script
    // ran.
    script_->OnDialog([&](win::Dialog& d) {
        auto* dlg = dynamic_cast<InvoiceBudgetDlg*>(&d);
        ASSERT_NE(dlg, nullptr);
        OrderBudget& form = dlg->Form();
        createShown = form.Child(OrderBudget::kCreate)->IsVisible();
        cancelShown = form.Child(win::cmd::Cancel)->IsVisible();
        auto sent = SentLast<C0527Record>("C0527");
        EXPECT_EQ(sent->vendorCode, "HARBOUR");
        EXPECT_EQ(sent->invoiceNumber, "INV-1001");
        EXPECT_EQ(sent->lineSequence, 3);
        // An empty list: Create asks nothing.
        Lines({Line(true, "BOOKS", "000000000000007", "50.00")}, "80.00", "50.00", "INV");
        // Create makes the server build the lines and then reads them. 50.00 of 80.00 is covered
        // afterwards, which leaves the dialog unbalanced for the Cancel steps.
        form.Create();
        creates = CountSent("C0533");
        EXPECT_EQ(form.Lines().LineCount(), 1);
        EXPECT_EQ(Text(form, OrderBudget::kCovered), "50.00");
        EXPECT_TRUE(win::SaveWindowImage(d, (Shots() / "murek-invoice-budget.png").string()));
        // Unbalanced: Cancel asks, No keeps it open, Yes closes.
        script_->AnswerMessageBox(win::cmd::No);
        win::testing::Click(*form.Child(win::cmd::Cancel));
        EXPECT_FALSE(d.IsEnded());
        script_->AnswerMessageBox(win::cmd::Yes);
        win::testing::Click(*form.Child(win::cmd::Cancel));
    });
    RunInvoiceBudgetDlg(frame_.get(), 12, 1, "HARBOUR", "INV-1001", 3, 2026);
    EXPECT_TRUE(createShown);
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(creates, 1);
    auto created = SentLast<C0533Record>("C0533");
    EXPECT_EQ(created->vendorCode, "HARBOUR");
    EXPECT_EQ(created->lineSequence, 3);
    EXPECT_EQ(created->budgetYear, 2026);
    // Both answers must have been taken. A Cancel that closed without asking would leave one over.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(OrderBudgetTest, CreateOverExistingLinesAsksAndShowsTheServersErrors) {
    Lines({Line(true, "BOOKS", "000000000000007", "50.00")}, "80.00", "50.00", "INV");
    script_->OnDialog([&](win::Dialog& d) {
        OrderBudget& form = dynamic_cast<InvoiceBudgetDlg&>(d).Form();
        script_->AnswerMessageBox(win::cmd::No);
        form.Create();
        EXPECT_EQ(CountSent("C0533"), 0);
        // This reply is set after the refused attempt, so the first Create can end with no request
        // simply because of the No.
        Reply<vorla::murek::C0533Record>("ORDER", [](C0533Record& r) {
            r.header.returnStatus = 20;
            r.errorCount = 2;
            r.errorLines = vorla::test::Entries({"FORMAT", "Budget BOOKS is closed"});
        });
        script_->AnswerMessageBox(win::cmd::Yes);
        // The server's errors open a second dialog inside the first one. It needs its own script
        // before Create runs, or nothing would close it.
        script_->OnDialog([](win::Dialog& list) { list.EndDialog(win::cmd::Ok); });
        form.Create();
        EXPECT_EQ(CountSent("C0533"), 1);
        script_->AnswerMessageBox(win::cmd::Yes);
        d.EndDialog(win::cmd::Cancel);
    });
    RunInvoiceBudgetDlg(frame_.get(), 12, 1, "HARBOUR", "INV-1001", 3, 2026);
    // The invoice budget dialog and the error list.
    EXPECT_EQ(script_->DialogsRun(), 2);
}

TEST_F(OrderBudgetTest, ThePageInBothDirections) {
    Lines({Line(true, "BOOKS", "000000000000001", "60.00"), Line(false, "SERIALS", "000000000000002", "40.10")},
          "150.00", "100.10");
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The direction changes before the second picture is taken. The frame has to report
            // the message as handled with 1, otherwise the picture would show the old direction
            // under the new name.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The page is opened again in each pass instead of keeping a reference across the language
        // change.
        Page();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (Shots() / (std::string("murek-order-budget-") + direction + ".png")).string()));
    }
}

}  // namespace
