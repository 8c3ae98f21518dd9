/*
 * Shows the server's error texts in an MDI child window, lets the user search, print and change
 * them, and sends a change back. A chosen dictionary is fetched on the window thread, then parsed
 * and turned into distinct texts on a worker, which hands its result back by a posted call to
 * FinishLoad. The rows of the upper grid match texts_ by index, and the lower list shows the
 * places of the selected text. Edits run from BeginEdit through EndEdit to SaveText, which changes
 * the data in memory, asks the server and puts the old text back if it refuses. The child window
 * owns the dialog, keeps it at its own size and passes menu commands and search keys to it.
 */
#include "vorlaadm/languages/ErrorNavigator.h"

#include "vorlaadm/tables/controls/CGridListCtrl.h"

#include "vorlaadm/tables/controls/CChildForTableWnd.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "picklists/StaffPermissionRules.h"
#include "shell/ABaseApp.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/HtmlPrinting.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/CommonDictionary.h"
#include "vorlaadm/languages/ConvLngDlg.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/controls/CGridEdit.h"
#include "vorlaadm/tables/controls/IdleWnd.h"
#include "vorlaadm/tables/controls/SplitListViews.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::admin {

namespace win = vorla::win;
using vorlaadm::tables::CDialogSplitter;
using vorlaadm::tables::CGridEdit;
using vorlaadm::tables::CGridListView;
using vorlaadm::tables::CListViewEx;
using vorlaadm::tables::IdleWnd;

namespace {

// Goes into the requests, the lookup of the download server and the local folder path, so these
// three stay in step.
constexpr const char* kLibrary = "VORLA";
constexpr int kSplitterId = 6265;

// Drops the shortcut mark so that a search for "file" finds "&File". Just the first one goes:
// "Save && exit" becomes "Save & exit".
std::string WithoutFirstAmpersand(std::string text) {
    const std::size_t amp = text.find('&');
    if (amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}

// Accepts null, because a position posted by the worker may arrive when EndLoad has already
// released the wait window.
void SetProgress(IdleWnd* wait, int position) {
    if (wait != nullptr)
        if (win::ProgressBar* bar = wait->Progress())
            bar->SetPos(position);
}

}  // namespace

// The comma expression registers the templates before the base class receives this dialog's
// template. self_ holds a pointer to the dialog that posted calls reach through a weak_ptr, so
// they can tell whether the dialog still exists.
CErrorNavigator::CErrorNavigator(win::Window* parent)
    : ABaseDialog(parent, "ErrorDictionary", (RegisterLanguageTemplates(), kErrorNavigatorTemplate)),
      self_(std::make_shared<CErrorNavigator*>(this)) {
    AddStatic(kFindLabel);
    // The row number and the row count are the suite's own statics too.
    AddStatic(kSelected);
    AddStatic(kCount);
    for (int id : {static_cast<int>(win::cmd::Cancel), kPrint, kFind, kHelp})
        AddButton(id);
    AddControl(kTabs, std::make_unique<win::TabStrip>(), BDLG_TAB_CTRL);
}

// The pointer in self_ is cleared first, so a call the worker has already posted finds null or an
// expired weak_ptr and does nothing. The worker must be joined before the members go, since
// destroying a joinable std::thread ends the program.
CErrorNavigator::~CErrorNavigator() {
    *self_ = nullptr;
    StopWorker();
    if (wait_ && wait_->IsWindow())
        wait_->Destroy();
}

// Built once and chained to the base dialog's map, which gets the messages not listed here. The
// three grid messages are how the list and the flying editor report back to the dialog.
const win::MessageMap& CErrorNavigator::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {win::MapMessage(win::msg::Size, &CErrorNavigator::OnSizeMessage),
         win::MapMessage(vorlaadm::tables::kViewLineSelectedMessage, &CErrorNavigator::OnLineSelected),
         win::MapMessage(vorlaadm::tables::kViewBeginEditMessage, &CErrorNavigator::OnBeginEditMessage),
         win::MapMessage(vorlaadm::tables::kEditEndedMessage, &CErrorNavigator::OnEditEnded)}};
    return map;
}

// Without a text table the attribute name itself serves as the caption, for example "OldText";
// with a table that lacks the entry the result is the empty default.
std::string CErrorNavigator::Label(const char* control, const char* attribute) const {
    vorla::TextTable* texts = vorla::GetTextTable();
    return texts != nullptr ? texts->GetControlText("ErrorDictionary", control, attribute, "") : std::string(attribute);
}

// Gives null until the window exists and again once it is destroyed, even though the object is
// still held. Callers test the result instead of list_.
CGridListView* CErrorNavigator::TextList() const { return list_ && list_->IsWindow() ? list_.get() : nullptr; }
CListViewEx* CErrorNavigator::OccurrenceList() const {
    return occurrences_ && occurrences_->IsWindow() ? occurrences_.get() : nullptr;
}

// False means either a failed request, whose error is shown here, or a list without a usable
// entry, which the caller reports.
bool CErrorNavigator::LoadList() {
    auto& request = vorla::requests::C1403Request::Instance();
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.GetDirs(result, kLibrary, "", "error");
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        return false;
    }
    // An entry for a 10-character name has the length 0037: 4 for the length itself, 8, 6 and 9
    // for the fields, 10 for the name.
    if (request.ReplyCount() != 0 && !request.ReplyText().empty())
        dictionaries_ = ParseDictionaryList(request.ReplyText());
    return !dictionaries_.empty();
}

