/*
 * Fills and serves the tree of records linked to the active document. RefreshTree asks the server
 * for the entries, PlanNavigationNodes decides which are shown and under which parent, and
 * BuildFromEntries inserts them, each with a packed block holding its type and key. Opening a node
 * later unpacks that block and lets its type choose the frame call, so the tree works without the
 * server's reply. Dialogs and record creation come in through slots that other code sets. One tree
 * at a time is the active one, and the frame commands reach it through NavigateTree::Active.
 */
#include "catalog/records/items/NavigateTree.h"

#include <algorithm>
#include <cstdlib>

#include "catalog/editor/ATreeView.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/RequestResult.h"
#include "core/TextTable.h"
#include "forms/TransLogWindow.h"
#include "platform/win/Images.h"
#include "requests/ItemLookupServices.h"
#include "shell/MenuResources.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Set at the end of a successful CreateNavigateTree and cleared by the destructor only if it still
// names that tree, so an older tree going away does not unhook a newer one.
NavigateTree* g_active = nullptr;

// The slots are function statics, made on first use, so they can be filled at any point of the
// start-up. They are empty until then, and each user tests for that.
NavigateTree::DeleteCheckRunner& DeleteCheckSlot() {
    static NavigateTree::DeleteCheckRunner runner;
    return runner;
}
NavigateTree::HolOwnTextRunner& HolOwnTextSlot() {
    static NavigateTree::HolOwnTextRunner runner;
    return runner;
}
NavigateTree::HoldingsCreator& HoldingsCreatorSlot() {
    static NavigateTree::HoldingsCreator creator;
    return creator;
}

// Cuts blanks and zero bytes at the end only; leading blanks stay, so a shifted code does not
// match.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// A missing or empty list means no restriction: every code is held. Only a list with entries can
// hide a library.
bool Holds(const std::vector<std::string>* list, const std::string& code) {
    return list == nullptr || list->empty() || std::find(list->begin(), list->end(), code) != list->end();
}

}  // namespace

// --- The display rule ------------------------------------------------------------------------------

std::vector<NavigationNode> PlanNavigationNodes(const std::vector<TreeEntry>& entries,
                                                const NavigationLibraries& libraries) {
    // One pass in entry order, with each parent looked up among the nodes already shown. Shown
    // entries at levels 0, 1, 2, 1 become nodes 0 to 3 with parents -1, 0, 1, 0: the last one
    // finds node 0 at level 0, and setting it drops the level 2 slot.
    std::vector<NavigationNode> nodes;
    // The last node shown at each level (an index into nodes; -1 none yet).
    std::vector<int> lastAtLevel;
    std::string topLibrary;
    // Entries of other types have no rule of their own and share the fate of the entry just before
    // them, whatever its level.
    bool previousShown = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TreeEntry& e = entries[i];
        const long level = e.level;
        const std::string library = Trimmed(e.recordKey.substr(0, std::min<std::size_t>(5, e.recordKey.size())));
        const std::string type = Trimmed(e.linkKind);
        bool shown = false;
        if (level <= 0) {
            shown = libraries.known && libraries.known(library);
            // A hidden root empties topLibrary, which hides the ADM and HOL-LIB entries that
            // follow, and the other types follow suit. So nothing below a hidden root is hung
            // under the root shown before it.
            topLibrary = shown ? library : std::string();
        } else if (type == "ADM") {
            shown = !topLibrary.empty() && Holds(libraries.admLibraries ? libraries.admLibraries(topLibrary) : nullptr,
                                                 library);
        } else if (type == "HOL-LIB") {
            shown = !topLibrary.empty() && Holds(libraries.holLibraries ? libraries.holLibraries(topLibrary) : nullptr,
                                                 library);
        } else {
            shown = previousShown;
        }
        int parent = -1;
        if (shown && level > 0) {
            // An entry needs a shown node exactly one level up. Level 3 straight after level 1 has
            // none and is dropped, and so are the entries of other types that follow it.
            const std::size_t up = static_cast<std::size_t>(level - 1);
            if (up >= lastAtLevel.size() || lastAtLevel[up] < 0)
                shown = false;
            else
                parent = lastAtLevel[up];
        }
        previousShown = shown;
        if (!shown)
            continue;
        const std::size_t at = static_cast<std::size_t>(std::max(0L, level));
        // A node hides the deeper levels' last nodes: the next deeper entry needs a new parent.
        lastAtLevel.resize(at + 1, -1);
        lastAtLevel[at] = static_cast<int>(nodes.size());
        nodes.push_back({static_cast<int>(i), parent});
    }
    return nodes;
}

