/*
 * Builds the navigation trees from item tables or, for the status trees, from a server reply, and
 * turns a selected item into a page of the page set. The borrowing, lending and administration
 * trees hand fixed ids to DeskTree, while a status tree gives out ids as it fills and keeps the
 * matching codes in slots_. Refill is the centre of the status trees: it saves what was open and
 * selected, empties the tree, asks the server and restores the selection. Library, unit and
 * current request set come from the shared RequestSelection, which may be null.
 */
#include "norrel/desk/NavigationTrees.h"

#include <functional>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/RequestResult.h"
#include "core/TextTable.h"
#include "norrel/desk/RequestSelection.h"
#include "norrel/partners/requests/RequestSets.h"
#include "shell/NavigateTree.h"

namespace vorla::norrel {

namespace win = vorla::win;

namespace {

// Items without a server text still end in a blank: a title number past the six.
constexpr int kBlank = 7;

// A row holds an item's id, its parent's id (-1 for a root), its text key and its title number.
// The offset picks the side's half of the six server texts: ReqTransaction has title 3 when
// borrowing and 3 + 3 = 6 when lending.
std::vector<DeskTreeItem> SideItems(bool lending) {
    const int t = lending ? 3 : 0;
    std::vector<DeskTreeItem> items{{0, -1, "ReqList", 1 + t},
                                    {1, -1, "Request", 2 + t},
                                    {2, 1, "ReqTransaction", 3 + t},
                                    {3, -1, "Bulk", kBlank}};
    if (lending) {
        for (const DeskTreeItem& item : std::initializer_list<DeskTreeItem>{
                 {4, 3, "BulkShip", kBlank},
                 {5, 4, "BulkShipReturnable", kBlank},
                 {6, 4, "BulkShipNonReturnable", kBlank},
                 {7, 4, "BulkShipElectronic", kBlank},
                 {8, 3, "BulkCheckIn", kBlank},
                 {9, 3, "BulkUnfilled", kBlank}})
            items.push_back(item);
    } else {
        // Ids are not row numbers: 8 and 9 belong under 4 and come before 5, so id 5 is the eighth
        // row. AddIdPairs and ShowPage go by the id, so an id must stay when its row moves.
        for (const DeskTreeItem& item : std::initializer_list<DeskTreeItem>{
                 {4, 3, "BulkReceive", kBlank},
                 {8, 4, "BulkReceiveReturnable", kBlank},
                 {9, 4, "BulkReceiveNonReturnable", kBlank},
                 {5, 3, "BulkReturn", kBlank}})
            items.push_back(item);
    }
    return items;
}

// Accepts exactly one letter, Y or y; a value such as "Yes" counts as no.
bool SettingIsYes(const char* section, const char* key, const char* defaultValue) {
    std::string value;
    ReadProgramSetting(section, key, defaultValue, value, 8, 1, 0);
    return value == "Y" || value == "y";
}

// Leaving out item 3 or 4 does not renumber the rest, so DefaultsFor can name fixed ids whichever
// items are hidden.
std::vector<DeskTreeItem> AdminItems(bool apdu, bool customerId) {
    std::vector<DeskTreeItem> items{{0, -1, "Root", 0}, {1, 0, "Partners", 0}, {2, 0, "PotentialPartners", 0}};
    if (apdu)
        items.push_back({3, 0, "APDU", 0});
    if (customerId)
        items.push_back({4, 0, "CustomerID", 0});
    for (const DeskTreeItem& item : std::initializer_list<DeskTreeItem>{{5, -1, "JobMgrRoot", 0},
                                                                        {6, 5, "JobMgrFileList", 0},
                                                                        {7, 5, "BatchLog", 0},
                                                                        {8, 5, "BatchQueue", 0},
                                                                        {9, 5, "PrintDeamon", 0},
                                                                        {10, 5, "FTP", 0}})
        items.push_back(item);
    return items;
}

}  // namespace

void MarkTreeNodes(win::TreeView& tree) {
    // A std::function, because the lambda has to call itself. It goes down before it expands, so
    // inner groups are already open when their parent opens; items without children are passed
    // over.
    std::function<void(win::TreeItem)> open = [&](win::TreeItem item) {
        for (; item != 0; item = tree.GetNextSibling(item)) {
            const win::TreeItem child = tree.GetChildItem(item);
            if (child == 0)
                continue;
            open(child);
            tree.Expand(item, true);
        }
    };
    for (win::TreeItem root = tree.GetRootItem(); root != 0; root = tree.GetNextSibling(root))
        tree.SetItemBold(root, true);
    // One call covers all the roots, as the walk goes on from the first through its siblings.
    open(tree.GetRootItem());
}

// --- Borrowing and lending trees -------------------------------------------------------------

SideTree::SideTree(bool lending)
    : DeskTree(lending ? "LendingTree" : "BorrowingTree", SideItems(lending),
               lending ? LendingTree::kPages : BorrowingTree::kPages, true),
      lending_(lending) {}

// Pairs a group with its default child, by id. Bulk leads to item 4 on both sides, but from there
// lending goes on to 5 and borrowing to 8, since the two tables number their returnable items
// differently.
void SideTree::AddIdPairs() {
    if (lending_) {
        AppendIdPair(3, 4);
        AppendIdPair(4, 5);
    } else {
        AppendIdPair(3, 4);
        AppendIdPair(4, 8);
    }
}

// While creating_ is set, FetchTitles returns without asking the server. It is lowered on failure
// too, or later fetches would stay silent.
bool SideTree::CreateSideTree(win::Window& parent, int id, TreePageSet& pages) {
    creating_ = true;
    const bool made = CreateDeskTree(parent, id, {}, pages);
    creating_ = false;
    return made;
}

// True with an empty list means there was nothing to ask: no selection object, the window still
// being made, or no request set on this side. False is kept for a failed request, after its error
// has been shown.
bool SideTree::FetchTitles(std::vector<std::string>& titles) {
    const RequestSelection* s = GetRequestSelection();
    if (s == nullptr || creating_)
        return true;
    const RequestSelection::Side& side = lending_ ? s->Lending() : s->Borrowing();
    if (side.setNumber == 0)
        return true;
    auto& request = C0875Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, s->Library(), s->Unit(), lending_ ? "LEND" : "BORROW", side.setNumber, side.current);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return false;
    }
    // The order matters, since the items refer to these texts by number: counter 1 becomes title
    // 1, and so on to 6.
    for (int i = 1; i <= 6; ++i) titles.push_back(request.Counter(i));
    return true;
}

void SideTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    // With no page set, or one of another type, the tree still repaints but no page changes.
    if (auto* pages = dynamic_cast<SidePageSet*>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Administration tree ---------------------------------------------------------------------

AdminTree::Defaults AdminTree::DefaultsFor(const std::string& value, bool apdu, bool customerId) {
    // Only the first character counts, and case matters; an empty value is read as P, which takes
    // the default branch. A choice whose item is hidden falls back to Partners: "E" gives item 3
    // with the APDU item shown and item 1 without it.
    switch (value.empty() ? 'P' : value[0]) {
    case 'A': return {1, 7, kJobRoot};
    case 'C': return {customerId ? 4 : 1, 6, kRoot};
    case 'D': return {1, 9, kJobRoot};
    case 'E': return {apdu ? 3 : 1, 6, kRoot};
    case 'F': return {1, 10, kJobRoot};
    case 'J': return {1, 6, kJobRoot};
    case 'Q': return {1, 8, kJobRoot};
    case 'S': return {2, 6, kRoot};
    default: return {1, 6, kRoot};
    }
}

namespace {
std::string DefaultTreeValue() {
    std::string value;
    ReadProgramSetting("AdminTree", "DefaultTree", "P", value, 8, 1, 0);
    return value;
}
bool ApduShown() { return SettingIsYes("AdminTree", "APDUExceptions", "Y"); }
bool CustomerIdShown() { return SettingIsYes("AdminTree", "CustomerID", "Y"); }
}  // namespace

// The items and the defaults are worked out from the same two settings. They have to agree, or a
// default could name an item that is not in the tree.
AdminTree::AdminTree()
    : DeskTree("AdminTree", AdminItems(ApduShown(), CustomerIdShown()), kPages, true),
      defaults_(DefaultsFor(DefaultTreeValue(), ApduShown(), CustomerIdShown())) {
    // The batch log takes the keyboard from the tree as it opens; the tree takes it back.
    SetRefocusItem(7);
}

void AdminTree::AddIdPairs() {
    AppendIdPair(kRoot, defaults_.root);
    AppendIdPair(kJobRoot, defaults_.jobRoot);
}

void AdminTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    if (auto* pages = dynamic_cast<AdminPageSet*>(Pages()))
        pages->ShowPage(id);
    Invalidate();
}

// --- Status trees ----------------------------------------------------------------------------

