/*
 * Turns clicks, keys, scrolling and selection changes in the grid into calls on the table editor
 * around it, found through Host(); without such a parent the grid still draws, scrolls and edits.
 * InitGrid installs the cell painter and the scroll watcher, so it has to run before the current
 * cell is drawn in its own way. The line menu, the command keys and command messages meet in
 * RunLineCommand, which hands the work to the host. A handler that takes a mouse or scroll message
 * from the common grid passes it on through CommonGridHandling, so that selecting and scrolling
 * still happen.
 */
#include "vorlaadm/tables/controls/CGridListCtrl.h"

#include "commands/CommandDefs.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Keys.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Styles.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {

int LinePosition(int line, int count) {
    if (count <= 1)
        return kLineOnly;
    if (line <= 0)
        return kLineFirst;
    if (line >= count - 1)
        return kLineLast;
    return kLineMiddle;
}

CGridListCtrl::CGridListCtrl() = default;
CGridListCtrl::CGridListCtrl(std::string settingsPath) : colours_(std::move(settingsPath)) {}

const MessageMap& CGridListCtrl::ClassMessageMap() {
    // Chained to the common grid's map, where messages not listed here are looked up. The three
    // scroll messages share one handler, which reads the id from the message being handled.
    static const MessageMap map{&AGridListCtrl::ClassMessageMap(),
                                {
                                    MapMessage(msg::LButtonDown, &CGridListCtrl::OnLButtonDownInGrid),
                                    MapMessage(msg::RButtonDown, &CGridListCtrl::OnRButtonDown),
                                    MapMessage(msg::VScroll, &CGridListCtrl::OnGridScroll),
                                    MapMessage(msg::HScroll, &CGridListCtrl::OnGridScroll),
                                    MapMessage(msg::MouseWheel, &CGridListCtrl::OnGridScroll),
                                    MapReflectNotify(notify::ListItemChanged, &CGridListCtrl::OnItemChanged),
                                }};
    return map;
}

// Looked up at each use instead of being kept. Null means the parent is no table editor, and
// callers have to test for it.
TableEditorHost* CGridListCtrl::Host() const { return TableHostOf(Parent()); }

// The number by which the host knows a line when marking it. -1 says there is no such line, so an
// item whose data is -1 counts as a line without data. The cast through the signed type brings a
// stored -1 back as -1.
long CGridListCtrl::LineData(int line) const {
    if (line < 0 || line >= GetItemCount())
        return -1;
    return static_cast<long>(static_cast<std::intptr_t>(GetItemData(line)));
}

void CGridListCtrl::InitGrid(std::uint16_t value) {
    initValue_ = value;
    ModifyStyle(0, style::ReportView | style::ReportShowSelAlways);
    SetGridLines(true);
    // Painter and watcher hold a pointer to this grid and ask for the host when they run, so the
    // parent need not be a table editor yet at this point.
    SetCellPainter([this](DrawContext& dc, CellDraw& cell) { return DrawGridCell(dc, cell); });
    // Any scroll moves the cells away from the format hint and from a floating editor.
    SetScrollWatcher([this](bool, int) {
        if (TableEditorHost* host = Host())
            host->HideEditHint();
        // A focused window inside the grid is the floating editor. Taking the focus from it ends
        // the edit; a focus elsewhere in the program is left alone.
        if (Window* focus = Window::Focus(); focus != nullptr && focus != this && focus->IsChildOf(*this))
            SetFocus();
    });
}

// Searches the maps from the common grid's own towards the base and calls the first entry for this
// message id. Starting below this class's map matters: from ClassMessageMap() of this class the
// calling handler would find itself again and recurse without end. The dispatch carries the
// current message, so `message` must be its id. With no message in progress the default handling
// answers.
LResult CGridListCtrl::CommonGridHandling(unsigned message) {
    const Message* m = CurrentMessage();
    for (const MessageMap* map = &AGridListCtrl::ClassMessageMap(); map != nullptr && m != nullptr; map = map->base)
        for (const MessageEntry& e : map->entries)
            if (e.kind == EntryKind::Message && e.message == message) {
                Dispatch d;
                d.message = m;
                return e.call(*this, d);
            }
    return Default();
}

