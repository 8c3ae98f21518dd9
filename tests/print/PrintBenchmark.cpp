// Cutting and naming a large printout: 20 MB in 10,000 sections (goal: under 2 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "print/PrintManager.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// Measures splitting one large printout into section files and naming them, with a temporary
// installation and profile set up beforehand. Each round checks that all 10,000 sections came out
// and clears the history folder while the clock is stopped. The settings are process-wide and are
// reset at the end.
static void BM_CutAndNameLargePrintout(benchmark::State& state) {
    vorla::test::TempDir dir;
    fs::create_directories(dir.path() / "root" / "vorlacom" / "tab");
    fs::create_directories(dir.path() / "profile" / "vorlacom" / "tab");
    SetProgramKind(kProgramCirculation);
    SetInstallRoot((dir.path() / "root").string());
    SetProfileDirectory((dir.path() / "profile").string());
    std::ofstream(dir.path() / "profile" / "vorlacom" / "tab" / "vorlacom.ini")
        << "[Print]\nTempDir=" << (dir.path() / "temp").string() << "\n";
    std::string section;
    section += "## - PLAIN,L01\nLOAN RECEIPT - 12/05\n";
    while (section.size() < 2000) section += std::string(79, 'x') + "\n";
    // A section has 36 bytes of header and title plus 25 lines of 80, or 2036 bytes, so the whole
    // file is about 20.4 MB.
    std::string printout;
    printout.reserve(section.size() * 10000);
    for (int i = 0; i < 10000; ++i) printout += section;
    fs::path file = dir.path() / "profile" / "pelvo" / "files" / "LIB01" / "print" / "big.prn";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << printout;
    std::ostringstream log;
    PrintManager manager(nullptr);
    manager.SetLogFile(&log);
    for (auto _ : state) {
        manager.SplitPrintoutFile("LIB01", "big.prn");
        int empty = manager.NameSectionFiles();
        benchmark::DoNotOptimize(empty);
        state.PauseTiming();
        if (manager.SectionFiles().size() != 10000)
            state.SkipWithError("wrong section count");
        // Without this, later rounds would work in a folder already holding 10,000 files and
        // measure something else.
        fs::remove_all(manager.HistoryFolder("LIB01"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(printout.size()));
    // The temporary folder disappears with this function, so the settings must not go on pointing
    // into it.
    SetProfileDirectory("");
    SetInstallRoot("");
}
BENCHMARK(BM_CutAndNameLargePrintout)->Unit(benchmark::kMillisecond)->Iterations(3);
