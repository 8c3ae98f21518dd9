// The main frame's construction, window, title and shut-down, its message map and
// the defaults of its virtual operations.
#include <cstdlib>
#include <filesystem>

#include "core/BusyIndicator.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"
#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SocketTable.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ColumnSets.h"
#include "forms/FontTable.h"
#include "forms/MainStatusBar.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "shell/ABaseApp.h"
#include "shell/AMDIMainFrame.h"
#include "print/PrintManager.h"
#include "commands/AccelTable.h"
#include "forms/BidiText.h"
#include "commands/CommandDefs.h"
#include "shell/MainToolBar.h"
#include "commands/HelpTopics.h"
#include "shell/MenuResources.h"
#include "shell/ShellSeams.h"

namespace win = vorla::win;

namespace {

// Set near the end of the first frame's constructor and cleared in that frame's destructor, so
// GetMainFrame returns null while the first frame is still building its services. A second frame
// neither replaces the pointer nor clears it.
AMDIMainFrame* g_frame = nullptr;

constexpr unsigned kStopFileTimer = 3;
constexpr unsigned kStopFilePeriod = 5000;
constexpr int kMaxExpandText = 10;
constexpr int kMenuItemHeight = 19;
constexpr int kWorkAreaHeight = 1040;

// Looks at the first character alone: "Y", "yes" and "Yes" count as yes, while "", "N" and "1"
// count as no.
bool IsYes(const std::string& value) {
    return !value.empty() && (value[0] == 'Y' || value[0] == 'y');
}

// An empty value read from the settings counts as missing and gives the fallback, so callers get
// text that IsYes can judge.
std::string CommonFlag(std::string_view section, std::string_view key, std::string_view fallback) {
    std::string value;
    ReadCommonSetting(section, key, fallback, value, 2, 1, 0);
    if (value.empty())
        value = std::string(fallback);
    return value;
}

// The icon of the main window of each program kind; the print daemon and other kinds
// keep the default one.
int FrameIconOfKind(int kind) {
    // A result of 0 means that no icon is set: OnCreate then skips the resource call. Kind 5, like
    // an unknown kind, ends there.
    switch (kind) {
        case 1:
            return 206;
        case 2:
            return 203;
        case 3:
            return 207;
        case 4:
            return 211;
        case 6:
            return 201;
        default:
            return 0;
    }
}

// The window inside the frame that has the focus, or none.
win::WindowHandle FocusedHandle(const win::Window& frame) {
    // Focus may lie in a window outside the frame, which must not be remembered as the frame's
    // own. The 0 returned then doubles as "nothing saved" in savedFocus_.
    win::Window* focus = win::Window::Focus();
    return focus != nullptr && (focus == &frame || focus->IsChildOf(frame)) ? focus->Handle() : 0;
}

}  // namespace

AMDIMainFrame* GetMainFrame() {
    return g_frame;
}

// --- Client area ----------------------------------------------------------------------------

AMDIClientWnd::AMDIClientWnd() {
    std::string value;
    // A value counts only with at least one character: an empty entry on the profile side
    // leaves the installation's.
    ReadCommonSetting("Main", "ApplicationBgColor", "255,255,255", value, 12, 1, 0);
    color_ = ColorFromSetting(value);
}

// The shape must be exactly three digits' room per part. "255,000,000" has 11 characters with
// commas at positions 3 and 7 and goes on to the conversion; "255,0,0" has 7 and gives white. The
// length is tested first, so the two index reads stay inside the text. Text of the right shape
// that does not convert also ends as white.
std::uint32_t AMDIClientWnd::ColorFromSetting(const std::string& text) {
    const std::uint32_t white = win::Rgb(255, 255, 255);
    if (text.size() != 11 || text[3] != ',' || text[7] != ',')
        return white;
    return vorla::ColorFromText(text).value_or(white);
}

// Colours the given client window without keeping the pointer. A null pointer or a window not yet
// created gives false, which OnCreate turns into a failed creation.
bool AMDIClientWnd::Subclass(win::Window* client) {
    if (client == nullptr || !client->IsWindow())
        return false;
    client->SetBackColor(color_);
    client->Invalidate();
    return true;
}

// --- Construction -----------------------------------------------------------------------------

