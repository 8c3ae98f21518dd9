// The demo server's interlibrary-loan answers through the client's own request
// classes and router: a request's display, its status changes and letters, the
// message lists and their dismissal, and the protocol messages of both sides.
#include <gtest/gtest.h>

#include <algorithm>

#include "DemoFixture.h"
#include "core/ClientListLineParsers.h"
#include "forms/ColumnSets.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/InterlibraryLoanServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::norrel;

class DemoInterlibraryServicesTest : public DemoFixture {};

TEST_F(DemoInterlibraryServicesTest, ARequestsDisplayPagesAndStatusChoices) {
    auto& request = C0872Request::Instance();
    request.Get(out, "DEMO", 1001, "BOR");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(request.GetRecord().title, "The Long Loan");
    EXPECT_NE(request.ReplyText().find("##LABEL Request##"), std::string::npos);
    request.Get(out, "DEMO", 1001, "LEND");
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(out.errorText, "No such interlibrary-loan request: request 1001");

    auto& page = C0882Request::Instance();
    page.Execute(out, "DEMO", 1001, "BOR");
    ASSERT_EQ(out.status, 0);
    EXPECT_NE(page.ReplyText().find("a week early"), std::string::npos);

    auto& choices = C0874Request::Instance();
    choices.Execute(out, "DEMO", 1001, "BOR");
    ASSERT_EQ(out.status, 0);
    const auto statuses = choices.Statuses();
    ASSERT_GT(statuses.size(), 2u);
    EXPECT_EQ(statuses[0].first, "LON");
    EXPECT_EQ(statuses[0].second, "On loan");
}

// The request form shows the day a request was opened and the day its item is due back:
// the demo answers both as dates, and a request with no due date answers none.
TEST_F(DemoInterlibraryServicesTest, ARequestAnswersItsOpenAndDueDates) {
    auto& request = C0872Request::Instance();
    request.Get(out, "DEMO", 2002, "LEND");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const long opened = request.GetRecord().openDate;
    const long due = request.GetRecord().returnDate;
    EXPECT_GT(opened, 20000101);
    EXPECT_GT(due, opened);
    request.Get(out, "DEMO", 2001, "LEND");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_GT(request.GetRecord().openDate, 20000101);
    EXPECT_EQ(request.GetRecord().returnDate, 0);
}

TEST_F(DemoInterlibraryServicesTest, StatusChangesAreCheckedStoredAndListed) {
    auto& check = C0870Request::Instance();
    check.Reset();
    check.Checkdate(out, "DEMO", 1001, "BOR", "XYZ", 0);
    EXPECT_NE(out.status, 0);
    check.Reset();
    check.Checkdate(out, "DEMO", 1001, "BOR", "RCL", 20240401);
    EXPECT_EQ(out.status, 0) << out.errorText;
    check.CStatus(out, "DEMO", 1001, "recalled by the lender", "BOR", "RCL", 20240401);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto stored = database->QueryOne("SELECT status, due_date FROM ill_request WHERE number = 1001", {});
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[0].AsText(), "RCL");
    EXPECT_EQ((*stored)[1].AsInteger(), 20240401);

    auto& lines = C0877Request::Instance();
    lines.ExecuteBorrow(out, "DEMO", "DEMO-ILL", "S-BORROW", "RCL", "", -1);
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(lines.Entries().Lines(), 2u);  // the format line and request 1001

    // The log lists the change.
    auto& log = C0873Request::Instance();
    log.SetFilter("DEMO", 1001, "", "", "BOR");
    log.FetchPage(out, 1, 10);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(log.Total(), 1);
}

TEST_F(DemoInterlibraryServicesTest, ALetterIsAServerFile) {
    auto& print = C0870Request::Instance();
    print.PrintBorrow(out, "DEMO", "DEMO-ILL", 1002, "A", "please", "N", {});
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The client fetches it by the path the file service serves: the print folder and its name.
    ASSERT_EQ(print.PrintFile().rfind("print/", 0), 0u) << print.PrintFile();
    auto file = database->QueryOne("SELECT text FROM server_file WHERE folder = 'print' AND name = ?",
                                   {print.PrintFile().substr(6)});
    ASSERT_TRUE(file);
    EXPECT_NE((*file)[0].AsText().find("Maps of the North"), std::string::npos);
}

