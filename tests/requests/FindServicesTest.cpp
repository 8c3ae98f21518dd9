// Find and result-set services through the real router to the stand-in
// server: the query texts, what goes out in each field, and the current set.
#include <gtest/gtest.h>

#include <vector>

#include "RoundTrip.h"
#include "requests/FindServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

// Runs the static query builders and the entry list on their own first, then drives the request
// objects through the fixture. A fixture test usually registers a canned reply, makes a call with
// the shared `out`, and compares two things: the fields of the request the server received and the
// state the request object took from the reply. Registration has to come before the call it
// answers, and sent fields must be read before the next call, since they come from the latest
// request. Several tests then make a call fail or be refused and check that the earlier result
// survives.
struct SimpleCase {
    const char* name;
    const char* code1;
    const char* value1;
    const char* code2;
    const char* value2;
    const char* code3;
    const char* value3;
    const char* op2;
    const char* op3;
    const char* query;
};

TEST(FindQueryTest, FindSimpleMovesOneRowUpAndJoinsWithOperators) {
    // A row counts only when its value is filled; a code alone, such as WRD in the first case, is
    // dropped. The operator of the row that becomes first goes unused: with rows 2 and 3 filled,
    // AND disappears and NOT joins them. A missing operator between two filled rows becomes AND.
    // With no row filled the frame still comes out, with an empty code and value.
    const SimpleCase cases[] = {
        {"only row 3", "WRD", "", "WTI", "", "WAU", "smith", "AND", "OR", "(WAU = (smith))"},
        {"rows 1 and 3 without operator", "WRD", "rose", "WTI", "", "WAU", "eco", "", "",
         "(WRD = (rose)) AND (WAU = (eco))"},
        {"rows 1 and 3 with OR", "WRD", "rose", "WTI", "", "WAU", "eco", "", "OR",
         "(WRD = (rose)) OR (WAU = (eco))"},
        {"value 1 empty, rows 2 and 3 filled", "WRD", "", "WTI", "name", "WAU", "eco", "AND", "NOT",
         "(WTI = (name)) NOT (WAU = (eco))"},
        {"all three rows", "WRD", "a", "WTI", "b", "WAU", "c", "OR", "NOT",
         "(WRD = (a)) OR (WTI = (b)) NOT (WAU = (c))"},
        {"nothing filled", "", "", "", "", "", "", "", "", "( = ())"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C1011Request::FindSimpleQuery(c.code1, c.value1, c.code2, c.value2, c.code3, c.value3,
                                                c.op2, c.op3),
                  c.query)
            << c.name;
}

TEST(FindQueryTest, RefineCombineAndHeadingScanTexts) {
    // SET = 1 names the first place in the list of set numbers sent along, not a set whose number
    // is 1.
    EXPECT_EQ(C1011Request::RefineQuery("AND", "WRD", "rose"), "SET = 1 AND WRD = (rose)");
    // A single set has nothing to be joined to, so the operator is ignored.
    EXPECT_EQ(C1011Request::CombineQuery(1, "AND"), "SET = 1");
    EXPECT_EQ(C1011Request::CombineQuery(3, "AND"), "SET = 1 AND SET = 2 AND SET = 3");
    EXPECT_EQ(C1011Request::CombineQuery(2, "NOT"), "SET = 1 NOT SET = 2");
    EXPECT_EQ(C1011Request::HeadingScanQuery("SUB", "Rome -- History"), "(SUB = (Rome -- History))");
    // The four combinations give four different letters. Exchanging the two arguments would turn Y
    // into N, so their order matters.
    EXPECT_EQ(C1011Request::FindMode(true, true), "B");
    EXPECT_EQ(C1011Request::FindMode(true, false), "Y");
    EXPECT_EQ(C1011Request::FindMode(false, true), "N");
    EXPECT_EQ(C1011Request::FindMode(false, false), "M");
}

TEST(FindQueryTest, QueryEntriesHoldTen) {
    // The count climbs to 10 and stays there for the 11th and 12th calls. Entry 10 is E0, because
    // 10 % 10 is 0, and the two surplus entries would be E1 and E2. Finding E0 in the last place
    // therefore shows that extra entries are dropped and overwrite nothing.
    C1011Request request;
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(request.AddQueryEntry("E" + std::to_string(i % 10)), std::min(i, 10));
    EXPECT_EQ(request.QueryEntries()[9], "E0");
    request.ResetQuery();
    EXPECT_EQ(request.QueryEntryCount(), 0);
    // Resetting must blank the texts as well as the count, since the whole array can be read from
    // outside.
    EXPECT_EQ(request.QueryEntries()[0], "");
}

class FindServicesTest : public RoundTripTest {
  protected:
    void ReplySet(long setNumber, long count) {
        // The lambda runs later, when the server answers, so it captures the two parameters by
        // value; references to them would dangle once ReplySet returns.
        Reply<C1011Record>("", [=](C1011Record& r) {
            r.databaseCode = "BIB01";
            r.queryEntries[0] = "WRD";
            r.setAttribute = 123456;
            r.queryScript = "L";
            r.queryText = "WRD= rose";
            r.description = "rose";
            r.documentCount = count;
            r.listedCount = count;
            r.setNumber = setNumber;
        });
    }
    // Reads from the most recent request only. The index is zero-based and selects one place of a
    // repeated field.
    template <class R = C1011Record>
    std::string Sent(std::string_view name, int index = 0) {
        return Field<R>(Last(), name, index);
    }
};

TEST_F(FindServicesTest, FindSimpleSendsItsFieldsAndFillsTheCurrentSet) {
    ReplySet(42, 17);
    C1011Request request;
    request.ResetQuery();
    request.AddQueryEntry("WRD");
    // Row 1 has no value, so rows 2 and 3 move up: OR is dropped and NOT joins WTI and WAU in the
    // text expected below.
    request.FindSimple(out, "LIB01", "BIB01", "WRD", "L", "", "B", "WTI", "rose", "WAU", "eco", "OR", "NOT");
    ASSERT_EQ(out.status, 0);
    // The record has a fixed length. Short texts are padded with blanks and unused numbers with
    // zeros, so its size does not depend on the query.
    EXPECT_EQ(Last().size(), 5740u);
    EXPECT_EQ(Sent("database code"), Padded("BIB01", 20));
    EXPECT_EQ(Sent("query entries", 0), "WRD");
    EXPECT_EQ(Sent("query entries", 1), Blanks(3));
    EXPECT_EQ(Sent("limit"), "999");
    EXPECT_EQ(Sent("set numbers", 0), Zeros(6));
    EXPECT_EQ(Sent("query script"), "L");
    EXPECT_EQ(Sent("query text"), Padded("(WTI = (rose)) NOT (WAU = (eco))", 500));
    EXPECT_EQ(Sent("find mode"), "B");

    const ResultSetInfo& set = request.CurrentSet();
    // ReplySet fills in no library code; the expected one is the argument of the call.
    EXPECT_EQ(set.libraryCode, "LIB01");
    EXPECT_EQ(set.databaseCode, "BIB01");
    EXPECT_EQ(set.queryEntries[0], "WRD");
    EXPECT_EQ(set.setAttribute, 123456);
    // The set keeps the query text of the reply, not the longer text that was sent.
    EXPECT_EQ(set.queryText, "WRD= rose");
    EXPECT_EQ(set.descriptionScript, "L");
    EXPECT_EQ(set.description, "rose");
    EXPECT_EQ(set.documentCount, 17);
    EXPECT_EQ(set.listedCount, 17);
    EXPECT_EQ(set.setNumber, 42);
    EXPECT_EQ(set.listOption, 0);
}

TEST_F(FindServicesTest, QueriesLongerThanTheFieldAreRefusedUnsent) {
    ReplySet(42, 1);
    C1011Request request;
    request.LoadSet(out, "LIB01", 42);
    // A copy is taken so that the comparison at the end is with the state before the refused
    // calls.
    const ResultSetInfo before = request.CurrentSet();
    // One value of 450 fits the 500-character field, but two do not: each row adds 10 characters
    // of frame and AND with its blanks adds 5, giving 460 + 5 + 460 = 925. The limit thus applies
    // to the finished query, not to each value.
    const std::string value(450, 'x');
    request.FindSimple(out, "LIB01", "BIB01", "WRD", "L", value, "N", "WTI", value, "", "", "", "");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Execute(out, "LIB01", "BIB01", std::string(501, 'q'), "L", "N", "");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.RefineSet(out, "LIB01", "BIB01", before, "WRD", "AND", value + value, "N");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // The request text has its own limit of 2000, and one character more is refused even though
    // the query beside it is short.
    request.FindWithRequestText(out, "LIB01", "UNION", "L", std::string(2001, 'r'), "(WRD = (x))");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // The single request is the LoadSet above. The length checks run before anything is sent.
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(request.CurrentSet(), before);

    // Exactly 500 characters fit.
    request.Execute(out, "LIB01", "BIB01", std::string(500, 'q'), "L", "N", "");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Sent("query text"), std::string(500, 'q'));
}

