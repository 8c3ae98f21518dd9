// The print daemon as a real process in a temporary installation tree, against the
// stand-in server (print-template list, print-file lists, confirmations and the
// file service), with SleepTime 1.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "harvo/daemon/PrintDaemonRequests.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/ClientSession.h"
#include "support/FileBytes.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "tools/layout/InstallTree.h"

extern char** environ;

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;
using vorla::harvo::C1205Record;
using vorla::test::ScriptedReply;

namespace {

constexpr const char* kClass = "PrintDaemon740.22.0";

int WaitChild(pid_t pid, int ms) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return -1;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    ::close(fd);
    int status = 0;
    if (ready != 1 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

template <class F>
bool WaitUntil(F done, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done())
            return true;
        ipc::WaitServing(20);
    }
    return done();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class PrintDaemonProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        const auto laid = vorla::layout::LayOutInstallationTree(
            VORLA_TEST_RESOURCES_DIR, root_,
            {{"vorlacom", VORLA_TEST_HARVO}, {"vorlacom", VORLA_TEST_HTMLPRINT}},
            {VORLA_TEST_BIDORRA, VORLA_TEST_GLYPHETT});
        ASSERT_TRUE(laid.ok) << laid.error;
        runtime_ = dir_.path() / "run";
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        server_.SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_.Start());
        profile_ = dir_.path() / "profiles/staff";
        std::string name = "staff";
        name.resize(40, ' ');
        vorla::test::WriteAll(root_ / "vorlacom/tab/profile.dat", name + " " + profile_.string() + "\n");
        vorla::test::WriteAll(dir_.path() / "config/vorla/win.ini", "[Vorla]\nProfile=staff\n");
        fs::create_directories(profile_ / "vorlacom/files");
        vorla::test::WriteAll(root_ / "vorlacom/tab/library.ini",
                              vorla::test::LibraryLine("Main Library", "LIB01", server_.ServerText()) + "\n" +
                                  vorla::test::LibraryLine("West Library", "LIB02", server_.ServerText()) +
                                  "\n");
        ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }
    void TearDown() override {
        if (daemon_ > 0 && ::kill(daemon_, 0) == 0) {
            ::kill(daemon_, SIGKILL);
            ::waitpid(daemon_, nullptr, 0);
        }
        ipc::SetChannelDirectory("");
    }

    void Settings(const std::string& printDaemon) {
        vorla::test::WriteAll(
            root_ / "vorlacom/tab/vorlacom.ini",
            "[Main]\nVersion=7.4\nCompression=0\nEncryption=0\n[PrintDaemon]\n" + printDaemon);
    }

    pid_t Start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("LSAN_OPTIONS=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
        env.push_back("XDG_CONFIG_HOME=" + (dir_.path() / "config").string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        // htmlprint (its settings beside the profile's programs) writes PDF files instead of printing.
        fs::create_directories(profile_ / "vorlacom/bin");
        vorla::test::WriteAll(profile_ / "vorlacom/bin/htmlprint.ini",
                              "[Output]\nPdfFolder=" + Pdf().string() + "\n");
        const fs::path suppressions = dir_.path() / "lsan.supp";
        vorla::test::WriteAll(suppressions, "leak:libfontconfig\n");
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (root_ / "vorlacom/bin/harvo").string();
        std::vector<char*> argv{program.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        return pid;
    }

    // The C1205 requests received so far, as library/target.
    std::vector<std::string> ListRequests() const {
        std::vector<std::string> out;
        for (const auto& r : server_.Requests()) {
            if (r.serviceCode != "C1205")
                continue;
            out.push_back(Trimmed(r.request.substr(20, 5)) + "/" + Trimmed(r.request.substr(2255, 10)));
        }
        return out;
    }
    std::vector<std::string> Confirmations() const {
        std::vector<std::string> out;
        for (const auto& r : server_.Requests())
            if (r.serviceCode == "C1204")
                out.push_back(Trimmed(r.request.substr(2255, 100)));
        return out;
    }
    std::string Codes() const {
        std::string out;
        for (const auto& r : server_.Requests()) out += r.serviceCode + " ";
        return out +
               (fs::exists(Files() / "harvo.log") ? vorla::test::ReadAll(Files() / "harvo.log") : "no log");
    }
    fs::path Files() const { return profile_ / "vorlacom/files"; }
    std::string Listing() const {
        std::string out;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(profile_, error);
             it != fs::recursive_directory_iterator(); it.increment(error))
            out += it->path().string() + "\n";
        return out;
    }
    fs::path Pdf() const { return dir_.path() / "pdf"; }
    // The text of every PDF file written so far (pdftotext).
    std::string PdfText() const {
        std::string all;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(Pdf(), error)) {
            const std::string command = "pdftotext -q '" + e.path().string() + "' - 2>/dev/null";
            if (FILE* p = ::popen(command.c_str(), "r")) {
                char buffer[4096];
                std::size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) all.append(buffer, n);
                ::pclose(p);
            }
        }
        return all;
    }
    int Ask(int code) { return ipc::SendRequest(kClass, code, nullptr, 10000).result; }
    // Ends the daemon with command 32 within the bound.
    void Stop() {
        EXPECT_EQ(Ask(32), 1);
        EXPECT_EQ(WaitChild(daemon_, 20000), 0);
        daemon_ = -1;
    }

    vorla::test::TempDir dir_;
    fs::path root_, profile_, runtime_;
    vorla::test::StandInServer server_;
    vorla::wire::StandInFiles files_;
    pid_t daemon_ = -1;
};

