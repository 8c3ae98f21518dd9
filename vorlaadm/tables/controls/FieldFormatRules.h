#pragma once
// What a table cell of a given field format accepts, character by character and as a whole
// text: the rules the floating editors apply while typing and the table editor applies to
// whole values. Pure functions; no window is needed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlaadm::tables {

// The column attributes the rules read.
struct FieldFormat {
    std::string format;     // TEXT, ALPHA, NUM, ALPHA_NUM, FLOAT_DOT, FLOAT_NO_DOT, TIME, TIME_EXT, DATE
    std::string range;      // ranges low-high, or "integer,decimals" for the float formats
    std::string wildcards;  // single characters accepted besides the format's own
};

bool IsAsciiLetter(char c);
bool IsAsciiDigit(char c);

// `c` is one of the comma-separated single characters of `wildcards`; a list that ends
// with a comma accepts every character.
bool IsWildcard(char c, std::string_view wildcards);

// `c` lies in one of the character ranges ("A-F,a-f"); a list that ends with a comma
// accepts when no range holds it. An element without "-" is one character.
bool CharInRanges(char c, std::string_view ranges);

// The number that the trailing digits of `text` form (0 when there are none); nothing when
// it does not fit an unsigned 32-bit number, which no range holds.
std::optional<std::uint64_t> TrailingNumber(std::string_view text);

// The trailing number of `text` lies in one of the numeric ranges, or may still grow into
// one as more digits are typed ("10-59" takes a first 2, since 20 lies in it).
bool NumberInRanges(std::string_view text, std::string_view ranges);

// ALPHA_NUM with ranges: letters are held by letter ranges, digits by the numeric range
// that the text's trailing number fits.
bool CharInOwnRanges(char c, std::string_view text, std::string_view ranges);

// The character rule (typing one character, no context) and the text rule (every
// character of `text` with the whole text as context; an empty text passes).
bool IsValidChar(const FieldFormat& f, char c);
bool IsValidText(const FieldFormat& f, std::string_view text);

}  // namespace vorlaadm::tables
