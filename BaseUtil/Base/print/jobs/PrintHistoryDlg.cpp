/*
 * Runs a modal dialog in which each view feeds the next: picking an hour in the tree lists its
 * files, and picking a file sets the preview, the mail address and the buttons. Tree items hold no
 * paths, only numbers: a root its marker, a day or an hour its index in history_ or errors_, so
 * records and items must be rebuilt together. While filling_ is set, selection notices raised by
 * the code's own changes are ignored, and the filling methods bring the views up to date
 * themselves. The commands act on the paths that SelectedPaths finds through those indexes.
 */
#include "print/jobs/PrintHistoryDlg.h"

#include <algorithm>
#include <filesystem>

#include "core/BusyIndicator.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageMap.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintBrowser.h"
#include "requests/BatchServices.h"
#include "core/RequestResult.h"

namespace fs = std::filesystem;
namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::Splitter;
using win::TreeItem;
using win::WParam;

namespace {

// Built at the first call, so the hook can be set at any moment, even while other static objects
// are being initialised.
std::function<void(const XslCreatorRequest&)>& XslHook() {
    static std::function<void(const XslCreatorRequest&)> hook;
    return hook;
}

}  // namespace

// Replaces the hook set before; an empty function takes the editor away again. An open dialog
// adjusts its button at the next selection change, and OnXslCreator tests the hook once more.
void SetXslCreatorHook(std::function<void(const XslCreatorRequest&)> hook) {
    XslHook() = std::move(hook);
}

// The comma expression registers the templates before ABaseDialog is given the template's number.
// Members are built in declaration order, so menuText_ takes its copy before form_ gets the moved
// function; declaring form_ ahead of menuText_ would leave menuText_ with a moved-from one.
PrintHistoryDlg::PrintHistoryDlg(win::Window* parent, std::string library,
                                 std::function<std::string(const std::string&)> menuText)
    : ABaseDialog(parent, "PrintHistory", (RegisterPrintJobTemplates(), kTemplate)),
      library_(std::move(library)),
      menuText_(menuText),
      form_(std::make_unique<APrintHistoryForm>(std::move(menuText))) {
    for (int id : {win::cmd::Ok, win::cmd::Cancel, kHelp, kRefresh, kXslCreator, kDelete}) AddButton(id);
}

PrintHistoryDlg::~PrintHistoryDlg() = default;

const win::MessageMap& PrintHistoryDlg::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {win::MapCommand(kRefresh, &PrintHistoryDlg::OnRefresh),
                                      win::MapCommand(kXslCreator, &PrintHistoryDlg::OnXslCreator),
                                      win::MapCommand(kDelete, &PrintHistoryDlg::OnDelete),
                                      win::MapMessage(win::msg::Size, &PrintHistoryDlg::OnSizeMessage)}};
    return map;
}

// Without a text table, or with an empty entry in it, the caller's English fallback is shown.
std::string PrintHistoryDlg::Text(const std::string& control, const std::string& attribute,
                                  const std::string& fallback, const char* signature) {
    vorla::TextTable* table = vorla::GetTextTable();
    std::string text =
        table != nullptr ? table->GetControlText("PrintHistory", control, attribute, signature) : std::string();
    return text.empty() ? fallback : text;
}