// The functions keep a reference to the tables, so the result must not be used after the tables
// are gone. BuildFromEntries uses it only within its call.
NavigationLibraries NavigationLibrariesOf(const CatalogTables& tables) {
    NavigationLibraries l;
    l.known = [&tables](const std::string& code) { return !code.empty() && tables.FindTables(code) != nullptr; };
    l.admLibraries = [&tables](const std::string& code) -> const std::vector<std::string>* {
        const LibraryTables* t = tables.FindTables(code);
        // Points into the tables, without a copy. The null for an unknown library reads as no
        // restriction in Holds.
        return t != nullptr ? &t->admLibraries : nullptr;
    };
    l.holLibraries = [&tables](const std::string& code) -> const std::vector<std::string>* {
        const LibraryTables* t = tables.FindTables(code);
        return t != nullptr ? &t->holLibraries : nullptr;
    };
    return l;
}

// --- Node blocks -----------------------------------------------------------------------------------

std::vector<std::uint8_t> NavigationBlock::Pack() const {
    // Fixed layout: type, key, then one byte for the flag. The zero fill and the limit of size - 1
    // leave each text with a closing zero byte; a longer text is cut.
    std::vector<std::uint8_t> bytes(kSize, 0);
    std::copy_n(type.begin(), std::min(type.size(), kTypeSize - 1), bytes.begin());
    std::copy_n(key.begin(), std::min(key.size(), kKeySize - 1), bytes.begin() + kTypeSize);
    bytes[kTypeSize + kKeySize] = noChildren ? 1 : 0;
    return bytes;
}

NavigationBlock NavigationBlock::Unpack(const std::vector<std::uint8_t>& bytes) {
    NavigationBlock b;
    // A block that is too short gives a default one, which matches none of the types tested for.
    if (bytes.size() < kSize)
        return b;
    auto text = [&](std::size_t at, std::size_t size) {
        std::string s(reinterpret_cast<const char*>(bytes.data()) + at, size);
        // Without a zero byte find gives npos, and substr then takes the whole field.
        return s.substr(0, s.find('\0'));
    };
    b.type = text(0, kTypeSize);
    b.key = text(kTypeSize, kKeySize);
    b.noChildren = bytes[kTypeSize + kKeySize] != 0;
    return b;
}

// Reads a number from a fixed-width field of the key and skips blanks: "   42" gives 42 and "12A"
// gives 0. A missing field, a bad one and a true zero all come out as 0, which callers take as no
// number. The first test also keeps substr from throwing on a short key.
long NavigationBlock::Number(std::size_t at, std::size_t width) const {
    if (at >= key.size())
        return 0;
    const std::string field = key.substr(at, width);
    long value = 0;
    for (char c : field) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > 999999999)
            return 0;
    }
    return value;
}

// A key that ends before the field gives an empty text; one that ends inside it gives the part
// that is there.
std::string NavigationBlock::Text(std::size_t at, std::size_t width) const {
    return at >= key.size() ? std::string() : Trimmed(key.substr(at, width));
}

// --- The tree --------------------------------------------------------------------------------------

NavigateTree::NavigateTree() : ABaseNavigateTree("NavigateTree") {}

