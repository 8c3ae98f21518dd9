// The fast loan and return (C0453) through the desk's own request: a loan and its
// receipt, a patron block the staff override, what stops a loan listed without an
// override, and a return with its late days and its receipt.
#include <gtest/gtest.h>

#include <string>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/LoanServices.h"
#include "requests/PrintoutParams.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using pelvo::C0453Request;

// Runs loans, returns, a renewal and an offline upload against the demo server, and judges them by
// the status in out, the warnings and printout name on the request, and the loan table read
// straight from the database. Loan and Return both work through the one shared C0453Request and
// hand back a reference to it, so a test can keep that reference and read the outcome of later
// calls through it. Sharing also means that state from one call is there at the next, which is why
// Return clears the record and the stop cases clear the accepted numbers first.
class DemoFastDeskTest : public DemoFixture {
  protected:
    std::string LoanOf(const std::string& barcode) {
        auto row = database->QueryOne(
            "SELECT l.patron FROM loan l JOIN item i ON i.doc = l.doc AND i.seq = l.seq WHERE i.barcode = ?",
            {barcode});
        return row ? (*row)[0].AsText() : std::string("<none>");
    }
    // The default confirm of "N" is a first attempt; "Y" repeats it once the warning's number has
    // been accepted with AddNumber.
    C0453Request& Loan(const std::string& patron, const std::string& barcode,
                       const std::string& confirm = "N") {
        auto& request = C0453Request::Instance();
        request.Loan(out, "DEMO", patron, barcode, confirm, false, 0, "", params);
        return request;
    }
    C0453Request& Return(const std::string& barcode) {
        auto& request = C0453Request::Instance();
        // Clear has to come before the sub-function is set, or it would wipe it; it also drops
        // what an earlier Loan left in the shared record.
        request.GetRecord().Clear();
        request.GetRecord().header.subFunction = "RETURN";
        request.Execute(out, "DEMO", barcode, params);
        return request;
    }
    const requests::PrintoutParams params;
};

