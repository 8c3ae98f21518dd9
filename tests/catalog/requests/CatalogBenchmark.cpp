// Packing, unpacking and cutting the widest cataloguing records (the union
// record with its converted text and document block, 97,306 bytes, and the
// record tree, 94,270 bytes), beside the whole call through the router to the
// stand-in server on loopback: the record work should stay under 5% of the
// round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "catalog/records/requests/RecordTreeRequests.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

// A full union record: a converted text and a document block of many lines.
void Fill(C0214Record& r) {
    r.remoteKey = "UC000000001";
    r.documentNumber = 4711;
    r.convertedFlag = "1";
    r.recordText = "21a" + std::string(49990, 'r');
    r.blockNumber = 4711;
    r.blockFieldCount = 900;
    r.blockText = "LIB01";
    while (r.blockText.size() + 50 <= 45000) r.blockText += "0050245  L $$a" + std::string(36, 't');
    r.blockLength = static_cast<long>(r.blockText.size());
}
// A full record tree: 800 entries.
void Fill(C1506Record& r) {
    r.documentNumber = 4711;
    r.currentEntry = 1;
    r.entryCount = 800;
    r.entries.fill({1, "LIB01000004711", "HOL-LIB", std::string(50, 'd'), "N", 3, "Y"});
}

template <class R>
void BM_Pack(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    Fill(*record);
    for (auto _ : state) {
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

template <class R>
void BM_Unpack(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    Fill(*record);
    record->Pack();
    for (auto _ : state) {
        record->Unpack();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

// Unpacking and taking out what the request keeps: the block, or the typed entries.
template <class R>
void BM_UnpackAndCut(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    Fill(*record);
    record->Pack();
    DocumentBlock block;
    std::vector<TreeEntry> entries;
    for (auto _ : state) {
        record->Unpack();
        if constexpr (std::is_same_v<R, C0214Record>) {
            TakeBlock(*record, block);
            benchmark::DoNotOptimize(block.text.data());
        } else {
            entries.assign(record->entries.begin(), record->entries.begin() + record->entryCount);
            benchmark::DoNotOptimize(entries.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

// The whole call: the request road, the router, the frame over loopback and back.
template <class R>
void BM_RoundTrip(benchmark::State& state) {
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        state.SkipWithError("no client session or stand-in server");
        return;
    }
    const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
    std::filesystem::create_directories(ini.parent_path());
    std::ofstream(ini, std::ios::binary)
        << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    CreateServerConnection({});
    {
        ServiceRouter router;
        auto reply = requests::MakeRecord<R>();
        Fill(*reply);
        reply->Pack();
        server.SetReply(std::string(R::kServiceCode), "", test::ScriptedReply::FromRecord(reply->Image()));
        requests::RequestResult out;
        if constexpr (std::is_same_v<R, C0214Record>) {
            C0214Request request;
            for (auto _ : state) request.Replace2(out, "LIB01", "UC000000001", 4711);
        } else {
            C1506Request request;
            for (auto _ : state) request.Execute(out, "LIB01", 4711);
        }
        if (out.status != 0)
            state.SkipWithError("the call failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_Pack<C0214Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unpack<C0214Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackAndCut<C0214Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip<C0214Record>)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Pack<C1506Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unpack<C1506Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnpackAndCut<C1506Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTrip<C1506Record>)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace vorla::catalog
