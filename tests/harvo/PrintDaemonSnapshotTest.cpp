// The daemon's dialog in both reading directions, rendered headless to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ServiceRouter.h"
#include "forms/AListBox.h"
#include "forms/framework/FormsFixture.h"
#include "harvo/daemon/PrintDaemonDlg.h"
#include "support/ClientSession.h"

namespace vorla::harvo {
namespace {

class PrintDaemonSnapshot : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        SetProgramKind(kProgramPrintDaemon);
        WriteCommon("library.ini", test::LibraryLine("Main Library", "LIB01", "127.0.0.1:1") + "\n" +
                                       test::LibraryLine("West Branch", "LIB02", "127.0.0.1:1") + "\n");
        SetCommonSetting("PrintDaemon", "Libraries", "LIB01,LIB02,LIB09");
    }
    void Render(const std::string& name) {
        ServiceRouter router;
        win::Window parent;
        ASSERT_TRUE(parent.Create("generic", "", win::style::Caption, {0, 0, 400, 300}, nullptr, 0));
        PrintDaemonDlg dialog(&parent);
        ASSERT_TRUE(dialog.CreateAsChild(parent, {0, 0}));
        dialog.KillTimer(PrintDaemonDlg::kPollTimer);  // no cycle while the picture is taken
        dialog.Show(true);
        auto* list = dynamic_cast<AListBox*>(dialog.Item(PrintDaemonDlg::kLibraryList));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->LineCount(), 3);
        const char* out = std::getenv("VORLA_SNAPSHOT_DIR");
        const std::string folder = out != nullptr ? out : dir_.path().string();
        EXPECT_TRUE(win::SaveWindowImage(dialog, folder + "/" + name));
    }
};

TEST_F(PrintDaemonSnapshot, LeftToRight) {
    Render("harvo-ltr.png");
}

TEST_F(PrintDaemonSnapshot, RightToLeft) {
    // The right-to-left language's tables: the English ones will do.
    std::filesystem::copy(root_ / "vorlacom/tab/eng", root_ / "vorlacom/tab/ara",
                          std::filesystem::copy_options::recursive);
    UseRightToLeft();
    Render("harvo-rtl.png");
}

}  // namespace
}  // namespace vorla::harvo
