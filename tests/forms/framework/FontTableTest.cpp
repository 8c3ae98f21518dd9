// font.ini and spacer.ini: fixed-column lines, wildcard keys, ranges, scale, the
// profile copy, the one switch to the installation's files, and the selector's levels.
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "forms/FontTable.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

namespace {

// One font.ini line in its columns.
std::string FontLine(const std::string& key, const std::string& low, const std::string& high, const std::string& face,
                     char bold, char italic, char underline, const std::string& height, const std::string& charset) {
    std::string line(94, ' ');
    line.replace(0, key.size(), key);
    line.replace(21, low.size(), low);
    line.replace(27, high.size(), high);
    line.replace(33, face.size(), face);
    line[64] = bold;
    line[66] = italic;
    line[68] = underline;
    line.replace(70, height.size(), height);
    line.replace(73, charset.size(), charset);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

class FontTableTest : public FormsFixture {
protected:
    void WriteFontIni(const std::string& text) { WriteCommon("font.ini", text); }
    FontDescription Find(FontTable& t, const std::string& name, const std::string& kind, int value, float scale = 0) {
        FontDescription d;
        t.Find(d, name, kind, value, scale);
        return d;
    }
};

TEST_F(FontTableTest, LinesAreReadByColumns) {
    struct Case {
        std::string line;
        bool read;
        std::string key;
        int low, high;
        std::string face;
        bool bold;
        int height, charset;
    } cases[] = {
        {FontLine("WindowControls", "0000", "FFFF", "Tahoma", 'Y', 'N', 'N', "13", "ANSI_CHARSET"), true,
         "WindowControls", 0, 0xFFFF, "Tahoma", true, 13, 0},
        {FontLine("ListBox", "0590", "05FF", "David", 'N', 'N', 'N', "15", "HEBREW_CHARSET"), true, "ListBox",
         0x590, 0x5FF, "David", false, 15, 177},
        {FontLine("X", "0", "1", "Arial", 'N', 'N', 'N', "9", "ansi_charset"), true, "X", 0, 1, "Arial", false, 9,
         1},  // names are compared exactly
        {"!" + FontLine("Comment", "0", "1", "Arial", 'N', 'N', 'N', "9", "").substr(1), false, "", 0, 0, "", false,
         0, 0},
    };
    for (const auto& c : cases) {
        auto e = FontTable::ParseFontLine(c.line);
        ASSERT_EQ(e.has_value(), c.read) << c.line;
        if (!e) continue;
        EXPECT_EQ(e->key, c.key);
        EXPECT_EQ(e->low, c.low);
        EXPECT_EQ(e->high, c.high);
        EXPECT_EQ(e->face, c.face);
        EXPECT_EQ(e->bold, c.bold);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->charset, c.charset);
    }
    // A line of 71 characters is skipped; one of 72 is read with an empty charset (1).
    std::string line72 = FontLine("Short", "0", "10", "Arial", 'Y', 'Y', 'Y', "12", "");
    line72.resize(72, 'x');
    line72[71] = '2';
    EXPECT_FALSE(FontTable::ParseFontLine(line72.substr(0, 71)).has_value());
    auto e72 = FontTable::ParseFontLine(line72);
    ASSERT_TRUE(e72.has_value());
    EXPECT_EQ(e72->charset, 1);
    EXPECT_TRUE(e72->italic);
    EXPECT_TRUE(e72->underline);
}

TEST_F(FontTableTest, LookupsByKeyWildcardRangeAndScale) {
    WriteFontIni(FontLine("WindowControls", "0", "FFFF", "Tahoma", 'N', 'N', 'N', "13", "ANSI_CHARSET") + "\n" +
                 FontLine("UnicodeEdit#", "0", "FF", "Latin", 'N', 'N', 'N', "14", "") + "\n" +
                 FontLine("UnicodeEditA", "0", "FF", "Second", 'N', 'N', 'N', "20", "") + "\n" +
                 FontLine("UnicodeEdit", "0600", "06FF", "Arabic", 'Y', 'N', 'N', "16", "ARABIC_CHARSET") + "\n" +
                 FontLine("UnicodeEdit", "0000", "FFFF", "Any", 'N', 'N', 'N', "12", "") + "\n");
    FontTable t(0);
    EXPECT_EQ(t.Count(), 5);
    struct Case {
        std::string name, kind;
        int value;
        float scale;
        std::string face;
        int height;
    } cases[] = {
        {"WindowControls", "", 0, 0, "Tahoma", 13},
        {"UnicodeEdit", "A", 0x41, 0, "Latin", 14},      // '#' matches any one character; earlier line wins
        {"UnicodeEdit", "", 0x41, 0, "Any", 12},         // the name alone is not matched by "UnicodeEdit#"
        {"UnicodeEdit", "", 0x627, 0, "Arabic", 16},     // the range decides
        {"WindowControls", "", 0, 1.5f, "Tahoma", 19},   // 13 x 1.5 truncated
        {"WindowControls", "", 0, -1.0f, "Tahoma", 13},  // no scale
        {"Missing", "", 0, 0, "Courier", 16},
        {"Missing", "", 0, 2.0f, "Courier", 32},
    };
    for (const auto& c : cases) {
        FontDescription d = Find(t, c.name, c.kind, c.value, c.scale);
        EXPECT_EQ(d.face, c.face) << c.name << c.kind;
        EXPECT_EQ(d.height, c.height) << c.name << c.kind;
    }
    FontDescription untouched{"keep", false, false, false, 1, 1};
    EXPECT_EQ(t.FindIndex(untouched, "Missing", "", 0), -1);
    EXPECT_EQ(untouched.face, "keep");
    EXPECT_EQ(t.FindIndex(untouched, "UnicodeEdit", "", 0x600), 3);
}

TEST_F(FontTableTest, ProfileCopyAndOneSwitchToTheInstallation) {
    WriteFontIni(FontLine("WindowControls", "0", "FFFF", "Tahoma", 'N', 'N', 'N', "13", "") + "\n");
    WriteCommon("spacer.ini", "25CC 0300 036F\n! comment line here\n0000 0400 04FF\n");
    FontTable t(0);
    SetFontTable(&t);
    // The profile got a copy, and the table reads the copy from now on.
    auto copy = profile_ / "vorlacom" / "tab" / "font.ini";
    ASSERT_TRUE(std::filesystem::exists(copy));
    std::ofstream(copy, std::ios::binary) << FontLine("WindowControls", "0", "FFFF", "Profile", 'N', 'N', 'N', "11", "")
                                          << "\n";
    FontTable fromProfile(0);
    EXPECT_EQ(Find(fromProfile, "WindowControls", "", 0).face, "Profile");

    SpacerRange r;
    t.FindSpacer(r, 0x301);
    EXPECT_EQ(r.spacer, 0x25CCu);
    t.FindSpacer(r, 0x410);
    EXPECT_EQ(r.spacer, 0u);  // a range with spacer 0: the character is drawn unchanged
    EXPECT_EQ(r.first, 0x400u);
    t.FindSpacer(r, 0x41);
    EXPECT_EQ(r.first, 0u);

    FontSelector first(1);
    EXPECT_TRUE(t.IsInstallationMode());
    EXPECT_EQ(Find(t, "WindowControls", "", 0).face, "Tahoma");
    // A second switch reads nothing again.
    std::filesystem::remove(root_ / "vorlacom" / "tab" / "font.ini");
    FontSelector second(1);
    EXPECT_EQ(t.Count(), 1);
}

TEST_F(FontTableTest, SelectorPutsBackWhatEachLevelReplaced) {
    WriteFontIni(FontLine("TabSelect", "0", "FFFF", "Bold Face", 'Y', 'N', 'N', "14", "") + "\n" +
                 FontLine("TabNormal", "0", "FFFF", "Plain Face", 'N', 'N', 'N', "13", "") + "\n");
    FontTable t(0);
    SetFontTable(&t);
    vorla::win::Window w;
    ASSERT_TRUE(w.Create("generic", "", 0, {0, 0, 50, 50}, nullptr, 0));
    auto dc = w.GetClientContext();
    vorla::win::Font original = dc->SelectFont(vorla::win::DefaultFont());
    FontSelector s;
    ASSERT_TRUE(s.PushState(*dc));
    s.SelectFont(*dc, "TabSelect", "", 0, 0);
    s.SelectFont(*dc, "TabSelect", "", 0, 0);  // the same request creates nothing
    EXPECT_EQ(s.FontsCreated(), 1);
    ASSERT_TRUE(s.PushState(*dc));
    s.SelectFont(*dc, "TabNormal", "", 0, 0);
    s.SetPen(*dc, 0, 2, vorla::win::Rgb(1, 2, 3));
    s.RestoreDC(*dc);
    EXPECT_EQ(dc->SelectFont(vorla::win::DefaultFont()).face, "Bold Face");
    s.RestoreDC(*dc);
    EXPECT_EQ(dc->SelectFont(vorla::win::DefaultFont()).face, vorla::win::DefaultFont().face);
    EXPECT_EQ(s.Level(), 0);
    s.RestoreDC(*dc);  // nothing open: nothing happens
    EXPECT_EQ(s.Level(), 0);
    (void)original;
}

TEST_F(FontTableTest, MissingFilesGiveTheDefaultFont) {
    FontTable t(0);
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.SpacerCount(), 0);
    SetFontTable(&t);
    vorla::win::Font f = MakeWindowFont();
    EXPECT_EQ(f.face, "Courier");
    EXPECT_EQ(f.height, 16);
    EXPECT_EQ(f.weight, 400);
}

}  // namespace

