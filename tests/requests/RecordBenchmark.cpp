// Packing, unpacking and clearing the widest records, which every version
// check and overview tree pays for.
#include <benchmark/benchmark.h>

#include "requests/BriefListServices.h"
#include "requests/ShellServices.h"

namespace vorla::requests {
namespace {

template <class R>
void BM_Pack(benchmark::State& state) {
    auto record = MakeRecord<R>();
    for (auto _ : state) {
        record->Pack();
        benchmark::DoNotOptimize(record->Image().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

template <class R>
void BM_Unpack(benchmark::State& state) {
    auto record = MakeRecord<R>();
    for (auto _ : state) {
        record->Unpack();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

// A clear before every request: the type's empty image copied and unpacked.
template <class R>
void BM_Clear(benchmark::State& state) {
    auto record = MakeRecord<R>();
    for (auto _ : state) {
        record->Clear();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * record->WireLength());
}

BENCHMARK(BM_Pack<C0112Record>);
BENCHMARK(BM_Unpack<C0112Record>);
BENCHMARK(BM_Pack<C1507Record>);
BENCHMARK(BM_Unpack<C1507Record>);
BENCHMARK(BM_Pack<C1005Record>);
BENCHMARK(BM_Unpack<C1005Record>);
BENCHMARK(BM_Clear<C0112Record>);
BENCHMARK(BM_Clear<C1507Record>);

}  // namespace
}  // namespace vorla::requests
