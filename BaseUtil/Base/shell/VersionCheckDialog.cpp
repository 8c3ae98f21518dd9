#include "shell/VersionCheckDialog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "platform/fs/Files.h"
#include "platform/process/ProgramStart.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/LoginDialog.h"

namespace win = vorla::win;
using vorla::requests::RequestResult;

namespace {

enum : int {
    kFullType = 7085,
    kTypeEdit = 7087,
    kChangeType = 7088,
    kRunAtStartup = 7092,
    kFilesText = 7209,
    kFetchAll = 7218,
    kAdvanced = 7211,
    kAdvancedLabel = 7079,
    kFileList = 7090,
    kSelective = 7215,
    kSkipShow = 7083,
};
constexpr unsigned kListTimer = 1;
constexpr std::size_t kMaxType = 10;
constexpr std::size_t kMaxSelection = 200;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string CommonSetting(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t limit) {
    std::string value;
    if (ReadCommonSetting(section, key, fallback, value, 256, 1, 0) == 0)
        value = std::string(fallback);
    if (value.size() > limit)
        value.resize(limit);
    return value;
}

std::string FilesPath(const char* name) {
    std::string path;
    MakeProfileCommonPath(path, {"files", name});
    return path;
}

std::string Trim(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

AListBox* FileList(const win::Dialog& dialog) {
    return dynamic_cast<AListBox*>(dialog.Item(kFileList));
}

}  // namespace

std::string VersionUtilityPath() {
    std::string path;
    MakeCommonPath(path, {"bin", "cobrin"});
    return path;
}

VersionCheckDialog::VersionCheckDialog(win::Window* parent, int atStartup)
    : ABaseDialog(parent, "VersionCheck", (EnsureSessionTemplates(), kTemplate)), atStartup_(atStartup) {
    library_ = Trim(CommonSetting("VersionControl", "Library", "LIB01", 5));
    if (library_.empty())
        library_ = "LIB01";
    if (vorla::ServiceRouter* router = vorla::GetServiceRouter())
        router->FindServer(library_, server_);
    type_ = Lower(Trim(CommonSetting("VersionControl", "Type", "", kMaxType)));
    for (int id : {7084, 7086, 7077, static_cast<int>(kAdvancedLabel)}) AddStatic(id);
    AddEdit(kFullType, 40);
    AddEdit(kTypeEdit, static_cast<int>(kMaxType));
    AddEdit(kFilesText, 0);
    for (int id :
         {static_cast<int>(kChangeType), static_cast<int>(kFetchAll), static_cast<int>(win::cmd::Cancel),
          static_cast<int>(win::cmd::Help), static_cast<int>(kAdvanced), static_cast<int>(kSelective)})
        AddButton(id);
    AddCheckBox(kRunAtStartup);
    AddListBox(kFileList);
}

const win::MessageMap& VersionCheckDialog::ClassMessageMap() {
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapMessage(win::msg::Timer, &VersionCheckDialog::OnTimer),
            win::MapCommand(kFetchAll, &VersionCheckDialog::OnFetchAll),
            win::MapCommand(kSelective, &VersionCheckDialog::OnFetchSelected),
            win::MapCommand(kChangeType, &VersionCheckDialog::OnChangeType),
            win::MapCommand(kAdvanced, &VersionCheckDialog::OnAdvanced),
            // A check box tells its click as a taken value.
            win::MapControl(win::notify::ValueTaken, kRunAtStartup, &VersionCheckDialog::OnRunAtStartup),
            win::MapControl(win::notify::EditChange, kTypeEdit, &VersionCheckDialog::OnTypeEdited),
            win::MapControl(win::notify::ListSelChange, kFileList, &VersionCheckDialog::OnSelectionChanged),
        }};
    return map;
}

