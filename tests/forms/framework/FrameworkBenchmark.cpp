// Lookups of a full font table (run for every character a Unicode edit or list draws)
// and one relayout of a window with a few hundred anchored controls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "forms/ControlResizer.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "support/TempDir.h"

namespace {

void BM_FontLookupInAFullTable(benchmark::State& state) {
    vorla::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "vorlacom" / "tab");
    {
        // The inner scope closes the stream, so the lines are on disk before the table is built.
        std::ofstream out(dir.path() / "vorlacom" / "tab" / "font.ini");
        char line[128];
        // Each entry covers 64 consecutive codes and adjoins the next: i = 0 gives 0000 to 003F, i
        // = 1 gives 0040 to 007F.
        for (int i = 0; i < FontTable::kMaxEntries; ++i) {
            std::snprintf(line, sizeof line, "%-20s %04X  %04X  %-30s N N N 13 DEFAULT_CHARSET\n", "UnicodeEdit",
                          i * 64, i * 64 + 63, "DejaVu Sans");
            out << line;
        }
    }
    SetInstallRoot(dir.path().string());
    SetProfileDirectory("");
    FontTable table(0);
    FontDescription d;
    int value = 0;
    for (auto _ : state) {
        table.Find(d, "UnicodeEdit", "", value, 0);
        benchmark::DoNotOptimize(d.height);
        // The odd step visits all 65536 codes before one repeats, and as it is wider than an
        // entry's 64 codes, two lookups in a row never want the same range. After 61485 it wraps
        // to 48.
        value = (value + 4099) % 0x10000;
    }
    SetInstallRoot("");
}
BENCHMARK(BM_FontLookupInAFullTable);

void BM_RepositionThreeHundredControls(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::win::Window window;
    window.Create("generic", "", vorla::win::style::Popup, {0, 0, 800, 600}, nullptr, 0);
    // Destruction runs backwards: the resizer, which was given raw pointers, goes before the
    // controls, and they go before their parent window.
    std::vector<std::unique_ptr<vorla::win::Window>> controls;
    ControlResizer resizer;
    const int codes[] = {5, 6, 15, 10, 7, 14, 9, 11, 13};
    for (int i = 0; i < 300; ++i) {
        auto c = std::make_unique<vorla::win::Window>();
        // A pitch of 38 leaves 8 pixels between controls; the last, i = 299, ends at 752, 562,
        // inside the 800 by 600 window.
        int x = (i % 20) * 38;
        int y = (i / 20) * 38;
        c->Create("static", "", vorla::win::style::Child | vorla::win::style::Visible, {x, y, x + 30, y + 30}, &window,
                  1000 + i);
        resizer.AddControl(c.get(), codes[i % 9], 1000 + i);
        controls.push_back(std::move(c));
    }
    int grow = 0;
    for (auto _ : state) {
        // The size differs on every pass, so each Reposition follows a real resize; 196 is
        // followed by 3, which shrinks the window.
        grow = (grow + 7) % 200;
        window.Move({0, 0, 800 + grow, 600 + grow / 2}, false);
        resizer.Reposition(window);
    }
}
BENCHMARK(BM_RepositionThreeHundredControls);

}  // namespace
