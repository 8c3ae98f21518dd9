/*
 * Keeps a grid of cells with text, colours and font of their own and mirrors it into a list
 * control. Grid row 0 is the caption row, shown as column headings, so grid row n is list item n -
 * 1. Setters write the cells first and touch the list only once the window exists; SetupControl
 * brings the two together. Mouse and selection changes move the current cell and notify the
 * parent, and a double click puts one reusable edit over a cell, whose text goes back into the
 * grid when the edit ends. Painting reads the cells through callbacks given to the list.
 */
#include "vorlaadm/config/MSFlexGrid.h"

#include <algorithm>

#include "forms/FloatEditors.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "vorlaadm/config/AdminOperations.h"

namespace vorla::admin {

namespace win = vorla::win;

namespace {

// A private message the grid's edit posts to the grid, so that ending the edit waits until the
// focus change is over.
constexpr unsigned kEndEditLater = 0x05E1;
constexpr unsigned kMiddleButtonDoubleClick = 0x0209;
constexpr unsigned kMiddleButtonDown = 0x0207;

// Takes off blanks only; tabs and other white space stay.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The casts to short keep the sign: a low word of 0xFFFE means x = -2, as happens with points left
// of or above the client area.
win::Point PointOf(win::LParam lp) {
    return win::Point{static_cast<short>(win::LowWord(lp)), static_cast<short>(win::HighWord(lp))};
}

// Adds nothing to the header. A parent that wants the cell or the mouse position has to ask the
// grid while it handles the notification.
struct FlexGridNotify : win::NotifyHeader {};

}  // namespace

// The one-line edit over a cell. Every key but Enter stays in it (arrows, Tab and Esc
// neither move the grid's cell nor press the dialog's buttons); Enter goes on to the
// dialog, whose handling ends the edit. Losing the focus ends it too.
class FlexGridCellEdit : public FloatEdit {
  public:
    bool PreTranslateMessage(win::Message& message) override {
        // The edit's own handling, not the floating editor's: the grid lets the keys
        // pass and the dialog leaves all but Enter to the edit (its dialog code).
        if (message.id == win::msg::KeyDown)
            return false;
        return FloatEdit::PreTranslateMessage(message);
    }

  protected:
    // Chained to the floating editor's map, so messages not listed here are still handled there.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&FloatEdit::ClassMessageMap(),
                                         {
                                             win::MapMessage(win::msg::KillFocus, &FlexGridCellEdit::OnLoseFocus),
                                             win::MapMessage(win::msg::GetDialogCode, &FlexGridCellEdit::OnDialogCode),
                                             win::MapMessage(win::msg::Char, &FlexGridCellEdit::OnCellChar),
                                         }};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnLoseFocus(win::WParam, win::LParam) {
        // The edit's standard handling comes first. The end of the edit is posted, not called,
        // because it hides this window and may set the focus, which must not happen inside a focus
        // change.
        const win::LResult r = Default();
        if (win::Window* grid = Parent())
            grid->Post(kEndEditLater, 0, 0);
        return r;
    }
    // Esc neither cancels nor leaves the edit, and Enter's character has no part in it.
    win::LResult OnCellChar(win::WParam ch, win::LParam lp) {
        if (ch == 0x1B || ch == '\r')
            return 0;
        return OnChar(ch, lp);
    }
    win::LResult OnDialogCode(win::WParam key, win::LParam) {
        // Windows passes the key in question as wParam, or 0 for a general query. Claiming
        // everything but Enter keeps the dialog from using Tab, Esc and the arrows itself.
        return key == win::vk::Return ? 0 : win::dlgc::WantAllKeys;
    }
};

// Starts with the caption row and one data row. Each row of cells_ and widths_ must hold cols_
// entries, a rule SetRows and SetCols keep up. Widths are in twips: 960 is 64 pixels at 15 twips
// to the pixel.
CMSFlexGrid::CMSFlexGrid() {
    cells_.assign(2, std::vector<Cell>(static_cast<std::size_t>(cols_)));
    widths_.assign(static_cast<std::size_t>(cols_), 960);
}

