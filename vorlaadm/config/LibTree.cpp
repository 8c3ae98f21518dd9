#include "vorlaadm/config/LibTree.h"

#include "commands/CommandDefs.h"
#include "platform/win/Frames.h"
#include "platform/win/Styles.h"

namespace vorla::admin {

namespace win = vorla::win;

LibTreeOwner::~LibTreeOwner() {
    if (tree_ != nullptr)
        tree_->owner_ = nullptr;
}

CLibTree::~CLibTree() {
    if (owner_ != nullptr)
        owner_->tree_ = nullptr;
}

void CLibTree::SetOwner(LibTreeOwner* owner) {
    if (owner_ != nullptr)
        owner_->tree_ = nullptr;
    owner_ = owner;
    if (owner_ != nullptr) {
        if (owner_->tree_ != nullptr && owner_->tree_ != this)
            owner_->tree_->owner_ = nullptr;
        owner_->tree_ = this;
    }
}

const win::MessageMap& CLibTree::ClassMessageMap() {
    static const win::MessageMap map{&TreeView::ClassMessageMap(),
                                     {
                                         win::MapReflectNotify(win::notify::TreeSelChanged, &CLibTree::OnSelChanged),
                                         win::MapReflectNotify(win::notify::TreeItemExpanding, &CLibTree::OnExpanding),
                                         win::MapMessage(win::msg::RButtonDown, &CLibTree::OnRightButton),
                                         win::MapCommand(kActivateHistory, &CLibTree::OnActivate),
                                         win::MapCommand(kDeactivateHistory, &CLibTree::OnDeactivate),
                                     }};
    return map;
}

bool CLibTree::CreateTree(win::Window& parent, int id, const win::Rect& rect) {
    return Create("tree", "",
                  win::style::Child | win::style::Visible | win::style::Border | win::style::TabStop |
                      win::style::TreeHasButtons | win::style::TreeHasLines | win::style::TreeLinesAtRoot |
                      win::style::TreeShowSelAlways | win::style::TreeDisableDragDrop |
                      win::style::TreeTrackSelect,
                  rect, &parent, id);
}

bool CLibTree::OnSelChanged(win::NotifyHeader& header, win::LResult& result) {
    auto& notice = static_cast<win::TreeViewNotify&>(header);
    result = 0;
    switch (notice.action) {
        case win::tvc::ByKeyboard:
            // The arrow keys move the caret; the item they reach is taken as chosen.
            SelectItem(notice.newItem);
            [[fallthrough]];
        case win::tvc::ByMouse:
        case win::tvc::Unknown:
            // Before the navigator has set itself as owner the selection only moves.
            if (notice.newItem != 0 && owner_ != nullptr)
                owner_->OnTreeSelChanged(notice);
            return true;
        default:
            // A change the tree cannot account for leaves nothing selected, and nobody told.
            SelectItem(0);
            return true;
    }
}

bool CLibTree::OnExpanding(win::NotifyHeader& header, win::LResult& result) {
    auto& notice = static_cast<win::TreeViewNotify&>(header);
    result = 0;
    // A library's directories are read when it is chosen: its arrow chooses it, so that
    // the node opens on them and not on nothing.
    const win::TreeItem item = notice.newItem;
    if (notice.action != 2 || item == 0 || GetParentItem(item) != 0 || GetChildItem(item) != 0 || owner_ == nullptr)
        return true;
    if (GetSelectedItem() != item) {
        SelectItem(item);  // tells the owner as a choice by code
    } else {
        win::TreeViewNotify again;
        again.code = win::notify::TreeSelChanged;
        again.newItem = item;
        again.action = win::tvc::Unknown;
        owner_->OnTreeSelChanged(again);
    }
    return true;
}

win::LResult CLibTree::OnRightButton(win::WParam, win::LParam lp) {
    const win::Point at{static_cast<short>(win::LowWord(lp)), static_cast<short>(win::HighWord(lp))};
    OnRightClick(at);
    return 0;
}

void CLibTree::OnRightClick(win::Point point) {
    const win::TreeItem selected = GetSelectedItem();
    // Only a table directory (an item with a parent) has history, and only its text is the target.
    if (selected == 0 || GetParentItem(selected) == 0 || !GetItemTextRect(selected).Contains(point) ||
        HitTest(point) == 0)
        return;
    win::Menu menu;
    win::Menu& popup = menu.AppendPopup("");
    popup.AppendItem(kActivateHistory, "IDM_ACTIVATE_HISTORY");
    popup.AppendItem(kDeactivateHistory, "IDM_DEACTIVATE_HISTORY");
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(popup, nullptr);
    const bool active = owner_ != nullptr && owner_->HistoryActive();
    popup.Enable(kActivateHistory, !active);
    popup.Enable(kDeactivateHistory, active);
    const int chosen = win::TrackPopupMenu(popup, *this, ClientToScreen(point), true);
    if (chosen == kActivateHistory && !active)
        OnActivate();
    else if (chosen == kDeactivateHistory && active)
        OnDeactivate();
}

void CLibTree::OnActivate() {
    if (owner_ != nullptr)
        owner_->ActivateHistory();
}

void CLibTree::OnDeactivate() {
    if (owner_ != nullptr)
        owner_->DeactivateHistory();
}

}  // namespace vorla::admin
