/*
 * Runs the window that lists the server's tables by library and directory and lets the user fetch,
 * lock, edit, check in and compare them. The tree and the list are views of model_: their item
 * data holds indexes into it, library_ and directory_ name what is shown, and lines_ copies the
 * shown rows for the enabling rules. Buttons, menu commands and keys lead to methods that pass the
 * chosen rows to the model, report the outcome and redraw. The first locked table seen starts a
 * timer that looks for ending locks. A child frame hosts the dialog and is registered with the
 * main frame.
 */
#include "vorlaadm/tables/navigator/NavigatorDlg.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commands/HelpTopics.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "shell/ABaseApp.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/fs/Files.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Images.h"
#include "platform/win/Keys.h"
#include "vorlaadm/config/AdminDialogs.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/BrowseDlg.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/CShowDifferencesDlg.h"
#include "vorlaadm/tables/editor/CTable.h"
#include "vorlaadm/tables/navigator/TableCompare.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables {

using namespace vorla::win;

namespace {

namespace fs = std::filesystem;

// Every table editor window of the main frame.
template <class F>
void ForEachTableEditor(Window* window, F&& f) {
    // Without a main frame the start window is null and no editor is visited; saveEditors then
    // answers true and editorChanged false.
    if (window == nullptr)
        return;
    for (Window* child : window->Children()) {
        if (auto* table = dynamic_cast<CTable*>(child))
            f(*table);
        ForEachTableEditor(child, f);
    }
}

Window* MainWindow() { return vorla::admin::GetAdminMainFrame(); }

// A table window's title: the table's description, its library, directory and name.
std::string EditorTitle(const NavFileEntry& e) {
    return e.description + "  ( " + e.library + "\\" + e.directory + "  -   " + e.fileName + " )";
}


// A directory node's item data: the library index and, above it, the directory index + 1.
constexpr std::uintptr_t kDirectoryShift = 16;
// The library index takes the low 16 bits and must stay below 65536. Library 2 with directory 3
// gives 2 + 4 * 65536 = 262146. A library node passes directory -1, which leaves the upper part 0,
// so it cannot be mistaken for a directory node. OnTreeSelChanged takes the number apart again.
std::uintptr_t DirectoryData(int library, int directory) {
    return static_cast<std::uintptr_t>(library) | (static_cast<std::uintptr_t>(directory + 1) << kDirectoryShift);
}

// The server's time of a table as the list shows it: the workstation's date and time of
// the server's stamp, or the two texts as sent when they are no stamp.
std::string ShownServerTime(std::string date, std::string time, long long offset) {
    // `date` and `time` are taken by value because this call rewrites them in place.
    vorla::admin::FormatServerDateTime(date, time, offset);
    return date + " " + time;
}

// The lock column: the end of the lock (its first fourteen digits) for a locked table,
// as time and date.
std::string ShownLock(const NavFileEntry& e, long long offset) {
    // The length test protects the cuts below, as substr throws when it starts behind the end of
    // the text. The first eight characters are the date, the next six the time.
    if ((e.lockState != "Y" && e.lockState != "O") || e.lockedBy.size() < 14)
        return {};
    std::string date = e.lockedBy.substr(0, 8), time = e.lockedBy.substr(8, 6);
    vorla::admin::FormatServerDateTime(date, time, offset);
    return time + " " + date;
}

// Without a text table the attribute's name serves as the text. SetFindCaption and the Find
// button's handler both come through here, so their comparison of captions holds in that case too.
std::string NavigatorText(std::string_view control, std::string_view attribute) {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText("Navigator", control, attribute, "") : std::string(attribute);
}

std::string TrimSize(const std::string& size) {
    // "00012340" becomes "12340". A size of nothing but zeros and blanks, or an empty one, becomes
    // "0", so the formatting gets a digit in any case.
    const std::size_t at = size.find_first_not_of("0 ");
    std::string digits = at == std::string::npos ? "0" : size.substr(at);
    return vorla::admin::FormatByteCount(digits);
}

}  // namespace

// Searches the name and the description, row by row from the given cell on, and returns the row of
// the first hit or -1. The result says nothing about the column, so a caller that wants the next
// hit goes on with the next row.
int SearchRows(const std::vector<std::array<std::string, 2>>& rows, int row, int column, const std::string& text,
               bool matchCase, bool wholeWord) {
    if (text.empty())
        return -1;
    const std::string wanted = matchCase ? text : picklists::FoldCaseUnlessExact(text, false);
    // A negative row starts at row 0. The start column applies to the start row alone; the rows
    // after it are searched from their first cell.
    for (int r = std::max(0, row); r < static_cast<int>(rows.size()); ++r)
        for (int c = r == row ? std::max(0, column) : 0; c < 2; ++c) {
            const std::string& cell = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const std::string folded = matchCase ? cell : picklists::FoldCaseUnlessExact(cell, false);
            if (wholeWord ? vorla::admin::MatchWholeWord(folded, wanted, false) != 0
                          : folded.find(wanted) != std::string::npos)
                return r;
        }
    return -1;
}

// The comma expression registers the templates before the base class is handed the template's
// name; the base is constructed before the body runs, so the body would be too late for it.
CNavigatorDlg::CNavigatorDlg(Window* parent)
    : ABaseDialog(parent, "Navigator", (RegisterNavigatorTemplates(), kNavigatorTemplate)) {
    for (int id : {kGet, kCheckOut, kRefresh, kCheckIn, kEdit, kCheckAll, kPrint, kFind, kCancel, kHelp})
        AddButton(id);
    SetPlacementMode(0);
}

CNavigatorDlg::~CNavigatorDlg() {
    // The tree is cut off from its owner first, so a selection change while the windows are taken
    // down no longer calls into a dialog that is being destroyed.
    tree_.SetOwner(nullptr);
    // The history windows were given a pointer to this dialog and have no parent window that would
    // close them, so they are destroyed here, while the dialog still exists.
    for (auto& h : histories_)
        if (h->IsWindow())
            h->Destroy();
    histories_.clear();
    // An empty code tells the main frame and its status bar that no library is connected any more.
    // A dialog that has no window skips this.
    if (IsWindow())
        LibraryChanged("");
    vorla::requests::C1401Request::Instance().ClearLists();
}

const MessageMap& CNavigatorDlg::ClassMessageMap() {
    static const MessageMap map{&ABaseDialog::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CNavigatorDlg::OnSize),
                                    MapMessage(msg::Timer, &CNavigatorDlg::OnTimer),
                                    MapMessage(kNavReload, &CNavigatorDlg::OnReloadMessage),
                                    MapMessage(kNavSelectLibrary, &CNavigatorDlg::OnSelectLibraryMessage),
                                    MapMessage(kNavReloadLibraries, &CNavigatorDlg::OnReloadLibrariesMessage),
                                }};
    return map;
}

