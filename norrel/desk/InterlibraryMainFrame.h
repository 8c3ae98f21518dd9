#pragma once
// The interlibrary-loan client's application object and main frame. The frame owns
// the request selection, the three tree page sets and trees, the two search bars with
// their command bars; it selects the library with its interlibrary-loan unit (C0101
// "NORREL", C0861), refuses to start where the library runs interlibrary loan on the
// web ("TAB100-NORREL-MODE"), fills the selections from the bars, the status views
// and other programs, and opens new requests. Its commands are one table.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/TransLogWindow.h"
#include "norrel/desk/MainTabView.h"
#include "norrel/desk/NavigationTrees.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/desk/SearchBars.h"
#include "norrel/desk/TreePages.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/SearchTree.h"
#include "shell/Splitters.h"

namespace vorla::norrel {

namespace cmd {
constexpr int EndSession = 34002;
constexpr int SwitchBorrowing = 34003;
constexpr int SwitchLending = 34004;
constexpr int CopyRearrange = 34007;
constexpr int PasteAbove = 34009;
constexpr int PasteBelow = 34010;
constexpr int BorrowNewSerial = 34011;
constexpr int BorrowNewNonSerial = 34012;
constexpr int LendNewSerial = 34013;
constexpr int LendNewNonSerial = 34014;
constexpr int BorrowPreview = 34015;
constexpr int LendPreview = 34016;
constexpr int SwitchAdmin = 34021;
constexpr int SwitchSearch = 33862;
}  // namespace cmd

class InterlibraryMainFrame;

// One row of the frame's command table: id, menu.dat key, enabling rule, action and,
// for the preview switches, the flag its check mark shows.
struct FrameCommand {
    enum class Rule { kAlways, kConnected };
    int id;
    const char* key;
    Rule rule;
    void (InterlibraryMainFrame::*action)();
    bool (RequestSelection::*checked)() const;
};
const std::vector<FrameCommand>& InterlibraryCommands();
// The frame's menu (100) and the partner rosters' pop-up (5026).
void RegisterInterlibraryFrameMenus();
const FrameCommand* FindInterlibraryCommand(int id);

class InterlibraryMainFrame : public AMDIMainFrame, public InterlibraryDesk {
  public:
    // The bars' value fields follow the current tab: each is enabled on its own tab only.
    void ApplyBarEditRules();
    enum Tab { kBorrowTab = 0, kLendTab, kAdminTab, kSearchTab };
    static constexpr int kTabs = 4;
    static constexpr int kOpenRequest = 81;
    static constexpr int kRequestTextLength = 1000;

    InterlibraryMainFrame();
    ~InterlibraryMainFrame() override;

