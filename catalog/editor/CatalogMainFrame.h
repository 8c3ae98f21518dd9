#pragma once
// The cataloguing client's application object and main frame. The frame owns
// the process-wide cataloguing tables and items context, the administration
// tab (the job manager tree) and the search tab, and selects the working
// library with its administrative library (C0101 "ADM", or "HOL" with the
// holdings-item set-up). The record tab, the editors, the bars and the
// command table plug in later through the shell's registry.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    enum Tab { kAdminTab = 0, kSearchTab };
    static constexpr int kTabs = 2;
    static constexpr int kFirstAdmLibrary = 33200;

    CatalogMainFrame();
    ~CatalogMainFrame() override;

    int SelectLibrary(const std::string& libraryCode) override;
    int DisconnectLibrary() override;
    std::string GetCurrentLibrary() override;
    std::string GetAdminLibrary() override;
    int GetMainTabCount() override { return kTabs; }
    void ShowMainTab(int tab, int item) override;
    void GetMainTabResource(int& resource, int& count) override {
        resource = 903;
        count = kTabs;
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override;
    bool CreateClientBars() override;
    void OnLanguageApplied() override;

    // Requests of other client programs: accepted (0), refused (-3) or refused
    // for want of an administrative library (-5), then carried out in order.
    int CheckClientRequest(int code, const std::string& text) override;
    void OnPostedClientRequest(int code, const std::string& text) override;
    // A record handed on by the search views or another program.
    void OpenRecordRequest(const std::string& library, const std::string& base, long documentNumber, int flag,
                           const std::string* itemSequence) override;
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
    // The program may close only when no unsent record stays open.
    vorla::win::LResult OnMayClose(vorla::win::WParam, vorla::win::LParam);
    const std::vector<shell::ExternalService>& ExternalServices() const { return externalServices_; }
    // The record the editor shows (the editor workspace sets it); null when none.
    using ActiveDocumentSource = std::function<CatalogDocument*()>;
    static void SetActiveDocumentSource(ActiveDocumentSource source);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Who opens a record of the server for editing (the editor workspace);
    // without one a record cannot be shown and nothing opens.
    using RecordOpener = std::function<int(const std::string& base, long number, bool showItems)>;
    static void SetRecordOpener(RecordOpener opener);

    void OnStartupFinished() override;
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

    CatalogTables& Tables() { return *tables_; }
    ItemsContext& Items() { return *items_; }
    AdminTreePages& AdminPages() { return *adminPages_; }
    EditorWorkspace& Workspace() { return *workspace_; }
    SearchTreePages* SearchPages() const { return searchPages_.get(); }
    const std::vector<std::string>& AdmLibraries() const { return admLibraries_; }
    bool TranslatorOn() const { return translator_; }
    ABaseMainTabView& TabView() { return tabView_; }

    // The library's table packages brought up to date before its tables are read
    // (the table download); without one the tables on disk are used.
    using TablesDownload = std::function<int(const std::string& libraryCode)>;
    static void SetTablesDownload(TablesDownload download);

  private:
    bool CreateSplitters();
    int CreateMainTabs();
    int CurrentTab() const;

    std::unique_ptr<CatalogTables> tables_;
    std::unique_ptr<ItemsContext> items_;
    std::unique_ptr<EditorWorkspace> workspace_;
    std::unique_ptr<AdminTreePages> adminPages_;
    std::unique_ptr<SearchTreePages> searchPages_;
    std::unique_ptr<AdminTree> adminTree_;
    std::unique_ptr<SearchTree> searchTree_;
    std::vector<std::string> admLibraries_;
    std::vector<shell::ExternalService> externalServices_;
    bool translator_ = false;
    TreeSplitter treeSplitter_;
    TreeSplitter tabSplitter_;
    MultiViewSplitter views_;
    ABaseMainTabView tabView_;
    AGenView lowerTabPane_;
};

// The cataloguing frame (null when none).
CatalogMainFrame* GetCatalogMainFrame();

// What the cataloguing client registers after the common start.
void RegisterCatalogProgram();

class CatalogApp : public ABaseApp {
  public:
    int InitInstance() override;
    std::string RegisterProgram() override;
};

}  // namespace vorla::catalog
