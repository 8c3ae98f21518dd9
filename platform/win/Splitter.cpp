// Splitter windows: pane layout, bar tracking and the drawing of their parts.
#include "platform/win/Splitter.h"

#include <QWidget>
#include <algorithm>

#include "platform/win/DrawContext.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {

namespace {
// Takes no focus itself, and mouse tracking delivers moves even while no button is held.
class SplitterNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        QWidget* w = Native::MakeWidget(parentWidget);
        w->setFocusPolicy(Qt::NoFocus);
        w->setMouseTracking(true);
        return w;
    }
};
}  // namespace

std::unique_ptr<Native> MakeSplitterNative(std::string_view name) {
    std::string n(name);
    if (name == "splitter") return std::make_unique<SplitterNative>(n, "generic");
    return nullptr;
}

}  // namespace detail

namespace {

// Right and bottom are exclusive, so neighbouring rectangles share no point and an empty rectangle
// contains none.
bool Contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

Splitter::Splitter() = default;
Splitter::~Splitter() = default;

const MessageMap& Splitter::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Paint, &Splitter::OnPaint),
                                    MapMessage(msg::Size, &Splitter::OnSize),
                                    MapMessage(msg::LButtonDown, &Splitter::OnLButtonDown),
                                    MapMessage(msg::MouseMove, &Splitter::OnMouseMove),
                                    MapMessage(msg::LButtonUp, &Splitter::OnLButtonUp),
                                    MapMessage(msg::SetCursor, &Splitter::OnSetCursor),
                                }};
    return map;
}

bool Splitter::CreateStatic(Window& parent, int rows, int columns, int id, const Rect& rect) {
    if (rows < 1 || columns < 1 || rows > kMaxRowsColumns || columns > kMaxRowsColumns) {
        return false;
    }
    rows_ = rows;
    columns_ = columns;
    // The arrays are filled before Create, because a Size message arriving during creation would
    // already lay out with them. An ideal of -1 means no wish, which Layout turns into an equal
    // share.
    rowIdeal_.assign(static_cast<size_t>(rows), -1);
    rowMin_.assign(static_cast<size_t>(rows), 0);
    colIdeal_.assign(static_cast<size_t>(columns), -1);
    colMin_.assign(static_cast<size_t>(columns), 0);
    rowSize_.assign(static_cast<size_t>(rows), 0);
    colSize_.assign(static_cast<size_t>(columns), 0);
    if (!Create("splitter", "", style::Child | style::Visible | style::ClipChildren, rect, &parent, id)) {
        return false;
    }
    // There are no panes to move yet, but the sizes are now known, so PaneRect can be asked where
    // to create them.
    RecalcLayout();
    return true;
}

// `vertical` stacks two panes one above the other; otherwise they stand side by side.
bool Splitter::CreateSplitter(Window& parent, int id, const Rect& rect, bool vertical) {
    return vertical ? CreateStatic(parent, 2, 1, id, rect) : CreateStatic(parent, 1, 2, id, rect);
}

Window* Splitter::GetPane(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) {
        return nullptr;
    }
    // Panes are recognised by child id alone, so a pane has to be created with the id IdFromRowCol
    // gives for its cell.
    return Child(IdFromRowCol(row, column));
}

std::optional<SplitterPanePos> Splitter::PaneOf(const Window& window) const {
    // Just direct children count; a control inside a pane gives none, as does a direct child
    // without a pane's id.
    if (window.Parent() != this) {
        return std::nullopt;
    }
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            if (GetPane(r, c) == &window) {
                return SplitterPanePos{r, c};
            }
        }
    }
    return std::nullopt;
}

// A negative ideal asks for an equal share, and a negative minimum counts as 0. A row out of range
// is ignored. The new values show after the next RecalcLayout.
void Splitter::SetRowInfo(int row, int ideal, int minimum) {
    if (row >= 0 && row < rows_) {
        rowIdeal_[static_cast<size_t>(row)] = ideal;
        rowMin_[static_cast<size_t>(row)] = std::max(0, minimum);
    }
}

int Splitter::RowIdealHeight(int row) const {
    return row >= 0 && row < rows_ ? rowIdeal_[static_cast<size_t>(row)] : 0;
}

void Splitter::SetColumnInfo(int column, int ideal, int minimum) {
    if (column >= 0 && column < columns_) {
        colIdeal_[static_cast<size_t>(column)] = ideal;
        colMin_[static_cast<size_t>(column)] = std::max(0, minimum);
    }
}

int Splitter::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowSize_[static_cast<size_t>(row)] : 0;
}

