// The patron's local records: the list and the record form.
#include "pelvo/patrons/UserLocalInfo.h"

#include <array>

#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/InputBars.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronServices.h"
#include "platform/win/Controls.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;
using search::ControlUsable;
using R = C0439Record;

namespace {

// The pointer is dereferenced without a test, so this is for handlers that run once a circulation
// context exists. The UserLocalExpand constructor calls GetCirculationContext itself and tests for
// null.
CirculationContext& Context() { return *GetCirculationContext(); }

// Yes, or OK: the question's answer that goes on (a closed box does not).
bool Confirmed(int answer) { return answer == cmd::Yes || answer == cmd::Ok; }

// Fixing the index at compile time gives each slot a function address of its own, which is what a
// row table can hold: &DelinquencyCode<1> reaches delinquencies[1].code for control 6688.
template <std::size_t I>
long& DelinquencyCode(R& r) {
    return r.delinquencies[I].code;
}
template <std::size_t I>
std::string& DelinquencyNote(R& r) {
    return r.delinquencies[I].note;
}

using Row = FieldRow<R>;
constexpr int kMain = 0, kNotes = 1, kPrivilegeScreen = 2;

// The record part of the form: control, label, kind, field, width, list, position, screen.
// (Expiry date, cash limit, photo charge and the privileges are the defaults part.)
const std::array<Row, 18> kRecordRows = {{
    {6789, 6788, FieldKind::kEdit, &TextField<R, &R::secondIdentifier>, nullptr, 255, nullptr, 0, kMain},
    {6827, 6826, FieldKind::kEdit, &TextField<R, &R::name>, nullptr, 100, nullptr, 0, kMain},
    {6913, 6912, FieldKind::kEdit, &TextField<R, &R::title>, nullptr, 10, nullptr, 0, kMain},
    {6853, 6852, FieldKind::kEdit, &TextField<R, &R::note>, nullptr, 80, nullptr, 0, kMain},
    {6897, 6896, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 2, "BOR-STATUS", 1, kMain},
    {6915, 6914, FieldKind::kExpand, &TextField<R, &R::type>, nullptr, 2, "BOR-TYPE", 0, kMain},
    {7491, 7490, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::registrationDate>, 8, nullptr, 8, kMain},
    {6638, 6637, FieldKind::kExpand, nullptr, &DelinquencyCode<0>, 2, "BOR-DELINQ", 0, kNotes},
    {6666, 6665, FieldKind::kEdit, &DelinquencyNote<0>, nullptr, 200, nullptr, 0, kNotes},
    {6688, 6687, FieldKind::kExpand, nullptr, &DelinquencyCode<1>, 2, "BOR-DELINQ", 0, kNotes},
    {6711, 6710, FieldKind::kEdit, &DelinquencyNote<1>, nullptr, 200, nullptr, 0, kNotes},
    {6747, 6746, FieldKind::kExpand, nullptr, &DelinquencyCode<2>, 2, "BOR-DELINQ", 0, kNotes},
    {6730, 6729, FieldKind::kEdit, &DelinquencyNote<2>, nullptr, 200, nullptr, 0, kNotes},
    {6836, 6835, FieldKind::kEdit, &TextItem<R, &R::notes, 0>, nullptr, 200, nullptr, 0, kNotes},
    {6863, 6862, FieldKind::kEdit, &TextItem<R, &R::notes, 1>, nullptr, 200, nullptr, 0, kNotes},
    {6874, 6873, FieldKind::kEdit, &TextItem<R, &R::notes, 2>, nullptr, 200, nullptr, 0, kNotes},
    {6580, 6579, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::blockDate>, 8, nullptr, 7, kNotes},
    {6815, 6814, FieldKind::kEdit, nullptr, nullptr, 12, nullptr, 0, kMain},
}};
// Kept apart from kRecordRows so that ShowDefaults can redraw these fields alone and ShowRecord
// can leave them as typed. OnDefaults and the field-error branch of OnUpdate both depend on that
// split.
const std::array<Row, 2> kDefaultRows = {{
    {6773, 6772, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::expiryDate>, 8, nullptr, 3, kMain},
    {6887, 6886, FieldKind::kExpand, &TextField<R, &R::photoCharge>, nullptr, 1, "PHOTO-CHARGE", 5, kMain},
}};
// Control 6815 also has a row in kRecordRows, but with neither a text nor a number accessor.
// ShowRecord fills it and kSubLibrary from the request object, not from the record.
constexpr int kSubLibrary = 6905, kSubLibraryLabel = 6904, kPatronId = 6815;
// The cash limit is a Money value in a float edit, so it has no row; the constructor, ShowDefaults
// and ReadScreen each handle it by hand.
constexpr int kCashLimit = 6622, kCashLimitLabel = 6621;
// Read-only: shown from the record, never read back.
const std::array<int, 5> kShownOnly = {kPatronId, kSubLibrary, 6789, 6827, 6913};
// Fields read with every blank removed.
const std::array<int, 3> kPackedFields = {6897, 6915, 6887};

// One yes/no right: the record field that holds "Y" or "N", then the control numbers of its label,
// its two radio buttons and its group box.
struct Privilege {
    std::string R::*field;
    int label, yes, no, group;
};
// Registration, screen assignment, display, reading and the copying of defaults all loop over this
// table, so a row added here is covered by all of them. In the first row a loanPermission of "Y"
// checks 7069 and clears 7045.
const std::array<Privilege, 13> kPrivileges = {{
    {&R::loanPermission, 6233, 7069, 7045, 6234},
    {&R::renewalPermission, 6458, 7076, 7056, 6459},
    {&R::holdsPermission, 6407, 7063, 7036, 6408},
    {&R::multiHoldPermission, 6283, 7071, 7048, 6284},
    {&R::photoPermission, 6348, 7074, 7053, 6349},
    {&R::checkTransactions, 6362, 7059, 7017, 6363},
    {&R::overridePermission, 6299, 7073, 7050, 6300},
    {&R::lateReturn, 6195, 7067, 7042, 6196},
    {&R::holdOnShelf, 6151, 7065, 7039, 6152},
    {&R::readingRoomPermission, 6465, 7091, 7079, 6466},
    {&R::bookingPermission, 6470, 7092, 7080, 6471},
    {&R::ignoreHoursPermission, 6474, 7629, 7081, 6472},
    {&R::rushCatalogingPermission, 6475, 7630, 7628, 6473},
}};

}  // namespace

