#pragma once
// The field edit of the edit-control record editor: a multi-line edit that
// shows and edits the subfield text of one entry, so that the toolkit shapes
// combining marks and complex scripts. It keeps the entry current on every
// change, hands the keys that leave the text (Tab, Page Up/Down, Up and Down
// at the first or last line, Left and Right at the start of the text) to the
// editor, takes hexadecimal (Unicode value) input and the text mode's
// command line, keeps the field within its 2000 bytes on every way text comes
// in (typing, pastes, drops, input-method commits), switches to the special
// font for characters that need it and shows the Unicode value of the
// character under the mouse.
// User-interface thread only.
#include <memory>
#include <string>

#include "platform/win/Controls.h"

class TextListTip;

namespace vorla::catalog {

class RecordEditorNew;

class RecordEdit : public win::Edit {
  public:
    static constexpr unsigned kValueTipTimer = 5;
    static constexpr int kValueTipMs = 2000;
    static constexpr std::size_t kMaxText = 1993;  // code points

    RecordEdit(RecordEditorNew* owner, int controlId, int limit, int entryIndex);
    ~RecordEdit() override;

    // After creation: the limit, the styles and the "EditorFieldNew" font.
    void Setup();
    void SetText(std::u32string_view text);
    const std::u32string& StoredText() const { return text_; }
    // 'L' and 'C' read left to right, 'A' and 'H' right to left; the edit's
    // reading style follows.
    void SetDirection(char32_t script);
    int Direction() const { return direction_; }
    void ApplyDirection();
    // 0 plain (active or not), 1 and 2 the highlight kinds, -1 selected, -2 denied.
    void SetColourKind(int kind);
    int ColourKind() const { return colourKind_; }
    void SelectRange();
    void ResetCaret(int position);
    void HideValueTip();
    // The encoded length of the field, counted with this edit's live text.
    int FieldLength() const;
    // The paste command: the clipboard's text, full-width forms folded (the
    // clipboard itself stays as it is).
    void PasteFolded();
    void SendCharAndFocus(char16_t c);
    // The editor let the record go: from now on only the default handling.
    void Detach() { owner_ = nullptr; }
    void CommitText();
    void CommitIfChanged();

    int EntryIndex() const { return entryIndex_; }
    int RowSpan() const { return rowSpan_; }
    void SetRowSpan(int rows) { rowSpan_ = rows; }
    bool ReadOnlyFlag() const { return readOnly_; }
    void SetReadOnlyFlag(bool readOnly) { readOnly_ = readOnly; }
    bool UsesSpecialFont() const { return specialFont_; }
    TextListTip* Tip() const { return tip_.get(); }
    // The window text as code points (surrogate pairs joined).
    std::u32string WindowText() const;

  protected:
    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnKeyDown(win::WParam, win::LParam);
    win::LResult OnChar(win::WParam, win::LParam);
    win::LResult OnImeChar(win::WParam, win::LParam);
    win::LResult OnPaste(win::WParam, win::LParam);
    win::LResult OnLButtonDown(win::WParam, win::LParam);
    win::LResult OnLButtonUp(win::WParam, win::LParam);
    win::LResult OnRButtonDown(win::WParam, win::LParam);
    win::LResult OnMouseMove(win::WParam, win::LParam);
    win::LResult OnMouseWheel(win::WParam, win::LParam);
    win::LResult OnTimer(win::WParam, win::LParam);
    void OnChange();
    void OnKillFocusNotice();

    bool HasDocument() const;
    void CursorColumnFromIndex(int index);
    void CheckSpecialFont();
    void HexInput(char16_t c);
    // Inserts a text at the caret as far as the field's bytes allow (whole
    // characters); false when nothing fitted.
    bool InsertWithinField(std::u32string text);
    win::Point ToOwner(win::Point p) const;

    RecordEditorNew* owner_ = nullptr;
    int limit_ = 0;
    int entryIndex_ = -1;
    int rowSpan_ = 1;
    bool readOnly_ = false;
    int direction_ = 1;
    std::u32string text_, saved_;
    int hoverIndex_ = -1;
    std::unique_ptr<TextListTip> tip_;
    win::Point tipPoint_{};
    int colourKind_ = 0;
    bool specialFont_ = false;
    bool keyFromTable_ = false;
    char16_t pendingHigh_ = 0;
};

}  // namespace vorla::catalog
