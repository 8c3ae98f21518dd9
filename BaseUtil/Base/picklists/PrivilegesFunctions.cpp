// The function permission trees of a staff user. Every branch that comes back from the
// server is checked before the tree is touched: an entry whose depth skips a level would
// hang under the wrong function, so such a reply is refused and the tree cleared (it
// loads again with its tab). The tree's item store only grows while branches are put
// back; close to its limit the whole module is loaded again, which empties the store.
#include "picklists/PrivilegesFunctions.h"

#include <algorithm>

#include "PermissionTreeTemplates.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ATreeCtrl.h"
#include "forms/ControlResizer.h"
#include "forms/MainStatusBar.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PermissionInfo.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "picklists/PrivilegesFuncsUpdate.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Template.h"
#include "requests/StaffPermissionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0601Record;
using vorla::requests::C0601Request;
using vorla::requests::C0610Request;
using vorla::requests::RequestResult;
using win::TreeItem;

namespace {

// The deepest level accepted. Arrays indexed by depth have kMaxDepth + 1 places, for depths 0 to
// 9.
constexpr int kMaxDepth = 9;
// The buttons that act on the selected node or its module. They are switched off together when a
// tree is emptied; the two Find buttons follow rules of their own and are not in the list.
constexpr int kCommandButtons[] = {kPermissionAllowed,  kPermissionDenied,   kPermissionDelete,
                                   kPermissionModify,   kPermissionAllowAll, kPermissionDenyAll,
                                   kPermissionDeleteAll};

// A static inside the function is built at first use, so the runner can be set at any point of the
// program's start. It is empty until then, and an empty runner keeps Find disabled.
PermissionFindRunner& FindRunner() {
    static PermissionFindRunner runner;
    return runner;
}

}  // namespace

// Has to be called before the dialog opens, because OnInitDialog looks at the runner once to
// decide whether Find is enabled.
void SetPermissionFindRunner(PermissionFindRunner runner) {
    FindRunner() = std::move(runner);
}

// Both permission dialogs call this while they are being constructed, so it runs many times. The
// static initialiser adds the template source on the first call only, while the images are
// requested on each call.
void RegisterPermissionTreeResources() {
    static const bool done = [] {
        win::Templates().AddSource("permission trees", vorla::templates::PermissionTreeTemplates());
        return true;
    }();
    (void)done;
    // The state pictures and the arrows come with the installation; an image that
    // cannot be read leaves the trees without pictures (see OnInitDialog).
    LoadShellImages({130, 131, 132, 134, 135, 137, 532, 533, 534, 535, 536, 537});
}

// Packs a node's key and text into the fixed block that is stored with its tree item and that
// NodeOf reads back: bytes 0 to 9 hold the key, byte 10 stays zero, and bytes 11 to 110 hold the
// node text. Both parts are cut or filled with blanks to their width, so a short key does not
// shift the text behind it. kPermissionBlockLength must be at least 111 for the block to keep its
// size.
std::string PermissionNodeBlock(std::string_view treeId, std::string_view nodeText) {
    std::string block(kPermissionBlockLength, '\0');
    std::string id(treeId.substr(0, 10));
    id.resize(10, ' ');
    std::string text(nodeText.substr(0, 100));
    text.resize(100, ' ');
    block.replace(0, 10, id);
    block.replace(11, 100, text);
    return block;
}