// The order matters: the model gets its callbacks before the first request, the libraries are
// loaded before the panes are made, and the tree is filled once both panes exist. A failure on the
// way ends the dialog and returns false; CreateNavigator checks IsEnded and then drops the dialog.
bool CNavigatorDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        SetWindowIconFile(*this, icons.front());
    model_.ask = [this](const std::string& key, const std::string& path) {
        return vorla::ShowMessage(this, key, "s", {path});
    };
    model_.saveEditors = [](const std::string& path) {
        bool saved = true;
        ForEachTableEditor(MainWindow(), [&](CTable& table) {
            // The address of `path` travels in the message, which works because Send returns only
            // after the editor has answered. An answer of 0 means not saved. The walk goes on
            // after a refusal, so the other editors of the same file are still asked.
            if (table.FilePath == path && table.Send(kTableCheckedIn, reinterpret_cast<WParam>(&path), 0) == 0)
                saved = false;
        });
        return saved;
    };
    model_.editorChanged = [](const std::string& path) {
        bool changed = false;
        // Once one editor with unsaved changes is found, the remaining ones are no longer
        // examined.
        ForEachTableEditor(MainWindow(), [&](CTable& table) { changed = changed || (table.FilePath == path && !table.IsSaved()); });
        return changed;
    };
    model_.lockRenewed = [this](const NavPosition& at, TablesNavigatorModel::Outcome outcome,
                                vorla::requests::RequestResult& out) {
        if (outcome == TablesNavigatorModel::Outcome::RequestFailed)
            vorla::ShowRequestError(this, out, true);
        // The table's line, when its directory is the one shown, takes the new lock.
        const int line = at[0];
        // `at` holds line, file, library and directory, and the list may have been filled anew
        // since it was made. The line is redrawn only if the same directory is shown and the row
        // still carries the same file index; otherwise a lock held by this user just makes sure
        // the watch runs.
        if (at[2] == library_ && at[3] == directory_ && line >= 0 && line < list_.GetItemCount() &&
            static_cast<int>(list_.GetItemData(line)) == at[1]) {
            AfterRow(line);
            UpdateCheckOutButtons();
            UpdateCheckInButtons();
        } else if (const NavFileEntry* e = model_.File(at); e != nullptr && e->lockState == "Y") {
            StartLockWatch();
        }
    };
    warningSeconds_ = ReadWarningTimeOut() * 60;
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.LoadLibraries(GetStaffUser());
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        EndDialog(2);
        return false;
    }
    const Rect client = ClientRect();
    if (!tree_.CreateTree(*this, kTreeId, Rect{0, 0, client.Width() / 3, client.Height()}) ||
        !list_.Create("reportlist", "",
                      style::Child | style::Visible | style::ReportView | style::ReportShowSelAlways | style::Border,
                      Rect{0, 0, client.Width() / 2, client.Height()}, this, kListId)) {
        EndDialog(2);
        return false;
    }
    // The owner is set now that both panes exist: OnTreeSelChanged fills the list and reads its
    // rows.
    tree_.SetOwner(this);
    list_.SetNavigator(this);
    list_.SetFont(WindowFont());
    // A file's picture tells its lock state: free, locked by this user, by another.
    list_.SetSmallImages({LockStateIcon(510), LockStateIcon(501), LockStateIcon(506)});
    // The tree's icons 502 and 507 (a node, the selected node) under picture ids of their
    // own: the program's picture 507 is a cell of the wait indicator.
    constexpr int kTreeIcon = 95020;
    constexpr int kTreeIconSelected = 95070;
    // The two ids are tested first, so pictures already registered under them are not added a
    // second time.
    if (!HasImage(kTreeIcon))
        AddImageFile(kTreeIcon, LockStateIcon(502));
    if (!HasImage(kTreeIconSelected))
        AddImageFile(kTreeIconSelected, LockStateIcon(507));
    tree_.SetImageList({kTreeIcon, kTreeIconSelected});
    const char* const kColumns[] = {"FileName", "Description", "ServerTime", "Size", "Locked", "LocalTime"};
    // Until a directory is shown: a sixth of the list for the name, more for the
    // description, the rest in four.
    const int r = list_.ClientRect().Width();
    // With r = 600, a sixth is 100 and a = (600 - 200) / 4 = 100. The columns become 90, 130, 100,
    // 80, 100 and 100, which is 600 again: what the name and the size give up goes to the
    // description. Layout replaces these widths.
    const int a = (r - 2 * (r / 6)) / 4;
    const int kInitialWidths[] = {r / 6 - 10, r / 6 + 30, a, a - 20, a, a};
    for (int c = 0; c < 6; ++c)
        list_.InsertColumn(c, NavigatorText("ColCaption", kColumns[c]), std::max(0, kInitialWidths[c]),
                           c == 3 ? 1 : 0);
    if (!FillLibraryTree()) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_CREATE_TREE", "");
        EndDialog(2);
        return false;
    }
    for (int id : {kCheckOut, kCheckIn, kEdit, kCheckAll, kPrint, kGet, kFind, kRefresh})
        EnableButton(id, false);
    Layout();
    return true;
}

LResult CNavigatorDlg::OnSize(WParam w, LParam l) {
    (void)w;
    (void)l;
    const LResult r = Default();
    // A size message can arrive before OnInitDialog has made the panes, or after it has failed to.
    if (tree_.IsWindow() && list_.IsWindow())
        Layout();
    return r;
}

// Places everything from the client area and the size of the Cancel button. With a client width of
// 1030 and a button width of 100, the buttons start at 920, the tree spans 10 to 235 and the list
// 239 to 910. It is also called when another directory is chosen, because the column widths depend
// on the library.
void CNavigatorDlg::Layout() {
    Window* cancel = Item(kCancel);
    if (cancel == nullptr)
        return;
    const Rect client = ClientRect();
    const Rect button = cancel->WindowRect();
    const int bw = button.Width(), bh = button.Height();
    const int x = client.Width() - bw - 10;
    const int paneWidth = std::max(40, client.Width() - bw - 30);
    const int paneHeight = std::max(40, client.Height() - 15);
    const int treeWidth = paneWidth / 4;
    tree_.Move(Rect{10, 10, 10 + treeWidth, 10 + paneHeight});
    list_.Move(Rect{10 + treeWidth + 4, 10, 10 + paneWidth, 10 + paneHeight});
    // These stand from the top down in this order, five pixels apart. Help and Cancel are placed
    // from the bottom edge instead.
    const int order[] = {kGet, kCheckOut, kRefresh, kCheckIn, kEdit, kCheckAll, kPrint, kFind};
    for (int k = 0; k < 8; ++k)
        if (Window* b = Item(order[k]))
            b->Move(Rect{x, 10 + k * (bh + 5), x + bw, 10 + k * (bh + 5) + bh});
    if (Window* help = Item(kHelp))
        help->Move(Rect{x, client.Height() - bh - 5, x + bw, client.Height() - 5});
    cancel->Move(Rect{x, client.Height() - 2 * bh - 10, x + bw, client.Height() - bh - 10});
    // Read after the list has been moved, so the columns are cut from its new width and not from
    // the old one.
    const int w = list_.ClientRect().Width();
    int widths[] = {w / 4, w / 4, w / 8, w / 8 - 15, w / 8 + 10, w / 8 + 5};
    // The server's error tables have no descriptions.
    if (library_ >= 0 && library_ < static_cast<int>(model_.Libraries().size()) &&
        model_.Libraries()[static_cast<std::size_t>(library_)].code == kErrorTablesLibrary) {
        const int errorWidths[] = {w / 3 - 10, 0, w / 6, w / 6 - 40, w / 6 + 35, 2 * (w / 6)};
        std::copy(std::begin(errorWidths), std::end(errorWidths), std::begin(widths));
    }
    // A width of 0 hides the column and must stay 0. The others are raised to at least 20, which
    // also catches the negative results the subtractions give in a very narrow window.
    for (int c = 0; c < 6; ++c)
        list_.SetColumnWidth(c, widths[c] == 0 ? 0 : std::max(20, widths[c]));
}

bool CNavigatorDlg::FillLibraryTree() {
    tree_.DeleteAllItems();
    // The old indexes mean nothing once the libraries have been read again, so no library and no
    // directory is current until a node is chosen.
    library_ = directory_ = -1;
    auto& libraries = model_.Libraries();
    if (libraries.empty())
        return false;
    for (int i = 0; i < static_cast<int>(libraries.size()); ++i) {
        const TreeItem node = tree_.InsertItem(libraries[static_cast<std::size_t>(i)].name);
        tree_.SetItemData(node, DirectoryData(i, -1));
        tree_.SetItemImages(node, 0, 1);
        tree_.SetItemBold(node, true);
        // Marks the node as having children although none are inserted yet; its directories are
        // read when the library is first chosen. LoadLibrary then sets the mark to what it really
        // found.
        tree_.SetItemHasChildren(node, true);
        // Every library but the last gets its folder of working copies now; the last one's
        // comes with its first fetched file.
        const std::string& code = libraries[static_cast<std::size_t>(i)].code;
        // The code comes from the server and becomes the name of a folder on this machine, so one
        // that fails the name check gets no folder.
        if (i + 1 < static_cast<int>(libraries.size()) && IsSafeServerName(code)) {
            std::string folder;
            MakeProfileProgramPath(folder, {"files", code});
        }
    }
    return true;
}

// Finds the node by its item data and not by its caption, so two libraries of the same name are
// told apart. The result is 0 when there is no such node.
TreeItem CNavigatorDlg::LibraryNode(int library) const {
    for (TreeItem node = tree_.GetRootItem(); node != 0; node = tree_.GetNextSibling(node))
        if (tree_.GetItemData(node) == DirectoryData(library, -1))
            return node;
    return 0;
}

// Directory nodes exist once LoadLibrary has inserted them. For a library that is not loaded, or
// not in the tree, the result is 0.
TreeItem CNavigatorDlg::DirectoryNode(int library, int directory) const {
    const TreeItem parent = LibraryNode(library);
    for (TreeItem node = parent != 0 ? tree_.GetChildItem(parent) : 0; node != 0; node = tree_.GetNextSibling(node))
        if (tree_.GetItemData(node) == DirectoryData(library, directory))
            return node;
    return 0;
}

void CNavigatorDlg::OnTreeSelChanged(TreeViewNotify& notice) {
    // There may be no new item, for instance when the nodes are deleted; the current library and
    // directory then stay as they are.
    if (notice.newItem == 0)
        return;
    const std::uintptr_t data = tree_.GetItemData(notice.newItem);
    // Undoes DirectoryData: 262146 gives library 2 in the low 16 bits and 4 - 1 = directory 3
    // above them. A library node gives directory -1.
    const int library = static_cast<int>(data & ((std::uintptr_t{1} << kDirectoryShift) - 1));
    const int directory = static_cast<int>(data >> kDirectoryShift) - 1;
    if (library < 0 || library >= static_cast<int>(model_.Libraries().size()))
        return;
    // The directory shown already (chosen again after a reload) keeps its list and its
    // chosen lines.
    if (directory >= 0 && library == library_ && directory == directory_ && !lines_.empty())
        return;
    EnableButton(kEdit, false);  // no table of the node's list is chosen yet
    // Set before the calls below, because Layout picks the column widths by library_ and
    // FillFileList reads both.
    library_ = library;
    directory_ = directory;
    if (directory >= 0) {
        Layout();  // the columns as the library wants them
        FillFileList();
        // Filling the list leaves no row chosen, so the buttons that act on chosen rows go off.
        // Printing needs at least one row; choosing all and finding need two.
        EnableButton(kCheckOut, false);
        EnableButton(kGet, false);
        EnableButton(kCheckIn, false);
        EnableButton(kRefresh, false);
        EnableButton(kPrint, list_.GetItemCount() >= 1);
        EnableButton(kCheckAll, list_.GetItemCount() >= 2);
        EnableButton(kFind, list_.GetItemCount() >= 2);
        return;
    }
    // A library node has no tables of its own, so the list is emptied. The directories are read
    // the first time the library is chosen and then kept until a reload.
    lines_.clear();
    list_.DeleteAllItems();
    if (!model_.Libraries()[static_cast<std::size_t>(library)].loaded)
        LoadLibrary(library, notice.newItem);
}

