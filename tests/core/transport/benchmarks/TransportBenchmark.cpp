// Client-side cost of one server call, and a whole call over loopback.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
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
