// Browse, heading and locate services through the real router to the
// stand-in server: the browse position, heading lists and correction, and
// the locate query with and without a document block.
#include <gtest/gtest.h>

#include <vector>

#include "RoundTrip.h"
#include "requests/BrowseServices.h"

namespace vorla::requests {
namespace {

using test::Blanks;
using test::ListText;
using test::Padded;
using test::RoundTripTest;
using test::Zeros;

class BrowseServicesTest : public RoundTripTest {
  protected:
    void ReplyBrowse(const std::string& sub, const std::string& before, const std::string& after,
                     std::vector<std::string> headings = {"ACC  YYN000000001", "ACC  YNN000000002"}) {
        Reply<C1020Record>(sub, [=](C1020Record& r) {
            r.headingCount = static_cast<long>(headings.size());
            r.headingList = ListText(headings);
            r.keyBefore = before;
            r.keyAfter = after;
            r.continuation1 = 11;
            r.continuation2 = 22;
            r.indexType = "H";
            r.indexCode = "AUT";
            r.startText = "rome";
            r.includeText = "inc";
        });
    }
    std::string Sent(std::string_view name) { return Field<C1020Record>(Last(), name); }
};

TEST_F(BrowseServicesTest, TextStartsAPositionAndKeepsTheReply) {
    ReplyBrowse("TEXT", "", "KEY-AFTER");
    C1020Request request;
    request.includeBibliographicData = true;
    request.keywordSearch = true;
    request.Text(out, "LIB01", "BIB01", "AUT", "", "rome", "inc");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Last().size(), 60840u);
    EXPECT_EQ(Sent("include bibliographic data"), "Y");
    EXPECT_EQ(Sent("include authority data"), "N");
    EXPECT_EQ(Sent("keyword search"), "Y");
    EXPECT_EQ(Sent("index code"), "AUT  ");
    EXPECT_EQ(Sent("start text"), Padded("rome", 2000));
    EXPECT_EQ(Sent("headings before"), "01");
    EXPECT_EQ(Sent("headings after"), "15");
    EXPECT_EQ(Sent("position key"), Blanks(2000));

    EXPECT_EQ(request.Headings(), (std::vector<std::string>{"ACC  YYN000000001", "ACC  YNN000000002"}));
    // At the start of the index there is nothing before.
    EXPECT_FALSE(request.MoreBefore());
    EXPECT_TRUE(request.MoreAfter());
    EXPECT_EQ(request.KeyAfter(), "KEY-AFTER");
    EXPECT_EQ(request.Continuation1(), 11);
    EXPECT_EQ(request.Continuation2(), 22);
    EXPECT_EQ(request.IndexType(), "H");
    EXPECT_EQ(request.IndexCode(), "AUT");
}

TEST_F(BrowseServicesTest, SeqMovesOneSideAndSendsTheHeldKeys) {
    ReplyBrowse("TEXT", "B0", "A0");
    C1020Request request;
    request.Text(out, "LIB01", "BIB01", "AUT", "", "rome", "");

    struct Step {
        const char* name;
        std::string key;
        int direction;
        bool reuse;
        std::string replyBefore, replyAfter;
        std::string sentKey, sentBefore, sentAfter, sentIndex;
        bool moreBefore, moreAfter;
        std::string keyBefore, keyAfter;
    } steps[] = {
        // Forwards: the key after, 0 and 16; an empty key before in the reply does not touch the before side.
        {"forwards", "", 1, true, "", "A1", "A0", "00", "16", "AUT  ", true, true, "B0", "A1"},
        // Backwards: the key before, 15 and 1; only the before side moves.
        {"backwards", "", 0, true, "B1", "", "B0", "15", "01", "AUT  ", true, true, "B1", "A1"},
        // A jump by heading number: the key given, no index code, both sides taken.
        {"jump", "000000123", -1, false, "", "", "000000123", "00", "16", Blanks(5), false, false, "B1",
         "A1"},
    };
    for (const auto& s : steps) {
        ReplyBrowse("SEQ", s.replyBefore, s.replyAfter);
        request.Seq(out, "LIB01", "BIB01", s.key, s.direction, s.reuse);
        ASSERT_EQ(out.status, 0) << s.name;
        EXPECT_EQ(Last().substr(10, 10), Padded("SEQ", 10)) << s.name;
        EXPECT_EQ(Sent("position key"), Padded(s.sentKey, 2000)) << s.name;
        EXPECT_EQ(Sent("headings before"), s.sentBefore) << s.name;
        EXPECT_EQ(Sent("headings after"), s.sentAfter) << s.name;
        EXPECT_EQ(Sent("index code"), s.sentIndex) << s.name;
        EXPECT_EQ(Sent("continuation number 1"), "000011") << s.name;
        EXPECT_EQ(Sent("start text"), Blanks(2000)) << s.name;
        EXPECT_EQ(request.MoreBefore(), s.moreBefore) << s.name;
        EXPECT_EQ(request.MoreAfter(), s.moreAfter) << s.name;
        EXPECT_EQ(request.KeyBefore(), s.keyBefore) << s.name;
        EXPECT_EQ(request.KeyAfter(), s.keyAfter) << s.name;
    }
}

TEST_F(BrowseServicesTest, HeadingListIsHeldToItsTableAndFailuresKeepThePosition) {
    C1020Request request;
    ReplyBrowse("TEXT", "B", "A", std::vector<std::string>(6000, ""));
    request.Text(out, "LIB01", "BIB01", "AUT", "", "a", "");
    EXPECT_EQ(request.HeadingCount(), 5000);
    EXPECT_TRUE(request.HeadingsCut());

    Status("C1020", "SEQ", 13);
    request.Seq(out, "LIB01", "BIB01", "", 1, true);
    EXPECT_EQ(out.status, 13);
    EXPECT_EQ(request.HeadingCount(), 5000);
    EXPECT_EQ(request.KeyAfter(), "A");
    EXPECT_TRUE(request.MoreBefore());
}

TEST_F(BrowseServicesTest, SetsFromHeadingsAndWordEntries) {
    Status("C1012", "", 0);
    Reply<C1012Record>("HEADING", [](C1012Record& r) {
        r.setNumber = 31;
        r.header.extraText = "1 heading";
    });
    C1012Request c1012;
    const std::vector<long> one{123456789};
    c1012.Execute(out, "LIB01", "BIB01", one, true);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Last().substr(10, 10), Padded("HEADING", 10));
    EXPECT_EQ(Field<C1012Record>(Last(), "heading numbers", 0), "123456789");
    EXPECT_EQ(Last().substr(2311 + 9, 99 * 9), Zeros(99 * 9));
    EXPECT_EQ(Field<C1012Record>(Last(), "codes", 0), Blanks(5));
    EXPECT_EQ(c1012.CreatedSet(), 31);
    EXPECT_EQ(out.extraText, "1 heading");

