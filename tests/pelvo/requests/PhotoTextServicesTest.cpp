// The photocopy request forms, the full text of a request and the item
// maintenance requests, through the real router.
#include <gtest/gtest.h>

#include "pelvo/requests/MaintenanceServices.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class PhotoTextServicesTest : public test::StandInServiceFixture {};

// C0422 ---------------------------------------------------------------------

TEST_F(PhotoTextServicesTest, C0422KeyTextsAndTheHistoryNumber) {
    struct Case {
        std::function<void(C0422Request&)> call;
        const char* sub;
        std::string key;  // request number, sequence and history number as sent
    };
    const Case cases[] = {
        {[&](auto& r) { r.GetByKeyText(out, "LIB01", "0000047110002"); }, "GET", "0000047110002000000000"},
        {[&](auto& r) { r.GetByKeyText(out, "LIB01", "4711"); }, "GET", "0000047110000000000000"},
        {[&](auto& r) { r.GetHist(out, "LIB01", 4711, 2, 33); }, "GET-HIST", "0000047110002000000033"},
        {[&](auto& r) { r.DeleteByKeyText(out, "LIB01", "0000047110002"); }, "DELETE",
         "0000047110002000000000"},
        {[&](auto& r) { r.Execute(out, "LIB01", 4711, 2, 33, C0422Request::kReplace); }, "REPLACE",
         "0000047110002000000000"},
    };
    for (const Case& c : cases) {
        C0422Request request;
        c.call(request);
        const std::string sent = ReceivedLast();
        ASSERT_EQ(sent.size(), 3283u) << c.sub;
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 22), c.key) << c.sub;
        EXPECT_EQ(request.RequestNumber(), 4711) << c.sub;
    }
}

TEST_F(PhotoTextServicesTest, C0422ReplaceSendsTheEditedRecordAndAFailureKeepsNoKey) {
    C0422Request request;
    Reply<C0422Record>("GET", [](C0422Record& r) {
        r.requestNumber = 9;
        r.requestSequence = 1;
        r.texts.title = "A title";
        r.pickupCode = {"MAIN", "AB", "C"};
        r.note = "server note";
    });
    request.Get(out, "LIB01", 9, 1);
    EXPECT_EQ(request.GetRecord().pickupCode.Joined(), "MAIN ABC ");
    request.GetRecord().texts.title = "Edited";
    request.Replace(out, "LIB01", 9, 1);
    auto sent = Sent<C0422Record>(1);
    EXPECT_EQ(sent->texts.title, "Edited");
    EXPECT_EQ(sent->note, "server note");

    // A GET that fails clears the kept key; a failed REPLACE keeps it.
    Status("C0422", "REPLACE", 20, "title");
    request.Replace(out, "LIB01", 9, 1);
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.RequestNumber(), 9);
    Status("C0422", "GET", 5);
    request.Get(out, "LIB01", 9, 1);
    EXPECT_EQ(request.RequestNumber(), 0);
}

// C0410 ---------------------------------------------------------------------

TEST_F(PhotoTextServicesTest, C0410SendsItsSubFunctionAndCopiesTheLines) {
    C0410Request request;
    Reply<C0410Record>("HISTORY", [](C0410Record& r) {
        r.patronId = "P1";
        r.lineCount = 2;
        r.lines = Entries({"one", "two"});
    });
    request.HistoryByKeyText(out, "LIB01", "0000047110002");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("HISTORY", 10));
    EXPECT_EQ(At(ReceivedLast(), 2255, 22), "0000047110002000000000");
    EXPECT_EQ(request.Items().Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(request.GetRecord().patronId, "P1");

    request.ExecuteByKeyText(out, "LIB01", "0000047110002");
    EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded("", 10));
    EXPECT_TRUE(request.Items().Empty());  // the default reply has no lines
}

// C0416 ---------------------------------------------------------------------

TEST_F(PhotoTextServicesTest, C0416ShowsTheSecondList) {
    struct Case {
        long first, second;
        std::vector<std::string> entries;
        std::vector<std::string> lines;
    } cases[] = {
        {0, 1, {"FORMAT"}, {}},
        {0, 3, {"FORMAT", "0000047110002 a", "0000047120001 b"}, {"0000047110002 a", "0000047120001 b"}},
        {2, 2, {"x", "y", "FORMAT", "line"}, {"line"}},
    };
    for (const Case& c : cases) {
        C0416Request request;
        Reply<C0416Record>("", [&](C0416Record& r) {
            r.firstCount = c.first;
            r.secondCount = c.second;
            r.lines = Entries(c.entries);
        });
        request.Execute(out, "LIB01", 77, 4);
        EXPECT_EQ(At(ReceivedLast(), 2255, 15), "000000077000004");
        EXPECT_EQ(request.Items().Heading(), "FORMAT");
        EXPECT_EQ(request.Items().Texts(), c.lines);
        EXPECT_EQ(request.FirstList().Size(), static_cast<std::size_t>(c.first));
    }
}