StatusTree::StatusTree(const char* name) : ABaseSwitchTree(name) {
    ReadProgramGuiSysSetting(Name(), "Collapse", "N", collapse_, 2, 1, 0);
    // Starting equal lets Refill recognise a later toggle by the difference between the two.
    lastFill_ = collapse_;
    displayMessages_ = SettingIsYes(Name().c_str(), "DisplayMessages", "Y");
    expandMessages_ = SettingIsYes(Name().c_str(), "ExpandMessages", "Y") ? "Y" : "N";
    expandStatuses_ = SettingIsYes(Name().c_str(), "ExpandStatuses", "Y") ? "Y" : "N";
    // The first selection goes to the message root only when the statuses start closed and
    // messages are displayed at all.
    rememberedRoot_ = expandStatuses_ == "Y" || !displayMessages_ ? kStatusRoot : kMessageRoot;
}

// The grouping outlives the tree through this setting, which the constructor reads back.
StatusTree::~StatusTree() { WriteProgramGuiSysSetting(Name(), "Collapse", collapse_ == "Y" ? "Y" : "N"); }

// Keeps at most 19 characters of the kind. The remembered code is dropped because it belongs to
// the previous kind's list.
void StatusTree::SetKind(const std::string& kind) {
    kind_ = kind.substr(0, std::min<std::size_t>(kind.size(), 19));
    rememberedCode_.clear();
    slots_.clear();
}

// The old codes go first, as they belong to the other grouping. Refill then sees that collapse_
// differs from lastFill_ and leaves the remembered selection alone.
void StatusTree::ToggleCollapse() {
    slots_.clear();
    collapse_ = collapse_ == "Y" ? "N" : "Y";
    Refill();
}

// Undoes the numbering of Insert: id 12 is slot 2. The result is also empty for an item whose
// count is zero, so an empty code does not tell which of these cases applies.
std::string StatusTree::CodeOf(int id) const {
    if (id < kFirstCode)
        return {};
    const std::size_t slot = static_cast<std::size_t>(id - kFirstCode);
    if (slot >= slots_.size() || !slots_[slot].counted)
        return {};
    return slots_[slot].code;
}

// Climbs to the topmost ancestor and returns its id; a root gives its own id, and a null item
// gives 0.
int StatusTree::RootOf(win::TreeItem item) const {
    win::TreeItem parent = item;
    while (parent != 0 && GetParentItem(parent) != 0) parent = GetParentItem(parent);
    return parent == 0 ? 0 : static_cast<int>(GetItemData(parent));
}

// Looks at two levels below the given root, the depth Refill builds. The root is part of the
// search because a status and a message kind may carry the same code.
win::TreeItem StatusTree::FindCode(const std::string& code, int root) const {
    for (win::TreeItem top = GetRootItem(); top != 0; top = GetNextSibling(top)) {
        if (static_cast<int>(GetItemData(top)) != root)
            continue;
        for (win::TreeItem child = GetChildItem(top); child != 0; child = GetNextSibling(child)) {
            if (CodeOf(static_cast<int>(GetItemData(child))) == code)
                return child;
            for (win::TreeItem grand = GetChildItem(child); grand != 0; grand = GetNextSibling(grand))
                if (CodeOf(static_cast<int>(GetItemData(grand))) == code)
                    return grand;
        }
    }
    return 0;
}

// An item gets the next free slot, so ids run from 10 to 1009. An item with count 0 still uses a
// slot but is marked uncounted, and CodeOf then gives no code for it.
void StatusTree::Insert(const std::string& name, long count, const std::string& code, int root,
                        win::TreeItem parent, win::TreeItem& inserted) {
    const std::string caption = name + " (" + std::to_string(count) + ")";
    int id = kUncoded;
    // Codes past the store's slots open nothing.
    if (slots_.size() < kCodeSlots) {
        id = kFirstCode + static_cast<int>(slots_.size());
        slots_.push_back({code, count >= 1, root});
    }
    inserted = InsertItemWithId(caption, id, parent);
}

