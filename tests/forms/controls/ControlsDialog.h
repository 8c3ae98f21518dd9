#pragma once
// A dialog with every common control, recording the notices it receives in order.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Template.h"

inline constexpr int kControlsDialog = 9301;
inline constexpr int kControlsForm = 9302;
inline constexpr int kShortEdit = 2102;
inline constexpr int kLongEdit = 2103;
inline constexpr int kReturnEdit = 2104;
inline constexpr int kMailEdit = 2105;
inline constexpr int kCheck = 2106;
inline constexpr int kRadio = 2107;
inline constexpr int kCombo = 2108;
inline constexpr int kDateDisplay = 2109;
inline constexpr int kTimeDisplay = 2110;
inline constexpr int kFloatDisplay = 2111;
inline constexpr int kTimePicker = 2112;
inline constexpr int kTimeEditEx = 2113;
inline constexpr int kTextBar = 2114;
inline constexpr int kBitmapButton = 2115;

inline constexpr const char* kControlsTemplates = R"(
dialog 9301 ControlsDialog 0 0 260 190 caption "Controls" font "Tahoma" 8
  static 2101 "Name" 7 9 40 8
  edit 2102 "" 50 7 110 12
  static 2120 "Note" 7 25 40 8
  edit 2103 "" 50 23 110 12
  static 2121 "Barcode" 7 41 40 8
  edit 2104 "" 50 39 110 12
  static 2122 "Mail" 7 57 40 8
  edit 2105 "" 50 55 110 12
  check 2106 "Active" 50 72 60 10
  radio 2107 "First" 120 72 50 10
  combo 2108 "" 50 86 110 60 dropdownlist
  edit 2109 "" 50 104 60 12 readonly
  edit 2110 "" 115 104 45 12 readonly
  edit 2111 "" 165 104 45 12 readonly
  control "timepicker" 2112 "" 50 121 60 12
  edit 2113 "" 115 121 45 12
  static 2114 "" 7 140 246 12
  bitmapbutton 2115 "" 170 7 14 14
  group 2116 "Group" 200 20 55 60
  defbutton 1 "OK" 140 168 50 14
  button 2 "Cancel" 200 168 50 14
end
dialog 9302 ControlsForm 0 0 260 160 font "Tahoma" 8 child
  static 2101 "Name" 7 9 40 8
  edit 2102 "" 50 7 110 12
  static 2120 "Note" 7 25 40 8
  edit 2103 "" 50 23 110 12
  static 2121 "Barcode" 7 41 40 8
  edit 2104 "" 50 39 110 12
  static 2122 "Mail" 7 57 40 8
  edit 2105 "" 50 55 110 12
  check 2106 "Active" 50 72 60 10
  radio 2107 "First" 120 72 50 10
  combo 2108 "" 50 86 110 60 dropdownlist
  edit 2109 "" 50 104 60 12 readonly
  edit 2110 "" 115 104 45 12 readonly
  edit 2111 "" 165 104 45 12 readonly
  control "timepicker" 2112 "" 50 121 60 12
  edit 2113 "" 115 121 45 12
  static 2114 "" 7 140 246 12
  bitmapbutton 2115 "" 170 7 14 14
  group 2116 "Group" 200 20 55 60
end
)";

inline void RegisterControlsTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("controls tests", kControlsTemplates);
        return true;
    }();
    (void)done;
}

// Every common control, registered through the factories of a dialog or a form.
template <class W>
void AddCommonControls(W& w) {
    w.AddStatic(2101);
    w.AddEdit(kShortEdit, 10);
    w.AddStatic(2120);
    w.AddEdit(kLongEdit, 150);
    w.AddStatic(2121);
    w.AddReturnEdit(kReturnEdit, 20);
    w.AddStatic(2122);
    w.AddMailerEdit(kMailEdit, 60);
    w.AddCheckBox(kCheck);
    w.AddRadioButton(kRadio);
    w.AddComboBox(kCombo);
    w.AddDateDisplay(kDateDisplay);
    w.AddTimeDisplay(kTimeDisplay);
    w.AddFloatDisplay(kFloatDisplay, 8, 2);
    w.AddTimeEdit(kTimePicker);
    w.AddTimeEditEx(kTimeEditEx);
    w.AddTextBar(kTextBar);
    w.AddBitmapButton(kBitmapButton, 548);
    w.AddGroupBox(2116);
}

class ControlsDialog : public ABaseDialog {
  public:
    explicit ControlsDialog(vorla::win::Window* parent = nullptr)
        : ABaseDialog(parent, "ControlsDialog", (RegisterControlsTemplates(), kControlsDialog)) {
        SetPlacementMode(0);
        AddCommonControls(*this);
        AddButton(1);
        AddButton(2);
    }
    std::vector<std::string> notices;
    void ClearNotices() { notices.clear(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseDialog::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ValueChanged, &ControlsDialog::OnValueChanged)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        if (code == vorla::win::notify::EditChange || code == vorla::win::notify::ValueTaken) {
            notices.push_back(std::to_string(code) + ":" + std::to_string(id));
        }
        return ABaseDialog::OnCommand(id, code, control, result);
    }

  private:
    vorla::win::LResult OnValueChanged(vorla::win::WParam id, vorla::win::LParam) {
        notices.push_back("1344:" + std::to_string(id));
        return 0;
    }
};

// The same controls on a form, hosted alone in a form dialog.
#include "forms/ABaseFormDlg.h"
#include "forms/ABaseFormView.h"

class ControlsForm : public ABaseFormView {
  public:
    ControlsForm() : ABaseFormView("ControlsForm", (RegisterControlsTemplates(), kControlsForm)) {
        AddCommonControls(*this);
    }
    void AddToResizer() override {
        for (int i = 0; i < Controls().Count(); ++i) {
            int id = Controls().EntryAt(i).id;
            Resizer().AddControl(Child(id), 1 | 4, id);  // left and top
        }
    }
};

class ControlsFormDialog : public ABaseFormDlg {
  public:
    ControlsFormDialog() : ABaseFormDlg(nullptr, "ControlsFormDlg") {}
    ControlsForm form;

  protected:
    bool OnInitDialog() override {
        if (!ABaseFormDlg::OnInitDialog())
            return false;
        SetFirstPaneOnly(true);
        CreateHostedView(form, 0);
        SetHostView(&form, nullptr);
        RecalcLayout();
        SetTimer(kMirrorTimer, 100);
        SetTimer(kFocusTimer, 1000);
        return false;
    }
};
