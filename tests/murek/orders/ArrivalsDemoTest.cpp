// Arrivals and the bulk lists of the acquisitions client against the demo server: an
// arrival added on the arrivals page is there after a restart, two index entries of the
// bulk order list become orders through the whole chain, and a bulk arrival shows its
// report. No error box on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/SessionValues.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/MultiDialogs.h"
#include "murek/orders/OrderArrivals.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

class ArrivalsDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        // An ASSERT inside a helper leaves only that helper; the wrapper makes SetUp stop too.
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        // The server must already be running here, because its address goes into both library
        // lines. The session is entered only after these files exist.
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        // The call needs no dialog object, so what it clears is shared by the tests of one process
        // and could reach from one into the next.
        MultiOrderFormDialog::ForgetSteps();
    }
    void TearDown() override {
        // The frame has to close while its session is still open.
        frame_.reset();
        LeaveSession();
    }
    // Also serves as the restart within a test. It uses ASSERT, so callers wrap it to stop when
    // the frame does not load.
    void StartFrame() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    void OpenOrder(const std::string& number) {
        frame_->GetOrderBar()->SetIndexCode("ON");
        frame_->GetOrderBar()->Edit()->SetText(number);
        frame_->OnOrderBarGo();
    }
    // Reads the first column of the first row. No row gives -1, so it cannot pass for a count of
    // zero.
    long Count(const std::string& sql) {
        auto row = database_->QueryOne(sql, {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
    // The caller says how many boxes it expected. With 1 expected and 3 shown, the loop prints the
    // second and third; with too few shown, only the count fails.
    void NoErrorBox(std::size_t questions) {
        EXPECT_EQ(script_->MessageBoxes().size(), questions);
        for (std::size_t i = questions; i < script_->MessageBoxes().size(); ++i)
            ADD_FAILURE() << script_->MessageBoxes()[i].caption << ": " << script_->MessageBoxes()[i].text;
    }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(ArrivalsDemoTest, AnArrivalAddedIsThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OpenOrder("M-2026-0001");
    frame_->ShowMainTab(0, 4);
    auto* list = frame_->OrderPages().ViewAs<OrderArrivalList>("OrderArrivalList");
    auto* form = frame_->OrderPages().ViewAs<OrderArrivalExpand>("OrderArrivalExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(list->List().LineCount(), 0);
    EXPECT_EQ(list->Child(OrderArrivalList::kUnitsOrdered)->Text(), "2");
    // The order's expected date as the server keeps it comes with the arrival record.
    database_->Query("UPDATE acq_order_units SET expected = 20260420", {});
    // The date was changed before this call because OnNew is what brings the arrival record from
    // the server.
    list->OnNew();
    // The form is in mode 2 while a new arrival is being entered, and in mode 1 once it is saved
    // or loaded.
    ASSERT_EQ(form->Mode(), 2);
    EXPECT_EQ(form->Child(OrderArrivalExpand::kUnits)->Text(), "2");
    // The request is a single shared object, and its record still holds what the last reply filled
    // in.
    EXPECT_EQ(C0515Request::Instance().GetRecord().currentExpectedDate, 20260420);
    form->Child(OrderArrivalExpand::kNote)->SetText("Two copies in one box");
    // Two units cover the order, but the arrival is not marked complete: asked once.
    script_->AnswerMessageBox(win::cmd::Yes);
    form->SaveArrival();
    EXPECT_EQ(form->Mode(), 1);
    ASSERT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(list->Key().arrivalSequence, 1);

    // list and form point into the frame being destroyed, so both are looked up again after the
    // restart.
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    OpenOrder("M-2026-0001");
    frame_->ShowMainTab(0, 4);
    list = frame_->OrderPages().ViewAs<OrderArrivalList>("OrderArrivalList");
    form = frame_->OrderPages().ViewAs<OrderArrivalExpand>("OrderArrivalExpand");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1);
    EXPECT_EQ(list->Child(OrderArrivalList::kUnitsReported)->Text(), "2");
    EXPECT_EQ(form->Mode(), 1);
    // The new frame has nothing left from the old one, so the note can only have come from the
    // server.
    EXPECT_EQ(form->Child(OrderArrivalExpand::kNote)->Text(), "Two copies in one box");
    NoErrorBox(1);
}

TEST_F(ArrivalsDemoTest, TwoIndexEntriesBecomeOrdersThroughTheWholeChain) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->ShowMainTab(3, 4);
    auto* list = frame_->IndexPages().ViewAs<BulkOrderList>("BulkOrderList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 4);
    // Taken before the order, as the balance must be the same afterwards.
    const long balance = Count("SELECT balance FROM acq_budget_amount WHERE code = 'BOOKS-2026'");
    // Index -1 addresses all lines and clears them, so exactly the two set next are selected.
    list->List().SetSel(-1, false);
    list->List().SetSel(0, true);
    list->List().SetSel(1, true);
    // The selection was made in code, so the test reports the change itself.
    list->OnSelectionChanged();
    // Handlers and answers are queued first, because OnOrder does not return until its dialogs and
    // boxes are closed.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(MultiOrderFormDialog::kVendorCode)->SetText("HARBOUR");
        d.Item(MultiOrderFormDialog::kNoItems)->SetText("2");
        d.Item(MultiOrderFormDialog::kBudget)->SetText("BOOKS-2026");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    script_->AnswerMessageBox(win::cmd::Yes);  // encumber 100.00
    list->OnOrder();
    // Must hold before the first box is read by index.
    ASSERT_GE(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("100.00"), std::string::npos)
        << script_->MessageBoxes()[0].text;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_order WHERE doc IN (1003, 1004)"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_bulk_entry WHERE ordered = 1"), 2);
    // The budget's funds stay; each new order encumbers its share of the total on it.
    EXPECT_EQ(Count("SELECT balance FROM acq_budget_amount WHERE code = 'BOOKS-2026'"), balance);
    EXPECT_EQ(Count("SELECT SUM(hundredths) FROM acq_encumbrance WHERE budget = 'BOOKS-2026' AND vendor = '' AND "
                    "doc IN (1003, 1004)"),
              10000);
    // The sum alone would also be right if one order carried all 10000 hundredths; this shows that
    // both carry a part.
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT doc) FROM acq_encumbrance WHERE doc IN (1003, 1004)"), 2);
    // Four entries less the two ordered: the list has been read again without them.
    EXPECT_EQ(list->List().LineCount(), 2);
    NoErrorBox(1);
}

