// The acquisitions client's start-up, from the frame's construction to the shown frame
// with its library selected against the stand-in server (target under 0.5 s), and a
// switch between two main tabs with their trees and pages (target under 50 ms), and
// showing an order in the order form: its display, its record and the screens (target
// under 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/orders/Budgets.h"
#include "murek/orders/OrderList.h"
#include "murek/requests/BudgetRequests.h"
#include "tools/wire/ListLines.h"

namespace {

// Borrows the test fixture outside the test runner: nobody calls SetUp and TearDown here, so each
// benchmark must call Prepare first and Stop last, also when it gives up early.
class BenchmarkFrame : public AcquisitionsFrameFixture {
  public:
    using AcquisitionsFrameFixture::Reply;
    // The test base class leaves this pure virtual, so the class could not be created without it.
    void TestBody() override {}
    // An installation's files were written long before the client starts.
    void Prepare() {
        SetUp();
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        // With an error code, a file whose time cannot be changed is passed over instead of ending
        // the benchmark with an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            if (entry.is_regular_file(ec))
                std::filesystem::last_write_time(entry.path(), hourAgo, ec);
    }
    bool Start() { return StartFrame(); }
    vorla::murek::AcquisitionsMainFrame& Frame() { return *frame_; }
    // Destroys only the frame; the server and the files stay, so Start can be called again.
    void Close() { frame_.reset(); }
    void Stop() { TearDown(); }
    // An order of the title with a display and a full record.
    void OrderReplies() {
        OrderReply(12, "M", "Kinsella, The river atlas");
        Reply<vorla::murek::C0504Record>("ORDER", [](vorla::murek::C0504Record& r) {
            // Four thousand characters of text give the display some length, so that the time to
            // show it is part of what is measured.
            r.displayText = "##LABEL Order##<html><body><h3>The river atlas</h3>" + std::string(4000, 'x') +
                            "</body></html>";
        });
        Reply<vorla::murek::C0503Record>("GET", [](vorla::murek::C0503Record& r) {
            r.documentNumber = 12;
            r.orderSequence = 1;
            r.orderType = "S";
            r.orderNumber = "ORD-1";
            r.vendorCode = "HARBOUR";
            r.orderDeliveryType = "LE";
            r.numberOfItems = 2;
            r.libraryNote = std::string(200, 'n');
        });
    }
};

void BM_StartupToSelectedLibrary(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    for (auto _ : state) {
        if (!fixture.Start())
            state.SkipWithError("the frame did not start");
        // Closing is kept out of the measured time, but must happen in each round so that the next
        // Start begins without a frame. For the same reason no Close is needed after the loop.
        state.PauseTiming();
        fixture.Close();
        state.ResumeTiming();
    }
    fixture.Stop();
}
BENCHMARK(BM_StartupToSelectedLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TabSwitch(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    if (!fixture.Start()) {
        state.SkipWithError("the frame did not start");
        fixture.Stop();
        return;
    }
    int tab = 0;
    for (auto _ : state) {
        // Goes to tab 4 first and then back and forth, so each round is a real switch; 50 rounds
        // make 25 in each direction.
        tab = tab == 0 ? 4 : 0;
        fixture.Frame().ShowMainTab(tab, -1);
    }
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

namespace {

void BM_ShowOrder(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    if (!fixture.Start()) {
        state.SkipWithError("the frame did not start");
        fixture.Stop();
        return;
    }
    // The replies must be in place before OpenOrder, which already asks for the order.
    fixture.OrderReplies();
    fixture.Frame().OpenOrder(12, 1);
    fixture.Frame().ShowMainTab(0, 0);
    auto* form = fixture.Frame().OrderPages().ViewAs<vorla::murek::OrderForm>("OrderForm");
    if (form == nullptr) {
        state.SkipWithError("no order form");
        fixture.Close();
        fixture.Stop();
        return;
    }
    vorla::murek::OrderListLine line;
    line.documentNumber = 12;
    line.orderSequence = 1;
    // The same order is shown in every round, and a result other than 1 counts as not shown, so a
    // failure cannot pass for a fast time.
    for (auto _ : state)
        if (form->ShowOrder(line) != 1)
            state.SkipWithError("the order was not shown");
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_ShowOrder)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

namespace {

// A budget with 50,000 transactions opened on the budgets page, its last line shown
// (target under 100 ms against the loopback stand-in).
void BM_OpenBudgetWith50000Transactions(benchmark::State& state) {
    BenchmarkFrame fixture;
    fixture.Prepare();
    if (!fixture.Start()) {
        state.SkipWithError("the frame did not start");
        fixture.Stop();
        return;
    }
    fixture.Reply<vorla::murek::C0120Record>("GET", [](vorla::murek::C0120Record& r) {
        r.budgetName = "Books";
        r.budgetStatus = "AC";
    });
    fixture.Reply<vorla::murek::C0126Record>("", [](vorla::murek::C0126Record& r) {
        std::vector<std::string> lines{
            vorla::wire::ComposeListLine({{20, "Date"}, {10, "Kind"}, {50, "Text"}, {20, "Amount", 'R'}}, "")};
        // Only the last 50 transactions travel. Their numbers run from 49950 to 49999, counted
        // from 0, while the positions below count from 1: 49951 to 50000. The heading in front is
        // not part of count.
        for (int i = 0; i < 50; ++i)
            lines.push_back(vorla::wire::ComposeListLine(
                {{20, "01-01-2026"}, {10, "EN"}, {50, "Encumbrance of order " + std::to_string(49950 + i)},
                 {20, "12.50", 'R'}},
                std::to_string(49950 + i)));
        r.page = vorla::test::Entries(lines);
        r.firstPosition = 49951;
        r.count = 50;
        // The total gives the list its length, so it reports 50000 rows although only 50 lines
        // have arrived.
        r.total = 50000;
        r.selectedPosition = 50000;
    });
    fixture.Frame().ShowMainTab(2, 1);
    auto* form = fixture.Frame().AdminPages().ViewAs<vorla::murek::AdminBudgetsExpand>("BudgetExpand");
    if (form == nullptr) {
        state.SkipWithError("no budget form");
        fixture.Close();
        fixture.Stop();
        return;
    }
    const vorla::murek::BudgetEntry entry{"BOOKS", "DEMOA", "", "N"};
    for (auto _ : state) {
        // The selected position 50000 counts from 1 and the list's selection from 0, hence 49999.
        // Checking both in the loop makes sure that each measured round really ended at the last
        // transaction.
        if (form->Show(entry) != 1 || form->Transactions().LineCount() != 50000 ||
            form->Transactions().GetCurSel() != 49999)
            state.SkipWithError("the budget was not shown with its last transaction");
    }
    fixture.Close();
    fixture.Stop();
}
BENCHMARK(BM_OpenBudgetWith50000Transactions)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
