/*
 * Builds one dialog that holds the code-list combos, edits and check lists the tests work on, and
 * writes down the notices they send. The template text gives the places and numbers of the
 * controls, and the constructor attaches a list name, library and filter to those same numbers.
 * Notices arrive either as commands or as mapped messages; both paths append a line of text to one
 * shared vector, so a test can compare content and order in one step.
 */
#pragma once
// A dialog with the server code-list controls, recording the notices it receives in order.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Template.h"

// This number and the control ids below are repeated as plain digits in the template text, so a
// change here needs the same change there.
inline constexpr int kExpandDialog = 9401;
inline constexpr int kStatusCombo = 2201;  // follows the current library, "All" first
inline constexpr int kSubLibCombo = 2202;  // library LIB01, "SUB-LIBRARY"
inline constexpr int kOrderCombo = 2203;   // library LIB01, "ORDER-UNIT", no filter
inline constexpr int kPlainCombo = 2204;   // follows the library, no first entry
inline constexpr int kExpandEdit = 2205;   // "LOCATION" code table, 10 bytes
inline constexpr int kNotifyEdit = 2206;   // the same list in notify mode
inline constexpr int kOtherEdit = 2207;
inline constexpr int kMaterialList = 2208;  // "MATERIAL", "All" and "ZZ" lines
inline constexpr int kPlainChecks = 2209;   // the form's lines, no leading line
inline constexpr int kNoneChecks = 2216;    // the form's lines after "None"
inline constexpr int kAllMaterial = 2217;   // "MATERIAL" after "All", three rows at most
inline constexpr int kMaterialEdit = 2218;  // the check-list edit over "MATERIAL", 12 bytes

inline constexpr const char* kExpandTemplates = R"(
dialog 9401 ExpandDialog 0 0 400 150 caption "Code lists" font "Tahoma" 8
  static 2210 "Status" 7 9 50 8
  combo 2201 "" 60 7 120 80 dropdownlist
  static 2211 "Sub-library" 7 27 50 8
  combo 2202 "" 60 25 120 80 dropdownlist
  static 2212 "Order unit" 7 45 50 8
  combo 2203 "" 60 43 120 80 dropdownlist
  static 2213 "Location" 7 63 50 8
  combo 2204 "" 60 61 120 80 dropdownlist
  static 2214 "Shelf" 7 81 50 8
  edit 2205 "" 60 79 80 12
  static 2215 "Notify" 7 99 50 8
  edit 2206 "" 60 97 80 12
  edit 2207 "" 160 79 80 12
  edit 2218 "" 160 97 80 12
  reportlist 2208 "" 250 7 70 70 border noheader
  reportlist 2217 "" 325 7 70 70 border noheader
  reportlist 2209 "" 250 80 70 44 border noheader
  reportlist 2216 "" 325 80 70 44 border noheader
  defbutton 1 "OK" 140 128 50 14
  button 2 "Cancel" 200 128 50 14
end
)";

// The static inside the function makes the template source register once, however many dialogs the
// tests open.
inline void RegisterExpandTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("expand tests", kExpandTemplates);
        return true;
    }();
    (void)done;
}

class ExpandDialog : public ABaseDialog {
  public:
    // The comma expression registers the templates before the base class receives the dialog
    // number. A null orderFilter leaves the order combo without a filter of its own.
    explicit ExpandDialog(const char* orderFilter = nullptr)
        : ABaseDialog(nullptr, "ExpandDialog", (RegisterExpandTemplates(), kExpandDialog)) {
        SetPlacementMode(0);
        AddStatic(2210);
        // A null library makes the combo follow the current one. The last argument picks the first
        // entry: 1 gives "All", 2 "None", 3 an empty line and 0 no entry.
        AddExpandCombo(kStatusCombo, nullptr, "ITEM-STATUS", nullptr, 0, 1);
        AddStatic(2211);
        AddExpandCombo(kSubLibCombo, "LIB01", "SUB-LIBRARY", "OTHER", 0, 2);
        AddStatic(2212);
        AddExpandCombo(kOrderCombo, "LIB01", "ORDER-UNIT", orderFilter, 0, 3);
        AddStatic(2213);
        AddExpandCombo(kPlainCombo, nullptr, "LOCATION", nullptr, 0, 0);
        AddStatic(2214);
        AddExpandEdit(kExpandEdit, 10, 1010, nullptr, "LOCATION", nullptr);
        AddStatic(2215);
        AddExpandUEdit(kNotifyEdit, 10, 0, -1, true, "LIB01", "LOCATION", nullptr);
        AddEdit(kOtherEdit, 10);
        AddExpandListCtrl(kMaterialList, "LIB01", "MATERIAL", nullptr, 0, 3);
        // The last argument is the row limit: the first three rows of the answer are kept.
        AddExpandListCtrl(kAllMaterial, "LIB01", "MATERIAL", nullptr, 0, 1, 3);
        AddExpandCheckListEdit(kMaterialEdit, 12, 1020, nullptr, "MATERIAL", nullptr);
        AddCheckListCtrl(kPlainChecks, 0);
        AddCheckListCtrl(kNoneChecks, 2);
        AddButton(1);
        AddButton(2);
    }
    // One text per notice, the number first and then the control id, as in "1344:2201". Setting up
    // controls can add lines too, so tests clear it before the action they check.
    std::vector<std::string> notices;

  protected:
    // The map starts with the base class's map, so messages not listed here are still found there.
    // 0x54D is 1357 and 0x54E is 1358, the numbers the handlers write into the notices.
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseDialog::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ValueChanged, &ExpandDialog::OnValueChanged),
             vorla::win::MapMessage(0x54D, &ExpandDialog::OnExpandNotify),
             vorla::win::MapMessage(0x54E, &ExpandDialog::OnLineChanged)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The notice is recorded before the base class handles the command, so whatever that handling
    // sends comes after it in the vector. Text and focus are read at this moment: "768:2205:CLS"
    // holds the new text, and "1135:2205:focused" tells that the edit already had the focus.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override {
        if (code == vorla::win::notify::EditChange || code == vorla::win::notify::ValueTaken) {
            std::string n = std::to_string(code) + ":" + std::to_string(id);
            vorla::win::Window* c = Child(id);
            if (code == vorla::win::notify::EditChange && c != nullptr)
                n += ":" + c->Text();
            if (code == vorla::win::notify::ValueTaken && c != nullptr)
                n += c->HasFocus() ? ":focused" : ":unfocused";
            notices.push_back(n);
        }
        return ABaseDialog::OnCommand(id, code, control, result);
    }

  private:
    vorla::win::LResult OnLineChanged(vorla::win::WParam w, vorla::win::LParam l) {
        notices.push_back("1358:" + std::to_string(w) + ":" + std::to_string(l));
        return 0;
    }
    // The first parameter packs two ids, the button's in the high word and the edit's in the low
    // word. The second points to the chosen code, which must end in a zero byte; it is copied into
    // the notice at once, so the pointer is not kept.
    vorla::win::LResult OnExpandNotify(vorla::win::WParam w, vorla::win::LParam l) {
        notices.push_back("1357:" + std::to_string(w >> 16) + ":" + std::to_string(w & 0xFFFF) + ":" +
                          reinterpret_cast<const char*>(l));
        return 0;
    }
    vorla::win::LResult OnValueChanged(vorla::win::WParam id, vorla::win::LParam) {
        notices.push_back("1344:" + std::to_string(id));
        return 0;
    }
};
