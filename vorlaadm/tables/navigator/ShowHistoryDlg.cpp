#include "core/SessionValues.h"
#include "platform/win/FormsSupport.h"
#include "shell/ABaseApp.h"
#include "vorlaadm/tables/navigator/ShowHistoryDlg.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "NavigatorTemplates.h"
#include "commands/HelpTopics.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "picklists/StaffPermissionRules.h"
#include "platform/fs/Files.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Template.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/ListPrinter.h"
#include "vorlaadm/languages/controls/CClearOptionsDlg.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorlaadm::tables {

using namespace vorla::win;
namespace fs = std::filesystem;

namespace {

std::string WindowText(std::string_view dialog, std::string_view control, std::string_view attribute,
                 std::string_view signature, std::string fallback) {
    vorla::TextTable* texts = vorla::GetTextTable();
    if (texts == nullptr)
        return fallback;
    const std::string& text = texts->GetControlText(dialog, control, attribute, signature);
    return text.empty() ? fallback : text;
}

std::string Format(const std::string& pattern, const std::string& argument) {
    const std::size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + argument + pattern.substr(at + 2);
}

std::string FormatNumber(const std::string& pattern, long number) {
    const std::size_t at = pattern.find("%d");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}


}  // namespace

void RegisterNavigatorTemplates() {
    static const bool done = [] {
        Templates().AddSource("vorlaadm navigator", vorla::templates::NavigatorTemplates());
        return true;
    }();
    (void)done;
}

// HistoryOptDlg ---------------------------------------------------------------

HistoryOptDlg::HistoryOptDlg(Window* parent, int history)
    : ABaseDialog(parent, "HistoryOptDlg", (RegisterNavigatorTemplates(), kHistoryOptTemplate)), history_(history) {
    for (int id : {kFrom, kTo, kUser})
        AddEdit(id, 40);
    for (int id : {6229, 6230, 6231})
        AddStatic(id);
    for (int id : {1, 2, 9})
        AddButton(id);
}

bool HistoryOptDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    if (const std::vector<std::string> icons = ProgramIconFiles(kProgramAdministration); !icons.empty())
        SetWindowIconFile(*this, icons.front());
    SetWindowTextAnsi(caption);
    SetItemText(kFrom, from);
    SetItemText(kTo, to);
    SetItemText(kUser, user);
    return true;
}

void HistoryOptDlg::OnOK() {
    from = TrimRight(ItemText(kFrom));
    to = TrimRight(ItemText(kTo));
    user = TrimRight(ItemText(kUser));
    EndDialog(1);
}

void HistoryOptDlg::ShowHelpTopic() { ::ShowHelpTopic(history_ != 0 ? "HistoryOptDlg" : "LogOptDlg"); }

// HistoryReportDlg ------------------------------------------------------------

HistoryReportDlg::HistoryReportDlg(Window* parent)
    : ABaseDialog(parent, "HistoryReportDlg", (RegisterNavigatorTemplates(), kHistoryReportTemplate)) {
    for (int id : {kPrinter, kFile, kClipboard})
        AddRadioButton(id);
    AddStatic(6230);
    AddButton(1);
    AddButton(2);
}

bool HistoryReportDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    if (!caption.empty())
        SetWindowTextAnsi(caption);
    if (auto* printer = dynamic_cast<Button*>(Item(kPrinter)))
        printer->SetCheck(1);
    return true;
}

void HistoryReportDlg::OnOK() {
    reportTo = 0;
    const int ids[] = {kPrinter, kFile, kClipboard};
    for (int k = 0; k < 3; ++k)
        if (auto* b = dynamic_cast<Button*>(Item(ids[k])); b != nullptr && b->GetCheck() != 0)
            reportTo = k;
    EndDialog(1);
}

// ShowHistoryDlg --------------------------------------------------------------

ShowHistoryDlg::ShowHistoryDlg(Window* parent, HistoryHost* host)
    : ABaseDialog(parent, "ShowHistoryDlg", (RegisterNavigatorTemplates(), kShowHistoryTemplate)), host_(host) {
    AddStatic(kCount);
    for (int id : {kReport, kCancel, kClear, kGet, kRestore, kView, kDif, kHelp})
        AddButton(id);
    AddEdit(kInfo, 0);
}