    // --- Overrides of the common frame -----------------------------------------------------------
    int SelectLibrary(const std::string& libraryCode) override;
    void OpenRecordRequest(const std::string& library, const std::string& base, long documentNumber, int flag,
                           const std::string* itemSequence) override;
    void ShowMainTab(int tab, int item) override;
    int DisconnectLibrary() override { return 1; }
    int GetMainTabCount() override { return kTabs; }
    std::string GetCurrentLibrary() override;
    std::string GetAdminLibrary() override;
    void RebuildMainTabs() override;
    void OnLanguageApplied() override;
    void OnToolBarEnter() override;
    void GetMainTabResource(int& resource, int& count) override {
        resource = 903;
        count = kTabs;
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override;
    void CollectToolBars(std::vector<vorla::win::Window*>& bars) override;
    std::optional<std::string> GetTitleSuffix() override;
    bool CheckStartupMode() override;
    void OnStartupFinished() override;
    int CheckClientRequest(int code, const std::string& text) override;
    void OnPostedClientRequest(int code, const std::string& text) override;

    // --- Opening and selecting requests ------------------------------------------------------
    void OpenBorrowingRequest(long number);
    void OpenLendingRequest(long number);
    void SearchBorrowing();
    void SearchLending();
    int QueryBorrowingBibSet(const std::string& index, const std::string& value);
    int QueryLendingBibSet(const std::string& index, const std::string& value);
    int ShowBorrowingByStatus(const std::string& sub, const std::string& code, const std::string& text10,
                              const std::string& text50);
    int ShowLendingByStatus(const std::string& sub, const std::string& code, const std::string& text10,
                            const std::string& text50);
    int ShowBorrowingByMessage(const std::string& sub, const std::string& code, long number);
    int ShowLendingByMessage(const std::string& sub, const std::string& code, long number);
    int ShowBorrowingByMessages(const std::string& sub, const std::string& code, const std::vector<long>& numbers);
    int ShowLendingByMessages(const std::string& sub, const std::string& code, const std::vector<long>& numbers);
    void RefreshTreeState(int tab);
    // A pushed record (the search forms, the overview, request 81): a request of the
    // library opens; a record of the bibliographic library starts a new request.
    void PushRecord(const std::string& base, long documentNumber);

    // --- Commands (the table's actions) ----------------------------------------------------------
    void OnBorrowNewSerial();
    void OnBorrowNewNonSerial();
    void OnLendNewSerial();
    void OnLendNewNonSerial();
    void OnBorrowPreview();
    void OnLendPreview();
    void OnSwitchBorrowing() { ShowMainTab(kBorrowTab, -1); }
    void OnSwitchLending() { ShowMainTab(kLendTab, -1); }
    void OnSwitchAdmin() { ShowMainTab(kAdminTab, -1); }
    void OnSwitchSearch() { ShowMainTab(kSearchTab, -1); }
    void OnEndSession();
    bool CommandEnabled(const FrameCommand& command) const;

    // --- InterlibraryDesk ------------------------------------------------------------------------
    std::string Library() const override { return selection_->Library(); }
    std::string Unit() const override { return selection_->Unit(); }
    std::string AdminLibrary() const override { return selection_->AdminLibrary(); }
    long CurrentBorrowingRequest() const override { return selection_->Borrowing().current; }
    long CurrentLendingRequest() const override { return selection_->Lending().current; }
    void ShowBorrowingRequestSet(const std::string& mode, const std::string& code, long number,
                                 long message) override;
    void ShowLendingRequestSet(const std::string& mode, const std::string& code, long number,
                               long message) override;
    void ShowBorrowingRequestList(const std::string& mode, const std::string& code,
                                  const std::vector<long>& numbers) override;
    void ShowLendingRequestList(const std::string& mode, const std::string& code,
                                const std::vector<long>& numbers) override;
    void ShowBorrowingStatusSet(const std::string& subFunction, const std::string& code, const std::string& value,
                                const std::string& text) override;
    void ShowLendingStatusSet(const std::string& subFunction, const std::string& code, const std::string& value,
                              const std::string& text) override;
    void FocusNavigationTree() override { AMDIMainFrame::FocusNavigationTree(); }

    // --- Parts -------------------------------------------------------------------------------
    RequestSelection& Selection() { return *selection_; }
    InterlibraryTabCtrl* GetTabs() const;
    MainTabView& TabView() { return tabView_; }
    int CurrentTab() const;
    // A tab's tree, its window made at the first ask (or when its tab is first shown).
    DeskTree* Tree(int tab) const;
    // The tab about to become current: its tree's window made if not yet.
    void PrepareTab(int tab);
    BorrowingTree* GetBorrowingTree() const { return static_cast<BorrowingTree*>(Tree(kBorrowTab)); }
    LendingTree* GetLendingTree() const { return static_cast<LendingTree*>(Tree(kLendTab)); }
    AdminTree* GetAdminTree() const { return static_cast<AdminTree*>(Tree(kAdminTab)); }
    // The search tab's tree, its window made at the first ask as the others'.
    SearchTree* GetSearchTree() const;
    BorrowingTreePages& BorrowingPages() { return *borrowingPages_; }
    LendingTreePages& LendingPages() { return *lendingPages_; }
    AdminPageSet& AdminPages() { return *adminPages_; }
    SearchTreePages& SearchPages() { return *searchPages_; }
    InterlibraryBar* GetBorrowingBar() const { return borrowingBar_.get(); }
    InterlibraryBar* GetLendingBar() const { return lendingBar_.get(); }
    const std::string& ConnectionStatus(int n) const { return statusTexts_[n & 1]; }
    // The value of "TAB100-NORREL-MODE" the start read.
    const std::string& ModeValue() const { return modeValue_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool CreateToolBars() override;
    bool CreateSplitters() override;
    int CreateTreesAndTabs();
    int CreateMainTabs() override { return CreateTreesAndTabs(); }
    DeskTree* TreeObject(int tab) const;
    TreePageSet* TabPages(int tab) const;
    void MakeTabTree(int tab);
    void MakeSearchTree();
    void SearchSide(bool lending, const std::string& forcedIndex);

    void NewRequest(int kind);
    // The side's find result shown: 1 the list, 0 the focus back, -1 emptied.
    void AfterFind(bool lending, int result);
    void OnTableCommand(int id);
    void OnUpdateTableCommand(vorla::win::CommandState& state);
    void OnUpdateGo(vorla::win::CommandState& state);
    void OnUpdateBarEdit(vorla::win::CommandState& state);
    void OnGoBorrowing() { SearchBorrowing(); }
    void OnGoLending() { SearchLending(); }
    vorla::win::LResult OnLoginChanged(vorla::win::WParam, vorla::win::LParam);

    std::unique_ptr<RequestSelection> selection_;
    std::unique_ptr<BorrowingTreePages> borrowingPages_;
    std::unique_ptr<LendingTreePages> lendingPages_;
    std::unique_ptr<AdminPageSet> adminPages_;
    std::unique_ptr<SearchTreePages> searchPages_;
    std::unique_ptr<BorrowingBar> borrowingBar_;
    std::unique_ptr<LendingBar> lendingBar_;
    std::unique_ptr<CommandToolBar> borrowingCommands_;
    std::unique_ptr<CommandToolBar> lendingCommands_;
    std::unique_ptr<BorrowingTree> borrowingTree_;
    std::unique_ptr<LendingTree> lendingTree_;
    std::unique_ptr<AdminTree> adminTree_;
    std::unique_ptr<SearchTree> searchTree_;
    std::string statusTexts_[2];
    std::string titleSuffix_;
    std::string modeValue_;
    bool listTimerStarted_[2] = {false, false};
    TreeSplitter treeSplitter_;
    TreeSplitter tabSplitter_;
    MultiViewSplitter views_;
    MainTabView tabView_;
    AGenView lowerTabPane_;
};

// The interlibrary-loan frame (null when none).
InterlibraryMainFrame* GetInterlibraryMainFrame();

// What the interlibrary-loan client registers after the common start: its views, the
// frame's menus and the desk's dialog templates. Tests that build the frame in process
// register the same way.
void RegisterNorrelProgram();

class InterlibraryApp : public ABaseApp {
  public:
    int InitInstance() override;
    std::string RegisterProgram() override;
};

}  // namespace vorla::norrel
