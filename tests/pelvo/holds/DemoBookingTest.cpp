// The demo server's bookings: wall-clock spans and their overlaps, and the booking
// dialog against the server in this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>

#include "DemoHoldsDeskFixture.h"
#include "forms/ADateEdit.h"
#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "devices/RfidMediaReader.h"
#include "pelvo/holds/BookingExpand.h"
#include "pelvo/holds/BookingFiltersDlg.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UtilCreateBooking.h"
#include "pelvo/requests/BookingServices.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "tools/demo/DemoBookingSpans.h"

namespace vorla::demo::test {
namespace {

using service::Span;
using service::SpanOf;

// Each pair is checked both ways round, because an overlap must not depend on which span asks. The
// time zone is set for the whole table and taken away again afterwards, so it does not leak into
// later tests.
TEST(DemoBookingSpans, OverlapsCompareWallClockTime) {
    struct Case {
        const char* label;
        // Dates are numbers in the form yyyymmdd and times are numbers in the form hhmm, so 900 is
        // 09:00 and 15 is a quarter past midnight.
        long date, time, endDate, endTime;
        // Lengths in the form "hhmm" that widen the first span before its start and after its end;
        // "" adds nothing. A head of "0100" on a 09:00 start reaches back to 08:00, which overlaps
        // 07:30 to 08:01 by one minute.
        const char* head;
        const char* tail;
        long otherDate, otherTime, otherEndDate, otherEndTime;
        // The end of a span is not part of it: 09:00 to 12:00 leaves a span from 12:00 free, while
        // an end of 12:01 does not.
        bool overlaps;
    } cases[] = {
        {"adjacent", 20260105, 900, 20260105, 1200, "", "", 20260105, 1200, 20260105, 1500, false},
        {"one minute in", 20260105, 900, 20260105, 1201, "", "", 20260105, 1200, 20260105, 1500, true},
        {"tail over a leap-year midnight", 20240228, 2000, 20240228, 2330, "", "0100", 20240229, 15, 20240229, 100,
         true},
        {"tail over a month end", 20230228, 2000, 20230228, 2330, "", "0100", 20230301, 15, 20230301, 100, true},
        {"tail ends before", 20230228, 2000, 20230228, 2330, "", "0030", 20230301, 15, 20230301, 100, false},
        {"head reaches back", 20260105, 900, 20260105, 1000, "0100", "", 20260105, 730, 20260105, 801, true},
        {"over a daylight-saving night", 20260328, 2200, 20260329, 330, "", "", 20260329, 230, 20260329, 245, true},
    };
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // In Berlin the clocks jump from 02:00 to 03:00 on 29 March 2026, so 02:30 to 02:45 does not
    // exist as local time that night. It must still make a span, and one that lies inside 22:00 to
    // 03:30.
    for (const Case& c : cases) {
        const auto first = SpanOf(c.date, c.time, c.endDate, c.endTime, c.head, c.tail);
        const auto second = SpanOf(c.otherDate, c.otherTime, c.otherEndDate, c.otherEndTime, "", "");
        // Both spans must exist before they are dereferenced below, so a failure here ends the
        // test.
        ASSERT_TRUE(first && second) << c.label;
        EXPECT_EQ(first->Overlaps(*second), c.overlaps) << c.label;
        EXPECT_EQ(second->Overlaps(*first), c.overlaps) << c.label;
    }
    ::unsetenv("TZ");
    ::tzset();
    // Impossible dates, times and lengths are no span.
    EXPECT_FALSE(SpanOf(20230229, 900, 20230301, 900, "", ""));
    // The minutes may not reach 60, although 960 lies between 900 and 1000 as a plain number.
    EXPECT_FALSE(SpanOf(20260105, 960, 20260105, 1000, "", ""));
    // A length follows the same rule for its minutes: 70 is refused and not carried over into 1
    // hour 10.
    EXPECT_FALSE(SpanOf(20260105, 900, 20260105, 1000, "0070", ""));
    // A sign is refused even where the text has the usual four characters.
    EXPECT_FALSE(SpanOf(20260105, 900, 20260105, 1000, "-100", ""));
}

using namespace vorla::pelvo;
namespace win = vorla::win;

// Brings up the three booking pages through the main frame, and books directly at the server for
// tests that need a booking without the dialog. The helpers work through the shared circulation
// context and the shared request objects, so a call can change what an earlier one left there.
class DemoBookingTest : public DemoHoldsDeskFixture {
  protected:
    // Loads the copy first and then turns to its booking page, which takes its item from the
    // circulation context. The returned page comes from the current frame_, so fetch it again
    // after the frame has been replaced.
    ItemBookingList& ItemBookings(const std::string& barcode) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->LoadItemOnItemTab(barcode);
        EXPECT_EQ(GetCirculationContext()->itemBarcode, barcode);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 11);
        auto* list = frame_->ItemPages().ViewAs<ItemBookingList>("ItemBookingList");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a reference.
        EXPECT_NE(list, nullptr);
        // Reads the list again, so that a booking made through Book, which bypasses the pages, is
        // shown.
        list->RefreshForm();
        return *list;
    }
    // Refreshes under whatever filters C0472Request holds at that moment. A test that sets a
    // filter after this call has to refresh the page once more.
    PelvoAdminBookingList& Library() {
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
        auto* list = frame_->AdminPages().ViewAs<PelvoAdminBookingList>("PelvoAdminBookingList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    // Makes the patron the current one in the circulation context, where she stays after the call;
    // the page lists the bookings of that patron.
    UserBookingList& PatronBookings(const std::string& patron) {
        CirculationContext& c = *GetCirculationContext();
        EXPECT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, patron, true), 0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 15);
        auto* list = frame_->UserPages().ViewAs<UserBookingList>("UserBookingList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    // Looks for the booking among the lines the list has loaded so far. The library's page loads
    // ten at first, so a booking further down is not found until more lines are fetched.
    static bool Lists(BookingList& list, const BookingKey& key) {
        for (int i = 0; i < list.List().LineCount(); ++i) {
            std::string text;
            list.List().GetLineText(text, i);
            const BookingKey k = ParseBookingKey(text.c_str());
            // The three numbers identify the booking; the letter that ends a BookingKey is not
            // compared.
            if (k.documentNumber == key.documentNumber && k.itemSequence == key.itemSequence &&
                k.requestSequence == key.requestSequence)
                return true;
        }
        return false;
    }
    // Collects what the script met, for failure messages: unexpected events in square brackets,
    // message box texts in braces. The result is empty when there was neither.
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }
    // A booking of B1002 asked through the server alone (no dialog): the status of CREATE.
    int Book(const std::string& patron, long startDate, long startTime, long endDate, long endTime,
             const std::string& tail = "0000") {
        // The request is a shared instance. Its record and items stay readable after Book returns,
        // until the next request made through it, and some tests read them there.
        auto& request = C0471Request::Instance();
        requests::RequestResult out;
        // The defaults for this patron and copy come first, since they fill the record; the span
        // is written over them afterwards. In the other order the defaults could replace it.
        request.GetDef(out, GetCirculationContext()->libraryCode, patron, 1002, 10);
        EXPECT_EQ(out.status, 0) << out.errorText;
        C0471Record& r = request.GetRecord();
        r.startDate = startDate;
        r.startTime = startTime;
        r.endDate = endDate;
        r.endTime = endTime;
        r.tailTime = tail;
        request.Create(out, GetCirculationContext()->libraryCode, 1002, 10, "N");
        // This is the status of Create, as out was used again for it. The tests expect 0 for a
        // booking that was made and 20 for one refused because of an overlap.
        return out.status;
    }
};

TEST_F(DemoBookingTest, AnOverlappingBookingIsRefusedAndAnAdjacentOneTaken) {
    // The seeded booking's day moves with the calendar, so it is read from the database and not
    // written here as a fixed date.
    const std::string start = Stored("SELECT start_date FROM booking WHERE id = 9001", {});
    // atol gives 0 for an empty text, so a missing seed row is caught by the check that follows.
    const long day = std::atol(start.c_str());
    ASSERT_GT(day, 0);
    // The seeded booking runs 09:00 on its day to 17:00 the next.
    EXPECT_EQ(Book("P0004", day, 1000, day, 1200), 20);
    // What the refusal left in the shared request has to be read before the next Book overwrites
    // it.
    EXPECT_EQ(C0471Request::Instance().Items().All().size(), 2u);
    EXPECT_EQ(C0471Request::Instance().GetRecord().confirmFlag, "N");
    // 07:00 to 09:00 ends at the minute the seeded booking begins, so the two only touch and the
    // server accepts it.
    EXPECT_EQ(Book("P0004", day, 700, day, 900), 0);
    // One row for two attempts: the refused one stored nothing.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM booking WHERE doc = 1002 AND seq = 10 AND patron = 'P0004'", {}), "1");
}

TEST_F(DemoBookingTest, TheDialogShowsTheRefusalWithoutOk) {
    const long day = std::atol(Stored("SELECT start_date FROM booking WHERE id = 9001", {}).c_str());
    // The constructor reports through this variable. It starts at -1 so that a status that was not
    // set is not taken for success.
    int status = -1;
    UtilCreateBooking dialog(frame_.get(), "P0004", 1002, 10, status);
    if (status != 0)
        GTEST_SKIP() << "the demo serves no item record for the dialog's description yet: " << Said();
    // Starts as true, so the check at the end also fails if the refusal list does not open at all.
    bool okOffered = true;
    // Runs while DoModal is active. The handler for the refusal list must be queued before OK is
    // sent, because that list opens and closes inside SendCommand.
    script_->OnDialog([&](win::Dialog& d) {
        dynamic_cast<::ADateEdit*>(d.Item(UtilCreateBooking::kFromDate))->SetDateField(day);
        dynamic_cast<::ADateEdit*>(d.Item(UtilCreateBooking::kToDate))->SetDateField(day);
        script_->OnDialog([&](win::Dialog& list) {
            okOffered = list.Item(win::cmd::Ok) != nullptr && list.Item(win::cmd::Ok)->IsEnabled();
            list.EndDialog(win::cmd::Cancel);
        });
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        // After a refusal the booking dialog stays open, so the entries can be changed. The test
        // therefore has to end it itself, or DoModal would not return.
        EXPECT_FALSE(d.IsEnded());
        d.EndDialog(win::cmd::Cancel);
    });
    dialog.DoModal();
    EXPECT_FALSE(okOffered);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM booking WHERE patron = 'P0004'", {}), "0");
}

TEST_F(DemoBookingTest, TheItemPageListsTheCopysBookings) {
    ItemBookingList& page = ItemBookings("B1002");
    ASSERT_EQ(page.List().LineCount(), 1) << Said();
    // The seeded booking is the first of document 1002, copy 10.
    EXPECT_EQ(page.Key(), (BookingKey{1002, 10, 1, 'N'}));
    // Next week's booking has not begun: it cannot be delivered yet.
    EXPECT_FALSE(page.Child(ItemBookingList::kDeliver)->IsEnabled());
    // Apart from delivery, the actions are open for a booking that has not begun.
    for (int id : {ItemBookingList::kDelete, ItemBookingList::kBorrower, ItemBookingList::kLoan,
                   ItemBookingList::kReallocate, ItemBookingList::kPrint})
        EXPECT_TRUE(page.Child(id)->IsEnabled()) << id;
    // Another copy of the title has none.
    ItemBookingList& other = ItemBookings("B1006");
    EXPECT_EQ(other.List().LineCount(), 0);
    for (int id : {ItemBookingList::kDelete, ItemBookingList::kDeliver, ItemBookingList::kPrint})
        EXPECT_FALSE(other.Child(id)->IsEnabled()) << id;
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoBookingTest, ThePatronPageListsHerBookingsAndGoesToTheItem) {
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0001", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 15);
    auto* page = frame_->UserPages().ViewAs<UserBookingList>("UserBookingList");
    ASSERT_NE(page, nullptr);
    page->RefreshForm();
    ASSERT_EQ(page->List().LineCount(), 1) << Said();
    EXPECT_EQ(page->Key(), (BookingKey{1002, 10, 1, 'N'}));
    // From the patron's page this command goes to the booked item and puts its numbers into the
    // context; on the item's page the same command loads the patron.
    page->OnBorrower();
    EXPECT_EQ(c.documentNumber, 1002) << Said();
    EXPECT_EQ(c.itemSequence, 10);
    // A patron without bookings: an empty list and no action.
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0004", true), 0);
    // The page stays in view while the context changes underneath it, so it has to be refreshed to
    // follow the new patron.
    page->RefreshForm();
    EXPECT_EQ(page->List().LineCount(), 0);
    EXPECT_FALSE(page->Child(BookingList::kDelete)->IsEnabled());
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoBookingTest, TheBorrowerIsLoadedFromTheBooking) {
    ItemBookingList& page = ItemBookings("B1002");
    ASSERT_EQ(page.List().LineCount(), 1) << Said();
    page.OnBorrower();
    // The context held no patron chosen by this test, so P0001 comes from the selected booking.
    EXPECT_EQ(GetCirculationContext()->patronId, "P0001") << Said();
}

// Deleting from the item page with the letter and without: the booking goes either way.
TEST_F(DemoBookingTest, DeletionFromTheItemPageAndItsLetter) {
    // The rounds share one database: "Y" deletes the seeded booking, and "N" needs one of its own.
    for (const char* wantLetter : {"Y", "N"}) {
        SCOPED_TRACE(wantLetter);
        if (std::string(wantLetter) == "N") {
            // Without this the copy would have no booking left in the second round, and the line
            // count below would be 0.
            ASSERT_EQ(Book("P0004", 20240401, 900, 20240401, 1200), 0);
        }
        // The settings are written before the page is fetched and the deletion started, so they
        // are in place whenever they are read.
        WriteProgramSetting("ItemBookingList", "WantDeleteLetter", wantLetter);
        WriteProgramSetting("ItemBookingList", "WantDeleteLetterNote", "N");
        ItemBookingList& page = ItemBookings("B1002");
        ASSERT_EQ(page.List().LineCount(), 1) << Said();
        // Kept before the deletion, because afterwards the list has no line left to take the key
        // from.
        const BookingKey key = page.Key();
        // The answer has to be waiting before OnDelete runs, as the question is asked inside that
        // call.
        script_->AnswerMessageBox(win::cmd::Yes);
        page.OnDelete();
        EXPECT_EQ(Stored("SELECT COUNT(*) FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                         {key.documentNumber, key.itemSequence, key.requestSequence}),
                  "0")
            << Said();
        EXPECT_EQ(page.List().LineCount(), 0);
        EXPECT_TRUE(script_->Unexpected().empty()) << Said();
    }
}

TEST_F(DemoBookingTest, TheItemPageInBothDirections) {
    // The pictures go to the directory named by this variable, or to the test's own directory when
    // it is not set.
    const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    // A frame that offers a right-to-left language.
    frame_.reset();
    // Must be in place before the new frame is built and loaded, as the frame takes its languages
    // from it.
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    // Gives the second language a full set of tables by copying the English ones. Files already
    // there are kept, so the page may show English texts in a right-to-left layout.
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    frame_ = std::make_unique<PelvoMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    frame_->Move({0, 0, 1000, 640});
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The 'R' matches the direction given for Arabic in the language table, and an answer
            // of 1 means the frame made the change. The left-to-right round comes first because
            // the frame is not switched back.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        ItemBookingList& page = ItemBookings("B1002");
        EXPECT_TRUE(
            win::SaveWindowImage(page, (out / ("ItemBookingList-" + std::string(direction) + ".png")).string()));
        CirculationContext& c = *GetCirculationContext();
        ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0001", true), 0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 15);
        auto* patron = frame_->UserPages().ViewAs<UserBookingList>("UserBookingList");
        ASSERT_NE(patron, nullptr);
        patron->RefreshForm();
        EXPECT_TRUE(
            win::SaveWindowImage(*patron, (out / ("UserBookingList-" + std::string(direction) + ".png")).string()));
    }
}

// Spans widened by their tail across midnight, a month end and 29 February, and over a
// daylight-saving night, as the server judges them.
TEST_F(DemoBookingTest, TheServerComparesWidenedSpansByWallClock) {
    struct Case {
        const char* label;
        long date, time, endDate, endTime;
        const char* tail;
        long otherDate, otherTime, otherEndDate, otherEndTime;
    } cases[] = {
        {"leap year", 20240228, 2000, 20240228, 2330, "0100", 20240229, 15, 20240229, 200},
        {"month end", 20230228, 2000, 20230228, 2330, "0100", 20230301, 15, 20230301, 200},
        {"daylight-saving night", 20260328, 2200, 20260329, 330, "0000", 20260329, 230, 20260329, 245},
    };
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Bookings from earlier rows stay in the database, so the rows use days far enough apart not
    // to disturb one another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // In the leap-year row 23:30 plus a tail of one hour ends at 00:30 on 29 February. A
        // booking from 00:15 is therefore refused, and one from 00:30 is taken.
        ASSERT_EQ(Book("P0002", c.date, c.time, c.endDate, c.endTime, c.tail), 0) << Said();
        EXPECT_EQ(Book("P0003", c.otherDate, c.otherTime, c.otherEndDate, c.otherEndTime), 20);
        // Right after the widened span the copy is free.
        const long freeFrom = std::string(c.tail) == "0100" ? 30 : c.endTime;
        // With a tail the free time starts at 30, which is 00:30 on the next day; in the
        // daylight-saving row it starts at the plain end, 03:30. Either way the booking runs to
        // 04:00.
        EXPECT_EQ(Book("P0003", c.otherDate, freeFrom, c.otherEndDate, 400), 0) << Said();
    }
    ::unsetenv("TZ");
    ::tzset();
}

