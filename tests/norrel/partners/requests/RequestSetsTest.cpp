// Request sets, lists, trees, statuses, partners and messages through the real
// router against the stand-in server.
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "norrel/partners/requests/RequestSets.h"

#include <gtest/gtest.h>

#include <random>

#include "support/StandInServiceFixture.h"

namespace vorla::norrel {
namespace {

using test::Entries;

class RequestSetsTest : public test::StandInServiceFixture {};

TEST_F(RequestSetsTest, C0862KeepsTheSetAndSendsItsKeys) {
    C0862Request request;
    Reply<C0862Record>("B-BORROW", [](C0862Record& r) {
        r.setNumber = 42;
        r.secondNumber = 3;
        r.setText = "Title = x";
    });
    request.BBorrow(out, "LIB01", "UNIT", "TIT", "x");
    auto r = Sent<C0862Record>(0);
    EXPECT_EQ(r->header.subFunction, "B-BORROW");
    EXPECT_EQ(r->unit, "UNIT");
    EXPECT_EQ(r->key1, "TIT");
    EXPECT_EQ(r->key2, "x");
    EXPECT_EQ(request.SetNumber(), 42);
    EXPECT_EQ(request.SecondNumber(), 3);
    EXPECT_EQ(request.SetText(), "Title = x");

    request.FLend(out, "LIB01", "UNIT", "K", "V", 17);
    EXPECT_EQ(Sent<C0862Record>(1)->foundSetNumber, 17);
    request.ExecuteSearchBorrow(out, "LIB01", "UNIT", "S-BORROW", "NEW", "ten", "fifty");
    r = Sent<C0862Record>(2);
    EXPECT_EQ(r->header.subFunction, "S-BORROW");
    EXPECT_EQ(r->code, "NEW");
    EXPECT_EQ(r->key3, "ten");
    EXPECT_EQ(r->key4, "fifty");
    request.ExecuteNumberLend(out, "LIB01", "UNIT", "MSLEND", "RC", 99);
    EXPECT_EQ(Sent<C0862Record>(3)->number, 99);
    request.Execute(out, "LIB01", "D-BORROW", 123);
    EXPECT_EQ(Sent<C0862Record>(4)->number, 123);
}

TEST_F(RequestSetsTest, C0862ListsAndDs) {
    C0862Request request;
    request.ExecuteListBorrow(out, "LIB01", "UNIT", "MGBORROW", "RC", {5, 6, 7});
    auto r = Sent<C0862Record>(0);
    EXPECT_EQ(r->number, 0);
    EXPECT_EQ(r->numberCount, 3);
    EXPECT_EQ(r->numbers[2], 7);
    EXPECT_EQ(r->numbers[3], 0);

    // DS with a count of 0 sends count 0 and the numbers the last call left.
    request.Ds(out, "LIB01", {});
    r = Sent<C0862Record>(1);
    EXPECT_EQ(r->header.subFunction, "DS");
    EXPECT_EQ(r->numberCount, 0);
    EXPECT_EQ(r->numbers[0], 5);
    EXPECT_EQ(r->unit, "UNIT");
    request.Ds(out, "LIB01", {9});
    r = Sent<C0862Record>(2);
    EXPECT_EQ(r->numberCount, 1);
    EXPECT_EQ(r->numbers[0], 9);
    EXPECT_EQ(r->numbers[1], 6);

    // 1000 numbers fit; 1001 are refused, unsent.
    request.ExecuteListLend(out, "LIB01", "UNIT", "MGLEND", "RC", std::vector<long>(1000, 1));
    EXPECT_EQ(out.status, 0);
    request.ExecuteListLend(out, "LIB01", "UNIT", "MGLEND", "RC", std::vector<long>(1001, 1));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.Ds(out, "LIB01", std::vector<long>(1001, 1));
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 4u);
}

TEST_F(RequestSetsTest, C0862FailureKeepsNothingNewAndReportsTheError) {
    C0862Request request;
    Status("C0862", "D-BORROW", 14, "Not a borrowing request");
    request.Execute(out, "LIB01", "D-BORROW", 5);
    EXPECT_EQ(out.status, 14);
    EXPECT_EQ(out.errorText, "Not a borrowing request");
    server.SetReply("C0862", "D-LEND", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Execute(out, "LIB01", "D-LEND", 5);
    EXPECT_LT(out.status, 0);
}

TEST_F(RequestSetsTest, ListPagesSendTheirKeysAndPositions) {
    C0863Request c0863;
    Reply<C0863Record>("", [](C0863Record& r) {
        r.count = 2;
        r.total = 30;
        r.selectedPosition = 4;
        r.page = Entries({"format", "line 1", "line 2"});
    });
    c0863.SetFilter("LIB01", "UNIT", 42, "DATE");
    c0863.FetchPage(out, 1, 2);
    auto r = Sent<C0863Record>(0);
    EXPECT_EQ(r->setNumber, 42);
    EXPECT_EQ(r->listKey, "DATE");
    EXPECT_EQ(r->firstPosition, 1);
    EXPECT_EQ(r->count, 2);
    EXPECT_EQ(c0863.PageHeader(), "format");
    EXPECT_EQ(c0863.Items(), (std::vector<std::string>{"line 1", "line 2"}));
    EXPECT_EQ(c0863.Total(), 30);
    EXPECT_EQ(c0863.SelectedPosition(), 4);

    // C0880 sizes its list with first position 0 and count 0.
    C0880Request c0880;
    c0880.SetFilter("LIB01", "UNIT", "NUMBER");
    c0880.FetchPage(out, 0, 0);
    const auto apdu = Sent<C0880Record>(1);
    EXPECT_EQ(requests::MakeRecord<C0880Record>()->OffsetOf("first position"), 2307);
    EXPECT_EQ(Received(1).substr(2307, 10), "0000000000");
    EXPECT_EQ(apdu->sortType, "NUMBER");

    C0867Request c0867;
    c0867.SetFilter("LIB01", 555);
    c0867.FetchPage(out, 11, 10);
    EXPECT_EQ(Sent<C0867Record>(2)->requestNumber, 555);
    EXPECT_EQ(Sent<C0867Record>(2)->firstPosition, 11);

    C0883Request c0883;
    c0883.SetFilter("LIB01", 1, "BARCODE", 77);
    c0883.FetchPage(out, 1, 50);
    const auto items = Sent<C0883Record>(3);
    EXPECT_EQ(items->listMode, 1);
    EXPECT_EQ(items->sortType, "BARCODE");
    EXPECT_EQ(items->requestNumber, 77);
}

// C0873 reads its pages on 91 and 92 as on 0; the other lists only on 0.
TEST_F(RequestSetsTest, PagesDeliverOnTheirStatuses) {
    for (long status : {0L, 91L, 92L, 5L}) {
        server.ClearReplies();
        Reply<C0873Record>("MSG", [&](C0873Record& r) {
            r.header.returnStatus = status;
            r.count = 1;
            r.total = 1;
            r.page = Entries({"format", "message"});
        });
        Reply<C0863Record>("", [&](C0863Record& r) {
            r.header.returnStatus = status;
            r.count = 1;
            r.total = 1;
            r.page = Entries({"format", "line"});
        });
        C0873Request messages;
        messages.SetFilter("LIB01", 9, "", "MSG", "BOR");
        messages.FetchPage(out, 1, 10);
        EXPECT_EQ(messages.ItemCount(), status == 5 ? 0 : 1) << status;
        C0863Request lines;
        lines.SetFilter("LIB01", "UNIT", 1, "");
        lines.FetchPage(out, 1, 10);
        EXPECT_EQ(lines.ItemCount(), status == 0 ? 1 : 0) << status;
    }
    const auto sent = SentOf<C0873Record>("C0873");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]->requestNumber, 9);
    EXPECT_EQ(sent[0]->messageNumber, 9);
    EXPECT_EQ(sent[0]->kind, "BOR");
}

