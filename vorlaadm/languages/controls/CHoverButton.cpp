/*
 * Draws a push button in a plain, hover or disabled look and follows the pointer with a timer. A
 * mouse move starts the timer, and `OnTimer` compares the pointer with the button, sets `hover_`
 * and repaints when the look has to change. `DrawItem` chooses the look from `hover_` and the item
 * state, so `hover_` must be set before `Repaint`. The flag `g_hoverLookShown` is shared by all
 * hover buttons and keeps the ticks from repainting each time.
 */
#include "vorlaadm/languages/controls/CHoverButton.h"

#include "platform/win/FormsSupport.h"
#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {
// One flag for all hover buttons: a button in its hover look that has not been
// repainted back yet.
bool g_hoverLookShown = false;
}  // namespace

bool CHoverButton::HoverLookShown() { return g_hoverLookShown; }

// Red and green drop by 2 unless that would go below zero; blue rises by 2 only when both results
// are under 3 and it stays within 255. So (212, 208, 200) gives (210, 206, 200), and black gives
// (0, 0, 2).
win::Color CHoverButton::GroundColor(win::Color face) {
    unsigned r = win::RedOf(face);
    unsigned g = win::GreenOf(face);
    unsigned b = win::BlueOf(face);
    r = r > 1 ? r - 2 : r;
    g = g > 1 ? g - 2 : g;
    b = r < 3 && g < 3 && b < 253 ? b + 2 : b;
    return win::Rgb(r, g, b);
}

const win::MessageMap& CHoverButton::ClassMessageMap() {
    static const win::MessageMap map{&win::Button::ClassMessageMap(),
                                     {win::MapMessage(win::msg::MouseMove, &CHoverButton::OnMouseMove),
                                      win::MapMessage(win::msg::Timer, &CHoverButton::OnTimer),
                                      win::MapMessage(win::msg::LButtonDown, &CHoverButton::OnLButtonDown),
                                      win::MapMessage(win::msg::LButtonUp, &CHoverButton::OnLButtonUp)}};
    return map;
}

bool CHoverButton::CreateButton(std::string_view text, const win::Rect& rect, win::Window& parent, int id) {
    if (!Create("button", text, win::style::Child | win::style::Visible | win::style::TabStop | win::style::OwnerDrawButton,
                rect, &parent, id))
        return false;
    UnderlinedFont();
    return true;
}

// Copies the button's font on the first call and reuses that copy. `CreateButton` calls it once
// the window exists.
const win::Font& CHoverButton::UnderlinedFont() {
    if (!underlined_) {
        win::Font font = GetFont();
        font.underline = true;
        underlined_ = font;
    }
    return *underlined_;
}

// `Update` makes the button paint at once instead of when the queue gets to it.
void CHoverButton::Repaint() {
    Invalidate();
    Update();
}

// Changes the state and the pointer shape only; repainting is left to the caller.
void CHoverButton::SetHover(bool hover) {
    hover_ = hover;
    win::SetWindowPointer(*this, hover ? win::PointerShape::PointingHand : win::PointerShape::Default);
}

win::LResult CHoverButton::OnMouseMove(win::WParam, win::LParam) {
    SetTimer(kHoverTimer, kHoverTickMs);
    return Default();
}

// Polls the pointer's position, because a button gets no mouse moves once the pointer has left it.
win::LResult CHoverButton::OnTimer(win::WParam, win::LParam) {
    const win::Point cursor = win::CursorPosition();
    const win::Rect client = ClientRect();
    const win::Point topLeft = ClientToScreen(win::Point{client.left, client.top});
    // Right and bottom edges are outside: a button 100 wide at x 50 covers 50 to 149.
    const bool inside = cursor.x >= topLeft.x && cursor.x < topLeft.x + client.Width() && cursor.y >= topLeft.y &&
                        cursor.y < topLeft.y + client.Height();
    // While pressed, the following stops but `hover_` keeps its value, so `DrawItem` can still
    // draw the sunken frame.
    if (pressed_) {
        KillTimer(kHoverTimer);
        if (g_hoverLookShown) {
            g_hoverLookShown = false;
            Repaint();
        }
        return 0;
    }
    if (inside) {
        SetHover(true);
        // Without this test the button would repaint on every tick while the pointer rests on it.
        if (!g_hoverLookShown) {
            g_hoverLookShown = true;
            Repaint();
        }
        return Default();
    }
    SetHover(false);
    KillTimer(kHoverTimer);
    if (g_hoverLookShown) {
        g_hoverLookShown = false;
        Repaint();
    }
    return 0;
}

win::LResult CHoverButton::OnLButtonDown(win::WParam, win::LParam) {
    pressed_ = true;
    return Default();
}

// Returns to the plain look before the default handling; the next mouse move starts the timer
// again.
win::LResult CHoverButton::OnLButtonUp(win::WParam, win::LParam) {
    pressed_ = false;
    if (hover_) {
        SetHover(false);
        Repaint();
    }
    return Default();
}

bool CHoverButton::DrawItem(win::DrawItemRecord& record) {
    if (record.dc == nullptr)
        return false;
    win::DrawContext& dc = *record.dc;
    const win::Rect r = record.rect;
    // The ground first (what erasing the background gives).
    dc.FillRect(r, GroundColor(win::SystemColor(win::syscolor::ButtonFace)));
    dc.SetTransparentText(true);
    const std::string text = Text();
    const unsigned flags = win::dt::Center | win::dt::VCenter | win::dt::SingleLine;

    // Tested before `hover_`, so a disabled button never shows the link look.
    if ((record.state & win::ods::Disabled) != 0) {
        // Engraved: the text once in the highlight colour a little lower right, then in grey.
        dc.SetTextColor(win::SystemColor(win::syscolor::ButtonHighlight));
        // Only the left and top edges move by 2, so the centred text shifts by about one pixel.
        dc.DrawText(text, win::Rect{r.left + 2, r.top + 2, r.right, r.bottom}, flags);
        dc.SetTextColor(win::SystemColor(win::syscolor::GrayText));
        dc.DrawText(text, r, flags);
        return true;
    }
    if (hover_) {
        const bool sunken = (record.state & win::ods::Selected) != 0;
        const win::Color light = win::SystemColor(win::syscolor::ButtonHighlight);
        const win::Color shadow = win::SystemColor(win::syscolor::ButtonShadow);
        // Swapping the two colours turns the raised frame into a sunken one.
        win::Draw3dRect(dc, r, sunken ? shadow : light, sunken ? light : shadow);
        dc.SetTextColor(win::Rgb(0, 0, 255));
        const win::Font previous = dc.SelectFont(UnderlinedFont());
        dc.DrawText(text, r, flags);
        dc.SelectFont(previous);
        return true;
    }
    dc.SetTextColor(win::SystemColor(win::syscolor::ButtonText));
    dc.DrawText(text, r, flags);
    return true;
}

}  // namespace vorla::admin
