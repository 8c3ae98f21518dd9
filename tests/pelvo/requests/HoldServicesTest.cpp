// Holds, requests and their letters through the real router against the
// stand-in server.
#include "circulation/HoldServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::RequestResult;
using test::At;
using test::Entries;
using test::Padded;

// The tests script an answer with Reply or Status before the call, then read back what went out.
// Sent and Received take a zero-based index that runs over the whole test, not per service: Sent
// gives the request as a record, Received as raw text.
class HoldServicesTest : public test::StandInServiceFixture {};

// Printer settings shared by the letter tests. The one device name sits at index 2, not 0, so a
// test can see that a name keeps its own slot: it has to arrive at offset 2377, with the slots
// before it left alone.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 12;
    params.deviceNames[2] = "SLIPS";
    return params;
}

// C0419 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0419GetThenPutWithWarnings) {
    // One request object serves the whole test, because what it keeps from one call to the next is
    // what is being checked.
    C0419Request request;
    Reply<C0419Record>("GET", [](C0419Record& r) {
        // Status 20 is not treated as a failure here: the patron id and both lists are still taken
        // from the reply, and override "Y" makes Answer true.
        r.header.returnStatus = 20;
        r.patronId = "PAT7";
        r.override = "Y";
        r.patronName = "Reader";
        r.firstCount = 1;
        r.firstLines = Entries({"first"});
        r.secondCount = 2;
        r.secondLines = Entries({"format", "second"});
    });
    request.Get(out, "LIB01", "PAT7", 101, 2, true);
    const auto get = Sent<C0419Record>(0);
    EXPECT_EQ(get->patronId, "PAT7");
    EXPECT_EQ(get->documentNumber, 101);
    EXPECT_EQ(get->titleRequest, "Y");
    EXPECT_EQ(out.status, 20);
    EXPECT_EQ(request.PatronId(), "PAT7");
    EXPECT_EQ(request.FirstLines().Texts(), std::vector<std::string>{"first"});
    EXPECT_EQ(request.SecondLines().Size(), 2u);
    EXPECT_TRUE(request.Answer());

    // The hold form edits the record; PUT sends it as left with the override.
    request.GetRecord().note1 = "by Friday";
    // GetRecord hands out the live record that the GET reply filled. That is why the PUT below
    // also carries patronName "Reader", which the client never set itself.
    request.GetRecord().pickupLocation = "BRNCH";
    // This reply has status 0 and no lines, so the first list is emptied while the answer from the
    // GET stays.
    Reply<C0419Record>("PUT", [](C0419Record& r) { r.patronId = "PAT7"; });
    request.Put(out, "LIB01", "PAT7", 101, 2, true);
    const auto put = Sent<C0419Record>(1);
    EXPECT_EQ(put->note1, "by Friday");
    EXPECT_EQ(put->pickupLocation, "BRNCH");
    EXPECT_EQ(put->patronName, "Reader");
    EXPECT_EQ(put->override, "Y");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(request.FirstLines().Empty());
    EXPECT_TRUE(request.Answer());  // only a status-20 answer changes it

    // A failed GET has emptied the patron id and the first list.
    Reply<C0419Record>("GET", [](C0419Record& r) {
        r.firstCount = 1;
        r.firstLines = Entries({"x"});
    });
    // Fills the patron id and the list again, so that the failed GET after it has something to
    // empty.
    request.Get(out, "LIB01", "PAT7", 101, 2, false);
    Status("C0419", "GET", 9);
    request.Get(out, "LIB01", "PAT8", 101, 2, false);
    EXPECT_EQ(request.PatronId(), "");
    EXPECT_TRUE(request.FirstLines().Empty());
}

