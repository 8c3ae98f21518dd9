// The maintenance record list, the record form and the maintenance profile.
#include "pelvo/patrons/MaintenanceForms.h"

#include <cstdio>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ListLineParsers.h"
#include "core/Money.h"
#include "core/TextTable.h"
#include "devices/RfidMediaReader.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/MaintenanceServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using search::ControlUsable;
using search::EnableChild;

namespace {

constexpr int kCodeEditTemplate = 1011;
// Shared by SetControlPosition in OnInitialUpdate and by GoPosition in ReadScreen, so that a
// refused cost leads to the cost field. The two uses must keep the same number.
constexpr int kCostPosition = 11;

// Can be null; HasItem and Library test for that, while Load and the profile form dereference it
// directly and so need HasItem first.
CirculationContext* Context() {
    return GetCirculationContext();
}
// True when there is a context with both a library and a current item. It is the precondition for
// the list, record and profile requests that take their numbers from the context.
bool HasItem() {
    const CirculationContext* c = Context();
    return c != nullptr && c->HasLibrary() && c->HasCurrentItem();
}
// Asked anew for each request, so a request carries the library that is current when it is sent.
// Without a context the code is empty.
std::string Library() {
    const CirculationContext* c = Context();
    return c != nullptr ? c->libraryCode : std::string();
}

// Runs one server call between the start and end of the wait and returns the result the call
// filled in through its reference. An older bubble message is hidden first, so it can't be taken
// for the outcome of this call. Showing an error is left to the caller.
template <class Call>
RequestResult Served(ABaseFormView& form, Call&& call) {
    form.HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    call(out);
    EndServerWait();
    return out;
}

// Removes blanks at the end only, and no other white space: "ab  " becomes "ab", and a text of
// nothing but blanks becomes empty.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
std::string TextOf(const win::Window& form, int id) {
    const win::Window* w = form.Child(id);
    return w != nullptr ? w->Text() : std::string();
}
void SetTextOf(win::Window& form, int id, const std::string& text) {
    if (win::Window* w = form.Child(id))
        w->SetText(text);
}
void ShowViewPane(int pane) {
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, pane);
}
void SetDate(win::Window& form, int id, long date) {
    if (auto* edit = dynamic_cast<ADateEdit*>(form.Child(id)))
        edit->SetDateField(date);
}
// A missing control, or one that is not a date edit, reads as 0, the same number DuplicateRecord
// sets to blank a date.
long DateOf(const win::Window& form, int id) {
    const auto* edit = dynamic_cast<const ADateEdit*>(form.Child(id));
    return edit != nullptr ? edit->GetDateNumber() : 0;
}
// Three digits with leading zeros, for the number fields of the profile: 7 gives "007", 1234 gives
// "234" because only the last three digits are kept, and -5 gives "000".
std::string Padded3(long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03ld", value < 0 ? 0L : value % 1000);
    return text;
}
// The counterpart of Padded3: reads the first three characters as a decimal number. "007" gives 7,
// "12a" gives 12, and a text without leading digits or with a minus sign, such as "-5", gives 0.
long Number3(const win::Window& form, int id) {
    const std::string head = TextOf(form, id).substr(0, 3);
    const long value = std::strtol(head.c_str(), nullptr, 10);
    return value < 0 ? 0 : value;
}
// A message as the bubble shows it.
std::string MessageText(const win::Window* owner, const char* key) {
    std::string text;
    FormatMessageText(owner, text, key, "");
    return text;
}

}  // namespace

// Takes document number, item sequence and maintenance sequence from the line's head, in the order
// the key holds them. Fill finds a record again by the third one.
MaintenanceLineKey ParseMaintenanceLineKey(std::string_view line) {
    // The parser wants a terminated string, which a string_view does not promise, hence the copy.
    // A line shorter than 20 characters is taken whole, since substr from 0 does not throw.
    const std::string head(line.substr(0, 20));
    MaintenanceLine parsed;
    ParseMaintenanceLine(parsed, head.c_str());
    return {parsed.number0, parsed.number9, parsed.number15};
}

