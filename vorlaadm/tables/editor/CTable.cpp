/*
 * Lets a user view, edit, search, print and save one table file inside a child window of the admin
 * frame. LoadTable reads the file into the Table model, and ShowTable then shows it as a full
 * grid, as a key list beside a form, or as plain text. A cell edit runs from the grid's
 * notification through BeginCellEdit, a floating editor and EndCellEdit to CommitCell, where the
 * form's edits arrive too. A grid line carries its model row number as item data, so code that
 * inserts or deletes rows must renumber the lines after them. The isSaved_ flag is shared by
 * loading, saving and closing, and AskSaveChanges has to pass before the present table is
 * replaced.
 */
#include "vorlaadm/tables/editor/CTable.h"

#include <algorithm>
#include <filesystem>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ABaseFormDlg.h"
#include "forms/ColumnSets.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/text/CodePages.h"
#include "platform/process/ProgramWatch.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/tables/controls/CEditCtrl.h"
#include "vorlaadm/tables/controls/CFloatCombo.h"
#include "vorlaadm/tables/controls/CFloatDate.h"
#include "vorlaadm/tables/controls/CFloatEdit.h"
#include "vorlaadm/tables/controls/CForm.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/controls/CHelpWnd.h"
#include "vorlaadm/tables/controls/HelpPrint.h"
#include "vorlaadm/tables/controls/TableFileSave.h"
#include "vorlaadm/tables/editor/BalloonTip.h"
#include "vorlaadm/tables/editor/TableValueChecks.h"

using namespace vorla::win;
namespace admin = vorla::admin;

namespace vorlaadm::tables {
namespace {

// OnNotify and OnCommand tell the grid and the text view from other senders by these ids, so the
// children of the editor must not share one.
constexpr int kListManagerId = 6023;
constexpr int kGridId = 6099;
constexpr int kTextViewId = 6217;
constexpr int kFloatComboId = 6003;
constexpr int kKeyViewId = 6004;
constexpr int kFloatEditId = 6264;
constexpr int kDateEditorId = 6275;
constexpr int kStatusIconPane = 6270;
constexpr int kStatusTextPane = 6271;
// OnTimer tells the two timers apart by these ids, and both can run at the same time.
constexpr unsigned kKeyViewTimer = 1;
constexpr unsigned kSourceViewerTimer = 2;
// Counted in characters, not pixels. A column declared 200 wide is laid out as if it were 70 wide,
// in the full grid and in the form; the key list does not use this limit.
constexpr int kWidestGridColumn = 70;

// Stays null until SetTableNavigatorLink is called, so a use has to test it first. The editors do
// not own the link, and it must outlive them or be set back to null.
TableNavigatorLink* g_navigator = nullptr;
std::string g_printFolder;

// The editors that exist, so that a file open in one is not opened in a second.
std::vector<CTable*>& OpenEditors() {
    // A static inside the function is built on the first call, so an editor made early finds the
    // list ready. It holds plain pointers: the constructor adds the editor and the destructor
    // takes it out.
    static std::vector<CTable*> editors;
    return editors;
}

bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The comparison is by file identity and not by spelling, so a relative path, an absolute path
    // and a link to one file count as the same. The error code keeps a missing file from throwing;
    // such a path then counts as a different file.
    std::error_code error;
    const bool same = fs::equivalent(vorla::platform::ResolvePath(a), vorla::platform::ResolvePath(b), error);
    return !error && same;
}

// Without a text table the attribute name itself is returned, so the tip of the first button would
// read "New" rather than be empty.
std::string WindowText(std::string_view dialog, std::string_view control, std::string_view attribute,
                       std::string_view signature = "") {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts == nullptr)
        return std::string(attribute);
    return texts->GetControlText(dialog, control, attribute, signature);
}

// A navigator position counts as set when its four indexes are zero or more. {-1, -1, -1, -1}
// stands for a table opened without the navigator, and {2, 0, 1, -1} is refused just the same.
bool PositionSet(const std::array<int, 4>& p) {
    return std::all_of(p.begin(), p.end(), [](int i) { return i >= 0; });
}

std::string FileNameOf(const std::string& path) {
    // Both kinds of slash are accepted: "tab\font.ini" and "tab/font.ini" both give "font.ini". A
    // path without a slash comes back whole, and one that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs in step with kManagerNames, and the index also picks the button image: New is 902-0.png and
// Refresh is 902-6.png. Reordering one array means reordering the other and renaming the images.
const int kManagerCodes[] = {kManagerNew, kManagerInsert, kManagerDelete, kManagerUp,
                             kManagerDown, kManagerHelp, kManagerRefresh};
const char* const kManagerNames[] = {"New", "Insert", "Delete", "Up", "Down", "Help", "Refresh"};

// Selects bytes [at, at + length) of the edit's UTF-8 text (the edit counts UTF-16 units).
void SelectText(Edit& edit, const std::string& text, std::size_t at, std::size_t length) {
    // Converts the prefix up to a byte offset and counts its UTF-16 units. In "éa" the letter a
    // starts at byte 2, but the edit has to be told 1, because é takes two bytes and one unit. If
    // the prefix cannot be converted, the byte count is used as it is.
    auto units = [&text](std::size_t bytes) {
        const auto wide = vorla::platform::CodePageToWide(65001, std::string_view(text).substr(0, bytes));
        return wide ? static_cast<int>(wide->size()) : static_cast<int>(bytes);
    };
    edit.SetSel(units(at), units(at + length));
}

}  // namespace

void SetTableNavigatorLink(TableNavigatorLink* link) { g_navigator = link; }
void SetTablePrintFolder(std::string folder) { g_printFolder = std::move(folder); }

CTable::CTable() { OpenEditors().push_back(this); }

CTable::~CTable() {
    // The editor leaves the list first, so EditorOf cannot hand out one that is being torn down.
    // StopSourceViewer comes before Destroy because it stops a timer that belongs to this window.
    std::erase(OpenEditors(), this);
    StopSourceViewer();
    if (columnHelpWindow_ && columnHelpWindow_->IsWindow())
        columnHelpWindow_->Destroy();
    if (helpWindow_ && helpWindow_->IsWindow())
        helpWindow_->Destroy();
    if (IsWindow())
        Destroy();
}

const MessageMap& CTable::ClassMessageMap() {
    // The map is built once and shared by the editors. Messages that it does not list go on to the
    // map of Window.
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CTable::OnSize),
                                    MapMessage(msg::Timer, &CTable::OnTimer),
                                    MapMessage(kListManagerState, &CTable::OnManagerState),
                                    MapMessage(kTableCheckedIn, &CTable::OnCheckedIn),
                                    MapMessage(kSwitchView, &CTable::OnSwitchViewMessage),
                                    MapMessage(kTableLockEnding, &CTable::OnLockEnding),
                                    MapMessage(kGridWidthsChanged, &CTable::OnGridWidthsChanged),
                                }};
    return map;
}

// --- creation and layout -----------------------------------------------------------------------

bool CTable::CreateEditor(Window& frame) {
    const Rect client = frame.ClientRect();
    if (!Create("generic", "", style::Child | style::Visible, Rect{0, 0, client.Width(), client.Height()}, &frame,
                5038))
        return false;
    // A failure halfway through leaves some controls made and others not, so the whole window is
    // destroyed and the caller gets false instead of a partly working editor.
    if (!CreateControls()) {
        Destroy();
        return false;
    }
    // This is the state without a table: code 6 turns the line buttons off, code 7 with 0 turns
    // Help off, and code 8 with 1 hides Refresh. A failed load returns to the same state.
    SetStatusState(kIconNoTable, "", "");
    OnListManagerState(6, 0);
    OnListManagerState(7, 0);
    OnListManagerState(8, 1);
    SetModified(false);
    ArrangeControls();
    return true;
}

bool CTable::CreateControls() {
    // Creation follows parentage: the bars, the grid and the text view belong to this window,
    // while the floating editors and the key view belong to the grid and so need it to exist.
    listManager_ = std::make_unique<ToolBar>();
    if (!listManager_->CreateBar(*this, kListManagerId)) {
        vorla::ShowMessage(this, "IDE_FAILED_CREATE_LIST_MNGR", "");
        return false;
    }
    listManager_->SetButtonSize(22, 20);
    for (std::size_t i = 0; i < std::size(kManagerCodes); ++i) {
        std::string image;
        MakeCommonPath(image, {"Bmp", "902-" + std::to_string(i) + ".png"});
        image = vorla::platform::ResolvePath(image);
        // A button whose image file is missing is still added, with an empty image path, so the
        // command stays available.
        if (!vorla::platform::FileExists(image))
            image.clear();
        listManager_->AddButton(kManagerCodes[i], WindowText("Manager", "ToolTip", kManagerNames[i]), image);
    }
    statusBar_ = std::make_unique<StatusBar>();
    if (!statusBar_->CreateBar(*this, StatusBar::kDefaultId))
        return false;
    statusBar_->SetPanes({StatusBar::Pane{kStatusIconPane, 16, false, false, {}},
                          StatusBar::Pane{kStatusTextPane, 100, true, false, {}}});
    grid_ = std::make_unique<CGridListCtrl>();
    textView_ = std::make_unique<CEditCtrl>();
    floatEdit_ = std::make_unique<CFloatEdit>();
    floatCombo_ = std::make_unique<CFloatCombo>();
    keyView_ = std::make_unique<Edit>();
    balloon_ = std::make_unique<BalloonTip>();
    RegisterCustomWindowClass();
    const bool made =
        grid_->Create("reportlist", "",
                      style::Child | style::Visible | style::TabStop | style::ReportView | style::ReportSingleSel |
                          style::ReportShowSelAlways | style::ReportNoSortHeader,
                      Rect{10, 30, 300, 200}, this, kGridId, style::ExClientEdge) &&
        textView_->Create("edit", "",
                          style::Child | style::TabStop | style::EditMultiLine | style::EditAutoVScroll |
                              style::EditAutoHScroll | style::EditWantReturn | style::VScroll | style::HScroll,
                          Rect{10, 30, 300, 200}, this, kTextViewId, style::ExClientEdge);
    if (!made)
        return false;
    grid_->InitGrid(0);
    // The lines of a text table keep their columns in a fixed-pitch font.
    textView_->SetFont(Font{"DejaVu Sans Mono", 13, 400});
    // The floating editors are children of the grid, so BeginCellEdit can pass the cell rectangles
    // it gets from the grid straight to Move.
    dateEditor_ = std::make_unique<CFloatDate>(grid_.get(), kDateEditorId);
    // The chain stops at the first control that fails, and the form is then not created either.
    // The test below covers both cases with one message.
    const bool editors =
        floatCombo_->Create("combobox", "", style::Child | style::ComboDropDownList | style::VScroll,
                            Rect{0, 0, 1, 120}, grid_.get(), kFloatComboId) &&
        floatEdit_->Create("edit", "", style::Child | style::EditAutoHScroll | style::Border, Rect{0, 0, 1, 1},
                           grid_.get(), kFloatEditId) &&
        dateEditor_->Create("Custom", "", style::Child | style::TabStop, Rect{0, 0, 1, 1}, grid_.get(), kDateEditorId) &&
        keyView_->Create("edit", "", style::Child | style::EditReadOnly | style::Border, Rect{0, 0, 1, 1}, grid_.get(),
                         kKeyViewId) &&
        balloon_->CreateTip(*this) && headerTips_.Create(*this, false);
    form_ = std::make_unique<CForm>(this, this);
    if (!editors || !form_->CreateAsChild(*this, Point{0, 0})) {
        admin::ReportSystemError(this, "IDE_FAILED_CREATE_FLYING_EDIT", 0, "");
        return false;
    }
    dateEditor_->SetupControl(*grid_);
    controlFont_ = MakeWindowFont("WindowControls");
    for (Window* w : std::initializer_list<Window*>{statusBar_.get(), floatEdit_.get(), floatCombo_.get(),
                                                    dateEditor_.get(), grid_.get()})
        w->SetFont(controlFont_);
    balloon_->SetText(floatEdit_->Handle(), "Floating Edit", -1);
    // The header tips show the server's descriptions as typed, at most half the work area wide.
    headerTips_.SetPlainText(true);
    headerTips_.SetMaxTipWidth(WorkAreaRect().Width() / 2);
    headerTips_.Activate(true);
    form_->Show(false);
    textView_->Show(false);
    // The width of "W" in the grid's font measures the columns.
    {
        // Measured after the fonts have been set above, since another font would give another
        // width. The lower limit of 1 matters because column and field widths are multiples of
        // this value, and 0 would collapse them.
        PaintContext dc(*grid_);
        CharWidth = std::max(1, dc->MeasureText("W").cx);
    }
    return true;
}

