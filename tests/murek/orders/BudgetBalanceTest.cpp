// The shared budget list opened in the acquisitions client: its Balance button is
// usable and shows the budget's balance page in the text display the common start
// gives every client.
#include <gtest/gtest.h>

#include <cstdio>

#include "AcquisitionsFrameFixture.h"
#include "clientstart/ClientStart.h"
#include "forms/AListBox.h"
#include "picklists/BudgetListDlg.h"
#include "requests/PickListServices.h"
#include "requests/VendorServices.h"
#include "search/TextDisplayDlg.h"

namespace {

namespace win = vorla::win;
using vorla::requests::C0115Record;
using vorla::requests::C0116Record;

// A list line: one cell showing the key, then the key.
std::string Line(const std::string& key) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%04d%03d", static_cast<int>(13 + key.size()), 100);
    return std::string("001L") + entry + "L01C01" + key + key;
}

class BudgetBalanceTest : public AcquisitionsFrameFixture {};

TEST_F(BudgetBalanceTest, BalanceShowsTheTextDisplay) {
    RegisterCommonStart();
    ASSERT_TRUE(StartFrame());
    Reply<C0116Record>("", [](C0116Record& r) {
        std::string b1 = "B1";
        b1.resize(50, ' ');
        r.entryCount = 2;
        r.more = "N";
        r.entries = vorla::test::Entries({Line("HEADER"), Line(b1 + "SUB01XX")});
    });
    Reply<C0115Record>("", [](C0115Record& r) { r.balancePage = "<p>Balance of B1: 120.00</p>"; });
    bool balanceEnabled = false;
    std::string shown;
    script_->OnDialog([&](win::Dialog& d) {
        balanceEnabled = d.Item(kBudgetListBalance) != nullptr && d.Item(kBudgetListBalance)->IsEnabled();
        d.SendCommand(kBudgetListBalance, 0, d.Item(kBudgetListBalance));
        win::PumpWaitingMessages();
        d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
    });
    script_->OnDialog([&](win::Dialog& d) {
        if (auto* display = dynamic_cast<TextDisplayDlg*>(&d))
            shown = display->Text();
        d.SendCommand(win::cmd::Cancel, 0, d.Item(win::cmd::Cancel));
    });
    std::string code, sub, two;
    RunBudgetListDlg(frame_.get(), "LIB01", 0, 0, &code, &sub, &two);
    EXPECT_TRUE(balanceEnabled);
    EXPECT_NE(shown.find("Balance of B1"), std::string::npos) << shown;
    EXPECT_TRUE(script_->AllUsed());
}

}  // namespace
