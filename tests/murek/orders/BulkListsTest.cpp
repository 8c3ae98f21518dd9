// The bulk arrival and bulk order lists against the stand-in: the buttons by list
// state, the filters kept between openings, the index rule of the start point, lines
// not drawn yet fetched before their keys go out, and a selection past a thousand
// asked about first.
#include <gtest/gtest.h>

#include "AcquisitionsFrameFixture.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "core/ClientSettings.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "murek/orders/BulkLists.h"
#include "murek/orders/MultiDialogs.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "platform/win/Dialog.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
using vorla::test::ScriptedReply;

// Builds a list entry whose shown text is "entry" and whose key follows behind it. The length
// covers the text but not the key: 5 + 13 gives 0018. The 13 is the same constant for every line,
// since the text is fixed.
std::string Line(const std::string& key) {
    char length[8];
    std::snprintf(length, sizeof length, "%04d", 5 + 13);
    return std::string("001L") + length + "100L01C01" + "entry" + key;
}

// Nine digits of document number and five of sequence, 14 characters together: (12, 3) becomes
// 00000001200003.
std::string Key(long doc, long seq) {
    char text[32];
    std::snprintf(text, sizeof text, "%09ld%05ld", doc, seq);
    return text;
}

TEST(BulkButtonsTest, TheButtonsFollowTheListState) {
    struct Case {
        int lines, selected;
        BulkButtons buttons;
    };
    // The number of selected lines decides: one turns all four buttons on, none leaves just the
    // last, and several leave just the third. Without lines all four are off.
    const Case cases[] = {
        {0, 0, {false, false, false, false}},
        {5, 0, {false, false, false, true}},
        {5, 1, {true, true, true, true}},
        {5, 3, {false, false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BulkButtonsFor(c.lines, c.selected), c.buttons) << c.lines << " " << c.selected;
}

TEST(BulkKeyTest, ShortOrBrokenLinesGiveNoOrder) {
    EXPECT_EQ(ParseBulkArrivalKey(Key(12, 3)), (OrderKey{12, 3}));
    EXPECT_EQ(ParseBulkOrderKey(Key(12, 3) + "more"), (OrderKey{12, 3}));
    // Thirteen characters lack the last digit of the sequence. The result must be an empty key and
    // not sequence 0 of a real document.
    for (const std::string& line : {std::string(), Key(12, 3).substr(0, 13)}) {
        EXPECT_EQ(ParseBulkArrivalKey(line), OrderKey{}) << line;
        EXPECT_EQ(ParseBulkOrderKey(line), OrderKey{}) << line;
    }
    // The length is right here, but a letter stands inside the document number; it must not be
    // read as the digits before it.
    EXPECT_EQ(ParseBulkArrivalKey("00000X01200003").documentNumber, 0);
}

// Each list test starts with ShowArrive or ShowOrder, which scripts a server of a chosen size,
// starts the frame if there is none and opens the list. The replies are made from the request
// itself, so paging and echoed orders behave as the lists expect. The helpers may be called again
// later in a test, to switch lists or to reopen one after the frame was closed.
class BulkListsTest : public AcquisitionsFrameFixture {
  protected:
    // A paged list of `total` orders, document i sequence 1, 50 lines a page.
    template <class R>
    void Orders(const char* code, long total) {
        server_->SetReplyMaker(code, "", [total](const std::string& request) {
            R r;
            r.SetImage(request);
            r.Unpack();
            std::vector<std::string> page{"FORMAT"};
            long n = 0;
            // Begins at the position asked for and stops at the requested count, at 50 lines or at
            // the end. With 1500 orders, position 1401 and a count of 50 it gives documents 1401
            // to 1450; position 0 gives no lines, just the total.
            for (long i = r.firstPosition; r.firstPosition > 0 && i <= total && n < std::min(r.count, 50L);
                 ++i, ++n)
                page.push_back(Line(Key(i, 1)));
            r.page = vorla::test::Entries(page);
            // Overwrites the count that was asked for, so it has to come after the loop that reads
            // it. The FORMAT line is not included.
            r.count = n;
            r.total = total;
            r.selectedPosition = 0;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    BulkArriveList* ShowArrive(long total) {
        Orders<C0542Record>("C0542", total);
        // Starting the frame just once lets one test open both lists, and lets another call this
        // again after it has reset frame_.
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(3, 5);
        return frame_->IndexPages().ViewAs<BulkArriveList>("BulkArriveList");
    }
    BulkOrderList* ShowOrder(long total) {
        Orders<C0530Record>("C0530", total);
        if (!frame_) {
            EXPECT_TRUE(StartFrame());
        }
        frame_->ShowMainTab(3, 4);
        return frame_->IndexPages().ViewAs<BulkOrderList>("BulkOrderList");
    }
    template <class R>
    void Refuse(const char* code) {
        // Sends the request's own record back with status 14, so nothing but the status tells the
        // list that it was refused.
        server_->SetReplyMaker(code, "", [](const std::string& request) {
            R r;
            r.SetImage(request);
            r.Unpack();
            r.header.returnStatus = 14;
            r.Pack();
            return ScriptedReply::FromRecord(r.Image());
        });
    }
    // Index -1 with false clears the selection first. The page is not told of the change, so a
    // test that needs the buttons to follow calls OnSelectionChanged itself.
    static void SelectAll(AListBox& list, int count) {
        list.SetSel(-1, false);
        for (int i = 0; i < count; ++i) list.SetSel(i, true);
    }
    // Answers both steps of an arrival with the orders just as they were sent and status 0, so
    // every order counts as accepted.
    void EchoArrival() {
        for (const char* sub : {"CHECK", "ARRIVE"})
            server_->SetReplyMaker("C0543", sub, [](const std::string& request) {
                C0543Record r;
                r.SetImage(request);
                r.Unpack();
                r.header.returnStatus = 0;
                r.Pack();
                return ScriptedReply::FromRecord(r.Image());
            });
    }
};

TEST_F(BulkListsTest, ArriveFetchesTheLinesNotDrawnAndAsksBeforeAThousandGo) {
    BulkArriveList* list = ShowArrive(1500);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().LineCount(), 1500);
    // The list knows its full length from the total, but lines far from the drawn ones have no
    // text yet and so no key to send.
    EXPECT_TRUE(list->List().IsEmptyLine(1400));
    SelectAll(list->List(), 1500);
    list->OnSelectionChanged();
    // No: nothing goes out.
    script_->AnswerMessageBox(win::cmd::No);
    list->OnArrive();
    EXPECT_EQ(CountSent("C0543"), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("1500"), std::string::npos)
        << script_->MessageBoxes()[0].text;

    EchoArrival();
    script_->AnswerMessageBox(win::cmd::Yes);
    // The two dialogs are answered in the order they open: Ok lets the arrival go out, Cancel
    // closes the one that follows.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok)); });
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel)); });
    list->OnArrive();
    const auto sent = SentLast<C0543Record>("C0543");
    EXPECT_EQ(sent->header.subFunction, "ARRIVE");
    // Of 1500 selected, the first thousand go out. Comparing every order shows that lines which
    // were empty before were fetched, as an empty line would give document 0.
    ASSERT_EQ(sent->orderCount, 1000);
    for (long i = 0; i < 1000; ++i)
        ASSERT_EQ(sent->orders[static_cast<std::size_t>(i)], (ArrivingOrder{i + 1, 1})) << i;
}

