// Packet compression: any payload unpacked in every mode with any prefix and
// limit (never more than the limit, never past the input); any payload packed
// and unpacked again gives itself.
#include "FuzzSupport.h"
#include "core/PacketCompressor.h"

using vorla::PacketCompressor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange(0, 4);
    const std::size_t prefix = in.ConsumeIntegralInRange<std::size_t>(0, 16);
    const std::size_t limit = in.ConsumeBool() ? PacketCompressor::kTransportBufferSize
                                               : in.ConsumeIntegralInRange<std::size_t>(0, 4096);
    const std::string payload = in.ConsumeRemainingBytesAsString();

    PacketCompressor compressor;
    std::string out;
    const int restored = compressor.Decompress(payload, out, prefix, mode, limit);
    if (restored < 0) {
        FUZZ_CHECK(out.empty());
    } else {
        FUZZ_CHECK(out.size() == static_cast<std::size_t>(restored));
        FUZZ_CHECK(out.size() <= limit);
    }

    // The unpacking of one mode's runs on its own, with any announced length.
    std::string runs;
    const std::size_t announced = payload.size() * 3 % 5000;
    if (vorla::UnpackRuns(payload, runs, announced, std::min(prefix, payload.size()), '\\', ' ', limit) == 0) {
        FUZZ_CHECK(runs.size() <= limit);
    }

    // Round trip: what is packed comes back unchanged.
    std::string packed;
    const std::size_t keep = std::min(prefix, payload.size());
    if (compressor.Compress(payload, packed, keep, mode) >= 0) {
        std::string back;
        const int n = compressor.Decompress(packed, back, keep, mode, PacketCompressor::kMaxUnpackedLength + 16);
        FUZZ_CHECK(n >= 0);
        FUZZ_CHECK(back == payload);
    }
    return 0;
}
