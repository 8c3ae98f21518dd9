#include "forms/ATabControl.h"

#include <algorithm>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"

using vorla::win::Rect;

vorla::win::Color ColorFromSettingText(std::string_view text) {
    int parts[3] = {0, 0, 0};
    std::string s(text);
    size_t pos = 0;
    for (int i = 0; i < 3 && pos <= s.size(); ++i) {
        parts[i] = std::clamp(std::atoi(s.c_str() + pos), 0, 255);
        size_t comma = s.find(',', pos);
        if (comma == std::string::npos) {
            break;
        }
        pos = comma + 1;
    }
    return vorla::win::Rgb(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]),
                           static_cast<unsigned>(parts[2]));
}

ATabControl::ATabControl(vorla::win::Window* owner, int controlId, int marginLeft, int marginTop, int marginRight,
                         int marginBottom)
    : owner_(owner), controlId_(controlId), margins_{marginLeft, marginTop, marginRight, marginBottom} {
    if (owner_ != nullptr) {
        Create("generic", "", vorla::win::style::Child | vorla::win::style::Visible, Rect{0, 0, 10, 10}, owner_,
               controlId_);
        SetFont(MakeWindowFont(), false);
    }
}

ATabControl::~ATabControl() = default;

const vorla::win::MessageMap& ATabControl::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Window::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(vorla::win::msg::Paint, &ATabControl::OnPaint),
                                                vorla::win::MapMessage(vorla::win::msg::LButtonDown,
                                                                       &ATabControl::OnLButtonDown),
                                                vorla::win::MapMessage(vorla::win::msg::KeyDown,
                                                                       &ATabControl::OnKeyDown),
                                            }};
    return map;
}

void ATabControl::ApplySettings() {
    std::string value;
    ReadCommonSetting("ATabControl", "FgColor", "000,000,128", value, 12, 1, 0);
    textColor_ = ColorFromSettingText(value);
    ModifyStyle(0, vorla::win::style::TabStop);
}

void ATabControl::SetTabCount(int count) {
    titles_.assign(static_cast<size_t>(std::clamp(count, 0, 20)), std::string());
    if (selected_ >= GetTabCount()) {
        selected_ = -1;
    }
}

void ATabControl::SetTabsPerRow(int perRow) { tabsPerRow_ = std::max(1, perRow); }

int ATabControl::GetRowCount() const {
    int rows = (GetTabCount() + tabsPerRow_ - 1) / tabsPerRow_;
    return std::max(1, rows);
}

void ATabControl::SetTabTitle(int index, std::string_view title) {
    if (index < 0 || index >= GetTabCount()) {
        return;
    }
    titles_[static_cast<size_t>(index)] = std::string(title);
    Invalidate();
}

std::string ATabControl::GetTabText(int index) const {
    if (index < 0 || index >= GetTabCount()) {
        return {};
    }
    return std::to_string(index + 1) + ". " + titles_[static_cast<size_t>(index)];
}

void ATabControl::SetBackgroundColor(std::string_view text) {
    background_ = ColorFromSettingText(text);
    Invalidate();
}

void ATabControl::SelectTab(int index) {
    if (index < 0 || index >= GetTabCount()) {
        return;
    }
    selected_ = index;
    Invalidate();
    if (Window* parent = Parent()) {
        parent->SendCommand(controlId_, kTabSelectedNotification, this);
    }
}

ATabControl::RowFlags ATabControl::GetItemRowFlags(int item, int row) const {
    const int n = GetTabCount();
    const int perRow = tabsPerRow_;
    const int rows = GetRowCount();
    RowFlags flags;
    flags.startsRow = item % perRow == 0;
    if (n < rows * perRow) {
        flags.endsRow = item == n - 1 || item + 1 == (row + 1) * perRow;
    }
    if (rows > 1) {
        flags.below = item + perRow < n;
        flags.belowLeft = item + perRow - 1 < n;
    }
    return flags;
}

