/*
 * Runs the deletion check on the server and shows its findings in a modal list that ends in
 * confirmation or refusal. The constructor sends the request and keeps no copy of the answer:
 * OnInitDialog reads it back from the shared C0209Request instance, so no other C0209 call may
 * come between the two. RunCheckDeleteErrors joins the steps and opens the dialog only when the
 * fetch succeeded.
 */
#include "catalog/records/convert/CheckDeleteErrorsDialog.h"

#include "ConvertTemplates.h"
#include "catalog/records/requests/CheckMessageRequest.h"
#include "commands/HelpTopics.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/win/Template.h"

namespace vorla::catalog {

namespace win = vorla::win;

namespace {

// Called in the base class's initializer, so the templates are registered before ABaseDialog
// receives the id; the static makes later dialogs skip the registration.
int RegisterTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("convert", vorla::templates::ConvertTemplates());
        return true;
    }();
    (void)done;
    return CheckDeleteErrorsDialog::kTemplate;
}

}  // namespace

CheckDeleteErrorsDialog::CheckDeleteErrorsDialog(win::Window* parent, const std::string& library,
                                                 const std::string& recordKey, const std::vector<long>& errorLines,
                                                 const std::string& errorText1, const std::string& errorText2,
                                                 int& status)
    : ABaseDialog(parent, "CheckDeleteErrors", RegisterTemplates()) {
    status = 0;
    RequestResult out;
    BeginServerWait();
    C0209Request::Instance().Execute(out, library.substr(0, 5), recordKey, errorLines, errorText1, errorText2);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        // No controls are added on this path, so a caller that sees a status other than 0 must not
        // run the dialog.
        status = out.status;
        return;
    }
    AddListBox(kList);
    AddButton(kHidden);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButton(win::cmd::Help);
}

CheckDeleteErrorsDialog::~CheckDeleteErrorsDialog() = default;

AListBox& CheckDeleteErrorsDialog::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

bool CheckDeleteErrorsDialog::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog())
        return false;
    if (win::Window* hidden = Item(kHidden))
        hidden->Show(false);
    const C0209Request& check = C0209Request::Instance();
    const auto& messages = check.Messages();
    if (!messages.empty()) {
        List().SetHeaderFormat(messages.front());
        // Message 0 went into the header, so three messages give two lines.
        for (std::size_t i = 1; i < messages.size(); ++i)
            List().AddLine(messages[i]);
    }
    // Taken even when there are no messages, so an answer with the flag alone still withholds OK.
    blocking_ = check.MessageFlag();
    if (blocking_)
        if (win::Window* ok = Item(win::cmd::Ok))
            ok->Show(false);
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    return true;
}

void CheckDeleteErrorsDialog::OnOK() {
    // A blocked deletion is never confirmed, not even by Enter.
    if (blocking_)
        return;
    ABaseDialog::OnOK();
}

void CheckDeleteErrorsDialog::ShowHelpTopic() {
    ::ShowHelpTopic("CheckDocErrors");
}

int RunCheckDeleteErrors(win::Window* parent, const std::string& library, const std::string& recordKey,
                         const std::vector<long>& errorLines, const std::string& errorText1,
                         const std::string& errorText2) {
    int status = 0;
    CheckDeleteErrorsDialog dialog(parent, library, recordKey, errorLines, errorText1, errorText2, status);
    // Cancel stands for the failed fetch, so callers need to test only for OK.
    if (status != 0)
        return win::cmd::Cancel;
    return dialog.DoModal();
}

}  // namespace vorla::catalog
