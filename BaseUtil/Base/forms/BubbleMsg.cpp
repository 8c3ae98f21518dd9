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

using vorla::win::Point;
using vorla::win::Rect;

BubbleMsg::BubbleMsg() : font_(vorla::win::DefaultFont()) {
    std::string value;
    ReadCommonSetting("BubbleMsg", "ErrorMsgTimeDelay", "60", value, 16, 1, 0);
    size_t start = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
    bool number = value.size() > start &&
                  std::all_of(value.begin() + static_cast<long>(start), value.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    if (number) {
        // Held where its milliseconds still fit the timer: longer is "until hidden" anyway.
        constexpr long long kLongest = std::numeric_limits<int>::max() / 1000;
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
    return Window::Create("generic", "BubbleError", vorla::win::style::Popup, Rect{0, 0, 100, 20}, owner, 0) ? 1 : 0;
}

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

int BubbleMsg::ShowAt(std::string_view text, Point point) {
    if (Window::Focus() == nullptr || !IsWindow()) {
        return 0;
    }
    Hide();
    text_ = CStringFromUtf8(text);
    int x = point.x;
    int y = point.y - 3;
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
    Move(Rect{left, top, left + width_, top + height_}, true);
    Show(true);
    if (focus != nullptr && Window::Focus() != focus) {
        focus->SetFocus();  // shown without taking the focus
    }
    if (delay_ > 0) {
        if (timer_ != 0) {
            KillTimer(timer_);
        }
        SetTimer(kHideTimer, static_cast<unsigned>(delay_) * 1000u);
        timer_ = kHideTimer;
    }
    return 1;
}

int BubbleMsg::ShowFor(vorla::win::Window& control, std::string_view text) {
    if (!IsWindow()) {
        return 0;
    }
    // The text's own pixel extent and the margin: a long or non-ASCII text fits whole.
    int pixels = 0;
    if (auto dc = GetClientContext()) {
        dc->SelectFont(font_);
        pixels = dc->MeasureText(text).cx;
    }
    width_ = pixels + 10;
    Rect r = control.WindowRect();
    Point corner = control.Parent() != nullptr ? control.Parent()->ClientToScreen({r.left, r.top}) : Point{r.left, r.top};
    return ShowAt(text, corner);
}

Rect BubbleMsg::BodyRect() const { return Rect{0, 0, width_ - 9, height_}; }

void BubbleMsg::PointerCorners(Point corners[3]) const {
    int half = height_ / 2;
    corners[0] = Point{width_ + 5, half + 15};
    corners[1] = Point{width_ - 10, half - 5};
    corners[2] = Point{width_ - 10, half + 5};
}

Rect BubbleMsg::TextRect() const {
    int half = height_ / 2;
    int d = static_cast<int>(height_ * 0.5 * 0.7071085623775818);
    return Rect{5, half - d, width_ + 10, half + d};
}

vorla::win::LResult BubbleMsg::OnPaint(vorla::win::WParam, vorla::win::LParam) {
    vorla::win::PaintContext pc(*this);
    if (text_.empty()) {
        return 0;
    }
    vorla::win::DrawContext& dc = *pc;
    Rect body = BodyRect();
    dc.FillRect(body, kFillColor);
    dc.FrameRect(body, vorla::win::Rgb(0, 0, 0));
    // The pointer, filled line by line between its two slanted edges.
    Point p[3];
    PointerCorners(p);
    dc.SelectPen(vorla::win::Pen{kFillColor, 1, false});
    for (int x = p[1].x; x <= std::min(p[0].x, ClientRect().right - 1); ++x) {
        double t = p[0].x == p[1].x ? 0 : static_cast<double>(x - p[1].x) / (p[0].x - p[1].x);
        int top = static_cast<int>(p[1].y + t * (p[0].y - p[1].y));
        int bottom = static_cast<int>(p[2].y + t * (p[0].y - p[2].y));
        dc.Line({x, std::min(top, bottom)}, {x, std::max(top, bottom) + 1});
    }
    dc.SelectPen(vorla::win::Pen{vorla::win::Rgb(0, 0, 0), 1, false});
    dc.Line(p[1], p[0]);
    dc.Line(p[2], p[0]);
    dc.SelectFont(font_);
    dc.SetTransparentText(true);
    dc.SetTextColor(kTextColor);
    std::string text = Utf8FromCString(text_);
    Rect tr = TextRect();
    tr.right = tr.left + dc.MeasureText(text).cx + 15;
    dc.DrawText(text, tr, vorla::win::dt::Center | vorla::win::dt::VCenter | vorla::win::dt::SingleLine);
    return 0;
}

vorla::win::LResult BubbleMsg::OnTimer(vorla::win::WParam id, vorla::win::LParam) {
    if (id == kHideTimer) {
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
    output_ = "$" + CutUtf8(ItemText(kGroupEdit), kGroupLength) + "/" + CutUtf8(ItemText(kLocationEdit), kLocationLength);
    EndDialog(vorla::win::cmd::Ok);
}