std::pair<int, int> ATabControl::GetItemExtent(int column, int row) const {
    const int perRow = tabsPerRow_;
    if (column < 0 || column > perRow) {
        return {0, 0};
    }
    const int usable = ClientRect().Width() - 10 * GetRowCount() + 10;
    const int left = static_cast<int>(static_cast<double>(column) / perRow * usable) + 10 * row;
    const int right = static_cast<int>(static_cast<double>(column + 1) / perRow * usable) + 10 * row;
    return {left, right};
}

// Rows are drawn rowHeight - 5 apart, each shifted 10 pixels right of the one above.
Rect ATabControl::TabRect(int index) const {
    if (index < 0 || index >= GetTabCount()) {
        return {};
    }
    const int row = index / tabsPerRow_;
    const auto [left, right] = GetItemExtent(index % tabsPerRow_, row);
    const int top = row * (rowHeight_ - 5);
    if (IsMirrored()) {
        const int edge = ClientRect().Width();
        return Rect{edge - right, top, edge - left, top + rowHeight_ - 2};
    }
    return Rect{left, top, right, top + rowHeight_ - 2};
}

bool ATabControl::IsMirrored() const { return (ExStyle() & vorla::win::style::ExRtlReading) != 0; }

// The hit test follows the drawn tabs; a lower row's tab overlaps the one above it,
// so the lowest row under the point wins. A zero row height or items per row selects nothing.
int ATabControl::TabAt(vorla::win::Point p) const {
    if (rowHeight_ <= 5 || tabsPerRow_ <= 0) {
        return -1;
    }
    for (int i = GetTabCount() - 1; i >= 0; --i) {
        if (TabRect(i).Contains(p)) {
            return i;
        }
    }
    return -1;
}

vorla::win::LResult ATabControl::OnLButtonDown(vorla::win::WParam, vorla::win::LParam lParam) {
    vorla::win::Point p{static_cast<short>(vorla::win::LowWord(static_cast<std::uintptr_t>(lParam))),
                        static_cast<short>(vorla::win::HighWord(static_cast<std::uintptr_t>(lParam)))};
    int tab = TabAt(p);
    if (tab >= 0) {
        SelectTab(tab);
    }
    return 0;
}

// Arrow keys move the selection within the rows; the parent hears of it as of a click,
// so the screen shown always matches the selected tab.
vorla::win::LResult ATabControl::OnKeyDown(vorla::win::WParam key, vorla::win::LParam) {
    const int n = GetTabCount();
    const int perRow = tabsPerRow_;
    if (n == 0 || selected_ < 0) {
        return 0;
    }
    const int column = selected_ % perRow;
    const int row = selected_ / perRow;
    int target = selected_;
    // Mirrored, the next tab stands to the left.
    if (IsMirrored() && (key == vorla::win::vk::Left || key == vorla::win::vk::Right)) {
        key = key == vorla::win::vk::Left ? vorla::win::vk::Right : vorla::win::vk::Left;
    }
    switch (key) {
        case vorla::win::vk::Left:
            if (column > 0) target = selected_ - 1;
            break;
        case vorla::win::vk::Right:
            if (column < perRow - 1 && selected_ < n - 1) target = selected_ + 1;
            break;
        case vorla::win::vk::Up:
            if (row > 0) target = selected_ - perRow;
            break;
        case vorla::win::vk::Down:
            if (row < GetRowCount() - 1) target = std::min(selected_ + perRow, n - 1);
            break;
        default:
            return 0;
    }
    if (target != selected_) {
        SelectTab(target);
    }
    return 0;
}

