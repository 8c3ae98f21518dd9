// The circulation client's frame headless against the demo server: a loan and
// returns of the sample library made through the desk's own bars and forms, with
// the server's state read back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientUtilities.h"
#include "core/ListLineParsers.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "forms/ABaseDialog.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/FontTable.h"
#include "forms/MainStatusBar.h"
#include "forms/ColumnSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUserInfo.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/requests/PatronListServices.h"
#include "shell/AboutDialog.h"
#include "shell/MainTabView.h"
#include "shell/OverviewTree.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "core/RequestResult.h"
#include "support/ClientSession.h"
#include "support/Snapshots.h"
#include "support/TempDir.h"
#include "demo/DemoClientFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServiceKit.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr long kToday = 20240315;  // B1005 fell due on 1 February
constexpr const char* kVersion = "20.1";

// A frame that lets a scanner send its next code while an entry waits for the server,
// as a busy desk does.
class ScannerFrame : public PelvoMainFrame {
  public:
    // What the person or the scanner does while an entry waits, one step a wait.
    std::vector<std::function<void()>> duringWait;
    int pumpsDuringEntry = 0;

    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&PelvoMainFrame::ClassMessageMap(),
                                         {win::MapMessage(win::msg::ServerWaitPump, &ScannerFrame::OnPump)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnPump(win::WParam, win::LParam) {
        if (EntryRunning()) {
            ++pumpsDuringEntry;
            if (!duringWait.empty()) {
                const auto step = duringWait.front();
                duringWait.erase(duringWait.begin());
                step();
            }
        }
        return OnServerWaitPump();
    }
};

class DemoDeskTest : public DemoClientFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenInstallation(kToday));
        DemoServerOptions options;
        options.idleMilliseconds = 5000;
        ASSERT_NO_FATAL_FAILURE(StartServer(options, kVersion, /*versionServer=*/true));
        std::ofstream(root_ / "pelvo" / "tab" / "pelvo.ini", std::ios::binary)
            << "[Return]\nLogSize=400\n";
        WriteCommon("conv_lng.dat", "ENG L English\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kVersion));
        SetMainToolBarsMode(1);  // the patron and item bars
        RegisterLoanDeskViews();
        RegisterReturnDeskViews();
    }

    bool StartFrame(std::unique_ptr<PelvoMainFrame> frame = nullptr) {
        frame_ = frame ? std::move(frame) : std::make_unique<PelvoMainFrame>();
        if (!frame_->LoadFrame())
            return false;
        frame_->Move({0, 0, 1000, 640});
        return frame_->GetUserBar() != nullptr && frame_->GetItemBar() != nullptr;
    }

    void EnterPatron(const std::string& id) {
        frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
        frame_->GetUserBar()->Edit()->SetText(id);
        frame_->OnPatronEntered();
    }
    void EnterItem(const std::string& barcode) {
        frame_->GetItemBar()->Edit()->SetText(barcode);
        frame_->OnItemEntered();
    }

    // The patron's loans as the server lists them now (document numbers).
    std::vector<long> LoansOf(const std::string& patron) {
        requests::RequestResult out;
        C0407Request list;
        list.List(out, "DEMO", patron, "", -1);
        EXPECT_EQ(out.status, 0) << out.errorText;
        std::vector<long> documents;
        for (const std::string& text : list.Items().Texts()) {
            LoanLine line;
            ParseLoanLine(line, std::string(SkipLineFormat(text)).c_str());
            documents.push_back(line.docNumber);
        }
        return documents;
    }

    // Keys as a person or a scanner gives them, into the focused bar.
    void Type(const std::string& text) {
        win::testing::TypeText(text);
        win::testing::PressKey(win::vk::Return);
    }
    std::vector<long> SessionDocuments() {
        std::vector<long> documents;
        auto* loans = frame_->LoanPages().ViewAs<LoanSession>("LoanSession");
        if (loans == nullptr)
            return documents;
        for (int i = 0; i < loans->SessionList().LineCount(); ++i) {
            std::string text;
            loans->SessionList().GetLineText(text, i);
            documents.push_back(ParseSessionLine(text).documentNumber);
        }
        return documents;
    }

    bool BoxShown(const std::string& part) {
        for (const auto& box : script_->MessageBoxes())
            if (box.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    win::ScopedModalScript script_;
};

TEST_F(DemoDeskTest, TheAboutBoxStandsOnItsOwnerAndShowsTheServersVersion) {
    ASSERT_TRUE(StartFrame());
    frame_->Move({200, 100, 1100, 700});
    RegisterAboutDialog();
    std::string shown;
    win::Rect box;
    script_->OnDialog([&](win::Dialog& dialog) {
        if (win::Window* line = dialog.Child(6047))
            shown = line->Text();
        box = dialog.WindowRect();
        dialog.EndDialog(win::cmd::Ok);
    });
    frame_->ChooseMenuCommand(32781);
    vorla::SetAboutDialogRunner(nullptr);
    EXPECT_NE(shown.find(vorla::demo::service::kServerVersion), std::string::npos) << shown;
    EXPECT_FALSE(BoxShown("")) << "no error box";
    const win::Rect owner = frame_->WindowRect();
    EXPECT_NEAR((box.left + box.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
}

TEST_F(DemoDeskTest, ASampleItemIsLentAndReturnedThroughTheDesk) {
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(frame_->GetCurrentLibrary(), "DEMO");

    // Loan: Dan Holder borrows The Quiet Shelf.
    EnterPatron("P0004");
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShownPatronId(), "P0004");
    EnterItem("B1001");
    auto* loans = frame_->LoanPages().ViewAs<LoanSession>("LoanSession");
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(loans->SessionList().LineCount(), 1);
    std::string text;
    loans->SessionList().GetLineText(text, 0);
    EXPECT_EQ(ParseSessionLine(text).documentNumber, 1001);
    EXPECT_EQ(LoansOf("P0004"), std::vector<long>{1001});

    // Returns: the overdue loan is reported late, the held one served.
    auto& desk = *GetDeskSettings();
    desk.lateReturnMessageMode = 1;
    desk.showHoldList = false;
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    ASSERT_NE(frame_->ReturnPages().ViewAs<ReturnSession>("ReturnSession"), nullptr);
    script_->AnswerMessageBox(win::cmd::Ok);
    EnterItem("B1005");
    EXPECT_TRUE(BoxShown("returned late"));
    // Small Boats belongs to another sub-library: the hold list opens with Dan's hold.
    int holdLines = -1;
    script_->OnDialog([&](win::Dialog& dialog) {
        if (auto* holds = dynamic_cast<RetHoldListDlg*>(&dialog))
            holdLines = holds->HoldLineCount();
        dialog.EndDialog(win::cmd::Cancel);
    });
    EnterItem("B1006");
    EXPECT_EQ(holdLines, 1);
    EXPECT_TRUE(LoansOf("P0001").empty());
    desk.ReloadReturnLog();
    EXPECT_EQ(desk.Returns().Count(), 2);

    // The loan made at the desk is returned there too.
    EnterItem("B1001");
    EXPECT_TRUE(LoansOf("P0004").empty());
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

TEST_F(DemoDeskTest, EnterInThePatronAndItemBarsLendsAsGoDoes) {
    ASSERT_TRUE(StartFrame());
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    ASSERT_TRUE(frame_->GetUserBar()->Edit()->HasFocus());
    Type("P0004");
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShownPatronId(), "P0004");
    // The patron taken, the item bar has the focus for the scans.
    ASSERT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    Type("B1001");
    EXPECT_EQ(SessionDocuments(), std::vector<long>{1001});
    EXPECT_EQ(LoansOf("P0004"), std::vector<long>{1001});
    EXPECT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    EXPECT_EQ(frame_->GetItemBar()->Edit()->Text(), "");
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

TEST_F(DemoDeskTest, AScannerBurstWhileALoanWaitsIsQueuedAndLentOnceEach) {
    auto owned = std::make_unique<ScannerFrame>();
    ScannerFrame* frame = owned.get();
    ASSERT_TRUE(StartFrame(std::move(owned)));
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    Type("P0004");
    ASSERT_TRUE(frame_->GetItemBar()->Edit()->HasFocus());
    // The next code comes while B1001 is on its way.
    frame->duringWait = {[] {
        win::testing::TypeText("B1002");
        win::testing::PressKey(win::vk::Return);
    }};
    Type("B1001");
    EXPECT_GT(frame->pumpsDuringEntry, 0);
    EXPECT_TRUE(frame->duringWait.empty());
    EXPECT_EQ(frame_->QueuedEntries(), 0u);
    EXPECT_EQ(SessionDocuments(), (std::vector<long>{1001, 1002}));
    auto loans = LoansOf("P0004");
    std::sort(loans.begin(), loans.end());
    EXPECT_EQ(loans, (std::vector<long>{1001, 1002}));
    EXPECT_EQ(frame_->GetItemBar()->Edit()->Text(), "");
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

TEST_F(DemoDeskTest, KeysTypedWithoutEnterWhileALoanWaitsStayInTheBar) {
    auto owned = std::make_unique<ScannerFrame>();
    ScannerFrame* frame = owned.get();
    ASSERT_TRUE(StartFrame(std::move(owned)));
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    Type("P0004");
    // A Go click during the wait takes what was typed since, not the code on show a
    // second time; the start of a further code stays for the person to finish.
    frame->duringWait = {[this] {
                             win::testing::TypeText("B1002");
                             frame_->OnItemEntered();
                         },
                         [] { win::testing::TypeText("B10"); }};
    Type("B1001");
    EXPECT_TRUE(frame->duringWait.empty());
    EXPECT_EQ(SessionDocuments(), (std::vector<long>{1001, 1002}));
    EXPECT_EQ(frame_->GetItemBar()->Edit()->Text(), "B10");
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

// The patron and item trees' titles from the server's real reply land on their nodes.
TEST_F(DemoDeskTest, TreeTitlesLandOnTheirNodes) {
    ASSERT_TRUE(StartFrame());
    EnterPatron("P0004");
    EnterItem("B1001");
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 0);
    DeskTree* users = frame_->Tree(PelvoMainFrame::kUserTab);
    ASSERT_NE(users, nullptr);
    users->LoadItemTexts();
    EXPECT_EQ(users->GetItemText(users->ItemOf(2)), "Loans (1)");
    EXPECT_EQ(users->GetItemText(users->ItemOf(1)), "Cash (0.00)");
    EXPECT_EQ(users->GetItemText(users->ItemOf(3)).rfind("Hold requests (", 0), 0u);
    frame_->ShowMainTab(PelvoMainFrame::kItemTab, 0);
    DeskTree* items = frame_->Tree(PelvoMainFrame::kItemTab);
    ASSERT_NE(items, nullptr);
    items->LoadItemTexts();
    EXPECT_EQ(items->GetItemText(items->ItemOf(8)), "Loan (1)");
    EXPECT_EQ(items->GetItemText(items->ItemOf(1)), "Item B1001");
    EXPECT_EQ(items->GetItemText(items->ItemOf(2)), "Hold requests (0)");
}

// Screenshots of the desk at start, after a loan and after a late return, in both
// reading directions (VORLA_DESK_SNAPSHOTS names the folder; else the test's own).
TEST_F(DemoDeskTest, SnapshotsOfTheDeskInBothDirections) {
    // A right-to-left language (the second) that reads the English tables.
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    ASSERT_TRUE(StartFrame());
    const std::filesystem::path out = vorla::test::SnapshotFolder("VORLA_DESK_SNAPSHOTS", dir_.path());
    auto both = [&](const std::string& name, int tab) {
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (name + "-ltr.png")).string()));
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        frame_->ShowMainTab(tab, -1);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (name + "-rtl.png")).string()));
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
        frame_->ShowMainTab(tab, -1);
    };
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    both("desk-at-start", PelvoMainFrame::kLoanTab);
    EnterPatron("P0004");
    EnterItem("B1001");
    both("desk-loan", PelvoMainFrame::kLoanTab);
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 2);
    both("desk-loan-history", PelvoMainFrame::kLoanTab);
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 3);
    both("desk-loan-dates", PelvoMainFrame::kLoanTab);
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    EnterItem("B1005");
    both("desk-late-return", PelvoMainFrame::kReturnTab);
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 2);
    both("desk-return-history", PelvoMainFrame::kReturnTab);
}