namespace {

// The tree scrolled so that the item is its first visible node (as far as the nodes
// below it allow): shown from the bottom-most open node first, bringing it into view
// scrolls it to the top.
void ScrollToTop(TreeView& tree, TreeItem item) {
    TreeItem bottom = tree.GetRootItem();
    for (TreeItem next = bottom; next != 0; next = tree.GetNextSibling(next))
        bottom = next;
    // Follows the last child through open nodes alone, down to the lowest node that can be seen.
    while (bottom != 0 && tree.IsExpanded(bottom) && tree.GetChildItem(bottom) != 0) {
        TreeItem child = tree.GetChildItem(bottom);
        for (TreeItem next = child; next != 0; next = tree.GetNextSibling(next))
            child = next;
        bottom = child;
    }
    if (bottom != 0 && bottom != item)
        tree.EnsureVisible(bottom);
    tree.EnsureVisible(item);
}

}  // namespace

// Reads a library's directories and inserts them under its node. The caller sets library_ first,
// since the lock watch started here takes the server's time for that library, and the node must
// not have directory children yet or they would be there twice. On failure library_ becomes -1,
// which ReloadCurrentLibrary reads as the sign to stop.
void CNavigatorDlg::LoadLibrary(int library, TreeItem node) {
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.LoadLibrary(library);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        library_ = -1;
        return;
    }
    const NavLibrary& l = model_.Libraries()[static_cast<std::size_t>(library)];
    TreeItem last = 0;
    for (int d = 0; d < static_cast<int>(l.directories.size()); ++d) {
        const TreeItem child = tree_.InsertItem(l.directories[static_cast<std::size_t>(d)].name, node);
        tree_.SetItemData(child, DirectoryData(library, d));
        tree_.SetItemImages(child, 0, 1);
        last = child;
    }
    tree_.SetItemHasChildren(node, !l.directories.empty());
    tree_.Expand(node, true);
    if (last != 0)
        ScrollToTop(tree_, last);
    // Looks at the tables of every directory, not just at one that is shown. Repeated calls do no
    // harm, as StartLockWatch returns at once when the watch is running.
    for (const NavDirectory& d : l.directories)
        for (const NavFileEntry& f : d.files)
            if (f.lockState == "Y" || f.lockState == "O")
                StartLockWatch();
    LibraryChanged(l.code);
}

void CNavigatorDlg::FillFileList() {
    list_.DeleteAllItems();
    lines_.clear();
    if (!HasCurrentDirectory())
        return;
    const NavDirectory& d = model_.Libraries()[static_cast<std::size_t>(library_)]
                                .directories[static_cast<std::size_t>(directory_)];
    // Sized before the rows are drawn: ShowLine stores each row's copy at its file index and
    // returns early for an index outside lines_.
    lines_.resize(d.files.size());
    for (int i = 0; i < static_cast<int>(d.files.size()); ++i) {
        list_.InsertItem(i, d.files[static_cast<std::size_t>(i)].fileName);
        // The row carries the index of its file in the directory. Other methods read it from here,
        // so they do not depend on a row's number being the same as its file's index.
        list_.SetItemData(i, static_cast<std::uintptr_t>(i));
        ShowLine(i);
    }
    // A hit in the earlier list says nothing about this one, so the search starts over and the
    // button reads Find again.
    findRow_ = findColumn_ = -1;
    SetFindCaption(false);
    vorla::BeginServerWait();
    // Asked after the rows are in place; if the request fails, the error is shown and the list
    // stays usable.
    vorla::requests::RequestResult out = model_.CheckHistory(library_, directory_);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(this, out, true);
}

void CNavigatorDlg::ShowLine(int line) {
    const long index = static_cast<long>(list_.GetItemData(line));
    const NavFileEntry* e = model_.File(PositionOf(line));
    if (e == nullptr || index < 0 || index >= static_cast<long>(lines_.size()))
        return;
    // IsFree, IsLockedByMe and HasLocalCopy read this copy and not the model. It has to be
    // refreshed together with the columns, or the buttons and menu commands would go by an
    // outdated lock state.
    lines_[static_cast<std::size_t>(index)] = {e->fileName, e->description, e->serverDate, e->serverTime,
                                               e->size,     e->lockState,   e->localTime};
    list_.SetItemText(line, 0, e->fileName);
    list_.SetItemText(line, 1, e->description);
    list_.SetItemText(line, 2, ShownServerTime(e->serverDate, e->serverTime, clockOffset_));
    list_.SetItemText(line, 3, TrimSize(e->size));
    list_.SetItemText(line, 4, ShownLock(*e, clockOffset_));
    list_.SetItemText(line, 5, e->localTime);
    // The numbers are places in the picture list set in OnInitDialog: 1 for this user's lock, 2
    // for another's, 0 for anything else.
    list_.SetItemImage(line, e->lockState == "Y" ? 1 : e->lockState == "O" ? 2 : 0);
}

// The order line, file, library, directory is fixed: other code reads these by number, such as
// at[2] for the library. A line outside the list gets file index -1, and callers test the model's
// answer for null.
NavPosition CNavigatorDlg::PositionOf(int line) const {
    const int file = line >= 0 && line < list_.GetItemCount() ? static_cast<int>(list_.GetItemData(line)) : -1;
    return {line, file, library_, directory_};
}

// Callers use this before they index libraries and directories without a check of their own. It is
// false when nothing is chosen and also when a reload has left an index beyond the end.
bool CNavigatorDlg::HasCurrentDirectory() const {
    if (library_ < 0 || directory_ < 0 || library_ >= static_cast<int>(model_.Libraries().size()))
        return false;
    return directory_ < static_cast<int>(model_.Libraries()[static_cast<std::size_t>(library_)].directories.size());
}

// The pointer leads into lines_ and goes stale as soon as the list is filled or emptied, so it is
// used at once and not kept.
const NavFileLine* CNavigatorDlg::File(long fileIndex) const {
    if (fileIndex < 0 || fileIndex >= static_cast<long>(lines_.size()))
        return nullptr;
    return &lines_[static_cast<std::size_t>(fileIndex)];
}

// "N" is a free table, "Y" one locked by this user and "O" one locked by another. A row with "O"
// therefore counts neither as free nor as the user's own.
bool CNavigatorDlg::IsFree(int, long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && f->lockState == "N";
}

bool CNavigatorDlg::IsLockedByMe(int, long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && f->lockState == "Y";
}

// Goes by the local time noted for the row; the disk is not looked at.
bool CNavigatorDlg::HasLocalCopy(long fileIndex) const {
    const NavFileLine* f = File(fileIndex);
    return f != nullptr && !f->localTime.empty();
}

// Collects the line numbers first, so loops that redraw rows, show messages or reload the library
// run over a fixed set. The order is from the top of the list down.
std::vector<int> CNavigatorDlg::SelectedLines() const {
    std::vector<int> lines;
    for (int line = list_.GetNextSelected(-1); line >= 0; line = list_.GetNextSelected(line))
        lines.push_back(line);
    return lines;
}

void CNavigatorDlg::EnableButton(int id, bool enable) {
    if (Window* b = Item(id))
        b->Enable(enable);
}

void CNavigatorDlg::UpdateCheckOutButtons() {
    const std::vector<int> lines = SelectedLines();
    EnableButton(kGet, !lines.empty() && HasCurrentDirectory());
    // Some chosen table free is enough: the rows that are not are passed over.
    const bool free = std::any_of(lines.begin(), lines.end(), [&](int line) {
        return IsFree(line, static_cast<long>(list_.GetItemData(line)));
    });
    EnableButton(kCheckOut, free);
}

// One chosen table locked by this user is enough; CheckInSelected passes over the others. Renewing
// a lock follows the same rule as checking in.
void CNavigatorDlg::UpdateCheckInButtons() {
    const std::vector<int> lines = SelectedLines();
    const bool locked = std::any_of(lines.begin(), lines.end(), [&](int line) {
        return IsLockedByMe(line, static_cast<long>(list_.GetItemData(line)));
    });
    EnableButton(kCheckIn, locked);
    EnableButton(kRefresh, locked);
}

void CNavigatorDlg::EnableEdit(bool enable) { EnableButton(kEdit, enable && HasCurrentDirectory()); }

void CNavigatorDlg::SelectAll() {
    for (int i = 0; i < list_.GetItemCount(); ++i)
        list_.SetItemState(i, lvis::Selected, lvis::Selected);
    list_.SetFocus();
    UpdateCheckOutButtons();
    UpdateCheckInButtons();
}

