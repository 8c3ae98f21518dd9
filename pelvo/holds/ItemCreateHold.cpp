// The create-hold dialog.
#include "pelvo/holds/ItemCreateHold.h"

#include <cstdio>
#include <cstdlib>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserItemDialog.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "requests/PatronLookupServices.h"
#include "requests/SessionServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;

namespace {

constexpr int kCodeList = 1010;

// Without a circulation context the library code is the empty string, and the callers pass it on
// to the server requests and code lists without a check of their own.
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// The helpers from here to EnableIn look a control up by id and do nothing when it is absent or of
// another class, because dynamic_cast of a null pointer also gives null. A wrong id therefore
// causes no error: writes are dropped, and DateIn and HourIn return 0.
void ShowDateIn(win::Window& dlg, int id, long value) {
    if (auto* date = dynamic_cast<ADateEdit*>(dlg.Child(id)))
        date->SetDateField(value);
}
long DateIn(const win::Window& dlg, int id) {
    auto* date = dynamic_cast<const ADateEdit*>(dlg.Child(id));
    return date != nullptr ? date->GetDateNumber() : 0;
}
// The range test comes before the cast to int, so a value outside 0 to 9999 shows as 0. For
// example 1430 is passed as it is, while -1 and 10000 both become 0.
void ShowHourIn(win::Window& dlg, int id, long value) {
    if (auto* hour = dynamic_cast<ATimeEdit*>(dlg.Child(id)))
        hour->SetTimeNumber(static_cast<int>(value >= 0 && value <= 9999 ? value : 0L), nullptr);
}
long HourIn(const win::Window& dlg, int id) {
    int value = 0;
    if (auto* hour = dynamic_cast<const ATimeEdit*>(dlg.Child(id)))
        hour->GetTimeNumber(value);
    return value;
}
void ShowTextIn(win::Window& dlg, int id, const std::string& text) {
    if (win::Window* w = dlg.Child(id))
        w->SetText(text);
}
bool Checked(const win::Window& dlg, int id) {
    auto* b = dynamic_cast<const win::Button*>(dlg.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}
void Check(win::Window& dlg, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(dlg.Child(id)))
        b->SetCheck(on ? 1 : 0);
}
void EnableIn(win::Window& dlg, int id, bool on) {
    if (win::Window* w = dlg.Child(id))
        w->Enable(on);
}

// These item fields are switched on and off as one group by UpdateExactFields and OnTitleRequest.
// A field added to the second screen that describes the wanted copy must be listed here too, or it
// stays editable when the others are disabled.
constexpr int kExactFields[] = {ItemCreateHold::kSubLibrary, ItemCreateHold::kItemStatus,
                                ItemCreateHold::kProcessStatus, ItemCreateHold::kCollection,
                                ItemCreateHold::kCopy, ItemCreateHold::kYear, ItemCreateHold::kMonth,
                                ItemCreateHold::kDay, ItemCreateHold::kVolume, ItemCreateHold::kPart,
                                ItemCreateHold::kIssue};
// The due fields of a recall and their labels.
constexpr int kDueFields[] = {7321, 7322, 7323, ItemCreateHold::kPresentDue, ItemCreateHold::kPresentHour,
                              ItemCreateHold::kNewDue, ItemCreateHold::kNewHour};

}  // namespace

