/*
 * Scrolls a dialog whose window is smaller than its content by moving the child windows
 * themselves. The content extent is fixed at initialisation; every size change scrolls back to the
 * origin and works the ranges out again. Scroll bar messages and ScrollVertical clamp the wanted
 * position, move the children by the difference and update the bar. Positions count units of
 * kUnitX and kUnitY, not pixels, and must match the distance the children have really been moved,
 * because the way back is computed from them.
 */
#include "services/dialog/AScrollDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ServiceTemplates.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Template.h"
#include "platform/win/WindowScrollBars.h"

namespace msg = vorla::win::msg;
namespace sb = vorla::win::sb;
using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::WParam;

// The static initialiser runs once however many dialogs are constructed, so the source is added a
// single time.
void RegisterServiceTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("services", vorla::templates::ServiceTemplates());
        return true;
    }();
    (void)done;
}

AScrollDialog::AScrollDialog(int templateId, vorla::win::Window* parent, std::string_view name)
    : ABaseDialog(parent, name, (RegisterServiceTemplates(), templateId)) {}

// A dialog that was never initialised has no grip window, hence the test.
AScrollDialog::~AScrollDialog() {
    if (sizeGrip_.IsWindow()) sizeGrip_.Destroy();
}

const vorla::win::MessageMap& AScrollDialog::ClassMessageMap() {
    static const vorla::win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::Size, &AScrollDialog::OnSize),
                                                vorla::win::MapMessage(msg::VScroll, &AScrollDialog::OnVScroll),
                                                vorla::win::MapMessage(msg::HScroll, &AScrollDialog::OnHScroll),
                                            }};
    return map;
}

bool AScrollDialog::OnInitDialog() {
    // The base answers false also when a right-to-left layout could not move every
    // control; the dialog still scrolls. Only a dialog the base ended stops here.
    if (!ABaseDialog::OnInitDialog() && IsEnded()) return false;
    hPos_ = 0;
    vPos_ = 0;
    const Rect zero{};
    // Four zeros mean that no extent was preset. The opening client area then becomes the extent,
    // so bars appear only once the window is made smaller than it opened.
    const bool preset = presetExtent_.left != zero.left || presetExtent_.top != zero.top ||
                        presetExtent_.right != zero.right || presetExtent_.bottom != zero.bottom;
    extent_ = preset ? presetExtent_ : ClientRect();
    // Until this is set, OnSize leaves scrolling alone: a size message arriving earlier would
    // compute ranges from an extent not yet known.
    initialised_ = 1;
    const Rect client = ClientRect();
    const int w = vorla::win::HScrollBarHeight();
    const int h = vorla::win::VScrollBarWidth();
    namespace sbs = vorla::win::sbs;
    sizeGrip_.Create("scrollbar", "",
                     vorla::win::style::Child | vorla::win::style::Visible | sbs::SizeBox | sbs::SizeGrip |
                         sbs::SizeBoxBottomRightAlign,
                     Rect{client.right - w, client.bottom - h, client.right, client.bottom}, this, ASizeGripBar::kId);
    UpdateScrollRanges();
    return true;
}

LResult AScrollDialog::OnSize(WParam, LParam) {
    LResult result = Default();
    Resizer().Reposition(*this);
    if (initialised_) {
        // The reset must come first: UpdateScrollRanges may lower a position without moving any
        // child, which is harmless only at position 0.
        ResetScroll();
        UpdateScrollRanges();
    }
    return result;
}

void AScrollDialog::ScrollChildren(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    // Every child goes by the same offset from where it stood before any moved: an edit
    // that places its own button when it moves must not push that button twice.
    std::vector<std::pair<vorla::win::Window*, Rect>> places;
    for (vorla::win::Window* child : Children()) {
        // The grip belongs to the window's corner, not to the content, and UpdateScrollRanges
        // places it.
        if (child == &sizeGrip_) continue;
        Rect r = child->WindowRect();
        r.Offset(dx, dy);
        places.emplace_back(child, r);
    }
    for (auto& [child, r] : places) child->Move(r, false);
    Invalidate();
}

void AScrollDialog::ResetScroll() {
    // Scrolling moved the children by minus position times unit, so the same product with a plus
    // sign brings them back.
    ScrollChildren(hPos_ * kUnitX, vPos_ * kUnitY);
    hPos_ = 0;
    vPos_ = 0;
    vorla::win::SetWindowScrollPos(*this, false, 0);
    vorla::win::SetWindowScrollPos(*this, true, 0);
}

