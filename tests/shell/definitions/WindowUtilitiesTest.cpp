// Command notices to a parent and multiple selection in list boxes, on real windows.
#include <gtest/gtest.h>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"
#include "shell/BidiText.h"

namespace {

using namespace vorla::win;

class Host : public Window {
public:
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Command, &Host::OnCommandMessage)}};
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
        ASSERT_TRUE(host.Create("generic", "host", style::Overlapped | style::Visible, {0, 0, 300, 200}, nullptr, 0));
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

TEST_F(WindowUtilitiesTest, ListBoxSelectionOfListedOrAllItems) {
    ListBox list;
    ASSERT_TRUE(list.Create("listbox", "", style::Child | style::Visible | style::ListMultipleSel, {0, 30, 100, 150},
                            &host, 61));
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
