// Loan records and the loan lists of the item forms through the real router
// against the stand-in server.
#include "pelvo/requests/LoanRecordServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"
#include "support/MoneyLiteral.h"

using vorla::testing::operator""_money;

namespace vorla::pelvo {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class LoanRecordServicesTest : public test::StandInServiceFixture {};

PrintoutParams Printer() {
    PrintoutParams params;
    params.number = 4;
    params.deviceNames[0] = "BILLS";
    return params;
}

// The key text is nine digits of document number followed by six of item sequence, so
// 000001234000003 stands for 1234 and 3. The ByKeyText methods take it in this form and send the
// two numbers.
TEST_F(LoanRecordServicesTest, C0423KeyTextsAmountsAndTheNotesAsLeft) {
    C0423Request request;
    Reply<C0423Record>("LOST", [](C0423Record& r) {
        r.documentNumber = 1234;
        r.itemSequence = 3;
    });
    request.LostByKeyText(out, "LIB01", "000001234000003", 25.5_money);
    const std::string sent = Received(0);
    EXPECT_EQ(At(sent, 10, 10), Padded("LOST", 10));
    EXPECT_EQ(At(sent, 2255, 15), "000001234000003");
    // The amount goes out as 14 digits in hundredths without a decimal point: 25.50 becomes 2550
    // with zeros in front.
    EXPECT_EQ(At(sent, 2330, 14), "00000000002550");
    EXPECT_EQ(request.DocumentNumber(), 1234);
    EXPECT_EQ(request.ItemSequence(), 3);

    // A negative amount would go out without its sign: refused, nothing sent.
    request.Lost(out, "LIB01", 1, 1, -0.01_money);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 1u);

    // GET, the form edits the notes, PUT sends them back.
    Reply<C0423Record>("GET", [](C0423Record& r) { r.loanNote1 = "scratched"; });
    request.GetByKeyText(out, "LIB01", "000000007000001");
    // The form edits the record that GET filled. PUT takes the notes from there, so the untouched
    // loanNote1 travels back as well.
    request.GetRecord().loanNote2 = "cover torn";
    request.Put(out, "LIB01", 7, 1);
    // Index 2, since the server has seen LOST as 0 and GET as 1. The refused Lost call never
    // arrived and has no index.
    const auto put = Sent<C0423Record>(2);
    EXPECT_EQ(put->loanNote1, "scratched");
    EXPECT_EQ(put->loanNote2, "cover torn");

    // DELETE and CLAIM must clear notes left in the record, while Execute with RENEWED sends them
    // as they stand.
    struct Case {
        const char* sub;
        std::function<void()> call;
    } cases[] = {{"DELETE", [&] { request.DeleteByKeyText(out, "LIB01", "000000007000001"); }},
                 {"CLAIM", [&] { request.ClaimByKeyText(out, "LIB01", "000000007000001"); }},
                 {"RENEWED", [&] {
                      request.GetRecord().loanNote2 = "cover torn";
                      request.Execute(out, "LIB01", "RENEWED", 7, 1, {});
                  }}};
    for (const Case& c : cases) {
        // The note is put back before each call, because otherwise an empty note could come from
        // the row before and not from the method under test.
        request.GetRecord().loanNote2 = "cover torn";
        c.call();
        const auto s = Sent<C0423Record>(server.Requests().size() - 1);
        EXPECT_EQ(s->header.subFunction, c.sub);
        EXPECT_EQ(s->documentNumber, 7) << c.sub;
        EXPECT_EQ(s->loanNote2, std::string(c.sub) == "RENEWED" ? "cover torn" : "") << c.sub;
    }
}

