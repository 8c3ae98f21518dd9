// The item's booking list in the frame, headless, through the real router to the
// stand-in server: the actions it shares with the other booking lists as a table.
#include <gtest/gtest.h>

#include <cstdio>

#include "PelvoFrameFixture.h"
#include "circulation/HoldServices.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/BookingExpand.h"
#include "pelvo/holds/BookingFiltersDlg.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/ItemServices.h"
#include "platform/win/Dialog.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

// Builds one list line: a head, the shown text and the hidden key. The four-digit number is the
// length of the text plus 13 and leaves the key out, so "P0001" gives 0018.
std::string Line(const std::string& shown, const std::string& key) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// The key is document, item, request and the deliverable mark in 9, 6, 4 and 1 characters. Request
// 1 with Y gives 0000010020000100001Y, which ParseBookingKey takes apart by position.
std::string BookingKeyText(int request, char deliverable) {
    char key[32];
    std::snprintf(key, sizeof key, "%09d%06d%04d%c", 1002, 10, request, deliverable);
    return key;
}

// Opens the item's, the patron's or the library's booking page on the same two bookings, the first
// deliverable and the second not. Printing and tag operations are caught by hooks and noted in
// outputs_, so tests can check what an action put out as well as what it sent.
class BookingListTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        // The programs and records are registered before the frame starts, since the frame's pages
        // are built from them.
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        c.documentNumber = 1002;
        c.itemSequence = 10;
        c.itemBarcode = "B1002";
        // Nothing is printed: the file name is noted as "print:" and the name, and a tag operation
        // below as "rfid:" and its number.
        hooks_.printFile = [this](const std::string&, const std::string& file) {
            outputs_.push_back("print:" + file);
        };
        hooks_.rfid = [this](long, long, int operation) {
            outputs_.push_back("rfid:" + std::to_string(operation));
            return 0;
        };
        // The hooks and their lambdas belong to this object, so TearDown has to take them off
        // before it is destroyed.
        SetDeskOutputHooks(&hooks_);
        Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        // Each action names a file after itself, so an entry such as print:LOAN.xml shows which
        // action printed.
        for (const char* sub : {"DELIVER", "LOAN", "PRINT", "REALLOC", "DELETE"})
            Reply<C0471Record>(sub, [sub](C0471Record& r) { r.printoutFile = std::string(sub) + ".xml"; });
        c.patronId = "P0001";
        // The item's and the patron's list get the same lines, so that the table tests can run
        // unchanged on either page.
        for (const char* sub : {"ITEM_BOOK", "USER_BOOK"})
            Reply<C0415Record>(sub, [](C0415Record& r) {
                const std::vector<std::string> lines{Line("Patron", ""), Line("P0001", BookingKeyText(1, 'Y')),
                                                     Line("P0004", BookingKeyText(2, 'N'))};
                r.lineCount = static_cast<long>(lines.size());
                r.lines = vorla::test::Entries(lines);
                r.moreFlag = "N";
            });
        AdminPage({Line("P0001", BookingKeyText(1, 'Y')), Line("P0004", BookingKeyText(2, 'N'))}, false);
        Reply<C0406Record>("", [](C0406Record& r) { r.description = "Seminar copy"; });
        // The booking code is left unset here, and it therefore appears as two blanks in the
        // location filters expected further down.
        Reply<C0471Record>("GET", [](C0471Record& r) {
            r.bookingPatronId = "P0001";
            r.patronName = "Ann Reader";
            r.pickupLocation = "MAIN";
            r.startDate = 20261221;
            r.startTime = 900;
            r.endDate = 20261222;
            r.endTime = 1700;
            r.delivery = "N";
            r.anyItem = "N";
        });
    }
    // The administration list's START_LIST answer: a header, then `lines`.
    void AdminPage(std::vector<std::string> lines, bool more, const char* sub = "START_LIST") {
        // The heading is put in front here, so callers pass bookings only. The line count sent
        // includes it, although the list does not count it as a line.
        lines.insert(lines.begin(), Line("Barcode", ""));
        Reply<C0472Record>(sub, [&](C0472Record& r) {
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = more ? "Y" : "N";
        });
    }
    void TearDown() override { SetDeskOutputHooks(nullptr); }

    enum Which { kItemPage, kPatronPage, kAdminPage };
    static const char* NameOf(int which) {
        return which == kItemPage ? " (item page)" : which == kPatronPage ? " (patron page)" : " (library page)";
    }
    // The item's page (tree item 11), the patron's (15) or the library's (administration 1).
    BookingList& PageOf(int which) {
        // Every branch ends in RefreshForm, so the page is read with the answers of the current
        // round even when it was already open.
        if (which == kItemPage)
            return Page();
        if (which == kAdminPage)
            return Admin();
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 15);
        auto* view = frame_->UserPages().ViewAs<UserBookingList>("UserBookingList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    PelvoAdminBookingList& Admin() {
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
        auto* view = frame_->AdminPages().ViewAs<PelvoAdminBookingList>("PelvoAdminBookingList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    BookingExpand& DetailOf(BookingList& page) {
        EXPECT_NE(page.Detail(), nullptr);
        return *page.Detail();
    }
    ItemBookingList& Page() {
        // The item list is opened once first when its view does not exist yet; the booking page is
        // shown after it.
        if (frame_->ItemPages().View("ItemList") == nullptr)
            frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 11);
        auto* view = frame_->ItemPages().ViewAs<ItemBookingList>("ItemBookingList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    static void Select(BookingList& form, AListBox& list, int line) {
        // The list's own call only moves the selection. The notification is sent by hand so that
        // the form sets its key, buttons and detail, and the id comes from the form because it
        // differs between pages.
        list.SetCurSel(line);
        form.Send(win::msg::Command, win::MakeWParam(form.Ids().list, win::notify::ListSelChange), 0);
    }
    // The last request of `code` with `sub`.
    template <class R>
    std::unique_ptr<R> SentLastOf(const std::string& code, const std::string& sub) const {
        // Goes through all requests and keeps the last match. Without a match the record comes
        // back as it was made, so a test should also check the count.
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && request.subFunction == sub) {
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    std::vector<std::string> Subs(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                out.push_back(request.subFunction);
        return out;
    }
    // Counts from the start of the test. Opening a page already sends list requests, so most
    // checks compare with a number taken just before the action.
    std::size_t Count(const std::string& code, const std::string& sub) const {
        std::size_t n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // One answer with objections, the override allowed or not.
    void QueueObjection(const std::string& sub, bool overridable) {
        // Serves a single request with status 20, a heading and one objection. The flag decides
        // whether the list offers OK, and a repeated request then gets the standing answer.
        C0471Record r;
        r.Clear();
        r.header.returnStatus = 20;
        r.header.errorText = "objection";
        r.confirmFlag = overridable ? "Y" : "N";
        const std::vector<std::string> lines{Line("Message", ""), Line("The item is on loan", "")};
        r.itemCount = static_cast<long>(lines.size());
        r.items = vorla::test::Entries(lines);
        r.Pack();
        server_->QueueReply("C0471", sub, ScriptedReply::FromRecord(r.Image()));
    }

    DeskOutputHooks hooks_;
    std::vector<std::string> outputs_;
};

TEST_F(BookingListTest, SelectionSetsTheButtons) {
    ItemBookingList& page = Page();
    ASSERT_EQ(page.List().LineCount(), 2);
    // The last line is selected: its booking cannot be delivered yet.
    EXPECT_EQ(page.Key(), (BookingKey{1002, 10, 2, 'N'}));
    EXPECT_FALSE(page.Child(ItemBookingList::kDeliver)->IsEnabled());
    Select(page, page.List(), 0);
    EXPECT_EQ(page.Key(), (BookingKey{1002, 10, 1, 'Y'}));
    EXPECT_TRUE(page.Child(ItemBookingList::kDeliver)->IsEnabled());
    // No current item: an empty, disabled list.
    GetCirculationContext()->documentNumber = 0;
    GetCirculationContext()->itemBarcode.clear();
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    // With no line left the key is all zero, so no action can still refer to the booking selected
    // before.
    EXPECT_EQ(page.Key(), BookingKey{});
}

TEST_F(BookingListTest, AShortOrMissingLineReadsAsBlanks) {
    // A list without a selected line has no text, so null has to be accepted and gives the zero
    // key.
    EXPECT_EQ(ParseBookingKey(nullptr), BookingKey{});
    // Nine characters hold just the document. The item lies beyond the end and reads as 0 instead
    // of whatever follows in memory.
    const BookingKey shortKey = ParseBookingKey("000001002");
    EXPECT_EQ(shortKey.documentNumber, 1002);
    EXPECT_EQ(shortKey.itemSequence, 0);
}

// Delete: the letter is printed only once the booking is gone; a failed letter stops it.
TEST_F(BookingListTest, DeletionAndItsLetter) {
    // The order is letter, deletion, print. A refused letter stops before DELETE; a refused
    // deletion comes after the letter was made, so it was requested but must not be printed.
    struct Case {
        const char* label;
        const char* wantLetter;
        const char* wantNote;
        int letterStatus;  // of C0448
        int deleteStatus;  // of C0471 DELETE
        bool letterSent, deleteSent, printed;
    } cases[] = {
        {"no letter", "N", "N", 0, 0, false, true, false},
        {"letter, no note", "Y", "N", 0, 0, true, true, true},
        {"letter with its note", "Y", "Y", 0, 0, true, true, true},
        {"deletion refused", "Y", "N", 0, 30, true, true, false},
        {"letter refused", "Y", "N", 30, 0, true, false, false},
    };
    for (const int which : {kItemPage, kPatronPage, kAdminPage})
    for (const Case& c : cases) {
        const bool patron = which == kPatronPage;
        SCOPED_TRACE(std::string(c.label) + NameOf(which));
        // The patron's page reads its own section, while the item's and the library's page share
        // the item section.
        WriteProgram("pelvo.ini", std::string(patron ? "[UserBookingList]" : "[ItemBookingList]") +
                                      "\nWantDeleteLetter=" + c.wantLetter + "\nWantDeleteLetterNote=" +
                                      c.wantNote + "\n");
        if (c.letterStatus != 0)
            Status("C0448", "BOOKING", c.letterStatus);
        else
            Reply<C0448Record>("BOOKING", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        // The successful answer is set again in each round, or the refusal of an earlier case
        // would still stand.
        if (c.deleteStatus != 0)
            Status("C0471", "DELETE", c.deleteStatus);
        else
            Reply<C0471Record>("DELETE", [](C0471Record&) {});
        BookingList& page = PageOf(which);
        Select(page, page.List(), 0);
        // Both numbers are taken after the page has opened, so only what the click sends is
        // judged.
        const std::size_t letters = Count("C0448", "BOOKING"), deletes = Count("C0471", "DELETE");
        outputs_.clear();
        // The first box asks whether to delete. A second is expected only where the server refuses
        // the letter or the deletion, and it tells of that refusal.
        script_->AnswerMessageBox(cmd::Yes);
        if (c.letterStatus != 0 || c.deleteStatus != 0)
            script_->AnswerMessageBox(cmd::Ok);
        // The note is asked for only when both settings are on; the table has no case with a note
        // and no letter.
        if (*c.wantNote == 'Y')
            script_->OnDialog([](win::Dialog& d) {
                d.Item(DeletionNoteDialog::kNote)->SetText("Call us");
                d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            });
        Click(page, page.Ids().del);
        EXPECT_EQ(Count("C0448", "BOOKING"), letters + (c.letterSent ? 1 : 0));
        EXPECT_EQ(Count("C0471", "DELETE"), deletes + (c.deleteSent ? 1 : 0));
        if (c.letterSent && *c.wantNote == 'Y') {
            // Runs through all letter requests and keeps the note of the last one, which is this
            // round's, as earlier rounds have left theirs in the same log.
            EXPECT_EQ(server_->Requests().empty() ? "" : [&] {
                C0448Record r;
                for (const auto& q : server_->Requests())
                    if (q.serviceCode == "C0448") {
                        r.SetImage(q.request);
                        r.Unpack();
                    }
                return r.note;
            }(), "Call us");
        }
        // Only the letter's file is looked for. The DELETE answer of this test names no file, so
        // it adds nothing to the list.
        const bool printed = std::find(outputs_.begin(), outputs_.end(), "print:letter.xml") != outputs_.end();
        EXPECT_EQ(printed, c.printed);
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_TRUE(script_->Unexpected().empty());
    }
}

// Deliver and loan: objections shown, overridden only when allowed and accepted.
TEST_F(BookingListTest, DeliverAndLoanThroughTheServersObjections) {
    // Two sends mean the objection was shown, accepted and the request repeated with the override.
    // In the other cases one send either succeeds at once or ends with the objection.
    struct Case {
        const char* label;
        const char* sub;
        int button;
        bool overridable;
        bool accept;
        std::size_t sends;
        bool done;
    } cases[] = {
        {"deliver at once", "DELIVER", ItemBookingList::kDeliver, false, false, 1, true},
        {"deliver overridden", "DELIVER", ItemBookingList::kDeliver, true, true, 2, true},
        {"deliver not overridable", "DELIVER", ItemBookingList::kDeliver, false, false, 1, false},
        {"loan overridden", "LOAN", ItemBookingList::kLoan, true, true, 2, true},
        {"loan declined", "LOAN", ItemBookingList::kLoan, true, false, 1, false},
    };
    for (const int which : {kItemPage, kPatronPage, kAdminPage})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + NameOf(which));
        // The loan prints its receipt only with this setting on, and the table expects the file
        // after a successful loan.
        GetDeskSettings()->loanReceiptMode = 1;
        BookingList& page = PageOf(which);
        Select(page, page.List(), 0);
        const std::string label = c.label;
        // The label decides whether an objection is queued: any case without "at once" in its text
        // gets one. A new or renamed label has to respect that.
        const bool objection = label.find("at once") == std::string::npos;
        if (objection)
            QueueObjection(c.sub, c.overridable);
        const std::size_t before = Count("C0471", c.sub);
        outputs_.clear();
        // The item's and the patron's page use the same button ids, but the library's page has its
        // own, so the table's id is translated for it.
        const int button = which != kAdminPage                     ? c.button
                           : c.button == ItemBookingList::kDeliver ? PelvoAdminBookingList::kDeliver
                                                                   : PelvoAdminBookingList::kLoan;
        // Delivering asks for confirmation before anything is sent; a loan does not, so an answer
        // queued for it would be left over.
        if (c.button == ItemBookingList::kDeliver)
            script_->AnswerMessageBox(cmd::Yes);
        bool okOffered = false;
        if (objection)
            script_->OnDialog([&](win::Dialog& list) {
                // A list without an override may leave OK out or merely disable it, and both count
                // as not offered. The finding is checked after the click, when the list has
                // closed.
                okOffered = list.Item(cmd::Ok) != nullptr && list.Item(cmd::Ok)->IsEnabled();
                if (c.accept && okOffered)
                    list.SendCommand(cmd::Ok, 0, list.Item(cmd::Ok));
                else
                    list.EndDialog(cmd::Cancel);
            });
        Click(page, button);
        // With booking 1 overridden the difference is 2: the request that met the objection and
        // its repetition.
        EXPECT_EQ(Count("C0471", c.sub) - before, c.sends);
        if (objection) {
            EXPECT_EQ(okOffered, c.overridable);
        }
        const std::string file = std::string("print:") + c.sub + ".xml";
        EXPECT_EQ(std::find(outputs_.begin(), outputs_.end(), file) != outputs_.end(), c.done);
        // A loan also performs tag operation 2, and only when it went through. A declined loan
        // must leave the tag as it was.
        if (std::string(c.sub) == "LOAN") {
            EXPECT_EQ(std::find(outputs_.begin(), outputs_.end(), "rfid:2") != outputs_.end(), c.done);
        }
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_TRUE(script_->Unexpected().empty());
    }
}

// The item list prints the loan receipt only when the desk asks for receipts; the tag is
// unsecured either way.
TEST_F(BookingListTest, LoanReceiptFollowsTheDeskSetting) {
    // The setting is changed between two loans of the same booking. Only the receipt follows it;
    // operation 2 is expected both times.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GetDeskSettings()->loanReceiptMode = mode;
        ItemBookingList& page = Page();
        Select(page, page.List(), 0);
        outputs_.clear();
        Click(page, ItemBookingList::kLoan);
        EXPECT_EQ(std::find(outputs_.begin(), outputs_.end(), "print:LOAN.xml") != outputs_.end(), mode == 1);
        EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "rfid:2"), outputs_.end());
    }
}

