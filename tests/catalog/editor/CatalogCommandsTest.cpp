// The cataloguing frame's command table: one row per command, every key with
// its menu text, and the editor's actions read as each row says.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "catalog/editor/CatalogCommands.h"

namespace vorla::catalog::test {
namespace {

class StubEditor : public EditorCommandTarget {
  public:
    explicit StubEditor(std::set<int> allowed) : allowed_(std::move(allowed)) {}
    bool IsEditorVisible() const override { return true; }
    bool IsActionAllowed(int action) const override { return allowed_.count(action) != 0; }
    void OnEditorCommand(int) override {}

  private:
    std::set<int> allowed_;
};

TEST(CatalogCommandsTest, OneRowPerCommandEachKeyWithItsMenuText) {
    std::set<std::string> texts;
    for (const char* program : {"vorlacom", "catalog"}) {
        std::ifstream in(std::string(VORLA_TEST_RESOURCES_DIR) + "/" + program + "/tab/eng/menu.dat");
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '!' && line[0] != ' ') {
                std::string key = line.substr(0, 40);
                key.erase(key.find_last_not_of(' ') + 1);
                texts.insert(key);
            }
    }
    int last = 0;
    for (const auto& c : CatalogCommands()) {
        EXPECT_GT(c.id, last) << c.key;  // in id order, no id twice
        last = c.id;
        EXPECT_EQ(texts.count(c.key), 1u) << c.key;
        EXPECT_EQ(FindCatalogCommand(c.id), &c);
        // A row the editor carries out has a rule over its actions, and the other way round.
        EXPECT_EQ(c.reach == EditorReach::kNone, c.rule == ActionRule::kNone) << c.key;
    }
    EXPECT_EQ(FindCatalogCommand("SEND")->id, catcmd::Send);
    EXPECT_EQ(FindCatalogCommand("SEND")->flags, unsigned(kRestorePane | kHideKeyboard));
    EXPECT_EQ(FindCatalogCommand(34017), nullptr);
    EXPECT_EQ(FindCatalogCommand("NO_SUCH_KEY"), nullptr);
}

TEST(CatalogCommandsTest, TheEditorsActionsAsEachRowReadsThem) {
    struct Case {
        const char* key;
        std::set<int> allowed;
        bool enabled;
    } cases[] = {
        {"SEND", {25}, true},
        {"SEND", {24}, false},
        {"CUT_TAG", {16, 18}, true},
        {"CUT_TAG", {16}, false},  // copying fields alone is not enough to cut them
        {"CUT_TAG", {18}, false},
        {"CUT_SUB", {17, 19}, true},
        {"OPEN_FORM", {43}, true},
        {"OPEN_FORM", {20}, true},
        {"OPEN_FORM", {}, false},
        {"EDIT_PASTE", {1}, true},
        {"EDIT_PASTE", {1, 30}, false},  // a record on the clipboard
        {"EDIT_PASTE", {1, 14}, false},  // fields
        {"EDIT_PASTE", {1, 15}, false},  // subfields
        {"EDIT_PASTE", {}, false},
        {"SORT", {26}, true},
        {"ADD_RECORD", {55}, true},
    };
    for (const auto& c : cases) {
        const CatalogCommand* command = FindCatalogCommand(c.key);
        ASSERT_NE(command, nullptr) << c.key;
        StubEditor editor(c.allowed);
        EXPECT_EQ(EditorRuleAllows(*command, &editor), c.enabled) << c.key << " with " << c.allowed.size();
        EXPECT_FALSE(EditorRuleAllows(*command, nullptr)) << c.key;
    }
    EXPECT_EQ(FindCatalogCommand(34370)->action, 74);
}

}  // namespace
}  // namespace vorla::catalog::test
