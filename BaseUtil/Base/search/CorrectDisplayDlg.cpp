// The display-form correction dialog.
#include "search/CorrectDisplayDlg.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AUnicodeEdit.h"
#include "forms/CustomControlClass.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Controls.h"
#include "platform/win/Keys.h"
#include "requests/BrowseServices.h"
#include "core/RequestResult.h"
#include "search/CorrectHeadingDlg.h"
#include "search/Search3Templates.h"

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using vorla::requests::C1032Record;
using vorla::requests::C1032Request;
using vorla::requests::RequestResult;

namespace {

// The record's six texts in the dialog's field order.
std::array<std::string*, 6> FieldsOf(C1032Record& r) {
    // The pointers lead into the request's own record, so writing through them changes what is
    // sent next. Index 3 is newDisplayForm, which is what kNewDisplay means; this order has to
    // stay in step with kFontEdits, kUnicodeEdits, kPositions and kWidths.
    return {&r.oldDisplayForm, &r.oldNormalisedForm, &r.oldKey, &r.newDisplayForm, &r.newNormalisedForm, &r.newKey};
}

}  // namespace

const win::MessageMap& CorrectDisplayDlg::ClassMessageMap() {
    static const win::MessageMap map{
        &AScreenDialog::ClassMessageMap(),
        {
            win::MapControl(win::notify::EditChange, kFontEdits[kNewDisplay], &CorrectDisplayDlg::OnNewDisplayChange),
            win::MapControl(win::notify::EditChange, kUnicodeEdits[kNewDisplay],
                            &CorrectDisplayDlg::OnNewDisplayChange),
        }};
    return map;
}

