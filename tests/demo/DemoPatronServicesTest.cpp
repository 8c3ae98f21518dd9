// The demo server's patron list, patron record and addresses, the due-date
// table, the loan texts and the short loans through the clients' own requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/PatronRecordServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;

class DemoPatronServicesTest : public DemoFixture {};

// The name order files a patron under the surname: a surname typed as the start point
// lands on its patron, whatever the given name.
TEST_F(DemoPatronServicesTest, PatronListPagesByNameAndIdentifier) {
    C0107Request& list = C0107Request::Instance();
    list.Name(out, "DEMO", 'U', "B", true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The heading, then Cora Barred, Ben Blocked, Dan Holder, Ada Reader.
    ASSERT_EQ(list.Patrons().Size(), 5u);
    EXPECT_NE(list.Patrons().Texts()[0].find("Cora Barred"), std::string::npos);
    EXPECT_NE(list.Patrons().Texts()[1].find("Ben Blocked"), std::string::npos);
    EXPECT_NE(list.Patrons().Texts()[3].find("Ada Reader"), std::string::npos);
    for (const char* start : {"Reader", "reader", "Reader Ada", "Reader, Ada"}) {
        list.Name(out, "DEMO", 'U', start, true);
        ASSERT_EQ(out.status, 0) << out.errorText;
        ASSERT_GE(list.Patrons().Size(), 2u) << start;
        EXPECT_NE(list.Patrons().Texts()[0].find("Ada Reader"), std::string::npos) << start;
    }
    list.Ident(out, "DEMO", 'B', "", true);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // Borrowers only: Cora may not borrow.
    EXPECT_EQ(list.Patrons().Size(), 4u);
    list.Name(out, "DEMO", 'U', "Holder", false);
    ASSERT_EQ(out.status, 0) << out.errorText;
    // The heading, the partner library, Cora Barred and Ben Blocked before Dan Holder.
    EXPECT_EQ(list.Patrons().Size(), 4u);
}

// A patron with two addresses: both listed, each read by its number; a new one takes the
// next number, a change or deletion touches its own number alone, and a number the
// patron has not is refused.
TEST_F(DemoPatronServicesTest, APatronKeepsSeveralAddressesEachByItsNumber) {
    C0124Request addresses;
    addresses.Execute(out, "DEMO", "P0004");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(addresses.Addresses().Size(), 3u);  // the heading and two addresses
    EXPECT_NE(addresses.Addresses().Texts()[0].find("20 Station Road"), std::string::npos);
    EXPECT_NE(addresses.Addresses().Texts()[1].find("Northfield Works"), std::string::npos);

    C0125Request& address = C0125Request::Instance();
    address.Get(out, "DEMO", "P0004", 2);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(address.GetRecord().lines[1], "Northfield Works, Unit 3");
    EXPECT_EQ(address.GetRecord().addressType, 2);

    address.Default(out, "DEMO", "P0004", 0);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(address.GetRecord().addressNumber, 0);
    EXPECT_FALSE(address.GetRecord().lines[0].empty()) << "the name line is filled in";
    EXPECT_TRUE(address.GetRecord().lines[1].empty());

    auto added = MakeRecord<C0125Record>();
    added->patronId = "P0004";
    added->lines = {"Dan Holds", "1 Quay Steps", "Westhaven", "United Kingdom", ""};
    added->postalCode = "WH9 1QS";
    added->addressType = 2;
    address.New(out, "DEMO", "P0004", 0, added.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(address.GetRecord().addressNumber, 3);
    EXPECT_EQ(address.GetRecord().lines[1], "1 Quay Steps");

    added->addressNumber = 2;
    added->lines[1] = "Northfield Works, Unit 4";
    address.Replace(out, "DEMO", "P0004", 2, added.get());
    ASSERT_EQ(out.status, 0) << out.errorText;
    address.Delete(out, "DEMO", "P0004", 3);
    ASSERT_EQ(out.status, 0) << out.errorText;
    addresses.Execute(out, "DEMO", "P0004");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(addresses.Addresses().Size(), 3u);
    EXPECT_NE(addresses.Addresses().Texts()[0].find("20 Station Road"), std::string::npos)
        << "number 1 untouched";
    EXPECT_NE(addresses.Addresses().Texts()[1].find("Unit 4"), std::string::npos);

    for (int op : {C0125Request::kGet, C0125Request::kDelete}) {
        address.Execute(out, "DEMO", "P0004", 7, op);
        EXPECT_EQ(out.status, kStatusFailed) << op;
    }
    address.Replace(out, "DEMO", "P0004", 7, added.get());
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(database->QueryOne("SELECT COUNT(*) FROM patron_addresses WHERE patron = 'P0004'", {})
                  ->at(0)
                  .AsInteger(),
              2);
}

TEST_F(DemoPatronServicesTest, AChangedAddressIsKeptAcrossARestart) {
    C0121Request& record = C0121Request::Instance();
    record.Get(out, "DEMO", "P0001");
    ASSERT_EQ(out.status, 0) << out.errorText;

    C0125Request& address = C0125Request::Instance();
    address.Get(out, "DEMO", "P0001", 1);
    ASSERT_EQ(out.status, 0) << out.errorText;
    auto changed = MakeRecord<C0125Record>();
    changed->patronId = "P0001";
    changed->addressNumber = 1;
    changed->lines = {"Ada Reader", "4 Canal Walk", "Eastbridge", "United Kingdom", ""};
    changed->postalCode = "EB2 9ZZ";
    address.Replace(out, "DEMO", "P0001", 1, changed.get());
    ASSERT_EQ(out.status, 0) << out.errorText;

    StartServer();  // the server starts again on the same database
    C0124Request addresses;
    addresses.Execute(out, "DEMO", "P0001");
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(addresses.Addresses().Size(), 2u);  // the heading and the address
    EXPECT_NE(addresses.Addresses().Texts()[0].find("4 Canal Walk"), std::string::npos);
    EXPECT_NE(addresses.Addresses().Texts()[0].find("EB2 9ZZ"), std::string::npos);

    // An address without a street is refused and the kept one stays.
    changed->lines[1].clear();
    address.Replace(out, "DEMO", "P0001", 1, changed.get());
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_EQ(
        database->QueryOne("SELECT street FROM patron_addresses WHERE patron = 'P0001' AND number = 1", {})
            ->at(0)
            .AsText(),
        "4 Canal Walk");
    address.Get(out, "DEMO", "P9999", 1);
    EXPECT_EQ(out.status, kStatusFailed);
}

TEST_F(DemoPatronServicesTest, DueDatesFollowTheRulesUntilStaffSetThem) {
    pelvo::C0401Request& dates = pelvo::C0401Request::Instance();
    dates.Get(out, "DEMO", "MAIN", kToday);
    ASSERT_EQ(out.status, 0) << out.errorText;
    ASSERT_EQ(dates.Entries().size(), 4u);
    EXPECT_EQ(dates.Entries()[0].dueDate, 20240412);  // 28 days for an adult's regular loan
    dates.Entries()[0].dueDate = 20240420;
    dates.Entries()[0].changeFlag = "A";
    dates.Put(out, "DEMO", "MAIN", kToday);
    ASSERT_EQ(out.status, 0) << out.errorText;
    dates.Get(out, "DEMO", "MAIN", kToday);
    EXPECT_EQ(dates.Entries()[0].dueDate, 20240420);
    dates.Get(out, "DEMO", "WEST", kToday);
    EXPECT_EQ(dates.Entries()[0].dueDate, 20240412);  // another sub-library keeps the rule
    // A date before today names its entry.
    dates.Get(out, "DEMO", "MAIN", kToday);
    dates.Entries()[1].dueDate = 20240101;
    dates.Entries()[1].changeFlag = "A";
    dates.Put(out, "DEMO", "MAIN", kToday);
    EXPECT_EQ(out.status, kStatusField);
    EXPECT_EQ(dates.FailingEntry(), 2);
}

TEST_F(DemoPatronServicesTest, LoanTextsOfPatronAndItem) {
    pelvo::C0408Request& patronLoan = pelvo::C0408Request::Instance();
    patronLoan.Execute(out, "DEMO", 1005, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_NE(patronLoan.DetailText().find("Overdue"), std::string::npos) << patronLoan.DetailText();
    pelvo::C0462Request& itemLoan = pelvo::C0462Request::Instance();
    itemLoan.Execute(out, "DEMO", 1006, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_TRUE(itemLoan.Renewable());
    EXPECT_NE(itemLoan.LoanText().find("Ada Reader"), std::string::npos);
    itemLoan.Execute(out, "DEMO", 1002, 10);
    ASSERT_EQ(out.status, 0) << out.errorText;
    EXPECT_FALSE(itemLoan.Renewable());
    patronLoan.Execute(out, "DEMO", 1002, 10);
    EXPECT_EQ(out.status, kStatusFailed);
}

}  // namespace
}  // namespace vorla::demo::test
