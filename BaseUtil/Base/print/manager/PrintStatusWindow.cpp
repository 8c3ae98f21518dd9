/*
 * Provides two small topmost windows for printing: a progress window with a Cancel button, and a
 * five-line message that closes itself after some seconds. The progress window is built in two
 * steps: creating the frame calls OnCreate, which adds the controls and their font. After that
 * ShowProgress changes the text and redraws at once. Cancel only raises a flag in the print
 * manager and removes the window, so the printing code has to look at that flag itself. In both
 * classes the object can outlive its window.
 */
#include "print/manager/PrintStatusWindow.h"

#include <algorithm>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/WindowClasses.h"
#include "platform/win/WindowShapes.h"
#include "print/PrintManager.h"

namespace {
// The system's edge and caption sizes the layout is measured in.
constexpr int kEdgeX = 2;
constexpr int kEdgeY = 2;

std::string ControlText(const char* control, const char* attribute, const char* signature = "") {
    vorla::TextTable* t = vorla::GetTextTable();
    // Without a text table the texts are empty, and the controls are still created.
    return t != nullptr ? t->GetControlText("PrintStatus", control, attribute, signature) : std::string();
}
}  // namespace

PrintStatusWindow::PrintStatusWindow(int total, std::string printoutName)
    : total_(total), name_(std::move(printoutName)) {}

PrintStatusWindow::~PrintStatusWindow() {
    // Does nothing when Cancel has already removed the window, thanks to the check in
    // DestroyWindow.
    DestroyWindow();
}

const vorla::win::MessageMap& PrintStatusWindow::ClassMessageMap() {
    // The base class map is linked in, so messages not listed here are still looked up there.
    static const vorla::win::MessageMap map{
        &Window::ClassMessageMap(),
        {
            vorla::win::MapMessage(vorla::win::msg::Create, &PrintStatusWindow::OnCreate),
            vorla::win::MapCommand(kCancelId, &PrintStatusWindow::OnCancel),
        }};
    return map;
}

bool PrintStatusWindow::CreateTopMost(PrintManager* manager) {
    // Set before Create, which runs OnCreate and makes the window visible, so the manager is known
    // from the first message on.
    manager_ = manager;
    vorla::win::Rect work = vorla::win::WorkAreaRect();
    // The window sits in the top right corner of the work area, clear of the taskbar.
    vorla::win::Rect r{work.right - kWidth, work.top, work.right, work.top + kHeight};
    if (!vorla::win::RegisterWindowClass({"PrintStatus", "generic", nullptr})) {
        // already registered by an earlier printout
    }
    vorla::win::SetWindowClassLook("PrintStatus", 16, vorla::win::ClassCursor::Arrow);  // light grey
    vorla::TextTable* t = vorla::GetTextTable();
    std::string title = t != nullptr ? t->GetDialogText("PrintStatus", "Title", "") : std::string();
    if (!Create("PrintStatus", title,
                vorla::win::style::Popup | vorla::win::style::Caption | vorla::win::style::Visible, r,
                nullptr, 0, vorla::win::style::ExClientEdge))
        return false;
    vorla::win::SetTopMost(*this, true, true);
    BringToTop();
    return true;
}

vorla::win::LResult PrintStatusWindow::OnCreate(vorla::win::WParam, vorla::win::LParam) {
    Default();
    // Returning -1 from the create message makes the window's creation fail, so CreateTopMost
    // returns false rather than showing a window with controls missing.
    if (!CreateControls())
        return -1;
    ApplyFont();
    return 0;
}

bool PrintStatusWindow::CreateControls() {
    vorla::win::Rect c = ClientRect();
    int w = c.Width(), h = c.Height();
    // The button is 20 units high: with an edge of 2 it runs from h - 27 to h - 7. The text below
    // ends at h - 29, so the two don't overlap.
    bool ok = cancel_.Create(
        "button", ControlText("Btn", "Cancel"),
        vorla::win::style::Child | vorla::win::style::Visible | vorla::win::style::TabStop,
        {4 * kEdgeX, h - 3 * kEdgeY - 21, w - 4 * kEdgeX, h - 3 * kEdgeY - 1}, this, kCancelId);
    // A right-to-left interface reads the text from the right edge.
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    // A failed button skips the text control, and the result then tells OnCreate to give up.
    ok = ok && text_.Create("static", ControlText("Static", "Prepare"),
                            vorla::win::style::Child | vorla::win::style::Visible |
                                (rtl ? vorla::win::style::StaticRight : vorla::win::style::StaticLeft),
                            {2 * kEdgeX + 2, 3 * kEdgeY + 2, w - 2 * kEdgeX - 2, h - 3 * kEdgeY - 23}, this,
                            kTextId, rtl ? vorla::win::style::ExRtlReading | vorla::win::style::ExRight : 0);
    if (ok && rtl)
        ModifyStyleEx(0, vorla::win::style::ExRtlReading | vorla::win::style::ExRight);
    return ok;
}

