// The protocol unit list and the protocol unit form.
#include "norrel/partners/ApduViews.h"

#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "norrel/partners/InterlibraryDesk.h"
#include "norrel/partners/PartnerAdmin.h"
#include "norrel/partners/PartnerFormText.h"
#include "norrel/partners/requests/MessageServices.h"
#include "picklists/PartnerStaffListDlg.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::norrel {

namespace win = vorla::win;
using requests::RequestResult;

namespace {

// The number is read by parsing the whole line, and the copy into a std::string gives the parser
// the terminating null that a string_view does not promise. OnSelection and the search in ReloadAt
// both use this, so they compare the same number.
long NumberOf(std::string_view line) {
    ApduLine parsed;
    ParseApduLine(parsed, std::string(line).c_str());
    return parsed.number0;
}
// Both parts are needed: with either one blank, RefreshForm and ShowApdu clear their form instead
// of asking the server.
bool HasUnit() { return !DeskLibrary().empty() && !DeskUnit().empty(); }

}  // namespace

std::string ApduShownText(std::string_view text) {
    // The cut comes before the line ends are rewritten, so the limit counts the characters as
    // received.
    const std::string cut = search::CutWhole(text, kApduTextLimit);
    // Line ends as an edit pane shows them; the text is never read as markup.
    std::string out;
    // Only a starting size: each carriage return added below makes the result longer than the cut
    // text.
    out.reserve(cut.size());
    for (std::size_t i = 0; i < cut.size(); ++i) {
        // A line feed gains a carriage return only when it lacks one: "a\nb" becomes "a\r\nb",
        // while "a\r\nb" stays as it is. The test for position 0 keeps the look back from reading
        // before the text.
        if (cut[i] == '\n' && (i == 0 || cut[i - 1] != '\r'))
            out += '\r';
        out += cut[i];
    }
    return out;
}

// --- APDU -----------------------------------------------------------------------------------------

APDU::APDU() : ABaseFormView("APDU", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddStatic(kCount);
    AddStatic(kSortLabel);
    AddListBox(kList);
    AddExpandCombo(kSort, "", "APDU-SORT-TYPE", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    // The saved order is only held here; RefreshForm selects it in the combo once the library is
    // known.
    ReadProgramGuiSysSetting("APDUList", "SortType", "", sortType_, 21, 0, 0);
}

// Written when the view goes, so the last order taken by OnSortChange is the one the next APDU
// view starts with.
APDU::~APDU() { WriteProgramGuiSysSetting("APDUList", "SortType", sortType_); }

AListBox& APDU::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

// The link is made in both directions, so that an update in the detail form can come back through
// ReloadAt. A window of another type leaves detail_ null, which is why its users test it first.
void APDU::LinkDetail(win::Window* view) {
    detail_ = dynamic_cast<APDUExpand*>(view);
    if (detail_ != nullptr)
        detail_->SetListView(this);
}

void APDU::OnInitialUpdate() {
    // Taken before the base call, so that the setup below runs on the first call only and later
    // calls do no more than the base class does.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // The list's owner data is the same C0880 instance that Fetch filters and loads.
    List().SetOwnerData(&C0880Request::Instance());
}

void APDU::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    Resizer().AddControl(Child(kCount), 7, kCount);
    // Above the list: kept in place, not dropped into the growing list.
    for (int id : {kSortLabel, kSort}) Resizer().AddControl(Child(id), 5, id);
}