void StatusTree::Refill() {
    if (!IsWindow())
        return;
    // Saves which roots the user has open before the items are deleted. An empty tree has no
    // roots, so the earlier values stay.
    for (win::TreeItem top = GetRootItem(); top != 0; top = GetNextSibling(top)) {
        const int root = static_cast<int>(GetItemData(top));
        (root == kStatusRoot ? expandStatuses_ : expandMessages_) = IsExpanded(top) ? "Y" : "N";
    }
    // After a toggle slots_ is already empty, so CodeOf would return nothing and wipe the
    // remembered code. The selection is therefore saved only when the grouping is still that of
    // the last fill.
    if (collapse_ == lastFill_) {
        if (const win::TreeItem selected = GetSelectedItem(); selected != 0) {
            const int id = static_cast<int>(GetItemData(selected));
            rememberedRoot_ = RootOf(selected);
            rememberedCode_ = id == kStatusRoot || id == kMessageRoot ? std::string() : CodeOf(id);
        }
    }
    // The tree stays hidden while it is rebuilt, so each way out below has to show it again.
    Show(false);
    slots_.clear();
    DeleteAllItems();
    const RequestSelection* s = GetRequestSelection();
    if (s == nullptr || !s->Connected() || kind_.empty()) {
        Show(true);
        return;
    }
    auto& request = C0864Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, kind_, s->Library(), s->Unit(), collapse_);
    EndServerWait();
    if (result.status != 0) {
        Show(true);
        ShowRequestError(this, result, true);
        return;
    }
    TextTable* texts = GetTextTable();
    auto rootText = [texts](const char* key) {
        return texts != nullptr ? texts->GetControlText("StatusTree", "Root", key, "") : std::string(key);
    };
    const win::TreeItem statusRoot = InsertItemWithId(rootText("Status"), kStatusRoot);
    SetItemBold(statusRoot, true);
    win::TreeItem lastTop = 0;
    for (const StatusNode& node : request.StatusNodes()) {
        win::TreeItem inserted = 0;
        // A flagged node goes under the last unflagged one. For flags 0, 1, 1, 0 the second and
        // third nodes become children of the first, and the fourth starts a new group. A flagged
        // node with nothing before it is placed under the root and treated as a group itself.
        if (node.childFlag != 0 && lastTop != 0) {
            Insert(node.name, node.count, node.code, kStatusRoot, lastTop, inserted);
        } else {
            Insert(node.name, node.count, node.code, kStatusRoot, statusRoot, inserted);
            lastTop = inserted;
        }
    }
    if (expandStatuses_ == "Y")
        Expand(statusRoot, true);
    if (displayMessages_) {
        const win::TreeItem messageRoot = InsertItemWithId(rootText("Message"), kMessageRoot);
        SetItemBold(messageRoot, true);
        for (const MessageNode& node : request.MessageNodes()) {
            win::TreeItem inserted = 0;
            Insert(node.name, node.count, node.code, kMessageRoot, messageRoot, inserted);
        }
        if (expandMessages_ == "Y")
            Expand(messageRoot, true);
    }
    // An empty code must not be searched for, because uncounted items also yield an empty code and
    // the first of them would match. Without a match the remembered root is selected instead.
    win::TreeItem target = rememberedCode_.empty() ? 0 : FindCode(rememberedCode_, rememberedRoot_);
    if (target == 0)
        for (win::TreeItem top = GetRootItem(); top != 0; top = GetNextSibling(top))
            if (static_cast<int>(GetItemData(top)) == rememberedRoot_)
                target = top;
    Show(true);
    if (target != 0) {
        SelectItem(target);
        EnsureVisible(target);
    }
    // The last scroll decides, so the view ends with the first root in sight.
    if (const win::TreeItem first = GetRootItem(); first != 0)
        EnsureVisible(first);
    // Set only after a complete fill; the early returns leave it, so a toggle whose request failed
    // still counts as a change next time.
    lastFill_ = collapse_;
}

void StatusTree::OnItemSelected(win::TreeItem item, int id) {
    if (item == 0)
        return;
    // A root has no page of its own, so the selection moves on to its first child; a root without
    // children leaves the page as it is.
    if (id == kStatusRoot || id == kMessageRoot) {
        if (const win::TreeItem child = GetChildItem(item); child != 0)
            SelectItem(child);
        return;
    }
    if (id == kUncoded)
        return;
    const win::TreeItem parent = GetParentItem(item);
    // True for an item directly under a root, false for a sub-status one level deeper.
    const bool topLevel = parent != 0 && GetParentItem(parent) == 0;
    const std::string code = CodeOf(id);
    if (pages_ != nullptr) {
        if (RootOf(item) == kMessageRoot)
            pages_->ShowMessagePage(code);
        else
            pages_->ShowStatusPage(code, topLevel, collapse_);
    }
    Invalidate();
}

}  // namespace vorla::norrel
