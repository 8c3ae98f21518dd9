// What each paged list sends from its stored inputs, the inputs it refuses,
// and the lists it cuts before the page.
#include <gtest/gtest.h>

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

class ListInputsTest : public RoundTripTest {
  protected:
    // Reads a field of the last request by its name in the layout of R. R has to be the record of
    // the service called last, or the name is looked up in the wrong layout. The index is
    // zero-based and picks one slot of a repeated field.
    template <class R>
    std::string Sent(std::string_view name, int index = 0) {
        return Field<R>(Last(), name, index);
    }
    // Read by position, not by field name, so it works for any of these services without naming a
    // record: ten characters from offset 10.
    std::string SentSub() { return Last().substr(10, 10); }
    std::string SentLibrary() { return Last().substr(20, 5); }
};

// One request object is switched from a set to a document list, then to a list that is too long
// and back to one that fits, so each step also shows what remains of the inputs before it.
TEST_F(ListInputsTest, BriefListOfASetAndOfDocuments) {
    C1005Request request;
    Reply<C1005Record>("", [](C1005Record& r) {
        r.titleText = "Rose";
        r.titleCode = "WRD";
        r.pageText = "page text";
        r.total = 2;
        r.page = ListText({"HEAD"});
    });
    ASSERT_TRUE(request.SetSetInput("LIB01", "BIB01", 42, 3));
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(SentSub(), Padded("SET", 10));
    // Numbers go out right-aligned with leading zeros to the width of their field: 42 as six
    // digits, option 3 as two.
    EXPECT_EQ(Sent<C1005Record>("set number"), "000042");
    EXPECT_EQ(Sent<C1005Record>("list option"), "03");
    EXPECT_EQ(Sent<C1005Record>("document count"), Zeros(6));
    EXPECT_EQ(request.TitleText(), "Rose");
    EXPECT_EQ(request.TitleCode(), "WRD");
    EXPECT_EQ(request.PageText(), "page text");

    const std::vector<long> documents{5, 6, 7};
    ASSERT_TRUE(request.SetDocsInput("LIB01", "BIB01", documents, 0));
    request.FetchPage(out, 1, 3);
    EXPECT_EQ(SentSub(), Padded("DOCS", 10));
    // The 42 stored for the set must not go out with the document list; the unused field is sent
    // as zeros.
    EXPECT_EQ(Sent<C1005Record>("set number"), Zeros(6));
    EXPECT_EQ(Sent<C1005Record>("document count"), "000003");
    EXPECT_EQ(Sent<C1005Record>("document numbers", 2), "000000007");
    // Three documents fill the slots 0 to 2, so slot 3 is the first unused one and must hold
    // zeros.
    EXPECT_EQ(Sent<C1005Record>("document numbers", 3), Zeros(9));

    // More than the field holds: nothing stored, every page refused unsent.
    const auto sent = server.RequestCount();
    // The limit is 4000 numbers, so 4001 is the smallest list that is refused and 4000, further
    // down, the largest that passes. The count taken before this shows that the refused fetch sent
    // nothing, not even the three documents stored earlier.
    EXPECT_FALSE(request.SetDocsInput("LIB01", "BIB01", std::vector<long>(4001, 1), 0));
    request.FetchPage(out, 1, 3);
    // The refusal shows up twice: as false from the setter and again as the status of a later
    // fetch, with the name of the field in the error text. A caller that ignores the setter's
    // result still learns the reason.
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(out.errorText, "document numbers");
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(server.RequestCount(), sent);
    // Inputs that fit lift the refusal on the same object.
    ASSERT_TRUE(request.SetDocsInput("LIB01", "BIB01", std::vector<long>(4000, 1), 0));
    request.FetchPage(out, 1, 3);
    EXPECT_EQ(out.status, 0);
}

