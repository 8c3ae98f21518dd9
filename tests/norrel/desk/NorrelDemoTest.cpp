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
#include "norrel/desk/RequestForms.h"
#include "norrel/desk/RequestLists.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "forms/AListBox.h"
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
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, files_));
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
    bool files_ = false;  // the server's file folder (letters fetched and printed)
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

// The desk's main road on both sides: a borrowing request located, sent, received and
// returned; a lending request shipped and checked in. Each list shows the new status,
// which the server keeps over a restart.
// The frame's desk with the printed letters recorded in place of the printing program.
struct PrintRecordingDesk : InterlibraryDesk {
    InterlibraryDesk* inner = nullptr;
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
    void PrintServerFile(const std::string&, const std::string& file) override { printed.push_back(file); }
};

class NorrelDeskRoadTest : public NorrelDemoTest {
  protected:
    NorrelDeskRoadTest() { files_ = true; }
    void StartDeskFrame() {
        StartFrame();
        desk_.inner = GetInterlibraryDesk();
        SetInterlibraryDesk(&desk_);
    }
    void TearDown() override {
        SetInterlibraryDesk(nullptr);
        NorrelDemoTest::TearDown();
    }
    PrintRecordingDesk desk_;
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
    static void Press(vorla::win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // No box but the dialogs scripted.
    void ExpectNoBoxes() {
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

    Press(list, BorRequestList::kLocate);
    EXPECT_EQ(list.Current().status, "WAP");
    Press(list, BorRequestList::kSend);
    EXPECT_EQ(list.Current().status, "SV");
    // The lender takes letters: the send letter is printed.
    ASSERT_EQ(desk_.printed.size(), 1u);
    EXPECT_EQ(desk_.printed[0].substr(0, 15), "print/ill-1003-");

    // The material type confirmed as returnable, the receipt with its defaults.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
    Press(list, BorRequestList::kReceive);
    EXPECT_EQ(list.Current().status, "LON");

    script_->OnDialog([](win::Dialog& d) {
        d.Child(6431)->SetText("Returned by post");
        d.Send(win::msg::Command, win::cmd::Ok, 0);
    });
    Press(list, BorRequestList::kReturn);
    EXPECT_EQ(list.Current().status, "RT");
    EXPECT_TRUE(script_->AllUsed());
    ExpectNoBoxes();

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    frame_->OpenBorrowingRequest(1003);
    EXPECT_EQ(Borrowing().Current().status, "RT");
}

TEST_F(NorrelDeskRoadTest, LendingRequestShippedAndCheckedIn) {
    ASSERT_NO_FATAL_FAILURE(StartDeskFrame());
    frame_->OpenLendingRequest(2001);
    LendRequestList& list = Lending();
    ASSERT_EQ(list.Current().number, 2001);
    EXPECT_EQ(list.Current().status, "NEW");

    // Returnable, as the medium says; the shipment with its price.
    script_->OnDialog([](win::Dialog& d) { d.Send(win::msg::Command, win::cmd::Ok, 0); });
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

}  // namespace
