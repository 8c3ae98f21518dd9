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

class ConstantAuthenticator : public AuthenticatorSource {
  public:
    int GetServerAuthenticator(std::string_view, ServerAuthenticator& out) override {
        out.block.fill('0');
        out.key = {1, 2, 3, 4, 5, 6, 7, 8};
        return 0;
    }
};

void BM_Request(benchmark::State& state) {
    const std::string record = Record(static_cast<std::size_t>(state.range(0)));
    const int compression = static_cast<int>(state.range(1));
    const int encryption = static_cast<int>(state.range(2));
    ConstantAuthenticator kerberos;
    PacketCompressor compressor;
    PacketCipher cipher("vorla123", &kerberos);
    std::string packed, payload;
    for (auto _ : state) {
        compressor.Compress(record, packed, 0, compression);
        cipher.Encrypt(packed, payload, 100012, encryption, "host");
        benchmark::DoNotOptimize(payload.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.size()));
}

void BM_Reply(benchmark::State& state) {
    const std::string record = Record(static_cast<std::size_t>(state.range(0)));
    const int compression = static_cast<int>(state.range(1));
    const int encryption = static_cast<int>(state.range(2));
    ConstantAuthenticator kerberos;
    PacketCompressor compressor;
    PacketCipher cipher("vorla123", &kerberos);
    std::string packed, payload, decrypted, restored;
    compressor.Compress(record, packed, 0, compression);
    cipher.Encrypt(packed, payload, 100012, encryption, "host");
    for (auto _ : state) {
        cipher.Decrypt(payload, decrypted, 100012, encryption, "host");
        compressor.Decompress(decrypted, restored, 0, compression);
        benchmark::DoNotOptimize(restored.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(record.size()));
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int64_t size : {2048, 51200})
        for (int64_t compression = 0; compression <= 3; ++compression)
            for (int64_t encryption : {0, 1, 2, 3}) b->Args({size, compression, encryption});
    b->ArgNames({"bytes", "compression", "encryption"});
}

BENCHMARK(BM_Request)->Apply(Modes);
BENCHMARK(BM_Reply)->Apply(Modes);

}  // namespace
}  // namespace vorla
