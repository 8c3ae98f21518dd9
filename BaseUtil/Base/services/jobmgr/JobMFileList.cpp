#include "services/jobmgr/JobMFileList.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/FileTransfer.h"
#include "core/FileTransferDlg.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/ToolBarControls.h"
#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "print/PrintManager.h"
#include "requests/ShellServices.h"
#include "search/JobMgrSortOrders.h"
#include "services/jobmgr/JobMgrFileDialogs.h"
#include "services/jobmgr/JobMgrFileLists.h"
#include "shell/PackageImporter.h"

namespace vorla::jobmgr {

namespace fs = std::filesystem;
namespace win = vorla::win;
using requests::RequestResult;

namespace {

constexpr std::string_view kForm = "JobMgrFileList";
constexpr std::string_view kLocalColumns = "JOBMGR_LCL_FILE_LIST";
constexpr std::string_view kRemoteColumns = "JOBMGR_RMT_FILE_LIST";
// A print-template package names a folder below PrintTemplates.
constexpr std::size_t kMaxPackageFolder = 20;

struct WaitCursor {
    WaitCursor() { win::BeginWaitCursor(); }
    ~WaitCursor() { win::EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::string FormText(std::string_view key, std::string_view fallback, std::string_view signature = "") {
    TextTable* table = GetTextTable();
    const std::string text = table != nullptr ? table->GetDialogText(kForm, key, signature) : std::string();
    return text.empty() ? std::string(fallback) : text;
}

// Fills a combo with texts whose codes are their positions and selects `selected`
// (the first entry when out of range).
void FillCombo(win::ComboBox* combo, const std::vector<std::string>& texts, int selected) {
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const std::string& t : texts) combo->AddString(t);
    combo->SetCurSel(selected >= 0 && selected < static_cast<int>(texts.size()) ? selected : 0);
}

}  // namespace

JobMFileList::JobMFileList() : JobMgrPage(kForm, (RegisterJobMgrFileTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kLocalList);
    AddListBox(kRemoteList);
    AddBitmapButton(kCopy, 544);
    for (int id : {kSort, kSetup, kConfig, kMail}) AddComboBox(id);
    for (int id : {kRefresh, kPrint, kDelete, kRename, kClear}) AddButton(id);
    for (int id : {kSortLabel, kSetupLabel, kConfigLabel, kPid, kMailLabel, kLibraryLabel}) AddStatic(id);
    AddExpandCombo(kLibrary, nullptr, "PASS-LIBRARY", "", 0, 0);
}

JobMFileList::~JobMFileList() = default;

const win::MessageMap& JobMFileList::ClassMessageMap() {
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Destroy, &JobMFileList::OnDestroyMessage),
                                     }};
    return map;
}

win::LResult JobMFileList::OnDestroyMessage(win::WParam, win::LParam) {
    SaveSettings();
    return Default();
}

// Written while the option lists still exist.
void JobMFileList::SaveSettings() {
    if (!IsInitialised() || SelectedCode(kSort) < 0)
        return;
    WriteProgramGuiSysSetting(kForm, "PrintSetup", SelectedCode(kSetup) == 1 ? "N" : "Y");
    WriteJobMgrSortCode(kJobMgrSection, kJobMgrSortFileListKey, SelectedCode(kSort));
    WriteCommonGuiSysSetting(kJobMgrSection, "MailSetupFileList",
                             std::to_string(std::max(0, SelectedCode(kMail))));
}

void JobMFileList::OnInitialUpdate() {
    if (!FirstInitialUpdate())
        return;
    // The process label stands out: the text bar's font, in blue.
    if (win::Window* pid = Child(kPid)) {
        pid->SetFont(TextBarFont());
        pid->SetTextColor(win::Rgb(0, 0, 255));
    }
    UpdateScreenTitles();
    OnConfigChange();
}

