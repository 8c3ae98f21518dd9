// Every control kind a dialog registers: the factory's class and the kind's name, and
// the set-up step of the kinds that have one.
#include <functional>
#include <typeinfo>

#include "ExpandFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AFontEdit.h"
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
