// The circulation frame headless against the stand-in server: start-up and library
// selection, bars and tabs, patron and item entry, tree captions and pages, views
// plugged in by runtime class, and what closing saves.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PelvoFrameFixture.h"
#include "core/ClientSettings.h"
#include "shell/MenuResources.h"
#include "forms/ABaseFormView.h"
#include "forms/ToolBarControls.h"
#include "pelvo/desk/DeskPanes.h"
#include "sbn/SbnSearchRunners.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/TestInput.h"
#include "platform/win/Template.h"
#include "search/SearchFind.h"
#include "search/SearchSeams.h"
#include "search/SearchTreePageSet.h"
#include "services/jobmgr/JobMgrViews.h"
#include "support/SwitchTreeWalk.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

// The Type helpers fill a bar's edit without entering it. A test then calls OnPatronEntered or
// OnItemEntered itself, so it can also examine the state between typing and entering. Replies have
// to be scripted before that call.
class PelvoFrameTest : public PelvoFrameFixture {
  protected:
    // Both pointers are copied as pointers, so they have to outlive the callback; the tests pass
    // literals.
    void PatronReply(const char* id, const char* display) {
        Reply<C0463Record>("", [=](C0463Record& r) {
            r.patronId = id;
            r.displayText = display;
            r.patronName = "Ada Reader";
        });
    }
    // Answers the barcode look-up and the one with copies, but not the look-up by key. A test that
    // opens an item by key adds its own BY-RECKEY reply.
    void ItemReply() {
        Reply<vorla::requests::C0151Record>("", [](vorla::requests::C0151Record& r) { r.value = "N"; });
        for (const char* sub : {"BY-BARCODE", "CIC"})
            Reply<C0461Record>(sub, [](C0461Record& r) {
                r.barcode = "BC-1";
                r.documentNumber = 5;
                r.itemSequence = 10;
                r.loanStatus = "N";
                r.displayText = "A book on circulation";
                r.libraries[0] = "ADM50";
            });
    }
    CirculationContext& Context() { return *GetCirculationContext(); }
    void TypeUser(const std::string& text) { frame_->GetUserBar()->Edit()->SetText(text); }
    void TypeItem(const std::string& text) { frame_->GetItemBar()->Edit()->SetText(text); }
    // A bar that is off for the current tab keeps its edit but makes it read-only, so that flag
    // tells whether input is possible.
    bool UserEnabled() { return !frame_->GetUserBar()->Edit()->IsReadOnly(); }
    bool ItemEnabled() { return !frame_->GetItemBar()->Edit()->IsReadOnly(); }
    PelvoMainTabCtrl& Tabs() { return *frame_->GetActiveNavigateTree(); }
};

// Checks the state that start-up alone produces, before any tab is chosen or anything typed. The
// other tests build on it: LIB01 connected by a single C0101, and two linked libraries.
TEST_F(PelvoFrameTest, StartsWithTheStoredLoginAndSelectsTheFirstLibrary) {
    ASSERT_TRUE(StartFrame());
    EXPECT_GE(CountSent("C0111") + CountSent("C0101"), 1);
    EXPECT_EQ(CountSent("C0101"), 1);
    EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
    EXPECT_TRUE(Context().connected);
    EXPECT_EQ(Context().linkedCount, 2);
    EXPECT_EQ(Context().linkedLibraries[1], "SUB02");
    EXPECT_EQ(frame_->ConnectionStatus(0), "AB");
    EXPECT_EQ(frame_->ConnectionStatus(1), "CD");
    std::vector<win::Window*> bars;
    frame_->CollectToolBars(bars);
    EXPECT_EQ(bars.size(), 4u);
    EXPECT_EQ(Tabs().TabCount(), 6);
    // The tab control holds six tabs while the frame counts five main tabs. The tree names again
    // come to six, with SearchTree last.
    EXPECT_EQ(frame_->GetMainTabCount(), 5);
    std::vector<std::string> names;
    frame_->GetNavigationTreeNames(names);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.back(), "SearchTree");
    EXPECT_EQ(frame_->GetUserBar()->MaxLength(), 255);
    EXPECT_EQ(frame_->GetItemBar()->MaxLength(), 80);
}

TEST_F(PelvoFrameTest, TheContextHelpItemOfTheMenuBarIsItsBitmap) {
    ASSERT_TRUE(StartFrame());
    win::Menu* menu = frame_->GetMenu();
    ASSERT_NE(menu, nullptr);
    const win::Menu::Item* help = nullptr;
    // Looks at the top level of the bar and passes over popups, since the help entry must be a
    // plain command there.
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->At(i)->id == shellcmd::ContextHelp && !menu->At(i)->popup)
            help = menu->At(i);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->imagePath.find(AMDIMainFrame::kContextHelpBitmap), std::string::npos) << help->imagePath;
    // A rebuild after the Customize sheet keeps it so.
    frame_->RebuildMenus();
    // The item is looked up again because a rebuild may replace the items, and the earlier pointer
    // would then be stale.
    help = menu->FindCommand(shellcmd::ContextHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->imagePath.find(AMDIMainFrame::kContextHelpBitmap), std::string::npos);
}

