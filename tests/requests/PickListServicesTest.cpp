// Budget, vendor, partner and keyword pick lists through the real router,
// against the stand-in server: what each call sends, how the lists page,
// and what the caller keeps.
#include "requests/PickListServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

// Checks how the pick list requests turn their arguments and stored filters into fixed positions
// on the wire, and how a list continues from one page to the next. Filters set on a request object
// stay there for later calls, whereas each successful reply replaces the kept entries and the flag
// for more. To page on, a test takes the code from the last line held and passes it as the next
// start text. Replies are queued in the order of the calls, so adding or moving a call shifts
// which page it receives.
class PickListServicesTest : public vorla::test::StandInServiceFixture {};

constexpr int kC0116Search = C0116Record::Place(&C0116Record::searchText).offset;
constexpr int kC0116Filters = C0116Record::Place(&C0116Record::subLibrary).offset;
constexpr int kC0113Start = C0113Record::Place(&C0113Record::startText).offset;
constexpr int kC0865Document = C0865Record::Place(&C0865Record::documentNumber).offset;
constexpr int kC0147Table = C0147Record::Place(&C0147Record::table).offset;
// The offsets are worked out from the record layouts at compile time. Pinning them here makes a
// changed field width stop the build rather than shift the data sent.
static_assert(kC0116Search == 2255 && kC0116Filters == 2755 && kC0113Start == 2256 && kC0865Document == 2476);

TEST_F(PickListServicesTest, C0116GroupCarriesYearAndStatusInTheSearchText) {
    struct Case {
        const char* year;
        const char* status;
        // The percent sign holds the place of a missing year, so the status stays the third word.
        // With neither value the search word goes out alone.
        const char* sent;
    } cases[] = {
        {"2008", "", "ART 2008 "},
        {"", "AC", "ART % AC"},
        {"2008", "AC", "ART 2008 AC"},
        {"", "", "ART"},
    };
    C0116Request request;
    for (const auto& c : cases) {
        // Both filters are set in each round, blank ones included, because the shared request
        // object would otherwise carry the year or status of the round before.
        request.SetYear(c.year);
        request.SetStatus(c.status);
        request.Group(out, "LIB01", "ART");
        ASSERT_EQ(out.status, 0);
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded("GROUP", 10));
        // Both sides are filled to 500 characters, so the trailing blank of the first case looks
        // the same as the padding.
        EXPECT_EQ(At(sent, kC0116Search, 500), Padded(c.sent, 500)) << c.year << "/" << c.status;
        EXPECT_EQ(At(sent, kC0116Filters, 12), std::string(12, ' '));  // filters go with LIST only
    }
}

TEST_F(PickListServicesTest, C0116GroupThatDoesNotFitIsRefusedUnsent) {
    C0116Request request;
    request.SetYear("2008");
    request.SetStatus("AC");
    const std::size_t before = server.RequestCount();
    request.Group(out, "LIB01", std::string(492, 'w'));  // 492 + " 2008 AC" = 500: fits
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(ReceivedLast(), kC0116Search + 492, 8), " 2008 AC");
    // One character more gives 493 + 8 = 501. The text is refused rather than cut, since a cut
    // would turn the status AC into A and search for something else.
    request.Group(out, "LIB01", std::string(493, 'w'));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(out.errorText, "search text");
    // Just the 492-character search reached the server; the refusal added no request.
    EXPECT_EQ(server.RequestCount(), before + 1);
}

TEST_F(PickListServicesTest, C0116ListSendsTheFiltersOtherSearchesSendThemBlank) {
    C0116Request request;
    request.SetSubLibrary("UEL01");
    request.SetYear("2026");
    request.SetStatus("AC");
    request.SetAuthorized("Y");
    EXPECT_EQ(request.GetSubLibrary(), "UEL01");
    EXPECT_EQ(request.GetAuthorized(), "Y");
    struct Case {
        RequestResult& (C0116Request::*call)(RequestResult&, const std::string&, const std::string&);
        const char* sub;
        // The four filters stand side by side without separators: UEL01, 2026, AC and Y fill 5 + 4
        // + 2 + 1 = 12 characters.
        const char* filters;
    } cases[] = {
        {&C0116Request::List, "LIST", "UEL012026ACY"},
        {&C0116Request::Single, "SINGLE", "            "},
        {&C0116Request::Keywords, "KEYWORDS", "            "},
        {&C0116Request::Wildcard, "WILDCARD", "            "},
    };
    // LIST runs first, so the blanks in the next three rounds also show that its filters do not
    // linger in the record sent.
    for (const auto& c : cases) {
        (request.*c.call)(out, "LIB01", "BUDGET-1");
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, kC0116Search, 8), "BUDGET-1");
        EXPECT_EQ(At(sent, kC0116Filters, 12), c.filters) << c.sub;
    }
}

