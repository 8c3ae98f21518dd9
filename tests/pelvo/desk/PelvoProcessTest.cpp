// The circulation client as a real process in a temporary installation tree against
// the stand-in server: start-up with a stored login, the library selection, and an
// ordinary close that saves the list settings.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ClientEnvironment.h"
#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/ShippedPictures.h"

// POSIX leaves this variable for the program itself to declare. Start() walks it to build the
// child's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;
using vorla::test::StandInServer;

// Requests to the client are addressed with this name, so it has to agree with the one the started
// program serves under.
constexpr const char* kClass = "Circulation740.22.0";

// SetUp() prepares the tree, the server and the stored login, Start() launches the program, Send()
// talks to it and ExitCode() reaps it. pid_ is above zero only while there is a child still to be
// reaped, and TearDown() relies on that.
class PelvoProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = dir_.path() / "root";
        fs::create_directories(root_ / "pelvo" / "bin");
        fs::create_directories(root_ / "vorlacom");
        for (const char* program : {"vorlacom", "pelvo"}) {
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root_, program);
        }
        // The built program and its two libraries are linked in, not copied, so the tree has the
        // layout of an installation while the files under test stay where they were built.
        fs::create_symlink(VORLA_PELVO_PROGRAM, root_ / "pelvo" / "bin" / "pelvo");
        for (const char* library : {VORLA_TEST_BIDORRA, VORLA_TEST_GLYPHETT})
            fs::create_symlink(library, root_ / "pelvo" / "bin" / fs::path(library).filename());
        runtime_ = dir_.path() / "run";
        fs::create_directories(runtime_);
        // The XDG specification wants a runtime directory that belongs to its user with mode 0700.
        // Replacing the permissions makes the result independent of the umask.
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        vorla::test::StandInOptions options;
        options.version = "20.1";
        server_ = std::make_unique<StandInServer>(options);
        // The server starts before library.ini is written because that file carries ServerText().
        // If this assertion fails, gtest skips the test body but still runs TearDown(), which
        // finds pid_ at -1 and signals nothing.
        ASSERT_TRUE(server_->Start());
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n");
        Write(root_ / "pelvo" / "tab" / "per_lib.ini", "LIB01\n");
        // The test process takes the client's role just long enough to store a login: kind, root
        // and profile are set first, then the login is saved. It is cleared again afterwards, so
        // that what remains for the client is the stored copy.
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        vorla::SaveStoredLogin();
        SetStaffLogin("", "");
        // The child learns of runtime_ through XDG_RUNTIME_DIR, while this process is pointed
        // straight at the vorla directory below it. Both must mean the same place or requests do
        // not meet the client.
        ipc::SetChannelDirectory((runtime_ / "vorla").string());
    }
    void TearDown() override {
        // A failed assertion can leave the client running. The test for a positive number matters,
        // since kill() with -1 would address all processes it may signal. A child that has ended
        // but was not waited for still answers signal 0, so it is reaped here too.
        if (pid_ > 0 && ::kill(pid_, 0) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ipc::SetChannelDirectory("");
        SetProfileDirectory("");
        SetInstallRoot("");
    }
    // Replaces the whole file. The directory must exist already, because a stream creates files
    // but no directories.
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    void Start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            // rfind() with position 0 can match only at the start, which makes it a prefix test.
            // The three variables are dropped because new values are appended below, and with two
            // entries of one name a look-up may find the inherited one.
            if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("LSAN_OPTIONS=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
        env.push_back("XDG_CONFIG_HOME=" + (dir_.path() / "config").string());
        // Qt's offscreen platform needs no display, so the client can run on a machine without
        // one.
        env.push_back("QT_QPA_PLATFORM=offscreen");
        const fs::path suppressions = dir_.path() / "lsan.supp";
        // In a build with the leak sanitizer, a reported leak turns the exit code non-zero and
        // would fail the check for 0. Leaks from fontconfig are therefore suppressed, and the list
        // of matches is kept out of the output.
        Write(suppressions, "leak:libfontconfig\n");
        env.push_back("LSAN_OPTIONS=suppressions=" + suppressions.string() + ":print_suppressions=0");
        std::vector<char*> envp;
        // envp points into the strings of env, so env must not change from here until the spawn:
        // another push_back could move the strings. The closing null pointer marks the end of the
        // list.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (root_ / "pelvo" / "bin" / "pelvo").string();
        std::vector<char*> argv{program.data(), nullptr};
        // posix_spawn() returns the error number itself instead of setting errno, so 0 is the one
        // good result.
        ASSERT_EQ(::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    }
    // A request, sent again while the client answers that it is busy.
    static ipc::SendResult Send(int code, std::string& text) {
        // Any result other than a busy answer is returned at once. After 250 further attempts the
        // last busy answer is returned, and the caller's comparison fails instead of the test
        // hanging.
        auto sent = ipc::SendRequest(kClass, code, &text);
        for (int attempt = 0; attempt < 250 && sent.status == ipc::SendStatus::Answered &&
                              sent.result == vorla::kClientBusy;
             ++attempt) {
            ipc::WaitServing(20);
            sent = ipc::SendRequest(kClass, code, &text);
        }
        return sent;
    }
    // Blocks until the client ends. An ordinary exit gives 0 to 255 and a signal gives a value
    // below -1000, so signal 11 becomes -1011, while -1000 itself means that the wait failed.
    // Clearing pid_ keeps TearDown() from signalling a number the system may have given to another
    // process.
    int ExitCode() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_)
            return -1000;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
    }

    // Declared first and so destroyed last: the directory outlives the server.
    vorla::test::TempDir dir_;
    fs::path root_;
    fs::path runtime_;
    std::unique_ptr<StandInServer> server_;
    pid_t pid_ = -1;
};

