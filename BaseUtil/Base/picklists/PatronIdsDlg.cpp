// A patron's additional identifiers.
#include "picklists/PatronIdsDlg.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/PickListText.h"
#include "requests/PatronRecordServices.h"
#include "requests/SessionServices.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C0157Request;
using vorla::requests::C0158Record;
using vorla::requests::C0158Request;
using vorla::requests::RequestResult;

namespace {
constexpr int kCodeEditTemplate = 1011;

struct IdLine {
    std::string keyType, keyData;
};
IdLine ParseIdLine(std::string_view text) {
    return {picklists::Field(text, 0, 2), picklists::Field(text, 2, 255)};
}
}  // namespace

const win::MessageMap& PatronIdsDlg::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kPatronIdNew, &PatronIdsDlg::OnNewId),
                                         win::MapCommand(kPatronIdUpdate, &PatronIdsDlg::OnUpdateId),
                                         win::MapCommand(kPatronIdDelete, &PatronIdsDlg::OnDeleteId),
                                         win::MapControl(win::notify::ListSelChange, kPatronIdsList,
                                                         &PatronIdsDlg::OnSelection),
                                     }};
    return map;
}

PatronIdsDlg::PatronIdsDlg(win::Window* parent, std::string_view library, std::string_view patronId, int& result)
    : AScreenDialog(parent, "BorIDsForm", 0, (RegisterPickListTemplates(), kPatronIdsTemplate)),
      library_(library),
      patronId_(patronId) {
    result = 0;
    RequestResult out;
    vorla::BeginServerWait();
    C0157Request::Instance().Execute(out, library_, patronId_);
    vorla::EndServerWait();
    if (out.status == 0) {
        vorla::BeginServerWait();
        vorla::requests::C0104Request::Instance().ExecuteAll(out, library_, "BOR-KEY-TYPE-FILTER", patronId_, 1);
        vorla::EndServerWait();
    }
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        result = out.status;
        return;
    }
    AddListBox(kPatronIdsList, false, true);
    AddStatic(6117);
    AddStatic(6230);
    AddStatic(6160);
    AddStatic(6260);
    AddStatic(6201);
    AddExpandEdit(kPatronIdKeyType, 2, kCodeEditTemplate, library_.c_str(), "BOR-KEY-TYPE-FILTER",
                  patronId_.c_str(), 1);
    AddEdit(kPatronIdKeyData, 255);
    AddExpandEdit(kPatronIdVerificationType, 2, kCodeEditTemplate, library_.c_str(), "BOR_ID_VER_TYPE", "");
    AddEdit(kPatronIdVerification, 20);
    AddExpandEdit(kPatronIdStatus, 2, kCodeEditTemplate, library_.c_str(), "BOR_ID_STATUS", "");
    AddButton(kPatronIdNew);
    AddButton(kPatronIdUpdate);
    AddButton(kPatronIdDelete);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

AListBox& PatronIdsDlg::List() {
    return *dynamic_cast<AListBox*>(GetControl(kPatronIdsList, BDLG_ALISTBOX));
}

bool PatronIdsDlg::OnInitDialog() {
    using namespace anchor;
    AnchorControl(*this, kPatronIdsList, Left | Right | Top | Bottom);
    for (int id : {6117, 6230, 6160, 6260, 6201, kPatronIdKeyType, kPatronIdVerificationType, kPatronIdVerification,
                   kPatronIdStatus}) {
        AnchorControl(*this, id, Left | Bottom);
    }
    AnchorControl(*this, kPatronIdKeyData, Left | Right | Bottom);
    for (int id : {kPatronIdNew, kPatronIdUpdate, kPatronIdDelete}) AnchorControl(*this, id, Right | Top);
    AnchorControl(*this, cmd::Cancel, Right | Bottom);
    AnchorControl(*this, cmd::Help, Right | Bottom);
    AnchorControl(*this, kDivider, Right | Top | Bottom);
    const bool r = AScreenDialog::OnInitDialog();
    if (vorla::TextTable* table = vorla::GetTextTable()) {
        // The administrator's text is a format only for the patron ID: any other
        // conversion in it gets nothing to read.
        std::string format = table->GetDialogText(Name(), "Title", "s");
        if (format.find("%s") == std::string::npos) format = "%s";
        SetWindowTextAnsi(vorla::FormatWithArgs(format, {patronId_}, 256));
    }
    FillList();
    List().SetCurSel(List().LineCount() > 0 ? 0 : -1);
    Select();
    if (!firstSelectionOk_) {
        EndDialog(cmd::Cancel);
    }
    return r;
}

void PatronIdsDlg::FillList() {
    AListBox& list = List();
    list.FreeLines();
    const auto items = C0157Request::Instance().Identifiers().All();
    if (!items.empty()) list.SetHeaderFormat(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) list.AddLine(items[i]);
}

int PatronIdsDlg::LoadList() {
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C0157Request::Instance().Execute(out, library_, patronId_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return out.status;
    }
    FillList();
    return 0;
}

