// The interlibrary-loan frame headless against the stand-in server: the start and its
// mode check, the library with its unit, the command table, the search bars, the
// requests of other programs, pushed records, the status and navigation trees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NorrelFrameFixture.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "core/ClientSettings.h"
#include "forms/ABaseDialog.h"
#include "forms/AExpand_Combo.h"
#include "forms/VorlaEdit.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/ActionDialogs.h"
#include "platform/win/TestInput.h"
#include "requests/FindServices.h"
#include "search/SearchTreePageSet.h"
#include "shell/CustomizeSheet.h"
#include "shell/MenuResources.h"

namespace {

using namespace vorla::norrel;
namespace win = vorla::win;
using vorla::requests::C1011Record;

bool Enabled(win::Window& frame, int id, bool* checked = nullptr) {
    win::CommandState state;
    state.id = id;
    frame.UpdateCommand(state);
    if (checked != nullptr)
        *checked = state.checked;
    return state.enabled;
}

class InterlibraryFrameTest : public NorrelFrameFixture {
  protected:
    void RunPosted() { win::PumpWaitingMessages(); }
    InterlibraryBar& Borrow() { return *frame_->GetBorrowingBar(); }
    InterlibraryBar& Lend() { return *frame_->GetLendingBar(); }
    void Type(InterlibraryBar& bar, const std::string& index, const std::string& value) {
        bar.SelectIndex(index);
        bar.Edit()->SetText(value);
    }
    int Boxes() { return static_cast<int>(script_->MessageBoxes().size()); }
};

TEST_F(InterlibraryFrameTest, StartsWithTheLibraryItsUnitFourTabsAndFourBars) {
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(CountSent("C0101"), 1);
    EXPECT_EQ(SentLast<vorla::requests::C0151Record>("C0151")->variableName, "TAB100-NORREL-MODE");
    EXPECT_EQ(Selection().Library(), "LIB01");
    EXPECT_EQ(Selection().Unit(), "ILL-UNIT");
    EXPECT_EQ(Selection().AdminLibrary(), "BIB02");
    EXPECT_EQ(Selection().BibLibrary(), "BIB01");
    EXPECT_EQ(frame_->GetAdminLibrary(), "BIB02");
    std::vector<win::Window*> bars;
    frame_->CollectToolBars(bars);
    EXPECT_EQ(bars.size(), 4u);
    EXPECT_EQ(Tabs().TabCount(), 4);
    std::vector<std::string> names;
    frame_->GetNavigationTreeNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"BorrowingTree", "LendingTree", "AdminTree", "SearchTree"}));
    EXPECT_NE(frame_->Text().find("Unit ILL-UNIT"), std::string::npos) << frame_->Text();
    // The bars read their saved index at creation.
    EXPECT_EQ(Borrow().IndexCode(), "REQUEST-NO");
    EXPECT_EQ(Lend().IndexCode(), "REQUEST-NO");
    EXPECT_EQ(frame_->GetBorrowingTree()->GetItemCount(), BorrowingTree::kPages);
    EXPECT_EQ(frame_->GetLendingTree()->GetItemCount(), LendingTree::kPages);
    EXPECT_EQ(frame_->GetAdminTree()->GetItemCount(), AdminTree::kPages);
    EXPECT_EQ(Boxes(), 0);
}

// The bars' Go buttons and pictures show their tips from the tables (a missing key shows
// the tables' "Unable to Find Id" text instead).
TEST_F(InterlibraryFrameTest, TheBarsGoButtonsAndPicturesTellWhatTheyAre) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        InterlibraryBar* bar;
        int go;
        const char *goTip, *pictureTip;
    };
    for (const Case& c : {Case{&Borrow(), BorrowingBarSpec().goId, "Find the borrowing request", "Borrowing requests"},
                          Case{&Lend(), LendingBarSpec().goId, "Find the lending request", "Lending requests"}}) {
        EXPECT_EQ(c.bar->ButtonTip(c.go), c.goTip);
        win::Window* picture = c.bar->GetFieldWindow(AppToolBar::kBitmapFieldId);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(c.bar->ToolTips().GetText(*picture, AppToolBar::kBitmapFieldId), c.pictureTip);
    }
}

// A bar's search ends at once on an empty value (blanks and tabs do not count), so its
// Go is greyed until a value is typed; the button on the screen follows the typing.
TEST_F(InterlibraryFrameTest, ABarsGoIsOnlyOfferedWithAValueTyped) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        const char* value;
        bool offered;
    };
    const Case cases[] = {{"", false}, {"  \t ", false}, {"1001", true}, {" 10 01", true}};
    for (InterlibraryBar* bar : {&Borrow(), &Lend()}) {
        const int go = bar->Spec().goId;
        SCOPED_TRACE(bar->Spec().name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            bar->Edit()->SetText(c.value);
            EXPECT_EQ(Enabled(*frame_, go), c.offered);
        }
        // On the bar's own tab, where its field takes keys.
        frame_->ShowMainTab(bar->Spec().tab, -1);
        bar->Edit()->SetText("");
        RunPosted();
        frame_->UpdateCommandStates();
        EXPECT_FALSE(bar->IsButtonEnabled(go));
        bar->Edit()->SetFocus();
        win::testing::PressKeyThroughToolkit('7');
        RunPosted();
        EXPECT_EQ(bar->Edit()->Text(), "7");
        EXPECT_TRUE(bar->IsButtonEnabled(go));
    }
}

TEST_F(InterlibraryFrameTest, OnlyAModeThatBeginsWithZeroEndsTheStart) {
    struct Case {
        const char* value;
        bool starts;
    };
    for (const Case& c : {Case{"0", false}, Case{"0WEB", false}, Case{"", true}, Case{"1", true}, Case{"x0", true}}) {
        SCOPED_TRACE(c.value);
        ModeReply(c.value);
        const int before = Boxes();
        EXPECT_EQ(StartFrame(), c.starts);
        EXPECT_EQ(Boxes() - before, c.starts ? 0 : 1);
        if (!c.starts) {
            EXPECT_NE(script_->MessageBoxes().back().text.find("web interface"), std::string::npos);
        }
        frame_.reset();
    }
}


