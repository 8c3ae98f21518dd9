// One poll cycle over 200 libraries and 30 targets whose lists are empty, against
// the stand-in server on loopback (goal: under 2 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "harvo/daemon/PrintDaemonDlg.h"
#include "harvo/daemon/PrintDaemonRequests.h"
#include "platform/win/Application.h"
#include "print/manager/PrintDaemonSettings.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::harvo {
namespace {

void BM_PollCycle(benchmark::State& state) {
    win::EnsureApplication();
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() || !server.Start()) {
        state.SkipWithError("no client session or stand-in server");
        return;
    }
    SetProgramKind(kProgramPrintDaemon);
    const auto tab = dir.path() / "root" / "vorlacom" / "tab";
    std::filesystem::create_directories(tab);
    std::filesystem::copy(
        std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab", tab,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    std::string libraries, targets, lines;
    for (int i = 0; i < 200; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "L%03d", i);
        libraries += std::string(i ? "," : "") + code;
        lines += test::LibraryLine("Library", code, server.ServerText()) + "\n";
    }
    for (int i = 0; i < 30; ++i) targets += std::string(i ? "," : "") + "T" + std::to_string(i);
    std::ofstream(tab / "library.ini", std::ios::binary) << lines;
    std::ofstream(tab / "vorlacom.ini", std::ios::binary | std::ios::app)
        << "[PrintDaemon]\nSleepTime=300\nLogFile=N\nLibraries=" << libraries << "\nTargets=" << targets
        << "\n";
    CreateServerConnection({});
    {
        LanguageList languages;
        languages.Load();
        SetLanguageList(&languages);
        TextTable texts("eng");
        SetTextTable(&texts);
        ServiceRouter router;
        win::Window parent;
        parent.Create("generic", "", 0, {0, 0, 400, 300}, nullptr, 0);
        PrintDaemonDlg dialog(&parent);
        if (dialog.Settings().LibraryCount() != 200 || dialog.Settings().TargetCount() != 30) {
            state.SkipWithError("the settings do not hold 200 libraries and 30 targets");
        } else {
            for (auto _ : state) dialog.RunPollRound();
            // One list request on its own, in the same run: the cycle is about 6,200 of them
            // (6,000 lists and 200 template checks), so it can be set against the round trip.
            constexpr int kCalls = 300;
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kCalls; ++i) {
                requests::RequestResult out;
                C1205Request::Instance().ListPrintFiles(out, "L000", "T0");
            }
            const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - t0;
            state.counters["list_round_trip_us"] = spent.count() / kCalls;
            // What 6,200 such round trips take alone, in milliseconds.
            state.counters["round_trips_ms"] = 6200.0 * spent.count() / kCalls / 1000.0;
        }
        SetTextTable(nullptr);
        SetLanguageList(nullptr);
    }
    DestroyServerConnection();
    test::EndClientSession();
}

BENCHMARK(BM_PollCycle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vorla::harvo