TEST_F(ListInputsTest, HeadingSetListCutsItsHeadingLinesBeforeThePage) {
    C1031Request request;
    ASSERT_TRUE(request.SetInput("LIB01", 43));
    // Two replies are queued and used in order, one for each of the first two fetches, so the same
    // object first sees a correct heading count and then a wrong one.
    Queue<C1031Record>("", [](C1031Record& r) {
        r.headingLineCount = 2;
        r.headingLines = ListText({"Rome", "Rome -- History"});
        r.total = 12;
        r.selectedPosition = 4;
        r.page = ListText({"HEAD"});
    });
    Queue<C1031Record>("", [](C1031Record& r) {
        r.headingLineCount = 999999;  // the six digits say more than the field can hold
        r.headingLines = ListText(std::vector<std::string>(30, "h"));
        r.total = 12;
        // The page holds its own heading and one item, and the count covers the item alone. The
        // item must still be found although the heading lines before it announced far too many.
        r.entryCount = 1;
        r.page = ListText({"HEAD", "000000000123456789 Rome"});
    });
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C1031Record>("set number"), "000043");
    EXPECT_EQ(request.HeadingLines().All(), (std::vector<std::string>{"Rome", "Rome -- History"}));
    EXPECT_EQ(request.Total(), 12);
    EXPECT_EQ(request.SelectedPosition(), 4);
    EXPECT_EQ(request.ItemCount(), 0);
    request.FetchPage(out, 1, 1);
    // All 30 lines that were sent are kept and the list is flagged. The bad heading count spoils
    // neither those lines nor the page.
    EXPECT_EQ(request.HeadingLines().Lines(), 30u);
    EXPECT_TRUE(request.HeadingLines().Flagged());
    EXPECT_EQ(request.ItemCount(), 1);
    // A failed page takes the heading lines with it.
    Status("C1031", "", 8);
    request.FetchPage(out, 1, 1);
    EXPECT_TRUE(request.HeadingLines().Empty());
}

TEST_F(ListInputsTest, ItemListsCutTheirGroupLinesToAHeaderAnd100Lines) {
    // The count excludes the header, so 2 means the header and two lines. A count of 100 is the
    // largest taken whole; 150 is cut to 100 and flagged.
    struct Case {
        long count;
        std::size_t lines;
        bool flagged;
    } cases[] = {{0, 0, false}, {2, 2, false}, {100, 100, false}, {150, 100, true}};
    C1022Request c1022;
    c1022.displayFormat = C1022Request::kMarcFormat;
    ASSERT_TRUE(c1022.SetInput("LIB01", 4711, ""));
    C1027Request c1027;
    ASSERT_TRUE(c1027.SetInput("LIB01", 4711, "REM01"));
    for (const auto& c : cases) {
        // The text carries the header and 150 lines in each case, so the count alone decides the
        // result. With a count of 100 the 50 lines left over raise no flag.
        std::vector<std::string> group{"GROUP HEADER"};
        for (int i = 0; i < 150; ++i) group.push_back("group line " + std::to_string(i));
        Reply<C1022Record>("", [&](C1022Record& r) {
            r.groupLineCount = c.count;
            r.groupLines = ListText(group);
            r.replyFlag = "Y";
            r.replyText = "reply text";
            // The four numbers differ so that reading one reply field in place of another would
            // show.
            r.replyNumber = 5;
            r.replyNumber1 = 1;
            r.replyNumber2 = 2;
            r.replyNumber3 = 3;
            r.page = ListText({"HEAD"});
        });
        Reply<C1027Record>("", [&](C1027Record& r) {
            r.groupLineCount = c.count;
            r.groupLines = ListText(group);
            r.replyText = "remote";
            r.page = ListText({"HEAD"});
        });
        c1022.FetchPage(out, 0, 0);
        // The empty location stored above goes out as five blanks, not as zeros, because the field
        // is text.
        EXPECT_EQ(Sent<C1022Record>("location code"), Blanks(5));
        EXPECT_EQ(Sent<C1022Record>("display format"), "001");
        EXPECT_EQ(Sent<C1022Record>("document number"), "000004711");
        // The header is kept even with a count of 0, when there are no lines under it.
        EXPECT_EQ(c1022.GroupLines().Heading(), "GROUP HEADER") << c.count;
        EXPECT_EQ(c1022.GroupLines().Lines(), c.lines) << c.count;
        EXPECT_EQ(c1022.GroupLines().Flagged(), c.flagged) << c.count;
        EXPECT_EQ(c1022.Reply().flag, "Y");
        EXPECT_EQ(c1022.Reply().text, "reply text");
        EXPECT_EQ(c1022.ReplyNumber3(), 3);

        c1027.FetchPage(out, 0, 0);
        EXPECT_EQ(Sent<C1027Record>("location code"), "REM01");
        EXPECT_EQ(c1027.GroupLines().Lines(), c.lines) << c.count;
        EXPECT_EQ(c1027.Reply().text, "remote");
    }
    // The last case leaves 100 lines. Index 99 is the hundredth line and carries the number 99, so
    // the index starts at the first line after the header. The test on the size keeps the index in
    // range if an earlier check has failed.
    if (c1022.GroupLines().Lines() == 100) {
        EXPECT_EQ(c1022.GroupLines().Line(99), "group line 99");
    }
}

