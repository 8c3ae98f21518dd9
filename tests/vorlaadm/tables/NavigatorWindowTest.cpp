// The tables navigator window against the demo server in this process: the staff user's
// library in the tree, its directories once clicked, a directory's tables in the list,
// Get and Check out by their buttons; pictures in both reading directions.
#include <filesystem>
#include <memory>

#include "../config/AdminFixture.h"
#include "vorlaadm/config/AdminDialogs.h"
#include "vorlaadm/config/BrowseDlg.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/controls/CClearOptionsDlg.h"
#include "vorlaadm/tables/controls/CShowDifferencesDlg.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Keys.h"
#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SocketTable.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/TestInput.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
using vorlaadm::tables::CNavigatorDlg;
using vorlaadm::tables::NavFileEntry;

class NavigatorWindowTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        std::string whyNot;
        const std::string db = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_.Open(db, "demo", whyNot)) << whyNot;
        ASSERT_TRUE(demo::PrepareServerFiles(database_, demo::FileFolderOf(db), whyNot)) << whyNot;
        services_ = std::make_unique<demo::DemoServices>(database_, 20240315);
        demo::DemoServerOptions options;
        options.fileFolder = demo::FileFolderOf(db);
        server_ = std::make_unique<demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n" +
                  vorla::test::LibraryLine("Versions", "PCVER", address) + "\n");
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        vorla::CloseAllSockets();
        SetStaffLogin("DEMO", "demo");
        vorla::requests::RunExitCleanups();
        vorla::CreateServerConnection({});
        router_ = std::make_unique<vorla::ServiceRouter>();
    }
    void TearDown() override {
        vorla::requests::RunExitCleanups();
        router_.reset();
        vorla::DestroyServerConnection();
        vorla::CloseAllSockets();
        server_.reset();
        services_.reset();
        SetStaffLogin("", "");
        AdminFixture::TearDown();
    }
    static win::Point Centre(const win::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // The table's text is the seeded one: no version was restored.
    bool SentNothingRestored() {
        auto text = database_.QueryOne("SELECT text FROM server_table WHERE id = 2", {});
        return text && (*text)[0].AsText().find("03 Reference") != std::string::npos;
    }

    demo::DemoDatabase database_;
    std::unique_ptr<demo::DemoServices> services_;
    std::unique_ptr<demo::DemoServer> server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
};

TEST_F(NavigatorWindowTest, ListsLibrariesDirectoriesAndTablesAndGetsAndChecksOutByItsButtons) {
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
        if (rtl)
            UseRightToLeft();
        win::Window host;
        ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420},
                                nullptr, 0));
        CNavigatorDlg dlg(&host);
        ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
        dlg.Move(host.ClientRect());
        dlg.Show(true);
        dlg.Layout();

        auto& tree = dlg.Tree();
        const win::TreeItem library = dlg.LibraryNode(0);
        ASSERT_NE(library, 0u);
        EXPECT_EQ(tree.GetItemText(library), "Vorla Demo Library");
        EXPECT_TRUE(tree.IsItemBold(library));
        win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(library)));
        const win::TreeItem tab = dlg.DirectoryNode(0, 1);
        ASSERT_NE(tab, 0u);
        EXPECT_EQ(tree.GetItemText(tab), "tab");
        win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(tab)));
        auto& list = dlg.List();
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetColumnHeading(0), "Table");
        EXPECT_EQ(list.GetItemText(2, 0), "tab_loan_policy");
        EXPECT_EQ(list.GetItemText(2, 1), "Loan periods by item status");
        EXPECT_EQ(list.GetItemText(2, 2), "01/03/2024 09:00");
        EXPECT_EQ(list.GetItemText(2, 5), "");
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kGet)->IsEnabled());
        EXPECT_TRUE(dlg.Item(CNavigatorDlg::kCheckAll)->IsEnabled());
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kCheckIn)->IsEnabled());

        // Get on the loan policy, Check out on the item statuses.
        list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
        ASSERT_TRUE(dlg.Item(CNavigatorDlg::kGet)->IsEnabled());
        win::testing::Click(*dlg.Item(CNavigatorDlg::kGet));
        EXPECT_NE(list.GetItemText(2, 5), "");
        EXPECT_EQ(list.GetItemText(2, 4), "");
        list.SetItemState(2, 0, win::lvis::Selected);
        list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        ASSERT_TRUE(dlg.Item(CNavigatorDlg::kCheckOut)->IsEnabled());
        win::testing::Click(*dlg.Item(CNavigatorDlg::kCheckOut));
        const auto* entry = dlg.Model().File({1, 1, 0, 1});
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->lockState, "Y");
        EXPECT_NE(list.GetItemText(1, 4), "");
        // The rows' pictures tell the lock state: locked by this user, free.
        EXPECT_EQ(list.GetItemImage(1), 1);
        EXPECT_EQ(list.GetItemImage(2), 0);
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kCheckOut)->IsEnabled());
        // The locked table first and a free one after it: both kinds of command are offered.
        list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
        EXPECT_TRUE(dlg.Item(CNavigatorDlg::kCheckOut)->IsEnabled());
        EXPECT_TRUE(dlg.Item(CNavigatorDlg::kCheckIn)->IsEnabled());
        EXPECT_TRUE(dlg.CommandEnabled(vorlaadm::tables::kCmdLock));
        EXPECT_TRUE(dlg.CommandEnabled(vorlaadm::tables::kCmdUnlock));
        list.SetItemState(2, 0, win::lvis::Selected);
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kCheckOut)->IsEnabled());
        EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
        EXPECT_TRUE(win::SaveWindowImage(host, (SnapshotDir() / (rtl ? "navigator-rtl.png" : "navigator.png")).string()));
        // Another node chosen: no table of it is chosen, so Edit is off.
        ASSERT_TRUE(dlg.Item(CNavigatorDlg::kEdit)->IsEnabled());
        win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(library)));
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kEdit)->IsEnabled());
        // The second round starts from a free table and no local copies again.
        database_.Query("DELETE FROM server_table_lock", {});
        std::error_code ec;
        std::filesystem::remove_all(
            std::filesystem::path(dlg.Model().LocalPath(*entry).value()).parent_path().parent_path(), ec);
        host.Destroy();
    }
}

