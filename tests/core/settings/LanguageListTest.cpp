/*
 * Writes small conv_lng.dat files into the temporary trees and checks what LanguageList makes of
 * them. The list loads itself when constructed, so a test must write its file before it declares
 * the list.
 */
#include "core/LanguageList.h"

#include "SettingsFixture.h"
#include "platform/text/CodePages.h"

namespace {

class LanguageListTest : public SettingsFixture {
protected:
    void WriteLanguages(const std::string& content, bool profileSide = false) {
        Write((profileSide ? profile_ : root_) / "vorlacom/tab/conv_lng.dat", content);
    }
};

TEST_F(LanguageListTest, ReadsCodesDirectionsAndNames) {
    vorla::platform::SetAnsiCodePage(1252);
    // The columns are fixed: the two-letter code GE takes an extra blank so that its direction
    // still stands in the fifth column. "X L" is too short to count, which leaves four entries.
    // The literal is split after \xE7 because the "a" that follows would be read as another hex
    // digit.
    WriteLanguages("! Languages\r\nENG L English\r\nHEB R Hebrew\r\nFRE r Fran\xE7" "ais   \r\nGE  L Deutsch\r\nX L\r\n");
    LanguageList list;
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetCode(1), "HEB");
    EXPECT_EQ(list.GetDirection(1), 'R');
    EXPECT_EQ(list.GetDirection(2), 'L');  // a lower-case r is not right to left
    EXPECT_EQ(list.GetName(2), "Fran\xC3\xA7" "ais");
    EXPECT_EQ(list.GetCode(3), "GE");
    EXPECT_EQ(list.GetCurrentCode(), "ENG");
    EXPECT_EQ(list.GetCurrentIndex(), 0);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(list.GetCode(4), "");
}

TEST_F(LanguageListTest, TheProfileSideComesFirst) {
    WriteLanguages("ENG L English\r\n");
    // With both files present the count is 1, so the profile's list replaces the installation's
    // and is not merged with it.
    WriteLanguages("ARA R Arabic\r\n", true);
    LanguageList list;
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurrentCode(), "ARA");
    EXPECT_EQ(list.GetCurrentDirection(), 'R');
}

TEST_F(LanguageListTest, OnlyCommentsOrNoFileGiveEnglish) {
    WriteLanguages("! nothing here\r\n!ENG L English\r\n");
    LanguageList list;
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurrentCode(), "ENG");
    EXPECT_EQ(list.GetCurrentName(), "English");
    EXPECT_EQ(list.GetCurrentDirection(), 'L');
    std::filesystem::remove(root_ / "vorlacom/tab/conv_lng.dat");
    list.Load();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetCurrentCode(), "ENG");
}

TEST_F(LanguageListTest, AtMostTenLanguages) {
    std::string content;
    // The codes run from L10 to L21; index 9 holds L19, and L20 and L21 are dropped.
    for (int i = 0; i < 12; ++i) content += "L" + std::to_string(10 + i) + " L Language\r\n";
    WriteLanguages(content);
    LanguageList list;
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.GetCode(9), "L19");
}

TEST_F(LanguageListTest, SelectLanguageAndTrailingEdge) {
    WriteLanguages("ENG L English\r\nHEB R Hebrew\r\n");
    LanguageList list;
    const ScreenRect window{100, 40, 300, 90};
    int x = 0;
    int y = 0;
    list.GetTrailingEdge(window, x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 40);
    // Index 2 is one past the end of a two-entry list: the call returns 0 and ENG stays current.
    EXPECT_EQ(list.SelectLanguage(2), 0);
    EXPECT_EQ(list.GetCurrentCode(), "ENG");
    EXPECT_EQ(list.SelectLanguage(1), 1);
    EXPECT_EQ(list.GetCurrentCode(), "HEB");
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    list.GetTrailingEdge(window, x, y);
    EXPECT_EQ(x, 100);
}

}  // namespace
