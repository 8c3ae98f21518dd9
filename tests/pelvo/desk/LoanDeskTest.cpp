// The loan desk headless against the stand-in server: a patron entered in the patron
// bar and verified by the panel, items lent by the session with every refusal, notice
// and block of the loan reply, receipts, due-date changes and the desk options.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "PelvoFrameFixture.h"
#include "circulation/LoanRecords.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ListBoxHeader.h"
#include "forms/ToolBarControls.h"
#include "pelvo/desk/DeskOutputs.h"
#include "forms/ValueDisplays.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanDates.h"
#include "pelvo/desk/LoanDeskDialogs.h"
#include "pelvo/desk/LoanHistory.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/LoanDeskServices.h"

#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
using vorla::test::Entries;

// The fixed fields that begin a session line's text.
std::string SessionKey(long document, long sequence, const std::string& patron, const std::string& library) {
    // The parser reads this text by position, so the widths must stay as they are: 9 digits of
    // document, 6 of sequence, 12 of patron and 30 blanks put the date at offset 57, the hour at
    // 65 and the library at 69. Document 12, sequence 3 and patron P9 begin "000000012000003P9"
    // followed by ten blanks.
    char head[64];
    std::snprintf(head, sizeof head, "%09ld%06ld%-12s", document, sequence, patron.c_str());
    char lib[8];
    // The width only pads: a library code shorter than five characters is filled with blanks, so
    // the whole text comes to 74 characters for codes of up to five.
    std::snprintf(lib, sizeof lib, "%-5s", library.c_str());
    return std::string(head) + std::string(30, ' ') + "20270115" + "1800" + lib;
}

// A session line as the server composes it: two columns (title and due date), then
// the text the desk reads.
std::string SessionText(long document, long sequence, const std::string& patron, const std::string& library,
                        const std::string& title = "Title of the item") {
    // One column is a four-digit length, a three-digit width and "L00000", 13 characters in all,
    // then the text. The length counts those 13 characters too: "Title of the item" has 17, so the
    // cell begins "0030070L00000". If the two disagree, the next column is looked for in the wrong
    // place.
    auto cell = [](const std::string& text, const char* width) {
        char head[16];
        std::snprintf(head, sizeof head, "%04zu%sL00000", text.size() + 13, width);
        return head + text;
    };
    // The leading "002" matches the two cells that follow; the one-column lines in the tests below
    // begin "001L" instead. The fixed text goes last, behind the cells, and it is what GetLineText
    // hands to ParseSessionLine in the tests.
    return "002L" + cell(title, "070") + cell("15.01.2027 18:00", "030") +
           SessionKey(document, sequence, patron, library);
}

// One condition of a loan reply, written name first for readable test tables. The record's own
// entries begin with the flag, so tests that fill r.conditions directly write {"Y",
// "LOAN-ENABLED", ...}; LoanReply copies field by field and is not touched by the difference.
struct Condition {
    const char* name;
    const char* flag;
    const char* text;
};

// Fixture for the loan desk tests. A test starts the frame, registers server replies with the
// helpers, queues answers for the boxes and dialogs it expects, and only then enters a patron or
// an item, because boxes and dialogs are answered from the script while the call is still running.
// Results are read from the sent records, the views, and the sounds and printouts collected here.
class LoanDeskTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterLoanDeskViews();
        // The player stands in for real sound output: it notes the event name and reports 1 to the
        // caller. It holds this fixture's pointer, so TearDown has to remove it before the fixture
        // goes away.
        DeskSettings::SetSoundPlayer([this](const SoundSlot& slot) {
            sounds.push_back(slot.eventName);
            return 1;
        });
        // Printouts are noted as "library:file" instead of reaching a printer, so a test can count
        // receipts by the size of the list.
        SetDeskPrintHook([this](const std::string& library, const std::string& file) {
            printed.push_back(library + ":" + file);
        });
        // Each event whose sound a test counts gets an explicit action before the frame starts. An
        // event that a new test wants to count through Played belongs in this list as well.
        for (const char* event : {"LoanSuccess", "LoanError", "LoanDenied", "ClaimReturn", "LostReturn", "OnHold",
                                  "ItemRequested", "ItemError", "UserError", "NoBorrower", "NoUser"})
            WriteProgramSetting("ErrorAction", event, "Y,S,OK");
    }
    void TearDown() override {
        // Both callbacks point into this fixture and are held outside it; left in place, they
        // would write to a destroyed object when a later test plays a sound or prints.
        DeskSettings::SetSoundPlayer(nullptr);
        SetDeskPrintHook(nullptr);
        PelvoFrameFixture::TearDown();
        // The registry is the process's: later tests of this binary get the pages they expect.
        for (const char* view : {"LoanSession", "LoanUserInfo", "LoanHistory", "ItemLoan", "LoanDatesList",
                                 "LoanDatesInfo"})
            RegisterDeskView(view, nullptr);
    }

    // Registers the three answers that entering a patron needs: C0463 turns the entered text into
    // an id, C0438 fills the panel and C0404 checks for blocks. Any text typed in the bar
    // therefore leads to the same patron. A test that needs another answer to one of them
    // registers it after this call, so that it takes the place of the one given here.
    void PatronReplies(double units, const char* borrower = "Y") {
        // The record carries sign and amount apart: -12.50 goes out as sign "D" with balance
        // 12.50, while zero and positive amounts get "C".
        const vorla::Money balance = *vorla::Money::FromDouble(units);
        Reply<C0463Record>("", [](C0463Record& r) {
            r.patronId = "P000000001";
            r.displayText = "Ada Reader";
            r.patronName = "Ada Reader";
        });
        Reply<C0438Record>("LOANPER", [=](C0438Record& r) {
            r.patronId = "P000000001";
            r.borrowerFlag = borrower;
            r.overrideAllowed = "Y";
            r.balanceSign = balance.IsNegative() ? "D" : "C";
            r.balance = balance.Abs();
            r.displayText = "<b>Ada Reader</b><br>Main Street 1";
        });
        Reply<C0404Record>("RECHECK", [](C0404Record& r) { r.patronId = "P000000001"; });
    }
    // Registers the answers around an item scan that precede the loan itself. Document 5 and
    // sequence 10 are the same numbers LoanReply uses, so the item found, the loan and its session
    // line all speak of one copy.
    void ItemReplies(const char* barcode = "BC-1", const char* library = "LIB01") {
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
        // The item lookup is answered under both sub-functions, so the same helper serves the loan
        // page and the item page.
        for (const char* sub : {"BY-BARCODE", "CIC"})
            Reply<C0461Record>(sub, [=](C0461Record& r) {
                r.barcode = barcode;
                r.documentNumber = 5;
                r.itemSequence = 10;
                r.loanStatus = "N";
                r.displayText = "A book on circulation";
                r.libraries[0] = library;
            });
        Reply<vorla::requests::C0184Record>("", [](vorla::requests::C0184Record&) {});
    }
    // Sets the standing answer to the loan request; a later call replaces it. The reply carries a
    // session line for document 5 whatever the status or conditions are, so a test in which the
    // list stays empty shows that the desk declined to record the line, not that it was never sent
    // one.
    void LoanReply(int status, std::vector<Condition> conditions, std::vector<std::string> blocks = {}) {
        // The filler reads the parameters by reference, so it has to run before LoanReply returns
        // and must not be kept for later.
        Reply<C0441Record>("", [&](C0441Record& r) {
            r.header.returnStatus = status;
            r.conditionCount = static_cast<long>(conditions.size());
            for (std::size_t i = 0; i < conditions.size(); ++i) {
                r.conditions[i].name = conditions[i].name;
                r.conditions[i].flag = conditions[i].flag;
                r.conditions[i].text = conditions[i].text;
            }
            r.overrideAllowed = "Y";
            r.documentNumber = 5;
            r.itemSequence = 10;
            r.loanCode = "LIB01";
            r.loanLineCount = 1;
            r.loanLines = Entries({SessionText(5, 10, "P000000001", "LIB01")});
            r.blockLineCount = static_cast<long>(blocks.size());
            r.blockLines = Entries(blocks);
        });
    }
    // Adds LOAN-ENABLED behind the conditions given, since the desk refuses a loan whose reply
    // does not enable it. Lendable({{"REQUESTED", "Y", ""}}) gives two conditions, REQUESTED
    // first.
    static std::vector<Condition> Lendable(std::vector<Condition> more = {}) {
        more.push_back({"LOAN-ENABLED", "Y", ""});
        return more;
    }

    // Shows the loan page before it fills the bar, so that the views read by Session and Panel
    // exist afterwards. The handler is called directly; tests about focus and keys use Typed
    // instead.
    void EnterPatron() {
        frame_->ShowMainTab(0, 1);
        frame_->GetUserBar()->Edit()->SetText("P1");
        frame_->OnPatronEntered();
    }
    // Enters an item as if its code had been confirmed in the bar. The loan and all its boxes are
    // over when this returns, so answers have to be queued before the call.
    void ScanItem(const char* barcode = "BC-1") {
        frame_->GetItemBar()->Edit()->SetText(barcode);
        frame_->OnItemEntered();
    }
    CirculationContext& Context() { return *GetCirculationContext(); }
    // Session and Panel use the view pointer unchecked: they may be called once the loan page has
    // been shown, by EnterPatron or ShowMainTab(0, 1). Both look the view up anew, so they stay
    // right after a test has replaced its frame.
    LoanSession& Session() { return *frame_->LoanPages().ViewAs<LoanSession>("LoanSession"); }
    LoanUserInfo& Panel() { return *frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo"); }
    std::string ControlText(win::Window& form, int id) { return form.Child(id)->Text(); }
    int LoanLogCount() {
        // The reload comes first so that the count speaks for the stored log and not just for
        // entries held in memory.
        GetDeskSettings()->ReloadLoanLog();
        return GetDeskSettings()->Loans().Count();
    }
    // Counts exact event names since the list was last cleared. The list grows through a whole
    // test, so tests that loop over cases clear it at the start of each round.
    int Played(const std::string& event) {
        int n = 0;
        for (const auto& s : sounds) n += s == event ? 1 : 0;
        return n;
    }

    // Filled by the callbacks set in SetUp: event names in the order played, and one
    // "library:file" text for each printout.
    std::vector<std::string> sounds;
    std::vector<std::string> printed;
};

