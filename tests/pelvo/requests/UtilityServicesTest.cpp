// The desk's item, loan and request utilities, through the real router.
#include <gtest/gtest.h>

#include "pelvo/requests/UtilityServices.h"
#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using test::At;
using test::Entries;
using test::Padded;

class UtilityServicesTest : public test::StandInServiceFixture {};

// Fills the last of the ten device names, index 9, so that tests finding "LAST" in the sent record
// know that the array went out to its end.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 4;
    params.deviceNames[9] = "LAST";
    return params;
}

// Runs GET, CHECK and PUT on one request object, because PUT takes its inputs from what CHECK
// kept. For the GET, the first 10 bytes and everything from byte 2255 on are compared with a fresh
// record. The 2245 bytes between are spliced in from the received text itself, so differences
// there do not fail the comparison.
TEST_F(UtilityServicesTest, C0424GetCheckAndPut) {
    C0424Request request;
    Reply<C0424Record>("GET", [](C0424Record& r) { r.overrideFlag = "Y"; });
    request.Get(out, "LIB01");
    EXPECT_TRUE(request.OverrideMode());
    // GET sends the header alone: the body goes out blank, its numbers zero.
    EXPECT_EQ(ReceivedLast(), requests::MakeRecord<C0424Record>()->Image().substr(0, 10) +
                                  ReceivedLast().substr(10, 2245) +
                                  requests::MakeRecord<C0424Record>()->Image().substr(2255));

    // The two flags differ on purpose: permanent must arrive as "Y" and checkRequests as "N", so a
    // mix-up of the two shows.
    const C0424Request::Inputs inputs{.subLibrary = "MAIN",
                                      .itemStatus = "01",
                                      .processStatus = "",
                                      .depositoryId = "D1",
                                      .collection = "GEN",
                                      .location = "Shelf 4",
                                      .location2 = "",
                                      .permanent = true,
                                      .checkRequests = false};
    // The count and the entries go together: two lines announced and two delivered give the two
    // Items expected below.
    Reply<C0424Record>("CHECK", [](C0424Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"a", "b"});
    });
    // Answers are kept by sub-function, so the PUT answer can be set before CHECK is called
    // without CHECK using it up.
    Status("C0424", "PUT", 0, "", "Item moved");
    request.Check(out, "LIB01", inputs);
    // Index 1, as the GET was request 0. Check takes no document number, so the record carries 0.
    auto sent = Sent<C0424Record>(1);
    EXPECT_EQ(sent->documentNumber, 0);
    EXPECT_EQ(sent->subLibrary, "MAIN");
    EXPECT_EQ(sent->permanent, "Y");
    EXPECT_EQ(sent->checkRequest, "N");
    EXPECT_EQ(request.Items().Size(), 2u);
    EXPECT_EQ(request.KeptInputs().location, "Shelf 4");

    // Sends the inputs that Check stored in the request, not the test's own copy, which proves
    // that they survive the first call.
    request.Put(out, "LIB01", 77, 4, request.KeptInputs(), Printer());
    sent = Sent<C0424Record>(2);
    EXPECT_EQ(sent->documentNumber, 77);
    EXPECT_EQ(sent->location, "Shelf 4");
    EXPECT_EQ(sent->printout.devices[9], "LAST");
    EXPECT_EQ(out.extraText, "Item moved");
    EXPECT_TRUE(request.Items().Empty());  // cleared before the call

    // A location cut to its field would move the item elsewhere: refused.
    C0424Request::Inputs tooLong = inputs;
    // With 81 characters the location no longer fits its field. The call ends with
    // kStatusValueDoesNotFit before anything is sent, so the server still counts three requests:
    // GET, CHECK and PUT.
    tooLong.location = std::string(81, 'x');
    request.Check(out, "LIB01", tooLong);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(UtilityServicesTest, C0447InitAndRestore) {
    C0447Request request;
    // One list of lines serves two lists: the first firstCount entries go to Items and the next
    // secondCount to SecondItems. With 1 and 2, "first" goes to the one and both "second" lines to
    // the other.
    Reply<C0447Record>("INIT", [](C0447Record& r) {
        r.firstCount = 1;
        r.secondCount = 2;
        r.lines = Entries({"first", "second a", "second b"});
    });
    request.Init(out, "LIB01");
    auto sent = Sent<C0447Record>(0);
    EXPECT_EQ(sent->checkRequest, "Y");
    EXPECT_EQ(sent->documentNumber, 0);
    EXPECT_EQ(request.Items().Texts(), (std::vector<std::string>{"first"}));
    EXPECT_EQ(request.SecondItems().Texts(), (std::vector<std::string>{"second a", "second b"}));

    // This reply carries keys but no lines or counts, so the lists filled by INIT must be empty
    // after it.
    Reply<C0447Record>("RESTORE", [](C0447Record& r) {
        r.documentNumber = 77;
        r.itemSequence = 4;
    });
    // The `false` becomes checkRequest "N", where Init sent "Y" without being asked.
    request.Restore(out, "LIB01", 77, 4, false, Printer());
    EXPECT_EQ(Sent<C0447Record>(1)->checkRequest, "N");
    EXPECT_EQ(request.DocumentNumber(), 77);
    EXPECT_TRUE(request.SecondItems().Empty());
}

