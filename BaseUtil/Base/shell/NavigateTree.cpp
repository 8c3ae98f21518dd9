#include "shell/NavigateTree.h"

#include <algorithm>
#include <functional>
#include <charconv>

#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "forms/ABaseFormView.h"
#include "forms/ABaseView.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/Splitter.h"
#include "shell/MainTabView.h"
#include "shell/OverviewExpand.h"
#include "shell/Splitters.h"

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::TreeItem;
using win::WParam;

ABaseNavigateTree::ABaseNavigateTree(std::string_view name)
    : ABaseSwitchTree(name) {}

ABaseNavigateTree::~ABaseNavigateTree() = default;

const win::MessageMap& ABaseNavigateTree::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseSwitchTree::ClassMessageMap(),
        {
            win::MapReflectNotify(win::notify::TreeItemExpanding, &ABaseNavigateTree::OnExpanding),
            win::MapReflectNotify(win::notify::TreeBeginDrag, &ABaseNavigateTree::OnBeginDrag),
            win::MapMessage(win::msg::MouseMove, &ABaseNavigateTree::OnMouseMove),
            win::MapMessage(win::msg::LButtonUp, &ABaseNavigateTree::OnLButtonUp),
            win::MapMessage(win::msg::KeyDown, &ABaseNavigateTree::OnKeyDownMessage),
            win::MapMessage(win::msg::Char, &ABaseNavigateTree::OnChar),
        }};
    return map;
}

bool ABaseNavigateTree::CreateTree(win::Window& parent, int id, const win::Rect& rect) {
    return ABaseSwitchTree::CreateTree(parent, id, rect);
}

int ABaseNavigateTree::SlotOf(TreeItem item) const {
    if (item == 0) {
        return -1;
    }
    const std::uintptr_t data = GetItemData(item);
    if (data == 0 || data > static_cast<std::uintptr_t>(kSlotCount)) {
        return -1;
    }
    const int slot = static_cast<int>(data) - 1;
    return static_cast<size_t>(slot) < slots_.size() && slots_[static_cast<size_t>(slot)].used ? slot : -1;
}

bool ABaseNavigateTree::SetItemBlock(TreeItem item, std::string_view key, const void* block, size_t length) {
    if (item == 0) {
        return false;
    }
    // Slots below firstFree_ are all taken, so the scan starts there.
    auto free = std::find_if(slots_.begin() + firstFree_, slots_.end(), [](const Slot& s) { return !s.used; });
    if (free == slots_.end()) {
        if (slots_.size() >= static_cast<size_t>(kSlotCount)) {
            firstFree_ = kSlotCount;
            return false;
        }
        slots_.emplace_back();
        free = slots_.end() - 1;
    }
    firstFree_ = static_cast<int>(free - slots_.begin()) + 1;
    free->used = true;
    free->key.assign(key);
    free->hasBlock = block != nullptr;
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    free->block = block != nullptr ? std::vector<std::uint8_t>(bytes, bytes + length) : std::vector<std::uint8_t>{};
    SetItemData(item, static_cast<std::uintptr_t>(free - slots_.begin()) + 1);
    return true;
}

int ABaseNavigateTree::GetItemKey(TreeItem item, std::string& key) const {
    const int slot = SlotOf(item);
    if (slot < 0) {
        return 0;
    }
    key = slots_[static_cast<size_t>(slot)].key;
    return 1;
}

const std::vector<std::uint8_t>* ABaseNavigateTree::ItemBlock(TreeItem item) const {
    const int slot = SlotOf(item);
    if (slot < 0 || !slots_[static_cast<size_t>(slot)].hasBlock) {
        return nullptr;
    }
    return &slots_[static_cast<size_t>(slot)].block;
}

int ABaseNavigateTree::GetItemBlock(TreeItem item, std::span<std::uint8_t> out) const {
    const auto* block = ItemBlock(item);
    if (block == nullptr) {
        return 0;
    }
    // Never more than the caller has room for.
    std::copy_n(block->begin(), std::min(block->size(), out.size()), out.begin());
    return 1;
}

void ABaseNavigateTree::MarkSubtree(TreeItem item) {
    if (item == 0) {
        return;
    }
    if (const int slot = SlotOf(item); slot >= 0) {
        slots_[static_cast<size_t>(slot)].mark = true;
    }
    for (TreeItem child = GetChildItem(item); child != 0; child = GetNextSibling(child)) {
        MarkSubtree(child);
    }
}