TEST_F(InterlibraryFrameTest, WithoutALibraryTheModeIsAskedForVorla) {
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\nDataBaseAutoSelect=N\n");
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(CountSent("C0101"), 0);
    EXPECT_TRUE(Selection().Library().empty());
    // No library: the commands that need one stay off, the switches work.
    EXPECT_FALSE(Enabled(*frame_, cmd::BorrowNewSerial));
    EXPECT_FALSE(Enabled(*frame_, cmd::EndSession));
    EXPECT_TRUE(Enabled(*frame_, cmd::SwitchLending));
}

TEST_F(InterlibraryFrameTest, SelectingALibraryFailsAtEitherCallOrTakesTheUnit) {
    ASSERT_TRUE(StartFrame());
    // C0101 refused: the old library stays with its unit.
    Status("C0101", "", 12);
    EXPECT_EQ(frame_->SelectLibrary("BIB02"), -1);
    EXPECT_EQ(Selection().Library(), "LIB01");
    EXPECT_EQ(Selection().Unit(), "ILL-UNIT");
    // C0861 refused: the library without a unit, its commands and trees off.
    Reply<vorla::requests::C0101Record>("", [](vorla::requests::C0101Record&) {});
    Status("C0861", "", 13);
    EXPECT_EQ(frame_->SelectLibrary("BIB02"), -1);
    EXPECT_EQ(Selection().Library(), "BIB02");
    EXPECT_TRUE(Selection().Unit().empty());
    for (int id : {cmd::BorrowNewSerial, cmd::BorrowNewNonSerial, cmd::LendNewSerial, cmd::LendNewNonSerial,
                   cmd::BorrowPreview, cmd::LendPreview, cmd::EndSession})
        EXPECT_FALSE(Enabled(*frame_, id)) << id;
    frame_->ShowMainTab(0, 0);
    EXPECT_FALSE(frame_->GetBorrowingTree()->IsEnabled());
    // Success: the unit, the title, the combos again on the index read at creation.
    Borrow().SelectIndex("REQUEST-REF");
    UnitReply("WEST-ILL", "ADM02", "BIB02");
    EXPECT_EQ(frame_->SelectLibrary("BIB02"), 1);
    EXPECT_EQ(Selection().Unit(), "WEST-ILL");
    EXPECT_NE(frame_->Text().find("Unit WEST-ILL"), std::string::npos) << frame_->Text();
    EXPECT_EQ(Borrow().IndexCode(), "REQUEST-NO");
    frame_->ShowMainTab(0, 0);
    EXPECT_TRUE(frame_->GetBorrowingTree()->IsEnabled());
    EXPECT_TRUE(Enabled(*frame_, cmd::BorrowNewSerial));
}

TEST_F(InterlibraryFrameTest, ATabsTreesAreMadeWhenTheTabIsFirstShown) {
    Reply<C0875Record>("", [](C0875Record& r) {
        for (int i = 0; i < 6; ++i)
            r.counters[static_cast<std::size_t>(i)] = "(" + std::to_string(i + 1) + ")";
    });
    ASSERT_TRUE(StartFrame());
    RunPosted();
    // At the desk only the borrowing tab's tree exists; no status tree and no overview
    // tree is made yet.
    ASSERT_EQ(Tabs().CurrentTab(), 0);
    EXPECT_TRUE(Tabs().GetTabWindow(0)->IsWindow());
    for (int tab : {1, 2, 3}) {
        SCOPED_TRACE(tab);
        EXPECT_FALSE(Tabs().GetTabWindow(tab)->IsWindow());
    }
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Tabs().MadeStatusTree(tab), nullptr);
    }
    EXPECT_TRUE(Tabs().HasOverviewTree(3));
    EXPECT_EQ(Tabs().MadeOverviewTree(3), nullptr);
    // Shift+Tab from the borrowing tree: where the focus goes from a tab's tree.
    win::Window* borrowing = frame_->GetBorrowingTree();
    borrowing->SetFocus();
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    win::Window* beforeTree = win::Window::Focus();
    ASSERT_NE(beforeTree, borrowing);

    // The lending side holds a set; its tab by its command: the tree is made, shown and
    // focused on its first node in the borrowing tree's place, with the server's texts
    // asked once, as for a tree made at the start.
    ASSERT_EQ(Selection().FindLending("REQUEST-NO", "1"), 1);
    const int texts = CountSent("C0875");
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::SwitchLending), 0);
    RunPosted();
    ASSERT_EQ(Tabs().CurrentTab(), 1);
    win::Window* lending = Tabs().GetTabWindow(1);
    ASSERT_TRUE(lending->IsWindow());
    EXPECT_EQ(lending, frame_->GetLendingTree());
    EXPECT_TRUE(lending->IsVisible());
    EXPECT_TRUE(lending->IsEnabled());
    EXPECT_FALSE(borrowing->IsVisible());
    EXPECT_EQ(win::Window::Focus(), lending);
    EXPECT_EQ(frame_->GetLendingTree()->GetSelectedId(), 0);
    EXPECT_EQ(lending->WindowRect(), borrowing->WindowRect());
    EXPECT_EQ(frame_->GetLendingTree()->GetItemText(frame_->GetLendingTree()->ItemOf(0)), "Requests (4)");
    EXPECT_EQ(CountSent("C0875"), texts + 1);
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    EXPECT_EQ(win::Window::Focus(), beforeTree);

    // Status mode makes the tab's status tree in its function tree's place; Shift+Tab
    // goes to the panel's Collapse button as before.
    Tabs().SetMode(1);
    RunPosted();
    StatusTree* status = Tabs().MadeStatusTree(1);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->IsVisible());
    EXPECT_FALSE(lending->IsVisible());
    EXPECT_EQ(status->WindowRect(), lending->WindowRect());
    EXPECT_EQ(win::Window::Focus(), status);
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    EXPECT_EQ(win::Window::Focus(), &frame_->TabView().Panel().CollapseButton());
    EXPECT_EQ(Tabs().MadeStatusTree(0), nullptr);

    // The others stay unmade; asking for a tree makes it, hidden behind the current one.
    EXPECT_FALSE(Tabs().GetTabWindow(2)->IsWindow());
    ASSERT_TRUE(frame_->GetAdminTree()->IsWindow());
    EXPECT_FALSE(frame_->GetAdminTree()->IsVisible());
    EXPECT_TRUE(status->IsVisible());
    // The search tab by its command: its tree is made and shown, Shift+Tab goes to the tab
    // strip as before; its overview tree waits for its first use.
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::SwitchSearch), 0);
    RunPosted();
    win::Window* search = Tabs().GetTabWindow(3);
    ASSERT_TRUE(search->IsWindow());
    EXPECT_EQ(search, frame_->GetSearchTree());
    EXPECT_TRUE(search->IsVisible());
    EXPECT_FALSE(status->IsVisible());
    EXPECT_EQ(search->WindowRect(), frame_->GetAdminTree()->WindowRect());
    search->SetFocus();
    win::testing::PressKeyThroughToolkit(win::vk::Tab, win::mod::Shift);
    EXPECT_EQ(win::Window::Focus(), &Tabs());
    EXPECT_EQ(Tabs().MadeOverviewTree(3), nullptr);
    ABaseSwitchTree* overview = Tabs().OverviewTree(3);
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->IsVisible());
    EXPECT_EQ(Boxes(), 0);
}