TEST_F(BulkListsTest, OrderSendsTheFirstThousandPositionsAfterAsking) {
    BulkOrderList* list = ShowOrder(1500);
    ASSERT_NE(list, nullptr);
    SelectAll(list->List(), 1500);
    list->OnSelectionChanged();
    Reply<C0531Record>("SELECTED", [](C0531Record& r) { r.setText = "SET1"; });
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel)); });
    list->OnOrder();
    const auto sent = SentLast<C0531Record>("C0531");
    EXPECT_EQ(sent->lineCount, 1000);
    // This list sends line positions instead of keys. They count from 1, so the thousandth entry
    // is 1000, and lines without text need not be fetched.
    EXPECT_EQ(sent->lineNumbers[999], 1000);
    EXPECT_EQ(script_->DialogsRun(), 1);
}

TEST_F(BulkListsTest, AFailedOrderSetOpensNoDialog) {
    BulkOrderList* list = ShowOrder(3);
    ASSERT_NE(list, nullptr);
    Status("C0531", "ALL", 14);
    list->OnOrderAll();
    EXPECT_EQ(script_->DialogsRun(), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

// A filter the server refuses leaves no old lines: the request has lost their set, so
// neither list acts on lines of a filter that is no longer the one shown.
TEST_F(BulkListsTest, AFailedFilterLeavesNoLinesToActOn) {
    BulkOrderList* order = ShowOrder(3);
    ASSERT_NE(order, nullptr);
    ASSERT_EQ(order->List().LineCount(), 3);
    Refuse<C0530Record>("C0530");
    order->Filter();
    EXPECT_EQ(order->List().LineCount(), 0);
    EXPECT_FALSE(order->Child(BulkOrderList::kOrderAll)->IsEnabled());
    // Called directly, past the disabled button, to show that the method itself sends nothing
    // without lines.
    order->OnOrderAll();
    EXPECT_EQ(CountSent("C0531"), 0);

    BulkArriveList* arrive = ShowArrive(3);
    ASSERT_NE(arrive, nullptr);
    ASSERT_EQ(arrive->List().LineCount(), 3);
    Refuse<C0542Record>("C0542");
    arrive->Filter();
    EXPECT_EQ(arrive->List().LineCount(), 0);
    // The list is empty by now, so there is nothing left to select, and OnArrive must stop before
    // its check.
    SelectAll(arrive->List(), 3);
    arrive->OnArrive();
    EXPECT_EQ(CountSent("C0543"), 0);
}

TEST_F(BulkListsTest, TheIndexCodeRulesTheStartPoint) {
    BulkOrderList* list = ShowOrder(3);
    ASSERT_NE(list, nullptr);
    for (const auto& [code, enabled] :
         {std::pair<const char*, bool>{"OPAC-REQUEST", false}, {"GUI-OPAC", false}, {"OPAC-INDEX", true}}) {
        // Filled again in each round, because every change of the index code empties it, even the
        // change to OPAC-INDEX, where the field stays usable.
        list->Child(BulkOrderList::kStartPoint)->SetText("ABC");
        list->Child(BulkOrderList::kIndexCode)->SetText(code);
        list->OnIndexCodeEnter();
        EXPECT_EQ(list->Child(BulkOrderList::kStartPoint)->Text(), "") << code;
        EXPECT_EQ(list->Child(BulkOrderList::kStartPoint)->IsEnabled(), enabled) << code;
    }
}

TEST_F(BulkListsTest, EnterFiltersOnlyWhenTheSettingSaysSo) {
    // Written before the frame starts, so the list finds the setting when it opens. It stops Enter
    // from filtering, while a direct call of Filter still asks the server.
    WriteCommonSetting("OrderIndex", "RefreshFilter", "N");
    BulkArriveList* list = ShowArrive(3);
    ASSERT_NE(list, nullptr);
    const int before = CountSent("C0542");
    list->OnFieldEnter();
    EXPECT_EQ(CountSent("C0542"), before);
    list->Filter();
    EXPECT_GT(CountSent("C0542"), before);
}

TEST_F(BulkListsTest, NoVendorNoInvoice) {
    BulkArriveList* list = ShowArrive(3);
    ASSERT_NE(list, nullptr);
    list->Child(BulkArriveList::kVendor)->SetText("V1");
    list->OnVendorChanged();
    EXPECT_TRUE(list->Child(BulkArriveList::kInvoice)->IsEnabled());
    list->Child(BulkArriveList::kInvoice)->SetText("INV-1");
    // A vendor of blanks counts as none, and the invoice must be emptied as well as disabled, or
    // it would still be used as a filter.
    list->Child(BulkArriveList::kVendor)->SetText("  ");
    list->OnVendorChanged();
    EXPECT_EQ(list->Child(BulkArriveList::kInvoice)->Text(), "");
    EXPECT_FALSE(list->Child(BulkArriveList::kInvoice)->IsEnabled());
}

TEST_F(BulkListsTest, TheFiltersAreThereTheNextTime) {
    BulkOrderList* list = ShowOrder(3);
    ASSERT_NE(list, nullptr);
    list->Child(BulkOrderList::kOrderGroup)->SetText("GRP1");
    list->Child(BulkOrderList::kSubLibrary)->SetText("MAIN");
    dynamic_cast<ADateEdit*>(list->Child(BulkOrderList::kFromDate))->SetDateField(20260102);
    BulkArriveList* arrive = ShowArrive(3);
    ASSERT_NE(arrive, nullptr);
    arrive->Child(BulkArriveList::kVendor)->SetText("V9");
    // Closing the frame is what stores the filters. Both view pointers are invalid from here until
    // they are fetched again below.
    frame_.reset();
    std::string value;
    ReadProgramGuiSysSetting("BulkOrder", "OrderGroup", "", value, 11, 1, 0);
    EXPECT_EQ(value, "GRP1");
    ReadCommonGuiSysSetting("BulkOrder", "FromOrderDate", "", value, 9, 1, 0);
    EXPECT_EQ(value, "20260102");
    ReadCommonGuiSysSetting("BulkOrder", "ToOrderDate", "", value, 9, 1, 0);
    // A date that was never entered is stored as 0, not as an empty text.
    EXPECT_EQ(value, "0");

    list = ShowOrder(3);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Child(BulkOrderList::kOrderGroup)->Text(), "GRP1");
    EXPECT_EQ(list->Child(BulkOrderList::kSubLibrary)->Text(), "MAIN");
    EXPECT_EQ(list->Child(BulkOrderList::kIndexCode)->Text(), "OPAC-INDEX");
    // The first request after reopening must already carry the stored filters, or the list would
    // not match the fields shown above it.
    const auto sent = SentLast<C0530Record>("C0530");
    EXPECT_EQ(sent->orderGroup, "GRP1");
    EXPECT_EQ(sent->fromDate, 20260102);
    arrive = ShowArrive(3);
    ASSERT_NE(arrive, nullptr);
    EXPECT_EQ(arrive->Child(BulkArriveList::kVendor)->Text(), "V9");
    // Clear empties the filter but keeps the index code.
    list = ShowOrder(3);
    list->OnClearFilter();
    EXPECT_EQ(list->Child(BulkOrderList::kOrderGroup)->Text(), "");
    EXPECT_EQ(list->Child(BulkOrderList::kIndexCode)->Text(), "OPAC-INDEX");
}

TEST_F(BulkListsTest, OnlyALibraryChangeFiltersAgain) {
    BulkArriveList* list = ShowArrive(3);
    ASSERT_NE(list, nullptr);
    const int before = CountSent("C0542");
    list->RefreshForm();
    EXPECT_EQ(CountSent("C0542"), before);
    Session().SetLibrary("BIB02", {});
    list->RefreshForm();
    // Exactly one more request: the change of library filters again once, while the refresh before
    // it sent nothing.
    EXPECT_EQ(CountSent("C0542"), before + 1);
    EXPECT_EQ(SentLast<C0542Record>("C0542")->header.libraryCode, "BIB02");
}

TEST_F(BulkListsTest, AnArrivalWithoutAnswerFiltersTheListAgain) {
    BulkArriveList* list = ShowArrive(3);
    ASSERT_NE(list, nullptr);
    EchoArrival();
    // The fault is queued for ARRIVE alone, so CHECK still succeeds and the connection is lost at
    // the point where the server may or may not have booked the arrival.
    server_->QueueReply("C0543", "ARRIVE", ScriptedReply::Fault(vorla::test::ServerFault::CloseBeforeReply));
    list->List().SetSel(-1, false);
    // Index 1 is the second line, which holds document 2 with sequence 1.
    list->List().SetSel(1, true);
    list->OnSelectionChanged();
    const int before = CountSent("C0542");
    script_->OnDialog([](win::Dialog& d) {
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
    });
    list->OnArrive();
    // As the outcome is unknown, the list is read again to show what the server really holds.
    EXPECT_GT(CountSent("C0542"), before);
    EXPECT_EQ(SentLast<C0543Record>("C0543")->orders[0], (ArrivingOrder{2, 1}));
}

}  // namespace
