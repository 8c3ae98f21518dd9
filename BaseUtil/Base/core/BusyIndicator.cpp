// The wait indicator, the wait message box and the calls that bracket server waits.
#include "core/BusyIndicator.h"

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ImageFiles.h"
#include "platform/win/InputHold.h"
#include "platform/win/Template.h"

namespace vorla {
namespace {

// Not owned. The indicator's destructor clears it, so GetBusyIndicator does not return a deleted
// object.
BusyIndicator* g_indicator = nullptr;

// The numbers 1001 and 6001 must stay equal to kWaitDialogTemplate and kWaitDialogText, by which
// the code finds the box and its text.
constexpr const char* kWaitTemplate = R"(
dialog 1001 WaitMessage 0 0 226 41 font "Tahoma" 8 popup nocaption dlgframe visible
  static 6001 "" 5 16 216 9 center noprefix
end
)";

// Adds the built-in template only when none with that number is known, so one registered earlier
// is used instead and repeated calls add nothing.
void EnsureWaitTemplate() {
    if (win::Templates().Find(kWaitDialogTemplate) == nullptr) {
        win::Templates().AddSource("core", kWaitTemplate);
    }
}

// BeginWaitIndicator and EndServerWait both ask this; the answers must agree within one wait, or
// the wait cursor count would no longer balance.
bool IsPrintDaemon() { return GetProgramKind() == 5; }

}  // namespace

WaitMessageDlg::WaitMessageDlg(win::Window* parent, std::string text)
    : win::Dialog(kWaitDialogTemplate, parent), text_(std::move(text)) {
    EnsureWaitTemplate();
}

// The wait cursor is given back only if OnInitDialog took it, so deleting a box whose window was
// never made leaves the count alone. The mouse capture is released whoever holds it.
WaitMessageDlg::~WaitMessageDlg() {
    Destroy();
    win::Window::ReleaseCapture();
    if (cursorTaken_) {
        win::EndWaitCursor();
    }
}

bool WaitMessageDlg::OnInitDialog() {
    SetItemText(kWaitDialogText, text_);
    CenterOnScreen();
    win::BeginWaitCursor();
    cursorTaken_ = true;
    return false;
}

// Escape does not close the box.
void WaitMessageDlg::OnCancel() {}

// Picture 0 is 503.png, the idle one, and 4 is 507.png. A file that is missing or has no usable
// size leaves its path empty, which HasPicture reports and OnPaint answers with the gauge.
BusyIndicator::BusyIndicator() {
    for (int i = 0; i < kBusyPictures; ++i) {
        std::string path;
        if (!MakeCommonPath(path, {"Bmp", "Images", std::to_string(kBusyIdlePicture + i) + ".png"}) || path.empty()) {
            continue;
        }
        win::Size size = win::ImageFileSize(path);
        if (size.cx > 0 && size.cy > 0) {
            pictures_[i] = {std::move(path), size};
        }
    }
}

bool BusyIndicator::HasPicture(int frame) const {
    // The range tests come first and keep the array access within bounds.
    return frame >= 0 && frame < kBusyPictures && !pictures_[frame].path.empty();
}

BusyIndicator::~BusyIndicator() {
    // Input held by Start is let go even when the indicator is destroyed in the middle of a wait.
    if (IsWindow()) {
        win::HoldInput(0);
    }
    // Another indicator may have been registered meanwhile; that one stays.
    if (g_indicator == this) {
        g_indicator = nullptr;
    }
}

const win::MessageMap& BusyIndicator::ClassMessageMap() {
    static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::LButtonUp, &BusyIndicator::OnLButtonUp),
                                         win::MapMessage(win::msg::Timer, &BusyIndicator::OnTimer),
                                         win::MapMessage(win::msg::Paint, &BusyIndicator::OnPaint),
                                         win::MapMessage(win::msg::MouseMove, &BusyIndicator::OnMouseMove),
                                     }};
    return map;
}