// Turns the server's reply into entries, or gives nullopt when the reply was cut short or one
// level lies outside 0 to 9. One bad level refuses the whole reply. An empty reply is valid and
// gives an empty list, so callers must tell the two apart.
std::optional<std::vector<PermissionEntry>> PermissionEntriesOf(const C0601Request& request) {
    if (request.NodesCut())
        return std::nullopt;
    const C0601Record& r = request.GetRecord();
    std::vector<PermissionEntry> entries;
    entries.reserve(static_cast<std::size_t>(request.NodeCount()));
    for (long i = 0; i < request.NodeCount(); ++i) {
        const auto& n = r.nodes[static_cast<std::size_t>(i)];
        if (n.level < 0 || n.level > kMaxDepth)
            return std::nullopt;
        PermissionEntry e;
        e.depth = static_cast<int>(n.level);
        e.nodeText = n.text;
        e.treeId = n.key;
        e.label = n.label;
        e.hasChildren = n.leaf == "Y";
        // An image outside the list shows the "no permission of its own" icon.
        e.image = n.image >= 0 && n.image < static_cast<long>(kPermissionTreeImages.size())
                      ? static_cast<int>(n.image)
                      : 0;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Checks from index `first` on that each entry has a parent one level up. have[k] says whether a
// node of depth k is open at this point. Depths 0, 1, 2, 1, 2 pass; 0, 2 fails because no depth 1
// came before; 0, 1, 0, 2 fails because the second 0 starts a new branch.
bool PermissionDepthsValid(const std::vector<PermissionEntry>& entries, std::size_t first, bool rootsGiven) {
    std::array<bool, kMaxDepth + 1> have{};
    // With an item already in the tree as the parent, the first entry may have depth 1; without
    // one it must have depth 0.
    have[0] = rootsGiven;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const int d = entries[i].depth;
        if (d < 0 || d > kMaxDepth || (d > 0 && !have[static_cast<std::size_t>(d - 1)]))
            return false;
        have[static_cast<std::size_t>(d)] = true;
        // A new node closes the deeper levels of the branch before it, so a later entry cannot
        // count a node of that branch as its parent.
        for (int k = d + 1; k <= kMaxDepth; ++k) have[static_cast<std::size_t>(k)] = false;
        if (rootsGiven)
            have[0] = true;
    }
    return true;
}

// Makes one blank of each run of blanks and tabs and drops those at both ends. A run is only
// remembered when it is met and is written before the next other character, so a run at the end is
// not written at all.
std::string CollapseBlanks(std::string_view text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------------------

const win::MessageMap& PrivilegesFunctions::ClassMessageMap() {
    static const win::MessageMap map{
        &ATabDialog::ClassMessageMap(),
        {
            win::MapMessage(win::msg::ScreenSwitched, &PrivilegesFunctions::OnTabSelected),
            win::MapMessage(kTreeItemExpandingMessage, &PrivilegesFunctions::OnItemExpanding),
            win::MapNotifyRange(win::notify::TreeSelChanged, 6076, 6131, &PrivilegesFunctions::OnSelChanged),
            win::MapCommand(kPermissionAllowed, &PrivilegesFunctions::OnAllowed),
            win::MapCommand(kPermissionDenied, &PrivilegesFunctions::OnDenied),
            win::MapCommand(kPermissionDelete, &PrivilegesFunctions::OnDelete),
            win::MapCommand(kPermissionModify, &PrivilegesFunctions::OnModify),
            win::MapCommand(kPermissionAllowAll, &PrivilegesFunctions::OnAllowAll),
            win::MapCommand(kPermissionDenyAll, &PrivilegesFunctions::OnDenyAll),
            win::MapCommand(kPermissionDeleteAll, &PrivilegesFunctions::OnDeleteAll),
            win::MapCommand(kPermissionFind, &PrivilegesFunctions::OnFind),
            win::MapCommand(kPermissionFindNext, &PrivilegesFunctions::OnFindNext),
        }};
    return map;
}

// Asks the server with "CHECK-LIB" before any control is added. On failure the status is 1 and the
// dialog has no tabs or trees, so it must not be run. The trees themselves are loaded later, each
// when its tab is shown.
PrivilegesFunctions::PrivilegesFunctions(win::Window* parent, std::string_view library, std::string_view user,
                                         std::string_view userLibrary, int& status)
    : ATabDialog(parent, "PrivilegesFunctions",
                 (RegisterPermissionTreeResources(), kPrivilegesFunctionsTemplate)),
      library_(library),
      user_(user),
      userLibrary_(userLibrary) {
    // The parent owns the error message, since this dialog has no window of its own yet.
    if (AskTree(parent, "", "", "", "CHECK-LIB", "") != 0) {
        status = 1;
        return;
    }
    status = 0;
    CreateTabControl(kPrivilegesFunctionsTabs, static_cast<int>(kPermissionTabs.size()));
    for (const PermissionTab& tab : kPermissionTabs) AddTreeCtrl(tab.treeId);
    for (int id : {kPermissionAllowed, kPermissionDenied, kPermissionDelete, kPermissionModify,
                   kPermissionAllowAll, kPermissionDenyAll, kPermissionDeleteAll, kPermissionFind,
                   kPermissionFindNext, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)}) {
        AddButton(id);
    }
    AddStatic(kDivider);
    findText_.clear();
}

PrivilegesFunctions::~PrivilegesFunctions() = default;

// Clamps the number, so -1 gives the first tab's tree and a number that is too high gives the last
// one.
ATreeCtrl& PrivilegesFunctions::Tree(int tab) {
    const auto index =
        static_cast<std::size_t>(std::clamp(tab, 0, static_cast<int>(kPermissionTabs.size()) - 1));
    return *dynamic_cast<ATreeCtrl*>(GetControl(kPermissionTabs[index].treeId, BDLG_TREE));
}

// Gives a number that can index kPermissionTabs without a further check: 0 stands in when there is
// no tab control or its selection is out of range.
int PrivilegesFunctions::CurrentTab() const {
    const int tab = TabControl() != nullptr ? TabControl()->GetCurSel() : 0;
    return tab >= 0 && tab < static_cast<int>(kPermissionTabs.size()) ? tab : 0;
}

ATreeCtrl& PrivilegesFunctions::CurrentTree() {
    return Tree(CurrentTab());
}

bool PrivilegesFunctions::OnInitDialog() {
    using namespace anchor;
    for (int id :
         {kPermissionAllowed, kPermissionDenied, kPermissionDelete, kPermissionModify, kPermissionAllowAll,
          kPermissionDenyAll, kPermissionDeleteAll, kPermissionFind, kPermissionFindNext}) {
        AnchorControl(*this, id, Right | Top);
    }
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kPrivilegesFunctionsTabs, Left | Right | Top | Bottom);
    for (const PermissionTab& tab : kPermissionTabs)
        AnchorControl(*this, tab.treeId, Left | Right | Top | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    for (int i = 0; i < static_cast<int>(kPermissionTabs.size()); ++i)
        SetControlTab(kPermissionTabs[static_cast<std::size_t>(i)].treeId, i);
    const bool r = ATabDialog::OnInitDialog();
    // No node is selected yet, so the commands start disabled; UpdateButtons switches them on
    // according to the node.
    for (int id : kCommandButtons) EnableButton(id, false);
    EnableButton(kPermissionFind, static_cast<bool>(FindRunner()));
    EnableButton(kPermissionFindNext, false);
    // OnTabSelected asks the server for nothing until this is set, so tab messages during the base
    // class's set-up load no tree. It has to be set before the first tab is selected below.
    opened_ = true;
    for (int i = 0; i < static_cast<int>(kPermissionTabs.size()); ++i) {
        if (!Tree(i).SetImageList(kPermissionTreeImages))
            return r;  // without the icons the dialog opens bare: no title, no first tab
    }
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        std::string format = texts->GetDialogText(Name(), "Title", "s s");
        if (format.empty())
            format = "%s %s";
        // Collapsing the blanks keeps the title tidy when the user name is padded or the library
        // is empty.
        SetWindowTextAnsi(CollapseBlanks(vorla::FormatWithArgs(format, {user_, userLibrary_}, 300)));
    }
    if (TabControl() != nullptr)
        TabControl()->SelectTab(FirstTab());
    return r;
}

