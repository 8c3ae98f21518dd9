// The tables navigator window against the demo server in this process: the staff user's
// library in the tree, its directories once clicked, a directory's tables in the list,
// Get and Check out by their buttons; pictures in both reading directions.
#include <filesystem>
#include <memory>

#include "../config/AdminFixture.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SocketTable.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"
#include "platform/win/TestInput.h"
#include "requests/ExitCleanupList.h"
#include "support/ClientSession.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
using vorlaadm::tables::CNavigatorDlg;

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
        EXPECT_FALSE(dlg.Item(CNavigatorDlg::kCheckOut)->IsEnabled());
        EXPECT_TRUE(BoxTexts().empty()) << (BoxTexts().empty() ? "" : BoxTexts().front());
        EXPECT_TRUE(win::SaveWindowImage(host, (SnapshotDir() / (rtl ? "navigator-rtl.png" : "navigator.png")).string()));
        // The second round starts from a free table again.
        database_.Query("DELETE FROM server_table_lock", {});
        host.Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test
