// The printouts the demo server composes: each printout request answers a file of the
// "print" folder that the client fetches through the file service, written from the
// tables (the order, its title and vendor, the budget's transactions, the booking, the
// photocopy requests, the record sent, the item changed or restored, the renewal, the
// interlibrary request cancelled); two printouts never share a name; a line of the tables
// that would read as a print-section header prints as text; the reporting centre's page
// lists them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "DemoFixture.h"
#include "acquisitions/requests/IndexScanRequests.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "circulation/HoldRecords.h"
#include "circulation/HoldServices.h"
#include "core/FileTransfer.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "murek/requests/BudgetRequests.h"
#include "murek/requests/BulkArrivalRequests.h"
#include "murek/requests/ClaimRequests.h"
#include "murek/requests/InvoiceRequests.h"
#include "murek/requests/IssueArrivalRequests.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/RoutingListRequests.h"
#include "murek/requests/SerialClaimRequests.h"
#include "murek/requests/SubscriptionCopyRequests.h"
#include "circulation/LoanRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "pelvo/requests/TransferServices.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/PrintoutParams.h"
#include "requests/ShellServices.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so line ends reach the checks as they are on disk. A file that
// cannot be opened gives an empty string, and the text checks that follow then fail. The reporting
// centre's page is read this way, because the server names it by an address and not by a printout
// name for Fetch.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes blanks off the end only; those at the front or inside stay. "print/a  " becomes "print/a",
// and a field of nothing but blanks becomes "", which is what lets a padded name be compared with
// the empty string. The text is a copy, so the record it came from keeps its padding.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Adds nothing to DemoFixture and only gives these tests a suite of their own. They count on a
// database free of one another's printouts: one test expects no row at all in printout, and
// another an exact number of cash rows. A test that relied on rows made by another one would break
// that.
class DemoPrintoutServicesTest : public DemoFixture {};

