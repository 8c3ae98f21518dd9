/*
 * Checks that saving a table either replaces the whole file or leaves the old one as it was, and
 * how the bytes of a text table are put together. The fixture gives each test an empty directory
 * named after the process id, so that files left behind can be counted. The size limit is set in a
 * forked child, because it would otherwise bind the test process too; the child reports by its
 * exit status and the parent then reads the file.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vorlaadm/tables/controls/TableFileSave.h"

using namespace vorlaadm::tables;
namespace fs = std::filesystem;

namespace {

class TableFileSaveTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorla-table-save-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Restores the owner's rights so that the directory can be emptied. The error code
        // overloads keep a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(TableFileSaveTest, ReplacesOnlyWhatTheOwnerMayWrite) {
    struct Case {
        const char* name;
        const char* old;  // null: no file before
        fs::perms mode;
        SaveResult result;
        const char* after;  // null: no file after
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The read-only case holds for root too: the mode decides, not whether a write would work.
    for (const Case& c : {Case{"new.tab", nullptr, rw, SaveResult::Saved, "NEW"},
                          Case{"writable.tab", "OLD", rw, SaveResult::Saved, "NEW"},
                          Case{"readonly.tab", "OLD", ro, SaveResult::ReadOnly, "OLD"},
                          Case{"writable.tab/x.tab", nullptr, rw, SaveResult::Failed, nullptr}}) {
        SCOPED_TRACE(c.name);
        // The last case depends on an earlier one: writable.tab is by then a regular file, so a
        // path below it cannot be created.
        const std::string path = Path(c.name);
        if (c.old != nullptr) {
            Write(path, c.old);
            // The mode is set after writing, since a read-only file could not be filled by an
            // ordinary user.
            fs::permissions(path, c.mode);
        }
        EXPECT_EQ(SaveTableFile(path, "NEW"), c.result);
        if (c.after == nullptr) {
            EXPECT_FALSE(fs::exists(path));
        } else {
            EXPECT_EQ(Read(path), c.after);
            // Only the owner's write bit is compared. An existing file keeps its own, and a new
            // file must have it.
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write,
                      c.old != nullptr ? c.mode & fs::perms::owner_write : fs::perms::owner_write);
        }
    }
    // Nothing is left behind beside the files.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++count;
    // The three files are new.tab, writable.tab and readonly.tab; a leftover temporary file would
    // make it four.
    EXPECT_EQ(count, 3u);
}

TEST_F(TableFileSaveTest, AFileSizeLimitLeavesTheOldFileWhole) {
    const std::string path = Path("limited.tab");
    const std::string old = TextTableBytes("TITLE 20240101", {"!* old"}, "line 1\nline 2\n");
    Write(path, old);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A limit of 64 bytes holds for every user, root included.
        std::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // 4096 bytes cannot fit into 64, so the save has to fail. The child leaves through _exit,
        // which skips the exit handlers inherited from the parent.
        const SaveResult r = SaveTableFile(path, std::string(4096, 'x'));
        ::_exit(r == SaveResult::Failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(path), old);
}

TEST(TextTableBytes, TitleAndHeaderLinesComeBeforeTheEditedText) {
    struct Case {
        const char* edited;
        const char* bytes;
    };
    // Both kinds of line end become CR LF, and a missing last one is added, so the first two cases
    // give the same bytes. An empty text adds no line, while leading empty lines are kept.
    for (const Case& c : {Case{"a\nb", "T\r\n!h1\r\n!h2\r\na\r\nb\r\n"}, Case{"a\r\nb\r\n", "T\r\n!h1\r\n!h2\r\na\r\nb\r\n"},
                          Case{"", "T\r\n!h1\r\n!h2\r\n"}, Case{"\n\nx", "T\r\n!h1\r\n!h2\r\n\r\n\r\nx\r\n"}}) {
        EXPECT_EQ(TextTableBytes("T", {"!h1", "!h2"}, c.edited), c.bytes) << c.edited;
    }
}

}  // namespace