// The comma expression registers the templates before the base constructor receives kTemplate. The
// patron passed in counts as confirmed from the start; an empty string means that none is chosen
// yet. When status comes back non-zero the constructor has returned before adding its controls, so
// the object must not be shown.
ItemCreateHold::ItemCreateHold(win::Window* parent, long documentNumber, long itemSequence,
                               const std::string& patronId, int& status)
    : AScreenDialog(parent, "ItemCreateHold", 2, (RegisterHoldTemplates(), kTemplate)),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence),
      confirmed_(patronId) {
    status = 0;
    std::string title;
    // Read before the request below, which takes the flag as an argument. Either case of Y turns
    // it on, and OnInitDialog later ticks the title request box from the same member.
    ReadProgramSetting("Hold", "CreateTypeTitle", "N", title, 10, 1, 0);
    titleDefault_ = title == "Y" || title == "y";
    const std::string library = Library();
    // The request object is a shared singleton. Fill, OnTitleRequest, UpdateLists and ReadBack all
    // work on the record it holds, so another C0419 call made while the dialog is open can change
    // the values they see.
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library, patronId, documentNumber, itemSequence, titleDefault_);
    EndServerWait();
    // A field error is not a plain failure here: the server's messages are listed and the user may
    // accept them and go on to the dialog. Declining sets the override list back to "00" and
    // reports status 1. Any other non-zero status is shown at once and handed back unchanged.
    if (out.status == kStatusFieldError) {
        if (RunMessageListDlg(parent, "CreateHoldRequestErrors", request.SecondLines().All(), 1,
                              request.Answer() ? 1 : 0, 0, 1, 1) != picklists::kAccepted) {
            request.GetRecord().overrideList = "00";
            status = 1;
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    AddEdit(kDocument, 9);
    AddEdit(kItem, 6);
    AddListBox(kItems);
    AddReturnEdit(kPatron, 255);
    AddEdit(kPatronName, 100);
    AddEdit(kAuthor, 50);
    AddEdit(kTitle, 100);
    AddEdit(kPages, 30);
    AddEdit(kNote1, 50);
    AddEdit(kNote2, 50);
    AddEdit(kRequester, 100);
    AddDateEdit(kFromDate);
    AddDateEdit(kToDate);
    // The filter joins the document number, the item sequence and the record's pickup code, in
    // that order and with widths 9, 6 and 2. UpdateLists builds the same sequence again whenever
    // the patron changes, so the two places must stay in step.
    const std::string pickupFilter =
        Digits(documentNumber, 9) + Digits(itemSequence, 6) + PaddedCode(request.GetRecord().pickupFilter, 2);
    AddExpandEdit(kPickup, 5, kCodeList, library.c_str(), "HOLD-PICKUP-LOCATION", pickupFilter.c_str());
    AddExpandEdit(kRecallType, 2, kCodeList, library.c_str(), "RECALL-TYPE", "", 1);
    AddExpandEdit(kPriority, 2, kCodeList, library.c_str(), "HOLD-PRIORITY", "", 1);
    AddEdit(kRequests, 4);
    AddCheckBox(kRush);
    AddCheckBox(kTitleRequest);
    AddDateEdit(kPresentDue);
    AddTimeEdit(kPresentHour);
    AddDateEdit(kNewDue);
    AddTimeEdit(kNewHour);
    AddCheckBox(kExact);
    AddExpandEdit(kSubLibrary, 5, kCodeList, library.c_str(), "SUB-LIBRARY", library.c_str(), 1);
    AddExpandEdit(kItemStatus, 2, kCodeList, library.c_str(), "ITEM-STATUS", "");
    AddExpandEdit(kProcessStatus, 2, kCodeList, library.c_str(), "ITEM-PROCESS-STATUS", "", 1);
    AddExpandEdit(kCollection, 5, kCodeList, library.c_str(), "ITEM-COLLECTION-BY-LIBRARY", "");
    // The limits here match the cuts in ReadBack: 5 for the copy, 9 for year, month and day, 20
    // for volume, part and issue. Change them together, or typed text is cut when it is read back.
    for (int id : {kCopy, kYear, kMonth, kDay}) AddEdit(id, id == kCopy ? 5 : 9);
    for (int id : {kVolume, kPart, kIssue}) AddEdit(id, 20);
    const int screen0Labels[] = {7319, 7320, 6695, 6578, 6897, 6815, 6786, 6800, 6803, 6673, 6905, 6841, 6876, 6853,
                                 6770, 7321, 7322, 7323};
    const int screen1Labels[] = {6887, 6726, 6860, 6599, 6651, 6921, 6922, 6923, 6913, 6827, 6715};
    for (int id : screen0Labels) AddStatic(id);
    for (int id : screen1Labels) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(kOk);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // The controls are split over two screens: the request itself on screen 0, the description of
    // the wanted copy on screen 1. The status line and the three buttons are assigned to neither.
    // A new control and its label both need an entry for their screen.
    SetControlsScreen(0, {kDocument, kItem, kItems, kPatron, kPatronName, kAuthor, kTitle, kPages, kNote1, kNote2,
                          kRequester, kFromDate, kToDate, kPickup, kRecallType, kPriority, kRequests, kRush,
                          kTitleRequest, kPresentDue, kPresentHour, kNewDue, kNewHour});
    for (int id : screen0Labels) SetControlsScreen(0, {id});
    SetControlsScreen(1, {kExact, kSubLibrary, kItemStatus, kProcessStatus, kCollection, kCopy, kYear, kMonth, kDay,
                          kVolume, kPart, kIssue});
    for (int id : screen1Labels) SetControlsScreen(1, {id});
    const std::pair<int, int> positions[] = {{kPatron, 10}, {kFromDate, 2},   {kToDate, 3},      {kPickup, 1},
                                             {kRecallType, 6}, {kPriority, 8}, {kNewDue, 11},    {kNewHour, 12},
                                             {kSubLibrary, 4}, {kItemStatus, 5}, {kProcessStatus, 7},
                                             {kCollection, 9}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

const win::MessageMap& ItemCreateHold::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &ItemCreateHold::OnAccept)}};
    return map;
}

