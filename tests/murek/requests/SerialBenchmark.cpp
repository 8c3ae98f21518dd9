// The widest serials work beside the loopback round trip: the group arrival
// record with 5000 keys (82,501 bytes) packed, unpacked and its keys taken,
// and the item holdings list joined from 100 pages. The record work should
// stay under 3% of the calls it rides on: the round trip reports it beside
// itself, measured in the same run (percent_of_call).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "acquisitions/requests/HoldingsLinkRequests.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "murek/requests/GroupCheckInRequests.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::murek {
namespace {

constexpr std::size_t kPages = 100;
constexpr std::size_t kLinesPerPage = 100;

std::string Lines(std::size_t count, std::size_t width) {
    std::string text;
    char digits[8];
    const std::string entry(width - 4, 'h');
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%04zu", width);
        text += digits;
        text += entry;
    }
    return text;
}

void FillKeys(C0306Record& r) {
    for (std::size_t i = 0; i < r.keys.size(); ++i) r.keys[i] = i % 3 == 0 ? 0 : static_cast<long>(i);
}

void FillPage(C0912Record& r, long page) {
    r.continuation = page + 1;
    r.moreFlag = page + 1 < static_cast<long>(kPages) ? "Y" : "N";
    r.entryCount = static_cast<long>(kLinesPerPage);
    r.entries = Lines(kLinesPerPage, 60);
}

// The client's record work on one Keys call: the request packed, the reply
// unpacked and its non-zero keys taken.
struct KeysRecordWork {
    KeysRecordWork() {
        FillKeys(*record);
        record->Pack();
    }
    void operator()() {
        record->Pack();
        record->Unpack();
        long count = 0;
        for (long key : record->keys)
            if (key != 0)
                keys[static_cast<std::size_t>(count++)] = key;
        benchmark::DoNotOptimize(count);
    }
    std::unique_ptr<C0306Record> record = requests::MakeRecord<C0306Record>();
    C0306Request::KeyArray keys{};
};

// Wall time of one call of `f`, the least of `rounds` rounds of `calls` calls.
template <class F>
double LeastNanosecondsPerCall(F&& f, int rounds, int calls) {
    double least = 1e18;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) f();
        least = std::min(least, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls);
    }
    return least;
}

// Pack, unpack and take the non-zero keys of one group arrival record.
void BM_C0306KeysRecord(benchmark::State& state) {
    KeysRecordWork work;
    for (auto _ : state) work();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * work.record->WireLength());
}

// Unpack and cut 100 holdings pages and join their lines.
void BM_C0912JoinRecords(benchmark::State& state) {
    std::vector<std::string> images;
    for (std::size_t page = 0; page < kPages; ++page) {
        auto r = requests::MakeRecord<C0912Record>();
        FillPage(*r, static_cast<long>(page));
        r->Pack();
        images.push_back(r->Image());
    }
    auto record = requests::MakeRecord<C0912Record>();
    std::vector<std::string> joined;
    for (auto _ : state) {
        joined.clear();
        for (const std::string& image : images) {
            record->entries.clear();
            record->Pack();
            record->SetImage(image);
            record->Unpack();
            auto cut = requests::SplitTextList(record->entries, 50000, record->entryCount, 50000);
            joined.insert(joined.end(), std::make_move_iterator(cut.entries.begin()),
                          std::make_move_iterator(cut.entries.end()));
        }
        benchmark::DoNotOptimize(joined.size());
    }
}

class Session {
  public:
    bool Start() {
        if (!test::StartClientSession(dir_.path()) || !test::UsePlainTransport() ||
            !SetStaffLogin("CLERK", "SECRET") || !server.Start())
            return false;
        const auto ini = dir_.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary)
            << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
        CreateServerConnection({});
        router_ = std::make_unique<ServiceRouter>();
        return true;
    }
    ~Session() {
        router_.reset();
        DestroyServerConnection();
        test::EndClientSession();
    }
    test::StandInServer server;

  private:
    test::TempDir dir_;
    std::unique_ptr<ServiceRouter> router_;
};

// The Keys call with 5000 keys through the router and loopback.
void BM_C0306KeysRoundTrip(benchmark::State& state) {
    Session session;
    if (!session.Start()) {
        state.SkipWithError("no client session or stand-in server");
        return;
    }
    auto reply = requests::MakeRecord<C0306Record>();
    FillKeys(*reply);
    reply->Pack();
    session.server.SetReply("C0306", "", test::ScriptedReply::FromRecord(reply->Image()));
    C0306Request request;
    requests::RequestResult out;
    auto call = [&] { request.Keys(out, "LIB01", "ALL", 1, 1, "U"); };
    // The round trip and the record work, each the least of rounds taken in turn, so
    // that a busy moment of the machine meets both.
    KeysRecordWork work;
    double callNs = 1e18, workNs = 1e18;
    for (int round = 0; round < 10; ++round) {
        callNs = std::min(callNs, LeastNanosecondsPerCall(call, 1, 50));
        workNs = std::min(workNs, LeastNanosecondsPerCall(work, 1, 50));
    }
    for (auto _ : state) call();
    if (out.status != 0 || request.KeyCount() != 3333)
        state.SkipWithError("the call failed");
    state.counters["percent_of_call"] = 100.0 * workNs / callNs;
    state.counters["record_work_us"] = workNs / 1000.0;
    state.counters["round_trip_us"] = callNs / 1000.0;
}

// A holdings reading of 100 pages through the router and loopback.
void BM_C0912ExecuteAllRoundTrip(benchmark::State& state) {
    Session session;
    if (!session.Start()) {
        state.SkipWithError("no client session or stand-in server");
        return;
    }
    session.server.SetReplyMaker("C0912", "", [](const std::string& request) {
        auto r = requests::MakeRecord<C0912Record>();
        r->SetImage(request);
        r->Unpack();
        FillPage(*r, r->continuation);
        r->Pack();
        return test::ScriptedReply::FromRecord(r->Image());
    });
    C0912Request request;
    requests::RequestResult out;
    for (auto _ : state) request.ExecuteAll(out, "LIB01", 1, 1);
    if (out.status != 0 || request.PagesRead() != kPages)
        state.SkipWithError("the reading failed");
}

// The two halves of the record work alone.
void BM_C0306Pack(benchmark::State& state) {
    auto record = requests::MakeRecord<C0306Record>();
    FillKeys(*record);
    for (auto _ : state) {
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
    }
}
void BM_C0306Unpack(benchmark::State& state) {
    auto record = requests::MakeRecord<C0306Record>();
    FillKeys(*record);
    record->Pack();
    for (auto _ : state) {
        record->Unpack();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_C0306KeysRecord);
BENCHMARK(BM_C0306Pack);
BENCHMARK(BM_C0306Unpack);
BENCHMARK(BM_C0306KeysRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_C0912JoinRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_C0912ExecuteAllRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::murek
