// Renewal and quick desk services through the real router against the
// stand-in server: what goes on the wire, what the request keeps.
#include "pelvo/requests/LoanServices.h"

#include <gtest/gtest.h>

#include "support/StandInServiceFixture.h"

namespace vorla::pelvo {
namespace {

using requests::kStatusValueDoesNotFit;
using test::At;
using test::Entries;
using test::Padded;

class LoanServicesTest : public test::StandInServiceFixture {};

// The name in the tenth slot is longer than ten characters on purpose. It must arrive as
// LAST-SLOT-, which proves both the cut and that the last slot is sent.
PrintoutParams Printer(long number, std::string first) {
    PrintoutParams params;
    params.number = number;
    params.deviceNames[0] = std::move(first);
    params.deviceNames[9] = "LAST-SLOT-TOO-LONG";
    return params;
}

// Builds the expected selection field: a count of two digits, the codes, then zeros up to the full
// width. Two codes give 02 in front; from ten codes on the count needs no added zero.
std::string SelectionOf(std::initializer_list<const char*> codes) {
    std::string text = (codes.size() < 10 ? "0" : "") + std::to_string(codes.size());
    for (const char* c : codes) text += c;
    text.resize(OverrideSelection::kWidth, '0');
    return text;
}

// C0445 ---------------------------------------------------------------------

TEST_F(LoanServicesTest, C0445StartsWithDueDateZeroAndHour2400) {
    // A new request must hold usable values, because a renewal run passes them on before any
    // answer has come. Eight zeros for the date and 2400 for the hour give 000000002400 on the
    // wire.
    C0445Request request;
    EXPECT_EQ(request.DueDate(), 0);
    EXPECT_EQ(request.DueHour(), 2400);
    // A renewal run passes the stored values before any reply.
    request.Auto(out, "LIB01", 12, 3, request.DueDate(), request.DueHour(), 1, "00", Printer(4, "LP1"));
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 14693u);
    EXPECT_EQ(At(sent, 10, 10), Padded("AUTO", 10));
    EXPECT_EQ(At(sent, 2488, 12), "000000002400");
    EXPECT_EQ(At(sent, 2508, 162), std::string(162, '0'));
}

TEST_F(LoanServicesTest, C0445EachOperationSendsItsFields) {
    struct Case {
        const char* name;
        std::function<void(C0445Request&, requests::RequestResult&)> call;
        const char* sub;
        // Nine digits of document number, six of sequence, four of position and twelve of patron.
        // The digits given from index 19 on are placeholders that the loop replaces.
        const char* keyPositionPatron;  // 2457..2487
        // Date in eight digits, hour in four, one Y or N, then the two-character code:
        // 202702021200Y01 is 2 February 2027, 12:00, yes, 01.
        const char* dueAndFlags;        // 2488..2502
        // GET, EXTEND and CHECK send the printout block empty: number 00 and blank device names.
        bool printoutSet;
    };
    const PrintoutParams printer = Printer(7, "PRN");
    const Case cases[] = {
        {"GET", [](auto& r, auto& o) { r.Get(o, "LIB01", 1234, 5, "01"); }, "GET",
         "000001234000005000000000000000", "000000000000N01", false},
        {"PUT", [&](auto& r, auto& o) { r.Put(o, "LIB01", 1234, 5, 20270101, 1630, "02", printer); }, "PUT",
         "000001234000005000000000000000", "202701011630N02", true},
        {"AUTO",
         [&](auto& r, auto& o) {
             // The seventh argument is the position, sent in four digits: 7 becomes 0007 here and
             // 12 becomes 0012 for FORCE-AUTO.
             r.AutoByKeyText(o, "LIB01", "000001234000005", 20270101, 900, 7, "00", printer);
         },
         "AUTO", "000001234000005000700000000000", "202701010900N00", true},
        {"FORCE-AUTO",
         [&](auto& r, auto& o) {
             r.ForceAutoByKeyText(o, "LIB01", "000001234000005", 20270101, 900, 12, "00", printer);
         },
         "FORCE-AUTO", "000001234000005001200000000000", "202701010900N00", true},
        {"EXTEND", [](auto& r, auto& o) { r.Extend(o, "LIB01", 1234, 5, 20270202, 1200, true, "01"); },
         "EXTEND", "000001234000005000000000000000", "202702021200Y01", false},
        {"CHECK", [](auto& r, auto& o) { r.Check(o, "LIB01", "PATRON-7"); }, "CHECK",
         "000000000000000000000000000000", "000000000000N00", false},
    };
    for (const Case& c : cases) {
        // Each operation runs on a new request, so fields it does not set must be at their
        // defaults and cannot come from the row before.
        C0445Request request;
        c.call(request, out);
        const std::string sent = ReceivedLast();
        EXPECT_EQ(At(sent, 10, 10), Padded(c.sub, 10)) << c.name;
        std::string expectedKey = c.keyPositionPatron;
        // The table strings have 30 characters. Replacing from index 19 with twelve characters
        // gives the 31 that are compared, with the patron filled in for CHECK and blank for the
        // others.
        if (std::string(c.name) == "CHECK")
            expectedKey.replace(19, 12, "PATRON-7    ");
        else
            expectedKey.replace(19, 12, std::string(12, ' '));
        EXPECT_EQ(At(sent, 2457, 31), expectedKey.substr(0, 31)) << c.name;
        EXPECT_EQ(At(sent, 2488, 15), c.dueAndFlags) << c.name;
        EXPECT_EQ(At(sent, 2255, 2), c.printoutSet ? "07" : "00") << c.name;
        EXPECT_EQ(At(sent, 2357, 10), Padded(c.printoutSet ? "PRN" : "", 10)) << c.name;
        // The tenth slot starts 90 characters after the first, at nine times ten.
        EXPECT_EQ(At(sent, 2357 + 90, 10), c.printoutSet ? "LAST-SLOT-" : Padded("", 10)) << c.name;
    }
}

// Status 20 carries checks that the staff may confirm, so the loan is kept just as on 0. On 12 the
// request shows its starting values, including the hour 2400.
TEST_F(LoanServicesTest, C0445KeepsOnZeroAndTwentyButNotOnFailure) {
    struct Case {
        int status;
        bool kept;
    } cases[] = {{0, true}, {20, true}, {12, false}};
    for (const Case& c : cases) {
        C0445Request request;
        Reply<C0445Record>("GET", [&](C0445Record& r) {
            r.header.returnStatus = c.status;
            r.documentNumber = 999;  // the request keeps what it asked for
            r.dueDate = 20270315;
            r.dueHour = 1800;
            r.loanLineCount = 1;
            r.checkLineCount = 2;
            // Neither of these lists has a heading, so the number of lines equals the count sent:
            // 1 and 2.
            r.loanLines = Entries({"loan"});
            r.checkLines = Entries({"check 1", "check 2"});
        });
        request.Get(out, "LIB01", 1234, 5, "00");
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(request.DocumentNumber(), c.kept ? 1234 : 0) << c.status;
        EXPECT_EQ(request.ItemSequence(), c.kept ? 5 : 0) << c.status;
        EXPECT_EQ(request.DueDate(), c.kept ? 20270315 : 0) << c.status;
        EXPECT_EQ(request.DueHour(), c.kept ? 1800 : 2400) << c.status;
        EXPECT_EQ(request.LoanLines().Lines(), c.kept ? 1u : 0u) << c.status;
        EXPECT_EQ(request.CheckLines().Lines(), c.kept ? 2u : 0u) << c.status;
    }
}

TEST_F(LoanServicesTest, C0445ConfirmMergeAndRepeatThroughTheQueue) {
    C0445Request request;
    // The first answer holds checks 12 and 34; the staff confirms; the repeat
    // goes out with them and is accepted.
    Queue<C0445Record>("GET", [](C0445Record& r) {
        r.header.returnStatus = 20;
        r.overrideList = SelectionOf({"0012", "0034"});
        r.overrideAllowed = "Y";
        r.checkLineCount = 2;
        r.checkLines = Entries({"Overdue loans", "Fine owed"});
    });
    Queue<C0445Record>("PUT", [](C0445Record& r) { r.printout.file = "renew.prn"; });
    request.Get(out, "LIB01", 1234, 5, "00");
    ASSERT_EQ(out.status, 20);
    EXPECT_EQ(request.GetRecord().overrideAllowed, "Y");
    // Merging copies the codes into the request's own selection, from which Put sends them. The
    // record is filled anew by the next answer and could not hold them for long.
    request.MergeSelection(request.GetRecord().overrideList);
    request.Put(out, "LIB01", 1234, 5, request.DueDate(), request.DueHour(), "00", Printer(1, "P"));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(Received(1), 2508, 162), SelectionOf({"0012", "0034"}));
    EXPECT_EQ(request.GetRecord().printout.file, "renew.prn");
    // The same checks a second time do not grow the selection.
    request.MergeSelection(SelectionOf({"0034", "0012", "0000"}));
    // The count stays at 2: 0034 and 0012 are already held, whatever their order, and 0000 is an
    // empty place and not a code.
    EXPECT_EQ(request.Selection().Count(), 2);
    // The selection survives a successful Put, so it has to be cleared before another renewal, or
    // that one would go out with 0012 and 0034 confirmed.
    request.ClearSelection();
    request.Get(out, "LIB01", 1234, 5, "00");
    EXPECT_EQ(At(ReceivedLast(), 2508, 162), std::string(162, '0'));
}