// The unnamed namespace makes this helper private to the file, so it does not clash at link time
// with the one of the same name in the commands test.
bool Enabled(win::Window& frame, int id) {
    win::CommandState state;
    state.id = id;
    frame.UpdateCommand(state);
    return state.enabled;
}

TEST_F(PelvoFrameTest, BarCommandsFollowTheirRulesAndDeskCommandsWait) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 0);
    // Blanks alone count as no input, so the Go button stays off; " P 1" holds real characters and
    // turns it on.
    TypeUser("   ");
    EXPECT_FALSE(Enabled(*frame_, DeskInputBar::kGoUser));
    TypeUser(" P 1");
    EXPECT_TRUE(Enabled(*frame_, DeskInputBar::kGoUser));
    TypeItem(" ");
    EXPECT_FALSE(Enabled(*frame_, DeskInputBar::kGoItem));
    TypeItem("B 1");
    EXPECT_TRUE(Enabled(*frame_, DeskInputBar::kGoItem));
    EXPECT_TRUE(Enabled(*frame_, DeskInputBar::kUserEdit));
    // On the return tab the patron edit is off and the item edit on, the same rule that
    // EachTabSetsItsBarsAndFocus checks through the read-only flags.
    frame_->ShowMainTab(1, 0);
    EXPECT_FALSE(Enabled(*frame_, DeskInputBar::kUserEdit));
    EXPECT_TRUE(Enabled(*frame_, DeskInputBar::kItemEdit));
    // Without its dialog a list button stays off.
    EXPECT_FALSE(Enabled(*frame_, DeskInputBar::kItemList));
    // The list button's rule looks at whether a runner is present. The runner is not called here,
    // so its chosen barcode plays no part.
    GetDeskRunners().itemList = [](std::string& chosen) {
        chosen = "B 2";
        return 1;
    };
    EXPECT_TRUE(Enabled(*frame_, DeskInputBar::kItemList));
    // The runner table is shared, so the entry has to go again before the test ends.
    GetDeskRunners().itemList = nullptr;
    EXPECT_FALSE(Enabled(*frame_, 34019));
    EXPECT_FALSE(Enabled(*frame_, 34093));
    frame_->DisconnectLibrary();
    EXPECT_FALSE(Enabled(*frame_, DeskInputBar::kGoUser));
}

TEST_F(PelvoFrameTest, AFailedSelectionLeavesTheClientUnconnected) {
    // The status must be in place before the start, because StartFrame makes the selection. A
    // failed one is no reason for the frame not to start, so StartFrame still returns true.
    Status("C0101", "", 4);
    ASSERT_TRUE(StartFrame());
    EXPECT_FALSE(Context().connected);
    EXPECT_EQ(frame_->GetCurrentLibrary(), "");
    // The connected commands stay off.
    win::CommandState state;
    state.id = DeskInputBar::kGoUser;
    TypeUser("P1");
    // The loan tab normally opens both bars. Without a library both must stay read-only even
    // there.
    frame_->ShowMainTab(0, 0);
    EXPECT_FALSE(UserEnabled());
    EXPECT_FALSE(ItemEnabled());
}

TEST_F(PelvoFrameTest, LibraryChangeClearsPatronItemAndCourse) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P000000001", "Ada Reader (P1)");
    frame_->ShowMainTab(0, 0);
    TypeUser("P1");
    frame_->OnPatronEntered();
    ASSERT_TRUE(Context().HasCurrentPatron());
    // A patron and a course are both set before the disconnect; otherwise the checks below would
    // hold without anything having been cleared.
    Context().SetCourse("CRS", 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(frame_->DisconnectLibrary(), 1);
    EXPECT_FALSE(Context().connected);
    EXPECT_FALSE(Context().HasCurrentPatron());
    EXPECT_FALSE(Context().HasCourse());
    EXPECT_FALSE(Context().HasLibrary());
}

