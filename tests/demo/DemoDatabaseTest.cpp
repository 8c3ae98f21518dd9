// The demo database: made owner-only without clear passwords, its schema
// mark checked, and a file that is not ours refused untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DemoDatabase, FirstStartMakesAnOwnerOnlyFileWithoutClearPasswords) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "demo.sqlite";
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "Tulip-Quartz-42", whyNot)) << whyNot;
        EXPECT_TRUE(db.CheckStaff("DEMO", "Tulip-Quartz-42"));
        EXPECT_FALSE(db.CheckStaff("DEMO", "tulip-quartz-42"));
        EXPECT_FALSE(db.CheckStaff("NOBODY", "Tulip-Quartz-42"));
    }
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FileBytes(path).find("Tulip-Quartz-42"), std::string::npos);
    // Users with one password get different salts.
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(path.string(), "ignored", whyNot)) << whyNot;
    std::vector<SqlRow> rows;
    ASSERT_TRUE(db.Query("SELECT DISTINCT password FROM staff", {}, &rows));
    std::vector<SqlRow> staff;
    ASSERT_TRUE(db.Query("SELECT user FROM staff", {}, &staff));
    ASSERT_GE(staff.size(), 2u);
    EXPECT_EQ(rows.size(), staff.size());
}

// The file runs on its write-ahead log: a reader connection reads the last committed
// state while a change is in progress, sees the change once committed, and cannot
// write; the log and its index are as private as the file.
TEST(DemoDatabase, AReaderReadsBesideAChangeAndSeesItOnceCommitted) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "demo.sqlite";
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
    auto mode = db.QueryOne("PRAGMA journal_mode", {});
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->at(0).AsText(), "wal");
    auto reader = db.OpenReader();
    ASSERT_NE(reader, nullptr);
    auto name = [&](DemoDatabase& d) {
        auto row = d.QueryOne("SELECT name FROM patron WHERE id = ?", {"P0004"});
        return row ? row->at(0).AsText() : std::string("?");
    };
    const std::string before = name(*reader);
    ASSERT_TRUE(db.Begin());
    ASSERT_TRUE(db.Query("UPDATE patron SET name = ? WHERE id = ?", {"Dan Changed", "P0004"}));
    EXPECT_EQ(name(*reader), before) << "the reader waits for no change in progress";
    ASSERT_TRUE(db.Commit());
    EXPECT_EQ(name(*reader), "Dan Changed");
    EXPECT_FALSE(reader->Query("UPDATE patron SET name = 'x' WHERE id = 'P0004'", {}));
    EXPECT_EQ(name(db), "Dan Changed");
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(::stat((path.string() + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

// Statements are kept once parsed: one text run with other values, after a failed
// run and inside a rolled-back change, answers each time as run fresh.
TEST(DemoDatabase, AKeptStatementAnswersEachRunAfresh) {
    vorla::test::TempDir dir;
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open((dir.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
    const std::string byId = "SELECT id FROM patron WHERE id = ?";
    for (const char* id : {"P0001", "P0004", "NOBODY", "P0001"}) {
        auto row = db.QueryOne(byId, {id});
        EXPECT_EQ(row ? row->at(0).AsText() : std::string(), std::string(id) == "NOBODY" ? "" : id) << id;
    }
    // A run that fails (a second patron with one id) leaves the statement usable.
    const std::string copy = "INSERT INTO patron SELECT * FROM patron WHERE id = ?";
    EXPECT_FALSE(db.Query(copy, {"P0001"}));
    EXPECT_FALSE(db.LastError().empty());
    EXPECT_TRUE(db.Query(copy, {"NOBODY"}));
    ASSERT_TRUE(db.Begin());
    ASSERT_TRUE(db.Query("UPDATE patron SET name = ? WHERE id = ?", {"Gone", "P0001"}));
    db.Rollback();
    auto row = db.QueryOne("SELECT name FROM patron WHERE id = ?", {"P0001"});
    ASSERT_TRUE(row);
    EXPECT_NE(row->at(0).AsText(), "Gone");
    EXPECT_FALSE(db.Query("SELECT FROM nothing", {}));
    EXPECT_FALSE(db.Query("   ", {}));
}

TEST(DemoDatabase, ForeignFilesAreRefusedUntouched) {
    vorla::test::TempDir dir;
    const auto text = dir.path() / "notes.txt";
    std::ofstream(text, std::ios::binary) << "not a database\n";
    const auto other = dir.path() / "other.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const auto newer = dir.path() / "newer.sqlite";
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(newer.string(), "demo", whyNot));
        ASSERT_TRUE(db.Query("PRAGMA user_version = 99", {}));
    }
    for (const auto& path : {text, other, newer}) {
        const std::string before = FileBytes(path);
        DemoDatabase db;
        std::string whyNot;
        EXPECT_FALSE(db.Open(path.string(), "demo", whyNot)) << path;
        EXPECT_NE(whyNot.find("left as it is"), std::string::npos) << whyNot;
        EXPECT_EQ(FileBytes(path), before) << path;
    }
}

TEST(DemoDatabase, HtmlTextsAreEscapedAndDatesAdd) {
    EXPECT_EQ(EscapeHtml("<b>Tom & \"Jerry\"</b>"), "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;");
    EXPECT_EQ(AddDays(20240315, 21), 20240405);
    EXPECT_EQ(AddDays(20241231, 1), 20250101);
    EXPECT_EQ(AddDays(20240228, 1), 20240229);
}

// A database as the first server left it (version 1: no catalogue, addresses,
// permissions, batch or job tables), with a user's changes, grows to the current
// version at first use and keeps every change.
TEST(DemoDatabase, AnEarlierVersionGainsTheNewTablesAndKeepsItsChanges) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "old.sqlite";
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        for (const char* table : {"bib", "patron_address", "staff_function", "due_date", "batch_service",
                                  "server_file", "batch_log", "batch_queue"})
            ASSERT_TRUE(db.Query(std::string("DROP TABLE ") + table, {})) << table << db.LastError();
        ASSERT_TRUE(db.Query("DELETE FROM item WHERE doc > 1008", {}));
        ASSERT_TRUE(db.Query("DELETE FROM staff WHERE user = 'CATALOG'", {}));
        ASSERT_TRUE(db.Query("PRAGMA user_version = 1", {}));
        // What a user did with the first server.
        ASSERT_TRUE(db.Query("UPDATE patron SET name = 'Ada Reader-Smith' WHERE id = 'P0001'", {}));
        ASSERT_TRUE(db.Query("DELETE FROM item WHERE barcode = 'B1002'", {}));
        ASSERT_TRUE(db.Query("INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) "
                             "VALUES ('P0004', 1001, 10, 20240310, 20240407, 2359, '')",
                             {}));
    }
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
    EXPECT_EQ(db.QueryOne("PRAGMA user_version", {})->at(0).AsInteger(), DemoDatabase::kSchemaVersion);
    EXPECT_EQ(db.QueryOne("SELECT name FROM patron WHERE id = 'P0001'", {})->at(0).AsText(), "Ada Reader-Smith");
    EXPECT_FALSE(db.QueryOne("SELECT barcode FROM item WHERE barcode = 'B1002'", {}));
    EXPECT_TRUE(db.QueryOne("SELECT id FROM loan WHERE patron = 'P0004' AND doc = 1001", {}));
    EXPECT_GE(db.QueryOne("SELECT COUNT(*) FROM bib", {})->at(0).AsInteger(), 40);
    EXPECT_GT(db.QueryOne("SELECT COUNT(*) FROM item WHERE doc > 1008", {})->at(0).AsInteger(), 30);
    EXPECT_TRUE(db.QueryOne("SELECT street FROM patron_address WHERE patron = 'P0001'", {}));
    // The staff user the upgrade adds can log in with the demo password.
    EXPECT_TRUE(db.CheckStaff("CATALOG", "demo"));
    // Opened again, nothing is added twice.
    const auto bibs = db.QueryOne("SELECT COUNT(*) FROM bib", {})->at(0).AsInteger();
    DemoDatabase again;
    ASSERT_TRUE(again.Open(path.string(), "demo", whyNot)) << whyNot;
    EXPECT_EQ(again.QueryOne("SELECT COUNT(*) FROM bib", {})->at(0).AsInteger(), bibs);
}

// A database made before the desk's items kept their collection, locations and depository
// (an item changed for a while among them) gains them empty at its next start, keeping its
// items and the values a restore takes the changed one back to.
TEST(DemoDatabase, AnOlderDatabaseGainsTheItemsLocationsKeepingItsChanges) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "old.sqlite";
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:item_locations'", {}));
        for (const char* table : {"item", "item_change"})
            for (const char* column : {"collection", "location", "location2", "depository"})
                ASSERT_TRUE(db.Query(std::string("ALTER TABLE ") + table + " DROP COLUMN " + column, {}))
                    << table << "." << column << ": " << db.LastError();
        // What a user did with the earlier server: B1003 changed for a while.
        ASSERT_TRUE(db.Query("INSERT INTO item_change(doc, seq, sublibrary, status, process_status, changed) "
                             "VALUES (1003, 10, 'MAIN', '01', '', 20240310)",
                             {}));
        ASSERT_TRUE(db.Query("UPDATE item SET sublibrary = 'WEST' WHERE barcode = 'B1003'", {}));
    }
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
    const auto item = db.QueryOne("SELECT sublibrary, collection || location || location2 || depository FROM "
                                  "item WHERE barcode = 'B1003'",
                                  {});
    ASSERT_TRUE(item) << db.LastError();
    EXPECT_EQ(item->at(0).AsText(), "WEST");
    EXPECT_EQ(item->at(1).AsText(), "");
    const auto kept = db.QueryOne("SELECT sublibrary, collection || location || location2 || depository FROM "
                                  "item_change WHERE doc = 1003 AND seq = 10",
                                  {});
    ASSERT_TRUE(kept) << db.LastError();
    EXPECT_EQ(kept->at(0).AsText(), "MAIN");
    EXPECT_EQ(kept->at(1).AsText(), "");
    // Opened again, the columns are not added twice.
    DemoDatabase again;
    EXPECT_TRUE(again.Open(path.string(), "demo", whyNot)) << whyNot;
}

