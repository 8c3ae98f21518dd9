// The bulk arrival list against the loopback stand-in: 50,000 orders filtered and the
// list drawn as a person sees it (target under 100 ms), and 1,000 selected lines not
// drawn yet fetched and turned into the units of an arrival (target under 200 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/orders/BulkLists.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

constexpr long kOrders = 50000;

// The line ends in a fixed-width key, nine digits of doc and then five digits: for doc 7 the tail
// is 00000000700001.
std::string Line(long doc) {
    char text[96];
    std::snprintf(text, sizeof text, "001L0018100L01C01order %ld%09ld%05d", doc, doc, 1);
    return text;
}

class BenchmarkLists : public AcquisitionsFrameFixture {
  public:
    // testing::Test leaves TestBody pure, so the class needs one before a benchmark can create it.
    // No test runner is involved, so Prepare and Stop call SetUp and TearDown themselves.
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        server_->SetReplyMaker("C0542", "", [](const std::string& request) {
            C0542Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            // A page holds at most 50 lines and stops at the last order: from position 49,990 it
            // has 11. Position 0 gives the header line and the total only.
            for (long i = r.firstPosition; r.firstPosition > 0 && i <= kOrders && n < std::min(r.count, 50L);
                 ++i, ++n)
                page.push_back(Line(i));
            r.page = vorla::test::Entries(page);
            r.count = n;
            r.total = kOrders;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        if (!StartFrame())
            return false;
        frame_->ShowMainTab(3, 5);
        list_ = frame_->IndexPages().ViewAs<BulkArriveList>("BulkArriveList");
        // The count comes from the total in the reply, long before all lines have been fetched.
        return list_ != nullptr && list_->List().LineCount() == kOrders;
    }
    BulkArriveList& List() { return *list_; }
    std::string ImagePath() const { return (dir_.path() / "list.png").string(); }
    win::ScopedModalScript& Script() { return script_; }
    void Stop() {
        // The frame goes first, while the server and session it uses still stand; list_ must not
        // be used afterwards.
        frame_.reset();
        TearDown();
    }

  private:
    BulkArriveList* list_ = nullptr;
};

void BM_BulkListFilteredAndDrawn(benchmark::State& state) {
    BenchmarkLists fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the list did not load");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        fixture.List().Filter();
        // Writing the picture to disk is part of the measured time.
        win::SaveSettledWindowImage(fixture.List(), fixture.ImagePath());
    }
    fixture.Stop();
}
BENCHMARK(BM_BulkListFilteredAndDrawn)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ThousandSelectedLinesBecomeUnits(benchmark::State& state) {
    BenchmarkLists fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the list did not load");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        // Filtering and selecting are preparation and stay out of the measurement.
        state.PauseTiming();
        fixture.List().Filter();
        AListBox& list = fixture.List().List();
        list.SetSel(-1, false);
        for (int i = 20000; i < 21000; ++i) list.SetSel(i, true);
        // Each round needs its own handler, since OnArrive opens a modal dialog. Cancel ends the
        // round once the dialog is up, so no arrival is made.
        fixture.Script()->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
        state.ResumeTiming();
        fixture.List().OnArrive();
    }
    fixture.Stop();
}
BENCHMARK(BM_ThousandSelectedLinesBecomeUnits)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