bool APDU::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelection();
        return true;
    }
    if (id == kSort && code == win::notify::ComboSelChange) {
        OnSortChange();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The detail form is cleared along with the lines, so that no unit of the former list stays open
// for an update.
void APDU::ClearList() {
    List().FreeLines();
    number_ = 0;
    PutText(*this, kCount, "");
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

// Loads the first page with the desk's library, unit and sort order. It returns false after
// clearing the list. On success the detail form is not touched, so the callers go on to
// OnSelection.
bool APDU::Fetch() {
    auto& request = C0880Request::Instance();
    request.SetFilter(DeskLibrary(), DeskUnit(), sortType_);
    HideBubbleMessage();
    // A failed list clears this list only; the request selections stay as they are.
    if (search::LoadFirstPage(*this, request, true) != 0) {
        ClearList();
        return false;
    }
    AListBox& list = List();
    search::ShowLoadedList(list, request, search::ListFill::kPlaceholders, request.SelectedPosition());
    if (list.GetCurSel() >= 0) {
        const int selected = list.GetCurSel();
        // The list was filled with placeholders, and OnSelection gives up on a line that is still
        // empty. The page of the selected line is therefore loaded at once, and the selection is
        // put back if loading moved it.
        search::LoadPlaceholderPages(this, list, {selected});
        if (list.GetCurSel() != selected)
            list.SetCurSel(selected);
    }
    if (TextTable* texts = GetTextTable())
        PutText(*this, kCount,
                FormatWithArgs(texts->GetControlText(Name(), "Static", "NoRequests", "d"), {request.Total()}, 200));
    return true;
}

void APDU::RefreshForm() {
    SetFormEnabled(1);
    SendToNavigationView("", "", 1);
    // Without a library and a unit there is nothing to ask for, so the refresh ends before the
    // sort combo and the server are used.
    if (!HasUnit()) {
        ClearList();
        return;
    }
    if (auto* sort = dynamic_cast<AExpand_Combo*>(Child(kSort))) {
        const std::string library = DeskLibrary();
        // The entries depend on the library, so the source is set before a code is selected.
        sort->SetListSource(nullptr, library.c_str());
        // A saved sort the table lacks is kept (as a temporary entry) and sent.
        if (!sortType_.empty())
            sort->SelectCode(sortType_);
        else
            sort->SetCurSel(0);
    }
    // Called directly to read the combo back, fetch the list and show the selected unit, just as
    // after a choice by the user. When no order was saved, this is where the first entry's code
    // gets into sortType_.
    OnSortChange();
}

void APDU::OnSortChange() {
    if (auto* sort = dynamic_cast<AExpand_Combo*>(Child(kSort)))
        sortType_ = search::CutWhole(sort->SelectedCode(), 20);
    // A failed Fetch has already cleared the list and the detail form, so there is no selection to
    // show.
    if (Fetch())
        OnSelection();
}

void APDU::OnSelection() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    // Reset first, so that no path below leaves the number of an earlier line behind.
    number_ = 0;
    if (list.LineCount() > 0 && selected >= 0) {
        // A line not loaded yet has no number to read: the detail form stays as it is and
        // Selected() gives 0.
        if (list.IsEmptyLine(selected))
            return;
        number_ = NumberOf(search::LineKeyText(list, selected));
    }
    // With nothing selected this passes 0, which makes ShowApdu clear its form.
    if (detail_ != nullptr)
        detail_->ShowApdu(number_);
}

void APDU::ReloadAt(long number) {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    // Cancel comes here with 0: the list is not fetched again, only the selected unit is shown
    // anew and the focus goes back to the list.
    if (number == 0) {
        OnSelection();
        List().SetFocus();
        return;
    }
    if (!Fetch())
        return;
    // The unit's line, its page fetched when it is not loaded yet; the first line when gone.
    search::PositionOnKey(this, List(), [number](std::string_view key) { return NumberOf(key) == number; });
    // The fetch may have moved the unit, so number_ and the detail form are set from the line now
    // selected.
    OnSelection();
}

// --- APDUExpand ----------------------------------------------------------------------------------

APDUExpand::APDUExpand() : ABaseFormView("APDUExpand", (RegisterPartnerAdminTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    for (int id : {kStatusLabel, kResponderLabel, kRequesterLabel}) AddStatic(id);
    AddExpandCombo(kStatus, "", "APDU-STATUS", nullptr, 0, AExpand_Combo::kNoFirstEntry);
    AddEdit(kResponder, 20);
    AddEdit(kRequester, 20);
    AddBitmapButton(kResponderSearch);
    AddBitmapButton(kRequesterSearch);
    AddEdit(kText, static_cast<int>(kApduTextLimit));
    AddButton(kOk);
    AddButton(kCancel);
    // These numbers are the positions GoPosition works with when a reply of status 20 names a
    // field.
    SetControlPosition(kStatus, 0);
    SetControlPosition(kResponder, 1);
    SetControlPosition(kRequester, 3);
    AddButtonLink(0, kOk, kCancel);
}

// The counterpart of LinkDetail: whichever side is linked first, both pointers get set.
void APDUExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<APDU*>(view);
    if (list_ != nullptr)
        list_->SetDetailView(this);
}

void APDUExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    SetUpdateAddTexts(kOk);
    ShowScreen(FirstScreen());
    // The form stays disabled until ShowApdu is called for a unit.
    SetFormEnabled(0);
}

void APDUExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kText), 15, kText);
    for (int id : {int(kOk), int(kCancel)}) Resizer().AddControl(Child(id), 6, id);
}

bool APDUExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
        case kOk: OnOk(); return true;
        case kCancel: OnCancel(); return true;
        case kResponderSearch: OnPartnerSearch(kResponder); return true;
        case kRequesterSearch: OnPartnerSearch(kRequester); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Shows whatever the shared C0881 record holds at the moment, so that record must be read, filled
