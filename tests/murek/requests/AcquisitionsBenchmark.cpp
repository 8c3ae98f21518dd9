// A full currency list (C0118, 92,267 bytes, 1000 entries) and a full
// multi-arrival (C0543, 66,774 bytes, 1000 orders and 1000 result lines): the
// client's own work on one call (pack the request, unpack the reply, copy the
// list out) beside the whole call through the router to the stand-in server
// on loopback. The client's part should stay under 5% of the round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "acquisitions/requests/IndexScanRequests.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "murek/requests/CurrencyRequests.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::murek {
namespace {

// 1000 entries of 90 characters fill the 90,000.
std::string FullList() {
    auto r = requests::MakeRecord<C0118Record>();
    const std::string entry = "0090" + std::string(86, 'c');
    for (int i = 0; i < 1000; ++i) r->entries += entry;
    r->entryCount = 1000;
    r->date = 20261218;
    r->Pack();
    return r->Image();
}

// 1000 orders sent; 1000 result lines of 50 characters back.
void FillOrders(C0543Record& r) {
    for (int i = 0; i < C0543Record::kMaxOrders; ++i) r.orders[static_cast<std::size_t>(i)] = {100000 + i, 1};
    r.orderCount = C0543Record::kMaxOrders;
}

std::string FullArrival() {
    auto r = requests::MakeRecord<C0543Record>();
    FillOrders(*r);
    const std::string line = "0050" + std::string(46, 'r');
    for (int i = 0; i < 1000; ++i) r->results += line;
    r->resultCount = 1000;
    r->Pack();
    return r->Image();
}

void BM_MultiArrivalClientSide(benchmark::State& state) {
    const std::string reply = FullArrival();
    auto record = requests::MakeRecord<C0543Record>();
    KeptList kept;
    for (auto _ : state) {
        FillOrders(*record);
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
        record->SetImage(reply);
        record->Unpack();
        kept.Take(*record, C0543Request::kResults);
        benchmark::DoNotOptimize(kept.Texts().data());
    }
    if (kept.Size() != 1000)
        state.SkipWithError("the results were not cut whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * C0543Record::kWireLength * 2);
}

void BM_CurrencyListClientSide(benchmark::State& state) {
    const std::string reply = FullList();
    auto record = requests::MakeRecord<C0118Record>();
    KeptList kept;
    for (auto _ : state) {
        record->date = 20261218;
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
        record->SetImage(reply);
        record->Unpack();
        kept.Take(*record, C0118Request::kEntries);
        benchmark::DoNotOptimize(kept.Texts().data());
    }
    if (kept.Size() != 1000)
        state.SkipWithError("the list was not cut whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * C0118Record::kWireLength * 2);
}

void BM_CurrencyListRoundTrip(benchmark::State& state) {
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
        server.SetReply("C0118", "", test::ScriptedReply::FromRecord(FullList()));
        C0118Request request;
        requests::RequestResult out;
        for (auto _ : state) request.Execute(out, "LIB01", 20261218);
        if (out.status != 0 || request.EntryCount() != 1000)
            state.SkipWithError("the call failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

void BM_MultiArrivalRoundTrip(benchmark::State& state) {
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
        server.SetReply("C0543", "ARRIVE", test::ScriptedReply::FromRecord(FullArrival()));
        C0543Request request;
        requests::RequestResult out;
        const requests::PrintoutParams printout;
        for (auto _ : state) {
            FillOrders(request.GetRecord());
            request.Execute(out, "LIB01", "ARRIVE", "", "", "", "", 0, 0, printout);
        }
        if (out.status != 0 || request.Results().Size() != 1000)
            state.SkipWithError("the call failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_CurrencyListClientSide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrencyListRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiArrivalClientSide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiArrivalRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::murek
