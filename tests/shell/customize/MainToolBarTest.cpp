// The main tool bar's sizes by bitmap type and its tool tips.
#include "shell/MainToolBar.h"

#include <gtest/gtest.h>

#include "commands/CommandDefs.h"

namespace {

TEST(MainToolBarSizes, FollowTheBitmapTypeAndTheText) {
    struct Case {
        int type, textWidth, textHeight;
        ToolBarButtonSizes expected;
    } cases[] = {
        {3, 0, 0, {24, 24, 32, 31}},     // normal without text
        {1, 50, 14, {16, 16, 50, 37}},   // small, text below
        {1, 10, 14, {16, 16, 24, 37}},   // a narrow text keeps the image's width
        {0, 50, 14, {16, 16, 24, 23}},   // small without text
        {8, 40, 14, {32, 32, 80, 39}},   // large, text to the right
        {7, 20, 14, {32, 32, 40, 53}},   // large, text below
        {42, 20, 10, {20, 10, 28, 17}},  // unknown: the text size stands for the image
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ToolBarButtonSizes s = ComputeToolBarButtonSizes(c.type, c.textWidth, c.textHeight);
        EXPECT_EQ(s.imageWidth, c.expected.imageWidth);
        EXPECT_EQ(s.imageHeight, c.expected.imageHeight);
        EXPECT_EQ(s.buttonWidth, c.expected.buttonWidth);
        EXPECT_EQ(s.buttonHeight, c.expected.buttonHeight);
    }
}

// Definitions read from no tables: the menu texts are the titles given.
class NoTables : public DefinitionTables {
  public:
    TableLookup GetText(std::string_view, std::string_view, bool) override { return {-2, ""}; }
    std::string GetControlText(std::string_view, std::string_view, std::string_view) override { return {}; }
};

TEST(MainToolBarTips, AreTheMenuTextsWithoutMnemonics) {
    CommandDefs defs(std::make_unique<NoTables>());
    ASSERT_TRUE(defs.AddEntry("PRINT", 100, "&Print"));
    EXPECT_EQ(MainToolBar::ToolTipText(defs, 100), "Print");
    EXPECT_EQ(MainToolBar::ToolTipText(defs, 999), "") << "no command, no tool tip";
}

}  // namespace