void PrivilegesFunctions::EnableButton(int id, bool on) {
    if (win::Window* w = Item(id))
        w->Enable(on);
}

// Reads back the block that InsertEntry stored. Item 0 and an item without stored data both give
// nullopt, which callers treat as having no node to work on.
std::optional<PermissionNodeLine> PrivilegesFunctions::NodeOf(const ATreeCtrl& tree, TreeItem item) const {
    std::string block;
    if (item == 0 || tree.GetItemStoredData(item, block) == 0)
        return std::nullopt;
    return picklists::ReadPermissionNodeBlock(block);
}

// Derives the command buttons from the selected node of the current tab. A null node is passed on
// when nothing is selected, so the rules also decide that case.
void PrivilegesFunctions::UpdateButtons() {
    ATreeCtrl& tree = CurrentTree();
    const auto node = NodeOf(tree, tree.GetSelectedItem());
    const picklists::PermissionButtonStates s = picklists::PermissionButtonsFor(node ? &*node : nullptr);
    EnableButton(kPermissionAllowed, s.allowed);
    EnableButton(kPermissionDenied, s.denied);
    EnableButton(kPermissionDelete, s.remove);
    EnableButton(kPermissionModify, s.modify);
    EnableButton(kPermissionAllowAll, s.moduleCommands);
    EnableButton(kPermissionDenyAll, s.moduleCommands);
    EnableButton(kPermissionDeleteAll, s.moduleCommands);
}

void PrivilegesFunctions::OnSelChanged(int id, win::NotifyHeader&, win::LResult& result) {
    result = 0;
    // Trees on other tabs send this notification too; their selection must not change buttons that
    // act on the visible tree.
    if (id == kPermissionTabs[static_cast<std::size_t>(CurrentTab())].treeId)
        UpdateButtons();
}

// Loads a tree when its tab is first shown. A tree that already has items is only redrawn, so
// switching tabs costs no request; an empty one is asked for again at each visit, which is how a
// cleared tree comes back.
win::LResult PrivilegesFunctions::OnTabSelected(win::WParam tab, win::LParam) {
    const int index = static_cast<int>(static_cast<long>(tab));
    if (index < 0 || index >= static_cast<int>(kPermissionTabs.size()))
        return 0;
    // The last search may belong to another tab's tree, so Find Next waits for a new Find.
    EnableButton(kPermissionFindNext, false);
    if (!opened_)
        return 0;
    ATreeCtrl& tree = Tree(index);
    if (tree.GetCount() > 0) {
        tree.Invalidate();
        UpdateButtons();
        return 0;
    }
    LoadModule(tree, index);
    return 0;
}

void PrivilegesFunctions::TreeDamaged(ATreeCtrl& tree) {
    vorla::ShowMessage(this, "PermissionTreeDamaged", "");
    ClearTree(tree);
}

// Empties the items and their data store together, because the items' data lies in that store. The
// buttons go off as well, since no node is left for them to act on.
void PrivilegesFunctions::ClearTree(ATreeCtrl& tree) {
    tree.DeleteAllItems();
    tree.ClearStore();
    for (int id : kCommandButtons) EnableButton(id, false);
    // The search positions are item handles and would point to deleted items. With searchTree_
    // null, OnFindNext returns at once.
    if (searchTree_ == &tree) {
        searchTree_ = nullptr;
        searchRoot_ = searchChild_ = 0;
        EnableButton(kPermissionFindNext, false);
    }
}

namespace {
// Releases the stored data of an item and everything below it, children first. The items
// themselves stay, so this has to run before the branch is deleted, while its children can still
// be found.
void FreeBranchData(ATreeCtrl& tree, TreeItem item) {
    for (TreeItem c = tree.GetChildItem(item); c != 0; c = tree.GetNextSibling(c)) FreeBranchData(tree, c);
    tree.FreeItemData(item);
}
}  // namespace

