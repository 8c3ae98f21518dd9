#include "forms/AScreenTabCtrl.h"

#include <algorithm>
#include <cstdio>

#include "core/TextTable.h"
#include "forms/ABaseFormView.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Styles.h"

namespace {
std::string ScreenKey(int index) {
    char key[32];
    std::snprintf(key, sizeof key, "Screen%d", index);
    return key;
}
}  // namespace

AScreenTabCtrl::AScreenTabCtrl(ScreenTabOwner* owner, int screenCount)
    : owner_(owner), screenCount_(std::clamp(screenCount, 0, kMaxTitles)) {}

AScreenTabCtrl::~AScreenTabCtrl() = default;

const vorla::win::MessageMap& AScreenTabCtrl::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &TabStrip::ClassMessageMap(),
        {vorla::win::MapReflectNotify(vorla::win::notify::TabSelChange, &AScreenTabCtrl::OnSelChange)}};
    return map;
}

void AScreenTabCtrl::Setup() {
    ModifyStyle(vorla::win::style::TabStop, vorla::win::style::TabOwnerDrawFixed);
    // The selected title is drawn bold: its tab is sized for that, or the title is cut.
    SetFaceFont(MakeWindowFont("TabSelect"));
    InsertScreenTabs();
}

std::string AScreenTabCtrl::Numbered(int index, std::string_view title) const {
    // A shown title holds at most 255 bytes, cut at a whole character.
    constexpr std::size_t kTitleBytes = 255;
    if (screenCount_ >= 2) {
        return CutUtf8(std::to_string(index + 1) + ". " + std::string(title), kTitleBytes);
    }
    return CutUtf8(std::string(title), kTitleBytes);
}

void AScreenTabCtrl::InsertScreenTabs() {
    DeleteAllItems();
    params_.clear();
    for (int i = 0; i < screenCount_; ++i) {
        InsertTab(i, ScreenKey(i));
    }
}

void AScreenTabCtrl::InsertTab(int index, std::string_view key) {
    std::string title;
    vorla::TextTable* table = vorla::GetTextTable();
    if (table != nullptr && owner_ != nullptr) {
        int status = 0;
        const std::string& section = owner_->OwnerSection();
        std::string id = section + ".Tab." + std::string(key);
        table->GetCheckedText(id, "window.dat", "", &status);
        title = status == vorla::kTextFound ? table->GetControlText(section, "Tab", key, "") : std::string();
    }
    InsertTitle(index, title);
}

void AScreenTabCtrl::InsertTitle(int index, std::string_view text) {
    if (index < 0 || index >= kMaxTitles) {
        return;
    }
    titles_[static_cast<size_t>(index)] = Numbered(index, text);
    InsertItem(index, titles_[static_cast<size_t>(index)]);
    params_.insert(params_.begin() + std::min<size_t>(static_cast<size_t>(index), params_.size()), 1);
}

void AScreenTabCtrl::SetTabText(int index, std::string_view text) {
    if (index < 0 || index >= kMaxTitles) {
        return;
    }
    titles_[static_cast<size_t>(index)] = Numbered(index, text);
    SetItemText(index, titles_[static_cast<size_t>(index)]);
    if (owner_ != nullptr) {
        owner_->OwnerWindow().Invalidate();
    }
}

void AScreenTabCtrl::RefreshTabTexts() {
    vorla::TextTable* table = vorla::GetTextTable();
    if (table == nullptr || owner_ == nullptr)
        return;
    const std::string& section = owner_->OwnerSection();
    for (int i = 0; i < GetItemCount(); ++i) {
        // A screen the text tables do not name keeps the title its form gave it
        // (a server's format name, say), as InsertTab leaves such a title alone.
        int status = 0;
        table->GetCheckedText(section + ".Tab." + ScreenKey(i), "window.dat", "", &status);
        if (status == vorla::kTextFound)
            SetTabText(i, table->GetControlText(section, "Tab", ScreenKey(i), ""));
    }
}

const std::string& AScreenTabCtrl::ShownTitle(int index) const {
    static const std::string empty;
    return index >= 0 && index < kMaxTitles ? titles_[static_cast<size_t>(index)] : empty;
}

int AScreenTabCtrl::SetTabParamQuiet(int index, int value) {
    if (index >= 0 && static_cast<size_t>(index) < params_.size()) {
        params_[static_cast<size_t>(index)] = value;
    }
    return 1;
}

