// Permissions by sub-library beyond lending and returning, against the demo server through
// the clients' own requests: the privileges dialog's list of a function (C0610
// "ADD-SUBLIB") decides renewing a loan (C0440 "PUT", by the item's sub-library), the due
// dates of a sub-library's loans (C0428 "CHANGE"), a patron's local record (C0439) and
// the opening hours of a sub-library (C0481 "PERMISSION", "PUT"): an entry allows or
// denies the function there alone; without one the library-wide permission holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoFixture.h"
#include "core/SessionValues.h"
#include "pelvo/requests/DeskAdminServices.h"
#include "pelvo/requests/LoanServices.h"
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
    auto renew = [&] { return C0440Request::Instance().Put(out, "DEMO", 1005, 10, 20240420, 2359, "00", params).status; };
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
        {"DEMO", {}, "MAIN", "Y"},           {"CLERK", {}, "MAIN", "N"},
        {"CLERK", {{"WEST", "Y"}}, "WEST", "Y"}, {"CLERK", {{"WEST", "Y"}}, "MAIN", "N"},
        {"DEMO", {{"CHILD", "N"}}, "CHILD", "N"}, {"DEMO", {{"CHILD", "N"}}, "WEST", "Y"},
    };
    for (const auto& c : cases) {
        Permit(c.user, "CIRC", "HOURS", c.list);
        ASSERT_EQ(hours.Permission(out, "DEMO", "G1", c.sub).status, 0) << out.errorText;
        EXPECT_EQ(hours.GetRecord().viewPermission, "Y") << c.user << " " << c.sub;
        EXPECT_EQ(hours.GetRecord().updatePermission, c.update) << c.user << " " << c.sub;
    }
}

}  // namespace
}  // namespace vorla::demo::test
