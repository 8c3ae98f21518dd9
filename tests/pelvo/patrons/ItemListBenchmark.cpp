// The item list of a title with 5,000 items against the loopback stand-in: the first
// view (the sort tables, the first page and the placeholders; goal: under 50 ms), and
// the list opened and scrolled to its end, every page fetched as drawing asks for it
// and the last line selected (goal: under 100 ms), with the transport plain and with the
// installed default of compression mode 3.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "PatronFixture.h"
#include "forms/AListBox.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "platform/win/Application.h"
#include "requests/SessionServices.h"
#include "search/ServerListRoad.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr long kItems = 5000;

class ItemListFrame : public PatronFixture {
  public:
    void TestBody() override {}
    bool Prepare(int compression = 0) {
        compression_ = compression;
        SetUp();
        // Hundreds of pages of tens of kilobytes each: the stand-in keeps no copy of
        // every one, as the library server keeps none.
        server_->KeepLastRequests(16);
        Context().documentNumber = 1001;
        Context().itemSequence = 1;
        Context().itemFilterType = 1;
        server_->SetReplyMaker("C0414", "", [](const std::string& request) {
            C0414Record r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{Line("Item", "")};
            char key[64];
            for (long i = r.firstPosition;
                 r.firstPosition > 0 && i < r.firstPosition + r.pageCount && i <= kItems; ++i) {
                std::snprintf(key, sizeof key, "%06ld00000000N%-30s%05d", i,
                              ("B" + std::to_string(i)).c_str(), 0);
                page.push_back(Line("Item B" + std::to_string(i) + " main library, open stack", key));
            }
            r.selectedPosition = r.itemSequence >= 1 && r.itemSequence <= kItems ? r.itemSequence : 0;
            r.pageCount = static_cast<long>(page.size()) - 1;
            r.total = kItems;
            r.pageText = vorla::test::Entries(page);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        list_ = frame_->ItemPages().ViewAs<ItemList>("ItemList");
        return !HasFatalFailure() && list_ != nullptr;
    }
    ItemList& List() { return *list_; }
    void Stop() {
        frame_.reset();
        TearDown();
    }

  private:
    ItemList* list_ = nullptr;
};

void BM_ItemListFirstView(benchmark::State& state) {
    ItemListFrame fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the frame did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        win::PumpWaitingMessages();
        state.ResumeTiming();
        fixture.List().RefreshForm();
    }
    if (fixture.List().List().LineCount() != kItems)
        state.SkipWithError("the list does not hold every item");
    fixture.Stop();
}
BENCHMARK(BM_ItemListFirstView)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ItemListScrolledToTheEnd(benchmark::State& state) {
    ItemListFrame fixture;
    if (!fixture.Prepare(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the frame did not start");
        return;
    }
    bool whole = true;
    for (auto _ : state) {
        state.PauseTiming();
        win::PumpWaitingMessages();
        state.ResumeTiming();
        ItemList& form = fixture.List();
        form.RefreshForm();
        AListBox& list = form.List();
        // Each run of placeholders as drawing the list while it scrolls asks for it.
        for (int line = 0; line < list.LineCount(); line += AListBox::kMaxFetch)
            if (vorla::search::IsPlaceholderSelected(list, line))
                list.Send(kListFetchLinesQuiet, static_cast<win::WParam>(line), 0);
        list.SetCurSel(list.LineCount() - 1);
        form.Send(win::msg::Command, win::MakeWParam(ItemList::kList, win::notify::ListSelChange), 0);
        whole = whole && form.LineKey().itemSequence == kItems;
    }
    if (!whole)
        state.SkipWithError("the last item was not reached");
    fixture.Stop();
}
// Argument: the compression mode (0 plain, 3 the installed default).
BENCHMARK(BM_ItemListScrolledToTheEnd)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
