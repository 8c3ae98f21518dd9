// The patron's cash page in the circulation frame against the stand-in: what each
// payment and waiver sends (sub-function, amount, sign, keys), the confirmation, the
// selection, notes, detail and subtotals, and a payment whose outcome is unknown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "PatronFixture.h"
#include "core/LanguageList.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/desk/PelvoMenu.h"
#include "platform/win/Keys.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "forms/ToolBarControls.h"
#include "pelvo/patrons/CashAccount.h"
#include "requests/ItemLookupServices.h"
#include "pelvo/requests/CashRecords.h"
#include "platform/win/Dialog.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
using vorla::Money;
using vorla::test::Entries;

// A transaction line: key block (patron, key, number, status, waiver flag, sign,
// hundredths) after one shown column.
std::string CashKeyText(const std::string& key, char status, char waiver, char sign, long hundredths) {
    // The widths 12, 15, 9, three flags and 14 make 53 characters, which fits the buffer with room
    // for the end. The page reads keys, flags and amount by position, so a key longer than 15
    // would push the rest out of place. An amount of 1000 becomes 00000000001000, that is 10.00.
    char block[64];
    std::snprintf(block, sizeof block, "%-12s%-15s%09d%c%c%c%014ld", "P0001", key.c_str(), 1, status, waiver, sign,
                  hundredths);
    return block;
}