    c1012.Execute(out, "LIB01", "BIB01", std::vector<long>(100, 5), false);
    EXPECT_EQ(Last().substr(10, 10), Blanks(10));
    EXPECT_EQ(Field<C1012Record>(Last(), "heading numbers", 99), "000000005");
    const auto sent = server.RequestCount();
    c1012.Execute(out, "LIB01", "BIB01", std::vector<long>(101, 5), false);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);

    Reply<C1026Record>("", [](C1026Record& r) { r.setNumber = 32; });
    C1026Request c1026;
    c1026.Execute(out, "LIB01", "BIB01", std::vector<long>{7, 8}, "WRD");
    EXPECT_EQ(Field<C1026Record>(Last(), "index code"), "WRD  ");
    EXPECT_EQ(Field<C1026Record>(Last(), "heading numbers", 1), "000000008");
    EXPECT_EQ(c1026.CreatedSet(), 32);
    c1026.Execute(out, "LIB01", "BIB01", std::vector<long>(101, 5), "WRD");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), sent + 1);
}

TEST_F(BrowseServicesTest, CrossReferencesKeepCodeNumberAndAtMost1000Lines) {
    C1004Request request;
    Reply<C1004Record>("", [](C1004Record& r) {
        r.code = "SEE";
        r.number = 77;
        r.lineCount = 2;
        r.referenceLines = ListText({"see Rome", "see also Italy"});
    });
    request.Execute(out, "LIB01", "BIB01", 555);
    EXPECT_EQ(Field<C1004Record>(Last(), "heading number"), "000000555");
    EXPECT_EQ(request.Lines(), (std::vector<std::string>{"see Rome", "see also Italy"}));
    EXPECT_EQ(request.Code(), "SEE");
    EXPECT_EQ(request.Number(), 77);

    Reply<C1004Record>("", [](C1004Record& r) {
        r.lineCount = 999;
        r.referenceLines = ListText(std::vector<std::string>(1200, "x"));
    });
    request.Execute(out, "LIB01", "BIB01", 555);
    EXPECT_EQ(request.Lines().size(), 999u);
    EXPECT_FALSE(request.LinesCut());

    // A failure empties code and number but keeps the lines.
    Status("C1004", "", 5);
    request.Execute(out, "LIB01", "BIB01", 556);
    EXPECT_EQ(request.Code(), "");
    EXPECT_EQ(request.Number(), 0);
    EXPECT_EQ(request.Lines().size(), 999u);
}

