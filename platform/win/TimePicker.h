#pragma once
// The time-of-day picker: a native control that shows hours and minutes in a custom
// display format and lets the user change them. Keys reach the layer's filter (and the
// window's pre-translation) before the picker handles them. Each change the user makes
// is reported to the parent as a notify record with notify::DateTimeChange; changes
// made by code are not. Window class "timepicker".
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/Window.h"

namespace vorla::win {

namespace notify {
constexpr int DateTimeChange = -759;
}

class TimePicker : public Window {
  public:
    // The display format in the picker's words: "HH" and "H" hours 0-23, "hh" and "h"
    // hours 1-12, "mm" and "m" minutes, "tt" AM or PM; other characters are shown as they
    // are. An empty format shows the default "HH:mm". False without a window.
    bool SetFormat(std::string_view format);
    std::string Format() const;
    // False for a time out of range (nothing changes).
    bool SetTime(int hour, int minute);
    // The shown time.
    bool GetTime(int& hour, int& minute) const;
    // Types one character into the picker as the key that gives it would (a digit, the
    // separator, the AM/PM letters), for text that arrives without a key: what an input
    // method commits. False without a window or for a character no key gives.
    bool TypeCharacter(char16_t character);
};

// The time of day by the layer's clock: the local wall-clock time, or, while the manual
// clock runs (tests), midnight plus the manual clock's time.
void TimeOfDayNow(int& hour, int& minute);

}  // namespace vorla::win