class CashAccountTest : public PatronFixture {
  protected:
    // The four lines owe 10.00, 2.50, 5.00 and 0.35, together the 17.85 of the balance. They
    // differ in the status and the waiver flag: the third has status T, the fourth may not be
    // waived. Tests pick lines by these places, so a new line belongs at the end and changes the
    // balance.
    void SetUp() override {
        PatronFixture::SetUp();
        hooks_.printFile = [this](const std::string&, const std::string& file) { printed_.push_back(file); };
        // The hooks are handed over by address, so later changes to hooks_ in a test take effect
        // without setting them again.
        SetDeskOutputHooks(&hooks_);
        lines_ = {Line("Fine 1", CashKeyText("K00000000000001", 'O', 'Y', 'D', 1000)),
                  Line("Fine 2", CashKeyText("K00000000000002", 'O', 'Y', 'D', 250)),
                  Line("Moved", CashKeyText("K00000000000003", 'T', 'Y', 'D', 500)),
                  Line("Fixed", CashKeyText("K00000000000004", 'O', 'N', 'D', 35))};
        balance_ = Money::FromHundredths(-1785);
        ServeTransactions();
        ReplyPayment(0);
    }
    void TearDown() override {
        // The hooks live in this fixture; the pointer must be gone before the fixture is.
        SetDeskOutputHooks(nullptr);
        PatronFixture::TearDown();
    }
    void ServeTransactions(int status = 0) {
        // The maker runs for each request and reads lines_ and balance_ through this, so a test
        // may change them after SetUp and the next load shows it. The status is copied instead:
        // another status needs another call of ServeTransactions.
        server_->SetReplyMaker("C0705", "", [this, status](const std::string& request) {
            C0705Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = status;
            r.header.errorText = "refused";
            std::vector<std::string> page{Line("Transaction", "")};
            const long first = r.firstPosition;
            // Positions count from 1 while lines_ counts from 0. A request for 3 lines from
            // position 3 gets lines_[2] and lines_[3] and a count of 2, as the list ends there.
            // Position 0 gets the heading and the totals without lines.
            for (long i = first; first > 0 && i < first + r.count && i - 1 < static_cast<long>(lines_.size()); ++i)
                page.push_back(lines_[static_cast<std::size_t>(i - 1)]);
            // The first entry is the column heading and is not counted.
            r.count = static_cast<long>(page.size()) - 1;
            r.total = static_cast<long>(lines_.size());
            r.selectLine = 0;
            // The amount travels without a sign and the letter beside it carries the direction:
            // -1785 goes out as 1785 with D, zero or more with C.
            r.balance = balance_.Abs();
            r.balanceSign = balance_.IsNegative() ? "D" : "C";
            r.fines = Money::FromHundredths(1250);
            r.page = Entries(page);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    // The balance of 0.00 differs on purpose from the -17.85 that a reload brings, so a test can
    // tell whether the page shows the payment's reply or a fresh list. Calling this again with
    // another status replaces the reply for later payments.
    void ReplyPayment(int status) {
        Reply<C0708Record>("", [status](C0708Record& r) {
            r.header.returnStatus = status;
            r.header.errorText = "refused";
            r.printout.file = "receipt.prn";
            r.lineCount = 4;
            r.selectLine = 1;
            r.balance = Money::FromHundredths(0);
            r.balanceSign = "C";
        });
    }
    UserCash& Cash() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
        auto* view = frame_->UserPages().ViewAs<UserCash>("UserCash");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Replaces the selection. Each line is fetched before it is selected so that its key block is
    // there to be read, and the page hears of the change once, at the end. One notice for the
    // whole selection matters to the test that counts detail calls.
    void Select(UserCash& cash, std::vector<int> lines) {
        AListBox& list = cash.List();
        // Index -1 stands for all lines, here to clear them.
        list.SetSel(-1, false);
        for (int i : lines) {
            list.OnFetchLines(i, false);
            list.SetSel(i, true);
        }
        cash.Send(win::msg::Command, win::MakeWParam(UserCash::kList, win::notify::ListSelChange), 0);
    }
    // The confirmation: OK with a mode, an identifier and (when given) an amount.
    void Confirm(std::string mode = "07", std::optional<Money> amount = {}) {
        // Queues the answer and returns; the dialog runs later, inside the click that pays. That
        // is why mode and amount are captured by copy. Call it before the click, once for each
        // confirmation expected.
        script_->OnDialog([this, mode, amount](win::Dialog& d) {
            // Text, visibility and amount are read before anything is typed, so they are what the
            // page suggested and not what this answer enters.
            confirmText_ = d.ItemText(PayCash::kInfo);
            amountShown_ = d.Item(PayCash::kSum)->IsVisible();
            auto* sum = dynamic_cast<AFloatNumberEdit*>(d.Item(PayCash::kSum));
            shownAmount_ = sum->GetMoney().value_or(Money{});
            if (amount)
                sum->SetMoney(*amount);
            d.SetItemText(PayCash::kMode, mode);
            d.SetItemText(PayCash::kIdentifier, "REC-1");
            Click(d, win::cmd::Ok);
        });
    }
    std::unique_ptr<C0708Record> Sent() const { return SentLast<C0708Record>("C0708"); }
    // Drops blank entries, so that a test can compare the keys sent with a plain list and an
    // operation without lines yields an empty one.
    static std::vector<std::string> Keys(const C0708Record& r) {
        std::vector<std::string> out;
        for (const auto& k : r.keys)
            if (k.find_first_not_of(' ') != std::string::npos)
                out.push_back(k);
        return out;
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> printed_;
    std::vector<std::string> lines_;
    Money balance_{};
    std::string confirmText_;
    // Whether the confirmation let the amount be seen, as it was when the dialog opened.
    bool amountShown_ = false;
    Money shownAmount_{};
};

// One debt is seen from two sides: the balance and the fines are shown as negative sums, while the
// amount to pay is suggested as the positive 17.85. The fines arrive without a sign and are still
// shown as -12.50.
TEST_F(CashAccountTest, TheListShowsTheTotalsAndSuggestsTheAmountOwed) {
    UserCash& cash = Cash();
    EXPECT_EQ(cash.List().LineCount(), 4);
    EXPECT_EQ(Shown(cash, UserCash::kBalance), "-17.85");
    EXPECT_EQ(Shown(cash, UserCash::kFines), "-12.50");
    auto* pay = dynamic_cast<AFloatNumberEdit*>(cash.Child(UserCash::kPaySumEdit));
    EXPECT_EQ(pay->GetMoney(), Money::FromHundredths(1785));
    EXPECT_EQ(SentLast<C0705Record>("C0705")->statusFilter, "OT");
}

TEST_F(CashAccountTest, EveryDeliveredStatusOfTheFirstPageIsAPage) {
    struct Case {
        int status;
        bool listed;
    };
    UserCash& cash = Cash();
    for (const Case& c : {Case{0, true}, Case{91, true}, Case{92, true}, Case{14, false}}) {
        SCOPED_TRACE(c.status);
        ServeTransactions(c.status);
        // The message boxes pile up over the cases, so each case compares with the number before
        // its own reload.
        const std::size_t boxes = script_->MessageBoxes().size();
        if (!c.listed)
            script_->AnswerMessageBox(win::cmd::Ok);
        // Patron and filter stay as they were, so a refused reload keeps the four lines. With
        // another patron or filter the list is emptied instead, which
        // AFailedReloadLeavesNothingToPay covers.
        cash.RefreshForm();
        // A delivered page is a page, told nothing; a refusal is told and the list stays.
        EXPECT_EQ(cash.List().LineCount(), 4);
        EXPECT_EQ(Shown(cash, UserCash::kBalance), "-17.85");
        if (c.listed)
            EXPECT_EQ(script_->MessageBoxes().size(), boxes);
        else
            EXPECT_GT(script_->MessageBoxes().size(), boxes);
    }
}

// What each operation sends: the sub-function, the amount with its sign and the keys.
TEST_F(CashAccountTest, EachOperationSendsItsAmountAndSign) {
    // One row is one operation: act queues its dialog answers and then presses, the other members
    // are what the C0708 request must hold. An empty confirm marks the waivers, which ask for a
    // text instead of a payment, so mode and identifier are not compared for them.
    struct Case {
        const char* name;
        std::function<void(UserCash&)> act;
        std::string subFunction;
        long hundredths;
        std::string sign;
        std::vector<std::string> keys;
        std::string confirm;
        // The balance shown when the receipt prints: paying lines prints before the
        // account is shown anew (-17.85), everything else after (the reply's 0.00).
        std::string balanceAtPrint = "0.00";
    };
    const std::vector<Case> cases = {
        {"amount typed",
         [this](UserCash& c) {
             // A typed amount is signed from the patron's account: paying 0.35 in raises it and
             // goes out as 35 with C.
             dynamic_cast<AFloatNumberEdit*>(c.Child(UserCash::kPaySumEdit))->SetMoney(Money::FromHundredths(35));
             Confirm();
             Click(c, UserCash::kPaySum);
         },
         "SUM-P", 35, "C", {}, "The patron pays 0.35."},
        {"negative amount typed is paid out",
         [this](UserCash& c) {
             // Below zero the direction turns: -0.01 goes out as 1 with D, and the confirmation
             // says that the patron is paid.
             dynamic_cast<AFloatNumberEdit*>(c.Child(UserCash::kPaySumEdit))->SetMoney(Money::FromHundredths(-1));
             Confirm();
             Click(c, UserCash::kPaySum);
         },
         "SUM-P", 1, "D", {}, "The patron is paid 0.01."},
        {"the balance",
         [this](UserCash& c) {
             // The payments before this one left 0.00 on the page. The 17.85 is expected all the
             // same, because PayTotal loads the balance again before it confirms. The balance goes
             // out with its own sign, D, unlike a typed amount.
             Confirm();
             c.PayTotal();
         },
         "TOTAL-P", 1785, "D", {}, "The patron pays 17.85."},
        {"selected lines as suggested",
         [this](UserCash& c) {
             // 10.00 and 2.50 make the 12.50 suggested. Confirming it unchanged selects MULTI-P.
             Select(c, {0, 1});
             Confirm();
             Click(c, UserCash::kPaySelected);
         },
         "MULTI-P", 1250, "D", {"K00000000000001", "K00000000000002"}, "The patron pays 12.50.", "-17.85"},
        {"selected lines with another sum",
         [this](UserCash& c) {
             // The same lines, but 5.00 is typed over the suggested 12.50. That turns the
             // operation into MUL-SUM-P with the typed amount; the text still names 12.50, as it
             // was read before the change.
             Select(c, {0, 1});
             Confirm("07", Money::FromHundredths(500));
             Click(c, UserCash::kPaySelected);
         },
         "MUL-SUM-P", 500, "D", {"K00000000000001", "K00000000000002"}, "The patron pays 12.50.", "-17.85"},
        {"waiver",
         [this](UserCash& c) {
             // A full waiver sends no amount: 0 with C, and the key tells the server which debt to
             // drop.
             Select(c, {1});
             script_->OnDialog([](win::Dialog& d) {
                 d.SetItemText(kPromptEdit, "goodwill");
                 Click(d, win::cmd::Ok);
             });
             Click(c, UserCash::kWaive);
         },
         "MULTI-W", 0, "C", {"K00000000000002"}, ""},
        {"partial waiver",
         [this](UserCash& c) {
             // 4.00 of the 10.00 owed is waived, so here the amount has to go out, with D like the
             // debt.
             Select(c, {0});
             script_->OnDialog([](win::Dialog& d) {
                 d.SetItemText(kTextFloatText, "part");
                 dynamic_cast<AFloatNumberEdit*>(d.Item(kTextFloatNumber))
                     ->SetMoney(Money::FromHundredths(400));
                 Click(d, win::cmd::Ok);
             });
             Click(c, UserCash::kPartialWaive);
         },
         "PARTIAL-W", 400, "D", {"K00000000000001"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all rows, so the list of printed files starts anew for each.
        printed_.clear();
        UserCash& cash = Cash();
        std::vector<std::string> balanceAtPrint;
        // Notes the balance on the page at the moment of printing, which shows whether the receipt
        // came before or after the account was shown anew. The hook refers to variables of this
        // round and has to be replaced when the loop is done.
        hooks_.printFile = [&](const std::string&, const std::string& file) {
            printed_.push_back(file);
            balanceAtPrint.push_back(Shown(cash, UserCash::kBalance));
        };
        const int before = CountSent("C0708");
        c.act(cash);
        // Stops here when nothing was sent, since Sent would otherwise return the request of an
        // earlier row and the checks below would compare the wrong one.
        ASSERT_EQ(CountSent("C0708"), before + 1);
        auto sent = Sent();
        EXPECT_EQ(sent->header.subFunction, c.subFunction);
        EXPECT_EQ(sent->amount, Money::FromHundredths(c.hundredths));
        EXPECT_EQ(sent->amountSign, c.sign);
        EXPECT_EQ(Keys(*sent), c.keys);
        if (!c.confirm.empty()) {
            EXPECT_EQ(confirmText_, c.confirm);
            EXPECT_EQ(sent->paymentMode, 7);
            EXPECT_EQ(sent->paymentId, "REC-1");
        }
        // Exactly one receipt, named by the reply: a second print or none fails.
        EXPECT_EQ(printed_, std::vector<std::string>{"receipt.prn"});
        EXPECT_EQ(balanceAtPrint, std::vector<std::string>{c.balanceAtPrint});
        EXPECT_TRUE(script_->AllUsed()) << script_->MessageBoxes().size();
        EXPECT_TRUE(script_->Unexpected().empty()) << c.name;
    }
    // Puts back a hook that refers to the fixture alone, as the one of the last round points at
    // variables that no longer exist.
    hooks_.printFile = [this](const std::string&, const std::string& file) { printed_.push_back(file); };
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

TEST_F(CashAccountTest, PayingTheBalanceOfMinus25ConfirmsTwentyFive) {
    // Changed before the page is opened, so the first load already brings -25.00.
    balance_ = Money::FromHundredths(-2500);
    UserCash& cash = Cash();
    Confirm();
    cash.PayTotal();
    EXPECT_EQ(confirmText_, "The patron pays 25.00.");
    // Paying the balance settles all of it, so the confirmation hides the amount and there is
    // nothing to change.
    EXPECT_FALSE(amountShown_);
    auto sent = Sent();
    EXPECT_EQ(sent->header.subFunction, "TOTAL-P");
    EXPECT_EQ(sent->amount, Money::FromHundredths(2500));
    EXPECT_EQ(sent->amountSign, "D");
    EXPECT_EQ(sent->statusFilter, "OT");
}

TEST_F(CashAccountTest, PayTotalStopsWhenTheBalanceCannotBeReloaded) {
    UserCash& cash = Cash();
    vorla::test::ReturnFields refused;
    refused.status = 12;
    // Queued after the page has loaded: the reply is used up by the next C0705 request, which must
    // be the reload inside PayTotal and not the first load.
    server_->QueueReply("C0705", "", vorla::test::ScriptedReply::WithReturn(refused));
    script_->AnswerMessageBox(win::cmd::Ok);
    cash.PayTotal();
    // A balance that could not be read again may be out of date, so neither the confirmation nor
    // the payment follows.
    EXPECT_EQ(CountSent("C0708"), 0);
    EXPECT_EQ(script_->DialogsRun(), 0);
}

TEST_F(CashAccountTest, PartialWaiversAreRefusedOutsideZeroToTheTotal) {
    // A waiver of the whole 0.35 on the transferred-free line is a full one; nothing at or
    // below 0 or above the total goes out.
    lines_[0] = Line("Small", CashKeyText("K00000000000001", 'O', 'Y', 'D', 35));
    struct Case {
        long hundredths;
        std::string sent;
    };
    // The line owes 0.35. Waiving 35 covers the whole and becomes MULTI-W, 20 stays PARTIAL-W, and
    // 36, 0 and -10 are refused. The pair 35 and 36 guards the upper limit, 0 the lower one.
    for (const Case& c : std::vector<Case>{{35, "MULTI-W"}, {36, ""}, {0, ""}, {-10, ""}, {20, "PARTIAL-W"}}) {
        SCOPED_TRACE(c.hundredths);
        UserCash& cash = Cash();
        Select(cash, {0});
        script_->OnDialog([&](win::Dialog& d) {
            auto* e = dynamic_cast<AFloatNumberEdit*>(d.Item(kTextFloatNumber));
            // The prompt opens with the full debt, so pressing OK at once would waive the line
            // entirely.
            EXPECT_EQ(e->GetMoney(), Money::FromHundredths(35));
            e->SetMoney(Money::FromHundredths(c.hundredths));
            Click(d, win::cmd::Ok);
        });
        const int before = CountSent("C0708");
        const std::size_t boxes = script_->MessageBoxes().size();
        Click(cash, UserCash::kPartialWaive);
        if (c.sent.empty()) {
            EXPECT_EQ(CountSent("C0708"), before);
            // One refusal gives one message box. The assertion has to hold before the last box is
            // read, or the text could belong to an earlier case.
            ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
            EXPECT_NE(script_->MessageBoxes().back().text.find("at most the sum owed"), std::string::npos);
        } else {
            ASSERT_EQ(CountSent("C0708"), before + 1);
            EXPECT_EQ(Sent()->header.subFunction, c.sent);
        }
    }
}

TEST_F(CashAccountTest, LinesThatCannotBePaidOrWaivedAreAskedAboutOnce) {
    UserCash& cash = Cash();
    // The transferred line is not in the selected sum.
    Select(cash, {0, 2});
    // Just the 10.00 of the first line counts; the 5.00 with status T is left out although the
    // line is selected.
    EXPECT_EQ(Shown(cash, UserCash::kSelectedSum), "-10.00");
    // The answer to the question about the line that cannot be paid. OK goes on with the others,
    // so the request holds one key and not two.
    script_->AnswerMessageBox(win::cmd::Ok);
    Confirm();
    Click(cash, UserCash::kPaySelected);
    EXPECT_EQ(Keys(*Sent()), std::vector<std::string>{"K00000000000001"});
    EXPECT_EQ(Sent()->header.subFunction, "MULTI-P");

    // The one line that cannot be waived: asked, then nothing to waive.
    Select(cash, {3});
    script_->AnswerMessageBox(win::cmd::Ok);
    const int before = CountSent("C0708");
    Click(cash, UserCash::kWaive);
    // Once that line is left out nothing remains, so no request with an empty list of keys goes
    // out.
    EXPECT_EQ(CountSent("C0708"), before);
    ASSERT_GE(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes().back().text.find("None of the selected transactions can be waived"),
              std::string::npos);
}

TEST_F(CashAccountTest, AReplyThatIsLostIsAnUnknownOutcomeNeverAPlainError) {
    // Tells a reply that never fully arrived, after which the payment may or may not stand, from a
    // reply that arrived and says no.
    struct Case {
        const char* name;
        vorla::test::ScriptedReply reply;
        bool unknown;
    };
    vorla::test::ReturnFields refused;
    // A negative status in a complete reply is still an answer from the server, so it counts as a
    // plain error.
    refused.status = -11;
    refused.errorText = "refused";
    const std::vector<Case> cases = {
        {"connection closed", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply), true},
        {"short reply", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::ShortReply), true},
        {"status -11", vorla::test::ScriptedReply::WithReturn(refused), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printed_.clear();
        UserCash& cash = Cash();
        // The queued reply serves one request. After it the usual payment reply is in force again
        // for the next case.
        server_->QueueReply("C0708", "", c.reply);
        const int payments = CountSent("C0708");
        // Marks where this case begins in the log of requests, so that loads of earlier cases are
        // not taken for its own.
        const std::size_t from = server_->RequestCount();
        const int reloads = CountSent("C0705");
        const std::size_t boxes = script_->MessageBoxes().size();
        Confirm();
        cash.PayTotal();
        EXPECT_EQ(CountSent("C0708"), payments + 1);
        EXPECT_TRUE(printed_.empty());
        ASSERT_GT(script_->MessageBoxes().size(), boxes);
        const bool unknownShown =
            script_->MessageBoxes().back().text.find("may have been recorded") != std::string::npos;
        EXPECT_EQ(unknownShown, c.unknown);
        // An unknown outcome reloads the list from its first page; a plain error does not.
        const auto requests = server_->Requests();
        bool reloadedAfter = false, seenPayment = false;
        // The order matters: PayTotal itself loads the balance before it pays, so a C0705 counts
        // as a reload once the C0708 has been seen. It must also ask from position 0, the start of
        // the list.
        for (std::size_t i = from; i < requests.size(); ++i) {
            const auto& r = requests[i];
            if (r.serviceCode == "C0708") {
                seenPayment = true;
            } else if (seenPayment && r.serviceCode == "C0705") {
                C0705Record page;
                page.SetImage(r.request);
                page.Unpack();
                reloadedAfter = reloadedAfter || page.firstPosition == 0;
            }
        }
        (void)reloads;
        EXPECT_EQ(reloadedAfter, c.unknown);
    }
}

TEST_F(CashAccountTest, AFailedPaymentLeavesTheListTheSumsAndTheSelection) {
    UserCash& cash = Cash();
    Select(cash, {0, 1});
    // What the page shows before the attempt, -17.85 and -12.50, to be compared afterwards with
    // what it still shows.
    const std::string balance = Shown(cash, UserCash::kBalance), selected = Shown(cash, UserCash::kSelectedSum);
    // Set after the selection, so the failure strikes the payment and nothing before it.
    ReplyPayment(30);
    Confirm();
    Click(cash, UserCash::kPaySelected);
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("refused"), std::string::npos);
    EXPECT_TRUE(printed_.empty());
    EXPECT_EQ(cash.List().LineCount(), 4);
    // The selection must survive, so that staff can try again without picking the lines anew.
    EXPECT_EQ(cash.List().GetSelItems(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Shown(cash, UserCash::kBalance), balance);
    EXPECT_EQ(Shown(cash, UserCash::kSelectedSum), selected);
}

// A reload for another patron or filter that fails leaves no lines or sums of before:
// they would be paid or waived for that patron, under that filter.
TEST_F(CashAccountTest, AFailedReloadLeavesNothingToPay) {
    // The two ways to make the loaded lines belong to something else: another patron in the
    // context, or another tab and so another filter.
    struct Case {
        const char* name;
        std::function<void(UserCash&)> reload;
    };
    const std::vector<Case> cases{
        {"another patron", [this](UserCash& cash) {
             Context().patronId = "P0002";
             cash.RefreshForm();
         }},
        {"another filter", [](UserCash& cash) { cash.OnTabChanged(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left another patron and a server that refuses. Both are put back before
        // the page is opened, or the four lines needed as a start would be missing.
        Context().patronId = "P0001";
        ServeTransactions();
        UserCash& cash = Cash();
        cash.OnTabChanged(0);
        ASSERT_EQ(cash.List().LineCount(), 4);
        // From here each load fails with status 12. One message box is expected for the one
        // reload.
        ServeTransactions(12);
        script_->AnswerMessageBox(win::cmd::Ok);
        c.reload(cash);
        EXPECT_EQ(cash.List().LineCount(), 0);
        EXPECT_NE(Shown(cash, UserCash::kBalance), "-17.85");
        EXPECT_NE(Shown(cash, UserCash::kFines), "-12.50");
        Select(cash, {0});
        EXPECT_FALSE(Enabled(cash, UserCash::kPaySelected));
        EXPECT_FALSE(Enabled(cash, UserCash::kWaive));
        const int payments = CountSent("C0708"), dialogs = script_->DialogsRun();
        // The buttons are disabled, and pressing them must still start nothing: no request and no
        // dialog.
        Click(cash, UserCash::kPaySelected);
        Click(cash, UserCash::kWaive);
        EXPECT_EQ(CountSent("C0708"), payments);
        EXPECT_EQ(script_->DialogsRun(), dialogs);
    }
}

TEST_F(CashAccountTest, MoreThanAThousandSelectedLinesAreRefused) {
    lines_.clear();
    // One line more than may be paid or waived at once, the smallest number that is refused.
    for (int i = 0; i < 1001; ++i) {
        char key[16];
        // K and 14 digits take 15 characters, which with the end fills the buffer exactly.
        std::snprintf(key, sizeof key, "K%014d", i);
        lines_.push_back(Line("Fine", CashKeyText(key, 'O', 'Y', 'D', 100)));
    }
    UserCash& cash = Cash();
    AListBox& list = cash.List();
    // The length comes from the total in the reply, so the list knows of 1001 lines without having
    // them all.
    ASSERT_EQ(list.LineCount(), 1001);
    list.SetSel(-1, true);
    cash.Send(win::msg::Command, win::MakeWParam(UserCash::kList, win::notify::ListSelChange), 0);
    Click(cash, UserCash::kPaySelected);
    Click(cash, UserCash::kWaive);
    EXPECT_EQ(CountSent("C0708"), 0);
    // One refusal for each of the two buttons, and no further box.
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes().front().text.find("at most 1000"), std::string::npos);
}

TEST_F(CashAccountTest, SelectAllFetchesEveryPageBeforeSumming) {
    lines_.clear();
    // Each line owes 0.01, so the sum in hundredths is also the number of lines counted: 120 must
    // come out as 1.20. Summing just the lines already fetched would give less.
    for (int i = 0; i < 120; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "K%014d", i);
        lines_.push_back(Line("Fine", CashKeyText(key, 'O', 'Y', 'D', 1)));
    }
    UserCash& cash = Cash();
    // Unlike Select, this fetches nothing. The pages still lacking have to be loaded by the page
    // itself before it can build keys and sum.
    cash.List().SetSel(-1, true);
    cash.Send(win::msg::Command, win::MakeWParam(UserCash::kList, win::notify::ListSelChange), 0);
    Confirm();
    Click(cash, UserCash::kPaySelected);
    auto sent = Sent();
    EXPECT_EQ(Keys(*sent).size(), 120u);
    EXPECT_EQ(sent->amount, Money::FromHundredths(120));
    EXPECT_EQ(sent->header.subFunction, "MULTI-P");
}

TEST_F(CashAccountTest, ANoteIsNotOverwrittenAfterAFailedRead) {
    UserCash& cash = Cash();
    Select(cash, {0});
    // The read fails. An empty prompt opened now would look like a line without a note, and OK
    // would replace the one that the server still holds.
    Status("C0708", "GET-NOTE", 12);
    Click(cash, UserCash::kNote);
    EXPECT_EQ(script_->DialogsRun(), 0);
    // Looks through the whole log, since a write at any moment of the test would be wrong.
    for (const auto& r : server_->Requests()) EXPECT_NE(r.subFunction, "NOTE");
}

TEST_F(CashAccountTest, TwoSelectedLinesClearTheDetailWithoutACall) {
    Reply<C0710Record>("", [](C0710Record& r) { r.detail = "<p>Fine</p>"; });
    UserCash& cash = Cash();
    auto* detail = frame_->UserPages().ViewAs<UserCashExpand>("UserCashExpand");
    ASSERT_NE(detail, nullptr);
    Select(cash, {0});
    // The page hears of a selection once, so one line selected means one detail call.
    EXPECT_EQ(CountSent("C0710"), 1);
    EXPECT_TRUE(Enabled(*detail, UserCashExpand::kPrint));
    Select(cash, {0, 1});
    // Still one call: two lines have no common detail, so the earlier text is cleared without
    // asking the server, and Print goes with it.
    EXPECT_EQ(CountSent("C0710"), 1);
    EXPECT_FALSE(Enabled(*detail, UserCashExpand::kPrint));
    // An empty detail leaves Print disabled.
    Reply<C0710Record>("", [](C0710Record& r) { r.detail = ""; });
    Select(cash, {1});
    EXPECT_FALSE(Enabled(*detail, UserCashExpand::kPrint));
}

TEST_F(CashAccountTest, SubtotalsWithNoItemsShowTheSums) {
    Reply<C0711Record>("", [](C0711Record& r) {
        // No items but a total all the same: the list stays empty and the sum is still shown, with
        // D as -17.85.
        r.itemCount = 0;
        r.total = Money::FromHundredths(1785);
        r.totalSign = "D";
    });
    UserCash& cash = Cash();
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(dynamic_cast<AListBox*>(d.Item(CashSubTotal::kList))->LineCount(), 0);
        EXPECT_EQ(d.ItemText(CashSubTotal::kTotal), "-17.85");
        // The list grows with the dialog, the buttons keep to its right edge.
        auto& dialog = dynamic_cast<CashSubTotal&>(d);
        // Gives -1 for a control that is absent or has no entry with the resizer, so a forgotten
        // control fails the comparison instead of being followed through a null pointer.
        const auto anchorOf = [&](int id) {
            const ResizerEntry* e = dialog.Item(id) != nullptr ? dialog.Resizer().FindEntry(*dialog.Item(id)) : nullptr;
            return e != nullptr ? e->anchor : -1;
        };
        EXPECT_EQ(anchorOf(CashSubTotal::kList), 15);
        EXPECT_EQ(anchorOf(win::cmd::Cancel), 10);
        EXPECT_EQ(anchorOf(win::cmd::Help), 10);
        EXPECT_EQ(anchorOf(CashSubTotal::kTotal), 5);
        EXPECT_EQ(anchorOf(98), 14);
        // The dialog is modal and waits here until it is ended; without this the click below would
        // not return.
        d.EndDialog(win::cmd::Cancel);
    });
    Click(cash, UserCash::kSubTotal);
    EXPECT_EQ(script_->DialogsRun(), 1);
}

TEST_F(CashAccountTest, TheConfirmationReturnsModeAndAmount) {
    // The mode starts at -5, which neither OK row can yield: 07 becomes 7 and an empty field
    // becomes 0. If -5 is still there after Cancel, the dialog left the caller's value alone.
    struct Case {
        std::string mode;
        long expectedMode;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"07", 7, true}, {"", 0, true}, {"07", -5, false}}) {
        Money amount = Money::FromHundredths(1234);
        long mode = -5;
        script_->OnDialog([&](win::Dialog& d) {
            d.SetItemText(PayCash::kMode, c.mode);
            Click(d, c.ok ? win::cmd::Ok : win::cmd::Cancel);
        });
        PayCash dialog(frame_.get(), amount, "text", mode, false);
        dialog.DoModal();
        EXPECT_EQ(mode, c.expectedMode);
        // The amount was not touched in the dialog, so it comes back as 12.34 in all three rows.
        EXPECT_EQ(amount, Money::FromHundredths(1234));
    }
}

TEST_F(CashAccountTest, AmountsTypedReachTheWireWithoutBinaryFractions) {
    // An empty hundredths marks an amount that must be refused. The limits are 12 whole digits and
    // two decimals: 999999999999.99 is the largest that passes, kept as 99999999999999 hundredths
    // in an integer, where no decimal is rounded.
    struct Case {
        std::string integer, fraction;
        std::optional<long> hundredths;
    };
    const std::vector<Case> cases = {{"0", "35", 35},
                                     {"-0", "01", -1},
                                     {"999999999999", "99", 99'999'999'999'999},
                                     {"1000000000000", "00", std::nullopt}};
    // Both amount prompts: the waiver's text and amount, and the amount alone.
    for (const bool alone : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.integer + (alone ? " alone" : " with a text"));
            std::string text;
            Money value = Money::FromHundredths(0);
            script_->OnDialog([&](win::Dialog& d) {
                auto* e = dynamic_cast<AFloatNumberEdit*>(d.Item(alone ? kPromptFloatEdit : kTextFloatNumber));
                ASSERT_NE(e, nullptr);
                if (c.hundredths)
                    e->SetMoney(Money::FromHundredths(*c.hundredths));
                else
                    e->SetMoney(Money::FromHundredths(Money::kMaxHundredths) + Money::FromHundredths(1));
                // OK on an amount that is too large leaves the dialog open. The test then ends it
                // with Cancel, since the call that runs it would otherwise not return.
                Click(d, win::cmd::Ok);
                if (!d.IsEnded())
                    d.EndDialog(win::cmd::Cancel);
            });
            // Both prompts write to value, so the same checks serve for the two.
            const int answer =
                alone ? RunNumberPromptDialog(frame_.get(), "ReplacementCost", value, 12, true)
                      : RunTextMoneyPromptDialog(frame_.get(), "PartialWaiveTextAndFloat", text, 100, value, 12);
            if (c.hundredths) {
                EXPECT_EQ(answer, win::cmd::Ok);
                EXPECT_EQ(value, Money::FromHundredths(*c.hundredths));
            } else {
                EXPECT_EQ(answer, win::cmd::Cancel);
                // After a refused amount and Cancel the caller keeps the zero it passed in, not
                // the number that was too large.
                EXPECT_EQ(value, Money{});
                ASSERT_FALSE(script_->MessageBoxes().empty());
                EXPECT_NE(script_->MessageBoxes().back().text.find("12 whole digits"), std::string::npos);
            }
        }
    }
}

}  // namespace

