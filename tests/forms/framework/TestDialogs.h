#pragma once
// Templates and small dialogs the framework tests open.
#include <functional>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"
#include "forms/ATabDialog.h"
#include "platform/win/Template.h"

inline constexpr int kTestDialog = 9101;
inline constexpr int kScreenTestDialog = 9102;
inline constexpr int kTabTestDialog = 9103;
inline constexpr int kPageOne = 9104;
inline constexpr int kPageTwo = 9105;

inline constexpr const char* kTestTemplates = R"(
dialog 9101 TestDialog 0 0 200 120 caption "Test" font "Tahoma" 8
  static 98 "" 0 0 200 2
  static 2001 "Name" 7 9 40 8
  edit 2002 "" 50 7 100 12
  check 2003 "Active" 50 24 60 10
  group 2004 "Options" 5 40 150 40
  radio 2005 "First" 12 52 50 10
  radio 2006 "Second" 70 52 50 10
  spin 2007 "" 152 7 10 12 alignright
  static 2008 "" 7 86 120 8
  defbutton 1 "OK" 90 100 50 14
  button 2 "Cancel" 145 100 50 14
end
dialog 9102 ScreenDialog 0 0 240 150 caption "Screens" font "Tahoma" 8
  static 3001 "Author" 7 30 50 8
  edit 3002 "" 60 28 100 12
  static 3003 "Title" 7 30 50 8
  edit 3004 "" 60 28 100 12
  static 3005 "Year" 7 30 50 8
  edit 3006 "" 60 28 100 12
  html 3007 "" 7 48 150 50
  static 3008 "" 7 110 200 8
  button 3009 "Search" 170 28 60 14
  button 3010 "Find" 170 46 60 14
  defbutton 1 "OK" 120 130 50 14
  button 2 "Cancel" 180 130 50 14
end
dialog 9103 TabDialog 0 0 240 150 caption "Tabs" font "Tahoma" 8
  tabstrip 4000 "" 4 4 232 120
  static 4001 "Code" 12 30 50 8
  edit 4002 "" 64 28 100 12 readonly
  edit 4003 "" 64 44 100 12
  static 4004 "Note" 12 30 50 8
  edit 4005 "" 64 28 100 12
  html 4006 "" 12 48 150 50
  button 4007 "Apply" 170 28 60 14
  defbutton 1 "OK" 120 130 50 14
  button 2 "Cancel" 180 130 50 14
end
dialog 9104 PageOne 0 0 200 100 font "Tahoma" 8
  static 5001 "Library" 7 9 50 8
  edit 5002 "" 60 7 100 12
  check 5003 "Remember" 60 24 80 10
end
dialog 9105 PageTwo 0 0 180 90 font "Tahoma" 8
  group 5101 "Printer" 5 5 170 40
  edit 5102 "" 12 20 150 12
end
)";

inline void RegisterTestTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("framework tests", kTestTemplates);
        return true;
    }();
    (void)done;
}

// The plain test dialog: a static, an edit, a check box, a group with two radio
// buttons, a spin button and a status static; anchors set by the test.
class TestDialog : public ABaseDialog {
public:
    explicit TestDialog(vorla::win::Window* parent = nullptr) : ABaseDialog(parent, "TestDialog", kTestDialog) {
        RegisterTestTemplates();
        AddStatic(2001);
        AddEdit(2002, 20);
        AddCheckBox(2003);
        AddGroupBox(2004);
        AddRadioButton(2005);
        AddRadioButton(2006);
        AddSpinCtrl(2007);
        AddStatic(2008);
        AddButton(1);
        AddButton(2);
    }
    // Runs before the base initialisation: the test anchors controls here.
    std::function<void(TestDialog&)> beforeInit;
    bool initResult = false;

protected:
    bool OnInitDialog() override {
        if (beforeInit) {
            beforeInit(*this);
        }
        initResult = ABaseDialog::OnInitDialog();
        return initResult;
    }
};

// The screen test dialog with its controls registered and laid out on three screens;
// each test adds positions, anchors and default buttons as it needs.
class ScreenTestDialog : public AScreenDialog {
public:
    explicit ScreenTestDialog(int screens) : AScreenDialog(nullptr, "ScreenDialog", screens, kScreenTestDialog) {
        RegisterTestTemplates();
        for (int id : {3001, 3003, 3005, 3008}) AddStatic(id);
        for (int id : {3002, 3004, 3006}) AddEdit(id, 30);
        AddBrowser(3007);
        for (int id : {3009, 3010, 1, 2}) AddButton(id);
        SetControlsScreen(0, {3001, 3002, 3009, -1});
        SetControlsScreen(1, {3003, 3004, 3007, 3010, -1});
        SetControlsScreen(2, {3005, 3006, -1});
        SetStatusControl(3008, 1);
    }
};

// The tab test dialog with its tab control and controls registered; each test assigns
// them to tabs as it needs.
class TabTestDialog : public ATabDialog {
public:
    explicit TabTestDialog(int tabs) : ATabDialog(nullptr, "TabDialog", kTabTestDialog) {
        RegisterTestTemplates();
        CreateTabControl(4000, tabs);
        AddStatic(4001);
        AddEdit(4002, 10);
        AddEdit(4003, 10);
        AddStatic(4004);
        AddEdit(4005, 10);
        AddBrowser(4006);
        AddButton(4007);
        AddButton(1);
        AddButton(2);
    }
};