// Deletes a branch in three steps whose order matters: release the data, test whether the search
// stands inside, then delete. The first two walk through the branch and need its items to exist.
void PrivilegesFunctions::RemoveItem(ATreeCtrl& tree, TreeItem item) {
    FreeBranchData(tree, item);
    // A search position inside the branch would outlive its items: the search starts over.
    bool inBranch = false;
    if (searchTree_ == &tree) {
        // Climbs from the search position to the top and looks for the item on the way. If a
        // function is removed while the search waits at its third child, the first step up meets
        // the function and the search is reset.
        for (TreeItem p = searchChild_ != 0 ? searchChild_ : searchRoot_; p != 0 && !inBranch;
             p = tree.GetParentItem(p)) {
            inBranch = p == item;
        }
    }
    tree.DeleteItem(item);
    if (inBranch) {
        // Read after the deletion, so the search starts from an item that is still there, or from
        // 0 if the tree is now empty.
        searchRoot_ = tree.GetRootItem();
        searchChild_ = 0;
    }
}

// Adds one entry with its picture, child mark and data block. It gives 0 when the control makes no
// item.
TreeItem PrivilegesFunctions::InsertEntry(ATreeCtrl& tree, const PermissionEntry& e, TreeItem parent,
                                          TreeItem after) {
    const TreeItem item = tree.InsertItem(e.label, parent, after);
    if (item == 0)
        return 0;
    tree.SetItemImage(item, e.image);
    // The mark comes from the server's entry and not from inserted items, so a node can show that
    // it opens while its children are still to be fetched by OnItemExpanding.
    tree.SetItemHasChildren(item, e.hasChildren);
    const std::string block = PermissionNodeBlock(e.treeId, e.nodeText);
    tree.AttachItemData(item, e.label, block.data(), static_cast<int>(block.size()));
    return item;
}

// Selects the entry the server names. Numbers start at 1, so 3 means inserted[2]; kSelectRoot
// means the first root item. Any other number, or an entry whose item could not be made, selects
// nothing new.
void PrivilegesFunctions::SelectEntry(ATreeCtrl& tree, const std::vector<TreeItem>& inserted,
                                      long selectEntry) {
    TreeItem item = 0;
    if (selectEntry == C0601Record::kSelectRoot)
        item = tree.GetRootItem();
    else if (selectEntry >= 1 && selectEntry <= static_cast<long>(inserted.size()))
        item = inserted[static_cast<std::size_t>(selectEntry - 1)];
    if (item != 0) {
        tree.EnsureVisible(item);
        tree.SelectItem(item);
    }
    tree.SetFocus();
    // Called even when no item was selected above, so the buttons match whatever selection the
    // control now has.
    if (&tree == &CurrentTree())
        UpdateButtons();
}

// Replaces the whole tree with a module's entries, which come in display order with their depths.
// The depths are checked first, because the loop takes each parent from last[] without testing it.
void PrivilegesFunctions::BuildTree(ATreeCtrl& tree, const std::vector<PermissionEntry>& entries,
                                    long selectEntry) {
    if (!PermissionDepthsValid(entries, 0, false)) {
        TreeDamaged(tree);
        return;
    }
    // While the flag is set OnItemExpanding returns at once, so nodes that open during the
    // building cause no requests. The old value is put back instead of false, so that an outer
    // rebuild stays protected.
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    tree.DeleteAllItems();
    tree.ClearStore();
    if (searchTree_ == &tree)
        searchRoot_ = searchChild_ = 0;
    // last[d] is the newest item of depth d, and an entry hangs under last[depth - 1]. With depths
    // 0, 1, 1, 2 the last entry goes under the second item of depth 1.
    std::array<TreeItem, kMaxDepth + 1> last{};
    std::vector<TreeItem> inserted;
    inserted.reserve(entries.size());
    for (const PermissionEntry& e : entries) {
        const TreeItem parent =
            e.depth == 0 ? win::TreeView::kRoot : last[static_cast<std::size_t>(e.depth - 1)];
        const TreeItem item = InsertEntry(tree, e, parent, win::TreeView::kLast);
        last[static_cast<std::size_t>(e.depth)] = item;
        // Pushed even when it is 0, so that positions still agree with the server's entry numbers.
        inserted.push_back(item);
    }
    SelectEntry(tree, inserted, selectEntry);
    rebuilding_ = wasRebuilding;
}

// Puts a reloaded branch back under `anchor`, the parent of the item just removed. The first entry
// of the reply describes the anchor itself and only updates it; the others become new items below
// it.
void PrivilegesFunctions::ReplaceBranch(ATreeCtrl& tree, TreeItem anchor, TreeItem sibling,
                                        const std::vector<PermissionEntry>& entries, long selectEntry) {
    const std::size_t first = anchor != 0 && !entries.empty() ? 1 : 0;
    // The anchor takes the place of depth 0, so the check starts behind it and accepts depth 1 at
    // once.
    if (!PermissionDepthsValid(entries, first, true)) {
        TreeDamaged(tree);
        return;
    }
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    std::vector<TreeItem> inserted;
    inserted.reserve(entries.size());
    std::array<TreeItem, kMaxDepth + 1> last{};
    last[0] = anchor;
    if (first == 1) {
        // The anchor keeps its displayed text; its key, node and state follow the server.
        const PermissionEntry& a = entries[0];
        const std::string block = PermissionNodeBlock(a.treeId, a.nodeText);
        tree.ReplaceItemData(anchor, a.label, block.data(), static_cast<int>(block.size()));
        tree.SetItemImage(anchor, a.image);
        tree.SetItemHasChildren(anchor, a.hasChildren);
        // The anchor counts as entry 1 in the server's numbering, so it has to be in the list for
        // SelectEntry to find the right item.
        inserted.push_back(anchor);
    }
    TreeItem afterInAnchor = sibling != 0 ? sibling : 0;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const PermissionEntry& e = entries[i];
        TreeItem item = 0;
        if (e.depth == 0) {
            item = InsertEntry(tree, e, win::TreeView::kRoot, win::TreeView::kLast);
        } else if (e.depth == 1) {
            item = InsertEntry(tree, e, anchor, afterInAnchor);
            // The next entry of depth 1 goes behind this one, which keeps the server's order:
            // after sibling S the new items A and B stand as S, A, B, and the untouched items
            // follow.
            afterInAnchor = item;
        } else {
            item = InsertEntry(tree, e, last[static_cast<std::size_t>(e.depth - 1)], win::TreeView::kLast);
        }
        last[static_cast<std::size_t>(e.depth)] = item;
        inserted.push_back(item);
    }
    SelectEntry(tree, inserted, selectEntry);
    rebuilding_ = wasRebuilding;
}