namespace {

// The loan desk's patron panel pays through the same road: the amount to pay goes out
// with its sign turned (SUM-P), pay-all sends the balance as it is (TOTAL-P).
class CashPanelTest : public CashAccountTest {
  protected:
    // Adds the loan desk to the cash setup: its views, a setting that turns the user verification
    // off, and the replies that a patron needs to come up on the panel. The patron owes 12.50,
    // another sum than the cash page's 17.85, so a mix-up of the two sources shows.
    void SetUp() override {
        CashAccountTest::SetUp();
        RegisterLoanDeskViews();
        WriteProgram("pelvo.ini", "[LoanDesk]\nUserVerification=N\n");
        Reply<C0463Record>("", [](C0463Record& r) {
            r.patronId = "P000000001";
            r.displayText = "Ada Reader";
        });
        Reply<C0438Record>("LOANPER", [](C0438Record& r) {
            r.patronId = "P000000001";
            r.borrowerFlag = "Y";
            r.balanceSign = "D";
            r.balance = Money::FromHundredths(1250);
        });
        Reply<C0404Record>("RECHECK", [](C0404Record& r) { r.patronId = "P000000001"; });
    }
    // The views were registered for the whole program and not for this fixture, so they are taken
    // out again by name. A view added to the loan desk needs its name here too, or it stays
    // registered for the tests that follow.
    void TearDown() override {
        CashAccountTest::TearDown();
        for (const char* view : {"LoanSession", "LoanUserInfo", "LoanHistory", "ItemLoan", "LoanDatesList",
                                 "LoanDatesInfo"})
            RegisterDeskView(view, nullptr);
    }
    // Enters a patron as staff would, through the field in the user bar. The requests later carry
    // P000000001 from the replies and not the P1 typed here.
    LoanUserInfo& Panel() {
        frame_->ShowMainTab(0, 1);
        frame_->GetUserBar()->Edit()->SetText("P1");
        frame_->OnPatronEntered();
        return *frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    }
};

TEST_F(CashPanelTest, TheLoanPanelPaysTheAmountAndTheBalance) {
    LoanUserInfo& panel = Panel();
    ASSERT_TRUE(Enabled(panel, LoanUserInfo::kPayCash));
    // The panel shows what there is to pay as a positive amount, although the balance comes with
    // D.
    EXPECT_EQ(Shown(panel, LoanUserInfo::kToPay), "12.50");
    Confirm();
    Click(panel, LoanUserInfo::kPayCash);
    auto sent = Sent();
    EXPECT_EQ(sent->header.subFunction, "SUM-P");
    EXPECT_EQ(sent->amount, Money::FromHundredths(1250));
    // A positive amount goes out with D here, while the same kind of amount typed on the cash page
    // goes out with C. The two places differ, so a change to the shared payment code has to keep
    // both.
    EXPECT_EQ(sent->amountSign, "D");
    // The panel has no list and so sends no status filter; the cash page sends OT.
    EXPECT_EQ(sent->statusFilter, "");
    EXPECT_EQ(sent->patronId, "P000000001");
    EXPECT_EQ(confirmText_, "The patron pays 12.50.");
    // Compared before the second payment, which prints a receipt of its own.
    EXPECT_EQ(printed_, std::vector<std::string>{"receipt.prn"});

    Confirm();
    panel.PayTotal();
    sent = Sent();
    EXPECT_EQ(sent->header.subFunction, "TOTAL-P");
    EXPECT_EQ(sent->amount, Money::FromHundredths(1250));
    EXPECT_EQ(sent->amountSign, "D");
    EXPECT_EQ(CountSent("C0708"), 2);
}

}  // namespace

