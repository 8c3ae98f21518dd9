#pragma once
// Masked edits and the date edit.
//
// `AMaskEdit` draws its text and blinking caret itself and lets the user overwrite the
// editable positions of a mask ("#" digit, "@" letter or digit, "A" upper-case letter,
// "a" letter, "U" digit or upper-case letter, "F" fixed, any other character anything)
// while the literal positions stay. `ACheckedMaskEdit` adds a check of the whole value
// and the mask set from a pattern. `ADateEdit` shows a date in the user's display style,
// checks every keystroke with the date rules, and has a small button beside it
// (`ACalendarButton`) that opens a month calendar (`ACalendarDlg`, template 1008).
// Forms exchange dates with it as yyyymmdd.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/SelfDrawnControl.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/MonthCalendar.h"

class AMaskEdit : public SelfDrawnControl {
  public:
    static constexpr int kMaxMask = 100;
    static constexpr int kMaxFields = 10;

    AMaskEdit(vorla::win::Window* parent, int controlId);
    ~AMaskEdit() override;

    virtual void SetReadOnly(bool on);
    // Whether a keystroke is accepted (old and new value).
    virtual bool Validate(const std::string& oldValue, const std::string& newValue);
    virtual void MaskHook() {}

    void ClearMask();
    // False when the mask would pass 100 characters or the fields 10.
    bool AddField(std::string_view value, int length, std::string_view maskChars);
    bool AddLiteral(std::string_view text, int length);
    int GetValue(char* buffer, int size) const;
    std::string GetValue() const;

    const std::u16string& Mask() const { return mask_; }
    std::string ShownText() const;
    // What the field draws: its text, unless a subclass shows a value otherwise.
    virtual std::u16string DrawnText() const { return text_; }
    std::string DrawnTextUtf8() const;
    // After each change of what the field shows: a kind of field that keeps its window
    // text with it does so here.
    virtual void FollowWithWindowText() {}
    int CaretPosition() const { return caret_; }
    bool IsReadOnly() const { return readOnly_; }
    int CaretX() const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    void DrawAll(vorla::win::DrawContext& dc) override;
    void DrawCaret(vorla::win::DrawContext& dc, bool on) override;

    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKillFocus(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEnable(vorla::win::WParam, vorla::win::LParam);

    // Writes the value's characters into the editable positions.
    void WriteValue(const std::string& value);
    std::string ValueOf(const std::u16string& text) const;
    void Redraw();
    bool Fits(char16_t ch, char16_t maskChar) const;
    void MoveForward();
    void MoveBackward();
    int TextWidth(const std::u16string& text) const;

    std::u16string mask_;
    std::u16string start_;
    std::u16string text_;
    std::vector<std::pair<int, int>> fields_;
    int caret_ = 0;
    bool readOnly_ = false;
    bool border_ = false;
};

class ACheckedMaskEdit : public AMaskEdit {
  public:
    using CheckFunction = std::function<bool(const std::string& oldValue, std::string& newValue)>;
    using AMaskEdit::AMaskEdit;

    void SetMaskAndValue(std::string_view value, std::string_view pattern);
    void SetValue(std::string_view value);
    void SetCheckCallback(CheckFunction check) { check_ = std::move(check); }
    bool Validate(const std::string& oldValue, const std::string& newValue) override;
    virtual void Redisplay() {}

  protected:
    std::string held_;

  private:
    CheckFunction check_;
};

class ADateEdit;

// The small button beside a date edit that opens the calendar.
class ACalendarButton : public vorla::win::Button {
  public:
    explicit ACalendarButton(ADateEdit& field) : field_(field) {}
    void Open();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnClicked() { Open(); }
    ADateEdit& field_;
};

class ADateEdit : public ACheckedMaskEdit, public DirectionBitmapControl {
  public:
    static constexpr int kButtonId = 6071;
    static constexpr int kButtonWidth = 14;

    ADateEdit(vorla::win::Window* parent, int controlId);
    ~ADateEdit() override;

    void SetReadOnly(bool on) override;
    // The date check of every keystroke.
    bool Validate(const std::string& oldValue, const std::string& newValue) override;
    void Redisplay() override;
    // No date draws an empty field; with the focus only the separators stay, to type into.
    std::u16string DrawnText() const override;
    void FollowWithWindowText() override;
    void CreateCalendarButton();
    void RecreateCalendarButton();
    void ReloadButtonBitmaps(bool rightToLeft) override;
    void SetupControl(vorla::win::Window& owner) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    void SetDate(std::string_view yyyymmdd, const char* sequence = nullptr, const char* mask = nullptr);
    void SetDateField(long yyyymmdd, const char* sequence = nullptr, const char* mask = nullptr);
    void GetDate(char* buffer) const;  // 9 bytes
    std::string GetDate() const;
    long GetDateNumber(long& out) const;
    long GetDateNumber() const;

    ACalendarButton* CalendarButton() const { return button_.get(); }
    // After the calendar: the chosen date and the owner's notices.
    void TakeCalendarDate(const std::string& yyyymmdd, bool chosen);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnDateKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSizeFollow(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnShowWindow(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEnableFollow(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    void PlaceButton();
    bool RightToLeft() const;

    std::unique_ptr<ACalendarButton> button_;
    std::string sequence_ = "dmy";
    bool rightToLeft_ = false;
};

// The month calendar of a date edit, opened beside its button.
class ACalendarDlg : public vorla::win::Dialog {
  public:
    static constexpr int kTemplate = 1008;
    static constexpr int kCalendarId = 6098;

    // `date`: yyyymmdd in, the chosen date out on OK.
    ACalendarDlg(vorla::win::Window* parent, std::string& date, const vorla::win::Rect& workArea,
                 const vorla::win::Rect& buttonScreenRect);
    ~ACalendarDlg() override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    void WriteSizeIfChanged();

    std::string& date_;
    vorla::win::Rect workArea_;
    vorla::win::Rect button_;
    vorla::win::Size remembered_;
    vorla::win::MonthCalendar calendar_;
};