// --- UserLocalInfo ----------------------------------------------------------------------------

UserLocalInfo::UserLocalInfo() : ABaseFormView("UserLocalInfo", (RegisterPatronTemplates(), kTemplate)) {
    // The comma expression in the base initializer registers the templates before kTemplate
    // reaches the base constructor. Doing it in this body would be too late, because the base is
    // built first.
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kDelete);
    AddButton(kRenew);
}

// Sets the pointers in both directions, as UserLocalExpand::LinkList does from the other side, so
// either call is enough. A window of another type makes the cast yield null, and the list then
// works without a detail form.
void UserLocalInfo::LinkDetail(win::Window* detail) {
    detail_ = dynamic_cast<UserLocalExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserLocalInfo::OnInitialUpdate() {
    // Taken before the base call, so that it still tells whether this is the first pass; the setup
    // below is done once.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // No line is selected yet. OnSelChange decides the state of both buttons from then on.
    EnableControl(kDelete, false);
    EnableControl(kRenew, false);
}

void UserLocalInfo::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kDelete, kRenew}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

// The result is dereferenced at once, so this relies on the constructor having added kList as a
// list box.
AListBox& UserLocalInfo::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool UserLocalInfo::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelChange();
        return true;
    }
    if (code == win::notify::Clicked && id == kDelete) {
        OnDeleteBor();
        return true;
    }
    if (code == win::notify::Clicked && id == kRenew) {
        OnRenewBor();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Returns the server status, 0 for success, and has already shown any error, so callers only
// decide what happens to the list. The lines stay in the shared request object, where FillList
// picks them up; call FillList only after a 0 from here.
int UserLocalInfo::LoadLines() {
    const CirculationContext& c = Context();
    RequestResult out;
    BeginServerWait();
    C0438Request::Instance().Load(out, c.libraryCode, c.patronId, 'C', nullptr);
    EndServerWait();
    if (out.status != 0)
        ShowRequestError(this, out, true);
    return out.status;
}

void UserLocalInfo::FillList() {
    AListBox& list = List();
    const auto& lines = C0438Request::Instance().Items();
    // A reply without a heading leaves the column format of the previous one in place.
    if (lines.HasHeading())
        list.SetHeaderFormat(lines.Heading());
    list.FreeLines();
    for (std::size_t i = 0; i < lines.Lines(); ++i) list.AddLine(lines.Line(i));
}

// An index outside the list falls back to the last line: after the last of five lines is deleted,
// index 4 no longer fits four lines and becomes 3. A negative index also ends on the last line.
// OnSelChange is called even for an empty list, so that the buttons and the detail form are
// brought up to date.
void UserLocalInfo::SelectIndex(int index) {
    AListBox& list = List();
    if (list.LineCount() > 0)
        list.SetCurSel(index >= 0 && index < list.LineCount() ? index : list.LineCount() - 1);
    OnSelChange();
}

void UserLocalInfo::RefreshForm() {
    // ClearList disables the form, so each reload has to enable it first; the failing paths below
    // disable it again through ClearList.
    SetFormEnabled(1);
    const CirculationContext& c = Context();
    if (!c.HasCurrentPatron() || !c.HasLibrary()) {
        ClearList();
        return;
    }
    if (LoadLines() != 0) {
        ClearList();
        return;
    }
    FillList();
    // This also fills the detail form: SelectIndex calls OnSelChange, which has the detail form
    // load the first line's sub-library.
    SelectIndex(0);
}

void UserLocalInfo::ReloadKeepingSelection() {
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    // Read before FillList frees the lines. After a deletion the same index points at the line
    // that moved up, or SelectIndex steps back to the new last line.
    const int selected = List().GetFirstSelected();
    if (LoadLines() != 0) {
        ClearList();
        return;
    }
    FillList();
    SelectIndex(selected < 0 ? 0 : selected);
}

// Brings everything that depends on the selection into step: selected_, the two buttons and the
// detail form. The record line is parsed back from the list's own text, so what is acted on is
// what the list holds.
void UserLocalInfo::OnSelChange() {
    AListBox& list = List();
    const int selected = list.GetFirstSelected();
    if (selected >= 0) {
        std::string text;
        list.GetLineText(text, selected);
        ParseLocalRecordLine(selected_, text.c_str());
    } else {
        ParseLocalRecordLine(selected_, nullptr);
    }
    // Deletion and renewal need both a selected line and that line's flag0; a line without it can
    // still be viewed below.
    const bool actionable = selected >= 0 && selected_.flag0;
    EnableControl(kDelete, actionable);
    EnableControl(kRenew, actionable);
    if (detail_ != nullptr) {
        // Each call here with a selected line asks the server for that record again, even if the
        // same line was selected before.
        if (selected >= 0)
            detail_->LoadSubLibrary(selected_.libraryCode);
        else
            detail_->ClearRecord();
    }
}

// Used when there is no patron or library and when loading the lines fails. The parsed line and
// the detail form are cleared with the list, so that neither keeps showing a record of the
// previous patron.
void UserLocalInfo::ClearList() {
    List().FreeLines();
    ParseLocalRecordLine(selected_, nullptr);
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearRecord();
}

void UserLocalInfo::OnDeleteBor() {
    // Tests the button's state as well as the selection, so a command that arrives while deletion
    // is switched off does nothing.
    if (!ControlUsable(*this, kDelete) || List().GetFirstSelected() < 0)
        return;
    std::string text;
    List().GetLineText(text, List().GetFirstSelected());
    LocalRecordLine line;
    ParseLocalRecordLine(line, text.c_str());
    if (DeleteLocalRecord(Context().patronId, line.libraryCode)) {
        ReloadKeepingSelection();
        List().SetFocus();
    }
}

// Returns true only when the server has carried out the deletion. A status of 0 is not enough,
// since the reply can still name an obstacle: cash or loans end the attempt, while requests lead
// to a second question and a second call. With only a requests obstacle and the answer Yes,
// DelConfirmed is sent and its status decides.
bool UserLocalInfo::DeleteLocalRecord(const std::string& patronId, const std::string& subLibrary) {
    if (!Confirmed(ShowMessageAnswer(this, "ConfirmBorDelete", "")))
        return false;
    // A copy, so that both calls use the same library code even if the context changes while a
    // question is open.
    const std::string library = Context().libraryCode;
    C0439Request& request = C0439Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Del(out, library, patronId, subLibrary);
    EndServerWait();
    // Comes before the status test so that a message from the server is passed on after success
    // and failure alike.
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    if (request.CashObstacle()) {
        ShowMessage(this, "DeleteBorHasCash", "");
        return false;
    }
    if (request.LoansObstacle()) {
        ShowMessage(this, "DeleteBorHasLoans", "");
        return false;
    }
    // With no obstacle left the first call has done the deletion, and no confirmed call is needed.
    if (!request.RequestsObstacle())
        return true;
    if (!Confirmed(ShowMessageAnswer(this, "DeleteBorHasRequests", "")))
        return false;
    BeginServerWait();
    request.DelConfirmed(out, library, patronId, subLibrary);
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

void UserLocalInfo::OnRenewBor() {
    if (!ControlUsable(*this, kRenew) || List().GetFirstSelected() < 0)
        return;
    if (!RenewLocalRecord(Context().patronId, selected_.libraryCode))
        return;
    // The lines are loaded again because the expiry date may have changed. If that fails, the old
    // lines and selection stay on screen, unlike in ReloadKeepingSelection, which clears the list.
    const int selected = List().GetFirstSelected();
    if (LoadLines() != 0)
        return;
    FillList();
    SelectIndex(selected);
    List().SetFocus();
}

// Renewal takes two calls: RenewG fetches a record with the proposed date, and RenewP sends it
// back with the date staff accepted. Leaving the dialog with any result but 1 returns before
// RenewP, so nothing is renewed.
bool UserLocalInfo::RenewLocalRecord(const std::string& patronId, const std::string& subLibrary) {
    const std::string library = Context().libraryCode;
    C0439Request& request = C0439Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.RenewG(out, library, patronId, subLibrary);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    // The server proposes the new expiry date; staff may change it.
    std::unique_ptr<C0439Record> own = request.OwnCopy();
    // The dialog edits this local value, and the copied record takes it over only after
    // acceptance.
    long date = own->expiryDate;
    if (RunDatePromptDialog(this, "RenewBorrower", date) != 1)
        return false;
    own->expiryDate = date;
    BeginServerWait();
    request.RenewP(out, library, patronId, subLibrary, own.get());
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    return true;
}

// --- UserLocalExpand --------------------------------------------------------------------------

UserLocalExpand::UserLocalExpand() : ABaseFormView("UserLocalExpand", (RegisterPatronTemplates(), kTemplate)) {
    // The form can be built before there is a context; the library code is then empty for the
    // field registration below. LoadSubLibrary later gives the code fields their sub-library and
    // library.
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    AddTabCtrl(kTabs, 3);
    RegisterFieldRows<R>(*this, kRecordRows, library.c_str(), kProfilesList, 1010);
    RegisterFieldRows<R>(*this, kDefaultRows, library.c_str(), kProfilesList, 1010);
    AddEdit(kSubLibrary, 5);
    AddStatic(kSubLibraryLabel);
    // Positions tie fields to the server's error numbers, which OnUpdate hands to GoPosition:
    // error 2 belongs to the sub-library, error 6 to the cash limit. A position of 0 in the tables
    // means the field has none.
    SetControlPosition(kSubLibrary, 2);
    AddFloatEdit(kCashLimit, 8, 2);
    AddStatic(kCashLimitLabel);
    SetControlPosition(kCashLimit, 6);
    for (const Privilege& p : kPrivileges) {
        AddStatic(p.label);
        AddGroupBox(p.group);
        AddRadioButton(p.yes);
        AddRadioButton(p.no);
    }
    for (int id : {kUpdate, kDefaults, kCancel}) AddButton(id);
    // The update and cancel buttons are linked on all three screens, so an edit on any of them can
    // enable both. kDefaults is left out because OnStatusChange controls it.
    for (int screen : {kMain, kNotes, kPrivilegeScreen}) AddButtonLink(screen, kUpdate, kCancel);
}

void UserLocalExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserLocalInfo*>(list);
    if (list_ != nullptr)
        list_->SetDetailForm(this);
}

void UserLocalExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const Row& row : kRecordRows) {
        SetControlScreen(row.control, row.screen);
        SetControlScreen(row.label, row.screen);
    }
    for (const Row& row : kDefaultRows) {
        SetControlScreen(row.control, row.screen);
        SetControlScreen(row.label, row.screen);
    }
    for (int id : {kSubLibrary, kSubLibraryLabel, kCashLimit, kCashLimitLabel}) SetControlScreen(id, kMain);
    for (const Privilege& p : kPrivileges) {
        for (int id : {p.label, p.yes, p.no}) SetControlScreen(id, kPrivilegeScreen);
        // The group boxes are registered but belong to no visible screen; only the label and the
        // two buttons of a privilege appear.
        SetControlScreen(p.group, form_screen::kHidden);
    }
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    for (int id : kShownOnly)
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetReadOnly(true);
    for (int id : {6638, 6688, 6747, kStatus})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetEditMode(2);
    // The delinquency codes take five characters; the record keeps the first two.
    for (int id : {6638, 6688, 6747})
        if (auto* edit = dynamic_cast<VorlaEdit*>(Child(id)))
            edit->SetMaxLength(edit->Limit(), 5);
    // Comes after the screens have been assigned, since the first screen can only be shown
    // correctly once each control has its number.
    ShowScreen(FirstScreen());
}