// A library opened in a tree too short for all its nodes: its last directory becomes
// the first node shown, in both reading directions.
TEST_F(NavigatorWindowTest, AnOpenedLibrarysLastDirectoryIsTheFirstNodeShown) {
    // Libraries enough below the first one for the tree to scroll.
    for (int i = 1; i <= 6; ++i)
        database_.Query("INSERT OR REPLACE INTO table_library(user, library, name, position) VALUES ('DEMO', ?, ?, ?)",
                        {"ZZ" + std::to_string(i), "Branch " + std::to_string(i), 100 + i});
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
        if (rtl)
            UseRightToLeft();
        win::Window host;
        ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 100},
                                nullptr, 0));
        CNavigatorDlg dlg(&host);
        ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
        dlg.Move(host.ClientRect());
        dlg.Show(true);
        dlg.Layout();
        auto& tree = dlg.Tree();
        const win::TreeItem library = dlg.LibraryNode(0);
        win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(library)));
        int directories = 0;
        for (win::TreeItem c = tree.GetChildItem(library); c != 0; c = tree.GetNextSibling(c))
            ++directories;
        ASSERT_GE(directories, 2);
        const win::TreeItem last = dlg.DirectoryNode(0, directories - 1);
        ASSERT_NE(last, 0u);
        const win::Rect shown = tree.GetItemTextRect(last);
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_LT(shown.top, shown.Height() / 2) << "top " << shown.top << ", tree " << tree.ClientRect().Height();
        // The library's own node is scrolled out above.
        const win::Rect above = tree.GetItemTextRect(library);
        EXPECT_TRUE(above.IsEmpty() || above.bottom <= 0) << above.top;
        host.Destroy();
    }
}