LResult CTable::OnSize(WParam, LParam) {
    const LResult r = Default();
    ArrangeControls();
    return r;
}

void CTable::ArrangeControls() {
    // A size message can arrive while the window is being created, before the controls are there;
    // nothing is laid out then, and CreateEditor calls this method again at its end.
    if (!grid_ || !grid_->IsWindow())
        return;
    const Rect c = ClientRect();
    // In a client area of 800 by 600 with a bar 26 high, the button bar covers 5 to 31, the status
    // bar 575 to 600, and the grid the space from 31 to 570.
    const int barHeight = listManager_->BarHeight();
    listManager_->Move(Rect{c.left + 10, c.top + 5, c.right - 10, c.top + 5 + barHeight});
    const int barBottom = c.top + 5 + barHeight;
    statusBar_->Move(Rect{c.left, c.bottom - 25, c.right, c.bottom});
    const int gridBottom = c.bottom - 25 - 5;
    if (ShowingForm()) {
        // A key list of two thirds of the editor or more leaves the form half of it.
        int keyList = KeyListWidth + 5;
        // With a client width of 900 the limit is 600. A KeyListWidth of 595 gives 600 with the
        // margin and reaches it, so the list shrinks to 900 / 2 - 10 = 440 and the form starts at
        // 455. With a KeyListWidth of 300 the list keeps its 305.
        if (keyList >= 2 * c.Width() / 3)
            keyList = std::max(0, c.Width() / 2 - (c.left + 10));
        grid_->Move(Rect{c.left + 10, barBottom, c.left + 10 + keyList, gridBottom});
        form_->Move(Rect{c.left + 10 + keyList + 5, barBottom, c.right - 10, gridBottom});
    } else {
        grid_->Move(Rect{c.left + 10, barBottom, c.right - 10, gridBottom});
    }
    // The text view takes the full area in either layout. ShowTable shows either it or the grid,
    // so the overlap does not matter.
    textView_->Move(Rect{c.left + 10, barBottom, c.right - 10, gridBottom});
    // The icon is a sibling of the status bar and not its child, so it does not move along with
    // the bar and has to be placed again after the bar has moved.
    if (statusIconStatic_ && statusIconStatic_->IsWindow()) {
        const Rect pane = statusBar_->PaneRect(statusBar_->CommandToIndex(kStatusIconPane));
        const Rect bar = statusBar_->WindowRect();
        statusIconStatic_->Move(Rect{bar.left + pane.left + 1, bar.top + pane.top + 1, bar.left + pane.left + 17,
                                     bar.top + pane.top + 17});
    }
}

// True means the full grid with floating editors, false the key list with the form. Text tables,
// and an editor running without the admin application, count as the full view.
bool CTable::GridViewAll() const {
    const admin::AdminApp* app = admin::GetAdminApp();
    return Table.IsTextTable != 0 || app == nullptr || app->TableViewMode != 0;
}

// Tells what is on the screen now, while GridViewAll tells what the settings ask for. The two can
// differ until ShowTable has run again.
bool CTable::ShowingForm() const { return keyListShown_ && form_ && form_->IsWindow(); }

bool CTable::HasForm() const { return ShowingForm(); }

// --- status and list manager -------------------------------------------------------------------

void CTable::SetStatusState(int icon, const std::string& colourKey, const std::string& argument) {
    if (!statusBar_)
        return;
    // The texts and the icon number are kept apart from the bar, because StatusText builds the
    // pane text from the key and the argument.
    statusIcon_ = icon;
    statusKey_ = colourKey;
    statusArgument_ = argument;
    // A lock about to end brings up the Refresh button. The other colours do not take it away, so
    // the callers send code 8 with 1 themselves.
    if (colourKey == "Yellow")
        OnListManagerState(8, 0);
    // The icon window is destroyed and made anew for a change of state. If the image file is
    // missing, the new one stays empty rather than showing the old state.
    if (statusIconStatic_ && statusIconStatic_->IsWindow())
        statusIconStatic_->Destroy();
    statusIconStatic_ = std::make_unique<Static>();
    const int index = statusBar_->CommandToIndex(kStatusIconPane);
    if (index >= 0) {
        const Rect pane = statusBar_->PaneRect(index);
        // Over the pane, as a sibling the bar does not paint over.
        const Rect bar = statusBar_->WindowRect();
        statusIconStatic_->Create("static", "", style::Child | style::Visible | style::StaticIcon | style::StaticCenterImage,
                                  Rect{bar.left + pane.left + 1, bar.top + pane.top + 1, bar.left + pane.left + 17,
                                       bar.top + pane.top + 17},
                                  this, kStatusIconPane);
        std::string image;
        MakeCommonPath(image, {"Bmp", std::to_string(icon) + ".png"});
        image = vorla::platform::ResolvePath(image);
        if (vorla::platform::FileExists(image))
            statusIconStatic_->SetImageFile(image);
    }
    // This overwrites the pane text, so a more special message, like the one OnCheckedIn shows,
    // has to be set after this call.
    statusBar_->SetPaneText(statusBar_->CommandToIndex(kStatusTextPane), StatusText());
}

std::string CTable::StatusText() const {
    if (statusKey_.empty())
        return {};
    std::string text = WindowText("Table", "StBar", statusKey_, statusKey_ == "Yellow" ? "s" : "");
    // The yellow text alone takes an argument: the first "%s" gives way to it, so "ends in %s"
    // with "5 min" reads "ends in 5 min". A text without the mark is left as it is.
    if (statusKey_ == "Yellow") {
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, statusArgument_);
    }
    return text;
}

// Codes 0, 1 and 2 set Up and Down for the first, the last and a middle line. Code 3 is for a grid
// without lines and leaves New usable, 4 and 5 allow line commands again, with 5 turning off Up
// and Down, and 6 turns the five line buttons off.
void CTable::OnListManagerState(int code, long long argument) {
    if (!listManager_)
        return;
    // A table that cannot be changed ignores the codes that could enable a line button. Codes 6, 7
    // and 8 still pass, so Help and Refresh keep working.
    if (isReadOnly_ && code <= 5)
        return;
    auto set = [this](int command, bool on) { listManager_->SetButtonState(command, on, false); };
    switch (code) {
        case 0: set(kManagerUp, false); set(kManagerDown, true); break;
        case 1: set(kManagerDown, false); set(kManagerUp, true); break;
        case 2: set(kManagerUp, true); set(kManagerDown, true); break;
        case 3:
            for (int c : {kManagerDelete, kManagerUp, kManagerDown, kManagerInsert})
                set(c, false);
            break;
        case 4:
            for (int c : {kManagerDelete, kManagerNew, kManagerInsert})
                set(c, true);
            break;
        case 5:
            set(kManagerUp, false);
            set(kManagerDown, false);
            for (int c : {kManagerDelete, kManagerNew, kManagerInsert})
                set(c, true);
            break;
        case 6:
            for (int c : {kManagerDelete, kManagerUp, kManagerDown, kManagerNew, kManagerInsert})
                set(c, false);
            break;
        case 7: set(kManagerHelp, argument != 0); break;
        // The argument works the opposite way from code 7: 0 shows the button, and another value
        // hides it.
        case 8:
            refreshShown_ = argument == 0;
            set(kManagerRefresh, refreshShown_);
            break;
        default: break;
    }
}

LResult CTable::OnManagerState(WParam w, LParam l) {
    OnListManagerState(static_cast<int>(w), static_cast<long long>(l));
    return 1;
}

bool CTable::ManagerButtonEnabled(int code) const { return listManager_ && listManager_->IsButtonEnabled(code); }

bool CTable::ManagerButtonVisible(int code) const { return code != kManagerRefresh || refreshShown_; }

void CTable::SetModified(bool modified) {
    // Filling the text view can raise the same change notification as typing, and OnCommand turns
    // that into SetModified(true). While ShowText fills the view the call is dropped, so a freshly
    // loaded text does not count as changed.
    if (fillingText_)
        return;
    isSaved_ = !modified;
}

void CTable::SetFrameCaption(const std::string& text) {
    if (Window* frame = Parent())
        frame->SetText(text);
}

// --- loading ------------------------------------------------------------------------------------

bool CTable::AskSaveChanges() {
    if (isSaved_ || FilePath.empty())
        return true;
    const int answer = vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "");
    if (answer == 3)
        return false;
    if (answer == 1)
        return SaveTable();
    return true;
}

// Clears the model together with what refers to its lines: the copied line, the search position
// and the navigator position. LoadTable therefore sets NavigatorPosition and IsCheckDocTable after
// this call, or they would be lost.
void CTable::ResetTable() {
    Table.Clear();
    Table.IsCheckDocTable = 0;
    lineClipboard_.clear();
    copiedLine_ = -1;
    cut_ = false;
    isSaved_ = true;
    isLoaded_ = false;
    SavedSinceLoad = 0;
    searchText_.clear();
    searchLine_ = searchColumn_ = -1;
    matchCase_ = wholeWord_ = false;
    NavigatorPosition = {-1, -1, -1, -1};
    if (grid_)
        grid_->ResetLineCopied();
}

void CTable::ReportReadFailure(const TableReadFailure& failure) {
    vorla::MessageArgs args;
    for (const std::string& a : failure.args)
        args.push_back(a);
    vorla::ShowMessage(this, failure.key, failure.signature, args);
}

CTable* CTable::EditorOf(const std::string& path) {
    // Editors without a window or without a path are passed over. The path is empty after a failed
    // load, so such an editor does not block the file from being opened elsewhere.
    for (CTable* editor : OpenEditors())
        if (editor->IsWindow() && !editor->FilePath.empty() && SameFile(editor->FilePath, path))
            return editor;
    return nullptr;
}

