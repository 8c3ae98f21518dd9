// A loan at the desk as a scanner gives it: from the Enter after the item's code to the
// session line drawn, against the demo server on loopback (target under 50 ms at the
// median). The item is returned between the iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ClientUtilities.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/requests/ReturnServices.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "core/RequestResult.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "support/ShippedPictures.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the whole text is on disk
// when the function returns. Binary mode keeps each "\n" as a single byte, and trunc replaces a
// file already there.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Everything before the loop is outside the timing, which starts when the loop does. The library
// calls the function once more for each repetition, so each one gets a new folder, database and
// server.
void BM_LoanFromItemEnterToLineDrawn(benchmark::State& state) {
    win::EnsureApplication();
    vorla::test::TempDir dir;
    const fs::path root = dir.path() / "root";
    // The benchmark works on its own copy of the program folders, so the settings written below
    // don't touch the shared test resources.
    for (const char* program : {"vorlacom", "pelvo"}) {
        fs::create_directories(root / program);
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root, program);
    }
    std::string whyNot;
    vorla::demo::DemoDatabase database;
    if (!database.Open((dir.path() / "demo.sqlite").string(), "demo", whyNot)) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    vorla::demo::DemoServices services(database, 20240315);
    vorla::demo::DemoServerOptions options;
    options.idleMilliseconds = 30000;
    vorla::demo::DemoServer server(options, services);
    if (!server.Start(whyNot)) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    // These files are written after the copy, which overwrites existing files and could otherwise
    // replace them. The library line also needs the port, which is asked of the server once it has
    // started.
    WriteFile(root / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
    WriteFile(root / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", "127.0.0.1:" + std::to_string(server.Port())) +
                  "\n");
    WriteFile(root / "pelvo" / "tab" / "per_lib.ini", "DEMO\n");
    WriteFile(root / "vorlacom" / "tab" / "conv_lng.dat", "ENG L English\n");
    vorla::CloseAllSockets();
    SetProgramKind(kProgramCirculation);
    SetInstallRoot(root.string());
    SetProfileDirectory(root.string());
    SetProfileName("default");
    SetClientVersion("20.1");
    SetStaffLogin("DEMO", "demo");
    vorla::SetMainToolBarsMode(1);
    DeskSettings::SetSoundPlayer([](const SoundSlot&) { return 1; });
    RegisterLoanDeskViews();
    RegisterReturnDeskViews();
    win::ScopedModalScript script;
    {
        auto frame = std::make_unique<PelvoMainFrame>();
        if (!frame->LoadFrame()) {
            state.SkipWithError("the frame did not start");
            return;
        }
        frame->Move({0, 0, 1000, 640});
        frame->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
        // P0004 is entered once, before the loop, so a pass measures only the item's Enter.
        win::testing::TypeText("P0004");
        win::testing::PressKey(win::vk::Return);
        auto* loans = frame->LoanPages().ViewAs<LoanSession>("LoanSession");
        for (auto _ : state) {
            state.PauseTiming();
            // The count is taken anew at each pass: with 4 lines before, the check below expects
            // exactly 5. The -1 only fills in for a null view, which that check tests first.
            const int before = loans != nullptr ? loans->SessionList().LineCount() : -1;
            win::testing::TypeText("B1001");
            state.ResumeTiming();
            win::testing::PressKey(win::vk::Return);
            // The line drawn: what the loan posted is carried out and painted.
            while (win::PumpWaitingMessages()) {
            }
            state.PauseTiming();
            if (loans == nullptr || loans->SessionList().LineCount() != before + 1)
                state.SkipWithError("the loan was not made");
            // The return goes to the server as a direct request, not through the desk's window, so
            // that B1001 can be lent again in the next pass.
            vorla::requests::RequestResult out;
            C0442Request ret;
            ret.Barcode() = "B1001";
            ret.Execute(out, "DEMO", "RET-PELVO", "", ret.Barcode(), false, 0, 0);
            // The loop stops the timer itself after the last pass, so a pass must end with it
            // running.
            state.ResumeTiming();
        }
        // The frame goes before the player, sockets and folders it was started with are reset.
        frame.reset();
    }
    DeskSettings::SetSoundPlayer(nullptr);
    vorla::CloseAllSockets();
    SetProfileDirectory("");
    SetInstallRoot("");
    vorla::SetMainToolBarsMode(0);
}
// Three repetitions of 30 loans make 90 in all. The reported median is that of the three
// per-repetition averages, not of the 90 single loans.
BENCHMARK(BM_LoanFromItemEnterToLineDrawn)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