// One table of cases runs from top to bottom against the same database. Each case sends its
// request, hands back the name of the file it got, and the loop at the end checks the name,
// fetches the file and looks for the texts. Requests that change rows leave them changed for the
// cases below, so a new case needs its place chosen with care.
TEST_F(DemoPrintoutServicesTest, EachPrintoutIsAFileComposedFromTheTables) {
    auto bookingDate = database->QueryOne("SELECT start_date FROM booking WHERE id = 9001", {});
    ASSERT_TRUE(bookingDate);
    struct Case {
        const char* name;
        // Returns the request's status and hands the file name back through the reference. The
        // lambdas are built with the table but run in the loop, so a query inside one sees the
        // rows as the cases above it left them.
        std::function<long(std::string& file)> ask;
        // Each text is searched for by itself, so the order here says nothing about the order on
        // the page. Blanks count: "Vendor: HARBOUR   Invoice: INV-1001" needs its three blanks.
        std::vector<std::string> expected;  // texts the printout holds
        // False asks for a name that starts with "print/"; true asks for a name with no slash in
        // it at all. The serial claim letter and the routing list are the two cases that set it.
        bool plain = false;                 // a plain name, for a client that takes no other
    };
    // Some places in this table are fixed. The photocopy cases that list request 5001 come before
    // the PUT sent for it, the change of item 1003 for a while comes before its RESTORE, and the
    // change for good comes after that.
    const Case cases[] = {
        {"order letter",
         [&](std::string& file) {
             std::unique_ptr<murek::C0508Record> r;
             // The first argument picks the printout: the same record type gives the vendor's
             // letter for P-VENDOR, the information sheet for P-INFO and the cancellation letter
             // for P-CANCEL. The lambda fills the fields of the request, and r holds the answer
             // afterwards.
             const long status = Ask<murek::C0508Record>(
                 "P-VENDOR", [](auto& q) { q.documentNumber = 1002, q.orderSequence = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Order M-2026-0001", "Eklund, Rivers of the North (M-2026-0001, 2 copies)", "HARBOUR"}},
        {"order information",
         [&](std::string& file) {
             std::unique_ptr<murek::C0508Record> r;
             const long status = Ask<murek::C0508Record>(
                 "P-INFO", [](auto& q) { q.documentNumber = 1002, q.orderSequence = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Order information M-2026-0001", "Units ordered: 2"}},
        {"cancellation letter",
         [&](std::string& file) {
             std::unique_ptr<murek::C0508Record> r;
             // Order S-2026-0001 has to outlive this letter: the arrival slip and the subscription
             // copy further down still print from it. The deletion of an order is another request,
             // C0516, with a test of its own.
             const long status = Ask<murek::C0508Record>(
                 "P-CANCEL", [](auto& q) { q.documentNumber = 1007, q.orderSequence = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Cancellation of order S-2026-0001", "Please cancel this order."}},
        {"claim letter",
         [&](std::string& file) {
             std::unique_ptr<murek::C0163Record> r;
             const long status = Ask<murek::C0163Record>(
                 "NEW",
                 [](auto& q) {
                     q.documentNumber = 1002, q.orderSequence = 1, q.claimDate = kToday;
                     // sendLetter decides whether there is a file at all. The same request with
                     // "N" succeeds too but names no file, which a later test checks.
                     q.letterFormat = "01", q.claimText = "Not yet arrived", q.sendLetter = "Y",
                     q.updateExpected = "Y";
                 },
                 r);
             file = r->printoutFile;
             return status;
         },
         {"Claim 1 for order M-2026-0001", "Not yet arrived", "To: "}},
        {"budget information",
         [&](std::string& file) {
             std::unique_ptr<murek::C0130Record> r;
             const long status = Ask<murek::C0130Record>(
                 "", [](auto& q) { q.budgetCode = "BOOKS-2026", q.mode = "SUB-KEY"; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Budget BOOKS-2026", "Allocation for 2026", "Balance: "}},
        {"budget transactions",
         [&](std::string& file) {
             std::unique_ptr<murek::C0128Record> r;
             const long status = Ask<murek::C0128Record>(
                 "", [](auto& q) { q.budgetCode = "BOOKS-2026", q.filter = "AL"; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Budget BOOKS-2026", "Allocation for 2026"}},
        {"invoice",
         [&](std::string& file) {
             std::unique_ptr<murek::C0538Record> r;
             const long status = Ask<murek::C0538Record>(
                 "PRINT", [](auto& q) { q.vendorCode = "HARBOUR", q.invoiceNumber = "INV-1001"; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Invoice INV-1001", "HARBOUR", "Total: "}},
        {"booking slip",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0471Record> r;
             const long status = Ask<pelvo::C0471Record>(
                 "PRINT",
                 [](auto& q) { q.documentNumber = 1002, q.itemSequence = 10, q.bookingSequence = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Booking 1", "Patron: P0001", "For the seminar", "Pick up at: MAIN Front desk"}},
        {"booking slip from the requests of the item",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0429Record> r;
             // This asks for the same booking as the case above, number 1 of item 1002/10, by
             // another request. Both pages are headed "Booking 1", yet their files must have
             // different names or the check for repeated names in the loop fails.
             const long status = Ask<pelvo::C0429Record>(
                 "PRINT",
                 [](auto& q) { q.documentNumber = 1002, q.itemSequence = 10, q.requestSequence = 1; }, r);
             // The name sits in a nested printout here, while C0471Record above has it in
             // printoutFile. That is why each lambda copies the name out itself and the loop only
             // sees a string.
             file = r->printout.file;
             return status;
         },
         {"Booking 1", "Patron: P0001", "Pick up at: MAIN Front desk"}},
        {"photocopy requests of a returned item",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0437Record> r;
             const long status = Ask<pelvo::C0437Record>(
                 "", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 10; }, r);
             file = r->printout.file;
             return status;
         },
         {"Photocopy requests", "Item: B1002", "Request 5001 for P0001", "Pages: pp. 12-30",
          "Pick up at: MAIN"}},
        {"photocopy slip of an item",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0432Record> r;
             const long status = Ask<pelvo::C0432Record>(
                 "", [](auto& q) { q.documentNumber = 1002, q.itemSequence = 10; }, r);
             file = r->printout.file;
             return status;
         },
         {"Photocopy requests", "Item: B1002", "Request 5001 for P0001", "Pages: pp. 12-30"}},
        {"photocopy waiting notice",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0433Record> r;
             // Only the request number is sent. The patron's name, the barcode B1002 and the
             // pick-up place in the expected texts therefore have to be found from request 5001 by
             // the server.
             const long status = Ask<pelvo::C0433Record>("", [](auto& q) { q.requestNumber = 5001; }, r);
             file = r->printout.file;
             return status;
         },
         {"Photocopy waiting, request 5001", "For: P0001 Ada Reader", "Item: ", "B1002", "Pick up at: MAIN"}},
        {"photocopy letter of a filled request",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0431Record> r;
             const long status = Ask<pelvo::C0431Record>(
                 "PUT",
                 [](auto& q) {
                     q.requestNumber = 5001, q.charge = "A";
                     // Request 5001 is for pp. 12-30, which is 30 - 12 + 1 = 19 pages, so the
                     // count sent agrees with it. The letter joins size and count to "A4:19".
                     q.firstPaper.pages = 19, q.firstPaper.paperSize = "A4";
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Photocopy request 5001", "For: P0001 Ada Reader", "Copied: A4:19", "Charge: A"}},
        {"arrival slip",
         [&](std::string& file) {
             std::unique_ptr<murek::C0523Record> r;
             const long status = Ask<murek::C0523Record>(
                 "", [](auto& q) { q.documentNumber = 1007, q.orderSequence = 1, q.arrivalNumber = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Arrival 1 of order S-2026-0001", "First issue", "More to come."}},
        {"subscription copy",
         [&](std::string& file) {
             std::unique_ptr<murek::C0135Record> r;
             const long status = Ask<murek::C0135Record>("", [](auto& q) {
                 q.documentNumber = 1007, q.copySequence = 1, q.copySubNumber = 1;
             }, r);
             file = r->printoutFile;
             return status;
         },
         {"Subscription copy 1 of Lighthouse Keepers", "Order: S-2026-0001", "Vendor: NORDIC"}},
        {"EDI errors",
         [&](std::string& file) {
             std::unique_ptr<murek::C0540Record> r;
             const long status = Ask<murek::C0540Record>("", [](auto& q) { q.key1 = 102, q.key2 = 1; }, r);
             file = r->printoutFile;
             return status;
         },
         {"EDI error 102", "Vendor: HARBOUR   Invoice: INV-1001", "Invoice line names no known order"}},
        {"hold slip",
         [&](std::string& file) {
             // The hold's id is read from the table by document and item sequence, so the case
             // does not depend on the number the hold was given. The lambda below needs that id,
             // which is why it captures by reference where most of the others capture nothing.
             auto id = database->QueryOne("SELECT id FROM hold WHERE doc = 1003 AND seq = 10", {});
             EXPECT_TRUE(id);
             std::unique_ptr<pelvo::C0430Record> r;
             const long status = Ask<pelvo::C0430Record>(
                 "",
                 [&](auto& q) {
                     q.documentNumber = 1003, q.itemSequence = 10,
                     q.requestSequence = static_cast<long>((*id)[0].AsInteger());
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Hold request", "Item: B1003", "For: P0004", "On hold shelf", "Pick up at: MAIN"}},
        {"catalogue record",
         [&](std::string& file) {
             std::unique_ptr<catalog::C0204Record> r;
             const long status = Ask<catalog::C0204Record>(
                 "",
                 [](auto& q) {
                     const std::string title = "245  L$$aThe Quiet Shelf$$bshort";
                     const std::string author = "100  L$$aEklund, Maja";
                     // Puts the length of a line in front of it as four digits, not counting the
                     // digits themselves. The author line has 21 characters and becomes "0021100
                     // L$$aEklund, Maja"; the title line has 32 and gets "0032". Four is a least
                     // width, so a line must stay under 10000 characters to keep the prefix at
                     // four digits.
                     auto counted = [](const std::string& line) {
                         char digits[8];
                         std::snprintf(digits, sizeof digits, "%04zu", line.size());
                         return std::string(digits) + line;
                     };
                     q.blockText = counted(author) + counted(title);
                     // The length covers the prefixes as well: 4 + 21 for the author and 4 + 32
                     // for the title make 61. It is taken from the finished text, so it must be
                     // set after blockText; the field count in the next line is written by hand
                     // and has to follow any line added.
                     q.blockLength = static_cast<long>(q.blockText.size());
                     q.blockFieldCount = 2;
                     q.blockNumber = 1001;
                     q.printFormat = "FULL";
                 },
                 r);
             file = r->fileName;
             return status;
         },
         {"Record 1001 (FULL)", "245   $a The Quiet Shelf $b short", "100   $a Eklund, Maja"}},
        {"serial claim letter",
         [&](std::string& file) {
             // Finds the issue by its description rather than by a fixed item number, and the
             // ORDER BY makes the choice the lowest item if several match. The letter is expected
             // to be claim 2, so the result also depends on what had been claimed before this case
             // runs.
             auto summer = database->QueryOne(
                 "SELECT item FROM ser_issue WHERE doc = 1007 AND description LIKE '%summer%' ORDER BY item", {});
             EXPECT_TRUE(summer);
             std::unique_ptr<murek::C0317Record> r;
             const long status = Ask<murek::C0317Record>(
                 "SEND",
                 [&](auto& q) {
                     // Without a matching issue the item sequence is sent as 0 instead of reading
                     // an empty result. The EXPECT_TRUE above has by then recorded the failure,
                     // but it does not end the lambda.
                     q.documentNumber = 1007, q.itemSequence = summer ? (*summer)[0].AsInteger() : 0;
                     q.claimDate = kToday, q.claimText = "The summer issue has not arrived", q.letterFormat = "01";
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Claim 2 for Lighthouse Keepers", "summer", "The summer issue has not arrived"},
         true},
        {"routing list",
         [&](std::string& file) {
             EXPECT_TRUE(database->Query("INSERT INTO ser_rout(doc, seq, num, note) VALUES (1007, 1, 9, 'Staff room')", {}));
             // The members go in with P0002 first, at position 2, and P0001 second, at position 1.
             // The printout is expected to read "1. P0001" and "2. P0002", so it must follow the
             // position column and not the order in which the rows were added.
             EXPECT_TRUE(database->Query(
                 "INSERT INTO ser_rout_member(doc, seq, num, id, position) VALUES (1007, 1, 9, 'P0002', 2), "
                 "(1007, 1, 9, 'P0001', 1)",
                 {}));
             std::unique_ptr<murek::C0320Record> r;
             // These three values have to match the doc, seq and num of the rows just inserted
             // (1007, 1, 9); otherwise the request asks for another list.
             const long status = Ask<murek::C0320Record>(
                 "", [](auto& q) { q.documentNumber = 1007, q.copySequence = 1, q.routingListNumber = 9; }, r);
             file = r->printout.file;
             return status;
         },
         {"Routing list 9: Staff room", "Lighthouse Keepers", "1. P0001", "2. P0002"},
         true},
        {"patron letter: expiry",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0411Record> r;
             const long status = Ask<pelvo::C0411Record>(
                 "", [](auto& q) { q.patronId = "P0001", q.letterCode = "EXPIRY"; }, r);
             file = r->printout.file;
             return status;
         },
         {"Registration expiry", "valid until 31-12-2027"}},
        {"patron letter: reminder",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0411Record> r;
             const long status = Ask<pelvo::C0411Record>(
                 "", [](auto& q) { q.patronId = "P0001", q.letterCode = "REMIND"; }, r);
             file = r->printout.file;
             return status;
         },
         {"Reminder", "B1005", "(overdue)"}},
        {"patron letter: welcome",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0411Record> r;
             const long status = Ask<pelvo::C0411Record>(
                 "", [](auto& q) { q.patronId = "P0004", q.letterCode = "WELCOME"; }, r);
             file = r->printout.file;
             return status;
         },
         {"Welcome letter", "Welcome to the library."}},
        {"patron letter: the loans renewed",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0411Record> r;
             auto loan = database->QueryOne("SELECT doc, seq FROM item WHERE barcode = 'B1006'", {});
             EXPECT_TRUE(loan);
             const long status = Ask<pelvo::C0411Record>(
                 "",
                 [&](auto& q) {
                     q.patronId = "P0001", q.letterCode = "RENEW-LIST", q.renewedLoansFlag = "Y", q.entryCount = 1;
                     // The renewed loans are named by document and item sequence, so barcode B1006
                     // was first looked up for both. One slot is filled and entryCount above is 1;
                     // the two have to change together.
                     q.loans[0] = {static_cast<long>((*loan)[0].AsInteger()), static_cast<long>((*loan)[1].AsInteger())};
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Loans renewed", "B1006"}},
        {"hold cancelled",
         [&](std::string& file) {
             auto id = database->QueryOne("SELECT id FROM hold WHERE doc = 1006 AND seq = 10", {});
             EXPECT_TRUE(id);
             std::unique_ptr<pelvo::C0448Record> r;
             const long status = Ask<pelvo::C0448Record>(
                 "HOLD",
                 [&](auto& q) {
                     q.documentNumber = 1006, q.itemSequence = 10;
                     q.requestSequence = id ? static_cast<long>((*id)[0].AsInteger()) : 0;
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Hold cancelled", "To: P0004", "B1006", "is cancelled."}},
        // Last: the recall moves the loan the reminder above counts as overdue.
        {"recall letter",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0469Record> r;
             const long status = Ask<pelvo::C0469Record>(
                 "PUT",
                 [](auto& q) {
                     q.documentNumber = 1005, q.itemSequence = 10;
                     // The date is a yyyymmdd number and the 5 is simply added to it: 20240315 + 5
                     // = 20240320, printed as 20-03-2024. This only works because the day stays
                     // inside the month; a larger step would need real date arithmetic.
                     q.newDueDate = kToday + 5, q.newDueHour = 1200;
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Recall", "Item: B1005", "please return it by 20-03-2024"}},
        {"recall with a hold",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0419Record> r;
             // No due date is sent here. The letter is still expected to name 20-03-2024, the same
             // day as the recall before it.
             const long status = Ask<pelvo::C0419Record>(
                 "PUT_RECALL", [](auto& q) { q.documentNumber = 1005, q.itemSequence = 10; }, r);
             file = r->printout.file;
             return status;
         },
         {"Recall", "Item: B1005", "please return it by 20-03-2024"}},
        {"item changed for a while",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0424Record> r;
             const long status = Ask<pelvo::C0424Record>(
                 "PUT",
                 [](auto& q) {
                     // With permanent "N" the sheet must also say where the item goes back to,
                     // sub-library MAIN with status 01. The RESTORE in the next case relies on
                     // this change having been made, and expects MAIN on its own sheet.
                     q.documentNumber = 1003, q.itemSequence = 10, q.subLibrary = "WEST", q.permanent = "N";
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Item changed", "Barcode: B1003", "Sub-library: WEST", "goes back to sub-library MAIN, status 01"}},
        {"item restored",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0447Record> r;
             const long status = Ask<pelvo::C0447Record>(
                 "RESTORE",
                 [](auto& q) { q.documentNumber = 1003, q.itemSequence = 10, q.checkRequest = "Y"; }, r);
             file = r->printout.file;
             return status;
         },
         {"Item restored", "Barcode: B1003", "Sub-library: MAIN", "Restored on 15-03-2024"}},
        {"item given a collection and locations for good",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0424Record> r;
             const long status = Ask<pelvo::C0424Record>(
                 "PUT",
                 [](auto& q) {
                     // The item has been restored by now, so this change starts from its usual
                     // place. With permanent "Y" the sheet ends in "Changed for good." where the
                     // first change named the place to go back to.
                     q.documentNumber = 1003, q.itemSequence = 10, q.collection = "REF", q.location = "B 7",
                     q.location2 = "Annex", q.depositoryId = "DEP1", q.permanent = "Y";
                 },
                 r);
             file = r->printout.file;
             return status;
         },
         {"Item changed", "Barcode: B1003", "Collection: REF", "Location: B 7", "Second location: Annex",
          "Depository: DEP1", "Changed for good."}},
        {"interlibrary loan renewed",
         [&](std::string& file) {
             std::unique_ptr<pelvo::C0457Record> r;
             // The new date 20240405 goes in as year, month and day, and comes out on the page as
             // 05-04-2024.
             const long status = Ask<pelvo::C0457Record>(
                 "RENEW", [](auto& q) { q.requestNumber = 1102, q.newDueDate = 20240405; }, r);
             file = r->printout.file;
             return status;
         },
         {"Renewal", "Patron: P0004 Dan Holder", "Winter Harbours (interlibrary request 1102)",
          "Due: 05-04-2024"}},
        {"interlibrary request cancelled at the desk",
         [&](std::string& file) {
             std::unique_ptr<requests::C0868Record> r;
             const long status = Ask<requests::C0868Record>(
                 "CANCELCIR", [](auto& q) { q.requestNumber = 1101, q.letterCode = "x"; }, r);
             file = r->printoutFile;
             return status;
         },
         {"Interlibrary request cancelled", "Patron: P0004 Dan Holder", "Title: Tides of the Fjords",
          "Request: 1101", "Cancelled on: 15-03-2024"}},
    };
    // Collects the names of all the cases. insert gives second as false when the name is already
    // there, so a printout that took an earlier one's name is caught even if its own text is
    // right.
    std::set<std::string> files;
    for (const Case& c : cases) {
        std::string file;
        // A failed request ends the test here rather than only being noted, since cases below may
        // build on what this one should have changed.
        ASSERT_EQ(c.ask(file), 0) << c.name;
        // In the other branch, rfind with position 0 can only match at the very start, so it asks
        // whether the name begins with "print/". A name that holds "print/" further on does not
        // pass.
        if (c.plain)
            ASSERT_EQ(file.find('/'), std::string::npos) << c.name << ": " << file;
        else
            ASSERT_EQ(file.rfind("print/", 0), 0u) << c.name << ": " << file;
        EXPECT_TRUE(files.insert(file).second) << c.name << ": a name given twice, " << file;
        // The name goes to Fetch just as the server gave it, so both the plain names and those
        // with the folder must lead to a file.
        const std::string text = Fetch(file);
        for (const std::string& expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << " in\n"
                                                              << text;
    }
    // Each is in the print history too.
    auto made = database->QueryOne("SELECT COUNT(*) FROM printout", {});
    ASSERT_TRUE(made);
    // At least one row per case is asked for, not exactly one, so a request that records more than
    // one printout does not fail the test.
    EXPECT_GE((*made)[0].AsInteger(), static_cast<long long>(std::size(cases)));
}

// The label of a serial issue that arrived is printed; an issue still to come has none.
TEST_F(DemoPrintoutServicesTest, AnArrivedIssuesLabelIsPrinted) {
    struct Case {
        long item;
        bool printed;
    };
    // Both are issues of serial 1007: item 1 has arrived, item 3 has not. Adding an arrival for
    // item 3 to the demo data would turn the second case round.
    for (const Case& c : {Case{1, true}, Case{3, false}}) {
        SCOPED_TRACE(c.item);
        std::unique_ptr<murek::C0309Record> r;
        const long status =
            Ask<murek::C0309Record>("LABELS", [&](auto& q) { q.documentNumber = 1007, q.itemSequence = c.item; }, r);
        // Compares two truths, so it fails either way: when the arrived issue is refused and when
        // the other one is accepted.
        EXPECT_EQ(status == 0, c.printed) << r->header.errorText;
        if (c.printed)
            EXPECT_NE(Fetch(Trimmed(r->printout.file)).find("SER-1007-01"), std::string::npos) << r->printout.file;
        else
            EXPECT_EQ(Trimmed(r->printout.file), "");
    }
}

// A patron letter the library has none of is refused, with nothing printed; the letters
// of a patron the desk does not know likewise.
TEST_F(DemoPrintoutServicesTest, APatronLetterTheLibraryHasNoneOfIsRefused) {
    struct Case {
        const char* patron;
        const char* letter;
    };
    // One value is wrong in each pair. P0001 is a known patron with an unknown letter code, and
    // WELCOME is a known code, printed for P0004 in the first test, with an unknown patron. Each
    // refusal can thus be put down to a single cause.
    for (const Case& c : {Case{"P0001", "NOSUCH"}, Case{"P9999", "WELCOME"}}) {
        SCOPED_TRACE(std::string(c.patron) + " " + c.letter);
        std::unique_ptr<pelvo::C0411Record> r;
        // Any status but 0 counts as a refusal here. The record is still filled in after one, so
        // its file field can be read and must be blank.
        EXPECT_NE(Ask<pelvo::C0411Record>("", [&](auto& q) { q.patronId = c.patron, q.letterCode = c.letter; }, r), 0);
        EXPECT_EQ(Trimmed(r->printout.file), "");
    }
}

// The cash printouts through the circulation client's own requests: a patron's
// transactions under a status filter (C0704), one transaction (C0703) and the station's
// report by sub-library or by target, with or without its lines (C0709).
TEST_F(DemoPrintoutServicesTest, CashPrintoutsAreFilesOfTheAccount) {
    using pelvo::C0703Request;
    using pelvo::C0704Request;
    using pelvo::C0709Request;
    const requests::PrintoutParams params;
    struct Case {
        const char* name;
        std::function<std::string()> ask;  // the file named, empty on a failure
        // The absent texts prove that a filter left something out. The open transactions, for
        // instance, must not show the late return, which is paid.
        std::vector<std::string> expected, absent;
    };
    // Gives the file name only if the last request succeeded. The request objects are shared
    // instances, and C0709 keeps the name of its earlier file after a refusal, as the end of this
    // test shows; without this check an old name could pass for a new one.
    auto named = [&](const std::string& file) { return out.status == 0 ? file : std::string(); };
    const Case cases[] = {
        {"every transaction",
         [&] {
             // An empty status means every transaction, and "O" in the next case only the open
             // ones. Both pages end in the same balance of -2.00: the late return of -1.80 is
             // paid, so just the replacement card counts.
             C0704Request::Instance().Execute(out, "DEMO", "P0001", "", params);
             return named(C0704Request::Instance().PrintoutFile());
         },
         {"Cash transactions of P0001", "Transactions: all", "Late return: The Long Loan", "-1.80", "paid",
          "Replacement card", "-2.00", "open", "Balance: -2.00"},
         {}},
        {"open transactions",
         [&] {
             C0704Request::Instance().Execute(out, "DEMO", "P0001", "O", params);
             return named(C0704Request::Instance().PrintoutFile());
         },
         {"Transactions: open", "Replacement card", "Balance: -2.00"},
         {"Late return"}},
        {"one transaction",
         [&] {
             // The transaction is named by its number as a text of 15 digits with leading zeros.
             // It is paid, so the page shows the amount of -1.80 and 0.00 still owed.
             C0703Request::Instance().Execute(out, "DEMO", "P0001", "000000000900001", params);
             return named(C0703Request::Instance().PrintoutFile());
         },
         {"Cash transaction 000000000900001 of P0001", "Description: Late return: The Long Loan",
          "Amount: -1.80   Still owed: 0.00", "Status: paid on 20240210"},
         {"Replacement card"}},
        {"station report with its lines",
         [&] {
             // The number after the library picks the grouping, 1 by sub-library and 2 by target.
             // The dates and hours bound the span, here all of February from 0 to 2359, and false
             // keeps the single transactions under the sums.
             C0709Request::Instance().Execute(out, "DEMO", 1, 20240201, 0, 20240229, 2359, false, params);
             return named(C0709Request::Instance().PrintoutFile());
         },
         {"Cash report of the station 20240201 to 20240229", "By sub-library", "MAIN: -3.80",
          "20240205  P0001  Late return: The Long Loan  -1.80", "Total: -3.80"},
         {"brought forward"}},
        {"station report of sums by target",
         [&] {
             // With true only the sums are printed, so the patron's line must be missing. The span
             // is wider than the one above and the total grows from -3.80 to -16.30, which puts
             // -12.50 outside February.
             C0709Request::Instance().Execute(out, "DEMO", 2, 20240101, 0, 20240315, 2359, true, params);
             return named(C0709Request::Instance().PrintoutFile());
         },
         {"By target", "(none): -16.30", "Total: -16.30"},
         {"P0001  Late return"}},
    };
    std::set<std::string> files;
    for (const Case& c : cases) {
        const std::string file = c.ask();
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.errorText;
        ASSERT_EQ(file.rfind("print/", 0), 0u) << c.name << ": " << file;
        EXPECT_TRUE(files.insert(file).second) << c.name << ": a name given twice, " << file;
        const std::string text = Fetch(file);
        for (const std::string& expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << " in\n"
                                                              << text;
        for (const std::string& absent : c.absent)
            EXPECT_EQ(text.find(absent), std::string::npos) << c.name << ": " << absent << " in\n" << text;
    }

    // Another patron's transaction, an unknown patron and a span ending before it starts
    // are refused, and no file is made for them.
    const std::string lastFile = C0709Request::Instance().PrintoutFile();
    // The number is that of a real transaction of P0001, asked for in the name of P0002. Knowing
    // the number must not be enough; it has to belong to the patron given.
    C0703Request::Instance().Execute(out, "DEMO", "P0002", "000000000900001", params);
    EXPECT_EQ(out.status, kStatusFailed);
    C0704Request::Instance().Execute(out, "DEMO", "NO-SUCH", "", params);
    EXPECT_EQ(out.status, kStatusFailed);
    C0709Request::Instance().Execute(out, "DEMO", 1, 20240301, 0, 20240201, 0, false, params);
    EXPECT_EQ(out.status, kStatusFailed);
    // A refused report leaves the name of the last good one in the request. Callers must therefore
    // look at out.status before they use PrintoutFile.
    EXPECT_EQ(C0709Request::Instance().PrintoutFile(), lastFile);
    auto count = database->QueryOne(
        "SELECT COUNT(*) FROM printout WHERE kind LIKE 'cash-%' OR kind = 'station-report'", {});
    ASSERT_TRUE(count);
    // Exactly one row per case is expected, five in all, so the three refused requests may not
    // have left any. The WHERE limits the count to the kinds made here.
    EXPECT_EQ((*count)[0].AsInteger(), static_cast<long long>(std::size(cases)));
}

// The reading-room report (C0456) through the desk's request: the items routed to the
// reading room in the order of the codes chosen; a sub-library that is no reading room
// or a missing sort code is refused.
TEST_F(DemoPrintoutServicesTest, TheReadingRoomReportListsTheRoutedItemsInTheChosenOrder) {
    auto& report = pelvo::C0456Request::Instance();
    const requests::PrintoutParams params;
    struct Case {
        const char* first;
        const char* before;  // the line that comes first
        const char* after;
    };
    // The two sort codes give opposite orders of the same two items. By call number B1002 comes
    // first; by title "Night Trains" (B1004) comes before "Rivers" (B1002). A report that ignored
    // the code would fail one of them.
    for (const Case& c :
         {Case{"CALL", "B1002 ", "B1004 "}, Case{"TITLE", "B1004  Night Trains", "B1002  Rivers"}}) {
        ASSERT_EQ(report.Execute(out, "DEMO", "RRMN", c.first, "PATRON", params).status, 0) << out.errorText;
        const std::string text = Fetch(report.PrintoutFile());
        EXPECT_NE(text.find("Reading room report RRMN"), std::string::npos) << text;
        EXPECT_NE(text.find("B1002  Rivers of the North  P0001 Ada Reader  in the reading room"),
                  std::string::npos)
            << text;
        ASSERT_NE(text.find(c.before), std::string::npos) << text;
        // Compares the places of the two texts in the page; the smaller offset is the line printed
        // first.
        EXPECT_LT(text.find(c.before), text.find(c.after)) << c.first << ":\n" << text;
    }
    // MAIN is a sub-library used all over the demo data but not a reading room, and RRMN in the
    // next call is one, but has no first sort code.
    EXPECT_EQ(report.Execute(out, "DEMO", "MAIN", "CALL", "", params).status, kStatusFailed);
    EXPECT_EQ(report.Execute(out, "DEMO", "RRMN", "", "", params).status, kStatusFailed);
}

// Hold letters and slips and the reading-room slip through the client's C0429 request:
// the letter to the patron of a hold on the hold shelf, the slip of a waiting hold and
// the slip of an item routed to a reading room; an unknown hold or an item routed
// nowhere is refused without a file.
TEST_F(DemoPrintoutServicesTest, HoldLettersAndSlipsAreFilesOfTheHold) {
    auto& request = pelvo::C0429Request::Instance();
    const requests::PrintoutParams params;
    // Looks up the hold on item 10 of a document. With no hold it notes a failure and gives 0, so
    // the table below can still be built.
    auto holdOn = [&](long doc) {
        auto id = database->QueryOne("SELECT id FROM hold WHERE doc = ? AND seq = 10", {doc});
        EXPECT_TRUE(id) << doc;
        return id ? static_cast<long>((*id)[0].AsInteger()) : 0L;
    };
    struct Case {
        const char* name;
        long doc, request;
        const char* sub;
        std::vector<std::string> expected;
    };
    // Here holdOn runs while the table is being built, before the first request is sent. The
    // reading-room slip passes 0 as its request, since it is found by the item and not by a hold.
    const Case cases[] = {
        {"letter of a hold on the hold shelf",
         1003,
         holdOn(1003),
         "LETTER",
         {"Hold letter", "To: P0004 Dan Holder", "waiting for you on the hold shelf", "Item: B1003",
          "Pick up at: MAIN"}},
        {"slip of a waiting hold",
         1006,
         holdOn(1006),
         "PRINT",
         {"Hold slip", "Item: B1006", "For: P0004 Dan Holder", "State: Waiting"}},
        {"reading-room slip",
         1002,
         0,
         "RR-PRINT",
         {"Reading room slip", "Item: B1002", "For: P0001 Ada Reader", "Reading room: RRMN Main reading room",
          "Now: in the reading room"}},
    };
    std::set<std::string> files;
    for (const Case& c : cases) {
        request.PrintLetter(out, "DEMO", c.doc, 10, c.request, " ", true, 'U', params, c.sub);
        ASSERT_EQ(out.status, 0) << c.name << ": " << out.errorText;
        const std::string file = request.PrintoutFile();
        ASSERT_EQ(file.rfind("print/", 0), 0u) << c.name << ": " << file;
        EXPECT_TRUE(files.insert(file).second) << c.name << ": a name given twice, " << file;
        const std::string text = Fetch(file);
        for (const std::string& expected : c.expected)
            EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected << " in\n"
                                                              << text;
    }
    // Item 1003/10 is real and gave a letter above; only the hold number 9999 is unknown. The
    // second refusal below turns this round: item 1001/10 exists, but is not routed to a reading
    // room.
    request.PrintLetter(out, "DEMO", 1003, 10, 9999, " ", true, 'U', params, "LETTER");
    EXPECT_EQ(out.status, kStatusFailed);
    // Unlike C0709, this request has an empty file name after a refusal, even though the shared
    // instance has just printed three files.
    EXPECT_EQ(request.PrintoutFile(), "");
    request.PrintLetter(out, "DEMO", 1001, 10, 0, " ", true, 'U', params, "RR-PRINT");
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(request.PrintoutFile(), "");
}

// The acquisitions client's arrival, bulk arrival and order deletion printouts through
// its own requests: a new arrival's slip (C0515 NEW), the bulk arrival's report with each
// arrival's slip when slips are asked for (C0543 ARRIVE) and the sheet of a deleted order
// (C0516 SINGLE).
TEST_F(DemoPrintoutServicesTest, ArrivalsAndOrderDeletionsArePrinted) {
    const requests::PrintoutParams params;
    auto& arrival = murek::C0515Request::Instance();
    murek::C0515Record own;
    // One unit of an order for two, not marked as complete. That is where "Arrived: 1 of 2" and
    // "More to come." on the slip come from.
    own.units = 1, own.arrivalDate = kToday, own.note = "Box 1 of 2", own.completeArrival = "N";
    ASSERT_EQ(arrival.New(out, "DEMO", 1002, 1, params, &own).status, 0) << out.errorText;
    // The arrival number is given out by the server, so the expected heading is built from the
    // answer. made refers to the record inside the shared request, and another call on arrival
    // could change what it shows.
    const murek::C0515Record& made = arrival.GetRecord();
    ASSERT_EQ(made.printoutFile.rfind("print/", 0), 0u) << made.printoutFile;
    std::string text = Fetch(made.printoutFile);
    // The braces need elements of one type for the loop to work. The first is a std::string put
    // together from the number, so the plain texts are wrapped as std::string as well.
    for (const std::string& expected :
         {"Arrival " + std::to_string(made.arrivalNumber) + " of order M-2026-0001",
          std::string("Arrived: 1 of 2"), std::string("Box 1 of 2"), std::string("More to come.")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;

    auto& bulk = murek::C0543Request::Instance();
    // The same order arrives twice, first without slips and then with them, so the second round
    // runs on top of the first one's arrival.
    for (const char* slips : {"N", "Y"}) {
        // The request is a shared instance, so its record is started afresh before each round. The
        // fields have to be set after this call and not before it.
        bulk.Reset();
        murek::C0543Record& r = bulk.GetRecord();
        r.arrivalDate = kToday, r.shipmentDate = kToday, r.printSlips = slips, r.createInvoice = "N";
        ASSERT_TRUE(r.SetOrders({{1007, 1}}));
        ASSERT_EQ(bulk.Execute(out, "DEMO", "ARRIVE", "", "", "", "", 0, 0, params).status, 0)
            << out.errorText;
        ASSERT_EQ(bulk.PrintoutFile().rfind("print/", 0), 0u) << bulk.PrintoutFile();
        text = Fetch(bulk.PrintoutFile());
        EXPECT_NE(text.find("Bulk arrival on"), std::string::npos) << text;
        EXPECT_NE(text.find("S-2026-0001: "), std::string::npos) << text;
        // The words " of order S-2026-0001" belong to the heading of an arrival slip, while the
        // report itself writes "S-2026-0001: ". Finding the first therefore tells whether slips
        // were added, and the check holds in both directions.
        EXPECT_EQ(text.find(" of order S-2026-0001") != std::string::npos, std::string(slips) == "Y")
            << "slips " << slips << ":\n"
            << text;
    }

    auto& deletion = murek::C0516Request::Instance();
    // The deletion has to come last, because both bulk arrivals need order 1007/1. Its sheet still
    // names the vendor and title, although the row in acq_order is gone once the call returns.
    ASSERT_EQ(deletion.Single(out, "DEMO", 1007, 1, params).status, 0) << out.errorText;
    ASSERT_EQ(deletion.GetRecord().printoutFile.rfind("print/", 0), 0u) << deletion.GetRecord().printoutFile;
    text = Fetch(deletion.GetRecord().printoutFile);
    EXPECT_NE(text.find("Order deleted"), std::string::npos) << text;
    EXPECT_NE(text.find("S-2026-0001  S  NORDIC  Byrne, Lighthouse Keepers"), std::string::npos) << text;
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM acq_order WHERE doc = 1007 AND seq = 1", {}));
    // An order that is no more is refused without a file.
    EXPECT_EQ(deletion.Single(out, "DEMO", 1007, 1, params).status, kStatusFailed);
}

// The desk's loan and return receipts through its own requests: the entries the desk
// collected, per library as the desk prints them (or all at once), each item with its
// due date or its day of return under its patron; an entry of an unknown item is left
// out, and a receipt with nothing to list names no file.
TEST_F(DemoPrintoutServicesTest, LoanAndReturnReceiptsListTheDesksItems) {
    const requests::PrintoutParams params;
    auto& loans = pelvo::C0443Request::Instance();
    // The entries live in a shared instance, so anything left from earlier use would turn up on
    // these receipts and in the count of libraries.
    loans.Clear();
    loans.AddEntry("P0001", "WEST", 1005, 10);
    loans.AddEntry("P0001", "CHILD", 1006, 10);
    loans.AddEntry("P0001", "WEST", 999999, 1);
    // Three entries give two libraries: WEST is named twice and counts once. The entry of the
    // unknown item 999999 adds none, since it is under WEST too.
    ASSERT_EQ(loans.CollectLibraries(), 2);
    ASSERT_EQ(loans.Execute(out, "DEMO", "WEST", params).status, 0) << out.errorText;
    std::string text = Fetch(loans.PrintoutFile());
    EXPECT_NE(text.find("Loan receipt"), std::string::npos) << text;
    EXPECT_NE(text.find("Patron: P0001 Ada Reader"), std::string::npos) << text;
    EXPECT_NE(text.find("B1005 The Long Loan  due "), std::string::npos) << text;
    EXPECT_EQ(text.find("B1006"), std::string::npos) << "CHILD's loan is on CHILD's receipt:\n" << text;
    // Without a library the receipt covers all the entries, so B1006 of CHILD, missing from the
    // receipt for WEST, must now be there.
    ASSERT_EQ(loans.Execute(out, "DEMO", params).status, 0) << out.errorText;
    text = Fetch(loans.PrintoutFile());
    EXPECT_NE(text.find("B1006 Small Boats"), std::string::npos) << text;

    auto& returns = pelvo::C0444Request::Instance();
    returns.Clear();
    returns.AddEntry("P0004", "", "MAIN", 1001, 10, 0, 0, kToday, 1200);
    ASSERT_EQ(returns.Execute(out, "DEMO", params).status, 0) << out.errorText;
    text = Fetch(returns.PrintoutFile());
    EXPECT_NE(text.find("Return receipt"), std::string::npos) << text;
    EXPECT_NE(text.find("Patron: P0004 Dan Holder"), std::string::npos) << text;
    EXPECT_NE(text.find("B1001 The Quiet Shelf  returned "), std::string::npos) << text;

    returns.Clear();
    returns.AddEntry("P0004", "", "MAIN", 999999, 1, 0, 0, kToday, 1200);
    // A receipt with nothing to list is no failure: the status is 0 and only the empty file name
    // says that nothing was printed. Callers have to check both before they fetch.
    ASSERT_EQ(returns.Execute(out, "DEMO", params).status, 0) << out.errorText;
    EXPECT_EQ(returns.PrintoutFile(), "");
}

TEST_F(DemoPrintoutServicesTest, ALineThatWouldReadAsAPrintHeaderPrintsAsText) {
    // A claim text that looks like a section header of the print manager.
    std::unique_ptr<murek::C0163Record> r;
    ASSERT_EQ(Ask<murek::C0163Record>(
                  "NEW",
                  [](auto& q) {
                      q.documentNumber = 1002, q.orderSequence = 1, q.claimDate = kToday;
                      q.letterFormat = "01", q.claimText = "## - XML,L01", q.sendLetter = "Y",
                      q.updateExpected = "Y";
                  },
                  r),
              0);
    const std::string text = Fetch(r->printoutFile);
    // The claim text is expected with a blank in front of it. A line counts as a header only when
    // "##" is its very first text, so the blank is enough to keep the words readable and stop them
    // from starting a section.
    EXPECT_NE(text.find("\n ## - XML,L01\n"), std::string::npos) << text;
    // The text searched for begins with a line break, so it finds a header at the start of any
    // line after the first; the opening of the file itself is not covered.
    EXPECT_EQ(text.find("\n## "), std::string::npos) << text;
    // Without "send letter" nothing is printed.
    ASSERT_EQ(Ask<murek::C0163Record>(
                  "NEW",
                  [](auto& q) {
                      q.documentNumber = 1002, q.orderSequence = 1, q.claimDate = kToday;
                      q.letterFormat = "01", q.claimText = "Asked by phone", q.sendLetter = "N",
                      q.updateExpected = "Y";
                  },
                  r),
              0);
    EXPECT_EQ(r->printoutFile, "");
}

// Both requests must fail, give back an empty name and leave the printout table with no rows. The
// count of 0 covers the whole table, so nothing that prints may be added to this test before it.
TEST_F(DemoPrintoutServicesTest, AnUnknownSubjectIsRefusedWithoutAFile) {
    std::unique_ptr<murek::C0508Record> order;
    EXPECT_EQ(Ask<murek::C0508Record>(
                  "P-INFO", [](auto& q) { q.documentNumber = 999999, q.orderSequence = 1; }, order),
              kStatusFailed);
    EXPECT_EQ(order->printoutFile, "");
    // The budget code holds a quote and a condition that is true for every row. Taken as part of
    // an SQL statement it could match a budget and print it; the refusal shows that it is looked
    // up as one plain value.
    std::unique_ptr<murek::C0130Record> budget;
    EXPECT_EQ(Ask<murek::C0130Record>(
                  "", [](auto& q) { q.budgetCode = "NO-SUCH' OR 1=1 --"; }, budget),
              kStatusFailed);
    EXPECT_EQ(budget->printoutFile, "");
    auto count = database->QueryOne("SELECT COUNT(*) FROM printout", {});
    ASSERT_TRUE(count);
    EXPECT_EQ((*count)[0].AsInteger(), 0);
}

TEST_F(DemoPrintoutServicesTest, TheReportingCentreIsAPageListingTheReportsAndPrintouts) {
    std::unique_ptr<murek::C0508Record> order;
    // A printout is made first, so that the page asked for next has one to list and its link can
    // be checked by name.
    ASSERT_EQ(Ask<murek::C0508Record>(
                  "P-INFO", [](auto& q) { q.documentNumber = 1002, q.orderSequence = 1; }, order),
              0);
    std::unique_ptr<requests::C0176Record> centre;
    ASSERT_EQ(Ask<requests::C0176Record>(
                  "", [](auto&) {}, centre),
              0)
        << centre->header.errorText;
    const std::string address = Trimmed(centre->address);
    ASSERT_EQ(address.rfind("file://", 0), 0u) << address;
    const std::string page = Read(address.substr(7));
    EXPECT_NE(page.find("reporting centre"), std::string::npos) << page;
    EXPECT_NE(page.find("p-cir-overdue"), std::string::npos) << "the batch log's runs: " << page;
    // Cutting the 6 characters of "print/" leaves the bare file name, which is what the page links
    // to. Such a link is resolved from the page's own folder, so the last check looks for the
    // printout beside the page.
    EXPECT_NE(page.find("href=\"" + order->printoutFile.substr(6) + "\""), std::string::npos)
        << "the printout made: " << page;
    EXPECT_TRUE(fs::exists(fs::path(address.substr(7)).parent_path() / order->printoutFile.substr(6)));
}

}  // namespace
}  // namespace vorla::demo::test