// A table editor renewing its lock goes through the navigator: the table's line shows
// what the server answered, here another user's lock taken over meanwhile.
TEST_F(NavigatorWindowTest, ALockRenewedFromAnEditorIsShownOnTheTablesLine) {
    win::Window host;
    ASSERT_TRUE(
        host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420}, nullptr, 0));
    CNavigatorDlg dlg(&host);
    ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
    dlg.Move(host.ClientRect());
    dlg.Show(true);
    dlg.Layout();
    auto& tree = dlg.Tree();
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.LibraryNode(0))));
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.DirectoryNode(0, 1))));
    auto& list = dlg.List();
    ASSERT_EQ(list.GetItemCount(), 3);
    list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    win::testing::Click(*dlg.Item(CNavigatorDlg::kCheckOut));
    const vorlaadm::tables::NavPosition at{1, static_cast<int>(list.GetItemData(1)), 0, 1};
    ASSERT_EQ(list.GetItemImage(1), 1);

    // Still this user's: renewed, the line stays locked by this user.
    EXPECT_TRUE(dlg.Model().RenewLock(at));
    EXPECT_EQ(list.GetItemImage(1), 1);
    EXPECT_NE(list.GetItemText(1, 4), "");
    // Another user's now: not renewed, and the line says so.
    database_.Query("UPDATE server_table_lock SET user = 'CLERK'", {});
    EXPECT_FALSE(dlg.Model().RenewLock(at));
    EXPECT_EQ(dlg.Model().File(at)->lockState, "O");
    EXPECT_EQ(list.GetItemImage(1), 2);
    EXPECT_FALSE(dlg.Item(CNavigatorDlg::kCheckIn)->IsEnabled());
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
    host.Destroy();
}

// A library's arrow opens it on its directories, as choosing it does; a second library
// node stays as it was.
TEST_F(NavigatorWindowTest, ALibrarysArrowOpensItOnItsDirectories) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420},
                            nullptr, 0));
    CNavigatorDlg dlg(&host);
    ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
    dlg.Move(host.ClientRect());
    dlg.Show(true);
    dlg.Layout();
    auto& tree = dlg.Tree();
    const win::TreeItem library = dlg.LibraryNode(0);
    ASSERT_NE(library, 0u);
    ASSERT_EQ(tree.GetChildItem(library), 0u);
    ASSERT_TRUE(tree.Expand(library, true));
    EXPECT_NE(dlg.DirectoryNode(0, 0), 0u);
    EXPECT_EQ(tree.GetItemText(dlg.DirectoryNode(0, 1)), "tab");
    EXPECT_TRUE(dlg.Model().Libraries()[0].loaded);
    // Closed and opened again: the directories are not read twice.
    ASSERT_TRUE(tree.Expand(library, false));
    ASSERT_TRUE(tree.Expand(library, true));
    int children = 0;
    for (win::TreeItem c = tree.GetChildItem(library); c != 0; c = tree.GetNextSibling(c))
        ++children;
    EXPECT_EQ(children, 2);
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
    host.Destroy();
}

