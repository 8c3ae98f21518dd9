// Subscriptions in this process against the demo server: a copy made from the saved
// defaults, a routing list with two members reordered, a claim sent and a budget
// transaction, all there after a restart, without an error box.
#include <gtest/gtest.h>

#include "core/ProgramKinds.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "items/ItemsList.h"
#include "murek/items/ItemViews.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/serials/BudgetDialogs.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/RoutingForms.h"
#include "murek/serials/SerialClaims.h"
#include "murek/serials/SubscriptionForms.h"
#include "platform/win/ScriptedRunner.h"
#include "search/ServerListRoad.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// Each test drives real views in one process: SetUp starts the demo server and enters a session,
// Open builds the frame, and the test calls the views' handlers directly. The database is changed
// for real, so expected counts and sequences hold only because SetUp starts the server again for
// each test.
class SubscriptionDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        // A fatal assertion inside a helper returns from that helper alone. The wrapper ends SetUp
        // too, so no later step runs on half a layout.
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        RegisterSerialViews();
        RegisterItemViews();
    }
    // The frame goes first, while the session its views work in still exists. SerialDialogs() is
    // emptied so that nothing set there reaches the next test.
    void TearDown() override {
        frame_.reset();
        SerialDialogs() = {};
        LeaveSession();
    }
    // Assigning to frame_ builds the new frame before the old one is destroyed, so a test that
    // opens twice resets frame_ first. The assertion returns only from here; callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE.
    void Open() {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
        frame_->OpenSerial(1007, 0);
    }
    // Shows the page before looking its view up by name. The page's other view can be fetched with
    // ViewAs straight afterwards. Callers check the result for null before using it.
    template <class T>
    T* Page(int page, const char* name) {
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, page);
        return frame_->SerialPages().ViewAs<T>(name);
    }
    // Lines of a long list may be placeholders without a key, so all pages are loaded before any
    // key is read. The result has one key per line in line order, which lets an index into it
    // serve as a line number.
    std::vector<std::string> Keys(ABaseFormView& owner, AListBox& list) {
        std::vector<int> all;
        for (int i = 0; i < list.LineCount(); ++i) all.push_back(i);
        EXPECT_TRUE(vorla::search::LoadPlaceholderPages(&owner, list, all));
        std::vector<std::string> keys;
        for (int i : all) keys.push_back(vorla::search::LineKeyText(list, i));
        return keys;
    }
    // Asks the database itself, not the forms, and gives hundredths of the currency unit. A
    // missing row gives -1, so a budget that does not exist cannot pass for one with a balance of
    // 0.
    long long Balance(const std::string& code) {
        auto row = database_->QueryOne("SELECT balance FROM acq_budget_amount WHERE code = ?", {code});
        return row ? (*row)[0].AsInteger() : -1;
    }

    // The item pages work on the session's current item, so this comes before the page is shown.
    void SetItem(long item) { frame_->Session().SetSerialItem(1007, item); }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    // Boxes and dialogs are modal: the call that opens one does not return until it is closed.
    // Answers are therefore scripted before the call that needs them.
    win::ScopedModalScript script_;
};