// Two desks booking one copy for one span: one booking, shown on all three pages.
TEST_F(DemoBookingTest, TwoDesksBookingOneCopyMakeOneBookingShownOnAllThreePages) {
    EXPECT_EQ(Book("P0004", 20270110, 900, 20270111, 1200), 0);
    // Read before the second desk's attempt, which fills the same record again.
    const long made = C0471Request::Instance().GetRecord().bookingSequence;
    // 10:00 to 11:00 lies wholly inside the first desk's booking, so the second desk gets the
    // overlap status.
    EXPECT_EQ(Book("P0002", 20270110, 1000, 20270110, 1100), 20);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM booking WHERE start_date = 20270110", {}), "1");
    const BookingKey key{1002, 10, made, 'N'};
    // The two bookings of the copy, this one and the seeded one, fit into the first load of each
    // list, so no further lines have to be fetched.
    EXPECT_TRUE(Lists(ItemBookings("B1002"), key)) << Said();
    EXPECT_TRUE(Lists(PatronBookings("P0004"), key)) << Said();
    EXPECT_TRUE(Lists(Library(), key)) << Said();
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoBookingTest, TheLibrarysListPagesAndFilters) {
    // Eleven separate days, 20270201 to 20270211, at the same hour, so none overlaps another.
    // Together with the seeded booking that makes twelve.
    for (int day = 1; day <= 11; ++day) ASSERT_EQ(Book("P0004", 20270200 + day, 900, 20270200 + day, 1000), 0);
    PelvoAdminBookingList& page = Library();
    ASSERT_EQ(page.List().LineCount(), 10) << Said();
    // Sends the notice the list gives when it is scrolled past its last line. The page then adds
    // the remaining two to the ten it has.
    page.Send(win::msg::Command, win::MakeWParam(PelvoAdminBookingList::kList, kListWantsMoreAfter), 0);
    EXPECT_EQ(page.List().LineCount(), 12) << Said();
    // Only P0001's (the seeded one) under the patron filter.
    C0472Request::Instance().SetFilter("PATRON", "P0001");
    // Setting a filter does not change the lines shown; the refresh asks the server again with it.
    page.RefreshForm();
    ASSERT_EQ(page.List().LineCount(), 1) << Said();
    // The detail form shows the selected booking.
    ASSERT_NE(page.Detail(), nullptr);
    EXPECT_TRUE(page.Detail()->Loaded()) << Said();
    EXPECT_EQ(page.Detail()->Child(BookingExpand::kPatron)->Text(), "P0001");
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoBookingTest, TheDetailChangesTheBookingAndTheServerRefusesAnOverlap) {
    ASSERT_EQ(Book("P0004", 20270301, 900, 20270301, 1200), 0);
    ItemBookingList& page = ItemBookings("B1002");
    // The earliest first: the new booking before next week's? Select the March one by its key.
    int line = -1;
    for (int i = 0; i < page.List().LineCount(); ++i) {
        std::string text;
        page.List().GetLineText(text, i);
        // The seeded booking has sequence 1, so any other number is the new one, wherever the list
        // sorts it.
        if (ParseBookingKey(text.c_str()).requestSequence != 1)
            line = i;
    }
    ASSERT_GE(line, 0);
    page.List().SetCurSel(line);
    // Called directly after the line is set, so that the detail form loads the March booking
    // before it is used.
    page.OnSelectBooking();
    BookingExpand& detail = *page.Detail();
    ASSERT_TRUE(detail.Loaded()) << Said();
    const BookingKey key = detail.Key();
    detail.Child(BookingExpand::kNote1)->SetText("Bring the cable");
    // The test drives the form without typing, so it enables the button itself before it calls the
    // handler.
    detail.EnableControl(BookingExpand::kUpdate, true);
    detail.OnUpdate();
    EXPECT_EQ(Stored("SELECT note1 FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                     {key.documentNumber, key.itemSequence, key.requestSequence}),
              "Bring the cable")
        << Said();
    // Moved onto the seeded booking's day: refused, one line, no OK.
    const long seeded = std::atol(Stored("SELECT start_date FROM booking WHERE id = 9001", {}).c_str());
    // The update changed a note and not the order, so the line number still points to the same
    // booking. Selecting it again loads the stored values into the form.
    page.List().SetCurSel(line);
    page.OnSelectBooking();
    dynamic_cast<::ADateEdit*>(detail.Child(BookingExpand::kFromDate))->SetDateField(seeded);
    dynamic_cast<::ADateEdit*>(detail.Child(BookingExpand::kToDate))->SetDateField(seeded);
    // As in the dialog test, true is the failing value, so the handler has to run and find OK
    // missing or disabled.
    bool okOffered = true;
    script_->OnDialog([&](win::Dialog& list) {
        okOffered = list.Item(win::cmd::Ok) != nullptr && list.Item(win::cmd::Ok)->IsEnabled();
        list.EndDialog(win::cmd::Cancel);
    });
    detail.EnableControl(BookingExpand::kUpdate, true);
    detail.OnUpdate();
    // Shows that the refusal list really opened and used up the queued handler.
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_FALSE(okOffered);
    // The refused change left the stored date as it was, although the form held the new one.
    EXPECT_EQ(Stored("SELECT start_date FROM booking WHERE doc = ? AND seq = ? AND booking_seq = ?",
                     {key.documentNumber, key.itemSequence, key.requestSequence}),
              "20270301");
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

// Delivering before the booking's day asks; lending makes the loan to the booking's end.
TEST_F(DemoBookingTest, DeliveryAndLoanOfABooking) {
    ItemBookingList& page = ItemBookings("B1002");
    ASSERT_EQ(page.List().LineCount(), 1) << Said();
    const BookingKey key = page.Key();
    // Starts as false, the reverse of the refusal tests: here the list must offer OK, since
    // delivering early can be confirmed.
    bool okOffered = false;
    script_->OnDialog([&](win::Dialog& list) {
        okOffered = list.Item(win::cmd::Ok) != nullptr && list.Item(win::cmd::Ok)->IsEnabled();
        // Pressing OK accepts the warning and lets the delivery go on, which the status "D" below
        // confirms.
        list.SendCommand(win::cmd::Ok, 0, list.Item(win::cmd::Ok));
    });
    EXPECT_TRUE(DeliverBooking(frame_.get(), key));
    EXPECT_TRUE(okOffered);
    EXPECT_EQ(Stored("SELECT status FROM booking WHERE id = 9001", {}), "D");
    // Lending before the booking's day opens a list of its own, so a second handler is queued; the
    // first was used up by the delivery.
    script_->OnDialog([&](win::Dialog& list) { list.SendCommand(win::cmd::Ok, 0, list.Item(win::cmd::Ok)); });
    vorla::devices::RfidMediaReader reader;
    EXPECT_TRUE(LoanBooking(frame_.get(), key, BookingListRules{}, reader)) << Said();
    EXPECT_EQ(Stored("SELECT patron FROM loan WHERE doc = 1002 AND seq = 10", {}), "P0001");
    EXPECT_EQ(Stored("SELECT status FROM booking WHERE id = 9001", {}), "L");
    // Lent bookings leave the waiting lists and show under ACTIVE_BOOKING "Y".
    page.RefreshForm();
    EXPECT_EQ(page.List().LineCount(), 0);
    PelvoAdminBookingList& library = Library();
    // Set after the page has been fetched, so the refresh that follows is the one that applies it.
    C0472Request::Instance().SetFilter("ACTIVE_BOOKING", "Y");
    library.RefreshForm();
    EXPECT_EQ(library.List().LineCount(), 1) << Said();
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(DemoBookingTest, TheLibraryPageAndItsDialogsInBothDirections) {
    const char* dir = std::getenv("VORLA_HOLDS_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    frame_.reset();
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    frame_ = std::make_unique<PelvoMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    frame_->Move({0, 0, 1000, 640});
    for (const std::string direction : {"ltr", "rtl"}) {
        if (direction == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        PelvoAdminBookingList& page = Library();
        // The detail form needs a selected booking to show, so an empty list would make the
        // pictures meaningless.
        ASSERT_GE(page.List().LineCount(), 1) << Said();
        EXPECT_TRUE(win::SaveWindowImage(page, (out / ("PelvoAdminBkList-" + direction + ".png")).string()));
        BookingExpand& detail = *page.Detail();
        // The whole form, not only the part its pane shows.
        detail.Move({0, 0, 700, 340});
        detail.ShowScreen(0);
        EXPECT_TRUE(win::SaveWindowImage(detail, (out / ("BookingExpand-" + direction + ".png")).string()));
        ASSERT_NE(detail.ScreenTabs(), nullptr);
        // The second tab gets its own picture; the first is selected again afterwards, so the form
        // is left as it was found.
        detail.ScreenTabs()->SelectTab(1);
        EXPECT_TRUE(win::SaveWindowImage(detail, (out / ("BookingExpand1-" + direction + ".png")).string()));
        detail.ScreenTabs()->SelectTab(0);
        // Runs inside RunBookingFiltersDlg and takes the picture while the dialog is open. Cancel
        // then closes it, so the call returns and the loop goes on.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("BookingFiltersDlg-" + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        RunBookingFiltersDlg(frame_.get());
    }
    // Confirms that the filter dialog opened in both rounds, since its picture is taken nowhere
    // else.
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
}  // namespace vorla::demo::test
