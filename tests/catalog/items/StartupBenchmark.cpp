// The cataloguing client's start-up against the demo server: from the frame's
// construction to the shown frame on its library, the first usable screen (goal: under
// 100 ms of CPU), with the process's peak memory as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "ItemsFrameFixture.h"

namespace {

class StartupFrame : public vorla::catalog::test::ItemsFrameFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        return !HasFatalFailure();
    }
    bool Start() { return StartFrame(); }
    void Close() { frame_.reset(); }
    void Stop() { TearDown(); }
};

void BM_StartupToSelectedLibrary(benchmark::State& state) {
    StartupFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("no demo server or session");
        return;
    }
    for (auto _ : state) {
        if (!fixture.Start())
            state.SkipWithError("the frame did not start");
        state.PauseTiming();
        fixture.Close();
        state.ResumeTiming();
    }
    fixture.Stop();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToSelectedLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