// Puts a whole function back at the top level, after `sibling`, the root item that stood before
// the removed one. Unlike ReplaceBranch it has no anchor, so the reply must begin with depth 0.
void PrivilegesFunctions::InsertBranch(ATreeCtrl& tree, TreeItem sibling,
                                       const std::vector<PermissionEntry>& entries, long selectEntry,
                                       bool makeVisible) {
    if (!PermissionDepthsValid(entries, 0, false)) {
        TreeDamaged(tree);
        return;
    }
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    std::vector<TreeItem> inserted;
    inserted.reserve(entries.size());
    std::array<TreeItem, kMaxDepth + 1> last{};
    TreeItem afterAtRoot = sibling;
    TreeItem function = 0;
    for (const PermissionEntry& e : entries) {
        TreeItem item = 0;
        if (e.depth == 0) {
            item = InsertEntry(tree, e, win::TreeView::kRoot, afterAtRoot);
            // Moves on with each new root, so several functions in one reply keep their order.
            afterAtRoot = item;
            function = item;
        } else {
            item = InsertEntry(tree, e, last[static_cast<std::size_t>(e.depth - 1)], win::TreeView::kLast);
        }
        last[static_cast<std::size_t>(e.depth)] = item;
        inserted.push_back(item);
        if (makeVisible && item != 0)
            tree.EnsureVisible(item);
    }
    // Opens the function after its children are in; `rebuilding_` is still set, so this asks the
    // server for nothing.
    if (makeVisible && function != 0)
        tree.Expand(function, true);
    SelectEntry(tree, inserted, selectEntry);
    rebuilding_ = wasRebuilding;
}

// Tells whether the largest possible reply might no longer fit into the tree's store. If the store
// held 1000 records and a reply up to 200 nodes, 799 used records would still pass (999 is not
// above 999), while 800 would not.
bool PrivilegesFunctions::NearStoreLimit(const ATreeCtrl& tree) const {
    return tree.StoreSize() + static_cast<std::size_t>(C0601Record::kMaxNodes) > ATreeCtrl::kMaxRecords - 1;
}

// Asks for the branch of one node in the module of the current tab: "TREE-GROUP" for kind 0,
// "TREE-CHILD" for kinds 1 and 2. For another kind it gives -1 without a request or a message, and
// callers treat that like any failure.
int PrivilegesFunctions::Reload(const std::string& function, const std::string& subFunction,
                                const std::string& subLibrary, int kind) {
    const char* sub = kind == 0 ? "TREE-GROUP" : kind == 1 || kind == 2 ? "TREE-CHILD" : nullptr;
    if (sub == nullptr)
        return -1;
    return AskTree(this, kPermissionTabs[static_cast<std::size_t>(CurrentTab())].module, function,
                   subFunction, sub, subLibrary);
}

// Sends one tree request, shows an error if there is one and returns the status. The reply stays
// in the shared request object, so callers must read it before the next AskTree.
int PrivilegesFunctions::AskTree(const win::Window* owner, const std::string& module,
                                 const std::string& function, const std::string& subFunction,
                                 const std::string& sub, const std::string& subLibrary) {
    RequestResult out;
    vorla::BeginServerWait();
    C0601Request::Instance().Execute(out, library_, user_, userLibrary_, module, function, subFunction, sub,
                                     subLibrary);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(owner, out, true);
    return out.status;
}

// Loads the complete tree of one tab. A failed request clears the tree, and so does a refused
// reply after its message; in both cases the tab loads again when it is next shown.
bool PrivilegesFunctions::LoadModule(ATreeCtrl& tree, int tab) {
    if (AskTree(this, kPermissionTabs[static_cast<std::size_t>(tab)].module, "", "", "TREE-MOD", "") != 0) {
        ClearTree(tree);
        return false;
    }
    const auto entries = PermissionEntriesOf(C0601Request::Instance());
    if (!entries) {
        TreeDamaged(tree);
        return false;
    }
    BuildTree(tree, *entries, C0601Request::Instance().PositionToSelect());
    EnableButton(kPermissionFindNext, false);
    // An empty tree counts as success only when the server sent no entries. If entries came and
    // the tree is empty, BuildTree refused them.
    return tree.GetCount() > 0 || entries->empty();
}