CMSFlexGrid::~CMSFlexGrid() = default;

win::Window* CMSFlexGrid::CellEdit() const { return edit_.get(); }

bool CMSFlexGrid::PreTranslateMessage(win::Message& message) {
    // Keys typed into the cell's edit are the edit's: they do not move the grid's cell.
    if (edit_ && edit_->IsWindow() && message.window == edit_->Handle())
        return false;
    return AGridListCtrl::PreTranslateMessage(message);
}

const win::MessageMap& CMSFlexGrid::ClassMessageMap() {
    using G = CMSFlexGrid;
    // Scrolling and the wheel end an open edit first, since the cell would move away under it.
    // Messages not listed go on to the base class.
    static const win::MessageMap map{&AGridListCtrl::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::LButtonDblClk, &G::OnDoubleClick),
                                         win::MapMessage(win::msg::LButtonDown, &G::OnPress),
                                         win::MapMessage(win::msg::RButtonDown, &G::OnRightPress),
                                         win::MapMessage(kMiddleButtonDown, &G::OnMiddlePress),
                                         win::MapMessage(win::msg::RButtonDblClk, &G::OnEndEditFirst),
                                         win::MapMessage(kMiddleButtonDoubleClick, &G::OnEndEditFirst),
                                         win::MapMessage(win::msg::VScroll, &G::OnEndEditFirst),
                                         win::MapMessage(win::msg::HScroll, &G::OnEndEditFirst),
                                         win::MapMessage(win::msg::MouseWheel, &G::OnEndEditFirst),
                                         win::MapMessage(kEndEditLater, &G::OnEndEditLater),
                                         win::MapMessage(win::msg::KeyDown, &G::OnGridKey),
                                         win::MapReflectNotify(win::notify::ListItemChanged, &G::OnItemChanged),
                                     }};
    return map;
}

// Cells, rows and columns may have been set before the window existed; both sync calls carry them
// over. Columns come first, because the texts of a row go into existing columns.
void CMSFlexGrid::SetupControl(win::Window& owner) {
    AGridListCtrl::SetupControl(owner);
    cellDrawing = false;
    // Both callbacks hold this, so they are good only as long as the grid object lives.
    SetCellPainter([this](win::DrawContext& dc, CellDraw& cell) { return PaintCell(dc, cell); });
    SetAfterPaint([this](win::DrawContext& dc) { PaintFocusRect(dc); });
    SyncColumns();
    SyncRows();
}

// The one range check for cell access: null for anything outside the grid. The pointer holds only
// until SetRows or SetCols resizes the storage.
CMSFlexGrid::Cell* CMSFlexGrid::At(int row, int col) {
    if (row < 0 || row >= GetRows() || col < 0 || col >= cols_)
        return nullptr;
    return &cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const CMSFlexGrid::Cell* CMSFlexGrid::At(int row, int col) const {
    // The cast is harmless because the other overload changes nothing.
    return const_cast<CMSFlexGrid*>(this)->At(row, col);
}

void CMSFlexGrid::SyncColumns() {
    if (!IsWindow())
        return;
    // Guards the division below against a scale of 0.
    const int tpp = std::max(1, TwipsPerPixel());
    // Surplus columns go from the end, so the indexes of the remaining ones do not shift.
    while (GetColumnCount() > cols_)
        DeleteColumn(GetColumnCount() - 1);
    for (int c = 0; c < cols_; ++c) {
        const int pixels = widths_[static_cast<std::size_t>(c)] / tpp;
        if (c >= GetColumnCount())
            InsertColumn(c, GetTextMatrix(0, c), pixels);
        else
            SetColumnWidth(c, pixels);
    }
}

void CMSFlexGrid::SyncRows() {
    if (!IsWindow())
        return;
    // Inserting and deleting items can change the list's selection; the flag keeps OnItemChanged
    // from taking that for a move of the current cell.
    syncing_ = true;
    const int lines = std::max(0, GetRows() - 1);
    while (GetItemCount() > lines)
        DeleteItem(GetItemCount() - 1);
    // Only added lines are filled. Lines already there are kept current by SetTextMatrix.
    while (GetItemCount() < lines) {
        const int line = GetItemCount();
        InsertItem(line, TrimRight(GetTextMatrix(line + 1, 0)));
        for (int c = 1; c < cols_; ++c)
            SetItemText(line, c, TrimRight(GetTextMatrix(line + 1, c)));
    }
    syncing_ = false;
}

// The caption row counts, so the least is 1. Kept cells hold their contents, new ones are blank,
// and the current row is pulled back into range without notifying the parent.
void CMSFlexGrid::SetRows(int rows) {
    rows = std::max(rows, 1);
    cells_.resize(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(cols_)));
    if (row_ >= rows)
        row_ = rows - 1;
    SyncRows();
}

