// The check lists on a dialog against the stand-in server: the codes text and its
// reading back, the master line only after the user's own action, the row limit.
#include "ExpandFixture.h"
#include "forms/CheckListEdit.h"
#include "forms/CheckLists.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace t = vorla::win::testing;

namespace {

class CheckListTest : public ExpandFixture {
  protected:
    void SetUp() override {
        ExpandFixture::SetUp();
        Open();
        Plain().AddEntry("First");
        Plain().AddEntry("Second");
        None().AddEntry("Red");
        None().AddEntry("Blue");
        dlg_->notices.clear();
    }
    AExp_ListCtrl& Material(int id = kMaterialList) {
        auto* l = dynamic_cast<AExp_ListCtrl*>(dlg_->GetControl(id, BDLG_EXPAND_LISTCTRL));
        EXPECT_NE(l, nullptr);
        return *l;
    }
    ACheckListCtrl& Plain() {
        return *dynamic_cast<ACheckListCtrl*>(dlg_->GetControl(kPlainChecks, BDLG_CHECKLIST_CTRL));
    }
    ACheckListCtrl& None() {
        return *dynamic_cast<ACheckListCtrl*>(dlg_->GetControl(kNoneChecks, BDLG_CHECKLIST_CTRL));
    }
    static std::vector<bool> Checks(const ReportList& l) {
        std::vector<bool> out;
        for (int i = 0; i < l.GetItemCount(); ++i) out.push_back(l.GetCheck(i));
        return out;
    }
    // The user's space key on a line.
    static void UserToggle(ReportList& l, int line) {
        l.SetFocus();
        l.SetItemState(line, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
        t::PressKey(vk::Space);
    }
};

TEST_F(CheckListTest, LinesFollowTheLeadingLinesAndRowsWithoutCodeAreLeftOut) {
    AExp_ListCtrl& m = Material();
    ASSERT_EQ(m.GetItemCount(), 6);
    EXPECT_EQ(m.GetItemText(0, 0), "All");
    EXPECT_EQ(m.GetItemText(1, 0), "Every code (ZZ)");
    EXPECT_EQ(m.GetItemText(2, 0), "Books");
    EXPECT_EQ(m.GetItemText(4, 0), "Maps");
    EXPECT_EQ(Checks(m), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(m.GetCheckedCodes(), "");
    // A row limit of 3 keeps the first three rows of the answer.
    EXPECT_EQ(Material(kAllMaterial).Rows().size(), 3u);
}

TEST_F(CheckListTest, CheckedCodesAndReadingThemBack) {
    AExp_ListCtrl& m = Material();
    m.SetCheck(0, false);
    m.SetCheck(1, true);
    m.SetCheck(2, true);
    EXPECT_EQ(m.GetCheckedCodes(), "ZZ BOOK ");

    // With "All" checked the text is empty whatever else the program checked.
    AExp_ListCtrl& all = Material(kAllMaterial);
    all.SetCheck(1, true);
    EXPECT_TRUE(all.GetCheck(0));
    EXPECT_EQ(all.GetCheckedCodes(), "");

    m.LoadFromText("XY BOOK ");
    EXPECT_EQ(m.GetItemCount(), 7);
    EXPECT_EQ(m.GetItemText(6, 0), "XY");
    EXPECT_TRUE(m.GetCheck(6));
    EXPECT_TRUE(m.GetCheck(2));
    EXPECT_EQ(m.GetCheckedCodes(), "BOOK XY ");
    m.LoadFromText("XY AB MAP");
    EXPECT_EQ(m.GetItemCount(), 7);  // the earlier extra line went
    EXPECT_EQ(m.GetItemText(6, 0), "XY    AB");
    EXPECT_EQ(m.CountChecked(), 2);
    m.LoadFromText("ZZ");
    EXPECT_EQ(Checks(m), (std::vector<bool>{false, true, false, false, false, false}));
    m.LoadFromText("   ");
    EXPECT_EQ(Checks(m), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(CheckListTest, CodesAreCutWhole) {
    AExp_ListCtrl& m = Material();
    m.LoadFromText("BOOK SERIAL MAP");
    EXPECT_EQ(m.GetCheckedCodes(), "BOOK SERIAL MAP ");
    struct Case {
        int max;
        const char* text;
    };
    for (const Case& c :
         {Case{16, "BOOK SERIAL MAP "}, Case{15, "BOOK SERIAL "}, Case{8, "BOOK "}, Case{4, ""}})
        EXPECT_EQ(m.GetCheckedCodes(c.max), c.text) << c.max;
}

TEST_F(CheckListTest, TheMasterLineRuleRunsOnlyAfterTheUsersAction) {
    AExp_ListCtrl& m = Material();
    // The program's change notifies and leaves line 0 as it is.
    m.SetCheck(3, true);
    EXPECT_EQ(Checks(m), (std::vector<bool>{true, false, false, true, false, false}));
    const std::string id = std::to_string(kMaterialList);
    EXPECT_EQ(dlg_->notices,
              (std::vector<std::string>{"768:" + id + ":", "1344:" + id, "1358:" + id + ":3"}));
    // The user's check clears line 0; unchecking the last line sets it again.
    UserToggle(m, 2);
    EXPECT_EQ(Checks(m), (std::vector<bool>{false, false, true, true, false, false}));
    UserToggle(m, 2);
    UserToggle(m, 3);
    EXPECT_EQ(Checks(m), (std::vector<bool>{true, false, false, false, false, false}));
    // Line 0 cannot be unchecked by hand; checked, it clears the others.
    UserToggle(m, 0);
    EXPECT_TRUE(m.GetCheck(0));
    m.SetCheck(4, true);
    m.SetCheck(0, false);
    UserToggle(m, 0);
    EXPECT_EQ(Checks(m), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(CheckListTest, PlainListsKeepOneLineOrTheirLeadingLine) {
    ACheckListCtrl& p = Plain();
    EXPECT_EQ(p.Count(), 2);
    UserToggle(p, 1);
    EXPECT_EQ(Checks(p), (std::vector<bool>{false, true}));
    UserToggle(p, 1);  // the only checked line stays checked
    EXPECT_EQ(Checks(p), (std::vector<bool>{false, true}));

    ACheckListCtrl& n = None();
    EXPECT_EQ(n.Count(), 3);
    EXPECT_EQ(n.GetItemTextUtf8(0, 0), "None");
    n.SetCheck(1, true);
    n.SetCheck(2, true);
    UserToggle(n, 0);
    EXPECT_EQ(Checks(n), (std::vector<bool>{true, false, false}));
}

TEST_F(CheckListTest, ListsMadeInCodeSetThemselvesUpAsTheyAreCreated) {
    // Made in code rather than from a template: creating the window is enough for the
    // column, the leading line and the rows.
    AExp_ListCtrl codes(2290, "LIB01", "MATERIAL", nullptr, 0, AExp_ListCtrl::kAll, -1);
    ASSERT_TRUE(codes.Create("reportlist", "", style::Child | style::Visible | style::ReportView,
                             Rect{0, 0, 200, 120}, dlg_.get(), 2290));
    EXPECT_EQ(codes.GetColumnCount(), 1);
    ASSERT_EQ(codes.GetItemCount(), 5);
    EXPECT_EQ(codes.GetItemText(0, 0), "All");
    EXPECT_EQ(codes.GetItemText(1, 0), "Books");
    EXPECT_TRUE(codes.GetCheck(0));

    ACheckListCtrl plain(2291, 2);
    ASSERT_TRUE(plain.Create("reportlist", "", style::Child | style::Visible | style::ReportView,
                             Rect{0, 0, 200, 120}, dlg_.get(), 2291));
    EXPECT_EQ(plain.GetColumnCount(), 1);
    EXPECT_EQ(plain.Count(), 1);
    EXPECT_EQ(plain.GetItemTextUtf8(0, 0), "None");
    // The form's own set-up step afterwards adds no second leading line.
    plain.SetupColumns();
    EXPECT_EQ(plain.AddEntry("Red"), 1);
    EXPECT_EQ(plain.Count(), 2);
    codes.Destroy();
    plain.Destroy();
}

TEST_F(CheckListTest, TheCheckListEditTicksItsCodesAndWritesBackTheChoice) {
    auto* e = dynamic_cast<AExpandCheckListEdit*>(dlg_->Child(kMaterialEdit));
    ASSERT_NE(e, nullptr);
    e->SetTextAnsi("MAP  QQ");
    dlg_->notices.clear();
    ASSERT_TRUE(e->DropButton()->OpenPopup());
    CheckListPopup* p = e->DropButton()->Popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->WindowRect().Width(), DialogUnitsToPixelsX(110));
    // Without a leading line a row without code has its line too.
    EXPECT_EQ(Checks(p->List()), (std::vector<bool>{false, false, false, true, false, true}));
    EXPECT_EQ(p->List().GetItemText(5, 0), "QQ");
    p->List().SetCheck(1, true);
    p->Send(msg::Command, MakeWParam(cmd::Ok, 0), 0);
    PumpWaitingMessages();
    // The codes are cut whole to the edit's 12 bytes: QQ does not fit any more.
    EXPECT_EQ(e->GetTextAnsi(), "SERIAL MAP");
    EXPECT_TRUE(e->HasFocus());
    EXPECT_EQ(e->DropButton()->Popup(), nullptr);
    const std::string id = std::to_string(kMaterialEdit);
    EXPECT_EQ(dlg_->notices, (std::vector<std::string>{"768:" + id + ":SERIAL MAP", "1344:" + id,
                                                       "1135:" + id + ":unfocused"}));

    // Opening again replaces an open pop-up; Cancel keeps the text.
    ASSERT_TRUE(e->DropButton()->OpenPopup());
    ASSERT_TRUE(e->DropButton()->OpenPopup());
    e->DropButton()->Popup()->Send(msg::Command, MakeWParam(cmd::Cancel, 0), 0);
    PumpWaitingMessages();
    EXPECT_EQ(e->GetTextAnsi(), "SERIAL MAP");
    EXPECT_EQ(e->DropButton()->Popup(), nullptr);

    // Read-only: F4 opens nothing.
    e->SetReadOnly(true);
    e->SetFocus();
    t::PressKey(vk::F4);
    EXPECT_EQ(e->DropButton()->Popup(), nullptr);
}

TEST_F(CheckListTest, RightToLeftThePopupOpensLeftOfTheButton) {
    dlg_->Destroy();
    languages_->SelectLanguage(1);
    Open();
    auto* e = dynamic_cast<AExpandCheckListEdit*>(dlg_->Child(kMaterialEdit));
    ASSERT_NE(e, nullptr);
    const Rect b = e->DropButton()->WindowRect();
    EXPECT_EQ(b.right, e->WindowRect().left);
    ASSERT_TRUE(e->DropButton()->OpenPopup());
    const Point bs = dlg_->ClientToScreen({b.left, b.top});
    EXPECT_EQ(e->DropButton()->Popup()->WindowRect().right, bs.x);
}

}  // namespace
