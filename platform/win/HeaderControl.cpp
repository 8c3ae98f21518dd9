/*
 * Keeps a row of items and stores only their widths, so that painting, hit testing and item
 * rectangles find each left edge by adding up the widths before it. A left press near a divider
 * records the item, the pointer position and the starting width; moves work out the new width from
 * that record, and the release ends the drag and tells the parent. While dragItem_ is -1, moves
 * and releases do nothing. Painting offers an owner-drawn item to DrawItem, then to the parent,
 * and draws it plainly when both decline.
 */
#include "platform/win/HeaderControl.h"

#include <algorithm>

#include "platform/win/Styles.h"

namespace vorla::win {

namespace {
// The cast to short keeps the sign: with the mouse captured, a pointer two pixels left of the
// window arrives as 0xFFFE and must read as -2, not 65534.
int XOf(LParam l) {
    return static_cast<short>(l & 0xFFFF);
}
}  // namespace

const MessageMap& HeaderControl::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Paint, &HeaderControl::OnPaint),
                                    MapMessage(msg::LButtonDown, &HeaderControl::OnLButtonDown),
                                    MapMessage(msg::MouseMove, &HeaderControl::OnMouseMove),
                                    MapMessage(msg::LButtonUp, &HeaderControl::OnLButtonUp),
                                    MapMessage(msg::RButtonUp, &HeaderControl::OnRButtonUp),
                                }};
    return map;
}

bool HeaderControl::Create(Window* parent, const Rect& rect, int id, std::uint32_t style) {
    return Window::Create("generic", "", style | style::Child, rect, parent, id);
}

int HeaderControl::InsertItem(int index, std::string_view text, int width, unsigned format) {
    // A bad index appends instead of failing: with three items, both -1 and 9 become 3. The caller
    // learns the position really used from the result.
    if (index < 0 || index > GetItemCount()) {
        index = GetItemCount();
    }
    items_.insert(items_.begin() + index, Item{std::string(text), std::max(0, width), format});
    Invalidate();
    return index;
}

bool HeaderControl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    items_.erase(items_.begin() + index);
    Invalidate();
    return true;
}

void HeaderControl::DeleteAllItems() {
    items_.clear();
    // Ends a drag in progress, since the next mouse move would otherwise index into the emptied
    // list.
    dragItem_ = -1;
    Invalidate();
}

int HeaderControl::GetItemWidth(int index) const {
    // The -1 tells a bad index apart from an item of width zero.
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].width : -1;
}

bool HeaderControl::SetItemWidth(int index, int width) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    items_[static_cast<size_t>(index)].width = std::max(0, width);
    Invalidate();
    // Sent after the width is stored, because NotifyChanged reads it back through GetItemWidth.
    NotifyChanged(index, notify::HeaderItemChangedW);
    return true;
}

std::string HeaderControl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].text : std::string();
}

unsigned HeaderControl::GetItemFormat(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].format : 0;
}

Rect HeaderControl::GetItemRect(int index) const {
    if (index < 0 || index >= GetItemCount()) {
        return {};
    }
    // With widths 50 and 80, item 1 spans 50 to 130.
    int left = 0;
    for (int i = 0; i < index; ++i) {
        left += items_[static_cast<size_t>(i)].width;
    }
    return Rect{left, 0, left + items_[static_cast<size_t>(index)].width, ClientRect().Height()};
}

int HeaderControl::DividerAt(int x) const {
    int right = 0;
    int found = -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        right += items_[static_cast<size_t>(i)].width;
        // Both ends count, so a divider at 100 is gripped from 96 to 104. With widths 100, 0 and
        // 60, x = 98 matches items 0 and 1, and item 1 is returned.
        if (x >= right - kDividerGrip && x <= right + kDividerGrip) {
            found = i;  // the last one wins, so zero-width items can be pulled open
        }
    }
    return found;
}

void HeaderControl::NotifyChanged(int index, int code) {
    Window* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    HeaderNotify n;
    n.from = Handle();
    n.idFrom = Id();
    n.code = code;
    n.item = index;
    n.width = GetItemWidth(index);
    parent->SendNotify(n);
}

