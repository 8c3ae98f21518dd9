// The patron's loans page headless against the stand-in server: the loans list with
// its paging and button rules, renewals of one loan, of the selected and of all loans,
// due-date changes, return, lost, claimed returned and notes, the loan detail with the
// renewal messages, the renewal dialogs and the two desk utilities.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "PelvoFrameFixture.h"
#include "circulation/LoanRecords.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/LoanRenewDialogs.h"
#include "pelvo/desk/LoanUtilityDialogs.h"
#include "pelvo/desk/UserLoan.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"
#include "requests/SessionServices.h"
#include "support/MoneyLiteral.h"
#include "support/StandInServiceFixture.h"
#include "support/devices/TagServiceStandIn.h"

using vorla::testing::operator""_money;

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
using vorla::test::Entries;

// Builds one cell with its 13-character head: four digits of length, three of width, then L00000.
// The length counts the head too, so "Title" with width 070 gives 5 + 13 = 18 and
// "0018070L00000Title". The width must have three characters, or the fixed 13 no longer matches
// the head.
std::string Cell(const std::string& text, const char* width) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu%sL00000", text.size() + 13, width);
    return head + text;
}

// A loan line as the server writes it: one column, then the key the form reads.
std::string LoanLine(long document, long sequence, char status, long dueDate = 20270115) {
    // Fixed columns without separators: document 9, sequence 6, date 8, hour 4, status 1. Loan 1
    // with status A gives "000000001000001202701151800A", the 28 characters that ParseLoanLineKey
    // takes apart again. A changed width here has to be changed there as well.
    char key[64];
    std::snprintf(key, sizeof key, "%09ld%06ld%08ld1800%c", document, sequence, dueDate, status);
    return "001L" + Cell("Title " + std::to_string(document), "070") + key;
}
// The first line of each page that QueuePage builds. It describes the column and carries no key,
// so it is counted in the record's line count but does not appear as a loan in the list.
const std::string kFormat = "001L" + Cell("Title", "070");

// What a test says about a loan. QueuePage fills in the rest: item sequence 1 and the due date
// 20270115.
struct Loan {
    long document;
    char status;
};

