/*
 * Shows a record and what is linked to it as a tree filled from one server request. SetRecordKey
 * only stores which record is meant; Reload empties the control and fills it for that key, so a
 * new key needs both calls in that order. ExpandAll is the same reload with a flag that its node
 * callback reads. SelectItemByBlock works on the blocks stored with the items and needs no
 * request. The mouse handlers make the clicked tree the active pane and offer the menu.
 */
#include "catalog/editor/EditorTree.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "catalog/editor/RecordEditorFrame.h"
#include "commands/CommandDefs.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "platform/win/Frames.h"
#include "requests/ShellServices.h"
#include "shell/MenuResources.h"
#include "shell/OverviewTree.h"
#include "shell/Splitters.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::TreeItem;
using win::WParam;

namespace {

// The tree's right-button menu: EXPAND_ALL alone, captioned from the command definitions.
void RegisterExpandAllMenu() {
    // The static's initializer runs once per process, so creating a second tree doesn't register
    // the menu again.
    static const bool done = [] {
        RegisterMenuResource(EditorTree::kExpandAllMenu, [] {
            auto menu = std::make_unique<win::Menu>();
            menu->AppendItem(EditorTree::kExpandAllCommand, "EXPAND_ALL");
            return menu;
        });
        return true;
    }();
    (void)done;
}

// A block's text field up to its NUL, byte by byte.
std::string BlockText(std::span<const std::uint8_t> block, std::size_t from, std::size_t length) {
    if (block.size() <= from)
        return {};
    const auto* begin = reinterpret_cast<const char*>(block.data()) + from;
    // The length is cut to what the block holds: in a 20-byte block a key asked for from 11 with
    // length 101 reads 9 bytes. Without a NUL the text ends there.
    const std::size_t held = std::min(length, block.size() - from);
    return std::string(begin, std::find(begin, begin + held, '\0'));
}

}  // namespace

int EditorTreeImage(long index) {
    return index >= 0 && index < kTreeNodeImages ? static_cast<int>(index) : 0;
}

EditorTree::EditorTree() : ATreeView("RecordEditorTreeView") {}

EditorTree::~EditorTree() = default;

const win::MessageMap& EditorTree::ClassMessageMap() {
    static const win::MessageMap map{&ATreeView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::MouseActivate, &EditorTree::OnMouseActivate),
                                         win::MapMessage(win::msg::RButtonDown, &EditorTree::OnRButtonDown),
                                     }};
    return map;
}

bool EditorTree::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    // The pictures are registered before SetImageList asks for them by their ids.
    RegisterTreeNodeImages();
    RegisterExpandAllMenu();
    if (!ATreeView::CreateView(parent, id, rect))
        return false;
    // A picture that cannot be loaded fails the creation.
    return SetImageList(TreeNodeImageIds());
}

void EditorTree::SetRecordKey(const std::string& base, long number, int flag) {
    // Bases are cut to 31 characters, so a longer name passed in won't equal the one kept.
    ATreeView::SetRecordKey(base.substr(0, 31), number, flag);
    keyFlag_ = flag;
}

int EditorTree::Reload() {
    // Cleared before anything can fail, so an empty key or a failed request never leaves the
    // previous record's nodes on screen.
    ClearTree();
    if (RecordBase().empty() || RecordNumber() == 0)
        return 0;
    auto& request = requests::C1507Request::Instance();
    requests::RequestResult result;
    BeginServerWait();
    request.Execute(result, RecordBase(), RecordNumber());
    // Ends the wait before the status is tested, so it is over on both paths and before an error
    // is shown.
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 0;
    }
    const TreeItem selected =
        InsertOverviewNodes(*this, request.GetRecord(), [this](TreeItem item, TreeItem, const auto& node) {
            const int image = EditorTreeImage(node.image);
            SetItemImages(item, image, image);
            // Anything but "Y" in the leaf field gives the item an expand button, even if no child
            // follows.
            SetItemHasChildren(item, node.leaf != "Y");
            // Making an item visible opens its parents, which is how expandAll_ unfolds the whole
            // tree.
            if (node.visible == "Y" || expandAll_)
                EnsureVisible(item);
        });
    if (selected != 0)
        SelectItem(selected);
    // Set only on success; after a failed reload these still name the last record loaded.
    loadedBase_ = RecordBase();
    loadedNumber_ = RecordNumber();
    // Repeated once all nodes are in, because later nodes may have scrolled the selected one away.
    if (selected != 0)
        EnsureVisible(selected);
    return 1;
}

