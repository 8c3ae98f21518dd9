// Ten years of a daily schedule and of a daily pattern: 3,650 issues (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include "tools/demo/prediction/PatternPrediction.h"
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

// The same from a daily pattern: volumes turning each January, numbers restarting.
void BM_TenYearsDailyPattern(benchmark::State& state) {
    vorla::demo::prediction::CaptionRule caption;
    caption.captions[0] = "v.";
    caption.captions[1] = "no.";
    caption.frequency = "d";
    caption.calendarChange = "01";
    vorla::demo::prediction::LevelStart start;
    start.enumeration[0] = "1";
    start.startDate = 20240101;
    for (auto _ : state) benchmark::DoNotOptimize(vorla::demo::prediction::PredictPattern(caption, start, 0, 3650));
}
BENCHMARK(BM_TenYearsDailyPattern)->Unit(benchmark::kMillisecond);

}  // namespace
