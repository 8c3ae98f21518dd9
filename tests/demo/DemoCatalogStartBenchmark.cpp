// The cataloguing client's start-up in this process against a demo server:
// from making the frame to its library selected with the administrative
// library, and the memory the process holds afterwards (MB resident).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/editor/CatalogMainFrame.h"
#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "support/ShippedPictures.h"

namespace {

namespace fs = std::filesystem;
using namespace vorla;
using namespace vorla::demo;

// The stream is a temporary, closed at the end of its statement, so the file is complete before
// the client reads it.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    // The first two numbers of statm are the total and the resident size in pages. With pages of
    // 4096 bytes, 25600 resident pages give 100 MB. If the file cannot be read, the result is 0.
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The installation, the demo server and the session, for the whole run.
struct Installation {
    // The order of the members matters: root is built from dir, and destruction runs backwards, so
    // the server goes before the services and the database it works on, and the folder goes last.
    test::TempDir dir;
    fs::path root = dir.path() / "root";
    DemoDatabase database;
    std::unique_ptr<DemoServices> services;
    std::unique_ptr<DemoServer> server;
    // Set at the very end of the constructor; every early return leaves it false, and the
    // benchmark checks it before using anything.
    bool ok = false;

    Installation() {
        win::EnsureApplication();
        for (const char* program : {"vorlacom", "catalog"}) {
            fs::create_directories(root / program);
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root, program);
        }
        std::string whyNot;
        if (!database.Open((dir.path() / "demo.sqlite").string(), "demo", whyNot))
            return;
        services = std::make_unique<DemoServices>(database, 20240315);
        DemoServerOptions options;
        options.fileFolder = FileFolderOf((dir.path() / "demo.sqlite").string());
        if (!PrepareServerFiles(database, options.fileFolder, whyNot))
            return;
        server = std::make_unique<DemoServer>(options, *services);
        if (!server->Start(whyNot))
            return;
        // The port is known once the server has started, so the library list that carries it is
        // written after that.
        const std::string where = "127.0.0.1:" + std::to_string(server->Port());
        Write(root / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root / "vorlacom" / "tab" / "library.ini",
              test::LibraryLine("Vorla Demo Library", "DEMO", where) + "\n" +
                  test::LibraryLine("Vorla Demo Administration", "DEMOA", where) + "\n");
        Write(root / "catalog" / "tab" / "per_lib.ini", "DEMO\n");
        Write(root / "catalog" / "tab" / "catalog.ini", "[OffLine]\nOffLine=N\n");
        CloseAllSockets();
        SetProgramKind(kProgramCataloguing);
        SetInstallRoot(root.string());
        SetProfileDirectory(root.string());
        SetProfileName("default");
        SetClientVersion("20.1");
        SetStaffLogin("DEMO", "demo");
        win::UseManualClock(true);
        RegisterCommonStart();
        catalog::RegisterCatalogProgram();
        ok = true;
    }
};

void BM_StartToLibrarySelected(benchmark::State& state) {
    // Built on the first call and kept, so the server and the files are set up before the timed
    // loop begins.
    static Installation installation;
    if (!installation.ok) {
        state.SkipWithError("no demo installation");
        return;
    }
    win::ScopedModalScript script;
    double mb = 0;
    for (auto _ : state) {
        auto frame = std::make_unique<catalog::CatalogMainFrame>();
        // The conditions run in order: the frame loads, it has a library, and DEMO is selected
        // only if it is not the current one already.
        if (!frame->LoadFrame() || frame->GetCurrentLibrary().empty() ||
            (frame->GetCurrentLibrary() != "DEMO" && frame->SelectLibrary("DEMO") != 1)) {
            state.SkipWithError("the frame did not start with its library");
            return;
        }
        if (frame->GetAdminLibrary() != "DEMOA") {
            state.SkipWithError("no administrative library");
            return;
        }
        // Measuring the memory and taking the frame down do not count as start-up, so the clock
        // stands still for both. The memory is read before the reset, while the frame is alive.
        state.PauseTiming();
        mb = ResidentMb();
        frame.reset();
        state.ResumeTiming();
    }
    // Each pass overwrites the value, so the counter shows the last start and not an average.
    state.counters["MB resident"] = mb;
}

// The number of starts is fixed, so the library does not choose it from the time a pass takes.
BENCHMARK(BM_StartToLibrarySelected)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
