#pragma once
// The floating edit of a table cell that accepts only what the column's format, range,
// case and wildcards allow. Over a grid cell it reports the end of the edit to the grid's
// parent when it loses the focus; in the form of a table line every accepted change goes to
// the line at once and Tab walks the fields. A refused character or paste keeps the text
// and shows the column's format hint. User-interface thread only.
#include <string>
#include <string_view>

#include "forms/FloatEditors.h"
#include "vorlaadm/tables/controls/FieldFormatRules.h"

namespace vorlaadm::tables {

class TableEditorHost;

class CFloatEdit : public FloatEdit {
  public:
    CFloatEdit() = default;

    void StartEdit(int line, int column, std::string text, const std::string& format, const std::string& range,
                   const std::string& caseWord, const std::string& wildcards, int length);
    bool IsValidChar(char c) const;
    bool IsValidText(std::string_view text) const;
    const FieldFormat& Format() const { return format_; }

    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    vorla::win::LResult TypeChar(vorla::win::WParam ch, vorla::win::LParam l) override;

  private:
    vorla::win::LResult OnPaste(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEditKillFocus(vorla::win::WParam, vorla::win::LParam);
    bool InForm() const;
    TableEditorHost* Host() const;
    void Refused();
    void Accepted(const std::string& text);

    FieldFormat format_;
    std::string caseWord_;
    int maxLength_ = -1;
    std::string previous_;
    int editLine_ = -1;
    int editColumn_ = -1;
};

}  // namespace vorlaadm::tables
