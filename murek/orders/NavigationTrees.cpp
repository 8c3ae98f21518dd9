#include "murek/orders/NavigationTrees.h"

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/VorlaEdit.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/requests/OrderIndexLogRequests.h"
#include "murek/requests/SubscriptionListRequests.h"
#include "shell/NavigateTree.h"

namespace vorla::murek {

namespace win = vorla::win;

namespace {


// A caption call between the wait calls; its failure is shown on the tree.
template <class F>
bool TitleCall(DeskTree& tree, F&& call) {
    requests::RequestResult result;
    BeginServerWait();
    call(result);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(&tree, result, true);
        return false;
    }
    return true;
}

std::vector<DeskTreeItem> SerialItems(bool patterns, bool schedules, bool routing) {
    std::vector<DeskTreeItem> items{{1, -1, "Control", 1}, {2, 1, "ControlCheckIn", 2}, {3, 1, "ControlGroup", 3}};
    if (patterns)
        items.push_back({4, 1, "ControlPatterns", 4});
    if (schedules)
        items.push_back({5, 1, "ControlSchedule", 5});
    items.push_back({12, -1, "SubscriptionrList", 6});
    items.push_back({13, -1, "Subscription", 7});
    if (patterns)
        items.push_back({14, 13, "SubscrPatterns", 8});
    items.push_back({15, 13, "SubscrLog", 9});
    items.push_back({16, 13, "SubscrItems", 10});
    items.push_back({17, 13, "SubscrClaims", 11});
    if (routing)
        items.push_back({18, 13, "SubscrRoutLists", 12});
    for (const DeskTreeItem& item : std::initializer_list<DeskTreeItem>{{6, -1, "ItemList", 13},
                                                                        {7, 6, "ItemListAllHistory", 14},
                                                                        {8, -1, "Item", 15},
                                                                        {9, 8, "ItemHistory", 16},
                                                                        {21, 8, "PelvoLog", 17},
                                                                        {10, 8, "ItemSummary", 18},
                                                                        {11, 8, "ItemClaims", 19}})
        items.push_back(item);
    if (routing)
        items.push_back({19, -1, "RoutLists", 20});
    items.push_back({0, -1, "BibInfo", 21});
    items.push_back({20, -1, "DocTriggerList", 0});
    return items;
}

template <class Pages>
Pages* PagesOf(TreePageSet* pages) {
    return dynamic_cast<Pages*>(pages);
}

}  // namespace

void ExpandAll(DeskTree& tree, const std::vector<int>& branchIds) {
    for (int id : branchIds)
        if (const win::TreeItem item = tree.ItemOf(id); item != 0)
            tree.Expand(item, true);
}

// --- Orders --------------------------------------------------------------------------------------

OrderTree::OrderTree()
    : DeskTree("OrderTree",
               {{0, -1, "OrderList", 1}, {1, -1, "Order", 3},   {2, 1, "Budget", 4},   {3, 1, "Invoice", 5},
                {4, 1, "Arrival", 6},    {8, 1, "Copies", 9},   {5, 1, "Claims", 7},   {7, 1, "OrderLog", 8},
                {6, -1, "BibInfo", 2},   {9, -1, "DocTriggerList", 0}},
               kItems, true) {}

bool OrderTree::FetchTitles(std::vector<std::string>& titles) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasOrder())
        return true;
    auto& request = C0520Request::Instance();
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            request.Order(r, s->Library(), s->OrderDocument(),
                          s->OrderSequence() == -1 ? C0520Request::kWholeDocument : s->OrderSequence());
        }))
        return false;
    const auto& texts = request.GetRecord().orderTexts;
    titles.assign(texts.begin(), texts.end());
    return true;
}

void OrderTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = PagesOf<OrderTreePages>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Invoices ------------------------------------------------------------------------------------

InvoiceTree::InvoiceTree()
    : DeskTree("InvoiceTree",
               {{0, -1, "Root", 1}, {1, 0, "GenInvoice", 2}, {3, 1, "PaymentLog", 4}, {2, 0, "LineItems", 3}}, kItems,
               true) {}

bool InvoiceTree::FetchTitles(std::vector<std::string>& titles) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasInvoice())
        return true;
    auto& request = C0520Request::Instance();
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            request.Invoice(r, s->Library(), s->VendorCode(), s->InvoiceNumber());
        }))
        return false;
    const auto& texts = request.GetRecord().invoiceTexts;
    titles.assign(texts.begin(), texts.end());
    return true;
}

void InvoiceTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = PagesOf<InvoiceTreePages>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Administration ------------------------------------------------------------------------------

