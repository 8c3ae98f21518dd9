// What the demo server's answers read as the library grows: the requests of a day at
// each desk are served with every statement the services prepare collected, and each
// statement's query plan is read on the library's file. A statement that reads a whole
// table growing with the library (its records, items, patrons, loans, holds, cash,
// orders, invoices, subscriptions, issues, requests, printouts), instead of the rows its
// request names, fails the day; so does one whose text the file cannot plan.
//
// The file carries no statistics of its own (the server never gathers them), so the
// planner takes every table for a large one: a plan that scans here scans a large
// library's table too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "tools/demo/DemoCatalogSearch.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "catalog/records/requests/HoldingsCreateRequest.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/RecordFindServices.h"

namespace vorla::demo::test {
namespace {

namespace acq = vorla::murek;

// The tables that grow with the library; every other one holds the library's settings,
// code tables or a bounded number of rows.
const std::set<std::string>& GrowingTables() {
    static const std::set<std::string> tables = {
        "bib", "item", "patron", "patron_address", "loan", "loan_history", "hold", "hold_request",
        "cash_transaction", "acq_order", "acq_invoice", "acq_invoice_line", "ser_copy", "ser_issue",
        "acq_serial", "ill_request", "printout", "booking",
    };
    return tables;
}

// Statements that read a growing table whole on purpose, each with its reason.
struct Allowed {
    const char* text;  // a part of the statement's text
    const char* why;
};
const std::vector<Allowed>& AllowedScans() {
    static const std::vector<Allowed> allowed = {
        // The catalogue filed whole into the index the finds read: a file never filed, or
        // one a script changed in bulk.
        {"INSERT INTO catalog_filed SELECT doc, kind, title, author, subject, year, publisher, place, language, "
         "isbn FROM bib",
         "the catalogue filed whole"},
        {"SELECT doc, kind, title, author, subject, year, publisher, place, language, isbn FROM bib ORDER BY doc",
         "the catalogue read whole to file it"},
    };
    return allowed;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// The tables a statement names, by the names its plan gives them (a table's alias, or its
// own name).
std::map<std::string, std::string> TablesByName(const std::string& sql) {
    static const std::set<std::string> notAlias = {
        "where", "join", "left", "inner", "cross", "on", "order", "group", "limit", "union", "set",
        "using", "natural", "except", "intersect", "having", "window", "values", "default", "as",
    };
    static const std::regex named(
        R"((?:\b(?:from|join|update|into)|,)\s*([a-z_][a-z0-9_]*)(?:\s+(?:as\s+)?([a-z_][a-z0-9_]*))?)");
    std::map<std::string, std::string> out;
    const std::string text = Lower(sql);
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
        const std::string table = (*it)[1];
        out[table] = table;
        const std::string alias = (*it)[2];
        if (!alias.empty() && notAlias.count(alias) == 0)
            out[alias] = table;
    }
    return out;
}

// The plan's lines of `sql` on the file at `path`; false with SQLite's message when the
// file cannot plan it.
bool PlanOf(sqlite3* db, const std::string& sql, std::vector<std::string>& lines, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return true;
}

class DemoQueryPlanTest : public DemoFixture {
  protected:
    void SetUp() override {
        DemoDatabase::WatchPrepared([this](const std::string& sql) {
            std::lock_guard lock(seenMutex_);
            seen_.insert(sql);
        });
        DemoFixture::SetUp();
    }
    void TearDown() override {
        DemoFixture::TearDown();
        DemoDatabase::WatchPrepared({});
    }