NavigateTree::~NavigateTree() {
    if (g_active == this)
        g_active = nullptr;
}

NavigateTree* NavigateTree::Active() {
    return g_active;
}

// Setting a runner replaces the one before. An empty DeleteCheckRunner means that a deletion
// needing the check does not go ahead.
void NavigateTree::SetDeleteCheckRunner(DeleteCheckRunner runner) { DeleteCheckSlot() = std::move(runner); }
void NavigateTree::SetHolOwnTextRunner(HolOwnTextRunner runner) { HolOwnTextSlot() = std::move(runner); }
void NavigateTree::SetHoldingsCreator(HoldingsCreator creator) { HoldingsCreatorSlot() = std::move(creator); }

// The base class's map comes first in the chain, so messages not listed here are still looked up
// there.
const win::MessageMap& NavigateTree::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseNavigateTree::ClassMessageMap(),
        {
            win::MapMessage(win::msg::LButtonDblClk, &NavigateTree::OnLButtonDblClk),
            win::MapMessage(win::msg::RButtonDown, &NavigateTree::OnRButtonDown),
            win::MapMessage(win::msg::MouseActivate, &NavigateTree::OnMouseActivate),
        }};
    return map;
}

bool NavigateTree::CreateNavigateTree(win::Window& parent, int id, const win::Rect& rect) {
    // The images are registered before SetImageList asks for them. The tree becomes the active one
    // only as the last step, so a failed creation is never reachable through Active.
    RegisterTreeNodeImages();
    if (!CreateTree(parent, id, rect))
        return false;
    // A picture that cannot be loaded fails the creation.
    if (!SetImageList(TreeNodeImageIds()))
        return false;
    g_active = this;
    return true;
}

// Lists the nodes from top to bottom, each parent before its children, with a stack of its own in
// place of recursion. Roots A (with children B and C) and D give A, B, C, D.
std::vector<win::TreeItem> NavigateTree::Nodes() const {
    std::vector<win::TreeItem> out;
    std::vector<win::TreeItem> stack;
    for (win::TreeItem item = GetRootItem(); item != 0; item = GetNextSibling(item)) stack.push_back(item);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        const win::TreeItem item = stack.back();
        stack.pop_back();
        out.push_back(item);
        std::vector<win::TreeItem> children;
        for (win::TreeItem c = GetChildItem(item); c != 0; c = GetNextSibling(c)) children.push_back(c);
        // Pushed in reverse, so that the first child is taken off the stack first.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return out;
}

// No item, or an item without a block, gives a default block, so callers can test the type without
// a null check.
NavigationBlock NavigateTree::BlockOf(win::TreeItem item) const {
    const std::vector<std::uint8_t>* block = item != 0 ? ItemBlock(item) : nullptr;
    return block != nullptr ? NavigationBlock::Unpack(*block) : NavigationBlock();
}

void NavigateTree::BuildFromEntries(const std::vector<TreeEntry>& entries, long selectIndex) {
    // Cleared before the tables are looked up: without tables the tree ends up empty and does not
    // keep the former record's nodes.
    ClearTree();
    if (const CatalogTables* tables = GetCatalogTables())
        BuildFromEntries(entries, selectIndex, NavigationLibrariesOf(*tables));
}