// Brings one branch up to date after a change: asks for it again, removes the old items and
// inserts the new ones at the same place. The item handle passed in is no longer valid afterwards.
// False means that the tree ended up empty or its reload failed.
bool PrivilegesFunctions::LoadBranch(TreeItem item, std::string_view subLibrary, bool makeVisible) {
    ATreeCtrl& tree = CurrentTree();
    const auto node = NodeOf(tree, item);
    if (!node) {
        ClearTree(tree);
        return false;
    }
    // Close to the store's limit the whole module comes again, which starts the store anew.
    if (NearStoreLimit(tree))
        return LoadModule(tree, CurrentTab());
    const int kind = node->number73;
    TreeItem target = item;
    std::string function = node->text20, subFunction = node->text40;
    // An entry of kind 2 is reloaded through its parent. For a sub-library below sub-function S of
    // function F, S becomes the target and supplies the keys; S is then removed and put back under
    // F.
    if (kind == 2) {
        target = tree.GetParentItem(item);
        const auto parent = NodeOf(tree, target);
        if (!parent) {
            ClearTree(tree);
            return false;
        }
        function = parent->text20;
        subFunction = parent->text40;
    }
    // The permission has already been changed on the server, so the old branch would show a state
    // that no longer holds. The tree is cleared instead of being left as it was.
    if (Reload(function, subFunction, std::string(subLibrary), kind) != 0) {
        ClearTree(tree);
        return false;
    }
    const auto entries = PermissionEntriesOf(C0601Request::Instance());
    if (!entries) {
        TreeDamaged(tree);
        return false;
    }
    const long select = C0601Request::Instance().PositionToSelect();
    // Parent and sibling mark the place for the new items and have to be read before the target is
    // deleted.
    const TreeItem parent = tree.GetParentItem(target);
    const TreeItem sibling = tree.GetPrevSibling(target);
    RemoveItem(tree, target);
    if (kind == 0)
        InsertBranch(tree, sibling, *entries, select, makeVisible);
    else
        ReplaceBranch(tree, parent, sibling, *entries, select);
    return tree.GetCount() > 0;
}

// Allows or denies the selected node and then reloads its branch. The change names depend on the
// kind: a function uses the FULL and PART forms, other nodes plain "ALLOW" or "DENY". Nothing is
// sent when the user backs out of a question.
void PrivilegesFunctions::ChangeStatus(bool allow) {
    if (!ButtonUsable(*this, allow ? kPermissionAllowed : kPermissionDenied))
        return;
    ATreeCtrl& tree = CurrentTree();
    const TreeItem item = tree.GetSelectedItem();
    const auto node = NodeOf(tree, item);
    if (!node)
        return;
    const int kind = node->number73;
    std::string change;
    if (kind == 0) {
        const std::string& status = node->text60;
        // A partly set function needs a choice first. Allowing one with "PARTIAL-A" asks: Yes
        // sends "ALLOW-FULL", No sends "ALLOW-PART", and any other answer stops. A status that
        // does not match goes straight to the FULL form.
        const bool partial = status == "PARTIAL" || status == (allow ? "PARTIAL-A" : "PARTIAL-D");
        change = allow ? "ALLOW-FULL" : "DENY-FULL";
        if (partial) {
            const int answer = vorla::ShowMessageAnswer(
                this, allow ? "StaffPermissionChangeStatusA" : "StaffPermissionChangeStatusD", "");
            if (answer == cmd::No)
                change = allow ? "ALLOW-PART" : "DENY-PART";
            else if (answer != cmd::Yes)
                return;
        }
    } else {
        // Nodes marked "Y" here are changed without a question; the others need a Yes first.
        if (node->text72 != "Y" && vorla::ShowMessageAnswer(this, "ReplaceConfirmation", "") != cmd::Yes)
            return;
        change = allow ? "ALLOW" : "DENY";
    }
    // For kind 2 the sub-library takes the place of the user library in the request, and it is
    // passed on to the reload as well.
    const std::string subLibrary = kind == 2 ? node->text15 : std::string();
    RequestResult out;
    vorla::BeginServerWait();
    C0610Request::Instance().ChangePermission(
        out, library_, user_, kind == 2 ? subLibrary : userLibrary_, node->text20, node->text40,
        kPermissionTabs[static_cast<std::size_t>(CurrentTab())].module, change);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // Making the branch visible has an effect only for kind 0, where InsertBranch opens the
    // function again; ReplaceBranch takes no such setting.
    LoadBranch(item, subLibrary, true);
}

// Deletes the selected node's permission without asking. Kind 0 sends "DELETE-FULL" for the whole
// function, other kinds "DELETE". The tree changes only after the server has accepted it.
void PrivilegesFunctions::OnDelete() {
    if (!ButtonUsable(*this, kPermissionDelete))
        return;
    ATreeCtrl& tree = CurrentTree();
    const TreeItem item = tree.GetSelectedItem();
    const auto node = NodeOf(tree, item);
    if (!node)
        return;
    RequestResult out;
    vorla::BeginServerWait();
    C0610Request::Instance().DeletePermission(out, library_, user_, userLibrary_, node->text15, node->text20,
                                              node->text40,
                                              kPermissionTabs[static_cast<std::size_t>(CurrentTab())].module,
                                              node->number73 == 0 ? "DELETE-FULL" : "DELETE");
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    LoadBranch(item, "", false);
}

