// The grid list control.
#include "forms/AGridListCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ClientSettings.h"
#include "forms/FontTable.h"
#include "forms/MainStatusBar.h"
#include "platform/profile/IniFile.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "commands/CommandDefs.h"

using namespace vorla::win;

namespace {
constexpr const char* kSection = "GridColumns";

std::string UserTabColPath() {
    std::string path;
    MakeProfileCommonPath(path, {"tab", "UserTabCol.ini"});
    return path;
}

// The grid whose wheel or scroll message is being handled: that message tells the notify
// window itself (user-interface thread only).
const AGridListCtrl* scrollMessageGrid = nullptr;

Point PointOf(LParam lp) {
    return Point{static_cast<short>(LowWord(lp)), static_cast<short>(HighWord(lp))};
}
}  // namespace

void DrawSunkenCellFrame(vorla::win::DrawContext& dc, const vorla::win::Rect& cell) {
    using vorla::win::Color;
    using vorla::win::Rect;
    using vorla::win::SystemColor;
    namespace syscolor = vorla::win::syscolor;
    const auto frame = [&dc](Rect f, Color topLeft, Color bottomRight) {
        dc.FillRect(Rect{f.left, f.top, f.right, f.top + 1}, topLeft);
        dc.FillRect(Rect{f.left, f.top, f.left + 1, f.bottom}, topLeft);
        dc.FillRect(Rect{f.left, f.bottom - 1, f.right, f.bottom}, bottomRight);
        dc.FillRect(Rect{f.right - 1, f.top, f.right, f.bottom}, bottomRight);
    };
    frame(cell, SystemColor(syscolor::ButtonShadow), SystemColor(syscolor::ButtonFace));
    frame(Rect{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1}, SystemColor(syscolor::DarkShadow),
          SystemColor(syscolor::ButtonHighlight));
}

AGridListCtrl::AGridListCtrl(Window* notifyWindow, std::string gridName)
    : notifyWindow_(notifyWindow), gridName_(std::move(gridName)) {}

AGridListCtrl::~AGridListCtrl() = default;

const MessageMap& AGridListCtrl::ClassMessageMap() {
    static const MessageMap map{
        &ReportList::ClassMessageMap(),
        {
            MapMessage(msg::Size, &AGridListCtrl::OnSize),
            MapMessage(msg::LButtonDown, &AGridListCtrl::OnLButtonDown),
            MapMessage(msg::MouseMove, &AGridListCtrl::OnMouseMove),
            MapMessage(msg::LButtonUp, &AGridListCtrl::OnLButtonUp),
            MapMessage(msg::MouseWheel, &AGridListCtrl::OnScroll),
            MapMessage(msg::VScroll, &AGridListCtrl::OnScroll),
            MapMessage(msg::MenuSelect, &AGridListCtrl::OnMenuSelect),
            MapMessage(msg::Destroy, &AGridListCtrl::OnDestroyGrid),
            MapReflectNotify(notify::ListColumnWidthChanged, &AGridListCtrl::OnWidthChanged),
            MapReflectNotify(notify::ListBeginDrag, &AGridListCtrl::OnBeginDrag),
        }};
    return map;
}

// --- Set-up and widths ----------------------------------------------------------------------------

void AGridListCtrl::SetupControl(Window& owner) {
    // Whole lines are selected and the cells ruled; the grid's own font, and the form's
    // font for the header.
    SetGridLines(true);
    SetFont(MakeWindowFont("GridControl"), true);
    SetHeaderFont(owner.GetFont());
    SetCellPainter([this](DrawContext& dc, CellDraw& cell) { return DrawCell(dc, cell); });
    SetAfterPaint([this](DrawContext& dc) { DrawSeparators(dc); });
    // The scroll bars of the list take no focus: a scroll while an editor floats over a
    // cell takes the focus back to the grid (the edit ends), and a vertical one tells the
    // notify window, as the wheel does.
    SetScrollWatcher([this](bool vertical, int) {
        if (Window* focus = Window::Focus(); focus != nullptr && focus != this && focus->IsChildOf(*this)) {
            SetFocus();
        }
        if (vertical && scrollMessageGrid != this && notifyWindow_ != nullptr) {
            notifyWindow_->Send(kGridScrolled, 0, 0);
        }
    });
}

