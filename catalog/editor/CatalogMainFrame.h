#pragma once

#include <optional>
// The cataloguing client's application object and main frame. The frame owns
// the process-wide cataloguing tables and items context, the record bar and
// the item bar, the four tabs (Record, Items, Administration with the job
// manager tree, Search), and selects the working library with its
// administrative library (C0101 "ADM", or "HOL" with the holdings-item
// set-up). The record editor and the item forms plug in later through the
// shell's registry.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/editor/CatalogBars.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/ItemsContext.h"
#include "forms/TransLogWindow.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPageSet.h"
#include "shell/DeskTree.h"
#include "shell/ExternalServices.h"
#include "shell/MainTabView.h"
#include "shell/SearchTree.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

// The job manager of the administration tab: the server's files, the batch log
// over its detail, the batch queue, the print daemon and file transfer.
class AdminTreePages : public DeskPageSet {
  public:
    AdminTreePages();
    bool ShowPage(int id);
    void OpenInPage(const std::string& library, long processId) override;
};

class AdminTree : public DeskTree {
  public:
    explicit AdminTree(AdminTreePages& pages);
    void OnItemSelected(vorla::win::TreeItem item, int id) override;

  protected:
    void AddIdPairs() override;

  private:
    AdminTreePages& pages_;
};

// The administrative library for a library: the saved one when the server
// lists it; without a saved one the first listed library that `known` knows,
// else the first listed; empty when the server lists none.
std::string ChooseAdmLibrary(const std::string& saved, const std::vector<std::string>& listed,
                             const std::function<bool(const std::string&)>& known);

// One entry of the union-catalogue menu: a command (id and key), a separator
// (id 0, no key) or a submenu (id 0, its key and its children).
struct RemoteCatalogMenuEntry {
    int id = 0;
    std::string key;
    std::vector<RemoteCatalogMenuEntry> children;
};
// The union-catalogue commands a catalogue of that type offers, in menu order.
std::vector<RemoteCatalogMenuEntry> RemoteCatalogMenuEntries(int type);

class CatalogMainFrame : public AMDIMainFrame {
  public:
    enum Tab { kRecordTab = 0, kItemsTab, kAdminTab, kSearchTab };
    // Items of the Items tab's tree: the holdings items and the objects list.
    static constexpr int kHoldingsItemsNode = 6;
    static constexpr int kObjectsNode = 9;
    static constexpr int kTabs = 4;
    static constexpr int kFirstAdmLibrary = 33200;

    CatalogMainFrame();
    ~CatalogMainFrame() override;

    int SelectLibrary(const std::string& libraryCode) override;
    int DisconnectLibrary() override;
    std::string GetCurrentLibrary() override;
    std::string GetAdminLibrary() override;
    int GetMainTabCount() override { return kTabs; }
    void ShowMainTab(int tab, int item) override;
    int GetSearchTabIndex() override { return kSearchTab; }
    // After the main-tab configuration page: the tabs take their titles again and the
    // current one stays on show.
    void RebuildMainTabs() override;
    void GetMainTabResource(int& resource, int& count) override {
        resource = 903;
        count = kTabs;
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override;
    void CollectToolBars(std::vector<vorla::win::Window*>& bars) override;
    void OnToolBarEnter() override;
    void OnLanguageApplied() override;

    // Requests of other client programs: accepted (0), refused (-3) or refused
    // for want of an administrative library (-5), then carried out in order.
    int CheckClientRequest(int code, const std::string& text) override;
    void OnPostedClientRequest(int code, const std::string& text) override;
    // A record a form of this client asks for (the item form's holdings record): it
    // opens in the editor; a set flag, or a record that is no number, opens nothing.
    void OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                             const std::string& text) override;
    // A record handed on by the search views or another program.
    void OpenRecordRequest(const std::string& library, const std::string& base, long documentNumber, int flag,
                           const std::string* itemSequence) override;
    // Several records handed on at once: with flag 0 each is opened in the editor, in
    // their order; any other flag opens nothing.
    virtual void OpenRecords(const std::string& base, const long* numbers, int count, int flag);
    // The administrative record holding the items of a bibliographic record: 1 with its number.
    int FindAdmRecord(const std::string& admLibrary, const std::string& base, long number, long& admNumber);

    // FILE > SELECT_ADM: the listed administrative libraries that library.ini knows.
    void FillAdmLibraryMenu();
    void OnSelectAdmLibrary(int id);
    void OnUpdateSelectAdmLibrary(vorla::win::CommandState& state);
    // The REMOTE_CATALOG menu: filled for a catalogue type, or greyed; refreshed
    // for the active record's first union-catalogue entry.
    void BuildRemoteCatalogMenu(int enable, int type);
    void DisableRemoteCatalogMenu();
    void RefreshRemoteCatalogMenu();
    bool RemoteCatalogMenuEnabled();