// No replies are scripted here; the checks look at the requests alone. Neighbouring inputs get
// different values, so two arguments stored in each other's place would be noticed.
TEST_F(ListInputsTest, EachListSendsItsStoredInputs) {
    C1001Request c1001;
    ASSERT_TRUE(c1001.SetInput("LIB01", 4711, 2, "BIB01"));
    c1001.FetchPage(out, 1, 10);
    // The document number field has nine digits, so 4711 goes out as "000004711"; the same number
    // is used for most lists below.
    EXPECT_EQ(Sent<C1001Record>("document number"), "000004711");
    EXPECT_EQ(Sent<C1001Record>("link option"), "002");
    EXPECT_EQ(Sent<C1001Record>("database code"), Padded("BIB01", 20));

    C0139Request c0139;
    ASSERT_TRUE(c0139.SetInput("LIB01", 4711, 2, 3, 4));
    c0139.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0139Record>("item sequence"), "000002");
    EXPECT_EQ(Sent<C0139Record>("selected item sequence"), "000003");
    EXPECT_EQ(Sent<C0139Record>("selected history sequence"), "000004");

    C0148Request c0148;
    ASSERT_TRUE(c0148.SetInput("LIB01", 4711, 2));
    c0148.FetchPage(out, 0, 0);
    // The text argument was left out of the call above, and the field goes out as 15 blanks.
    EXPECT_EQ(Sent<C0148Record>("text field"), Blanks(15));
    EXPECT_EQ(Sent<C0148Record>("item sequence"), "000002");

    C0133Request c0133;
    ASSERT_TRUE(c0133.SetInput("LIB01", 4711, 7));
    c0133.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0133Record>("selected trigger sequence"), "007");

    C0137Request c0137;
    // The sort type comes before the day range in the arguments, and the department comes last.
    // The checks below go by field name, so they also hold that order.
    ASSERT_TRUE(c0137.SetInput("LIB01", "DATE", 3, 30, "ACQ"));
    c0137.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0137Record>("from days"), "003");
    EXPECT_EQ(Sent<C0137Record>("to days"), "030");
    EXPECT_EQ(Sent<C0137Record>("department"), Padded("ACQ", 10));
    EXPECT_EQ(Sent<C0137Record>("sort type"), Padded("DATE", 12));

    C1701Request c1701;
    ASSERT_TRUE(c1701.SetInput("LIB01", "NUMBER", "HIST", "HIST-101", 2));
    c1701.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C1701Record>("start point"), Padded("HIST", 100));
    EXPECT_EQ(Sent<C1701Record>("sort type"), Padded("NUMBER", 10));
    EXPECT_EQ(Sent<C1701Record>("course number"), Padded("HIST-101", 20));
    EXPECT_EQ(Sent<C1701Record>("course sequence"), "0002");

    C1704Request c1704;
    const std::string twenty(20, 'S');  // the wire's 20 characters, not the 10 of the old store
    ASSERT_TRUE(c1704.SetInput("LIB01", twenty, "HIST-101", 2, 4711));
    c1704.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C1704Record>("sort type"), twenty);
    EXPECT_EQ(Sent<C1704Record>("selected document number"), "000004711");

    C1705Request c1705;
    ASSERT_TRUE(c1705.SetInput("LIB01", "ITEM-0", 4711, 3, "LIB02"));
    c1705.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C1705Record>("sort type"), Padded("ITEM-0", 20));
    EXPECT_EQ(Sent<C1705Record>("selected item sequence"), "000003");
    EXPECT_EQ(Sent<C1705Record>("source library"), "LIB02");

    C1707Request c1707;
    ASSERT_TRUE(c1707.SetInput("LIB01", "reading.lst", "HIST-101", 2));
    c1707.FetchPage(out, 0, 0);
    // Fetching the list sends a blank sub-function, which sets it apart from the file check of the
    // same service, where "CHK-FILE" is sent.
    EXPECT_EQ(SentSub(), Blanks(10));
    EXPECT_EQ(Sent<C1707Record>("file name"), Padded("reading.lst", 50));
    EXPECT_EQ(Sent<C1707Record>("course sequence"), "0002");

    C1708Request c1708;
    // An empty sort type is allowed and goes out as blanks. The 2 is the course sequence and the 9
    // the source document number.
    ASSERT_TRUE(c1708.SetInput("LIB01", "", "HIST-101", 2, 9, "LIB02"));
    c1708.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C1708Record>("sort type"), Blanks(10));
    EXPECT_EQ(Sent<C1708Record>("source document number"), "000000009");
    EXPECT_EQ(Sent<C1708Record>("source library"), "LIB02");
    EXPECT_EQ(Sent<C1708Record>("course number"), Padded("HIST-101", 20));
}

