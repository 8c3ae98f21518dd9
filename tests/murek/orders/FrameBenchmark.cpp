// The acquisitions client's start-up, from the frame's construction to the shown frame
// with its library selected against the stand-in server (target under 0.5 s), and a
// switch between two main tabs with their trees and pages (target under 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"

namespace {

class BenchmarkFrame : public AcquisitionsFrameFixture {
  public:
    void TestBody() override {}
    // An installation's files were written long before the client starts.
    void Prepare() {
        SetUp();
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            if (entry.is_regular_file(ec))
                std::filesystem::last_write_time(entry.path(), hourAgo, ec);
    }
    bool Start() { return StartFrame(); }
    vorla::murek::AcquisitionsMainFrame& Frame() { return *frame_; }
    void Close() { frame_.reset(); }
    void Stop() { TearDown(); }
};

void BM_StartupToSelectedLibrary(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    for (auto _ : state) {
        if (!fixture.Start())
            state.SkipWithError("the frame did not start");
        state.PauseTiming();
        fixture.Close();
        state.ResumeTiming();
    }
    fixture.Stop();
}
BENCHMARK(BM_StartupToSelectedLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TabSwitch(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    if (!fixture.Start()) {
        state.SkipWithError("the frame did not start");
        fixture.Stop();
        return;
    }
    int tab = 0;
    for (auto _ : state) {
        tab = tab == 0 ? 4 : 0;
        fixture.Frame().ShowMainTab(tab, -1);
    }
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
