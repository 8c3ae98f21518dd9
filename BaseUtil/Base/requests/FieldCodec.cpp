#include "requests/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vorla::requests {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(const char* field, int width) {
    for (int i = 0; i < width; ++i)
        if (!IsDigit(field[i]))
            return false;
    return true;
}

// A text ends at its first NUL, as the record's texts always have.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, field_detail::NulFreeLength(text.data(), text.size()));
}

// Writes `printed` right-aligned in a field of '0' characters; a longer text
// keeps its first `width` characters.
void WriteRightInZeros(char* field, std::string_view printed, int width) {
    std::memset(field, '0', static_cast<std::size_t>(width));
    const auto w = static_cast<std::size_t>(width);
    if (printed.size() >= w)
        std::memcpy(field, printed.data(), w);
    else
        std::memcpy(field + (w - printed.size()), printed.data(), printed.size());
}

std::string PrintZeroPadded(double value, int width) {
    if (!std::isfinite(value))
        value = 0.0;
    const int needed = std::snprintf(nullptr, 0, "%0*.0f", width, value);
    if (needed <= 0)
        return std::string(static_cast<std::size_t>(width), '0');
    std::string printed(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), "%0*.0f", width, value);
    printed.resize(static_cast<std::size_t>(needed));
    return printed;
}

double DigitsValue(const char* field, int width) {
    double value = 0.0;
    for (int i = 0; i < width; ++i) value = value * 10.0 + (field[i] - '0');
    return value;
}

}  // namespace

std::string FieldCodec::UnpackText(const char* field, int width) {
    std::string out;
    UnpackTextTo(out, field, width);
    return out;
}

void FieldCodec::UnpackRawTo(std::string& text, const char* field, int width) {
    if (width <= 0) {
        text.clear();
        return;
    }
    text.assign(field, static_cast<std::size_t>(width));
}

std::string FieldCodec::UnpackRaw(const char* field, int width) {
    std::string out;
    UnpackRawTo(out, field, width);
    return out;
}

