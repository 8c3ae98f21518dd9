#pragma once

// Table-driven checks for the list line parsers: each parser runs through its
// cases in order on one destination, so a member that keeps a value from an
// earlier line shows up, and ends with "no line" twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace listline_test {

struct Piece {
    int column;
    std::string_view text;
};

// A line of blanks with each piece written at its column; `length` extends
// the line with blanks.
inline std::string Line(std::initializer_list<Piece> pieces, std::size_t length = 0) {
    std::string line(length, ' ');
    for (const Piece& p : pieces) {
        const std::size_t end = static_cast<std::size_t>(p.column) + p.text.size();
        if (line.size() < end) {
            line.resize(end, ' ');
        }
        line.replace(static_cast<std::size_t>(p.column), p.text.size(), p.text);
    }
    return line;
}

template <class S>
struct LineCase {
    std::string name;
    std::string line;
    S expected;
};

template <class S>
using Cases = std::vector<LineCase<S>>;

template <class S>
using Parser = void (*)(S&, const char*);

template <class S>
void ExpectLines(Parser<S> parse, const std::vector<LineCase<S>>& cases) {
    S out{};
    for (const LineCase<S>& c : cases) {
        SCOPED_TRACE(c.name);
        parse(out, c.line.c_str());
        EXPECT_TRUE(out == c.expected) << "line [" << c.line << "]";
    }
    for (const char* pass : {"no line", "no line again"}) {
        SCOPED_TRACE(pass);
        parse(out, nullptr);
        EXPECT_TRUE(out == S{});
    }
}

}  // namespace listline_test
