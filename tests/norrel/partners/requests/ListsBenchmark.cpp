// Packing, unpacking and cutting the two widest interlibrary-loan replies (the
// lenders of a request, C0867, and the rosters, C0869: 90,000-byte data areas)
// beside the whole call through the router to the stand-in server on loopback:
// the record work should stay under 5% of the round trip.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "norrel/partners/requests/RequestSets.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::norrel {
namespace {

std::string Lines(std::size_t count, std::size_t width) {
    std::string text;
    char digits[8];
    const std::string entry(width - 4, 'x');
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, "%04zu", width);
        text += digits;
        text += entry;
    }
    return text;
}

// Full replies: 51 lines of 1,700 (a page of lenders) and 500 roster entries of 180.
void Fill(C0867Record& r) {
    r.count = 50;
    r.total = 500;
    r.page = Lines(51, 1700);
}
void Fill(C0869Record& r) {
    r.entryCount = 500;
    r.moreFlag = "Y";
    r.entries = Lines(500, 180);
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
void BM_UnpackAndCut(benchmark::State& state) {
    auto record = requests::MakeRecord<R>();
    Fill(*record);
    record->Pack();
    requests::KeptList kept;
    for (auto _ : state) {
        record->Unpack();
        if constexpr (std::is_same_v<R, C0867Record>)
            kept.TakeText(record->page, kWideDataAreaWidth, record->count + 1,
                          requests::LengthRule::CountsDigits, true);
        else
            kept.Take(*record, C0869Request::kEntries);
        benchmark::DoNotOptimize(kept.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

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
        requests::RequestResult out;
        if constexpr (std::is_same_v<R, C0867Record>) {
            server.SetReply("C0867", "", test::ScriptedReply::FromRecord(reply->Image()));
            C0867Request request;
            request.SetFilter("LIB01", 12);
            for (auto _ : state) request.FetchPage(out, 1, 50);
        } else {
            server.SetReply("C0869", "START", test::ScriptedReply::FromRecord(reply->Image()));
            C0869Request request;
            for (auto _ : state) request.Execute(out, "START", "LIB01", "UNIT", "", "BOOK", "1", 0);
        }
        if (out.status != 0)
            state.SkipWithError("the call failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_Pack<C0867Record>);
BENCHMARK(BM_UnpackAndCut<C0867Record>);
BENCHMARK(BM_RoundTrip<C0867Record>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pack<C0869Record>);
BENCHMARK(BM_UnpackAndCut<C0869Record>);
BENCHMARK(BM_RoundTrip<C0869Record>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::norrel
