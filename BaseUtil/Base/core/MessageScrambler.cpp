#include "core/MessageScrambler.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <utility>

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

namespace {

constexpr std::size_t kWords = MessageScrambler::kBlockSize / 8;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

std::uint64_t LoadWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
void StoreWord(unsigned char* p, std::uint64_t w) {
    std::memcpy(p, &w, 8);
}

}  // namespace

// The step bytes of positions 0 to 15 as two little-endian words (only 1 to 10 are
// non-zero).
std::pair<std::uint64_t, std::uint64_t> MessageScrambler::StepWords() const {
    std::array<unsigned char, 16> steps{};
    for (std::size_t i = 1; i <= 10; ++i) steps[i] = StepByte(i);
    return {LoadWord(steps.data()), LoadWord(steps.data() + 8)};
}

// Whole blocks eight bytes at a time: a scrambled byte is the start byte XOR every plain
// and step byte up to it, so each word is a prefix XOR carried on from the word before.
// Little-endian only; other machines take the byte loop.
void MessageScrambler::ScrambleWholeBlocks(unsigned char* data, std::size_t blocks) const {
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t b = 0; b < blocks; ++b) ScrambleBlock(data + b * kBlockSize, data + b * kBlockSize, kBlockSize);
        return;
    }
    const auto [steps0, steps1] = StepWords();
    for (std::size_t b = 0; b < blocks; ++b) {
        unsigned char* block = data + b * kBlockSize;
        std::uint64_t carry = start_;
        for (std::size_t k = 0; k < kWords; ++k) {
            std::uint64_t w = LoadWord(block + 8 * k);
            if (k == 0)
                w ^= steps0;
            else if (k == 1)
                w ^= steps1;
            w ^= w << 8;
            w ^= w << 16;
            w ^= w << 32;
            w ^= carry * kEveryByte;
            carry = w >> 56;
            StoreWord(block + 8 * k, w);
        }
    }
}

void MessageScrambler::UnscrambleWholeBlocks(const unsigned char* in, unsigned char* out, std::size_t blocks) const {
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t b = 0; b < blocks; ++b) UnscrambleBlock(in + b * kBlockSize, out + b * kBlockSize, kBlockSize);
        return;
    }
    const auto [steps0, steps1] = StepWords();
    for (std::size_t b = 0; b < blocks; ++b) {
        // The block is read whole before it is written, so in == out works.
        std::array<std::uint64_t, kWords> words;
        for (std::size_t k = 0; k < kWords; ++k) words[k] = LoadWord(in + b * kBlockSize + 8 * k);
        std::uint64_t before = start_;
        for (std::size_t k = 0; k < kWords; ++k) {
            const std::uint64_t w = words[k];
            std::uint64_t plain = w ^ ((w << 8) | before);
            if (k == 0)
                plain ^= steps0;
            else if (k == 1)
                plain ^= steps1;
            before = w >> 56;
            StoreWord(out + b * kBlockSize + 8 * k, plain);
        }
    }
}

int MessageScrambler::ScrambleBuffer(std::string_view in, std::string& out) const {
    out.clear();
    if (in.size() > 999999)
        return kTooLong;
    const std::size_t blocks = (in.size() + kBlockSize - 1) / kBlockSize;
    char digits[kLengthDigits + 1];
    std::snprintf(digits, sizeof digits, "%06zu", in.size());
    out.resize(kLengthDigits + blocks * kBlockSize);
    std::memcpy(out.data(), digits, kLengthDigits);
    auto* data = reinterpret_cast<unsigned char*>(out.data()) + kLengthDigits;
    std::memcpy(data, in.data(), in.size());
    std::memset(data + in.size(), 0, blocks * kBlockSize - in.size());
    ScrambleWholeBlocks(data, blocks);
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
    UnscrambleWholeBlocks(source, reinterpret_cast<unsigned char*>(out.data()), blocks);
    out.resize(length);
    return kOk;
}

int MessageScrambler::ScrambleText(std::string_view text, std::string& out) const {
    out.clear();
    if (text.size() > kTextLimit || text.find('\0') != std::string_view::npos)
        return kTooLong;
    std::array<unsigned char, kTextLimit> plain{};
    for (std::size_t i = 0; i < text.size(); ++i) plain[i] = static_cast<unsigned char>(text[i]);
    const std::size_t padded = (text.size() + 3) / 4 * 4;
    std::array<unsigned char, kTextLimit> scrambled{};
    // One chain over the whole text: up to a block it is the block transform itself.
    unsigned char previous = 0;
    for (std::size_t i = 0; i < padded; ++i) {
        previous = static_cast<unsigned char>(i == 0 ? plain[0] ^ start_ : plain[i] ^ previous ^ StepByte(i));
        scrambled[i] = previous;
    }
    out.assign(reinterpret_cast<const char*>(scrambled.data()), padded);
    return kOk;
}

int MessageScrambler::UnscrambleText(std::string_view scrambled, std::string& text) const {
    text.clear();
    if (scrambled.size() > kTextLimit)
        return kTooLong;
    std::array<unsigned char, kTextLimit> plain{};
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        const auto current = static_cast<unsigned char>(scrambled[i]);
        plain[i] = static_cast<unsigned char>(
            i == 0 ? current ^ start_ : current ^ static_cast<unsigned char>(scrambled[i - 1]) ^ StepByte(i));
    }
    std::size_t length = 0;
    while (length < scrambled.size() && plain[length] != 0) ++length;
    text.assign(reinterpret_cast<const char*>(plain.data()), length);
    return kOk;
}

}  // namespace vorla