TEST_F(RequestSetsTest, C0873FilterThatDoesNotFitRefusesThePages) {
    C0873Request request;
    request.SetFilter("LIB01", 9, std::string(101, 'x'), "MSG", "BOR");
    request.FetchPage(out, 1, 10);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    request.SetFilter("LIB01", 9, "", "MSG", "BORROW");
    request.FetchPage(out, 1, 10);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RequestSetsTest, C0873ActivateAndDismissSendAsLeft) {
    C0873Request request;
    request.GetRecord().listText = "left";
    request.Execute(out, "LIB01", 9, 3, "DISMISS", "BOR");
    auto r = Sent<C0873Record>(0);
    EXPECT_EQ(r->header.subFunction, "DISMISS");
    EXPECT_EQ(r->requestNumber, 9);
    EXPECT_EQ(r->messageNumber, 3);
    EXPECT_EQ(r->listText, "left");
    request.Reset();
    EXPECT_EQ(request.RequestNumber(), 0);
    request.Execute(out, "LIB01", 9, 4, "ACTIVATE", "LEND");
    r = Sent<C0873Record>(1);
    EXPECT_EQ(r->header.subFunction, "ACTIVATE");
    EXPECT_EQ(r->listText, "");
    EXPECT_EQ(r->kind, "LEND");
}