// Runs the loans page against scripted replies. Replies set with Reply answer as often as they are
// asked, while those put in with the Queue helpers are used once and in order for their service
// code and sub-function. Dialog handlers and message box answers are also consumed in order, so a
// test must register them in the sequence in which the page will need them; AllUsed then shows
// that none was left over.
class UserLoanTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterUserLoanViews();
        // Takes the place of printing: each print job is noted as "library:file" and can be
        // compared afterwards. The hook keeps a pointer to this fixture, which is why TearDown
        // removes it.
        SetDeskPrintHook([this](const std::string& library, const std::string& file) {
            printed.push_back(library + ":" + file);
        });
        ASSERT_TRUE(StartFrame());
        // The page works for the patron in the shared context, so the id has to be there before a
        // test opens the tab.
        Context().patronId = "P000000001";
        // Standing replies for the summary text and the loan detail, which the page requests along
        // with the list. Tests that are not about them need not script them.
        Reply<C0482Record>("", [](C0482Record& r) { r.text = "<b>3 loans</b>"; });
        Reply<C0408Record>("", [](C0408Record& r) { r.text = "<b>Loan detail</b>"; });
    }
    void TearDown() override {
        // The hook goes first, before the base class takes the frame down, so that no call can
        // reach a fixture that is being destroyed.
        SetDeskPrintHook(nullptr);
        PelvoFrameFixture::TearDown();
    }
    // The context is shared with the page under test. Tests use it in both directions: they set
    // flags in it before an action and read the renewal messages and the chosen loan from it
    // afterwards.
    static CirculationContext& Context() { return *GetCirculationContext(); }

    // One page of the list (queued, used once).
    void QueuePage(const std::vector<Loan>& loans, bool more = false, bool renewAll = true, int status = 0) {
        C0407Record r;
        r.Clear();
        r.header.returnStatus = status;
        // The text is filled in even with status 0; it matters only to tests that pass another
        // status.
        r.header.errorText = "refused";
        std::vector<std::string> lines{kFormat};
        for (const Loan& l : loans) lines.push_back(LoanLine(l.document, 1, l.status));
        // The format line is counted, so three loans give 4 and an empty page gives 1.
        r.lineCount = static_cast<long>(lines.size());
        r.lines = Entries(lines);
        r.moreFlag = more ? "Y" : "N";
        r.renewAllAllowed = renewAll ? "Y" : "N";
        // The reply is made from the record's image, so the fields have to be packed into it
        // first. A field set after this line would not reach the page.
        r.Pack();
        server_->QueueReply("C0407", "LIST", vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    // Answers the request for a single line that follows a change to a loan. The due date 20270301
    // differs from the 20270115 of the listed lines, so a test can see that the line was really
    // replaced.
    void LineReply(long document, char status = 'A') {
        Reply<C0407Record>("LINE", [=](C0407Record& r) {
            r.lineCount = 1;
            r.lines = Entries({LoanLine(document, 1, status, 20270301)});
        });
    }
    // Queues one C0445 reply for the given sub-function. In these tests status 0 lets the renewal
    // through, 20 reports checks that may be overridden if permitted is Y, and 7, 24 and 26 are
    // failures of other kinds. An extension of Y makes the client ask its extension question and
    // send the request again with the answer.
    void QueueRenewal(const std::string& sub, int status, const char* permitted = "Y", long checkCount = -1,
                      const std::string& overrideList = "", const char* extension = "N") {
        C0445Record r;
        r.Clear();
        r.header.returnStatus = status;
        r.header.errorText = "refused";
        r.overrideAllowed = permitted;
        r.overrideList = overrideList;
        r.extensionNeeded = extension;
        r.dueDate = 20270301;
        r.dueHour = 1800;
        // A format line and one check line. The digits behind the cell are the message key:
        // position 0001, document 000000001, sequence 000001. They are the same for each queued
        // reply, whichever loan it answers.
        const std::vector<std::string> checks{"001L" + Cell("Message", "070"),
                                              "001L" + Cell("Check", "070") + "0001000000001000001 renewed"};
        // The default of -1 takes the real number of lines, which is 2. A test can pass another
        // count, such as 9999, without changing the lines that are sent.
        r.checkLineCount = checkCount >= 0 ? checkCount : static_cast<long>(checks.size());
        r.checkLines = Entries(checks);
        r.Pack();
        server_->QueueReply("C0445", sub, vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    // Queues the page before showing the tab, because showing it sends the list request.
    // Afterwards the first loan, if there is one, is shown in the detail form.
    UserLoan& Open(const std::vector<Loan>& loans, bool more = false) {
        QueuePage(loans, more);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 2);
        UserLoan* view = frame_->UserPages().ViewAs<UserLoan>("UserLoan");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    UserLoanExpand& Detail() { return *frame_->UserPages().ViewAs<UserLoanExpand>("UserLoanExpand"); }
    bool Enabled(UserLoan& view, int id) { return view.Child(id)->IsEnabled(); }
    // Index -1 addresses the whole list, so the old selection is cleared before the given lines
    // are added. OnSelChange is called by hand to bring the buttons and the detail form in line
    // with the new selection.
    void Select(UserLoan& view, std::initializer_list<int> lines) {
        view.List().SetSel(-1, false);
        for (int i : lines) view.List().SetSel(i, true);
        view.OnSelChange();
    }
    // The renewal dialog of renew-all accepted as it stands.
    void AcceptRenewDialog() {
        // One call registers one handler for one dialog. A test in which the renewal dialog comes
        // up twice has to call this twice.
        script_->OnDialog([](win::Dialog& d) {
            d.Send(win::msg::Command, static_cast<win::WParam>(LoanRenewDlg::kRenew), 0);
        });
    }
    // Returns the document numbers, not the position fields, of the AUTO and FORCE-AUTO requests
    // in the order they were sent. A loan that was asked twice appears twice. CHECK, GET, PUT and
    // EXTEND are left out, since they do not belong to the pass over the loans.
    std::vector<int> SentPositions() const {
        std::vector<int> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0445") {
                C0445Record r;
                r.SetImage(request.request);
                r.Unpack();
                if (r.header.subFunction == "AUTO" || r.header.subFunction == "FORCE-AUTO")
                    out.push_back(static_cast<int>(r.documentNumber));
            }
        return out;
    }

    // Filled by the print hook, for example with "LIB01:bill.prn".
    std::vector<std::string> printed;
};

// Needs no frame, as both parsers work on plain text. Fields are taken by column, so a line that
// ends early still gives the fields it has: numbers that are absent or blank become 0 and an
// absent status becomes a space.
TEST(LoanLineKeyTest, ShortAndOddLinesReadAsBlanks) {
    struct Case {
        const char* text;
        long document, sequence, date, hour;
        char status;
    } cases[] = {
        {"000000012000003202701151800A rest", 12, 3, 20270115, 1800, 'A'},
        {"000000012000003202701151800", 12, 3, 20270115, 1800, ' '},
        {"0000000120", 12, 0, 0, 0, ' '},
        {"", 0, 0, 0, 0, ' '},
        {"         000003", 0, 3, 0, 0, ' '},
    };
    for (const Case& c : cases) {
        // In "0000000120" the first nine digits give document 12 and the lone 0 left over gives
        // sequence 0. In the line that begins with nine blanks the document is 0, yet the sequence
        // behind it is still read as 3.
        const LoanLineKey key = ParseLoanLineKey(c.text);
        EXPECT_EQ(key.documentNumber, c.document) << c.text;
        EXPECT_EQ(key.itemSequence, c.sequence) << c.text;
        EXPECT_EQ(key.dueDate, c.date) << c.text;
        EXPECT_EQ(key.dueHour, c.hour) << c.text;
        EXPECT_EQ(key.status, c.status) << c.text;
    }
    // A message key starts with a position of four digits, followed by document and sequence in
    // the widths of the loan key: 0002, 000000007, 000001.
    const RenewalMessageKey m = ParseRenewalMessage("0002000000007000001 text");
    EXPECT_EQ(m.position, 2);
    EXPECT_EQ(m.documentNumber, 7);
    EXPECT_EQ(m.itemSequence, 1);
    EXPECT_EQ(ParseRenewalMessage("00").documentNumber, 0);
}

TEST_F(UserLoanTest, RefreshListsTheLoansAndTheEndOfTheListFetchesTheNextPage) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'L'}}, true);
    auto sent = SentLast<C0407Record>("C0407");
    EXPECT_EQ(sent->header.subFunction, "LIST");
    EXPECT_EQ(sent->sortCode, "LOAN-1");
    // Positions count from 1. With three loans loaded, the next page is asked for from position 4.
    EXPECT_EQ(sent->startPosition, 1);
    EXPECT_EQ(CountSent("C0482"), 1);
    EXPECT_EQ(view.List().LineCount(), 3);
    EXPECT_TRUE(view.RenewAllAllowed());
    // The first loan is shown below.
    EXPECT_EQ(Detail().ShownLoan().documentNumber, 1);
    EXPECT_EQ(SentLast<C0408Record>("C0408")->documentNumber, 1);

    QueuePage({{4, 'A'}}, false);
    // Sends the notification that the list itself gives when it needs more lines. The page must
    // already be queued, since the request goes out during this call.
    view.Send(win::msg::Command, win::MakeWParam(UserLoan::kList, kListWantsMoreAfter), 0);
    EXPECT_EQ(SentLast<C0407Record>("C0407")->startPosition, 4);
    EXPECT_EQ(view.List().LineCount(), 4);
    // No more pages: the end of the list asks nothing.
    const int before = CountSent("C0407");
    // Called directly this time. The second page came with the more flag N, so the request count
    // must stand still.
    view.OnListEnd();
    EXPECT_EQ(CountSent("C0407"), before);
}

TEST_F(UserLoanTest, APatronWithoutLoansCannotRenew) {
    // The reply for an empty page still says that renew-all is allowed, as that is the default of
    // QueuePage. The view has to refuse it because there are no loans.
    UserLoan& view = Open({});
    EXPECT_EQ(view.List().LineCount(), 0);
    EXPECT_FALSE(view.RenewAllAllowed());
    EXPECT_FALSE(Enabled(view, UserLoan::kRenew));
    EXPECT_FALSE(Enabled(view, UserLoan::kRenewAll));
}

