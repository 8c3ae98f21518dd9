/*
 * Decides whether a character or a text suits a field format. IsValidChar and IsValidText both end
 * in Check, which picks the rule by the format word; only IsValidText lets it look at the
 * surrounding text. Ranges and wildcards are comma-separated lists that Split cuts into views and
 * Sides divides into a low and a high end, so the caller's string must outlive those pieces.
 * Nothing is stored between calls.
 */
#include "FieldFormatRules.h"

#include <vector>

namespace vorlaadm::tables {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The elements of a comma-separated list, blanks around them dropped; `open` when the list
// ends with a comma (an empty last element).
struct Elements {
    std::vector<std::string_view> items;
    bool open = false;
};

// An empty piece between commas is dropped without making the list open; only an empty end after a
// comma does that. "A-F, ,a-f," gives A-F and a-f with open set, while a blank list gives no items
// and is not open.
Elements Split(std::string_view list) {
    Elements out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = Trim(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
        if (comma == std::string_view::npos) {
            if (piece.empty())
                out.open = start > 0;  // a comma came before the empty end
            else
                out.items.push_back(piece);
            break;
        }
        if (!piece.empty())
            out.items.push_back(piece);
        start = comma + 1;
    }
    return out;
}

// Low and high sides of one element; an element without "-" (after its first character)
// is a single value.
std::pair<std::string_view, std::string_view> Sides(std::string_view element) {
    // The search starts at the second character, so a leading "-" belongs to the low side and "-"
    // by itself is a single character.
    const std::size_t dash = element.size() > 1 ? element.find('-', 1) : std::string_view::npos;
    if (dash == std::string_view::npos)
        return {element, element};
    return {Trim(element.substr(0, dash)), Trim(element.substr(dash + 1))};
}

// A bound read as its leading decimal digits; absurdly long bounds are held at a value no
// 9-digit number reaches, so nothing overflows.
std::uint64_t Bound(std::string_view s) {
    std::uint64_t v = 0;
    int digits = 0;
    for (char c : s) {
        if (!IsAsciiDigit(c))
            break;
        // At most 18 digits are taken, which fits 64 bits; text without leading digits gives 0.
        if (++digits > 18)
            break;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

bool NumberFitsElement(std::uint64_t n, std::string_view element) {
    const auto [lowText, highText] = Sides(element);
    const std::uint64_t low = Bound(lowText);
    const std::uint64_t high = Bound(highText);
    if (low <= n && n <= high)
        return true;
    // Zero stays zero whatever is appended, and the loop below would never advance from it.
    if (n == 0 || n > high)
        return false;
    // The number may still grow into the range as more digits come.
    const std::uint64_t low10 = low - low % 10;
    const std::uint64_t high10 = high - high % 10;
    if (n > high10)
        return false;
    // Appends zeros one at a time; the condition keeps m times 10 within high10, so the loop ends
    // without overflow. For 10-59 a 2 becomes 20, inside 10 to 50, and is accepted, while a 6 is
    // above 50 / 10 and is refused at once.
    for (std::uint64_t m = n; m <= high10 / 10;) {
        m *= 10;
        if (low10 <= m && m <= high10)
            return true;
    }
    return false;
}

bool CharFitsElement(char c, std::string_view element) {
    const auto [low, high] = Sides(element);
    // "A-" has an empty high side and matches nothing; the test also guards the front() calls
    // below.
    if (low.empty() || high.empty())
        return false;
    const auto u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>(low.front()) <= u && u <= static_cast<unsigned char>(high.front());
}

bool FloatFits(char c, std::string_view text, std::string_view range, std::string_view wildcards) {
    const std::size_t comma = range.find(',');
    if (comma == std::string_view::npos)
        return true;  // no digit counts given: nothing to check
    // With "5,2" the text 12345.67 passes: its dot is at index 5, and 8 - 5 - 1 = 2 decimals
    // follow.
    const std::uint64_t intDigits = Bound(Trim(range.substr(0, comma)));
    const std::uint64_t decDigits = Bound(Trim(range.substr(comma + 1)));
    const std::size_t dot = text.find('.');
    if (IsAsciiDigit(c)) {
        if (dot == std::string_view::npos)
            return text.size() <= intDigits;
        return dot <= intDigits && text.size() - dot - 1 <= decDigits;
    }
    if (c == '.') {
        if (dot == std::string_view::npos)
            return false;
        const std::string_view before = text.substr(0, dot);
        return before.size() <= intDigits && (before.empty() || before != wildcards);
    }
    return false;
}

// Expects digits only; Check makes sure of that with AllDigits before the time and date rules run.
int Number(std::string_view digits) {
    int v = 0;
    for (char c : digits)
        v = v * 10 + (c - '0');
    return v;
}

bool TimeFits(std::string_view text, int maxHours) {
    if (text.size() <= 2) {
        const int h = Number(text);
        // A lone first digit is held to the tens of the limit: with 23 a 2 passes and a 3 does
        // not, with 47 a 4 still passes.
        return text.size() == 1 ? h <= maxHours / 10 : h <= maxHours;
    }
    const std::string_view minutes = text.substr(2);
    if (minutes.size() == 1)
        return Number(minutes) <= 5;
    return minutes.size() == 2 && Number(minutes) <= 59;
}

// Years 0 and 9999 count as leap years here; otherwise the usual rule holds, so 2000 has a 29
// February and 1900 has none.
int DaysIn(int month, int year) {
    switch (month) {
        case 4: case 6: case 9: case 11: return 30;
        case 2: {
            const bool leap = year == 0 || year == 9999 || (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
        default: return 31;
    }
}

// Judges yyyymmdd at any stage of typing: year digits are free, a first month digit may be 0 or 1,
// and the day is checked against a month already known to be valid. 20240229 passes, 20230229
// fails against 28 days, and a ninth digit fails because the day part is then three long.
bool DateFits(std::string_view text) {
    if (text.size() <= 4)
        return true;
    if (text.size() <= 6) {
        const std::string_view month = text.substr(4);
        const int m = Number(month);
        return month.size() == 1 ? m <= 1 : (m >= 1 && m <= 12);
    }
    const int month = Number(text.substr(4, 2));
    if (month < 1 || month > 12)
        return false;
    const std::string_view day = text.substr(6);
    const int d = Number(day);
    if (day.size() == 1)
        return d <= (month == 2 ? 2 : 3);
    return day.size() == 2 && d >= 1 && d <= DaysIn(month, Number(text.substr(0, 4)));
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

// One character against the format with `text` as context (empty for the character rule).
bool Check(const FieldFormat& f, char c, std::string_view text, bool withContext) {
    const std::string_view fmt = f.format;
    const bool hasW = !f.wildcards.empty();
    const bool hasR = !f.range.empty();
    const bool wild = hasW && IsWildcard(c, f.wildcards);
    if (fmt == "ALPHA") {
        if (wild)
            return true;
        return hasR ? CharInRanges(c, f.range) : IsAsciiLetter(c);
    }
    if (fmt == "NUM") {
        if (withContext && hasR)
            return NumberInRanges(text, f.range) || wild;
        return wild || IsAsciiDigit(c);
    }
    if (fmt == "ALPHA_NUM") {
        if (withContext && hasR)
            return CharInOwnRanges(c, text, f.range) || wild;
        return wild || IsAsciiDigit(c) || IsAsciiLetter(c);
    }
    if (fmt == "FLOAT_DOT" || fmt == "FLOAT_NO_DOT") {
        if (withContext && hasR)
            return FloatFits(c, text, f.range, f.wildcards) || wild;
        return wild || IsAsciiDigit(c) || c == '.';
    }
    if (fmt == "TIME" || fmt == "TIME_EXT") {
        // Times and dates take no wildcards: wild is not looked at in these two branches.
        if (!IsAsciiDigit(c))
            return false;
        return !withContext || (AllDigits(text) && TimeFits(text, fmt == "TIME" ? 23 : 47));
    }
    if (fmt == "DATE") {
        if (!IsAsciiDigit(c))
            return false;
        return !withContext || (AllDigits(text) && DateFits(text));
    }
    return true;  // TEXT and unknown words: free text
}

}  // namespace

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWildcard(char c, std::string_view wildcards) {
    const Elements e = Split(wildcards);
    for (std::string_view item : e.items)
        if (item.size() == 1 && item.front() == c)
            return true;
    return e.open;
}

bool CharInRanges(char c, std::string_view ranges) {
    const Elements e = Split(ranges);
    for (std::string_view item : e.items)
        if (CharFitsElement(c, item))
            return true;
    return e.open;
}

std::optional<std::uint64_t> TrailingNumber(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && IsAsciiDigit(text[start - 1]))
        --start;
    // Leading zeros go before the length test, with one digit kept: "A0012" gives 12 and "000"
    // gives 0.
    std::string_view digits = text.substr(start);
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    // Numbers are unsigned 32-bit values; a longer run is no number a range holds.
    if (digits.size() > 10)
        return std::nullopt;
    // At most ten digits are left, which Bound reads whole; 4294967295 is the largest value that
    // passes the next test.
    const std::uint64_t n = Bound(digits);
    if (n > 0xFFFFFFFFull)
        return std::nullopt;
    return n;
}

bool NumberInRanges(std::string_view text, std::string_view ranges) {
    const std::optional<std::uint64_t> n = TrailingNumber(text);
    if (!n)
        return false;
    // A list that ends with a comma refuses when nothing fits, like one that does not.
    for (std::string_view item : Split(ranges).items)
        if (NumberFitsElement(*n, item))
            return true;
    return false;
}

bool CharInOwnRanges(char c, std::string_view text, std::string_view ranges) {
    const Elements e = Split(ranges);
    const std::optional<std::uint64_t> n = TrailingNumber(text);
    for (std::string_view item : e.items) {
        // A letter is tested alone, a digit through the whole trailing number, each only against
        // elements that start with its own kind. With "A-F,100-199" and the text B15, B fits A-F,
        // and both digits pass because 15 can become 150. Split yields no empty items, so front()
        // is valid.
        if (IsAsciiLetter(c) && IsAsciiLetter(item.front()) && CharFitsElement(c, item))
            return true;
        if (IsAsciiDigit(c) && IsAsciiDigit(item.front()) && n && NumberFitsElement(*n, item))
            return true;
    }
    return e.open;
}

bool IsValidChar(const FieldFormat& f, char c) { return Check(f, c, {}, false); }

bool IsValidText(const FieldFormat& f, std::string_view text) {
    for (char c : text)
        if (!Check(f, c, text, true))
            return false;
    return true;
}

}  // namespace vorlaadm::tables