// Each reply to the recall calls carries values that must not be taken over, and the first GET
// sets up the state they could overwrite: one line "kept" and Answer true.
TEST_F(HoldServicesTest, C0419RecallPairTakesTheSecondListOnly) {
    C0419Request request;
    Reply<C0419Record>("GET", [](C0419Record& r) {
        r.header.returnStatus = 20;
        r.override = "Y";
        r.firstCount = 1;
        r.firstLines = Entries({"kept"});
    });
    request.Get(out, "LIB01", "P", 5, 1, false);
    ASSERT_TRUE(request.Answer());
    Reply<C0419Record>("GET_RECALL", [](C0419Record& r) {
        r.header.returnStatus = 20;
        r.override = "N";
        r.firstCount = 1;
        r.firstLines = Entries({"not taken"});
        r.secondCount = 1;
        r.secondLines = Entries({"recall"});
    });
    request.GetRecall(out, "LIB01", 5, 1, "02");
    // The recall type goes out as given, in two characters, so the leading zero of "02" has to
    // survive.
    EXPECT_EQ(At(ReceivedLast(), 2941, 2), "02");
    EXPECT_EQ(request.FirstLines().Texts(), std::vector<std::string>{"kept"});
    EXPECT_EQ(request.SecondLines().Texts(), std::vector<std::string>{"recall"});
    EXPECT_TRUE(request.Answer());  // the recall answer does not change it

    Reply<C0419Record>("PUT_RECALL", [](C0419Record& r) {
        r.header.returnStatus = 20;
        r.override = "Y";
    });
    request.PutRecall(out, "LIB01", "P", 5, 1, 3, Printer());
    const std::string sent = ReceivedLast();
    EXPECT_EQ(At(sent, 2255, 2), "12");
    EXPECT_EQ(At(sent, 2377, 10), Padded("SLIPS", 10));
    // Twelve characters of patron id, then the key as 9, 6 and 4 digits: document 5 is 000000005,
    // item 1 is 000001 and request 3 is 0003, which makes 31 in all.
    EXPECT_EQ(At(sent, 2457, 31), Padded("P", 12) + "0000000050000010003");
    // Answer was true until now. Status 20 with override "Y" set it after GET, but the same pair
    // after PUT_RECALL leaves it false.
    EXPECT_FALSE(request.Answer());
}

// C0420 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0420ProposesThenSendsTheDialogsRecord) {
    C0420Request request;
    Reply<C0420Record>("GET", [](C0420Record& r) {
        r.header.returnStatus = 20;
        r.patronId = "PAT3";
        r.pickupLocation = "MAIN";
        r.lineCount = 1;
        r.lines = Entries({"Patron owes fines"});
    });
    request.Get(out, "LIB01", "PAT3", 40, 1);
    EXPECT_EQ(request.PatronId(), "PAT3");
    EXPECT_EQ(request.Items().Texts(), std::vector<std::string>{"Patron owes fines"});

    // The dialog edits a copy that the caller owns and passes to Put as a plain pointer. The copy
    // starts from the GET reply, so the pickup location "MAIN" is sent although the dialog did not
    // touch it.
    auto own = request.OwnCopy();
    own->pages = "12-20";
    own->requesterName = "Someone";
    request.Put(out, "LIB01", "PAT3", 40, 1, own.get());
    const auto put = Sent<C0420Record>(1);
    EXPECT_EQ(put->header.subFunction, "PUT");
    EXPECT_EQ(put->pages, "12-20");
    EXPECT_EQ(put->requesterName, "Someone");
    EXPECT_EQ(put->pickupLocation, "MAIN");
}

// C0421 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0421DeletionKindsAndKeys) {
    // Kind 2 is sent as "A"; the other kinds tried, 0, 1 and 3, go out as "S".
    struct Case {
        int kind;
        const char* sent;
    } cases[] = {{2, "A"}, {1, "S"}, {0, "S"}, {3, "S"}};
    C0421Request request;
    std::size_t i = 0;
    for (const Case& c : cases) {
        // Set again in each round, so that every deletion has an old note to blank.
        request.GetRecord().note1 = "left over";
        // The key text is cut by position into 9, 6 and 4 digits: 000000077, 000003 and 0004 give
        // document 77, item 3 and request 4. This form takes no flag or note, hence the "N" and
        // the empty note below.
        request.DeleteByKeyText(out, "LIB01", c.kind, "0000000770000030004");
        const auto sent = Sent<C0421Record>(i++);
        EXPECT_EQ(sent->header.subFunction, "DELETE");
        EXPECT_EQ(sent->requestKind, c.sent) << c.kind;
        EXPECT_EQ(sent->deletionFlag, "N");
        EXPECT_EQ(sent->deletionNote, "");
        EXPECT_EQ(sent->note1, "");  // a deletion blanks the record first
        EXPECT_EQ(sent->documentNumber, 77);
        EXPECT_EQ(sent->itemSequence, 3);
        EXPECT_EQ(sent->requestSequence, 4);
    }
    request.Delete(out, "LIB01", 2, 1, 2, 3, true, "Patron asked");
    const std::string sent = ReceivedLast();
    // The 19 key digits are followed by the kind at 2274, a blank at 2275 and the deletion flag at
    // 2276, which is "Y" because the call passed true.
    EXPECT_EQ(At(sent, 2255, 22), "0000000010000020003A Y");
    EXPECT_EQ(At(sent, 2957, 12), "Patron asked");
}