// Pen styles 1-4 draw patterns, 5 nothing, the rest solid: a 100-pixel line
// shows the pattern as gaps.
TEST_F(FontTableTest, PenStylesDrawTheirPatterns) {
    vorla::win::Window w;
    ASSERT_TRUE(w.Create("generic", "", vorla::win::style::Visible, {0, 0, 120, 40}, nullptr, 0));
    const vorla::win::Color black = vorla::win::Rgb(0, 0, 0);
    auto inkOnRow = [&](int style) {
        {
            auto dc = w.GetClientContext();
            dc->FillRect({0, 0, 120, 40}, vorla::win::Rgb(255, 255, 255));
            FontSelector s;
            EXPECT_TRUE(s.PushState(*dc));
            s.SetPen(*dc, style, 1, black);
            dc->Line({0, 10}, {100, 10});
            s.RestoreDC(*dc);
        }
        int ink = 0;
        for (int x = 0; x < 100; ++x) {
            ink += vorla::win::WindowPixel(w, {x, 10}) == black ? 1 : 0;
        }
        return ink;
    };
    const int solid = inkOnRow(0);
    EXPECT_EQ(solid, 100);
    EXPECT_EQ(inkOnRow(6), solid);
    EXPECT_EQ(inkOnRow(5), 0);
    for (int style : {1, 2, 3, 4}) {
        const int ink = inkOnRow(style);
        EXPECT_GT(ink, 10) << "style " << style;
        EXPECT_LT(ink, 90) << "style " << style;
    }
}
