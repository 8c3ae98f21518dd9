/*
 * Lists earlier batch-service runs from a history XML file in a modal dialog, where a run can be
 * opened again with its old parameters or deleted. The runner at the end loads the file, hands the
 * document to the dialog through `SetDocument` and then runs it. `FillList` turns records into
 * list rows and a parallel `lines_` vector; OK and Delete use the selected row number as an index
 * into that vector, so both must change together. Reopening goes through a hook if one is set,
 * otherwise through the main frame. Deleting reads the file afresh, because the shown document may
 * be out of date.
 */
#include "services/dialog/SrvHistoryDlg.h"

#include <algorithm>
#include <cstdio>

#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "picklists/MessageDialogs.h"
#include "services/dialog/AScrollDialog.h"
#include "services/dialog/AServiceDlg.h"
#include "shell/AMDIMainFrame.h"
#include "shell/ServicesHistory.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::platform::xml::XmlDocument;

namespace {

// The hook lives in a function-local static, so it is constructed on first use and can be set at
// any point of start-up.
ServiceReopenHook& ReopenHook() {
    static ServiceReopenHook hook;
    return hook;
}

// Called from the constructor's initialiser list, so the templates are registered before the base
// class receives the template number.
int RegisteredTemplate() {
    RegisterServiceTemplates();
    return kSrvHistoryTemplate;
}

// Strips trailing spaces only; tabs and leading spaces stay.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

const char* const kColumnSet = "SRV_HISTORY_LIST";

// A temporary file of ours with the ending: created exclusively, so no file or link
// that someone else placed under the name is written through.
std::string CreateTempFile(const char* ending) {
    // A failed open leads to another try under a new name. After 100 failures the result is empty,
    // which callers must check. On success an empty file stays on disk and the caller has to
    // remove or fill it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name;
        MakeTempFileName(name);
        if (name.empty()) return {};
        name += ending;
        if (std::FILE* file = std::fopen(name.c_str(), "wx")) {
            std::fclose(file);
            return name;
        }
    }
    return {};
}

// Fetches the service's files through the main frame and opens it with adding to the
// history off.
bool ReopenThroughFrame(win::Window*, const std::string& library, const SrvHistoryLine& line) {
    auto* frame = dynamic_cast<AMDIMainFrame*>(win::MainWindow());
    if (frame == nullptr) return false;
    const std::string definition = CreateTempFile(".xml");
    const std::string help = line.helpName.empty() ? std::string() : CreateTempFile(".html");
    if (definition.empty()) return false;
    std::string helpOut;
    // `helpOut` tells whether help arrived: when it comes back empty, the placeholder made for the
    // help text is removed below. A failed download removes both files.
    if (!frame->DownloadServiceFiles(library, definition, help, helpOut, line.definitionName, line.helpName)) {
        std::remove(definition.c_str());
        if (!help.empty()) std::remove(help.c_str());
        return false;
    }
    if (helpOut.empty() && !help.empty()) std::remove(help.c_str());
    frame->OpenServiceDialog(library, definition, helpOut, line.definitionName, line.helpName, 1);
    // The stored parameters can go in only after the dialog has been opened, so it is fetched back
    // from the frame first.
    auto* dialog = dynamic_cast<AServiceDlg*>(frame->GetServiceDialog());
    if (dialog == nullptr) return false;
    dialog->ApplyParameterString(line.parameters);
    return true;
}

}  // namespace

// Passing an empty hook restores the route through the main frame.
void SetServiceReopenHook(ServiceReopenHook hook) { ReopenHook() = std::move(hook); }

const win::MessageMap& SrvHistoryDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kSrvHistoryDelete, &SrvHistoryDlg::OnDelete),
            win::MapControl(win::notify::ListDblClick, kSrvHistoryList, &SrvHistoryDlg::OnOK),
            win::MapMessage(kServicesHistoryChanged, &SrvHistoryDlg::OnHistoryChanged),
        }};
    return map;
}

