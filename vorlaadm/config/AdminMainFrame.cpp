#include "vorlaadm/config/AdminMainFrame.h"

#include <map>
#include <optional>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Frames.h"
#include "platform/win/Keys.h"
#include "shell/BrowserStart.h"
#include "shell/MenuResources.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// When a frame command is enabled.
enum class Rule {
    Always,
    Applications,      // the application list is not empty
    NoFontWindow,      // no font configuration window is open
    ProfileDat,        // <root>/vorlacom/Tab/Profile.dat exists
    NoErrorNavigator,  // no error navigator is open
    NoTablesNavigator, // no tables navigator is open
    ViewTable,         // checked while the grid view is on
    ViewForm,          // enabled while the form view is allowed; checked while it is on
    Child,             // handled by the active child window; disabled otherwise
    Grayed,            // always disabled
    AnyChild,          // enabled while a child window is open
};

// How the frame carries a command out.
enum class Action {
    None,
    Dialog,
    Tables,
    FontConfiguration,
    TablesNavigator,
    ErrorNavigator,
    ViewTable,
    ViewForm,
    HomePage,
    Cascade,
    TileHorizontally,
    TileVertically,
};

struct CommandRow {
    const char* popup;  // the pop-up path, "/" between levels
    int id;             // 0: a separator
    const char* key;    // the menu text's key
    Rule rule;
    Action action;
};

constexpr int kSeparator = 0;