AMDIMainFrame::AMDIMainFrame(std::string /*title*/, int menuResource, int programKind, int /*flag*/)
    : menuResource_(menuResource), programKind_(programKind) {
    frameAccel_ = std::make_unique<AccelTable>();
    stopFileTime_ = CheckStopFile();

    // The frame owns each of these tables through a unique_ptr and publishes the raw pointer
    // through a setter. The destructor has to withdraw the pointer before it frees the object, so
    // a table added here needs its counterpart there.
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    languages_ = std::make_unique<LanguageList>();
    languages_->Load();
    SetLanguageList(languages_.get());
    // The texts are built for the current language code, so the language list has to be loaded
    // before this line.
    texts_ = std::make_unique<vorla::TextTable>(languages_->GetCurrentCode());
    vorla::SetTextTable(texts_.get());
    CommandDefsHooks hooks;
    hooks.mainToolBarsMode = vorla::GetMainToolBarsMode() != 0;
    // The application is looked up at each call, not captured here, so the hook works before there
    // is a current application and follows a later one. Without one the static base bitmaps serve.
    hooks.commandBitmap = [](int id) {
        ABaseApp* app = GetCurrentApp();
        return app ? app->GetCommandBitmap(id) : ABaseApp::BaseCommandBitmap(id);
    };
    commandDefs_ = std::make_unique<CommandDefs>(nullptr, hooks);
    SetCommandDefs(commandDefs_.get());
    accel_ = std::make_unique<AccelTable>();
    // With the main tool bars the keys a client frame registers for its own commands
    // while it is built (SetCommandKey) go to the frame's own table, which no language
    // change replaces; the process-wide table comes with the first interface language.
    SetAccelTable(vorla::GetMainToolBarsMode() != 0 ? frameAccel_.get() : accel_.get());
    dates_ = std::make_unique<DateFormatter>();
    SetDateFormatter(dates_.get());
    router_ = std::make_unique<vorla::ServiceRouter>();
    printManager_ = std::make_unique<PrintManager>(this);
    // Only a manager that finds no other one published becomes the process-wide one and gets the
    // job runner. The destructor makes the matching comparison before it removes the runner.
    if (GetPrintManager() == nullptr) {
        SetPrintManager(printManager_.get());
        InstallPrintJobRunner(printManager_.get());
    }

    std::string cjk;
    // The normalization table is optional: if the path can't be built or the file isn't there,
    // start-up goes on without it.
    if (MakeCommonPath(cjk, {"tab", "CJKNormalization.txt"}) && std::filesystem::exists(cjk))
        LoadCjkNormalization(cjk.c_str());

    vorla::CreateServerConnection(vorla::MainWindowWaitPump(this));
    vorla::LoadStationId();

    std::string expand;
    ReadCommonSetting("Edit", "ExpandTextLength", "100", expand, kMaxExpandText + 1, 1, 0);
    // atoi gives 0 for text that doesn't start with a number, so "abc", "0" and "-5" all end as
    // 100, while "250" stays 250.
    expandTextLength_ = std::atoi(expand.c_str());
    if (expandTextLength_ <= 0)
        expandTextLength_ = 100;

    // Docking is read only in tool-bars mode, the one mode in which OnCreate looks at it.
    if (vorla::GetMainToolBarsMode() != 0) {
        std::string docking;
        ReadProgramSetting("AdditionalToolBars", "Docking", "N", docking, 2, 1, 0);
        docking_ = IsYes(docking);
    }
    // The list boxes of the forms take the information-list look in tool-bars mode.
    SetInfoListStyle(vorla::GetMainToolBarsMode() != 0);
    LoadShowLineLinkInBubble();
    // These switches default to "N", so a missing or empty entry leaves the feature off.
    externalNorrel_ = IsYes(CommonFlag("Main", "ExternalNorrel", "N"));
    autoStartPrintDaemon_ = IsYes(CommonFlag("PrintDaemon", "HarvoAutoActivate", "N"));
    autoStopPrintDaemon_ = IsYes(CommonFlag("PrintDaemon", "HarvoAutoDeactivate", "N"));
    SetTextAlwaysLeft(IsYes(CommonFlag("TextOrientation", "AlwaysLeft", "N")));
    // Done late in the constructor, so code reached through GetMainFrame doesn't meet a first
    // frame whose tables are still missing.
    if (g_frame == nullptr)
        g_frame = this;
    RegisterFrameServices(this);
}

