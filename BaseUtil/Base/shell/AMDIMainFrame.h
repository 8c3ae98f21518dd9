#pragma once
// The MDI main frame every client's frame derives from. Its constructor creates the
// process-wide services (fonts, languages, text tables, command definitions,
// accelerators, dates, the service router, the server connection) and its destructor
// deletes them in a fixed order, so the frame's life is theirs. LoadFrame creates the
// window and runs the start-up road: the frame's own parts, the version check, the
// session start, the client's bars, the first library, the services menu and the
// print templates.
//
// The sources follow the frame's duties: MainFrame.cpp (construction, window,
// shut-down), MainFrameSession.cpp (session start, login, version check),
// MainFrameRequests.cpp (requests from other programs, stop file, print daemon),
// MainFrameLibrary.cpp (library menu and status), MainFrameServices.cpp (services menu,
// print templates), MainFrameLanguage.cpp (language change), MainFrameCommands.cpp
// (Customize, help, About, maintenance).
//
// Busy is a nesting count: start-up steps, library switches, language changes and
// imports each hold it; requests from other programs are refused while it is held.
// A close that arrives while a server call waits (its pump runs) is carried out once
// the call has returned, so services are never deleted under a running call.
// User-interface thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/FrameServices.h"
#include "platform/win/Frames.h"

class AccelTable;
class AGenView;
class ABaseSwitchTree;
class AppToolBar;
class CommandDefs;
class MultiViewSplitter;
class TreeSplitter;
class TreePageSet;
class DateFormatter;
class FontTable;
class LanguageList;
class MainStatusBar;
namespace vorla {
class ServiceRouter;
class TextTable;
}  // namespace vorla

// The MDI client area's background colour ([Main] ApplicationBgColor, "rrr,ggg,bbb").
class AMDIClientWnd {
  public:
    AMDIClientWnd();
    // The colour of an 11-character setting; white for anything else.
    static std::uint32_t ColorFromSetting(const std::string& text);
    std::uint32_t Color() const { return color_; }
    // Paints the client window in the colour from now on.
    bool Subclass(vorla::win::Window* client);

  private:
    std::uint32_t color_;
};

struct ServiceEntry {
    std::string display;     // UTF-8
    std::string definition;  // the definition file name on the server
    int commandId = -1;
};

struct ServiceGroup {
    std::string caption;  // empty: the items stand directly in the pop-up
    std::vector<ServiceEntry> entries;
};

// Reads a services menu (menu.txt, UTF-8) for one program identifier. True when the
// file has the expected form (groups may then be empty: the program has no section);
// false for a file of another form. At most `maxEntries` entries are kept; `dropped`
// counts the rest.
bool ParseServicesMenuText(const std::string& text, const std::string& program,
                           std::vector<ServiceGroup>& groups, int maxEntries, int& dropped);

// A file name the server names for a local copy: a plain name only (no folder part,
// no "..", no control characters, not empty, at most `maxBytes`).
bool IsPlainFileName(const std::string& name, std::size_t maxBytes);

// A server path of the version list mapped below the installation: the part after
// "/<type>/" (or "/version/" without a type). Empty when the path lacks the marker or
// the part is absolute, holds "..", a backslash, control characters or empty parts.
std::string LocalVersionPart(const std::string& serverPath, const std::string& versionType);

class PrintManager;

// The frame is also the process's FrameServices: forms and controls reach it through
// that interface, which it registers for its life.
class MainTabCtrl;
class ABaseMainTabView;

class AMDIMainFrame : public vorla::win::MdiFrame, public FrameServices {
  public:
    // The client frames pass "", 100, their kind and 1.
    AMDIMainFrame(std::string title, int menuResource, int programKind, int flag);
    ~AMDIMainFrame() override;
    // Another program takes records to the interlibrary-loan client ([Main] ExternalNorrel).
    bool ExternalNorrel() const { return externalNorrel_; }

    // Creates the window (class of the program kind) and runs the start-up road;
    // false when the program must end (the window is gone then).
    bool LoadFrame();
    // The desk programs show their frame maximised the first time it is shown.
    void SetShowMaximizedAtStart(bool maximized) { showMaximizedAtStart_ = maximized; }
    bool ShowMaximizedAtStart() const { return showMaximizedAtStart_; }
    // The frame's own creation: status bar, title, icon, stop-file timer; -1 on failure.
    virtual int OnCreate();
    // The start-up road; 0 to go on, 0 with no window after the version utility took
    // over, -1 on failure.
    int RunStartupRoad();
    // The hidden print browser the frame keeps, made once the frame is shown.
    void CreateHiddenPrintBrowser();

