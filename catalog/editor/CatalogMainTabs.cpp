/*
 * Drives the left column of the cataloguing frame: what a tab change shows, and the tree of open
 * records. The record tree keeps pairs of tree item and document beside the tree control and
 * searches them in both directions, while opening and closing stay with the workspace.
 * OnItemSelected switches the work area and leaves a flag that the activation message uses to
 * settle panes and menus; that message also starts the timer behind the delayed reload of the
 * navigation tree. Closing a record passes through both workspace and tree, so the steps here
 * accept an item that is already gone.
 */
#include "catalog/editor/CatalogMainTabs.h"

#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/EditorWorkspace.h"

#include <algorithm>

#include "forms/fields/TextConversions.h"
#include "platform/win/Keys.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::WParam;

RecordTree::RecordTree(EditorWorkspace& workspace)
    : DeskTree("RecordTree", {{kNavigate, -1, "Navigate", 0}, {kConvert, -1, "Convert", 0}, {kTriggers, -1, "Triggers", 0}},
               kPages, true),
      workspace_(workspace) {
    workspace_.SetRecordTree(this);
}

// The workspace's pointer is cleared only while it still names this tree; another tree may have
// registered since, and its registration must stay.
RecordTree::~RecordTree() {
    if (workspace_.GetRecordTree() == this)
        workspace_.SetRecordTree(nullptr);
    if (IsWindow())
        KillTimer(kFollowTimer);
}

const win::MessageMap& RecordTree::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseSwitchTree::ClassMessageMap(),
        {
            win::MapMessage(shellmsg::kTreeItemActivated, &RecordTree::OnSelectedMessage),
            win::MapMessage(win::msg::KeyDown, &RecordTree::OnRecordKeyDown),
            win::MapMessage(win::msg::Timer, &RecordTree::OnRecordTimer),
            win::MapReflectNotify(win::notify::TreeItemExpanding, &RecordTree::OnItemExpanding),
        }};
    return map;
}

void RecordTree::ReloadNavigation() {
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->ReloadNavigationTree();
}

// A linear search by item handle. The roots are never entered in records_, so they give null, and
// callers use that to tell a record from a root.
CatalogDocument* RecordTree::DocumentOf(win::TreeItem item) const {
    if (item == 0)
        return nullptr;
    for (const RecordItem& r : records_)
        if (r.item == item)
            return r.document;
    return nullptr;
}

win::TreeItem RecordTree::FindDocumentItem(const CatalogDocument* document) const {
    if (document == nullptr)
        return 0;
    for (const RecordItem& r : records_)
        if (r.document == document)
            return r.item;
    return 0;
}

// Record items carry ids from 1000 on, so they match none of the root ids and are recognised by
// DocumentOf. "Navigate" takes the same branch with a null document, which ShowDocument must
// accept.
void RecordTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (id == kConvert) {
        workspace_.ShowConvertPage(kConvert);
    } else if (id == kTriggers) {
        workspace_.ShowTriggersPage(kTriggers);
    } else if (id == kNavigate || DocumentOf(item) != nullptr) {
        // Read and cleared by OnSelectedMessage, where it decides whether changed pane sizes are
        // restored.
        documentSelected_ = true;
        workspace_.ShowDocument(DocumentOf(item));
    }
    Invalidate();
}

void RecordTree::LoadItemTexts() {
    DeskTree::LoadItemTexts();
    RefreshDocumentLabels();
}

void RecordTree::RefreshDocumentLabels() {
    for (const RecordItem& r : records_) SetItemText(r.item, CutUtf8(r.document->TreeLabel(), kMaxLabel));
}

void RecordTree::SelectQuietly(win::TreeItem item) {
    // The workspace shows the record already: the selection only marks it.
    EnableSwitching(false);
    SelectItem(item);
    EnableSwitching(true);
}

// Takes the last document in the workspace's list as the new one, so the workspace must have added
// it before this call. A document that already has an item is left alone, which keeps one item to
// each record.
void RecordTree::AddDocumentItem() {
    const int count = workspace_.DocumentCount();
    const win::TreeItem navigate = ItemOf(kNavigate);
    if (count == 0 || navigate == 0 || !IsWindow())
        return;
    CatalogDocument* document = workspace_.Document(count - 1);
    if (FindDocumentItem(document) != 0)
        return;
    const win::TreeItem item = InsertItem(CutUtf8(document->TreeLabel(), kMaxLabel), navigate, 0);
    if (item == 0)
        return;
    // Ids count up from 1000 and are not reused after a record closes: close 1000 and the next
    // record still gets 1001.
    SetItemData(item, static_cast<std::uintptr_t>(nextId_++));
    // The pair must be stored before the item is selected, since selection handlers find the
    // document through it.
    records_.push_back({item, document});
    Expand(navigate, true);
    SelectQuietly(item);
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->TabView().Invalidate();
}

