// The local record file and the document block: their line forms, limits,
// refusals and the numbering of new local files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "core/ClientSettings.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {
namespace {

using requests::DocumentBlock;

// Puts raw bytes or block text into a CatalogDocument and compares what comes out byte for byte,
// so a change to either form shows up at once. Text enters through a file in the doc folder, a
// hand-built DocumentBlock or direct inserts, and leaves through SaveLocal, SaveTemplate or
// BuildDocumentBlock. Calls that open, save, build or read a block return 1 on success and 0 on
// refusal, and the refusal tests also look at the scripted message boxes. Tests that refuse input
// over an existing record first insert a "Kept" field, which must survive.
class MrcFileTest : public CatalogFixture {
  protected:
    // Reads a file of the doc folder into a new document.
    std::unique_ptr<CatalogDocument> Read(const std::string& name, const std::string& bytes) {
        Write(session.DocFolder() / name, bytes);
        auto d = std::make_unique<CatalogDocument>(nullptr);
        // A failed open is reported together with the message box texts, but the expectation does
        // not stop the test and the document is still returned. Check the entry count before
        // indexing into it.
        EXPECT_EQ(d->OpenLocal(name), 1) << Boxes();
        return d;
    }
    // Prefixes each line with its byte count in four digits, so "FMT  LBK" becomes "0008FMT  LBK".
    // The count of lines and the total, prefixes included, match the text, so the result is a
    // valid block until a test alters it. A line over 9999 bytes would get a fifth digit and break
    // the form.
    static DocumentBlock Block(const std::vector<std::string>& lines, long number = 7) {
        DocumentBlock b;
        b.documentNumber = number;
        for (const auto& l : lines) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04zu", l.size());
            b.text += digits + l;
        }
        b.fieldCount = static_cast<long>(lines.size());
        b.totalLength = static_cast<long>(b.text.size());
        return b;
    }
};

// The input order is deliberately mixed. Header lines are pulled out of the entries whatever their
// place, and LDR becomes entry 0 although it follows 245 in the file.
TEST_F(MrcFileTest, AFileReadsAndWritesBackInHeaderOrder) {
    auto d = Read("REC.MRC",
                  "CAT   L $$aCLERK$$b20260101\r\n"
                  "245 0 L $$aTitle\r\n"
                  "FMT   L BK\r\n"
                  "LDR   L 00000nam\r\n"
                  "DB    L LIB01\r\n"
                  "SYSID L 12\r\n");
    EXPECT_EQ(d->Db(), "LIB01");
    EXPECT_EQ(d->SysId(), 12);
    EXPECT_EQ(d->Fmt(), "BK");
    ASSERT_EQ(d->EntryCount(), 2);
    EXPECT_EQ(d->Entry(0).TagText(), "LDR  ");
    EXPECT_EQ(d->Entry(1).TagText(), "245 0");
    EXPECT_EQ(d->cursorColumn, 7);
    ASSERT_EQ(d->SaveLocal(), 1);
    EXPECT_EQ(File(session.DocFolder() / "REC.MRC"),
              "CAT   L $$aCLERK$$b20260101\r\n"
              "DB    L LIB01\r\n"
              "SYSID L 12\r\n"
              "FMT   L BK\r\n"
              "LDR   L 00000nam\r\n"
              "245 0 L $$aTitle\r\n");
}

TEST_F(MrcFileTest, ShortLinesAndBareLineFeeds) {
    // Both "500   L" and "650  0L" are exactly 7 characters, with the script letter last, so they
    // give the two entries. The lines "12" and a lone tab are too short to hold a tag, indicators
    // and script.
    auto d = Read("SHORT.MRC", "500   L\n12\n\t\n650  0L\r\n");
    // The 7-character line is a field with one blank; shorter lines are skipped.
    ASSERT_EQ(d->EntryCount(), 2);
    EXPECT_EQ(U8(d->Entry(0).text), " ");
    ASSERT_EQ(d->SaveLocal(), 1);
    // The saved line is 9 characters before the line end: the 7 that were read, the separating
    // blank and the one-blank text.
    EXPECT_NE(File(session.DocFolder() / "SHORT.MRC").find("500   L  \r\n"), std::string::npos);
}

