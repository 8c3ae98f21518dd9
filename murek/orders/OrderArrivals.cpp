/*
 * Shows the arrivals of the session's current order in a list and edits one of them in a detail
 * form, with the two linked by pointers in both directions. RefreshForm loads the order and its
 * arrivals; each selection change passes an ArrivalKey to the form, which reads that arrival. New
 * hands the form a key with unit counts, and saving or cancelling returns through ReloadAfterEdit.
 * The requests are shared instances whose records carry data between methods, so a record must be
 * used before the next call refills it.
 */
#include "murek/orders/OrderArrivals.h"

#include <cstdio>
#include <cstdlib>

#include "ArrivalTemplates.h"
#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientListLineParsers.h"
#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "murek/orders/AcquisitionsSession.h"
#include "murek/orders/TreePages.h"
#include "murek/requests/ArrivalInvoiceLineRequests.h"
#include "platform/win/Controls.h"
#include "platform/win/Template.h"
#include "print/PrintManager.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"
#include "shell/DeskPagePart.h"
#include "shell/DeskPageSet.h"
#include "shell/NavigateTree.h"
#include "shell/SwitchTree.h"

namespace vorla::murek {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

// The answers tested here come from ShowMessage, where 1 is taken as agreement and every other
// value as refusal.
bool Yes(int answer) {
    return answer == 1;
}

// A form in a hosted mode leaves the main frame's panes alone. In this code pane 0 is activated
// for the list and pane 1 for the detail form.
void ActivatePane(ABaseFormView& form, int pane) {
    if (form.HostedMode() != 0)
        return;
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}

// Yields default parameters when there is no print manager, so the server request is still made.
requests::PrintoutParams LoadPrintout(std::string_view formName) {
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return {};
    manager->LoadPrintoutParams(formName);
    return manager->RequestParams();
}

void PrintFile(const std::string& library, const std::string& file) {
    if (file.empty())
        return;
    if (PrintManager* manager = GetPrintManager())
        manager->PrintServerFile(library, file, 1);
}

// An absent setting counts as off, because the default passed is N.
bool SettingOn(std::string_view key) {
    std::string value;
    ReadProgramSetting("Arrival", key, "N", value, 2, 1, 0);
    return value == "Y" || value == "y";
}

long Today() {
    DateFormatter* dates = GetDateFormatter();
    return dates != nullptr ? dates->TodayNumber() : 0;
}

// The list as it is placed on a desk page. LinkDetail and LinkList of the form's counterpart each
// set both pointers, so either call completes the pair, whichever view is linked first. A view of
// another type is ignored.
class PagedOrderArrivalList : public OrderArrivalList, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkDetail(win::Window* view) override {
        if (auto* form = dynamic_cast<OrderArrivalExpand*>(view)) {
            SetArrivalForm(form);
            form->SetArrivalList(this);
        }
    }
};

class PagedOrderArrivalExpand : public OrderArrivalExpand, public DeskPagePart {
  public:
    void SetPageSet(TreePageSet* pages) override { SetTreePageSet(pages); }
    void LinkList(win::Window* view) override {
        if (auto* list = dynamic_cast<OrderArrivalList*>(view)) {
            SetArrivalList(list);
            list->SetArrivalForm(this);
        }
    }
};

}  // namespace

// The static local runs the registration once, however often the form constructors call this.
void RegisterArrivalTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("murek arrival forms", vorla::templates::ArrivalTemplates());
        return true;
    }();
    (void)done;
}

// Takes only the three numbers that identify an arrival; the unit counts and the complete default
// are left for OnNew to fill. A line shorter than 17 characters gives a key of untouched defaults
// instead of being parsed.
ArrivalKey ParseArrivalKey(std::string_view line) {
    ArrivalKey key;
    if (line.size() < 17)
        return key;
    OrderArrivalLine parsed;
    ParseOrderArrivalLine(parsed, std::string(line).c_str());
    key.documentNumber = parsed.number0;
    key.orderSequence = parsed.number9;
    key.arrivalSequence = parsed.number14;
    return key;
}

// --- OrderArrivalList ----------------------------------------------------------------------------

