// The budget-transfer page against the stand-in: when the arrows may be used, what a
// transfer sends, and a transfer whose answer never came.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/BudgetTransfer.h"
#include "murek/requests/BudgetRequests.h"
#include "picklists/BudgetListDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "requests/PickListServices.h"

namespace {

using namespace vorla::murek;
using vorla::requests::C0115Record;
using vorla::requests::C0116Record;
namespace win = vorla::win;

// Opens the transfer page in a started frame over a scripted server: a budget read by GET has
// status AC, C0115 gives a balance page and C0129 accepts the transfer. Tests fill the page
// through Both, call its methods directly and judge by the controls and by the requests the server
// received.
class BudgetTransferTest : public AcquisitionsFrameFixture {
  protected:
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        Reply<C0120Record>("GET", [](C0120Record& r) { r.budgetStatus = "AC"; });
        Reply<C0115Record>("", [](C0115Record& r) { r.balancePage = "<p>Balance: 100.00</p>"; });
        Reply<C0129Record>("", [](C0129Record&) {});
        ASSERT_TRUE(StartFrame());
        // The view is looked up after its tab is shown. A null result is a fatal failure in SetUp,
        // so the test body never runs with an unset form_.
        frame_->ShowMainTab(2, 7);
        form_ = frame_->AdminPages().ViewAs<BudgetTransfer>("BudgetTransfer");
        ASSERT_NE(form_, nullptr);
    }
    AFloatNumberEdit& Amount() { return *dynamic_cast<AFloatNumberEdit*>(form_->Child(BudgetTransfer::kAmount)); }
    // Shows the left side before the right is filled in, so queued message box answers are used
    // left first. A non-empty amount must be one that Parse accepts, as its result is dereferenced
    // unchecked; "0.29" becomes 29 hundredths.
    void Both(const char* left, const char* right, const char* amount) {
        form_->Child(BudgetTransfer::kLeft)->SetText(left);
        form_->ShowSide(true, true);
        form_->Child(BudgetTransfer::kRight)->SetText(right);
        form_->ShowSide(false, true);
        if (*amount == '\0')
            Amount().Clear();
        else
            Amount().SetMoney(*vorla::Money::Parse(amount));
        form_->UpdateArrows();
    }
    // Turns each message box shown so far into a failure carrying its text, for tests that expect
    // a quiet run.
    void Boxes() { for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text; }
    bool Arrows() const { return form_->IsEnabledControl(BudgetTransfer::kToRight); }

    BudgetTransfer* form_ = nullptr;
};

TEST_F(BudgetTransferTest, TheArrowsNeedBothBalancesAndAnAmountAboveZero) {
    struct Case {
        const char* name;
        const char* amount;
        bool usable;
    };
    // One hundredth is the smallest amount above zero, so 0.00 and 0.01 mark the exact limit.
    const Case cases[] = {{"zero", "0.00", false}, {"negative", "-1.00", false}, {"empty", "", false},
                          {"a cent", "0.01", true}};
    for (const Case& c : cases) {
        Both("BOOKS", "SERIALS", c.amount);
        EXPECT_EQ(Arrows(), c.usable) << c.name;
        EXPECT_EQ(form_->IsEnabledControl(BudgetTransfer::kToLeft), c.usable) << c.name;
    }
    Boxes();
    // The amount stays at 0.01 from the last case, so the arrows can only go off because the right
    // balance is missing. ShowSide alone then brings them back.
    form_->Child(BudgetTransfer::kRight)->SetText("SERIALS2");
    form_->SideChanged(false);
    EXPECT_TRUE(form_->BalanceMissing(false));
    EXPECT_FALSE(Arrows()) << "a typed budget has no balance shown";
    form_->ShowSide(false, true);
    EXPECT_TRUE(Arrows());
}

TEST_F(BudgetTransferTest, ABudgetNotActiveIsTakenOnlyOnYes) {
    Reply<C0120Record>("GET", [](C0120Record& r) { r.budgetStatus = "CL"; });
    // Both asks about the left budget first, so Yes goes to BOOKS and No to OLD. The No empties
    // the right edit and leaves its balance missing, which keeps the arrows off although 1.00 is a
    // usable amount.
    script_->AnswerMessageBox(win::cmd::Yes);  // the left one taken
    script_->AnswerMessageBox(win::cmd::No);
    Both("BOOKS", "OLD", "1.00");
    EXPECT_EQ(form_->Child(BudgetTransfer::kLeft)->Text(), "BOOKS");
    EXPECT_FALSE(form_->BalanceMissing(true));
    EXPECT_EQ(form_->Child(BudgetTransfer::kRight)->Text(), "");
    EXPECT_TRUE(form_->BalanceMissing(false));
    EXPECT_FALSE(Arrows());
}