TEST_F(MrcFileTest, LongLinesAreReadAndWrittenWhole) {
    const std::string text(1900, 'x');
    const std::string line = "505 0 L $$a" + text + "$$t" + text + "$$g" + text;  // over 5000 bytes
    auto d = Read("LONG.MRC", line + "\r\n");
    // Each subfield is an entry of its own, so one 505 line gives three entries and is joined into
    // one line again on saving.
    ASSERT_EQ(d->EntryCount(), 3);
    EXPECT_EQ(d->Entry(2).text.size(), 1900u);
    ASSERT_EQ(d->SaveLocal(), 1);
    // The file had no header lines, so saving supplies LOCAL, 0 and an empty FMT.
    EXPECT_EQ(File(session.DocFolder() / "LONG.MRC"),
              "DB    L LOCAL\r\nSYSID L 0\r\nFMT   L \r\n" + line + "\r\n");
}

// The record is opened with a real base, a system number and a CAT line. The template must carry
// none of these over, or a record started from it would look like an existing one.
TEST_F(MrcFileTest, ATemplateAlwaysSaysLocalAndZero) {
    auto d = Read("T.MRC", "DB    L LIB01\r\nSYSID L 44\r\nCAT   L x\r\n245   L $$aT\r\n");
    ASSERT_EQ(d->SaveTemplate(), 1);
    EXPECT_EQ(File(session.TemplateFolder() / "T.MRC"),
              "DB    L LOCAL\r\nSYSID L 0\r\nFMT   L \r\n245   L $$aT\r\n");
}

TEST_F(MrcFileTest, CutSubfieldsAreNamedAndNotSent) {
    const std::string longText(2100, 'y');
    Write(session.DocFolder() / "CUT.MRC", "520   L $$a" + longText + "\r\n245   L $$aT\r\n");
    CatalogDocument d(nullptr);
    script->AnswerMessageBox(win::cmd::Ok);
    ASSERT_EQ(d.OpenLocal("CUT.MRC"), 1);
    ASSERT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_NE(Boxes().find("520"), std::string::npos) << Boxes();
    EXPECT_EQ(d.Entry(0).text.size(), DocumentEntry::kMaxText);
    DocumentBlock block;
    long line = 0;
    // The cut is remembered after the open: the block is refused while the entry still holds
    // shortened text, so a truncated field cannot replace the full one on the server.
    EXPECT_EQ(d.BuildDocumentBlock(block, line, true), 0);
    EXPECT_NE(script->MessageBoxes().back().text.find("520"), std::string::npos);
    // Once the cataloguer has set the text again, the field goes.
    d.MutableEntry(0).SetText(U"short");
    EXPECT_EQ(d.BuildDocumentBlock(block, line, true), 1);
}

TEST_F(MrcFileTest, TooManyEntriesOrCatLinesAreRefusedWhole) {
    std::string many;
    for (int i = 0; i < 5001; ++i) many += "500   L $$aX\r\n";
    std::string cats;
    for (int i = 0; i < 1001; ++i) cats += "CAT   L $$aX\r\n";
    for (const std::string& bytes : {many, cats}) {
        Write(session.DocFolder() / "BIG.MRC", bytes);
        CatalogDocument d(nullptr);
        d.InsertEntryParts("245  ", U'L', "$$aKept", 0);
        // The script is shared by both passes of the loop, so the boxes are counted as a
        // difference.
        const std::size_t boxes = script->MessageBoxes().size();
        EXPECT_EQ(d.OpenLocal("BIG.MRC"), 0);
        EXPECT_EQ(script->MessageBoxes().size(), boxes + 1);
        ASSERT_EQ(d.EntryCount(), 1);
        EXPECT_EQ(U8(d.Entry(0).text), "Kept");
    }
    // 5000 fields are still accepted, and the DB, SYSID and FMT lines do not count towards them.
    std::string exactly;
    for (int i = 0; i < 5000; ++i) exactly += "500   L $$aX\r\n";
    auto d = Read("FULL.MRC", "DB    L LIB01\r\nSYSID L 1\r\nFMT   L BK\r\n" + exactly);
    EXPECT_EQ(d->EntryCount(), 5000);
}

