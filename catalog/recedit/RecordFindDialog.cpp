#include "catalog/recedit/RecordFindDialog.h"

#include "RecordEditTemplates.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"

namespace vorla::catalog {

using namespace vorla::win;

namespace {

int RegisterTemplates() {
    static const bool done = [] {
        Templates().AddSource("recedit", vorla::templates::RecordEditTemplates());
        return true;
    }();
    (void)done;
    return 0;
}

}  // namespace

RecordFindDialog::RecordFindDialog(Window* owner, bool withReplace)
    : ABaseDialog(owner, withReplace ? "RecordReplaceDlg" : "RecordFindDlg",
                  (RegisterTemplates(), withReplace ? kReplaceTemplate : kFindTemplate)),
      owner_(owner),
      withReplace_(withReplace) {
    AddStatic(6100);
    AddEdit(kFindWhat, -kMaxText);
    AddCheckBox(kMatchCase);
    AddCheckBox(kWholeWord);
    AddButton(cmd::Ok);
    AddButton(cmd::Cancel);
    if (withReplace) {
        AddStatic(6102);
        AddEdit(kReplaceWith, -kMaxText);
        AddButton(kReplace);
        AddButton(kReplaceAll);
    } else {
        AddGroupBox(6108);
        AddRadioButton(kUp);
        AddRadioButton(kDown);
    }
}

bool RecordFindDialog::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // Empty texts, searching downward.
    if (auto* down = dynamic_cast<Button*>(Child(kDown)))
        down->SetCheck(1);
    return r;
}

void RecordFindDialog::Notify(bool findNext, bool replace, bool replaceAll, bool closing) {
    FindRequest r;
    if (Window* e = Child(kFindWhat))
        r.findWhat = e->Text();
    if (Window* e = Child(kReplaceWith))
        r.replaceWith = e->Text();
    if (auto* b = dynamic_cast<Button*>(Child(kMatchCase)))
        r.matchCase = b->GetCheck() != 0;
    if (auto* b = dynamic_cast<Button*>(Child(kWholeWord)))
        r.wholeWord = b->GetCheck() != 0;
    if (auto* b = dynamic_cast<Button*>(Child(kUp)))
        r.down = b->GetCheck() == 0;
    r.findNext = findNext;
    r.replace = replace;
    r.replaceAll = replaceAll;
    r.closing = closing;
    request_ = r;
    if (owner_ != nullptr && owner_->IsWindow())
        owner_->Send(kFindMessage, 0, reinterpret_cast<LParam>(&request_));
}

void RecordFindDialog::OnOK() {
    Notify(true, false, false, false);
}

void RecordFindDialog::OnCancel() {
    Notify(false, false, false, true);
    if (IsWindow())
        Destroy();
}

bool RecordFindDialog::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::Clicked && id == kReplace) {
        Notify(false, true, false, false);
        return true;
    }
    if (code == notify::Clicked && id == kReplaceAll) {
        Notify(false, false, true, false);
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

}  // namespace vorla::catalog
