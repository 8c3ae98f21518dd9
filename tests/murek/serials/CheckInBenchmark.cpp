// Opening the check-in page on a title of 10,000 issues against the stand-in on
// loopback: the list's first page, 10,000 placeholder lines, the selected issue shown
// in the issue form (target under 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/SerialListPageRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/serials/CheckIn.h"
#include "requests/ItemHistoryServices.h"
#include "requests/SessionServices.h"

namespace {

using namespace vorla::murek;

// Times RefreshForm on a check-in list of 10,000 issues. The benchmark borrows the GoogleTest
// frame fixture outside a test run, so Start and Stop call SetUp and TearDown by hand. Start
// scripts the server's replies, opens title 1007 and finds the list, all before the timed loop.
// Stop has to follow Start on both paths, also when Start returned false.
class BenchmarkCheckIn : public AcquisitionsFrameFixture {
  public:
    // TestBody is pure virtual in testing::Test; the empty body lets the benchmark create the
    // fixture as a plain object.
    void TestBody() override {}
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    bool Start() {
        SetUp();
        if (!StartFrame())
            return false;
        server_->SetReplyMaker("C0308", "", [](const std::string& request) {
            C0308Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            r.total = 10000;
            r.selectedPosition = 5000;
            std::vector<std::string> entries{"001L0017100L01C01head"};
            long n = 0;
            // Positions count from 1 and a page is capped at 50: a request from 51 for 50 lines
            // gives i = 50 to 99, the keys of issues 51 to 100.
            for (long i = r.firstPosition - 1; r.firstPosition > 0 && i < r.total && n < std::min(r.count, 50L);
                 ++i, ++n) {
                char key[40];
                // Nine digits of title, six of issue, five and three zeros, then N for not
                // arrived: 24 characters, which fit the buffer.
                std::snprintf(key, sizeof key, "%09d%06ld%05d%03dN", 1007, i + 1, 0, 0);
                entries.push_back(std::string("001L0018100L01C01issue") + key);
            }
            r.page = vorla::test::Entries(entries);
            r.count = n;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "Y"; });
        Reply<vorla::requests::C0152Record>("", [](vorla::requests::C0152Record& r) { r.text = "<p>history</p>"; });
        SerialReply(1007, "Lighthouse Keepers");
        frame_->OpenSerial(1007, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
        list_ = frame_->SerialPages().ViewAs<CheckInList>("CheckInList");
        // LineCount comes from the total of the reply, so it is 10,000 although a single page
        // holds 50.
        return list_ != nullptr && list_->CurrentList().LineCount() == 10000;
    }
    void Stop() { TearDown(); }
    CheckInList* list_ = nullptr;
};

void BM_OpenCheckInOfTenThousandIssues(benchmark::State& state) {
    BenchmarkCheckIn fixture;
    if (!fixture.Start()) {
        state.SkipWithError("the check-in page did not open");
        fixture.Stop();
        return;
    }
    for (auto _ : state) fixture.list_->RefreshForm();
    fixture.Stop();
}
BENCHMARK(BM_OpenCheckInOfTenThousandIssues)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

