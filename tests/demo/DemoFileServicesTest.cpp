// The demo server's file service and batch services through the client's own
// transfer and requests: the services menu and a definition downloaded, a printout
// of the job manager fetched and a file uploaded, names that are not plain refused
// with nothing touched, and a submitted service logged with its printout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "requests/BatchServices.h"
#include "requests/JobManagerServices.h"
#include "requests/ShellServices.h"
#include "pelvo/requests/CashServices.h"
#include "tools/demo/DemoFiles.h"
#include "platform/net/Socket.h"
#include "requests/SessionServices.h"
#include "support/ProcessMemory.h"
#include "tools/wire/ServerFrame.h"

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
    // A framed call under `user`'s login, so that the kept connection has it verified.
    void LogIn(const std::string& user) {
        ASSERT_TRUE(SetStaffLogin(user, kPassword));
        C0171Request menu;
        menu.Execute(out, "DEMO", 3, "menu");
        ASSERT_EQ(out.status, 0) << out.errorText;
    }
    int Upload(const std::string& text, const std::string& remote) {
        std::ofstream(dir.path() / "up.bin", std::ios::binary | std::ios::trunc) << text;
        RequestResult result;
        TransferFileQuietly(result, Server(), (dir.path() / "up.bin").string(), remote, true, false,
                            kTransferUpload);
        return result.status;
    }
};

