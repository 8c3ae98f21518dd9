// A 200-row definition without code lists, from the file to the shown dialog.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/win/Application.h"
#include "services/dialog/AServiceDlg.h"
#include "support/TempDir.h"

namespace {

// Rows whose number divides by three become drop-downs with a single item, the rest plain edits:
// P3, P6 up to P198 make 66 drop-downs and leave 134 edits.
std::string TwoHundredRows() {
    std::string text = "<?xml version=\"1.0\"?>\n<title>Bench</title>\n";
    for (int i = 1; i <= 200; ++i) {
        const std::string n = std::to_string(i);
        text += "<control>\n";
        text += i % 3 == 0 ? "<drop_down>\n<label>Row " + n + "</label>\n<argname>P" + n +
                                 "</argname>\n<cbitem>\n<display>A</display>\n<value>A</value>\n</cbitem>\n</drop_down>\n"
                           : "<edit>\n<label>Row " + n + "</label>\n<argname>P" + n + "</argname>\n</edit>\n";
        text += "</control>\n";
    }
    return text;
}

void BM_DefinitionToShownDialog(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::test::TempDir dir;
    const std::string text = TwoHundredRows();
    for (auto _ : state) {
        const std::string path = (dir.path() / "bench.xml").string();
        // The temporary stream ends with this statement, so the file is flushed and closed before
        // the dialog reads it. The write is inside the timed loop and counts towards the result,
        // while the text is built once outside it.
        std::ofstream(path, std::ios::binary) << text;
        auto dialog = std::make_unique<AServiceDlg>(nullptr, "ABC50", "", path, "", "bench.xml", "", 1);
        const bool shown = dialog->CreateModeless();
        benchmark::DoNotOptimize(shown);
        // Taking the window down is timed as well.
        dialog->Destroy();
    }
}
// Target: under 200 ms.
BENCHMARK(BM_DefinitionToShownDialog)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