std::vector<int> AGridListCtrl::WidthsFor(const std::vector<double>& fractions, int width) {
    std::vector<int> out(fractions.size());
    int used = 0;
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        if (i + 1 == fractions.size()) {
            out[i] = std::max(0, width - used - 5);
        } else {
            out[i] = static_cast<int>(std::floor(width * fractions[i]));
            used += out[i];
        }
    }
    if (fractions.size() == 1) {
        out[0] = std::max(0, width - 5);
    }
    return out;
}

void AGridListCtrl::Normalise(std::vector<double>& fractions) {
    if (fractions.empty()) {
        return;
    }
    double sum = 0;
    for (double f : fractions) {
        sum += f;
    }
    if (sum == 0 || !std::isfinite(sum)) {
        sum = 1;
    }
    double total = 0;
    for (double& f : fractions) {
        f /= sum;
        total += f;
    }
    fractions.back() += 1.0 - total;
}

bool AGridListCtrl::ParseSaved(std::string_view value, std::size_t count, std::vector<double>& out) {
    std::vector<double> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        const std::string piece(
            value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        char* end = nullptr;
        const double v = std::strtod(piece.c_str(), &end);
        if (piece.empty() || end == piece.c_str() || !std::isfinite(v) || v < 0) {
            return false;
        }
        parts.push_back(v);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    double sum = 0;
    for (double v : parts) {
        sum += v;
    }
    // The sum is compared at the four decimals the file keeps.
    const double rounded = std::round(sum * 10000.0) / 10000.0;
    if (parts.size() != count || rounded < 0.99 || rounded > 1.01) {
        return false;
    }
    out = std::move(parts);
    return true;
}

void AGridListCtrl::ApplyWidths() {
    const int w = ClientRect().Width();
    const int n = std::min(GetColumnCount(), static_cast<int>(columns_.size()));
    if (columns_.empty()) {
        if (GetColumnCount() == 1) {
            SetColumnWidth(0, w);
        }
        return;
    }
    std::vector<double> fractions;
    for (int i = 0; i < n; ++i) {
        fractions.push_back(columns_[static_cast<std::size_t>(i)].fraction);
    }
    // The last column set takes what the others leave (the last of the records when all
    // are shown).
    const std::vector<int> widths = WidthsFor(fractions, w);
    for (int i = 0; i < n; ++i) {
        columns_[static_cast<std::size_t>(i)].width = widths[static_cast<std::size_t>(i)];
        SetColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    }
}

void AGridListCtrl::ReadWidths() {
    const int w = ClientRect().Width();
    if (w <= 0) {
        return;  // a grid without width has no shares to read
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int c = static_cast<int>(i);
        columns_[i].fraction = c < GetColumnCount() ? static_cast<double>(GetColumnWidth(c)) / w : 0.0;
    }
}

void AGridListCtrl::LoadWidths() {
    if (gridName_.empty() || columns_.empty()) {
        return;
    }
    const std::string path = UserTabColPath();
    if (path.empty()) {
        return;
    }
    const std::string value = vorla::platform::ReadProfileString(path, kSection, gridName_, "", 1001);
    std::vector<double> parts;
    if (value.empty() || !ParseSaved(value, columns_.size(), parts)) {
        return;
    }
    Normalise(parts);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].fraction = parts[i];
    }
}

void AGridListCtrl::SaveWidths() {
    if (gridName_.empty() || columns_.empty()) {
        return;
    }
    std::string value;
    for (const GridColumn& c : columns_) {
        if (!std::isfinite(c.fraction)) {
            return;  // never write a broken number
        }
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.4f", c.fraction);
        if (!value.empty()) {
            value += ",";
        }
        value += buffer;
    }
    const std::string path = UserTabColPath();
    if (!path.empty()) {
        vorla::platform::WriteProfileString(path, kSection, gridName_, value);
    }
}

