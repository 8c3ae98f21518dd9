/*
 * Checks where the private temporary folder ends up, that it is either closed to mode 0700 or
 * refused with an empty string, and that a new private file never takes the place of an existing
 * name. The fixture points TMPDIR at a scratch folder, so its tests know the expected path before
 * the platform code runs. They plant something at that path, call the platform function and
 * compare the returned string with what is on disk. The environment and the Windows directory
 * belong to the whole process, so tests that change them must put them back.
 */
#include "platform/fs/TempFile.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The system's temporary folder pointed at a private one for the test.
class PrivateTempDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied before setenv runs, because the pointer from getenv may not survive a
        // change to the variable.
        if (const char* old = ::getenv("TMPDIR"))
            saved_ = old;
        // Tells a TMPDIR that was set but empty from one that was not set; saved_ is empty in both
        // cases.
        hadTmpDir_ = ::getenv("TMPDIR") != nullptr;
        ::setenv("TMPDIR", dir_.path().c_str(), 1);
        // The name ends in the effective user id: user 1000 gets vorla-temp-1000 under the scratch
        // folder.
        expected_ = (dir_.path() / ("vorla-temp-" + std::to_string(::geteuid()))).string();
    }
    void TearDown() override {
        if (hadTmpDir_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    vorla::test::TempDir dir_;
    std::string expected_;
    std::string saved_;
    bool hadTmpDir_ = false;
};

// Uses lstat, so a link reports its own mode and not its target's. The mask 07777 keeps the
// setuid, setgid and sticky bits, so comparing with 0700 rules those out too. A path that cannot
// be read gives 0, which matches no mode expected here.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(PrivateTempDirectoryTest, FolderIsTheUsersAloneOrRefused) {
    const fs::path elsewhere = dir_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    struct Case {
        const char* what;
        // Puts the starting state at the given path. One case captures the local folder, which a
        // plain function pointer could not do.
        std::function<void(const std::string&)> plant;
        bool usable;
    } cases[] = {
        {"missing", [](const std::string&) {}, true},
        {"own folder open to all", [](const std::string& p) { fs::create_directory(p); ::chmod(p.c_str(), 0777); }, true},
        {"link to another folder", [&](const std::string& p) { fs::create_directory_symlink(elsewhere, p); }, false},
        {"plain file", [](const std::string& p) { std::ofstream(p) << "x"; }, false},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // Clears what the previous case left. For a link this removes the link itself, so the
        // folder it points to stays for the check after the loop.
        fs::remove_all(expected_, ec);
        c.plant(expected_);
        const std::string got = vorla::platform::PrivateTempDirectory();
        if (c.usable) {
            EXPECT_EQ(got, expected_) << c.what;
            // For the folder opened to 0777 this shows that an existing folder is taken over and
            // narrowed, not just accepted.
            EXPECT_EQ(ModeOf(expected_), 0700u) << c.what;
        } else {
            EXPECT_EQ(got, "") << c.what;
        }
    }
    // The link's target was left as it was.
    EXPECT_EQ(ModeOf(elsewhere.string()) & 0700, 0700u);
}