TEST_F(PelvoFrameTest, EachTabSetsItsBarsAndFocus) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int tab;
        bool user;
        bool item;
    };
    // The page -1 names no particular page and leaves the choice to the tab. The loan tab opens
    // both bars, the return and item tabs the item bar, the patron tab the patron bar, and the
    // last two tabs neither.
    for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, false}, Case{3, false, true},
                         Case{4, false, false}, Case{5, false, false}}) {
        frame_->ShowMainTab(c.tab, -1);
        EXPECT_EQ(Tabs().CurrentTab(), c.tab);
        EXPECT_EQ(UserEnabled(), c.user) << c.tab;
        EXPECT_EQ(ItemEnabled(), c.item) << c.tab;
    }
    frame_->ShowMainTab(0, 0);
    EXPECT_TRUE(frame_->GetUserBar()->Edit()->HasFocus());
    frame_->ShowMainTab(1, 0);
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    // Out of range: nothing.
    frame_->ShowMainTab(6, 0);
    EXPECT_EQ(Tabs().CurrentTab(), 1);
}

TEST_F(PelvoFrameTest, TheSearchTabShowsTheSearchPages) {
    ASSERT_TRUE(StartFrame());
    // SearchPages is reached through a more general type, so the cast also proves which page set
    // the frame has built.
    auto* pages = dynamic_cast<SearchTreePageSet*>(frame_->SearchPages());
    ASSERT_NE(pages, nullptr);
    frame_->ShowMainTab(PelvoMainFrame::kSearchTab, SearchTreePageSet::kFindPage);
    EXPECT_EQ(Tabs().CurrentTab(), PelvoMainFrame::kSearchTab);
    // The find form is asked for after ShowFind, the call that has to bring it up.
    pages->ShowFind(SearchTreePageSet::kFindPage);
    EXPECT_NE(pages->FindForm(), nullptr);
}

// A base of SBN kind "1" in the search tab: its advanced button opens the registered
// SBN search dialog, so it is enabled once the circulation client registered it.
TEST_F(PelvoFrameTest, TheFindFormEnablesTheAdvancedButtonForAnSbnBase) {
    // Builds one fixed-width line: name in 27 columns, code in 21, library in 6, so the kind
    // begins at offset 54. "Main catalogue" has 14 characters and gets 13 blanks. The first three
    // arguments are taken by value because resize changes them; it would also cut a longer text.
    auto row = [](std::string name, std::string code, std::string library, const std::string& kind) {
        name.resize(27, ' ');
        code.resize(21, ' ');
        library.resize(6, ' ');
        return name + code + library + kind + "\n";
    };
    WriteCommon("SearBase.dat", row("Main catalogue", "BIB01", "LIB01", "0") +
                                    row("Union catalogue", "SBN01", "LIB01", "1"));
    // The runners are registered globally. Clearing them in a destructor works even when a failed
    // ASSERT leaves the test early, which a call at the end would not.
    struct Reset {
        ~Reset() {
            SetSbnRunners({});
            SetSbnLocateRunners({});
        }
    } reset;
    RegisterSbnSearchRunners();
    EXPECT_NE(SbnRunnerFor("1"), nullptr);
    EXPECT_NE(SbnRunnerFor("2"), nullptr);
    EXPECT_NE(SbnRunnerFor("4"), nullptr);
    EXPECT_NE(GetSbnLocateRunners().dialog, nullptr);
    EXPECT_NE(GetSbnLocateRunners().build, nullptr);
    ASSERT_TRUE(StartFrame());
    auto* pages = dynamic_cast<SearchTreePageSet*>(frame_->SearchPages());
    ASSERT_NE(pages, nullptr);
    frame_->ShowMainTab(PelvoMainFrame::kSearchTab, SearchTreePageSet::kFindPage);
    pages->ShowFind(SearchTreePageSet::kFindPage);
    SearchFind* find = pages->FindForm();
    ASSERT_NE(find, nullptr);
    // Index 1 is the second line of the file, the base of kind "1". Choosing it switches the
    // advanced mode on, and going back to index 0, of kind "0", switches it off.
    find->SelectBase(SearchFind::kBase, 1);
    EXPECT_TRUE(find->AdvancedMode());
    EXPECT_TRUE(find->IsEnabledControl(SearchFind::kAdvButton));
    find->SelectBase(SearchFind::kBase, 0);
    EXPECT_FALSE(find->AdvancedMode());
}

// The locate builder hands back nothing when the locate text lacks its markers.
TEST_F(PelvoFrameTest, TheRegisteredSbnLocateBuilderRefusesAnEmptyLocateText) {
    RegisterSbnSearchRunners();
    // Both outputs start with a marker text, so the test can tell "left untouched" from "set to
    // empty". A refusal returns 0 and writes neither.
    std::string request = "kept";
    std::string display = "kept";
    EXPECT_EQ(GetSbnLocateRunners().build("", request, display), 0);
    EXPECT_EQ(request, "kept");
    EXPECT_EQ(display, "kept");
    // The checks above are EXPECTs, which do not leave the test, so this clearing is reached even
    // when one of them fails.
    SetSbnRunners({});
    SetSbnLocateRunners({});
}

