// The opening-hours form over a table of 100 groups with 500 exceptional lines each,
// against the loopback stand-in and its file service: the table downloaded, loaded and
// its first group shown; then one line of it changed, checked and saved, uploaded and
// reported (goal: under 300 ms together).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <string>

#include "OpenHoursFixture.h"
#include "forms/AGridListCtrl.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Builds 100 groups of 500 lines, 50000 in all. The first group takes the code SUB01, which the
// scripted sub-library list offers, and the others are G1 to G99.
std::string BigTable() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tab17><remarks>N</remarks>";
    for (int g = 0; g < 100; ++g) {
        text += "<group><group_id>" + std::string(g == 0 ? "SUB01" : "G" + std::to_string(g)) +
                "</group_id><sub_libs></sub_libs><standard>";
        for (int d = 0; d < 7; ++d)
            text += "<day><weekday>0" + std::to_string(d) +
                    "</weekday><open_status>O</open_status><open_hour>0900</open_hour><close_hour>1700</close_hour></day>";
        text += "</standard><exceptional>";
        for (int l = 0; l < 500; ++l)
            text += "<date_element><from><month>" + std::string(l % 12 < 9 ? "0" : "") + std::to_string(l % 12 + 1) +
                    "</month><day>" + std::to_string(l % 28 + 1) +
                    "</day></from><open_status>C</open_status><comment>Holiday</comment></date_element>";
        text += "</exceptional></group>";
    }
    return text + "</tab17>\n";
}

class HoursBench : public OpenHoursFixture {
  public:
    // The empty body makes the fixture a concrete class, so the benchmark can create it without a
    // test.
    void TestBody() override {}
    void Start() {
        SetUp();
        StartHours(BigTable());
        form_ = &Page();
    }
    void Stop() { TearDown(); }
    OpenHours* form_ = nullptr;
};

void BM_LoadShowAndSaveAGroupOfTheLargeTable(benchmark::State& state) {
    HoursBench bench;
    bench.Start();
    // The year rises with each round, so the edit always differs from the value saved before and
    // there is something to save.
    int year = 2030;
    for (auto _ : state) {
        OpenHours& form = *bench.form_;
        // Drops the loaded table first, because a refresh for the same library and staff would
        // load nothing.
        form.ResetTable();
        form.RefreshForm();
        // 500 lines of the group and the empty one for input.
        if (form.CurrentGroup() != 0 || form.Grid()->GetItemCount() != 501) {
            state.SkipWithError("the group was not shown");
            break;
        }
        GridDispInfo info;
        info.from = form.Grid()->Handle();
        info.idFrom = OpenHours::kGrid;
        info.code = kGridEndEdit;
        // Ends an edit of the start year in row 10 by notification alone, so no editor is opened
        // in the measured time.
        info.item = 10;
        info.subItem = 1;
        info.text = std::to_string(year++);
        form.SendNotify(info);
        if (form.SaveIfChanged() != 1 || !form.Unchanged()) {
            state.SkipWithError("the group was not saved");
            break;
        }
    }
    bench.Stop();
}
BENCHMARK(BM_LoadShowAndSaveAGroupOfTheLargeTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
