// The patron pages against the loopback stand-in: the global record page loaded and
// shown (the record's GET and every field of both screens; goal: under 30 ms), and the
// profile list paged to its end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "pelvo/patrons/ProfileDialogs.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "platform/win/Dialog.h"
#include "requests/PatronProfileServices.h"
#include "support/StandInServiceFixture.h"
#include "platform/win/Application.h"
#include "requests/PatronRecordServices.h"

namespace {

// Runs the test fixture without a test runner, so nothing calls SetUp or TearDown for it. A
// benchmark calls Prepare first, goes on only if it returns true, and calls Stop at the end.
class BenchmarkFrame : public PatronFixture {
  public:
    // Needed only so that the class can be instantiated; the benchmarks drive the fixture
    // themselves.
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        NameFormat("");
        Reply<vorla::requests::C0121Record>("GET", [](vorla::requests::C0121Record& r) {
            r.patronId = "P0001";
            r.secondId = "BC0001";
            // The load benchmark compares the page's name field with this exact text, so change
            // both together.
            r.fullName = "Smith, Ann";
            r.salutation = "Dear Ms Smith";
            r.language = "ENG";
            r.openDate = 20240105;
            r.updateDate = 20260110;
            r.birthDate = 19800101;
            for (auto& d : r.delinquencies) d.note = "A note of two hundred characters at most";
            for (auto& f : r.freeFields) f = "Free field";
        });
        // A fatal assertion inside SetUp only returns from SetUp, so the failure has to be asked
        // for here.
        return !HasFatalFailure();
    }
    vorla::pelvo::UserGlobalInfo* Page() {
        frame_->ShowMainTab(vorla::pelvo::PelvoMainFrame::kUserTab, 11);
        return frame_->UserPages().ViewAs<vorla::pelvo::UserGlobalInfo>("UserGlobalInfo");
    }
    void Stop() {
        frame_.reset();
        TearDown();
    }
    // Profiles P0000 .. from the start key on (the start line again), `page` lines a reply.
    void ServeProfiles(int total, int page) {
        // Captured by value because the reply maker runs on later requests, after this call has
        // returned.
        server_->SetReplyMaker("C0607", "", [=](const std::string& request) {
            vorla::requests::C0607Record r;
            r.SetImage(request);
            r.Unpack();
            std::string start = r.startKey;
            while (!start.empty() && start.back() == ' ') start.pop_back();
            // Skips the leading letter: "P0097" gives 97, and a blank key starts at 0.
            const int from = start.empty() ? 0 : std::atoi(start.c_str() + 1);
            // The blank first line counts in lines.size(), which is why the loop tests with <=.
            // With page 98 a full reply holds 99 entries: the blank one and 98 profiles.
            std::vector<std::string> lines{Line("Profile", "")};
            char id[32];
            for (int i = from; i < total && static_cast<int>(lines.size()) <= page; ++i) {
                std::snprintf(id, sizeof id, "P%04d       Y", i);
                lines.push_back(Line("Profile", id));
            }
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
    }
    void RunProfiles(std::function<void(vorla::pelvo::UserProfile&)> action) {
        // The action runs while the dialog is open; ending the dialog afterwards lets
        // RunUserProfile return. Any other dialog type makes the reference cast throw.
        script_->OnDialog([action](vorla::win::Dialog& d) {
            action(dynamic_cast<vorla::pelvo::UserProfile&>(d));
            d.EndDialog(vorla::win::cmd::Cancel);
        });
        vorla::pelvo::RunUserProfile(frame_.get(), " ");
    }
};

void BM_LoadAndShowGlobalRecord(benchmark::State& state) {
    BenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    vorla::pelvo::UserGlobalInfo* page = fixture.Page();
    if (page == nullptr) {
        state.SkipWithError("no global record page");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Messages left waiting by the previous round are handled off the clock, so that only
        // RefreshForm is timed.
        vorla::win::PumpWaitingMessages();
        state.ResumeTiming();
        page->RefreshForm();
    }
    if (page->Child(vorla::pelvo::UserGlobalInfo::kName)->Text() != "Smith, Ann")
        state.SkipWithError("the record was not shown");
    fixture.Stop();
}
BENCHMARK(BM_LoadAndShowGlobalRecord)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {

// 2,000 profiles paged to the end of the profile list, 98 a page (goal: under 200 ms).
void BM_PageTwoThousandProfiles(benchmark::State& state) {
    BenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    fixture.ServeProfiles(2000, 98);
    int lines = 0;
    for (auto _ : state) {
        fixture.RunProfiles([&](vorla::pelvo::UserProfile& d) {
            while (d.List().LineCount() < 2000) {
                const int before = d.List().LineCount();
                // Imitates the list's own notification, with the control id and the notification
                // code packed into one WParam.
                d.Send(vorla::win::msg::Command, vorla::win::MakeWParam(vorla::pelvo::UserProfile::kList, kListWantsMoreAfter), 0);
                // A request that adds no lines ends the loop, which would otherwise never finish
                // if the list stopped short of 2000.
                if (d.List().LineCount() == before)
                    break;
            }
            // Copied out because the dialog is usable only inside the callback; the last
            // iteration's count is the one checked below.
            lines = d.List().LineCount();
        });
    }
    state.counters["lines"] = lines;
    if (lines != 2000)
        state.SkipWithError("the list did not reach its end");
    fixture.Stop();
}
// Each iteration opens a new dialog, so its opening and closing are timed along with the paging.
BENCHMARK(BM_PageTwoThousandProfiles)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