// Menu 100 and its commands, in menu order.
const CommandRow kAdminCommands[] = {
    {"FILE", 34000, "IDM_TABLES", Rule::Always, Action::Tables},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34001, "ID_TABLE_OPEN", Rule::Child, Action::None},
    {"FILE", 34002, "ID_TABLE_SAVE", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34003, "ID_TABLE_PRINT", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34004, "ID_TABLE_VIEW_SOURCE", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34005, "ID_TABLE_RESTORE", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34006, "ID_TABLE_HELP", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", 34007, "ID_TABLE_CLOSE", Rule::Child, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunMurek, "RUN_MUREK", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunCatalog, "RUN_CATALOG", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunPelvo, "RUN_PELVO", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunNorrel, "RUN_NORREL", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunVorlaadm, "RUN_VORLDADM", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", kSeparator, "", Rule::Always, Action::None},
    {"FILE/SWITCH_APP", shellcmd::RunGlobalExit, "RUN_GLOB_EXIT", Rule::Always, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", shellcmd::VersionCheck, "VERSION_CHECK", Rule::Always, Action::None},
    {"FILE", kSeparator, "", Rule::Always, Action::None},
    {"FILE", shellcmd::Exit, "EXIT", Rule::Always, Action::None},
    {"EDIT", 34008, "ID_TABLE_NEW", Rule::Child, Action::None},
    {"EDIT", 34009, "ID_TABLE_DELETE", Rule::Child, Action::None},
    {"EDIT", 34010, "ID_TABLE_INSERT", Rule::Child, Action::None},
    {"EDIT", 34011, "ID_TABLE_UP", Rule::Child, Action::None},
    {"EDIT", 34012, "ID_TABLE_DOWN", Rule::Child, Action::None},
    {"EDIT", kSeparator, "", Rule::Always, Action::None},
    {"EDIT", 34013, "ID_TABLE_FIND", Rule::Child, Action::None},
    {"EDIT", 34014, "ID_TABLE_FIND_NEXT", Rule::Child, Action::None},
    {"EDIT", kSeparator, "", Rule::Always, Action::None},
    {"EDIT/ID_TABLE_VIEW", 34015, "ID_VIEW_TABLE", Rule::ViewTable, Action::ViewTable},
    {"EDIT/ID_TABLE_VIEW", 34016, "ID_VIEW_FORM", Rule::ViewForm, Action::ViewForm},
    {"CONFIGURATION", 34017, "IDM_LIB_SHEET", Rule::Always, Action::Dialog},
    {"CONFIGURATION", 34018, "IDM_APPLICATION_CONFIGURATION", Rule::Applications, Action::Dialog},
    {"CONFIGURATION", 34019, "IDM_PRINT_CONFIGURATION", Rule::Applications, Action::Dialog},
    {"CONFIGURATION", 34020, "IDM_FONT_CONFIGURATION", Rule::NoFontWindow, Action::FontConfiguration},
    {"CONFIGURATION", kSeparator, "", Rule::Always, Action::None},
    {"CONFIGURATION", 34021, "IDM_INI_REPORT", Rule::Applications, Action::Dialog},
    {"CONFIGURATION", kSeparator, "", Rule::Always, Action::None},
    {"CONFIGURATION", 34022, "IDM_PROFILE_MNGR", Rule::ProfileDat, Action::Dialog},
    {"CONFIGURATION", kSeparator, "", Rule::Always, Action::None},
    {"CONFIGURATION", 34063, "EMAIL_SETTINGS", Rule::Always, Action::Dialog},
    {"LANGUAGE", 34023, "IDM_CONV_LNG", Rule::Always, Action::Dialog},
    {"LANGUAGE", kSeparator, "", Rule::Always, Action::None},
    {"LANGUAGE", 34024, "IDM_LANGUAGE_MNGR", Rule::Always, Action::Dialog},
    {"LANGUAGE", 34025, "IDM_COM_DICTIONARY", Rule::Always, Action::Dialog},
    {"LANGUAGE", kSeparator, "", Rule::Always, Action::None},
    {"LANGUAGE", 34026, "IDM_REPORT_LNG", Rule::Applications, Action::Dialog},
    {"LANGUAGE", kSeparator, "", Rule::Always, Action::None},
    {"LANGUAGE", 34027, "IDM_ERROR_NAVIGATOR", Rule::NoErrorNavigator, Action::ErrorNavigator},
    {"TABLES", 34028, "IDM_IMPORT_TABLES", Rule::NoTablesNavigator, Action::TablesNavigator},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34029, "IDM_GET", Rule::Child, Action::None},
    {"TABLES", 34030, "IDM_CHECK_OUT", Rule::Child, Action::None},
    {"TABLES", 34031, "IDM_CHECK_IN", Rule::Child, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34032, "IDM_LOCK", Rule::Child, Action::None},
    {"TABLES", 34033, "IDM_UNLOCK", Rule::Child, Action::None},
    {"TABLES", 34034, "IDM_REFRESH", Rule::Child, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34035, "IDM_NAV_EDIT", Rule::Child, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34036, "IDM_ACTIVATE_HISTORY", Rule::Child, Action::None},
    {"TABLES", 34037, "IDM_DEACTIVATE_HISTORY", Rule::Child, Action::None},
    {"TABLES", 34038, "IDM_SHOW_LOG", Rule::Grayed, Action::None},
    {"TABLES", 34039, "IDM_SHOW_HISTORY", Rule::Grayed, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34040, "IDM_SHOW_DIF", Rule::Grayed, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34041, "IDC_CHECK_ALL_BUT", Rule::Child, Action::None},
    {"TABLES", kSeparator, "", Rule::Always, Action::None},
    {"TABLES", 34042, "IDM_NAV_FIND", Rule::Child, Action::None},
    {"TABLES", 34043, "IDM_NAV_FIND_NEXT", Rule::Child, Action::None},
    {"OPTIONS", shellcmd::TransLog, "TRANS_LOG", Rule::Always, Action::None},
    {"WINDOW", admincmd::Cascade, "CASCADECHILDREN", Rule::AnyChild, Action::Cascade},
    {"WINDOW", admincmd::TileHorizontally, "TILECHILDRENHORIZ", Rule::AnyChild, Action::TileHorizontally},
    {"WINDOW", admincmd::TileVertically, "TILECHILDRENVERT", Rule::AnyChild, Action::TileVertically},
    {"WINDOW", kSeparator, "", Rule::Always, Action::None},
    {"WINDOW", shellcmd::Customize, "CUSTOMIZE", Rule::Always, Action::None},
    {"HELP", shellcmd::HelpContents, "HELP_CONTENTS", Rule::Always, Action::None},
    {"HELP", shellcmd::HelpKeyword, "HELP_KEYWORD", Rule::Always, Action::None},
    {"HELP", shellcmd::HelpAbout, "HELP_ABOUT", Rule::Always, Action::None},
    // Not in the menu: the home page is an item of the program's own resource menu.
    {nullptr, 34044, "IDM_HOME_PAGE", Rule::Always, Action::HomePage},
};