// --- MaintenanceRecordList ------------------------------------------------------------------

MaintenanceRecordList::MaintenanceRecordList()
    : ABaseFormView("MaintenanceRecordList", (RegisterItemTemplates(), kTemplate)) {
    // The comma expression in the base initialiser has already registered the templates at this
    // point, before the base class was given the template id.
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kNew, kDuplicate, kDelete}) AddButton(id);
}

AListBox& MaintenanceRecordList::List() {
    // The cast is unchecked: it relies on the constructor having added kList as a list box.
    return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX));
}

// Links both ways: the list keeps the record form and hands itself to it. A view of another type
// leaves expand_ null, which is why each use of it is tested.
void MaintenanceRecordList::LinkDetail(win::Window* view) {
    expand_ = dynamic_cast<MaintenanceRecordExpand*>(view);
    if (expand_ != nullptr)
        expand_->SetListForm(this);
}

void MaintenanceRecordList::OnInitialUpdate() {
    // Read before the base call, so that it still tells whether this is the first run.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (first)
        for (int id : {kNew, kDuplicate, kDelete}) EnableControl(id, false);
}

void MaintenanceRecordList::AddToResizer() {
    Resizer().AddControl(Child(kTabs), 15, kTabs);
    Resizer().AddControl(Child(kList), 15, kList);
    for (int id : {kNew, kDuplicate, kDelete}) Resizer().AddControl(Child(id), 6, id);
}

bool MaintenanceRecordList::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == kNew) {
            OnNew();
            return true;
        }
        if (id == kDuplicate) {
            OnDuplicate();
            return true;
        }
        if (id == kDelete) {
            OnDelete();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The state without an item or after a failed load: no lines, an empty key, all buttons off and
// the record form emptied as well. It leaves the form disabled, so the ways back in (RefreshForm,
// Refresh) start with SetFormEnabled(1).
void MaintenanceRecordList::Clear() {
    List().FreeLines();
    key_ = {};
    for (int id : {kNew, kDuplicate, kDelete}) EnableControl(id, false);
    SetFormEnabled(0);
    if (expand_ != nullptr)
        expand_->ClearForm();
}

void MaintenanceRecordList::RefreshForm() {
    SetFormEnabled(1);
    // The order matters: Load dereferences the context, and HasItem is what makes sure there is
    // one.
    if (!HasItem() || Load() != 0) {
        Clear();
        return;
    }
    Fill(0);
}

// Fetches the current item's records into the shared C0475 request and reports an error itself; it
// does not put lines in the list. Fill reads the same request, so it belongs after a Load that
// returned 0.
int MaintenanceRecordList::Load() {
    const CirculationContext& c = *Context();
    auto& request = C0475Request::Instance();
    RequestResult out = Served(*this, [&](RequestResult& o) {
        request.List(o, c.libraryCode, c.documentNumber, c.itemSequence, 0, "");
    });
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return out.status;
    }
    // Only the first reply is shown: the more flag is not followed.
    if (request.Items().Lines() == 0)
        List().FreeLines();
    return 0;
}

