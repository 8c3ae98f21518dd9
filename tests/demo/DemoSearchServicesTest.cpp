// The demo server's catalogue through the search forms' own requests: a find by a
// word in each script, sets combined and refined, the brief list of a set read
// with the brief form's line reader, the full record, the items and the sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "forms/ColumnSets.h"
#include "requests/BriefListServices.h"
#include "requests/FindServices.h"
#include "tools/demo/DemoCatalogSearch.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

class DemoSearchServicesTest : public DemoFixture {
  protected:
    // Finds `value` in field `code`; the set's document count, -1 on failure.
    long Find(const std::string& code, const std::string& value) {
        C1011Request& find = C1011Request::Instance();
        find.ResetQuery();
        find.FindSimple(out, "DEMO", "DEMO01", code, "L", value, "B", "", "", "", "", "", "");
        return out.status == 0 ? find.CurrentSet().documentCount : -1;
    }
    // The documents a whole query finds, in number order; {-1} when it is refused.
    std::vector<long> Query(const std::string& query) {
        C1011Request& find = C1011Request::Instance();
        find.Execute(out, "DEMO", "DEMO01", query, "L", "B", "");
        if (out.status != 0)
            return {-1};
        return service::ResultSetDocuments(*database, find.CurrentSet().setNumber);
    }
    // The document numbers of a brief list page, as the brief form reads them.
    std::vector<long> BriefDocuments(long set) {
        C1005Request brief;
        EXPECT_TRUE(brief.SetSetInput("DEMO", "DEMO01", set, 0));
        brief.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<long> docs;
        for (const std::string& line : brief.Items()) {
            const std::string_view text = SkipLineFormat(line);
            docs.push_back(std::atol(std::string(text.substr(0, 9)).c_str()));
        }
        return docs;
    }
};

TEST_F(DemoSearchServicesTest, WordsOfEachScriptAreFound) {
    const struct {
        const char* code;
        const char* value;
        long count;
    } cases[] = {
        {"WRD", "rivers", 4},           // three titles and a subject heading
        {"WTI", "Rivers north", 2},     // every word must be there
        {"WAU", "byrne", 3},
        {"WRD", "riv?", 4},             // truncation
        {"WTI", "נהרות", 1},            // Hebrew
        {"WAU", "حداد", 2},             // Arabic, the author's name before the Arabic comma
        {"WYR", "2016", 2},
        {"WRD", "nothinglikethis", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.code, c.value), c.count) << c.code << " " << c.value;
}