// A set saved into the search pages' find form before the search tab was shown: the
// find form is made and the search tree, made for it, selects its Find node.
TEST_F(InterlibraryFrameTest, ASetSavedToTheSearchPagesMakesTheSearchTree) {
    ASSERT_TRUE(StartFrame());
    RunPosted();
    ASSERT_FALSE(Tabs().GetTabWindow(3)->IsWindow());
    auto* pages = dynamic_cast<SearchTreePageSet*>(&frame_->SearchPages());
    ASSERT_NE(pages, nullptr);
    vorla::requests::ResultSetInfo saved;
    saved.libraryCode = "BIB01";
    saved.databaseCode = "BIB01";
    saved.description = "saved";
    saved.documentCount = 3;
    saved.setNumber = 41;
    pages->AddSetsToFind({saved}, false);
    ASSERT_NE(pages->FindForm(), nullptr);
    ASSERT_TRUE(frame_->GetSearchTree()->IsWindow());
    EXPECT_EQ(frame_->GetSearchTree()->GetSelectedId(), SearchTree::kFind);
    EXPECT_FALSE(frame_->GetSearchTree()->IsVisible());
    EXPECT_EQ(Tabs().CurrentTab(), 0);
}

// Without a unit the current tab's tree is greyed: a tree made later, when its tab is
// first shown, is greyed as well, with the panel's buttons, and follows the connection.
TEST_F(InterlibraryFrameTest, ATreeMadeWithoutAUnitIsGreyedAsTheOthers) {
    Status("C0861", "", 13);
    ASSERT_TRUE(StartFrame());
    RunPosted();
    EXPECT_TRUE(Selection().Unit().empty());
    EXPECT_FALSE(frame_->GetBorrowingTree()->IsEnabled());
    ASSERT_FALSE(Tabs().GetTabWindow(1)->IsWindow());
    frame_->ShowMainTab(1, -1);
    RunPosted();
    ASSERT_TRUE(frame_->GetLendingTree()->IsWindow());
    EXPECT_FALSE(frame_->GetLendingTree()->IsEnabled());
    EXPECT_FALSE(frame_->TabView().Panel().Function().IsEnabled());
    EXPECT_FALSE(frame_->TabView().Panel().Status().IsEnabled());
    UnitReply("ILL-UNIT", "BIB02", "BIB01");
    EXPECT_EQ(frame_->SelectLibrary("LIB01"), 1);
    EXPECT_TRUE(frame_->GetLendingTree()->IsEnabled());
    EXPECT_TRUE(frame_->TabView().Panel().Status().IsEnabled());
}

// The Customize sheet's main tab page starts a tree's colour from the live tree: a tab
// not shown yet gets its tree made for it, hidden, with the colour its settings give.
TEST_F(InterlibraryFrameTest, TheCustomizePageTakesTheColourOfATreeNotShownYet) {
    WriteProgram("norrel.ini", "[LendingTree]\nBkColor=010,020,030\n");
    ASSERT_TRUE(StartFrame());
    ASSERT_FALSE(Tabs().GetTabWindow(1)->IsWindow());
    std::vector<std::string> names;
    frame_->GetNavigationTreeNames(names);
    AConfigSheet sheet("Customize", nullptr, true, true);
    sheet.AddMainTabPage(903, 4, names);
    script_->OnDialog([&](win::Dialog&) {
        sheet.SetActivePage(2);
        AMainTabConfigDlg* page = sheet.MainTabPage();
        ASSERT_NE(page, nullptr);
        auto* strip = dynamic_cast<win::TabStrip*>(page->Item(6056));
        ASSERT_NE(strip, nullptr);
        strip->SetCurSel(1);
        win::NotifyHeader header{};
        header.code = win::notify::TabSelChange;
        header.idFrom = 6056;
        header.from = strip->Handle();
        page->SendNotify(header);
        ASSERT_EQ(page->CurrentIndex(), 1);
        script_->AnswerColorChooser(std::nullopt);
        dynamic_cast<win::Button*>(page->Item(6057))->Click();
        dynamic_cast<win::Button*>(sheet.Item(win::cmd::Cancel))->Click();
    });
    sheet.DoModal();
    ASSERT_EQ(script_->ColorChoosers().size(), 1u);
    EXPECT_EQ(script_->ColorChoosers().back().initial, win::Rgb(10, 20, 30));
    ASSERT_TRUE(Tabs().GetTabWindow(1)->IsWindow());
    EXPECT_FALSE(Tabs().GetTabWindow(1)->IsVisible());
    EXPECT_TRUE(Tabs().GetTabWindow(0)->IsVisible());
}

TEST_F(InterlibraryFrameTest, CommandsFollowTheirRowsOfTheTable) {
    ASSERT_TRUE(StartFrame());
    for (const FrameCommand& c : InterlibraryCommands()) {
        EXPECT_EQ(FindInterlibraryCommand(c.id), &c);
        EXPECT_TRUE(Enabled(*frame_, c.id)) << c.key;
    }
    // The switches go to their tabs.
    for (auto [id, tab] : {std::pair{cmd::SwitchLending, 1}, std::pair{cmd::SwitchAdmin, 2},
                           std::pair{cmd::SwitchSearch, 3}, std::pair{cmd::SwitchBorrowing, 0}}) {
        frame_->Send(win::msg::Command, static_cast<win::WParam>(id), 0);
        EXPECT_EQ(frame_->CurrentTab(), tab) << id;
    }
    // The preview switches carry their check marks and are kept at exit.
    bool checked = false;
    Enabled(*frame_, cmd::BorrowPreview, &checked);
    EXPECT_TRUE(checked);
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::BorrowPreview), 0);
    Enabled(*frame_, cmd::BorrowPreview, &checked);
    EXPECT_FALSE(checked);
    frame_.reset();
    std::string value;
    ReadProgramGuiSysSetting("BorrowingList", "PreviewOnLocate", "", value, 4, 1, 0);
    EXPECT_EQ(value, "N");
    ReadProgramGuiSysSetting("LendingList", "PreviewOnLocate", "", value, 4, 1, 0);
    EXPECT_EQ(value, "Y");
}

