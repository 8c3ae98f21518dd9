/*
 * Runs the conversion page: an exchange file goes through a procedure of Convert.ini and comes out
 * as a new file in the output folder. RunConversion reserves the output name, leaves the work to
 * ConvertRecordFile or RunRemote, and then rebuilds the file list. From there control runs down a
 * chain: RefreshFileList calls ListDocuments, which calls UpdateSelection, which asks the
 * workspace to show a single document. The callback set in RegisterConvertViews carries that
 * request to RecordConvertExpand::ShowDocument. The lines of the file list and files_ share their
 * indexes, so whatever changes one must change the other.
 */
#include "catalog/records/convert/RecordConvert.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "ConvertTemplates.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/records/convert/RecordConvertEngines.h"
#include "catalog/records/requests/UnionCatalogRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "picklists/MessageDialogs.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Template.h"
#include "requests/PatronLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::catalog {

namespace win = vorla::win;
using vorla::requests::RequestResult;
using vorla::search::ControlUsable;
using vorla::search::EnableChild;

namespace {

constexpr int kDeleteKey = 46;
// Counts the plain stamp name as the first try, so the suffixes run from "-2" to "-99".
constexpr int kMaxOutputTries = 99;

// Both views call this with the comma operator inside their base class initialiser, so the
// templates are added before ABaseFormView receives its template number. The function-local static
// makes later calls do nothing.
void RegisterConvertTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("convert", vorla::templates::ConvertTemplates());
        return true;
    }();
    (void)done;
}

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Both bounds are inclusive: Column(line, 11, 30) takes up to 20 characters. A line that ends
// before `first` gives an empty text, and one that ends inside the column gives what is there.
std::string Column(std::string_view line, std::size_t first, std::size_t last) {
    if (first >= line.size())
        return {};
    return Trim(line.substr(first, last == std::string_view::npos ? std::string_view::npos : last - first + 1));
}

// Empty lines stay in the result, so positions match the text, but a final line feed adds no extra
// line: "a\nb\n" gives two lines.
std::vector<std::string> WholeLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        at = end + 1;
    }
    return lines;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    const char last = directory.back();
    return last == '/' || last == '\\' ? directory + name : directory + "/" + name;
}

// The sizes are compared first because this form of std::equal reads as many characters of b as a
// has. The casts keep bytes above 127 from reaching toupper as negative values, which it does not
// accept.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

const char kReportSuffix[] = ".report";

// The name must be longer than the suffix, so a file called just ".report" does not count as a
// report.
bool IsReportFile(const std::string& name) {
    const std::size_t n = sizeof kReportSuffix - 1;
    return name.size() > n && name.compare(name.size() - n, n, kReportSuffix) == 0;
}


}  // namespace

// --- Convert.ini ------------------------------------------------------------------------------------

std::string ConvertProcedure::Code() const {
    // With the column widths ParseConvertIni reads, the longest code is 10 + 1 + 20 + 1 + 20 = 52
    // characters, so the cut at 54 touches only procedures filled in some other way.
    std::string code = location + "," + type;
    if (!selector.empty())
        code += "," + selector;
    return code.substr(0, 54);
}

std::vector<ConvertProcedure> ParseConvertIni(std::string_view text) {
    std::vector<ConvertProcedure> procedures;
    for (const std::string& raw : WholeLines(text)) {
        // The line is trimmed before it is cut, so the columns count from its first character that
        // is not blank. A tab between the columns counts as one position.
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '!')
            continue;
        ConvertProcedure p;
        p.location = Column(line, 0, 9);
        p.type = Column(line, 11, 30);
        p.selector = Column(line, 32, 51);
        // The description is the last column and runs to the end of the line, up to 200 bytes.
        p.description = Column(line, 53, std::string_view::npos).substr(0, 200);
        procedures.push_back(std::move(p));
    }
    return procedures;
}

// Counts the "###" lines and keeps what follows the n-th, without that heading itself. A number
// past the last document gives no lines, and 0 gives whatever stands before the first heading.
std::vector<std::string> ConvertedDocumentLines(std::string_view text, int n) {
    std::vector<std::string> lines;
    int seen = 0;
    for (std::string& line : WholeLines(text)) {
        if (line.rfind("###", 0) == 0) {
            // For n = 2 the second heading brings `seen` to 2 and collecting starts; the third
            // makes it 3 and ends the loop, so the rest of the text is not looked at.
            if (++seen > n)
                break;
            continue;
        }
        if (seen == n)
            lines.push_back(std::move(line));
    }
    return lines;
}

