// Every paged list of the search, item-history, circulation-log and course
// services, through the real router to the stand-in server: the page fields
// each one declares, the statuses that deliver, the extra lists cut before
// the page, and replies that lie about their counts and lengths.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RoundTrip.h"
#include "requests/BriefListServices.h"
#include "requests/CirculationLogServices.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "requests/ItemLabelServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::ListText;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

// No body is needed, because the name appears solely inside decltype, where the call is never
// evaluated. Template deduction takes R out of the PageLayout<R> type of a request's kPage.
template <class R>
R& RecordOf(const PageLayout<R>&);
// The helper yields R&, so the reference is stripped to get the plain record type. A check
// therefore names just the request class and gets the matching record from it.
template <class Req>
using RecordFor = std::remove_reference_t<decltype(RecordOf(Req::kPage))>;

// A reply page as a list service sends it: its header block (unless the
// service has none) and `n` entries.
template <class Req>
std::string PageText(int n, const std::string& prefix = "ENTRY-") {
    std::vector<std::string> blocks;
    // The header goes in front of the entries and is not counted in `n`. With a header block,
    // PageText(2) holds three blocks, yet a count of 2 must still yield the two entries.
    if (Req::kPage.headerBlock)
        blocks.push_back("HEADER");
    // Numbering starts at 1, so the last entry's text equals the count: a page of 50 ends in
    // ENTRY-50, which CheckList compares against.
    for (int i = 1; i <= n; ++i) blocks.push_back(prefix + std::to_string(i));
    return ListText(blocks);
}

// A page whose first entry fills the field up to its last ten characters,
// and whose second entry claims 9999 characters from there.
std::string PastTheField(int width, int header) {
    // `header` is 0 or 1 and serves as the number of "H" blocks, so a service without a header
    // block starts directly with the filler entry.
    std::string page = ListText(std::vector<std::string>(static_cast<std::size_t>(header), "H"));
    // Ten characters are kept for the tail and four for the filler's own length digits. In a field
    // of 1000 with a header, "0005H" takes 5, so the filler is 1000 - 10 - 5 - 4 = 981 and its
    // block ends at 990. The subtraction is unsigned, so the field must hold at least the header
    // plus 14 characters or it wraps to a huge value.
    const std::size_t filler = static_cast<std::size_t>(width) - 10 - page.size() - 4;
    page += ListText({std::string(filler, 'f')});
    // Exactly ten characters: four length digits and six of text, which bring the page to the full
    // field width. The claimed end lies 9989 characters behind the field, so believing the length
    // would run into whatever follows it.
    page += "9999abcdef";
    return page;
}

// Fixture with one body of checks for every list service. Fields are reached through the member
// pointers in Req::kPage, never by name, so records with different layouts share the same steps:
// queue a reply, fetch, then compare the request's state and the bytes sent. `out`, `server` and
// `Last()` come from the base class.
class ListServicesTest : public RoundTripTest {
  protected:
    // `selected` is ignored for lists that declare no selected position. `more` runs last, so it
    // can overwrite any field set before it.
    template <class Req>
    void QueuePage(int status, long total, long count, long selected, const std::string& page,
                   const std::function<void(RecordFor<Req>&)>& more = {}) {
        using R = RecordFor<Req>;
        Queue<R>("", [&](R& r) {
            r.header.returnStatus = status;
            r.*(Req::kPage.total) = total;
            r.*(Req::kPage.count) = count;
            // Decided at compile time, so no assignment is generated for a layout whose pointer is
            // null. Writing through a null member pointer would be undefined.
            if constexpr (Req::kPage.selectedPosition != nullptr)
                r.*(Req::kPage.selectedPosition) = selected;
            r.*(Req::kPage.page) = page;
            if (more)
                more(r);
        });
    }
    // The first position and count the last request sent, read at their declared places.
    template <class Req>
    std::pair<std::string, std::string> SentPosition() {
        using R = RecordFor<Req>;
        const auto first = R::Place(Req::kPage.firstPosition);
        const auto count = R::Place(Req::kPage.count);
        // The raw text of the request is cut at the declared offsets instead of being unpacked, so
        // the check sees the bytes as sent. It describes the latest request alone and has to be
        // called before the next fetch.
        const std::string sent = Last();
        return {sent.substr(static_cast<std::size_t>(first.offset), static_cast<std::size_t>(first.width)),
                sent.substr(static_cast<std::size_t>(count.offset), static_cast<std::size_t>(count.width))};
    }

