#pragma once
// The floating editor of a DATE cell: the date edit with its calendar, in the user's date
// style. F12 switches between no date ("00000000") and today. Over a grid cell it reports
// the end of the edit when the focus goes back to the grid: the date as YYYYMMDD, or no
// text when it was cancelled or left as it was. In the form every change goes to the line.
// User-interface thread only.
#include <string>

#include "forms/ADateEdit.h"
#include "forms/FloatEditors.h"

namespace vorlaadm::tables {

class CFloatDate : public ADateEdit, public FloatEditorState {
  public:
    CFloatDate(vorla::win::Window* parent, int controlId);

    void StartEdit(int line, int column, const std::string& text);
    // Grows by 5 pixels on every side around its present place.
    void Enlarge();
    // YYYYMMDD, "00000000" for no date.
    std::string Value() const { return GetDate(); }

    bool PreTranslateMessage(vorla::win::Message& message) override;
    // No date shows its zeros in the date's pattern (00/00/0000), not an empty field.
    std::u16string DrawnText() const override { return text_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnDateKillFocus(vorla::win::WParam, vorla::win::LParam);
    bool InForm() const;
    void EndEdit();

    std::string start_;
};

}  // namespace vorlaadm::tables