// Change repeats its request while the reply says "Y" for more, sending the document number of
// each reply as the start of the next page. The three pages ask from 0, 100 and 200. The counts
// add up over the pages: 10 + 20 + 30 = 60 and 1 + 1 + 1 = 3.
TEST_F(UtilityServicesTest, C0428RunsOverEveryPage) {
    C0428Request request;
    request.ResetRecord();
    C0428Record& fields = request.GetRecord();
    fields.subLibrary = "MAIN";
    fields.itemStatus = "00";
    fields.fromDate = 20260101;
    fields.toDate = 20261231;
    fields.newDueDate = 20270115;
    fields.newDueHour = 1800;
    int page = 0;
    // The answer sees the record asked, so it can check on every page that the selection and the
    // new due date are still there after the previous reply was read.
    Answer<C0428Record>("CHANGE", [&](const C0428Record& asked, C0428Record& r) {
        ++page;
        EXPECT_EQ(asked.documentNumber, (page - 1) * 100) << page;
        EXPECT_EQ(asked.subLibrary, "MAIN");
        EXPECT_EQ(asked.newDueDate, 20270115);
        r.documentNumber = page * 100;
        r.firstCount = 10 * page;
        r.secondCount = 1;
        r.moreFlag = page < 3 ? "Y" : "N";
    });
    request.Change(out, "LIB01");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Pages(), 3u);
    EXPECT_EQ(request.FirstTotal(), 60);
    EXPECT_EQ(request.SecondTotal(), 3);
    EXPECT_FALSE(request.StoppedEarly());
    EXPECT_EQ(At(Received(0), 10, 10), Padded("CHANGE", 10));
}

// A failure on a later page ends the run but keeps the totals of the pages before it.
TEST_F(UtilityServicesTest, C0428StopsAtAFailingPage) {
    C0428Request request;
    request.ResetRecord();
    // Queued replies are used up in order, one for each page, unlike an answer that serves every
    // call.
    Queue<C0428Record>("CHECK", [](C0428Record& r) {
        r.documentNumber = 5;
        r.firstCount = 7;
        r.moreFlag = "Y";
    });
    // The failing page brings a count and a "Y" as well. Neither may have an effect: the total
    // stays 7, not 106, no third request goes out and the record's flag reads "N" afterwards.
    Queue<C0428Record>("CHECK", [](C0428Record& r) {
        r.header.returnStatus = 20;
        r.firstCount = 99;
        r.moreFlag = "Y";
    });
    request.Check(out, "LIB01");
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.FirstTotal(), 7);
    EXPECT_TRUE(request.StoppedEarly());
    EXPECT_EQ(request.GetRecord().moreFlag, "N");
    EXPECT_EQ(server.Requests().size(), 2u);
}

// A server that keeps answering "Y" must not hold the client in an endless loop. There are two
// brakes: a key that does not move between pages, and the page limit kMaxPages.
TEST_F(UtilityServicesTest, C0428StopsWhenTheServerAlwaysSaysMore) {
    struct Case {
        const char* name;
        bool keyMoves;
        std::size_t pages;
    } cases[] = {{"key stands still", false, 2}, {"key moves for ever", true, C0428Request::kMaxPages}};
    for (const Case& c : cases) {
        // Drops the answer of the previous case, so that each case runs against its own.
        server.ClearReplies();
        C0428Request request;
        request.ResetRecord();
        Answer<C0428Record>("CHANGE", [&](const C0428Record& asked, C0428Record& r) {
            // With the fixed key, page 1 goes from 0 to 42, which is progress. Page 2 asks from 42
            // and gets 42 again, so the run stops after two pages. The other case moves on by 1
            // each time and meets the limit.
            r.documentNumber = c.keyMoves ? asked.documentNumber + 1 : 42;
            r.firstCount = 1;
            r.moreFlag = "Y";
        });
        request.Change(out, "LIB01");
        EXPECT_EQ(out.status, kStatusRunStopped) << c.name;
        EXPECT_TRUE(request.StoppedEarly()) << c.name;
        EXPECT_EQ(request.Pages(), c.pages) << c.name;
        // Every page brings a count of 1 and the page that stops the run is still counted, so the
        // total equals the number of pages.
        EXPECT_EQ(request.FirstTotal(), static_cast<long>(c.pages)) << c.name;
    }
}