AMDIMainFrame::~AMDIMainFrame() {
    // A frame that never lost its window in the loop still goes the close road's way.
    if (IsWindow())
        Destroy();
    // The connection goes while the tables, texts and router still exist; they are freed further
    // down.
    vorla::DestroyServerConnection();
    FreeColumnTable();
    // The comparison needs the manager alive, so it stands before the reset below.
    if (GetPrintManager() == printManager_.get())
        RemovePrintJobRunner();  // its worker stops before the manager goes
    printManager_.reset();  // leaves the process-wide pointer with it

    // In tool-bars mode the process-wide pointer may still be the frame's own table; it is
    // withdrawn before that table is freed. If another table is current it stays until accel_ is
    // dealt with below.
    if (GetAccelTable() == frameAccel_.get())
        SetAccelTable(nullptr);
    frameAccel_.reset();
    SetCommandDefs(nullptr);
    commandDefs_.reset();
    vorla::SetTextTable(nullptr);
    texts_.reset();
    SetDateFormatter(nullptr);
    dates_.reset();
    router_.reset();  // saves the transaction log
    SetFontTable(nullptr);
    fonts_.reset();
    SetLanguageList(nullptr);
    languages_.reset();
    // Clears whichever table is still published, since accel_ is freed on the next line.
    SetAccelTable(nullptr);
    accel_.reset();

    // The published pointer goes before the bar it points to, as with the tables above.
    SetMainStatusBar(nullptr);
    statusBar_.reset();
    definitionBar_.reset();
    rebar_.reset();
    servicesDialog_.reset();
    vorla::CloseAllSockets();
    printBrowser_.reset();
    overrideDialog_.reset();
    if (autoStopPrintDaemon_)
        StopPrintDaemonIfLast();
    // Unregisters only itself, so that a frame going away leaves another frame's registration in
    // place.
    if (GetFrameServices() == this)
        RegisterFrameServices(nullptr);
    if (g_frame == this) {
        g_frame = nullptr;
        SetInfoListStyle(false);
    }
}

// --- Window ------------------------------------------------------------------------------------

bool AMDIMainFrame::LoadFrame() {
    // Creates the window and runs the start-up. False means that there is no usable frame:
    // creation failed, the start-up returned a negative value, or the window was gone by the time
    // the start-up ended.
    const std::string windowClass = vorla::GetClientWindowClass(programKind_);
    if (!CreateFrame(windowClass.empty() ? std::string("frame") : windowClass, "", {0, 0, 1000, 700}))
        return false;
    // The first frame becomes the main window; OnDestroyMessage takes the entry back if it is
    // still this frame.
    if (win::MainWindow() == nullptr)
        win::SetMainWindow(this);
    // The failure path calls DestroyNow and not CloseFrame, so the user isn't asked to confirm and
    // a refusal can't keep a half-started frame open. The window test is there because the
    // start-up may already have destroyed it.
    if (RunStartupRoad() < 0) {
        if (IsWindow())
            DestroyNow();
        return false;
    }
    return IsWindow();
}

// Builds the parts in order of need: coloured client area, status bar, title and icon, timer, band
// area, then the layout that places them. A result of -1 reports that one of the required parts
// could not be made.
int AMDIMainFrame::OnCreate() {
    if (!clientArea_.Subclass(MdiClient()) || !SetClientBackground(clientArea_.Color()))
        return -1;
    MainStatusBarLinks links;
    // The links are called when the status bar needs them, so the print position is the one
    // current at that moment and not the one at creation.
    links.printPosition = [] { return GetLaterServices().GetPrintPosition(); };
    links.loadMenu = [](int id) { return LoadMenuResource(id); };
    statusBar_ = std::make_unique<MainStatusBar>(std::move(links));
    if (!statusBar_->CreateMainBar(*this))
        return -1;
    // Published only once the bar has its window, so that other code doesn't get a bar whose
    // creation failed.
    SetMainStatusBar(statusBar_.get());

    SetFrameTitle(BaseTitle());
    if (const int icon = FrameIconOfKind(programKind_); icon != 0)
        SetWindowIconFromResource(*this, icon, false);
    // DestroyNow kills this timer before the window goes.
    SetTimer(kStopFileTimer, kStopFilePeriod);
    // The main tool bars stand in the band area; docking, when the program's settings
    // ask for it, on every side.
    if (vorla::GetMainToolBarsMode() != 0) {
        if (docking_)
            EnableDocking(win::dock::Any);
        rebar_ = std::make_unique<win::ReBar>();
        if (!rebar_->CreateReBar(*this,
                                 win::style::Child | win::style::Visible | win::style::ClipSiblings |
                                     win::style::ClipChildren | win::ReBar::kBandBorders,
                                 kReBarId)) {
            // A band area that failed to get its window is dropped at once, so rebar_ is either
            // null or a created one.
            rebar_.reset();
            return -1;
        }
        // Hands over a raw pointer; rebar_ remains the owner.
        SetReBar(rebar_.get());
    }
    RecalcLayout();
    return 0;
}