// Builds the window parts in the order they depend on each other: splitter, the two lists inside
// it, then the editor inside the grid. Each failure ends the dialog and returns false; the child
// window later reads IsEnded to keep such a dialog hidden.
bool CErrorNavigator::OnInitDialog() {
    const bool result = ABaseDialog::OnInitDialog();
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        win::SetWindowIconFile(*this, icons.front());
    // Once the navigator exists the grids frame no current cell (the dictionary's close
    // lifts it), as the main frame's flag says.
    vorlaadm::tables::SetCellFrameSuppressed(true);
    if (!LoadList()) {
        ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        Show(false);
        return false;
    }
    // A single dictionary needs no choice, so the strip then stays without tabs. Otherwise tab i
    // stands for dictionaries_[i], and ShowDictionary uses the tab number directly as the index.
    if (dictionaries_.size() > 1)
        if (auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs)))
            for (std::size_t i = 0; i < dictionaries_.size(); ++i)
                tabs->InsertItem(static_cast<int>(i), dictionaries_[i].Name);
    splitter_ = std::make_unique<CDialogSplitter>();
    list_ = std::make_unique<CGridListView>();
    occurrences_ = std::make_unique<CListViewEx>();
    if (!splitter_->CreateStatic(*this, 2, 1, kSplitterId, win::Rect{10, 40, 400, 300}) ||
        !list_->CreateView(*splitter_, win::Splitter::IdFromRowCol(0, 0), {0, 0, 100, 100}) ||
        !occurrences_->CreateView(*splitter_, win::Splitter::IdFromRowCol(1, 0), {0, 0, 100, 100},
                                  win::style::ReportView | win::style::ReportShowSelAlways |
                                      win::style::ReportSingleSel | win::style::TabStop)) {
        ShowMessage(this, "IDE_FAILED_TO_OPEN_DIALOG", "");
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // The editor is a child of the grid, so it can lie over a cell. It starts without the visible
    // style at 1 by 1 and gets its place from PlaceOverCell when an edit begins.
    edit_ = std::make_unique<CGridEdit>();
    if (!edit_->Create("edit", "",
                       win::style::Child | win::style::Border | win::style::EditAutoHScroll,
                       win::Rect{0, 0, 1, 1}, list_.get(), kEditId)) {
        ReportSystemError(this, "IDE_FAILED_CREATE_FLYING_EDIT", 0, "");
        EndDialog(win::cmd::Cancel);
        return false;
    }
    // An occurrence's picture tells its file's lock state: free, locked by this user, by another.
    occurrences_->SetSmallImages({vorlaadm::tables::LockStateIcon(510), vorlaadm::tables::LockStateIcon(501),
                                   vorlaadm::tables::LockStateIcon(506)});
    occurrences_->SetGridLines(true);
    // Column 0 is the one that can be edited; column 1 keeps the text as it was when the grid was
    // filled. Columns 2 and 3 have no width and carry the section and item index of the text's
    // first occurrence.
    list_->InsertColumn(0, Label("ColCaption", "NewText"), 200);
    list_->InsertColumn(1, Label("ColCaption", "OldText"), 200);
    list_->InsertColumn(2, "", 0);
    list_->InsertColumn(3, "", 0);
    occurrences_->InsertColumn(0, Label("ColCaption", "Link"), 150);
    occurrences_->InsertColumn(1, Label("ColCaption", "ID"), 100);
    occurrences_->InsertColumn(2, Label("ColCaption", "Location"), 100);
    if (win::Window* frame = ParentWindow())
        frame->SetText(Label("Title", ""));
    // The lists, the tabs, the quick find, the row statics and the editor in the dialog's font.
    for (win::Window* w : std::initializer_list<win::Window*>{list_.get(), occurrences_.get(), Item(kTabs),
                                                              Item(kQuickFind), Item(kSelected), Item(kCount),
                                                              edit_.get()})
        if (w != nullptr)
            w->SetFont(WindowFont());
    // The layout comes before the load starts, and current_ must be set before StartLoad, which
    // takes its dictionary from it.
    Layout();
    current_ = 0;
    StartLoad();
    return result;
}

// The worker looks at the flag between its steps, not within one, so the join can last as long as
// the current read, parse or build. The worker posts to the window thread and does not wait for
// it, so joining from that thread cannot deadlock. Calling this without a running worker is
// harmless.
void CErrorNavigator::StopWorker() {
    if (stop_)
        stop_->store(true);
    if (worker_.joinable())
        worker_.join();
}

// Messages must be pumped here: FinishLoad, which clears loading_, arrives on this very thread as
// a posted call and would not run in a blocking wait.
void CErrorNavigator::WaitForLoad() {
    while (loading_)
        win::PumpWaitingMessages();
}

// Undoes what StartLoad did to the window. Each return in StartLoad after loading_ is set must
// come through here, or the dialog stays disabled. Enabling comes before the wait window is
// destroyed, because a disabled window cannot take the activation back.
void CErrorNavigator::EndLoad() {
    if (splitter_)
        splitter_->Show(true);
    Enable(true);
    if (wait_) {
        if (wait_->IsWindow())
            wait_->Destroy();
        wait_.reset();
    }
    loading_ = false;
}

