/*
 * Shows the navigator's files as a sortable, draggable list and turns clicks, keys, menu choices
 * and drops into TableNavigator calls. A line's item data carries its file index, so Sort has to
 * move texts and data together, or later actions would reach another file. FileMenu asks the
 * navigator about the selected lines, and OnRButtonDown runs the choice. A drag passes from
 * OnBeginDrag through OnMouseMove to OnLButtonUp, which hands the remembered file to DropOn.
 * Without a navigator the list still displays and selects, but file actions do nothing.
 */
#include "vorlaadm/tables/controls/CFileListCtrl.h"

#include <algorithm>
#include <cctype>

#include "commands/CommandDefs.h"
#include "core/ClientSettings.h"
#include "forms/MainStatusBar.h"
#include "platform/win/Keys.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/WindowShapes.h"
#include "vorlaadm/tables/controls/CEditCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {
namespace {

std::string FoldedName(std::string name) {
    // Trailing spaces and case do not count, so "Rates  " and "rates" compare as equal names.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string LockStateIcon(int icon) {
    std::string path;
    // Icon 510, for example, gives Icon510.png under Bmp.
    MakeCommonPath(path, {"Bmp", "Icon" + std::to_string(icon) + ".png"});
    return path;
}

bool FileLineBefore(const NavFileLine& a, const NavFileLine& b, int mode) {
    switch (mode) {
        case 0: return FoldedName(a.name) < FoldedName(b.name);
        case 1: return a.description < b.description;
        // Date and time are fixed-width digits with the largest unit first, so comparing the
        // joined texts orders by time.
        case 2: return a.serverDate + a.serverTime < b.serverDate + b.serverTime;
        case 3: return a.size < b.size;  // digit strings as text: "100" before "99"
        // The comparison is reversed: lines with "Y" come first, then "O", then "N".
        case 4: return a.lockState > b.lockState;
        case 5: return a.localTime > b.localTime;
        default: return false;
    }
}

const MessageMap& CFileListCtrl::ClassMessageMap() {
    static const MessageMap map{&ReportList::ClassMessageMap(),
                                {
                                    MapMessage(msg::RButtonDown, &CFileListCtrl::OnRButtonDown),
                                    MapMessage(msg::LButtonDown, &CFileListCtrl::OnLButtonDown),
                                    MapMessage(msg::KeyDown, &CFileListCtrl::OnKeyDown),
                                    MapMessage(msg::MenuSelect, &CFileListCtrl::OnMenuSelect),
                                    MapMessage(msg::LButtonDblClk, &CFileListCtrl::OnDoubleClick),
                                    MapReflectNotify(notify::ListItemChanged, &CFileListCtrl::OnItemChanged),
                                    MapReflectNotify(notify::ListColumnClick, &CFileListCtrl::OnColumnClick),
                                    MapReflectNotify(notify::ListBeginDrag, &CFileListCtrl::OnBeginDrag),
                                    MapMessage(msg::MouseMove, &CFileListCtrl::OnMouseMove),
                                    MapMessage(msg::LButtonUp, &CFileListCtrl::OnLButtonUp),
                                }};
    return map;
}

std::vector<int> CFileListCtrl::SelectedLines() const {
    std::vector<int> lines;
    for (int line = GetNextSelected(); line != -1; line = GetNextSelected(line))
        lines.push_back(line);
    return lines;
}

// Item data is unsigned; going through the signed type of the same width lets a stored -1 come
// back as -1.
long CFileListCtrl::FileIndex(int line) const { return static_cast<long>(static_cast<std::intptr_t>(GetItemData(line))); }

Menu CFileListCtrl::FileMenu() const {
    Menu menu;
    // Items start greyed, so the early return without navigator or selection gives a menu with
    // nothing to choose.
    menu.AppendItem(kCmdNavEdit, "&Edit", menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kCmdGet, "&Get", menuflag::Grayed);
    menu.AppendItem(kCmdCheckOut, "Check &out", menuflag::Grayed);
    menu.AppendItem(kCmdCheckIn, "Check &in", menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kCmdLock, "&Lock", menuflag::Grayed);
    menu.AppendItem(kCmdUnlock, "&Unlock", menuflag::Grayed);
    menu.AppendItem(kCmdRefresh, "&Refresh", menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kCmdShowDif, "Show &differences", menuflag::Grayed);
    menu.AppendItem(kCmdShowHistory, "Show &history", menuflag::Grayed);
    menu.AppendSeparator();
    menu.AppendItem(kCmdShowLog, "Show lo&g", menuflag::Grayed);
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(menu, nullptr);
    const std::vector<int> lines = SelectedLines();
    if (navigator_ == nullptr || lines.empty())
        return menu;
    menu.Enable(kCmdGet, true);
    // One free line is enough for Check out and Lock, and one locked by this user for Check in,
    // Unlock and Refresh, but Edit needs a local copy of every selected line. With one free line
    // and one own locked line, both groups are enabled.
    bool anyFree = false;
    bool anyMine = false;
    bool allLocal = true;
    for (int line : lines) {
        const long file = FileIndex(line);
        anyFree = anyFree || navigator_->IsFree(line, file);
        anyMine = anyMine || navigator_->IsLockedByMe(line, file);
        allLocal = allLocal && navigator_->HasLocalCopy(file);
    }
    menu.Enable(kCmdCheckOut, anyFree);
    menu.Enable(kCmdLock, anyFree);
    menu.Enable(kCmdCheckIn, anyMine);
    menu.Enable(kCmdUnlock, anyMine);
    menu.Enable(kCmdRefresh, anyMine);
    menu.Enable(kCmdNavEdit, allLocal);
    // Differences, history and log concern a single file, so two selected lines leave them greyed.
    const bool one = lines.size() == 1;
    menu.Enable(kCmdShowDif, one && allLocal);
    menu.Enable(kCmdShowHistory, one && navigator_->DirectoryKeepsHistory());
    menu.Enable(kCmdShowLog, one && navigator_->DirectoryKeepsHistory());
    return menu;
}

LResult CFileListCtrl::OnRButtonDown(WParam, LParam l) {
    if (GetSelectedCount() == 0) {
        // Nothing selected: the last line becomes selected, and no menu shows.
        if (const int last = GetItemCount() - 1; last >= 0)
            SetItemState(last, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
        return 0;
    }
    // Mouse coordinates are signed 16-bit values: 0xFFF8 must read as -8, not 65528.
    const Point at{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))};
    if (HitTest(at) < 0)
        return 0;
    const Menu menu = FileMenu();
    const int command = TrackPopupMenu(menu, *this, ClientToScreen(at), true);
    // A greyed item is refused here as well, so the navigator gets just what FileMenu enabled.
    if (const Menu::Item* item = command > 0 ? menu.FindCommand(command) : nullptr)
        if ((item->flags & menuflag::Grayed) == 0 && navigator_ != nullptr)
            navigator_->RunFileCommand(command);
    return 0;
}