AdminTree::AdminTree()
    : DeskTree("AdminTree",
               {{0, -1, "Root", 0},          {1, 0, "Budgets", 0},        {2, 0, "Vendors", 0},
                {3, 0, "Currency", 0},       {4, 0, "EDI", 0},            {5, 0, "NewMessages", 0},
                {6, 0, "Triggers", 0},       {7, 0, "BudgetTransfer", 0}, {8, -1, "JobMgrRoot", 0},
                {9, 8, "JobMgrFileList", 0}, {10, 8, "BatchLog", 0},      {11, 8, "BatchQueue", 0},
                {12, 8, "PrintDeamon", 0},   {13, 8, "FTP", 0}},
               kItems, false) {
    // The batch log takes the keyboard from the tree as it opens; the tree takes it back.
    SetRefocusItem(10);
}

std::string AdminTree::ReadDefaultTree() {
    std::string value;
    ReadProgramSetting("AdminTree", "DefaultTree", "B", value, 8, 1, 0);
    return value;
}

int AdminTree::DefaultItemFor(const std::string& value) {
    switch (value.empty() ? 'B' : value[0]) {
    case 'A': return 10;
    case 'C': return 3;
    case 'D': return 12;
    case 'E': return 4;
    case 'F': return 13;
    case 'J': return 9;
    case 'L': return 5;
    case 'Q': return 11;
    case 'R': return 7;
    case 'T': return 6;
    case 'V': return 2;
    default: return 1;
    }
}

void AdminTree::AddIdPairs() {
    defaultItem_ = DefaultItemFor(ReadDefaultTree());
    const bool jobBranch = defaultItem_ >= 9;
    AppendIdPair(0, jobBranch ? 1 : defaultItem_);
    AppendIdPair(8, jobBranch ? defaultItem_ : 9);
}

void AdminTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = PagesOf<AdminTreePages>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Order index ---------------------------------------------------------------------------------

IndexTree::IndexTree()
    : DeskTree("IndexTree",
               {{0, -1, "Root", 0},
                {1, 0, "Index", 0},
                {2, 0, "Cancelled", 0},
                {3, 0, "OPACRequest", 0},
                {4, 0, "BulkOrder", 0},
                {5, 0, "BulkArrive", 0}},
               kItems, true) {}

std::string IndexTree::RootText(const DeskTreeItem& item) const {
    std::string text = DeskTree::RootText(item);
    if (item.id != 2)
        return text;
    // The count only once the list exists and holds entries.
    const auto* pages = dynamic_cast<const IndexTreePages*>(Pages());
    const int count = pages != nullptr ? pages->GetCancelledCount() : -1;
    if (count > 0)
        text += " (" + std::to_string(count) + ")";
    return text;
}

void IndexTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = PagesOf<IndexTreePages>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Serials -------------------------------------------------------------------------------------

SerialTree::SerialTree(bool patterns, bool schedules, bool routing)
    : DeskTree("SerialTree", SerialItems(patterns, schedules, routing), kItems, true) {}

bool SerialTree::FetchTitles(std::vector<std::string>& titles) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasSerial())
        return true;
    auto& request = C0337Request::Instance();
    if (!TitleCall(*this, [&](requests::RequestResult& r) {
            request.All(r, s->Library(), s->SerialDocument(), s->ItemKey(),
                        s->SubscriptionSequence() == 0 ? -1 : s->SubscriptionSequence(), s->SubscriptionKey());
        }))
        return false;
    const auto& texts = request.GetRecord().nodeTexts;
    titles.assign(texts.begin(), texts.end());
    return true;
}

void SerialTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = PagesOf<SerialTreePages>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Main tab control ----------------------------------------------------------------------------

AcquisitionsMainTabCtrl::AcquisitionsMainTabCtrl() = default;

void AcquisitionsMainTabCtrl::SetBarTexts(int mode, const std::string& orderEdit, const std::string& orderInfo,
                                          const std::string& invoiceNumber, const std::string& invoiceInfo,
                                          const std::string& serialEdit, const std::string& serialInfo) {
    AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame();
    if (frame == nullptr)
        return;
    for (AppToolBar* bar : std::initializer_list<AppToolBar*>{frame->GetOrderBar(), frame->GetInvoiceBar(),
                                                              frame->GetSerialBar()})
        if (bar != nullptr && bar->IsWindow())
            bar->EnableFields(true);
    if (OrderBar* bar = frame->GetOrderBar())
        bar->SetFieldText(orderEdit.c_str(), orderInfo.c_str());
    if (SerialBar* bar = frame->GetSerialBar())
        bar->SetFieldText(serialEdit.c_str(), serialInfo.c_str());
    if (InvoiceBar* bar = frame->GetInvoiceBar()) {
        bar->SetSecondFieldText(invoiceInfo.c_str());
        if (bar->InvoiceField() != nullptr)
            bar->InvoiceField()->SetText(invoiceNumber);
    }
    if (mode == 99) {
        if (OrderBar* bar = frame->GetOrderBar())
            bar->SetFieldText(orderEdit.c_str(), orderInfo.c_str());
        if (InvoiceBar* bar = frame->GetInvoiceBar())
            bar->SetSecondFieldText(invoiceInfo.c_str());
    }
}

