#include "norrel/partners/SupplierDialogs.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AWebBrowser2.h"
#include "norrel/partners/ActionDialogs.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Code(win::Window* control) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
        return combo->SelectedCode();
    return {};
}

void SelectCode(win::Window* control, const std::string& code) {
    if (auto* combo = dynamic_cast<AExpand_Combo*>(control))
        combo->SelectCode(code);
}

}  // namespace

// --- Copyright ----------------------------------------------------------------------------------

CopyrightDlg::CopyrightDlg(win::Window* parent, long number, std::string& status, std::string& note,
                           std::string& payment, std::string& approval)
    : AScreenDialog(parent, "CopyrightDlg", 0, (RegisterPartnerTemplates(), kTemplate)),
      number_(number),
      status_(status),
      note_(note),
      payment_(payment),
      approval_(approval) {
    AddBrowser(kBrowser);
    AddGroupBox(6328);
    AddStatic(6317);
    AddExpandCombo(kStatus, DeskLibrary().c_str(), "COPYRIGHT-STATUS", "", 0, AExpand_Combo::kNoFirstEntry);
    AddButton(kRecalculate);
    AddStatic(6430);
    AddEdit(kNote, static_cast<int>(kNoteLength));
    AddGroupBox(6320);
    AddStatic(6425);
    AddEdit(kApproval, static_cast<int>(kApprovalLength));
    AddStatic(6424);
    AddExpandCombo(kPayStatus, DeskLibrary().c_str(), "COPYRIGHT-PAY-STATUS", "", 0, AExpand_Combo::kNoFirstEntry);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel), 9}) AddButton(id);
}

std::string CopyrightDlg::StatusText(long status) { return status == 0 ? "00" : std::to_string(status); }

bool CopyrightDlg::OnInitDialog() {
    if (!AScreenDialog::OnInitDialog())
        return false;
    auto& request = C0870Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Copyright(result, DeskLibrary(), number_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        EndDialog(win::cmd::Cancel);
        return false;
    }
    const C0870Record& r = request.GetRecord();
    if (auto* browser = dynamic_cast<AWebBrowser2*>(GetControl(kBrowser, 0)))
        browser->ShowText(request.ReplyText());
    const std::string status = StatusText(r.copyrightStatus);
    SelectCode(Child(kStatus), status);
    SelectCode(Child(kPayStatus), Trimmed(r.copyrightPayment));
    if (win::Window* edit = Child(kApproval))
        edit->SetText(Trimmed(r.copyrightCode));
    const bool payable = Trimmed(r.statusCode) == "CLS" && status == "20";
    if (auto* edit = dynamic_cast<win::Edit*>(Child(kApproval)))
        edit->SetReadOnly(!payable);
    if (win::Window* combo = Child(kPayStatus))
        combo->Enable(payable);
    return true;
}

bool CopyrightDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kRecalculate && code == win::notify::Clicked) {
        OnRecalculate();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void CopyrightDlg::OnRecalculate() {
    if (!ButtonActive(*this, kRecalculate))
        return;
    auto& request = C0870Request::Instance();
    ClearStatusText();
    RequestResult result;
    BeginServerWait();
    request.Recalc(result, DeskLibrary(), number_);
    EndServerWait();
    if (result.status != 0) {
        ShowRequestError(this, result, true);
        return;
    }
    SelectCode(Child(kStatus), StatusText(request.GetRecord().copyrightStatus));
}

void CopyrightDlg::OnOK() {
    if (!ButtonActive(*this, win::cmd::Ok))
        return;
    status_ = Cut(Code(Child(kStatus)), 3);
    note_ = Cut(Child(kNote)->Text(), kNoteLength);
    payment_ = Cut(Code(Child(kPayStatus)), 1);
    approval_ = Cut(Child(kApproval)->Text(), kApprovalLength);
    EndDialog(win::cmd::Ok);
}

}  // namespace vorla::norrel