    // --- Hooks of the start-up road ------------------------------------------------------
    // The client's tool bars and navigation trees (road step 4); false fails the start.
    // The base, in main tool-bars mode 0, shows a plain tool bar with one button per
    // toolbar.dat position; in the other modes it makes the client's desk in the order
    // every client makes it: its tool bars, its panes, then its main tabs and trees.
    virtual bool CreateClientBars();
    virtual bool CreateToolBars() { return true; }
    virtual bool CreateSplitters() { return true; }
    virtual int CreateMainTabs() { return 1; }
    // The client's check after the first library (road step 6); false ends the start.
    virtual bool CheckStartupMode() { return true; }
    // The client's own steps after the services menu and the print templates.
    virtual void OnStartupFinished() {}

    // --- The frame's own virtual operations, in order -------------------------------------
    virtual int SelectLibrary(const std::string& libraryCode);
    virtual int StartSession();
    virtual void OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                                     const std::string& text);
    virtual void RecordsChanged(const std::string& text, const std::vector<std::string>& records, int count,
                                int flag);
    // A record handed on by the search views: the library and base of its set, the
    // document, flag 0 (the first action) or 1 (the second) and an item sequence or none.
    // What happens to it is each client's own; the base does nothing.
    virtual void OpenRecordRequest(const std::string& /*library*/, const std::string& /*base*/,
                                   long /*documentNumber*/, int /*flag*/, const std::string* /*itemSequence*/) {}
    virtual void ShowMainTab(int tab, int item);
    // The index of the program's search tab among the main tabs; -1 when it has none.
    virtual int GetSearchTabIndex() { return -1; }
    virtual int DisconnectLibrary();
    virtual int GetMainTabCount();
    virtual void SetFrameTitle(const std::string& text);
    std::string GetCurrentLibrary() override;
    virtual std::string GetAdminLibrary();
    virtual void RebuildMainTabs();
    virtual void ClientNotify(long first, long second);
    virtual void OnLanguageApplied();
    virtual void OnUpdateLibraryCommand(vorla::win::CommandState& state);
    virtual void OnUpdateServicesCommand(vorla::win::CommandState& state);
    virtual void ChangePassword();
    virtual void OnLibraryCommand(int id);
    virtual int FillLibraryMenu(vorla::win::Menu& menu);
    virtual void OnToolBarEnter();
    virtual void GetMainTabResource(int& resource, int& count);
    virtual void GetNavigationTreeNames(std::vector<std::string>& names);
    virtual void CollectToolBars(std::vector<vorla::win::Window*>& bars);
    virtual vorla::win::Window* GetClientFocusTarget();
    virtual vorla::win::Window* GetClientLowerPane();
    virtual int OnNextPaneKey(vorla::win::Window* focused);
    virtual int OnPreviousPaneKey(vorla::win::Window* focused);
    virtual std::optional<std::string> GetTitleSuffix();
    virtual int FocusClientPane();
    virtual int FocusClientView(bool second);

    // --- Construction, title, shut-down ---------------------------------------------------
    void UpdateTitle(const std::string* library, const std::string* connection, const std::string* user);
    std::string BaseTitle() const;
    void FitMenusToScreen();
    // The close road: never close, the "ExitApp" question (when `ask`), the close veto,
    // then the window goes (at once, or after the running server call).
    void CloseFrame(bool ask);
    bool IsBusy() const { return busy_ > 0; }
    // The tool bars' buttons and the menu take their commands' states again once the
    // messages waiting now are handled: one refresh, however often it is asked before.
    // The frame asks for it after each key or click it passes on, at the end of the
    // start-up and after a library change.
    void RefreshCommandStatesLater();
    int ProgramKind() const { return programKind_; }
    int ExpandTextLength() const { return expandTextLength_; }
    bool AlwaysMaximized() const { return alwaysMaximized_; }
    bool NeverClose() const { return neverClose_; }
    MainStatusBar* StatusBar() const { return statusBar_.get(); }
    // The program's frame ends the message loop when its window goes.
    void SetQuitOnDestroy(bool on) { quitOnDestroy_ = on; }
    // The plain tool bar of main tool-bars mode 0.
    vorla::win::ToolBar* DefinitionBar() const { return definitionBar_.get(); }
    // The band area the main tool bars stand in (main tool-bars mode).
    static constexpr int kReBarId = 59396;
    // [AdditionalToolBars] Docking of the program's settings (main tool-bars mode).
    bool Docking() const { return docking_; }

    // --- Session start, login, version check ----------------------------------------------
    int LogIn();
    int CheckVersionAtStartup();
    int IsVersionCheckDue();
    int CheckServerVersions();
    int ShouldShowVersionCheck(const std::string& type);
    int UpgradeListChanged(const std::string& type);
    int WriteUpgradeNeeds();
    void SaveLastVersionCheck();
    // The local files of the last version list that are due, as local paths.
    const std::vector<std::string>& DueFiles() const { return dueFiles_; }
    // The open override login dialog (null when none).
    vorla::win::Window* OverrideDialogWindow() const { return overrideDialog_.get(); }
    // RolvNeed.txt: the files the user declined, a local path a line.
    static std::string UpgradeNeedsPath();

    // --- Requests from other programs, stop file, print daemon -----------------------------
    // `text` is the request's text block (null when none travels); the handler may rewrite it.
    int OnClientRequest(int code, std::string* text);
    // A request of another program that the frame does not answer itself, checked inside
    // the sender's call (never while the frame is inside its own server call: the sender
    // hears "busy", -4, and asks again). 0 accepts it: the frame queues it with its own
    // copy of the text and carries the queue out in arrival order, from its own message
    // queue, through OnPostedClientRequest. Any other value is the sender's answer; the
    // base knows no such request (-3).
    virtual int CheckClientRequest(int code, const std::string& text);
    virtual void OnPostedClientRequest(int, const std::string&) {}
    int IsCloseRefused();
    int OnServerWaitPump();
    std::int64_t CheckStopFile() const;
    int StartPrintDaemon();
    // The daemon's start argument: minimised once shown where [PrintDaemon] Iconize says Y.
    static const char* PrintDaemonStartArgument();
    void AutoStartPrintDaemon();
    void StopPrintDaemonIfLast();
    bool InServerCall() const { return pumpDepth_ > 0; }
    // Runs `step` at once, or, asked inside a server call (its wait pumps the menus' keys
    // and the timers), from the message loop once that call is over: a dialog opened
    // inside the wait holds the call under it until it closes, and the dialog's own calls
    // would find that call's request still waiting for its reply.
    void RunOutsideServerCall(std::function<void()> step);

    // --- Library menu and status ------------------------------------------------------------
    int OnSelectLibrary(const std::string& libraryCode);
    int OnLibraryStatus(int mode, const std::string* libraryCode);
    void RebuildLibraryMenu();
    void DisableServicesMenu();

    // --- Services menu, print templates -----------------------------------------------------
    void ReloadServicesMenu();
    int ClearServicesMenu();
    int LoadServicesDefinition();
    int ParseServicesMenu(const std::string& path);
    int InsertServicesMenu();
    void RunServiceCommand(int id);
    int DownloadServiceFiles(const std::string& library, const std::string& definitionPath,
                             const std::string& helpPath, std::string& helpOut,
                             const std::string& remoteDefinition, const std::string& remoteHelp);
    int FillHelpPagePlaceholders(const std::string& helpPath);
    void OpenServiceDialog(const std::string& library, const std::string& definitionPath,
                           const std::string& helpPath, const std::string& remoteDefinition,
                           const std::string& remoteHelp, int flag);
    // The open service dialog (null when none is open).
    vorla::win::Window* GetServiceDialog() const { return servicesDialog_.get(); }
    void ImportPrintTemplates();
    int ImportLibraryPrintTemplates(const std::string& libraryCode);
    const std::vector<ServiceGroup>& ServiceGroups() const { return serviceGroups_; }
    const std::vector<std::string>& ImportedLibraries() const { return importedLibraries_; }
    // The Services folder of a library on the profile side (created).
    std::string ServicesDirectory(const std::string& library) const;

    // --- Language change ----------------------------------------------------------------------
    int OnLanguageChanged(int index);
    int RebuildMenus();
    // The frame's accelerator table made anew from every command the definitions hold
    // (a client that adds commands of its own menus after the text tables calls it).
    bool ReloadAccelerators();

    // --- Frame commands -------------------------------------------------------------------------
    void OnCustomize();
    void ApplyCustomizeResult(int result);
    void RelayoutDefinitionBar();
    void OnReportingCenter();
    void OnVersionCheck();

    // --- Panes, views and the keyboard (main tool-bars mode) -------------------------------
    // The client's OnCreateClient hands over its splitters: the outer one (left column,
    // work area), the left one (main tab view above a general view) and the view
    // splitter (upper and lower view), and how to reach the current tab's tree.
    void SetPanes(TreeSplitter* outer, TreeSplitter* left, MultiViewSplitter* views,
                  vorla::win::Window* mainTabPane, std::function<ABaseSwitchTree*()> currentTree);
    // The panes every client desk lays out alike: the left column (main tab view above a
    // general pane, leftWidth wide) beside the view splitter, whose empty upper and lower
    // views each page set starts from. The tab view is made in its pane (by makeTabView
    // where the client's view adds windows of its own).
    struct DeskPanes {
        TreeSplitter* outer = nullptr;
        TreeSplitter* left = nullptr;
        MultiViewSplitter* views = nullptr;
        ABaseMainTabView* tabView = nullptr;
        AGenView* lowerTabPane = nullptr;
        std::function<bool(vorla::win::Window& parent, int id, const vorla::win::Rect& rect)> makeTabView;
        std::vector<TreePageSet*> pages;
        int leftWidth = 220;
        std::function<ABaseSwitchTree*()> currentTree;
    };
    bool CreateDeskPanes(const DeskPanes& panes);
    vorla::win::Window* GetMainTabPane() const { return mainTabPane_; }
    vorla::win::Window* GetUpperView() const;
    vorla::win::Window* GetLowerView() const;
    // 1 when both views exist and every form among them agrees to close.
    int HasBothViews();
    int ActivateViewPane(bool show, int pane);
    void SetSplittersFlag(bool on);
    int SetPaneHighlight(bool tree, bool view);
    // The left column becomes the active pane, highlighted.
    void ActivateNavigationPane();
    // Layouts: 0 normal, 1 one view maximised, 2 also the left column collapsed.
    void ToggleMaximizePane(int pane);
    void RestorePaneSizes();
    // The record a tab's overview tree shows (tab -1: the current one); the current tab's
    // tree is usable only with a key and a record. Clearing empties every tab's record but
    // the last one's and selects the current tab again.
    void SetOverviewRecord(MainTabCtrl& tabs, const char* key, long record, long value, int tab = -1);
    void ClearOverviewRecords(MainTabCtrl& tabs);
    int PaneLayout() const { return paneLayout_; }
    int SavedMainTabRowHeight() const { return savedMainTabRowHeight_; }
    // The window whose focus comes back when the frame is activated again (null: none).
    vorla::win::Window* SavedFocus() const { return FromHandle(savedFocus_); }
    // The check mark bitmap of the pane layout in the View menu (176, 175, 177).
    int ViewMenuBitmap() const;
    // The full-size command's button and View menu item show the pane layout's image.
    static constexpr int kPaneFullScreenCommand = 33906;
    void UpdateViewMenuBitmap();
    // With the main tool bars, the menu bar's context-help item is its bitmap, not its text.
    void MakeContextHelpOwnerDrawn();
    static constexpr const char* kContextHelpBitmap = "CtxHelp.bmp";
    // The image file of a pane layout (the button's and the menu item's).
    static std::string PaneLayoutImage(int layout);
    // The panes and bars in the reading direction ('R' right to left): the left column
    // stands at the right, the bars fill from the right, the main tabs run leftwards.
    void ArrangeForDirection(char direction);
    char PaneDirection() const { return paneDirection_; }
    // Creates the bar (AppToolBar::CreateAppBar) and adds it at the band position: fixed
    // bars are numbered 0, 1, 2 ... as they come, additional ones -1. 0 when the bar's
    // window cannot be made.
    using MdiFrame::AddToolBar;
    int AddToolBar(int position, AppToolBar& bar, int id, bool additional);
    // The order number of the bar's band; none for a bar that is not one.
    std::optional<int> BandOrder(const vorla::win::Window& bar) const;
    int FocusToolBarBand(int digit);
    void RegisterToolBarControl(vorla::win::Window& control);
    const std::vector<vorla::win::Window*>& ToolBarControls() const { return toolBarControls_; }
    int OnDigitShortcut(unsigned key, bool shift);
    int FocusNavigationTree();
    int FocusView(int pane);
    int FocusToolBarControl(int index, bool backwards);
    int FocusNextToolBarControl();
    // Shift+Tab: the focusable control before the focused one (before the first, the last).
    int FocusPreviousToolBarControl();
    int FocusNextArea();
    int FocusPreviousArea();
    int NavigationTreeKey(unsigned key);
    // The left column's width (the main tabs ask for it); 0 before the panes exist.
    void SetTreeColumnWidth(int width);
    int TreeColumnWidth() const;

    // --- FrameServices -----------------------------------------------------------------------
    int GetExpandTextLength() override { return expandTextLength_; }
    void ShowModeText(std::string_view text) override;
    // The record goes to the current main tab's overview tree (MainFramePanes.cpp); a
    // frame without a main tab view does nothing.
    void SendToNavigationView(std::string_view keyText, std::string_view record, int value) override;
    ABaseSwitchTree* GetActiveTreeNode() override;
    // The multi-view splitters answer these (MainFramePanes.cpp).
    bool IsMultiViewSplitter(const vorla::win::Window& window) override;
    void ActivateView(vorla::win::Window& splitter, vorla::win::Window& view) override;
    std::optional<SplitterPane> FindViewPane(const vorla::win::Window& splitter,
                                             const vorla::win::Window& window) override;
    void SetActivePane(vorla::win::Window& splitter, SplitterPane pane, vorla::win::Window& window) override;
    bool HasActivePane(const vorla::win::Window& splitter) override;
    void SetPaneHeight(TreePageSet& pages, vorla::win::Window& form, int height) override;
    void NotifyMouseFocus(vorla::win::Window& form) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    // Holds the frame busy for its life (nesting).
    class BusyScope {
      public:
        explicit BusyScope(AMDIMainFrame& frame) : frame_(frame) { ++frame_.busy_; }
        ~BusyScope() { --frame_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        AMDIMainFrame& frame_;
    };

    // The library the frame is connected to; client frames that keep their own
    // still report it here so the status texts follow.
    std::string currentLibrary_;
    // The library's session text, which the client's selection copies from its reply;
    // the connection text shows it.
    std::string librarySessionText_;

  private:
    // Window handlers.
    vorla::win::LResult OnCloseMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimerMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnAfterServerCall(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSysCommandMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnActivateMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSizeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSettingChangeMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelpMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnClientRequestMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPostedRequests(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLanguageMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnServerWaitMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLibraryStatusMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSelectLibraryMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnServiceDialogClosed(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnOverrideDialogClosed(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDeferredClose(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMenuSelectMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivateMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRefreshCommandStates(vorla::win::WParam, vorla::win::LParam);

    // Commands.
    void OnExit();
    void OnPrintHistory();
    void OnUpdateNeedsLibrary(vorla::win::CommandState& state);
    void OnTransLog();
    void OnServicesHistory();
    void OnUpdateServicesHistory(vorla::win::CommandState& state);
    void OnHelpContents();
    void OnHelpKeyword();
    void OnHelpAbout();
    void OnDeleteDefaults(int id);
    void OnUpdateDeleteDefaults(vorla::win::CommandState& state);
    void OnPrintConf(int id);
    void OnUpdatePrintConf(vorla::win::CommandState& state);
    void OnChangePasswordCommand();
    void OnOverridePassword();
    void OnPasswordPrivileges();
    void OnUpdatePasswordPrivileges(vorla::win::CommandState& state);
    void OnSetStationId();
    void OnDisconnect();
    void OnContextHelp();
    void OnRunProgram(int id);
    void OnUpdateRunProgram(vorla::win::CommandState& state);
    void OnGlobalExit();
    void OnUpdateVersionCheck(vorla::win::CommandState& state);
    void OnPasswordCommand();
    void OnServiceCommand(int id);

    void DestroyNow();
    std::string DefaultsPath(int id) const;
    bool BuildDefinitionBar();
    bool ImportTemplatesFor(const std::string& library, bool showError);

    int menuResource_;
    int programKind_;
    int expandTextLength_ = 100;
    int busy_ = 0;
    int pumpDepth_ = 0;
    // Requests of other programs accepted and not yet carried out, each with its own text.
    std::deque<std::pair<int, std::string>> clientRequests_;
    bool carryingOutRequests_ = false;
    // A refresh of the command states is posted and has not run yet.
    bool commandStatesPosted_ = false;
    bool closePending_ = false;
    // Steps asked inside a server call, run in their order once it is over.
    std::deque<std::function<void()>> afterServerCall_;
    bool closing_ = false;
    bool quitOnDestroy_ = false;
    bool alwaysMaximized_ = false;
    bool showMaximizedAtStart_ = false;
    bool neverClose_ = false;
    bool externalNorrel_ = false;
    bool docking_ = false;
    std::unique_ptr<vorla::win::ReBar> rebar_;
    bool autoStartPrintDaemon_ = false;
    bool autoStopPrintDaemon_ = false;
    std::int64_t stopFileTime_ = 0;
    AMDIClientWnd clientArea_;

    // Process-wide services, in the order they are created.
    std::unique_ptr<AccelTable> frameAccel_;
    std::unique_ptr<FontTable> fonts_;
    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<vorla::TextTable> texts_;
    std::unique_ptr<CommandDefs> commandDefs_;
    std::unique_ptr<AccelTable> accel_;
    std::unique_ptr<DateFormatter> dates_;
    std::unique_ptr<vorla::ServiceRouter> router_;
    // The program's print manager, for the frame's lifetime (the process-wide pointer).
    std::unique_ptr<PrintManager> printManager_;

    std::unique_ptr<MainStatusBar> statusBar_;
    std::unique_ptr<vorla::win::ToolBar> definitionBar_;
    std::unique_ptr<vorla::win::Window> printBrowser_;
    std::unique_ptr<vorla::win::Window> servicesDialog_;
    std::unique_ptr<vorla::win::Window> overrideDialog_;
    TreeSplitter* outerSplitter_ = nullptr;
    TreeSplitter* leftSplitter_ = nullptr;
    MultiViewSplitter* viewSplitter_ = nullptr;
    vorla::win::Window* mainTabPane_ = nullptr;
    std::function<ABaseSwitchTree*()> currentTree_;
    int paneLayout_ = 0;
    char paneDirection_ = 'L';
    int savedColumnWidth_ = 0;
    int savedRowHeight_ = 0;
    // The main tab view's row of the left splitter as the panes came (1000 without them).
    int savedMainTabRowHeight_ = 1000;
    // The window that had the focus when the frame was minimised or deactivated.
    vorla::win::WindowHandle savedFocus_ = 0;
    std::vector<vorla::win::Window*> toolBarControls_;
    std::vector<std::pair<AppToolBar*, int>> bands_;  // in band order, with order numbers
    bool HandlePaneKeys(const vorla::win::Message& message);
    int FocusArea(int step);
    int AreaOfFocus();
    bool FocusAreaAt(int area);
    std::vector<ServiceGroup> serviceGroups_;
    std::vector<std::string> importedLibraries_;
    std::vector<std::string> dueFiles_;
};

// The process's main frame (null when none).
AMDIMainFrame* GetMainFrame();
// Any main window of a program kind 1 to 6 other than the own one runs.
int AnyOtherClientRunning();
// `name` is one of the lines of the list (exact comparison of up to 259 characters).
int IsNameInList(const std::string& name, const std::vector<std::string>& list);
// The private message that carries out a close once the running server call is over.
inline constexpr unsigned kDeferredCloseMessage = 0x05F0;
// The private message that runs the steps asked inside a server call once it is over.
inline constexpr unsigned kAfterServerCallMessage = 0x05F2;
// The private message that carries out the accepted requests of other programs.
inline constexpr unsigned kPostedClientRequest = 0x04C8;
// The private message that brings the tool bars' buttons and the menu up to date once the
// input that may have changed what their commands can do is handled.
inline constexpr unsigned kRefreshCommandStatesMessage = 0x05F8;
