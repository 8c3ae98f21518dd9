// Local record sets: the list rules and the LocalSet file, written and read back, and
// files that are damaged or hostile.
#include "search/LocalRecordSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace {

class LocalRecordSetTest : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
    std::string WriteRaw(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    static std::string Wrap(const std::string& inner) {
        return "<?xml version=\"1.0\"?>\n<LocalSet><library>ABC50</library><base>BIB</base>" + inner +
               "</LocalSet>\n";
    }
    vorla::test::TempDir dir_;
};

TEST_F(LocalRecordSetTest, AddSkipsListedNumbersAndStopsAtTheLimit) {
    LocalRecordSet set;
    EXPECT_EQ(set.Add("ABC50", "BIB", {5, 7, 5}), 0u);
    EXPECT_EQ(set.Documents(), (std::vector<std::int32_t>{5, 7}));
    EXPECT_TRUE(set.Changed());
    set.MarkSaved();
    // All listed already: only the base changes.
    set.Add("ABC50", "BIB2", {7, 5});
    EXPECT_FALSE(set.Changed());
    EXPECT_EQ(set.Base(), "BIB2");
    EXPECT_TRUE(set.WouldReplace("XYZ01"));
    EXPECT_FALSE(set.WouldReplace("ABC50"));

    std::vector<std::int32_t> many;
    for (int i = 1; i <= 4001; ++i) many.push_back(i + 100);
    EXPECT_EQ(set.Add("ABC50", "BIB", many), 3u);
    EXPECT_EQ(set.Count(), LocalRecordSet::kMaxDocuments);
}

TEST_F(LocalRecordSetTest, RemoveTakesIndicesFromTheLastAndClearResets) {
    LocalRecordSet set;
    set.Add("ABC50", "BIB", {1, 2, 3, 4});
    set.RemoveAt({0, 2, 2, 9});
    EXPECT_EQ(set.Documents(), (std::vector<std::int32_t>{2, 4}));
    set.RemoveAt({0, 1});
    EXPECT_TRUE(set.Empty());
    set.SetFileName("mine.xml");
    set.Clear();
    EXPECT_TRUE(set.FileName().empty());
    EXPECT_FALSE(set.Changed());
}

TEST_F(LocalRecordSetTest, FileIsWrittenLineByLineAndReadsBack) {
    LocalRecordSet set;
    set.Add("ABC50", "BIB", {42, 7});
    set.SetNote(
        "Tom & Jerry <draft> \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA \xE6\x97\xA5\xE6\x9C\xAC\r\nnext");
    EXPECT_EQ(
        LocalSetFile::Format(set),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<LocalSet>\r\n<library>ABC50</library>\r\n"
        "<base>BIB</base>\r\n<note>Tom &amp; Jerry &lt;draft&gt; \xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA "
        "\xE6\x97\xA5\xE6\x9C\xAC&#13;\nnext</note>\r\n<number-of-documents>2</number-of-documents>\r\n"
        "<document>42</document>\r\n<document>7</document>\r\n</LocalSet>\r\n");
    ASSERT_TRUE(LocalSetFile::Write(Path("mine.xml"), set));
    LocalRecordSet read;
    ASSERT_EQ(LocalSetFile::Read(Path("mine.xml"), read), LocalSetReadStatus::Read);
    EXPECT_EQ(read.Library(), "ABC50");
    EXPECT_EQ(read.Base(), "BIB");
    EXPECT_EQ(read.Note(), set.Note());
    EXPECT_EQ(read.Documents(), set.Documents());
    EXPECT_FALSE(read.Changed());
}

TEST_F(LocalRecordSetTest, CharactersXmlForbidsAreLeftOutSoTheFileReadsBack) {
    LocalRecordSet set;
    set.Add("ABC50", "BIB", {1});
    set.SetNote(
        std::string("a\x01"
                    "b\x1F"
                    "c\xFF"
                    "d\xEF\xBF\xBE"
                    "e",
                    12));
    ASSERT_TRUE(LocalSetFile::Write(Path("odd.xml"), set));
    LocalRecordSet read;
    ASSERT_EQ(LocalSetFile::Read(Path("odd.xml"), read), LocalSetReadStatus::Read);
    EXPECT_EQ(read.Note(), "abcde");
}

TEST_F(LocalRecordSetTest, NoteIsCutAtAWholeCharacter) {
    LocalRecordSet set;
    std::string note(499, 'x');
    note += "\xD7\xA9";  // two bytes: only one fits
    set.SetNote(note);
    EXPECT_EQ(set.Note(), std::string(499, 'x'));
}

