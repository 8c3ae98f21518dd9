// The translator's dictionaries against the demo server, through the client's own
// requests and file transfer: C0180 "GET-D" lists the two dictionaries with their
// stamps and the file service hands them out in the form the client reads; a file
// lock (C0187) is refused for a stale stamp, for a file that is no dictionary and
// while someone holds it; the dictionaries' folder takes an upload only to the
// path of a lock held; UNLOCK takes the upload in under a new stamp; a lock left
// past its minutes is taken over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DemoFixture.h"
#include "catalog/editor/HangulHanja.h"
#include "catalog/records/requests/FileLockRequests.h"
#include "core/FileTransfer.h"
#include "core/SessionValues.h"
#include "requests/ShellServices.h"
#include "support/FileBytes.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using catalog::C0187Request;

constexpr const char* kHangulFile = "dict/hangul_hanja.dat";
constexpr const char* kSeedStamp = "20240301090000";

class DemoTranslatorTest : public DemoFixture {
  protected:
    std::string Server() const { return "127.0.0.1:" + std::to_string(port); }
    int Transfer(const fs::path& local, const std::string& remote, int direction) {
        LogInOnConnection();
        requests::RequestResult result;
        TransferFileQuietly(result, Server(), local.string(), remote, true, false, direction);
        return result.status;
    }
    fs::path Served(const std::string& path) const { return fs::path(FileFolderOf(DatabasePath())) / path; }
    std::string Stamp() {
        auto row = database->QueryOne("SELECT stamp FROM translator_file WHERE name = 'hangul_hanja.dat'", {});
        return row ? (*row)[0].AsText() : std::string();
    }
    long Locks() {
        auto row = database->QueryOne("SELECT COUNT(*) FROM translator_lock", {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
    // A local dictionary file with `text`.
    fs::path Local(const std::string& name, const std::string& text) {
        const fs::path path = dir.path() / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    C0187Request& locks = C0187Request::Instance();
};

TEST_F(DemoTranslatorTest, TheListNamesBothDictionariesAndTheyLoadAsTheClientReadsThem) {
    requests::C0180Request list;
    ASSERT_EQ(list.GetD(out).status, 0) << out.errorText;
    ASSERT_EQ(list.Files().size(), 2u);
    EXPECT_EQ(list.Files()[0].serverPath, kHangulFile);
    EXPECT_EQ(list.Files()[1].serverPath, "dict/hanja_hangul.dat");
    EXPECT_EQ(list.Files()[0].versionStamp, kSeedStamp);
    // A library's own packages list carries no translator files.
    ASSERT_EQ(list.Execute(out, "DEMO").status, 0) << out.errorText;
    EXPECT_TRUE(list.Packages().empty());
    EXPECT_EQ(list.GetRecord().fileCount, 0);

    ASSERT_EQ(Transfer(dir.path() / "h.dat", kHangulFile, kTransferDownload), 0);
    ASSERT_EQ(Transfer(dir.path() / "j.dat", "dict/hanja_hangul.dat", kTransferDownload), 0);
    catalog::HangulTables tables;
    ASSERT_EQ(tables.hangulToHanja.Load((dir.path() / "h.dat").string()), 0);
    ASSERT_EQ(tables.hanjaToHangul.Load((dir.path() / "j.dat").string()), 0);
    EXPECT_GT(tables.hangulToHanja.Size(), 90u);
    EXPECT_EQ(tables.hangulToHanja.SkippedLong(), 0u);
    EXPECT_EQ(tables.hangulToHanja.ValuesOf(u"\uB3C4\uC11C\uAD00"), std::vector<std::u16string>{u"\u5716\u66F8\u9928"});
    EXPECT_EQ(tables.hangulToHanja.ValuesOf(u"\uC0AC"),
              (std::vector<std::u16string>{u"\u53F2", u"\u8FAD", u"\u793E"}));  // 사: 史 辭 社
    // Every Hanja form of a word reads back as the word, character by character.
    std::u16string word = u"\u97D3\u570B";  // 韓國
    catalog::HangulWalker walker(word);
    std::size_t start = 0;
    int kind = 0;
    ASSERT_TRUE(walker.NextWord(word, start, kind, false));
    EXPECT_EQ(walker.Candidates(tables, word, kind), std::vector<std::u16string>{u"\uD55C\uAD6D"});
    for (const auto& entry : tables.hangulToHanja.Entries()) {
        std::u16string reading;
        for (char16_t c : entry.value)
            if (const std::u16string* value = tables.hanjaToHangul.FirstValueStartingWith(c))
                reading += *value;
        // 歷 is read 력 alone and 역 at a word's start: it has no reading of its own there.
        if (entry.value.find(u'\u6B77') == std::u16string::npos) {
            EXPECT_EQ(reading, entry.key);
        }
    }
}

TEST_F(DemoTranslatorTest, ALockedUploadIsTakenInUnderANewStampAndOnlyThen) {
    const std::string changed = "! Hangul to Hanja\r\n\uAD6D\uC0AC,\u570B\u53F2";  // 국사 國史
    const fs::path local = Local("h.dat", changed);

    // No lock: the dictionaries' folder takes no upload, the listed name nor any other.
    EXPECT_NE(Transfer(local, kHangulFile, kTransferUpload), 0);
    EXPECT_NE(Transfer(local, "dict/hangul_hanja.dat.0123456789abcdef.in", kTransferUpload), 0);
    EXPECT_EQ(Transfer(local, "scratch/other.dat", kTransferUpload), 0) << "other folders are as before";

    struct Refused {
        const char* why;
        const char* file;
        const char* date;
    } refused[] = {
        {"a stale stamp", kHangulFile, "20240101090000"},
        {"no stamp", kHangulFile, ""},
        {"no dictionary", "print/overdue-letters-MAIN.txt", kSeedStamp},
        {"a name out of the folder", "dict/../demo.sqlite", kSeedStamp},
        {"no folder", "hangul_hanja.dat", kSeedStamp},
    };
    for (const auto& r : refused) {
        EXPECT_NE(locks.Lock(out, "DEMO", r.file, r.date).status, 0) << r.why;
        EXPECT_FALSE(out.errorText.empty()) << r.why;
    }
    EXPECT_EQ(Locks(), 0);

    ASSERT_EQ(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0) << out.errorText;
    const std::string upload = locks.ServerPath();
    EXPECT_EQ(upload.rfind("dict/hangul_hanja.dat.", 0), 0u) << upload;
    EXPECT_NE(upload, kHangulFile);
    // Held: refused again, to the holder too (the demo cannot tell its windows apart) and to another user.
    EXPECT_NE(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0);
    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_NE(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0);
    EXPECT_NE(out.errorText.find("DEMO"), std::string::npos) << out.errorText;
    EXPECT_NE(locks.Unlock(out, "DEMO", kHangulFile).status, 0) << "only the holder unlocks";
    // The listed name itself stays closed while locked.
    EXPECT_NE(Transfer(local, kHangulFile, kTransferUpload), 0);

    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    ASSERT_EQ(Transfer(local, upload, kTransferUpload), 0);
    ASSERT_EQ(locks.Unlock(out, "DEMO", kHangulFile).status, 0) << out.errorText;
    const std::string stamp = locks.ReturnedDate();
    EXPECT_GT(stamp, kSeedStamp);
    EXPECT_EQ(Stamp(), stamp);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(vorla::test::ReadAll(Served(kHangulFile)), changed);
    EXPECT_FALSE(fs::exists(Served(upload))) << "the upload was taken in";
    auto row = database->QueryOne("SELECT text FROM server_file WHERE folder = 'dict' AND name = 'hangul_hanja.dat'", {});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].AsText(), changed);
    requests::C0180Request list;
    ASSERT_EQ(list.GetD(out).status, 0);
    EXPECT_EQ(list.Files()[0].versionStamp, stamp);
    // The lock's path is closed with it, and the old stamp no longer locks.
    EXPECT_NE(Transfer(local, upload, kTransferUpload), 0);
    EXPECT_NE(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0);

    // A lock given back with nothing sent keeps the stamp.
    ASSERT_EQ(locks.Lock(out, "DEMO", kHangulFile, stamp).status, 0) << out.errorText;
    ASSERT_EQ(locks.Unlock(out, "DEMO", kHangulFile).status, 0) << out.errorText;
    EXPECT_EQ(locks.ReturnedDate(), stamp);
    EXPECT_EQ(Stamp(), stamp);
    EXPECT_NE(locks.Unlock(out, "DEMO", kHangulFile).status, 0) << "nothing left to give back";
}

TEST_F(DemoTranslatorTest, ALockLeftPastItsMinutesIsTakenOverAndItsUploadDropped) {
    const fs::path local = Local("h.dat", "\uD55C,\u97D3");
    ASSERT_EQ(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0) << out.errorText;
    const std::string left = locks.ServerPath();
    ASSERT_EQ(Transfer(local, left, kTransferUpload), 0);
    // The client that took it went away; its lock runs out.
    ASSERT_TRUE(database->Query("UPDATE translator_lock SET until = '20240315000000'", {}));
    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_NE(locks.Lock(out, "DEMO", kHangulFile, "20240101090000").status, 0) << "still only with the stamp";
    ASSERT_EQ(locks.Lock(out, "DEMO", kHangulFile, kSeedStamp).status, 0) << out.errorText;
    EXPECT_NE(locks.ServerPath(), left);
    EXPECT_FALSE(fs::exists(Served(left)));
    EXPECT_NE(Transfer(local, left, kTransferUpload), 0) << "the old holder's path is closed";
    ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
    EXPECT_NE(locks.Unlock(out, "DEMO", kHangulFile).status, 0);
    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    ASSERT_EQ(locks.Unlock(out, "DEMO", kHangulFile).status, 0) << out.errorText;
    EXPECT_EQ(locks.ReturnedDate(), kSeedStamp);
    EXPECT_NE(vorla::test::ReadAll(Served(kHangulFile)).find("\uB3C4\uC11C\uAD00"), std::string::npos)
        << "the dropped upload changed nothing";
}

}  // namespace
}  // namespace vorla::demo::test