// The caller never passes the amount to Put: the request keeps it from the GET answer, and
// SetAmount is the way to change it.
TEST_F(LoanRecordServicesTest, C0450PutSendsTheAmountOfGet) {
    C0450Request request;
    Reply<C0450Record>("GET", [](C0450Record& r) { r.replacementCost = 42.75_money; });
    request.Get(out, "LIB01", 8, 2);
    EXPECT_EQ(request.Amount(), 42.75_money);
    Reply<C0450Record>("PUT", [](C0450Record& r) { r.printout.file = "bill.prn"; });
    request.Put(out, "LIB01", 8, 2, Printer());
    const std::string sent = Received(1);
    EXPECT_EQ(At(sent, 10, 10), Padded("PUT", 10));
    EXPECT_EQ(At(sent, 2255, 2), "04");
    // After the printout block come nine digits of document number, six of sequence and fourteen
    // of amount, where 42.75 is sent as 4275.
    EXPECT_EQ(At(sent, 2457, 29),
              "000000008000002"
              "00000000004275");
    EXPECT_EQ(request.PrintoutFile(), "bill.prn");

    // There is no place for a minus sign in the amount field, so Put fails with the status for a
    // value that does not fit, and the server still counts two requests.
    request.SetAmount(-3_money);
    request.Put(out, "LIB01", 8, 2, Printer());
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 2u);

    // A failed GET leaves the amount 0.
    Status("C0450", "GET", 5);
    // The amount was -3 before this call, so the 0 below shows a real reset and not a value that
    // happened to be there.
    request.Get(out, "LIB01", 8, 2);
    EXPECT_EQ(request.Amount(), 0_money);
}

TEST_F(LoanRecordServicesTest, C0414PageOfThreeWithItsHeaderList) {
    C0414Request request;
    // Type 2 is sent as LOAN and kItems as ITEM. The query is stored here and used by the
    // FetchPage calls that follow.
    ASSERT_TRUE(request.SetQuery(2, "LIB01", "LOANSORT", 66, 2));
    Reply<C0414Record>("LOAN", [](C0414Record& r) {
        r.selectedPosition = 2;
        r.total = 3;
        r.pageCount = 3;
        r.spareNumber = 17;
        r.headerCount = 2;
        r.headerLines = Entries({"header format", "header line"});
        // The first entry is the page heading and is not one of the three items, so four entries
        // match a pageCount of 3 and the page is not reported as cut.
        r.pageText = Entries({"format", "000001", "000002", "000003"});
    });
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, 0);
    const auto sent = Sent<C0414Record>(0);
    EXPECT_EQ(sent->header.subFunction, "LOAN");
    EXPECT_EQ(sent->documentNumber, 66);
    EXPECT_EQ(sent->sortCode, "LOANSORT");
    EXPECT_EQ(request.PageHeader(), "format");
    EXPECT_EQ(request.Items(), (std::vector<std::string>{"000001", "000002", "000003"}));
    EXPECT_EQ(request.CurrentPosition(), 2);
    EXPECT_EQ(request.SpareNumber(), 17);
    // Size counts the heading together with the line below it.
    EXPECT_EQ(request.HeaderLines().Size(), 2u);
    EXPECT_FALSE(request.PageCut());

    // Items of a record; a sort type past its field stops every fetch unsent.
    ASSERT_TRUE(request.SetQuery(C0414Request::kItems, "LIB01", "", 66, 0));
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(Sent<C0414Record>(1)->header.subFunction, "ITEM");
    // The failed SetQuery is remembered. FetchPage then reports the misfit and sends nothing, even
    // if the caller ignored the false returned here.
    EXPECT_FALSE(request.SetQuery(1, "LIB01", std::string(21, 's'), 66, 0));
    request.FetchPage(out, 0, 0);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(LoanRecordServicesTest, C0413AndC0462) {
    C0413Request borrower;
    Reply<C0413Record>("", [](C0413Record& r) { r.patronId = "BORROWER"; });
    borrower.Execute(out, "LIB01", 5, 1, "SORT");
    EXPECT_EQ(Sent<C0413Record>(0)->sortCode, "SORT");
    EXPECT_EQ(borrower.PatronId(), "BORROWER");
    // The scripted answer sets just the patron; the document number is the one the call asked for.
    // After status 9 it falls back to 0, so a failed call does not leave the old loan showing.
    EXPECT_EQ(borrower.DocumentNumber(), 5);
    Status("C0413", "", 9);
    borrower.Execute(out, "LIB01", 6, 1, "SORT");
    EXPECT_EQ(borrower.DocumentNumber(), 0);

    C0462Request loan;
    Reply<C0462Record>("", [](C0462Record& r) {
        r.loanStatus = "A";
        r.text = "<p>on loan</p>";
    });
    loan.Execute(out, "LIB01", 5, 1);
    EXPECT_EQ(loan.LoanText(), "<p>on loan</p>");
    // Status A in the answer makes the loan renewable.
    EXPECT_TRUE(loan.Renewable());
}