namespace {

// The cash page, its detail, the subtotals and the confirmation in both reading
// directions (VORLA_PELVO_SNAPSHOTS names the folder; a temporary one otherwise).
TEST_F(CashAccountTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // A fixed size, so that pictures of different runs can be laid side by side.
    frame_->Move({0, 0, 1400, 900});
    Reply<C0710Record>("", [](C0710Record& r) { r.detail = "<p><b>Late return fine</b><br>10.00 owed</p>"; });
    Reply<C0711Record>("", [](C0711Record& r) {
        r.itemCount = 2;
        r.lines = Entries({Line("Type", ""), Line("Fines 17.85", "")});
        r.total = Money::FromHundredths(1785);
        r.totalSign = "D";
    });
    // Left to right comes first, because the switch of language is not turned back inside the
    // loop.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
        }
        UserCash& cash = Cash();
        Select(cash, {0});
        // Lets waiting messages, painting among them, be handled before the picture is taken.
        win::PumpWaitingMessages();
        // Checks that a picture was written, not what it shows; the looks are for a person to
        // judge.
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("patron-cash" + suffix)).string()));
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-cash-subtotals" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        Click(cash, UserCash::kSubTotal);
        Money amount = Money::FromHundredths(1785);
        long mode = 0;
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-cash-pay" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        // Built directly rather than through a payment, so no C0708 goes out.
        PayCash pay(frame_.get(), amount, PaymentConfirmText(true, amount), mode, true);
        pay.DoModal();
        Reply<C0706Record>("INIT", [](C0706Record& r) {
            r.type = 12;
            r.sum = Money::FromHundredths(500);
            r.sumSign = "D";
            r.description = "Lost card";
            r.subLibrary = "SUB01";
            r.itemCount = 2;
            r.lines = Entries({Line("Charge", ""), Line("Lost card 5.00", "")});
        });
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("patron-cash-new" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        Click(cash, UserCash::kNew);
    }
}

}  // namespace