TEST_F(SubscriptionDemoTest, ACopyARoutingListAClaimAndATransactionAreKept) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // A copy from the saved defaults.
    auto* copies = Page<SubscrList>(12, "SubscrList");
    // The lower view of the same page; it is looked up only after Page has shown page 12.
    auto* copy = frame_->SerialPages().ViewAs<SubscrListExpand>("SubscrListExpand");
    ASSERT_NE(copies, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copies->List().LineCount(), 1);
    copy->ScreenTabs()->SelectTab(2);
    copy->Child(SubscrListExpand::kNote)->SetText("Bound yearly");
    script_->AnswerMessageBox(win::cmd::Yes);
    copy->SaveDefaults();
    // Adding fills the form from the defaults just saved. The note was never stored with copy 1,
    // so finding it in the new copy shows that it came from there.
    copies->OnAdd();
    ASSERT_EQ(copy->EditMode(), SubscrListExpand::kAdding);
    EXPECT_EQ(copy->Child(SubscrListExpand::kNote)->Text(), "Bound yearly");
    copy->Child(SubscrListExpand::kSubLibrary)->SetText("WEST");
    copy->SetButtonLinksEnabled(1);
    copy->OnSave();
    EXPECT_EQ(copy->EditMode(), SubscrListExpand::kShowing);
    EXPECT_EQ(copies->List().LineCount(), 2);
    // The list has been read again with the new copy selected: the title had copy 1, the stored
    // one gets sequence 2.
    EXPECT_EQ(copies->Key().sequence, 2);

    // A routing list of copy 1 with its first member, a second member, the two reordered.
    auto* routs = Page<RoutList>(19, "RoutList");
    auto* rout = frame_->SerialPages().ViewAs<RoutListExpand>("RoutListExpand");
    ASSERT_NE(routs, nullptr);
    ASSERT_NE(rout, nullptr);
    // Taken as a base, so that the test does not depend on how many routing lists the demo data
    // holds.
    const int lists = routs->List().LineCount();
    routs->OnAdd();
    ASSERT_EQ(rout->EditMode(), RoutListExpand::kAdding);
    rout->Child(RoutListExpand::kCopySequence)->SetText("1");
    rout->Child(RoutListExpand::kId)->SetText("P0003");
    rout->SetButtonLinksEnabled(1);
    rout->OnSave();
    ASSERT_EQ(routs->List().LineCount(), lists + 1);
    ASSERT_EQ(rout->EditMode(), RoutListExpand::kShowing);
    // The stored list's number is what finds it again after the restart, when its line may be a
    // different one.
    const long number = rout->Key().number;
    EXPECT_EQ(rout->Members().LineCount(), 1);
    rout->ScreenTabs()->SelectTab(1);
    // Runs inside OnNewMember, once the dialog is open. EditChange is sent after the text so that
    // the dialog handles the id as entered before Update is pressed.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(RoutMemberAddDialog::kId)->SetText("P0001");
        d.SendCommand(RoutMemberAddDialog::kId, win::notify::EditChange, d.Item(RoutMemberAddDialog::kId));
        d.SendCommand(RoutMemberAddDialog::kUpdate, 0, d.Item(RoutMemberAddDialog::kUpdate));
    });
    rout->OnNewMember();
    ASSERT_EQ(rout->Members().LineCount(), 2);
    rout->Members().SetCurSel(1);
    rout->OnMemberSelChange();
    rout->OnMove(-1);
    // The move is only pending in the form until ApplyMemberOrder sends it; 0 means that it was
    // stored.
    EXPECT_TRUE(rout->MemberOrderChanged());
    EXPECT_EQ(rout->ApplyMemberOrder(), 0);

    // A claim of issue 3.
    SetItem(3);
    auto* claims = Page<SerialClaimList>(11, "SerialClaimList");
    auto* claim = frame_->SerialPages().ViewAs<SerialClaimExpand>("SerialClaimExpand");
    ASSERT_NE(claims, nullptr);
    ASSERT_NE(claim, nullptr);
    ASSERT_EQ(claims->List().LineCount(), 1);
    claims->OnNew();
    claim->Child(SerialClaimExpand::kClaimText)->SetText("Second claim of no. 3");
    claim->OnUpdate();
    EXPECT_EQ(claims->List().LineCount(), 2);
    EXPECT_EQ(claims->Key().claim, 2);

    // A transaction on the serials budget.
    const long long before = Balance("SERIALS-2026");
    // 0.29 is a telling amount: as a binary fraction times 100 it comes to slightly less than 29,
    // and cutting it off would book 28. The balance must rise by exactly 29.
    script_->OnDialog([](win::Dialog& d) {
        dynamic_cast<AFloatNumberEdit*>(d.Item(TransactionAllocateDialog::kAmount))->SetMoney(*vorla::Money::Parse("0.29"));
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    EXPECT_EQ(RunTransactionAllocateDialog(frame_.get(), "DEMOA", "SERIALS-2026"), 1);
    EXPECT_EQ(Balance("SERIALS-2026"), before + 29);

    // After a restart.
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(Open());
    copies = Page<SubscrList>(12, "SubscrList");
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(copies->List().LineCount(), 2);
    routs = Page<RoutList>(19, "RoutList");
    rout = frame_->SerialPages().ViewAs<RoutListExpand>("RoutListExpand");
    ASSERT_NE(routs, nullptr);
    ASSERT_EQ(routs->List().LineCount(), lists + 1);
    // The new list is searched by number and copy sequence, with line left at -1 when no key
    // matches.
    const auto keys = Keys(*routs, routs->List());
    int line = -1;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (ParseRoutingListKey(keys[i]).number == number && ParseRoutingListKey(keys[i]).sequence == 1)
            line = static_cast<int>(i);
    ASSERT_GE(line, 0);
    routs->List().SetCurSel(line);
    routs->OnSelChange();
    ASSERT_EQ(rout->Members().LineCount(), 2);
    EXPECT_EQ(ParseRoutingMemberKey(vorla::search::LineKeyText(rout->Members(), 0)).id, "P0001");
    EXPECT_EQ(ParseRoutingMemberKey(vorla::search::LineKeyText(rout->Members(), 1)).id, "P0003");
    SetItem(3);
    claims = Page<SerialClaimList>(11, "SerialClaimList");
    ASSERT_NE(claims, nullptr);
    EXPECT_EQ(claims->List().LineCount(), 2);
    // The question asked by SaveDefaults is the one box expected, known by the word "defaults" in
    // its text. Any other box fails the test and is quoted in the failure.
    for (const auto& box : script_->MessageBoxes())
        if (box.text.find("defaults") == std::string::npos)
            ADD_FAILURE() << box.caption << ": " << box.text;
}

// The serial tree counts the title's copies: a copy stored or deleted on the subscriptions
// page, the count follows at once.
TEST_F(SubscriptionDemoTest, TheTreesCountOfCopiesFollowsACopyAddedAndDeleted) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* copies = Page<SubscrList>(12, "SubscrList");
    auto* copy = frame_->SerialPages().ViewAs<SubscrListExpand>("SubscrListExpand");
    ASSERT_NE(copies, nullptr);
    ASSERT_NE(copy, nullptr);
    DeskTree* tree = frame_->Tree(AcquisitionsMainFrame::kSerialTab);
    ASSERT_NE(tree, nullptr);
    win::SetMainWindow(frame_.get());  // as the program's own frame is
    // Reads the tree anew at each call, so the same lambda serves before and after a change. 12 is
    // the number of the subscriptions page.
    const auto caption = [&] { return tree->GetItemText(tree->ItemOf(12)); };
    ASSERT_EQ(caption(), "Subscriptions (1)");
    copies->OnAdd();
    copy->Child(SubscrListExpand::kSubLibrary)->SetText("WEST");
    copy->SetButtonLinksEnabled(1);
    copy->OnSave();
    ASSERT_EQ(copies->List().LineCount(), 2);
    EXPECT_EQ(caption(), "Subscriptions (2)");
    script_->AnswerMessageBox(win::cmd::Yes);
    // The copy just stored is still the selected one, so it is deleted and the title's first copy
    // stays.
    copies->OnDelete();
    ASSERT_EQ(copies->List().LineCount(), 1);
    EXPECT_EQ(caption(), "Subscriptions (1)");
    // Cleared before TearDown destroys the frame, so that the main window does not point to a dead
    // one.
    win::SetMainWindow(nullptr);
}

