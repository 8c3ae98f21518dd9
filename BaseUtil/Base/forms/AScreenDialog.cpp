#include "forms/AScreenDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "commands/AccelTable.h"

using vorla::win::Rect;
using vorla::win::Window;

AScreenDialog::AScreenDialog(Window* parent, std::string_view name, int screenCount, int templateId)
    : ABaseDialog(parent, name, templateId),
      screenCount_(std::min(std::abs(screenCount), kMaxScreens)),
      name_(name.substr(0, 99)) {
    for (auto& e : screens_) {
        e = ScreenTableEntry{-1, -1, -1};
    }
}

AScreenDialog::~AScreenDialog() { tabControl_.reset(); }

const vorla::win::MessageMap& AScreenDialog::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            vorla::win::MapControl(kTabSelectedNotification, kScreenTabControlId, &AScreenDialog::OnTabSelected),
            vorla::win::MapMessage(vorla::win::msg::CtlColorStatic, &AScreenDialog::OnCtlColor),
        }};
    return map;
}

int AScreenDialog::AddControl(int id, std::unique_ptr<Window> control, int kind) {
    int before = Controls().Count();
    int index = ABaseDialog::AddControl(id, std::move(control), kind);
    // Only a registration that took an entry gets a screen entry (a refused one would
    // otherwise overwrite the first).
    if (Controls().Count() > before) {
        screens_[static_cast<size_t>(index)].controlId = id;
    }
    return index;
}

ScreenTableEntry* AScreenDialog::EntryOf(int id, const char* errorKey) {
    for (int i = 0; i < Controls().Count(); ++i) {
        if (screens_[static_cast<size_t>(i)].controlId == id) {
            return &screens_[static_cast<size_t>(i)];
        }
    }
    vorla::ReportFrameworkError(this, errorKey, "d s", {id, name_});
    return nullptr;
}

void AScreenDialog::SetControlScreenRaw(int id, int screen) {
    if (ScreenTableEntry* e = EntryOf(id, "GetControlError")) {
        e->screen = screen;
    }
}

void AScreenDialog::SetControlsScreen(int screen, std::initializer_list<int> ids) {
    for (int id : ids) {
        if (id == -1) {
            break;
        }
        SetControlScreenRaw(id, screen);
    }
}

void AScreenDialog::SetControlPosition(int id, int positionId) {
    if (ScreenTableEntry* e = EntryOf(id, "GetSlotError")) {
        e->positionId = positionId;
    }
}

void AScreenDialog::SetStatusControl(int id, int mode) {
    if (mode == 0) {
        return;
    }
    SetControlScreenRaw(id, kScreenNotSwitched);
    statusControlId_ = id;
    statusMode_ = mode;
}

void AScreenDialog::ShowStatusText(std::string_view text) {
    if (statusMode_ != 1) {
        return;
    }
    if (Window* c = GetControl(statusControlId_, BDLG_STATIC)) {
        c->Show(true);
        c->SetText(text);
    }
}

void AScreenDialog::ClearStatusText() {
    if (statusMode_ != 1) {
        return;
    }
    int i = Controls().IndexOf(statusControlId_);
    Window* c = i >= 0 ? Controls().EntryAt(i).control.get() : nullptr;
    if (c != nullptr && c->IsWindow()) {
        c->SetText("");
        c->Show(false);
    }
}

void AScreenDialog::SetDefaultButton(int screen, int buttonId) {
    if (screen >= 0 && screen < kMaxScreens) {
        defaultButtons_[static_cast<size_t>(screen)] = buttonId;
    }
}

vorla::win::Color AScreenDialog::StatusColor(int controlId) const {
    return statusMode_ == 1 && controlId == statusControlId_ ? kStatusTextColor : vorla::win::Rgb(0, 0, 0);
}

vorla::win::LResult AScreenDialog::OnCtlColor(vorla::win::WParam, vorla::win::LParam lParam) {
    Window* control = Window::FromHandle(lParam);
    return static_cast<vorla::win::LResult>(StatusColor(control != nullptr ? control->Id() : -1));
}