TEST_F(FindServicesTest, CombineSetsSendsPlacesAndNumbers) {
    ReplySet(50, 3);
    C1011Request request;
    std::vector<ResultSetInfo> sets(3);
    // Numbers that differ from the places 1 to 3 make it visible if the query text named sets by
    // number.
    sets[0].setNumber = 7;
    sets[1].setNumber = 8;
    sets[2].setNumber = 9;
    struct Case {
        std::size_t count;
        const char* query;
    } cases[] = {{1, "SET = 1"}, {3, "SET = 1 AND SET = 2 AND SET = 3"}};
    for (const auto& c : cases) {
        request.CombineSets(out, "LIB01", "BIB01", std::span(sets).first(c.count), "AND");
        ASSERT_EQ(out.status, 0) << c.count;
        EXPECT_EQ(Sent("query text"), Padded(c.query, 500));
        EXPECT_EQ(Sent("query entries", 0), Blanks(3));
        // CombineSets is given no script, mode or limit; it supplies L, N and 999 itself.
        EXPECT_EQ(Sent("query script"), "L");
        EXPECT_EQ(Sent("find mode"), "N");
        EXPECT_EQ(Sent("limit"), "999");
        // All 150 places are checked, so numbers beyond the given sets would show. With three
        // sets, places 0 to 2 hold 000007, 000008 and 000009 and the other 147 are zeros. The
        // five-zero prefix works only while the number has one digit.
        for (std::size_t i = 0; i < 150; ++i)
            EXPECT_EQ(Sent("set numbers", static_cast<int>(i)),
                      i < c.count ? "00000" + std::to_string(7 + i) : Zeros(6))
                << c.count << " place " << i;
    }
    EXPECT_EQ(request.CurrentSet().setNumber, 50);
}

