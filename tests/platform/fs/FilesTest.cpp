/*
 * Checks the file helpers against a real temporary folder: paths written with backslashes or in
 * the wrong case must reach the entry on disk, for reading, stamping, creating, appending and
 * removing alike. The standard library makes each starting state under exact names, the helper is
 * then called with a differing spelling, and the result is compared with what is on disk. This
 * needs a file system that tells case apart, as some tests keep two names differing only in case
 * side by side.
 */
#include "platform/fs/Files.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    // Joined as plain text, so backslashes, odd case and a trailing slash reach the helper just as
    // the test wrote them.
    std::string Path(const std::string& rest) const { return dir_.path().string() + "/" + rest; }
    vorla::test::TempDir dir_;
};

TEST_F(FilesTest, NativePathTurnsBackslashes) {
    EXPECT_EQ(vorla::platform::NativePath("tab\\eng\\menu.dat"), "tab/eng/menu.dat");
    EXPECT_EQ(vorla::platform::NativePath("/a/b"), "/a/b");
}

TEST_F(FilesTest, ResolvesExistingComponentsWithoutRegardToCase) {
    fs::create_directories(dir_.path() / "Vorlacom" / "TAB");
    // The unnamed stream is closed at the end of the statement, so the content is on disk before
    // the next line looks for it.
    std::ofstream(dir_.path() / "Vorlacom" / "TAB" / "print.ini") << "x";
    // Each part is matched in turn: vorlacom finds Vorlacom, tab finds TAB and Print.ini finds
    // print.ini.
    EXPECT_EQ(vorla::platform::ResolvePath(Path("vorlacom\\tab\\Print.ini")), Path("Vorlacom/TAB/print.ini"));
    // The missing rest is kept as given, so it names the file to create.
    EXPECT_EQ(vorla::platform::ResolvePath(Path("VORLACOM/tab/New/File.txt")), Path("Vorlacom/TAB/New/File.txt"));
    EXPECT_TRUE(vorla::platform::FileExists(Path("VORLACOM/Tab/PRINT.INI")));
    // Read and stamped under any case, as where the name is written as it is.
    EXPECT_EQ(vorla::platform::ReadFile(Path("VORLACOM/Tab/PRINT.INI")), std::optional<std::string>("x"));
    ASSERT_TRUE(vorla::platform::StampOf(Path("vorlacom/tab/Print.ini")).has_value());
    EXPECT_EQ(*vorla::platform::StampOf(Path("vorlacom/tab/Print.ini")),
              *vorla::platform::StampOf(Path("Vorlacom/TAB/print.ini")));
    // A stamp is given for files only; a folder that exists has none, just like a missing name.
    EXPECT_FALSE(vorla::platform::StampOf(Path("vorlacom/tab")).has_value());
    EXPECT_FALSE(vorla::platform::StampOf(Path("vorlacom/tab/none.ini")).has_value());
    // ReadFileAt takes the name as it is.
    EXPECT_FALSE(vorla::platform::ReadFileAt(Path("VORLACOM/Tab/PRINT.INI")).has_value());
    EXPECT_EQ(vorla::platform::ReadFileAt(Path("Vorlacom/TAB/print.ini")), std::optional<std::string>("x"));
    EXPECT_TRUE(vorla::platform::DirectoryExists(Path("vorlacom/tab")));
    EXPECT_FALSE(vorla::platform::FileExists(Path("vorlacom/tab")));
    EXPECT_FALSE(vorla::platform::PathExists(Path("vorlacom/none")));
    EXPECT_EQ(vorla::platform::ResolvePath(Path("Vorlacom/TAB/")), Path("Vorlacom/TAB/"));
}

