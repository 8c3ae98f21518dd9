#include "forms/ATabControl.h"

#include <algorithm>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "forms/FontTable.h"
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

Rect ATabControl::TabRect(int index) const {
    if (index < 0 || index >= GetTabCount()) {
        return {};
    }
    Rect client = ClientRect();
    int perRow = tabsPerRow_;
    int width = std::max(1, (client.Width() - 2) / perRow);
    int row = index / perRow;
    int column = index % perRow;
    int height = std::max(1, (client.Height() - 5) / GetRowCount());
    return Rect{1 + column * width, 2 + row * height, 1 + (column + 1) * width, 2 + (row + 1) * height};
}

int ATabControl::TabAt(vorla::win::Point p) const {
    for (int i = 0; i < GetTabCount(); ++i) {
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

vorla::win::LResult ATabControl::OnPaint(vorla::win::WParam, vorla::win::LParam) {
    vorla::win::PaintContext pc(*this);
    vorla::win::DrawContext& dc = *pc;
    Rect client = ClientRect();
    dc.FillRect(client, background_);
    dc.SelectFont(GetFont());
    dc.SetTransparentText(true);
    for (int i = 0; i < GetTabCount(); ++i) {
        Rect r = TabRect(i);
        Rect face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        bool selected = i == selected_;
        dc.FillRect(face, selected ? vorla::win::Rgb(255, 255, 255) : vorla::win::Rgb(224, 224, 224));
        dc.FrameRect(face, vorla::win::Rgb(128, 128, 128));
        dc.SetTextColor(textColor_);
        dc.DrawText(GetTabText(i), face,
                    vorla::win::dt::Center | vorla::win::dt::VCenter | vorla::win::dt::SingleLine |
                        vorla::win::dt::EndEllipsis);
    }
    return 0;
}
