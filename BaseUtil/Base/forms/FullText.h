#pragma once
// The full text of a short field: the small button at the end of a long edit, the
// multi-line edit that limits its text by the bytes of its UTF-8 form, and the pop-up
// (template 1009, modeless, no caption, sizing border) that holds it over the field.
// The pop-up tells its owner with message 0x547 (1351): wParam 1 when the user
// confirmed and the text was written back, 2 when it lost the focus; the owner destroys
// it. User-interface thread only.
#include <memory>
#include <string>

#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/DrawContext.h"

class VorlaEdit;
class AFullTextPopup;

inline constexpr int kFullTextPopupTemplate = 1009;
inline constexpr int kFullTextPopupEdit = 6097;

// The template and image resources of the controls and the control classes templates
// may name ("VorlaEdit", "VorlaComboBox" ...), added once.
void RegisterControlResources();

// Line breaks flattened: CR LF and LF CR become one blank each, then every other CR or
// LF a blank.
std::string FlattenLineBreaks(std::string text);

class FullTextButton : public vorla::win::Button {
  public:
    FullTextButton(vorla::win::Window* owner, VorlaEdit* edit, int maxLength, bool readOnly);
    ~FullTextButton() override;

    // Loads the state bitmaps 520 to 523 and takes their size.
    void LoadBitmaps();
    void SetReadOnlyFlag(bool flag) { readOnly_ = flag; }
    bool ReadOnlyFlag() const { return readOnly_; }
    AFullTextPopup* Popup() const { return popup_.get(); }

    void OnClicked();
    // 0 without an edit, else 1.
    vorla::win::LResult OnFullTextClosed(vorla::win::WParam accepted, vorla::win::LParam);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::Window* owner_;
    VorlaEdit* edit_;
    int maxLength_;
    bool readOnly_;
    std::string buffer_;
    bool bufferHeld_ = false;
    std::unique_ptr<AFullTextPopup> popup_;
    // A closed pop-up's object lives on until the next pop-up or the button's end: it may
    // still be inside its own handler when it is closed.
    std::unique_ptr<AFullTextPopup> retired_;
};

// The multi-line edit of the pop-up: a byte limit on typing, pasting, dropping and input
// methods; Enter is the dialog's OK.
class AFullTextEdit : public vorla::win::Edit {
  public:
    AFullTextEdit() = default;
    void SetByteLimit(int limit) { byteLimit_ = limit; }
    int ByteLimit() const { return byteLimit_; }
    void SetBuffer(std::string* buffer) { buffer_ = buffer; }
    void SetTextAnsi(std::string_view text);
    // Up to size - 1 bytes of whole characters and a terminator; 1 when all of it fitted.
    int GetTextAnsi(char* buffer, int size) const;
    // The 8-bit build's byte count of an ANSI text.
    int Utf8LengthOfAnsi(const char* text) const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    vorla::win::LResult OnChar(vorla::win::WParam ch, vorla::win::LParam);
    vorla::win::LResult OnPaste(vorla::win::WParam, vorla::win::LParam source);
    vorla::win::LResult OnKillFocus(vorla::win::WParam gaining, vorla::win::LParam);
    int BytesWithoutSelection() const;
    std::string* buffer_ = nullptr;
    int byteLimit_ = -1;
};

class AFullTextPopup : public vorla::win::Dialog {
  public:
    explicit AFullTextPopup(vorla::win::Window* parent);
    AFullTextPopup(vorla::win::Window* parent, int left, int top, int right, int bottom,
                   const vorla::win::Font* font, int maxLength, bool readOnly, std::string* buffer,
                   vorla::win::Window* owner);
    ~AFullTextPopup() override;
    AFullTextEdit& EditControl() { return edit_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    AFullTextEdit edit_;
    vorla::win::Rect rect_{};
    bool hasFont_ = false;
    vorla::win::Font font_{};
    int maxLength_ = -1;
    bool readOnly_ = false;
    std::string* buffer_ = nullptr;
    vorla::win::WindowHandle owner_ = 0;
    bool noticeSent_ = false;
};
