// The administration client's frame in this process, made as the program makes it,
// against the demo server: the frame's Tables Navigator command opens the navigator, a
// demo table is checked out and edited in a table window, one cell changed, and the
// check in saves the editor first: on the server only that line differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "clientstart/ClientStart.h"
#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/config/AdminApp.h"
#include "forms/MainStatusBar.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/tables/editor/CTable.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"
#include "support/ShippedPictures.h"

namespace vorlaadm::tables::test {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;

// Runs the administration client's frame, a demo server and its database in one process and drives
// the navigator with simulated clicks and keys. SetUp builds a private install root whose
// library.ini points at the running server, then sets the process-wide settings and opens the
// connection; TearDown takes all of it down again. The test reads its results from the controls,
// the navigator's model and the server_table row. Its steps build on each other: each one relies
// on the selection, lock and open window that the steps before it left.
class NavigatorFrameTest : public ::testing::Test {
  protected:
    // A failed ASSERT leaves SetUp at that point. Googletest then skips the test body but still
    // runs TearDown, which may find the later members null.
    void SetUp() override {
        win::EnsureApplication();
        const fs::path root = dir_.path() / "root";
        // The shipped resources are copied into the temporary root, so the ini files written below
        // replace copies and not the originals.
        for (const char* program : {"vorlacom", "vorlaadm"}) {
            fs::create_directories(root / program);
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root, program);
        }
        std::string whyNot;
        const std::string db = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_.Open(db, "demo", whyNot)) << whyNot;
        ASSERT_TRUE(vorla::demo::PrepareServerFiles(database_, vorla::demo::FileFolderOf(db), whyNot)) << whyNot;
        services_ = std::make_unique<vorla::demo::DemoServices>(database_, 20240315);
        vorla::demo::DemoServerOptions options;
        options.fileFolder = vorla::demo::FileFolderOf(db);
        server_ = std::make_unique<vorla::demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        // The port is asked of the running server, so Start has to come before library.ini is
        // written with it.
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n" +
                  vorla::test::LibraryLine("Versions", "PCVER", address) + "\n");
        // Sockets, settings and exit cleanups belong to the whole process, so what an earlier test
        // left is dropped before the new connection and router are made.
        vorla::CloseAllSockets();
        ::SetProgramKind(::kProgramAdministration);
        ASSERT_TRUE(::SetInstallRoot(root.string()));
        ASSERT_TRUE(::SetProfileDirectory((dir_.path() / "profile").string()));
        ::SetProfileName("default");
        ::SetClientVersion("20.1");
        ::SetStaffLogin("DEMO", "demo");
        vorla::requests::RunExitCleanups();
        vorla::CreateServerConnection({});
        router_ = std::make_unique<vorla::ServiceRouter>();
    }
    // The windows go first, while the router and the connection still stand, and the server goes
    // before the services it was built on.
    void TearDown() override {
        frame_.reset();
        app_.reset();
        vorla::admin::ClearAdminRegistrations();
        vorla::requests::RunExitCleanups();
        router_.reset();
        vorla::DestroyServerConnection();
        vorla::CloseAllSockets();
        server_.reset();
        services_.reset();
        ::SetStaffLogin("", "");
        ::SetProfileDirectory("");
        ::SetInstallRoot("");
    }
    // Binary mode keeps each newline a single byte, and truncation replaces a copied ini instead
    // of adding to it. The stream is a temporary, so the file is closed before Write returns.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    // A newline at the very end adds no empty line: "a\nb\n" and "a\nb" both give two lines, and
    // empty text gives none.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }
    static win::Point Centre(const win::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Walks the window tree depth first and calls f on a table before visiting that table's
    // children. The window passed in is not tested itself, only what lies below it.
    template <class F>
    static void ForEachTable(win::Window* window, F&& f) {
        for (win::Window* child : window->Children()) {
            if (auto* table = dynamic_cast<CTable*>(child))
                f(*table);
            ForEachTable(child, f);
        }
    }

    // Members are destroyed in reverse order, so this folder, declared first, outlives the
    // database opened in it.
    vorla::test::TempDir dir_;
    vorla::demo::DemoDatabase database_;
    std::unique_ptr<vorla::demo::DemoServices> services_;
    std::unique_ptr<vorla::demo::DemoServer> server_;
    std::unique_ptr<vorla::ServiceRouter> router_;
    std::unique_ptr<vorla::admin::AdminApp> app_;
    std::unique_ptr<vorla::admin::CMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(NavigatorFrameTest, ChecksOutEditsOneCellInATableWindowAndChecksIn) {
    RegisterCommonStart();
    app_ = std::make_unique<vorla::admin::AdminApp>();
    vorla::admin::RegisterAdminProgram();
    RegisterTableEditor();
    RegisterTablesNavigator();
    frame_ = std::make_unique<vorla::admin::CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    ASSERT_TRUE(frame_->CommandStateOf(vorla::admin::admincmd::TablesNavigator).enabled);
    auto* child = dynamic_cast<CChildForTablesNavigator*>(frame_->OnTablesNavigator());
    ASSERT_NE(child, nullptr);
    CNavigatorDlg* dlg = child->Navigator();
    ASSERT_NE(dlg, nullptr);
    // Activation gives the frame its own caption back.
    frame_->SetText("Tables navigator");
    frame_->Activate(*child);
    EXPECT_NE(frame_->Text(), "Tables navigator");
    auto& tree = dlg->Tree();
    // Directory nodes exist only once their library has been opened, so the library is clicked
    // before DirectoryNode(0, 1) is asked for.
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg->LibraryNode(0))));
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg->DirectoryNode(0, 1))));
    ASSERT_NE(frame_->StatusBar(), nullptr);
    EXPECT_EQ(frame_->StatusBar()->CurrentLibraryIndex(), 0);  // the library loaded
    // A library chosen in the frame is shown in the navigator, on its first directory;
    // one the navigator does not have changes nothing.
    EXPECT_EQ(frame_->OnShowNavigatorLibrary("NONE"), -1);
    EXPECT_EQ(tree.GetSelectedItem(), dlg->DirectoryNode(0, 1));
    frame_->Send(win::msg::SelectLibrary, 0, reinterpret_cast<win::LParam>("DEMO"));
    EXPECT_EQ(tree.GetSelectedItem(), dlg->DirectoryNode(0, 0));
    // The library message moved the choice to directory 0; the steps below need directory 1 again.
    win::testing::ClickAt(tree, Centre(tree.GetItemTextRect(dlg->DirectoryNode(0, 1))));
    auto& list = dlg->List();
    ASSERT_EQ(list.GetItemText(2, 0), "tab_loan_policy");
    // Alt+3 and F3 reach the navigator from its frame, the focus outside its dialog.
    {
        frame_->SetFocus();
        ASSERT_TRUE(frame_->HasFocus());
        int finds = 0;
        // The answer is queued before the key press because the dialog is modal: PressKey comes
        // back only after this handler has cancelled it.
        script_->OnDialog([&](win::Dialog& d) {
            ++finds;
            win::testing::Click(*d.Item(win::cmd::Cancel));
        });
        win::testing::PressKey('3', win::mod::Alt);
        EXPECT_EQ(finds, 1);
        EXPECT_TRUE(frame_->CommandStateOf(vorlaadm::tables::navcmd::Find).enabled);
    }
    // The last argument is a mask: only the selected bit of row 2 changes.
    list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
    win::testing::Click(*dlg->Item(CNavigatorDlg::kCheckOut));
    // The position reads row 2, file 2, library 0, directory 1. "Y" is a lock held by this user.
    ASSERT_EQ(dlg->Model().File({2, 2, 0, 1})->lockState, "Y");

    // Edit opens the checked-out copy in a table window of the frame.
    list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
    win::testing::Click(*dlg->Item(CNavigatorDlg::kEdit));
    CTable* editor = nullptr;
    ForEachTable(frame_.get(), [&](CTable& t) { editor = &t; });
    ASSERT_NE(editor, nullptr);
    const std::string path = dlg->Model().LocalPath(*dlg->Model().File({2, 2, 0, 1})).value();
    EXPECT_EQ(editor->FilePath, path);
    ASSERT_EQ(editor->Table.IsTextTable, 0);
    // The row is found by its first cell, not by a fixed index. It stays -1 when no row starts
    // with "02", and the assertion then stops the test before CommitCell gets a bad row.
    int row = -1;
    for (int r = 0; r < editor->Table.RowCount(); ++r)
        if (!editor->Table.RowTexts(r).empty() && editor->Table.RowTexts(r)[0] == "02")
            row = r;
    ASSERT_GE(row, 0);
    ASSERT_EQ(editor->Table.CommitCell(row, 1, "021"), TableModel::Commit::Stored);
    // The cell was stored straight into the table model, not typed, so the window is told here
    // that it holds an unsaved change.
    editor->SetModified(true);

    // Read before the click, since the check-in replaces this text. The file itself has not been
    // saved by the test, so the new cell can reach the server only if the check-in saves the
    // editor.
    const auto before = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_loan_policy'", {});
    list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
    dlg->UpdateCheckInButtons();
    win::testing::Click(*dlg->Item(CNavigatorDlg::kCheckIn));
    EXPECT_TRUE(script_->MessageBoxes().empty())
        << (script_->MessageBoxes().empty() ? "" : script_->MessageBoxes().front().text);
    const auto after = database_.QueryOne("SELECT text FROM server_table WHERE name = 'tab_loan_policy'", {});
    const auto was = Lines((*before)[0].AsText()), now = Lines((*after)[0].AsText());
    // The loop indexes both texts with one counter, so equal line counts must be certain first.
    ASSERT_EQ(was.size(), now.size());
    int differing = 0;
    for (std::size_t i = 0; i < was.size(); ++i)
        if (was[i] != now[i]) {
            ++differing;
            // Column 0 still holds the key "02" and column 1 the new "021"; the rest of the line
            // must come through the save unchanged.
            EXPECT_EQ(now[i], "02 021 001 001.00 L 20240101 1800");
        }
    EXPECT_EQ(differing, 1);
    // The check-in says so on both status lines and leaves the table chosen.
    MainStatusBar& bar = *frame_->StatusBar();
    EXPECT_EQ(bar.PaneText(bar.CommandToIndex(MainStatusBar::kMessagePane)), "Checked in: tab_loan_policy");
    EXPECT_EQ(editor->StatusPaneText(), "The table was checked in and is read-only now.");
    ASSERT_EQ(list.GetItemCount(), 3);
    // The search starts after the given row: from -1 it finds row 2, and from 2 it finds nothing
    // more, so row 2 is the only one selected.
    EXPECT_EQ(list.GetNextSelected(-1), 2);
    EXPECT_EQ(list.GetNextSelected(2), -1);
    EXPECT_EQ(dlg->Model().File({2, 2, 0, 1})->lockState, "N");
    EXPECT_TRUE(dlg->Item(CNavigatorDlg::kCheckOut)->IsEnabled());
    // Checked out again, Edit shows the table in its open window, editable again: no
    // second window of the file.
    ASSERT_TRUE(editor->IsReadOnly());
    list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
    win::testing::Click(*dlg->Item(CNavigatorDlg::kCheckOut));
    ASSERT_EQ(dlg->Model().File({2, 2, 0, 1})->lockState, "Y");
    list.SetItemState(2, win::lvis::Selected, win::lvis::Selected);
    win::testing::Click(*dlg->Item(CNavigatorDlg::kEdit));
    int windows = 0;
    ForEachTable(frame_.get(), [&](CTable&) { ++windows; });
    EXPECT_EQ(windows, 1) << "Edit opened a second window of an open table";
    EXPECT_FALSE(editor->IsReadOnly()) << "the open table stayed read-only after the check-out";
    EXPECT_EQ(editor->FilePath, path);
    // A new staff login reaches the navigator, which reads its libraries again.
    EXPECT_EQ(frame_->Send(win::msg::LoginChanged, 0, 0), 1);
    EXPECT_EQ(list.GetItemCount(), 0);
    // With the flag cleared, the library counts as not yet read, and the emptied list shows no
    // rows from the former login.
    EXPECT_FALSE(dlg->Model().Libraries()[0].loaded);
    child->Destroy();
}

}  // namespace
}  // namespace vorlaadm::tables::test
