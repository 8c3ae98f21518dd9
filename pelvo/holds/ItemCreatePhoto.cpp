// The create-photocopy dialog.
#include "pelvo/holds/ItemCreatePhoto.h"

#include <memory>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "picklists/UserListDlg.h"
#include "requests/PatronLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;

namespace {

// Drives a modal dialog that loads a photocopy proposal for one item and patron, lets staff edit
// it and sends the result back. The constructor makes the first Get, so its status must be checked
// before the dialog is shown. Changing the patron, from the pick list or by typing, runs another
// Get for the same item. The proposal lives in the record of the C0420Request singleton:
// ShowProposal and UpdateState read it, and OnAccept writes the edited fields into it just before
// Put. confirmed_ holds the patron text whose proposal is loaded, which spares a repeated lookup
// of the same entry.
constexpr int kCodeList = 1010;
constexpr int kLabels[] = {6646, 6577, 6767, 6734, 6694, 6714, 6751, 6616, 6771, 6772};

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// Fixed widths of 5, 2 and 2 put the second code at offset 5 and the third at offset 7, so the
// codes can be joined without a separator.
std::string FilterOf(const C0420Record& r) {
    return PaddedCode(r.pickupFilter1, 5) + PaddedCode(r.pickupFilter2, 2) + PaddedCode(r.pickupFilter3, 2);
}

// The server's reasons against the request; true when staff go on.
bool AcceptMessages(win::Window* owner) {
    // The messages are read from the request singleton, so this has to run before another C0420
    // call replaces them.
    return RunMessageListDlg(owner, "CreatePhotoRequestErrors", C0420Request::Instance().Items().All(), 1, 1, 0, 1,
                             1) == picklists::kAccepted;
}

}  // namespace

// The comma expression registers the dialog templates before the base class receives kTemplate.
// When status comes back nonzero the constructor has returned before adding controls, so such an
// object must not be run.
ItemCreatePhoto::ItemCreatePhoto(win::Window* parent, long documentNumber, long itemSequence,
                                 const std::string& patronId, int& status)
    : AScreenDialog(parent, "ItemCreatePhoto", 0, (RegisterHoldTemplates(), kTemplate)),
      library_(Library()),
      confirmed_(patronId),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence) {
    status = 0;
    C0420Request& request = C0420Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library_, patronId, documentNumber, itemSequence);
    EndServerWait();
    // A field error carries messages that staff may accept, so it is tested apart from other
    // failures. Once they are accepted, construction goes on as if the status were 0.
    if (out.status == kStatusFieldError) {
        if (!AcceptMessages(parent)) {
            status = 1;
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // This needs the record of the Get above, and the pickup field below takes the resulting
    // string as its filter.
    pickupFilter_ = FilterOf(request.GetRecord());
    AddReturnEdit(kPatron, 255);
    AddEdit(kPatronName, 100);
    AddBitmapButton(kPatronList);
    AddEdit(kAuthor, 50);
    AddEdit(kTitle, 100);
    AddEdit(kPages, 30);
    AddEdit(kNote1, 50);
    AddEdit(kNote2, 50);
    AddExpandEdit(kPickup, 5, kCodeList, library_.c_str(), "PHC-PICKUP-LOCATION", pickupFilter_.c_str(), 1);
    AddExpandEdit(kCharge, 1, kCodeList, library_.c_str(), "PHOTO-CHARGE", "", 1);
    AddEdit(kAddlInfo, 600);
    AddEdit(kRequester, 100);
    for (int id : kLabels) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(kOk);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    const std::pair<int, int> positions[] = {{kPickup, 1}, {kTitle, 2}, {kCharge, 3}, {kPatron, 4}, {kPages, 5}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

// Chaining to the base map keeps the inherited commands working. kOk has its own id and is routed
// to OnAccept here, while OnOK is overridden to do nothing.
const win::MessageMap& ItemCreatePhoto::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &ItemCreatePhoto::OnAccept),
                                      win::MapCommand(kPatronList, &ItemCreatePhoto::OnPatronList)}};
    return map;
}

