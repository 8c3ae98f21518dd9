// A 5,000-line item hold list filled from the server's reply and its chosen request
// found (goal: under 100 ms).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "PelvoFrameFixture.h"
#include "circulation/HoldRecords.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/ItemHoldList.h"
#include "pelvo/patrons/PatronRecords.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;

class HoldListBench : public PelvoFrameFixture {
  public:
    void TestBody() override {}
    void Start() {
        SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterHolds();
        ASSERT_TRUE(StartFrame());
        CirculationContext& c = *GetCirculationContext();
        c.libraryCode = "LIB01";
        c.documentNumber = 1001;
        c.itemSequence = 1;
        // Five pages of 1,000 lines, the first with the column format.
        std::vector<std::string> pages;
        for (int page = 0; page < 5; ++page) {
            std::vector<std::string> lines;
            if (page == 0)
                lines.push_back("001L0013070L00000Patron");
            for (int i = page * 1000 + 1; i <= (page + 1) * 1000; ++i) {
                char key[40];
                std::snprintf(key, sizeof key, "%09d%06d%04d01 Y 0001", 1001, 1, i % 10000);
                lines.push_back(std::string("001L0022070L00000a request") + key);
            }
            C0415Record r;
            r.Clear();
            r.header.subFunction = "ITEM_HOLD";
            r.documentNumber = 1001;
            r.itemSequence = 1;
            r.lineCount = static_cast<long>(lines.size());
            r.lines = vorla::test::Entries(lines);
            r.moreFlag = page < 4 ? "Y" : "N";
            r.position = page + 1;
            r.Pack();
            pages.push_back(r.Image());
        }
        auto next = std::make_shared<std::size_t>(0);
        server_->SetReplyMaker("C0415", "ITEM_HOLD", [pages, next](const std::string&) {
            return vorla::test::ScriptedReply::FromRecord(pages[(*next)++ % pages.size()]);
        });
        // The detail below reads its request from the echo.
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 2);
        list_ = frame_->ItemPages().ViewAs<ItemHoldList>("ItemHoldList");
    }
    void Stop() { TearDown(); }
    ItemHoldList* list_ = nullptr;
};

void BM_FillAndFindAmong5000(benchmark::State& state) {
    HoldListBench bench;
    bench.Start();
    CirculationContext& c = *GetCirculationContext();
    for (auto _ : state) {
        c.chosenRequest = 4999;
        c.chosenRequestDocument = 1001;
        c.chosenRequestItem = 1;
        bench.list_->RefreshForm();
        if (bench.list_->List().GetFirstSelected() != 4998) {
            const std::string why = "the chosen request was not selected: line " +
                                    std::to_string(bench.list_->List().GetFirstSelected()) + " of " +
                                    std::to_string(bench.list_->List().LineCount());
            state.SkipWithError(why.c_str());
            break;
        }
    }
    bench.Stop();
}
BENCHMARK(BM_FillAndFindAmong5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