void AGridListCtrl::SetColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    // A grid of no width has no shares: it keeps the form's fractions and saves nothing.
    if (ClientRect().Width() <= 0) {
        return;
    }
    ReadWidths();
    std::vector<double> f;
    for (const GridColumn& c : columns_) {
        f.push_back(c.fraction);
    }
    Normalise(f);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].fraction = f[i];
    }
    LoadWidths();
    ApplyWidths();
    SaveWidths();
    saved_ = true;
}

LResult AGridListCtrl::OnSize(WParam, LParam) {
    const LResult r = Default();
    ApplyWidths();
    if (Window* p = Parent()) {
        p->Send(kGridWidthsChanged, 0, 0);
    }
    if (notifyWindow_ != nullptr) {
        notifyWindow_->Send(kGridScrolled, 0, 0);
    }
    return r;
}

void AGridListCtrl::OnWidthChanged(NotifyHeader&, LResult&) {
    ReadWidths();
    Invalidate();
    if (Window* p = Parent()) {
        p->Send(kGridWidthsChanged, static_cast<WParam>(static_cast<std::intptr_t>(dragLine_)), 0);
    }
}

LResult AGridListCtrl::OnDestroyGrid(WParam, LParam) {
    if (!columns_.empty() && ClientRect().Width() > 0) {
        SaveWidths();
    }
    EndDragImage();
    return Default();
}

// --- Current cell, keys and clicks ---------------------------------------------------------------

void AGridListCtrl::BeginEdit(int line, int column) {
    Window* p = Parent();
    if (p == nullptr) {
        return;
    }
    GridDispInfo info;
    info.from = Handle();
    info.idFrom = Id();
    info.code = kGridBeginEdit;
    info.item = line;
    info.subItem = column;
    info.text = GetItemText(line, column);
    p->SendNotify(info);
}

void AGridListCtrl::ScrollColumnIntoView(int column) {
    const int line = std::max(0, GetFocusedItem());
    if (column < 0 || GetItemCount() == 0) {
        return;
    }
    const Rect cell = GetSubItemRect(line, column);
    const Rect area = ItemsArea();
    if (cell.IsEmpty()) {
        return;
    }
    if (cell.left < area.left) {
        ScrollX(cell.left - area.left);
    } else if (cell.right > area.right) {
        ScrollX(std::min(cell.right - area.right, cell.left - area.left));
    }
}

bool AGridListCtrl::PreTranslateMessage(Message& m) {
    if (m.id != msg::KeyDown || !HasFocus()) {
        return ReportList::PreTranslateMessage(m);
    }
    const int line = GetFocusedItem();
    switch (m.wParam) {
        case vk::Return:
            if (!EnterEdits()) {
                return ReportList::PreTranslateMessage(m);
            }
            if (currentColumn_ >= 0 && line >= 0) {
                BeginEdit(line, currentColumn_);
            }
            return true;
        case vk::Left:
            if (currentColumn_ >= 0) {
                --currentColumn_;
                ScrollColumnIntoView(currentColumn_);
            }
            RedrawItem(-1);
            return true;
        case vk::Right:
            if (currentColumn_ + 1 < GetColumnCount()) {
                ++currentColumn_;
            }
            ScrollColumnIntoView(currentColumn_);
            RedrawItem(-1);
            return true;
        default:
            return ReportList::PreTranslateMessage(m);
    }
}