void JobMFileList::AddToResizer() {
    using namespace anchor;
    auto add = [this](int id, int code) { Resizer().AddControl(Child(id), code, id); };
    add(kTabs, Left | Right | Top | Bottom);
    add(kSortLabel, Right | Bottom);
    add(kSort, Right | Bottom);
    for (int id : {kSetupLabel, kConfigLabel, kMailLabel, kSetup, kConfig, kMail}) add(id, Left | Bottom);
    add(kPid, Left | Right | Top);
    add(kLibraryLabel, Left | Top);
    add(kLibrary, Left | Top);
    add(kLocalList, Left | Right | Top);
    add(kRemoteList, Left | Right | Top | Bottom);
    add(kCopy, Left | Top);
    for (int id : {kRefresh, kPrint, kDelete, kRename, kClear}) add(id, Right | Top);
}

void JobMFileList::UpdateScreenTitles() {
    std::string mail;
    ReadCommonGuiSysSetting(kJobMgrSection, "MailSetupFileList", "0", mail, 100, 1, 0);
    std::vector<std::string> sorts;
    for (const auto& [code, text] : JobMgrSortEntries(kForm)) sorts.push_back(text);
    FillCombo(dynamic_cast<win::ComboBox*>(Child(kSort)), sorts,
              JobMgrSortOptionFromCode(ReadJobMgrSortCode(kJobMgrSection, kJobMgrSortFileListKey)));
    std::vector<std::string> configs, mails;
    for (int i = 1; i <= 5; ++i)
        configs.push_back(FormText("Config" + std::to_string(i), "Config" + std::to_string(i)));
    for (int i = 1; i <= 3; ++i)
        mails.push_back(FormText("MailSetup" + std::to_string(i), "MailSetup" + std::to_string(i)));
    const PrintManager* manager = GetPrintManager();
    FillCombo(dynamic_cast<win::ComboBox*>(Child(kConfig)), configs,
              manager != nullptr ? manager->printConfig : 0);
    FillCombo(dynamic_cast<win::ComboBox*>(Child(kMail)), mails,
              !mail.empty() && mail[0] >= '0' && mail[0] <= '2' ? mail[0] - '0' : 0);
    std::string setup;
    ReadProgramGuiSysSetting(kForm, "PrintSetup", "Y", setup, 100, 1, 0);
    FillCombo(dynamic_cast<win::ComboBox*>(Child(kSetup)),
              {FormText("PrintSetup.Yes", "Yes"), FormText("PrintSetup.No", "No")},
              !setup.empty() && setup[0] == 'N' ? 1 : 0);
    for (int id : {kPrint, kDelete, kRename}) EnableControl(id, false);
    if (win::Window* pid = Child(kPid))
        pid->SetText("");
}

AListBox& JobMFileList::LocalList() {
    return static_cast<AListBox&>(*GetControl(kLocalList, BDLG_ALISTBOX));
}
AListBox& JobMFileList::RemoteList() {
    return static_cast<AListBox&>(*GetControl(kRemoteList, BDLG_ALISTBOX));
}
AExpand_Combo* JobMFileList::LibraryCombo() {
    return dynamic_cast<AExpand_Combo*>(Child(kLibrary));
}

