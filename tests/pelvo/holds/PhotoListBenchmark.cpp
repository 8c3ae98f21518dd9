// A 5,000-line patron photocopy list opened and paged to its end through the loopback
// stand-in, 500 lines a page (goal: under 200 ms).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserPhoto.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr int kLines = 5000, kPage = 500;

class PhotoListBench : public PelvoFrameFixture {
  public:
    // TestBody is pure virtual in gtest's Test. The empty override lets the benchmark create the
    // fixture itself, and so Start and Stop must call SetUp and TearDown by hand.
    void TestBody() override {}
    void Start() {
        SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        // A failed ASSERT only leaves Start. list_ then stays null, and the benchmark reports that
        // instead of using it.
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        c.patronId = "P0001";
        // Every page from the asked position, the first with the column format.
        server_->SetReplyMaker("C0409", "LIST", [](const std::string& request) {
            C0409Record r;
            r.SetImage(request);
            r.Unpack();
            const int start = static_cast<int>(r.startPosition > 0 ? r.startPosition : 1);
            std::vector<std::string> lines{"001L0013070L00000Title"};
            for (int i = start; i < start + kPage && i <= kLines; ++i) {
                char key[40];
                std::snprintf(key, sizeof key, "%09d%04d%06d%09d", 1000 + i, 1, 10, 0);
                lines.push_back(std::string("001L0022070L00000a request") + key);
            }
            r.header.returnStatus = 0;
            // The heading counts as a line, so a full page of 500 announces 501.
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            // The page from 4001 still says "Y" because 4501 is within 5000; the one from 4501
            // reaches 5001 and says "N".
            r.moreFlag = start + kPage <= kLines ? "Y" : "N";
            r.selectedPosition = 1;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 4);
        list_ = frame_->UserPages().ViewAs<UserPhoto>("UserPhoto");
    }
    void Stop() { TearDown(); }
    UserPhoto* list_ = nullptr;
};

void BM_OpenAndPageToTheEndOf5000(benchmark::State& state) {
    PhotoListBench bench;
    bench.Start();
    if (bench.list_ == nullptr) {
        state.SkipWithError("the patron's photocopy page did not open");
        bench.Stop();
        return;
    }
    for (auto _ : state) {
        bench.list_->RefreshForm();
        // The refresh brings the first page and nine more messages bring the rest. The limit of 12
        // rounds ends the loop if a page adds no lines, and the count check below then reports it.
        for (int guard = 0; guard < kLines / kPage + 2 && bench.list_->List().LineCount() < kLines; ++guard)
            bench.list_->Send(win::msg::Command, win::MakeWParam(UserPhoto::kList, kListWantsMoreAfter), 0);
        if (bench.list_->List().LineCount() != kLines) {
            const std::string why = "lines: " + std::to_string(bench.list_->List().LineCount());
            state.SkipWithError(why.c_str());
            break;
        }
    }
    bench.Stop();
}
BENCHMARK(BM_OpenAndPageToTheEndOf5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