    // The calling order of the views (a first page of 0 entries, then pages
    // of 1 and 50) and the statuses 91 and 92.
    template <class Req>
    void CheckList(const std::function<bool(Req&)>& setInput) {
        using R = RecordFor<Req>;
        // One object goes through the whole sequence with its input set once. Each fetch must
        // therefore replace what the previous one left, which a fresh request per page would not
        // show.
        Req request;
        ASSERT_TRUE(setInput(request));
        const bool header = Req::kPage.headerBlock;
        // Has to be constexpr because it steers the `if constexpr` below, which leaves out the
        // SelectedPosition() call for lists without that field.
        constexpr bool selects = Req::kPage.selectedPosition != nullptr;

        // A page of no entries still carries the total and, where declared, the header and
        // selected position. The views can thus learn the size of a list, 137 here, before asking
        // for any entry.
        QueuePage<Req>(0, 137, 0, 5, PageText<Req>(0));
        request.FetchPage(out, 0, 0);
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(Last().size(), static_cast<std::size_t>(R::kWireLength));
        EXPECT_EQ(request.Total(), 137);
        EXPECT_EQ(request.ItemCount(), 0);
        EXPECT_EQ(request.PageHeader(), header ? "HEADER" : "");
        if constexpr (selects) {
            EXPECT_EQ(request.SelectedPosition(), 5);
        }
        // Position 0 is a delivered page that was asked for from 0. It differs from -1, which the
        // checks further down expect when nothing was delivered.
        EXPECT_EQ(request.Position(), 0);
        auto [first, count] = SentPosition<Req>();
        // Comparing with Zeros of the field's own width also proves that the number is
        // zero-filled, not blank, whatever width the service declares.
        EXPECT_EQ(first, Zeros(first.size()));
        EXPECT_EQ(count, Zeros(count.size()));

        // Both replies are queued before either fetch and are used up in that order: the one-entry
        // page first, then the page of 50.
        QueuePage<Req>(0, 137, 1, 5, PageText<Req>(1));
        QueuePage<Req>(0, 137, 50, 5, PageText<Req>(50));
        request.FetchPage(out, 1, 1);
        EXPECT_EQ(request.Items(), std::vector<std::string>{"ENTRY-1"});
        request.FetchPage(out, 2, 50);
        // Exactly 50, not 51: the second page replaces ENTRY-1 instead of being added to it. Entry
        // texts restart at 1 in every reply, so the last one is ENTRY-50 although the page begins
        // at position 2.
        ASSERT_EQ(request.ItemCount(), 50);
        EXPECT_EQ(request.Items().back(), "ENTRY-50");
        EXPECT_FALSE(request.PageCut());
        EXPECT_EQ(request.Position(), 2);
        // Read again, since the earlier values belong to the zero-entry request. stol drops the
        // leading zeros, so the comparison does not depend on the field width.
        std::tie(first, count) = SentPosition<Req>();
        EXPECT_EQ(std::stol(first), 2);
        EXPECT_EQ(std::stol(count), 50);

        // Lists that deliver on zero alone must treat 91 and 92 like a failure: no entries and
        // position -1. The others must keep the three entries at position 1. The 50 entries
        // fetched before make a page that was not cleared show up.
        const bool zeroOnly = Req::kPage.delivered == Delivered::OnZero;
        for (int status : {91, 92}) {
            QueuePage<Req>(status, 3, 3, 1, PageText<Req>(3));
            request.FetchPage(out, 1, 3);
            EXPECT_EQ(out.status, status);
            EXPECT_EQ(request.ItemCount(), zeroOnly ? 0 : 3) << status;
            EXPECT_EQ(request.Position(), zeroOnly ? -1 : 1) << status;
        }
        // A server failure leaves the emptied page.
        QueuePage<Req>(17, 3, 3, 1, PageText<Req>(3));
        // For lists that accept 92, the loop has just left three entries at position 1, so 0 and
        // -1 here prove that the failure cleared them.
        request.FetchPage(out, 1, 3);
        EXPECT_EQ(out.status, 17);
        EXPECT_EQ(request.ItemCount(), 0);
        EXPECT_EQ(request.Position(), -1);
        // Six replies were queued and six fetches made, so an empty queue shows that each fetch
        // used exactly one reply.
        EXPECT_EQ(server.QueuedReplies(std::string(R::kServiceCode), ""), 0u);
    }