TEST_F(PickListServicesTest, C0116ListPagesFromTheLastLinesBudgetCode) {
    const std::string first = Padded("B-001", 50) + "UEL01AC";
    const std::string last = Padded("B-002", 50) + "UEL01AC";
    Queue<C0116Record>("LIST", [&](C0116Record& r) {
        r.more = "Y";
        r.entryCount = 3;
        r.entries = Entries({"Code  Name", first, last});
    });
    Queue<C0116Record>("LIST", [&](C0116Record& r) {
        r.entryCount = 3;
        // The second page begins with the line the first one ended on, because the server is asked
        // to start from that code.
        r.entries = Entries({"Code  Name", last, Padded("B-003", 50)});
    });
    C0116Request request;
    request.List(out, "LIB01", "");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(request.More());
    EXPECT_EQ(request.Entries().Heading(), "Code  Name");
    ASSERT_EQ(request.Entries().Lines(), 2u);

    // The dialog continues from the budget code of its last line.
    const std::string key = request.Entries().Line(1).substr(0, 50);
    request.List(out, "LIB01", key);
    EXPECT_EQ(At(ReceivedLast(), kC0116Search, 50), Padded("B-002", 50));
    EXPECT_FALSE(request.More());
    // Two lines again, not four: a new page replaces the old one and is not appended to it.
    ASSERT_EQ(request.Entries().Lines(), 2u);
    EXPECT_EQ(request.Entries().Line(1).substr(0, 5), "B-003");
}

TEST_F(PickListServicesTest, C0116FailedCallKeepsTheLastSuccess) {
    Queue<C0116Record>("LIST", [](C0116Record& r) {
        r.more = "Y";
        r.entryCount = 2;
        r.entries = Entries({"Heading", "B-001"});
    });
    // The first call uses up the queued page, so the second one meets this status.
    Status("C0116", "LIST", 14, "No budgets");
    C0116Request request;
    request.List(out, "LIB01", "");
    request.List(out, "LIB01", "");
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(out.errorText, "No budgets");
    // The flag and the list still describe the first page, so a dialog can go on showing it after
    // the error.
    EXPECT_TRUE(request.More());
    EXPECT_EQ(request.Entries().Lines(), 1u);
}

TEST_F(PickListServicesTest, C0115KeepsTheBalancePage) {
    Reply<C0115Record>("HTML", [](C0115Record& r) { r.balancePage = "<html>balance</html>"; });
    C0115Request request;
    request.Html(out, "LIB01", "B-001", "SUB-KEY");
    const std::string sent = Received();
    // The wire order differs from the argument order: the 15-character sub key comes first, at
    // 2255, and the 50-character budget code follows at 2270.
    EXPECT_EQ(At(sent, 2255, 15), Padded("SUB-KEY", 15));
    EXPECT_EQ(At(sent, 2270, 50), Padded("B-001", 50));
    EXPECT_EQ(At(sent, 2320, 4), "0000");
    EXPECT_EQ(request.Page(), "<html>balance</html>");
}

// The letter must always land in the tenth place. Short names are filled with blanks up to nine,
// CONT-CODE fits exactly, and TOO-LONG-NAME is cut to TOO-LONG- before the B is added.
TEST(VendorSubFunctionTest, NameInNinePlacesThenTheTypeLetter) {
    struct Case {
        int type;
        std::string_view name;
        const char* sub;
    } cases[] = {
        {2, "CODE", "CODE     A"},     {3, "CONT-CODE", "CONT-CODEI"}, {4, "NAME", "NAME     B"},
        {1, "KEYWORDS", "KEYWORDS  "}, {0, "", "          "},          {4, "TOO-LONG-NAME", "TOO-LONG-B"},
    };
    for (const auto& c : cases) EXPECT_EQ(VendorTypeSubFunction(c.name, VendorTypeLetter(c.type)), c.sub);
    // Numbers on either side of the kinds 1 to 6 give an empty name instead of an error.
    EXPECT_EQ(ListKindName(0), "");
    EXPECT_EQ(ListKindName(7), "");
}

