/*
 * Drives the two views of the batch log. RefreshForm takes the frame's current library,
 * LoadBatchLog turns the filter controls into a C1202 request, and ShowBatchLogResult sizes the
 * list from the answer and selects a line. OnListSelChange cuts that line's text into the key that
 * the service form, the printouts page and the lower view work from. The lower view only stores
 * the key and starts timers; its load timer then fetches the log text and, if that succeeded,
 * downloads the output file into a private temporary file. The request objects are shared
 * instances, so their results are read right after the call that filled them.
 */
#include "services/jobmgr/JobMBatchLog.h"

#include "JobMgrBatchTemplates.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/WallClock.h"
#include "core/FileTransfer.h"
#include "core/LanguageList.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AWebBrowser2.h"
#include "forms/FrameServices.h"
#include "forms/VorlaComboBox.h"
#include "forms/fields/FieldUtils.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Template.h"
#include "print/manager/PrintDaemonSettings.h"
#include "requests/JobManagerServices.h"
#include "requests/ShellServices.h"
#include "services/dialog/AServiceDlg.h"
#include "services/jobmgr/JobMgrFileLists.h"
#include "shell/AMDIMainFrame.h"
#include "shell/NavigateTree.h"

namespace vorla::jobmgr {

namespace fs = std::filesystem;
namespace win = vorla::win;
using requests::RequestResult;

// The static initialiser runs the registration on the first call and on no later one, so both form
// constructors can call this freely.
void RegisterJobMgrBatchTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("jobmgr-batch", vorla::templates::JobMgrBatchTemplates());
        return true;
    }();
    (void)done;
}

namespace {

constexpr std::string_view kForm = "JobMgrBatchLog";
constexpr std::string_view kExpandForm = "JobMgrBatchLogExp";
// The screen tab control tells its form of a new screen with this message.
constexpr unsigned kScreenTabChanged = 1336;
// Enough for 30 names of 10 characters and their separators, with blanks.

std::string Field(const std::string& text, std::size_t from, std::size_t width) {
    if (text.size() <= from)
        return {};
    std::string out = text.substr(from, width);
    // The NUL cut comes before the blank trimming, so blanks in front of a NUL go too: "AB", a
    // blank, NUL and "xx" gives "AB".
    if (const std::size_t end = out.find('\0'); end != std::string::npos)
        out.resize(end);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Prefers the date formatter's idea of today and falls back to the wall clock while no formatter
// is set.
long Today() {
    DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : DateFormatter::DateNumberOf(vorla::WallClockNow());
}

// A new private file named by MakeTempFileName with the ending; empty when none could be made.
std::string NewPrivateTempFile(std::string_view ending) {
    // A result other than Created or Failed leads to another name, for at most 100 tries. Failed
    // ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name;
        MakeTempFileName(name);
        if (name.empty())
            return {};
        // The ending is added before the file is made, so the exclusive creation covers the very
        // name that is returned.
        name += ending;
        const platform::NewFileResult made = platform::CreateNewPrivateFile(name, "");
        if (made == platform::NewFileResult::Created)
            return name;
        if (made == platform::NewFileResult::Failed)
            return {};
    }
    return {};
}

}  // namespace

// The columns lie at offsets 0, 9 and 14 with widths 9, 5 and 100. A line starting "000012345ABC
// OUT1" gives process "000012345", library "ABC" and output file "OUT1". A line of 14 characters
// or fewer leaves the output file empty.
void ParseBatchLogEntryKey(BatchLogEntryKey& key, const std::string* text) {
    if (text == nullptr) {
        key = {};
        return;
    }
    key.processId = Field(*text, 0, 9);
    key.library = Field(*text, 9, 5);
    key.outputFile = Field(*text, 14, 100);
}

