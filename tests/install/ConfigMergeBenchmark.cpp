// Merging a full message table with its translation; goal: under 200 ms.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "configmerge/ConfigMerge.h"

namespace {

std::vector<std::string> MessageTable(int entries, const char* text) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(entries));
    for (int i = 0; i < entries; ++i) {
        std::string key = "MSG" + std::to_string(i);
        key.resize(30, ' ');
        std::string title = "Title";
        title.resize(29, ' ');
        lines.push_back(key + " " + title + text + " %s of %d");
    }
    return lines;
}

void BM_MergeMessageTable(benchmark::State& state) {
    const auto fresh = MessageTable(20000, "Item");
    const auto translated = MessageTable(20000, "Exemplar");
    for (auto _ : state) {
        auto out = vorla::install::MergeTextTableLines(vorla::install::TextTableKind::Message, fresh,
                                                       translated, {});
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_MergeMessageTable)->Unit(benchmark::kMillisecond);

}  // namespace
