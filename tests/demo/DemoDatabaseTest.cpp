// The demo database: made owner-only without clear passwords, its schema
// mark checked, and a file that is not ours refused untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // Two users with one password get different salts.
    DemoDatabase db;
    std::string whyNot;
    ASSERT_TRUE(db.Open(path.string(), "ignored", whyNot)) << whyNot;
    std::vector<SqlRow> rows;
    ASSERT_TRUE(db.Query("SELECT password FROM staff", {}, &rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0][0].AsText(), rows[1][0].AsText());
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

}  // namespace
}  // namespace vorla::demo::test