// Compares the pointer without following it, so it may be called for a document that has already
// been closed. A second call for the same record finds no item and does nothing.
void RecordTree::ForgetDocument(const CatalogDocument* document) {
    const win::TreeItem item = FindDocumentItem(document);
    if (item == 0)
        return;
    // The pair goes before the tree item, so a handler that runs during DeleteItem no longer finds
    // the closed record behind that item.
    records_.erase(std::remove_if(records_.begin(), records_.end(), [&](const RecordItem& r) { return r.item == item; }),
                   records_.end());
    if (IsWindow())
        DeleteItem(item);
}

void RecordTree::ForgetAllDocuments() {
    while (!records_.empty()) ForgetDocument(records_.back().document);
}

int RecordTree::CloseDocumentItem(CatalogDocument* document, int selectNext) {
    if (document == nullptr)
        return 0;
    if (FindDocumentItem(document) == 0 || workspace_.CanCloseDocument(document) == 0)
        return 0;
    // The question may have waited: the record may be gone by now.
    const win::TreeItem item = FindDocumentItem(document);
    if (item == 0)
        return 0;
    // The neighbour has to be found while the item still exists. The next sibling is preferred,
    // then the previous one, and "Navigate" when this was the last record.
    win::TreeItem next = GetNextSibling(item);
    if (next == 0)
        next = GetPrevSibling(item);
    if (next == 0)
        next = ItemOf(kNavigate);
    workspace_.CloseDocument(document);  // which takes the item away
    // Does nothing if CloseDocument already had the item removed; otherwise it removes the item
    // now.
    ForgetDocument(document);
    if (selectNext != 0) {
        // Deleting the item may have moved the selection to this neighbour already. Selecting it
        // once more would then be no change, so the current item is selected again through the id
        // -1.
        if (next == GetSelectedItem())
            SelectItemById(-1);
        else
            SelectItem(next);
    }
    return 1;
}

int RecordTree::CloseAllDocuments() {
    const int selected = GetSelectedId();
    // When a page root is selected, the records close without selecting neighbours, so the work
    // area does not jump from record to record; the page is selected again at the end.
    const bool onPage = selected == kConvert || selected == kTriggers;
    // Counting down keeps the remaining indexes valid as records go: with three open, 2, 1 and 0
    // are closed in turn.
    for (int i = workspace_.DocumentCount() - 1; i >= 0; --i) {
        CatalogDocument* document = workspace_.Document(i);
        if (FindDocumentItem(document) == 0) {
            // A record the tree never listed closes as the workspace allows.
            if (workspace_.CanCloseDocument(document) == 0)
                return 0;
            workspace_.CloseDocument(document);
            continue;
        }
        if (CloseDocumentItem(document, onPage ? 0 : 1) == 0) {
            // Records closed before the refusal stay closed. The refused one is brought forward in
            // both the tree and its editor.
            SelectDocument(document);
            if (CatalogMainFrame* frame = GetCatalogMainFrame())
                frame->ActivateEditorOf(document);
            return 0;
        }
    }
    SelectItemById(onPage ? selected : kNavigate);
    return 1;
}

void RecordTree::SelectFirstDocument() {
    const win::TreeItem navigate = ItemOf(kNavigate);
    const win::TreeItem first = navigate != 0 ? GetChildItem(navigate) : 0;
    // With no record open, the selection falls on "Navigate" itself.
    SelectItem(first != 0 ? first : navigate);
}

void RecordTree::SelectDocument(CatalogDocument* document) {
    const win::TreeItem item = FindDocumentItem(document);
    if (item == 0)
        return;
    if (item == GetSelectedItem())
        ReloadNavigation();
    else
        SelectItem(item);
}

void RecordTree::FollowDocument(CatalogDocument* document) {
    const win::TreeItem item = FindDocumentItem(document);
    if (item != 0 && item != GetSelectedItem()) {
        SelectItem(item);
        return;
    }
    // Setting a timer that is already running starts its delay again, so a quick series of calls
    // ends in a single reload.
    if (IsWindow())
        SetTimer(kFollowTimer, kFollowDelay);
}

LResult RecordTree::OnSelectedMessage(WParam, LParam) {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    if (frame == nullptr)
        return 0;
    // Only a record item counts; the roots show the whole left column as tree.
    if (frame->IsRecordViewActive() == 0) {
        KillTimer(kFollowTimer);
        frame->ShowFullTreeLayout();
        return 0;
    }
    const CatalogTables* tables = GetCatalogTables();
    CatalogDocument* document = SelectedDocument();
    // The view changes only for a selection that may switch; SelectQuietly turns this off.
    if (tables != nullptr && tables->editorViewMode == 0 && SwitchingEnabled())
        frame->OnCatalogCommand(catcmd::EditorView);
    if (documentSelected_ && frame->PaneLayout() != 0)
        frame->RestorePaneSizes();
    documentSelected_ = false;
    // The reload waits, so moving through several records with the arrow keys reloads the
    // navigation tree once, after the last.
    SetTimer(kFollowTimer, kFollowDelay);
    frame->ShowRecordLayout();
    // The menu type of the first remote catalog stands for the whole list, and is read only after
    // the list is known not to be empty.
    if (document != nullptr && !document->RemoteCatalogs().empty())
        frame->BuildRemoteCatalogMenu(static_cast<int>(document->RemoteCatalogs().size()),
                                      document->RemoteCatalogs().front().menuType);
    else
        frame->DisableRemoteCatalogMenu();
    return 1;
}