bool ItemCreatePhoto::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kPatron)))
        edit->SetAutoInput("AutoInputHoldItemUserId", library_.c_str(), 0);
    ShowText(kPatron, confirmed_);
    ShowProposal();
    // Runs after the patron text is set, because the state of the OK button is worked out from
    // that text.
    UpdateState();
    if (win::Window* ok = Child(kOk); ok != nullptr && confirmed_.empty())
        ok->Enable(false);
    if (win::Window* edit = Child(kPatron)) {
        edit->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

// Enter in the patron field starts the lookup, while a plain edit there only refreshes the
// controls. confirmed_ can therefore differ from the visible text until Enter, the pick list or OK
// brings them together.
bool ItemCreatePhoto::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kPatron && code == kEnterNotice) {
        OnPatronEntered();
        return true;
    }
    if (code == win::notify::EditChange) {
        switch (id) {
        case kPatron:
        case kPickup:
        case kAuthor:
        case kTitle:
        case kPages:
        case kNote1:
        case kNote2:
        case kCharge:
        case kAddlInfo: UpdateState(); return true;
        default: break;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// A missing control reads as an empty string, the same as an empty field, so callers can't tell
// the two apart.
std::string ItemCreatePhoto::ControlText(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void ItemCreatePhoto::ShowText(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// Replaces the charge and pickup location even if staff have changed them, since both are proposed
// per patron. Author, title, pages and notes are left as typed.
void ItemCreatePhoto::ShowProposal() {
    const C0420Record& rec = C0420Request::Instance().GetRecord();
    ShowText(kPatronName, rec.patronName);
    ShowText(kCharge, rec.charge);
    ShowText(kPickup, rec.pickupLocation);
}

// With confirmed_ empty, no nonblank entry can equal it, so the next patron typed or picked goes
// to the server again, even if it is the same one.
void ItemCreatePhoto::ForgetPatron() {
    confirmed_.clear();
    ShowText(kPatron, "");
    ShowText(kPatronName, "");
}

// Must follow each successful Get, as the pickup filter comes from the shared record. OK depends
// only on nonblank patron text, not on confirmed_: "   " disables it, while an ID typed without
// Enter enables it and is checked in OnAccept.
void ItemCreatePhoto::UpdateState() {
    pickupFilter_ = FilterOf(C0420Request::Instance().GetRecord());
    if (auto* pickup = dynamic_cast<AExpandEdit*>(Child(kPickup)))
        pickup->SetExpandParams(pickupFilter_.c_str(), library_.c_str());
    if (win::Window* ok = Child(kOk))
        ok->Enable(!WithoutBlanks(ControlText(kPatron)).empty());
}

void ItemCreatePhoto::OnPatronList() {
    std::string id, second, name, fourth;
    if (RunUserListDlg(this, library_, 1, 0, 0, 0, &id, &second, &name, &fourth, nullptr, nullptr, nullptr, 0) !=
        picklists::kAccepted)
        return;
    // Blanks are removed before the comparison so that a padded ID from the list still matches
    // confirmed_ and causes no second request.
    id = WithoutBlanks(id);
    if (id.empty() || id == confirmed_)
        return;
    // The new ID is shown before the server has answered, which is why both failure paths below
    // call ForgetPatron to take it out again.
    ShowText(kPatron, id);
    if (win::Window* edit = Child(kPatron))
        edit->SetFocus();
    ClearStatusText();
    C0420Request& request = C0420Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library_, id, documentNumber_, itemSequence_);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        if (!AcceptMessages(this)) {
            ForgetPatron();
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(this, out, true);
        ForgetPatron();
        return;
    }
    // Set only after the reply was good or its messages were accepted; an earlier assignment would
    // make a refused patron count as confirmed.
    confirmed_ = id;
    ShowProposal();
    UpdateState();
}

void ItemCreatePhoto::OnPatronEntered() {
    const std::string typed = WithoutBlanks(ControlText(kPatron));
    if (typed.empty()) {
        ShowText(kPatronName, "");
        return;
    }
    if (typed == confirmed_)
        return;
    // The typed text may be some other identifier than the patron ID, so this lookup resolves it
    // first and Get receives the resolved PatronId().
    auto& lookup = requests::C0106Request::Instance();
    RequestResult out;
    BeginServerWait();
    lookup.Execute(out, library_, typed, true);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    C0420Request& request = C0420Request::Instance();
    BeginServerWait();
    request.Get(out, library_, lookup.PatronId(), documentNumber_, itemSequence_);
    EndServerWait();
    // A typed patron's warnings wait for OK, where the server repeats what still holds.
    if (out.status != 0 && out.status != kStatusFieldError) {
        ShowRequestError(this, out, true);
        ForgetPatron();
        return;
    }
    // Keeps the typed text, not the resolved ID, because the next comparison is with the field. If
    // "B12" resolves to "P7", confirmed_ becomes "B12" and a second Enter on "B12" returns early.
    confirmed_ = typed;
    ShowProposal();
    UpdateState();
}

void ItemCreatePhoto::OnAccept() {
    // The handler tests the button itself, so a command that arrives while OK is disabled or
    // absent does nothing.
    if (win::Window* ok = Child(kOk); ok == nullptr || !ok->IsEnabled())
        return;
    const std::string typed = WithoutBlanks(ControlText(kPatron));
    ClearStatusText();
    auto& lookup = requests::C0106Request::Instance();
    RequestResult out;
    BeginServerWait();
    lookup.Execute(out, library_, typed, true);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Resolved afresh from the current text, since staff can press OK without pressing Enter in
    // the patron field first.
    const std::string patron = lookup.PatronId();
    C0420Request& request = C0420Request::Instance();
    // A reference into the singleton: the lines below change the record in place, and the fields
    // they don't assign keep their present values.
    C0420Record& rec = request.GetRecord();
    // The limits here and below repeat those given to AddEdit and AddExpandEdit in the
    // constructor, so a changed field width has to be changed in both places.
    rec.author = CutUtf8(ControlText(kAuthor), 50);
    rec.title = CutUtf8(ControlText(kTitle), 100);
    rec.pages = CutUtf8(ControlText(kPages), 30);
    rec.note1 = CutUtf8(ControlText(kNote1), 50);
    rec.note2 = CutUtf8(ControlText(kNote2), 50);
    rec.charge = CutUtf8(ControlText(kCharge), 1);
    rec.pickupLocation = CutUtf8(ControlText(kPickup), 5);
    rec.additionalInfo = CutUtf8(ControlText(kAddlInfo), 600);
    rec.requesterName = CutUtf8(ControlText(kRequester), 100);
    ClearStatusText();
    BeginServerWait();
    request.Put(out, library_, patron, documentNumber_, itemSequence_);
    EndServerWait();
    // The dialog stays open with the entries intact. The patron counts as confirmed here, because
    // the server answered about the request's fields and may have filled in the name.
    if (out.status == kStatusFieldError) {
        confirmed_ = typed;
        ShowText(kPatronName, request.GetRecord().patronName);
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Reached only when Put returned status 0, which is what lets RunCreatePhotoDialog report 1.
    EndDialog(cmd::Ok);
}

// Declined messages and failed replies end in 2 without showing the dialog, and so does a dialog
// closed in some way other than cmd::Ok.
int RunCreatePhotoDialog(win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId) {
    int status = 0;
    auto dialog = std::make_unique<ItemCreatePhoto>(parent, documentNumber, itemSequence, patronId, status);
    if (status != 0)
        return 2;
    return dialog->DoModal() == cmd::Ok ? 1 : 2;
}

}  // namespace vorla::pelvo