LResult CFileListCtrl::OnLButtonDown(WParam, LParam) {
    // Default goes first, since the list's own click handling decides what is selected.
    const LResult r = Default();
    // A click that leaves nothing selected selects the last line.
    if (GetSelectedCount() == 0)
        if (const int last = GetItemCount() - 1; last >= 0)
            SetItemState(last, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
    return r;
}

LResult CFileListCtrl::OnKeyDown(WParam key, LParam) {
    if (key == 'A' && GetKeyState(vk::Control) < 0 && navigator_ != nullptr) {
        navigator_->SelectAll();
        return 0;
    }
    return Default();
}

LResult CFileListCtrl::OnMenuSelect(WParam wp, LParam) {
    const LResult r = Default();
    MainStatusBar* bar = GetMainStatusBar();
    if (bar == nullptr)
        return r;
    // A high word of 0xFFFF is how Windows reports that the menu has closed.
    if (HighWord(wp) == 0xFFFF) {
        bar->OnMenuClosed();
        return r;
    }
    // The item's command name is its hint key.
    CommandDefs* defs = GetCommandDefs();
    if (const CommandEntry* entry = defs != nullptr ? defs->FindEntryById(static_cast<int>(LowWord(wp))) : nullptr)
        bar->OnMenuItemHighlighted(entry->name);
    return r;
}

bool CFileListCtrl::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // The range 34029 to 34040 also takes in Edit, history and log, whose ids lie between Get and
    // Show differences.
    if (navigator_ != nullptr && id >= kCmdGet && id <= kCmdShowDif) {
        navigator_->RunFileCommand(id);
        result = 0;
        return true;
    }
    return ReportList::OnCommand(id, code, control, result);
}

LResult CFileListCtrl::OnDoubleClick(WParam, LParam) {
    const LResult r = Default();
    // With several lines selected, the first of them is edited; with none, the result is -1 and
    // nothing is opened.
    const int line = GetNextSelected();
    if (navigator_ != nullptr && line >= 0)
        navigator_->EditFile(FileIndex(line), line);
    return r;
}