// A folder listed to match a name's case is kept while its stamp shows no entry added,
// removed or renamed; each change below is made to a folder whose listing was kept (its
// stamp set an hour back, long settled) and is seen by the next look.
TEST_F(FilesTest, AKeptFolderListingFollowsEveryChangeToTheFolder) {
    const fs::path tab = dir_.path() / "TAB";
    fs::create_directories(tab);
    // With the folder's time an hour back, the next entry made, renamed or removed moves it to the
    // present. The two stamps then differ clearly, however coarse the file system's clock is.
    const auto settle = [&] { fs::last_write_time(tab, fs::file_time_type::clock::now() - std::chrono::hours(1)); };
    // The steps build on each other and cannot be reordered: each starts from the files the one
    // before left. While PRINT.ini and Print.INI stand side by side the answer stays PRINT.ini,
    // and Print.INI is found only once the other is removed.
    const struct {
        const char* step;
        std::function<void()> change;
        const char* expected;  // what "tab/print.ini" resolves to, below the temporary folder
    } steps[] = {
        {"nothing there", [] {}, "TAB/print.ini"},
        {"a file made", [&] { std::ofstream(tab / "PRINT.ini") << "x"; }, "TAB/PRINT.ini"},
        {"another case beside it", [&] { std::ofstream(tab / "Print.INI") << "y"; }, "TAB/PRINT.ini"},
        {"the first removed", [&] { fs::remove(tab / "PRINT.ini"); }, "TAB/Print.INI"},
        {"renamed", [&] { fs::rename(tab / "Print.INI", tab / "print.Ini"); }, "TAB/print.Ini"},
        {"removed", [&] { fs::remove(tab / "print.Ini"); }, "TAB/print.ini"},
        {"made again", [&] { std::ofstream(tab / "PRINT.INI") << "z"; }, "TAB/PRINT.INI"},
    };
    for (const auto& step : steps) {
        step.change();
        // Looked up twice in each step: right after the change, then again with the folder's time
        // set back. The second look leaves the listing that the next step's change has to
        // overrule.
        EXPECT_EQ(vorla::platform::ResolvePath(Path("tab/print.ini")), Path(step.expected)) << step.step;
        settle();
        EXPECT_EQ(vorla::platform::ResolvePath(Path("tab/print.ini")), Path(step.expected)) << step.step << ", kept";
    }
    // The same folder name made anew (another inode) is listed again.
    fs::remove_all(tab);
    fs::create_directories(tab);
    std::ofstream(tab / "Print.ini") << "w";
    settle();
    EXPECT_EQ(vorla::platform::ResolvePath(Path("tab/print.ini")), Path("TAB/Print.ini"));
}

TEST_F(FilesTest, ReadersAnswerNothingForWhatIsNotAReadableFile) {
    fs::create_directories(dir_.path() / "folder");
    for (const std::string& path : {Path("folder"), Path("FOLDER/"), Path("missing.txt"), Path("folder/missing")}) {
        EXPECT_FALSE(vorla::platform::ReadFile(path).has_value()) << path;
        EXPECT_FALSE(vorla::platform::ReadTextLines(path).has_value()) << path;
    }
}

TEST_F(FilesTest, ReadsEveryByteOfAFileOfAnySize) {
    // Empty, one byte, every byte value, and sizes about the reader's chunks and the page.
    for (const std::size_t size : {0u, 1u, 256u, 4095u, 4096u, 4097u, 65536u, 300001u}) {
        std::string bytes(size, '\0');
        // Every block of 256 holds all byte values, as 7 is odd, and starts one higher than the
        // last: byte 0 is 0, byte 1 is 7, byte 256 is 1. A lost or swapped block therefore shows,
        // as does a reader that stops at a zero byte.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
        std::ofstream(dir_.path() / "any.bin", std::ios::binary | std::ios::trunc) << bytes;
        const std::optional<std::string> read = vorla::platform::ReadFile(Path("ANY.bin"));
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(*read, bytes) << size;
    }
}

TEST_F(FilesTest, ReadsAFileThatHasNoSizeToItsEnd) {
    // A file whose size says nothing (a pipe) is read until it ends.
    const fs::path fifo = dir_.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text(10000, 'x');
    // Opening a pipe to write waits until someone opens it to read, so the writer needs its own
    // thread; on this one the test would hang.
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
    const std::optional<std::string> read = vorla::platform::ReadFile(fifo.string());
    // Joined before the ASSERT, which returns on failure: destroying a thread that is still
    // joinable ends the whole program.
    writer.join();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);
}

