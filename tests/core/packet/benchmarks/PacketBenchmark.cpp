// Packing and encryption cost of one exchange payload, both directions.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Kerberos.h"
#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"

namespace vorla {
namespace {

// A record as the server sees it: header, short texts, long blank and zero fields.
std::string Record(std::size_t size) {
    std::string record;
    int field = 0;
    // One round of four fields is 18 + 40 + 15 + 120 = 193 bytes. For size 2048 the loop ends
    // after eleven rounds at 2123 bytes, and the resize below cuts off the last 75.
    while (record.size() < size) {
        switch (field++ % 4) {
            case 0:
                record += "C0401LIST STAFF1  ";
                break;
            case 1:
                record += std::string(40, ' ');
                break;
            case 2:
                record += "000000000012345";
                break;
            default:
                record += std::string(120, ' ');
        }
    }
    record.resize(size);
    return record;
}

// Answers with the same block and key on each call, so encryption mode 3 can run without a
// Kerberos server and the timing holds no ticket exchange.
class ConstantAuthenticator : public AuthenticatorSource {
  public:
    int GetServerAuthenticator(std::string_view, ServerAuthenticator& out) override {
        out.block.fill('0');
        out.key = {1, 2, 3, 4, 5, 6, 7, 8};
        return 0;
    }
};

// One benchmark case: the record of its size and the compressor and cipher
// set up for its modes.
struct PacketCase {
    // The ranges are read by position: size, compression, encryption. Modes has to pass its
    // arguments in this same order.
    explicit PacketCase(const benchmark::State& state)
        : record(Record(static_cast<std::size_t>(state.range(0)))),
          compression(static_cast<int>(state.range(1))),
          encryption(static_cast<int>(state.range(2))) {}

    // Leaves the intermediate result in packed and the finished one in payload. The caller owns
    // both strings, so their storage can be reused from one round to the next.
    void Pack(std::string& packed, std::string& payload) {
        compressor.Compress(record, packed, 0, compression);
        cipher.Encrypt(packed, payload, 100012, encryption, "host");
    }

    // Counts the bytes of the plain record and not those of the packed payload, which keeps the
    // throughput of different modes comparable.
    void CountBytes(benchmark::State& state) const {
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.size()));
    }

    const std::string record;
    const int compression;
    const int encryption;
    // Declared before the cipher that is given its address, so it is constructed earlier and
    // destroyed later.
    ConstantAuthenticator kerberos;
    PacketCompressor compressor;
    PacketCipher cipher{"vorla123", &kerberos};
};

void BM_Request(benchmark::State& state) {
    PacketCase c(state);
    std::string packed, payload;
    for (auto _ : state) {
        c.Pack(packed, payload);
        // Keeps the optimizer from dropping work whose result nobody reads.
        benchmark::DoNotOptimize(payload.data());
    }
    c.CountBytes(state);
}

void BM_Reply(benchmark::State& state) {
    PacketCase c(state);
    std::string packed, payload, decrypted, restored;
    // Packing happens once, before the timed loop, so the loop measures decryption and
    // decompression alone.
    c.Pack(packed, payload);
    for (auto _ : state) {
        c.cipher.Decrypt(payload, decrypted, 100012, c.encryption, "host");
        c.compressor.Decompress(decrypted, restored, 0, c.compression);
        benchmark::DoNotOptimize(restored.data());
    }
    c.CountBytes(state);
}

void Modes(benchmark::internal::Benchmark* b) {
    // Two sizes, four compression modes and four encryption modes make 32 cases for each of the
    // two benchmarks.
    for (int64_t size : {2048, 51200})
        for (int64_t compression = 0; compression <= 3; ++compression)
            for (int64_t encryption : {0, 1, 2, 3}) b->Args({size, compression, encryption});
    b->ArgNames({"bytes", "compression", "encryption"});
}

BENCHMARK(BM_Request)->Apply(Modes);
BENCHMARK(BM_Reply)->Apply(Modes);

}  // namespace
}  // namespace vorla
