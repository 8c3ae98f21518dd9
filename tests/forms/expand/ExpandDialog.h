#pragma once
// A dialog with the server code-list controls, recording the notices it receives in order.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Template.h"

inline constexpr int kExpandDialog = 9401;
inline constexpr int kStatusCombo = 2201;   // follows the current library, "All" first
inline constexpr int kSubLibCombo = 2202;   // library LIB01, "SUB-LIBRARY"
inline constexpr int kOrderCombo = 2203;    // library LIB01, "ORDER-UNIT", no filter
inline constexpr int kPlainCombo = 2204;    // follows the library, no first entry

inline constexpr const char* kExpandTemplates = R"(
dialog 9401 ExpandDialog 0 0 260 150 caption "Code lists" font "Tahoma" 8
  static 2210 "Status" 7 9 50 8
  combo 2201 "" 60 7 120 80 dropdownlist
  static 2211 "Sub-library" 7 27 50 8
  combo 2202 "" 60 25 120 80 dropdownlist
  static 2212 "Order unit" 7 45 50 8
  combo 2203 "" 60 43 120 80 dropdownlist
  static 2213 "Location" 7 63 50 8
  combo 2204 "" 60 61 120 80 dropdownlist
  defbutton 1 "OK" 140 128 50 14
  button 2 "Cancel" 200 128 50 14
end
)";

inline void RegisterExpandTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("expand tests", kExpandTemplates);
        return true;
    }();
    (void)done;
}

class ExpandDialog : public ABaseDialog {
  public:
    explicit ExpandDialog(const char* orderFilter = nullptr)
        : ABaseDialog(nullptr, "ExpandDialog", (RegisterExpandTemplates(), kExpandDialog)) {
        SetPlacementMode(0);
        AddStatic(2210);
        AddExpandCombo(kStatusCombo, nullptr, "ITEM-STATUS", nullptr, 0, 1);
        AddStatic(2211);
        AddExpandCombo(kSubLibCombo, "LIB01", "SUB-LIBRARY", "OTHER", 0, 2);
        AddStatic(2212);
        AddExpandCombo(kOrderCombo, "LIB01", "ORDER-UNIT", orderFilter, 0, 3);
        AddStatic(2213);
        AddExpandCombo(kPlainCombo, nullptr, "LOCATION", nullptr, 0, 0);
        AddButton(1);
        AddButton(2);
    }
    std::vector<std::string> notices;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{
            &ABaseDialog::ClassMessageMap(),
            {vorla::win::MapMessage(vorla::win::msg::ValueChanged, &ExpandDialog::OnValueChanged)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnValueChanged(vorla::win::WParam id, vorla::win::LParam) {
        notices.push_back("1344:" + std::to_string(id));
        return 0;
    }
};