// The first GET learns that an extension is needed; the next ones repeat it with the answer in the
// last argument. The code lies at 2501, after the date, the hour and the flag that start at 2488.
TEST_F(LoanServicesTest, C0445ExtendQuestionIsAnsweredByAnotherGet) {
    C0445Request request;
    Queue<C0445Record>("GET", [](C0445Record& r) {
        r.extensionNeeded = "Y";
        r.extensionDate = 20270401;
        r.extensionHour = 1000;
    });
    Queue<C0445Record>("GET", [](C0445Record& r) { r.dueDate = 20270401; });
    // The answers to 01 and 02 have different due dates, so the test can tell that DueDate follows
    // the latest answer.
    Queue<C0445Record>("GET", [](C0445Record& r) { r.dueDate = 20270301; });
    request.Get(out, "LIB01", 1, 1, "00");
    ASSERT_EQ(request.GetRecord().extensionNeeded, "Y");
    EXPECT_EQ(request.GetRecord().extensionDate, 20270401);
    request.Get(out, "LIB01", 1, 1, "01");
    EXPECT_EQ(At(Received(1), 2501, 2), "01");
    EXPECT_EQ(request.DueDate(), 20270401);
    request.Get(out, "LIB01", 1, 1, "02");
    EXPECT_EQ(At(Received(2), 2501, 2), "02");
    EXPECT_EQ(request.DueDate(), 20270301);
}