    // Each statement prepared so far that reads a growing table whole, with its plan.
    std::vector<std::string> WholeTableReads() {
        std::set<std::string> seen;
        {
            std::lock_guard lock(seenMutex_);
            seen = seen_;
        }
        EXPECT_GE(seen.size(), 10u) << "the requests prepared hardly a statement";
        sqlite3* db = nullptr;
        std::vector<std::string> out;
        if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << DatabasePath();
            sqlite3_close(db);
            return out;
        }
        static const std::regex scan(R"(^SCAN ([A-Za-z_][A-Za-z0-9_]*))");
        for (const std::string& sql : seen) {
            std::vector<std::string> plan;
            std::string error;
            if (!PlanOf(db, sql, plan, error)) {
                out.push_back(sql + "\n  (cannot be planned: " + error + ")");
                continue;
            }
            const auto tables = TablesByName(sql);
            std::string scanned;
            for (const std::string& line : plan) {
                std::smatch m;
                if (!std::regex_search(line, m, scan))
                    continue;
                const auto named = tables.find(Lower(m[1]));
                const std::string table = named != tables.end() ? named->second : Lower(m[1]);
                if (GrowingTables().count(table) != 0)
                    scanned += "\n  " + line;
            }
            if (scanned.empty())
                continue;
            const auto& allowed = AllowedScans();
            if (std::any_of(allowed.begin(), allowed.end(),
                            [&](const Allowed& a) { return sql.find(a.text) != std::string::npos; }))
                continue;
            out.push_back(sql + scanned);
        }
        sqlite3_close(db);
        return out;
    }

    void ExpectNoWholeTableReads() {
        const auto reads = WholeTableReads();
        std::string all;
        for (const auto& r : reads) all += r + "\n";
        EXPECT_TRUE(reads.empty()) << reads.size() << " statements read a growing table whole:\n" << all;
    }

    std::mutex seenMutex_;
    std::set<std::string> seen_;
};

// A day at the circulation desk: patrons looked up by barcode and browsed by surname (from
// a start text, from a patron, the page before), an item found by its record's words and
// by its barcode, a loan, the patron's loans, a renewal and the return.
TEST_F(DemoQueryPlanTest, TheCirculationDeskReadsTheRowsItNames) {
    using namespace vorla::requests;
    using namespace vorla::pelvo;
    C0463Request patron;
    patron.Execute(out, "DEMO", "PB0004", false);
    EXPECT_EQ(out.status, 0) << out.errorText;
    C0107Request& list = C0107Request::Instance();
    const struct {
        const char* how;
        const char* start;
        bool forward;
    } pages[] = {{"NAME", "Holder", true}, {"NAME", "Holder", false}, {"NAME-X", "P0004", true},
                 {"NAME-X", "P0004", false}, {"IDENT", "P0001", true}, {"BARCODE", "PB0001", false}};
    for (const auto& page : pages) {
        if (std::string(page.how) == "NAME")
            list.Name(out, "DEMO", 'U', page.start, page.forward);
        else if (std::string(page.how) == "NAME-X")
            list.NameX(out, "DEMO", 'B', page.start, page.forward);
        else if (std::string(page.how) == "IDENT")
            list.Ident(out, "DEMO", 'U', page.start, page.forward);
        else
            list.Barcode(out, "DEMO", 'U', page.start, page.forward);
        EXPECT_EQ(out.status, 0) << page.how << " " << page.start << ": " << out.errorText;
    }
    C0140Request find;
    for (const char* query : {"WRD=lighthouse", "WTI=(small boats)", "WAU=holder", "BAR=B1001"}) {
        find.Execute(out, "DEMO", "DEMO", query);
        EXPECT_TRUE(out.status == 0 || out.status == kStatusFailed) << query << ": " << out.errorText;
    }
    C0441Request loan;
    PrintoutParams params;
    loan.Execute(out, "DEMO", "P0004", "DEMO", "B1001", "00", false, false, params, nullptr);
    EXPECT_EQ(out.status, 0) << out.errorText;
    C0407Request loans;
    loans.List(out, "DEMO", "P0004", "", -1);
    EXPECT_EQ(out.status, 0) << out.errorText;
    C0442Request ret;
    ret.Barcode() = "B1001";
    ret.Execute(out, "DEMO", "RET-PELVO", "", ret.Barcode(), false, 0, 0);
    EXPECT_EQ(out.status, 0) << out.errorText;

    ExpectNoWholeTableReads();
}

// The acquisitions desk's order look-ups: an order by the start of its number (one, several,
// with a wildcard) and the order index's portions from a start text and on either way.
TEST_F(DemoQueryPlanTest, TheOrderLookUpsReadTheRowsTheyName) {
    for (const char* value : {"M-2026", "R-2026", "R_2026", "X"}) {
        std::unique_ptr<acq::C0505Record> reply;
        Ask<acq::C0505Record>("", [&](acq::C0505Record& r) {
            r.indexType = "ON";
            r.value = value;
        }, reply);
        EXPECT_EQ(reply->header.returnStatus, 0) << value;
    }
    acq::C0509Request scan;
    scan.SetInput("", "", "", "", "", "", "", "", 0, 0, "");
    int lines = 0;
    bool previous = false, next = false;
    scan.Start(out, "DEMO", lines, previous, next, "", "ON", "R", 0);
    EXPECT_EQ(out.status, 0) << out.errorText;
    for (const char* direction : {"N", "P"}) {
        scan.Direct(out, "DEMO", lines, previous, next, direction);
        EXPECT_EQ(out.status, 0) << out.errorText;
    }
    ExpectNoWholeTableReads();
}

// The pages that are read along an index show what the whole list in its order showed.
class DemoIndexedPagesTest : public DemoFixture {
  protected:
    // Orders T-0001 to T-<n> of record 1001.
    void AddOrders(int n) {
        for (int i = 1; i <= n; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "T-%04d", i);
            ASSERT_TRUE(database->Query("INSERT INTO acq_order(doc, seq, order_number, type, vendor, status, "
                                        "description) VALUES (1001, ?, ?, 'M', '', 'NEW', '')",
                                        {300 + i, std::string(number)}))
                << database->LastError();
        }
    }
    static std::string FirstWord(const std::string& line) {
        const std::size_t start = line.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : line.substr(start, line.find(' ', start) - start);
    }
};