const MessageMap& ShowHistoryDlg::ClassMessageMap() {
    static const MessageMap map{&ABaseDialog::ClassMessageMap(), {MapMessage(msg::Size, &ShowHistoryDlg::OnSize)}};
    return map;
}

void ShowHistoryDlg::SetTable(const std::string& localPath, const std::string& library, const std::string& directory,
                              const std::string& fileName, const NavPosition& position) {
    localPath_ = localPath;
    library_ = library;
    directory_ = directory;
    fileName_ = fileName;
    position_ = position;
    serverPath_ = "$\\" + library + "\\" + directory + "\\" + fileName;
}

void ShowHistoryDlg::SetMode(int history) {
    mode_ = history != 0 ? 1 : 0;
    modeText_ = mode_ != 0 ? "History" : "Log";
}

void ShowHistoryDlg::SetFilters(const std::string& user, const std::string& from, const std::string& to) {
    user_ = TrimRight(user);
    from_ = TrimRight(from);
    to_ = TrimRight(to);
}

ReportList* ShowHistoryDlg::List() const { return dynamic_cast<ReportList*>(Item(kList)); }

void ShowHistoryDlg::ShowHelpTopic() { ::ShowHelpTopic(mode_ != 0 ? "HistoryCheckInDlg" : "LogCheckInDlg"); }

void ShowHistoryDlg::EnableButton(int id, bool enable) {
    if (Window* b = Item(id))
        b->Enable(enable);
}

bool ShowHistoryDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    SetWindowTextAnsi(Format(WindowText("ShowHistoryDlg", "Title", modeText_, "s", modeText_ + " %s"), serverPath_));
    ReportList* list = List();
    if (list == nullptr) {
        EndDialog(kCancel);
        return false;
    }
    list->SetFont(WindowFont());
    const std::string user = WindowText("ShowHistoryDlg", "ColCaption", "User", "", "User");
    const std::string date = WindowText("ShowHistoryDlg", "ColCaption", "Date", "", "Date");
    list->InsertColumn(0, user, 100);
    if (mode_ == 0)
        list->InsertColumn(1, WindowText("ShowHistoryDlg", "ColCaption", "IP", "", "IP"), 100);
    list->InsertColumn(mode_ != 0 ? 1 : 2, date, 100);
    list->InsertColumn(mode_ != 0 ? 2 : 3, "", 0);
    SetItemText(kClear, WindowText("ShowHistoryDlg", "Btn", "Clear" + modeText_, "", "Clear"));
    for (int id : {kGet, kRestore, kView, kDif, kInfo})
        if (Window* w = Item(id))
            w->Show(mode_ != 0);
    Layout();
    if (Window* cancel = Item(kCancel)) {
        const Rect button = cancel->WindowRect();
        SetMinimumTrackSize(*this, {4 * button.Width(), (button.Height() + 10) * (mode_ != 0 ? 9 : 5)});
    }
    if (!Fill()) {
        EndDialog(kCancel);
        return false;
    }
    list->SetFocus();
    if (list->GetItemCount() > 0)
        list->SetItemState(0, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
    return false;  // the focus stays where it was put
}

void ShowHistoryDlg::FillFailed() {
    if (ReportList* list = List())
        list->DeleteAllItems();
    rows_.clear();
    SetItemText(kCount, FormatNumber(WindowText("ShowHistoryDlg", "Static", modeText_, "d", "%d"), 0));
    for (int id : {kClear, kReport, kGet, kRestore, kView, kDif})
        EnableButton(id, false);
}

