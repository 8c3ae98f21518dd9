// The patron's additional identifiers: the list and the identifier form.
#include "pelvo/patrons/UserAddIDs.h"

#include <array>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AListBox.h"
#include "forms/FullText.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronListServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::C0158Record;
using requests::RequestResult;
using search::ControlUsable;
using R = C0158Record;

namespace {

// Lists a patron's additional identifiers and lets staff view, add, change and delete them through
// two linked forms. The list form splits the selected line into an IdKey and passes it to the
// detail form, which reads that record and later submits it. After a submit or a cancelled new
// entry, control returns through AfterExpandSubmit, which reloads the list if something was stored
// and selects a line again. Both forms take library and patron from the shared circulation
// context, which Context() dereferences without a null test, while HasPatron tests it first. The
// list form must have read globalPatronId_ before it fills the list or shows an identifier.
CirculationContext& Context() { return *GetCirculationContext(); }
// Tests the pointer before anything else, so it can be called while no circulation context exists.
// A patron without a library counts as no patron here, because the requests below need both.
bool HasPatron() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr && c->HasCurrentPatron() && c->HasLibrary();
}

using Row = FieldRow<R>;
// control, label, kind, field, width, list, position, screen, filter, list kind
const std::array<Row, 5> kRows = {{
    {UserAddIDsExpand::kKeyType, 6117, FieldKind::kExpand, &TextField<R, &R::keyType>, nullptr, 2,
     "BOR-KEY-TYPE-FILTER", 0, 0, "", 1010},
    {UserAddIDsExpand::kKeyData, 6230, FieldKind::kEdit, &TextField<R, &R::keyData>, nullptr, 255, nullptr, 1, 0},
    {UserAddIDsExpand::kVerification, 6260, FieldKind::kEdit, &TextField<R, &R::verification>, nullptr, 20, nullptr,
     3, 0},
    {6183, 6160, FieldKind::kExpand, &TextField<R, &R::verificationType>, nullptr, 2, "BOR_ID_VER_TYPE", 0, 0, "",
     1010},
    {6223, 6201, FieldKind::kExpand, &TextField<R, &R::status>, nullptr, 2, "BOR_ID_STATUS", 0, 0, "", 1010},
}};

// Key types 00 and 01 can't be deleted from this page. For example, a selected line of type 02
// enables Delete, while one of type 01 leaves it disabled. OnDeleteID asks again, so the rule does
// not rest on the button state alone.
bool Undeletable(const std::string& keyType) { return keyType == "00" || keyType == "01"; }

}  // namespace

// --- UserAddIDs -------------------------------------------------------------------------------

UserAddIDs::UserAddIDs() : ABaseFormView("UserAddIDs", (RegisterPatronTemplates(), kTemplate)) {
    // The comma expression in the base initialiser calls RegisterPatronTemplates first and then
    // yields kTemplate, so the templates are registered before the base class receives the number.
    AddTabCtrl(kTabs, 1);
    AddListBox(kList);
    AddButton(kNew);
    AddButton(kDelete);
}

void UserAddIDs::LinkDetail(win::Window* detail) {
    // The cast gives null for a window of another type, and the methods that use detail_ test it
    // for that reason. SetListForm completes the link in the other direction, so either form can
    // start the connection.
    detail_ = dynamic_cast<UserAddIDsExpand*>(detail);
    if (detail_ != nullptr)
        detail_->SetListForm(this);
}

void UserAddIDs::OnInitialUpdate() {
    // Read before the base call, so the value describes the state before this update. The screen
    // assignment then runs on the first update and is skipped on later ones.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    ShowScreen(FirstScreen());
}

void UserAddIDs::AddToResizer() {
    const int wide = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
    Resizer().AddControl(Child(kTabs), wide, kTabs);
    Resizer().AddControl(Child(kList), wide, kList);
    for (int id : {kNew, kDelete}) Resizer().AddControl(Child(id), anchor::Right | anchor::Top, id);
}

// Dereferences the control directly, so it depends on the constructor having registered kList as a
// list box.
AListBox& UserAddIDs::List() { return static_cast<AListBox&>(*GetControl(kList, BDLG_ALISTBOX)); }