LResult RecordTree::OnRecordKeyDown(WParam key, LParam l) {
    // On a root SelectedDocument is null and nothing closes. The key is passed on to the base
    // handler in either case.
    if (key == win::vk::Delete)
        if (CatalogDocument* document = SelectedDocument())
            CloseDocumentItem(document, 1);
    return OnKeyDown(key, l);
}

LResult RecordTree::OnRecordTimer(WParam timer, LParam l) {
    if (timer == kFollowTimer) {
        // A window timer repeats until it is killed, so it is stopped first to make this a single
        // reload.
        KillTimer(kFollowTimer);
        ReloadNavigation();
        return 0;
    }
    return OnTimer(timer, l);
}

void RecordTree::OnItemExpanding(win::NotifyHeader& header, LResult& result) {
    result = 0;
    auto& n = static_cast<win::TreeViewNotify&>(header);
    const win::TreeItem navigate = ItemOf(kNavigate);
    // Opening "Navigate" moves the selection to its first record, unless that one is selected
    // already or there is none.
    if (n.action == 2 && n.newItem == navigate && navigate != 0)
        if (const win::TreeItem first = GetChildItem(navigate); first != 0 && first != GetSelectedItem())
            SelectItem(first);
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        frame->TabView().Invalidate();
}

ItemTreeBase::ItemTreeBase() : DeskTree("ItemTree", {{0, -1, "Items", 0}}, 1, true) {}

ItemTreeBase::ItemTreeBase(const char* name, std::vector<DeskTreeItem> items, int pageCount)
    : DeskTree(name, std::move(items), pageCount, true) {}

std::string ItemTreeBase::GetStatusText() const {
    const CatalogMainFrame* frame = GetCatalogMainFrame();
    return frame != nullptr ? const_cast<CatalogMainFrame*>(frame)->Items().Title() : std::string();
}

void ItemTreeBase::OnItemSelected(win::TreeItem item, int) {
    // The item pages come with the item forms; until then the work area stays empty.
    if (item != 0)
        if (CatalogMainFrame* frame = GetCatalogMainFrame())
            frame->ItemPages().ShowEmpty();
}

CatalogMainTabCtrl::CatalogMainTabCtrl() = default;

void CatalogMainTabCtrl::OnTabShown() {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    const int tab = CurrentTab();
    if (frame == nullptr || tab < 0)
        return;
    // A maximised pane gives the column and the work area back their sizes first.
    frame->RestorePaneSizes();
    switch (tab) {
        case CatalogMainFrame::kRecordTab: {
            const CatalogDocument* document = frame->Workspace().GetActiveDocument();
            frame->SetBarsFieldTexts("", document != nullptr ? document->Title1() : std::string(), "", "");
            break;
        }
        case CatalogMainFrame::kItemsTab: {
            auto* items = dynamic_cast<ItemTreeBase*>(frame->Tree(tab));
            frame->SetBarsFieldTexts("", "", "", items != nullptr ? items->GetStatusText() : std::string());
            break;
        }
        default: frame->SetBarsFieldTexts("", "", "", ""); break;
    }
    ABaseSwitchTree* tree = frame->Tree(tab);
    if (tree == nullptr || !tree->IsWindow())
        return;
    // A tree without a selection starts on the item with id 0; the Search tab's tree is left
    // without one.
    if (tab != CatalogMainFrame::kSearchTab && tree->GetSelectedItem() == 0)
        tree->SelectItemById(0);
    tree->SetFocus();
}

void CatalogMainTabCtrl::AfterTabSelected() {
    CatalogMainFrame* frame = GetCatalogMainFrame();
    if (frame != nullptr && CurrentTab() >= 0) {
        if (CurrentTab() == CatalogMainFrame::kRecordTab)
            frame->ShowRecordLayout();
        else
            frame->ShowFullTreeLayout();
    }
    ABaseSwitchTree* tree = frame != nullptr ? frame->Tree(CurrentTab()) : nullptr;
    if (tree == nullptr || !tree->IsWindow())
        return;
    tree->SelectItemById(-1);
    tree->Invalidate();
}

void CatalogMainTabCtrl::OnTabChangedAfter() {
    if (GetCatalogMainFrame() == nullptr || CurrentTab() < 0)
        return;
    // The layout is set before the texts and the focus, so the focus goes last to a tree already
    // in its place.
    AfterTabSelected();
    OnTabShown();
}

}  // namespace vorla::catalog