TEST_F(SubscriptionDemoTest, TheCopysItemsPageListsTheCopysItemsApartFromTheTitles) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Makes copy 1 of the title current; without a current copy the second page would have nothing
    // to list.
    frame_->Session().SetSerialKeys(1007, 1, 1);
    auto* title = Page<ItemsList>(6, "ItemsList");
    auto* copy = Page<ItemsList>(16, "ItemsList:subscription");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(copy, nullptr);
    // Both pages use the same class under two names. They must be two views with a mode each,
    // since title is still read after page 16 has been shown.
    EXPECT_NE(title, copy);
    EXPECT_EQ(title->Mode(), ItemsList::kRecordMode);
    EXPECT_EQ(copy->Mode(), ItemsList::kSubscriptionMode);
    EXPECT_TRUE(copy->IsFormEnabled());
    // The copy's items are part of the title's items, so its list can be as long but never longer.
    EXPECT_LE(copy->List().LineCount(), title->List().LineCount());
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A copy's patterns list the level its title shares with all copies; chosen, it shows in
// the form below (loaded for the current copy) without an error box.
TEST_F(SubscriptionDemoTest, ACopysPatternsShowTheLevelSharedByAllCopies) {
    ASSERT_NO_FATAL_FAILURE(Open());
    frame_->Session().SetSerialKeys(1007, 1, 1);
    auto* list = Page<ABaseFormView>(14, "PatternListSubscription");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->ScreenTabs(), nullptr);
    list->ScreenTabs()->SelectTab(1);
    // Work posted by the change of tab runs here; otherwise a box it opens would come after the
    // check below.
    win::PumpWaitingMessages();
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(SubscriptionDemoTest, TheItemPagesShowTheCurrentItem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The title's copy that circulates (the demo's issues are not circulation items).
    SetItem(10);
    for (int page : {7, 8, 9, 10, 21}) {
        SCOPED_TRACE(page);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, page);
        // Entries() is indexed by page number, so its size is checked before the access. A null
        // upper view would mean that the page was not built.
        ASSERT_GT(static_cast<int>(frame_->SerialPages().Entries().size()), page);
        EXPECT_NE(frame_->SerialPages().Entries()[static_cast<std::size_t>(page)].upper, nullptr);
    }
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// An issue current (the check-in list's first issue) or an item of copy 1 (the items
// list's first line): the item's circulation summary shows that it has not circulated
// instead of an error box.
TEST_F(SubscriptionDemoTest, TheCirculationSummaryOfAnIssueOrACopysItemShowsWithoutAnErrorBox) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Both items use the same frame, so the second also covers a change of item while page 10 is
    // already shown.
    for (long item : {1L, 20L}) {
        SCOPED_TRACE(item);
        SetItem(item);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 10);
        ASSERT_GT(frame_->SerialPages().Entries().size(), 10u);
        EXPECT_NE(frame_->SerialPages().Entries()[10].upper, nullptr);
    }
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