bool JobMFileList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    switch (id) {
        case kLocalList:
            if (code == win::notify::ListSelChange) {
                OnLocalSelection();
                return true;
            }
            if (code == win::notify::ListDblClick) {
                if (Usable(kPrint))
                    OnPrint();
                return true;
            }
            break;
        case kRemoteList:
            if (code == win::notify::ListSelChange) {
                OnRemoteSelection();
                return true;
            }
            if (code == win::notify::ListDblClick) {
                if (Usable(kCopy))
                    OnCopy();
                return true;
            }
            break;
        case kSort:
            if (code == win::notify::ComboSelChange) {
                OnSortChange();
                return true;
            }
            break;
        case kConfig:
            if (code == win::notify::ComboSelChange) {
                OnConfigChange();
                return true;
            }
            break;
        case kLibrary:
            if (code == win::notify::ComboSelChange) {
                OnLibraryChange();
                return true;
            }
            break;
        default:
            break;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kRefresh:
                if (Usable(id))
                    Refresh();
                return true;
            case kCopy:
                if (Usable(id))
                    OnCopy();
                return true;
            case kDelete:
                if (Usable(id))
                    OnDelete();
                return true;
            case kRename:
                if (Usable(id))
                    OnRename();
                return true;
            case kPrint:
                if (Usable(id))
                    OnPrint();
                return true;
            case kClear:
                if (Usable(id))
                    OnClear();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void JobMFileList::EmptyLists() {
    LocalFileList::Instance().Clear();
    RemoteFileList::Instance().Clear();
    LocalList().FreeLines();
    RemoteList().FreeLines();
}

void JobMFileList::RefreshForm() {
    SetFormEnabled(1);
    const std::string library = FrameCurrentLibrary();
    if (library.empty()) {
        library_.clear();
        savedLibrary_.clear();
        frameLibrary_.clear();
        filter_ = 0;
        EmptyLists();
        OnLocalSelection();
        SetFormEnabled(0);
        return;
    }
    if (library != frameLibrary_) {
        if (AExpand_Combo* combo = LibraryCombo()) {
            combo->SetListSource(library.c_str(), library.c_str());
            combo->SelectCode(library);
        }
        library_ = library;
        OnLibraryChange();
        frameLibrary_ = library;
        return;
    }
    Refresh();
}

void JobMFileList::OnLibraryChange() {
    if (AExpand_Combo* combo = LibraryCombo()) {
        const std::string code = combo->SelectedCode();
        if (!code.empty())
            library_ = code;
    }
    savedLibrary_ = library_;
    // The library's print-template packages, before its files are listed.
    auto& request = requests::C0180Request::Instance();
    RequestResult result;
    BeginServerWait();
    request.Execute(result, library_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EmptyLists();
        return;
    }
    std::string root;
    if (IsPlainCode(library_, 5) && MakeProfileCommonPath(root, {"files", library_, "PrintTemplates", "x"})) {
        root.resize(root.size() - 2);
        for (const auto& package : request.Packages()) {
            // The folder comes from the server: a plain name only.
            if (!IsPlainCode(package.language, kMaxPackageFolder))
                continue;
            PackageImporter importer(this);
            importer.Import(library_, package.serverPath, package.versionStamp, root + "/" + package.language,
                            "html.pck");
        }
    }
    Refresh();
}

void JobMFileList::Refresh() {
    HideBubbleMessage();
    BeginServerWait();
    LocalFileList::Instance().Fill(library_, false);
    const RequestResult result =
        RemoteFileList::Instance().Load(this, library_, filter_, "print", "GET-LIST-G");
    EndServerWait();
    if (result.status != 0) {
        LocalList().FreeLines();
        RemoteList().FreeLines();
        EnableControl(kSort, false);
        OnLocalSelection();
        return;
    }
    EnableControl(kSort, true);
    OnSortChange();
}

void JobMFileList::OnSortChange() {
    RedisplayLocal();
    RedisplayRemote();
    OnLocalSelection();
}

void JobMFileList::RedisplayLocal() {
    const int code = SelectedCode(kSort);
    WaitCursor wait;
    LocalFileList& rows = LocalFileList::Instance();
    rows.Sort(code);
    AListBox& list = LocalList();
    list.SetCurSel(-1);
    EnableControl(kDelete, false);
    EnableControl(kRename, false);
    list.FreeLines();
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kLocalColumns, direction));
    DateFormatter dates;
    for (const auto& row : rows.Rows()) {
        TaggedStringList values;
        values.Add('L', row->name);
        values.Add('L', dates.FormatDateNumber(row->date));
        values.Add('L', dates.FormatTimeNumber(row->time));
        values.Add('L', std::to_string(row->size));
        list.AddLine(BuildColumnLine(values, kLocalColumns, direction), row->record.data(),
                     static_cast<int>(row->record.size()));
    }
}

