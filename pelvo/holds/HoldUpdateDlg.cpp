// The hold update and recall dates dialogs.
#include "pelvo/holds/HoldUpdateDlg.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/LoanRecordServices.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;
using R = C0421Record;

namespace {

// Lets the desk change one hold request, or set the new due date of a recalled loan and print its
// letter. Both dialogs read from the server in their constructor and report the outcome in loaded;
// the Run functions open the window only on success, because the controls are registered only
// then. OnInitDialog fills the controls, and OnAccept sends the values back and closes the dialog
// only once the server has accepted them. The hold dialog keeps its own copy and is driven by a
// field table, while the recall dialog shows the shared C0469 record and copies it when storing.
constexpr int kCodeList = 1010;

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// One row per control, used both to fill the dialog and to read it back, so a field added here is
// covered in both directions. Rows that name no read-back rule use kCut; pickup location, sub
// library and collection use kCollapsed, so stray blanks around a code are not sent. An editMode
// needs the separate pass in OnInitDialog, since RegisterHoldFields does not apply it. The
// priority's format %02ld turns 5 into 05.
const HoldField kUpdateFields[] = {
    {{6561, 6275, FieldKind::kEdit, &TextField<R, &R::author>, nullptr, 50}},
    {{6890, 6145, FieldKind::kEdit, &TextField<R, &R::title>, nullptr, 50}},
    {{6762, 6077, FieldKind::kEdit, &TextField<R, &R::pages>, nullptr, 30}},
    {{6726, 6294, FieldKind::kEdit, &TextField<R, &R::note1>, nullptr, 50}},
    {{6744, 6205, FieldKind::kEdit, &TextField<R, &R::note2>, nullptr, 50}},
    {{6860, 6179, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::requestDate>, 8, nullptr, 2}},
    {{6660, 6192, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::endRequestDate>, 8, nullptr, 3}},
    {{6870, 6231, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 1, "HOLD-STATUS", 7, 0, "", kCodeList}},
    {{6807, 6343, FieldKind::kExpand, &TextField<R, &R::printStatus>, nullptr, 1, "PRINT-STATUS", 8, 0, "",
      kCodeList}},
    {{6795, 6242, FieldKind::kExpand, &TextField<R, &R::pickupLocation>, nullptr, 5, "HOLD-PICKUP-LOCATION", 4, 0,
      "", kCodeList},
     false,
     ReadBack::kCollapsed},
    {.row = {6847, 6270, FieldKind::kExpand, &TextField<R, &R::recallType>, nullptr, 2, "RECALL-TYPE", 9, 0, "",
             kCodeList},
     .editMode = 2},
    {.row = {6821, 6252, FieldKind::kExpand, nullptr, &NumberField<R, &R::priority>, 2, "HOLD-PRIORITY", 0, 0, "",
             kCodeList},
     .numberFormat = "%02ld",
     .editMode = 2},
    {{HoldUpdateDlg::kSubLibrary, 6290, FieldKind::kExpand, &TextField<R, &R::subLibrary>, nullptr, 5, "SUB-LIBRARY",
      6, 0, "", kCodeList},
     false,
     ReadBack::kCollapsed},
    {{HoldUpdateDlg::kItemStatus, 6281, FieldKind::kExpand, &TextField<R, &R::code2d>, nullptr, 2, "ITEM-STATUS", 5,
      0, "", kCodeList}},
    {{6839, 6264, FieldKind::kExpand, &TextField<R, &R::code2e>, nullptr, 2, "ITEM-PROCESS-STATUS", 5, 0, "",
      kCodeList}},
    {{HoldUpdateDlg::kCollection, 6112, FieldKind::kExpand, &TextField<R, &R::code5c>, nullptr, 5,
      "ITEM-COLLECTION-BY-LIBRARY", 7, 0, "", kCodeList},
     false,
     ReadBack::kCollapsed},
    {.row = {6644, 6133, FieldKind::kEdit, nullptr, &NumberField<R, &R::number5>, 5}, .editMode = 2},
    {{6911, 6310, FieldKind::kEdit, &TextField<R, &R::year>, nullptr, 9}},
    {{6902, 6302, FieldKind::kEdit, &TextField<R, &R::volume>, nullptr, 20}},
    {{6786, 6222, FieldKind::kEdit, &TextField<R, &R::part>, nullptr, 20}},
    {{6695, 6169, FieldKind::kEdit, &TextField<R, &R::issueNumber>, nullptr, 20}},
};

// The controls whose change recomputes the item lists' filters.
constexpr int kFilterSources[] = {6860, 6660, 6561, 6890, 6762, 6726, 6744, 6795, 6885, 6706, 6839, 6617};

// A control that is missing or is not a button counts as unchecked, and so does the third state
// (2) of a check box.
bool Checked(const win::Window& dlg, int id) {
    auto* b = dynamic_cast<const win::Button*>(dlg.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

}  // namespace

// --- HoldUpdateDlg ----------------------------------------------------------------------------

HoldUpdateDlg::HoldUpdateDlg(win::Window* parent, long documentNumber, long itemSequence, long requestSequence,
                             bool& loaded)
    : AScreenDialog(parent, "HoldUpdate", 0, (RegisterHoldTemplates(), kTemplate)) {
    const std::string library = Library();
    C0421Request& request = C0421Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library, documentNumber, itemSequence, requestSequence);
    EndServerWait();
    // On failure the constructor stops before record_ is set. OnInitDialog dereferences record_,
    // so the dialog must not be opened when loaded is false.
    loaded = out.status == 0;
    if (!loaded) {
        ShowRequestError(parent, out, true);
        return;
    }
    // C0421Request is one shared instance that a later request can refill. The dialog therefore
    // takes its own record together with the key that came with it, and OnAccept stores under that
    // key.
    record_ = request.OwnCopy();
    key_ = request.Key();
    RegisterHoldFields(*this, std::span<const HoldField>(kUpdateFields), library);
    AddCheckBox(kRush);
    AddCheckBox(kExact);
    AddGroupBox(6346);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(kOk);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
}

HoldUpdateDlg::~HoldUpdateDlg() = default;

const win::MessageMap& HoldUpdateDlg::ClassMessageMap() {
    // OnOK is overridden as empty, so the standard OK command stores nothing; OnAccept is reached
    // through the kOk button mapped here.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &HoldUpdateDlg::OnAccept)}};
    return map;
}

bool HoldUpdateDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    ShowHoldFields(*this, kUpdateFields, *record_);
    // Applies the input rules of the table. Rows with mode 0 are passed over, and so is a control
    // that is not a VorlaEdit.
    for (const HoldField& f : kUpdateFields)
        if (f.editMode != 0)
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.row.control)))
                edit->SetEditMode(f.editMode);
    const std::string library = Library();
    // The pickup list is filtered by the item: document number at width 9, item sequence at width
    // 6 and code2c at width 2, joined without separators, so the widths belong to the format.
    // Setting it once is enough, because none of the three parts is edited in this dialog.
    const std::string pickupFilter =
        Digits(key_.documentNumber, 9) + Digits(key_.itemSequence, 6) + PaddedCode(record_->code2c, 2);
    if (auto* pickup = dynamic_cast<AExpandEdit*>(Child(6795)))
        pickup->SetExpandParams(pickupFilter.c_str(), library.c_str());
    if (auto* sub = dynamic_cast<AExpandEdit*>(Child(kSubLibrary)))
        sub->SetExpandParams(library.c_str(), library.c_str());
    // Rush is not in the field table, so it is shown here and read back in OnAccept. A value other
    // than Y shows as unchecked.
    if (auto* rush = dynamic_cast<win::Button*>(Child(kRush)))
        rush->SetCheck(record_->rushRequest == "Y" ? 1 : 0);
    if (TextTable* table = GetTextTable()) {
        // The title takes text30, the requester id and the patron name, in that order. Without a
        // text table or a Title text the window keeps the title it has.
        const std::string format = table->GetDialogText(Name(), "Title", "s s s");
        if (!format.empty())
            SetWindowTextAnsi(
                FormatWithArgs(format, {record_->text30, record_->requesterId, record_->patronName}, 512));
    }
    if (win::Window* exact = Child(kExact))
        exact->Show(false);
    return r;
}

