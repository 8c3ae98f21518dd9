// The circulation desk's utilities against the demo server through the client's own
// requests: the renewal of one loan found by its item (C0440: the proposal, the check of
// another patron's hold, the renewal and its printout), the due dates of many loans
// (C0428: counted and changed over pages, field errors naming the field), the override
// login's check (C0185) and the return's depository step (C0446).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DemoFixture.h"
#include "core/FileTransfer.h"
#include "core/SessionValues.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/ReturnServices.h"
#include "pelvo/requests/UtilityServices.h"
#include "requests/PrintoutParams.h"
#include "requests/ShellServices.h"

namespace vorla::demo::test {
namespace {

namespace fs = std::filesystem;
using pelvo::C0428Request;
using pelvo::C0440Request;

class DemoDeskUtilityServicesTest : public DemoFixture {
  protected:
    long DueOf(long doc) {
        auto row = database->QueryOne("SELECT due_date FROM loan WHERE doc = ? AND seq = 10", {doc});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
    // The due-date change's fields as the dialog fills them.
    static void Fill(const std::string& subLibrary, const std::string& status, long from, long to,
                     long newDue) {
        C0428Request& change = C0428Request::Instance();
        change.ResetRecord();
        pelvo::C0428Record& r = change.GetRecord();
        r.subLibrary = subLibrary, r.itemStatus = status;
        r.fromDate = from, r.fromHour = 0, r.toDate = to, r.toHour = 2359;
        r.newDueDate = newDue, r.newDueHour = 2359;
    }
};

TEST_F(DemoDeskUtilityServicesTest, OneLoanIsRenewedFromItsItem) {
    auto& renew = C0440Request::Instance();
    const requests::PrintoutParams params;
    // B1005 is overdue with Ada: the loan rule's 28 days from today are proposed.
    ASSERT_EQ(renew.Get(out, "DEMO", 1005, 10, "00").status, 0) << out.errorText;
    EXPECT_EQ(renew.RenewDate(), 20240412);
    EXPECT_FALSE(renew.ExtensionNeeded());
    const pelvo::C0440Record& got = renew.GetRecord();
    EXPECT_EQ(got.patronId, "P0001");
    EXPECT_EQ(got.nameAndAddress[0], "Ada Reader");
    EXPECT_EQ(got.currentDueDate, 20240201);
    EXPECT_EQ(got.subLibrary, "WEST");
    EXPECT_EQ(renew.Items().All().size(), 2u) << "a heading and the loan";
    EXPECT_EQ(DueOf(1005), 20240201) << "GET changes nothing";

    ASSERT_EQ(renew.Put(out, "DEMO", 1005, 10, 20240420, 2359, "00", params).status, 0) << out.errorText;
    EXPECT_EQ(DueOf(1005), 20240420);
    const pelvo::C0440Record& put = renew.GetRecord();
    EXPECT_EQ(put.printoutLibrary, "DEMO");
    ASSERT_EQ(put.printout.file.rfind("print/", 0), 0u) << put.printout.file;
    const std::string text = Fetch(put.printout.file);
    EXPECT_NE(text.find("Item: B1005 The Long Loan"), std::string::npos) << text;
    EXPECT_NE(text.find("Patron: P0001 Ada Reader"), std::string::npos) << text;

    // A due date before today is refused and the loan keeps its date.
    EXPECT_EQ(renew.Put(out, "DEMO", 1005, 10, 20240301, 2359, "00", params).status, kStatusFailed);
    EXPECT_EQ(DueOf(1005), 20240420);
    // An item that is not on loan.
    EXPECT_EQ(renew.Get(out, "DEMO", 1001, 10, "00").status, kStatusFailed);
}

TEST_F(DemoDeskUtilityServicesTest, AHoldOfAnotherPatronIsACheckTheStaffMayConfirm) {
    auto& renew = C0440Request::Instance();
    // B1006 is lent to Ada with a hold for Dan.
    EXPECT_EQ(renew.Get(out, "DEMO", 1006, 10, "00").status, requests::kStatusFieldError);
    EXPECT_TRUE(renew.Confirmable());
    ASSERT_EQ(renew.Checks().All().size(), 1u);
    EXPECT_NE(renew.Checks().All()[0].find("P0004"), std::string::npos) << renew.Checks().All()[0];
    EXPECT_EQ(renew.GetRecord().patronId, "P0001") << "the outputs are filled for the checks' dialog";
}

TEST_F(DemoDeskUtilityServicesTest, RenewingAndChangingDueDatesAskForTheRenewFunction) {
    const requests::PrintoutParams params;
    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_EQ(C0440Request::Instance().Get(out, "DEMO", 1005, 10, "00").status, 0)
        << "the proposal is a read";
    EXPECT_NE(C0440Request::Instance().Put(out, "DEMO", 1005, 10, 20240420, 2359, "00", params).status, 0);
    Fill("WEST", "00", 20240101, 20240301, 20240401);
    EXPECT_EQ(C0428Request::Instance().Check(out, "DEMO").status, 0) << "counting is a read";
    EXPECT_NE(C0428Request::Instance().Change(out, "DEMO").status, 0);
    EXPECT_EQ(DueOf(1005), 20240201);
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    EXPECT_EQ(C0428Request::Instance().Change(out, "DEMO").status, 0) << out.errorText;
    EXPECT_EQ(DueOf(1005), 20240401);
}

TEST_F(DemoDeskUtilityServicesTest, DueDatesOfManyLoansAreCountedAndChangedOverPages) {
    // Sixty more loans in WEST, due with B1005, so that the answer comes in two pages.
    for (long doc = 3001; doc <= 3060; ++doc) {
        ASSERT_TRUE(database->Query(
            "INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) "
            "VALUES (?, ?, 10, 'WEST', 'Extra copy', '01', '', 'N', 'N')",
            {"X" + std::to_string(doc), doc}));
        ASSERT_TRUE(
            database->Query("INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) "
                            "VALUES ('P0004', ?, 10, 20240101, 20240210, 2359, '')",
                            {doc}));
    }
    auto& change = C0428Request::Instance();
    Fill("WEST", "00", 20240101, 20240301, 20240405);
    ASSERT_EQ(change.Check(out, "DEMO").status, 0) << out.errorText;
    EXPECT_EQ(change.FirstTotal(), 61);
    EXPECT_EQ(change.Pages(), 2u);
    EXPECT_EQ(DueOf(3001), 20240210) << "CHECK changes nothing";

    Fill("WEST", "00", 20240101, 20240301, 20240405);
    ASSERT_EQ(change.Change(out, "DEMO").status, 0) << out.errorText;
    EXPECT_EQ(change.FirstTotal(), 61);
    EXPECT_EQ(change.SecondTotal(), 61);
    EXPECT_EQ(DueOf(1005), 20240405);
    EXPECT_EQ(DueOf(3060), 20240405);
    EXPECT_EQ(DueOf(1006), 20991231) << "CHILD's loan is not WEST's";

    // Another item status finds none of them; CHILD's status 02 finds B1006.
    Fill("WEST", "02", 20240101, 20240501, 20240405);
    ASSERT_EQ(change.Check(out, "DEMO").status, 0);
    EXPECT_EQ(change.FirstTotal(), 0);
    Fill("CHILD", "02", 20990101, 20991231, 20990101);
    ASSERT_EQ(change.Check(out, "DEMO").status, 0);
    EXPECT_EQ(change.FirstTotal(), 1);

    // Field errors name the dialog's field: the sub-library (4), the span (2), the new
    // date (3).
    struct Case {
        const char* subLibrary;
        long from, to, newDue;
        long position;
    };
    for (const Case& c :
         {Case{"", 20240101, 20240301, 20240405, 4}, Case{"WEST", 20240301, 20240101, 20240405, 2},
          Case{"WEST", 20240101, 20240301, 20240101, 3}}) {
        Fill(c.subLibrary, "00", c.from, c.to, c.newDue);
        EXPECT_EQ(change.Change(out, "DEMO").status, requests::kStatusFieldError) << c.position;
        EXPECT_EQ(out.errorNumber, c.position);
    }
    EXPECT_EQ(DueOf(1005), 20240405);
}

TEST_F(DemoDeskUtilityServicesTest, TheOverrideLoginIsCheckedAndTheDepositoryStepAnswered) {
    auto& check = requests::C0185Request::Instance();
    EXPECT_EQ(check.Execute(out, "DEMO", "DEMO").status, 0) << out.errorText;
    ASSERT_TRUE(SetStaffLogin("CLERK", "wrong"));
    EXPECT_NE(check.Execute(out, "DEMO", "DEMO").status, 0);
    ASSERT_TRUE(SetStaffLogin("CLERK", kPassword));
    EXPECT_EQ(check.Execute(out, "DEMO", "DEMO").status, 0) << out.errorText;

    auto& depository = pelvo::C0446Request::Instance();
    EXPECT_EQ(depository.Execute(out, "DEMO", 1002, 10).status, 0) << out.errorText;
    EXPECT_EQ(depository.Execute(out, "DEMO", 999999, 1).status, kStatusFailed);
}

TEST_F(DemoDeskUtilityServicesTest, AnInHouseUseIsCountedForAnItemInTheHouse) {
    auto& use = pelvo::C0459Request::Instance();
    auto uses = [&] {
        auto row = database->QueryOne("SELECT COUNT(*) FROM in_house_use WHERE doc = 1001 AND seq = 10", {});
        return row ? (*row)[0].AsInteger() : -1;
    };
    ASSERT_EQ(use.Execute(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    ASSERT_EQ(use.Execute(out, "DEMO", 1001, 10).status, 0) << out.errorText;
    EXPECT_EQ(uses(), 2);
    // B1005 is on loan, and no item has key 999999/1.
    EXPECT_EQ(use.Execute(out, "DEMO", 1005, 10).status, kStatusFailed);
    EXPECT_EQ(use.Execute(out, "DEMO", 999999, 1).status, kStatusFailed);
    auto all = database->QueryOne("SELECT COUNT(*) FROM in_house_use", {});
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)[0].AsInteger(), 2);
}

}  // namespace
}  // namespace vorla::demo::test
