// The patron's addresses: the list and the address form.
#include "pelvo/patrons/UserAddress.h"

#include <algorithm>
#include <array>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/LoanDeskServices.h"
#include "pelvo/requests/PatronListServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::C0125Record;
using requests::RequestResult;
using search::ControlUsable;
using R = C0125Record;

namespace {

// Lists a patron's addresses and lets staff view, add, duplicate, change and delete them through
// two linked forms. The list form turns its selected line into an AddressKey, and the detail form
// reads that address, edits it and submits it. AfterExpandSubmit takes control back, reloads the
// list when something was stored and then refreshes the patron in the shared circulation context.
// In a key, sequence 0 stands for no stored address. Whether addresses may be changed is asked
// from the server; the answer governs the list's buttons and whether the detail form is enabled.
CirculationContext& Context() { return *GetCirculationContext(); }
// The null test comes first, so this can be called without a circulation context. Context() has no
// such test.
bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary();
}

// Each instantiation is an ordinary function returning one element of the lines array, so kRows
// can hold its address just as it holds those for single fields. TelephoneOf does the same for the
// telephone numbers.
template <std::size_t I>
std::string& LineOf(R& r) {
    return r.lines[I];
}
template <std::size_t I>
std::string& TelephoneOf(R& r) {
    return r.telephones[I];
}

using Row = FieldRow<R>;
// control, label, kind, field, width, list, position, screen, filter, list kind
const std::array<Row, 14> kRows = {{
    {6083, 6125, FieldKind::kEdit, &LineOf<0>, nullptr, 200, nullptr, 0, 0},
    {6099, 6647, FieldKind::kEdit, &LineOf<1>, nullptr, 200, nullptr, 0, 0},
    {6104, 0, FieldKind::kEdit, &LineOf<2>, nullptr, 200, nullptr, 0, 0},
    {6635, 0, FieldKind::kEdit, &LineOf<3>, nullptr, 200, nullptr, 0, 0},
    {6641, 0, FieldKind::kEdit, &LineOf<4>, nullptr, 200, nullptr, 0, 0},
    {6172, 6185, FieldKind::kEdit, &TextField<R, &R::postalCode>, nullptr, 9, nullptr, 0, 0},
    {6683, 6131, FieldKind::kEdit, &TelephoneOf<0>, nullptr, 30, nullptr, 0, 0},
    {6686, 6151, FieldKind::kEdit, &TelephoneOf<1>, nullptr, 30, nullptr, 0, 0},
    {6689, 6153, FieldKind::kEdit, &TelephoneOf<2>, nullptr, 30, nullptr, 0, 0},
    {6692, 6161, FieldKind::kEdit, &TelephoneOf<3>, nullptr, 30, nullptr, 0, 0},
    // Position 0 is the valid-from date: the framework's "no position" is another value.
    {6656, 6662, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::validFrom>, 8, nullptr, 0, 0},
    {6668, 6677, FieldKind::kDateEdit, nullptr, &NumberField<R, &R::validTo>, 8, nullptr, 1, 0},
    {6165, 6167, FieldKind::kExpand, nullptr, &NumberField<R, &R::addressType>, 2, "USER_ADDRESS_TYPE", 0, 0, "",
     1010},
    {6613, 6616, FieldKind::kEdit, &TextField<R, &R::smsNumber>, nullptr, 30, nullptr, 0, 0},
}};
// The e-mail control is not in kRows. The constructor, ShowRecord and ReadScreen each handle it
// separately, so a change to this field has to be made in all three.
constexpr int kEmail = 6107, kEmailLabel = 6652;
// The address lines and the e-mail address follow the pane's width.
constexpr std::array<int, 6> kWideControls = {6083, 6099, 6104, 6635, 6641, kEmail};

// Status 20 with this error number names the valid-from date.
constexpr int kValidFromPosition = 0;

}  // namespace

// --- UserAddress ------------------------------------------------------------------------------

UserAddress::UserAddress() : ABaseFormView("UserAddress", (RegisterPatronTemplates(), kTemplate)) {
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    for (int id : {kNew, kDuplicate, kDelete}) AddButton(id);
}

void UserAddress::LinkDetail(win::Window* detail) {
    // A window of another type gives null, so later uses of detail_ are tested. SetListForm links
    // the detail form back to this one.
    detail_ = dynamic_cast<UserAddressExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserAddress::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
    // No address is selected yet, so the two actions that need one start disabled.
    // OnSelectionChanged sets them from then on.
    EnableControl(kDelete, false);
    EnableControl(kDuplicate, false);
}

void UserAddress::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kNew, kDuplicate, kDelete}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