// The labels, buttons and check boxes under a window whose text, in their own font,
// is wider than the control shows ("Requested due c"), by name and text.
std::vector<std::string> CutTexts(win::Window& root) {
    std::vector<std::string> cut;
    std::function<void(win::Window&)> walk = [&](win::Window& w) {
        for (win::Window* child : w.Children()) {
            if (child == nullptr || !child->IsVisible())
                continue;
            walk(*child);
            if (auto* tabs = dynamic_cast<AScreenTabCtrl*>(child)) {
                // Screen titles are drawn in the selected tab's bold font.
                auto dc = tabs->GetClientContext();
                if (dc != nullptr) {
                    dc->SelectFont(MakeWindowFont("TabSelect"));
                    for (int i = 0; i < tabs->GetItemCount(); ++i) {
                        const int needed = dc->MeasureText(tabs->ShownTitle(i)).cx + 6;
                        if (needed > tabs->GetItemRect(i).Width())
                            cut.push_back("tab \"" + tabs->ShownTitle(i) + "\" needs " + std::to_string(needed) +
                                          " has " + std::to_string(tabs->GetItemRect(i).Width()));
                    }
                }
            }
            const std::string& kind = child->ClassName();
            std::string text = child->Text();
            std::erase(text, '&');
            // A text table entry whose arguments do not match its caller shows this instead.
            if (text.find("Format of message") != std::string::npos)
                cut.push_back(std::to_string(child->Id()) + " shows \"" + text + "\"");
            if (text.empty() || (kind != "static" && kind != "button"))
                continue;
            int room = child->ClientRect().Width();
            if (kind == "static") {
                const auto type = child->Style() & win::style::StaticTypeMask;
                if (type != win::style::StaticLeft && type != win::style::StaticCenter &&
                    type != win::style::StaticRight)
                    continue;
                if (text.find('\n') != std::string::npos)
                    continue;
            } else {
                const auto type = child->Style() & win::style::ButtonTypeMask;
                if (type == 0x7u || type == win::style::OwnerDrawButton || (child->Style() & win::style::ButtonBitmap))
                    continue;  // group frames, drawn and picture buttons
                room -= (type == win::style::PushButton || type == win::style::DefPushButton) ? 6 : 20;
            }
            auto dc = child->GetClientContext();
            if (dc == nullptr)
                continue;
            dc->SelectFont(child->GetFont());
            const int needed = dc->MeasureText(text).cx;
            if (needed > room)
                cut.push_back(std::to_string(child->Id()) + " \"" + text + "\" needs " + std::to_string(needed) +
                              " has " + std::to_string(room));
        }
    };
    walk(root);
    return cut;
}

