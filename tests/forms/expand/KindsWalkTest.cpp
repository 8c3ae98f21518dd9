// Every control kind a dialog registers: the factory's class and the kind's name, and
// the set-up step of the kinds that have one.
#include <functional>
#include <typeinfo>

#include "ExpandFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AFontEdit.h"
#include "forms/AGridListCtrl.h"
#include "forms/ATimeEditEx.h"
#include "forms/ATreeCtrl.h"
#include "forms/ABasePropertyPage.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/BubbleMsg.h"
#include "forms/CheckLists.h"
#include "forms/VorlaButton.h"
#include "forms/VorlaEdit.h"
#include "platform/win/ExtraControls.h"

namespace {

// A dialog without a template child for any of these: only the registrations count.
class KindsDialog : public ABaseDialog {
  public:
    KindsDialog() : ABaseDialog(nullptr, "KindsDialog", (RegisterExpandTemplates(), kExpandDialog)) {}
    using ABaseDialog::AddControl;
};

TEST_F(ExpandFixture, EveryKindRegistersItsOwnClass) {
    KindsDialog d;
    struct Case {
        int kind;
        std::function<int(KindsDialog&, int)> add;
        std::function<bool(vorla::win::Window*)> isClass;
        bool hasSetup;
    };
    auto is = [](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return std::function<bool(vorla::win::Window*)>(
            [](vorla::win::Window* w) { return dynamic_cast<T*>(w) != nullptr; });
    };
    const std::vector<Case> cases = {
        {BDLG_STATIC, [](KindsDialog& k, int id) { return k.AddStatic(id); }, is((AStatic*)nullptr), false},
        {BDLG_BUTTON, [](KindsDialog& k, int id) { return k.AddButton(id); }, is((VorlaButton*)nullptr),
         false},
        {BDLG_EDIT, [](KindsDialog& k, int id) { return k.AddEdit(id, 10); }, is((VorlaEdit*)nullptr), true},
        {BDLG_EDIT,
         [](KindsDialog& k, int id) { return k.AddExpandEdit(id, 10, 1010, "LIB01", "X", nullptr); },
         is((AExpandEdit*)nullptr), true},
        {BDLG_RETURN_EDIT, [](KindsDialog& k, int id) { return k.AddReturnEdit(id, 10); },
         is((VorlaReturnEdit*)nullptr), true},
        {BDLG_UNICODE_EDIT, [](KindsDialog& k, int id) { return k.AddUnicodeEdit(id, "", 10); },
         is((AUnicodeEdit*)nullptr), true},
        {BDLG_DATE_EDIT, [](KindsDialog& k, int id) { return k.AddDateEdit(id); }, is((ADateEdit*)nullptr),
         true},
        {BDLG_FLOAT_EDIT, [](KindsDialog& k, int id) { return k.AddFloatEdit(id, 8, 2); },
         is((AFloatNumberEdit*)nullptr), true},
        {BDLG_RADIO, [](KindsDialog& k, int id) { return k.AddRadioButton(id); },
         is((VorlaRadioButton*)nullptr), false},
        {BDLG_COMBO, [](KindsDialog& k, int id) { return k.AddComboBox(id); }, is((VorlaComboBox*)nullptr),
         false},
        {BDLG_CHECK, [](KindsDialog& k, int id) { return k.AddCheckBox(id); }, is((VorlaCheckBox*)nullptr),
         false},
        {BDLG_EXPAND_COMBO,
         [](KindsDialog& k, int id) { return k.AddExpandCombo(id, "LIB01", "X", nullptr, 0, 1); },
         is((AExpand_Combo*)nullptr), true},
        {BDLG_EXPAND_LISTCTRL,
         [](KindsDialog& k, int id) { return k.AddExpandListCtrl(id, "LIB01", "X", nullptr, 0, 1); },
         is((AExp_ListCtrl*)nullptr), true},
        {BDLG_ALISTBOX, [](KindsDialog& k, int id) { return k.AddListBox(id); }, is((AListBox*)nullptr),
         true},
        {BDLG_CHECKLIST_CTRL, [](KindsDialog& k, int id) { return k.AddCheckListCtrl(id, 0); },
         is((ACheckListCtrl*)nullptr), true},
        {BDLG_SPIN, [](KindsDialog& k, int id) { return k.AddSpin(id); },
         is((vorla::win::SpinButton*)nullptr), false},
        {BDLG_EXPAND_U_EDIT,
         [](KindsDialog& k, int id) { return k.AddExpandUEdit(id, 10, 0, -1, false, "LIB01", "X", nullptr); },
         is((AExpandUEdit*)nullptr), true},
        {BDLG_FONT_EDIT, [](KindsDialog& k, int id) { return k.AddFontEdit(id, 10); },
         is((AFontEdit*)nullptr), true},
        {BDLG_GRID_LISTCTRL, [](KindsDialog& k, int id) { return k.AddGridListCtrl(id, "KINDS_GRID"); },
         is((AGridListCtrl*)nullptr), true},
        {BDLG_TREE, [](KindsDialog& k, int id) { return k.AddTreeCtrl(id); }, is((ATreeCtrl*)nullptr),
         false},
        {BDLG_TIME_EDIT_EX_CTRL, [](KindsDialog& k, int id) { return k.AddTimeEditEx(id); },
         is((ATimeEditEx*)nullptr), true},
        {BDLG_UNICODE_EDIT_2, [](KindsDialog& k, int id) { return k.AddUnicodeEdit2(id, "", 10); },
         is((AUnicodeEdit*)nullptr), true},
    };
    int id = 3000;
    for (const Case& c : cases) {
        ++id;
        c.add(d, id);
        vorla::win::Window* w = d.GetControl(id, c.kind);
        ASSERT_NE(w, nullptr) << ControlKindName(c.kind);
        EXPECT_TRUE(c.isClass(w)) << ControlKindName(c.kind);
        if (c.hasSetup) {
            EXPECT_NE(dynamic_cast<ControlSetup*>(w), nullptr) << ControlKindName(c.kind);
        }
    }
    EXPECT_STREQ(ControlKindName(BDLG_TEXT_BAR), "BDLG_TEXT_BAR");
    EXPECT_STREQ(ControlKindName(BDLG_FONT_EDIT), "BDLG_FONT_EDIT");
}

// The factories that make their window: registered with it, or not at all.
TEST_F(ExpandFixture, CreateFactoriesRegisterOnlyWhatTheyMade) {
    KindsDialog d;
    ASSERT_TRUE(d.CreateModeless());
    const int before = d.Controls().Count();
    const Rect r{10, 10, 150, 30};
    EXPECT_EQ(d.CreateExpandCombo(3901, &d, r, "LIB01", "SUB-LIBRARY", "X", true, 0, 0), before);  // the entry index
    auto* combo = dynamic_cast<AExpand_Combo*>(d.GetControl(3901, BDLG_EXPAND_COMBO));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->IsWindow());
    EXPECT_EQ(combo->Parent(), &d);
    EXPECT_EQ(d.CreateExpandListCtrl(3902, &d, Rect{10, 40, 150, 120}, "LIB01", "MATERIAL", nullptr, 0, 1),
              before + 1);
    auto* list = dynamic_cast<AExp_ListCtrl*>(d.GetControl(3902, BDLG_EXPAND_LISTCTRL));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsWindow());
    EXPECT_EQ(d.Controls().Count(), before + 2);
    // Without a parent no window can be made: nothing registered, nothing kept.
    EXPECT_EQ(d.CreateExpandCombo(3903, nullptr, r, "LIB01", "X", nullptr, false, 0, 0), 0);
    EXPECT_EQ(d.CreateExpandListCtrl(3904, nullptr, r, "LIB01", "X", nullptr, 0, 0), 0);
    EXPECT_EQ(d.Controls().Count(), before + 2);
    d.Destroy();
}