// Reads the whole file into memory, builds the new text there and replaces the file only by the
// final rename. The bytes between line ends are copied as they are; "a\nb" becomes the mark, "a",
// CR LF, "b", CR LF and the extra CR LF.
bool MarkFileUtf8(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Closed before the rename below, since Windows can refuse to replace a file that is still
    // open.
    in.close();
    std::string out = "\xEF\xBB\xBF";
    // Leaves room for the mark, the final CR LF and about one added CR per 16 bytes; a file with
    // shorter lines merely makes the string grow.
    out.reserve(bytes.size() + bytes.size() / 16 + 8);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t stop = end;
        // Drops the CR of an existing CR LF so that it is not doubled. On a last line without LF a
        // closing CR is kept as content.
        if (stop > start && end != bytes.size() && bytes[stop - 1] == '\r')
            --stop;
        out.append(bytes, start, stop - start);
        out += "\r\n";
        start = next;
    }
    out += "\r\n";
    // The rewrite is a new file of ours: nothing placed under its name is written through.
    const std::string saved = path + ".sav";
    if (platform::CreateNewPrivateFile(saved, out) != platform::NewFileResult::Created)
        return false;
    std::error_code ec;
    fs::rename(saved, path, ec);
    // The rename failed, so the original is still in place; only the rewrite beside it has to go.
    if (ec) {
        fs::remove(saved, ec);
        return false;
    }
    return true;
}

// --- JobMBatchLog ----------------------------------------------------------------------------

JobMBatchLog::JobMBatchLog() : JobMgrPage(kForm, (RegisterJobMgrBatchTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {kLibraryLabel, kPrintIdLabel, kTypeLabel, kStatusLabel, kFromLabel, kToLabel, kSortLabel})
        AddStatic(id);
    AddExpandCombo(kLibrary, nullptr, "PASS-LIBRARY", "", 0, 0);
    AddComboBox(kPrintId);
    AddExpandCombo(kType, nullptr, "BATCH-LOG-JOB-TYPE", "", 0, AExpand_Combo::kAllEntry);
    AddExpandCombo(kStatus, nullptr, "BATCH-LOG-STATUS", "", 0, AExpand_Combo::kAllEntry);
    AddDateEdit(kFrom);
    AddDateEdit(kTo);
    AddListBox(kList);
    AddExpandCombo(kSort, nullptr, "BATCH-LOG-SORT-TYPE", "", 0, 0);
    for (int id : {kServiceForm, kViewPrintouts, kRefresh}) AddButton(id);
    // The installation's print targets ([General] Targets).
    targets_ = PrintDaemonSettings::ReadKnownTargets();
    // An empty value gives one empty name.
    if (targets_.empty())
        targets_.emplace_back();
}

JobMBatchLog::~JobMBatchLog() = default;

const win::MessageMap& JobMBatchLog::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Destroy, &JobMBatchLog::OnDestroyMessage),
                                         win::MapMessage(win::msg::Size, &JobMBatchLog::OnSizeMessage),
                                     }};
    return map;
}

// A form shorter than its layout scrolls: the sort row, anchored to the bottom, stays at
// or below its own place instead of climbing over the filter row and its date pickers.
win::LResult JobMBatchLog::OnSizeMessage(win::WParam wParam, win::LParam lParam) {
    const win::LResult result = OnSize(wParam, lParam);
    for (int id : {kSortLabel, kSort}) {
        win::Window* control = Child(id);
        const ResizerEntry* entry = control != nullptr ? Resizer().FindEntry(*control) : nullptr;
        if (entry == nullptr)
            continue;
        win::Rect r = control->WindowRect();
        if (r.top < entry->home.top) {
            const int down = entry->home.top - r.top;
            control->Move({r.left, r.top + down, r.right, r.bottom + down}, true);
        }
    }
    return result;
}

// The filter is saved from the members, not from the controls, so nothing here depends on the
// child windows still existing.
win::LResult JobMBatchLog::OnDestroyMessage(win::WParam, win::LParam) {
    SaveFilter();
    return Default();
}

// Relies on the list box added in the constructor: the result is dereferenced without a test, so
// the control must exist before the first call.
AListBox& JobMBatchLog::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

AExpand_Combo* JobMBatchLog::Combo(int id) { return dynamic_cast<AExpand_Combo*>(Child(id)); }

// Gives an empty code when the control is missing or is of another type, so callers need no test
// of their own.
std::string JobMBatchLog::ComboCode(int id) {
    AExpand_Combo* combo = Combo(id);
    return combo != nullptr ? combo->SelectedCode() : std::string();
}

void JobMBatchLog::FocusList() {
    if (win::Window* list = Child(kList))
        list->SetFocus();
}