TEST_F(ListInputsTest, CirculationLogSendsItsKeysExactOrAsZeros) {
    C0177Request request;
    struct Case {
        const char* name;
        CirculationLogInput input;
        // A key of exactly 15 characters is sent as it is. A shorter one, such as the eight of
        // "20261217" or the four of "2026", is replaced by 15 zeros instead of being padded, so a
        // partial key is treated like no key.
        std::string entryKey, cashSecond;
    } cases[] = {
        {"patron log, no key",
         {"LIB01", "P1", "", 0, "N", "01 02 ", "", 0, 0, "", "", 0},
         Zeros(15),
         Zeros(15)},
        {"short key goes as zeros",
         {"LIB01", "P1", "20261217", 0, "Y", "", "SHOW", 0, 0, "", "", 0},
         Zeros(15),
         Zeros(15)},
        {"whole key",
         {"LIB01", "P1", "202612171200001", 55, "N", "", "SHOW-ITEM", 4711, 2, "", "", 0},
         "202612171200001",
         Zeros(15)},
        {"cash",
         {"LIB01", "P1", "", 0, "N", "", "CASH", 0, 0, "CASH00000001", "202612171200002", 0},
         Zeros(15),
         "202612171200002"},
        {"short cash key goes as zeros",
         {"LIB01", "P1", "", 0, "N", "", "CASH", 0, 0, "CASH00000001", "2026", 0},
         Zeros(15),
         Zeros(15)},
        {"hold", {"LIB01", "P1", "", 0, "N", "", "HOLD", 4711, 2, "", "", 3}, Zeros(15), Zeros(15)},
    };
    // The cases share one request object, so their order matters: the cash case follows the one
    // with a whole entry key and expects zeros, which shows that the earlier key is gone.
    for (const auto& c : cases) {
        ASSERT_TRUE(request.SetInput(c.input)) << c.name;
        request.FetchPage(out, 0, 0);
        EXPECT_EQ(SentSub(), Padded(c.input.subFunction, 10)) << c.name;
        EXPECT_EQ(Sent<C0177Record>("patron id"), Padded("P1", 12)) << c.name;
        EXPECT_EQ(Sent<C0177Record>("entry key"), c.entryKey) << c.name;
        EXPECT_EQ(Sent<C0177Record>("cash key, second part"), c.cashSecond) << c.name;
        // "CASH00000001" fills the 12 characters exactly. In the cases without a cash key this
        // part goes out as blanks, while the second part goes out as zeros.
        EXPECT_EQ(Sent<C0177Record>("cash key, first part"), Padded(c.input.cashKeyFirst, 12)) << c.name;
        // Compared as numbers, so the check does not depend on how many leading zeros the field
        // has.
        EXPECT_EQ(std::stol(Sent<C0177Record>("transaction number")), c.input.transactionNumber) << c.name;
        EXPECT_EQ(std::stol(Sent<C0177Record>("hold request sequence")), c.input.holdSequence) << c.name;
        EXPECT_EQ(Sent<C0177Record>("group by transaction"), c.input.groupFlag) << c.name;
        EXPECT_EQ(Sent<C0177Record>("type filter"), Padded(c.input.typeFilter, 100)) << c.name;
    }
}

