#pragma once
// The acquisitions and serials client's application object and main frame. The frame
// owns the session, the five tree page sets and trees, the three search bars with their
// command bars and the external-services table; it selects the working library (C0101
// "BIB" with the related libraries), finds orders, serials and invoices from the bars,
// opens the records other programs and the search views hand over, and carries the
// client's utility commands. Forms reach it through AcquisitionsLinks.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquisitions/AcquisitionsLinks.h"
#include "forms/TransLogWindow.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/NavigationTrees.h"
#include "murek/orders/SearchBars.h"
#include "murek/orders/TreePages.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "shell/ExternalServices.h"
#include "shell/SearchTree.h"
#include "shell/Splitters.h"

namespace vorla::murek {

namespace cmd {
constexpr int ProcessStatus = 34000;
constexpr int ClearOrderSerials = 34002;
constexpr int ClearInvoice = 34003;
constexpr int CatalogOrder = 34004;
constexpr int SwitchIndex = 34008;
constexpr int SwitchSerial = 34009;
constexpr int ReturnIssue = 34010;
constexpr int RemoveUser = 34011;
constexpr int SwitchAdmin = 34014;
constexpr int SwitchOrder = 34015;
constexpr int SwitchInvoice = 34016;
constexpr int SwitchSearch = 33862;
constexpr int PaneFullScreen = 33906;
constexpr int FirstExternalService = 33800;
constexpr int LastExternalService = 33849;
}  // namespace cmd

// The search tab's page set (the search client's); without one, the shell's empty one.
using AcqSearchPagesFactory = std::function<std::unique_ptr<SearchTreePages>()>;
void SetAcqSearchPagesFactory(AcqSearchPagesFactory factory);

class AcquisitionsMainFrame : public AMDIMainFrame, public AcquisitionsLinks {
  public:
    static constexpr int kTabs = 6;
    enum Tab { kOrderTab = 0, kInvoiceTab, kAdminTab, kIndexTab, kSerialTab, kSearchTab };
    // Open-record requests of other programs.
    static constexpr int kOpenOrder = 51;
    static constexpr int kOpenOrderOfBib = 52;
    static constexpr int kOpenSerial = 61;
    static constexpr int kOpenSerialOfBib = 62;

    AcquisitionsMainFrame();
    ~AcquisitionsMainFrame() override;

    // --- Frame operations ---------------------------------------------------------------------
    int SelectLibrary(const std::string& libraryCode) override;
    void ShowMainTab(int tab, int item) override;
    int DisconnectLibrary() override { return 1; }
    int GetMainTabCount() override { return 5; }
    std::string GetCurrentLibrary() override;
    void RebuildMainTabs() override;
    void OnLanguageApplied() override;
    void OnToolBarEnter() override;
    void GetMainTabResource(int& resource, int& count) override {
        resource = 901;
        count = 6;
    }
    void GetNavigationTreeNames(std::vector<std::string>& names) override;
    void CollectToolBars(std::vector<vorla::win::Window*>& bars) override;
    void OnStartupFinished() override;
    void OpenRequestedRecord(const std::string& library, const std::string& record, int flag,
                             const std::string& text) override;
    void OpenRecordRequest(const std::string& library, const std::string& base, long documentNumber, int flag,
                           const std::string* itemSequence) override;
    int CheckClientRequest(int code, const std::string& text) override;
    void OnPostedClientRequest(int code, const std::string& text) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    // --- Opening records (AcquisitionsLinks) ---------------------------------------------------
    void OpenOrder(long documentNumber, long sequence) override;
    void OpenSerial(long documentNumber, long itemSequence) override;
    void OpenInvoice(const std::string& vendorCode, const std::string& invoiceNumber, int mode) override;
    void OpenOrderFromList(long documentNumber, long sequence) override { OpenOrder(documentNumber, sequence); }
    void ShowBudgetInAdmin(const std::string& budgetCode) override;
    void ShowInvoiceBarTexts() override;
    // A record of a search or trigger view: the session's library or a related one.
    void OpenRecord(const std::string& library, long documentNumber, bool serial, long sequence);

    // --- Bar searches ----------------------------------------------------------------------------
    void OnOrderBarGo();
    void OnSerialBarGo();
    void OnInvoiceBarGo();
    void OnPickVendor();
    // The vendor code is the key of the invoice-number list.
    void OnVendorCodeChanged();
    // The bars' fields take the states of their update commands (4514-4517, 6071).
    void UpdateBarFields();
    bool BarCommandEnabled(int id);
    void FindOrderByIndex(const std::string& indexCode);
    void FindByBibIndex(const std::string& indexCode, bool serial);
    void FindSerialByOrderNumber();
    void FindSerialByIndex(const std::string& indexCode);
    // [LibraryRelation] SecondBib.
    static bool SecondBib();

    // --- Commands ------------------------------------------------------------------------------
    void OnClearOrderSerials();
    void OnClearInvoice();
    void OnCatalogOrder();
    void OnProcessStatus();
    void OnReturnIssue();
    void OnRemoveUser();