TEST_F(MrcFileTest, HostileFileNamesNameNoPath) {
    for (const char* name : {"../escape.MRC", "a/b.MRC", "..", ""}) {
        CatalogDocument d(nullptr);
        EXPECT_EQ(d.OpenLocal(name), 0) << name;
        EXPECT_FALSE(d.SetFileName(name)) << name;
    }
    EXPECT_FALSE(fs::exists(session.profile / "catalog" / "escape.MRC"));
}

TEST_F(MrcFileTest, AFailedWriteKeepsTheOldFile) {
    auto d = Read("KEEP.MRC", "245   L $$aOld\r\n");
    const std::string before = File(session.DocFolder() / "KEEP.MRC");
    // 20000 ASCII characters take as many bytes in the file, well past the 4096 byte limit set
    // below.
    d->MutableEntry(0).text = DecodeUtf8(std::string(20000, 'n'));
    // A file size limit makes the write fail halfway.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that
    // SaveLocal can handle.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    script->AnswerMessageBox(win::cmd::Ok);
    const int written = d->SaveLocal();
    // The limit and the signal handler are put back before the checks, so that a failed
    // expectation does not leave later writes limited.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(written, 0);
    EXPECT_NE(Boxes().find("KEEP.MRC"), std::string::npos) << Boxes();
    EXPECT_EQ(File(session.DocFolder() / "KEEP.MRC"), before);
}

TEST_F(MrcFileTest, NewLocalNamesSkipTakenNamesAndWrap) {
    WriteProgramGuiSysSetting("Editor", "LocalDocumentNumber", "999");
    CatalogDocument d(nullptr);
    EXPECT_EQ(d.NewLocalName(), "NEW999.MRC");
    std::string value;
    ReadProgramGuiSysSetting("Editor", "LocalDocumentNumber", "", value, 10, 1, 0);
    // After 999 the stored number is 1, not 1000, because names have three digits.
    EXPECT_EQ(value, "1");
    Write(session.DocFolder() / "NEW001.MRC", "245   L $$aUnsent work\r\n");
    EXPECT_EQ(d.NewLocalName(), "NEW002.MRC");
    EXPECT_EQ(File(session.DocFolder() / "NEW001.MRC"), "245   L $$aUnsent work\r\n");
    // A name an open record uses is skipped even without its file.
    CatalogDocument open(nullptr);
    ASSERT_TRUE(open.SetFileName("NEW003.MRC"));
    EXPECT_EQ(d.NewLocalName(), "NEW004.MRC");
    for (const char* odd : {"0", "1000", "abc", "-5"}) {
        WriteProgramGuiSysSetting("Editor", "LocalDocumentNumber", odd);
        fs::remove(session.DocFolder() / "NEW005.MRC");
        // Only the prefix is checked: an unusable setting must still give a name, but which number
        // it falls back to is left open.
        EXPECT_EQ(d.NewLocalName().substr(0, 3), "NEW") << odd;
    }
}

TEST_F(MrcFileTest, AllNamesTakenGivesAMessage) {
    for (int i = 1; i <= 999; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "NEW%03d.MRC", i);
        // An empty file is enough to take a name.
        Write(session.DocFolder() / name, "");
    }
    CatalogDocument d(nullptr);
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(d.NewLocalName(), "");
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
}

TEST_F(MrcFileTest, CatLinesLoseAndRegainTheBlanksAroundTheScript) {
    auto d = Read("CAT.MRC", "CAT   L $$aCLERK\r\nFMT   L BK\r\n245   L $$aT\r\n");
    DocumentBlock block;
    long line = 0;
    ASSERT_EQ(d->BuildDocumentBlock(block, line, false), 1);
    // Each blank beside the script letter goes, so a block line is tag, two indicators, script and
    // text. "CAT  L$$aCLERK" is 6 + 8 = 14 bytes, hence 0014. DB and SYSID have no line in the
    // block.
    EXPECT_EQ(block.text, "0014CAT  L$$aCLERK0008FMT  LBK0010245  L$$aT");
    EXPECT_EQ(block.fieldCount, 3);
    EXPECT_EQ(block.totalLength, static_cast<long>(block.text.size()));
    CatalogDocument back(nullptr);
    ASSERT_EQ(back.ReadDocumentBlock(block), 1);
    ASSERT_EQ(back.CatLines().size(), 1u);
    EXPECT_EQ(back.CatLines()[0], "CAT   L $$aCLERK");
    EXPECT_EQ(back.Fmt(), "BK");
    EXPECT_EQ(back.ServerLineNumber(0), 3);
}