OrderArrivalList::OrderArrivalList()
    : ABaseFormView("OrderArrivalList", (RegisterArrivalTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddEdit(kUnitsOrdered, 9);
    AddEdit(kUnitsReported, 9);
    AddStatic(6002);
    AddStatic(6010);
    AddListBox(kList);
    for (int id : {kNew, kDelete, kPrint}) AddButton(id);
    // Both settings are read once per list, so a change shows only in a list built afterwards.
    rushNote_ = SettingOn("RushNote");
    libraryNote_ = SettingOn("LibraryNote");
}

AListBox& OrderArrivalList::List() {
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

std::string OrderArrivalList::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

void OrderArrivalList::AddToResizer() {
    for (int id : {kTabs, kList}) Resizer().AddControl(Child(id), 15, id);
    for (int id : {kNew, kDelete, kPrint}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

bool OrderArrivalList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
            case kNew:
                OnNew();
                return true;
            case kDelete:
                OnDelete();
                return true;
            case kPrint:
                OnPrint();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Loads the order first, because CheckOrderForArrival later reads its status from the C0506
// record. An order counts as chosen when the document is not 0 and the sequence is not -1. The
// only early return is the successful one; no order, a failed order request and a failed arrival
// request all end in ClearList.
void OrderArrivalList::RefreshForm() {
    SetFormEnabled(1);
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s != nullptr && s->HasLibrary() && s->OrderDocument() != 0 && s->OrderSequence() != -1) {
        // A refresh brings back the questions and notes, which are otherwise shown once per loaded
        // order.
        orderChecked_ = false;
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        C0506Request::Instance().Execute(out, s->Library(), s->OrderDocument(), s->OrderSequence());
        EndServerWait();
        if (out.status != 0)
            ShowRequestError(this, out, true);
        else if (LoadArrivals(0) == 1)
            return;
    }
    ClearList();
}

// Empties the list, the key and the unit fields together with the detail form, so that neither
// view keeps showing an arrival the other has dropped.
void OrderArrivalList::ClearList() {
    List().FreeLines();
    key_ = {};
    for (int id : {kUnitsOrdered, kUnitsReported})
        if (win::Window* w = Child(id))
            w->SetText("");
    SetFormEnabled(0);
    if (form_ != nullptr)
        form_->ClearForm();
}

// Reads all pages of arrivals, then selects the line of arrivalToSelect, or the first line when it
// is 0. Returns 0 if the first request fails; the old lines are then still in the list, which is
// why the callers follow up with ClearList.
int OrderArrivalList::LoadArrivals(long arrivalToSelect) {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    if (s == nullptr)
        return 0;
    const std::string library = s->Library();
    const long doc = s->OrderDocument(), seq = s->OrderSequence();
    auto& request = C0514Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, library, doc, seq, 1);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    AListBox& list = List();
    list.FreeLines();
    // The unit fields are filled from the first answer, before the paging below executes the same
    // request again.
    const C0514Record& r = request.GetRecord();
    char number[24];
    std::snprintf(number, sizeof number, "%ld", r.unitsOrdered);
    if (win::Window* w = Child(kUnitsOrdered))
        w->SetText(number);
    std::snprintf(number, sizeof number, "%ld", r.unitsReported);
    if (win::Window* w = Child(kUnitsReported))
        w->SetText(number);
    if (request.ListLines().HasHeading())
        list.SetHeaderFormat(request.ListLines().Heading());
    for (std::size_t i = 0; i < request.ListLines().Lines(); ++i) list.AddLine(request.ListLines().Line(i));

    // Each page starts after the last line's arrival. A start that does not grow (a
    // server repeating its page, a sequence that is not digits) ends the paging.
    long start = 1;
    bool more = request.ListLines().Lines() > 0;
    while (more) {
        const int count = list.LineCount();
        // If the last line holds arrival 12, the next page starts at 13. A last line without a
        // readable sequence gives 0 + 1, which is not above the first start of 1, so the loop
        // ends.
        const long next =
            count > 0 ? ParseArrivalKey(search::LineKeyText(list, count - 1)).arrivalSequence + 1 : 0;
        if (next <= start || next > kLastArrival)
            break;
        start = next;
        BeginServerWait();
        request.Execute(out, library, doc, seq, start);
        EndServerWait();
        if (out.status != 0)
            break;
        for (std::size_t i = 0; i < request.ListLines().Lines(); ++i)
            list.AddLine(request.ListLines().Line(i));
        more = request.ListLines().Lines() > 0;
    }

    // If the wanted arrival is not among the lines, -1 stays and nothing is selected;
    // OnSelectionChanged then passes an empty key and the form clears itself.
    int select = -1;
    for (int i = 0; i < list.LineCount(); ++i) {
        if (arrivalToSelect == 0 ||
            ParseArrivalKey(search::LineKeyText(list, i)).arrivalSequence == arrivalToSelect) {
            select = i;
            break;
        }
    }
    list.SetCurSel(select);
    // Called directly because setting the selection from code sends no notification.
    OnSelectionChanged();
    return 1;
}

void OrderArrivalList::UpdateButtons() {
    EnableChild(*this, kNew, true);
    const bool selected = List().LineCount() > 0 && List().GetCurSel() >= 0;
    EnableChild(*this, kDelete, selected);
    EnableChild(*this, kPrint, selected);
}

// Keeps key_ in step with the list. An index of -1 gives an empty key, with which OnDelete and
// OnPrint do nothing.
void OrderArrivalList::OnSelectionChanged() {
    AListBox& list = List();
    const int index = list.GetCurSel();
    key_ = index >= 0 ? ParseArrivalKey(search::LineKeyText(list, index)) : ArrivalKey{};
    UpdateButtons();
    if (form_ != nullptr)
        form_->ShowArrival(key_);
}

// Asks before an arrival is added, changed or deleted on an order that is not open or is already
// fully arrived. A No returns 0 and is asked again next time; once everything has passed,
// orderChecked_ lets later calls through until the next RefreshForm. The form calls this too,
// before it saves.
int OrderArrivalList::CheckOrderForArrival() {
    if (orderChecked_)
        return 1;
    const C0506Record& order = C0506Request::Instance().GetRecord();
    // The two questions exclude each other: an order that is not open gets only the first, even if
    // its arrivals are complete.
    if (order.open != "Y") {
        if (!Yes(ShowMessage(this, "OrderStatusCLS", "")))
            return 0;
    } else if (order.arrivalStatus == "C") {
        if (!Yes(ShowMessage(this, "ArrivalStatusComplete", "")))
            return 0;
    }
    if (rushNote_ || libraryNote_) {
        const AcquisitionsSession* s = GetAcquisitionsSession();
        auto& request = C0503Request::Instance();
        RequestResult out;
        HideBubbleMessage();
        BeginServerWait();
        request.Get(out, Library(), s != nullptr ? s->OrderDocument() : 0,
                    s != nullptr ? s->OrderSequence() : 0);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            ClearList();
            return 0;
        }
        const C0503Record& r = request.GetRecord();
        // With both settings on, a rush order shows the rush message with its note and not the
        // library note a second time. The plain library note appears only when the rush branch was
        // not taken.
        if (rushNote_ && r.rush == "Y") {
            if (!r.libraryNote.empty())
                ShowMessage(this, "ArrivalRushNote", "s", {r.libraryNote});
            else
                ShowMessage(this, "ArrivalRushNoNote", "");
        } else if (libraryNote_ && !r.libraryNote.empty()) {
            ShowMessage(this, "ArrivalLibraryNote", "s", {r.libraryNote});
        }
    }
    orderChecked_ = true;
    return 1;
}

// Starts from the selected line's key and adds the order's unit counts, which the form needs for
// its proposed units and its checks. The list is disabled only once the form has accepted the new
// arrival, and ReloadAfterEdit enables it again.
void OrderArrivalList::OnNew() {
    if (!ControlUsable(*this, kNew) || form_ == nullptr)
        return;
    if (CheckOrderForArrival() != 1)
        return;
    const C0514Record& r = C0514Request::Instance().GetRecord();
    ArrivalKey fresh = key_;
    fresh.unitsOrdered = r.unitsOrdered;
    fresh.unitsReported = r.unitsReported;
    fresh.completeDefault = r.unused4;
    if (form_->NewArrival(fresh) == 1)
        SetFormEnabled(0);
}

void OrderArrivalList::OnDelete() {
    // A line whose key is not a number names no arrival.
    if (!ControlUsable(*this, kDelete) || key_.documentNumber == 0 || key_.arrivalSequence == 0)
        return;
    if (CheckOrderForArrival() != 1)
        return;
    if (!Yes(ShowMessage(this, "DeleteConfirmation", "")))
        return;
    // A copy is needed, because reloading the list reselects a line and so overwrites key_.
    const ArrivalKey key = key_;
    const int index = List().GetCurSel();
    const auto outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            C0515Request::Instance().Delete(out, Library(), key.documentNumber, key.orderSequence,
                                            key.arrivalSequence);
        },
        [&] {
            // The arrival may be gone: the list shows what the server holds now.
            if (LoadArrivals(0) != 1)
                ClearList();
        });
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    if (LoadArrivals(0) != 1) {
        ClearList();
        return;
    }
    // LoadArrivals has selected the first line; this moves on to the neighbour above the deleted
    // one. Deleting index 3 selects index 2, deleting index 0 selects the new first line, and an
    // empty list gets -1.
    AListBox& list = List();
    const int select = index <= 0 ? 0 : index - 1;
    list.SetCurSel(select < list.LineCount() ? select : -1);
    list.SetFocus();
    OnSelectionChanged();
    FocusTree();
}

