// Value displays and the time-of-day picker.
#include "forms/ValueDisplays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/DateFormatter.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

namespace {
constexpr std::size_t kMaxShown = 99;

// A null result from the formatter counts as empty text, since a string built from a null pointer
// is undefined.
std::string Shown(const char* formatted) {
    return CutUtf8(formatted != nullptr ? formatted : "", kMaxShown);
}
}  // namespace

// --- Date and time displays ----------------------------------------------------------------------

void ADateDisplay::SetDateText(std::string_view text) {
    // The count is held to the text's length, so a shorter text is kept as it is and a longer one
    // loses its tail: "20240131120000" is stored as "20240131". GetDateText relies on this cap for
    // its 9 bytes.
    date_ = std::string(text.substr(0, 8));
    // No date (all zeros or blanks) shows empty, not as a date of zeros in the style.
    if (date_.find_first_not_of("0 ") == std::string::npos) {
        // Only the window is emptied. date_ keeps the zeros or blanks, so GetDateText still hands
        // out "00000000" and GetDateNumber gives 0.
        SetText("");
        return;
    }
    DateFormatter* f = GetDateFormatter();
    // Without a formatter the raw digits are shown.
    SetText(f != nullptr ? Shown(f->FormatDate(date_)) : date_);
}

void ADateDisplay::SetDateNumber(long number) {
    char buf[9] = {};
    PutLongRightZ(number, buf, 8);
    // The view states its length of eight outright, so SetDateText gets the whole field whatever
    // the digits are.
    SetDateText(std::string_view(buf, 8));
}

int ADateDisplay::GetDateText(char* buffer) const {
    // A null buffer just asks for the room needed: "20240131" gives 9, the terminator included.
    // Otherwise the caller's buffer must hold that many bytes, as no size is passed to check
    // against.
    if (buffer != nullptr) {
        std::memcpy(buffer, date_.c_str(), date_.size() + 1);
    }
    return static_cast<int>(date_.size()) + 1;
}

long ADateDisplay::GetDateNumber(long& out) const {
    out = std::atol(date_.c_str());
    return out;
}

void ADateDisplay::Redisplay() {
    // With no date stored the window's text is left alone. Otherwise the stored digits go through
    // the formatter again, which picks up a changed display style.
    if (!date_.empty()) {
        SetDateText(std::string(date_));
    }
}

void ATimeDisplay::SetTimeText(std::string_view text) {
    // Cut to four bytes as the date is to eight, but without the test for zeros: "0000" is
    // midnight, a real time, and goes to the formatter.
    time_ = std::string(text.substr(0, 4));
    DateFormatter* f = GetDateFormatter();
    SetText(f != nullptr ? Shown(f->FormatTime(time_)) : time_);
}

void ATimeDisplay::SetTimeNumber(long number) {
    char buf[5] = {};
    PutLongRightZ(number, buf, 4);
    SetTimeText(std::string_view(buf, 4));
}

int ATimeDisplay::GetTimeText(char* buffer) const {
    if (buffer != nullptr) {
        std::memcpy(buffer, time_.c_str(), time_.size() + 1);
    }
    return static_cast<int>(time_.size()) + 1;
}

long ATimeDisplay::GetTimeNumber(long& out) const {
    // Leading zeros are lost in the number: "0930" gives 930. An empty time gives 0, the same as
    // midnight.
    out = std::atol(time_.c_str());
    return out;
}

void ATimeDisplay::Redisplay() {
    if (!time_.empty()) {
        SetTimeText(std::string(time_));
    }
}

// --- Number display ------------------------------------------------------------------------------

AFloatDisplay::AFloatDisplay(Window* owner, int controlId, int width, int decimals)
    : owner_(owner), controlId_(controlId), width_(width), decimals_(decimals) {}

std::string AFloatDisplay::Format(double value, int decimals, bool percent) {
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    // The first call writes nothing and returns the length without the terminator. For 3.14159
    // with 2 decimals that is 4, so the buffer takes 5 bytes and is then trimmed to "3.14". A
    // negative result, an error, ends as an empty text.
    int n = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", decimals, value);
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    // The sign is only appended and the value is not multiplied: 12.5 with one decimal gives "12.5
    // %".
    if (percent) {
        out += " %";
    }
    return out;
}

