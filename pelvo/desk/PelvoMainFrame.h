#pragma once
// The circulation client's application object and main frame. The frame owns the
// circulation context and desk settings, the five desk page sets and trees, the two
// input bars with their command bars, and selects the working library (C0101 "BIB").
// The desk forms, dialogs and commands of the later desks plug in: views through
// the registry of shell/DeskPagePart.h, dialogs through the runners below (a command whose
// runner is missing stays disabled), the search pages through a factory.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/TransLogWindow.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/DeskTrees.h"
#include "pelvo/desk/InputBars.h"
#include "core/Money.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/SearchTree.h"
#include "shell/Splitters.h"

namespace vorla::pelvo {

// Dialogs of the later desks, set by their libraries. Each answers as its dialog does.
struct DeskRunners {
    // The patron list from the patron bar: 1 with a chosen identifier, 10 for "new".
    std::function<int(std::string& chosenId)> patronList;
    // The location list from the item bar: 1 with a chosen barcode.
    std::function<int(std::string& chosenBarcode)> itemList;
    // A new patron's registration (fast when `fast`): 1 with the new identifier.
    std::function<int(bool fast, std::string& newId)> registerPatron;
    // The patron letters of a patron (the patron panels' Print): 1 when the dialog ran.
    std::function<int(vorla::win::Window* parent, const std::string& patronId)> patronLetters;
    // A payment from a patron panel after its confirmation: `amount` is signed as the
    // balance (negative while the patron owes); `total` pays the whole balance. 0 when
    // recorded (the reply's balance in `balance`), 2 when the outcome is unknown (the
    // panel reloads), else nothing was recorded.
    std::function<int(vorla::win::Window* parent, const std::string& patronId, vorla::Money amount, bool total,
                      vorla::Money& balance)>
        cashPayment;
    // A new cash transaction for a patron: 1 with the patron's new balance, 2 when it went out
    // and its outcome is unknown, 0 otherwise.
    std::function<int(vorla::win::Window* parent, const std::string& patronId, vorla::Money& balance)> newCash;
};
DeskRunners& GetDeskRunners();

// The search tab's page set (the search client's); without one, the shell's empty one.
using SearchPagesFactory = std::function<std::unique_ptr<SearchTreePages>()>;
void SetSearchPagesFactory(SearchPagesFactory factory);

class PelvoMainFrame : public AMDIMainFrame {
  public:
    static constexpr int kTabs = 6;
    // Posted after a tab chosen with the mouse: the bars take the focus once the click is
    // over (the click itself gives it to the tab column).
    static constexpr unsigned kRefocusBars = 0x04C9;
    enum Tab { kLoanTab = 0, kReturnTab, kUserTab, kItemTab, kAdminTab, kSearchTab };

    PelvoMainFrame();
    ~PelvoMainFrame() override;