// Follows one patron and one loan through every place they leave a trace: the requests, the panel,
// the session list and its tab, the log, the sound and the stored request.
TEST_F(LoanDeskTest, APatronAndALoanGoThroughTheDesk) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(-12.50);
    EnterPatron();
    ASSERT_NE(frame_->LoanPages().View("LoanSession"), nullptr);
    EXPECT_EQ(CountSent("C0463"), 1);
    EXPECT_EQ(CountSent("C0438"), 1);
    EXPECT_EQ(CountSent("C0404"), 1);
    EXPECT_EQ(SentLast<C0438Record>("C0438")->header.subFunction, "LOANPER");
    EXPECT_EQ(Panel().ShownPatronId(), "P000000001");
    // The same debt is shown twice with different signs: what is to be paid as 12.50, the balance
    // as -12.50.
    EXPECT_EQ(ControlText(Panel(), LoanUserInfo::kToPay), "12.50");
    EXPECT_EQ(ControlText(Panel(), LoanUserInfo::kBalance), "-12.50");

    ItemReplies();
    LoanReply(0, Lendable());
    // The patron's entry has already sent one C0404, so the refresh after the loan can only be
    // seen as a rise above this number.
    const int checksBefore = CountSent("C0404");
    // Overwriting the bar after the patron was verified separates two fields of the loan request:
    // patronId still comes from the verified patron, while patronKey is taken from the bar's text
    // at the moment of the loan and cut from 30 characters to 20.
    frame_->GetUserBar()->Edit()->SetText(std::string(30, 'X'));
    ScanItem();
    EXPECT_EQ(CountSent("C0184"), 1);
    ASSERT_EQ(CountSent("C0441"), 1);
    auto sent = SentLast<C0441Record>("C0441");
    EXPECT_EQ(sent->patronId, "P000000001");
    EXPECT_EQ(sent->itemBarcode, "BC-1");
    // "00" stands for a request on which no extension question has been answered; the booking test
    // below shows "01" and "02" after an answer.
    EXPECT_EQ(sent->extensionAnswer, "00");
    EXPECT_EQ(sent->overrideLoan, "N");
    EXPECT_EQ(sent->patronKey, std::string(20, 'X'));
    ASSERT_EQ(Session().SessionList().LineCount(), 1);
    std::string text;
    Session().SessionList().GetLineText(text, 0);
    EXPECT_EQ(ParseSessionLine(text).documentNumber, 5);
    // The first tab's title carries the number of loans in the session in brackets.
    EXPECT_NE(Session().ScreenTabs()->GetItemText(0).find("(1)"), std::string::npos);
    EXPECT_EQ(LoanLogCount(), 1);
    EXPECT_EQ(Played("LoanSuccess"), 1);
    EXPECT_GT(CountSent("C0404"), checksBefore);  // the panel was refreshed
    EXPECT_EQ(GetDeskSettings()->lastLoanPatronId, "P000000001");
    // The request's stored barcode went with the recorded loan; its patron stays for the receipts.
    EXPECT_EQ(vorla::pelvo::C0441Request::Instance().ItemBarcode(), "");
    EXPECT_EQ(vorla::pelvo::C0441Request::Instance().PatronId(), "P000000001");

    EXPECT_TRUE(script_->Unexpected().empty());
}

// One row of the refusal test: the conditions of a reply with status 0, and the sound and message
// they must lead to.
struct RefusalCase {
    const char* label;
    std::vector<Condition> conditions;
    const char* sound;
    const char* text;  // part of the message shown
};

TEST_F(LoanDeskTest, EveryRefusalOfTheLoanReplyShowsItsMessageAndRecordsNothing) {
    // The rows also fix which condition wins. The claimed item is on loan as well, yet its own
    // message must appear. A running loan gives two different messages, depending on whether
    // RETURN-ALLOWED comes with it. For a loan not enabled, the text's first five characters are
    // set apart as a code: "R0001No loans" is shown as "R0001 No loans".
    const RefusalCase cases[] = {
        {"running loan not returnable", {{"LOAN-ENABLED", "Y", ""}, {"ON-LOAN", "Y", ""}}, "LoanError",
         "may not be returned"},
        {"running loan not returned",
         {{"LOAN-ENABLED", "Y", ""}, {"ON-LOAN", "Y", ""}, {"RETURN-ALLOWED", "Y", ""}}, "LoanError",
         "could not be returned"},
        {"loan not enabled", {{"LOAN-ENABLED", "N", "R0001No loans for this status"}}, "LoanDenied",
         "R0001 No loans for this status"},
        {"claimed", {{"LOAN-ENABLED", "Y", ""}, {"CLAIMED", "Y", ""}, {"ON-LOAN", "Y", ""}}, "ClaimReturn",
         "claimed"},
        {"lost", {{"LOAN-ENABLED", "Y", ""}, {"LOST", "Y", ""}}, "LostReturn", "lost"},
        {"on hold", {{"LOAN-ENABLED", "Y", ""}, {"ON-HOLD", "Y", ""}}, "OnHold", "hold shelf"},
    };
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    ItemReplies();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        sounds.clear();
        LoanReply(0, c.conditions);
        // One answer is queued per row. The boxes of earlier rows stay in the script's list, so
        // the check compares against the count taken just before the scan.
        script_->AnswerMessageBox(win::cmd::Ok);
        const std::size_t boxes = script_->MessageBoxes().size();
        ScanItem();
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1);
        EXPECT_NE(script_->MessageBoxes().back().text.find(c.text), std::string::npos)
            << script_->MessageBoxes().back().text;
        EXPECT_EQ(Played(c.sound), 1);
        // The reply did contain a session line, so these two checks prove that a refusal keeps it
        // out of both the list and the log.
        EXPECT_EQ(Session().SessionList().LineCount(), 0);
        EXPECT_EQ(LoanLogCount(), 0);
        // The bar is emptied after a refusal, ready for the next item.
        EXPECT_EQ(frame_->GetItemBar()->Edit()->Text(), "");
    }
}