void OrderArrivalList::OnPrint() {
    if (!ControlUsable(*this, kPrint) || key_.documentNumber == 0 || key_.arrivalSequence == 0)
        return;
    const std::string library = Library();
    const requests::PrintoutParams printout = LoadPrintout("ArrivalSlip");
    auto& request = C0523Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, library, key_.documentNumber, key_.orderSequence, key_.arrivalSequence, printout);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintFile(library, request.PrintoutFile());
}

void OrderArrivalList::FocusTree() {
    if (ABaseSwitchTree* tree = GetActiveTreeNode())
        tree->SetFocus();
}

// The form's way back to the list after saving or cancelling. A null pointer means nothing was
// stored: the lines stay and the selected arrival is shown again. Otherwise the list is read anew
// and the given arrival selected, with 0 standing for the first line.
void OrderArrivalList::ReloadAfterEdit(const long* arrivalSequence) {
    SetFormEnabled(1);
    ActivatePane(*this, 0);
    // The tree counts the arrivals (and the copies they add).
    RefreshActiveNavigateTree();
    if (arrivalSequence != nullptr) {
        FocusTree();
        if (LoadArrivals(*arrivalSequence) != 1)
            ClearList();
        return;
    }
    List().SetFocus();
    OnSelectionChanged();
}

// --- OrderArrivalExpand --------------------------------------------------------------------------

