#pragma once
// The two helper windows of the multi-column list box (AListBox.h), which creates and
// owns both.
//
// ListBoxHeaderCtrl: the owner-drawn header above the list. It keeps each column's width
// as a fraction of the list's width, so the columns follow the list when it is resized;
// a divider the user drags keeps every column inside the visible width, and the list
// saves the new widths. A right click opens the column chooser.
//
// TextListTip: the pop-up of a right click over a line: a top-most window that never
// takes the activation, by default a speech balloon pointing at the mouse, showing the
// list's caption line and the clicked line side by side, one row per column.
// User-interface thread only.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "forms/FontTable.h"
#include "platform/win/HeaderControl.h"
#include "platform/win/WindowShapes.h"

class AListBox;

struct ListBoxColumn {
    double fraction = 0;
    std::string title;  // at most 999 bytes
    int hidden = 0;
    int pixelWidth = 0;
};

class ListBoxHeaderCtrl : public vorla::win::HeaderControl {
  public:
    static constexpr std::size_t kMaxTitle = 999;
    static constexpr int kMinDragWidth = 10;

    ListBoxHeaderCtrl(vorla::win::Window* parentWindow, AListBox* owner);
    ~ListBoxHeaderCtrl() override;

    std::vector<ListBoxColumn>& Columns() { return columns_; }
    const std::vector<ListBoxColumn>& Columns() const { return columns_; }
    int VisibleCount() const;
    void NormalizeFractions();
    // The columns' widths in pixels from their fractions; a column narrower than its
    // title (as last measured) takes room from columns wider than theirs.
    int ComputePixelWidths(int totalWidth);
    // Each title's width as drawn, with its margins; 0 for hidden columns.
    void MeasureTitles();
    // `widths` changed so that each is at least its `needs` entry where the others'
    // room beyond their own needs allows (shared in proportion when it does not); the
    // sum stays the same.
    static void FitToTitles(std::vector<int>& widths, const std::vector<int>& needs);
    void ApplyWidths();
    void FractionsFromItems();
    // The model's index of the header item (the n-th visible column); -1 when none.
    int ColumnOfItem(int item) const;
    // Item widths set with the notify flag off: no item-changed handling.
    void SetItemWidthQuietly(int item, int width);
    bool Notifying() const { return notify_; }

    bool DrawItem(vorla::win::DrawItemRecord& record) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnChildNotify(const vorla::win::Message& message, vorla::win::LResult& result) override;

  private:
    void OnUserItemChanged(int item);
    void OnRightClick();
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);

    std::vector<ListBoxColumn> columns_;
    std::vector<int> titleNeeds_;
    std::vector<std::string> measuredTitles_;  // the titles titleNeeds_ were measured for
    FontSelector fonts_;
    AListBox* owner_ = nullptr;
    vorla::win::Window* parentWindow_ = nullptr;
    bool notify_ = true;
};

class TextListTip : public vorla::win::Window {
  public:
    static constexpr unsigned kHideTimer = 1;
    static constexpr int kWideWidth = 650;
    static constexpr std::size_t kMaxLine = 2000;

    // Created hidden as a top-most pop-up owned by the list's window.
    TextListTip(AListBox* owner, int autoHideSeconds, bool balloon, int width);
    ~TextListTip() override;

    // False, showing nothing, when the text line is empty.
    bool ShowTip(std::string_view captionLine, std::string_view textLine, vorla::win::Point screenPoint);
    void HideTip();
    int MeasureHeight(int width);

    // Where the last ShowTip put the balloon (client pixels) and its pointer corner
    // (0 below right, 1 below left, 2 above right, 3 above left of the mouse).
    const vorla::win::Rect& BalloonRect() const { return balloon_; }
    int Corner() const { return corner_; }
    int Width() const { return width_; }
    int LastWidth() const { return lastWidth_; }
    const std::string& CaptionLine() const { return caption_; }
    const std::string& TextLine() const { return text_; }
    vorla::win::WindowShape Shape() const;
    // The rows' cells as laid out: caption and text rectangles per row.
    struct Row {
        vorla::win::Rect caption;
        vorla::win::Rect text;
    };
    std::vector<Row> LayoutRows(int width, vorla::win::DrawContext* dc, bool draw);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam id, vorla::win::LParam);
    int DrawCell(std::string_view line, int column, const vorla::win::Rect& cell, vorla::win::DrawContext& dc,
                 bool draw);

    AListBox* owner_ = nullptr;
    int autoHide_ = 0;
    bool balloonShape_ = true;
    int width_ = 400;
    int lastWidth_ = 400;
    std::string caption_;
    std::string text_;
    vorla::win::Rect balloon_;
    int corner_ = 0;
    vorla::win::Point windowOrigin_;
};