int BusyIndicator::Create(int width, int height, win::Window* parent) {
    width_ = width;
    height_ = height;
    // Kept as the parent for the wait box that Start creates, so it has to stay valid as long as
    // the indicator is used.
    parent_ = parent;
    bool ok = win::Window::Create("generic", "", win::style::Child | win::style::Visible,
                                  {200, 300, 200 + width, 300 + height}, parent, kBusyIndicatorPane);
    return ok ? 1 : 0;
}

void BusyIndicator::ShowPane(const std::string* text) {
    if (messagePane_) {
        messagePane_(text);
    }
}

// The direction is ignored. Calling it again during a wait restarts the animation at frame 1 and
// keeps a wait box that is already open. A return of 0 from a failed timer still leaves capture
// and input hold in place, so Stop is needed then too.
int BusyIndicator::Start(std::string_view text, char, int mode) {
    if (IsPrintDaemon()) {
        return 0;
    }
    ShowPane(nullptr);
    if (mode == 1) {
        std::string t(text);
        ShowPane(&t);
    } else if (mode == 2 && !waitDialog_) {
        EnsureWaitTemplate();
        // Made before SetCapture below: if the window cannot be created, the box is deleted at
        // once and its destructor releases the capture.
        auto dlg = std::make_unique<WaitMessageDlg>(parent_, std::string(text));
        if (dlg->CreateModeless()) {
            waitDialog_ = std::move(dlg);
        }
    }
    busy_ = true;
    // With the capture, mouse messages arrive here from outside the picture too, which is why the
    // mouse handlers test the position.
    SetCapture();
    // What the user clicks or types meanwhile waits for the end of the call.
    win::HoldInput(Handle());
    frame_ = 1;
    Invalidate();
    return SetTimer(kBusyTimer, kBusyTimerMilliseconds) ? 1 : 0;
}

void BusyIndicator::Stop() {
    if (IsPrintDaemon()) {
        return;
    }
    frame_ = 0;
    KillTimer(kBusyTimer);
    Invalidate();
    // Deleting the box also ends its wait cursor, so this must come before the cursor depth is
    // read at the end.
    if (waitDialog_) {
        waitDialog_.reset();
    } else {
        ShowPane(nullptr);
    }
    if (win::Window::Capture() == this) {
        win::Window::ReleaseCapture();
    }
    win::HoldInput(0);
    busy_ = false;
    // Called from EndServerWait, the depth still includes that wait, so the shape stays Wait here
    // and the EndWaitCursor that follows settles it.
    win::SetCursorShape(win::WaitCursorDepth() > 0 ? win::CursorShape::Wait : win::CursorShape::Arrow);
}

win::LResult BusyIndicator::OnLButtonUp(win::WParam, win::LParam l) {
    // Under capture a point left of or above the picture has negative coordinates. The signed cast
    // turns 0xFFFF into -1; unsigned it would be 65535.
    win::Point p{static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(l))),
                 static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(l)))};
    if (!ClientRect().Contains(p)) {
        return 0;
    }
    // A click on the picture cancels the call and ends the animation, but capture, input hold and
    // waiting text remain until Stop. Clearing busy_ keeps ReshowServerWait from starting the
    // animation again.
    CancelServerWait();
    frame_ = 0;
    busy_ = false;
    KillTimer(kBusyTimer);
    Invalidate();
    return 0;
}

win::LResult BusyIndicator::OnTimer(win::WParam id, win::LParam) {
    if (id == kBusyTimer && frame_ != 0) {
        // Runs 1, 2, 3, 4 and back to 1. Frame 0 is excluded above, so a late timer message cannot
        // wake an idle indicator.
        frame_ = frame_ % 4 + 1;
        Invalidate();
    }
    return 0;
}