TEST_F(FindServicesTest, CombineSetsRefusesNoneAndMoreThan150) {
    C1011Request request;
    // One set more than the 150 places of the set numbers field.
    std::vector<ResultSetInfo> sets(151);
    request.CombineSets(out, "LIB01", "BIB01", sets, "OR");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // An empty list gets the same status as one that is too long, so the status alone does not
    // tell a caller which it was.
    request.CombineSets(out, "LIB01", "BIB01", {}, "OR");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 0u);
    // 150 sets need 1,343 characters of query: they cannot be said in 500.
    request.CombineSets(out, "LIB01", "BIB01", std::span(sets).first(150), "OR");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(FindServicesTest, LoadSetSendsLimitZeroAndBlankEntries) {
    ReplySet(42, 5);
    C1011Request request;
    // Entries are added first to show that LoadSet sends blanks in their place instead of what the
    // request has collected.
    request.AddQueryEntry("WRD");
    request.AddQueryEntry("WTI");
    request.LoadSet(out, "LIB01", 42);
    // The sub-function takes characters 10 to 19 of the record, padded with blanks.
    EXPECT_EQ(Last().substr(10, 10), Padded("LOAD-SET", 10));
    EXPECT_EQ(Sent("limit"), "000");
    EXPECT_EQ(Sent("query entries", 0), Blanks(3));
    EXPECT_EQ(Sent("query entries", 1), Blanks(3));
    EXPECT_EQ(Sent("find mode"), " ");
    EXPECT_EQ(Sent("query text"), Blanks(500));
    // Loading names its set in the single set number field, not in the list of set numbers that
    // finding and combining use.
    EXPECT_EQ(Sent("set number"), "000042");
    EXPECT_EQ(request.CurrentSet().documentCount, 5);
}