TEST_F(BudgetTransferTest, ATransferSendsExactHundredthsAndShowsBothAgain) {
    // In binary floating point 0.29 * 100 is slightly below 29 and would be cut to 28, so this
    // amount shows that hundredths are kept exactly.
    Both("BOOKS", "SERIALS", "0.29");
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->Child(BudgetTransfer::kNote)->SetText("moved");
    // Counted after Both has fetched its own balances, so the two more expected below are the
    // reads that follow the transfer.
    const int pages = CountSent("C0115");
    form_->Transfer(false);
    auto sent = SentLast<C0129Record>("C0129");
    EXPECT_EQ(sent->fromBudget, "SERIALS");
    EXPECT_EQ(sent->toBudget, "BOOKS");
    EXPECT_EQ(sent->amount.Hundredths(), 29);
    EXPECT_EQ(sent->note, "moved");
    EXPECT_EQ(CountSent("C0115"), pages + 2);
    // Accepts an empty field as well as zero; it fails on an amount other than zero.
    EXPECT_FALSE(Amount().GetMoney().has_value() && Amount().GetMoney()->Hundredths() != 0);
    // The amount moved is gone from the field's text as from its digits.
    EXPECT_EQ(Amount().Text(), "0.00");
    EXPECT_EQ(form_->Child(BudgetTransfer::kNote)->Text(), "");
    EXPECT_FALSE(Arrows());
}

TEST_F(BudgetTransferTest, AnUnknownOutcomeEmptiesTheAmountAndIsNotSentAgain) {
    Both("BOOKS", "SERIALS", "10.00");
    // Status -7 takes the path of an unknown outcome: the amount goes and the balances are read
    // again. Status 2 in the next test leaves the input alone.
    Status("C0129", "", -7);
    script_->AnswerMessageBox(win::cmd::Ok);
    const int pages = CountSent("C0115");
    form_->Transfer(true);
    EXPECT_EQ(CountSent("C0129"), 1);
    EXPECT_EQ(CountSent("C0115"), pages + 2) << "both balances read again";
    EXPECT_FALSE(Amount().GetMoney().has_value() && Amount().GetMoney()->Hundredths() != 0);
    EXPECT_EQ(Amount().Text(), "0.00");
    EXPECT_FALSE(Arrows());
    // Called directly, past the disabled arrows, to show that Transfer itself sends nothing once
    // the amount is zero.
    form_->Transfer(true);
    EXPECT_EQ(CountSent("C0129"), 1);
}

TEST_F(BudgetTransferTest, AFailureKeepsEveryInput) {
    Both("BOOKS", "SERIALS", "10.00");
    Status("C0129", "", 2);
    script_->AnswerMessageBox(win::cmd::Ok);
    form_->Transfer(true);
    EXPECT_EQ(Amount().GetMoney()->Hundredths(), 1000);
    EXPECT_TRUE(Arrows());
}

TEST_F(BudgetTransferTest, ThePageInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // Without the variable the pictures go to the fixture's own directory.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    Both("BOOKS", "SERIALS", "10.00");
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        frame_->ShowMainTab(2, 7);
        EXPECT_TRUE(win::SaveWindowImage(
            *frame_, (out / (std::string("murek-budget-transfer-") + direction + ".png")).string()));
    }
}

// Each side's picker takes a budget from the budget list into its edit and shows it as
// Enter does: the budget read (and checked) first, then its balance.
TEST_F(BudgetTransferTest, APickedBudgetGoesIntoItsSideAndIsShownWithTheCheck) {
    Reply<C0116Record>("", [](C0116Record& r) {
        std::string code = "SERIALS";
        // Padding to 50 characters puts SUB01XX right behind the code field; the picked code must
        // come back without the blanks.
        code.resize(50, ' ');
        auto line = [](const std::string& key) {
            char entry[16];
            std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + key.size()), 100);
            return std::string("001L") + entry + "L01C01" + key + key;
        };
        // The count includes the HEADER line, which is not listed, so index 0 in the dialog is
        // SERIALS.
        r.entryCount = 2;
        r.more = "N";
        r.entries = vorla::test::Entries({line("HEADER"), line(code + "SUB01XX")});
    });
    for (const bool left : {true, false}) {
        // Requests from this index on belong to this pick, so the side handled before does not
        // count.
        const std::size_t before = server_->Requests().size();
        // Queued before the button is pressed, because the dialog runs inside that command.
        script_->OnDialog([](win::Dialog& d) {
            if (auto* list = dynamic_cast<AListBox*>(d.Item(::kBudgetList)))
                list->SetCurSel(0);
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        });
        const int pick = left ? BudgetTransfer::kLeftPick : BudgetTransfer::kRightPick;
        form_->SendCommand(pick, 0, form_->Child(pick));
        EXPECT_EQ(form_->Child(left ? BudgetTransfer::kLeft : BudgetTransfer::kRight)->Text(), "SERIALS") << left;
        EXPECT_FALSE(form_->BalanceMissing(left)) << left;
        int reads = 0, balances = 0;
        const auto requests = server_->Requests();
        for (std::size_t i = before; i < requests.size(); ++i) {
            reads += requests[i].serviceCode == "C0120" ? 1 : 0;
            balances += requests[i].serviceCode == "C0115" ? 1 : 0;
        }
        EXPECT_EQ(reads, 1) << left;
        EXPECT_EQ(balances, 1) << left;
        // Fails if the picker never opened, since its handler would then still be waiting.
        EXPECT_TRUE(script_->AllUsed()) << left;
    }
    Boxes();
}

}  // namespace