void AcquisitionsMainTabCtrl::ShowOrderBarTexts() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    SetBarTexts(0, "", s != nullptr && s->HasOrder() ? s->OrderText() : "", "", "", "", "");
}

void AcquisitionsMainTabCtrl::ShowInvoiceBarTexts() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    SetBarTexts(0, "", "", s != nullptr ? s->InvoiceNumber() : "", s != nullptr ? s->InvoiceText() : "", "", "");
}

void AcquisitionsMainTabCtrl::ShowSerialBarTexts() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    SetBarTexts(0, "", "", "", "", "", s != nullptr && s->HasSerial() ? s->SerialText() : "");
}

void AcquisitionsMainTabCtrl::ClearBarTexts() { SetBarTexts(0, "", "", "", "", "", ""); }

void AcquisitionsMainTabCtrl::ActivateCurrentTab() {
    AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame();
    const int tab = CurrentTab();
    if (frame == nullptr || tab < 0)
        return;
    frame->SetSplittersFlag(true);
    DeskTree* tree = frame->Tree(tab);
    auto selectWhenEmpty = [tree](int id) {
        if (tree != nullptr && tree->IsWindow() && tree->GetSelectedItem() == 0)
            tree->SelectItemById(id);
    };
    switch (tab) {
    case AcquisitionsMainFrame::kOrderTab:
        ShowOrderBarTexts();
        selectWhenEmpty(0);
        break;
    case AcquisitionsMainFrame::kInvoiceTab:
        ShowInvoiceBarTexts();
        selectWhenEmpty(0);
        break;
    case AcquisitionsMainFrame::kAdminTab: {
        ClearBarTexts();
        const std::string value = AdminTree::ReadDefaultTree();
        const char c = value.empty() ? 'B' : value[0];
        selectWhenEmpty(c == 'A' || c == 'D' || c == 'J' || c == 'Q' ? 8 : 0);
        break;
    }
    case AcquisitionsMainFrame::kIndexTab:
        ClearBarTexts();
        selectWhenEmpty(0);
        break;
    case AcquisitionsMainFrame::kSerialTab:
        ShowSerialBarTexts();
        selectWhenEmpty(1);
        break;
    case AcquisitionsMainFrame::kSearchTab:
        ClearBarTexts();
        frame->FocusNavigationTree();
        return;
    default: return;
    }
    if (tree != nullptr && tree->IsWindow())
        tree->SetFocus();
}

void AcquisitionsMainTabCtrl::SelectDefaultItem() {
    AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame();
    const int tab = CurrentTab();
    if (frame == nullptr || tab < 0)
        return;
    DeskTree* tree = frame->Tree(tab);
    if (tree == nullptr || !tree->IsWindow())
        return;
    const bool none = tree->GetSelectedItem() == 0;
    switch (tab) {
    case AcquisitionsMainFrame::kOrderTab: tree->SelectItemById(none ? 0 : -1); break;
    case AcquisitionsMainFrame::kInvoiceTab: {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        tree->SelectItemById(s != nullptr && s->InvoiceSelectedNew() ? 1 : 2);
        break;
    }
    case AcquisitionsMainFrame::kIndexTab: tree->SelectItemById(none ? 1 : -1); break;
    case AcquisitionsMainFrame::kSerialTab: tree->SelectItemById(none ? 2 : -1); break;
    default: tree->SelectItemById(-1); break;
    }
    tree->Invalidate();
}

void AcquisitionsMainTabCtrl::PrepareTab(int tab) {
    if (AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame())
        frame->PrepareTab(tab);
}

void AcquisitionsMainTabCtrl::OnTabChangedAfter() {
    AcquisitionsMainFrame* frame = GetAcquisitionsMainFrame();
    if (frame == nullptr || CurrentTab() < 0)
        return;
    ActivateCurrentTab();
    if (CurrentTab() != AcquisitionsMainFrame::kSearchTab)
        SelectDefaultItem();
}

}  // namespace vorla::murek