TEST_F(DemoInterlibraryServicesTest, MessageListsAndTheirDismissal) {
    auto& incoming = C0878Request::Instance();
    incoming.Borrow(out, "DEMO", "20");
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(incoming.Entries().Lines(), 2u);  // the format line and one message
    auto& messages = C0873Request::Instance();
    messages.SetFilter("DEMO", 1001, "", "MSG", "BOR");
    messages.FetchPage(out, 1, 10);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(messages.ItemCount(), 1);

    messages.Execute(out, "DEMO", 1001, 501, "DISMISS", "BOR");
    ASSERT_EQ(out.status, 0) << out.errorText;
    incoming.Borrow(out, "DEMO", "20");
    EXPECT_EQ(incoming.Entries().Lines(), 1u);
    messages.Execute(out, "DEMO", 1001, 501, "ACTIVATE", "BOR");
    incoming.Borrow(out, "DEMO", "20");
    EXPECT_EQ(incoming.Entries().Lines(), 2u);
    messages.Execute(out, "DEMO", 1001, 999, "DISMISS", "BOR");
    EXPECT_NE(out.status, 0);
}

TEST_F(DemoInterlibraryServicesTest, ProtocolMessagesOfBothSides) {
    auto& borrower = requests::C0868Request::Instance();
    borrower.ClearRecord();
    borrower.ExecuteWithNote(out, "DEMO", 1001, "", "RENEW1");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_GT(borrower.GetRecord().oldDate, 0);
    requests::PrintoutParams params;
    params.number = 1;
    borrower.ClearRecord();
    borrower.ExecuteWithPrintout(out, "DEMO", 1001, "two more weeks", "r", params, "RENEW");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(borrower.GetRecord().printoutFile.empty());

    auto& lender = C0879Request::Instance();
    lender.Reset();
    lender.Execute(out, "DEMO", 2002, "RENEWANS1", "", "");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_GT(lender.GetRecord().previousDate, 0);
    lender.Reset();
    lender.ExecutePrint(out, "DEMO", 2002, "until the 30th", "a", params, "RENEWANS");
    ASSERT_EQ(out.status, 0);
    EXPECT_FALSE(lender.PrintFile().empty());
    auto sent = database->QueryOne("SELECT COUNT(*) FROM ill_message WHERE direction = 'OUT'", {});
    EXPECT_EQ((*sent)[0].AsInteger(), 2);
}