void PrintStatusWindow::ApplyFont() {
    vorla::win::Font font = vorla::win::DefaultFont();
    FontDescription d;
    // Without a "WindowControls" entry the layer's own font serves.
    if (FontTable* table = GetFontTable();
        table != nullptr && table->FindIndex(d, "WindowControls", "", 0) >= 0) {
        if (!d.face.empty())
            font.face = d.face;
        // A height of 0 or an empty face keeps the default font's value, and a negative height
        // counts by its size: -12 becomes 12. Weight, italic and underline are taken from the
        // entry in any case.
        if (d.height != 0)
            font.height = std::abs(d.height);
        font.weight = d.bold ? 700 : 400;
        font.italic = d.italic;
        font.underline = d.underline;
    }
    cancel_.SetFont(font);
    text_.SetFont(font);
}

void PrintStatusWindow::ShowProgress(int current) {
    // After Cancel the window is gone while the printing code may still report progress; such
    // calls end here.
    if (!IsWindow())
        return;
    vorla::TextTable* t = vorla::GetTextTable();
    std::string format = t != nullptr ? t->GetControlText("PrintStatus", "Static", "PrintMsg", "d d s") : "";
    // The order of the values must match the signature "d d s": current number, total, then the
    // printout's name. For the third of 20 that is 3, 20 and the name.
    text_.SetText(vorla::FormatWithArgs(format, {current, total_, name_}, 256));
    Repaint();
}

void PrintStatusWindow::Repaint() {
    if (!IsWindow())
        return;
    Invalidate();
    Update();
    // The button is a window of its own, so it is invalidated and updated separately from the
    // frame.
    cancel_.Invalidate();
    cancel_.Update();
}

void PrintStatusWindow::DestroyWindow() {
    if (IsWindow())
        Destroy();
}

void PrintStatusWindow::OnCancel() {
    // The flag is set before the window goes. Without a manager the button just closes the window.
    if (manager_ != nullptr)
        manager_->cancel = true;
    DestroyWindow();
}

// --- Flying message ---------------------------------------------------------------------------

const vorla::win::MessageMap& FlyingMessageWindow::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &Window::ClassMessageMap(),
        {vorla::win::MapMessage(vorla::win::msg::Timer, &FlyingMessageWindow::OnTimer)}};
    return map;
}

bool FlyingMessageWindow::Open(vorla::win::Window* owner, const std::array<std::string, 5>& lines,
                               int seconds) {
    vorla::win::Rect work = vorla::win::WorkAreaRect();
    constexpr int kW = 360, kH = 110;
    // Centred in the work area, which need not start at 0, so its left and top are added.
    int left = work.left + (work.Width() - kW) / 2, top = work.top + (work.Height() - kH) / 2;
    if (!Create("generic", "",
                vorla::win::style::Popup | vorla::win::style::Border | vorla::win::style::Visible,
                {left, top, left + kW, top + kH}, owner, 0))
        return false;
    SetBackColor(vorla::win::SystemColor(24));  // the info colour
    const LanguageList* languages = GetLanguageList();
    const bool rtl = languages != nullptr && languages->GetCurrentDirection() == 'R';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are 19 apart and 18 high: the five start at 8, 27, 46, 65 and 84, and the last
        // ends at 102, inside the height of 110. A change to the number of lines needs a new
        // height.
        int y = 8 + static_cast<int>(i) * 19;
        lines_[i].Create("static", lines[i],
                         vorla::win::style::Child | vorla::win::style::Visible |
                             (rtl ? vorla::win::style::StaticRight : vorla::win::style::StaticLeft),
                         {10, y, kW - 10, y + 18}, this, static_cast<int>(100 + i),
                         rtl ? vorla::win::style::ExRtlReading | vorla::win::style::ExRight : 0);
    }
    vorla::win::SetTopMost(*this, true, true);
    SetTimer(kCloseTimer,
             static_cast<unsigned>(std::clamp(seconds, 1, PrintManager::kMaxMessageSeconds)) * 1000U);
    return true;
}

vorla::win::LResult FlyingMessageWindow::OnTimer(vorla::win::WParam id, vorla::win::LParam) {
    if (id == kCloseTimer) {
        // The timer is stopped before its window is destroyed. Only the window goes here; the
        // object stays with whoever holds the pointer from ShowFlyingMessage.
        KillTimer(kCloseTimer);
        Destroy();
    }
    return 0;
}

// The caller must keep the returned pointer for as long as the message is to show, since the
// object belongs to it. Null means that the frame could not be created.
std::unique_ptr<FlyingMessageWindow> ShowFlyingMessage(vorla::win::Window* owner,
                                                       const std::array<std::string, 5>& lines, int seconds) {
    auto w = std::make_unique<FlyingMessageWindow>();
    if (!w->Open(owner, lines, seconds))
        return nullptr;
    return w;
}
