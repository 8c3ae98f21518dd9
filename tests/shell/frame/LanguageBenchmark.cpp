// The interface language change of a whole main frame: new text tables, command
// definitions and accelerators, translated menus and every window's texts (target:
// well under 50 ms).
#include <benchmark/benchmark.h>

#include "FrameFixture.h"

namespace {

class BenchmarkFrame : public FrameFixture {
  public:
    void TestBody() override {}
    void Start() {
        SetUp();
        StartFrame();
    }
    void Stop() { TearDown(); }
    ProbeFrame& Frame() { return *frame_; }
};

void BM_LanguageChange(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Start();
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        benchmark::DoNotOptimize(fixture.Frame().OnLanguageChanged(index));
    }
    fixture.Stop();
}
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMillisecond);

}  // namespace
