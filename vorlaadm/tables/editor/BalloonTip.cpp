/*
 * Shows one short text in a shaped popup beside a screen point and hides it by timer. Show picks
 * the text, places and shapes the window, then starts the timer; Hide stops the timer and conceals
 * the window, and is also what the timer calls. CreateTip must have succeeded first, as Show and
 * Hide do nothing without a window. Shape serves both the window's outline and the painting, so
 * the two agree.
 */
#include "vorlaadm/tables/editor/BalloonTip.h"

#include <algorithm>

#include "core/TextTable.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Styles.h"

using namespace vorla::win;

namespace vorlaadm::tables {

BalloonTip::~BalloonTip() {
    if (IsWindow())
        KillTimer(kHideTimer);
}

const MessageMap& BalloonTip::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Timer, &BalloonTip::OnTimer),
                                    MapMessage(msg::Paint, &BalloonTip::OnPaint),
                                }};
    return map;
}

bool BalloonTip::CreateTip(Window& owner) {
    if (!Create("generic", "", style::Popup, Rect{0, 0, width, height}, &owner, 0))
        return false;
    SetTopMost(*this, true);
    SetFont(Font{"DejaVu Sans", 14, 400});
    return true;
}

void BalloonTip::SetText(WindowHandle window, std::string text, int seconds) {
    texts_[window] = Registered{std::move(text), seconds < 0 ? defaultTimeout : seconds};
}

WindowShape BalloonTip::Shape() const {
    WindowShape s;
    const int h = height;
    // The body starts at x 10; the strip to its left belongs to the pointer.
    s.body = Rect{10, 0, width, h};
    s.ellipseWidth = 7;
    s.ellipseHeight = 7;
    s.pointer = {Point{0, h / 2 + 15}, Point{10, h / 2 - 5}, Point{10, h / 2 + 5}};
    return s;
}

void BalloonTip::Show(WindowHandle window, const std::string* text, int seconds, Point point) {
    // Returning here leaves a tip that is already on screen, and its timer, as they were.
    if (!IsWindow() || Window::Focus() == nullptr)
        return;
    // Stops the timer of the previous tip, which could otherwise cut the new one short.
    Hide();
    if (text != nullptr) {
        text_ = *text;
    } else if (const auto it = texts_.find(window); it != texts_.end()) {
        text_ = it->second.text;
    }
    shownSeconds_ = seconds < 1 ? defaultTimeout : seconds;
    const Size screen = FullScreenSize();
    const int x = std::max(point.x, 0);
    const int y = std::max(point.y - 5, 0);
    const int top = y > screen.cy ? screen.cy - height : y - height;
    // Near the right edge the tip is pushed back inside: with width 100 on a 1920 pixel screen, x
    // 1850 would need 1960, so left becomes 1820.
    const int left = x + width + 10 > screen.cx ? screen.cx - width : x + 10;
    Move(Rect{left, top, left + width, top + height}, false);
    const WindowShape shape = Shape();
    if (!SetWindowShape(*this, &shape))
        vorla::ShowMessage(this, "IDE_COMBINING_REGION", "");
    // Shown without activation, so the cell editor keeps the focus while the user types.
    ShowNoActivate(*this);
    Invalidate();
    SetTimer(kHideTimer, static_cast<unsigned>(shownSeconds_) * 1000u);
    timer_ = kHideTimer;
}

void BalloonTip::Hide() {
    if (!IsWindow())
        return;
    if (timer_ != 0)
        KillTimer(static_cast<unsigned>(timer_));
    timer_ = 0;
    Window::Show(false);
}

LResult BalloonTip::OnTimer(WParam id, LParam) {
    if (id == kHideTimer)
        Hide();
    return Default();
}

LResult BalloonTip::OnPaint(WParam, LParam) {
    PaintContext dc(*this);
    const WindowShape shape = Shape();
    if (!PaintWindowShape(*this, shape, fillColour, borderColour))
        return 0;
    dc->SetTransparentText(true);
    dc->SetTextColor(textColour);
    const Font old = dc->SelectFont(Font{"DejaVu Sans", 14, 400});
    const Rect client = ClientRect();
    const int h = client.Height();
    const int d = static_cast<int>(h * 0.5 * 0.7071085623775818);
    // With a client height of 20, d is 7 and the text area runs from y 3 to 17, centred on the
    // balloon's middle.
    Rect text{15, h / 2 - d, client.Width() - 10, h / 2 + d};
    text.right = std::max(text.right, text.left + dc->MeasureText(text_).cx + 15);
    dc->DrawText(text_, text, dt::SingleLine | dt::VCenter | dt::NoPrefix);
    dc->SelectFont(old);
    return 0;
}

}  // namespace vorlaadm::tables
