// The interlibrary-loan client's frame in this process against the demo server, made
// as the program makes it: it logs in, selects the demo library with its unit, finds
// a request by its number, fills the status tree, and creates a blank borrowing
// request that is found again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "forms/VorlaEdit.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/desk/NewRequestDialogs.h"
#include "norrel/partners/requests/RequestSets.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace {

using namespace vorla::norrel;
namespace win = vorla::win;
namespace demo = vorla::demo;

class NorrelDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "norrel"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n");
        Write(root_ / "norrel" / "tab" / "per_lib.ini", "DEMO\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramInterlibraryLoan));
        RegisterNorrelProgram();
    }
    void TearDown() override {
        frame_.reset();
        LeaveSession();
    }
    void StartFrame() {
        frame_ = std::make_unique<InterlibraryMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }
    // The lines of the borrowing selection's first page.
    long ListedRequests() {
        auto& list = C0863Request::Instance();
        list.SetFilter("DEMO", frame_->Selection().Unit(), frame_->Selection().Borrowing().setNumber, "");
        vorla::requests::RequestResult result;
        list.FetchPage(result, 1, 20);
        return result.status == 0 ? static_cast<long>(list.ItemCount()) : -1;
    }

    std::unique_ptr<InterlibraryMainFrame> frame_;
    win::ScopedModalScript script_;
};

TEST_F(NorrelDemoTest, FindsARequestAndKeepsANewOne) {
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    ASSERT_EQ(frame_->GetCurrentLibrary(), "DEMO");
    EXPECT_EQ(frame_->Selection().Unit(), "DEMO-ILL");
    EXPECT_EQ(frame_->ModeValue(), "1");

    frame_->OpenBorrowingRequest(1001);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);
    EXPECT_EQ(ListedRequests(), 1);
    EXPECT_EQ(frame_->CurrentTab(), 0);
    BorrowingTree& tree = *frame_->GetBorrowingTree();
    EXPECT_EQ(tree.GetItemText(tree.ItemOf(0)), "Requests (1)");

    // The status tree lists the demo statuses.
    frame_->GetTabs()->SetMode(1);
    StatusTree& status = *frame_->GetTabs()->GetStatusTree(0);
    EXPECT_NE(status.FindCode("LON", StatusTree::kStatusRoot), 0u);
    frame_->ShowMainTab(0, 0);

    // A blank borrowing request, created through the dialog.
    script_->OnDialog([](win::Dialog& d) {
        d.Child(6436)->SetText("Maps of the Sea");
        d.Child(6434)->SetText("Chart, Carl");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    frame_->Send(win::msg::Command, static_cast<win::WParam>(cmd::BorrowNewNonSerial), 0);
    const long created = C0872Request::Instance().GetRecord().requestNumber;
    EXPECT_GT(created, 1003);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    EXPECT_EQ(frame_->Selection().FindBorrowing("REQUEST-NO", std::to_string(created)), 1);
    EXPECT_EQ(frame_->Selection().Borrowing().setSize, 1);
    EXPECT_EQ(ListedRequests(), 1);
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << script_->MessageBoxes().front().text;
}

}  // namespace