long FieldCodec::UnpackLongAny(const char* field, int width) {
    int i = 0;
    while (i < width && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < width && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // Accumulate negatively so that the most negative value fits; saturate
    // instead of overflowing on an over-long field.
    constexpr long kMin = std::numeric_limits<long>::min();
    long value = 0;
    // Up to 18 digits cannot overflow: the common fields skip the check.
    // Leading zeros add nothing, and two digits a step halve the chain of multiplications.
    if (width - i <= std::numeric_limits<long>::digits10) {
        while (i < width && field[i] == '0') ++i;
        for (; i + 1 < width && IsDigit(field[i]) && IsDigit(field[i + 1]); i += 2)
            value = value * 100 - ((field[i] - '0') * 10 + (field[i + 1] - '0'));
        if (i < width && IsDigit(field[i]))
            value = value * 10 - (field[i] - '0');
        return negative ? value : -value;
    }
    for (; i < width && IsDigit(field[i]); ++i) {
        const int digit = field[i] - '0';
        if (value < (kMin + digit) / 10) {
            value = kMin;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    return value == kMin ? std::numeric_limits<long>::max() : -value;
}

vorla::Money FieldCodec::UnpackMoney(const char* field, int width) {
    if (width <= 0 || !AllDigits(field, width))
        return {};
    // Leading zeros add nothing; more than 18 digits left would overflow the
    // count, and no money field is that wide: such a field reads as 0.
    int i = 0;
    while (i < width && field[i] == '0') ++i;
    if (width - i > 18)
        return {};
    std::int64_t hundredths = 0;
    for (; i < width; ++i) hundredths = hundredths * 10 + (field[i] - '0');
    return vorla::Money::FromHundredths(hundredths);
}

double FieldCodec::UnpackDouble(const char* field, int width) {
    if (width <= 0 || !AllDigits(field, width))
        return 0.0;
    return DigitsValue(field, width);
}

void FieldCodec::PackExact(char* field, std::string_view text, int width) {
    if (width <= 0)
        return;
    text = UpToNul(text);
    if (text.size() == static_cast<std::size_t>(width))
        std::memcpy(field, text.data(), text.size());
    else
        std::memset(field, '0', static_cast<std::size_t>(width));
}

namespace {

// The text "%ld" prints, without the cost of a formatted print: records
// carry thousands of numbers.
std::string_view PrintLong(long value, char (&printed)[32]) {
    const auto result = std::to_chars(printed, printed + sizeof printed, value);
    return std::string_view(printed, static_cast<std::size_t>(result.ptr - printed));
}

}  // namespace

void FieldCodec::PackLongAny(char* field, long value, int width) {
    if (width <= 0)
        return;
    // A value that fits is written from the right, zeros before it.
    if (value >= 0) {
        char* p = field + width;
        auto rest = static_cast<unsigned long>(value);
        do {
            *--p = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0 && p != field);
        if (rest == 0) {
            std::memset(field, '0', static_cast<std::size_t>(p - field));
            return;
        }
    }
    char printed[32];
    WriteRightInZeros(field, PrintLong(value, printed), width);
}

// One choice of width per list, then the width's own loop.
void FieldCodec::UnpackLongs(long* values, const char* field, int count, int width) {
    if (count <= 0)
        return;
    if (!field_detail::WithWidth(width, [&](auto w) { UnpackLongsOf<w>(values, field, count); }))
        for (int k = 0; k < count; ++k)
            values[k] = UnpackLong(field + static_cast<std::ptrdiff_t>(k) * width, width);
}

void FieldCodec::PackLongs(char* field, const long* values, int count, int width) {
    if (count <= 0)
        return;
    if (!field_detail::WithWidth(width, [&](auto w) { PackLongsOf<w>(field, values, count); }))
        for (int k = 0; k < count; ++k)
            PackLong(field + static_cast<std::ptrdiff_t>(k) * width, values[k], width);
}

namespace {

// The count of hundredths as "%0*lld" prints it: zero-padded to the width,
// a "-" first for a negative count.
std::string PrintHundredths(vorla::Money amount, int width) {
    const std::int64_t count = amount.Hundredths();
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const auto length = static_cast<int>(end - digits);
    const int sign = count < 0 ? 1 : 0;
    std::string printed;
    if (sign != 0)
        printed += '-';
    if (length + sign < width)
        printed.append(static_cast<std::size_t>(width - length - sign), '0');
    printed.append(digits, end);
    return printed;
}

}  // namespace

void FieldCodec::PackMoney(char* field, vorla::Money amount, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintHundredths(amount, width), width);
}

void FieldCodec::PackRate(char* field, vorla::Rate rate, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintHundredths(vorla::Money::FromHundredths(rate.Millionths()), width), width);
}

vorla::Rate FieldCodec::UnpackRate(const char* field, int width) {
    // The same digits as an amount, at six decimals instead of two.
    return vorla::Rate::FromMillionths(UnpackMoney(field, width).Hundredths());
}

bool FieldCodec::FitsRate(vorla::Rate rate, int width) {
    return FitsMoney(vorla::Money::FromHundredths(rate.Millionths()), width);
}

void FieldCodec::PackDouble(char* field, double value, int width) {
    if (width <= 0)
        return;
    WriteRightInZeros(field, PrintZeroPadded(value, width), width);
}

bool FieldCodec::FitsLong(long value, int width) {
    char printed[32];
    return static_cast<int>(PrintLong(value, printed).size()) <= width;
}

bool FieldCodec::FitsMoney(vorla::Money amount, int width) {
    // Money fields carry no sign (a separate letter does): a minus sign would
    // stand where the server reads digits.
    return !amount.IsNegative() && static_cast<int>(PrintHundredths(amount, width).size()) <= width;
}

bool FieldCodec::FitsDouble(double value, int width) {
    return static_cast<int>(PrintZeroPadded(value, width).size()) <= width;
}

void FieldCodec::PackBlanks(char* field, int width) {
    if (width <= 0)
        return;
    std::memset(field, ' ', static_cast<std::size_t>(width));
}

}  // namespace vorla::requests