// Fetches the dictionary if it is not loaded yet, then starts the worker. One that is loaded skips
// the download, and its distinct texts are built again from the sections in memory, which include
// the changes saved since. After a failure Loaded stays false, so choosing the tab again repeats
// the download.
void CErrorNavigator::StartLoad() {
    // The previous thread must be joined before worker_ is assigned below: assigning to a joinable
    // std::thread calls std::terminate.
    StopWorker();
    if (current_ < 0 || current_ >= static_cast<int>(dictionaries_.size()))
        return;
    loading_ = true;
    if (splitter_)
        splitter_->Show(false);
    Enable(false);
    wait_ = std::make_unique<IdleWnd>();
    if (wait_->CreateModeless())
        if (win::ProgressBar* bar = wait_->Progress()) {
            // The positions in order: 1 window open, 2 file prepared, 3 file fetched, 4 reading, 6
            // and 8 while parsing, 9 parsed, 10 building, 11 and 12 while building, 13 built, 14
            // shown. A loaded dictionary goes from 1 straight to 10.
            bar->SetRange(0, 14);
            bar->SetPos(1);
        }
    GetServerTableTime("VORLA_ERRORS", this);
    ErrorDictEntry& dictionary = dictionaries_[static_cast<std::size_t>(current_)];
    if (!dictionary.Loaded) {
        // The server prepares the dictionary as one file, which comes down compressed.
        auto& request = vorla::requests::C1403Request::Instance();
        vorla::requests::RequestResult result;
        vorla::BeginServerWait();
        request.GetDict(result, kLibrary, dictionary.Name);
        vorla::EndServerWait();
        if (result.status != 0) {
            vorla::ShowRequestError(this, result, true);
            EndLoad();
            return;
        }
        SetProgress(wait_.get(), 2);
        std::string folder;
        if (!MakeProfileProgramPathFor(kProgramAdministration, folder, {"ErrorTables", kLibrary, dictionary.Name}) ||
            folder.empty() || !std::filesystem::path(folder).is_absolute() ||
            !vorla::platform::CreateDirectories(folder)) {
            // Never a path relative to wherever the program runs.
            ShowMessage(this, "IDE_NO_PROFILE_DIRECTORY", "");
            EndLoad();
            return;
        }
        const std::string local = folder + vorla::platform::kPathSeparator + dictionary.Name + ".txt";
        std::string server;
        vorla::ServiceRouter* router = vorla::GetServiceRouter();
        vorla::requests::RequestResult transfer;
        // An unknown server gets a status of its own, so it takes the same error path as a failed
        // transfer.
        if (router == nullptr || !router->FindServer(kLibrary, server)) {
            transfer.status = -1;
        } else {
            vorla::BeginServerWait();
            // The remote file is named by the reply to GetDict, which the shared request object
            // still holds. Another call on that object between the two would replace it.
            vorla::TransferFileQuietly(transfer, server, local, request.ReplyText(), false, false,
                                       vorla::kTransferDownload);
            vorla::EndServerWait();
        }
        if (transfer.status != 0) {
            vorla::ShowRequestError(this, transfer, true);
            EndLoad();
            return;
        }
        SetProgress(wait_.get(), 3);
        // Set after a successful transfer. Loaded is not set here but by the worker on its copy,
        // once the file has been read and parsed.
        dictionary.LocalPath = local;
    }
    // Each run gets its own flag, shared with its thread, so a stop meant for an earlier run
    // cannot touch this one.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<CErrorNavigator*> self = self_;
    const int index = current_;
    // The worker owns a copy of the entry and touches no member of the dialog; dictionaries_ stays
    // with the window thread. What it has to say goes through PostToWindowThread, where self is
    // checked before use.
    worker_ = std::thread([self, stop = stop_, entry = dictionary, index]() mutable {
        const auto post = [self](int position) {
            win::PostToWindowThread([self, position] {
                if (auto d = self.lock(); d && *d)
                    SetProgress((*d)->wait_.get(), position);
            });
        };
        std::string failed;
        int failedError = 0;
        if (!entry.Loaded) {
            post(4);
            // The error is taken here: errno is this thread's, not the window thread's.
            const std::optional<std::string> bytes = ReadFileReportingError(entry.LocalPath, failedError);
            if (!bytes) {
                failed = entry.LocalPath;
            } else {
                entry.Sections = ParseDictionaryFile(*bytes, post);
                entry.Loaded = true;
                post(9);
            }
        }
        std::vector<DistinctErrorText> texts;
        if (failed.empty() && !stop->load()) {
            post(10);
            texts = BuildDistinctTexts(entry, post);
            post(13);
        }
        // A stopped worker leaves without posting FinishLoad, so loading_ is not cleared by it.
        // After StopWorker nothing may wait for the load to end.
        if (stop->load())
            return;
        // The shared_ptr wrappers keep the posted lambda copyable although it carries a
        // unique_ptr. They also let the contents be moved out in the const lambda, so a large
        // dictionary is not copied again.
        auto shared = std::make_shared<std::unique_ptr<ErrorDictEntry>>(std::make_unique<ErrorDictEntry>(std::move(entry)));
        auto built = std::make_shared<std::vector<DistinctErrorText>>(std::move(texts));
        win::PostToWindowThread([self, shared, built, index, failed, failedError] {
            if (auto d = self.lock(); d && *d)
                (*d)->FinishLoad(index, std::move(*shared), std::move(*built), failed, failedError);
        });
    });
}