bool PrintHistoryDlg::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    Item(kXslCreator)->Enable(false);
    // Everything below uses the tree, the list and the form, so a failure here closes the dialog
    // as cancelled instead of going on.
    if (!CreatePanes()) {
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // The title names the library.
    std::string title = Text("Title", "Text", "Print history - %s", "s");
    SetText(vorla::FormatWithArgs(title, {library_}, 1000));
    list_.InsertColumn(0, Text("ColCaption", "FileName", "File name"), 0);
    list_.InsertColumn(1, Text("ColCaption", "Size", "Size"), 0);
    list_.FitColumns();
    // These are disabled before FillTree, not after it: filling selects the first file, and that
    // selection enables them again.
    Item(win::cmd::Ok)->Enable(false);
    Item(kDelete)->Enable(false);
    FillTree();
    // Over most of the main window's client area, leaving its bars free.
    if (win::Window* main = Parent(); main != nullptr && main->IsWindow()) {
        // Example: a client area of 1200 by 900 puts the corner at 20,60 and gives 1160 by 712
        // (900 - 128 - 60). If that is narrower or lower than the dialog already is, the dialog
        // keeps its own place and size.
        win::Rect client = main->ClientRect();
        int w = client.Width(), h = client.Height();
        win::Point at = main->ClientToScreen({w / 60, h / 15});
        int placedWidth = w - 2 * (w / 60), placedHeight = h - h / 7 - h / 15;
        win::Rect own = WindowRect();
        if (placedWidth >= own.Width() && placedHeight >= own.Height())
            Move({at.x, at.y, at.x + placedWidth, at.y + placedHeight});
    }
    // Called directly because the move above may have been skipped, in which case no size message
    // can be relied on to lay out the panes.
    ArrangeControls();
    if (outer_.IsMirrored())
        form_->MirrorForm('R');
    return true;
}

// The outer splitter holds the tree and the inner splitter side by side; the inner one stacks
// list, preview and form. Each parent has to exist before its panes, hence the order. Positions
// are left empty because the splitters size their panes later, in ArrangeControls.
bool PrintHistoryDlg::CreatePanes() {
    namespace st = win::style;
    win::Rect client = ClientRect();
    if (!outer_.CreateStatic(*this, 1, 2, kOuterSplitter, client))
        return false;
    outer_.SetColumnInfo(0, kTreeWidth, 0);
    if (!tree_.CreateView(outer_, Splitter::IdFromRowCol(0, 0), {}) ||
        !inner_.CreateStatic(outer_, 3, 1, Splitter::IdFromRowCol(0, 1), {}))
        return false;
    if (!list_.Create("reportlist", "", st::Child | st::Visible | st::TabStop | st::ReportView | st::ReportShowSelAlways,
                      {}, &inner_, Splitter::IdFromRowCol(0, 0)) ||
        !preview_.CreateView(inner_, Splitter::IdFromRowCol(1, 0), {}) ||
        !form_->CreateView(inner_, Splitter::IdFromRowCol(2, 0), {}))
        return false;
    list_.SetGridLines(true);
    inner_.SetRowInfo(0, kListHeight, 0);
    inner_.SetRowInfo(1, kPreviewHeight, 0);
    const LanguageList* languages = GetLanguageList();
    // Must be set before ArrangeControls runs, which reads it to choose the side for the buttons.
    outer_.SetMirrored(languages != nullptr && languages->GetCurrentDirection() == 'R');
    return true;
}

// The splitters fill the dialog but for the caption's height and the buttons' column.
void PrintHistoryDlg::ArrangeControls() {
    // Size messages can come before CreatePanes has made the splitter; there is nothing to arrange
    // then. Cancel serves as the measure: the other buttons are given its width and height.
    win::Window* cancel = Item(win::cmd::Cancel);
    if (!outer_.IsWindow() || cancel == nullptr)
        return;
    win::Rect r = ClientRect();
    win::Rect b = cancel->WindowRect();
    const int w = b.Width(), h = b.Height();
    const bool mirrored = outer_.IsMirrored();
    // Example with a client area 800 wide and buttons 80 wide: the buttons start at 710 and the
    // splitter runs from 10 to 700. Mirrored, the buttons start at 10 and the splitter runs from
    // 100 to 790, so a gap of 10 stays either way.
    const int x = mirrored ? r.left + 10 : r.right - w - 10;
    auto place = [&](int id, int y) {
        if (win::Window* button = Item(id))
            button->Move({x, y, x + w, y + h});
    };
    place(kHelp, r.bottom - h - 5);
    place(win::cmd::Cancel, r.bottom - 2 * h - 10);
    const int top = r.top + 10;
    const int height = std::max(0, r.Height() - 15);
    const int left = mirrored ? r.left + w + 20 : r.left + 10;
    outer_.Move({left, top, left + std::max(0, r.Width() - w - 30), top + height});
    // In a small dialog the list and the preview leave the form its own height.
    const int rows = std::max(0, height - 2 * Splitter::kBarSize - 6 * Splitter::kBorder);
    // List and preview share what the form leaves over, but get at least a quarter of the rows
    // each and at most their first heights. With 900 rows and a form of 300, each is 300 and is
    // cut to 200; with 560 rows, the share of 130 is raised to 140.
    const int each = std::max(rows / 4, (rows - form_->ContentHeight()) / 2);
    inner_.SetRowInfo(0, std::min(kListHeight, each), 0);
    inner_.SetRowInfo(1, std::min(kPreviewHeight, each), 0);
    outer_.RecalcLayout();
    inner_.RecalcLayout();
    place(win::cmd::Ok, top);
    place(kRefresh, top + h + 5);
    place(kXslCreator, top + 2 * h + 10);
    place(kDelete, top + 3 * h + 15);
}