// Does its work once. The order matters: ReadFilter must set printId_ before UpdateScreenTitles
// looks for the matching combo entry.
void JobMBatchLog::OnInitialUpdate() {
    if (!FirstInitialUpdate())
        return;
    ReadFilter();
    dateTo_ = Today();
    dateFrom_ = DateFormatter::DateNumberOf(vorla::WallClockNow() - kThirtyDays);
    // The end date may come from the date formatter while the start comes from the wall clock; the
    // clamp keeps the range from starting after its end, which LoadBatchLog would refuse.
    if (dateFrom_ > dateTo_)
        dateFrom_ = dateTo_;
    if (auto* from = dynamic_cast<ADateEdit*>(Child(kFrom)))
        from->SetDateField(dateFrom_);
    if (auto* to = dynamic_cast<ADateEdit*>(Child(kTo)))
        to->SetDateField(dateTo_);
    // Binds the list to the same C1202 instance that LoadBatchLog fills, so the list and the
    // request share their pages.
    List().SetOwnerData(&requests::C1202Request::Instance());
    UpdateScreenTitles();
    EnableControl(kServiceForm, false);
    EnableControl(kViewPrintouts, false);
}

// Status and type may stay empty, whereas sort type and print target get defaults. The default
// "All" equals none of the numeric codes in the print combo, so UpdateScreenTitles falls back to
// entry 0.
void JobMBatchLog::ReadFilter() {
    std::string value;
    ReadProgramGuiSysSetting(kSection, "SortType", "", value, 11, 1, 0);
    sortType_ = TrimRight(value);
    if (sortType_.empty())
        sortType_ = "DATE-D";
    value.clear();
    ReadProgramGuiSysSetting(kSection, "PrintID", "", value, 11, 1, 0);
    printId_ = TrimRight(value);
    if (printId_.empty())
        printId_ = "All";
    value.clear();
    ReadProgramGuiSysSetting(kSection, "Status", "", value, 3, 1, 0);
    status_ = TrimRight(value);
    value.clear();
    ReadProgramGuiSysSetting(kSection, "Type", "", value, 11, 1, 0);
    type_ = TrimRight(value);
    // Marks the members as holding real settings, which SaveFilter requires.
    filterRead_ = true;
}

void JobMBatchLog::SaveFilter() {
    // A view destroyed before its first initial update has only empty members; writing them would
    // wipe the stored filter.
    if (!filterRead_)
        return;
    // Status, type and print target are the values last taken over by LoadBatchLog, so a choice
    // made after the last refresh is not stored.
    WriteProgramGuiSysSetting(kSection, "SortType", sortType_);
    WriteProgramGuiSysSetting(kSection, "PrintID", printId_);
    WriteProgramGuiSysSetting(kSection, "Status", status_);
    WriteProgramGuiSysSetting(kSection, "Type", type_);
}

void JobMBatchLog::AddToResizer() {
    using namespace anchor;
    auto add = [this](int id, int code) { Resizer().AddControl(Child(id), code, id); };
    add(kTabs, Left | Right | Top | Bottom);
    for (int id : {kLibraryLabel, kPrintIdLabel, kLibrary, kPrintId}) add(id, Left | Top);
    for (int id : {kTypeLabel, kType, kStatusLabel, kStatus, kFromLabel, kFrom, kToLabel, kTo}) add(id, 0);
    add(kList, Left | Right | Top | Bottom);
    add(kSortLabel, Right | Bottom);
    add(kSort, Right | Bottom);
    for (int id : {kServiceForm, kViewPrintouts, kRefresh}) add(id, Right | Top);
}

// Rebuilds the print target combo. Entry 0 stands for all targets with code "0", and targets_[i]
// gets code i + 1, so a stored "2" selects targets_[1]. LoadBatchLog depends on this offset of
// one.
void JobMBatchLog::UpdateScreenTitles() {
    auto* combo = dynamic_cast<VorlaComboBox*>(Child(kPrintId));
    if (combo == nullptr)
        return;
    combo->ResetContent();
    TextTable* table = GetTextTable();
    std::string all = table != nullptr ? table->GetControlText("VorlaControl", "EmptyLine", "All", "") : std::string();
    if (all.empty())
        all = "All";
    combo->AddEntry(all, "0");
    for (std::size_t i = 0; i < targets_.size(); ++i)
        combo->AddEntry(targets_[i], std::to_string(i + 1).c_str());
    int selected = 0;
    for (int i = 0; i < combo->EntryCount(); ++i)
        if (combo->Entry(i).code == printId_)
            selected = i;
    combo->SetCurSel(selected);
    // Kept in step with the combo, since the index and not the text is what later picks the target
    // name.
    printIndex_ = selected;
}