// A database made before patrons kept several addresses, printouts were numbered and the
// cataloguer changed items: at its next start each patron's one address, changed or not,
// becomes address number 1 beside the new sample address, the printout table is there,
// and the cataloguer gains the item function unless a permission was set for her.
TEST(DemoDatabase, AnOlderDatabaseGainsTheAddressesPrintoutsAndItemRightsKeepingItsChanges) {
    vorla::test::TempDir dir;
    const auto path = dir.path() / "old.sqlite";
    const auto makeOld = [&](bool catalogDenied) {
        std::filesystem::remove(path);
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        for (const char* area : {"patron_addresses", "printouts", "catalog_items_staff"})
            ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = ?", {std::string("area:") + area}));
        for (const char* table : {"patron_addresses", "printout"})
            ASSERT_TRUE(db.Query(std::string("DROP TABLE ") + table, {})) << table;
        ASSERT_TRUE(
            db.Query("DELETE FROM staff_function WHERE user = 'CATALOG' AND function = 'ITEM-EDIT'", {}));
        if (catalogDenied) {
            ASSERT_TRUE(db.Query(
                "INSERT INTO staff_function(user, function, allowed) VALUES ('CATALOG', 'ITEM-EDIT', 'N')",
                {}));
        }
        // What a user changed with the earlier server.
        ASSERT_TRUE(db.Query(
            "UPDATE patron_address SET street = '9 New Street', phone = '+44 1' WHERE patron = 'P0002'", {}));
    };
    for (bool denied : {false, true}) {
        SCOPED_TRACE(denied ? "the cataloguer was denied items" : "no item permission set");
        makeOld(denied);
        if (::testing::Test::HasFatalFailure())
            return;
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        auto moved = db.QueryOne(
            "SELECT street, phone1 FROM patron_addresses WHERE patron = 'P0002' AND number = 1", {});
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->at(0).AsText(), "9 New Street");
        EXPECT_EQ(moved->at(1).AsText(), "+44 1");
        EXPECT_EQ(db.QueryOne("SELECT COUNT(*) FROM patron_addresses WHERE patron = 'P0004'", {})
                      ->at(0)
                      .AsInteger(),
                  2);
        EXPECT_EQ(db.QueryOne("SELECT COUNT(*) FROM patron_addresses", {})->at(0).AsInteger(),
                  db.QueryOne("SELECT COUNT(*) FROM patron_address", {})->at(0).AsInteger() + 1);
        EXPECT_TRUE(db.QueryOne("SELECT COUNT(*) FROM printout", {}));
        EXPECT_EQ(
            db.QueryOne(
                  "SELECT allowed FROM staff_function WHERE user = 'CATALOG' AND function = 'ITEM-EDIT'", {})
                ->at(0)
                .AsText(),
            denied ? "N" : "Y");
    }
}