LResult PrintHistoryDlg::OnSizeMessage(WParam, LParam) {
    // The default handling comes first, so that the panes are arranged on top of its result.
    LResult r = Default();
    ArrangeControls();
    if (list_.IsWindow())
        list_.FitColumns();
    return r;
}

bool PrintHistoryDlg::OnNotify(win::NotifyHeader& header, LResult& result) {
    namespace n = win::notify;
    if (header.from == tree_.Handle() && header.code == n::TreeSelChanged) {
        result = 0;
        OnTreeSelChanged();
        return true;
    }
    if (header.from == list_.Handle()) {
        if (header.code == n::ListItemChanged) {
            // The cast holds because a ListItemChanged notice carries the list's larger structure,
            // of which the header is the first part.
            OnListItemChanged(static_cast<win::ListViewNotify&>(header));
            return true;
        }
        if (header.code == n::Click || header.code == n::DblClick || header.code == n::RightClick) {
            KeepSelection();
            return true;
        }
    }
    return ABaseDialog::OnNotify(header, result);
}

// Scans both folders anew and drops the old records and items together, as the items' indexes
// would otherwise point into the wrong vectors. The selection made by AddRoot is muted, so the
// files of the selected hour are shown by the explicit call at the end. An empty History path
// leaves the tree without roots.
void PrintHistoryDlg::FillTree() {
    filling_ = true;
    tree_.DeleteAllItems();
    history_.clear();
    errors_.clear();
    std::string history = PrintHistoryRoot(library_, false);
    if (!history.empty()) {
        AddRoot(history, kHistoryRootMarker, Text("TreeRoot", "History", "History"));
        AddRoot(PrintHistoryRoot(library_, true), kErrorsRootMarker, Text("TreeRoot", "Errors", "Errors"));
    }
    filling_ = false;
    ShowFolderFiles(false);
}

TreeItem PrintHistoryDlg::InsertFolderItem(const std::string& caption, TreeItem parent, bool root) {
    TreeItem item = tree_.InsertItem(caption, parent);
    if (item == 0)
        return 0;
    tree_.SetItemImages(item, AFoldersTree::kClosedFolder, AFoldersTree::kOpenFolder);
    if (root)
        tree_.SetItemBold(item, true);
    return item;
}

void PrintHistoryDlg::AddRoot(const std::string& path, int marker, const std::string& caption) {
    TreeItem root = InsertFolderItem(caption, win::TreeView::kRoot, true);
    tree_.SetItemData(root, static_cast<std::uintptr_t>(marker));
    // A reference, so the scan below replaces the dialog's own records and not a copy.
    auto& days = marker == kErrorsRootMarker ? errors_ : history_;
    win::BeginWaitCursor();
    days = ScanHistoryRoot(path, marker);
    for (std::size_t i = 0; i < days.size(); ++i) {
        TreeItem day = InsertFolderItem(days[i].name, root, false);
        // The index ties the item to its record: the second day under History carries 1 and stands
        // for history_[1]. Its hours are numbered from 0 again, within that day.
        tree_.SetItemData(day, i);
        AddTimeItems(day, days[i]);
    }
    win::EndWaitCursor();
    tree_.Expand(root, true);
    // The newest hour of History is selected; under Errors it is only scrolled into view.
    TreeItem first = tree_.GetChildItem(root);
    // Scans leave out folders without files, so a root can be childless; both lookups then give 0
    // and nothing is selected.
    TreeItem hour = first != 0 ? tree_.GetChildItem(first) : 0;
    if (hour != 0) {
        if (marker == kHistoryRootMarker)
            tree_.SelectItem(hour);
        else
            tree_.EnsureVisible(hour);
    }
}