void AFloatDisplay::SetValue(double value) {
    SetText(Format(value, decimals_, percent_));
}

double GetWindowDouble(const Window& window, double& out) {
    std::string t = CutUtf8(window.Text(), 100);
    // Reading stops at the first character that cannot belong to a number, so "12.5 %" gives 12.5
    // and a text without a number gives 0. Words such as "inf" and numbers too large for a double
    // come back as not finite and are set to 0 below.
    out = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(out)) {
        out = 0.0;
    }
    return out;
}

// --- Time picker ----------------------------------------------------------------------------------

std::string TimePickerFormat(std::string_view mask) {
    static constexpr char kLetters[] = "Hm";
    std::string out;
    std::size_t letter = 0;
    for (char c : mask) {
        if (c == '#' || c == '@' || c == 'A' || c == 'U' || c == 'a') {
            // There are letters for hours and minutes alone. A third group of placeholders adds
            // nothing, while its separator is still copied: "##:##:##" gives "HH:mm:".
            if (letter < 2) {
                out += kLetters[letter];
            }
        } else {
            out += c;
            ++letter;
        }
    }
    return out;
}

ATimeEdit::ATimeEdit(Window* owner, int controlId)
    : owner_(owner), controlId_(controlId), validator_(ValidateTimeEntry) {}

// The size is turned into right and bottom edges: x 10 with width 80 gives a right edge of 90.
// CreateOwn uses this rectangle later.
ATimeEdit::ATimeEdit(Window* owner, int controlId, int x, int y, int width, int height)
    : owner_(owner),
      rect_{x, y, x + width, y + height},
      controlId_(controlId),
      validator_(ValidateTimeEntry) {}

bool ATimeEdit::CreateOwn(int style) {
    if (owner_ == nullptr)
        return false;
    return Create("timepicker", "", static_cast<std::uint32_t>(style) | style::Child | style::Visible, rect_,
                  owner_, controlId_);
}

const MessageMap& ATimeEdit::ClassMessageMap() {
    static const MessageMap map{&TimePicker::ClassMessageMap(),
                                {
                                    MapMessage(msg::KeyDown, &ATimeEdit::OnKeyDown),
                                    MapMessage(msg::Char, &ATimeEdit::OnChar),
                                    MapReflectNotify(notify::DateTimeChange, &ATimeEdit::OnTimeChanged),
                                }};
    return map;
}

void ATimeEdit::SendNotices() {
    Window* owner = owner_ != nullptr ? owner_ : Parent();
    if (owner == nullptr)
        return;
    // The owner's handler may destroy the owner during the first send. The handle kept here lets
    // the check below find that out without touching the object.
    const WindowHandle o = owner->Handle();
    owner->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::EditChange),
                static_cast<LParam>(Handle()));
    if (Window::FromHandle(o) == owner) {
        // An id of -1 means none was given to the constructor, so the window's own id is sent.
        owner->Send(msg::ValueChanged, static_cast<WParam>(controlId_ != -1 ? controlId_ : Id()), 0);
    }
}

bool ATimeEdit::PreTranslateMessage(Message& message) {
    if (message.id == msg::KeyDown && message.wParam == vk::F12 && message.window == Handle()) {
        int now = 0;
        GetTimeNumber(now);
        // Any time but midnight goes to 00:00, and midnight goes to the present time: at 14:30 the
        // number is 1430, so the first F12 clears it and the second sets the clock's time. The
        // base class is named in the calls because SetTime of this class hides the one that takes
        // hours and minutes.
        if (now != 0) {
            TimePicker::SetTime(0, 0);
        } else {
            int h = 0;
            int m = 0;
            TimeOfDayNow(h, m);
            TimePicker::SetTime(h, m);
        }
        // Then processed like any key: notices, the picker's own handling.
    }
    return TimePicker::PreTranslateMessage(message);
}