TEST_F(FindServicesTest, FailedLoadKeepsTheSetOfTheLastSuccess) {
    ReplySet(42, 5);
    C1011Request request;
    request.LoadSet(out, "LIB01", 42);
    const ResultSetInfo kept = request.CurrentSet();
    // The failure is set up only after the first load, which must succeed to leave a set worth
    // keeping.
    Status("C1011", "LOAD-SET", 14);
    request.LoadSet(out, "LIB01", 43);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(request.CurrentSet(), kept);
    // A second kind of failure, with a negative status, must leave the kept set alone too.
    request.LoadSet(out, "NOLIB", 43);
    EXPECT_EQ(out.status, -11);
    EXPECT_EQ(request.CurrentSet(), kept);
}

TEST_F(FindServicesTest, RefineSendsTheSetsOwnEntriesAttributeAndNumber) {
    ReplySet(61, 2);
    C1011Request request;
    // The set is built by hand and never loaded, so the fields sent can only come from the
    // argument, not from the request's current set.
    ResultSetInfo set;
    set.queryEntries[0] = "WRD";
    set.queryEntries[1] = "WTI";
    set.setAttribute = 314159;
    set.setNumber = 60;
    set.queryScript = "L";
    request.RefineSet(out, "LIB01", "BIB01", set, "WRD", "AND", "rose", "Y");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Sent("query entries", 1), "WTI");
    EXPECT_EQ(Sent("set attribute"), "314159");
    // The text says SET = 1 and the first place holds 60: together they identify the set being
    // refined.
    EXPECT_EQ(Sent("set numbers", 0), "000060");
    EXPECT_EQ(Sent("set numbers", 1), Zeros(6));
    EXPECT_EQ(Sent("query text"), Padded("SET = 1 AND WRD = (rose)", 500));
    EXPECT_EQ(Sent("find mode"), "Y");
    // The refined result is a new set, 61, and it becomes the current one.
    EXPECT_EQ(request.CurrentSet().setNumber, 61);
}

TEST_F(FindServicesTest, RequestTextTravelsInTheExtraTextField) {
    ReplySet(70, 1);
    C1011Request request;
    // 15 + 1900 + 16 = 1931 characters: far too long for the query text, but within the 2000 of
    // the extra text field, which pads it with 69 blanks.
    const std::string xml = "<searchRequest>" + std::string(1900, 'x') + "</searchRequest>";
    request.FindWithRequestText(out, "LIB01", "UNION", "L", xml, "(WRD = (x))");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Last().substr(255, 2000), Padded(xml, 2000));
    EXPECT_EQ(Sent("find mode"), "N");
    EXPECT_EQ(Sent("query text"), Padded("(WRD = (x))", 500));
}

TEST_F(FindServicesTest, RemoteHeadingScanGoesAsSfind) {
    Reply<C1011Record>("SFIND", [](C1011Record& r) {
        r.setNumber = 3;
        r.listedCount = 0;
    });
    C1011Request request;
    // The last argument becomes the sub-function, and the reply above is registered under that
    // same name.
    request.Execute(out, "LIB01", "Z3950", C1011Request::HeadingScanQuery("SUB", "Rome"), "L", "N", "SFIND");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Last().substr(10, 10), Padded("SFIND", 10));
    EXPECT_EQ(Sent("query text"), Padded("(SUB = (Rome))", 500));
    // A set that lists no documents is still a success and still gets its number.
    EXPECT_EQ(request.CurrentSet().listedCount, 0);
    EXPECT_EQ(request.CurrentSet().setNumber, 3);
}

TEST_F(FindServicesTest, CreateSetSendsZerosAfterTheNumbersAndRefusesMoreThan4000) {
    Reply<C1010Record>("CREATE-SET", [](C1010Record& r) { r.setNumber = 88; });
    C1010Request request;
    const std::vector<long> numbers{11, 22, 33};
    request.CreateSet(out, "LIB01", "BIB01", numbers);
    ASSERT_EQ(out.status, 0);
    // 2293 characters come before the list, and 4000 numbers of nine digits follow: 2293 + 36000 =
    // 38293.
    EXPECT_EQ(Last().size(), 38293u);
    EXPECT_EQ(Field<C1010Record>(Last(), "document count"), "000003");
    EXPECT_EQ(Field<C1010Record>(Last(), "second number"), Zeros(6));
    EXPECT_EQ(Field<C1010Record>(Last(), "document numbers", 2), "000000033");
    // Three numbers take 27 characters; the remaining 3997 places must be zeros.
    EXPECT_EQ(Last().substr(2293 + 27), Zeros(3997 * 9));
    EXPECT_EQ(request.CreatedSet(), 88);

    request.CreateSet(out, "LIB01", "BIB01", std::vector<long>(4001, 1));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 1u);
    // A refused call keeps the number of the set created before it.
    EXPECT_EQ(request.CreatedSet(), 88);
}

