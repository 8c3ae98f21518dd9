// The demo server's services through the clients' own request classes and
// router: start-up, look-ups, the loan and return paths of the sample library.
#include <gtest/gtest.h>

#include <ctime>

#include "DemoFixture.h"
#include "circulation/HoldServices.h"
#include "core/DateFormatter.h"
#include "core/ListLineParsers.h"
#include "core/SessionValues.h"
#include "forms/ColumnSets.h"
#include "pelvo/requests/CashServices.h"
#include "pelvo/requests/ItemServices.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "pelvo/requests/TransferServices.h"
#include "requests/ItemLookupServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;
using namespace vorla::pelvo;

// The fixed fields of a list line, behind its columns.
std::string Trailer(const std::string& line) {
    return std::string(SkipLineFormat(line));
}

class DemoServicesTest : public DemoFixture {
  protected:
    RequestResult& Lend(C0441Request& loan, const std::string& patron, const std::string& barcode,
                        bool override = false) {
        PrintoutParams params;
        return loan.Execute(out, "DEMO", patron, "DEMO", barcode, "00", override, false, params, nullptr);
    }
    RequestResult& Return(C0442Request& ret, const std::string& barcode, bool confirm = false,
                          long date = 0) {
        ret.Barcode() = barcode;
        return ret.Execute(out, "DEMO", "RET-PELVO", "", ret.Barcode(), confirm, date, date ? 1000 : 0);
    }
    std::vector<std::string> LoanLines(const std::string& patron) {
        C0407Request list;
        list.List(out, "DEMO", patron, "", -1);
        EXPECT_EQ(out.status, 0) << out.errorText;
        return {list.Items().Texts().begin(), list.Items().Texts().end()};
    }
};

TEST_F(DemoServicesTest, StartUpServices) {
    C0111Request login;
    login.Execute(out, "DEMO", "DEMO", "", "", "");
    EXPECT_EQ(out.status, 0) << out.errorText;

    C0101Request library;
    library.Execute(out, "DEMO", "BIB");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(library.SubLibraries(), (std::vector<std::string>{"CHILD", "MAIN", "WEST"}));
    EXPECT_EQ(library.DateStyle(), 2);
    EXPECT_EQ(library.TimeStyle(), 1);
    // List A: the find codes of the common find, which the record find serves.
    EXPECT_EQ(library.ListA().count, 7);
    EXPECT_EQ(library.ListA().entries[0].code, "WRD");
    EXPECT_EQ(library.ListA().entries[1].name, "Words in the title");
    EXPECT_EQ(library.ListB().entries[0].code, "01");

    C0112Request versions;
    versions.Execute(out, "PCVER", "PELVO");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(versions.GetRecord().fileCount, 0);

    C0171Request menu;
    menu.Execute(out, "DEMO", 3, "menu");
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(menu.ItemCount(), 0);

    C0180Request packages;
    packages.Execute(out, "DEMO");
    EXPECT_EQ(out.status, 0);
    EXPECT_TRUE(packages.Packages().empty());

    C0151Request setup;
    setup.Execute(out, "DEMO", "TAB100-ITEM-BARCODE-OR-CALL-NO");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(setup.Value(), "B");
}

// The server's clock (C1402 "SYNCH") is its day and its time of day to the second, not the
// hour alone: the tables navigator's lock ends are computed from it.
TEST_F(DemoServicesTest, TheServersClockIsGivenToTheSecond) {
    auto r = requests::MakeRecord<requests::C1402Record>();
    r->header.serviceCode = "C1402";
    r->header.subFunction = "SYNCH";
    r->header.libraryCode = "DEMO";
    r->header.staffUser = "DEMO";
    r->header.staffPassword = kPassword;
    r->Pack();
    const std::time_t before = std::time(nullptr);
    const ServiceAnswer answer = services->Serve(r->Image());
    const std::time_t after = std::time(nullptr);
    auto reply = requests::MakeRecord<requests::C1402Record>();
    reply->SetImage(answer.record);
    reply->Unpack();
    ASSERT_EQ(reply->header.returnStatus, 0) << reply->header.errorText;
    const std::string stamp = reply->timeStamp;
    ASSERT_EQ(stamp.size(), 14u) << stamp;
    EXPECT_EQ(stamp.substr(0, 8), std::to_string(kToday));
    const long seconds = std::stol(stamp.substr(8, 2)) * 3600 + std::stol(stamp.substr(10, 2)) * 60 +
                         std::stol(stamp.substr(12, 2));
    auto secondOfDay = [](std::time_t when) {
        std::tm t{};
        localtime_r(&when, &t);
        return static_cast<long>(t.tm_hour) * 3600 + t.tm_min * 60 + t.tm_sec;
    };
    const long from = secondOfDay(before), to = secondOfDay(after);
    if (from <= to) {  // not across midnight
        EXPECT_TRUE(seconds >= from && seconds <= to) << stamp << " between " << from << " and " << to;
    }
}