// Enter notices and clicks handled here return true and go no further. Edit changes only refresh
// the dependent lists and then still reach the base class, so that case must break and not return.
bool ItemCreateHold::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == kEnterNotice) {
        switch (id) {
        case kPatron: OnPatronEntered(); return true;
        case kExact: UpdateExactFields(); return true;
        case kRecallType: FetchRecallDates(); return true;
        case kTitleRequest: OnTitleRequest(); return true;
        default: break;
        }
    }
    if (code == win::notify::Clicked) {
        if (id == kExact) {
            UpdateExactFields();
            return true;
        }
        if (id == kTitleRequest) {
            OnTitleRequest();
            return true;
        }
    }
    if (code == win::notify::EditChange) {
        switch (id) {
        case kPatron:
        case kAuthor:
        case kTitle:
        case kPages:
        case kNote1:
        case kNote2:
        case kFromDate:
        case kToDate:
        case kSubLibrary:
        case kItemStatus:
        case kProcessStatus:
        case kCollection: UpdateLists(); break;
        default: break;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

std::string ItemCreateHold::ControlText(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

bool ItemCreateHold::OnInitDialog() {
    // The base class runs first, and its result is returned at the end. The steps after it depend
    // on their order: Fill puts the record's values in the controls, and the later calls read the
    // check boxes and the recall type back from them.
    const bool r = AScreenDialog::OnInitDialog();
    // Enter in the recall type asks for its dates.
    if (auto* recall = dynamic_cast<AExpandEdit*>(Child(kRecallType)))
        recall->SetEnterNotifies(true);
    // The codes and counts that are numbers take digits only.
    for (int id : {kRecallType, kPriority, kRequests, kCopy})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(2);
    // The field is tied to the automatic input setting under this name for the current library.
    if (auto* patron = dynamic_cast<VorlaEdit*>(Child(kPatron)))
        patron->SetAutoInput("AutoInputPhotoItemUserId", Library().c_str(), 0);
    ClearStatusText();
    RequestResult variable;
    auto& setup = requests::C0151Request::Instance();
    BeginServerWait();
    setup.Execute(variable, Library(), "TAB100-ONLINE-RECALL");
    EndServerWait();
    // The due fields show only when the request succeeds and its value begins with Y. A failed
    // request, an empty value or any other first letter hides them, and no error is shown. The
    // empty test also guards the access to the first character.
    dueShown_ = variable.status == 0 && !setup.Value().empty() && setup.Value()[0] == 'Y';
    Fill();
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kPresentDue)))
        date->SetReadOnly(true);
    if (auto* hour = dynamic_cast<ATimeEdit*>(Child(kPresentHour)))
        hour->SetDisabled(true);
    if (!dueShown_) {
        for (int id : kDueFields)
            if (win::Window* w = Child(id))
                w->Show(false);
        // The status line takes the row of the first due field and the dialog ends there.
        win::Window* due = Child(7321);
        win::Window* status = Child(kStatus);
        if (due != nullptr && status != nullptr) {
            const win::Rect row = due->WindowRect();
            win::Rect line = status->WindowRect();
            const int height = line.Height();
            line.top = row.top;
            line.bottom = row.top + height;
            status->Move(line);
            // The height outside the client area is kept and the client part is set to end 10
            // below the status line. With a whole height of 440, a client height of 400 and a line
            // bottom of 300, the new height is 40 + 300 + 10 = 350.
            win::Rect whole = WindowRect();
            const int client = ClientRect().Height();
            whole.bottom = whole.top + (whole.Height() - client) + line.bottom + 10;
            Move(whole);
        }
    }
    // Fill does not touch this box, so it is ticked here, and it must be ticked before
    // OnTitleRequest, which reads it to choose the pickup place and the enabled fields.
    if (titleDefault_)
        Check(*this, kTitleRequest, true);
    OnTitleRequest();
    UpdateExactFields();
    // With the title request ticked, OnTitleRequest fetches no dates, so this call is what fills
    // the due fields in that case. The new due date and hour stay disabled then.
    FetchRecallDates();
    // Fill shows the record's patron when none was passed in. This block comes after it to empty
    // both patron fields again, and OK stays disabled until UpdateLists finds text in the patron
    // field.
    if (confirmed_.empty()) {
        EnableIn(*this, kOk, false);
        ShowTextIn(*this, kPatronName, "");
        ShowTextIn(*this, kPatron, "");
    }
    return r;
}