// items runs parallel to nodes, so a parent index from the plan serves for both. The plan names
// only earlier nodes as parents, so the parent's item exists by the time a child is inserted.
void NavigateTree::BuildFromEntries(const std::vector<TreeEntry>& entries, long selectIndex,
                                    const NavigationLibraries& libraries) {
    ClearTree();
    const std::vector<NavigationNode> nodes = PlanNavigationNodes(entries, libraries);
    std::vector<win::TreeItem> items;
    items.reserve(nodes.size());
    std::vector<bool> parents(nodes.size(), false);
    for (const NavigationNode& node : nodes)
        if (node.parent >= 0)
            parents[static_cast<std::size_t>(node.parent)] = true;
    win::TreeItem select = 0;
    std::vector<win::TreeItem> scrollTo;
    for (const NavigationNode& node : nodes) {
        const TreeEntry& e = entries[static_cast<std::size_t>(node.entry)];
        const win::TreeItem parent = node.parent < 0 ? win::TreeView::kRoot : items[static_cast<std::size_t>(node.parent)];
        const win::TreeItem item = InsertItem(e.text, parent);
        items.push_back(item);
        // An image outside the list leaves the node without a picture.
        if (e.number >= 0 && e.number < kImages)
            SetItemImages(item, static_cast<int>(e.number), static_cast<int>(e.number));
        NavigationBlock block;
        block.type = Trimmed(e.linkKind);
        block.key = e.recordKey;
        block.noChildren = IsYes(e.firstFlag);
        const std::vector<std::uint8_t> bytes = block.Pack();
        SetItemBlock(item, e.recordKey, bytes.data(), bytes.size());
        // selectIndex counts the server's entries from 1, not the shown nodes: 3 means entries[2].
        // With 0, or with an entry that is not shown, nothing is selected.
        if (node.entry + 1 == selectIndex)
            select = item;
        if (IsYes(e.secondFlag))
            scrollTo.push_back(item);
    }
    // Only nodes with children below them have anything to open.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (parents[i])
            Expand(items[i], true);
    // Scrolling waits until all nodes are inserted and opened, since either would still move the
    // rows.
    for (win::TreeItem item : scrollTo) EnsureVisible(item);
    if (select != 0)
        SelectItem(select);
}

// Calls that arrive during a load are folded into a single further load, however many there were.
void NavigateTree::RefreshTree() {
    // The request of the reload under way is still waiting for its reply: this one
    // follows it, with the document active then.
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    bool answered = true;
    // After a failed request the waiting one is dropped, so the user does not get the same error
    // again at once.
    do {
        refreshAgain_ = false;
        answered = LoadLinkedRecords();
    } while (refreshAgain_ && answered);
    refreshAgain_ = false;
    refreshing_ = false;
}

// Returns false only when the server request failed. No active document, or a record without a
// number, leaves the tree empty and counts as answered.
bool NavigateTree::LoadLinkedRecords() {
    ClearTree();
    CatalogMainFrame* frame = GetCatalogMainFrame();
    CatalogDocument* document = frame != nullptr ? frame->Workspace().GetActiveDocument() : nullptr;
    if (document == nullptr)
        return true;
    std::string base;
    const long number = document->GetBaseAndNumber(base);
    if (number == 0)
        return true;
    RequestResult out;
    BeginServerWait();
    C1506Request& request = C1506Request::Instance();
    request.Execute(out, base, number);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    BuildFromEntries(request.Entries(), request.CurrentEntry());
    return true;
}

// Serves the availability of the frame commands: 1 asks for any selected node, 2 for a selected
// BIB node. Other kinds are refused.
bool NavigateTree::QueryState(int kind) const {
    const win::TreeItem item = GetSelectedItem();
    if (kind == 1)
        return item != 0;
    if (kind == 2)
        return item != 0 && BlockOf(item).type == "BIB";
    return false;
}

// Returns 0 when no record was settled on; the caller then opens nothing.
int NavigateTree::ResolveItemLink(const std::string& library, const std::string& secondLibrary, long secondNumber,
                                  long& admNumber) {
    // The shared look-up: asks "BIBHasITMLink" when the server wants a confirmation.
    return requests::FindAdmDocument(this, library, secondLibrary, secondNumber, admNumber);
}