const CommandRow* FindRow(int id) {
    for (const CommandRow& row : kAdminCommands)
        if (row.id == id)
            return &row;
    return nullptr;
}

struct Registrations {
    std::map<int, std::function<void(CMainFrame&)>> dialogs;
    std::map<AdminChild, AdminChildMaker> children;
};

Registrations& Registered() {
    static Registrations registrations;
    return registrations;
}

CMainFrame* g_frame = nullptr;

constexpr unsigned kReapChildren = 0x05E0;

std::unique_ptr<win::Menu> AdminFrameMenu() {
    auto menu = std::make_unique<win::Menu>();
    std::map<std::string, win::Menu*> popups;
    for (const CommandRow& row : kAdminCommands) {
        if (row.popup == nullptr)
            continue;
        const std::string path = row.popup;
        win::Menu* parent = menu.get();
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string prefix = path.substr(0, slash);
            auto it = popups.find(prefix);
            if (it == popups.end())
                it = popups.emplace(prefix, &parent->AppendPopup(prefix.substr(start))).first;
            parent = it->second;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        if (row.id == kSeparator)
            parent->AppendSeparator();
        else
            parent->AppendItem(row.id, row.key, row.rule == Rule::Grayed ? win::menuflag::Grayed : 0u);
    }
    return menu;
}

// The program's own menu with the home page, which menu 100 does not carry.
std::unique_ptr<win::Menu> HomePageMenu() {
    auto menu = std::make_unique<win::Menu>();
    for (const CommandRow& row : kAdminCommands)
        if (row.popup == nullptr)
            menu->AppendItem(row.id, row.key);
    return menu;
}

}  // namespace

void RegisterAdminChild(AdminChild kind, AdminChildMaker maker) { Registered().children[kind] = std::move(maker); }

void RegisterAdminDialog(int commandId, std::function<void(CMainFrame&)> run) {
    Registered().dialogs[commandId] = std::move(run);
}

void ClearAdminRegistrations() { Registered() = Registrations{}; }

void RegisterAdminFrameMenu() {
    RegisterMenuResource(100, AdminFrameMenu);
    RegisterMenuResource(admincmd::kHomePageMenu, HomePageMenu);
}

CMainFrame* GetAdminMainFrame() { return g_frame; }

const std::vector<FrameAccelerator>& FrameAccelerators() {
    static const std::vector<FrameAccelerator> table{
        {'3', win::mod::Alt, 34042},        {win::vk::F3, win::mod::None, 34043},
        {win::vk::F5, win::mod::None, 6256}, {win::vk::F5, win::mod::Alt, 6257},
        {win::vk::Delete, win::mod::None, 6252},
    };
    return table;
}

int FrameAcceleratorCommand(unsigned key, unsigned modifiers) {
    for (const FrameAccelerator& a : FrameAccelerators())
        if (a.key == key && a.modifiers == modifiers)
            return a.command;
    return 0;
}

bool CMainFrame::PreTranslateMessage(win::Message& message) {
    if (message.id == win::msg::KeyDown || message.id == win::msg::SysKeyDown) {
        unsigned mods = 0;
        if (win::GetKeyState(win::vk::Control) < 0)
            mods |= win::mod::Control;
        if (win::GetKeyState(win::vk::Shift) < 0)
            mods |= win::mod::Shift;
        if (win::GetKeyState(win::vk::Menu) < 0)
            mods |= win::mod::Alt;
        // The key becomes its command only where a window takes the command now; else
        // it goes on as a key (Delete in an edit stays a Delete).
        if (const int command = FrameAcceleratorCommand(static_cast<unsigned>(message.wParam), mods)) {
            win::CommandState state;
            state.id = command;
            state.enabled = false;
            if (win::Window* target = ActiveCommandTarget())
                target->UpdateCommand(state);
            if (state.enabled) {
                Send(win::msg::Command, win::MakeWParam(command, 0), 0);
                return true;
            }
        }
    }
    return AMDIMainFrame::PreTranslateMessage(message);
}

CMainFrame::CMainFrame() : AMDIMainFrame("", 100, kProgramAdministration, 1) {
    g_frame = this;
    RegisterAdminFrameMenu();
}

CMainFrame::~CMainFrame() {
    if (g_frame == this)
        g_frame = nullptr;
}