ScriptedReply FileList(const std::vector<std::string>& paths) {
    C1205Record record;
    record.Clear();
    record.fileCount = static_cast<long>(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) record.files[i].remotePath = paths[i];
    record.Pack();
    return ScriptedReply::FromRecord(record.Image());
}

TEST_F(PrintDaemonProcess, ACycleListsEveryPairFetchesConfirmsAndLogs) {
    Settings(
        "SleepTime=1\nLibraries=LIB01, LIB02\nTargets=T1,Main Desk,T3\n[PrinterDeviceList]\nDevice01=Front "
        "Desk\n"
        "[Print]\nNewPrintType=Y\n");
    // The target's printer set-up: its print file prints on DEVICE-1.
    vorla::test::WriteAll(root_ / "vorlacom/tab/print.ini", std::string("Main Desk").append(31, ' ') +
                                                                " 05 N P desk.prn     DEVICE-1   DEVICE-2\n");
    vorla::test::WriteAll(profile_ / "vorlacom/tab/GuiSys.ini", "[PrintDaemon]\nLocalFileNumber=7\n");
    files_.ServeFile("/srv/print/LIB01/a.xml", "## - HTML\n<p>First daemon page</p>\n");
    files_.ServeFile("b.xml", "## - HTML\n<p>Second daemon page</p>\n");
    server_.SetReplyMaker("C1205", "", [](const std::string& request) {
        if (request.substr(20, 5) == "LIB01" && request.substr(2255, 10) == "Main Desk ")
            return FileList({"/srv/print/LIB01/a.xml", "b.xml"});
        return FileList({});
    });
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(WaitUntil([&] { return ListRequests().size() >= 6; }, 20000)) << "no full cycle: " << Codes();
    const std::vector<std::string> all = ListRequests();
    const std::vector<std::string> first(all.begin(), all.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"LIB01/T1", "LIB01/Main Desk", "LIB01/T3", "LIB02/T1",
                                               "LIB02/Main Desk", "LIB02/T3"}));
    ASSERT_TRUE(WaitUntil([&] { return Confirmations().size() >= 2; }, 10000));
    EXPECT_EQ(Confirmations()[0], "a.xml");
    EXPECT_EQ(Confirmations()[1], "");
    EXPECT_EQ(vorla::test::ReadAll(Files() / "LIB01/print/harvo07.~82"),
              "## - HTML\n<p>First daemon page</p>\n");
    EXPECT_EQ(vorla::test::ReadAll(Files() / "LIB01/print/harvo08.~82"),
              "## - HTML\n<p>Second daemon page</p>\n");
    // Printed through the print manager and htmlprint to PDF files.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string text = PdfText();
            return text.find("First daemon page") != std::string::npos &&
                   text.find("Second daemon page") != std::string::npos;
        },
        30000))
        << PdfText() << Codes() << Listing();
    // The next cycle follows after SleepTime.
    ASSERT_TRUE(WaitUntil([&] { return ListRequests().size() >= 12; }, 20000)) << "no second cycle";
    EXPECT_EQ(Ask(1), 0);
    EXPECT_EQ(Ask(33), -3);
    EXPECT_EQ(Ask(31), 1);
    Stop();
    EXPECT_FALSE(fs::exists(Files() / "Busy.txt"));
    const std::string log = vorla::test::ReadAll(Files() / "harvo.log");
    EXPECT_NE(log.find("Cycle 0 started"), std::string::npos) << log;
    EXPECT_NE(log.find("Cycle 1 started"), std::string::npos) << log;
    EXPECT_NE(log.find("Library LIB01, target Main Desk: list of print files received"), std::string::npos);
    EXPECT_NE(log.find("File 0: "), std::string::npos);
    EXPECT_NE(log.find("from /srv/print/LIB01/a.xml"), std::string::npos);
}