namespace {

// Adds the form for a new transaction. C0706 serves it twice: INIT fetches the defaults when the
// form opens, NEW records what was entered.
class CashFormTest : public CashAccountTest {
  protected:
    void SetUp() override {
        CashAccountTest::SetUp();
        Reply<C0706Record>("INIT", [](C0706Record& r) {
            r.type = 12;
            r.sum = Money::FromHundredths(500);
            r.sumSign = "D";
            r.description = "Lost card";
            r.subLibrary = "SUB01";
        });
        // The balance is the account's 17.85 plus the 5.00 suggested by INIT. The reply is fixed,
        // so 22.85 comes back whatever sum a test types; seeing it on the page shows that the
        // reply was used.
        Reply<C0706Record>("NEW", [](C0706Record& r) {
            r.lineCount = 5;
            r.selectLine = 5;
            r.balance = Money::FromHundredths(2285);
            r.balanceSign = "D";
        });
    }
    // The count of C0706 requests would mix the defaults with the recordings. This picks out the
    // NEW ones, unpacked and in the order they were sent.
    std::vector<std::unique_ptr<C0706Record>> SentNew() const {
        std::vector<std::unique_ptr<C0706Record>> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0706" && request.subFunction == "NEW") {
                auto r = std::make_unique<C0706Record>();
                r->SetImage(request.request);
                r->Unpack();
                out.push_back(std::move(r));
            }
        return out;
    }
};