struct ReadCase {
    const char* name;
    std::string text;
    LocalSetReadStatus status;
    std::vector<std::int32_t> documents;
};

std::string ManyDocuments(int count) {
    std::string inner;
    for (int i = 1; i <= count; ++i) inner += "<document>" + std::to_string(i) + "</document>";
    return inner;
}

TEST_F(LocalRecordSetTest, DamagedAndHostileFilesAreRefusedOrBounded) {
    const std::vector<ReadCase> cases = {
        {"count from the documents read",
         "<?xml version=\"1.0\"?><Other><number-of-documents>3</number-of-documents><document>4</document>"
         "<base>BIB</base><document>9</document><library>ABC50</library></Other>",
         LocalSetReadStatus::Read,
         {4, 9}},
        {"non-numbers, zero and repeats dropped",
         Wrap("<document>x1</document><document>0</document><document> 12 </document><document>12</document>"
              "<document>-3</document><document>99999999999</document><document>8</document>"),
         LocalSetReadStatus::Read,
         {12, 8}},
        {"not XML", "<LocalSet><library>ABC50</library>", LocalSetReadStatus::Unreadable, {}},
        {"no base",
         "<?xml version=\"1.0\"?><LocalSet><library>ABC50</library></LocalSet>",
         LocalSetReadStatus::WrongFormat,
         {}},
        {"library too long",
         "<LocalSet><library>ABC500</library><base>BIB</base></LocalSet>",
         LocalSetReadStatus::WrongFormat,
         {}},
        {"base too long",
         "<LocalSet><library>ABC50</library><base>" + std::string(21, 'B') + "</base></LocalSet>",
         LocalSetReadStatus::WrongFormat,
         {}},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE LocalSet [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
         "<LocalSet><library>&e;</library><base>BIB</base></LocalSet>",
         LocalSetReadStatus::WrongFormat,
         {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRecordSet set;
        set.Add("KEEP1", "OLD", {77});
        const LocalSetReadStatus status = LocalSetFile::Read(WriteRaw("case.xml", c.text), set);
        EXPECT_EQ(status, c.status);
        if (c.status == LocalSetReadStatus::Read) {
            EXPECT_EQ(set.Documents(), c.documents);
        } else {
            EXPECT_EQ(set.Library(), "KEEP1");
            EXPECT_EQ(set.Documents(), (std::vector<std::int32_t>{77}));
        }
    }
}

TEST_F(LocalRecordSetTest, NestedEntitiesExpandNothing) {
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE LocalSet [<!ENTITY a \"aaaaaaaaaa\">";
    for (char n = 'b'; n <= 'k'; ++n) {
        text += std::string("<!ENTITY ") + n + " \"";
        for (int i = 0; i < 10; ++i) text += std::string("&") + static_cast<char>(n - 1) + ";";
        text += "\">";
    }
    text +=
        "]><LocalSet><library>ABC50</library><base>BIB</base><note>&k;</note><document>3</document></"
        "LocalSet>";
    LocalRecordSet set;
    const LocalSetReadStatus status = LocalSetFile::Read(WriteRaw("laughs.xml", text), set);
    if (status == LocalSetReadStatus::Read) {
        EXPECT_TRUE(set.Note().empty());
    } else {
        EXPECT_EQ(status, LocalSetReadStatus::Unreadable);
    }
}

TEST_F(LocalRecordSetTest, MoreThanTheLimitKeepsTheFirstAndLargeFilesAreRefused) {
    LocalRecordSet set;
    EXPECT_EQ(LocalSetFile::Read(WriteRaw("many.xml", Wrap(ManyDocuments(5000))), set),
              LocalSetReadStatus::Truncated);
    ASSERT_EQ(set.Count(), LocalRecordSet::kMaxDocuments);
    EXPECT_EQ(set.Documents().front(), 1);
    EXPECT_EQ(set.Documents().back(), 4000);

    LocalRecordSet big;
    const std::string padding = "<note>" + std::string(2 * 1024 * 1024, 'n') + "</note>";
    EXPECT_EQ(LocalSetFile::Read(WriteRaw("big.xml", Wrap(padding)), big), LocalSetReadStatus::Unreadable);
    EXPECT_TRUE(big.Empty());
    EXPECT_EQ(LocalSetFile::Read(Path("missing.xml"), big), LocalSetReadStatus::Unreadable);
}

}  // namespace