    // Replies that lie: every list is held to 50 entries and to its field,
    // and flagged; nothing is read past the reply.
    template <class Req>
    void CheckBadReplies(const std::function<bool(Req&)>& setInput) {
        using R = RecordFor<Req>;
        Req request;
        ASSERT_TRUE(setInput(request));
        // The width differs between records, so the page that overruns its field has to be built
        // for each service.
        const int width = R::Place(Req::kPage.page).width;
        const int header = Req::kPage.headerBlock ? 1 : 0;
        // `count` is what the reply claims, `items` what must be kept, and `cut` whether the loss
        // must be flagged. A count of 9 with two entries keeps 2 and is flagged, while -4 or 0
        // asks for no entries and so loses none. A length includes its own four digits, so "0002"
        // is impossible, and "0000" after 49 entries ends a list that claimed 50.
        struct Bad {
            const char* name;
            long count;
            std::string page;
            std::size_t items;
            bool cut;
        } bad[] = {
            {"more than 50 entries", 80, PageText<Req>(80), 50, true},
            {"count beyond the entries", 9, PageText<Req>(2), 2, true},
            {"length not digits", 2, PageText<Req>(1) + "00x9abcde", 1, true},
            {"length under its digits", 2, PageText<Req>(1) + "0002", 1, true},
            {"length past the field", 2, PastTheField(width, header), 1, true},
            {"negative count", -4, PageText<Req>(3), 0, false},
            {"count 0 with entries", 0, PageText<Req>(3), 0, false},
            {"page filling the field", 50, PageText<Req>(49) + "0000", 49, true},
        };
        for (const auto& b : bad) {
            // Total and selected position are oversized in every row as well, so neither may
            // influence how many entries are kept.
            QueuePage<Req>(0, 999999, b.count, 999999, b.page);
            request.FetchPage(out, 1, 50);
            // A damaged list does not turn into an error status. The caller learns of it through
            // PageCut() alone.
            EXPECT_EQ(out.status, 0) << b.name;
            EXPECT_EQ(request.Items().size(), b.items) << b.name;
            EXPECT_EQ(request.PageCut(), b.cut) << b.name;
        }
        // A reply cut short: the rest of the record reads as blanks.
        {
            auto r = MakeRecord<R>();
            (*r).*(Req::kPage.count) = 3;
            (*r).*(Req::kPage.total) = 3;
            (*r).*(Req::kPage.page) = PageText<Req>(3);
            // Pack has to come before Image(), which returns the packed text that is shortened
            // below.
            r->Pack();
            const auto pageAt = static_cast<std::size_t>(R::Place(Req::kPage.page).offset);
            // Queued directly on the server, because QueuePage fills a whole record. Twelve
            // characters of the page survive: "0011ENTRY-1" plus one digit, or "0010HEADER" plus
            // two, so the text breaks off inside a length.
            server.QueueReply(std::string(R::kServiceCode), "",
                              vorla::test::ScriptedReply::FromRecord(r->Image().substr(0, pageAt + 12)));
            request.FetchPage(out, 1, 3);
            // Just an upper bound, because the cut also drops any field placed behind the page,
            // and the number of entries left depends on the layout.
            EXPECT_LE(request.ItemCount(), 3);
        }
    }
};

