/*
 * Checks LineLog, a list of text lines with the capacity given to its constructor, first in memory
 * and then through files. Lines reads a log back into a vector, so that a test can compare the
 * whole content at once. The file tests write a file by hand or through Save and look at what Load
 * makes of it. In a file an entry is a four-digit length followed by the text, so "0003abc" stands
 * for "abc".
 */
#include "linelog/LineLog.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

std::vector<std::string> Lines(const LineLog& log) {
    std::vector<std::string> lines;
    for (int i = 0; i < log.GetCount(); ++i) lines.emplace_back(log.GetLine(i), static_cast<size_t>(log.GetLineLength(i)));
    return lines;
}

void Add(LineLog& log, const std::string& text) { log.Append(text.data(), static_cast<int>(text.size())); }

TEST(LineLog, AFullLogDropsTheOldestLine) {
    LineLog log(3);
    for (const char* t : {"a", "b", "c", "d"}) Add(log, t);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(log.GetLine(3), nullptr);
    EXPECT_EQ(log.GetLine(-1), nullptr);
    log.Add("e", 1);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"c", "d", "e"}));
}

TEST(LineLog, RemoveAtAndClear) {
    LineLog log(5);
    for (const char* t : {"a", "b", "c"}) Add(log, t);
    log.RemoveAt(1);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"a", "c"}));
    // Two lines are left, at 0 and 1, so 2 is just past the end; it and -1 are ignored.
    log.RemoveAt(2);
    log.RemoveAt(-1);
    EXPECT_EQ(log.GetCount(), 2);
    log.Clear();
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_EQ(log.GetLine(0), nullptr);
}

TEST(LineLog, AppendCopiesExactlyLengthBytes) {
    LineLog log(2);
    log.Append("abcdef", 3);
    EXPECT_STREQ(log.GetLine(0), "abc");
    // A log with no capacity takes the call and stores nothing.
    LineLog none(0);
    none.Append("x", 1);
    EXPECT_EQ(none.GetCount(), 0);
}

class LineLogFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& content) {
        const auto path = dir_.path() / "server_trans.log";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    vorla::test::TempDir dir_;
};

TEST_F(LineLogFileTest, LoadSkipsBadLinesAndPadsShortOnes) {
    LineLog log(10);
    // Entries with length 0, without four leading digits or with length 997 are skipped. "0005abc"
    // loses its carriage return and is padded with two blanks to the five characters it announces.
    ASSERT_EQ(log.Load(Write("0003abc\n0000abc\n12ab\n0005abc\r\n0997" + std::string(997, 'x') + "\nabcd\n0002xy\n")), 0);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"abc", "abc  ", "xy"}));
}

TEST_F(LineLogFileTest, LoadKeepsTheNewestLinesOfALongFile) {
    std::string content;
    for (int i = 0; i < 600; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "0004%04d\n", i);
        content += line;
    }
    LineLog log(500);
    ASSERT_EQ(log.Load(Write(content)), 0);
    ASSERT_EQ(log.GetCount(), 500);
    // Of 600 entries the log has room for 500, so 0000 to 0099 are dropped.
    EXPECT_STREQ(log.GetLine(0), "0100");
    EXPECT_STREQ(log.GetLine(499), "0599");

    std::string short499;
    for (int i = 0; i < 499; ++i) short499 += "0001z\n";
    ASSERT_EQ(log.Load(Write(short499)), 0);
    // The full log from before is replaced, not added to; otherwise it would still hold 500.
    EXPECT_EQ(log.GetCount(), 499);
}

TEST_F(LineLogFileTest, SaveThenLoadGivesTheSameEntries) {
    LineLog log(10);
    for (const char* t : {"first line", "  padded  ", "x"}) Add(log, t);
    const std::string path = (dir_.path() / "out.log").string();
    ASSERT_EQ(log.Save(path), 0);
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "0010first line\r\n0010  padded  \r\n0001x\r\n");
    LineLog back(10);
    ASSERT_EQ(back.Load(path), 0);
    EXPECT_EQ(Lines(back), Lines(log));
}

TEST_F(LineLogFileTest, SaveKeepsUnwritableLinesReadable) {
    LineLog log(10);
    Add(log, "two\nlines");
    Add(log, std::string(1200, 'y'));
    const std::string path = (dir_.path() / "out.log").string();
    ASSERT_EQ(log.Save(path), 0);
    LineLog back(10);
    ASSERT_EQ(back.Load(path), 0);
    // The line break is saved as a blank, and the long line is cut to 996 characters, one less
    // than the length Load skips above.
    EXPECT_EQ(Lines(back), (std::vector<std::string>{"two lines", std::string(996, 'y')}));
}

TEST_F(LineLogFileTest, FilesThatCannotBeOpened) {
    LineLog log(3);
    Add(log, "kept");
    EXPECT_EQ(log.Save((dir_.path() / "no/dir/f.log").string()), -1);
    EXPECT_EQ(log.Load((dir_.path() / "missing.log").string()), -1);
    // A load that fails still empties the log, hence the new entry before the second attempt.
    EXPECT_EQ(log.GetCount(), 0);
    Add(log, "kept");
    EXPECT_EQ(log.Load(dir_.path().string()), -1);  // a folder in the file's place
    EXPECT_EQ(log.GetCount(), 0);
}

}  // namespace