// Rebuilds the list from the last reply and chooses the line to select. With 0 that is the last
// line. With a sequence it is the line carrying it; if none does, the earlier position is kept
// while it still exists, otherwise the last line is taken. With three lines and an unknown
// sequence, earlier position 1 stays 1, but 4 becomes 2.
void MaintenanceRecordList::Fill(long maintenanceSequence) {
    AListBox& list = List();
    // Must be read before FreeLines, which empties the list the position refers to.
    const int before = list.GetCurSel();
    list.FreeLines();
    const auto& items = C0475Request::Instance().Items();
    if (items.HasHeading())
        list.SetHeaderFormat(items.Heading());
    for (std::size_t i = 0; i < items.Lines(); ++i) list.AddLine(items.Line(i));
    const int count = list.LineCount();
    // An empty list gives -1, meaning no selection, and OnSelectionChanged then clears the record
    // form.
    int select = count - 1;
    if (maintenanceSequence != 0) {
        select = -1;
        for (int i = 0; i < count; ++i)
            if (ParseMaintenanceLineKey(search::LineKeyText(list, i)).maintenanceSequence ==
                maintenanceSequence) {
                select = i;
                break;
            }
        if (select < 0)
            select = before >= 0 && before < count ? before : count - 1;
    }
    list.SetCurSel(select);
    // Called directly, because the key, the buttons and the record form must follow the new lines
    // even when the selected position is the same as before.
    OnSelectionChanged();
}

// Brings key, buttons and record form in line with the selection. Without one the key is all
// zeros, and ShowRecord answers document number 0 by clearing its form.
void MaintenanceRecordList::OnSelectionChanged() {
    AListBox& list = List();
    const int selected = list.GetCurSel();
    key_ =
        selected >= 0 ? ParseMaintenanceLineKey(search::LineKeyText(list, selected)) : MaintenanceLineKey{};
    // New needs the item but no line, so it stays available for an item without records; delete
    // and duplicate work on the selected line.
    EnableControl(kNew, true);
    EnableControl(kDelete, selected >= 0);
    EnableControl(kDuplicate, selected >= 0);
    if (expand_ != nullptr)
        expand_->ShowRecord(key_.documentNumber, key_.itemSequence, key_.maintenanceSequence);
}

// With a sequence, reloads the list from the server and selects that record, as after a save. With
// 0 the lines stay and the selected record is shown again, which is what a cancel needs.
void MaintenanceRecordList::Refresh(long maintenanceSequence) {
    // The list may have been disabled for a new or duplicated record; both ways of ending that
    // come through here.
    SetFormEnabled(1);
    ShowViewPane(0);
    if (maintenanceSequence != 0) {
        if (!HasItem() || Load() != 0) {
            Clear();
            return;
        }
        Fill(maintenanceSequence);
        return;
    }
    List().SetFocus();
    // ShowRecord fetches the record from the server again, so whatever was typed in the record
    // form is dropped.
    OnSelectionChanged();
}

// Takes the item from the context and not from the selected line, so it also works on an empty
// list. The list is disabled only when the record form answers 1, that is, when it has really
// begun a new record.
void MaintenanceRecordList::OnNew() {
    if (!ControlUsable(*this, kNew) || expand_ == nullptr)
        return;
    const CirculationContext* c = Context();
    if (c != nullptr && expand_->NewRecord(c->documentNumber, c->itemSequence) == 1)
        search::DisableListForNew(this);
}

void MaintenanceRecordList::OnDuplicate() {
    if (!ControlUsable(*this, kDuplicate) || expand_ == nullptr || List().GetCurSel() < 0)
        return;
    if (expand_->DuplicateRecord(key_.documentNumber, key_.itemSequence, key_.maintenanceSequence) == 1)
        search::DisableListForNew(this);
}

void MaintenanceRecordList::OnDelete() {
    if (!ControlUsable(*this, kDelete) || List().GetCurSel() < 0)
        return;
    // Only Yes deletes; a box closed without an answer is a No.
    if (ShowMessageAnswer(this, "MaintenanceDelete", "") != win::cmd::Yes)
        return;
    const MaintenanceLineKey key = key_;
    // Delete goes through the same C0476 request whose record the form displays; the reload below
    // ends in ShowRecord or ClearForm, which set that record anew.
    RequestResult out = Served(*this, [&](RequestResult& o) {
        C0476Request::Instance().Delete(o, Library(), key.documentNumber, key.itemSequence,
                                        key.maintenanceSequence);
    });
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (Load() != 0) {
        Clear();
        return;
    }
    // The deleted line can't be selected again, so the last remaining line is.
    Fill(0);
    GetActiveTreeNode();
}

