// The administration client's start-up to its frame (goal: under 0.5 s) and a
// 5,000-line Window.dat read, edited and written (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "support/TempDir.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/LanguageTableRecords.h"
#include "support/ShippedPictures.h"

namespace {

namespace fs = std::filesystem;

// An installation of the shipped resources in a private folder, the administration
// client's session set.
void Install(const fs::path& root, const fs::path& profile) {
    // The session setters at the end change process-wide values, so each benchmark clears the
    // login, profile folder and root when it ends.
    for (const char* program : {"vorlacom", "vorlaadm"}) {
        fs::create_directories(root / program);
        fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root, program);
    }
    fs::create_directories(profile);
    // Written after the copy, which would otherwise put the shipped file back over this one.
    std::ofstream(root / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::trunc)
        << "[Main]\nVersion=20.1\nActivateSplashWindow=N\n";
    SetProgramKind(kProgramAdministration);
    SetInstallRoot(root.string());
    SetProfileDirectory(profile.string());
    SetProfileName("default");
    SetClientVersion("20.1");
    SetStaffLogin("DEMO", "demo");
}

// Installation and application set-up stay outside the timed loop. One iteration covers the
// application object, registration, the frame, the three list steps and also the frame's
// destruction.
void BM_StartupToFrame(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::win::EnsureApplication();
    Install(dir.path() / "root", dir.path() / "profile");
    vorla::win::UseManualClock(true);
    vorla::win::ScopedModalScript script;
    for (auto _ : state) {
        vorla::admin::AdminApp app;
        vorla::admin::RegisterAdminProgram();
        auto frame = std::make_unique<vorla::admin::CMainFrame>();
        if (!frame->LoadFrame()) {
            state.SkipWithError("the frame did not start");
            // A range-for benchmark loop does not stop by itself after SkipWithError; the break
            // leaves it and still reaches the clean-up below.
            break;
        }
        app.LoadApplicationList();
        app.RemoveMissingApplications();
        app.LoadLanguageList();
        benchmark::DoNotOptimize(app.ApplicationNames.size());
        // The window goes before its object, and both go before the application object declared at
        // the top of the iteration.
        frame->Destroy();
        frame.reset();
    }
    vorla::win::UseManualClock(false);
    SetStaffLogin("", "");
    SetProfileDirectory("");
    SetInstallRoot("");
}
BENCHMARK(BM_StartupToFrame)->Unit(benchmark::kMillisecond);

// Each iteration writes back to the file it read, so from the second one on entry 2500 already
// holds the edited text. The size check thus also shows that writing lost or added no entry.
void BM_WindowDatReadEditWrite(benchmark::State& state) {
    vorla::test::TempDir dir;
    Install(dir.path() / "root", dir.path() / "profile");
    const fs::path path = dir.path() / "Window.dat";
    {
        // The inner block closes the stream, so the whole file is on disk before the first read.
        std::ofstream out(path, std::ios::binary);
        out << "! Columns  1-40: id (dialog.control.attribute, dialog.attribute, global.*)\r\n"
               "! Column     41: flag\r\n"
               "! Columns 42-  : text; \\n stands for a line break\r\n"
               "! Lines that begin with ! or a blank are comments.\r\n\r\n";
        for (int i = 0; i < 5000; ++i) {
            std::string key = "Dialog" + std::to_string(i / 20) + ".Static.Control" + std::to_string(i % 20);
            key.resize(40, ' ');
            // The blank after the key fills column 41, the flag, and the text starts at column 42.
            // The byte E9 is an accented letter in a single-byte code page and would not be valid
            // UTF-8 here.
            out << key << " A text of line " << i << " with caf\xE9 in it\r\n";
        }
    }
    for (auto _ : state) {
        vorla::admin::LanguageTableSet set;
        if (vorla::admin::ReadWindowTable(path.string(), set, nullptr) != 1 || set.window.size() != 5000) {
            state.SkipWithError("the table was not read");
            break;
        }
        set.window[2500].text = "Edited";
        set.window[2500].edited = true;
        if (!vorla::admin::WriteLanguageTable(vorla::admin::TableKind::Window, set, path.string(), nullptr)) {
            state.SkipWithError("the table was not written");
            break;
        }
    }
    SetStaffLogin("", "");
    SetProfileDirectory("");
    SetInstallRoot("");
}
BENCHMARK(BM_WindowDatReadEditWrite)->Unit(benchmark::kMillisecond);

}  // namespace
