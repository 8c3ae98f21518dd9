// The special location dialog, form-view text rules of the control table, the tree's
// expanding notice and the help topic of a dialog.
#include "FormsFixture.h"
#include "TestDialogs.h"
#include "forms/ATreeCtrl.h"
#include "forms/ControlTable.h"
#include "forms/BubbleMsg.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "commands/HelpTopics.h"

using vorla::win::Dialog;
using vorla::win::Window;
namespace style = vorla::win::style;

namespace {

TEST_F(FormsFixture, SpecialLocationJoinsItsTwoParts) {
    struct Case {
        const char* group;
        const char* location;
        const char* expected;
    } cases[] = {
        {"REF", "Reading room", "$REF/Reading room"},
        {"", "", "$/"},
        {"ABCDEFGHIJ", "x", "$ABCDEFGH/x"},  // the group holds 8 characters
    };
    for (const auto& c : cases) {
        vorla::win::ScopedModalScript script;
        std::string out = "unchanged";
        SpecialLocationDialog d(nullptr, "MAIN", "F", out);
        script->OnDialog([&](Dialog& dlg) {
            EXPECT_EQ(dlg.Text(), "Special Location");
            EXPECT_EQ(dlg.ItemText(6003), "Location group:");
            dlg.SetItemText(6672, c.group);
            dlg.SetItemText(6041, c.location);
            dlg.SendCommand(1, 0, dlg.Item(1));
        });
        EXPECT_EQ(d.DoModal(), 1);
        EXPECT_EQ(out, c.expected);
    }
    std::string out = "unchanged";
    SpecialLocationDialog cancelled(nullptr, "MAIN", "F", out);
    script_->OnDialog([](Dialog&) { vorla::win::testing::PressKey(vorla::win::vk::Escape); });
    EXPECT_EQ(cancelled.DoModal(), 2);
    EXPECT_EQ(out, "unchanged");
}

// A dialog's bubble beside a control is as wide as its text in pixels and the margin,
// however many characters the text has, so that the text stands whole inside the body.
TEST_F(FormsFixture, ABubbleForADialogsControlFitsItsTextWhole) {
    Window owner;
    ASSERT_TRUE(owner.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 400, 300}, nullptr, 0));
    Window edit;
    ASSERT_TRUE(edit.Create("edit", "", style::Child | style::Visible, {20, 40, 200, 60}, &owner, 5));
    edit.SetFocus();
    BubbleMsg bubble;
    ASSERT_EQ(bubble.Create(&owner), 1);
    bubble.SetBubbleFont(vorla::win::DefaultFont());
    for (const std::string& text : {std::string("Wide WWWWWWWWWWWWWWWWWWWWWWWWWWWW"), std::string("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"),
                                   std::string(60, 'i')}) {
        ASSERT_EQ(bubble.ShowFor(edit, text), 1);
        auto dc = bubble.GetClientContext();
        ASSERT_NE(dc, nullptr);
        dc->SelectFont(vorla::win::DefaultFont());
        const int pixels = dc->MeasureText(text).cx;
        EXPECT_EQ(bubble.Width(), pixels + BubbleMsg::kTextMargin) << text;
        // Centred in its rectangle, the text starts 10 pixels in and ends 10 before the body does.
        const vorla::win::Rect area = bubble.TextRect();
        const int start = area.left + (pixels + 15 - area.left - pixels) / 2;
        EXPECT_EQ(bubble.BodyRect().right - (start + pixels), 10) << text;
        bubble.Hide();
    }
    bubble.Destroy();
    owner.Destroy();
}

TEST_F(FormsFixture, FormViewRulesKeepTheFirstAlternativeText) {
    AddWindowText("PatronForm.Btn.OK", "Save patron");
    AddWindowText("PatronForm.Static.Code", "Patron code");
    Window form;
    ASSERT_TRUE(form.Create("generic", "", style::Popup, {0, 0, 300, 200}, nullptr, 0));
    ControlTable table;
    table.SetOwnerName("PatronForm");
    auto button = std::make_unique<vorla::win::Button>();
    ASSERT_TRUE(button->Create("button", "OK", style::Child | style::Visible, {10, 10, 80, 30}, &form, 1));
    auto label = std::make_unique<vorla::win::Static>();
    ASSERT_TRUE(label->Create("static", "Code", style::Child | style::Visible, {10, 40, 80, 60}, &form, 2));
    Window* b = button.get();
    Window* l = label.get();
    table.Add(1, std::move(button), BDLG_BUTTON, &form);
    int i = table.Add(2, std::move(label), BDLG_STATIC, &form);
    table.EntryAt(i).alternativeTexts[1] = "Name";
    table.EntryAt(i).alternativeTexts[2] = "Code";  // the same key as the first: listed once
    table.ApplyFontsAndTexts(form, vorla::win::DefaultFont(), ControlTable::TextRules::FormView);
    EXPECT_EQ(table.EntryAt(0).alternativeTexts[0], "OK");
    EXPECT_EQ(b->Text(), "Save patron");
    EXPECT_EQ(l->Text(), "Patron code");
    EXPECT_EQ(table.TextKeys(),
              (std::vector<std::string>{"PatronForm.Btn.OK", "PatronForm.Static.Code"}));  // limited by the count
    // After a language change the first alternative text keys the text again.
    l->SetText("changed");
    table.ReapplyTexts(form);
    EXPECT_EQ(l->Text(), "Patron code");
}

