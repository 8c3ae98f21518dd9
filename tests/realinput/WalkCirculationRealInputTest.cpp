// The walk of the circulation client: with a patron on the desk, every main tab and
// every page of its tree with their screen tabs, every menu command and tool-bar
// button, in both reading directions.
#include <optional>

#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkCirculationRealInputTest : public WalkSession {
  protected:
    WalkCirculationRealInputTest() : WalkSession("pelvo", "Circulation") {}
};

TEST_P(WalkCirculationRealInputTest, EveryScreen) {
    StartClient();
    // A patron on the loan desk: the pages that show a patron have one.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0001\n");
    ASSERT_TRUE(WaitShows("ID P0001,")) << Query("tree");
    // The end of the session is pressed with a patron at the loan desk, and the patron goes.
    GiveFirst(
        "End session",
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowTab("PelvoMainTabCtrl", 0));
            ASSERT_NO_FATAL_FAILURE(TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n"));
            ASSERT_TRUE(WaitShows("ID P0001,")) << Query("tree");
        },
        [&] { EXPECT_FALSE(Shows(Tree(), "ID P0001,")) << "the patron stayed at the desk"; });
    // A refused try at Log in again, then Cancel: the desk still finds its patrons.
    if (!MemoryRun())
        LogInAgainRefusedAndCancelled([&] {
            TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0004\n");
            const bool found = WaitShows("ID P0004,");
            // The walk goes on with its patron at the desk.
            TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n");
            return found && WaitShows("ID P0001,");
        });
    // Status bar › user pane › Staff privileges, a staff user's Privileges and the user
    // library taken with OK: the function permissions open with every module tab's whole
    // title on show, as the judge of what is drawn reads the dialog and in its screenshot
    // (walk-pelvo[-rtl]-function-permissions.png); Escape closes it, and the step goes on
    // with the staff privileges as every step does.
    if (!MemoryRun())
        Step("user pane > Staff privileges > a staff user's function permissions", [&] {
            constexpr int kUserPane = 2209;
            std::optional<Node> pane;
            for (const Node& n : Tree())
                if (n.visible && n.id == kUserPane && n.type.find("Static") != std::string::npos)
                    pane = n;
            EXPECT_TRUE(pane.has_value()) << "no user pane on the status bar";
            if (!pane)
                return false;
            Run({"xdotool", "mousemove", "--sync", std::to_string(pane->x + pane->width / 2),
                 std::to_string(pane->y + pane->height / 2), "click", "3"});
            std::optional<vorla::test::MenuEntry> entry;
            if (!WaitUntil([&] {
                    for (const vorla::test::MenuEntry& e : Menus().popup)
                        if (e.enabled && e.text.find("Staff") != std::string::npos)
                            entry = e;
                    return entry.has_value();
                }))
                return false;
            ClickAt(entry->x + entry->width / 2, entry->y + entry->height / 2);
            const auto control = [&](const std::string& window, int id) -> std::optional<Node> {
                const auto tree = Tree();
                const Node* n = ControlOf(tree, window, id);
                return n != nullptr && n->enabled ? std::optional<Node>(*n) : std::nullopt;
            };
            std::optional<Node> list;
            if (!WaitUntil([&] { return (list = control("Privileges", 6746)) && !list->items.empty(); }))
                return false;
            Click(list->items.front());
            // Privileges opens the choice of the user library, its first library chosen; OK
            // opens the user's function permissions.
            if (!ClickUntil([&] { return control("Privileges", 6751); },
                            [&] { return control("PermissionInfo", 1).has_value(); }))
                return false;
            if (!WaitSettled() ||
                !ClickUntil([&] { return control("PermissionInfo", 1); },
                            [&] { return control("PrivilegesFunctions", 6118).has_value(); }) ||
                !WaitSettled())
                return false;
            const std::optional<Node> strip = control("PrivilegesFunctions", 6118);
            if (!strip)
                return false;
            EXPECT_EQ(strip->items.size(), 7u) << Query("tree");
            const vorla::test::DrawnState drawn = vorla::test::ParseDrawn(Query("drawn"));
            const vorla::test::DrawnControl* room = drawn.Of(strip->handle);
            EXPECT_NE(room, nullptr) << Query("drawn");
            if (room != nullptr) {
                EXPECT_LE(room->needWidth, room->roomWidth) << "the module tabs shorten their titles";
            }
            for (const Item& tab : strip->items)
                EXPECT_TRUE(tab.x >= strip->x - 1 && tab.x + tab.width <= strip->x + strip->width + 1)
                    << tab.text << " runs past its strip";
            std::vector<std::string> menuTexts;
            for (const vorla::test::MenuEntry& e : Menus().bar) menuTexts.push_back(e.text);
            for (const vorla::test::Finding& f : vorla::test::Judge(Tree(), drawn, menuTexts))
                if (f.window.rfind("Function permissions", 0) == 0 && vorla::test::Accepted(name_, f) == nullptr)
                    ADD_FAILURE() << f.Line();
            Shot(std::string("walk-pelvo") + (RightToLeft() ? "-rtl" : "") + "-function-permissions");
            // The staff privileges beneath it have the keyboard again.
            Key("Escape");
            return WaitUntil([&] { return !control("PrivilegesFunctions", 6118).has_value(); });
        });
    Passes([&] {
        // A book on the shelf handed in at the return desk, and a barcode the library does
        // not have: each says what it found.
        ASSERT_NO_FATAL_FAILURE(ShowTab("PelvoMainTabCtrl", 1));
        Entered("tab Returns > a book on the shelf returned", "ItemBar", "ToolBarExpandEdit", "B1010", true);
        Entered("tab Returns > an unknown barcode returned", "ItemBar", "ToolBarExpandEdit", "X9999", true);
        // The letter of a hold waiting on the hold shelf printed from its prompt: the status
        // line says what became of it.
        EnteredIn("Utilities > Hold requests > a hold letter printed",
                  {"Utilities", "Hold requests", "Print hold letters..."}, "ReturnPromptDlg", 6037, "B1003",
                  {"HoldFilledList", 7005});
        WalkTabsAndPages("PelvoMainTabCtrl", {"Tree"});
        WalkMenus(vorla::test::SharedNotWalked());
        WalkToolBar(vorla::test::SharedNotWalked());
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkCirculationRealInputTest, ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