TEST_F(CashFormTest, TheSumGoesOutUnsignedWithTheDirectionChosen) {
    // The sum typed is without a sign and the two buttons give the direction. A sum of -1.00 is
    // therefore refused instead of being turned into a credit.
    struct Case {
        const char* name;
        long typed;
        bool credit;
        bool sent;
        std::string sign;
    };
    const std::vector<Case> cases = {{"debit", 700, false, true, "D"},
                                     {"credit", 35, true, true, "C"},
                                     {"negative sum refused", -100, false, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserCash& cash = Cash();
        const std::size_t before = SentNew().size();
        // No barcode is entered in these cases, so the form must not look up an item.
        const int lookups = CountSent("C0105");
        bool stayedOpen = false;
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.ItemText(CashForm::kDescription), "Lost card");
            // Debit is checked from the start because INIT answered with D.
            EXPECT_TRUE(dynamic_cast<win::Button*>(d.Item(CashForm::kDebit))->GetCheck() == 1);
            EXPECT_TRUE(d.Item(CashForm::kFind)->IsEnabled());  // the item choice finds items
            dynamic_cast<AFloatNumberEdit*>(d.Item(CashForm::kSum))->SetMoney(Money::FromHundredths(c.typed));
            // Both buttons are set, so exactly one is checked whichever it was before.
            dynamic_cast<win::Button*>(d.Item(CashForm::kDebit))->SetCheck(c.credit ? 0 : 1);
            dynamic_cast<win::Button*>(d.Item(CashForm::kCredit))->SetCheck(c.credit ? 1 : 0);
            Click(d, win::cmd::Ok);
            stayedOpen = !d.IsEnded();
            if (stayedOpen)
                d.EndDialog(win::cmd::Cancel);
        });
        Click(cash, UserCash::kNew);
        EXPECT_EQ(CountSent("C0105"), lookups);
        const auto sent = SentNew();
        // The one new request must be there before the last is read, or back() would give that of
        // an earlier case or fail on an empty list.
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(stayedOpen, !c.sent);
        if (c.sent) {
            EXPECT_EQ(sent.back()->sum, Money::FromHundredths(c.typed));
            EXPECT_EQ(sent.back()->sumSign, c.sign);
            EXPECT_EQ(sent.back()->documentNumber, 0);
            EXPECT_EQ(sent.back()->statusFilter, "OT");
            EXPECT_EQ(Shown(cash, UserCash::kBalance), "-22.85");
        } else {
            ASSERT_FALSE(script_->MessageBoxes().empty());
            EXPECT_NE(script_->MessageBoxes().back().text.find("may not be negative"), std::string::npos);
        }
    }
}

