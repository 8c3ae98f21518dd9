// Modal steps nobody scripted, in a run without a screen: each is answered at once with
// the safe answer instead of waiting for a user who cannot answer.
#include <gtest/gtest.h>

#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Template.h"

namespace vorla::win {
namespace {

constexpr int kDialog = 9650;

TEST(HeadlessModalSteps, UnscriptedStepsAnswerAtOnce) {
    struct BoxCase {
        unsigned style;
        int answer;
    };
    const BoxCase boxes[] = {
        {mb::Ok, cmd::Ok},          {mb::OkCancel, cmd::Ok},       {mb::YesNo, cmd::Yes},
        {mb::YesNoCancel, cmd::Yes}, {mb::RetryCancel, cmd::Retry}, {mb::AbortRetryIgnore, cmd::Abort},
    };
    for (const BoxCase& b : boxes) {
        EXPECT_EQ(MessageBox(nullptr, "text", "caption", b.style | mb::IconQuestion), b.answer) << b.style;
    }

    FileChooserRequest r;
    r.title = "Open";
    EXPECT_EQ(ChooseFileToOpen(nullptr, r), std::nullopt);
    EXPECT_EQ(ChooseFileToSave(nullptr, r), std::nullopt);
    EXPECT_EQ(ChooseFolder(nullptr, "Folder", ""), std::nullopt);

    static bool added = Templates().AddSource(
        "headless", "dialog 9650 Headless 0 0 100 40\n  defbutton 1 \"OK\" 5 5 40 14\n  button 2 \"Cancel\" 50 5 40 14\nend\n");
    ASSERT_TRUE(added);
    Dialog dlg(kDialog, nullptr);
    EXPECT_EQ(dlg.DoModal(), cmd::Cancel);
    EXPECT_FALSE(dlg.IsWindow());

    Menu menu;
    menu.AppendItem(100, "&First");
    EXPECT_EQ(CurrentModalRunner().RunPopupMenu(menu, 0, {0, 0}), 0);
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

TEST(MessageBoxText, LongRunsGetBreakPointsAndOtherTextStaysAsItIs) {
    const std::string zwsp = "\xE2\x80\x8B";
    struct Case {
        std::string text;
        std::size_t run;
        std::string wanted;
    } cases[] = {
        {"short words stay", 5, "short words stay"},
        {"abcdefgh", 3, "abc" + zwsp + "def" + zwsp + "gh"},
        {"abc def", 3, "abc def"},  // a blank ends the run
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9" + zwsp + "\xC3\xA9\xC3\xA9"},  // whole characters
        {"", 3, ""},
        {"abcdef", 0, "abcdef"},
    };
    for (const Case& c : cases) EXPECT_EQ(WrappableText(c.text, c.run), c.wanted) << c.text;
}

TEST(MessageBoxText, ABoxWithAnOverLongValueStaysNarrowerThanTheScreen) {
    const std::string value(400, 'X');
    EXPECT_EQ(MessageBoxOverflow("The record could not be saved: " + value), 0);
    EXPECT_EQ(MessageBoxOverflow("A short message"), 0);
}

// A short text under a long title: the box is as wide as the title needs.
TEST(MessageBoxText, ABoxIsWideEnoughForItsTitle) {
    EXPECT_EQ(MessageBoxTitleOverflow("No orders", "Server Error (c0506 doc 10) of the acquisitions library"), 0);
    EXPECT_EQ(MessageBoxTitleOverflow("No orders", "Error"), 0);
}

}  // namespace
}  // namespace vorla::win