OrderArrivalExpand::OrderArrivalExpand()
    : ABaseFormView("OrderArrivalExpand", (RegisterArrivalTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddEdit(kUnits, 5);
    AddDateEdit(kShipment);
    AddDateEdit(kArrival);
    AddEdit(kNote, 60);
    AddCheckBox(kComplete);
    AddGroupBox(kSaveGroup);
    AddCheckBox(kUpdateEda);
    AddStatic(kEdaLabel);
    AddDateEdit(kEda);
    for (int id : {6007, 6016, 6027, 6045}) AddStatic(id);
    AddButton(win::cmd::Ok);
    AddButton(win::cmd::Cancel);
    // SaveArrival passes the server's error number to GoPosition to place a field error, so these
    // positions should not be renumbered on their own.
    SetControlPosition(kUnits, 0);
    SetControlPosition(kShipment, 1);
    SetControlPosition(kArrival, 2);
    SetControlPosition(kUpdateEda, 3);
    SetControlPosition(kEda, 4);
    SetControlPosition(kEdaLabel, 5);
    AddButtonLink(0, win::cmd::Ok, win::cmd::Cancel);
    SetUpdateAddTexts(win::cmd::Ok);
}

std::string OrderArrivalExpand::Library() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr ? s->Library() : std::string();
}

bool OrderArrivalExpand::TypeO() const {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    return s != nullptr && (s->OrderType() == "O" || s->OrderType() == "o");
}

bool OrderArrivalExpand::Checked(int id) const {
    auto* b = dynamic_cast<const win::Button*>(Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

void OrderArrivalExpand::SetChecked(int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(Child(id)))
        b->SetCheck(on ? 1 : 0);
}

// Sets the date and its lock together; a locked field is both read-only and disabled.
void OrderArrivalExpand::SetEdaField(long date, bool locked) {
    if (auto* eda = dynamic_cast<ADateEdit*>(Child(kEda))) {
        eda->SetDateField(date);
        eda->SetReadOnly(locked);
        eda->Enable(!locked);
    }
}

void OrderArrivalExpand::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 7, kTabs);
    for (int id : {int(win::cmd::Ok), int(win::cmd::Cancel)}) Resizer().AddControl(Child(id), 6, id);
    for (const FormControlRecord& r : ControlRecords())
        if (!Resizer().HasControlId(r.controlId))
            Resizer().AddControl(Child(r.controlId), 5, r.controlId);
}