// Mouse coordinates are signed 16-bit halves, hence the casts to short: a low word of 0xFFFF is x
// = -1, not 65535. A click on the titles or below the last line leaves the hint standing.
LResult CGridListCtrl::OnLButtonDownInGrid(WParam, LParam l) {
    // A click on a line ends the format hint of the last edit.
    const Point at{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))};
    if (TableEditorHost* host = Host(); host != nullptr && ItemsArea().Contains(at) && HitTest(at) >= 0)
        host->HideEditHint();
    return CommonGridHandling(msg::LButtonDown);
}

LResult CGridListCtrl::OnGridScroll(WParam, LParam) {
    const unsigned message = CurrentMessage() != nullptr ? CurrentMessage()->id : msg::VScroll;
    if (TableEditorHost* host = Host())
        host->HideEditHint();
    // Taking the focus ends an open cell editor before the common grid moves the cells under it.
    if (!HasFocus())
        SetFocus();
    return CommonGridHandling(message);
}

// Walks the column edges, shifted left by the scroll position. With the area at 0, a scroll of 30
// and widths 100 and 80, the columns cover -30 to 69 and 70 to 149, so x = 70 is column 1 and x =
// 150 gives -1. A column of width 0 cannot be hit.
int CGridListCtrl::HeaderColumnAt(int x) const {
    int left = ItemsArea().left - GetScrollX();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const int right = left + GetColumnWidth(c);
        if (x >= left && x < right)
            return c;
        left = right;
    }
    return -1;
}

int CGridListCtrl::DrawGridCell(DrawContext& dc, CellDraw& cell) {
    if (!cellDrawing || !cell.focused || cell.subItem != CurrentColumn() || !FramesCurrentCell())
        return DrawCell(dc, cell);
    // The current cell: sunken, on the button face (the marked colour on a marked line),
    // its text dark and inset by two blanks.
    Color text = Rgb(8, 0, 0);
    Color back = SystemColor(syscolor::ButtonFace);
    Color markedText = 0;
    Color markedBack = 0;
    // The colours are written only when the line is marked; otherwise the defaults above stay in
    // force.
    if (OwnLineColours(cell.item, markedText, markedBack)) {
        text = markedText;
        back = markedBack;
    }
    const Rect& r = cell.rect;
    dc.FillRect(r, back);
    dc.SetTransparentText(true);
    dc.SetTextColor(text);
    // With a blank 4 pixels wide the inset is 8: a cell from 100 to 200 has its text between 108
    // and 192, or between 104 and 188 in column 0, where both edges move 4 to the left.
    const int inset = 2 * dc.MeasureText(" ").cx;
    const int shift = cell.subItem == 0 ? 4 : 0;
    const Rect t{r.left + inset - shift, r.top, r.right - inset - shift, r.bottom};
    dc.DrawText(GetItemText(cell.item, cell.subItem), t, dt::SingleLine | dt::VCenter | dt::NoPrefix | dt::EndEllipsis);
    // Drawn last, since the fill would cover it. The return value then tells the list that this
    // cell is finished.
    DrawSunkenCellFrame(dc, r);
    return kDrawSkip;
}

// Sends the messages of a real click, so selection, current column and the start of an edit follow
// the same path as with the mouse. Positions outside the grid and cells with an empty rectangle
// are ignored.
void CGridListCtrl::SelectCell(int line, int column) {
    if (line < 0 || line >= GetItemCount() || column < 0 || column >= GetColumnCount())
        return;
    if (TableEditorHost* host = Host())
        host->HideEditHint();
    const Rect cell = GetSubItemRect(line, column);
    if (cell.IsEmpty())
        return;
    // The bottom edge is exclusive, so the last pixel row is bottom - 1: a cell with left 50 and
    // bottom 38 is clicked at 52, 37.
    const Point at{cell.left + 2, cell.bottom - 1};
    Send(msg::LButtonDown, 0x0001, MakeLParam(at.x, at.y));
    Send(msg::LButtonUp, 0, MakeLParam(at.x, at.y));
}

// In a table editor the host's GridViewAll() decides whether Enter edits; any other parent allows
// it.
bool CGridListCtrl::EnterEdits() const {
    const TableEditorHost* host = Host();
    return host == nullptr || host->GridViewAll();
}

namespace {
bool g_cellFrameSuppressed = false;
}  // namespace

// Repaints nothing: the grids follow the switch at their next painting.
void SetCellFrameSuppressed(bool suppressed) { g_cellFrameSuppressed = suppressed; }
bool CellFrameSuppressed() { return g_cellFrameSuppressed; }

