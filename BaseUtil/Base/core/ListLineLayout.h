#pragma once

// The column engine behind the list line parsers. A parser is a table of
// columns, each naming the member it fills, where it starts, how wide it is
// and how it is converted; the engine does the cutting so that every parser
// treats short lines, missing lines and conversions the same way.
//
// The destination structures carry their empty values as default member
// initialisers; a parse starts from those, so a column that the line does not
// reach keeps its empty value and no member survives from an earlier call.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/Money.h"

namespace vorla::listline {

enum class Kind {
    Number,      // 32-bit integer, read as the C library reads it
    Decimal,     // double
    Text,        // trailing blanks and tabs removed
    RawText,     // copied unchanged
    Character,   // one byte, unchanged
    FlagWhen,    // true when the byte is the letter
    FlagUnless,  // true unless the byte is the letter
    Hundredths,  // Money: the field is a count of hundredths
    Millionths,  // Rate: the field is a count of millionths
};

// The widest field the numeric converters take (they work in a 20-byte buffer).
inline constexpr int kMaxNumericWidth = 19;

template <class S>
struct Column {
    using Member = std::variant<std::int32_t S::*, double S::*, std::string S::*, char S::*, bool S::*, Money S::*,
                                Rate S::*>;
    Member member;
    int start = 0;
    int width = 0;
    Kind kind = Kind::Number;
    char letter = 0;
};

template <class S>
constexpr Column<S> Num(std::int32_t S::*m, int start, int width) {
    return {m, start, width, Kind::Number};
}
template <class S>
constexpr Column<S> Dec(double S::*m, int start, int width) {
    return {m, start, width, Kind::Decimal};
}
template <class S>
constexpr Column<S> Cents(Money S::*m, int start, int width) {
    return {m, start, width, Kind::Hundredths};
}
template <class S>
constexpr Column<S> Ratio(Rate S::*m, int start, int width) {
    return {m, start, width, Kind::Millionths};
}
template <class S>
constexpr Column<S> Text(std::string S::*m, int start, int width) {
    return {m, start, width, Kind::Text};
}
template <class S>
constexpr Column<S> Raw(std::string S::*m, int start, int width) {
    return {m, start, width, Kind::RawText};
}
template <class S>
constexpr Column<S> Char(char S::*m, int start) {
    return {m, start, 1, Kind::Character};
}
template <class S>
constexpr Column<S> FlagWhen(bool S::*m, int start, char letter) {
    return {m, start, 1, Kind::FlagWhen, letter};
}
template <class S>
constexpr Column<S> FlagUnless(bool S::*m, int start, char letter) {
    return {m, start, 1, Kind::FlagUnless, letter};
}

// Checked at compile time for every layout: the kind matches the member's
// type, widths are positive, and numbers fit the converters.
template <class S, std::size_t N>
constexpr bool IsValidLayout(const Column<S> (&layout)[N]) {
    for (const Column<S>& c : layout) {
        if (c.start < 0 || c.width < 1) {
            return false;
        }
        const std::size_t type = c.member.index();
        switch (c.kind) {
            case Kind::Number:
                if (type != 0 || c.width > kMaxNumericWidth) {
                    return false;
                }
                break;
            case Kind::Decimal:
                if (type != 1 || c.width > kMaxNumericWidth) {
                    return false;
                }
                break;
            case Kind::Text:
            case Kind::RawText:
                if (type != 2) {
                    return false;
                }
                break;
            case Kind::Character:
                if (type != 3 || c.width != 1) {
                    return false;
                }
                break;
            case Kind::FlagWhen:
            case Kind::FlagUnless:
                if (type != 4 || c.width != 1 || c.letter == 0) {
                    return false;
                }
                break;
            case Kind::Hundredths:
                if (type != 5 || c.width > kMaxNumericWidth) {
                    return false;
                }
                break;
            case Kind::Millionths:
                if (type != 6 || c.width > kMaxNumericWidth) {
                    return false;
                }
                break;
        }
    }
    return true;
}

// Converters over the characters of one field that the line holds.
std::int32_t ReadNumber(std::string_view field);
double ReadDecimal(std::string_view field);
// Leading blanks, a sign and the digits up to the first other character, as
// whole hundredths; none give 0.
Money ReadHundredths(std::string_view field);
std::string ReadText(std::string_view field);

// The part of a column that lies within the line: empty when the line ends
// before the column starts, shorter when it ends inside it.
inline std::string_view FieldOf(std::string_view line, int start, int width) {
    const auto from = static_cast<std::size_t>(start);
    if (from >= line.size()) {
        return {};
    }
    return line.substr(from, static_cast<std::size_t>(width));
}

template <class S>
void ReadColumn(S& out, std::string_view line, const Column<S>& c) {
    const std::string_view field = FieldOf(line, c.start, c.width);
    if (field.empty()) {
        return;  // the member keeps its empty value
    }
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(out.*member)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                out.*member = ReadNumber(field);
            } else if constexpr (std::is_same_v<T, double>) {
                out.*member = ReadDecimal(field);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.*member = c.kind == Kind::RawText ? std::string(field) : ReadText(field);
            } else if constexpr (std::is_same_v<T, Money>) {
                out.*member = ReadHundredths(field);
            } else if constexpr (std::is_same_v<T, Rate>) {
                // The same digits as an amount, at six decimals.
                out.*member = Rate::FromMillionths(ReadHundredths(field).Hundredths());
            } else if constexpr (std::is_same_v<T, char>) {
                out.*member = field.front();
            } else if constexpr (std::is_same_v<T, bool>) {
                out.*member = (field.front() == c.letter) == (c.kind == Kind::FlagWhen);
            }
        },
        c.member);
}

// The line of a parse: the text up to its terminator, or none.
inline std::string_view LineOf(const char* line) {
    return line == nullptr ? std::string_view{} : std::string_view{line};
}

// Resets the structure to its empty values and, given a line, fills it column
// by column. Returns whether a line was given.
template <class S, std::size_t N>
bool ParseWithLayout(S& out, const char* line, const Column<S> (&layout)[N]) {
    out = S{};
    if (line == nullptr) {
        return false;
    }
    const std::string_view text = LineOf(line);
    for (const Column<S>& c : layout) {
        ReadColumn(out, text, c);
    }
    return true;
}

}  // namespace vorla::listline
