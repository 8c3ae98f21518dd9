// Opening the document search dialog with all its code tables from the loopback stand-in
// server (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "SbnFixture.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "platform/win/Application.h"
#include "requests/ExitCleanupList.h"
#include "sbn/AdvancedSearch.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {

// Prepares everything outside the timed loop, so a measurement holds only construction, creation
// and destruction of the dialog. The server starts before its ServerText goes into library.ini,
// and that file is written before the connection is created. At the end the router goes before the
// connection, and the connection before the session.
void BM_OpenDocumentSearch(benchmark::State& state) {
    using namespace vorla;
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() || !SetStaffLogin("CLERK", "SECRET") ||
        !server.Start()) {
        state.SkipWithError("no stand-in server");
        return;
    }
    win::EnsureApplication();
    std::filesystem::create_directories(dir.path() / "root" / "vorlacom" / "tab");
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary)
        << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    requests::RunExitCleanups();
    CreateServerConnection({});
    auto router = std::make_unique<ServiceRouter>();
    // Twenty codes in every table.
    sbntest::Rows rows;
    for (int i = 0; i < 20; ++i) rows.push_back({"K" + std::to_string(i), "Code " + std::to_string(i), std::to_string(i)});
    // The reply maker holds rows by reference, so rows must stay alive and in place for as long as
    // dialogs are opened.
    server.SetReplyMaker("C0104", "TEXT", [&rows](const std::string& request) {
        auto reply = requests::MakeRecord<requests::C0104Record>();
        reply->SetImage(request);
        reply->Unpack();
        reply->header.returnStatus = 0;
        reply->entryCount = static_cast<long>(rows.size());
        // Each field goes out behind a four-digit length: row 7 becomes "0002K7", "0006Code 7" and
        // "00017", 21 bytes in all.
        reply->entryData = sbntest::RowText(rows);
        reply->tableKind = "S";
        reply->Pack();
        return test::ScriptedReply::FromRecord(reply->Image());
    });
    // A failed creation marks the run as skipped and leaves the loop with break, not return, so
    // the teardown below still runs.
    for (auto _ : state) {
        auto dialog = std::make_unique<AdvancedSearch>(nullptr, "LIB01");
        if (!dialog->CreateModeless()) {
            state.SkipWithError("the dialog was not created");
            break;
        }
        benchmark::DoNotOptimize(dialog->CodeTableRequests());
        dialog->Destroy();
    }
    requests::RunExitCleanups();
    router.reset();
    DestroyServerConnection();
    test::EndClientSession();
}
BENCHMARK(BM_OpenDocumentSearch)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