// or cleared before the call.
void APDUExpand::ShowFields() {
    const C0881Record& r = C0881Request::Instance().GetRecord();
    PutText(*this, kResponder, r.responder);
    PutText(*this, kRequester, r.requester);
    if (auto* status = dynamic_cast<AExpand_Combo*>(Child(kStatus)))
        status->SelectCode(r.status);
    shown_ = ApduShownText(r.unitText);
    PutText(*this, kText, shown_);
}

void APDUExpand::ClearForm() {
    ShowModeText(0);
    mode_ = 0;
    // The shared record is emptied before ShowFields, which then blanks the controls by the same
    // path that fills them.
    C0881Request::Instance().GetRecord().Clear();
    ShowFields();
    // The list can clear this form at a time when it is not initialised yet; the button text is
    // left alone then.
    if (IsInitialised())
        ShowAltText1(kOk);
    SetFormEnabled(0);
}

// Reads one unit and shows it. The result is 1 when a unit is on the form, which includes a reply
// of status 20, and 0 when the form was cleared.
int APDUExpand::ShowApdu(long number) {
    SetFormEnabled(1);
    number_ = number;
    if (!HasUnit() || number == 0) {
        ClearForm();
        return 0;
    }
    // The links of OK and Cancel are off while the fields are being filled. They are armed again
    // at the end, after a read with status 0.
    SetButtonLinksEnabled(0);
    ShowAltText1(kOk);
    ShowModeText(1);
    mode_ = 1;
    // The status entries of this library must be in place before ShowFields selects the unit's
    // code.
    if (auto* status = dynamic_cast<AExpand_Combo*>(Child(kStatus)))
        status->SetListSource(nullptr, DeskLibrary().c_str());
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0881Request::Instance().Get(out, DeskLibrary(), number);
    EndServerWait();
    if (out.status != 0 && out.status != 20) {
        // A failed read is shown; no stale or blank unit is left to update.
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    ShowFields();
    if (out.status == 20) {
        GoPosition(out.errorNumber, out.errorText);
        return 1;
    }
    ArmButtonLinks();
    return 1;
}

void APDUExpand::OnOk() {
    if (!search::ControlUsable(*this, kOk))
        return;
    C0881Record& r = C0881Request::Instance().GetRecord();
    // The record still holds the unit as it was read. Clearing it means that the update carries
    // only the status and the two partners taken from the form.
    r.Clear();
    if (auto* status = dynamic_cast<AExpand_Combo*>(Child(kStatus)))
        r.status = status->SelectedCode();
    // Trimmed before it is cut, so that leading blanks do not use up any of the 20 places.
    r.responder = search::CutWhole(Trimmed(FieldText(*this, kResponder)), 20);
    r.requester = search::CutWhole(Trimmed(FieldText(*this, kRequester)), 20);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0881Request::Instance().Update(out, DeskLibrary(), number_);
    EndServerWait();
    if (out.status == 20) {
        ShowFields();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    // The fields are not filled again here, so what the user typed stays for another try.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The list is fetched again and set on this unit, and its OnSelection calls ShowApdu, which
    // reads the saved unit back.
    if (list_ != nullptr)
        list_->ReloadAt(number_);
}

void APDUExpand::OnCancel() {
    if (!search::ControlUsable(*this, kCancel))
        return;
    // With a unit open, Cancel drops the typed changes by reading the unit again. Otherwise the
    // list takes over with its own selection.
    if (mode_ == 1) {
        ShowApdu(number_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAt(0);
}

void APDUExpand::OnPartnerSearch(int edit) {
    const int button = edit == kResponder ? kResponderSearch : kRequesterSearch;
    if (!search::ControlUsable(*this, button))
        return;
    std::string code, name, third;
    int created = 0;
    PartnerListDlg dialog(this, DeskLibrary(), &code, &name, &third, created, 0, false);
    // The constructor has been given created; when it is no longer 0 the dialog is not opened and
    // the field keeps its value.
    if (created != 0)
        return;
    dialog.OpenBeside(Child(edit));
    if (dialog.DoModal() != win::cmd::Ok)
        return;
    PutText(*this, edit, search::CutWhole(Trimmed(code), 20));
    // The code was put in by the program and not typed, so the form is sent the change message
    // itself.
    Send(win::msg::ValueChanged, static_cast<win::WParam>(edit), 0);
}

void RegisterApduViews() {
    RegisterDeskView("APDU", DeskViewMaker<APDU>());
    RegisterDeskView("APDUExpand", DeskViewMaker<APDUExpand>());
}

}  // namespace vorla::norrel
