// The tables navigator's tree: selection changes reach the owner once it is set, the
// history menu appears only on a selected directory's text and offers the one command that
// fits, and the owner link is cleared when either side goes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/config/LibTree.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;

class Owner : public LibTreeOwner {
  public:
    void OnTreeSelChanged(win::TreeViewNotify& n) override {
        selected.push_back(n.newItem);
        actions.push_back(n.action);
    }
    void ActivateHistory() override { ++activated; }
    void DeactivateHistory() override { ++deactivated; }
    bool HistoryActive() const override { return active; }
    std::vector<win::TreeItem> selected;
    std::vector<unsigned> actions;
    int activated = 0;
    int deactivated = 0;
    bool active = false;
};

class LibTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::EnsureApplication();
        ASSERT_TRUE(host_.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 400, 300},
                                 nullptr, 0));
        ASSERT_TRUE(tree_.CreateTree(host_, 7, {0, 0, 300, 250}));
        library_ = tree_.InsertItem("DEMO");
        directory_ = tree_.InsertItem("tables", library_);
        tree_.Expand(library_, true);
    }
    win::Point TextCentre(win::TreeItem item) const {
        const win::Rect r = tree_.GetItemTextRect(item);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    win::Window host_;
    CLibTree tree_;
    win::TreeItem library_ = 0;
    win::TreeItem directory_ = 0;
    win::ScopedModalScript script_;
};

TEST_F(LibTreeTest, SelectionReachesTheOwnerOnlyOnceItIsSet) {
    tree_.SelectItem(directory_);
    EXPECT_EQ(tree_.GetSelectedItem(), directory_);
    Owner owner;
    tree_.SetOwner(&owner);
    tree_.SelectItem(library_);
    EXPECT_EQ(owner.selected, (std::vector<win::TreeItem>{library_}));
    // The history commands do nothing without an owner.
    tree_.SetOwner(nullptr);
    tree_.Send(win::msg::Command, kActivateHistory, 0);
    EXPECT_EQ(owner.activated, 0);
}

TEST_F(LibTreeTest, TheHistoryMenuOffersTheCommandThatFits) {
    Owner owner;
    tree_.SetOwner(&owner);
    // A library (root) item, or a point beside the directory's text, shows no menu.
    tree_.SelectItem(library_);
    tree_.OnRightClick(TextCentre(library_));
    tree_.SelectItem(directory_);
    const win::Rect text = tree_.GetItemTextRect(directory_);
    ASSERT_FALSE(text.IsEmpty());
    tree_.OnRightClick({text.right + 40, (text.top + text.bottom) / 2});
    EXPECT_TRUE(script_->Unexpected().empty());  // no menu was asked for

    // Inactive history: only "activate" is enabled; the chosen command reaches the owner.
    script_->AnswerPopupMenu(kActivateHistory);
    tree_.OnRightClick(TextCentre(directory_));
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_EQ(owner.activated, 1);
    // Active history: "activate" is grayed, so choosing it does nothing; "deactivate" works.
    owner.active = true;
    script_->AnswerPopupMenu(kActivateHistory);
    tree_.OnRightClick(TextCentre(directory_));
    EXPECT_EQ(owner.activated, 1);
    script_->AnswerPopupMenu(kDeactivateHistory);
    tree_.OnRightClick(TextCentre(directory_));
    EXPECT_EQ(owner.deactivated, 1);
    EXPECT_TRUE(script_->AllUsed());
    // The one refusal: the grayed "activate" could not be chosen.
    ASSERT_EQ(script_->Unexpected().size(), 1u);
    EXPECT_NE(script_->Unexpected()[0].find("no enabled command 34036"), std::string::npos);
}

TEST_F(LibTreeTest, AnOwnerThatGoesIsForgotten) {
    {
        Owner owner;
        tree_.SetOwner(&owner);
        EXPECT_EQ(tree_.Owner(), &owner);
    }
    EXPECT_EQ(tree_.Owner(), nullptr);
    tree_.SelectItem(directory_);  // nothing to tell, nothing to crash
    auto later = std::make_unique<Owner>();
    {
        CLibTree other;
        ASSERT_TRUE(other.CreateTree(host_, 8, {0, 0, 100, 100}));
        other.SetOwner(later.get());
    }
    later.reset();  // its tree went first: nothing left to clear
}

TEST_F(LibTreeTest, TheTreeIsMadeWithItsStyles) {
    for (std::uint32_t bit :
         {win::style::Border, win::style::TabStop, win::style::TreeHasButtons, win::style::TreeHasLines,
          win::style::TreeLinesAtRoot, win::style::TreeShowSelAlways, win::style::TreeDisableDragDrop,
          win::style::TreeTrackSelect})
        EXPECT_EQ(tree_.Style() & bit, bit) << std::hex << bit;
}

// The owner learns how the selection moved: by the mouse, by the keys, or by code.
TEST_F(LibTreeTest, SelectionsByMouseKeysAndCodeReachTheOwnerWithTheirCause) {
    Owner owner;
    tree_.SetOwner(&owner);
    tree_.SelectItem(library_);
    tree_.SetFocus();
    win::testing::PressKey(win::vk::Down);
    EXPECT_EQ(tree_.GetSelectedItem(), directory_);
    win::testing::ClickAt(tree_, TextCentre(library_));
    EXPECT_EQ(tree_.GetSelectedItem(), library_);
    EXPECT_EQ(owner.selected, (std::vector<win::TreeItem>{library_, directory_, library_}));
    EXPECT_EQ(owner.actions,
              (std::vector<unsigned>{win::tvc::Unknown, win::tvc::ByKeyboard, win::tvc::ByMouse}));
}

TEST_F(LibTreeTest, AChangeOfAnotherCauseClearsTheSelectionAndTellsNobody) {
    Owner owner;
    tree_.SetOwner(&owner);
    tree_.SelectItem(directory_);
    owner.selected.clear();
    win::TreeViewNotify notice;
    notice.from = tree_.Handle();
    notice.idFrom = 7;
    notice.code = win::notify::TreeSelChanged;
    notice.newItem = library_;
    notice.oldItem = directory_;
    notice.action = 7;
    host_.SendNotify(notice);
    EXPECT_EQ(tree_.GetSelectedItem(), 0u);
    EXPECT_TRUE(owner.selected.empty());
}

}  // namespace
}  // namespace vorla::admin::test
