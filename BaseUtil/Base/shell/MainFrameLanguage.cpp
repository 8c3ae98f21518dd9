// The interface language change: new text tables, command definitions and
// accelerators, translated menus, and the texts of every window. The new objects are
// complete before the old ones go; a rebuild that fails keeps the old language.
#include <optional>

#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "shell/AppToolBar.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

class WaitCursor {
  public:
    WaitCursor() { win::BeginWaitCursor(); }
    ~WaitCursor() { win::EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

win::LResult AMDIMainFrame::OnLanguageMessage(win::WParam wParam, win::LParam) {
    return OnLanguageChanged(static_cast<int>(wParam));
}

int AMDIMainFrame::OnLanguageChanged(int index) {
    // The first build shows the frame: before that there is no window to show the wait
    // cursor over, and making the frame's window with one would read the cursor's
    // pictures before the frame could come up.
    std::optional<WaitCursor> wait;
    if (IsVisible())
        wait.emplace();
    BusyScope busy(*this);
    LanguageList* languages = GetLanguageList();
    if (!languages || index < 0 || index >= languages->GetCount())
        return 0;
    const int oldIndex = languages->GetCurrentIndex();
    if (!languages->SelectLanguage(index))
        return 0;
    auto source = LoadMenuResource(menuResource_);
    if (!source) {
        languages->SelectLanguage(oldIndex);
        return 0;
    }
    const std::string code = languages->GetCurrentCode();

    // Build the new tables beside the old ones; the definitions read through the
    // process-wide text table, so it is the new one while they load.
    vorla::TextTable* oldTexts = vorla::GetTextTable();
    CommandDefs* oldDefs = GetCommandDefs();
    auto texts = std::make_unique<vorla::TextTable>(code);
    vorla::SetTextTable(texts.get());
    CommandDefsHooks hooks;
    hooks.mainToolBarsMode = vorla::GetMainToolBarsMode() != 0;
    hooks.commandBitmap = [](int id) {
        ABaseApp* app = GetCurrentApp();
        return app ? app->GetCommandBitmap(id) : ABaseApp::BaseCommandBitmap(id);
    };
    auto defs = std::make_unique<CommandDefs>(nullptr, hooks);
    SetCommandDefs(defs.get());
    auto accel = std::make_unique<AccelTable>();
    bool built = defs->Load(source.get());
    for (int popup : {103, 102, 101}) {
        auto menu = LoadMenuResource(popup);
        built = built && menu && defs->Load(menu.get());
    }
    built = built && defs->ApplyAccelerators(*accel);
    if (!built) {
        vorla::SetTextTable(oldTexts);
        SetCommandDefs(oldDefs);
        languages->SelectLanguage(oldIndex);
        return -1;
    }
    // The panes take their normal sizes before the windows change their texts.
    RestorePaneSizes();
    texts->SetLanguage(code);
    texts_ = std::move(texts);
    commandDefs_ = std::move(defs);
    SetAccelTable(accel.get());
    accel_ = std::move(accel);
    if (DateFormatter* dates = GetDateFormatter())
        dates->SetLanguage(code);

    // A fresh menu bar in the new language.
    auto bar = LoadMenuResource(menuResource_);
    if (bar) {
        commandDefs_->TranslateMenu(*bar, source.get());
        SetMenu(std::move(bar));
    }
    FitMenusToScreen();
    if (vorla::GetMainToolBarsMode() != 0)
        MakeContextHelpOwnerDrawn();
    if (vorla::GetMainToolBarsMode() == 0 && IsWindow() && definitionBar_)
        BuildDefinitionBar();
    // Shown maximised, as every client's frame works (and one that is always maximised
    // could not be made larger by its user afterwards).
    if (IsWindow() && !win::IsMinimized(*this))
        win::Maximize(*this, true);
    Show(true);
    SetFrameTitle(BaseTitle());
    Send(win::msg::LibraryStatus, 1, 0);
    OnLanguageApplied();
    RebuildLibraryMenu();
    ReloadServicesMenu();
    ImportPrintTemplates();
    // The fresh menu bar (and the client's rebuilt bars) show the pane layout's image
    // again; a maximised layout already ended above.
    UpdateViewMenuBitmap();
    ArrangeForDirection(languages->GetCurrentDirection());
    SendToDescendants(win::msg::LanguageChanged, static_cast<win::WParam>(index),
                      static_cast<win::LParam>(languages->GetCurrentDirection()));
    return 1;
}

int AMDIMainFrame::RebuildMenus() {
    auto source = LoadMenuResource(menuResource_);
    CommandDefs* defs = GetCommandDefs();
    if (!source || !defs || !ReloadAccelerators())
        return 0;
    if (win::Menu* menu = GetMenu()) {
        defs->TranslateMenu(*menu, source.get());
        RefreshMenu();
    }
    FitMenusToScreen();
    if (vorla::GetMainToolBarsMode() != 0)
        MakeContextHelpOwnerDrawn();
    RebuildLibraryMenu();
    ReloadServicesMenu();
    ImportPrintTemplates();
    return 1;
}

bool AMDIMainFrame::ReloadAccelerators() {
    CommandDefs* defs = GetCommandDefs();
    if (!defs)
        return false;
    auto accel = std::make_unique<AccelTable>();
    if (!defs->ApplyAccelerators(*accel))
        return false;
    SetAccelTable(accel.get());
    accel_ = std::move(accel);
    return true;
}

void AMDIMainFrame::MakeContextHelpOwnerDrawn() {
    win::Menu* menu = GetMenu();
    if (menu == nullptr)
        return;
    for (int i = 0; i < menu->Count(); ++i) {
        win::Menu::Item* item = menu->At(i);
        if (item != nullptr && !item->popup && item->id == shellcmd::ContextHelp) {
            item->imagePath = AppToolBar::ButtonImagePath(kContextHelpBitmap);
            RefreshMenu();
            return;
        }
    }
}
