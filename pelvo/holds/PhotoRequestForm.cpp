// The shared editing of one photocopy request.
#include "pelvo/holds/PhotoRequestForm.h"

#include <cstdio>
#include <string>

#include "core/BusyIndicator.h"
#include "core/ListLineParsers.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/VorlaEdit.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/PhotoTextServices.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using requests::kStatusFieldError;
using search::ControlUsable;

namespace {

// The parsers read at most the key's width; shorter text reads as blanks.
std::string Padded(const char* line, std::size_t width) {
    // A null line becomes empty text here. Text shorter than the width is filled with blanks, so
    // an 8-character line padded to 13 gains five, and longer text is kept whole.
    std::string text = line != nullptr ? line : "";
    if (text.size() < width)
        text.resize(width, ' ');
    return text;
}

}  // namespace

// A null line gives the empty key at once. The list line carries only the document number and the
// request sequence, so the item sequence and the history key stay 0.
PhotoKey ParseItemPhotoKey(const char* line) {
    if (line == nullptr)
        return {};
    const std::string text = Padded(line, 13);
    ItemPhotoLine parsed;
    ParseItemPhotoLine(parsed, text.c_str());
    return {parsed.number0, parsed.number9, 0, 0};
}

// Works like ParseItemPhotoKey but needs 28 characters, because the patron's lines also carry the
// item sequence and the history key that the history load sends.
PhotoKey ParsePatronPhotoKey(const char* line) {
    if (line == nullptr)
        return {};
    const std::string text = Padded(line, 28);
    PhotoRequestLine parsed;
    ParsePhotoRequestLine(parsed, text.c_str());
    return {parsed.number0, parsed.number9, parsed.number13, parsed.number19};
}

// The comma expression registers the templates before the base constructor receives the template
// id. Both records start as empty objects, so Details(), Request() and Fill() can dereference them
// before anything is loaded.
PhotoRequestForm::PhotoRequestForm(const char* name, int templateId, PhotoFormIds ids,
                                   std::span<const PhotoField> fields)
    : ABaseFormView(name, (RegisterHoldTemplates(), templateId)),
      ids_(ids),
      fields_(fields),
      details_(requests::MakeRecord<C0410Record>()),
      record_(requests::MakeRecord<C0422Record>()) {
    const CirculationContext* c = GetCirculationContext();
    const std::string library = c != nullptr ? c->libraryCode : std::string();
    AddTabCtrl(ids_.tabs, ids_.screens);
    RegisterFieldRows<C0422Record>(*this, fields_, library.c_str());
    // An id of 0 means the form has no such control. The widths are 12 for the patron id, 100 for
    // the name and 200 for the description.
    for (int id : {ids_.patronId, ids_.patronName, ids_.description})
        if (id != 0)
            AddEdit(id, id == ids_.patronId ? 12 : id == ids_.patronName ? 100 : 200);
    for (int id : ids_.labels) AddStatic(id);
    AddButton(ids_.update);
    AddButton(ids_.cancel);
    AddButtonLink(0, ids_.update, ids_.cancel);
}

void PhotoRequestForm::OnInitialUpdate() {
    // Taken before the base call, so whatever that call does to the flag cannot hide the first
    // run. Later calls leave the screens and positions as they are.
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (const PhotoField& f : fields_) {
        SetControlScreen(f.control, f.screen);
        if (f.label != 0)
            SetControlScreen(f.label, f.screen);
    }
    for (int id : {ids_.patronId, ids_.patronName, ids_.description})
        if (id != 0)
            SetControlScreen(id, 0);
    for (int id : ids_.labels) SetControlScreen(id, 0);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    ShowScreen(FirstScreen());
}

bool PhotoRequestForm::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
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