TEST_F(RequestSetsTest, C0864NodesAreCopiesHeldToTheirPlaces) {
    C0864Request request;
    Reply<C0864Record>("BORROW", [](C0864Record& r) {
        r.statusCount = 2;
        r.messageCount = 1;
        r.statusNodes[0] = {"NEW", "New", 5, 0};
        r.statusNodes[1] = {"NWA", "New, awaiting", 2, 1};
        r.messageNodes[0] = {"RC", "Recall", 1};
    });
    request.Execute(out, "BORROW", "LIB01", "UNIT", "Y");
    EXPECT_EQ(Sent<C0864Record>(0)->option, "Y");
    ASSERT_EQ(request.StatusNodes().size(), 2u);
    EXPECT_EQ(request.StatusNodes()[1].name, "New, awaiting");
    EXPECT_EQ(request.StatusNodes()[1].childFlag, 1);
    ASSERT_EQ(request.MessageNodes().size(), 1u);
    EXPECT_FALSE(request.Flagged());

    // Counts past the 1000 places (four digits allow 9999) are held and flagged.
    std::string image = Image<C0864Record>([](C0864Record& r) { r.statusCount = 1; });
    image.replace(2276, 8, "99991234");
    server.SetReply("C0864", "LEND", test::ScriptedReply::FromRecord(image));
    request.Execute(out, "LEND", "LIB01", "UNIT", "N");
    EXPECT_EQ(request.StatusNodes().size(), 1000u);
    EXPECT_EQ(request.MessageNodes().size(), 1000u);
    EXPECT_TRUE(request.Flagged());
}

TEST_F(RequestSetsTest, C0874StatusesUpToTheFirstEmptyCode) {
    C0874Request request;
    Reply<C0874Record>("", [](C0874Record& r) {
        r.codes[0] = "CLS";
        r.names[0] = "Closed";
        r.codes[1] = "RCL";
        r.names[1] = "Recalled";
        r.codes[3] = "XXX";
    });
    request.Execute(out, "LIB01", 12, "BOR");
    const auto statuses = request.Statuses();
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].first, "RCL");
    EXPECT_EQ(statuses[1].second, "Recalled");
    EXPECT_EQ(Sent<C0874Record>(0)->kind, "BOR");
}

TEST_F(RequestSetsTest, C0875Counters) {
    C0875Request request;
    Reply<C0875Record>("LEND", [](C0875Record& r) { r.counters[3] = "(4)"; });
    request.Execute(out, "LIB01", "UNIT", "LEND", 42, 8);
    auto r = Sent<C0875Record>(0);
    EXPECT_EQ(r->setNumber, 42);
    EXPECT_EQ(r->number, 8);
    EXPECT_EQ(request.Counter(4), "(4)");
    EXPECT_EQ(request.Counter(0), "");
    EXPECT_EQ(request.Counter(7), "");
}

