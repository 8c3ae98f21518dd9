// The interlibrary-loan client's frame in this process against the demo server, made
// as the program makes it: it logs in, selects the demo library with its unit, finds
// a request by its number, fills the status tree, and creates a blank borrowing
// request that is found again after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "forms/VorlaEdit.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/ItemCreateHold.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "norrel/desk/RequestForms.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/BulkForms.h"
#include "norrel/partners/CustomerIds.h"
#include "norrel/partners/requests/MessageServices.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PotentialPartners.h"
#include "norrel/partners/SupplierDialogs.h"
#include "forms/VorlaComboBox.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ATabBrowser.h"
#include "forms/ListBoxHeader.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "shell/MenuResources.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace {

using namespace vorla::norrel;
namespace win = vorla::win;
namespace demo = vorla::demo;

// The base of the tests in this document. One demo server runs for the length of a test, while the
// frame may be thrown away and built again. A restart here is thus frame_.reset() followed by a
// fresh start in the same process: the server goes on running, and the request singletons reached
// through Instance() outlive the frame too.
class NorrelDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    // The order matters. The program folders are laid out before settings are written below them,
    // the server runs before its address is put into library.ini, and the session is entered once
    // the files are there. The helpers are wrapped because a fatal failure inside a helper only
    // returns from that helper; the wrapper ends SetUp as well.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "norrel"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, files_));
        WriteCommonSettings();
        // The line carries the address of the server just started, so it can't be written earlier.
        // Its code DEMO is the one named in per_lib.ini below and the one the frame reports as its
        // current library.
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n");
        Write(root_ / "norrel" / "tab" / "per_lib.ini", "DEMO\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramInterlibraryLoan));
        RegisterNorrelProgram();
    }
    // The frame is destroyed while the session still exists. Resetting an empty pointer does
    // nothing, so this also holds for a test that stopped before its frame was made.
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    // Call this with frame_ empty. The assignment builds the new frame before it destroys an old
    // one, so with a frame still held two would exist for a moment; the restarts in the tests
    // therefore reset frame_ first. The fixed size gives each start the same layout.
    void StartFrame() {
        frame_ = std::make_unique<InterlibraryMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    // The lines of the borrowing selection's first page.
    long ListedRequests() {
        // The filter is set on each call, because the instance is shared and the selection's set
        // number changes with each search. A failed fetch gives -1, which can't be mistaken for
        // the 0 lines of an empty set.
        auto& list = C0863Request::Instance();
        list.SetFilter("DEMO", frame_->Selection().Unit(), frame_->Selection().Borrowing().setNumber, "");
        vorla::requests::RequestResult result;
        list.FetchPage(result, 1, 20);
        return result.status == 0 ? static_cast<long>(list.ItemCount()) : -1;
    }

    // Empty until StartFrame and between the two halves of a restart. Views, lists and bars taken
    // from it are windows of this frame and must be fetched again after a reset.
    std::unique_ptr<InterlibraryMainFrame> frame_;
    // Dialog handlers are queued before the action that opens the dialogs and are used up in the
    // order of opening. AllUsed() then tells whether each expected dialog really came, and
    // MessageBoxes() holds the boxes that were shown.
    win::ScopedModalScript script_;
    // SetUp reads this when it starts the server, so a derived fixture has to set it in its
    // constructor; a change in the test body comes too late.
    bool files_ = true;  // the server's file folder (letters, printouts and the reporting centre fetched)
};

TEST_F(NorrelDemoTest, FindsARequestAndKeepsANewOne) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_EQ(frame_->GetCurrentLibrary(), "DEMO");
    EXPECT_EQ(frame_->Selection().Unit(), "DEMO-ILL");
    EXPECT_EQ(frame_->ModeValue(), "1");

    // Opening by number replaces the selection with a set of one, which is then checked in three
    // places: the selection's size, the list fetched from the server and the count in the tree's
    // label.
    frame_->OpenBorrowingRequest(1001);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);
    EXPECT_EQ(ListedRequests(), 1);
    EXPECT_EQ(frame_->CurrentTab(), 0);
    BorrowingTree& tree = *frame_->GetBorrowingTree();
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(0)), "Requests (1)");

    // The status tree lists the demo statuses.
    frame_->GetTabs()->SetMode(1);
    StatusTree& status = *frame_->GetTabs()->GetStatusTree(0);
    // Item 0 stands for a status that isn't in the tree, so any other value shows that the code
    // was found below the root.
    EXPECT_NE(status.FindCode("LON", StatusTree::kStatusRoot), 0u);
    frame_->ShowMainTab(0, 0);

    // A blank borrowing request, created through the dialog.
    script_->OnDialog([](win::Dialog& d) {
        d.Child(6436)->SetText("Maps of the Sea");
        d.Child(6434)->SetText("Chart, Carl");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    // The dialog runs inside this call, and the handler above fills and closes it. When the call
    // returns the request exists, which is why its number can be read on the next line without
    // pumping messages.
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::BorrowNewNonSerial), 0);
    // The number is copied into a local because it is needed after the frame is gone. The test
    // expects it above 1003 but doesn't rely on an exact value.
    const long created = C0872Request::Instance().GetRecord().requestNumber;
    EXPECT_GT(created, 1003);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    EXPECT_EQ(frame_->Selection().FindBorrowing("REQUEST-NO", std::to_string(created)), 1);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);
    EXPECT_EQ(ListedRequests(), 1);
    EXPECT_TRUE(script_->AllUsed());
    // The streamed part is evaluated only if the check fails, that is, when the list has an entry.
    // On success front() is never called on an empty list.
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