LResult ATimeEdit::OnKeyDown(WParam, LParam) {
    const WindowHandle self = Handle();
    // The notices go out before the picker handles the key, so the owner hears of the key while
    // the old time may still be shown. A resulting change of time is told separately by
    // OnTimeChanged.
    SendNotices();
    // The owner may have destroyed this picker while it handled the notices, so members are not
    // used again until the handle still leads here.
    if (Window::FromHandle(self) == this)
        Default();
    return 0;
}

LResult ATimeEdit::OnChar(WParam character, LParam) {
    const WindowHandle self = Handle();
    const Message* message = CurrentMessage();
    // Worked out before the notices are sent, because the owner's handlers run in between.
    const bool committed = message != nullptr && IsInputMethodCharacter(*message);
    SendNotices();
    if (Window::FromHandle(self) != this)
        return 0;
    if (committed) {
        // Committed text has no key the picker saw: its full-width digits and signs are
        // typed as their plain forms.
        auto c = static_cast<char16_t>(character);
        FoldWideChar(c);
        TypeCharacter(c);
        // The character has been typed already. Going on to Default would enter it a second time.
        return 0;
    }
    Default();
    return 0;
}

bool ATimeEdit::OnTimeChanged(NotifyHeader&, LResult&) {
    SendNotices();
    return true;
}

void ATimeEdit::SetTime(std::string* text, const char* mask) {
    if (text == nullptr) {
        return;
    }
    if (text->empty()) {
        *text = "0000";
    }
    std::string m;
    if (mask != nullptr) {
        m = mask;
    } else if (DateFormatter* f = GetDateFormatter()) {
        m = f->GetTimeMask();
    } else {
        m = "##:##";
    }
    std::string format = TimePickerFormat(m);
    // A mask that gives no format leaves the picker's format and time as they were.
    if (format.empty()) {
        return;
    }
    SetFormat(format);
    if (*text == "2400") {
        *text = "2359";  // midnight at the end of a day
    }
    OleDateTime t = DateFormatter::ToOleTime(*text);
    int hour = 0;
    int minute = 0;
    // The conversion only judges the text, and the digits are read from it directly: "0930" gives
    // 9 and 30. The length test keeps at() from throwing on a short text.
    if (t.status == OleDateTime::Status::Valid && text->size() >= 4) {
        hour = (text->at(0) - '0') * 10 + (text->at(1) - '0');
        minute = (text->at(2) - '0') * 10 + (text->at(3) - '0');
    }
    // A time the picker refuses is replaced by midnight rather than leaving the former one on
    // show.
    if (!TimePicker::SetTime(hour, minute)) {
        TimePicker::SetTime(0, 0);
    }
}

void ATimeEdit::SetTimeNumber(int number, const char* mask) {
    char buf[5] = {};
    PutNumberRightZ(number, buf, 4);
    // SetTime may rewrite the text it is given, so it works on a local copy here.
    std::string t(buf, 4);
    SetTime(&t, mask);
}

void ATimeEdit::GetTimeField(char* buffer) const {
    if (buffer == nullptr)
        return;
    std::string shown = Text();
    // The buffer is not touched when nothing is shown, so callers set it up first, as
    // GetTimeNumber does with zeros.
    if (shown.empty())
        return;
    DateFormatter* f = GetDateFormatter();
    char sep = f != nullptr ? f->GetHourSeparator() : ':';
    std::string digits;
    for (char c : shown) {
        // With ':' as the separator "09:30" becomes "0930". The cap of four digits means a buffer
        // of five bytes is enough.
        if (c != sep && digits.size() < 4)
            digits += c;
    }
    std::memcpy(buffer, digits.c_str(), digits.size() + 1);
}

int ATimeEdit::GetTimeNumber(int& out) const {
    char buf[5] = {};
    GetTimeField(buf);
    out = std::atoi(buf);
    return out;
}

void ATimeEdit::SetDisabled(bool flag) {
    disabled_ = flag;
    Enable(!flag);
}
