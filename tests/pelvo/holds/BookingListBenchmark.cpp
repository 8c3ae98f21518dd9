// A 50-line page appended to a 5,000-line list of the library's bookings, the list's
// drawing suspended while it comes (goal: under 20 ms).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/BookingList.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;

// Makes the nth distinct line. The request number has four digits, so each 10,000 lines move on to
// the next document: 1 gives document 1000, request 1, and 10001 gives document 1001, request 1.
std::string BookingLine(int n) {
    char key[32];
    std::snprintf(key, sizeof key, "%09d%06d%04dN", 1000 + n / 10000, 10, n % 10000);
    return std::string("001L0020070L00000booking") + key;
}

class BookingListBench : public PelvoFrameFixture {
  public:
    // The framework demands a body, but this object is never run as a test. The benchmark makes it
    // by hand and calls Start and Stop itself.
    void TestBody() override {}
    void Start() {
        SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        // A failed assertion only leaves Start, with list_ still null, so the benchmark checks the
        // list before it measures.
        ASSERT_TRUE(StartFrame());
        GetCirculationContext()->libraryCode = "LIB01";
        // Every page: the header, then 50 new lines; more always follow.
        auto next = std::make_shared<int>(1);
        // Both makers share one counter through the pointer, so lines go on being numbered across
        // the first page and the following ones and no key comes twice.
        auto page = [next](const std::string&) {
            std::vector<std::string> lines{"001L0013070L00000Barcode"};
            for (int i = 0; i < 50; ++i) lines.push_back(BookingLine((*next)++));
            C0472Record r;
            r.Clear();
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = "Y";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        };
        server_->SetReplyMaker("C0472", "START_LIST", page);
        server_->SetReplyMaker("C0472", "NEXT_LIST", page);
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
        list_ = frame_->AdminPages().ViewAs<PelvoAdminBookingList>("PelvoAdminBookingList");
        while (list_ != nullptr && list_->List().LineCount() < 5000) list_->OnListEnd();
    }
    void Stop() { TearDown(); }
    PelvoAdminBookingList* list_ = nullptr;
};

void BM_AppendAPageTo5000(benchmark::State& state) {
    BookingListBench bench;
    bench.Start();
    if (bench.list_ == nullptr || bench.list_->List().LineCount() < 5000) {
        state.SkipWithError("the list did not fill");
        bench.Stop();
        return;
    }
    for (auto _ : state) {
        // The list keeps growing: twenty rounds of 50 lines take it from 5,000 to 6,000. The count
        // is checked each time so that a page that failed to arrive is not measured as a fast one.
        const int before = bench.list_->List().LineCount();
        bench.list_->OnListEnd();
        if (bench.list_->List().LineCount() != before + 50) {
            state.SkipWithError("the page was not appended");
            break;
        }
    }
    bench.Stop();
}
BENCHMARK(BM_AppendAPageTo5000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