TEST_F(UserLoanTest, TheButtonsFollowTheSelectionAndTheStatusLetter) {
    UserLoan& view = Open({{1, 'A'}, {2, 'L'}, {3, 'C'}});
    struct Case {
        // The field one stands for the four buttons that need exactly one loan: return, item, note
        // and log. The other fields name their own button.
        std::initializer_list<int> lines;
        bool renew, one, changeDate, lost, claim;
    } cases[] = {
        {{}, false, false, false, false, false},
        {{0}, true, true, true, true, true},
        {{1}, true, true, false, false, false},
        {{2}, true, true, false, true, false},
        {{0, 1}, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        Select(view, c.lines);
        SCOPED_TRACE(testing::Message() << "lines " << c.lines.size() << " first " << (c.lines.size() ? *c.lines.begin() : -1));
        EXPECT_EQ(Enabled(view, UserLoan::kRenew), c.renew);
        // Renew-all depends on the list and not on the selection, so it stays enabled in each
        // case, including the empty one.
        EXPECT_TRUE(Enabled(view, UserLoan::kRenewAll));
        for (int id : {UserLoan::kReturn, UserLoan::kItem, UserLoan::kNote, UserLoan::kLog})
            EXPECT_EQ(Enabled(view, id), c.one) << id;
        EXPECT_EQ(Enabled(view, UserLoan::kChangeDate), c.changeDate);
        EXPECT_EQ(Enabled(view, UserLoan::kLost), c.lost);
        EXPECT_EQ(Enabled(view, UserLoan::kClaimReturn), c.claim);
    }
    // Several loans leave the detail form without a loan, disabled.
    Select(view, {0, 2});
    EXPECT_EQ(Detail().ShownLoan().documentNumber, 0);
    EXPECT_EQ(Detail().IsFormEnabled(), 0);
}

TEST_F(UserLoanTest, LostAndClaimedLoansAreNotRenewed) {
    UserLoan& view = Open({{1, 'L'}, {2, 'C'}});
    for (int line : {0, 1}) {
        Select(view, {line});
        // One answer per pass: the refusal is a message box, and the loan's status alone decides
        // it. No C0445 request may be sent.
        script_->AnswerMessageBox(win::cmd::Ok);
        view.OnRenew();
    }
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("lost"), std::string::npos);
    EXPECT_NE(script_->MessageBoxes()[1].text.find("claimed"), std::string::npos);
    EXPECT_EQ(CountSent("C0445"), 0);
}

TEST_F(UserLoanTest, RenewingOneLoanRefreshesItsLine) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}});
    Select(view, {1});
    // Cancelled: nothing but the question.
    QueueRenewal("GET", 0);
    // The renewal dialog asks with GET while it is being made, so one request is counted although
    // the user cancels.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    view.OnRenew();
    EXPECT_EQ(CountSent("C0445"), 1);
    EXPECT_EQ(SentLast<C0445Record>("C0445")->documentNumber, 2);

    // The extension answer given while the dialog is made goes out with the renewal.
    QueueRenewal("GET", 0, "Y", -1, "", "Y");
    QueueRenewal("GET", 0);
    QueueRenewal("PUT", 0);
    LineReply(2);
    script_->AnswerMessageBox(win::cmd::Yes);
    AcceptRenewDialog();
    view.OnRenew();
    auto put = SentLast<C0445Record>("C0445");
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->extensionAnswer, "01");
    EXPECT_EQ(put->documentNumber, 2);
    auto line = SentLast<C0407Record>("C0407");
    EXPECT_EQ(line->header.subFunction, "LINE");
    EXPECT_EQ(line->documentNumber, 2);
    std::string text;
    view.List().GetLineText(text, 1);
    // The line now holds the date from LineReply, which proves that the list was updated without
    // loading the page again.
    EXPECT_EQ(ParseLoanLineKey(text).dueDate, 20270301);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(UserLoanTest, ADeclinedCheckEndsTheRenewalDialogUnshown) {
    Open({{1, 'A'}});
    // The check may not be overridden, so its window can only be left without a renewal. The
    // renewal dialog then ends with 2 before it is shown, which is why a single dialog is counted.
    QueueRenewal("GET", 20, "N");
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    EXPECT_EQ(RunLoanRenewDlg(frame_.get(), nullptr, 1, 1), 2);
    EXPECT_EQ(script_->DialogsRun(), 1);  // the check list only
    // Renew-all mode sends no renewal: OK keeps the date and hour.
    Reply<C0445Record>("CHECK", [](C0445Record& r) {
        r.dueDate = 20270401;
        r.dueHour = 1200;
    });
    AcceptRenewDialog();
    const std::string patron = "P000000001";
    const int before = CountSent("C0445");
    // A patron pointer with document and sequence 0 selects the renew-all mode. Accepting the
    // dialog returns 1 after a CHECK alone, and the date it settled on stays in the shared request
    // object for the renewals that follow.
    EXPECT_EQ(RunLoanRenewDlg(frame_.get(), &patron, 0, 0), 1);
    EXPECT_EQ(CountSent("C0445"), before + 1);
    EXPECT_EQ(SentLast<C0445Record>("C0445")->header.subFunction, "CHECK");
    EXPECT_EQ(C0445Request::Instance().DueDate(), 20270401);
}

TEST_F(UserLoanTest, RenewAllAsksTheExtensionOnceAndHandlesTheChecks) {
    // With N the pass ends without the question whether the patron is present and without a
    // renewal list, so neither is scripted here and C0411 must not be sent.
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'L'}, {4, 'A'}});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    // Loan 1: the extension question, then renewed.
    QueueRenewal("AUTO", 0, "Y", -1, "", "Y");
    QueueRenewal("AUTO", 0);
    LineReply(1);
    // Loan 2: a check, overridden at the check window.
    QueueRenewal("AUTO", 20, "Y");
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    QueueRenewal("FORCE-AUTO", 0);
    LineReply(2);
    // Loan 4: declined at the check window, marked.
    QueueRenewal("AUTO", 20, "Y");
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    script_->AnswerMessageBox(win::cmd::Yes);  // the extension, asked once
    // The list is loaded again after the pass. The page has to contain the same loans, so that the
    // mark can be found on the line of loan 4.
    QueuePage({{1, 'A'}, {2, 'A'}, {3, 'L'}, {4, 'A'}});
    view.OnRenewAll();
    // Loan 1 is sent twice because of the extension question and loan 2 twice because of the
    // override. Loan 3 has status L and is passed over. Loan 4 is sent once, as its check was
    // declined.
    EXPECT_EQ(SentPositions(), (std::vector<int>{1, 1, 2, 2, 4}));
    EXPECT_EQ(SentLast<C0445Record>("C0445")->extensionAnswer, "01");
    // The position is the loan's place in the list. Loan 3 keeps its place although it was not
    // sent, so loan 4 has position 4 and not 3.
    EXPECT_EQ(SentLast<C0445Record>("C0445")->position, 4);
    EXPECT_TRUE(script_->AllUsed());
    // The failed loan is marked in the reloaded list.
    std::string text;
    view.List().GetLineText(text, 3);
    // CurrentValue belongs to the line that GetLineText read last, so the two calls must stay in
    // this order. 1 means marked as failed, 0 not marked.
    EXPECT_EQ(view.List().CurrentValue(), 1);
    view.List().GetLineText(text, 0);
    EXPECT_EQ(view.List().CurrentValue(), 0);
    EXPECT_FALSE(Context().renewalMessages.empty());
    EXPECT_EQ(CountSent("C0411"), 0);
}