    // --- Frame operations ---------------------------------------------------------------------
    int SelectLibrary(const std::string& libraryCode) override;
    void ShowMainTab(int tab, int item) override;
    int DisconnectLibrary() override;
    int GetMainTabCount() override { return 5; }
    std::string GetCurrentLibrary() override;
    void RebuildMainTabs() override;
    void OnLanguageApplied() override;
    void OnToolBarEnter() override;
    void GetMainTabResource(int& resource, int& count) override {
        resource = 903;
        count = 5;
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override;
    void CollectToolBars(std::vector<vorla::win::Window*>& bars) override;
    void OnStartupFinished() override;

    // --- Entry operations of the input bars ----------------------------------------------------
    void OnPatronEntered();
    void OnItemEntered();
    void OnItemKeyEntered(long documentNumber, long itemSequence);
    void LoadPatronOnUserTab(const std::string& text);
    void LoadPatronOnLoanTab(const std::string& text);
    void LoanItemOnLoanTab(const std::string& patronText, const std::string& barcode);
    void LoadItemOnReturnTab(const std::string& barcode);
    void LoadItemOnItemTab(const std::string& barcode);
    void LoadItemByKeyOnItemTab(long documentNumber, long itemSequence);
    void OnPatronList();
    void OnItemList();
    void RegisterNewPatron();

    // --- Frame commands (PelvoCommands.cpp) ----------------------------------------------------
    void OnDeskCommand(int id);
    void OnUpdateDeskRule(vorla::win::CommandState& state);
    void InHouseDischarge();
    void EndSession();
    void PayTotal();
    void DeleteCourseDefaults();
    // coursedef.dmp (the course form's), or crsdocdef.dmp (the course documents').
    static std::string CourseDefaultsPath(bool courseDocuments = false);
    static bool HasCourseDefaults();

    // --- Remote registration (RemoteRegistration.cpp) -------------------------------------------
    void LoadRemoteRegistrationMenu();
    void OnRemoteRegistrationCommand(int id);
    virtual void DuplicateRemotePatron(int commandId);
    void SwitchToRemoteLibrary(const std::string& code, const std::string& user, const std::string& password);
    void RestoreLocalLibrary();
    const std::vector<std::string>& RemoteEntries() const { return remoteEntries_; }

    // --- Records and requests of other programs (ClientRequests.cpp) ----------------------------
    void OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                             const std::string& text) override;
    void OpenRecord(const std::string& library, long documentNumber, int flag, const char* itemSequence);
    // A record handed on by the search views opens at the desk as OpenRecord opens it.
    void OpenRecordRequest(const std::string& library, const std::string& base, long documentNumber, int flag,
                           const std::string* itemSequence) override;
    // 0 accepted, -5 library not served, -3 unknown or garbled request.
    int CheckClientRequest(int code, const std::string& text) override;
    void OnPostedClientRequest(int code, const std::string& text) override;

    // Enables the bars' fields, sets their texts and the focus (0 patron bar, 1 item
    // bar, anything else none).
    void SetInputBars(bool userEnabled, bool itemEnabled, int focus, const std::string& userText,
                      const std::string& userSecond, const std::string& itemText, const std::string& itemSecond);
    // The tree column's panes become the active ones.
    void ActivateTreePanes();

    // --- Parts ---------------------------------------------------------------------------------
    PelvoMainTabCtrl* GetActiveNavigateTree() const;
    LoanTreePages& LoanPages() { return *loanPages_; }
    UserTreePages& UserPages() { return *userPages_; }
    ItemTreePages& ItemPages() { return *itemPages_; }
    AdminTreePages& AdminPages() { return *adminPages_; }
    ReturnTreePages& ReturnPages() { return *returnPages_; }
    SearchTreePages* SearchPages() const { return searchPages_.get(); }
    UserBar* GetUserBar() const { return userBar_.get(); }
    ItemBar* GetItemBar() const { return itemBar_.get(); }
    CommandToolBar* UserCommands() const { return userCommands_.get(); }
    CommandToolBar* ItemCommands() const { return itemCommands_.get(); }
    DeskTree* Tree(int tab) const;
    SearchTree* GetSearchTree() const { return searchTree_.get(); }
    MultiViewSplitter& Views() { return views_; }
    const std::string& ConnectionStatus(int n) const { return statusTexts_[n & 1]; }

    // The edit texts as the bars read them.
    std::string ReadUserBar() const;
    std::string ReadItemBar() const;
    // [ItemBarcode] PackSpaces: blanks leave the barcode.
    static bool PackSpaces();

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // True while a patron or item entry runs (its server calls pump messages).
    bool EntryRunning() const { return entryDepth_ > 0; }
    // Entries typed or scanned into the bars while another ran, not yet carried out.
    std::size_t QueuedEntries() const { return typeAhead_.size(); }
    // Keys for the bars that come while an entry waits for the server are held back and
    // carried out in order once it ends: a scanner's next code is neither lost in the bar
    // the finished entry empties nor sent while the previous one is still on its way.
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    enum class Bar { kUser, kItem };
    struct TypedEntry {
        Bar bar;
        std::string text;
    };
    // Which bar's edit a window is; false for any other window.
    bool BarOfWindow(vorla::win::WindowHandle window, Bar& bar) const;
    bool HoldTypedKey(const vorla::win::Message& message);
    bool EnterWhileBlocksWait(const vorla::win::Message& message);
    // The entry of a bar, queued instead when another entry is running.
    void EnterBar(Bar bar);
    void RunEntry(Bar bar);
    void RunTypedEntries();
    void OnPatronEntryNow();
    void OnItemEntryNow();