// Like SetRows, with at least 1 column. New columns start at the default width, and the current
// column is pulled back into range.
void CMSFlexGrid::SetCols(int cols) {
    cols = std::max(cols, 1);
    cols_ = cols;
    for (auto& row : cells_)
        row.resize(static_cast<std::size_t>(cols));
    widths_.resize(static_cast<std::size_t>(cols), 960);
    if (col_ >= cols)
        col_ = cols - 1;
    SyncColumns();
}

// Moves the current cell without any notification, unlike MoveTo, so a parent can select cells
// from its own handlers. A row outside the grid is ignored.
void CMSFlexGrid::SetRow(int row) {
    if (row >= 0 && row < GetRows() && row != row_) {
        row_ = row;
        if (IsWindow() && focusRect_ != 0)
            Invalidate();  // the focus rectangle follows the current cell
    }
}

void CMSFlexGrid::SetCol(int col) {
    if (col >= 0 && col < cols_ && col != col_) {
        col_ = col;
        if (IsWindow() && focusRect_ != 0)
            Invalidate();
    }
}

// Finds the item one pixel inside the upper left corner and adds 1 for the caption row: item 4 on
// top means row 5. An empty list or a miss gives 1.
int CMSFlexGrid::GetTopRow() const {
    if (!IsWindow() || GetItemCount() == 0)
        return 1;
    const win::Rect area = ItemsArea();
    const int top = HitTest(win::Point{area.left + 1, area.top + 1});
    return top < 0 ? 1 : top + 1;
}

std::string CMSFlexGrid::GetTextMatrix(int row, int col) const {
    const Cell* cell = At(row, col);
    return cell != nullptr ? cell->text : std::string();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
    Cell* cell = At(row, col);
    if (cell == nullptr)
        return;
    cell->text = text;
    if (!IsWindow())
        return;
    // The cell keeps its blanks; the list shows the text without the trailing ones.
    if (row == 0)
        SetColumnHeading(col, text);
    else
        SetItemText(row - 1, col, TrimRight(text));
}

void CMSFlexGrid::SetForeColor(win::Color color) {
    foreColor_ = color;
    if (IsWindow())
        Invalidate();
}

// Refers to the current cell, as do the other cell property methods; callers choose it with SetRow
// and SetCol. The value 0 stands for no background of its own.
win::Color CMSFlexGrid::GetCellBackColor() const {
    const Cell* cell = At(row_, col_);
    return cell != nullptr ? cell->back : 0;
}

void CMSFlexGrid::SetCellBackColor(win::Color color) {
    if (Cell* cell = At(row_, col_)) {
        cell->back = color;
        // The caption row has no list item to redraw.
        if (IsWindow() && row_ > 0)
            RedrawItem(row_ - 1);
    }
}