TEST_F(UtilityServicesTest, C0440ExtensionQuestionAndRenewHour) {
    C0440Request request;
    // Before any reply the hour is 2400, not zero.
    EXPECT_EQ(request.RenewHour(), 2400);
    // Status 20 is a question to the user rather than a plain failure: the reply's dates, flags
    // and check lines are read all the same, and the request becomes confirmable.
    Reply<C0440Record>("GET", [](C0440Record& r) {
        r.header.returnStatus = 20;
        r.documentNumber = 77;
        r.itemSequence = 4;
        r.dueDate = 20270101;
        r.dueHour = 1200;
        r.extensionNeeded = "Y";
        r.overrideAllowed = "Y";
        r.checkLineCount = 1;
        r.checkLines = Entries({"needs a check"});
    });
    request.Get(out, "LIB01", 77, 4, "00");
    EXPECT_EQ(out.status, 20);
    EXPECT_TRUE(request.ExtensionNeeded());
    EXPECT_TRUE(request.Confirmable());
    EXPECT_EQ(request.RenewDate(), 20270101);
    EXPECT_EQ(request.RenewHour(), 1200);
    EXPECT_EQ(request.Checks().Texts(), (std::vector<std::string>{"needs a check"}));
    // Asks again with the user's answer, which travels in extensionAnswer.
    request.Get(out, "LIB01", 77, 4, "01");
    EXPECT_EQ(Sent<C0440Record>(1)->extensionAnswer, "01");

    // Only the printout file and library are filled here. The date, hour and keys of this reply
    // are zero, which is what the last part of the test finds in the request.
    Reply<C0440Record>("PUT", [](C0440Record& r) {
        r.printout.file = "renew.prn";
        r.printoutLibrary = "LIB02";
    });
    // The new date and hour come from the arguments and replace the 20270101 and 1200 that GET had
    // brought.
    request.Put(out, "LIB01", 77, 4, 20270201, 1600, "01", Printer());
    auto sent = Sent<C0440Record>(2);
    EXPECT_EQ(sent->dueDate, 20270201);
    EXPECT_EQ(sent->dueHour, 1600);
    EXPECT_EQ(sent->patronId, "");  // the record as GET's reply left it
    EXPECT_EQ(sent->printout.number, 4);
    EXPECT_EQ(request.GetRecord().printout.file, "renew.prn");

    // A failure other than 20 keeps the outputs.
    Status("C0440", "GET", 5);
    request.Get(out, "LIB01", 77, 4, "00");
    EXPECT_EQ(request.RenewDate(), 0);  // the PUT reply's date
    EXPECT_EQ(request.DocumentNumber(), 0);
}

TEST_F(UtilityServicesTest, C0430AndC0485KeepTheirKeys) {
    C0430Request wait;
    // C0430 has no sub-function, so its answer is set under the empty one.
    Reply<C0430Record>("", [](C0430Record& r) {
        r.printout.file = "wait.prn";
        r.documentNumber = 77;
        r.requestSequence = 2;
    });
    wait.Execute(out, "LIB01", 77, 4, 2, Printer());
    EXPECT_EQ(wait.PrintoutFile(), "wait.prn");
    EXPECT_EQ(wait.HoldSequence(), 2);

    C0485Request refusal;
    // Each row holds a call and what it alone should change: the sub-function, the flag that
    // RefHold passes, and the photocopy number that RefPhoto passes. The other calls must leave
    // these fields blank or zero.
    struct Case {
        std::function<void()> call;
        const char* sub;
        const char* flag;
        long photo;
    } cases[] = {
        {[&] { refusal.RefHold(out, "LIB01", "gone", 77, 4, 2, Printer(), "Y"); }, "REF-HOLD", "Y", 0},
        {[&] { refusal.RefBook(out, "LIB01", "gone", 77, 4, 2, Printer()); }, "REF-BOOK", "", 0},
        {[&] { refusal.RefPhoto(out, "LIB01", "gone", 4711, Printer()); }, "REF-PHOTO", "", 4711},
    };
    for (const Case& c : cases) {
        c.call();
        // Takes the latest request by the server's count, because the C0430 call above already
        // holds index 0.
        auto sent = Sent<C0485Record>(server.Requests().size() - 1);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(sent->refusalMark, "R") << c.sub;
        EXPECT_EQ(sent->flag, c.flag) << c.sub;
        EXPECT_EQ(sent->photocopyNumber, c.photo) << c.sub;
        EXPECT_EQ(sent->refusalText, "gone");
        // The last device name is checked in the unpacked record and then in the raw text, where
        // it fills the ten bytes from 4477 up to the end at 4487.
        EXPECT_EQ(sent->printout.devices[9], "LAST");
        // The printout block comes last on the wire.
        EXPECT_EQ(At(ReceivedLast(), 4487 - 10, 10), Padded("LAST", 10)) << c.sub;
    }
}

}  // namespace
}  // namespace vorla::pelvo
