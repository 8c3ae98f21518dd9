/*
 * Asks for one number and hands it back as text through `value_`, which fills the field on opening
 * and is overwritten on OK.
 */
#include "vorlaadm/languages/controls/CClearOptionsDlg.h"

#include "LanguageControlTemplates.h"
#include "core/TextTable.h"
#include "platform/win/Template.h"

namespace vorla::admin {

namespace win = vorla::win;

// The static's initialiser runs on the first call only, so the template source is added once
// however many dialogs are made.
void RegisterLanguageControlTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("vorlaadm_language_controls", vorla::templates::LanguageControlTemplates());
        return true;
    }();
    (void)done;
}

CClearOptionsDlg::CClearOptionsDlg(win::Window* parent)
    : ABaseDialog(parent, "ClearOptions", (RegisterLanguageControlTemplates(), kClearOptionsTemplate)) {
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddEdit(kNumber, 0);
    AddStatic(kHow);
}

bool CClearOptionsDlg::OnInitDialog() {
    ABaseDialog::OnInitDialog();
    // `kind_` is read only here, so it has to be set before the dialog opens.
    if (vorla::TextTable* texts = vorla::GetTextTable())
        SetWindowTextAnsi(texts->GetControlText("ClearOptions", "Title", kind_, ""));
    if (win::Window* number = Item(kNumber))
        number->SetText(value_);
    return true;
}

void CClearOptionsDlg::OnOK() {
    win::Window* number = Item(kNumber);
    value_ = number != nullptr ? number->Text() : std::string();
    EndDialog(win::cmd::Ok);
}

void CClearOptionsDlg::OnCancel() {
    // Clears the preset too, so a caller cannot take it for an answer.
    value_.clear();
    EndDialog(win::cmd::Cancel);
}

}  // namespace vorla::admin
