#pragma once
// An edit with a fixed input mask ("[0-2][0-9]:[0-5][0-9]"): literal positions the user
// cannot change and editable positions with their own valid characters. Typing
// overwrites the character at the caret when it is valid there; the control handles its
// keys itself. Notices after each change: the edit-change command (768), then 0x540.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "forms/ControlSeams.h"
#include "platform/win/Controls.h"

struct MaskPosition {
    std::u16string text;  // the valid characters, or the literal
    bool literal = false;
};

class ATimeEditEx : public vorla::win::Edit, public ControlSetup {
  public:
    static constexpr int kMaxPositions = 256;

    ATimeEditEx() = default;
    ATimeEditEx(vorla::win::Window* owner, int controlId) : owner_(owner), controlId_(controlId) {}
    ~ATimeEditEx() override;

    // False (with a message box) when the brackets do not balance or the mask is
    // refused; masks of more than 256 positions are refused.
    bool Init(std::string_view mask);
    bool SetPlaceholder(std::string_view text);
    void SetText(std::string_view text);
    // The editable characters shown (placeholders left out).
    void GetText(char* buffer, int size) const;
    std::string GetText() const;
    // Creates its own window (visible, disabled, tab stop, scrolling, edges).
    bool CreateOwn(const vorla::win::Rect& rect, vorla::win::Window* parent, int id);
    void SetupControl(vorla::win::Window& owner) override;

    bool Initialised() const { return initialised_; }
    int PositionCount() const { return count_; }
    const MaskPosition& Position(int i) const { return *positions_[static_cast<size_t>(i)]; }
    int CaretPosition() const { return caret_; }
    // The shift state as another masked edit passes it on with the focus.
    void SetShiftHeld(bool held) { shiftHeld_ = held; }

    // The parser: false for a mask it refuses.
    bool SetValidChars(std::string_view mask);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSelectAll(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPaste(vorla::win::WParam, vorla::win::LParam) { return 0; }
    vorla::win::LResult OnGetDialogCode(vorla::win::WParam, vorla::win::LParam);
    int NextEditable(int from) const;      // -1 when none
    int PreviousEditable(int from) const;  // -1 when none
    int AfterLastEditable() const;
    void ShowText(const std::u16string& text, int caret);
    void ClearSelection(int start, int end);
    void Notify();
    bool IsValidAt(int position, char16_t ch) const;

    bool initialised_ = false;
    char16_t placeholder_ = u'_';
    std::array<std::unique_ptr<MaskPosition>, kMaxPositions> positions_;
    int count_ = 0;
    int caret_ = 0;
    bool shiftHeld_ = false;
    bool shownChanged_ = false;
    vorla::win::Window* owner_ = nullptr;
    int controlId_ = -1;
};
