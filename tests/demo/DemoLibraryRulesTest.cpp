// The library's rules at the desk, decided by the records the desk edits: a patron's
// blocks derived at each check from the local and global records and the cash account,
// each named with its reason; the Holds privilege; the server's day against the card's
// expiry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemoFixture.h"
#include "circulation/HoldServices.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::requests;
using namespace vorla::pelvo;

class DemoLibraryRulesTest : public DemoFixture {
  protected:
    // The reason a loan of `barcode` to `patron` is refused with; empty when it is made.
    std::string LoanRefusal(const std::string& patron, const std::string& barcode) {
        C0441Request loan;
        PrintoutParams params;
        loan.Execute(out, "DEMO", patron, "DEMO", barcode, "00", false, false, params, nullptr);
        if (out.status != 0)
            return out.status == kStatusField ? "blocked" : out.errorText;
        std::string text, code;
        if (!loan.FindCondition("LOAN-ENABLED", &text, &code))
            return code + " " + text;
        return {};
    }
    // The patron's MAIN local record read, changed and saved as the local record form does.
    void ChangeLocal(const std::string& patron, const std::function<void(C0439Record&)>& change) {
        C0439Request& local = C0439Request::Instance();
        ASSERT_EQ(local.Get(out, "DEMO", patron, "MAIN").status, 0) << out.errorText;
        change(local.GetRecord());
        ASSERT_EQ(local.Put(out, "DEMO", patron, "MAIN", 1).status, 0) << out.errorText;
    }
    std::string PatronRow(const std::string& patron) {
        auto row = database->QueryOne("SELECT may_borrow || ' ' || block_code FROM patron WHERE id = ?", {patron});
        return row ? (*row)[0].AsText() : std::string();
    }
};

// Cora Barred (P0003) is barred for reasons her local record shows: her card ran out at the
// end of 2023, her status is 09, and a record never saved has no loan privilege at that
// status. The patron check lists them all, none to override; each change saved at the desk
// lifts one, and the loan names the next until the last is gone.
TEST_F(DemoLibraryRulesTest, CorasBlocksLiftAsTheDeskRenewsTheCardAndChangesHerRecord) {
    C0404Request check;
    ASSERT_EQ(check.Recheck(out, "DEMO", "P0003").status, 0) << out.errorText;
    EXPECT_FALSE(check.PatronFlag()) << "nothing here staff may override";
    std::string listed;
    for (std::size_t i = 0; i < check.Items().Lines(); ++i)
        listed += check.Items().Line(i) + "\n";
    for (const char* reason : {"Registration expired", "Patron status: Barred", "Loans not permitted"})
        EXPECT_NE(listed.find(reason), std::string::npos) << reason << " in\n" << listed;
    C0438Request panel;
    panel.Load(out, "DEMO", "P0003", 'L', nullptr);
    EXPECT_TRUE(panel.Borrower()) << "the desk shows her and her blocks";

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* refusal;  // the reason of the next loan, empty: lent
    };
    const Step steps[] = {
        {"as seeded", [] {}, "EXP"},
        {"the card renewed",
         [&] {
             C0439Request& local = C0439Request::Instance();
             ASSERT_EQ(local.RenewG(out, "DEMO", "P0003", "MAIN").status, 0) << out.errorText;
             ASSERT_EQ(local.RenewP(out, "DEMO", "P0003", "MAIN").status, 0) << out.errorText;
         },
         "Patron status: Barred"},
        {"status 09 to 01", [&] { ChangeLocal("P0003", [](C0439Record& r) { r.status = "01"; }); },
         "Loans not permitted"},
        {"Loans Yes", [&] { ChangeLocal("P0003", [](C0439Record& r) { r.loanPermission = "Y"; }); }, ""},
    };
    for (const Step& s : steps) {
        s.change();
        const std::string refusal = LoanRefusal("P0003", "B1001");
        if (*s.refusal == '\0')
            EXPECT_EQ(refusal, "") << s.what;
        else
            EXPECT_NE(refusal.find(s.refusal), std::string::npos) << s.what << ": " << refusal;
    }
    EXPECT_EQ(PatronRow("P0003"), "Y ");
    ASSERT_EQ(check.Recheck(out, "DEMO", "P0003").status, 0) << out.errorText;
    EXPECT_TRUE(check.PatronFlag());
    // After a restart the records still say so.
    StartServer();
    EXPECT_EQ(LoanRefusal("P0003", "B1002"), "");
}

