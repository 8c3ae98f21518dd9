// Opening a module sheet on a 5,000-line Window.dat and sorting it by Default (goal:
// under 100 ms), and updating one language in five modules (goal: under 1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "support/TempDir.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/languages/CommonDictionary.h"
#include "vorlaadm/languages/LanguageFiles.h"
#include "vorlaadm/languages/LanguagePages.h"
#include "vorlaadm/languages/MainLngManagerDlg.h"
#include "support/ShippedPictures.h"

namespace {

namespace fs = std::filesystem;

const char* const kModules[] = {"vorlacom", "vorlaadm", "pelvo", "murek", "catalog"};

void Install(const fs::path& root, const fs::path& profile) {
    for (const char* program : kModules) {
        fs::create_directories(root / program);
        const fs::path shipped = fs::path(VORLA_TEST_RESOURCES_DIR) / program;
        // Programs without shipped resources take pelvo's tables.
        fs::copy(fs::exists(shipped) ? shipped : fs::path(VORLA_TEST_RESOURCES_DIR) / "pelvo", root / program,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root, program);
    }
    fs::create_directories(profile);
    SetProgramKind(kProgramAdministration);
    SetInstallRoot(root.string());
    SetProfileDirectory(profile.string());
}

void BM_SheetOnLargeWindowTableSortedByDefault(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::win::EnsureApplication();
    Install(dir.path() / "root", dir.path() / "profile");
    {
        std::ofstream out(dir.path() / "root" / "pelvo" / "tab" / "eng" / "window.dat", std::ios::binary);
        for (int i = 0; i < 5000; ++i) {
            std::string key = "Dialog" + std::to_string(i) + ".Static.Label";
            key.resize(40, ' ');
            out << key << (i % 3 == 0 ? '#' : ' ') << "Text number " << i << "\r\n";
        }
    }
    vorla::admin::AdminApp app;
    app.ApplicationNames = {"vorlacom", "vorlaadm", "pelvo"};
    app.ApplicationDescriptions = {"", "", ""};
    app.LanguageCodes = {"ENG"};
    app.LanguageNames = {"English"};
    app.LanguageDirections = {"L"};
    vorla::win::ScopedModalScript script;
    for (auto _ : state) {
        vorla::admin::CModulSheet sheet(2, "pelvo", "ENG", "pelvo", nullptr);
        sheet.Load();
        if (!sheet.CreateModeless()) {
            state.SkipWithError("the sheet did not open");
            break;
        }
        auto pages = sheet.ShownPages();
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (pages[static_cast<std::size_t>(i)]->Spec().kind == vorla::admin::TableKind::Window)
                sheet.SetActivePage(i);
        sheet.Page(vorla::admin::TableKind::Window)->SortBy(1);
        sheet.Destroy();
    }
}
BENCHMARK(BM_SheetOnLargeWindowTableSortedByDefault)->Unit(benchmark::kMillisecond);

void BM_UpdateOneLanguageInFiveModules(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::win::EnsureApplication();
    Install(dir.path() / "root", dir.path() / "profile");
    std::vector<std::string> modules(std::begin(kModules), std::end(kModules));
    vorla::admin::LanguageTemplates templates;
    templates.LoadAll(modules);
    vorla::win::ScopedModalScript script;
    for (auto _ : state)
        vorla::admin::UpdateLanguage(templates, "GER", nullptr);
}
BENCHMARK(BM_UpdateOneLanguageInFiveModules)->Unit(benchmark::kMillisecond);

// The common dictionary of five modules of 3,000 lines each (Window.dat and Menu.dat
// lines, half of the texts shared between modules): reading every table and building
// the sorted rows.
void BM_CommonDictionaryOfFiveModules(benchmark::State& state) {
    vorla::test::TempDir dir;
    vorla::win::EnsureApplication();
    Install(dir.path() / "root", dir.path() / "profile");
    std::vector<std::string> modules(std::begin(kModules), std::end(kModules));
    for (std::size_t m = 0; m < modules.size(); ++m) {
        std::string window, menu;
        for (int i = 0; i < 1500; ++i) {
            std::string key = "KEY." + std::to_string(i);
            key.resize(40, ' ');
            // Even lines share their text with the other modules, odd ones are the module's own.
            const std::string text = i % 2 == 0 ? "Shared text number " + std::to_string(i)
                                                : "Text " + std::to_string(i) + " of " + modules[m];
            window += key + "#" + text + "\r\n";
            menu += key + "#&" + text + "\r\n";
        }
        const fs::path tab = dir.path() / "root" / modules[m] / "tab" / "BEN";
        fs::create_directories(tab);
        std::ofstream(tab / "Window.dat", std::ios::binary) << window;
        std::ofstream(tab / "Menu.dat", std::ios::binary) << menu;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        vorla::admin::CommonDictionary dictionary;
        dictionary.Load(modules, "BEN");
        rows = dictionary.RowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CommonDictionaryOfFiveModules)->Unit(benchmark::kMillisecond);

}  // namespace