const win::MessageMap& CMainFrame::ClassMessageMap() {
    using F = CMainFrame;
    static const win::MessageMap map{&AMDIMainFrame::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::ParentNotify, &F::OnParentNotify),
                                         win::MapMessage(win::msg::LoginChanged, &F::OnLoginChanged),
                                         win::MapMessage(win::msg::Close, &F::OnCloseCheck),
                                         win::MapMessage(kReapChildren, &F::OnReapChildren),
                                         win::MapMessage(vorlaadm::tables::kChildFrameSysCommand,
                                                         &F::OnChildSysCommand),
                                         win::MapCommandRange(admincmd::First, admincmd::Last, &F::OnAdminCommand),
                                         win::MapUpdateRange(admincmd::First, admincmd::Last,
                                                             &F::OnUpdateAdminCommand),
                                         win::MapCommandRange(admincmd::Cascade, admincmd::TileVertically,
                                                              &F::OnAdminCommand),
                                         win::MapUpdateRange(admincmd::Cascade, admincmd::TileVertically,
                                                             &F::OnUpdateAdminCommand),
                                     }};
    return map;
}

win::CommandState CMainFrame::CommandStateOf(int id) {
    win::CommandState state;
    state.id = id;
    if (const win::Menu* menu = GetMenu())
        if (const win::Menu::Item* item = menu->FindCommand(id))
            state.enabled = (item->flags & win::menuflag::Grayed) == 0;
    UpdateCommand(state);
    return state;
}

void CMainFrame::OnUpdateAdminCommand(win::CommandState& state) {
    const CommandRow* row = FindRow(state.id);
    if (row == nullptr)
        return;  // not a command of this program
    const AdminApp* app = GetAdminApp();
    const bool haveApplications = app != nullptr && !app->ApplicationNames.empty();
    bool enabled = true;
    switch (row->rule) {
        case Rule::Always: break;
        case Rule::Applications: enabled = haveApplications; break;
        case Rule::NoFontWindow: enabled = fontWindow_ == 0; break;
        case Rule::ProfileDat: {
            std::string path;
            MakeCommonPath(path, {"Tab", "Profile.dat"});
            enabled = vorla::platform::FileExists(path);
            break;
        }
        case Rule::NoErrorNavigator: enabled = errorNavigator_ == 0; break;
        case Rule::NoTablesNavigator: enabled = tablesNavigator_ == 0; break;
        case Rule::ViewTable: state.SetCheck(app != nullptr && app->TableViewMode == 1); break;
        case Rule::ViewForm:
            enabled = FormViewAllowed == 1;
            state.SetCheck(enabled && app != nullptr && app->TableViewMode == 0);
            break;
        case Rule::Child:
        case Rule::Grayed: enabled = false; break;
        case Rule::AnyChild: enabled = ActiveChild() != nullptr; break;
    }
    // A command whose dialog or window is not part of the program stays off.
    const Registrations& r = Registered();
    switch (row->action) {
        case Action::Dialog: enabled = enabled && r.dialogs.count(row->id) != 0; break;
        case Action::Tables: enabled = enabled && r.children.count(AdminChild::TableEditor) != 0; break;
        case Action::FontConfiguration:
            enabled = enabled && r.children.count(AdminChild::FontConfiguration) != 0;
            break;
        case Action::TablesNavigator:
            enabled = enabled && r.children.count(AdminChild::TablesNavigator) != 0;
            break;
        case Action::ErrorNavigator:
            enabled = enabled && r.children.count(AdminChild::ErrorNavigator) != 0;
            break;
        default: break;
    }
    state.Enable(enabled);
}

