#pragma once
// Buttons and static text of forms and dialogs: their texts in the program's byte form,
// bitmap sets by a base id, and the change notices of radio buttons and check boxes
// (0x540 with the id, then the command with code 1135, both sent). User-interface
// thread only.
#include <string>
#include <string_view>

#include "forms/ControlSeams.h"
#include "platform/win/Controls.h"

class VorlaButton : public vorla::win::Button {
  public:
    VorlaButton() = default;
    virtual void SetTextAnsi(std::string_view text);
    virtual void GetText(std::string& out) const;
    // At most size - 1 bytes of whole characters and a terminator; the characters read.
    virtual int GetTextAnsi(char* buffer, int size) const;
};

// Radio buttons and check boxes: a click tells the parent 0x540 and then 1135 instead of
// the plain click.
class VorlaRadioButton : public VorlaButton {
  public:
    VorlaRadioButton() = default;
    explicit VorlaRadioButton(int controlId) : controlId_(controlId) {}
    int ControlId() const { return controlId_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void OnClicked();
    int controlId_ = -1;
};

class VorlaCheckBox : public VorlaRadioButton {
  public:
    VorlaCheckBox() = default;
    explicit VorlaCheckBox(int controlId) : VorlaRadioButton(controlId) {}
};

// A button drawn by four bitmaps from a base id: up, down, focused, disabled.
class VorlaBitmapButton : public vorla::win::Button {
  public:
    VorlaBitmapButton() = default;
    VorlaBitmapButton(vorla::win::Window* owner, int baseId) : owner_(owner), baseId_(baseId) {}
    void SetBitmapId(int id) { baseId_ = id; }
    int BitmapId() const { return baseId_; }
    // A base id of -1 loads 548 to 551. False when the bitmaps are missing.
    virtual bool LoadButtonBitmaps();

  protected:
    vorla::win::Window* owner_ = nullptr;
    int baseId_ = -1;
};

class AStatic : public vorla::win::Static, public ControlSetup {
  public:
    AStatic() = default;
    explicit AStatic(int noCentring) : noCentring_(noCentring) {}
    void SetTextAnsi(std::string_view text);
    void SetWindowTextWide(std::u16string_view text) { Window::SetTextWide(text); }
    int GetTextAnsi(char* buffer, int size) const;
    // No prefix; single-line text centred vertically unless the flag is set.
    virtual void ApplyStyle();
    void SetupControl(vorla::win::Window&) override { ApplyStyle(); }

  protected:
    int noCentring_ = 0;
};

// Copies at most size - 1 bytes of whole characters and a terminator; the characters copied.
int CopyTextToBuffer(std::string_view text, char* buffer, int size);
