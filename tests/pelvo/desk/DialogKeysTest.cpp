// The circulation dialogs that bind their own keys (fast circulation, offline
// circulation, short loans): their keys are in the frame's accelerator table while
// they are open, and opening them again and again leaves the table as it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PelvoFrameFixture.h"
#include "commands/AccelTable.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/desk/OfflinePelvoDlg.h"
#include "pelvo/desk/ShortLoanDlg.h"
#include "pelvo/requests/PatronLoanRecords.h"
#include "support/StandInServiceFixture.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr unsigned kF5 = 116, kF6 = 117, kF7 = 118;

std::vector<AccelEntry> Entries(const AccelTable& table) {
    std::vector<AccelEntry> entries;
    for (int i = 0; i < table.Count(); ++i) entries.push_back(*table.EntryAt(i));
    return entries;
}

class DialogKeysTest : public PelvoFrameFixture {};

TEST_F(DialogKeysTest, OpeningADialogAgainAndAgainLeavesTheTableAsItWas) {
    ASSERT_TRUE(StartFrame());
    Reply<C0417Record>("", [](C0417Record& r) {
        r.lineCount = 1;
        r.lines = vorla::test::Entries({"FORMAT"});
    });
    AccelTable* table = GetAccelTable();
    ASSERT_NE(table, nullptr);

    struct Key {
        unsigned key;
        int command;
    };
    const struct {
        const char* name;
        std::function<void(win::Window*)> run;
        std::vector<Key> keys;
    } cases[] = {
        {"fast", RunFastPelvoDlg,
         {{kF5, FastPelvoDlg::kItemLoan}, {kF6, FastPelvoDlg::kItemReturn}, {kF7, FastPelvoDlg::kEndSession}}},
        {"offline", RunOfflinePelvoDlg,
         {{kF5, OfflinePelvoDlg::kItemLoan}, {kF6, OfflinePelvoDlg::kItemReturn}, {kF7, OfflinePelvoDlg::kEndSession}}},
        {"short loan", RunShortLoanDlg, {{kF7, ShortLoanDlg::kEndSession}}},
    };
    const std::vector<AccelEntry> before = Entries(*table);
    // More openings than the table has room for, were every opening to add its keys.
    const int openings = AccelTable::kMaxEntries;
    for (const auto& c : cases) {
        int opened = 0;
        for (int i = 0; i < openings; ++i) {
            script_->OnDialog([&](win::Dialog& d) {
                ++opened;
                const AccelHandle* handle = table->GetHandle();
                ASSERT_NE(handle, nullptr);
                EXPECT_EQ(table->Count(), static_cast<int>(before.size() + c.keys.size())) << c.name;
                // The dialog's own bindings come after the frame's.
                for (size_t k = 0; k < c.keys.size(); ++k) {
                    const AccelEntry* entry = table->EntryAt(static_cast<int>(before.size() + k));
                    ASSERT_NE(entry, nullptr);
                    EXPECT_EQ(entry->command, c.keys[k].command) << c.name;
                    EXPECT_EQ(entry->key, c.keys[k].key) << c.name;
                }
                d.EndDialog(win::cmd::Cancel);
            });
            c.run(frame_.get());
        }
        EXPECT_EQ(opened, openings) << c.name;
        EXPECT_EQ(Entries(*table), before) << c.name;
        // A key bound by the frame after the openings still finds room.
        EXPECT_TRUE(table->Add(40000, "CTRL+SHIFT+VK_F12", true)) << c.name;
        EXPECT_TRUE(table->RemoveCommand(40000)) << c.name;
    }
}

}  // namespace
