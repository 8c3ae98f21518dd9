#pragma once
// The one-line edit for text in any script: names and titles in Hebrew, Arabic, Armenian,
// Chinese and the like. It keeps its text as code points, lays the characters out itself
// in visual order (right-to-left runs reordered by the reordering library, Arabic letters
// shaped), draws them one by one in the fonts font.ini gives "UnicodeEdit" per character,
// and moves its own caret. Text comes from the keyboard, from input methods, from the
// clipboard, from its own Armenian and Northern Sami tables (by scan code), and by typing
// a character's hexadecimal code after F11. Forms exchange its text as UTF-8.
//
// Typed characters are taken as Unicode as they come (surrogate pairs joined); only
// input that arrives as code-page bytes (the input method's double-byte characters) is
// decoded through the input code page. Drawing is incremental: after a change only the
// positions whose character, place or selection changed are painted again.
// User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/SelfDrawnControl.h"

// Typing a character by its code: four hexadecimal digits, or "+" and five. Shared by
// the Unicode and font edits.
class HexCodeEntry {
  public:
    enum class Step { Pending, Complete, ControlValue, NotHexadecimal };
    // Takes one typed character (upper-cased). Complete gives the value; ControlValue
    // (below 32, or a surrogate D800-DFFF, which is no character) and NotHexadecimal
    // leave the typed code in Code() for the message, and the caller clears it.
    Step Take(char32_t ch, char32_t& value);
    const std::string& Code() const { return code_; }
    void Clear() { code_.clear(); }

  private:
    std::string code_;
};
// The mode text of hexadecimal entry ("Unicode" or "UnicodeExt" and the typed code).
std::string HexModeText(const std::string& code);

// Characters of the Armenian and Northern Sami keyboard tables by scan code; 0 when the
// layout or key has none. `rightAlt`: AltGr held (Sami: only scan 14).
char32_t KeyboardTableChar(unsigned layoutId, unsigned scanCode, bool shifted, bool rightAlt);

class AUnicodeEdit : public SelfDrawnControl {
  public:
    // One visual position of the layout.
    struct Position {
        char32_t ch = 0;
        int left = 0;
        int right = 0;
        int logical = 0;
        int level = 1;
        bool selected = false;
        bool visible = false;
    };

    AUnicodeEdit(vorla::win::Window* parent, int controlId, const char* text, int maxLength, bool quiet,
                 bool readOnly);
    AUnicodeEdit(vorla::win::Window* parent, int controlId, const char* text, int maxLength, bool quiet,
                 bool readOnly, std::string_view caption, const vorla::win::Rect& rect);
    ~AUnicodeEdit() override;

    void InitText(const char* text, int maxLength, bool readOnly);
    void ResetTextArea();
    void SetupControl(vorla::win::Window& owner) override;

    int GetText(char* buffer, int size) const;
    std::string GetText() const;
    std::u16string GetTextWide() const;
    int GetTextUcs4(char32_t* buffer) const;
    const std::u32string& TextUcs4() const { return text_; }
    int GetTextLength() const { return static_cast<int>(text_.size()); }
    int MaxLength() const { return maxLength_; }
    void SetText(std::string_view utf8);
    void SetTextWide(std::u16string_view text);
    void SetTextUcs4(std::u32string_view text);

    int InsertChar(char32_t ch);
    void InsertCharAdvance(char32_t ch);
    void InsertWideChar(std::u16string_view text);
    void SetSelection(int anchor, int end);
    void Copy();
    void Cut();
    void Paste();

    bool digitsOnly = false;