// One value of the override setting and whether a check is then expected to be overridden.
struct SilentCase {
    const char* overrideAll;
    bool forced;
};

class UserLoanSilentChecks : public UserLoanTest, public testing::WithParamInterface<SilentCase> {};

// With the check windows turned off nobody is asked. Y for the override setting sends FORCE-AUTO
// at once and leaves the line unmarked; N stops after AUTO and marks it.
TEST_P(UserLoanSilentChecks, WithoutCheckWindowsTheSettingDecides) {
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    ASSERT_NE(WriteProgramSetting("LoanList", "DisplayRenewAllCheckWindows", "N"), 0);
    ASSERT_NE(WriteProgramSetting("LoanList", "OverrideRenewAllChecks", GetParam().overrideAll), 0);
    UserLoan& view = Open({{1, 'A'}});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    QueueRenewal("AUTO", 20, "Y");
    // Queued for both cases, but used only when the setting forces the renewal. For that reason
    // the test looks at the last request sent and does not count the replies.
    QueueRenewal("FORCE-AUTO", 0);
    LineReply(1);
    QueuePage({{1, 'A'}});
    view.OnRenewAll();
    EXPECT_EQ(SentLast<C0445Record>("C0445")->header.subFunction, GetParam().forced ? "FORCE-AUTO" : "AUTO");
    view.List().SetSel(0, true);
    std::string text;
    view.List().GetLineText(text, 0);
    EXPECT_EQ(view.List().CurrentValue(), GetParam().forced ? 0 : 1);
    EXPECT_EQ(script_->DialogsRun(), 1);  // the renewal dialog only
}

INSTANTIATE_TEST_SUITE_P(Settings, UserLoanSilentChecks, testing::Values(SilentCase{"Y", true}, SilentCase{"N", false}));

TEST_F(UserLoanTest, OverridesAreKeptForSimilarChecksAndCount9999IsOnlyAMessage) {
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    ASSERT_NE(WriteProgramSetting("LoanList", "RenewOverrideAllSimilar", "Y"), 0);
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'A'}});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    // The check of loan 1 arrives with an override list and is accepted once at the window. With
    // the setting above, the accepted override is kept and goes out with the later loans, so the
    // last request still contains 0023.
    QueueRenewal("AUTO", 20, "Y", -1, "010023");
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    QueueRenewal("FORCE-AUTO", 0);
    LineReply(1);
    QueueRenewal("AUTO", 0);
    LineReply(2);
    // Status 20 with the count 9999 is treated as a message only. No window opens, so no handler
    // is scripted for one, and loan 3 is not marked as failed.
    QueueRenewal("AUTO", 20, "Y", 9999);
    QueuePage({{1, 'A'}, {2, 'A'}, {3, 'A'}});
    view.OnRenewAll();
    EXPECT_TRUE(script_->AllUsed());
    auto last = SentLast<C0445Record>("C0445");
    EXPECT_EQ(last->documentNumber, 3);
    EXPECT_NE(last->overrideList.find("0023"), std::string::npos);
    std::string text;
    view.List().GetLineText(text, 2);
    EXPECT_EQ(view.List().CurrentValue(), 0);
}

TEST_F(UserLoanTest, AServerSayingStartAgainIsFollowedOnce) {
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    UserLoan& view = Open({{1, 'A'}});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    // A standing reply, so the server says 24 however often it is asked. The client may start over
    // once; a second 24 has to end the work, or the pass would never finish.
    Reply<C0445Record>("AUTO", [](C0445Record& r) {
        r.header.returnStatus = 24;
        r.header.errorText = "again";
    });
    AcceptRenewDialog();
    AcceptRenewDialog();
    // One OK for the message of each pass, just as the renewal dialog is accepted once in each.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    view.OnRenewAll();
    EXPECT_EQ(CountSent("C0445"), 4);  // two passes of CHECK and AUTO
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(UserLoanTest, RenewAllStopsWhenAPageAddsNothing) {
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    UserLoan& view = Open({{1, 'A'}}, true);
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    // Every further page says "more" and adds nothing.
    Reply<C0407Record>("LIST", [](C0407Record& r) {
        r.moreFlag = "Y";
        r.renewAllAllowed = "Y";
        r.lineCount = 1;
        r.lines = Entries({kFormat});
    });
    QueueRenewal("AUTO", 0);
    LineReply(1);
    view.OnRenewAll();
    // A loose upper limit on purpose: the test is about the loading coming to an end, not about
    // the exact number of attempts. Loan 1 is still renewed.
    EXPECT_LT(CountSent("C0407"), 10);
    EXPECT_EQ(SentLast<C0445Record>("C0445")->documentNumber, 1);
}

TEST_F(UserLoanTest, RenewSelectedListsTheRenewedLoansAndAsksWhetherThePatronIsPresent) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'A'}});
    Select(view, {0, 2});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    QueueRenewal("AUTO", 0);
    // Status 7 is neither a check nor a request to start again, so it brings a message box. The
    // loan counts as failed, but the work goes on to the question and the renewal list.
    QueueRenewal("AUTO", 7);
    LineReply(1);
    script_->AnswerMessageBox(win::cmd::Ok);  // loan 3 failed
    Reply<C0411Record>("", [](C0411Record& r) { r.printout.file = "renew.prn"; });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    view.OnRenew();
    EXPECT_TRUE(script_->AllUsed());
    std::vector<int> positions;
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0445") {
            C0445Record r;
            r.SetImage(request.request);
            r.Unpack();
            if (r.header.subFunction == "AUTO")
                positions.push_back(static_cast<int>(r.position));
        }
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    EXPECT_EQ(CountSent("C0411"), 1);
    EXPECT_EQ(SentLast<C0411Record>("C0411")->patronId, "P000000001");
    ASSERT_EQ(printed.size(), 1u);
    // The refreshed lines must not cost the user the selection, so the same two lines are still
    // selected at the end.
    EXPECT_EQ(view.List().GetSelItems(), (std::vector<int>{0, 2}));
}