// --- MaintenanceRecordExpand ----------------------------------------------------------------

MaintenanceRecordExpand::MaintenanceRecordExpand()
    : ABaseFormView("MaintenanceRecordExpand", (RegisterItemTemplates(), kTemplate)),
      rfid_(std::make_unique<devices::RfidMediaReader>()) {
    const std::string library = Library();
    AddTabCtrl(kTabs, 1);
    for (int id : {kSentDate, kArrivalDate, kReturnedDate}) AddDateEdit(id);
    AddExpandEdit(kProvider, 20, kCodeEditTemplate, library.c_str(), "SERVICE-PROVIDER", "");
    // The lengths of provider, reason and note are those ReadScreen cuts the texts to; change them
    // together.
    AddEdit(kReason, 500);
    AddEdit(kNote, 500);
    AddFloatEdit(kCost, 8, 2);
    for (int id : {7601, 7602, 7603, 7604, 7605, 7606, 7607}) AddStatic(id);
    for (int id : {kUpdate, kCancel, kSaveDefaults, kSend, kCheckIn}) AddButton(id);
    AddButtonLink(0, kUpdate, kCancel);
    // Gives the update button two texts: ShowAltText1 is used for an existing record, ShowAltText2
    // for a new or duplicated one.
    SetUpdateAddTexts(kUpdate);
}

MaintenanceRecordExpand::~MaintenanceRecordExpand() = default;

void MaintenanceRecordExpand::LinkList(win::Window* view) {
    list_ = dynamic_cast<MaintenanceRecordList*>(view);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void MaintenanceRecordExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // Positions once the form is a window: the error bubble needs its owner.
    SetControlPosition(kSentDate, 4);
    SetControlPosition(kArrivalDate, 5);
    SetControlPosition(kReturnedDate, 7);
    SetControlPosition(kProvider, 8);
    SetControlPosition(kReason, 9);
    SetControlPosition(kNote, 10);
    SetControlPosition(kCost, kCostPosition);
    // Leaves the form empty and disabled until the list shows a record or begins a new one.
    ClearForm();
}