AListBox& UserAddress::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool UserAddress::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked) {
        switch (id) {
        case kNew: OnNewAddress(); return true;
        case kDuplicate: OnDuplicateAddress(); return true;
        case kDelete: OnDeleteAddress(); return true;
        default: break;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// On failure the error is shown and the old lines stay, because FillList runs only after status 0.
// The caller decides what follows: RefreshForm and AfterExpandSubmit clear the page, while
// OnDeleteAddress leaves it as it is.
bool UserAddress::LoadAddresses() {
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    requests::C0124Request::Instance().Execute(out, Context().libraryCode, Context().patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    FillList();
    return true;
}

// Builds the list from the last C0124 result, so the request must have succeeded first. The lines
// are freed before new ones are added, or a reload would show the addresses twice.
void UserAddress::FillList() {
    AListBox& list = List();
    const auto& lines = requests::C0124Request::Instance().Addresses();
    if (lines.HasHeading())
        list.SetHeaderFormat(lines.Heading());
    list.FreeLines();
    for (std::size_t i = 0; i < lines.Lines(); ++i) list.AddLine(lines.Line(i));
}

// Stores the answer in changeable_, which OnSelectionChanged uses for the buttons. It has to run
// before that method for the buttons to follow the current patron.
bool UserAddress::AskChangeable() {
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0452Request::Instance().Execute(out, Context().libraryCode, Context().patronId);
    EndServerWait();
    // A failure counts as "not changeable"; it is not shown.
    changeable_ = out.status == 0 && C0452Request::Instance().AddressesEditable();
    return changeable_;
}

// Clears the list, the key and the detail form together, so an address can't remain on screen
// without its line.
void UserAddress::Clear() {
    List().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

// Loads in order: patron data, addresses, preselected line, permission. A failure in either of the
// first two clears the page, whereas a failed permission request still shows the addresses but
// leaves them unchangeable.
void UserAddress::RefreshForm() {
    SetFormEnabled(1);
    if (!HasPatron()) {
        Clear();
        return;
    }
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0438Request::Instance().Load(out, Context().libraryCode, Context().patronId, 'A', nullptr);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return;
    }
    if (!LoadAddresses()) {
        Clear();
        return;
    }
    // The preselect number is held to the list: 0 or past its end selects nothing.
    const long preselect = requests::C0124Request::Instance().Preselected();
    // The server counts lines from 1 and the list from 0. With three lines, 2 selects index 1,
    // while 0 or 4 selects nothing.
    if (preselect >= 1 && preselect <= List().LineCount())
        List().SetCurSel(static_cast<int>(preselect - 1));
    else
        List().SetCurSel(-1);
    AskChangeable();
    OnSelectionChanged();
}

// Separates three cases. Without a patron all buttons are off; with a patron but no line, only New
// can be enabled; with a line, all three follow changeable_. The detail form is told in each case,
// and an empty key makes it clear itself.
void UserAddress::OnSelectionChanged() {
    const int selected = List().GetFirstSelected();
    if (!HasPatron()) {
        key_ = {};
        for (int id : {kNew, kDuplicate, kDelete}) EnableControl(id, false);
    } else if (selected < 0) {
        key_ = {};
        EnableControl(kDuplicate, false);
        EnableControl(kDelete, false);
        EnableControl(kNew, changeable_);
    } else {
        // The key text holds the patron id in its first 12 characters and the sequence in the next
        // two. If 03 follows the id, the sequence is 3.
        const std::string text = search::LineKeyText(List(), selected);
        key_.patronId = search::KeyText(text, 0, 12);
        key_.sequence = search::KeyNumber(text, 12, 2);
        for (int id : {kNew, kDuplicate, kDelete}) EnableControl(id, changeable_);
    }
    if (detail_ != nullptr)
        detail_->ShowAddress(key_);
}

void UserAddress::OnNewAddress() {
    if (!ControlUsable(*this, kNew) || detail_ == nullptr)
        return;
    // Sequence 0 goes with the patron id because the new address has no number yet. The list is
    // locked only if the form reports 1, so a failed request for default values leaves it usable.
    if (detail_->NewAddress({Context().patronId, 0}) == 1)
        search::DisableListForNew(this);
}

void UserAddress::OnDuplicateAddress() {
    if (!ControlUsable(*this, kDuplicate) || detail_ == nullptr)
        return;
    // No key is passed, because the form duplicates the address it already shows.
    if (detail_->DuplicateAddress() == 1)
        search::DisableListForNew(this);
}

void UserAddress::OnDeleteAddress() {
    if (!ControlUsable(*this, kDelete) || key_.sequence == 0)
        return;
    // The key is copied before the question is asked, so the deletion uses the address that was
    // selected at that moment even if key_ changes while the message is open.
    const AddressKey key = key_;
    if (ShowMessage(this, "DeleteAddressConfirmation", "") != 1)
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    requests::C0125Request::Instance().Delete(out, Context().libraryCode, key.patronId, key.sequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (!LoadAddresses())
        return;
    // Selects the last remaining line. Three lines left give index 2 and one line gives index 0.
    // With none left no selection is set, and OnSelectionChanged clears the detail form.
    const int count = List().LineCount();
    if (count > 0)
        List().SetCurSel(count >= 2 ? count - 1 : 0);
    OnSelectionChanged();
    List().SetFocus();
}

// Takes control back from the detail form. Mode 0 means cancelled, so the list is not reloaded and
// the selected address is shown again. Modes 1, 2 and 3 stand for an update, a new address and a
// duplicate, and all of them reload.
void UserAddress::AfterExpandSubmit(int mode) {
    search::HandBack(this);
    SetFormEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 0);
    if (mode == 0) {
        List().SetFocus();
        OnSelectionChanged();
        return;
    }
    if (!HasPatron()) {
        Clear();
        return;
    }
    // Read before LoadAddresses replaces the lines, so that an update can return to the same
    // index.
    const int selected = List().GetFirstSelected();
    if (!LoadAddresses()) {
        Clear();
        return;
    }
    const int count = List().LineCount();
    // After an update the former index is kept if it still exists, otherwise index 0 is taken.
    // After a new or duplicated address the last line is selected, so with four lines that is
    // index 3.
    if (count > 0)
        List().SetCurSel(mode == 1 ? (selected >= 0 && selected < count ? selected : 0) : count - 1);
    OnSelectionChanged();
    // OnSelectionChanged has just set the buttons from the earlier answer. The permission is asked
    // again here, and a refusal switches all three off.
    if (!AskChangeable())
        for (int id : {kNew, kDuplicate, kDelete}) EnableControl(id, false);
    CirculationContext& c = Context();
    // The patron is reloaded last, after the list and form are up to date. The patron id is passed
    // as a separate string, so the argument does not refer to the context's own member while the
    // context is being loaded.
    c.LoadPatron(this, c.libraryCode, std::string(c.patronId), true);
}

// --- UserAddressExpand ------------------------------------------------------------------------

UserAddressExpand::UserAddressExpand()
    : ABaseFormView("UserAddressExpand", (RegisterPatronTemplates(), kTemplate)),
      record_(requests::MakeRecord<C0125Record>()) {
    // The context may not exist when the form is constructed. The pointer is therefore tested, and
    // an empty library code is used instead.
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    AddTabCtrl(kTabs, 1);
    RegisterFieldRows<R>(*this, kRows, library.c_str(), kProfilesList, 1010, 1);
    AddMailerEdit(kEmail, 60);
    AddStatic(kEmailLabel);
    AddButton(kUpdate);
    AddButton(kCancel);
    AddButtonLink(0, kUpdate, kCancel);
    SetUpdateAddTexts(kUpdate);
}

void UserAddressExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserAddress*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void UserAddressExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    // The field-error bubble needs the form's window.
    SetControlPosition(6656, kValidFromPosition);
    SetControlPosition(6668, 1);
    ShowScreen(FirstScreen());
    ShowModeText(0);
}

void UserAddressExpand::AddToResizer() {
    // Update and Cancel keep to the top right corner and the tab control fills the pane. The
    // controls in kWideControls grow in width only, and the rest stay at the top left.
    for (const FormControlRecord& r : ControlRecords()) {
        int code = anchor::Left | anchor::Top;
        if (r.controlId == kTabs)
            code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
        else if (r.controlId == kUpdate || r.controlId == kCancel)
            code = anchor::Right | anchor::Top;
        else if (std::find(kWideControls.begin(), kWideControls.end(), r.controlId) != kWideControls.end())
            code = anchor::Left | anchor::Right | anchor::Top;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool UserAddressExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kUpdate) {
        CallFirstOwnVirtual(*this, kUpdate);
        return true;
    }
    if (code == win::notify::Clicked && id == kCancel) {
        OnCancel();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserAddressExpand::ShowRecord() {
    ShowFieldRows<R>(*this, kRows, *record_);
    if (win::Window* mail = Child(kEmail))
        mail->SetText(record_->email);
}

void UserAddressExpand::ReadScreen() {
    ReadFieldRows<R>(*this, kRows, *record_);
    // The text is cut to 60, the same limit given to the mail edit in the constructor; the two
    // must change together. If the control is missing, the record keeps its e-mail address.
    if (const win::Window* mail = Child(kEmail))
        record_->email = CutUtf8(mail->Text(), 60);
}

// Replaces the record and shows the empty one, so no values of the last address remain. key_ and
// mode_ are left to the callers.
void UserAddressExpand::ClearForm() {
    record_ = requests::MakeRecord<C0125Record>();
    ShowRecord();
    ShowAltText1(kUpdate);
    ShowModeText(0);
    SetFormEnabled(0);
}

// Shows a stored address in update mode and returns 1, or clears the form and returns 0. Sequence
// 0 takes the second way without any request to the server.
int UserAddressExpand::ShowAddress(const AddressKey& key) {
    key_ = key;
    if (!HasPatron() || key.sequence == 0) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(0);
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0452Request::Instance().Execute(out, Context().libraryCode, Context().patronId);
    EndServerWait();
    // The answer must be worked out here, because the same result object is passed to the address
    // request below and its status is then overwritten.
    const bool changeable = out.status == 0 && C0452Request::Instance().AddressesEditable();
    mode_ = 1;
    auto& request = requests::C0125Request::Instance();
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, Context().libraryCode, key.patronId, key.sequence);
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    // Without the permission the address is still shown, but the form is disabled. This waits for
    // a successful read, since ClearForm disables the form in the failure case.
    SetFormEnabled(changeable ? 1 : 0);
    record_ = request.OwnCopy();
    ShowRecord();
    ShowAltText1(kUpdate);
    ShowModeText(0);
    ArmButtonLinks();
    RefreshButtonLinks();
    return 1;
}

// Starts a new address from the values the server returns as defaults, not from an empty record.
// If that request fails, the form is cleared and 0 tells the list not to lock itself.
int UserAddressExpand::NewAddress(const AddressKey& key) {
    SetFormEnabled(1);
    mode_ = 2;
    if (!Context().HasLibrary()) {
        ClearForm();
        return 0;
    }
    key_ = key;
    SetButtonLinksEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    auto& request = requests::C0125Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Default(out, Context().libraryCode, key.patronId, 0);
    EndServerWait();
    ShowServerMessage(this, out);
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ClearForm();
        return 0;
    }
    record_ = request.OwnCopy();
    ShowRecord();
    if (win::Window* line = Child(kSecondLine))
        line->SetFocus();
    ShowAltText2(kUpdate);
    ShowModeText(2);
    return 1;
}

// Sends no request and leaves record_, key_ and the screen as they are, so the shown address
// becomes the starting point of the new one. Mode 3 makes Submit create an address instead of
// replacing the one shown.
int UserAddressExpand::DuplicateAddress() {
    SetFormEnabled(1);
    mode_ = 3;
    if (!Context().HasLibrary()) {
        ClearForm();
        return 0;
    }
    SetButtonLinksEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    if (win::Window* line = Child(kSecondLine))
        line->SetFocus();
    ShowAltText2(kUpdate);
    ShowModeText(3);
    return 1;
}

void UserAddressExpand::Submit() {
    HideBubbleMessage();
    ReadScreen();
    auto& request = requests::C0125Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    // An update replaces the address under its own sequence. New and duplicated addresses are sent
    // with sequence 0, so duplicating address 3 leaves address 3 unchanged.
    if (mode_ == 1)
        request.Replace(out, Context().libraryCode, key_.patronId, key_.sequence, record_.get());
    else
        request.New(out, Context().libraryCode, key_.patronId, 0, record_.get());
    EndServerWait();
    ShowServerMessage(this, out);
    // The record returned by the server is shown first, then the field it names is marked. Error
    // number 0 is a real position here, the valid-from date, and must not be treated as no field.
    if (out.status == requests::kStatusFieldError) {
        record_ = request.OwnCopy();
        ShowRecord();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        // These two the server reports, and the address is stored all the same.
        if (out.status != 96 && out.status != 97)
            return;
    }
    // Reached with status 0, 96 or 97. In each case the server's copy replaces the typed values
    // and the list is reloaded.
    record_ = request.OwnCopy();
    ShowRecord();
    // Saved before the reset to update mode, because the list form chooses its selection by the
    // mode that was submitted.
    const int mode = mode_;
    mode_ = 1;
    if (list_ != nullptr)
        list_->AfterExpandSubmit(mode);
}

void UserAddressExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    // In update mode the address is read again and the edits are lost. In new or duplicate mode
    // the list takes over with mode 0 and shows its selected address again.
    if (mode_ == 1) {
        ShowAddress(key_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    mode_ = 1;
    ShowModeText(0);
    if (list_ != nullptr)
        list_->AfterExpandSubmit(0);
}

void RegisterAddressViews() {
    // The registered names are the same strings that the constructors pass to ABaseFormView.
    RegisterDeskView("UserAddress", DeskViewMaker<UserAddress>());
    RegisterDeskView("UserAddressExpand", DeskViewMaker<UserAddressExpand>());
}

}  // namespace vorla::pelvo