void ItemCreateHold::Fill() {
    const C0419Record& rec = C0419Request::Instance().GetRecord();
    char number[16];
    // The numbers are shown with leading zeros, nine digits for the document and six for the item:
    // 1234 appears as 000001234 and item 10 as 000010.
    std::snprintf(number, sizeof number, "%09ld", documentNumber_);
    ShowTextIn(*this, kDocument, number);
    std::snprintf(number, sizeof number, "%06ld", itemSequence_);
    ShowTextIn(*this, kItem, number);
    if (auto* list = dynamic_cast<AListBox*>(Child(kItems))) {
        const std::vector<std::string> all = C0419Request::Instance().FirstLines().All();
        list->FreeLines();
        // The first line is the column format and the rest are rows, so the loop starts at 1. An
        // empty reply leaves the list cleared with its header format untouched.
        if (!all.empty())
            list->SetHeaderFormat(all.front());
        for (std::size_t i = 1; i < all.size(); ++i) list->AddLine(all[i]);
    }
    // The patron given to the dialog takes precedence over the record's, so that the field's text
    // equals confirmed_ and OnAccept does not look the patron up again.
    ShowTextIn(*this, kPatron, confirmed_.empty() ? rec.patronId : confirmed_);
    ShowTextIn(*this, kPatronName, rec.patronName);
    ShowTextIn(*this, kAuthor, rec.author);
    ShowTextIn(*this, kTitle, rec.title);
    ShowTextIn(*this, kPages, rec.pages);
    ShowTextIn(*this, kNote1, rec.note1);
    ShowTextIn(*this, kNote2, rec.note2);
    ShowTextIn(*this, kRequester, rec.requesterName);
    ShowDateIn(*this, kFromDate, rec.fromDate);
    ShowDateIn(*this, kToDate, rec.toDate);
    ShowTextIn(*this, kPickup, rec.pickupLocation);
    ShowTextIn(*this, kRecallType, rec.recallType);
    ShowTextIn(*this, kPriority, rec.priority);
    std::snprintf(number, sizeof number, "%ld", rec.requestCount);
    ShowTextIn(*this, kRequests, number);
    Check(*this, kRush, rec.rushRequest == "Y");
    Check(*this, kExact, rec.exactRequest == "Y");
    ShowTextIn(*this, kSubLibrary, rec.subLibrary);
    ShowTextIn(*this, kItemStatus, rec.itemStatus);
    ShowTextIn(*this, kProcessStatus, rec.processStatus);
    ShowTextIn(*this, kCollection, rec.collection);
    std::snprintf(number, sizeof number, "%ld", rec.copy);
    ShowTextIn(*this, kCopy, number);
    // The record keeps these six as an array in this order: year, month, day, volume, part, issue.
    // ReadBack uses the same order, and changing only one of them would store values under the
    // wrong field.
    const int enumeration[] = {kYear, kMonth, kDay, kVolume, kPart, kIssue};
    for (std::size_t i = 0; i < 6; ++i) ShowTextIn(*this, enumeration[i], rec.enumeration[i]);
}

// The item fields can be edited only when both the exact box and the title request box are clear.
// Ticking either one disables the whole group.
void ItemCreateHold::UpdateExactFields() {
    const bool exact = Checked(*this, kExact);
    for (int id : kExactFields) EnableIn(*this, id, !exact && !Checked(*this, kTitleRequest));
}

