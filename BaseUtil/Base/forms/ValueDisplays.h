#pragma once
// Read-only fields that show a date, a time or a number in the user's display style,
// and the time-of-day picker of forms (hours and minutes as four digits, F12 toggles
// between midnight and now). User-interface thread only.
#include <string>
#include <string_view>

#include "forms/ControlSeams.h"
#include "platform/win/Controls.h"
#include "platform/win/TimePicker.h"

class ADateDisplay : public vorla::win::Edit {
  public:
    // YYYYMMDD; shown through the date formatter.
    void SetDateText(std::string_view text);
    void SetDateNumber(long number);
    // Copies the date text (9 bytes suffice); its length + 1.
    int GetDateText(char* buffer) const;
    long GetDateNumber(long& out) const;
    void Redisplay();
    const std::string& DateText() const { return date_; }

  private:
    std::string date_;
};

class ATimeDisplay : public vorla::win::Edit {
  public:
    // HHMM; shown through the date formatter.
    void SetTimeText(std::string_view text);
    void SetTimeNumber(long number);
    int GetTimeText(char* buffer) const;
    long GetTimeNumber(long& out) const;
    void Redisplay();
    const std::string& TimeText() const { return time_; }

  private:
    std::string time_;
};

class AFloatDisplay : public vorla::win::Edit {
  public:
    AFloatDisplay() = default;
    AFloatDisplay(vorla::win::Window* owner, int controlId, int width, int decimals);
    void SetPercent(bool flag) { percent_ = flag; }
    // The value with the decimals (held to 0 to 15); values that are not finite show as 0.
    void SetValue(double value);
    static std::string Format(double value, int decimals, bool percent);

  private:
    [[maybe_unused]] vorla::win::Window* owner_ = nullptr;
    [[maybe_unused]] int controlId_ = -1;
    [[maybe_unused]] int width_ = 0;
    int decimals_ = 0;
    bool percent_ = false;
};

// The window's text read as a number (0 when it is none); also through `out`.
double GetWindowDouble(const vorla::win::Window& window, double& out);

// The picker's display format from a time mask: each run of placeholder characters
// ("#", "@", "A", "U", "a") takes the current letter of "Hm" once per character, every
// other character is kept and moves on to the next letter ("##:##" gives "HH:mm").
std::string TimePickerFormat(std::string_view mask);

class ATimeEdit : public vorla::win::TimePicker {
  public:
    using Validator = int (*)(const char* previous, std::string& text);

    ATimeEdit() = default;
    ATimeEdit(vorla::win::Window* owner, int controlId);
    ATimeEdit(vorla::win::Window* owner, int controlId, int x, int y, int width, int height);

    // Creates the picker's own window at the rectangle given to the constructor.
    bool CreateOwn(int style);
    // An empty text becomes "0000" and "2400" becomes "2359" in the caller's text; an
    // invalid time shows 00:00. A null mask takes the date formatter's time mask.
    void SetTime(std::string* text, const char* mask);
    void SetTimeNumber(int number, const char* mask);
    // The shown time without its separators, at most four digits.
    void GetTimeField(char* buffer) const;
    int GetTimeNumber(int& out) const;
    void SetDisabled(bool flag);
    bool Disabled() const { return disabled_; }
    void SetValidator(Validator validator) { validator_ = validator; }
    Validator GetValidator() const { return validator_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void SendNotices();
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnChar(vorla::win::WParam, vorla::win::LParam);
    bool OnTimeChanged(vorla::win::NotifyHeader&, vorla::win::LResult&);

    vorla::win::Window* owner_ = nullptr;
    vorla::win::Rect rect_{};
    int controlId_ = -1;
    bool disabled_ = false;
    Validator validator_ = nullptr;
};