void CTable::ComeForward() {
    // The editor sits in an MDI child, that child in the client area, and the client area in the
    // frame. If the parents are not built that way, the casts give null and the editor takes the
    // focus without activating a child.
    Window* child = Parent();
    Window* client = child != nullptr ? child->Parent() : nullptr;
    auto* frame = dynamic_cast<MdiFrame*>(client != nullptr ? client->Parent() : nullptr);
    if (auto* mdiChild = dynamic_cast<MdiChild*>(child); frame != nullptr && mdiChild != nullptr)
        frame->Activate(*mdiChild);
    SetFocus();
}

namespace {

bool WritableFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(vorla::platform::ResolvePath(path), error);
    // Looks at the owner's write permission, the same test LoadTable uses to set isReadOnly_. A
    // missing file, or one whose status cannot be read, counts as not writable.
    return !error && fs::exists(status) && (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

bool CTable::ReopenWhenWritable(const std::string& title, const std::array<int, 4>& position) {
    if (!isReadOnly_ || FilePath.empty() || !WritableFile(FilePath))
        return false;
    // LoadTable takes the path by reference and empties FilePath when reading fails, so it is
    // given a copy that does not change under it.
    const std::string path = FilePath;
    return LoadTable(path, title, position);
}

// Returns false and keeps the present table when the path is empty, when another editor has the
// file, or when the save question stops it. Past those tests the old table is gone, even if the
// new file cannot be read.
bool CTable::LoadTable(const std::string& path, const std::string& title, const std::array<int, 4>& position) {
    if (path.empty())
        return false;
    // Two editors of one file would overwrite each other's changes: the open one comes forward.
    if (CTable* other = EditorOf(path); other != nullptr && other != this) {
        other->ComeForward();
        return false;
    }
    if (!AskSaveChanges())
        return false;
    HideHintWindow();
    StopSourceViewer();
    FilePath = path;
    const std::string resolved = vorla::platform::ResolvePath(path);
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(resolved, error);
    // A missing file is not treated as read-only; the failure to read it is reported further down
    // instead.
    isReadOnly_ = !error && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    ResetTable();
    if (admin::CMainFrame* frame = admin::GetAdminMainFrame())
        frame->FormViewAllowed = 1;
    // Asked of the navigator after ResetTable, which sets this flag to 0. Without a complete
    // position the flag stays 0.
    if (g_navigator != nullptr && PositionSet(position))
        Table.IsCheckDocTable = g_navigator->IsCheckDocFile(position) == 1 ? 1 : 0;
    SetFrameCaption(title.empty() ? path : title);
    std::optional<TableReadFailure> failure;
    std::error_code sizeError;
    const auto size = fs::file_size(resolved, sizeError);
    std::optional<std::string> bytes;
    // The size is tested before reading, so an overlong file is not brought into memory. When the
    // size cannot be found out, the read is tried and reports the failure itself.
    if (!sizeError && size > kLongestTableFile)
        failure = TableReadFailure{"IDE_LONG_FILE", "", {}};
    else if (!(bytes = vorla::platform::ReadFile(resolved)))
        failure = TableReadFailure{"IDE_FAILED_TO_OPEN_FILE", "ss", {path, std::string()}};
    else
        failure = Table.Read(*bytes, path);
    if (failure) {
        const int error = failure->key == "IDE_FAILED_TO_OPEN_FILE" ? errno : 0;
        if (failure->key == "IDE_FAILED_TO_OPEN_FILE")
            admin::ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", error, path);
        else
            ReportReadFailure(*failure);
        // The reader said why; the editor says it now holds no table.
        admin::ReportSystemError(this, "IDE_FAILED_TO_READ_FILE", error, path);
        // The editor goes back to holding no table. With FilePath empty, AskSaveChanges has
        // nothing to ask about and EditorOf does not find this editor.
        Table.Clear();
        FilePath.clear();
        ClearGrid();
        grid_->Show(false);
        textView_->Show(false);
        OnListManagerState(6, 0);
        OnListManagerState(7, 0);
        SetFrameCaption("");
        SetStatusState(kIconNoTable, "", "");
        OnListManagerState(8, 1);
        return false;
    }
    // A text table has no columns to build a form from, so the application is switched to the full
    // view and the frame is told not to offer the form view.
    if (Table.IsTextTable) {
        if (admin::AdminApp* app = admin::GetAdminApp())
            app->TableViewMode = 1;
        if (admin::CMainFrame* frame = admin::GetAdminMainFrame())
            frame->FormViewAllowed = 0;
    }
    NavigatorPosition = position;
    // ShowTable selects the line in lastSelected_, so the choice made in the previous table has to
    // be cleared before that call.
    lastSelected_ = 0;
    ShowTable();
    OnListManagerState(7, Table.HelpLines.empty() ? 0 : 1);
    if (isReadOnly_) {
        OnListManagerState(6, 0);
        SetStatusState(kIconReadOnly, "Red", "");
    } else {
        SetStatusState(kIconEditable, "Green", "");
    }
    // The Refresh button may still be showing from a lock warning about the table loaded before.
    OnListManagerState(8, 1);
    isLoaded_ = true;
    return true;
}

void CTable::OpenWithDialog() {
    if (!AskSaveChanges())
        return;
    FileChooserRequest request;
    request.filter = "All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT||";
    std::string directory;
    // The dialog starts in the "files" folder of the profile if that folder exists, else in the
    // "Files" folder of the program.
    if (MakeProfileProgramPath(directory, {"files"}) && !directory.empty() &&
        admin::IsExistingDirectory(directory) == 1)
        request.initialDirectory = directory;
    else
        MakeProgramPath(request.initialDirectory, {"Files"});
    const std::optional<std::string> chosen = ChooseFileToOpen(this, request);
    if (chosen && !chosen->empty())
        LoadTable(*chosen, "", {-1, -1, -1, -1});
}

void CTable::OnDropFiles(const std::vector<std::string>& paths) {
    // The dropped files are loaded one after another into this same editor, so a later file
    // replaces an earlier one.
    for (const std::string& path : paths) {
        // A failed save or Cancel keeps the open table; the files after it are not opened.
        if (!AskSaveChanges())
            return;
        LoadTable(path, "", {-1, -1, -1, -1});
    }
}

// --- saving and closing --------------------------------------------------------------------------

std::string CTable::CurrentBytes() const {
    if (Table.IsTextTable)
        return Table.TextBytes(textView_ ? textView_->Text() : std::string());
    return Table.Bytes();
}

bool CTable::SaveTable() {
    // A table without changes counts as saved and the file is not touched. Code that must write
    // anyway, as Restore does, first sets isSaved_ to false.
    if (isSaved_)
        return true;
    if (FilePath.empty())
        return false;
    std::string bytes;
    if (Table.IsTextTable) {
        // The text view shows the file through the code page; it is written back in it.
        if (!Utf8ToAnsi(textView_->Text(), bytes)) {
            admin::ReportSystemError(this, "IDE_FAILED_TO_OPEN_FOR_WRITING", 0, FilePath);
            return false;
        }
        bytes = Table.TextBytes(bytes);
    } else {
        bytes = Table.Bytes();
    }
    const SaveResult result = SaveTableFile(vorla::platform::ResolvePath(FilePath), bytes);
    if (result != SaveResult::Saved) {
        admin::ReportSystemError(this, "IDE_FAILED_TO_OPEN_FOR_WRITING", result == SaveResult::ReadOnly ? EACCES : errno,
                                 FilePath);
        return false;
    }
    // Marked as saved once the file has been written and not before, so a failed write leaves the
    // save question in place for the next load or close.
    SetModified(false);
    SavedSinceLoad = 1;
    // A save says so, until the table's state changes.
    if (statusBar_)
        statusBar_->SetPaneText(statusBar_->CommandToIndex(kStatusTextPane), WindowText("Table", "StBar", "Saved"));
    return true;
}

std::string CTable::StatusPaneText() const {
    return statusBar_ ? statusBar_->PaneText(statusBar_->CommandToIndex(kStatusTextPane)) : std::string();
}

void CTable::OnCancel() {
    if (!AskSaveChanges())
        return;  // Cancel or a failed save keeps the window and the table
    // After the answer No the flag is still false. Setting it here keeps OnFrameDestroy, which
    // runs as the frame goes, from asking the same question again.
    isSaved_ = true;
    StopSourceViewer();
    if (Window* frame = Parent())
        frame->Destroy();
}

// The single equals sign is an assignment: once closing is allowed the table counts as saved, so
// OnFrameDestroy does not ask a second time. When AskSaveChanges returns false the flag is left
// alone.
bool CTable::MayClose() { return AskSaveChanges() && (isSaved_ = true); }

void CTable::OnFrameDestroy() {
    // A window that goes without being closed through the editor still offers the save.
    if (!isSaved_ && !FilePath.empty() && vorla::ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "") == 1)
        SaveTable();
    isSaved_ = true;
    // Sets the file's mark in the navigator to 0, the counterpart of the 1 that OnLockEnding sets.
    if (g_navigator != nullptr && PositionSet(NavigatorPosition))
        g_navigator->SetFileMark(NavigatorPosition, 0);
    StopSourceViewer();
    HideHintWindow();
    if (columnHelpWindow_ && columnHelpWindow_->IsWindow())
        columnHelpWindow_->Destroy();
    if (helpWindow_ && helpWindow_->IsWindow())
        helpWindow_->Destroy();
}

// Goes back to the table as it was loaded and writes that to the file at once. Answer 2 to the
// warning leaves everything as it is.
void CTable::Restore() {
    if (!Table.HasLoadedState())
        return;
    if (vorla::ShowMessage(this, "IDS_LOSS_CHANGES", "") == 2)
        return;
    Table.RestoreLoaded();
    // The copied line refers to the table before the restore, so it goes, together with a pending
    // cut.
    lineClipboard_.clear();
    copiedLine_ = -1;
    cut_ = false;
    grid_->ResetLineCopied();
    StopSourceViewer();
    ShowTable();
    isLoaded_ = true;
    // SaveTable returns at once for a table that counts as saved, so the flag is cleared to force
    // the write. After that the file holds what was loaded, and SavedSinceLoad goes back to 0.
    isSaved_ = false;
    if (SaveTable())
        SavedSinceLoad = 0;
}

// --- showing ------------------------------------------------------------------------------------

void CTable::ClearGrid() {
    if (!grid_)
        return;
    HideHintWindow();
    grid_->DeleteAllItems();
    // Columns are removed from the last to the first, so the indexes of those still to go do not
    // change.
    while (grid_->GetColumnCount() > 0)
        grid_->DeleteColumn(grid_->GetColumnCount() - 1);
    if (form_ && form_->IsWindow()) {
        form_->DeleteFields();
        form_->Show(false);
    }
    // ShowTable decides afresh whether there is a key list. Until then ShowingForm is false and
    // the grid counts as the full one.
    keyListShown_ = false;
    KeyListWidth = 0;
    formLine_ = -1;
}

std::vector<int> CTable::ShownKeyColumns() const { return Table.KeyColumns(); }

// Rebuilds the whole display from the model and changes no data. The order is fixed: clear the
// grid, set up columns, build the form, fill the lines, lay out the window, and then select,
// because a step uses what the earlier ones have set.
void CTable::ShowTable() {
    ClearGrid();
    if (Table.IsTextTable) {
        grid_->Show(false);
        textView_->Show(true);
        listManager_->Show(true);
        OnListManagerState(6, 0);
        textView_->SetReadOnly(isReadOnly_);
        ShowText();
        ArrangeControls();
        textView_->SetFocus();
        return;
    }
    textView_->Show(false);
    grid_->Show(true);
    listManager_->Show(true);
    // The key list needs the form view to be chosen, a key to be declared and columns to exist. If
    // one of these is missing, the full grid is shown.
    const bool keyList = !GridViewAll() && !Table.KeySpec.empty() && !Table.Columns.empty();
    if (!SetUpColumns(keyList))
        return;
    if (keyList && KeyListWidth > 0) {
        // Set before the grid is filled, because SetLineTexts reads it to choose between the key
        // columns and the full set.
        keyListShown_ = true;
        if (!BuildForm()) {
            keyListShown_ = false;
            return;
        }
        FillGrid(true);
    } else {
        FillGrid(false);
    }
    ArrangeControls();
    const int count = grid_->GetItemCount();
    if (count > 0) {
        SelectLine(std::clamp(lastSelected_, 0, count - 1));
        // A table read again into the form view shows its chosen line there (the line was
        // chosen already, so no change of the choice fills the form).
        FillForm(lastSelected_);
    }
    grid_->SetFocus();
}

void CTable::ShowText() {
    std::string text;
    // The model holds bytes in the file's code page and the edit takes UTF-8. A line break follows
    // the last line too, so "a" and "b" become "a\r\nb\r\n".
    for (const std::string& line : Table.TextLines)
        text.append(AnsiToUtf8(line)).append("\r\n");
    // Filling the view is no change of the table.
    const bool saved = isSaved_;
    // The flag makes SetModified ignore the change notifications that SetText raises; the saved
    // state is put back afterwards as well.
    fillingText_ = true;
    textView_->SetText(text);
    fillingText_ = false;
    isSaved_ = saved;
}

bool CTable::SetUpColumns(bool keyList) {
    // A table without columns has no lines to work on, so the line buttons go off and ShowTable
    // stops there.
    if (Table.Columns.empty()) {
        OnListManagerState(3, 0);
        return false;
    }
    PaintContext dc(*grid_);
    // The larger of the caption's width and half the declared width wins. With a CharWidth of 10,
    // a declared width of 20 and a caption 60 pixels wide, the column gets max(60, 100) = 100. A
    // caption under 10 bytes is measured with an extra "w" as margin, and a column without a
    // caption gets its full declared width.
    auto measured = [&](const std::string& caption, int width) {
        if (caption.empty())
            return CharWidth * width;
        std::string text = AnsiToUtf8(caption);
        if (text.size() < 10)
            text += "w";
        return std::max(dc->MeasureText(text).cx, CharWidth * width / 2);
    };
    // Every header tip goes with the old columns.
    for (int id = kHeaderTipFirst; headerTips_.GetToolCount() > 0 && id < kHeaderTipFirst + 1000; ++id)
        headerTips_.DelTool(*grid_, id);
    // The tip's id is kHeaderTipFirst plus the grid column, not the table column. UpdateHeaderTips
    // finds the tips again by the same sum.
    auto addTip = [&](int index, const TableColumn& c) {
        headerTips_.AddTool(*grid_, AnsiToUtf8(c.Description), kHeaderTipFirst + index, HeaderItemRect(index));
    };
    if (keyList) {
        // Adds up the widths of the key columns; ArrangeControls uses the total to divide the
        // space between the list and the form.
        KeyListWidth = 0;
        int index = 0;
        for (int k : ShownKeyColumns()) {
            const TableColumn& c = Table.Columns[static_cast<std::size_t>(k)];
            const int w = measured(c.Caption, c.WidthValue());
            grid_->InsertColumn(index, AnsiToUtf8(c.Caption), w);
            addTip(index++, c);
            KeyListWidth += w;
        }
        return true;
    }
    int index = 0;
    for (const TableColumn& c : Table.Columns) {
        grid_->InsertColumn(index, AnsiToUtf8(c.Caption),
                            measured(c.Caption, std::min(c.WidthValue(), kWidestGridColumn)));
        addTip(index++, c);
    }
    return true;
}

// Gives the header item in grid coordinates, less the horizontal scrolling. With columns 50 and 80
// wide and a scroll of 20, column 1 runs from 30 to 110. Its lower edge is where the lines begin,
// and a column that does not exist gives an empty rectangle.
Rect CTable::HeaderItemRect(int column) const {
    if (!grid_ || !grid_->IsWindow() || column < 0 || column >= grid_->GetColumnCount())
        return {};
    int left = -grid_->GetScrollX();
    for (int c = 0; c < column; ++c)
        left += grid_->GetColumnWidth(c);
    return Rect{left, 0, left + grid_->GetColumnWidth(column), grid_->ItemsArea().top};
}

LResult CTable::OnGridWidthsChanged(WParam, LParam) {
    UpdateHeaderTips();  // the header items changed size
    return 0;
}

// The tips hold rectangles of their own, so after a change of column widths they would answer over
// the wrong header until moved here.
void CTable::UpdateHeaderTips() {
    if (headerTips_.GetToolCount() == 0 || !grid_ || !grid_->IsWindow())
        return;
    for (int c = 0; c < grid_->GetColumnCount(); ++c)
        headerTips_.SetToolRect(*grid_, kHeaderTipFirst + c, HeaderItemRect(c));
}

void CTable::SetHeaderTipsBackground(CHelpWnd& help) const {
    // The help windows take the tips' colour when the tips exist.
    if (headerTips_.IsCreated())
        help.background = SystemColor(syscolor::InfoBackground);
}

std::string CTable::DisplayText(int column, int row) const {
    const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
    std::string text = TrimRight(c.Cells[static_cast<std::size_t>(row)].Text);
    // The file stores the code of a list value and the full grid shows the text belonging to it.
    // The lookup works on the file's bytes, so it has to come before the conversion to UTF-8.
    if (c.IsValueList)
        text = TranslateListValue(c.Range, text, 0);
    return AnsiToUtf8(text);
}

void CTable::SetLineTexts(int line, int row) {
    // The key list shows the stored values without translating list codes. Here sub counts grid
    // columns and k table columns: with keys 0 and 3, table column 3 goes into grid column 1.
    if (keyListShown_) {
        int sub = 0;
        for (int k : ShownKeyColumns())
            grid_->SetItemText(line, sub++, AnsiToUtf8(TrimRight(Table.Columns[static_cast<std::size_t>(k)]
                                                                      .Cells[static_cast<std::size_t>(row)]
                                                                      .Text)));
        return;
    }
    for (int c = 0; c < static_cast<int>(Table.Columns.size()); ++c)
        grid_->SetItemText(line, c, DisplayText(c, row));
}

int CTable::InsertGridLine(int line, int row) {
    const int made = grid_->InsertItem(line, "");
    if (made < 0)
        return made;
    grid_->SetItemData(made, static_cast<std::uintptr_t>(row));
    SetLineTexts(made, row);
    return made;
}

void CTable::FillGrid(bool keyList) {
    (void)keyList;
    // The buttons are first allowed, then cut back for a grid that stayed empty, and last turned
    // off for a read-only table.
    OnListManagerState(4, 0);
    int line = 0;
    for (int row = 0; row < Table.RowCount(); ++row)
        if (Table.IsShown(row))
            InsertGridLine(line++, row);
    if (line == 0)
        OnListManagerState(3, 0);
    if (isReadOnly_)
        OnListManagerState(6, 0);
}

int CTable::LineOfRow(int row) const {
    for (int line = 0; line < grid_->GetItemCount(); ++line)
        if (RowOfLine(line) == row)
            return line;
    return -1;
}

// Returns -1 for a line that does not exist, and callers that index the model test for that. It
// also covers the -1 that SelectedLine gives when nothing is chosen.
int CTable::RowOfLine(int line) const {
    if (!grid_ || line < 0 || line >= grid_->GetItemCount())
        return -1;
    return static_cast<int>(static_cast<std::intptr_t>(grid_->GetItemData(line)));
}

int CTable::LineCount() const { return grid_ && grid_->IsVisible() ? grid_->GetItemCount() : 0; }

int CTable::SelectedLine() const { return grid_ ? grid_->GetNextSelected() : -1; }

void CTable::SelectLine(int line) {
    if (line < 0 || line >= grid_->GetItemCount())
        return;
    // Takes the selection off the other lines first, so one line is left selected. A line out of
    // range returns above without touching the selection.
    for (int other = grid_->GetNextSelected(); other >= 0; other = grid_->GetNextSelected(other))
        if (other != line)
            grid_->SetItemState(other, 0, lvis::Selected | lvis::Focused);
    grid_->EnsureVisible(line);
    grid_->SetItemState(line, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
    lastSelected_ = line;
}

// Brings the row numbers of the lines from fromLine on back in step with the model. After row 4
// has been deleted, the lines that held 5 and 6 must hold 4 and 5, or edits would go to the wrong
// rows.
void CTable::ShiftRowIndexes(int fromLine, int delta) {
    for (int line = std::max(0, fromLine); line < grid_->GetItemCount(); ++line)
        grid_->SetItemData(line, static_cast<std::uintptr_t>(RowOfLine(line) + delta));
}

// --- the form ------------------------------------------------------------------------------------

bool CTable::BuildForm() {
    if (!form_ || !form_->IsWindow())
        return false;
    // A form built for another table starts at its origin, and its fields are placed
    // from there (a scroll kept from before would shift them).
    form_->ResetScroll();
    form_->Show(true);
    int longestCaption = 0;
    for (const TableColumn& c : Table.Columns)
        longestCaption = std::max(longestCaption, static_cast<int>(AnsiToUtf8(c.Caption).size()));
    // The label width comes from the longest caption: with a CharWidth of 10 and 12 bytes it is 10
    // * 12 / 2 + 20 = 80. Captions are right-aligned in that space, so the fields start in one
    // vertical line.
    const int t = CharWidth * longestCaption / 2 + 20;
    const Rect client = form_->ClientRect();
    int id = 1;
    for (std::size_t i = 0; i < Table.Columns.size(); ++i) {
        const TableColumn& c = Table.Columns[i];
        const int top = client.top + 30 * static_cast<int>(i);
        auto caption = std::make_unique<CToolTipStatic>(static_cast<int>(i), AnsiToUtf8(c.Description));
        if (!caption->Create("static", AnsiToUtf8(c.Caption) + " :", style::Child | style::Visible | style::StaticRight,
                             Rect{client.left + 5, top + 15, client.left + 5 + t, top + 35}, form_.get(), id++))
            return false;
        int w = std::min(c.WidthValue(), kWidestGridColumn) * CharWidth;
        // A width outside 100 to 254 pixels becomes 100. With a CharWidth of 10, a column of 20
        // characters keeps its 200 pixels, while one of 8 (80) and one of 30 (300) both get 100.
        if (w < 100 || w > 254)
            w = 100;
        const Rect at{client.left + t + 20, top + 14, client.left + t + 20 + w, top + 14 + 20};
        std::unique_ptr<Window> field;
        // Fields built for a read-only table start disabled. A table that turns read-only later
        // has its fields disabled by ApplyReadOnly.
        const std::uint32_t disabled = isReadOnly_ ? style::Disabled : 0;
        if (c.IsValueList) {
            auto combo = std::make_unique<CFloatCombo>();
            if (!combo->Create("combobox", "", style::Child | style::Visible | style::TabStop | style::VScroll |
                                                   style::ComboDropDownList | style::ComboAutoHScroll |
                                                   style::Border | disabled,
                               Rect{at.left, at.top, at.right, at.top + 120}, form_.get(), id++))
                return false;
            field = std::move(combo);
        } else if (c.Format == "DATE") {
            auto date = std::make_unique<CFloatDate>(form_.get(), id);
            if (!date->Create("Custom", "", style::Child | style::Visible | style::TabStop | disabled,
                              Rect{at.left, at.top, at.right, at.top + 22}, form_.get(), id++))
                return false;
            date->SetupControl(*form_);
            field = std::move(date);
        } else {
            auto edit = std::make_unique<CFloatEdit>();
            if (!edit->Create("edit", "", style::Child | style::Visible | style::TabStop | style::Border |
                                              style::EditAutoHScroll | disabled,
                              at, form_.get(), id++))
                return false;
            field = std::move(edit);
        }
        // Fields are added in column order, so field i of the form belongs to table column i.
        // FillForm, ShowValueTip and ShowColumnHelp rely on that.
        form_->AddField(std::move(caption), std::move(field));
    }
    // The scrolled area has room for the widest allowed field beside the captions and for 30
    // pixels a column: 10 columns need 315. It is not made smaller than the visible part.
    form_->SetExtent(Rect{0, 0, std::max(client.Width(), 254 + t + 25),
                          std::max(client.Height(), 30 * static_cast<int>(Table.Columns.size()) + 15)});
    form_->Invalidate();
    return true;
}

// Puts the values of one grid line into the form's fields and starts an edit in them. Without a
// form on the screen, or for a line that does not exist, the fields keep what they hold.
void CTable::FillForm(int line) {
    if (Table.Columns.empty() || !ShowingForm())
        return;
    const int row = RowOfLine(line);
    if (row < 0)
        return;
    formLine_ = line;
    for (int i = 0; i < static_cast<int>(Table.Columns.size()) && i < form_->FieldCount(); ++i) {
        const TableColumn& c = Table.Columns[static_cast<std::size_t>(i)];
        const int kind = Table.Kind(row);
        // Comment and conversion lines carry no column values to edit, so the text passed to the
        // edit and date fields is empty.
        std::string text = kind == CommentLine || kind == ConversionLine
                               ? std::string()
                               : TrimRight(c.Cells[static_cast<std::size_t>(row)].Text);
        Window* field = form_->Field(i);
        if (auto* combo = dynamic_cast<CFloatCombo*>(field)) {
            std::vector<std::string> list;
            const int index = FillValueList(list, line, i);
            combo->Fill(line, i, list, index);
            combo->LimitText(std::max(c.WidthValue(), 1));
        } else if (auto* date = dynamic_cast<CFloatDate*>(field)) {
            date->StartEdit(line, i, text);
        } else if (auto* edit = dynamic_cast<CFloatEdit*>(field)) {
            int length = c.WidthValue();
            // This format is shifted on its way to the editor and shifted back in CommitFormField.
            // The editor accepts one character more than the column's width to leave room for the
            // point.
            if (c.Format == "FLOAT_NO_DOT") {
                text = ShiftDecimalPoint(text, c.Range, false);
                ++length;
            }
            edit->StartEdit(line, i, AnsiToUtf8(text), c.Format, c.Range, c.Case, c.Wildcards, length);
        }
    }
    grid_->SetFocus();
}

void CTable::ShowLineInForm(int line) { FillForm(line); }

void CTable::CommitFormField(int line, int column, const std::string& text) {
    // In the full view the floating editors do the storing, through EndCellEdit, so a late call
    // from a form field is ignored.
    if (GridViewAll())
        return;
    std::string value = text;
    if (column >= 0 && column < static_cast<int>(Table.Columns.size())) {
        const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
        if (c.Format == "FLOAT_NO_DOT")
            value = ShiftDecimalPoint(value, c.Range, true);
    }
    CommitCell(line, column, Trim(value));
}

void CTable::SetCellText(int line, int column, const std::string& text) {
    // The form's editors write every accepted change; the floating editors end their edit.
    if (!GridViewAll())
        CommitFormField(line, column, text);
}

void CTable::ScrollToFormField(int index) {
    if (!ShowingForm() || form_->FieldCount() == 0)
        return;
    // Moves round in a circle: an index past the last field goes to the first, and a negative one
    // to the last.
    if (index >= form_->FieldCount())
        index = 0;
    if (index < 0)
        index = form_->FieldCount() - 1;
    if (Window* field = form_->Field(index)) {
        const Rect f = field->WindowRect();
        const Rect client = form_->ClientRect();
        // Scrolling goes in steps of ten pixels, rounded up so that the field comes fully into
        // view: a field that ends 23 pixels below the edge needs (23 + 9) / 10 = 3 steps.
        if (f.bottom > client.bottom)
            form_->ScrollVertical((f.bottom - client.bottom + 9) / 10);
        else if (f.top < client.top)
            form_->ScrollVertical(-((client.top - f.top + 9) / 10));
    }
}

// The new view is taken from the application's TableViewMode by way of GridViewAll, so that has to
// be set before this call; the argument does not choose the view.
bool CTable::OnSwitchView(int mode) {
    if (Table.Columns.empty())
        return false;
    const int selected = SelectedLine();
    // The model row is remembered and not the line, since the grid is emptied and filled again.
    // LineOfRow then finds the line that holds the row now.
    const int row = RowOfLine(selected);
    (void)mode;
    ShowTable();
    if (row >= 0) {
        const int line = LineOfRow(row);
        if (line >= 0)
            SelectLine(line);
    }
    return true;
}

LResult CTable::OnSwitchViewMessage(WParam w, LParam) {
    (void)w;
    OnSwitchView(static_cast<int>(w));
    return 1;
}

// --- cell editing ---------------------------------------------------------------------------------

int CTable::FillValueList(std::vector<std::string>& list, int line, int column) const {
    const int row = RowOfLine(line);
    if (row < 0 || column < 0 || column >= static_cast<int>(Table.Columns.size()))
        return 0;
    const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
    // Receives the position of the cell's present value in the list, which is what the method
    // returns. Entries are appended to the list, so the caller passes an empty one.
    int index = 0;
    for (std::string& text : ValueListTexts(c.Range, c.Cells[static_cast<std::size_t>(row)].Text, index))
        list.push_back(AnsiToUtf8(text));
    return index;
}

// Opens the floating editor that fits the column: a list for value lists, the date editor for
// dates and a plain edit for the rest. It does nothing in the form view, where the form's fields
// do the editing.
void CTable::BeginCellEdit(int line, int column) {
    if (isReadOnly_ || !GridViewAll() || column < 0 || column >= static_cast<int>(Table.Columns.size()))
        return;
    const int row = RowOfLine(line);
    if (row < 0)
        return;
    HideHintWindow();
    const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
    std::string text = AnsiToUtf8(c.Cells[static_cast<std::size_t>(row)].Text);
    // After a refused value, or for a new line, the editor opens on the text kept in reopen_
    // instead of the stored one. It is cleared just below, so the next opening of the cell shows
    // the stored value again.
    if (reopen_.line == line && reopen_.column == column)
        text = reopen_.text;
    reopen_ = Reopen{};
    const Rect cell = grid_->GetSubItemRect(line, column);
    if (c.IsValueList) {
        std::vector<std::string> list;
        const int index = FillValueList(list, line, column);
        floatCombo_->Move(Rect{cell.left, cell.top, cell.right, cell.top + 120});
        floatCombo_->Show(true);
        floatCombo_->Fill(line, column, list, index);
        floatCombo_->ShowDropDown(true);  // the values are offered at once
        return;
    }
    if (c.Format == "DATE") {
        dateEditor_->Move(cell);
        dateEditor_->Enlarge();
        dateEditor_->Show(true);
        dateEditor_->StartEdit(line, column, TrimRight(text));
        dateEditor_->SetFocus();
        return;
    }
    int length = c.WidthValue();
    if (c.Format == "FLOAT_NO_DOT") {
        text = ShiftDecimalPoint(text, c.Range, false);
        ++length;
    }
    floatEdit_->Move(cell);
    floatEdit_->Show(true);
    floatEdit_->StartEdit(line, column, text, c.Format, c.Range, c.Case, c.Wildcards, length);
    floatEdit_->SetFocus();
    if (!c.Range.empty() || !c.Wildcards.empty())
        ShowValueTip(column);
}

void CTable::EndCellEdit(int line, int column, const std::string& text, bool delivered) {
    // The three editors are hidden without asking which one was open. This also holds for a
    // cancelled edit, which then returns without storing.
    floatEdit_->Show(false);
    floatCombo_->Show(false);
    dateEditor_->Show(false);
    balloon_->Hide();
    if (!delivered)
        return;
    std::string value = text;
    if (column >= 0 && column < static_cast<int>(Table.Columns.size()) &&
        Table.Columns[static_cast<std::size_t>(column)].Format == "FLOAT_NO_DOT")
        value = ShiftDecimalPoint(value, Table.Columns[static_cast<std::size_t>(column)].Range, true);
    // A stored value and an unchanged one both end the edit; a refused one alone opens the editor
    // again. What was typed is kept untrimmed, so the user can correct it.
    if (CommitCell(line, column, Trim(value)) == TableModel::Commit::Refused) {
        // Nothing is stored: the editor opens again with what was typed, the tip beside it.
        reopen_ = Reopen{line, column, text};
        BeginCellEdit(line, column);
        ShowValueTip(column);
    }
}

// The single way by which typed values reach the model, from the floating editors and from the
// form. The text is turned into the file's code page first, and the model then decides whether it
// is stored, unchanged or refused.
TableModel::Commit CTable::CommitCell(int line, int column, const std::string& text) {
    if (isReadOnly_ || Table.Columns.empty() || line < 0 || column < 0)
        return TableModel::Commit::Unchanged;
    const int row = RowOfLine(line);
    if (row < 0)
        return TableModel::Commit::Unchanged;
    std::string bytes;
    if (!Utf8ToAnsi(text, bytes))
        return TableModel::Commit::Refused;  // a character the file's code page lacks
    const TableModel::Commit result = Table.CommitCell(row, column, bytes);
    // Typing the same value again ends here, so the table does not count as changed and no save
    // question follows. The line is drawn again when the model has stored something.
    if (result != TableModel::Commit::Stored)
        return result;
    SetLineTexts(line, row);
    SetModified(true);
    return result;
}

void CTable::ShowValueTip(int column) {
    if (column < 0 || column >= static_cast<int>(Table.Columns.size()))
        return;
    const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
    std::string tip;
    if (!c.Range.empty()) {
        std::string range = AnsiToUtf8(c.Range);
        // A range is shown with points in place of commas, so "8,2" appears as "8.2". A copy is
        // changed here, and the column keeps its own text.
        std::replace(range.begin(), range.end(), ',', '.');
        const bool isFloat = c.Format == "FLOAT_DOT" || c.Format == "FLOAT_NO_DOT";
        tip = WindowText("Table", "ToolTip", isFloat ? "Format" : "Range") + "  " + range + "   ";
    }
    if (!c.Wildcards.empty()) {
        if (!tip.empty())
            tip += " ";
        tip += " " + WindowText("Table", "ToolTip", "Wildcard") + "  " + AnsiToUtf8(c.Wildcards) + "   ";
    }
    if (tip.empty())
        return;
    {
        PaintContext dc(*balloon_);
        // The width has to be set before the balloon is shown; the extra 30 pixels leave a margin
        // around the text.
        balloon_->width = dc->MeasureText(tip).cx + 30;
    }
    Window* target = floatEdit_.get();
    // Beside the form the tip belongs to the column's field and not to the floating edit. A value
    // list gets no tip there, since its drop-down offers the allowed values.
    if (ShowingForm()) {
        if (c.IsValueList)
            return;
        target = form_->Field(column);
    }
    if (target == nullptr)
        return;
    const Rect r = target->WindowRect();
    // WindowRect gives the target's place within its parent, so the corner is turned into screen
    // coordinates before the balloon gets it.
    const Point screen = target->Parent() != nullptr ? target->Parent()->ClientToScreen(Point{r.left, r.top})
                                                     : Point{r.left, r.top};
    balloon_->Show(target->Handle(), &tip, 3, screen);
}

void CTable::HideEditHint() {
    if (balloon_)
        balloon_->Hide();
}

void CTable::HideHintWindow() {
    HideEditHint();
    if (keyView_ && keyView_->IsWindow()) {
        keyView_->Show(false);
        // The timer goes along with the view; left running, it would close a key view opened
        // shortly afterwards before its time.
        KillTimer(kKeyViewTimer);
    }
}

// --- line commands --------------------------------------------------------------------------------

void CTable::NewLine() {
    if (isReadOnly_)
        return;
    OnListManagerCommand(kManagerNew);
}

void CTable::DeleteLine() {
    if (isReadOnly_)
        return;
    // With cut_ false the delete command asks before it removes the line. A cut sets the flag and
    // so goes through without the question, as the line can still be pasted.
    cut_ = false;
    OnListManagerCommand(kManagerDelete);
}

void CTable::CutLine() {
    if (isReadOnly_ || SelectedLine() < 0)
        return;
    // Copying comes first because OnCopyLine clears cut_, and because the line's texts are gone
    // once it has been deleted.
    OnCopyLine();
    cut_ = true;
    OnListManagerCommand(kManagerDelete);
    cut_ = true;
}

void CTable::DeleteSelected(bool ask) {
    const int line = SelectedLine();
    if (line < 0)
        return;
    if (ask && vorla::ShowMessage(this, "IDS_TABLE_DELETE", "") != 1) {
        grid_->SetFocus();
        return;
    }
    // The row has to be read while the grid line still exists. After DeleteItem the number in line
    // belongs to the line that followed, which is where the renumbering has to begin.
    const int row = RowOfLine(line);
    grid_->DeleteItem(line);
    Table.DeleteRow(row);
    ShiftRowIndexes(line, -1);
    // The copied line follows its line; it goes with it.
    if (copiedLine_ == line)
        copiedLine_ = cut_ ? line : -1;
    else if (copiedLine_ > line)
        --copiedLine_;
    SetModified(true);
    if (grid_->GetItemCount() > 0) {
        // The line above the deleted one is selected, or the new first line if the first was
        // deleted.
        SelectLine(std::max(0, line - 1));
        grid_->SetFocus();
    } else {
        OnListManagerState(3, 0);
    }
}

void CTable::Move(bool up) {
    if (isReadOnly_)
        return;
    OnListManagerCommand(up ? kManagerUp : kManagerDown);
}

void CTable::OnListManagerCommand(int code) {
    // A text table has no columns and so no lines to work on; Help is the one command left for it.
    if (Table.Columns.empty()) {
        if (code == kManagerHelp && Table.IsTextTable)
            ShowTableHelp();
        return;
    }
    grid_->SetFocus();
    switch (code) {
        case kManagerNew: {
            if (isReadOnly_)
                break;
            // The new row goes to the end of the model and its line to the end of the grid, so no
            // other line needs a new row number.
            const int row = Table.AppendRow(true);
            const int line = InsertGridLine(grid_->GetItemCount(), row);
            SelectLine(line);
            SetModified(true);
            if (GridViewAll()) {
                grid_->SetCurrentColumn(0);
                // This has to be set before BeginCellEdit, which reads it and clears it. The row
                // already exists then, so cancelling the edit leaves the new line in the table.
                reopen_ = Reopen{line, 0, "NEW"};  // the first cell's editor opens on "NEW"
                BeginCellEdit(line, 0);
            }
            break;
        }
        case kManagerDelete:
            if (!isReadOnly_)
                DeleteSelected(!cut_);
            break;
        case kManagerUp:
        case kManagerDown: {
            const int line = SelectedLine();
            const int other = code == kManagerUp ? line - 1 : line + 1;
            // The first line has no neighbour above and the last has none below, so the command
            // does nothing there. A table with a single column is not reordered.
            if (isReadOnly_ || Table.Columns.size() == 1 || line < 0 || other < 0 || other >= grid_->GetItemCount())
                break;
            const int a = RowOfLine(line);
            const int b = RowOfLine(other);
            // The contents of the two rows change places in the model while the grid lines keep
            // their row numbers, so both lines get new texts and no renumbering is needed.
            Table.SwapRows(a, b);
            SetLineTexts(line, a);
            SetLineTexts(other, b);
            if (copiedLine_ == line)
                copiedLine_ = other;
            else if (copiedLine_ == other)
                copiedLine_ = line;
            SelectLine(other);
            SetModified(true);
            break;
        }
        case kManagerHelp:
            // A minimised help window is brought back, because ShowTableHelp does nothing while
            // the window exists.
            if (helpWindow_ && helpWindow_->IsWindow() && IsMinimized(*helpWindow_))
                RestoreHelp();
            else
                ShowTableHelp();
            break;
        case kManagerInsert: OnInsertLine(); break;
        case kManagerRefresh:
            if (g_navigator != nullptr && PositionSet(NavigatorPosition)) {
                // The wait cursor shows while the server renews the lock.
                BeginWaitCursor();
                const bool renewed = g_navigator->RenewLock(NavigatorPosition);
                EndWaitCursor();
                // A renewed lock takes back the yellow warning and hides the button that was
                // pressed. If the renewal fails, both stay and the user can try again.
                if (renewed) {
                    SetStatusState(kIconEditable, "Green", "");
                    OnListManagerState(8, 1);
                }
            }
            break;
        default: break;
    }
}

// The argument is a model row number, as kept in a line's item data, and not a line of the grid.
bool CTable::IsLineMarked(long data) const {
    if (Table.Columns.empty() || data < 0 || data >= Table.RowCount())
        return false;
    return Table.Kind(static_cast<int>(data)) == CommentedRow;
}

void CTable::MarkLine(long data) {
    if (isReadOnly_ || data < 0 || data >= Table.RowCount())
        return;
    Table.SetRowKind(static_cast<int>(data), CommentedRow);
    SetModified(true);
}

void CTable::UnmarkLine(long data) {
    if (isReadOnly_ || data < 0 || data >= Table.RowCount())
        return;
    Table.SetRowKind(static_cast<int>(data), DataRow);
    SetModified(true);
}

void CTable::OnCopyLine() {
    const int line = SelectedLine();
    if (isReadOnly_ || line < 0 || Table.Columns.empty())
        return;
    cut_ = false;
    copiedLine_ = line;
    // The texts are copied, so changing or deleting the source line afterwards does not alter what
    // will be pasted.
    lineClipboard_ = Table.RowTexts(RowOfLine(line));
}

// Writes the copied texts over the selected line, or adds them as a new line in the cases below.
// With no line selected nothing is pasted.
void CTable::OnPasteLine() {
    int line = SelectedLine();
    if (isReadOnly_ || lineClipboard_.empty() || line < 0)
        return;
    const int copied = copiedLine_;
    // Pasting a line onto itself, or a cut line back where it went, adds it at the end.
    const bool append =
        (line == copied && !cut_) || (cut_ && ((line == copied && line == 0) || line == copied - 1) && copied >= 0) ||
        copied < 0;
    int row;
    if (append) {
        row = Table.AppendRow(false);
        Table.SetRowTexts(row, lineClipboard_);
        line = InsertGridLine(grid_->GetItemCount(), row);
    } else {
        row = RowOfLine(line);
        Table.SetRowTexts(row, lineClipboard_);
        SetLineTexts(line, row);
    }
    SelectLine(line);
    grid_->SetFocus();
    SetModified(true);
    // The cut is finished with the first paste; a further one is treated like the paste of a
    // copied line.
    cut_ = false;
}

void CTable::OnInsertLine() {
    const int line = SelectedLine();
    if (isReadOnly_ || Table.Columns.empty() || line < 0)
        return;
    const int row = RowOfLine(line);
    Table.InsertBlankRow(row);
    ShiftRowIndexes(line, 1);
    InsertGridLine(line, row);
    // A copied line at or below the new one has moved down by one, and its mark moves with it.
    if (copiedLine_ >= line)
        ++copiedLine_;
    SelectLine(line);
    SetModified(true);
}

void CTable::OnViewKey() {
    const int line = SelectedLine();
    if (Table.KeySpec.empty() || line < 0)
        return;
    const int row = RowOfLine(line);
    std::string text;
    // Puts caption and value of the key columns side by side, so the key can be read even when its
    // columns are scrolled out of view.
    for (int k : Table.KeyColumns()) {
        const TableColumn& c = Table.Columns[static_cast<std::size_t>(k)];
        text += AnsiToUtf8(c.Caption) + ":  " + AnsiToUtf8(c.Cells[static_cast<std::size_t>(row)].Text) + "   ";
    }
    const Rect item = grid_->GetSubItemRect(line, 0);
    const Rect client = grid_->ClientRect();
    // From the grid's menu the view starts where the right click was; else at the
    // current column.
    int x = 0;
    const Point clicked = grid_->RememberedPoint();
    if (clicked.x != 0 || clicked.y != 0) {
        x = grid_->ScreenToClient(clicked).x;
    } else {
        for (int c = 0; c < grid_->CurrentColumn() && c < grid_->GetColumnCount(); ++c)
            x += grid_->GetColumnWidth(c);
        x -= grid_->GetScrollX();
    }
    int width = 0;
    {
        PaintContext dc(*keyView_);
        width = dc->MeasureText(text).cx + 8;
    }
    // A view that would run past the right edge is pushed left, but not beyond the left edge of
    // the grid.
    if (x + width > client.right)
        x = std::max(0, client.right - width);
    // Near the lower edge the view goes above the line. With the client ending at 600 and a line
    // ending at 540, 560 is more than 550, so the top becomes item.top - 18 and the view, 16 high,
    // ends 2 pixels above the line.
    const int top = item.bottom + 20 > client.bottom - 50 ? item.top - 18 : item.bottom + 4;
    keyView_->Move(Rect{x, top, x + width, top + 16});
    keyView_->SetText(text);
    keyView_->Show(true);
    // The view closes by itself after three seconds. OnTimer stops the timer at its first tick, so
    // it runs once.
    SetTimer(kKeyViewTimer, 3000);
}

bool CTable::KeyViewShown() const { return keyView_ && keyView_->IsWindow() && keyView_->IsVisible(); }

std::string CTable::KeyViewText() const { return keyView_ ? keyView_->Text() : std::string(); }

LResult CTable::OnTimer(WParam id, LParam) {
    if (id == kKeyViewTimer) {
        KillTimer(kKeyViewTimer);
        keyView_->Show(false);
    } else if (id == kSourceViewerTimer) {
        // Looks once a second whether the viewer has ended, and then drops the temporary copy and
        // stops this timer.
        if (!SourceViewerRunning())
            StopSourceViewer();
    }
    return 0;
}

// --- messages from the navigator ------------------------------------------------------------------

void CTable::ApplyReadOnly() {
    // With this flag set, CommitCell and the line commands refuse changes, and OnListManagerState
    // no longer enables the line buttons. The code below brings the controls on the screen in line
    // with it.
    isReadOnly_ = true;
    if (Table.IsTextTable) {
        textView_->SetReadOnly(true);
    } else {
        listManager_->SetButtonState(kManagerDelete, false, false);
        for (int c : {kManagerUp, kManagerDown, kManagerNew, kManagerInsert})
            listManager_->SetButtonState(c, false, false);
        if (ShowingForm())
            for (int i = 0; i < form_->FieldCount(); ++i)
                if (Window* field = form_->Field(i))
                    field->Enable(false);
    }
}

LResult CTable::OnCheckedIn(WParam w, LParam) {
    // The message carries a pointer to the path, and an editor with another file answers 1 and
    // does nothing. The strings are compared exactly, so the sender must use the path the table
    // was loaded with.
    const auto* path = reinterpret_cast<const std::string*>(w);
    if (path == nullptr || *path != FilePath || isReadOnly_)
        return 1;
    // A failed save keeps the table editable (the changes are not only in memory) and
    // answers 0, so that the navigator keeps the row as it is.
    if (!SaveTable())
        return 0;
    ApplyReadOnly();
    SetStatusState(kIconReadOnly, "Red", "");
    // SetStatusState has just written the text for "Red" into this pane, so the check-in message
    // has to come after it.
    if (statusBar_)
        statusBar_->SetPaneText(statusBar_->CommandToIndex(kStatusTextPane),
                                WindowText("Table", "StBar", "CheckedIn"));
    OnListManagerState(8, 1);
    return 1;
}

LResult CTable::OnLockEnding(WParam w, LParam l) {
    const auto* path = reinterpret_cast<const std::string*>(w);
    const auto* left = reinterpret_cast<const std::string*>(l);
    if (path == nullptr || *path != FilePath || isReadOnly_)
        return 1;
    // The yellow state also brings up the Refresh button, with which the user can renew the lock.
    // The table can still be edited.
    SetStatusState(kIconLockEnding, "Yellow", left != nullptr ? *left : std::string());
    if (g_navigator != nullptr && PositionSet(NavigatorPosition))
        g_navigator->SetFileMark(NavigatorPosition, 1);
    return 1;
}

// --- search -----------------------------------------------------------------------------------------

void CTable::Find() {
    std::string text;
    int matchCase = 0, wholeWord = 0;
    if (admin::AskFindText(text, matchCase, wholeWord) == 0)
        return;
    FindText(text, matchCase != 0, wholeWord != 0);
}

// Returns the byte offset of the first hit, or -1. Text and search string are folded in the same
// way, so they can be compared directly unless an exact match is asked for.
long CTable::FindInText(const std::string& text) const {
    const std::string hay = picklists::FoldCaseUnlessExact(text, matchCase_);
    const std::string needle = picklists::FoldCaseUnlessExact(searchText_, matchCase_);
    // An empty string would be found at once at any position, so it counts as not found.
    if (needle.empty())
        return -1;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = hay.find(needle, from);
        if (at == std::string::npos)
            return -1;
        if (!wholeWord_)
            return static_cast<long>(at);
        const std::size_t end = at + needle.size();
        const bool startOk = at == 0 || hay[at - 1] == ' ';
        const bool endOk = end == hay.size() || hay[end] == ' ' || hay[end] == '\r' || hay[end] == '\n';
        if (startOk && endOk)
            return static_cast<long>(at);
        // A hit that is no whole word is passed over and the search goes on behind it. For "tab"
        // in "table tab" the hit at 0 fails because an l follows it, and the one at 6 is returned.
        from = end;
    }
}

bool CTable::FindInGrid(int startLine, int& column, int& line) const {
    const int count = grid_->GetItemCount();
    const int columns = grid_->GetColumnCount();
    const std::string needle = picklists::FoldCaseUnlessExact(searchText_, matchCase_);
    for (int l = std::max(0, startLine); l < count; ++l) {
        for (int c = l == startLine ? std::max(0, column) : 0; c < columns; ++c) {
            const std::string cell = picklists::FoldCaseUnlessExact(grid_->GetItemText(l, c), matchCase_);
            const bool hit = wholeWord_ ? admin::MatchWholeWord(cell, needle, false) != 0
                                        : cell.find(needle) != std::string::npos;
            if (hit) {
                column = c;
                line = l;
                return true;
            }
        }
    }
    return false;
}

void CTable::SelectFoundCell(int line, int column) {
    SelectLine(line);
    if (column >= 0) {
        grid_->SetCurrentColumn(column);
        grid_->EnsureColumnVisible(column);
        grid_->RedrawItem(-1);
    }
    grid_->SetFocus();
}

void CTable::FindText(const std::string& text, bool matchCase, bool wholeWord) {
    // The text and both options are stored before the search, because FindNext repeats it with
    // them.
    searchText_ = text;
    matchCase_ = matchCase;
    wholeWord_ = wholeWord;
    if (Table.IsTextTable)
        textView_->SetFocus();
    else
        grid_->SetFocus();
    if (searchText_.empty())
        return;
    searchLine_ = 0;
    searchColumn_ = 0;
    if (Table.IsTextTable) {
        const std::string all = textView_->Text();
        const long at = FindInText(all);
        if (at < 0) {
            vorla::ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
            searchLine_ = 0;
            textView_->SetFocus();
            return;
        }
        SelectText(*textView_, all, static_cast<std::size_t>(at), searchText_.size());
        // For a text table searchLine_ is not a line but the byte offset just behind the hit: a
        // hit at 6 with 3 bytes gives 9, where FindNext goes on.
        searchLine_ = static_cast<int>(at + searchText_.size());
        return;
    }
    int column = 0, line = -1;
    if (!FindInGrid(0, column, line)) {
        vorla::ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        searchLine_ = 0;
        grid_->SetFocus();
        return;
    }
    searchLine_ = line;
    searchColumn_ = column;
    SelectFoundCell(line, column);
}

void CTable::FindNext() {
    if (searchText_.empty())
        return;
    if (Table.IsTextTable) {
        const std::string all = textView_->Text();
        const std::size_t from = static_cast<std::size_t>(std::max(0, searchLine_));
        // The search runs on the rest of the text, so its result counts from there and the start
        // has to be added again: from 9 with a hit at 4 gives 13.
        const long at = from < all.size() ? FindInText(all.substr(from)) : -1;
        if (at < 0) {
            vorla::ShowMessage(this, "IDS_FINISH_SEARCH", "");
            searchLine_ = 0;
            textView_->SetFocus();
            return;
        }
        const int start = static_cast<int>(from) + static_cast<int>(at);
        SelectText(*textView_, all, static_cast<std::size_t>(start), searchText_.size());
        searchLine_ = start + static_cast<int>(searchText_.size());
        return;
    }
    // Starts one cell after the last hit, or the same cell would be found again. After a finished
    // search the column is -1, so the sum gives 0 and the search begins at the first cell.
    int column = searchColumn_ + 1, line = -1;
    if (!FindInGrid(std::max(0, searchLine_), column, line)) {
        vorla::ShowMessage(this, "IDS_FINISH_SEARCH", "");
        // The next search starts again at the first cell.
        searchLine_ = 0;
        searchColumn_ = -1;
        grid_->SetFocus();
        return;
    }
    searchLine_ = line;
    searchColumn_ = column;
    SelectFoundCell(line, column);
}

// --- help -------------------------------------------------------------------------------------------

bool CTable::HelpMinimised() const { return helpWindow_ && helpWindow_->IsWindow() && IsMinimized(*helpWindow_); }

void CTable::RestoreHelp() {
    if (helpWindow_ && helpWindow_->IsWindow())
        Minimize(*helpWindow_, false);
}

void CTable::ShowTableHelp() {
    // One help window at a time: while it exists, or when the table has no help lines, nothing
    // happens.
    if ((helpWindow_ && helpWindow_->IsWindow()) || Table.HelpLines.empty())
        return;
    helpWindow_ = std::make_unique<CHelpWnd>();
    // The last third of the work area, from its top; the window then fits itself to its
    // lines.
    const Rect work = WorkAreaRect();
    const int x = work.right - work.Width() / 3;
    const std::string title = WindowText("HelpWnd", "Title", "") + " " + FileNameOf(FilePath);
    if (!helpWindow_->CreateHelp(
            title, Rect{x, work.top, work.right, work.top + std::max(20, work.Height() / 2)}, this))
        return;
    for (const std::string& line : Table.HelpLines)
        helpWindow_->lines.push_back(AnsiToUtf8(line));
    SetHeaderTipsBackground(*helpWindow_);
    helpWindow_->ShowTableHelp();
}

void CTable::ShowColumnHelp(int column) {
    // Beside the form the grid shows the key columns only: its column is one of them.
    if (ShowingForm()) {
        const std::vector<int> keys = ShownKeyColumns();
        if (column < 0 || column >= static_cast<int>(keys.size()))
            return;
        // The grid's column number becomes a table column: with keys 0 and 3, column 1 of the list
        // means table column 3.
        column = keys[static_cast<std::size_t>(column)];
    }
    if (column < 0 || column >= static_cast<int>(Table.Columns.size()))
        return;
    if (!ShowingForm()) {
        ShowColumnHelpAtHeader(column);
        return;
    }
    Rect at{100, 100, 400, 200};
    if (Window* field = form_->Field(column)) {
        const Rect r = field->WindowRect();
        // The help window opens just below the field. The field's rectangle is relative to the
        // form, so the form converts it to screen coordinates.
        const Point p = form_->ClientToScreen(Point{r.left, r.bottom});
        at = Rect{p.x, p.y, p.x + 300, p.y + 100};
    }
    ShowColumnHelpAt(column, at);
}

void CTable::ShowColumnHelpAtHeader(int column) {
    if (column < 0 || column >= static_cast<int>(Table.Columns.size()) || !grid_ || !grid_->IsWindow())
        return;
    // The header item: the column's extent (less the horizontal scrolling) above the lines.
    const Rect item = HeaderItemRect(column);
    const int left = item.left;
    const int right = item.right;
    const int bottom = item.bottom;
    Point at = grid_->ClientToScreen(Point{right, bottom});
    // The window is 300 wide and opens at the column's right edge. If the work area ends at 1920
    // and that edge lies at 1700, it would reach 2000, so it goes to the left of the column
    // instead.
    if (WorkAreaRect().right < at.x + 300)
        at.x = grid_->ClientToScreen(Point{left, bottom}).x - 300;
    ShowColumnHelpAt(column, Rect{at.x, at.y, at.x + 300, at.y + 100});
}

void CTable::ShowColumnHelpAt(int column, Rect rect) {
    // The help of the column shown before is closed first, even if the new column has no note and
    // no window follows.
    if (columnHelpWindow_ && columnHelpWindow_->IsWindow())
        columnHelpWindow_->Destroy();
    columnHelpWindow_.reset();
    if (column < 0 || column >= static_cast<int>(Table.Columns.size()))
        return;
    const TableColumn& c = Table.Columns[static_cast<std::size_t>(column)];
    if (c.Note.empty())
        return;
    columnHelpWindow_ = std::make_unique<CHelpWnd>();
    const std::string title = WindowText("HelpColWnd", "Title", "") + " " + AnsiToUtf8(c.Caption);
    if (!columnHelpWindow_->CreateHelp(title, rect, this))
        return;
    columnHelpWindow_->lines.emplace_back();
    std::size_t start = 0;
    const std::string note = AnsiToUtf8(c.Note);
    // Splits the note at its line feeds and indents the parts by a blank: "a\nb" becomes " a" and
    // " b". A line feed at the very end adds no empty line, because the loop stops there.
    while (start < note.size()) {
        const std::size_t lf = note.find('\n', start);
        columnHelpWindow_->lines.push_back(" " + note.substr(start, lf == std::string::npos ? std::string::npos
                                                                                            : lf - start));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    columnHelpWindow_->SetOnTop(true);
    SetHeaderTipsBackground(*columnHelpWindow_);
    columnHelpWindow_->ShowColumnHelp();
}

// --- printing and the source viewer ---------------------------------------------------------------

void CTable::Print() {
    if (Table.IsTextTable) {
        std::vector<std::string> lines;
        for (const std::string& line : Table.TextLines)
            lines.push_back(AnsiToUtf8(line));
        HtmlPrintOptions options;
        options.pdfFolder = g_printFolder;
        if (!PrintHelpLines(FilePath, lines, options))
            vorla::ShowMessage(this, "IDE_FAILED_PRINTING", "s", {FilePath});
        return;
    }
    if (FilePath.empty() || grid_->GetColumnCount() == 0)
        return;
    admin::ListPrinter printer;
    printer.documentName = FileNameOf(FilePath);
    printer.headerText = FilePath + "\r\n";
    printer.pageFormat = WindowText("Print", "Page", "", "d d");
    // The printer works from the grid as it stands, so beside the form it finds the key columns
    // and not the whole table.
    printer.list = grid_.get();
    printer.parent = this;
    printer.Print();
}

bool CTable::SourceViewerRunning() const {
    // A negative process id means that no viewer has been started or that it has been given up.
    if (sourceViewerPid_ < 0)
        return false;
    vorla::platform::process::WatchedProgram program{sourceViewerPid_, 33};
    int exitCode = 0;
    return !vorla::platform::process::ProgramEnded(program, exitCode);
}

void CTable::ViewSource() {
    if (sourceViewerPid_ >= 0 && SourceViewerRunning())
        return;
    // A viewer that ended since the last timer tick may have left its copy behind; that is cleared
    // before a new one is made.
    StopSourceViewer();
    // The file is read from disk, so the viewer shows the last saved state without the changes
    // still open in the editor.
    const std::optional<std::string> bytes = vorla::platform::ReadFile(vorla::platform::ResolvePath(FilePath));
    const std::string directory = vorla::platform::PrivateTempDirectory();
    std::unique_ptr<vorla::platform::TempFile> copy =
        directory.empty() ? nullptr : vorla::platform::TempFile::Create(directory);
    // The copy is closed before the viewer starts, so that its contents are completely written
    // when the viewer opens it. If one of the steps fails, no viewer is started.
    if (!bytes || !copy || !copy->Write(*bytes) || !copy->Close()) {
        admin::ReportSystemError(this, "IDE_FAILED_TO_COPY_FILE", errno, FilePath);
        return;
    }
    std::string viewer;
    ReadProgramSetting("Tables", "SourceViewer", "xdg-open", viewer, 260, 1, 0);
    if (viewer.empty())
        viewer = "xdg-open";
    const auto started = vorla::platform::process::StartWatchedProgram(viewer, {copy->Path()});
    if (started.pid < 0)
        return;  // a viewer that does not start says nothing
    // The copy moves into a member so that it outlives this method; as a local it would be
    // released while the viewer still needs it.
    sourceCopy_ = std::move(copy);
    sourceViewerPid_ = started.pid;
    SetTimer(kSourceViewerTimer, 1000);
}

void CTable::StopSourceViewer() {
    // The private copy goes; the viewer itself may keep what it shows.
    sourceViewerPid_ = -1;
    sourceCopy_.reset();
    if (IsWindow())
        KillTimer(kSourceViewerTimer);
}

// --- notifications, commands, keys ------------------------------------------------------------------

bool CTable::OnNotify(NotifyHeader& header, LResult& result) {
    if (header.code == kGridBeginEdit && static_cast<int>(header.idFrom) == kGridId) {
        const auto& info = static_cast<GridDispInfo&>(header);
        BeginCellEdit(info.item, info.subItem);
        result = 1;
        return true;
    }
    // Comes from one of the floating editors, which are told apart by their handles. An empty text
    // from the list or the date editor counts as a cancelled edit, while one from the plain edit
    // is delivered, so a cell can be emptied there.
    if (header.code == kGridEndEdit) {
        const auto& info = static_cast<GridDispInfo&>(header);
        const bool fromCombo = floatCombo_ && header.from == floatCombo_->Handle();
        const bool fromDate = dateEditor_ && header.from == dateEditor_->Handle();
        const bool delivered = !info.cancelled && (!fromCombo || !info.text.empty()) &&
                               (!fromDate || !info.text.empty());
        EndCellEdit(info.item, info.subItem, info.text, delivered);
        result = 0;
        return true;
    }
    if (header.code == notify::ListKeyDown && static_cast<int>(header.idFrom) == kGridId) {
        const auto& n = static_cast<ListViewNotify&>(header);
        if (n.key == vk::Delete)
            DeleteLine();
        return true;
    }
    if (header.code == notify::ListItemChanged && static_cast<int>(header.idFrom) == kGridId) {
        const auto& n = static_cast<ListViewNotify&>(header);
        if ((n.newState & lvis::Selected) != 0 && n.item >= 0)
            lastSelected_ = n.item;
        // Returns false although the choice has been noted, so that the notification is not marked
        // as handled here.
        return false;
    }
    return TableEditorPane::OnNotify(header, result);
}

bool CTable::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // The test relies on the manager codes being consecutive, with kManagerNew the lowest and
    // kManagerRefresh the highest. A new code has to lie between them to be passed on.
    if (listManager_ && control == listManager_->Handle() && id >= kManagerNew && id <= kManagerRefresh) {
        OnListManagerCommand(id);
        result = 0;
        return true;
    }
    // A command without a control handle comes from a menu or a key and not from the button bar;
    // it takes the same way.
    if (control == 0 && id >= kManagerNew && id <= kManagerRefresh) {
        OnListManagerCommand(id);
        result = 0;
        return true;
    }
    if (id == kTextViewId && code == notify::EditChange) {
        // Typing in the text view marks the table as changed. While ShowText fills the view,
        // SetModified ignores this call.
        SetModified(true);
        return true;
    }
    return TableEditorPane::OnCommand(id, code, control, result);
}

bool CTable::PreTranslateMessage(Message& m) {
    if (m.id == msg::KeyDown && m.wParam == vk::Escape && floatEdit_ && floatEdit_->HasFocus())
        return TableEditorPane::PreTranslateMessage(m);
    return TableEditorPane::PreTranslateMessage(m);
}

// --- registration -----------------------------------------------------------------------------------

std::string FontConfigurationPath() {
    std::string path;
    if (MakeProfileCommonPath(path, {"tab", "font.ini"}) && !path.empty()) {
        // The profile gets its own copy of the common font.ini on first use, and a copy that
        // exists is not overwritten. If copying fails, the profile path is still returned, and
        // LoadTable then reports that the file cannot be read.
        if (!vorla::platform::FileExists(path)) {
            std::string source;
            if (MakeCommonPath(source, {"tab", "font.ini"}) && vorla::platform::FileExists(source))
                if (const std::optional<std::string> bytes = vorla::platform::ReadFile(source))
                    ReplaceFileAtomically(path, *bytes);
        }
        return path;
    }
    // Without a profile path the common file itself is opened.
    MakeCommonPath(path, {"tab", "font.ini"});
    return path;
}

// Has to run before the admin frame can open a table editor or the font configuration. Both use
// the same child window; they differ in what happens once it is open.
void RegisterTableEditor() {
    RegisterTableEditorFactory([] { return std::make_unique<CTable>(); });
    admin::AdminChildMaker table;
    table.make = [](admin::CMainFrame&) { return std::make_unique<CChildForTableWnd>(); };
    table.opened = [](admin::CMainFrame&, MdiChild& child) {
        // The cast holds because make above creates this very type. The font entry takes over the
        // same make function, so its cast holds as well.
        auto& window = static_cast<CChildForTableWnd&>(child);
        if (!window.CreateEditor())
            window.Destroy();
    };
    admin::RegisterAdminChild(admin::AdminChild::TableEditor, table);
    admin::AdminChildMaker font;
    font.make = table.make;
    font.opened = [](admin::CMainFrame&, MdiChild& child) {
        auto& window = static_cast<CChildForTableWnd&>(child);
        if (!window.CreateEditor()) {
            window.Destroy();
            return;
        }
        if (auto* editor = dynamic_cast<CTable*>(window.Editor())) {
            editor->LoadTable(FontConfigurationPath(), "Font Configuration", {-1, -1, -1, -1});
            // An empty key leaves the status text blank, replacing the state that LoadTable has
            // just set, so this call has to come second.
            editor->SetStatusState(kIconEditable, "", "");
        }
    };
    admin::RegisterAdminChild(admin::AdminChild::FontConfiguration, font);
}

}  // namespace vorlaadm::tables