TEST_F(LoanDeskTest, NoticesOfARecordedLoanFollowTheDeskSettings) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    ItemReplies();
    // These two settings work in opposite directions: the first lets the item's note be shown, the
    // second keeps the REQUESTED condition silent. Three notices therefore lead to two boxes.
    GetDeskSettings()->loanCirculationNote = true;
    GetDeskSettings()->wantRequestedMessage = false;
    LoanReply(0, Lendable({{"PELVO-NOTE", "Y", "Fragile binding"},
                           {"MULTI-NORREL", "Y", "3"},
                           {"REQUESTED", "Y", ""}}));
    // One answer for the note and one for the interlibrary count, in that order. A third box would
    // find no answer queued.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    ScanItem();
    ASSERT_EQ(script_->MessageBoxes().size(), 2u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("Fragile binding"), std::string::npos);
    // The number in the message is the condition's own text, "3".
    EXPECT_NE(script_->MessageBoxes()[1].text.find("3 interlibrary"), std::string::npos);
    // With the message switched off the event's sound is left out too, while the loan is still
    // recorded.
    EXPECT_EQ(Played("ItemRequested"), 0);
    EXPECT_EQ(Session().SessionList().LineCount(), 1);
}

TEST_F(LoanDeskTest, AnInterferingBookingRecordsTheLoanWithoutTheServerMessage) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    ItemReplies();
    // The loan is enabled and the booking is just a warning. The exact count of one box below is
    // what shows that no further message follows it.
    LoanReply(0, Lendable({{"INTERFERING-BOOKING", "Y", ""}}));
    script_->AnswerMessageBox(win::cmd::Ok);
    ScanItem();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("booked by another patron"), std::string::npos);
    EXPECT_EQ(Session().SessionList().LineCount(), 1);
    EXPECT_EQ(LoanLogCount(), 1);
}

// Covers a loan answered with status 20, which puts the desk into its block screen until staff
// override or cancel. Both outcomes run in one test, each with its own frame.
TEST_F(LoanDeskTest, BlockedLoansAreOverriddenOrCancelled) {
    for (bool permitted : {true, false}) {
        SCOPED_TRACE(permitted ? "override permitted" : "override refused");
        // The first round has no frame yet. In the second the old one has to be gone before
        // StartFrame builds the next.
        if (frame_)
            frame_.reset();
        sounds.clear();
        ASSERT_TRUE(StartFrame());
        PatronReplies(0);
        EnterPatron();
        ItemReplies();
        LoanReply(20, Lendable(), {"format", "Loan limit reached", "Fines over limit"});
        Reply<C0441Record>("", [&](C0441Record& r) {
            r.header.returnStatus = 20;
            r.conditionCount = 1;
            // The entry is filled by position, flag before name, unlike the Condition rows used
            // with LoanReply.
            r.conditions[0] = {"Y", "LOAN-ENABLED", "", "", ""};
            r.overrideAllowed = permitted ? "Y" : "N";
            r.overrideList = "0200010002";
            r.blockLineCount = 3;
            r.blockLines = Entries({"format", "Loan limit reached", "Fines over limit"});
        });
        ScanItem();
        // BlockState tells what the desk is waiting for: 1 for blocks on a loan, 0 for blocks on
        // the patron and -1 when nothing is pending.
        EXPECT_EQ(Session().BlockState(), 1);
        // The first block line describes the columns and is not a block, so three lines sent give
        // two shown.
        EXPECT_EQ(Session().BlockList().LineCount(), 2);
        EXPECT_EQ(Session().Child(LoanSession::kOverrideLoan)->IsEnabled(), permitted);
        // Both bars are locked while the decision is open, so neither another item nor another
        // patron can be entered in between.
        EXPECT_TRUE(frame_->GetItemBar()->Edit()->IsReadOnly());
        EXPECT_TRUE(frame_->GetUserBar()->Edit()->IsReadOnly());
        EXPECT_EQ(Played("ItemError"), 1);
        if (permitted) {
            // The answer to the repeated request has to be in place before the override, because
            // OnOverrideLoan sends the loan again at once.
            LoanReply(0, Lendable());
            Session().OnOverrideLoan();
            auto sent = SentLast<C0441Record>("C0441");
            EXPECT_EQ(sent->overrideLoan, "Y");
            // The list from the refused reply must go back unchanged with the second request. Just
            // its first ten characters are compared, the length of what the reply contained.
            EXPECT_EQ(sent->overrideList.substr(0, 10), "0200010002");
            EXPECT_EQ(Session().SessionList().LineCount(), 1);
        } else {
            // Counted as a difference, so the check does not depend on how many loans were sent
            // before it.
            const int before = CountSent("C0441");
            Session().OnOverrideLoan();  // disabled: nothing
            EXPECT_EQ(CountSent("C0441"), before);
            // Cancelling gives up the loan without a request, clears the block state and unlocks
            // the bars.
            Session().OnCancelLoan();
            EXPECT_EQ(Session().SessionList().LineCount(), 0);
            EXPECT_FALSE(frame_->GetItemBar()->Edit()->IsReadOnly());
        }
        EXPECT_EQ(Session().BlockState(), -1);
    }
}

// The titles a list's header shows, in column order.
std::vector<std::string> HeaderTitles(AListBox& list) {
    std::vector<std::string> titles;
    // A list without a header gives an empty result, so the comparison fails with a readable
    // message instead of a null access.
    if (list.Header() != nullptr)
        for (const ListBoxColumn& column : list.Header()->Columns()) titles.push_back(column.title);
    return titles;
}

TEST_F(LoanDeskTest, TheSessionAndBlockListsCarryTheirColumnTitles) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    // The session's titles show before its first loan.
    EXPECT_EQ(HeaderTitles(Session().SessionList()), (std::vector<std::string>{"Title", "Due"}));
    ItemReplies();
    // The lengths follow the rule of SessionText: "Code" has 4 characters and 13 of column data,
    // hence 0017, and "Block" gives 0018. As the first block line this becomes the header, which
    // leaves one line in the list.
    const std::string titleLine = "002L0017070L00000Code0018030L00000Block";
    LoanReply(20, Lendable(), {titleLine, "002L0015070L00000L10018030L00000Limit"});
    ScanItem();
    ASSERT_EQ(Session().BlockState(), 1);
    EXPECT_EQ(Session().BlockList().LineCount(), 1);
    EXPECT_EQ(HeaderTitles(Session().BlockList()), (std::vector<std::string>{"Code", "Block"}));
}

// When a booking needs the item back before the normal due date, the desk asks and sends the loan
// a second time with the answer in it. Yes and No both end in a loan; they differ in the answer
// sent.
TEST_F(LoanDeskTest, ABookingThatNeedsTheItemBackAsksAndLendsAgain) {
    for (int answer : {win::cmd::Yes, win::cmd::No}) {
        SCOPED_TRACE(answer == win::cmd::Yes ? "Yes" : "No");
        if (frame_)
            frame_.reset();
        ASSERT_TRUE(StartFrame());
        PatronReplies(0);
        EnterPatron();
        ItemReplies();
        // The desk reads the booking before it asks, so this answer has to be registered as well.
        // It ends the booking on 10 January 2027 at 12:00, before the loan's due date of 15
        // January.
        Reply<C0471Record>("GET", [](C0471Record& r) {
            r.endDate = 20270110;
            r.endTime = 1200;
        });
        // The first reply asks; the second lends.
        C0441Record first;
        first.Clear();
        first.header.returnStatus = 0;
        first.conditionCount = 2;
        first.conditions[0] = {"Y", "LOAN-ENABLED", "", "", ""};
        // The condition's text is a key of fixed widths: 000000005 is the document and the last
        // four digits, 0003, the booking. The two checks on the C0471 request below expect exactly
        // 5 and 3.
        first.conditions[1] = {"Y", "EXTEND-NEEDED", "", "0000000050000100003", ""};
        // The fields must be packed before Image is taken, or the queued reply would not contain
        // them.
        first.Pack();
        // A queued reply is used once and goes before the standing one. The first loan request
        // thus gets the question, and the repeated one gets the LoanReply set next.
        server_->QueueReply("C0441", "", vorla::test::ScriptedReply::FromRecord(first.Image()));
        LoanReply(0, Lendable());
        script_->AnswerMessageBox(answer);
        const int before = CountSent("C0441");
        ScanItem();
        ASSERT_EQ(CountSent("C0441") - before, 2);
        auto booking = SentLast<C0471Record>("C0471");
        EXPECT_EQ(booking->documentNumber, 5);
        EXPECT_EQ(booking->bookingSequence, 3);
        EXPECT_EQ(SentLast<C0441Record>("C0441")->extensionAnswer, answer == win::cmd::Yes ? "01" : "02");
        EXPECT_EQ(Session().SessionList().LineCount(), 1);
    }
}