void AScrollDialog::UpdateScrollRanges() {
    const Rect client = ClientRect();
    // Whole units of content beyond the window; the division drops an overhang smaller than one
    // unit, which then cannot be scrolled to. A window larger than the extent gives zero or less,
    // and the maxima below turn that into 0.
    hRangeRaw_ = (extent_.Width() - client.Width()) / kUnitX;
    vRangeRaw_ = (extent_.Height() - client.Height()) / kUnitY;
    const bool maximised = vorla::win::IsMaximized(*this);
    // The grip shows only when neither direction scrolls and the window is not maximised.
    if (sizeGrip_.IsWindow()) sizeGrip_.Show(!(hRangeRaw_ > 0 || vRangeRaw_ > 0 || maximised));
    hMax_ = std::max(hRangeRaw_, 0);
    hPos_ = std::min(hPos_, hMax_);
    vMax_ = std::max(vRangeRaw_, 0);
    vPos_ = std::min(vPos_, vMax_);
    // A range of 0..0 hides the window's bar.
    vorla::win::SetWindowScrollRange(*this, false, 0, hMax_);
    vorla::win::SetWindowScrollPos(*this, false, hPos_);
    vorla::win::SetWindowScrollRange(*this, true, 0, vMax_);
    vorla::win::SetWindowScrollPos(*this, true, vPos_);
    if (!maximised && sizeGrip_.IsWindow()) {
        Rect g = sizeGrip_.WindowRect();
        sizeGrip_.Move(Rect{client.right - g.Width(), client.bottom - g.Height(), client.right, client.bottom});
    }
}

void AScrollDialog::Scroll(bool vertical, unsigned code, int thumb) {
    // A reference, so the assignment further down updates the member itself.
    int& pos = vertical ? vPos_ : hPos_;
    const int max = vertical ? vMax_ : hMax_;
    const int unit = vertical ? kUnitY : kUnitX;
    // A vertical line is 10 units and a page what lies beyond the window; horizontally a
    // line is one unit and a page 8.
    const int line = vertical ? 10 : 1;
    // The vertical page is the full range, so one page step reaches the end: with a range of 25
    // and position 3, page down wants 28 and is held at 25.
    const int page = vertical ? std::max(1, vRangeRaw_) : 8;
    int wanted = 0;
    switch (code) {
        case sb::LineUp: wanted = -line; break;
        case sb::LineDown: wanted = line; break;
        case sb::PageUp: wanted = -page; break;
        case sb::PageDown: wanted = page; break;
        // The thumb value is an absolute position, turned here into a step like the other cases.
        // Codes not listed leave the step at 0 and nothing moves.
        case sb::ThumbTrack: wanted = thumb - pos; break;
        case sb::Top: wanted = -pos; break;
        case sb::Bottom: wanted = max - pos; break;
        default: break;
    }
    // Held within 0..max.
    const int target = std::clamp(pos + wanted, 0, max);
    const int d = target - pos;
    if (d == 0) return;
    pos = target;
    // Content moves against the position: a higher position shifts the children up or left.
    if (vertical) ScrollChildren(0, -d * unit);
    else ScrollChildren(-d * unit, 0);
    vorla::win::SetWindowScrollPos(*this, vertical, pos);
}

// Returns the units really scrolled, which may be fewer than asked: from 22 with a maximum of 25,
// asking for 10 gives 3. At a limit it returns 0 and moves nothing.
int AScrollDialog::ScrollVertical(int units) {
    const int target = std::clamp(vPos_ + units, 0, vMax_);
    const int d = target - vPos_;
    if (d == 0) return 0;
    vPos_ = target;
    ScrollChildren(0, -d * kUnitY);
    vorla::win::SetWindowScrollPos(*this, true, vPos_);
    return d;
}

LResult AScrollDialog::OnVScroll(WParam wParam, LParam) {
    // The high word carries the thumb position only for thumb codes, and Scroll reads it only for
    // ThumbTrack.
    Scroll(true, vorla::win::LowWord(wParam), static_cast<int>(vorla::win::HighWord(wParam)));
    return Default();
}

LResult AScrollDialog::OnHScroll(WParam wParam, LParam) {
    Scroll(false, vorla::win::LowWord(wParam), static_cast<int>(vorla::win::HighWord(wParam)));
    return Default();
}