// --- RecordConvert ----------------------------------------------------------------------------------

RecordConvert::RecordConvert() : ABaseFormView("RecordConvert", (RegisterConvertTemplates(), kTemplate)) {
    ReadProgramSetting("ConvertFile", "DefaultInputDir", "", inputDir_, kMaxPath + 1, 1, 0);
    // A folder that is still empty after the setting was read falls back to one below the user's
    // profile.
    if (inputDir_.empty())
        MakeProfileProgramPath(inputDir_, {"ConvertIn"});
    ReadProgramSetting("ConvertFile", "DefaultOutputDir", "", outputDir_, kMaxPath + 1, 1, 0);
    if (outputDir_.empty())
        MakeProfileProgramPath(outputDir_, {"ConvertOut"});
    // Made here so that the folders are there before the file dialog starts in one and
    // CreateOutputFile writes to the other.
    platform::CreateDirectories(inputDir_);
    platform::CreateDirectories(outputDir_);
    AddTabCtrl(kTabs, 1);
    AddGroupBox(kInputGroup);
    AddGroupBox(kOutputGroup);
    AddStatic(kInputLabel);
    AddStatic(kProcedureLabel);
    AddEdit(kInputPath, static_cast<int>(kMaxPath));
    AddComboBox(kProcedures);
    AddButton(kBrowse);
    AddButton(kRun);
    AddListBox(kFiles);
    AddButton(kRemove);
    AddButton(kEdit);
    AddListBox(kDocuments);
}

RecordConvert::~RecordConvert() = default;

// For a page set of another kind the cast gives null, which SetWorkspace ignores, so a workspace
// set earlier stays in place.
void RecordConvert::SetPageSet(TreePageSet* set) {
    SetWorkspace(dynamic_cast<EditorWorkspace*>(set));
}

// The result of GetControl is dereferenced directly, so call this only while the control exists.
// SelectedFile looks the list up with a checked cast instead.
AListBox& RecordConvert::FileList() {
    return static_cast<AListBox&>(*GetControl(kFiles, BDLG_ALISTBOX));
}

AListBox& RecordConvert::DocumentList() {
    return static_cast<AListBox&>(*GetControl(kDocuments, BDLG_ALISTBOX));
}

// Chained to the map of the base class, so messages other than the list key notice are still
// looked up there.
const win::MessageMap& RecordConvert::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(kListKeyNotice, &RecordConvert::OnListKey)}};
    return map;
}

void RecordConvert::AddToResizer() {
    const std::pair<int, int> anchors[] = {
        {kTabs, 15},           {kDocuments, 15}, {kInputGroup, 5}, {kInputLabel, 5}, {kProcedureLabel, 5},
        {kInputPath, 5},       {kProcedures, 5}, {kBrowse, 5},     {kRun, 5},        {kOutputGroup, 7},
        {kFiles, 7},           {kRemove, 6},     {kEdit, 6}};
    for (const auto& [id, code] : anchors)
        Resizer().AddControl(Child(id), code, id);
}

void RecordConvert::OnInitialUpdate() {
    // Sampled before the base class runs its own update, so that it tells the state on entry. On a
    // later call the rest is skipped, and neither the Run button nor the chosen procedure is
    // reset.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    EnableChild(*this, kRun, false);
    ReadProcedures();
}

// The user's copy of Convert.ini comes before the installed one. When neither can be read, the
// message names the installed path and procedures_ stays as it was.
void RecordConvert::ReadProcedures() {
    std::string path;
    MakeProfileProgramPath(path, {"tab", "Convert.ini"});
    std::optional<std::string> text = platform::ReadFile(path);
    if (!text) {
        std::string installed;
        MakeProgramPath(installed, {"tab", "Convert.ini"});
        text = platform::ReadFile(installed);
        if (!text) {
            ShowMessage(this, "IDE_FAILED_TO_OPEN_FILE", "s", {installed});
            return;
        }
    }
    // The combo gets the descriptions in the order of procedures_, and it has to keep that order:
    // RunConversion uses the selected position as an index into this vector.
    procedures_ = ParseConvertIni(*text);
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kProcedures));
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const ConvertProcedure& p : procedures_)
        combo->AddString(p.description);
    if (!procedures_.empty())
        combo->SetCurSel(0);
}

