/*
 * Extends a navigation tree with item dragging, help, a switchable reading direction and a search
 * by stored data. Messages reach the handlers through a map chained to the base class's map. A
 * drag starts from a tree notification, is remembered in dragged_, and is reported to the host
 * window once at its start and again on each mouse move while it lasts.
 */
#include "catalog/editor/ATreeView.h"

#include <algorithm>

#include "forms/ABaseView.h"
#include "forms/MainStatusBar.h"
#include "platform/win/Images.h"
#include "platform/win/Splitter.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::TreeItem;
using win::WParam;

// RegisterTreeNodeImages loads every id listed here, so an id added to this list belongs in that
// one too.
const std::vector<int>& TreeNodeImageIds() {
    static const std::vector<int> ids{404, 400, 406, 403, 401, 407, 409, 410, 411, 413, 412, 415, 3140, 3141};
    return ids;
}

void RegisterTreeNodeImages() {
    // The node pictures come with the installation (made from the icon theme).
    LoadShellImages({400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 3140, 3141});
}

ATreeView::ATreeView(std::string_view name) : ABaseNavigateTree(name), viewName_(name) {}

ATreeView::~ATreeView() = default;

const win::MessageMap& ATreeView::ClassMessageMap() {
    static const win::MessageMap map{&ABaseNavigateTree::ClassMessageMap(),
                                     {
                                         win::MapMessage(kRelayoutMessage, &ATreeView::OnRelayout),
                                         win::MapMessage(win::msg::Help, &ATreeView::OnHelpMessage),
                                         win::MapMessage(win::msg::MouseMove, &ATreeView::OnMouseMoveMessage),
                                         win::MapReflectNotify(win::notify::TreeBeginDrag,
                                                               &ATreeView::OnBeginItemDrag),
                                     }};
    return map;
}

bool ATreeView::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    // The styles below are changed on the existing window, so creation has to succeed first.
    if (!CreateTree(parent, id, rect))
        return false;
    namespace style = win::style;
    ModifyStyle(0, style::Border | style::TreeHasButtons | style::TreeHasLines | style::TreeLinesAtRoot |
                       style::TreeShowSelAlways);
    // Items move between the record trees only by dragging them.
    SetDragEnabled(true);
    return true;
}

void ATreeView::SetRecordKey(const std::string& base, long number, int) {
    recordBase_ = base;
    recordNumber_ = number;
}

// Searches depth first, testing an item before its children and those before its next sibling; the
// recursion is as deep as the tree. The block matches as a prefix: {1, 2} finds an item storing
// {1, 2, 3}, but not one storing {1}.
TreeItem ATreeView::FindByBlock(TreeItem from, std::span<const std::uint8_t> block) const {
    for (TreeItem item = from; item != 0; item = GetNextSibling(item)) {
        if (const auto* stored = ItemBlock(item);
            stored != nullptr && stored->size() >= block.size() &&
            std::equal(block.begin(), block.end(), stored->begin()))
            return item;
        if (TreeItem found = FindByBlock(GetChildItem(item), block))
            return found;
    }
    return 0;
}

bool ATreeView::SelectItemByBlock(std::span<const std::uint8_t> block) {
    // An empty block is a prefix of any stored block and would select the first item that has one.
    if (block.empty())
        return false;
    const TreeItem item = FindByBlock(GetRootItem(), block);
    return item != 0 && SelectItem(item);
}

// Steps over any number of nested splitters to the first other ancestor, or returns null when
// there is none.
win::Window* ATreeView::DragHost() const {
    win::Window* window = Parent();
    while (window != nullptr && dynamic_cast<win::Splitter*>(window) != nullptr)
        window = window->Parent();
    return window;
}

void ATreeView::BeginItemDrag(TreeItem item) {
    if (item == 0 || Dragging())
        return;
    BeginDrag(item);
    // BeginDrag may leave the tree without a drag; then no item is recorded and the host hears
    // nothing.
    if (!Dragging())
        return;
    dragged_ = item;
    // The host gets the address as a win::Window pointer, the type it must cast back to, since the
    // base subobject's address can differ from this.
    if (win::Window* host = DragHost())
        host->Send(kBeginDragMessage, reinterpret_cast<WParam>(static_cast<win::Window*>(this)),
                   static_cast<LParam>(item));
}

void ATreeView::OnBeginItemDrag(win::NotifyHeader& header, LResult& result) {
    BeginItemDrag(static_cast<const win::TreeViewNotify&>(header).newItem);
    result = 0;
}

LResult ATreeView::OnMouseMoveMessage(WParam w, LParam l) {
    if (Dragging() && dragged_ != 0) {
        // Going through short keeps the sign: 0xFFFF becomes -1, a position left of or above the
        // client area.
        const int x = static_cast<short>(l & 0xFFFF);
        const int y = static_cast<short>((l >> 16) & 0xFFFF);
        // The position is sent as a sum, so a negative x borrows from the upper half: x = -1, y =
        // 2 gives 131071, or 0x1FFFF.
        if (win::Window* host = DragHost())
            host->Send(kDragOverMessage, static_cast<WParam>(x + y * 65536), static_cast<LParam>(dragged_));
    } else {
        // The first mouse move after a drag has ended forgets its item.
        dragged_ = 0;
    }
    // The dragged item's picture follows the cursor over the tree's drop targets.
    return ABaseNavigateTree::OnMouseMove(w, l);
}

LResult ATreeView::OnRelayout(WParam, LParam l) {
    // A language change names its reading direction: the tree follows it.
    if (l == 'R')
        ModifyStyleEx(0, win::style::ExRtlReading);
    else if (l == 'L')
        ModifyStyleEx(win::style::ExRtlReading, 0);
    // Texts are refreshed for any value of l, even one that leaves the direction alone.
    RefreshTexts();
    return 1;
}

LResult ATreeView::OnHelpMessage(WParam, LParam l) {
    // When no help is shown for this view's name, the message goes on to default handling.
    if (!ShowNamedViewHelp(this, viewName_, reinterpret_cast<const win::HelpInfo*>(l)))
        return Default();
    return 0;
}

}  // namespace vorla::catalog
