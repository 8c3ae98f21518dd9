/*
 * Shows a short message in a balloon beside a control and closes it again after a configured
 * delay, and composes a shelf location from two edits in a small dialog. For the balloon, ShowFor
 * measures the text and sets the width, then ShowAt places, shapes and shows the window. OnPaint
 * draws from the same width, height and text, and OnTimer ends in Hide. A running timer is
 * remembered in timer_, where zero means none, so showing, hiding and destruction agree on whether
 * there is one to stop. The dialog hands its result back through a string reference when OK is
 * pressed.
 */
#include "forms/BubbleMsg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>

#include "core/ClientSettings.h"
#include "forms/WindowPlacement.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"

using vorla::win::Point;
using vorla::win::Rect;

namespace {

// The balloon's outline: the body with rounded corners joined with the pointer.
vorla::win::WindowShape ShapeOf(const BubbleMsg& bubble) {
    // Both the window's outline and the painting take their shape from here, so the drawn frame
    // follows the edge the window is cut to.
    vorla::win::WindowShape shape;
    shape.body = bubble.BodyRect();
    shape.ellipseWidth = 10;
    shape.ellipseHeight = 10;
    Point p[3];
    bubble.PointerCorners(p);
    shape.pointer = {p[0], p[1], p[2]};
    return shape;
}

}  // namespace

// The delay stays at its initial 60 seconds unless the setting is digits with at most one sign in
// front: "15" gives 15, while "", "-" or "15s" change nothing.
BubbleMsg::BubbleMsg() : font_(vorla::win::DefaultFont()) {
    std::string value;
    ReadCommonSetting("BubbleMsg", "ErrorMsgTimeDelay", "60", value, 16, 1, 0);
    // A sign is skipped so that "-5" counts as a number; the delay is then negative and ShowAt
    // starts no timer.
    size_t start = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    bool number = value.size() > start &&
                  std::all_of(value.begin() + static_cast<long>(start), value.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (number) {
        // Held where its milliseconds still fit the timer: longer is "until hidden" anyway.
        constexpr long long kLongest = std::numeric_limits<int>::max() / 1000;
        // On overflow strtoll returns its own largest or smallest value, which the clamp then
        // brings into range.
        delay_ = static_cast<int>(std::clamp(std::strtoll(value.c_str(), nullptr, 10), -kLongest, kLongest));
    }
}

BubbleMsg::~BubbleMsg() {
    if (timer_ != 0) {
        KillTimer(timer_);
    }
}

const vorla::win::MessageMap& BubbleMsg::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Window::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(vorla::win::msg::Paint, &BubbleMsg::OnPaint),
                                                vorla::win::MapMessage(vorla::win::msg::Timer, &BubbleMsg::OnTimer),
                                            }};
    return map;
}

int BubbleMsg::Create(vorla::win::Window* owner) {
    if (!Window::Create("generic", "BubbleError", vorla::win::style::Popup, Rect{0, 0, 100, 20}, owner, 0)) {
        return 0;
    }
    // Above every window, and never taking the activation from the one the user works in.
    vorla::win::SetTopMost(*this, true);
    return 1;
}

// The text is dropped as well, so a later paint of the hidden balloon finds nothing to draw.
int BubbleMsg::Hide() {
    if (!IsWindow() || !IsVisible()) {
        return 0;
    }
    text_.clear();
    Show(false);
    if (timer_ != 0) {
        KillTimer(timer_);
        timer_ = 0;
    }
    return 1;
}

// The point is in screen pixels and the balloon goes to its upper left. For point (300, 200) and a
// size of 100 by 20, y becomes 197, left 190 and top 177.
int BubbleMsg::ShowAt(std::string_view text, Point point) {
    if (Window::Focus() == nullptr || !IsWindow()) {
        return 0;
    }
    // Ends a message still on show together with its timer, so the new text gets its full delay.
    Hide();
    text_ = CStringFromUtf8(text);
    int x = point.x;
    int y = point.y - 3;
    // Too close to the left edge, x is raised until left comes out as 0; the next test does the
    // same for the top edge.
    if (x - width_ - 10 < 0) {
        x = width_ + 10;
    }
    if (y - height_ < 0) {
        y = height_;
    }
    Rect screen = vorla::win::DesktopRect();
    int top = y > screen.Height() ? screen.Height() - height_ : y - height_;
    int left = x - 10 > screen.Width() ? screen.Width() - width_ : x - width_ - 10;
    Window* focus = Window::Focus();
    Move(Rect{left, top, left + width_, top + height_}, false);
    // The outline follows the width the owner set for this text.
    const vorla::win::WindowShape shape = ShapeOf(*this);
    vorla::win::SetWindowShape(*this, &shape);
    vorla::win::ShowNoActivate(*this);
    Invalidate();
    if (focus != nullptr && Window::Focus() != focus) {
        focus->SetFocus();  // shown without taking the focus
    }
    if (delay_ > 0) {
        // Hide returns early for a balloon that is not visible, so a timer can still be running
        // here.
        if (timer_ != 0) {
            KillTimer(timer_);
        }
        SetTimer(kHideTimer, static_cast<unsigned>(delay_) * 1000u);
        timer_ = kHideTimer;
    }
    return 1;
}