void MaintenanceRecordExpand::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        int code = 5;
        if (r.controlId == kTabs)
            code = 7;
        else if (r.controlId == kUpdate || r.controlId == kCancel || r.controlId == kSaveDefaults ||
                 r.controlId == kSend || r.controlId == kCheckIn)
            code = 6;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool MaintenanceRecordExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        switch (id) {
            case kUpdate:
                // Tested here because OnUpdate has no test of its own; the other handlers check
                // their button themselves.
                if (ControlUsable(*this, kUpdate))
                    OnUpdate();
                return true;
            case kCancel:
                OnCancel();
                return true;
            case kSaveDefaults:
                OnSaveDefaults();
                return true;
            case kSend:
                OnSend();
                return true;
            case kCheckIn:
                OnCheckIn();
                return true;
            default:
                break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Copies the shared C0476 record to the controls, overwriting what they held. The record must be
// filled or cleared beforehand, and values that are not in it (saved defaults, the profile's
// provider) have to be set afterwards.
void MaintenanceRecordExpand::Display() {
    C0476Record& r = C0476Request::Instance().GetRecord();
    SetDate(*this, kSentDate, r.firstDate);
    SetDate(*this, kArrivalDate, r.secondDate);
    SetDate(*this, kReturnedDate, r.thirdDate);
    SetTextOf(*this, kProvider, TrimRight(r.serviceProvider));
    SetTextOf(*this, kReason, TrimRight(r.reason));
    SetTextOf(*this, kNote, TrimRight(r.note));
    if (auto* cost = dynamic_cast<AFloatNumberEdit*>(Child(kCost)))
        cost->SetMoney(r.cost);
}

// Copies the controls to the shared record for Put. The cost is checked before anything is copied,
// so a refused screen leaves the record as it was.
bool MaintenanceRecordExpand::ReadScreen() {
    C0476Record& r = C0476Request::Instance().GetRecord();
    // The cost travels without a sign: a negative one (or one too long) is refused here.
    const auto* cost = dynamic_cast<const AFloatNumberEdit*>(Child(kCost));
    // No value means the field's text is not a usable amount; a missing cost control counts as
    // zero and passes.
    const std::optional<vorla::Money> amount = cost != nullptr ? cost->GetMoney() : vorla::Money{};
    if (!amount || *amount < vorla::Money{}) {
        GoPosition(kCostPosition, MessageText(this, "MaintenanceCostInvalid"));
        return false;
    }
    r.firstDate = DateOf(*this, kSentDate);
    r.secondDate = DateOf(*this, kArrivalDate);
    r.thirdDate = DateOf(*this, kReturnedDate);
    r.serviceProvider = CutUtf8(TextOf(*this, kProvider), 20);
    r.reason = CutUtf8(TextOf(*this, kReason), 500);
    r.note = CutUtf8(TextOf(*this, kNote), 500);
    r.cost = *amount;
    return true;
}

void MaintenanceRecordExpand::ClearForm() {
    ShowAltText1(kUpdate);
    // Cleared before Display, which would otherwise put the last record's values back on the
    // screen.
    C0476Request::Instance().GetRecord().Clear();
    Display();
    key_ = {};
    mode_ = kShown;
    SetFormEnabled(0);
}

// Shows the record with this key. Returns 0 only when there is no item or no document number;
// after a server error it still returns 1, with the form enabled and its fields empty.
int MaintenanceRecordExpand::ShowRecord(long documentNumber, long itemSequence, long maintenanceSequence) {
    SetFormEnabled(1);
    mode_ = kShown;
    key_ = {documentNumber, itemSequence, maintenanceSequence};
    if (!HasItem() || documentNumber == 0) {
        ClearForm();
        return 0;
    }
    // The update and cancel pair is off while the fields are being filled; ArmButtonLinks follows
    // once they hold the record's values.
    SetButtonLinksEnabled(0);
    ShowAltText1(kUpdate);
    auto& request = C0476Request::Instance();
    RequestResult out = Served(*this, [&](RequestResult& o) {
        request.Get(o, Library(), documentNumber, itemSequence, maintenanceSequence);
    });
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // The key stays; another record's values do not.
        request.GetRecord().Clear();
    }
    Display();
    ArmButtonLinks();
    return 1;
}

// Puts the provider of the title's maintenance profile in the field, on the screen only;
// ReadScreen carries it into the record at the save. A failure is not reported: the field keeps
// what it had, which is blank for a new record and the copied provider for a duplicate.
void MaintenanceRecordExpand::ProfileProvider(long documentNumber) {
    auto& profile = C0474Request::Instance();
    RequestResult out = Served(*this, [&](RequestResult& o) { profile.Get(o, Library(), documentNumber); });
    if (out.status == 0)
        SetTextOf(*this, kProvider, TrimRight(profile.GetRecord().profileText));
}

int MaintenanceRecordExpand::NewRecord(long documentNumber, long itemSequence) {
    SetFormEnabled(1);
    // Maintenance sequence 0 marks a record without a number yet; OnUpdate passes it on to Put.
    key_ = {documentNumber, itemSequence, 0};
    if (!HasItem() || documentNumber == 0 || itemSequence == 0) {
        ClearForm();
        return 0;
    }
    mode_ = kNew;
    SetButtonLinksEnabled(1);
    ShowViewPane(1);
    ShowAltText2(kUpdate);
    C0476Request::Instance().GetRecord().Clear();
    Display();
    // The defaults OnSaveDefaults stored under the same section and keys. They go straight to the
    // controls after Display, which would have overwritten them with the cleared record.
    std::string reason, note;
    ReadProgramGuiSysSetting("Maintenance", "reason", "", reason, 501, 1, 0);
    ReadProgramGuiSysSetting("Maintenance", "note", "", note, 501, 1, 0);
    SetTextOf(*this, kReason, reason);
    SetTextOf(*this, kNote, note);
    ProfileProvider(documentNumber);
    ShowScreen(FirstScreen());
    return 1;
}