TEST_F(BookingListTest, PrintLeavesTheListAndReallocateReloadsIt) {
    ItemBookingList& page = Page();
    Select(page, page.List(), 0);
    // Opening the page has already read the list, so the number so far is the base for both
    // actions.
    const std::size_t lists = Count("C0415", "ITEM_BOOK");
    outputs_.clear();
    Click(page, ItemBookingList::kPrint);
    EXPECT_EQ(Count("C0471", "PRINT"), 1u);
    // Printing changes nothing in the bookings, so the list stays as it is and keeps its
    // selection.
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists);
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "print:PRINT.xml"), outputs_.end());
    Click(page, ItemBookingList::kReallocate);
    EXPECT_EQ(Count("C0471", "REALLOC"), 1u);
    // Reallocation may change the bookings, so the list is read exactly once more.
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists + 1);
    EXPECT_TRUE(script_->Unexpected().empty());
}

// --- the library's list ------------------------------------------------------------------------

TEST_F(BookingListTest, WithoutALibraryTheLibrarysListIsEmptyAndDisabled) {
    PelvoAdminBookingList& page = Admin();
    ASSERT_EQ(page.List().LineCount(), 2);
    GetCirculationContext()->libraryCode.clear();
    // The library is read from the context at each refresh, so clearing it takes effect here
    // without opening the page anew.
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    // Even the filters are off, unlike the case of bookings in use, where they stay available.
    EXPECT_FALSE(page.IsEnabledControl(PelvoAdminBookingList::kFilters));
    EXPECT_FALSE(DetailOf(page).Loaded());
    EXPECT_EQ(DetailOf(page).Key(), BookingKey{});
    GetCirculationContext()->libraryCode = "LIB01";
}

