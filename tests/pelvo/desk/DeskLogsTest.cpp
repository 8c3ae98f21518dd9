// The desk logs and the offline transaction file: record layouts, the capacity ring,
// bounded lines, private files, saves that never lose the old file, and the upload's
// batches against the stand-in server.
#include "pelvo/desk/DeskLogs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circulation/LoanRecords.h"
#include "support/StandInServiceFixture.h"
#include "support/TempDir.h"

namespace vorla::pelvo {
namespace {

// Binary mode keeps the CR LF pairs as they are stored, so sizes and offsets in the tests are true
// file offsets. A file that can't be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mask drops the file type bits and leaves the permission bits. The struct starts zeroed, so a
// failed stat gives 0, which cannot pass for 0600.
int Mode(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return static_cast<int>(st.st_mode & 0777);
}

// The test framework builds a new fixture for each test, so every test works in its own directory
// and file names may repeat between tests.
class DeskLogFiles : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
};

TEST_F(DeskLogFiles, LoanAndReturnRecordsRoundTripByteForByte) {
    LoanLog log(10);
    log.AddLoan({"P0001", "Dr", "Ada Reader", "LIB01", "BC-1", 123, 4, 20261217, 1530});
    // These texts are longer than their columns: 20 characters go into 12, 150 into 100 and 7 into
    // 5. The title and the barcode fit.
    log.AddLoan({std::string(20, 'X'), "Prof.", std::string(150, 'N'), "LIB0123", "BC-2", 1234567890, 77, 20261218,
                 905});
    ASSERT_EQ(log.Save(Path("loan.log")), 0);
    const std::string bytes = Slurp(dir.path() / "loan.log");
    // Each line starts with the record's length as four digits. The loan record is 184 characters,
    // so it ends at offset 188 and the line end follows there.
    EXPECT_EQ(bytes.substr(0, 4), "0184");
    EXPECT_EQ(bytes.substr(4 + 184, 2), "\r\n");

    LoanLog again(10);
    ASSERT_EQ(again.Load(Path("loan.log")), 0);
    ASSERT_EQ(again.Count(), 2);
    LoanLogEntry e;
    ASSERT_NE(again.GetLoan(0, &e), nullptr);
    EXPECT_EQ(e.patronId, "P0001");
    EXPECT_EQ(e.patronTitle, "Dr");
    EXPECT_EQ(e.patronName, "Ada Reader");
    EXPECT_EQ(e.itemLibrary, "LIB01");
    EXPECT_EQ(e.itemBarcode, "BC-1");
    EXPECT_EQ(e.documentNumber, 123);
    EXPECT_EQ(e.itemSequence, 4);
    EXPECT_EQ(e.date, 20261217);
    EXPECT_EQ(e.time, 1530);
    // Texts are cut to their widths.
    again.GetLoan(1, &e);
    EXPECT_EQ(e.patronId, std::string(12, 'X'));
    EXPECT_EQ(e.patronName.size(), 100u);
    EXPECT_EQ(e.itemLibrary, "LIB01");
    // Indexes start at 0, so with two records index 2 is already past the end and gives null.
    EXPECT_EQ(again.GetLoan(2, &e), nullptr);
    // Saving what was loaded must give the same bytes: the cut happens when a record is added, and
    // a further load and save may not change anything more.
    ASSERT_EQ(again.Save(Path("loan2.log")), 0);
    EXPECT_EQ(Slurp(dir.path() / "loan2.log"), bytes);

    ReturnLog returns(5);
    returns.AddReturn({"SUB01", "BC-9", "P9", "KEY000000009", "Ms", "Bea", 9, 1, 20261201, 800, 20261217, 1700});
    ASSERT_EQ(returns.Save(Path("return.log")), 0);
    ReturnLog back(5);
    ASSERT_EQ(back.Load(Path("return.log")), 0);
    ReturnLogEntry r;
    ASSERT_NE(back.GetReturn(0, &r), nullptr);
    EXPECT_EQ(back.GetAt(0)->size(), 208u);
    EXPECT_EQ(r.patronKey, "KEY000000009");
    EXPECT_EQ(r.secondDate, 20261217);
    EXPECT_EQ(r.secondTime, 1700);
}

// The 12 characters fill the library column (5) and the first 7 of the barcode. Everything after
// that counts as blanks, which read as 0 in a number and as an empty string in a text.
TEST_F(DeskLogFiles, ShortRecordsReadAsBlankFilled) {
    LoanLog log(3);
    log.Append("LIB01BARCODE");
    LoanLogEntry e;
    ASSERT_NE(log.GetLoan(0, &e), nullptr);
    EXPECT_EQ(e.itemLibrary, "LIB01");
    EXPECT_EQ(e.itemBarcode, "BARCODE");
    EXPECT_EQ(e.documentNumber, 0);
    EXPECT_EQ(e.patronName, "");
}

TEST_F(DeskLogFiles, TheRingKeepsTheNewestCapacityRecords) {
    DeskLog log(3);
    // Five records go into room for three, so "a" and "b" are pushed out and index 0 is the oldest
    // one left, "c".
    for (const char* r : {"a", "b", "c", "d", "e"}) log.Append(r);
    ASSERT_EQ(log.Count(), 3);
    EXPECT_EQ(*log.GetAt(0), "c");
    EXPECT_EQ(*log.GetAt(2), "e");
    // Removing the oldest record moves the others down one index. An index out of range, such as 7
    // below, is ignored.
    log.RemoveAt(0);
    EXPECT_EQ(*log.GetAt(0), "d");
    log.RemoveAt(7);
    EXPECT_EQ(log.Count(), 2);

    // Loading a longer file keeps only the newest three.
    std::ofstream(dir.path() / "many.log", std::ios::binary) << "00011\r\n00012\r\n00013\r\n00014\r\n00015\r\n";
    // Each line in this file is a length of 0001 and a record of one digit, so "00013" is the
    // record "3". The records 1 and 2 are dropped.
    ASSERT_EQ(log.Load(Path("many.log")), 0);
    ASSERT_EQ(log.Count(), 3);
    EXPECT_EQ(*log.GetAt(0), "3");
}

TEST_F(DeskLogFiles, LineLimitsAndBadLines) {
    // With its four length digits the longer allowed record makes a line of 1000 characters before
    // the line end; one more character makes 1001 and is refused.
    const std::string r996(996, 'A');
    const std::string r997(997, 'B');
    std::string file;
    file += "0996" + r996 + "\r\n";                   // the longest record: kept
    file += "0997" + r997 + "\r\n";                   // over the limit: skipped whole
    file += "0010" + std::string(2000, 'C') + "\n";   // an over-long line: skipped whole, not split
    file += "0003\n";                                 // too short
    file += "abcdXYZ\n";                              // no length
    file += "0000XYZ\n";                              // length 0
    file += "0005ab\n";                               // shorter than its length: blank-filled
    std::ofstream(dir.path() / "limits.log", std::ios::binary) << file;
    DeskLog log(10);
    ASSERT_EQ(log.Load(Path("limits.log")), 0);
    // Seven lines were written and two survive: the 996-character record and the padded one. A bad
    // line doesn't stop the load, which still returns 0 and goes on with the next line.
    ASSERT_EQ(log.Count(), 2);
    EXPECT_EQ(*log.GetAt(0), r996);
    EXPECT_EQ(*log.GetAt(1), "ab   ");
    // A record that cannot make a line of the file is refused.
    EXPECT_TRUE(log.Append(r996));
    EXPECT_FALSE(log.Append(r997));
    // The log held three records here. A load that finds no file returns -1 and leaves the log
    // empty rather than with its former contents.
    EXPECT_EQ(log.Load(Path("missing.log")), -1);
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(DeskLogFiles, SavedFilesArePrivateAndAFailedSaveKeepsTheOldFile) {
    DeskLog log(10);
    log.Append("first");
    ASSERT_EQ(log.Save(Path("desk.log")), 0);
    EXPECT_EQ(Mode(dir.path() / "desk.log"), 0600);
    const std::string before = Slurp(dir.path() / "desk.log");

    // Eight records of 500 characters need over 4000 bytes in the file, well past the limit of
    // 1000 set below, so the save cannot complete.
    for (int i = 0; i < 8; ++i) log.Append(std::string(500, 'x'));
    // Writing beyond the size limit fails part way: the old log must survive.
    std::signal(SIGXFSZ, SIG_IGN);
    // By default, writing past this limit ends the process with SIGXFSZ. With the signal ignored
    // the write fails with an error instead, which the save has to report.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowering the soft limit alone lets the process raise it again afterwards; a lowered hard
    // limit could not be raised without privileges.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int rc = log.Save(Path("desk.log"));
    // The limit holds for the whole process, so it is put back before any check can fail or write
    // output.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(Slurp(dir.path() / "desk.log"), before);
    EXPECT_EQ(log.Save((dir.path() / "no" / "such" / "desk.log").string()), -1);
}

TEST(BlockListTest, AddGetRemoveClear) {
    BlockList list;
    EXPECT_EQ(list.Add("ab", 2), 1);
    // The length is passed separately, so a zero byte inside a block is kept. The comparison below
    // needs an explicit length too, or its string would end after "c".
    EXPECT_EQ(list.Add("c\0d", 3), 2);
    EXPECT_EQ(list.GetAt(1)->size(), 3u);
    EXPECT_EQ(list.GetAt(2), nullptr);
    list.RemoveAt(0);
    EXPECT_EQ(*list.GetAt(0), std::string("c\0d", 3));
    list.RemoveAt(5);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// --- The offline file against the stand-in server ------------------------------------------

class OfflineFileTest : public test::StandInServiceFixture {
  protected:
    std::string Data() const { return (dir.path() / "offpelvo.dat").string(); }
    std::string Log() const { return (dir.path() / "offpelvo.log").string(); }
    // The numbers make each line distinct, so a test can tell which lines were sent and which are
    // left.
    void Fill(OfflinePelvoFile& file, int lines) {
        for (int i = 0; i < lines; ++i) file.AddLoan("P" + std::to_string(i), "B" + std::to_string(i));
    }
    std::vector<std::string> DataLines() const {
        std::vector<std::string> lines;
        ReadBoundedLines(Data(), 4096, lines);
        return lines;
    }
    // The line counts of the uploads the server received.
    std::vector<long> SentCounts(std::size_t from = 0) const {
        std::vector<long> counts;
        // Every request from the given index on is decoded as a C0434 record, so a caller that has
        // sent other requests must start after them.
        for (std::size_t i = from; i < server.Requests().size(); ++i) counts.push_back(Sent<C0434Record>(i)->lineCount);
        return counts;
    }
    // The reply stands for all later uploads, unlike a queued one, and carries one answer line
    // each time.
    void ReplyOk() {
        Reply<C0434Record>("", [](C0434Record& r) {
            r.lineCount = 1;
            r.lines = test::Entries({std::string(120, 'A')});
        });
    }
    // Runs the upload as the offline dialog does; the last status.
    int Upload(OfflinePelvoFile& file, int batch) {
        auto result = file.PrepareUpload(batch);
        if (result.status != 0)
            return result.status;
        // The body runs once before More is asked, so an empty file still sends one upload with no
        // lines. A status other than 0 ends the loop at once.
        do {
            result = file.UploadNextBatch("LIB01");
        } while (result.status == 0 && file.More());
        return result.status;
    }
};

TEST_F(OfflineFileTest, TransactionsArePrivateFixedWidthLines) {
    OfflinePelvoFile file(Data(), Log(), "LIB01");
    EXPECT_FALSE(file.HasData());
    EXPECT_TRUE(std::filesystem::exists(Data()));
    EXPECT_EQ(file.AddLoan("PATRON1", "ITEM-1").status, 0);
    EXPECT_EQ(file.AddReturn("ITEM-2").status, 0);
    EXPECT_TRUE(file.HasData());
    EXPECT_EQ(Mode(Data()), 0600);
    const auto lines = DataLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), OfflinePelvoFile::kLineLength);
    // The type letter stands at offset 12, the item at 13 with 80 characters and the patron at 93
    // with 255, which makes 348 characters in a line. A return leaves the patron blank.
    EXPECT_EQ(lines[0].substr(12, 1), "L");
    EXPECT_EQ(lines[0].substr(13, 80), test::Padded("ITEM-1", 80));
    EXPECT_EQ(lines[0].substr(93, 255), test::Padded("PATRON1", 255));
    EXPECT_EQ(lines[1].substr(12, 1), "R");
    EXPECT_EQ(lines[1].substr(93), std::string(255, ' '));
    // A second object on the same paths sees the data, so HasData depends on the file and not on
    // what this object added.
    OfflinePelvoFile reopened(Data(), Log(), "LIB01");
    EXPECT_TRUE(reopened.HasData());
    reopened.ClearData();
    EXPECT_FALSE(reopened.HasData());
    EXPECT_TRUE(DataLines().empty());
}

struct BatchCase {
    int lines;
    int batch;
    std::vector<long> sent;
};

class OfflineBatches : public OfflineFileTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(OfflineBatches, SendsEveryLineOnceInBatches) {
    const BatchCase& c = GetParam();
    OfflinePelvoFile file(Data(), Log(), "LIB01");
    Fill(file, c.lines);
    ReplyOk();
    EXPECT_EQ(Upload(file, c.batch), 0);
    EXPECT_EQ(SentCounts(), c.sent);
    EXPECT_FALSE(file.More());
    EXPECT_TRUE(DataLines().empty());
    // Every answer is kept, one a batch here.
    ASSERT_EQ(file.ReadLog().status, 0);
    EXPECT_EQ(file.Answers().size(), c.sent.size());
    EXPECT_EQ(Mode(Log()), 0600);
}

// A batch shorter than the size in use ends the upload. Ten lines by five give two full batches,
// so an empty third one follows; 250 by 100 end with the short 50. A size of 200 is held to 143
// lines, leaving 107, and a size of 0 works as 1.
INSTANTIATE_TEST_SUITE_P(Sizes, OfflineBatches,
                         ::testing::Values(BatchCase{10, 5, {5, 5, 0}}, BatchCase{250, 100, {100, 100, 50}},
                                           BatchCase{250, 200, {143, 107}}, BatchCase{3, 0, {1, 1, 1, 0}},
                                           BatchCase{0, 5, {0}}));

TEST_F(OfflineFileTest, AFailedBatchLeavesExactlyTheUnsentLines) {
    OfflinePelvoFile file(Data(), Log(), "LIB01");
    Fill(file, 12);
    const auto all = DataLines();
    Queue<C0434Record>("", [](C0434Record& r) { r.lineCount = 0; });
    Status("C0434", "", 4);
    EXPECT_EQ(Upload(file, 5), 4);
    const auto left = DataLines();
    ASSERT_EQ(left.size(), 7u);
    EXPECT_EQ(left.front(), all[5]);
    EXPECT_EQ(left.back(), all[11]);
    EXPECT_TRUE(file.HasData());
    // The next upload sends only those.
    const std::size_t before = server.Requests().size();
    ReplyOk();
    EXPECT_EQ(Upload(file, 5), 0);
    // Seven lines remain, so the batches are 5 and 2, and the short second one ends the upload
    // without an empty batch.
    EXPECT_EQ(SentCounts(before), (std::vector<long>{5, 2}));
}

TEST_F(OfflineFileTest, TheAnswerLogShowsOnlyFullLines) {
    OfflinePelvoFile file(Data(), Log(), "LIB01");
    // The item takes 80 characters and the patron 255, so the flag is at offset 335 and the
    // message starts at 336. The padding is trimmed when the line is read.
    std::string good = test::Padded("ITEM-1", 80) + test::Padded("PATRON", 255) + "Y" + "Loaned";
    // Of these four lines the first is shown. The others are one with a blank in front, one too
    // short for the columns and one of 9000 characters.
    std::ofstream(Log(), std::ios::binary) << good << "\r\n"
                                           << " " << good << "\r\n"
                                           << "short\r\n"
                                           << std::string(9000, 'Z') << "\r\n";
    ASSERT_EQ(file.ReadLog().status, 0);
    ASSERT_EQ(file.Answers().size(), 1u);
    EXPECT_EQ(file.Answers()[0].first, "ITEM-1");
    EXPECT_EQ(file.Answers()[0].second, "PATRON");
    EXPECT_EQ(file.Answers()[0].flag, 'Y');
    EXPECT_EQ(file.Answers()[0].message, "Loaned");
    file.ClearLog();
    EXPECT_TRUE(file.Answers().empty());
}

}  // namespace
}  // namespace vorla::pelvo
