#pragma once
// The floating cell editors of the grid (AGridListCtrl.h): a form creates one of each kind
// it needs as a hidden child of the grid, starts it over the cell the grid asks to edit and
// shows it. The editor takes the focus; when it loses it (Enter, Esc, an arrow out, a
// closed drop-down, a click elsewhere) it tells the grid's parent the result with a
// GridDispInfo record of code kGridEndEdit, `cancelled` when the cell is to stay. Esc
// always cancels and Enter always accepts; only an end without either key is decided by
// what the field holds.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "platform/win/ExtraControls.h"

inline constexpr int kFloatSpinId = 6000;

// What every editor keeps: the cell and how the edit ended.
class FloatEditorState {
  public:
    int Line() const { return line_; }
    int Column() const { return column_; }
    bool Cancelled() const { return cancelled_; }

  protected:
    // Sends the end of the edit to the grid's parent; `grid` is the editor's parent.
    void ReportEnd(vorla::win::Window* grid, const std::string& text);

    int line_ = -1;
    int column_ = -1;
    bool cancelled_ = false;
};

// Free text.
class FloatEdit : public VorlaEdit, public FloatEditorState {
  public:
    FloatEdit() = default;

    // Trailing blanks come off the caller's text; `caseMode` "UPPER", "LOWER", "" (both
    // off) or null; a `maxLength` above 0 limits the text.
    void BeginEdit(int line, int column, std::string& text, const char* caseMode, int maxLength);
    void BeginEditWide(int line, int column, std::u16string text, const char* caseMode, int maxLength);
    void SetCaseAndLimit(const char* caseMode, int maxLength);
    // Characters that typing does not enter (up to 48).
    void SetRefusedChars(std::string_view chars);

    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Whether up and down arrows end the edit (the spin editor keeps them).
    virtual bool ArrowsEnd() const { return true; }
    // A character that reaches the text (not Esc or Enter, not a refused one); editors
    // with rules of their own judge it here.
    virtual vorla::win::LResult TypeChar(vorla::win::WParam ch, vorla::win::LParam l) { return OnChar(ch, l); }
    vorla::win::LResult OnFloatCreate(vorla::win::WParam, vorla::win::LParam);

  private:
    vorla::win::LResult OnFloatChar(vorla::win::WParam ch, vorla::win::LParam);
    vorla::win::LResult OnFloatKillFocus(vorla::win::WParam, vorla::win::LParam);
    void Start(int line, int column);

    std::u16string refused_;
};

// A number with a spin button beside it (id 6000, a child of the grid).
class FloatSpinEdit : public FloatEdit {
  public:
    FloatSpinEdit() = default;
    ~FloatSpinEdit() override;
    vorla::win::SpinButton* Spin() const { return spin_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool ArrowsEnd() const override { return false; }
    // The spin button follows the edit: at its trailing edge, shown and hidden with it.
    void PlaceCompanions() override;
    void ShowCompanions(bool show) override;

  private:
    vorla::win::LResult OnSpinCreate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSpinDestroy(vorla::win::WParam, vorla::win::LParam);
    std::unique_ptr<vorla::win::SpinButton> spin_;
};

// What the two floating combos share: keys, typing completion and sizing to the text.
template <class Base>
class FloatComboKeys : public Base, public FloatEditorState {
  public:
    using Base::Base;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    // Enter, Esc and arrows out end the edit by taking the focus to the grid.
    void EndByKey(bool cancel);
    void Typed(char16_t ch);
    void Complete();
    void SizeToText(const vorla::win::Font& font);
    bool keyDecided_ = false;
    std::u16string typed_;
};

// A choice among the form's texts.
class FloatCombo : public FloatComboKeys<vorla::win::ComboBox> {
  public:
    FloatCombo() = default;
    void Fill(int line, int column, std::vector<std::string> strings, int selection);
    const std::vector<std::string>& Strings() const { return strings_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnComboChar(vorla::win::WParam ch, vorla::win::LParam);
    bool OnEditChange();
    bool OnCloseUp();
    bool OnLostFocus();
    std::vector<std::string> strings_;
};

// A choice from a server code list; the result is the chosen row's code.
class FloatExpandCombo : public FloatComboKeys<AExpand_Combo> {
  public:
    using FloatComboKeys<AExpand_Combo>::FloatComboKeys;
    FloatExpandCombo() = default;
    void BeginEdit(int line, int column, std::string_view cellText);
    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnComboChar(vorla::win::WParam ch, vorla::win::LParam);
    bool OnEditChange();
    bool OnCloseUp();
    bool OnLostFocus();
};