// Runs on the window thread. The join is short, as posting this call was the worker's last step. A
// result for a dictionary that is no longer the current one is dropped, and a failed read leaves
// dictionaries_ as it was.
void CErrorNavigator::FinishLoad(int index, std::unique_ptr<ErrorDictEntry> entry,
                                 std::vector<DistinctErrorText> texts, std::string failedPath, int failedError) {
    if (worker_.joinable())
        worker_.join();
    if (!failedPath.empty()) {
        ReportSystemError(this, "IDE_FAILED_TO_OPEN_FILE", failedError, failedPath);
    } else if (index == current_ && index < static_cast<int>(dictionaries_.size())) {
        dictionaries_[static_cast<std::size_t>(index)] = std::move(*entry);
        texts_ = std::move(texts);
        Fill();
    }
    SetProgress(wait_.get(), 14);
    EndLoad();
    // The first row is selected after EndLoad has shown the splitter and enabled the dialog,
    // because SelectRow also sets the focus.
    Layout();
    if (!texts_.empty())
        SelectRow(0);
}

// Rows go in by index, so row r is texts_[r]; the edit, search and save code depend on that, and
// sorting the grid alone would break it. Each text needs at least one occurrence, because front()
// is read without a test.
void CErrorNavigator::Fill() {
    CGridListView* list = TextList();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    for (std::size_t r = 0; r < texts_.size(); ++r) {
        const int item = list->InsertItem(static_cast<int>(r), texts_[r].Text);
        list->SetItemText(item, 1, texts_[r].Text);
        const ErrorTextOccurrence& first = texts_[r].Occurrences.front();
        list->SetItemText(item, 2, std::to_string(first.SectionIndex));
        list->SetItemText(item, 3, std::to_string(first.ItemIndex));
    }
    const bool rows = !texts_.empty();
    if (win::Window* print = Item(kPrint))
        print->Enable(rows);
    if (win::Window* find = Item(kFind))
        find->Enable(rows);
    SetItemText(kCount, rows ? Label("Static", "AllItems") + "  " + std::to_string(texts_.size()) : std::string());
}

// Shows the places of one text and its row number counted from 1. Lines are appended in the order
// of Occurrences. A row outside texts_ leaves the lower list as it is.
void CErrorNavigator::ShowOccurrences(int row) {
    CListViewEx* lower = OccurrenceList();
    if (lower == nullptr || row < 0 || row >= static_cast<int>(texts_.size()))
        return;
    lower->DeleteAllItems();
    for (const ErrorTextOccurrence& o : texts_[static_cast<std::size_t>(row)].Occurrences) {
        const int line = lower->InsertItem(lower->GetItemCount(), o.FileName);
        lower->SetItemText(line, 1, o.Code);
        lower->SetItemText(line, 2, o.Location == "A"   ? Label("Location", "Vorla")
                                    : o.Location == "E" ? Label("Location", "Vorlae")
                                                        : std::string());
        // The picture numbers follow the order given to SetSmallImages. A state other than "Y" or
        // "O" gets the picture for free.
        lower->SetItemImage(line, o.LockState == "Y" ? 1 : o.LockState == "O" ? 2 : 0);
    }
    SetItemText(kSelected, Label("Static", "SelItem") + "  " + std::to_string(row + 1));
}

// Makes the row the one selected and takes the focus to the grid; a caller that wants the focus
// elsewhere must set it afterwards. The occurrences are shown by a direct call, so they are
// refreshed even when the row was selected already.
void CErrorNavigator::SelectRow(int row) {
    CGridListView* list = TextList();
    if (list == nullptr || row < 0 || row >= list->GetItemCount())
        return;
    for (int other = list->GetNextSelected(); other >= 0; other = list->GetNextSelected(other))
        list->SetItemState(other, 0, win::lvis::Selected);
    list->EnsureVisible(row);
    list->SetItemState(row, win::lvis::Selected | win::lvis::Focused, win::lvis::Selected | win::lvis::Focused);
    list->SetFocus();
    ShowOccurrences(row);
}

win::LResult CErrorNavigator::OnLineSelected(win::WParam wParam, win::LParam) {
    const auto* notify = reinterpret_cast<const win::ListViewNotify*>(wParam);
    if (notify != nullptr && notify->item >= 0)
        ShowOccurrences(notify->item);
    return 0;
}

// Ignored during a load, as a second StartLoad would replace the wait window and current_ under
// the running one. The texts are cleared at once, so a failed load does not leave those of the
// previous dictionary behind.
void CErrorNavigator::ShowDictionary(int index) {
    if (index < 0 || index >= static_cast<int>(dictionaries_.size()) || loading_)
        return;
    current_ = index;
    if (CGridListView* list = TextList())
        list->DeleteAllItems();
    if (CListViewEx* lower = OccurrenceList())
        lower->DeleteAllItems();
    SetItemText(kQuickFind, "");
    SetItemText(kSelected, "");
    texts_.clear();
    StartLoad();
}

bool CErrorNavigator::OnNotify(win::NotifyHeader& header, win::LResult& result) {
    if (static_cast<int>(header.idFrom) == kTabs && header.code == win::notify::TabSelChange) {
        if (auto* tabs = dynamic_cast<win::TabStrip*>(Item(kTabs)))
            ShowDictionary(tabs->GetCurSel());
        return true;
    }
    return ABaseDialog::OnNotify(header, result);
}

// The grid reads 1 as "the editor is open" and 0 as a refusal.
win::LResult CErrorNavigator::OnBeginEditMessage(win::WParam wParam, win::LParam) {
    const auto* info = reinterpret_cast<const GridDispInfo*>(wParam);
    return info != nullptr && BeginEdit(info->item, info->subItem) ? 1 : 0;
}