void PrintHistoryDlg::AddTimeItems(TreeItem dayItem, const HistoryDateFolder& day) {
    for (std::size_t j = 0; j < day.timeFolders.size(); ++j) {
        TreeItem item = InsertFolderItem(day.timeFolders[j].name, dayItem, false);
        tree_.SetItemData(item, j);
    }
}

// False for no item at all, so OnRefresh can pass on the result of GetParentItem unchecked.
bool PrintHistoryDlg::IsRoot(TreeItem item) {
    return item != 0 && tree_.GetParentItem(item) == 0;
}

// Climbs to the topmost item, whose data is the marker; days and hours hold an index there
// instead. Gives 0 when no item is passed.
int PrintHistoryDlg::RootMarker(TreeItem item) {
    while (item != 0 && tree_.GetParentItem(item) != 0) item = tree_.GetParentItem(item);
    return item != 0 ? static_cast<int>(tree_.GetItemData(item)) : 0;
}

// Accepts an item with exactly two ancestors, which makes it an hour. Data 1 below a day with data
// 0 gives timeFolders[1] of the first day. The pointers lead into history_ or errors_ and are good
// only until FillTree or RescanDay replaces those records.
bool PrintHistoryDlg::HourOf(TreeItem item, HistoryDateFolder*& day, HistoryTimeFolder*& hour) {
    TreeItem dayItem = item != 0 ? tree_.GetParentItem(item) : 0;
    TreeItem root = dayItem != 0 ? tree_.GetParentItem(dayItem) : 0;
    if (root == 0 || tree_.GetParentItem(root) != 0)
        return false;
    auto& days = RootMarker(item) == kErrorsRootMarker ? errors_ : history_;
    std::size_t d = tree_.GetItemData(dayItem), h = tree_.GetItemData(item);
    if (d >= days.size() || h >= days[d].timeFolders.size())
        return false;
    day = &days[d];
    hour = &days[d].timeFolders[h];
    return true;
}

// Expects a day item. The hours' records and items are replaced in one go under filling_, because
// their indexes start afresh. A day left without hours stays in the tree, and the file views
// remain empty.
void PrintHistoryDlg::RescanDay(TreeItem dayItem) {
    auto& days = RootMarker(dayItem) == kErrorsRootMarker ? errors_ : history_;
    std::size_t d = tree_.GetItemData(dayItem);
    if (d >= days.size())
        return;
    win::BeginWaitCursor();
    filling_ = true;
    days[d].timeFolders = ScanHistoryDateFolder(days[d].path);
    while (TreeItem child = tree_.GetChildItem(dayItem)) tree_.DeleteItem(child);
    AddTimeItems(dayItem, days[d]);
    tree_.Expand(dayItem, true);
    filling_ = false;
    win::EndWaitCursor();
    if (TreeItem first = tree_.GetChildItem(dayItem)) {
        tree_.SelectItem(first);
        tree_.EnsureVisible(first);
    }
    ShowFolderFiles(false);
}

// Sets filling_ back to false at its end, so a caller that fills something must set the flag after
// this call and not before it.
void PrintHistoryDlg::ClearFileViews() {
    Item(win::cmd::Ok)->Enable(false);
    Item(kDelete)->Enable(false);
    Item(kXslCreator)->Enable(false);
    filling_ = true;
    list_.DeleteAllItems();
    filling_ = false;
    currentPath_.clear();
    form_->SetSelectionCount(0);
    preview_.ShowFile("");
}