void UserLocalExpand::AddToResizer() {
    // The screens follow the pane's width, the buttons its right edge; the fields stay
    // (a pane narrower than the form scrolls).
    for (const FormControlRecord& r : ControlRecords()) {
        int code = anchor::Left | anchor::Top;
        if (r.controlId == kTabs)
            code = anchor::Left | anchor::Right | anchor::Top;
        else if (r.controlId == kUpdate || r.controlId == kDefaults || r.controlId == kCancel)
            code = anchor::Right | anchor::Top;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool UserLocalExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kStatus && code == win::notify::EditChange) {
        OnStatusChange();
        // The base sees the change too: it enables the linked buttons.
        return ABaseFormView::OnCommand(id, code, control, result);
    }
    // Clicks on other controls, such as the privilege radio buttons, fall through to the base
    // below.
    if (code == win::notify::Clicked) {
        switch (id) {
        case kUpdate: OnUpdate(); return true;
        case kDefaults: OnDefaults(); return true;
        case kCancel: OnCancel(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// The request object is shared with the deletion and renewal in UserLocalInfo, so the reply is
// copied right after the call that filled it. Edits then change only the form's copy until it is
// sent.
void UserLocalExpand::TakeReply() { record_ = C0439Request::Instance().OwnCopy(); }

// Returns 1 when the record is loaded and shown, otherwise 0 with the form cleared and disabled. A
// missing patron, library or sub-library ends in the same clearing without a request or an error
// box.
int UserLocalExpand::LoadSubLibrary(const std::string& subLibrary) {
    SetFormEnabled(1);
    // Kept before the request is made, because OnCancel reloads by this value.
    subLibrary_ = subLibrary;
    const CirculationContext& c = Context();
    if (c.HasCurrentPatron() && c.HasLibrary() && !subLibrary.empty()) {
        // The links go off while the fields are filled and are armed again afterwards, so that
        // showing a record does not count as an edit and enable the update button.
        SetButtonLinksEnabled(0);
        HideBubbleMessage();
        RequestResult out;
        BeginServerWait();
        C0439Request::Instance().Get(out, c.libraryCode, c.patronId, subLibrary);
        EndServerWait();
        if (out.status == 0) {
            TakeReply();
            // The lists behind these code fields depend on the sub-library, so the parameters are
            // set before the new codes are shown.
            for (int id : {6897, 6915, 6638, 6688, 6747})
                if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
                    edit->SetExpandParams(subLibrary.c_str(), c.libraryCode.c_str());
            ShowRecord();
            ShowDefaults();
            ArmButtonLinks();
            RefreshButtonLinks();
            loaded_ = true;
            // Called directly so that the defaults button matches the status just loaded, whatever
            // the edit field reported while it was being filled.
            OnStatusChange();
            return 1;
        }
        ShowRequestError(this, out, true);
    }
    ClearRecord();
    return 0;
}

void UserLocalExpand::ClearRecord() {
    // The request is reset before ShowRecord, which takes the patron and sub-library texts from
    // it; in the other order the old ones would stay on screen.
    C0439Request::Instance().Reset();
    // An empty record takes the place of the old one, never a null pointer, because ShowDefaults
    // dereferences record_ without a test.
    record_ = requests::MakeRecord<C0439Record>();
    loaded_ = false;
    ShowRecord();
    ShowDefaults();
    SetFormEnabled(0);
}

void UserLocalExpand::ShowRecord() {
    if (!record_)
        record_ = requests::MakeRecord<C0439Record>();
    ShowFieldRows<R>(*this, kRecordRows, *record_);
    const C0439Request& request = C0439Request::Instance();
    if (win::Window* w = Child(kPatronId))
        w->SetText(request.PatronId());
    if (win::Window* w = Child(kSubLibrary))
        w->SetText(request.SubLibrary());
}

void UserLocalExpand::ShowDefaults() {
    // Needs an existing record_: the callers have either just run ShowRecord, which creates one if
    // necessary, or have tested the pointer.
    const R& r = *record_;
    ShowFieldRows<R>(*this, kDefaultRows, *record_);
    if (auto* cash = dynamic_cast<AFloatNumberEdit*>(Child(kCashLimit)))
        cash->FormatValue(r.cashLimit.ToDouble());
    for (const Privilege& p : kPrivileges) {
        // Only an exact "Y" counts as yes. An empty field therefore shows as No, and ReadScreen
        // then stores "N" for it.
        const bool yes = r.*(p.field) == "Y";
        if (auto* b = dynamic_cast<win::Button*>(Child(p.yes)))
            b->SetCheck(yes ? 1 : 0);
        if (auto* b = dynamic_cast<win::Button*>(Child(p.no)))
            b->SetCheck(yes ? 0 : 1);
    }
}

// Copies the whole form into record_, on whatever screen the fields lie. The row tables also cover
// the read-only identifier, name and title, so these are saved first and put back after the rows
// are read.
void UserLocalExpand::ReadScreen() {
    if (!record_)
        record_ = requests::MakeRecord<C0439Record>();
    R& r = *record_;
    // The shown-only fields keep what the record holds.
    const std::string second = r.secondIdentifier, name = r.name, title = r.title;
    ReadFieldRows<R>(*this, kRecordRows, r);
    ReadFieldRows<R>(*this, kDefaultRows, r);
    r.secondIdentifier = second;
    r.name = name;
    r.title = title;
    r.status = WithoutBlanks(r.status);
    r.type = WithoutBlanks(r.type);
    r.photoCharge = WithoutBlanks(r.photoCharge);
    // An amount that cannot be turned into Money becomes a default Money value. If the control is
    // missing, the record's limit stays as it is.
    if (auto* cash = dynamic_cast<AFloatNumberEdit*>(Child(kCashLimit)))
        r.cashLimit = Money::FromDouble(cash->GetValue()).value_or(vorla::Money{});
    for (const Privilege& p : kPrivileges) {
        auto* yes = dynamic_cast<win::Button*>(Child(p.yes));
        // Only the yes button is asked; unchecked or missing, it gives "N".
        r.*(p.field) = yes != nullptr && yes->GetCheck() == 1 ? "Y" : "N";
    }
}

void UserLocalExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate))
        return;
    CirculationContext& c = Context();
    C0439Request& request = C0439Request::Instance();
    // Both keys come from the request, so the update goes to the record that was loaded. They are
    // copied because the same object is about to carry out the Put.
    const std::string patron = request.PatronId();
    const std::string subLibrary = request.SubLibrary();
    ReadScreen();
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    request.Put(out, c.libraryCode, patron, subLibrary, 0, record_.get());
    EndServerWait();
    ShowServerMessage(this, out);
    // Status 15 asks for consent: the same record is sent again with 1 in place of 0. Refusing
    // leaves the typed values on screen and skips the steps after saving. The second call
    // overwrites out, so the tests below judge its result.
    if (out.status == 15) {
        if (!Confirmed(ShowMessageAnswer(this, "ForceUpdateBorrower", "")))
            return;
        BeginServerWait();
        request.Put(out, c.libraryCode, patron, subLibrary, 1, record_.get());
        EndServerWait();
        ShowServerMessage(this, out);
    }
    if (out.status == kStatusFieldError) {
        // The defaults part keeps what staff entered.
        TakeReply();
        ShowRecord();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    TakeReply();
    ShowRecord();
    // The patron number is passed as a copy because c, which holds it, is the object being
    // reloaded. The user bar is refreshed only when the reload succeeds.
    if (c.LoadPatron(this, c.libraryCode, std::string(c.patronId), true) == 0)
        if (PelvoMainFrame* frame = GetPelvoMainFrame())
            if (UserBar* bar = frame->GetUserBar())
                bar->SetSecondFieldText(c.patronDisplay.c_str());
    // Comes last, since reselecting the line makes the list call LoadSubLibrary on this form,
    // which replaces record_ and redraws all its fields.
    if (list_ != nullptr)
        list_->ReloadKeepingSelection();
}

void UserLocalExpand::OnDefaults() {
    if (!ControlUsable(*this, kDefaults))
        return;
    const CirculationContext& c = Context();
    C0439Request& request = C0439Request::Instance();
    if (!record_)
        return;
    win::Window* status = Child(kStatus);
    // The status is the only field read from the screen here. Other typed values remain in their
    // controls, unread, until OnUpdate collects them.
    record_->status = WithoutBlanks(CutUtf8(status != nullptr ? status->Text() : std::string(), 2));
    HideBubbleMessage();
    RequestResult out;
    BeginServerWait();
    request.Default(out, c.libraryCode, request.PatronId(), request.SubLibrary(), record_.get());
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Only the defaults part comes from the reply; the rest keeps what was typed.
    std::unique_ptr<C0439Record> reply = request.OwnCopy();
    record_->expiryDate = reply->expiryDate;
    record_->cashLimit = reply->cashLimit;
    record_->photoCharge = reply->photoCharge;
    for (const Privilege& p : kPrivileges) (*record_).*(p.field) = (*reply).*(p.field);
    ShowDefaults();
    // Enabled by hand because the defaults exist only on the form so far: the update button saves
    // them, the cancel button drops them.
    EnableControl(kUpdate, true);
    EnableControl(kCancel, true);
}

// The defaults are requested for a status, so the button is off while the field is empty or holds
// only blanks.
void UserLocalExpand::OnStatusChange() {
    win::Window* status = Child(kStatus);
    EnableControl(kDefaults, status != nullptr && !WithoutBlanks(status->Text()).empty());
}

void UserLocalExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel) || !loaded_)
        return;
    // Edits are dropped by fetching the record from the server again, not by restoring a local
    // copy, so changes saved elsewhere since then show up too.
    LoadSubLibrary(subLibrary_);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
}

}  // namespace vorla::pelvo
