#include "forms/ColumnSets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One tab_col.dat line: set, alignment, title (ANSI), value number, width, font, colour.
std::string ColumnLine(const std::string& set, char align, const std::string& title, int value,
                       const std::string& width, const std::string& font = "01",
                       const std::string& colour = "C01") {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%-20.20s %c %-20.20s %02d %3.3s %2.2s %3.3s", set.c_str(), align,
                  title.c_str(), value, width.c_str(), font.c_str(), colour.c_str());
    return buffer;
}

class ColumnSetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(dir_.path().string()));
        SetProfileDirectory("");
        WriteLanguages("ENG L English\nHEB R Hebrew\n");
        SetLanguageList(nullptr);
        FreeColumnTable();
    }
    void TearDown() override {
        SetLanguageList(nullptr);
        FreeColumnTable();
    }

    void WriteLanguages(const std::string& text) {
        fs::create_directories(dir_.path() / "vorlacom" / "tab");
        std::ofstream(dir_.path() / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary) << text;
    }
    void WriteTable(const std::string& language, const std::string& text) {
        const fs::path folder = dir_.path() / "vorlacom" / "tab" / language;
        fs::create_directories(folder);
        std::ofstream(folder / "tab_col.dat", std::ios::binary) << text;
    }
    void UseLanguage(int index) {
        if (!languages_) {
            languages_ = std::make_unique<LanguageList>();
            SetLanguageList(languages_.get());
        }
        languages_->SelectLanguage(index);
    }

    vorla::test::TempDir dir_;
    std::unique_ptr<LanguageList> languages_;
};

TEST_F(ColumnSetsTest, HeaderOfOneColumnMatchesTheDocumentedExample) {
    WriteTable("eng", ColumnLine("X", 'L', "Name", 1, "100") + "\n");
    TaggedStringList list;
    EXPECT_EQ(BuildColumnHeader(list, "X", 'L'), "001L0017100L01C01NameX");
}

TEST_F(ColumnSetsTest, InterleavedSetsKeepFileOrderAndMatchWithoutCase) {
    WriteTable("eng", "! comment line that is long enough to be an entry if it were not one......\n" +
                          ColumnLine("PATRONS", 'L', "Name", 1, "050") + "\r\n" +
                          ColumnLine("ITEMS", 'R', "Barcode", 1, "100") + "  \t\n" +
                          ColumnLine("PATRONS", 'R', "Id", 2, "030", "02", "C02") + "     free note\n" +
                          "too short line\n" + ColumnLine("PATRONS", 'C', "City", 3, "020"));
    TaggedStringList list;
    EXPECT_EQ(BuildColumnHeader(list, "patrons", 'R'),
              "003R0017050L01C01Name0015030R02C02Id0017020C01C01Citypatrons");
    EXPECT_EQ(GetColumnSetTable().Count(), 4);
    EXPECT_EQ(BuildColumnHeader(list, "NOSUCHSET", 'L'), "000LNOSUCHSET");
}

TEST_F(ColumnSetsTest, ValueLinesFillMissingAndEmptyValuesWithABlankCell) {
    WriteTable("eng", ColumnLine("S", 'L', "A", 1, "040") + "\n" + ColumnLine("S", 'L', "B", 2, "030") +
                          "\n" + ColumnLine("S", 'L', "C", 3, "020") + "\n" +
                          ColumnLine("S", 'L', "D", 0, "010") + "\n");
    struct Case {
        const char* name;
        std::vector<std::pair<char, std::string>> values;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"all values and a key",
         {{'L', "Ann"}, {'R', "12"}, {'C', "x"}},
         "K1",
         "004L0016040L01C01Ann0015030R01C01120014020C01C01x0014010L01C01 K1"},
        {"fewer values than columns",
         {{'L', "Ann"}},
         nullptr,
         "004L0016040L01C01Ann0014030L01C01 0014020L01C01 0014010L01C01 "},
        {"an empty value and an empty key",
         {{'R', ""}, {'R', "7"}},
         "",
         "004L0014040L01C01 0014030R01C0170014020L01C01 0014010L01C01 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaggedStringList list;
        list.Clear();
        for (const auto& [tag, text] : c.values) list.Add(tag, text);
        if (c.key)
            list.SetKey(c.key);
        const std::string line = BuildColumnLine(list, "S", 'L');
        EXPECT_EQ(line, c.expected);
        EXPECT_EQ(SkipLineFormat(line), c.key ? c.key : "");
        // The key set under its other name gives the same line.
        if (c.key) {
            list.SetName(c.key);
            EXPECT_EQ(BuildColumnLine(list, "S", 'L'), c.expected);
        }
    }
}