TEST_F(PrintDaemonProcess, AStalledListKeepsBusyUntilItGoesOnAndExitDuringItEndsInTime) {
    Settings("SleepTime=1\nLibraries=LIB01\nTargets=T1\n");
    server_.SetReply("C1205", "", ScriptedReply::Fault(vorla::test::ServerFault::Stall));
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(server_.WaitForStalls(1));
    EXPECT_TRUE(fs::exists(Files() / "Busy.txt"));
    // The daemon still answers while the call waits.
    EXPECT_EQ(Ask(1), 0);
    const auto start = std::chrono::steady_clock::now();
    Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_FALSE(fs::exists(Files() / "Busy.txt"));
}

TEST_F(PrintDaemonProcess, ARefusedServerIsLoggedAndTheNextCycleFollows) {
    Settings("SleepTime=1\nLibraries=LIB01,LIB02\nTargets=T1,T2\n");
    vorla::test::WriteAll(root_ / "vorlacom/tab/library.ini",
                          vorla::test::LibraryLine("Main Library", "LIB01", "127.0.0.1:1") + "\n" +
                              vorla::test::LibraryLine("West Library", "LIB02", server_.ServerText()) + "\n");
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    // LIB02 is asked in two cycles; LIB01's second target is skipped each time.
    ASSERT_TRUE(WaitUntil([&] { return ListRequests().size() >= 4; }, 30000));
    EXPECT_EQ(Ask(1), 0);
    Stop();
    const std::string log = vorla::test::ReadAll(Files() / "harvo.log");
    EXPECT_NE(log.find("Library LIB01, target T1: the list of print files failed"), std::string::npos) << log;
    EXPECT_NE(log.find("Library LIB01, target T2: skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("Cycle 1 started"), std::string::npos) << log;
}

TEST_F(PrintDaemonProcess, ACutReplyIsLoggedAndTheNextCycleFollows) {
    Settings("SleepTime=1\nLibraries=LIB01\nTargets=T1\n");
    server_.SetReply("C1205", "", ScriptedReply::Fault(vorla::test::ServerFault::ShortReply));
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(WaitUntil([&] { return ListRequests().size() >= 2; }, 30000));
    EXPECT_EQ(Ask(1), 0);
    Stop();
    EXPECT_FALSE(fs::exists(Files() / "Busy.txt"));
    const std::string log = vorla::test::ReadAll(Files() / "harvo.log");
    EXPECT_NE(log.find("Library LIB01, target T1: the list of print files failed (status -7)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Cycle 1 started"), std::string::npos) << log;
}

TEST_F(PrintDaemonProcess, AReloadDuringACycleServesFromTheNextOne) {
    vorla::test::StandInServer west;
    ASSERT_TRUE(west.Start());
    vorla::test::WriteAll(root_ / "vorlacom/tab/library.ini",
                          vorla::test::LibraryLine("Main Library", "LIB01", server_.ServerText()) + "\n" +
                              vorla::test::LibraryLine("West Library", "LIB02", west.ServerText()) + "\n");
    Settings("SleepTime=1\nLibraries=LIB01,LIB02\nTargets=T1\n");
    server_.QueueReply("C1205", "", ScriptedReply::Fault(vorla::test::ServerFault::Stall));
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(server_.WaitForStalls(1));
    // While LIB01's list waits, the settings drop LIB01 and the daemon reloads them.
    Settings("SleepTime=1\nLibraries=LIB02\nTargets=T1\n");
    EXPECT_EQ(Ask(31), 1);
    server_.ReleaseStall();
    // The running cycle still goes on to LIB02; the next ones ask LIB02 only.
    auto westLists = [&] {
        std::size_t n = 0;
        for (const auto& r : west.Requests()) n += r.serviceCode == "C1205" ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(WaitUntil([&] { return westLists() >= 3; }, 30000));
    Stop();
    EXPECT_EQ(ListRequests(), std::vector<std::string>{"LIB01/T1"});
}

TEST_F(PrintDaemonProcess, ASecondStartEndsAtOnce) {
    Settings("SleepTime=300\nLibraries=LIB01\nTargets=T1\n");
    daemon_ = Start();
    ASSERT_GT(daemon_, 0);
    ASSERT_TRUE(WaitUntil([&] { return ipc::FindProgramWindow(kClass).has_value(); }, 20000));
    const pid_t second = Start();
    EXPECT_EQ(WaitChild(second, 20000), 0);
    EXPECT_EQ(Ask(1), 0);
    Stop();
}

}  // namespace
