// The job manager's workstation and server file lists.
#include "services/jobmgr/JobMgrFileLists.h"
#include "services/jobmgr/JobMFTP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win/ScriptedRunner.h"
#include "requests/JobManagerServices.h"
#include "support/StandInServiceFixture.h"

using namespace vorla::jobmgr;
using vorla::requests::C1201Record;
using vorla::test::Entries;

namespace {

class JobMgrFileListsTest : public vorla::test::StandInServiceFixture {
  protected:
    void TearDown() override {
        LocalFileList::Instance().Clear();
        RemoteFileList::Instance().Clear();
        StandInServiceFixture::TearDown();
    }
    std::filesystem::path Folder(const std::string& name) {
        auto p = dir.path() / name;
        std::filesystem::create_directories(p);
        return p;
    }
    static void Touch(const std::filesystem::path& p, std::size_t bytes = 0) {
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'x');
    }
    static std::string Item(char type, const std::string& date, const std::string& time, const std::string& size,
                            const std::string& name) {
        return std::string(1, type) + date + time + vorla::test::Padded(size, 9) + name;
    }
    static std::vector<std::string> Names(const LocalFileList& list) {
        std::vector<std::string> out;
        for (const auto& r : list.Rows()) out.push_back(r->name);
        return out;
    }
    static std::vector<std::string> Names(const RemoteFileList& list) {
        std::vector<std::string> out;
        for (const auto& r : list.Rows()) out.push_back(r->name);
        return out;
    }
    vorla::win::ScopedModalScript script;
};

TEST_F(JobMgrFileListsTest, LocalFillSkipsTemporaryFilesAndFolders) {
    auto& list = LocalFileList::Instance();
    const auto empty = Folder("empty");
    EXPECT_TRUE(list.Fill(empty.string(), true));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(script->MessageBoxes().empty());

    const auto folder = Folder("print");
    Touch(folder / "report.~82");
    Touch(folder / "a", 3);
    Touch(folder / "~82");
    std::filesystem::create_directories(folder / "sub");
    ASSERT_TRUE(list.Fill(folder.string(), true));
    list.Sort(kSortNameAscending);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "~82"}));
    EXPECT_EQ(list.At(0).size, 3);
    EXPECT_GT(list.At(0).date, 20000101);

    std::string name;
    long date = 0, time = 0, size = 0;
    LocalFileList::ParseLine(list.At(0).record, &name, &date, &time, &size);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(date, list.At(0).date);
    EXPECT_EQ(time, list.At(0).time);
    EXPECT_EQ(size, 3);
}

TEST_F(JobMgrFileListsTest, LocalFillOfAMissingFolderLeavesTheListEmpty) {
    auto& list = LocalFileList::Instance();
    list.AddFile("old", 20260101, 1200, 1);
    EXPECT_FALSE(list.Fill((dir.path() / "missing").string(), true));
    EXPECT_EQ(list.Count(), 0);
    // A library code that is no plain code never becomes a folder.
    for (const char* code : {"../x", "a/b", "..", "", "LIB0123"}) {
        EXPECT_FALSE(list.Fill(code, false)) << code;
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(JobMgrFileListsTest, LocalRecordKeepsTheWholeSizeInTheRow) {
    auto& list = LocalFileList::Instance();
    list.AddFile("big.prt", 20261217, 905, 1234567890LL);
    list.AddFile("small.prt", 20261217, 905, 42);
    EXPECT_EQ(list.At(0).record, "20261217" "0905" "999999999" "big.prt");
    EXPECT_EQ(list.At(0).size, 1234567890LL);
    EXPECT_EQ(list.At(1).record, "20261217" "0905" "000000042" "small.prt");
    long size = 0;
    LocalFileList::ParseLine("2026", nullptr, nullptr, nullptr, &size);  // a short record reads no further
    EXPECT_EQ(size, 0);
}

TEST_F(JobMgrFileListsTest, LocalSortsAreStableAndIgnoreCase) {
    struct Case {
        int code;
        std::vector<std::string> names;
    } cases[] = {
        {kSortNameAscending, {"alpha", "Beta", "beta", "gamma"}},
        {kSortNameDescending, {"gamma", "Beta", "beta", "alpha"}},
        {kSortDateOldest, {"beta", "gamma", "Beta", "alpha"}},
        {kSortDateNewest, {"alpha", "Beta", "gamma", "beta"}},
        {kSortSizeSmallest, {"gamma", "Beta", "alpha", "beta"}},
        {kSortSizeLargest, {"beta", "alpha", "Beta", "gamma"}},
        {17, {"Beta", "alpha", "gamma", "beta"}},
    };
    for (const auto& c : cases) {
        auto& list = LocalFileList::Instance();
        list.Clear();
        list.AddFile("Beta", 20260301, 1000, 20);
        list.AddFile("alpha", 20260301, 1100, 30);
        list.AddFile("gamma", 20260301, 900, 10);
        list.AddFile("beta", 20250101, 0, 5000000000LL);
        list.Sort(c.code);
        EXPECT_EQ(Names(list), c.names) << c.code;
    }
}

TEST_F(JobMgrFileListsTest, RemoteLoadAsksForEveryPageFromItsPosition) {
    Answer<C1201Record>("GET-LIST-G", [](const C1201Record& asked, C1201Record& r) {
        const long n = asked.position < 100 ? 50 : 20;
        std::vector<std::string> items;
        for (long i = 0; i < n; ++i)
            items.push_back(Item(' ', "20261217", "0900", std::to_string(i), "f" + std::to_string(asked.position + i)));
        r.path = "/srv/print/LIB01";
        r.more = asked.position < 100 ? "Y" : "N";
        r.itemCount = n;
        r.items = Entries(items, false);
    });
    auto& list = RemoteFileList::Instance();
    const auto result = list.Load(nullptr, "LIB01", 7, "print", "GET-LIST-G");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(list.Count(), 120);
    EXPECT_EQ(list.Library(), "LIB01");
    EXPECT_EQ(list.ServerDirectory(), "/srv/print/LIB01");
    ASSERT_EQ(server.RequestCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto sent = Sent<C1201Record>(i);
        EXPECT_EQ(sent->position, static_cast<long>(i) * 50);
        EXPECT_EQ(sent->printId, 7);
        EXPECT_EQ(sent->directory, "print");
    }
    EXPECT_EQ(list.At(119).name, "f119");
}

TEST_F(JobMgrFileListsTest, RemoteRowsFromRecords) {
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) {
        r.more = "Y";
        r.itemCount = 3;
        r.items = Entries({Item('D', "20261201", "0800", "0", "logs"), Item('D', "20261201", "0800", "0", ".."),
                           Item('F', "20261130", "2359", "1234567", "report.txt")},
                          false);
    });
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) { r.more = "Y"; });  // more, but nothing
    auto& list = RemoteFileList::Instance();
    EXPECT_EQ(list.Load(nullptr, "LIB01", 0, "work", "GET-LIST-D").status, 0);
    EXPECT_EQ(server.RequestCount(), 2u);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(0).name, "logs/");
    EXPECT_EQ(list.At(0).record, Item('D', "20261201", "0800", "0", "logs"));
    EXPECT_EQ(list.At(1).name, "..");
    EXPECT_EQ(list.At(2).type, 'F');
    EXPECT_EQ(list.At(2).size, "1234567");

    std::string name, type;
    long date = 0, time = 0, size = 0;
    RemoteFileList::ParseLine(list.At(2).record, &name, &type, &date, &time, &size);
    EXPECT_EQ(name, "report.txt");
    EXPECT_EQ(type, "F");
    EXPECT_EQ(date, 20261130);
    EXPECT_EQ(time, 2359);
    EXPECT_EQ(size, 1234567);

    list.Sort(kSortSizeLargest);
    EXPECT_EQ(list.At(0).name, "report.txt");
    list.Sort(kSortDateNewest);
    EXPECT_EQ(list.At(2).name, "report.txt");
}