// Locks are tested before the column, so the message also appears for a column that cannot be
// edited. A state other than "N" refuses the edit, this user's own lock "Y" included. One locked
// file is enough, since a change goes to all places of the text together.
bool CErrorNavigator::BeginEdit(int row, int column) {
    CGridListView* list = TextList();
    if (list == nullptr || row < 0 || row >= static_cast<int>(texts_.size()))
        return false;
    for (const ErrorTextOccurrence& o : texts_[static_cast<std::size_t>(row)].Occurrences)
        if (o.LockState != "N") {
            ShowMessage(this, "IDE_FILE_IS_LOCKED", "s", {o.FileName});
            list->SetFocus();
            return false;
        }
    if (column != 0 || !edit_ || list->GetItemCount() == 0)
        return false;
    // The change request holds 200 characters.
    edit_->StartEdit(row, 0, list->GetItemText(row, 0), "", static_cast<int>(kMaxErrorText));
    list->PlaceOverCell(*edit_, row, 0);
    editing_ = true;
    edit_->Show(true);
    edit_->SetFocus();
    return true;
}

win::LResult CErrorNavigator::OnEditEnded(win::WParam wParam, win::LParam) {
    const auto* info = reinterpret_cast<const GridDispInfo*>(wParam);
    if (info == nullptr)
        return 0;
    EndEdit(info->item, info->subItem, info->cancelled ? nullptr : &info->text);
    return 0;
}

// A null text means the edit was cancelled. The grid cell takes the new text first and gets the
// one from texts_ back when SaveText returns false.
void CErrorNavigator::EndEdit(int row, int column, const std::string* text) {
    if (!edit_)
        return;
    const bool was = editing_;
    // Cleared before the editor is hidden, so a second end message caused by the lost focus finds
    // no edit open and does not save twice.
    editing_ = false;
    edit_->Show(false);
    if (!was || text == nullptr)
        return;
    CGridListView* list = TextList();
    if (list == nullptr || row < 0 || column != 0 || row >= list->GetItemCount() || *text == list->GetItemText(row, 0))
        return;
    list->SetItemText(row, 0, *text);
    if (!SaveText(row, *text))
        list->SetItemText(row, 0, texts_[static_cast<std::size_t>(row)].Text);  // the old text is back
    list->Invalidate();
}

// Tests everything that can be refused locally, then changes the memory, then asks the server. A
// false result means that texts_ and the sections hold the old text, which EndEdit relies on when
// it restores the cell.
bool CErrorNavigator::SaveText(int row, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(texts_.size()) || current_ >= static_cast<int>(dictionaries_.size()))
        return false;
    DistinctErrorText& distinct = texts_[static_cast<std::size_t>(row)];
    if (distinct.Occurrences.empty())
        return false;
    std::string locked;
    switch (CheckErrorTextChange(distinct, text, &locked)) {
        case ErrorChangeCheck::Ok: break;
        case ErrorChangeCheck::Locked: ShowMessage(this, "IDE_FILE_IS_LOCKED", "s", {locked}); return false;
        case ErrorChangeCheck::TooLong: ShowMessage(this, "IDS_TOO_MANY_CHAR", ""); return false;
        case ErrorChangeCheck::FileNameTooLong:
        case ErrorChangeCheck::TooManyOccurrences: ShowMessage(this, "IDE_ERROR_TEXT_NOT_SENT", ""); return false;
    }
    // One occurrence in the Vorla tables is enough to ask. The answer 2 stops before anything has
    // been changed or sent.
    const bool inVorla = std::any_of(distinct.Occurrences.begin(), distinct.Occurrences.end(),
                                     [](const ErrorTextOccurrence& o) { return o.Location == "A"; });
    if (inVorla && ShowMessage(this, "VorlaErrorFound", "") == 2)
        return false;
    ErrorDictEntry& dictionary = dictionaries_[static_cast<std::size_t>(current_)];
    std::string sent;
    // The conversion comes before the first change, so a text the code page cannot hold leaves
    // nothing to undo.
    if (!ErrorTextForServer(dictionary, distinct, text, sent)) {
        ShowMessage(this, "IDS_TEXT_NOT_IN_CODE_PAGE", "");
        return false;
    }
    // A copy is needed, because SetErrorText overwrites distinct.Text. The server's refusal is
    // answered with a second SetErrorText that puts this copy back into the items.
    const std::string old = distinct.Text;
    auto& request = vorla::requests::C1407Request::Instance();
    // The places are numbered from 0 in the shared request object, and Execute gets their count.
    // CheckErrorTextChange has already turned away a text with too many of them.
    for (std::size_t k = 0; k < distinct.Occurrences.size(); ++k) {
        const ErrorTextOccurrence& o = distinct.Occurrences[k];
        request.SetOccurrence(static_cast<int>(k), o.FileName, o.Location, o.Code);
    }
    SetErrorText(dictionary, distinct, text);
    vorla::requests::RequestResult result;
    vorla::BeginServerWait();
    request.Execute(result, kLibrary, sent, dictionary.Name, static_cast<long>(distinct.Occurrences.size()));
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(this, result, true);
        SetErrorText(dictionary, distinct, old);
        return false;
    }
    // The location belongs to the whole file, not to one text. If text 1 and text 7 both occur in
    // section 3, saving text 1 sets the section to "E", and the loop below carries that to the
    // occurrence under text 7.
    for (ErrorTextOccurrence& o : distinct.Occurrences) {
        o.Location = "E";
        if (o.SectionIndex < dictionary.Sections.size())
            dictionary.Sections[o.SectionIndex].Location = "E";
    }
    // Every text of those files is now in the Vorlae tables.
    for (DistinctErrorText& other : texts_)
        for (ErrorTextOccurrence& o : other.Occurrences)
            if (o.SectionIndex < dictionary.Sections.size())
                o.Location = dictionary.Sections[o.SectionIndex].Location;
    // Selecting the row again fills the lower list anew, which makes the changed locations
    // visible.
    SelectRow(row);
    return true;
}