// Walks through the order of choice: TMPDIR first, then the runtime folder if it is closed to
// others, then a fallback elsewhere.
TEST_F(PrivateTempDirectoryTest, TheSessionsRuntimeFolderIsUsedWhenNoTemporaryFolderIsNamed) {
    const char* oldRuntime = ::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime != nullptr ? oldRuntime : "";
    const fs::path runtime = dir_.path() / "runtime";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // TMPDIR named: it goes first.
    EXPECT_EQ(vorla::platform::PrivateTempDirectory(), expected_);
    ::unsetenv("TMPDIR");
    // Below the runtime folder the name carries no user id, unlike the one below TMPDIR.
    EXPECT_EQ(vorla::platform::PrivateTempDirectory(), (runtime / "vorla-temp").string());
    EXPECT_EQ(ModeOf((runtime / "vorla-temp").string()), 0700u);
    // A runtime folder others may enter is not the user's own: the fallback, not it.
    ::chmod(runtime.c_str(), 0755);
    // Searching backwards from position 0 can only match at the start, so npos means the result
    // does not begin with the runtime path. The fallback's own path is not checked.
    EXPECT_EQ(vorla::platform::PrivateTempDirectory().rfind(runtime.string(), 0), std::string::npos);
    if (oldRuntime != nullptr)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(PrivateTempDirectoryTest, FolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    fs::create_directory(expected_);
    ::chmod(expected_.c_str(), 0700);
    // The mode is already 0700, so the foreign owner is the only ground left for refusing the
    // folder.
    ASSERT_EQ(::chown(expected_.c_str(), 4242, 4242), 0);
    EXPECT_EQ(vorla::platform::PrivateTempDirectory(), "");
}

// An environment variable unset for one test and put back after it.
class UnsetVariable {
  public:
    explicit UnsetVariable(const char* name) : name_(name) {
        if (const char* value = ::getenv(name)) {
            had_ = true;
            value_ = value;
        }
        ::unsetenv(name);
    }
    // A variable that was not set before is left unset, not restored as an empty string.
    ~UnsetVariable() {
        if (had_)
            ::setenv(name_, value_.c_str(), 1);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::string value_;
    bool had_ = false;
};

TEST_F(PrivateTempDirectoryTest, WithoutAHomeBareNamesLiveInTheUsersOwnFolder) {
    UnsetVariable home("HOME"), config("XDG_CONFIG_HOME");
    const std::string saved = vorla::platform::GetWindowsDirectory();

    // With no folder named and neither HOME nor XDG_CONFIG_HOME set, the choice falls to the
    // private temporary folder.
    vorla::platform::SetWindowsDirectory("");
    EXPECT_EQ(vorla::platform::GetWindowsDirectory(), expected_);
    EXPECT_TRUE(vorla::platform::WriteFile("win.ini", "[Vorla]\r\nProfile=ann\r\n"));
    EXPECT_TRUE(fs::exists(fs::path(expected_) / "win.ini"));

    // Someone else's folder in its place: bare names read and write nothing.
    fs::remove_all(expected_);
    const fs::path planted = dir_.path() / "planted";
    fs::create_directories(planted);
    std::ofstream(planted / "win.ini") << "[Vorla]\r\nProfile=mallory\r\n";
    fs::create_directory_symlink(planted, expected_);
    // Repeats the choice now that a link stands where the folder was.
    vorla::platform::SetWindowsDirectory("");
    EXPECT_EQ(vorla::platform::GetWindowsDirectory(), "");
    // A win.ini does exist behind the link, so a read that followed it would succeed here.
    EXPECT_FALSE(vorla::platform::ReadFile("win.ini"));
    EXPECT_FALSE(vorla::platform::WriteFile("vorlacom.ini", "[Main]\r\n"));
    EXPECT_FALSE(fs::exists(planted / "vorlacom.ini"));
    // Joining an empty folder and a bare name with a slash would give a path in the root folder;
    // this rules that out.
    EXPECT_FALSE(fs::exists("/vorlacom.ini"));

    vorla::platform::SetWindowsDirectory(saved);
}

}  // namespace

namespace {

TEST(CreateNewPrivateFileTest, MakesOnlyNewFilesForItsOwnerAndNeverFollowsALink) {
    vorla::test::TempDir dir;
    const fs::path file = dir.path() / "new.html";
    EXPECT_EQ(vorla::platform::CreateNewPrivateFile(file.string(), "<p>x</p>"), vorla::platform::NewFileResult::Created);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A name that is taken stays as it was, whether a file or a link.
    EXPECT_EQ(vorla::platform::CreateNewPrivateFile(file.string(), "other"), vorla::platform::NewFileResult::Exists);
    // The second call failed with different content, so the first content must still be there.
    EXPECT_EQ(*vorla::platform::ReadFile(file.string()), "<p>x</p>");
    const fs::path target = dir.path() / "target";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, dir.path() / "link.html");
    EXPECT_EQ(vorla::platform::CreateNewPrivateFile((dir.path() / "link.html").string(), "evil"),
              vorla::platform::NewFileResult::Exists);
    EXPECT_EQ(*vorla::platform::ReadFile(target.string()), "keep");
    // A dangling link is taken too: nothing is created where it points.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.html");
    EXPECT_EQ(vorla::platform::CreateNewPrivateFile((dir.path() / "dangling.html").string(), "evil"),
              vorla::platform::NewFileResult::Exists);
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
    // A missing parent folder gives Failed, so it cannot be mistaken for a name already taken.
    EXPECT_EQ(vorla::platform::CreateNewPrivateFile((dir.path() / "no-folder" / "x").string(), ""),
              vorla::platform::NewFileResult::Failed);
}

}  // namespace