// The key comes from the reply after a good GET and is zero after a failed one. Replace starts
// from the record as the form left it, so unedited fields such as the title are sent back too.
TEST_F(HoldServicesTest, C0421GetClearsTheKeyAndReplaceSendsTheEdits) {
    C0421Request request;
    Reply<C0421Record>("GET", [](C0421Record& r) {
        r.documentNumber = 9;
        r.itemSequence = 8;
        r.requestSequence = 7;
        r.title = "A title";
    });
    // Fifteen digits hold just the document and the item, so the request sequence goes out as 0.
    // The 7 read from Key afterwards is the server's.
    request.GetByKeyText(out, "LIB01", "000000009000008");
    EXPECT_EQ(Sent<C0421Record>(0)->requestSequence, 0);
    EXPECT_EQ(request.Key().requestSequence, 7);
    request.GetRecord().note2 = "changed";
    Reply<C0421Record>("REPLACE", [](C0421Record& r) { r.documentNumber = 9; });
    request.Replace(out, "LIB01", 9, 8, 7);
    const auto sent = Sent<C0421Record>(1);
    EXPECT_EQ(sent->title, "A title");
    EXPECT_EQ(sent->note2, "changed");
    Status("C0421", "GET", 12);
    request.Get(out, "LIB01", 1, 1, 1);
    EXPECT_EQ(request.Key().documentNumber, 0);
}

// C0454 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0454TwoListsInOneField) {
    // The two counts divide one run of entries: the first 2 of the five go to the first list and
    // the next 3 to the second. The reply sets no document or item number, so 77 and 3 are those
    // of the call.
    C0454Request request;
    Reply<C0454Record>("", [](C0454Record& r) {
        r.requestSequence = 4;
        r.itemBarcode = "BC-77";
        r.firstCount = 2;
        r.secondCount = 3;
        r.lines = Entries({"one", "two", "three", "four", "five"});
    });
    request.Execute(out, "LIB01", 77, 3);
    EXPECT_EQ(request.FirstLines().Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(request.SecondLines().Texts(), (std::vector<std::string>{"three", "four", "five"}));
    EXPECT_EQ(request.DocumentNumber(), 77);
    EXPECT_EQ(request.ItemSequence(), 3);
    EXPECT_EQ(request.RequestSequence(), 4);
    EXPECT_EQ(request.Text(), "BC-77");
}

// C0427 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0427SendsWhatTheDialogWrote) {
    // Execute takes no search values; the dialog writes them straight into the record beforehand.
    C0427Request request;
    C0427Record& r = request.GetRecord();
    r.requestDate = 20260101;
    r.requestDateKinds = "A";
    r.endRequestDateKinds = " W";
    r.subLibrary = "MAIN";
    Reply<C0427Record>("", [](C0427Record& reply) {
        reply.firstCount = 12;
        reply.secondCount = 3;
    });
    request.Execute(out, "LIB01");
    const std::string sent = Received();
    // Eight date digits and three kind letters, twice over. The letters count by position, so " W"
    // must keep its leading blank and is padded to " W ". The end date was not set and goes out as
    // eight zeros.
    EXPECT_EQ(At(sent, 2255, 22), "20260101A  00000000 W ");
    EXPECT_EQ(At(sent, 2285, 5), "MAIN ");
    EXPECT_EQ(request.FirstCount(), 12);
    EXPECT_EQ(request.SecondCount(), 3);
}