LResult AGridListCtrl::OnLButtonDown(WParam, LParam lp) {
    if (!ItemsArea().Contains(PointOf(lp))) {
        return Default();  // the header and the scroll bars take their own clicks
    }
    int column = -1;
    const int line = HitTest(PointOf(lp), &column);
    if (line < 0) {
        return 0;  // a click outside every line is ignored
    }
    const int focusedBefore = GetFocusedItem();
    const int columnBefore = currentColumn_;
    currentColumn_ = column;
    ScrollColumnIntoView(column);
    const LResult r = Default();
    if (!IsWindow()) {
        return r;
    }
    // The list takes the click after this handler: the line gets the focus now.
    SetItemState(line, lvis::Focused | lvis::Selected, lvis::Focused | lvis::Selected);
    if (focusedBefore == line && columnBefore == column && column >= 0) {
        BeginEdit(line, column);
    } else {
        RedrawItem(-1);
    }
    return r;
}

LResult AGridListCtrl::OnScroll(WParam, LParam lp) {
    // A spin button of a floating editor reports its steps to the grid as a scroll; the
    // grid itself has not moved and the edit goes on.
    if (const Message* m = CurrentMessage();
        m != nullptr && (m->id == msg::VScroll || m->id == msg::HScroll) && lp != 0) {
        return Default();
    }
    SetFocus();
    scrollMessageGrid = this;
    const LResult r = Default();
    scrollMessageGrid = nullptr;
    if (notifyWindow_ != nullptr) {
        notifyWindow_->Send(kGridScrolled, 0, 0);
    }
    return r;
}

LResult AGridListCtrl::OnMenuSelect(WParam wp, LParam) {
    const unsigned command = LowWord(wp);
    const unsigned flags = HighWord(wp);
    MainStatusBar* bar = GetMainStatusBar();
    if (bar == nullptr) {
        return 0;
    }
    if (flags == 0xFFFF) {
        bar->OnMenuClosed();
        return 0;
    }
    // The command's name is its hint key, as in the main frame's menus.
    CommandDefs* defs = GetCommandDefs();
    const CommandEntry* entry = defs != nullptr ? defs->FindEntryById(static_cast<int>(command)) : nullptr;
    if (entry != nullptr) {
        bar->OnMenuItemHighlighted(entry->name);
    }
    return 0;
}

// --- Dragging lines -------------------------------------------------------------------------------

void AGridListCtrl::OnBeginDrag(NotifyHeader& h, LResult&) {
    if (!dragAllowed || dragLine_ >= 0) {
        return;
    }
    const int line = static_cast<ListViewNotify&>(h).item;
    Window* p = Parent();
    if (p == nullptr || line < 0 || p->Send(kGridMayDrag, static_cast<WParam>(line), 0) == 0) {
        return;
    }
    dragLine_ = line;
    SetCapture();
    BeginDragImage(line, Point{8, 8}, CursorPosition());
}

LResult AGridListCtrl::OnMouseMove(WParam, LParam lp) {
    if (dragLine_ < 0) {
        return Default();
    }
    MoveDragImage(ClientToScreen(PointOf(lp)));
    return 0;
}

LResult AGridListCtrl::OnLButtonUp(WParam, LParam lp) {
    if (dragLine_ < 0) {
        return Default();
    }
    const int line = dragLine_;
    dragLine_ = -1;
    ReleaseCapture();
    EndDragImage();
    const Point at = PointOf(lp);
    // Only a drop on the grid itself moves the line.
    if (!ClientRect().Contains(at)) {
        return 0;
    }
    const int target = HitTest(at);
    Window* p = Parent();
    if (p == nullptr || target < 0) {
        return 0;
    }
    if (p->Send(kGridMayDrop, static_cast<WParam>(line), static_cast<LParam>(target)) != 0) {
        p->Send(kGridMoveLine, static_cast<WParam>(line), static_cast<LParam>(target));
    }
    return 0;
}

// --- Placing an editor ------------------------------------------------------------------------------

