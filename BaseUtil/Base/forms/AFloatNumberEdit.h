#pragma once
// The decimal number edit: amounts with a fixed number of integer digits and decimals
// (prices, fines). It keeps the integer part and the fraction as two digit strings, shows
// them as integer part, "." and fraction with its own blinking caret, and edits them in
// overwrite mode: a digit replaces the digit under the caret, "." jumps to the fraction,
// deleting shifts the fraction's digits left and fills with "0". Ctrl+A or a double click
// selects the whole value; what is typed or pasted then, or Backspace and Delete, replaces it.
//
// The integer width limits typing only: a value set by code keeps all its integer
// digits, so nothing is lost. Decimals are held to 1-15 (2 when given as 0 or less).
// User-interface thread only.
#include <optional>
#include <string>

#include "core/Money.h"

#include "forms/SelfDrawnControl.h"

class AFloatNumberEdit : public SelfDrawnControl {
  public:
    static constexpr int kMaxDecimals = 15;
    static constexpr int kMaxFontHeight = 14;

    // Attached to a template's Custom control, framed as the dialog's other input fields
    // are (the template item carries no border of its own).
    AFloatNumberEdit(vorla::win::Window* owner, int controlId, int integerWidth, int decimals);
    // Creates its own window with an empty caption at the place given.
    AFloatNumberEdit(vorla::win::Window* owner, int controlId, int integerWidth, int decimals, int x, int y,
                     int width, int height, bool border);
    ~AFloatNumberEdit() override;

    void SetupControl(vorla::win::Window& owner) override;
    void Clear();
    // Cleared and shown so at once; the window text follows.
    void ClearAndRedraw();
    // A value that is not finite clears the field.
    void FormatValue(double value);
    double GetValue(double& value) const;
    double GetValue() const;
    // The value as an amount, read from the shown digits, never through a binary
    // fraction (further decimals rounded once, halves away from zero); nothing when it
    // has more whole digits than an amount.
    std::optional<vorla::Money> GetMoney() const;
    // Shows an amount exactly, with the edit's decimals (one decimal: rounded once); the
    // window text says the same.
    void SetMoney(vorla::Money value);
    void SetBoolColour(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    // What the control shows and where its caret stands.
    std::string ShownText() const { return integer_ + "." + fraction_; }
    const std::string& IntegerPart() const { return integer_; }
    const std::string& Fraction() const { return fraction_; }
    bool CaretInIntegerPart() const { return inInteger_; }
    int CaretIndex() const { return inInteger_ ? integerCaret_ : fractionCaret_; }
    bool AllSelected() const { return allSelected_; }
    // The caret's x in client pixels.
    int CaretX() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void DrawAll(vorla::win::DrawContext& dc) override;
    void DrawCaret(vorla::win::DrawContext& dc, bool on) override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  public:
    // The paste command of menus and accelerators.
    static constexpr int kEditPaste = 0xE125;
    bool UpdateCommand(vorla::win::CommandState& state) override;

  protected:

  private:
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDblClk(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEnable(vorla::win::WParam, vorla::win::LParam);

    void ApplyDefaults();
    // The value as it stands, in the window text and on the screen.
    void ShowValue();
    bool MoveLeft();
    bool MoveRight();
    void RemoveFractionDigit(int at);
    // One typed character at the caret; false when it was refused (with a beep).
    bool TypeChar(char16_t ch);
    // The selected value given up for what comes in its place.
    void ReplaceSelection();
    void Paste();
    void Changed();
    void Redraw();
    int TextWidth(const std::string& text) const;
    vorla::win::Rect TextRect() const;

    std::string integer_ = "0";
    std::string fraction_;
    int integerCaret_ = 0;
    int fractionCaret_ = 0;
    int integerWidth_ = 1;
    int decimals_ = 2;
    bool inInteger_ = true;
    bool border_ = false;
    bool readOnly_ = false;
    bool allSelected_ = false;
};