// Check in by its button, then the table's history (modeless) and log (modal) by the
// navigator's commands; pictures of the history and the log in both reading directions.
TEST_F(NavigatorWindowTest, ChecksInAndShowsTheHistoryAndTheLogOfATable) {
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
        if (rtl)
            UseRightToLeft();
        win::Window host;
        ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420},
                                nullptr, 0));
        CNavigatorDlg dlg(&host);
        ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
        dlg.Move(host.ClientRect());
        dlg.Show(true);
        dlg.Layout();
        auto& tree = dlg.Tree();
        win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.LibraryNode(0))));
        const auto openTab = [&] { win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.DirectoryNode(0, 1)))); };
        openTab();
        auto& list = dlg.List();
        ASSERT_EQ(list.GetItemText(1, 0), "tab_item_status");
        list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        win::testing::Click(*dlg.Item(CNavigatorDlg::kCheckOut));
        ASSERT_EQ(dlg.Model().File({1, 1, 0, 1})->lockState, "Y");
        list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        dlg.UpdateCheckInButtons();
        ASSERT_TRUE(dlg.Item(CNavigatorDlg::kCheckIn)->IsEnabled());
        const std::string path = dlg.Model().LocalPath(*dlg.Model().File({1, 1, 0, 1})).value();
        Write(path, Read(path) + "04 Interlibrary loan\n");
        win::testing::Click(*dlg.Item(CNavigatorDlg::kCheckIn));
        EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
        // The library was read again; its directory and the table stay chosen.
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetNextSelected(-1), 1);
        EXPECT_EQ(tree.GetSelectedItem(), dlg.DirectoryNode(0, 1));
        auto stored = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_item_status'", {});
        EXPECT_NE((*stored)[0].AsText().find("04 Interlibrary loan"), std::string::npos);

        openTab();
        ASSERT_EQ(list.GetItemText(1, 0), "tab_item_status");
        EXPECT_EQ(list.GetItemText(1, 4), "");
        list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
        EXPECT_TRUE(dlg.CommandEnabled(vorlaadm::tables::kCmdShowHistory));
        script_->OnDialog([](win::Dialog& d) { win::testing::Click(*d.Item(win::cmd::Ok)); });
        dlg.RunCommand(vorlaadm::tables::kCmdShowHistory);
        ASSERT_EQ(dlg.HistoryWindows().size(), 1u);
        auto& history = *dlg.HistoryWindows().front();
        ASSERT_TRUE(history.IsWindow());
        auto* rows = history.List();
        ASSERT_EQ(rows->GetItemCount(), 3);  // the check-in's version and the two before
        EXPECT_EQ(rows->GetItemText(0, 0), "DEMO");
        EXPECT_EQ(rows->GetItemText(2, 0), "CLERK");
        EXPECT_EQ(rows->GetItemText(2, 1), "20/02/2024 08:30:00");
        {
            // Never narrower than four buttons, never lower than nine rows of buttons.
            const win::Rect cancel = history.Item(win::cmd::Cancel)->WindowRect();
            const win::Size least = win::MinimumTrackSize(history);
            EXPECT_EQ(least.cx, 4 * cancel.Width());
            EXPECT_EQ(least.cy, (cancel.Height() + 10) * 9);
        }
        history.Move(win::Rect{0, 0, 520, 300});
        history.Layout();
        EXPECT_TRUE(win::SaveWindowImage(history, (SnapshotDir() / (rtl ? "history-rtl.png" : "history.png")).string()));
        // Get of the oldest version: read-only beside the copy, named on the information line.
        rows->SetItemState(0, 0, win::lvis::Selected);
        rows->SetItemState(2, win::lvis::Selected, win::lvis::Selected);
        win::testing::Click(*history.Item(vorlaadm::tables::ShowHistoryDlg::kGet));
        EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().back());
        const std::string fetched = history.FetchedPaths()[static_cast<std::size_t>(rows->GetItemData(2))];
        ASSERT_FALSE(fetched.empty());
        EXPECT_NE(fetched.find("History"), std::string::npos);
        EXPECT_EQ(Read(fetched).find("03 Reference"), std::string::npos);
        EXPECT_NE(history.Item(vorlaadm::tables::ShowHistoryDlg::kInfo)->Text().find(fetched), std::string::npos);
        const std::string report = history.ReportText();
        EXPECT_EQ(report.rfind("$\\DEMO\\tab\\tab_item_status\r\n\r\nDEMO      ", 0), 0u) << report;
        history.Destroy();

        // The log, modal, with its own picture.
        int logRows = 0;
        script_->OnDialog([](win::Dialog& d) { win::testing::Click(*d.Item(win::cmd::Ok)); });
        script_->OnDialog([&](win::Dialog& d) {
            auto& log = dynamic_cast<vorlaadm::tables::ShowHistoryDlg&>(d);
            logRows = log.List()->GetItemCount();
            EXPECT_EQ(log.List()->GetItemText(logRows - 1, 1), "10.1.2.3");
            const win::Rect cancel = log.Item(win::cmd::Cancel)->WindowRect();
            EXPECT_EQ(win::MinimumTrackSize(log).cy, (cancel.Height() + 10) * 5);
            log.Move(win::Rect{0, 0, 520, 260});
            log.Layout();
            EXPECT_TRUE(win::SaveWindowImage(log, (SnapshotDir() / (rtl ? "log-rtl.png" : "log.png")).string()));
            win::testing::Click(*d.Item(win::cmd::Cancel));
        });
        dlg.RunCommand(vorlaadm::tables::kCmdShowLog);
        EXPECT_EQ(logRows, 4);  // two seeded, the check-out and the check-in
        EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().back());
        // The next round starts from the seeded table.
        database_.Query("DELETE FROM server_table_lock", {});
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(path).parent_path().parent_path(), ec);
        database_.Query("DELETE FROM server_table_version WHERE id > 2", {});
        database_.Query("DELETE FROM server_table_log WHERE id > 2", {});
        host.Destroy();
    }
}

