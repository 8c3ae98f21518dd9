#pragma once
// The keys of the special-character keyboard: the keyboard.txt grammar and the
// escapes its key lines are written in. Shared by the keyboard program and the
// cataloguing client's on-screen keyboard.
//
// keyboard.txt is 8-bit text read in pieces of at most 30 characters; a piece that
// is empty or begins with "!" is a comment, one beginning with "[" starts a new tab,
// anything else is a key of the current tab. A key's text is the first 10
// characters of its line, trimmed; "\00E9" or "\0065\0301" give the UTF-16 units
// written in hexadecimal, any other text is the key itself.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::keyboard {

inline constexpr std::size_t kLinePiece = 30;
inline constexpr std::size_t kKeyTextWidth = 10;
inline constexpr std::size_t kMaxKeyUnits = 10;

using KeyboardTab = std::vector<std::u16string>;

// Decodes "\XXXX\YYYY" into one UTF-16 unit per group. A text shorter than 2
// characters, or one beginning with two backslashes, leaves `out` as it was and
// returns false. A group that is not a hexadecimal number gives the value of its
// leading hexadecimal digits (0 when there are none); at most 10 units are kept.
bool DecodeKeyEscapes(std::string_view keyText, std::u16string& out);

// The key a key line gives: its first 10 characters, trimmed of blanks and tabs;
// escapes decoded, plain text taken as it stands (8-bit, in the ANSI code page).
std::u16string KeyFromLine(std::string_view line);

// Reads keyboard.txt. A file without "[" lines gives one tab of all its keys; keys
// before the first "[" are dropped when one follows; the last tab is always added.
std::vector<KeyboardTab> ParseKeyboardFile(std::istream& in);

}  // namespace vorla::keyboard
