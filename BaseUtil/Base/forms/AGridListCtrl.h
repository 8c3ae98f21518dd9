#pragma once
// The editable table of the forms: a report list with grid lines and a current cell that
// the arrow keys and clicks move. The grid edits nothing itself: it asks its parent to
// begin an edit of the current cell (GridDispInfo with kGridBeginEdit) and places an
// editor over the cell (PlaceOverCell); the floating editors (FloatEditors.h) report the
// end of the edit the same way. Column widths are shares of the grid's width, kept per
// grid name in [GridColumns] of the user's UserTabCol.ini. Lines may be dragged to a new
// place when the form allows it; the parent is asked before and told after.
// User-interface thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ControlSeams.h"
#include "platform/win/ExtraControls.h"

// The record of an edit's beginning and end, sent to the grid's parent as a notify
// record from the grid (`from`, `idFrom`). At the end `cancelled` means the cell stays.
struct GridDispInfo : vorla::win::NotifyHeader {
    int item = -1;
    int subItem = -1;
    std::string text;  // UTF-8
    bool cancelled = false;
};
inline constexpr int kGridBeginEdit = -175;
inline constexpr int kGridEndEdit = -176;

// Messages to the parent (and to the notify window).
inline constexpr unsigned kGridScrolled = 0x47A;       // to the notify window
inline constexpr unsigned kGridWidthsChanged = 0x549;  // wParam 0 after a resize, else the dragged line
inline constexpr unsigned kGridMayDrag = 0x53C;        // wParam line; nonzero allows
inline constexpr unsigned kGridMayDrop = 0x53B;        // wParam line, lParam target; nonzero allows
inline constexpr unsigned kGridMoveLine = 0x53A;       // wParam line, lParam target

// Lines whose item data is one of these are drawn in the grid's line colours.
inline constexpr std::uintptr_t kGridColourLine1 = 99999;
inline constexpr std::uintptr_t kGridColourLine2 = 99998;

struct GridColumn {
    double fraction = 0;  // share of the grid's width
    int width = 0;        // pixels, from the fraction
    int value = 0;        // the form's own
};

// The sunken frame of a grid's current cell: button shadow and face outside, dark
// shadow and highlight inside.
void DrawSunkenCellFrame(vorla::win::DrawContext& dc, const vorla::win::Rect& cell);

class AGridListCtrl : public vorla::win::ReportList, public ControlSetup {
  public:
    AGridListCtrl() = default;
    AGridListCtrl(vorla::win::Window* notifyWindow, std::string gridName);
    ~AGridListCtrl() override;

    void SetupControl(vorla::win::Window& owner) override;
    void SetColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& Columns() const { return columns_; }
    // Puts the editor over the cell; false when the line cannot be shown or the column
    // is missing or 4 pixels wide or less.
    bool PlaceOverCell(vorla::win::Window& editor, int line, int column);

    int InsertItemUtf8(int index, std::string_view text) { return InsertItem(index, text); }
    int InsertColumnUtf8(int index, std::string_view title, int width) {
        return InsertColumn(index, title, width);
    }
    bool SetItemTextUtf8(int line, int column, std::string_view text) {
        return SetItemText(line, column, text);
    }
    std::string GetItemTextUtf8(int line, int column) const { return GetItemText(line, column); }

    int CurrentColumn() const { return currentColumn_; }
    void SetCurrentColumn(int column) { currentColumn_ = column; }
    const std::string& GridName() const { return gridName_; }

    // Set by the form.
    std::vector<int> separatorColumns;
    vorla::win::Color lineColour1 = vorla::win::Rgb(0, 0xFF, 0x1E);
    vorla::win::Color lineColour2 = 0;
    bool dragAllowed = false;
    bool cellDrawing = true;

    // The fraction arithmetic, for the forms and the tests: widths of a grid `width`
    // wide; fractions normalised to a sum of 1; a saved value taken or refused.
    static std::vector<int> WidthsFor(const std::vector<double>& fractions, int width);
    static void Normalise(std::vector<double>& fractions);
    static bool ParseSaved(std::string_view value, std::size_t count, std::vector<double>& out);

    bool PreTranslateMessage(vorla::win::Message& message) override;
    bool Dragging() const { return dragLine_ >= 0; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Hooks of grids with rules of their own: whether Enter starts editing, whether the
    // current cell is framed, and a line's own text and background colours (false: none).
    virtual bool EnterEdits() const { return true; }
    virtual bool FramesCurrentCell() const { return true; }
    virtual bool OwnLineColours(int, vorla::win::Color&, vorla::win::Color&) const { return false; }
    virtual void BeginEdit(int line, int column);
    void ScrollColumnIntoView(int column);
    int DrawCell(vorla::win::DrawContext& dc, CellDraw& cell);

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnScroll(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMenuSelect(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroyGrid(vorla::win::WParam, vorla::win::LParam);
    void OnWidthChanged(vorla::win::NotifyHeader&, vorla::win::LResult&);
    void OnBeginDrag(vorla::win::NotifyHeader&, vorla::win::LResult&);

    void ApplyWidths();
    void ReadWidths();
    void LoadWidths();
    void SaveWidths();
    void DrawSeparators(vorla::win::DrawContext& dc);
    vorla::win::Color LineColour(int line, bool& coloured) const;

    vorla::win::Window* notifyWindow_ = nullptr;
    std::string gridName_;
    int currentColumn_ = -1;
    std::vector<GridColumn> columns_;
    bool saved_ = false;
    int dragLine_ = -1;
};
