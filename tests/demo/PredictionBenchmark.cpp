// Ten years of a daily schedule: 3,650 issues (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include "tools/demo/prediction/SchedulePrediction.h"

namespace {

void BM_TenYearsDaily(benchmark::State& state) {
    vorla::demo::prediction::ScheduleRule rule;
    rule.firstDate = 20240101;
    rule.intervalCount = 1;
    rule.intervalUnit = 'D';
    rule.enumerationA = "1";
    rule.issuesPerVolume = 365;
    for (auto _ : state) benchmark::DoNotOptimize(vorla::demo::prediction::PredictSchedule(rule, 0, 3650));
}
BENCHMARK(BM_TenYearsDaily)->Unit(benchmark::kMillisecond);

}  // namespace