// Changes the due date of four selected loans in one command and follows how each reply status
// steers the loop: 0 replaces the line, 20 shows a list that can be accepted, 7 marks the line and
// goes on, 3 ends the command.
TEST_F(LoanDeskTest, DueDatesOfSeveralLoansChangeUntilAStoppingStatus) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    AListBox& list = Session().SessionList();
    for (int i = 1; i <= 4; ++i) list.AddLine(SessionText(i, 1, "P000000001", "LIB01"));
    // Index -1 stands for every line. The selection is made by code, so UpdateButtons is called to
    // bring the button's state up to date.
    list.SetSel(-1, true);
    Session().UpdateButtons();
    ASSERT_TRUE(Session().Child(LoanSession::kChangeDate)->IsEnabled());
    // Queues one answer to the next EXTEND request. Failed answers also carry the line with
    // document 9, so a line that still shows its old number afterwards proves that the desk
    // ignored the line of a failed reply.
    auto reply = [&](int status, const char* permitted) {
        C0445Record r;
        r.Clear();
        r.header.returnStatus = status;
        r.header.errorText = "refused";
        r.overrideAllowed = permitted;
        r.loanLineCount = 1;
        r.loanLines = Entries({SessionText(9, 1, "P000000001", "LIB01", "Extended")});
        r.checkLineCount = 2;
        r.checkLines = Entries({"001L", "001L0023100L00000Too late"});
        r.Pack();
        server_->QueueReply("C0445", "EXTEND", vorla::test::ScriptedReply::FromRecord(r.Image()));
    };
    reply(0, "N");      // line 1 changes
    reply(20, "Y");     // line 2: the list, accepted ...
    reply(0, "N");      // ... and sent again
    reply(7, "N");      // line 3 fails and is marked
    reply(3, "N");      // line 4 stops the command
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(6968), 0); });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0); });
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    Session().OnChangeDate();
    EXPECT_EQ(CountSent("C0445"), 5);
    auto last = SentLast<C0445Record>("C0445");
    EXPECT_EQ(last->documentNumber, 4);
    std::string text;
    list.GetLineText(text, 0);
    EXPECT_EQ(ParseSessionLine(text).documentNumber, 9);
    list.GetLineText(text, 1);
    EXPECT_EQ(ParseSessionLine(text).documentNumber, 9);
    // CurrentValue takes no line number, so it has to be read right after the text of the line it
    // is meant for.
    list.GetLineText(text, 2);
    EXPECT_EQ(list.CurrentValue(), 1);  // marked
    EXPECT_EQ(ParseSessionLine(text).documentNumber, 3);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(LoanDeskTest, TheDueDatePageLoadsTheFirstSubLibraryAndPointsAtARefusedField) {
    // Set before the frame starts, so that the page opens with the setting already in force.
    ASSERT_NE(WriteProgramSetting("General", "UpdateDatesDefaultSubLibrary", "N"), 0);
    ASSERT_TRUE(StartFrame());
    // The sub-library field's list: the library's sub-libraries.
    std::vector<std::string> listsAsked;
    // A reply maker is used here instead of a fixed reply, because the test needs to know which
    // table the field asked for. The request has to be unpacked before its table name can be read.
    server_->SetReplyMaker("C0104", "", [&](const std::string& request) {
        vorla::requests::C0104Record r;
        r.SetImage(request);
        r.Unpack();
        listsAsked.push_back(r.tableName);
        r.entryCount = 3;
        // After the format line, an entry is a four-digit length that counts itself, the name,
        // then the code. "West branch" has 11 characters, so 0015 ends the name and WEST1 is what
        // remains.
        r.entryData = Entries({"001L", "001L0015West branchWEST1", "001L0013Main deskSUB01"});
        r.Pack();
        return vorla::test::ScriptedReply::FromRecord(r.Image());
    });
    Reply<C0401Record>("GET", [](C0401Record& r) {
        // The reply names a sub-library other than the one asked for. The page must still report
        // WEST1 below, so its choice comes from the list and not from this field.
        r.subLibrary = "SUB01";
        r.entryCount = 2;
        r.entries[0].itemStatus = "01";
        r.entries[0].patronStatus = "02";
        r.entries[0].dueDate = 20270115;
        r.entries[0].dueHour = 1800;
        r.entries[0].requestedDueDate = 20270115;
        r.entries[0].requestedDueHour = 1800;
        r.entries[1].itemStatus = "03";
        r.entries[1].patronStatus = "04";
        r.entries[1].dueDate = 20270201;
        r.entries[1].requestedDueDate = 20270301;
    });
    // Opening the page loads the table by itself; the single C0401 counted below comes from this
    // call.
    frame_->ShowMainTab(0, 3);
    auto* list = frame_->LoanPages().ViewAs<LoanDatesList>("LoanDatesList");
    auto* info = frame_->LoanPages().ViewAs<LoanDatesInfo>("LoanDatesInfo");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(info, nullptr);
    // Without a stored default the first entry of the sub-library list is loaded.
    ASSERT_FALSE(listsAsked.empty());
    EXPECT_EQ(listsAsked.front(), "SUB-LIBRARY");
    EXPECT_EQ(list->DefaultSubLibrary(), "WEST1");
    EXPECT_EQ(SentLast<C0401Record>("C0401")->subLibrary, "WEST1");
    EXPECT_EQ(CountSent("C0401"), 1);
    ASSERT_EQ(list->List().LineCount(), 2);
    // A code taken in the field (Enter, or a choice in its list) loads that table.
    list->Child(LoanDatesList::kSubLibrary)->SetText("SUB01");
    // Setting the text by code does not count as a choice, so the notification that the field
    // would send is sent by hand.
    list->SendCommand(LoanDatesList::kSubLibrary, win::notify::ValueTaken, list->Child(LoanDatesList::kSubLibrary));
    EXPECT_EQ(SentLast<C0401Record>("C0401")->subLibrary, "SUB01");
    EXPECT_EQ(CountSent("C0401"), 2);
    // The last line is selected and shown below, its hours in time fields.
    EXPECT_EQ(info->Child(LoanDatesInfo::kItemStatus)->Text(), "03");
    for (int id : {LoanDatesInfo::kDueHour, LoanDatesInfo::kRequestedHour})
        EXPECT_NE(dynamic_cast<ATimeEdit*>(info->Child(id)), nullptr) << id;
    // With UpdateDatesDefaultSubLibrary "N" the choice is not written back.
    std::string stored;
    ReadProgramSetting("General", "DatesDefaultSubLibrary", "", stored, 256, 1, 0);
    EXPECT_EQ(stored, "");
    // A refused update (status 20) keeps the values and goes to the named field.
    vorla::test::ReturnFields fields;
    fields.status = 20;
    // The error number is the id of the field that the server objects to, here the due hour.
    fields.errorNumber = LoanDatesInfo::kDueHour;
    fields.errorText = "Hour after closing time";
    server_->SetReply("C0401", "PUT", vorla::test::ScriptedReply::WithReturn(fields));
    // The cast to a reference makes the test fail with an exception if the control is not a time
    // field. 2230 is hours and minutes in one number, 22:30.
    dynamic_cast<ATimeEdit&>(*info->Child(LoanDatesInfo::kDueHour)).SetTimeNumber(2230, nullptr);
    // The change goes to entry 1, the second line, because the last line is the one selected after
    // loading.
    info->OnUpdate();
    EXPECT_EQ(CountSent("C0401"), 3);
    EXPECT_EQ(SentLast<C0401Record>("C0401")->entries[1].dueHour, 2230);
    // The stored entries still hold 2230 after the refusal: the typed value is not rolled back, so
    // it can be corrected in the field.
    EXPECT_EQ(C0401Request::Instance().Entries()[1].dueHour, 2230);
}

