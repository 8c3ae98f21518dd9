// C0870, C0872 and C0884 through the real router against the stand-in server.
#include "norrel/partners/requests/RequestOperations.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/StandInServiceFixture.h"

namespace vorla::norrel {
namespace {

using test::Entries;

class RequestOperationsTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 2;
    params.deviceNames[0] = "LASER";
    params.deviceNames[1] = "MAIL";
    return params;
}

// Every C0870 operation: its sub-function, the kind it sends, and whether it
// blanks the record or sends what was left in it (a shelving location the
// caller wrote beforehand).
TEST_F(RequestOperationsTest, C0870EveryOperationAsTheTableSays) {
    struct Case {
        const char* sub;
        const char* kind;
        bool asLeft;
        std::function<void(C0870Request&, requests::RequestResult&)> call;
    };
    const PrintoutParams p = Printer();
    const std::vector<Case> cases{
        {"DELETE", "LEND", false, [](auto& r, auto& o) { r.Delete(o, "LIB01", 7, "LEND"); }},
        {"PRINT", "BOR", false,
         [&](auto& r, auto& o) { r.PrintBorrow(o, "LIB01", "UNIT", 7, "A", "txt", "B", p); }},
        {"PRINT", "LEND", false, [&](auto& r, auto& o) { r.PrintLend(o, "LIB01", "UNIT", 7, p); }},
        {"C-STATUS", "BOR", false,
         [](auto& r, auto& o) { r.CStatus(o, "LIB01", 7, "n", "BOR", "CLS", 20260101); }},
        {"CHECKDATE", "BOR", true,
         [](auto& r, auto& o) { r.Checkdate(o, "LIB01", 7, "BOR", "NEW", 20260101); }},
        {"LOCATE-P", "BOR", false, [](auto& r, auto& o) { r.LocateP(o, "LIB01", 7, "BOR"); }},
        {"LOCATE", "LEND", false, [](auto& r, auto& o) { r.Locate(o, "LIB01", 7, "LEND"); }},
        {"SEND", "BOR", false, [&](auto& r, auto& o) { r.Send(o, "LIB01", 7, p); }},
        {"RETURN", "BOR", true,
         [&](auto& r, auto& o) { r.Return(o, "LIB01", "RETURN", 7, "n", p, "Y", "P"); }},
        {"RETURN-B", "BOR", true,
         [&](auto& r, auto& o) { r.Return(o, "LIB01", "RETURN-B", 7, "n", p, "N", ""); }},
        {"SHIP", "LEND", true, [&](auto& r, auto& o) { r.Ship(o, "LIB01", 7, p); }},
        {"SHIP-B", "LEND", true, [&](auto& r, auto& o) { r.ShipB(o, "LIB01", 7, p); }},
        {"COPYRIGHT", "BOR", false, [](auto& r, auto& o) { r.Copyright(o, "LIB01", 7); }},
        {"RECALC", "BOR", false, [](auto& r, auto& o) { r.Recalc(o, "LIB01", 7); }},
        {"CR-UPDATE", "BOR", false,
         [](auto& r, auto& o) { r.CrUpdate(o, "LIB01", 7, "n", "12", "Y", "APP"); }},
        {"RECEIVED", "BOR", true,
         [&](auto& r, auto& o) { r.Received(o, "LIB01", "RECEIVED", 7, "BOOK", p, ""); }},
        {"RECEIVED-B", "BOR", true,
         [&](auto& r, auto& o) { r.Received(o, "LIB01", "RECEIVED-B", 7, "BOOK", p, "P"); }},
        {"ANSWER", "LEND", true, [&](auto& r, auto& o) { r.Answer(o, "LIB01", 7, "U", "n", p); }},
        {"ANSWER-B", "LEND", true, [&](auto& r, auto& o) { r.AnswerB(o, "LIB01", 7, "U", p); }},
        {"REFER", "BOR", false, [](auto& r, auto& o) { r.Refer(o, "LIB01", 7, "BOR"); }},
        {"CHECK-IN", "LEND", false, [&](auto& r, auto& o) { r.CheckIn(o, "LIB01", 7, "n", "Y", p, ""); }},
        {"CHECK-IN-B", "LEND", true, [&](auto& r, auto& o) { r.CheckInB(o, "LIB01", 7, "n", "Y", p, ""); }},
        {"GET-PRICE", "BOR", true, [](auto& r, auto& o) { r.GetPrice(o, "LIB01", 7); }},
        {"GET-ITEMS", "BOR", true, [](auto& r, auto& o) { r.GetItems(o, "LIB01", 7); }},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        C0870Request request;
        request.Reset();
        request.GetRecord().shelvingLocation = "LEFT";
        c.call(request, out);
        ASSERT_EQ(out.status, 0) << c.sub;
        const auto r = Sent<C0870Record>(sent++);
        EXPECT_EQ(r->header.subFunction, c.sub);
        EXPECT_EQ(r->header.serviceCode, "C0870");
        EXPECT_EQ(r->header.staffUser, "CLERK");
        EXPECT_EQ(r->requestNumber, 7) << c.sub;
        EXPECT_EQ(r->kind, c.kind) << c.sub;
        EXPECT_EQ(r->shelvingLocation, c.asLeft ? "LEFT" : "") << c.sub;
        EXPECT_EQ(Received(sent - 1).size(), 59744u);
    }
}

TEST_F(RequestOperationsTest, C0870InputsGoIntoTheirFields) {
    C0870Request request;
    request.PrintBorrow(out, "LIB01", "ILL-UNIT", 12, "A", "letter text", "B", Printer());
    auto r = Sent<C0870Record>(0);
    EXPECT_EQ(r->unit, "ILL-UNIT");
    EXPECT_EQ(r->printOption, "A");
    EXPECT_EQ(r->note, "letter text");
    EXPECT_EQ(r->answerResult, "B");
    EXPECT_EQ(r->printDeviceCount, 2);
    EXPECT_EQ(r->printDevices[0], "LASER");
    EXPECT_EQ(r->printDevices[1], "MAIL");

    request.CStatus(out, "LIB01", 12, "why", "LEND", "RCL", 20261231);
    r = Sent<C0870Record>(1);
    EXPECT_EQ(r->statusCode, "RCL");
    EXPECT_EQ(r->dueDate, 20261231);
    EXPECT_EQ(r->note, "why");

    request.Reset();
    request.Return(out, "LIB01", "RETURN", 12, "back", Printer(), "Y", "P");
    r = Sent<C0870Record>(2);
    EXPECT_EQ(r->sendLetter, "Y");
    EXPECT_EQ(r->modeFlag, "P");
    EXPECT_EQ(r->note, "back");
}

TEST_F(RequestOperationsTest, C0870CrUpdateReadsTheStatusAsADecimalNumber) {
    C0870Request request;
    struct Case {
        const char* text;
        long sent;
    };
    std::size_t i = 0;
    for (const Case& c : {Case{"12", 12}, Case{" 7x", 7}, Case{"abc", 0}, Case{"", 0}}) {
        request.CrUpdate(out, "LIB01", 3, "note", c.text, "N", "CODE");
        const auto r = Sent<C0870Record>(i++);
        EXPECT_EQ(r->copyrightStatus, c.sent) << c.text;
        EXPECT_EQ(r->copyrightCode, "CODE");
        EXPECT_EQ(r->copyrightPayment, "N");
    }
}

TEST_F(RequestOperationsTest, C0870LocateKeepsItsLinesOnZeroOnly) {
    C0870Request request;
    Reply<C0870Record>("LOCATE", [](C0870Record& r) {
        r.itemCount = 3;
        r.data = Entries({"header", "LIB A", "LIB B"});
    });
    request.Locate(out, "LIB01", 5, "LEND");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.Located().Texts(), (std::vector<std::string>{"header", "LIB A", "LIB B"}));