    // FILE > EXT_SERVICES from ext_srv.ini, and one service opened for the active record.
    void BuildExternalServicesMenu();
    void RunExternalService(int index);
    void OnExternalService(int id) { RunExternalService(id - shell::kFirstExternalService); }
    void OnUpdateExternalService(vorla::win::CommandState& state);
    // Opens a record in the workspace: kind 4 a record of the server (base and
    // number); flag bit 0 shows its holdings items afterwards. 1 opened (or
    // already open), 0 not.
    int OpenDocument(int kind, const std::string& path, const std::string& base, long number, int flags);

    // --- Bars and the items look-up ---
    // Go of the RecordBar (and Enter in its number field), Go of the item bar
    // (and Enter in its key field), and the key field's list button.
    void OnRecordBarGo();
    void OnItemBarGo();
    void OnItemBarList();
    // Go of each bar, the list button, and the rules of the two input fields
    // (4519: the Record tab with a library; 4518: the Items tab with a library).
    void OnUpdateBarCommand(vorla::win::CommandState& state);
    bool BarCommandEnabled(int id);
    // Enables the fields of both bars and sets their texts (the record bar's
    // field and information, the item bar's key and information).
    void SetBarsFieldTexts(const std::string& text1, const std::string& text2, const std::string& text3,
                           const std::string& text4);
    // The two input fields follow their rule (4519, 4518): usable only on their tab with a library.
    void UpdateBarFields();
    // After a record changed on the server: the navigation view shows it again and
    // the command states follow.
    void RefreshViews();
    // The Items tab for the administrative record (and item), for a key of an
    // index, or for a barcode; for a bibliographic record's holdings; for the
    // items of a holdings record. 0 when the items were shown.
    int ShowAdmItems(const std::string& admLibrary, long number, long item);
    int ShowItemsByKey(const std::string& admLibrary, const std::string& library, const std::string& key,
                       const std::string& index);
    int ShowItemsByBarcode(const std::string& admLibrary, const std::string& barcode);
    int ShowHoldings(const std::string& text, const std::string& base, long number, long item);
    int ShowHoldingsItems(const std::string& library, long number, long item);
    void ShowItemsTab();
    // After a library or administrative library change: the Items tab empty.
    void ResetItemsContext();
    // A record that closes takes the Items tab's view of it along (a closed or deleted
    // record's items are not shown as the tab's current record).
    void ForgetItemsOf(const CatalogDocument& document);
    // CLEAR_ITEM: the context emptied and the empty Items tab shown.
    void ClearItemsTab();
    // 0x476: the triggers list takes the library; the Items tab is emptied.
    vorla::win::LResult OnTablesLoaded(vorla::win::WParam, vorla::win::LParam);
    RecordBar* GetRecordBar() const { return recordBar_.get(); }
    // The record bar's information field names `document` (empty without one).
    void ShowRecordTitle(const CatalogDocument* document);
    CatalogItemBar* GetItemBar() const { return itemBar_.get(); }
    // The tree of a tab (null for another index or before it exists).
    ABaseSwitchTree* Tree(int tab) const;
    DeskPageSet& ItemPages() { return *itemPages_; }
    int CurrentTab() const;

    // The program may close only when no unsent record stays open: the window comes to
    // the front first, so that the cataloguer sees what the questions are about.
    vorla::win::LResult OnMayClose(vorla::win::WParam, vorla::win::LParam);
    // 0x47D: another program replaced the login; the interface is applied again for the
    // new user (0x465 with the current language) and every window is told (0x54A).
    vorla::win::LResult OnLoginReplaced(vorla::win::WParam, vorla::win::LParam);
    const std::vector<shell::ExternalService>& ExternalServices() const { return externalServices_; }
    // The record an external service is asked about: the active one, in reach on the
    // Record tab and numbered by the server; null otherwise.
    CatalogDocument* ExternalServiceDocument();

    // The command table: the editor in reach (visible, or its tree where the
    // command accepts it), its answer for an action, and a command handed to it.
    bool CanReachEditor(EditorReach reach) const;
    bool QueryEditorAction(int action, EditorReach reach) const;
    bool SendCommandToEditor(int id, EditorReach reach);
    bool CatalogCommandEnabled(int id, bool* checked);
    void OnCatalogCommand(int id);
    // Text of the on-screen keyboard (0x543), handed to the active record editor.
    vorla::win::LResult OnEditorKey(vorla::win::WParam text, vorla::win::LParam);
    // A view activated with the mouse (0x548, lParam the view): a record's field
    // form shows its grey caret while the on-screen keyboard is used.
    vorla::win::LResult OnKeyboardFocus(vorla::win::WParam, vorla::win::LParam view);
    void OnUpdateCatalogCommand(vorla::win::CommandState& state);
    // Deletes the never-sent new local records ("new*.mrc", regular files only).
    int DeleteTempDocuments();
    // The saved defaults of the digital-object form.
    static std::string ObjectDefaultsPath();

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Who opens a record of the server for editing (the editor workspace);
    // without one a record cannot be shown and nothing opens.
    using RecordOpener = std::function<int(const std::string& base, long number, bool showItems)>;
    static void SetRecordOpener(RecordOpener opener);