// The comma expression registers the templates before the base class receives kTemplate. The
// record is fetched before any control is added, so a failed request leaves a dialog without
// controls and a non-zero `status`. `text` is kept by reference and has to outlive the dialog.
CorrectDisplayDlg::CorrectDisplayDlg(win::Window* parent, const std::string& library, long heading,
                                     std::string& text, int& status)
    : AScreenDialog(parent, "CorrectDisplay", 0, (RegisterSearch3Templates(), kTemplate)),
      library_(library.substr(0, 5)),
      heading_(heading),
      text_(text) {
    status = 0;
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C1032Request::Instance().Get(out, library_, heading_);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    RegisterCustomControlClass();
    combined_ = CombinedCharactersSupported();
    for (int id : {6867, 6868, 6869, 6870, 6871}) AddStatic(id);
    for (std::size_t i = 0; i < kFontEdits.size(); ++i) {
        AddFontEdit(kFontEdits[i], kWidths[i]);
        AddUnicodeEdit(kUnicodeEdits[i], "", kWidths[i], static_cast<int>(i) == kNewDisplay ? 0 : 1);
    }
    for (int id : {kUpdate, kCorrect, int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
    AddStatic(kMessage);
    SetStatusControl(kMessage, 1);
    // Each field exists twice, but only the edit that suits the setting gets the server position,
    // so an error for a position leads to the edit staff can see. With combined_ set, field 3 uses
    // edit 6875 at position 0 and edit 6895 stays hidden.
    for (std::size_t i = 0; i < kFontEdits.size(); ++i) {
        const int chosen = combined_ ? kFontEdits[i] : kUnicodeEdits[i];
        const int unchosen = combined_ ? kUnicodeEdits[i] : kFontEdits[i];
        SetControlPosition(chosen, kPositions[i]);
        SetControlScreenRaw(unchosen, kScreenAlwaysHidden);
    }
}

bool CorrectDisplayDlg::OnInitDialog() {
    using namespace anchor;
    for (int id : {6867, 6868, 6869, 6870, 6871}) Resizer().AddControl(Item(id), Left | Top, id);
    for (std::size_t i = 0; i < kFontEdits.size(); ++i) {
        Resizer().AddControl(Item(kFontEdits[i]), Left | Right | Top, kFontEdits[i]);
        Resizer().AddControl(Item(kUnicodeEdits[i]), Left | Right | Top, kUnicodeEdits[i]);
    }
    for (int id : {kUpdate, kCorrect}) Resizer().AddControl(Item(id), Right | Top, id);
    for (int id : {int(cmd::Cancel), int(cmd::Help)}) Resizer().AddControl(Item(id), Right | Bottom, id);
    Resizer().AddControl(Item(kMessage), Left | Right | Top | Bottom, kMessage);
    Resizer().AddControl(Item(kRule), Right | Top | Bottom, kRule);
    const bool r = AScreenDialog::OnInitDialog();
    for (std::size_t i = 0; i < kFontEdits.size(); ++i) {
        if (win::Window* unused = Item(combined_ ? kUnicodeEdits[i] : kFontEdits[i])) {
            unused->Show(false);
        }
    }
    // The record can be shown only after the base class has initialised the dialog. The calls
    // after it set the opening state: Update is off until a Correct succeeds, and Correct is on
    // only if the new display form has text.
    ShowRecord();
    Enable(kUpdate, false);
    OnNewDisplayChange();
    return r;
}

// Reads whichever edit of the pair is in use and cuts the text to the field's width, 69 for a key
// and 2000 for the other forms. A missing control gives an empty text; `field` must be 0 to 5, as
// it indexes the arrays unchecked.
std::string CorrectDisplayDlg::FieldText(int field) const {
    std::string text;
    const int id = EditId(field);
    if (combined_) {
        if (const win::Window* w = Item(id)) text = w->Text();
    } else if (const auto* u = dynamic_cast<const AUnicodeEdit*>(Item(id))) {
        text = u->GetText();
    }
    return CutUtf8(std::move(text), static_cast<std::size_t>(kWidths[static_cast<std::size_t>(field)]));
}

void CorrectDisplayDlg::SetFieldText(int field, std::string_view text) {
    win::Window* w = Item(EditId(field));
    if (w == nullptr) {
        return;
    }
    const std::string shown = WellFormedText(text);
    // The control's real type decides here, not combined_, because a Unicode edit takes its text
    // through its own SetText.
    if (auto* u = dynamic_cast<AUnicodeEdit*>(w)) {
        u->SetText(shown);
    } else {
        w->SetText(shown);
    }
    // The start of a long text shows.
    w->Send(win::msg::KeyDown, win::vk::Home, 0);
}

void CorrectDisplayDlg::ShowRecord() {
    C1032Record& r = C1032Request::Instance().GetRecord();
    const auto fields = FieldsOf(r);
    for (int i = 0; i < 6; ++i) SetFieldText(i, *fields[static_cast<std::size_t>(i)]);
}

// Copies all six edits back into the shared record, the old forms included, so the request sends
// exactly what the dialog holds, cut to the field widths.
void CorrectDisplayDlg::ReadRecord() {
    C1032Record& r = C1032Request::Instance().GetRecord();
    const auto fields = FieldsOf(r);
    for (int i = 0; i < 6; ++i) *fields[static_cast<std::size_t>(i)] = FieldText(i);
}

bool CorrectDisplayDlg::Usable(int id) const {
    const win::Window* w = Item(id);
    return w != nullptr && w->IsEnabled() && w->IsVisible();
}

void CorrectDisplayDlg::Enable(int id, bool on) {
    if (win::Window* w = Item(id)) w->Enable(on);
}

bool CorrectDisplayDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked) {
        if (id == kCorrect) {
            OnCorrect();
            return true;
        }
        if (id == kUpdate) {
            OnUpdate();
            return true;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Enter presses the default button, Update.
void CorrectDisplayDlg::OnOK() { OnUpdate(); }

// Any edit of the new display form makes the derived normalized form and key stale, so Update goes
// off until Correct has run again. An empty text cannot be corrected either.
void CorrectDisplayDlg::OnNewDisplayChange() {
    Enable(kUpdate, false);
    Enable(kCorrect, !FieldText(kNewDisplay).empty());
}

// Shared path of Correct (`store` false) and Update (`store` true). The edits go into the record,
// the request works on that record, and the record is shown again on success or on a field error.
// Any other failure only shows the message and leaves the dialog open with the typed text.
void CorrectDisplayDlg::Send(bool store) {
    ReadRecord();
    ClearStatusText();
    RequestResult out;
    vorla::BeginServerWait();
    C1032Request& request = C1032Request::Instance();
    if (store) {
        request.Put(out, library_, heading_);
    } else {
        request.Correct(out, library_, heading_);
    }
    vorla::EndServerWait();
    if (out.status == kStatusFieldError) {
        ShowRecord();
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        vorla::ShowRequestError(this, out, true);
        return;
    }
    ShowRecord();
    if (!store) {
        // This has to follow ShowRecord: filling the new display edit can raise its change
        // notification, and OnNewDisplayChange would switch Update off again.
        Enable(kUpdate, true);
        return;
    }
    // The result is taken from the record after the store, not from the edit. It is set on this
    // path alone, so a dialog that is cancelled hands nothing back.
    text_ = request.GetRecord().newDisplayForm;
    EndDialog(cmd::Ok);
}

void CorrectDisplayDlg::OnCorrect() {
    if (Usable(kCorrect)) {
        Send(false);
    }
}

void CorrectDisplayDlg::OnUpdate() {
    if (Usable(kUpdate)) {
        Send(true);
    }
}

int RunCorrectDisplayDlg(win::Window* parent, const std::string& library, long heading, std::string& text) {
    return RunCorrectionDialog<CorrectDisplayDlg>(parent, library, heading, text);
}
