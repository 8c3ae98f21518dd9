// 5,000 rows of three columns printed to a PDF file (goal: under 3 s).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/win/Application.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Styles.h"
#include "support/TempDir.h"
#include "vorlaadm/config/ListPrinter.h"

namespace {

// Times how long ListPrinter takes to print one large report list to a PDF file. The window and
// its 5,000 rows are built once, before the timed loop, so an iteration measures the printer's own
// setup and Print alone.
void BM_ListPrint5000RowsToPdf(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::test::TempDir dir;
    vorla::win::Window host;
    host.Create("generic", "", vorla::win::style::Overlapped, {0, 0, 600, 400}, nullptr, 0);
    vorla::win::ReportList list;
    list.Create("reportlist", "", vorla::win::style::Child | vorla::win::style::ReportView, {0, 0, 500, 300}, &host, 70);
    list.InsertColumn(0, "Section", 120);
    list.InsertColumn(1, "New", 200);
    list.InsertColumn(2, "Old", 200);
    for (int r = 0; r < 5000; ++r) {
        // Twenty rows in a row share a section name: rows 0 to 19 read [Section0], row 20 starts
        // [Section1].
        list.InsertItem(r, "[Section" + std::to_string(r / 20) + "]");
        list.SetItemText(r, 1, "Key" + std::to_string(r) + "=new value");
        list.SetItemText(r, 2, "Key" + std::to_string(r) + "=old value");
    }
    const std::string out = (dir.path() / "list.pdf").string();
    for (auto _ : state) {
        vorla::admin::ListPrinter printer;
        printer.list = &list;
        printer.headerText = "Changes of the settings files\r\n";
        printer.pageFormat = "Page %d of %d";
        printer.outputFile = out;
        printer.Print();
        // So many rows need several pages, so a count under 2 means the job stopped early and its
        // time is worthless.
        if (printer.PagesPrinted() < 2)
            state.SkipWithError("nothing printed");
    }
}
BENCHMARK(BM_ListPrint5000RowsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
