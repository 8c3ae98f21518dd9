/*
 * Connects list panes inside a splitter to the dialog that owns the splitter. The grid does no
 * editing itself: a begin-edit request or a new selection is packed up and sent to the dialog,
 * found as the parent of the parent. The files view is a plain window that creates its file list
 * as a child and keeps it as large as its own client area. CreateView has to succeed before a view
 * has a window to work with.
 */
#include "vorlaadm/tables/controls/SplitListViews.h"

#include "core/TextTable.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

using namespace vorla::win;

namespace vorlaadm::tables {

// --- CDialogSplitter ----------------------------------------------------------------------

Window* CDialogSplitter::GetActivePane(SplitterPanePos* pos) {
    Window* focus = Window::Focus();
    if (focus == nullptr)
        return nullptr;
    // Focus outside the splitter's panes gives no position; the caller's pos is then left
    // untouched, as it is when nothing has the focus.
    const std::optional<SplitterPanePos> at = PaneOf(*focus);
    if (!at)
        return nullptr;
    if (pos != nullptr)
        *pos = *at;
    return focus;
}

// --- CGridListView ------------------------------------------------------------------------

const MessageMap& CGridListView::ClassMessageMap() {
    static const MessageMap map{&AGridListCtrl::ClassMessageMap(),
                                {
                                    MapReflectNotify(notify::RightClick, &CGridListView::OnRightClick),
                                    MapReflectNotify(notify::ListItemChanged, &CGridListView::OnItemChanged),
                                }};
    return map;
}

bool CGridListView::CreateView(Window& splitter, int id, const Rect& rect) {
    if (!Create("reportlist", "",
                style::Child | style::Visible | style::Border | style::TabStop | style::ReportView | style::ReportSingleSel |
                    style::ReportShowSelAlways | style::ReportNoSortHeader,
                rect, &splitter, id))
        return false;
    SetGridLines(true);
    return true;
}

Window* CGridListView::Dialog() const {
    Window* splitter = Parent();
    // Relies on the nesting view, splitter, dialog. Placing another window between them would send
    // the private messages to the wrong receiver.
    return splitter != nullptr ? splitter->Parent() : nullptr;
}

void CGridListView::BeginEdit(int line, int column) {
    Window* dialog = Dialog();
    if (dialog == nullptr || line < 0 || column < 0)
        return;
    // The structure lives on this stack frame and the message carries its address, so it has to be
    // sent and not posted, and the dialog must not keep the pointer.
    GridDispInfo info;
    info.from = Handle();
    info.idFrom = Id();
    info.code = kViewBeginLabelEdit;
    info.item = line;
    info.subItem = column;
    info.text = GetItemText(line, column);
    dialog->Send(kViewBeginEditMessage, reinterpret_cast<WParam>(&info), 0);
}

bool CGridListView::PreTranslateMessage(Message& m) {
    // F2 edits as Enter does; the common grid moves the column with the arrows.
    if (m.id == msg::KeyDown && m.wParam == vk::F2 && HasFocus()) {
        const int line = GetFocusedItem();
        if (CurrentColumn() >= 0 && line >= 0)
            BeginEdit(line, CurrentColumn());
        // F2 is consumed even when there is no current cell to edit, so the base class does not
        // see it while this grid has the focus.
        return true;
    }
    return AGridListCtrl::PreTranslateMessage(m);
}

bool CGridListView::FramesCurrentCell() const { return !CellFrameSuppressed(); }

void CGridListView::OnRightClick(NotifyHeader&, LResult& result) { result = 0; }

void CGridListView::OnItemChanged(NotifyHeader& header, LResult& result) {
    auto& n = static_cast<ListViewNotify&>(header);
    result = 0;
    // Acts only on the change from unselected to selected. Losing the selection, or a change to
    // another state of a line that was already selected, sends nothing.
    if ((n.newState & lvis::Selected) == 0 || (n.oldState & lvis::Selected) != 0)
        return;
    // The dialog gets the address of result, but the value returned by Send is assigned afterwards
    // and is the one that stands.
    if (Window* dialog = Dialog())
        result = dialog->Send(kViewLineSelectedMessage, reinterpret_cast<WParam>(&n), reinterpret_cast<LParam>(&result));
}

// --- CListViewEx --------------------------------------------------------------------------

bool CListViewEx::CreateView(Window& splitter, int id, const Rect& rect, std::uint32_t styles) {
    return Create("reportlist", "", style::Child | style::Visible | style::Border | styles, rect, &splitter, id);
}

// --- CFilesView ---------------------------------------------------------------------------

CFilesView::CFilesView() : files_(std::make_unique<CFileListCtrl>()) {}
// Defined here, where CFileListCtrl is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the list.
CFilesView::~CFilesView() = default;

const MessageMap& CFilesView::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CFilesView::OnSize),
                                }};
    return map;
}

bool CFilesView::CreateView(Window& splitter, int id, const Rect& rect) {
    if (!Create("generic", "", style::Child | style::Visible | style::Border, rect, &splitter, id))
        return false;
    if (!files_->Create("reportlist", "",
                        style::Child | style::Visible | style::Border | style::ReportView | style::ReportShowSelAlways,
                        ClientRect(), this, kFilesListId)) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_CREATE_LIST", "");
        // Takes the half-built view down again, so a false return leaves no empty pane window in
        // the splitter.
        Destroy();
        return false;
    }
    return true;
}

LResult CFilesView::OnSize(WParam, LParam) {
    // A size message can arrive before the list's window has been created, hence the check.
    if (files_->IsWindow())
        files_->Move(ClientRect());
    return Default();
}

}  // namespace vorlaadm::tables