// The order index in portions of twenty, from a start text and on in either direction:
// the sample's five orders, then T-0001 to T-0045.
TEST_F(DemoIndexedPagesTest, TheOrderIndexPortionsFollowTheOrderNumbers) {
    ASSERT_NO_FATAL_FAILURE(AddOrders(45));
    const struct {
        const char* type;
        const char* start;
        const char* direction;  // then a portion on from the start's (which tells its own side alone)
        const char* first;
        const char* last;
        int lines;
        bool previous, next;
    } cases[] = {
        {"", "", nullptr, "M-2026-0001", "T-0015", 20, false, true},
        {"", "", "N", "T-0016", "T-0035", 20, false, true},
        {"", "t-0010", nullptr, "T-0010", "T-0029", 20, true, true},
        {"", "T-0040", nullptr, "T-0040", "T-0045", 6, true, false},
        {"", "T-0040", "P", "T-0020", "T-0039", 20, true, false},
        {"", "T-0016", "P", "M-2026-0001", "T-0015", 20, false, true},
        {"", "U", nullptr, "", "", 0, false, false},
        {"S", "", nullptr, "S-2026-0001", "S-2026-0001", 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " from " + c.start + " " + (c.direction ? c.direction : ""));
        acq::C0509Request scan;
        scan.SetInput("", "", "", c.type, "", "", "", "", 0, 0, "");
        int lines = 0;
        bool previous = false, next = false;
        scan.Start(out, "DEMO", lines, previous, next, "", "ON", c.start, 0);
        ASSERT_EQ(out.status, 0) << out.errorText;
        if (c.direction) {
            scan.Direct(out, "DEMO", lines, previous, next, c.direction);
            ASSERT_EQ(out.status, 0) << out.errorText;
        }
        const auto& texts = scan.Lines().Texts();
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(c.lines));
        if (c.lines > 0) {
            EXPECT_NE(texts.front().find(c.first), std::string::npos) << texts.front();
            EXPECT_NE(texts.back().find(c.last), std::string::npos) << texts.back();
        }
        EXPECT_EQ(scan.HasPrevious(), c.previous);
        EXPECT_EQ(scan.HasNext(), c.next);
    }
}