// C0429 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0429Status20WithMore) {
    // With status 20 the more-flag and the check lines are read, but the file name in the reply is
    // ignored and the key stays zero. A plain success does the reverse: it takes the file name and
    // the key and leaves the list and the flag empty.
    C0429Request request;
    Reply<C0429Record>("LETTER", [](C0429Record& r) {
        r.header.returnStatus = 20;
        r.printout.file = "never.prn";
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"check 1", "check 2"});
    });
    request.PrintLetter(out, "LIB01", 5, 1, 2, "BC-5", false, 'U', Printer(), "LETTER");
    const std::string sent = Received();
    EXPECT_EQ(At(sent, 2457, 6), "LIB01 ");
    EXPECT_EQ(At(sent, 2463, 19), "0000000050000010002");
    // Thirty characters of barcode, then "N" at 2512 for the false argument and the letter "U" at
    // 2513. The second call passes true and finds "Y" at 2512.
    EXPECT_EQ(At(sent, 2482, 32), Padded("BC-5", 30) + "NU");
    EXPECT_TRUE(request.MoreFlag());
    EXPECT_EQ(request.Items().Lines(), 2u);
    EXPECT_TRUE(request.PrintoutFile().empty());
    EXPECT_EQ(request.Key().documentNumber, 0);

    Reply<C0429Record>("LETTER", [](C0429Record& r) { r.printout.file = "letter.prn"; });
    request.PrintLetter(out, "LIB01", 5, 1, 2, "BC-5", true, 'U', Printer(), "LETTER");
    EXPECT_EQ(At(ReceivedLast(), 2512, 1), "Y");
    EXPECT_EQ(request.PrintoutFile(), "letter.prn");
    EXPECT_EQ(request.Key().requestSequence, 2);
    EXPECT_FALSE(request.MoreFlag());
    EXPECT_TRUE(request.Items().Empty());
}

// A refused or confirming answer empties the file name, the list and the
// more-flag, but the key stays that of the last letter the server accepted.
TEST_F(HoldServicesTest, C0429KeepsTheKeyOfTheLastAcceptedLetter) {
    C0429Request request;
    Reply<C0429Record>("LETTER", [](C0429Record& r) { r.printout.file = "letter.prn"; });
    request.PrintLetter(out, "LIB01", 5, 1, 2, "BC-5", false, 'U', Printer(), "LETTER");
    ASSERT_EQ(request.Key().requestSequence, 2);

    for (const long status : {20L, 5L}) {
        Reply<C0429Record>("LETTER", [status](C0429Record& r) { r.header.returnStatus = status; });
        // Uses another key, 8/3/4, so that the 5/1/2 expected below can only have been kept from
        // the accepted letter.
        request.PrintLetter(out, "LIB01", 8, 3, 4, "BC-8", false, 'U', Printer(), "LETTER");
        EXPECT_EQ(request.Key().documentNumber, 5) << status;
        EXPECT_EQ(request.Key().itemSequence, 1) << status;
        EXPECT_EQ(request.Key().requestSequence, 2) << status;
        EXPECT_TRUE(request.PrintoutFile().empty()) << status;
    }
}

// C0448 ---------------------------------------------------------------------

TEST_F(HoldServicesTest, C0448LettersOnDeletion) {
    // A row names the sub-function, the call and the 31 characters expected for patron and key.
    // Wrapping the calls in std::function lets methods with different parameters share one table.
    struct Case {
        const char* sub;
        std::function<void(C0448Request&, RequestResult&)> call;
        const char* patronAndKey;
    };
    // The lambdas below capture this by reference, so it has to outlive the table.
    const PrintoutParams printer = Printer();
    const Case cases[] = {
        {"BOOKING", [&](auto& r, auto& o) { r.PrintBookingLetter(o, "LIB01", 1, 2, 3, "note", printer); },
         "            0000000010000020003"},
        {"HOLD", [&](auto& r, auto& o) { r.PrintHoldLetter(o, "LIB01", 4, 5, 6, "note", printer); },
         "            0000000040000050006"},
        {"TITLE", [&](auto& r, auto& o) { r.PrintTitleRequestLetter(o, "LIB01", 7, 8, 9, "note", printer); },
         "            0000000070000080009"},
        {"HOLD", [&](auto& r, auto& o) { r.PrintHoldLetterByText(o, "LIB01", "PAT1", "note", printer); },
         "PAT1        0000000000000000000"},
    };
    std::size_t i = 0;
    for (const Case& c : cases) {
        // A new request per row, so the file name checked at the end cannot be left over from the
        // row before.
        C0448Request request;
        Reply<C0448Record>(c.sub, [](C0448Record& r) { r.printout.file = "delete.prn"; });
        c.call(request, out);
        const std::string sent = Received(i++);
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10));
        EXPECT_EQ(At(sent, 2255, 2), "12");
        // The first three calls send a key and leave the patron blank; the call by text sends the
        // patron and a key of zeros. Both that call and the plain hold letter use the sub-function
        // HOLD.
        EXPECT_EQ(At(sent, 2457, 31), c.patronAndKey) << c.sub;
        EXPECT_EQ(At(sent, 2488, 4), "note");
        EXPECT_EQ(request.PrintoutFile(), "delete.prn");
    }
}

}  // namespace
}  // namespace vorla::pelvo
