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

FindDlg::FindDlg(Window* parent) : ABaseDialog(parent, "FindDlg", (RegisterSearchTemplates(), kFindDlgTemplate)) {
    AddStatic(kLabel);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    AddCheckBox(kCase);
    AddCheckBox(kWholeString);
    // The edit and the frame around the options are registered too, so that they follow
    // the dialog's reading direction with the rest.
    AddEdit(kText, -kMaxFindText);  // no full-text button beside a one-line search text
    AddGroupBox(kOptions);
}

bool FindDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Both options start off, whatever was chosen the last time.
    matchCase_ = 0;
    wholeString_ = 0;
    for (int id : {kCase, kWholeString}) {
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
    if (Window* e = Child(kText)) {
        findText_ = e->Text();
    }
    if (auto* b = dynamic_cast<Button*>(Child(kCase))) {
        matchCase_ = b->GetCheck() != 0 ? 1 : 0;
    }
    if (auto* b = dynamic_cast<Button*>(Child(kWholeString))) {
        wholeString_ = b->GetCheck() != 0 ? 1 : 0;
    }
}

bool FindDlg::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kText && code == notify::EditChange) {
        // Once typed into, FindNext stays usable; an empty text is the caller's to ignore.
        if (Window* ok = Child(cmd::Ok)) {
            ok->Enable(true);
        }
        CopyControls();
    } else if ((id == kCase || id == kWholeString) && code == notify::Clicked) {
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
