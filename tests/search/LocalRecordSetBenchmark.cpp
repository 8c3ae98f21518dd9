// Saving and loading a full local record set (4000 documents) through its XML file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "search/LocalRecordSet.h"
#include "support/TempDir.h"

namespace {

LocalRecordSet FullSet() {
    LocalRecordSet set;
    std::vector<std::int32_t> documents;
    for (std::int32_t i = 0; i < 4000; ++i) documents.push_back(100000 + i * 7);
    set.Add("ABC50", "BIB", documents);
    set.SetNote("Reading list & more <draft>");
    return set;
}

void BM_SaveLocalSet(benchmark::State& state) {
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "mine.xml").string();
    const LocalRecordSet set = FullSet();
    for (auto _ : state) benchmark::DoNotOptimize(LocalSetFile::Write(path, set));
}
BENCHMARK(BM_SaveLocalSet)->Unit(benchmark::kMillisecond);

void BM_LoadLocalSet(benchmark::State& state) {
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "mine.xml").string();
    LocalSetFile::Write(path, FullSet());
    for (auto _ : state) {
        LocalRecordSet read;
        benchmark::DoNotOptimize(LocalSetFile::Read(path, read));
    }
}
BENCHMARK(BM_LoadLocalSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