void CMainFrame::OnAdminCommand(int id) {
    const CommandRow* row = FindRow(id);
    if (row == nullptr)
        return;
    // The menu's own enabling is checked again: an accelerator or a tool-bar button may
    // arrive while the command is off.
    if (!CommandStateOf(id).enabled)
        return;
    switch (row->action) {
        case Action::Dialog: {
            const auto it = Registered().dialogs.find(id);
            if (it == Registered().dialogs.end())
                return;
            if (id == admincmd::CommonDictionary)
                if (AdminApp* app = GetAdminApp())
                    app->GridPlainDrawing = 1;
            const auto run = it->second;  // a dialog may register again while it runs
            run(*this);
            return;
        }
        case Action::Tables: OnTables(); return;
        case Action::FontConfiguration: OnFontConfiguration(); return;
        case Action::TablesNavigator: OnTablesNavigator(); return;
        case Action::ErrorNavigator: OnErrorNavigator(); return;
        case Action::ViewTable: OnViewTable(); return;
        case Action::ViewForm: OnViewForm(); return;
        case Action::HomePage: OnHomePage(); return;
        case Action::Cascade: Cascade(); return;
        case Action::TileHorizontally: TileInLine(true); return;
        case Action::TileVertically: TileInLine(false); return;
        case Action::None: return;
    }
}

win::MdiChild* CMainFrame::OpenChild(AdminChild kind) {
    const auto it = Registered().children.find(kind);
    if (it == Registered().children.end() || !it->second.make)
        return nullptr;
    std::unique_ptr<win::MdiChild> child = it->second.make(*this);
    if (!child)
        return nullptr;
    if (!CreateChild(*child, "", win::Rect{0, 0, 600, 400}))
        return nullptr;  // the object is not kept, so its command comes back
    win::MdiChild* made = child.get();
    children_.push_back(std::move(child));
    return made;
}

win::MdiChild* CMainFrame::ChildOf(win::WindowHandle handle) const {
    for (const auto& child : children_)
        if (child->IsWindow() && child->Handle() == handle)
            return child.get();
    return nullptr;
}

win::MdiChild* CMainFrame::OnTables() {
    win::MdiChild* child = OpenChild(AdminChild::TableEditor);
    if (child == nullptr)
        return nullptr;
    ++TableWindowCount;
    const auto& maker = Registered().children[AdminChild::TableEditor];
    if (maker.opened)
        maker.opened(*this, *child);
    return child->IsWindow() ? child : nullptr;
}

win::MdiChild* CMainFrame::OnTablesNavigator() {
    if (win::MdiChild* open = ChildOf(tablesNavigator_))
        return open;
    win::MdiChild* child = OpenChild(AdminChild::TablesNavigator);
    tablesNavigator_ = child != nullptr ? child->Handle() : 0;
    if (child != nullptr) {
        const auto& maker = Registered().children[AdminChild::TablesNavigator];
        if (maker.opened)
            maker.opened(*this, *child);
        if (!child->IsWindow())
            return nullptr;
    }
    return child;
}

win::MdiChild* CMainFrame::OnErrorNavigator() {
    if (win::MdiChild* open = ChildOf(errorNavigator_))
        return open;
    win::MdiChild* child = OpenChild(AdminChild::ErrorNavigator);
    errorNavigator_ = child != nullptr ? child->Handle() : 0;
    if (child != nullptr)
        if (AdminApp* app = GetAdminApp())
            app->GridPlainDrawing = 1;
    return child;
}

void CMainFrame::OnFontConfiguration() {
    if (fontWindow_ != 0)
        return;
    win::MdiChild* child = OpenChild(AdminChild::FontConfiguration);
    if (child == nullptr)
        return;
    fontWindow_ = child->Handle();
    ++TableWindowCount;
    const auto& maker = Registered().children[AdminChild::FontConfiguration];
    if (maker.opened)
        maker.opened(*this, *child);
}

win::LResult CMainFrame::OnParentNotify(win::WParam wParam, win::LParam lParam) {
    const win::LResult result = Default();
    if (win::LowWord(wParam) != kParentNotifyDestroy)
        return result;
    if (lParam == kNotifyTablesNavigator) {
        tablesNavigator_ = 0;
    } else if (lParam == kNotifyErrorNavigator) {
        errorNavigator_ = 0;
    } else {
        // The window itself, not its title, tells the font configuration window apart:
        // another window of that title closing must not let a second editor open on
        // Font.ini while the first still holds its edits.
        if (static_cast<win::WindowHandle>(lParam) == fontWindow_)
            fontWindow_ = 0;
        if (TableWindowCount > 0)
            --TableWindowCount;
    }
    // The child frame object goes once its window is gone.
    Post(kReapChildren, 0, 0);
    return result;
}

