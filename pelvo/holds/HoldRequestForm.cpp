// The shared editing of one hold or title request.
#include "pelvo/holds/HoldRequestForm.h"

#include <algorithm>

#include <cstdio>

#include "circulation/HoldServices.h"
#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ATabBrowser.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/ItemServices.h"
#include "requests/ItemLookupServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using requests::kStatusFieldError;
using search::ControlUsable;

// Shows, edits and saves one request through a form driven by a table of HoldField rows, which say
// for each control where its value lives in the C0421Record and how it is read back. ShowHold runs
// Load, which reads the request through C0406Request and C0421Request, and then Fill, which writes
// the form's own record copy and the shared C0406 detail to the controls. OnUpdate goes the other
// way, reading the controls into that copy and sending it under the key it was loaded with.
// PatronHoldForm adds a browser screen with a summary of the document and hides the update and
// cancel buttons there.
std::string CollapsedBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char ch : text) {
        if (ch == ' ' || ch == '\t') {
            // A run of blanks is only remembered, and written as one space when another character
            // follows. Leading blanks are dropped because out is still empty, trailing ones
            // because nothing follows: " a \t b " gives "a b".
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

std::string Digits(long value, int width) { return ZeroPadded(value, width); }

// Gives exactly width bytes, cutting or filling as needed: with width 5, "AB" becomes "AB" and
// three blanks, and "ABCDEF" becomes "ABCDE". The fixed-column filters in Load depend on this.
std::string PaddedCode(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// A missing control, or one of another type, is left alone.
void SetControlReadOnly(win::Window& form, int id, bool readOnly) {
    win::Window* w = form.Child(id);
    if (auto* date = dynamic_cast<ADateEdit*>(w))
        date->SetReadOnly(readOnly);
    else if (auto* edit = dynamic_cast<VorlaEdit*>(w))
        edit->SetReadOnly(readOnly);
}

// A date row goes through the date control, otherwise a text accessor wins over a number accessor.
// Rows whose control is not on the form are skipped, so a table may name controls a form lacks.
void ShowHoldFields(win::Window& form, std::span<const HoldField> fields, C0421Record& record) {
    for (const HoldField& f : fields) {
        const FieldRow<C0421Record>& row = f.row;
        win::Window* w = form.Child(row.control);
        if (w == nullptr)
            continue;
        if (row.kind == FieldKind::kDateEdit) {
            if (auto* date = dynamic_cast<ADateEdit*>(w))
                date->SetDateField(row.number != nullptr ? row.number(record) : 0);
        } else if (row.text != nullptr) {
            w->SetText(row.text(record));
        } else if (row.number != nullptr) {
            char text[32];
            // The row's format must suit the type its number accessor returns, since it is handed
            // to snprintf as it is. Longer output is cut to 31 characters.
            std::snprintf(text, sizeof text, f.numberFormat, row.number(record));
            w->SetText(text);
        }
        // This can only switch read-only on. A control whose state changes from request to request
        // needs its own call after this one, as Fill makes for the end-hold date.
        if (f.readOnly)
            SetControlReadOnly(form, row.control, true);
    }
}

void ReadHoldFields(const win::Window& form, std::span<const HoldField> fields, C0421Record& record) {
    for (const HoldField& f : fields) {
        const FieldRow<C0421Record>& row = f.row;
        const win::Window* w = form.Child(row.control);
        // A skipped field keeps the value already in the record, so what was loaded from the
        // server goes back to it unchanged.
        if (w == nullptr || f.readBack == ReadBack::kNone)
            continue;
        if (row.kind == FieldKind::kDateEdit) {
            if (auto* date = dynamic_cast<const ADateEdit*>(w); date != nullptr && row.number != nullptr)
                row.number(record) = date->GetDateNumber();
            // A date never falls through to the text handling below, even when its control or
            // accessor does not fit.
            continue;
        }
        std::string text = w->Text();
        // Any other read-back kind takes the text as typed.
        if (f.readBack == ReadBack::kPacked)
            text = WithoutBlanks(text);
        else if (f.readBack == ReadBack::kCollapsed)
            text = CollapsedBlanks(text);
        // The width is applied after blanks have been removed, so removed blanks do not count
        // towards it.
        if (row.text != nullptr)
            row.text(record) = CutUtf8(text, static_cast<std::size_t>(row.width));
        else if (row.number != nullptr)
            row.number(record) = LeadingNumber(text, row.width);
    }
}

// --- HoldRequestForm --------------------------------------------------------------------------

HoldRequestForm::HoldRequestForm(const char* name, int templateId, HoldFormIds ids,
                                 std::span<const HoldField> fields)
    : ABaseFormView(name, (RegisterHoldTemplates(), templateId)), ids_(ids), fields_(fields) {
    // The view can be built before a context exists; the fields are then registered with an empty
    // library.
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    AddTabCtrl(ids_.tabs, ids_.screens);
    RegisterHoldFields(*this, fields_, library);
    AddDateEdit(ids_.openDate);
    for (int id : ids_.labels) AddStatic(id);
    AddEdit(ids_.sendAction, 2);
    // An id of 0 means the form has no description control; OnInitialUpdate and Fill make the same
    // test.
    if (ids_.description != 0)
        AddEdit(ids_.description, 200);
    AddCheckBox(ids_.rush);
    AddButton(ids_.update);
    AddButton(ids_.cancel);
    AddButtonLink(0, ids_.update, ids_.cancel);
    AddButtonLink(1, ids_.update, ids_.cancel);
}

void HoldRequestForm::OnInitialUpdate() {
    // Has to be read before the base call, after which the view counts as initialised. The set-up
    // below then runs once, however often the view is updated.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const HoldField& f : fields_) {
        SetControlScreen(f.row.control, f.row.screen);
        if (f.row.label != 0)
            SetControlScreen(f.row.label, f.row.screen);
    }
    for (int id : {ids_.openDate, ids_.sendAction, ids_.description, ids_.rush})
        if (id != 0)
            SetControlScreen(id, 0);
    for (int id : ids_.labels) SetControlScreen(id, 0);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    SetControlReadOnly(*this, ids_.openDate, true);
    for (const HoldField& f : fields_) {
        if (f.readOnly)
            SetControlReadOnly(*this, f.row.control, true);
        if (f.editMode != 0)
            if (auto* edit = dynamic_cast<VorlaEdit*>(Child(f.row.control)))
                edit->SetEditMode(f.editMode);
    }
    // Comes last because the controls must have been assigned to their screens before one is
    // shown.
    ShowScreen(FirstScreen());
}

// The two buttons keep to the right edge, the controls listed as wide stretch with the form, and
// the rest stay at the top left.
void HoldRequestForm::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        const bool button = r.controlId == ids_.update || r.controlId == ids_.cancel;
        const bool wide = std::find(ids_.wide.begin(), ids_.wide.end(), r.controlId) != ids_.wide.end();
        Resizer().AddControl(Child(r.controlId),
                             button ? anchor::Right | anchor::Top
                             : wide ? anchor::Left | anchor::Right | anchor::Top
                                    : anchor::Left | anchor::Top,
                             r.controlId);
    }
}