// A database whose table package had no formats or fix routines for the Arabic
// interface gains them (the English files' lines) and a new version line at the next
// start, once; a new record made there has its formats to choose from.
TEST(DemoDatabase, TheTablePackageGainsTheArabicFormatsOnce) {
    vorla::test::TempDir dir;
    const std::string package = "SELECT text FROM server_file WHERE folder = 'scratch' AND name = 'cat_tab.pck'";
    const auto path = dir.path() / "older.sqlite";
    const auto section = [](const std::string& text, const std::string& name) {
        const std::string begin = "PKC_FILE_BEGIN " + name + "\n";
        const auto at = text.find(begin);
        if (at == std::string::npos)
            return std::string();
        const auto end = text.find("PKC_FILE_BEGIN ", at + begin.size());
        return text.substr(at + begin.size(), end == std::string::npos ? std::string::npos : end - at - begin.size());
    };
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        std::string text = db.QueryOne(package, {})->at(0).AsText();
        ASSERT_EQ(text.rfind("2026-12-31 demo tables\n", 0), 0u) << text.substr(0, 40);
        // As the earlier server left it: without the two files, at the earlier version.
        text.erase(text.find("PKC_FILE_BEGIN formats.ara\n"));
        text = "2026-12-30 demo tables\n" + text.substr(text.find('\n') + 1);
        ASSERT_TRUE(db.Query("UPDATE server_file SET text = ?, file_date = 20261230 "
                             "WHERE folder = 'scratch' AND name = 'cat_tab.pck'",
                             {text}));
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:catalog_tables_arabic'", {}));
    }
    for (int start = 0; start < 2; ++start) {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        const std::string text = db.QueryOne(package, {})->at(0).AsText();
        EXPECT_EQ(text.rfind("2026-12-31 demo tables\n", 0), 0u) << text.substr(0, 40);
        EXPECT_EQ(section(text, "formats.ara"), section(text, "formats.eng"));
        EXPECT_NE(section(text, "formats.ara").find("BK L Books"), std::string::npos);
        EXPECT_EQ(section(text, "fix_doc.ara"), section(text, "fix_doc.eng"));
        EXPECT_EQ(text.find("PKC_FILE_BEGIN formats.ara"), text.rfind("PKC_FILE_BEGIN formats.ara"));
        EXPECT_NE(text.find("PKC_FILE_BEGIN tagonnew.dat"), std::string::npos);
    }
}

