// The refusal note.
#include "pelvo/holds/RequestNoteDlg.h"

#include "core/TextTable.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/holds/Holds.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "platform/win/Styles.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

// Edits one note in a dialog whose texts come from the given section. The caller's string fills
// the edit when the dialog opens and is overwritten only by OK, so Cancel leaves it as it was. The
// limit counts UTF-8 bytes and is applied on the way in and on the way out.
RequestNoteDlg::RequestNoteDlg(win::Window* parent, std::string_view section, std::string titleArgument,
                               std::string& note, std::size_t maxBytes, bool upperCase)
    : ABaseDialog(parent, section, (RegisterHoldTemplates(), kTemplate)),
      titleArgument_(std::move(titleArgument)),
      note_(note),
      maxBytes_(maxBytes),
      upperCase_(upperCase) {
    AddStatic(kTitle);
    // The edit counts its limit in the bytes of the text's UTF-8 form.
    AddEdit(kNote, static_cast<int>(maxBytes_));
    for (int id : {cmd::Ok, cmd::Cancel, cmd::Help})
        AddButton(id);
}

bool RequestNoteDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, cmd::Ok, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kNote, Left | Right | Top);
    AnchorControl(*this, kTitle, Left | Right | Top);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    // The anchors are set before this call and the edit is filled after it.
    const bool r = ABaseDialog::OnInitDialog();
    if (win::Window* edit = Item(kNote)) {
        // The style is set or removed explicitly, so the result does not depend on what the
        // template gives the edit.
        if (upperCase_)
            edit->ModifyStyle(0, win::style::EditUpperCase);
        else
            edit->ModifyStyle(win::style::EditUpperCase, 0);
        edit->SetText(CutUtf8(note_, maxBytes_));
    }
    if (TextTable* table = GetTextTable()) {
        const std::string format = table->GetDialogText(Name(), "Title", "s");
        // Without a title text in the table, the window keeps the title it already has.
        if (!format.empty())
            SetWindowTextAnsi(FormatWithArgs(format, {titleArgument_}, 512));
    }
    return r;
}

// The note is stored before EndDialog, so it is ready when DoModal returns. A 10-byte limit holds
// ten ASCII letters but only five two-byte ones such as é.
void RequestNoteDlg::OnOK() {
    if (win::Window* edit = Item(kNote))
        note_ = CutUtf8(edit->Text(), maxBytes_);
    EndDialog(cmd::Ok);
}

int RunRequestNoteDlg(win::Window* parent, std::string_view section, const std::string& titleArgument,
                      std::string& note, std::size_t maxBytes, bool upperCase) {
    RequestNoteDlg dlg(parent, section, titleArgument, note, maxBytes, upperCase);
    return dlg.DoModal();
}

}  // namespace vorla::pelvo
