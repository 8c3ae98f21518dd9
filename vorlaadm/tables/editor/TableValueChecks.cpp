/*
 * Decides whether a value typed into a table cell may be stored and brings it into its stored form
 * on the way. CheckValue leads: it tries the column's wildcards, then the rule of the column's
 * format, and hands the value on by reference because matching a wildcard may fill it and a format
 * may trim, complete or pad it. A refused value can therefore come back already trimmed. The
 * value-list functions share SplitItem to take "code=description" apart, and the last two
 * functions carry text between the file's bytes and UTF-8. Nothing is remembered between calls.
 */
#include "vorlaadm/tables/editor/TableValueChecks.h"

#include <optional>

#include "platform/text/CodePages.h"
#include "vorlaadm/tables/controls/FieldFormatRules.h"

namespace vorlaadm::tables {
namespace {

// Compares with a fixed set of bytes, so the result depends neither on the locale nor on whether
// char is signed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// False for empty text, which the time check relies on: std::stoi would throw on an empty string.
bool AllDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

// The code and description of one value-list item; `hasEquals` false for an item
// without "=".
struct ListItem {
    std::string code;
    std::string description;
    bool hasEquals = false;
};

// "A=Active" gives code "A" and description "Active"; "==Equal" is searched from its second
// character and gives "=" and "Equal". Without a separator the whole item is the code and
// hasEquals stays false.
ListItem SplitItem(std::string_view item) {
    ListItem out;
    // An item that begins with "=" has "=" as its code.
    const std::size_t from = !item.empty() && item.front() == '=' ? 1 : 0;
    const std::size_t eq = item.find('=', from);
    if (eq == std::string_view::npos) {
        out.code = std::string(item);
        return out;
    }
    out.hasEquals = true;
    out.code = std::string(item.substr(0, eq));
    std::string_view rest = item.substr(eq + 1);
    // Blanks go from the front of the description alone. Those of the code stay, so whoever
    // compares codes has to trim them.
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    out.description = std::string(rest);
    return out;
}

}  // namespace

// Returns a string of its own, so a caller can assign the result to the very string it passed in.
std::string TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return TrimRight(text);
}

// Reading stops at the first character that is no digit and ignores what follows: " -12x" gives
// -12. On false, `out` keeps its old value.
bool ReadInt(std::string_view text, long long& out) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const std::size_t start = i;
    long long n = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        // Tested before the multiplication, so n stays near 10^12 at most and cannot overflow.
        // Leading zeros do not count towards the limit.
        if (n > 100000000000LL)
            return false;  // no table number is this long
        n = n * 10 + (text[i] - '0');
        ++i;
    }
    if (i == start)
        return false;
    out = negative ? -n : n;
    return true;
}

bool MatchWildcard(std::string& value, std::string_view item, int width) {
    // An empty value matches whatever the item is, so in a column with wildcards an empty cell is
    // accepted before its format is looked at.
    if (value.empty() || item.empty())
        return true;
    // With item "#" and width 4 the expanded form is "####". A typed "####" equals it, "##" is
    // filled up to it, and a longer run is accepted at its own length. A negative width counts as
    // 0, which keeps the string constructor from receiving a huge size.
    const int fill = std::max(width, 0);
    const std::string expanded = item.size() == 1 ? std::string(static_cast<std::size_t>(fill), item.front())
                                                  : std::string(item);
    if (value == expanded)
        return true;
    if (IsOneRepeatedChar(value) && value.front() == item.front()) {
        if (static_cast<int>(value.size()) < fill)
            value = std::string(static_cast<std::size_t>(fill), item.front());
        return true;
    }
    return false;
}

bool ParseFloatLayout(std::string_view layout, int& integerDigits, int& decimals) {
    const std::size_t comma = layout.find(',');
    if (comma == std::string_view::npos)
        return false;
    // Both numbers are read into locals and the results are set last, so a failure leaves the
    // caller's variables untouched. The limit of 64 also bounds the zeros CheckFloat adds.
    long long i = 0, d = 0;
    if (!ReadInt(layout.substr(0, comma), i) || !ReadInt(layout.substr(comma + 1), d))
        return false;
    if (i < 0 || d < 0 || i > 64 || d > 64)
        return false;
    integerDigits = static_cast<int>(i);
    decimals = static_cast<int>(d);
    return true;
}

