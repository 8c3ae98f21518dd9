/*
 * Shows the dictionary of one language as an editable grid, with the occurrences of the selected
 * text in a second list below. StartLoad builds the dictionary on a worker thread, which touches
 * the dialog only through calls posted to the window thread; the last of them, FinishLoad, moves
 * the result into dictionary_ and fills the grid. After that, editing, searching, saving and
 * exporting work on dictionary_, and a grid row has the same number as the dictionary row. A cell
 * edit runs through BeginEdit, OnEditEnded and ApplyEdit and reaches the tables with OnSave.
 * Changing the language discards the dictionary and loads again.
 */
#include "vorlaadm/languages/DictionaryDlg.h"

#include <algorithm>
#include <cerrno>

#include "commands/CommandDefs.h"
#include "core/TextTable.h"
#include "forms/ColumnSets.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/HtmlPrinting.h"
#include "platform/win/Keys.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/Styles.h"
#include "forms/MainStatusBar.h"
#include "core/SessionValues.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/ConvLngDlg.h"
#include "vorlaadm/tables/controls/CGridEdit.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/controls/IdleWnd.h"
#include "vorlaadm/tables/controls/SplitListViews.h"

namespace vorla::admin {

namespace win = vorla::win;
using vorlaadm::tables::CDialogSplitter;
using vorlaadm::tables::CGridEdit;
using vorlaadm::tables::CGridListView;
using vorlaadm::tables::CListViewEx;
using vorlaadm::tables::IdleWnd;

namespace {

constexpr int kProgressEnd = 14;
// The status bar's hint buffer holds 103 bytes and its end.
constexpr std::size_t kHintBytes = 103;
constexpr int kSplitterId = 6265;

// The controls the load hides.
constexpr int kHidden[] = {CDictionaryDlg::kSave,     CDictionaryDlg::kQuickFind, CDictionaryDlg::kFindLabel,
                           CDictionaryDlg::kRestore,  win::cmd::Cancel,           CDictionaryDlg::kPrint,
                           CDictionaryDlg::kSaveAs,   CDictionaryDlg::kHelp,      CDictionaryDlg::kFind,
                           CDictionaryDlg::kFindNext, CDictionaryDlg::kCount,     CDictionaryDlg::kSelected,
                           CDictionaryDlg::kGroup};

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A language's menu text: "&" before its third character (En&glish).
std::string LanguageItemText(const std::string& name) {
    std::string text = name;
    // The limit matters for short names: inserting beyond the end of a std::string throws. "A"
    // becomes "A&".
    text.insert(std::min<std::size_t>(2, text.size()), "&");
    return text;
}

}  // namespace

// self_ is a shared cell holding the dialog's address. Posted calls keep a weak reference to it,
// so they can tell whether the dialog still exists.
CDictionaryDlg::CDictionaryDlg(win::Window* parent)
    : ABaseDialog(parent, "Dictionary", (RegisterLanguageTemplates(), kDictionaryTemplate)),
      self_(std::make_shared<CDictionaryDlg*>(this)) {
    AddStatic(kFindLabel);
    for (int id : {kSave, kRestore, kHelp, static_cast<int>(win::cmd::Cancel), kPrint, kSaveAs, kFind, kFindNext})
        AddButton(id);
}

CDictionaryDlg::~CDictionaryDlg() {
    *self_ = nullptr;
    // The address in self_ is cleared before this, so a posted call that still runs finds no
    // dialog. The worker must be joined, because destroying a joinable std::thread ends the
    // program.
    StopWorker();
    if (wait_ && wait_->IsWindow())
        wait_->Destroy();
}

// The map is built once and chained to the base class's map, so messages not listed here are
// looked up there.
const win::MessageMap& CDictionaryDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {win::MapMessage(win::msg::Size, &CDictionaryDlg::OnSizeMessage),
         win::MapMessage(win::msg::MenuSelect, &CDictionaryDlg::OnMenuSelectMessage),
         win::MapMessage(vorlaadm::tables::kViewLineSelectedMessage, &CDictionaryDlg::OnLineSelected),
         win::MapMessage(vorlaadm::tables::kViewBeginEditMessage, &CDictionaryDlg::OnBeginEditMessage),
         win::MapMessage(vorlaadm::tables::kEditEndedMessage, &CDictionaryDlg::OnEditEnded)}};
    return map;
}

std::string CDictionaryDlg::Label(const char* control, const char* attribute) const {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText("Dictionary", control, attribute, "") : std::string(attribute);
}

// The object can exist while its window does not, for instance after a failed creation, so callers
// get null in both cases and need a single test.
CGridListView* CDictionaryDlg::RowList() const { return rows_ && rows_->IsWindow() ? rows_.get() : nullptr; }

CListViewEx* CDictionaryDlg::OccurrenceList() const {
    return occurrences_ && occurrences_->IsWindow() ? occurrences_.get() : nullptr;
}