// The process-wide hidden print browser (made at 0,0 with no size and never shown). No look
// of the frame waits for it: the start-up makes it once the frame is on the screen.
void AMDIMainFrame::CreateHiddenPrintBrowser() { printBrowser_ = GetLaterServices().CreatePrintBrowser(*this); }

// The window class name up to its first dot, cut to 30 characters, is the section under which the
// title text is looked up. A class "client.main" gives "client"; a name without a dot is used
// whole. With no text table the section itself serves as the title.
std::string AMDIMainFrame::BaseTitle() const {
    std::string section = vorla::GetClientWindowClass(programKind_);
    section = section.substr(0, section.find('.'));
    if (section.size() > 30)
        section.resize(30);
    vorla::TextTable* texts = vorla::GetTextTable();
    if (!texts)
        return section;
    // The looked-up text is a format, into which the client's major version is filled.
    const std::string format = texts->GetDialogText(section, "Title", "s");
    return vorla::FormatWithArgs(format, {GetClientVersionMajor()}, 1000);
}

// Rebuilds the title from BaseTitle each time, so parts of an earlier title don't pile up. With
// base "Client 5", library "ABC", a null connection and user "JD" it becomes "Client 5  ABC  JD".
// The administration program keeps the bare base title.
void AMDIMainFrame::UpdateTitle(const std::string* library, const std::string* connection,
                                const std::string* user) {
    std::string title = BaseTitle();
    if (programKind_ != kProgramAdministration) {
        // A null pointer leaves its part out; an empty string isn't skipped and still adds the two
        // blanks.
        for (const std::string* part : {library, connection, user}) {
            if (part)
                title += "  " + *part;
        }
        if (auto suffix = GetTitleSuffix())
            title += "  " + *suffix;
    }
    SetFrameTitle(title);
}

// Entries of the menu bar without a popup are passed over. The menu is refreshed once, after all
// popups have been arranged.
void AMDIMainFrame::FitMenusToScreen() {
    if (win::Menu* menu = GetMenu()) {
        for (int i = 0; i < menu->Count(); ++i) {
            win::Menu::Item* item = menu->At(i);
            if (item && item->popup)
                FitMenuColumns(*item->popup, kMenuItemHeight, kWorkAreaHeight, win::CaptionHeight());
        }
        RefreshMenu();
    }
}

// Serves both for the first build and for a rebuild after Customize. The old bar is destroyed
// before the new one is made, so a failure from then on leaves the frame without a definition bar.
bool AMDIMainFrame::BuildDefinitionBar() {
    CommandDefs* defs = GetCommandDefs();
    if (!defs)
        return false;
    if (definitionBar_) {
        definitionBar_->Destroy();
        definitionBar_.reset();
    }
    // Read again at each build, so a changed bitmap type takes effect; it has to come before
    // Create, which uses it.
    defs->ReadBitmapType();
    auto bar = std::make_unique<MainToolBar>();
    if (!bar->Create(*this, 0, defs->BitmapType()))
        return false;
    if (!bar->Rebuild(*defs))
        return false;
    // The member takes the bar only after both steps succeeded. On the earlier returns the local
    // owner frees it.
    definitionBar_ = std::move(bar);
    // A bar made after the frame turned reads as the frame does.
    if (paneDirection_ == 'R')
        definitionBar_->ModifyStyleEx(0, win::style::ExRtlReading);
    AddToolBar(definitionBar_.get());
    RecalcLayout();
    return true;
}

// Without the main tool bars the single definition bar is all there is. Otherwise the tool bars
// come first, then the splitters, then the tabs, and a failure stops the steps after it.
bool AMDIMainFrame::CreateClientBars() {
    if (vorla::GetMainToolBarsMode() == 0)
        return BuildDefinitionBar();
    if (!CreateToolBars() || !CreateSplitters())
        return false;
    CreateMainTabs();
    return true;
}