// With 5 integer digits and 2 decimals, FLOAT_NO_DOT turns "12" into "00012.00" and "12.5" into
// "00012.50". Another format gets the length checks and loses its trailing blanks, but is not
// completed.
bool CheckFloat(std::string& value, int integerDigits, int decimals, std::string_view format) {
    value = TrimRight(value);
    const bool complete = format == "FLOAT_NO_DOT";
    const std::size_t point = value.find('.');
    if (point == std::string::npos) {
        // This test has to come before the zeros are counted: the subtraction below is unsigned
        // and would wrap for a value longer than integerDigits.
        if (static_cast<int>(value.size()) > integerDigits)
            return false;
        if (complete)
            value = std::string(static_cast<std::size_t>(integerDigits) - value.size(), '0') + value + "." +
                    std::string(static_cast<std::size_t>(decimals), '0');
        return true;
    }
    if (static_cast<int>(point) > integerDigits)
        return false;
    const int after = static_cast<int>(value.size() - point - 1);
    if (after > decimals)
        return false;
    if (complete) {
        value = std::string(static_cast<std::size_t>(integerDigits) - point, '0') + value;
        value.append(static_cast<std::size_t>(decimals - after), '0');
    }
    return true;
}

namespace {

bool CheckTimeUpTo(std::string& value, int width, int maxHours) {
    value = Trim(value);
    // Ensures that the std::stoi calls below see digits and do not throw.
    if (!AllDigits(value))
        return false;
    // "2345" has hours 23 and minutes 45. An hour above maxHours is refused, which is all that
    // separates TIME from TIME_EXT.
    const int hours = std::stoi(value.substr(0, std::min<std::size_t>(2, value.size())));
    if (hours > maxHours)
        return false;
    if (value.size() > 2) {
        const std::string minutes = value.substr(2);
        // The length is tested first, so a long run of digits is refused before std::stoi could
        // overflow on it.
        if (minutes.size() > 2 || std::stoi(minutes) > 59)
            return false;
    }
    // With width 6, "0930" becomes "093000". A value longer than the width is not cut.
    if (static_cast<int>(value.size()) < width)
        value.append(static_cast<std::size_t>(width) - value.size(), '0');
    return true;
}

}  // namespace

bool CheckTime(std::string& value, int width) { return CheckTimeUpTo(value, width, 23); }
bool CheckTimeExt(std::string& value, int width) { return CheckTimeUpTo(value, width, 47); }

bool IsAlphanumeric(std::string_view text) {
    for (char c : text)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c))
            return false;
    return true;
}

bool IsOneRepeatedChar(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c != text.front())
            return false;
    return true;
}

bool CheckValue(std::string& value, std::string_view format, std::string_view range, std::string_view wildcards,
                int width) {
    std::string list = Trim(wildcards);
    // Items are tried from left to right and the first match ends the check. With the list "#,ALL"
    // and width 3, a typed "#" is accepted and comes back as "###".
    while (!list.empty()) {
        list = Trim(list);
        const std::size_t comma = list.find(',');
        const std::string item = comma == std::string::npos ? list : TrimRight(list.substr(0, comma));
        if (MatchWildcard(value, Trim(item), width))
            return true;
        if (comma == std::string::npos)
            break;  // the last item, once tried, stays as the list
        list = list.substr(comma + 1);
    }
    if (format == "TEXT")
        return true;
    if (format == "ALPHA" || format == "ALPHA_NUM" || format == "NUM") {
        if (!list.empty())
            return true;  // a wildcard list frees the value from the character checks
        if (format == "ALPHA") {
            for (char c : value)
                if (range.empty() ? !IsAsciiLetter(c) : !CharInRanges(c, range))
                    return false;
            return true;
        }
        if (format == "ALPHA_NUM") {
            if (range.empty())
                return IsAlphanumeric(value);
            for (char c : value)
                if (!CharInOwnRanges(c, value, range))
                    return false;
            return true;
        }
        // Without a range an empty value passes, since the loop finds nothing to refuse; with a
        // range AllDigits refuses it before NumberInRanges is asked.
        if (range.empty()) {
            for (char c : value)
                if (!IsAsciiDigit(c))
                    return false;
            return true;
        }
        return AllDigits(value) && NumberInRanges(value, range);
    }
    if ((format == "FLOAT_DOT" || format == "FLOAT_NO_DOT") && !range.empty()) {
        int i = 0, d = 0;
        if (!ParseFloatLayout(range, i, d))
            return true;  // a layout without its comma says nothing
        if (!CheckFloat(value, i, d, format))
            return false;
        // CheckFloat has completed the value around its point, and here the point goes out: with
        // layout "5,2", "12.5" becomes "00012.50" and is stored as "0001250".
        if (format == "FLOAT_NO_DOT")
            value = ShiftDecimalPoint(value, range, true);
        return true;
    }
    if (format == "TIME")
        return CheckTime(value, width);
    if (format == "TIME_EXT")
        return CheckTimeExt(value, width);
    // A format without a rule above is accepted as typed, and so is a float column that has no
    // layout.
    return true;
}