    void OnStartupFinished() override;
    // Without the Hangul-Hanja translator its command (HANGUL_TRANSLATOR) leaves the menu.
    void RemoveHangulTranslatorItem();
    // PANE_FULL_SCREEN: the record's editors, the pane below them or the objects' form
    // maximised in turn; on the Search tab the search form does it.
    bool PaneFullScreenEnabled();
    void TogglePaneFullScreen();
    // The work area's active pane; null without one.
    vorla::win::Window* ActiveWorkPane();
    // The Hangul-Hanja translator's files kept up to date from the version
    // server (C0180 GET-D), each fetched when its date file says it changed.
    void RefreshTranslatorFiles();
    // The local name of a translator file: the remote name's part after its
    // last separator; empty when that is no plain file name.
    static std::string TranslatorLocalName(const std::string& remoteName);
    // The first line of `path`.date (trailing blanks removed); empty without one.
    static std::string ReadFileDate(const std::string& path);
    static bool WriteFileDate(const std::string& path, const std::string& date);

    // 1 when library.ini has the library.
    static int IsKnownLibrary(const std::string& code);
    // Deletes the never-sent new local records older than [Editor]
    // DeleteTempDocumentsInterval days (regular files only); the number deleted.
    static int DeleteOldLocalDocuments(long long nowSeconds);
    // Deletes the never-sent new records (NEW*.MRC, regular files only) in `directory`
    // last changed before `changedBefore` (none: every one), made writable first when
    // `evenReadOnly`; the number deleted.
    static int DeleteNewRecordFiles(const std::string& directory, std::optional<long long> changedBefore,
                                    bool evenReadOnly);

    CatalogTables& Tables() { return *tables_; }
    ItemsContext& Items() { return *items_; }
    AdminTreePages& AdminPages() { return *adminPages_; }
    EditorWorkspace& Workspace() { return *workspace_; }
    SearchTreePages* SearchPages() const { return searchPages_.get(); }
    const std::vector<std::string>& AdmLibraries() const { return admLibraries_; }
    // The two date parts of the last library selection ("??" and "?" when off line).
    const std::string& ConnectionStatus(int n) const { return statusTexts_[n & 1]; }
    bool TranslatorOn() const { return translator_; }
    CatalogMainTabView& TabView() { return tabView_; }

    // The Items tab's tree and its page set; without a maker the tab has one
    // entry and shows the empty views.
    struct ItemTab {
        std::unique_ptr<ItemTreeBase> tree;
        std::unique_ptr<DeskPageSet> pages;
    };
    using ItemTabMaker = std::function<ItemTab(CatalogMainFrame&)>;
    static void SetItemTabMaker(ItemTabMaker maker);
    ItemTreeBase* GetItemTree() const { return itemTree_.get(); }
    // The pane below the tabs (the navigation tree of linked records) and what it
    // does when a record is shown; without a maker the pane stays empty.
    struct NavigationPaneHooks {
        std::function<std::unique_ptr<AGenView>()> make;
        std::function<void()> documentShown;
    };
    static void SetNavigationPaneHooks(NavigationPaneHooks hooks);
    // Focus movement of the record page (Ctrl+4, Ctrl+2, Ctrl+Shift+2): only while a
    // record view is on show; 0 lets the common frame go on.
    vorla::win::Window* GetClientFocusTarget() override;
    vorla::win::Window* GetClientLowerPane() override;
    int FocusClientPane() override;
    int FocusClientView(bool second) override;
    // Ctrl+Tab and Ctrl+Alt+Tab between the two editor columns (and from the help pane
    // back to the second one); 0 where the common order of the panes goes on.
    int OnNextPaneKey(vorla::win::Window* focused) override;
    int OnPreviousPaneKey(vorla::win::Window* focused) override;
    // On the Record tab, the editor column's view after (previous 0) or before
    // (previous 1) the focus window; null when none.
    vorla::win::Window* GetPaneEditor(int previous);
    // Who shows an editor column with the focus (the editor frame): 1 when it did.
    using EditorColumnFocus = std::function<int(int column)>;
    static void SetEditorColumnFocus(EditorColumnFocus focus);
    // 0x472: a record editor's status text, shown in the status bar.
    vorla::win::LResult OnStatusText(vorla::win::WParam, vorla::win::LParam text);
    static constexpr unsigned kStatusTextMessage = 0x472;
    // The left column: on the Record tab the tabs above the navigation pane; on the
    // other tabs (or without a navigation pane) the tabs alone.
    // The record layout gives the tabs their remembered height and enables the pane
    // below; the full-tree layout gives them the whole column and disables the pane.
    void ShowRecordLayout();
    void ShowFullTreeLayout();
    void SetTreeRow(int height, bool full);
    // GuiSys.ini [RecordTree] RecTreeHeight: the tabs' height of the record layout.
    void SaveRecordTreeHeight();
    void LoadRecordTreeHeight();
    int RecordTreeHeight() const { return recordTreeHeight_; }
    bool FullTreeRow() const { return fullTreeRow_; }
    // The navigation tree below the record tree shows the active record's links again.
    void ReloadNavigationTree();
    // 1 when the Record tab is current and its tree has a record selected.
    int IsRecordViewActive() const;
    RecordTree* GetRecordTree() const { return recordTree_.get(); }
    // The editor of the record's column becomes the active one (with the editor frame).
    void ActivateEditorOf(CatalogDocument* document);
    using EditorActivator = std::function<void(CatalogDocument*)>;
    static void SetEditorActivator(EditorActivator activator);

