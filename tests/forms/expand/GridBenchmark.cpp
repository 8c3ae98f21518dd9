// What users feel of the code lists and the grid: a 2,000-row server code list filling a
// combo and opening its drop-down (goal: under 100 ms), and a 1,000-line grid resized
// (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "forms/AExpand_Combo.h"
#include "forms/AGridListCtrl.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "requests/ExitCleanupList.h"
#include "requests/ServiceRecord.h"
#include "requests/SessionServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace {

using vorla::requests::C0104Record;

// Row 7 becomes 000170002R700017. For 2,000 rows this makes 46,670 bytes: 24,000 of length digits,
// 2,000 letters R and 20,670 digits of the numbers.
std::string Rows(int count) {
    std::string out;
    char digits[8];
    for (int i = 0; i < count; ++i) {
        // Short texts: 2,000 rows fill the record's 50,000 bytes of entries.
        const std::string texts[3] = {std::to_string(i), "R" + std::to_string(i), std::to_string(i)};
        for (const std::string& t : texts) {
            std::snprintf(digits, sizeof digits, "%04zu", t.size());
            out += digits;
            out += t;
        }
    }
    return out;
}

void BM_FillComboFromTwoThousandRowsAndDropDown(benchmark::State& state) {
    using namespace vorla;
    test::TempDir dir;
    test::StandInServer server;
    if (!test::StartClientSession(dir.path()) || !test::UsePlainTransport() ||
        !SetStaffLogin("CLERK", "SECRET") || !server.Start()) {
        // SkipWithError() only marks the run as failed, so the function has to return by itself.
        state.SkipWithError("no stand-in server");
        return;
    }
    std::filesystem::create_directories(dir.path() / "root" / "vorlacom" / "tab");
    // Ties LIB01, the library the combo below is built with, to the server started above.
    std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary)
        << test::LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n";
    requests::RunExitCleanups();
    CreateServerConnection({});
    auto router = std::make_unique<ServiceRouter>();
    const std::string rows = Rows(2000);
    // The rows are captured by reference, so the string must outlive the last request of the
    // combo.
    server.SetReplyMaker("C0104", "TEXT", [&rows](const std::string& request) {
        auto reply = requests::MakeRecord<C0104Record>();
        // The reply starts as a copy of the request, so fields not set below keep what was asked.
        // Unpack() has to come before the changes and Pack() after them, because the image is what
        // gets sent.
        reply->SetImage(request);
        reply->Unpack();
        reply->header.returnStatus = 0;
        reply->entryCount = 2000;
        reply->entryData = rows;
        reply->tableKind = "S";
        reply->Pack();
        return test::ScriptedReply::FromRecord(reply->Image());
    });
    {
        // The enclosing block destroys the combo and its parent before the router and the
        // connection are taken down.
        vorla::win::EnsureApplication();
        vorla::win::Window parent;
        parent.Create("generic", "", vorla::win::style::Popup, {0, 0, 400, 300}, nullptr, 0);
        AExpand_Combo combo(100, "LIB01", "LOCATION", nullptr, 0, 1);
        combo.Create(
            "combobox", "",
            vorla::win::style::Child | vorla::win::style::Visible | vorla::win::style::ComboDropDownList,
            {10, 10, 200, 30}, &parent, 100);
        for (auto _ : state) {
            // A timed pass covers the fill, the opening and the closing; without the closing the
            // next pass would find the list already open.
            combo.Fill();
            combo.ShowDropDown(true);
            combo.ShowDropDown(false);
            benchmark::DoNotOptimize(combo.GetCount());
        }
        // Reported beside the time, so that a quick run over an empty combo can be told from a
        // real one.
        state.counters["rows"] = combo.GetCount();
    }
    requests::RunExitCleanups();
    router.reset();
    DestroyServerConnection();
    test::EndClientSession();
}
// A fixed count of 10 passes replaces the library's own choice of how many to run.
BENCHMARK(BM_FillComboFromTwoThousandRowsAndDropDown)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResizeAThousandLineGrid(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::test::TempDir dir;
    vorla::win::Window parent;
    parent.Create("generic", "", vorla::win::style::Popup, {0, 0, 800, 600}, nullptr, 0);
    // Shown before the grid is created, so that the visible child stands in a visible parent.
    parent.Show(true);
    AGridListCtrl grid(&parent, "");
    grid.Create("reportlist", "", vorla::win::style::Child | vorla::win::style::Visible, {0, 0, 600, 500},
                &parent, 200);
    grid.SetupControl(parent);
    grid.InsertColumn(0, "Code", 150);
    grid.InsertColumn(1, "Title", 300);
    grid.InsertColumn(2, "Note", 150);
    for (int i = 0; i < 1000; ++i) {
        grid.InsertItem(i, "C" + std::to_string(i));
        grid.SetItemText(i, 1, "Title of line " + std::to_string(i));
        grid.SetItemText(i, 2, "Note " + std::to_string(i));
    }
    grid.SetColumns({{0.25, 0, 0}, {0.5, 0, 0}, {0.25, 0, 0}});
    int before = grid.GetColumnWidth(0);
    bool wide = false;
    for (auto _ : state) {
        // The width alternates between 780 and 600, starting with 780, so that every pass is a
        // real change of size.
        wide = !wide;
        grid.Move({0, 0, wide ? 780 : 600, 500});
        // Inside the timed loop, so that its cost counts as part of the resize.
        grid.Update();
        benchmark::DoNotOptimize(grid.GetColumnWidth(0));
    }
    // After an odd number of passes the grid stands at 780 and the first column must differ from
    // its width at 600. After an even number it is back at 600, where an equal width proves
    // nothing.
    if (grid.GetColumnWidth(0) == before && state.iterations() % 2 == 1) {
        state.SkipWithError("the columns did not follow the width");
    }
}
BENCHMARK(BM_ResizeAThousandLineGrid)->Unit(benchmark::kMillisecond);

}  // namespace