TEST_F(UserLoanTest, RenewSelectedListsNoLoanDeclinedWithoutItsCheckWindow) {
    // No check window may open, and no setting here allows the checks to be overridden. Loans 1
    // and 3 are therefore declined without a question. The single dialog handler below is meant
    // for the question about the patron.
    ASSERT_NE(WriteProgramSetting("LoanList", "DisplayRenewAllCheckWindows", "N"), 0);
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'A'}});
    Select(view, {0, 1, 2});
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    QueueRenewal("AUTO", 20, "Y");  // declined unasked
    QueueRenewal("AUTO", 0);
    LineReply(2);
    QueueRenewal("AUTO", 20, "Y");  // declined unasked
    LineReply(1);
    LineReply(2);
    LineReply(3);
    Reply<C0411Record>("", [](C0411Record& r) { r.printout.file = "renew.prn"; });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    view.OnRenew();
    auto sent = SentLast<C0411Record>("C0411");
    // Stops here if no list was requested, since the next lines read from the record.
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->entryCount, 1);
    // The renewal list names what was renewed, not what was selected: three loans went in and
    // document 2 alone comes out.
    EXPECT_EQ(sent->loans[0].documentNumber, 2);
}

// The setting, the tick in the dialog and the patron's flag go in; printed is the expected result.
struct ListCase {
    const char* want;
    bool present;
    const char* patronFlag;
    bool printed;
};

class UserLoanRenewalList : public UserLoanTest, public testing::WithParamInterface<ListCase> {};

TEST_P(UserLoanRenewalList, TheSettingsAndThePatronDecide) {
    const ListCase& c = GetParam();
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", c.want), 0);
    // The single loan has status L, so nothing is renewed and the outcome depends on the three
    // inputs alone.
    UserLoan& view = Open({{1, 'L'}});
    Context().patronFlag = c.patronFlag;
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    AcceptRenewDialog();
    QueuePage({{1, 'L'}});
    Reply<C0411Record>("", [](C0411Record& r) { r.printout.file = "list.prn"; });
    // With N the dialog does not come up, and a handler registered for it would remain unused and
    // make AllUsed fail.
    if (std::string(c.want) != "N")
        script_->OnDialog([present = c.present](win::Dialog& d) {
            if (auto* box = dynamic_cast<win::Button*>(d.Child(BorPresentDlg::kPresent)))
                box->SetCheck(present ? 1 : 0);
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
    view.OnRenewAll();
    EXPECT_EQ(CountSent("C0411"), c.printed ? 1 : 0);
    EXPECT_EQ(printed.size(), c.printed ? 1u : 0u);
    EXPECT_TRUE(script_->AllUsed());
}

// The list is printed if the setting is Y and at least one of tick and patron flag says yes. The
// second case has the tick only, the third the flag only and the fourth neither. The first shows
// that N outweighs the tick.
INSTANTIATE_TEST_SUITE_P(Cases, UserLoanRenewalList,
                         testing::Values(ListCase{"N", true, "", false}, ListCase{"Y", true, "N", true},
                                         ListCase{"Y", false, "Y", true}, ListCase{"Y", false, "N", false}));

TEST_F(UserLoanTest, MoreThanAThousandSelectedLinesAreCut) {
    std::vector<Loan> loans;
    // Two loans above the limit of 1000. Status L keeps renewals out of it, so no AUTO reply is
    // needed, yet each line taken is still asked for again.
    for (long i = 1; i <= 1002; ++i) loans.push_back({i, 'L'});
    UserLoan& view = Open(loans);
    view.List().SetSel(-1, true);
    EXPECT_EQ(view.SelectedLines().size(), 1000u);
    ASSERT_NE(WriteProgramSetting("LoanList", "WantBorListOnRenewAll", "N"), 0);
    Reply<C0445Record>("CHECK", [](C0445Record&) {});
    Reply<C0407Record>("LINE", [](C0407Record& r) {
        r.lineCount = 1;
        r.lines = Entries({LoanLine(1, 1, 'L')});
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    AcceptRenewDialog();
    view.RenewSelected();
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes()[0].text.find("1000"), std::string::npos);
    // 1 + 1000 requests: the two lines beyond the limit are dropped and not handled in a second
    // round.
    EXPECT_EQ(CountSent("C0407"), 1 + 1000);  // the list, then each renewed line
}

TEST_F(UserLoanTest, DueDateChangeStatusesEndThePassOrMarkTheLine) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'A'}, {4, 'A'}, {5, 'A'}});
    Select(view, {0, 1, 2, 3, 4});
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(6968), 0); });
    QueueRenewal("EXTEND", 0);
    LineReply(9);
    QueueRenewal("EXTEND", 20, "Y");
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    QueueRenewal("EXTEND", 7);
    QueueRenewal("EXTEND", 26);
    // One box for status 7 and one for 26. The declined check has its own window and brings no
    // box.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    view.OnChangeDate();
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(CountSent("C0445"), 4);  // line 5 not reached
    std::string text;
    for (int i : {1, 2}) {
        view.List().GetLineText(text, i);
        EXPECT_EQ(view.List().CurrentValue(), 1) << i;
    }
    // Status 26 stops the pass without marking its line, unlike the two failures before it.
    view.List().GetLineText(text, 3);
    EXPECT_EQ(view.List().CurrentValue(), 0);
}

