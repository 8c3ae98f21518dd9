// The circulation client against the demo server as a person would use it, in
// this process: a title found by a word, its heading browsed, the brief list, the
// full record and its items; the job manager's pages; a batch service submitted
// and found in the history. Each screen is saved in both reading directions
// (VORLA_DEMO_SNAPSHOTS names the folder; a temporary one otherwise).
#include <cstdlib>

#include "DemoFrameFixture.h"
#include "forms/AListBox.h"
#include "forms/ATreeCtrl.h"
#include "forms/MainStatusBar.h"
#include "picklists/PermissionInfo.h"
#include "picklists/Privileges.h"
#include "picklists/PrivilegesFunctions.h"
#include "picklists/PrivilegesFunctionsSum.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "services/jobmgr/JobMBatchLog.h"
#include "shell/ServicesHistory.h"

namespace vorla::demo::test {
namespace {

class DemoPersonTest : public DemoFrameFixture {
  protected:
    std::filesystem::path Out() const {
        const char* folder = std::getenv("VORLA_DEMO_SNAPSHOTS");
        return folder != nullptr ? std::filesystem::path(folder) : dir_.path();
    }
    // The frame as a person sees it, left to right and right to left.
    void Snap(const std::string& name) {
        EXPECT_TRUE(win::SaveSettledWindowImage(*frame_, (Out() / (name + "-ltr.png")).string())) << name;
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        EXPECT_TRUE(win::SaveSettledWindowImage(*frame_, (Out() / (name + "-rtl.png")).string())) << name;
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    }
    void ExpectAllServed() {
        std::string refused;
        for (const std::string& line : asked_.where)
            refused += "\n  " + line;
        EXPECT_TRUE(asked_.notServed.empty()) << refused;
        EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
    }
};

TEST_F(DemoPersonTest, FindBrowseAndShowARecord) {
    StartFrame();
    SearchTreePageSet* search = nullptr;
    SearchFind* find = nullptr;
    ASSERT_NO_FATAL_FAILURE(RunWordSearch("rivers", search, find));
    ASSERT_EQ(find->Sets().size(), 1u);
    EXPECT_EQ(find->Sets()[0].documentCount, 4);
    Snap("demo-search-find");

    // The brief list of the set, then the full record of its first line.
    find->ShowSelected();
    SearchBrief* brief = search->BriefForm();
    ASSERT_NE(brief, nullptr);
    brief->SelectLines(SearchBrief::kSetList, {0});
    ASSERT_EQ(brief->List(SearchBrief::kSetList).GetCount(), 4);
    // The list asks for the lines it shows, as painting would.
    brief->List(SearchBrief::kSetList).OnFetchLines(0, true);
    // The pane is smaller than the form's template: the list still shows its four lines.
    EXPECT_GE(brief->List(SearchBrief::kSetList).ClientRect().Height(),
              brief->List(SearchBrief::kSetList).GetItemRect(3).bottom);
    Snap("demo-search-brief");
    brief->OpenSelected(SearchBrief::kSetTab);
    ASSERT_NE(search->FullForm(), nullptr);
    Snap("demo-search-full");

    // The title heading browsed (opening the record went on to its item's tab).
    frame_->ShowMainTab(PelvoMainFrame::kSearchTab, 1);
    search->ShowBrowse(SearchTreePageSet::kBrowsePage);
    SearchBrowse* browse = search->BrowseForm();
    ASSERT_NE(browse, nullptr);
    browse->SetRequest("Rivers of the North");
    browse->Browse();
    ASSERT_GT(browse->List().LineCount(), 0);
    Snap("demo-search-browse");

    // An item of the record on the item tab: its loan, and the record as the desk shows it.
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 1);
    frame_->LoadItemOnItemTab("B1006");
    frame_->Tree(PelvoMainFrame::kItemTab)->SelectItemById(8);
    Snap("demo-item-loan");
    frame_->Tree(PelvoMainFrame::kItemTab)->SelectItemById(7);
    Snap("demo-item-record");
    ExpectAllServed();
}

TEST_F(DemoPersonTest, JobManagerPagesAndABatchServiceInTheHistory) {
    StartFrame();
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 1);
    for (const auto& [id, name] : std::initializer_list<std::pair<int, const char*>>{
             {3, "demo-jobs-files"}, {4, "demo-jobs-batch-log"}, {5, "demo-jobs-queue"}}) {
        frame_->Tree(PelvoMainFrame::kAdminTab)->SelectItemById(id);
        if (auto* log = frame_->AdminPages().ViewAs<jobmgr::JobMBatchLog>("JobMBatchLog"); log && id == 4) {
            // The list asks for the lines it shows, as painting would.
            log->List().OnFetchLines(0, true);
            EXPECT_EQ(log->List().GetCount(), 2);
        }
        Snap(name);
    }

