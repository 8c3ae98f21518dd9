// The item's booking list in the frame, headless, through the real router to the
// stand-in server: the actions it shares with the other booking lists as a table.
#include <gtest/gtest.h>

#include <cstdio>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/HoldServices.h"
#include "platform/win/Dialog.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::test::ScriptedReply;

std::string Line(const std::string& shown, const std::string& key) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
std::string BookingKeyText(int request, char deliverable) {
    char key[32];
    std::snprintf(key, sizeof key, "%09d%06d%04d%c", 1002, 10, request, deliverable);
    return key;
}

class BookingListTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        c.documentNumber = 1002;
        c.itemSequence = 10;
        c.itemBarcode = "B1002";
        hooks_.printFile = [this](const std::string&, const std::string& file) {
            outputs_.push_back("print:" + file);
        };
        hooks_.rfid = [this](long, long, int operation) {
            outputs_.push_back("rfid:" + std::to_string(operation));
            return 0;
        };
        SetDeskOutputHooks(&hooks_);
        Reply<C0448Record>("", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        for (const char* sub : {"DELIVER", "LOAN", "PRINT", "REALLOC", "DELETE"})
            Reply<C0471Record>(sub, [sub](C0471Record& r) { r.printoutFile = std::string(sub) + ".xml"; });
        c.patronId = "P0001";
        for (const char* sub : {"ITEM_BOOK", "USER_BOOK"})
            Reply<C0415Record>(sub, [](C0415Record& r) {
                const std::vector<std::string> lines{Line("Patron", ""), Line("P0001", BookingKeyText(1, 'Y')),
                                                     Line("P0004", BookingKeyText(2, 'N'))};
                r.lineCount = static_cast<long>(lines.size());
                r.lines = vorla::test::Entries(lines);
                r.moreFlag = "N";
            });
    }
    void TearDown() override { SetDeskOutputHooks(nullptr); }

    // The patron's page (tree item 15) or the item's (11).
    BookingList& PageOf(bool patron) {
        if (!patron)
            return Page();
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 15);
        auto* view = frame_->UserPages().ViewAs<UserBookingList>("UserBookingList");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    ItemBookingList& Page() {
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
    static void Select(win::Window& form, AListBox& list, int line) {
        list.SetCurSel(line);
        form.Send(win::msg::Command, win::MakeWParam(ItemBookingList::kList, win::notify::ListSelChange), 0);
    }
    std::vector<std::string> Subs(const std::string& code) const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code)
                out.push_back(request.subFunction);
        return out;
    }
    std::size_t Count(const std::string& code, const std::string& sub) const {
        std::size_t n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == code && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // One answer with objections, the override allowed or not.
    void QueueObjection(const std::string& sub, bool overridable) {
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
    EXPECT_EQ(page.Key(), BookingKey{});
}

TEST_F(BookingListTest, AShortOrMissingLineReadsAsBlanks) {
    EXPECT_EQ(ParseBookingKey(nullptr), BookingKey{});
    const BookingKey shortKey = ParseBookingKey("000001002");
    EXPECT_EQ(shortKey.documentNumber, 1002);
    EXPECT_EQ(shortKey.itemSequence, 0);
}

// Delete: the letter is printed only once the booking is gone; a failed letter stops it.
TEST_F(BookingListTest, DeletionAndItsLetter) {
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
    for (const bool patron : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (patron ? " (patron page)" : " (item page)"));
        WriteProgram("pelvo.ini", std::string(patron ? "[UserBookingList]" : "[ItemBookingList]") +
                                      "\nWantDeleteLetter=" + c.wantLetter + "\nWantDeleteLetterNote=" +
                                      c.wantNote + "\n");
        if (c.letterStatus != 0)
            Status("C0448", "BOOKING", c.letterStatus);
        else
            Reply<C0448Record>("BOOKING", [](C0448Record& r) { r.printout.file = "letter.xml"; });
        if (c.deleteStatus != 0)
            Status("C0471", "DELETE", c.deleteStatus);
        else
            Reply<C0471Record>("DELETE", [](C0471Record&) {});
        BookingList& page = PageOf(patron);
        Select(page, page.List(), 0);
        const std::size_t letters = Count("C0448", "BOOKING"), deletes = Count("C0471", "DELETE");
        outputs_.clear();
        script_->AnswerMessageBox(cmd::Yes);
        if (c.letterStatus != 0 || c.deleteStatus != 0)
            script_->AnswerMessageBox(cmd::Ok);
        if (*c.wantNote == 'Y')
            script_->OnDialog([](win::Dialog& d) {
                d.Item(DeletionNoteDialog::kNote)->SetText("Call us");
                d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
            });
        Click(page, BookingList::kDelete);
        EXPECT_EQ(Count("C0448", "BOOKING"), letters + (c.letterSent ? 1 : 0));
        EXPECT_EQ(Count("C0471", "DELETE"), deletes + (c.deleteSent ? 1 : 0));
        if (c.letterSent && *c.wantNote == 'Y')
            EXPECT_EQ(server_->Requests().empty() ? "" : [&] {
                C0448Record r;
                for (const auto& q : server_->Requests())
                    if (q.serviceCode == "C0448") {
                        r.SetImage(q.request);
                        r.Unpack();
                    }
                return r.note;
            }(), "Call us");
        const bool printed = std::find(outputs_.begin(), outputs_.end(), "print:letter.xml") != outputs_.end();
        EXPECT_EQ(printed, c.printed);
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_TRUE(script_->Unexpected().empty());
    }
}