// Assigns the controls to screen 0 once, and shows that screen only after all of them have been
// assigned.
void OrderArrivalExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : {1, 2, kUnits, kShipment, kArrival, kEda, kSaveGroup, kNote, kComplete, 6007, 6016, 6027,
                   6045, kUpdateEda, kEdaLabel})
        SetControlScreen(id, 0);
    ShowScreen(0);
}

bool OrderArrivalExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == win::cmd::Ok && code == win::notify::Clicked) {
        SaveArrival();
        return true;
    }
    if (id == win::cmd::Cancel && code == win::notify::Clicked) {
        OnCancel();
        return true;
    }
    if (id == kUpdateEda && code == win::notify::ValueTaken) {
        OnUpdateEdaClicked();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Puts the order's current expected date into the caption of the update check box. A date of 0
// leaves its place in the text empty. Must run again whenever the C0515 record has been refilled.
void OrderArrivalExpand::UpdateScreenTitles() {
    TextTable* texts = GetTextTable();
    DateFormatter* dates = GetDateFormatter();
    if (texts == nullptr)
        return;
    const std::string format = texts->GetControlText(Name(), "Check", "UpdateEDA", "s");
    const long current = C0515Request::Instance().GetRecord().currentExpectedDate;
    const std::string shown =
        dates != nullptr && current > 0 ? std::string(dates->FormatDateNumber(current)) : "";
    if (win::Window* w = Child(kUpdateEda))
        w->SetText(FormatWithArgs(format, {shown}, 200));
}

// Mode 0 means that no arrival is being edited, and SaveArrival refuses to work in it. The record
// is emptied before DisplayRecord, which copies it to the fields.
void OrderArrivalExpand::ClearForm() {
    ShowModeText(0);
    C0515Request::Instance().GetRecord().Clear();
    mode_ = 0;
    DisplayRecord();
    ShowAltText1(win::cmd::Ok);
    SetFormEnabled(0);
}

// Fills the fields from the C0515 record according to mode_, so both must be set first. The
// expected date controls appear only for order type O. An existing arrival hides the complete box
// and opens the date; otherwise the box is shown, but disabled for type O, and the date starts
// empty and locked.
void OrderArrivalExpand::DisplayRecord() {
    const C0515Record& r = C0515Request::Instance().GetRecord();
    const bool typeO = TypeO();
    for (int id : {kUpdateEda, kEda, kEdaLabel, kSaveGroup})
        if (win::Window* w = Child(id))
            w->Show(typeO);
    char number[24];
    std::snprintf(number, sizeof number, "%ld", r.units);
    if (win::Window* w = Child(kUnits))
        w->SetText(number);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kShipment)))
        d->SetDateField(r.shipmentDate);
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kArrival)))
        d->SetDateField(r.arrivalDate);
    if (win::Window* w = Child(kNote))
        w->SetText(r.note);
    UpdateScreenTitles();
    if (mode_ == 1) {
        if (win::Window* w = Child(kComplete))
            w->Show(false);
        SetChecked(kUpdateEda, false);
        SetEdaField(typeO ? r.expectedDate : 0, false);
    } else {
        if (win::Window* w = Child(kComplete)) {
            w->Show(true);
            w->Enable(!typeO);
        }
        SetEdaField(0, true);
        SetChecked(kUpdateEda, typeO);
        SetChecked(kComplete, r.completeArrival == "Y");
    }
}

// The check box and the date exclude each other: while it is checked the date is empty and locked,
// and unchecking brings back the expected date from the record for editing.
void OrderArrivalExpand::OnUpdateEdaClicked() {
    if (Checked(kUpdateEda))
        SetEdaField(0, true);
    else
        SetEdaField(C0515Request::Instance().GetRecord().expectedDate, false);
}