// Builds the window in dependent steps: splitter and lists, menu, cell edit, columns, layout, and
// at last the language menu and the load. A missing language or a failed splitter or list ends the
// dialog with Cancel.
bool CDictionaryDlg::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    AdminApp* app = GetAdminApp();
    if (app == nullptr || app->LanguageCodes.empty()) {
        ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        return false;
    }
    splitter_ = std::make_unique<CDialogSplitter>();
    rows_ = std::make_unique<CGridListView>();
    occurrences_ = std::make_unique<CListViewEx>();
    // Only a starting size; Layout gives the splitter its real place.
    const win::Rect inside{20, 60, 400, 300};
    // The order counts: both lists are created as children of the splitter, so it has to exist
    // first. The grid takes the upper pane and the occurrences the lower one.
    if (!splitter_->CreateStatic(*this, 2, 1, kSplitterId, inside) ||
        !rows_->CreateView(*splitter_, win::Splitter::IdFromRowCol(0, 0), {0, 0, 100, 100}) ||
        !occurrences_->CreateView(*splitter_, win::Splitter::IdFromRowCol(1, 0), {0, 0, 100, 100},
                                 win::style::ReportView | win::style::ReportShowSelAlways | win::style::ReportSingleSel |
                                     win::style::TabStop)) {
        ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        return false;
    }
    modules_ = app->ApplicationNames;

    // Menu 161: EDIT, LANGUAGE and HELP, its texts from the command definitions.
    win::Menu& edit = menu_.AppendPopup("&Edit");
    edit.AppendItem(kCmdFind, "&Find\tAlt+F");
    edit.AppendItem(kCmdFindNext, "Find &Next\tF3");
    edit.AppendSeparator();
    edit.AppendItem(kCmdClose, "E&xit\tAlt+X");
    // Holds just a separator for now. BuildLanguageMenu fills it later and finds it by its
    // position 1, so the order of the three popups must stay.
    menu_.AppendPopup("&Language").AppendSeparator();
    menu_.AppendPopup("&Help").AppendItem(kHelp, "&Help");
    // Runs before the language names are added, so only the fixed menu texts go through the
    // translation.
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(menu_, nullptr);
    // The dialog can do without the bar: Layout then counts its height as 0, and the shortcut keys
    // still work.
    bar_ = std::make_unique<win::MenuBar>();
    if (!bar_->CreateMenuBar(*this, kMenuBar, menu_))
        bar_.reset();
    // The program's icon on the caption.
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());

    const win::Rect work = win::WorkAreaRect();
    // Leaves margins inside the work area: one from 0,0 to 1920,1040 gives a dialog from 100,50 to
    // 1820,965.
    Move(win::Rect{work.left + 100, work.top + 50, work.right - 100, work.bottom - 75});

    CGridListView* list = RowList();
    list->InsertColumn(0, Label("ColCaption", "NewText"), 100);
    list->InsertColumn(1, Label("ColCaption", "OriginText"), 100);
    // The third column has width 0 and so stays out of sight; FillRows puts the entry's number
    // from Rows() into it.
    list->InsertColumn(2, Label("ColCaption", "Link"), 0, 2);
    // One edit serves all cells. It is created tiny and without the visible style, as a child of
    // the grid, and BeginEdit moves it over the cell concerned.
    edit_ = std::make_unique<CGridEdit>();
    if (!edit_->Create("edit", "",
                       win::style::Child | win::style::Border | win::style::EditMultiLine |
                           win::style::EditAutoHScroll | win::style::EditAutoVScroll,
                       win::Rect{0, 0, 1, 1}, list, kEditId)) {
        edit_.reset();
        ReportSystemError(this, "IDE_FAILED_CREATE_FLYING_EDIT", 0, "");
        Layout();
        return result;
    }
    CListViewEx* lower = OccurrenceList();
    const int w = lower->WindowRect().Width();
    lower->InsertColumn(0, Label("ColCaption", "File"), w / 2);
    lower->InsertColumn(1, Label("ColCaption", "ID"), (w - w / 2) * 2 / 3);
    Layout();
    if (const win::Window* cancel = Item(win::cmd::Cancel)) {
        const win::Rect c = cancel->ClientRect();
        // The minimum size follows the Cancel button, and with it the font: a button of 75 by 23
        // gives 750 by 445.
        win::SetMinimumTrackSize(*this, win::Size{10 * c.Width(), 15 * c.Height() + 100});
    }
    // Has to precede StartLoad, because it sets checkedLanguage_, from which the load takes its
    // language code.
    BuildLanguageMenu();
    StartLoad();
    return result;
}

// Rebuilds the language popup from the application's list and ticks the current language. The
// position in languageIds_ equals the position in LanguageCodes, which OnCommand uses to get from
// an item back to its language.
void CDictionaryDlg::BuildLanguageMenu() {
    AdminApp* app = GetAdminApp();
    win::Menu::Item* popup = menu_.At(1);
    if (app == nullptr || popup == nullptr || !popup->popup)
        return;
    win::Menu& languages = *popup->popup;
    languages.Clear();
    languageIds_.clear();
    for (std::size_t i = 0; i < app->LanguageCodes.size(); ++i) {
        const std::string name = i < app->LanguageNames.size() ? app->LanguageNames[i] : app->LanguageCodes[i];
        // The items get the ids 100, 200, 300 and so on, so the second language has 200.
        const int id = 100 * static_cast<int>(i + 1);
        languages.AppendItem(id, LanguageItemText(name));
        languageIds_.push_back(id);
    }
    // The dictionary opens in the current interface language.
    checkedLanguage_ = 0;
    // Both codes are trimmed, so "EN " matches "EN". Without a match the preset 0, the first
    // language, stays.
    for (std::size_t i = 0; i < app->LanguageCodes.size(); ++i)
        if (TrimRight(app->LanguageCodes[i]) == TrimRight(app->CurrentLanguage))
            checkedLanguage_ = static_cast<int>(i);
    if (!languageIds_.empty())
        languages.Check(languageIds_[static_cast<std::size_t>(checkedLanguage_)], true);
    const std::size_t at = static_cast<std::size_t>(checkedLanguage_);
    SetTitle(at < app->LanguageNames.size() ? app->LanguageNames[at] : std::string());
}