TEST_F(CashFormTest, AFieldErrorPointsAtItsPositionAndALostReplyIsAnUnknownOutcome) {
    UserCash& cash = Cash();
    vorla::test::ReturnFields field;
    field.status = 20;
    field.errorNumber = 4;
    field.errorText = "The sum is missing";
    // The two replies are used in the order they are queued: the first OK meets a field error, the
    // second a connection that closes without an answer.
    server_->QueueReply("C0706", "NEW", vorla::test::ScriptedReply::WithReturn(field));
    server_->QueueReply("C0706", "NEW", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    script_->OnDialog([&](win::Dialog& d) {
        Click(d, win::cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(CashForm::kStatus), "The sum is missing");
        // The error number 4 leads to the field with the sum, where the cursor then waits for the
        // correction.
        EXPECT_EQ(win::Window::Focus(), d.Item(CashForm::kSum));
        Click(d, win::cmd::Ok);
        // It may have been recorded: the dialog closes, so that OK cannot send it again.
        EXPECT_TRUE(d.IsEnded());
        if (!d.IsEnded())
            d.EndDialog(win::cmd::Cancel);
    });
    const int reloads = CountSent("C0705");
    Click(cash, UserCash::kNew);
    // Both presses of OK reached the server, the refused one and the lost one. A third would mean
    // that the transaction was sent again.
    EXPECT_EQ(SentNew().size(), 2u);
    EXPECT_GT(CountSent("C0705"), reloads);
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("may have been recorded"), std::string::npos);
}

