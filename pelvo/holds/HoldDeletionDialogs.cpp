// Hold deletion by item barcode and in bulk.
#include "pelvo/holds/HoldDeletionDialogs.h"

#include <algorithm>
#include <memory>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/VorlaEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/ColumnSets.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/HoldListDlg.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/HoldUpdateDlg.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/patrons/ItemForms.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;

namespace {

// Two dialogs delete hold requests: one works through the requests of a single scanned item, the
// other sends a set of criteria to the server in one call. UtilDeleteHold does its prompting and
// server lookups in the constructor, whose status tells RunDeleteHoldsDialog whether to show the
// window, take the next barcode or stop. The item's requests live in the shared C0454Request
// instance: Refresh runs it again, Fill copies its lists to the screen, and the button handlers
// build a key from the selected line. DeleteHolds fills the record of the shared C0427Request from
// its controls, asks for confirmation and then sends it.
constexpr int kCodeList = 1010;

// Read from the context at each call; without a context the library is an empty string.
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// A line's text after the list box's format prefix.
std::string CutListFormat(const std::string& line) { return std::string(SkipLineFormat(line)); }

// Expects the line without its format prefix: text straight from the server goes through
// CutListFormat first, while the lines kept in lines_ are passed as they are.
HoldRequestKey HoldDeleteKey(const char* line) {
    HoldDeleteLine parsed;
    ParseHoldDeleteLine(parsed, line);
    return HoldKeyOf(parsed);
}

// A missing control, or one that is not a button, counts as unticked.
bool Checked(const win::Window& dlg, int id) {
    auto* b = dynamic_cast<const win::Button*>(dlg.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

// Entry 0 becomes the header format and the rest become lines, so three texts give two lines. The
// old lines are freed first, which lets Fill run again without doubling the list; an empty vector
// leaves an empty list with an empty header format.
void FillList(AListBox& list, const std::vector<std::string>& texts) {
    list.FreeLines();
    list.SetHeaderFormat(texts.empty() ? std::string() : texts.front());
    for (std::size_t i = 1; i < texts.size(); ++i) list.AddLine(texts[i]);
}

}  // namespace

// --- UtilDeleteHold ---------------------------------------------------------------------------

const win::MessageMap& UtilDeleteHold::ClassMessageMap() {
    // Delete has no entry here because it arrives as the dialog's OK, through OnOK. A double click
    // on a request does the same as Expand.
    static const win::MessageMap map{
        &ABaseDialog::ClassMessageMap(),
        {
            win::MapCommand(kPrint, &UtilDeleteHold::OnPrintLetter),
            win::MapCommand(kExpand, &UtilDeleteHold::OnExpand),
            win::MapCommand(kUpdate, &UtilDeleteHold::OnUpdate),
            win::MapControl(win::notify::ListSelChange, kRequests, &UtilDeleteHold::UpdateButtons),
            win::MapControl(win::notify::ListDblClick, kRequests, &UtilDeleteHold::OnExpand),
            win::MapMessage(kSelectLine, &UtilDeleteHold::OnSelectLine),
        }};
    return map;
}

// The templates are registered inside the base-class argument because the base constructor
// receives the template id before this body runs. Each early return leaves status non-zero and the
// controls not yet added, so the caller may run DoModal only when status is still 0.
UtilDeleteHold::UtilDeleteHold(win::Window* parent, int& status)
    : ABaseDialog(parent, "UtilDeleteHold", (RegisterHoldTemplates(), kTemplate)) {
    status = 0;
    const std::string library = Library();
    std::string barcode;
    if (RunReturnPromptDialog(parent, "UtilDeleteHold", barcode, 30, "AutoInputDeleteHoldItemBarcode",
                              library.c_str(), 2) != picklists::kAccepted) {
        status = 1;
        return;
    }
    std::string pack;
    // Packing has to happen before the first server call, since both item lookups below use this
    // barcode. With the setting on, "12 345" is sent as "12345".
    ReadSetting("ItemBarcode", "PackSpaces", "N", pack, 8, 1, 0);
    if (!pack.empty() && (pack[0] == 'Y' || pack[0] == 'y'))
        barcode = WithoutBlanks(barcode);
    RequestResult out;
    requests::ProcessStatusAnswer answer;
    BeginServerWait();
    // This call may take a process status off the item. Its own failure is not reported and does
    // not stop the deletion; the item lookup that follows decides whether the barcode can be used.
    requests::C0184Request::Instance().Execute(out, library, 0, 0, barcode, answer);
    EndServerWait();
    if (out.status == 0 && answer.removed == "Y") {
        std::string notify;
        ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
        if (notify == "Y")
            ShowMessage(parent, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
    }
    // The barcode is turned into a document number and item sequence here, which is what the hold
    // list is requested by.
    requests::C0105Request& item = requests::C0105Request::Instance();
    BeginServerWait();
    item.Execute(out, library, barcode);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = 2;
        return;
    }
    C0454Request& holds = C0454Request::Instance();
    BeginServerWait();
    holds.Execute(out, library, item.documentNumber, item.itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = 2;
        return;
    }
    // Entry 0 of each list is its column format.
    const std::vector<std::string> requests = holds.SecondLines().All();
    // A size of 1 is the column format alone, so it means no requests just as an empty list does.
    if (requests.size() <= 1) {
        ShowMessage(parent, "HoldListEmpty", "s", {holds.Text()});
        status = 2;
        return;
    }
    if (holds.RequestSequence() != 0) {
        // The request the server designates goes at once, unasked; its title checks and
        // letter still apply.
        HoldRequestKey key = HoldDeleteKey(CutListFormat(requests[1]).c_str());
        // The parsed line supplies the rest of the key; the three numbers that identify the
        // request are then overwritten with the item's own and the sequence the server designated.
        key.documentNumber = item.documentNumber;
        key.itemSequence = item.itemSequence;
        key.requestSequence = holds.RequestSequence();
        PrintDueDeletionLetter(DeleteHoldRequest(parent, key, "HoldList"));
        // The deletion is already done, so 2 makes the caller skip the window and ask for the next
        // barcode.
        status = 2;
        return;
    }
    for (int id : {kDelete, kPrint, kExpand, kUpdate, static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
    AddListBox(kItems, true, false);
    AddListBox(kRequests, true, true);
}

// The list boxes are added at the very end of the constructor, so both accessors are for a dialog
// whose status stayed 0.
AListBox& UtilDeleteHold::Items() { return *dynamic_cast<AListBox*>(GetControl(kItems, BDLG_ALISTBOX)); }
AListBox& UtilDeleteHold::Requests() { return *dynamic_cast<AListBox*>(GetControl(kRequests, BDLG_ALISTBOX)); }

bool UtilDeleteHold::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // The buttons start disabled; Fill ends in UpdateButtons, which enables them if a line is
    // selected.
    for (int id : {kUpdate, kExpand, kPrint, kDelete})
        if (win::Window* w = Item(id))
            w->Enable(false);
    Fill();
    if (TextTable* table = GetTextTable()) {
        const std::string format = table->GetDialogText(Name(), "Title1", "s");
        if (!format.empty())
            SetWindowTextAnsi(FormatWithArgs(format, {C0454Request::Instance().Text()}, 512));
    }
    return r;
}

// Redraws both lists from what the last C0454Request call left behind and makes no server call
// itself, so Refresh has to come first when the data has changed.
void UtilDeleteHold::Fill() {
    const C0454Request& holds = C0454Request::Instance();
    FillList(Items(), holds.FirstLines().All());
    AListBox& requests = Requests();
    // The position is kept, not the request. After deleting index 2 of five lines, index 2 is the
    // request that followed; after deleting index 4, four lines remain, 4 is out of range and the
    // selection goes back to 0.
    const int kept = requests.GetCurSel();
    FillList(requests, holds.SecondLines().All());
    // lines_ runs parallel to the list box, so one index serves both. It must be rebuilt before
    // UpdateButtons, which checks the selection against its size.
    lines_.clear();
    for (int i = 0; i < requests.GetCount(); ++i) {
        std::string text;
        requests.GetLineText(text, i);
        lines_.push_back(text);
    }
    if (requests.GetCount() > 0)
        requests.SetCurSel(kept >= 0 && kept < requests.GetCount() ? kept : 0);
    // Called directly so that an empty list also disables the buttons.
    UpdateButtons();
}

void UtilDeleteHold::UpdateButtons() {
    selected_ = Requests().GetCurSel();
    const bool selected = selected_ >= 0 && selected_ < HoldLineCount();
    for (int id : {kUpdate, kExpand, kPrint, kDelete})
        if (win::Window* w = Item(id))
            w->Enable(selected);
}

// Checks the range again and leaves key untouched when it returns false, so callers must test the
// result before using the key.
bool UtilDeleteHold::SelectedKey(HoldRequestKey& key) const {
    if (selected_ < 0 || selected_ >= HoldLineCount())
        return false;
    key = HoldDeleteKey(lines_[static_cast<std::size_t>(selected_)].c_str());
    return true;
}

// Asks again for the item the shared request last held, so no copy of the item's numbers is kept
// in the dialog. On failure the error has already been shown when false is returned.
bool UtilDeleteHold::Refresh() {
    C0454Request& holds = C0454Request::Instance();
    RequestResult out;
    BeginServerWait();
    holds.Execute(out, Library(), holds.DocumentNumber(), holds.ItemSequence());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

void UtilDeleteHold::OnExpand() {
    HoldRequestKey key;
    // The usable test matters because a double click on the list gets here without going through
    // the button.
    if (!::ButtonUsable(*this, kExpand) || !SelectedKey(key))
        return;
    ShowHoldRequestText(this, "ExpandHoldRequest", Library(), key.documentNumber, key.itemSequence,
                        key.requestSequence);
}

void UtilDeleteHold::OnUpdate() {
    HoldRequestKey key;
    if (!::ButtonUsable(*this, kUpdate) || !SelectedKey(key))
        return;
    // A result of 2 leaves the list as it is; any other result reads it again from the server.
    if (RunHoldUpdateDlg(this, key.documentNumber, key.itemSequence, key.requestSequence) == 2)
        return;
    if (!Refresh()) {
        EndDialog(cmd::Ok);
        return;
    }
    Fill();
}

void UtilDeleteHold::OnPrintLetter() {
    HoldRequestKey key;
    if (!::ButtonUsable(*this, kPrint) || !SelectedKey(key))
        return;
    if (!PrintHoldRequestLetter(this, key, "HoldLetterDelete", C0454Request::Instance().Text()))
        return;
    // If the refresh fails, the old list stays on the screen and the dialog remains open.
    if (Refresh())
        Fill();
}

void UtilDeleteHold::OnDelete() {
    HoldRequestKey key;
    if (!::ButtonUsable(*this, kDelete) || !SelectedKey(key))
        return;
    // Any answer other than Yes ends here, before anything is sent.
    if (ShowMessageAnswer(this, "ConfirmHoldDelete", "") != cmd::Yes)
        return;
    const HoldDeletion deletion = DeleteHoldRequest(this, key, "HoldList");
    if (!deletion.deleted)
        return;
    // The list is brought up to date first; the letter of the deleted request follows.
    const bool refreshed = Refresh();
    if (refreshed)
        Fill();
    PrintDueDeletionLetter(deletion);
    // The dialog closes when no request is left or when the list could not be read again, since
    // the lines shown would then still include the deleted request.
    if (!refreshed || HoldLineCount() == 0)
        EndDialog(cmd::Ok);
}

win::LResult UtilDeleteHold::OnSelectLine(win::WParam index, win::LParam) {
    // Only a line that is there is selected.
    if (index >= static_cast<win::WParam>(HoldLineCount()))
        return 0;
    Requests().SetCurSel(static_cast<int>(index));
    UpdateButtons();
    return 0;
}

// --- DeleteHolds ------------------------------------------------------------------------------

std::string RequestStates(bool active, bool waiting) {
    // The place of each letter is fixed and the third stays blank: both boxes give "AW ", waiting
    // alone gives " W ", and neither gives three blanks.
    std::string states = "   ";
    if (active)
        states[0] = 'A';
    if (waiting)
        states[1] = 'W';
    return states;
}

// The positions set here are what GoPosition uses to reach a field the server rejects. They do not
// follow the order of the calls: sub-library is 6, item status 4 and patron status 5, so a moved
// or added control must keep its number.
DeleteHolds::DeleteHolds(win::Window* parent)
    : AScreenDialog(parent, "DeleteHolds", 0, (RegisterHoldTemplates(), kTemplate)) {
    const std::string library = Library();
    AddDateEdit(kRequestDate);
    SetControlPosition(kRequestDate, 1);
    AddDateEdit(kEndDate);
    SetControlPosition(kEndDate, 2);
    AddDateEdit(kHoldDate);
    SetControlPosition(kHoldDate, 3);
    for (int id : {kRequestActive, kRequestWait, kEndActive, kEndWait}) AddCheckBox(id);
    AddExpandEdit(kSubLibrary, 5, kCodeList, library.c_str(), "SUB-LIBRARY", library.c_str(), 1);
    SetControlPosition(kSubLibrary, 6);
    AddExpandEdit(kItemStatus, 2, kCodeList, library.c_str(), "ITEM-STATUS", "", 0);
    SetControlPosition(kItemStatus, 4);
    AddExpandEdit(kPatronStatus, 2, kCodeList, library.c_str(), "BOR-STATUS", "", 1);
    SetControlPosition(kPatronStatus, 5);
    for (int id : {6698, 6625, 6643, 6717, 6675, 6583}) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    for (int id : {static_cast<int>(cmd::Ok), static_cast<int>(cmd::Cancel), static_cast<int>(cmd::Help)})
        AddButton(id);
}

const win::MessageMap& DeleteHolds::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(), {}};
    return map;
}

bool DeleteHolds::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    // Opens with empty dates and only the active box of the request date ticked.
    for (int id : {kRequestDate, kEndDate, kHoldDate})
        if (auto* date = dynamic_cast<ADateEdit*>(Child(id)))
            date->SetDateField(0);
    for (int id : {kRequestActive, kRequestWait, kEndActive, kEndWait})
        if (auto* b = dynamic_cast<win::Button*>(Child(id)))
            b->SetCheck(id == kRequestActive ? 1 : 0);
    // The two status codes: digits, not 0.
    for (int id : {kItemStatus, kPatronStatus})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(3);
    return r;
}

bool DeleteHolds::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // The change is still passed to the base class after the item status list has been adjusted.
    if (id == kSubLibrary && code == win::notify::EditChange) {
        OnSubLibraryChange();
        return AScreenDialog::OnCommand(id, code, control, result);
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Runs at each edit of the sub-library, so the item status list is looked up for what is typed at
// that moment. Here the text is cut to five characters first and then loses its blanks.
void DeleteHolds::OnSubLibraryChange() {
    win::Window* sub = Child(kSubLibrary);
    const std::string typed = WithoutBlanks(sub != nullptr ? sub->Text().substr(0, 5) : std::string());
    if (auto* status = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        status->SetExpandParams(typed.c_str(), Library().c_str());
}

void DeleteHolds::OnAccept() {
    // A missing control reads as 0, the same as an empty date.
    auto date = [&](int id) {
        auto* edit = dynamic_cast<ADateEdit*>(Child(id));
        return edit != nullptr ? edit->GetDateNumber() : 0L;
    };
    // Blanks go before the cut, so they do not use up the width: "0 1" with width 2 gives "01".
    auto code = [&](int id, std::size_t width) {
        win::Window* w = Child(id);
        return WithoutBlanks(w != nullptr ? w->Text() : std::string()).substr(0, width);
    };
    C0427Request& request = C0427Request::Instance();
    // This is the shared request's own record, so the criteria stay in it even if the question
    // below is answered No.
    C0427Record& r = request.GetRecord();
    r.requestDate = date(kRequestDate);
    r.endRequestDate = date(kEndDate);
    r.holdDate = date(kHoldDate);
    r.requestDateKinds = RequestStates(Checked(*this, kRequestActive), Checked(*this, kRequestWait));
    r.endRequestDateKinds = RequestStates(Checked(*this, kEndActive), Checked(*this, kEndWait));
    r.subLibrary = code(kSubLibrary, 5);
    r.itemStatus = code(kItemStatus, 2);
    r.patronStatus = code(kPatronStatus, 2);
    ClearStatusText();
    // Every request the server matches goes in one call: asked each time with the criteria
    // as they stand on the screen ("-" for one left empty), and only Yes sends.
    auto shown = [&](int id) {
        auto* edit = dynamic_cast<ADateEdit*>(Child(id));
        return edit != nullptr && edit->GetDateNumber() != 0 ? edit->ShownText() : std::string("-");
    };
    auto codeShown = [](const std::string& code) { return code.empty() ? std::string("-") : code; };
    if (ShowMessageAnswer(this, "ConfirmDeleteHolds", "s s s s s s",
                          {shown(kRequestDate), shown(kEndDate), shown(kHoldDate), codeShown(r.subLibrary),
                           codeShown(r.itemStatus), codeShown(r.patronStatus)}) != cmd::Yes)
        return;
    RequestResult out;
    BeginServerWait();
    request.Execute(out, Library());
    EndServerWait();
    // A rejected criterion is a field to correct, so the cursor goes there and the dialog stays
    // open with the entries kept.
    if (out.status == kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Nothing here closes the dialog after a run, so the criteria can be changed and sent again.
    ShowMessage(this, "DeletingHolds", "d d", {request.FirstCount(), request.SecondCount()});
}

int RunDeleteHoldsDialog(win::Window* parent, int kind) {
    if (kind == 0) {
        DeleteHolds dialog(parent);
        return dialog.DoModal();
    }
    if (kind != 1)
        return 0;
    // A new dialog is built for each barcode because the constructor does the prompting. Status 2
    // goes straight to the next prompt, and closing a shown dialog leads there as well; cancelling
    // the prompt is the way out.
    for (;;) {
        int status = 0;
        auto dialog = std::make_unique<UtilDeleteHold>(parent, status);
        if (status == 1)
            return 1;
        if (status == 0)
            dialog->DoModal();
    }
}

}  // namespace vorla::pelvo