// The order look-up by the start of a number: one order, several or none; LIKE's wildcards
// in the value match as they always did.
TEST_F(DemoIndexedPagesTest, TheOrderLookUpByNumberTellsOneSeveralOrNone) {
    ASSERT_NO_FATAL_FAILURE(AddOrders(12));
    const struct {
        const char* value;
        const char* found;
        long doc, seq;
    } cases[] = {
        {"M-2026", "Y", 0, 0},       {"r-2026", "M", 0, 0},      {"R-2026-0002", "Y", 0, 0},
        {"T-0012", "Y", 1001, 312}, {"T-001", "M", 0, 0},       {"T-0013", "N", 0, 0},
        {"T_0012", "Y", 1001, 312}, {"%0012", "Y", 1001, 312}, {"X", "N", 0, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<acq::C0505Record> reply;
        Ask<acq::C0505Record>("", [&](acq::C0505Record& r) {
            r.indexType = "ON";
            r.value = c.value;
        }, reply);
        ASSERT_EQ(reply->header.returnStatus, 0) << c.value;
        EXPECT_EQ(FirstWord(reply->found), c.found) << c.value;
        if (c.doc != 0) {
            EXPECT_EQ(reply->documentNumber, c.doc) << c.value;
            EXPECT_EQ(reply->orderSequence, c.seq) << c.value;
        }
    }
}

// The patron list in name order files each name by its surname, whatever its blanks,
// commas and tabs; patrons of one name follow their identifiers.
TEST_F(DemoIndexedPagesTest, TheNameOrderFilesOddNamesByTheirSurnames) {
    const char* names[][2] = {
        {"X0001", "  zed   ABLE  "}, {"X0002", "Able,Zoe"}, {"X0003", "bo\tAble"}, {"X0004", "Able"},
        {"X0005", "Zed Able"},        {"X0006", "Ann Marie  Abler"},
    };
    for (const auto& n : names)
        ASSERT_TRUE(database->Query("INSERT INTO patron(id, barcode, name, title, status, verification, email, "
                                    "balance, may_borrow, block_code, block_text) "
                                    "VALUES (?1, ?1, ?2, '', '01', '', '', 0, 'Y', '', '')",
                                    {n[0], n[1]}))
            << database->LastError();
    // The partner library's "(PARTNER) NORTHERN LIBRARY" first, then ABLE, ABLE BO, ABLE ZED
    // (X0001, X0005), ABLER ANN MARIE, the sample's BARRED CORA, BLOCKED BEN, HOLDER DAN,
    // READER ADA, then ZOE ABLE.
    const std::vector<std::string> order = {"NORDLIB", "X0004", "X0003", "X0001", "X0005", "X0006",
                                            "P0003",   "P0002", "P0004", "P0001", "X0002"};
    const struct {
        const char* how;
        const char* start;
        bool forward;
        std::size_t from, count;  // of `order`; forward pages end with the order
    } cases[] = {
        {"NAME", "able", true, 1, 10},     {"NAME", "Able, Zed", true, 3, 8}, {"NAME", "ABLER", true, 5, 6},
        {"NAME-X", "X0005", true, 4, 7},  {"NAME-X", "x0005", true, 4, 7},   {"NAME-X", "X0005", false, 0, 4},
        {"NAME", "Able Zed", false, 0, 3}, {"NAME", "Zz", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.start + (c.forward ? "" : " backward"));
        vorla::requests::C0107Request& list = vorla::requests::C0107Request::Instance();
        if (std::string(c.how) == "NAME")
            list.Name(out, "DEMO", 'U', c.start, c.forward);
        else
            list.NameX(out, "DEMO", 'U', c.start, c.forward);
        ASSERT_EQ(out.status, 0) << out.errorText;
        const auto& shown = list.Patrons().Texts();
        ASSERT_EQ(shown.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_NE(shown[i].find(order[c.from + i]), std::string::npos) << i << ": " << shown[i];
    }
}

// The headings' numbers are counted from a tally of the index's keys by their beginnings: a
// file filed before the tally was kept (none in it) numbers them as the whole index does,
// and so does every file after records are added and removed, each heading read back by
// its number.
TEST_F(DemoIndexedPagesTest, HeadingNumbersCountEveryHeadingBeforeThem) {
    const char* indexes[] = {"TIT", "AUT", "SUB", "WRD"};
    std::map<std::string, std::vector<service::CatalogHeading>> filed;
    for (const char* code : indexes) filed[code] = service::CatalogHeadings(*database, code);
    StopServer();
    {
        DemoDatabase other;
        std::string whyNot;
        ASSERT_TRUE(other.Open(DatabasePath(), kPassword, whyNot)) << whyNot;
        ASSERT_TRUE(other.Query("DELETE FROM catalog_key_tally", {})) << other.LastError();
    }
    StartServer();
    const std::string insert =
        "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
        "VALUES (?, 'BOOK', ?, ?, ?, 2001, '', '', 'eng', 'Latn', '')";
    const struct {
        const char* sql;  // none: the file as it was filed
        std::vector<SqlValue> params;
        std::vector<long> ofAnn;  // the records of the author heading "Aaa, Ann" then
    } steps[] = {
        {nullptr, {}, {}},
        {insert.c_str(), {9101, "Aaa First", "Aaa, Ann", "Aaa"}, {9101}},
        {insert.c_str(), {9102, "Aaa First Again", "Aaa, Ann", "Aaab"}, {9101, 9102}},
        {insert.c_str(), {9103, "Zzzz Last", "Zzzz, Cy", "Zzzz"}, {9101, 9102}},
        // Under the author before and after, and not its last record: the heading as it was.
        {"UPDATE bib SET title = 'Aaa Renamed' WHERE doc = 9101", {}, {9101, 9102}},
        {"UPDATE bib SET author = 'Aaab, Bo' WHERE doc = 9101", {}, {9102}},
        {"DELETE FROM bib WHERE doc = 9101", {}, {9102}},
        {"UPDATE bib SET title = 'Aaa First' WHERE doc = 9102", {}, {9102}},
        {"DELETE FROM bib WHERE doc > 9100", {}, {}},
    };
    for (const auto& step : steps) {
        const std::string what = step.sql ? step.sql : "the file as filed";
        if (step.sql)
            ASSERT_TRUE(database->Query(step.sql, step.params)) << what << ": " << database->LastError();
        const auto ann = service::CatalogHeadingByText(*database, "AUT", "Aaa, Ann");
        EXPECT_EQ(ann ? ann->docs : std::vector<long>(), step.ofAnn) << what;
        const auto renamed = service::CatalogHeadingByText(*database, "TIT", "Aaa Renamed");
        EXPECT_EQ(renamed.has_value(), what.find("'Aaa Renamed'") != std::string::npos ||
                                           what.find("author = ") != std::string::npos)
            << what;
        for (const char* code : indexes) {
            const auto kept = service::CatalogHeadings(*database, code);
            // The whole index as it stands, counted heading by heading.
            std::vector<SqlRow> keys;
            ASSERT_TRUE(database->Query("SELECT key FROM catalog_key WHERE list = ? ORDER BY key", {code}, &keys));
            ASSERT_EQ(kept.size(), keys.size()) << code << " after " << what;
            if (!step.sql) {
                ASSERT_EQ(kept.size(), filed[code].size()) << code;
                for (std::size_t i = 0; i < kept.size(); ++i)
                    EXPECT_EQ(kept[i].number, filed[code][i].number) << code << " " << kept[i].text;
            }
            for (std::size_t i = 0; i < kept.size(); ++i) {
                ASSERT_EQ(kept[i].number - kept.front().number, static_cast<long>(i)) << code << " after " << what;
                const auto back = service::CatalogHeadingByNumber(*database, kept[i].number);
                ASSERT_TRUE(back.has_value()) << code << " " << kept[i].number << " after " << what;
                EXPECT_EQ(back->text, kept[i].text) << code << " after " << what;
            }
        }
    }
}

// A new holdings record takes the number after the last holdings record's, and after every
// catalogue record's once a large catalogue's numbers pass the holdings' first (900001): the
// editor opens a record by its number, and a holdings record numbered as a catalogue record
// opened that record instead.
TEST_F(DemoIndexedPagesTest, ANewHoldingsRecordTakesANumberNoRecordHas) {
    const struct {
        long lastRecord;  // a catalogue record added first with this number; 0: none
        long number;
    } cases[] = {{0, 900004}, {900010, 900011}, {1200000, 1200001}};
    for (const auto& c : cases) {
        if (c.lastRecord != 0)
            ASSERT_TRUE(database->Query("INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, "
                                        "language, script, isbn) VALUES (?, 'BOOK', 'Far On', '', '', 2001, '', '', "
                                        "'eng', 'Latn', '')",
                                        {c.lastRecord}))
                << database->LastError();
        std::unique_ptr<vorla::catalog::C0103Record> reply;
        Ask<vorla::catalog::C0103Record>("", [](vorla::catalog::C0103Record& r) {
            r.admNumber = 1001;
            r.ownText = "Desk copies";
        }, reply);
        ASSERT_EQ(reply->header.returnStatus, 0) << c.lastRecord;
        EXPECT_EQ(reply->newDocumentNumber, c.number) << c.lastRecord;
        EXPECT_FALSE(database->QueryOne("SELECT doc FROM bib WHERE doc = ?", {reply->newDocumentNumber}));
    }
}

// The common find reads the records the catalogue's index files under its words' beginnings
// and finds what reading the whole table finds (as it does with a transaction open): words
// the index parts otherwise than the find reads them (a hyphen, a question mark inside a
// word), a word's start, several words, a barcode beside a word, the ISBN.
TEST_F(DemoIndexedPagesTest, TheCommonFindFindsWhatTheWholeTableHolds) {
    const std::string insert =
        "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
        "VALUES (?, 'BOOK', ?, ?, ?, 2001, '', '', 'eng', 'Latn', ?)";
    const std::vector<std::vector<SqlValue>> records = {
        {9201, "What?Next Steps", "Ann-Marie, Lee", "Sea-Going", "978-1-2345"},
        {9202, "Lighthouse Keepers", "Keeper, Ann", "Lighthouses", "9781234"},
        {9203, "Small Boats Again", "Ann, Marie", "Boats", ""},
    };
    for (const auto& r : records) ASSERT_TRUE(database->Query(insert, r)) << database->LastError();
    const char* queries[] = {
        "WRD=lighthouse",       "WRD=light",          "WTI=(light keep)",   "WRD=next",     "WTI=steps",
        "WAU=ann-marie",        "WAU=ann-m",          "WAU=(ann)",          "WSU=going",    "WSU=sea-go",
        "ISBN=978-1",           "ISBN=9781",          "WRD=(small boats)",  "BAR=B1001",    "WRD=zzz",
        "WRD=boats#BAR=B1001",  "WYR=2001#WRD=again", "WTI=what?next",      "WRD=-going",
    };
    auto find = [&](const char* query) {
        std::unique_ptr<vorla::requests::C0140Record> reply;
        Ask<vorla::requests::C0140Record>("", [&](vorla::requests::C0140Record& r) {
            r.librarySearched = "DEMO";
            r.query = query;
        }, reply);
        return std::vector<long>(reply->documentNumbers.begin(),
                                 reply->documentNumbers.begin() + std::max(0L, std::min(reply->count, 100L)));
    };
    for (const char* query : queries) {
        const std::vector<long> indexed = find(query);
        ASSERT_TRUE(database->Begin());
        const std::vector<long> table = find(query);
        database->Rollback();
        EXPECT_EQ(indexed, table) << query;
    }
    EXPECT_FALSE(find("WRD=light").empty());
    EXPECT_FALSE(find("WTI=what?next").empty());
}

}  // namespace
}  // namespace vorla::demo::test