bool CFileListCtrl::OnItemChanged(NotifyHeader& h, LResult&) {
    const auto& n = static_cast<ListViewNotify&>(h);
    // Notices that change no state are dropped, so the buttons are not recomputed for them.
    if (navigator_ == nullptr || n.item < 0 || n.newState == n.oldState)
        return false;
    // The line selected last decides whether Edit is enabled; losing selection leaves that as it
    // was and refreshes just the check-out and check-in buttons.
    if ((n.newState & lvis::Selected) != 0)
        navigator_->EnableEdit(navigator_->HasLocalCopy(FileIndex(n.item)));
    navigator_->UpdateCheckOutButtons();
    navigator_->UpdateCheckInButtons();
    return false;
}

bool CFileListCtrl::OnColumnClick(NotifyHeader& h, LResult&) {
    Sort(static_cast<ListViewNotify&>(h).subItem);
    return true;
}

void CFileListCtrl::Sort(int column) {
    sortMode_ = column;
    if (navigator_ == nullptr || !navigator_->HasCurrentDirectory())
        return;
    struct Row {
        std::vector<std::string> texts;
        std::uintptr_t data;
        const NavFileLine* file;
    };
    // Rows are copied out whole first, since writing in place would overwrite lines still to be
    // read.
    std::vector<Row> rows;
    const int columns = GetColumnCount();
    for (int line = 0; line < GetItemCount(); ++line) {
        Row row{{}, GetItemData(line), navigator_->File(FileIndex(line))};
        for (int c = 0; c < columns; ++c)
            row.texts.push_back(GetItemText(line, c));
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) {
        // Lines whose file the navigator does not know go last; two such lines count as equal, as
        // the sort's ordering rules require.
        if (a.file == nullptr || b.file == nullptr)
            return a.file != nullptr;
        return FileLineBefore(*a.file, *b.file, column);
    });
    for (std::size_t line = 0; line < rows.size(); ++line) {
        for (int c = 0; c < columns; ++c)
            SetItemText(static_cast<int>(line), c, rows[line].texts[static_cast<std::size_t>(c)]);
        SetItemData(static_cast<int>(line), rows[line].data);
    }
    Invalidate();
    SetFocus();
}

bool CFileListCtrl::OnBeginDrag(NotifyHeader& h, LResult&) {
    const int line = static_cast<ListViewNotify&>(h).item;
    // A second begin during a drag, or a line outside the list, starts nothing.
    if (dragging_ || line < 0 || line >= GetItemCount())
        return true;
    dragFile_ = FileIndex(line);
    dragLine_ = line;
    underCursor_ = nullptr;
    // Capture keeps mouse moves and the button's release coming here while the cursor is over
    // other windows; without it the drop would be missed.
    SetCapture();
    const Rect item = GetSubItemRect(line, 0);
    BeginDragImage(line, Point{8, 8}, ClientToScreen(Point{item.left + 8, item.top + 8}));
    dragging_ = true;
    return true;
}

LResult CFileListCtrl::OnMouseMove(WParam, LParam l) {
    if (!dragging_)
        return Default();
    // Message coordinates are relative to this list even outside it, while the drag image and
    // WindowFromPoint need screen positions.
    const Point screen = ClientToScreen(Point{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))});
    MoveDragImage(screen);
    underCursor_ = WindowFromPoint(screen);
    return 0;
}

LResult CFileListCtrl::OnLButtonUp(WParam, LParam l) {
    if (!dragging_)
        return Default();
    ReleaseCapture();
    dragging_ = false;
    EndDragImage();
    const Point screen = ClientToScreen(Point{static_cast<short>(LowWord(l)), static_cast<short>(HighWord(l))});
    Window* target = WindowFromPoint(screen);
    auto* frame = dynamic_cast<MdiFrame*>(TopLevel());
    // The drag state is copied and cleared before DropOn, so navigator code run from there finds
    // no drag in progress.
    const long file = dragFile_;
    const int line = dragLine_;
    dragFile_ = -1;
    dragLine_ = -1;
    underCursor_ = nullptr;
    DropOn(target, frame != nullptr ? frame->MdiClient() : nullptr, file, line);
    return 0;
}

void CFileListCtrl::DropOn(Window* target, Window* mdiClient, long fileIndex, int line) {
    if (navigator_ == nullptr || target == nullptr)
        return;
    if (dynamic_cast<CGridListCtrl*>(target) != nullptr || dynamic_cast<CEditCtrl*>(target) != nullptr) {
        // The grid or text was hit, so the editor is its parent; a parent that is no table host
        // ends the drop without action.
        if (Window* editor = target->Parent(); TableHostOf(editor) != nullptr)
            navigator_->OpenInEditor(*editor, fileIndex, line);
        return;
    }
    if (TableHostOf(target) != nullptr) {
        navigator_->OpenInEditor(*target, fileIndex, line);
        return;
    }
    // The target is not null here, so a missing MDI client cannot match.
    if (target == mdiClient)
        navigator_->EditFile(fileIndex, line);
}

}  // namespace vorlaadm::tables
