// A server directory of 10,000 files fetched in pages of 50 from the stand-in
// server on loopback, then sorted newest first (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "requests/ExitCleanupList.h"
#include "requests/JobManagerServices.h"
#include "services/jobmgr/JobMgrFileLists.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/StandInServiceFixture.h"
#include "support/TempDir.h"

namespace vorla::jobmgr {
namespace {

using requests::C1201Record;

void BM_RemoteListOfTenThousandFiles(benchmark::State& state) {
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
    server.SetReplyMaker("C1201", "GET-LIST-G", [](const std::string& request) {
        auto reply = requests::MakeRecord<C1201Record>();
        reply->SetImage(request);
        reply->Unpack();
        reply->header.returnStatus = 0;
        const long from = reply->position;
        std::vector<std::string> items;
        for (long i = from; i < from + 50; ++i) {
            char fixed[32];
            std::snprintf(fixed, sizeof fixed, " 2026%04ld%04ld%9ld", 101 + i % 1100, i % 2400, i * 37);
            items.push_back(std::string(fixed) + "print" + std::to_string(i) + ".prt");
        }
        reply->path = "/srv/print/LIB01";
        reply->more = from + 50 < 10000 ? "Y" : "N";
        reply->itemCount = 50;
        reply->items = vorla::test::Entries(items, false);
        reply->Pack();
        return vorla::test::ScriptedReply::FromRecord(reply->Image());
    });
    auto& list = RemoteFileList::Instance();
    for (auto _ : state) {
        const auto result = list.Load(nullptr, "LIB01", 0, "print", "GET-LIST-G");
        list.Sort(kSortDateNewest);
        if (result.status != 0 || list.Count() != 10000) {
            state.SkipWithError("listing incomplete");
            break;
        }
    }
    list.Clear();
    requests::RunExitCleanups();
    router.reset();
    DestroyServerConnection();
    vorla::test::EndClientSession();
}
BENCHMARK(BM_RemoteListOfTenThousandFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vorla::jobmgr

