// Issue arrival and group check-in through the real router against the
// stand-in server: what each operation sends, what it keeps on 0, 99, other
// statuses and transport failures, and the group arrival as the group list
// runs it.
#include <gtest/gtest.h>

#include "murek/requests/GroupCheckInRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "support/StandInServiceFixture.h"

namespace vorla::murek {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;

// Checks which parts of a reply the arrival requests keep and which they send again. Most tests
// use a request object of their own, so nothing is left over from another test, while the group
// run works on the shared instances, where keys read by one request drive calls on another.
// Replies are scripted per sub-function or queued in order, and the sent records are read back by
// position, counted from 0 over the requests received. What is kept depends on both the operation
// and the status, so a rule for one operation does not carry over to its neighbour.
class SerialArrivalTest : public test::StandInServiceFixture {};

// The first and last of the ten device slots are filled, so a test can tell whether the whole
// block was sent or just its start.
PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 7;
    params.deviceNames[0] = "LABELS";
    params.deviceNames[9] = "LAST";
    return params;
}

// Offset of the first character after the common header. The printout block follows: number (2),
// ten names of ten and a file name of 100, so the document number sits at kBody + 202 = 2457.
constexpr int kBody = requests::kHeaderLength;

TEST_F(SerialArrivalTest, C0309PutAfterGetSendsEveryFieldGetReturned) {
    C0309Request request;
    // One filler serves twice, for the GET reply and for the image the PUT is compared with at the
    // end, so the two cannot drift apart.
    const auto issue = [](C0309Record& r) {
        r.printout.number = 7;
        r.printout.devices = Printer().deviceNames;
        r.printout.file = "arrival.prn";
        r.documentNumber = 100;
        r.itemSequence = 3;
        r.noteNumber = 12345;
        r.barcode = "B-77";
        r.issueDate = 20260105;
        r.location = "Shelf 4";
        r.checkInNote = "note";
        r.enumeration[7] = "H level";
        r.chronology[0] = "2026";
        r.link85X = 987654321;
        r.checkInNoteFlag = "N";
        r.lineCount = 1;
        r.lines = Entries({"old log line"});
        r.seriesFlag = "N";
    };
    Reply<C0309Record>("GET", issue);
    request.Get(out, "LIB01", 100, 3, Printer());
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.PrintFileName(), "arrival.prn");
    const auto get = Sent<C0309Record>(0);
    EXPECT_EQ(get->printout.number, 7);
    EXPECT_EQ(get->printout.devices[9], "LAST");
    // The GET asks with the key and printer alone. The barcode is blank until the reply supplies
    // it.
    EXPECT_EQ(get->barcode, "");

    Reply<C0309Record>("PUT", [](C0309Record& r) { r.lineCount = 0; });
    request.Put(out, "LIB01", 100, 3, Printer(), true);
    const std::string put = Received(1);
    EXPECT_EQ(At(put, 10, 10), test::Padded("PUT", 10));
    const auto sent = Sent<C0309Record>(1);
    EXPECT_EQ(sent->noteNumber, 12345);
    EXPECT_EQ(sent->checkInNoteFlag, "N");
    // The log line read by the GET travels back with its count, although the PUT itself adds no
    // lines.
    EXPECT_EQ(sent->lineCount, 1);
    // The caller's argument wins over the reply: the GET returned "N", and passing true sends "Y".
    EXPECT_EQ(sent->seriesFlag, "Y");
    // The whole body but the series flag goes back as the GET reply held it.
    const std::string reply = Image<C0309Record>(issue);
    // The series flag is the last character of the record, so leaving out one character excludes
    // just that field from the comparison.
    const int body = C0309Record::kWireLength - kBody - 1;
    EXPECT_EQ(At(put, kBody, body), At(reply, kBody, body));
}

