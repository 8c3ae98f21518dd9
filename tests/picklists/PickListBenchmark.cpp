// The patron list as a user feels it against the loopback stand-in: a 500-line first page
// fetched and shown, and a further 500-line page fetched and appended (goal: under 100 ms
// each). The lines are short so that 500 of them fit the reply's list field.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchmarkSession.h"

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/AListBox.h"
#include "forms/FontTable.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Application.h"
#include "requests/ExitCleanupList.h"
#include "requests/PatronLookupServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/StandInServiceFixture.h"
#include "support/TempDir.h"

namespace {

using namespace vorla;

std::string PatronLine(int i) {
    char id[16];
    std::snprintf(id, sizeof id, "P%07d", i);
    std::string text = id;
    text.resize(12, ' ');
    text += std::string("BC") + id;  // a short line: its name columns read as blanks
    std::string shown = std::string(id) + "  Name of patron " + std::to_string(i);
    char head[32];
    std::snprintf(head, sizeof head, "001L%04d100L01C01", static_cast<int>(13 + shown.size()));
    return head + shown + text;
}

struct Session : test::BenchmarkSession {
    Session()
        : BenchmarkSession("ListBox##            0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n") {
        if (!ok)
            return;
        // Every page is 500 lines on from the start key's number, and there is always more.
        server.SetReplyMaker("C0107", "", [](const std::string& request) {
            auto asked = requests::MakeRecord<requests::C0107Record>();
            asked->SetImage(request);
            asked->Unpack();
            auto reply = requests::MakeRecord<requests::C0107Record>();
            reply->SetImage(request);
            reply->Unpack();
            reply->header.returnStatus = 0;
            const int from = asked->startText.size() > 1 ? std::atoi(asked->startText.c_str() + 1) : 1;
            std::vector<std::string> items{"001L0017100L01C01Patron"};
            for (int i = 0; i < 500; ++i) items.push_back(PatronLine(from + i));
            reply->more = "Y";
            reply->entryCount = static_cast<long>(items.size());
            reply->entries = test::Entries(items);
            reply->Pack();
            return test::ScriptedReply::FromRecord(reply->Image());
        });
    }
};

UserListArgs Args() {
    UserListArgs args;
    args.library = "LIB01";
    return args;
}

void BM_PatronPageShown(benchmark::State& state) {
    Session session;
    if (!session.ok) {
        state.SkipWithError("no stand-in server");
        return;
    }
    for (auto _ : state) {
        int failure = 0;
        UserListDlg dlg(nullptr, Args(), failure);
        dlg.CreateModeless();
        benchmark::DoNotOptimize(dlg.List().LineCount());
        dlg.Destroy();
    }
}
BENCHMARK(BM_PatronPageShown)->Unit(benchmark::kMillisecond);

void BM_PatronPageAppended(benchmark::State& state) {
    Session session;
    if (!session.ok) {
        state.SkipWithError("no stand-in server");
        return;
    }
    int failure = 0;
    UserListDlg dlg(nullptr, Args(), failure);
    dlg.CreateModeless();
    for (auto _ : state) {
        dlg.SendCommand(kUserList, kListWantsMoreAfter, &dlg.List());
    }
    state.counters["lines"] = dlg.List().LineCount();
    dlg.Destroy();
}
BENCHMARK(BM_PatronPageAppended)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