TEST_F(DemoSearchServicesTest, SetsAreCombinedRefinedListedAndSorted) {
    ASSERT_EQ(Find("WAU", "eklund"), 3);
    const long eklund = C1011Request::Instance().CurrentSet().setNumber;
    C1011Request& find = C1011Request::Instance();
    find.RefineSet(out, "DEMO", "DEMO01", find.CurrentSet(), "WTI", "NOT", "film", "B");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(find.CurrentSet().documentCount, 2);

    std::vector<long> docs = BriefDocuments(eklund);
    ASSERT_EQ(docs.size(), 3u);
    C1021Request sort;
    sort.Execute(out, "DEMO", eklund, "D", "YEAR", "", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    docs = BriefDocuments(eklund);
    ASSERT_EQ(docs.size(), 3u);
    // Newest first: the film (2010), Rivers and Their Towns (2009), Rivers of the North (2004).
    EXPECT_EQ(docs, (std::vector<long>{1039, 1009, 1002}));
}

TEST_F(DemoSearchServicesTest, FullRecordAndItemsOfADocument) {
    C1001Request full;
    ASSERT_TRUE(full.SetInput("DEMO", 1002, 1, "DEMO01"));
    full.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    std::string all;
    for (const std::string& line : full.Items())
        all += line + "\n";  // the columns as the list box shows them
    EXPECT_NE(all.find("Rivers of the North"), std::string::npos) << all;
    EXPECT_NE(all.find("Eklund, Sven"), std::string::npos) << all;
    EXPECT_NE(all.find("B1002"), std::string::npos) << all;

    C1022Request items;
    ASSERT_TRUE(items.SetInput("DEMO", 1037, ""));  // the serial: three items
    items.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(items.Items().size(), 3u);

    full.SetInput("DEMO", 999999, 1, "DEMO01");
    full.FetchPage(out, 1, 50);
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoSearchServicesTest, QueriesThatCannotBeReadAreRefused) {
    C1011Request& find = C1011Request::Instance();
    for (const char* query : {"(WRD = (rivers)", "WRD = (rivers) XOR (x)", ")"}) {
        find.Execute(out, "DEMO", "DEMO01", query, "L", "B", "");
        EXPECT_EQ(out.status, kStatusFailed) << query;
    }
    // A bracket inside a value stays part of the value; nothing else is touched.
    find.Execute(out, "DEMO", "DEMO01", "WTI = (it's (not) here'; DROP TABLE bib)", "L", "B", "");
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_GE(database->QueryOne("SELECT COUNT(*) FROM bib", {})->at(0).AsInteger(), 40);
}

// A text typed with a bracket of its own goes into its clause's brackets as it stands:
// the find still answers its hits, none included, as the search bars expect (no
// error box where "no match" belongs).
TEST_F(DemoSearchServicesTest, ABracketInTheTypedTextIsPartOfTheText) {
    const struct {
        const char* typed;
        const char* words;  // the same search without the brackets
    } cases[] = {
        {"a(b", "a b"},
        {"x)", "x"},
        {"rivers)", "rivers"},
        {"(rivers", "rivers"},
        {"north (", "north"},
        {"Rivers (north", "rivers north"},
        {"lighthouse))", "lighthouse"},
    };
    for (const auto& c : cases) {
        const long expected = Find("WTI", c.words);
        ASSERT_GE(expected, 0) << c.words;
        EXPECT_EQ(Find("WTI", c.typed), expected) << c.typed << ": " << out.errorText;
    }
    EXPECT_EQ(Find("WTI", "zz(zz"), 0) << out.errorText;
}

TEST_F(DemoSearchServicesTest, ARecordWithoutAYearShowsNoYearInItsBriefLine) {
    ASSERT_TRUE(database->Query("UPDATE bib SET year = 0 WHERE doc = 1002", {}));
    ASSERT_EQ(Find("WAU", "eklund"), 3);
    C1005Request brief;
    ASSERT_TRUE(brief.SetSetInput("DEMO", "DEMO01", C1011Request::Instance().CurrentSet().setNumber, 0));
    brief.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    std::map<long, std::string> years;
    for (const std::string& line : brief.Items()) {
        // Columns No., Author, Title, Year, Format; the record's number is the trailer.
        int tail = 0;
        float left = 0, right = 0;
        const int at = ParseLineFormat(line, 3, tail, left, right);
        ASSERT_GE(at, 0) << line;
        std::string year = line.substr(static_cast<std::size_t>(at) + 6, static_cast<std::size_t>(tail) - 6);
        year.erase(year.find_last_not_of(' ') + 1);
        years[std::atol(std::string(SkipLineFormat(line)).c_str())] = year;
    }
    EXPECT_EQ(years[1009], "2009");
    EXPECT_EQ(years[1002], "");
}

// The server keeps the catalogue's words between requests; a find inside a transaction
// reads the table as it stands. Both must find the same records for every kind of query.
TEST_F(DemoSearchServicesTest, TheKeptWordIndexFindsWhatReadingTheCatalogueFinds) {
    const char* queries[] = {
        "WRD = (rivers)", "WTI = (Rivers north)", "WAU = (byrne)", "WRD = (riv?)", "WRD = (?)",
        "WTI = (נהרות)", "WAU = (حداد)", "WYR = (2016)", "WSU = (history)", "WPU = (oslo)", "ISBN = (978?)",
        "TIT = (rivers)", "XYZ = (rivers)", "rivers", "= (north)", "WRD = (rivers) AND WAU = (eklund)",
        "WRD = (rivers) OR WTI = (lighthouse)", "WAU = (eklund) NOT WTI = (film)", "(WTI = (a?) OR WAU = (b?))",
        "WIU = (DEMO)", "WRD = (nothinglikethis)", "WRD = (,;)",
    };
    std::map<std::string, std::vector<long>> kept;
    for (const char* q : queries) kept[q] = Query(q);
    ASSERT_TRUE(database->Begin());
    for (const char* q : queries) EXPECT_EQ(Query(q), kept[q]) << q;
    database->Rollback();
    EXPECT_GT(kept["WRD = (?)"].size(), 40u);
    EXPECT_EQ(kept["WRD = (rivers)"].size(), 4u);
}

// Records added, changed, renumbered and removed, by the server's own connection or by
// another one (a script beside the server), are found as they now are at the next find,
// and their headings follow.
TEST_F(DemoSearchServicesTest, TheKeptWordIndexFollowsEveryChangeToTheCatalogue) {
    DemoDatabase other;
    std::string whyNot;
    ASSERT_TRUE(other.Open(DatabasePath(), kPassword, whyNot)) << whyNot;
    const std::vector<long> tales = Query("WTI = (tales)");
    ASSERT_NE(tales, std::vector<long>{-1});
    // Each index's headings made before the changes, and kept through them.
    const char* indexes[] = {"TIT", "AUT", "SUB", "WRD"};
    for (const char* code : indexes) ASSERT_FALSE(service::CatalogHeadings(*database, code).empty()) << code;
    const std::string insert =
        "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
        "VALUES (?, 'BOOK', ?, ?, 'Zebras', 2001, 'Stripe Press', 'Bergen', 'eng', 'Latn', '')";
    const struct {
        bool byOther;  // written by the second connection
        const char* sql;
        std::vector<SqlValue> params;
        const char* query;
        std::vector<long> found;
    } steps[] = {
        {false, insert.c_str(), {9001, "Zebraword Tales", "Quill, Ann"}, "WTI = (zebraword)", {9001}},
        {false, "UPDATE bib SET title = 'Quaggaword Tales' WHERE doc = 9001", {}, "WTI = (zebraword)", {}},
        {false, "SELECT 1", {}, "WRD = (quaggaword) AND WSU = (zebras)", {9001}},
        {true, insert.c_str(), {9002, "Okapiword", "Zebraword, Bo"}, "WAU = (zebraword)", {9002}},
        {true, "UPDATE bib SET doc = 9003 WHERE doc = 9002", {}, "WAU = (zebra?)", {9003}},
        {true, "DELETE FROM bib WHERE doc = 9001", {}, "WTI = (quaggaword)", {}},
        {false, "DELETE FROM bib WHERE doc = 9003", {}, "WRD = (okapiword) OR WAU = (zebraword)", {}},
        {true, insert.c_str(), {9001, "Zebraword Again", "Quill, Ann"}, "WAU = (quill)", {9001}},
        // A heading of two records shows the later one's text, and the earlier's once it goes.
        {false, insert.c_str(), {9004, "ZEBRAWORD AGAIN", "QUILL, ANN"}, "WAU = (quill)", {9001, 9004}},
        {false, "DELETE FROM bib WHERE doc = 9004", {}, "WTI = (again)", {9001}},
    };
    // The kept headings against those made from the table as it stands (in a transaction).
    const auto sameHeadings = [&](const std::string& after) {
        std::map<std::string, std::vector<service::CatalogHeading>> kept;
        for (const char* code : indexes) kept[code] = service::CatalogHeadings(*database, code);
        ASSERT_TRUE(database->Begin());
        for (const char* code : indexes) {
            const auto made = service::CatalogHeadings(*database, code);
            ASSERT_EQ(made.size(), kept[code].size()) << code << " after " << after;
            for (std::size_t i = 0; i < made.size(); ++i) {
                const auto& k = kept[code][i];
                EXPECT_TRUE(made[i].number == k.number && made[i].text == k.text && made[i].docs == k.docs)
                    << code << " after " << after << ": " << made[i].text << " / " << k.text;
            }
        }
        database->Rollback();
    };
    for (const auto& step : steps) {
        DemoDatabase& db = step.byOther ? other : *database;
        ASSERT_TRUE(db.Query(step.sql, step.params)) << step.sql << ": " << db.LastError();
        EXPECT_EQ(Query(step.query), step.found) << step.sql << " then " << step.query;
        sameHeadings(step.sql);
    }
    // The titles' words once more as they stand: one more "tales" than at the start,
    // gone again with the record, and the title index's headings as the table has them.
    EXPECT_EQ(Query("WTI = (tales)"), tales);
    ASSERT_TRUE(other.Query("UPDATE bib SET title = 'Zebraword Tales' WHERE doc = 9001", {}));
    EXPECT_EQ(Query("WTI = (tales)").size(), tales.size() + 1);
    const auto heading = service::CatalogHeadingByText(*database, "TIT", "zebraword tales");
    ASSERT_TRUE(heading.has_value());
    EXPECT_EQ(heading->docs, std::vector<long>{9001});
    EXPECT_FALSE(service::CatalogHeadingByText(*database, "TIT", "zebraword again").has_value());
    const auto byNumber = service::CatalogHeadingByNumber(*database, heading->number);
    ASSERT_TRUE(byNumber.has_value());
    EXPECT_EQ(byNumber->text, "Zebraword Tales");
    ASSERT_TRUE(database->Query("DELETE FROM bib WHERE doc = 9001", {}));
    EXPECT_FALSE(service::CatalogHeadingByText(*database, "TIT", "zebraword tales").has_value());
    EXPECT_EQ(Query("WTI = (tales)"), tales);
}

// The index is kept in the database file: a server started again answers what reading the
// table answers, whether its records were changed while it was stopped (by another
// connection) or not.
TEST_F(DemoSearchServicesTest, TheKeptIndexAnswersAsTheTableDoesAfterARestart) {
    const char* queries[] = {
        "WRD = (rivers)", "WTI = (zebraword)", "WAU = (quill)", "WRD = (riv?)", "WSU = (zebras)",
        "WRD = (?)",      "WTI = (tales)",     "WYR = (2001)",  "WPU = (bergen)", "WRD = (quaggaword) OR WAU = (zeb?)",
    };
    const char* indexes[] = {"TIT", "AUT", "SUB", "WRD"};
    struct Answers {
        std::map<std::string, std::vector<long>> found;
        std::map<std::string, std::vector<service::CatalogHeading>> headings;
    };
    const auto answers = [&] {
        Answers a;
        for (const char* q : queries) a.found[q] = Query(q);
        for (const char* code : indexes) a.headings[code] = service::CatalogHeadings(*database, code);
        return a;
    };
    // What the table holds as it stands: read inside a transaction, past the kept index.
    const auto fromTable = [&] {
        EXPECT_TRUE(database->Begin());
        Answers a = answers();
        database->Rollback();
        return a;
    };
    const auto expectSame = [&](const Answers& kept, const Answers& table, const std::string& after) {
        for (const char* q : queries) EXPECT_EQ(kept.found.at(q), table.found.at(q)) << q << " after " << after;
        for (const char* code : indexes) {
            const auto& k = kept.headings.at(code);
            const auto& t = table.headings.at(code);
            ASSERT_EQ(k.size(), t.size()) << code << " after " << after;
            for (std::size_t i = 0; i < k.size(); ++i)
                EXPECT_TRUE(k[i].number == t[i].number && k[i].text == t[i].text && k[i].docs == t[i].docs)
                    << code << " after " << after << ": " << k[i].text << " / " << t[i].text;
        }
    };
    const std::string insert =
        "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
        "VALUES (?, 'BOOK', ?, ?, 'Zebras', 2001, 'Stripe Press', 'Bergen', 'eng', 'Latn', '')";
    const struct {
        const char* sql;  // written by another connection while the server is stopped; none: nothing
        std::vector<SqlValue> params;
    } steps[] = {
        {nullptr, {}},
        {insert.c_str(), {9001, "Zebraword Tales", "Quill, Ann"}},
        {"UPDATE bib SET title = 'Quaggaword Tales', subject = 'Rivers' WHERE doc = 9001", {}},
        {insert.c_str(), {9002, "ZEBRAWORD TALES", "QUILL, ANN"}},
        {"UPDATE bib SET doc = 9003 WHERE doc = 9002", {}},
        {nullptr, {}},
        {"DELETE FROM bib WHERE doc = 9001", {}},
        {"DELETE FROM bib WHERE doc > 9000", {}},
    };
    for (const auto& step : steps) {
        const std::string what = step.sql ? step.sql : "nothing";
        answers();  // the index filed and current before the server stops
        StopServer();
        if (step.sql) {
            DemoDatabase other;
            std::string whyNot;
            ASSERT_TRUE(other.Open(DatabasePath(), kPassword, whyNot)) << whyNot;
            ASSERT_TRUE(other.Query(step.sql, step.params)) << step.sql << ": " << other.LastError();
        }
        StartServer();
        const Answers kept = answers();
        expectSame(kept, fromTable(), what);
    }
}

// A server started on a file whose index is current reads none of the records: a record
// changed behind the change notes' back (its trigger gone) is still found as it was filed,
// where a reading of the table finds it as it is.
TEST_F(DemoSearchServicesTest, AServerStartedOnACurrentIndexReadsNoneOfTheRecords) {
    const std::vector<long> filed = Query("WTI = (rivers north)");
    ASSERT_EQ(std::count(filed.begin(), filed.end(), 1002), 1);
    StopServer();
    {
        DemoDatabase other;
        std::string whyNot;
        ASSERT_TRUE(other.Open(DatabasePath(), kPassword, whyNot)) << whyNot;
        ASSERT_TRUE(other.Query("DROP TRIGGER bib_change_update", {})) << other.LastError();
        ASSERT_TRUE(other.Query("UPDATE bib SET title = 'Unnotedword' WHERE doc = 1002", {})) << other.LastError();
    }
    StartServer();
    EXPECT_EQ(Query("WTI = (rivers north)"), filed);
    EXPECT_EQ(Query("WTI = (unnotedword)"), std::vector<long>{});
    ASSERT_TRUE(database->Begin());
    EXPECT_EQ(Query("WTI = (unnotedword)"), std::vector<long>{1002});
    const std::vector<long> read = Query("WTI = (rivers north)");
    EXPECT_EQ(std::count(read.begin(), read.end(), 1002), 0);
    database->Rollback();
}

// A library of more than a hundred thousand titles and words: every heading's number reads
// back as that heading, the last ones of each index too (their numbers once ran into the
// next index's).
TEST_F(DemoSearchServicesTest, TheHeadingsOfALargeCatalogueReadBackByTheirNumbers) {
    ASSERT_TRUE(database->Begin());
    for (long i = 0; i < 100100; ++i)
        ASSERT_TRUE(database->Query(
            "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
            "VALUES (?, 'BOOK', ?, 'Many, Ann', 'Counting', 2001, '', '', 'eng', 'Latn', '')",
            {500000 + i, "Zzq " + std::to_string(100000 + i)}))
            << database->LastError();
    ASSERT_TRUE(database->Commit());
    for (const char* code : {"TIT", "WRD", "AUT"}) {
        const std::vector<service::CatalogHeading> headings = service::CatalogHeadings(*database, code);
        ASSERT_FALSE(headings.empty()) << code;
        if (std::string(code) != "AUT")
            EXPECT_GT(headings.size(), 100100u) << code;
        for (const auto& h : {headings.front(), headings[headings.size() / 2], headings.back()}) {
            const auto back = service::CatalogHeadingByNumber(*database, h.number);
            ASSERT_TRUE(back.has_value()) << code << " " << h.number << " " << h.text;
            EXPECT_EQ(back->code, code) << h.number;
            EXPECT_EQ(back->text, h.text) << code << " " << h.number;
            EXPECT_EQ(back->docs, h.docs) << code << " " << h.number;
        }
    }
    EXPECT_EQ(Query("WTI = (200099)"), std::vector<long>{600099});
}

}  // namespace
}  // namespace vorla::demo::test
