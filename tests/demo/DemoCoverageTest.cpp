// Every screen of the circulation client against the demo server: the frame is
// made in this process as the program makes it, every main tab, every tree page
// and every enabled menu command is opened (dialogs run their opening requests
// and are then cancelled), and every service code and sub-function the client
// sends is recorded at the server. No request may meet "not served".
#include "DemoFrameFixture.h"
#include "forms/MainStatusBar.h"
#include "picklists/PermissionInfo.h"
#include "picklists/Privileges.h"
#include "picklists/PrivilegesFunctions.h"

namespace vorla::demo::test {
namespace {

class DemoCoverageTest : public DemoFrameFixture {};

TEST_F(DemoCoverageTest, EveryScreenOfTheCirculationClientIsServed) {
    StartFrame();
    // A patron and an item on the desk, so that their pages have something to show.
    Opening("patron P0001");
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    frame_->GetUserBar()->Edit()->SetText("P0001");
    frame_->OnPatronEntered();

    // The pick lists of the two bars.
    Opening("patron list");
    frame_->OnPatronList();
    Opening("item list");
    frame_->GetItemBar()->Edit()->SetText("B1005");
    frame_->OnItemList();

    const struct {
        int tab;
        const char* name;
    } tabs[] = {{PelvoMainFrame::kLoanTab, "loan"},   {PelvoMainFrame::kReturnTab, "return"},
                {PelvoMainFrame::kUserTab, "patron"}, {PelvoMainFrame::kItemTab, "item"},
                {PelvoMainFrame::kAdminTab, "admin"}, {PelvoMainFrame::kSearchTab, "search"}};
    for (const auto& tab : tabs) {
        Opening(std::string(tab.name) + " tab");
        frame_->ShowMainTab(tab.tab, 1);
        if (tab.tab == PelvoMainFrame::kUserTab) {
            frame_->LoadPatronOnUserTab("P0001");
        } else if (tab.tab == PelvoMainFrame::kItemTab) {
            Opening("item B1005");
            frame_->LoadItemOnItemTab("B1005");
        }
        if (tab.tab == PelvoMainFrame::kSearchTab)
            OpenEveryPage(tab.name, frame_->GetSearchTree());
        else
            OpenEveryPage(tab.name, frame_->Tree(tab.tab));
    }

    // The search tab's first actions: a find by a word, its brief list and full
    // record, a browse of the title index.
    SearchTreePageSet* search = nullptr;
    SearchFind* find = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunWordSearch("rivers", search, find));
    ASSERT_FALSE(find->Sets().empty());
    Opening("search brief");
    find->ShowSelected();
    if (SearchBrief* brief = search->BriefForm()) {
        Opening("search full");
        brief->OpenSelected(SearchBrief::kSetTab);
        brief->Sort();
    }
    Opening("search browse");
    search->ShowBrowse(SearchTreePageSet::kBrowsePage);
    if (SearchBrowse* browse = search->BrowseForm()) {
        browse->SetRequest("rivers");
        browse->Browse();
        browse->ShowSelected();
        browse->BriefRecs();
    }

    // Every menu command that is enabled, on the patron tab, but those that leave the
    // program, start another one or drop the connection.
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,      shellcmd::RunVorlaadm,
                                   shellcmd::RunCatalog, shellcmd::RunPelvo,      shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect, shellcmd::VersionCheck};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    CollectCommands(*frame_->GetMenu(), commands);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
    for (int id : commands) {
        if (leaving.count(id) || (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        Opening("menu command " + std::to_string(id));
        frame_->UpdateCommandStates();
        frame_->ChooseMenuCommand(id);
    }

    // The user pane's menu of the status bar: the staff privileges hub lives there in
    // this program, not on the frame's menu.
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    auto userMenu = bar->BuildPaneMenu(MainStatusBar::kUserPane);
    ASSERT_NE(userMenu, nullptr);
    const win::Menu::Item* privileges = userMenu->FindCommand(shellcmd::PasswordPrivileges);
    ASSERT_NE(privileges, nullptr);
    EXPECT_EQ(privileges->flags & win::menuflag::Grayed, 0u) << "with a current library it is open";
    Opening("staff privileges");
    // The hub's first dialogs for the clerk: the user record, the function trees (the
    // library chosen first), the summary, the proxies and the budget permissions.
    script_->OnDialog([&](win::Dialog& d) {
        auto* hub = dynamic_cast<Privileges*>(&d);
        ASSERT_NE(hub, nullptr);
        hub->List().SetCurSel(1);
        d.SendCommand(kPrivilegesList, win::notify::ListSelChange, &hub->List());
        for (int button : {kPrivilegesModify, kPrivilegesFunctions, kPrivilegesSummary, kPrivilegesProxies,
                           kPrivilegesBudget}) {
            Opening("staff privileges button " + std::to_string(button));
            d.SendCommand(button, 0, d.Item(button));
        }
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });  // the user record
    script_->OnDialog([](win::Dialog& d) {  // the library of the function trees
        d.SetItemText(kPermissionInfoCode, "DEMO");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    script_->OnDialog([](win::Dialog& d) {  // the function trees: every tab
        if (auto* functions = dynamic_cast<PrivilegesFunctions*>(&d))
            for (int tab = 0; tab < static_cast<int>(kPermissionTabs.size()); ++tab)
                functions->TabControl()->SelectTab(tab);
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });  // the summary
    script_->AnswerMessageBox(win::cmd::Ok);                                    // the clerk has no proxies
    script_->OnDialog([](win::Dialog& d) {  // the library of the budgets
        if (auto* libraries = dynamic_cast<SelAdmLibrary*>(&d)) {
            libraries->List().SetCurSel(0);
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        } else {
            d.EndDialog(win::cmd::Cancel);
        }
    });
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(win::cmd::Cancel); });  // the budget permissions
    bar->RunPaneMenu(MainStatusBar::kUserPane, shellcmd::PasswordPrivileges);
    {
        std::lock_guard lock(asked_.mutex);
        for (const char* key : {"C0603 FILTER", "C0602 GET", "C0604 ", "C0601 CHECK-LIB", "C0601 TREE-MOD",
                                "C0601 TREE-SUM", "C0603 PROXY", "C0612 "})
            EXPECT_TRUE(asked_.statuses.count(key)) << key;
        EXPECT_TRUE(script_->AllUsed()) << "every dialog of the hub opened";
    }

    std::string asked;
    for (const auto& [key, status] : asked_.statuses)
        asked += key + "=" + std::to_string(status) + " ";
    std::cout << "asked: " << asked << "\n";
    std::string refused;
    for (const std::string& line : asked_.where)
        refused += "\n  " + line;
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.notServed.size() << " not served:" << refused;
}

}  // namespace
}  // namespace vorla::demo::test