    // What is shown: the layout, the caret, the state (for owners and tests).
    int Caret() const { return caret_; }
    int SelectionStart() const { return std::min(anchor_, selEnd_); }
    int SelectionEnd() const { return std::max(anchor_, selEnd_); }
    bool HexMode() const { return hexMode_; }
    const std::string& HexCode() const { return hex_.Code(); }
    int Direction() const { return direction_; }
    bool GreyCaret() const { return greyCaret_; }
    const vorla::win::Rect& TextArea() const { return textArea_; }
    const std::vector<Position>& Layout() const { return layout_; }
    int VisibleCount() const { return static_cast<int>(text_.size()) + 1; }
    // The caret's rectangle in client pixels (empty when not visible).
    vorla::win::Rect CaretRect();
    // The logical index for a client x.
    int CharFromX(int x);
    // Positions painted since the count was last reset.
    int DrawnPositions() const { return drawnPositions_; }
    void ResetDrawnPositions() { drawnPositions_ = 0; }
    // Layout and incremental drawing, as after a change.
    void Redraw();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void DrawAll(vorla::win::DrawContext& dc) override;
    void DrawCaret(vorla::win::DrawContext& dc, bool on) override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  public:
    // The edit commands of menus and accelerators.
    static constexpr int kEditCopy = 0xE122;
    static constexpr int kEditCut = 0xE123;
    static constexpr int kEditPaste = 0xE125;
    // Copy and Cut with a selection, Paste with text on the clipboard.
    bool UpdateCommand(vorla::win::CommandState& state) override;

  protected:
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);

  private:
    vorla::win::LResult OnImeChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnInputLangChange(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDblClk(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnFocusSettled(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEnable(vorla::win::WParam, vorla::win::LParam);

    void TypeChar(char32_t ch, bool fromTable);
    void TypeHex(char32_t ch);
    bool DeleteSelection();
    void MoveCaret(int to, bool extend);
    void ShowModeText();
    void ChangedAndNotify();
    void LayoutText(bool scroll);
    void LayoutOnce();
    const vorla::win::Font& FontFor(char32_t ch);
    int WidthOf(char32_t ch);
    void DrawPosition(vorla::win::DrawContext& dc, const Position& p);
    void UpdateCaret();
    void SetColours();
    vorla::win::Window* NotifyTarget() const { return Parent(); }

    std::u32string text_;
    int maxLength_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    int selEnd_ = 0;
    bool readOnly_ = false;
    bool quiet_ = false;
    bool mouseSelecting_ = false;
    bool greyCaret_ = false;
    bool hexMode_ = false;
    bool keyFromTable_ = false;
    bool justFocused_ = false;
    char16_t pendingHigh_ = 0;  // the first half of a surrogate pair typed
    HexCodeEntry hex_;
    std::array<char, 5> multibyte_{};
    int multibyteCount_ = 0;
    int inputCodePage_ = 0;
    int direction_ = 1;
    bool reverseScreen_ = true;
    vorla::win::Rect textArea_;
    vorla::win::Rect caretDrawn_;  // where the caret is drawn (empty when not)
    int firstVisible_ = 0;
    std::vector<Position> layout_;
    std::vector<Position> drawn_;
    int drawnPositions_ = 0;
    vorla::win::Color textColour_ = 0;
    vorla::win::Color backColour_ = 0;
    vorla::win::Color selTextColour_ = 0;
    vorla::win::Color selBackColour_ = 0;
    // Per-character fonts and widths: lookups once per character, not per keystroke.
    std::vector<std::pair<char32_t, vorla::win::Font>> fontCache_;
    std::vector<std::pair<char32_t, int>> widthCache_;
    // Scratch of the layout, kept so typing allocates nothing new.
    std::u32string shaped_;
    std::u32string visual_;
    std::vector<int> map_;
    std::vector<int> levels_;
    std::u16string wide_;
};

// Enter completes the entry: the parent gets command notification 1135; the Enter
// character itself is dropped.
class AReturnUnicodeEdit : public AUnicodeEdit {
  public:
    AReturnUnicodeEdit(vorla::win::Window* owner, int controlId, const char* text, int length)
        : AUnicodeEdit(owner, controlId, text, length, false, false) {}
    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnReturnChar(vorla::win::WParam, vorla::win::LParam);
};