bool UserAddIDs::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kList && code == win::notify::ListSelChange) {
        OnSelectionChanged();
        return true;
    }
    if (code == win::notify::Clicked && id == kNew) {
        OnNewID();
        return true;
    }
    if (code == win::notify::Clicked && id == kDelete) {
        OnDeleteID();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

// Empties both halves of the page together, so no identifier stays in the detail form once its
// list line is gone. globalPatronId_ keeps its value; the next successful ReadGlobalPatron
// replaces it.
void UserAddIDs::Clear() {
    List().FreeLines();
    key_ = {};
    SetFormEnabled(0);
    if (detail_ != nullptr)
        detail_->ClearForm();
}

// Fetches the patron id under which the identifiers are listed and filtered, as opposed to the
// context's own patronId used for the lookup. On failure the error is shown and the old
// globalPatronId_ remains, so callers must stop on false.
bool UserAddIDs::ReadGlobalPatron() {
    auto& request = requests::C0121Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, Context().libraryCode, Context().patronId);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    globalPatronId_ = request.GetRecord().patronId;
    return true;
}

// Needs a current globalPatronId_. On failure it has already shown the error and cleared both
// forms, which is why its callers simply return. On success the selection is left to the caller,
// who must also call OnSelectionChanged to bring the detail form into line.
bool UserAddIDs::FillIDList() {
    auto& request = requests::C0157Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Execute(out, Context().libraryCode, globalPatronId_);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        Clear();
        return false;
    }
    AListBox& list = List();
    const auto& lines = request.Identifiers();
    if (lines.HasHeading())
        list.SetHeaderFormat(lines.Heading());
    // The old lines go only after the request has succeeded, and before the new ones are added, so
    // a refill does not append to the previous list.
    list.FreeLines();
    for (std::size_t i = 0; i < lines.Lines(); ++i) list.AddLine(lines.Line(i));
    return true;
}

// Runs in a fixed order: patron id, permission, list, selection. Each step that fails ends with
// both forms cleared and disabled. An empty list is not a failure: OnSelectionChanged then finds
// no line, leaves New enabled and clears the detail form.
void UserAddIDs::RefreshForm() {
    SetFormEnabled(1);
    if (!HasPatron() || !ReadGlobalPatron()) {
        Clear();
        return;
    }
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    C0452Request::Instance().Execute(out, Context().libraryCode, Context().patronId);
    EndServerWait();
    // Without the permission the list stays empty and disabled, without a message.
    if (out.status != 0 || !C0452Request::Instance().IdsEditable()) {
        Clear();
        return;
    }
    if (!FillIDList())
        return;
    if (List().LineCount() > 0)
        List().SetCurSel(0);
    OnSelectionChanged();
}

// Derives key_ and the button states from the selected line, then has the detail form show that
// key. An empty key is passed on too, and ShowID answers it by clearing the form.
void UserAddIDs::OnSelectionChanged() {
    const int selected = List().GetFirstSelected();
    if (!HasPatron()) {
        key_ = {};
        EnableControl(kNew, false);
        EnableControl(kDelete, false);
    } else {
        EnableControl(kNew, true);
        if (selected < 0) {
            key_ = {};
            EnableControl(kDelete, false);
        } else {
            // The line's key text holds the key type in its first two characters and the key data
            // from offset 2. A text of 05A1234 gives key type 05 and key data A1234.
            const std::string text = search::LineKeyText(List(), selected);
            key_.keyType = search::KeyText(text, 0, 2);
            key_.keyData = search::KeyText(text, 2, 255);
            EnableControl(kDelete, !Undeletable(key_.keyType));
        }
    }
    if (detail_ != nullptr)
        detail_->ShowID(key_, globalPatronId_);
}

void UserAddIDs::OnNewID() {
    if (!ControlUsable(*this, kNew) || detail_ == nullptr)
        return;
    // A result of 1 means the detail form has entered new mode, and only then is the list
    // disabled. It is handed back in AfterExpandSubmit, whether the entry is stored or cancelled.
    if (detail_->NewID(key_, globalPatronId_) == 1)
        search::DisableListForNew(this);
}

void UserAddIDs::OnDeleteID() {
    const int line = List().GetFirstSelected();
    if (!ControlUsable(*this, kDelete) || line < 0 || Undeletable(key_.keyType))
        return;
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    requests::C0158Request::Instance().Delete(out, Context().libraryCode, key_.keyType, key_.keyData);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    if (!FillIDList())
        return;
    // Selects the line above the deleted one. Deleting index 3 of five lines selects index 2;
    // deleting index 0 gives -1, so nothing is selected and OnSelectionChanged clears the detail
    // form.
    List().SetCurSel(line - 1 < List().LineCount() ? line - 1 : -1);
    List().SetFocus();
    OnSelectionChanged();
}