void ABaseNavigateTree::ReleaseUnmarked(TreeItem item) {
    for (Slot& slot : slots_) {
        slot.mark = false;
    }
    if (item == win::TreeView::kRoot) {
        for (TreeItem top = GetRootItem(); top != 0; top = GetNextSibling(top)) {
            MarkSubtree(top);
        }
    } else {
        MarkSubtree(item);
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.used && !slot.mark) {
            firstFree_ = std::min(firstFree_, static_cast<int>(i));
            slot.used = false;
            slot.key.clear();
            slot.block.clear();
            slot.hasBlock = false;
        }
    }
}

void ABaseNavigateTree::ClearTree() {
    DeleteAllItems();
    dragItem_ = 0;
    cutItem_ = 0;
    ReleaseUnmarked(win::TreeView::kRoot);
}

int ABaseNavigateTree::UsedSlots() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

namespace {

// A subtree as it stood before the copy began: a target inside it (an item dropped onto
// one of its own descendants) then gets one copy, not copies of the copies without end.
struct SubtreeNode {
    TreeItem item = 0;
    std::vector<SubtreeNode> children;
};

SubtreeNode Snapshot(const ABaseNavigateTree& tree, TreeItem item) {
    SubtreeNode node{item, {}};
    for (TreeItem child = tree.GetChildItem(item); child != 0; child = tree.GetNextSibling(child)) {
        node.children.push_back(Snapshot(tree, child));
    }
    return node;
}

}  // namespace

TreeItem ABaseNavigateTree::CopySubtree(TreeItem item, TreeItem target, TreeItem after) {
    if (item == 0) {
        return 0;
    }
    const SubtreeNode source = Snapshot(*this, item);
    const std::function<TreeItem(const SubtreeNode&, TreeItem)> copyNode = [&](const SubtreeNode& node,
                                                                               TreeItem under) {
        const TreeItem copy = CopyItem(node.item, under, after);
        if (copy != 0) {
            for (const SubtreeNode& child : node.children) {
                copyNode(child, copy);
            }
        }
        return copy;
    };
    return copyNode(source, target);
}

TreeItem ABaseNavigateTree::CopyItem(TreeItem item, TreeItem target, TreeItem after) {
    if (item == 0) {
        return 0;
    }
    TreeItem parent = target;
    const auto* source = ItemBlock(item);
    const auto* destination = ItemBlock(target);
    if (source != nullptr && destination != nullptr) {
        // Blocks that begin with the same text are siblings: the copy goes beside the target.
        const auto textOf = [](const std::vector<std::uint8_t>& b) {
            const auto end = std::find(b.begin(), b.end(), std::uint8_t{0});
            return std::string(b.begin(), end);
        };
        if (textOf(*source) == textOf(*destination)) {
            parent = GetParentItem(target);
        }
    }
    const TreeItem copy = InsertItem(GetItemText(item), parent, after);
    if (copy != 0) {
        SetItemData(copy, GetItemData(item));  // both items share the slot
        SetItemImages(copy, GetItemImage(item), GetItemSelectedImage(item));
        const bool leaf = source != nullptr && source->size() > kLeafByte && (*source)[kLeafByte] != 0;
        SetItemHasChildren(copy, !leaf);
    }
    return copy;
}

void ABaseNavigateTree::ExpandBelow(TreeItem item) {
    for (TreeItem child = GetChildItem(item); child != 0; child = GetNextSibling(child)) {
        ExpandBelow(child);
    }
    if (GetChildItem(item) != 0) {
        Expand(item, true);
    }
}

void ABaseNavigateTree::ExpandAll() {
    for (TreeItem top = GetRootItem(); top != 0; top = GetNextSibling(top)) {
        ExpandBelow(top);
    }
}

void ABaseNavigateTree::OnExpanding(win::NotifyHeader& header, LResult& result) {
    if (Parent() != nullptr && Parent()->Parent() != nullptr) {
        Parent()->Parent()->Send(shellmsg::kTreeItemExpanding, reinterpret_cast<WParam>(&header),
                                 reinterpret_cast<LParam>(&result));
    }
    result = 0;  // always allowed
}

void ABaseNavigateTree::BeginDrag(TreeItem item, win::Point at) {
    if (!dragEnabled_ || dragging_ || item == 0) {
        return;
    }
    SetCapture();
    SelectItem(item);
    dragItem_ = item;
    dragging_ = true;
    const win::Rect text = GetItemTextRect(item);
    BeginDragImage(item, {at.x - text.left, at.y - text.top}, ClientToScreen(at));
}

void ABaseNavigateTree::BeginDrag(TreeItem item) {
    const win::Rect text = GetItemTextRect(item);
    BeginDrag(item, {text.left, text.top});
}