// C0470 ---------------------------------------------------------------------

TEST_F(PhotoTextServicesTest, C0470HoldAndBookingKeepTheFullText) {
    for (const char* sub : {"HOLD", "BOOKING"}) {
        C0470Request request;
        Reply<C0470Record>(sub, [&](C0470Record& r) { r.text = std::string("text of ") + sub; });
        if (std::string(sub) == "HOLD")
            request.Hold(out, "LIB01", 1, 2, 3);
        else
            request.Booking(out, "LIB01", 1, 2, 3);
        EXPECT_EQ(At(ReceivedLast(), 2255, 19), "0000000010000020003");
        EXPECT_EQ(request.FullText(), std::string("text of ") + sub);
        Status("C0470", sub, 5);
        if (std::string(sub) == "HOLD")
            request.Hold(out, "LIB01", 1, 2, 3);
        else
            request.Booking(out, "LIB01", 1, 2, 3);
        EXPECT_EQ(out.status, 5);
        EXPECT_EQ(request.FullText(), std::string("text of ") + sub);  // a failure keeps it
    }
}

// C0474, C0475, C0476 -------------------------------------------------------

TEST_F(PhotoTextServicesTest, C0474ProfileNumbersGoOutZeroPadded) {
    C0474Request request;
    request.Get(out, "LIB01", 77);
    C0474Record& r = request.GetRecord();
    r.profileCode = "A";
    r.firstNumber = 7;
    r.secondNumber = 12;
    r.thirdNumber = 0;
    request.Put(out, "LIB01", 77);
    const std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 10, 10), Padded("PUT", 10));
    EXPECT_EQ(At(sent, 2255, 19), "000000077A007012000");

    // A number past its three digits is refused unsent.
    r.firstNumber = 1000;
    request.Put(out, "LIB01", 77);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 2u);

    request.ResetRecord();
    EXPECT_EQ(request.GetRecord().profileCode, "");
    EXPECT_EQ(request.GetRecord().firstNumber, 0);
}

TEST_F(PhotoTextServicesTest, C0475MoreFlagAndElevenEntries) {
    C0475Request request;
    std::vector<std::string> entries{"FORMAT"};
    for (int i = 1; i < 11; ++i) entries.push_back("record " + std::to_string(i));
    Reply<C0475Record>("LIST", [&](C0475Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 11;
        r.lines = Entries(entries);
    });
    request.List(out, "LIB01", 77, 4, 0, "");
    EXPECT_EQ(At(ReceivedLast(), 2255, 30), "00000007700000400000          ");
    EXPECT_TRUE(request.MoreFlag());
    EXPECT_EQ(request.Items().Size(), 11u);
    EXPECT_EQ(request.Items().Heading(), "FORMAT");
    EXPECT_EQ(server.Requests().size(), 1u);  // the client does not ask for more

    Status("C0475", "LIST", 5);
    request.List(out, "LIB01", 77, 4, 0, "");
    EXPECT_FALSE(request.MoreFlag());
    EXPECT_TRUE(request.Items().Empty());
}

TEST_F(PhotoTextServicesTest, C0476StoreCallsSendTheRecordAsLeft) {
    C0476Request request;
    Reply<C0476Record>("GET", [](C0476Record& r) {
        r.recordNumber = 3;
        r.serviceProvider = "BINDER";
        r.reason = "loose pages";
        r.cost = vorla::Money::FromHundredths(1250);
    });
    request.Get(out, "LIB01", 77, 4, 3);
    request.GetRecord().note = "edited";
    struct Case {
        std::function<void()> call;
        const char* sub;
    } cases[] = {
        {[&] { request.Put(out, "LIB01", 77, 4, 3); }, "PUT"},
        {[&] { request.Send(out, "LIB01", 77, 4, 3); }, "SEND"},
        {[&] { request.CheckIn(out, "LIB01", 77, 4, 3); }, "CHECK-IN"},
        {[&] { request.Delete(out, "LIB01", 77, 4, 3); }, "DELETE"},
    };
    Status("C0476", "SEND", 0, "", "Sent to the binder");
    for (const Case& c : cases) {
        c.call();
        auto sent = Sent<C0476Record>(server.Requests().size() - 1);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(sent->reason, "loose pages") << c.sub;
        EXPECT_EQ(sent->note, "edited") << c.sub;
        EXPECT_EQ(sent->cost, vorla::Money::FromHundredths(1250)) << c.sub;
    }
    // SEND passes the server's message on.
    request.Send(out, "LIB01", 77, 4, 3);
    EXPECT_EQ(out.extraText, "Sent to the binder");
}

}  // namespace
}  // namespace vorla::pelvo
