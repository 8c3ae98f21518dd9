#pragma once
// The drawn-text record editor: draws every character of the record itself,
// each in its own cell span and in the font font.ini gives "EditorField" for
// its code point, redrawing only the cells that changed. The caret, the
// selection and all text editing stay in the view; cut, copy and paste work
// on the clipboard directly.
// User-interface thread only.
#include <unordered_map>

#include "catalog/recedit/RecordEditor.h"

namespace vorla::catalog {

class RecordEditorOld : public RecordEditor {
  public:
    // The on-screen keyboard's character and the Hangul dialog's converted text.
    static constexpr unsigned kKeyboardCharMessage = 0x543;
    static constexpr unsigned kConvertedTextMessage = 0x54B;

    RecordEditorOld();

    void OnEditorCommand(int id) override;
    // EDIT_COPY, EDIT_CUT and EDIT_PASTE.
    void OnCopy();
    void OnCut();
    void OnPaste();
    // Types a text as the Hangul dialog's converted text at a column (0x54B).
    void InsertConvertedText(std::u16string_view text, int column);

  protected:
    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnDraw(win::DrawContext& dc) override;
    int MeasureCharacter(char32_t c) const override;

  private:
    win::LResult OnSize(win::WParam, win::LParam);
    win::LResult OnSetFocus(win::WParam, win::LParam);
    win::LResult OnMouseMove(win::WParam, win::LParam);
    win::LResult OnRButtonDown(win::WParam, win::LParam);
    win::LResult OnKeyboardChar(win::WParam, win::LParam);
    win::LResult OnConvertedText(win::WParam, win::LParam);

    mutable std::unordered_map<char32_t, int> widths_;
};

// Types one UTF-16 text into an editor until a character is refused
// (surrogate pairs joined, full-width forms folded); the number typed.
int TypeTextInto(RecordEditor& editor, std::u16string_view text, bool fold);

}  // namespace vorla::catalog