// The kept record may hold another service code in its header, as the check after the GET shows,
// yet the next call must put its own code back before sending.
TEST_F(SerialArrivalTest, C0309PutAlwaysSendsItsOwnServiceCode) {
    C0309Request request;
    // A reply naming another service must not send the next PUT there.
    Reply<C0309Record>("GET", [](C0309Record& r) { r.header.serviceCode = "C0999"; });
    request.Get(out, "LIB01", 1, 1, Printer());
    EXPECT_EQ(request.GetRecord().header.serviceCode, "C0999");
    request.Put(out, "LIB01", 1, 1, Printer(), false);
    EXPECT_EQ(At(Received(1), 0, 5), "C0309");
    EXPECT_EQ(Sent<C0309Record>(1)->seriesFlag, "N");
}

// The file name and the lines follow separate rules. AUTO and UNARRIVE take both on 99, PUT on 99
// takes neither, and GET and LABELS take the file on 99 but leave the lines alone. CHECK-FLAG
// takes the file on 0 and not on 99.
TEST_F(SerialArrivalTest, C0309KeepsLinesAndFileOnTheStatusesItsOperationsName) {
    struct Case {
        const char* sub;
        int status;
        bool keepsFile;
        bool keepsLines;
    } cases[] = {
        {"AUTO", 0, true, true},        {"AUTO", 99, true, true},         {"AUTO", 1, false, false},
        {"UNARRIVE", 99, true, true},   {"PUT", 0, true, true},           {"PUT", 99, false, false},
        {"GET", 99, true, false},       {"LABELS", 99, true, false},      {"LABELS", 3, false, false},
        {"CHECK-FLAG", 0, true, false}, {"CHECK-FLAG", 99, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + std::to_string(c.status));
        // A new object for each case, so an empty file name or zero lines means that nothing was
        // taken from this reply.
        C0309Request request;
        Reply<C0309Record>(c.sub, [&](C0309Record& r) {
            r.header.returnStatus = c.status;
            r.printout.file = "out.prn";
            r.lineCount = 2;
            // Two lines are offered in each reply, even where the operation should ignore them, to
            // make a wrongly kept line visible.
            r.lines = Entries({"arrived 1", "arrived 2"});
            r.checkInMode = "Y";
        });
        const std::string sub = c.sub;
        if (sub == "AUTO")
            request.Auto(out, "LIB01", 5, 6, Printer(), true);
        else if (sub == "UNARRIVE")
            request.Unarrive(out, "LIB01", 5, 6, false);
        else if (sub == "PUT")
            request.Put(out, "LIB01", 5, 6, Printer(), false);
        else if (sub == "GET")
            request.Get(out, "LIB01", 5, 6, Printer());
        else if (sub == "LABELS")
            request.Labels(out, "LIB01", 5, 6, Printer());
        else
            request.CheckFlag(out, "LIB01");
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(request.PrintFileName(), c.keepsFile ? "out.prn" : "");
        EXPECT_EQ(request.Lines().Lines(), c.keepsLines ? 2u : 0u);
        if (c.keepsLines) {
            EXPECT_EQ(request.Lines().Line(1), "arrived 2");
        }
    }
}