TEST_F(FindServicesTest, GetSetReplacesTheListAndHoldsItToTheField) {
    C1010Request request;
    struct Case {
        long count;
        std::size_t kept;
        bool cut;
    } cases[] = {{2, 2, false}, {0, 0, false}, {4000, 4000, false}, {4500, 4000, true}, {-3, 0, false}};
    for (const auto& c : cases) {
        Reply<C1010Record>("GET-SET", [&](C1010Record& r) {
            r.documentCount = c.count;
            // All 4000 places are filled whatever the count says, so the length of the list can
            // only come from the count.
            for (int i = 0; i < 4000; ++i) r.documentNumbers[static_cast<std::size_t>(i)] = i + 1;
        });
        request.GetSet(out, "LIB01", 9, 0);
        ASSERT_EQ(out.status, 0);
        // The request asks for the full 4000, the most the reply can carry.
        EXPECT_EQ(Field<C1010Record>(Last(), "document count"), "004000");
        EXPECT_EQ(Field<C1010Record>(Last(), "set number"), "000009");
        EXPECT_EQ(request.DocumentNumbers().size(), c.kept) << c.count;
        EXPECT_EQ(request.ListCut(), c.cut) << c.count;
        // back() on an empty list is undefined, hence the guard. The numbers run from 1, so the
        // last one equals the length.
        if (c.kept) {
            EXPECT_EQ(request.DocumentNumbers().back(), static_cast<long>(c.kept));
        }
    }
}

TEST_F(FindServicesTest, SetLinkNameFileAndSortServices) {
    Reply<C1009Record>("CREATE-SET", [](C1009Record& r) { r.setNumber = 12; });
    C1009Request c1009;
    c1009.CreateSet(out, "LIB01", 4711, "SRS01");
    EXPECT_EQ(c1009.CreatedSet(), 12);
    EXPECT_EQ(Field<C1009Record>(Last(), "document number"), "000004711");
    EXPECT_EQ(Field<C1009Record>(Last(), "link code"), "SRS01");
    EXPECT_EQ(Field<C1009Record>(Last(), "reserved text"), Blanks(20));

    C1018Request c1018;
    // A name that is too long is cut to 500 and sent with status 0, whereas an overlong query is
    // refused.
    c1018.Execute(out, "LIB01", 12, "L", std::string(600, 'n'));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(Field<C1018Record>(Last(), "name script"), "L");
    EXPECT_EQ(Field<C1018Record>(Last(), "set name"), std::string(500, 'n'));

    C1019Request c1019;
    struct Exists {
        const char* reply;
        bool flag;
    } exists[] = {{"y", true}, {"Y", true}, {"N", false}, {" ", false}};
    for (const auto& e : exists) {
        Reply<C1019Record>("SETTOFILE", [&](C1019Record& r) { r.fileExists = e.reply; });
        c1019.SetToFile(out, "LIB01", 12, "MYSET", e.flag);
        EXPECT_EQ(c1019.FileExists(), e.flag) << e.reply;
        EXPECT_EQ(Field<C1019Record>(Last(), "overwrite"), e.flag ? "Y" : "N");
        EXPECT_EQ(Field<C1019Record>(Last(), "file name"), Padded("MYSET", 10));
    }
    Reply<C1019Record>("FILETOSET", [](C1019Record& r) { r.setNumber = 99; });
    c1019.FileToSet(out, "LIB01", "MYSET");
    EXPECT_EQ(c1019.LoadedSet(), 99);

    C1021Request c1021;
    c1021.Execute(out, "LIB01", 12, "D", "YEAR", "TITLE", "");
    // Sort keys are five characters wide: YEAR gains a blank and TITLE fits exactly.
    EXPECT_EQ(Field<C1021Record>(Last(), "sort keys", 0), "YEAR ");
    EXPECT_EQ(Field<C1021Record>(Last(), "sort keys", 1), "TITLE");
    EXPECT_EQ(Field<C1021Record>(Last(), "sort keys", 2), Blanks(5));
    EXPECT_EQ(Field<C1021Record>(Last(), "sort order"), "D");
}

}  // namespace
}  // namespace vorla::requests
