#pragma once
// Amounts in tests written as they read: 3.40_money is exactly 340 hundredths,
// taken from the literal's own digits (never through a double).
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "core/Money.h"

namespace vorla::testing {

inline vorla::Money operator""_money(const char* digits) {
    const auto amount = vorla::Money::Parse(digits);
    if (!amount) {
        // A literal that is no amount (or has more than 12 whole digits) is a
        // fault of the test: write such amounts with Money::FromUnits.
        std::fprintf(stderr, "not an amount: %s\n", digits);
        std::abort();
    }
    return *amount;
}

}  // namespace vorla::testing

namespace vorla {
// Failures show the amount, not its bytes.
inline void PrintTo(const Money& amount, std::ostream* os) {
    *os << amount.Format();
}
}  // namespace vorla