TEST_F(LoanDeskTest, TheVerificationIsAskedOncePerPatronAndHoldsAreAnnounced) {
    ASSERT_TRUE(StartFrame());
    GetDeskSettings()->userVerification = true;
    GetDeskSettings()->wantOnHoldMessage = true;
    PatronReplies(0);
    // Replaces the plain RECHECK answer of PatronReplies, so it must come after it. With both
    // flags set, one box speaks of items and interlibrary loans together.
    Reply<C0404Record>("RECHECK", [](C0404Record& r) {
        r.patronId = "P000000001";
        r.itemsOnHold = "Y";
        r.loanItemsOnHold = "Y";
    });
    Reply<vorla::requests::C0106Record>("", [](vorla::requests::C0106Record&) {});
    // One dialog answer and one box answer are queued for the whole test, although the patron is
    // checked again after the loan.
    script_->OnDialog([](win::Dialog& d) {
        d.Child(6036)->SetText("1234");
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
    });
    script_->AnswerMessageBox(win::cmd::Ok);
    EnterPatron();
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(CountSent("C0106"), 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("Items and interlibrary loans"), std::string::npos);
    // A loan refreshes the panel: no second prompt, no second hold message.
    ItemReplies();
    LoanReply(0, Lendable());
    // The RECHECK answer still reports holds here, so the unchanged count of boxes shows that the
    // desk remembers having announced them for this patron.
    ScanItem();
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(Session().SessionList().LineCount(), 1);
    // Cancelling the patron ends the session and empties the panel.
    Panel().OnCancelUser();
    EXPECT_EQ(Session().SessionList().LineCount(), 0);
    EXPECT_EQ(Panel().ShownPatronId(), "");
    EXPECT_FALSE(Context().HasCurrentPatron());
}

// A payment from the panel sends the desk on to the items; review goes to the patron's cash.
TEST_F(LoanDeskTest, APaymentLeadsToTheItemBarAndReviewShowsTheCashPage) {
    // The runner set below captures a local vector, and the runner table outlives the test. The
    // destructor clears the entry even when an ASSERT leaves the test early.
    struct RunnersBack {
        ~RunnersBack() { GetDeskRunners().cashPayment = nullptr; }
    } back;
    std::vector<vorla::Money> paid;
    // Takes the place of the payment dialog: it notes the amount, reports a zero balance and
    // returns 0 as success.
    GetDeskRunners().cashPayment = [&](win::Window*, const std::string&, vorla::Money amount, bool,
                                       vorla::Money& balance) {
        paid.push_back(amount);
        balance = vorla::Money{};
        return 0;
    };
    ASSERT_TRUE(StartFrame());
    PatronReplies(-12.5);
    EnterPatron();
    ASSERT_TRUE(Context().HasCurrentPatron());
    // The focus is put in the patron bar first, so that finding it in the item bar later must be
    // the work of the payment.
    frame_->GetUserBar()->Edit()->SetFocus();
    Panel().SendCommand(LoanUserInfo::kPayCash, win::notify::Clicked, Panel().Child(LoanUserInfo::kPayCash));
    ASSERT_EQ(paid.size(), 1u);
    // The amount is passed on with its sign, so a debt of 12.50 arrives as -12.50.
    EXPECT_EQ(paid[0], -*vorla::Money::FromDouble(12.5));
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    Panel().SendCommand(LoanUserInfo::kReviewCash, win::notify::Clicked, Panel().Child(LoanUserInfo::kReviewCash));
    EXPECT_EQ(frame_->GetActiveNavigateTree()->CurrentTab(), PelvoMainFrame::kUserTab);
    EXPECT_EQ(frame_->Tree(PelvoMainFrame::kUserTab)->GetSelectedId(), 1);
}

TEST_F(LoanDeskTest, PatronBlocksKeepTheBarsDisabledUntilOverridden) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    // Takes the place of the clean RECHECK answer. Of the two lines the first is the format, so
    // the patron has a single block.
    Reply<C0404Record>("RECHECK", [](C0404Record& r) {
        r.patronId = "P000000001";
        r.patronFlag = "Y";
        r.overrideList = "0100070000";
        r.lineCount = 2;
        r.lines = Entries({"001L", "001L0025100L00000Card expired"});
    });
    EnterPatron();
    // State 0 marks blocks on the patron; they come up at the patron's entry, before an item is
    // involved.
    EXPECT_EQ(Session().BlockState(), 0);
    EXPECT_TRUE(Session().Child(LoanSession::kOverrideUser)->IsEnabled());
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->IsReadOnly());
    EXPECT_EQ(Played("UserError"), 1);
    // The decision is taken at the desk and the override list is kept. It travels with the loan
    // request sent later, where its first six characters are checked.
    Session().OnOverrideUser();
    EXPECT_EQ(Session().BlockState(), -1);
    EXPECT_FALSE(frame_->GetItemBar()->Edit()->IsReadOnly());
    // The patron's override goes out with the next loan.
    ItemReplies();
    LoanReply(0, Lendable());
    ScanItem();
    EXPECT_EQ(SentLast<C0441Record>("C0441")->overrideList.substr(0, 6), "010007");
}

// What the librarian types into the focused bar, ended with Enter as a scanner ends it.
void Typed(const std::string& text) {
    // The text goes to whichever control has the focus, so callers set the focus first or rely on
    // the desk having moved it. Unlike EnterPatron and ScanItem, this path also tests how the bars
    // handle the keys.
    win::testing::TypeText(text);
    win::testing::PressKey(win::vk::Return);
}

// An item scanned before any patron: the desk says a patron comes first, sends no loan,
// keeps the code in its bar and puts the focus in the patron bar.
TEST_F(LoanDeskTest, AnItemEnteredWithNoPatronAsksForThePatronFirst) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 1);
    ItemReplies();
    // A loan answer is ready on purpose: a loan sent too early would succeed and be seen in the
    // C0441 count, instead of failing for lack of a reply.
    LoanReply(0, Lendable());
    frame_->GetItemBar()->Edit()->SetFocus();
    script_->AnswerMessageBox(win::cmd::Ok);
    Typed("BC-1");
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes().back().text.find("patron"), std::string::npos)
        << script_->MessageBoxes().back().text;
    EXPECT_EQ(Played("NoUser"), 1);
    EXPECT_EQ(CountSent("C0441"), 0);
    EXPECT_EQ(frame_->GetItemBar()->Edit()->Text(), "BC-1");
    EXPECT_TRUE(frame_->GetUserBar()->Edit()->HasFocus());
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();

    // The patron then taken, the kept code lends with the next Enter in its bar.
    PatronReplies(0);
    // No focus is set here; the text lands in the patron bar because the desk moved the focus
    // there after its message.
    Typed("P1");
    ASSERT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    // The kept code has four characters, so this puts the caret behind it with nothing selected,
    // and Enter alone confirms the code.
    frame_->GetItemBar()->Edit()->SetSel(4, 4);
    win::testing::PressKey(win::vk::Return);
    EXPECT_EQ(CountSent("C0441"), 1);
    EXPECT_EQ(Session().SessionList().LineCount(), 1);
}

// A patron with blocks: the blocks list comes up with the override, and an item scanned
// before staff decide is not lent and not dropped without a word: the desk says what it
// waits for.
TEST_F(LoanDeskTest, AnItemEnteredForABlockedPatronWaitsForTheDecision) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 1);
    PatronReplies(0);
    // Registered after PatronReplies so that this answer, with one block behind its format line,
    // is the one in force.
    Reply<C0404Record>("RECHECK", [](C0404Record& r) {
        r.patronId = "P000000001";
        r.patronFlag = "Y";
        r.overrideList = "0100070000";
        r.lineCount = 2;
        r.lines = Entries({"001L", "001L0025100L00000Card expired"});
    });
    ItemReplies();
    LoanReply(0, Lendable());
    frame_->GetUserBar()->Edit()->SetFocus();
    Typed("P1");
    EXPECT_EQ(Session().BlockState(), 0);
    EXPECT_EQ(Played("UserError"), 1);
    EXPECT_TRUE(Session().Child(LoanSession::kOverrideUser)->IsVisible());
    EXPECT_EQ(Session().BlockList().LineCount(), 1);

    script_->AnswerMessageBox(win::cmd::Ok);
    // The item bar is read-only while the blocks are open, yet Enter in it must still reach the
    // desk and bring up the message.
    frame_->GetItemBar()->Edit()->SetFocus();
    Typed("BC-1");
    EXPECT_EQ(CountSent("C0441"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes().back().text.find("blocks"), std::string::npos)
        << script_->MessageBoxes().back().text;
    EXPECT_EQ(Played("LoanError"), 1);
    // The refused scan leaves the decision open: the state is still 0 and the override button is
    // still visible.
    EXPECT_EQ(Session().BlockState(), 0);
    EXPECT_TRUE(Session().Child(LoanSession::kOverrideUser)->IsVisible());

    // Overridden, the code entered again lends with the patron's override.
    Session().OnOverrideUser();
    ASSERT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    // The code is typed in full again, while in the test above the bar had kept it and Enter was
    // enough.
    Typed("BC-1");
    EXPECT_EQ(CountSent("C0441"), 1);
    EXPECT_EQ(SentLast<C0441Record>("C0441")->overrideList.substr(0, 6), "010007");
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

// The note dialog is confirmed without a change, so the text written back must be the text read:
// one GET and one PUT, both for the loan just recorded.
TEST_F(LoanDeskTest, ALoanNoteIsReadAndWrittenBack) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    ItemReplies();
    LoanReply(0, Lendable());
    ScanItem();
    ASSERT_TRUE(Session().Child(LoanSession::kNote)->IsEnabled());
    Reply<C0423Record>("GET", [](C0423Record& r) {
        r.documentNumber = 5;
        r.itemSequence = 10;
        r.loanNote1 = "Old note";
    });
    Reply<C0423Record>("PUT", [](C0423Record&) {});
    // Confirms the dialog as it opens; the note in the PUT can therefore only come from the GET
    // answer.
    script_->OnDialog([](win::Dialog& d) {
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
    });
    Session().OnNote();
    EXPECT_EQ(CountSent("C0423"), 2);
    auto put = SentLast<C0423Record>("C0423");
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->loanNote1, "Old note");
    EXPECT_EQ(put->documentNumber, 5);
}