// Loads the original under its own key, then turns the form's content into a new record. Cost,
// reason and note are kept, the dates are blanked, and the provider is replaced by the profile's
// when that can be read.
int MaintenanceRecordExpand::DuplicateRecord(long documentNumber, long itemSequence,
                                             long maintenanceSequence) {
    SetFormEnabled(1);
    key_ = {documentNumber, itemSequence, maintenanceSequence};
    if (!HasItem() || documentNumber == 0) {
        ClearForm();
        return 0;
    }
    mode_ = kDuplicated;
    SetButtonLinksEnabled(1);
    ShowViewPane(1);
    ShowAltText2(kUpdate);
    auto& request = C0476Request::Instance();
    RequestResult out = Served(*this, [&](RequestResult& o) {
        request.Get(o, Library(), documentNumber, itemSequence, maintenanceSequence);
    });
    // The form stays in its new-record state after an error, with empty fields, and 1 is still
    // returned, so the list gets disabled as for a successful copy.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        request.GetRecord().Clear();
    }
    Display();
    // From here on the form stands for a new record. If the original's sequence stayed, the update
    // would be sent under the original's key.
    key_.maintenanceSequence = 0;
    // Blanks the controls and not the shared record; at the save ReadScreen copies these zeros
    // over the original's dates.
    for (int id : {kSentDate, kArrivalDate, kReturnedDate}) SetDate(*this, id, 0);
    ProfileProvider(documentNumber);
    ArmButtonLinks();
    ShowScreen(FirstScreen());
    return 1;
}

// Saves the screen. Returns 0 when saved, -1 when ReadScreen refused the input and nothing was
// sent, otherwise the request's status. UpdateFirst relies on 0 meaning saved.
int MaintenanceRecordExpand::OnUpdate() {
    HideBubbleMessage();
    if (!ReadScreen())
        return -1;
    auto& request = C0476Request::Instance();
    const MaintenanceLineKey key = key_;
    RequestResult out = Served(*this, [&](RequestResult& o) {
        request.Put(o, Library(), key.documentNumber, key.itemSequence, key.maintenanceSequence);
    });
    if (out.status == requests::kStatusFieldError)
        Display();
    if (search::FinishSave(*this, out) != 0)
        return out.status;
    Display();
    mode_ = kShown;
    // The number is passed by value, which matters: the refresh ends in ShowRecord, and that loads
    // into the very record it was read from. For a new record this is also how key_ gets its
    // sequence.
    if (list_ != nullptr)
        list_->Refresh(request.GetRecord().recordNumber);
    GetActiveTreeNode();
    return 0;
}

void MaintenanceRecordExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    mode_ = kShown;
    // Sequence 0 reselects the current line without reloading the list; its record is fetched
    // again and replaces the abandoned input.
    if (list_ != nullptr)
        list_->Refresh(0);
}

void MaintenanceRecordExpand::OnSaveDefaults() {
    if (!ControlUsable(*this, kSaveDefaults))
        return;
    // Taken from the controls, so unsaved text is stored too. NewRecord reads these values back as
    // its starting texts.
    WriteProgramGuiSysSetting("Maintenance", "reason", CutUtf8(TextOf(*this, kReason), 500));
    WriteProgramGuiSysSetting("Maintenance", "note", CutUtf8(TextOf(*this, kNote), 500));
}

// Saves pending changes before an action on the record. A disabled update button means there is
// nothing to save and counts as success; a refused or failed save stops the action.
bool MaintenanceRecordExpand::UpdateFirst() {
    if (!ControlUsable(*this, kUpdate))
        return true;
    return OnUpdate() == 0;
}