int CMainFrame::OnShowNavigatorLibrary(const std::string& code) {
    win::MdiChild* navigator = ChildOf(tablesNavigator_);
    win::Window* view = navigator != nullptr ? navigator->GetView() : nullptr;
    if (view == nullptr || code.empty())
        return -1;
    const std::string shown = code;
    if (view->Send(kNavigatorShowLibrary, reinterpret_cast<win::WParam>(&shown), 0) != 1)
        return -1;
    Send(kNavigatorLibrary, 0, reinterpret_cast<win::LParam>(&shown));
    return 1;
}

namespace {

// The keys of a table window (its own accelerator table) shown after its commands'
// texts; the menu only shows them, the table window takes the keys itself.
struct TableWindowKey {
    int command;
    const char* key;
};
constexpr TableWindowKey kTableWindowKeys[] = {
    {34001, "Ctrl+O"}, {34002, "Ctrl+S"}, {34003, "Ctrl+P"}, {34004, "Ctrl+R"},
    {34008, "Ctrl+N"}, {34009, "Del"},    {34011, "Ctrl+U"}, {34012, "Ctrl+W"},
};

void AddTableWindowKeys(win::Menu& menu) {
    for (int i = 0; i < menu.Count(); ++i) {
        win::Menu::Item& item = *menu.At(i);
        if (item.popup) {
            AddTableWindowKeys(*item.popup);
            continue;
        }
        for (const TableWindowKey& k : kTableWindowKeys)
            if (item.id == k.command && item.text.find('\t') == std::string::npos)
                item.text += std::string("\t") + k.key;
    }
}

}  // namespace

void CMainFrame::OnLanguageApplied() {
    AMDIMainFrame::OnLanguageApplied();
    if (win::Menu* menu = GetMenu()) {
        AddTableWindowKeys(*menu);
        RefreshMenu();
    }
}

int CMainFrame::SelectLibrary(const std::string& libraryCode) {
    const int rc = AMDIMainFrame::SelectLibrary(libraryCode);
    OnShowNavigatorLibrary(libraryCode);
    return rc;
}

win::LResult CMainFrame::OnReapChildren(win::WParam, win::LParam) {
    std::erase_if(children_, [](const std::unique_ptr<win::MdiChild>& child) { return !child->IsWindow(); });
    return 0;
}

win::LResult CMainFrame::OnLoginChanged(win::WParam, win::LParam) {
    win::MdiChild* navigator = ChildOf(tablesNavigator_);
    win::Window* view = navigator != nullptr ? navigator->GetView() : nullptr;
    if (view == nullptr)
        return 0;
    view->Send(kNavigatorLoginChanged, 0, 0);
    SendToDescendants(win::msg::StaffLoginChanged, 0, 0);
    return 1;
}

win::LResult CMainFrame::OnCloseCheck(win::WParam, win::LParam) {
    // Every open child is asked first; one that keeps unsaved work open refuses.
    for (const auto& child : children_)
        if (child->IsWindow() && child->Send(win::msg::MayClose, 0, 0) != 0)
            return 0;
    CloseFrame(true);
    return 0;
}

void CMainFrame::OnViewTable() {
    if (AdminApp* app = GetAdminApp())
        app->TableViewMode = 1;
    SendToDescendants(kSwitchTableView, 1, 0);
}

void CMainFrame::OnViewForm() {
    if (AdminApp* app = GetAdminApp())
        app->TableViewMode = 0;
    SendToDescendants(kSwitchTableView, 0, 0);
}

void CMainFrame::SetChildFrameTitle() { SetFrameTitle(BaseTitle()); }

win::LResult CMainFrame::OnChildSysCommand(win::WParam, win::LParam) {
    SetChildFrameTitle();
    return 0;
}

void CMainFrame::OpenProgramFile(const std::string& name) {
    std::string path;
    if (!MakeProgramPathFor(kProgramAdministration, path, {name}))
        return;
    // An Internet shortcut: its address opens in the installation's browser.
    const std::string address =
        vorla::platform::ReadProfileString(vorla::platform::ResolvePath(path), "InternetShortcut", "URL", "", 1024);
    if (!vorla::shell::IsAcceptableAddress(address))
        return;
    vorla::shell::StartBrowser(this, address, "ReportingCenterBadAddress");
}

void CMainFrame::OnHomePage() { OpenProgramFile("Zandreth Home Page.URL"); }

}  // namespace vorla::admin