// Returns true for what it handled itself; other notices, and clicks on other controls, go on to
// the base class. A new selection in the file list refills the document list, which in turn
// updates the Edit button and the page below.
bool RecordConvert::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kFiles && code == win::notify::ListSelChange) {
        ListDocuments();
        return true;
    }
    if (id == kDocuments && code == win::notify::ListSelChange) {
        UpdateSelection();
        return true;
    }
    if ((id == kProcedures && code == win::notify::ComboSelChange) ||
        (id == kInputPath && code == win::notify::EditChange)) {
        UpdateRunButton();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRun: RunConversion(); return true;
            case kBrowse: BrowseInputFile(); return true;
            case kEdit: EditDocuments(); return true;
            case kRemove: RemoveFile(); return true;
            default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// wParam carries the window handle of the list and lParam the key. The handle is compared so that
// Delete pressed in the document list does not remove a file.
win::LResult RecordConvert::OnListKey(win::WParam wParam, win::LParam lParam) {
    win::Window* files = Child(kFiles);
    if (files != nullptr && static_cast<win::WindowHandle>(wParam) == files->Handle() && lParam == kDeleteKey)
        RemoveFile();
    return 0;
}

// Looks at the input path alone. A missing or unsuitable procedure does not disable the button;
// RunConversion answers that with a message.
void RecordConvert::UpdateRunButton() {
    win::Window* edit = Child(kInputPath);
    EnableChild(*this, kRun, edit != nullptr && !edit->Text().empty());
}

void RecordConvert::BrowseInputFile() {
    win::FileChooserRequest request;
    request.kind = win::FileChooserRequest::Kind::Open;
    request.filter = "All Files (*.*)|*.*|";
    request.initialDirectory = inputDir_;
    if (TextTable* texts = GetTextTable())
        request.title = texts->GetControlText("RecordConvert", "OpenFile", "Title", "");
    // Cancelling leaves the old path in place. A chosen path is cut to the same 255 characters the
    // edit control was created with.
    if (auto chosen = win::ChooseFileToOpen(this, request)) {
        if (win::Window* edit = Child(kInputPath))
            edit->SetText(chosen->substr(0, kMaxPath));
        UpdateRunButton();
    }
}

// Creates the file as well as choosing its name, which keeps the name taken until the conversion
// writes to it. A caller that does not use the file has to remove it.
std::string RecordConvert::CreateOutputFile(const std::string& inputName) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The day has no leading zero while the other parts have two digits: the 7th at 09:05:03 gives
    // "7090503", so books.mrc becomes books.mrc.7090503.
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d", local.tm_mday % 100, local.tm_hour % 100,
                  local.tm_min % 100, local.tm_sec % 100);
    const std::string base = Join(outputDir_, inputName + "." + stamp);
    // A second run in the same second (or the same stamp a month later) gets "-2", "-3" ...
    for (int n = 1; n <= kMaxOutputTries; ++n) {
        const std::string path = n == 1 ? base : base + "-" + std::to_string(n);
        switch (platform::CreateNewPrivateFile(path, "")) {
            case platform::NewFileResult::Created: return path;
            case platform::NewFileResult::Exists: continue;
            // The break leaves only the switch, so n is set to the limit to end the loop too. A
            // folder that cannot be written to would otherwise be tried 99 times.
            case platform::NewFileResult::Failed: n = kMaxOutputTries; break;
        }
    }
    // Reached both when all 99 names are taken and when creating a file failed.
    ShowMessage(this, "CatConvOutputExists", "s", {outputDir_});
    return {};
}