// Replaces the current width. A text 120 pixels wide gives a window of 149 and a body of 140.
int BubbleMsg::ShowFor(vorla::win::Window& control, std::string_view text) {
    if (!IsWindow()) {
        return 0;
    }
    // The text's own pixel extent and the margin: a long or non-ASCII text fits whole.
    int pixels = 0;
    if (auto dc = GetClientContext()) {
        // Measured in the font OnPaint draws with; another font would give a width that does not
        // suit the text.
        dc->SelectFont(font_);
        pixels = dc->MeasureText(text).cx;
    }
    width_ = pixels + kTextMargin;
    Rect r = control.WindowRect();
    // ShowAt works in screen pixels, so a child control's corner is converted through its parent.
    Point corner = control.Parent() != nullptr ? control.Parent()->ClientToScreen({r.left, r.top}) : Point{r.left, r.top};
    return ShowAt(text, corner);
}

Rect BubbleMsg::BodyRect() const { return Rect{0, 0, width_ - 9, height_}; }

void BubbleMsg::PointerCorners(Point corners[3]) const {
    int half = height_ / 2;
    // At 100 by 20 the corners are (105, 25), (90, 5) and (90, 15). The two base corners lie just
    // inside the body, which ends at 91, so pointer and body join.
    corners[0] = Point{width_ + 5, half + 15};
    corners[1] = Point{width_ - 10, half - 5};
    corners[2] = Point{width_ - 10, half + 5};
}

Rect BubbleMsg::TextRect() const {
    int half = height_ / 2;
    // At height 20, d is 7 after truncation, so the text area runs from 3 to 17.
    int d = static_cast<int>(height_ * 0.5 * 0.7071085623775818);
    return Rect{5, half - d, width_ + 10, half + d};
}

vorla::win::LResult BubbleMsg::OnPaint(vorla::win::WParam, vorla::win::LParam) {
    vorla::win::PaintContext pc(*this);
    if (text_.empty()) {
        return 0;
    }
    vorla::win::DrawContext& dc = *pc;
    // Body and pointer filled in the tool-tip colour inside a one-pixel black frame.
    vorla::win::PaintWindowShape(*this, ShapeOf(*this), vorla::win::SystemColor(vorla::win::syscolor::InfoBackground),
                                 vorla::win::Rgb(0, 0, 0));
    dc.SelectFont(font_);
    dc.SetTransparentText(true);
    dc.SetTextColor(kTextColor);
    std::string text = Utf8FromCString(text_);
    Rect tr = TextRect();
    // The right edge from TextRect is replaced by one that follows the measured text.
    tr.right = tr.left + dc.MeasureText(text).cx + 15;
    dc.DrawText(text, tr, vorla::win::dt::Center | vorla::win::dt::VCenter | vorla::win::dt::SingleLine);
    return 0;
}

vorla::win::LResult BubbleMsg::OnTimer(vorla::win::WParam id, vorla::win::LParam) {
    if (id == kHideTimer) {
        // Windows timers repeat, so this one is stopped at its first tick; timer_ is zeroed before
        // Hide, which then has none left to stop.
        KillTimer(kHideTimer);
        timer_ = 0;
        Hide();
    }
    return 0;
}

// Special location dialog.

namespace {
constexpr int kGroupEdit = 6672;
constexpr int kLocationEdit = 6041;
constexpr int kGroupLength = 8;
constexpr int kLocationLength = 56;
}  // namespace

// The output string is held by reference and must outlive the dialog. The comma expression
// registers the templates before the base class receives the template number.
SpecialLocationDialog::SpecialLocationDialog(vorla::win::Window* parent, std::string_view libraryCode,
                                             std::string_view filter, std::string& output)
    : AScreenDialog(parent, "SpecialLocation", 0, (RegisterFrameworkTemplates(), kSpecialLocationTemplate)),
      libraryCode_(libraryCode),
      filter_(filter),
      output_(output) {
    // The two parts are edits over the code lists "LOCATION-GR" and "LOCATION-USIG".
    AddExpandEdit(kGroupEdit, kGroupLength, 1011, libraryCode_.c_str(), "LOCATION-GR", filter_.c_str());
    AddExpandEdit(kLocationEdit, kLocationLength, 1011, libraryCode_.c_str(), "LOCATION-USIG", filter_.c_str());
    AddStatic(6003);
    AddStatic(6019);
    AddButton(vorla::win::cmd::Ok);
    AddButton(vorla::win::cmd::Cancel);
    AddButton(vorla::win::cmd::Help);
}

SpecialLocationDialog::~SpecialLocationDialog() = default;

void SpecialLocationDialog::OnOK() {
    // The result is stored before the dialog ends, so the caller finds it on return. Group "AB"
    // and location "C3" give "$AB/C3".
    output_ = "$" + CutUtf8(ItemText(kGroupEdit), kGroupLength) + "/" + CutUtf8(ItemText(kLocationEdit), kLocationLength);
    EndDialog(vorla::win::cmd::Ok);
}