// Find and Find next over the file list, the lock watch on the layer's clock, and the
// history window's Restore (asked, refused under another user's lock) and its refusal
// of a version name that would lead out of its folder.
TEST_F(NavigatorWindowTest, FindsRowsWatchesLocksAndGuardsRestoreAndVersionNames) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420}, nullptr, 0));
    CNavigatorDlg dlg(&host);
    ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
    dlg.Move(host.ClientRect());
    dlg.Layout();
    auto& tree = dlg.Tree();
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.LibraryNode(0))));
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.DirectoryNode(0, 1))));
    auto& list = dlg.List();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_TRUE(dlg.Item(CNavigatorDlg::kFind)->IsEnabled());

    // "STATUS" is found in a name without regard to case; Find next goes on from the next
    // row and says when the list has ended.
    script_->OnDialog([](win::Dialog& d) {
        d.Item(6074)->SetFocus();
        win::testing::TypeText("STATUS");
        win::testing::Click(*d.Item(win::cmd::Ok));
    });
    win::testing::Click(*dlg.Item(CNavigatorDlg::kFind));
    EXPECT_EQ(list.GetNextSelected(-1), 1);
    EXPECT_EQ(dlg.Item(CNavigatorDlg::kFind)->Text(), "Find next");
    win::testing::Click(*dlg.Item(CNavigatorDlg::kFind));
    EXPECT_EQ(list.GetNextSelected(-1), 2);
    EXPECT_EQ(dlg.Item(CNavigatorDlg::kFind)->Text(), "Find");
    dlg.FindNext();
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "The search has reached the end of the list.");
    // Find of a text only the last row holds: the button offers Find next all the same.
    const std::string last = list.GetItemText(2, 0);
    script_->OnDialog([&](win::Dialog& d) {
        d.Item(6074)->SetFocus();
        win::testing::TypeText(last);
        win::testing::Click(*d.Item(win::cmd::Ok));
    });
    dlg.Find();
    EXPECT_EQ(list.GetNextSelected(-1), 2);
    EXPECT_EQ(dlg.Item(CNavigatorDlg::kFind)->Text(), "Find next");

    // A lock of this user that runs out: warned before, ended at its end, the copy
    // read-only and the row free; the notice closes itself.
    list.SetItemState(2, 0, win::lvis::Selected);
    list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    dlg.CheckOutSelected();
    NavFileEntry* e = dlg.Model().File({1, 1, 0, 1});
    ASSERT_EQ(e->lockState, "Y");
    const std::time_t end = vorlaadm::tables::StampTime(e->lockedBy);
    ASSERT_GT(end, 0);
    int notices = 0;
    dlg.WatchLocks(end - 120);
    EXPECT_EQ(notices, 0);
    // The editor of the table takes the warning; then the lock ends at its end, the
    // row and the copy freed once the notice has closed.
    dlg.Model().SetFileMark({1, 1, 0, 1}, 1);
    EXPECT_EQ(e->warned, 1);
    script_->OnDialog([&](win::Dialog& d) {
        ++notices;
        EXPECT_NE(d.Item(MsgDlg::kText)->Text().find("tab_item_status"), std::string::npos);
        EXPECT_EQ(e->lockState, "Y");  // not yet
        win::testing::Click(*d.Item(win::cmd::Ok));
    });
    // Any tick of the dialog's timer is a pass, whatever its id; the clock stands at the
    // lock's end in server time.
    dlg.SetClock([] { return std::time_t{0}; });
    const std::time_t offset = -dlg.ServerNow();
    dlg.SetClock([end, offset] { return end + offset; });
    ASSERT_EQ(dlg.ServerNow(), end);
    dlg.Send(win::msg::Timer, 4711, 0);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(e->lockState, "N");
    EXPECT_EQ(list.GetItemText(1, 4), "");
    const std::string path = dlg.Model().LocalPath(*e).value();
    EXPECT_TRUE((std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) ==
                std::filesystem::perms::none);

    // The history window of the item statuses.
    list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    script_->OnDialog([](win::Dialog& d) { win::testing::Click(*d.Item(win::cmd::Ok)); });
    dlg.RunCommand(vorlaadm::tables::kCmdShowHistory);
    ASSERT_EQ(dlg.HistoryWindows().size(), 1u);
    auto& history = *dlg.HistoryWindows().front();
    const std::size_t before = BoxTexts().size();
    // No to the question: nothing restored.
    script_->AnswerMessageBox(win::cmd::No);
    history.OnRestoreVersion();
    EXPECT_TRUE(SentNothingRestored());
    // Yes, but another user holds the lock: refused.
    database_.Query("INSERT OR REPLACE INTO server_table_lock(table_id, user, until) VALUES (2, 'CLERK', '29991231000000')",
                    {});
    script_->AnswerMessageBox(win::cmd::Yes);
    history.OnRestoreVersion();
    ASSERT_EQ(BoxTexts().size(), before + 3);  // two questions and the refusal
    EXPECT_NE(BoxTexts().back().find("is locked"), std::string::npos);
    EXPECT_TRUE(SentNothingRestored());
    // A version name that leads elsewhere fetches nothing and deletes nothing.
    const std::filesystem::path sentinel = std::filesystem::path(path).parent_path() / "sentinel";
    Write(sentinel, "keep me");
    for (const char* name : {"../sentinel", "..", "a/b", ""}) {
        EXPECT_EQ(history.FetchVersion(name), "") << name;
        EXPECT_NE(BoxTexts().back().find("cannot stand in a file name"), std::string::npos);
    }
    EXPECT_EQ(Read(sentinel), "keep me");
    history.Destroy();
    host.Destroy();
}