    // The services menu lists the demo's two batch services; the first is submitted.
    int serviceCommand = 0;
    std::function<void(const win::Menu&)> findService = [&](const win::Menu& menu) {
        for (int i = 0; i < menu.Count(); ++i) {
            const win::Menu::Item* item = menu.At(i);
            if (item->popup)
                findService(*item->popup);
            else if (serviceCommand == 0 && item->text == "Circulation statistics")
                serviceCommand = item->id;
        }
    };
    findService(*frame_->GetMenu());
    ASSERT_NE(serviceCommand, 0) << "the services menu has no batch services";
    // The service's form in both directions; submitted from the left-to-right one.
    for (bool rtl : {true, false}) {
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, rtl ? 1 : 0, rtl ? 'R' : 'L'), 1);
        frame_->UpdateCommandStates();
        ASSERT_TRUE(frame_->ChooseMenuCommand(serviceCommand));
        auto* dialog = dynamic_cast<AServiceDlg*>(frame_->GetServiceDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Definition().title, "Circulation statistics");
        EXPECT_TRUE(win::SaveWindowImage(*dialog, (Out() / (std::string("demo-batch-service-") +
                                                             (rtl ? "rtl" : "ltr") + ".png")).string()));
    }
    auto* dialog = dynamic_cast<AServiceDlg*>(frame_->GetServiceDialog());
    ASSERT_TRUE(dialog->CollectValues());
    ASSERT_TRUE(dialog->SubmitService());
    // The job is in the server's batch log ...
    EXPECT_TRUE(database_->QueryOne("SELECT process_id FROM batch_log WHERE service = 'p-cir-stats' AND "
                                    "parameters LIKE 'p-cir-stats,20240101,20241231%'",
                                    {}));
    // ... and in the services history, which shows it.
    for (bool rtl : {false, true}) {
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, rtl ? 1 : 0, rtl ? 'R' : 'L'), 1);
        int historyLines = -1;
        script_->OnDialog([&](win::Dialog& d) {
            if (auto* history = dynamic_cast<SrvHistoryDlg*>(&d)) {
                historyLines = static_cast<int>(history->Lines().size());
                EXPECT_TRUE(win::SaveWindowImage(*history, (Out() / (std::string("demo-batch-history-") +
                                                                      (rtl ? "rtl" : "ltr") + ".png")).string()));
            }
            d.EndDialog(win::cmd::Cancel);
        });
        frame_->UpdateCommandStates();
        ASSERT_TRUE(frame_->ChooseMenuCommand(shellcmd::ServicesHistory));
        EXPECT_EQ(historyLines, 1);
    }
    ExpectAllServed();
}

}  // namespace
}  // namespace vorla::demo::test