TEST_F(MrcFileTest, TheTrimFlagDropsBlankSubfields) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aTitle$$b   ", 0);
    d.MutableEntry(1).text = U"   ";
    DocumentBlock block;
    long line = 0;
    ASSERT_EQ(d.BuildDocumentBlock(block, line, true), 1);
    // The blank subfield goes with its code, leaving 6 + 8 = 14 bytes. An empty FMT line is still
    // sent, with the minimum length of 6.
    EXPECT_EQ(block.text, "0006FMT  L0014245  L$$aTitle");
    ASSERT_EQ(d.BuildDocumentBlock(block, line, false), 1);
    // Without the flag $$b and its three blanks add 6 bytes, 14 + 6 = 20. The block is reused, so
    // a build must replace the old text, not append to it.
    EXPECT_EQ(block.text, "0006FMT  L0020245  L$$aTitle$$b   ");
}

TEST_F(MrcFileTest, TheCursorLineIsTheCursorFieldsBlockLine) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("LDR  ", U'L', "x", 0);
    d.InsertEntryParts("245  ", U'L', "$$aA$$bB", 1);
    // Entry 2 is $$b, which shares the line of 245 with $$a.
    d.cursorEntry = 2;
    DocumentBlock block;
    long line = 0;
    ASSERT_EQ(d.BuildDocumentBlock(block, line, false), 1);
    EXPECT_EQ(line, 3);  // FMT, LDR, then 245
}

TEST_F(MrcFileTest, ABlockOf45000BytesIsSentAndOneMoreIsRefused) {
    auto build = [](std::size_t lastText) {
        auto d = std::make_unique<CatalogDocument>(nullptr);
        d->SetFmt("BK");  // 4 + 8
        for (int i = 0; i < 22; ++i)
            d->InsertEntryParts("500  ", U'L', "$$a" + std::string(1991, 'x'), d->EntryCount());  // 2004 each
        d->InsertEntryParts("500  ", U'L', "$$a" + std::string(lastText, 'y'), d->EntryCount());
        return d;
    };
    DocumentBlock block;
    long line = 0;
    auto fits = build(887);  // 12 + 22 * 2004 + 4 + 896 = 45000
    ASSERT_EQ(fits->BuildDocumentBlock(block, line, true), 1);
    EXPECT_EQ(block.totalLength, 45000);
    auto over = build(888);
    script->AnswerMessageBox(win::cmd::Ok);
    // Clears the result of the build that fitted, so that a total of 0 below shows the refused
    // build left nothing behind.
    block = {};
    EXPECT_EQ(over->BuildDocumentBlock(block, line, true), 0);
    EXPECT_EQ(script->MessageBoxes().size(), 1u);
    EXPECT_EQ(block.totalLength, 0);
}

TEST_F(MrcFileTest, ASubfieldPastTheLineLimitIsNotDropped) {
    CatalogDocument d(nullptr);
    // Neither subfield is too long alone, but the line would be 6 + 3 + 1500 + 3 + 600 = 2112
    // bytes, where lines of 2000 are accepted. The whole field is refused and named, since sending
    // it without $$t would lose text silently.
    d.InsertEntryParts("505  ", U'L', "$$a" + std::string(1500, 'x') + "$$t" + std::string(600, 'y'), 0);
    DocumentBlock block;
    long line = 0;
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(d.BuildDocumentBlock(block, line, true), 0);
    EXPECT_NE(Boxes().find("505"), std::string::npos) << Boxes();
}

