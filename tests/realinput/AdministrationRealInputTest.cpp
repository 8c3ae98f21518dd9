// The laid-out administration client as an administrator uses it: the configuration
// editors opened from the menu bar by their access keys, shown, and closed with Escape.
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class AdministrationRealInputTest : public vorla::test::RealInputSession {
  protected:
    AdministrationRealInputTest() : RealInputSession("vorlaadm", "Administration") {}
};

TEST_F(AdministrationRealInputTest, TheConfigurationMenusEditorsOpenByTheirAccessKeys) {
    struct Case {
        const char* menu;    // the menu's chord
        const char* item;    // the item's access key
        const char* window;  // the dialog's type
        const char* shot;
    };
    const Case cases[] = {
        {"alt+c", "a", "vorla::admin::AppConfig", "admin-application-configuration"},
        {"alt+c", "p", "vorla::admin::PrintConfig", "admin-print-configuration"},
        {"alt+c", "i", "vorla::admin::Report", "admin-ini-report"},
    };
    StartClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Key(c.menu);
        Key(c.item);
        ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), c.window).empty(); }))
            << BoxText(Tree()) << Query("tree");
        EXPECT_EQ(BoxText(Tree()), "");
        // The new dialog has the keyboard (the window manager gives it), so Escape reaches it.
        GiveKeyboard(Find(Tree(), c.window)[0].text);
        Shot(c.shot);
        Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), c.window).empty(); })) << Query("tree");
        GiveKeyboard();
    }
    ExpectQuietLog();
}

TEST_F(AdministrationRealInputTest, FontConfigurationOpensInTheTableEditorAndSavesByKeys) {
    StartClient();
    Key("alt+c");
    Key("f");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "vorlaadm::tables::CTable").empty(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    ASSERT_TRUE(WaitUntil([&] { return Focused().find("CEditCtrl") != std::string::npos; })) << Focused();
    // A comment line at the end of Font.ini, saved by Ctrl+S: no box, nothing logged.
    Key("ctrl+End");
    Type("! checked by keys");
    Key("Return");
    Key("ctrl+s");
    Shot("admin-font-configuration");
    EXPECT_EQ(BoxText(Tree()), "");
    ExpectQuietLog();
}

}  // namespace
