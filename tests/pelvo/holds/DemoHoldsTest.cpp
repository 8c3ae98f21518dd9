// The hold pages of the circulation client in this process against the demo server: the
// seeded holds on both pages, and a hold placed from the item tree, changed on the
// patron's page and deleted with its letter, read back from the server's database.
#include <gtest/gtest.h>

#include "DemoHoldsDeskFixture.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/holds/DeletionNoteDialog.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/HoldShelfLists.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/holds/UserNorrel.h"
#include "pelvo/desk/FastPelvoDlg.h"
#include "pelvo/holds/ItemHoldList.h"
#include "pelvo/holds/UserHold.h"
#include "pelvo/patrons/ItemForms.h"
#include "platform/win/Dialog.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// Works the hold and interlibrary pages by sending them the window messages a click or an edit
// would cause, then checks the outcome twice: on the page and by SQL in the server's database.
// Answers to dialogs and message boxes are queued on script_ before the call that opens them, so
// the order of queueing has to match the order of opening. ItemHolds and PatronHolds move the
// frame to the right page and reload it. What the desk prints ends up in two lists, file names in
// printed_ and printout names in printouts_, both growing over a whole test.
class DemoHoldsTest : public DemoHoldsDeskFixture {
  protected:
    void AddHooks(DeskOutputHooks& hooks) override {
        // Runs from the base SetUp before the hooks are handed to the desk, and adds to the
        // printFile hook already set there. The name arrives as a view, so it is copied into a
        // string that outlives the call.
        hooks.loadPrintout = [this](std::string_view name) { printouts_.emplace_back(name); };
    }

    // The barcode is loaded on page 0 and confirmed in the shared context before the switch to
    // page 2, so the hold list has its item. The refresh makes a second call for the same item
    // show what was stored in between.
    ItemHoldList& ItemHolds(const std::string& barcode) {
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
        frame_->LoadItemOnItemTab(barcode);
        EXPECT_EQ(GetCirculationContext()->itemBarcode, barcode);
        frame_->ShowMainTab(PelvoMainFrame::kItemTab, 2);
        auto* list = frame_->ItemPages().ViewAs<ItemHoldList>("ItemHoldList");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    // The patron has to be loaded into the context before the tab is shown, because the page lists
    // the holds of the context's patron. The returned page belongs to the frame.
    UserHold& PatronHolds(const std::string& patron) {
        CirculationContext& c = *GetCirculationContext();
        EXPECT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, patron, true), 0);
        frame_->ShowMainTab(PelvoMainFrame::kUserTab, 3);
        auto* list = frame_->UserPages().ViewAs<UserHold>("UserHold");
        EXPECT_NE(list, nullptr);
        list->RefreshForm();
        return *list;
    }
    // The count comes back as text, so callers compare it with "0" or "1" and not with a number.
    std::string HoldsOf(const std::string& patron, long doc) {
        return Stored("SELECT COUNT(*) FROM hold WHERE patron = ? AND doc = ?", {patron, doc});
    }

    // Text for failed checks: unexpected events stand in square brackets and message boxes in
    // braces, so one of each reads "[x] {y} ". It is empty when neither occurred.
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }

    std::vector<std::string> printouts_;
};