TEST_F(PelvoFrameTest, PatronEntryOnBothTabs) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P000000001", "Ada Reader (P1)");
    frame_->ShowMainTab(0, 0);
    // Leading and inner blanks are both taken out of a patron id and the case is kept: "  p 0 1"
    // is sent as "p01".
    TypeUser("  p 0 1");
    frame_->OnPatronEntered();
    EXPECT_EQ(SentLast<C0463Record>("C0463")->patronKey, "p01");
    EXPECT_EQ(Context().typedPatronId, "p01");
    // After a successful entry on the loan tab the focus moves on to the item bar, ready for the
    // barcode.
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());

    // A failed entry on the loan tab clears the patron after the look-up.
    Status("C0463", "", 4);
    // The failed look-up shows a message box, so an answer has to be scripted before the entry.
    script_->AnswerMessageBox(win::cmd::Ok);
    TypeUser("nobody");
    frame_->OnPatronEntered();
    EXPECT_FALSE(Context().HasCurrentPatron());
    // The failed entry leaves an empty, focused edit, so the next id can be typed at once.
    EXPECT_EQ(frame_->GetUserBar()->Edit()->Text(), "");
    EXPECT_TRUE(frame_->GetUserBar()->Edit()->HasFocus());

    // On the patron tab the patron is cleared before the look-up.
    PatronReply("P000000002", "Bea");
    frame_->ShowMainTab(2, -1);
    TypeUser("P2");
    frame_->OnPatronEntered();
    // Confirms that a patron is loaded, without which the clearing below would prove nothing.
    ASSERT_TRUE(Context().HasCurrentPatron());
    Status("C0463", "", 4);
    script_->AnswerMessageBox(win::cmd::Ok);
    TypeUser("nobody");
    frame_->OnPatronEntered();
    EXPECT_FALSE(Context().HasCurrentPatron());
    EXPECT_EQ(Context().typedPatronId, "");
}

TEST_F(PelvoFrameTest, TheLoanTabReloadsAChangedPatronBeforeTheItem) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P000000001", "Ada");
    ItemReply();
    frame_->ShowMainTab(0, 0);
    TypeUser("P1");
    frame_->OnPatronEntered();
    // Taken after the first entry, so the check below counts the reload alone.
    const int patronCalls = CountSent("C0463");
    // The bar now names someone else, who is unknown: no item is looked up.
    TypeUser("P9");
    Status("C0463", "", 4);
    script_->AnswerMessageBox(win::cmd::Ok);
    TypeItem("BC-1");
    frame_->OnItemEntered();
    // Exactly one more patron look-up and no item look-up: when the reload fails, entering the
    // item stops there. Going on would put the item on the wrong patron or on none.
    EXPECT_EQ(CountSent("C0463"), patronCalls + 1);
    EXPECT_EQ(CountSent("C0461"), 0);
    // With the patron known the item is loaded with its copies.
    PatronReply("P000000009", "Nine");
    TypeUser("P9");
    TypeItem("BC-1");
    frame_->OnItemEntered();
    EXPECT_EQ(CountSent("C0461"), 1);
    // The item's look-up is the last request sent, after the patron's, and uses the sub-function
    // CIC, for which ItemReply has an answer.
    EXPECT_EQ(server_->Requests().back().subFunction, "CIC");
    EXPECT_EQ(Context().documentNumber, 5);
}

TEST_F(PelvoFrameTest, ItemBarcodesKeepOrLoseInnerBlanksByPackSpaces) {
    ASSERT_TRUE(StartFrame());
    ItemReply();
    frame_->ShowMainTab(3, -1);
    TypeItem(" BC 1");
    frame_->OnItemEntered();
    // The leading blank goes but the inner one stays, as "BC 1", while PackSpaces is not set.
    EXPECT_EQ(SentLast<C0461Record>("C0461")->barcode, "BC 1");
    EXPECT_EQ(frame_->GetItemBar()->ReadText(false), "BC 1");
    // Written while the frame is running: the setting is read again at the next entry, which sends
    // "BC1" without a restart.
    WriteProgram("pelvo.ini", "[ItemBarcode]\nPackSpaces=yes\n");
    TypeItem(" BC 1");
    frame_->OnItemEntered();
    EXPECT_EQ(SentLast<C0461Record>("C0461")->barcode, "BC1");
    // The edit takes at most 80 characters.
    EXPECT_EQ(frame_->GetItemBar()->Edit()->GetLimitText(), 80);
    // Ten characters over the limit, set by the program and not typed; ReadText must still give no
    // more than 80.
    TypeItem(std::string(90, 'X'));
    EXPECT_EQ(frame_->GetItemBar()->ReadText(false).size(), 80u);
}

