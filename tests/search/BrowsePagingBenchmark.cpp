// Page turns of 16 headings at the browse list's full 2000-line window, without the
// round trip: appending at the bottom (cutting the top) and inserting at the top
// (cutting the bottom).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/ClientSettings.h"
#include "forms/AListBox.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Styles.h"
#include "search/BrowsePaging.h"
#include "support/TempDir.h"

namespace {

// A reply starts with a format line, followed by 16 headings. Kind and flags fill the first ten
// positions; then come two nine-digit numbers, the second one zero.
std::vector<std::string> Page(long first) {
    std::vector<std::string> reply{"FORMAT"};
    char line[64];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(line, sizeof line, "IND  Y    %09ld000000000 Heading %ld", first + i, first + i);
        reply.emplace_back(line);
    }
    return reply;
}

// The order of setup matters: font.ini has to exist under the install root before the font table
// is built, and the table has to be set before the list is created.
struct Host {
    vorla::test::TempDir dir;
    std::unique_ptr<FontTable> fonts;
    vorla::win::Window parent;
    std::unique_ptr<AListBox> list;
    Host() {
        vorla::win::EnsureApplication();
        std::filesystem::create_directories(dir.path() / "vorlacom" / "tab");
        SetInstallRoot(dir.path().string());
        std::ofstream(dir.path() / "vorlacom" / "tab" / "font.ini")
            << "ListBox##            0000  FFFF  DejaVu Sans                    N N N 13 DEFAULT_CHARSET\n";
        fonts = std::make_unique<FontTable>(0);
        SetFontTable(fonts.get());
        parent.Create("generic", "", vorla::win::style::Popup, {0, 0, 640, 480}, nullptr, 0);
        list = std::make_unique<AListBox>(&parent, 100, false, true);
        list->ClearFlag();
        list->CreateList({0, 0, 600, 400});
        list->Initialize();
        // 2000 lines are 125 pages of 16, so the loop ends exactly at the full window.
        for (long n = 1; list->GetCount() < kBrowseWindowLines; n += 16) AppendBrowsePage(*list, Page(n));
    }
    ~Host() {
        // The list goes first, while the font table is still registered and alive; the members are
        // destroyed only after this body.
        list.reset();
        SetFontTable(nullptr);
    }
};

void BM_BrowsePageDownAtFullWindow(benchmark::State& state) {
    Host host;
    long next = 100000;
    for (auto _ : state) {
        // Building the page is part of the measured time, while filling the window in Host is not.
        // Numbers from 100000 on keep clear of the 1 to 2000 already listed.
        AppendBrowsePage(*host.list, Page(next));
        next += 16;
        benchmark::DoNotOptimize(host.list->GetCount());
    }
}
BENCHMARK(BM_BrowsePageDownAtFullWindow)->Unit(benchmark::kMillisecond);

void BM_BrowsePageUpAtFullWindow(benchmark::State& state) {
    Host host;
    long first = 1000000;
    for (auto _ : state) {
        InsertBrowsePageAtTop(*host.list, Page(first));
        // The pages run downwards, so each one ends just before the first number of the page
        // inserted before it.
        first -= 16;
        benchmark::DoNotOptimize(host.list->GetCount());
    }
}
BENCHMARK(BM_BrowsePageUpAtFullWindow)->Unit(benchmark::kMillisecond);

}  // namespace

