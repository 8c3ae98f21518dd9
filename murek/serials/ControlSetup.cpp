/*
 * Lets the user tick the sub-libraries that check-in is limited to and keeps the choice as one
 * string of codes in the acquisitions session. RefreshForm loads that string into the list, OnOK
 * writes the ticked codes back, and OnCancel throws the ticks away by running RefreshForm again.
 * The form keeps no copy of the choice; it remembers only the library its list source was last set
 * for. Without a library or a serial the list is emptied and the form disabled.
 */
#include "core/TextTable.h"
#include "forms/CheckLists.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialForms.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::murek {

namespace win = vorla::win;
using search::ControlUsable;

// The comma expression registers the serial templates before the base constructor receives the
// template number.
ControlSetup::ControlSetup() : ABaseFormView("ControlSetup", (RegisterSerialTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddExpandListCtrl(kList, "", "SUB-LIBRARY", "", 1, 1, -1);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateTexts(win::cmd::Ok);
}

void ControlSetup::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
}

void ControlSetup::OnInitialUpdate() {
    // Read before the base call, so that the screen set-up below runs on the first update only.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(0);
    ShowAltText1(win::cmd::Ok);
}

void ControlSetup::ClearForm() {
    SetFormEnabled(0);
    if (auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kList)))
        list->LoadFromText("");
}

void ControlSetup::RefreshForm() {
    SetFormEnabled(1);
    // The links stay off while the list is filled; both early returns skip ArmButtonLinks at the
    // end.
    SetButtonLinksEnabled(0);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr || !s->HasLibrary()) {
        ClearForm();
        return;
    }
    auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kList));
    if (list != nullptr && s->Library() != listLibrary_) {
        list->SetListSource(s->Library().c_str(), s->Library().c_str());
        listLibrary_ = s->Library();
    }
    if (!s->HasSerial()) {
        ClearForm();
        return;
    }
    if (list != nullptr) {
        // The prefix is tested with its blank: "ZZ " and a bare "ZZ" mean all, while a code such
        // as "ZZTOP" takes the other branch and is loaded as a code.
        const std::string& filter = s->CheckInFilter();
        // The "all" entry stands for every sub-library.
        if (filter.rfind("ZZ ", 0) == 0 || filter == "ZZ") {
            list->LoadFromText("");
            if (list->GetItemCount() > 0)
                list->SetCheck(0, true);
        } else {
            list->LoadFromText(filter);
        }
    }
    ArmButtonLinks();
}

void ControlSetup::OnOK() {
    if (!ControlUsable(*this, win::cmd::Ok))
        return;
    auto* session = GetAcquisitionsSession();
    auto* list = dynamic_cast<AExp_ListCtrl*>(Child(kList));
    if (session == nullptr || list == nullptr)
        return;
    // A tick on row 0 outweighs the ticks on other rows, and the stored "ZZ " is what RefreshForm
    // later recognises by its prefix.
    std::string codes = list->GetItemCount() > 0 && list->GetCheck(0) ? std::string("ZZ ") : list->GetCheckedCodes(-1);
    // Cut, the last code would name another sub-library: refused, the old choice kept.
    if (codes.size() > kFilterWidth) {
        ShowMessage(this, "CheckInFilterTooLong", "d", {static_cast<int>(kFilterWidth)});
        return;
    }
    session->SetCheckInFilter(codes);
    RefreshButtonLinks();
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
}

void ControlSetup::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    RefreshForm();
    if (HostedMode() == 0)
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 0);
}

bool ControlSetup::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        if (id == win::cmd::Ok) {
            OnOK();
            return true;
        }
        if (id == win::cmd::Cancel) {
            OnCancel();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

}  // namespace vorla::murek