void NavigateTree::OpenSelectedNode() {
    const win::TreeItem item = GetSelectedItem();
    if (item == 0)
        return;
    // A copy, taken first: RefreshTree below clears the tree, after which the item is no longer
    // valid, but type and key are still needed.
    const NavigationBlock block = BlockOf(item);
    CatalogMainFrame* frame = GetCatalogMainFrame();
    if (frame == nullptr)
        return;
    // Most keys start with a library of 5 characters and a number of 9 digits: "AAA01000000123" is
    // library AAA01, record 123. What follows from position 14 depends on the type; HOL-LIB keys
    // differ and are read in CreateHoldings.
    const std::string library = block.Text(0, 5);
    long number = block.Number(5, 9);
    const std::string& type = block.type;
    // Number 0 on these types means the administrative record is not known yet. It is looked up
    // from the second library at 14 and the second number at 19.
    const bool resolve = number == 0 && (type == "ITEMS" || type == "ADM");
    if (resolve) {
        if (ResolveItemLink(library, block.Text(14, 5), block.Number(19, 9), number) == 0)
            return;
        // The look-up may have changed the links, so the tree is read again before the frame is
        // asked to open anything.
        RefreshTree();
    }
    if (type == "ITEMS" || type == "Z30") {
        // A Z30 node names one item by the 6 digits at 14; an ITEMS node passes 0 for no
        // particular item. HOL-ITEMS and MEX below work the same way.
        frame->ShowAdmItems(library, number, type == "Z30" ? block.Number(14, 6) : 0);
    } else if (type == "OBJECTS") {
        frame->ShowHoldings(library, block.Text(14, 5), block.Number(19, 9), block.Number(28, 6));
    } else if (type == "HOL-ITEMS" || type == "MEX") {
        frame->ShowHoldingsItems(library, number, type == "MEX" ? block.Number(14, 6) : 0);
    } else if (type == "ADM" || type == "BIB" || type == "HOL") {
        frame->OpenDocument(4, "", library, number, 0);
    } else if (type == "HOL-LIB") {
        CreateHoldings(block);
    }
}

void NavigateTree::CreateHoldings(const NavigationBlock& block) {
    // The key of a HOL-LIB node holds two libraries before the number: "AAA01BBB60000000123" gives
    // AAA01, BBB60 and 123.
    const std::string library = block.Text(0, 5);
    const std::string holLibrary = block.Text(5, 5);
    const long bibNumber = block.Number(10, 9);
    std::string activate;
    ReadProgramSetting("HolOwnTextDefaults", "Activate", "N", activate, 2, 1, 0);
    std::string text;
    // Without the setting no dialog appears and the record is made with an empty text. With it, a
    // missing runner counts the same as a cancelled dialog.
    if (IsYes(activate)) {
        HolOwnTextRunner& runner = HolOwnTextSlot();
        if (!runner || runner(this, holLibrary, text) != 1)
            return;
    }
    HoldingsCreator& create = HoldingsCreatorSlot();
    CatalogMainFrame* frame = GetCatalogMainFrame();
    if (!create || frame == nullptr)
        return;
    long newNumber = 0;
    // The creator reports its own errors, so a result other than 0 just ends the command here.
    if (create(library, bibNumber, holLibrary, text, frame->GetAdminLibrary(), newNumber) != 0)
        return;
    frame->OpenDocument(4, "", library, newNumber, 0);
}

// Returns 1 only when the server has carried out the deletion; refusals, errors and a cancelled
// check give 0. The record comes from the first root node, which has to be a BIB.
int NavigateTree::DeleteDocument() {
    const win::TreeItem first = GetRootItem();
    if (first == 0)
        return 0;
    const NavigationBlock block = BlockOf(first);
    if (block.type != "BIB")
        return 0;
    const std::string library = block.Text(0, 5);
    const long number = block.Number(5, 9);
    if (ShowMessage(this, "DeleteDoc", "d", {number}) != 1)
        return 0;
    C1505Request& request = C1505Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The first call passes false, so a record with linked records or check codes comes back for a
    // decision and is not deleted.
    request.Execute(out, library, number, false);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    // Deleted only when the server reports neither linked records nor check codes.
    if (request.Linked().empty() && request.CheckCodes().Count() == 0)
        return 1;
    DeleteCheckRunner& check = DeleteCheckSlot();
    // The user has to accept the findings; without a runner nobody can, and the record stays.
    if (!check || check(this, library) != 1)
        return 0;
    BeginServerWait();
    // The same request with true goes ahead in spite of the findings just accepted.
    request.Execute(out, library, number, true);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    return 1;
}