// Reads the order's expected date into the shared C0515 record. It has to follow DisplayRecord,
// since the state of the check box decides whether the date is shown or stays empty, and the
// caption is rebuilt from the new answer.
int OrderArrivalExpand::GetEda() {
    const AcquisitionsSession* s = GetAcquisitionsSession();
    auto& request = C0515Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetEda(out, Library(), s != nullptr ? s->OrderDocument() : 0,
                   s != nullptr ? s->OrderSequence() : 0);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return 0;
    }
    if (auto* eda = dynamic_cast<ADateEdit*>(Child(kEda)))
        eda->SetDateField(Checked(kUpdateEda) ? 0 : request.GetRecord().expectedDate);
    UpdateScreenTitles();
    return 1;
}

// Reads an existing arrival and enters mode 1. An incomplete key, a missing library or a failure
// of either request clears the form and returns 0, so no half-filled arrival can be saved.
int OrderArrivalExpand::ShowArrival(const ArrivalKey& key) {
    SetFormEnabled(1);
    key_ = key;
    mode_ = 1;
    if (Library().empty() || key.documentNumber == 0 || key.arrivalSequence == 0) {
        ClearForm();
        return 0;
    }
    // The button links are off while the fields are filled and are armed as the last step, once
    // both requests have succeeded.
    SetButtonLinksEnabled(0);
    auto& request = C0515Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, Library(), key.documentNumber, key.orderSequence, key.arrivalSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    ShowModeText(1);
    DisplayRecord();
    if (GetEda() != 1) {
        ClearForm();
        return 0;
    }
    ShowAltText1(win::cmd::Ok);
    ArmButtonLinks();
    return 1;
}

// Enters mode 2 with an emptied record and proposed values; nothing is sent to store the arrival
// until SaveArrival. Only a return of 1 tells the list to disable itself.
int OrderArrivalExpand::NewArrival(const ArrivalKey& key) {
    key_ = key;
    if (Library().empty()) {
        ClearForm();
        return 0;
    }
    SetFormEnabled(1);
    SetButtonLinksEnabled(1);
    mode_ = 2;
    ActivatePane(*this, 1);
    ShowModeText(2);
    SetFocus();
    C0515Record& r = C0515Request::Instance().GetRecord();
    r.Clear();
    r.arrivalDate = Today();
    // Proposes the units still open: 10 ordered and 4 reported give 6. If more were reported than
    // ordered, 5 against 8 for example, the proposal is 0 and not a negative number.
    const long open = key.unitsOrdered - key.unitsReported;
    r.units = open > 0 ? open : 0;
    r.completeArrival = key.completeDefault;
    DisplayRecord();
    if (GetEda() != 1) {
        ClearForm();
        return 0;
    }
    ShowAltText2(win::cmd::Ok);
    return 1;
}

// Copies the fields into the C0515 record without checking them. The units text is cut to 5
// characters and read with atol, so an empty field gives 0 and trailing letters are dropped.
void OrderArrivalExpand::ReadScreen() {
    C0515Record& r = C0515Request::Instance().GetRecord();
    const std::string units = Child(kUnits) != nullptr ? Child(kUnits)->Text().substr(0, 5) : std::string();
    r.units = std::atol(units.c_str());
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kShipment)))
        r.shipmentDate = d->GetDateNumber();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kArrival)))
        r.arrivalDate = d->GetDateNumber();
    if (auto* d = dynamic_cast<ADateEdit*>(Child(kEda)))
        r.expectedDate = d->GetDateNumber();
    r.note = CutUtf8(Child(kNote) != nullptr ? Child(kNote)->Text() : std::string(), 60);
    r.completeArrival = Checked(kComplete) ? "Y" : "N";
    r.updateExpected = Checked(kUpdateEda) ? "Y" : "N";
}

