// Filling and refreshing an overview tree of the reply's full 800 entries from the
// stand-in server; the goal is under 50 ms a refresh.
#include <benchmark/benchmark.h>

#include "FrameFixture.h"
#include "shell/OverviewTree.h"

namespace {

// Runs the fixture outside the test runner: the protected steps become callable, and the empty
// TestBody is needed because the class could not be instantiated while it is pure virtual.
class BenchFrame : public FrameFixture {
  public:
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    bool Start() { return StartFrame(); }
    void Fill() {
        Reply<vorla::requests::C1507Record>("", [](vorla::requests::C1507Record& r) {
            r.currentNode = 400;
            r.nodeCount = vorla::requests::C1507Record::kMaxNodes;
            // The first entry is at level 0; after it i % 3 / 2 is 1 for every third entry, so the
            // levels run 1, 2, 1, 1, 2, 1.
            for (int i = 0; i < r.nodeCount; ++i)
                r.nodes[static_cast<size_t>(i)] = {i == 0 ? 0 : 1 + i % 3 / 2, "LIB01 entry", "K", "Entry", "N", 1, "N"};
        });
    }
    ProbeFrame& Frame() { return *frame_; }
};

void BM_OverviewRefresh800(benchmark::State& state) {
    BenchFrame fixture;
    fixture.Up();
    if (!fixture.Start()) {
        state.SkipWithError("frame did not start");
        fixture.Down();
        return;
    }
    fixture.Fill();
    {
        OverviewTreeCtrl tree;
        tree.CreateTree(fixture.Frame(), 2300, {0, 0, 200, 300});
        tree.SetRecordKey("LIB01", 5, 0);
        // Making the tree and setting its key stay outside the timed loop.
        for (auto _ : state) {
            tree.Refresh();
        }
        tree.Destroy();
    }
    fixture.Down();
}
BENCHMARK(BM_OverviewRefresh800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
