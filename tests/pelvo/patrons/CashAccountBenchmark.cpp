// A patron with 100,000 cash transactions against the loopback stand-in: the cash page's
// first request with its first visible page, and the sum of 1000 selected lines fetched
// page by page before paying them (goal for each: under 100 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/patrons/CashAccount.h"
#include "pelvo/requests/CashRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Dialog.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// The reply maker reports this as the account's total and stops making lines at it. The list must
// therefore show exactly this many lines although just a few pages are built.
constexpr long kTransactions = 100000;

// Borrows the test fixture outside the test runner, so nobody calls SetUp and TearDown for it:
// Prepare must come first and Stop last. TestBody is empty because the benchmarks drive the page
// themselves.
class CashBenchmarkFrame : public PatronFixture {
  public:
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        // Every line is made when asked for: the account is as large as the server says.
        server_->SetReplyMaker("C0705", "", [](const std::string& request) {
            C0705Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{Line("Transaction", "")};
            char key[64];
            // Positions count from 1. A request for position 0 gets no lines, just the heading
            // entry with the total and the balance.
            for (long i = r.firstPosition; r.firstPosition > 0 && i < r.firstPosition + r.count && i <= kTransactions;
                 ++i) {
                std::snprintf(key, sizeof key, "%-12sK%014ld%09d%c%c%c%014ld", "P0001", i, 1, 'O', 'Y', 'D',
                              100 + i % 900);
                page.push_back(Line("Fine " + std::to_string(i), key));
            }
            r.count = static_cast<long>(page.size()) - 1;
            r.total = kTransactions;
            r.balance = vorla::Money::FromHundredths(55'000'000);
            r.balanceSign = "D";
            r.page = vorla::test::Entries(page);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        return !HasFatalFailure();
    }
    UserCash* Page() {
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
        return frame_->UserPages().ViewAs<UserCash>("UserCash");
    }
    void Stop() {
        // The frame goes before the fixture is torn down.
        frame_.reset();
        TearDown();
    }
    void OnDialog(std::function<void(win::Dialog&)> action) { script_->OnDialog(std::move(action)); }
};

void BM_OpenAHundredThousandTransactions(benchmark::State& state) {
    CashBenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    UserCash* page = fixture.Page();
    if (page == nullptr) {
        state.SkipWithError("no cash page");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        // Messages left over from the last round are handled off the clock.
        state.PauseTiming();
        win::PumpWaitingMessages();
        state.ResumeTiming();
        page->RefreshForm();
        page->List().OnFetchLines(0, false);
    }
    if (page->List().LineCount() != kTransactions || page->List().IsEmptyLine(0))
        state.SkipWithError("the first page was not shown");
    fixture.Stop();
}
BENCHMARK(BM_OpenAHundredThousandTransactions)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SumAThousandSelectedTransactions(benchmark::State& state) {
    CashBenchmarkFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    UserCash* page = fixture.Page();
    if (page == nullptr) {
        state.SkipWithError("no cash page");
        fixture.Stop();
        return;
    }
    std::string confirmed;
    for (auto _ : state) {
        state.PauseTiming();
        page->RefreshForm();
        AListBox& list = page->List();
        // Selects without fetching and without telling the page, so the fetching falls into the
        // timed command.
        for (int i = 0; i < UserCash::kMaxSelected; ++i) list.SetSel(i, true);
        // Queued before the command, because the dialog runs inside Send. Cancel pays nothing, so
        // the next round starts from the same account.
        fixture.OnDialog([&](win::Dialog& d) {
            confirmed = d.ItemText(PayCash::kInfo);
            d.EndDialog(win::cmd::Cancel);
        });
        win::PumpWaitingMessages();
        state.ResumeTiming();
        // Fetches the twenty pages of the selection and sums it before the confirmation.
        page->Send(win::msg::Command, win::MakeWParam(UserCash::kPaySelected, win::notify::Clicked), 0);
    }
    if (confirmed.find("5096.00") == std::string::npos)
        state.SkipWithError(("the sum was not confirmed: " + confirmed).c_str());
    fixture.Stop();
}
BENCHMARK(BM_SumAThousandSelectedTransactions)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