bool VersionCheckDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    fullHeight_ = WindowRect().Height();
    // The program's own icon, as its main window shows it.
    if (win::Window* main = win::MainWindow())
        win::SetWindowIconFile(*this, win::WindowIconFile(*main));
    OnAdvanced();  // starts collapsed
    ShowType();
    if (auto* box = dynamic_cast<win::Button*>(Item(kRunAtStartup))) {
        const std::string run = CommonSetting("VersionControl", "RunAtStartup", "Y", 1);
        box->SetCheck(run == "Y" || run == "y" ? 1 : 0);
    }
    UpdateButtons();
    SetTimer(kListTimer, 1);
    return true;
}

win::LResult VersionCheckDialog::OnTimer(win::WParam id, win::LParam) {
    if (id == kListTimer)
        LoadList();
    return 0;
}

void VersionCheckDialog::ShowType() {
    SetItemText(kTypeEdit, type_);
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        std::string title =
            type_.empty()
                ? texts->GetDialogText("VersionCheck", "Title", "")
                : vorla::FormatWithArgs(texts->GetDialogText("VersionCheck", "TitleType", "s"), {type_}, 200);
        if (!title.empty())
            SetText(title);
    }
    SetItemText(kFullType, "$vorla_dev/vorla/pc_exe/" + (type_.empty() ? std::string("version") : type_));
}

void VersionCheckDialog::UpdateButtons() {
    AListBox* list = FileList(*this);
    const int count = list ? list->LineCount() : 0;
    if (win::Window* ok = Item(kFetchAll))
        ok->Enable(count > 0);
    if (win::Window* selective = Item(kSelective))
        selective->Enable(list && list->GetSelCount() > 0);
}

void VersionCheckDialog::LoadList() {
    KillTimer(kListTimer);
    files_.clear();
    if (AListBox* list = FileList(*this)) {
        // Local path, local time and the server's text, in the "VERSION" columns.
        list->FreeLines();
        TaggedStringList header;
        list->SetHeaderFormat(BuildColumnHeader(header, "VERSION", CurrentLanguageDirection()));
    }
    SetItemText(kFilesText, "");
    RequestResult result;
    auto& request = vorla::requests::C0112Request::Instance();
    request.Execute(result, library_, type_);
    if (result.status < 0) {
        vorla::ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return;
    }
    if (result.status > 0) {
        if (atStartup_) {
            EndDialog(win::cmd::Cancel);
            return;
        }
        vorla::ShowRequestError(this, result, true);
        if (type_ != lastGoodType_) {
            type_ = lastGoodType_;
            ShowType();
            typeChanged_ = true;
            SetTimer(kListTimer, 1);
        } else {
            ShowType();
            UpdateButtons();
        }
        return;
    }
    if (typeChanged_) {
        WriteCommonSetting("VersionControl", "Type", type_);
        typeChanged_ = false;
    }
    lastGoodType_ = type_;
    const auto& record = request.GetRecord();
    std::string text;
    for (int i = 0; i < record.ListedFiles(); ++i) {
        const auto& entry = record.files[static_cast<std::size_t>(i)];
        VersionListLine file;
        std::string stamp;
        const std::string serverPath = Trim(entry.serverPath);
        if (!CompareFile(type_, serverPath, file.localPath, stamp, file.localDisplay)) {
            std::string shown = serverPath;
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    c = '?';
            std::fprintf(
                stderr, "Version check: the server path %s names no file below the installation; left out.\n",
                shown.c_str());
            continue;
        }
        if (!(stamp < entry.versionStamp.substr(0, 12)))
            continue;
        file.serverPath = serverPath;
        file.serverText = Trim(entry.dateText);
        // Shown below the installation root, as the server names them.
        const std::string shown =
            file.localPath.substr(std::min(file.localPath.size(), GetInstallRoot().size() + 1));
        text += shown + "\r\n";
        if (AListBox* list = FileList(*this)) {
            TaggedStringList values;
            values.Add('L', shown);
            values.Add('L', file.localDisplay);
            values.Add('L', file.serverText);
            list->AddLine(BuildColumnLine(values, "VERSION", CurrentLanguageDirection()));
        }
        files_.push_back(std::move(file));
    }
    if (files_.empty()) {
        if (atStartup_)
            EndDialog(win::cmd::Cancel);
        else {
            ShowType();
            UpdateButtons();
        }
        return;
    }
    SetItemText(kFilesText, text);
    if (win::Window* ok = Item(kFetchAll))
        ok->SetFocus();
    ShowType();
    UpdateButtons();
}