// Takes control back from the detail form. Mode 0 is a cancelled entry: nothing was stored, so the
// existing list is kept and its selected line is shown again. Mode 1 is an update and mode 2 a new
// identifier, and both reload the list.
void UserAddIDs::AfterExpandSubmit(const IdKey& key, int mode) {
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
    // Taken before FillIDList frees the lines, because the index could not be read from the
    // refilled list.
    const int remembered = List().GetFirstSelected();
    if (mode == 1 && !ReadGlobalPatron()) {
        Clear();
        return;
    }
    if (!FillIDList())
        return;
    int select = -1;
    // With a full key the matching line is searched, since a stored identifier may appear anywhere
    // in the reloaded list. If no line matches, select stays -1 and the detail form is cleared.
    if (!key.keyType.empty() && !key.keyData.empty()) {
        for (int i = 0; i < List().LineCount(); ++i) {
            const std::string text = search::LineKeyText(List(), i);
            if (search::KeyText(text, 0, 2) == key.keyType && search::KeyText(text, 2, 255) == key.keyData) {
                select = i;
                break;
            }
        }
    } else {
        // Without a key the former index is reused if it still exists. Index 2 of four lines stays
        // 2, but index 4 of four lines falls back to 0.
        select = remembered >= 0 && remembered < List().LineCount() ? remembered : 0;
    }
    List().SetCurSel(select);
    List().SetFocus();
    OnSelectionChanged();
}

// --- UserAddIDsExpand -------------------------------------------------------------------------

UserAddIDsExpand::UserAddIDsExpand()
    : ABaseFormView("UserAddIDsExpand", (RegisterPatronTemplates(), kTemplate)),
      record_(requests::MakeRecord<C0158Record>()) {
    // The form can be constructed before a circulation context exists, so the pointer is tested
    // here and the field rows are then registered with an empty library code.
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    AddTabCtrl(kTabs, 1);
    RegisterFieldRows<R>(*this, kRows, library.c_str(), kProfilesList, 1010, 1);
    AddButton(kUpdate);
    AddButton(kCancel);
    AddButtonLink(0, kUpdate, kCancel);
    SetUpdateAddTexts(kUpdate);
}

void UserAddIDsExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<UserAddIDs*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void UserAddIDsExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const FormControlRecord& r : ControlRecords()) SetControlScreen(r.controlId, 0);
    // Position 2 has no control: the framework reports it.
    SetControlPosition(kKeyType, 0);
    SetControlPosition(kKeyData, 1);
    SetControlPosition(kVerification, 3);
    ShowScreen(FirstScreen());
    ShowModeText(0);
}

void UserAddIDsExpand::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        int code = anchor::Left | anchor::Top;
        if (r.controlId == kTabs)
            code = anchor::Left | anchor::Right | anchor::Top | anchor::Bottom;
        else if (r.controlId == kUpdate || r.controlId == kCancel)
            code = anchor::Right | anchor::Top;
        Resizer().AddControl(Child(r.controlId), code, r.controlId);
    }
}