TEST_F(InterlibraryFrameTest, EndSessionDropsOnlyTheCurrentTabsSelection) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int tab;
        bool borrowingKept, lendingKept;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_EQ(Selection().FindBorrowing("REQUEST-NO", "5"), 1);
        ASSERT_EQ(Selection().FindLending("REQUEST-NO", "6"), 1);
        frame_->ShowMainTab(c.tab, -1);
        frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::EndSession), 0);
        EXPECT_EQ(Selection().Borrowing().setNumber != 0, c.borrowingKept);
        EXPECT_EQ(Selection().Lending().setNumber != 0, c.lendingKept);
    }
}

TEST_F(InterlibraryFrameTest, ShowMainTabIgnoresTabsOutsideFourAndKeepsTheItemWithMinusOne) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(1, 2);
    EXPECT_EQ(frame_->CurrentTab(), 1);
    EXPECT_EQ(frame_->GetLendingTree()->GetSelectedId(), 2);
    for (int tab : {-1, 4, 9}) {
        frame_->ShowMainTab(tab, 0);
        EXPECT_EQ(frame_->CurrentTab(), 1);
    }
    frame_->ShowMainTab(1, -1);
    EXPECT_EQ(frame_->GetLendingTree()->GetSelectedId(), 2);
    // The bars' edits follow the tab.
    EXPECT_FALSE(Borrow().Edit()->IsEnabled());
    EXPECT_TRUE(Lend().Edit()->IsEnabled());
    frame_->ShowMainTab(2, -1);
    EXPECT_FALSE(Borrow().Edit()->IsEnabled());
    EXPECT_FALSE(Lend().Edit()->IsEnabled());
}

TEST_F(InterlibraryFrameTest, EachTabShowsItsOwnModePanel) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int tab;
        bool functionStatus;  // the borrowing and lending tabs' panel
        bool overview;        // the base's panel of a tab with an overview tree
    };
    for (const Case& c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, false}, Case{3, false, true},
                          Case{0, true, false}}) {
        SCOPED_TRACE(c.tab);
        frame_->ShowMainTab(c.tab, -1);
        RunPosted();
        EXPECT_EQ(frame_->TabView().Panel().IsVisible(), c.functionStatus);
        EXPECT_EQ(frame_->TabView().OverviewWnd().IsVisible(), c.overview);
    }
}

TEST_F(InterlibraryFrameTest, BarSearchesSendTheValueWithoutBlanksAndShowTheList) {
    ASSERT_TRUE(StartFrame());
    const std::size_t before = Sets().size();
    Type(Borrow(), "REQUEST-NO", "   \t ");
    frame_->SearchBorrowing();
    EXPECT_EQ(Sets().size(), before);
    Type(Borrow(), "REQUEST-REF", " ab  cd ");
    frame_->SearchBorrowing();
    ASSERT_EQ(Sets().size(), before + 1);
    EXPECT_EQ(Sets().back(), "B-BORROW|REQUEST-REF|abcd");
    EXPECT_EQ(Selection().Borrowing().setNumber, 77);
    EXPECT_EQ(Selection().Borrowing().description, "Requests found");
    EXPECT_EQ(frame_->CurrentTab(), 0);
    // The lending bar: its own sub-function and tab.
    frame_->ShowMainTab(1, -1);
    Type(Lend(), "REQUEST-SYSID", "x 1");
    frame_->SearchLending();
    EXPECT_EQ(Sets().back(), "B-LEND|REQUEST-SYSID|x1");
    EXPECT_EQ(frame_->CurrentTab(), 1);
    // A refusal keeps the selection.
    Status("C0862", "", 14);
    Type(Borrow(), "REQUEST-NO", "9");
    frame_->SearchBorrowing();
    EXPECT_EQ(Selection().Borrowing().setNumber, 77);
}

TEST_F(InterlibraryFrameTest, UpperCaseFollowsTheIndexAndTheIndexIsKept) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        InterlibraryBar* bar;
        const char* index;
        bool upper;
    };
    for (const Case& c : {Case{&Borrow(), "REQUEST-REF", false}, Case{&Borrow(), "REQUEST-NO", true},
                          Case{&Lend(), "REQUEST-SYSID", false}, Case{&Lend(), "BIB-WTI", true}}) {
        c.bar->SelectIndex(c.index);
        EXPECT_EQ((c.bar->Edit()->Style() & win::style::EditUpperCase) != 0, c.upper) << c.index;
    }
    frame_.reset();
    std::string value;
    ReadProgramGuiSysSetting("LendingBar", "IndexCode", "", value, 21, 1, 0);
    EXPECT_EQ(value, "BIB-WTI");
    ReadProgramGuiSysSetting("BorrowingBar", "IndexCode", "", value, 21, 1, 0);
    EXPECT_EQ(value, "REQUEST-NO");
}

// An index chosen in the combo itself (its notice to the bar, not the frame's selection)
// turns the value edit's upper case on or off at once.
TEST_F(InterlibraryFrameTest, AnIndexChosenInTheComboSetsTheUpperCaseRule) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        InterlibraryBar* bar;
        const char* index;
        bool upper;
    };
    for (const Case& c : {Case{&Borrow(), "REQUEST-ADD-NO", false}, Case{&Borrow(), "REQUEST-NO", true},
                          Case{&Borrow(), "REQUEST-REF", false}, Case{&Lend(), "REQUEST-REQNO", false},
                          Case{&Lend(), "REQUEST-NO", true}}) {
        SCOPED_TRACE(c.index);
        c.bar->Combo()->SelectCode(c.index);
        ASSERT_EQ(c.bar->IndexCode(), c.index);
        c.bar->SendCommand(AppToolBar::kComboFieldId, win::notify::ComboSelChange, c.bar->Combo());
        EXPECT_EQ((c.bar->Edit()->Style() & win::style::EditUpperCase) != 0, c.upper);
    }
}