bool ShowHistoryDlg::Fill() {
    entries_.clear();
    fetched_.clear();
    if (host_ == nullptr) {
        FillFailed();
        return false;
    }
    const char* failed = mode_ != 0 ? "IDE_FAILED_TO_SHOW_HISTORY" : "IDE_FAILED_TO_SHOW_LOG";
    auto& request = vorla::requests::C1404Request::Instance();
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    if (mode_ != 0)
        request.List(out, library_, directory_, fileName_);
    else
        request.Log(out, library_, directory_, fileName_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        vorla::ShowMessage(this, failed, "s", {serverPath_});
        FillFailed();
        return false;
    }
    if (request.ListText().empty()) {
        vorla::ShowMessage(this, "IDE_NO_ITEMS", "");
        FillFailed();
        return false;
    }
    if (mode_ != 0) {
        auto cut = CutHistoryText(request.ListText());
        if (cut)
            entries_ = std::move(*cut);
    } else {
        entries_ = CutLogText(request.ListText());
    }
    if (entries_.empty()) {
        vorla::ShowMessage(this, failed, "s", {serverPath_});
        FillFailed();
        return false;
    }
    if (mode_ != 0)
        fetched_.assign(entries_.size(), std::string());
    HistoryFilter filter;
    filter.user = user_;
    if (!from_.empty() && !(filter.from = ReadDateBound(from_, false))) {
        vorla::ShowMessage(this, "IDE_OUT_OF_ORDER", "");
        FillFailed();
        return false;
    }
    if (!to_.empty() && !(filter.to = ReadDateBound(to_, true))) {
        vorla::ShowMessage(this, "IDE_OUT_OF_ORDER", "");
        FillFailed();
        return false;
    }
    rows_ = HistoryRows(entries_, fileName_, mode_ == 0, filter);
    if (rows_.empty()) {
        vorla::ShowMessage(this, "IDE_NO_ITEMS", "");
        FillFailed();
        return false;
    }
    for (int id : {kClear, kReport, kGet, kRestore, kView, kDif})
        EnableButton(id, true);
    SetItemText(kCount,
                FormatNumber(WindowText("ShowHistoryDlg", "Static", modeText_, "d", "%d"), static_cast<long>(rows_.size())));
    sortColumn_ = mode_ != 0 ? 1 : 2;
    SortBy(sortColumn_);
    return true;
}

void ShowHistoryDlg::SortBy(int column) {
    const int dateColumn = mode_ != 0 ? 1 : 2;
    if (column < 0 || column > dateColumn)
        return;
    sortColumn_ = column;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const HistoryRow& a, const HistoryRow& b) {
        if (column == dateColumn)
            return a.moment.Key() > b.moment.Key();  // newest first, by the moment itself
        if (column == 0)
            return picklists::FoldCaseUnlessExact(a.user, false) < picklists::FoldCaseUnlessExact(b.user, false);
        return picklists::FoldCaseUnlessExact(a.address, false) > picklists::FoldCaseUnlessExact(b.address, false);
    });
    ShowRows();
}

void ShowHistoryDlg::ShowRows() {
    ReportList* list = List();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const HistoryRow& row = rows_[static_cast<std::size_t>(i)];
        list->InsertItem(i, row.user);
        int column = 1;
        if (mode_ == 0)
            list->SetItemText(i, column++, row.address);
        list->SetItemText(i, column++, row.date);
        list->SetItemText(i, column, mode_ != 0 ? std::to_string(row.entry) : std::string());
        list->SetItemData(i, static_cast<std::uintptr_t>(row.entry));
    }
}

int ShowHistoryDlg::SelectedEntry() const {
    ReportList* list = List();
    if (list == nullptr)
        return -1;
    const int line = list->GetNextSelected(-1);
    if (line < 0)
        return -1;
    const int entry = static_cast<int>(list->GetItemData(line));
    return entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1;
}

void ShowHistoryDlg::ShowInfo() {
    if (mode_ == 0 || fetched_.empty())
        return;
    const int entry = SelectedEntry();
    const std::string path = entry >= 0 ? fetched_[static_cast<std::size_t>(entry)] : std::string();
    SetItemText(kInfo, path.empty() ? std::string() : Format(WindowText("ShowHistoryDlg", "Edit", "GetInfo", "s", "%s"), path));
}