// Clicks on update and cancel end here; other commands, and other notifications from these two
// buttons, go to the base class.
bool HoldRequestForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == ids_.update) {
        OnUpdate();
        return true;
    }
    if (code == win::notify::Clicked && id == ids_.cancel) {
        OnCancel();
        return true;
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

std::string HoldRequestForm::RequestLibrary() const {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// Both server reads must succeed before record_ or loadedKey_ changes. The context is used without
// a test because ShowHold has already checked it. The C0406 result is not copied: Fill reads it
// from the shared instance, so no other use of that request should come between the two.
bool HoldRequestForm::Load() {
    HideBubbleMessage();
    const CirculationContext& c = *GetCirculationContext();
    const std::string library = RequestLibrary();
    RequestResult out;
    BeginServerWait();
    C0406Request::Instance().Execute(out, library, key_.documentNumber, key_.itemSequence,
                                     key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    C0421Request& request = C0421Request::Instance();
    BeginServerWait();
    request.Get(out, library, key_.documentNumber, key_.itemSequence, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    // The copy belongs to the form, so later use of the shared request by other code does not
    // alter what is being edited.
    record_ = request.OwnCopy();
    loadedKey_ = request.Key();
    // Columns of 9, 6 and 2 characters: document 1234 and item 10 give "000001234" and "000010",
    // followed by the two-character code. It is built here because the code comes from the record
    // just read.
    const std::string pickupFilter =
        Digits(key_.documentNumber, 9) + Digits(key_.itemSequence, 6) + PaddedCode(record_->code2c, 2);
    if (auto* pickup = dynamic_cast<AExpandEdit*>(Child(ids_.pickup)))
        pickup->SetExpandParams(pickupFilter.c_str(), c.libraryCode.c_str());
    // Library and code take five characters each, so the code starts at the same place for a
    // shorter library such as "ABC".
    const std::string collectionFilter = PaddedCode(c.libraryCode, 5) + PaddedCode(record_->code5a, 5);
    if (auto* collection = dynamic_cast<AExpandEdit*>(Child(ids_.collection)))
        collection->SetExpandParams(collectionFilter.c_str(), c.libraryCode.c_str());
    return true;
}

// Makes no server call, so it serves equally after a load, an update, a refused update and a
// clear.
void HoldRequestForm::Fill() {
    if (!record_)
        record_ = requests::MakeRecord<C0421Record>();
    ShowHoldFields(*this, fields_, *record_);
    const C0406Record& detail = C0406Request::Instance().GetRecord();
    if (auto* open = dynamic_cast<ADateEdit*>(Child(ids_.openDate)))
        open->SetDateField(detail.openDate);
    // A loaded request with action 0 shows "0", while a cleared form shows nothing. This is why
    // ShowHold and Clear set loaded_ before they call Fill.
    if (win::Window* w = Child(ids_.sendAction))
        w->SetText(detail.sendAction != 0 || loaded_ ? std::to_string(detail.sendAction) : std::string());
    if (ids_.description != 0)
        if (win::Window* w = Child(ids_.description))
            w->SetText(detail.description);
    SetOn(ids_.rush, record_->rushRequest == "Y");
    SetControlReadOnly(*this, ids_.openDate, true);
    // Only an "S" request's end-hold date is edited, also after a refused or done update.
    SetControlReadOnly(*this, ids_.endHold, key_.status != 'S');
}

// Returns 1 when the request is shown and 0 when the form was cleared instead. key_ is set before
// Load, which reads it. OnCancel passes key_ itself, so key may refer to that same member and must
// not be read after Clear, which resets it.
int HoldRequestForm::ShowHold(const HoldRequestKey& key) {
    SetFormEnabled(1);
    key_ = key;
    const CirculationContext* c = GetCirculationContext();
    if (c == nullptr || !HasOwner() || !c->HasLibrary() || key.documentNumber == 0) {
        Clear();
        return 0;
    }
    // The button links are off while the controls are being filled and are armed again after
    // AfterShown, so a derived form may still write to controls there.
    SetButtonLinksEnabled(0);
    if (auto* sub = dynamic_cast<AExpandEdit*>(Child(ids_.subLibrary)))
        sub->SetExpandParams(c->libraryCode.c_str(), c->libraryCode.c_str());
    if (!Load()) {
        Clear();
        return 0;
    }
    loaded_ = true;
    Fill();
    // Set at each showing, so the pickup control that a 'T' request disabled is enabled again by
    // the next request of another kind.
    EnableControl(ids_.pickup, key_.kind != 'T');
    AfterShown();
    ArmButtonLinks();
    RefreshButtonLinks();
    return 1;
}

void HoldRequestForm::Clear() {
    // The shared records are emptied as well as the form's own, since Fill takes the open date,
    // send action and description from the C0406 one.
    C0421Request::Instance().GetRecord().Clear();
    C0406Request::Instance().GetRecord().Clear();
    record_ = requests::MakeRecord<C0421Record>();
    loadedKey_ = {};
    loaded_ = false;
    Fill();
    // A blank record has no priority or copy number: its number fields show nothing, not 0.
    for (const HoldField& f : fields_)
        if (f.row.number != nullptr && f.row.kind != FieldKind::kDateEdit)
            if (win::Window* w = Child(f.row.control))
                w->SetText("");
    key_ = {};
    // The derived form clears its own controls before the whole form is disabled.
    AfterCleared();
    SetFormEnabled(0);
}

void HoldRequestForm::OnUpdate() {
    // A cleared form still holds a blank record, so loaded_ is what keeps that from being sent.
    if (!ControlUsable(*this, ids_.update) || !loaded_ || !record_)
        return;
    HideBubbleMessage();
    ReadHoldFields(*this, fields_, *record_);
    // The rush box is not read by ReadHoldFields, so it is moved by hand here, as Fill does in the
    // other direction.
    record_->rushRequest = IsOn(ids_.rush) ? "Y" : "N";
    C0421Request& request = C0421Request::Instance();
    RequestResult out;
    BeginServerWait();
    // Sent under the key that came with the loaded record, not under key_, which is the one the
    // caller asked for.
    request.Replace(out, RequestLibrary(), loadedKey_.documentNumber, loadedKey_.itemSequence,
                    loadedKey_.requestSequence, record_.get());
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // The values as the server sent them back, and the field in error.
        record_ = request.OwnCopy();
        Fill();
        // Follows Fill so that the field is marked after its value has been written again.
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    // With any other error the screen is not refilled, so the user's entries stay and can be sent
    // again.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Takes over the record as the request holds it after the update, so the form shows that and
    // the next update starts from it.
    record_ = request.OwnCopy();
    Fill();
    AfterUpdate();
}

void HoldRequestForm::OnCancel() {
    if (!ControlUsable(*this, ids_.cancel) || !loaded_)
        return;
    // Edits are dropped by reading the request from the server again. If that fails the form ends
    // up cleared, and the pane is still activated.
    ShowHold(key_);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
}

// Works in two steps: the server call produces a printout file, and the file it names is then
// printed at the desk. After an error nothing is printed, because there is no file from this call
// to use.
void PrintHoldSlip(const win::Window* owner, const std::string& library, const HoldRequestKey& key,
                   std::string_view printout, const std::string& barcode) {
    const requests::PrintoutParams params = LoadDeskPrintout(printout);
    C0429Request& slip = C0429Request::Instance();
    RequestResult out;
    BeginServerWait();
    slip.PrintLetter(out, library, key.documentNumber, key.itemSequence, key.requestSequence, barcode, true, 'U',
                     params, "PRINT");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner, out, true);
        return;
    }
    PrintDeskFile(library, slip.PrintoutFile());
}

// Only fills in an object from the key; nothing is logged here. The request sequence is narrowed
// to int on the way.
CirculationLogObject HoldLogObject(const std::string& library, const std::string& patronId, const HoldRequestKey& key,
                                   const char* logType) {
    CirculationLogObject object;
    object.library = library;
    object.patronId = patronId;
    object.logType = logType;
    object.documentNumber = key.documentNumber;
    object.itemSequence = key.itemSequence;
    object.requestSequence = static_cast<int>(key.requestSequence);
    return object;
}

// --- PatronHoldForm -------------------------------------------------------------------------------

PatronHoldForm::PatronHoldForm(const char* name, int templateId, HoldFormIds ids, std::span<const HoldField> fields,
                               int browserId, int summaryScreen)
    : HoldRequestForm(name, templateId, std::move(ids), fields), browserId_(browserId), summaryScreen_(summaryScreen) {
    AddTabBrowser(browserId_);
    std::string format;
    ReadSetting("General", "SummaryBibInfoFormat", "-1", format, 10, 1, 0);
    // Text that is not a number gives 0, whereas a missing setting gives -1 through the default.
    summaryFormat_ = std::atol(format.c_str());
}

const win::MessageMap& PatronHoldForm::ClassMessageMap() {
    // The chain goes on to ABaseFormView's map. The update and cancel clicks do not depend on it,
    // as HoldRequestForm takes them in its OnCommand override.
    static const win::MessageMap map{&ABaseFormView::ClassMessageMap(),
                                     {win::MapMessage(0x538, &PatronHoldForm::OnScreenMessage),
                                      win::MapMessage(win::msg::Size, &PatronHoldForm::OnSizeMessage)}};
    return map;
}

win::LResult PatronHoldForm::OnSizeMessage(win::WParam wParam, win::LParam lParam) {
    const win::LResult result = OnSize(wParam, lParam);
    // The summary is drawn again at its new size at once, not at the next idle paint.
    if (win::Window* browser = Child(browserId_); browser != nullptr && browser->IsWindow()) {
        // Update paints only what has been marked invalid, so Invalidate must come first.
        browser->Invalidate();
        browser->Update();
    }
    return result;
}

// Called from Clear, so the summary of the previous request does not stay beside empty fields.
void PatronHoldForm::AfterCleared() {
    if (auto* browser = dynamic_cast<ATabBrowser*>(Child(browserId_)))
        browser->SetHtmlText(std::string());
}

void PatronHoldForm::OnInitialUpdate() {
    const bool first = !IsInitialised();
    HoldRequestForm::OnInitialUpdate();
    if (!first)
        return;
    SetControlScreen(browserId_, summaryScreen_);
    // The base class has already shown the first screen, but before the browser was assigned to
    // one. Showing it again applies that assignment.
    ShowScreen(FirstScreen());
}

win::LResult PatronHoldForm::OnScreenMessage(win::WParam screen, win::LParam) {
    OnScreenChanged(static_cast<int>(screen));
    return 0;
}

// The buttons have no use on the summary screen and are hidden there; any other screen brings them
// back. A negative screen number changes nothing.
void PatronHoldForm::OnScreenChanged(int screen) {
    if (screen < 0)
        return;
    const bool buttons = screen != summaryScreen_;
    for (int id : {Ids().update, Ids().cancel})
        if (win::Window* w = Child(id))
            w->Show(buttons);
    SyncButtonLink(screen);
}

// Asks by the document number of Key(), so it has to run after ShowHold has set the key, for
// example from AfterShown.
void PatronHoldForm::ShowSummary(const std::string& library) {
    auto* browser = dynamic_cast<ATabBrowser*>(Child(browserId_));
    if (browser == nullptr)
        return;
    auto& summary = requests::C0169Request::Instance();
    RequestResult out;
    BeginServerWait();
    summary.Execute(out, library, Key().documentNumber, summaryFormat_);
    EndServerWait();
    // A failed call empties the browser without a message, so the summary of another document is
    // not left showing and the request itself stays usable.
    browser->SetHtmlText(out.status == 0 ? summary.Text() : std::string());
}

}  // namespace vorla::pelvo