// Turns the model's outcome for one table into its message. `e` may be null when the row no longer
// leads to a file; the messages then have an empty name. Done, Cancelled and Skipped stay silent,
// so a loop over many rows does not stop for them.
void CNavigatorDlg::Report(TablesNavigatorModel::Outcome outcome, vorla::requests::RequestResult& out,
                           const NavFileEntry* e) {
    using Outcome = TablesNavigatorModel::Outcome;
    // When the model gives no local path for the table, its plain file name stands in for the
    // path.
    const std::string path = e != nullptr ? model_.LocalPath(*e).value_or(e->fileName) : std::string();
    switch (outcome) {
        case Outcome::Done: return;
        case Outcome::RequestFailed: vorla::ShowRequestError(this, out, true); return;
        case Outcome::Locked: vorla::ShowMessage(this, "IDE_FILE_LOCKED", "s", {path}); return;
        case Outcome::Unsafe: vorla::ShowMessage(this, "IDE_UNSAFE_TABLE_NAME", "s", {e != nullptr ? e->fileName : ""}); return;
        case Outcome::BackupFailed: {
            // The folder that could not be made, or the copy, each with its own error.
            const auto& failure = model_.LastBackupFailure();
            if (!failure.folder.empty())
                vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_CREATE_DIR", failure.error, failure.folder);
            else
                vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_COPY_FILE", failure.error, path);
            return;
        }
        case Outcome::Changed: vorla::ShowMessage(this, "IDE_FILE_CHANGED", "s", {path}); return;
        case Outcome::NotSaved: vorla::ShowMessage(this, "IDE_TABLE_NOT_SAVED", "s", {path}); return;
        // The model answers with an outcome and not with a system error, so the code for a missing
        // file is supplied here.
        case Outcome::NoCopy: vorla::admin::ReportSystemError(this, "IDE_FILE_NOT_EXIST", ENOENT, path); return;
        case Outcome::UnlockFailed: vorla::ShowRequestError(this, out, true); return;
        case Outcome::Cancelled:
        case Outcome::Skipped: return;
    }
}

// Called after failed operations too, since the model may have changed the entry before it failed.
// A table now seen as locked starts the watch if it is not running yet.
void CNavigatorDlg::AfterRow(int line) {
    ShowLine(line);
    if (const NavFileEntry* e = model_.File(PositionOf(line)))
        if (e->lockState == "Y" || e->lockState == "O")
            StartLockWatch();
}

// Runs one model method, given as a pointer to member, on the chosen rows one after another. A row
// that fails is reported and the loop goes on with the next.
void CNavigatorDlg::RunOnSelected(RowOperation operation, bool stopWhenCancelled) {
    for (int line : SelectedLines()) {
        vorla::requests::RequestResult out;
        vorla::BeginServerWait();
        const auto outcome = (model_.*operation)(PositionOf(line), out);
        vorla::EndServerWait();
        // Locking passes true here: a cancelled table ends the whole run and is neither reported
        // nor redrawn. With false a cancel concerns its own row alone.
        if (stopWhenCancelled && outcome == TablesNavigatorModel::Outcome::Cancelled)
            break;
        Report(outcome, out, model_.File(PositionOf(line)));
        AfterRow(line);
    }
    RunPendingWatch();
}

void CNavigatorDlg::GetSelected() {
    if (!HasCurrentDirectory())
        return;
    RunOnSelected(&TablesNavigatorModel::Get, false);
    // Set directly, without asking whether a fetch succeeded; EditFile looks for the local copy
    // itself and fetches it if it is missing.
    EnableButton(kEdit, true);
    EnableButton(kCheckIn, false);
    EnableButton(kRefresh, false);
    UpdateCheckOutButtons();
}

void CNavigatorDlg::CheckOutSelected() {
    if (!HasCurrentDirectory())
        return;
    RunOnSelected(&TablesNavigatorModel::CheckOut, false);
    EnableButton(kEdit, true);
    UpdateCheckOutButtons();
    UpdateCheckInButtons();
}

// Checks in the chosen tables this user has locked, then reads the library again and names the
// tables that went through in the status bar. The rows' names are noted first because the reload
// replaces the rows, and a table's line number may differ afterwards.
void CNavigatorDlg::CheckInSelected() {
    if (!HasCurrentDirectory())
        return;
    bool any = false;
    std::string checkedIn;
    // The lines chosen now stay chosen after the library is read again.
    std::vector<std::string> chosen;
    for (int line : SelectedLines())
        chosen.push_back(list_.GetItemText(line, 0));
    for (int line : SelectedLines()) {
        const NavPosition at = PositionOf(line);
        const NavFileEntry* e = model_.File(at);
        // The button is enabled when a single chosen row qualifies, so rows without this user's
        // lock are skipped here without a message.
        if (e == nullptr || e->lockState != "Y")
            continue;
        vorla::requests::RequestResult out;
        vorla::BeginServerWait();
        const auto outcome = model_.CheckIn(at, out);
        vorla::EndServerWait();
        const std::string name = e->fileName;
        Report(outcome, out, model_.File(at));
        AfterRow(line);
        if (outcome == TablesNavigatorModel::Outcome::Done)
            checkedIn += (checkedIn.empty() ? "" : ", ") + name;
        // A check-in whose unlock failed also causes the reload, although its name is not put in
        // the status bar.
        any = any || outcome == TablesNavigatorModel::Outcome::Done ||
              outcome == TablesNavigatorModel::Outcome::UnlockFailed;
    }
    RunPendingWatch();
    if (any) {
        EnableButton(kCheckIn, false);
        EnableButton(kRefresh, false);
        // The buttons were switched off first. If the directory is found again, the reload chooses
        // the noted names and sets the buttons by the new lock states.
        ReloadCurrentLibrary(&chosen);
        if (!checkedIn.empty())
            if (auto* frame = vorla::admin::GetAdminMainFrame())
                if (MainStatusBar* bar = frame->StatusBar()) {
                    vorla::TextTable* texts = vorla::GetTextTable();
                    std::string text = texts != nullptr
                                           ? texts->GetControlText("Navigator", "StBar", "CheckedIn", "s")
                                           : std::string("%s");
                    // The names take the place of the first "%s", for example "A.txt, B.txt"; a
                    // text without one gets them at its end. The text is not used as a printf
                    // pattern, so other percent signs in it do not matter.
                    if (const std::size_t at = text.find("%s"); at != std::string::npos)
                        text.replace(at, 2, checkedIn);
                    else
                        text += " " + checkedIn;
                    bar->SetStatusText(text);
                }
    }
}

void CNavigatorDlg::LockSelected() {
    if (!HasCurrentDirectory())
        return;
    // Locking is the one operation that passes true: when the user cancels at one table, the
    // remaining chosen tables are left alone.
    RunOnSelected(&TablesNavigatorModel::Lock, true);
    UpdateCheckOutButtons();
    UpdateCheckInButtons();
}

void CNavigatorDlg::UnlockSelected() {
    if (!HasCurrentDirectory())
        return;
    RunOnSelected(&TablesNavigatorModel::Unlock, false);
    UpdateCheckOutButtons();
    UpdateCheckInButtons();
}

// Does its own loop because it reports less than RunOnSelected: a failed request is shown, while
// other outcomes pass without a message. The row is redrawn in either case.
void CNavigatorDlg::RefreshSelectedLocks() {
    if (!HasCurrentDirectory())
        return;
    for (int line : SelectedLines()) {
        vorla::requests::RequestResult out;
        const auto outcome = model_.Refresh(PositionOf(line), out);
        if (outcome == TablesNavigatorModel::Outcome::RequestFailed)
            vorla::ShowRequestError(this, out, true);
        AfterRow(line);
    }
    RunPendingWatch();
    UpdateCheckInButtons();
}

// Shows a table in an editor and returns whether one holds it. The local copy must exist by now,
// since nothing is fetched here.
bool CNavigatorDlg::OpenInNewEditor(const NavPosition& at, const std::string& path) {
    const NavFileEntry* e = model_.File(at);
    auto* frame = vorla::admin::GetAdminMainFrame();
    if (e == nullptr || frame == nullptr)
        return false;
    const std::string title = EditorTitle(*e);
    // A file open in an editor already is shown there, not in a second (blank) window; one
    // opened read-only and checked out since is read again, so that it can be edited.
    if (CTable* open = CTable::EditorOf(path)) {
        open->ReopenWhenWritable(title, at);
        open->ComeForward();
        return true;
    }
    // The frame makes the window. A window of another kind, or one without a table editor, ends as
    // null in the casts and counts as a failure.
    auto* child = dynamic_cast<CChildForTableWnd*>(frame->OnTables());
    auto* table = child != nullptr ? dynamic_cast<CTable*>(child->Editor()) : nullptr;
    if (table == nullptr || !table->LoadTable(path, title, at))
        return false;
    // The editor has just been opened and may have missed the watch's earlier warning, so a lock
    // that is about to end is announced at once.
    const std::string left = model_.LockTimeLeft(at, ServerNow(), warningSeconds_);
    if (!left.empty())
        NotifyLockEnding(path, left);
    return true;
}