TEST_F(PelvoFrameTest, TheItemTabStartsAtTheListAfterAnotherItem) {
    ASSERT_TRUE(StartFrame());
    ItemReply();
    frame_->ShowMainTab(3, -1);
    TypeItem("BC-1");
    frame_->OnItemEntered();
    DeskTree* tree = frame_->Tree(3);
    EXPECT_EQ(tree->GetSelectedId(), 0);
    // Moves off the list, so that a later return to item 0 can be seen.
    tree->SelectItemById(7);
    EXPECT_EQ(tree->GetSelectedId(), 7);
    // The same item again: the selected item stays.
    Tabs().ReselectTreeItem();
    EXPECT_EQ(tree->GetSelectedId(), 7);
    // Another item: back to the list.
    Context().typedBarcode = "OTHER";
    Tabs().ReselectTreeItem();
    EXPECT_EQ(tree->GetSelectedId(), 0);
}

TEST_F(PelvoFrameTest, CaptionsTitlesAndUnknownIds) {
    ASSERT_TRUE(StartFrame());
    DeskTree* user = frame_->Tree(2);
    // An id the tree does not know gets a visible placeholder instead of an empty caption or a
    // failure.
    EXPECT_EQ(user->CaptionFor(99, {}), "???");
    // The blank at the end belongs to the caption: it separates the name from a server title, and
    // none has arrived yet.
    EXPECT_EQ(user->GetItemText(user->ItemOf(2)), "Loans ");
    PatronReply("P000000001", "Ada");
    // The index into the titles is the id of the tree item, so title 2 lands on Loans and title 0
    // on Activity. This one reply also carries an overlong text for the cut.
    Reply<C0460Record>("", [](C0460Record& r) {
        r.patronTitles[2] = "(3)";
        r.patronTitles[0] = std::string(60, 'T');
    });
    frame_->ShowMainTab(2, -1);
    TypeUser("P1");
    frame_->OnPatronEntered();
    user->LoadItemTexts();
    EXPECT_EQ(user->GetItemText(user->ItemOf(2)), "Loans (3)");
    // Server titles are cut to 50 characters.
    EXPECT_EQ(user->GetItemText(user->ItemOf(0)), "Activity " + std::string(50, 'T'));
    // The return tree's root shows the date override while one is active.
    GetDeskSettings()->dateOverrideText = "20261224";
    // The override is read when the texts are loaded, so the caption changes with this call and
    // not when the setting does.
    frame_->Tree(1)->LoadItemTexts();
    EXPECT_EQ(frame_->Tree(1)->GetItemText(frame_->Tree(1)->ItemOf(0)), "Return desk, date 20261224");
}

// Pairs a letter of the DefaultTree setting with the id of the tree item that has to be selected.
struct DefaultTreeCase {
    const char* value;
    int selected;
};

class DefaultTreeTest : public PelvoFrameTest, public ::testing::WithParamInterface<DefaultTreeCase> {};

TEST_P(DefaultTreeTest, TheAdministrationTabOpensAsDefaultTreeSays) {
    // Written before the frame starts, so the setting is there when the tree is built and its tab
    // first shown.
    WriteProgram("pelvo.ini", std::string("[PelvoAdminTree]\nDefaultTree=") + GetParam().value + "\n");
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(4, -1);
    EXPECT_EQ(frame_->Tree(4)->GetSelectedId(), GetParam().selected) << GetParam().value;
}

// B and the unknown letter x both lead to item 1, so 1 is also the fallback for a value that means
// nothing.
INSTANTIATE_TEST_SUITE_P(Values, DefaultTreeTest,
                         ::testing::Values(DefaultTreeCase{"F", 10}, DefaultTreeCase{"J", 3},
                                           DefaultTreeCase{"A", 4}, DefaultTreeCase{"Q", 5},
                                           DefaultTreeCase{"D", 6}, DefaultTreeCase{"C", 7},
                                           DefaultTreeCase{"B", 1}, DefaultTreeCase{"x", 1}));

// Arrow keys switch the page after their delay, and every later selection, a click
// included, still opens its page: the tree's own timer does not swallow the base's.
TEST_F(PelvoFrameTest, TheAdministrationTreeKeepsSwitchingPagesAfterAnArrowKey) {
    // Q opens item 5, as the table of DefaultTreeTest says, which gives the walk a known starting
    // point.
    WriteProgram("pelvo.ini", "[PelvoAdminTree]\nDefaultTree=Q\n");
    // The job manager's views have to be registered first, since a page without registered views
    // shows the empty ones.
    vorla::jobmgr::RegisterJobMgrViews();
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(4, -1);
    DeskTree& tree = *frame_->Tree(4);
    ASSERT_EQ(tree.GetSelectedId(), 5);
    // The active page is passed as a function and not as a number because the walk has to ask for
    // it again after each switch.
    vorla::test::WalkSwitchTree(tree, [&] { return frame_->AdminPages().ActivePage(); });
}

