#include "forms/ATabDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ATabBrowser.h"
#include "forms/ControlResizer.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "commands/AccelTable.h"

using vorla::win::Rect;
using vorla::win::Window;

ATabDialog::ATabDialog(Window* parent, std::string_view name, int templateId)
    : ABaseDialog(parent, name, templateId) {}

ATabDialog::~ATabDialog() { tabTable_.clear(); }

int ATabDialog::AddControl(int id, std::unique_ptr<Window> control, int kind) {
    int result = ABaseDialog::AddControl(id, std::move(control), kind);
    tabTable_.push_back({id, -1});
    return result;
}

void ATabDialog::CreateTabControl(int controlId, int tabCount) {
    auto tabs = std::make_unique<AScreenTabCtrl>(this, tabCount);
    AScreenTabCtrl* raw = tabs.get();
    int before = Controls().Count();
    AddControl(controlId, std::move(tabs), BDLG_TAB_CTRL);
    tabControl_ = Controls().Count() > before ? raw : nullptr;
}

void ATabDialog::SetControlTab(int controlId, int tab) {
    if (Child(controlId) == nullptr) {
        vorla::ReportFrameworkError(this, "GetControlError", "d s", {controlId, Name()});
        return;
    }
    for (auto& e : tabTable_) {
        if (e.controlId == controlId) {
            e.tab = tab;
            return;
        }
    }
    tabTable_.push_back({controlId, tab});
}

void ATabDialog::SetDefaultButton(int tab, int buttonId) {
    if (tab >= 0 && tab < kMaxTabs) {
        defaultButtons_[static_cast<size_t>(tab)] = buttonId;
    }
}

void ATabDialog::AddTabAccelerators() {
    if (tabControl_ == nullptr || tabControl_->ScreenCount() < 2) {
        return;
    }
    for (int i = 0; i < tabControl_->ScreenCount(); ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "Alt+[%d]", i + 1);
        Accelerators().Add(kTabCommandFirst + i, key, false);
    }
    Accelerators().Rebuild();
}

void ATabDialog::RemoveTabAccelerators() {
    if (tabControl_ == nullptr || tabControl_->ScreenCount() < 2) {
        return;
    }
    for (int i = 0; i < tabControl_->ScreenCount(); ++i) {
        Accelerators().RemoveCommand(kTabCommandFirst + i);
    }
    Accelerators().Rebuild();
}

bool ATabDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    AddTabAccelerators();
    if (tabControl_ != nullptr) {
        tabControl_->Setup();
        FitTabTitles();
    }
    std::string value;
    ReadSetting("FirstTab", Name(), "0", value, 3, 1, 0);
    int n = std::atoi(value.c_str());
    firstTab_ = n > 0 ? n - 1 : n;
    return true;
}

void ATabDialog::FitTabTitles() {
    if (tabControl_ == nullptr || !tabControl_->IsWindow()) {
        return;
    }
    // Only a strip that stretches with the dialog gains from a wider dialog.
    constexpr int kBothSides = anchor::Left | anchor::Right;
    const ResizerEntry* entry = Resizer().FindEntry(*tabControl_);
    if (entry == nullptr || (entry->anchor & kBothSides) != kBothSides) {
        return;
    }
    const int lack = tabControl_->TabsWidth(false) - tabControl_->ClientRect().Width();
    if (lack <= 0) {
        return;
    }
    const Rect r = WindowRect();
    const Rect work = vorla::win::WorkAreaRect();
    const int width = std::min(r.Width() + lack, work.Width());
    if (width <= r.Width()) {
        return;
    }
    // Wider about its middle, inside the work area; the resizer moves the anchored controls.
    const int left = std::clamp(r.left - (width - r.Width()) / 2, work.left, work.right - width);
    Move(Rect{left, r.top, left + width, r.bottom}, true);
    // The stored placement still decides where the dialog stands, and a size stored for it wins.
    if (PlacementMode() == 1) {
        CenterWindowBySetting(*this, Name(), "DialogLocation");
    }
}

bool ATabDialog::OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) {
    if (tabControl_ != nullptr && tabControl_->ScreenCount() > 1 && code == 1 && id >= kTabCommandFirst &&
        id < kTabCommandFirst + tabControl_->ScreenCount()) {
        tabControl_->SelectTab(id - kTabCommandFirst);
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void ATabDialog::ArrangeTabs(int tab) {
    if (tabTable_.empty()) {
        return;
    }
    for (const auto& e : tabTable_) {
        if (e.controlId == -1) {
            continue;
        }
        Window* c = Child(e.controlId);
        if (c == nullptr) {
            continue;
        }
        bool browser = IsBrowserControl(c);
        if (e.tab == -2) {
            continue;
        }
        if (e.tab == -3) {
            if (browser) {
                CollapseBrowser(*c);
            } else if (c->IsVisible()) {
                c->Show(false);
            }
        } else if (e.tab == -1) {
            if (!browser && !c->IsVisible()) {
                c->Show(true);
            }
        } else if (e.tab == tab) {
            if (browser) {
                c->Move(Resizer().GetSavedRect(*c), true);
            } else {
                c->Show(true);
            }
        } else if (browser) {
            if (!c->WindowRect().IsEmpty()) {
                CollapseBrowser(*c);
            }
        } else {
            c->Show(false);
        }
    }
    // The focus goes to the first control that can take it. A tabbed browser pane takes
    // none itself; its strip does when the pane before it shows and asks for that.
    bool tabBrowserShown = false;
    for (Window* child : Children()) {
        if (!child->IsVisible() || !child->IsEnabled() || child == tabControl_) {
            continue;
        }
        if (auto* browser = dynamic_cast<ATabBrowser*>(child)) {
            vorla::win::Rect r = browser->WindowRect();
            tabBrowserShown = r.Width() > 0 && r.Height() > 0 && browser->TabFocus() != 0;
            continue;
        }
        if (auto* strip = dynamic_cast<ABrowseTabCtrl*>(child)) {
            if (strip->IsEmpty() || !tabBrowserShown) {
                continue;
            }
            strip->SetFocus();
            break;
        }
        if (auto* edit = dynamic_cast<vorla::win::Edit*>(child)) {
            if (edit->IsReadOnly()) {
                continue;
            }
            edit->SetFocus();
            edit->SetSel(0, -1);
            break;
        }
        if (child->ClassName() == "static" || child->ClassName() == "html") {
            continue;
        }
        child->SetFocus();
        break;
    }
    DropOtherDefaultButtons(defaultButtons_, tab);
    if (tab >= 0 && tab < kMaxTabs && defaultButtons_[static_cast<size_t>(tab)] != 0) {
        if (auto* b = dynamic_cast<vorla::win::Button*>(GetControl(defaultButtons_[static_cast<size_t>(tab)], BDLG_BUTTON))) {
            b->SetDefaultLook(true);
            SetDefaultId(b->Id());
        }
        Update();
    }
}
