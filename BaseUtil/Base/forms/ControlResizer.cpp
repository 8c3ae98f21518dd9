/*
 * Lays out a window's registered controls from remembered rectangles and not from the previous
 * layout, so repeated resizing adds up no error on anchored edges. AddControl stores each
 * control's place and, at the first one, the parent's client size; Reposition adds the growth
 * since that size to the edges the anchor code names. The other methods rewrite the stored
 * rectangles or anchor codes and move nothing, so their effect shows at the next Reposition.
 */
#include "forms/ControlResizer.h"

#include <algorithm>

#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"

using vorla::win::Rect;
using vorla::win::Window;

bool IsBrowserControl(const Window* control) {
    return dynamic_cast<const vorla::win::HtmlView*>(control) != nullptr;
}

// The all-zero rectangle doubles as the collapsed mark that Reposition and RecordControl test for.
void CollapseBrowser(Window& control) { control.Move(Rect{0, 0, 0, 0}, true); }

namespace {
// Compares all four edges, so a zero-width control at 10,10 does not count as collapsed.
bool IsAllZero(const Rect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }
}  // namespace

// Entries are matched by window handle; handle 0 is excluded so that a control without a window
// never matches an entry stored without one.
ResizerEntry* ControlResizer::Find(const Window& control) {
    for (auto& e : entries_) {
        if (e->window == control.Handle() && e->window != 0) {
            return e.get();
        }
    }
    return nullptr;
}

const ResizerEntry* ControlResizer::FindEntry(const Window& control) const {
    return const_cast<ControlResizer*>(this)->Find(control);
}

bool ControlResizer::HasControlId(int controlId) const {
    for (const auto& e : entries_) {
        if (e->controlId == controlId) {
            return true;
        }
    }
    return false;
}

void ControlResizer::AddDlgItem(Window& window, int controlId, int anchorCode) {
    AddControl(window.Child(controlId), anchorCode, controlId);
}

void ControlResizer::AddControl(Window* control, int anchorCode, int controlId) {
    if (anchorCode == 0 || control == nullptr) {
        return;
    }
    Rect r = control->WindowRect();  // already in the parent's client coordinates
    // Set once and shared by all entries, so register the controls before the window changes size.
    if (referenceWidth == 0 || referenceHeight == 0) {
        if (Window* parent = control->Parent()) {
            Rect c = parent->ClientRect();
            referenceWidth = c.Width();
            referenceHeight = c.Height();
        }
    }
    auto e = std::make_unique<ResizerEntry>();
    e->anchor = anchorCode;
    e->window = control->Handle();
    e->home = r;
    e->controlId = controlId;
    e->saved = r;
    entries_.push_back(std::move(e));
}

void ControlResizer::Reposition(Window& window, vorla::win::Size least) {
    if (referenceWidth == 0 || referenceHeight == 0 || vorla::win::IsMinimized(window)) {
        return;
    }
    Rect client = window.ClientRect();
    // With a reference width of 400 and a client width of 500, dW is 100; a `least.cx` of 600
    // makes it 200. Below the reference size it is negative.
    int dW = std::max(client.Width(), static_cast<int>(least.cx)) - referenceWidth;
    int dH = std::max(client.Height(), static_cast<int>(least.cy)) - referenceHeight;
    // The old places are repainted along with the new ones.
    window.Invalidate();
    for (auto& ep : entries_) {
        ResizerEntry& e = *ep;
        Window* control = Window::FromHandle(e.window);
        if (control == nullptr) {
            continue;  // gone with its window
        }
        Rect current = control->WindowRect();
        bool browser = IsBrowserControl(control);
        bool wasEmpty = IsAllZero(current);
        // A collapsed browser has no usable place of its own, so an axis without anchor bits falls
        // back on the saved one.
        if (browser && wasEmpty) {
            current = e.saved;
        }
        int w = browser ? e.saved.Width() : current.Width();
        int h = browser ? e.saved.Height() : current.Height();
        Rect r = current;
        // For home 300 to 380 and dW 100: both bits stretch to 300..480, right alone moves to
        // 400..480, left alone stays at 300..380. Without bits the current position is kept.
        switch (e.anchor & 3) {
            case 3: r.left = e.home.left; r.right = e.home.right + dW; break;
            case 2: r.right = e.home.right + dW; r.left = r.right - w; break;
            case 1: r.left = e.home.left; r.right = r.left + w; break;
            default: break;
        }
        switch (e.anchor & 12) {
            case 12: r.top = e.home.top; r.bottom = e.home.bottom + dH; break;
            case 4: r.top = e.home.top; r.bottom = r.top + h; break;
            case 8: r.bottom = e.home.bottom + dH; r.top = r.bottom - h; break;
            default: break;
        }
        if (browser) {
            // Saved even while the browser stays collapsed, so its place keeps following the
            // window.
            e.saved = r;
            control->Move(wasEmpty ? Rect{0, 0, 0, 0} : r, true);
        } else if ((e.anchor & anchor::Clip) != 0) {
            // Tested against the real client area, not the one enlarged by `least`. A control that
            // sticks out even partly is hidden and not moved; touching the edge still fits.
            bool inside = r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                          r.bottom <= client.bottom;
            if (!inside) {
                control->Show(false);
            } else {
                if (!control->IsVisible()) {
                    control->Show(true);
                }
                control->Move(r, true);
            }
        } else {
            control->Move(r, true);
        }
    }
}

// Makes the present place the new home. The reference size stays as it was, so Reposition reads
// this place as belonging to that size.
void ControlResizer::RecordControl(Window& control) {
    ResizerEntry* e = Find(control);
    if (e == nullptr) {
        return;
    }
    Rect r = control.WindowRect();
    if (IsBrowserControl(&control) && IsAllZero(r)) {
        e->home = e->saved;
    } else {
        e->home = r;
    }
}

namespace {
// Exchanges left and right and keeps the other bits: 5 becomes 6, 22 becomes 21. Codes with both
// horizontal bits or neither come back unchanged.
int SwapAnchor(int code) {
    int horizontal = code & 3;
    if (horizontal == 1 || horizontal == 2) {
        code = (code & ~3) | (horizontal == 1 ? 2 : 1);
    }
    return code;
}
}  // namespace

// Call it after the control has been moved to its mirrored place, which is taken over as home.
void ControlResizer::MirrorControl(Window& control) {
    if (control.Parent() == nullptr) {
        return;
    }
    ResizerEntry* e = Find(control);
    if (e == nullptr) {
        return;
    }
    e->home = control.WindowRect();
    e->saved = e->home;
    e->anchor = SwapAnchor(e->anchor);
}

void ControlResizer::SwapHorizontalAnchor(Window& control) {
    if (ResizerEntry* e = Find(control)) {
        e->anchor = SwapAnchor(e->anchor);
    }
}

// Reposition updates the saved rectangle for browsers only; for other controls it dates from
// registration, MirrorControl or SetRect.
Rect ControlResizer::GetSavedRect(const Window& control) const {
    const ResizerEntry* e = FindEntry(control);
    return e != nullptr ? e->saved : Rect{};
}

void ControlResizer::SetRect(const Window& control, int left, int top, int right, int bottom) {
    if (ResizerEntry* e = Find(control)) {
        e->home = Rect{left, top, right, bottom};
        e->saved = e->home;
    }
}
