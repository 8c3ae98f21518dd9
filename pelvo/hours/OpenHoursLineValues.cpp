/*
 * Turns the text of dialog controls into a day limit, a split date and a trimmed comment. The
 * functions keep no state, and input they cannot use gives a fallback, 31 or an empty date, rather
 * than an error.
 */
#include "pelvo/hours/OpenHoursLineValues.h"

#include <cctype>

#include "pelvo/hours/OpenHoursChecks.h"
#include "pelvo/hours/OpenHoursTable.h"

namespace vorla::pelvo {

namespace {
// Gives -1 for empty text, more than four characters or a non-digit, so the largest result is 9999
// and the int cannot overflow.
int Digits(const std::string& text) {
    if (text.empty() || text.size() > 4) return -1;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

int DaySpinMaximum(const std::string& year, const std::string& month) {
    const int y = Digits(year), m = Digits(month);
    if (y < 0 || m < 1 || m > 12) return 31;
    return DaysInMonth(y, m);
}

PickedDate SplitPickedDate(const std::string& yyyymmdd) {
    if (yyyymmdd.size() != 8 || Digits(yyyymmdd.substr(0, 4)) < 0 || Digits(yyyymmdd.substr(4, 4)) < 0) return {};
    PickedDate d{yyyymmdd.substr(0, 4), yyyymmdd.substr(4, 2), yyyymmdd.substr(6, 2)};
    // "20240305" gives "2024", "03" and "5": the day loses its zero, the month keeps it.
    if (d.day.size() == 2 && d.day[0] == '0') d.day.erase(0, 1);
    return d;
}

std::string LineComment(const std::string& text) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the character's length: 0xC3 starts two bytes, 0xE2 three. A stray
        // byte counts as one character of its own.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size()) length = text.size() - i;
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (characters == kCommentWidth) break;
        out.append(text, i, length);
        ++characters;
        i += length;
    }
    return out;
}

}  // namespace vorla::pelvo