// Leads one table from the list to an editor: fetch a missing copy, ask about one that is not
// current, offer to check out a free table, then open it. In both questions answer 1 does what is
// offered, 3 gives up the edit, and another answer goes on with the copy as it is.
void CNavigatorDlg::EditFile(long fileIndex, int line) {
    const NavPosition at{line, static_cast<int>(fileIndex), library_, directory_};
    NavFileEntry* e = model_.File(at);
    if (e == nullptr)
        return;
    const auto path = model_.LocalPath(*e);
    if (!path) {
        vorla::ShowMessage(this, "IDE_UNSAFE_TABLE_NAME", "s", {e->fileName});
        return;
    }
    vorla::requests::RequestResult out;
    if (!vorla::platform::FileExists(*path)) {
        Report(model_.Get(at, out), out, e);
        AfterRow(line);
        // The file itself decides and not the outcome of the fetch: without a copy there is
        // nothing to open, and Report has already said why.
        if (!vorla::platform::FileExists(*path))
            return;
    } else if (!model_.IsLocalCopyCurrent(*e)) {
        const int answer = vorla::ShowMessage(this, "IDS_FILE_CHANGED", "s", {*path});
        if (answer == 3)
            return;
        if (answer == 1) {
            Report(model_.Get(at, out), out, e);
            AfterRow(line);
        }
    }
    // Checked after the copy is in place. A table locked by this user or by another is not free,
    // so the question is skipped and the table is opened.
    if (e->lockState == "N") {
        const int answer = vorla::ShowMessage(this, "IDS_IF_CHECK_OUT", "s", {*path});
        if (answer == 3)
            return;
        if (answer == 1) {
            vorla::BeginServerWait();
            const auto outcome = model_.CheckOut(at, out);
            vorla::EndServerWait();
            // A failed check-out is reported but does not stop the edit; the table is opened all
            // the same.
            Report(outcome, out, e);
            AfterRow(line);
        }
    }
    OpenInNewEditor(at, *path);
}

void CNavigatorDlg::EditSelected() {
    for (int line : SelectedLines())
        EditFile(static_cast<long>(list_.GetItemData(line)), line);
}

// Loads a table into an editor that is open already, where OpenInNewEditor would make a new
// window. Without a local copy it does nothing and shows no message.
void CNavigatorDlg::OpenInEditor(Window& editor, long fileIndex, int line) {
    const NavPosition at{line, static_cast<int>(fileIndex), library_, directory_};
    const NavFileEntry* e = model_.File(at);
    const auto path = e != nullptr ? model_.LocalPath(*e) : std::nullopt;
    if (!path || !vorla::platform::FileExists(*path))
        return;
    CTable* table = dynamic_cast<CTable*>(&editor);
    // `editor` may be a window inside the table editor, so the search climbs through the parents
    // until it meets a CTable or runs out of windows.
    for (Window* w = &editor; table == nullptr && w != nullptr; w = w->Parent())
        table = dynamic_cast<CTable*>(w);
    if (table == nullptr)
        return;
    if (table->LoadTable(*path, EditorTitle(*e), at)) {
        const std::string left = model_.LockTimeLeft(at, ServerNow(), warningSeconds_);
        if (!left.empty())
            NotifyLockEnding(*path, left);
    }
}

// History --------------------------------------------------------------------

bool CNavigatorDlg::HistoryActive() const {
    // The model's Directory method is not const, hence the cast; the entry is just read here.
    // Without a current directory it yields null and the history counts as inactive.
    auto& model = const_cast<TablesNavigatorModel&>(model_);
    const NavDirectory* d = model.Directory(library_, directory_);
    return d != nullptr && d->history == 1;
}

void CNavigatorDlg::ActivateHistory() {
    if (!HasCurrentDirectory())
        return;
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.ActivateHistory(library_, directory_);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(this, out, true);
}

void CNavigatorDlg::DeactivateHistory() {
    if (!HasCurrentDirectory())
        return;
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.DeactivateHistory(library_, directory_);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(this, out, true);
}

void CNavigatorDlg::ShowHistoryOf(int history) {
    if (!HasCurrentDirectory())
        return;
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    // Of several chosen rows the topmost counts.
    const NavPosition at = PositionOf(lines.front());
    const NavFileEntry* e = model_.File(at);
    if (e == nullptr)
        return;
    HistoryOptDlg options(this, history);
    if (vorla::TextTable* texts = vorla::GetTextTable())
        options.caption = texts->GetControlText("HistoryOptDlg", "Title", history != 0 ? "History" : "Log", "");
    if (options.DoModal() != 1)
        return;
    const std::string local = model_.LocalPath(*e).value_or(std::string());
    const std::string wire = WireLibraryCode(e->library);
    // The log is modal and lives on the stack. The history window stays open beside the navigator,
    // so it is created on the heap and kept in histories_.
    if (history == 0) {
        ShowHistoryDlg log(this, this);
        log.SetTable(local, wire, e->directory, e->fileName, at);
        log.SetMode(0);
        log.SetFilters(options.user, options.from, options.to);
        log.DoModal();
        return;
    }
    auto window = std::make_unique<ShowHistoryDlg>(nullptr, this);
    window->SetTable(local, wire, e->directory, e->fileName, at);
    window->SetMode(1);
    window->SetFilters(options.user, options.from, options.to);
    // If creation fails or the window ends itself while it is set up, returning lets the
    // unique_ptr delete it, and histories_ does not see it.
    if (!window->CreateModeless() || window->IsEnded())
        return;
    window->Show(true);
    // Closed windows are let go when the next one opens.
    histories_.erase(std::remove_if(histories_.begin(), histories_.end(),
                                    [](const std::unique_ptr<ShowHistoryDlg>& h) { return !h->IsWindow(); }),
                     histories_.end());
    // From here on histories_ owns the window; the navigator's destructor destroys the ones still
    // open.
    histories_.push_back(std::move(window));
}

void CNavigatorDlg::OpenVersion(const std::string& path, const std::string& title) {
    auto* frame = vorla::admin::GetAdminMainFrame();
    if (frame == nullptr)
        return;
    auto* child = dynamic_cast<CChildForTableWnd*>(frame->OnTables());
    // The position of -1 values points to no table of the list, because a fetched version has no
    // row, directory or lock there.
    if (auto* table = child != nullptr ? dynamic_cast<CTable*>(child->Editor()) : nullptr)
        table->LoadTable(path, title, {-1, -1, -1, -1});
}

// Compares a stored version with the local copy, which is fetched first if it is missing. The
// position comes from a history window that may have been opened for another directory than the
// one now shown, so it is checked before a row is redrawn.
bool CNavigatorDlg::CompareVersion(const NavPosition& table, const std::string& version, const std::string& label) {
    NavFileEntry* e = model_.File(table);
    if (e == nullptr)
        return false;
    const auto local = model_.LocalPath(*e);
    if (!local)
        return false;
    if (!vorla::platform::FileExists(*local)) {
        vorla::requests::RequestResult out;
        vorla::BeginServerWait();
        const auto outcome = model_.Get(table, out);
        vorla::EndServerWait();
        Report(outcome, out, e);
        // The same line number in another directory would be a different table, so library and
        // directory must match before the row is touched.
        if (table[2] == library_ && table[3] == directory_ && table[0] >= 0 && table[0] < list_.GetItemCount())
            ShowLine(table[0]);
        if (!vorla::platform::FileExists(*local))
            return false;
    }
    (void)label;
    return CompareFiles(version, *local, label);
}

// Differences ----------------------------------------------------------------

bool CNavigatorDlg::CompareFiles(const std::string& source, const std::string& target, const std::string& label) {
    // Loads the two files, target to the right and source to the left, and shows them side by
    // side. The result is true once the dialog has been shown and false if a file could not be
    // opened or its header could not be read; in that case no dialog appears.
    CShowDifferencesDlg dialog(this);
    dialog.SetLeftTitle(label);
    dialog.SetRightTitle(target);
    for (const auto& [path, right] : {std::pair<std::string, bool>{target, true}, {source, false}}) {
        TableForCompare loaded;
        const CompareLoad result = LoadTableForCompare(path, loaded);
        if (result == CompareLoad::CannotOpen) {
            // errno still holds the error of the failed load. A call put between the load and this
            // line could overwrite it.
            vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", errno, path);
            return false;
        }
        if (result == CompareLoad::HeaderError) {
            vorla::ShowMessage(this, "IDE_HEADER_ERROR", "s", {path});
            return false;
        }
        // The lines are moved out of `loaded`, which is made anew for each file, so the two sides
        // do not share data.
        if (right)
            dialog.LoadRight(std::move(loaded.lines), loaded.keys);
        else
            dialog.LoadLeft(std::move(loaded.lines), loaded.keys);
    }
    dialog.DoModal();
    return true;
}

