// An invoice of 10,000 lines opened on its line items with the last line selected,
// against the loopback stand-in (target under 100 ms): the page holding that line, the
// totals, and the line shown in the line form.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "murek/orders/InvoiceLines.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/InvoiceRequests.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// The list is far longer than a page, so only the 20 lines from 9981 to 10000 are needed to show
// the last one.
constexpr long kLines = 10000;
constexpr long kPage = 20;

// Pads each field to a fixed width. The numbers are zero-filled, and 10000 just fills the five
// digits of the line number; the whole text is 76 characters, well within the buffer.
std::string Line(long line) {
    char text[128];
    std::snprintf(text, sizeof text, "001L0018100L01C01entry%-20s%-15s%05ld%09d%05d", "V1", "INV-1", line, 0, 0);
    return text;
}

class BenchmarkInvoice : public AcquisitionsFrameFixture {
  public:
    // Only there to make the class concrete: the benchmark creates the fixture itself and calls
    // Prepare and Stop where gtest would run a test.
    void TestBody() override {}
    bool Prepare() {
        SetUp();
        Reply<C0510Record>("", [](C0510Record& r) {
            r.existed = "Y";
            r.invoiceNumber = "INV-1";
        });
        Reply<C0537Record>("", [](C0537Record& r) { r.lineCount = kLines; });
        Reply<C0513Record>("GET", [](C0513Record& r) {
            r.vendorCode = "V1";
            r.invoiceNumber = "INV-1";
            r.lineSequence = kLines;
        });
        server_->SetReplyMaker("C0518", "", [](const std::string& request) {
            C0518Record r;
            r.SetImage(request);
            r.Unpack();
            // The first call asks for the page of the line to select: the last.
            const long first = r.firstPosition > 0 ? r.firstPosition : kLines - kPage + 1;
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            for (long i = first; i <= kLines && n < (r.count > 0 ? std::min(r.count, 50L) : kPage); ++i, ++n)
                page.push_back(Line(i));
            r.page = vorla::test::Entries(page);
            r.firstPosition = first;
            // Must follow the loop, which still reads the requested count as its limit. The
            // heading entry is not counted.
            r.count = n;
            r.total = kLines;
            r.selectedPosition = kLines;
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        if (!StartFrame())
            return false;
        frame_->OpenInvoice("V1", "INV-1", 0);
        frame_->ShowMainTab(1, 2);
        items_ = frame_->InvoicePages().ViewAs<InvoiceLineItems>("InvoiceLineItems");
        return items_ != nullptr && items_->List().LineCount() == kLines && items_->Key().lineSequence == kLines;
    }
    InvoiceLineItems& Items() { return *items_; }
    // The frame goes before the fixture it runs on; items_ points into the frame and must not be
    // used afterwards.
    void Stop() {
        frame_.reset();
        TearDown();
    }

  private:
    InvoiceLineItems* items_ = nullptr;
};

void BM_InvoiceOfTenThousandLinesOpenedOnItsLast(benchmark::State& state) {
    BenchmarkInvoice fixture;
    if (!fixture.Prepare()) {
        state.SkipWithError("the invoice did not open on its last line");
        fixture.Stop();
        return;
    }
    // Only the refresh is timed. Starting the frame and opening the invoice were done in Prepare.
    for (auto _ : state) {
        fixture.Items().RefreshForm();
        if (fixture.Items().Key().lineSequence != kLines)
            state.SkipWithError("the last line was not selected");
    }
    fixture.Stop();
}
BENCHMARK(BM_InvoiceOfTenThousandLinesOpenedOnItsLast)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