std::string ShowHistoryDlg::FetchVersion(const std::string& name) {
    // The server names the file: only a plain name may become a path here.
    if (!IsSafeServerName(name) || localPath_.empty()) {
        vorla::ShowMessage(this, "IDE_UNSAFE_TABLE_NAME", "s", {name});
        return {};
    }
    auto& request = vorla::requests::C1404Request::Instance();
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    request.Get(out, library_, directory_, name);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return {};
    }
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (router == nullptr || !router->FindServer(library_, server)) {
        out.status = -1;
        vorla::ShowRequestError(this, out, true);
        return {};
    }
    const fs::path folder = fs::path(vorla::platform::ResolvePath(localPath_)).parent_path() / "History";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string target = (folder / name).string();
    SetCopyReadOnly(target, false);
    fs::remove(target, ec);
    vorla::BeginServerWait();
    vorla::TransferFileQuietly(out, server, target, request.ResultText(), false, false, vorla::kTransferDownload);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return {};
    }
    SetCopyReadOnly(target, true);
    return target;
}

void ShowHistoryDlg::OnGetVersion() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    const std::string path = FetchVersion(entries_[static_cast<std::size_t>(entry)]);
    if (path.empty())
        return;
    fetched_[static_cast<std::size_t>(entry)] = path;
    ShowInfo();
}

void ShowHistoryDlg::OnViewVersion() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    const std::string name = entries_[static_cast<std::size_t>(entry)];
    const std::string path = FetchVersion(name);
    if (path.empty())
        return;
    fetched_[static_cast<std::size_t>(entry)] = path;
    ShowInfo();
    if (host_ != nullptr)
        host_->OpenVersion(path, name);
}

void ShowHistoryDlg::OnDifVersion() {
    if (host_ == nullptr)
        return;
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    const std::string path = FetchVersion(entries_[static_cast<std::size_t>(entry)]);
    if (!path.empty())
        host_->CompareVersion(position_, path, serverPath_);
}

void ShowHistoryDlg::OnRestoreVersion() {
    const int entry = SelectedEntry();
    if (entry < 0)
        return;
    const std::string name = entries_[static_cast<std::size_t>(entry)];
    // The server's table is replaced: asked first, and never over another user's lock.
    if (vorla::ShowMessage(this, "IDS_RESTORE_VERSION", "s", {name}) != 1)
        return;
    auto& tables = vorla::requests::C1402Request::Instance();
    vorla::requests::RequestResult out;
    std::string stamp;
    if (host_ != nullptr)
        if (const NavFileEntry* e = host_->Model().File(position_))
            stamp = e->serverDate + e->serverTime;
    vorla::BeginServerWait();
    tables.Check(out, library_, directory_, fileName_, stamp);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    if (tables.LockState() == "O") {
        vorla::ShowMessage(this, "IDE_FILE_LOCKED", "s", {serverPath_});
        return;
    }
    vorla::BeginServerWait();
    vorla::requests::C1404Request::Instance().Restore(out, library_, directory_, fileName_, name);
    vorla::EndServerWait();
    if (out.status != 0)
        vorla::ShowRequestError(this, out, true);
}

void ShowHistoryDlg::OnClear() {
    user_.clear();
    from_.clear();
    to_.clear();
    if (host_ == nullptr)
        return;
    vorla::admin::CClearOptionsDlg ask(this);
    ask.SetKind(modeText_);
    ask.SetValue(std::to_string(ProposedKeep(static_cast<int>(entries_.size()))));
    if (ask.DoModal() != 1)
        return;
    const long keep = std::atol(ask.GetValue().c_str());
    if (keep >= static_cast<long>(entries_.size()) || keep < 0)
        return;
    auto& request = vorla::requests::C1404Request::Instance();
    vorla::requests::RequestResult out;
    vorla::BeginServerWait();
    if (mode_ != 0)
        request.Purge(out, library_, directory_, fileName_, keep);
    else
        request.Clear(out, library_, directory_, fileName_, keep);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    Fill();
}

std::string ShowHistoryDlg::ReportText() const {
    std::vector<std::vector<std::string>> rows;
    if (ReportList* list = List()) {
        const int columns = mode_ != 0 ? 2 : 3;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            std::vector<std::string> cells;
            for (int c = 0; c < columns; ++c)
                cells.push_back(list->GetItemText(i, c));
            rows.push_back(std::move(cells));
        }
    }
    return HistoryReportText(serverPath_, rows);
}