TEST_F(FilesTest, CreatesDirectoriesOneLevelOrAChain) {
    EXPECT_EQ(vorla::platform::CreateDirectory(Path("a")), vorla::platform::CreateDirectoryResult::Created);
    EXPECT_EQ(vorla::platform::CreateDirectory(Path("A")), vorla::platform::CreateDirectoryResult::AlreadyExists);
    // Fails because x does not exist: CreateDirectory makes the last level only, while
    // CreateDirectories below makes the whole chain.
    EXPECT_EQ(vorla::platform::CreateDirectory(Path("x/y")), vorla::platform::CreateDirectoryResult::Failed);
    EXPECT_TRUE(vorla::platform::CreateDirectories(Path("x/y/z")));
    EXPECT_TRUE(fs::is_directory(dir_.path() / "x/y/z"));
}

TEST_F(FilesTest, TextLinesReadWithEitherLineEndAndWrittenWithCrLf) {
    // Written in binary so the mixed line ends stay as given. The empty line counts as a line, and
    // so does "last", which has no line end.
    std::ofstream(dir_.path() / "in.txt", std::ios::binary) << "one\r\ntwo\nthree\r\n\r\nlast";
    auto lines = vorla::platform::ReadTextLines(Path("IN.TXT"));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_FALSE(vorla::platform::ReadTextLines(Path("missing.txt")));

    ASSERT_TRUE(vorla::platform::WriteTextLines(Path("out.txt"), {"a", "b"}));
    EXPECT_EQ(*vorla::platform::ReadFile(Path("out.txt")), "a\r\nb\r\n");
    // The second write replaces the file instead of adding to it, and the last line gets its line
    // end too.
    ASSERT_TRUE(vorla::platform::WriteTextLines(Path("out.txt"), {"c"}, vorla::platform::LineEnd::Lf));
    EXPECT_EQ(*vorla::platform::ReadFile(Path("out.txt")), "c\n");
    // Adds the text as it is, without a line end, to the file found under another case.
    ASSERT_TRUE(vorla::platform::AppendToFile(Path("OUT.txt"), "d"));
    EXPECT_EQ(*vorla::platform::ReadFile(Path("out.txt")), "c\nd");
    EXPECT_FALSE(vorla::platform::WriteFile(Path("no/such/dir/f"), "x"));
}

TEST_F(FilesTest, RemovesFilesFoldersAndTreesWithoutFollowingLinks) {
    fs::create_directories(dir_.path() / "t/u");
    std::ofstream(dir_.path() / "t/u/f") << "x";
    fs::create_directories(dir_.path() / "keep");
    std::ofstream(dir_.path() / "keep/k") << "k";
    // A link inside the tree to a folder outside it: removing the tree must take the link and
    // leave keep/k.
    fs::create_directory_symlink(dir_.path() / "keep", dir_.path() / "t/link");
    EXPECT_FALSE(vorla::platform::RemoveDirectory(Path("t")));  // not empty
    EXPECT_FALSE(vorla::platform::RemoveFile(Path("t")));
    auto names = vorla::platform::ListDirectory(Path("t"));
    ASSERT_TRUE(names);
    // The folder u and the link; the link counts as one entry and is not entered.
    EXPECT_EQ(names->size(), 2u);
    EXPECT_TRUE(vorla::platform::RemoveTree(Path("T")));
    EXPECT_FALSE(fs::exists(dir_.path() / "t"));
    EXPECT_TRUE(fs::exists(dir_.path() / "keep/k"));
    EXPECT_FALSE(vorla::platform::RemoveTree(Path("t")));
    EXPECT_TRUE(vorla::platform::RemoveFile(Path("keep/K")));
    // Succeeds only because the line before emptied the folder; on t, which was not empty, the
    // same call failed.
    EXPECT_TRUE(vorla::platform::RemoveDirectory(Path("keep")));
}

TEST_F(FilesTest, BareNamesLiveInTheWindowsDirectory) {
    // The directory is shared by the whole process, so the old value is noted before it is changed
    // and is set again at the end for the tests that follow.
    const std::string saved = vorla::platform::GetWindowsDirectory();
    vorla::platform::SetWindowsDirectory(dir_.path().string());
    ASSERT_TRUE(vorla::platform::WriteFile("win.ini", "[Vorla]\r\n"));
    EXPECT_TRUE(fs::exists(dir_.path() / "win.ini"));
    EXPECT_TRUE(vorla::platform::FileExists("WIN.INI"));
    vorla::platform::SetWindowsDirectory(saved);
}

}  // namespace