// The history's report to a file and to the clipboard, Clear down to one version, a
// version compared with a table that has no local copy yet (fetched first), the
// differences of the selected table against the server's copy, and the list printed.
TEST_F(NavigatorWindowTest, ReportsClearsComparesAndPrints) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420}, nullptr, 0));
    CNavigatorDlg dlg(&host);
    ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
    dlg.Move(host.ClientRect());
    dlg.Layout();
    auto& tree = dlg.Tree();
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.LibraryNode(0))));
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg.DirectoryNode(0, 1))));
    auto& list = dlg.List();
    list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    script_->OnDialog([](win::Dialog& d) { win::testing::Click(*d.Item(win::cmd::Ok)); });
    dlg.RunCommand(vorlaadm::tables::kCmdShowHistory);
    ASSERT_EQ(dlg.HistoryWindows().size(), 1u);
    auto& history = *dlg.HistoryWindows().front();
    ASSERT_EQ(history.List()->GetItemCount(), 2);
    const std::string expected = history.ReportText();
    ASSERT_FALSE(expected.empty());

    // The report to a file, then to the clipboard.
    const auto choose = [&](int radio) {
        script_->OnDialog([radio](win::Dialog& d) {
            win::testing::Click(*d.Item(radio));
            win::testing::Click(*d.Item(win::cmd::Ok));
        });
    };
    const std::string reportPath = (dir_.path() / "history.txt").string();
    choose(vorlaadm::tables::HistoryReportDlg::kFile);
    script_->AnswerFileChooser(reportPath);
    history.OnReport();
    EXPECT_EQ(Read(reportPath), expected);
    choose(vorlaadm::tables::HistoryReportDlg::kClipboard);
    history.OnReport();
    EXPECT_EQ(win::GetClipboardText().value_or(""), expected);

    // Dif of the older version: the table has no local copy, so it is fetched first.
    const std::string local = dlg.Model().LocalPath(*dlg.Model().File({1, 1, 0, 1})).value();
    ASSERT_FALSE(std::filesystem::exists(local));
    history.List()->SetItemState(0, 0, win::lvis::Selected);
    history.List()->SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    bool compared = false;
    script_->OnDialog([&](win::Dialog& d) {
        compared = dynamic_cast<vorlaadm::tables::CShowDifferencesDlg*>(&d) != nullptr;
        d.Move(win::Rect{0, 0, 640, 300});
        EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / "history-differences.png").string()));
        d.EndDialog(win::cmd::Cancel);
    });
    history.OnDifVersion();
    EXPECT_TRUE(compared);
    EXPECT_TRUE(std::filesystem::exists(local));

    // Clear down to one version: asked with 2, one kept, the list filled again.
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Item(vorla::admin::CClearOptionsDlg::kNumber)->Text(), "2");
        d.Item(vorla::admin::CClearOptionsDlg::kNumber)->SetText("1");
        win::testing::Click(*d.Item(win::cmd::Ok));
    });
    history.OnClear();
    EXPECT_EQ(history.List()->GetItemCount(), 1);
    history.Destroy();

    // The selected table against the server's copy: "BrowseDlg" proposes the server and
    // the local copy; the temporary server copy goes once compared.
    list.SetItemState(1, win::lvis::Selected, win::lvis::Selected);
    ASSERT_TRUE(dlg.CommandEnabled(vorlaadm::tables::kCmdShowDif));
    std::string source, target;
    script_->OnDialog([&](win::Dialog& d) {
        source = d.Item(BrowseDlg::kSource)->Text();
        target = d.Item(BrowseDlg::kTarget)->Text();
        win::testing::Click(*d.Item(win::cmd::Ok));
    });
    compared = false;
    script_->OnDialog([&](win::Dialog& d) {
        compared = dynamic_cast<vorlaadm::tables::CShowDifferencesDlg*>(&d) != nullptr;
        d.EndDialog(win::cmd::Cancel);
    });
    dlg.RunCommand(vorlaadm::tables::kCmdShowDif);
    EXPECT_EQ(source, "$\\DEMO\\tab\\tab_item_status");
    EXPECT_EQ(target, local);
    EXPECT_TRUE(compared);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(local).parent_path() / "TempDif"));

    // The list printed (to a file here).
    const std::string printed = (dir_.path() / "tables.pdf").string();
    SetListPrintFile(printed);
    win::testing::Click(*dlg.Item(CNavigatorDlg::kPrint));
    SetListPrintFile("");
    EXPECT_TRUE(std::filesystem::exists(printed));
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().back());

    // A file where "TempDif" should be made: the message names that folder, not the table.
    const std::filesystem::path blocked = std::filesystem::path(local).parent_path() / "TempDif";
    { std::ofstream(blocked.string()) << "in the way"; }
    script_->OnDialog([&](win::Dialog& d) { win::testing::Click(*d.Item(win::cmd::Ok)); });
    compared = false;
    script_->OnDialog([&](win::Dialog& d) {
        compared = true;
        d.EndDialog(win::cmd::Cancel);
    });
    dlg.RunCommand(vorlaadm::tables::kCmdShowDif);
    EXPECT_FALSE(compared);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts().back().find(blocked.string()), std::string::npos) << BoxTexts().back();
    EXPECT_EQ(BoxTexts().back().find(local), std::string::npos) << BoxTexts().back();

    // Get with a file where "BackUp" should be made: that folder is named, and the copy
    // stays where it was.
    ASSERT_TRUE(std::filesystem::exists(local));
    const std::filesystem::path noBackUp = std::filesystem::path(local).parent_path() / "BackUp";
    std::filesystem::remove_all(noBackUp);
    { std::ofstream(noBackUp.string()) << "in the way"; }
    dlg.RunCommand(vorlaadm::tables::kCmdGet);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_NE(BoxTexts().back().find(noBackUp.string()), std::string::npos) << BoxTexts().back();
    EXPECT_TRUE(std::filesystem::exists(local));
    host.Destroy();
}

