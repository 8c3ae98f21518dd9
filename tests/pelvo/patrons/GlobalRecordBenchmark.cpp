// The patron's global record page loaded and shown against the loopback stand-in: the
// record's GET and every field of both screens (goal: under 30 ms).
#include <benchmark/benchmark.h>

#include "PatronFixture.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "platform/win/Application.h"
#include "requests/PatronRecordServices.h"

namespace {

class BenchmarkFrame : public PatronFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        NameFormat("");
        Reply<vorla::requests::C0121Record>("GET", [](vorla::requests::C0121Record& r) {
            r.patronId = "P0001";
            r.secondId = "BC0001";
            r.fullName = "Smith, Ann";
            r.salutation = "Dear Ms Smith";
            r.language = "ENG";
            r.openDate = 20240105;
            r.updateDate = 20260110;
            r.birthDate = 19800101;
            for (auto& d : r.delinquencies) d.note = "A note of two hundred characters at most";
            for (auto& f : r.freeFields) f = "Free field";
        });
        return !HasFatalFailure();
    }
    vorla::pelvo::UserGlobalInfo* Page() {
        frame_->ShowMainTab(vorla::pelvo::PelvoMainFrame::kUserTab, 11);
        return frame_->UserPages().ViewAs<vorla::pelvo::UserGlobalInfo>("UserGlobalInfo");
    }
    void Stop() {
        frame_.reset();
        TearDown();
    }
};

void BM_LoadAndShowGlobalRecord(benchmark::State& state) {
    BenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    vorla::pelvo::UserGlobalInfo* page = fixture.Page();
    if (page == nullptr) {
        state.SkipWithError("no global record page");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        vorla::win::PumpWaitingMessages();
        state.ResumeTiming();
        page->RefreshForm();
    }
    if (page->Child(vorla::pelvo::UserGlobalInfo::kName)->Text() != "Smith, Ann")
        state.SkipWithError("the record was not shown");
    fixture.Stop();
}
BENCHMARK(BM_LoadAndShowGlobalRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