TEST_F(ColumnSetsTest, TwentiethValueIsIgnored) {
    WriteTable("eng", ColumnLine("S", 'L', "Last", 19, "100") + "\n");
    TaggedStringList list;
    for (int i = 1; i <= 20; ++i) list.Add('L', std::to_string(i));
    EXPECT_EQ(list.Count(), 19);
    EXPECT_EQ(BuildColumnLine(list, "S", 'L'), "001L0015100L01C0119");
}

TEST_F(ColumnSetsTest, MissingTableGivesLinesWithoutColumns) {
    TaggedStringList list;
    list.Add('L', "value");
    list.Add('L', "second");
    list.SetKey("key");
    // The line keeps its key as the trailer, and the list its values.
    EXPECT_EQ(BuildColumnLine(list, "S", 'R'), "000Rkey");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(BuildColumnHeader(list, "S", 'L'), "000LS");
    EXPECT_FALSE(GetColumnSetTable().IsLoaded());
    // A table that appears later is found by the next use.
    WriteTable("eng", ColumnLine("S", 'L', "T", 1, "100") + "\n");
    EXPECT_EQ(BuildColumnHeader(list, "S", 'L'), "001L0014100L01C01TS");
}

TEST_F(ColumnSetsTest, LanguageChangeReadsTheOtherLanguagesTable) {
    WriteTable("eng", ColumnLine("S", 'L', "Name", 1, "100") + "\n");
    WriteTable("heb", ColumnLine("S", 'R', "Shem", 1, "100") + "\n");
    UseLanguage(0);
    TaggedStringList list;
    EXPECT_EQ(BuildColumnHeader(list, "S", 'L'), "001L0017100L01C01NameS");
    UseLanguage(1);
    EXPECT_EQ(BuildColumnHeader(list, "S", 'R'), "001R0017100R01C01ShemS");
    EXPECT_EQ(GetColumnSetTable().LanguageCode(), "heb");
}

TEST_F(ColumnSetsTest, LongTitleIsCutAtAWholeCharacter) {
    // Seven euro signs (one byte each in code page 1252, three in UTF-8) do not fit in 20 bytes; six do.
    const std::optional<ColumnSetEntry> entry =
        ParseColumnSetLine(ColumnLine("S", 'L', std::string(7, '\x80'), 1, "100"));
    ASSERT_TRUE(entry.has_value());
    std::string six;
    for (int i = 0; i < 6; ++i) six += "\xE2\x82\xAC";
    EXPECT_EQ(entry->title, six);
}