bool HoldUpdateDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The listed ids are distinct, so one change runs UpdateFilters at most once. The notice still
    // goes on to the base class afterwards.
    if (code == win::notify::EditChange)
        for (int source : kFilterSources)
            if (id == source)
                UpdateFilters();
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Narrows the item status and collection lists to the sub library as typed at this moment. It runs
// on change notices, so it has to accept an empty or half-typed code. Blanks are collapsed as in
// the read-back rule of the sub library's row, so the filter and the stored value agree.
void HoldUpdateDlg::UpdateFilters() {
    win::Window* sub = Child(kSubLibrary);
    const std::string typed = CollapsedBlanks(sub != nullptr ? sub->Text() : std::string());
    const std::string library = Library();
    if (auto* status = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        status->SetExpandParams(typed.c_str(), library.c_str());
    // The collection filter is two codes side by side, each padded to width 5: the library, then
    // the sub library. The padding keeps the second code in its place when the library code is
    // shorter.
    const std::string collection = PaddedCode(library, 5) + PaddedCode(typed, 5);
    if (auto* w = dynamic_cast<AExpandEdit*>(Child(kCollection)))
        w->SetExpandParams(collection.c_str(), library.c_str());
}

// Stores the request. The controls are read straight into record_, so after a refusal it holds the
// typed values and no longer those of the GET. The dialog then stays open, and the next attempt
// reads the controls again.
void HoldUpdateDlg::OnAccept() {
    ReadHoldFields(*this, kUpdateFields, *record_);
    record_->rushRequest = Checked(*this, kRush) ? "Y" : "N";
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    C0421Request::Instance().Replace(out, Library(), key_.documentNumber, key_.itemSequence, key_.requestSequence,
                                     record_.get());
    EndServerWait();
    // A field error is left to GoPosition, other errors to a message. Both return before
    // EndDialog, so the user can correct the entry and try again.
    if (out.status == kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

int RunHoldUpdateDlg(win::Window* parent, long documentNumber, long itemSequence, long requestSequence) {
    bool loaded = false;
    HoldUpdateDlg dialog(parent, documentNumber, itemSequence, requestSequence, loaded);
    if (!loaded)
        return 2;
    // Every result but Ok gives 2, including that of a window that could not be created.
    return dialog.DoModal() == cmd::Ok ? 1 : 2;
}

// --- RecallDatesDlg ---------------------------------------------------------------------------

RecallDatesDlg::RecallDatesDlg(win::Window* parent, long documentNumber, long itemSequence, bool& loaded)
    : AScreenDialog(parent, "RecallDates", 0, (RegisterHoldTemplates(), kTemplate)),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence) {
    RequestResult out;
    BeginServerWait();
    // Kind 01 asks for the dates without rush and 02 for those with it, as in OnRushRecall. The
    // check box starts cleared, so the first read uses 01.
    C0469Request::Instance().Get(out, Library(), documentNumber, itemSequence, "01");
    EndServerWait();
    loaded = out.status == 0;
    if (!loaded) {
        // The message is shown over the parent because this dialog has no window yet.
        ShowRequestError(parent, out, true);
        return;
    }
    AddDateEdit(kOriginalDue);
    AddTimeEdit(kOriginalHour);
    AddDateEdit(kNewDue);
    SetControlPosition(kNewDue, 1);
    AddTimeEdit(kNewHour);
    SetControlPosition(kNewHour, 2);
    AddCheckBox(kRush);
    for (int id : {7460, 7463, 7466}) AddStatic(id);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
}

const win::MessageMap& RecallDatesDlg::ClassMessageMap() {
    // The map adds no entries of its own: the rush box is handled in OnCommand, and OK arrives
    // through the OnOK override.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

bool RecallDatesDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // A check box's click comes as its own notice (1135) or as a plain click.
    if (id == kRush && (code == win::notify::Clicked || code == 1135)) {
        OnRushRecall();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Shows the record of the last C0469 GET straight from the shared instance, so it has to run
// before another C0469 call replaces that record.
void RecallDatesDlg::Fill() {
    const C0469Record& r = C0469Request::Instance().GetRecord();
    auto date = [&](int id, long value) {
        if (auto* edit = dynamic_cast<ADateEdit*>(Child(id)))
            edit->SetDateField(value);
    };
    auto hour = [&](int id, long value) {
        // Hours outside 0 to 9999 are shown as 0: 1730 passes, while -1 and 12000 become 0. The
        // range is tested before the cast to int.
        if (auto* edit = dynamic_cast<ATimeEdit*>(Child(id)))
            edit->SetTimeNumber(value >= 0 && value <= 9999 ? static_cast<int>(value) : 0, nullptr);
    };
    date(kOriginalDue, r.originalDueDate);
    hour(kOriginalHour, r.originalDueHour);
    date(kNewDue, r.newDueDate);
    hour(kNewHour, r.newDueHour);
}

bool RecallDatesDlg::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    // Cleared to match the kind 01 the constructor asked for; otherwise the box and the dates
    // shown would disagree.
    if (auto* rush = dynamic_cast<win::Button*>(Child(kRush)))
        rush->SetCheck(0);
    Fill();
    // The original due date and hour are there to compare with. They are locked, and OnAccept does
    // not read them.
    SetControlReadOnly(*this, kOriginalDue, true);
    if (auto* hour = dynamic_cast<ATimeEdit*>(Child(kOriginalHour)))
        hour->SetDisabled(true);
    return r;
}

// Asks the server again for the dates under the kind now checked, then refills all four fields. A
// new date or hour already typed is overwritten.
void RecallDatesDlg::OnRushRecall() {
    RequestResult out;
    BeginServerWait();
    C0469Request::Instance().Get(out, Library(), documentNumber_, itemSequence_, Checked(*this, kRush) ? "02" : "01");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    Fill();
}

void RecallDatesDlg::OnAccept() {
    C0469Request& request = C0469Request::Instance();
    // The copy starts from the last GET, so the rest of the record goes back as it was read. Only
    // the new due date, the new hour and the recall kind are replaced.
    std::unique_ptr<C0469Record> own = request.OwnCopy();
    if (auto* edit = dynamic_cast<ADateEdit*>(Child(kNewDue)))
        own->newDueDate = edit->GetDateNumber();
    if (auto* hour = dynamic_cast<ATimeEdit*>(Child(kNewHour))) {
        int value = 0;
        hour->GetTimeNumber(value);
        own->newDueHour = value;
    }
    own->recallKind = Checked(*this, kRush) ? "02" : "01";
    // The printout parameters travel with the Put, which stores the dates and yields the letter in
    // one call, so they are loaded before it.
    const requests::PrintoutParams params = LoadDeskPrintout("RecallLetter");
    ClearStatusText();
    const std::string library = Library();
    RequestResult out;
    BeginServerWait();
    request.Put(out, library, documentNumber_, itemSequence_, params, own.get());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The letter's file is taken from the shared record after the Put, not from own. Printing
    // waits for success, so refused dates produce no letter.
    PrintDeskFile(library, request.GetRecord().printout.file);
    EndDialog(cmd::Ok);
}

int RunRecallDatesDlg(win::Window* parent, long documentNumber, long itemSequence) {
    bool loaded = false;
    RecallDatesDlg dialog(parent, documentNumber, itemSequence, loaded);
    // The constructor has already shown the error, so the caller gets the same 2 as after a
    // cancel.
    if (!loaded)
        return 2;
    return dialog.DoModal() == cmd::Ok ? 1 : 2;
}

}  // namespace vorla::pelvo
