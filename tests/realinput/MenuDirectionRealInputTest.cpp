// The menu bar and its menus read as the frame does, opened by the mouse and by the access
// keys, in both reading directions: right to left the bar's first menu stands at the right
// edge and the others follow leftwards, a menu hangs from its entry's right edge, a
// sub-menu opens to the left of its menu, Left and Right move to the menu drawn on that
// side, and a context menu hangs leftwards from the pointer; left to right all of it the
// other way round.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "realinput/WalkSession.h"

namespace {

using vorla::test::MenuEntry;
using vorla::test::MenuState;
using vorla::test::WalkSession;

// How far a menu's entries may stand from the edge the menu hangs from (its frame and
// margins), and the bar's first entry from the frame's edge.
constexpr int kMenuSlack = 6;
constexpr int kBarSlack = 16;

int LeftOf(const std::vector<MenuEntry>& entries) {
    int left = INT_MAX;
    for (const MenuEntry& e : entries)
        left = std::min(left, e.x);
    return left;
}
int RightOf(const std::vector<MenuEntry>& entries) {
    int right = INT_MIN;
    for (const MenuEntry& e : entries)
        right = std::max(right, e.x + e.width);
    return right;
}

// The access letter of a caption ("&View": "v"), empty when it has none.
std::string AccessLetter(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1]))));
    }
    return {};
}

std::string Describe(const MenuState& s) {
    std::string out = "bar:";
    for (const MenuEntry& e : s.bar)
        out += " [" + e.text + " " + std::to_string(e.x) + "+" + std::to_string(e.width) + "]";
    out += "\npopup:";
    for (const MenuEntry& e : s.popup)
        out += " [" + e.text + " " + std::to_string(e.x) + "+" + std::to_string(e.width) + "]";
    return out;
}

class MenuDirection : public WalkSession {
  protected:
    using WalkSession::WalkSession;

    // The bar entry the open menu hangs from: the one whose edge on the reading side (the
    // right edge right to left) the menu's lines up with, below it; -1 when none.
    int OpenFrom(const MenuState& s) const {
        if (s.popup.empty())
            return -1;
        for (std::size_t i = 0; i < s.bar.size(); ++i) {
            const MenuEntry& b = s.bar[i];
            const int off = rtl_ ? RightOf(s.popup) - (b.x + b.width) : LeftOf(s.popup) - b.x;
            if (std::abs(off) <= kMenuSlack && s.popup.front().y >= b.y + b.height - kMenuSlack)
                return static_cast<int>(i);
        }
        return -1;
    }

    bool WaitOpenFrom(int entry) {
        return WaitUntil([&] { return OpenFrom(Menus()) == entry; }, std::chrono::seconds(5));
    }

    void CloseMenus() {
        for (int i = 0; i < 3 && !Menus().popup.empty(); ++i) {
            Key("Escape");
            WaitUntil([&] { return Menus().popup.empty(); }, std::chrono::seconds(2));
        }
        // The bar may keep the keyboard once its menus are closed; Escape gives it back.
        Key("Escape");
    }

    // The frame's window as the probe lists it.
    Node Frame() const {
        for (const Node& n : Tree())
            if (n.depth == 0 && n.visible && n.text.rfind(title_, 0) == 0)
                return n;
        return {};
    }

    // Whether the bar's first entry stands at the frame's edge where reading starts.
    bool BarStartsAtItsEdge(const MenuState& s, const Node& frame) const {
        if (s.bar.empty())
            return false;
        return rtl_ ? s.bar[0].x + s.bar[0].width >= frame.x + frame.width - kBarSlack
                    : s.bar[0].x <= frame.x + kBarSlack;
    }

    void MenusReadAsTheFrame(const std::string& program) {
        StartClient();
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        rtl_ = RightToLeft();
        MenusRead("menu-direction-" + program + "-" + (rtl_ ? "rtl" : "ltr"));
    }

