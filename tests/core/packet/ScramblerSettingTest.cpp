/*
 * Checks the reader that turns a setting text into a number and the scrambler that takes its start
 * and step from an ini file. The second test compares ConfiguredScrambler with a MessageScrambler
 * built directly, first with no ini file present and then with one written under the installation
 * root.
 */
#include "core/ScramblerSetting.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/SessionValues.h"
#include "support/TempDir.h"

namespace {

using vorla::ConfiguredScrambler;
using vorla::MessageScrambler;
using vorla::ScramblerValueFromSetting;

TEST(ScramblerSetting, SettingTextsOutsideTheirRangeKeepTheDefault) {
    // Both ends of the range count as inside: 255 is taken for 0 to 255, while 256 gives the
    // default 7. Empty text and text with trailing letters give 7 too, and "0" is refused once the
    // low end is 1.
    struct Case {
        const char* text;
        int low, high, expected;
    } cases[] = {
        {"167", 0, 255, 167}, {"0", 0, 255, 0},   {"255", 0, 255, 255}, {"256", 0, 255, 7},
        {"-1", 0, 255, 7},    {"", 0, 255, 7},    {"12x", 0, 255, 7},   {"0", 1, 255, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ScramblerValueFromSetting(c.text, 7, c.low, c.high), c.expected) << c.text;
}

// Stored logins and mode-1 packets of existing installations must still read:
// without the settings the pair is the one every installation has used.
TEST(ScramblerSetting, PairComesFromVorlacomIniWithTheShippedDefault) {
    vorla::test::TempDir dir;
    SetProgramKind(3);
    ASSERT_TRUE(SetInstallRoot(dir.path().string()));
    ASSERT_TRUE(SetProfileDirectory(""));
    const std::string text = "staff01";
    std::string expected, actual;
    MessageScrambler().ScrambleText(text, expected);
    ConfiguredScrambler().ScrambleText(text, actual);
    EXPECT_EQ(actual, expected);

    // The file appears after ConfiguredScrambler has already been used, so the next call has to
    // read the settings again.
    std::filesystem::create_directories(dir.path() / "vorlacom/tab");
    std::ofstream(dir.path() / "vorlacom/tab/vorlacom.ini") << "[Main]\r\nScramblerStart=5\r\nScramblerStep=11\r\n";
    MessageScrambler(5, 11).ScrambleText(text, expected);
    ConfiguredScrambler().ScrambleText(text, actual);
    EXPECT_EQ(actual, expected);
    std::string back;
    EXPECT_EQ(ConfiguredScrambler().UnscrambleText(actual, back), MessageScrambler::kOk);
    EXPECT_EQ(back, text);
}

}  // namespace