TEST_F(UserLoanTest, ReturnLostClaimAndNotes) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}, {3, 'A'}});
    // Return of the last line selects the new last line; with the warning declined nothing.
    ASSERT_NE(WriteProgramSetting("LoanList", "WantReturnWarning", "Y"), 0);
    Select(view, {2});
    script_->AnswerMessageBox(win::cmd::No);
    view.OnReturn();
    EXPECT_EQ(CountSent("C0423"), 0);
    Reply<C0423Record>("DELETE", [](C0423Record&) {});
    script_->AnswerMessageBox(win::cmd::Yes);
    view.OnReturn();
    EXPECT_EQ(SentLast<C0423Record>("C0423")->documentNumber, 3);
    EXPECT_EQ(view.List().LineCount(), 2);
    EXPECT_EQ(view.List().GetSelItems(), (std::vector<int>{1}));
    ASSERT_NE(WriteProgramSetting("LoanList", "WantReturnWarning", "N"), 0);
    Select(view, {0});
    view.OnReturn();
    EXPECT_EQ(view.List().GetSelItems(), (std::vector<int>{0}));
    EXPECT_EQ(view.List().LineCount(), 1);

    // Lost with the cost prompt: cancelled, then accepted.
    Context().manualReplacement = true;
    Reply<C0450Record>("GET", [](C0450Record& r) { r.replacementCost = 25.5_money; });
    Reply<C0450Record>("PUT", [](C0450Record& r) { r.printout.file = "bill.prn"; });
    Reply<C0423Record>("LOST", [](C0423Record&) {});
    LineReply(2, 'L');
    Select(view, {0});
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    view.OnLost();
    // Still the two returns from above: the cancelled cost prompt must keep LOST from being sent.
    EXPECT_EQ(CountSent("C0423"), 2);
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    view.OnLost();
    EXPECT_EQ(SentLast<C0423Record>("C0423")->header.subFunction, "LOST");
    // The one amount either record carries is the replacement cost, as the prompt left it.
    EXPECT_EQ(SentLast<C0423Record>("C0423")->replacementCost, 25.5_money);
    EXPECT_EQ(SentLast<C0450Record>("C0450")->replacementCost, 25.5_money);
    EXPECT_EQ(printed, (std::vector<std::string>{"LIB01:bill.prn"}));
    // The line was read again with status L, and that status turns the button off.
    EXPECT_FALSE(Enabled(view, UserLoan::kLost));

    // Claimed returned and notes on a fresh active line.
    LineReply(2, 'A');
    Reply<C0423Record>("CLAIM", [](C0423Record&) {});
    // The loan on the page has status L by now, for which claiming is not possible. A new page
    // with status A makes the button's action available again.
    QueuePage({{2, 'A'}});
    view.RefreshForm();
    Select(view, {0});
    script_->AnswerMessageBox(win::cmd::Yes);
    view.OnClaimReturn();
    EXPECT_EQ(SentLast<C0423Record>("C0423")->header.subFunction, "CLAIM");
    Reply<C0423Record>("GET", [](C0423Record& r) { r.loanNote1 = "old"; });
    Reply<C0423Record>("PUT", [](C0423Record&) {});
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    // The note dialog loads the notes with GET and saves with PUT. Accepted without a change, it
    // has to send the old text back and not an emptied field.
    view.OnNote();
    EXPECT_EQ(SentLast<C0423Record>("C0423")->header.subFunction, "PUT");
    EXPECT_EQ(SentLast<C0423Record>("C0423")->loanNote1, "old");
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(UserLoanTest, AReturnChecksTheTagIn) {
    vorla::test::TagServiceStandIn service;
    ASSERT_TRUE(service.Start());
    ASSERT_NE(WriteProgramSetting("RfidMedia", "ActivateReader", "Y"), 0);
    ASSERT_NE(WriteProgramSetting("RfidMedia", "SuccessMessage", "N"), 0);
    ASSERT_NE(WriteCommonSetting("RfidMedia", "Vendor", "3M"), 0);
    // The address is known only after the service has started, so the start has to come before
    // this setting.
    ASSERT_NE(WriteCommonSetting("RfidMedia", "TagServiceUrl", service.Url()), 0);
    service.SetItems({{"item-1", {{"tag-1", false}}}});
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}});
    Reply<C0423Record>("DELETE", [](C0423Record&) {});
    Select(view, {0});
    view.OnReturn();
    EXPECT_EQ(SentLast<C0423Record>("C0423")->documentNumber, 1);
    ASSERT_FALSE(service.Calls().empty());
    // The loan is returned on the server and the tag is handled as part of the same action. The
    // last call must set the tag's security on.
    EXPECT_EQ(service.Calls().back().operation, "SetTagSecurity");
    EXPECT_TRUE(service.Calls().back().secured);
    service.Stop();
}

TEST_F(UserLoanTest, TheMessagesSelectTheirLoans) {
    UserLoan& view = Open({{1, 'A'}, {2, 'A'}});
    QueueRenewal("AUTO", 0);  // only for the message list's format
    // Each message carries the key of its loan behind the text: position, document and sequence.
    // The third has position 0 and document 9, which is not in the list of loans.
    Context().renewalMessages = {"001L" + Cell("first renewed", "070") + "0001000000001000001",
                                 "001L" + Cell("second renewed", "070") + "0002000000002000001",
                                 "001L" + Cell("general", "070") + "0000000000009000001"};
    Select(view, {1});
    LoanLineKey key;
    key.documentNumber = 2;
    // Shows the messages with the one for document 2 selected, which is index 1.
    Detail().ShowMessages(key);
    AListBox& messages = Detail().Messages();
    ASSERT_EQ(messages.LineCount(), 3);
    EXPECT_EQ(messages.GetCurSel(), 1);
    messages.SetCurSel(0);
    // Setting the selection does not replace the handler, so it is called by hand. Choosing a
    // message then selects its loan in the list above and puts that loan into the context.
    Detail().OnMessageSelChange();
    EXPECT_EQ(view.List().GetSelItems(), (std::vector<int>{0}));
    EXPECT_EQ(Context().loanDocument, 1);
    messages.SetCurSel(2);
    Detail().OnMessageSelChange();
    // A message without a matching loan sets both values to -1, so that the loan chosen before is
    // not kept by mistake.
    EXPECT_EQ(Context().renewalLine, -1);
    EXPECT_EQ(Context().renewalDocument, -1);
    EXPECT_EQ(view.FindLoanLine(9, 1), -1);
}

TEST_F(UserLoanTest, AChangedSortTypeIsSavedAtExit) {
    Reply<vorla::requests::C0104Record>("TEXT", [](vorla::requests::C0104Record& r) {
        std::string data;
        // Each entry consists of three texts, and each text follows its length in four digits:
        // "0006LOAN-1", "0011By due date", "0000". Six texts therefore make the two entries
        // counted below.
        for (const char* text : {"LOAN-1", "By due date", "", "LOAN-2", "By title", ""}) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04zu", std::string(text).size());
            data += digits;
            data += text;
        }
        r.entryCount = 2;
        r.entryData = data;
        r.tableKind = "S";
    });
    UserLoan& view = Open({{1, 'A'}});
    EXPECT_EQ(view.SortType(), "LOAN-1");
    auto* combo = dynamic_cast<AExpand_Combo*>(view.Child(UserLoan::kSort));
    ASSERT_NE(combo, nullptr);
    combo->SelectCode("LOAN-2");
    // Queued before the change is reported, because the new sort type loads the list again at
    // once.
    QueuePage({{1, 'A'}});
    view.OnSortTypeChanged();
    EXPECT_EQ(view.SortType(), "LOAN-2");
    EXPECT_EQ(SentLast<C0407Record>("C0407")->sortCode, "LOAN-2");
    // Destroying the frame is the exit at which the sort type is saved. The view goes with it, so
    // its reference must not be used after this line.
    frame_.reset();
    std::string value;
    ReadProgramGuiSysSetting("LoanList", "UserLoanSortType", "", value, 32, 1, 0);
    EXPECT_EQ(value, "LOAN-2");
}