TEST_F(DemoFileServicesTest, FileRequestsNeedTheConnectionsLoginAndTheAreasFunction) {
    const std::string package = Read(Folder() / "scratch" / "cat_tab.pck");
    ASSERT_FALSE(package.empty());
    struct Case {
        const char* name;
        const char* user;  // empty: a fresh connection on which no login was verified
        bool upload;
        const char* remote;
        int status;
    };
    const Case cases[] = {
        {"a printout without a login", "", false, "print/overdue-letters-MAIN.txt", kTransferPathRefused},
        {"the menu without a login", "", false, "services-menu.xml", kTransferPathRefused},
        {"a work file without a login", "", true, "scratch/new.txt", kTransferPathRefused},
        {"the permission table without a login", "", true, "scratch/cat_tab.pck", kTransferPathRefused},
        {"a printout for the clerk", "CLERK", false, "print/overdue-letters-MAIN.txt", 0},
        {"a work file of the clerk", "CLERK", true, "scratch/new.txt", 0},
        {"the permission table by the clerk", "CLERK", true, "scratch/cat_tab.pck", kTransferPathRefused},
        {"the menu by the clerk", "CLERK", true, "services-menu.xml", kTransferPathRefused},
        {"a receipt written over by the clerk", "CLERK", true, "print/overdue-letters-MAIN.txt",
         kTransferPathRefused},
        {"a receipt written over by the librarian", "DEMO", true, "print/overdue-letters-MAIN.txt",
         kTransferPathRefused},
        {"a printout for the librarian", "DEMO", false, "print/overdue-letters-MAIN.txt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllSockets();
        if (*c.user)
            LogIn(c.user);
        const int status = c.upload ? Upload("changed\n", c.remote) : Download(c.remote, dir.path() / "got.txt");
        EXPECT_EQ(status, c.status);
    }
    StopServer();  // its connection threads are done with the uploads
    EXPECT_EQ(Read(Folder() / "scratch" / "cat_tab.pck"), package);
    EXPECT_NE(Read(Folder() / "print" / "overdue-letters-MAIN.txt"), "changed\n");
    EXPECT_EQ(Read(Folder() / "scratch" / "new.txt"), "changed\n");
    // The log names what was served, to whom, and what was refused.
    std::string log;
    for (const std::string& line : Logged()) log += line + "\n";
    EXPECT_NE(log.find("download of print/overdue-letters-MAIN.txt by CLERK\n"), std::string::npos) << log;
    EXPECT_NE(log.find("upload of scratch/cat_tab.pck by CLERK refused: user CLERK lacks STAFF-EDIT"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("download of services-menu.xml refused: no staff login on the connection"),
              std::string::npos)
        << log;
}

// A socket of its own on which the librarian's login was verified by a framed call.
int LoggedSocket(std::uint16_t port) {
    namespace net = vorla::platform::net;
    auto s = net::CreateTcpSocket();
    if (s == net::kNoSocket || !net::ConnectTo(s, *net::ParseDottedAddress("127.0.0.1"), port))
        return -1;
    auto r = MakeRecord<C0104Record>();
    r->header.serviceCode = "C0104";
    r->tableName = "SUB-LIBRARY";
    r->startPosition = 1;
    r->header.libraryCode = "DEMO";
    r->header.staffUser = "DEMO";
    r->header.staffPassword = kPassword;
    r->Pack();
    const std::string frame = wire::Frame("7.4", std::string(wire::kClientHeaderSize, ' ') + r->Image());
    std::string tag, payload;
    if (!net::SendAll(s, frame.data(), frame.size()) || wire::ReadVersionTag(s, tag, 10000) != wire::FrameRead::Ok ||
        wire::ReadFrameRest(s, payload, 1000000, 10000) != wire::FrameRead::Ok) {
        net::Close(s);
        return -1;
    }
    return s;
}

std::string FileRequest(const std::string& body) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06zu", body.size());
    return "no_ver" + std::string(digits) + body;
}

// Whether the server ends the connection while the client sends `bytes` one at a time,
// 50 ms apart: a request trickled in must not hold its slot beyond its time limit.
bool EndedWhileTrickling(int s, const std::string& bytes) {
    namespace net = vorla::platform::net;
    for (char c : bytes) {
        if (net::WaitReadable(s, 50) == net::WaitResult::Ready) {
            char got[64];
            if (net::ReceiveSome(s, got, sizeof got) <= 0)
                return true;
        }
        if (net::SendSome(s, &c, 1) != 1)
            return true;
    }
    return false;
}

TEST_F(DemoFileServicesTest, FileRequestsTrickledInAreLetGoAtTheirTimeLimit) {
    frameMilliseconds = 300;
    StartServer();
    struct Case {
        const char* name;
        std::string head;     // sent at once
        std::string trickle;  // then a byte at a time, for 5 s at most
    };
    const Case cases[] = {
        {"a download line", "GET ", std::string(100, 'a')},
        {"a file-service request", "no_ver000040", std::string(40, 'b')},
        {"an upload's bytes", FileRequest("FTZ 000001000scratch/slow.txt"), std::string(100, 'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int s = LoggedSocket(port);
        ASSERT_GE(s, 0);
        ASSERT_TRUE(vorla::platform::net::SendAll(s, c.head.data(), c.head.size()));
        EXPECT_TRUE(EndedWhileTrickling(s, c.trickle));
        vorla::platform::net::Close(s);
    }
}

TEST_F(DemoFileServicesTest, UploadsAnnouncingMuchAndSendingLittleTakeLittleMemory) {
    namespace net = vorla::platform::net;
    SetFileBounds({1ull << 40, 1ull << 40, 120});  // the quotas are not what this is about
    const long before = vorla::test::MemoryOfProcess(getpid()).rss;
    std::vector<int> sockets;
    for (int i = 0; i < 10; ++i) {
        const int s = LoggedSocket(port);
        ASSERT_GE(s, 0);
        sockets.push_back(s);
        const std::string request = FileRequest("FTZ 060000000scratch/big" + std::to_string(i) + ".bin");
        ASSERT_TRUE(net::SendAll(s, request.data(), request.size()));
        char answer[10];
        ASSERT_TRUE(net::ReceiveAll(s, answer, sizeof answer));
        ASSERT_EQ(std::string(answer, 2), "OK");
        const std::string some(1024, 'x');
        ASSERT_TRUE(net::SendAll(s, some.data(), some.size()));
    }
    // Ten uploads of 60 MB announced are under way; what they took is what came.
    const long grown = vorla::test::MemoryOfProcess(getpid()).rss - before;
    EXPECT_LT(grown, 64 * 1024) << grown << " KiB";
    for (int s : sockets) net::Close(s);
    StopServer();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(fs::exists(Folder() / "scratch" / ("big" + std::to_string(i) + ".bin"))) << i;
}

TEST_F(DemoFileServicesTest, DownloadsInARowKeepTheLoggedConnection) {
    LogIn("CLERK");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Download("print/overdue-letters-MAIN.txt", dir.path() / "got.txt"), 0) << i;
    EXPECT_EQ(Download("services-menu.xml", dir.path() / "menu.xml"), 0);
}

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
    LogIn("DEMO");
    std::ofstream(dir.path() / "up.txt") << "uploaded text\n";
    RequestResult result;
    TransferFileQuietly(result, Server(), (dir.path() / "up.txt").string(), "../escaped.txt", false, false,
                        kTransferUpload);
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    LogIn("DEMO");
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
    // Its printout's name carries a random part after the job's number.
    std::string printout;
    const std::regex named("print/cir-overdue-103-[0-9a-f]{16}\\.txt");
    for (const std::string& line : log.Items()) {
        std::smatch found;
        if (std::regex_search(line, found, named))
            printout = found.str();
    }
    ASSERT_FALSE(printout.empty());
    std::vector<std::string> files;
    C1201Request::Instance().ListAll(out, "DEMO", 0, "", "GET-LIST-G", files);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(files.size(), 3u);
    const fs::path local = dir.path() / "printout.txt";
    ASSERT_EQ(Download(printout, local), 0);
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

// Submitted services, run now or queued, are held to the printouts a desk can print: the
// next one is refused, saying why, and neither logged nor queued.
TEST_F(DemoFileServicesTest, SubmittedServicesAreHeldToThePrintoutsADeskCanPrint) {
    struct Case {
        const char* name;
        long runTime;  // 0: now
    } cases[] = {{"run now", 0}, {"queued", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFileBounds({256ull << 20, 1ull << 30, 2});
        C0172Request submit;
        for (int i = 0; i < 2; ++i) {
            submit.Execute(out, "DEMO", "p-cir-overdue", "cir-overdue.xml", "N", c.runTime, 22, "", {u"WEST", u"14"});
            ASSERT_EQ(out.status, 0) << i << " " << out.errorText;
        }
        auto rows = [&](const char* table) {
            auto row = database->QueryOne(std::string("SELECT COUNT(*) FROM ") + table, {});
            return row ? (*row)[0].AsInteger() : -1;
        };
        const long long logged = rows("batch_log"), queued = rows("batch_queue");
        submit.Execute(out, "DEMO", "p-cir-overdue", "cir-overdue.xml", "N", c.runTime, 22, "", {u"WEST", u"14"});
        EXPECT_NE(out.status, 0);
        EXPECT_NE(out.errorText.find("faster than a desk can print"), std::string::npos) << out.errorText;
        EXPECT_EQ(rows("batch_log"), logged);
        EXPECT_EQ(rows("batch_queue"), queued);
    }
}

// A batch service's printout is kept as long as the others, then its file and row go.
TEST_F(DemoFileServicesTest, ASubmittedServicesPrintoutIsPrunedWithTheOthers) {
    C0172Request submit;
    submit.Execute(out, "DEMO", "p-cir-overdue", "cir-overdue.xml", "N", 0, 0, "", {u"WEST", u"14"});
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto row = database->QueryOne("SELECT output_file FROM batch_log ORDER BY process_id DESC LIMIT 1", {});
    ASSERT_TRUE(row);
    const std::string output = (*row)[0].AsText();
    ASSERT_TRUE(fs::exists(Folder() / output)) << output;
    PrunePrintouts(*database, kToday);
    EXPECT_TRUE(fs::exists(Folder() / output)) << "kept for its day";
    fs::last_write_time(Folder() / output, fs::file_time_type::clock::now() - std::chrono::hours(72));
    PrunePrintouts(*database, AddDays(kToday, 3));
    EXPECT_FALSE(fs::exists(Folder() / output));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM server_file WHERE folder = 'print' AND name = ?",
                                    {output.substr(6)}));
}

// An upload writes a file of its own beside its target: a link left in the owner-only
// folder under the name "<target>.part" is neither followed nor written through.
TEST_F(DemoFileServicesTest, AnUploadFollowsNoLinkLeftBesideItsTarget) {
    std::ofstream(dir.path() / "outside.txt") << "untouched\n";
    fs::create_symlink(dir.path() / "outside.txt", Folder() / "scratch" / "notes.txt.part");
    LogIn("DEMO");
    EXPECT_EQ(Upload("uploaded\n", "scratch/notes.txt"), 0);
    StopServer();
    EXPECT_EQ(Read(dir.path() / "outside.txt"), "untouched\n");
    EXPECT_EQ(Read(Folder() / "scratch" / "notes.txt"), "uploaded\n");
    EXPECT_FALSE(fs::is_symlink(Folder() / "scratch" / "notes.txt"));
}

// Two uploads to one name at once would mix their bytes: the second is refused.
TEST_F(DemoFileServicesTest, OneUploadToANameAtATime) {
    namespace net = vorla::platform::net;
    const int first = LoggedSocket(port), second = LoggedSocket(port);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const std::string request = FileRequest("FTZ 000000019scratch/same.txt");
    char answer[10];
    ASSERT_TRUE(net::SendAll(first, request.data(), request.size()));
    ASSERT_TRUE(net::ReceiveAll(first, answer, sizeof answer));
    ASSERT_EQ(std::string(answer, 2), "OK");
    ASSERT_TRUE(net::SendAll(first, "first-", 6));
    ASSERT_TRUE(net::SendAll(second, request.data(), request.size()));
    ASSERT_TRUE(net::ReceiveAll(second, answer, sizeof answer));
    EXPECT_EQ(std::string(answer, 4), "OPEN");
    ASSERT_TRUE(net::SendAll(first, "upload-bytes-", 14));
    net::Close(first);
    net::Close(second);
    StopServer();
    EXPECT_EQ(Read(Folder() / "scratch" / "same.txt"), "first-upload-bytes-");
}

// What one login may upload in a day, and what the work and print folders hold together.
TEST_F(DemoFileServicesTest, UploadsAreHeldToTheLoginsQuotaAndTheFoldersTotal) {
    SetFileBounds({100, 1ull << 40, 120});
    LogIn("CLERK");
    EXPECT_EQ(Upload(std::string(60, 'a'), "scratch/a.txt"), 0);
    EXPECT_EQ(Upload(std::string(60, 'b'), "scratch/b.txt"), kTransferServerCannotOpen);
    LogIn("DEMO");
    EXPECT_EQ(Upload(std::string(60, 'c'), "scratch/c.txt"), 0) << "another login's quota";
    SetFileBounds({1ull << 40, 1, 120});
    LogIn("DEMO");
    EXPECT_EQ(Upload("d", "scratch/d.txt"), kTransferServerCannotOpen);
    StopServer();
    EXPECT_FALSE(fs::exists(Folder() / "scratch" / "b.txt"));
    EXPECT_FALSE(fs::exists(Folder() / "scratch" / "d.txt"));
    std::string log;
    for (const std::string& line : Logged()) log += line + "\n";
    EXPECT_NE(log.find("upload of scratch/b.txt by CLERK refused: user CLERK has uploaded what a day allows"),
              std::string::npos)
        << log;
}

// The printouts written at the folder's top (for clients that take a plain file name)
// count toward the folders' total as those in print/ do; other files there do not.
TEST_F(DemoFileServicesTest, PrintoutsAtTheFoldersTopCountTowardTheTotal) {
    unsigned long long used = 0;
    for (const char* area : {"scratch", "print"})
        for (const auto& entry : fs::directory_iterator(Folder() / area))
            if (entry.is_regular_file())
                used += entry.file_size();
    struct Case {
        const char* name;
        const char* file;
        bool taken;
    } cases[] = {
        {"a file of the tables", "menu-extra.xml", true},
        {"a printout", "records-7-0123456789abcdef.txt", false},
    };
    LogIn("CLERK");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Folder() / c.file) << std::string(1000, 'p');
        SetFileBounds({1ull << 40, used + 1050, 120});  // counted afresh
        const std::string target = "scratch/n" + std::to_string(n++) + ".txt";
        EXPECT_EQ(Upload(std::string(100, 'u'), target), c.taken ? 0 : kTransferServerCannotOpen);
        fs::remove(Folder() / c.file);
        if (c.taken)
            used += 100;
    }
}