TEST_F(SerialArrivalTest, C0309CheckFlagSendsTheLastReplyAndUnarriveABlankBlock) {
    C0309Request request;
    Reply<C0309Record>("GET", [](C0309Record& r) {
        r.documentNumber = 444;
        r.barcode = "KEPT";
    });
    request.Get(out, "LIB01", 444, 1, Printer());
    Reply<C0309Record>("CHECK-FLAG", [](C0309Record& r) { r.checkInMode = "Y"; });
    // CheckFlag has no key arguments. It sends the record as the last reply left it, which is why
    // document 444 and the barcode appear in the request.
    request.CheckFlag(out, "LIB01");
    const auto check = Sent<C0309Record>(1);
    EXPECT_EQ(check->documentNumber, 444);
    EXPECT_EQ(check->barcode, "KEPT");
    // The "Y" in the reply's check-in mode is what ModeThroughForm reports.
    EXPECT_TRUE(request.ModeThroughForm());

    Reply<C0309Record>("UNARRIVE", [](C0309Record& r) { r.lineCount = 0; });
    request.Unarrive(out, "LIB01", 9, 2, true);
    const std::string image = Received(2);
    // Unarrive takes no printer, so number 00 and a blank file name must go out, whatever the
    // earlier calls had left there.
    EXPECT_EQ(At(image, kBody, 2), "00");
    EXPECT_EQ(At(image, kBody + 102, 100), std::string(100, ' '));
    EXPECT_EQ(At(image, 2457, 9), "000000009");
    // The issue's sequence is six digits wide, and the flag at 53859 is the series flag at the end
    // of the record.
    EXPECT_EQ(At(image, 2471, 6), "000002");
    EXPECT_EQ(At(image, 53859, 1), "Y");
    EXPECT_EQ(request.Lines().Lines(), 0u);
}

TEST_F(SerialArrivalTest, C0309LinesAreHeldToTheirTableAndFlagged) {
    C0309Request request;
    std::vector<std::string> lines(600, "x");
    Reply<C0309Record>("AUTO", [&](C0309Record& r) {
        r.lineCount = 600;
        r.lines = Entries(lines);
    });
    request.Auto(out, "LIB01", 1, 1, Printer(), true);
    // The table holds 500 lines. Of the 600 sent the rest are dropped, and the flag tells the
    // caller that the list is not complete.
    EXPECT_EQ(request.Lines().Lines(), 500u);
    EXPECT_TRUE(request.Lines().Flagged());
    // A count that says more than the text holds keeps what is there.
    Reply<C0309Record>("AUTO", [&](C0309Record& r) {
        r.lineCount = 9999;
        r.lines = Entries({"one", "two"});
    });
    request.Auto(out, "LIB01", 1, 1, Printer(), true);
    // The text decides, not the count: 9999 announced and two entries present give two lines, with
    // the flag raised because they disagree.
    EXPECT_EQ(request.Lines().Lines(), 2u);
    EXPECT_TRUE(request.Lines().Flagged());
}