// A request found by its number shows on the detail form's first screen (its page in
// the HTML view, sized with the form), and the list's sort stays clear of the list's
// header however the frame is sized, on both sides of the desk.
// Every entry of the menu bar reads as text from the program's tables: no key shows
// raw ("OPTIONS", "SWITCH_APP").
TEST_F(NorrelDemoTest, TheMenuShowsNoRawKeys) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_NE(frame_->GetMenu(), nullptr);
    std::vector<std::string> raw;
    // A std::function and not a plain lambda, because the walk calls itself for submenus and an
    // auto variable can't be used in its own initializer. It captures itself by reference, so it
    // is only valid within this test.
    std::function<void(const win::Menu&)> walk = [&](const win::Menu& menu) {
        for (int i = 0; i < menu.Count(); ++i) {
            const win::Menu::Item* item = menu.At(i);
            if (item == nullptr)
                continue;
            // Text counts as a raw key when it has no letter from a to z and holds an underscore.
            // SWITCH_APP is reported; an all-capital word such as ISO passes, since it has no
            // underscore, and so does a text with a single small letter.
            const bool lower = std::any_of(item->text.begin(), item->text.end(),
                                           [](char ch) { return ch >= 'a' && ch <= 'z'; });
            if (!item->text.empty() && !lower && item->text.find('_') != std::string::npos)
                raw.push_back(item->text);
            // This key has no underscore, so the rule above lets it through and it needs a check
            // of its own.
            if (item->text == "OPTIONS")
                raw.push_back(item->text);
            // An entry that opens a submenu has had its own text checked by now; the walk then
            // goes down into it, so nested entries are covered to any depth.
            if (item->popup)
                walk(*item->popup);
        }
    };
    walk(*frame_->GetMenu());
    EXPECT_TRUE(raw.empty()) << ::testing::PrintToString(raw);
}

TEST_F(NorrelDemoTest, TheFoundRequestsPageShowsAndTheSortStaysClearOfTheListHeader) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    // The comparisons are strict, so rectangles that only touch don't overlap: a label ending at
    // 30 above a header starting at 30 gives 30 < 30, which is false. Both rectangles must be in
    // the same coordinates, and here both come from WindowRect().
    const auto overlaps = [](const win::Rect& a, const win::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // Checks the label and the combo box of a sort against the header of the list with the given
    // id. It takes the form as ABaseFormView, so the two request lists and the lending detail form
    // can share it.
    const auto sortClear = [&](ABaseFormView& list, int listId, int labelId, int comboId) {
        auto* box = dynamic_cast<AListBox*>(list.Child(listId));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->Header(), nullptr);
        const win::Rect header = box->Header()->WindowRect();
        for (int id : {labelId, comboId})
            EXPECT_FALSE(overlaps(list.Child(id)->WindowRect(), header))
                << list.Name() << " " << id << " under the list header";
    };
    // The first size is the one StartFrame already gives, the second is larger. The requests are
    // opened again after each move, so the pages are checked as laid out for that size.
    for (const win::Rect& size : {win::Rect{0, 0, 1100, 700}, win::Rect{0, 0, 1280, 900}}) {
        frame_->Move(size);
        frame_->OpenBorrowingRequest(1001);
        auto* list = frame_->BorrowingPages().ViewAs<BorRequestList>("BorRequestList");
        auto* form = frame_->BorrowingPages().ViewAs<BorRequestListExpand>("BorRequestListExpand");
        ASSERT_NE(list, nullptr);
        ASSERT_NE(form, nullptr);
        sortClear(*list, 6721, 6274, 6283);
        form->ScreenTabs()->SelectTab(0);
        auto* page = dynamic_cast<ATabBrowser*>(form->Child(BorRequestListExpand::kBrowser));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsVisible());
        EXPECT_GT(page->WindowRect().Width(), 200) << "the request's page has no room";
        EXPECT_GT(page->WindowRect().Height(), 80) << "the request's page has no room";
        // The title proves that the page is filled with this request. Visibility and size alone
        // would also pass for an empty page.
        EXPECT_NE(page->PlainText().find("The Long Loan"), std::string::npos) << page->PlainText();

        frame_->OpenLendingRequest(2001);
        auto* lending = frame_->LendingPages().ViewAs<LendRequestList>("LendRequestList");
        auto* lendForm = frame_->LendingPages().ViewAs<LendRequestListExpand>("LendRequestListExpand");
        ASSERT_NE(lending, nullptr);
        ASSERT_NE(lendForm, nullptr);
        sortClear(*lending, 6715, 6277, 6271);
        lendForm->ScreenTabs()->SelectTab(0);
        auto* lendPage = dynamic_cast<ATabBrowser*>(lendForm->Child(LendRequestListExpand::kBrowser));
        ASSERT_NE(lendPage, nullptr);
        EXPECT_GT(lendPage->WindowRect().Height(), 80) << "the request's page has no room";
        EXPECT_NE(lendPage->PlainText().find("A Short History"), std::string::npos) << lendPage->PlainText();
        lendForm->ScreenTabs()->SelectTab(3);  // the items: the sort above the list
        sortClear(*lendForm, LendRequestListExpand::kItems, LendRequestListExpand::kSortLabel,
                  LendRequestListExpand::kSort);
        // Goes back to the borrowing tab, so that both passes begin their resize from the same
        // tab.
        frame_->ShowMainTab(0, 0);
    }
}