void JobMBatchLog::ClearView() {
    // With library_ empty, the next library that RefreshForm finds counts as a change, and the
    // combos get their sources and selections again.
    library_.clear();
    List().ResetEmptyLines(0, true);
    List().SetCurSel(-1);
    ClearKey();
    EnableControl(kPrintId, false);
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ShowEntry({});
}

void JobMBatchLog::RefreshForm() {
    // Enabling comes first: OnRefresh does nothing unless the refresh button is usable, and
    // ClearView may have disabled the form earlier.
    SetFormEnabled(1);
    const std::string library = FrameCurrentLibrary();
    if (library.empty()) {
        ClearView();
        return;
    }
    if (library != library_) {
        library_ = library;
        // Pairs each combo with the member holding its code. The pointers are read after library_
        // was assigned, so the library combo starts on the new library.
        const std::pair<int, const std::string*> selections[] = {
            {kLibrary, &library_}, {kSort, &sortType_}, {kStatus, &status_}, {kType, &type_}};
        for (const auto& [id, code] : selections) {
            if (AExpand_Combo* combo = Combo(id)) {
                // The list source is set before the code is selected, because the code has to be
                // looked up among the entries of the new library.
                combo->SetListSource(library_.c_str(), library_.c_str());
                combo->SelectCode(*code);
            }
        }
    }
    // Runs for an unchanged library as well, so calling RefreshForm always asks for a fresh list
    // if the refresh button is usable.
    OnRefresh();
}

void JobMBatchLog::OnRefresh() {
    if (!Usable(kRefresh))
        return;
    const bool failed = !LoadBatchLog();
    if (failed) {
        List().ResetEmptyLines(0, true);
    }
    ShowBatchLogResult(failed);
}

// Copies the filter controls into the members, checks the dates and fetches the first page. The
// members keep the new choices even when false is returned, and SaveFilter stores them later.
bool JobMBatchLog::LoadBatchLog() {
    std::string targetName;
    auto* combo = dynamic_cast<VorlaComboBox*>(Child(kPrintId));
    printIndex_ = combo != nullptr ? combo->GetCurSel() : 0;
    if (combo != nullptr && printIndex_ >= 0 && printIndex_ < combo->EntryCount())
        printId_ = combo->Entry(printIndex_).code;
    const std::string logLibrary = ComboCode(kLibrary);
    status_ = ComboCode(kStatus);
    type_ = ComboCode(kType);
    // An empty selection leaves the previous sort type in force, so the request is not sent
    // without one.
    if (AExpand_Combo* sort = Combo(kSort); sort != nullptr && !sort->SelectedCode().empty())
        sortType_ = sort->SelectedCode();
    auto* from = dynamic_cast<ADateEdit*>(Child(kFrom));
    auto* to = dynamic_cast<ADateEdit*>(Child(kTo));
    dateFrom_ = from != nullptr ? from->GetDateNumber() : 0;
    dateTo_ = to != nullptr ? to->GetDateNumber() : 0;
    // Equal dates pass and mean a single day. This check precedes the server call, so a reversed
    // range costs no wait.
    if (dateTo_ < dateFrom_) {
        ShowMessage(this, "WrongDates", "", {});
        return false;
    }
    // Index 0 leaves the name empty, which means no restriction to a target; index 1 takes
    // targets_[0].
    if (printIndex_ > 0 && printIndex_ <= static_cast<int>(targets_.size()))
        targetName = targets_[static_cast<std::size_t>(printIndex_ - 1)];
    // The old placeholders go first: a page fetch they posted must not run inside this
    // one's wait, where the request is busy.
    List().ResetEmptyLines(0, true);
    auto& request = requests::C1202Request::Instance();
    request.SetFilter(library_, logLibrary, status_, type_, targetName, dateFrom_, dateTo_, sortType_);
    HideBubbleMessage();
    RequestResult result;
    BeginServerWait();
    request.FetchPage(result, 0, 0);
    EndServerWait();
    // Statuses 91 and 92 deliver the page as 0 does.
    if (!requests::IsDelivered(requests::Delivered::OnListPage, result.status)) {
        ShowRequestError(this, result, true);
        return false;
    }
    return true;
}

