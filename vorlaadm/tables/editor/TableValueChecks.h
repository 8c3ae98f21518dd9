#pragma once
// What a column's format, brace part and wildcards make of a value typed into a table
// cell: the check before it is stored (with the fill and completion some formats give),
// and the value lists' codes and descriptions. Pure functions on the file's bytes.
#include <string>
#include <string_view>
#include <vector>

namespace vorlaadm::tables {

// One wildcard item against a value; a fill character ("#") accepts a run of itself and
// fills the value to the width.
bool MatchWildcard(std::string& value, std::string_view item, int width);

// The float layout "i,d"; false (nothing set) without a comma or with a number that does
// not read.
bool ParseFloatLayout(std::string_view layout, int& integerDigits, int& decimals);
// At most i digits before the point and d after it; FLOAT_NO_DOT values are completed
// with zeros to i and d digits (the point stays; CheckValue takes it out).
bool CheckFloat(std::string& value, int integerDigits, int decimals, std::string_view format);
// Hours (0-23, TIME_EXT 0-47) in the first two digits, minutes 0-59 after them, then
// zeros to the width. An empty or non-numeric value is refused.
bool CheckTime(std::string& value, int width);
bool CheckTimeExt(std::string& value, int width);
bool IsAlphanumeric(std::string_view text);
bool IsOneRepeatedChar(std::string_view text);

// The whole check of a value before it is stored; it may fill or complete the value.
bool CheckValue(std::string& value, std::string_view format, std::string_view range, std::string_view wildcards,
                int width);

// Inserts the decimal point of a FLOAT_NO_DOT value (before the last `decimals`
// characters), or with `remove` takes every point out.
std::string ShiftDecimalPoint(std::string_view value, std::string_view layout, bool remove);

// Value lists "code=description,...".
std::vector<std::string> ListItems(std::string_view range);
std::string ListItemText(std::string_view item);
// Direction 0: a stored code to its description; 1: a description to its code.
std::string TranslateListValue(std::string_view range, std::string_view value, int direction);
// The display texts of a value list and the place of `cellText` among them (the number
// of texts when it is none of them).
std::vector<std::string> ValueListTexts(std::string_view range, std::string_view cellText, int& index);

// Text of the file (the workstation's ANSI code page) shown as UTF-8, and back; false
// when the text holds a character the code page lacks.
std::string AnsiToUtf8(std::string_view bytes);
bool Utf8ToAnsi(std::string_view text, std::string& bytes);

std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);
// A decimal number read as "%d" would: leading blanks, a sign, digits; false without one.
bool ReadInt(std::string_view text, long long& out);

}  // namespace vorlaadm::tables