std::string ShiftDecimalPoint(std::string_view value, std::string_view layout, bool remove) {
    std::string v = TrimRight(value);
    if (v.empty())
        return v;
    if (remove) {
        std::erase(v, '.');
        return v;
    }
    int i = 0, d = 0;
    if (!ParseFloatLayout(layout, i, d))
        return v;
    // With layout "5,2", "0001250" has seven characters, so the point goes in at 5 and gives
    // "00012.50". A value with no more characters than decimals gets it in front: "50" becomes
    // ".50".
    const std::size_t at = static_cast<int>(v.size()) > d ? v.size() - static_cast<std::size_t>(d) : 0;
    v.insert(at, ".");
    return v;
}

// The result has at least one item, an empty one for an empty range. Items before a comma lose
// their trailing blanks; the last is taken as it stands.
std::vector<std::string> ListItems(std::string_view range) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = range.find(',', start);
        if (comma == std::string_view::npos) {
            items.emplace_back(range.substr(start));
            break;
        }
        items.push_back(TrimRight(range.substr(start, comma - start)));
        start = comma + 1;
    }
    return items;
}

std::string ListItemText(std::string_view item) {
    const ListItem split = SplitItem(item);
    if (!split.hasEquals)
        return std::string(item);
    return split.description.empty() ? split.code : split.description;
}

// With "A=Active,P=Passive", direction 0 turns "P " into "Passive" and direction 1 turns "Active"
// into "A". A value that is not found comes back unchanged, its blanks included.
std::string TranslateListValue(std::string_view range, std::string_view value, int direction) {
    const std::string wanted = TrimRight(value);
    for (const std::string& text : ListItems(range)) {
        const ListItem item = SplitItem(text);
        // The first item without "=" ends the search, so items behind it are not translated.
        if (!item.hasEquals)
            break;
        if (direction == 0) {
            if (TrimRight(item.code) == wanted && !item.description.empty())
                return item.description;
        } else if (item.description == wanted) {
            return item.code;
        }
    }
    return std::string(value);
}

std::vector<std::string> ValueListTexts(std::string_view range, std::string_view cellText, int& index) {
    std::vector<std::string> texts;
    const std::vector<std::string> items = ListItems(range);
    // The empty item behind a closing comma is left out unless it is the sole item. As it can only
    // be the last one, the places of the other texts still match their items.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (i + 1 < items.size() || !items[i].empty() || items.size() == 1)
            texts.push_back(ListItemText(items[i]));
    std::string current(cellText);
    // A cell of nothing but blanks is not trimmed, so it can still equal a display text that
    // consists of blanks.
    if (current.find_first_not_of(' ') != std::string::npos)
        current = Trim(current);
    current = TranslateListValue(range, current, 0);
    index = static_cast<int>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == current) {
            index = static_cast<int>(i);
            break;
        }
    return texts;
}

namespace {
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
    using namespace vorla::platform;
    if (IsAscii(bytes))
        return std::string(bytes);  // the same in every code page the files use
    // The way to UTF-8 leads through UTF-16. If a conversion fails, the bytes are returned as they
    // are, so the caller gets a text in any case.
    const std::optional<std::u16string> wide = CodePageToWide(0, bytes);
    if (!wide)
        return std::string(bytes);
    return WideToCodePage(65001, *wide).value_or(std::string(bytes));
}

// `bytes` is written on success alone, so after false the caller still has its old value.
bool Utf8ToAnsi(std::string_view text, std::string& bytes) {
    using namespace vorla::platform;
    if (IsAscii(text)) {
        bytes = std::string(text);
        return true;
    }
    const std::optional<std::u16string> wide = CodePageToWide(65001, text);
    if (!wide)
        return false;
    bool usedDefault = false;
    const std::optional<std::string> out = WideToCodePage(0, *wide, "?", &usedDefault);
    // Refusing a text that needed the "?" replacement, or that holds the Unicode replacement
    // character, keeps a different character from being stored in place of the one typed.
    if (!out || usedDefault || wide->find(u'\uFFFD') != std::u16string::npos)
        return false;
    bytes = *out;
    return true;
}

}  // namespace vorlaadm::tables