void JobMBatchLog::ShowBatchLogResult(bool failed) {
    AListBox& list = List();
    if (failed) {
        list.ResetEmptyLines(0, true);
        list.SetCurSel(-1);
        EnableControl(kPrintId, false);
        ClearKey();
        if (expand_ != nullptr)
            expand_->ShowEntry({});
        return;
    }
    auto& request = requests::C1202Request::Instance();
    // The list gets its full length at once, though only one page has been fetched; lines whose
    // text is not there yet are placeholders.
    list.ResetEmptyLines(static_cast<int>(request.Total()), true);
    if (!request.PageHeader().empty())
        list.SetHeaderFormat(request.PageHeader());
    const long position = request.CurrentPosition() - 1;
    if (position >= 0 && position < list.LineCount())
        list.SetCurSel(static_cast<int>(position));
    else if (list.LineCount() > 0)
        list.SetCurSel(0);
    // Called directly so that the key, the two buttons and the lower view follow the line just
    // selected, or are cleared when the list is empty.
    OnListSelChange();
}

// Both buttons work on key_, so they are disabled together with emptying it.
void JobMBatchLog::ClearKey() {
    key_ = {};
    EnableControl(kServiceForm, false);
    EnableControl(kViewPrintouts, false);
}

void JobMBatchLog::OnListSelChange() {
    AListBox& list = List();
    const int line = list.GetCurSel();
    if (list.LineCount() == 0 || line < 0) {
        ClearKey();
        if (expand_ != nullptr)
            expand_->ShowEntry({});
        return;
    }
    // The line's text has not arrived, so there is no key to act on. Unlike the case above, the
    // lower view is left showing what it had.
    if (list.IsEmptyLine(line)) {
        ClearKey();
        return;
    }
    std::string text;
    list.GetLineText(text, line);
    ParseBatchLogEntryKey(key_, &text);
    EnableControl(kServiceForm, true);
    EnableControl(kViewPrintouts, true);
    if (expand_ != nullptr)
        expand_->ShowEntry(key_);
}

// ClearView and a failed load switch the print target combo off; choosing a library switches it on
// again. No list is loaded until the next refresh.
void JobMBatchLog::OnLibraryChange() { EnableControl(kPrintId, true); }

void JobMBatchLog::OnSortChange() {
    const std::string code = ComboCode(kSort);
    if (!code.empty())
        sortType_ = code;
    OnRefresh();
}

// Works in steps that each end the method on failure: C1210 gives the job's service name and
// parameters, C0171 the server paths of the definition and help files, then both files are
// downloaded, the dialog is opened and the values are filled in.
void JobMBatchLog::OnServiceForm() {
    if (!Usable(kServiceForm) || key_.library.empty())
        return;
    auto& params = requests::C1210Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    params.Execute(result, key_.library, key_.processId);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    // Trailing blanks would fail the plain-code check or end up in the file name.
    const std::string procedure = TrimRight(params.ServiceName());
    // The text after the first comma; a text without one is handed over whole.
    std::string values = params.ParameterText();
    // For "X,A,B" the values handed on are "A,B"; later commas stay.
    if (const std::size_t comma = values.find(','); comma != std::string::npos)
        values.erase(0, comma + 1);
    // Both become parts of a workstation path: plain codes only.
    if (!IsPlainCode(key_.library, 5) || !IsPlainCode(procedure, 30)) {
        // Names the part that was refused: the library if it is not a plain code, otherwise the
        // procedure.
        ShowMessage(this, "IllegalFileName", "s", {IsPlainCode(key_.library, 5) ? procedure : key_.library});
        return;
    }
    auto& definition = requests::C0171Request::Instance();
    HideBubbleMessage();
    BeginServerWait();
    definition.Execute(result, key_.library, 0, procedure);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    std::string folder;
    if (!MakeProfileProgramPath(folder, {"files", key_.library, "Services", procedure + ".xml"}))
        return;
    const std::string definitionPath = folder;
    // Cutting four characters removes exactly the ".xml" appended above, so the help file lies
    // beside the definition under the same base name.
    const std::string helpPath = folder.substr(0, folder.size() - 4) + ".htm";
    std::error_code ec;
    // The folder must exist before the download writes into it. The error code is not examined
    // here; the download's result decides whether to go on.
    fs::create_directories(fs::path(definitionPath).parent_path(), ec);
    AMDIMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    std::string helpOut;
    if (!frame->DownloadServiceFiles(key_.library, definitionPath, helpPath, helpOut, definition.DefinitionPath(),
                                     definition.HelpPath()))
        return;
    frame->OpenServiceDialog(key_.library, definitionPath, helpOut, definition.DefinitionPath(),
                             definition.HelpPath(), 0);
    // The values can be applied only once the dialog exists. If none was opened, or it is of
    // another type, the cast gives null and nothing is applied.
    if (auto* dialog = dynamic_cast<AServiceDlg*>(frame->GetServiceDialog()))
        dialog->ApplyParameterString(values);
}