// Gives the first matching row from start on, or -1; it does not wrap around. A negative start
// counts as 0. Both sides are folded the same way unless case matters, and the row's text loses
// its first ampersand while the wanted text keeps its own.
int CErrorNavigator::FindFrom(int start) const {
    const std::string wanted = picklists::FoldCaseUnlessExact(findText_, matchCase_ != 0);
    for (int row = std::max(start, 0); row < static_cast<int>(texts_.size()); ++row) {
        const std::string text = picklists::FoldCaseUnlessExact(
            WithoutFirstAmpersand(TextList() ? TextList()->GetItemText(row, 0) : texts_[static_cast<std::size_t>(row)].Text),
            matchCase_ != 0);
        if (wholeString_ != 0 ? MatchWholeWord(text, wanted, true) != 0 : text.find(wanted) != std::string::npos)
            return row;
    }
    return -1;
}

// Caption and behaviour of the one search button change together: OnFindButton goes by
// findNextCaption_, so the caption should be set through here.
void CErrorNavigator::SetFindCaption(bool next) {
    findNextCaption_ = next;
    if (win::Window* find = Item(kFind))
        find->SetText(Label("Btn", next ? "FindNext" : "Find"));
}

void CErrorNavigator::OnFindButton() {
    if (findNextCaption_)
        OnFindNext();
    else
        OnFind();
}

// Asks for a text and searches from the top. The dialog works on copies, so cancelling or leaving
// the text empty keeps the previous search for OnFindNext.
void CErrorNavigator::OnFind() {
    SetItemText(kQuickFind, "");
    std::string text = findText_;
    int matchCase = matchCase_, wholeString = wholeString_;
    if (AskFindText(text, matchCase, wholeString) == 0 || text.empty())
        return;
    findText_ = text;
    matchCase_ = matchCase;
    wholeString_ = wholeString;
    const int hit = FindFrom(0);
    if (hit < 0) {
        ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        findPosition_ = 0;
        return;
    }
    SetFindCaption(true);
    findPosition_ = hit;
    SelectRow(hit);
}

// Goes on behind the last hit. With 5 rows and a hit in row 4 nothing is left to search, so the
// button turns back to Find at once; a miss does the same and resets the position.
void CErrorNavigator::OnFindNext() {
    if (findText_.empty())
        return;
    const int hit = FindFrom(findPosition_ + 1);
    if (hit < 0) {
        ShowMessage(this, "IDS_FINISH_SEARCH", "");
        SetFindCaption(false);
        findPosition_ = 0;
        if (CGridListView* list = TextList())
            list->SetFocus();
        return;
    }
    if (hit + 1 == static_cast<int>(texts_.size()))
        SetFindCaption(false);
    findPosition_ = hit;
    SelectRow(hit);
}

// Runs on each change of the quick find box and jumps to the first text not below what was typed.
// It relies on texts_ being in ascending order. With "Error", "Fail", "File", "Grid" and "fi"
// typed, the first loop stops at "Fail", and the second passes it and takes "File".
void CErrorNavigator::OnQuickFind() {
    if (loading_ || texts_.empty())
        return;
    const std::string typed = ItemText(kQuickFind);
    if (typed.empty()) {
        SelectRow(0);
        // SelectRow has moved the focus to the grid; without this the next typed character would
        // not reach the box.
        Item(kQuickFind)->SetFocus();
        return;
    }
    const std::string low = FoldedDictionaryBytes(typed);
    int start = -1;
    for (int row = 0; row < static_cast<int>(texts_.size()) && start < 0; ++row) {
        const std::string text = FoldedDictionaryBytes(texts_[static_cast<std::size_t>(row)].Text);
        if (!text.empty() && text.front() == low.front())
            start = row;
    }
    if (start < 0) {
        ShowMessage(this, "IDS_STRING_NOT_FOUND", "");
        return;
    }
    int result = -1;
    for (int row = start; row < static_cast<int>(texts_.size()) && result < 0; ++row) {
        const std::string text = FoldedDictionaryBytes(WithoutFirstAmpersand(texts_[static_cast<std::size_t>(row)].Text));
        if (text.empty())
            continue;
        // A larger first byte means the group of this letter is over. Typing "fz" passes "Fail"
        // and "File" and stops at "Grid" without a result. The bytes are compared unsigned, so
        // those above 127 sort behind the ASCII letters.
        if (static_cast<unsigned char>(text.front()) > static_cast<unsigned char>(low.front()))
            break;
        if (text.compare(low) >= 0)
            result = row;
    }
    if (result < 0)
        result = findPosition_;  // none before a Find: nothing is selected
    if (result >= 0) {
        SelectRow(result);
        Item(kQuickFind)->SetFocus();
    }
}

