#pragma once
// The administration client's flex grid: a cell matrix (rows and columns of texts with
// their own colours, row 0 the caption row) shown by the forms' grid list, with the
// members its editors use (Rows, Cols, Row, Col, TextMatrix, ColWidth in twips, the
// cell colours, Clear ...) and an in-place cell editor. A double click on a data cell
// opens a one-line edit over it; EndCellEdit writes a changed text into the cell and
// sends the parent kCellChanged (wParam row, lParam column). The grid ends an open edit
// itself when it scrolls or is clicked, or when the edit loses the focus.
//
// The grid's events reach its parent as notify records (FlexGridNotify) with the codes
// below. Row r >= 1 of the matrix is line r - 1 of the list; column c is list column c.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/AGridListCtrl.h"
#include "platform/win/DrawContext.h"

namespace vorla::admin {

inline constexpr unsigned kCellChanged = 0x464;
inline constexpr int kFlexCellEditId = 6264;

// Event codes of the notify records the grid sends its parent.
inline constexpr int kFlexDblClick = -601;
inline constexpr int kFlexSelChange = 69;
inline constexpr int kFlexLeaveCell = 72;
// A mouse button pressed on the grid: the button in GetMouseButton (1 left, 2 right,
// 4 middle), the cell in GetMouseRow and GetMouseCol, the point in GetMouseX.
inline constexpr int kFlexMouseDown = -605;

class FlexGridCellEdit;

class CMSFlexGrid : public AGridListCtrl {
  public:
    CMSFlexGrid();
    ~CMSFlexGrid() override;

    void SetupControl(vorla::win::Window& owner) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

    int GetRows() const { return static_cast<int>(cells_.size()); }
    void SetRows(int rows);
    int GetCols() const { return cols_; }
    void SetCols(int cols);
    int GetRow() const { return row_; }
    void SetRow(int row);
    int GetCol() const { return col_; }
    void SetCol(int col);
    // The first scrollable row and column (row 0 is the fixed caption row).
    int GetTopRow() const;
    int GetLeftCol() const;
    std::string GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const std::string& text);
    std::string GetText() const { return GetTextMatrix(row_, col_); }
    void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
    void SetForeColor(vorla::win::Color color);
    vorla::win::Color GetForeColor() const { return foreColor_; }
    // Of the current cell; 0 is the grid's own colour.
    vorla::win::Color GetCellBackColor() const;
    void SetCellBackColor(vorla::win::Color color);
    vorla::win::Color GetCellForeColor() const;
    void SetCellForeColor(vorla::win::Color color);
    std::string GetCellFontName() const;
    void SetCellFontName(const std::string& face);
    // 0: no focus rectangle on the current cell; 1 a light (dotted) one, 2 a heavy one.
    void SetFocusRect(int style);
    // Where the focus rectangle is painted, window pixels (empty when none is).
    vorla::win::Rect FocusRectangle() const;
    int GetFocusRect() const { return focusRect_; }
    // 0: selected cells are painted as any other (never highlighted).
    void SetHighLight(int style);
    int GetHighLight() const { return highLight_; }
    // Widths in twips.
    int GetColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int GetRowHeight(int row) const;
    // The cell under the mouse at its last press or double click (-1: none).
    int GetMouseRow() const { return mouseRow_; }
    int GetMouseCol() const { return mouseCol_; }
    int GetMouseX() const { return mouseX_; }
    int GetMouseButton() const { return mouseButton_; }
    // Empties every cell's text (rows, columns and colours stay).
    void Clear();

    // The in-place editor.
    int cellEditEnabled = 1;
    int editRow = -1;
    int editCol = -1;
    void EndCellEdit();
    // The edit's window (null before the first edit).
    vorla::win::Window* CellEdit() const;
    void OnLButtonDblClk(unsigned flags, vorla::win::Point point);
    // The matrix cell at a client point (row 0 on the header; -1 when none).
    void CellAt(vorla::win::Point point, int& row, int& col) const;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    struct Cell {
        std::string text;
        vorla::win::Color back = 0;
        vorla::win::Color fore = 0;
        bool hasFore = false;
        std::string font;
    };
    vorla::win::LResult OnDoubleClick(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnPress(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRightPress(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMiddlePress(vorla::win::WParam, vorla::win::LParam);
    void MouseDown(int button, vorla::win::LParam lp);
    vorla::win::LResult OnGridKey(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEndEditFirst(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEndEditLater(vorla::win::WParam, vorla::win::LParam);
    bool OnItemChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    int PaintCell(vorla::win::DrawContext& dc, CellDraw& cell);
    void PaintFocusRect(vorla::win::DrawContext& dc);
    void Fire(int code);
    void MoveTo(int row, int col);
    Cell* At(int row, int col);
    const Cell* At(int row, int col) const;
    void SyncRows();
    void SyncColumns();

    std::vector<std::vector<Cell>> cells_;
    int cols_ = 2;
    int row_ = 1;
    int col_ = 1;
    std::vector<int> widths_;  // twips
    vorla::win::Color foreColor_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int mouseX_ = 0;
    int mouseButton_ = 0;
    int focusRect_ = 1;
    int highLight_ = 1;
    bool parentFontTaken_ = false;
    bool syncing_ = false;
    std::unique_ptr<FlexGridCellEdit> edit_;
};

}  // namespace vorla::admin