namespace vorla::demo::test {
namespace {

// The staff privileges hub from the status bar's user menu: the clerk chosen, the
// library chosen for the function permissions, the circulation tree opened and a
// permission denied, each dialog saved in both reading directions.
TEST_F(DemoPersonTest, StaffPermissionsHubAndFunctionTree) {
    StartFrame();
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    constexpr int kCirculationTab = 4;
    for (bool rtl : {false, true}) {
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, rtl ? 1 : 0, rtl ? 'R' : 'L'), 1);
        const std::string direction = rtl ? "rtl" : "ltr";
        int hubLines = -1, treeItems = -1;
        script_->OnDialog([&](win::Dialog& d) {
            auto* hub = dynamic_cast<Privileges*>(&d);
            ASSERT_NE(hub, nullptr);
            hubLines = hub->List().LineCount();
            hub->List().SetCurSel(1);  // CATALOG, CLERK, DEMO
            d.SendCommand(kPrivilegesList, win::notify::ListSelChange, &hub->List());
            EXPECT_TRUE(win::SaveWindowImage(d, (Out() / ("demo-staff-hub-" + direction + ".png")).string()));
            d.SendCommand(kPrivilegesFunctions, 0, d.Item(kPrivilegesFunctions));
            d.SendCommand(kPrivilegesSummary, 0, d.Item(kPrivilegesSummary));
            d.EndDialog(win::cmd::Cancel);
        });
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_NE(dynamic_cast<PermissionInfo*>(&d), nullptr);
            EXPECT_TRUE(
                win::SaveWindowImage(d, (Out() / ("demo-staff-library-" + direction + ".png")).string()));
            d.SetItemText(kPermissionInfoCode, "DEMO");
            d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
        });
        script_->OnDialog([&](win::Dialog& d) {
            auto* functions = dynamic_cast<PrivilegesFunctions*>(&d);
            ASSERT_NE(functions, nullptr);
            functions->TabControl()->SelectTab(kCirculationTab);
            ATreeCtrl& tree = functions->CurrentTree();
            for (win::TreeItem item = tree.GetRootItem(); item != 0; item = tree.GetNextSibling(item))
                tree.Expand(item, true);
            treeItems = tree.GetCount();
            EXPECT_TRUE(
                win::SaveWindowImage(d, (Out() / ("demo-staff-functions-" + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        int summaryItems = -1;
        script_->OnDialog([&](win::Dialog& d) {
            auto* summary = dynamic_cast<PrivilegesFunctionsSum*>(&d);
            ASSERT_NE(summary, nullptr);
            if (auto* tree = dynamic_cast<ATreeCtrl*>(d.Item(kPermissionSummaryTree))) {
                summaryItems = tree->GetCount();
                tree->Expand(tree->GetRootItem(), true);
            }
            EXPECT_TRUE(
                win::SaveWindowImage(d, (Out() / ("demo-staff-summary-" + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        bar->RunPaneMenu(MainStatusBar::kUserPane, shellcmd::PasswordPrivileges);
        EXPECT_EQ(hubLines, 3) << direction;
        EXPECT_EQ(summaryItems, 3 + 4 + 9) << direction;  // three modules, their four groups and nine functions
        EXPECT_EQ(treeItems, 7) << direction;  // two groups and their five functions
    }
    ExpectAllServed();
}

// Allowed and Denied of the function tree reach the server with the function the node
// names: the clerk's lending denied there is kept, and the clerk's next loan refused.
TEST_F(DemoPersonTest, APermissionDeniedInTheFunctionTreeIsKept) {
    StartFrame();
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    constexpr int kCirculationTab = 4;
    script_->OnDialog([&](win::Dialog& d) {
        auto* hub = dynamic_cast<Privileges*>(&d);
        ASSERT_NE(hub, nullptr);
        hub->List().SetCurSel(1);  // CATALOG, CLERK, DEMO
        d.SendCommand(kPrivilegesList, win::notify::ListSelChange, &hub->List());
        d.SendCommand(kPrivilegesFunctions, 0, d.Item(kPrivilegesFunctions));
        d.EndDialog(win::cmd::Cancel);
    });
    script_->OnDialog([&](win::Dialog& d) {
        d.SetItemText(kPermissionInfoCode, "DEMO");
        d.SendCommand(win::cmd::Ok, 0, d.Item(win::cmd::Ok));
    });
    bool denied = false;
    script_->OnDialog([&](win::Dialog& d) {
        auto* functions = dynamic_cast<PrivilegesFunctions*>(&d);
        ASSERT_NE(functions, nullptr);
        functions->TabControl()->SelectTab(kCirculationTab);
        ATreeCtrl& tree = functions->CurrentTree();
        for (win::TreeItem group = tree.GetRootItem(); group != 0; group = tree.GetNextSibling(group)) {
            tree.Expand(group, true);
            for (win::TreeItem item = tree.GetChildItem(group); item != 0; item = tree.GetNextSibling(item))
                if (tree.GetItemText(item) == "Lend items") {
                    tree.SelectItem(item);
                    d.SendCommand(kPermissionDenied, 0, d.Item(kPermissionDenied));
                    denied = true;
                    break;
                }
            if (denied)
                break;
        }
        d.EndDialog(win::cmd::Cancel);
    });
    bar->RunPaneMenu(MainStatusBar::kUserPane, shellcmd::PasswordPrivileges);
    EXPECT_TRUE(denied);
    EXPECT_EQ(script_->MessageBoxes().size(), 0u);
    auto kept = database_->QueryOne("SELECT allowed FROM staff_function WHERE user = 'CLERK' AND function = 'LOAN'", {});
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[0].AsText(), "N");
}

}  // namespace
}  // namespace vorla::demo::test
