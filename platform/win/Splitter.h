#pragma once
// Splitter windows: rows and columns of panes separated by split bars that the user drags
// with the mouse. Panes are the splitter's child windows with the ids IdFromRowCol; each
// pane sits inside a border that the splitter draws. Every part (border, bar, box,
// intersection) is drawn through OnDrawSplitter, which subclasses override to draw their
// own (a highlighted border for the focused pane, empty bars while locked). The active
// pane is the pane that holds the keyboard focus. Commands and notices that the
// splitter does not handle go on to its parent.
// User-interface thread only.
#include <optional>
#include <vector>

#include "platform/win/Window.h"

namespace vorla::win {

class DrawContext;

struct SplitterPanePos {
    int row = 0;
    int column = 0;
    friend bool operator==(const SplitterPanePos&, const SplitterPanePos&) = default;
};

class Splitter : public Window {
public:
    enum class SplitPart { Box, Bar, Intersection, Border };
    static constexpr int kPaneFirst = 0xE900;
    static constexpr int kMaxRowsColumns = 16;
    static constexpr int kBarSize = 6;  // pixels between two panes' borders, unless set
    static constexpr int kBorder = 2;   // the border around each pane

    Splitter();
    ~Splitter() override;

    // A static splitter of rows x columns panes (1 to 16 each), with the given window id.
    bool CreateStatic(Window& parent, int rows, int columns, int id, const Rect& rect);
    // Two panes above each other (vertical) or side by side.
    bool CreateSplitter(Window& parent, int id, const Rect& rect, bool vertical);

    int RowCount() const { return rows_; }
    int ColumnCount() const { return columns_; }
    static int IdFromRowCol(int row, int column) { return kPaneFirst + row * 16 + column; }
    Window* GetPane(int row, int column) const;
    // The pane that `window` is; none when it is no pane of this splitter.
    std::optional<SplitterPanePos> PaneOf(const Window& window) const;

    // The wanted size of a row (column) and the size below which it is hidden; -1 ideal
    // shares the space evenly. The layout follows at RecalcLayout.
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);
    int RowHeight(int row) const;      // as laid out, 0 when hidden
    int RowIdealHeight(int row) const;  // as last set with SetRowInfo; 0 for no such row
    int ColumnWidth(int column) const;
    void RecalcLayout();
    // Where the pane window goes (inside its border), empty for a hidden row or column.
    Rect PaneRect(int row, int column) const;
    Rect BorderRect(int row, int column) const;
    // The bar below row `row` (between row and row + 1) and right of column `column`.
    Rect RowBarRect(int row) const;
    Rect ColumnBarRect(int column) const;
    Rect InsideRect() const { return ClientRect(); }
    // Right to left: column 0 stands at the right edge and the columns follow leftwards;
    // rows are unchanged. The layout follows at RecalcLayout.
    void SetMirrored(bool mirrored) { mirrored_ = mirrored; }
    bool IsMirrored() const { return mirrored_; }
    void RedrawAllSplitBars();
    // The split bars' width (the gap between two panes' borders); at least 1. The layout
    // follows at RecalcLayout.
    void SetBarSize(int pixels) { barSize_ = pixels < 1 ? 1 : pixels; }
    int BarSize() const { return barSize_; }

    // Compatibility with two-pane splitters: row heights (or column widths).
    std::vector<int> PaneSizes() const;
    void SetPaneSizes(const std::vector<int>& sizes);

    // The pane that holds the keyboard focus (row and column), or none.
    virtual Window* GetActivePane(SplitterPanePos* pos = nullptr);
    // Gives the focus to the window, or without one to the pane at row, column.
    virtual void SetActivePane(int row, int column, Window* window);
    // Draws one part; without a context only invalidates it.
    virtual void OnDrawSplitter(DrawContext* dc, SplitPart part, const Rect& rect);
    // Tracking of a bar: `hit` from HitTest (1 + row of a row bar, 100 + column of a
    // column bar, 200 + row * 16 + column of an intersection).
    virtual void StartTracking(int hit);
    bool IsTracking() const { return trackHit_ != 0; }
    int HitTest(Point point) const;

protected:
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, WindowHandle control, LResult& result) override;
    bool OnNotify(NotifyHeader& header, LResult& result) override;

    LResult OnLButtonDown(WParam, LParam);
    LResult OnMouseMove(WParam, LParam);
    LResult OnLButtonUp(WParam, LParam);
    LResult OnSetCursor(WParam, LParam);

private:
    LResult OnPaint(WParam, LParam);
    LResult OnSize(WParam, LParam);
    void Layout(std::vector<int>& sizes, const std::vector<int>& ideal, const std::vector<int>& minimum,
                int total) const;
    int Start(const std::vector<int>& sizes, int index) const;

    int rows_ = 1;
    int columns_ = 1;
    std::vector<int> rowIdeal_, rowMin_, colIdeal_, colMin_;
    std::vector<int> rowSize_, colSize_;
    // The rectangle as it stands in a mirrored splitter.
    Rect Mirror(const Rect& r) const;
    bool mirrored_ = false;
    int barSize_ = kBarSize;
    int trackHit_ = 0;
    Point trackStart_;
    std::vector<int> trackRowStart_, trackColStart_;
};

}  // namespace vorla::win
