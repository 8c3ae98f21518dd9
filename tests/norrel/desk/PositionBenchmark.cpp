// Positioning the borrowing list on a request 20,000 lines into its set, paged from the
// stand-in server 40 lines a call (goal: under 300 ms beyond the round trips).
#include <benchmark/benchmark.h>

#include <chrono>

#include "RequestDeskFixture.h"

namespace {

using namespace vorla::norrel;

class PositionFixture : public test::RequestDeskFixture {
  public:
    // Google Test leaves this pure virtual; the empty body lets the benchmark create the fixture
    // as a plain object, without a test runner.
    void TestBody() override {}
    // Line n carries number n, so request 20000 stands at position 20000. With no runner, SetUp is
    // called by hand here and Stop must be called at the end.
    void Prepare(long lines) {
        SetUp();
        for (long n = 1; n <= lines; ++n) borLines_.push_back(test::BorrowingLine{n, "NEW"}.Line());
        OpenBorrowing();
    }
    void Stop() { TearDown(); }
    BorRequestList& List() { return *listB_; }
    void SetCurrent(long number) { selection_->SetCurrentBorrowing(number); }
    int Pages() const { return pagesServed_; }
    // One page asked for alone: the cost of a round trip.
    double RoundTripMs() {
        auto& request = C0863Request::Instance();
        request.SetFilter("LIB01", "ILL-UNIT", 41, "");
        const auto start = std::chrono::steady_clock::now();
        vorla::requests::RequestResult out;
        // Asks for positions 1, 41 and so on up to 761, so the mean is taken over twenty different
        // pages.
        for (int i = 0; i < 20; ++i) request.FetchPage(out, 1 + 40 * i, 40);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 20;
    }
};

void BM_PositionOnRequest20000LinesIn(benchmark::State& state) {
    PositionFixture fixture;
    fixture.Prepare(20000);
    const double trip = fixture.RoundTripMs();
    double beyond = 0;
    int pages = 0;
    for (auto _ : state) {
        fixture.SetCurrent(20000);
        const int before = fixture.Pages();
        const auto start = std::chrono::steady_clock::now();
        fixture.List().RefreshForm();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        pages = fixture.Pages() - before;
        // With 3 pages, a 2 ms trip and 10 ms in all, 4 ms remain. Pages are a difference because
        // the counter runs on through the trip measurement and earlier iterations.
        beyond = ms - pages * trip;
        if (fixture.List().Current().number != 20000)
            state.SkipWithError("not positioned on the request");
    }
    // The counters show the last iteration, since the values are overwritten and not summed.
    state.counters["pages"] = pages;
    state.counters["round_trip_ms"] = trip;
    state.counters["beyond_round_trips_ms"] = beyond;
    fixture.Stop();
}
BENCHMARK(BM_PositionOnRequest20000LinesIn)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