// Hands the grid itself to the printer, so the printout is made from the list as it stands, not
// from texts_.
void CErrorNavigator::OnPrint() {
    CGridListView* list = TextList();
    if (list == nullptr || list->GetItemCount() == 0)
        return;
    ListPrinter printer;
    printer.list = list;
    printer.parent = this;
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        printer.headerText = texts->GetControlText("Print", "Header", "ErrorDictionary", "") + "\r\n";
        printer.pageFormat = texts->GetControlText("Print", "Page", "", "d d");
    }
    printer.Print();
}

// Left empty so that Enter, which a dialog turns into OK, does not close the window.
void CErrorNavigator::OnOK() {}

// Closing goes through the frame, which owns this dialog. The message is posted, not sent, so that
// this handler has returned before the frame destroys the dialog.
void CErrorNavigator::OnCancel() {
    StopWorker();
    if (win::Window* frame = ParentWindow())
        frame->Post(win::msg::Close, 0, 0);
}

bool CErrorNavigator::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
        case kPrint: OnPrint(); return true;
        case kFind: OnFindButton(); return true;
        case kQuickFind:
            if (code == win::notify::EditChange)
                OnQuickFind();
            return true;
        default: return ABaseDialog::OnCommand(id, code, control, result);
    }
}

// Places everything from the client size and the size of the Cancel button. With a client area of
// 800 by 600 and buttons of 80 by 25, the button column starts at 710 and the tab area runs from
// 10,35 to 700,595. Print then lies at 35 to 60, Find at 65 to 90, Cancel at 540 to 565 and Help
// at 570 to 595.
void CErrorNavigator::Layout() {
    win::Window* cancel = Item(win::cmd::Cancel);
    if (cancel == nullptr)
        return;
    const win::Rect r = ClientRect();
    const win::Rect c = cancel->WindowRect();
    const int w = c.Width(), h = c.Height();
    const int column = r.right - 10 - w;
    const win::Rect label{r.left + 10, r.top + 10, r.left + 55, r.top + 30};
    // In a window too low for the button column (the frame's tiling) Cancel and Help
    // stay below Find and leave the window at the bottom instead of lying over Find.
    const int findBottom = label.bottom + 5 + 2 * h + 5;
    // With 25 high buttons Find ends at 90, so bottom is at least 155. In a window 100 high Cancel
    // then starts at 95, 5 below Find.
    const int bottom = std::max(static_cast<int>(r.bottom), findBottom + 5 + 2 * h + 10);
    if (win::Window* help = Item(kHelp))
        help->Move(win::Rect{column, bottom - 5 - h, column + w, bottom - 5});
    cancel->Move(win::Rect{column, bottom - 10 - 2 * h, column + w, bottom - 10 - h});
    if (win::Window* l = Item(kFindLabel))
        l->Move(label);
    const int quickRight = label.right + 5 + r.Width() / 4;
    if (win::Window* e = Item(kQuickFind))
        e->Move(win::Rect{label.right + 5, label.top, quickRight, label.bottom});
    if (win::Window* s = Item(kSelected))
        s->Move(win::Rect{quickRight + 20, label.top, quickRight + 120, label.bottom});
    if (win::Window* s = Item(kCount))
        s->Move(win::Rect{quickRight + 140, label.top, quickRight + 290, label.bottom});
    const win::Rect tab{r.left + 10, label.bottom + 5, column - 10, bottom - 5};
    if (win::Window* t = Item(kTabs))
        t->Move(tab);
    if (win::Window* p = Item(kPrint))
        p->Move(win::Rect{column, tab.top, column + w, tab.top + h});
    if (win::Window* f = Item(kFind))
        f->Move(win::Rect{column, tab.top + h + 5, column + w, tab.top + 2 * h + 5});
    if (!splitter_ || !splitter_->IsWindow())
        return;
    // Leaves room for the tab row at the top and a margin of 5 on the other sides. The splitter is
    // a sibling of the tab strip, not its child, so it has to be moved separately.
    const win::Rect area{tab.left + 5, tab.top + SplitterOffset(), tab.right - 5, tab.bottom - 5};
    splitter_->Move(area);
    const int height = area.Height();
    // The text grid gets two thirds and the occurrences one third: a height of 540 gives 360 and
    // 180.
    splitter_->SetRowInfo(0, 2 * (height / 3), 10);
    splitter_->SetRowInfo(1, height / 3, 10);
    splitter_->RecalcLayout();
    if (CGridListView* list = TextList()) {
        const int cw = list->ClientRect().Width();
        list->SetColumnWidth(0, cw / 2);
        list->SetColumnWidth(1, cw / 2);
        list->SetColumnWidth(2, 0);
        list->SetColumnWidth(3, 0);
    }
    if (CListViewEx* lower = OccurrenceList()) {
        const int cw = lower->ClientRect().Width();
        for (int i = 0; i < 3; ++i)
            lower->SetColumnWidth(i, cw / 3);
    }
}

// Size messages can arrive before OnInitDialog has built the splitter; the layout waits until
// there is one.
win::LResult CErrorNavigator::OnSizeMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    if (splitter_)
        Layout();
    return r;
}

// The child window ----------------------------------------------------------------------------

CChildForErrorNav::CChildForErrorNav() = default;
CChildForErrorNav::~CChildForErrorNav() = default;

// Activation shares the handler of the system commands, as both end in the same notice to the main
// frame.
const win::MessageMap& CChildForErrorNav::ClassMessageMap() {
    static const win::MessageMap map{&win::MdiChild::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Create, &CChildForErrorNav::OnCreateMessage),
                                      win::MapMessage(win::msg::Size, &CChildForErrorNav::OnSize),
                                      win::MapMessage(win::msg::Destroy, &CChildForErrorNav::OnDestroy),
                                      win::MapMessage(win::msg::SysCommand, &CChildForErrorNav::OnSysCommand),
                                      win::MapMessage(win::msg::MdiActivate, &CChildForErrorNav::OnSysCommand)}};
    return map;
}