// Receipt mode 1 prints after every loan, mode 2 at the end of the session. At the end the lines
// are taken in sets of 200, and each set gives one receipt per library found in it.
TEST_F(LoanDeskTest, ReceiptsPerLoanAndPerSessionInSetsOf200) {
    ASSERT_TRUE(StartFrame());
    PatronReplies(0);
    EnterPatron();
    ItemReplies();
    Reply<C0443Record>("", [](C0443Record& r) { r.printout.file = "receipt.prn"; });
    GetDeskSettings()->loanReceiptMode = 1;
    LoanReply(0, Lendable());
    ScanItem();
    EXPECT_EQ(CountSent("C0443"), 1);
    EXPECT_EQ(printed.size(), 1u);

    // A session of 201 loans of two libraries prints at its end in two sets.
    GetDeskSettings()->loanReceiptMode = 2;
    printed.clear();
    AListBox& list = Session().SessionList();
    // Removes the loan made above, so that the session holds exactly the 201 lines added next and
    // the sets divide as expected.
    list.FreeLines();
    for (int i = 0; i < 201; ++i) list.AddLine(SessionText(100 + i, 1, "P000000001", i % 2 ? "BIB02" : "LIB01"));
    const int before = CountSent("C0443");
    // Ending the session prints from its lines before it empties the list and forgets the last
    // patron.
    Session().EndSession();
    EXPECT_EQ(CountSent("C0443") - before, 3);  // two libraries in the first set, one in the second
    EXPECT_EQ(printed.size(), 3u);
    EXPECT_EQ(list.LineCount(), 0);
    EXPECT_TRUE(GetDeskSettings()->lastLoanPatronId.empty());
}

TEST_F(LoanDeskTest, SessionLinesReadAsBlanksPastTheirEnd) {
    const SessionLine full = ParseSessionLine(SessionKey(12, 3, "P9", "BIB02"));
    EXPECT_EQ(full.documentNumber, 12);
    EXPECT_EQ(full.itemSequence, 3);
    EXPECT_EQ(full.patronId, "P9");
    EXPECT_EQ(full.dueDate, 20270115);
    EXPECT_EQ(full.dueHour, 1800);
    EXPECT_EQ(full.library, "BIB02");
    // This text stops after the patron, at 17 characters. The date begins at offset 57 and the
    // library at 69, so both lie past the end and read as 0 and blank, while the fields before
    // them keep their values.
    const SessionLine cut = ParseSessionLine("000000012000003P9");
    EXPECT_EQ(cut.documentNumber, 12);
    EXPECT_EQ(cut.dueDate, 0);
    EXPECT_EQ(cut.library, "");
    EXPECT_EQ(ParseSessionLine("").documentNumber, 0);
}

TEST_F(LoanDeskTest, ABorrowerThatMayNotBorrowGetsAnEmptyPanel) {
    ASSERT_TRUE(StartFrame());
    // The borrower flag "N" in the C0438 answer is the only difference from a normal patron. The
    // id was found, but it must not stay in the panel or in the context.
    PatronReplies(0, "N");
    script_->AnswerMessageBox(win::cmd::Ok);
    EnterPatron();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("may not borrow"), std::string::npos);
    EXPECT_EQ(Played("NoBorrower"), 1);
    EXPECT_EQ(Panel().ShownPatronId(), "");
    EXPECT_FALSE(Context().HasCurrentPatron());
}

TEST_F(LoanDeskTest, OptionsAreSavedOnlyWithThePrivilege) {
    ASSERT_TRUE(StartFrame());
    // The value 3 has no button of its own in the dialog and shows as "none". The settings have to
    // be loaded again after both are written, since the desk started before them.
    ASSERT_NE(WriteProgramGuiSysSetting("Loan", "PrintReceipt", "3"), 0);
    ASSERT_NE(WriteProgramGuiSysSetting("Loan", "LowerBoundary", "7"), 0);
    GetDeskSettings()->LoadLoanOptions();
    // Refused: the dialog stays open and nothing changes.
    Status("C0111", "", 5);
    script_->AnswerMessageBox(win::cmd::Ok);
    bool noneChecked = false;
    // The checks run inside the open dialog. After the refused OK the window must still exist;
    // Cancel then closes it, as the modal call would not return otherwise.
    script_->OnDialog([&](win::Dialog& d) {
        noneChecked = static_cast<win::Button*>(d.Child(LoanOptionsDlg::kNone))->GetCheck() == 1;
        static_cast<win::Button*>(d.Child(6353))->SetCheck(1);
        d.Send(win::msg::Command, static_cast<win::WParam>(LoanOptionsDlg::kOk), 0);
        EXPECT_TRUE(d.IsWindow());
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
    });
    // The frame's loan options command opens the dialog.
    frame_->Send(win::msg::Command, static_cast<win::WParam>(34024), 0);
    EXPECT_TRUE(noneChecked);
    // Checkbox 6353 belongs to this setting. It was ticked in the refused dialog, so a value still
    // false shows that nothing was taken over.
    EXPECT_FALSE(GetDeskSettings()->loanCirculationNote);
    // Granted: saved, PrintReceipt 3 becomes 0, LowerBoundary kept.
    Reply<vorla::requests::C0111Record>("", [](vorla::requests::C0111Record&) {});
    script_->OnDialog([&](win::Dialog& d) {
        static_cast<win::Button*>(d.Child(6353))->SetCheck(1);
        d.Send(win::msg::Command, static_cast<win::WParam>(LoanOptionsDlg::kOk), 0);
    });
    LoanOptionsDlg second(frame_.get());
    EXPECT_EQ(second.DoModal(), 1);
    auto sent = SentLast<vorla::requests::C0111Record>("C0111");
    EXPECT_EQ(sent->function, "PELVO-DESK");
    EXPECT_TRUE(GetDeskSettings()->loanCirculationNote);
    std::string value;
    ReadProgramGuiSysSetting("Loan", "PrintReceipt", "", value, 256, 1, 0);
    // "None" was shown for the 3 and is stored under its own value, 0. The boundary, which this
    // test does not touch in the dialog, must come out as it went in.
    EXPECT_EQ(value, "0");
    ReadProgramGuiSysSetting("Loan", "LowerBoundary", "", value, 256, 1, 0);
    EXPECT_EQ(value, "7");

    // The return options keep NorrelLoan and ShowRecallMessage.
    GetDeskSettings()->interlibraryLoanReturn = false;
    GetDeskSettings()->showRecallMessage = true;
    script_->OnDialog([&](win::Dialog& d) {
        // Both buttons are set by hand, so that exactly one of the pair is ticked when OK reads
        // them. The session button stands for mode 2.
        static_cast<win::Button*>(d.Child(ReturnOptionsDlg::kSession))->SetCheck(1);
        static_cast<win::Button*>(d.Child(ReturnOptionsDlg::kNone))->SetCheck(0);
        d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Ok), 0);
    });
    ReturnOptionsDlg returns(frame_.get());
    EXPECT_EQ(returns.DoModal(), 1);
    EXPECT_EQ(GetDeskSettings()->lateReturnMessageMode, 2);
    ReadProgramGuiSysSetting("Return", "NorrelLoan", "", value, 256, 1, 0);
    EXPECT_EQ(value, "N");
    ReadProgramGuiSysSetting("Return", "ShowRecallMessage", "", value, 256, 1, 0);
    EXPECT_EQ(value, "Y");
}