win::Color CMSFlexGrid::GetCellForeColor() const {
    const Cell* cell = At(row_, col_);
    return cell != nullptr && cell->hasFore ? cell->fore : foreColor_;
}

void CMSFlexGrid::SetCellForeColor(win::Color color) {
    if (Cell* cell = At(row_, col_)) {
        cell->fore = color;
        // The flag tells a colour set on purpose, even the value 0, from none; without it the cell
        // follows the grid's foreColor_.
        cell->hasFore = true;
        if (IsWindow() && row_ > 0)
            RedrawItem(row_ - 1);
    }
}

std::string CMSFlexGrid::GetCellFontName() const {
    const Cell* cell = At(row_, col_);
    return cell != nullptr ? cell->font : std::string();
}

// Stored for PaintCell, which draws the cell's text in this face; an empty name means the grid's
// own font.
void CMSFlexGrid::SetCellFontName(const std::string& face) {
    if (Cell* cell = At(row_, col_))
        cell->font = face;
}

int CMSFlexGrid::GetColWidth(int col) const {
    return col >= 0 && col < cols_ ? widths_[static_cast<std::size_t>(col)] : 0;
}

void CMSFlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_)
        return;
    // The twips are stored unrounded and only the list gets whole pixels: 100 twips at 15 to the
    // pixel shows as 6 pixels, while GetColWidth still returns 100.
    widths_[static_cast<std::size_t>(col)] = std::max(0, twips);
    if (IsWindow() && col < GetColumnCount())
        SetColumnWidth(col, widths_[static_cast<std::size_t>(col)] / std::max(1, TwipsPerPixel()));
}

// All rows share one height, so the row asked for does not matter. The first item is measured;
// without one, 20 pixels are assumed, 300 twips at 15 to the pixel.
int CMSFlexGrid::GetRowHeight(int) const {
    int pixels = 20;
    if (IsWindow() && GetItemCount() > 0) {
        const win::Rect r = GetSubItemRect(0, 0);
        if (r.Height() > 0)
            pixels = r.Height();
    }
    return pixels * TwipsPerPixel();
}

// Blanks the texts, headings included. Size, widths, colours and fonts stay as they are.
void CMSFlexGrid::Clear() {
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < cols_; ++c)
            SetTextMatrix(r, c, "");
}

// Turns a client point into grid coordinates; both results stay -1 where there is no cell.
void CMSFlexGrid::CellAt(win::Point point, int& row, int& col) const {
    row = -1;
    col = -1;
    if (!IsWindow())
        return;
    const win::Rect area = ItemsArea();
    if (point.y < area.top) {
        // The caption row: its column by the widths.
        int x = area.left;
        for (int c = 0; c < GetColumnCount(); ++c) {
            const int w = GetColumnWidth(c);
            // The left edge belongs to the column, the right edge to the next one: with widths 64
            // and 100, an offset of 64 is column 1.
            if (point.x >= x && point.x < x + w) {
                row = 0;
                col = c;
                return;
            }
            x += w;
        }
        return;
    }
    int sub = -1;
    const int line = HitTest(point, &sub);
    // The list counts without the caption row, hence the 1 added.
    if (line >= 0 && sub >= 0) {
        row = line + 1;
        col = sub;
    }
}

// Sent, not posted: the parent's handler has finished when this returns and may have changed the
// grid, so callers should not rely on values read before.
void CMSFlexGrid::Fire(int code) {
    win::Window* parent = Parent();
    if (parent == nullptr)
        return;
    FlexGridNotify n;
    n.from = Handle();
    n.idFrom = Id();
    n.code = code;
    parent->SendNotify(n);
}

