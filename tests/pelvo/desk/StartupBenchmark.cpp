// The circulation client's start-up: from the frame's construction to the shown frame
// with its library selected against the stand-in server (target under 0.5 s), with the
// process's peak memory as a counter (target under 80 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "PelvoFrameFixture.h"

namespace {

class BenchmarkFrame : public PelvoFrameFixture {
  public:
    void TestBody() override {}
    // An installation's files were written long before the client starts: they are
    // dated an hour back, as the settings reader sees them on a workstation.
    void Prepare() {
        SetUp();
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            if (entry.is_regular_file(ec))
                std::filesystem::last_write_time(entry.path(), hourAgo, ec);
    }
    bool Start() { return StartFrame(); }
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
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToSelectedLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