void JobMFileList::RedisplayRemote() {
    const int code = SelectedCode(kSort);
    WaitCursor wait;
    RemoteFileList& rows = RemoteFileList::Instance();
    rows.Sort(code);
    AListBox& list = RemoteList();
    list.SetSel(-1, false);
    EnableControl(kPrint, false);
    EnableControl(kCopy, false);
    list.Enable(true);
    list.FreeLines();
    const char direction = LanguageDirection();
    TaggedStringList header;
    list.SetHeaderFormat(BuildColumnHeader(header, kRemoteColumns, direction));
    DateFormatter dates;
    for (const auto& row : rows.Rows()) {
        TaggedStringList values;
        values.Add('L', row->name);
        values.Add('L', row->date.empty() ? std::string() : std::string(dates.FormatDate(row->date)));
        values.Add('L', row->time.empty() ? std::string() : std::string(dates.FormatTime(row->time)));
        values.Add('L', std::to_string(ReadSizeText(row->size)));
        list.AddLine(BuildColumnLine(values, kRemoteColumns, direction), row->record.data(),
                     static_cast<int>(row->record.size()));
    }
}

void JobMFileList::RefillLocal() {
    BeginServerWait();
    LocalFileList::Instance().Fill(library_, false);
    EndServerWait();
    RedisplayLocal();
}

std::string JobMFileList::LineRecord(AListBox& list, int index) {
    std::vector<char> data;
    int length = 0;
    if (list.GetLineData(data, length, index) == 0 || length <= 0)
        return {};
    return std::string(data.data(),
                       static_cast<std::size_t>(std::min<int>(length, static_cast<int>(data.size()))));
}

void JobMFileList::OnLocalSelection() {
    const bool selected = LocalList().GetCurSel() >= 0;
    for (int id : {kPrint, kDelete, kRename}) EnableControl(id, selected);
    EnableControl(kCopy, false);
    RemoteList().SetSel(-1, false);
}

void JobMFileList::OnRemoteSelection() {
    EnableControl(kDelete, false);
    EnableControl(kRename, false);
    EnableControl(kPrint, true);
    EnableControl(kCopy, true);
    LocalList().SetCurSel(-1);
}

void JobMFileList::OnConfigChange() {
    const bool normal = SelectedCode(kConfig) <= 0;
    EnableControl(kMail, normal);
    EnableControl(kSetup, normal);
}

void JobMFileList::OnCopy() {
    AListBox& list = RemoteList();
    const std::vector<int> selected = list.GetSelItems();
    if (list.LineCount() == 0 || selected.empty())
        return;
    std::string server;
    if (ServiceRouter* router = GetServiceRouter())
        router->FindServer(library_, server);
    const std::string directory = RemoteFileList::Instance().ServerDirectory();
    auto copy = [&](const std::string& remoteName, const std::string& localName) {
        std::string path;
        if (!LocalPrintFilePath(library_, localName, path)) {
            ShowMessage(this, "IllegalFileName", "s", {localName});
            return;
        }
        RunFileTransferDialog(this, server, path, directory + "/" + remoteName, false, kTransferDownload);
    };
    if (selected.size() == 1) {
        std::string name;
        RemoteFileList::ParseLine(LineRecord(list, selected[0]), &name, nullptr, nullptr, nullptr, nullptr);
        if (!IsSafeFileName(name)) {
            ShowMessage(this, "IllegalFileName", "s", {name});
        } else {
            std::string local;
            JobMgrRmtLclDialog dialog(this, library_, name, local);
            if (dialog.DoModal() == win::cmd::Ok)
                copy(name, local);
        }
    } else {
        // Several files keep their server names and replace files of those names.
        for (int index : selected) {
            std::string name;
            RemoteFileList::ParseLine(LineRecord(list, index), &name, nullptr, nullptr, nullptr, nullptr);
            if (!IsSafeFileName(name)) {
                ShowMessage(this, "IllegalFileName", "s", {name});
                continue;
            }
            copy(name, name);
        }
    }
    RefillLocal();
    EnableControl(kPrint, true);
}

void JobMFileList::SetPrintOptions(int config) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return;
    manager->printConfig = config;
    if (config == 0) {
        manager->MutableParams().mailRule = std::max(0, SelectedCode(kMail));
        manager->MutableParams().setup = SelectedCode(kSetup) != 1;
    }
}