// Printout names are not to be guessed, each its own; one that names a patron is listed
// to and fetched by its maker and the staff over patrons' records alone.
TEST_F(DemoFileServicesTest, PrintoutsNamingAPatronAreTheirMakersAndThePatronStaffs) {
    auto cashList = [&] {
        pelvo::C0704Request::Instance().Execute(out, "DEMO", "P0001", "", requests::PrintoutParams{});
        EXPECT_EQ(out.status, 0) << out.errorText;
        return pelvo::C0704Request::Instance().PrintoutFile();
    };
    auto listed = [&](const std::string& file) {
        std::vector<std::string> files;
        C1201Request::Instance().ListAll(out, "DEMO", 0, "", "GET-LIST-G", files);
        EXPECT_EQ(out.status, 0) << out.errorText;
        for (const std::string& f : files)
            if (f.find(file.substr(6)) != std::string::npos)
                return true;
        return false;
    };
    const std::string first = cashList(), second = cashList();
    const std::regex named("print/cash-list-([0-9]+)-([0-9a-f]{16})\\.txt");
    std::smatch a, b;
    ASSERT_TRUE(std::regex_match(first, a, named)) << first;
    ASSERT_TRUE(std::regex_match(second, b, named)) << second;
    EXPECT_NE(a[2].str(), b[2].str()) << "no part shared past the number";
    EXPECT_TRUE(listed(first));

    LogIn("CLERK");
    EXPECT_FALSE(listed(first));
    EXPECT_EQ(Download(first, dir.path() / "got.txt"), kTransferPathRefused);
    const std::string own = cashList();
    EXPECT_TRUE(listed(own));
    EXPECT_EQ(Download(own, dir.path() / "own.txt"), 0);
    C0176Request centre;
    centre.Execute(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string page = Read(centre.Address().substr(7));
    EXPECT_EQ(page.find(first.substr(6)), std::string::npos) << page;
    EXPECT_NE(page.find(own.substr(6)), std::string::npos) << page;

    LogIn("DEMO");
    EXPECT_EQ(Download(first, dir.path() / "got.txt"), 0);
    EXPECT_EQ(Download(own, dir.path() / "own.txt"), 0);
}

// The job manager's batch log names a job's printout, which may name patrons, to its
// maker and the staff over patrons' records; the job itself is listed to all.
TEST_F(DemoFileServicesTest, TheBatchLogNamesAJobsPrintoutToWhomMayReadIt) {
    auto submitted = [&] {
        C0172Request submit;
        submit.Execute(out, "DEMO", "p-cir-overdue", "cir-overdue.xml", "N", 0, 0, "", {u"WEST", u"14"});
        EXPECT_EQ(out.status, 0) << out.errorText;
        auto row = database->QueryOne("SELECT output_file FROM batch_log ORDER BY process_id DESC LIMIT 1", {});
        return row ? (*row)[0].AsText() : std::string();
    };
    auto logged = [&](const std::string& text) {
        C1202Request& log = C1202Request::Instance();
        log.SetFilter("DEMO", "", "", "", "", 0, 0, "");
        log.FetchPage(out, 1, 50);
        EXPECT_EQ(out.status, 0) << out.errorText;
        for (const std::string& line : log.Items())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    const std::string librarians = submitted();
    ASSERT_FALSE(librarians.empty());
    EXPECT_TRUE(logged(librarians));
    LogIn("CLERK");
    const std::string clerks = submitted();
    struct Case {
        const char* user;
        std::string printout;
        bool named;
    } cases[] = {
        {"CLERK", librarians, false},
        {"CLERK", clerks, true},
        {"DEMO", librarians, true},
        {"DEMO", clerks, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.printout);
        LogIn(c.user);
        EXPECT_EQ(logged(c.printout), c.named);
        EXPECT_TRUE(logged("cir-overdue")) << "the job listed";
    }
}

// Printouts made faster than a desk prints them are refused, saying why.
TEST_F(DemoFileServicesTest, PrintoutsFasterThanADeskPrintsAreRefused) {
    SetFileBounds({256ull << 20, 1ull << 30, 3});
    for (int i = 0; i < 3; ++i) {
        pelvo::C0704Request::Instance().Execute(out, "DEMO", "P0001", "", requests::PrintoutParams{});
        EXPECT_EQ(out.status, 0) << i << " " << out.errorText;
    }
    pelvo::C0704Request::Instance().Execute(out, "DEMO", "P0001", "", requests::PrintoutParams{});
    EXPECT_NE(out.status, 0);
    EXPECT_NE(out.errorText.find("faster than a desk can print"), std::string::npos) << out.errorText;
}

}  // namespace
}  // namespace vorla::demo::test