TEST_F(ArrivalsDemoTest, ABulkArrivalShowsItsReport) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->ShowMainTab(3, 5);
    auto* list = frame_->IndexPages().ViewAs<BulkArriveList>("BulkArriveList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 2);
    list->List().SetSel(-1, false);
    list->List().SetSel(0, true);
    list->List().SetSel(1, true);
    list->OnSelectionChanged();
    // Stays -1 if the report never opens or has no list, which differs from an empty report.
    int reportLines = -1;
    // Handlers are used in the order they are queued: this one accepts the arrival form, the next
    // reads the report.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); });
    script_->OnDialog([&reportLines](win::Dialog& d) {
        if (auto* report = dynamic_cast<AListBox*>(d.Item(BulkReportDialog::kList)))
            reportLines = report->LineCount();
        d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
    });
    list->OnArrive();
    EXPECT_EQ(reportLines, 2);
    // Counts the whole table and not just the two selected orders, so other arrivals in the demo
    // data would shift this number.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM acq_arrival"), 3);
    // Unlike ordered entries, arrived lines stay in the list.
    EXPECT_EQ(list->List().LineCount(), 2);
    NoErrorBox(0);
}

TEST_F(ArrivalsDemoTest, ThePagesAndDialogsInBothDirections) {
    // The variable names a folder where the pictures are kept; without it they go to the test's
    // own directory.
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    Write(root_ / "vorlacom" / "tab" / "conv_lng.dat", "ENG L English\nARA R Arabic\n");
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    for (const char* direction : {"ltr", "rtl"}) {
        const std::string suffix = std::string("-") + direction + ".png";
        // The same frame serves both rounds and is switched over while open, so the second round
        // also covers changing direction in a running client.
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // Queues a handler for the next dialog. name and close are captured by value, since the
        // parameters are gone by the time the dialog opens; suffix and out live through the round
        // and can be references.
        auto snapDialog = [&](const char* name, int close) {
            script_->OnDialog([&, name, close](win::Dialog& d) {
                EXPECT_TRUE(
                    win::SaveWindowImage(d, (out / (std::string("murek-") + name + suffix)).string()));
                d.EndDialog(close);
            });
        };
        OpenOrder("S-2026-0001");
        frame_->ShowMainTab(0, 4);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("murek-arrivals" + suffix)).string()));

        frame_->ShowMainTab(3, 4);
        auto* orders = frame_->IndexPages().ViewAs<BulkOrderList>("BulkOrderList");
        ASSERT_NE(orders, nullptr);
        // Fetches the lines from the first one on, so that the picture shows them filled.
        orders->List().OnFetchLines(0, false);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("murek-bulkorder" + suffix)).string()));
        // Closed with Cancel, so nothing is ordered and the second round finds the same entries.
        snapDialog("multiorder", win::cmd::Cancel);
        orders->OnOrder();
        std::vector<ItemEntry> entries;
        script_->OnDialog([&](win::Dialog& d) {
            auto* sub = dynamic_cast<AExpand_Combo*>(d.Item(MultiItemsFormDialog::kSubLibrary));
            // Tells the dialog about the sub-library as if a person had just chosen it, before the
            // units are added.
            if (sub != nullptr)
                d.SendCommand(MultiItemsFormDialog::kSubLibrary, win::notify::ComboSelChange, sub);
            d.Item(MultiItemsFormDialog::kUnits)->SetText("2");
            d.SendCommand(MultiItemsFormDialog::kAdd, win::notify::Clicked,
                          d.Item(MultiItemsFormDialog::kAdd));
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("murek-multiitems" + suffix)).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        // Opened directly instead of through the order chain; entries only receives the result and
        // is not checked.
        RunMultiItemsFormDialog(frame_.get(), "DEMOA", 3, entries);

        frame_->ShowMainTab(3, 5);
        auto* arrive = frame_->IndexPages().ViewAs<BulkArriveList>("BulkArriveList");
        ASSERT_NE(arrive, nullptr);
        arrive->List().OnFetchLines(0, false);
        arrive->OnSelectionChanged();
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / ("murek-bulkarrive" + suffix)).string()));
        // Ends with OK and not Cancel, so that the arrival goes through and the report dialog
        // queued after it opens.
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / ("murek-multiarrival" + suffix)).string()));
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        });
        snapDialog("bulkreport", win::cmd::Cancel);
        arrive->OnArrive();
    }
}

}  // namespace