// The dialog takes date and hour by reference and writes them back on OK. Hours are numbers such
// as 930 for 9:30; the result is 1 for OK and 2 for Cancel.
TEST_F(LoanDeskTest, TheDueDateDialogHandsBackDateAndHour) {
    ASSERT_TRUE(StartFrame());
    script_->OnDialog([&](win::Dialog& d) {
        // The hour is a time field that opens on the hour passed in.
        auto* shown = dynamic_cast<ATimeEdit*>(d.Child(LoanExtendDlg::kHour));
        ASSERT_NE(shown, nullptr);
        int opened = 0;
        EXPECT_EQ(shown->GetTimeNumber(opened), 1800);
        shown->SetTimeNumber(930, nullptr);
        d.Send(win::msg::Command, static_cast<win::WParam>(LoanExtendDlg::kOk), 0);
    });
    long date = 20270115, hour = 1800;
    EXPECT_EQ(RunLoanExtendDlg(frame_.get(), date, hour), 1);
    EXPECT_EQ(date, 20270115);
    EXPECT_EQ(hour, 930);
    script_->OnDialog([&](win::Dialog& d) { d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0); });
    EXPECT_EQ(RunLoanExtendDlg(frame_.get(), date, hour), 2);
}

// Prepares a log of three loans in two libraries, then uses the history page on it: which buttons
// the selected line allows, receipts for a patron, and clearing.
TEST_F(LoanDeskTest, TheHistoryPrintsPerLibraryJumpsAndClears) {
    ASSERT_TRUE(StartFrame());
    DeskSettings& settings = *GetDeskSettings();
    // The log is emptied first, so that the count of three and the selected line depend on this
    // test's entries alone.
    settings.Loans().Clear();
    for (const auto& [patron, library, document] :
         {std::tuple{"P000000001", "LIB01", 1L}, std::tuple{"P000000002", "LIB01", 2L},
          std::tuple{"P000000001", "BIB02", 3L}}) {
        LoanLogEntry e;
        e.patronId = patron;
        e.patronName = "Reader";
        e.itemLibrary = library;
        e.itemBarcode = "BC-" + std::to_string(document);
        e.documentNumber = document;
        e.itemSequence = 10;
        settings.Loans().AddLoan(e);
    }
    // The log is saved before the page is shown, so the page finds the same three loans whether it
    // reads memory or disk.
    ASSERT_EQ(settings.SaveLoanLog(), 0);
    frame_->ShowMainTab(0, 2);
    auto* history = frame_->LoanPages().ViewAs<LoanHistory>("LoanHistory");
    ASSERT_NE(history, nullptr);
    AListBox& list = history->List();
    ASSERT_EQ(list.LineCount(), 3);
    // The newest line is selected: a loan of another library disables Item only.
    EXPECT_FALSE(history->Child(LoanHistory::kItem)->IsEnabled());
    EXPECT_TRUE(history->Child(LoanHistory::kUser)->IsEnabled());
    EXPECT_TRUE(history->Child(LoanHistory::kPrintUser)->IsEnabled());
    // The patron's loans of two libraries give two receipts.
    Reply<C0443Record>("", [](C0443Record& r) { r.printout.file = "receipt.prn"; });
    // The selected line belongs to P000000001, whose loans are document 1 of LIB01 and document 3
    // of BIB02: one receipt per library. Document 2 belongs to another patron and is left out.
    history->OnPrintPatron();
    EXPECT_EQ(CountSent("C0443"), 2);
    EXPECT_EQ(printed.size(), 2u);
    list.SetSel(-1, false);
    list.SetSel(0, true);
    history->UpdateButtons();
    EXPECT_TRUE(history->Child(LoanHistory::kItem)->IsEnabled());
    // Clear empties loan.log on disk.
    history->OnClear();
    EXPECT_EQ(list.LineCount(), 0);
    EXPECT_FALSE(history->Child(LoanHistory::kPrint)->IsEnabled());
    EXPECT_TRUE(history->Child(LoanHistory::kClear)->IsEnabled());
    EXPECT_EQ(LoanLogCount(), 0);
    std::ifstream file(DeskSettings::LogFilePath("loan.log"));
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(content.empty());
}

// Shows the loan of the current item under three answers: renewable, not renewable, and no loan at
// all. No patron is entered first, so the one found in the context at the end of the "A" round
// came from the borrower button.
TEST_F(LoanDeskTest, TheItemLoanShowsTheLoanAndJumpsToTheBorrower) {
    ASSERT_TRUE(StartFrame());
    ItemReplies();
    frame_->ShowMainTab(3, -1);
    frame_->GetItemBar()->Edit()->SetText("BC-1");
    frame_->OnItemEntered();
    ASSERT_TRUE(Context().HasCurrentItem());
    for (const char* status : {"A", "N"}) {
        SCOPED_TRACE(status);
        Reply<C0462Record>("", [&](C0462Record& r) {
            r.loanStatus = status;
            r.text = "<b>On loan</b> until 15.01.2027";
        });
        // The form is built apart from the frame's own pages and lives for one round, so nothing
        // shown for one status carries over to the next.
        ItemLoan form;
        ASSERT_TRUE(form.CreateView(*frame_, 4711, {0, 0, 600, 300}));
        form.RefreshForm();
        EXPECT_TRUE(form.Child(ItemLoan::kBorrower)->IsEnabled());
        EXPECT_TRUE(form.Child(ItemLoan::kLog)->IsEnabled());
        // Renew only for a loan the server calls renewable ("A").
        EXPECT_EQ(form.Child(ItemLoan::kRenew)->IsEnabled(), status[0] == 'A');
        if (status[0] == 'N') {
            const int asked = CountSent("C0462");
            // The handler is called although its button is disabled: it must check for itself and
            // send nothing.
            form.OnRenew();
            EXPECT_EQ(CountSent("C0462"), asked);
            EXPECT_EQ(script_->DialogsRun(), 0);
        }
        if (status[0] == 'A') {
            // The borrower button needs two steps: C0413 gives the borrower's id, then that patron
            // is loaded through the answers of PatronReplies.
            Reply<C0413Record>("", [](C0413Record& r) { r.patronId = "P000000001"; });
            PatronReplies(0);
            form.OnBorrower();
            EXPECT_EQ(Context().patronId, "P000000001");
        }
    }
    // No loan: the server refuses, the form is empty and disabled.
    Status("C0462", "", 4);
    // The refusal brings up one message box, so its answer is queued before the form asks the
    // server.
    script_->AnswerMessageBox(win::cmd::Ok);
    ItemLoan form;
    ASSERT_TRUE(form.CreateView(*frame_, 4712, {0, 0, 600, 300}));
    form.RefreshForm();
    EXPECT_FALSE(form.Child(ItemLoan::kBorrower)->IsEnabled());
    EXPECT_EQ(form.IsFormEnabled(), 0);
}

