// Collecting the holds of an item over ten full pages (97,292 bytes each):
// the client's own work (unpacking each reply, cutting its lines, appending
// them) beside the whole collection through the router to the stand-in
// server on loopback. The client's part should stay under 5% of the round
// trips.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "pelvo/requests/BookingServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::pelvo {
namespace {

constexpr int kPages = 10;
constexpr std::size_t kLinesPerPage = 950;  // 950 lines of 100 characters fill the 95,000

std::string FullPage(bool more) {
    auto r = requests::MakeRecord<C0415Record>();
    std::string lines;
    const std::string line = "0100" + std::string(96, 'b');
    for (std::size_t i = 0; i < kLinesPerPage; ++i) lines += line;
    r->lines = lines;
    r->lineCount = static_cast<long>(kLinesPerPage);
    r->moreFlag = more ? "Y" : "N";
    r->position = 1;
    r->Pack();
    return r->Image();
}

// What the client does with the ten replies: unpack, cut, append.
void BM_CollectClientSide(benchmark::State& state) {
    const std::string more = FullPage(true), last = FullPage(false);
    auto record = requests::MakeRecord<C0415Record>();
    std::string joined;
    std::vector<std::size_t> places;
    requests::TextListViews cut;
    for (auto _ : state) {
        joined.clear();
        places.clear();
        for (int page = 0; page < kPages; ++page) {
            record->SetImage(page + 1 < kPages ? more : last);
            record->Unpack();
            requests::SplitTextListViews(record->lines, C0415Record::kLinesWidth, record->lineCount,
                                         C0415Record::kLinesWidth / 4, requests::LengthRule::CountsDigits,
                                         cut);
            for (std::string_view line : cut.entries)
                places.push_back(joined.size() +
                                 static_cast<std::size_t>(line.data() - record->lines.data()));
            joined.append(record->lines, 0, cut.consumed);
        }
        benchmark::DoNotOptimize(places.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPages * C0415Record::kWireLength);
}

// The whole collection: ten calls through the router and back.
void BM_CollectRoundTrips(benchmark::State& state) {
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
        const std::string more = FullPage(true), last = FullPage(false);
        int calls = 0;
        server.SetReplyMaker("C0415", "ITEM_HOLD", [&](const std::string&) {
            return test::ScriptedReply::FromRecord(++calls % kPages == 0 ? last : more);
        });
        C0415Request request;
        requests::RequestResult out;
        for (auto _ : state) request.ItemHold(out, "LIB01", 1, 1, false);
        if (out.status != 0 || request.Items().size() != kPages * kLinesPerPage)
            state.SkipWithError("the collection failed");
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_CollectClientSide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectRoundTrips)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorla::pelvo
