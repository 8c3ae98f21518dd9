// Permissions by sub-library beyond lending and returning, against the demo server through
// the clients' own requests: the privileges dialog's list of a function (C0610
// "ADD-SUBLIB") decides renewing a loan (C0440 "PUT", by the item's sub-library), the due
// dates of a sub-library's loans (C0428 "CHANGE"), a patron's local record (C0439) and
// the opening hours of a sub-library (C0481 "PERMISSION", "PUT"): an entry allows or
// denies the function there alone; without one the library-wide permission holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DemoFixture.h"
#include "core/SessionValues.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "pelvo/requests/LoanServices.h"
#include "pelvo/requests/PatronServices.h"
#include "pelvo/requests/UtilityServices.h"
#include "requests/PrintoutParams.h"
#include "requests/StaffPermissionServices.h"

namespace vorla::demo::test {
namespace {

using pelvo::C0428Request;
using pelvo::C0440Request;
using requests::C0610Request;
using requests::SubLibraryFlag;

class DemoSubLibraryPermissionTest : public DemoFixture {
  protected:
    // As the library administrator, the user's list of the function, then back to the user.
    void Permit(const std::string& user, const std::string& group, const std::string& function,
                const std::vector<SubLibraryFlag>& list) {
        ASSERT_TRUE(SetStaffLogin("DEMO", kPassword));
        C0610Request::Instance().AddSublib(out, "DEMO", user, "DEMO", group, function, list);
        ASSERT_EQ(out.status, 0) << out.errorText;
        ASSERT_TRUE(SetStaffLogin(user, kPassword));
    }
    static void FillDueDates(const std::string& subLibrary) {
        C0428Request& change = C0428Request::Instance();
        change.ResetRecord();
        pelvo::C0428Record& r = change.GetRecord();
        r.subLibrary = subLibrary, r.itemStatus = "00";
        r.fromDate = 20240101, r.fromHour = 0, r.toDate = 20240301, r.toHour = 2359;
        r.newDueDate = 20240401, r.newDueHour = 2359;
    }
    long DueOf(long doc) {
        auto row = database->QueryOne("SELECT due_date FROM loan WHERE doc = ? AND seq = 10", {doc});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1;
    }
    const requests::PrintoutParams params;
};

TEST_F(DemoSubLibraryPermissionTest, RenewingDecidesByTheSubLibraryOfTheItemOrOfTheRequest) {
    // B1005 (doc 1005) is a west branch item on loan.
    auto renew = [&] {
        return C0440Request::Instance().Put(out, "DEMO", 1005, 10, 20240420, 2359, "00", params).status;
    };
    // The clerk renews everywhere, but not in the west branch once the list denies it there.
    Permit("CLERK", "CIRC", "RENEW", {{"WEST", "N"}});
    EXPECT_NE(renew(), 0);
    EXPECT_NE(out.errorText.find("sub-library"), std::string::npos) << out.errorText;
    FillDueDates("WEST");
    EXPECT_NE(C0428Request::Instance().Change(out, "DEMO").status, 0);
    EXPECT_EQ(DueOf(1005), 20240201) << "nothing changed";
    FillDueDates("MAIN");
    EXPECT_EQ(C0428Request::Instance().Change(out, "DEMO").status, 0) << out.errorText;
    // The cataloguer may not renew, but may in the west branch once the list allows it there.
    ASSERT_TRUE(SetStaffLogin("CATALOG", kPassword));
    EXPECT_NE(renew(), 0);
    Permit("CATALOG", "CIRC", "RENEW", {{"WEST", "Y"}});
    EXPECT_EQ(renew(), 0) << out.errorText;
    FillDueDates("MAIN");
    EXPECT_NE(C0428Request::Instance().Change(out, "DEMO").status, 0) << "nor elsewhere";
}

TEST_F(DemoSubLibraryPermissionTest, TheOpeningHoursOfASubLibraryFollowItsPermission) {
    auto& hours = pelvo::C0481Request::Instance();
    const struct {
        const char* user;
        std::vector<SubLibraryFlag> list;
        const char* sub;
        const char* update;
    } cases[] = {
        {"DEMO", {}, "MAIN", "Y"},
        {"CLERK", {}, "MAIN", "N"},
        {"CLERK", {{"WEST", "Y"}}, "WEST", "Y"},
        {"CLERK", {{"WEST", "Y"}}, "MAIN", "N"},
        {"DEMO", {{"CHILD", "N"}}, "CHILD", "N"},
        {"DEMO", {{"CHILD", "N"}}, "WEST", "Y"},
    };
    for (const auto& c : cases) {
        Permit(c.user, "CIRC", "HOURS", c.list);
        ASSERT_EQ(hours.Permission(out, "DEMO", "G1", c.sub).status, 0) << out.errorText;
        EXPECT_EQ(hours.GetRecord().viewPermission, "Y") << c.user << " " << c.sub;
        EXPECT_EQ(hours.GetRecord().updatePermission, c.update) << c.user << " " << c.sub;
    }
}

// A denial in one sub-library refuses the request acting there, naming the sub-library, and
// leaves the same request elsewhere to the library-wide permission (DEMO holds them all).
TEST_F(DemoSubLibraryPermissionTest, ADenialInASubLibraryRefusesWhatActsThereAlone) {
    auto item = [&](const std::string& barcode) {
        auto row = database->QueryOne("SELECT doc, seq FROM item WHERE barcode = ?", {barcode});
        EXPECT_TRUE(row) << barcode;
        return row ? std::make_pair(static_cast<long>((*row)[0].AsInteger()),
                                    static_cast<long>((*row)[1].AsInteger()))
                   : std::make_pair(0L, 0L);
    };
    const auto local = [&](const std::string& sub) {
        auto& record = pelvo::C0439Request::Instance();
        EXPECT_EQ(record.Get(out, "DEMO", "P0001", sub).status, 0) << sub << ": " << out.errorText;
        return record.Put(out, "DEMO", "P0001", sub, 1).status;
    };
    const auto lost = [&](const std::string& barcode) {
        const auto [doc, seq] = item(barcode);
        return pelvo::C0423Request::Instance().Lost(out, "DEMO", doc, seq, vorla::Money{}).status;
    };
    const struct {
        const char* group;
        const char* function;
        const char* denied;
        std::function<long()> there, elsewhere;
    } cases[] = {
        {"PATRON", "PATRON-EDIT", "WEST", [&] { return local("WEST"); }, [&] { return local("MAIN"); }},
        {"CIRC", "RETURN", "WEST", [&] { return lost("B1005"); }, [&] { return lost("B1006"); }},
    };
    for (const auto& c : cases) {
        Permit("DEMO", c.group, c.function, {{c.denied, "N"}});
        EXPECT_NE(c.there(), 0) << c.function;
        EXPECT_NE(out.errorText.find("sub-library"), std::string::npos)
            << c.function << ": " << out.errorText;
        c.elsewhere();
        EXPECT_EQ(out.errorText.find("sub-library"), std::string::npos)
            << c.function << ": " << out.errorText;
        Permit("DEMO", c.group, c.function, {});
        c.there();
        EXPECT_EQ(out.errorText.find("sub-library"), std::string::npos)
            << c.function << ": " << out.errorText;
    }
}

}  // namespace
}  // namespace vorla::demo::test