TEST_F(ColumnSetsTest, AnsiTitleIsConvertedToUtf8) {
    const std::optional<ColumnSetEntry> entry = ParseColumnSetLine(ColumnLine("S", 'L', "Caf\xE9", 1, "100"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->title, "Caf\xC3\xA9");
}

TEST(LineFormatTest, WalksColumnsAndRejectsDamagedLines) {
    const std::string line = "003R0017050L01C01Name0015030R02C02Id0017020C01C01Citytrailer";
    struct Case {
        int column;
        int offset;
        int tail;
        int width;
        float left;
        float right;
    };
    const Case cases[] = {
        {0, 11, 10, 50, 0.0f, 0.5f}, {1, 28, 8, 30, 0.5f, 0.8f}, {2, 43, 10, 20, 0.8f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        int tail = 0;
        float left = -1, right = -1;
        EXPECT_EQ(ParseLineFormat(line, c.column, tail, left, right), c.offset);
        EXPECT_EQ(tail, c.tail);
        EXPECT_FLOAT_EQ(left, c.left);
        EXPECT_FLOAT_EQ(right, c.right);
        int width = 0;
        EXPECT_EQ(GetLineColumn(line, c.column, tail, width), c.offset);
        EXPECT_EQ(width, c.width);
    }
    EXPECT_EQ(GetLineColumnCount(line), 3);
    EXPECT_EQ(SkipLineFormat(line), "trailer");

    const struct {
        const char* name;
        std::string line;
    } damaged[] = {
        {"entry length past the end", "001L9999100L01C01Name"},
        {"entry length below the fixed part", "002L0005100L01C01Name0017100L01C01Name"},
        {"letters where digits belong", "001LAB17100L01C01Name"},
        {"cut inside the prefix", "00"},
        {"empty", ""},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(SkipLineFormat(d.line), "");
        int tail = 0, width = 0;
        EXPECT_EQ(GetLineColumn(d.line, 1, tail, width), -1);
    }
    int tail = 0, width = 0;
    EXPECT_EQ(GetLineColumn("001L0017100L0", 0, tail, width), -1)
        << "fewer than six characters after the width";
    EXPECT_EQ(GetLineColumn(line, 3, tail, width), -1) << "no fourth column";
}

TEST_F(ColumnSetsTest, FileRoundTripKeepsEveryByte) {
    const std::string text = "! Column sets\r\n" + ColumnLine("S", 'L', "Name", 1, "100") +
                             "     note\r\n\n" + ColumnLine("T", 'R', "Caf\xE9", 2, "050") + "\n" +
                             "short\tline   \n" + "no end";
    WriteTable("eng", text);
    const std::string path = (dir_.path() / "vorlacom" / "tab" / "eng" / "tab_col.dat").string();
    ColumnSetFile file;
    ASSERT_TRUE(file.Read(path));
    EXPECT_EQ(file.Entries().size(), 2u);
    const std::string copy = (dir_.path() / "copy.dat").string();
    ASSERT_TRUE(file.Write(copy));
    ColumnSetFile again;
    ASSERT_TRUE(again.Read(copy));
    ASSERT_TRUE(again.Write(path));
    EXPECT_EQ(vorla::platform::ReadFile(path), text);
    EXPECT_EQ(vorla::platform::ReadFile(copy), text);
}

TEST_F(ColumnSetsTest, FailedWriteLeavesTheOldFile) {
    WriteTable("eng", "old\n");
    const std::string path = (dir_.path() / "vorlacom" / "tab" / "eng" / "tab_col.dat").string();
    ColumnSetFile file;
    ASSERT_TRUE(file.Read(path));
    file.lines().push_back({"new", "\n"});
    // A folder in the file's place cannot be replaced by a file.
    const fs::path blocked = dir_.path() / "blocked";
    fs::create_directories(blocked / "inside");
    EXPECT_FALSE(file.Write(blocked.string()));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(vorla::platform::ReadFile(path), "old\n");
    // Nothing is left behind in the folder of a failed write.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 2);  // vorlacom and blocked
}

}  // namespace

namespace {

TEST(ShippedColumnSetsTest, EnglishTableRoundTripsAndItsSetsFillTheWidth) {
    const std::string shipped =
        (fs::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / "eng" / "tab_col.dat").string();
    ColumnSetFile file;
    ASSERT_TRUE(file.Read(shipped));
    vorla::test::TempDir dir;
    const std::string copy = (dir.path() / "tab_col.dat").string();
    ASSERT_TRUE(file.Write(copy));
    EXPECT_EQ(vorla::platform::ReadFile(copy), vorla::platform::ReadFile(shipped));

    std::map<std::string, int> widths;
    for (const ColumnSetEntry& entry : file.Entries()) {
        SCOPED_TRACE(entry.setName + " " + entry.title);
        EXPECT_FALSE(entry.title.empty());
        EXPECT_GE(entry.valueNumber, 1);
        EXPECT_LE(entry.valueNumber, TaggedStringList::kMaxEntries);
        widths[entry.setName] += std::stoi(entry.width);
    }
    EXPECT_EQ(widths.count("TRANS_LOG_LIST"), 1u);
    for (const auto& [set, total] : widths) EXPECT_EQ(total, 100) << set;
}

}  // namespace

namespace {

// Every cut and every one-character change of a valid line: the walkers stay inside it.
TEST(LineFormatTest, DamagedLinesNeverLeadOutside) {
    const std::string valid = "003R0017050L01C01Name0015030R02C02Id0017020C01C01Citytrailer";
    std::vector<std::string> lines;
    for (size_t cut = 0; cut <= valid.size(); ++cut) lines.push_back(valid.substr(0, cut));
    for (size_t pos = 0; pos < valid.size(); ++pos) {
        for (char c : {'0', '9', 'x', ' ', '\0'}) {
            std::string line = valid;
            line[pos] = c;
            lines.push_back(line);
        }
    }
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::string_view trailer = SkipLineFormat(line);
        EXPECT_TRUE(trailer.empty() || (trailer.data() >= line.data() &&
                                        trailer.data() + trailer.size() == line.data() + line.size()));
        for (int n = -1; n < 5; ++n) {
            int tail = 0, width = 0;
            float left = 0, right = 0;
            const int offset = GetLineColumn(line, n, tail, width);
            EXPECT_EQ(ParseLineFormat(line, n, tail, left, right), offset);
            if (offset >= 0) {
                EXPECT_GE(tail, 6);
                EXPECT_LE(static_cast<size_t>(offset + tail), line.size());
            }
        }
    }
}

}  // namespace