int Splitter::ColumnWidth(int column) const {
    return column >= 0 && column < columns_ ? colSize_[static_cast<size_t>(column)] : 0;
}

// Rows (or columns) in order take their ideal size from what is left, the last one the
// rest; one that would be smaller than its minimum, or empty, is hidden with its bar
// (the first one only when empty: it takes what there is).
void Splitter::Layout(std::vector<int>& sizes, const std::vector<int>& ideal, const std::vector<int>& minimum,
                      int total) const {
    int n = static_cast<int>(sizes.size());
    // The equal share for entries without an ideal size, after room for all bars is set aside.
    // With a total of 200, bars of 4 and ideals -1, 50, -1 it is (200 - 8) / 3 = 64; the rows
    // become 64, 50 and the remaining 78, which with two bars makes 200 again.
    int share = std::max(0, (total - (n - 1) * barSize_) / std::max(1, n));
    int remaining = std::max(0, total);
    for (int i = 0; i < n; ++i) {
        size_t k = static_cast<size_t>(i);
        int want = i == n - 1 ? remaining : (ideal[k] < 0 ? share : ideal[k]);
        int h = std::min(want, remaining);
        // A hidden entry uses up neither space nor a bar, so what is left passes on to the next
        // one. With 20 left and a minimum of 30, a second row gets 0.
        if (h <= 0 || (i > 0 && h < minimum[k])) {
            sizes[k] = 0;
            continue;
        }
        sizes[k] = h;
        remaining -= h;
        // When no more than a bar's width is left, nothing remains and all later entries are
        // hidden.
        remaining = remaining > barSize_ ? remaining - barSize_ : 0;
    }
}

int Splitter::Start(const std::vector<int>& sizes, int index) const {
    int pos = 0;
    for (int j = 0; j < index; ++j) {
        // Hidden entries are skipped together with their bars: for sizes 64, 0, 78 and bars of 4,
        // the third starts at 68.
        if (sizes[static_cast<size_t>(j)] > 0) {
            pos += sizes[static_cast<size_t>(j)] + barSize_;
        }
    }
    return pos;
}

// The pane's whole cell including its border, empty when its row or column is hidden. Positions
// are worked out left to right and mirrored at the end, so Start and Layout need not know the
// direction.
Rect Splitter::BorderRect(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_ || RowHeight(row) == 0 || ColumnWidth(column) == 0) {
        return {};
    }
    int top = Start(rowSize_, row);
    int left = Start(colSize_, column);
    return Mirror({left, top, left + ColumnWidth(column), top + RowHeight(row)});
}

Rect Splitter::Mirror(const Rect& r) const {
    if (!mirrored_) {
        return r;
    }
    const int width = ClientRect().Width();
    // Left and right change places so that the rectangle stays in order: in a client 200 wide, 0
    // to 60 becomes 140 to 200.
    return {width - r.right, r.top, width - r.left, r.bottom};
}

Rect Splitter::PaneRect(int row, int column) const {
    Rect r = BorderRect(row, column);
    // A cell with no room inside its border yields an empty rectangle, which makes RecalcLayout
    // hide the pane.
    if (r.Width() <= 2 * kBorder || r.Height() <= 2 * kBorder) {
        return {};
    }
    return {r.left + kBorder, r.top + kBorder, r.right - kBorder, r.bottom - kBorder};
}

Rect Splitter::RowBarRect(int row) const {
    // The last row has no bar after it, and a hidden row loses its own. The bar spans the full
    // client width, so it needs no mirroring.
    if (row < 0 || row >= rows_ - 1 || RowHeight(row) == 0) {
        return {};
    }
    int top = Start(rowSize_, row) + RowHeight(row);
    return {0, top, ClientRect().Width(), top + barSize_};
}

Rect Splitter::ColumnBarRect(int column) const {
    if (column < 0 || column >= columns_ - 1 || ColumnWidth(column) == 0) {
        return {};
    }
    int left = Start(colSize_, column) + ColumnWidth(column);
    return Mirror({left, 0, left + barSize_, ClientRect().Height()});
}

void Splitter::RecalcLayout() {
    // Sizes may be set before the window exists; they are stored and take effect once it is
    // created.
    if (!IsWindow()) {
        return;
    }
    Rect client = ClientRect();
    // Both directions must be laid out before the loop, since PaneRect reads the finished row and
    // column sizes.
    Layout(rowSize_, rowIdeal_, rowMin_, client.Height());
    Layout(colSize_, colIdeal_, colMin_, client.Width());
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Window* pane = GetPane(r, c);
            if (pane == nullptr) {
                continue;
            }
            Rect pr = PaneRect(r, c);
            pane->Move(pr, true);
            pane->Show(pr.Width() > 0 && pr.Height() > 0);
        }
    }
    Invalidate();
}