// The common way to close. With ask true the close can be stopped by neverClose_, by the user's
// answer or, in tool-bars mode, by IsCloseRefused; with ask false those three are passed over. A
// close already running and a server call under way are respected in both cases.
void AMDIMainFrame::CloseFrame(bool ask) {
    if (closing_)
        return;
    if (neverClose_ && ask)
        return;
    // Only the answer 1 goes on with the close.
    if (ask && vorla::ShowMessage(this, "ExitApp", "") != 1)
        return;
    // Asked after the user has confirmed, so the client's own refusal check doesn't run for a
    // close the user then cancels.
    if (ask && vorla::GetMainToolBarsMode() != 0 && IsCloseRefused())
        return;
    if (InServerCall()) {
        // The call under way still uses the services: the close waits for it.
        closePending_ = true;
        return;
    }
    DestroyNow();
}

// The part of closing that no longer asks or waits; callers check for a running server call first
// where one is possible.
void AMDIMainFrame::DestroyNow() {
    // Set before anything else, so that a close request arriving during the steps below returns at
    // once from CloseFrame instead of destroying the window twice.
    closing_ = true;
    closePending_ = false;
    // The panes go back to their normal layout, so that the widths and heights saved as
    // the windows go are the usual ones.
    RestorePaneSizes();
    CloseHelp();
    KillTimer(kStopFileTimer);
    Destroy();
}

// Returns without calling Default, so the decision lies with CloseFrame alone and a refused close
// leaves the window standing.
win::LResult AMDIMainFrame::OnCloseMessage(win::WParam, win::LParam) {
    CloseFrame(true);
    return 0;
}

// Ends a close that was put off. It doesn't ask again, but it tests for a server call once more,
// since a new one may have begun; in that case the close stays pending.
win::LResult AMDIMainFrame::OnDeferredClose(win::WParam, win::LParam) {
    if (InServerCall()) {
        closePending_ = true;
        return 0;
    }
    if (IsWindow())
        DestroyNow();
    return 0;
}

win::LResult AMDIMainFrame::OnMenuSelectMessage(win::WParam wParam, win::LParam) {
    if (!statusBar_ || !statusBar_->IsWindow())
        return 0;
    // Windows reports a closed menu with 0xFFFF in the high word; the low word holds no command
    // then, so this test comes before the lookup.
    if (win::HighWord(wParam) == 0xFFFF) {
        statusBar_->OnMenuClosed();
        return 0;
    }
    CommandDefs* defs = GetCommandDefs();
    // The low word is the id of the highlighted item. An id without a command definition leaves
    // the status bar as it is.
    const CommandEntry* entry = defs ? defs->FindEntryById(static_cast<int>(win::LowWord(wParam))) : nullptr;
    if (entry)
        statusBar_->OnMenuItemHighlighted(entry->name);
    return 0;
}

win::LResult AMDIMainFrame::OnDestroyMessage(win::WParam, win::LParam) {
    if (win::MainWindow() == this)
        win::SetMainWindow(nullptr);
    // quitOnDestroy_ decides whether the end of this window also ends the message loop.
    if (quitOnDestroy_)
        win::PostQuit(0);
    return Default();
}

win::LResult AMDIMainFrame::OnSysCommandMessage(win::WParam wParam, win::LParam) {
    // Windows uses the low four bits of the system command itself, so they are masked off before
    // comparing: 0xF012, a move begun with the mouse, becomes 0xF010.
    const unsigned command = static_cast<unsigned>(wParam) & 0xFFF0u;
    // The focus is noted before the frame is minimised, while it is still on the control the user
    // worked in.
    if (command == win::sc::Minimize)
        savedFocus_ = FocusedHandle(*this);
    // Always maximised: the frame keeps its size and place. A minimised frame still comes
    // back (from the task bar), maximised as it was.
    if (alwaysMaximized_ && ((command == win::sc::Restore && !win::IsMinimized(*this)) ||
                             command == win::sc::Move || command == win::sc::Size))
        return 0;
    return Default();
}

