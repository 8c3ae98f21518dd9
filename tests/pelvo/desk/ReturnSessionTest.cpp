// The return session against the stand-in server: the conditions of the return reply
// and what each one brings (questions, transfers and slips, depository, notices, tag,
// magnetic strip, return log), the checks after a return, the date override, the
// focus timer and the end of a session; the condition texts cut by position.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "ReturnDeskFixture.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "forms/ATabBrowser.h"
#include "pelvo/requests/TransferServices.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace return_test {
namespace {

using win::cmd::No;
using win::cmd::Yes;

// Positions count from 1 and the third argument is a length. A text that ends early gives what is
// there, a start behind the end or at 0 gives nothing, and length 0 takes the rest. Trailing
// blanks are dropped.
TEST(ReturnConditionText, PiecesAreCutByPositionAndShortTextsReadAsBlanks) {
    EXPECT_EQ(CutText("LIB02Branch library", 1, 5), "LIB02");
    EXPECT_EQ(CutText("LIB02Branch library", 6, 95), "Branch library");
    EXPECT_EQ(CutText("LIB", 1, 5), "LIB");
    EXPECT_EQ(CutText("LIB", 6, 95), "");
    EXPECT_EQ(CutText("", 101, 19), "");
    EXPECT_EQ(CutText("abc", 0, 2), "");
    EXPECT_EQ(CutText("abc   ", 1, 0), "abc");
    // Every condition the desk reads is in the one table, each with its name.
    std::set<std::string> names;
    for (const ReturnConditionRow& row : ReturnConditionTable()) names.insert(row.name);
    // A missing row or a name used twice leaves the set smaller than kCount.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(ReturnCondition::kCount));
    ReturnConditions c;
    // The text has 5 + 95 + 19 = 119 characters, so the last part begins at position 101. Pieces
    // are numbered from 0, which makes it piece 2.
    c.Set(ReturnCondition::RequestTransfer, true, std::string("LIB02") + std::string(95, ' ') + "0000000050000100001");
    EXPECT_EQ(c.Piece(ReturnCondition::RequestTransfer, 2), "0000000050000100001");
    // Setting a condition again replaces its whole text: piece 2 must now be empty and not keep
    // the 19 characters from before.
    c.Set(ReturnCondition::RequestTransfer, true, "LIB02");
    EXPECT_EQ(c.Piece(ReturnCondition::RequestTransfer, 2), "");
}

// The setting is in seconds and the result in milliseconds, so 5 gives 5000. Values out of range,
// here 60 and -1, fall back to 2000. An empty setting counts as 0 and does not fall back.
TEST(ReturnSessionSettings, SleepTimeGivesTheFocusDelay) {
    EXPECT_EQ(ReturnSession::FocusDelayOf("0"), 0u);
    EXPECT_EQ(ReturnSession::FocusDelayOf("5"), 5000u);
    EXPECT_EQ(ReturnSession::FocusDelayOf("50"), 50000u);
    EXPECT_EQ(ReturnSession::FocusDelayOf("60"), 2000u);
    EXPECT_EQ(ReturnSession::FocusDelayOf("-1"), 2000u);
    EXPECT_EQ(ReturnSession::FocusDelayOf(""), 0u);
}

// One reply of the return and what the desk does with it.
struct ConditionCase {
    // Also becomes the test's name, so labels must still differ once their punctuation has been
    // replaced.
    const char* label;
    std::vector<Cond> conditions;
    // Changes desk settings after the start and before the return; nullptr leaves them as they
    // are.
    std::function<void(DeskSettings&)> setup;
    std::vector<int> answers;  // the boxes answered in order (others Yes / OK)
    // Counts the C0442 requests: 2 where staff confirm a question and the return is sent again,
    // otherwise 1.
    int returnsSent;
    std::vector<const char*> shown;
    std::vector<const char*> notShown;
    std::vector<const char*> outputs;
    std::vector<const char*> noOutputs;
    int logEntries;
    // The status of the first reply. It comes last and has a default, so that just a case about a
    // refused return needs to give it.
    int status = 0;
};

class ReturnConditionTest : public ReturnDeskFixture, public ::testing::WithParamInterface<ConditionCase> {};

// The two conditions of an ordinary return. Leaving out kOnLoan gives an item that was not on
// loan, which brings no log entry.
const Cond kOnLoan{"ON-LOAN"};
const Cond kEnabled{"RETURN-ENABLED"};

// Replies and answers are all queued before Return, because the whole exchange, boxes included,
// runs inside that call. The checks afterwards look at requests, boxes, outputs and the log.
TEST_P(ReturnConditionTest, DrivesTheReturn) {
    const ConditionCase& c = GetParam();
    ASSERT_TRUE(StartOnReturnTab());
    // A case without a setup holds an empty function, and calling that would throw.
    if (c.setup)
        c.setup(Desk());
    QueueReturn(c.conditions, "LIB01", c.status);
    // The confirmed return answers as the first did, without the questions.
    std::vector<Cond> confirmed;
    // CLAIMED and LOST are taken out of the second reply; left in, they would raise their question
    // again after staff had confirmed it. The other conditions stay, so their effects can be
    // checked after the second return.
    for (const Cond& k : c.conditions)
        if (std::string(k.name) != "CLAIMED" && std::string(k.name) != "LOST")
            confirmed.push_back(k);
    // Queued for each case, though those with one request never come to use it.
    QueueReturn(confirmed);
    for (int a : c.answers) script_->AnswerMessageBox(a);
    Return();
    EXPECT_EQ(CountSent("C0442"), c.returnsSent) << c.label;
    for (const char* s : c.shown) EXPECT_TRUE(Shown(s)) << c.label << ": " << s;
    for (const char* s : c.notShown) EXPECT_FALSE(Shown(s)) << c.label << ": " << s;
    for (const char* o : c.outputs) EXPECT_TRUE(Output(o)) << c.label << ": " << o;
    for (const char* o : c.noOutputs) EXPECT_FALSE(Output(o)) << c.label << ": " << o;
    EXPECT_EQ(ReturnLogCount(), c.logEntries) << c.label;
}

// The first 19 characters plus 81 blanks make 100, so the request key begins at position 101,
// where the third piece is cut. It is a constant of the namespace, so the pointer handed to the
// case stays valid.
const std::string kTarget = std::string("LIB02Branch library") + std::string(81, ' ') + "REQUESTKEY000000001";

// A row reads: label, conditions, setup, answers, requests sent, texts shown and not shown,
// outputs wanted and unwanted, log entries, status. In "claimed no" the answer No ends the return
// after one request: the LOST question is not reached, no tag is written and nothing is logged. In
// the transfer rows "rfid 2" takes the place of the plain return's "rfid 1", and the return is
// still logged.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ReturnConditionTest,
    ::testing::Values(
        ConditionCase{"plain", {kOnLoan, kEnabled}, nullptr, {}, 1, {}, {"not on loan"}, {"rfid 1"}, {"rfid 2"}, 1},
        ConditionCase{"on hold", {{"ON-HOLD"}, kOnLoan, kEnabled}, nullptr, {}, 1, {"hold shelf"}, {}, {}, {"rfid 1"}, 0},
        ConditionCase{"failure", {kOnLoan}, nullptr, {}, 1, {"refused"}, {}, {}, {"rfid 1"}, 0, 12},
        ConditionCase{"maintenance none", {kOnLoan, kEnabled, {"MAINTENANCE-NEEDED", "00000000"}}, nullptr, {}, 1,
                      {"needs maintenance."}, {}, {}, {}, 1},
        ConditionCase{"maintenance dated", {kOnLoan, kEnabled, {"MAINTENANCE-NEEDED", "20270101"}}, nullptr, {}, 1,
                      {"needs maintenance by"}, {}, {}, {}, 1},
        ConditionCase{"remote", {kOnLoan, kEnabled, {"REMOTE", "LIB02Branch library"}, {"CLAIMED"}}, nullptr, {}, 1,
                      {"belongs to LIB02 Branch library"}, {"claimed"}, {}, {}, 1},
        ConditionCase{"norrel lend", {kOnLoan, kEnabled, {"NORREL-LEND", "PARTNER"}}, nullptr, {}, 1,
                      {"partner PARTNER: "}, {}, {}, {}, 1},
        ConditionCase{"claimed yes", {kOnLoan, kEnabled, {"CLAIMED"}}, nullptr, {Yes}, 2, {"claimed"}, {}, {}, {}, 1},
        ConditionCase{"claimed no", {kOnLoan, kEnabled, {"CLAIMED"}, {"LOST"}}, nullptr, {No}, 1, {"claimed"},
                      {"declared lost"}, {}, {"rfid 1"}, 0},
        ConditionCase{"lost yes", {kOnLoan, kEnabled, {"LOST"}}, nullptr, {Yes}, 2, {"declared lost"}, {}, {}, {}, 1},
        ConditionCase{"lost no", {kOnLoan, kEnabled, {"LOST"}}, nullptr, {No}, 1, {"declared lost"}, {}, {}, {}, 0},
        ConditionCase{"lost waived",
                      {kOnLoan, kEnabled, {"LOST"}, {"LOST-WAIVE"}},
                      nullptr,
                      {Yes, Yes},
                      2,
                      {"waived"},
                      {},
                      {"params TransLetter"},
                      {},
                      1},
        ConditionCase{"not on loan", {kEnabled}, [](DeskSettings& d) { d.showLoanMessage = true; }, {}, 1,
                      {"not on loan"}, {}, {}, {"rfid 1"}, 0},
        ConditionCase{"not on loan, no message", {kEnabled}, nullptr, {}, 1, {}, {"not on loan"}, {}, {}, 0},
        ConditionCase{"item transfer", {kOnLoan, kEnabled, {"ITEM-TRANSFER", "LIB02Branch library"}}, nullptr, {}, 1,
                      {"goes to LIB02 Branch library"}, {}, {"params TransferSlip", "rfid 2"}, {"rfid 1", "params ReturnReceipt"}, 1},
        ConditionCase{"transfer with receipt", {kOnLoan, kEnabled, {"TRANSFER", "LIB02Branch library"}},
                      [](DeskSettings& d) { d.transferReceipt = true; }, {}, 1, {"goes to LIB02"}, {},
                      {"params TransferSlip", "params ReturnReceipt", "rfid 2"}, {"rfid 1"}, 1},
        ConditionCase{"request transfer", {kOnLoan, kEnabled, {"REQUEST-TRANSFER", kTarget.c_str()}}, nullptr, {}, 1,
                      {"request waits for the item at LIB02"}, {}, {"params TransferSlip", "rfid 2"}, {"rfid 1"}, 1},
        ConditionCase{"return denied", {kOnLoan, {"RETURN-ENABLED", "R0001Reserved elsewhere", "N"}}, nullptr, {}, 1,
                      {"cannot be returned: R0001 Reserved elsewhere"}, {}, {}, {"params TransferSlip", "rfid 1"}, 0},
        ConditionCase{"depository", {kOnLoan, kEnabled, {"LOAN-DEPOSITORY", "01Store"}}, nullptr, {}, 1,
                      {"depository"}, {}, {}, {}, 1},
        ConditionCase{"circulation note", {kOnLoan, kEnabled, {"PELVO-NOTE", "Fragile"}},
                      [](DeskSettings& d) { d.returnCirculationNote = true; }, {}, 1, {"Circulation note: Fragile"}, {},
                      {}, {}, 1},
        ConditionCase{"circulation note off", {kOnLoan, kEnabled, {"PELVO-NOTE", "Fragile"}}, nullptr, {}, 1, {},
                      {"Fragile"}, {}, {}, 1},
        ConditionCase{"loan note", {kOnLoan, kEnabled, {"LOAN-NOTE", "Torn cover"}},
                      [](DeskSettings& d) { d.returnLoanNote = true; }, {}, 1, {"Loan note: Torn cover"}, {}, {}, {}, 1},
        ConditionCase{"loan note off", {kOnLoan, kEnabled, {"LOAN-NOTE", "Torn cover"}}, nullptr, {}, 1, {},
                      {"Torn cover"}, {}, {}, 1},
        ConditionCase{"process status", {kOnLoan, kEnabled, {"PROCESS-STATUS", "BDBindery"}},
                      [](DeskSettings& d) { d.returnProcessStatus = true; }, {}, 1, {"process status BD Bindery"}, {},
                      {}, {}, 1},
        ConditionCase{"process status off", {kOnLoan, kEnabled, {"PROCESS-STATUS", "BDBindery"}},
                      [](DeskSettings& d) { d.returnProcessStatus = false; }, {}, 1, {}, {"Bindery"}, {}, {}, 1},
        ConditionCase{"norrel loan off", {kOnLoan, kEnabled, {"NORREL-LOAN", "REQ1"}},
                      [](DeskSettings& d) { d.interlibraryLoanReturn = false; }, {}, 1, {}, {"REQ1"}, {}, {}, 1},
        ConditionCase{"magnetic media", {kOnLoan, kEnabled, {"MAG-MEDIA"}}, nullptr, {}, 1, {}, {},
                      {"magnetic magnetic-media"}, {}, 1},
        ConditionCase{"demagnetize", {kOnLoan, kEnabled}, nullptr, {}, 1, {}, {}, {"magnetic demagnetize"}, {}, 1},
        ConditionCase{"not on loan, no magnet", {kEnabled}, nullptr, {}, 1, {}, {}, {}, {"magnetic demagnetize"}, 0}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "not on loan,
        // no message" becomes not_on_loan__no_message.
        std::string name = info.param.label;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A class of its own, since tests in one GoogleTest suite must share the same fixture class and
// these take no parameter.
class ReturnSessionTest : public ReturnDeskFixture {};

// Follows one patron through the desk: return, log entry, patron panel, a second return, the jump
// to the patron tab and the clearing of the session. Each part builds on the state left by the one
// before.
TEST_F(ReturnSessionTest, ReturnsLogsAndShowsThePatron) {
    hooks_.magneticPort = true;
    ASSERT_TRUE(StartOnReturnTab());
    QueueReturn({kOnLoan, kEnabled});
    // Set before the return, because the panel asks for the balance while the return is running.
    Reply<C0438Record>("", [](C0438Record& r) {
        r.balanceSign = "D";
        r.balance = 12.5_money;
        r.displayText = "<p>Ada Reader</p>";
    });
    Return();
    EXPECT_EQ(SentLast<C0442Record>("C0442")->itemBarcode, "BC-1");
    EXPECT_EQ(SentLast<C0442Record>("C0442")->header.subFunction, "RET-PELVO");
    EXPECT_EQ(Desk().lastReturnPatronId, "P000000001");
    EXPECT_TRUE(Sound("ReturnSuccess"));
    EXPECT_FALSE(Session()->Browser().CurrentTempFile().empty());
    EXPECT_EQ(CountSent("C0438"), 1);
    ReturnLogEntry entry;
    ASSERT_NE(Desk().Returns().GetReturn(0, &entry), nullptr);
    EXPECT_EQ(entry.itemBarcode, "BC-1");
    EXPECT_EQ(entry.patronKey, "KEY000000001");
    EXPECT_EQ(entry.patronName, "Ada Reader");
    EXPECT_EQ(entry.secondDate, 20261215);
    // Sign D marks a debt: the 12.50 of the reply is shown as -12.50, while the amount to pay is
    // the same sum without the minus.
    EXPECT_EQ(Panel()->Shown(ReturnUserInfo::kOwed), -12.5_money);
    EXPECT_EQ(Panel()->AmountToPay(), 12.5_money);
    EXPECT_TRUE(Panel()->Child(ReturnUserInfo::kReviewCash)->IsEnabled());
    EXPECT_FALSE(Panel()->Child(ReturnUserInfo::kPayCash)->IsEnabled());
    // An item not on loan asks for the balance only.
    QueueReturn({kEnabled});
    Return();
    // The count covers the whole test: one request for each of the two returns.
    EXPECT_EQ(CountSent("C0438"), 2);
    // "ReviewCash" loads the patron and opens the patron tab.
    Panel()->SendCommand(ReturnUserInfo::kReviewCash, 0, Panel()->Child(ReturnUserInfo::kReviewCash));
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kUserTab);
    EXPECT_EQ(SentLast<C0463Record>("C0463")->patronKey, "P000000001");
    // ReviewCash moved to the patron tab, so the session page is brought back before Clear is
    // pressed.
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    // Clear ends the session: the panel empties.
    Session()->SendCommand(ReturnSession::kClear, 0, Session()->Child(ReturnSession::kClear));
    EXPECT_TRUE(Desk().lastReturnPatronId.empty());
    EXPECT_EQ(Panel()->Shown(ReturnUserInfo::kOwed), 0_money);
    EXPECT_FALSE(Panel()->Child(ReturnUserInfo::kReviewCash)->IsEnabled());
    // The streamed front() is evaluated only when the check fails, so it is never called on an
    // empty list.
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

// After a payment or a new cash transaction the panel's summary is read again: its text
// names the balance, and must not keep the debt beside a balance field that shows it paid.
TEST_F(ReturnSessionTest, AfterMoneyMovesTheSummaryShowsTheNewBalance) {
    // The runners are shared by the whole program. The destructor removes them however the test is
    // left, even when an ASSERT returns early, so that no later test calls these lambdas.
    struct RunnersBack {
        ~RunnersBack() {
            GetDeskRunners().cashPayment = nullptr;
            GetDeskRunners().newCash = nullptr;
        }
    } back;
    // Both substitutes hand the new balance back through their last parameter. The payment returns
    // 0 and the new transaction 1, and the test expects the summary to be read again after either.
    GetDeskRunners().cashPayment = [](vorla::win::Window*, const std::string&, vorla::Money, bool,
                                      vorla::Money& balance) {
        balance = 0_money;
        return 0;
    };
    GetDeskRunners().newCash = [](vorla::win::Window*, const std::string&, vorla::Money& balance) {
        balance = -5_money;
        return 1;
    };
    ASSERT_TRUE(StartOnReturnTab());
    QueueReturn({kOnLoan, kEnabled});
    Reply<C0438Record>("", [](C0438Record& r) {
        r.balanceSign = "D";
        r.balance = 22_money;
        r.displayText = "<p>Balance: -22.00</p>";
    });
    Return();
    ASSERT_EQ(Panel()->AmountToPay(), 22_money);
    // Makes sure the old debt really stands in the text; otherwise its replacement further down
    // would prove nothing.
    EXPECT_NE(Panel()->Browser().PlainText().find("-22.00"), std::string::npos) << Panel()->Browser().PlainText();
    // The reply is changed between the return and the payment, so the new text can reach the panel
    // only through a fresh request.
    Reply<C0438Record>("", [](C0438Record& r) { r.displayText = "<p>Balance: 0.00</p>"; });
    const int before = CountSent("C0438");
    Panel()->SendCommand(ReturnUserInfo::kPayCash, 0, Panel()->Child(ReturnUserInfo::kPayCash));
    EXPECT_EQ(CountSent("C0438"), before + 1);
    // The field and the text are checked separately, because the field could follow the runner's
    // balance while the text stayed old.
    EXPECT_EQ(Panel()->Shown(ReturnUserInfo::kOwed), 0_money);
    EXPECT_NE(Panel()->Browser().PlainText().find("Balance: 0.00"), std::string::npos)
        << Panel()->Browser().PlainText();
    // A new cash transaction: the same.
    Reply<C0438Record>("", [](C0438Record& r) {
        r.balanceSign = "D";
        r.balance = 5_money;
        r.displayText = "<p>Balance: -5.00</p>";
    });
    Panel()->SendCommand(ReturnUserInfo::kNewCash, 0, Panel()->Child(ReturnUserInfo::kNewCash));
    EXPECT_EQ(CountSent("C0438"), before + 2);
    // The new transaction leaves a debt of 5, which the field again shows as a negative amount.
    EXPECT_EQ(Panel()->Shown(ReturnUserInfo::kOwed), -5_money);
    EXPECT_NE(Panel()->Browser().PlainText().find("Balance: -5.00"), std::string::npos)
        << Panel()->Browser().PlainText();
}

TEST_F(ReturnSessionTest, ADepositoryReturnWithoutItsMessage) {
    // Written before the frame starts, so that the setting is already there when the session is
    // created.
    Settings("[ReturnSession]\nRemoteStoreMessage=N\n");
    ASSERT_TRUE(StartOnReturnTab());
    QueueReturn({kOnLoan, kEnabled, {"LOAN-DEPOSITORY", "01Store"}});
    Return();
    EXPECT_FALSE(Shown("depository"));
    // The setting silences the message alone: the depository request still goes out and the
    // transfer sound is still played.
    EXPECT_EQ(CountSent("C0446"), 1);
    EXPECT_EQ(SentLast<C0446Record>("C0446")->documentNumber, 5);
    EXPECT_TRUE(Sound("ItemTransfer"));
}

TEST_F(ReturnSessionTest, AZeroBalanceLeavesNothingToPay) {
    ASSERT_TRUE(StartOnReturnTab());
    QueueReturn({kOnLoan, kEnabled});
    // No sign is set here: with a balance of zero there is no debt to mark, and the payment button
    // has to stay disabled.
    Reply<C0438Record>("", [](C0438Record& r) { r.balance = 0_money; });
    Return();
    EXPECT_EQ(Panel()->AmountToPay(), 0_money);
    EXPECT_FALSE(Panel()->Child(ReturnUserInfo::kPayCash)->IsEnabled());
}

TEST_F(ReturnSessionTest, AnEmptyBarcodeDoesNothingAndNorrelSendsItsSubFunction) {
    ASSERT_TRUE(StartOnReturnTab());
    // The session takes the barcode from the circulation context, so emptying it there is enough
    // to stop the request.
    GetCirculationContext()->itemBarcode.clear();
    Session()->ReturnItem();
    EXPECT_EQ(CountSent("C0442"), 0);
    Settings("[Norrel]\nReturnNorrel=Y\n");
    // Queued directly because this return goes out under RET-NORREL and not under the usual
    // RET-PELVO.
    server_->QueueReply("C0442", "RET-NORREL", ReturnReply({kOnLoan, kEnabled, {"NORREL-LOAN", "REQ1"}}));
    // Needed for the message with the request number; with it off, as in the "norrel loan off"
    // case, the number is not shown.
    Desk().interlibraryLoanReturn = true;
    Return();
    EXPECT_EQ(SentLast<C0442Record>("C0442")->header.subFunction, "RET-NORREL");
    EXPECT_EQ(GetCirculationContext()->illReturnMark, "Y");
    EXPECT_TRUE(Shown("Interlibrary loan request REQ1"));
    // A return of an interlibrary loan asks nothing about holds.
    EXPECT_EQ(CountSent("C0412"), 0);
}

// Mode 1 tells staff at the late return itself. Mode 2 says nothing then and speaks at the end of
// the session, judging by the last return alone.
TEST_F(ReturnSessionTest, LateReturnsInBothModes) {
    ASSERT_TRUE(StartOnReturnTab());
    Desk().lateReturnMessageMode = 1;
    QueueReturn({kOnLoan, kEnabled, {"LATE-RETURN"}});
    Return();
    EXPECT_TRUE(Shown("returned late"));
    script_->MessageBoxes();
    Desk().lateReturnMessageMode = 2;
    // Taken as a baseline, because the box from mode 1 is still in the list.
    const std::size_t before = Boxes().size();
    QueueReturn({kOnLoan, kEnabled, {"LATE-RETURN"}});
    Return();
    EXPECT_EQ(Boxes().size(), before);
    // The last item was on time: nothing at Clear.
    QueueReturn({kOnLoan, kEnabled});
    Return();
    // A late return came just before, but the one on time has replaced it, so ending the session
    // brings no box.
    frame_->ReturnPages().EndSession();
    EXPECT_EQ(Boxes().size(), before);
    // The last one late: "LateReturn" at Clear.
    QueueReturn({kOnLoan, kEnabled, {"LATE-RETURN"}});
    Return();
    frame_->ReturnPages().EndSession();
    // One box more than the baseline, and it comes from EndSession: the late return itself stayed
    // silent.
    EXPECT_EQ(Boxes().size(), before + 1);
    EXPECT_TRUE(Boxes().back().find("returned late") != std::string::npos);
}

TEST_F(ReturnSessionTest, RecallReceiptAndPhotocopies) {
    ASSERT_TRUE(StartOnReturnTab());
    Desk().showRecallMessage = true;
    Desk().returnReceipt = true;
    // The first argument stands for waiting hold requests and the second for photocopy requests,
    // so this item has only the latter.
    Holds(false, true);
    QueueReturn({kOnLoan, kEnabled, {"RECALLED"}});
    Return();
    EXPECT_TRUE(Shown("recalled"));
    EXPECT_TRUE(Output("params ReturnReceipt"));
    EXPECT_EQ(CountSent("C0444"), 1);
    EXPECT_TRUE(Shown("Photocopy requests"));
    // With the slip setting the photocopy requests print.
    Desk().photocopySlip = true;
    // The receipt is switched off here, so the C0444 count must stay at 1 after the next return.
    Desk().returnReceipt = false;
    QueueReturn({kOnLoan, kEnabled});
    Return();
    EXPECT_TRUE(Output("params ReturnPhoto"));
    EXPECT_EQ(CountSent("C0437"), 1);
    EXPECT_EQ(CountSent("C0444"), 1);
    // No receipt for an item that was not on loan.
    Desk().returnReceipt = true;
    QueueReturn({kEnabled});
    Return();
    // The receipt setting is on again and the count still does not move, so the missing loan is
    // what prevents the receipt.
    EXPECT_EQ(CountSent("C0444"), 1);
}

TEST_F(ReturnSessionTest, HoldsOfTheOwnSubLibraryShowAMessageAndOthersTheList) {
    ASSERT_TRUE(StartOnReturnTab());
    // With the list off, an item of the own sub-library brings a message and no C0436 request. The
    // setting stays off for the second half, where the other sub-library's item asks for the list
    // all the same.
    Desk().showHoldList = false;
    Holds(true, false);
    QueueReturn({kOnLoan, kEnabled});
    Return();
    EXPECT_TRUE(Shown("Hold requests wait"));
    EXPECT_EQ(CountSent("C0436"), 0);
    EXPECT_TRUE(Sound("OnHoldReturn"));
    // Another sub-library's item opens the hold list.
    Status("C0436", "RETURN", 14);
    // Status 14 refuses the list, so a message box comes up in its place and needs an answer.
    script_->AnswerMessageBox(win::cmd::Ok);
    QueueReturn({kOnLoan, kEnabled}, "LIB02");
    Return();
    EXPECT_EQ(CountSent("C0436"), 1);
    EXPECT_EQ(SentLast<C0436Record>("C0436")->library, "LIB02");
    EXPECT_TRUE(Output("rfid 2"));
}

// The steps that must not set an override come first, then acceptance, then both answers once the
// time has run out. The order matters, because the later steps use the override set before them.
TEST_F(ReturnSessionTest, DateOverride) {
    ASSERT_TRUE(StartOnReturnTab());
    ReturnSession& session = *Session();
    long answerDate = 0, answerTime = 0;
    int answer = 1;
    int prompts = 0;
    // The lambda reads the variables anew at each call, so a step only has to set them and call
    // OnDateOverride. An answer of 1 accepts the date and 2 cancels.
    ReturnSession::SetDateTimePrompt([&](win::Window*, std::string_view section, long& date, long& time) {
        EXPECT_EQ(section, "ReturnDateOverride");
        ++prompts;
        date = answerDate;
        time = answerTime;
        return answer;
    });
    // Refused privilege: no prompt.
    Status("C0111", "", 14);
    script_->AnswerMessageBox(win::cmd::Ok);
    session.OnDateOverride();
    EXPECT_FALSE(session.OverrideActive());
    EXPECT_EQ(prompts, 0);
    // Restores the privilege; without this the steps below would be refused before they reached
    // the prompt.
    server_->SetReply("C0111", "", vorla::test::ScriptedReply::WithReturn({}));
    // An invalid date.
    answerDate = 20261332;
    session.OnDateOverride();
    EXPECT_FALSE(session.OverrideActive());
    EXPECT_EQ(session.OverrideDate(), 0);
    // Shown as the desk shows dates, not as the digits stored.
    char shown[64];
    std::snprintf(shown, sizeof shown, "%s is not a valid date", GetDateFormatter()->FormatDate("20261332"));
    // Makes sure the formatter changes the digits at all. If it returned them as they are, the
    // next check could not tell the two forms apart.
    EXPECT_NE(std::string(shown), "20261332 is not a valid date");
    EXPECT_TRUE(Shown(shown)) << shown;
    // Today at a later time than now.
    const long today = 20261217;
    // Holds the clock at 10:00 on 17 December 2026, which is 10 * 3600 seconds after midnight, so
    // the result does not depend on the day the test runs.
    vorla::ScopedWallClock clock(vorla::ScopedWallClock::LocalTime(today, 10 * 3600));
    answerDate = today;
    // The end of the same day. The date alone would pass, so the refusal shows that the time is
    // compared too.
    answerTime = 2400;
    session.OnDateOverride();
    EXPECT_FALSE(session.OverrideActive());
    EXPECT_TRUE(Shown("must not lie in the future"));
    // Cancel.
    answer = 2;
    // A valid date that Cancel must throw away. The accepted step below uses the same values and
    // changes just the answer.
    answerDate = 20261201;
    answerTime = 930;
    session.OnDateOverride();
    EXPECT_FALSE(session.OverrideActive());
    // Accepted: sent with the return and shown beside the tree's root.
    answer = 1;
    session.OnDateOverride();
    // The rest of the test needs an active override, so it stops here without one.
    ASSERT_TRUE(session.OverrideActive());
    EXPECT_FALSE(Desk().dateOverrideText.empty());
    const std::string root = frame_->Tree(1)->GetItemText(frame_->Tree(1)->ItemOf(0));
    EXPECT_NE(root.find(Desk().dateOverrideText), std::string::npos) << root;
    // The same button now clears the date; once the override has gone it must read "Return date"
    // again.
    EXPECT_EQ(session.Child(ReturnSession::kDateOverride)->Text(), "Clear date");
    QueueReturn({kOnLoan, kEnabled});
    Return();
    EXPECT_EQ(SentLast<C0442Record>("C0442")->dates.firstDate, 20261201);
    // Despite the field's name this is hours and minutes together: 930 stands for 9:30.
    EXPECT_EQ(SentLast<C0442Record>("C0442")->dates.firstHour, 930);
    // After the active minutes the desk asks: Yes keeps the override.
    const std::size_t before = Boxes().size();
    // One second past the limit, in milliseconds: a limit of 600 seconds would give 601000. The LL
    // keeps the product from overflowing a 32-bit type.
    win::AdvanceClock(Desk().dateOverrideSeconds * 1000LL + 1000);
    QueueReturn({kOnLoan, kEnabled});
    script_->AnswerMessageBox(Yes);
    Return();
    EXPECT_EQ(Boxes().size(), before + 1);
    EXPECT_TRUE(session.OverrideActive());
    EXPECT_EQ(SentLast<C0442Record>("C0442")->dates.firstDate, 20261201);
    // No clears it: the return goes without a date.
    win::AdvanceClock(Desk().dateOverrideSeconds * 1000LL + 1000);
    QueueReturn({kOnLoan, kEnabled});
    script_->AnswerMessageBox(No);
    Return();
    EXPECT_FALSE(session.OverrideActive());
    EXPECT_TRUE(Desk().dateOverrideText.empty());
    // Zero stands for no override, so the return counts as made now.
    EXPECT_EQ(SentLast<C0442Record>("C0442")->dates.firstDate, 0);
    EXPECT_EQ(session.Child(ReturnSession::kDateOverride)->Text(), "Return date");
    // The prompt is shared by all sessions and refers to this test's local variables, so it must
    // not outlive them.
    ReturnSession::SetDateTimePrompt(nullptr);
}

TEST_F(ReturnSessionTest, SleepTimeStartsTheFocusTimer) {
    // A value out of range on purpose: the timer then runs with the fallback of 2000 milliseconds.
    Settings("[ReturnSession]\nSleepTime=60\n");
    ASSERT_TRUE(StartOnReturnTab());
    EXPECT_EQ(Session()->FocusDelay(), 2000u);
    // Other timers may already be running, so the test compares counts and does not expect a fixed
    // number.
    const int timers = win::ActiveTimerCount();
    QueueReturn({kOnLoan, kEnabled});
    Return();
    EXPECT_EQ(win::ActiveTimerCount(), timers + 1);
    const int shows = win::MouseCursorShowCount();
    // Moves the focus away from the item bar, so that finding it there later can only be the
    // timer's work.
    frame_->GetUserBar()->Edit()->SetFocus();
    // Exactly the delay. The timer fires once and stops, which brings the count back to where it
    // began, puts the focus in the item bar and shows the mouse cursor again.
    win::AdvanceClock(2000);
    EXPECT_EQ(win::ActiveTimerCount(), timers);
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    EXPECT_EQ(win::MouseCursorShowCount(), shows + 1);
}

TEST_F(ReturnSessionTest, NoSleepTimeNoTimer) {
    Settings("[ReturnSession]\nSleepTime=0\n");
    ASSERT_TRUE(StartOnReturnTab());
    const int timers = win::ActiveTimerCount();
    QueueReturn({kOnLoan, kEnabled});
    Return();
    // A delay of 0 means no timer at all, not one that fires at once.
    EXPECT_EQ(win::ActiveTimerCount(), timers);
}

TEST_F(ReturnSessionTest, ReturnSessionPageInBothDirections) {
    ASSERT_TRUE(StartOnReturnTab());
    QueueReturn({kOnLoan, kEnabled});
    Reply<C0438Record>("", [](C0438Record& r) {
        r.balanceSign = "D";
        r.balance = 3.2_money;
        r.displayText = "<h3>Ada Reader</h3><p>Loans: 2</p>";
    });
    Return();
    // The browser fills the session form down to its bottom.
    EXPECT_GT(Session()->Browser().WindowRect().Height(), 100);
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "return-session-ltr.png").string()));
    RightToLeft();
    // The session page is shown again after the change of direction, before the second image is
    // taken.
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "return-session-rtl.png").string()));
}

}  // namespace
}  // namespace return_test