void Splitter::RedrawAllSplitBars() { Invalidate(); }

// With more than one row these are the heights, otherwise the widths; a grid with several of both
// reports its rows alone. SetPaneSizes chooses the same way.
std::vector<int> Splitter::PaneSizes() const { return rows_ > 1 ? rowSize_ : colSize_; }

void Splitter::SetPaneSizes(const std::vector<int>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (rows_ > 1) {
            // Each entry also resets its minimum to 0, and entries beyond the last row or column
            // are ignored. The last pane's stored size does not bind, as Layout gives it the rest.
            SetRowInfo(static_cast<int>(i), sizes[i], 0);
        } else {
            SetColumnInfo(static_cast<int>(i), sizes[i], 0);
        }
    }
    RecalcLayout();
}

Window* Splitter::GetActivePane(SplitterPanePos* pos) {
    Window* focus = Focus();
    // The focus may sit deep inside a pane, so the walk climbs until it reaches a direct child of
    // this splitter. `pos` is written only when that child is a pane.
    for (Window* w = focus; w != nullptr; w = w->Parent()) {
        if (w->Parent() == this) {
            std::optional<SplitterPanePos> p = PaneOf(*w);
            if (!p) {
                return nullptr;
            }
            if (pos != nullptr) {
                *pos = *p;
            }
            return w;
        }
    }
    return nullptr;
}

void Splitter::SetActivePane(int row, int column, Window* window) {
    // A given window takes precedence, and row and column are then not looked at.
    if (window != nullptr) {
        window->SetFocus();
    } else if (Window* pane = GetPane(row, column)) {
        pane->SetFocus();
    }
}

void Splitter::OnDrawSplitter(DrawContext* dc, SplitPart part, const Rect& rect) {
    // A null context is a request to repaint: the drawing then happens later through OnPaint.
    if (dc == nullptr) {
        Invalidate();
        return;
    }
    if (part == SplitPart::Border) {
        // The border is two nested frames, each one unit thick, the second inset by 1.
        Draw3dRect(*dc, rect, SystemColor(syscolor::ButtonShadow), SystemColor(syscolor::ButtonHighlight));
        Rect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        Draw3dRect(*dc, inner, SystemColor(syscolor::DarkShadow), SystemColor(syscolor::ButtonFace));
        return;
    }
    dc->FillRect(rect, SystemColor(syscolor::ButtonFace));
}

LResult Splitter::OnPaint(WParam, LParam) {
    PaintContext dc(*this);
    for (int r = 0; r + 1 < rows_; ++r) {
        Rect bar = RowBarRect(r);
        if (bar.Height() > 0) {
            OnDrawSplitter(&*dc, SplitPart::Bar, bar);
        }
    }
    for (int c = 0; c + 1 < columns_; ++c) {
        Rect bar = ColumnBarRect(c);
        if (bar.Width() > 0) {
            OnDrawSplitter(&*dc, SplitPart::Bar, bar);
        }
    }
    // Crossings are drawn after the bars because they cover the area where two bars overlap.
    for (int r = 0; r + 1 < rows_; ++r) {
        for (int c = 0; c + 1 < columns_; ++c) {
            Rect rb = RowBarRect(r);
            Rect cb = ColumnBarRect(c);
            if (rb.Height() > 0 && cb.Width() > 0) {
                OnDrawSplitter(&*dc, SplitPart::Intersection, Rect{cb.left, rb.top, cb.right, rb.bottom});
            }
        }
    }
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            Rect b = BorderRect(r, c);
            if (b.Width() > 0 && b.Height() > 0) {
                OnDrawSplitter(&*dc, SplitPart::Border, b);
            }
        }
    }
    return 0;
}

LResult Splitter::OnSize(WParam, LParam) {
    RecalcLayout();
    return 0;
}

int Splitter::HitTest(Point p) const {
    // Crossings are tested first, since a point there lies in both bars as well. The result is 0
    // for no bar, 1 + row for a row bar, 100 + column for a column bar and 200 + row * 16 + column
    // for a crossing, so row 1, column 2 gives 218. OnMouseMove decodes these numbers, and both
    // must change together.
    for (int r = 0; r + 1 < rows_; ++r) {
        for (int c = 0; c + 1 < columns_; ++c) {
            Rect rb = RowBarRect(r);
            Rect cb = ColumnBarRect(c);
            if (Contains(Rect{cb.left, rb.top, cb.right, rb.bottom}, p)) {
                return 200 + r * 16 + c;
            }
        }
    }
    for (int r = 0; r + 1 < rows_; ++r) {
        if (Contains(RowBarRect(r), p)) {
            return 1 + r;
        }
    }
    for (int c = 0; c + 1 < columns_; ++c) {
        if (Contains(ColumnBarRect(c), p)) {
            return 100 + c;
        }
    }
    return 0;
}