// Deliver and loan: objections shown, overridden only when allowed and accepted.
TEST_F(BookingListTest, DeliverAndLoanThroughTheServersObjections) {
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
    for (const bool patron : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (patron ? " (patron page)" : " (item page)"));
        GetDeskSettings()->loanReceiptMode = 1;
        BookingList& page = PageOf(patron);
        Select(page, page.List(), 0);
        const std::string label = c.label;
        const bool objection = label.find("at once") == std::string::npos;
        if (objection)
            QueueObjection(c.sub, c.overridable);
        const std::size_t before = Count("C0471", c.sub);
        outputs_.clear();
        if (c.button == ItemBookingList::kDeliver)
            script_->AnswerMessageBox(cmd::Yes);
        bool okOffered = false;
        if (objection)
            script_->OnDialog([&](win::Dialog& list) {
                okOffered = list.Item(cmd::Ok) != nullptr && list.Item(cmd::Ok)->IsEnabled();
                if (c.accept && okOffered)
                    list.SendCommand(cmd::Ok, 0, list.Item(cmd::Ok));
                else
                    list.EndDialog(cmd::Cancel);
            });
        Click(page, c.button);
        EXPECT_EQ(Count("C0471", c.sub) - before, c.sends);
        if (objection)
            EXPECT_EQ(okOffered, c.overridable);
        const std::string file = std::string("print:") + c.sub + ".xml";
        EXPECT_EQ(std::find(outputs_.begin(), outputs_.end(), file) != outputs_.end(), c.done);
        if (std::string(c.sub) == "LOAN")
            EXPECT_EQ(std::find(outputs_.begin(), outputs_.end(), "rfid:2") != outputs_.end(), c.done);
        EXPECT_TRUE(script_->AllUsed());
        EXPECT_TRUE(script_->Unexpected().empty());
    }
}

// The item list prints the loan receipt only when the desk asks for receipts; the tag is
// unsecured either way.
TEST_F(BookingListTest, LoanReceiptFollowsTheDeskSetting) {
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
    const std::size_t lists = Count("C0415", "ITEM_BOOK");
    outputs_.clear();
    Click(page, ItemBookingList::kPrint);
    EXPECT_EQ(Count("C0471", "PRINT"), 1u);
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists);
    EXPECT_NE(std::find(outputs_.begin(), outputs_.end(), "print:PRINT.xml"), outputs_.end());
    Click(page, ItemBookingList::kReallocate);
    EXPECT_EQ(Count("C0471", "REALLOC"), 1u);
    EXPECT_EQ(Count("C0415", "ITEM_BOOK"), lists + 1);
    EXPECT_TRUE(script_->Unexpected().empty());
}

}  // namespace