void MaintenanceRecordExpand::OnSend() {
    if (!ControlUsable(*this, kSend) || !UpdateFirst())
        return;
    auto& request = C0476Request::Instance();
    // Copied after UpdateFirst and before the refresh below, and both matter. Saving a new record
    // changes key_ from sequence 0 to the number it received, by way of the list's refresh and
    // ShowRecord. The later refresh may change key_ again, while the tag must still be written for
    // the item that was sent.
    const MaintenanceLineKey key = key_;
    const std::string library = Library();
    HideBubbleMessage();
    RequestResult out;
    // Written out and not done through Served, because the server's message is shown before the
    // wait ends.
    BeginServerWait();
    request.Send(out, library, key.documentNumber, key.itemSequence, key.maintenanceSequence);
    ShowServerMessage(this, out);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->Refresh(request.GetRecord().recordNumber);
    // Sent out: the tag is secured as for an item checked in.
    TagDeskItem(*rfid_, library, key.documentNumber, key.itemSequence, devices::kRfidCheckIn, this);
    GetActiveTreeNode();
}

void MaintenanceRecordExpand::OnCheckIn() {
    if (!ControlUsable(*this, kCheckIn) || !UpdateFirst())
        return;
    auto& request = C0476Request::Instance();
    // As in OnSend, the key is copied once the save has settled it and before the refresh can
    // change it.
    const MaintenanceLineKey key = key_;
    const std::string library = Library();
    // Emptied before the call, so that the shown record's values are not left in the shared record
    // the refresh takes its number from.
    request.GetRecord().Clear();
    RequestResult out = Served(*this, [&](RequestResult& o) {
        request.CheckIn(o, library, key.documentNumber, key.itemSequence, key.maintenanceSequence);
    });
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (list_ != nullptr)
        list_->Refresh(request.GetRecord().recordNumber);
    // The reverse of OnSend: a record checked in here sets the tag as for an item checked out. It
    // is reached only after the server has accepted the check-in.
    TagDeskItem(*rfid_, library, key.documentNumber, key.itemSequence, devices::kRfidCheckOut, this);
    GetActiveTreeNode();
}

// --- MaintenanceProfileExpand ---------------------------------------------------------------

MaintenanceProfileExpand::MaintenanceProfileExpand()
    : ABaseFormView("MaintenanceProfile", (RegisterItemTemplates(), kTemplate)) {
    const std::string library = Library();
    AddTabCtrl(kTabs, 1);
    AddExpandEdit(kUnitType, 1, kCodeEditTemplate, "", "PROFILE-UNIT-TYPE", "");
    // Three characters each, matching Padded3 and Number3, which write and read these fields.
    for (int id : {kUnits, kMaintenance, kMaxDelay}) AddEdit(id, 3);
    AddExpandEdit(kProvider, 20, kCodeEditTemplate, library.c_str(), "SERVICE-PROVIDER", "");
    AddEdit(kNote, 500);
    for (int id : {7611, 7612, 7613, 7614, 7615, 7616}) AddStatic(id);
    AddButton(kUpdate);
    AddButton(kCancel);
    AddButtonLink(0, kUpdate, kCancel);
}

void MaintenanceProfileExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    // The unit type takes position 4 first: an error there reaches it.
    SetControlPosition(kUnitType, 4);
    SetControlPosition(kUnits, 2);
    SetControlPosition(kMaintenance, 3);
    SetControlPosition(kMaxDelay, 4);
    SetControlPosition(kProvider, 9);
    SetControlPosition(kNote, 10);
    Clear();
}

