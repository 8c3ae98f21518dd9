#pragma once
// The owner-drawn multi-row tab control of the screen dialog (control id 800). Each tab
// shows its title numbered from 1 ("1. Title"); selecting a tab, by a click or by code,
// repaints it and tells the parent with a command of notification code 800 from control
// 800. User-interface thread only.
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"

inline constexpr int kScreenTabControlId = 800;
inline constexpr int kTabSelectedNotification = 800;

class ATabControl : public vorla::win::Window {
public:
    ATabControl(vorla::win::Window* owner, int controlId, int marginLeft, int marginTop, int marginRight,
                int marginBottom);
    ~ATabControl() override;

    // Text colour from vorlacom.ini [ATabControl] FgColor; the tab-stop style.
    void ApplySettings();
    void SetTabCount(int count);
    int GetTabCount() const { return static_cast<int>(titles_.size()); }
    void SetTabsPerRow(int perRow);
    int GetTabsPerRow() const { return tabsPerRow_; }
    void SetRowHeight(int height) { rowHeight_ = height; }
    int GetRowHeight() const { return rowHeight_; }
    // Tabs divided by tabs per row, rounded up; at least 1.
    int GetRowCount() const;
    void SetTabTitle(int index, std::string_view title);
    // The shown title: "%d. %s".
    std::string GetTabText(int index) const;
    // "rrr,ggg,bbb".
    void SetBackgroundColor(std::string_view text);
    vorla::win::Color BackgroundColor() const { return background_; }
    vorla::win::Color TextColor() const { return textColor_; }
    void SelectTab(int index);
    int GetCurSel() const { return selected_; }
    // Layout of the staggered rows: whether item i starts or ends its row and has an
    // item below or below-left, and the horizontal extent of a column in a row.
    struct RowFlags {
        bool startsRow = false;
        bool endsRow = false;
        bool below = false;
        bool belowLeft = false;
    };
    RowFlags GetItemRowFlags(int item, int row) const;
    // Left and right in pixels; both 0 outside the row.
    std::pair<int, int> GetItemExtent(int column, int row) const;
    // The tab under a client point as drawn, or -1.
    int TabAt(vorla::win::Point p) const;
    // Where the tab is drawn: the row's extent, mirrored across the control for
    // right-to-left reading (the first tab at the right edge, lower rows shifted left).
    vorla::win::Rect TabRect(int index) const;
    // Right-to-left reading (the right-to-left style): the tabs are drawn and hit mirrored
    // and the arrow keys follow what they point at.
    bool IsMirrored() const;

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);

    vorla::win::Window* owner_;
    int controlId_;
    int margins_[4];
    std::vector<std::string> titles_;
    int tabsPerRow_ = 4;
    int rowHeight_ = 25;
    int selected_ = -1;
    vorla::win::Color background_ = vorla::win::Rgb(192, 192, 192);
    vorla::win::Color textColor_ = vorla::win::Rgb(0, 0, 128);
};

// "rrr,ggg,bbb" as a colour; nothing but digits and commas is read.
vorla::win::Color ColorFromSettingText(std::string_view text);
