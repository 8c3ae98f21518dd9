#include "services/jobmgr/JobMgrFileDialogs.h"

#include <filesystem>
#include <system_error>

#include "JobMgrFileTemplates.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ControlResizer.h"
#include "platform/win/Template.h"
#include "services/jobmgr/JobMgrFileLists.h"

namespace vorla::jobmgr {

namespace fs = std::filesystem;
namespace win = vorla::win;

namespace {

constexpr int kNameLength = 100;

std::string FieldText(ABaseDialog& dialog, int id) {
    win::Window* w = dialog.Item(id);
    return w != nullptr ? w->Text() : std::string();
}

void EnableItem(ABaseDialog& dialog, int id, bool on) {
    if (win::Window* w = dialog.Item(id))
        w->Enable(on);
}

void Anchor(ABaseDialog& dialog, int id, int code) {
    if (win::Window* w = dialog.Item(id))
        dialog.Resizer().AddControl(w, code, id);
}

}  // namespace

void RegisterJobMgrFileTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("jobmgr-files", vorla::templates::JobMgrFileTemplates());
        return true;
    }();
    (void)done;
}

bool LocalPrintFilePath(const std::string& library, const std::string& name, std::string& path) {
    path.clear();
    if (!IsPlainCode(library, 5) || !IsSafeFileName(name))
        return false;
    if (!MakeProfileProgramPath(path, {"files", library, "print", name})) {
        path.clear();
        return false;
    }
    return true;
}

// --- JobMgrRenameFile ----------------------------------------------------------------------------

JobMgrRenameFile::JobMgrRenameFile(win::Window* parent, const std::string& library, std::string& name)
    : ABaseDialog(parent, "JobMgrRenameFile", (RegisterJobMgrFileTemplates(), kTemplate)),
      library_(library),
      name_(name) {
    for (int id : {6822, 6820, 6823}) AddStatic(id);
    AddEdit(kLibrary, 5);
    AddEdit(kFrom, kNameLength);
    AddEdit(kTo, kNameLength);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

bool JobMgrRenameFile::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* w = Item(kLibrary))
        w->SetText(library_);
    if (win::Window* w = Item(kFrom))
        w->SetText(name_);
    UpdateOk();
    return r;
}

bool JobMgrRenameFile::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kTo && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    if (id == kOk && code == win::notify::Clicked) {
        win::Window* ok = Item(kOk);
        if (ok != nullptr && ok->IsEnabled())
            OnRename();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void JobMgrRenameFile::UpdateOk() {
    EnableItem(*this, kOk, !FieldText(*this, kTo).empty());
}

void JobMgrRenameFile::OnRename() {
    const std::string target = FieldText(*this, kTo).substr(0, kNameLength);
    std::string from, to;
    if (!LocalPrintFilePath(library_, target, to)) {
        ShowMessage(this, "IllegalFileName", "s", {target});
        return;
    }
    if (!LocalPrintFilePath(library_, name_, from)) {
        ShowMessage(this, "IllegalFileName", "s", {name_});
        return;
    }
    std::error_code ec;
    if (!fs::exists(from, ec)) {
        ShowMessage(this, "NotFoundLclFile", "s", {from});
        return;
    }
    // A rename never replaces a file: the name must be free.
    if (fs::exists(fs::symlink_status(to, ec))) {
        ShowMessage(this, "AlreadyExistsLclFile", "s", {to});
        return;
    }
    fs::rename(from, to, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory)
            ShowMessage(this, "NotFoundLclFile", "s", {from});
        else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
            ShowMessage(this, "PermissionDeniedLclFile", "s", {to});
        else if (ec == std::errc::file_exists)
            ShowMessage(this, "AlreadyExistsLclFile", "s", {to});
        return;
    }
    name_ = target;
    EndDialog(win::cmd::Ok);
}

// --- JobMgrRmtLclDialog --------------------------------------------------------------------------

JobMgrRmtLclDialog::JobMgrRmtLclDialog(win::Window* parent, const std::string& library,
                                       const std::string& remoteName, std::string& localName)
    : ABaseDialog(parent, "JobMgrRmtLclDialog", (RegisterJobMgrFileTemplates(), kTemplate)),
      library_(library),
      remoteName_(remoteName),
      localName_(localName) {
    if (localName_.empty())
        localName_ = remoteName_.substr(0, kNameLength);
    AddStatic(6740);
    AddStatic(6830);
    AddEdit(kRemote, kNameLength);
    AddEdit(kLocal, kNameLength);
    AddButton(kOk);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

bool JobMgrRmtLclDialog::OnInitDialog() {
    using namespace anchor;
    Anchor(*this, 6740, Left | Top);
    Anchor(*this, 6830, Left | Top);
    Anchor(*this, kRemote, Left | Right | Top);
    Anchor(*this, kLocal, Left | Right | Top);
    Anchor(*this, kOk, Right | Top);
    Anchor(*this, win::cmd::Cancel, Right | Bottom);
    Anchor(*this, win::cmd::Help, Right | Bottom);
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* w = Item(kRemote))
        w->SetText(remoteName_);
    if (win::Window* w = Item(kLocal))
        w->SetText(localName_);
    UpdateOk();
    return r;
}

bool JobMgrRmtLclDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kLocal && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    if (id == kOk && code == win::notify::Clicked) {
        win::Window* ok = Item(kOk);
        if (ok != nullptr && ok->IsEnabled())
            OnAccept();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void JobMgrRmtLclDialog::UpdateOk() {
    EnableItem(*this, kOk, !FieldText(*this, kRemote).empty() && !FieldText(*this, kLocal).empty());
}

void JobMgrRmtLclDialog::OnAccept() {
    const std::string name = FieldText(*this, kLocal).substr(0, kNameLength);
    std::string path;
    if (!LocalPrintFilePath(library_, name, path)) {
        ShowMessage(this, "IllegalFileName", "s", {name});
        return;
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec)) &&
        ShowMessageAnswer(this, "ConfirmOverwriteLclFile", "s", {path}) != win::cmd::Yes)
        return;
    localName_ = name;
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::jobmgr