// The default handling runs first, so the main frame hears of the command or activation after it
// has taken effect. The test against this keeps the window from sending the notice to itself.
win::LResult CChildForErrorNav::OnSysCommand(win::WParam, win::LParam) {
    const win::LResult r = Default();
    if (win::Window* frame = TopLevel(); frame != nullptr && frame != this)
        frame->Send(vorlaadm::tables::kChildFrameSysCommand, 0, 0);
    return r;
}

// A result of -1 to the create message makes Windows destroy the new window, so no empty frame
// stays behind when the dialog cannot be created.
win::LResult CChildForErrorNav::OnCreateMessage(win::WParam, win::LParam) {
    const win::LResult r = Default();
    return CreateNavigator() ? r : -1;
}

// Creates the dialog once; a further call finds it and returns true. The new dialog is held in a
// local pointer until its window exists, so a failure leaves dialog_ empty.
bool CChildForErrorNav::CreateNavigator() {
    if (dialog_)
        return true;
    auto dialog = std::make_unique<CErrorNavigator>(this);
    if (!dialog->CreateAsChild(*this, win::Point{0, 0}))
        return false;
    // Set before the frame is moved, because the move brings a size message and OnSize reaches the
    // dialog through this member.
    dialog_ = std::move(dialog);
    if (win::Window* main = Parent()) {
        // The outermost window gives the measure. A client area of 900 by 700 places the child at
        // 30,100 to 870,600.
        while (main->Parent() != nullptr)
            main = main->Parent();
        const win::Rect c = main->ClientRect();
        const int W = c.Width(), H = c.Height();
        Move(win::Rect{W / 30, H / 7, W - W / 30, H - H / 7});
    }
    const win::Rect client = ClientRect();
    // Sizes the dialog even when no size message came from the move above, for instance without a
    // parent.
    dialog_->Move(win::Rect{0, 0, client.Width(), client.Height()});
    if (const win::Window* cancel = dialog_->Item(win::cmd::Cancel)) {
        const win::Rect c = cancel->WindowRect();
        // The smallest size follows the Cancel button, and so the dialog's font: a button of 80 by
        // 25 gives 720 by 225.
        win::SetMinimumTrackSize(*this, win::Size{9 * c.Width(), 5 * (c.Height() + 20)});
    }
    dialog_->Show(!dialog_->IsEnded());
    return true;
}

win::LResult CChildForErrorNav::OnSize(win::WParam, win::LParam) {
    const win::LResult r = Default();
    if (dialog_ && dialog_->IsWindow()) {
        const win::Rect client = ClientRect();
        dialog_->Move(win::Rect{0, 0, client.Width(), client.Height()});
    }
    return r;
}

// Tells the outermost window which kind of child is going, after the default handling. A window
// without a parent has nobody to tell.
win::LResult CChildForErrorNav::OnDestroy(win::WParam, win::LParam) {
    const win::LResult r = Default();
    win::Window* top = Parent();
    while (top != nullptr && top->Parent() != nullptr)
        top = top->Parent();
    if (top != nullptr && top != this)
        top->Send(win::msg::ParentNotify, kParentNotifyDestroy, kNotifyErrorNavigator);
    return r;
}

// The search commands are taken here only when a dialog exists; otherwise they go on to the base
// class like the rest.
bool CChildForErrorNav::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (dialog_ && (id == kCmdNavFind || id == kCmdNavFindNext)) {
        if (id == kCmdNavFind)
            dialog_->OnFind();
        else
            dialog_->OnFindNext();
        return true;
    }
    return win::MdiChild::OnCommand(id, code, control, result);
}

bool CChildForErrorNav::UpdateCommand(win::CommandState& state) {
    if (state.id == kCmdNavFind || state.id == kCmdNavFindNext) {
        // One row is not enough to search.
        const bool rows = dialog_ && dialog_->Texts().size() > 1;
        // Find Next also needs a text from an earlier Find. The dialog is dereferenced after rows
        // has been tested, which is false without one.
        state.enabled = rows && (state.id == kCmdNavFind || !dialog_->FindText().empty());
        state.handled = true;
        return true;
    }
    return win::MdiChild::UpdateCommand(state);
}

// Catches F3 and Alt+3 before the focused control sees them, so they work from the grid and the
// quick find box alike. During a load they pass on to the base class, since the texts are not
// there yet.
bool CChildForErrorNav::PreTranslateMessage(win::Message& message) {
    if (dialog_ && !dialog_->Loading()) {
        if (message.id == win::msg::KeyDown && message.wParam == win::vk::F3) {
            dialog_->OnFindNext();
            return true;
        }
        if (message.id == win::msg::SysKeyDown && message.wParam == '3') {
            dialog_->OnFind();
            return true;
        }
    }
    return win::MdiChild::PreTranslateMessage(message);
}

// Has to run before the main frame is asked for this kind of child, as the maker registered here
// is what creates the window.
void RegisterErrorNavigator() {
    AdminChildMaker maker;
    maker.make = [](CMainFrame&) { return std::make_unique<CChildForErrorNav>(); };
    RegisterAdminChild(AdminChild::ErrorNavigator, maker);
}

}  // namespace vorla::admin
