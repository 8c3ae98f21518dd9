// A roster of 5,000 potential partners paged to its end from the stand-in server, 50
// entries a part (goal: under 200 ms beyond the round trips).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "RosterFixture.h"

namespace {

// The CPU time of the calling thread (the client's side of the paging), in ms: a loaded
// machine stretches the wall time, not this.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

using namespace vorla::norrel;

class RosterBench : public test::RosterFixture {
  public:
    void TestBody() override {}
    void Prepare(long entries) {
        SetUp();
        page_ = 50;
        roster_.clear();
        for (long n = 0; n < entries; ++n)
            roster_.push_back({{"ILL-UNIT", "BOOK", 1 + n / 99, 1 + n % 99, "N"}, "P" + std::to_string(n)});
        Open();
    }
    void Stop() { TearDown(); }
    AdminPotentialPartner& List() { return *list_; }
    std::size_t Parts() const { return SentOf<C0869Record>("C0869").size(); }
    // One part asked for alone: the cost of a round trip.
    double RoundTripMs() {
        auto& request = C0869Request::Instance();
        vorla::requests::RequestResult out;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) request.Execute(out, "START", "LIB01", "ILL-UNIT", "", "", "", 0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 20;
    }
};

void BM_Roster5000PagedToItsEnd(benchmark::State& state) {
    RosterBench fixture;
    fixture.Prepare(5000);
    const double trip = fixture.RoundTripMs();
    double beyond = 0;
    double clientCpu = 0;
    std::size_t parts = 0;
    for (auto _ : state) {
        fixture.List().OnClear();
        const std::size_t before = fixture.Parts();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        while (fixture.List().List().LineCount() < 5000) {
            const int lines = fixture.List().List().LineCount();
            fixture.List().OnMoreLines();
            if (fixture.List().List().LineCount() == lines)
                break;
        }
        clientCpu = ThreadCpuMs() - cpuStart;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        parts = fixture.Parts() - before;
        beyond = ms - static_cast<double>(parts) * trip;
        if (fixture.List().List().LineCount() != 5000)
            state.SkipWithError("the roster did not reach its end");
    }
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["round_trip_ms"] = trip;
    state.counters["beyond_round_trips_ms"] = beyond;
    state.counters["client_cpu_ms"] = clientCpu;
    fixture.Stop();
}
BENCHMARK(BM_Roster5000PagedToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