    // The checks of the bar and its menus in the direction `rtl_` says; `shot` names the
    // screenshots.
    void MenusRead(const std::string& shot) {
        const bool rtl = rtl_;
        // The bar: its first menu at the edge where reading starts, the others following.
        const Node frame = Frame();
        ASSERT_GT(frame.width, 0) << Query("tree");
        WaitUntil([&] { return BarStartsAtItsEdge(Menus(), frame); }, std::chrono::seconds(5));
        const MenuState start = Menus();
        ASSERT_GE(start.bar.size(), 3u) << Query("menus");
        const std::vector<MenuEntry>& bar = start.bar;
        EXPECT_TRUE(BarStartsAtItsEdge(start, frame)) << "frame " << frame.x << "+" << frame.width << "\n"
                                                      << Describe(start);
        for (std::size_t i = 1; i < bar.size(); ++i) {
            if (rtl)
                EXPECT_LE(bar[i].x + bar[i].width, bar[i - 1].x + 1) << "entry " << i << "\n" << Describe(start);
            else
                EXPECT_GE(bar[i].x, bar[i - 1].x + bar[i - 1].width - 1) << "entry " << i << "\n" << Describe(start);
        }

        // By the mouse: the first menu hangs from its entry; the first sub-menu found among
        // the bar's menus opens beyond its menu's far side.
        ClickAt(bar[0].x + bar[0].width / 2, bar[0].y + bar[0].height / 2);
        ASSERT_TRUE(WaitOpenFrom(0)) << Describe(Menus());
        Shot(shot + "-mouse");
        bool sawSubmenu = false;
        for (std::size_t k = 0; k + 1 < bar.size() && !sawSubmenu; ++k) {
            if (AccessLetter(bar[k].text).empty())
                continue;  // a command of the bar, not a menu
            if (k > 0) {
                ClickAt(bar[k].x + bar[k].width / 2, bar[k].y + bar[k].height / 2);
                if (!WaitOpenFrom(static_cast<int>(k)))
                    continue;
            }
            const std::vector<MenuEntry> menu = Menus().popup;
            const auto sub = std::find_if(menu.begin(), menu.end(),
                                          [](const MenuEntry& e) { return e.submenu && e.enabled; });
            if (sub == menu.end())
                continue;
            ClickAt(sub->x + sub->width / 2, sub->y + sub->height / 2);
            const bool opened = WaitUntil([&] {
                const auto now = Menus().popup;
                return !now.empty() && (now.size() != menu.size() || now.front().text != menu.front().text);
            }, std::chrono::seconds(5));
            ASSERT_TRUE(opened) << sub->text << "\n" << Describe(Menus());
            const std::vector<MenuEntry> inner = Menus().popup;
            Shot(shot + "-submenu");
            if (rtl)
                EXPECT_LE(RightOf(inner), LeftOf(menu) + kMenuSlack) << sub->text << "\n" << Describe(Menus());
            else
                EXPECT_GE(LeftOf(inner), RightOf(menu) - kMenuSlack) << sub->text << "\n" << Describe(Menus());
            sawSubmenu = true;
        }
        EXPECT_TRUE(sawSubmenu) << "no menu of the bar has a sub-menu";
        CloseMenus();
        ASSERT_TRUE(WaitUntil([&] { return Menus().popup.empty(); })) << Describe(Menus());

        // By the keys: the second menu by its access key, then the arrows, each to the
        // menu drawn on the side it points to (first onwards in the reading direction, then
        // back past the start to the first menu).
        const std::string letter = AccessLetter(bar[1].text);
        ASSERT_FALSE(letter.empty()) << bar[1].text;
        Key("alt+" + letter);
        ASSERT_TRUE(WaitOpenFrom(1)) << "alt+" << letter << "\n" << Describe(Menus());
        Shot(shot + "-keys");
        struct Move {
            std::string key;
            int to;
        };
        const std::vector<Move> moves = rtl ? std::vector<Move>{{"Left", 2}, {"Right", 1}, {"Right", 0}}
                                            : std::vector<Move>{{"Right", 2}, {"Left", 1}, {"Left", 0}};
        int at = 1;
        for (const Move& m : moves) {
            Key(m.key);
            ASSERT_TRUE(WaitOpenFrom(m.to)) << m.key << " from " << bar[at].text << "\n" << Describe(Menus());
            const MenuEntry& from = bar[static_cast<std::size_t>(at)];
            const MenuEntry& to = bar[static_cast<std::size_t>(m.to)];
            if (m.key == "Left")
                EXPECT_LT(to.x, from.x) << m.key << " from " << from.text << " to " << to.text;
            else
                EXPECT_GT(to.x, from.x) << m.key << " from " << from.text << " to " << to.text;
            at = m.to;
        }
        CloseMenus();
        EXPECT_TRUE(WaitUntil([&] { return Menus().popup.empty(); })) << Describe(Menus());
    }

    // A language change while the program runs turns the bar and its menus with the
    // frame, there and back: the program starts in English, then reads Arabic (the English
    // tables, right to left), then English again.
    void MenusFollowALanguageChange(const std::string& program) {
        std::ofstream(root_ / "vorlacom" / "tab" / "conv_lng.dat", std::ios::binary | std::ios::trunc)
            << "ENG L English\nARA R Arabic\n";
        for (const std::string& tables : {std::string("vorlacom"), program})
            if (std::filesystem::exists(root_ / tables / "tab" / "eng"))
                std::filesystem::copy(root_ / tables / "tab" / "eng", root_ / tables / "tab" / "ara",
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::skip_existing);
        StartClient();
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        ASSERT_NO_FATAL_FAILURE(MenusRead("menu-direction-" + program + "-start-ltr"));
        for (const char* direction : {"R", "L"}) {
            rtl_ = std::string(direction) == "R";
            SCOPED_TRACE(std::string("turned to ") + direction);
            ASSERT_EQ(Query(std::string("direction ") + direction), "ok\n");
            ASSERT_TRUE(WaitSettled()) << Query("tree");
            ASSERT_NO_FATAL_FAILURE(MenusRead("menu-direction-" + program + "-turned-" + (rtl_ ? "rtl" : "ltr")));
        }
    }

    bool rtl_ = false;
};