    // The library's table packages brought up to date before its tables are read
    // (the table download); without one the tables on disk are used.
    using TablesDownload = std::function<int(const std::string& libraryCode)>;
    static void SetTablesDownload(TablesDownload download);
    // The download for a library: 1 when its tables may be read (also without a download).
    static int DownloadTables(const std::string& libraryCode);

  protected:
    // The tabs' height is saved when the window goes.
    vorla::win::LResult WindowProc(const vorla::win::Message& message) override;

  private:
    bool CreateToolBars() override;
    bool CreateSplitters() override;
    bool CreateDeskSplitters();
    int CreateMainTabs() override;
    // The work area active, the editor column's view shown and given the keys.
    int FocusPaneEditor(vorla::win::Window& view);
    // The active editor, when on show, given the keys as above.
    int FocusActiveEditor();
    // The work area's upper row shrunk to nothing (height 0 or 1).
    bool WorkAreaUpperRowCollapsed();
    // Ctrl+Tab (or Ctrl+Alt+Tab, backwards) while a pane is maximised.
    int StepMaximisedCycle(vorla::win::Window* focused, bool backwards);
    // After a menu or a menu command: the editor on show gets the keys that the frame
    // was left with.
    void ReturnKeysToEditor();
    static constexpr unsigned kMenuClosedMessage = 0x5F4;

    std::unique_ptr<CatalogTables> tables_;
    std::unique_ptr<ItemsContext> items_;
    std::unique_ptr<EditorWorkspace> workspace_;
    std::unique_ptr<AdminTreePages> adminPages_;
    std::unique_ptr<SearchTreePages> searchPages_;
    std::unique_ptr<DeskPageSet> itemPages_;
    std::unique_ptr<RecordTree> recordTree_;
    std::unique_ptr<ItemTreeBase> itemTree_;
    std::unique_ptr<AdminTree> adminTree_;
    std::unique_ptr<RecordBar> recordBar_;
    std::unique_ptr<CommandToolBar> recordBarCommands_;
    std::unique_ptr<CatalogItemBar> itemBar_;
    std::unique_ptr<CommandToolBar> itemBarCommands_;
    std::unique_ptr<SearchTree> searchTree_;
    std::vector<std::string> admLibraries_;
    std::string statusTexts_[2];
    std::vector<shell::ExternalService> externalServices_;
    bool translator_ = false;
    TreeSplitter treeSplitter_;
    TreeSplitter tabSplitter_;
    MultiViewSplitter views_;
    CatalogMainTabView tabView_;
    std::unique_ptr<AGenView> lowerTabPane_;
    int recordTreeHeight_ = 0;  // 0: none remembered yet
    vorla::win::WindowHandle rememberedEditor_ = 0;  // the editor with the keys when the window went inactive
    bool fullTreeRow_ = true;  // no record shown yet: nothing to remember
};

// The cataloguing frame (null when none).
CatalogMainFrame* GetCatalogMainFrame();

// What the cataloguing client registers after the common start.
void RegisterCatalogProgram();

class CatalogApp : public ABaseApp {
  public:
    int InitInstance() override;
    std::string RegisterProgram() override;
    // True when the command line asks to open a file (a plain argument) or to print one
    // ("/p", "/pt"): the program has no documents of its own and does not start then.
    static bool AsksForAFile(const std::vector<std::string>& arguments);
};

}  // namespace vorla::catalog