// A card that ran out before the server's day stops the loan with its reason; renewing it
// lets the next one through. A patron whose Holds privilege is No gets no hold.
TEST_F(DemoLibraryRulesTest, AnExpiredCardAndAHoldWithoutThePrivilegeAreRefused) {
    ChangeLocal("P0004", [](C0439Record& r) { r.expiryDate = 20250101; });
    EXPECT_EQ(LoanRefusal("P0004", "B1001"), "");  // the server's day is 15-03-2024
    ChangeLocal("P0004", [](C0439Record& r) { r.expiryDate = 20240101; });
    EXPECT_NE(LoanRefusal("P0004", "B1001").find("Registration expired"), std::string::npos);
    EXPECT_EQ(PatronRow("P0004"), "N EXP");

    ChangeLocal("P0004", [](C0439Record& r) {
        r.expiryDate = 20250101;
        r.holdsPermission = "N";
    });
    EXPECT_EQ(LoanRefusal("P0004", "B1001"), "");
    const auto holds = [&] {
        auto row = database->QueryOne("SELECT COUNT(*) FROM hold WHERE patron = 'P0004'", {});
        return row ? (*row)[0].AsInteger() : -1;
    };
    const auto before = holds();
    C0419Request& hold = C0419Request::Instance();
    ASSERT_EQ(hold.Get(out, "DEMO", "P0004", 1009, 10, false).status, 0) << out.errorText;
    hold.Put(out, "DEMO", "P0004", 1009, 10, false);
    EXPECT_EQ(out.status, kStatusFailed);
    EXPECT_NE(out.errorText.find("may not place holds"), std::string::npos) << out.errorText;
    EXPECT_EQ(holds(), before);
    ChangeLocal("P0004", [](C0439Record& r) { r.holdsPermission = "Y"; });
    ASSERT_EQ(hold.Get(out, "DEMO", "P0004", 1009, 10, false).status, 0) << out.errorText;
    hold.Put(out, "DEMO", "P0004", 1009, 10, false);
    EXPECT_EQ(out.status, 0) << out.errorText;
    EXPECT_EQ(holds(), before + 1);
}

// A delinquency on the local record and a debt over the library's fine limit are blocks
// staff may override, listed with their texts; paid down to the limit, the fines' goes.
TEST_F(DemoLibraryRulesTest, DelinquenciesAndFinesAreBlocksStaffMayOverride) {
    ChangeLocal("P0004", [](C0439Record& r) {
        r.delinquencies[0].code = 3;
        r.delinquencies[0].note = "Noise in the reading room";
    });
    EXPECT_EQ(LoanRefusal("P0004", "B1001"), "blocked");
    C0404Request check;
    ASSERT_EQ(check.Recheck(out, "DEMO", "P0004").status, 0) << out.errorText;
    EXPECT_TRUE(check.PatronFlag()) << "staff may override it";
    ASSERT_EQ(check.Items().Lines(), 2u);  // the heading, the block
    EXPECT_NE(check.Items().Line(1).find("Noise in the reading room"), std::string::npos);
    EXPECT_EQ(PatronRow("P0004"), "Y 03");
    ChangeLocal("P0004", [](C0439Record& r) { r.delinquencies[0] = {}; });
    EXPECT_EQ(LoanRefusal("P0004", "B1001"), "");

    // Ben (P0002) owes 12.50, over the limit of 10.00.
    EXPECT_EQ(LoanRefusal("P0002", "B1002"), "blocked");
    database->Query("UPDATE setup SET value = '1250' WHERE name = 'FINE-LIMIT'", {});
    EXPECT_EQ(LoanRefusal("P0002", "B1002"), "");
}

}  // namespace
}  // namespace vorla::demo::test