// Remembers the focused window when the frame is deactivated or minimised and gives it the focus
// back on the next activation.
win::LResult AMDIMainFrame::OnActivateMessage(win::WParam wParam, win::LParam) {
    const unsigned state = win::LowWord(wParam);
    const bool minimized = win::HighWord(wParam) != 0;
    if (state == win::wa::Inactive || minimized) {
        // A handle already saved, for example by the minimise command, is kept: by now the focus
        // may have moved elsewhere.
        if (savedFocus_ == 0)
            savedFocus_ = FocusedHandle(*this);
        return Default();
    }
    if (savedFocus_ != 0) {
        win::Window* saved = FromHandle(savedFocus_);
        // Cleared before the focus is set, so each saved handle is used once. It is kept as a
        // handle and looked up again because the window may have been destroyed, hidden or
        // disabled meanwhile.
        savedFocus_ = 0;
        if (saved != nullptr && saved->IsWindow() && saved->IsVisible() && saved->IsEnabled())
            saved->SetFocus();
    } else {
        Default();
    }
    // A server call still waits: its indicator shows again.
    vorla::ReshowServerWait();
    return 0;
}

win::LResult AMDIMainFrame::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult result = Default();
    // The bars and the client area take the frame's new size (this handler stands in
    // for the frame window's own, which lays them out).
    RecalcLayout();
    // A size message can arrive while there is no client window yet, or no longer one.
    if (IsWindow() && MdiClient() != nullptr)
        ArrangeIconicChildren();
    return result;
}

win::LResult AMDIMainFrame::OnSettingChangeMessage(win::WParam wParam, win::LParam) {
    Default();
    // Other setting changes get the default handling only.
    if (wParam == 42)
        FitMenusToScreen();
    return 0;
}

// Joins many requests into one update: while a message is on its way, further calls do nothing.
// The flag takes the result of Post, so a failed post doesn't block the next attempt.
void AMDIMainFrame::RefreshCommandStatesLater() {
    if (!commandStatesPosted_ && IsWindow())
        commandStatesPosted_ = Post(kRefreshCommandStatesMessage);
}

win::LResult AMDIMainFrame::OnRefreshCommandStates(win::WParam, win::LParam) {
    // Cleared before the update, so that a request raised during it posts a new message and isn't
    // lost.
    commandStatesPosted_ = false;
    UpdateCommandStates();
    return 0;
}

// Offers a message in turn to the frame's accelerators, the process-wide ones, the pane keys and
// the base class; the first that takes it ends the search.
bool AMDIMainFrame::PreTranslateMessage(win::Message& message) {
    // A key or a click may change what a command can do (a field typed into, a record
    // loaded, another tab): the buttons follow once it is handled. The pointer's moves
    // count too, so that a button is right before the click that reaches it.
    const bool input = (message.id >= win::msg::KeyDown && message.id <= win::msg::SysChar) ||
                       (message.id >= win::msg::MouseMove && message.id <= win::msg::RButtonDblClk);
    if (input)
        RefreshCommandStatesLater();
    // A message for a window that isn't known here gives null: the loop and the accelerator part
    // are then skipped, but the pane keys are still tried.
    win::Window* target = FromHandle(message.window);
    // A hosted form's own dialog keeps its keys: neither the frame's accelerators nor its
    // pane keys reach into it.
    for (win::Window* w = target; w != nullptr; w = w->Parent()) {
        // Walks up through the parents, so a control deep inside a hosted form counts as part of
        // it.
        if (dynamic_cast<ABaseFormDlg*>(w) != nullptr)
            return MdiFrame::PreTranslateMessage(message);
    }
    if (target && (target == this || target->IsChildOf(*this))) {
        // In the main tool-bars mode the frame's own table goes first.
        const AccelHandle* handles[2] = {nullptr, nullptr};
        if (vorla::GetMainToolBarsMode() != 0 && frameAccel_)
            handles[0] = frameAccel_->GetHandle();
        // (The process-wide table, unless the frame's own table stands in for it.)
        if (AccelTable* table = GetAccelTable(); table != nullptr && table != frameAccel_.get())
            handles[1] = table->GetHandle();
        // A null entry stands for a table that is missing or doesn't apply. If the frame's own
        // table is also the process-wide one, it sits only in the first place and isn't tried
        // twice.
        for (const AccelHandle* handle : handles) {
            if (handle && TranslateAccelerator(*this, handle, message))
                return true;
        }
    }
    if (HandlePaneKeys(message))
        return true;
    return MdiFrame::PreTranslateMessage(message);
}

// --- Message map ---------------------------------------------------------------------------------