void NavigateTree::CloseDeletedDocuments(EditorWorkspace& workspace, CatalogDocument* deleted) {
    // Found before any closes: closing one window may activate another.
    std::vector<CatalogDocument*> gone;
    if (deleted != nullptr)
        gone.push_back(deleted);
    // Reads the links left in the shared request by the last deletion, so this has to run before
    // C1505Request is used again.
    for (const LinkedDocument& link : C1505Request::Instance().Linked()) {
        const std::string& base = link.base;
        if (base.empty() || link.number <= 0)
            continue;
        CatalogDocument* document = workspace.FindDocument(base, link.number);
        // A document named twice, or linked and also the deleted one, is kept once; otherwise
        // CloseDocument would get a pointer to a window already closed.
        if (document != nullptr && std::find(gone.begin(), gone.end(), document) == gone.end())
            gone.push_back(document);
    }
    for (CatalogDocument* document : gone)
        workspace.CloseDocument(document);
}

void NavigateTree::OnDoubleClickNode(win::TreeItem item) {
    if (item == 0 || item != GetSelectedItem())
        return;
    const NavigationBlock block = BlockOf(item);
    // Opening these nodes would create a holdings record or start a look-up for the missing
    // number. A double click does neither; the EditNode command does.
    if (block.type == "HOL-LIB" || (block.type == "ADM" && block.Number(5, 9) == 0))
        return;
    OpenSelectedNode();
    SetFocus();
}

win::LResult NavigateTree::OnLButtonDblClk(win::WParam, win::LParam l) {
    // The casts through short keep the sign: 0xFFFF becomes -1, not 65535, as can happen with
    // several screens.
    const win::Point point{static_cast<int>(static_cast<short>(l & 0xFFFF)),
                           static_cast<int>(static_cast<short>((l >> 16) & 0xFFFF))};
    const win::TreeItem item = HitTest(point);
    // Only a click on the text of the selected node counts.
    if (item != 0 && GetItemTextRect(item).Contains(point))
        OnDoubleClickNode(item);
    return 0;
}

win::LResult NavigateTree::OnRButtonDown(win::WParam, win::LParam l) {
    const win::Point point{static_cast<int>(static_cast<short>(l & 0xFFFF)),
                           static_cast<int>(static_cast<short>((l >> 16) & 0xFFFF))};
    // The node under the pointer is selected before the menu opens, because the menu's commands
    // act on the selection. A click on empty space leaves the selection alone.
    if (const win::TreeItem item = HitTest(point))
        SelectItem(item);
    // The frame's NAVIGATE menu, its commands going to the main window.
    if (CatalogMainFrame* frame = GetCatalogMainFrame())
        TrackFrameMenuPopup(*frame, 100, "NAVIGATE", ClientToScreen(point));
    return 0;
}

