// The brief page with a 100,000-record set: opening it (one request for the header,
// total and position, then one placeholder line per record) and selecting line 50,000
// (one run of at most 40 lines fetched around it), against the stand-in server through
// the real router. The time includes the three requests (the set's header, the first
// run for the selected first line, the run around line 50,000); their round trips alone
// are measured apart (round_trips_ms). The goal is under 50 ms beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "platform/win/Application.h"
#include "platform/win/Window.h"
#include "requests/BriefListServices.h"
#include "requests/ExitCleanupList.h"
#include "search/SearchBrief.h"
#include "search/SearchTreePageSet.h"
#include "shell/Splitters.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {

using vorla::requests::C1005Record;

constexpr long kTotal = 100000;

std::string PageOf(long first, long count) {
    std::string page = "0026001L0018100L01C01Title";
    for (long k = 0; k < count && first + k <= kTotal; ++k) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "Record %ld", first + k);
        char text[128];
        std::snprintf(text, sizeof text, "001L%04zu100L01C01%s%09ld", std::strlen(cell) + 13, cell, 1000 + first + k);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04zu", std::strlen(text) + 4);
        page += digits;
        page += text;
    }
    return page;
}

void BM_OpenLargeSetAndSelectLine50000(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::test::StandInServer server;
    if (!vorla::test::StartClientSession(dir.path()) || !vorla::test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        state.SkipWithError("no stand-in server");
        return;
    }
    const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
    std::filesystem::create_directories(ini.parent_path());
    std::ofstream(ini, std::ios::binary) << vorla::test::LibraryLine("Main Library", "LIB01", server.ServerText())
                                         << "\n";
    vorla::requests::RunExitCleanups();
    vorla::CreateServerConnection({});
    auto router = std::make_unique<vorla::ServiceRouter>();
    vorla::win::EnsureApplication();

    using Clock = std::chrono::steady_clock;
    Clock::duration tripTime{};
    server.SetReplyMaker("C1005", "SET", [&](const std::string& request) {
        auto asked = vorla::requests::MakeRecord<C1005Record>();
        asked->SetImage(request);
        asked->Unpack();
        auto reply = vorla::requests::MakeRecord<C1005Record>();
        reply->SetImage(request);
        reply->Unpack();
        reply->header.returnStatus = 0;
        reply->total = kTotal;
        reply->selectedPosition = 1;
        const long count = asked->entryCount;
        reply->page = PageOf(asked->firstPosition, count);
        reply->entryCount = std::min(count, kTotal - asked->firstPosition + 1);
        reply->Pack();
        return vorla::test::ScriptedReply::FromRecord(reply->Image());
    });

    vorla::win::Window frame;
    MultiViewSplitter splitter;
    if (!frame.Create("generic", "", vorla::win::style::Overlapped, {0, 0, 960, 720}, nullptr, 0) ||
        !splitter.CreateStatic(frame, 2, 1, 12, {0, 0, 940, 700})) {
        state.SkipWithError("no window");
        return;
    }
    SearchTreePageSet pages;
    pages.SetSplitter(&splitter);
    vorla::requests::ResultSetInfo set;
    set.libraryCode = "LIB01";
    set.databaseCode = "BIB01";
    set.documentCount = kTotal;
    long number = 0;
    std::size_t requests = 0;
    // The page and its form are made once, as the first set shown makes them.
    set.setNumber = ++number;
    pages.ShowSetInBrief(set);
    for (auto _ : state) {
        set.setNumber = ++number;
        const std::size_t before = server.Requests().size();
        pages.ShowSetInBrief(set);
        SearchBrief* brief = pages.BriefForm();
        brief->SelectLines(SearchBrief::kSetList, {49999});
        requests = server.Requests().size() - before;
        // The same requests alone: their round trips, not counted in the time.
        state.PauseTiming();
        const auto t0 = Clock::now();
        vorla::requests::C1005Request alone;
        alone.SetSetInput("LIB01", "BIB01", number, 0);
        vorla::requests::RequestResult out;
        alone.FetchPage(out, 0, 0);
        alone.FetchPage(out, 1, 40);
        alone.FetchPage(out, 49981, 40);
        tripTime += Clock::now() - t0;
        state.ResumeTiming();
    }
    state.counters["requests_per_open"] = static_cast<double>(requests);
    state.counters["round_trips_ms"] =
        std::chrono::duration<double, std::milli>(tripTime).count() / static_cast<double>(state.iterations());
    state.counters["lines"] = pages.BriefForm() != nullptr
                                  ? pages.BriefForm()->List(SearchBrief::kSetList).GetCount()
                                  : 0;
    pages.SetSplitter(nullptr);
    router.reset();
    vorla::DestroyServerConnection();
    vorla::test::EndClientSession();
}
BENCHMARK(BM_OpenLargeSetAndSelectLine50000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