bool AScreenDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    if (statusMode_ == 1) {
        // The status control shows its texts in dark red.
        int i = Controls().IndexOf(statusControlId_);
        if (Window* c = i >= 0 ? Controls().EntryAt(i).control.get() : nullptr) {
            vorla::win::SetControlTextColor(*c, StatusColor(statusControlId_));
        }
    }
    if (screenCount_ != 0) {
        tabControl_ = std::make_unique<ATabControl>(this, kScreenTabControlId, 10, 10, 10, 10);
        for (int i = 0; i < screenCount_; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "Alt+[%d]", i + 1);
            Accelerators().Add(kScreenCommandFirst + i, key, false);
        }
        Accelerators().Rebuild();
    }
    if (tabControl_) {
        // A mirrored dialog's tabs stand from the right too.
        SetTabsReadingOrder(*tabControl_, (ExStyle() & vorla::win::style::ExRtlReading) != 0);
        tabControl_->ApplySettings();
        tabControl_->SetTabCount(screenCount_);
        tabsPerRow_ = std::min(4, screenCount_);
        tabControl_->SetTabsPerRow(tabsPerRow_);
        int rows = std::max(1, (screenCount_ + tabsPerRow_ - 1) / tabsPerRow_);
        tabControl_->Move(Rect{0, 0, ClientRect().Width() - 1, 20 * rows + 5}, true);
        tabControl_->SetRowHeight(25);
        vorla::TextTable* table = vorla::GetTextTable();
        for (int i = 0; i < screenCount_; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "Screen%d", i);
            tabControl_->SetTabTitle(i, table != nullptr ? table->GetControlText(name_, "Tab", key, "") : key);
        }
        tabControl_->SetBackgroundColor("192,192,192");
        tabControl_->ModifyStyle(0, vorla::win::style::TabStop);
    }
    std::string value;
    ReadSetting("FirstTab", name_, "0", value, 4, 1, 0);
    int n = std::atoi(value.c_str());
    int first = n >= 1 && n <= screenCount_ ? n - 1 : 0;
    ShowScreen(first, true, true);
    return true;
}

bool AScreenDialog::OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) {
    if (code == 1 && id >= kScreenCommandFirst && id < kScreenCommandFirst + screenCount_) {
        ShowScreen(id - kScreenCommandFirst, true, false);
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void AScreenDialog::OnTabSelected() {
    if (tabControl_) {
        ShowScreen(tabControl_->GetCurSel(), true, currentScreen_ == -1);
    }
}

void AScreenDialog::ShowScreen(int screen, bool focus, bool force) {
    if (screen == currentScreen_) {
        return;
    }
    for (int i = 0; i < Controls().Count(); ++i) {
        const ScreenTableEntry& s = screens_[static_cast<size_t>(i)];
        Window* c = Controls().EntryAt(i).control.get();
        if (s.controlId == -1 || c == nullptr || !c->IsWindow()) {
            continue;
        }
        bool browser = IsBrowserControl(c);
        if (s.screen == kScreenNotSwitched) {
            continue;
        }
        if (s.screen == kScreenAlwaysHidden) {
            if (browser) {
                CollapseBrowser(*c);
            } else if (c->IsVisible() || force) {
                c->Show(false);
            }
        } else if (s.screen == kScreenEveryScreen) {
            if (!browser && (!c->IsVisible() || force)) {
                c->Show(true);
            }
        } else if (s.screen == screen) {
            if (browser) {
                c->Move(Resizer().GetSavedRect(*c), true);
            } else if (!c->IsVisible() || force) {
                c->Show(true);
            }
        } else {
            if (browser) {
                if (!c->WindowRect().IsEmpty()) {
                    CollapseBrowser(*c);
                }
            } else if (c->IsVisible() || force) {
                c->Show(false);
            }
        }
    }
    currentScreen_ = screen;
    if (tabControl_) {
        tabControl_->SelectTab(screen);
    }
    if (focus) {
        for (Window* child : Children()) {
            if (child->IsVisible()) {
                child->SetFocus();
                break;
            }
        }
    }
    if (tabControl_ && tabControl_->IsWindow() && screen >= 0 && screen < tabControl_->GetTabCount()) {
        const auto screens = static_cast<size_t>(std::min(tabControl_->GetTabCount(), kMaxScreens));
        DropOtherDefaultButtons(std::span<const int>(defaultButtons_).first(screens), screen);
        if (int id = defaultButtons_[static_cast<size_t>(screen)]; id != 0) {
            if (auto* b = dynamic_cast<vorla::win::Button*>(GetControl(id, BDLG_BUTTON))) {
                b->SetDefaultLook(true);
                SetDefaultId(id);
            }
            Invalidate();
        }
    }
}

void AScreenDialog::GoPosition(vorla::requests::RequestResult result) {
    ShowStatusText(result.errorText);
    for (int i = 0; i < Controls().Count(); ++i) {
        const ScreenTableEntry& s = screens_[static_cast<size_t>(i)];
        if (s.positionId != result.errorNumber || s.controlId == -1) {
            continue;
        }
        if (tabControl_) {
            tabControl_->SelectTab(s.screen);
        } else {
            ShowScreen(s.screen, false, false);
        }
        if (Window* c = Controls().EntryAt(i).control.get(); c != nullptr && c->IsWindow()) {
            c->SetFocus();
        }
        return;
    }
    if (result.errorNumber == kNoPosition) {
        return;
    }
    vorla::ReportFrameworkError(this, "GoPositionError", "d s", {result.errorNumber, name_});
}