void JobMBatchLog::OnViewPrintouts() {
    if (!Usable(kViewPrintouts) || key_.library.empty())
        return;
    TreePageSet* pages = GetTreePageSet();
    if (pages == nullptr)
        return;
    // The print-file page refuses a library that is no plain code itself.
    pages->OpenInPage(key_.library, std::strtol(key_.processId.c_str(), nullptr, 10));
}

// Handles the list, two of the combos and the three buttons. Changes of status, type or print
// target go to the base class and take effect when LoadBatchLog next reads the controls.
bool JobMBatchLog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnListSelChange();
        return true;
    }
    if (code == win::notify::ComboSelChange) {
        if (id == kLibrary) {
            OnLibraryChange();
            return true;
        }
        if (id == kSort) {
            OnSortChange();
            return true;
        }
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRefresh: OnRefresh(); return true;
            case kServiceForm: OnServiceForm(); return true;
            case kViewPrintouts: OnViewPrintouts(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// --- JobMBatchLogExpand ------------------------------------------------------------------------

JobMBatchLogExpand::JobMBatchLogExpand()
    : ABaseFormView(kExpandForm, (RegisterJobMgrBatchTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 2);
    AddBrowser(kLogBrowser);
    AddBrowser(kOutputBrowser);
    // The placeholder page of the output browser, copied to the profile once.
    std::string profile, installed;
    const LanguageList* languages = GetLanguageList();
    // The language code names a folder, with "eng" as the fallback when no list or no current code
    // exists.
    std::string language = languages != nullptr && !languages->GetCurrentCode().empty()
                               ? languages->GetCurrentCode()
                               : std::string("eng");
    // Lower case gives one folder spelling per language. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An existing profile copy is used as it is; otherwise the installed page is copied there. If
    // neither works, placeholder_ stays empty and LoadOutputFile leaves the output browser blank.
    if (MakeProfileCommonPath(profile, {"tab", language, "BatchLog.htm"})) {
        std::error_code ec;
        if (fs::is_regular_file(profile, ec)) {
            placeholder_ = profile;
        } else if (MakeCommonPath(installed, {"tab", language, "BatchLog.htm"}) &&
                   fs::is_regular_file(installed, ec)) {
            fs::create_directories(fs::path(profile).parent_path(), ec);
            if (CopyFileBinary(installed.c_str(), profile.c_str()) != 0 && fs::is_regular_file(profile, ec))
                placeholder_ = profile;
        }
    }
}

JobMBatchLogExpand::~JobMBatchLogExpand() { RemoveOutputFile(); }

const win::MessageMap& JobMBatchLogExpand::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Timer, &JobMBatchLogExpand::OnTimer),
                                         win::MapMessage(kScreenTabChanged, &JobMBatchLogExpand::OnScreenChanged),
                                     }};
    return map;
}

WebBrowserCtrl& JobMBatchLogExpand::LogBrowser() {
    return static_cast<WebBrowserCtrl&>(*GetControl(kLogBrowser, BDLG_WEB_BROWSER));
}
WebBrowserCtrl& JobMBatchLogExpand::OutputBrowser() {
    return static_cast<WebBrowserCtrl&>(*GetControl(kOutputBrowser, BDLG_WEB_BROWSER));
}

void JobMBatchLogExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The tab control belongs to all screens, the log browser to screen 0 and the output browser
    // to screen 1, so switching tabs swaps the browsers.
    SetControlScreen(kTabs, form_screen::kEvery);
    SetControlScreen(kLogBrowser, 0);
    SetControlScreen(kOutputBrowser, 1);
    ShowScreen(FirstScreen());
}