bool VersionCheckDialog::CompareFile(const std::string& type, const std::string& serverPath,
                                     std::string& localPath, std::string& localStamp,
                                     std::string& localDisplay) {
    const std::string part = LocalVersionPart(serverPath, Lower(type));
    if (part.empty())
        return false;
    localPath = GetInstallRoot() + "/" + part;
    localDisplay = "NEW";
    localStamp = "000000000000";
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(localPath, ec);
    if (ec)
        return true;
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%Y%m%d%H%M", &tm);
    localStamp = text;
    std::strftime(text, sizeof text, "%d %b %Y %H:%M", &tm);
    localDisplay = text;
    return true;
}

std::string VersionCheckDialog::FetchedName(const std::string& localPath) {
    const auto slash = localPath.find_last_of("/\\");
    const auto dot = localPath.rfind('.');
    std::string extension;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        extension = Lower(localPath.substr(dot + 1));
    return localPath + (extension == "dat" || extension == "ini" ? ".mrg" : ".rolv");
}

void VersionCheckDialog::OnFetchAll() {
    // Enter in the type edit asks for the list of the typed type, not for the files.
    if (win::Window* typeEdit = Item(kTypeEdit); typeEdit && typeEdit->HasFocus()) {
        OnChangeType();
        return;
    }
    std::vector<int> lines;
    for (int i = 0; i < static_cast<int>(files_.size()); ++i) lines.push_back(i);
    Fetch(lines);
}

void VersionCheckDialog::OnFetchSelected() {
    AListBox* list = FileList(*this);
    std::vector<int> lines = list ? list->GetSelItems() : std::vector<int>();
    if (lines.size() > kMaxSelection)
        lines.resize(kMaxSelection);
    if (lines.empty()) {
        EndDialog(win::cmd::Cancel);
        return;
    }
    Fetch(lines);
}

void VersionCheckDialog::Fetch(const std::vector<int>& lines) {
    const std::string listPath = FilesPath("FileList.txt");
    if (listPath.empty())
        return;
    std::ofstream out(listPath, std::ios::trunc);
    if (!out)
        return;
    for (int line : lines) {
        if (line < 0 || line >= static_cast<int>(files_.size()))
            continue;
        const VersionListLine& file = files_[static_cast<std::size_t>(line)];
        const std::string target = FetchedName(file.localPath);
        out << target << '\n';
        out.flush();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
        if (vorla::RunFileTransferDialog(this, server_, target, file.serverPath, true, 1) != vorla::kDialogOk)
            return;
    }
    out.close();
    vorla::platform::RemoveFile(FilesPath("RolvNeed.txt"));
    if (StartVersionUtility(listPath))
        EndDialog(win::cmd::Ok);
}

bool VersionCheckDialog::StartVersionUtility(const std::string& listPath) {
    const std::string mode = type_ == "sp_conf" || type_ == "sp_exe" ? "M" : "O";
    const std::string program = VersionUtilityPath();
    // One argument, no shell; the started program inherits no open files.
    const int rc = vorla::platform::process::StartProgramWithArguments(program, {listPath + ">>>" + mode});
    if (rc >= 31)
        return true;
    const char* key = rc == 2    ? "WinExecFileNotFound"
                      : rc == 3  ? "WinExecPathNotFound"
                      : rc == 11 ? "WinExecBadFormat"
                      : rc == 0  ? "WinExecOutOfMemory"
                                 : "WinExecGeneral";
    vorla::ShowMessage(this, key, "s", {program});
    return false;
}