// A click in the tree makes its row of the left column the active pane: the frame's
// splitter activates the column, the column's splitter the tree's row below the tabs.
win::LResult NavigateTree::OnMouseActivate(win::WParam, win::LParam) {
    const win::LResult answer = Default();
    if (answer == win::ma::NoActivate || answer == win::ma::NoActivateAndEat)
        return answer;
    // The tree fills the pane that stands in the column's row.
    win::Window* pane = Parent();
    // The dynamic casts give null when the tree stands in some other kind of parent. Each
    // splitter's step is then skipped, and the answer is returned all the same.
    auto* column = pane != nullptr ? dynamic_cast<TreeSplitter*>(pane->Parent()) : nullptr;
    auto* outer = column != nullptr ? dynamic_cast<TreeSplitter*>(column->Parent()) : nullptr;
    if (outer != nullptr && outer->IsWindow() && outer->GetPane(0, 0) != nullptr) {
        outer->SetActivePane(0, 0, nullptr);
        outer->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 1);
    }
    if (column != nullptr && column->IsWindow() && column->GetPane(1, 0) != nullptr) {
        column->SetActivePane(1, 0, nullptr);
        column->SendToDescendants(shellmsg::kPaneFocusChanged, 0, 0);
        column->SetHighlight(true);
        column->RedrawSplitBars();
    }
    return answer;
}

// --- The pane below the tabs ----------------------------------------------------------------------

namespace {

// The frame's pane under the main tabs, filled by the navigation tree.
class NavigationPane : public AGenView {
  protected:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&AGenView::ClassMessageMap(),
                                         {
                                             win::MapMessage(win::msg::Create, &NavigationPane::OnCreate),
                                             win::MapMessage(win::msg::Size, &NavigationPane::OnSize),
                                         }};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnCreate(win::WParam, win::LParam) {
        // The default handling runs first, so the pane is set up before it gets a child. If the
        // tree cannot be made, the pane itself is still created and stays empty.
        const win::LResult result = Default();
        if (tree_.CreateNavigateTree(*this, 2019, ClientRect()))
            tree_.Show(true);
        return result;
    }
    win::LResult OnSize(win::WParam, win::LParam) {
        const win::LResult result = Default();
        // The size message can arrive before the tree's window exists, or when its creation
        // failed.
        if (tree_.IsWindow())
            tree_.Move(ClientRect());
        return result;
    }

    // Held by value, so the tree goes away with its pane, and its destructor then clears the
    // active tree.
    NavigateTree tree_;
};

}  // namespace

// --- Frame commands --------------------------------------------------------------------------------

void ReloadNavigateTree() {
    // Does nothing while there is no tree, so it can be handed out as a plain callback.
    if (NavigateTree* tree = NavigateTree::Active())
        tree->RefreshTree();
}

void RegisterNavigationCommands() {
    CatalogMainFrame::SetNavigationPaneHooks(
        {[] { return std::unique_ptr<AGenView>(std::make_unique<NavigationPane>()); }, [] { ReloadNavigateTree(); }});
    RegisterCatalogCommandHandler(catcmd::EditNode, {[] {
                                                         NavigateTree* tree = NavigateTree::Active();
                                                         return tree != nullptr && tree->QueryState(1);
                                                     },
                                                     [] {
                                                         if (NavigateTree* tree = NavigateTree::Active())
                                                             tree->OpenSelectedNode();
                                                     }});
    RegisterCatalogCommandHandler(catcmd::DeleteTotalBib, {[] {
                                                               NavigateTree* tree = NavigateTree::Active();
                                                               return tree != nullptr && tree->QueryState(2);
                                                           },
                                                           [] {
                                                               NavigateTree* tree = NavigateTree::Active();
                                                               CatalogMainFrame* frame = GetCatalogMainFrame();
                                                               // Documents are closed only after a confirmed
                                                               // deletion; a refused or failed one leaves the
                                                               // workspace and the tree as they were.
                                                               if (tree == nullptr || frame == nullptr ||
                                                                   tree->DeleteDocument() != 1)
                                                                   return;
                                                               // The deleted record and the records it
                                                               // touched leave the workspace.
                                                               NavigateTree::CloseDeletedDocuments(
                                                                   frame->Workspace(),
                                                                   frame->Workspace().GetActiveDocument());
                                                               // Comes after the closing, so the tree is built for
                                                               // the document that is active then.
                                                               tree->RefreshTree();
                                                           }});
}

}  // namespace vorla::catalog
