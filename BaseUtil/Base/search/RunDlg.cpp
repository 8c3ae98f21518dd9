// The run dialog of outside links.
#include "search/RunDlg.h"

#include "core/TextTable.h"
#include "platform/win/Controls.h"
#include "platform/win/ModalRunner.h"
#include "search/FindDlg.h"

using namespace vorla::win;

// Lets the user edit a command or pick a program with the file chooser, then writes the text into
// the caller's string. The constructor's comma expression registers the templates before the base
// class gets the template number. command_ is a reference, so the caller's string must outlive the
// dialog; only OnOK writes it, and any other way out leaves it unchanged. UpdateOk keeps OK
// disabled while the edit is empty.
RunDlg::RunDlg(Window* parent, std::string& command)
    : ABaseDialog(parent, "RunDlg", (RegisterSearchTemplates(), kRunDlgTemplate)), command_(command) {
    AddStatic(kLabel);
    AddEdit(kCommand, -kMaxCommand);
    AddButton(cmd::Ok);
    AddButton(kBrowse);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

bool RunDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Without a text table the label shows the bare command.
    std::string format = "%s";
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        format = table->GetControlText("RunDlg", "Static", "CommandLine", "s");
    }
    if (Window* label = Child(kLabel)) {
        label->SetText(vorla::FormatWithArgs(format, {command_}, 2 * kMaxCommand));
    }
    if (Window* edit = Child(kCommand)) {
        edit->SetText(command_);
    }
    UpdateOk();
    return r;
}

void RunDlg::UpdateOk() {
    Window* edit = Child(kCommand);
    if (Window* ok = Child(cmd::Ok)) {
        ok->Enable(edit != nullptr && !edit->Text().empty());
    }
}

void RunDlg::Browse() {
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::Open;
    request.owner = Handle();
    request.filter = "Programs|*|All Files (*.*)|*";
    request.executablesOnly = true;
    const std::optional<std::string> chosen = CurrentModalRunner().RunFileChooser(request);
    Window* edit = Child(kCommand);
    // The whole path: a bare file name would be looked for in the PATH folders.
    if (chosen && !chosen->empty() && edit != nullptr) {
        edit->SetText(*chosen);
        UpdateOk();
    }
    // The focus returns to the edit even when the chooser was cancelled.
    if (edit != nullptr) {
        edit->SetFocus();
    }
}

bool RunDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // The base class still sees an edit change, whereas a Browse click ends here.
    if (id == kCommand && code == notify::EditChange) {
        UpdateOk();
    } else if (id == kBrowse && code == notify::Clicked) {
        Window* browse = Child(kBrowse);
        if (browse != nullptr && browse->IsEnabled() && browse->IsVisible()) {
            Browse();
        }
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void RunDlg::OnOK() {
    Window* ok = Child(cmd::Ok);
    // Keeps an empty command from being accepted when OnOK is reached with the button disabled or
    // hidden.
    if (ok == nullptr || !ok->IsEnabled() || !ok->IsVisible()) {
        return;
    }
    if (Window* edit = Child(kCommand)) {
        command_ = edit->Text();  // the edit holds at most kMaxCommand characters
    }
    EndDialog(cmd::Ok);
}