// A view of the later desks, plugged in by its runtime class.
class ProbePane : public ABaseFormView, public DeskPagePart, public LoanSessionPane, public LoanPatronPane {
  public:
    // Picked for the tests; it has to match the number in the template text below.
    static constexpr int kTemplate = 9971;
    // Each instance runs this, so the template is added only when it cannot be found yet. It is in
    // time here, because ProbeMaker calls CreateView after construction.
    explicit ProbePane(const char* name) : ABaseFormView(name, kTemplate) {
        if (win::Templates().Find(kTemplate) == nullptr)
            win::Templates().AddSource("pelvo probe", "dialog 9971 ProbePane 0 0 200 60 child\nend\n");
    }
    // The overrides record what the page set does to the view, as counts or pointers, and the
    // operations a test does not follow stay empty.
    void RefreshForm() override { ++refreshes; }
    void SetPageSet(TreePageSet* pages) override { pageSet = pages; }
    void LinkDetail(win::Window* detail) override { linked = detail; }
    void LoanItem() override { ++loans; }
    int ShowBlocks(int) override { return 1; }
    void EndSession() override {}
    void OnCancelUser() override {}
    void FocusCancelUser() override {}
    void PayTotal() override {}
    int refreshes = 0;
    int loans = 0;
    TreePageSet* pageSet = nullptr;
    win::Window* linked = nullptr;
    // Shared by all instances and kept between tests, so a test that counts has to set it to 0
    // first.
    static inline int made = 0;
};

MultiViewSplitter::ViewMaker ProbeMaker(const char* name) {
    // The name is captured as a pointer and has to outlive the registration, which a literal does.
    // When the window cannot be created, the unique_ptr destroys the view, the caller gets null
    // and the count stays as it was.
    return [name](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
        auto view = std::make_unique<ProbePane>(name);
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        ++ProbePane::made;
        return view;
    };
}

TEST_F(PelvoFrameTest, PagesMakeRegisteredViewsOnceAndShowEmptyViewsOtherwise) {
    // Registered before the start, so the makers are present when the page is first shown. The
    // names are the keys under which the page set looks for its upper and lower view.
    RegisterDeskView("LoanUserInfo", ProbeMaker("LoanUserInfo"));
    RegisterDeskView("LoanSession", ProbeMaker("LoanSession"));
    ProbePane::made = 0;
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, 1);
    frame_->ShowMainTab(0, 1);
    // The page is shown twice and has two views. A count of 2 therefore means that the second
    // showing used them again; making them anew would give 4.
    EXPECT_EQ(ProbePane::made, 2);
    auto* upper = frame_->LoanPages().ViewAs<ProbePane>("LoanUserInfo");
    auto* lower = frame_->LoanPages().ViewAs<ProbePane>("LoanSession");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->pageSet, &frame_->LoanPages());
    // The upper view is linked to the lower one as its detail, so the lower view must exist by the
    // time the link is made.
    EXPECT_EQ(upper->linked, lower);
    EXPECT_GE(lower->refreshes, 1);
    // The desk operations reach the views.
    frame_->LoanPages().LoanItem();
    // LoanItem travels from the page set to the lower view, which ProbePane can take because it
    // implements LoanSessionPane.
    EXPECT_EQ(lower->loans, 1);
    // A page whose views are not registered shows the empty views; the desk's
    // operations do nothing then.
    frame_->ShowMainTab(0, 2);
    EXPECT_EQ(frame_->LoanPages().View("LoanHistory"), nullptr);
    frame_->ReturnPages().EndSession();
    EXPECT_FALSE(frame_->LoanPages().HasUnsavedHours());
    // Null removes the maker. The registry is shared, and a maker left in place would give later
    // tests a ProbePane on these pages.
    RegisterDeskView("LoanUserInfo", nullptr);
    RegisterDeskView("LoanSession", nullptr);
}