void CNavigatorDlg::ShowDifferencesOfSelected() {
    if (!HasCurrentDirectory())
        return;
    const std::vector<int> lines = SelectedLines();
    if (lines.empty())
        return;
    const NavPosition at = PositionOf(lines.front());
    const NavFileEntry* e = model_.File(at);
    const auto local = e != nullptr ? model_.LocalPath(*e) : std::nullopt;
    if (!local) {
        if (e != nullptr)
            vorla::ShowMessage(this, "IDE_UNSAFE_TABLE_NAME", "s", {e->fileName});
        return;
    }
    // With library LIB, directory DIR and file T.txt the label reads "$\LIB\DIR\T.txt". It is no
    // path on this machine but stands for the server's copy in the dialog.
    const std::string label = "$\\" + e->library + "\\" + e->directory + "\\" + e->fileName;
    vorla::admin::BrowseDlg choose(this);
    choose.source = label;
    choose.target = *local;
    if (choose.DoModal() != 1)
        return;
    std::string source = choose.source;
    std::string temporary;
    // If the user left the label as it was, the server's copy is fetched into a temporary file.
    // Any other source is taken as the path of a file to compare.
    if (source == label) {
        vorla::requests::RequestResult out;
        std::string folder;
        int folderError = 0;
        vorla::BeginServerWait();
        temporary = model_.FetchServerCopyForCompare(at, out, &folder, &folderError);
        vorla::EndServerWait();
        // An empty path means that no copy was made. A folder name tells that the folder could not
        // be created; otherwise a status other than 0 tells that the request failed.
        if (temporary.empty()) {
            if (!folder.empty())
                vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_CREATE_DIR", folderError, folder);
            else if (out.status != 0)
                vorla::ShowRequestError(this, out, true);
            return;
        }
        source = temporary;
    }
    if (CompareFiles(source, choose.target, label) && !temporary.empty()) {
        std::error_code ec;
        // Windows refuses to delete a read-only file, so the mark comes off first. The folder goes
        // last, because fs::remove deletes a directory only when it is empty. Errors go to `ec`
        // and are ignored.
        SetCopyReadOnly(temporary, false);
        fs::remove(temporary, ec);
        fs::remove(fs::path(temporary).parent_path(), ec);
    }
}

// Find and print -------------------------------------------------------------

std::vector<std::array<std::string, 2>> CNavigatorDlg::FindRows() const {
    // Row i of the result is line i of the list, so a row found by SearchRows can be selected
    // without translation.
    std::vector<std::array<std::string, 2>> rows;
    for (int i = 0; i < list_.GetItemCount(); ++i)
        rows.push_back({list_.GetItemText(i, 0), list_.GetItemText(i, 1)});
    return rows;
}

// The caption is more than a label: the button's handler compares it to decide between Find and
// FindNext.
void CNavigatorDlg::SetFindCaption(bool next) {
    SetItemText(kFind, NavigatorText("Btn", next ? "FindNext" : "Find"));
}

void CNavigatorDlg::SelectFoundRow(int row) {
    // Also covers an empty list, where Find asks for row 0 after a miss.
    if (row < 0 || row >= list_.GetItemCount())
        return;
    list_.EnsureVisible(row);
    // Clears the earlier selection first, so the hit is the single chosen row and commands used
    // next apply to it alone.
    for (int i = 0; i < list_.GetItemCount(); ++i)
        list_.SetItemState(i, 0, lvis::Selected | lvis::Focused);
    list_.SetFocus();
    list_.SetItemState(row, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
}

void CNavigatorDlg::Find() {
    std::string text = findText_;
    int matchCase = matchCase_ ? 1 : 0, wholeWord = wholeWord_ ? 1 : 0;
    // Cancelling, or leaving the text empty, keeps the earlier search text and options for
    // FindNext.
    if (vorla::admin::AskFindText(text, matchCase, wholeWord) == 0 || text.empty())
        return;
    findText_ = text;
    matchCase_ = matchCase != 0;
    wholeWord_ = wholeWord != 0;
    list_.SetFocus();
    const int hit = SearchRows(FindRows(), 0, 0, findText_, matchCase_, wholeWord_);
    if (hit < 0) {
        vorla::ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        findRow_ = 0;
        findColumn_ = -1;
        SelectFoundRow(0);
        return;
    }
    findRow_ = hit;
    findColumn_ = 2;
    SetFindCaption(true);  // a hit of Find always offers Find Next, on the last row too
    SelectFoundRow(hit);
}

void CNavigatorDlg::FindNext() {
    // F3 comes here directly, perhaps before anything was searched for; there is nothing to
    // continue then.
    if (findText_.empty())
        return;
    // A hit passes over the rest of its row: the search goes on with the next row.
    const int hit = SearchRows(FindRows(), findRow_ + 1, 0, findText_, matchCase_, wholeWord_);
    if (hit < 0) {
        vorla::ShowMessage(this, "IDS_FINISH_SEARCH", "");
        SetFindCaption(false);
        findRow_ = 0;
        findColumn_ = -1;
        list_.SetFocus();
        return;
    }
    findRow_ = hit;
    findColumn_ = 2;
    // A hit in the last row leaves nothing to search, so the button goes back to Find: in a list
    // of five rows, hit 4 gives 5 < 5, which is false.
    SetFindCaption(hit + 1 < list_.GetItemCount());
    SelectFoundRow(hit);
}

void CNavigatorDlg::PrintList() {
    if (!HasCurrentDirectory() || list_.GetItemCount() == 0)
        return;
    const NavLibrary& l = model_.Libraries()[static_cast<std::size_t>(library_)];
    vorla::admin::ListPrinter printer;
    printer.list = &list_;
    printer.parent = this;
    // Used when there is no text table, so that the print still has a heading and a page pattern
    // with its two numbers.
    std::string header = "List";
    std::string page = "%d / %d";
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        header = texts->GetControlText("Print", "Header", "List", "");
        page = texts->GetControlText("Print", "Page", "", "d d");
    }
    printer.headerText = header + "  " + l.code + "\\" + l.directories[static_cast<std::size_t>(directory_)].name +
                         "\\\r\n";
    printer.pageFormat = page;
    printer.Print();
}

// Reloads and messages -------------------------------------------------------

void CNavigatorDlg::ReloadCurrentLibrary(const std::vector<std::string>* keep) {
    // Reads the current library again from the server. Without `keep` no directory is current
    // afterwards. With it the directory shown before is chosen again, and in it the tables whose
    // names are listed.
    if (library_ < 0 || model_.Libraries().empty() || !list_.IsWindow())
        return;
    lines_.clear();
    list_.DeleteAllItems();
    const int library = library_;
    const TreeItem node = LibraryNode(library);
    if (node == 0)
        return;
    // The directory and the tables chosen stay chosen, by their names.
    std::string directoryName;
    // The name is copied before LoadLibrary replaces the directories. The index could not be
    // trusted afterwards, as directories may have been added or removed on the server.
    if (HasCurrentDirectory())
        directoryName = model_.Libraries()[static_cast<std::size_t>(library)]
                            .directories[static_cast<std::size_t>(directory_)]
                            .name;
    const bool keepChoice = keep != nullptr;
    const std::vector<std::string> chosen = keepChoice ? *keep : std::vector<std::string>();
    lines_.clear();
    list_.DeleteAllItems();
    for (TreeItem child = tree_.GetChildItem(node); child != 0;) {
        // The next sibling is fetched before the deletion, after which the child's handle can no
        // longer be asked for it.
        const TreeItem next = tree_.GetNextSibling(child);
        tree_.DeleteItem(child);
        child = next;
    }
    // Deleting the chosen node can move the selection and so run OnTreeSelChanged, which changes
    // both values. They are set again here, library_ being what LoadLibrary needs.
    directory_ = -1;
    library_ = library;
    LoadLibrary(library, node);  // a failure leaves no library current
    // Stops when nothing is to be restored, when the load failed and left library_ at -1, or when
    // no directory was shown before.
    if (!keepChoice || library_ != library || directoryName.empty())
        return;
    const auto& directories = model_.Libraries()[static_cast<std::size_t>(library)].directories;
    for (int d = 0; d < static_cast<int>(directories.size()); ++d) {
        if (directories[static_cast<std::size_t>(d)].name != directoryName)
            continue;
        if (const TreeItem item = DirectoryNode(library, d))
            tree_.SelectItem(item);
        if (directory_ != d) {  // the tree did not tell: the list is filled here
            directory_ = d;
            FillFileList();
        }
        // Tables are found by file name, since their line numbers may have changed. One that is
        // gone from the directory is simply not chosen.
        for (int line = 0; line < list_.GetItemCount(); ++line)
            if (std::find(chosen.begin(), chosen.end(), list_.GetItemText(line, 0)) != chosen.end())
                list_.SetItemState(line, lvis::Selected, lvis::Selected);
        UpdateCheckOutButtons();
        UpdateCheckInButtons();
        return;
    }
}

// Shows the library with this code, reading it first if needed, and chooses its first directory,
// or the library's own node if it has none. It returns false for an empty or unknown code. A
// failed load shows its error but still gives true.
bool CNavigatorDlg::SelectLibraryByCode(const std::string& code) {
    if (code.empty())
        return false;
    const auto& libraries = model_.Libraries();
    for (int i = 0; i < static_cast<int>(libraries.size()); ++i) {
        if (libraries[static_cast<std::size_t>(i)].code != code)
            continue;
        const TreeItem node = LibraryNode(i);
        if (node == 0)
            return false;
        // Set before LoadLibrary, which starts the lock watch for the current library.
        library_ = i;
        if (!libraries[static_cast<std::size_t>(i)].loaded)
            LoadLibrary(i, node);
        const TreeItem child = tree_.GetChildItem(node);
        tree_.SelectItem(child != 0 ? child : node);
        return true;
    }
    return false;
}