TEST_F(CashFormTest, TheFindButtonPutsTheChosenItemsBarcodeAndLooksItUp) {
    Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
        r.documentNumber = 4711;
        r.itemSequence = 20;
    });
    struct Case {
        const char* name;
        int finder;  // 0 none, 2 one that chooses "B77"
        bool enabled;
        std::string barcode;
    };
    const std::vector<Case> cases = {{"no finder", 0, false, ""}, {"item chosen", 2, true, "B77"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The finder is shared by all forms and stays set after this test, so it has to be
        // restored at the end.
        if (c.finder == 0)
            CashForm::SetItemFinder(nullptr);
        if (c.finder == 2)
            CashForm::SetItemFinder([](win::Window*, std::string& barcode) {
                barcode = "B77";
                // 1 reports that an item was chosen; its barcode goes back through the reference.
                return 1;
            });
        UserCash& cash = Cash();
        const int lookups = CountSent("C0105");
        const int inits = CountSent("C0706");
        std::string shown;
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Item(CashForm::kFind)->IsEnabled(), c.enabled);
            // Goes straight to the dialog, whatever the state of the button. Without a finder the
            // command must change nothing: no barcode and no lookup.
            d.Send(win::msg::Command, win::MakeWParam(CashForm::kFind, win::notify::Clicked), 0);
            shown = d.ItemText(CashForm::kBarcode);
            d.EndDialog(win::cmd::Cancel);
        });
        Click(cash, UserCash::kNew);
        EXPECT_EQ(shown, c.barcode);
        // Putting a barcode into the field is enough for the lookup, so a chosen item costs one
        // C0105 and none chosen costs none.
        EXPECT_EQ(CountSent("C0105"), lookups + (c.barcode.empty() ? 0 : 1));
        // The form's defaults, then those of the chosen item.
        EXPECT_EQ(CountSent("C0706"), inits + (c.barcode.empty() ? 1 : 2));
        if (!c.barcode.empty()) {
            auto init = SentLast<C0706Record>("C0706");
            // The document and sequence come from the lookup's reply. They show that the second
            // C0706 asked for the item's own defaults.
            EXPECT_EQ(init->documentNumber, 4711);
            EXPECT_EQ(init->itemSequence, 20);
        }
    }
    // The desk's own finder again.
    RegisterPatronRecords();
}

}  // namespace

namespace {

// While a payment or a new transaction waits on a server that does not answer, the wait
// pump still delivers clicks and keys: Pay, Pay selected, New, Enter in the amount and
// Alt+F12 reach the page then and must send nothing. The server then drops the call
// unanswered: the outcome is unknown, nothing is printed and the list reloads from its
// first page.
class CashStallTest : public CashFormTest {
  protected:
    // What staff press while the call waits, posted for the wait pump to deliver.
    void PressDuringTheWait(UserCash& cash) {
        // Posted and not sent: the messages stay in the queue until the pump that waits for the
        // server takes them out. Sent ones would be handled at once, before the call had begun.
        cash.Post(win::msg::Command, win::MakeWParam(UserCash::kPaySum, win::notify::Clicked), 0);
        cash.Post(win::msg::Command, win::MakeWParam(UserCash::kPaySelected, win::notify::Clicked), 0);
        cash.Post(win::msg::Command, win::MakeWParam(UserCash::kNew, win::notify::Clicked), 0);
        if (win::Window* amount = cash.Child(UserCash::kPaySumEdit))
            amount->Post(win::msg::KeyDown, win::vk::Return, 0);
        frame_->Post(win::msg::Command, win::MakeWParam(vorla::pelvo::pelvocmd::UserPayTotal, 0), 0);
    }
    // True when a list load from position 0 follows a request with the given code. Loads before
    // that request do not count, among them the one PayTotal makes for the balance, and from keeps
    // out those of earlier cases.
    bool FirstPageAfter(std::size_t from, const std::string& code) const {
        const auto requests = server_->Requests();
        bool seen = false;
        for (std::size_t i = from; i < requests.size(); ++i) {
            if (requests[i].serviceCode == code) {
                seen = true;
            } else if (seen && requests[i].serviceCode == "C0705") {
                C0705Record page;
                page.SetImage(requests[i].request);
                page.Unpack();
                if (page.firstPosition == 0)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(CashStallTest, PressesDuringAStalledCallSendNothingAndADroppedCallIsAnUnknownOutcome) {
    struct Case {
        const char* name;
        const char* code;
        const char* sub;
    };
    int stalls = 0;
    for (const Case& c : {Case{"payment", "C0708", ""}, Case{"new transaction", "C0706", "NEW"}}) {
        SCOPED_TRACE(c.name);
        ++stalls;
        UserCash& cash = Cash();
        // With a line selected, Pay selected would have something to pay if it got through during
        // the wait.
        Select(cash, {0});
        printed_.clear();
        server_->QueueReply(c.code, c.sub, vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::Stall));
        const std::size_t from = server_->RequestCount();
        const int payments = CountSent("C0708");
        const int news = static_cast<int>(SentNew().size());
        // The C0706 requests that are not NEW are the defaults, one for each form opened. A New
        // that slipped through would show here as one more.
        const int inits = CountSent("C0706") - news;
        const std::size_t boxes = script_->MessageBoxes().size();
        const int dialogs = script_->DialogsRun();
        // The presses are posted just before the call, for its wait pump; a further
        // confirmation or new-transaction dialog would show as one more dialog run.
        const bool payment = std::string(c.code) == "C0708";
        // A payment loads its printout's parameters just before its call.
        hooks_.loadPrintout = [&](std::string_view) {
            // For a new transaction the presses are posted from the form's own answer instead, so
            // this hook must not post them a second time.
            if (payment)
                PressDuringTheWait(cash);
        };
        script_->OnDialog([&](win::Dialog& d) {
            if (!payment) {
                // Set before the presses and OK, so the form has a valid sum and gets as far as
                // the call.
                dynamic_cast<AFloatNumberEdit*>(d.Item(CashForm::kSum))->SetMoney(Money::FromHundredths(100));
                PressDuringTheWait(cash);
            }
            Click(d, win::cmd::Ok);
        });
        // Once the call has reached the server and waits, the server lets it go unanswered.
        std::thread drop([this, stalls] {
            // Needs a thread of its own: the test's thread is held inside the payment until the
            // server lets go. Waiting for the stall first makes sure that the call is really under
            // way when it is dropped.
            server_->WaitForStalls(stalls);
            server_->ReleaseStall();
        });
        // Answers the message about the unknown outcome and has to be queued before the call, as
        // the box opens inside it.
        script_->AnswerMessageBox(win::cmd::Ok);
        if (payment)
            cash.PayTotal();
        else
            Click(cash, UserCash::kNew);
        // Joined before the checks, so the helper thread is finished with the server when the log
        // is read and no thread is left when the variable goes out of scope.
        drop.join();
        // The hook refers to variables of this round and must not outlive it.
        hooks_.loadPrintout = nullptr;

        // The one dialog is the case's own: the confirmation or the form.
        EXPECT_EQ(script_->DialogsRun(), dialogs + 1);
        EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected().front());
        EXPECT_EQ(CountSent("C0708"), payments + (payment ? 1 : 0));
        EXPECT_EQ(static_cast<int>(SentNew().size()), news + (payment ? 0 : 1));
        EXPECT_EQ(CountSent("C0706") - static_cast<int>(SentNew().size()),
                  inits + (payment ? 0 : 1));
        EXPECT_TRUE(printed_.empty());
        // One message about the dropped call and none for the presses, which are ignored without a
        // word.
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
        EXPECT_NE(script_->MessageBoxes().back().text.find("may have been recorded"), std::string::npos);
        EXPECT_TRUE(FirstPageAfter(from, c.code));
    }
}

}  // namespace