TEST_F(LoanServicesTest, C0445StoreTakesTheCallersOwnCopy) {
    C0445Request request;
    Reply<C0445Record>("GET", [](C0445Record& r) { r.flag = "Q"; });
    request.Get(out, "LIB01", 1, 1, "00");
    // Takes a copy that later changes to the shared record do not touch. The caller owns it and
    // lends Put a plain pointer, so it has to live until that call returns.
    auto mine = request.OwnCopy();
    mine->flag = "M";
    request.GetRecord().flag = "X";  // another form changed the shared record
    // With the copy passed as the last argument, the flag sent is M from the copy and neither X
    // from the shared record nor Q from the answer.
    request.Put(out, "LIB01", 1, 1, 20270101, 1200, "00", Printer(1, "P"), mine.get());
    EXPECT_EQ(At(ReceivedLast(), 2672, 1), "M");
}

// A connection that fails gives a negative status, unlike the positive ones a server answers with,
// and leaves the request in its starting state.
TEST_F(LoanServicesTest, C0445TransportFailureKeepsNothing) {
    C0445Request request;
    server.RefuseConnections();
    request.Get(out, "LIB01", 1, 1, "00");
    EXPECT_LT(out.status, 0);
    EXPECT_EQ(request.DocumentNumber(), 0);
    EXPECT_EQ(request.DueHour(), 2400);
}