// Only the first five characters of the library are kept: "ABCDE01" becomes "ABCDE".
SrvHistoryDlg::SrvHistoryDlg(win::Window* owner, const std::string& library, const std::string& path)
    : ABaseDialog(owner, "SrvHistoryDlg", RegisteredTemplate()), library_(library.substr(0, 5)), path_(path) {
    AddListBox(kSrvHistoryList, false, true);
    AddButton(cmd::Ok);
    AddButton(kSrvHistoryDelete);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

// Clears the registration only if it still points here, so another history window registered since
// then keeps its own.
SrvHistoryDlg::~SrvHistoryDlg() {
    if (GetOpenServicesHistoryWindow() == this) SetOpenServicesHistoryWindow(nullptr);
}

// Takes ownership of the document. Call it before the dialog runs, since `OnInitDialog` cancels
// the dialog when there is none. An empty filter shows every service.
void SrvHistoryDlg::SetDocument(std::unique_ptr<XmlDocument> document, const std::string& filter) {
    document_ = std::move(document);
    filter_ = filter;
}

AListBox& SrvHistoryDlg::List() { return *dynamic_cast<AListBox*>(GetControl(kSrvHistoryList, BDLG_ALISTBOX)); }

bool SrvHistoryDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, kSrvHistoryDelete, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kSrvHistoryList, Left | Right | Top | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (vorla::TextTable* table = vorla::GetTextTable()) SetText(table->GetDialogText(Name(), "Title.HistoryList", ""));
    if (!document_) {
        EndDialog(cmd::Cancel);
        return false;
    }
    // Registered only once there is a document to show.
    SetOpenServicesHistoryWindow(this);
    FillList();
    return r;
}

// Empties `lines_` but not the list box, so a refill needs `FreeLines` on the list first, as
// `OnHistoryChanged` does.
void SrvHistoryDlg::FillList() {
    AListBox& list = List();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kColumnSet, CurrentLanguageDirection()));
    lines_.clear();
    for (const XmlDocument::Record& record : document_->Records()) AddEntry(record);
    SelectFirst();
}

void SrvHistoryDlg::AddEntry(const XmlDocument::Record& record) {
    std::string proc, title, date, time, params;
    SrvHistoryLine line;
    for (const auto& [name, text] : record) {
        if (name == "proc") proc = text;
        else if (name == "title") title = text;
        else if (name == "param") {
            params = text;
            line.parameters = text;
            // The row shows the parameters as stored, while the reopened service gets them with
            // spaces for carets: "a^b" is passed on as "a b".
            std::replace(line.parameters.begin(), line.parameters.end(), '^', ' ');
        } else if (name == "date") date = line.date = text;
        else if (name == "time") time = line.time = text;
        else if (name == "xml_filename") {
            // Leaving here skips the record before either the list or `lines_` has been touched,
            // so the two stay in step.
            if (!filter_.empty() && filter_ != text) return;
            line.definitionName = text;
        } else if (name == "html_filename") line.helpName = text;
    }
    DateFormatter formatter;
    TaggedStringList values;
    values.Add('L', proc);
    values.Add('L', title);
    values.Add('L', date.empty() ? std::string() : std::string(formatter.FormatDate(date)));
    values.Add('L', time.empty() ? std::string() : std::string(formatter.FormatTime(time)));
    values.Add('L', params);
    // Both inserts go to the front, so file order A, B, C is shown as C, B, A and row 0 is the
    // file's last accepted record.
    List().InsertLine(BuildColumnLine(values, kColumnSet, CurrentLanguageDirection()), 0);
    lines_.insert(lines_.begin(), std::move(line));
}

// With an empty list the selection becomes -1 and both OK and Delete are disabled.
void SrvHistoryDlg::SelectFirst() {
    AListBox& list = List();
    const bool any = list.LineCount() > 0;
    list.SetCurSel(any ? 0 : -1);
    if (win::Window* ok = Item(cmd::Ok)) ok->Enable(any);
    if (win::Window* del = Item(kSrvHistoryDelete)) del->Enable(any);
}

void SrvHistoryDlg::OnOK() {
    if (!ButtonUsable(*this, cmd::Ok) || library_.empty()) return;
    const int selected = List().GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(lines_.size())) return;
    // A copy, so the line stays valid even if `lines_` is refilled while the service opens.
    const SrvHistoryLine line = lines_[static_cast<std::size_t>(selected)];
    bool opened = false;
    if (ReopenHook()) opened = ReopenHook()(this, library_, line);
    else opened = ReopenThroughFrame(this, library_, line);
    // A failed reopen leaves the dialog up, so another entry can be chosen.
    if (opened) EndDialog(cmd::Ok);
}

