#include "shell/SwitchTree.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADlgSplitter.h"
#include "forms/FontTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Keys.h"
#include "shell/AMDIMainFrame.h"
#include "commands/HelpTopics.h"
#include "shell/Splitters.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::TreeItem;
using vorla::win::TreeView;
using vorla::win::TreeViewNotify;
using vorla::win::WParam;

namespace {

// The first character of a UTF-8 text, upper-cased when it is a Latin letter.
int MnemonicOf(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    const auto c0 = static_cast<unsigned char>(text[0]);
    if (c0 < 0x80) {
        return c0 >= 'a' && c0 <= 'z' ? c0 - 'a' + 'A' : c0;
    }
    const int length = c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 1;
    if (length == 1 || text.size() < static_cast<size_t>(length)) {
        return -1;
    }
    int code = c0 & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[static_cast<size_t>(i)]) & 0x3F);
    }
    return code;
}

}  // namespace

bool MayLeaveActiveViews() {
    AMDIMainFrame* frame = GetMainFrame();
    return frame == nullptr || frame->HasBothViews() != 0;
}

ABaseSwitchTree::ABaseSwitchTree(std::string_view name) : name_(CutUtf8(std::string(name), kMaxName)) {}

ABaseSwitchTree::~ABaseSwitchTree() {
    if (IsWindow()) {
        KillTimer(kSwitchTimer);
    }
}

const vorla::win::MessageMap& ABaseSwitchTree::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &TreeView::ClassMessageMap(),
        {
            vorla::win::MapReflectNotify(vorla::win::notify::TreeSelChanged, &ABaseSwitchTree::OnSelChanged),
            vorla::win::MapMessage(vorla::win::msg::Timer, &ABaseSwitchTree::OnTimer),
            vorla::win::MapMessage(vorla::win::msg::KeyDown, &ABaseSwitchTree::OnKeyDown),
            vorla::win::MapMessage(vorla::win::msg::Help, &ABaseSwitchTree::OnHelp),
            vorla::win::MapMessage(vorla::win::msg::VScroll, &ABaseSwitchTree::OnScroll),
            vorla::win::MapMessage(vorla::win::msg::HScroll, &ABaseSwitchTree::OnScroll),
        }};
    return map;
}

bool ABaseSwitchTree::CreateTree(vorla::win::Window& parent, int id, const vorla::win::Rect& rect) {
    namespace style = vorla::win::style;
    if (!Create("tree", "", style::Child | style::Visible | style::TabStop, rect, &parent, id)) {
        return false;
    }
    std::string value;
    if (!name_.empty()) {
        if (ReadProgramSetting(name_, "BkColor", "", value, 12, 11, 1) == 0) {
            ReadCommonSetting(name_, "BkColor", "255,255,255", value, 12, 11, 1);
        }
    }
    // A value that is no colour gives white.
    background_ = ADlgSplitter::ParseColour(value, vorla::win::Rgb(255, 255, 255));
    SetBackColor(background_);
    SetFont(MakeWindowFont("NavigationTree"));
    Invalidate();
    return true;
}

TreeItem ABaseSwitchTree::InsertItemWithId(std::string_view text, int itemId, TreeItem parent) {
    ids_.emplace_back(itemId, -1);
    if (text.empty()) {
        return 0;
    }
    const TreeItem item = InsertItem(text, parent);
    if (item != 0) {
        SetItemData(item, static_cast<std::uintptr_t>(itemId));
    }
    return item;
}

std::string ABaseSwitchTree::LoadItemText(int itemId, std::string_view form, std::string_view attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    std::string text =
        texts != nullptr ? CutUtf8(texts->GetDialogText(form, attribute, ""), kMaxItemText) : "";
    if (const size_t bracket = text.find('['); bracket != std::string::npos && GetMnemonic(itemId) == -1) {
        SetMnemonic(itemId, MnemonicOf(std::string_view(text).substr(bracket + 1)));
    }
    return text;
}

int ABaseSwitchTree::GetMnemonic(int itemId) const {
    for (const auto& [id, m] : ids_) {
        if (id == itemId) {
            return m;
        }
    }
    return -1;
}

void ABaseSwitchTree::SetMnemonic(int itemId, int character) {
    for (auto& [id, m] : ids_) {
        if (id == itemId) {
            m = character;
            return;
        }
    }
}

int ABaseSwitchTree::IdOf(TreeItem item) const {
    return item == 0 ? -1 : static_cast<int>(GetItemData(item));
}

int ABaseSwitchTree::GetSelectedId() const {
    return IdOf(GetSelectedItem());
}