// The record holds two pickup places, one for a title request and one for an item hold. Each call
// puts the matching one in the field, replacing what was there. Clearing the box also recomputes
// the item fields and fetches the recall dates, which decide whether the new due fields open
// again.
void ItemCreateHold::OnTitleRequest() {
    const C0419Record& rec = C0419Request::Instance().GetRecord();
    if (Checked(*this, kTitleRequest)) {
        EnableIn(*this, kExact, false);
        for (int id : kExactFields) EnableIn(*this, id, false);
        EnableIn(*this, kNewDue, false);
        EnableIn(*this, kNewHour, false);
        ShowTextIn(*this, kPickup, rec.titlePickupLocation);
    } else {
        EnableIn(*this, kExact, true);
        ShowTextIn(*this, kPickup, rec.pickupLocation);
        UpdateExactFields();
        FetchRecallDates();
    }
    UpdateLists();
}

// Asks the server for the due dates that go with the typed recall type, cut to two characters. On
// failure the error is shown and the date fields keep their earlier contents and state.
void ItemCreateHold::FetchRecallDates() {
    const std::string type = CutUtf8(ControlText(kRecallType), 2);
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetRecall(out, Library(), documentNumber_, itemSequence_, type);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0419Record& rec = request.GetRecord();
    ShowDateIn(*this, kPresentDue, rec.presentDueDate);
    ShowHourIn(*this, kPresentHour, rec.presentDueHour);
    ShowDateIn(*this, kNewDue, rec.newDueDate);
    ShowHourIn(*this, kNewHour, rec.newDueHour);
    // A new due date of 0 means the reply proposed none, so there is nothing to edit. A title
    // request keeps both fields closed even when a date came back.
    const bool editable = rec.newDueDate != 0 && !Checked(*this, kTitleRequest);
    EnableIn(*this, kNewDue, editable);
    EnableIn(*this, kNewHour, editable);
}