bool HeaderControl::DrawItem(DrawItemRecord&) {
    return false;
}

bool HeaderControl::OnChildNotify(const Message& m, LResult& result) {
    if (m.id == msg::DrawItem && m.lParam != 0 && DrawItem(*reinterpret_cast<DrawItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    return Window::OnChildNotify(m, result);
}

LResult HeaderControl::OnPaint(WParam, LParam) {
    PaintContext dc(*this);
    Rect client = ClientRect();
    dc->FillRect(client, SystemColor(syscolor::ButtonFace));
    for (int i = 0; i < GetItemCount(); ++i) {
        const Item& item = items_[static_cast<size_t>(i)];
        DrawItemRecord rec;
        rec.controlType = 100;  // header
        rec.controlId = Id();
        rec.itemId = i;
        rec.action = oda::DrawEntire;
        rec.control = Handle();
        // Points at this paint's own context, so whoever draws the item must not keep the record
        // or the pointer afterwards.
        rec.dc = &*dc;
        rec.rect = GetItemRect(i);
        bool drawn = false;
        if (item.format & hdf::OwnerDraw) {
            drawn = DrawItem(rec);
            if (!drawn && Parent() != nullptr) {
                // A non-zero reply means that the parent has drawn the item; zero leads to the
                // plain drawing below.
                drawn = Parent()->Send(msg::DrawItem, static_cast<WParam>(Id()),
                                       reinterpret_cast<LParam>(&rec)) != 0;
            }
        }
        if (!drawn) {
            dc->FrameRect(rec.rect, SystemColor(syscolor::ButtonShadow));
            // Center is tested first, so an item with both the Center and Right bits is centred.
            unsigned align = (item.format & hdf::Center)  ? dt::Center
                             : (item.format & hdf::Right) ? dt::Right
                                                          : dt::Left;
            dc->DrawText(item.text,
                         Rect{rec.rect.left + 3, rec.rect.top, rec.rect.right - 3, rec.rect.bottom},
                         align | dt::VCenter | dt::SingleLine);
        }
    }
    return 0;
}

LResult HeaderControl::OnLButtonDown(WParam, LParam l) {
    int item = DividerAt(XOf(l));
    if (item < 0) {
        return 0;
    }
    dragItem_ = item;
    dragStartX_ = XOf(l);
    dragStartWidth_ = GetItemWidth(item);
    // Capture keeps the moves and the release coming here once the pointer leaves the header.
    SetCapture();
    return 0;
}

LResult HeaderControl::OnMouseMove(WParam, LParam l) {
    if (dragItem_ < 0) {
        return 0;
    }
    // Measured from the start of the drag, not from the last move, so clamping loses nothing: from
    // width 60 at x = 200, x = 185 gives 45, x = 120 gives 0, and going back to 200 gives 60
    // again. The parent hears nothing until the release.
    items_[static_cast<size_t>(dragItem_)].width = std::max(0, dragStartWidth_ + XOf(l) - dragStartX_);
    Invalidate();
    return 0;
}

LResult HeaderControl::OnLButtonUp(WParam w, LParam l) {
    if (dragItem_ < 0) {
        return 0;
    }
    // Applies the release position as a last move; this must come before dragItem_ is reset, or
    // the move would be ignored.
    OnMouseMove(w, l);
    int item = dragItem_;
    // Reset before the notice goes out, so a parent that calls back into the control finds no drag
    // under way.
    dragItem_ = -1;
    if (Capture() == this) {
        ReleaseCapture();
    }
    NotifyChanged(item, notify::HeaderItemChangedW);
    return 0;
}

LResult HeaderControl::OnRButtonUp(WParam, LParam) {
    if (Window* parent = Parent()) {
        NotifyHeader n;
        n.from = Handle();
        n.idFrom = Id();
        // The notice carries neither item nor position.
        n.code = notify::RightClickNotice;
        parent->SendNotify(n);
    }
    return 0;
}

}  // namespace vorla::win