void RecordConvert::ShowReport(const ConversionReport& report) {
    const char direction = LanguageDirection();
    TaggedStringList header;
    std::vector<std::string> items{BuildColumnHeader(header, "CONVERT_REPORT", direction)};
    for (const ConversionReport::Line& l : report.Lines()) {
        TaggedStringList values;
        // The engines report a rejected record by its place in the input, and notes by the number
        // of the converted document. The parentheses keep the two counts apart: "(3)" and "3" need
        // not be the same record.
        values.Add('L', (l.rejected ? "(" + std::to_string(l.record) + ")" : std::to_string(l.record)));
        values.Add('L', l.title);
        values.Add('L', l.tag);
        values.Add('L', l.text);
        items.push_back(BuildColumnLine(values, "CONVERT_REPORT", direction));
    }
    RunMessageListDlg(this, "ConvertReport", items, 1, 1, 0, 0, 0);
}

// The order matters: the procedure is checked first, then the output file is reserved, then the
// conversion runs. From the reservation on, every failure has to end in removing that file.
void RecordConvert::RunConversion() {
    // This method is public and can be called without a click, so the state of the button is
    // checked again.
    if (!ControlUsable(*this, kRun))
        return;
    auto* combo = dynamic_cast<win::ComboBox*>(Child(kProcedures));
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    // Without a valid selection an empty procedure is used. Its location is neither LOCAL nor
    // REMOTE, so it ends in the message below instead of a read outside the vector.
    const ConvertProcedure procedure =
        index >= 0 && index < static_cast<int>(procedures_.size()) ? procedures_[static_cast<std::size_t>(index)]
                                                                   : ConvertProcedure{};
    const std::string inputPath = Child(kInputPath) != nullptr ? Child(kInputPath)->Text().substr(0, kMaxPath) : "";
    const std::string inputName = BaseName(inputPath);
    const bool local = EqualsNoCase(procedure.location, "LOCAL");
    if (!local && !EqualsNoCase(procedure.location, "REMOTE")) {
        ShowMessage(this, "CatConvRemoteLocal", "");
        return;
    }
    const CatalogTables* tables = GetCatalogTables();
    const std::string library = tables != nullptr ? tables->CurrentLibrary() : std::string();
    const char fill = tables != nullptr ? tables->Current().blankCharacter : '-';
    const std::string outputPath = CreateOutputFile(inputName);
    if (outputPath.empty())
        return;
    bool done;
    if (local) {
        ConversionReport report;
        // ConvertRecordFile gives 1 when at least one document was written and 0 otherwise.
        done = ConvertRecordFile(procedure.type, procedure.selector, inputPath, library, fill, outputPath, &report,
                                 this) == 1;
        if (done && !report.Empty()) {
            std::string text;
            for (const std::string& line : report.TextLines())
                text += line + "\n";
            // The suffix ties the report to its output: RefreshFileList leaves such names out of
            // the list, and RemoveFile deletes the report together with the file.
            platform::WritePrivateFile(outputPath + kReportSuffix, text);
            ShowReport(report);
        }
    } else {
        done = RunRemote(library, procedure.type, inputPath, inputName, outputPath);
    }
    // Needed for a failed remote run and for the early returns of ConvertRecordFile (unusable
    // selector, unknown type), which leave the reserved file in place.
    if (!done) {
        // The name was made for this run alone.
        platform::RemoveFile(outputPath);
        return;
    }
    lastOutput_ = outputPath;
    RefreshFileList();
}

// Four steps share one serverPath: ask for a name on the server, upload to it, convert there,
// download from it. The first step that fails shows its error and ends the run, and the caller
// then removes the output file.
bool RecordConvert::RunRemote(const std::string& library, const std::string& type, const std::string& inputPath,
                              const std::string& inputName, const std::string& outputPath) {
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library, server);
    RequestResult result;
    // Runs one server call and turns result.status into true or false. The calls passed in must
    // fill the shared `result`, since nothing else is checked. The wait is ended before the error
    // is shown.
    auto step = [&](auto&& call) {
        HideBubbleMessage();
        BeginServerWait();
        call();
        EndServerWait();
        if (result.status != 0) {
            ShowRequestError(this, result, true);
            return false;
        }
        return true;
    };
    auto& upload = requests::C0173Request::Instance();
    if (!step([&] { upload.Execute(result, library, inputName); }))
        return false;
    // Read only after the request succeeded, because the name comes from its answer.
    const std::string serverPath = upload.ServerFileName();
    // The file goes as it is: exchange files carry control bytes that a text transfer would change.
    if (!step([&] { TransferFileQuietly(result, server, inputPath, serverPath, true, false, kTransferUpload); }))
        return false;
    if (!step([&] { C0213Request::Instance().Execute(result, library, type, serverPath); }))
        return false;
    return step([&] { TransferFileQuietly(result, server, outputPath, serverPath, false, true, kTransferDownload); });
}

