#pragma once
// The floating drop-down list of the values a column allows. Over a grid cell it reports
// the end of the edit to the grid's parent when it loses the focus; in the form of a table
// line every change of the selection goes to the line at once. Typed text is completed to
// the first value it begins; a text that begins none ends the edit as cancelled.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/FloatEditors.h"

namespace vorlaadm::tables {

class TableEditorHost;

class CFloatCombo : public FloatCombo {
  public:
    CFloatCombo() = default;

    // Records the cell, replaces the items by `values`, selects `selection`, takes the
    // focus and widens itself to its text.
    void Fill(int line, int column, std::vector<std::string> values, int selection);
    // The selected value, else the typed text; a typed text that begins no value marks the
    // edit cancelled.
    std::string Value();

    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnFloatChar(vorla::win::WParam ch, vorla::win::LParam l);
    bool OnSelChange();
    bool OnCloseUpNotice();
    bool OnKillFocusNotice();
    bool InForm() const;
    TableEditorHost* Host() const;
    void FocusParent();
};

}  // namespace vorlaadm::tables