TEST_F(InterlibraryFrameTest, BibliographicIndexesQueryTheRecordsAndRefuseValuesThatWidenTheQuery) {
    ASSERT_TRUE(StartFrame());
    Reply<C1011Record>("", [](C1011Record& r) {
        r.setNumber = 31;
        r.documentCount = 2;
    });
    Type(Borrow(), "BIB-WTI", "rare letters");
    frame_->SearchBorrowing();
    ASSERT_EQ(CountSent("C1011"), 1);
    EXPECT_EQ(SentLast<C1011Record>("C1011")->queryText, "WTI=(rareletters) and WIT=BORROW and WIU=ILL-UNIT");
    EXPECT_EQ(Sets().back(), "F-BORROW|WTI|rareletters");
    EXPECT_EQ(SentLast<C0862Record>("C0862")->foundSetNumber, 31);
    frame_->ShowMainTab(1, -1);
    Type(Lend(), "BIB-WTI", "birds");
    frame_->SearchLending();
    EXPECT_EQ(SentLast<C1011Record>("C1011")->queryText, "WTI=(birds) and WIT=LEND and WIU=ILL-UNIT");
    for (const char* value : {"x)or(y", "a=b", "(x"}) {
        const int boxes = Boxes();
        Type(Lend(), "BIB-WTI", value);
        frame_->SearchLending();
        EXPECT_EQ(CountSent("C1011"), 2) << value;
        EXPECT_EQ(Boxes(), boxes + 1) << value;
    }
}

// The roads of a search that cannot be made: no index chosen (the side emptied and its
// list shown empty), a message view with no code, a library without a unit (no call,
// no message); each empties the bar and the side.
TEST_F(InterlibraryFrameTest, ASearchThatCannotBeMadeEmptiesTheBarAndTheSide) {
    ASSERT_TRUE(StartFrame());
    const int boxes = Boxes();
    // No index chosen in the combo.
    ASSERT_EQ(Selection().FindBorrowing("REQUEST-NO", "5"), 1);
    frame_->ShowMainTab(2, -1);
    Borrow().Combo()->SetCurSel(-1);
    Borrow().Edit()->SetText("12");
    std::size_t sent = Sets().size();
    frame_->SearchBorrowing();
    EXPECT_EQ(Sets().size(), sent);
    EXPECT_EQ(Selection().Borrowing().setNumber, 0);
    EXPECT_EQ(Borrow().Edit()->Text(), "");
    EXPECT_EQ(frame_->CurrentTab(), 0);
    // A message view's find without a code.
    ASSERT_EQ(Selection().FindLending("REQUEST-NO", "6"), 1);
    Type(Lend(), "REQUEST-NO", "6");
    frame_->ShowMainTab(0, -1);
    EXPECT_EQ(frame_->ShowLendingByMessages("MGLEND", "", {4, 5}), -1);
    EXPECT_EQ(Selection().Lending().setNumber, 0);
    EXPECT_EQ(Lend().Edit()->Text(), "");
    EXPECT_EQ(frame_->CurrentTab(), 1);
    EXPECT_EQ(Tabs().Mode(1), 0);
    EXPECT_EQ(Boxes(), boxes);
    // A library whose unit could not be read: both sides emptied by the change, and a
    // search asks nothing and says nothing.
    ASSERT_EQ(Selection().FindBorrowing("REQUEST-NO", "5"), 1);
    ASSERT_EQ(Selection().FindLending("REQUEST-NO", "6"), 1);
    Reply<vorla::requests::C0101Record>("", [](vorla::requests::C0101Record&) {});
    Status("C0861", "", 13);
    script_->AnswerMessageBox(win::cmd::Ok);
    ASSERT_EQ(frame_->SelectLibrary("BIB02"), -1);
    EXPECT_EQ(Selection().Borrowing().setNumber, 0);
    EXPECT_EQ(Selection().Lending().setNumber, 0);
    const int afterChange = Boxes();
    Type(Borrow(), "REQUEST-NO", "7");
    sent = Sets().size();
    frame_->SearchBorrowing();
    EXPECT_EQ(Sets().size(), sent);
    EXPECT_EQ(Borrow().Edit()->Text(), "");
    EXPECT_EQ(Boxes(), afterChange);
}

// More request numbers than a find carries are refused with an error, not cut to the
// first thousand (that would show a part as if it were all); a thousand go.
TEST_F(InterlibraryFrameTest, AThousandMessagesAreFoundAndMoreAreRefused) {
    ASSERT_TRUE(StartFrame());
    const std::size_t sent = Sets().size();
    const int boxes = Boxes();
    EXPECT_EQ(frame_->ShowBorrowingByMessages("MGBORROW", "20", std::vector<long>(1001, 7)), 0);
    EXPECT_EQ(Sets().size(), sent);
    EXPECT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(frame_->ShowBorrowingByMessages("MGBORROW", "20", std::vector<long>(1000, 7)), 1);
    EXPECT_EQ(Sets().size(), sent + 1);
    EXPECT_EQ(SentLast<vorla::norrel::C0862Record>("C0862")->numberCount, 1000);
}

// The index a bar showed when the program ended is the one it starts with next time.
TEST_F(InterlibraryFrameTest, TheNextRunStartsWithTheIndexEachBarShowedLast) {
    ASSERT_TRUE(StartFrame());
    Lend().SelectIndex("REQUEST-SYSID");
    Borrow().SelectIndex("REQUEST-REF");
    frame_.reset();
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(Lend().IndexCode(), "REQUEST-SYSID");
    EXPECT_EQ(Borrow().IndexCode(), "REQUEST-REF");
    EXPECT_EQ(Lend().Edit()->Style() & win::style::EditUpperCase, 0u);
}