// Does not check the range; its callers pass cells that CellAt or the list reported.
void CMSFlexGrid::MoveTo(int row, int col) {
    if (row == row_ && col == col_)
        return;
    // Fired while row_ and col_ still name the old cell, so the parent can read what is being
    // left. The second notification follows when the new cell is current.
    Fire(kFlexLeaveCell);
    row_ = row;
    col_ = col;
    if (IsWindow() && focusRect_ != 0)
        Invalidate();
    Fire(kFlexSelChange);
}

bool CMSFlexGrid::OnItemChanged(win::NotifyHeader& header, win::LResult&) {
    const auto& n = static_cast<win::ListViewNotify&>(header);
    // Reacts only to an item becoming selected, as when the arrow keys move through the list; item
    // 3 makes row 4 current in the same column. After a click OnPress has already moved there, so
    // MoveTo finds nothing to do.
    if (!syncing_ && n.item >= 0 && (n.newState & win::lvis::Selected) != 0 && (n.oldState & win::lvis::Selected) == 0)
        MoveTo(n.item + 1, col_);
    return false;  // the parent hears of it too
}

// Records cell, x position and button before notifying, so the parent's handler can read them. The
// buttons count as 1 for left, 2 for right and 4 for middle.
void CMSFlexGrid::MouseDown(int button, win::LParam lp) {
    const win::Point at = PointOf(lp);
    CellAt(at, mouseRow_, mouseCol_);
    mouseX_ = at.x;
    mouseButton_ = button;
    Fire(kFlexMouseDown);
}

win::LResult CMSFlexGrid::OnPress(win::WParam, win::LParam lp) {
    // Comes first so that typed text is stored in the cell it was typed for, before the current
    // cell changes.
    EndCellEdit();
    MouseDown(1, lp);
    // A press on the caption row or beside the cells is reported to the parent but leaves the
    // current cell where it is.
    if (mouseRow_ >= 1 && mouseCol_ >= 0)
        MoveTo(mouseRow_, mouseCol_);
    SetFocus();
    // The list's own handling comes last and selects the line.
    return Default();
}

win::LResult CMSFlexGrid::OnRightPress(win::WParam, win::LParam lp) {
    EndCellEdit();
    MouseDown(2, lp);
    return Default();
}

win::LResult CMSFlexGrid::OnMiddlePress(win::WParam, win::LParam lp) {
    EndCellEdit();
    MouseDown(4, lp);
    return Default();
}

int CMSFlexGrid::GetLeftCol() const {
    if (!IsWindow() || GetColumnCount() == 0)
        return 0;
    // The first column whose right edge is in view.
    const win::Rect area = ItemsArea();
    const int y = area.top + 1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        int sub = -1;
        if (HitTest(win::Point{area.left + 1, y}, &sub) >= 0 && sub >= 0)
            return sub;
    }
    return 0;
}

// 0 draws none, 2 a heavy black frame two pixels wide, any other value the system's focus
// rectangle.
void CMSFlexGrid::SetFocusRect(int style) {
    focusRect_ = style;
    if (IsWindow())
        Invalidate();
}

// With 0, PaintCell draws selected cells like unselected ones.
void CMSFlexGrid::SetHighLight(int style) {
    highLight_ = style;
    if (IsWindow())
        Invalidate();
}

win::LResult CMSFlexGrid::OnGridKey(win::WParam, win::LParam) {
    // A key the open edit passed on (End at the end of its text) does not move the cell.
    if (editRow != -1 && edit_ && edit_->IsWindow() && edit_->IsVisible())
        return 0;
    return Default();
}

win::LResult CMSFlexGrid::OnEndEditFirst(win::WParam, win::LParam) {
    EndCellEdit();
    return Default();
}

win::LResult CMSFlexGrid::OnEndEditLater(win::WParam, win::LParam) {
    // The edit lost the focus to a window other than itself.
    if (edit_ && edit_->IsWindow() && !edit_->HasFocus())
        EndCellEdit();
    return 0;
}

