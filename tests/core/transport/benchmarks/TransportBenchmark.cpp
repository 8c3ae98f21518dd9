// Client-side cost of one server call, and a whole call over loopback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/des.h>
#pragma GCC diagnostic pop

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "support/CpuTime.h"
#include "support/ServerPacketCodec.h"
#include "support/StandInServer.h"

using namespace vorla;

namespace {

// A typical record: a 2255-byte header and a body of text, blanks and zero digits.
std::string TypicalRequest() {
    std::string image(4000, ' ');
    image.replace(0, 10, "C0401     ");
    image.replace(10, 3, "GET");
    image.replace(48, 6, "000000");
    for (std::size_t at = 2255; at + 40 < image.size(); at += 97) image.replace(at, 24, "Some text 000000001 0020");
    return image;
}

void Modes(benchmark::internal::Benchmark* b) {
    for (int compression : {0, 1, 2, 3})
        for (int encryption : {0, 1, 2, 5}) b->Args({compression, encryption});
}

// Header, compression, encryption and frame of the request; decryption and
// decompression of the reply: what the client does around the network.
void BM_ClientSideOfOneCall(benchmark::State& state) {
    const int compression = static_cast<int>(state.range(0));
    const int encryption = static_cast<int>(state.range(1));
    SetClientVersion("7.4");
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y"});
    const std::string request = TypicalRequest();

    test::ServerPacketCodec server(compression, encryption, "k3y", "");
    std::string replyPayload;
    server.EncodeReply(test::StandInServer::BuildReplyPlain(test::ScriptedReply::Echo(), request), replyPayload);

    PacketCompressor compressor;
    PacketCipher cipher("k3y");
    for (auto _ : state) {
        std::string plain = connection.BuildClientHeader() + request;
        std::string packed, payload;
        compressor.Compress(plain, packed, 0, compression);
        cipher.Encrypt(packed, payload, kTransportBufferSize, encryption, "127.0.0.1");
        char digits[8];
        std::snprintf(digits, sizeof digits, "%06zu", payload.size());
        std::string frame = "7.4   " + std::string(digits) + payload;
        benchmark::DoNotOptimize(frame);

        std::string decrypted, reply;
        cipher.Decrypt(replyPayload, decrypted, kTransportBufferSize, encryption, "127.0.0.1");
        compressor.Decompress(decrypted, reply, 0, compression, kTransportBufferSize);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(request.size()) * 2);
}
BENCHMARK(BM_ClientSideOfOneCall)->Apply(Modes)->ArgNames({"compression", "encryption"});

// One whole exchange with the stand-in server on 127.0.0.1, socket kept open.
void BM_LoopbackRoundTrip(benchmark::State& state) {
    const int compression = static_cast<int>(state.range(0));
    const int encryption = static_cast<int>(state.range(1));
    SetClientVersion("7.4");
    CloseAllSockets();
    ResetSocketTable();
    test::StandInServer server(test::StandInOptions{"7.4", compression, encryption, "k3y", {}});
    if (!server.Start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y"});
    const std::string request = TypicalRequest();
    for (auto _ : state) {
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(server.ServerText(), length, buffer, status);
        if (status != kTransportOk) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    CloseAllSockets();
}
BENCHMARK(BM_LoopbackRoundTrip)->Args({0, 0})->Args({3, 0})->Args({3, 2})->Args({3, 5})->ArgNames(
    {"compression", "encryption"});

}  // namespace

// --- Codecs against references measured in the same run -------------------------------
//
// Each benchmark reports, beside its own time, the ratio to a reference timed just
// before it on the same bytes: memcpy for the run packing (a pack and an unpack against
// two copies), OpenSSL's DES alone for the transport's DES, and the loopback round trip
// for the client's side of a call.

namespace {

template <class F>
double NanosecondsPerCall(F&& f, int calls = 4000) {
    for (int i = 0; i < calls / 10; ++i) f();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

// Thread CPU time of one call, the least of several rounds: on a shared machine the
// other programs only ever add time, so the least is the codec's own.
template <class F>
double CpuNanosecondsPerCall(F&& f, int calls) {
    auto now = [] { return vorla::test::ThreadCpuNanoseconds(); };
    for (int i = 0; i < calls / 10; ++i) f();
    const double start = now();
    for (int i = 0; i < calls; ++i) f();
    return (now() - start) / calls;
}

// One mode's pack and unpack of the record, with its own compressor and buffers.
struct RunPackingRoundTrip {
    RunPackingRoundTrip(const std::string& request, int mode) : request(request), mode(mode) {}

    void operator()() {
        compressor.Compress(request, packed, 0, mode);
        compressor.Decompress(packed, restored, 0, mode);
        benchmark::DoNotOptimize(restored.data());
    }

    const std::string& request;
    const int mode;
    PacketCompressor compressor;
    std::string packed, restored;
};

// Reports the codec's CPU time against two memcpys of the record and against mode 1,
// the rounds of each interleaved so that a busy moment of the machine meets all three.
void BM_RunPacking(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const std::string request = TypicalRequest();
    RunPackingRoundTrip codec(request, mode);
    RunPackingRoundTrip modeOne(request, 1);
    std::string copy(request.size(), ' ');
    auto twoCopies = [&] {
        std::memcpy(copy.data(), request.data(), request.size());
        benchmark::ClobberMemory();
        std::memcpy(copy.data(), request.data(), request.size());
        benchmark::ClobberMemory();
    };
    double memcpyNs = 1e18, codecNs = 1e18, modeOneNs = 1e18;
    for (int round = 0; round < 40; ++round) {
        memcpyNs = std::min(memcpyNs, CpuNanosecondsPerCall(twoCopies, 800));
        codecNs = std::min(codecNs, CpuNanosecondsPerCall(codec, 200));
        modeOneNs = std::min(modeOneNs, CpuNanosecondsPerCall(modeOne, 200));
    }
    for (auto _ : state) codec();
    if (codec.restored != request)
        state.SkipWithError("the record did not come back");
    state.counters["times_memcpy"] = codecNs / memcpyNs;
    state.counters["times_mode_1"] = codecNs / modeOneNs;
    state.counters["codec_cpu_ns"] = codecNs;
    state.counters["memcpy_cpu_ns"] = memcpyNs;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(request.size()) * 2);
}
BENCHMARK(BM_RunPacking)->Arg(1)->Arg(2)->Arg(3)->ArgName("mode");

void BM_TransportDes(benchmark::State& state) {
    const std::string request = TypicalRequest();
    DesCipher des;
    std::string out;
    auto ours = [&] {
        des.DesEncryptBuffer("k3y", request, out, kTransportBufferSize);
        benchmark::DoNotOptimize(out.data());
    };
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    DES_cblock key{'k', '3', 'y'};
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    std::string raw(request.size(), '\0');
    auto openssl = [&] {
        for (std::size_t at = 0; at + 8 <= request.size(); at += 8)
            DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(const_cast<char*>(request.data() + at)),
                            reinterpret_cast<DES_cblock*>(raw.data() + at), &schedule, DES_ENCRYPT);
        benchmark::DoNotOptimize(raw.data());
    };
#pragma GCC diagnostic pop
    const double opensslNs = NanosecondsPerCall(openssl, 400);
    const double oursNs = NanosecondsPerCall(ours, 400);
    for (auto _ : state) ours();
    state.counters["times_openssl_des"] = oursNs / opensslNs;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(request.size()));
}
BENCHMARK(BM_TransportDes);

// The client's side of a call as a share of the whole call over loopback.
void BM_ClientShareOfACall(benchmark::State& state) {
    const int compression = static_cast<int>(state.range(0));
    const int encryption = static_cast<int>(state.range(1));
    SetClientVersion("7.4");
    CloseAllSockets();
    ResetSocketTable();
    test::StandInServer server(test::StandInOptions{"7.4", compression, encryption, "k3y", {}});
    if (!server.Start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y"});
    const std::string request = TypicalRequest();
    auto roundTrip = [&] {
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(server.ServerText(), length, buffer, status);
    };
    const double roundTripNs = NanosecondsPerCall(roundTrip, 400);
    CloseAllSockets();

    test::ServerPacketCodec codec(compression, encryption, "k3y", "");
    std::string replyPayload;
    codec.EncodeReply(test::StandInServer::BuildReplyPlain(test::ScriptedReply::Echo(), request), replyPayload);
    PacketCompressor compressor;
    PacketCipher cipher("k3y");
    auto clientSide = [&] {
        std::string plain = connection.BuildClientHeader() + request;
        std::string packed, payload, decrypted, reply;
        compressor.Compress(plain, packed, 0, compression);
        cipher.Encrypt(packed, payload, kTransportBufferSize, encryption, "127.0.0.1");
        cipher.Decrypt(replyPayload, decrypted, kTransportBufferSize, encryption, "127.0.0.1");
        compressor.Decompress(decrypted, reply, 0, compression, kTransportBufferSize);
        benchmark::DoNotOptimize(reply.data());
    };
    const double clientNs = NanosecondsPerCall(clientSide);
    for (auto _ : state) clientSide();
    state.counters["percent_of_call"] = 100.0 * clientNs / roundTripNs;
    state.counters["round_trip_us"] = roundTripNs / 1000.0;
}
BENCHMARK(BM_ClientShareOfACall)->Args({0, 0})->Args({3, 0})->Args({3, 5})->Args({3, 2})->ArgNames(
    {"compression", "encryption"});

}  // namespace
