// The EDI error list against the loopback stand-in: 100,000 errors opened at a number
// in the middle and drawn as a person sees it (target under 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/orders/AdminMessageLists.h"
#include "murek/requests/BulkArrivalRequests.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

constexpr long kErrors = 100000;

std::string Line(long number) {
    char text[128];
    std::snprintf(text, sizeof text, "001L0018100L01C01error%09ld%06d%09ld%05d%-20s%-15s%05d", number, 1, number, 1,
                  "HARBOUR", "", 0);
    return text;
}

class BenchmarkErrors : public AcquisitionsFrameFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        server_->SetReplyMaker("C0534", "", [](const std::string& request) {
            C0534Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            for (long i = r.firstPosition; r.firstPosition > 0 && i <= kErrors && n < std::min(r.count, 50L);
                 ++i, ++n)
                page.push_back(Line(i));
            r.page = vorla::test::Entries(page);
            r.count = n;
            r.total = kErrors;
            const long at = std::clamp(r.number, 1L, kErrors);
            r.selectedPosition = at;
            r.number = at;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        if (!StartFrame())
            return false;
        frame_->ShowMainTab(2, 4);
        list_ = frame_->AdminPages().ViewAs<EDIErrorList>("EDIErrorList");
        return list_ != nullptr && list_->List().LineCount() == kErrors;
    }
    EDIErrorList& List() { return *list_; }
    std::string ImagePath() const { return (dir_.path() / "list.png").string(); }
    void Stop() {
        frame_.reset();
        TearDown();
    }

  private:
    EDIErrorList* list_ = nullptr;
};

void BM_EdiErrorsOpenedAtANumber(benchmark::State& state) {
    BenchmarkErrors fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the list did not load");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        fixture.List().Child(EDIErrorList::kNumber)->SetText("50000");
        fixture.List().OnNumberChanged();
        fixture.List().Load();
        win::SaveSettledWindowImage(fixture.List(), fixture.ImagePath());
    }
    if (fixture.List().Key().documentNumber != 50000)
        state.SkipWithError("the list did not open at the number");
    fixture.Stop();
}
BENCHMARK(BM_EdiErrorsOpenedAtANumber)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