void MaintenanceProfileExpand::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        int code = 5;
        if (r.controlId == kTabs)
            code = 15;
        else if (r.controlId == kUpdate || r.controlId == kCancel)
            code = 6;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool MaintenanceProfileExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kUpdate) {
        if (ControlUsable(*this, kUpdate))
            OnUpdate();
        return true;
    }
    if (code == win::notify::Clicked && id == kCancel) {
        CallFirstOwnVirtual(*this, kCancel);
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Copies the shared C0474 record to the controls. ProfileProvider of the record form loads into
// the same request, so the record has to be loaded or reset right before this is called.
void MaintenanceProfileExpand::Display() {
    C0474Record& r = C0474Request::Instance().GetRecord();
    const std::string unitType = TrimRight(r.profileCode);
    SetTextOf(*this, kUnitType, unitType);
    if (auto* edit = dynamic_cast<AExpandEdit*>(Child(kUnitType)))
        edit->SetExpandParams(unitType.c_str(), nullptr);
    SetTextOf(*this, kUnits, Padded3(r.firstNumber));
    SetTextOf(*this, kMaintenance, Padded3(r.secondNumber));
    SetTextOf(*this, kMaxDelay, Padded3(r.thirdNumber));
    SetTextOf(*this, kProvider, TrimRight(r.profileText));
    SetTextOf(*this, kNote, TrimRight(r.profileNote));
}

void MaintenanceProfileExpand::Clear() {
    C0474Request::Instance().ResetRecord();
    Display();
    SetFormEnabled(0);
}

// Loads the profile of the current title. Unlike ShowRecord, a server error here clears the form
// and disables it, so no update can start from empty fields.
void MaintenanceProfileExpand::RefreshForm() {
    SetFormEnabled(1);
    if (!HasItem()) {
        Clear();
        return;
    }
    SetButtonLinksEnabled(0);
    auto& request = C0474Request::Instance();
    // The profile is requested by document number alone, so the items of one title share it,
    // though HasItem still asks for a current item.
    const long document = Context()->documentNumber;
    RequestResult out = Served(*this, [&](RequestResult& o) { request.Get(o, Library(), document); });
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return;
    }
    Display();
    ArmButtonLinks();
}

// Reads the controls into the shared record and sends it. Numbers are not refused but reduced by
// Number3, so "abc" is sent as 0.
void MaintenanceProfileExpand::OnUpdate() {
    HideBubbleMessage();
    if (!HasItem())
        return;
    auto& request = C0474Request::Instance();
    C0474Record& r = request.GetRecord();
    r.profileCode = CutUtf8(TextOf(*this, kUnitType), 1);
    r.firstNumber = Number3(*this, kUnits);
    r.secondNumber = Number3(*this, kMaintenance);
    r.thirdNumber = Number3(*this, kMaxDelay);
    r.profileText = CutUtf8(TextOf(*this, kProvider), 20);
    r.profileNote = CutUtf8(TextOf(*this, kNote), 500);
    const long document = Context()->documentNumber;
    RequestResult out = Served(*this, [&](RequestResult& o) { request.Put(o, Library(), document); });
    if (out.status == requests::kStatusFieldError)
        Display();
    if (search::FinishSave(*this, out) != 0)
        return;
    // Shows the values as saved: a typed "7" appears as "007" unless the reply changed the record.
    Display();
    RefreshButtonLinks();
    ShowViewPane(0);
}

// Loading the profile again discards the input, and pane 0 is brought back as after a save.
void MaintenanceProfileExpand::OnCancel() {
    RefreshForm();
    ShowViewPane(0);
}

// The names are the keys the views are registered under. The profile's key differs from the form
// name its constructor passes to the base class, so one can't stand in for the other.
void RegisterMaintenanceForms() {
    RegisterDeskView("MaintenanceRecordList", DeskViewMaker<MaintenanceRecordList>());
    RegisterDeskView("MaintenanceRecordExpand", DeskViewMaker<MaintenanceRecordExpand>());
    RegisterDeskView("MaintenanceProfileExpand", DeskViewMaker<MaintenanceProfileExpand>());
}

}  // namespace vorla::pelvo