void JobMFileList::OnPrint() {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return;
    const int config = std::max(0, SelectedCode(kConfig));
    AListBox& remote = RemoteList();
    const std::vector<int> servers = remote.GetSelItems();
    if (!servers.empty()) {
        const std::string directory = RemoteFileList::Instance().ServerDirectory();
        for (int index : servers) {
            std::string name;
            RemoteFileList::ParseLine(LineRecord(remote, index), &name, nullptr, nullptr, nullptr, nullptr);
            // The print manager keeps a copy under the server's name.
            if (!IsSafeFileName(name)) {
                ShowMessage(this, "IllegalFileName", "s", {name});
                continue;
            }
            const int previous = manager->printConfig;
            SetPrintOptions(config);
            manager->PrintServerFile(library_, directory + "/" + name, 0);
            manager->printConfig = previous;
        }
        EnableControl(kPrint, true);
    } else {
        AListBox& local = LocalList();
        const int line = local.GetCurSel();
        if (line < 0)
            return;
        std::string name;
        LocalFileList::ParseLine(LineRecord(local, line), &name, nullptr, nullptr, nullptr);
        if (!IsSafeFileName(name) || !IsPlainCode(library_, 5)) {
            ShowMessage(this, "IllegalFileName", "s", {name});
        } else {
            const int previous = manager->printConfig;
            SetPrintOptions(config);
            manager->ProcessPrintout(library_, name, 0);
            manager->printConfig = previous;
        }
        EnableControl(kPrint, false);
    }
    RefillLocal();
    SetFocus();
}

void JobMFileList::OnDelete() {
    AListBox& list = LocalList();
    const int line = list.GetCurSel();
    if (line < 0)
        return;
    std::string name, path;
    LocalFileList::ParseLine(LineRecord(list, line), &name, nullptr, nullptr, nullptr);
    if (!LocalPrintFilePath(library_, name, path)) {
        ShowMessage(this, "IllegalFileName", "s", {name});
        return;
    }
    if (ShowMessageAnswer(this, "ConfirmDeleteLclFile", "s", {path}) != win::cmd::Yes)
        return;
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (!removed && !ec)
        ShowMessage(this, "NotFoundLclFile", "s", {path});
    else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        ShowMessage(this, "PermissionDeniedLclFile", "s", {path});
    RefillLocal();
    for (int id : {kRename, kDelete, kPrint, kCopy}) EnableControl(id, false);
}

void JobMFileList::OnRename() {
    AListBox& list = LocalList();
    const int line = list.GetCurSel();
    if (line < 0)
        return;
    std::string name;
    LocalFileList::ParseLine(LineRecord(list, line), &name, nullptr, nullptr, nullptr);
    if (!IsSafeFileName(name)) {
        ShowMessage(this, "IllegalFileName", "s", {name});
    } else {
        JobMgrRenameFile dialog(this, library_, name);
        dialog.DoModal();
    }
    RefillLocal();
    EnableControl(kPrint, false);
    EnableControl(kCopy, false);
}

void JobMFileList::OnClear() {
    filter_ = 0;
    library_ = savedLibrary_.empty() ? library_ : savedLibrary_;
    if (AExpand_Combo* combo = LibraryCombo()) {
        combo->SelectCode(library_);
        combo->Enable(true);
    }
    if (win::Window* pid = Child(kPid))
        pid->SetText("");
    Refresh();
}

void JobMFileList::ShowProcessFiles(const std::string& library, long processId) {
    if (processId == 0) {
        OnClear();
        return;
    }
    // The library comes with the batch log's entry: it must be a plain code.
    if (!IsPlainCode(library, 5)) {
        ShowMessage(this, "IllegalFileName", "s", {library});
        return;
    }
    savedLibrary_ = library_;
    library_ = library;
    AExpand_Combo* combo = LibraryCombo();
    if (combo != nullptr)
        combo->SelectCode(library_);
    filter_ = processId;
    std::string label = FormText("Static.PID", "%s", "s");
    char number[16];
    std::snprintf(number, sizeof number, "%ld", processId);
    if (const std::size_t at = label.find("%s"); at != std::string::npos)
        label.replace(at, 2, number);
    if (win::Window* pid = Child(kPid))
        pid->SetText(label);
    if (combo != nullptr)
        combo->Enable(false);
    Refresh();
}

}  // namespace vorla::jobmgr