// The text table supplies the title's pattern; without a table a built-in one is used, giving for
// example "Common Dictionary - English".
void CDictionaryDlg::SetTitle(const std::string& languageName) {
    vorla::TextTable* texts = vorla::GetTextTable();
    const std::string format =
        texts != nullptr ? texts->GetControlText("Dictionary", "Title", "", "s") : std::string("Common Dictionary - %s");
    SetWindowTextAnsi(vorla::FormatWithArgs(format, {languageName}, 512));
}

// Hides or shows the controls and the splitter together. The dialog is also disabled while they
// are hidden, so it takes no input during a load; FinishLoad undoes both.
void CDictionaryDlg::ShowControls(bool show) {
    for (int id : kHidden)
        if (win::Window* w = Item(id))
            w->Show(show);
    if (splitter_)
        splitter_->Show(show);
    Enable(show);
}

void CDictionaryDlg::StartLoad() {
    // An earlier worker must be joined before worker_ is assigned below, since assigning over a
    // joinable std::thread ends the program.
    StopWorker();
    AdminApp* app = GetAdminApp();
    const std::string code = app != nullptr && checkedLanguage_ < static_cast<int>(app->LanguageCodes.size())
                                 ? app->LanguageCodes[static_cast<std::size_t>(checkedLanguage_)]
                                 : std::string();
    ShowControls(false);
    // Turns off quick find and the shortcut keys until FinishLoad sets it again.
    loaded_ = false;
    wait_ = std::make_unique<IdleWnd>();
    if (wait_->CreateModeless()) {
        if (win::ProgressBar* bar = wait_->Progress()) {
            bar->SetRange(0, kProgressEnd);
            bar->SetPos(1);
        }
    }
    // Each load gets its own flag, because StopWorker leaves the old one set. The thread shares
    // ownership, so the flag lives as long as the thread needs it.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<CDictionaryDlg*> self = self_;
    // The worker gets copies of the modules and the code and does not capture this, so it never
    // reads members while the window thread changes them.
    worker_ = std::thread([self, stop = stop_, modules = modules_, code] {
        auto built = std::make_unique<CommonDictionary>();
        // Called on the worker, but the bar is moved on the window thread. By then the dialog or
        // its wait window may be gone, so both are tested there.
        const auto progress = [self](int position) {
            win::PostToWindowThread([self, position] {
                if (auto dialog = self.lock(); dialog && *dialog && (*dialog)->wait_)
                    if (win::ProgressBar* bar = (*dialog)->wait_->Progress())
                        bar->SetPos(position);
            });
        };
        if (!built->Load(modules, code, stop.get(), progress))
            return;  // stopped: the dialog is going
        // The shared wrapper keeps the closure copyable, which a lambda owning a unique_ptr
        // directly would not be. If the dialog is gone when the call runs, the dictionary is freed
        // along with the closure.
        auto shared = std::make_shared<std::unique_ptr<CommonDictionary>>(std::move(built));
        win::PostToWindowThread([self, shared] {
            if (auto dialog = self.lock(); dialog && *dialog)
                (*dialog)->FinishLoad(std::move(*shared));
        });
    });
}

// Asks the worker to stop and waits for its end; without a running worker it does nothing. The
// wait blocks the window thread, so the worker may post calls to that thread but must not wait for
// their results.
void CDictionaryDlg::StopWorker() {
    if (stop_)
        stop_->store(true);
    if (worker_.joinable())
        worker_.join();
}

// Messages must be pumped here, because FinishLoad arrives as a posted call: merely blocking would
// keep loaded_ false. The loop also ends once the worker has been joined.
void CDictionaryDlg::WaitForLoad() {
    while (!loaded_ && worker_.joinable())
        win::PumpWaitingMessages();
}

// Runs on the window thread. Posting this call is the worker's last step, so the join has next to
// nothing to wait for.
void CDictionaryDlg::FinishLoad(std::unique_ptr<CommonDictionary> built) {
    if (worker_.joinable())
        worker_.join();
    // Must come before FillRows, which reads the rows from dictionary_.
    dictionary_ = std::move(*built);
    FillRows();
    ShowControls(true);
    // Nothing has been searched, edited or saved in the fresh dictionary, so Find Next, Save and
    // Restore start disabled.
    if (win::Window* next = Item(kFindNext))
        next->Enable(false);
    if (win::Window* save = Item(kSave))
        save->Enable(false);
    if (win::Window* restore = Item(kRestore))
        restore->Enable(false);
    if (wait_) {
        if (wait_->IsWindow())
            wait_->Destroy();
        wait_.reset();
    }
    // Set only after the rows are in place, because it lets quick find and the shortcut keys
    // through and ends WaitForLoad.
    loaded_ = true;
    Layout();
    if (dictionary_.RowCount() > 0)
        SelectRow(0);
}

