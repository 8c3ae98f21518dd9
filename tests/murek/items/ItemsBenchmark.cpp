// The items list of a record with 20,000 items opened on the order tree's items page:
// the first load (header, total and located line), the placeholders for every item,
// the visible page fetched and the first item shown in the item form (target under
// 100 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/ItemsListRequests.h"
#include "forms/AListBox.h"
#include "items/ItemExpand.h"
#include "items/ItemsList.h"
#include "murek/items/ItemViews.h"
#include "platform/win/Application.h"
#include "requests/ItemRecordService.h"

namespace {

using namespace vorla::murek;
using vorla::test::ScriptedReply;

constexpr long kItems = 20000;

// The sequence is written into the text as well as the key, so the 20,000 lines differ from one
// another.
std::string Line(long sequence) {
    char text[64];
    std::snprintf(text, sizeof text, "B%08ld  MAIN  01  QA76.9 B3 v.%ld", sequence, sequence);
    return ItemsListReplyLine(sequence, text);
}

// Uses the test fixture outside the gtest runner, so the caller makes the steps itself: Prepare,
// Start, the measured work, Close, Stop.
class BenchmarkItems : public AcquisitionsFrameFixture {
  public:
    // gtest declares TestBody pure virtual; the empty body is needed to make an object of this
    // class.
    void TestBody() override {}
    void SetUpProgram() override {
        RegisterMurekProgram();
        RegisterItemViews();
    }
    void Prepare() {
        SetUp();
        // The error_code overloads let the dating go on without an exception when a file cannot be
        // changed.
        const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ec))
            if (entry.is_regular_file(ec))
                std::filesystem::last_write_time(entry.path(), hourAgo, ec);
        server_->SetReplyMaker("C0122", "ORDER", [](const std::string& request) {
            C0122Record asked;
            asked.SetImage(request);
            asked.Unpack();
            C0122Record r;
            r.Clear();
            std::vector<std::string> lines{"001L0013100L01C01"};
            long n = 0;
            // Position 0 gets the header line alone. Otherwise the page stops at the count asked
            // for or at the last item: 50 lines from 19991 give 10.
            for (long i = asked.firstPosition; asked.firstPosition > 0 && i <= kItems && n < asked.count; ++i, ++n)
                lines.push_back(Line(i));
            r.page = vorla::test::Entries(lines);
            r.firstPosition = asked.firstPosition;
            r.count = n;
            // The total is the whole list's size whatever page was asked for, which lets the list
            // make placeholders for lines it has not fetched.
            r.total = kItems;
            r.locatedLine = 1;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
        OrderReply(12, "M", "Kinsella, The river atlas");
    }
    bool Start() {
        if (!StartFrame())
            return false;
        frame_->OpenOrder(12, 1);
        if (!frame_->OrderPages().ShowPage(8))
            return false;
        list_ = frame_->OrderPages().ViewAs<ItemsList>("ItemsList");
        return list_ != nullptr;
    }
    ItemsList* List() { return list_; }
    void Close() { frame_.reset(); }
    void Stop() { TearDown(); }

  private:
    ItemsList* list_ = nullptr;
};

// Starting the frame and opening the page stay outside the loop, so the time covers only the
// reload and the messages it leaves waiting.
void BM_ItemsListOf20000Opened(benchmark::State& state) {
    BenchmarkItems fixture;
    fixture.Prepare();
    if (!fixture.Start()) {
        state.SkipWithError("the items page did not open");
        fixture.Stop();
        return;
    }
    for (auto _ : state) {
        fixture.List()->RefreshForm();
        vorla::win::PumpWaitingMessages();
        // Checked in each round, so that a load that fails cannot pass for a fast one. Sequence 1
        // is the located first line.
        if (fixture.List()->List().LineCount() != kItems || fixture.List()->CurrentKey().itemSequence != 1)
            state.SkipWithError("the list was not shown");
    }
    // The frame goes before TearDown takes the fixture apart.
    fixture.Close();
    fixture.Stop();
}
// The fixed count replaces the library's own choice of how many rounds to run.
BENCHMARK(BM_ItemsListOf20000Opened)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