// Rebuilds the list from what is in the folder now. files_ is filled in the same loop as the list,
// so line i of the list is files_[i].
void RecordConvert::RefreshFileList() {
    AListBox& list = FileList();
    list.FreeLines();
    files_.clear();
    struct Entry {
        std::string path, name;
        long long time;
    };
    std::vector<Entry> entries;
    if (auto names = platform::ListDirectory(outputDir_)) {
        for (const std::string& name : *names) {
            if (IsReportFile(name))
                continue;
            const std::string path = Join(outputDir_, name);
            // An entry without a modification time as a regular file, such as a subfolder, is left
            // out.
            const auto time = platform::RegularFileModifiedTime(path);
            if (!time)
                continue;
            entries.push_back({path, name, *time});
        }
    }
    // Newest first; files of the same second keep the order they were found in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time > b.time; });
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, "CONVERT_FILE_LIST", direction));
    DateFormatter own;
    // The local formatter stands in when there is no shared one; it lives until the end of this
    // function, as long as the pointer is used.
    DateFormatter* dates = GetDateFormatter() != nullptr ? GetDateFormatter() : &own;
    for (const Entry& e : entries) {
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(e.time);
        localtime_r(&t, &local);
        TaggedStringList values;
        values.Add('L', e.name);
        // The date is packed into one number: tm_year 124, tm_mon 2 and tm_mday 5 give 20240305.
        // The time below is packed the same way, so 09:05 becomes 905.
        values.Add('L', dates->FormatDateNumber((local.tm_year + 1900L) * 10000 + (local.tm_mon + 1) * 100 +
                                                local.tm_mday));
        values.Add('L', dates->FormatTimeNumber(local.tm_hour * 100L + local.tm_min));
        values.SetKey(e.path);
        const std::string time = std::to_string(e.time);
        // The modification time goes along as the line's data, and the added 1 covers its
        // terminating zero.
        list.AddLine(BuildColumnLine(values, "CONVERT_FILE_LIST", direction), time.c_str(),
                     static_cast<int>(time.size()) + 1);
        files_.push_back(e.path);
    }
    if (!files_.empty())
        list.SetCurSel(0);
    // Called for an empty list too, so that the documents of a file no longer listed disappear.
    ListDocuments();
    EnableChild(*this, kRemove, !files_.empty());
}

// Gives an empty text when nothing is selected or the index has no entry in files_; callers take
// that as "no file".
std::string RecordConvert::SelectedFile() const {
    auto* list = dynamic_cast<AListBox*>(Child(kFiles));
    const int index = list != nullptr ? list->GetCurSel() : -1;
    return index >= 0 && index < static_cast<int>(files_.size()) ? files_[static_cast<std::size_t>(index)]
                                                                : std::string();
}

// Each line that begins with "###" becomes one line of the list, shown without those three
// characters. Position i in the list is therefore document i + 1 of the file.
void RecordConvert::ListDocuments() {
    AListBox& documents = DocumentList();
    documents.FreeLines();
    const std::string file = SelectedFile();
    if (!file.empty()) {
        const char direction = LanguageDirection();
        TaggedStringList header;
        documents.SetHeaderFormat(BuildColumnHeader(header, "CAT_CONV_FILE_LIST", direction));
        if (auto text = platform::ReadFile(file)) {
            int ordinal = 0;
            for (const std::string& line : WholeLines(*text)) {
                if (line.rfind("###", 0) != 0)
                    continue;
                TaggedStringList values;
                values.Add('L', line.substr(3));
                values.SetKey(std::to_string(++ordinal));
                documents.AddLine(BuildColumnLine(values, "CAT_CONV_FILE_LIST", direction));
            }
        }
        if (documents.LineCount() > 0)
            documents.SetSel(0, true);
    }
    // Also runs when no file is selected, which disables Edit and empties the page below.
    UpdateSelection();
}