    bool CreateSplitters() override;
    bool CreateToolBars() override;
    int CreateMainTabs() override;
    int CreateNavigationTrees();
    int CurrentTab() const;

    vorla::win::LResult OnLibraryChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnOverrideChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult QueryCloseBlocked(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRefocusBars(vorla::win::WParam, vorla::win::LParam);
    void OnGoUser() { OnPatronEntered(); }
    void OnGoItem() { OnItemEntered(); }
    void OnUpdateUserList(vorla::win::CommandState& state);
    void OnUpdateItemList(vorla::win::CommandState& state);
    void OnUpdateGoUser(vorla::win::CommandState& state);
    void OnUpdateGoItem(vorla::win::CommandState& state);
    void OnUpdateUserEdit(vorla::win::CommandState& state);
    // The desk commands follow their rules (PelvoCommands.cpp).
    void OnUpdateDeskCommand(vorla::win::CommandState& state) { OnUpdateDeskRule(state); }
    void OnUpdateItemEdit(vorla::win::CommandState& state);
    // The desk options dialogs.
    void OnLoanOptions();
    void OnReturnOptions();
    void OnUpdateAlways(vorla::win::CommandState& state) { state.Enable(true); }

    std::unique_ptr<CirculationContext> context_;
    std::unique_ptr<DeskSettings> settings_;
    std::unique_ptr<LoanTreePages> loanPages_;
    std::unique_ptr<ItemTreePages> itemPages_;
    std::unique_ptr<UserTreePages> userPages_;
    std::unique_ptr<ReturnTreePages> returnPages_;
    std::unique_ptr<AdminTreePages> adminPages_;
    std::unique_ptr<SearchTreePages> searchPages_;
    std::unique_ptr<LoanTree> loanTree_;
    std::unique_ptr<ReturnTree> returnTree_;
    std::unique_ptr<UserTree> userTree_;
    std::unique_ptr<ItemTree> itemTree_;
    std::unique_ptr<PelvoAdminTree> adminTree_;
    std::unique_ptr<SearchTree> searchTree_;
    std::unique_ptr<UserBar> userBar_;
    std::unique_ptr<ItemBar> itemBar_;
    std::unique_ptr<CommandToolBar> userCommands_;
    std::unique_ptr<CommandToolBar> itemCommands_;
    std::vector<std::string> remoteEntries_;
    std::string savedLibrary_;
    std::string savedStaffUser_;
    std::string savedStaffPassword_;
    std::string statusTexts_[2];
    int entryDepth_ = 0;
    std::deque<TypedEntry> typeAhead_;
    // What was typed into each bar after the last held Enter.
    std::string typedSoFar_[2];
    TreeSplitter treeSplitter_;
    TreeSplitter tabSplitter_;
    MultiViewSplitter views_;
    MainTabView tabView_;
    AGenView lowerTabPane_;
};

// The circulation frame (null when none).
PelvoMainFrame* GetPelvoMainFrame();
// The patron tree's titles (loans, cash, holds ...) read again, after a desk changed what
// they count.
void RefreshPatronTreeTitles();

// What the circulation client registers after the common start: the desk's pick
// lists and dialogs, its views and utilities. Tests that build the frame in process
// register the same way.
void RegisterPelvoProgram();

// The circulation client's application; its main runs it through the common start
// (clientstart/ClientStart.h).
class ClientApp : public ABaseApp {
  public:
    int InitInstance() override;
    // The desk's pick lists and dialogs, its views and utilities.
    std::string RegisterProgram() override;
};

}  // namespace vorla::pelvo