TEST_F(RequestSetsTest, C0877StartPositions) {
    C0877Request request;
    struct Case {
        long last;
        long start;  // 0: refused
    };
    std::size_t sent = 0;
    for (const Case& c : {Case{-1, 1}, Case{49, 50}, Case{9998, 9999}, Case{9999, 0}, Case{-5, 0}}) {
        request.ExecuteBorrow(out, "LIB01", "UNIT", "S-BORROW", "NEW", "ALL", c.last);
        if (c.start == 0) {
            EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit) << c.last;
            continue;
        }
        EXPECT_EQ(Sent<C0877Record>(sent++)->startPosition, c.start) << c.last;
    }
    EXPECT_EQ(server.Requests().size(), sent);

    Reply<C0877Record>("S-LEND", [](C0877Record& r) {
        r.entryCount = 2;
        r.moreFlag = "Y";
        r.entries = Entries({"one", "two"});
    });
    request.ExecuteLend(out, "LIB01", "UNIT", "S-LEND", "NEW", "ALL", -1);
    EXPECT_EQ(request.Entries().Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(request.More());
}

TEST_F(RequestSetsTest, PartnerRecordOperations) {
    C0866Request request;
    struct Case {
        const char* sub;
        bool asLeft;
        std::function<void()> call;
        const char* partner;
    };
    const std::vector<Case> cases{
        {"GET-P", false, [&] { request.GetP(out, "LIB01", "UNIT", "PARTNER"); }, "PARTNER"},
        {"NEW-P", true, [&] { request.NewP(out, "LIB01", "UNIT", "PARTNER"); }, "PARTNER"},
        {"REPLACE-P", true, [&] { request.ReplaceP(out, "LIB01", "UNIT", "PARTNER"); }, "PARTNER"},
        {"DELETE-P", false, [&] { request.DeleteP(out, "LIB01", "UNIT", "PARTNER"); }, "PARTNER"},
        {"CHECK-S", false, [&] { request.CheckS(out, "LIB01", "UNIT"); }, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        request.GetRecord().name = "Left";
        request.GetRecord().partnerCode = "OLD";
        cases[i].call();
        const auto r = Sent<C0866Record>(i);
        EXPECT_EQ(r->header.subFunction, cases[i].sub);
        EXPECT_EQ(r->unit, "UNIT");
        EXPECT_EQ(r->partnerCode, cases[i].partner);
        EXPECT_EQ(r->name, cases[i].asLeft ? "Left" : "") << cases[i].sub;
    }
    // A sub-library list of fewer than 100 codes leaves the rest blank.
    request.GetRecord().pickupSubLibraries[0] = "MAIN";
    request.NewP(out, "LIB01", "UNIT", "P2");
    const std::string image = Received(cases.size());
    EXPECT_EQ(image.substr(7672, 10), "MAIN      ");
    EXPECT_EQ(image.substr(7677, 495), std::string(495, ' '));
}

TEST_F(RequestSetsTest, RostersPartAfterPart) {
    C0869Request request;
    Queue<C0869Record>("START", [](C0869Record& r) {
        r.entryCount = 2;
        r.moreFlag = "Y";
        r.entries = Entries({"format", "A"});
    });
    Queue<C0869Record>("START", [](C0869Record& r) {
        r.entryCount = 1;
        r.moreFlag = "N";
        r.entries = Entries({"B"});
    });
    request.Execute(out, "START", "LIB01", "UNIT", "", "BOOK", "1", 3);
    EXPECT_TRUE(request.More());
    request.Execute(out, "START", "LIB01", "UNIT", request.Entries().Texts().back(), "BOOK", "1", 3);
    EXPECT_FALSE(request.More());
    EXPECT_EQ(Sent<C0869Record>(1)->startKey, "A");
    EXPECT_EQ(Sent<C0869Record>(1)->requestMedium, "BOOK");
    EXPECT_EQ(Sent<C0869Record>(1)->number, 3);
}

TEST_F(RequestSetsTest, RosterEntries) {
    C0871Request request;
    Reply<C0871Record>("GET", [](C0871Record& r) { r.data = "entries"; });
    request.Get(out, "LIB01", "BOOK", "1", 2, 3);
    EXPECT_EQ(request.ReplyText(), "entries");
    request.GetRecord().locateBase = "LEFT";
    request.Replace(out, "LIB01", "BOOK", "1", 2, 3);
    EXPECT_EQ(Sent<C0871Record>(1)->locateBase, "LEFT");
    request.Rearrange(out, "LIB01", "BOOK", "1", 2, 3, 4, 5, true);
    auto r = Sent<C0871Record>(2);
    EXPECT_EQ(r->rearrangeMode, "1");
    EXPECT_EQ(r->targetLevel, 4);
    EXPECT_EQ(r->targetSequence, 5);
    EXPECT_EQ(r->locateBase, "");
    request.RearrangeTo(out, "LIB01", "BOOK", "1", 2, 3, 1, 1);
    EXPECT_EQ(Sent<C0871Record>(3)->rearrangeMode, "D");
    request.Randomize(out, "LIB01", "BOOK", "1", 2, "Y");
    EXPECT_EQ(Sent<C0871Record>(4)->header.subFunction, "RANDOMIZE");
    request.GetD(out, "LIB01", "PARTNER");
    EXPECT_EQ(Sent<C0871Record>(5)->partnerNameKey, "PARTNER");
    request.Execute(out, "LIB01", "BOOK", "1", 2, 3, 9);
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
}

TEST_F(RequestSetsTest, CustomerIdentifiers) {
    C0885Request request;
    Reply<C0885Record>("LIST", [](C0885Record& r) {
        r.entryCount = 3;
        r.entries = Entries({"format", "P1 C1", "P2 C2"});
    });
    request.List(out, "LIB01", "UNIT");
    EXPECT_EQ(request.Entries().Heading(), "format");
    EXPECT_EQ(request.Entries().Lines(), 2u);
    request.GetRecord().password = "pw";
    request.GetRecord().name = "Name";
    request.Update(out, "LIB01", "UNIT", "P1", "C1");
    auto r = Sent<C0885Record>(1);
    EXPECT_EQ(r->password, "pw");
    EXPECT_EQ(r->name, "Name");
    EXPECT_EQ(r->partnerCode, "P1");
    // A refusal carries the server's error text only: the password is in no result.
    Status("C0885", "ADD", 7, "Duplicate");
    request.Add(out, "LIB01", "UNIT");
    EXPECT_EQ(out.errorText.find("pw"), std::string::npos);
    EXPECT_EQ(out.extraText.find("pw"), std::string::npos);
}

TEST_F(RequestSetsTest, LogEntriesAndMessages) {
    C0876Request log;
    Reply<C0876Record>("GET", [](C0876Record& r) {
        r.systemNote = "system";
        r.userNote = "user";
    });
    std::string system = "old", user = "old";
    log.Get(out, "LIB01", 5, "BOR", system, user);
    EXPECT_EQ(system, "system");
    EXPECT_EQ(user, "user");
    log.ResetDateTrig(out, "LIB01", 5, 1, "BOR");
    EXPECT_EQ(Sent<C0876Record>(1)->header.subFunction, "RESET-DATE");
    log.ResetDateTrig(out, "LIB01", 5, 2, "BOR");
    EXPECT_EQ(Sent<C0876Record>(2)->header.subFunction, "RESET-TRIG");
    Reply<C0876Record>("CREATE-IN", [](C0876Record& r) { r.requestNumber = 77; });
    log.Execute(out, "LIB01", "CREATE-IN", 5, 20260102, "note", "IN", "LEND");
    const auto created = Sent<C0876Record>(3);
    EXPECT_EQ(created->actionDate, 20260102);
    EXPECT_EQ(created->entryType, "IN");
    EXPECT_EQ(log.RequestNumber(), 77);

    C0878Request incoming;
    incoming.Borrow(out, "LIB01", "RCL");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    Reply<C0878Record>("LEND", [](C0878Record& r) {
        r.entryCount = 1;
        r.moreFlag = "Y";
        r.entries = Entries({"message"});
    });
    incoming.Lend(out, "LIB01", "RC");
    EXPECT_EQ(incoming.Entries().Texts(), std::vector<std::string>{"message"});
    EXPECT_TRUE(incoming.More());
    EXPECT_EQ(Sent<C0878Record>(4)->messageCode, "RC");

    C0879Request protocol;
    protocol.Reset();
    protocol.GetRecord().previousDate = 20260101;
    protocol.GetRecord().newDate = 20260201;
    PrintoutParams params;
    params.number = 1;
    protocol.ExecutePrint(out, "LIB01", 5, "please", "Y", params, "RENEWANS");
    auto sent = Sent<C0879Record>(5);
    EXPECT_EQ(sent->header.subFunction, "RENEWANS");
    EXPECT_EQ(sent->previousDate, 20260101);
    EXPECT_EQ(sent->newDate, 20260201);
    EXPECT_EQ(sent->messageFlag, "Y");
    protocol.Execute(out, "LIB01", 5, "RECALL1", "A", "note");
    EXPECT_EQ(Sent<C0879Record>(6)->answer, "A");

    C0882Request page;
    Reply<C0882Record>("BOR", [](C0882Record& r) { r.data = "<p>second</p>"; });
    page.Execute(out, "LIB01", 5, "BOR");
    EXPECT_EQ(page.ReplyText(), "<p>second</p>");

    C0881Request unit;
    unit.Get(out, "LIB01", 31);
    unit.GetRecord().status = "DON";
    unit.Update(out, "LIB01", 31);
    EXPECT_EQ(Sent<C0881Record>(9)->status, "DON");
    EXPECT_EQ(Sent<C0881Record>(9)->unitNumber, 31);

    C0883Request items;
    Reply<C0883Record>("PRINT", [](C0883Record& r) { r.printFile = "items.prn"; });
    items.Print(out, "LIB01", 5, 1, params);
    EXPECT_EQ(items.PrintFile(), "items.prn");
    EXPECT_EQ(Sent<C0883Record>(10)->printDeviceCount, 1);
}

// Random replies over every list: nothing is read past a field, and nothing
// crashes (the sanitizer builds watch the reads).
TEST_F(RequestSetsTest, RandomRepliesOverEveryList) {
    std::mt19937 random(7);
    auto noise = [&](std::size_t length) {
        std::string s(length, ' ');
        for (char& c : s) c = static_cast<char>("0123456789 Y-x"[random() % 14]);
        return s;
    };
    for (int round = 0; round < 20; ++round) {
        server.ClearReplies();
        server.SetDefaultReply(
            test::ScriptedReply::FromRecord("C0000     " + std::string(2245, ' ') + noise(90000)));
        C0863Request c0863;
        c0863.SetFilter("LIB01", "U", 1, "");
        c0863.FetchPage(out, 1, 50);
        EXPECT_LE(c0863.ItemCount(), 50);
        C0867Request c0867;
        c0867.SetFilter("LIB01", 1);
        c0867.FetchPage(out, 1, 50);
        C0864Request c0864;
        c0864.Execute(out, "BORROW", "LIB01", "U", "N");
        EXPECT_LE(c0864.StatusNodes().size(), 1000u);
        C0869Request c0869;
        c0869.Execute(out, "START", "LIB01", "U", "", "", "", 0);
        EXPECT_LE(c0869.Entries().Lines(), 500u);
        C0877Request c0877;
        c0877.ExecuteBorrow(out, "LIB01", "U", "S-BORROW", "NEW", "", -1);
        C0878Request c0878;
        c0878.Borrow(out, "LIB01", "RC");
        C0885Request c0885;
        c0885.List(out, "LIB01", "U");
        C0870Request c0870;
        c0870.Locate(out, "LIB01", 1, "BOR");
        c0870.Received(out, "LIB01", "RECEIVED", 1, "", PrintoutParams{}, "");
        for (const auto& r : c0870.ItemResults()) EXPECT_LE(r.text.size(), ItemResult::kMaxText);
    }
}

}  // namespace
}  // namespace vorla::norrel