// Zero slots are skipped and the remaining keys move to the front in their old order. In the
// "gaps" case slots 0, 3 and 4999 become positions 0, 1 and 2, and the count is 3.
TEST_F(SerialArrivalTest, C0306KeysKeepsNonZeroKeysInOrderAtTheFront) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, long>> slots;  // slot, key
        std::vector<long> expected;
    } cases[] = {
        {"all zero", {}, {}},
        {"gaps", {{0, 11}, {3, 12}, {4999, 13}}, {11, 12, 13}},
        {"packed", {{0, 1}, {1, 2}}, {1, 2}},
        {"late only", {{2500, 77}}, {77}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        C0306Request request;
        Reply<C0306Record>("KEYS-U", [&](C0306Record& r) {
            for (auto [slot, key] : c.slots) r.keys[static_cast<std::size_t>(slot)] = key;
        });
        request.Keys(out, "LIB01", "SUBLIB", 50, 1, "U");
        ASSERT_EQ(request.KeyCount(), static_cast<long>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(request.KeyList()[i], c.expected[i]);
        // The positions behind the last key must be zero, or a later label request could send
        // stale or doubled keys.
        for (std::size_t i = c.expected.size(); i < request.KeyList().size(); ++i)
            ASSERT_EQ(request.KeyList()[i], 0) << i;
    }
}

TEST_F(SerialArrivalTest, C0306SubFunctionsByModeAndLabels) {
    C0306Request request;
    // An unknown mode such as "X" is not refused: the request still goes out, with a blank
    // sub-function.
    for (auto [mode, sub] : {std::pair{"", "KEYS"}, {"U", "KEYS-U"}, {"A", "KEYS-A"}, {"X", ""}}) {
        request.Keys(out, "LIB01", "ALL", 1, 1, mode);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), test::Padded(sub, 10)) << mode;
    }
    // No keys held: a label count of 0 sends "0000" and zero keys.
    request.Labels(out, "LIB01", "ALL", 1, 1, Printer(), 0);
    const std::string labels = ReceivedLast();
    EXPECT_EQ(At(labels, 2496, 4), "0000");
    // 5000 key slots of six digits each make 30000 zeros.
    EXPECT_EQ(At(labels, 52501, 30000), std::string(30000, '0'));
    EXPECT_EQ(At(labels, kBody, 2), "07");

    // More than the keys held would send empty slots: refused unsent.
    const auto before = server.Requests().size();
    // No keys are held, so even a count of 1 is too many. The call below fails on 5001, and the
    // one after it on a 21-character group kind.
    request.Labels(out, "LIB01", "ALL", 1, 1, Printer(), 1);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Labels(out, "LIB01", "ALL", 1, 1, Printer(), 5001);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    request.Keys(out, "LIB01", std::string(21, 'G'), 1, 1, "");
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(SerialArrivalTest, C0306FiveThousandKeysGoOutWhole) {
    C0306Request request;
    Reply<C0306Record>("KEYS", [](C0306Record& r) {
        // Values from 1 to 5000 tie each key to its slot, so a shifted or missing key would show
        // at index 4999.
        for (std::size_t i = 0; i < r.keys.size(); ++i) r.keys[i] = static_cast<long>(i + 1);
    });
    request.Keys(out, "LIB01", "ALL", 1, 1, "");
    ASSERT_EQ(request.KeyCount(), 5000);
    Reply<C0306Record>("LABELS", [](C0306Record& r) {
        // The label file name is taken on 99 as well as on 0.
        r.header.returnStatus = 99;
        r.printout.file = "labels.prn";
    });
    request.Labels(out, "LIB01", "ALL", 1, 1, Printer(), 5000);
    const auto sent = Sent<C0306Record>(1);
    EXPECT_EQ(sent->keyCount, 5000);
    EXPECT_EQ(sent->keys[4999], 5000);
    EXPECT_EQ(request.LabelFileName(), "labels.prn");
}

// Here 99 does not deliver lines, unlike in the single-issue UNARRIVE. The extra text is passed
// on, but the line from the earlier arrival stays in place.
TEST_F(SerialArrivalTest, C0306ArriveAndUnarriveKeepLinesOnZeroOnly) {
    C0306Request request;
    Reply<C0306Record>("ARRIVE", [](C0306Record& r) {
        r.lineCount = 1;
        r.lines = Entries({"group arrived"});
    });
    request.Arrive(out, "LIB01", "VENDOR", 3, 4, Printer(), true);
    EXPECT_EQ(request.Lines().Lines(), 1u);
    const auto sent = Sent<C0306Record>(0);
    EXPECT_EQ(sent->seriesFlag, "Y");
    EXPECT_EQ(sent->groupKind, "VENDOR");
    EXPECT_EQ(sent->printout.devices[0], "LABELS");

    Reply<C0306Record>("UNARRIVE", [](C0306Record& r) {
        r.header.returnStatus = 99;
        r.header.extraText = "warned";
        r.lineCount = 1;
        r.lines = Entries({"not taken"});
    });
    request.Unarrive(out, "LIB01", "VENDOR", 3, 4, false);
    EXPECT_EQ(out.extraText, "warned");
    EXPECT_EQ(request.Lines().Line(0), "group arrived");
    // As with the single issue, undoing an arrival sends an empty printout block.
    EXPECT_EQ(Sent<C0306Record>(1)->printout.number, 0);
}