int AScreenTabCtrl::SetTabParam(int index, int value) {
    SetTabParamQuiet(index, value);
    if (owner_ != nullptr) {
        owner_->OwnerWindow().Invalidate();
    }
    return 1;
}

int AScreenTabCtrl::TabParam(int index) const {
    return index >= 0 && static_cast<size_t>(index) < params_.size() ? params_[static_cast<size_t>(index)] : 0;
}

void AScreenTabCtrl::Switched(int index) {
    if (owner_ != nullptr) {
        owner_->SwitchToScreen(index);
        owner_->OwnerWindow().Send(vorla::win::msg::ScreenSwitched, static_cast<vorla::win::WParam>(index), 0);
    }
    previousTab_ = index;
}

void AScreenTabCtrl::OnSelChange(vorla::win::NotifyHeader&, vorla::win::LResult& result) {
    result = 0;
    int index = GetCurSel();
    if (TabParam(index) == 0) {
        SetCurSel(previousTab_);
        return;
    }
    Switched(index);
}

void AScreenTabCtrl::SelectTab(int index) {
    int count = GetItemCount();
    if (count == 0) {
        return;
    }
    if (index < 0 || index >= count) {
        index = 0;
    }
    if (TabParam(index) == 0) {
        return;
    }
    Window* parent = Parent();
    vorla::win::LResult answer = 0;
    if (parent != nullptr) {
        vorla::win::NotifyHeader changing;
        changing.from = Handle();
        changing.idFrom = Id();
        changing.code = vorla::win::notify::TabSelChanging;
        answer = parent->SendNotify(changing);
    }
    SetCurSel(index);
    if (answer >= 0 && parent != nullptr) {
        // The change notice comes back to the control, which switches the owner.
        vorla::win::NotifyHeader changed;
        changed.from = Handle();
        changed.idFrom = Id();
        changed.code = vorla::win::notify::TabSelChange;
        parent->SendNotify(changed);
        return;
    }
    Switched(index);
}

void AScreenTabCtrl::SaveCurrentTab() { rememberedTab_ = GetCurSel(); }

void AScreenTabCtrl::RestoreTab() {
    if (rememberedTab_ < 0 || rememberedTab_ == GetCurSel()) {
        return;
    }
    int tab = rememberedTab_;
    rememberedTab_ = -1;
    SelectTab(tab);
}

void AScreenTabCtrl::SetScreenCount(int count) {
    if (owner_ != nullptr) {
        owner_->RemoveScreenAccelerators();
    }
    DeleteAllItems();
    params_.clear();
    screenCount_ = std::clamp(count, 0, kMaxTitles);
    if (owner_ != nullptr) {
        owner_->AddScreenAccelerators();
    }
}

bool AScreenTabCtrl::DrawItem(vorla::win::DrawItemRecord& record) {
    if (record.controlType != vorla::win::odt::Tab || record.dc == nullptr) {
        return false;
    }
    bool disabled = TabParam(record.itemId) == 0 || !IsEnabled();
    bool selected = (record.state & vorla::win::ods::Selected) != 0;
    record.dc->SetTextColor(vorla::win::SystemColor(disabled ? vorla::win::syscolor::GrayText
                                                             : vorla::win::syscolor::ButtonText));
    BidiTextBox box;
    box.dc = record.dc;
    box.fontName = disabled ? "TabDisabled" : (selected ? "TabSelect" : "TabNormal");
    box.rect = record.rect;
    box.text = ShownTitle(record.itemId);
    box.alignment = 3;
    box.background = vorla::win::SystemColor(selected ? vorla::win::syscolor::Window : vorla::win::syscolor::ButtonFace);
    DrawBidiText(box);
    return true;
}

int AssignControlsToScreen(AScreenTabCtrl*, ScreenTabOwner* owner, int screen, std::initializer_list<int> ids) {
    if (owner == nullptr) {
        return 0;
    }
    // A form view answers with its own result (0 for an id it has no child for); a
    // tabbed dialog reports such an id itself and answers nothing.
    auto* form = dynamic_cast<ABaseFormView*>(owner);
    int result = 0;
    for (int id : ids) {
        if (id == -1) {
            break;
        }
        if (form != nullptr) {
            result = form->SetControlScreen(id, screen);
        } else {
            owner->AssignControlScreen(id, screen);
            result = 1;
        }
    }
    return result;
}