// C0411 ---------------------------------------------------------------------

TEST_F(LoanServicesTest, C0411SendsTheRenewedLoansAndKeepsTheFile) {
    C0411Request request;
    // Reset clears the list, the file name and the result, and belongs before the first
    // AddRenewedLoan of a run. AddRenewedLoan returns the new number of loans.
    request.Reset(out);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.AddRenewedLoan(11, 1), 1);
    EXPECT_EQ(request.AddRenewedLoan(22, 2), 2);
    EXPECT_EQ(request.AddRenewedLoan(33, 3), 3);
    Reply<C0411Record>("", [](C0411Record& r) { r.printout.file = "renewlist.prn"; });
    request.Execute(out, "LIB01", "PAT1", "RENEW-LIST", Printer(3, "P1"));
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 17484u);
    EXPECT_EQ(At(sent, 2457, 12), Padded("PAT1", 12));
    EXPECT_EQ(At(sent, 2469, 10), "RENEW-LIST");
    // Y says that a list follows and 0003 is its length. With no loans the flag is blank and the
    // count 0000, as the last check shows.
    EXPECT_EQ(At(sent, 2479, 5), "Y0003");
    // Fifteen digits for each loan, nine for the document and six for the sequence. A thousand of
    // them from offset 2484 end at 17484, the full length.
    EXPECT_EQ(At(sent, 2484, 45), "000000011000001000000022000002000000033000003");
    EXPECT_EQ(At(sent, 2484 + 45, 15), std::string(15, '0'));
    EXPECT_EQ(request.PrintoutFile(), "renewlist.prn");

    // All loans renewed: the list goes out cleared.
    request.Reset(out);
    EXPECT_TRUE(request.PrintoutFile().empty());
    request.Execute(out, "LIB01", "PAT1", "RENEW-LIST", Printer(3, "P1"));
    EXPECT_EQ(At(ReceivedLast(), 2479, 5), " 0000");
}

TEST_F(LoanServicesTest, C0411RefusesTheThousandAndFirstLoan) {
    C0411Request request;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(request.AddRenewedLoan(i + 1, 1), i + 1);
    // The refused loan is simply not added. The thousand before it stay valid and the list can
    // still be sent with a count of 1000.
    EXPECT_EQ(request.AddRenewedLoan(5000, 1), C0411Request::kRefused);
    request.Execute(out, "LIB01", "PAT1", "RENEW-LIST", Printer(3, "P1"));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(At(Received(), 2480, 4), "1000");
    // A count the caller wrote past the list is refused before sending.
    request.GetRecord().entryCount = 1001;
    request.Execute(out, "LIB01", "PAT1", "RENEW-LIST", Printer(3, "P1"));
    EXPECT_EQ(out.status, kStatusValueDoesNotFit);
    EXPECT_EQ(server.RequestCount(), 1u);
}

// C0453 ---------------------------------------------------------------------

std::string Warning(const char* number, char overridable, char code, const std::string& text) {
    return Entries({std::string(number) + overridable + code + text});
}

