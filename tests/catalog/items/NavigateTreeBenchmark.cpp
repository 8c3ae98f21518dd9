// The navigation tree built from a full C1506 reply of 800 entries.
#include <benchmark/benchmark.h>

#include "catalog/records/items/NavigateTree.h"
#include "platform/win/Application.h"

namespace {

using vorla::catalog::NavigateTree;
using vorla::catalog::NavigationLibraries;
using vorla::catalog::TreeEntry;

// Entry 0 is the root. Entries 1, 41, 81 and so on are level 1, those ending in 2 are level 2, and
// the rest are level 3, so entry 43 follows the level 2 entry 42.
std::vector<TreeEntry> FullReply() {
    std::vector<TreeEntry> entries;
    for (int i = 0; i < 800; ++i) {
        TreeEntry e;
        // A record, its administrative records, each with item groups and items.
        e.level = i == 0 ? 0 : (i % 40 == 1 ? 1 : (i % 10 == 2 ? 2 : 3));
        // Five characters of library, nine digits of record number, then six digits; starting at
        // 100000 keeps that last part six wide without padding.
        e.recordKey = (e.level == 0 ? "DEMO " : "DEMOA") + std::string("000001001") + std::to_string(100000 + i);
        e.linkKind = e.level == 0 ? "BIB" : e.level == 1 ? "ADM" : e.level == 2 ? "ITEMS" : "Z30";
        e.text = "Entry " + std::to_string(i) + " of the linked records";
        e.firstFlag = e.level == 3 ? "Y" : "N";
        e.number = i % 14;
        e.secondFlag = i == 799 ? "Y" : "N";
        entries.push_back(e);
    }
    return entries;
}

void BM_NavigateTree800(benchmark::State& state) {
    vorla::win::EnsureApplication();
    vorla::win::Window host;
    host.Create("generic", "", vorla::win::style::Popup | vorla::win::style::Visible, {0, 0, 300, 600}, nullptr, 0);
    // Declared after its host, so it is destroyed first.
    NavigateTree tree;
    tree.CreateNavigateTree(host, 100, {0, 0, 300, 600});
    const std::vector<TreeEntry> entries = FullReply();
    NavigationLibraries libraries;
    // The root's library must be known here, or the root and the entries below it would be hidden.
    libraries.known = [](const std::string& code) { return code == "DEMO"; };
    for (auto _ : state) {
        tree.BuildFromEntries(entries, 1, libraries);
        benchmark::DoNotOptimize(tree.GetCount());
    }
    // Read after the last pass; hidden entries would make it less than 800.
    state.counters["nodes"] = tree.GetCount();
}
BENCHMARK(BM_NavigateTree800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