// No line is selected by the test on either page, so a refresh alone has to set the current key
// and, on the item's page, fill the detail view.
TEST_F(DemoHoldsTest, TheSeededHoldsShowOnBothPages) {
    UserHold& patron = PatronHolds("P0004");
    EXPECT_EQ(patron.List().LineCount(), 4);  // three holds and a title request
    EXPECT_EQ(patron.Key().documentNumber, 1003);
    ItemHoldList& item = ItemHolds("B1006");
    ASSERT_EQ(item.List().LineCount(), 1);
    EXPECT_EQ(item.Key().documentNumber, 1006);
    auto* detail = frame_->ItemPages().ViewAs<ItemHoldListExpand>("ItemHoldListExpand");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->Loaded());
    EXPECT_EQ(detail->Child(6746)->Text(), "P0004");
    EXPECT_EQ(detail->Child(6810)->Text(), "Needed for a course");
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoHoldsTest, AHoldIsPlacedChangedAndDeletedWithItsLetter) {
    ItemHoldList& item = ItemHolds("B1002");
    EXPECT_EQ(item.List().LineCount(), 0);
    // The item's hold button: the patron first, then the proposal, then OK.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(UserItemDialog::kPatron)->SetText("P0001");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // Answers the second dialog, which must already carry the patron entered in the first one and
    // the name looked up for that patron.
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(ItemCreateHold::kPatron)->Text(), "P0001");
        EXPECT_EQ(d.Item(ItemCreateHold::kPatronName)->Text(), "Ada Reader");
        d.Item(ItemCreateHold::kNote1)->SetText("For the reading group");
        d.SendCommand(ItemCreateHold::kOk, 0, d.Item(ItemCreateHold::kOk));
        // If OK is refused the dialog stays open. Ending it here lets the runner return, and the
        // test then fails on its result instead of waiting.
        if (!d.IsEnded())
            d.EndDialog(win::cmd::Cancel);
    });
    const auto& run = GetItemRequestRunners().hold;
    // The runner is a callable that may be empty, so the test stops here before calling it.
    ASSERT_TRUE(static_cast<bool>(run));
    EXPECT_EQ(run(frame_.get(), 1002, 10), 1) << Said();
    EXPECT_EQ(HoldsOf("P0001", 1002), "1");
    // The note is kept in hold_request and the patron and document in hold, so the two rows are
    // joined on their shared id.
    EXPECT_EQ(Stored("SELECT r.note1 FROM hold JOIN hold_request r ON r.id = hold.id WHERE hold.patron = ? AND "
                     "hold.doc = ?",
                     {"P0001", 1002}),
              "For the reading group");

    // On the patron's page, changed there.
    UserHold& patron = PatronHolds("P0001");
    ASSERT_EQ(patron.List().LineCount(), 1);
    auto* detail = frame_->UserPages().ViewAs<UserHoldExpand>("UserHoldExpand");
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->Loaded());
    detail->Child(6781)->SetText("Call before noon");
    detail->Child(6834)->SetText("WEST");
    // Both fields have their text before the change is announced. Only 6781 is announced, yet the
    // pickup place in 6834 must be saved too, as the last check on this page shows. The button has
    // to be enabled before the click is sent.
    detail->Send(win::msg::Command, win::MakeWParam(6781, win::notify::EditChange), 0);
    detail->Send(win::msg::ValueChanged, static_cast<win::WParam>(6781), 0);
    ASSERT_TRUE(detail->Child(UserHoldExpand::kUpdate)->IsEnabled());
    detail->Send(win::msg::Command, win::MakeWParam(UserHoldExpand::kUpdate, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT r.note2 FROM hold JOIN hold_request r ON r.id = hold.id WHERE hold.patron = ? AND "
                     "hold.doc = ?",
                     {"P0001", 1002}),
              "Call before noon");
    // Unlike the notes, the pickup place is read from the hold row itself, so one update has to
    // reach both tables.
    EXPECT_EQ(Stored("SELECT pickup FROM hold WHERE patron = ? AND doc = ?", {"P0001", 1002}), "WEST");

    // Deleted from the item's page with its letter.
    ItemHoldList& again = ItemHolds("B1002");
    // The frame was on the patron's tab, so the item was loaded again; exactly one hold must be
    // there before the deletion.
    ASSERT_EQ(again.List().LineCount(), 1);
    // Deleting asks twice: a message box, answered Yes, and then a dialog for the note. Both
    // answers must be waiting before the click is sent.
    script_->AnswerMessageBox(win::cmd::Yes);
    script_->OnDialog([](win::Dialog& d) {
        d.Item(DeletionNoteDialog::kNote)->SetText("Not available before the term ends");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    again.Send(win::msg::Command, win::MakeWParam(ItemHoldList::kDelete, win::notify::Clicked), 0);
    EXPECT_EQ(HoldsOf("P0001", 1002), "0");
    // No refresh is called after the click, so the deletion itself has to empty the list.
    EXPECT_EQ(again.List().LineCount(), 0);
    // The letter to the patron is printed, once, and is in the print history.
    EXPECT_EQ(printed_.size(), 1u);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM printout WHERE kind = ?", {std::string("cancel-letter")}), "1");
    // Searched for and not compared by position, since other printouts may have been loaded
    // earlier in the test.
    EXPECT_NE(std::find(printouts_.begin(), printouts_.end(), "HoldDelete"), printouts_.end());
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoHoldsTest, ThePatronsNewInterlibraryRequestIsCancelledAndTheLoanRenewed) {
    CirculationContext& c = *GetCirculationContext();
    ASSERT_EQ(c.LoadPatron(frame_.get(), c.libraryCode, "P0004", true), 0);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 5);
    auto* page = frame_->UserPages().ViewAs<UserNORREL>("UserNORREL");
    ASSERT_NE(page, nullptr);
    page->RefreshForm();
    // In number order: the request sent to a lender, the new one, the one on loan.
    ASSERT_EQ(page->List().LineCount(), 3) << Said();
    EXPECT_EQ(page->Key().status, "SV");
    // Setting the selection from code sends no notification in Windows, so the page is told with a
    // separate message; without it the key would stay on the earlier line.
    const auto select = [&](int line) {
        page->List().SetCurSel(line);
        page->Send(win::msg::Command, win::MakeWParam(UserNORREL::kList, win::notify::ListSelChange), 0);
    };
    select(1);
    ASSERT_EQ(page->Key().status, "NEW");
    EXPECT_TRUE(page->Child(UserNORREL::kCancel)->IsEnabled());
    // Kept before the click, because the page's key may have changed once the request is
    // cancelled.
    const long cancelled = page->Key().requestNumber;
    script_->AnswerMessageBox(win::cmd::Yes);
    page->Send(win::msg::Command, win::MakeWParam(UserNORREL::kCancel, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT status FROM ill_request WHERE number = ?", {cancelled}), "CLS") << Said();
    // The cancellation's slip the server made is printed, once, and is in the print history.
    EXPECT_EQ(printed_.size(), 1u) << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM printout WHERE kind = 'ill-cancel'", {}), "1");
    EXPECT_NE(std::find(printouts_.begin(), printouts_.end(), "BorCancelReq"), printouts_.end());
    select(2);
    ASSERT_EQ(page->Key().status, "LON");
    ASSERT_TRUE(page->Child(UserNORREL::kRenew)->IsEnabled());
    const long renewed = page->Key().requestNumber;
    // The cast is to a reference, so a different dialog in this place throws instead of being
    // renewed by mistake.
    script_->OnDialog([](win::Dialog& d) { dynamic_cast<NorrelRenewDlg&>(d).OnRenew(); });
    page->Send(win::msg::Command, win::MakeWParam(UserNORREL::kRenew, win::notify::Clicked), 0);
    EXPECT_EQ(Stored("SELECT status FROM ill_request WHERE number = ?", {renewed}), "RNA") << Said();
    // The page's own key must show the new status without a refresh from the test.
    EXPECT_EQ(page->Key().status, "RNA");
    // The renewal slip the server made is printed, once, and is in the print history.
    EXPECT_EQ(printed_.size(), 2u) << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM printout WHERE kind = 'renewal'", {}), "1");
    EXPECT_NE(std::find(printouts_.begin(), printouts_.end(), "BorRenew"), printouts_.end());
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(DemoHoldsTest, TheWaitingSlipOfAnItemsRequestGoesThroughTheFramesCommand) {
    // B1006 is on loan with a hold for Dan still waiting.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(kReturnPromptEdit)->SetText("B1006");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    // Both start at -1, which no line count can be, so the checks fail if the list never opens.
    int lines = -1, after = -1;
    script_->OnDialog([&](win::Dialog& d) {
        auto& list = dynamic_cast<HoldNotFilledList&>(d);
        // Counted before and after printing: both must be 1, since printing the slip leaves the
        // waiting hold in the list.
        lines = list.HoldLineCount();
        d.SendCommand(kHoldPrint, 0, d.Item(kHoldPrint));
        after = list.HoldLineCount();
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });
    // A zero high word marks the command as coming from a menu. The handlers queued above answer
    // the dialogs in turn: the barcode prompt, the list, and a last one that is cancelled.
    frame_->Send(win::msg::Command, win::MakeWParam(pelvocmd::PrintHoldWait, 0), 0);
    EXPECT_EQ(lines, 1) << Said();
    EXPECT_EQ(after, 1) << Said();
    EXPECT_TRUE(script_->MessageBoxes().empty()) << Said();
    EXPECT_NE(std::find(printouts_.begin(), printouts_.end(), "HoldWait"), printouts_.end());
}

}  // namespace
}  // namespace vorla::demo::test