TEST_F(InterlibraryFrameTest, FindsAnswerOneZeroOrMinusOne) {
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(Selection().FindBorrowing("", "1"), -1);
    EXPECT_EQ(Selection().FindBorrowing("REQUEST-NO", ""), -1);
    EXPECT_EQ(Selection().FindBorrowingByStatus("S-BORROW", "", "", ""), -1);
    EXPECT_EQ(Selection().FindLendingByMessage("", "20", 5), -1);
    EXPECT_EQ(Selection().FindLending("REQUEST-NO", "1"), 1);
    EXPECT_EQ(Selection().Lending().setSize, 3);
    Status("C0862", "", 14);
    EXPECT_EQ(Selection().FindLending("REQUEST-NO", "2"), 0);
    EXPECT_EQ(Selection().Lending().setNumber, 77);
    EXPECT_EQ(Selection().ClearLending(), -1);
    EXPECT_EQ(Selection().Lending().setNumber, 0);
    // The status views' road: the list of the side with the function tree.
    SetReply862(78, 1, "Status");
    EXPECT_EQ(frame_->ShowLendingByStatus("G-LEND", "NEW", "", ""), 1);
    EXPECT_EQ(frame_->CurrentTab(), 1);
    EXPECT_EQ(Tabs().Mode(1), 0);
}

// --- Requests of other programs ----------------------------------------------------------------

TEST_F(InterlibraryFrameTest, RequestEightyOneIsCheckedWholeBeforeItIsAnswered) {
    ASSERT_TRUE(StartFrame());
    struct Case {
        int code;
        const char* text;
        int answer;
    };
    for (const Case& c : {Case{81, "LIB01,000001001", 0}, Case{81, "X,000000007", 0},
                          Case{81, "LIB01,00000100", -3}, Case{81, "LIB01,00000100A", -3},
                          Case{81, ",000001001", -3}, Case{81, "TOOLONG,000001001", -3}, Case{81, "", -3},
                          Case{82, "LIB01,000001001", -3}, Case{7, "LIB01,000001001", -3}})
        EXPECT_EQ(frame_->CheckClientRequest(c.code, c.text), c.answer) << c.code << " " << c.text;
}

TEST_F(InterlibraryFrameTest, TwoRequestsInARowBothOpenTheirRequests) {
    ASSERT_TRUE(StartFrame());
    std::string first = "LIB01,000001001", second = "LIB01,000001002";
    EXPECT_EQ(frame_->OnClientRequest(81, &first), 0);
    EXPECT_EQ(frame_->OnClientRequest(81, &second), 0);
    const std::size_t before = Sets().size();
    RunPosted();
    const std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), before + 2);
    EXPECT_EQ(sets[before], "B-BORROW|request_no|1001");
    EXPECT_EQ(sets[before + 1], "B-BORROW|request_no|1002");
    EXPECT_EQ(frame_->CurrentTab(), 0);
}

// A new request asked from the menu while a call waits for the server (the request shown
// below the list is fetched: its wait takes the menu's keys) opens its dialog after that
// reply, not inside the wait, where its Send would find C0872 still waiting (-99).
TEST_F(InterlibraryFrameTest, ANewRequestAskedDuringAServerWaitOpensAfterIt) {
    ASSERT_TRUE(StartFrame());
    std::string opened;
    script_->OnDialog([&](win::Dialog& d) {
        opened = dynamic_cast<ABaseDialog&>(d).Name();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    frame_->Post(win::msg::Command, static_cast<win::WParam>(cmd::BorrowNewNonSerial), 0);
    // Two wait cycles of a call: the command comes in during the first.
    frame_->Send(win::msg::ServerWaitPump, 0, 0);
    frame_->Send(win::msg::ServerWaitPump, 0, 0);
    EXPECT_EQ(script_->DialogsRun(), 0);
    // The call is over: the message loop opens the dialog, once.
    RunPosted();
    EXPECT_EQ(script_->DialogsRun(), 1);
    EXPECT_EQ(opened, NewRequestSpecOf(kBorBlankReqNonSer).name);
    RunPosted();
    EXPECT_EQ(script_->DialogsRun(), 1);
    // Outside a call it opens at once.
    script_->OnDialog([&](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Cancel, 0); });
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::BorrowNewNonSerial), 0);
    EXPECT_EQ(script_->DialogsRun(), 2);
    EXPECT_TRUE(script_->AllUsed());
}

// --- Pushed records --------------------------------------------------------------------------

TEST_F(InterlibraryFrameTest, AnOwnLibraryNumberOpensABorrowingThenALendingRequest) {
    ASSERT_TRUE(StartFrame());
    frame_->OpenRecordRequest("LIB01", "LIB01", 1001, 0, nullptr);
    EXPECT_EQ(Sets().back(), "B-BORROW|REQUEST-NO|1001");
    Status("C0862", "D-BORROW", 14);
    frame_->OpenRecordRequest("LIB01", "LIB01", 2001, 0, nullptr);
    EXPECT_EQ(Sets().back(), "B-LEND|REQUEST-NO|2001");
    EXPECT_EQ(frame_->CurrentTab(), 1);
    const int boxes = Boxes();
    Status("C0862", "D-LEND", 14);
    frame_->OpenRecordRequest("LIB01", "LIB01", 3001, 0, nullptr);
    EXPECT_EQ(Sets().back(), "D-LEND||");
    EXPECT_EQ(Boxes(), boxes + 1);
}