TEST_F(PickListServicesTest, C0113KindsGoOutWithTheVendorTypeLetter) {
    struct Case {
        // Kind 9 is not a known kind: its name part goes out as nine blanks, but the vendor letter
        // is still sent.
        int kind;
        const char* letter;
        const char* sub;
    } cases[] = {
        {1, " ", "CODE"},       {2, "A", "NAME     A"}, {3, "I", "KEYWORDS I"}, {4, "B", "SINGLE   B"},
        {5, "B", "CONT-CODEB"}, {6, "A", "CONT-NAMEA"}, {9, "A", "         A"},
    };
    C0113Request request;
    request.SetSubLibrary("UEL01");
    request.SetCurrency("EUR");
    request.SetStatus("AC CL ");
    for (const auto& c : cases) {
        request.SetVendorType(c.letter);
        request.List(out, "LIB01", "START-TEXT-LONGER-THAN-TWENTY", c.kind);
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 52489u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10)) << c.kind;
        EXPECT_EQ(At(sent, 2255, 1), " ");
        // The start text is cut to its 20 characters, where the group search of C0116 refuses a
        // text that is too long.
        EXPECT_EQ(At(sent, kC0113Start, 20), "START-TEXT-LONGER-TH");
        // Sub-library, currency and status follow the start text directly: 2256 + 20 = 2276, then
        // 5 + 3 + 6 characters.
        EXPECT_EQ(At(sent, 2276, 14), "UEL01EURAC CL ");
    }
}

TEST_F(PickListServicesTest, C0113ContinuesFromTheLastLinesCodeAndReadsTheOrderUnitFlag) {
    // The code is filled to 20 characters, the same width that the loop below cuts from the front
    // of a line.
    auto line = [](const char* code, const char* name) { return Padded(code, 20) + Padded(name, 150); };
    Queue<C0113Record>("", [&](C0113Record& r) {
        r.more = "Y";
        r.orderUnitFlag = "Y";
        r.entryCount = 3;
        r.entries = Entries({"Code Name", line("V-A", "Alpha"), line("V-B", "Beta")});
    });
    Queue<C0113Record>("", [&](C0113Record& r) {
        r.entryCount = 3;
        r.entries = Entries({"Code Name", line("V-B", "Beta"), line("V-C", "Gamma")});
    });
    Queue<C0113Record>("", [&](C0113Record& r) {
        r.entryCount = 2;
        r.entries = Entries({"Code Name", line("V-D", "Delta")});
    });
    C0113Request request;
    request.SetVendorType("A");
    request.List(out, "LIB01", "", static_cast<int>(ListKind::Code));
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(request.More());
    EXPECT_TRUE(request.OrderUnit());

    // Both kinds continue from the code of the last line; even the list by name does not send the
    // name.
    for (auto kind : {ListKind::ContinueCode, ListKind::ContinueName}) {
        const KeptList& held = request.Entries();
        const std::string code = held.Line(held.Lines() - 1).substr(0, 20);
        request.List(out, "LIB01", code, static_cast<int>(kind));
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), kind == ListKind::ContinueCode ? "CONT-CODEA" : "CONT-NAMEA");
        EXPECT_EQ(At(ReceivedLast(), kC0113Start, 20), code);
    }
    EXPECT_EQ(At(Received(1), kC0113Start, 3), "V-B");
    // The second page ended on V-C, so the third request starts there and not at V-B again.
    EXPECT_EQ(At(Received(2), kC0113Start, 3), "V-C");
    EXPECT_FALSE(request.More());
    // The second and third replies leave the order unit flag unset, so it follows the latest reply
    // instead of staying on after the first.
    EXPECT_FALSE(request.OrderUnit());
}

