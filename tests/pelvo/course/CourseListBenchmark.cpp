// The course list over 10,000 courses against the loopback stand-in: opening the list at
// a course in the middle, and one page of lines fetched as the list scrolls (goal: under
// 50 ms each).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "forms/AListBox.h"
#include "pelvo/course/Course.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/patrons/PatronRecords.h"
#include "requests/CourseServices.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace req = vorla::requests;

constexpr long kCourses = 10000;

// Builds one list line: a head with the length of the shown text plus 13, the shown text, then the
// key columns of 20 for the number, 4 for the sequence and 400 for the rest. For n = 5000 the
// shown text is C05000, so the head carries 0019.
std::string CourseLine(long n) {
    char key[32];
    std::snprintf(key, sizeof key, "C%05ld", n);
    std::string text = std::string(key);
    text.resize(20, ' ');
    text += "0001";
    std::string name = "Course " + std::to_string(n);
    name.resize(400, ' ');
    const std::string shown = key;
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + text + name;
}

class CourseListBench : public PelvoFrameFixture {
  public:
    // testing::Test leaves TestBody pure virtual; the benchmarks create this fixture themselves,
    // so it needs a body.
    void TestBody() override {}
    void Start() {
        SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterCourse();
        ASSERT_TRUE(StartFrame());
        GetCirculationContext()->libraryCode = "LIB01";
        // Answers by the position and count in the request, so the list fetches as from a full
        // server. Asked for 40 lines from 9990, it gives 11 and reports 11; a first position below
        // 1 gives the heading alone.
        server_->SetReplyMaker("C1701", "", [](const std::string& request) {
            req::C1701Record r;
            r.Clear();
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> lines{"001L0013070L00000Course"};
            const long first = r.firstPosition;
            long n = 0;
            for (long i = first; first > 0 && i <= kCourses && n < r.count; ++i, ++n) lines.push_back(CourseLine(i));
            r.page = vorla::test::Entries(lines);
            r.count = n;
            r.total = kCourses;
            r.selectedPosition = kCourses / 2;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 7);
        page_ = frame_->AdminPages().ViewAs<Course>("Course");
    }
    void Stop() { TearDown(); }
    Course* page_ = nullptr;
};

void BM_OpenTheListAmong10000(benchmark::State& state) {
    CourseListBench bench;
    bench.Start();
    for (auto _ : state) {
        bench.page_->Reload();
        // selectedPosition is 10000 / 2, so C05000 must become the current course; a quick but
        // wrong opening counts as an error, not a time.
        if (bench.page_->List().LineCount() != kCourses || bench.page_->Key().number != "C05000") {
            state.SkipWithError("the list did not open at its course");
            break;
        }
    }
    bench.Stop();
}
BENCHMARK(BM_OpenTheListAmong10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollOnePage(benchmark::State& state) {
    CourseListBench bench;
    bench.Start();
    // Opening the list stays outside the timed loop.
    bench.page_->Reload();
    AListBox& list = bench.page_->List();
    int line = 100;
    for (auto _ : state) {
        vorla::requests::RequestResult out;
        if (list.FetchPlaceholderRun(line, out) != 0 || list.IsEmptyLine(line)) {
            state.SkipWithError("the page was not fetched");
            break;
        }
        // A new line per pass: 100, 140, up to 260. Asking again for one already fetched would not
        // time a fetch.
        line += 40;
    }
    bench.Stop();
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