// One row per list service, with its input as the views store it.
#define EACH_LIST(CHECK)                                                                                     \
    {                                                                                                        \
        SCOPED_TRACE("C1005");                                                                               \
        CHECK<C1005Request>([](C1005Request& r) { return r.SetSetInput("LIB01", "BIB01", 42, 0); });         \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1031");                                                                               \
        CHECK<C1031Request>([](C1031Request& r) { return r.SetInput("LIB01", 43); });                        \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1001");                                                                               \
        CHECK<C1001Request>([](C1001Request& r) { return r.SetInput("LIB01", 4711, 1, "BIB01"); });          \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1022");                                                                               \
        CHECK<C1022Request>([](C1022Request& r) { return r.SetInput("LIB01", 4711, "MAIN"); });              \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1027");                                                                               \
        CHECK<C1027Request>([](C1027Request& r) { return r.SetInput("LIB01", 4711, "REM01"); });             \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C0139");                                                                               \
        CHECK<C0139Request>([](C0139Request& r) { return r.SetInput("LIB01", 4711, 1, 1, 3); });             \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C0148");                                                                               \
        CHECK<C0148Request>([](C0148Request& r) { return r.SetInput("LIB01", 4711, 1); });                   \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C0177");                                                                               \
        CHECK<C0177Request>([](C0177Request& r) {                                                            \
            return r.SetInput("LIB01", "P000123", "", 0, "N", "01 02 ", "", 0, 0, "", "", 0);                \
        });                                                                                                  \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C0133");                                                                               \
        CHECK<C0133Request>([](C0133Request& r) { return r.SetInput("LIB01", 4711, 0); });                   \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C0137");                                                                               \
        CHECK<C0137Request>([](C0137Request& r) { return r.SetInput("LIB01", "DATE", 0, 30, ""); });         \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1701");                                                                               \
        CHECK<C1701Request>([](C1701Request& r) { return r.SetInput("LIB01", "NUMBER", "", "", 0); });       \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1704");                                                                               \
        CHECK<C1704Request>([](C1704Request& r) { return r.SetInput("LIB01", "TITLE", "HIST-101", 1, 0); }); \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1705");                                                                               \
        CHECK<C1705Request>(                                                                                 \
            [](C1705Request& r) { return r.SetInput("LIB01", "ITEM-0", 4711, 0, "LIB02"); });                \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1707");                                                                               \
        CHECK<C1707Request>(                                                                                 \
            [](C1707Request& r) { return r.SetInput("LIB01", "reading.lst", "HIST-101", 1); });              \
    }                                                                                                        \
    {                                                                                                        \
        SCOPED_TRACE("C1708");                                                                               \
        CHECK<C1708Request>(                                                                                 \
            [](C1708Request& r) { return r.SetInput("LIB01", "", "HIST-101", 1, 9, "LIB02"); });             \
    }

// The macro pastes the check's name in front of each request type, so it takes a template name,
// not a call. SCOPED_TRACE adds the service code to failure messages. A failed ASSERT leaves only
// the current check function, so the remaining services still run.
TEST_F(ListServicesTest, EveryListPagesAsItsViewsAskAndDeliversOnItsStatuses){EACH_LIST(CheckList)}

// Uses the same rows as the test above, so a service added to the macro gets both checks. Each one
// goes through the eight bad pages and then the shortened reply.
TEST_F(ListServicesTest, EveryListHoldsLyingRepliesToItsPageAndField) {
    EACH_LIST(CheckBadReplies)
}

}  // namespace
}  // namespace vorla::requests