// Inserts the rows in dictionary order, on which the shared row number depends. Text and origin
// come from the entry behind the row, and the total goes into the count label.
void CDictionaryDlg::FillRows() {
    CGridListView* list = RowList();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    for (std::size_t row = 0; row < dictionary_.RowCount(); ++row) {
        const DictionaryTable& entry = dictionary_.EntryOfRow(row);
        const int item = list->InsertItem(static_cast<int>(row), entry.text);
        list->SetItemText(item, 1, entry.origin);
        list->SetItemText(item, 2, std::to_string(dictionary_.Rows()[row]));
    }
    SetItemText(kCount, Label("Static", "AllItems") + "  " + std::to_string(dictionary_.RowCount()));
}

// Rows count from 0 but are shown from 1, so row 0 reads 1. A negative row clears the label.
void CDictionaryDlg::SetSelectedLabel(int row) {
    SetItemText(kSelected, row < 0 ? std::string() : Label("Static", "SelItem") + "  " + std::to_string(row + 1));
}

// Makes the given row the only selected one and shows its occurrences. A row outside the list is
// ignored, so callers may pass 0 for an empty grid. The focus moves to the grid, and a caller that
// wants it elsewhere must set it again.
void CDictionaryDlg::SelectRow(int row) {
    CGridListView* list = RowList();
    if (list == nullptr || row < 0 || row >= list->GetItemCount())
        return;
    list->EnsureVisible(row);
    // The old selection is removed row by row first, because setting the state of the new row does
    // not clear the others.
    for (int other = list->GetNextSelected(); other >= 0; other = list->GetNextSelected(other))
        list->SetItemState(other, 0, win::lvis::Selected);
    list->SetItemState(row, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->SetFocus();
    SetSelectedLabel(row);
    ShowOccurrences(row);
}

// The lower list has two fixed columns, file and key. Columns for the error number and the column
// number are added only if at least one occurrence of the entry has such a value.
void CDictionaryDlg::ShowOccurrences(int row) {
    CListViewEx* lower = OccurrenceList();
    if (lower == nullptr || row < 0 || static_cast<std::size_t>(row) >= dictionary_.RowCount())
        return;
    lower->DeleteAllItems();
    // Columns left from the previous entry are removed from the right, so the indexes of the first
    // two do not shift.
    while (lower->GetColumnCount() > 2)
        lower->DeleteColumn(lower->GetColumnCount() - 1);
    const DictionaryTable& entry = dictionary_.EntryOfRow(static_cast<std::size_t>(row));
    const bool errors = std::any_of(entry.occurrences.begin(), entry.occurrences.end(),
                                    [](const DictionaryOccurrence& o) { return !TrimRight(o.errorNumber).empty(); });
    const bool columns = std::any_of(entry.occurrences.begin(), entry.occurrences.end(),
                                     [](const DictionaryOccurrence& o) { return !o.columnNumber.empty(); });
    const int w = lower->WindowRect().Width();
    const int r = w - w / 2;
    // What integer division leaves goes to the last part. At a width of 400, r is 200 and third is
    // 200 - 132 = 68; with both extra columns the widths are 200, 132, 34 and 30, which leaves 4
    // pixels free.
    const int third = r - (r / 3) * 2;
    int errorColumn = -1;
    int columnColumn = -1;
    if (errors)
        errorColumn = lower->InsertColumn(2, Label("ColCaption", "NumOfErr"), columns ? third / 2 : third - 4, 2);
    // The column number stands at index 3 beside an error column and at index 2 without one. An
    // index left at -1 means that no such cells are written below.
    if (columns)
        columnColumn = lower->InsertColumn(errors ? 3 : 2, Label("ColCaption", "NumOfCol"),
                                           errors ? third / 2 - 4 : third - 4, 2);
    lower->SetColumnWidth(0, w / 2);
    lower->SetColumnWidth(1, errors || columns ? (r / 3) * 2 : w / 2 - 4);
    for (const DictionaryOccurrence& o : entry.occurrences) {
        const int line = lower->InsertItem(lower->GetItemCount(), o.file);
        lower->SetItemText(line, 1, TrimRight(o.key));
        if (errorColumn >= 0)
            lower->SetItemText(line, errorColumn, TrimRight(o.errorNumber));
        if (columnColumn >= 0)
            lower->SetItemText(line, columnColumn, o.columnNumber);
    }
}

// Follows a selection the grid has already made. SelectRow is not used, because it would change
// the selection again.
win::LResult CDictionaryDlg::OnLineSelected(win::WParam wParam, win::LParam) {
    const auto* notify = reinterpret_cast<const win::ListViewNotify*>(wParam);
    if (notify == nullptr || notify->item < 0)
        return 0;
    SetSelectedLabel(notify->item);
    ShowOccurrences(notify->item);
    return 0;
}

// Answers 1 when an edit was opened and 0 when it was refused.
win::LResult CDictionaryDlg::OnBeginEditMessage(win::WParam wParam, win::LParam) {
    const auto* info = reinterpret_cast<const GridDispInfo*>(wParam);
    if (info == nullptr)
        return 0;
    return BeginEdit(info->item, info->subItem) ? 1 : 0;
}

// Only column 0, the new text, can be edited; the origin and the entry number cannot.
bool CDictionaryDlg::BeginEdit(int row, int column) {
    CGridListView* list = RowList();
    if (column != 0 || !edit_ || list == nullptr || row < 0 || row >= list->GetItemCount())
        return false;
    SetSelectedLabel(row);
    // The length limit belongs to the row's entry, so it is fetched anew for each edit.
    const int limit = dictionary_.RowLimit(static_cast<std::size_t>(row));
    edit_->StartEdit(row, 0, list->GetItemText(row, 0), "", limit);
    // Scrolling comes before placing the edit, because it moves the cell.
    list->EnsureVisible(row);
    list->PlaceOverCell(*edit_, row, 0);
    editing_ = true;
    edit_->Show(true);
    edit_->SetFocus();
    return true;
}

// The single way out of a cell edit, whether it was confirmed or cancelled.
win::LResult CDictionaryDlg::OnEditEnded(win::WParam wParam, win::LParam) {
    const auto* info = reinterpret_cast<const GridDispInfo*>(wParam);
    if (!edit_ || info == nullptr)
        return 0;
    const bool wasVisible = editing_;
    // Cleared before the edit is hidden, because hiding takes the focus away and can report the
    // end once more. A further report finds editing_ false, so the text is applied once.
    editing_ = false;
    edit_->Show(false);
    if (!wasVisible || info->cancelled)
        return 0;
    ApplyEdit(info->item, info->subItem, info->text);
    return 0;
}

// Takes a finished edit over into the dictionary and then into the grid. Unchanged text returns
// early, so just opening and leaving a cell does not enable Save.
void CDictionaryDlg::ApplyEdit(int row, int column, const std::string& text) {
    CGridListView* list = RowList();
    if (!edit_ || list == nullptr || row < 0 || column != 0 || row >= list->GetItemCount())
        return;
    if (text == list->GetItemText(row, 0))
        return;
    if (win::Window* save = Item(kSave))
        save->Enable(true);
    // The cell is rewritten only on 0. On 2 or 3 the row is selected again and the reason shown,
    // and the grid keeps its former text.
    const int answer = dictionary_.Edit(static_cast<std::size_t>(row), text);
    if (answer == 2 || answer == 3) {
        SelectRow(row);
        ShowMessage(this, answer == 2 ? "IDS_TOO_MANY_CHAR" : "IDS_TEXT_NOT_IN_CODE_PAGE", "");
        return;
    }
    if (answer != 0)
        return;
    list->SetItemText(row, 0, text);
    list->Invalidate();
}

// Returns nothing, so ChangeLanguage and CloseDialog ask HasUnsavedEdits afterwards to learn
// whether everything was written. Restore becomes available only after a successful save.
void CDictionaryDlg::OnSave() {
    const bool written = dictionary_.Save(restoreMode_, this);
    if (win::Window* save = Item(kSave))
        // A table that could not be written keeps its edits unsaved: Save stays on.
        save->Enable(!written || dictionary_.HasUnsavedEdits());
    if (!written)
        return;
    if (win::Window* restore = Item(kRestore))
        restore->Enable(true);
    if (win::Window* cancel = Item(win::cmd::Cancel))
        cancel->SetText(Label("Btn", "Close"));
    if (CGridListView* list = RowList())
        list->SetFocus();
}

void CDictionaryDlg::OnRestore() {
    // Must be read before RestoreOrigins changes the dictionary, because it decides below whether
    // the origins are written at once.
    const bool pending = dictionary_.HasUnsavedEdits();
    CGridListView* list = RowList();
    // Only the rows reported as restored get their cell text renewed; the grid is not filled
    // again.
    for (std::size_t row : dictionary_.RestoreOrigins())
        if (list != nullptr)
            list->SetItemText(static_cast<int>(row), 0, dictionary_.EntryOfRow(row).text);
    if (!pending) {
        // Nothing else waits: the origins go back into the tables with their flags as read.
        restoreMode_ = true;
        dictionary_.Save(true, this);
        restoreMode_ = false;
    }
    if (win::Window* restore = Item(kRestore))
        restore->Enable(false);
    if (win::Window* save = Item(kSave))
        save->Enable(false);
    if (list != nullptr)
        list->Invalidate();
}

// Works on copies of the last search, so cancelling the question leaves that search and its
// options intact for Find Next.
void CDictionaryDlg::OnFind() {
    std::string text = findText_;
    int matchCase = matchCase_;
    int wholeString = wholeString_;
    if (AskFindText(text, matchCase, wholeString) == 0)
        return;
    findText_ = text;
    matchCase_ = matchCase;
    wholeString_ = wholeString;
    if (findText_.empty())
        return;
    // A new search starts at row 0, wherever the selection is; going on from a hit is the task of
    // OnFindNext.
    findPosition_ = dictionary_.FindRowFrom(0, findText_, matchCase_ != 0, wholeString_ != 0);
    win::Window* next = Item(kFindNext);
    if (findPosition_ < 0) {
        ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        if (next != nullptr)
            next->Enable(false);
        // Replaces the negative result, so that SelectRow below goes to the first row.
        findPosition_ = 0;
    } else if (next != nullptr) {
        next->Enable(true);
    }
    SelectRow(findPosition_);
}

// The menu and F3 come here even when the button is disabled, so a missing search text is tested
// here too.
void CDictionaryDlg::OnFindNext() {
    if (findText_.empty())
        return;
    const int hit = dictionary_.FindRowFrom(findPosition_ + 1, findText_, matchCase_ != 0, wholeString_ != 0);
    win::Window* next = Item(kFindNext);
    if (hit < 0) {
        ShowMessage(this, "IDS_FINISH_SEARCH", "");
        if (next != nullptr)
            next->Enable(false);
        findPosition_ = 0;
        if (CGridListView* list = RowList())
            list->SetFocus();
        return;
    }
    findPosition_ = hit;
    // A hit in the last row leaves nothing to go on to: with 50 rows, a hit at 49 turns the button
    // off.
    if (next != nullptr && hit + 1 == static_cast<int>(dictionary_.RowCount()))
        next->Enable(false);
    SelectRow(hit);
}

// Searches as the user types. quickFindBusy_ is set while ChangeLanguage clears the field, which
// would otherwise count as typing, and before the end of a load there are no rows to search.
void CDictionaryDlg::OnQuickFind() {
    if (quickFindBusy_ || !loaded_)
        return;
    const std::string typed = ItemText(kQuickFind);
    if (typed.empty()) {
        SelectRow(0);
        // SelectRow has given the focus to the grid. It goes back to the field, or the next
        // character typed would end up in the grid.
        Item(kQuickFind)->SetFocus();
        return;
    }
    const int row = dictionary_.QuickFindRow(typed, findPosition_);
    if (row == -2) {
        ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        return;
    }
    // No position yet selects nothing rather than every row.
    if (row >= 0) {
        SelectRow(row);
        Item(kQuickFind)->SetFocus();
    }
}

// An empty grid is not printed. Without a text table the header and page texts are not set, and
// the printer keeps what it starts with.
void CDictionaryDlg::OnPrint() {
    CGridListView* list = RowList();
    if (list == nullptr || list->GetItemCount() == 0)
        return;
    ListPrinter printer;
    printer.list = list;
    printer.parent = this;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        printer.headerText = texts->GetControlText("Print", "Header", "Dictionary", "") + "\r\n";
        printer.pageFormat = texts->GetControlText("Print", "Page", "", "d d");
    }
    printer.Print();
}

