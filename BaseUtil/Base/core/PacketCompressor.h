#pragma once
// Run packing of exchange payloads. Fixed-width records are mostly blanks and
// zero digits, so runs of one fill byte shrink to an escape byte and a count.
//
// Packed form (modes 1 and 2): six digits with the unpacked length, then the
// packed bytes. Mode 3 is mode 1 followed by mode 2 over its whole output.
// The mode must match the server's.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorla {

// Status of the unpacking side; the packing side only fails on oversized input.
constexpr int kPackedDataMalformed = -1;  // bad length digits, dangling escape, count 0
constexpr int kPackedDataTooLong = -2;    // would restore past the announced length or the limit

class PacketCompressor {
  public:
    static constexpr char kBlankEscape = '\\';
    static constexpr char kZeroEscape = '/';
    static constexpr std::size_t kWorkBufferSize = 100006;     // 6 digits + largest payload
    static constexpr std::size_t kMaxUnpackedLength = 999999;  // what six digits can say
    static constexpr std::size_t kTransportBufferSize = 100012;

    // Packs `in` by `mode` into `out`; the first `prefixLength` bytes stay as
    // they are. Returns the output length, or kPackedDataTooLong when the input
    // cannot be described by six length digits.
    int Compress(std::string_view in, std::string& out, std::size_t prefixLength, int mode);

    // Restores what Compress made. Never produces more than `outLimit` bytes.
    // Returns the restored length or a negative status (out is then empty).
    int Decompress(std::string_view in, std::string& out, std::size_t prefixLength, int mode,
                   std::size_t outLimit = kTransportBufferSize);

  private:
    int CompressOne(std::string_view in, std::string& out, std::size_t prefixLength, char escape, char fill);
    int DecompressOne(std::string_view in, std::string& out, std::size_t prefixLength, char escape, char fill,
                      std::size_t outLimit);

    std::string work_;  // intermediate result of mode 3, kept across calls
};

// One mode's packing without the length digits. Gives the input unchanged
// (outLength == input length) when packing would not make it shorter.
void PackRuns(std::string_view in, std::string& out, std::size_t& outLength, std::size_t prefixLength,
              char escape, char fill);

// Restores `unpackedLength` bytes from packed bytes. A packed length equal to
// the unpacked length means the bytes were left unpacked. Returns 0, or a
// negative status with `out` empty; never restores more than `outLimit` bytes.
int UnpackRuns(std::string_view packed, std::string& out, std::size_t unpackedLength,
               std::size_t prefixLength, char escape, char fill, std::size_t outLimit);

}  // namespace vorla