// Every label of the desk's pages shows its whole text, in both reading directions.
TEST_F(DemoDeskTest, TheDesksLabelsShowTheirWholeText) {
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    ASSERT_TRUE(StartFrame());
    EnterPatron("P0004");
    EnterItem("B1001");
    const struct {
        int tab, page;
    } pages[] = {{PelvoMainFrame::kLoanTab, 1},   {PelvoMainFrame::kLoanTab, 2},   {PelvoMainFrame::kLoanTab, 3},
                 {PelvoMainFrame::kLoanTab, 4},   {PelvoMainFrame::kReturnTab, 1}, {PelvoMainFrame::kReturnTab, 2}};
    for (const char direction : {'L', 'R'}) {
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, direction == 'L' ? 0 : 1, direction), 1);
        for (const auto& page : pages) {
            frame_->ShowMainTab(page.tab, page.page);
            for (const std::string& text : CutTexts(*frame_))
                ADD_FAILURE() << direction << " tab " << page.tab << " page " << page.page << ": " << text;
        }
    }
}

// The server lost: an item entered says so once, the status bar's connection icon turns
// to the lost one (a screenshot in each reading direction), and once the server answers
// again on its port the next entry lends and the icon turns back.
TEST_F(DemoDeskTest, ALostServerShowsInTheStatusBarAndTheNextEntryRetries) {
    WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
    for (const char* program : {"vorlacom", "pelvo"})
        std::filesystem::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    ASSERT_TRUE(StartFrame());
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    const std::filesystem::path out = vorla::test::SnapshotFolder("VORLA_DESK_SNAPSHOTS", dir_.path());
    const std::uint16_t port = server_->Port();
    const struct {
        char direction;
        const char* item;
        long document;
    } rounds[] = {{'L', "B1001", 1001}, {'R', "B1002", 1002}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.direction);
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, round.direction == 'R' ? 1 : 0, round.direction), 1);
        EnterPatron("P0004");
        ASSERT_TRUE(bar->IsServerReachable());
        const int connected = bar->PaneIcon(MainStatusBar::kConnectionPane);

        server_.reset();
        script_->AnswerMessageBox(win::cmd::Ok);
        const std::size_t boxes = script_->MessageBoxes().size();
        EnterItem(round.item);
        ASSERT_EQ(script_->MessageBoxes().size(), boxes + 1) << "the lost server is said once, not silent";
        EXPECT_NE(script_->MessageBoxes().back().text.find("could not be reached"), std::string::npos)
            << script_->MessageBoxes().back().text;
        EXPECT_FALSE(bar->IsServerReachable());
        EXPECT_NE(bar->PaneIcon(MainStatusBar::kConnectionPane), connected);
        EXPECT_TRUE(win::SaveWindowImage(
            *frame_, (out / (std::string("desk-lost-server-") + (round.direction == 'R' ? "rtl" : "ltr") + ".png"))
                         .string()));

        DemoServerOptions options;
        options.port = port;
        options.idleMilliseconds = 5000;
        server_ = std::make_unique<DemoServer>(options, *services_);
        std::string whyNot;
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        EnterItem(round.item);
        EXPECT_TRUE(bar->IsServerReachable());
        EXPECT_EQ(bar->PaneIcon(MainStatusBar::kConnectionPane), connected);
        EXPECT_EQ(LoansOf("P0004").back(), round.document);
        EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
    }
}