// The screen tabs, lists and texts of the loan desk's forms take the height of their pane
// as well as its width (a taller window shows more loans and more of the patron's text);
// the buttons keep their place and size at the top.
TEST_F(LoanDeskTest, TheDeskFormsListsAndTextsTakeTheHeightOfTheirPane) {
    ASSERT_TRUE(StartFrame());
    // One form to measure: how to create it, the controls that must grow and one button that must
    // not. The factory is needed because the forms are of different types and each is built inside
    // the loop.
    struct Case {
        const char* form;
        std::function<std::unique_ptr<ABaseFormView>()> make;
        std::vector<int> stretched;
        int button;
    };
    const Case cases[] = {
        {"LoanSession", [] { return std::make_unique<LoanSession>(); },
         {LoanSession::kTabs, LoanSession::kSessionList, LoanSession::kBlockList}, LoanSession::kPrintSession},
        {"LoanUserInfo", [] { return std::make_unique<LoanUserInfo>(); },
         {LoanUserInfo::kTabs, LoanUserInfo::kBrowser}, LoanUserInfo::kPayCash},
        {"LoanDatesList", [] { return std::make_unique<LoanDatesList>(); },
         {LoanDatesList::kTabs, LoanDatesList::kList}, LoanDatesList::kRefresh},
        {"ItemLoan", [] { return std::make_unique<ItemLoan>(); }, {ItemLoan::kBrowser}, ItemLoan::kRenew},
    };
    constexpr int kTaller = 200;
    int id = 4800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<ABaseFormView> form = c.make();
        // Every form gets its own window id, from 4801 on, and the same starting size, so that the
        // heights compared below differ by the move alone.
        ASSERT_TRUE(form->CreateView(*frame_, ++id, {0, 0, 1400, 900}));
        std::map<int, win::Rect> before;
        for (int control : c.stretched) before[control] = form->Child(control)->WindowRect();
        const win::Rect button = form->Child(c.button)->WindowRect();
        // Just the height changes, from 900 to 1100. A stretched control must take all 200 of the
        // difference and keep its top and width.
        form->Move({0, 0, 1400, 900 + kTaller});
        for (int control : c.stretched) {
            SCOPED_TRACE(control);
            const win::Rect after = form->Child(control)->WindowRect();
            EXPECT_EQ(after.top, before[control].top);
            EXPECT_EQ(after.Width(), before[control].Width());
            EXPECT_EQ(after.Height(), before[control].Height() + kTaller);
        }
        const win::Rect buttonAfter = form->Child(c.button)->WindowRect();
        EXPECT_EQ(buttonAfter.top, button.top);
        EXPECT_EQ(buttonAfter.Height(), button.Height());
    }
}

// The session page with a patron and loans, its block screen and the dialogs, in both
// reading directions (VORLA_PELVO_SNAPSHOTS names the folder; a temporary one otherwise).
TEST_F(LoanDeskTest, SnapshotsInBothReadingDirections) {
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    ASSERT_TRUE(StartFrame());
    // A fixed size keeps the pictures of both directions comparable.
    frame_->Move({0, 0, 1200, 800});
    PatronReplies(-12.50);
    EnterPatron();
    ItemReplies();
    LoanReply(0, Lendable());
    ScanItem();
    // The same barcode is scanned again, but the reply now speaks of document 6, so the session
    // gains a second line from another library.
    Reply<C0441Record>("", [](C0441Record& r) {
        r.conditionCount = 1;
        r.conditions[0] = {"Y", "LOAN-ENABLED", "", "", ""};
        r.documentNumber = 6;
        r.itemSequence = 10;
        r.loanLineCount = 1;
        r.loanLines = Entries({SessionText(6, 10, "P000000001", "BIB02", "Second title")});
    });
    ScanItem();
    Reply<C0401Record>("GET", [](C0401Record& r) {
        r.entryCount = 2;
        r.entries[0] = {"01", "02", "", 0, 20270115, "", 0, 1800, "", 0, 20270115, "", 0, 1800, 0};
        r.entries[1] = {"03", "04", "", 0, 20270201, "", 0, 1200, "", 0, 20270301, "", 0, 1000, 0};
    });
    Reply<C0462Record>("", [](C0462Record& r) {
        r.loanStatus = "A";
        r.text = "<b>On loan</b> to Ada Reader until 15.01.2027";
    });
    // Left to right comes first, because the switch of language is not undone inside the loop.
    for (bool rtl : {false, true}) {
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        if (rtl) {
            // The frame has to accept the change of direction by returning 1 before the language
            // is selected and the loan page shown again.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            GetLanguageList()->SelectLanguage(1);
            frame_->ShowMainTab(0, 1);
        }
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("loan-session" + suffix)).string()));
        Reply<C0441Record>("", [](C0441Record& r) {
            r.header.returnStatus = 20;
            r.conditionCount = 1;
            r.conditions[0] = {"Y", "LOAN-ENABLED", "", "", ""};
            r.overrideAllowed = "Y";
            r.blockLineCount = 3;
            r.blockLines = Entries({"001L", "001L0040100L00000Loan limit reached (5 of 5)",
                                    "001L0040100L00000Fines over the limit: 40.00"});
        });
        // This answer has status 20, so the scan brings up the block screen for the picture. The
        // cancel after it closes that state, or the bars would stay locked for the pages that
        // follow.
        ScanItem();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("loan-blocks" + suffix)).string()));
        Session().OnCancelLoan();
        // The history, the due-date page and the item's loan.
        frame_->ShowMainTab(0, 2);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("loan-history" + suffix)).string()));
        frame_->ShowMainTab(0, 3);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("loan-dates" + suffix)).string()));
        frame_->ShowMainTab(3, 8);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("item-loan" + suffix)).string()));
        frame_->ShowMainTab(0, 1);
        for (int which = 0; which < 3; ++which) {
            // The picture is taken from inside the running dialog, and Cancel then ends it without
            // saving. The handler reads the loop's variables by reference, which holds because the
            // dialog runs before the loop moves on.
            script_->OnDialog([&](win::Dialog& d) {
                const char* names[] = {"loan-options", "return-options", "loan-extend"};
                EXPECT_TRUE(win::SaveWindowImage(d, (out / (names[which] + suffix)).string()));
                d.Send(win::msg::Command, static_cast<win::WParam>(win::cmd::Cancel), 0);
            });
            if (which == 0) {
                LoanOptionsDlg dlg(frame_.get());
                dlg.DoModal();
            } else if (which == 1) {
                ReturnOptionsDlg dlg(frame_.get());
                dlg.DoModal();
            } else {
                long date = 20270115, hour = 1800;
                RunLoanExtendDlg(frame_.get(), date, hour);
            }
        }
    }
}

// The scanned item is document 5, sequence 10. The desk asks only when the patron has a booking
// for a different copy and the setting is on: a booking of sequence 20 leads to the question, one
// of sequence 10 does not. Yes goes on to the loan, No sends none.
TEST_F(LoanDeskTest, APatronsBookingOfAnotherCopyIsAskedAboutBeforeTheLoan) {
    // One row of the test. The answer is 0 in rows where no question may appear, and it is not
    // queued there.
    struct Case {
        const char* label;
        const char* setting;
        long bookedItem;  // 0: no booking
        int answer;
        bool asked, lent;
    } cases[] = {
        {"another copy, Yes", "Y", 20, win::cmd::Yes, true, true},
        {"another copy, No", "Y", 20, win::cmd::No, true, false},
        {"this copy", "Y", 10, 0, false, true},
        {"no booking", "Y", 0, 0, false, true},
        {"check off", "N", 20, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (frame_)
            frame_.reset();
        // Written before the frame starts, as each round needs the desk to begin with its own
        // value.
        WriteProgramSetting("Loan", "CheckPatronBooking", c.setting);
        ASSERT_TRUE(StartFrame());
        PatronReplies(0);
        EnterPatron();
        ItemReplies();
        // The barcode is resolved to document and sequence first, so that the desk can compare the
        // scanned copy with the booked one.
        Reply<vorla::requests::C0105Record>("", [](vorla::requests::C0105Record& r) {
            r.documentNumber = 5;
            r.itemSequence = 10;
        });
        Reply<C0471Record>("PATRON_BK", [&](C0471Record& r) {
            r.patronBooking = c.bookedItem != 0 ? 1 : 0;
            r.documentNumber = 5;
            r.itemSequence = c.bookedItem;
        });
        LoanReply(0, Lendable());
        const std::size_t boxes = script_->MessageBoxes().size();
        // The counts taken here keep each row independent of the requests made by the rows before
        // it.
        const int loans = CountSent("C0441"), checks = CountSent("C0471");
        if (c.asked)
            script_->AnswerMessageBox(c.answer);
        ScanItem();
        EXPECT_EQ(script_->MessageBoxes().size() > boxes, c.asked);
        EXPECT_EQ(CountSent("C0441") - loans, c.lent ? 1 : 0);
        // With the setting on, the booking is looked up exactly once per scan, even when there is
        // none to find; with it off the request is not sent at all.
        EXPECT_EQ(CountSent("C0471") - checks, *c.setting == 'Y' ? 1 : 0);
    }
}

}  // namespace