// Every screen of the interlibrary-loan client against the demo server: with a
// borrowing and a lending request current, every main tab, every tree page (in both
// tree modes, functions and status) and every enabled menu command (dialogs run their
// opening requests and are cancelled). No request meets "not served".
TEST_F(NorrelDemoTest, EveryScreenOfTheInterlibraryClientIsServed) {
    // Recording starts before the frame is made, so the requests of the start-up are covered too.
    // Each Opening() names the screen about to be opened, which lets a refused request in the
    // final message be traced to the step that sent it.
    WatchRequests();
    asked_.Opening("start");
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    asked_.Opening("lending request 2001");
    // Both sides need a current request, as many pages and commands work on one. The borrowing
    // request is opened last.
    frame_->OpenLendingRequest(2001);
    asked_.Opening("borrowing request 1001");
    frame_->OpenBorrowingRequest(1001);
    for (int mode : {0, 1}) {
        frame_->GetTabs()->SetMode(mode);
        for (int tab = 0; tab < frame_->GetMainTabCount(); ++tab) {
            const std::string name = "mode " + std::to_string(mode) + " tab " + std::to_string(tab);
            asked_.Opening(name);
            frame_->ShowMainTab(tab, 1);
            // A tab without a tree gives null and is done once it has been shown. For the others
            // each id from 0 to 399 is tried without asking whether the tree has it; a page with
            // an id of 400 or more would not be visited, so the bound must grow with the ids.
            if (DeskTree* tree = frame_->Tree(tab))
                for (int id = 0; id < 400; ++id) {
                    asked_.Opening(name + " page " + std::to_string(id));
                    tree->SelectItemById(id);
                }
        }
    }
    frame_->GetTabs()->SetMode(0);
    // These commands would end the frame, start another program or drop the connection, while the
    // loop below needs the same frame and session to the end. A new command of that sort has to be
    // added here.
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,      shellcmd::RunVorlaadm,
                                   shellcmd::RunCatalog, shellcmd::RunPelvo,      shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect, shellcmd::VersionCheck};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    // The ids are gathered before any command runs, so a command that changes the menu can't
    // disturb the loop over them.
    CollectCommands(*frame_->GetMenu(), commands);
    frame_->ShowMainTab(0, 1);
    for (int id : commands) {
        // Both ends of the library range are included: choosing one of these entries would switch
        // the library under the remaining commands.
        if (leaving.count(id) || (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        asked_.Opening("menu command " + std::to_string(id));
        // Each command can change what the next may do, so the states are worked out again before
        // every choice and not just once.
        frame_->UpdateCommandStates();
        frame_->ChooseMenuCommand(id);
    }
    std::cout << "asked: " << asked_.Asked() << "\n";
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.notServed.size() << " not served:" << asked_.Refused();
    // The reporting centre of the File menu answers its page.
    ASSERT_TRUE(asked_.statuses.count("C0176 "));
    // The entry is asserted to exist first, since at() throws for a missing key. The key ends in a
    // blank, which is part of it.
    EXPECT_EQ(asked_.statuses.at("C0176 "), 0);
}

// The desk's main road on both sides: a borrowing request located, sent, received and
// returned; a lending request shipped and checked in. Each list shows the new status,
// which the server keeps over a restart.
// The frame's desk with the printed letters recorded in place of the printing program.
struct PrintRecordingDesk : InterlibraryDesk {
    // Not owned: the desk of the present frame. It must be set before any forwarding member is
    // called, must never point to this object itself, since the forwarding would then have no end,
    // and has to be taken anew when the frame is replaced.
    InterlibraryDesk* inner = nullptr;
    // File names in the order of printing. Nothing here clears the list, so it keeps growing
    // through the whole test, restarts included.
    std::vector<std::string> printed;
    std::string Library() const override { return inner->Library(); }
    std::string Unit() const override { return inner->Unit(); }
    std::string AdminLibrary() const override { return inner->AdminLibrary(); }
    long CurrentBorrowingRequest() const override { return inner->CurrentBorrowingRequest(); }
    long CurrentLendingRequest() const override { return inner->CurrentLendingRequest(); }
    void ShowBorrowingRequestSet(const std::string& m, const std::string& c, long n, long g) override {
        inner->ShowBorrowingRequestSet(m, c, n, g);
    }
    void ShowLendingRequestSet(const std::string& m, const std::string& c, long n, long g) override {
        inner->ShowLendingRequestSet(m, c, n, g);
    }
    void ShowBorrowingRequestList(const std::string& m, const std::string& c, const std::vector<long>& n) override {
        inner->ShowBorrowingRequestList(m, c, n);
    }
    void ShowLendingRequestList(const std::string& m, const std::string& c, const std::vector<long>& n) override {
        inner->ShowLendingRequestList(m, c, n);
    }
    void ShowBorrowingStatusSet(const std::string& s, const std::string& c, const std::string& v,
                                const std::string& t) override {
        inner->ShowBorrowingStatusSet(s, c, v, t);
    }
    void ShowLendingStatusSet(const std::string& s, const std::string& c, const std::string& v,
                              const std::string& t) override {
        inner->ShowLendingStatusSet(s, c, v, t);
    }
    // The one member here that doesn't forward. The name is recorded and nothing reaches a
    // printer; the first argument isn't kept.
    void PrintServerFile(const std::string&, const std::string& file) override { printed.push_back(file); }
};

class NorrelDeskRoadTest : public NorrelDemoTest {
  protected:
    NorrelDeskRoadTest() { files_ = true; }
    // Puts the recording desk between the program and the frame's desk. The frame must be up
    // first, because the desk found then becomes the inner one; only after that is desk_
    // registered in its place.
    void StartDeskFrame() {
        StartFrame();
        desk_.inner = GetInterlibraryDesk();
        SetInterlibraryDesk(&desk_);
    }
    // The global pointer is cleared first, since desk_ is a member of this fixture and forwards to
    // the frame's desk. Only then does the base class destroy the frame and leave the session.
    void TearDown() override {
        SetInterlibraryDesk(nullptr);
        NorrelDemoTest::TearDown();
    }
    PrintRecordingDesk desk_;
    // EXPECT is used because ASSERT returns without a value and doesn't compile in a function that
    // returns a reference. The list belongs to the present frame: call this again after a restart
    // and don't keep the old reference.
    BorRequestList& Borrowing() {
        auto* list = frame_->BorrowingPages().ViewAs<BorRequestList>("BorRequestList");
        EXPECT_NE(list, nullptr);
        return *list;
    }
    LendRequestList& Lending() {
        auto* list = frame_->LendingPages().ViewAs<LendRequestList>("LendRequestList");
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // Sends what a click on the button would send: the id in the low word and the click code in
    // the high word. The message goes to the form and not to the button, so it arrives even if the
    // button is disabled; tests that care check IsEnabled() themselves. The work is finished when
    // Send returns, so the new status can be read at once.
    static void Press(vorla::win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // No box but the dialogs scripted.
    void ExpectNoBoxes() {
        // Covers message boxes only. Dialogs left out or not reached are found by AllUsed().
        EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
    }
};

TEST_F(NorrelDeskRoadTest, BorrowingRequestLocatedSentReceivedReturned) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->Selection().ToggleBorrowingPreview();  // no preview before the locate
    frame_->OpenBorrowingRequest(1003);
    BorRequestList& list = Borrowing();
    ASSERT_EQ(list.Current().number, 1003);
    EXPECT_EQ(list.Current().status, "NEW");
    ASSERT_NE(list.DetailForm(), nullptr);
    EXPECT_EQ(list.DetailForm()->OwnCopy().title, "Rare Letters");

    // From here each button starts from the status the one before has left: NEW becomes WAP by
    // locating, SV by sending, LON by receiving and RT by returning. The steps can't be reordered
    // or left out.
    Press(list, BorRequestList::kLocate);
    EXPECT_EQ(list.Current().status, "WAP");
    Press(list, BorRequestList::kSend);
    EXPECT_EQ(list.Current().status, "SV");
    // The lender takes letters: the send letter is printed.
    ASSERT_EQ(desk_.printed.size(), 1u);
    // The prefix is exactly 15 characters long and includes the request number with the dash after
    // it. The rest of the name is left open. The size is asserted before, so the index is valid.
    EXPECT_EQ(desk_.printed[0].substr(0, 15), "print/ill-1003-");

    // The material type confirmed as returnable, the receipt with its defaults.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    // Two handlers are queued for one press, because receiving opens two dialogs in turn. The
    // first handler answers the material type, this one the receipt.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    Press(list, BorRequestList::kReceive);
    EXPECT_EQ(list.Current().status, "LON");

    script_->OnDialog([](win::Dialog& d) {
        d.Child(6431)->SetText("Returned by post");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(list, BorRequestList::kReturn);
    EXPECT_EQ(list.Current().status, "RT");
    // A dialog that failed to open would leave its handler in the queue and make this fail, even
    // if the statuses came out right.
    EXPECT_TRUE(script_->AllUsed());
    ExpectNoBoxes();

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenBorrowingRequest(1003);
    EXPECT_EQ(Borrowing().Current().status, "RT");
}

// A restart that finds the administration tab current: a click on the borrowing tab
// gives its bar's number field and its own list, and a number typed there finds the
// request; the lending tab the same.
TEST_F(NorrelDeskRoadTest, AfterARestartOnTheAdministrationTabEachTabHasItsFieldAndItsPane) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->ShowMainTab(2, -1);
    ASSERT_EQ(frame_->CurrentTab(), 2);
    // The recording desk is taken out before the frame goes, so that nothing is forwarded to a
    // desk that no longer exists.
    SetInterlibraryDesk(nullptr);
    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    // No tab has been chosen since the restart, so this shows that the frame came back on the tab
    // it was closed with.
    ASSERT_EQ(frame_->CurrentTab(), 2);
    auto& tabs = *frame_->GetTabs();
    // Clicks the middle of the tab as a user would, where ShowMainTab would go round the control's
    // own click handling. With edges at 100 and 180 the click lands at 140. Waiting messages are
    // pumped before the check, so that posted work is done as well.
    const auto clickTab = [&](int tab) {
        const win::Rect r = tabs.GetItemRect(tab);
        win::testing::ClickAt(tabs, win::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        win::PumpWaitingMessages();
        ASSERT_EQ(frame_->CurrentTab(), tab);
    };
    // One side of the desk: its tab, the bar that must be usable there, the other side's bar that
    // must not be, and the name of the view expected in the upper pane.
    struct Case {
        int tab;
        InterlibraryBar* bar;
        InterlibraryBar* other;
        const char* view;
    };
    for (const Case& c : {Case{0, frame_->GetBorrowingBar(), frame_->GetLendingBar(), "BorRequestList"},
                          Case{1, frame_->GetLendingBar(), frame_->GetBorrowingBar(), "LendRequestList"}}) {
        SCOPED_TRACE(c.view);
        ASSERT_NO_FATAL_FAILURE(clickTab(c.tab));
        EXPECT_TRUE(c.bar->Edit()->IsEnabled());
        EXPECT_FALSE(c.other->Edit()->IsEnabled());
        win::Window* upper = frame_->GetUpperView();
        ASSERT_NE(upper, nullptr);
        auto* form = dynamic_cast<ABaseFormView*>(upper);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Name(), c.view);
        // Back to the administration tab within each pass, so the lending case starts from there
        // just as the borrowing case did.
        ASSERT_NO_FATAL_FAILURE(clickTab(2));
        EXPECT_FALSE(c.bar->Edit()->IsEnabled());
        // The administration tab's page comes back with it.
        auto* admin = dynamic_cast<ABaseFormView*>(frame_->GetUpperView());
        ASSERT_NE(admin, nullptr);
        EXPECT_EQ(admin->Name(), "AdminPartners");
    }
    ASSERT_NO_FATAL_FAILURE(clickTab(0));
    // OnToolBarEnter() takes no argument to say which bar is meant, so the field gets the focus
    // and the text first, as if the number had been typed there.
    frame_->GetBorrowingBar()->Edit()->SetFocus();
    frame_->GetBorrowingBar()->Edit()->SetText("1003");
    frame_->OnToolBarEnter();
    EXPECT_EQ(Borrowing().Current().number, 1003);
}

// A line of a status's view chosen with Select shows that request, described as it; a
// request's page shows its need-by date in the library's date style, after a send too.
TEST_F(NorrelDeskRoadTest, AStatusLineSelectsItsRequestAndDatesShowInTheirStyle) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->Selection().ToggleBorrowingPreview();
    // 1003 and 1101 are both new: the second line is the one chosen.
    frame_->ShowBorrowingStatusSet("S-BORROW", "NEW", "1101", "Tides of the Fjords");
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);
    EXPECT_EQ(frame_->Selection().Borrowing().description, "Request 1101");
    EXPECT_EQ(Borrowing().Current().number, 1101);
    // Without a line the status's requests are all shown.
    frame_->ShowBorrowingStatusSet("S-BORROW", "NEW", "", "");
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 2);

    frame_->OpenBorrowingRequest(1003);
    BorRequestList& list = Borrowing();
    // Reads the date straight from the server's database, past the client, so the page is compared
    // with what is stored. The kind is part of the condition, as the number is not relied on
    // alone. A missing row gives -1.
    const auto needByOf = [&] {
        auto row = database_->QueryOne("SELECT need_by FROM ill_request WHERE number = 1003 AND kind = 'BOR'", {});
        return row ? static_cast<long>((*row)[0].AsInteger()) : -1L;
    };
    const long needBy = needByOf();
    // The date is a number of the form yyyymmdd. This rules out both the -1 of a missing row and
    // an empty date of 0, for which the text built below would mean nothing.
    ASSERT_GT(needBy, 20000000);
    char shown[40];
    // Day, month and year are cut out of the number: 20260415 gives 15, then 202604 % 100 = 4,
    // padded to 04, then 2026, so the text is 15-04-2026.
    std::snprintf(shown, sizeof shown, "%02ld-%02ld-%04ld", needBy % 100, needBy / 100 % 100, needBy / 10000);
    // A function and not a stored string, because the detail form's copy changes with the presses
    // below and has to be read again each time.
    const auto page = [&] { return list.DetailForm()->OwnCopy().display; };
    // Label and date are searched for as one piece, so another date on the page can't satisfy the
    // check.
    EXPECT_NE(page().find(std::string("Need by</td><td>") + shown), std::string::npos) << page();
    Press(list, BorRequestList::kLocate);
    Press(list, BorRequestList::kSend);
    ASSERT_EQ(list.Current().status, "SV");
    EXPECT_NE(page().find(std::string("Need by</td><td>") + shown), std::string::npos) << page();
    // Locating and sending must leave the stored date as it was, not only its display.
    EXPECT_EQ(needByOf(), needBy);
}

