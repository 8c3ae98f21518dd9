// The deletion note.
#include "pelvo/holds/DeletionNoteDialog.h"

#include "forms/fields/TextConversions.h"
#include "pelvo/holds/Holds.h"

namespace vorla::pelvo {

namespace cmd = vorla::win::cmd;

// RegisterHoldTemplates runs first through the comma operator, so the template is registered
// before the base constructor receives its number. The note is kept as a reference, so the
// caller's string must outlive the dialog.
DeletionNoteDialog::DeletionNoteDialog(vorla::win::Window* parent, std::string& note, std::string_view name)
    : ABaseDialog(parent, name, (RegisterHoldTemplates(), kTemplate)), note_(note) {
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddStatic(7135);
    AddButton(cmd::Ok);
    AddButton(cmd::Help);
}

DeletionNoteDialog::DeletionNoteDialog(vorla::win::Window* parent, std::string& note)
    : DeletionNoteDialog(parent, note, std::string_view("DeleteHoldNote")) {}

// The unnamed int only selects this overload; its value is ignored.
DeletionNoteDialog::DeletionNoteDialog(vorla::win::Window* parent, std::string& note, int)
    : DeletionNoteDialog(parent, note, std::string_view("DeleteBookingNote")) {}

void DeletionNoteDialog::OnOK() {
    // Without the edit control the note stays as it was, yet the dialog still ends with Ok.
    if (vorla::win::Window* edit = Item(kNote))
        note_ = CutUtf8(edit->Text(), kNoteLength);
    EndDialog(cmd::Ok);
}

int RunDeletionNoteDialog(vorla::win::Window* parent, std::string_view section, std::string& note) {
    // Every section name other than this one gets the hold request's dialog.
    if (section == "DeleteBookingNote") {
        DeletionNoteDialog dialog(parent, note, 1);
        return dialog.DoModal() == cmd::Ok ? 1 : 0;
    }
    DeletionNoteDialog dialog(parent, note);
    return dialog.DoModal() == cmd::Ok ? 1 : 0;
}

}  // namespace vorla::pelvo