// The process-wide switch wins over the host's answer.
bool CGridListCtrl::FramesCurrentCell() const {
    if (g_cellFrameSuppressed)
        return false;
    const TableEditorHost* host = Host();
    return host == nullptr || host->GridViewAll();
}

// `text` and `back` are touched only when the result is true, so callers can preset their own
// colours. Asked during painting, so a changed mark shows once the line is redrawn.
bool CGridListCtrl::OwnLineColours(int line, Color& text, Color& back) const {
    const TableEditorHost* host = Host();
    const long data = LineData(line);
    if (host == nullptr || data == -1 || !host->IsLineMarked(data))
        return false;
    const LineColours c = colours_.Get();
    text = c.text;
    back = c.background;
    return true;
}

// Sorts out the keys while the grid itself has the focus; true means the key is used up. F2 is
// used up even without a current cell.
bool CGridListCtrl::PreTranslateMessage(Message& m) {
    if (m.id == msg::KeyDown && HasFocus()) {
        const int line = GetFocusedItem();
        TableEditorHost* host = Host();
        if (m.wParam == vk::F2) {
            if (CurrentColumn() >= 0 && line >= 0)
                BeginEdit(line, CurrentColumn());
            return true;
        }
        // Without a current cell Enter is an ordinary key.
        if (m.wParam == vk::Return && (CurrentColumn() < 0 || line < 0))
            return ReportList::PreTranslateMessage(m);
        if (m.wParam == vk::Escape && host != nullptr) {
            host->HideEditHint();
            // Delivered to the grid directly and reported as handled, so that no later translation
            // step gets the Escape.
            Send(m.id, m.wParam, m.lParam);
            return true;
        }
        if ((m.wParam == vk::Up || m.wParam == vk::Down) && host != nullptr)
            host->HideEditHint();
        if (host != nullptr && m.wParam != vk::Left && m.wParam != vk::Right && m.wParam != vk::Return) {
            // The table window's keys: the line commands are the grid's own.
            unsigned mods = 0;
            // A negative key state means that the key is held down.
            if (GetKeyState(vk::Control) < 0)
                mods |= mod::Control;
            if (GetKeyState(vk::Shift) < 0)
                mods |= mod::Shift;
            if (GetKeyState(vk::Menu) < 0)
                mods |= mod::Alt;
            const int command = TableAcceleratorCommand(static_cast<unsigned>(m.wParam), mods);
            // The range 34051 to 34057 holds copy, view key, paste, cut and insert. Delete (34009)
            // and the two mark commands lie outside and are not sent from here. The 1 in the high
            // word is the usual sign of an accelerator. The key itself still goes on to the common
            // grid below.
            if (command >= kCmdFloatCopy && command <= kCmdFloatInsert)
                Send(msg::Command, MakeWParam(static_cast<unsigned>(command), 1), 0);
        }
    }
    return AGridListCtrl::PreTranslateMessage(m);
}

// Built anew for each right click, since the states depend on the line and the host. The English
// texts stand where the command definitions give no others.
Menu CGridListCtrl::LineMenu(const TableEditorHost& host, bool lineMarked, bool lineCopied, bool hasData) {
    Menu menu;
    menu.AppendItem(kCmdFloatCut, "Cu&t\tCtrl+X");
    menu.AppendItem(kCmdFloatCopy, "&Copy\tCtrl+C");
    menu.AppendItem(kCmdFloatPaste, "&Paste\tCtrl+V");
    menu.AppendItem(kCmdTableDelete, "&Delete\tDel");
    menu.AppendItem(kCmdFloatInsert, "&Insert\tCtrl+I");
    menu.AppendSeparator();
    menu.AppendItem(kCmdViewKey, "View &Key\tCtrl+K");
    menu.AppendSeparator();
    menu.AppendItem(kCmdMarked, "&Marked");
    menu.AppendItem(kCmdUnmarked, "&Unmarked");
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(menu, nullptr);
    // In a read-only table View Key is the one command that can still be enabled.
    if (host.IsReadOnly()) {
        for (int id : {kCmdFloatCut, kCmdFloatCopy, kCmdFloatPaste, kCmdTableDelete, kCmdFloatInsert, kCmdMarked,
                       kCmdUnmarked})
            menu.Enable(id, false);
    } else {
        menu.Enable(kCmdFloatPaste, lineCopied);
        // Exactly one of Marked and Unmarked is enabled; a line without data counts as unmarked.
        const bool marked = hasData && lineMarked;
        menu.Enable(kCmdMarked, !marked);
        menu.Enable(kCmdUnmarked, marked);
    }
    menu.Enable(kCmdViewKey, !host.GetKeyDescription().empty() && host.GridViewAll());
    return menu;
}

