// Comparing two 10,000-line tables (goal: under 0.5 s): a few lines changed, removed and
// inserted, so that most keys are found by the forward search.
#include <benchmark/benchmark.h>

#include "vorlaadm/tables/controls/TableDifferences.h"

namespace {

using namespace vorlaadm::tables;

std::vector<DiffInputLine> Table(int count, int every, const char* changed) {
    std::vector<DiffInputLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (every > 0 && i % every == 7)
            continue;  // removed on this side
        DiffInputLine line;
        line.fields = {"K" + std::to_string(i), "Loan rule " + std::to_string(i), i % 97 == 0 ? changed : "28", "Y"};
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_CompareTenThousandLines(benchmark::State& state) {
    const std::vector<DiffInputLine> left = Table(10000, 500, "14");
    const std::vector<DiffInputLine> right = Table(10000, 333, "21");
    const DiffColours colours{};
    for (auto _ : state) {
        std::vector<DiffInputLine> l = left;
        std::vector<DiffInputLine> r = right;
        DiffRows rows = CompareTables(l, r, "1,", colours);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CompareTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
