// A full record (5000 entries) read from and written to its file, its block
// built, and 500 separate changes with their undo snapshots.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "core/SessionValues.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Clock.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"

namespace vorla::catalog {
namespace {

// A session of the catalog program in a private folder, for the whole run.
struct Session {
    // The folder member is built before this body runs and destroyed after the destructor's body,
    // so it exists for as long as the session uses it.
    Session() {
        vorla::test::StartClientSession(dir.path());
        SetProgramKind(kProgramCataloguing);
        std::filesystem::create_directories(dir.path() / "profile" / "catalog" / "doc");
    }
    ~Session() { vorla::test::EndClientSession(); }
    vorla::test::TempDir dir;
};

// Built at the first call and kept until the program exits, so the benchmarks share one session
// whichever of them are run.
Session& TheSession() {
    static Session session;
    return session;
}

// 5000 entries: 1250 fields of four subfields whose block is 45000 bytes.
std::unique_ptr<CatalogDocument> FullRecord() {
    TheSession();
    auto d = std::make_unique<CatalogDocument>(nullptr);
    d->SetFmt("BK");
    // The last twelve fields carry ten w's instead of eleven, which takes 12 bytes off what equal
    // fields would give. Inserting at EntryCount() appends.
    for (int i = 0; i < 1250; ++i)
        d->InsertEntryParts("500  ", U'L', "$$a" + std::string(i < 1238 ? 11 : 10, 'w') + "$$bx$$cy$$dz",
                            d->EntryCount());
    d->SetFileName("BENCH.MRC");
    return d;
}

void BM_WriteFullRecord(benchmark::State& state) {
    auto d = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(d->SaveLocal());
    state.counters["entries"] = d->EntryCount();
}

void BM_ReadFullRecord(benchmark::State& state) {
    auto d = FullRecord();
    d->SaveLocal();
    const std::string path = d->LocalPath();
    for (auto _ : state) {
        // A new document for each pass, so its construction and destruction are part of the
        // measured time.
        CatalogDocument r(nullptr);
        benchmark::DoNotOptimize(r.ReadMrcFile(path, "BENCH.MRC"));
    }
}

void BM_BuildFullBlock(benchmark::State& state) {
    auto d = FullRecord();
    requests::DocumentBlock block;
    long line = 0;
    for (auto _ : state) benchmark::DoNotOptimize(d->BuildDocumentBlock(block, line, true));
    state.counters["block bytes"] = static_cast<double>(block.totalLength);
}

void BM_ReadFullBlock(benchmark::State& state) {
    auto d = FullRecord();
    requests::DocumentBlock block;
    long line = 0;
    d->BuildDocumentBlock(block, line, true);
    for (auto _ : state) {
        CatalogDocument r(nullptr);
        benchmark::DoNotOptimize(r.ReadDocumentBlock(block));
    }
}

// 500 separate changes to the full record, each with its snapshot; the heap
// the snapshots hold is reported in MB.
void BM_FiveHundredChanges(benchmark::State& state) {
    // The clock is moved by hand, so the gap between two changes does not depend on the machine's
    // speed; saves close together share one snapshot.
    win::UseManualClock(true);
    double heldMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = FullRecord();
        // Taken once the record stands, so the difference worked out after the changes leaves the
        // record itself out.
        const auto before = mallinfo2().uordblks;
        state.ResumeTiming();
        for (int i = 0; i < 500; ++i) {
            d->SaveUndoState();
            // 37 has no factor in common with 5000, so the 500 changes fall on 500 different
            // entries: 0, 37, 74 and so on to 4995, then 32.
            d->MutableEntry((i * 37) % d->EntryCount()).text.push_back(U'!');
            // A second is past the 300 ms within which saves are merged, so each of the 500
            // changes gets its own snapshot.
            win::AdvanceClock(1000);
        }
        state.PauseTiming();
        heldMb = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
        // Freed with the timer stopped, and after the heap was read, while the snapshots were
        // still held.
        d.reset();
        state.ResumeTiming();
    }
    win::UseManualClock(false);
    state.counters["MB held"] = heldMb;
    // An inverted rate is time per item: 10 passes taking 5 seconds make 5000 snapshots, shown as
    // 1 ms each.
    state.counters["per snapshot"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 500,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WriteFullRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFullBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFullBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiveHundredChanges)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorla::catalog
