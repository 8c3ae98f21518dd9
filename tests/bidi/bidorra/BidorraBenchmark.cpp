// Cost of one reordering call: the copy-only path of text without
// right-to-left characters against the full resolution of mixed text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bidi/bidorra/Bidorra.h"

namespace {

// Appends whole copies of line until the text has at least range(0) units, so the real length can
// exceed the argument: 64 with the 39-unit Latin line gives 78. The item rate is therefore
// computed from text.size().
void Run(benchmark::State& state, const std::u16string& line) {
    std::u16string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += line;
    }
    std::vector<char16_t> logical(text.size() + 1);
    std::vector<char16_t> visual(text.size() + 1);
    std::vector<int> map(text.size());
    std::vector<int> levels(text.size());
    for (auto _ : state) {
        // LogicalToVisual rewrites its input in place, so each iteration needs a fresh copy and
        // terminator. The copying is part of the measured time.
        std::copy(text.begin(), text.end(), logical.begin());
        logical[text.size()] = 0;
        LogicalToVisual(logical.data(), 0, visual.data(), map.data(), levels.data());
        benchmark::DoNotOptimize(visual.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void LatinText(benchmark::State& state) { Run(state, u"Title of a record, 2nd edition (1999). "); }
void MixedText(benchmark::State& state) {
    Run(state, u"\u05E1\u05E4\u05E8 (\u05DE\u05D4\u05D3\u05D5\u05E8\u05D4 2) and 12+3 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 ");
}

BENCHMARK(LatinText)->Arg(64)->Arg(4096);
BENCHMARK(MixedText)->Arg(64)->Arg(4096);

}  // namespace