bool AGridListCtrl::PlaceOverCell(Window& editor, int line, int column) {
    if (line < 0 || line >= GetItemCount() || column < 0 || column >= GetColumnCount()) {
        return false;
    }
    EnsureVisible(line);
    if (GetColumnWidth(column) <= 4) {
        return false;
    }
    Rect cell = GetSubItemRect(line, column);
    const Rect area = ItemsArea();
    if (cell.left < area.left || cell.right > area.right) {
        ScrollX(cell.left - area.left);
        cell = GetSubItemRect(line, column);
    }
    Rect r{cell.left + 1, cell.top, std::min(cell.right, area.right), cell.bottom};
    if (dynamic_cast<ComboBox*>(&editor) != nullptr) {
        r.bottom += 200;
        if (r.Width() < 30) {
            r.right += 25;
        }
    }
    editor.Move(r);
    return true;
}

// --- Drawing ------------------------------------------------------------------------------------------

Color AGridListCtrl::LineColour(int line, bool& coloured) const {
    const std::uintptr_t data = GetItemData(line);
    coloured = data == kGridColourLine1 || data == kGridColourLine2;
    if (data == kGridColourLine1) {
        return lineColour1;
    }
    if (data == kGridColourLine2) {
        return lineColour2;
    }
    return SystemColor(syscolor::WindowText);
}

int AGridListCtrl::DrawCell(DrawContext& dc, CellDraw& cell) {
    if (!cellDrawing) {
        return kDrawDefault;
    }
    bool coloured = false;
    Color colour = LineColour(cell.item, coloured);
    Color ownBack = 0;
    const bool own = OwnLineColours(cell.item, colour, ownBack);
    coloured = coloured || own;
    if (own && !(cell.focused && cell.subItem == currentColumn_ && FramesCurrentCell())) {
        const Rect& r = cell.rect;
        dc.FillRect(r, ownBack);
        dc.SetTransparentText(true);
        dc.SetTextColor(colour);
        const int inset = dc.MeasureText("  ").cx;
        Rect t{r.left + inset, r.top, r.right - inset, r.bottom};
        dc.DrawText(GetItemText(cell.item, cell.subItem), t, dt::SingleLine | dt::VCenter | dt::NoPrefix | dt::EndEllipsis);
        return kDrawSkip;
    }
    if (!cell.focused) {
        if (coloured) {
            cell.textColour = colour;
            return kDrawInColour;
        }
        return kDrawDefault;
    }
    const Rect& r = cell.rect;
    const std::string text = GetItemText(cell.item, cell.subItem);
    const int inset = dc.MeasureText("  ").cx;
    if (cell.subItem == currentColumn_ && FramesCurrentCell()) {
        dc.FillRect(r, own ? ownBack : SystemColor(syscolor::ButtonFace));
        dc.SetTransparentText(true);
        dc.SetTextColor(coloured ? colour : SystemColor(syscolor::WindowText));
        Rect t{r.left + inset, r.top, r.right - inset, r.bottom};
        dc.DrawText(text, t, dt::SingleLine | dt::VCenter | dt::NoPrefix | dt::EndEllipsis);
        DrawSunkenCellFrame(dc, r);
        return kDrawSkip;
    }
    if (coloured) {
        dc.FillRect(r, SystemColor(syscolor::Highlight));
        dc.SetTransparentText(true);
        dc.SetTextColor(colour);
        Rect t{r.left + inset, r.top, r.right - inset, r.bottom};
        dc.DrawText(text, t, dt::SingleLine | dt::VCenter | dt::NoPrefix | dt::EndEllipsis);
        return kDrawSkip;
    }
    return kDrawDefault;
}

void AGridListCtrl::DrawSeparators(DrawContext& dc) {
    if (separatorColumns.empty() || GetItemCount() < 0) {
        return;
    }
    const Rect area = ItemsArea();
    int x = -GetScrollX();
    for (int c = 0; c < GetColumnCount(); ++c) {
        x += GetColumnWidth(c);
        if (x > area.Width()) {
            break;
        }
        if (std::find(separatorColumns.begin(), separatorColumns.end(), c) != separatorColumns.end()) {
            dc.FillRect(Rect{x - 1, 0, x, area.Height()}, SystemColor(syscolor::WindowText));
        }
    }
}
