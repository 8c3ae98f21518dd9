// The menu bar's access keys from where the keyboard starts: the desk clients put the
// focus into a tool-bar field at start, and Alt with a menu's underlined letter must open
// that menu from there, in both reading directions, without typing the letter into the
// field. Escape closes the menu and the field has the keyboard again.
#include <string>

#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class MenuAccessKeys : public WalkSession {
  protected:
    using WalkSession::WalkSession;

    // The window that has the keyboard, or null.
    static const Node* FocusedWindow(const std::vector<Node>& tree) {
        for (const Node& n : tree)
            if (n.focus && n.visible)
                return &n;
        return nullptr;
    }

    void OpensTheViewMenuFromTheStartFocus(const std::string& program) {
        StartClient();
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        const std::string dir = RightToLeft() ? "rtl" : "ltr";
        long start = 0;
        std::string typed;
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* focus = FocusedWindow(tree);
            if (focus != nullptr) {
                start = focus->handle;
                typed = focus->text;
            }
            // The frame itself holds it only until the start puts it into a field.
            return focus != nullptr && !focus->type.ends_with("MainFrame");
        })) << Focused();
        const std::string where = Focused();
        Key("alt+v");
        const bool opened = WaitUntil([&] { return !Menus().popup.empty(); });
        Shot("menu-access-" + program + "-" + dir);
        ASSERT_TRUE(opened) << where << "\n" << Query("menus");
        Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return Menus().popup.empty(); })) << Query("menus");
        // The menu bar may keep the keyboard after the first Escape; a second gives it back.
        const auto back = [&] {
            const auto tree = Tree();
            const Node* focus = FocusedWindow(tree);
            return focus != nullptr && focus->handle == start;
        };
        if (!WaitUntil(back, std::chrono::seconds(2)))
            Key("Escape");
        ASSERT_TRUE(WaitUntil(back)) << "started in " << where << ", now " << Focused();
        const auto tree = Tree();
        EXPECT_EQ(FocusedWindow(tree)->text, typed) << "the access key was typed into " << where;
    }
};

class CirculationMenuAccessKeys : public MenuAccessKeys {
  protected:
    CirculationMenuAccessKeys() : MenuAccessKeys("pelvo", "Circulation") {}
};
class CatalogMenuAccessKeys : public MenuAccessKeys {
  protected:
    CatalogMenuAccessKeys() : MenuAccessKeys("catalog", "Cataloguing") {}
};

TEST_P(CirculationMenuAccessKeys, AltVOpensTheViewMenuFromWhereTheFocusStarts) {
    OpensTheViewMenuFromTheStartFocus("pelvo");
}
TEST_P(CatalogMenuAccessKeys, AltVOpensTheViewMenuFromWhereTheFocusStarts) {
    OpensTheViewMenuFromTheStartFocus("catalog");
}

INSTANTIATE_TEST_SUITE_P(Directions, CirculationMenuAccessKeys, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Directions, CatalogMenuAccessKeys, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