// Called from ShowPhoto once it has checked the context, so the context is dereferenced without a
// test here. A failure of the second request leaves details_ already replaced, so the caller must
// clear the form when this returns false.
bool PhotoRequestForm::Load() {
    HideBubbleMessage();
    const CirculationContext& c = *GetCirculationContext();
    RequestResult out;
    C0410Request& details = C0410Request::Instance();
    BeginServerWait();
    details.Execute(out, c.libraryCode, key_.documentNumber, key_.requestSequence, key_.historyKey,
                    history_ ? "HISTORY" : "");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    // The request object is a shared instance, so its record is copied before another form can run
    // the same request.
    details_ = details.OwnCopy();
    C0422Request& request = C0422Request::Instance();
    BeginServerWait();
    if (history_)
        request.GetHist(out, c.libraryCode, key_.documentNumber, key_.requestSequence, key_.historyKey);
    else
        request.Get(out, c.libraryCode, key_.documentNumber, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    record_ = request.OwnCopy();
    // OnUpdate sends these two numbers instead of key_, so the update goes to the request that
    // this GET returned.
    loadedNumber_ = request.RequestNumber();
    loadedSequence_ = request.RequestSequence();
    // The pickup codes come with the request, so the field's expand parameters are set again at
    // each load.
    const std::string filter = record_->pickupCode.Joined();
    if (auto* pickup = dynamic_cast<AExpandEdit*>(Child(ids_.pickup)))
        pickup->SetExpandParams(filter.c_str(), c.libraryCode.c_str());
    return true;
}

// Writes from the form's own copies, so Clear must put empty records in place before it calls this
// to blank the controls.
void PhotoRequestForm::Fill() {
    ShowFieldRows<C0422Record>(*this, fields_, *record_);
    if (win::Window* w = ids_.patronId != 0 ? Child(ids_.patronId) : nullptr)
        w->SetText(details_->patronId);
    if (win::Window* w = ids_.patronName != 0 ? Child(ids_.patronName) : nullptr)
        w->SetText(details_->text100);
    if (win::Window* w = ids_.description != 0 ? Child(ids_.description) : nullptr)
        w->SetText(details_->text200);
}

// Reaches only the controls of the field table; the patron fields and the description are not
// touched.
void PhotoRequestForm::SetEditable(bool editable) {
    for (const PhotoField& f : fields_) EnableControl(f.control, editable);
}

int PhotoRequestForm::ShowPhoto(const PhotoKey& key, bool history) {
    // Clear ends by disabling the form, so it has to be enabled again before a new request is
    // shown.
    SetFormEnabled(1);
    key_ = key;
    history_ = history;
    const CirculationContext* c = GetCirculationContext();
    // A document number of 0 marks the empty key, so selecting nothing clears the form without a
    // server call.
    if (c == nullptr || !HasOwner() || !c->HasLibrary() || key.documentNumber == 0) {
        Clear();
        return 0;
    }
    // The button links stay off while the controls are filled and are armed again only after a
    // successful load.
    SetButtonLinksEnabled(0);
    if (!Load()) {
        Clear();
        return 0;
    }
    // Set before AfterShown, so an override already sees Loaded() as true and the controls filled.
    // SetEditable comes after the hook and therefore has the last word on the table's controls;
    // history requests end up read-only.
    loaded_ = true;
    Fill();
    AfterShown();
    SetEditable(!history_);
    ArmButtonLinks();
    RefreshButtonLinks();
    return 1;
}

// Empties the shared request records as well as the form's copies. AfterCleared still sees the old
// key but finds the form unloaded, because key_ is reset only afterwards. That reset also changes
// the caller's argument when ShowPhoto was given key_ itself, as OnCancel does.
void PhotoRequestForm::Clear() {
    C0410Request::Instance().GetRecord().Clear();
    C0422Request::Instance().GetRecord().Clear();
    details_ = requests::MakeRecord<C0410Record>();
    record_ = requests::MakeRecord<C0422Record>();
    loadedNumber_ = loadedSequence_ = 0;
    loaded_ = false;
    Fill();
    AfterCleared();
    key_ = {};
    SetFormEnabled(0);
}

void PhotoRequestForm::OnUpdate() {
    if (!ControlUsable(*this, ids_.update) || !loaded_ || history_)
        return;
    HideBubbleMessage();
    ReadFieldRows<C0422Record>(*this, fields_, *record_);
    // Code fields lose their blanks before sending, so " A" goes out as "A". Unused entries of
    // codes are 0 and are skipped, as are rows without a text accessor.
    for (int id : ids_.codes)
        for (const PhotoField& f : fields_)
            if (id != 0 && f.control == id && f.text != nullptr)
                f.text(*record_) = WithoutBlanks(f.text(*record_));
    const CirculationContext& c = *GetCirculationContext();
    C0422Request& request = C0422Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Replace(out, c.libraryCode, loadedNumber_, loadedSequence_, record_.get());
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // The values as the server sent them back, and the field in error.
        record_ = request.OwnCopy();
        Fill();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    // Any other failure leaves the typed values on screen and in record_, so the user can try
    // again.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The server's version replaces the typed one, and it is on screen before AfterUpdate runs, so
    // an override reads current data from Request().
    record_ = request.OwnCopy();
    Fill();
    AfterUpdate();
}

void PhotoRequestForm::OnCancel() {
    if (!ControlUsable(*this, ids_.cancel) || !loaded_)
        return;
    // Loading again discards unsaved typing. If the load fails the form is cleared, and the pane
    // is still activated.
    ShowPhoto(key_, history_);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
}

}  // namespace vorla::pelvo