// A database made before the cataloguing tables let the demo's librarians edit: its
// table package gains the new permission lines and version at the next start, and
// every other change stays; a package the user replaced is left as it is.
TEST(DemoDatabase, AnOldTablePackageLetsTheLibrariansEditAndKeepsTheChanges) {
    vorla::test::TempDir dir;
    const std::string package = "SELECT text FROM server_file WHERE folder = 'scratch' AND name = 'cat_tab.pck'";
    const std::string oldBlock = "PKC_FILE_BEGIN permission.dat\nCLERK      245   Y\n";
    const std::string newBlock =
        "PKC_FILE_BEGIN permission.dat\nDEMO       ##### Y\nCATALOG    ##### Y\nCLERK      245## Y\n";
    // The first package, and the database as the earlier server left it.
    const auto makeOld = [&](const std::filesystem::path& path, bool replacedByUser) {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        const std::string now = db.QueryOne(package, {})->at(0).AsText();
        ASSERT_EQ(now.rfind("2026-12-31 demo tables\n", 0), 0u) << now.substr(0, 40);
        ASSERT_NE(now.find(newBlock), std::string::npos);
        std::string old = "2026-12-18 demo tables\n" + now.substr(now.find('\n') + 1);
        old.replace(old.find(newBlock), newBlock.size(), oldBlock);
        const std::string arabic = old.substr(old.find("PKC_FILE_BEGIN codes.ara"),
                                              old.find("PKC_FILE_BEGIN scancode.dat") -
                                                  old.find("PKC_FILE_BEGIN codes.ara"));
        old.erase(old.find(arabic), arabic.size());
        for (const char* tag : {"020", "100", "245", "260", "500", "650"}) {
            const std::string offered = std::string("\n") + tag + "   Y ";
            ASSERT_NE(old.find(offered), std::string::npos) << tag;
            old.replace(old.find(offered), offered.size(), std::string("\n") + tag + "   N ");
        }
        if (replacedByUser)
            old += "PKC_FILE_BEGIN extra.dat\nmine\n";
        ASSERT_TRUE(db.Query("UPDATE server_file SET text = ?, file_date = 20261218 "
                             "WHERE folder = 'scratch' AND name = 'cat_tab.pck'",
                             {replacedByUser ? "user's own package\n" + old : old}));
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:catalog_permissions'", {}));
        ASSERT_TRUE(db.Query("UPDATE patron SET name = 'Ada Reader-Smith' WHERE id = 'P0001'", {}));
    };

    const auto path = dir.path() / "old.sqlite";
    makeOld(path, false);
    if (::testing::Test::HasFatalFailure())
        return;
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        const std::string text = db.QueryOne(package, {})->at(0).AsText();
        EXPECT_EQ(text.rfind("2026-12-19 demo tables\n", 0), 0u) << text.substr(0, 40);
        EXPECT_NE(text.find(newBlock), std::string::npos);
        EXPECT_EQ(text.find(oldBlock), std::string::npos);
        EXPECT_NE(text.find("PKC_FILE_BEGIN 245_XX.eng"), std::string::npos);
        // The data fields are offered as new fields; the leader is not.
        EXPECT_NE(text.find("\n245   Y N N N Title"), std::string::npos);
        EXPECT_NE(text.find("\nLDR   N N Y N Leader"), std::string::npos);
        EXPECT_NE(text.find("PKC_FILE_BEGIN codes.ara\n"), std::string::npos);
        EXPECT_EQ(db.QueryOne("SELECT file_date FROM server_file WHERE name = 'cat_tab.pck'", {})->at(0).AsInteger(),
                  20261219);
        EXPECT_EQ(db.QueryOne("SELECT name FROM patron WHERE id = 'P0001'", {})->at(0).AsText(), "Ada Reader-Smith");
    }
    // Opened again, the lines are not added twice.
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        const std::string text = db.QueryOne(package, {})->at(0).AsText();
        EXPECT_EQ(text.find("DEMO       ##### Y"), text.rfind("DEMO       ##### Y"));
    }

    const auto replaced = dir.path() / "replaced.sqlite";
    makeOld(replaced, true);
    if (::testing::Test::HasFatalFailure())
        return;
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(replaced.string(), "demo", whyNot)) << whyNot;
    const std::string text = db.QueryOne(package, {})->at(0).AsText();
    EXPECT_EQ(text.rfind("user's own package\n", 0), 0u);
    EXPECT_NE(text.find(oldBlock), std::string::npos);
    EXPECT_NE(text.find("PKC_FILE_BEGIN extra.dat\nmine\n"), std::string::npos);
}

