// The widest record of the staff permission services (C0601, 83,833 bytes)
// and a full 50,000-character entry block: packing, unpacking and cutting
// against one loopback round trip of the same record to the stand-in server.
// The codec's share of the round trip is reported as "codec_share_pct"; the
// goal is under 5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "requests/PatronRecordServices.h"
#include "requests/StaffPermissionServices.h"
#include "support/StandInServer.h"

namespace vorla::requests {
namespace {

std::unique_ptr<C0601Record> FullTree() {
    auto r = MakeRecord<C0601Record>();
    r->nodeCount = 500;
    for (std::size_t i = 0; i < r->nodes.size(); ++i)
        r->nodes[i] = {static_cast<long>(i % 3),
                       "Permission node text",
                       "KEY" + std::to_string(i),
                       "Label of node " + std::to_string(i),
                       i % 2 ? "Y" : "N",
                       2,
                       "T"};
    r->Pack();
    return r;
}

std::unique_ptr<C0124Record> FullBlock() {
    auto r = MakeRecord<C0124Record>();
    std::string block;
    const std::string text(46, 'a');  // 1000 entries of 50 characters fill the field
    for (int i = 0; i < 1000; ++i) block += "0050" + text;
    r->entryCount = 1000;
    r->entries = block;
    r->Pack();
    return r;
}

// Pack, unpack and the held node count of C0601.
void CodecC0601(C0601Record& r) {
    r.Pack();
    r.Unpack();
    benchmark::DoNotOptimize(std::min(r.nodeCount, C0601Record::kMaxNodes));
}

// Unpack and cut of a full entry block.
void CutBlock(C0124Record& r, KeptList& list) {
    r.Unpack();
    list.Take(r, C0124Request::kAddresses);
    benchmark::DoNotOptimize(list.Size());
}

void BM_C0601PackUnpack(benchmark::State& state) {
    auto r = FullTree();
    for (auto _ : state) CodecC0601(*r);
    state.SetBytesProcessed(state.iterations() * int64_t{C0601Record::kWireLength} * 2);
}
BENCHMARK(BM_C0601PackUnpack);

void BM_FullEntryBlockCut(benchmark::State& state) {
    auto r = FullBlock();
    KeptList list;
    for (auto _ : state) CutBlock(*r, list);
    state.SetBytesProcessed(state.iterations() * int64_t{50000});
}
BENCHMARK(BM_FullEntryBlockCut);

// One exchange of a record's image with the stand-in on 127.0.0.1, against
// the codec work of the same call: C0601 packed, unpacked and its node count
// held; the full entry block's record packed, unpacked and its list cut.
template <class R>
void LoopbackRoundTrip(benchmark::State& state, R& record, const std::function<void()>& codec) {
    SetClientVersion("7.4");
    CloseAllSockets();
    ResetSocketTable();
    test::StandInServer server(test::StandInOptions{"7.4", 0, 0, {}, {}});
    if (!server.Start()) {
        state.SkipWithError("stand-in server did not start");
        return;
    }
    ServerConnection connection({}, TransportSettings{0, 0, {}});
    double roundTrip = 0, coding = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        std::string buffer = record.Image();
        int length = static_cast<int>(buffer.size());
        int status = 0;
        const auto t0 = Clock::now();
        connection.Exchange(server.ServerText(), length, buffer, status);
        const auto t1 = Clock::now();
        if (status != kTransportOk) {
            state.SkipWithError("exchange failed");
            break;
        }
        codec();
        const auto t2 = Clock::now();
        roundTrip += std::chrono::duration<double>(t1 - t0).count();
        coding += std::chrono::duration<double>(t2 - t1).count();
    }
    if (roundTrip > 0)
        state.counters["codec_share_pct"] = 100.0 * coding / roundTrip;
    CloseAllSockets();
}

void BM_C0601LoopbackRoundTrip(benchmark::State& state) {
    auto tree = FullTree();
    LoopbackRoundTrip(state, *tree, [&] { CodecC0601(*tree); });
}
BENCHMARK(BM_C0601LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_EntryBlockLoopbackRoundTrip(benchmark::State& state) {
    auto block = FullBlock();
    KeptList list;
    LoopbackRoundTrip(state, *block, [&] {
        block->Pack();
        CutBlock(*block, list);
    });
}
BENCHMARK(BM_EntryBlockLoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::requests
