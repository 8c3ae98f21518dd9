// The cataloguing client's start-up against the demo server: from the frame's
// construction to the shown frame on its library, the first usable screen (goal: under
// 100 ms of CPU), with the process's peak memory as a counter. Then typing in the
// started frame: a key into the record bar with the refresh of the command states that
// follows it (every menu command and tool-bar button asked again), and that refresh
// alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "ItemsFrameFixture.h"
#include "catalog/editor/CatalogBars.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace {

class StartupFrame : public vorla::catalog::test::ItemsFrameFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        return !HasFatalFailure();
    }
    bool Start() { return StartFrame(); }
    vorla::catalog::CatalogMainFrame* Frame() { return frame_.get(); }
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

// A key typed into the record bar's number field and the refresh it brings.
void BM_KeyTypedWithTheCommandStatesRefresh(benchmark::State& state) {
    StartupFrame fixture;
    if (!fixture.Prepare() || !fixture.Start()) {
        state.SkipWithError("no demo server or session");
        return;
    }
    vorla::catalog::RecordBar* bar = fixture.Frame()->GetRecordBar();
    if (bar == nullptr || bar->NumberField() == nullptr) {
        state.SkipWithError("no record bar");
        return;
    }
    bar->NumberField()->SetFocus();
    for (auto _ : state) {
        vorla::win::testing::PressKeyThroughToolkit(vorla::win::vk::LetterA + 1);
        vorla::win::PumpWaitingMessages();
        state.PauseTiming();
        bar->NumberField()->SetText("");
        state.ResumeTiming();
    }
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_KeyTypedWithTheCommandStatesRefresh)->Unit(benchmark::kMicrosecond);

// The refresh alone: every command of the cataloguing frame's menus and bars asked.
void BM_CommandStatesRefresh(benchmark::State& state) {
    StartupFrame fixture;
    if (!fixture.Prepare() || !fixture.Start()) {
        state.SkipWithError("no demo server or session");
        return;
    }
    for (auto _ : state) fixture.Frame()->UpdateCommandStates();
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_CommandStatesRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
