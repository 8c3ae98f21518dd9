// A table of 100 groups with 500 exceptional lines each loaded, one group written back
// and saved (goal: under 300 ms; the form's display of the group is not part of it yet).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pelvo/hours/OpenHoursTable.h"

namespace {

using namespace vorla::pelvo;
namespace fs = std::filesystem;

// Times a whole pass over a generated table: load the file, change one comment in group 50, write
// that group's lines and save to a second file. The input is built once, before the timed loop.
// Each pass starts with a fresh table, so no edit carries over.
std::string BigTable() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17><remarks>N</remarks>";
    for (int g = 0; g < 100; ++g) {
        text += "<group><group_id>G" + std::to_string(g) + "</group_id><sub_libs>A B C</sub_libs><standard>";
        for (int d = 0; d < 7; ++d)
            text += "<day><weekday>0" + std::to_string(d) +
                    "</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>";
        text += "</standard><exceptional>";
        for (int l = 0; l < 500; ++l)
            text += "<date_element><from><year>2026</year><month>" + std::to_string(l % 12 + 1) + "</month><day>" +
                    std::to_string(l % 28 + 1) +
                    "</day></from><open_status>C</open_status><comment>Holiday</comment></date_element>";
        text += "</exceptional></group>";
    }
    return text + "</tab17>\n";
}

void LoadShowSave(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "hours-bench";
    fs::create_directories(dir);
    const fs::path in = dir / "tab17.xml", out = dir / "tab17-out.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loop reads it.
    std::ofstream(in, std::ios::binary) << BigTable();
    for (auto _ : state) {
        OpenHoursTable table;
        if (table.LoadDocument(in.string()) != OpenHoursTable::LoadResult::Ready) state.SkipWithError("load");
        table.SetLineField(50, 10, kComment, "Changed");
        table.RemoveEmptyLines(50);
        table.WriteGroupLines(50);
        table.DropRemovedLines(50);
        if (!table.Save(out.string())) state.SkipWithError("save");
    }
    fs::remove_all(dir);
}
BENCHMARK(LoadShowSave)->Unit(benchmark::kMillisecond);

}  // namespace