void JobMBatchLogExpand::AddToResizer() {
    using namespace anchor;
    for (int id : {kTabs, kLogBrowser, kOutputBrowser})
        Resizer().AddControl(Child(id), Left | Right | Top | Bottom, id);
}

win::LResult JobMBatchLogExpand::OnScreenChanged(win::WParam index, win::LParam) {
    return static_cast<int>(index) == -1 ? 0 : 1;
}

// Takes the key at once but leaves the loading to OnTimer. Selections at 0, 100 and 200 ms give a
// single load at about 500 ms, for the last key; until then the browsers keep the previous entry.
int JobMBatchLogExpand::ShowEntry(BatchLogEntryKey key) {
    SetFormEnabled(1);
    key_ = std::move(key);
    ShowModeText(1);
    SetButtonLinksEnabled(0);
    if (key_.library.empty()) {
        // A load still pending from an earlier selection would otherwise run with the empty key
        // after the view was cleared.
        KillTimer(kLoadTimer);
        KillTimer(kFocusTimer);
        ClearBrowsers();
        return 0;
    }
    // Setting a timer again restarts it: only the last of quick changes loads.
    SetTimer(kFocusTimer, kFocusDelay);
    SetTimer(kLoadTimer, kLoadDelay);
    return 1;
}

win::LResult JobMBatchLogExpand::OnTimer(win::WParam id, win::LParam) {
    const auto timer = static_cast<unsigned>(id);
    if (timer != kLoadTimer && timer != kFocusTimer)
        return Default();
    // Window timers repeat until killed. Without this the entry would be loaded again at each
    // interval.
    KillTimer(timer);
    // Both timers hand the keyboard focus back to the list, so the user can keep moving through it
    // with the arrow keys.
    if (log_ != nullptr)
        log_->FocusList();
    if (timer == kLoadTimer) {
        // Counted before the fetch, so an entry whose log could not be read counts too.
        ++loads_;
        if (LoadLogText())
            LoadOutputFile();
    }
    return 0;
}

// The browsers are emptied before the file is removed, so the output browser is no longer pointed
// at it.
void JobMBatchLogExpand::ClearBrowsers() {
    LogBrowser().ShowText({});
    OutputBrowser().ShowText({});
    RemoveOutputFile();
    SetFormEnabled(0);
}

// Also removes a ".sav" rewrite that MarkFileUtf8 may have left. Errors are ignored and the name
// is forgotten either way, so a second call does nothing.
void JobMBatchLogExpand::RemoveOutputFile() {
    if (outputFile_.empty())
        return;
    std::error_code ec;
    fs::remove(outputFile_, ec);
    fs::remove(outputFile_ + ".sav", ec);
    outputFile_.clear();
}

// Blanks the output browser first, so the previous job's output is not shown beside the new log
// during the wait. A failure clears both browsers, and OnTimer then skips the output file.
bool JobMBatchLogExpand::LoadLogText() {
    OutputBrowser().ShowText({});
    auto& request = requests::C1209Request::Instance();
    RequestResult result;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(result, key_.library, key_.processId);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        ClearBrowsers();
        return false;
    }
    LogBrowser().ShowText(request.LogText());
    return true;
}

void JobMBatchLogExpand::LoadOutputFile() {
    OutputBrowser().ShowText({});
    RemoveOutputFile();
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(key_.library, server);
    // A job without an output file gets no temporary file and goes straight to the placeholder
    // page.
    const std::string local = key_.outputFile.empty() ? std::string() : NewPrivateTempFile(".txt");
    bool loaded = false;
    if (!local.empty()) {
        // Recorded before the transfer starts, so a partly written file is removed after a
        // failure.
        outputFile_ = local;
        RequestResult result;
        BeginServerWait();
        TransferFileQuietly(result, server, local, key_.outputFile, false, false, kTransferDownload);
        EndServerWait();
        loaded = result.status == 0;
    }
    if (!loaded) {
        // A failed transfer shows no message here; the placeholder page takes the place of the
        // output.
        RemoveOutputFile();
        if (!placeholder_.empty())
            OutputBrowser().NavigateAnsi(placeholder_);
        return;
    }
    // If the rewrite cannot be made, the downloaded file is unchanged and is shown as it came.
    MarkFileUtf8(outputFile_);
    OutputBrowser().NavigateAnsi(outputFile_);
}

}  // namespace vorla::jobmgr