TEST_F(PelvoProcessTest, StartsSelectsItsLibraryAndClosesTheOrdinaryWay) {
    Start();
    ASSERT_TRUE(server_->WaitForRequests(2));
    auto ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    for (int attempt = 0; attempt < 250 && ready.status == ipc::SendStatus::Answered &&
                          ready.result == vorla::kClientBusy;
         ++attempt) {
        ipc::WaitServing(20);
        ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    }
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    std::vector<std::string> codes;
    for (const auto& r : server_->Requests()) codes.push_back(r.serviceCode);
    // Must stop the test when it fails, since the next lines index the first two entries.
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], "C0111");
    EXPECT_EQ(codes[1], "C0101");
    EXPECT_NE(server_->Requests()[1].request.find("BIB"), std::string::npos);

    auto close = ipc::SendRequest(kClass, vorla::kRequestClose, nullptr);
    // The client may be gone before its answer gets out, so both results pass. Whether the close
    // was ordinary is decided by the exit code.
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ExitCode(), 0);
    // The context wrote its list settings on the way out.
    std::string guiSys;
    // Runs after ExitCode() has returned, when the file has been written. The search assumes no
    // particular folder; if no GuiSys.ini exists, the text stays empty and the check below fails.
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "pelvo"))
        if (entry.path().filename() == "GuiSys.ini") {
            std::ifstream in(entry.path());
            guiSys.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    EXPECT_NE(guiSys.find("LoanSortType"), std::string::npos);
}

// Another program's requests cross the program channel: each is checked inside the
// sender's call, and accepted ones are carried out afterwards in the order they came.
TEST_F(PelvoProcessTest, RequestsOfAnotherProgramAreCheckedThenCarriedOutInOrder) {
    Start();
    ASSERT_TRUE(server_->WaitForRequests(2));
    auto ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    for (int attempt = 0; attempt < 250 && ready.status == ipc::SendStatus::Answered &&
                          ready.result == vorla::kClientBusy;
         ++attempt) {
        ipc::WaitServing(20);
        ready = ipc::SendRequest(kClass, vorla::kRequestReady, nullptr);
    }
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    // Under code 41, a well-formed text for BIB02 is answered with -5, while a letter inside the
    // number or a missing third part gives -3. An unknown code such as 7777 also gives -3.
    const struct {
        int code;
        const char* text;
        int answer;
    } refused[] = {{41, "BIB02,000000005,000010", -5}, {42, "LIB01,000000005", -5},
                   {43, "LIB01", -3},                   {41, "LIB01,00000x005,000010", -3},
                   {41, "LIB01,0000", -3},              {7777, "LIB01,P1", -3}};
    for (const auto& r : refused) {
        std::string text = r.text;
        const auto sent = Send(r.code, text);
        ASSERT_EQ(sent.status, ipc::SendStatus::Answered) << r.text;
        EXPECT_EQ(sent.result, r.answer) << r.code << " " << r.text;
    }
    // Taken after the refused requests, so the search below starts behind all traffic up to this
    // point.
    const std::size_t before = server_->Requests().size();
    std::string first = "LIB01,P000000001";
    std::string second = "LIB01,P000000002";
    const auto a = Send(43, first);
    const auto b = Send(84, second);
    ASSERT_EQ(a.status, ipc::SendStatus::Answered);
    ASSERT_EQ(b.status, ipc::SendStatus::Answered);
    // A 0 says that the request was accepted, not that it is done, which is why the server's list
    // is polled below.
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(b.result, 0);
    std::vector<std::string> patrons;
    // The list is rebuilt from the same starting point in each round, and repeats in a row count
    // once. Two look-ups of the first patron and one of the second give two entries; first,
    // second, first seen in one round gives three and fails the size check.
    for (int attempt = 0; attempt < 250 && patrons.size() < 2; ++attempt) {
        ipc::WaitServing(20);
        patrons.clear();
        const auto requests = server_->Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            if (requests[i].serviceCode == "C0463")
                for (const char* id : {"P000000001", "P000000002"})
                    if (requests[i].request.find(id) != std::string::npos &&
                        (patrons.empty() || patrons.back() != id))
                        patrons.emplace_back(id);
    }
    ASSERT_EQ(patrons.size(), 2u);
    EXPECT_EQ(patrons[0], "P000000001");
    EXPECT_EQ(patrons[1], "P000000002");
}

}  // namespace