// Edit needs at least one selected document, but the page below shows one only when exactly one is
// selected. Position 0 in the list is passed on as document 1; any other count sends an empty
// path, which clears that page.
void RecordConvert::UpdateSelection() {
    const std::string file = SelectedFile();
    const int selected = file.empty() ? 0 : DocumentList().GetSelCount();
    EnableChild(*this, kEdit, selected > 0);
    if (workspace_ == nullptr)
        return;
    if (selected == 1)
        workspace_->ShowConvertFile(file, DocumentList().GetSelItems().front() + 1);
    else
        workspace_->ShowConvertFile("", 0);
}

void RecordConvert::EditDocuments() {
    if (!ControlUsable(*this, kEdit))
        return;
    const std::string file = SelectedFile();
    const std::vector<int> selected = DocumentList().GetSelItems();
    if (file.empty() || selected.empty())
        return;
    if (static_cast<int>(selected.size()) > kMaxEdited) {
        ShowMessage(this, "ToManyConvertedRecords", "d", {kMaxEdited});
        return;
    }
    // The file is read once, and all selected documents are cut from this one copy.
    const std::optional<std::string> text = platform::ReadFile(file);
    if (!text)
        return;
    std::string files;
    MakeProfileProgramPath(files, {"files"});
    platform::CreateDirectories(files);
    auto* frame = dynamic_cast<CatalogMainFrame*>(GetMainFrame());
    for (std::size_t k = 0; k < selected.size(); ++k) {
        // The number is the place in the selection, not the document's own number, so the same few
        // names are used again by the next call.
        const std::string path = Join(files, "convert." + std::to_string(k));
        std::string record;
        for (const std::string& line : ConvertedDocumentLines(*text, selected[k] + 1))
            record += line + "\n";
        // Private to this user, and removed whatever the editor made of it.
        if (!platform::WritePrivateFile(path, record)) {
            ShowMessage(this, "CanNotOpenDocument", "s", {path});
            return;
        }
        // The file is removed straight after this call, so OpenDocument must be done with it when
        // it returns.
        if (frame != nullptr)
            frame->OpenDocument(2, path, "", 0, 0);
        platform::RemoveFile(path);
    }
}

void RecordConvert::RemoveFile() {
    if (!ControlUsable(*this, kRemove))
        return;
    AListBox& list = FileList();
    const int index = list.GetCurSel();
    if (index < 0 || index >= static_cast<int>(files_.size()))
        return;
    // A file that cannot be deleted keeps its line.
    if (!platform::RemoveFile(files_[static_cast<std::size_t>(index)]))
        return;
    // The result is not looked at, since a report exists only for runs that had findings.
    platform::RemoveFile(files_[static_cast<std::size_t>(index)] + kReportSuffix);
    // The list line and the entry of files_ go together; otherwise the lines below would point to
    // the wrong files.
    list.DeleteLine(index);
    files_.erase(files_.begin() + index);
    if (!files_.empty())
        list.SetCurSel(index > 0 ? index - 1 : 0);
    EnableChild(*this, kRemove, !files_.empty());
    ListDocuments();
}

// --- RecordConvertExpand ----------------------------------------------------------------------------

RecordConvertExpand::RecordConvertExpand()
    : ABaseFormView("RecordConvertExpand", (RegisterConvertTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
}

RecordConvertExpand::~RecordConvertExpand() = default;

void RecordConvertExpand::SetPageSet(TreePageSet* set) {
    SetWorkspace(dynamic_cast<EditorWorkspace*>(set));
}

AListBox& RecordConvertExpand::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

void RecordConvertExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
}