TEST_F(MrcFileTest, DamagedBlocksAreRefusedAndLeaveTheRecord) {
    // The text is 12 + 14 = 26 bytes in two lines. Cutting the total to 23, for example, leaves 7
    // bytes for a second line that claims 10.
    const DocumentBlock good = Block({"FMT  LBK", "245  L$$aT"});
    struct Case {
        const char* name;
        std::function<void(DocumentBlock&)> damage;
    } cases[] = {
        {"length not digits", [](DocumentBlock& b) { b.text[1] = 'x'; }},
        {"length under 6", [](DocumentBlock& b) { b.text.replace(0, 4, "0005"); }},
        {"length past the total", [](DocumentBlock& b) { b.totalLength -= 3; }},
        {"total past 45000", [](DocumentBlock& b) { b.totalLength = 45001; }},
        {"total negative", [](DocumentBlock& b) { b.totalLength = -1; }},
        {"too many lines counted", [](DocumentBlock& b) { b.fieldCount = 3; }},
        {"too few lines counted", [](DocumentBlock& b) { b.fieldCount = 1; }},
        {"a stray length",
         [](DocumentBlock& b) {
             b.text += "00";
             b.totalLength += 2;
         }},
    };
    for (const auto& c : cases) {
        DocumentBlock b = good;
        c.damage(b);
        CatalogDocument d(nullptr);
        d.InsertEntryParts("100  ", U'L', "$$aKept", 0);
        // Differs from the block's number 7, so a refused block that had already set its number
        // would be noticed.
        d.SetSysId(5);
        script->AnswerMessageBox(win::cmd::Ok);
        const std::size_t boxes = script->MessageBoxes().size();
        EXPECT_EQ(d.ReadDocumentBlock(b), 0) << c.name;
        EXPECT_EQ(script->MessageBoxes().size(), boxes + 1) << c.name;
        ASSERT_EQ(d.EntryCount(), 1) << c.name;
        EXPECT_EQ(U8(d.Entry(0).text), "Kept") << c.name;
        EXPECT_EQ(d.SysId(), 5) << c.name;
    }
    // The undamaged block is accepted, which shows that the refusals above come from the damage
    // alone.
    CatalogDocument d(nullptr);
    EXPECT_EQ(d.ReadDocumentBlock(good), 1);
    EXPECT_EQ(d.SysId(), 7);
}

TEST_F(MrcFileTest, TrailingBlanksDroppedByTheCodecReadAsBlanks) {
    DocumentBlock b = Block({"245  L$$aT  ", "500  L  "});
    // The total stays 28 while the text shrinks to 26 bytes. Text shorter than its total is filled
    // up with blanks, unlike a total too small for its lines, which is refused.
    b.text.resize(b.text.size() - 2);  // the wire field lost its last blanks
    CatalogDocument d(nullptr);
    ASSERT_EQ(d.ReadDocumentBlock(b), 1);
    ASSERT_EQ(d.EntryCount(), 2);
    EXPECT_EQ(U8(d.Entry(0).text), "T");
    EXPECT_EQ(U8(d.Entry(1).text), " ");
}

TEST_F(MrcFileTest, ConfirmUnsavedKeepsTheRecordWhenItsSaveFails) {
    CatalogDocument d(nullptr);
    d.InsertEntryParts("245  ", U'L', "$$aT", 0);
    EXPECT_EQ(d.ConfirmUnsaved(), 0);  // sent: no question
    d.SetSent(false);
    script->AnswerMessageBox(win::cmd::No);
    EXPECT_EQ(d.ConfirmUnsaved(), 1);
    ASSERT_TRUE(d.SetFileName("OK.MRC"));
    script->AnswerMessageBox(win::cmd::Yes);
    EXPECT_EQ(d.ConfirmUnsaved(), 0);
    EXPECT_TRUE(fs::exists(session.DocFolder() / "OK.MRC"));
    // A folder in the file's place makes the save fail.
    ASSERT_TRUE(d.SetFileName("DIR.MRC"));
    // The folder is not empty, so it cannot simply be removed to make room for the file.
    fs::create_directories(session.DocFolder() / "DIR.MRC" / "x");
    // Two answers are queued in the order they are used: Yes to the question, then Ok to the
    // failure message. The question comes again because the earlier local save did not mark the
    // record as sent.
    script->AnswerMessageBox(win::cmd::Yes);
    script->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(d.ConfirmUnsaved(), 1);
}

}  // namespace
}  // namespace vorla::catalog::test
