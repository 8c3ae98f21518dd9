// Sorting 100,000 entries of each list kind by each option (goal: under 50 ms each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "search/JobMgrSortOrders.h"

namespace {

constexpr int kEntries = 100000;

std::vector<JobMgrLclFile> LocalFiles() {
    std::mt19937 random(7);
    std::vector<JobMgrLclFile> files(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        files[i].name = "File_" + std::to_string(random() % 1000000) + ".prn";
        files[i].date = 20200101 + static_cast<int32_t>(random() % 70000);
        files[i].time = static_cast<int32_t>(random() % 2400);
        files[i].size = static_cast<int64_t>(random()) * 3;
    }
    return files;
}

std::vector<std::string> ServerLines() {
    std::mt19937 random(11);
    std::vector<std::string> lines;
    char line[64];
    for (int i = 0; i < kEntries; ++i) {
        std::snprintf(line, sizeof line, "F%08u%04u%-9uprint_%u.lst", 20200101 + static_cast<unsigned>(random() % 70000),
                      static_cast<unsigned>(random() % 2400), static_cast<unsigned>(random() % 999999999),
                      static_cast<unsigned>(random() % 1000000));
        lines.emplace_back(line);
    }
    return lines;
}

void BM_SortLocalFiles(benchmark::State& state) {
    static const std::vector<JobMgrLclFile> files = LocalFiles();
    // The list is built and freed outside the timed part.
    std::vector<std::unique_ptr<JobMgrLclFile>> list;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        list.reserve(files.size());
        for (const auto& f : files) list.push_back(std::make_unique<JobMgrLclFile>(f));
        state.ResumeTiming();
        SortJobMgrLclFiles(list, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(list.front().get());
    }
}
BENCHMARK(BM_SortLocalFiles)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_SortServerFiles(benchmark::State& state) {
    static const std::vector<std::string> lines = ServerLines();
    // The list is built and freed outside the timed part.
    std::vector<std::unique_ptr<JobMgrRmtFile>> list;
    for (auto _ : state) {
        state.PauseTiming();
        list.clear();
        list.reserve(lines.size());
        for (const auto& l : lines) list.push_back(std::make_unique<JobMgrRmtFile>(JobMgrRmtFile::FromLine(l)));
        state.ResumeTiming();
        SortJobMgrRmtFiles(list, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(list.front().get());
    }
}
BENCHMARK(BM_SortServerFiles)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