// Goes through the lines twice: first to collect library, number, format and cataloguer for the
// rows at the top, then to list the remaining fields.
void RecordConvertExpand::ShowDocument(const std::string& path, int n) {
    AListBox& list = List();
    list.FreeLines();
    if (path.empty())
        return;
    const std::optional<std::string> text = platform::ReadFile(path);
    if (!text)
        return;
    const std::vector<std::string> lines = ConvertedDocumentLines(*text, n);
    std::string database, format, cataloguer;
    long number = -1;
    int bestLevel = -1;
    // The text of a line starts at position 8, after three characters of tag, two indicators and "
    // L ". "24510 L $$aTitle" gives "$$aTitle".
    auto after = [](const std::string& line) { return line.size() > 8 ? line.substr(8) : std::string(); };
    // Gives the first subfield with that code, up to the next "$$" or the end of the text. The
    // offset of 3 assumes a code of one character.
    auto subfield = [](const std::string& text, const char* code) -> std::optional<std::string> {
        const std::size_t at = text.find(std::string("$$") + code);
        if (at == std::string::npos)
            return std::nullopt;
        const std::string rest = text.substr(at + 3);
        return rest.substr(0, rest.find("$$"));
    };
    for (const std::string& line : lines) {
        if (line.rfind("DB   ", 0) == 0) {
            database = after(line);
        } else if (line.rfind("SYSID", 0) == 0) {
            number = std::strtol(after(line).c_str(), nullptr, 10);
        } else if (line.rfind("FMT  ", 0) == 0) {
            format = after(line);
        } else if (line.rfind("CAT  ", 0) == 0) {
            const std::string text = after(line);
            // Takes at most two characters of the level. A missing subfield b counts as level 0,
            // which still beats the starting value of -1.
            const int level = std::atoi(subfield(text, "b").value_or("").substr(0, 2).c_str());
            // With equal levels the later line wins: levels 10, 30, 30 leave the cataloguer of the
            // third line.
            if (level >= bestLevel) {
                bestLevel = level;
                cataloguer = subfield(text, "a").value_or("");
                if (auto c = subfield(text, "c"))
                    cataloguer += " - " + *c;
            }
        }
    }
    // Without a DB line or a SYSID line the list stays empty. Number 0 is accepted, and the local
    // engines write just that.
    if (database.empty() || number < 0)
        return;
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, "CAT_DIR_DOC_HEADER", direction));
    TextTable* texts = GetTextTable();
    // A text that contains "RecordConvertExpand." is taken as a key without a translation, and the
    // built-in label is used instead.
    auto label = [texts](const char* key, const char* fallback) {
        std::string text = texts != nullptr ? texts->GetControlText("RecordConvertExpand", "Label", key, "") : "";
        return text.empty() || text.find("RecordConvertExpand.") != std::string::npos ? std::string(fallback) : text;
    };
    char digits[16];
    // The remainder keeps the number within nine digits, so it fits the buffer; 42 is shown as
    // 000000042.
    std::snprintf(digits, sizeof digits, "%09ld", number % 1000000000L);
    const std::pair<std::string, std::string> rows[] = {{label("Library", "Library - "), database},
                                                        {label("SystemNumber", "System Number - "), digits},
                                                        {label("Format", "Format - "), format},
                                                        {label("Cataloger", "Cataloger - "), cataloguer}};
    for (const auto& [name, value] : rows) {
        TaggedStringList values;
        values.Add('L', name);
        values.Add('L', value);
        list.AddLine(BuildColumnLine(values, "CAT_DIR_DOC_HEADER", direction));
    }
    list.AddLine("001L0018100LI0CI0 ##  ");
    for (const std::string& line : lines) {
        if (line.empty() || line.rfind("DB   ", 0) == 0 || line.rfind("SYSID", 0) == 0 ||
            line.rfind("CAT  ", 0) == 0 || line.rfind("FMT  ", 0) == 0)
            continue;
        TaggedStringList values;
        values.Add('L', line.substr(0, 5));
        // Position 6 holds the letter between the indicators and the text, the "L" in "24510 L
        // $$aTitle". It is passed on with the value; a line too short to have one gets 'L'.
        values.Add(line.size() > 6 ? line[6] : 'L', after(line));
        list.AddLine(BuildColumnLine(values, "CAT_DIR_DOC_BODY", direction));
    }
}

void RegisterConvertViews() {
    RegisterDeskView("RecordConvert", DeskViewMaker<RecordConvert>());
    RegisterDeskView("RecordConvertExpand", DeskViewMaker<RecordConvertExpand>());
    // The only link between the two pages: RecordConvert knows the workspace but not the other
    // view. When that view does not exist in the workspace, the request does nothing.
    EditorWorkspace::SetConvertFileShower([](EditorWorkspace& workspace, const std::string& path, int n) {
        if (auto* view = workspace.ViewAs<RecordConvertExpand>("RecordConvertExpand"))
            view->ShowDocument(path, n);
    });
}

}  // namespace vorla::catalog
