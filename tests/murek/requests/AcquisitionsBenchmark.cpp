// A full currency list (C0118, 92,267 bytes, 1000 entries) and a full
// multi-arrival (C0543, 66,774 bytes, 1000 orders and 1000 result lines): the
// client's own work on one call (pack the request, unpack the reply, copy the
// list out) beside the whole call through the router to the stand-in server
// on loopback. The client's part should stay under 3% of the round trip: the
// round trips report it beside themselves, measured in the same run
// (percent_of_call).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The client's own work on one multi-arrival: the orders packed, the reply
// unpacked and its result lines cut out.
struct MultiArrivalWork {
    void operator()() {
        FillOrders(*record);
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
        record->SetImage(reply);
        record->Unpack();
        kept.TakeOut(*record, C0543Request::kResults);
        benchmark::DoNotOptimize(kept.Line(kept.Lines() - 1).data());
    }
    const std::string reply = FullArrival();
    std::unique_ptr<C0543Record> record = requests::MakeRecord<C0543Record>();
    KeptList kept;
};

// The same for a currency list.
struct CurrencyListWork {
    void operator()() {
        record->date = 20261218;
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
        record->SetImage(reply);
        record->Unpack();
        kept.Take(*record, C0118Request::kEntries);
        benchmark::DoNotOptimize(kept.Line(kept.Lines() - 1).data());
    }
    const std::string reply = FullList();
    std::unique_ptr<C0118Record> record = requests::MakeRecord<C0118Record>();
    KeptList kept;
};

// The least wall time of one call of `call` and of `work`, rounds of each taken in
// turn so that a busy moment of the machine meets both; their ratio in percent.
template <class Call, class Work>
void ReportShareOfCall(benchmark::State& state, Call&& call, Work&& work) {
    auto perCall = [](auto& f, int calls) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) f();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
    };
    double callNs = 1e18, workNs = 1e18;
    for (int round = 0; round < 10; ++round) {
        callNs = std::min(callNs, perCall(call, 50));
        workNs = std::min(workNs, perCall(work, 50));
    }
    state.counters["percent_of_call"] = 100.0 * workNs / callNs;
    state.counters["client_work_us"] = workNs / 1000.0;
    state.counters["round_trip_us"] = callNs / 1000.0;
}

void BM_MultiArrivalClientSide(benchmark::State& state) {
    MultiArrivalWork work;
    for (auto _ : state) work();
    if (work.kept.Size() != 1000)
        state.SkipWithError("the results were not cut whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * C0543Record::kWireLength * 2);
}

void BM_CurrencyListClientSide(benchmark::State& state) {
    CurrencyListWork work;
    for (auto _ : state) work();
    if (work.kept.Size() != 1000)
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
        auto call = [&] { request.Execute(out, "LIB01", 20261218); };
        CurrencyListWork work;
        ReportShareOfCall(state, call, work);
        for (auto _ : state) call();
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
        auto call = [&] {
            FillOrders(request.GetRecord());
            request.Execute(out, "LIB01", "ARRIVE", "", "", "", "", 0, 0, printout);
        };
        MultiArrivalWork work;
        ReportShareOfCall(state, call, work);
        for (auto _ : state) call();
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