int EditorTree::ExpandAll() {
    expandAll_ = true;
    const int loaded = Reload();
    // Reset whatever the result, so the next plain Reload opens only the marked nodes.
    expandAll_ = false;
    return loaded;
}

bool EditorTree::SelectItemByBlock(std::span<const std::uint8_t> block) {
    // The type takes bytes 0 to 10 and the key bytes 11 to 111; the last byte, 112, isn't
    // compared.
    const std::string type = BlockText(block, kTypeOffset, kKeyOffset - kTypeOffset);
    const std::string key = BlockText(block, kKeyOffset, kBlockLength - 1 - kKeyOffset);
    const auto matches = [&](TreeItem item) {
        const auto* stored = ItemBlock(item);
        return stored != nullptr && BlockText(*stored, kKeyOffset, kBlockLength - 1 - kKeyOffset) == key &&
               BlockText(*stored, kTypeOffset, kKeyOffset - kTypeOffset) == type;
    };
    // The top nodes' children, theirs and theirs again: three levels below the root, depth first.
    std::function<TreeItem(TreeItem, int)> find = [&](TreeItem first, int depth) -> TreeItem {
        for (TreeItem item = first; item != 0; item = GetNextSibling(item)) {
            if (matches(item))
                return item;
            // Top items have depth 1, so their grandchildren at depth 3 are still compared but not
            // opened further.
            if (depth < 3)
                if (const TreeItem found = find(GetChildItem(item), depth + 1); found != 0)
                    return found;
        }
        return 0;
    };
    const TreeItem item = find(GetRootItem(), 1);
    if (item == 0)
        return false;
    Expand(item, true);
    EnsureVisible(item);
    return SelectItem(item);
}

LResult EditorTree::OnMouseActivate(WParam, LParam) {
    win::Window* parent = Parent();
    auto* frame = parent != nullptr ? dynamic_cast<RecordEditorFrame*>(parent->Parent()) : nullptr;
    // Noted before the click activates anything, so it tells whether this tree was inactive when
    // it was clicked.
    notActive_ = frame == nullptr || frame->GetActiveTree() != this;
    const LResult r = Default();
    // A refused activation leaves the active pane alone and sends no notice.
    if (r == win::ma::NoActivate || r == win::ma::NoActivateAndEat)
        return r;
    if (auto* splitter = dynamic_cast<MultiViewSplitter*>(parent); splitter != nullptr && splitter->IsWindow()) {
        splitter->ActivateView(*this);
        splitter->SendToDescendants(kOtherPaneActivated, 0, 0);
    }
    return r;
}

LResult EditorTree::OnRButtonDown(WParam, LParam l) {
    std::unique_ptr<win::Menu> menu = LoadMenuResource(kExpandAllMenu);
    win::Window* main = win::MainWindow();
    if (menu == nullptr || main == nullptr)
        return 0;
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(*menu, nullptr);
    menu->Enable(kExpandAllCommand, true);
    // The casts to short keep the sign: a low word of 0xFFF6 is -10, not 65526.
    const win::Point point{static_cast<short>(l & 0xFFFF), static_cast<short>((l >> 16) & 0xFFFF)};
    win::TrackPopupMenu(*menu, *main, ClientToScreen(point), false);
    return 0;
}

}  // namespace vorla::catalog