TEST_F(InterlibraryFrameTest, ABibliographicRecordStartsARequestOfTheChosenKind) {
    ASSERT_TRUE(StartFrame());
    Reply<C0872Record>("PUSH", [](C0872Record& r) {
        r.formatCode = "BK";
        r.display = "<p>A book</p>";
    });
    struct Case {
        const char* defaultBorrowing;
        int typeChoice;  // 0 no question, else the radio pressed; -1 cancel
        int dialog;      // the dialog opened, -1 none
    };
    for (const Case& c : {Case{"y", 0, kBorBibReqNonSerial}, Case{"N", RequestTypeDlg::kLend, kLendBibReqNonSerial},
                          Case{"N", RequestTypeDlg::kBorrow, kBorBibReqNonSerial}, Case{"N", -1, -1}}) {
        SCOPED_TRACE(c.defaultBorrowing + std::to_string(c.typeChoice));
        WriteProgram("norrel.ini", std::string("[General]\nDefaultBorrowing=") + c.defaultBorrowing + "\n");
        const int pushes = CountSent("C0872");
        if (c.typeChoice != 0)
            script_->OnDialog([&](win::Dialog& d) {
                if (c.typeChoice < 0) {
                    d.Send(win::msg::Command, win::cmd::Cancel, 0);
                    return;
                }
                for (int id : {RequestTypeDlg::kBorrow, RequestTypeDlg::kLend})
                    dynamic_cast<win::Button&>(*d.Child(id)).SetCheck(id == c.typeChoice ? 1 : 0);
                d.Send(win::msg::Command, win::cmd::Ok, 0);
            });
        std::string opened = "none";
        if (c.dialog >= 0)
            script_->OnDialog([&](win::Dialog& d) {
                opened = dynamic_cast<ABaseDialog&>(d).Name();
                EXPECT_EQ(d.Child(NewRequestDlg::kBrowser) != nullptr, true);
                d.Send(win::msg::Command, win::cmd::Cancel, 0);
            });
        frame_->OpenRecordRequest("BIB01", "BIB01", 1234, 0, nullptr);
        EXPECT_EQ(opened, c.dialog >= 0 ? NewRequestSpecOf(c.dialog).name : "none");
        EXPECT_EQ(CountSent("C0872"), pushes + (c.dialog >= 0 ? 1 : 0));
        if (c.dialog >= 0) {
            auto pushed = SentLast<C0872Record>("C0872");
            EXPECT_EQ(pushed->databaseCode, "BIB01");
            EXPECT_EQ(pushed->documentNumber, 1234);
        }
    }
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(InterlibraryFrameTest, ASerialRecordOpensTheSerialDialogAndAFailedPushOpensAnEmptyOne) {
    ASSERT_TRUE(StartFrame());
    WriteProgram("norrel.ini", "[General]\nDefaultBorrowing=Y\n");
    Reply<C0872Record>("PUSH", [](C0872Record& r) { r.formatCode = "SE"; });
    std::string opened;
    script_->OnDialog([&](win::Dialog& d) {
        opened = dynamic_cast<ABaseDialog&>(d).Name();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    frame_->OpenRecordRequest("OTHER", "OTHER", 7, 0, nullptr);
    EXPECT_EQ(opened, "BorBibReqSerial");
    // A failed PUSH is said, and the dialog opens all the same, on an emptied record
    // (not the serial's format of the call before).
    Status("C0872", "PUSH", 14);
    const int boxes = Boxes();
    script_->OnDialog([&](win::Dialog& d) {
        opened = dynamic_cast<ABaseDialog&>(d).Name();
        d.Send(win::msg::Command, win::cmd::Cancel, 0);
    });
    frame_->OpenRecordRequest("OTHER", "OTHER", 8, 0, nullptr);
    EXPECT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(script_->DialogsRun(), 2);
    EXPECT_EQ(opened, "BorBibReqNonSerial");
    // A base past five characters would go out cut: refused before any call.
    const int sent = CountSent("C0872");
    frame_->OpenRecordRequest("LONGBASE", "LONGBASE", 9, 0, nullptr);
    EXPECT_EQ(CountSent("C0872"), sent);
    EXPECT_EQ(Boxes(), boxes + 2);
}

// Request 81 names a borrowing request by its number, also with the bibliographic base.
TEST_F(InterlibraryFrameTest, ARequestFromAnotherProgramOfTheBibliographicBaseLooksUpTheBorrowingRequest) {
    UnitReply("ILL-UNIT", "ADM01", "BIB02");
    ASSERT_TRUE(StartFrame());
    const int pushes = CountSent("C0872");
    std::string text = "BIB02,000000042";
    EXPECT_EQ(frame_->OnClientRequest(81, &text), 0);
    const std::size_t before = Sets().size();
    RunPosted();
    ASSERT_EQ(Sets().size(), before + 1);
    EXPECT_EQ(Sets().back(), "B-BORROW|request_no|42");
    EXPECT_EQ(CountSent("C0872"), pushes);
    EXPECT_EQ(script_->DialogsRun(), 0);
}

// The rosters' pop-up (5026) joins the command definitions once the text tables are
// loaded: its texts come from menu.dat and its keys from accel.dat, also after a change
// of the interface language.
TEST_F(InterlibraryFrameTest, TheRearrangePopupTakesItsTextsAndKeysFromTheTables) {
    {
        std::ofstream accel(root_ / "vorlacom" / "tab" / "eng" / "accel.dat", std::ios::app);
        accel << "REARRANGE_COPY                           CTRL+SHIFT+[K]\n";
    }
    ASSERT_TRUE(StartFrame());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "at start" : "after a language change");
        CommandDefs* defs = GetCommandDefs();
        ASSERT_NE(defs, nullptr);
        for (int id : {34007, 34009, 34010}) EXPECT_NE(defs->FindEntryById(id), nullptr) << id;
        ASSERT_NE(defs->FindEntryById(34007), nullptr);
        EXPECT_EQ(defs->FindEntryById(34007)->menuText, "&Copy");
        ASSERT_NE(GetAccelTable(), nullptr);
        EXPECT_NE(GetAccelTable()->FindByCommand(34007), nullptr);
        EXPECT_EQ(GetAccelTable()->FindByCommand(34009), nullptr);
        // The menu bar's own keys stay.
        EXPECT_NE(GetAccelTable()->FindByCommand(shellcmd::TransLog), nullptr);
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    }
}

// After the main-tab page: the selected tab's colour read again, the four tabs made
// again on the same trees, and the tab that was current current again.
TEST_F(InterlibraryFrameTest, RebuildingTheMainTabsRereadsTheColourAndKeepsTheTrees) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(1, -1);
    std::vector<win::Window*> before;
    for (int tab = 0; tab < 4; ++tab) before.push_back(Tabs().GetTabWindow(tab));
    ABaseSwitchTree* overview = Tabs().OverviewTree(3);
    ASSERT_NE(overview, nullptr);
    ASSERT_NE(WriteProgramSetting("MainTab", "FgColorSelected", "000,128,000"), 0);
    EXPECT_EQ(Tabs().SelectedTextColor(), win::Rgb(255, 0, 0));
    frame_->RebuildMainTabs();
    EXPECT_EQ(Tabs().SelectedTextColor(), win::Rgb(0, 128, 0));
    ASSERT_EQ(Tabs().TabCount(), 4);
    EXPECT_EQ(Tabs().GetItemCount(), 4);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(Tabs().GetTabWindow(tab), before[static_cast<std::size_t>(tab)]) << tab;
    EXPECT_EQ(Tabs().OverviewTree(3), overview);
    EXPECT_EQ(Tabs().CurrentTab(), 1);
    EXPECT_EQ(Tabs().GetCurSel(), 1);
    EXPECT_TRUE(Tabs().GetTabWindow(1)->IsVisible());
    EXPECT_FALSE(Tabs().GetTabWindow(0)->IsVisible());
    // The tabs still switch and the search tab still has its overview.
    frame_->ShowMainTab(3, -1);
    RunPosted();
    EXPECT_EQ(Tabs().CurrentTab(), 3);
    EXPECT_TRUE(Tabs().GetTabWindow(3)->IsVisible());
    const char* dir = std::getenv("VORLA_NORREL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
            frame_->RebuildMainTabs();
        }
        frame_->ShowMainTab(1, -1);
        RunPosted();
        EXPECT_TRUE(win::SaveWindowImage(
            *frame_, (out / (std::string("norrel-rebuilt-") + direction + ".png")).string()));
    }
}

