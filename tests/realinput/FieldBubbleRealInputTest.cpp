// The balloon that points at the field the server refused, as a librarian meets it: on
// the loan desk's due-date page a due date before today typed with real keys and Update
// clicked; the balloon stands above and left of the date field without taking the
// keyboard from it, in both reading directions, and the table keeps its date.
#include <optional>
#include <string>

#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class FieldBubbleRealInputTest : public WalkSession {
  protected:
    FieldBubbleRealInputTest() : WalkSession("pelvo", "Circulation") {}

    static constexpr int kDueDate = 7305;
    static constexpr int kUpdate = 7295;

    static std::optional<Node> Visible(const std::vector<Node>& tree, const std::string& type, int id = -1) {
        for (const Node& n : Find(tree, type, id))
            if (n.visible && n.width > 0)
                return n;
        return std::nullopt;
    }
};

TEST_P(FieldBubbleRealInputTest, ARefusedDueDateIsPointedAtByTheBalloon) {
    StartClient();
    const std::string dir = RightToLeft() ? "rtl" : "ltr";
    // The loan tab's Dates page: the due-date table, its first rule shown below.
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& n : Tree())
            for (const Item& item : n.items)
                if (n.visible && n.cls == "tree" && item.width > 0 && item.text == "Due dates") {
                    Click(item);
                    return true;
                }
        return false;
    })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* field = ControlOf(tree, "LoanDatesInfo", kDueDate);
        return field != nullptr && field->visible && field->enabled &&
               field->text.find_first_not_of("0-/. ") != std::string::npos;
    })) << Query("tree");
    const long stored = Count("SELECT COUNT(*) FROM due_date WHERE due_date = 20010101");
    ASSERT_NO_FATAL_FAILURE(ClickInto("LoanDatesInfo", kDueDate));
    Key("Home");
    Type("01012001");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        const Node* field = ControlOf(tree, "LoanDatesInfo", kDueDate);
        return field != nullptr && field->text.find("2001") != std::string::npos;
    })) << Query("tree");
    // Update: the server refuses the date, the balloon points at the field.
    ASSERT_TRUE(ClickUntil(
        [&]() -> std::optional<Node> {
            const auto tree = Tree();
            const Node* update = ControlOf(tree, "LoanDatesInfo", kUpdate);
            if (update != nullptr && update->visible && update->enabled)
                Click(*update);
            return std::nullopt;
        },
        [&] { return Visible(Tree(), "BubbleMsg").has_value(); }))
        << BoxText(Tree()) << Query("tree");
    EXPECT_TRUE(WaitSettled());
    const auto tree = Tree();
    const auto bubble = Visible(tree, "BubbleMsg");
    const Node* field = ControlOf(tree, "LoanDatesInfo", kDueDate);
    ASSERT_TRUE(bubble && field != nullptr) << Query("tree");
    EXPECT_EQ(bubble->text, "BubbleError");
    // Above and left of the field's top-left corner, its body ending 10 pixels before it.
    EXPECT_EQ(bubble->x + bubble->width, std::max(field->x - 10, bubble->width)) << Query("tree");
    EXPECT_EQ(bubble->y + bubble->height, std::max(field->y - 3, bubble->height)) << Query("tree");
    EXPECT_TRUE(field->focus) << Focused();
    EXPECT_TRUE(BoxText(tree).empty()) << BoxText(tree);
    Shot("field-bubble-" + dir);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM due_date WHERE due_date = 20010101"), stored);
}

INSTANTIATE_TEST_SUITE_P(Directions, FieldBubbleRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