// Every dialog, page and form view holds a table: its entries are made as controls come,
// an entry stays put while others are added after it, and an entry not added yet reads
// as empty.
TEST_F(FormsFixture, ControlTableEntriesAreMadeAsControlsAreAdded) {
    Window form;
    ASSERT_TRUE(form.Create("generic", "", style::Popup, {0, 0, 300, 200}, nullptr, 0));
    ControlTable table;
    EXPECT_LT(sizeof(ControlTable), 1024u);
    EXPECT_EQ(table.EntriesMade(), 0);
    const ControlTable& unchanged = table;
    EXPECT_EQ(unchanged.EntryAt(ControlTable::kMaxEntries - 1).control, nullptr);
    EXPECT_EQ(table.EntriesMade(), 0);

    ASSERT_EQ(table.Add(7, std::make_unique<Window>(), BDLG_GENERAL, &form), 0);
    ControlTableEntry* first = &table.EntryAt(0);
    first->alternativeTexts[1] = "Name";
    for (int i = 1; i < ControlTable::kMaxEntries; ++i)
        ASSERT_EQ(table.Add(100 + i, std::make_unique<Window>(), BDLG_GENERAL, &form), i);
    EXPECT_EQ(&table.EntryAt(0), first);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(first->alternativeTexts[1], "Name");
    EXPECT_EQ(table.EntriesMade(), ControlTable::kMaxEntries);
    EXPECT_EQ(table.IndexOf(100 + 499), 499);
    EXPECT_EQ(table.Add(9999, std::make_unique<Window>(), BDLG_GENERAL, &form), 0);  // full
    EXPECT_EQ(table.Count(), ControlTable::kMaxEntries);

    // Emptied, the table adds from its first entry again.
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Add(8, std::make_unique<Window>(), BDLG_GENERAL, &form), 0);
    EXPECT_EQ(table.IndexOf(8), 0);
    EXPECT_EQ(table.IndexOf(7), -1);
}

TEST_F(FormsFixture, TreeTellsItsParentAndAlwaysExpands) {
    struct Parent : Window {
        int notices = 0;
        static const vorla::win::MessageMap& ClassMessageMap() {
            static const vorla::win::MessageMap map{
                &Window::ClassMessageMap(),
                {vorla::win::MapMessage(kTreeItemExpandingMessage, &Parent::OnExpanding)}};
            return map;
        }
        const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
        vorla::win::LResult OnExpanding(vorla::win::WParam, vorla::win::LParam result) {
            ++notices;
            *reinterpret_cast<vorla::win::LResult*>(result) = 1;  // a refusal the tree overrides
            return 0;
        }
    } parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Popup, {0, 0, 300, 300}, nullptr, 0));
    ATreeCtrl tree(&parent, 7);
    ASSERT_TRUE(tree.Create("tree", "", style::Child | style::Visible, {0, 0, 200, 200}, &parent, 7));
    auto root = tree.InsertItem("Libraries");
    tree.InsertItem("Main", root);
    EXPECT_TRUE(tree.Expand(root, true));
    EXPECT_EQ(parent.notices, 1);
    EXPECT_TRUE(tree.IsExpanded(root));
}

TEST_F(FormsFixture, HelpOpensTheTopicNamedAfterTheDialog) {
    std::vector<std::string> asked;
    HelpHooks hooks;
    hooks.showMessage = [&](std::string_view key, std::string_view argument) {
        asked.push_back(std::string(key) + ":" + std::string(argument));
    };
    hooks.showTopicName = [&](std::string_view topic) { asked.push_back(std::string(topic)); };
    SetHelpHooks(hooks);
    TestDialog d;
    script_->OnDialog([](Dialog& dlg) {
        dlg.SendCommand(vorla::win::cmd::Help, 0, nullptr);
        dlg.EndDialog(1);
    });
    d.DoModal();
    SetHelpHooks({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("TestDialog"), std::string::npos);
}

}  // namespace
