// Replies that lie, over every list of the pick-list, vendor, find,
// document, batch, job-manager and interlibrary-loan services: lists cut
// short, broken lengths, counts beyond what the table or the field holds.
// Each list keeps what it could read, stays within its bounds and is
// flagged; then a run of random replies over every operation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "FakeContext.h"
#include "requests/BatchServices.h"
#include "requests/DocumentServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/JobManagerServices.h"
#include "requests/PickListServices.h"
#include "requests/RecordFindServices.h"
#include "requests/VendorServices.h"

namespace vorla::requests {
namespace {

using test::FakeContext;
using test::ListText;

enum class Fault {
    CutShort,       // the reply ends inside the list
    BrokenLength,   // the second length is not a number
    PastTheField,   // a length runs past the end of the field
    CountTooLarge,  // more entries announced than the table or the field holds
    // Sent with a field of blanks, so there is no entry to keep either.
    NegativeCount,
};

// One counted list: where its count and text lie, and how to call and read it.
struct CountedCase {
    const char* name;
    FieldPlace count;
    FieldPlace text;
    // Chooses the length rule for the entries built into the reply; it has to match the rule of
    // the service, or good entries would be read wrongly.
    bool lengthCountsDigits;
    std::size_t capacity;  // entries kept at most
    std::function<void(RequestResult&)> call;
    // Returns the list by reference from the request object that the call function uses, so it
    // shows the result of the latest call.
    std::function<const KeptList&()> list;
};

// Takes offsets, widths and the length rule from the service's own declaration, so the faults land
// in the right fields if the layout changes. Req is named by the caller, which lets the generic
// lambdas convert to the function types; R is deduced from the declaration.
template <class Req, class R>
CountedCase Counted(const char* name, const CountedList<R>& declared, std::shared_ptr<Req> request,
                    std::function<void(Req&, RequestResult&)> call,
                    std::function<const KeptList&(const Req&)> list) {
    const FieldPlace text = R::Place(declared.text);
    // The shortest entry is a bare length of four digits, so the width divided by 4 is the most
    // the field can hold. A declared capacity of 0 means that there is no limit besides the field;
    // otherwise the smaller of the two counts.
    const std::size_t perEntry = 4;
    const std::size_t bound = static_cast<std::size_t>(text.width) / perEntry;
    return {name,
            R::Place(declared.count),
            text,
            declared.rule == LengthRule::CountsDigits,
            declared.capacity == 0 ? bound : std::min(declared.capacity, bound),
            [request, call](RequestResult& out) { call(*request, out); },
            [request, list]() -> const KeptList& { return list(*request); }};
}

std::string Digits(long value, int width) {
    std::string text(static_cast<std::size_t>(width), '0');
    FieldCodec::PackLong(text.data(), value, width);
    return text;
}

std::string FaultyReply(const std::string& request, const CountedCase& c, Fault fault) {
    // The reply starts as a copy of the request, so the parts not overwritten below keep what was
    // sent and have the layout the service expects.
    std::string reply = request;
    reply.replace(48, 6, "000000");
    std::string entries;
    // Three is the heading and two lines. It stays in place for the cut and the broken length,
    // where fewer than three can be read.
    long count = 3;
    switch (fault) {
        case Fault::CutShort:
            // The entries are complete at this point; the cut is made at the very end.
            entries = ListText({"Heading", "first line", "second line"}, c.lengthCountsDigits);
            break;
        case Fault::BrokenLength:
            // The heading is readable and the sign in "-001" makes the next length invalid, so one
            // entry is the most that can be kept.
            entries = ListText({"Heading"}, c.lengthCountsDigits) + "-001" + "garbage";
            break;
        case Fault::PastTheField: {
            // Whole entries up to the end of the field, then one that runs past it.
            entries = ListText({"Heading"}, c.lengthCountsDigits);
            count = 1;
            const std::size_t width = static_cast<std::size_t>(c.text.width);
            // Both sizes give the length "9999", the largest that four digits can express: 9995
            // characters and the four digits, or 9999 characters with the digits not counted.
            const std::string longest(c.lengthCountsDigits ? 9995 : 9999, 'x');
            // Worked for a field of 20000 bytes with counted digits: the heading takes 11 and
            // leaves 19989, so one entry of 9999 is added. The 9990 bytes left end the loop, and
            // the bare "9999" then asks for nine bytes more than there are. The count is raised
            // for that entry too, so three are announced and two are whole.
            while (width - entries.size() > 10003 + 4) {
                entries += ListText({longest}, c.lengthCountsDigits);
                ++count;
            }
            entries += "9999";
            ++count;
            break;
        }
        case Fault::CountTooLarge: {
            // As many short entries as the field takes, announced as the largest count.
            const std::size_t n = static_cast<std::size_t>(c.text.width) / 6;
            // "ab" with its length takes six bytes, which is where the division by 6 comes from.
            // The field is filled with valid entries, so only the count is wrong.
            for (std::size_t i = 0; i < n; ++i) entries += ListText({"ab"}, c.lengthCountsDigits);
            count = c.count.width >= 4 ? 9999 : 999;
            break;
        }
        case Fault::NegativeCount:
            count = -1;
            break;
    }
    // Fills the field with blanks to its full width, so that the replacement below overwrites
    // everything the request had there. For the negative count this makes the whole field blank.
    entries.resize(static_cast<std::size_t>(c.text.width), ' ');
    // A negative count is written by hand with the sign in front: for a width of 4, "00" becomes
    // "-00" and then "-001". Other counts are packed with leading zeros.
    reply.replace(static_cast<std::size_t>(c.count.offset), static_cast<std::size_t>(c.count.width),
                  count < 0
                      ? std::string(static_cast<std::size_t>(c.count.width - 2), '0').insert(0, "-") + "1"
                      : Digits(count, c.count.width));
    reply.replace(static_cast<std::size_t>(c.text.offset), entries.size(), entries);
    // Has to come after the fields are written, since writing the full text field would undo the
    // cut. It leaves 18 bytes of the text: 11 for the heading, the next length, and the three
    // letters "fir". Two entries are therefore the most that can be kept, the second one
    // incomplete.
    if (fault == Fault::CutShort)
        reply.resize(static_cast<std::size_t>(c.text.offset) + 4 + 7 + 4 + 3);  // inside "first line"
    return reply;
}

std::vector<CountedCase> CountedCases() {
    // Shared pointers, because the functions stored in a case go on using the request after this
    // function has returned.
    auto c0116 = std::make_shared<C0116Request>();
    auto c0113 = std::make_shared<C0113Request>();
    auto c0865 = std::make_shared<C0865Request>();
    auto c0147 = std::make_shared<C0147Request>();
    auto c0166 = std::make_shared<C0166Request>();
    auto c0142 = std::make_shared<C0142Request>();
    auto c0161 = std::make_shared<C0161Request>();
    auto c0141 = std::make_shared<C0141Request>();
    auto c1201 = std::make_shared<C1201Request>();
    // The lambdas that read a list state their return type. Without it they would return a copy,
    // and the reference handed on would point to an object already destroyed.
    return {
        Counted<C0116Request>(
            "C0116", C0116Request::kEntries, c0116, [](auto& r, auto& out) { r.List(out, "LIB01", ""); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0113Request>(
            "C0113", C0113Request::kEntries, c0113, [](auto& r, auto& out) { r.List(out, "LIB01", "", 1); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0865Request>(
            "C0865", C0865Request::kEntries, c0865,
            [](auto& r, auto& out) { r.ListForDocument(out, "LIB01", "", 1, 5); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0147Request>(
            "C0147", C0147Request::kEntries, c0147,
            [](auto& r, auto& out) { r.Execute(out, "LIB01", "Z70", "", 2, true, 0); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0166Request>(
            "C0166", C0166Request::kEntries, c0166, [](auto& r, auto& out) { r.Execute(out, "LIB01", "V"); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0142Request>(
            "C0142", C0142Request::kEntries, c0142,
            [](auto& r, auto& out) { r.Execute(out, "LIB01", "A", 0, 0, 'S', "1"); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0161Request>(
            "C0161", C0161Request::kEntries, c0161,
            [](auto& r, auto& out) { r.Get(out, "LIB01", "BIB01", "MUREK"); },
            [](const auto& r) -> const KeptList& { return r.Entries(); }),
        Counted<C0141Request>(
            "C0141", C0141Request::kLines, c0141,
            [](auto& r, auto& out) { r.Execute(out, "LIB01", 1, "001"); },
            [](const auto& r) -> const KeptList& { return r.Lines(); }),
        Counted<C1201Request>(
            "C1201", C1201Request::kFiles, c1201,
            [](auto& r, auto& out) { r.Execute(out, "LIB01", 0, 0, "print", "GET-LIST-G"); },
            [](const auto& r) -> const KeptList& { return r.Files(); }),
    };
}

TEST(ListReplyFaultTest, EveryCountedListKeepsWhatItCouldReadAndIsFlagged) {
    struct FaultCase {
        Fault fault;
        const char* name;
        // SIZE_MAX leaves the limit to the list's capacity, for the faults where many entries are
        // readable.
        std::size_t kept;  // entries kept at most (the heading included)
    } faults[] = {
        {Fault::CutShort, "cut short", 2},
        {Fault::BrokenLength, "broken length", 1},
        {Fault::PastTheField, "length past the field", SIZE_MAX},
        {Fault::CountTooLarge, "count too large", SIZE_MAX},
        {Fault::NegativeCount, "negative count", 0},
    };
    FakeContext server;
    RequestResult out;
    for (const CountedCase& c : CountedCases()) {
        // The faults run in this order on one request object. The negative count comes last and
        // expects an empty list, so it also shows that the entries kept from the fault before it
        // are gone.
        for (const FaultCase& f : faults) {
            // A count field too narrow to exceed the table cannot lie about its size.
            long largest = 1;
            // Ends as the first number too large for the field: a width of 3 gives 1000, so 999 is
            // the most it can announce. With a capacity of 1000 the fault could not occur, and the
            // case is skipped.
            for (int i = 0; i < c.count.width; ++i) largest *= 10;
            if (f.fault == Fault::CountTooLarge && static_cast<std::size_t>(largest - 1) <= c.capacity)
                continue;
            // Captures the current case and fault by reference, which holds because the handler is
            // replaced in each pass before the call that uses it.
            server.handler = [&](const std::string& request, int&) {
                return FaultyReply(request, c, f.fault);
            };
            c.call(out);
            // A damaged list must not fail the call. The test stops here otherwise, since the list
            // would then say nothing about the fault.
            ASSERT_EQ(out.status, 0) << c.name << ": " << f.name;
            const KeptList& list = c.list();
            EXPECT_TRUE(list.Flagged()) << c.name << ": " << f.name;
            EXPECT_LE(list.Size(), std::min(f.kept, c.capacity)) << c.name << ": " << f.name;
            // For these two faults there are good entries before the bad spot, so an empty list
            // would mean that too much was thrown away. Announced still gives the server's number,
            // which lets a caller see how much is missing.
            if (f.fault == Fault::CountTooLarge || f.fault == Fault::PastTheField) {
                EXPECT_GT(list.Size(), 0u) << c.name << ": " << f.name;
                EXPECT_LT(static_cast<long>(list.Size()), list.Announced()) << c.name << ": " << f.name;
            }
        }
    }
}

TEST(ListReplyFaultTest, FixedTablesHoldServerCountsToTheirSize) {
    FakeContext server;
    RequestResult out;

    // The counts in this test belong to tables with a fixed number of rows, not to lists of
    // entries with lengths. A count above the size is lowered to it and noted in a separate flag.
    server.handler = test::Answer<C0140Record>([](C0140Record& r) { r.count = 999; });
    C0140Request c0140;
    c0140.Execute(out, "LIB01", "LIB01", "BAR=1");
    EXPECT_EQ(c0140.Count(), 100);
    EXPECT_TRUE(c0140.CountCut());

    server.handler = test::Answer<C0160Record>([](C0160Record& r) {
        r.count = 999;
        // The count inside each entry is wrong as well as the outer one. Both are cut to 100, so
        // the item sequences of an entry stay within their own table.
        for (auto& e : r.entries) e.itemCount = 999;
    });
    C0160Request c0160;
    c0160.Execute(out, "LIB01", "LIB02", "BAR=1");
    ASSERT_EQ(c0160.Count(), 100);
    for (const auto& e : c0160.Entries()) EXPECT_EQ(e.itemSequences.size(), 100u);
    EXPECT_TRUE(c0160.CountCut());

    server.handler = test::Answer<C1203Record>([](C1203Record& r) { r.entryCount = 9999; });
    C1203Request c1203;
    c1203.Execute(out, "LIB01");
    EXPECT_EQ(c1203.EntryCount(), 344);
    EXPECT_TRUE(c1203.CountCut());

    server.handler = test::Answer<C0161Record>([](C0161Record& r) { r.rowCount = 9999; });
    // This service has a row table beside its counted list, and RowsCut reports on the rows alone.
    C0161Request c0161;
    c0161.Get(out, "LIB01", "BIB01", "MUREK");
    EXPECT_EQ(c0161.RowCount(), 50);
    EXPECT_TRUE(c0161.RowsCut());
}

TEST(ListReplyFaultTest, PagesThatAnnounceMoreThanFiftyItemsAreCut) {
    FakeContext server;
    RequestResult out;
    // A heading and 60 real lines, so the items beyond the fiftieth exist in the text and are left
    // out because of the limit, not for lack of data.
    std::string page = ListText({"Heading"});
    for (int i = 0; i < 60; ++i) page += ListText({"line " + std::to_string(i)});

    server.handler = test::Answer<C0154Record>([&](C0154Record& r) {
        r.count = 60;
        r.total = 60;
        r.page = page;
    });
    C0154Request c0154;
    ASSERT_TRUE(c0154.SetDocumentList("LIB01", {1, 2}));
    // Forty items are asked for and the server announces 60. The page is cut at its fixed limit of
    // 50, not at the number requested.
    c0154.FetchPage(out, 1, 40);
    EXPECT_EQ(c0154.ItemCount(), 50);
    EXPECT_TRUE(c0154.PageCut());

    server.handler = test::Answer<C1202Record>([&](C1202Record& r) {
        r.itemCount = 9999;
        r.total = 60;
        r.page = page;
    });
    C1202Request c1202;
    // The filter is stored before the fetch, which takes no inputs other than the page range.
    c1202.SetFilter("LIB01", "LIB01", "", "", "", 0, 0, "DATE-D");
    c1202.FetchPage(out, 1, 40);
    // The announced 9999 is also more than the 60 lines in the text, so only the upper bound is
    // checked here, together with the flag.
    EXPECT_LE(c1202.ItemCount(), 50);
    EXPECT_TRUE(c1202.PageCut());
}

TEST(ListReplyFaultTest, EveryOperationSurvivesRandomReplies) {
    FakeContext server;
    // A fixed seed repeats the same replies on each run. The requests share the generator, so
    // changing the calls below changes the replies that follow.
    std::mt19937 rng(20261217);
    server.handler = [&](const std::string& request, int&) { return test::GarbageReply(rng, request); };
    RequestResult out;
    C0116Request c0116;
    C0115Request c0115;
    C0113Request c0113;
    C0865Request c0865;
    C0147Request c0147;
    C0114Request c0114;
    C0143Request c0143;
    C0166Request c0166;
    C0167Request c0167;
    C0539Request c0539;
    C0140Request c0140;
    C0160Request c0160;
    C0142Request c0142;
    C0161Request c0161;
    C0141Request c0141;
    C0154Request c0154;
    C0168Request c0168;
    C0172Request c0172;
    C0181Request c0181;
    C0183Request c0183;
    C0145Request c0145;
    C1201Request c1201;
    C1202Request c1202;
    C1203Request c1203;
    C1206Request c1206;
    C1207Request c1207;
    C1209Request c1209;
    C1210Request c1210;
    C0861Request c0861;
    C0868Request c0868;
    // Stored once before the rounds, as the fetches in each round read these inputs again. The
    // same goes for the filter on the next line.
    ASSERT_TRUE(c0154.SetDocumentList("LIB01", {1, 2, 3}));
    c1202.SetFilter("LIB01", "LIB01", "", "", "", 20260101, 20261231, "DATE-D");
    std::string backup;
    std::vector<std::string> files;
    for (int round = 0; round < 12; ++round) {
        c0116.List(out, "LIB01", "");
        c0116.Group(out, "LIB01", "words");
        c0115.Html(out, "LIB01", "B", "BUDGET-NUMBER");
        // Runs through 1 to 6 twice in the twelve rounds; other arguments below change with the
        // round in the same way, so different request forms meet different replies.
        c0113.List(out, "LIB01", "", 1 + round % 6);
        c0865.ListForDocument(out, "LIB01", "", 1 + round % 6, 5);
        c0147.Execute(out, "LIB01", "Z303", "", round % 5, round % 2 == 0, 0);
        // Odd rounds pass a library and even rounds an empty one.
        c0114.Get(out, "LIB01", "V", round % 2 ? "UEL01" : "");
        c0114.Replace(out, "LIB01", "V", "");
        c0143.Get(out, "LIB01", "V");
        c0143.Duplicate(out, "LIB01", "", "W");
        c0166.Execute(out, "LIB01", "V");
        c0167.Execute(out, "LIB01");
        c0539.Html(out, "LIB01", "V", "");
        c0140.Execute(out, "LIB01", "LIB02", "BAR=1");
        c0160.Execute(out, "LIB01", "LIB02", "BAR=1");
        c0142.Execute(out, "LIB01", "A", 1, 1, round % 2 ? 'C' : 'S', "1");
        c0161.Get(out, "LIB01", "BIB01", "MUREK");
        c0161.Write(out, "LIB01", "BIB01");
        c0141.Execute(out, "LIB01", 1, "tab33");
        // The round serves as the start position, so the first fetch starts at 0 and the last at
        // 11.
        c0154.FetchPage(out, round, 40);
        c0168.Execute(out, "LIB01", "text");
        c0172.Execute(out, "LIB01", "proc", "", "N", 1, 2, "", {u"a", u"b"});
        c0181.Get(out, "LIB01");
        c0181.Prev(out, "LIB01", "/tmp/x");
        c0181.Copy(out, "LIB01", "f.xsl", "/tmp/x", backup);
        c0183.Execute(out, "LIB01");
        c0145.Get(out, 1, "B", "LIB01");
        c0145.Replace(out, 1, "B", "LIB01");
        c1201.ListAll(out, "LIB01", 0, "print", "GET-LIST-G", files);
        c1201.GetTmpDir(out, "LIB01");
        c1202.FetchPage(out, round, 40);
        c1203.Execute(out, "LIB01");
        c1206.Execute(out, "LIB01");
        c1207.Time(out, "LIB01", 1, 20261217, 10);
        c1209.Execute(out, "LIB01", "1");
        c1210.Execute(out, "LIB01", "1");
        c0861.Execute(out, "LIB01");
        c0868.Get(out, "LIB01", 1, 1);
        c0868.Info(out, "LIB01", 1, 1);
        c0868.GetSR(out, "LIB01", 1, true);

        // The objects live through all rounds and are checked after each one, so a list that grew
        // from call to call would be caught as well as a single oversized reply.
        EXPECT_LE(c0116.Entries().Size(), kPickListEntries);
        EXPECT_LE(c0113.Entries().Size(), kPickListEntries);
        EXPECT_LE(c0166.Entries().Size(), 1000u);
        EXPECT_LE(c0140.Count(), 100);
        EXPECT_LE(c0160.Count(), 100);
        EXPECT_LE(c0161.RowCount(), 50);
        EXPECT_LE(c0154.ItemCount(), 50);
        EXPECT_LE(c1202.ItemCount(), 50);
        EXPECT_LE(c1203.EntryCount(), 344);
        // The same vector goes to ListAll in every round while the bound stays at 22500, so
        // entries may not pile up past it over the rounds.
        EXPECT_LE(files.size(), 10000u + 12500u);
        EXPECT_LE(out.errorText.size(), 200u);
    }
}

}  // namespace
}  // namespace vorla::requests