// The navigator's messages: a library chosen by its code, F5 reads the library again
// (the list stays empty until a directory is chosen), the library list read again.
TEST_F(NavigatorWindowTest, SelectsALibraryByCodeAndReloadsByF5) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420}, nullptr, 0));
    CNavigatorDlg dlg(&host);
    ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
    dlg.Move(host.ClientRect());
    dlg.Show(true);
    dlg.Layout();
    const std::string missing = "NONE", demo = "DEMO";
    EXPECT_EQ(dlg.Send(vorlaadm::tables::kNavSelectLibrary, reinterpret_cast<win::WParam>(&missing), 0), 0);
    EXPECT_EQ(dlg.Send(vorlaadm::tables::kNavSelectLibrary, reinterpret_cast<win::WParam>(&demo), 0), 1);
    EXPECT_TRUE(dlg.Model().Libraries()[0].loaded);
    auto& list = dlg.List();
    EXPECT_EQ(list.GetItemCount(), 1);  // its first directory, error_eng, is shown
    dlg.Tree().SelectItem(dlg.DirectoryNode(0, 1));
    ASSERT_EQ(list.GetItemCount(), 3);
    list.SetFocus();
    win::testing::PressKey(win::vk::F5);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_NE(dlg.DirectoryNode(0, 1), 0u);
    EXPECT_EQ(dlg.Send(vorlaadm::tables::kNavReloadLibraries, 0, 0), 1);
    EXPECT_EQ(dlg.CurrentLibrary(), -1);
    EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().back());
    host.Destroy();
}