void ShowHistoryDlg::OnReport() {
    HistoryReportDlg where(this);
    where.caption = WindowText("HistoryReportDlg", "Title", modeText_, "", "");
    if (where.DoModal() != 1)
        return;
    if (where.reportTo == 0) {
        vorla::admin::ListPrinter printer;
        printer.list = List();
        printer.parent = this;
        printer.headerText = WindowText("Print", "Header", modeText_, "", modeText_) + "\r\n";
        printer.pageFormat = WindowText("Print", "Page", "", "d d", "%d / %d");
        printer.Print();
        return;
    }
    const std::string text = ReportText();
    if (text.empty())
        return;
    if (where.reportTo == 2) {
        SetClipboardText(text);
        return;
    }
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::Save;
    request.owner = Handle();
    request.defaultExtension = "txt";
    request.fileName = WindowText("Print", "Header", modeText_, "", modeText_) + ".txt";
    request.filter = "Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*";
    std::string folder;
    if (!localPath_.empty())
        folder = fs::path(localPath_).parent_path().string();
    else
        MakeProfileProgramPath(folder, {"files"});
    request.initialDirectory = folder;
    const auto chosen = ChooseFileToSave(this, request);
    if (!chosen)
        return;
    std::ofstream out(vorla::platform::ResolvePath(*chosen), std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        vorla::admin::ReportSystemError(this, "IDE_FAILED_TO_OPEN_FOR_WRITING", errno, *chosen);
}

bool ShowHistoryDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked || code == 0) {
        switch (id) {
            case kGet: OnGetVersion(); return true;
            case kView: OnViewVersion(); return true;
            case kDif: OnDifVersion(); return true;
            case kRestore: OnRestoreVersion(); return true;
            case kClear: OnClear(); return true;
            case kReport: OnReport(); return true;
            case kCancel:
                if (IsModal())
                    EndDialog(kCancel);
                else
                    Destroy();
                return true;
            default: break;
        }
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

bool ShowHistoryDlg::OnNotify(NotifyHeader& header, LResult& result) {
    if (header.idFrom == kList) {
        if (header.code == notify::ListColumnClick) {
            SortBy(static_cast<ListViewNotify&>(header).subItem);
            if (ReportList* list = List())
                list->SetFocus();
            return true;
        }
        if (header.code == notify::ListItemChanged) {
            ShowInfo();
            return true;
        }
    }
    return ABaseDialog::OnNotify(header, result);
}

LResult ShowHistoryDlg::OnSize(WParam, LParam) {
    const LResult r = Default();
    Layout();
    return r;
}

void ShowHistoryDlg::Layout() {
    Window* cancel = Item(kCancel);
    ReportList* list = List();
    if (cancel == nullptr || list == nullptr)
        return;
    const Rect client = ClientRect();
    const Rect button = cancel->WindowRect();
    const int bw = button.Width(), bh = button.Height();
    const int width = std::max(40, client.Width() - bw - 30);
    if (Window* count = Item(kCount))
        count->Move(Rect{10, 10, 10 + width, 30});
    const int listBottom = client.Height() - (mode_ != 0 ? 50 : 10);
    list->Move(Rect{10, 35, 10 + width, std::max(60, listBottom)});
    if (Window* info = Item(kInfo))
        info->Move(Rect{10, client.Height() - 40, client.Width() - 10, client.Height() - 5});
    std::vector<int> order{kCancel, kReport, kClear};
    if (mode_ != 0)
        order.insert(order.end(), {kGet, kRestore, kView, kDif});
    order.push_back(kHelp);
    const int x = client.Width() - bw - 10;
    for (std::size_t k = 0; k < order.size(); ++k)
        if (Window* b = Item(order[k])) {
            const int y = 10 + static_cast<int>(k) * (bh + 5);
            b->Move(Rect{x, y, x + bw, y + bh});
        }
    const int w = list->ClientRect().Width();
    if (mode_ != 0) {
        list->SetColumnWidth(0, w / 2);
        list->SetColumnWidth(1, w / 2);
        list->SetColumnWidth(2, 0);
    } else {
        const int rest = w - w / 4;
        list->SetColumnWidth(0, w / 4);
        list->SetColumnWidth(1, rest / 2 - 3);
        list->SetColumnWidth(2, rest / 2 - 3);
        list->SetColumnWidth(3, 0);
    }
}

}  // namespace vorlaadm::tables
