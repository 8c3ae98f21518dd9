// Tool tips: plain tips show as typed and, given a maximum width, break into lines at
// word boundaries that fit it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/ToolTip.h"

namespace vorla::win {
namespace {

// Compares the text a tip shows with the text it was given, using small helpers that split it into
// lines, split it into words or strip its blanks. The fixture sets up one active, plain-text tip
// with a single tool, and the tests then change only that tool's text, the maximum width and the
// active state. Widths are measured with TipTextWidth, so the checks do not depend on a particular
// font.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string part;
    // A final separator adds no empty part: "a\n" gives just "a", and empty text gives no parts at
    // all.
    std::istringstream in(text);
    while (std::getline(in, part, at)) parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    // Extraction skips any run of white space, so "the\nhall" and "the hall" give the same words.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string WithoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

// The host is declared before the tip, so the tip is destroyed while its host still exists.
class ToolTipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create("generic", "host", style::Overlapped | style::Visible, {0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(tip.Create(host, true));
        // Host and id 1 together name the tool, and the tests pass the same pair to update and
        // read it.
        ASSERT_TRUE(tip.AddTool(host, "", 1));
        tip.Activate(true);
        tip.SetPlainText(true);
    }
    Window host;
    ToolTip tip;
};

TEST_F(ToolTipTest, APlainTipWrapsAtWordBoundariesWithinTheMaximumWidth) {
    // Three times the width of ten letters, so roughly thirty characters fit on a line.
    const int width = TipTextWidth("abcdefghij") * 3;
    tip.SetMaxTipWidth(width);
    EXPECT_EQ(tip.MaxTipWidth(), width);
    struct Case {
        const char* what;
        std::string text;
        // When false, a break may fall inside a word, and only the comparison without blanks
        // holds.
        bool atBlanks;  // every break falls on a blank (a slash or hyphen also allows one)
    } cases[] = {
        {"words", "The library closes early on the day before the holiday because of the staff meeting in the hall",
         true},
        {"markup stays literal",
         "<img src=x> <b>bold</b> & &amp; <script>alert(1)</script> closes at noon for the stock count", false},
        {"its own line breaks kept", "First line\nsecond line that is long enough to wrap somewhere along its way",
         true},
        {"a word wider than the width", "Supercalifragilisticexpialidocious-and-then-some-more-letters end", false},
    };
    for (const auto& c : cases) {
        tip.UpdateTipText(c.text, host, 1);
        const std::string shown = tip.ShownText(host, 1);
        const std::vector<std::string> lines = Split(shown, '\n');
        EXPECT_GT(lines.size(), 1u) << c.what;
        for (const std::string& line : lines) EXPECT_LE(TipTextWidth(line), width) << c.what << ": " << line;
        // Nothing lost, added or read as markup.
        EXPECT_EQ(WithoutBlanks(shown), WithoutBlanks(c.text)) << c.what;
        if (c.atBlanks) {
            EXPECT_EQ(Words(shown), Words(c.text)) << c.what;
        }
    }
    // The tool still has the last case's text here. Its overlong word starts on the first line and
    // is broken there, not dropped or moved down.
    EXPECT_EQ(Split(tip.ShownText(host, 1), '\n').front().substr(0, 10), "Supercalif");
    // The text kept is the one given, whatever is shown.
    EXPECT_EQ(tip.GetText(host, 1), cases[3].text);
}

TEST_F(ToolTipTest, WithoutAMaximumWidthAPlainTipIsOneLineAsTyped) {
    EXPECT_EQ(tip.MaxTipWidth(), 0);
    const std::string text = "<img src=x> a long comment " + std::string(40, 'x') + " that runs on and on & on";
    tip.UpdateTipText(text, host, 1);
    EXPECT_EQ(tip.ShownText(host, 1), text);
    // A width set and taken back again: one line.
    tip.SetMaxTipWidth(TipTextWidth("abcdefghij"));
    // The text was not set again, so a new width must apply to the text already kept.
    EXPECT_GT(Split(tip.ShownText(host, 1), '\n').size(), 1u);
    tip.SetMaxTipWidth(0);
    EXPECT_EQ(tip.ShownText(host, 1), text);
    // This comes last because an inactive tip shows nothing, whatever text its tool holds.
    tip.Activate(false);
    EXPECT_EQ(tip.ShownText(host, 1), "");
}

}  // namespace
}  // namespace vorla::win
