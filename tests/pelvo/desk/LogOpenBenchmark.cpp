// Opening the circulation log of a patron with 100,000 log lines: one request for the
// first page, placeholders for the rest (the lines arrive as they are drawn).
#include <benchmark/benchmark.h>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskHistoryViews.h"
#include "pelvo/desk/DeskPageSets.h"
#include "platform/win/Application.h"
#include "requests/CirculationLogServices.h"
#include "search/CirculationLog.h"
#include "support/StandInServiceFixture.h"

namespace {

class BenchmarkFrame : public PelvoFrameFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        vorla::pelvo::RegisterHistoryLogViews();
        Reply<vorla::requests::C0177Record>("", [](vorla::requests::C0177Record& r) {
            r.total = 100000;
            r.count = 0;
            r.selectedPosition = 1;
            r.page = vorla::test::Entries({"001L0019070L00000Column"});
        });
        if (!StartFrame())
            return false;
        auto& context = *vorla::pelvo::GetCirculationContext();
        context.libraryCode = "LIB01";
        context.patronId = "P0001";
        return true;
    }
    CirculationLog* Log() {
        frame_->ShowMainTab(vorla::pelvo::PelvoMainFrame::kUserTab, 16);
        return frame_->UserPages().ViewAs<CirculationLog>("CirculationLog");
    }
    int Sent() const { return CountSent("C0177"); }
    void Stop() {
        frame_.reset();
        TearDown();
    }
};

void BM_OpenLogOf100000Lines(benchmark::State& state) {
    BenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    CirculationLog* log = fixture.Log();
    if (log == nullptr) {
        state.SkipWithError("no log form");
        fixture.Stop();
        return;
    }
    int requests = 0;
    for (auto _ : state) {
        // Lines fetched for the last open's drawing are not part of this one.
        state.PauseTiming();
        vorla::win::PumpWaitingMessages();
        state.ResumeTiming();
        const int before = fixture.Sent();
        log->RefreshForm();
        requests = fixture.Sent() - before;
    }
    state.counters["lines"] = log->List().LineCount();
    state.counters["requests"] = requests;
    if (log->List().LineCount() != 100000 || requests != 1)
        state.SkipWithError("the log did not open with one request for 100,000 lines");
    fixture.Stop();
}
BENCHMARK(BM_OpenLogOf100000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
