/*
 * Lets the user type or pick two file paths, with the public source and target strings holding the
 * result and the two edits mirroring them. Typed text flows from the edits into the strings
 * through OnCommand and TakeFields, while a chosen file flows the other way through Browse and
 * ShowFields. The showing_ flag keeps the second path from setting off the first.
 */
#include "vorlaadm/config/BrowseDlg.h"

#include <optional>

#include "core/ClientSettings.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalRunner.h"
#include "vorlaadm/config/PrintConfig.h"

namespace vorla::admin {

namespace win = vorla::win;

// The comma expression registers the templates before the base class is handed the template
// number.
BrowseDlg::BrowseDlg(win::Window* parent)
    : ABaseDialog(parent, "BrowseDlg", (RegisterAdminTemplates(), kBrowseDlgTemplate)) {
    AddStatic(kSourceLabel);
    AddStatic(kTargetLabel);
    AddButton(kBrowseSource);
    AddButton(kBrowseTarget);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
}

std::string BrowseDlg::StartDirectory() {
    std::string path;
    MakeProfileProgramPath(path, {"files", ""});
    // Trailing separators go, so "p/files/" becomes "p/files"; a path of nothing but separators
    // ends up empty and takes the fallback as well.
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path.empty() ? std::string("../Files/") : path;
}

bool BrowseDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    ShowFields();
    return true;
}

void BrowseDlg::ShowFields() {
    // The edits' change notices would take the other field back before it is shown.
    showing_ = true;
    if (win::Window* w = Item(kSource))
        w->SetText(source);
    if (win::Window* w = Item(kTarget))
        w->SetText(target);
    showing_ = false;
}

void BrowseDlg::TakeFields() {
    if (win::Window* w = Item(kSource))
        source = w->Text();
    if (win::Window* w = Item(kTarget))
        target = w->Text();
}

void BrowseDlg::Browse(std::string& field) {
    win::FileChooserRequest request;
    request.kind = win::FileChooserRequest::Kind::Open;
    request.owner = Handle();
    request.initialDirectory = StartDirectory();
    request.filter = "All Files (*.*)|*.*|Text Files (*.TXT)|*.TXT";
    const std::optional<std::string> chosen = win::ChooseFileToOpen(this, request);
    // A cancelled dialog leaves the field as it was.
    if (!chosen || chosen->empty())
        return;
    field = *chosen;
    ShowFields();
}

bool BrowseDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if ((id == kSource || id == kTarget) && code == win::notify::EditChange) {
        // The notice counts as handled even while the fields are being shown; only the copying is
        // skipped.
        if (!showing_)
            TakeFields();
        return true;
    }
    if (code == win::notify::Clicked && id == kBrowseSource) {
        Browse(source);
        return true;
    }
    if (code == win::notify::Clicked && id == kBrowseTarget) {
        Browse(target);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

}  // namespace vorla::admin
