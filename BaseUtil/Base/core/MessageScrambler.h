#pragma once
// The program's own byte scrambler: the packet form of encryption modes 1 and
// 5, and the stored form of small local secrets (stored login, station id,
// mail password). It hides text from a casual look only; it is no cipher.
//
// Block transform over n <= 64 bytes with a start byte C and a step S:
//   s[0] = p[0] ^ C;  s[i] = p[i] ^ s[i-1] ^ k[i]
// where k[i] is the low byte of (i + 1) * S for i in 1..10 and 0 beyond.
// Client, server and every stored file must use the same C and S; they are
// parameters so that an installation can set its own pair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vorla {

class MessageScrambler {
  public:
    static constexpr std::uint8_t kDefaultStart = 0xA7;
    static constexpr int kDefaultStep = 29;
    static constexpr std::size_t kBlockSize = 64;
    static constexpr std::size_t kLengthDigits = 6;
    // The longest text of the stored-text form (the mail login's fields take 100).
    static constexpr std::size_t kTextLimit = 100;

    // Results of the buffer and text forms.
    static constexpr int kOk = 0;
    static constexpr int kMalformed = 1;  // bad length digits or fewer blocks than announced
    static constexpr int kTooLong = 2;    // over the output limit, or a text over kTextLimit bytes

    explicit MessageScrambler(std::uint8_t start = kDefaultStart, int step = kDefaultStep);

    // In place over at most 64 bytes (longer input is transformed as 64 bytes).
    void ScrambleBlock(const unsigned char* in, unsigned char* out, std::size_t n) const;
    void UnscrambleBlock(const unsigned char* in, unsigned char* out, std::size_t n) const;

    // Packet form: six length digits, then 64-byte blocks, the last padded with zero bytes.
    int ScrambleBuffer(std::string_view in, std::string& out) const;
    int UnscrambleBuffer(std::string_view in, std::string& out, std::size_t outLimit = 100012) const;

    // Stored-text form: the text padded with zero bytes to a multiple of 4,
    // scrambled as one chain (the block transform, continued past 64 bytes).
    // Texts longer than kTextLimit bytes or holding a zero byte are refused rather
    // than cut.
    int ScrambleText(std::string_view text, std::string& out) const;
    int UnscrambleText(std::string_view scrambled, std::string& text) const;

  private:
    // Whole 64-byte blocks in place (scrambling) or from `in` to `out`.
    void ScrambleWholeBlocks(unsigned char* data, std::size_t blocks) const;
    void UnscrambleWholeBlocks(const unsigned char* in, unsigned char* out, std::size_t blocks) const;
    std::pair<std::uint64_t, std::uint64_t> StepWords() const;

    std::uint8_t StepByte(std::size_t i) const;

    std::uint8_t start_;
    int step_;
};

}  // namespace vorla
