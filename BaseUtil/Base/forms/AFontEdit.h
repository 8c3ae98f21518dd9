#pragma once
// A plain edit for Unicode text that changes its own font to suit its characters: when
// any character of its text has a "SpecialFont" entry in font.ini, the whole text shows
// in that font, otherwise in its owner's font. F11 switches hexadecimal entry on and off
// (a character typed by its code); full-width forms from an input method are folded;
// pasted text loses its carriage returns, line feeds become blanks and full-width forms
// are folded. When cleaning changed anything, the clipboard holds the cleaned text.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

#include "forms/AUnicodeEdit.h"
#include "forms/ControlSeams.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"

class AFontEdit : public vorla::win::Edit, public ControlSetup {
  public:
    AFontEdit(vorla::win::Window* owner, int controlId, int lengthLimit);
    ~AFontEdit() override;

    void Setup();
    void SetupControl(vorla::win::Window&) override { Setup(); }
    void InsertCharacter(char32_t ch);

    bool HexMode() const { return hexMode_; }
    const std::string& HexCode() const { return hex_.Code(); }
    // The SpecialFont in use (none: the owner's font).
    const std::optional<vorla::win::Font>& OwnFont() const { return ownFont_; }
    int LengthLimit() const { return limit_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaste(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    void TellOwner();
    void SendCharacter(char32_t ch);
    void ShowModeText();
    void UpdateFont();

    vorla::win::Window* owner_ = nullptr;
    int limit_ = 0;
    int controlId_ = 0;
    bool hexMode_ = false;
    HexCodeEntry hex_;
    std::optional<vorla::win::Font> ownFont_;
    std::optional<vorla::win::Font> ownerFont_;
};

// The free functions forms use on controls of this kind. Texts are UTF-8.
int GetWindowTextAnsi(const vorla::win::Window& control, char* buffer, int size);
// Cuts the text in the caller's buffer to the control's length limit, then sets it.
void SetWindowTextAnsiLimited(vorla::win::Window& control, char* text);
void SendHomeKey(vorla::win::Window& control);
// The buffer holds at least the text length + 1 codes.
int GetWindowTextUcs4(const vorla::win::Window& control, char32_t* buffer);
void SetWindowTextUcs4(vorla::win::Window& control, const char32_t* codes);