TEST_F(NorrelDeskRoadTest, LendingRequestShippedAndCheckedIn) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->OpenLendingRequest(2001);
    LendRequestList& list = Lending();
    ASSERT_EQ(list.Current().number, 2001);
    EXPECT_EQ(list.Current().status, "NEW");

    // Returnable, as the medium says; the shipment with its price.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    // The second dialog of the same press. The barcode typed here has to reach the list's current
    // line, which is checked after the shipment.
    script_->OnDialog([](win::Dialog& d) {
        d.Child(6348)->SetText("DEMO-00011");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(list, LendRequestList::kShip);
    EXPECT_EQ(list.Current().status, "SL");
    EXPECT_EQ(list.Current().barcode, "DEMO-00011");

    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    Press(list, LendRequestList::kCheckIn);
    EXPECT_EQ(list.Current().status, "RCV");
    EXPECT_TRUE(script_->AllUsed());
    ExpectNoBoxes();

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenLendingRequest(2001);
    EXPECT_EQ(Lending().Current().status, "RCV");
}

// The lender dialogs and the copyright dialog against the demo server: a lender added
// (after the previous-partner question for one that is a lender already) and changed,
// the copyright status updated; all kept after a restart.
TEST_F(NorrelDeskRoadTest, LendersAddedAndChangedAndTheCopyrightStatusUpdated) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->OpenBorrowingRequest(1003);
    BorRequestList& list = Borrowing();
    ASSERT_EQ(list.Current().number, 1003);
    auto* form = dynamic_cast<BorRequestListExpand*>(list.DetailForm());
    ASSERT_NE(form, nullptr);
    form->ShowSupplierScreen();
    auto* lenders = dynamic_cast<AListBox*>(form->Child(BorRequestListExpand::kSuppliers));
    ASSERT_NE(lenders, nullptr);
    ASSERT_TRUE(form->Child(BorRequestListExpand::kAdd)->IsEnabled());

    // WESTLIB added; a second time the question, declined; then NORDLIB. The program's
    // settings choose the partner from the request's potential partners.
    auto choose = [](win::Dialog& d, const char* partner) {
        dynamic_cast<AExpand_Combo&>(*d.Child(SupplierDialog::kPartner)).SelectCode(partner);
        d.Send(win::msg::Command, win::MakeWParam(SupplierDialog::kPartner, win::notify::ComboSelChange), 0);
    };
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(d.Child(SupplierDialog::kPartnerEdit)->IsVisible());
        // A "BL" partner offers its keywords from the server's list.
        choose(d, "BRITLIB");
        EXPECT_TRUE(d.Child(SupplierDialog::kKeywordsPick1)->IsVisible());
        EXPECT_EQ(d.Child(SupplierDialog::kKeywords1)->Text(), "LOAN COPY");
        // This opens the keywords dialog from within the present handler. It takes the next
        // handler in the queue, and this one goes on after that dialog has closed.
        d.Send(win::msg::Command, win::MakeWParam(SupplierDialog::kKeywordsPick1, win::notify::Clicked), 0);
        // LOAN COPY went in and Urgent was added. The words come back in another order than they
        // went in, and the text ends in a blank.
        EXPECT_EQ(d.Child(SupplierDialog::kKeywords1)->Text(), "COPY LOAN URGENT ");
        // The partner is changed before OK, so BRITLIB serves only to show the keywords and
        // WESTLIB is what gets added. That is why the list has one line afterwards.
        choose(d, "WESTLIB");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    script_->OnDialog([](win::Dialog& d) {
        auto& keywords = dynamic_cast<KeywordsDlg&>(d);
        EXPECT_EQ(keywords.List().LineCount(), 4);
        // Only Urgent is selected here. LOAN and COPY are in the result as well, so the dialog
        // must have opened with them already selected.
        for (int line = 0; line < keywords.List().LineCount(); ++line)
            if (keywords.List().LineAt(line).find("Urgent") != std::string::npos)
                keywords.List().SetSel(line, true);
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(*form, BorRequestListExpand::kAdd);
    ASSERT_EQ(lenders->LineCount(), 1);
    script_->OnDialog([&](win::Dialog& d) {
        choose(d, "WESTLIB");
        EXPECT_EQ(d.Child(SupplierDialog::kSupplyDays)->Text(), "10");
        EXPECT_FALSE(d.Child(SupplierDialog::kLetterFormat)->IsEnabled());  // ISO
        // WESTLIB is on the list already, so this OK raises the question, which is answered with
        // No. The dialog stays open, and the handler can choose NORDLIB and press OK a second
        // time.
        d.Send(win::msg::Command, win::cmd::Ok, 0);
        choose(d, "NORDLIB");
        EXPECT_EQ(d.Child(SupplierDialog::kSupplyDays)->Text(), "14");
        d.Child(SupplierDialog::kShelving)->SetText("Reading room");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    // Queued before the press, because the question comes up while the dialog's handler is
    // running.
    script_->AnswerMessageBox(win::cmd::No);
    Press(*form, BorRequestListExpand::kAdd);
    ASSERT_EQ(lenders->LineCount(), 2);

    // The new lender's terms as stored, its expiry changed.
    lenders->SetCurSel(1);
    form->OnSupplierSelected();
    ASSERT_EQ(form->Supplier().text0, "NORDLIB");
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Child(SupplierDialog::kShelving)->Text(), "Reading room");
        EXPECT_EQ(d.Child(SupplierDialog::kExpiry)->Text(), "30");
        d.Child(SupplierDialog::kExpiry)->SetText("45");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(*form, BorRequestListExpand::kModify);

    // The copyright status: 00 to 10 with a note.
    ASSERT_TRUE(list.Child(BorRequestList::kCopyright)->IsEnabled());
    script_->OnDialog([](win::Dialog& d) {
        auto& status = dynamic_cast<AExpand_Combo&>(*d.Child(CopyrightDlg::kStatus));
        EXPECT_EQ(status.SelectedCode(), "5");
        status.SelectCode("10");
        d.Child(CopyrightDlg::kNote)->SetText("Fee asked");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(list, BorRequestList::kCopyright);
    EXPECT_TRUE(script_->AllUsed());
    // Exactly one box is expected, the question about the lender already listed. The count is
    // asserted before the entry is read.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("WESTLIB"), std::string::npos);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->OpenBorrowingRequest(1003);
    // The variables list, form and lenders refer to windows of the frame that was just destroyed
    // and must not be used from here on, so each is fetched anew.
    BorRequestList& again = Borrowing();
    auto* form2 = dynamic_cast<BorRequestListExpand*>(again.DetailForm());
    ASSERT_NE(form2, nullptr);
    form2->ShowSupplierScreen();
    auto* lenders2 = dynamic_cast<AListBox*>(form2->Child(BorRequestListExpand::kSuppliers));
    ASSERT_EQ(lenders2->LineCount(), 2);
    lenders2->SetCurSel(1);
    form2->OnSupplierSelected();
    // The stored value is only looked at, and Cancel closes the dialog without changing it.
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Child(SupplierDialog::kExpiry)->Text(), "45");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    Press(*form2, BorRequestListExpand::kModify);
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(dynamic_cast<AExpand_Combo&>(*d.Child(CopyrightDlg::kStatus)).SelectedCode(), "10");
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    Press(again, BorRequestList::kCopyright);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(NorrelDeskRoadTest, LendingRequestsLocalItemHeldForThePartnerAndReleased) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->OpenLendingRequest(2001);
    LendRequestList& list = Lending();
    ASSERT_EQ(list.Current().number, 2001);
    auto* form = dynamic_cast<LendRequestListExpand*>(list.DetailForm());
    ASSERT_NE(form, nullptr);
    form->ShowScreen(3);
    // A button counts as usable only if it exists, is enabled and is visible. The false result
    // expected while the item is held may come from any of the three.
    auto usable = [&](int id) {
        win::Window* w = form->Child(id);
        return w != nullptr && w->IsEnabled() && w->IsVisible();
    };
    ASSERT_TRUE(usable(LendRequestListExpand::kHold));
    // Kept from before the hold, to show afterwards that the form still stands on the same item
    // and hasn't moved to another one when it was refreshed.
    const long document = form->Item().number0, sequence = form->Item().number9;
    std::string patron;
    // The patron is only noted here and checked after the press, when the dialog has closed. It is
    // not typed in: the dialog opens with the request's partner already filled in.
    script_->OnDialog([&](win::Dialog& d) {
        patron = d.Child(ItemCreateHold::kPatron)->Text();
        d.Send(win::msg::Command, ItemCreateHold::kOk, 0);
    });
    Press(*form, LendRequestListExpand::kHold);
    EXPECT_EQ(patron, "NORDLIB");
    // The item shows its hold: it can be released, not held twice.
    EXPECT_EQ(form->Item().number0, document);
    EXPECT_EQ(form->Item().number9, sequence);
    // This field is nonzero while the item has a hold and 0 again once it is released; the two
    // buttons take turns with it.
    EXPECT_NE(form->Item().number59, 0);
    EXPECT_FALSE(usable(LendRequestListExpand::kHold));
    EXPECT_TRUE(usable(LendRequestListExpand::kDeHold));
    Press(*form, LendRequestListExpand::kDeHold);
    EXPECT_EQ(form->Item().number59, 0);
    EXPECT_TRUE(usable(LendRequestListExpand::kHold));
    EXPECT_TRUE(script_->AllUsed());
    ExpectNoBoxes();
}

}  // namespace

// The administration pages against the demo server: a partner created and changed is
// found after a restart; a roster entry added and moved; a customer id added.
class NorrelAdminDemoTest : public NorrelDemoTest {
  protected:
    // The class stands outside the unnamed namespace, but its base class and the names used here
    // stay visible, since that namespace belongs to the same source file.
    NorrelAdminDemoTest() { files_ = true; }
    // The page is shown before its view is looked up by name. V has to be the class of the view
    // with that name, otherwise the lookup doesn't give a usable view. The reference is good until
    // the frame is reset.
    template <class V>
    V& Page(int page, const char* name) {
        frame_->ShowMainTab(2, -1);
        frame_->AdminPages().ShowPage(page);
        auto* view = frame_->AdminPages().ViewAs<V>(name);
        EXPECT_NE(view, nullptr) << name;
        return *view;
    }
    static void Press(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // The text is set on the field, and the form is then told which field changed, so that it
    // treats the new text as an edit and not just as a changed display.
    static void Type(ABaseFormView& form, int id, const std::string& text) {
        form.Child(id)->SetText(text);
        form.Send(win::msg::ValueChanged, static_cast<win::WParam>(id), 0);
    }
};

TEST_F(NorrelAdminDemoTest, APartnerCreatedAndChangedIsFoundAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto& list = Page<AdminPartners>(1, "AdminPartners");
    auto* detail = frame_->AdminPages().ViewAs<AdminPartnersExpand>("AdminPartnersExpand");
    ASSERT_NE(detail, nullptr);
    ASSERT_GE(list.List().LineCount(), 3);
    EXPECT_EQ(detail->Mode(), AdminPartnersExpand::kShowing);
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    Press(list, AdminPartners::kNew);
    ASSERT_EQ(detail->Mode(), AdminPartnersExpand::kNew);
    Type(*detail, AdminPartnersExpand::kCode, "EASTLIB");
    Type(*detail, AdminPartnersExpand::kName, "East Library");
    Press(*detail, AdminPartnersExpand::kUpdate);
    // After saving, the list stands on the new partner without being told to. The form has gone
    // from kNew back to kShowing, so the next update changes this partner and doesn't create
    // another.
    EXPECT_EQ(list.Key().code, "EASTLIB");
    ASSERT_EQ(detail->Mode(), AdminPartnersExpand::kShowing);
    Type(*detail, AdminPartnersExpand::kName, "Eastern Library");
    Press(*detail, AdminPartnersExpand::kUpdate);
    EXPECT_EQ(list.Key().name, "Eastern Library");

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto& again = Page<AdminPartners>(1, "AdminPartners");
    // The list of a new frame needn't stand on this partner, so it is looked up by its code before
    // the name is compared.
    again.ShowSavedPartner("EASTLIB", "1");
    EXPECT_EQ(again.Key().code, "EASTLIB");
    EXPECT_EQ(again.Key().name, "Eastern Library");
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

TEST_F(NorrelAdminDemoTest, ARosterEntryAddedAndMoved) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto& list = Page<AdminPotentialPartner>(2, "AdminPotentialPartner");
    auto* detail = frame_->AdminPages().ViewAs<AdminPotentialPartnerExpand>("AdminPotentialPartnerExpand");
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(list.List().LineCount(), 3);
    Press(list, AdminPotentialPartner::kAdd);
    ASSERT_EQ(detail->Mode(), AdminPotentialPartnerExpand::kNew);
    dynamic_cast<AExpand_Combo&>(*detail->Child(AdminPotentialPartnerExpand::kMedium)).SelectCode("BOOK");
    dynamic_cast<AExpand_Combo&>(*detail->Child(AdminPotentialPartnerExpand::kLevel)).SelectCode("01");
    Type(*detail, AdminPotentialPartnerExpand::kPartner, "EASTLIB");
    Press(*detail, AdminPotentialPartnerExpand::kUpdate);
    ASSERT_EQ(list.List().LineCount(), 4);
    // The new entry has been placed with sequence 3; the move below brings it to 1.
    EXPECT_EQ(list.Key().sequence, 3);
    // To the top of its level.
    auto& level = dynamic_cast<VorlaComboBox&>(*list.Child(AdminPotentialPartner::kTargetLevel));
    // Level first, then sequence. Setting a selection from code is followed each time by a direct
    // call of the matching handler, so that the list knows the target before kRearrange is
    // pressed.
    level.SetCurSel(1);
    list.OnTargetLevel();
    // Index 1 leads to sequence 1, as the check below shows, so the line at index 0 isn't the
    // first position.
    dynamic_cast<VorlaComboBox&>(*list.Child(AdminPotentialPartner::kTargetSequence)).SetCurSel(1);
    list.OnTargetSequence();
    Press(list, AdminPotentialPartner::kRearrange);
    EXPECT_EQ(list.Key().sequence, 1);
    EXPECT_EQ(list.List().GetCurSel(), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

TEST_F(NorrelAdminDemoTest, ACustomerIdAddedAndTheJobFilesPage) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    auto& list = Page<CustomerID>(4, "CustomerID");
    auto* detail = frame_->AdminPages().ViewAs<CustomerIDExpand>("CustomerIDExpand");
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(list.List().LineCount(), 1);
    Press(list, CustomerID::kNew);
    Type(*detail, CustomerIDExpand::kPartner, "WESTLIB");
    Type(*detail, CustomerIDExpand::kCustomerId, "W-1");
    Type(*detail, CustomerIDExpand::kPassword, "SECRET");
    Press(*detail, CustomerIDExpand::kOk);
    EXPECT_EQ(list.List().LineCount(), 2);
    EXPECT_EQ(list.Key().customerId, "W-1");
    EXPECT_EQ(detail->Child(CustomerIDExpand::kPassword)->Text(), "");  // never sent back
    // A batch-log entry's files open on the administration tab's file page.
    frame_->AdminPages().OpenInPage("DEMO", 4711);
    EXPECT_NE(frame_->AdminPages().View("JobMFileList"), nullptr);
    // Page() had already made this tab current, so the check shows that opening the files doesn't
    // lead away from it.
    EXPECT_EQ(frame_->CurrentTab(), 2);
}

// Two borrowed requests returned in one bulk form, one after the other; both logs
// name the return.
TEST_F(NorrelAdminDemoTest, TwoRequestsReturnedInOneBulkFormAreBothInTheLog) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->ShowMainTab(0, -1);
    frame_->BorrowingPages().ShowPage(5);
    auto* form = frame_->BorrowingPages().ViewAs<BulkForm>("BulkReturn");
    ASSERT_NE(form, nullptr);
    for (long number : {1001L, 1102L}) {
        Type(*form, BulkForm::kNumber, std::to_string(number));
        // The form gets the edit notification of the number field as well as the value change that
        // Type() sends.
        form->Send(win::msg::Command, win::MakeWParam(BulkForm::kNumber, win::notify::EditChange), 0);
        Press(*form, BulkForm::kOk);
        EXPECT_NE(form->Result().find(std::to_string(number)), std::string::npos) << form->Result();
        // The field is emptied after each OK, so the next number can be entered in the same form
        // without opening it again.
        EXPECT_EQ(form->Child(BulkForm::kNumber)->Text(), "");
    }
    // The logs are read only after both returns, so the first request's entry must also have
    // outlasted the second return.
    for (long number : {1001L, 1102L}) {
        auto& log = C0873Request::Instance();
        // The log object is shared, so the filter is set for each number; otherwise the second
        // pass would read the first request's log again.
        log.SetFilter("DEMO", number, "", "", "BOR");
        vorla::requests::RequestResult result;
        log.FetchPage(result, 1, 50);
        ASSERT_EQ(result.status, 0);
        bool returned = false;
        // One matching line is enough, wherever it stands among those fetched: once found, the
        // flag stays true for the remaining lines.
        for (const std::string& line : log.Items()) returned = returned || line.find("Returned") != std::string::npos;
        EXPECT_TRUE(returned) << number;
    }
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}