bool CNavigatorDlg::ReloadLibraries() {
    vorla::BeginServerWait();
    vorla::requests::RequestResult out = model_.LoadLibraries(GetStaffUser());
    vorla::EndServerWait();
    // On failure the tree and the list are left as they stand. On success both are built anew with
    // no library open, which is why the buttons go off.
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return false;
    }
    lines_.clear();
    list_.DeleteAllItems();
    FillLibraryTree();
    for (int id : {kCheckOut, kCheckIn, kEdit, kCheckAll, kPrint, kGet, kFind, kRefresh})
        EnableButton(id, false);
    return true;
}

LResult CNavigatorDlg::OnReloadMessage(WParam, LParam) {
    ReloadCurrentLibrary();
    return 0;
}

LResult CNavigatorDlg::OnSelectLibraryMessage(WParam w, LParam) {
    // The message carries the address of the sender's string, so it has to be sent and not posted:
    // with a posted message the string could be gone by now.
    const auto* code = reinterpret_cast<const std::string*>(w);
    return code != nullptr && SelectLibraryByCode(*code) ? 1 : 0;
}

LResult CNavigatorDlg::OnReloadLibrariesMessage(WParam, LParam) { return ReloadLibraries() ? 1 : 0; }

void CNavigatorDlg::LibraryChanged(const std::string& code) {
    auto* frame = vorla::admin::GetAdminMainFrame();
    if (frame == nullptr)
        return;
    // The address of `code` is good for the length of this call alone, so the receiver has to copy
    // what it wants to keep.
    frame->Send(kLibraryChanged, 0, reinterpret_cast<LParam>(&code));
    // The status bar names the library and its menu checks it: the library's place in
    // the navigator's list (the error tables are the library "VORLA").
    MainStatusBar* bar = frame->StatusBar();
    if (bar == nullptr)
        return;
    // Stays -1 for an empty code and for one that is not in the list, which tells the status bar
    // that no library is current.
    int index = -1;
    const auto& libraries = model_.Libraries();
    for (int i = 0; i < static_cast<int>(libraries.size()); ++i)
        if (!code.empty() && libraries[static_cast<std::size_t>(i)].code == code)
            index = i;
    bar->SetCurrentLibraryIndex(index);
    std::string text = code;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        if (code.empty()) {
            text = texts->GetStatusBarText("NOT_CONNECTED_TO_LIBRARY", "");
        } else {
            std::string pattern = texts->GetStatusBarText("CONNECTED_TO_LIBRARY", "s s");
            const std::string name = index >= 0 ? libraries[static_cast<std::size_t>(index)].name : code;
            // Each pass fills the first "%s" still left, so the order of the parts matters: the
            // name, then the code as it is sent to the server. The pattern "%s (%s)" with "Main"
            // and "A1" becomes "Main (A1)".
            for (const std::string& part : {name, WireLibraryCode(code)}) {
                const std::size_t at = pattern.find("%s");
                if (at != std::string::npos)
                    pattern.replace(at, 2, part);
            }
            text = pattern;
        }
    }
    bar->Send(msg::LibraryText, 0, reinterpret_cast<LParam>(text.c_str()));
}

// The lock watch -------------------------------------------------------------

long CNavigatorDlg::ReadWarningTimeOut() {
    // Returns minutes; OnInitDialog turns them into seconds. An empty or unreadable setting gives
    // 5. A number is held between 0 and 1440, a day's minutes, so "-3" becomes 0 and "9999"
    // becomes 1440.
    std::string value;
    ReadProgramSetting("TablesNavigator", "WarningTimeOut", "5", value, 255, 1, 0);
    if (value.empty())
        return 5;
    long minutes = 5;
    if (std::sscanf(value.c_str(), "%ld", &minutes) != 1)
        return 5;
    return std::clamp(minutes, 0L, 1440L);
}

std::time_t CNavigatorDlg::ServerNow() const {
    // A clock function, if one is set, takes the place of the system's time. The offset is
    // workstation minus server: with an offset of 120 seconds, 1000 here is 880 on the server.
    const std::time_t now = clock_ ? clock_() : std::time(nullptr);
    return now - static_cast<std::time_t>(clockOffset_);
}

void CNavigatorDlg::StartLockWatch() {
    // The watch starts once and then runs on. Without a current library there is nobody to ask for
    // the server's time, so the start waits for a later call.
    if (watching_ || library_ < 0 || library_ >= static_cast<int>(model_.Libraries().size()))
        return;
    // Set before the server is asked, so that a nested call in the meantime returns at once
    // instead of starting a second watch.
    watching_ = true;
    clockOffset_ = vorla::admin::GetServerTableTime(model_.Libraries()[static_cast<std::size_t>(library_)].code, this);
    SetTimer(kLockWatchTimer, 60000);
    // The times of the list are the workstation's from now on.
    for (int line = 0; line < list_.GetItemCount(); ++line)
        ShowLine(line);
}

void CNavigatorDlg::NotifyLockEnding(const std::string& path, const std::string& left) {
    // Both strings are passed by address and are good for the length of the call. The message goes
    // to all windows below the main frame, and the path tells which table is meant.
    if (Window* main = MainWindow())
        main->SendToDescendants(kTableLockEnding, reinterpret_cast<WParam>(&path), reinterpret_cast<LParam>(&left));
}

// One pass over the locks, with the server's time given by the caller. A lock that will end soon
// is announced to the editors; one that has ended is shown in a notice and then ended in the
// model.
void CNavigatorDlg::WatchLocks(std::time_t serverNow) {
    const auto notices = model_.WatchLocks(serverNow, warningSeconds_);
    for (const LockWatchNotice& n : notices) {
        if (!n.expired) {
            NotifyLockEnding(n.path, n.remaining);
            continue;
        }
        std::string text = n.path;
        if (vorla::TextTable* texts = vorla::GetTextTable()) {
            // Puts the path in place of the pattern's "%s". Without a text table, or with a
            // pattern that lacks the mark, the text is the bare path.
            const std::string& pattern = texts->GetControlText("MsgDlg", "Static", "Text", "s");
            const std::size_t at = pattern.find("%s");
            if (at != std::string::npos)
                text = pattern.substr(0, at) + n.path + pattern.substr(at + 2);
        }
        // The table is marked free only once the notice has closed.
        vorla::admin::RunMsgDlg(this, text);
        model_.EndLock(n);
    }
    // Any row may belong to one of the notices, so all are drawn again. With no notices the list
    // is left alone, which is the usual case of a tick.
    if (!notices.empty())
        for (int line = 0; line < list_.GetItemCount(); ++line)
            ShowLine(line);
}

void CNavigatorDlg::RunPendingWatch() {
    // Called when a loop over rows has finished, so a pass the model has marked as pending is made
    // up for now and does not wait for the next tick.
    if (model_.Pending())
        WatchLocks(ServerNow());
}

LResult CNavigatorDlg::OnTimer(WParam, LParam) {
    // The dialog's only timer is the watch's: any tick is a pass.
    WatchLocks(ServerNow());
    return Default();
}

// Commands -------------------------------------------------------------------

bool CNavigatorDlg::CommandEnabled(int id) const {
    // Answers for the menus as well as for RunFileCommand and the frame's OnCommand, so a command
    // shown as disabled is also not carried out. Before the list exists everything is disabled.
    if (!list_.IsWindow())
        return false;
    const std::vector<int> lines = SelectedLines();
    const int rows = list_.GetItemCount();
    // The rules look at the selected rows in order and stop at the first that qualifies.
    const auto anyRow = [&](auto test) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](int line) { return test(line, static_cast<long>(list_.GetItemData(line))); });
    };
    // The topmost chosen row alone decides, even if a later one would qualify.
    const auto firstRow = [&](auto test) {
        return !lines.empty() && test(lines.front(), static_cast<long>(list_.GetItemData(lines.front())));
    };
    switch (id) {
        case kCmdGet: return !lines.empty() && HasCurrentDirectory();
        case kCmdCheckOut:
        case kCmdLock: return anyRow([&](int l, long f) { return IsFree(l, f); });
        case kCmdCheckIn:
        case kCmdUnlock:
        case kCmdRefresh: return anyRow([&](int l, long f) { return IsLockedByMe(l, f); });
        case kCmdNavEdit: return firstRow([&](int, long f) { return HasLocalCopy(f); });
        case navcmd::ActivateHistory: return HasCurrentDirectory() && !HistoryActive();
        case navcmd::DeactivateHistory: return HistoryActive();
        case kCmdShowLog:
        // The log and the history belong to one table, so exactly one row must be chosen, in a
        // directory whose history is active.
        case kCmdShowHistory: return HistoryActive() && lines.size() == 1;
        case kCmdShowDif:
            return lines.size() == 1 && HasLocalCopy(static_cast<long>(list_.GetItemData(lines.front())));
        case navcmd::SelectAll:
        case navcmd::Find: return rows > 1;
        // Needs a text from an earlier Find, without which FindNext would do nothing.
        case navcmd::FindNext: return rows > 1 && !findText_.empty();
        case navcmd::Close:
        case navcmd::Reload:
        case navcmd::ReloadAll: return true;
        default: return false;
    }
}