TEST_F(ListInputsTest, InputsLongerThanTheirFieldsAreRefusedUntilInputsFit) {
    C0177Request c0177;
    C0137Request c0137;
    C1701Request c1701;
    C1704Request c1704;
    C1707Request c1707;
    C1708Request c1708;
    C1022Request c1022;
    struct Case {
        const char* name;
        // Storing is wrapped in a function so that it runs inside the loop, just before its own
        // fetch. The base class pointer lets one loop fetch from lists of different types.
        std::function<bool()> store;
        ServiceListRequest* list;
        const char* field;
    } cases[] = {
        {"C0177 entry key",
         [&] { return c0177.SetInput("LIB01", "P1", std::string(16, '1'), 0, "N", "", "", 0, 0, "", "", 0); },
         &c0177, "entry key"},
        {"C0177 patron id",
         [&] { return c0177.SetInput("LIB01", std::string(13, 'P'), "", 0, "N", "", "", 0, 0, "", "", 0); },
         &c0177, "patron id"},
        {"C0177 type filter",
         [&] {
             return c0177.SetInput("LIB01", "P1", "", 0, "N", std::string(101, 'x'), "", 0, 0, "", "", 0);
         },
         &c0177, "type filter"},
        {"C0137 department", [&] { return c0137.SetInput("LIB01", "DATE", 0, 1, std::string(11, 'd')); },
         &c0137, "department"},
        {"C1701 start point", [&] { return c1701.SetInput("LIB01", "NAME", std::string(101, 's'), "", 0); },
         &c1701, "start point"},
        {"C1704 sort type", [&] { return c1704.SetInput("LIB01", std::string(21, 'S'), "C", 0, 0); }, &c1704,
         "sort type"},
        {"C1707 file name", [&] { return c1707.SetInput("LIB01", std::string(51, 'f'), "C", 0); }, &c1707,
         "file name"},
        {"C1708 library", [&] { return c1708.SetInput("LIBRARY", "", "C", 0, 1, "LIB02"); }, &c1708,
         "library code"},
        {"C1022 location", [&] { return c1022.SetInput("LIB01", 1, "SUBLIB"); }, &c1022, "location code"},
    };
    for (const auto& c : cases) {
        // The first three cases use the same object with a different field at fault, so the name
        // reported has to come from the latest attempt and not from the first.
        EXPECT_FALSE(c.store()) << c.name;
        c.list->FetchPage(out, 0, 0);
        EXPECT_EQ(out.status, kStatusValueDoesNotFit) << c.name;
        EXPECT_EQ(out.errorText, c.field) << c.name;
    }
    // Counted once after the loop, which covers all the cases: a refused input stops the fetch
    // before anything is sent.
    EXPECT_EQ(server.RequestCount(), 0u);
    // Exactly 50 characters fill the field and are accepted, one fewer than the length refused
    // above, and the object works again.
    ASSERT_TRUE(c1707.SetInput("LIB01", std::string(50, 'f'), "C", 0));
    c1707.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, 0);
}

TEST_F(ListInputsTest, CourseFileCheckSendsTheNameAlone) {
    C1707Request request;
    Status("C1707", "CHK-FILE", 0);
    // Needs no stored inputs: library and file name are passed directly, and the course number
    // goes out blank.
    request.ChkFile(out, "LIB01", "reading.lst");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(SentSub(), Padded("CHK-FILE", 10));
    EXPECT_EQ(Sent<C1707Record>("file name"), Padded("reading.lst", 50));
    EXPECT_EQ(Sent<C1707Record>("course number"), Blanks(20));
    Status("C1707", "CHK-FILE", 14);
    request.ChkFile(out, "LIB01", "missing.lst");
    // A non-zero status from the server reaches the caller unchanged, which is how a missing file
    // is told from a present one.
    EXPECT_EQ(out.status, 14);
    request.ChkFile(out, "LIB01", std::string(51, 'f'));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // Two of the three calls were sent. The name of 51 characters was refused before sending, by
    // the same limit as for the list.
    EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
}  // namespace vorla::requests