// Shared by the three commands for a whole module. The button to check follows from `change`: a
// value other than "ALLOW-MOD" and "DENY-MOD" counts as delete all.
void PrivilegesFunctions::ModuleCommand(const char* question, const char* change) {
    const int button = std::string_view(change) == "ALLOW-MOD"  ? kPermissionAllowAll
                       : std::string_view(change) == "DENY-MOD" ? kPermissionDenyAll
                                                                : kPermissionDeleteAll;
    if (!ButtonUsable(*this, button))
        return;
    // Tab and module are fixed before the question, so the question, the change and the reload all
    // concern the same module.
    const int tab = CurrentTab();
    const std::string module = kPermissionTabs[static_cast<std::size_t>(tab)].module;
    // Only Yes changes the module: No and a closed box leave it.
    if (vorla::ShowMessageAnswer(this, question, "s", {module}) != cmd::Yes)
        return;
    ATreeCtrl& tree = Tree(tab);
    const auto node = NodeOf(tree, tree.GetSelectedItem());
    if (!node)
        return;
    RequestResult out;
    vorla::BeginServerWait();
    C0610Request::Instance().ChangePermission(out, library_, user_, userLibrary_, node->text20, node->text40,
                                              module, change);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    // The command can touch any node of the module, so the whole tree is loaded again and not just
    // one branch.
    LoadModule(tree, tab);
}

// Opens the sub-library dialog for the selected node. Most of the work is finding the two labels
// to show there, which depend on where the node stands in the tree.
void PrivilegesFunctions::OnModify() {
    if (!ButtonUsable(*this, kPermissionModify))
        return;
    ATreeCtrl& tree = CurrentTree();
    const TreeItem item = tree.GetSelectedItem();
    const auto node = NodeOf(tree, item);
    if (!node || node->text71 != "Y")
        return;
    const bool ownState = node->text70 == "1" || node->text70 == "2";
    const TreeItem parent = tree.GetParentItem(item);
    // A node near the root has no grandparent (or no parent): its label stays empty.
    const TreeItem functionItem =
        ownState && node->number73 != 1 ? (parent != 0 ? tree.GetParentItem(parent) : 0) : parent;
    const TreeItem subFunctionItem = ownState && node->number73 != 1 ? parent : item;
    const std::string functionLabel = functionItem != 0 ? tree.GetItemText(functionItem) : std::string();
    std::string subFunctionLabel;
    // Item 0 occurs only for a node with its own state that has no parent. It belongs to no
    // sub-function, so a general text is shown, or "Global" if the text table has none.
    if (subFunctionItem != 0) {
        subFunctionLabel = tree.GetItemText(subFunctionItem);
    } else if (vorla::TextTable* texts = vorla::GetTextTable()) {
        subFunctionLabel = texts->GetDialogText(Name(), "SubFunc", "");
    }
    if (subFunctionLabel.empty() && subFunctionItem == 0)
        subFunctionLabel = "Global";
    if (RunPrivilegesFuncsUpdate(this, library_, user_, userLibrary_, node->text20, node->text40,
                                 functionLabel, subFunctionLabel) != picklists::kAccepted)
        return;
    // A sub-library entry goes back with its sub-function; other nodes with their own
    // branch, in place.
    LoadBranch(item, "", false);
}

// Fetches the children of a node when the user opens it for the first time. The node is replaced
// by the server's new branch, and its successor is then opened in its place.
win::LResult PrivilegesFunctions::OnItemExpanding(win::WParam header, win::LParam) {
    if (rebuilding_ || header == 0)
        return 0;
    const auto& rec = *reinterpret_cast<const win::TreeViewNotify*>(header);
    if (rec.action != 2)
        return 0;
    auto* tree = dynamic_cast<ATreeCtrl*>(Item(rec.idFrom));
    if (tree == nullptr)
        return 0;
    const TreeItem item = rec.newItem;
    const auto node = NodeOf(*tree, item);
    // Only a node of kind 1 marked "N" that has no children yet is fetched; one that already has
    // them opens without a request.
    if (!node || node->number73 != 1 || node->text72 != "N" || tree->GetChildItem(item) != 0)
        return 0;
    // Reload takes the module from the current tab, so a node of another tab's tree would be asked
    // for in the wrong module.
    if (tree != &CurrentTree())
        return 0;
    if (NearStoreLimit(*tree)) {
        // The item belongs to the old tree and is gone after this, so the handler must not go on
        // with it.
        LoadModule(*tree, CurrentTab());
        return 0;
    }
    // Nothing was changed on the server and the node has not been touched, so the tree can stay as
    // it is after a failure.
    if (Reload(node->text20, node->text40, "", 1) != 0)
        return 0;
    const auto entries = PermissionEntriesOf(C0601Request::Instance());
    if (!entries) {
        TreeDamaged(*tree);
        return 0;
    }
    const TreeItem parent = tree->GetParentItem(item);
    const TreeItem sibling = tree->GetPrevSibling(item);
    RemoveItem(*tree, item);
    ReplaceBranch(*tree, parent, sibling, *entries, C0601Request::Instance().PositionToSelect());
    // The user asked to open the node: its new item opens without asking again.
    const TreeItem again = sibling != 0  ? tree->GetNextSibling(sibling)
                           : parent != 0 ? tree->GetChildItem(parent)
                                         : tree->GetRootItem();
    if (again != 0) {
        // Without the flag, this Expand would come back into this handler and could fetch the same
        // node again. Setting it to false afterwards is right because the handler does not get
        // here while it is set.
        rebuilding_ = true;
        tree->Expand(again, true);
        rebuilding_ = false;
    }
    return 0;
}

