// The menu bar's access keys from where the keyboard starts: the desk clients put the
// focus into a tool-bar field at start, and Alt with a menu's underlined letter must open
// that menu from there, in both reading directions, without typing the letter into the
// field. Escape closes the menu and the field has the keyboard again. Then, with a word
// typed into the field, a menu and one of its sub-menus opened by their letters leave the
// field's word as it was.
#include <cctype>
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
        std::string typed, startType;
        ASSERT_TRUE(WaitUntil([&] {
            const auto tree = Tree();
            const Node* focus = FocusedWindow(tree);
            if (focus != nullptr) {
                start = focus->handle;
                typed = focus->text;
                startType = focus->type;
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
        // Where the keyboard starts in a field (the circulation desk's patron field).
        if (startType.ends_with("Edit"))
            ASSERT_NO_FATAL_FAILURE(SubMenuLetterTypesNothing(start, dir, program));
    }

    // The access letter of a caption ("&Hold requests": "h"), empty when it has none.
    static std::string AccessLetter(const std::string& text) {
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '&' && text[i + 1] != '&')
                return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1]))));
            if (text[i] == '&')
                ++i;
        }
        return {};
    }

    // With a word in the field, a menu opened by its access key and a sub-menu of it by the
    // sub-menu's letter: the letters open the menus and never reach the field.
    void SubMenuLetterTypesNothing(long field, const std::string& dir, const std::string& program) {
        Type("P0001");
        const auto fieldText = [&] {
            for (const Node& n : Tree())
                if (n.handle == field)
                    return n.text;
            return std::string();
        };
        ASSERT_TRUE(WaitUntil([&] { return fieldText().ends_with("P0001"); })) << Focused();
        const std::string before = fieldText();
        bool tried = false;
        for (const auto& entry : Menus().bar) {
            const std::string letter = AccessLetter(entry.text);
            if (letter.empty() || !entry.enabled)
                continue;
            Key("alt+" + letter);
            ASSERT_TRUE(WaitUntil([&] { return !Menus().popup.empty(); })) << "alt+" << letter;
            const std::vector<vorla::test::MenuEntry> items = Menus().popup;
            std::string sub;
            for (const auto& item : items)
                if (item.submenu && item.enabled && !AccessLetter(item.text).empty()) {
                    sub = AccessLetter(item.text);
                    break;
                }
            if (!sub.empty()) {
                Key(sub);
                tried = WaitUntil([&] {
                    const auto now = Menus().popup;
                    return !now.empty() && (now.size() != items.size() || now.front().text != items.front().text);
                });
                Shot("menu-access-sub-" + program + "-" + dir);
                EXPECT_TRUE(tried) << "the letter " << sub << " opened no sub-menu of " << entry.text;
            }
            for (int i = 0; i < 4 && !Menus().popup.empty(); ++i) {
                Key("Escape");
                WaitUntil([&] { return Menus().popup.size() != items.size(); }, std::chrono::seconds(1));
            }
            if (Menus().popup.empty() && !sub.empty())
                break;
            Key("Escape");
        }
        EXPECT_TRUE(tried) << "no menu with a sub-menu under an access letter\n" << Query("menus");
        EXPECT_TRUE(WaitUntil([&] { return fieldText() == before; }, std::chrono::seconds(2)))
            << "the field reads \"" << fieldText() << "\" after the menus' letters, not \"" << before << "\"";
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
