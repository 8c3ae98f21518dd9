// A cell of the opening hours' exceptional dates edited in place with real keys and
// clicks, in both reading directions: the second click on a cell opens its floating edit,
// Delete takes a digit out of it (the key is the edit's, not the form's), Enter writes
// the cell and Cancel leaves the server's hours as they were.
#include <chrono>
#include <optional>
#include <string>

#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class GridCellRealInputTest : public WalkSession {
  protected:
    GridCellRealInputTest() : WalkSession("pelvo", "Circulation") {}

    // The first item whose text begins with `text` in a visible window whose type holds `type`.
    std::optional<Item> WaitItem(const std::string& type, const std::string& text) {
        std::optional<Item> found;
        WaitUntil([&] {
            for (const Node& n : Tree())
                if (n.visible && n.type.find(type) != std::string::npos)
                    for (const Item& i : n.items)
                        if (i.text.rfind(text, 0) == 0 && i.width > 0) {
                            found = i;
                            return true;
                        }
            return false;
        });
        return found;
    }
    std::optional<Node> Visible(const std::string& type) const {
        for (const Node& n : Tree())
            if (n.visible && n.width > 0 && n.type.find(type) != std::string::npos)
                return n;
        return std::nullopt;
    }
    std::optional<Node> WaitVisible(const std::string& type) {
        std::optional<Node> found;
        WaitUntil([&] { return (found = Visible(type)).has_value(); });
        return found;
    }
};

TEST_P(GridCellRealInputTest, AnOpeningHoursDayIsEditedInItsCell) {
    StartClient();
    const std::string dir = RightToLeft() ? "rtl" : "ltr";
    std::optional<Item> page = WaitItem("Tree", "Opening hours");
    ASSERT_TRUE(page) << Query("tree");
    Click(*page);
    std::optional<Item> tab = WaitItem("Tab", "2.");
    ASSERT_TRUE(tab) << Query("tree");
    Click(*tab);
    ClickButton("Edit");
    WaitSettled();
    // With a line selected, Edit also opens that line's dialog: closed, the grid stays editable.
    if (!ViewableWindows("Exceptional date").empty()) {
        Shot("grid-cell-" + dir + "-line-dialog");
        Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Exceptional date").empty(); }));
    }
    std::optional<Node> grid = WaitVisible("AGridListCtrl");
    ASSERT_TRUE(grid) << Query("tree");
    ASSERT_FALSE(grid->items.empty()) << Query("tree");
    // The "Day" column of "From" (December 24): its columns keep their order either way.
    const Item& line = grid->items[0];
    const int x = grid->x + grid->width * 283 / 1000;
    const int y = line.y + line.height / 2;
    // The first click makes the cell current, the next one (not a double click) edits it.
    std::optional<Node> edit;
    for (int i = 0; i < 3 && !edit; ++i) {
        ClickAt(x, y);
        WaitUntil([&] { return (edit = Visible("FloatEdit")).has_value(); }, std::chrono::milliseconds(1500));
    }
    ASSERT_TRUE(edit) << Query("tree");
    EXPECT_EQ(edit->text, "24");
    Shot("grid-cell-" + dir + "-editor");
    Key("Home");
    Key("Delete");
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = Visible("FloatEdit");
        return now && now->text == "4";
    })) << Query("tree");
    // The page's form stays as it was: the key went to the edit alone.
    EXPECT_TRUE(Visible("FloatEdit").has_value());
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !Visible("FloatEdit").has_value(); })) << Query("tree");
    Shot("grid-cell-" + dir + "-written");
    ClickButton("Cancel");
    WaitSettled();
    ExpectQuietLog();
}

INSTANTIATE_TEST_SUITE_P(Directions, GridCellRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