    // Another status and a transport failure read nothing (and the list of
    // the previous call is gone: it belonged to another locate).
    Status("C0870", "LOCATE", 12, "no partner");
    request.Locate(out, "LIB01", 5, "LEND");
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(out.errorText, "no partner");
    EXPECT_TRUE(request.Located().Empty());

    server.SetReply("C0870", "LOCATE", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Locate(out, "LIB01", 5, "LEND");
    EXPECT_LT(out.status, 0);
    EXPECT_TRUE(request.Located().Empty());
}

TEST_F(RequestOperationsTest, C0870ItemResultsOnShipFailureAndReceiveSuccess) {
    C0870Request request;
    const std::string results =
        "0017"
        "0001"
        "Y"
        "W"
        "On hold" +
        std::string("0013") +
        "0002"
        "N"
        "E"
        "Bad";
    Reply<C0870Record>("SHIP", [&](C0870Record& r) {
        r.header.returnStatus = 20;
        r.itemResultCount = 2;
        r.itemResults = results;
    });
    request.Ship(out, "LIB01", 9, Printer());
    EXPECT_EQ(out.status, 20);
    ASSERT_EQ(request.ItemResults().size(), 2u);
    EXPECT_EQ(request.ItemResults()[0].itemNumber, 1);
    EXPECT_TRUE(request.ItemResults()[0].flag);
    EXPECT_EQ(request.ItemResults()[0].kind, "W");
    EXPECT_EQ(request.ItemResults()[0].text, "On hold");
    EXPECT_FALSE(request.ItemResults()[1].flag);
    EXPECT_EQ(request.ItemResults()[1].text, "Bad");

    // A successful ship reads no item results: the last ones stay.
    Reply<C0870Record>("SHIP", [](C0870Record& r) { r.itemResultCount = 0; });
    request.Ship(out, "LIB01", 9, Printer());
    EXPECT_EQ(request.ItemResults().size(), 2u);

    // A failed ship with no results gives an empty list.
    Reply<C0870Record>("SHIP", [](C0870Record& r) { r.header.returnStatus = 30; });
    request.Ship(out, "LIB01", 9, Printer());
    EXPECT_TRUE(request.ItemResults().empty());

    // A receipt reads them on 0 only.
    Reply<C0870Record>("RECEIVED", [&](C0870Record& r) {
        r.itemResultCount = 1;
        r.itemResults = results;
    });
    request.Received(out, "LIB01", "RECEIVED", 9, "BOOK", Printer(), "");
    ASSERT_EQ(request.ItemResults().size(), 1u);
    Reply<C0870Record>("RECEIVED", [&](C0870Record& r) {
        r.header.returnStatus = 5;
        r.itemResultCount = 2;
        r.itemResults = results;
    });
    request.Received(out, "LIB01", "RECEIVED", 9, "BOOK", Printer(), "");
    EXPECT_EQ(request.ItemResults().size(), 1u);
}

// Counts and lengths the server gives are not trusted: entries past the
// field, lengths under 10 or not digits end the walk; texts are held to 202.
TEST(ItemResultsTest, BadCountsAndLengthsEndTheWalk) {
    const std::string good =
        "0014"
        "0001"
        "YW"
        "text";
    struct Case {
        const char* name;
        std::string field;
        long count;
        std::size_t kept;
        bool flagged;
    };
    const std::string longText(300, 'x');
    const std::vector<Case> cases{
        {"count 0", good, 0, 0, false},
        {"count as given", good + good, 2, 2, false},
        {"more announced than there are", good, 40, 1, true},
        {"negative count", good, -1, 0, true},
        {"length under 10",
         "0009"
         "0001"
         "YW"
         "t",
         1, 0, true},
        {"length not digits",
         "00x4"
         "0001"
         "YWtext",
         1, 0, true},
        {"number not digits",
         "0014"
         "00a1"
         "YWtext",
         1, 0, true},
        {"runs past the field",
         "0099"
         "0001"
         "YWtext",
         1, 0, true},
        {"text over 202",
         "0310"
         "0001"
         "YW" +
             longText,
         1, 1, true},
    };
    for (const Case& c : cases) {
        bool flagged = false;
        const auto results = ReadItemResults(c.field, c.count, flagged);
        EXPECT_EQ(results.size(), c.kept) << c.name;
        EXPECT_EQ(flagged, c.flagged) << c.name;
        for (const auto& r : results) EXPECT_LE(r.text.size(), ItemResult::kMaxText) << c.name;
    }
}

TEST_F(RequestOperationsTest, C0870CopyrightAndBarcodesAndReset) {
    C0870Request request;
    Reply<C0870Record>("COPYRIGHT", [](C0870Record& r) { r.data = "<p>Fair use</p>"; });
    request.Copyright(out, "LIB01", 4);
    EXPECT_EQ(request.ReplyText(), "<p>Fair use</p>");
    request.AddBarcode("B1");
    request.AddBarcode("B2");
    EXPECT_EQ(request.Barcodes().size(), 2u);
    request.ClearBarcodes();
    EXPECT_TRUE(request.Barcodes().empty());
    request.AddBarcode("B3");
    request.GetRecord().note = "left";
    request.Reset();
    EXPECT_TRUE(request.ReplyText().empty());
    EXPECT_TRUE(request.Barcodes().empty());
    EXPECT_EQ(request.GetRecord().note, "");
    EXPECT_EQ(request.GetRecord().header.serviceCode, "C0870");
}

TEST_F(RequestOperationsTest, C0870RefusesAKindLongerThanItsField) {
    C0870Request request;
    request.Delete(out, "LIB01", 1, "BORROW");
    EXPECT_EQ(out.status, requests::kStatusValueDoesNotFit);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RequestOperationsTest, C0870ExtraTextReachesTheCaller) {
    C0870Request request;
    Status("C0870", "SEND", 0, "", "Sent to the first lender");
    request.Send(out, "LIB01", 8, Printer());
    EXPECT_EQ(out.extraText, "Sent to the first lender");
}

TEST_F(RequestOperationsTest, C0872NewBlankAfterAResetSendsOnlyUnitAndKind) {
    C0872Request request;
    request.Reset();
    Reply<C0872Record>("NEW-BLANK", [](C0872Record& r) { r.requestNumber = 501; });
    request.NewBlank(out, "LIB01", "ILL-UNIT", "BOR");
    auto blank = requests::MakeRecord<C0872Record>();
    blank->unit = "ILL-UNIT";
    blank->kind = "BOR";
    blank->header = Sent<C0872Record>(0)->header;
    blank->Pack();
    EXPECT_EQ(Received(0), blank->Image());
    EXPECT_EQ(request.GetRecord().requestNumber, 501);
}

TEST_F(RequestOperationsTest, C0872OperationsAsTheTableSays) {
    C0872Request request;
    struct Case {
        const char* sub;
        bool asLeft;
        std::function<void()> call;
    };
    const std::vector<Case> cases{
        {"NEW", true, [&] { request.New(out, "LIB01", "U", 77, "BOR"); }},
        {"NEW-BLANK", true, [&] { request.NewBlank(out, "LIB01", "U", "LEND"); }},
        {"GET", false, [&] { request.Get(out, "LIB01", 12, "BOR"); }},
        {"PUSH", false, [&] { request.Push(out, "LIB01", "U", "BIB01", 88); }},
        {"REPLACE", true, [&] { request.Replace(out, "LIB01", 12); }},
        {"MLC", false, [&] { request.Mlc(out, "LIB01", 12, 3); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        request.Reset();
        request.GetRecord().title = "Left title";
        cases[i].call();
        const auto r = Sent<C0872Record>(i);
        EXPECT_EQ(r->header.subFunction, cases[i].sub);
        EXPECT_EQ(r->title, cases[i].asLeft ? "Left title" : "") << cases[i].sub;
    }
    auto get = Sent<C0872Record>(2);
    EXPECT_EQ(get->requestNumber, 12);
    EXPECT_EQ(get->documentNumber, 12);
    auto push = Sent<C0872Record>(3);
    EXPECT_EQ(push->requestNumber, 88);
    EXPECT_EQ(push->documentNumber, 88);
    EXPECT_EQ(push->databaseCode, "BIB01");
    auto mlc = Sent<C0872Record>(5);
    EXPECT_EQ(mlc->documentNumber, 3);
    EXPECT_EQ(mlc->kind, "LEND");
}

TEST_F(RequestOperationsTest, C0872GetKeepsTheDisplayOnZeroAndReplaceSendsItBack) {
    C0872Request request;
    Reply<C0872Record>("GET", [](C0872Record& r) {
        r.requestNumber = 12;
        r.title = "Title";
        r.supplierNote = "  as the server wrote it\t";
        r.display = "<html>page</html>";
    });
    request.Get(out, "LIB01", 12, "BOR");
    EXPECT_EQ(request.ReplyText(), "<html>page</html>");
    const std::string got = request.GetRecord().Image();
    request.Replace(out, "LIB01", 12);
    // Everything after the header goes back as it came.
    EXPECT_EQ(Received(1).substr(2255), got.substr(2255));

    Status("C0872", "GET", 4, "no such request");
    request.Get(out, "LIB01", 13, "BOR");
    EXPECT_EQ(out.status, 4);
    EXPECT_EQ(request.ReplyText(), "<html>page</html>");
}

TEST_F(RequestOperationsTest, C0884CostOnSuccessZeroAfterFailure) {
    C0884Request request;
    Reply<C0884Record>("", [](C0884Record& r) { r.shippingCost = vorla::Money::FromHundredths(1250); });
    request.Execute(out, "LIB01", 44, 0, "C");
    auto r = Sent<C0884Record>(0);
    EXPECT_EQ(r->requestNumber, 44);
    EXPECT_EQ(r->shipType, "C");
    EXPECT_EQ(r->pageCount, 0);
    EXPECT_EQ(request.ShippingCost(), vorla::Money::FromHundredths(1250));
    Status("C0884", "", 9);
    request.Execute(out, "LIB01", 44, 12, "C");
    EXPECT_EQ(request.ShippingCost(), vorla::Money{});
    EXPECT_EQ(Sent<C0884Record>(1)->pageCount, 12);
}

}  // namespace
}  // namespace vorla::norrel