// Clears first, so a root or a day, which has no files of its own, simply shows empty views. An
// hour's folder is read the first time it is shown; later visits reuse the records unless a
// refresh is asked for.
void PrintHistoryDlg::ShowFolderFiles(bool refresh) {
    ClearFileViews();
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (!HourOf(tree_.GetSelectedItem(), day, hour))
        return;
    if (!hour->listed || refresh)
        ListHistoryFiles(*hour);
    filling_ = true;
    for (std::size_t i = 0; i < hour->files.size(); ++i) {
        int item = list_.InsertItem(static_cast<int>(i), hour->files[i].name);
        // SelectedPaths finds the file again through this index, not through the row's position.
        list_.SetItemData(item, i);
        list_.SetItemText(item, 1, hour->files[i].size);
    }
    filling_ = false;
    list_.FitColumns();
    // Done with filling_ off on purpose: the notice it raises reaches OnListItemChanged, which
    // loads the preview and enables the buttons.
    if (list_.GetItemCount() > 0)
        list_.SetItemState(0, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
}

std::vector<std::string> PrintHistoryDlg::SelectedPaths() {
    std::vector<std::string> paths;
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (!HourOf(tree_.GetSelectedItem(), day, hour))
        return paths;
    // The search starts before the first row and goes on from the last hit; a negative result ends
    // it. The paths are copies, so callers may delete files or rescan while they walk through
    // them.
    for (int i = list_.GetNextSelected(); i >= 0; i = list_.GetNextSelected(i)) {
        std::size_t entry = list_.GetItemData(i);
        if (entry < hour->files.size())
            paths.push_back(hour->files[entry].path);
    }
    return paths;
}

void PrintHistoryDlg::OnTreeSelChanged() {
    if (!filling_)
        ShowFolderFiles(false);
}

void PrintHistoryDlg::OnListItemChanged(win::ListViewNotify& notice) {
    if (filling_)
        return;
    std::vector<std::string> paths = SelectedPaths();
    const int selected = static_cast<int>(paths.size());
    // Holds a path only while a single file is selected; with none or several it is empty, and
    // OnXslCreator then does nothing.
    currentPath_ = selected == 1 ? paths[0] : std::string();
    form_->SetSelectionCount(selected);
    // Moving from one file to another raises a notice for the row losing the selection as well;
    // only the one gaining it loads a file.
    if ((notice.newState & win::lvis::Selected) != 0) {
        preview_.ShowFile(currentPath_);
        form_->SetMailAddress(preview_.MailAddress());
    }
    if (selected == 1) {
        PrintJobDescriptor job;
        if (PrintManager* m = GetPrintManager())
            m->ParseSectionHeader(currentPath_, job);
        Item(win::cmd::Ok)->Enable(true);
        Item(kDelete)->Enable(true);
        Item(kXslCreator)->Enable(job.printType == PRINT_TYPE_XML_XSL && XslHook() != nullptr);
    } else {
        Item(win::cmd::Ok)->Enable(selected > 0);
        Item(kDelete)->Enable(selected > 0);
        Item(kXslCreator)->Enable(false);
    }
}

// A click beside the items never leaves the list without a selection: the last item
// is taken.
void PrintHistoryDlg::KeepSelection() {
    int count = list_.GetItemCount();
    if (count > 0 && list_.GetSelectedCount() == 0)
        list_.SetItemState(count - 1, win::lvis::Selected | win::lvis::Focused,
                           win::lvis::Selected | win::lvis::Focused);
}

void PrintHistoryDlg::OnOK() {
    // Checked here as well as on the button, since Enter can reach this method without a click.
    if (!Item(win::cmd::Ok)->IsEnabled() || !Item(win::cmd::Ok)->IsVisible())
        return;
    PrintManager* m = GetPrintManager();
    if (m == nullptr)
        return;
    bool errors = RootMarker(tree_.GetSelectedItem()) == kErrorsRootMarker;
    std::vector<std::string> paths = SelectedPaths();
    int config = form_->PrintConfig(), setup = form_->SetupType();
    std::string address = form_->MailAddress();
    // Any configuration other than 0 drops both address and mail set-up. Set-up 1 or 2 for a
    // single file without an address asks first, and OK goes on with set-up 0. Set-up 0 discards
    // an address still standing in the form. Several files raise no question.
    if (config != 0) {
        address.clear();
        setup = 0;
    } else if (address.empty() && (setup == 1 || setup == 2) && paths.size() == 1) {
        if (vorla::ShowMessage(this, "IDS_CANNOT_SEND_MAIL", "", {}) != win::cmd::Ok)
            return;
        setup = 0;
    } else if (setup == 0) {
        address.clear();
    }
    std::string dayPath;
    for (const std::string& path : paths) {
        // An address typed in the form goes with a single file only; with two or more, each call
        // gets an empty one.
        std::string to = paths.size() == 1 ? address : std::string();
        int done = m->ProcessSection(library_, path, "", config, setup, to.c_str(), form_->PrintSetupFlag(),
                                     nullptr, nullptr);
        if (config == 0 && (setup == 0 || setup == 2))
            if (PrintJobRunnerSeam* runner = m->GetJobRunner())
                runner->StartThread("", form_->PrintSetupFlag(), "");
        // A file leaves Errors only when ProcessSection gave 1 under configuration 0. For
        // errors/20240115/09/x the day path is errors/20240115; parent_path works on the text
        // alone, so it does not matter that the folders may be gone by now.
        if (errors && done == 1 && config == 0 && RemoveReprintedError(path) >= 0)
            dayPath = fs::path(path).parent_path().parent_path().string();
    }
    if (!dayPath.empty())
        SelectAfterErrorsRemoved(dayPath);
}

void PrintHistoryDlg::SelectAfterErrorsRemoved(const std::string& dayPath) {
    TreeItem hour = tree_.GetSelectedItem();
    TreeItem day = hour != 0 ? tree_.GetParentItem(hour) : 0;
    if (hour == 0)
        return;
    std::error_code ec;
    // If the day's folder survived, its item is refreshed, otherwise the root above it.
    TreeItem target = fs::exists(dayPath, ec) ? day : (day != 0 ? tree_.GetParentItem(day) : 0);
    if (target == 0) {
        FillTree();
        return;
    }
    // Muted because OnRefresh, called right after, reads the selected item and rebuilds the views
    // itself.
    filling_ = true;
    tree_.SelectItem(target);
    filling_ = false;
    tree_.EnsureVisible(target);
    OnRefresh();
}

// Scans no more than the selected level needs: a root fills the whole tree again, both History and
// Errors, a day lists its hours anew, and an hour reads its files again. An hour whose record
// cannot be found just clears the views.
void PrintHistoryDlg::OnRefresh() {
    TreeItem item = tree_.GetSelectedItem();
    HistoryDateFolder* day = nullptr;
    HistoryTimeFolder* hour = nullptr;
    if (item == 0) {
        ClearFileViews();
    } else if (IsRoot(item)) {
        FillTree();
    } else if (IsRoot(tree_.GetParentItem(item))) {
        ClearFileViews();
        RescanDay(item);
    } else if (HourOf(item, day, hour)) {
        ShowFolderFiles(true);
    } else {
        ClearFileViews();
    }
}

void PrintHistoryDlg::OnDelete() {
    if (!Item(kDelete)->IsEnabled() || !Item(kDelete)->IsVisible())
        return;
    for (const std::string& path : SelectedPaths()) {
        std::error_code ec;
        // Only the file itself; a link is removed, never what it points to.
        fs::remove(path, ec);
    }
    // The hour is still selected, so only its files are read again; an hour emptied this way keeps
    // its item until its day or root is refreshed.
    OnRefresh();
}

void PrintHistoryDlg::OnXslCreator() {
    if (currentPath_.empty() || !XslHook())
        return;
    XslPrintoutScan scan = ScanXslPrintout(currentPath_);
    if (!scan.readable)
        return;
    // The server must take the form before the editor opens.
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    vorla::requests::C0181Request::Instance().Get(out, library_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    if (!scan.xml) {
        win::MessageBox(this, "Sorry, this is not an XML file!", "", win::mb::Ok);
        return;
    }
    XslCreatorRequest request{this,          currentPath_,         library_,           scan.sections,
                              scan.subLibraryAddress, scan.patronAddress, scan.vendorAddress,
                              scan.transferAddress};
    XslHook()(request);
}

// Returns when the dialog is closed; parent must outlive the call.
void RunPrintHistoryDlg(win::Window* parent, const std::string& library,
                        std::function<std::string(const std::string&)> menuText) {
    PrintHistoryDlg dialog(parent, library, std::move(menuText));
    dialog.DoModal();
}
