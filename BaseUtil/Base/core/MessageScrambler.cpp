#include "core/MessageScrambler.h"

#include <array>
#include <cstdio>

#include "core/DigitField.h"

namespace vorla {

MessageScrambler::MessageScrambler(std::uint8_t start, int step) : start_(start), step_(step) {}

std::uint8_t MessageScrambler::StepByte(std::size_t i) const {
    if (i < 1 || i > 10)
        return 0;
    return static_cast<std::uint8_t>(static_cast<unsigned>((static_cast<int>(i) + 1) * step_) & 0xFFu);
}

void MessageScrambler::ScrambleBlock(const unsigned char* in, unsigned char* out, std::size_t n) const {
    if (n > kBlockSize)
        n = kBlockSize;
    if (n == 0)
        return;
    unsigned char previous = static_cast<unsigned char>(in[0] ^ start_);
    out[0] = previous;
    for (std::size_t i = 1; i < n; ++i) {
        previous = static_cast<unsigned char>(in[i] ^ previous ^ StepByte(i));
        out[i] = previous;
    }
}

void MessageScrambler::UnscrambleBlock(const unsigned char* in, unsigned char* out, std::size_t n) const {
    if (n > kBlockSize)
        n = kBlockSize;
    if (n == 0)
        return;
    // Read the whole previous scrambled byte before writing, so in == out works.
    unsigned char previous = in[0];
    out[0] = static_cast<unsigned char>(previous ^ start_);
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char current = in[i];
        out[i] = static_cast<unsigned char>(current ^ previous ^ StepByte(i));
        previous = current;
    }
}

int MessageScrambler::ScrambleBuffer(std::string_view in, std::string& out) const {
    out.clear();
    if (in.size() > 999999)
        return kTooLong;
    const std::size_t blocks = (in.size() + kBlockSize - 1) / kBlockSize;
    char digits[kLengthDigits + 1];
    std::snprintf(digits, sizeof digits, "%06zu", in.size());
    out.reserve(kLengthDigits + blocks * kBlockSize);
    out.append(digits, kLengthDigits);
    std::array<unsigned char, kBlockSize> plain{};
    std::array<unsigned char, kBlockSize> scrambled{};
    for (std::size_t b = 0; b < blocks; ++b) {
        plain.fill(0);
        const std::string_view part = in.substr(b * kBlockSize, kBlockSize);
        for (std::size_t i = 0; i < part.size(); ++i) plain[i] = static_cast<unsigned char>(part[i]);
        ScrambleBlock(plain.data(), scrambled.data(), kBlockSize);
        out.append(reinterpret_cast<const char*>(scrambled.data()), kBlockSize);
    }
    return kOk;
}

int MessageScrambler::UnscrambleBuffer(std::string_view in, std::string& out, std::size_t outLimit) const {
    out.clear();
    std::size_t length = 0;
    if (in.size() < kLengthDigits || !ReadDigits(in.substr(0, kLengthDigits), length))
        return kMalformed;
    if (length > outLimit)
        return kTooLong;
    const std::size_t blocks = (length + kBlockSize - 1) / kBlockSize;
    if (in.size() - kLengthDigits < blocks * kBlockSize)
        return kMalformed;
    out.resize(blocks * kBlockSize);
    const auto* source = reinterpret_cast<const unsigned char*>(in.data()) + kLengthDigits;
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t b = 0; b < blocks; ++b)
        UnscrambleBlock(source + b * kBlockSize, target + b * kBlockSize, kBlockSize);
    out.resize(length);
    return kOk;
}

int MessageScrambler::ScrambleText(std::string_view text, std::string& out) const {
    out.clear();
    if (text.size() > kBlockSize || text.find('\0') != std::string_view::npos)
        return kTooLong;
    std::array<unsigned char, kBlockSize> plain{};
    for (std::size_t i = 0; i < text.size(); ++i) plain[i] = static_cast<unsigned char>(text[i]);
    const std::size_t padded = (text.size() + 3) / 4 * 4;
    std::array<unsigned char, kBlockSize> scrambled{};
    ScrambleBlock(plain.data(), scrambled.data(), padded);
    out.assign(reinterpret_cast<const char*>(scrambled.data()), padded);
    return kOk;
}

int MessageScrambler::UnscrambleText(std::string_view scrambled, std::string& text) const {
    text.clear();
    if (scrambled.size() > kBlockSize)
        return kTooLong;
    std::array<unsigned char, kBlockSize> plain{};
    UnscrambleBlock(reinterpret_cast<const unsigned char*>(scrambled.data()), plain.data(), scrambled.size());
    std::size_t length = 0;
    while (length < scrambled.size() && plain[length] != 0) ++length;
    text.assign(reinterpret_cast<const char*>(plain.data()), length);
    return kOk;
}

}  // namespace vorla
