// The demo server's file service and batch services through the client's own
// transfer and requests: the services menu and a definition downloaded, a printout
// of the job manager fetched and a file uploaded, names that are not plain refused
// with nothing touched, and a submitted service logged with its printout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "requests/BatchServices.h"
#include "requests/JobManagerServices.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using namespace vorla::requests;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DemoFileServicesTest : public DemoFixture {
  protected:
    std::string Server() const { return "127.0.0.1:" + std::to_string(port); }
    // Downloads `remote`; the status of the transfer.
    int Download(const std::string& remote, const fs::path& local) {
        RequestResult result;
        TransferFileQuietly(result, Server(), local.string(), remote, false, false, kTransferDownload);
        return result.status;
    }
    fs::path Folder() const { return FileFolderOf(DatabasePath()); }
};

TEST_F(DemoFileServicesTest, ServicesMenuAndDefinitionsComeThroughTheFileService) {
    C0171Request menu;
    menu.Execute(out, "DEMO", 3, "menu");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const fs::path local = dir.path() / "menu.xml";
    ASSERT_EQ(Download(menu.DefinitionPath(), local), 0);
    const std::string text = Read(local);
    EXPECT_NE(text.find("<sub_main>pelvo</sub_main>"), std::string::npos) << text;
    EXPECT_NE(text.find("<file>cir-overdue</file>"), std::string::npos) << text;

    menu.Execute(out, "DEMO", 3, "cir-overdue");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(Download(menu.DefinitionPath(), dir.path() / "def.xml"), 0);
    EXPECT_NE(Read(dir.path() / "def.xml").find("<proc>p-cir-overdue</proc>"), std::string::npos);
    menu.Execute(out, "DEMO", 3, "../cir-overdue");
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoFileServicesTest, NamesThatAreNotPlainAreRefusedAndNothingIsTouched) {
    std::ofstream(dir.path() / "secret.txt") << "not to be served\n";
    fs::create_symlink(dir.path() / "secret.txt", Folder() / "print" / "link.txt");
    for (const char* remote : {"../secret.txt", "/etc/passwd", "print/../../secret.txt", "a/b/c.txt",
                               "print/link.txt", "nothing-here.txt", ""}) {
        const fs::path local = dir.path() / "got.txt";
        fs::remove(local);
        EXPECT_NE(Download(remote, local), 0) << remote;
        EXPECT_EQ(Read(local).find("not to be served"), std::string::npos) << remote;
    }
    // An upload outside the folder is refused; one into it lands whole.
    std::ofstream(dir.path() / "up.txt") << "uploaded text\n";
    RequestResult result;
    TransferFileQuietly(result, Server(), (dir.path() / "up.txt").string(), "../escaped.txt", false, false,
                        kTransferUpload);
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    TransferFileQuietly(result, Server(), (dir.path() / "up.txt").string(), "scratch/up.txt", false, false,
                        kTransferUpload);
    EXPECT_EQ(result.status, 0) << result.errorText;
    StopServer();  // its connection threads are done with the upload
    EXPECT_EQ(Read(Folder() / "scratch" / "up.txt"), "uploaded text\n");
}

TEST_F(DemoFileServicesTest, ASubmittedServiceIsLoggedWithItsPrintout) {
    C0172Request submit;
    submit.Execute(out, "DEMO", "p-cir-overdue", "cir-overdue.xml", "N", 0, 0, "", {u"WEST", u"14"});
    ASSERT_EQ(out.status, 0) << out.errorText;
    C1202Request& log = C1202Request::Instance();
    log.SetFilter("DEMO", "", "", "", "", 0, 0, "");
    log.FetchPage(out, 1, 50);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(log.Total(), 3);
    // The new job with its printout in the print folder, through the job manager's list.
    bool listed = false;
    for (const std::string& line : log.Items())
        listed = listed || line.find("print/cir-overdue-103.txt") != std::string::npos;
    EXPECT_TRUE(listed);
    std::vector<std::string> files;
    C1201Request::Instance().ListAll(out, "DEMO", 0, "", "GET-LIST-G", files);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(files.size(), 3u);
    const fs::path local = dir.path() / "printout.txt";
    ASSERT_EQ(Download("print/cir-overdue-103.txt", local), 0);
    EXPECT_NE(Read(local).find("p-cir-overdue,WEST,14"), std::string::npos) << Read(local);

    // Queued for tonight: a queue entry, no printout yet.
    submit.Execute(out, "DEMO", "p-cir-stats", "cir-stats.xml", "N", 1, 22, "", {u"20240101", u"20240331"});
    ASSERT_EQ(out.status, 0) << out.errorText;
    C1203Request queue;
    queue.Execute(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(queue.EntryCount(), 2);
    submit.Execute(out, "DEMO", "p-unknown", "x.xml", "N", 0, 0, "", {});
    EXPECT_NE(out.status, 0);
}

}  // namespace
}  // namespace vorla::demo::test