// The group list's arrival: KEYS-U, one AUTO per key (the first with the
// series flag), then the labels of the issues that arrived.
TEST_F(SerialArrivalTest, GroupArrivalRunsThroughTheReplyQueue) {
    Queue<C0306Record>("KEYS-U", [](C0306Record& r) {
        r.keys[0] = 21;
        r.keys[7] = 22;  // a gap: the key must not be lost
        r.keys[8] = 23;
        r.printout.file = "group.prn";
    });
    for (int i = 0; i < 3; ++i)
        Queue<C0309Record>("AUTO", [i](C0309Record& r) {
            // The second of the three issues arrives with a warning, which must not end the run.
            r.header.returnStatus = i == 1 ? 99 : 0;
            r.printout.file = "arrive" + std::to_string(i) + ".prn";
            r.lineCount = 1;
            r.lines = Entries({"line " + std::to_string(i)});
        });
    Queue<C0306Record>("LABELS", [](C0306Record& r) { r.printout.file = "labels.prn"; });

    auto& keys = C0306Request::Instance();
    auto& arrival = C0309Request::Instance();
    keys.Keys(out, "LIB01", "SUBLIB", 77, 5, "U");
    ASSERT_EQ(keys.KeyCount(), 3);
    EXPECT_EQ(keys.KeysFileName(), "group.prn");
    std::vector<std::string> printed;
    for (long i = 0; i < keys.KeyCount(); ++i) {
        // The keys are already packed, so counting up to KeyCount reaches 21, 22 and 23 although
        // the reply had them in slots 0, 7 and 8. Only the first call passes true for the series
        // flag.
        arrival.Auto(out, "LIB01", 77, keys.KeyList()[static_cast<std::size_t>(i)], Printer(), i == 0);
        ASSERT_TRUE(SerialDeliveredWithWarning(out.status));
        // Collected right after the call, because the next Auto replaces the file name.
        printed.push_back(arrival.PrintFileName());
    }
    // The first key stands as the item sequence, and the count tells how many of the held keys go
    // out with the request. It must not exceed KeyCount.
    keys.Labels(out, "LIB01", "SUBLIB", 77, keys.KeyList()[0], Printer(), keys.KeyCount());
    EXPECT_EQ(keys.LabelFileName(), "labels.prn");
    EXPECT_EQ(printed, (std::vector<std::string>{"arrive0.prn", "arrive1.prn", "arrive2.prn"}));

    const auto autos = SentOf<C0309Record>("C0309", "AUTO");
    ASSERT_EQ(autos.size(), 3u);
    EXPECT_EQ(autos[0]->itemSequence, 21);
    EXPECT_EQ(autos[1]->itemSequence, 22);
    EXPECT_EQ(autos[2]->itemSequence, 23);
    EXPECT_EQ(autos[0]->seriesFlag, "Y");
    EXPECT_EQ(autos[2]->seriesFlag, "N");
    const auto labels = SentOf<C0306Record>("C0306", "LABELS");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->keyCount, 3);
    // The labels carry the packed keys: 23 came in slot 8 and leaves in slot 2, with zero behind
    // it.
    EXPECT_EQ(labels[0]->keys[2], 23);
    EXPECT_EQ(labels[0]->keys[3], 0);
    EXPECT_EQ(labels[0]->itemSequence, 21);
}

// New sends the field values kept from the other group's GET, but group kind, document number and
// item sequence come from the arguments. A form can thus start a group from an existing one.
TEST_F(SerialArrivalTest, C0307NewAfterAnotherGroupsGetSendsItsFieldsUnderTheNewKey) {
    C0307Request request;
    Reply<C0307Record>("GET", [](C0307Record& r) {
        r.groupKind = "SUBLIB";
        r.documentNumber = 1;
        r.subLibraries = "MAIN WEST ";
        r.levels[12].value = "M value";
        r.levels[12].apply = "Y";
        r.reserved3 = "R";
        r.link85X = 5;
        r.link85XApply = "N";
    });
    request.Get(out, "LIB01", "SUBLIB", 1, 1);
    request.New(out, "LIB01", "VENDOR", 2, 9);
    const auto sent = Sent<C0307Record>(1);
    EXPECT_EQ(sent->header.subFunction, "NEW");
    EXPECT_EQ(sent->groupKind, "VENDOR");
    EXPECT_EQ(sent->documentNumber, 2);
    EXPECT_EQ(sent->itemSequence, 9);
    // The trailing blank of the list is gone after the round trip, while the blank between the
    // codes remains.
    EXPECT_EQ(sent->subLibraries, "MAIN WEST");
    EXPECT_EQ(sent->levels[12].value, "M value");
    // A level takes 21 characters, 20 of value and one apply flag. The flag of levels[12] is thus
    // at 54498 + 252 + 20 = 54770.
    EXPECT_EQ(sent->levels[12].apply, "Y");
    EXPECT_EQ(sent->reserved3, "R");
    EXPECT_EQ(sent->link85X, 5);
    // The apply flags sit where the group record puts them.
    EXPECT_EQ(At(Received(1), 54498 + 12 * 21 + 20, 1), "Y");
}