// The forms reach the frame's overview trees through the frame itself: the item of a
// loan and of a return is the record of its tab's overview tree, whose area is then
// usable, and the forms' current navigator is the tab's tree.
TEST_F(DemoDeskTest, LoansAndReturnsReachTheOverviewTreeOfTheirTab) {
    ASSERT_TRUE(StartFrame());
    MainTabCtrl* tabs = frame_->GetActiveNavigateTree();
    ASSERT_NE(tabs, nullptr);
    auto* loanOverview = dynamic_cast<OverviewTreeCtrl*>(tabs->OverviewTree(PelvoMainFrame::kLoanTab));
    auto* returnOverview = dynamic_cast<OverviewTreeCtrl*>(tabs->OverviewTree(PelvoMainFrame::kReturnTab));
    ASSERT_NE(loanOverview, nullptr);
    ASSERT_NE(returnOverview, nullptr);
    auto* tabView = dynamic_cast<ABaseMainTabView*>(tabs->Parent());
    ASSERT_NE(tabView, nullptr);

    EnterPatron("P0004");
    auto* panel = frame_->LoanPages().ViewAs<LoanUserInfo>("LoanUserInfo");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShownPatronId(), "P0004");
    // No loan yet: the overview area is greyed.
    EXPECT_FALSE(tabView->OverviewWnd().OverviewButton().IsEnabled());
    EnterItem("B1001");
    auto* loans = frame_->LoanPages().ViewAs<LoanSession>("LoanSession");
    ASSERT_NE(loans, nullptr);
    ASSERT_EQ(loans->SessionList().LineCount(), 1);
    // The desk's lists take the information-list look of the tool-bars mode.
    EXPECT_TRUE(IsInfoListStyle());
    EXPECT_EQ(loanOverview->RecordLibrary(), "DEMO");
    EXPECT_EQ(loanOverview->RecordNumber(), 1001);
    EXPECT_EQ(loanOverview->RecordValue(), 1);
    EXPECT_TRUE(loanOverview->IsEnabled());
    EXPECT_TRUE(tabView->OverviewWnd().OverviewButton().IsEnabled());
    EXPECT_EQ(loans->GetActiveTreeNode(), frame_->Tree(PelvoMainFrame::kLoanTab));
    EXPECT_EQ(FindCurrentNavigator(), frame_->Tree(PelvoMainFrame::kLoanTab));

    // The loan returned at the return desk: the return tab's tree takes the item.
    frame_->ShowMainTab(PelvoMainFrame::kReturnTab, 1);
    ASSERT_NE(frame_->ReturnPages().ViewAs<ReturnSession>("ReturnSession"), nullptr);
    EXPECT_EQ(returnOverview->RecordNumber(), 0);
    EnterItem("B1001");
    EXPECT_TRUE(LoansOf("P0004").empty());
    EXPECT_EQ(returnOverview->RecordLibrary(), "DEMO");
    EXPECT_EQ(returnOverview->RecordNumber(), 1001);
    EXPECT_TRUE(returnOverview->IsEnabled());
    EXPECT_EQ(FindCurrentNavigator(), frame_->Tree(PelvoMainFrame::kReturnTab));
    EXPECT_TRUE(script_->Unexpected().empty()) << script_->Unexpected().front();
}

// The split bar's drag reaches the page set of the form in the upper pane.
TEST_F(DemoDeskTest, DraggedPaneHeightReachesThePageSet) {
    ASSERT_TRUE(StartFrame());
    EnterPatron("P0004");
    // The work area's splitter tells its upper view the bar's place when a drag starts.
    MultiViewSplitter& views = frame_->Views();
    win::Window* upper = views.GetPaneView(0, 0);
    ASSERT_NE(dynamic_cast<ABaseFormView*>(upper), nullptr);
    TreePageSet::Entry* page = nullptr;
    for (auto& entry : frame_->LoanPages().Entries())
        if (entry.upper == upper)
            page = &entry;
    ASSERT_NE(page, nullptr);
    const int barTop = views.RowBarRect(0).top;
    ASSERT_GT(barTop, 0);
    page->height = -5;
    views.StartTracking(1);
    EXPECT_EQ(page->height, barTop);
}

}  // namespace
}  // namespace vorla::demo::test
