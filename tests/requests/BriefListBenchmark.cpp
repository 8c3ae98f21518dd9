// The brief list's own share of a page fetch: packing and unpacking the
// 90,537-byte C1005 record with 4000 document numbers and cutting a page of
// 50 entries, set against the whole round trip to the stand-in server on
// loopback, measured in the same run. The share should stay under 5%.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "requests/BriefListServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::requests {
namespace {

std::string FiftyEntryPage() {
    std::string page = "0010HEADER";
    for (int i = 0; i < 50; ++i) {
        std::string entry =
            std::to_string(100000000 + i) + " A brief entry of a result set, title and author";
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04zu", entry.size() + 4);
        page += digits;
        page += entry;
    }
    return page;
}

// A page request that exposes the engine's page cut to the benchmark.
class BenchPage : public C1005Request {
  public:
    void Cut(const C1005Record& r) { TakePage(r.page, C1005Record::kPageWidth, r.total, r.entryCount); }
};

void BM_C1005PageShareOfRoundTrip(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::test::StandInServer server;
    if (!vorla::test::StartClientSession(dir.path()) || !vorla::test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        state.SkipWithError("no stand-in server");
        return;
    }
    const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
    std::filesystem::create_directories(ini.parent_path());
    std::ofstream(ini, std::ios::binary)
        << vorla::test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    CreateServerConnection({});
    auto router = std::make_unique<ServiceRouter>();

    auto reply = MakeRecord<C1005Record>();
    reply->total = 4000;
    reply->entryCount = 50;
    reply->page = FiftyEntryPage();
    for (std::size_t i = 0; i < reply->documentNumbers.size(); ++i)
        reply->documentNumbers[i] = 100000000 + static_cast<long>(i);
    reply->Pack();
    server.SetReply("C1005", "", vorla::test::ScriptedReply::FromRecord(reply->Image()));

    std::vector<long> documents(4000);
    for (std::size_t i = 0; i < documents.size(); ++i) documents[i] = 100000000 + static_cast<long>(i);
    BenchPage request;
    request.SetDocsInput("LIB01", "BIB01", documents, 0);
    auto local = MakeRecord<C1005Record>();
    local->SetImage(reply->Image());

    using Clock = std::chrono::steady_clock;
    Clock::duration localTime{}, tripTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        local->Pack();
        local->Unpack();
        request.Cut(*local);
        benchmark::DoNotOptimize(request.Items().data());
        const auto t1 = Clock::now();
        RequestResult out;
        request.FetchPage(out, 1, 50);
        if (out.status != 0 || request.ItemCount() != 50) {
            state.SkipWithError("page not delivered");
            break;
        }
        const auto t2 = Clock::now();
        localTime += t1 - t0;
        tripTime += t2 - t1;
    }
    const double localUs = std::chrono::duration<double, std::micro>(localTime).count();
    const double tripUs = std::chrono::duration<double, std::micro>(tripTime).count();
    const auto n = static_cast<double>(state.iterations());
    if (n > 0 && tripUs > 0) {
        state.counters["pack_unpack_cut_us"] = localUs / n;
        state.counters["round_trip_us"] = tripUs / n;
        state.counters["share_pct"] = 100.0 * localUs / tripUs;
    }
    router.reset();
    DestroyServerConnection();
    vorla::test::EndClientSession();
}

BENCHMARK(BM_C1005PageShareOfRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace vorla::requests