// The list's standard handling is left out; the grid deals with the double click entirely by
// itself.
win::LResult CMSFlexGrid::OnDoubleClick(win::WParam wp, win::LParam lp) {
    OnLButtonDblClk(static_cast<unsigned>(wp), PointOf(lp));
    return 0;
}

void CMSFlexGrid::OnLButtonDblClk(unsigned flags, win::Point point) {
    win::Window* parent = Parent();
    if (cellEditEnabled == 0) {
        if (parent != nullptr) {
            // A grid that does not allow editing passes the double click to its parent, converted
            // to the parent's client area. The point is packed with y in the high word: x = 5, y =
            // 10 gives 0x000A0005.
            const win::Point there = parent->ScreenToClient(ClientToScreen(point));
            parent->Send(win::msg::LButtonDblClk, flags,
                         static_cast<win::LParam>((static_cast<unsigned>(there.y) & 0xFFFFu) << 16 |
                                                  (static_cast<unsigned>(there.x) & 0xFFFFu)));
        }
        return;
    }
    // Created on the first double click and kept for all later ones, owned by the grid. It starts
    // hidden, and if creation fails the next double click tries again.
    if (!edit_) {
        auto edit = std::make_unique<FlexGridCellEdit>();
        if (!edit->Create("edit", "", win::style::Child | win::style::Border | win::style::EditAutoHScroll,
                          win::Rect{0, 0, 20, 20}, this, kFlexCellEditId))
            return;
        edit_ = std::move(edit);
    }
    CellAt(point, mouseRow_, mouseCol_);
    if (mouseRow_ < 1 || mouseRow_ < GetTopRow() || mouseCol_ < 0)
        return;  // the caption row, or no cell
    // The cell becomes current before the edit is placed, so the parent has its leave and change
    // notifications before editing starts.
    MoveTo(mouseRow_, mouseCol_);
    if (!PlaceOverCell(*edit_, mouseRow_ - 1, mouseCol_))
        return;  // a column too narrow to edit in (the marker column)
    // From here on an edit is in progress; EndCellEdit sets both back to -1.
    editRow = mouseRow_;
    editCol = mouseCol_;
    // The edit writes in the dialog's own font, taken once.
    if (!parentFontTaken_ && parent != nullptr) {
        edit_->SetFont(parent->GetFont(), false);
        parentFontTaken_ = true;
    }
    // The edit shows the text without trailing blanks; EndCellEdit compares in the same form.
    std::string text = TrimRight(GetTextMatrix(editRow, editCol));
    edit_->Show(true);
    // The floating edit counts list items, so the row goes in without the caption row.
    edit_->BeginEdit(editRow - 1, editCol, text, "", 0);
    // Puts the caret behind the last character with nothing selected, so typing adds to the text.
    edit_->SetSel(static_cast<int>(edit_->Text().size()), static_cast<int>(edit_->Text().size()));
    edit_->BringToTop();
    // Sent last, when the edit is already open with its text.
    Fire(kFlexDblClick);
}

// Takes the typed text over into the cell and hides the edit. It may be called at any time:
// without an edit it returns, and without an edited cell it only empties the edit.
void CMSFlexGrid::EndCellEdit() {
    if (!edit_ || !edit_->IsWindow())
        return;
    if (editRow == -1 || editCol == -1) {
        edit_->SetText("");
        return;
    }
    const std::string typed = edit_->Text();
    // Asked before hiding, because a hidden window does not keep the focus. If the focus had gone
    // elsewhere already, it is not pulled back to the grid.
    const bool hadFocus = edit_->HasFocus();
    edit_->Show(false);
    if (hadFocus)
        SetFocus();  // the keys go back to the grid and the dialog
    // Copies, because the parent's handler below may run code that changes the members.
    const int row = editRow;
    const int col = editCol;
    // Trailing blanks in the cell do not count as a change: a stored "ab  " left as "ab" stays as
    // it was and the parent hears nothing.
    if (typed != TrimRight(GetTextMatrix(row, col))) {
        SetTextMatrix(row, col, typed);
        // Sent after the cell is written, so the handler can read the new text from the grid.
        if (win::Window* parent = Parent())
            parent->Send(kCellChanged, static_cast<win::WParam>(row), static_cast<win::LParam>(col));
    }
    // The handler has run in between, so the edit is checked again before it is used.
    if (edit_ && edit_->IsWindow())
        edit_->SetText("");
    editRow = -1;
    editCol = -1;
}