TEST_F(PelvoFrameTest, TheReturnSessionPageTakesNoLowerHeightThanItsDefault) {
    RegisterDeskView("ReturnUserInfo", ProbeMaker("ReturnUserInfo"));
    RegisterDeskView("ReturnSession", ProbeMaker("ReturnSession"));
    // The key is the page number, so 150 is meant for page 1 and 900 for page 2. Both have to be
    // stored before the frame starts.
    ASSERT_NE(WriteProgramGuiSysSetting("ReturnTree", "1", "150"), 0);
    ASSERT_NE(WriteProgramGuiSysSetting("ReturnTree", "2", "900"), 0);
    ASSERT_TRUE(StartFrame());
    ReturnTreePages& pages = frame_->ReturnPages();
    // A plain page set supplies the general default height, so the test checks the return pages'
    // difference of 180 and not a fixed height.
    const TreePageSet base;
    EXPECT_EQ(pages.DefaultHeight(), base.DefaultHeight() - 180);
    frame_->ShowMainTab(1, 1);
    ASSERT_NE(pages.View("ReturnUserInfo"), nullptr);
    // The saved 150 is below the default and gives way to it, which keeps the session page's upper
    // view from being squeezed.
    EXPECT_EQ(pages.Entries()[1].height, pages.DefaultHeight());
    EXPECT_EQ(pages.Entries()[1].lower, pages.View("ReturnSession"));
    // Past the recorded pages: the empty views, and the return pages hidden.
    pages.ActivatePage(7);
    EXPECT_EQ(pages.ActivePage(), -1);
    EXPECT_FALSE(pages.View("ReturnUserInfo")->IsVisible());
    EXPECT_FALSE(pages.View("ReturnSession")->IsVisible());
    // The upper row is collapsed.
    ASSERT_NE(pages.Splitter(), nullptr);
    EXPECT_EQ(pages.Splitter()->RowIdealHeight(0), 0);
    RegisterDeskView("ReturnUserInfo", nullptr);
    RegisterDeskView("ReturnSession", nullptr);
}

TEST_F(PelvoFrameTest, EndingAReturnSessionBeforeAnyPageTouchesNothing) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P000000001", "Ada");
    frame_->ShowMainTab(0, 0);
    TypeUser("P1");
    frame_->OnPatronEntered();
    // No return page has been shown, so there is no return session to end. The patron belongs to
    // the loan desk and must survive the call.
    frame_->ReturnPages().EndSession();
    EXPECT_TRUE(Context().HasCurrentPatron());
}

TEST_F(PelvoFrameTest, AnItemByKeyAndAnOverrideLoginReloadWhatTheBarsHold) {
    ASSERT_TRUE(StartFrame());
    ItemReply();
    // Added to the replies of ItemReply with a barcode and numbers of its own, so the checks can
    // tell which look-up filled the context.
    Reply<C0461Record>("BY-RECKEY", [](C0461Record& r) {
        r.barcode = "KEYED";
        r.documentNumber = 9;
        r.itemSequence = 20;
        r.displayText = "Keyed item";
    });
    frame_->ShowMainTab(3, -1);
    frame_->OnItemKeyEntered(9, 20);
    // Nothing was typed into the bar: the barcode comes from the record found by key, and from
    // then on counts as the typed one.
    EXPECT_EQ(Context().typedBarcode, "KEYED");
    EXPECT_EQ(Context().itemLibrary, "LIB01");

    PatronReply("P000000001", "Ada");
    frame_->ShowMainTab(0, 0);
    TypeUser("P1");
    frame_->OnPatronEntered();
    const int before = CountSent("C0463");
    // The new login makes the frame look the patron up again, once, and the patron remains
    // current.
    frame_->Send(win::msg::LoginChanged, 0, 0);
    EXPECT_EQ(CountSent("C0463"), before + 1);
    EXPECT_TRUE(Context().HasCurrentPatron());
    // Closing is not held up while no opening-hours table waits.
    EXPECT_EQ(frame_->Send(win::msg::MayClose, 0, 0), 0);
}

TEST_F(PelvoFrameTest, TheBarsFieldsHaveTheirOwnWidths) {
    ASSERT_TRUE(StartFrame());
    // The casts give both bars one common type, so a single loop can measure them.
    for (DeskInputBar* bar : {static_cast<DeskInputBar*>(frame_->GetUserBar()),
                              static_cast<DeskInputBar*>(frame_->GetItemBar())}) {
        ASSERT_NE(bar, nullptr);
        win::Window* bitmap = bar->GetFieldWindow(AppToolBar::kBitmapFieldId);
        win::Window* edit = bar->GetFieldWindow(AppToolBar::kExpandFieldId);
        win::Window* info = bar->GetFieldWindow(AppToolBar::kInfoFieldId);
        ASSERT_TRUE(bitmap != nullptr && edit != nullptr && info != nullptr);
        EXPECT_EQ(bitmap->WindowRect().Width(), 25);
        // The edit shares its 150 with its list button.
        EXPECT_GT(edit->WindowRect().Width(), 120);
        EXPECT_LE(edit->WindowRect().Width(), 150);
        EXPECT_GE(info->WindowRect().Width(), 400);
    }
}