// The table package's field forms and the title's help page for the Arabic
// interface: the English files' text under the Arabic names, once, also in a
// database made before they came.
TEST(DemoDatabase, TheTablePackageHoldsTheFieldFormsForTheArabicInterface) {
    vorla::test::TempDir dir;
    const std::string package = "SELECT text FROM server_file WHERE folder = 'scratch' AND name = 'cat_tab.pck'";
    // A file of the package: the text after its marker, up to the next one.
    const auto file = [](const std::string& text, const std::string& name) -> std::optional<std::string> {
        const std::string marker = "PKC_FILE_BEGIN " + name + "\n";
        const std::size_t at = text.find(marker);
        if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos)
            return std::nullopt;
        const std::size_t start = at + marker.size();
        return text.substr(start, text.find("PKC_FILE_BEGIN ", start) - start);
    };
    const auto expectArabic = [&](const std::string& text) {
        for (const auto& [english, arabic] : {std::pair<std::string, std::string>{"008_XX.eng", "008_XX.ara"},
                                              {"245_XX.eng", "245_XX.ara"},
                                              {"245_XX_eng.html", "245_XX_ara.html"}}) {
            const auto from = file(text, english);
            const auto to = file(text, arabic);
            ASSERT_TRUE(from && to) << arabic;
            EXPECT_FALSE(from->empty()) << english;
            EXPECT_EQ(*to, *from) << arabic;
        }
        EXPECT_NE(file(text, "245_XX.ara")->find("^1=Title\n"), std::string::npos);
    };
    const auto path = dir.path() / "demo.sqlite";
    std::string before;
    {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        before = db.QueryOne(package, {})->at(0).AsText();
        expectArabic(before);
        // As a database made before the Arabic files came left it (the formats and fix
        // routines, which came after the forms, at the version before theirs).
        std::string old = before;
        old.erase(old.find("PKC_FILE_BEGIN 008_XX.ara"));
        old = "2026-12-30 demo tables\n" + old.substr(old.find('\n') + 1);
        ASSERT_TRUE(db.Query("UPDATE server_file SET text = ? WHERE folder = 'scratch' AND name = 'cat_tab.pck'",
                             {old}));
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:catalog_forms_arabic'", {}));
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:catalog_tables_arabic'", {}));
    }
    for (int open = 0; open < 2; ++open) {
        DemoDatabase db;
        std::string whyNot;
        ASSERT_TRUE(db.Open(path.string(), "demo", whyNot)) << whyNot;
        EXPECT_EQ(db.QueryOne(package, {})->at(0).AsText(), before) << open;
        // Run again on a package that has them, nothing is added twice.
        ASSERT_TRUE(db.Query("DELETE FROM meta WHERE key = 'area:catalog_forms_arabic'", {}));
    }
}

}  // namespace
}  // namespace vorla::demo::test

// A login the server has checked is known again while its stored hash stays the same:
// another password, another user or a password changed since (a new stored hash) is not,
// and what is kept is no password.
TEST(DemoDatabase, ACheckedLoginIsKnownAgainOnlyAsItWasChecked) {
    vorla::demo::CheckedLogins checked;
    const std::string stored = vorla::demo::HashPassword("demo");
    ASSERT_FALSE(stored.empty());
    EXPECT_FALSE(checked.Contains("DEMO", "demo", stored));
    checked.Add("DEMO", "demo", stored);
    const std::string changed = vorla::demo::HashPassword("demo");
    struct Case {
        const char* user;
        const char* password;
        const std::string& hash;
        bool known;
    } cases[] = {
        {"DEMO", "demo", stored, true},    {"DEMO", "Demo", stored, false}, {"DEMO", "demo ", stored, false},
        {"CLERK", "demo", stored, false},  {"DEMO", "demo", changed, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checked.Contains(c.user, c.password, c.hash), c.known) << c.user << "/" << c.password;
    // The user, password and hash are kept apart: their texts run together the same way
    // in another split are another login.
    checked.Add("AB", "C", stored);
    EXPECT_FALSE(checked.Contains("A", "BC", stored));
}