    // --- External services ---------------------------------------------------------------------
    void BuildExternalServicesMenu();
    virtual void LaunchExternalService(int commandId);
    const std::vector<vorla::shell::ExternalService>& ExternalServices() const { return externalServices_; }
    // The filled address of an entry for the session's current order; empty when refused.
    std::string ExternalServiceUrl(int commandId, const std::string& serverAddress) const;

    // --- Parts ---------------------------------------------------------------------------------
    AcquisitionsSession& Session() { return *session_; }
    AcquisitionsMainTabCtrl* GetTabs() const;
    int CurrentTab() const;
    // A tab's tree, its window made at the first ask (or when its tab is first shown).
    DeskTree* Tree(int tab) const;
    // The tab about to become current: its tree's window made if not yet.
    void PrepareTab(int tab);
    SearchTree* GetSearchTree() const { return searchTree_.get(); }
    OrderTreePages& OrderPages() { return *orderPages_; }
    IndexTreePages& IndexPages() { return *indexPages_; }
    AdminTreePages& AdminPages() { return *adminPages_; }
    InvoiceTreePages& InvoicePages() { return *invoicePages_; }
    SerialTreePages& SerialPages() { return *serialPages_; }
    SearchTreePages* SearchPages() const { return searchPages_.get(); }
    OrderBar* GetOrderBar() const { return orderBar_.get(); }
    InvoiceBar* GetInvoiceBar() const { return invoiceBar_.get(); }
    SerialBar* GetSerialBar() const { return serialBar_.get(); }
    MultiViewSplitter& Views() { return views_; }
    // The text of the last library's connection status pane.
    const std::string& ConnectionStatus(int n) const { return statusTexts_[n & 1]; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool CreateToolBars() override;
    bool CreateSplitters() override;
    int SetupLeftPane();
    int CreateMainTabs() override { return SetupLeftPane(); }
    int CreateLeftTabs();
    DeskTree* TreeObject(int tab) const;
    TreePageSet* TabPages(int tab) const;
    void MakeTabTree(int tab);
    void RefreshOverviewRecord();
    void SetOverviewRecords();
    // The bibliographic library for the bars' searches; shows "LibListEmpty" without one.
    bool BibLibraryForSearch(std::string& library);
    // The set of a search goes to the search tab's brief list.
    void ShowSetInSearchTab(long setNumber, const std::string& library);
    bool HasLibrary() const { return session_ && session_->HasLibrary(); }

    vorla::win::LResult OnLibraryChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnStationIdChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRefreshBarFields(vorla::win::WParam, vorla::win::LParam);
    void OnSwitchTab(int id);
    void OnExternalService(int id);
    void OnUpdateSwitch(vorla::win::CommandState& state) { state.Enable(true); }
    void OnUpdateNeedsLibrary(vorla::win::CommandState& state) { state.Enable(HasLibrary()); }
    void OnUpdateOrderGo(vorla::win::CommandState& state);
    void OnUpdateSerialGo(vorla::win::CommandState& state);
    void OnUpdateInvoiceGo(vorla::win::CommandState& state);
    void OnUpdateOrderEdit(vorla::win::CommandState& state);
    void OnUpdateInvoiceFields(vorla::win::CommandState& state);
    void OnUpdateSerialEdit(vorla::win::CommandState& state);
    void OnUpdateInvoiceList(vorla::win::CommandState& state);
    void OnUpdateExternalService(vorla::win::CommandState& state);

    std::unique_ptr<AcquisitionsSession> session_;
    std::unique_ptr<OrderTreePages> orderPages_;
    std::unique_ptr<IndexTreePages> indexPages_;
    std::unique_ptr<AdminTreePages> adminPages_;
    std::unique_ptr<InvoiceTreePages> invoicePages_;
    std::unique_ptr<SerialTreePages> serialPages_;
    std::unique_ptr<SearchTreePages> searchPages_;
    std::unique_ptr<OrderBar> orderBar_;
    std::unique_ptr<InvoiceBar> invoiceBar_;
    std::unique_ptr<SerialBar> serialBar_;
    // A refresh of the bars' fields is posted and has not run yet.
    bool barFieldsPosted_ = false;
    std::unique_ptr<CommandToolBar> orderCommands_;
    std::unique_ptr<CommandToolBar> invoiceCommands_;
    std::unique_ptr<CommandToolBar> serialCommands_;
    std::unique_ptr<OrderTree> orderTree_;
    std::unique_ptr<IndexTree> indexTree_;
    std::unique_ptr<InvoiceTree> invoiceTree_;
    std::unique_ptr<SerialTree> serialTree_;
    std::unique_ptr<AdminTree> adminTree_;
    std::unique_ptr<SearchTree> searchTree_;
    std::vector<vorla::shell::ExternalService> externalServices_;
    std::string statusTexts_[2];
    TreeSplitter treeSplitter_;
    TreeSplitter tabSplitter_;
    MultiViewSplitter views_;
    MainTabView tabView_;
    AGenView lowerTabPane_;
};

// The acquisitions frame (null when none).
AcquisitionsMainFrame* GetAcquisitionsMainFrame();

// What the acquisitions client registers after the common start: its views and the
// frame's menu. Tests that build the frame in process register the same way.
void RegisterMurekProgram();

class ClientApp : public ABaseApp {
  public:
    int InitInstance() override;
    std::string RegisterProgram() override;
};

}  // namespace vorla::murek
