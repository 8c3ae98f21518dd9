// The profile manager's folder operations in a program that also holds the language
// tables' library, loaded before the configuration library as in the administration
// program: both libraries have a folder maker of the same name, and each one's own
// callers must reach its own (a profile's new levels are its owner's alone; the
// language folders' are not).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"
#include "vorlaadm/config/ProfileConfig.h"

namespace vorla::admin::test {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The mask a user's desktop usually has, while one test runs.
class CommonMask {
  public:
    CommonMask() : before_(::umask(022)) {}
    ~CommonMask() { ::umask(before_); }

  private:
    mode_t before_;
};

TEST(ProfileFoldersBesideTheLanguageTables, ACopiedProfilesNewLevelsAreItsOwnersAlone) {
    const CommonMask mask;
    vorla::test::TempDir dir;
    const fs::path source = dir.path() / "alice";
    fs::create_directories(source);
    std::ofstream(source / "vorla.ini") << "[Login]\n";
    const fs::path target = dir.path() / "moved" / "profiles" / "alice";

    ASSERT_TRUE(CopyDirectoryTree(source.string(), target.string(), nullptr));
    EXPECT_TRUE(fs::exists(target / "vorla.ini"));
    for (const fs::path& level : {dir.path() / "moved", dir.path() / "moved" / "profiles", target})
        EXPECT_EQ(ModeOf(level), 0700u) << level;
}

}  // namespace
}  // namespace vorla::admin::test