TEST_F(PickListServicesTest, C0865ContinuationNumbersFollowTheReplies) {
    // The server answers the next continuation number for the partners of the document.
    Answer<C0865Record>("", [](const C0865Record& asked, C0865Record& r) {
        // Adding 10 makes each step visible: 1 is answered with 11, 11 with 21 and 21 with 31.
        r.continuationNumber = asked.continuationNumber + 10;
        r.more = "Y";
        r.entryCount = 2;
        r.entries = Entries({"Partner", Padded("P-" + std::to_string(asked.continuationNumber), 20)});
    });
    struct Case {
        ListKind kind;
        bool forDocument;
        const char* sub;
        // A new list for a document starts again at 1 even when 31 is held, while a continuation
        // sends the number held. In the last case the server answers 0 + 10 = 10, but 11 stays.
        long sentNumber;
        long keptAfter;
    } cases[] = {
        {ListKind::Name, true, "NAME", 1, 11},
        {ListKind::ContinueName, true, "CONT-NAME", 11, 21},
        {ListKind::ContinueCode, true, "CONT-CODE", 21, 31},
        {ListKind::Code, true, "CODE", 1, 11},
        {ListKind::ContinueCode, false, "CONT-CODE", 0, 11},  // List sends 0 and keeps the number
    };
    C0865Request request;
    request.SetStatusFilter("ACTIVE");
    request.SetUnitFlag("Y");
    for (const auto& c : cases) {
        // A continuation starts from the code of the last line shown.
        const bool continuing = c.kind == ListKind::ContinueCode || c.kind == ListKind::ContinueName;
        const KeptList& held = request.Entries();
        // The last line is looked up just for continuations. The table must therefore open with a
        // fresh list, as no line is held before the first reply.
        const std::string start =
            continuing ? held.Line(held.Lines() - 1).substr(0, 20) : std::string("P-START");
        if (c.forDocument)
            request.ListForDocument(out, "LIB01", start, static_cast<int>(c.kind), 777);
        else
            request.List(out, "LIB01", start, static_cast<int>(c.kind));
        ASSERT_EQ(out.status, 0);
        const auto sent = Sent<C0865Record>(server.RequestCount() - 1);
        // Both names are filled to ten characters, so trailing blanks make no difference.
        EXPECT_EQ(Padded(sent->header.subFunction, 10), Padded(c.sub, 10));
        EXPECT_EQ(sent->continuationNumber, c.sentNumber) << c.sub;
        EXPECT_EQ(sent->startText, start) << c.sub;
        EXPECT_EQ(sent->documentNumber, c.forDocument ? 777 : 0);
        EXPECT_EQ(sent->status, "ACTIVE");
        EXPECT_EQ(sent->unitFlag, "Y");
        EXPECT_EQ(request.ContinuationNumber(), c.keptAfter) << c.sub;
        EXPECT_TRUE(request.More());
    }
    // The sub-function covers offsets 10 to 19, so 19 is the place where vendor lists carry their
    // letter.
    EXPECT_EQ(At(ReceivedLast(), 9 + 10, 1), " ");  // no type letter for partners
}

TEST_F(PickListServicesTest, C0147SubFunctionsAndTheBorrowersOnlyLetter) {
    struct Case {
        const char* table;
        int type;
        bool borrowers;
        const char* sub;
        // The letter depends on the borrowers flag alone, B for true and U for false, whatever the
        // table or type.
        const char* letter;
    } cases[] = {
        {"Z303", 0, true, "", "B"},        {"Z76", 1, false, "", "U"},   {"Z70", 2, true, "MUREK", "B"},
        {"Z700", 3, false, "NORREL", "U"}, {"Z70", 4, true, "BND", "B"}, {"Z700", 5, true, "", "B"},
    };
    C0147Request request;
    for (const auto& c : cases) {
        request.Execute(out, "LIB01", c.table, "ocean waves", c.type, c.borrowers, 42);
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 52784u);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10)) << c.type;
        EXPECT_EQ(At(sent, 55, 200), Padded(c.letter, 200)) << c.type;
        // The table name is filled to five characters and followed by a fixed L, so Z70 goes out
        // as Z70, two blanks and L.
        EXPECT_EQ(At(sent, kC0147Table, 6), Padded(c.table, 5) + "L");
        EXPECT_EQ(At(sent, 2261, 11), "ocean waves");
        EXPECT_EQ(At(sent, 2771, 9), "000000042");
    }
}

TEST_F(PickListServicesTest, C0147ReplyWithoutLinesLeavesAnEmptyList) {
    Reply<C0147Record>("", [](C0147Record& r) { r.entryCount = 0; });
    C0147Request request;
    request.Execute(out, "LIB01", "Z76", "", 0, true, 0);
    // A reply without lines is a success with nothing found, so the caller has to look at the list
    // and not just at the status.
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.Entries().Empty());
    EXPECT_FALSE(request.Entries().Flagged());
}

}  // namespace
}  // namespace vorla::requests
