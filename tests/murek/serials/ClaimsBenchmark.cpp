// The claims list of an issue filled from 100 follow-up replies of 50 claims each
// against the stand-in on loopback (target under 0.5 s).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialClaims.h"

namespace {

using namespace vorla::murek;

class BenchmarkClaims : public AcquisitionsFrameFixture {
  public:
    static constexpr long kPages = 100, kPerPage = 50;
    void TestBody() override {}
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    bool Start() {
        SetUp();
        if (!StartFrame())
            return false;
        server_->SetReplyMaker("C0310", "ITEM", [](const std::string& request) {
            C0310Record r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 0;
            const long page = r.start / (kPerPage + 1);
            std::vector<std::string> entries{"001L0017100L01C01head"};
            for (long i = 0; i < kPerPage; ++i) {
                char key[40];
                std::snprintf(key, sizeof key, "%09d%06d%05ld", 1007, 3, page * kPerPage + i + 1);
                entries.push_back(std::string("001L0018100L01C01claim") + key);
            }
            r.entryCount = static_cast<long>(entries.size());
            r.entries = vorla::test::Entries(entries);
            r.moreFlag = page + 1 < kPages ? "Y" : "N";
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        Reply<C0317Record>("GET", [](C0317Record& r) { r.claimText = "missing"; });
        SerialReply(1007, "Lighthouse Keepers");
        frame_->OpenSerial(1007, 3);
        Session().SetSerialItem(1007, 3);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 11);
        list_ = frame_->SerialPages().ViewAs<SerialClaimList>("SerialClaimList");
        return list_ != nullptr && list_->List().LineCount() == kPages * kPerPage;
    }
    void Stop() { TearDown(); }
    SerialClaimList* list_ = nullptr;
};

void BM_ClaimsFromOneHundredFollowUpPages(benchmark::State& state) {
    BenchmarkClaims fixture;
    if (!fixture.Start()) {
        state.SkipWithError("the claims page did not fill");
        fixture.Stop();
        return;
    }
    for (auto _ : state) fixture.list_->RefreshForm();
    state.counters["lines"] = fixture.list_->List().LineCount();
    fixture.Stop();
}
BENCHMARK(BM_ClaimsFromOneHundredFollowUpPages)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