void ABaseNavigateTree::OnBeginDrag(win::NotifyHeader& header, LResult& result) {
    BeginDrag(static_cast<const win::TreeViewNotify&>(header).newItem);
    result = 0;
}

LResult ABaseNavigateTree::OnMouseMove(WParam, LParam l) {
    if (!dragging_) {
        return Default();
    }
    const win::Point at{static_cast<short>(l & 0xFFFF), static_cast<short>((l >> 16) & 0xFFFF)};
    MoveDragImage(ClientToScreen(at));
    SelectDropTarget(HitTest(at));
    return 0;
}

win::Window* ABaseNavigateTree::DropTarget() const {
    win::Window* window = Parent();
    while (window != nullptr && dynamic_cast<win::Splitter*>(window) != nullptr) {
        window = window->Parent();
    }
    return window;
}

LResult ABaseNavigateTree::OnLButtonUp(WParam, LParam l) {
    if (!dragging_) {
        return Default();
    }
    ReleaseCapture();
    EndDragImage();
    const TreeItem item = dragItem_;
    dragging_ = false;
    dragItem_ = 0;
    const int x = static_cast<short>(l & 0xFFFF);
    const int y = static_cast<short>((l >> 16) & 0xFFFF);
    if (win::Window* target = DropTarget()) {
        target->Send(shellmsg::kTreeItemDropped, static_cast<WParam>(x + y * 65536), static_cast<LParam>(item));
    }
    SelectDropTarget(0);
    return 0;
}

LResult ABaseNavigateTree::OnKeyDownMessage(WParam w, LParam l) {
    const bool ctrl = win::GetKeyState(win::vk::Control) < 0;
    if (dragEnabled_ && ctrl && (w == 'X' || w == 'V')) {
        if (w == 'X') {
            cutItem_ = GetSelectedItem();
        } else if (Parent() != nullptr && Parent()->Parent() != nullptr) {
            win::Window* host = Parent()->Parent();
            const TreeItem selected = GetSelectedItem();
            if (host->Send(shellmsg::kTreeCutQuery, static_cast<WParam>(selected), static_cast<LParam>(cutItem_)) != 0 &&
                host->Send(shellmsg::kTreeItemDropped, static_cast<WParam>(selected),
                           static_cast<LParam>(cutItem_)) != 0) {
                cutItem_ = 0;
            }
        }
        return 0;
    }
    return ABaseSwitchTree::OnKeyDown(w, l);
}

LResult ABaseNavigateTree::OnChar(WParam w, LParam l) {
    // "X" belongs to cutting; it must not start an incremental search.
    if (w == 'X' || w == 'x') {
        return 0;
    }
    (void)l;
    return Default();
}

// ---------------------------------------------------------------------------------------

int TreePageSet::DefaultHeightFor(int dpi) {
    return dpi <= 96 ? 400 : dpi == 120 ? 500 : dpi == 135 ? 600 : 1000;
}

int TreePageSet::SecondDefaultHeightFor(int dpi) {
    return dpi <= 96 ? 220 : dpi == 120 ? 320 : dpi == 135 ? 420 : 500;
}

TreePageSet::TreePageSet() {
    // The window layer draws at 96 dots per inch.
    const int dpi = 96;
    defaultHeight_ = DefaultHeightFor(dpi);
    secondDefaultHeight_ = SecondDefaultHeightFor(dpi);
}

TreePageSet::~TreePageSet() = default;

void TreePageSet::LoadPaneHeights(int count, const char* treeName) {
    if (treeName != nullptr) {
        section_ = std::string(treeName).substr(0, kMaxSection);
    }
    for (int k = 0; k < count; ++k) {
        entries_.push_back({currentUpper_, currentLower_, ReadPaneHeight(k)});
    }
}

int TreePageSet::ReadPaneHeight(int k) const {
    std::string value;
    ReadGuiSysSetting(section_, std::to_string(k), "", value, 20, 1, 0);
    int height = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), height);
    // Anything that is not a whole number reads as no height.
    if (error != std::errc{} || end != value.data() + value.size()) {
        return 0;
    }
    return height;
}

void TreePageSet::SavePaneHeights() const {
    for (size_t k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        if (e.upper == nullptr || e.height == 0 || e.height == -1 || e.height == defaultHeight_ ||
            e.height == kFullHeight) {
            continue;
        }
        WriteProgramGuiSysSetting(section_, std::to_string(k), std::to_string(e.height));
    }
}

void TreePageSet::SetPaneHeight(const win::Window& view, int height) {
    for (Entry& e : entries_) {
        if (e.upper == &view) {
            e.height = height;
            return;
        }
    }
}

