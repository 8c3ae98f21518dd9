// Item history page, display texts and item field changes.
#include <gtest/gtest.h>

#include "requests/ItemHistoryServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;
using vorla::test::Entries;
using vorla::test::Padded;

class ItemHistoryServicesTest : public vorla::test::StandInServiceFixture {};

TEST_F(ItemHistoryServicesTest, TheFirstPageOfNoEntriesBringsTotalHeaderAndSelection) {
    Reply<C0146Record>("", [](C0146Record& r) {
        r.total = 37;
        r.selectedPosition = 5;
        r.count = 0;
        // The heading travels as the first entry of the page but is not counted, so a count of 0
        // still brings one entry and PageHeader can be read.
        r.page = Entries({"DATE ACTION"});
    });
    auto& request = C0146Request::Instance();
    request.SetInput("LIB01", 4711, 2);
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Total(), 37);
    EXPECT_EQ(request.SelectedPosition(), 5);
    EXPECT_EQ(request.PageHeader(), "DATE ACTION");
    EXPECT_EQ(request.ItemCount(), 0);
    EXPECT_EQ(At(Received(), 2270, 15), std::string(15, ' '));
    EXPECT_EQ(At(Received(), 20, 5), "LIB01");
}

TEST_F(ItemHistoryServicesTest, DisplayTextsOfTheItemAndOfAHistoryEntry) {
    Answer<C0152Record>("", [](const C0152Record& asked, C0152Record& r) {
        // The text depends on the sub-function asked, which shows which of the two methods made
        // the call.
        r.text = asked.header.subFunction.empty() ? "item" : "entry " + std::to_string(asked.historySequence);
    });
    auto& request = C0152Request::Instance();
    request.Execute(out, "LIB01", 4711, 2);
    // Nine digits of document number and six of item sequence come first, so the history sequence
    // starts 15 into the body. Execute sends it as zeros.
    EXPECT_EQ(At(Received(0), 2255 + 15, 6), "000000");
    EXPECT_EQ(request.Text(), "item");
    request.History(out, "LIB01", 4711, 2, 9);
    EXPECT_EQ(Sent<C0152Record>(1)->header.subFunction, "HISTORY");
    EXPECT_EQ(request.Text(), "entry 9");
    Status("C0152", "", 8);
    // The reply maker is emptied so that it cannot produce "item" again. The text staying "entry
    // 9" shows that the failed call wrote nothing over it.
    server.SetReplyMaker("C0152", "", {});
    request.Execute(out, "LIB01", 4711, 2);
    EXPECT_EQ(request.Text(), "entry 9");
}

TEST_F(ItemHistoryServicesTest, ChangeSendsBothGroupsAndReadsItsCountsFromTheErrorText) {
    Reply<C0902Record>("GET", [](C0902Record& r) {
        r.select.collection = "REF";
        r.select.arrivalDate = 20250101;
    });
    auto& request = C0902Request::Instance();
    request.Get(out, "LIB01", 4711, 2);
    EXPECT_EQ(request.GetRecord().select.collection, "REF");
    EXPECT_TRUE(out.extraText.empty());

    Answer<C0902Record>("CHANGE", [](const C0902Record&, C0902Record& r) {
        // Two five-digit counts lead the text: 00003 gives FirstCount 3 and 00005 gives
        // SecondCount 5.
        r.header.errorText = "0000300005 items changed";
        r.header.extraText = "01Partly";
    });
    request.GetRecord().change.processStatus = "ZZ";
    request.GetRecord().change.arrivalDate = 19000101;
    request.GetRecord().checkRequest = "Y";
    // The items go as a list, so the single item sequence is sent as 0 with a count of 3. The
    // select group still holds "REF" from the Get before it.
    request.Change(out, "LIB01", 4711, {2, 3, 5});
    const auto sent = Sent<C0902Record>(1);
    EXPECT_EQ(sent->header.subFunction, "CHANGE");
    EXPECT_EQ(sent->itemSequence, 0);
    EXPECT_EQ(sent->select.collection, "REF");
    EXPECT_EQ(sent->change.processStatus, "ZZ");
    EXPECT_EQ(sent->change.arrivalDate, 19000101);
    EXPECT_EQ(sent->itemCount, 3);
    EXPECT_EQ(sent->itemSequences[2], 5);
    EXPECT_EQ(request.FirstCount(), 3);
    EXPECT_EQ(request.SecondCount(), 5);
    EXPECT_EQ(out.extraText, "01Partly");

    // A text without leading digits must reset both counts to 0, or the 3 and 5 of the previous
    // change would remain.
    Answer<C0902Record>("CHANGE", [](const C0902Record&, C0902Record& r) { r.header.errorText = "done"; });
    request.Change(out, "LIB01", 4711, {2});
    EXPECT_EQ(request.FirstCount(), 0);
    EXPECT_EQ(request.SecondCount(), 0);
}

// The slots the process-status dialog fills sit where the server reads them in the body.
TEST(C0902Layout, ProcessStatusSlotsAtTheirBodyOffsets) {
    C0902Record r;
    r.change.processStatus = "ZZ";
    r.change.depository = "DEP01";
    r.change.arrivalDate = 19000101;
    r.checkRequest = "Y";
    std::string body(static_cast<std::size_t>(C0902Record::BodyLength()), ' ');
    PackLayout(r, body.data());
    EXPECT_EQ(body.substr(243, 2), "ZZ");
    EXPECT_EQ(body.substr(327, 5), "DEP01");
    EXPECT_EQ(body.substr(337, 8), "19000101");
    EXPECT_EQ(body.substr(380, 1), "Y");
    // Place counts from the start of the whole record, while the body string above starts after
    // the header, hence the added header length.
    EXPECT_EQ(C0902Record::Place(&C0902Record::checkRequest).offset, kHeaderLength + 380);
}

}  // namespace
}  // namespace vorla::requests
