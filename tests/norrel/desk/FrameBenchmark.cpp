// The interlibrary-loan client's start-up, from the frame's construction to the shown
// frame with its library and unit selected against the stand-in server (target under
// 0.5 s and 80 MB), and a status tree's refill of 1000 statuses and 1000 message kinds
// (target under 100 ms).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "NorrelFrameFixture.h"

namespace {

// Lets benchmarks drive the tests' frame fixture by hand. Prepare does the set-up once, Start and
// Close may then alternate as often as needed, and Stop ends it. One benchmark times Start alone;
// the other starts a single frame and times its status tree's refills. A reply must be set before
// the call that asks for it.
class BenchmarkFrame : public NorrelFrameFixture {
  public:
    // GoogleTest leaves this pure virtual, so without a body the class could not be instantiated.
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
    vorla::norrel::InterlibraryMainFrame& Frame() { return *frame_; }
    void Close() { frame_.reset(); }
    void Stop() { TearDown(); }
    void FullStatusReply() {
        Reply<vorla::norrel::C0864Record>("", [](vorla::norrel::C0864Record& r) {
            r.statusCount = 1000;
            r.messageCount = 1000;
            for (std::size_t i = 0; i < 1000; ++i) {
                // Codes repeat every hundred while texts and counts stay distinct: i = 100 gives
                // S0 again, "Status 100", 100, and a last value of 1 because 100 % 3 is 1.
                r.statusNodes[i] = {"S" + std::to_string(i % 100), "Status " + std::to_string(i),
                                    static_cast<long>(i), i % 3 == 1 ? 1L : 0L};
                r.messageNodes[i] = {std::to_string(i % 100), "Message " + std::to_string(i), static_cast<long>(i)};
            }
        });
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the whole process's high-water mark, so it never
    // falls between iterations.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StartupToSelectedLibrary(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    for (auto _ : state) {
        if (!fixture.Start())
            state.SkipWithError("the frame did not start");
        // Destroying the frame stays out of the measured time, and each iteration builds a new
        // one.
        state.PauseTiming();
        fixture.Close();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMegabytes();
    fixture.Stop();
}
BENCHMARK(BM_StartupToSelectedLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StatusTreeRefill(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    fixture.FullStatusReply();
    if (!fixture.Start()) {
        state.SkipWithError("the frame did not start");
        // No test runner calls TearDown here, so the early return has to.
        fixture.Stop();
        return;
    }
    fixture.Frame().ShowMainTab(0, 0);
    // Status mode is entered before the loop, so making the tree is not timed.
    fixture.Frame().GetTabs()->SetMode(1);
    vorla::norrel::StatusTree& tree = *fixture.Frame().GetTabs()->GetStatusTree(0);
    for (auto _ : state) tree.Refill();
    // Read before Close destroys the frame the tree was reached through.
    state.counters["items"] = tree.GetCount();
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_StatusTreeRefill)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