TreeItem ABaseSwitchTree::FindById(int itemId) const {
    // Root items, their children and the children's children.
    for (TreeItem root = GetRootItem(); root != 0; root = GetNextSibling(root)) {
        if (IdOf(root) == itemId) {
            return root;
        }
    }
    for (TreeItem root = GetRootItem(); root != 0; root = GetNextSibling(root)) {
        for (TreeItem child = GetChildItem(root); child != 0; child = GetNextSibling(child)) {
            if (IdOf(child) == itemId) {
                return child;
            }
            for (TreeItem grand = GetChildItem(child); grand != 0; grand = GetNextSibling(grand)) {
                if (IdOf(grand) == itemId) {
                    return grand;
                }
            }
        }
    }
    return 0;
}

int ABaseSwitchTree::ItemExists(int itemId) const {
    return FindById(itemId) != 0 ? 1 : 0;
}

void ABaseSwitchTree::AppendIdPair(int parentId, int childId) {
    if (ItemExists(childId)) {
        redirections_.emplace_back(parentId, childId);
    }
}

void ABaseSwitchTree::OnItemSelected(TreeItem, int) {}

void ABaseSwitchTree::Activate(TreeItem item) {
    const int id = IdOf(item);
    if (switching_) {
        OnItemSelected(item, id);
    }
    Send(shellmsg::kTreeItemActivated, 0, static_cast<LParam>(id));
    if (refocusItem_ != 0 && id == refocusItem_)
        SetTimer(kRefocusTimer, kRefocusDelay);
}

void ABaseSwitchTree::OnSelChanged(vorla::win::NotifyHeader& header, LResult& result) {
    result = 0;
    auto& n = static_cast<TreeViewNotify&>(header);
    if (n.newItem == 0 || n.action > 2) {
        return;
    }
    if (n.oldItem == allowed_ || MayLeaveActiveViews()) {
        pending_ = n;
        if (delayed_) {
            SetTimer(kSwitchTimer, kSwitchDelay);
        } else {
            ApplyPending();
        }
        return;
    }
    // Refused: back to the old item; that change passes as the allowed one.
    allowed_ = n.newItem;
    SelectItem(n.oldItem);
}

LResult ABaseSwitchTree::OnTimer(WParam w, LParam) {
    KillTimer(static_cast<unsigned>(w));
    if (w == kSwitchTimer) {
        ApplyPending();
    } else if (w == kRefocusTimer) {
        SetFocus();
    }
    return 0;
}

// F1: the tree's name is its help topic; a menu item's help and a tree without a
// name go on as usual.
LResult ABaseSwitchTree::OnHelp(WParam, LParam l) {
    if (IsMenuItemHelp(l) || name_.empty()) {
        return Default();
    }
    OnWindowHelp(name_);
    return 1;
}

// The items move under the tree's edges: the parent draws its part of the pane again.
LResult ABaseSwitchTree::OnScroll(WParam, LParam) {
    const LResult result = Default();
    if (vorla::win::Window* parent = Parent()) {
        parent->Invalidate();
    }
    return result;
}

LResult ABaseSwitchTree::OnKeyDown(WParam w, LParam) {
    if (w == vorla::win::vk::Down || w == vorla::win::vk::Up) {
        delayed_ = true;
    }
    return Default();
}

void ABaseSwitchTree::ApplyPending() {
    delayed_ = false;
    const TreeItem item = pending_.newItem;
    if (item == 0) {
        return;
    }
    const int id = IdOf(item);
    for (const auto& [parentId, childId] : redirections_) {
        if (parentId != id) {
            continue;
        }
        for (TreeItem child = GetChildItem(item); child != 0; child = GetNextSibling(child)) {
            if (IdOf(child) == childId) {
                allowed_ = item;
                SelectItem(child);
                return;
            }
        }
        SelectItem(0);
        return;
    }
    Activate(item);
}

int ABaseSwitchTree::SelectItemById(int itemId) {
    LoadItemTexts();
    const TreeItem root = GetRootItem();
    if (root == 0) {
        return 0;
    }
    const TreeItem selected = GetSelectedItem();
    TreeItem target = 0;
    if (itemId >= 0 && itemId < GetItemCount()) {
        target = FindById(itemId);
        if (target == 0) {
            target = selected;
        }
    } else if (itemId == -1) {
        target = selected;
    }
    if (target == 0) {
        return SelectItem(root) ? 1 : 0;
    }
    if (target == selected) {
        Activate(target);
        return 1;
    }
    return SelectItem(target) ? 1 : 0;
}

int ABaseSwitchTree::SelectByMnemonic(char32_t character) {
    for (const auto& [id, m] : ids_) {
        if (m != -1 && static_cast<char32_t>(m) == character) {
            if (AMDIMainFrame* frame = GetMainFrame()) {
                frame->ActivateNavigationPane();
            }
            SelectItemById(id);
            SetFocus();
            return 1;
        }
    }
    return 0;
}