TEST_F(InterlibraryFrameTest, FrameOnEveryTabInBothDirections) {
    Reply<C0864Record>("", [](C0864Record& r) {
        r.statusCount = 2;
        r.statusNodes[0] = {"NEW", "New request", 2, 0};
        r.statusNodes[1] = {"SV", "Sent to a lender", 1, 0};
        r.messageCount = 1;
        r.messageNodes[0] = {"20", "Renewal asked", 1};
    });
    ASSERT_TRUE(StartFrame());
    const char* dir = std::getenv("VORLA_NORREL_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (char direction : {'L', 'R'}) {
        if (direction == 'R') {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        for (int tab = 0; tab < 4; ++tab) {
            frame_->ShowMainTab(tab, -1);
            RunPosted();
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / ("norrel-frame-" + std::to_string(tab) + "-" + direction + ".png")).string()));
        }
        frame_->ShowMainTab(0, 0);
        Tabs().SetMode(1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("norrel-status-") + direction + ".png")).string()));
    }
}

TEST_F(InterlibraryFrameTest, EnterInTheBorrowingBarSearchesWhatWasTyped) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, -1);
    const std::size_t before = Sets().size();
    Borrow().Edit()->SetFocus();
    win::testing::TypeText("1001");
    win::testing::PressKey(win::vk::Return);
    ASSERT_EQ(Sets().size(), before + 1);
    EXPECT_EQ(Sets().back(), "B-BORROW|REQUEST-NO|1001");
    EXPECT_EQ(Selection().Borrowing().setNumber, 77);
    // The lending bar's edit takes no keys while another tab is current.
    EXPECT_FALSE(Lend().Edit()->IsEnabled());
}

}  // namespace

namespace {

// The administration pages: a saved height under a page's least one gives that least
// height; a page shown again keeps its views.
TEST_F(InterlibraryFrameTest, TheBorrowingListsSelectionShowsItsSetInTheBars) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(0, -1);
    auto* list = dynamic_cast<BorRequestList*>(frame_->BorrowingPages().View("BorRequestList"));
    ASSERT_NE(list, nullptr);
    // What was typed into the bars gives way to the set the list shows.
    Type(Borrow(), "REQUEST-NO", "123");
    Type(Lend(), "REQUEST-NO", "456");
    list->OnSelect();
    EXPECT_EQ(Borrow().Edit()->Text(), "");
    EXPECT_EQ(Lend().Edit()->Text(), "");
}

TEST_F(InterlibraryFrameTest, EachSidesListPageTakesItsLeastHeight) {
    ASSERT_TRUE(StartFrame());
    const struct {
        int tab;
        int extra;
    } cases[] = {{0, 95}, {1, 50}};
    for (const auto& c : cases) {
        SidePageSet& pages = c.tab == 0 ? static_cast<SidePageSet&>(frame_->BorrowingPages())
                                        : static_cast<SidePageSet&>(frame_->LendingPages());
        // No height saved yet: the page is made at its least height.
        frame_->ShowMainTab(c.tab, -1);
        pages.ShowPage(0);
        ASSERT_FALSE(pages.Entries().empty());
        EXPECT_EQ(pages.Entries()[0].height, pages.DefaultHeight() + c.extra) << c.tab;
    }
}

TEST_F(InterlibraryFrameTest, AdministrationPagesTakeTheirLeastHeightsAndAreMadeOnce) {
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(TreePageSet::DefaultHeightFor(96) - 100, 300);
    AdminPageSet& pages = frame_->AdminPages();
    pages.Entries().resize(3);
    pages.Entries()[1].height = 100;
    pages.Entries()[2].height = 100;
    frame_->ShowMainTab(2, -1);
    pages.ShowPage(1);
    pages.ShowPage(2);
    const int least = pages.DefaultHeight();
    EXPECT_EQ(pages.Entries()[1].height, least);
    EXPECT_EQ(pages.Entries()[2].height, least + 50);
    vorla::win::Window* partners = pages.View("AdminPartners");
    ASSERT_NE(partners, nullptr);
    EXPECT_NE(pages.View("AdminPartnersExpand"), nullptr);
    EXPECT_NE(pages.View("AdminPotentialPartnerExpand"), nullptr);
    pages.ShowPage(1);
    EXPECT_EQ(pages.View("AdminPartners"), partners);
}

// A page of one view opens at the full height when no taller one is saved (a taller saved
// height is taken and then fitted to the pane, as every page's is).
TEST_F(InterlibraryFrameTest, AdministrationPagesOfOneViewTakeTheFullHeightOrTheirSavedOne) {
    ASSERT_TRUE(StartFrame());
    AdminPageSet& pages = frame_->AdminPages();
    const int full = TreePageSet::kFullHeight;
    const struct {
        int page;
        int saved;
        int opened;
    } cases[] = {{6, 0, full}, {8, 100, full}, {10, -1, full}};
    pages.Entries().resize(11);
    for (const auto& c : cases) pages.Entries()[static_cast<std::size_t>(c.page)].height = c.saved;
    frame_->ShowMainTab(2, -1);
    for (const auto& c : cases) {
        pages.ShowPage(c.page);
        EXPECT_EQ(pages.Entries()[static_cast<std::size_t>(c.page)].height, c.opened) << c.page;
    }
}

}  // namespace