LResult CGridListCtrl::OnRButtonDown(WParam w, LParam l) {
    TableEditorHost* host = Host();
    if (host == nullptr)
        return Default();
    const Point click{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))};
    if (click.y < ItemsArea().top) {
        // A column title: that column's help; between or past the titles nothing.
        menuPoint_ = ClientToScreen(click);
        if (const int column = HeaderColumnAt(click.x); column >= 0)
            host->ShowColumnHelp(column);
        return 0;
    }
    // The menu serves the selected line, which need not be the one under the pointer: this handler
    // does not move the selection.
    const int selected = GetNextSelected();
    if (selected < 0)
        return 0;
    const long data = LineData(selected);
    host->HideEditHint();
    const Point at{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))};
    menuPoint_ = ClientToScreen(at);
    (void)w;
    // Only over a line: a click below the last line shows nothing.
    if (HitTest(at) < 0)
        return 0;
    const Menu menu = LineMenu(*host, data != -1 && host->IsLineMarked(data), lineCopied_, data != -1);
    ++menusShown_;
    const int command = TrackPopupMenu(menu, *this, menuPoint_, true);
    if (command > 0) {
        // The chosen command is run here directly, so the grey state of its item is checked first.
        const Menu::Item* item = menu.FindCommand(command);
        if (item != nullptr && (item->flags & menuflag::Grayed) == 0)
            RunLineCommand(command);
    }
    return 0;
}

bool CGridListCtrl::RunLineCommand(int id) {
    TableEditorHost* host = Host();
    if (host == nullptr)
        return false;
    const int selected = GetNextSelected();
    const long data = LineData(selected);
    switch (id) {
        case kCmdFloatCut:
            // Set before the host acts. It enables Paste in later menus until ResetLineCopied is
            // called.
            lineCopied_ = true;
            host->CutLine();
            return true;
        case kCmdFloatCopy:
            lineCopied_ = true;
            host->CopyLine();
            return true;
        case kCmdFloatPaste:
            host->PasteLine();
            return true;
        case kCmdTableDelete:
            host->DeleteLine();
            return true;
        case kCmdFloatInsert:
            host->InsertLine();
            return true;
        case kCmdViewKey:
            // Tested again here because the command can also arrive by key, past the menu's grey
            // state.
            if (!host->GridViewAll())
                return false;
            host->ViewKey();
            // Cleared after the call, so the host can still read the point during ViewKey, and a
            // later call by key finds 0, 0.
            menuPoint_ = Point{0, 0};
            return true;
        case kCmdMarked:
        case kCmdUnmarked:
            if (selected < 0 || data == -1)
                return false;
            if (id == kCmdMarked)
                host->MarkLine(data);
            else
                host->UnmarkLine(data);
            // The mark lives with the host, so the list does not notice the change and has to be
            // told to repaint the line.
            RedrawItem(selected);
            return true;
        default:
            return false;
    }
}

// A line command that did nothing, such as Marked without a selected line, goes on to the common
// grid.
bool CGridListCtrl::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (RunLineCommand(id)) {
        result = 0;
        return true;
    }
    return AGridListCtrl::OnCommand(id, code, control, result);
}

bool CGridListCtrl::OnItemChanged(NotifyHeader& h, LResult&) {
    const auto& n = static_cast<ListViewNotify&>(h);
    if ((n.newState & lvis::Selected) == 0 || (n.oldState & lvis::Selected) != 0 || n.item < 0)
        return false;
    TableEditorHost* host = Host();
    // While the host shows a form instead of the full grid, the form follows the selection.
    // lineInForm_ keeps the same line from being loaded twice in a row, and the focus is then set
    // back to the grid.
    if (host != nullptr && !host->GridViewAll() && !host->GetKeyDescription().empty() && host->HasForm() &&
        n.item != lineInForm_) {
        host->ShowLineInForm(n.item);
        lineInForm_ = n.item;
        SetFocus();
    }
    if (Window* parent = Parent())
        parent->Send(kLinePositionMessage, static_cast<WParam>(LinePosition(n.item, GetItemCount())), 0);
    return false;  // the parent hears the change too
}

}  // namespace vorlaadm::tables