// GET copies the announced entries into a list the form can edit, and PUT writes that list back,
// filling the remaining places of the 500 with empty entries.
TEST_F(LoanRecordServicesTest, C0401CopiesTheEntriesAndPutWritesTheKeptOnes) {
    C0401Request request;
    Reply<C0401Record>("GET", [](C0401Record& r) {
        r.subLibrary = "MAIN";
        r.date = 20260105;
        r.entryCount = 2;
        r.entries[0].itemStatus = "01";
        r.entries[0].dueDate = 20260201;
        r.entries[1].itemStatus = "02";
        r.entries[1].number = 12345;
        r.entries[2].itemStatus = "XX";  // past the count: not copied
    });
    request.Get(out, "LIB01", "MAIN", 20260105);
    ASSERT_EQ(request.Entries().size(), 2u);
    EXPECT_EQ(request.SubLibrary(), "MAIN");
    EXPECT_EQ(request.Date(), 20260105);
    EXPECT_FALSE(request.EntriesCut());

    request.Entries()[0].dueDate = 20260215;
    Reply<C0401Record>("PUT", [](C0401Record&) {});
    request.Put(out, "LIB01", request.SubLibrary(), request.Date());
    const std::string sent = Received(1);
    // Four digits, the library in five characters, the date in eight and the entry count in four.
    // The count is 2, the size of the kept list.
    EXPECT_EQ(At(sent, 2255, 21), "0000MAIN 202601050002");
    EXPECT_EQ(At(sent, 2276 + 5, 16), "0000000020260215");
    // An entry is 61 characters wide and its number fills the last five, from 56 to 60. This is
    // the second entry, hence one full width is added.
    EXPECT_EQ(At(sent, 2276 + 61 + 56, 5), "12345");
    // The third place must be an empty entry. XX from the answer lay beyond the count and must not
    // be sent back.
    EXPECT_EQ(At(sent, 2276 + 2 * 61, 61), "     0000000000000000 00000000 0000000000000000 0000000000000");
    EXPECT_EQ(At(sent, 2276 + 499 * 61, 61), At(sent, 2276 + 2 * 61, 61));
    // Stays at -1 as long as the server has not reported a failing entry.
    EXPECT_EQ(request.FailingEntry(), -1);

    // Status 20 names the failing entry.
    Reply<C0401Record>("PUT", [](C0401Record& r) {
        r.header.returnStatus = 20;
        r.statusNumber = 2;
    });
    request.Put(out, "LIB01", "MAIN", 20260105);
    EXPECT_EQ(request.FailingEntry(), 2);

    // More than 500 entries announced: 500 copied, flagged; a failed GET leaves none.
    Reply<C0401Record>("GET", [](C0401Record& r) { r.entryCount = 9999; });
    // The announced 9999 is limited to the 500 places of the record, and EntriesCut tells the form
    // that the list is incomplete.
    request.Get(out, "LIB01", "MAIN", 20260105);
    EXPECT_EQ(request.Entries().size(), 500u);
    EXPECT_TRUE(request.EntriesCut());
    // Makes 501 entries, one more than the record can hold. Put refuses the whole list and does
    // not send a shortened one.
    request.Entries().push_back({});
    request.Put(out, "LIB01", "MAIN", 20260105);
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    Status("C0401", "GET", 3);
    request.Get(out, "LIB01", "MAIN", 20260105);
    EXPECT_TRUE(request.Entries().empty());
}

// The dates and the recall kind live in the record itself, so edits through GetRecord go out with
// PUT, and an untouched original due date is sent back as received.
TEST_F(LoanRecordServicesTest, C0469RecallDatesAsEdited) {
    C0469Request request;
    Reply<C0469Record>("GET", [](C0469Record& r) {
        r.originalDueDate = 20260301;
        r.newDueDate = 20260210;
    });
    request.Get(out, "LIB01", 9, 1, "01");
    // Nine digits for the document, six for the sequence and two for the kind: 9, 1 and 01.
    EXPECT_EQ(At(Received(0), 2457, 17), "00000000900000101");
    request.GetRecord().newDueDate = 20260212;
    request.GetRecord().recallKind = "02";
    request.Put(out, "LIB01", 9, 1, Printer());
    const auto put = Sent<C0469Record>(1);
    EXPECT_EQ(put->newDueDate, 20260212);
    EXPECT_EQ(put->originalDueDate, 20260301);
    EXPECT_EQ(put->recallKind, "02");
    EXPECT_EQ(put->printout.number, 4);
}

}  // namespace
}  // namespace vorla::pelvo