TEST_F(LoanServicesTest, C0453LoanSendsAcceptedNumbersAndReadsWarnings) {
    C0453Request request;
    Reply<C0453Record>("LOAN", [](C0453Record& r) {
        r.processStatus = "ON SHELF";
        r.printout.file = "fast.prn";
        r.listCount = 2;
        r.list =
            Warning("0101", 'Y', 'B', "Patron blocked") + Warning("0102", 'N', 'L', std::string(250, 'x'));
    });
    request.Loan(out, "LIB01", "PAT1", "BC-1", "N", true, 5, "TXT", Printer(2, "P"));
    ASSERT_EQ(out.status, 0);
    const std::string sent = Received();
    ASSERT_EQ(sent.size(), 3859u);
    // The fifth argument N, a blank, true as Y, and the number 5 in two digits.
    EXPECT_EQ(At(sent, 2742, 5), "N Y05");
    EXPECT_EQ(At(sent, 2857, 2), "00");
    ASSERT_EQ(request.Warnings().size(), 2u);
    EXPECT_EQ(request.Warnings()[0].number, 101);
    EXPECT_TRUE(request.Warnings()[0].overridable);
    EXPECT_EQ(request.Warnings()[0].code, 'B');
    // A text that is too long is shortened and does not spoil the entry: 250 characters come back
    // as 202.
    EXPECT_EQ(request.Warnings()[1].text.size(), 202u);
    EXPECT_EQ(request.ProcessStatus(), "ON SHELF");
    EXPECT_EQ(request.PatronId(), "PAT1");
    EXPECT_EQ(request.PrintoutFile(), "fast.prn");

    // The staff accept the warnings by number, and the next Loan for this patron sends them: the
    // count 02, then 0101 and 0102. A number already held is refused, so it cannot be sent twice.
    for (const auto& w : request.Warnings()) EXPECT_TRUE(request.AddNumber(w.number));
    EXPECT_FALSE(request.AddNumber(101));  // already held
    request.Loan(out, "LIB01", "PAT1", "BC-1", "Y", true, 5, "TXT", Printer(2, "P"));
    EXPECT_EQ(At(ReceivedLast(), 2857, 10), "0201010102");
    // Another patron starts with no accepted numbers.
    request.Loan(out, "LIB01", "PAT2", "BC-2", "N", false, 0, "", Printer(2, "P"));
    EXPECT_EQ(At(ReceivedLast(), 2857, 6), "00    ");
}

TEST_F(LoanServicesTest, C0453NumbersStopAtWhatTheCountCarries) {
    C0453Request request;
    // The count field has two digits, so 99 is the highest number of entries it can state.
    // AddNumber stops there and returns false for the next one.
    for (int i = 1; i <= 99; ++i) ASSERT_TRUE(request.AddNumber(i));
    EXPECT_FALSE(request.AddNumber(100));  // the 100th
    EXPECT_FALSE(request.AddNumber(10000));
    // The patron is empty here, which does not count as a change of patron on a new request, so
    // the 99 numbers are still sent.
    request.Loan(out, "LIB01", "", "BC", "Y", false, 0, "", Printer(0, ""));
    const std::string sent = Received();
    EXPECT_EQ(At(sent, 2857, 2), "99");
    // The numbers start at 2859, right after the count. The last one sits 98 places of four
    // characters further on and the place behind it stays blank.
    EXPECT_EQ(At(sent, 2859 + 98 * 4, 4), "0099");
    EXPECT_EQ(At(sent, 2859 + 99 * 4, 4), "    ");
}

// This overload of Execute does not choose a sub-function. It sends the one the caller wrote into
// the record header.
TEST_F(LoanServicesTest, C0453FastReturnKeepsTheCallersSubFunction) {
    C0453Request request;
    request.AddNumber(7);
    request.AddBarcode("shown");
    Reply<C0453Record>("RET-NORREL", [](C0453Record& r) {
        r.patronId = "RETURNER";
        r.printout.file = "ret.prn";
    });
    // Clear has to come before the sub-function is set, because clearing the record afterwards
    // would wipe it out.
    request.GetRecord().Clear();
    request.GetRecord().header.subFunction = "RET-NORREL";
    request.Execute(out, "LIB01", "BC-9", Printer(1, "P"));
    EXPECT_EQ(At(Received(), 10, 10), Padded("RET-NORREL", 10));
    EXPECT_EQ(At(Received(), 2712, 30), Padded("BC-9", 30));
    // The caller passes no patron for a return, so the patron is taken from the answer. The
    // accepted numbers and the shown barcodes are gone after the call.
    EXPECT_EQ(request.PatronId(), "RETURNER");
    EXPECT_TRUE(request.Numbers().empty());
    EXPECT_TRUE(request.Barcodes().empty());
}