// --- Find ------------------------------------------------------------------------------

void PrivilegesFunctions::OnFind() {
    if (!ButtonUsable(*this, kPermissionFind) || !FindRunner())
        return;
    // The runner works on copies, so cancelling or entering an empty text leaves the last search
    // terms as they were.
    std::string text = findText_;
    bool matchCase = matchCase_, wholeString = wholeString_;
    if (FindRunner()(this, text, matchCase, wholeString) != picklists::kAccepted || text.empty())
        return;
    findText_ = text;
    matchCase_ = matchCase;
    wholeString_ = wholeString;
    // A new search takes the tree of the current tab and begins at its first root item; child 0
    // means that the root itself is tested first.
    searchTree_ = &CurrentTree();
    searchRoot_ = searchTree_->GetRootItem();
    searchChild_ = 0;
    if (SearchNext()) {
        EnableButton(kPermissionFindNext, true);
        return;
    }
    EndSearch("StringNotFound");
}

void PrivilegesFunctions::OnFindNext() {
    if (!ButtonUsable(*this, kPermissionFindNext) || findText_.empty() || searchTree_ == nullptr)
        return;
    if (SearchNext())
        return;
    EndSearch("FinishSearch");
}

// Shows the message and sets the search back to the start of the tree. It needs searchTree_, which
// OnFind sets and OnFindNext checks before coming here.
void PrivilegesFunctions::EndSearch(const char* message) {
    vorla::ShowMessage(this, message, "");
    searchRoot_ = searchTree_->GetRootItem();
    searchChild_ = 0;
    searchTree_->SetFocus();
    EnableButton(kPermissionFindNext, false);
}

// Finds the next match among the root items and their direct children; deeper levels are not
// searched. searchRoot_ and searchChild_ hold the next item to test, so the search can stop at a
// match and go on with the next call. With F1 (children A and B) and F2 the order is F1, A, B, F2.
bool PrivilegesFunctions::SearchNext() {
    ATreeCtrl& tree = *searchTree_;
    auto label = [&](TreeItem item) {
        std::string text;
        // The stored label comes first and the displayed text is used only when there is none. The
        // two can differ, because ReplaceBranch updates an anchor's stored label but not its
        // displayed text.
        if (tree.GetItemStoredText(item, text) == 0)
            text = tree.GetItemText(item);
        return text;
    };
    auto matches = [&](TreeItem item) {
        return picklists::LabelMatches(label(item), findText_, matchCase_, wholeString_);
    };
    auto show = [&](TreeItem found, TreeItem root) {
        // A child can be seen only if its root is open; for a match on a root item 0 is passed and
        // nothing is opened.
        if (root != 0)
            tree.Expand(root, true);
        tree.EnsureVisible(found);
        tree.SelectItem(found);
    };
    while (searchRoot_ != 0) {
        const TreeItem root = searchRoot_;
        if (searchChild_ == 0) {
            // The position moves on before the item is tested, so after a match the next call
            // starts behind it and does not find it again.
            searchChild_ = tree.GetChildItem(root);
            if (searchChild_ == 0)
                searchRoot_ = tree.GetNextSibling(root);
            if (matches(root)) {
                show(root, 0);
                return true;
            }
        }
        while (searchChild_ != 0) {
            const TreeItem child = searchChild_;
            searchChild_ = tree.GetNextSibling(child);
            // After the last child the search continues with the next root item; 0 there ends the
            // loop and the search.
            if (searchChild_ == 0)
                searchRoot_ = tree.GetNextSibling(root);
            if (matches(child)) {
                show(child, root);
                return true;
            }
        }
        if (searchRoot_ == root)
            searchRoot_ = tree.GetNextSibling(root);
    }
    return false;
}

// ---------------------------------------------------------------------------------------

int RunPrivilegesFunctions(win::Window* parent, std::string_view library, std::string_view user,
                           std::string_view userLibrary) {
    // Changes are saved one by one while the dialog is open, so there is no result to accept:
    // kCancelled comes back whether the dialog ran or its first request failed.
    int status = 0;
    PrivilegesFunctions dlg(parent, library, user, userLibrary, status);
    if (status != 0)
        return picklists::kCancelled;
    dlg.DoModal();
    return picklists::kCancelled;
}

int RunStaffFunctionPermissions(win::Window* parent, std::string_view library, std::string_view user) {
    std::string userLibrary;
    // The user library has to be known before the trees can be asked for; leaving this dialog
    // without accepting ends the command.
    if (RunPermissionInfo(parent, library, user, &userLibrary) != picklists::kAccepted)
        return picklists::kCancelled;
    return RunPrivilegesFunctions(parent, library, user, userLibrary);
}
