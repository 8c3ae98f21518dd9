/*
 * Hosts the daemon: the application object starts the client environment and creates the frame,
 * and the frame sets up the shared services, wraps the dialog and passes commands on to it.
 * Commands from other programs enter at AnswerClientRequest, travel as a window message to
 * OnClientRequest and, unless answered there, end in the dialog. Closing can take two passes:
 * during a round the frame only asks the dialog to wind down, and the dialog's close handler later
 * posts Close again. The services are registered through global pointers, so the order of setup
 * and teardown matters.
 */
#include "harvo/daemon/PrintDaemonFrame.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/ClientEnvironment.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/Kerberos.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "harvo/daemon/PrintDaemonDlg.h"
#include "platform/win/Application.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"

namespace win = vorla::win;

namespace vorla::harvo {

namespace {

// Parsing stops at the first character that is not a digit: " 120px" gives 120. No digits, a
// leading "+" or a number too large for int gives 0.
int LeadingInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

}  // namespace

// "100, 50 " gives x 100 and y 50, and "100" alone gives y 0. The word is compared exactly, so
// "center" in lower case is read as numbers and gives 0,0.
DaemonPosition ParseDaemonPosition(std::string_view value) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    DaemonPosition position;
    if (value == "Center") {
        position.center = true;
        return position;
    }
    const std::size_t comma = value.find(',');
    position.x = LeadingInteger(value.substr(0, comma));
    position.y = comma == std::string_view::npos ? 0 : LeadingInteger(value.substr(comma + 1));
    return position;
}

// --- PrintDaemonFrame -------------------------------------------------------------------------

const win::MessageMap& PrintDaemonFrame::ClassMessageMap() {
    static const win::MessageMap map{
        &win::FrameWindow::ClassMessageMap(),
        {
            win::MapMessage(win::msg::ClientRequest, &PrintDaemonFrame::OnClientRequestMessage),
            win::MapMessage(win::msg::Close, &PrintDaemonFrame::OnCloseMessage),
            win::MapMessage(win::msg::Destroy, &PrintDaemonFrame::OnDestroyMessage),
            win::MapMessage(vorla::kServerWaitMessage, &PrintDaemonFrame::OnServerWaitMessage),
        }};
    return map;
}

PrintDaemonFrame::PrintDaemonFrame() {
    languages_ = std::make_unique<LanguageList>();
    // Loaded before the text table is built below, which takes the current language code from it.
    languages_->Load();
    SetLanguageList(languages_.get());
    dates_ = std::make_unique<DateFormatter>();
    SetDateFormatter(dates_.get());
    router_ = std::make_unique<vorla::ServiceRouter>();
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
    texts_ = std::make_unique<vorla::TextTable>(languages_->GetCurrentCode());
    vorla::SetTextTable(texts_.get());
    printManager_ = std::make_unique<PrintManager>(this);
    // An already registered manager is left in place; the destructor makes the matching
    // comparison, so it removes only what this frame installed.
    if (GetPrintManager() == nullptr) {
        SetPrintManager(printManager_.get());
        InstallPrintJobRunner(printManager_.get());
    }
    // The wait pump is given this frame, whose OnServerWaitMessage keeps messages moving while a
    // server call waits.
    vorla::CreateServerConnection(vorla::MainWindowWaitPump(this));
    connection_ = true;
}

// The windows go first, while the services they use still exist. The global pointers set by the
// constructor are then cleared before the objects behind them are deleted, so that no caller finds
// a dangling one.
PrintDaemonFrame::~PrintDaemonFrame() {
    if (dialog_ && dialog_->IsWindow())
        dialog_->Destroy();
    if (IsWindow())
        Destroy();
    SetDateFormatter(nullptr);
    dates_.reset();
    router_.reset();
    SetFontTable(nullptr);
    fonts_.reset();
    if (GetPrintManager() == printManager_.get()) {
        RemovePrintJobRunner();  // its worker stops before the manager goes
        SetPrintManager(nullptr);
    }
    printManager_.reset();
    SetLanguageList(nullptr);
    languages_.reset();
    vorla::SetTextTable(nullptr);
    texts_.reset();
    if (connection_)
        vorla::DestroyServerConnection();
    dialog_.reset();
}

bool PrintDaemonFrame::CreateDaemonWindow() {
    const std::uint32_t style = win::style::Caption | win::style::SysMenu;
    win::RegisterWindowClass({kWindowClass, "frame", nullptr});
    if (!Create(kWindowClass, "", style, {0, 0, 400, 300}, nullptr, 0))
        return false;
    // Caption, system menu and minimise box: the frame is as large as its dialog, no more.
    win::SetFixedFrame(*this, true);
    // The printer picture of the clients' status-bar switch, as the large and small icon.
    std::string icon;
    if (MakeCommonPath(icon, {"Bmp", std::to_string(kIcon) + ".png"}))
        win::SetWindowIconFile(*this, icon);
    dialog_ = std::make_unique<PrintDaemonDlg>(this);
    // Posts the message instead of destroying the window, because the handler can run at the end
    // of a round, inside the dialog's own timer handler. When the message arrives, InCycle() is
    // false and the frame is destroyed.
    dialog_->SetCloseHandler([this] { Post(win::msg::Close); });
    if (!dialog_->CreateAsChild(*this, {0, 0}))
        return false;
    dialog_->Show(true);

    // The title: window.dat of the class name up to its first ".", key "Title".
    std::string section = kWindowClass;
    // Without a "." find returns npos, and the whole name is kept.
    section = section.substr(0, section.find('.'));
    // The titles of the suite's programs carry the major version, as the clients' do.
    if (vorla::TextTable* texts = vorla::GetTextTable())
        SetText(vorla::FormatWithArgs(texts->GetDialogText(section, "Title", "s"), {GetClientVersionMajor()}, 1000));

    std::string position;
    ReadCommonSetting("PrintDaemon", "Position", "Center", position, 64, 1, 0);
    const DaemonPosition place = ParseDaemonPosition(position);
    // Sets the final size first; both the centring and the limits below depend on it.
    WrapDialog();
    if (place.center) {
        CenterOnScreen();
    } else {
        // Measured from the work area, and kept on it.
        const win::Rect area = win::WorkAreaRect();
        const win::Rect frame = WindowRect();
        const int width = frame.Width(), height = frame.Height();
        int left = area.left + place.x, top = area.top + place.y;
        // With a work area from 0 to 1920 and a frame 400 wide, x 1800 becomes 1520. The outer max
        // wins when the frame is larger than the area, so the top left corner stays visible.
        left = std::max(area.left, std::min(left, area.right - width));
        top = std::max(area.top, std::min(top, area.bottom - height));
        Move({left, top, left + width, top + height});
    }
    // Kerberos is set up in this mode only, and its results are not checked here: the window
    // counts as created either way.
    if (vorla::GetEncryptionMode() == 3) {
        vorla::ProcessKerberos().KerberosInit();
        vorla::LoadKerberosLogin();
    }
    return true;
}