void CDictionaryDlg::OnSaveAs() {
    if (dictionary_.RowCount() == 0)
        return;
    win::FileChooserRequest request;
    request.kind = win::FileChooserRequest::Kind::Save;
    request.owner = Handle();
    request.fileName = "CommonDictionary.txt";
    request.filter = "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*";
    request.defaultExtension = "txt";
    // No path, or an empty one, means that nothing was chosen, and then nothing is written.
    const std::optional<std::string> path = win::CurrentModalRunner().RunFileChooser(request);
    if (path && !path->empty())
        WriteDictionaryFile(*path);
}

// Writes the whole export in one call. On failure it shows the error with errno and the path and
// returns false.
bool CDictionaryDlg::WriteDictionaryFile(const std::string& path) {
    if (!ReplaceFileAtomically(path, dictionary_.ExportBytes())) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FOR_WRITING", errno, path);
        return false;
    }
    return true;
}

// Runs in a fixed order: offer to save, ask for confirmation, reset the search and display, then
// load. Until the confirmation nothing of the old language is dropped, so answer 2 leaves the
// dialog as it was, apart from edits already saved.
void CDictionaryDlg::ChangeLanguage(int position) {
    AdminApp* app = GetAdminApp();
    if (app == nullptr || position < 0 || position >= static_cast<int>(app->LanguageCodes.size()))
        return;
    if (dictionary_.HasUnsavedEdits() && ShowMessage(this, "IDS_SAVE_CHANGES_YN", "") == 1) {
        OnSave();
        if (dictionary_.HasUnsavedEdits())
            return;  // a table could not be written: the edits stay, in their language
    }
    if (ShowMessage(this, "IDS_CHANGE_LANGUAGE", "") == 2)
        return;
    findText_.clear();
    matchCase_ = wholeString_ = 0;
    findPosition_ = -1;
    // Clearing the field raises a change notification, which would otherwise make OnQuickFind
    // select row 0.
    quickFindBusy_ = true;
    SetItemText(kQuickFind, "");
    quickFindBusy_ = false;
    if (win::Menu::Item* popup = menu_.At(1); popup != nullptr && popup->popup) {
        // All ticks are removed before the new one is set, so exactly one language is ticked.
        for (int id : languageIds_)
            popup->popup->Check(id, false);
        popup->popup->Check(languageIds_[static_cast<std::size_t>(position)], true);
    }
    checkedLanguage_ = position;
    // Changes the language of the session, not just of this dialog, so a dictionary opened later
    // starts in it too.
    app->CurrentLanguage = app->LanguageCodes[static_cast<std::size_t>(position)];
    // Emptied before the load, so edits that were given up are gone and the old rows cannot be
    // shown meanwhile.
    dictionary_ = CommonDictionary{};
    if (CGridListView* list = RowList())
        list->DeleteAllItems();
    if (CListViewEx* lower = OccurrenceList())
        lower->DeleteAllItems();
    SetItemText(kSelected, "");
    if (win::Window* restore = Item(kRestore))
        restore->Enable(false);
    if (win::Window* save = Item(kSave))
        save->Enable(false);
    const std::size_t at = static_cast<std::size_t>(position);
    SetTitle(at < app->LanguageNames.size() ? app->LanguageNames[at] : std::string());
    // Has to be last, because the load takes its code from checkedLanguage_.
    StartLoad();
}