// Property pages have the dialog's factories but none for the kinds 23 and 27 to 36.
template <class P>
concept HasBrowser = requires(P p) { p.AddBrowser(1); };
template <class P>
concept HasTree = requires(P p) { p.AddTreeCtrl(1); };
template <class P>
concept HasFontEdit = requires(P p) { p.AddFontEdit(1, 1); };
template <class P>
concept HasTextBar = requires(P p) { p.AddTextBar(1); };
template <class P>
concept HasGrid = requires(P p) { p.AddGridListCtrl(1, "G"); };
template <class P>
concept HasCreateCombo = requires(P p) { p.CreateExpandCombo(1, nullptr, Rect{}, "", "", "", true, 0, 0); };
static_assert(!HasBrowser<ABasePropertyPage> && !HasTree<ABasePropertyPage> && !HasFontEdit<ABasePropertyPage> &&
              !HasTextBar<ABasePropertyPage>);
static_assert(HasGrid<ABasePropertyPage> && HasCreateCombo<ABasePropertyPage>);
static_assert(HasBrowser<ABaseDialog> && HasTree<ABaseDialog> && HasGrid<ABaseDialog>);

TEST_F(ExpandFixture, TheSpecialLocationPartsAreExpandEditsOverTheirLists) {
    std::string out;
    SpecialLocationDialog d(nullptr, "LIB01", "F", out);
    auto* group = dynamic_cast<AExpandEdit*>(d.GetControl(6672, BDLG_EDIT));
    auto* location = dynamic_cast<AExpandEdit*>(d.GetControl(6041, BDLG_EDIT));
    ASSERT_NE(group, nullptr);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(group->ListKey(), "LOCATION-GR");
    EXPECT_EQ(location->ListKey(), "LOCATION-USIG");
}

}  // namespace