// Brings OK, the confirmed patron and the filters of three code lists into line with the fields.
// Emptying the patron field also drops the confirmation, so typing the same patron again needs a
// new lookup.
void ItemCreateHold::UpdateLists() {
    const std::string typed = WithoutBlanks(ControlText(kPatron));
    EnableIn(*this, kOk, !typed.empty());
    if (typed.empty()) {
        ShowTextIn(*this, kPatronName, "");
        confirmed_.clear();
    }
    const std::string sub = WithoutBlanks(ControlText(kSubLibrary));
    // A sub-library of "#" is passed to the item status list as a single blank. The collection
    // filter below uses the typed value unchanged.
    itemStatusFilter_ = sub == "#" ? " " : sub;
    const std::string library = Library();
    if (auto* status = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        status->SetExpandParams(itemStatusFilter_.c_str(), library.c_str());
    const std::string collection = PaddedCode(library, 5) + PaddedCode(sub, 5);
    if (auto* w = dynamic_cast<AExpandEdit*>(Child(kCollection)))
        w->SetExpandParams(collection.c_str(), library.c_str());
    const C0419Record& rec = C0419Request::Instance().GetRecord();
    // With no confirmed patron two blanks take the place of the pickup code, which keeps the
    // filter's layout the same length. For a title request the word TITLE and the confirmed
    // patron, padded to 12, follow.
    pickupFilter_ = Digits(documentNumber_, 9) + Digits(itemSequence_, 6) +
                    (confirmed_.empty() ? std::string("  ") : PaddedCode(rec.pickupFilter, 2));
    // The title request's pickup places are the confirmed patron's, never another form's.
    if (Checked(*this, kTitleRequest))
        pickupFilter_ += "TITLE" + PaddedCode(confirmed_, 12);
    if (auto* pickup = dynamic_cast<AExpandEdit*>(Child(kPickup)))
        pickup->SetExpandParams(pickupFilter_.c_str(), library.c_str());
}

// Returns true when the user accepts the server's messages. Declining resets the override list to
// "00", so that an earlier answer is not carried into the next request. With allowOk false the
// list is opened with both accept arguments at 0.
bool ItemCreateHold::AskOverride(bool allowOk) {
    C0419Request& request = C0419Request::Instance();
    if (RunMessageListDlg(this, "CreateHoldRequestErrors", request.SecondLines().All(), allowOk ? 1 : 0,
                          allowOk && request.Answer() ? 1 : 0, 0, 1, 1) == picklists::kAccepted)
        return true;
    request.GetRecord().overrideList = "00";
    return false;
}

// Identifies the typed patron, then asks for the hold proposal again for that patron. Of the new
// record only the name and, for an item hold, the pickup place are shown, so the notes, dates and
// other fields already typed stay. If the lookup fails, the typed text remains; if the proposal
// fails or is declined, the patron is cleared.
void ItemCreateHold::OnPatronEntered() {
    const std::string typed = WithoutBlanks(ControlText(kPatron));
    if (typed.empty()) {
        ShowTextIn(*this, kPatronName, "");
        confirmed_.clear();
        return;
    }
    // Enter on a patron already confirmed makes no server call and leaves the fields as they are.
    if (typed == confirmed_)
        return;
    const std::string library = Library();
    auto& lookup = requests::C0106Request::Instance();
    RequestResult out;
    BeginServerWait();
    lookup.Execute(out, library, typed, true);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string identified = lookup.PatronId();
    C0419Request& request = C0419Request::Instance();
    BeginServerWait();
    request.Get(out, library, identified, documentNumber_, itemSequence_, false);
    EndServerWait();
    auto clear = [&] {
        ShowTextIn(*this, kPatron, "");
        ShowTextIn(*this, kPatronName, "");
        confirmed_.clear();
    };
    if (out.status == kStatusFieldError) {
        if (!AskOverride(true)) {
            clear();
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(this, out, true);
        clear();
        return;
    }
    // The typed text is stored, not the id the lookup returned, because OnAccept and the test
    // above compare against the field's contents. Typing a barcode B77 that identifies P5 leaves
    // B77 here; storing P5 would make the next comparison fail and repeat the lookup.
    confirmed_ = typed;
    const C0419Record& rec = request.GetRecord();
    ShowTextIn(*this, kPatronName, rec.patronName);
    if (!Checked(*this, kTitleRequest))
        ShowTextIn(*this, kPickup, rec.pickupLocation);
    UpdateLists();
    if (win::Window* ok = Child(kOk))
        ok->SetFocus();
}

// Copies the controls into the shared record. Put takes no field values as arguments, so this must
// run before it. Texts are cut to the same lengths the edits allow.
void ItemCreateHold::ReadBack() {
    C0419Record& rec = C0419Request::Instance().GetRecord();
    rec.author = CutUtf8(ControlText(kAuthor), 50);
    rec.title = CutUtf8(ControlText(kTitle), 100);
    rec.pages = CutUtf8(ControlText(kPages), 30);
    rec.note1 = CutUtf8(ControlText(kNote1), 50);
    rec.note2 = CutUtf8(ControlText(kNote2), 50);
    rec.requesterName = CutUtf8(ControlText(kRequester), 100);
    rec.fromDate = DateIn(*this, kFromDate);
    rec.toDate = DateIn(*this, kToDate);
    const std::string pickup = CutUtf8(ControlText(kPickup), 5);
    // Only the pickup place of the chosen kind is overwritten. The other keeps its value, and
    // OnTitleRequest can show it again if the box is changed.
    if (Checked(*this, kTitleRequest))
        rec.titlePickupLocation = pickup;
    else
        rec.pickupLocation = pickup;
    rec.recallType = CutUtf8(ControlText(kRecallType), 2);
    rec.priority = CutUtf8(ControlText(kPriority), 2);
    rec.requestCount = LeadingNumber(ControlText(kRequests), 4);
    rec.rushRequest = Checked(*this, kRush) ? "Y" : "N";
    rec.exactRequest = Checked(*this, kExact) ? "Y" : "N";
    rec.titleRequest = Checked(*this, kTitleRequest) ? "Y" : "N";
    rec.subLibrary = WithoutBlanks(CutUtf8(ControlText(kSubLibrary), 5));
    rec.collection = WithoutBlanks(CutUtf8(ControlText(kCollection), 5));
    rec.itemStatus = CutUtf8(ControlText(kItemStatus), 2);
    rec.processStatus = CutUtf8(ControlText(kProcessStatus), 2);
    rec.copy = LeadingNumber(ControlText(kCopy), 5);
    const int enumeration[] = {kYear, kMonth, kDay, kVolume, kPart, kIssue};
    for (std::size_t i = 0; i < 6; ++i)
        rec.enumeration[i] = CutUtf8(ControlText(enumeration[i]), i < 3 ? 9 : 20);
    rec.presentDueDate = DateIn(*this, kPresentDue);
    rec.presentDueHour = HourIn(*this, kPresentHour);
    rec.newDueDate = DateIn(*this, kNewDue);
    rec.newDueHour = HourIn(*this, kNewHour);
}

// Sends the recall step for a request that already exists. It relies on patronKey_ and
// requestSequence_, which OnAccept sets beforehand. The result is true when the dialog has been
// ended and false when it stays open for another try.
bool ItemCreateHold::SendRecall() {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("RecallLetter");
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.PutRecall(out, library, patronKey_, documentNumber_, itemSequence_, requestSequence_, params);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        ShowTextIn(*this, kPatronName, request.GetRecord().patronName);
        // Entry 0 of the message lines is their column format.
        if (request.SecondLines().All().size() <= 1) {
            // The request exists: OK from here on sends this step alone.
            GoPosition(out);
            return false;
        }
        // The answer is not used: the request has been created, so the messages are only shown and
        // the dialog ends with OK in either case.
        AskOverride(false);
        EndDialog(cmd::Ok);
        return true;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    PrintDeskFile(library, request.GetRecord().printout.file);
    EndDialog(cmd::Ok);
    return true;
}

void ItemCreateHold::OnAccept() {
    // A disabled OK means the patron field is empty, so a command that arrives anyway does
    // nothing.
    if (win::Window* ok = Child(kOk); ok == nullptr || !ok->IsEnabled())
        return;
    if (created_) {
        SendRecall();
        return;
    }
    ReadBack();
    ClearStatusText();
    const std::string library = Library();
    const std::string typed = WithoutBlanks(ControlText(kPatron));
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    // Text that differs from the confirmed patron, for example typed without pressing Enter, is
    // looked up here first. Otherwise the key comes from the request's own patron id, with the
    // confirmed text as fallback when that id is empty.
    if (typed != confirmed_) {
        auto& lookup = requests::C0106Request::Instance();
        BeginServerWait();
        lookup.Execute(out, library, typed, true);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        patronKey_ = lookup.PatronId();
    } else {
        patronKey_ = request.PatronId().empty() ? confirmed_ : request.PatronId();
    }
    BeginServerWait();
    // The first attempt goes out with the last argument false. If the server answers with messages
    // and the user accepts them, the same request is sent again with true. A field error without
    // messages moves to the field concerned and leaves the dialog open.
    request.Put(out, library, patronKey_, documentNumber_, itemSequence_, false);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        confirmed_ = request.PatronId();
        ShowTextIn(*this, kPatronName, request.GetRecord().patronName);
        if (request.SecondLines().All().size() <= 1) {
            GoPosition(out);
            return;
        }
        if (!AskOverride(true))
            return;
        BeginServerWait();
        request.Put(out, library, patronKey_, documentNumber_, itemSequence_, true);
        EndServerWait();
        if (out.status == kStatusFieldError) {
            GoPosition(out);
            return;
        }
    }
    // This check covers both attempts, since the second one writes its result to the same
    // variable.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Set before the recall step is sent. If that step fails, the dialog stays open and the next
    // OK goes straight to SendRecall, using the sequence number saved here.
    created_ = true;
    requestSequence_ = request.GetRecord().requestSequence;
    // The patron tree's "Hold requests (n)" counts the new one.
    RefreshPatronTreeTitles();
    SendRecall();
}

int RunCreateHoldDialog(win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId) {
    (void)patronId;
    // A patron for whom the constructor reports a non-zero status leads back to the patron
    // question. The loop ends when that question is not accepted, giving 2, or once the hold
    // dialog has been shown and closed.
    for (;;) {
        std::string patron;
        long document = 0, sequence = 0, shortLoan = 0;
        if (RunUserItemDialog(parent, patron, document, sequence, shortLoan, 0) != picklists::kAccepted)
            return 2;
        int status = 0;
        // The dialog object lives on the heap until the return below, so RequestCreated can still
        // be asked after DoModal has ended.
        auto dialog = std::make_unique<ItemCreateHold>(parent, documentNumber, itemSequence, patron, status);
        if (status != 0)
            continue;
        const int answer = dialog->DoModal();
        // A request that exists counts, however the dialog ended.
        return answer == cmd::Ok || dialog->RequestCreated() ? 1 : 2;
    }
}

}  // namespace vorla::pelvo
