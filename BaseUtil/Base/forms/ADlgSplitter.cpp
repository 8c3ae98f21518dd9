#include "forms/ADlgSplitter.h"

#include <algorithm>
#include <string>

#include "core/ClientSettings.h"
#include "forms/fields/FieldUtils.h"

using vorla::win::Color;
using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::Rgb;
using vorla::win::SplitterPanePos;
using vorla::win::Window;
using vorla::win::WParam;
namespace msg = vorla::win::msg;

namespace {

struct ColourSetting {
    const char* key;
    const char* fallback;
};
constexpr ColourSetting kColourSettings[5] = {
    {"FOCUS_HILIGHT_COLOR_LTO", "180,075,025"}, {"FOCUS_HILIGHT_COLOR_RBO", "245,005,025"},
    {"FOCUS_HILIGHT_COLOR_LTI", "145,095,075"}, {"FOCUS_HILIGHT_COLOR_RBI", "220,065,040"},
    {"FOCUS_HILIGHT_COLOR_BROKEN", "255,000,000"},
};

// Room to read a setting whole: a value is taken only at its exact length.
constexpr int kReadSize = 64;

bool ReadFlag(const char* key, const char* fallback) {
    std::string value;
    // Read beyond the one character, so that a longer value is seen for what it is.
    ReadCommonSetting("Splitter", key, fallback, value, kReadSize, 1, 1);
    if (value.size() != 1) {
        value = fallback;
    }
    return value == "Y";
}

// The border width and height of the platform.
constexpr int kBorderX = 1;
constexpr int kBorderY = 1;

}  // namespace

Color ADlgSplitter::ParseColour(std::string_view value, Color fallback) {
    if (value.size() != 11) {
        return fallback;
    }
    std::string text(value);
    auto part = [&](size_t at) { return std::clamp(FieldToInt(text.c_str() + at, 3), 0, 255); };
    return Rgb(static_cast<std::uint8_t>(part(0)), static_cast<std::uint8_t>(part(4)),
               static_cast<std::uint8_t>(part(8)));
}

ADlgSplitter::ADlgSplitter() {
    highlightOn_ = ReadFlag("HighlightFocusedPane", "Y");
    brokenLine_ = ReadFlag("FocusedPaneBrokenLine", "N");
    for (size_t i = 0; i < colours_.size(); ++i) {
        std::string value;
        ReadCommonSetting("Splitter", kColourSettings[i].key, kColourSettings[i].fallback, value, kReadSize, 11, 1);
        colours_[i] = ParseColour(value, ParseColour(kColourSettings[i].fallback, 0));
    }
}

ADlgSplitter::~ADlgSplitter() = default;

const vorla::win::MessageMap& ADlgSplitter::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Splitter::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::LButtonDown, &ADlgSplitter::OnLockableMouse),
                                                vorla::win::MapMessage(msg::MouseMove, &ADlgSplitter::OnLockableMouse),
                                                vorla::win::MapMessage(msg::SetCursor, &ADlgSplitter::OnLockableMouse),
                                            }};
    return map;
}

LResult ADlgSplitter::OnLockableMouse(WParam w, LParam l) {
    if (lock_) {
        return Default();
    }
    const vorla::win::Message* m = CurrentMessage();
    switch (m != nullptr ? m->id : 0) {
        case msg::LButtonDown: return OnLButtonDown(w, l);
        case msg::MouseMove: return OnMouseMove(w, l);
        default: return OnSetCursor(w, l);
    }
}

void ADlgSplitter::FocusPane(Window& window) {
    // A control of the pane that has the focus keeps it (a click into a field of a form
    // activates its pane first).
    if (Splitter::GetActivePane() != &window) {
        if (std::optional<SplitterPanePos> pos = PaneOf(window)) {
            SetActivePane(pos->row, pos->column, nullptr);
        } else {
            window.SetFocus();
        }
    }
    highlightActive_ = true;
    RedrawAllSplitBars();
}

Window* ADlgSplitter::GetActivePane(SplitterPanePos* pos) { return Splitter::GetActivePane(pos); }

void ADlgSplitter::SetActivePane(int row, int column, Window* window) { Splitter::SetActivePane(row, column, window); }

void ADlgSplitter::StartTracking(int hit) {
    // As the standard splitter, without asking the active view to deactivate: the panes
    // of a dialog have no frame to hand the activation to.
    Splitter::StartTracking(hit);
}

bool ADlgSplitter::BelongsToActivePane(const Rect& border, const SplitterPanePos& active) const {
    // By the pane's own border: in a mirrored splitter column 0 is not the one at the left edge.
    return border == BorderRect(active.row, active.column);
}

void ADlgSplitter::DrawHighlight(vorla::win::DrawContext& dc, const Rect& r) {
    Rect inner{r.left + kBorderX, r.top + kBorderY, r.right - kBorderX, r.bottom - kBorderY};
    if (brokenLine_) {
        vorla::win::Pen pen;
        pen.color = colours_[kBrokenLine];
        pen.dash = vorla::win::PenDash::Dash;
        vorla::win::Brush none;
        none.none = true;
        vorla::win::Pen oldPen = dc.SelectPen(pen);
        vorla::win::Brush oldBrush = dc.SelectBrush(none);
        dc.Rectangle(r);
        dc.Rectangle(inner);
        dc.SelectPen(oldPen);
        dc.SelectBrush(oldBrush);
        return;
    }
    vorla::win::Draw3dRect(dc, r, colours_[kOuterTopLeft], colours_[kOuterBottomRight]);
    vorla::win::Draw3dRect(dc, inner, colours_[kInnerTopLeft], colours_[kInnerBottomRight]);
}

void ADlgSplitter::OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const Rect& rect) {
    if (lock_) {
        if (part == SplitPart::Bar && dc != nullptr) {
            // The bar collapses to its bottom line; nothing else shows.
            Splitter::OnDrawSplitter(dc, part, Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom});
        }
        return;
    }
    if (part == SplitPart::Border && highlightOn_ && (RowCount() > 1 || ColumnCount() > 1)) {
        SplitterPanePos active;
        if (Splitter::GetActivePane(&active) != nullptr) {
            if (BelongsToActivePane(rect, active)) {
                if (highlightActive_) {
                    if (dc == nullptr) {
                        Invalidate();
                    } else {
                        DrawHighlight(*dc, rect);
                    }
                    return;
                }
            }
        }
    }
    Splitter::OnDrawSplitter(dc, part, rect);
}