TEST_F(DemoInterlibraryServicesTest, TheUnitSetsListsTreeAndCounters) {
    auto& unit = requests::C0861Request::Instance();
    unit.Execute(out, "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(unit.LoanUnit(), "DEMO-ILL");

    // A request by its number: a borrowing one, not a lending one.
    auto& sets = C0862Request::Instance();
    sets.Execute(out, "DEMO", "D-BORROW", 1001);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(sets.SecondNumber(), 1);
    sets.Execute(out, "DEMO", "D-LEND", 1001);
    EXPECT_NE(out.status, 0);

    // A search by title, then its lines, whose keys the list parses.
    sets.BBorrow(out, "DEMO", "DEMO-ILL", "TIT", "Loan");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(sets.SecondNumber(), 1);
    auto& lines = C0863Request::Instance();
    lines.SetFilter("DEMO", "DEMO-ILL", sets.SetNumber(), "");
    lines.FetchPage(out, 1, 10);
    ASSERT_EQ(out.status, 0);
    ASSERT_EQ(lines.ItemCount(), 1);
    EXPECT_EQ(lines.Total(), 1);
    BorrowingRequestLine key;
    ParseBorrowingRequestLine(key, std::string(SkipLineFormat(lines.Items()[0])).c_str());
    EXPECT_EQ(key.number0, 1001);
    EXPECT_EQ(key.text9, "LON");
    EXPECT_EQ(key.text33, "SLNP");

    // Several messages' requests, and dismissing messages by their numbers.
    sets.ExecuteListBorrow(out, "DEMO", "DEMO-ILL", "MGBORROW", "20", {1001, 1002, 2001});
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(sets.SecondNumber(), 2);
    sets.Ds(out, "DEMO", {501, 502});
    ASSERT_EQ(out.status, 0);
    auto active =
        database->QueryOne("SELECT COUNT(*) FROM ill_message WHERE active = 'Y' AND kind = 'BOR'", {});
    EXPECT_EQ((*active)[0].AsInteger(), 0);

    auto& tree = C0864Request::Instance();
    tree.Execute(out, "LEND", "DEMO", "DEMO-ILL", "N");
    ASSERT_EQ(out.status, 0);
    ASSERT_FALSE(tree.StatusNodes().empty());
    EXPECT_EQ(tree.StatusNodes()[0].code, "NEW");
    EXPECT_EQ(tree.StatusNodes()[0].count, 1);
    ASSERT_EQ(tree.MessageNodes().size(), 1u);
    EXPECT_EQ(tree.MessageNodes()[0].code, "19");

    // The log node counts the current request's log entries; without a request, nothing.
    auto& counters = C0875Request::Instance();
    counters.Execute(out, "DEMO", "DEMO-ILL", "LEND", 0, 0);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(counters.Counter(6), "");
    auto logged = database->QueryOne("SELECT COUNT(*) FROM ill_log WHERE request = 2002 AND kind = 'LEND'", {});
    counters.Execute(out, "DEMO", "DEMO-ILL", "LEND", 0, 2002);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(counters.Counter(5), "(2002)");
    EXPECT_EQ(counters.Counter(6), "(" + std::to_string((*logged)[0].AsInteger()) + ")");
}

TEST_F(DemoInterlibraryServicesTest, NewRequestsAreStoredAndFoundAgain) {
    auto& request = C0872Request::Instance();
    request.Reset();
    request.GetRecord().title = "Tables & <Chairs>";
    request.GetRecord().patronId = "P0001";
    request.NewBlank(out, "DEMO", "DEMO-ILL", "BOR");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const long number = request.GetRecord().requestNumber;
    EXPECT_GT(number, 1003);
    request.Get(out, "DEMO", number, "BOR");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().title, "Tables & <Chairs>");
    // The display is HTML: the texts in it are escaped.
    EXPECT_NE(request.ReplyText().find("Tables &amp; &lt;Chairs&gt;"), std::string::npos);
    request.GetRecord().note = "changed";
    request.Replace(out, "DEMO", number);
    ASSERT_EQ(out.status, 0);
    request.Get(out, "DEMO", number, "BOR");
    EXPECT_EQ(request.GetRecord().note, "changed");
}

}  // namespace
// The borrower cancels a request: it and the lender it was sent to are cancelled, the
// status choices offer the cancelled state, and a request out on loan cannot be cancelled.
TEST_F(DemoInterlibraryServicesTest, ACancelledRequestIsCancelled) {
    auto& choices = C0874Request::Instance();
    choices.Execute(out, "DEMO", 1003, "BOR");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto offered = choices.Statuses();
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const auto& s) { return s.first == "CA"; }));

    auto& borrower = requests::C0868Request::Instance();
    requests::PrintoutParams params;
    borrower.ClearRecord();
    borrower.ExecuteWithPrintout(out, "DEMO", 1002, "no longer needed", "x", params, "CANCELREQ");
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto status = [&](const std::string& sql) {
        auto row = database->QueryOne(sql, {});
        return row ? (*row)[0].AsText() : std::string();
    };
    EXPECT_EQ(status("SELECT status FROM ill_request WHERE number = 1002 AND kind = 'BOR'"), "CA");
    EXPECT_EQ(status("SELECT status FROM ill_supplier WHERE request = 1002 AND sequence = 1"), "CA");
    choices.Execute(out, "DEMO", 1002, "BOR");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(choices.Statuses()[0].second, "Cancelled");

    borrower.ClearRecord();
    borrower.ExecuteWithPrintout(out, "DEMO", 1001, "", "x", params, "CANCELREQ");
    EXPECT_NE(out.status, 0);
    EXPECT_EQ(status("SELECT status FROM ill_request WHERE number = 1001 AND kind = 'BOR'"), "LON");
}

// A lending request shipped with a return date that has passed is overdue: listed under
// its status in the tree, and checked in from there when it comes back.
TEST_F(DemoInterlibraryServicesTest, AShippedRequestPastItsReturnDateIsOverdue) {
    auto& desk = C0870Request::Instance();
    desk.Reset();
    desk.GetRecord().dueDate = kToday - 100;  // a day of last year: the return was due
    desk.GetRecord().itemBarcode = "DEMO-00011";
    desk.Ship(out, "DEMO", 2001, requests::PrintoutParams{});
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto& tree = C0864Request::Instance();
    tree.Execute(out, "LEND", "DEMO", "DEMO-ILL", "N");
    ASSERT_EQ(out.status, 0) << out.errorText;
    long overdue = -1, shipped = -1;
    for (const auto& node : tree.StatusNodes()) {
        if (node.code == "OVD")
            overdue = node.count;
        if (node.code == "SL")
            shipped = node.count;
    }
    EXPECT_EQ(overdue, 1);
    EXPECT_EQ(shipped, 1);  // 2002, due back later
    auto row = database->QueryOne("SELECT status FROM ill_request WHERE number = 2001 AND kind = 'LEND'", {});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].AsText(), "OVD");
    desk.Reset();
    desk.CheckIn(out, "DEMO", 2001, "back late", "N", requests::PrintoutParams{}, "");
    EXPECT_EQ(out.status, 0) << out.errorText;
}

}  // namespace vorla::demo::test