// The navigator that goes takes the listing of its last library with it.
TEST_F(NavigatorWindowTest, ClosingForgetsTheLastListing) {
    win::Window host;
    ASSERT_TRUE(host.Create("generic", "host", win::style::Overlapped | win::style::Visible, {0, 0, 900, 420}, nullptr, 0));
    {
        CNavigatorDlg dlg(&host);
        ASSERT_TRUE(dlg.CreateAsChild(host, {0, 0}));
        const std::string demo = "DEMO";
        EXPECT_EQ(dlg.Send(vorlaadm::tables::kNavSelectLibrary, reinterpret_cast<win::WParam>(&demo), 0), 1);
        EXPECT_FALSE(vorla::requests::C1401Request::Instance().Entries().empty());
        dlg.Destroy();
    }
    EXPECT_TRUE(vorla::requests::C1401Request::Instance().Entries().empty());
    EXPECT_TRUE(vorla::requests::C1401Request::Instance().Directories().empty());
    host.Destroy();
}

// [TablesNavigator] WarningTimeOut in minutes: missing or not a number 5, held to 0-1440.
TEST_F(NavigatorWindowTest, TheWarningTimeIsReadAndHeldToADay) {
    const std::string ini = SettingsFilePath(1);
    ASSERT_FALSE(ini.empty());
    const std::string kept = Read(ini);
    const struct {
        const char* line;
        long minutes;
    } cases[] = {{"", 5}, {"WarningTimeOut=\n", 5}, {"WarningTimeOut=12\n", 12}, {"WarningTimeOut=5000\n", 1440},
                 {"WarningTimeOut=-3\n", 0}, {"WarningTimeOut=abc\n", 5}, {"WarningTimeOut=7 minutes\n", 7}};
    for (const auto& c : cases) {
        Write(ini, kept + "\n[TablesNavigator]\n" + c.line);
        EXPECT_EQ(CNavigatorDlg::ReadWarningTimeOut(), c.minutes) << c.line;
    }
    // The installation's value counts where the profile has none or an empty one.
    const std::string installIni = SettingsFilePath(3);
    ASSERT_FALSE(installIni.empty());
    ASSERT_NE(installIni, ini);
    const std::string installKept = Read(installIni);
    const struct {
        const char* profileLine;
        const char* installLine;
        long minutes;
    } sides[] = {{"", "WarningTimeOut=12\n", 12},
                 {"WarningTimeOut=\n", "WarningTimeOut=12\n", 12},
                 {"WarningTimeOut=30\n", "WarningTimeOut=12\n", 30},
                 {"", "", 5}};
    for (const auto& c : sides) {
        Write(ini, kept + "\n[TablesNavigator]\n" + c.profileLine);
        Write(installIni, installKept + "\n[TablesNavigator]\n" + c.installLine);
        EXPECT_EQ(CNavigatorDlg::ReadWarningTimeOut(), c.minutes) << c.profileLine << " | " << c.installLine;
    }
    Write(ini, kept);
    Write(installIni, installKept);
}

// The history's two small dialogs: the period and user (their texts come back trimmed)
// and where the report goes; pictures in both reading directions.
TEST_F(NavigatorWindowTest, HistoryOptionsAndReportDialogs) {
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right-to-left" : "left-to-right");
        if (rtl)
            UseRightToLeft();
        const std::string suffix = rtl ? "-rtl.png" : ".png";
        vorlaadm::tables::HistoryOptDlg options(nullptr, 1);
        options.caption = "History of the table";
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_EQ(d.Text(), "History of the table");
            EXPECT_NE(win::WindowIconFile(d), "");  // the program's small icon
            d.Item(vorlaadm::tables::HistoryOptDlg::kFrom)->SetText("1/1/24  ");
            d.Item(vorlaadm::tables::HistoryOptDlg::kUser)->SetText("staff1 ");
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / ("history-options" + suffix)).string()));
            win::testing::Click(*d.Item(win::cmd::Ok));
        });
        ASSERT_EQ(options.DoModal(), win::cmd::Ok);
        EXPECT_EQ(options.from, "1/1/24");
        EXPECT_EQ(options.to, "");
        EXPECT_EQ(options.user, "staff1");
        // Cancel opens no view: the navigator reads nothing after it.
        vorlaadm::tables::HistoryReportDlg where(nullptr);
        where.caption = "Report of the history";
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (SnapshotDir() / ("history-report" + suffix)).string()));
            win::testing::Click(*d.Item(vorlaadm::tables::HistoryReportDlg::kClipboard));
            win::testing::Click(*d.Item(win::cmd::Ok));
        });
        ASSERT_EQ(where.DoModal(), win::cmd::Ok);
        EXPECT_EQ(where.reportTo, 2);
    }
}

}  // namespace
}  // namespace vorla::admin::test