TEST_F(BookingListTest, TheLibrarysListPagesOnFromTheLastLineOnlyWhileMoreFollow) {
    // Set before the page opens, because opening it already fetches the first page together with
    // the mark that more follow.
    AdminPage({Line("P0001", BookingKeyText(1, 'Y')), Line("P0004", BookingKeyText(2, 'N'))}, true);
    PelvoAdminBookingList& page = Admin();
    ASSERT_EQ(page.List().LineCount(), 2);
    AdminPage({Line("P0007", BookingKeyText(3, 'N'))}, false, "NEXT_LIST");
    auto listEnd = [&] {
        // This is the notification by which the list says that its end has been reached.
        page.Send(win::msg::Command, win::MakeWParam(PelvoAdminBookingList::kList, kListWantsMoreAfter), 0);
    };
    listEnd();
    EXPECT_EQ(Count("C0472", "NEXT_LIST"), 1u);
    auto sent = SentLast<C0472Record>("C0472");
    // The next page is asked for by the key of the last line shown, which is document 1002, item
    // 10, request 2.
    EXPECT_EQ(sent->documentNumber, 1002);
    EXPECT_EQ(sent->itemSequence, 10);
    EXPECT_EQ(sent->bookingSequence, 2);
    // Appended below, the header not repeated.
    ASSERT_EQ(page.List().LineCount(), 3);
    std::string last;
    page.List().GetLineText(last, 2);
    EXPECT_EQ(ParseBookingKey(last.c_str()).requestSequence, 3);
    // Nothing more follows: nothing more is asked.
    listEnd();
    // The second answer carried "N" for more, so reaching the end again sends nothing and the
    // count stays at 1.
    EXPECT_EQ(Count("C0472", "NEXT_LIST"), 1u);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(BookingListTest, TheLibrarysListEnablesByTheLineAndNothingForBookingsInUse) {
    PelvoAdminBookingList& page = Admin();
    Select(page, page.List(), 0);
    EXPECT_TRUE(page.IsEnabledControl(PelvoAdminBookingList::kDeliver));
    EXPECT_TRUE(DetailOf(page).Loaded());
    Select(page, page.List(), 1);
    EXPECT_FALSE(page.IsEnabledControl(PelvoAdminBookingList::kDeliver));
    EXPECT_TRUE(page.IsEnabledControl(PelvoAdminBookingList::kLoan));
    C0472Request::Instance().SetFilter("ACTIVE_BOOKING", "Y");
    Select(page, page.List(), 0);
    // The key stays zero although a line is selected, so neither the buttons nor the detail have a
    // booking to act on.
    EXPECT_EQ(page.Key(), BookingKey{});
    for (int id : {PelvoAdminBookingList::kDelete, PelvoAdminBookingList::kDeliver, PelvoAdminBookingList::kLoan,
                   PelvoAdminBookingList::kReallocate, PelvoAdminBookingList::kPrint})
        EXPECT_FALSE(page.IsEnabledControl(id)) << id;
    // The filters must stay available, as they are the way back to a list whose bookings can be
    // handled.
    EXPECT_TRUE(page.IsEnabledControl(PelvoAdminBookingList::kFilters));
    EXPECT_FALSE(DetailOf(page).Loaded());
}

TEST_F(BookingListTest, FiltersReloadFromTheFirstPageOnOkOnly) {
    PelvoAdminBookingList& page = Admin();
    const std::size_t starts = Count("C0472", "START_LIST");
    // Cancelling sends no list request at all; the count is compared before the second opening.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Click(page, PelvoAdminBookingList::kFilters);
    EXPECT_EQ(Count("C0472", "START_LIST"), starts);
    script_->OnDialog([](win::Dialog& d) {
        d.Item(BookingFiltersDlg::kPatron)->SetText("P0004");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    Click(page, PelvoAdminBookingList::kFilters);
    EXPECT_EQ(Count("C0472", "START_LIST"), starts + 1);
    auto sent = SentLast<C0472Record>("C0472");
    // Document 0 shows that the list begins at its first page again and not after the last line of
    // the old list.
    EXPECT_EQ(sent->documentNumber, 0);
    bool found = false;
    // The filters travel as pairs of name and value, so the one wanted is searched for by name and
    // its place in the record does not matter.
    for (const BookingFilter& f : sent->filters) found = found || (f.name == "PATRON" && f.value == "P0004");
    EXPECT_TRUE(found);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(BookingListTest, AFailedFirstPageClearsTheListAndResetsTheFilters) {
    PelvoAdminBookingList& page = Admin();
    // Enter or Escape on the list reads it again.
    AdminPage({Line("P0001", BookingKeyText(1, 'Y'))}, false);
    // The new answer has one booking where the first had two, so a count of 1 proves that the list
    // was read again.
    page.Send(win::msg::Command, win::MakeWParam(2, win::notify::Clicked), 0);
    EXPECT_EQ(page.List().LineCount(), 1);
    // A filter is set before the failure so that its reset can be seen. Otherwise the failing
    // filter would be sent again with the next reading.
    C0472Request::Instance().SetFilter("PATRON", "P0004");
    Status("C0472", "START_LIST", 30);
    script_->AnswerMessageBox(cmd::Ok);
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_EQ(C0472Request::Instance().GetFilter("PATRON"), "");
    // Resetting returns each filter to its default, and for active bookings that is "N" and not an
    // empty text.
    EXPECT_EQ(C0472Request::Instance().GetFilter("ACTIVE_BOOKING"), "N");
    EXPECT_FALSE(DetailOf(page).Loaded());
}

// --- the filters dialog -----------------------------------------------------------------------

TEST_F(BookingListTest, TheFiltersDialogStartsFromTheDefaultsAndKeepsDeliveryOverCancel) {
    Admin();
    auto box = [](win::Dialog& d) { return dynamic_cast<win::Button*>(d.Item(BookingFiltersDlg::kDelivery)); };
    auto filterOf = [](win::Dialog& d, int id) {
        // The question mark stands for a control that has no filter, so a wrong control cannot
        // pass for one with an empty filter.
        auto* edit = dynamic_cast<AExpandEdit*>(d.Item(id));
        return edit != nullptr ? edit->Filter() : std::string("?");
    };
    script_->OnDialog([&](win::Dialog& d) {
        for (int id : {BookingFiltersDlg::kSubLibrary, BookingFiltersDlg::kPatron, BookingFiltersDlg::kDeliveryLoc,
                       BookingFiltersDlg::kStartDate})
            EXPECT_EQ(d.Item(id)->Text(), "") << id;
        EXPECT_EQ(d.Item(BookingFiltersDlg::kActiveBooking)->Text(), "N");
        EXPECT_EQ(box(d)->GetCheck(), 0);
        EXPECT_EQ(filterOf(d, BookingFiltersDlg::kDeliveryLoc), "PICKUP");
        // Setting the box does not run the handler, so the click is sent after it. The handler
        // then switches the place lists from PICKUP to DELIVERY.
        box(d)->SetCheck(1);
        d.SendCommand(BookingFiltersDlg::kDelivery, win::notify::Clicked, d.Item(BookingFiltersDlg::kDelivery));
        EXPECT_EQ(filterOf(d, BookingFiltersDlg::kReturnLoc), "DELIVERY");
        d.EndDialog(cmd::Cancel);
    });
    EXPECT_EQ(RunBookingFiltersDlg(frame_.get()), cmd::Cancel);
    // The tick is kept in the shared request as soon as it is clicked, so it outlives Cancel.
    // Other fields are taken over on OK.
    EXPECT_TRUE(C0472Request::Instance().DeliveryChecked());
    script_->OnDialog([&](win::Dialog& d) {
        // The second opening starts from the kept tick, and its place lists use DELIVERY without
        // another click.
        EXPECT_EQ(box(d)->GetCheck(), 1);
        EXPECT_EQ(filterOf(d, BookingFiltersDlg::kDeliveryLoc), "DELIVERY");
        // A new sub-library: its collections and item statuses.
        d.Item(BookingFiltersDlg::kSubLibrary)->SetText("SUB02");
        // The change handler is called directly after the text is set. It hands the new
        // sub-library to the two lists that depend on it.
        dynamic_cast<BookingFiltersDlg&>(d).OnSubLibraryChange();
        EXPECT_EQ(filterOf(d, BookingFiltersDlg::kCollection), "SUB02");
        EXPECT_EQ(filterOf(d, BookingFiltersDlg::kItemStatus), "SUB02");
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    EXPECT_EQ(RunBookingFiltersDlg(frame_.get()), cmd::Ok);
    C0472Request& request = C0472Request::Instance();
    EXPECT_EQ(request.GetFilter("SUB_LIBRARY"), "SUB02");
    // No start date: the filter goes out empty, and so does its hour.
    EXPECT_EQ(request.GetFilter("START_DATE"), "");
    // An hour means nothing without its day, so it is emptied together with the start date.
    EXPECT_EQ(request.GetFilter("START_HOUR"), "");
    EXPECT_TRUE(script_->AllUsed());
}

// --- the detail form --------------------------------------------------------------------------

TEST_F(BookingListTest, TheDetailShowsTheSelectedBookingAndAZeroKeyClearsIt) {
    ItemBookingList& page = Page();
    BookingExpand& detail = DetailOf(page);
    Select(page, page.List(), 0);
    ASSERT_TRUE(detail.Loaded());
    EXPECT_EQ(detail.Child(BookingExpand::kPatron)->Text(), "P0001");
    EXPECT_EQ(detail.Child(BookingExpand::kDescription)->Text(), "Seminar copy");
    // Document, item, two blanks for the missing booking code, and N for no delivery. The blanks
    // keep the flag in its place.
    EXPECT_EQ(detail.LocationFilter(), "000001002000010  N");
    // A zero key asks for no booking: the result is 0, the fields are emptied and the form no
    // longer counts as loaded.
    EXPECT_EQ(detail.ShowBooking({}), 0);
    EXPECT_FALSE(detail.Loaded());
    EXPECT_EQ(detail.Child(BookingExpand::kPatron)->Text(), "");
}

TEST_F(BookingListTest, TheDetailsFrameFollowsTheWidthOnlyAndItsButtonsTheRightEdge) {
    ItemBookingList& page = Page();
    BookingExpand& detail = DetailOf(page);
    // A control without an entry gives -1, which none of the expected combinations equals, so a
    // forgotten control fails the test.
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        return e != nullptr ? e->anchor : -1;
    };
    // Left with Right stretches the frame with the width, Right alone moves the two buttons with
    // the edge, and the fields stay put. None is tied to the bottom, so a change of height moves
    // nothing.
    const std::pair<int, int> cases[] = {
        {BookingExpand::kTabs, anchor::Left | anchor::Right | anchor::Top},
        {BookingExpand::kNote1, anchor::Left | anchor::Top},
        {BookingExpand::kPickup, anchor::Left | anchor::Top},
        {7524, anchor::Left | anchor::Top},
        {BookingExpand::kUpdate, anchor::Right | anchor::Top},
        {BookingExpand::kCancel, anchor::Right | anchor::Top},
    };
    for (const auto& [id, expected] : cases) EXPECT_EQ(anchorOf(id), expected) << id;
}

TEST_F(BookingListTest, AnUpdateSendsItsOwnKeyAndTheReturnPlaceFallsBackToThePickup) {
    ItemBookingList& item = Page();  // the last line: booking 2
    BookingExpand& detail = DetailOf(item);
    ASSERT_EQ(detail.Key().requestSequence, 2);
    // Another page's form reads booking 1 after it.
    BookingList& patron = PageOf(kPatronPage);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 11);
    ASSERT_EQ(DetailOf(patron).ShowBooking({1002, 10, 1, 'Y'}), 1);
    // Confirms that the other form's reading really was the last request before the update is
    // tried.
    ASSERT_EQ(Count("C0471", "GET") > 0 && SentLast<C0471Record>("C0471")->bookingSequence == 1, true);
    // Only the sub-location is typed; MAIN comes from the booking as read. The return fields stay
    // empty, so both values expected below must come from the pickup place.
    detail.Child(BookingExpand::kPickupSub)->SetText("Front desk");
    dynamic_cast<win::Button*>(detail.Child(BookingExpand::kReturn))->SetCheck(1);
    // Setting the check in code runs no handler, so it is called here to enable the return fields.
    detail.OnReturnFlag();
    EXPECT_TRUE(detail.Child(BookingExpand::kReturnLoc)->IsEnabled());
    Reply<C0471Record>("REPLACE", [](C0471Record&) {});
    const std::size_t lists = Count("C0415", "ITEM_BOOK");
    detail.EnableControl(BookingExpand::kUpdate, true);
    Click(detail, BookingExpand::kUpdate);
    auto sent = SentLastOf<C0471Record>("C0471", "REPLACE");
    ASSERT_EQ(Count("C0471", "REPLACE"), 1u);
    EXPECT_EQ(sent->documentNumber, 1002);
    EXPECT_EQ(sent->itemSequence, 10);
    // The update carries the key of its own form, booking 2, and not that of the booking read
    // last.
    EXPECT_EQ(sent->bookingSequence, 2);
    EXPECT_EQ(sent->confirmFlag, "N");
    EXPECT_EQ(sent->returnLocation, "MAIN");
    EXPECT_EQ(sent->returnSubLocation, "Front desk");
    // The name was read with the booking and is for display, so it is not sent back.
    EXPECT_EQ(sent->patronName, "");
    // The list is read again.
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists + 1);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(BookingListTest, UncheckingDeliveryEmptiesThePlacesAndTheListsOfferPickupPlaces) {
    // Set before the page is opened, because opening it selects a line and reads that booking into
    // the detail.
    Reply<C0471Record>("GET", [](C0471Record& r) {
        r.bookingPatronId = "P0001";
        r.pickupLocation = "MAIN";
        r.returnLocation = "WEST";
        r.delivery = "Y";
    });
    ItemBookingList& page = Page();
    BookingExpand& detail = DetailOf(page);
    ASSERT_EQ(detail.LocationFilter().back(), 'Y');
    // The box is not in the answer: it is ticked because the booking names a return place.
    EXPECT_TRUE(dynamic_cast<win::Button*>(detail.Child(BookingExpand::kReturn))->GetCheck() == 1);
    dynamic_cast<win::Button*>(detail.Child(BookingExpand::kDelivery))->SetCheck(0);
    detail.OnDeliveryFlag();
    // The flag at the end turns from Y to N. The places were delivery places and are emptied, as
    // they need not be in the new list.
    EXPECT_EQ(detail.LocationFilter(), "000001002000010  N");
    EXPECT_EQ(detail.Child(BookingExpand::kPickup)->Text(), "");
    EXPECT_EQ(detail.Child(BookingExpand::kReturnLoc)->Text(), "");
    // The field's own filter has to follow as well, or its list would go on offering delivery
    // places.
    EXPECT_EQ(dynamic_cast<AExpandEdit*>(detail.Child(BookingExpand::kPickup))->Filter(), "000001002000010  N");
}

TEST_F(BookingListTest, AnUpdateRefusedAtAFieldOrWithObjections) {
    ItemBookingList& page = Page();
    BookingExpand& detail = DetailOf(page);
    // Refused at the pickup place, without message lines: the cursor goes there.
    C0471Record r;
    r.Clear();
    // Error number 4 is turned into the pickup field. With status 20 but no message lines there is
    // no list to show, so the text and the cursor are the whole response.
    r.header.returnStatus = 20;
    r.header.errorNumber = 4;
    r.header.errorText = "Not a pickup place";
    r.pickupLocation = "XX";
    r.Pack();
    server_->QueueReply("C0471", "REPLACE", ScriptedReply::FromRecord(r.Image()));
    detail.ShowScreen(1);
    detail.EnableControl(BookingExpand::kUpdate, true);
    Click(detail, BookingExpand::kUpdate);
    EXPECT_EQ(win::Window::Focus(), detail.Child(BookingExpand::kPickup));
    // The fields show what the server answered, here XX, so the staff see the value that was
    // refused.
    EXPECT_EQ(detail.Child(BookingExpand::kPickup)->Text(), "XX");
    EXPECT_EQ(Count("C0471", "REPLACE"), 1u);
    // Objections declined: the list is read again and nothing more is sent.
    QueueObjection("REPLACE", true);
    script_->OnDialog([](win::Dialog& list) { list.EndDialog(cmd::Cancel); });
    const std::size_t lists = Count("C0415", "ITEM_BOOK");
    detail.EnableControl(BookingExpand::kUpdate, true);
    Click(detail, BookingExpand::kUpdate);
    EXPECT_EQ(Count("C0471", "REPLACE"), 2u);
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists + 1);
    // Accepted: sent again with the override.
    QueueObjection("REPLACE", true);
    // The standing answer is set for the second request; the first one takes the queued objection.
    Reply<C0471Record>("REPLACE", [](C0471Record&) {});
    script_->OnDialog([](win::Dialog& list) { list.SendCommand(cmd::Ok, 0, list.Item(cmd::Ok)); });
    detail.EnableControl(BookingExpand::kUpdate, true);
    Click(detail, BookingExpand::kUpdate);
    // The count runs through the whole test: one refused at the field, one declined, then two for
    // the accepted objection.
    EXPECT_EQ(Count("C0471", "REPLACE"), 4u);
    EXPECT_EQ(SentLastOf<C0471Record>("C0471", "REPLACE")->confirmFlag, "Y");
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(BookingListTest, CancelShowsTheServersBookingAgain) {
    ItemBookingList& page = Page();
    BookingExpand& detail = DetailOf(page);
    detail.Child(BookingExpand::kNote1)->SetText("typed");
    detail.EnableControl(BookingExpand::kCancel, true);
    // Opening the page has already read the booking once or more, so only the growth shows that
    // Cancel asks the server.
    const std::size_t gets = Count("C0471", "GET");
    detail.Send(win::msg::Command, win::MakeWParam(BookingExpand::kCancel, win::notify::Clicked), 0);
    EXPECT_EQ(Count("C0471", "GET"), gets + 1);
    // The booking read has no note, so an empty field means the typed text was replaced by the
    // server's state.
    EXPECT_EQ(detail.Child(BookingExpand::kNote1)->Text(), "");
}

}  // namespace