TEST_F(SerialArrivalTest, C0307StoreCallsTakeTheCallersOwnCopyAndRefuseLongCodeLists) {
    C0307Request request;
    // The copy belongs to the caller, who passes a pointer for the call. Its values are sent
    // instead of those in the request's own record.
    auto own = request.OwnCopy();
    own->note = "mine";
    own->noteApply = "Y";
    request.Replace(out, "LIB01", "ALL", 4, 4, own.get());
    EXPECT_EQ(Sent<C0307Record>(0)->note, "mine");

    own->collections = std::string(1001, 'C');
    const auto before = server.Requests().size();
    request.Duplicate(out, "LIB01", "ALL", 4, 4, own.get());
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    // The error text names the field that is too long, so the caller can point to it. Here that is
    // the caller's copy, below it is the request's own record.
    EXPECT_EQ(out.errorText, "collections");
    request.GetRecord().subLibraries = std::string(1001, 'S');
    request.New(out, "LIB01", "ALL", 4, 4);
    EXPECT_EQ(out.errorText, "sub-libraries");
    EXPECT_EQ(server.Requests().size(), before);
    // GET blanks the record, so a long list the form left goes nowhere.
    request.Get(out, "LIB01", "ALL", 4, 4);
    EXPECT_EQ(server.Requests().size(), before + 1);
}

// The line list must reflect the latest delete. After a refused one with status 4 it is empty, so
// the two lines of the previous delete cannot be mistaken for its result.
TEST_F(SerialArrivalTest, C0307DeleteClearsLinesFirst) {
    C0307Request request;
    Reply<C0307Record>("DELETE", [](C0307Record& r) {
        r.lineCount = 2;
        r.lines = Entries({"deleted 1", "deleted 2"});
    });
    request.Delete(out, "LIB01", "ALL", 8, 1, true);
    EXPECT_EQ(request.Lines().Lines(), 2u);
    EXPECT_EQ(Sent<C0307Record>(0)->deleteFlag, "Y");
    Status("C0307", "DELETE", 4, "refused");
    request.Delete(out, "LIB01", "ALL", 8, 1, false);
    EXPECT_EQ(out.status, 4);
    EXPECT_EQ(request.Lines().Lines(), 0u);
    EXPECT_EQ(Sent<C0307Record>(1)->deleteFlag, "N");
    // Execute picks the sub-function from an operation number, here for two that the tests above
    // did not check by name.
    for (auto [op, sub] :
         {std::pair{C0307Request::kChkDelete, "CHK-DELETE"}, {C0307Request::kDuplicate, "DUPLICATE"}}) {
        request.Execute(out, "LIB01", "ALL", 8, 1, op);
        EXPECT_EQ(At(ReceivedLast(), 10, 10), test::Padded(sub, 10));
    }
    const auto before = server.Requests().size();
    // Operation 7 has no sub-function, so the call is refused and the request count does not move.
    request.Execute(out, "LIB01", "ALL", 8, 1, 7);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), before);
}

}  // namespace
}  // namespace vorla::murek