TEST_F(DemoFastDeskTest, ALoanIsMadeAndItsReceiptPrinted) {
    auto& request = Loan("PB0004", "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(request.Warnings().empty());
    // The loan was asked for with PB0004 but is stored under the patron's id, P0004.
    EXPECT_EQ(LoanOf("B1001"), "P0004");
    const std::string text = Fetch(request.PrintoutFile());
    EXPECT_NE(text.find("Loan receipt"), std::string::npos) << text;
    EXPECT_NE(text.find("Patron: P0004 Dan Holder"), std::string::npos) << text;
    EXPECT_NE(text.find("B1001 The Quiet Shelf  due "), std::string::npos) << text;
}

// A block is a warning staff may override: the loan waits for the number accepted
// with the confirm flag. What no override passes is listed and the item stays.
TEST_F(DemoFastDeskTest, ABlockIsOverriddenAndAStopIsOnlyListed) {
    auto& request = Loan("P0002", "B1002");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(request.Warnings().size(), 1u);
    EXPECT_TRUE(request.Warnings()[0].overridable);
    // The request answers "Y" when what it lists can be overridden, and "N" for the stops further
    // down.
    EXPECT_EQ(request.GetRecord().confirmFlag, "Y");
    EXPECT_EQ(LoanOf("B1002"), "<none>");
    EXPECT_EQ(request.PrintoutFile(), "");
    // The number is taken from the current warnings before the next Loan replaces them.
    ASSERT_TRUE(request.AddNumber(request.Warnings()[0].number));
    Loan("P0002", "B1002", "Y");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(request.Warnings().empty());
    EXPECT_EQ(LoanOf("B1002"), "P0002");

    struct Case {
        const char* patron;
        const char* barcode;
        const char* text;
    };
    for (const Case& c : {Case{"P0004", "B1004", "lost"}, Case{"P0004", "B1008", "claimed"},
                          Case{"P0001", "B1003", "hold shelf"}}) {
        // The number accepted for P0002 is still held by the shared request, so it is dropped to
        // start each case with nothing overridden.
        request.ClearNumbers();
        Loan(c.patron, c.barcode);
        ASSERT_EQ(out.status, 0) << c.barcode << ": " << out.errorText;
        ASSERT_EQ(request.Warnings().size(), 1u) << c.barcode;
        EXPECT_FALSE(request.Warnings()[0].overridable) << c.barcode;
        EXPECT_NE(request.Warnings()[0].text.find(c.text), std::string::npos) << request.Warnings()[0].text;
        EXPECT_EQ(request.GetRecord().confirmFlag, "N");
        EXPECT_EQ(LoanOf(c.barcode), "<none>") << c.barcode;
    }
    Loan("P0003", "B1001");
    ASSERT_EQ(request.Warnings().size(), 1u);
    EXPECT_FALSE(request.Warnings()[0].overridable);
    // An unknown patron or item fails the whole request, whereas a stop leaves the status at 0 and
    // is reported as a warning.
    Loan("NO-SUCH", "B1001");
    EXPECT_EQ(out.status, kStatusFailed);
    Loan("P0004", "NO-SUCH");
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoFastDeskTest, AReturnListsItsLateDaysAndPrintsItsReceipt) {
    auto& request = Return("B1005");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Only the barcode was sent, so the patron here comes from the loan that the return ended.
    EXPECT_EQ(request.PatronId(), "P0001");
    EXPECT_EQ(LoanOf("B1005"), "<none>");
    ASSERT_FALSE(request.Warnings().empty());
    EXPECT_NE(request.Warnings()[0].text.find("late"), std::string::npos) << request.Warnings()[0].text;
    const std::string text = Fetch(request.PrintoutFile());
    EXPECT_NE(text.find("Return receipt"), std::string::npos) << text;
    EXPECT_NE(text.find("B1005 The Long Loan  returned "), std::string::npos) << text;
    // Again: not on loan, nothing to print.
    Return("B1005");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(request.PrintoutFile(), "");
    ASSERT_EQ(request.Warnings().size(), 1u);
    EXPECT_NE(request.Warnings()[0].text.find("not on loan"), std::string::npos);
    Return("NO-SUCH");
    EXPECT_EQ(out.status, kStatusFailed);
}

// A loan, return or renewal asked for after the login has had the printouts a desk can
// print is made all the same, without its receipt, and the fast desk is told why.
TEST_F(DemoFastDeskTest, ALoanReturnOrRenewalPastThePrintoutBoundIsMadeWithoutItsReceipt) {
    // The first two bounds, the upload quota and the folders' total, are left large so that only
    // the printout rate can refuse. The loan below uses up the single printout, so it still gets
    // its receipt.
    SetFileBounds({256ull << 20, 1ull << 30, 1});  // one printout a minute
    auto& request = Loan("PB0004", "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(request.PrintoutFile(), "");
    // Captures request by reference, so each call looks at the warnings of the latest step. This
    // warning cannot be overridden, yet the loan or return has been made, so a false overridable
    // does not by itself mean that the item stayed.
    auto refusedReceipt = [&] {
        for (const auto& w : request.Warnings())
            if (w.text.find("faster than a desk can print") != std::string::npos && !w.overridable)
                return true;
        return false;
    };
    struct Step {
        const char* name;
        bool loan;
        const char* onLoanTo;
    } steps[] = {{"the return", false, "<none>"}, {"the loan again", true, "P0004"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.loan)
            Loan("PB0004", "B1001");
        else
            Return("B1001");
        ASSERT_EQ(out.status, 0) << out.errorText;
        EXPECT_EQ(LoanOf("B1001"), step.onLoanTo);
        EXPECT_EQ(request.PrintoutFile(), "");
        EXPECT_TRUE(refusedReceipt());
    }
    pelvo::C0445Request renew;
    renew.Put(out, "DEMO", 1005, 10, 20240410, 1200, "00", params);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(renew.GetRecord().printout.file, "");
    auto due = database->QueryOne("SELECT due_date FROM loan WHERE doc = 1005 AND seq = 10", {});
    ASSERT_TRUE(due);
    // The new date passed to Put is read back from the table, which shows that the renewal was
    // stored although no receipt came with it.
    EXPECT_EQ((*due)[0].AsInteger(), 20240410);
}

// The loans and returns a desk recorded offline, uploaded as the offline dialog sends
// them: each goes through the desk's checks and answers what became of it; a return
// counts from the day it was recorded.
TEST_F(DemoFastDeskTest, OfflineTransactionsAreUploadedThroughTheDesksChecks) {
    // Builds one fixed-width line of 348 characters: an eight-digit date, "1000" and the kind make
    // 13, the barcode padded to 80 ends at 93, and the patron fills the remaining 255. A barcode
    // must not exceed 80 characters, because 80 - barcode.size() is unsigned and would wrap.
    auto line = [](long date, const char* kind, const std::string& barcode, const std::string& patron) {
        std::string t = std::to_string(date) + "1000" + kind;
        t += barcode + std::string(80 - barcode.size(), ' ') + patron;
        t.resize(348, ' ');
        return t;
    };
    // Read before the upload, since the return of B1005 removes the loan row. Dating that return
    // one day after this due date gives "1 day late" whatever kToday is.
    const long due = [&] {
        auto row = database->QueryOne("SELECT due_date FROM loan WHERE doc = 1005", {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : 0L;
    }();
    struct Case {
        std::string line;
        const char* barcode;
        const char* patron;
        const char* message;
    };
    // The lines are handled in order: B1002 is "not on loan" in the fourth because the third, its
    // loan to P0003, was refused. B1005 is sent without a patron and answered with P0001, taken
    // from its loan.
    const Case cases[] = {
        {line(kToday, "L", "B1001", "P0004"), "B1001", "P0004", "Loaned, due "},
        {line(AddDays(due, 1), "R", "B1005", ""), "B1005", "P0001", "Returned; Returned 1 day late"},
        {line(kToday, "L", "B1002", "P0003"), "B1002", "P0003", "Not loaned: "},
        {line(kToday, "R", "B1002", ""), "B1002", "", "Was not on loan"},
        {line(kToday, "L", "NO-SUCH", "P0004"), "NO-SUCH", "P0004", "Not loaned: Item barcode not found"},
        {line(kToday, "X", "B1003", ""), "B1003", "", "Not a loan or a return"},
    };
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    auto& upload = pelvo::C0434Request::Instance();
    upload.Execute(out, "DEMO", kToday, 1200, lines);
    // Refused lines do not fail the upload; the status stays 0 and each refusal is told in its own
    // answer.
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto answers = upload.AnswerLines().All();
    ASSERT_EQ(answers.size(), std::size(cases));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Case& c = cases[i];
        // An answer holds the barcode from 0, the patron from 80 and the message from 336.
        // substr(336) throws on a shorter string, so the length is asserted first.
        ASSERT_GE(answers[i].size(), 336u) << answers[i];
        EXPECT_EQ(answers[i].substr(0, 80).find(c.barcode), 0u) << answers[i];
        // A find result of 0 means the field begins with the value; an empty patron matches at 0
        // whatever the field holds.
        EXPECT_EQ(answers[i].substr(80, 255).find(c.patron), 0u) << answers[i];
        EXPECT_NE(answers[i].substr(336).find(c.message), std::string::npos) << answers[i];
    }
    EXPECT_EQ(LoanOf("B1001"), "P0004");
    EXPECT_EQ(LoanOf("B1005"), "<none>");
    EXPECT_EQ(LoanOf("B1002"), "<none>");
}

}  // namespace
}  // namespace vorla::demo::test