vorla::win::LResult ATabControl::OnPaint(vorla::win::WParam, vorla::win::LParam) {
    using vorla::win::Point;
    vorla::win::PaintContext pc(*this);
    vorla::win::DrawContext& dc = *pc;
    const Rect client = ClientRect();
    dc.FillRect(client, background_);
    dc.SetTextColor(textColor_);
    const vorla::win::Pen white{vorla::win::Rgb(255, 255, 255), 1};
    const vorla::win::Pen black{vorla::win::Rgb(0, 0, 0), 1};
    const vorla::win::Pen grey{vorla::win::Rgb(128, 128, 128), 1};
    const vorla::win::Pen old = dc.SelectPen(white);
    const int n = GetTabCount();
    const int perRow = tabsPerRow_;
    const int h = rowHeight_;
    const int edge = client.Width();
    // Drawn as left to right and mirrored pixel for pixel across the control when it reads
    // right to left, so the tabs stand where TabRect says and the hit test finds them.
    const bool mirrored = IsMirrored();
    const auto at = [mirrored, edge](Point p) { return mirrored ? Point{edge - 1 - p.x, p.y} : p; };
    const auto line = [&dc, &at](Point from, Point to) { dc.Line(at(from), at(to)); };
    for (int r = 0; r < GetRowCount(); ++r) {
        const int y0 = r * (h - 5);
        const int yb = y0 + h - 2;
        if (r > 0) {
            dc.SelectPen(white);
            line({0, yb}, {0, y0});
        }
        for (int i = r * perRow; i < std::min(n, (r + 1) * perRow); ++i) {
            const auto [left, right] = GetItemExtent(i - r * perRow, r);
            const RowFlags f = GetItemRowFlags(i, r);
            const bool selected = i == selected_;
            dc.SelectPen(white);
            if (f.startsRow) line({0, yb}, {left, yb});
            if (f.endsRow) line({right, yb}, {edge, yb});
            const int from = (!f.below && !f.belowLeft) || f.startsRow ? yb : yb - 2;
            line({left, from}, {left, y0 + 6});
            line({left, y0 + 6}, {left + 5, y0 + 1});
            line({left + 5, y0 + 1}, {right - 6, y0 + 1});
            dc.SelectPen(black);
            line({right - 6, y0 + 1}, {right - 1, y0 + 6});
            line({right - 1, y0 + 6}, {right - 1, f.below ? y0 + h - 4 : y0 + h - 2});
            dc.SelectPen(grey);
            line({right - 6, y0 + 2}, {right - 2, y0 + 6});
            if (selected) {
                line({right - 7, y0 + 2}, {right - 3, y0 + 6});
                line({right - 7, y0 + 3}, {right - 3, y0 + 7});
                if (f.below) {
                    line({right - 2, y0 + 6}, {right - 2, y0 + h - 4});
                    line({right - 3, y0 + 6}, {right - 3, y0 + h - 4});
                } else {
                    line({right - 2, y0 + 6}, {right - 2, y0 + h - 1});
                    line({right - 3, y0 + 6}, {right - 3, y0 + h});
                }
            } else {
                line({right - 2, y0 + 6}, {right - 2, f.below ? y0 + h - 4 : y0 + h - 2});
                dc.SelectPen(white);
                if (!f.below) {
                    line({f.belowLeft ? left + 6 : left, yb}, {right, yb});
                } else if (f.startsRow) {
                    line({left, yb}, {left + 13, yb});
                }
            }
            const int textLeft = left + 7;
            const int textRight = left + 5 + std::max(1, (right - 5) - (left + 5)) - 2;
            Rect box{textLeft, y0 + 2, std::max(textLeft, textRight), yb};
            if (mirrored) {
                box = Rect{edge - box.right, box.top, edge - box.left, box.bottom};
            }
            dc.FillRect(box, background_);
            BidiTextBox text;
            text.dc = &dc;
            text.fontName = selected ? "TabSelect" : "TabNormal";
            const std::string shown = GetTabText(i);
            text.text = shown;
            text.rect = box;
            text.alignment = 3;
            text.background = background_;
            DrawBidiText(text);
        }
    }
    dc.SelectPen(old);
    return 0;
}