TEST_F(UserLoanTest, BorPresentTicksOnlyForAnUpperCaseY) {
    for (const char* value : {"Y", "y", "N"}) {
        ASSERT_NE(WriteProgramSetting("LoanList", "RenewAllBorPresentDefault", value), 0);
        // A value that the dialog cannot return, so the check also shows that the answer was
        // written.
        std::string answer = "?";
        script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
        BorPresentDlg dlg(frame_.get(), &answer);
        dlg.DoModal();
        // The comparison is exact: a lower-case y leaves the box unticked and gives N.
        EXPECT_EQ(answer, std::string(value) == "Y" ? "Y" : "N") << value;
    }
}

// --- The utilities ----------------------------------------------------------------------------

void QueueC0428(vorla::test::StandInServer& server, const std::string& sub, int status, long first, long second) {
    C0428Record r;
    r.Clear();
    r.header.returnStatus = status;
    // Error text and number are set for each status, but they come into play only when the status
    // reports an error, as with 20.
    r.header.errorText = "bad date";
    r.header.errorNumber = 2;
    // The first count is the number of loans found, the second the number actually changed.
    r.firstCount = first;
    r.secondCount = second;
    r.moreFlag = "N";
    r.Pack();
    server.QueueReply("C0428", sub, vorla::test::ScriptedReply::FromRecord(r.Image()));
}

TEST_F(UserLoanTest, DueDateChangeChecksThenChanges) {
    // No loans found: no change; then found, accepted, changed.
    QueueC0428(*server_, "CHECK", 0, 0, 0);
    QueueC0428(*server_, "CHECK", 0, 12, 0);
    QueueC0428(*server_, "CHANGE", 0, 12, 0);
    script_->AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Yes).AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([](win::Dialog& d) {
        auto& dlg = static_cast<ChangeDueDatesDlg&>(d);
        dlg.OnOK();
        dlg.OnOK();
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
    });
    RunChangeDueDates(frame_.get());
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(CountSent("C0428"), 3);
    auto last = SentLast<C0428Record>("C0428");
    EXPECT_EQ(last->header.subFunction, "CHANGE");
    EXPECT_EQ(last->itemStatus, "00");
    ASSERT_EQ(script_->MessageBoxes().size(), 3u);
    EXPECT_NE(script_->MessageBoxes()[2].text.find("12"), std::string::npos);
}

TEST_F(UserLoanTest, DueDateChangeWithoutCheckReportsBothNumbers) {
    ASSERT_NE(WriteProgramSetting("ChangeDueDates", "DoCheck", "N"), 0);
    // Without the check, OK goes straight to CHANGE. The message has to give both counts, as 12
    // loans were found and only 7 changed.
    QueueC0428(*server_, "CHANGE", 0, 12, 7);
    QueueC0428(*server_, "CHANGE", 20, 0, 0);
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([](win::Dialog& d) {
        auto& dlg = static_cast<ChangeDueDatesDlg&>(d);
        EXPECT_FALSE(dlg.CheckFirst());
        dlg.OnOK();
        dlg.OnOK();  // status 20: the field, no box
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
    });
    RunChangeDueDates(frame_.get());
    EXPECT_EQ(CountSent("C0428"), 2);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("12 loans were found; the due dates of 7"), std::string::npos);
}

TEST_F(UserLoanTest, UtilityRenewalByBarcode) {
    // Registers a handler that types a barcode into the first edit field of the prompt and accepts
    // it. It serves one prompt, and the utility asks again after each item, so a test needs one
    // more handler to cancel the last prompt.
    auto prompt = [this](const char* barcode) {
        script_->OnDialog([barcode](win::Dialog& d) {
            for (win::Window* w : d.Children())
                if (dynamic_cast<win::Edit*>(w) != nullptr) {
                    w->SetText(barcode);
                    break;
                }
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
    };
    Reply<vorla::requests::C0184Record>("", [](vorla::requests::C0184Record&) {});
    // An unknown barcode lets the next one in; a declined check too; a failure of
    // another kind ends the utility.
    prompt("BC 1");
    // The queued reply is used for the first look-up, and the standing one below answers the
    // second. Status 21 means that the barcode is unknown, which brings a message and then a new
    // prompt.
    server_->QueueReply("C0105", "", vorla::test::ScriptedReply::WithReturn({21, 0, ' ', "unknown", ""}));
    prompt("BC-2");
    Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
        r.documentNumber = 7;
        r.itemSequence = 1;
    });
    Reply<C0440Record>("GET", [](C0440Record& r) {
        r.header.returnStatus = 20;
        r.overrideAllowed = "Y";
        r.checkLineCount = 2;
        r.checkLines = Entries({"001L", "001L0023100L00000Too many renewals"});
    });
    // This handler cancels the check window for document 7, and the next one cancels the prompt
    // that follows and so ends the utility.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    script_->AnswerMessageBox(win::cmd::Ok);
    RunUtilLoanRenew(frame_.get());
    EXPECT_TRUE(script_->AllUsed());
    auto first = std::make_unique<vorla::requests::C0105Record>();
    // Searches from the front, because SentLast would give the second barcode, BC-2.
    for (const auto& request : server_->Requests())
        if (request.serviceCode == "C0105") {
            first->SetImage(request.request);
            first->Unpack();
            break;
        }
    EXPECT_EQ(first->barcode, "BC 1");  // sent unchanged without PackSpaces
    EXPECT_EQ(CountSent("C0440"), 1);
    // C0438 belongs to a completed renewal, so a declined check must not send it.
    EXPECT_EQ(CountSent("C0438"), 0);
}