// Checks, sends and reports one arrival, as a replacement in mode 1 and a new one in mode 2. For a
// new arrival the order check has normally been passed in OnNew and returns at once; for the first
// change to an existing one it is asked here.
void OrderArrivalExpand::SaveArrival() {
    if (!ControlUsable(*this, win::cmd::Ok) || (mode_ != 1 && mode_ != 2))
        return;
    if (list_ != nullptr && list_->CheckOrderForArrival() != 1)
        return;
    auto& request = C0515Request::Instance();
    C0515Record& r = request.GetRecord();
    r.Clear();
    ReadScreen();
    // The key carries unit counts only when it comes from OnNew, so these totals are meant for the
    // checks of mode 2.
    const long total = r.units + key_.unitsReported;
    const long ordered = key_.unitsOrdered;
    if (mode_ == 2) {
        const bool typeO = TypeO();
        // With 10 ordered and 4 reported, 7 units make 11 and ask about too many; 6 units make 10
        // and ask if complete is not checked; 5 units make 9 and ask if it is checked. Type O
        // skips the first two questions. A No leaves the form open with nothing sent.
        const MessageArgs args{total, ordered};
        if (!typeO && total > ordered && !Yes(ShowMessage(this, "ArrivalUnitsToMany", "d d", args)))
            return;
        if (!typeO && total >= ordered && r.completeArrival != "Y" &&
            !Yes(ShowMessage(this, "ArrivalUnitsCoversAndNotCmp", "d d", args)))
            return;
        if (total < ordered && r.completeArrival != "N" &&
            !Yes(ShowMessage(this, "ArrivalUnitsCmpAndNotCovers", "d d", args)))
            return;
    }
    const requests::PrintoutParams printout = LoadPrintout("ArrivalMessage");
    std::string messages;
    ReadProgramSetting("Arrival", "ArrivalMessages", "N", messages, 2, 1, 0);
    const std::string library = Library();
    const AcquisitionsSession* s = GetAcquisitionsSession();
    RequestResult result;
    // Copied because reloading the list makes the form show an arrival again, which sets mode_
    // back to 1.
    const int mode = mode_;
    const auto outcome = road_.Run(
        this,
        [&](RequestResult& out) {
            if (mode == 1) {
                ReadScreen();
                r.arrivalMessages = messages.substr(0, 1);
                request.Replace(out, library, key_.documentNumber, key_.orderSequence, key_.arrivalSequence);
            } else {
                r.arrivalMessages = messages.substr(0, 1);
                request.New(out, library, s != nullptr ? s->OrderDocument() : 0,
                            s != nullptr ? s->OrderSequence() : 0, printout);
            }
            // The answer is kept before its status is reset, so the field error can still be
            // recognised after the run.
            result = out;
            // A field error goes to its field below, not to a box.
            if (out.status == requests::kStatusFieldError)
                out.status = 0;
        },
        [&] {
            // The arrival may be stored: the list is read again, and a new arrival leaves
            // its mode so that Add cannot send it a second time.
            const long select = mode == 1 ? key_.arrivalSequence : 0;
            if (list_ != nullptr)
                list_->ReloadAfterEdit(&select);
            else
                ClearForm();
        });
    if (outcome == ChangingRequestRoad::Outcome::kIgnored ||
        outcome == ChangingRequestRoad::Outcome::kUnknown)
        return;
    ShowServerMessage(this, result);
    // Tested before the outcome, because the reset status hides a field error from the road. The
    // form stays in its mode, so the user can correct the field and save again.
    if (result.status == requests::kStatusFieldError) {
        DisplayRecord();
        GoPosition(result.errorNumber, result.errorText);
        return;
    }
    if (outcome != ChangingRequestRoad::Outcome::kDone)
        return;
    // Must come before the reload, which shows the saved arrival and thereby refills the record
    // that holds the file name.
    PrintFile(library, request.GetRecord().printoutFile);
    if (list_ != nullptr) {
        // The number the server returned wins; without one the arrival that was edited is
        // selected. It is a copy, since the reload changes key_ while the list still uses the
        // value.
        const long saved =
            request.GetRecord().arrivalNumber != 0 ? request.GetRecord().arrivalNumber : key_.arrivalSequence;
        list_->ReloadAfterEdit(&saved);
    }
}

// For an existing arrival the edits are dropped by reading it from the server again, and the
// detail pane stays active. In any other mode the form goes back to the list, whose selected line
// is shown again.
void OrderArrivalExpand::OnCancel() {
    if (!ControlUsable(*this, win::cmd::Cancel))
        return;
    if (mode_ == 1) {
        ShowArrival(key_);
        ActivatePane(*this, 1);
        return;
    }
    if (list_ != nullptr)
        list_->ReloadAfterEdit(nullptr);
}

// The paged variants are registered under the plain view names, since only they carry the part
// that links list and form on a page.
void RegisterArrivalViews() {
    RegisterDeskView("OrderArrivalList", DeskViewMaker<PagedOrderArrivalList>());
    RegisterDeskView("OrderArrivalExpand", DeskViewMaker<PagedOrderArrivalExpand>());
}

}  // namespace vorla::murek