TEST_F(BrowseServicesTest, HeadingCorrectionReplacesItsLines) {
    C1029Request request;
    const std::vector<long> numbers{1, 2};
    struct Case {
        const char* sub;
        long count;
        std::vector<std::string> lines;
        std::size_t kept;
        bool cut;
    } cases[] = {
        {"GET", 2, {"old 1", "old 2"}, 2, false},
        {"GET", 0, {}, 0, false},
        {"CORRECT", 9999, {"a", "b", "c"}, 3, true},  // the count says more than the field holds
    };
    for (const auto& c : cases) {
        Reply<C1029Record>(c.sub, [&](C1029Record& r) {
            r.lineCount = c.count;
            r.resultLines = ListText(c.lines);
        });
        if (std::string_view(c.sub) == "GET")
            request.Get(out, "LIB01", numbers);
        else
            request.Correct(out, "LIB01", numbers, "Rome (Italy)");
        ASSERT_EQ(out.status, 0);
        EXPECT_EQ(request.Lines().size(), c.kept) << c.sub << c.count;
        EXPECT_EQ(request.LinesCut(), c.cut) << c.sub << c.count;
    }
    EXPECT_EQ(Field<C1029Record>(Last(), "new heading text"), Padded("Rome (Italy)", 2000));
    EXPECT_EQ(Field<C1029Record>(Last(), "heading numbers", 1), "000000002");
    request.Update(out, "LIB01", numbers, "Rome (Italy)");
    EXPECT_EQ(Last().substr(10, 10), Padded("UPDATE", 10));
    request.Relink(out, "LIB01", std::vector<long>{3}, "");
    EXPECT_EQ(Last().substr(10, 10), Padded("RELINK", 10));
    EXPECT_EQ(Field<C1029Record>(Last(), "new heading text"), Blanks(2000));
    const auto sent = server.RequestCount();
    request.Get(out, "LIB01", std::vector<long>(101, 1));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), sent);
}

TEST_F(BrowseServicesTest, DisplayFormPutSendsBackTheOldFormsOfGet) {
    Reply<C1032Record>("GET", [](C1032Record& r) {
        r.headingNumber = 9;
        r.oldDisplayForm = "Rome";
        r.oldNormalisedForm = "ROME";
        r.oldKey = "K-ROME";
        r.newDisplayForm = "Rome";
        r.newNormalisedForm = "ROME";
        r.newKey = "K-ROME";
    });
    C1032Request request;
    request.Get(out, "LIB01", 9);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().oldKey, "K-ROME");
    request.GetRecord().newDisplayForm = "Roma";
    for (const char* sub : {"CORRECT", "PUT"}) {
        if (std::string_view(sub) == "PUT")
            request.Put(out, "LIB01", 9);
        else
            request.Correct(out, "LIB01", 9);
        const std::string sent = Last();
        EXPECT_EQ(sent.substr(10, 10), Padded(sub, 10));
        EXPECT_EQ(sent.substr(28, 20), Padded("CLERK", 10) + Padded("SECRET", 10));
        EXPECT_EQ(Field<C1032Record>(sent, "old display form"), Padded("Rome", 2000)) << sub;
        EXPECT_EQ(Field<C1032Record>(sent, "old normalised form"), Padded("ROME", 2000)) << sub;
        EXPECT_EQ(Field<C1032Record>(sent, "old key"), Padded("K-ROME", 69)) << sub;
        EXPECT_EQ(Field<C1032Record>(sent, "new display form"), Padded("Roma", 2000)) << sub;
        // The echoed request comes back as the next state of the dialog.
    }
}

TEST_F(BrowseServicesTest, LocateWithAndWithoutADocumentBlock) {
    Reply<C1016Record>("", [](C1016Record& r) {
        r.queryScript = "L";
        r.locateQuery = "(ISBN = (123))";
    });
    C1016Request request;
    request.ExecuteForDocNumber(out, "LIB01", "UNION", 4711);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Field<C1016Record>(Last(), "document number"), "000004711");
    EXPECT_EQ(Field<C1016Record>(Last(), "target database code"), Padded("UNION", 20));
    EXPECT_EQ(Field<C1016Record>(Last(), "block length"), Zeros(6));
    EXPECT_EQ(Field<C1016Record>(Last(), "block text"), Blanks(45000));
    EXPECT_EQ(request.LocateQuery(), "(ISBN = (123))");
    EXPECT_EQ(request.QueryScript(), "L");

    DocumentBlock block{4711, 2, 21, "LIB010008LDR 0009245 ab and more text past the length"};
    request.ExecuteForDocument(out, "LIB01", "UNION", block);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(Field<C1016Record>(Last(), "document number"), Zeros(9));
    EXPECT_EQ(Field<C1016Record>(Last(), "block document number"), "000004711");
    EXPECT_EQ(Field<C1016Record>(Last(), "block field count"), "0002");
    EXPECT_EQ(Field<C1016Record>(Last(), "block length"), "000021");
    EXPECT_EQ(Field<C1016Record>(Last(), "block text"), Padded("LIB010008LDR 0009245 ", 45000));

    const auto sent = server.RequestCount();
    struct Bad {
        const char* name;
        DocumentBlock block;
    } bad[] = {
        {"longer than the field", {1, 1, 45001, std::string(45001, 'x')}},
        {"length past its text", {1, 1, 30, std::string(20, 'x')}},
        {"negative length", {1, 1, -1, "x"}},
    };
    for (const auto& b : bad) {
        request.ExecuteForDocument(out, "LIB01", "UNION", b.block);
        EXPECT_EQ(out.status, kStatusValueDoesNotFit) << b.name;
    }
    EXPECT_EQ(server.RequestCount(), sent);
    EXPECT_EQ(request.LocateQuery(), "(ISBN = (123))");
    DocumentBlock full{1, 1, 45000, std::string(45000, 'f')};
    request.ExecuteForDocument(out, "LIB01", "UNION", full);
    EXPECT_EQ(out.status, 0);
}

}  // namespace
}  // namespace vorla::requests
