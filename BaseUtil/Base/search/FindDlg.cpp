// The find-text dialog.
#include "search/FindDlg.h"

#include "SearchTemplates.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"

using namespace vorla::win;

void RegisterSearchTemplates() {
    static const bool done = [] {
        Templates().AddSource("search", vorla::templates::SearchTemplates());
        return true;
    }();
    (void)done;
}

FindDlg::FindDlg(Window* parent) : FindDlg(parent, FindDlgControls{}) {}

FindDlg::FindDlg(Window* parent, const FindDlgControls& controls)
    : ABaseDialog(parent, "FindDlg", (RegisterSearchTemplates(), controls.templateId)), ids_(controls) {
    if (ids_.label != 0)
        AddStatic(ids_.label);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddCheckBox(ids_.matchCase);
    AddCheckBox(ids_.wholeString);
    // The edit and the frame around the options are registered too, so that they follow
    // the dialog's reading direction with the rest.
    AddEdit(ids_.text, -ids_.textLimit);  // no full-text button beside a one-line search text
    if (ids_.options != 0)
        AddGroupBox(ids_.options);
}

bool FindDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Both options start off, whatever was chosen the last time.
    matchCase_ = 0;
    wholeString_ = 0;
    for (int id : {ids_.matchCase, ids_.wholeString}) {
        if (auto* b = dynamic_cast<Button*>(Child(id))) {
            b->SetCheck(0);
        }
    }
    if (Window* ok = Child(cmd::Ok)) {
        ok->Enable(!findText_.empty());
    }
    return r;
}

void FindDlg::CopyControls() {
    if (Window* e = Child(ids_.text)) {
        findText_ = e->Text();
    }
    if (auto* b = dynamic_cast<Button*>(Child(ids_.matchCase))) {
        matchCase_ = b->GetCheck() != 0 ? 1 : 0;
    }
    if (auto* b = dynamic_cast<Button*>(Child(ids_.wholeString))) {
        wholeString_ = b->GetCheck() != 0 ? 1 : 0;
    }
}

bool FindDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == ids_.text && code == notify::EditChange) {
        // Once typed into, FindNext stays usable; an empty text is the caller's to ignore.
        if (Window* ok = Child(cmd::Ok)) {
            ok->Enable(true);
        }
        CopyControls();
    } else if ((id == ids_.matchCase || id == ids_.wholeString) && code == notify::Clicked) {
        CopyControls();
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void FindDlg::OnOK() {
    Window* ok = Child(cmd::Ok);
    if (ok == nullptr || !ok->IsEnabled()) {
        return;
    }
    CopyControls();
    EndDialog(cmd::Ok);
}