void PrintDaemonFrame::WrapDialog() {
    // The frame's client area is exactly the dialog.
    const win::Rect dialog = dialog_->WindowRect();
    dialog_->Move({0, 0, dialog.Width(), dialog.Height()});
    const win::Rect frame = WindowRect();
    // The top left corner stays where it was; the caller moves the frame to its place afterwards.
    Move({frame.left, frame.top, frame.left + dialog.Width(), frame.top + dialog.Height()});
}

// Bringing the window to the front and the presence question are answered here, so presence works
// even without a dialog; other codes need the dialog.
int PrintDaemonFrame::OnClientRequest(int code, std::string* text) {
    if (code == kRequestFront) {
        // A minimised window is restored without being activated, and that already counts as
        // success.
        if (win::IsMinimized(*this)) {
            win::Minimize(*this, false);
            win::ShowNoActivate(*this);
            return kClientOk;
        }
        // Done only when the window is in front and active now.
        return win::RaiseAndActivate(*this) ? kClientOk : kClientFailed;
    }
    if (code == kRequestPresence)
        return kClientOk;
    if (!dialog_)
        return kClientChannelError;
    // Only the first 11 characters of the text travel on.
    const std::string shortText = text != nullptr ? text->substr(0, 11) : std::string();
    return dialog_->OnDaemonCommand(code, shortText);
}

win::LResult PrintDaemonFrame::OnClientRequestMessage(win::WParam wParam, win::LParam lParam) {
    // lParam carries the address of the sender's string. It stays valid because
    // AnswerClientRequest uses Send, which returns after this handler; a posted message could
    // outlive the string.
    return OnClientRequest(static_cast<int>(wParam), reinterpret_cast<std::string*>(lParam));
}

win::LResult PrintDaemonFrame::OnCloseMessage(win::WParam, win::LParam) {
    // During a cycle the close waits until the cycle has wound down.
    if (dialog_ && dialog_->InCycle()) {
        // Returns without destroying anything, since the round is still on the call stack below
        // this message.
        dialog_->RequestClose();
        return 0;
    }
    Destroy();
    return 0;
}

win::LResult PrintDaemonFrame::OnServerWaitMessage(win::WParam, win::LParam) {
    // While a server call or transfer waits, the window repaints and commands from
    // other programs are served.
    while (win::PumpWaitingMessages()) {
    }
    return 1;
}

win::LResult PrintDaemonFrame::OnDestroyMessage(win::WParam, win::LParam) {
    // The global pointer is cleared first, so that it does not name a destroyed window while the
    // message loop ends.
    if (win::MainWindow() == this)
        win::SetMainWindow(nullptr);
    win::PostQuit(0);
    return Default();
}

void PrintDaemonFrame::ShowAtStart(bool iconize) {
    Show(true);
    // A client that started the daemon asks for it minimised ([PrintDaemon] Iconize).
    if (iconize)
        win::Minimize(*this, true);
}

// --- PrintDaemonApp ---------------------------------------------------------------------------

int PrintDaemonApp::InitInstance() {
    if (!ABaseApp::InitInstance())
        return 0;
    if (!InitClient(kProgramPrintDaemon))
        return 0;
    // Follows InitClient, whose failure ends the start before any service or window exists.
    frame_ = std::make_unique<PrintDaemonFrame>();
    if (!frame_->CreateDaemonWindow()) {
        // Runs the frame's destructor, which takes back the services already registered.
        frame_.reset();
        return 0;
    }
    win::SetMainWindow(frame_.get());
    frame_->ShowAtStart(std::find(Arguments().begin(), Arguments().end(), kPrintDaemonIconizeArgument) !=
                        Arguments().end());
    return 1;
}

int PrintDaemonApp::ExitInstance() {
    // The frame goes before the base class shuts down, because its destructor still removes the
    // print runner and the server connection.
    frame_.reset();
    return ABaseApp::ExitInstance();
}

int PrintDaemonApp::AnswerClientRequest(int code, std::string* text) {
    // Before the window exists and after it is gone, the daemon still reports its presence but
    // answers busy to other requests.
    if (!frame_ || !frame_->IsWindow())
        return code == kRequestPresence ? kClientOk : kClientBusy;
    return static_cast<int>(frame_->Send(win::msg::ClientRequest, static_cast<win::WParam>(code),
                                         reinterpret_cast<win::LParam>(text)));
}

bool PrintDaemonApp::HasMainWindow() const {
    return frame_ && frame_->IsWindow();
}

}  // namespace vorla::harvo