const win::MessageMap& AMDIMainFrame::ClassMessageMap() {
    using F = AMDIMainFrame;
    // Built once, on the first call, and shared by all frames of the class; the base class's map
    // is linked in as the parent. Range entries rely on the ids between their two ends belonging
    // to the same handler, which gets the id to tell them apart.
    static const win::MessageMap map{
        &win::MdiFrame::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Close, &F::OnCloseMessage),
            win::MapMessage(win::msg::Destroy, &F::OnDestroyMessage),
            win::MapMessage(win::msg::Timer, &F::OnTimerMessage),
            win::MapMessage(win::msg::SysCommand, &F::OnSysCommandMessage),
            win::MapMessage(win::msg::Activate, &F::OnActivateMessage),
            win::MapMessage(win::msg::Size, &F::OnSizeMessage),
            win::MapMessage(win::msg::SettingChange, &F::OnSettingChangeMessage),
            win::MapMessage(win::msg::Help, &F::OnHelpMessage),
            win::MapMessage(win::msg::ClientRequest, &F::OnClientRequestMessage),
            win::MapMessage(kPostedClientRequest, &F::OnPostedRequests),
            win::MapMessage(win::msg::LanguageChanged, &F::OnLanguageMessage),
            win::MapMessage(win::msg::ServerWaitPump, &F::OnServerWaitMessage),
            win::MapMessage(win::msg::LibraryStatus, &F::OnLibraryStatusMessage),
            win::MapMessage(win::msg::SelectLibrary, &F::OnSelectLibraryMessage),
            win::MapMessage(win::msg::ServiceDialogClosed, &F::OnServiceDialogClosed),
            win::MapMessage(win::msg::OverrideDialogClosed, &F::OnOverrideDialogClosed),
            win::MapMessage(kDeferredCloseMessage, &F::OnDeferredClose),
            win::MapMessage(kAfterServerCallMessage, &F::OnAfterServerCall),
            win::MapMessage(win::msg::MenuSelect, &F::OnMenuSelectMessage),
            win::MapMessage(win::msg::MouseActivate, &F::OnMouseActivateMessage),
            win::MapMessage(kRefreshCommandStatesMessage, &F::OnRefreshCommandStates),
            win::MapCommand(shellcmd::Exit, &F::OnExit),
            win::MapCommand(shellcmd::PrintHistory, &F::OnPrintHistory),
            win::MapUpdate(shellcmd::PrintHistory, &F::OnUpdateNeedsLibrary),
            win::MapCommand(shellcmd::TransLog, &F::OnTransLog),
            win::MapCommand(shellcmd::ServicesHistory, &F::OnServicesHistory),
            win::MapUpdate(shellcmd::ServicesHistory, &F::OnUpdateServicesHistory),
            win::MapCommand(shellcmd::HelpContents, &F::OnHelpContents),
            win::MapCommand(shellcmd::HelpKeyword, &F::OnHelpKeyword),
            win::MapCommand(shellcmd::HelpAbout, &F::OnHelpAbout),
            win::MapCommand(shellcmd::Customize, &F::OnCustomize),
            win::MapCommandRange(shellcmd::DelItemDefaults, shellcmd::DelOrderDefaults, &F::OnDeleteDefaults),
            win::MapUpdateRange(shellcmd::DelItemDefaults, shellcmd::DelOrderDefaults,
                                &F::OnUpdateDeleteDefaults),
            win::MapCommand(shellcmd::ReportingCenter, &F::OnReportingCenter),
            win::MapUpdate(shellcmd::ReportingCenter, &F::OnUpdateNeedsLibrary),
            win::MapCommandRange(shellcmd::FirstService, shellcmd::LastService, &F::OnServiceCommand),
            win::MapUpdateRange(shellcmd::FirstService, shellcmd::LastService, &F::OnUpdateServicesCommand),
            win::MapCommandRange(shellcmd::FirstLibrary, shellcmd::LastLibrary, &F::OnLibraryCommand),
            win::MapUpdateRange(shellcmd::FirstLibrary, shellcmd::LastLibrary, &F::OnUpdateLibraryCommand),
            win::MapCommand(shellcmd::Password, &F::OnPasswordCommand),
            win::MapCommand(shellcmd::OverridePassword, &F::OnOverridePassword),
            win::MapCommand(shellcmd::ChangePassword, &F::OnChangePasswordCommand),
            win::MapCommand(shellcmd::Disconnect, &F::OnDisconnect),
            win::MapCommandRange(shellcmd::PrintConfNormal, shellcmd::PrintConfBrowseHtml, &F::OnPrintConf),
            win::MapUpdateRange(shellcmd::PrintConfNormal, shellcmd::PrintConfBrowseHtml,
                                &F::OnUpdatePrintConf),
            win::MapCommand(shellcmd::PasswordPrivileges, &F::OnPasswordPrivileges),
            win::MapUpdate(shellcmd::PasswordPrivileges, &F::OnUpdatePasswordPrivileges),
            win::MapCommand(shellcmd::SetStationId, &F::OnSetStationId),
            win::MapCommand(shellcmd::ContextHelp, &F::OnContextHelp),
            win::MapCommandRange(shellcmd::RunMurek, shellcmd::RunNorrel, &F::OnRunProgram),
            win::MapUpdateRange(shellcmd::RunMurek, shellcmd::RunNorrel, &F::OnUpdateRunProgram),
            win::MapCommand(shellcmd::RunGlobalExit, &F::OnGlobalExit),
            win::MapCommand(shellcmd::VersionCheck, &F::OnVersionCheck),
            win::MapUpdate(shellcmd::VersionCheck, &F::OnUpdateVersionCheck),
        }};
    return map;
}