TEST_F(UserLoanTest, AFailedItemLookUpOtherThanUnknownEndsTheUtility) {
    Reply<vorla::requests::C0184Record>("", [](vorla::requests::C0184Record&) {});
    // Status 4 in place of 21: the message is shown and the utility ends. A second prompt would
    // find no handler.
    server_->QueueReply("C0105", "", vorla::test::ScriptedReply::WithReturn({4, 0, ' ', "no access", ""}));
    script_->OnDialog([](win::Dialog& d) {
        for (win::Window* w : d.Children())
            if (dynamic_cast<win::Edit*>(w) != nullptr) {
                w->SetText("BC-9");
                break;
            }
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    RunUtilLoanRenew(frame_.get());
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(CountSent("C0440"), 0);
}

TEST_F(UserLoanTest, AFieldErrorOfTheRenewalFocusesTheNamedField) {
    Open({{1, 'A'}});
    QueueRenewal("GET", 0);
    // Built by hand because QueueRenewal adds check lines and sets no error number. Here status 20
    // comes with error number 2, which points to the hour field and not to a check.
    C0445Record r;
    r.Clear();
    r.header.returnStatus = 20;
    r.header.errorNumber = 2;
    r.header.errorText = "hour not allowed";
    r.Pack();
    server_->QueueReply("C0445", "PUT", vorla::test::ScriptedReply::FromRecord(r.Image()));
    bool focused = false;
    script_->OnDialog([&](win::Dialog& d) {
        d.Send(win::msg::Command, static_cast<win::WParam>(LoanRenewDlg::kRenew), 0);
        // Focus has to be read while the dialog is still open, after the refused PUT and before
        // the cancel. The refusal leaves the dialog open so that the hour can be corrected.
        focused = d.Child(LoanRenewDlg::kHour)->HasFocus();
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
    });
    EXPECT_EQ(RunLoanRenewDlg(frame_.get(), nullptr, 1, 1), 2);
    EXPECT_TRUE(focused);
    EXPECT_EQ(SentLast<C0445Record>("C0445")->header.subFunction, "PUT");
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(UserLoanTest, UtilityRenewalPacksSpacesAndRenews) {
    // A lower-case y is enough for this setting, unlike the default for the patron's presence.
    ASSERT_NE(WriteProgramSetting("ItemBarcode", "PackSpaces", "y"), 0);
    Reply<vorla::requests::C0184Record>("", [](vorla::requests::C0184Record&) {});
    Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
        r.documentNumber = 7;
        r.itemSequence = 1;
    });
    Reply<C0440Record>("GET", [](C0440Record& r) {
        r.documentNumber = 7;
        r.itemSequence = 1;
        r.patronId = "P000000001";
        r.dueDate = 20270301;
        r.dueHour = 1800;
    });
    Reply<C0440Record>("PUT", [](C0440Record& r) {
        r.printoutLibrary = "LIB01";
        r.printout.file = "renew.prn";
    });
    Reply<C0438Record>("", [](C0438Record& r) { r.patronId = "P000000001"; });
    script_->OnDialog([](win::Dialog& d) {
        for (win::Window* w : d.Children())
            if (dynamic_cast<win::Edit*>(w) != nullptr) {
                // A space and a tab, both of which must be gone from the barcode sent: "BC 1\t2"
                // becomes "BC12".
                w->SetText("BC 1\t2");
                break;
            }
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
    });
    // Accepts the renewal dialog, which sends PUT with the due date that GET returned. The utility
    // then asks for the next barcode, and the handler below cancels that prompt.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(UtilLoanRenewDlg::kOk), 0); });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    RunUtilLoanRenew(frame_.get());
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(SentLast<vorla::requests::C0105Record>("C0105")->barcode, "BC12");
    auto put = SentLast<C0440Record>("C0440");
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->dueDate, 20270301);
    EXPECT_EQ(printed, (std::vector<std::string>{"LIB01:renew.prn"}));
    EXPECT_EQ(SentLast<C0438Record>("C0438")->patronId, "P000000001");
}

TEST_F(UserLoanTest, PagesInBothDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    UserLoan& view = Open({{1, 'A'}, {2, 'L'}, {3, 'C'}});
    Context().renewalMessages = {"001L" + Cell("Renewed until 01.03.2027", "070") + "0001000000001000001"};
    (void)view;
    // Left-to-right comes first, since the language switch is not undone inside the loop.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
            // The tab is shown again after the switch and asks for its list anew; the page from
            // Open is used up by then.
            QueuePage({{1, 'A'}, {2, 'L'}, {3, 'C'}});
            frame_->ShowMainTab(PelvoMainFrame::kUserTab, 2);
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("user-loans" + suffix)).string()));
        auto shoot = [&](const char* name) {
            // Saves the next dialog to come up and closes it with Cancel, so shoot has to be
            // called just before the dialog it is meant for. The name is copied, while suffix and
            // out are referenced and must outlive the dialog, which they do within this pass of
            // the loop.
            script_->OnDialog([&, name](win::Dialog& d) {
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (name + suffix)).string()));
                d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
            });
        };
        shoot("loan-renew");
        Reply<C0445Record>("GET", [](C0445Record& r) {
            r.dueDate = 20270301;
            r.dueHour = 1800;
        });
        RunLoanRenewDlg(frame_.get(), nullptr, 1, 1);
        shoot("bor-present");
        std::string answer;
        BorPresentDlg present(frame_.get(), &answer);
        present.DoModal();
        shoot("change-due-dates");
        RunChangeDueDates(frame_.get());
        Reply<vorla::requests::C0184Record>("", [](vorla::requests::C0184Record&) {});
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 7;
            r.itemSequence = 1;
        });
        Reply<C0440Record>("GET", [](C0440Record& r) {
            r.documentNumber = 7;
            r.itemSequence = 1;
            r.patronId = "P000000001";
            r.subLibrary = "SUB01";
            r.itemStatus = "01";
            r.dueDate = 20270301;
            r.dueHour = 1800;
            r.loanDate = 20261201;
            r.currentDueDate = 20270115;
            r.nameAndAddress[0] = "Ada Reader";
            r.nameAndAddress[1] = "Main Street 1";
        });
        Reply<C0438Record>("", [](C0438Record& r) { r.patronId = "P000000001"; });
        // Three handlers in the order of the utility's dialogs: the barcode prompt, the renewal
        // dialog that is saved as an image, and the prompt that returns after it and is cancelled.
        script_->OnDialog([](win::Dialog& d) {
            for (win::Window* w : d.Children())
                if (dynamic_cast<win::Edit*>(w) != nullptr) {
                    w->SetText("BC-7");
                    break;
                }
            d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
        });
        shoot("util-loan-renew");
        script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
        RunUtilLoanRenew(frame_.get());
    }
}

}  // namespace