void PatronIdsDlg::ClearFields() {
    for (int id : {kPatronIdKeyType, kPatronIdKeyData, kPatronIdVerificationType, kPatronIdVerification,
                   kPatronIdStatus}) {
        SetItemText(id, "");
    }
    storedVerification_.clear();
}

void PatronIdsDlg::SetKeyEditable(bool on) {
    for (int id : {kPatronIdKeyType, kPatronIdKeyData}) {
        if (win::Window* w = Item(id)) w->Enable(on);
    }
}

void PatronIdsDlg::OnSelection() {
    Select();
}

void PatronIdsDlg::Select() {
    firstSelectionOk_ = true;
    AListBox& list = List();
    std::string text;
    if (list.GetLineText(text, list.GetCurSel()) == 0) return;
    const IdLine line = ParseIdLine(text);
    ClearFields();
    ClearStatusText();
    RequestResult out;
    auto& request = C0158Request::Instance();
    vorla::BeginServerWait();
    request.Get(out, library_, line.keyType, line.keyData);
    vorla::EndServerWait();
    if (out.status != 0) {
        // The line's identifier was not read: the last line's DeleteID must not act on it
        // (it may be of type "00" or "01").
        if (win::Window* del = Item(kPatronIdDelete)) del->Enable(false);
        if (out.status >= 1 && out.status <= 5) firstSelectionOk_ = false;
        vorla::ShowRequestError(this, out, true);
        return;
    }
    const C0158Record& r = request.GetRecord();
    storedVerification_ = r.verification;
    const bool visible = vorla::requests::C0121Request::Instance().VerificationVisible();
    SetItemText(kPatronIdKeyType, r.keyType);
    SetItemText(kPatronIdKeyData, r.keyData);
    SetItemText(kPatronIdVerificationType, r.verificationType);
    SetItemText(kPatronIdVerification, visible ? r.verification : std::string(kMaskedVerification));
    SetItemText(kPatronIdStatus, r.status);
    list.SetFocus();
    SetKeyEditable(false);
    if (win::Window* del = Item(kPatronIdDelete)) del->Enable(r.keyType != "00" && r.keyType != "01");
}

void PatronIdsDlg::OnNewId() {
    SetKeyEditable(true);
    ClearFields();
    List().SetCurSel(-1);
    if (win::Window* type = Item(kPatronIdKeyType)) type->SetFocus();
}

void PatronIdsDlg::OnUpdateId() {
    C0158Record record;
    record.patronId = patronId_;
    record.keyType = ItemText(kPatronIdKeyType);
    record.keyData = ItemText(kPatronIdKeyData);
    record.verificationType = ItemText(kPatronIdVerificationType);
    const std::string verification = ItemText(kPatronIdVerification);
    record.verification = verification == kMaskedVerification ? storedVerification_ : verification;
    record.status = ItemText(kPatronIdStatus);
    AListBox& list = List();
    const int selected = list.GetCurSel();
    std::string text;
    const bool replace = list.GetLineText(text, selected) != 0;
    ClearStatusText();
    RequestResult out;
    auto& request = C0158Request::Instance();
    vorla::BeginServerWait();
    if (replace) {
        const IdLine line = ParseIdLine(text);
        request.Replace(out, library_, line.keyType, line.keyData, &record);
    } else {
        request.New(out, library_, record.keyType, record.keyData, &record);
    }
    vorla::EndServerWait();
    std::fill(record.verification.begin(), record.verification.end(), '\0');
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    if (LoadList() != 0) return;
    if (replace) {
        list.SetCurSel(selected < list.LineCount() ? selected : -1);
        Select();
        return;
    }
    for (int i = 0; i < list.LineCount(); ++i) {
        list.GetLineText(text, i);
        const IdLine line = ParseIdLine(text);
        if (line.keyType == record.keyType && line.keyData == record.keyData) {
            list.SetCurSel(i);
            SetKeyEditable(false);
            return;
        }
    }
    Select();
}

void PatronIdsDlg::OnDeleteId() {
    if (!ButtonUsable(*this, kPatronIdDelete)) return;
    AListBox& list = List();
    const int selected = list.GetCurSel();
    std::string text;
    if (list.GetLineText(text, selected) == 0) return;
    const IdLine line = ParseIdLine(text);
    if (line.keyType == "00" || line.keyType == "01") return;
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C0158Request::Instance().Delete(out, library_, line.keyType, line.keyData);
    vorla::EndServerWait();
    vorla::ShowServerMessage(this, out);
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    if (LoadList() != 0) return;
    list.SetCurSel(selected > 0 ? selected - 1 : -1);
    if (selected == 0) ClearFields();
    Select();
}

int RunPatronIdsDlg(win::Window* parent, std::string_view library, std::string_view patronId) {
    int failure = 0;
    PatronIdsDlg dlg(parent, library, patronId, failure);
    if (failure != 0) return picklists::kCancelled;
    const int result = dlg.DoModal();
    return result < 0 ? picklists::kCancelled : result;
}