// Only the three listed commands have a hint; for other ids, or without command definitions, the
// result is empty.
std::string CDictionaryDlg::MenuHint(int commandId) {
    static const std::pair<int, const char*> kNames[] = {
        {kCmdFind, "ID_OPEN_FIND_DLG"}, {kCmdFindNext, "ID_TABLE_FIND_NEXT"}, {kCmdClose, "IDM_CLOSE_DIALOG"}};
    CommandDefs* defs = GetCommandDefs();
    for (const auto& [id, name] : kNames)
        if (id == commandId && defs != nullptr) {
            std::string hint = defs->GetText(3, name).value_or(std::string());
            if (hint.size() > kHintBytes) {
                // Cut on a character's first byte.
                std::size_t at = kHintBytes;
                // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character
                // fills positions 102 and 103, the cut moves from 103 back to 102, and the
                // character is dropped whole instead of split.
                while (at > 0 && (static_cast<unsigned char>(hint[at]) & 0xC0) == 0x80)
                    --at;
                hint.resize(at);
            }
            return hint;
        }
    return {};
}

win::LResult CDictionaryDlg::OnMenuSelectMessage(win::WParam wParam, win::LParam) {
    MainStatusBar* bar = GetMainStatusBar();
    if (bar == nullptr)
        return 0;
    // A closed menu (flags 0xFFFF) clears the hint.
    bar->SetStatusText(win::HighWord(wParam) == 0xFFFF ? std::string() : MenuHint(static_cast<int>(win::LowWord(wParam))));
    return 0;
}