TEST_F(PelvoFrameTest, RebuildingTheMainTabsRereadsTheColourAndKeepsTheTrees) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(2, -1);
    std::vector<win::Window*> before;
    // The windows themselves are remembered, because equal counts would not show whether the trees
    // had been made anew.
    for (int tab = 0; tab < 6; ++tab) before.push_back(Tabs().GetTabWindow(tab));
    ASSERT_NE(WriteProgramSetting("MainTab", "FgColorSelected", "000,128,000"), 0);
    // The stored colour has no effect yet; the tab control takes it up at the rebuild.
    EXPECT_NE(Tabs().SelectedTextColor(), win::Rgb(0, 128, 0));
    frame_->RebuildMainTabs();
    EXPECT_EQ(Tabs().SelectedTextColor(), win::Rgb(0, 128, 0));
    ASSERT_EQ(Tabs().TabCount(), 6);
    // The same pointers in the same places: the rebuild takes the existing trees over, and with
    // them their selections and pages.
    for (int tab = 0; tab < 6; ++tab) EXPECT_EQ(Tabs().GetTabWindow(tab), before[static_cast<std::size_t>(tab)]) << tab;
    EXPECT_EQ(Tabs().CurrentTab(), 2);
    EXPECT_TRUE(Tabs().GetTabWindow(2)->IsVisible());
    // The control must go on switching after the rebuild, hiding the tree it leaves as well as
    // showing the new one.
    frame_->ShowMainTab(3, -1);
    EXPECT_EQ(Tabs().CurrentTab(), 3);
    EXPECT_TRUE(Tabs().GetTabWindow(3)->IsVisible());
    EXPECT_FALSE(Tabs().GetTabWindow(2)->IsVisible());
}

TEST_F(PelvoFrameTest, ClosingSavesPaneHeightsAndListSettings) {
    ASSERT_TRUE(StartFrame());
    // Sets the height by hand, as a moved splitter would. The next line gives the entry a view
    // without its page having been shown.
    frame_->LoanPages().Entries()[1].height = 333;
    frame_->LoanPages().Entries()[1].upper = frame_->GetUpperView();
    Context().loanSortType = "DUE";
    // Destroying the frame is what closes it here, so the settings are written by the time this
    // returns.
    frame_.reset();
    std::string value;
    // Read back from the stored settings and not from the frame, which is gone. Page 1 of the loan
    // tree is kept under the key "1".
    ReadProgramGuiSysSetting("LoanTree", "1", "", value, 20, 1, 0);
    EXPECT_EQ(value, "333");
    ReadProgramGuiSysSetting("ItemList", "LoanSortType", "", value, 20, 1, 0);
    EXPECT_EQ(value, "DUE");
}

TEST_F(PelvoFrameTest, JobManagerPagesTakeASavedHeightOnlyFromTheFullHeightUp) {
    vorla::jobmgr::RegisterJobMgrViews();
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
    auto& entries = frame_->AdminPages().Entries();
    // An ASSERT, because the loop below uses index 10 and would otherwise read past the end.
    ASSERT_GT(entries.size(), 10u);
    struct Case {
        int page;
        const char* name;
        int saved, expected;
    };
    // All three saved heights, 500, 0 and 999, lie below the full height of 1000 and are raised to
    // it; 999 tests the edge just under the limit.
    for (const Case& c : {Case{5, "JobMBatchQueue", 500, 1000}, Case{10, "JobMFTP", 0, 1000},
                          Case{3, "JobMFileList", 999, 1000}}) {
        // Set before ShowPage, because showing the page is what corrects the height.
        entries[static_cast<std::size_t>(c.page)].height = c.saved;
        frame_->AdminPages().ShowPage(c.page);
        EXPECT_NE(frame_->AdminPages().View(c.name), nullptr) << c.page;
        EXPECT_EQ(entries[static_cast<std::size_t>(c.page)].height, c.expected) << c.page;
    }
}

TEST_F(PelvoFrameTest, FrameInBothDirections) {
    ASSERT_TRUE(StartFrame());
    PatronReply("P000000001", "Ada Reader (P000000001)");
    frame_->ShowMainTab(0, 0);
    TypeUser("P1");
    frame_->OnPatronEntered();
    // When the variable names a directory, the images are written there for viewing; otherwise
    // they go to the test's own directory.
    const char* dir = std::getenv("VORLA_PELVO_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "pelvo-frame-ltr.png").string()));
    // The switch to right-to-left is made on the running frame, and the 1 it returns is asserted
    // because the second image would otherwise show the old direction.
    ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    frame_->ShowMainTab(2, -1);
    EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / "pelvo-frame-rtl.png").string()));
}

}  // namespace
