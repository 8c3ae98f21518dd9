// A 10,000-line table of 20 columns opened into a filled grid (goal: under 300 ms) and
// saved after one change (goal: under 50 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Application.h"
#include "platform/win/Frames.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/editor/CTable.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlaadm::tables;

// Writes a title line, twenty column descriptions of width 6, a mark line and then the data lines,
// in the order the editor has to read them.
std::string BigTable() {
    std::string out = "Benchmark table\r\n";
    for (int c = 1; c <= 20; ++c)
        out += "! COL " + std::to_string(c) + ". 6; TEXT; ; C" + std::to_string(c) + "; Column " + std::to_string(c) + ";\r\n";
    out += "!";
    // Each "!" stands over the first character of a cell and each blank over the separator, so the
    // marks line up with cells of six characters.
    for (int c = 0; c < 20; ++c)
        out += c == 0 ? "-----" : " !-----";
    out += "\r\n";
    for (int line = 0; line < 10000; ++line) {
        for (int c = 0; c < 20; ++c) {
            std::string cell = "R" + std::to_string(line % 9999) + "C" + std::to_string(c);
            cell.resize(6, ' ');
            out += c == 0 ? cell : " " + cell;
        }
        out += "\r\n";
    }
    return out;
}

struct Fixture {
    Fixture() {
        // Must be set before the application object exists. The final 0 keeps a platform already
        // chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        vorla::win::EnsureApplication();
        RegisterTableEditorFactory([] { return std::make_unique<CTable>(); });
        path = (fs::temp_directory_path() / ("vorla-bench-table-" + std::to_string(::getpid()) + ".tab")).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << BigTable();
        frame.CreateFrame("generic", "Administration", vorla::win::Rect{0, 0, 900, 600});
    }
    ~Fixture() {
        if (frame.IsWindow())
            frame.Destroy();
        fs::remove(path);
    }
    std::string path;
    vorla::win::MdiFrame frame;
};

Fixture& Shared() {
    // Built on first use and shared by both benchmarks, so the large file is written once per run.
    static Fixture f;
    return f;
}

void BM_OpenTenThousandLinesIntoTheGrid(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        CChildForTableWnd window;
        f.frame.CreateChild(window, "", vorla::win::Rect{0, 0, 860, 560});
        window.CreateEditor();
        auto* editor = static_cast<CTable*>(window.Editor());
        editor->LoadTable(f.path, "", {-1, -1, -1, -1});
        if (editor->Grid().GetItemCount() != 10000)
            state.SkipWithError("the grid is not filled");
        // Destroying the window is left out of the measured time; creating the window and its
        // editor is included.
        state.PauseTiming();
        window.Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTenThousandLinesIntoTheGrid)->Unit(benchmark::kMillisecond);

void BM_SaveTenThousandLines(benchmark::State& state) {
    Fixture& f = Shared();
    CChildForTableWnd window;
    f.frame.CreateChild(window, "", vorla::win::Rect{0, 0, 860, 560});
    window.CreateEditor();
    auto* editor = static_cast<CTable*>(window.Editor());
    editor->LoadTable(f.path, "", {-1, -1, -1, -1});
    int n = 0;
    for (auto _ : state) {
        // The value alternates, XYZ first and then ABC, so that each pass after the first changes
        // the cell before saving.
        editor->CommitCell(5000, 3, (n++ % 2) ? "ABC" : "XYZ");
        if (!editor->SaveTable())
            state.SkipWithError("not saved");
    }
    window.Destroy();
}
BENCHMARK(BM_SaveTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