// Empty when the style is 0 or the current cell is in the caption row, which is no list item.
win::Rect CMSFlexGrid::FocusRectangle() const {
    if (focusRect_ == 0 || row_ < 1 || row_ >= GetRows() || col_ < 0 || col_ >= cols_)
        return {};
    return GetSubItemRect(row_ - 1, col_);
}

void CMSFlexGrid::PaintFocusRect(win::DrawContext& dc) {
    win::Rect r = FocusRectangle();
    if (r.IsEmpty())
        return;
    const win::Rect area = ItemsArea();
    // The paint context starts at the items area, not at the control's corner: with the area at
    // 20, a cell at 40 is drawn at 20.
    r = {r.left - area.left, r.top - area.top, r.right - area.left, r.bottom - area.top};
    if (focusRect_ == 2) {
        // Heavy: two pixels wide.
        dc.FrameRect(r, win::Rgb(0, 0, 0));
        dc.FrameRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, win::Rgb(0, 0, 0));
    } else {
        dc.DrawFocusRect(r);
    }
}

// Chooses the least work for a cell: leave it to the list, have the list draw it in another text
// colour, or paint it here completely and tell the list to skip it.
int CMSFlexGrid::PaintCell(win::DrawContext& dc, CellDraw& draw) {
    // The grid marks its current cell itself (FocusRect), not the line.
    draw.focusFrame = false;
    const Cell* cell = At(draw.item + 1, draw.subItem);
    if (cell == nullptr)
        return kDrawDefault;
    const win::Color fore = cell->hasFore ? cell->fore : foreColor_;
    // Without highlight a selected cell looks like any other; a face of its own is
    // painted by the cell too.
    const bool plainSelected = draw.selected && highLight_ == 0;
    // A selected cell shown with highlight keeps the list's font; its own face appears only when
    // it is painted as a plain cell.
    const bool ownFace = !cell->font.empty() && (!draw.selected || plainSelected);
    // With no background, face or plain selection to paint, a highlighted cell or one whose text
    // colour is 0 needs nothing special.
    if (cell->back == 0 && !plainSelected && !ownFace && (draw.selected || fore == 0))
        return kDrawDefault;
    if (cell->back == 0 && !plainSelected && !ownFace) {
        draw.textColour = fore;
        return kDrawInColour;
    }
    // A cell without a background of its own is filled white here, which also covers the selection
    // colour.
    dc.FillRect(draw.rect, cell->back != 0 ? cell->back : win::Rgb(255, 255, 255));
    dc.SetTransparentText(true);
    dc.SetTextColor(fore);
    win::Font previous;
    if (ownFace) {
        // Starts from the grid's font and replaces only the face, so size and style match the
        // other cells.
        win::Font face = GetFont();
        face.face = cell->font;
        previous = dc.SelectFont(face);
    }
    // One blank's width is kept free on both sides of the text.
    const int inset = dc.MeasureText(" ").cx;
    const win::Rect text{draw.rect.left + inset, draw.rect.top, draw.rect.right - inset, draw.rect.bottom};
    dc.DrawText(TrimRight(cell->text), text, win::dt::SingleLine | win::dt::VCenter | win::dt::NoPrefix | win::dt::EndEllipsis);
    // The context goes on to other cells, so the earlier font is put back.
    if (ownFace)
        dc.SelectFont(previous);
    return kDrawSkip;
}

}  // namespace vorla::admin
