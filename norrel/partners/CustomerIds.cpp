// The customer-account list and the account form.
#include "norrel/partners/CustomerIds.h"

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PartnerFormText.h"
#include "norrel/partners/requests/PartnerServices.h"
#include "picklists/PartnerStaffListDlg.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// Overwrites a secret before its memory is let go.
void Wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

constexpr int kFieldIds[] = {CustomerIDExpand::kCustomerId, CustomerIDExpand::kName, CustomerIDExpand::kUserCode,
                             CustomerIDExpand::kPartner,    CustomerIDExpand::kEmail, CustomerIDExpand::kPhone,
                             CustomerIDExpand::kPassword};

}  // namespace

CustomerIdKey ReadCustomerIdKey(std::string_view line) {
    CustomerIdLine parsed;
    ParseCustomerIdLine(parsed, std::string(line).c_str());
    return {Trimmed(parsed.text0), Trimmed(parsed.text20), Trimmed(parsed.text40)};
}

// --- CustomerID ----------------------------------------------------------------------------------

CustomerID::CustomerID() : ABaseFormView("CustomerID", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kNew);
    AddButton(kDelete);
}

AListBox& CustomerID::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

void CustomerID::LinkDetail(win::Window* view) {
    detail_ = dynamic_cast<CustomerIDExpand*>(view);
    if (detail_ != nullptr)
        detail_->SetListView(this);
}

void CustomerID::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void CustomerID::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDelete}) Resizer().AddControl(Child(id), 6, id);
}

bool CustomerID::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelection();
        return true;
    }
    if (code == win::notify::Clicked && id == kNew) {
        OnNew();
        return true;
    }
    if (code == win::notify::Clicked && id == kDelete) {
        OnDelete();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

bool CustomerID::ListAccounts(const std::string& unit) {
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0885Request::Instance().List(out, DeskLibrary(), unit);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

void CustomerID::Fill() {
    AListBox& list = List();
    list.FreeLines();
    const auto entries = C0885Request::Instance().Entries().All();
    if (!entries.empty())
        list.SetHeaderFormat(entries.front());
    for (std::size_t i = 1; i < entries.size(); ++i) list.AddLine(entries[i]);
    if (list.LineCount() > 0)
        list.SetCurSel(0);
}

void CustomerID::ClearList() {
    List().FreeLines();
    OnSelection();
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

void CustomerID::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView("", "", 1);
    if (DeskLibrary().empty() || DeskUnit().empty() || !ListAccounts(DeskUnit())) {
        ClearList();
        return;
    }
    Fill();
    OnSelection();
}

void CustomerID::OnSelection() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    if (selected < 0) {
        key_ = {};
    } else {
        std::string text;
        list.GetLineText(text, selected);
        key_ = ReadCustomerIdKey(text);
    }
    EnableControl(kDelete, selected >= 0);
    if (detail_ != nullptr)
        detail_->ShowEntry(key_);
}

void CustomerID::OnNew() {
    if (!search::ControlUsable(*this, kNew) || detail_ == nullptr)
        return;
    if (detail_->StartNew({DeskUnit(), {}, {}}) != 0)
        SetFormEnabled(0);
}

void CustomerID::OnDelete() {
    if (!search::ControlUsable(*this, kDelete) || key_.customerId.empty())
        return;
    // Only Yes deletes: No and a closed box keep the account.
    if (ShowMessageAnswer(this, "DeleteConfirmation", "") != win::cmd::Yes)
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0885Request::Instance().Delete(out, DeskLibrary(), key_.unit, key_.partner, key_.customerId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (!ListAccounts(DeskUnit())) {
        ClearList();
        return;
    }
    Fill();
    OnSelection();
}

void CustomerID::ReloadAt(const CustomerIdKey& key) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (key.customerId.empty()) {
        OnSelection();
        List().SetFocus();
        return;
    }
    if (!ListAccounts(key.unit)) {
        ClearList();
        return;
    }
    Fill();
    AListBox& list = List();
    for (int i = 0; i < list.LineCount(); ++i) {
        std::string text;
        list.GetLineText(text, i);
        if (ReadCustomerIdKey(text) == key) {
            list.SetCurSel(i);
            break;
        }
    }
    OnSelection();
}

// --- CustomerIDExpand ----------------------------------------------------------------------------

CustomerIDExpand::CustomerIDExpand()
    : ABaseFormView("CustomerIDExpand", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddEdit(kCustomerId, 20);
    AddEdit(kName, 50);
    AddEdit(kUserCode, 20);
    AddEdit(kPartner, 20);
    AddBitmapButton(kPartnerList);
    AddMailerEdit(kEmail, 60);
    AddEdit(kPhone, 20);
    AddEdit(kPassword, 20);
    for (int id : kFieldIds)
        if (id != kPartnerList)
            AddStatic(id + 1000);
    AddButton(kOk);
    AddButton(kCancel);
    SetControlPosition(kCustomerId, 1);
    SetControlPosition(kName, 2);
    SetControlPosition(kPartner, 3);
    AddButtonLink(0, kOk, kCancel);
}

void CustomerIDExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<CustomerID*>(view);
    if (list_ != nullptr)
        list_->SetDetailView(this);
}

void CustomerIDExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    SetUpdateAddTexts(kOk);
    ShowScreen(FirstScreen());
    SetFormEnabled(0);
}

void CustomerIDExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(kOk), int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool CustomerIDExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOk: OnOk(); return true;
        case kCancel: OnCancel(); return true;
        case kPartnerList: OnPartnerList(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void CustomerIDExpand::SetKeyFieldsEnabled(bool enable) {
    for (int id : {int(kCustomerId), int(kPartner), int(kPartnerList)}) EnableControl(id, enable);
}

void CustomerIDExpand::EmptyFields() {
    for (int id : kFieldIds) PutText(*this, id, "");
}

void CustomerIDExpand::ShowFields(bool withPassword) {
    C0885Record& r = C0885Request::Instance().GetRecord();
    PutText(*this, kCustomerId, r.customerId);
    PutText(*this, kName, r.name);
    PutText(*this, kUserCode, r.userCode);
    PutText(*this, kPartner, r.partnerCode);
    PutText(*this, kEmail, r.email);
    PutText(*this, kPhone, r.phone);
    if (withPassword)
        PutText(*this, kPassword, r.password);
    Wipe(r.password);
}

void CustomerIDExpand::ClearForm() {
    ShowModeText(0);
    EmptyFields();
    if (IsInitialised())
        ShowAltText1(kOk);
    SetFormEnabled(0);
}

int CustomerIDExpand::ShowEntry(const CustomerIdKey& key) {
    SetFormEnabled(1);
    key_ = key;
    if (DeskLibrary().empty() || DeskUnit().empty() || key.customerId.empty()) {
        ClearForm();
        return 0;
    }
    SetKeyFieldsEnabled(false);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0885Request::Instance().Get(out, DeskLibrary(), key.unit, key.partner, key.customerId);
    EndServerWait();
    if (out.status != 0) {
        Wipe(C0885Request::Instance().GetRecord().password);
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(0);
    ShowAltText1(kOk);
    ShowModeText(1);
    mode_ = kEdit;
    ShowFields(true);
    ArmButtonLinks();
    return 1;
}

int CustomerIDExpand::StartNew(const CustomerIdKey& key) {
    SetFormEnabled(1);
    key_ = key;
    mode_ = kAdd;
    SetButtonLinksEnabled(1);
    SetKeyFieldsEnabled(true);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    ShowModeText(2);
    EmptyFields();
    ShowAltText2(kOk);
    return 1;
}

void CustomerIDExpand::OnOk() {
    if (!search::ControlUsable(*this, kOk))
        return;
    auto& request = C0885Request::Instance();
    C0885Record& r = request.GetRecord();
    r.customerId = search::CutWhole(FieldText(*this, kCustomerId), 50);
    r.name = search::CutWhole(FieldText(*this, kName), 100);
    r.email = search::CutWhole(FieldText(*this, kEmail), 60);
    r.phone = search::CutWhole(FieldText(*this, kPhone), 20);
    r.partnerCode = search::CutWhole(FieldText(*this, kPartner), 20);
    std::string password = FieldText(*this, kPassword);
    r.password = search::CutWhole(password, 20);
    Wipe(password);
    r.userCode = search::CutWhole(FieldText(*this, kUserCode), 20);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    if (mode_ == kEdit) {
        request.Update(out, DeskLibrary(), key_.unit, key_.partner, key_.customerId);
    } else {
        request.Add(out, DeskLibrary(), key_.unit);
        key_.partner = Trimmed(r.partnerCode);
        key_.customerId = Trimmed(r.customerId);
    }
    EndServerWait();
    // The password went out with the call; the copy in the record goes now.
    Wipe(r.password);
    if (out.status == 20) {
        ShowFields(false);
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAt(key_);
}

void CustomerIDExpand::OnCancel() {
    if (!search::ControlUsable(*this, kCancel))
        return;
    if (mode_ == kEdit) {
        ShowEntry(key_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAt({});
}

void CustomerIDExpand::OnPartnerList() {
    if (!search::ControlUsable(*this, kPartnerList))
        return;
    std::string code, name, third;
    int created = 0;
    PartnerListDlg dialog(this, DeskLibrary(), &code, &name, &third, created, 0, false);
    if (created != 0)
        return;
    dialog.OpenBeside(Child(kPartner));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    PutText(*this, kPartner, search::CutWhole(Trimmed(code), 20));
    Send(win::msg::ValueChanged, static_cast<win::WParam>(kPartner), 0);
}

void RegisterCustomerIdViews() {
    RegisterDeskView("CustomerID", DeskViewMaker<CustomerID>());
    RegisterDeskView("CustomerIDExpand", DeskViewMaker<CustomerIDExpand>());
}

}  // namespace vorla::norrel