// A context menu hangs from the pointer on the side reading goes to: right to left its
// right edge stands at the pointer, left to right its left edge. A field of the frame is
// right-clicked (every field's menu of editing commands).
class ContextMenuDirection : public MenuDirection {
  protected:
    using MenuDirection::MenuDirection;

    void HangsFromThePointer(const std::string& program) {
        StartClient();
        ASSERT_TRUE(WaitSettled()) << Query("tree");
        // The field with the keyboard, or else the first field on show.
        Node field;
        ASSERT_TRUE(WaitUntil([&] {
            field = {};
            for (const Node& n : Tree())
                if (n.cls == "edit" && n.visible && n.enabled && n.width > 20 && (field.width == 0 || n.focus))
                    field = n;
            return field.width > 0;
        })) << Query("tree");
        const int x = field.x + field.width / 2;
        const int y = field.y + field.height / 2;
        Run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "3"});
        ASSERT_TRUE(WaitUntil([&] { return !Menus().popup.empty(); }, std::chrono::seconds(5)))
            << field.type << "\n" << Query("menus");
        const MenuState s = Menus();
        Shot("menu-direction-" + program + "-" + (RightToLeft() ? "rtl" : "ltr") + "-context");
        if (RightToLeft())
            EXPECT_LE(std::abs(RightOf(s.popup) - x), kMenuSlack) << "pointer at " << x << "\n" << Describe(s);
        else
            EXPECT_LE(std::abs(LeftOf(s.popup) - x), kMenuSlack) << "pointer at " << x << "\n" << Describe(s);
        EXPECT_GE(s.popup.front().y, y - kMenuSlack) << Describe(s);
        CloseMenus();
        EXPECT_TRUE(WaitUntil([&] { return Menus().popup.empty(); })) << Describe(Menus());
    }
};

class CirculationContextMenuDirection : public ContextMenuDirection {
  protected:
    CirculationContextMenuDirection() : ContextMenuDirection("pelvo", "Circulation") {}
};
class CatalogContextMenuDirection : public ContextMenuDirection {
  protected:
    CatalogContextMenuDirection() : ContextMenuDirection("catalog", "Cataloguing") {}
};

TEST_P(CirculationContextMenuDirection, HangsFromThePointer) { HangsFromThePointer("pelvo"); }
TEST_P(CatalogContextMenuDirection, HangsFromThePointer) { HangsFromThePointer("catalog"); }

class CirculationMenuDirection : public MenuDirection {
  protected:
    CirculationMenuDirection() : MenuDirection("pelvo", "Circulation") {}
};
class CatalogMenuDirection : public MenuDirection {
  protected:
    CatalogMenuDirection() : MenuDirection("catalog", "Cataloguing") {}
};
class AcquisitionsMenuDirection : public MenuDirection {
  protected:
    AcquisitionsMenuDirection() : MenuDirection("murek", "Acquisitions") {}
};
class InterlibraryMenuDirection : public MenuDirection {
  protected:
    InterlibraryMenuDirection() : MenuDirection("norrel", "Interlibrary Loan") {}
};
class AdministrationMenuDirection : public MenuDirection {
  protected:
    AdministrationMenuDirection() : MenuDirection("vorlaadm", "Administration") {}
};

TEST_P(CirculationMenuDirection, MenusReadAsTheFrame) { MenusReadAsTheFrame("pelvo"); }
// (Started left to right; the turn goes both ways.)
class CirculationMenuTurn : public CirculationMenuDirection {};
class CatalogMenuTurn : public CatalogMenuDirection {};
TEST_P(CirculationMenuTurn, MenusFollowALanguageChange) { MenusFollowALanguageChange("pelvo"); }
TEST_P(CatalogMenuTurn, MenusFollowALanguageChange) { MenusFollowALanguageChange("catalog"); }
TEST_P(CatalogMenuDirection, MenusReadAsTheFrame) { MenusReadAsTheFrame("catalog"); }
TEST_P(AcquisitionsMenuDirection, MenusReadAsTheFrame) { MenusReadAsTheFrame("murek"); }
TEST_P(InterlibraryMenuDirection, MenusReadAsTheFrame) { MenusReadAsTheFrame("norrel"); }
TEST_P(AdministrationMenuDirection, MenusReadAsTheFrame) { MenusReadAsTheFrame("vorlaadm"); }

const auto kDirections = ::testing::Values("ltr", "rtl");
const auto kName = [](const auto& info) { return std::string(info.param); };
INSTANTIATE_TEST_SUITE_P(Directions, CirculationMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, CatalogMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, AcquisitionsMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, InterlibraryMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, AdministrationMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, CirculationMenuTurn, ::testing::Values("ltr"), kName);
INSTANTIATE_TEST_SUITE_P(Directions, CatalogMenuTurn, ::testing::Values("ltr"), kName);
INSTANTIATE_TEST_SUITE_P(Directions, CirculationContextMenuDirection, kDirections, kName);
INSTANTIATE_TEST_SUITE_P(Directions, CatalogContextMenuDirection, kDirections, kName);

}  // namespace