// --- Defaults of the frame's own virtual operations ---------------------------------------------

int AMDIMainFrame::SelectLibrary(const std::string&) {
    return 1;
}
void AMDIMainFrame::OpenRequestedRecord(const std::string&, const std::string&, int, const std::string&) {}
void AMDIMainFrame::RecordsChanged(const std::string&, const std::vector<std::string>&, int, int) {}
void AMDIMainFrame::ShowMainTab(int, int) {}
int AMDIMainFrame::DisconnectLibrary() {
    return 1;
}
int AMDIMainFrame::GetMainTabCount() {
    return -1;
}
// Both OnCreate and UpdateTitle set the title through here, so an override sees each of those
// changes.
void AMDIMainFrame::SetFrameTitle(const std::string& text) {
    SetText(text);
}
// Empty means that no library is selected; OnUpdateNeedsLibrary then disables its commands, and
// the print history and reporting centre handlers return without doing anything.
std::string AMDIMainFrame::GetCurrentLibrary() {
    return std::string();
}
std::string AMDIMainFrame::GetAdminLibrary() {
    return std::string();
}
void AMDIMainFrame::RebuildMainTabs() {}
void AMDIMainFrame::ClientNotify(long, long) {}
void AMDIMainFrame::OnLanguageApplied() {}
void AMDIMainFrame::OnToolBarEnter() {}
// Leaves both numbers untouched. OnCustomize passes them in as -1 and takes a remaining -1 to mean
// that there are no main tabs to offer.
void AMDIMainFrame::GetMainTabResource(int&, int&) {}
void AMDIMainFrame::GetNavigationTreeNames(std::vector<std::string>&) {}
void AMDIMainFrame::CollectToolBars(std::vector<win::Window*>&) {}
win::Window* AMDIMainFrame::GetClientFocusTarget() {
    return nullptr;
}
win::Window* AMDIMainFrame::GetClientLowerPane() {
    return nullptr;
}
int AMDIMainFrame::OnNextPaneKey(win::Window*) {
    return 0;
}
int AMDIMainFrame::OnPreviousPaneKey(win::Window*) {
    return 0;
}
// No value adds nothing to the title, whereas an empty string would still add two blanks in
// UpdateTitle.
std::optional<std::string> AMDIMainFrame::GetTitleSuffix() {
    return std::nullopt;
}
int AMDIMainFrame::FocusClientPane() {
    return 0;
}
int AMDIMainFrame::FocusClientView(bool) {
    return 0;
}

// Text given before the status bar has its window, or after it lost it, is dropped and not kept
// for later.
void AMDIMainFrame::ShowModeText(std::string_view text) {
    if (statusBar_ && statusBar_->IsWindow())
        statusBar_->SetStatusText(std::string(text));
}

// Sent, not posted, so the message has been handled when this returns; the form travels as its
// handle in lParam.
void AMDIMainFrame::NotifyMouseFocus(win::Window& form) {
    Send(win::msg::MouseFocus, 0, static_cast<win::LParam>(form.Handle()));
}