// Carries the command out without asking whether it is allowed; callers go through CommandEnabled
// first.
void CNavigatorDlg::RunCommand(int id) {
    switch (id) {
        case kCmdGet: GetSelected(); return;
        case kCmdCheckOut: CheckOutSelected(); return;
        case kCmdCheckIn: CheckInSelected(); return;
        case kCmdLock: LockSelected(); return;
        case kCmdUnlock: UnlockSelected(); return;
        case kCmdRefresh: RefreshSelectedLocks(); return;
        case kCmdNavEdit: EditSelected(); return;
        case navcmd::ActivateHistory: ActivateHistory(); return;
        case navcmd::DeactivateHistory: DeactivateHistory(); return;
        case kCmdShowLog: ShowLog(); return;
        case kCmdShowHistory: ShowHistory(); return;
        case kCmdShowDif: ShowDifferencesOfSelected(); return;
        case navcmd::SelectAll: SelectAll(); return;
        case navcmd::Find: Find(); return;
        case navcmd::FindNext: FindNext(); return;
        case navcmd::Reload:
        case navcmd::ReloadAll: ReloadCurrentLibrary(); return;
        case navcmd::Close:
            // Posted and not sent: closing the frame destroys this dialog, which must not happen
            // while one of its own methods is still running.
            if (Window* frame = Parent())
                frame->Post(msg::Close, 0, 0);
            return;
        default: return;
    }
}

void CNavigatorDlg::RunFileCommand(int id) {
    if (CommandEnabled(id))
        RunCommand(id);
}

bool CNavigatorDlg::PreTranslateMessage(Message& message) {
    // These keys are taken before the dialog or its controls see them. F5 reloads the library and
    // F3 finds the next hit; the system key with "3" is Alt+3 and opens Find.
    if (message.id == msg::KeyDown && message.wParam == vk::F5) {
        ReloadCurrentLibrary();
        return true;
    }
    if (message.id == msg::KeyDown && message.wParam == vk::F3) {
        FindNext();
        return true;
    }
    if (message.id == msg::SysKeyDown && message.wParam == '3') {
        Find();
        return true;
    }
    return ABaseDialog::PreTranslateMessage(message);
}

// Handles the dialog's own buttons. They are not run through CommandEnabled; their state is kept
// up to date by EnableButton, and a disabled button sends no click.
bool CNavigatorDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked || code == 0) {
        switch (id) {
            case kGet: GetSelected(); return true;
            case kCheckOut: CheckOutSelected(); return true;
            case kCheckIn: CheckInSelected(); return true;
            case kRefresh: RefreshSelectedLocks(); return true;
            case kEdit: EditSelected(); return true;
            case kCheckAll: SelectAll(); return true;
            case kPrint: PrintList(); return true;
            case kFind:
                // The caption set by SetFindCaption is the state here: after a hit with rows left
                // to search the button reads Find Next and goes on from there.
                if (ItemText(kFind) == NavigatorText("Btn", "FindNext"))
                    FindNext();
                else
                    Find();
                return true;
            case kHelp: ::ShowHelpTopic("Navigator"); return true;
            case kCancel:
                if (Window* frame = Parent())
                    frame->Post(msg::Close, 0, 0);
                return true;
            default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// The child frame -----------------------------------------------------------

CChildForTablesNavigator::CChildForTablesNavigator() = default;
CChildForTablesNavigator::~CChildForTablesNavigator() = default;

const MessageMap& CChildForTablesNavigator::ClassMessageMap() {
    static const MessageMap map{&MdiChild::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CChildForTablesNavigator::OnSize),
                                    MapMessage(msg::Destroy, &CChildForTablesNavigator::OnDestroy),
                                    MapMessage(msg::SysCommand, &CChildForTablesNavigator::OnSysCommand),
                                    // Activation must not leave the navigator's title in the frame's caption.
                                    MapMessage(msg::MdiActivate, &CChildForTablesNavigator::OnSysCommand),
                                }};
    return map;
}

LResult CChildForTablesNavigator::OnSysCommand(WParam, LParam) {
    // The default handling runs first, so the main frame is told after the window has changed its
    // state.
    const LResult r = Default();
    if (Window* frame = TopLevel(); frame != nullptr && frame != this)
        frame->Send(kChildFrameSysCommand, 0, 0);
    return r;
}

// Builds the dialog inside the frame and gives both their places. On false dialog_ stays empty and
// the caller destroys the frame.
bool CChildForTablesNavigator::CreateNavigator() {
    auto dialog = std::make_unique<CNavigatorDlg>(this);
    // A dialog whose OnInitDialog failed has ended itself, so both signs are checked before
    // dialog_ takes it over.
    if (!dialog->CreateAsChild(*this, Point{0, 0}) || dialog->IsEnded())
        return false;
    dialog_ = std::move(dialog);
    // The dialog is the window's view: the frame's messages for the navigator (a
    // library to show, a new staff login) reach it there.
    SetView(dialog_.get());
    SetText(NavigatorText("Title", ""));
    // Inside the main window's client area, a little in from its edges.
    if (Window* area = Parent()) {
        const Rect c = area->ClientRect();
        const int w = c.Width(), h = c.Height();
        // With an area of 1200 by 900 the window spans 20 to 1180 across and 60 to 772 down. An
        // area without a size is left alone.
        if (w > 0 && h > 0)
            Move(Rect{w / 60, h / 15, w - w / 60, h - h / 7});
    }
    if (Window* cancel = dialog_->Item(CNavigatorDlg::kCancel)) {
        const Rect b = cancel->WindowRect();
        // The smallest size follows the buttons, so their column fits: a button of 80 by 25 gives
        // 9 * 80 = 720 by 10 * (25 + 10) = 350.
        SetMinimumTrackSize(*this, Size{9 * b.Width(), 10 * (b.Height() + 10)});
    }
    const Rect client = ClientRect();
    dialog_->Move(Rect{0, 0, client.Width(), client.Height()});
    dialog_->Show(true);
    // Called outright because the move above need not have changed the size, and the panes have to
    // be placed before the window is used.
    dialog_->Layout();
    return true;
}

bool CChildForTablesNavigator::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    const bool ours = (id >= navcmd::First && id <= navcmd::Last) || id == navcmd::Close || id == navcmd::Reload ||
                      id == navcmd::ReloadAll;
    if (ours && dialog_ != nullptr && dialog_->IsWindow()) {
        // A command that is disabled at the moment is still counted as handled: it does nothing
        // and is not passed on to the base class.
        if (dialog_->CommandEnabled(id))
            dialog_->RunCommand(id);
        result = 0;
        return true;
    }
    return MdiChild::OnCommand(id, code, control, result);
}

bool CChildForTablesNavigator::UpdateCommand(CommandState& state) {
    if ((state.id >= navcmd::First && state.id <= navcmd::Last) || state.id == navcmd::Close) {
        // Without a live dialog the commands are shown as disabled; otherwise the same rules
        // decide as when the command is run.
        state.enabled = dialog_ != nullptr && dialog_->IsWindow() && dialog_->CommandEnabled(state.id);
        state.handled = true;
        return true;
    }
    return MdiChild::UpdateCommand(state);
}

LResult CChildForTablesNavigator::OnSize(WParam, LParam) {
    const LResult r = Default();
    // Size messages also arrive while the frame is being created and has no dialog yet.
    if (dialog_ != nullptr && dialog_->IsWindow()) {
        const Rect client = ClientRect();
        dialog_->Move(Rect{0, 0, client.Width(), client.Height()});
    }
    return r;
}

LResult CChildForTablesNavigator::OnDestroy(WParam, LParam) {
    const LResult r = Default();
    Window* top = Parent();
    // Climbs to the outermost window, as the navigator's direct parent is the client area and not
    // the main frame. The frame is told there that the navigator is gone.
    while (top != nullptr && top->Parent() != nullptr)
        top = top->Parent();
    if (top != nullptr && top != this)
        top->Send(msg::ParentNotify, vorla::admin::kParentNotifyDestroy, vorla::admin::kNotifyTablesNavigator);
    return r;
}

// Hands the main frame two steps. The first makes the object; the second runs once its window is
// open and builds the dialog in it, because a dialog needs an existing parent window.
void RegisterTablesNavigator() {
    vorla::admin::AdminChildMaker maker;
    maker.make = [](vorla::admin::CMainFrame&) { return std::make_unique<CChildForTablesNavigator>(); };
    maker.opened = [](vorla::admin::CMainFrame&, MdiChild& child) {
        // The cast holds because the step above makes exactly this type.
        auto& window = static_cast<CChildForTablesNavigator&>(child);
        // A navigator that could not be built, for instance because the libraries did not load,
        // takes its empty frame window down with it.
        if (!window.CreateNavigator())
            window.Destroy();
    };
    vorla::admin::RegisterAdminChild(vorla::admin::AdminChild::TablesNavigator, maker);
}

}  // namespace vorlaadm::tables