bool VersionCheckDialog::WriteDeclined() {
    std::ofstream out(FilesPath("RolvNeed.txt"), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    for (const VersionListLine& file : files_) out << file.localPath << '\n';
    return static_cast<bool>(out);
}

void VersionCheckDialog::OnCancel() {
    win::Window* cancel = Item(win::cmd::Cancel);
    if (cancel && (!cancel->IsEnabled() || !cancel->IsVisible()))
        return;
    if (!files_.empty() && !WriteDeclined())
        return;
    if (atStartup_) {
        auto* box = dynamic_cast<win::Button*>(Item(kRunAtStartup));
        if (box && box->GetCheck() == 1) {
            VerCheckCancelDialog dialog(this);
            dialog.DoModal();
        } else {
            WriteCommonGuiSysSetting("VersionControl", "SkipShowAtStartup", "N");
        }
    }
    EndDialog(win::cmd::Cancel);
}

void VersionCheckDialog::OnChangeType() {
    type_ = Lower(DialogText(*this, kTypeEdit, kMaxType));
    typeChanged_ = true;
    ShowType();
    SetTimer(kListTimer, 1);
}

void VersionCheckDialog::OnTypeEdited() {
    std::string text = ItemText(kTypeEdit);
    bool changed = false;
    for (const char* bad : {"./", ".\\", ".."}) {
        for (auto at = text.find(bad); at != std::string::npos; at = text.find(bad)) {
            text.erase(at, 2);
            changed = true;
        }
    }
    if (changed) {
        SetItemText(kTypeEdit, text);
        return;
    }
    SetItemText(kFullType, "$vorla_dev/vorla/pc_exe/" + (text.empty() ? std::string("version") : text));
}

void VersionCheckDialog::OnAdvanced() {
    advancedOpen_ = !advancedOpen_;
    for (int id : {kAdvancedLabel, kFileList, kSelective})
        if (win::Window* control = Item(id))
            control->Show(advancedOpen_);
    const win::Rect outer = WindowRect();
    int height = fullHeight_;
    if (!advancedOpen_) {
        if (win::Window* label = Item(kAdvancedLabel))
            height = label->WindowRect().top + (outer.Height() - ClientRect().Height());
    }
    Move({outer.left, outer.top, outer.right, outer.top + height});
    if (vorla::TextTable* texts = vorla::GetTextTable()) {
        const std::string caption =
            texts->GetControlText("VersionCheck", "Btn", advancedOpen_ ? "AdvanceClose" : "AdvanceOpen", "");
        if (!caption.empty())
            SetItemText(kAdvanced, caption);
    }
    if (advancedOpen_)
        UpdateButtons();
}

void VersionCheckDialog::OnSelectionChanged() {
    UpdateButtons();
}

void VersionCheckDialog::OnRunAtStartup() {
    if (auto* box = dynamic_cast<win::Button*>(Item(kRunAtStartup)))
        WriteCommonSetting("VersionControl", "RunAtStartup", box->GetCheck() == 1 ? "Y" : "N");
}

// --- Cancel notice -----------------------------------------------------------------------------

VerCheckCancelDialog::VerCheckCancelDialog(win::Window* parent)
    : ABaseDialog(parent, "VerCheckCancel", (EnsureSessionTemplates(), kTemplate)) {
    AddStatic(7082);
    AddCheckBox(kSkipShow);
    AddButton(win::cmd::Cancel);
}

bool VerCheckCancelDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    std::string skip;
    ReadCommonGuiSysSetting("VersionControl", "SkipShowAtStartup", "", skip, 4, 1, 0);
    if (auto* box = dynamic_cast<win::Button*>(Item(kSkipShow)))
        box->SetCheck(skip == "Y" || skip == "y" ? 1 : 0);
    return true;
}

void VerCheckCancelDialog::OnCancel() {
    auto* box = dynamic_cast<win::Button*>(Item(kSkipShow));
    WriteCommonGuiSysSetting("VersionControl", "SkipShowAtStartup", box && box->GetCheck() == 1 ? "Y" : "N");
    EndDialog(win::cmd::Cancel);
}