TEST_F(DemoServicesTest, WrongLoginIsRefusedButLibraryDefinitionsNeedNone) {
    ASSERT_TRUE(SetStaffLogin("DEMO", "wrong"));
    C0111Request login;
    login.Execute(out, "DEMO", "DEMO", "", "", "");
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(out.errorText, "Staff user or password is not valid");

    C0101Request library;
    library.Execute(out, "DEMO", "BIB");
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(library.SubLibraryCount(), 3);

    // An empty library code in the record means the demo library.
    auto r = MakeRecord<C0101Record>();
    r->libraryKind = "BIB";
    r->Pack();
    std::string reply = RawExchange(PlainFrame(r->Image()));
    ASSERT_EQ(reply.size(), r->Image().size());
    r->SetImage(reply);
    r->Unpack();
    EXPECT_EQ(r->header.returnStatus, 0) << r->header.errorText;
    EXPECT_EQ(r->subLibraryCount, 3);
}

TEST_F(DemoServicesTest, PasswordChangeHoldsAcrossARestart) {
    C0150Request change;
    change.Execute(out, "n3w-pass", "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    StartServer();
    C0111Request login;
    login.Execute(out, "DEMO", "DEMO", "", "", "");
    EXPECT_EQ(out.status, kStatusFailed);
    ASSERT_TRUE(SetStaffLogin("DEMO", "n3w-pass"));
    login.Execute(out, "DEMO", "DEMO", "", "", "");
    EXPECT_EQ(out.status, 0) << out.errorText;
}

// The login dialog's password field is upper case in the encryption modes without
// Kerberos, so "demo" typed goes out as "DEMO": the server matches it there whatever the
// case the password was stored in, and with Kerberos (modes 3 to 5) exactly as typed.
TEST_F(DemoServicesTest, PasswordsAreComparedAsTheClientsOfTheModeSendThem) {
    const auto loginStatus = [&](const std::string& password) {
        auto r = requests::MakeRecord<requests::C1402Record>();
        r->header.serviceCode = "C1402";
        r->header.subFunction = "SYNCH";
        r->header.libraryCode = "DEMO";
        r->header.staffUser = "DEMO";
        r->header.staffPassword = password;
        r->Pack();
        auto reply = requests::MakeRecord<requests::C1402Record>();
        reply->SetImage(services->Serve(r->Image()).record);
        reply->Unpack();
        return reply->header.returnStatus;
    };
    struct Case {
        int encryption;
        const char* sent;
        bool accepted;
    };
    for (const Case& c : {Case{0, "DEMO", true}, Case{0, "demo", true}, Case{0, "DEMO2", false}, Case{2, "DEMO", true},
                          Case{4, "demo", true}, Case{4, "DEMO", false}, Case{5, "Demo", false}}) {
        StartServer(0, c.encryption, c.encryption == 2 ? "key" : "");
        EXPECT_EQ(loginStatus(c.sent) == 0, c.accepted) << "mode " << c.encryption << " password " << c.sent;
    }
    // A password changed from such a client is stored as it sent it, upper case, and
    // matched again after a restart.
    StartServer();
    ASSERT_TRUE(SetStaffLogin("DEMO", "DEMO"));
    C0150Request change;
    change.Execute(out, "N3W-PASS", "DEMO");
    ASSERT_EQ(out.status, 0) << out.errorText;
    StartServer();
    EXPECT_EQ(loginStatus("N3W-PASS"), 0);
    EXPECT_NE(loginStatus("DEMO"), 0);
}

TEST_F(DemoServicesTest, PatronAndItemLookUps) {
    C0463Request patron;
    patron.Execute(out, "DEMO", "PB0001", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(patron.PatronId(), "P0001");
    EXPECT_EQ(patron.PatronName(), "Ada Reader");
    EXPECT_EQ(patron.Email(), "ada@demo.example");
    patron.Execute(out, "DEMO", "NOBODY", false);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_NE(out.errorText.find("Patron not found"), std::string::npos);
    // By its id alone (as the desk's history, return and patron pages load a patron) the
    // patron comes back as whole as by any identifier: the desk logs its next loans
    // under that name and shows that text in its bar.
    for (const bool idOnly : {false, true}) {
        patron.Execute(out, "DEMO", "P0004", idOnly);
        ASSERT_EQ(out.status, 0) << idOnly << " " << out.errorText;
        EXPECT_EQ(patron.PatronId(), "P0004") << idOnly;
        EXPECT_EQ(patron.PatronName(), "Dan Holder") << idOnly;
        EXPECT_EQ(patron.DisplayText(), "Dan Holder (P0004)") << idOnly;
        EXPECT_EQ(patron.PatronText(), "PB0004") << idOnly;
    }

    C0106Request verify;
    verify.Verify(out, "DEMO", "P0001", "ada");
    EXPECT_EQ(out.status, 0);
    verify.Verify(out, "DEMO", "P0001", "guess");
    EXPECT_EQ(out.status, kStatusFailed);

    C0184Request item;
    ProcessStatusAnswer answer;
    item.Execute(out, "DEMO", 0, 0, "B1001", answer);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(item.GetRecord().documentNumber, 1001);
    item.Execute(out, "DEMO", 0, 0, "NO-SUCH", answer);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoServicesTest, LoanIsListedAndReturnClearsIt) {
    C0441Request loan;
    Lend(loan, "P0004", "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(loan.FindCondition("LOAN-ENABLED", nullptr, nullptr));
    ASSERT_EQ(loan.LoanLines().Lines(), 1u);
    LoanSessionLine session;
    ParseLoanSessionLine(session, Trailer(loan.LoanLines().Line(0)).c_str());
    EXPECT_EQ(session.text15, "P0004");
    EXPECT_EQ(session.text57, "20240412");  // the loan policy's 28 days of a regular loan

    auto lines = LoanLines("P0004");  // the lines after the list's heading
    ASSERT_EQ(lines.size(), 1u);
    LoanLine line;
    ParseLoanLine(line, Trailer(lines[0]).c_str());
    EXPECT_EQ(line.docNumber, 1001);
    EXPECT_EQ(line.number15, 20240412);

    C0442Request ret;
    Return(ret, "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(ret.HasCondition("ON-LOAN", nullptr, nullptr));
    EXPECT_FALSE(ret.HasCondition("LATE-RETURN", nullptr, nullptr));
    EXPECT_EQ(ret.PatronId(), "P0004");
    EXPECT_TRUE(LoanLines("P0004").empty());

    // Returned again: not on loan any more.
    Return(ret, "B1001");
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(ret.HasCondition("ON-LOAN", nullptr, nullptr));
}

TEST_F(DemoServicesTest, LoanRefusalsOfTheSample) {
    struct Case {
        const char* patron;
        const char* barcode;
        const char* condition;
        bool flag;
    } cases[] = {
        {"P0003", "B1002", "LOAN-ENABLED", false},  // may not borrow
        {"P0001", "B1004", "LOST", true},           // a lost item
        {"P0001", "B1003", "ON-HOLD", true},        // on the hold shelf for Dan
        {"P0001", "B1008", "CLAIMED", true},        // claimed returned
    };
    for (const Case& c : cases) {
        C0441Request loan;
        Lend(loan, c.patron, c.barcode);
        EXPECT_EQ(out.status, 0) << c.barcode << " " << out.errorText;
        std::string text, code;
        EXPECT_EQ(loan.FindCondition(c.condition, &text, &code), c.flag) << c.condition;
        if (std::string(c.condition) == "LOAN-ENABLED") {  // reason code, then its text
            EXPECT_EQ(text.substr(0, 31), "EXP  Patron may not borrow: Reg");
        }
        EXPECT_EQ(LoanLines(c.patron).size(), c.patron == std::string("P0001") ? 2u : 0u) << c.barcode;
    }
}

// A loan fulfils the patron's own hold on the item: the hold and its request go together,
// so that the next hold made gets a request of its own.
TEST_F(DemoServicesTest, ALoanTakesTheFulfilledHoldsRequestAlong) {
    const auto orphans = [&] {
        auto row = database->QueryOne(
            "SELECT COUNT(*) FROM hold_request r WHERE NOT EXISTS (SELECT 1 FROM hold h WHERE h.id = r.id)", {});
        return row ? (*row)[0].AsInteger() : -1;
    };
    const auto held = database->QueryOne("SELECT COUNT(*) FROM hold WHERE patron = 'P0004' AND doc = 1009", {});
    ASSERT_TRUE(held && (*held)[0].AsInteger() == 1) << "the sample's request of B1009 for P0004";
    const long before = orphans();
    C0441Request loan;
    Lend(loan, "P0004", "B1009");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const auto left = database->QueryOne("SELECT COUNT(*) FROM hold WHERE patron = 'P0004' AND doc = 1009", {});
    EXPECT_EQ(left ? (*left)[0].AsInteger() : -1, 0);
    EXPECT_EQ(orphans(), before);
}

TEST_F(DemoServicesTest, BlocksAreOverriddenWithTheMergedSelection) {
    C0441Request loan;
    Lend(loan, "P0002", "B1002");
    ASSERT_EQ(out.status, kStatusField) << out.errorText;
    EXPECT_TRUE(loan.OverridePermitted());
    ASSERT_EQ(loan.BlockLines().Lines(), 1u);
    EXPECT_NE(loan.BlockLines().Line(0).find("Unpaid fines"), std::string::npos);
    EXPECT_TRUE(LoanLines("P0002").empty());

    // Override without the selection is still blocked; with it the loan is made.
    Lend(loan, "P0002", "B1002", true);
    EXPECT_EQ(out.status, kStatusField);
    loan.MergeSelection(loan.GetRecord().overrideList);
    Lend(loan, "P0002", "B1002", true);
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(LoanLines("P0002").size(), 1u);
}

// Blocks staff override as the patron comes (the patron check's selection merged into
// the loan's) let the next loan through without a second override.
TEST_F(DemoServicesTest, PatronBlocksOverriddenAtThePatronPassTheLoan) {
    C0404Request check;
    check.Recheck(out, "DEMO", "P0002");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(check.PatronFlag());
    ASSERT_GT(check.ReplySelection().Count(), 0) << "the blocks staff may override";
    EXPECT_GT(check.Items().Size(), 1u) << "the blocks listed";
    const std::string overridden = check.ReplySelection().Text();
    check.MergeSelection(overridden);
    C0441Request loan;
    loan.MergeSelection(overridden);
    Lend(loan, "P0002", "B1002");
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(LoanLines("P0002").size(), 1u);
    // The check after the loan lists the overridden blocks no more.
    check.Recheck(out, "DEMO", "P0002");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(check.Items().Size(), 0u);

    // Without that override the loan still stops at the blocks, and a patron without
    // blocks hands out none.
    C0441Request other;
    Lend(other, "P0002", "B1001");
    EXPECT_EQ(out.status, kStatusField) << out.errorText;
    check.Recheck(out, "DEMO", "P0004");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(check.ReplySelection().Count(), 0);
}

TEST_F(DemoServicesTest, RequestedItemIsLentWithANotice) {
    C0441Request loan;
    Lend(loan, "P0001", "B1007");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(loan.FindCondition("REQUESTED", nullptr, nullptr));
}

TEST_F(DemoServicesTest, OverdueReturnAndAHoldServed) {
    C0442Request ret;
    Return(ret, "B1005");  // due 1 February, returned 15 March
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(ret.HasCondition("LATE-RETURN", nullptr, nullptr));
    // The reply's pairs, as the return history heads them: the due date, then the return.
    EXPECT_EQ(ret.GetRecord().dates.firstDate, 20240201);
    EXPECT_EQ(ret.GetRecord().dates.firstHour, 2359);
    EXPECT_EQ(ret.GetRecord().dates.secondDate, kToday);

    // A sent return date is the one used.
    Return(ret, "B1006", false, 20240310);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(ret.GetRecord().dates.secondDate, 20240310);
    EXPECT_NE(ret.DisplayText().find("Hold for Dan Holder"), std::string::npos);

    C0412Request waiting;
    waiting.Execute(out, "DEMO", ret.GetRecord().subLibrary, ret.GetRecord().documentNumber,
                    ret.GetRecord().itemSequence);
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(waiting.HoldsWaiting());
}

TEST_F(DemoServicesTest, ALateReturnIsChargedAndSaysSo) {
    auto balance = [&] {
        auto row = database->QueryOne("SELECT balance FROM patron WHERE id = 'P0001'", {});
        return row ? (*row)[0].AsReal() : -1.0;
    };
    const double before = balance();
    C0442Request ret;
    Return(ret, "B1005");  // due 1 February 2024, returned 15 March: 43 days at 0.10
    ASSERT_EQ(out.status, 0) << out.errorText;
    std::string text;
    ASSERT_TRUE(ret.HasCondition("LATE-RETURN", &text, nullptr));
    EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), "Returned 43 days late; fine 4.30");
    EXPECT_NE(ret.DisplayText().find("Returned 43 days late; fine 4.30"), std::string::npos);
    EXPECT_NEAR(balance() - before, 4.30, 1e-9);

    // The code table's return conditions set the rate and the cap; on time nothing.
    ASSERT_TRUE(database->Query("INSERT INTO code_table(name, code, text) VALUES ('LATE-FINE', 'DAY', '100'), "
                                "('LATE-FINE', 'MAX', '250')",
                                {}));
    C0441Request loan;
    Lend(loan, "P0004", "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    Return(ret, "B1001", false, kToday);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(ret.HasCondition("LATE-RETURN", nullptr, nullptr));
    Lend(loan, "P0004", "B1001");
    Return(ret, "B1001", false, 20991231);
    ASSERT_TRUE(ret.HasCondition("LATE-RETURN", &text, nullptr));
    EXPECT_NE(text.find("fine 2.50"), std::string::npos) << text;
}

// Every date the server composes (the session line, the return panel, the item's
// history) takes the form of the styles the library hands the client: one form.
TEST_F(DemoServicesTest, ComposedDatesTakeTheStylesTheLibraryHandsTheClient) {
    C0101Request library;
    library.Execute(out, "DEMO", "BIB");
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto date = [&](const char* yyyymmdd) {
        return FormatDateInStyle(yyyymmdd, static_cast<int>(library.DateStyle()));
    };
    C0441Request loan;
    Lend(loan, "P0004", "B1001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(loan.LoanLines().Lines(), 1u);
    const std::string line = loan.LoanLines().Line(0);
    const std::string due = date("20240412") + " " + FormatTimeInStyle("2359", static_cast<int>(library.TimeStyle()));
    EXPECT_NE(line.find(due), std::string::npos) << line;

    C0442Request ret;
    Return(ret, "B1005");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const std::string panel = ret.DisplayText();
    EXPECT_NE(panel.find("Due: " + date("20240201")), std::string::npos) << panel;
    EXPECT_NE(panel.find("returned: " + date("20240315")), std::string::npos) << panel;
    EXPECT_EQ(panel.find("20240201"), std::string::npos) << panel;
}

TEST_F(DemoServicesTest, LostItemReturnAsksForConfirmation) {
    C0442Request ret;
    Return(ret, "B1004");
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(ret.HasCondition("LOST", nullptr, nullptr));
    Return(ret, "B1004", true);
    ASSERT_EQ(out.status, 0);
    EXPECT_FALSE(ret.HasCondition("LOST", nullptr, nullptr));
    Return(ret, "B1004");
    EXPECT_FALSE(ret.HasCondition("LOST", nullptr, nullptr));  // no longer lost
}

TEST_F(DemoServicesTest, LoansAndDueDatesSurviveARestart) {
    C0441Request loan;
    Lend(loan, "P0004", "B1002");
    ASSERT_EQ(out.status, 0) << out.errorText;
    StartServer();
    auto lines = LoanLines("P0004");
    ASSERT_EQ(lines.size(), 1u);
    LoanLine line;
    ParseLoanLine(line, Trailer(lines[0]).c_str());
    EXPECT_EQ(line.docNumber, 1002);
    EXPECT_EQ(line.number15, 20240412);
}

TEST_F(DemoServicesTest, HoldIsServedAtReturnThroughTheHoldServices) {
    C0442Request ret;
    Return(ret, "B1006");
    ASSERT_EQ(out.status, 0) << out.errorText;
    const long doc = ret.GetRecord().documentNumber, seq = ret.GetRecord().itemSequence;

    C0412Request waiting;
    waiting.Execute(out, "DEMO", ret.GetRecord().subLibrary, doc, seq);
    ASSERT_TRUE(waiting.HoldsWaiting());

    C0436Request holds;
    holds.Return(out, "DEMO", doc, seq);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(holds.RequestLines().Lines(), 2u);  // the heading, then Dan's hold
    ReturnHoldRecord hold;
    ParseReturnHoldRecord(hold, Trailer(holds.RequestLines().Line(1)).c_str());
    EXPECT_EQ(hold.text0, "MAIN");
    EXPECT_EQ(hold.number5, doc);
    EXPECT_EQ(hold.number14, seq);

    C0429Request letter;
    PrintoutParams params;
    letter.Execute(out, "DEMO", "DEMO", doc, seq, hold.number20, "B1006", false, ' ', params, "RETURN");
    ASSERT_EQ(out.status, 0) << out.errorText;
    waiting.Execute(out, "DEMO", ret.GetRecord().subLibrary, doc, seq);
    EXPECT_FALSE(waiting.HoldsWaiting());

    // Now on the hold shelf: only the patron who asked for it may borrow it.
    C0441Request loan;
    Lend(loan, "P0001", "B1006");
    EXPECT_TRUE(loan.FindCondition("ON-HOLD", nullptr, nullptr));
    Lend(loan, "P0004", "B1006");
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(loan.FindCondition("ON-HOLD", nullptr, nullptr));
    EXPECT_EQ(loan.LoanLines().Lines(), 1u);
}

TEST_F(DemoServicesTest, NotesAndDueDatesSurviveARestart) {
    C0423Request notes;
    notes.Get(out, "DEMO", 1005, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    notes.GetRecord().loanNote1 = "Spine <torn>";
    notes.GetRecord().loanNote2 = "checked by desk";
    notes.Put(out, "DEMO", 1005, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;

    C0445Request renew;
    renew.Extend(out, "DEMO", 1005, 10, 20240410, 1200, false, "00");
    ASSERT_EQ(out.status, 0) << out.errorText;

    StartServer();
    notes.Get(out, "DEMO", 1005, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(notes.GetRecord().loanNote1, "Spine <torn>");
    EXPECT_EQ(notes.GetRecord().loanNote2, "checked by desk");
    C0407Request list;
    list.Line(out, "DEMO", 1005, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_GE(list.Items().Lines(), 1u);
    LoanLine line;
    ParseLoanLine(line, Trailer(list.Items().Texts().back()).c_str());
    EXPECT_EQ(line.number15, 20240410);
    EXPECT_EQ(line.number23, 1200);

    // The return of the renewed loan carries its note, and is no longer late.
    C0442Request ret;
    Return(ret, "B1005");
    std::string note;
    EXPECT_TRUE(ret.HasCondition("LOAN-NOTE", &note, nullptr));
    EXPECT_NE(note.find("Spine <torn>"), std::string::npos);
    EXPECT_FALSE(ret.HasCondition("LATE-RETURN", nullptr, nullptr));
}

// The desk's patron panel and the patron's cash page show the same fines: a card fee owed
// is no fine (Ada Reader), a fine brought forward is (Ben Blocked).
TEST_F(DemoServicesTest, TheDeskAndTheCashPageShowTheSameFines) {
    for (const char* patron : {"P0001", "P0002"}) {
        C0438Request panel;
        panel.Load(out, "DEMO", patron, 'L', nullptr);
        ASSERT_EQ(out.status, 0) << out.errorText;
        C0705Request& cash = C0705Request::Instance();
        ASSERT_TRUE(cash.SetQuery("DEMO", patron, "", ""));
        cash.FetchPage(out, 0, 0);
        ASSERT_EQ(out.status, 0) << out.errorText;
        EXPECT_EQ(panel.ThirdAmount(), cash.Fines()) << patron;
    }
    C0438Request panel;
    panel.Load(out, "DEMO", "P0002", 'L', nullptr);
    EXPECT_EQ(panel.ThirdAmount(), vorla::Money::FromHundredths(-1250));
}

TEST_F(DemoServicesTest, PatronPanelTreeTitlesAndItemLookUp) {
    C0438Request verify;
    verify.Load(out, "DEMO", "P0002", 'L', nullptr);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(verify.Balance(), vorla::Money::FromHundredths(-1250));  // a debt
    // The panel's text shows the balance with the field's sign.
    EXPECT_NE(verify.DisplayText().find("Balance: -12.50"), std::string::npos) << verify.DisplayText();
    EXPECT_TRUE(verify.Borrower());
    EXPECT_NE(verify.DisplayText().find("Unpaid fines"), std::string::npos);
    EXPECT_EQ(verify.Items().Lines(), 1u);

    C0404Request check;
    check.Execute(out, "DEMO", "P0004");
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(check.GetRecord().itemsOnHold, "Y");  // B1003 waits on the shelf

    C0441Request loan;
    Lend(loan, "P0004", "B1001");
    ASSERT_EQ(out.status, 0);
    C0460Request titles;
    titles.Bor(out, "DEMO", "P0004");
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The patron tree's slots: 1 the patron, 2 cash, 3 loans, 4 holds.
    EXPECT_EQ(titles.GetRecord().patronTitles[0], "Dan Holder");
    EXPECT_EQ(titles.GetRecord().patronTitles[2], "(1)");
    // The administration tree's slots once a course is current: its name, its documents.
    titles.Course(out, "DEMO", "HIST101", 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(titles.GetRecord().administrationTitles[0], "Rivers and Settlements");
    EXPECT_EQ(titles.GetRecord().administrationTitles[1], "(2)");
    titles.Course(out, "DEMO", "NOPE", 1);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(out.errorText, "No such course: NOPE");
    C0482Request summary;
    summary.Execute(out, "DEMO", "P0004");
    EXPECT_NE(summary.SummaryText().find("1 loans"), std::string::npos);

    C0461Request item;
    item.ByBarcode(out, "DEMO", "B1001", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(item.DocumentNumber(), 1001);
    EXPECT_EQ(item.GetRecord().loanStatus, "Y");
    item.ByReckey(out, "DEMO", 1002, 10);
    EXPECT_EQ(item.GetRecord().loanStatus, "N");
    item.ByBarcode(out, "DEMO", "NOPE", true);
    EXPECT_EQ(out.status, kStatusFailed);
}

// The invoice-number list of the acquisitions invoice bar: the invoices of the vendor
// the list's key names, after the heading line.
TEST_F(DemoServicesTest, AVendorsInvoiceNumbersAreItsList) {
    C0104Request lists;
    struct Case {
        const char* vendor;
        std::vector<std::string> numbers;
    } cases[] = {{"HARBOUR", {"INV-1001"}}, {" harbour ", {"INV-1001"}}, {"NORDIC", {}}, {"", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        lists.ExecuteAll(out, "DEMO", "VENDOR-INVOICE-NUMBER", c.vendor, 0);
        ASSERT_EQ(out.status, 0) << out.errorText;
        ASSERT_EQ(lists.Items().size(), c.numbers.size() + 1);  // the heading first
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            const std::string& entry = lists.Items()[i + 1];
            EXPECT_EQ(entry.substr(entry.size() - c.numbers[i].size()), c.numbers[i]) << entry;
        }
    }
}

TEST_F(DemoServicesTest, CodeListsOfTheSearchViews) {
    C0104Request lists;
    lists.Text(out, "DEMO", "SEARCH-PRINT-FORMATS", "BIB", 0);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(lists.Rows().size(), 3u);
    EXPECT_EQ(lists.Rows()[2][1], "Union catalogue exchange");
    EXPECT_EQ(lists.Rows()[2][2], "004");
    lists.Text(out, "DEMO", "SEARCH-SORT-CODES", "BIB", 0);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(lists.Rows().size(), 3u);
    EXPECT_EQ(lists.Rows()[0][2], "AUTH");
    lists.Text(out, "DEMO", "NO-SUCH-LIST", "", 0);
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(lists.Rows().empty());

    C0151Request setup;
    setup.Execute(out, "DEMO", "TAB100-UNION-LIBRARY");
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(setup.Value(), "N");
}

}  // namespace
}  // namespace vorla::demo::test
