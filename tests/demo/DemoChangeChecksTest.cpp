// The changing services check what the desk checks: the staff function and its
// permission in the item's sub-library, the loan rules of the patron and the
// copy, and values that are days of the calendar; the printouts they make are
// kept for a while and never written over an older file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "DemoFixture.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "circulation/HoldRecords.h"
#include "murek/requests/SerialClaimRequests.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "requests/ServiceRecord.h"
#include "tools/demo/DemoFiles.h"

namespace vorla::demo::test {
namespace {

namespace pel = vorla::pelvo;

// Requests go to the server as packed images and come back the same way, so a test meets the
// server's checks and the record layout together. Services is made public here because
// BookingSlip, a free function, calls it through a reference to the fixture.
class DemoChangeChecksTest : public DemoFixture {
  public:
    using DemoFixture::services;

  protected:
    // Sends one request of record type R and returns the reply's status, which the tests read as 0
    // for done and anything else for refused. The fill callback runs after the header is set, so
    // it may also change header fields. When errorText is given, it is overwritten on each call,
    // whether the request was refused or not.
    template <class R>
    long Serve(const std::string& code, const std::string& sub, const std::string& user,
               const std::function<void(R&)>& fill, std::string* errorText = nullptr) {
        auto r = requests::MakeRecord<R>();
        r->header.serviceCode = code;
        r->header.subFunction = sub;
        r->header.libraryCode = "DEMO";
        r->header.staffUser = user;
        r->header.staffPassword = kPassword;
        fill(*r);
        // Packing comes after fill, since the image sent must carry the values the callback set.
        r->Pack();
        const ServiceAnswer answer = services->Serve(r->Image());
        auto reply = requests::MakeRecord<R>();
        reply->SetImage(answer.record);
        reply->Unpack();
        if (errorText)
            *errorText = reply->header.errorText;
        return reply->header.returnStatus;
    }
    // Both the document and the patron must match, so a loan of the same document to somebody else
    // counts as not on loan.
    bool OnLoan(long doc, const std::string& patron) {
        return database->QueryOne("SELECT 1 FROM loan WHERE doc = ? AND patron = ?", {doc, patron}).has_value();
    }
    // Gives 0 when the document has no loan. The sequence is not looked at, so it suits documents
    // with a single loan.
    long DueDate(long doc) {
        auto row = database->QueryOne("SELECT due_date FROM loan WHERE doc = ?", {doc});
        return row ? static_cast<long>((*row)[0].AsInteger()) : 0;
    }
};

// A request whose number field holds no number (its fields swapped, shifted or cut by a
// client packing another layout) is refused, naming the field, and changes nothing;
// blanks and numbers as the codec writes them are served.
TEST_F(DemoChangeChecksTest, ANumberFieldHoldingNoNumberIsRefusedNamingIt) {
    auto summer = database->QueryOne(
        "SELECT item FROM ser_issue WHERE doc = 1007 AND description LIKE '%summer%' ORDER BY item", {});
    ASSERT_TRUE(summer);
    // Gives -1 when the query yields no row, which keeps a failed query apart from a count of no
    // claims.
    auto claims = [&] {
        auto n = database->QueryOne("SELECT COUNT(*) FROM ser_claim WHERE doc = 1007", {});
        return n ? (*n)[0].AsInteger() : -1;
    };
    // Each string must be exactly nine bytes, because it replaces nine bytes of the image and
    // another length would shift all the fields after it. Blanks before or after the digits are
    // accepted, while a blank between them is not; "00000l007" has a small letter L among its
    // digits.
    struct Case {
        const char* documentNumber;  // the field's 9 bytes on the wire
        bool served;
    } const cases[] = {
        {"000001007", true}, {"1007     ", true}, {"     1007", true},
        {"00000l007", false}, {"HARBOUR  ", false}, {"1007 1007", false}, {"--0001007", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documentNumber);
        auto r = SignedRequest<murek::C0317Record>("SEND");
        r->documentNumber = 1007;
        r->itemSequence = (*summer)[0].AsInteger();
        r->claimDate = kToday;
        r->claimText = "Not come";
        // The record is packed with a proper number first and the bytes are changed in the image
        // afterwards, as the numeric member itself could not hold such text.
        r->Pack();
        std::string image = r->Image();
        // The field's place is looked up by its name in the record's own description. If no field
        // has that name, the offset stays -1 and the assertion below stops the test before the
        // image is touched.
        int offset = -1;
        for (const requests::FieldInfo& f : r->Describe())
            if (f.name == "document number")
                offset = f.offset;
        ASSERT_GE(offset, requests::kHeaderLength);
        image.replace(static_cast<std::size_t>(offset), 9, c.documentNumber);
        // Counted anew for each case, since every served case adds a claim of its own.
        const long before = claims();
        const ServiceAnswer answer = services->Serve(image);
        auto reply = requests::MakeRecord<murek::C0317Record>();
        reply->SetImage(answer.record);
        reply->Unpack();
        if (c.served) {
            EXPECT_EQ(reply->header.returnStatus, 0) << reply->header.errorText;
            EXPECT_EQ(claims(), before + 1);
        } else {
            EXPECT_EQ(reply->header.returnStatus, kStatusFailed);
            EXPECT_NE(reply->header.errorText.find("\"document number\" holds no number"), std::string::npos)
                << reply->header.errorText;
            EXPECT_EQ(claims(), before);
        }
    }
}

// In each case a fresh booking is turned into a loan, and both the status and the loan table must
// agree with the expected outcome. A refusal that still left a loan behind would fail here.
TEST_F(DemoChangeChecksTest, ALoanFromABookingChecksWhatTheDeskChecks) {
    // A copy in the children's library, where the clerk may not lend.
    ASSERT_TRUE(database->Query("INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, "
                                "lost, claimed) VALUES ('B2001', 2001, 10, 'CHILD', 'Kites', '01', '', 'N', 'N')",
                                {}, nullptr));
    struct Case {
        const char* name;
        const char* user;
        long doc;
        const char* patron;
        bool lent;
    };
    // Copy 2001 is first refused to the clerk and later lent by the librarian, so the last case
    // also shows that the refusal left the copy free.
    const Case cases[] = {
        {"a cataloguer has no loan function", "CATALOG", 1002, "P0001", false},
        {"the clerk may not lend in CHILD", "CLERK", 2001, "P0001", false},
        {"a patron who may not borrow", "DEMO", 1002, "P0003", false},
        {"a lost copy", "DEMO", 1004, "P0001", false},
        {"the clerk lends in MAIN", "CLERK", 1001, "P0001", true},
        {"the librarian lends in CHILD", "DEMO", 2001, "P0004", true},
    };
    // Raised before use, so the cases get 9501 to 9506. The same number serves as the booking's id
    // and its sequence, which lets each request name just the booking made for it.
    long bookingId = 9500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++bookingId;
        // The end date is reached by adding 2 to a date written as year, month and day in one
        // number. That gives a real day only while today is not one of the last two days of its
        // month.
        ASSERT_TRUE(database->Query(
            "INSERT INTO booking(id, doc, seq, booking_seq, patron, start_date, start_time, end_date, end_time, "
            "pickup) VALUES (?, ?, 10, ?, ?, ?, 900, ?, 1700, 'MAIN')",
            {bookingId, c.doc, bookingId, std::string(c.patron), kToday, kToday + 2}, nullptr));
        std::string why;
        const long status = Serve<pel::C0471Record>("C0471", "LOAN", c.user, [&](pel::C0471Record& r) {
            r.documentNumber = c.doc;
            r.itemSequence = 10;
            r.bookingSequence = bookingId;
            r.confirmFlag = "Y";
        }, &why);
        EXPECT_EQ(status == 0, c.lent) << status << " " << why;
        EXPECT_EQ(OnLoan(c.doc, c.patron), c.lent);
    }
}

TEST_F(DemoChangeChecksTest, ARecalledLoansNewDueDateNeedsTheRenewFunctionAndARealDay) {
    struct Case {
        const char* name;
        const char* user;
        long date;
        long hour;
        bool stored;
    };
    // Dates are year, month and day in one number, and hours are hours and minutes, so 2599 is no
    // time of day. 2024 is a leap year, yet its February ends on the 29th. Each refused case has
    // one thing wrong and is otherwise plausible, so a missing check shows up under its own name.
    const Case cases[] = {
        {"a cataloguer has no renew function", "CATALOG", 20240320, 2359, false},
        {"a date past every calendar", "DEMO", 99999999, 2359, false},
        {"the thirtieth of February", "DEMO", 20240230, 2359, false},
        {"a day before today", "DEMO", 20240314, 2359, false},
        {"an hour that is none", "DEMO", 20240320, 2599, false},
        {"a real day", "DEMO", 20240320, 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read for each case, so that a refused date is compared with what the loan held just
        // before the request.
        const long before = DueDate(1005);
        const long status = Serve<pel::C0469Record>("C0469", "PUT", c.user, [&](pel::C0469Record& r) {
            r.documentNumber = 1005;
            r.itemSequence = 10;
            r.newDueDate = c.date;
            r.newDueHour = c.hour;
        });
        EXPECT_EQ(status == 0, c.stored) << status;
        EXPECT_EQ(DueDate(1005), c.stored ? c.date : before);
    }
}

TEST_F(DemoChangeChecksTest, APaymentIsBoundedByWhatAPatronsBalanceHolds) {
    struct Case {
        const char* name;
        long long hundredths;
        bool taken;
    };
    // The limits follow from the 12.50 owed, 1,250 hundredths. Paying 10,000,001,249 settles that
    // and leaves a credit of 9,999,999,999, the largest number of ten digits. Paying one hundredth
    // more would leave 10,000,000,000, which has eleven. The accepted payment has to stay last,
    // because it changes the debt on which the other amounts are reckoned.
    const Case cases[] = {
        {"the widest amount the field carries", 99'999'999'999'999, false},
        {"a credit a hundredth past the balance's ten digits", 1'250 + 10'000'000'000, false},
        {"the fine and the most credit the balance holds", 1'250 + 9'999'999'999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ben owes 12.50 until a payment is taken.
        auto balance = [&] {
            auto row = database->QueryOne("SELECT balance FROM patron WHERE id = 'P0002'", {});
            return row ? (*row)[0].AsText() : std::string();
        };
        const std::string before = balance();
        std::string why;
        const long status = Serve<pel::C0708Record>("C0708", "SUM-P", "DEMO", [&](pel::C0708Record& r) {
            r.patronId = "P0002";
            r.amount = Money::FromHundredths(c.hundredths);
            r.amountSign = "C";
            r.paymentMode = 1;
        }, &why);
        EXPECT_EQ(status == 0, c.taken) << status << " " << why;
        if (!c.taken) {
            EXPECT_EQ(balance(), before);
        }
    }
}

TEST_F(DemoChangeChecksTest, AFeeOrCreditIsMadeOnlyAsFarAsThePatronsBalanceCarries) {
    struct Case {
        const char* name;
        long long hundredths;
        const char* sign;
        bool taken;
    };
    // Here a debit adds to the 1,250 hundredths already owed. A fee of 9,999,998,749 brings the
    // debt to 9,999,999,999, which still fits, and one hundredth more would make 10,000,000,000.
    // The credit is tested from the other side: 10,000,001,250 less the debt leaves
    // 10,000,000,000. The fee that is taken comes last, since it uses up the room.
    const Case cases[] = {
        {"the widest fee the field carries", 99'999'999'999'999, "D", false},
        {"a credit past the balance's ten digits", 10'000'000'000 + 1'250, "C", false},
        {"a fee a hundredth past them", 9'999'999'999 - 1'250 + 1, "D", false},
        {"a fee up to them", 9'999'999'999 - 1'250, "D", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto balance = [&] {
            auto row = database->QueryOne("SELECT balance FROM patron WHERE id = 'P0002'", {});
            return row ? (*row)[0].AsText() : std::string();
        };
        const std::string before = balance();
        std::string why;
        const long status = Serve<pel::C0706Record>("C0706", "NEW", "DEMO", [&](pel::C0706Record& r) {
            r.patronId = "P0002";
            r.subLibrary = "MAIN";
            r.type = 3;
            r.sum = Money::FromHundredths(c.hundredths);
            r.sumSign = c.sign;
            r.description = "Charge";
        }, &why);
        EXPECT_EQ(status == 0, c.taken) << status << " " << why;
        if (!c.taken) {
            EXPECT_EQ(balance(), before);
        }
    }
}

// A late return's fine goes no further than the patron's balance carries: the return is
// made, the fine cut to what is left.
TEST_F(DemoChangeChecksTest, ALateReturnsFineStopsWhereThePatronsBalanceEnds) {
    constexpr long long kMost = 9'999'999'999;
    // This balance is summed from the patron's open cash transactions and not read from the
    // patron's row. Debts count as negative, and a patron with no open transactions has 0.
    auto balance = [&] {
        auto row = database->QueryOne(
            "SELECT COALESCE(SUM(amount + settled), 0) FROM cash_transaction WHERE patron = 'P0001' AND status = 'O'",
            {});
        return row ? (*row)[0].AsInteger() : 0;
    };
    // Ada owes all but a hundredth of what her balance carries; B1005, hers, is late.
    std::string why;
    ASSERT_EQ(Serve<pel::C0706Record>("C0706", "NEW", "DEMO", [&](pel::C0706Record& r) {
        r.patronId = "P0001";
        r.subLibrary = "MAIN";
        r.type = 3;
        // Adding the balance, which is negative for a debt, leaves room for what is already owed.
        // With 500 owed, the charge is kMost - 501 and the debt becomes kMost - 1.
        r.sum = Money::FromHundredths(kMost - 1 + balance());
        r.sumSign = "D";
        r.description = "Charge";
    }, &why), 0) << why;
    ASSERT_EQ(balance(), -(kMost - 1));
    EXPECT_EQ(Serve<pel::C0442Record>("C0442", "RET-PELVO", "DEMO", [&](pel::C0442Record& r) {
        r.itemBarcode = "B1005";
        r.confirmFlag = "N";
    }, &why), 0) << why;
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM loan WHERE doc = 1005", {}));
    // Only one hundredth of room was left, so the fine has taken exactly that and the debt stands
    // at its limit.
    EXPECT_EQ(balance(), -kMost);
}

// The lines of a record's block text, each whole (tag, script and text), and back.
std::vector<std::string> BlockLines(const std::string& block) {
    std::vector<std::string> lines;
    // Each line is preceded by its length in four digits: "0010245  L$$aX" gives the ten bytes
    // "245  L$$aX". The loop ends when fewer than four bytes are left, so an empty block gives no
    // lines. A prefix that does not start with a number makes stoul throw.
    for (std::size_t at = 0; at + 4 <= block.size();) {
        const std::size_t length = std::stoul(block.substr(at, 4));
        lines.push_back(block.substr(at + 4, length));
        at += 4 + length;
    }
    return lines;
}
// The reverse of BlockLines. Lengths are counted in bytes and padded to four digits, so a line may
// have at most 9,999 bytes; a longer one would get a five-digit prefix that BlockLines reads
// wrongly.
std::string BlockOf(const std::vector<std::string>& lines) {
    std::string block;
    char digits[8];
    for (const std::string& l : lines) {
        std::snprintf(digits, sizeof digits, "%04zu", l.size());
        block += digits + l;
    }
    return block;
}

TEST_F(DemoChangeChecksTest, TheClerksFieldPermissionsHoldAtTheServer) {
    namespace cat = vorla::catalog;
    auto stored = [&](long doc) {
        auto row = database->QueryOne("SELECT block FROM catalog_record WHERE doc = ?", {doc});
        return row ? (*row)[0].AsText() : std::string();
    };
    // Fetches record 1001 through the server as the librarian and splits it into lines. The text
    // is cut to blockLength first, so that nothing after the block is taken for another line.
    auto original = [&] {
        auto r = requests::MakeRecord<cat::C0202Record>();
        r->header.serviceCode = "C0202";
        r->header.libraryCode = "DEMO";
        r->header.staffUser = "DEMO";
        r->header.staffPassword = kPassword;
        r->documentNumber = 1001;
        r->Pack();
        auto reply = requests::MakeRecord<cat::C0202Record>();
        reply->SetImage(services->Serve(r->Image()).record);
        reply->Unpack();
        return BlockLines(reply->blockText.substr(0, static_cast<std::size_t>(reply->blockLength)));
    };
    const std::vector<std::string> lines = original();
    ASSERT_GE(lines.size(), 4u);
    // Returns a copy of the original lines with one field changed, so the cases do not build on
    // each other. Every line whose tag begins with the given one gets the new text; if there is
    // none, a line is added at the end. The tag may have at most five characters, as it is padded
    // to that width.
    auto changed = [&](const std::string& tag, const std::string& text) {
        std::vector<std::string> out = lines;
        bool found = false;
        for (std::string& l : out)
            if (l.compare(0, tag.size(), tag) == 0) {
                // The first six characters, five of tag and indicators and one of script, are
                // kept, and only the text after them is replaced.
                l = l.substr(0, 6) + text;
                found = true;
            }
        if (!found)
            out.push_back(tag + std::string(5 - tag.size(), ' ') + "L" + text);
        return out;
    };
    struct Case {
        const char* name;
        const char* user;
        long doc;
        std::vector<std::string> lines;
        bool storedWhole;
    };
    const Case cases[] = {
        {"the clerk changes the title", "CLERK", 1001, changed("245", "$$aThe Quieter Shelf"), true},
        {"the clerk changes the imprint", "CLERK", 1001, changed("260", "$$aNowhere"), false},
        {"the clerk adds a note", "CLERK", 1001, changed("500", "$$aA note"), false},
        {"the clerk makes a new record", "CLERK", 0, changed("245", "$$aNew"), false},
        {"the librarian changes the imprint", "DEMO", 1001, changed("260", "$$aSomewhere"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string block = BlockOf(c.lines);
        const long status = Serve<cat::C0203Record>("C0203", "UPDATE", c.user, [&](cat::C0203Record& r) {
            r.blockNumber = c.doc;
            r.blockFieldCount = static_cast<long>(c.lines.size());
            r.blockText = block;
            r.blockLength = static_cast<long>(block.size());
        });
        EXPECT_EQ(status == 0, c.storedWhole) << status;
        // A new record has no number known beforehand, so for document 0 the whole table is
        // searched for the block that was sent.
        if (c.doc > 0) {
            EXPECT_EQ(stored(1001) == block, c.storedWhole);
        } else {
            EXPECT_FALSE(database->QueryOne("SELECT 1 FROM catalog_record WHERE block = ?", {block}));
        }
    }
}

// Prints the slip of a booking in the demo data and returns the name of its file. It uses EXPECT
// because the fatal ASSERT macros work only in functions returning void; callers check for an
// empty name themselves.
std::string BookingSlip(DemoChangeChecksTest& t) {
    auto r = requests::MakeRecord<pel::C0471Record>();
    r->header.serviceCode = "C0471";
    r->header.subFunction = "PRINT";
    r->header.libraryCode = "DEMO";
    r->header.staffUser = "DEMO";
    r->header.staffPassword = kPassword;
    r->documentNumber = 1002;
    r->itemSequence = 10;
    r->bookingSequence = 1;
    r->Pack();
    auto reply = requests::MakeRecord<pel::C0471Record>();
    reply->SetImage(t.services->Serve(r->Image()).record);
    reply->Unpack();
    EXPECT_EQ(reply->header.returnStatus, 0) << reply->header.errorText;
    return reply->printoutFile;
}

// A file that cannot be opened reads as an empty string, so a missing file fails the comparisons
// made with its contents.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DemoChangeChecksTest, APrintoutOfANewDatabaseNeverWritesOverAnOldOnesFile) {
    namespace fs = std::filesystem;
    const fs::path folder = FileFolderOf(DatabasePath());
    const std::string first = BookingSlip(*this);
    ASSERT_FALSE(first.empty());
    // The first slip is replaced by a marker, so any later write to that file would show. The
    // temporary stream is closed at the end of this statement, before the server is restarted.
    std::ofstream(folder / first, std::ios::binary | std::ios::trunc) << "kept\n";
    // The database made anew beside the same folder numbers its printouts from the start.
    StopServer();
    // Only the database file is removed, after the server has stopped; the folder with the old
    // printout stays.
    fs::remove(DatabasePath());
    StartServer();
    const std::string second = BookingSlip(*this);
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    EXPECT_EQ(ReadFile(folder / first), "kept\n");
    // A new name alone is not enough: the second slip must really have been written to its file.
    EXPECT_NE(ReadFile(folder / second).find("Booking"), std::string::npos);
}

TEST_F(DemoChangeChecksTest, PrintoutsAreKeptAsLongAsTheSettingSays) {
    namespace fs = std::filesystem;
    const fs::path folder = FileFolderOf(DatabasePath());
    // The setting in force is remembered here and put back once the pruning has run.
    const auto keeping = PrintoutKeeping();
    KeepPrintoutsFor(std::chrono::hours(2));
    const std::string old = BookingSlip(*this), young = BookingSlip(*this);
    ASSERT_FALSE(old.empty());
    // The files' write times are set back by hand instead of waiting. Against the two hours
    // allowed, three hours is too old and one hour is not.
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(folder / old, now - std::chrono::hours(3));
    fs::last_write_time(folder / young, now - std::chrono::hours(1));
    fs::last_write_time(folder / "print" / "overdue-letters-MAIN.txt", now - std::chrono::hours(300));
    // Two days on, the rows of today's printouts go too.
    PrunePrintouts(*database, 20240317);
    KeepPrintoutsFor(keeping);
    EXPECT_FALSE(fs::exists(folder / old));
    EXPECT_TRUE(fs::exists(folder / young));
    // A file the tables wrote stays whatever its age.
    EXPECT_TRUE(fs::exists(folder / "print" / "overdue-letters-MAIN.txt"));
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM server_file WHERE folder = 'print' AND print_id = 0", {}));
    // The younger slip's file is still there while its row is gone: files are judged by their
    // write time, and rows by the day handed to PrunePrintouts.
    EXPECT_FALSE(database->QueryOne("SELECT 1 FROM printout", {}));
    EXPECT_TRUE(database->QueryOne("SELECT 1 FROM server_file WHERE name = 'overdue-letters-MAIN.txt'", {}));
}

}  // namespace
}  // namespace vorla::demo::test
