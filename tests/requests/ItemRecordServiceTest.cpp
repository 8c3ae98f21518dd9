// The item record: what each operation sends and keeps.
#include <gtest/gtest.h>

#include "requests/ItemRecordService.h"
#include "support/StandInServiceFixture.h"

namespace vorla::requests {
namespace {

using vorla::test::At;

class ItemRecordServiceTest : public vorla::test::StandInServiceFixture {};

constexpr int kListCount = C0138Record::Place(&C0138Record::listCount).offset;
constexpr int kHistorySequence = C0138Record::Place(&C0138Record::historySequence).offset;
// Place gives offsets within the whole record, so the body offset 1790 is added to the 2255
// characters of the header. A shift in the layout stops the build here.
static_assert(kListCount == 2255 + 1790);

TEST_F(ItemRecordServiceTest, EveryOperationSendsItsSubFunctionKeysAndBlankOrAsLeft) {
    auto& request = C0138Request::Instance();
    struct Case {
        int operation;
        const char* sub;
        // Tells whether the prepared record goes out as it is. For GET, DELETE and GET-SUBSCR it
        // is false, and the description must arrive empty.
        bool asLeft;
        bool extraText;
    } cases[] = {
        {C0138Request::kGet, "GET", false, true},
        {C0138Request::kNew, "NEW", true, true},
        {C0138Request::kReplace, "REPLACE", true, true},
        {C0138Request::kDelete, "DELETE", false, true},
        {C0138Request::kBind, "BIND", true, true},
        {C0138Request::kCorrect, "CORRECT", true, true},
        {C0138Request::kBindInfo, "BIND-INFO", true, true},
        {C0138Request::kGetSubscr, "GET-SUBSCR", false, true},
        {C0138Request::kChkPrm, "CHK-PRM", true, true},
        {C0138Request::kChkPrm1, "CHK-PRM-1", true, true},
        {C0138Request::kNewChk, "NEW-CHK", true, true},
    };
    // Registered under an empty sub-function, this one answer serves all eleven operations, as the
    // check on the extra text in each round shows.
    Answer<C0138Record>("", [](const C0138Record&, C0138Record& r) { r.header.extraText = "01Note"; });
    for (const Case& c : cases) {
        // The fields are set again in each round because an operation that blanks the record would
        // leave nothing for the next one to send.
        request.GetRecord().description = "Blue binding";
        request.GetRecord().historySequence = 9;
        request.Execute(out, "LIB01", 4711, 12, c.operation);
        EXPECT_EQ(out.status, 0) << c.sub;
        EXPECT_EQ(out.extraText, "01Note") << c.sub;
        const auto sent = Sent<C0138Record>(server.RequestCount() - 1);
        EXPECT_EQ(sent->header.subFunction, c.sub);
        EXPECT_EQ(sent->documentNumber, 4711);
        // The 9 set above must not go out: a history sequence left from other work is reset to 0
        // even when the rest of the record is sent as left.
        EXPECT_EQ(sent->historySequence, 0) << c.sub;
        EXPECT_EQ(sent->description, c.asLeft ? "Blue binding" : "") << c.sub;
        // This operation takes the same argument as a copy sequence, so 12 moves to that field and
        // the item sequence is 0.
        if (c.operation == C0138Request::kGetSubscr) {
            EXPECT_EQ(sent->itemSequence, 0);
            EXPECT_EQ(sent->copySequence, 12);
        } else {
            EXPECT_EQ(sent->itemSequence, 12) << c.sub;
        }
    }
}

TEST_F(ItemRecordServiceTest, HistoryDeletionAndOrderDefaultsCarryNoExtraText) {
    Answer<C0138Record>("", [](const C0138Record&, C0138Record& r) { r.header.extraText = "01Note"; });
    auto& request = C0138Request::Instance();
    request.DeleteHis(out, "LIB01", 4711, 12, 3);
    EXPECT_EQ(At(Received(), kHistorySequence, 6), "000003");
    EXPECT_EQ(Sent<C0138Record>()->header.subFunction, "DELETE-HIS");
    // The server did send "01Note", so the empty text shows that this operation does not pass it
    // on.
    EXPECT_TRUE(out.extraText.empty());
    request.GetRecord().barcode = "PREPARED";
    request.GOItem(out, "LIB01", 4711, "ORDER-9");
    const auto sent = Sent<C0138Record>(1);
    EXPECT_EQ(sent->orderNumber, "ORDER-9");
    EXPECT_EQ(sent->barcode, "PREPARED");
    // The deletion before sent history sequence 3 from the same record. It is back to 0 here while
    // the prepared barcode is kept.
    EXPECT_EQ(sent->historySequence, 0);
    EXPECT_TRUE(out.extraText.empty());
}

TEST_F(ItemRecordServiceTest, DeleteOutcomesStartClearedAndConfirmationFollowsTheMethod) {
    Reply<C0138Record>("DELETE", [](C0138Record& r) {
        r.hasHolds = "Y";
        r.hasShortTermRequests = "Y";
    });
    auto& request = C0138Request::Instance();
    request.Delete(out, "LIB01", 1, 1);
    // Delete asks without confirmation, so the server can answer with the reasons against it;
    // DeleteConfirmed below sends "Y".
    EXPECT_EQ(Sent<C0138Record>()->confirmation, "N");
    EXPECT_TRUE(request.HasHolds() && request.HasShortTermRequests() && request.Blocked());
    EXPECT_FALSE(request.HasLoans() || request.HasClaims() || request.HasFullSlot() ||
                 request.HasPhotocopyRequests());

    server.ClearReplies();
    Status("C0138", "DELETE", 3, "locked");
    request.DeleteConfirmed(out, "LIB01", 1, 1);
    EXPECT_EQ(Sent<C0138Record>(1)->confirmation, "Y");
    EXPECT_EQ(request.Confirmation(), "Y");
    // The failed call brings no reasons of its own. Had the flags not been cleared before it, the
    // holds and requests of the first deletion would still show.
    EXPECT_FALSE(request.HasHolds() || request.HasShortTermRequests() || request.Blocked());

    request.ChkPrm1(out, "LIB01", 1, 1, true);
    EXPECT_EQ(Sent<C0138Record>(2)->confirmation, "Y");
    request.ChkPrm1(out, "LIB01", 1, 1, false);
    EXPECT_EQ(Sent<C0138Record>(3)->confirmation, "N");
}

TEST_F(ItemRecordServiceTest, BindListsUpToTheirFieldAndNotBeyond) {
    auto& request = C0138Request::Instance();
    request.GetRecord().itemSequences[0] = 77;
    request.Bind(out, "LIB01", 1, 1, {});
    // The nine characters are a three-digit count, 000, and the first six-digit place, 000077. An
    // empty list sets the count to 0 but does not blank the old places.
    EXPECT_EQ(At(Received(0), kListCount, 9), "000000077");  // count 0, the list as it was

    std::vector<long> items(400);
    // Values 1 to 400 make each place differ, so place 399 holding 400 shows that the last one was
    // filled.
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<long>(i + 1);
    request.BindInfo(out, "LIB01", 1, 1, items);
    EXPECT_EQ(out.status, 0);
    const auto sent = Sent<C0138Record>(1);
    EXPECT_EQ(sent->listCount, 400);
    EXPECT_EQ(sent->itemSequences[399], 400);

    // One more than the field's 400 places is refused before anything is sent: the request count
    // stays at 2 and the list is not cut short.
    items.push_back(401);
    request.Bind(out, "LIB01", 1, 1, items);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 2u);
}

}  // namespace
}  // namespace vorla::requests