// The time field settles the comparison: name and date count only where they come before it in the
// record, and a record without a time never matches.
bool SrvHistoryDlg::EntryMatches(const XmlDocument::Record& record, const std::string& name, const std::string& date,
                                 const std::string& time) {
    for (const auto& [field, text] : record) {
        if (field == "xml_filename" && text != name) return false;
        if (field == "date" && text != date) return false;
        if (field == "time") return text == time;
    }
    return false;
}

void SrvHistoryDlg::OnDelete() {
    if (!ButtonUsable(*this, kSrvHistoryDelete) || path_.empty()) return;
    const int selected = List().GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(lines_.size())) return;
    const SrvHistoryLine& line = lines_[static_cast<std::size_t>(selected)];
    // Copies are taken here because the search runs over the reloaded file, not over `lines_`.
    const std::string name = TrimRight(line.definitionName.substr(0, 250));
    const std::string date = TrimRight(line.date.substr(0, 20));
    const std::string time = TrimRight(line.time.substr(0, 10));
    if (name.empty()) return;

    // The file as it is now, with what other clients appended since this list was filled.
    std::string error;
    std::unique_ptr<XmlDocument> current = XmlDocument::Load(path_, &error);
    if (!current) {
        vorla::ShowMessage(this, "DE_FAILED_TO_OPEN_FILE", "s", {path_});
        return;
    }
    const std::vector<XmlDocument::Record> records = current->Records();
    std::size_t match = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (EntryMatches(records[i], name, date, time)) {
            match = i;
            break;
        }
    }
    if (match == records.size()) {
        // Gone from the file already (another client deleted it): the line stays.
        vorla::ShowMessage(this, "IDE_SERVICE_HISTORY_ENTRY_GONE", "");
        return;
    }
    // `match` is a position in the file, `selected` a row in the list. They differ because the
    // list is reversed and may be filtered.
    current->RemoveRecord(match);
    if (!current->Save(path_)) {
        vorla::ShowMessage(this, "IDE_FAILED_TO_SAVE_FILE", "s", {path_});
        return;
    }
    // Document, list and `lines_` change only after the save succeeded, so a failed save leaves
    // the dialog as it was.
    document_ = std::move(current);
    List().DeleteLine(selected);
    lines_.erase(lines_.begin() + selected);
    if (List().LineCount() > 0) {
        // The selection moves to the row above: deleting row 3 selects row 2, deleting row 0
        // selects the new row 0.
        List().SetCurSel(std::max(0, selected - 1));
    } else {
        SelectFirst();
    }
}

// Reloads the file and fills the list again under the same filter; the selection returns to the
// first row.
win::LResult SrvHistoryDlg::OnHistoryChanged(win::WParam, win::LParam) {
    std::string error;
    std::unique_ptr<XmlDocument> document = XmlDocument::Load(path_, &error);
    if (!document) {
        // A failed reload keeps the list as it is.
        vorla::ShowMessage(this, "DE_FAILED_TO_OPEN_FILE", "s", {path_});
        return 1;
    }
    document_ = std::move(document);
    List().FreeLines();
    FillList();
    return 1;
}

namespace {

class HistoryDialogRunner : public ServicesHistoryDialog {
  public:
    void Run(win::Window* parent, const ServicesHistory& history, const std::string& filter) override {
        std::string error;
        std::unique_ptr<XmlDocument> document = XmlDocument::Load(history.Path(), &error);
        // An unreadable history file means no dialog appears and no message is shown.
        if (!document) return;
        SrvHistoryDlg dialog(parent, history.Library(), history.Path());
        dialog.SetDocument(std::move(document), filter);
        // The dialog is a local object, which works because `DoModal` returns only after it has
        // closed.
        dialog.DoModal();
    }
};

}  // namespace

void RegisterServicesHistoryDialog() { SetServicesHistoryDialog(std::make_unique<HistoryDialogRunner>()); }