void Splitter::StartTracking(int hit) {
    if (hit == 0) {
        return;
    }
    trackHit_ = hit;
    // Every move is computed from these copies of the starting sizes and not from the previous
    // move, so rounding or clamping along the way does not add up.
    trackRowStart_ = rowSize_;
    trackColStart_ = colSize_;
    // With the capture, moves and the button's release still arrive when the pointer leaves the
    // window.
    SetCapture();
    SetFocus();
    Invalidate();
    Update();
}

LResult Splitter::OnLButtonDown(WParam, LParam lParam) {
    Point p{static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lParam))),
            static_cast<std::int16_t>(HighWord(static_cast<std::uintptr_t>(lParam)))};
    int hit = HitTest(p);
    if (hit == 0) {
        return Default();
    }
    trackStart_ = p;
    StartTracking(hit);
    return 0;
}

LResult Splitter::OnMouseMove(WParam, LParam lParam) {
    if (trackHit_ == 0) {
        return Default();
    }
    // The coordinates are signed 16-bit values: during a captured drag the pointer can be left of
    // or above the window, and 65531 has to read as -5.
    Point p{static_cast<std::int16_t>(LowWord(static_cast<std::uintptr_t>(lParam))),
            static_cast<std::int16_t>(HighWord(static_cast<std::uintptr_t>(lParam)))};
    // A bar moves the size between the two panes beside it.
    auto drag = [](std::vector<int>& ideal, const std::vector<int>& start, int index, int delta) {
        size_t k = static_cast<size_t>(index);
        // The pair's total stays fixed, so panes further away keep their sizes. From 80 and 60, a
        // move of +100 is clamped to 140 and 0, which hides the second pane until the bar is
        // dragged back. Minimums are not checked here; Layout applies them.
        int total = start[k] + start[k + 1];
        int first = std::clamp(start[k] + delta, 0, total);
        ideal[k] = first;
        ideal[k + 1] = total - first;
    };
    // -1 marks a direction that is not dragged. 218 gives row bar 1 and column bar 2, 1 gives row
    // bar 0 alone, and 101 gives column bar 1 alone.
    int rowBar = trackHit_ >= 200 ? (trackHit_ - 200) / 16 : (trackHit_ < 100 ? trackHit_ - 1 : -1);
    int colBar = trackHit_ >= 200 ? (trackHit_ - 200) % 16 : (trackHit_ >= 100 ? trackHit_ - 100 : -1);
    if (rowBar >= 0) {
        drag(rowIdeal_, trackRowStart_, rowBar, p.y - trackStart_.y);
    }
    if (colBar >= 0) {
        // Mirrored, a drag to the left widens the column before the bar.
        drag(colIdeal_, trackColStart_, colBar, mirrored_ ? trackStart_.x - p.x : p.x - trackStart_.x);
    }
    RecalcLayout();
    return 0;
}

LResult Splitter::OnLButtonUp(WParam, LParam) {
    if (trackHit_ == 0) {
        return Default();
    }
    // Cleared before the capture is released, so a mouse message handled during the release finds
    // no drag in progress.
    trackHit_ = 0;
    ReleaseCapture();
    RecalcLayout();
    return 0;
}

LResult Splitter::OnSetCursor(WParam, LParam) { return Default(); }

bool Splitter::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // The splitter's own handling comes first. What it leaves goes to the parent with id, code and
    // control intact, so controls placed in panes reach the window around the splitter; the
    // command then counts as handled, with the parent's result.
    if (Window::OnCommand(id, code, control, result)) {
        return true;
    }
    if (Window* parent = Parent()) {
        result = parent->Send(msg::Command, MakeWParam(static_cast<unsigned>(id), static_cast<unsigned>(code)),
                              static_cast<LParam>(control));
        return true;
    }
    return false;
}

bool Splitter::OnNotify(NotifyHeader& header, LResult& result) {
    if (Window::OnNotify(header, result)) {
        return true;
    }
    if (Window* parent = Parent()) {
        // The same header object is passed up, so the parent sees the original sender and can fill
        // in the sender's record.
        result = parent->SendNotify(header);
        return true;
    }
    return false;
}

}  // namespace vorla::win