void TreePageSet::ActivatePage(int page) {
    if (splitter_ == nullptr) {
        return;
    }
    activePage_ = page >= 0 && page < static_cast<int>(entries_.size()) ? page : -1;
    if (page < 0 || page >= static_cast<int>(entries_.size())) {
        if (emptyUpper_ >= 0) {
            splitter_->ShowView(emptyUpper_);
        }
        splitter_->SetRowInfo(0, 0, 0);
        if (emptyLower_ >= 0) {
            splitter_->ShowView(emptyLower_);
        }
        return;
    }
    Entry& e = entries_[static_cast<size_t>(page)];
    if (e.upper != nullptr) {
        splitter_->ShowViewWnd(*e.upper);
    }
    if (e.height != kFullHeight) {
        const int client = splitter_->ClientRect().Height();
        // A splitter not yet laid out has no height to fit into; and a height never goes below 0.
        const int room = 4 * MainTabCtrl::kSystemBorder;
        if (client > 0 && e.height + room >= client) {
            e.height = std::max(0, e.height - 120);
            // A pane too small even for the shortened height, or nothing left above:
            // the pane is shared, so that neither view goes without a height.
            if (e.height <= 0 || e.height + room >= client) {
                e.height = std::max(1, (client - room) / 2);
            }
        }
    }
    splitter_->SetRowInfo(0, e.height, 0);
    splitter_->RecalcLayout();
    if (e.lower != nullptr) {
        splitter_->ShowViewWnd(*e.lower);
    }
    LanguageList* languages = GetLanguageList();
    const WParam index = languages != nullptr ? static_cast<WParam>(languages->GetCurrentIndex()) : 0;
    const LParam direction = languages != nullptr ? static_cast<LParam>(languages->GetCurrentDirection()) : 0;
    for (win::Window* view : {e.upper, e.lower}) {
        if (view != nullptr && view->IsWindow()) {
            view->Send(win::msg::LanguageChanged, index, direction);
        }
    }
    if (auto* form = dynamic_cast<ABaseFormView*>(e.upper)) {
        form->RefreshForm();
    } else if (auto* plain = dynamic_cast<ABaseView*>(e.upper)) {
        plain->RefreshView();
    }
}

void TreePageSet::ShowEntry(Entry& entry) {
    if (splitter_ == nullptr) {
        return;
    }
    if (entry.upper != nullptr) {
        splitter_->ShowViewWnd(*entry.upper);
    }
    splitter_->SetRowInfo(0, std::max(0, entry.height), 0);
    splitter_->RecalcLayout();
    if (entry.lower != nullptr) {
        splitter_->ShowViewWnd(*entry.lower);
    }
}

void TreePageSet::ShowOverview(const char* text) {
    if (overview_ == nullptr && splitter_ != nullptr) {
        const int index = splitter_->AddView(
            0, 0,
            [](win::Window& parent, int id, const win::Rect& rect) -> std::unique_ptr<win::Window> {
                auto form = std::make_unique<OverviewExpand>();
                if (!form->CreateForm(parent, id, rect)) {
                    return nullptr;
                }
                return form;
            },
            0, kFullHeight);
        if (index >= 0) {
            splitter_->ShowView(index);
            overview_ = dynamic_cast<OverviewExpand*>(splitter_->GetView(index));
            entries_.push_back({overview_, currentLower_, kFullHeight});
        }
    }
    if (!entries_.empty() && overview_ != nullptr) {
        ShowEntry(entries_.back());
    }
    if (overview_ != nullptr) {
        overview_->ShowText(text != nullptr ? std::string_view(text) : std::string_view());
    }
}

namespace {

// The navigation tree of the main tab view's selected tab; null without one.
ABaseSwitchTree* ActiveNavigateTree() {
    win::Window* main = win::MainWindow();
    if (main == nullptr) {
        return nullptr;
    }
    std::vector<win::Window*> pending{main};
    while (!pending.empty()) {
        win::Window* w = pending.back();
        pending.pop_back();
        if (auto* view = dynamic_cast<ABaseMainTabView*>(w)) {
            return dynamic_cast<ABaseSwitchTree*>(view->TabCtrl().GetTabWindow());
        }
        for (win::Window* child : w->Children()) {
            pending.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace

void RefreshActiveNavigateTree() {
    if (ABaseSwitchTree* tree = ActiveNavigateTree()) {
        tree->LoadItemTexts();
    }
}

void FocusActiveNavigateTree() {
    ABaseSwitchTree* tree = ActiveNavigateTree();
    if (tree != nullptr && tree->IsWindow()) {
        tree->SetFocus();
    }
}