TEST_F(LoanServicesTest, C0453TransportFailureLeavesNoProcessStatus) {
    C0453Request request;
    Reply<C0453Record>("LOAN", [](C0453Record& r) { r.processStatus = "FIRST"; });
    // A first good call leaves a process status behind. Only then can the failing second call show
    // that the old status is removed and not displayed for the new loan.
    request.Loan(out, "LIB01", "P", "B", "N", false, 0, "", Printer(0, ""));
    EXPECT_EQ(request.ProcessStatus(), "FIRST");
    // The server takes the request but closes the connection without answering, so the failure
    // comes after sending.
    server.SetReply("C0453", "LOAN", test::ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    request.Loan(out, "LIB01", "P", "B", "N", false, 0, "", Printer(0, ""));
    EXPECT_LT(out.status, 0);
    EXPECT_TRUE(request.ProcessStatus().empty());
}

// C0459 ---------------------------------------------------------------------

TEST_F(LoanServicesTest, C0459SendsTheItemKey) {
    C0459Request request;
    // This request has no sub-function, so those ten characters stay blank. The key is nine digits
    // and six: 4711 and 2.
    request.Execute(out, "LIB01", 4711, 2);
    EXPECT_EQ(At(Received(), 2255, 15), "000004711000002");
    EXPECT_EQ(At(Received(), 10, 10), Padded("", 10));
}

// C0457 ---------------------------------------------------------------------

TEST_F(LoanServicesTest, C0457ListAsksForTheLineAfterTheLastShown) {
    struct Case {
        long last;
        const char* start;
    } cases[] = {{-1, "0001"}, {0, "0001"}, {20, "0021"}};
    Reply<C0457Record>("LIST", [](C0457Record& r) {
        r.moreFlag = "Y";
        r.lineCount = 2;
        r.lines = Entries({"format", "request 1"});
    });
    for (const Case& c : cases) {
        C0457Request request;
        request.List(out, "LIB01", "PAT1", c.last);
        EXPECT_EQ(At(ReceivedLast(), 2469, 4), c.start) << c.last;
        EXPECT_TRUE(request.MoreFlag());
        // All() returns the heading as well, which is why two entries are expected.
        EXPECT_EQ(request.Items().All(), (std::vector<std::string>{"format", "request 1"}));
    }
}

TEST_F(LoanServicesTest, C0457OtherOperations) {
    C0457Request request;
    Reply<C0457Record>("LINE", [](C0457Record& r) {
        // Sent as Y so that a LINE call which did read the flag would be noticed.
        r.moreFlag = "Y";  // not read by LINE
        r.lineCount = 1;
        r.lines = Entries({"one request"});
    });
    request.LineByKeyText(out, "LIB01", "000000042");
    EXPECT_EQ(At(Received(0), 2473, 9), "000000042");
    EXPECT_FALSE(request.MoreFlag());
    // The answer to LINE has no heading, so its one entry counts as a line.
    EXPECT_EQ(request.Items().Lines(), 1u);

    request.Cancel(out, "LIB01", 42);
    EXPECT_EQ(At(Received(1), 10, 10), Padded("CANCEL", 10));
    // CANCEL leaves no list behind: the line from the LINE call before it must be gone.
    EXPECT_TRUE(request.Items().Empty());

    request.Renew(out, "LIB01", 42, 20270101, 20270201, Printer(5, "P"));
    const std::string sent = Received(2);
    EXPECT_EQ(At(sent, 2255, 2), "05");
    // Nine digits for the request number, then two dates of eight digits: 42, 20270101 and
    // 20270201.
    EXPECT_EQ(At(sent, 2473, 25), "0000000422027010120270201");
}

}  // namespace
}  // namespace vorla::pelvo