win::LResult BusyIndicator::OnPaint(win::WParam, win::LParam) {
    // The picture of the frame at its own size; a plain gauge when it could not be read.
    win::PaintContext dc(*this);
    win::Rect r = ClientRect();
    if (HasPicture(frame_)) {
        const Picture& p = pictures_[frame_];
        // A picture smaller than the window would leave old pixels around it. If drawing fails,
        // control falls through to the gauge, which repaints the whole area.
        if (p.size.cx < r.Width() || p.size.cy < r.Height()) {
            dc->FillRect(r, win::Rgb(212, 208, 200));
        }
        if (dc->DrawImageFile(p.path, {0, 0, p.size.cx, p.size.cy})) {
            return 0;
        }
    }
    dc->FillRect(r, win::Rgb(212, 208, 200));
    dc->FrameRect(r, win::Rgb(128, 128, 128));
    if (frame_ == 0) {
        return 0;
    }
    // For a width of 48 a cell is (48 - 6) / 4 = 10, so the bars run from 3 to 11, 13 to 21, 23 to
    // 31 and 33 to 41. The minimum of 1 covers very narrow windows.
    int cell = std::max(1, (r.Width() - 6) / 4);
    for (int i = 0; i < 4; ++i) {
        win::Rect c{3 + i * cell, 3, 3 + (i + 1) * cell - 2, r.Height() - 3};
        dc->FillRect(c, i + 1 == frame_ ? win::Rgb(0, 84, 166) : win::Rgb(170, 190, 215));
    }
    return 0;
}

win::LResult BusyIndicator::OnMouseMove(win::WParam, win::LParam l) {
    // During a wait the arrow over the picture shows that it can be clicked; elsewhere the wait
    // cursor is kept.
    if (busy_) {
        win::Point p{static_cast<std::int16_t>(win::LowWord(static_cast<std::uintptr_t>(l))),
                     static_cast<std::int16_t>(win::HighWord(static_cast<std::uintptr_t>(l)))};
        win::SetCursorShape(ClientRect().Contains(p) ? win::CursorShape::Arrow : win::CursorShape::Wait);
    }
    return Default();
}

BusyIndicator* GetBusyIndicator() { return g_indicator; }
void SetBusyIndicator(BusyIndicator* indicator) { g_indicator = indicator; }

// Without a text table the wait runs with an empty text. Whether the indicator started is not
// reported, and EndServerWait is due either way.
void BeginServerWait() {
    if (IsPrintDaemon()) {
        return;
    }
    std::string text;
    if (TextTable* t = GetTextTable()) {
        text = t->GetStandardMessage();
    }
    BeginWaitIndicator(text, 'L', 1);
}

int BeginWaitIndicator(std::string_view text, char direction, int mode) {
    if (IsPrintDaemon()) {
        return 0;
    }
    // Taken before the checks below, so outside the print daemon the cursor is held even when 0 is
    // returned, and EndServerWait can end it without knowing whether an indicator ran.
    win::BeginWaitCursor();
    BusyIndicator* b = GetBusyIndicator();
    if (win::MainWindow() == nullptr || b == nullptr || !b->IsWindow()) {
        return 0;
    }
    return b->Start(text, direction, mode);
}

void ReshowServerWait() {
    BusyIndicator* b = GetBusyIndicator();
    if (IsPrintDaemon() || b == nullptr || !b->IsWindow() || !b->IsBusy()) {
        return;
    }
    std::string text;
    if (TextTable* t = GetTextTable()) {
        text = t->GetStandardMessage();
    }
    // Calls Start directly because BeginWaitIndicator would take the wait cursor a second time,
    // while only one EndServerWait follows.
    b->Start(text, 'L', 1);
}

void EndServerWait() {
    if (IsPrintDaemon()) {
        return;
    }
    // The indicator stops first and the cursor is released after it, whether or not there is an
    // indicator.
    if (BusyIndicator* b = GetBusyIndicator(); b != nullptr && b->IsWindow()) {
        b->Stop();
    }
    win::EndWaitCursor();
}

}  // namespace vorla