void CDictionaryDlg::OnOK() {
    // Enter never closes the dictionary.
}

void CDictionaryDlg::OnCancel() { CloseDialog(); }

// The common way out for Cancel, the Exit item and Alt+X. Answer 3 keeps the dialog open, answer 1
// saves first, and another answer gives the edits up.
void CDictionaryDlg::CloseDialog() {
    if (dictionary_.HasUnsavedEdits()) {
        const int answer = ShowMessage(this, "IDS_SAVE_CHANGES_YNC", "");
        if (answer == 3)
            return;
        if (answer == 1) {
            OnSave();
            if (dictionary_.HasUnsavedEdits())
                return;  // a table could not be written: the edits stay on screen
        }
    }
    // The worker is ended before the dialog, so no load goes on behind a closed window.
    StopWorker();
    if (AdminApp* app = GetAdminApp())
        app->CellFrameSuppressed = 0;
    vorlaadm::tables::SetCellFrameSuppressed(false);
    EndDialog(win::cmd::Cancel);
}

// Buttons and menu items with the same task share a handler. Notifications of the quick-find field
// other than a change are consumed without effect.
bool CDictionaryDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
        case kSave: OnSave(); return true;
        case kRestore: OnRestore(); return true;
        case kPrint: OnPrint(); return true;
        case kSaveAs: OnSaveAs(); return true;
        case kFind:
        case kCmdFind: OnFind(); return true;
        case kFindNext:
        case kCmdFindNext: OnFindNext(); return true;
        case kCmdClose: CloseDialog(); return true;
        case kQuickFind:
            if (code == win::notify::EditChange)
                OnQuickFind();
            return true;
        default: break;
    }
    // The place of the id in languageIds_ is the language's index: id 200 stands at position 1 and
    // so selects the second language.
    const auto language = std::find(languageIds_.begin(), languageIds_.end(), id);
    if (language != languageIds_.end()) {
        ChangeLanguage(static_cast<int>(language - languageIds_.begin()));
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Before the load is finished the shortcuts are not handled, since they would search or close with
// a dictionary that is not there yet.
bool CDictionaryDlg::PreTranslateMessage(win::Message& message) {
    if (!loaded_)
        return ABaseDialog::PreTranslateMessage(message);
    if (message.id == win::msg::KeyDown && message.wParam == win::vk::F3) {
        OnFindNext();
        return true;
    }
    // Keys pressed with Alt arrive as system key messages. The value is a virtual key code, which
    // for letters is the capital, so Alt+F works with or without Shift.
    if (message.id == win::msg::SysKeyDown) {
        switch (message.wParam) {
            case 'F': OnFind(); return true;
            case 'N': OnFindNext(); return true;
            case 'X': CloseDialog(); return true;
            default: break;
        }
    }
    return ABaseDialog::PreTranslateMessage(message);
}

// Places all controls by hand from the client area, with the Cancel button's size as the measure
// for the button column. Without that button nothing is moved.
void CDictionaryDlg::Layout() {
    win::Window* cancel = Item(win::cmd::Cancel);
    if (cancel == nullptr)
        return;
    const win::Rect client = ClientRect();
    const win::Rect c = cancel->WindowRect();
    const int bw = c.Width();
    const int bh = c.Height();
    // The menu bar across the top; the rest lies below it.
    const int barHeight = bar_ ? bar_->BarHeight() : 0;
    if (bar_)
        bar_->Move(win::Rect{client.left, client.top, client.right, client.top + barHeight});
    // Leaves room for the button column on the right. In a client area of 800 by 600 with a button
    // of 80 by 24 and a bar of 20, the group runs from 10,25 to 700,590, and the buttons start at
    // 710.
    const win::Rect group{client.left + 10, client.top + barHeight + 5, client.right - bw - 20,
                          client.bottom - 10};
    if (win::Window* g = Item(kGroup))
        g->Move(group);
    const int labelTop = group.top + 15;
    const win::Rect label{group.left + 10, labelTop, group.left + 55, labelTop + 20};
    if (win::Window* l = Item(kFindLabel))
        l->Move(label);
    const int editWidth = group.Width() / 4;
    const win::Rect quick{label.right + 5, labelTop, label.right + 5 + editWidth, labelTop + 20};
    if (win::Window* e = Item(kQuickFind))
        e->Move(quick);
    if (win::Window* s = Item(kSelected))
        s->Move(win::Rect{quick.right + 10, labelTop, quick.right + 110, labelTop + 20});
    if (win::Window* s = Item(kCount))
        s->Move(win::Rect{quick.right + 120, labelTop, quick.right + 270, labelTop + 20});
    if (splitter_ && splitter_->IsWindow()) {
        const win::Rect area{group.left + 10, label.bottom + 10, group.right - 10, group.bottom - 5};
        splitter_->Move(area);
        // The grid gets two thirds of the height: of 400 pixels, 266 go to the upper row and 133
        // to the lower.
        const int h = area.Height();
        splitter_->SetRowInfo(0, 2 * (h / 3), 10);
        splitter_->SetRowInfo(1, h / 3, 10);
        splitter_->RecalcLayout();
        if (CGridListView* list = RowList()) {
            // The two text columns share the width equally, and the third is kept at 0 so that it
            // stays hidden after a resize.
            const int cw = list->ClientRect().Width();
            list->SetColumnWidth(0, cw / 2);
            list->SetColumnWidth(1, cw / 2);
            list->SetColumnWidth(2, 0);
        }
        if (CListViewEx* lower = OccurrenceList()) {
            const int w = lower->WindowRect().Width();
            const int r = w - w / 2;
            const int rest = r - (r / 3) * 2;
            // Repeats the division used in ShowOccurrences, so a resize keeps the same
            // proportions. Three columns mean one extra column of either kind, four mean both.
            const int columns = lower->GetColumnCount();
            lower->SetColumnWidth(0, w / 2);
            lower->SetColumnWidth(1, columns > 2 ? (r / 3) * 2 : w / 2 - 4);
            if (columns == 3)
                lower->SetColumnWidth(2, rest - 4);
            if (columns == 4) {
                lower->SetColumnWidth(2, rest / 2);
                lower->SetColumnWidth(3, rest / 2 - 4);
            }
        }
    }
    const int column = client.right - 10 - bw;
    int top = group.top + 5;
    // top advances only for a button that exists, so a missing one leaves no gap in the column.
    for (int id : {kSave, kRestore, kPrint, kSaveAs, kFind, kFindNext})
        if (win::Window* b = Item(id)) {
            b->Move(win::Rect{column, top, column + bw, top + bh});
            top += bh + 5;
        }
    // Help and Cancel are stacked upwards from the bottom edge: with a height of 600 and buttons
    // of 24, Help starts at 566 and Cancel at 537.
    const int helpTop = client.bottom - 10 - bh;
    if (win::Window* help = Item(kHelp))
        help->Move(win::Rect{column, helpTop, column + bw, helpTop + bh});
    cancel->Move(win::Rect{column, helpTop - 5 - bh, column + bw, helpTop - 5});
}

// The default handling comes first, so Layout works after it. A size message can arrive before the
// controls exist, which the test for the group catches.
win::LResult CDictionaryDlg::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    if (Item(kGroup) != nullptr)
        Layout();
    return r;
}

// The cell frame is suppressed before the dialog is built and allowed again after it ends.
// CloseDialog resets it too, but an end from OnInitDialog does not pass through there.
void RunDictionaryDlg(win::Window* parent) {
    if (AdminApp* app = GetAdminApp())
        app->CellFrameSuppressed = 1;
    vorlaadm::tables::SetCellFrameSuppressed(true);
    CDictionaryDlg dialog(parent);
    dialog.DoModal();
    if (AdminApp* app = GetAdminApp())
        app->CellFrameSuppressed = 0;
    vorlaadm::tables::SetCellFrameSuppressed(false);
}

}  // namespace vorla::admin
