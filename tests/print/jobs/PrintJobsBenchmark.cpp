// Queueing 200 sections on the window thread (goal: under 100 ms), and our HTML
// printing program rendering a 50-page printout to PDF (goal: under 5 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Times two costs of printing: moving 200 printouts into their job folders, and one run of the
// external program on a long page. UseProfile points the client's settings at a temporary tree and
// has to run before the PrintManager is made, which reads its settings as it is constructed. The
// rendering benchmark needs neither, as it starts the program through the shell with a settings
// file of its own.
void UseProfile(const vorla::test::TempDir& dir) {
    fs::create_directories(dir.path() / "root" / "vorlacom" / "tab");
    fs::create_directories(dir.path() / "profile" / "vorlacom" / "tab");
    SetProgramKind(kProgramCirculation);
    SetInstallRoot((dir.path() / "root").string());
    SetProfileDirectory((dir.path() / "profile").string());
}
}  // namespace

static void BM_QueueTwoHundredSections(benchmark::State& state) {
    vorla::test::TempDir dir;
    UseProfile(dir);
    PrintManager manager(nullptr);
    PrintJobRunner runner(nullptr, &manager);
    fs::path temp = dir.path() / "temp";
    fs::create_directories(temp);
    for (auto _ : state) {
        // Queueing moves the pages away, so each round needs 200 new ones, written with the clock
        // stopped.
        state.PauseTiming();
        for (int i = 0; i < 200; ++i)
            std::ofstream(temp / ("s" + std::to_string(i) + ".html")) << "<p>Section " << i << "</p>";
        state.ResumeTiming();
        for (int i = 0; i < 200; ++i) {
            PrintJobDescriptor job;
            // Odd sections go to the lab printer and even ones to the default printer, 100 each,
            // so batch 7 gets two folders.
            job.printer = i % 2 ? "\\\\srv\\lab" : "";
            job.batchNumber = "7";
            runner.QueuePrintJob((temp / ("s" + std::to_string(i) + ".html")).string(), job);
        }
        state.PauseTiming();
        // No worker is started, so the queued files would pile up from round to round; they are
        // cleared off the clock.
        fs::remove_all(dir.path() / "profile" / "pelvo" / "PrintJobs");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueTwoHundredSections)->Unit(benchmark::kMillisecond);

static void BM_RenderFiftyPagesToPdf(benchmark::State& state) {
    vorla::test::TempDir dir;
    fs::path page = dir.path() / "long.html";
    {
        // The stream lives in a block of its own so that the page is flushed and closed before the
        // program reads it.
        std::ofstream out(page);
        out << "<html><body>";
        // Fifty tables of 30 rows make 1500 rows, with a forced page break after each table.
        for (int p = 0; p < 50; ++p) {
            out << "<h2>Overdue items, page " << p + 1 << "</h2><table border=1>";
            for (int r = 0; r < 30; ++r)
                out << "<tr><td>00" << r << "</td><td>A title of some length</td></tr>";
            out << "</table><p style=\"page-break-after: always\"></p>";
        }
        out << "</body></html>";
    }
    fs::path ini = dir.path() / "htmlprint.ini";
    std::ofstream(ini) << "[Output]\nPdfFolder=" << (dir.path() / "pdf").string() << "\n";
    // The offscreen platform lets the Qt program run without a display.
    std::string command = "VORLA_HTMLPRINT_INI='" + ini.string() + "' QT_QPA_PLATFORM=offscreen '" +
                          VORLA_HTMLPRINT_PROGRAM + "' '" + page.string() + "' /PRS=0";
    for (auto _ : state) {
        int rc = std::system(command.c_str());
        benchmark::DoNotOptimize(rc);
    }
}
// Two fixed runs, instead of leaving the number to the library.
BENCHMARK(BM_RenderFiftyPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