bool UserAddIDsExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kUpdate) {
        // Update goes through the first-own-virtual call, for which this class supplies
        // RunFirstOwn, and that runs Submit. Cancel is called directly.
        CallFirstOwnVirtual(*this, kUpdate);
        return true;
    }
    if (code == win::notify::Clicked && id == kCancel) {
        OnCancel();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

void UserAddIDsExpand::ShowRecord() { ShowFieldRows<R>(*this, kRows, *record_); }

void UserAddIDsExpand::ReadScreen() { ReadFieldRows<R>(*this, kRows, *record_); }

// Passes the patron to the key type control only when it differs from the last one, so moving
// between identifiers of one patron does not set the filter again. filteredPatron_ must change
// together with the control's parameter, or a later call would be skipped wrongly.
void UserAddIDsExpand::FilterFor(const std::string& patronId) {
    if (patronId == filteredPatron_)
        return;
    if (auto* keyType = dynamic_cast<AExpandEdit*>(Child(kKeyType)))
        keyType->SetExpandParams(patronId.c_str(), nullptr);
    filteredPatron_ = patronId;
    ++filterChanges_;
}

// Key type and key data address the stored record, so they are locked while an existing identifier
// is shown and open only for a new one.
void UserAddIDsExpand::EnableKeyFields(bool enable) {
    EnableControl(kKeyType, enable);
    EnableControl(kKeyData, enable);
    // The key data's long-text button still opens the whole key of an existing ID, for
    // reading; in new mode it edits.
    if (auto* keyData = dynamic_cast<VorlaEdit*>(Child(kKeyData)))
        if (FullTextButton* button = keyData->GetFullTextButton()) {
            button->SetReadOnlyFlag(!enable);
            if (button->IsWindow())
                button->Enable(true);
        }
}

// Puts a fresh record on the screen and disables the form. key_, patronId_ and mode_ are not
// touched, so callers set those themselves.
void UserAddIDsExpand::ClearForm() {
    // A cleared form holds nothing of the last identifier.
    record_ = requests::MakeRecord<C0158Record>();
    ShowRecord();
    ShowAltText1(kUpdate);
    ShowModeText(0);
    SetFormEnabled(0);
}

// Shows a stored identifier and enters update mode. It returns 1 when the record is on screen, and
// 0 when the key or patron is incomplete or the read fails; in those cases the form ends up
// cleared and disabled, although it was enabled at the top.
int UserAddIDsExpand::ShowID(const IdKey& key, const std::string& patronId) {
    SetFormEnabled(1);
    key_ = key;
    patronId_ = patronId;
    if (!HasPatron() || key.keyType.empty() || key.keyData.empty() || patronId.empty()) {
        ClearForm();
        return 0;
    }
    // The button links are off while the fields are filled and are armed only once the record is
    // shown. After a failed read they stay off.
    SetButtonLinksEnabled(0);
    mode_ = 1;
    FilterFor(patronId);
    auto& request = requests::C0158Request::Instance();
    RequestResult out;
    HideBubbleMessage();
    BeginServerWait();
    request.Get(out, Context().libraryCode, key.keyType, key.keyData);
    EndServerWait();
    if (out.status != 0) {
        // Another identifier's values never stay beside this line.
        ClearForm();
        ShowRequestError(this, out, true);
        return 0;
    }
    record_ = request.OwnCopy();
    ShowRecord();
    EnableKeyFields(false);
    ShowAltText1(kUpdate);
    ShowModeText(0);
    ArmButtonLinks();
    RefreshButtonLinks();
    return 1;
}

// Enters new mode with an empty record and open key fields. The patron id is kept for Submit, and
// the return value 1 tells the list form that it may lock itself.
int UserAddIDsExpand::NewID(const IdKey& key, const std::string& patronId) {
    SetFormEnabled(1);
    mode_ = 2;
    if (!Context().HasLibrary()) {
        ClearForm();
        return 0;
    }
    key_ = key;
    patronId_ = patronId;
    SetButtonLinksEnabled(1);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
    FilterFor(patronId);
    record_ = requests::MakeRecord<C0158Record>();
    ShowRecord();
    EnableKeyFields(true);
    if (win::Window* keyType = Child(kKeyType))
        keyType->SetFocus();
    ShowAltText2(kUpdate);
    ShowModeText(2);
    return 1;
}

void UserAddIDsExpand::Submit() {
    HideBubbleMessage();
    ReadScreen();
    // The patron id is not one of the screen rows, so ReadScreen does not supply it and it must be
    // set before the record is sent.
    record_->patronId = patronId_;
    auto& request = requests::C0158Request::Instance();
    RequestResult out;
    BeginServerWait();
    // An update addresses the record by the key it was read with, while a new one takes the key
    // typed on the screen.
    if (mode_ == 1)
        request.Replace(out, Context().libraryCode, key_.keyType, key_.keyData, record_.get());
    else
        request.New(out, Context().libraryCode, record_->keyType, record_->keyData, record_.get());
    EndServerWait();
    ShowServerMessage(this, out);
    // The server's copy of the record is shown before the cursor goes to the position it names.
    // mode_ is unchanged, so the next Submit repeats the same kind of request.
    if (out.status == requests::kStatusFieldError) {
        record_ = request.OwnCopy();
        ShowRecord();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    record_ = request.OwnCopy();
    ShowRecord();
    // The mode and key are saved before mode_ returns to 1, because AfterExpandSubmit leads back
    // into ShowID, which overwrites this form's state. The list still needs to know whether it was
    // an update or a new entry.
    const int mode = mode_;
    const IdKey handed = mode == 1 ? key_ : IdKey{record_->keyType, record_->keyData};
    mode_ = 1;
    if (list_ != nullptr)
        list_->AfterExpandSubmit(handed, mode);
}

void UserAddIDsExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    // In update mode the identifier is read again, which discards the edits. In new mode nothing
    // is stored, so the list gets an empty key and mode 0 and shows its selected line again.
    if (mode_ == 1) {
        ShowID(key_, patronId_);
        if (AMDIMainFrame* frame = GetMainFrame())
            frame->ActivateViewPane(true, 1);
        return;
    }
    mode_ = 1;
    ShowModeText(0);
    if (list_ != nullptr)
        list_->AfterExpandSubmit({}, 0);
}

void RegisterAdditionalIdViews() {
    RegisterDeskView("UserAddIDs", DeskViewMaker<UserAddIDs>());
    RegisterDeskView("UserAddIDsExpand", DeskViewMaker<UserAddIDsExpand>());
}

}  // namespace vorla::pelvo
