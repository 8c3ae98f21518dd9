// Command notices to a parent and multiple selection in list boxes, on real windows.
#include <gtest/gtest.h>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"
#include "commands/AccelTable.h"
#include "forms/BidiText.h"

namespace {

using namespace vorla::win;

class Host : public Window {
  public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapMessage(msg::Command, &Host::OnCommandMessage)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnCommandMessage(WParam w, LParam l) {
        notices.push_back({static_cast<int>(LowWord(w)), static_cast<int>(HighWord(w)), l});
        return 7;
    }
    struct Notice {
        int id;
        int code;
        LParam control;
    };
    std::vector<Notice> notices;
};

class WindowUtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.Create("generic", "host", style::Overlapped | style::Visible, {0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(button.Create("button", "b", style::Child | style::Visible, {0, 0, 50, 20}, &host, 1234));
    }
    void TearDown() override { host.Destroy(); }
    Host host;
    Button button;
};

TEST_F(WindowUtilitiesTest, CommandNoticesReachTheParentSentOrPosted) {
    EXPECT_EQ(NotifyParentCommand(&host, &button, 1135), 7);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].id, 1234);
    EXPECT_EQ(host.notices[0].code, 1135);
    EXPECT_EQ(host.notices[0].control, static_cast<LParam>(button.Handle()));

    EXPECT_TRUE(PostParentCommand(&host, &button, 0x300));
    EXPECT_EQ(host.notices.size(), 1u) << "posted notices wait for the pump";
    PumpWaitingMessages();
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[1].code, 0x300);

    EXPECT_EQ(NotifyParentCommand(nullptr, &button, 1), 0);
    EXPECT_FALSE(PostParentCommand(&host, nullptr, 1));
}

TEST_F(WindowUtilitiesTest, AcceleratorsTurnKeystrokesIntoCommands) {
    AccelTable table;
    ASSERT_TRUE(table.Add(57665, "ALT+VK_F4", false));
    ASSERT_TRUE(table.Add(32775, "CTRL+SHIFT+[L]", false));
    ASSERT_TRUE(table.Create());
    struct Case {
        const char* name;
        unsigned message;
        unsigned key;
        std::vector<unsigned> down;
        int command;  // 0: not translated
    };
    const Case cases[] = {
        {"Alt+F4", msg::SysKeyDown, vk::F4, {vk::Menu}, 57665},
        {"F4 alone", msg::KeyDown, vk::F4, {}, 0},
        {"Ctrl+Alt+F4", msg::SysKeyDown, vk::F4, {vk::Menu, vk::Control}, 0},
        {"control character of L", msg::Char, 12, {vk::Control, vk::Shift}, 32775},
        {"the letter itself", msg::Char, 'l', {}, 0},
        {"a mouse message", msg::Command, vk::F4, {vk::Menu}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned key : {vk::Menu, vk::Control, vk::Shift}) SetKeyState(key, false, false);
        for (unsigned key : c.down) SetKeyState(key, true, false);
        host.notices.clear();
        Message message;
        message.window = host.Handle();
        message.id = c.message;
        message.wParam = c.key;
        EXPECT_EQ(TranslateAccelerator(host, table.GetHandle(), message), c.command != 0);
        if (c.command != 0) {
            ASSERT_EQ(host.notices.size(), 1u);
            EXPECT_EQ(host.notices[0].id, c.command);
            EXPECT_EQ(host.notices[0].code, notify::Clicked);
        } else {
            EXPECT_TRUE(host.notices.empty());
        }
    }
    for (unsigned key : {vk::Menu, vk::Control, vk::Shift}) SetKeyState(key, false, false);
    Message message;
    message.id = msg::KeyDown;
    EXPECT_FALSE(TranslateAccelerator(host, nullptr, message));
}

TEST_F(WindowUtilitiesTest, ListBoxSelectionOfListedOrAllItems) {
    ListBox list;
    ASSERT_TRUE(list.Create("listbox", "", style::Child | style::Visible | style::ListMultipleSel,
                            {0, 30, 100, 150}, &host, 61));
    for (const char* text : {"a", "b", "c", "d", "e"}) list.AddString(text);
    const int some[] = {1, 3, 9, -2};
    EXPECT_EQ(SetListBoxSelection(list, some, 4, true), 2);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1, 3}));
    EXPECT_EQ(SetListBoxSelection(list, nullptr, -1, true), 5);
    EXPECT_EQ(list.GetSelCount(), 5);
    EXPECT_EQ(SetListBoxSelection(list, some, 1, false), 1);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{0, 2, 3, 4}));
}

}  // namespace