TEST_F(JobMgrFileListsTest, RemoteFailuresOnTheFirstAndALaterPage) {
    auto& list = RemoteFileList::Instance();
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) { r.header.returnStatus = 30; });
    EXPECT_EQ(list.Load(nullptr, "LIB01", 0, "work", "GET-LIST-D").status, 30);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Library(), "");
    const auto shown = script->MessageBoxes().size();
    EXPECT_GE(shown, 1u);

    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) {
        r.more = "Y";
        r.itemCount = 1;
        r.items = Entries({Item(' ', "20261201", "0800", "1", "one")}, false);
    });
    Queue<C1201Record>("GET-LIST-D", [](C1201Record& r) { r.header.returnStatus = 30; });
    EXPECT_EQ(list.Load(nullptr, "LIB01", 0, "work", "GET-LIST-D").status, 30);
    EXPECT_EQ(Names(list), std::vector<std::string>{"one"});
    EXPECT_EQ(script->MessageBoxes().size(), shown);  // no box for a later page
}

TEST(JobMgrFileNames, HostileNamesAreRefused) {
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "line\nbreak", "tab\tname"})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    EXPECT_FALSE(IsSafeFileName(std::string(101, 'a')));
    for (const char* good : {"report.txt", "a", "with blank.prt", "...x"}) EXPECT_TRUE(IsSafeFileName(good)) << good;
    EXPECT_TRUE(IsSafeFileName(std::string(100, 'a')));
    EXPECT_TRUE(IsPlainCode("LIB01", 5));
    for (const char* bad : {"", "../x", "LIB0123", "a b", "a.b"}) EXPECT_FALSE(IsPlainCode(bad, 5)) << bad;
}

TEST(JobMgrFileNames, TransferRules) {
    struct Case {
        const char* name;
        bool download;
        bool upload;
    } cases[] = {
        {"report.txt", true, true}, {"a b.txt", false, false},     {"../x", false, false},
        {"a/b", false, false},      {"..", false, true},  // a server name; the workstation lists no ".."
        {"", false, false},         {"line\nbreak", false, false}, {"tab\tname", false, false},
        {"a:b", false, true},       {"a\\b", false, true},         {"a;b", true, false},
        {"a(1).txt", true, false},  {"~draft", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDownloadableName(c.name), c.download) << c.name;
        EXPECT_EQ(IsUploadableName(c.name), c.upload) << c.name;
    }
    EXPECT_FALSE(IsDownloadableName(std::string(101, 'a')));
    EXPECT_TRUE(IsUploadableName(std::string(256, 'a')));
    EXPECT_FALSE(IsUploadableName(std::string(257, 'a')));
}

}  // namespace
