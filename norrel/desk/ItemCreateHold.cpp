// The local hold for a lending request.
#include "norrel/desk/ItemCreateHold.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "LocalHoldTemplates.h"
#include "circulation/HoldServices.h"
#include "core/Blanks.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "norrel/desk/RequestSelection.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Controls.h"
#include "requests/PatronLookupServices.h"

namespace vorla::norrel {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using pelvo::C0419Record;
using pelvo::C0419Request;
using requests::kStatusFieldError;
using requests::RequestResult;

namespace {

constexpr int kCodeList = 1010;
// One notice code with two meanings here: from the patron field it starts the patron lookup, from
// the exact box it reports a toggle.
constexpr int kEnterNotice = 1135;
constexpr const char* kRulesSection = "CreateHoldRequestErrors";

// The function-local static runs its initializer on the first call and not again, so the template
// source is added once however many dialogs are opened.
void RegisterLocalHoldTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("local hold", vorla::templates::LocalHoldTemplates());
        return true;
    }();
    (void)done;
}

// Gives an empty string when there is no request selection. The library is asked for afresh at
// each use and not kept in the dialog.
std::string AdminLibrary() {
    const RequestSelection* s = GetRequestSelection();
    return s != nullptr ? s->AdminLibrary() : std::string();
}

// Takes off trailing spaces only: "AB  " becomes "AB", leading blanks stay, and a text of nothing
// but spaces becomes empty.
std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Zero-pads to the width and treats a negative value as 0. Digits(123, 9) gives "000000123";
// Digits(1234567, 6) first formats all seven digits and then keeps "234567".
std::string Digits(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value < 0 ? 0L : value);
    std::string out = text;
    // A number wider than its field keeps its low digits, as the fixed-width wire does.
    return out.size() > static_cast<std::size_t>(width) ? out.substr(out.size() - static_cast<std::size_t>(width))
                                                        : out;
}

// The result has exactly `width` bytes, so it cuts as well as pads: at width 5, "AB" becomes "AB
// " and "ABCDEF" becomes "ABCDE".
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The leading decimal digits of a typed number, at most `width` of them; 0 for none.
long LeadingNumber(const std::string& text, int width) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long value = 0;
    // Skipped blanks do not count against the width, and the first non-digit ends the number: "
    // 12a" gives 12, and "123456" at width 5 gives 12345. The widths used here, 4 and 5, keep the
    // value far from overflow.
    for (int n = 0; i < text.size() && n < width && text[i] >= '0' && text[i] <= '9'; ++i, ++n)
        value = value * 10 + (text[i] - '0');
    return value;
}

std::string NumberText(long value) {
    return std::to_string(value);
}

// The rule list of a status-20 reply (entry 0 is its column format).
bool HasRuleMessages() {
    return C0419Request::Instance().SecondLines().All().size() > 1;
}

// True only when the message list returns 1; callers take any other result as a refusal. The lines
// come from the shared C0419 request, so ask before that request is run again.
bool ConfirmRules(win::Window* parent) {
    return RunMessageListDlg(parent, kRulesSection, C0419Request::Instance().SecondLines().All(), 1, 1, 0, 1, 1) ==
           1;
}

// The fields a non-exact hold filters the items by.
constexpr int kFilterFields[] = {ItemCreateHold::kSubLibrary, ItemCreateHold::kItemStatus,
                                 ItemCreateHold::kProcessStatus, ItemCreateHold::kCollection,
                                 ItemCreateHold::kCopy,         ItemCreateHold::kYear,
                                 ItemCreateHold::kVolume,       ItemCreateHold::kPart,
                                 ItemCreateHold::kIssue};

constexpr int kLabels[] = {6555, 6543, 6575, 6544, 6545, 6546, 6547, 6550, 6551, 6552, 6554, 6577,
                           6578, 6579, 6580, 6581, 6582, 6583, 6584, 6585, 6586, 6587};

}  // namespace

// Calls the server before any control is added. A refusal is reported through `failure` and leaves
// the object without its controls, so the caller must check `failure` before running the dialog.
// The comma expression registers the templates before the base class receives the template number.
ItemCreateHold::ItemCreateHold(win::Window* parent, long documentNumber, long itemSequence,
                               const std::string& patronId, int& failure)
    : AScreenDialog(parent, "ItemCreateHold", 0, (RegisterLocalHoldTemplates(), kTemplate)),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence),
      remembered_(TrimRight(patronId.substr(0, 20))) {
    failure = 0;
    const std::string library = AdminLibrary();
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The reply stays in the shared record, from which OnInitDialog later fills the fields; no
    // copy is kept in the dialog.
    request.Get(out, library, remembered_, documentNumber, itemSequence, false);
    EndServerWait();
    // A field error is a list of rules the user may accept, after which construction goes on.
    // Declining sets `failure` to 1; any other non-zero status is shown and becomes `failure`
    // itself.
    if (out.status == kStatusFieldError) {
        if (!ConfirmRules(parent)) {
            failure = 1;
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(parent, out, true);
        failure = out.status;
        return;
    }
    AddReturnEdit(kPatron, 20);
    AddEdit(kPatronName, 100);
    AddEdit(kAuthor, 50);
    AddEdit(kTitle, 50);
    AddEdit(kPages, 30);
    AddEdit(kNote1, 50);
    AddEdit(kNote2, 50);
    AddEdit(kRequester, 100);
    AddDateEdit(kFromDate);
    AddDateEdit(kToDate);
    // Seventeen characters: document 123 and item 10 give "000000123", then "000010", then two
    // characters from the record, or two blanks while no patron is known. UpdateFilters builds the
    // same layout and must be changed together with this.
    const std::string pickupFilter =
        Digits(documentNumber, 9) + Digits(itemSequence, 6) +
        (remembered_.empty() ? std::string("  ") : Padded(request.GetRecord().pickupFilter, 2));
    AddExpandEdit(kPickup, 5, kCodeList, library.c_str(), "HOLD-PICKUP-LOCATION", pickupFilter.c_str(), 0);
    AddExpandEdit(kRecallType, 2, kCodeList, library.c_str(), "RECALL-TYPE", "", 1);
    AddExpandEdit(kPriority, 2, kCodeList, library.c_str(), "HOLD-PRIORITY", "", 1);
    AddEdit(kRequests, 4);
    AddCheckBox(kRush);
    AddCheckBox(kExact);
    AddGroupBox(kFilterGroup);
    AddExpandEdit(kSubLibrary, 5, kCodeList, library.c_str(), "SUB-LIBRARY", library.c_str(), 1);
    AddExpandEdit(kItemStatus, 2, kCodeList, library.c_str(), "ITEM-STATUS", "", 0);
    AddExpandEdit(kProcessStatus, 2, kCodeList, library.c_str(), "ITEM-PROCESS-STATUS", "", 1);
    AddExpandEdit(kCollection, 5, kCodeList, library.c_str(), "ITEM-COLLECTION-BY-LIBRARY", "", 0);
    AddEdit(kCopy, 5);
    AddEdit(kYear, 9);
    for (int id : {kVolume, kPart, kIssue}) AddEdit(id, 20);
    for (int id : kLabels) AddStatic(id);
    AddStatic(kStatus);
    SetStatusControl(kStatus, 1);
    AddButton(kOk);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    for (int id : {kRecallType, kPriority, kRequests, kCopy})
        if (auto* edit = dynamic_cast<VorlaEdit*>(GetControl(id, 0)))
            edit->SetEditMode(2);
    const std::pair<int, int> positions[] = {{kPickup, 1},    {kFromDate, 2},       {kToDate, 3},
                                             {kSubLibrary, 4}, {kItemStatus, 5},    {kRecallType, 6},
                                             {kProcessStatus, 7}, {kPriority, 8},   {kCollection, 9}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

const win::MessageMap& ItemCreateHold::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kOk, &ItemCreateHold::OnAccept)}};
    return map;
}

// The patron's enter notice and the exact box are consumed here. Edit changes are acted on and
// then still passed to the base class.
bool ItemCreateHold::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kPatron && code == kEnterNotice) {
        OnPatronEntered();
        return true;
    }
    // A check box tells a click as 1135, a plain button as Clicked.
    if (id == kExact && (code == kEnterNotice || code == win::notify::Clicked)) {
        OnExactChanged();
        return true;
    }
    // Pickup, recall type, priority, copy and the enumeration fields are left out: neither the OK
    // button's state nor a list filter is derived from their text.
    if (code == win::notify::EditChange) {
        switch (id) {
            case kPatron:
            case kAuthor:
            case kTitle:
            case kPages:
            case kNote1:
            case kNote2:
            case kRequester:
            case kFromDate:
            case kToDate:
            case kSubLibrary:
            case kItemStatus:
            case kProcessStatus:
            case kCollection: OnFieldChanged(); break;
            default: break;
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// A missing control reads as empty text, so ReadBack stores a blank for it instead of failing.
std::string ItemCreateHold::Text(int id) const {
    const win::Window* w = Child(id);
    return w != nullptr ? w->Text() : std::string();
}

void ItemCreateHold::SetText(int id, const std::string& text) {
    if (win::Window* w = Child(id))
        w->SetText(text);
}

// Fills the fields from the record that the constructor's Get left in the shared request, so no
// other C0419 call may come between the two.
bool ItemCreateHold::OnInitDialog() {
    const bool ok = AScreenDialog::OnInitDialog();
    const C0419Record& rec = C0419Request::Instance().GetRecord();
    SetText(kPickup, rec.pickupLocation);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kFromDate)))
        date->SetDateField(rec.fromDate);
    if (auto* date = dynamic_cast<ADateEdit*>(Child(kToDate)))
        date->SetDateField(rec.toDate);
    SetText(kPatron, rec.patronId);
    SetText(kPatronName, rec.patronName);
    SetText(kRecallType, rec.recallType);
    SetText(kPriority, rec.priority);
    ShowFilterFields();
    // These start blank at each opening, whatever the shared record holds for them.
    for (int id : {kAuthor, kTitle, kPages, kNote1, kNote2, kRequester, kRequests}) SetText(id, "");
    for (int id : {kRush, kExact})
        if (auto* box = dynamic_cast<win::Button*>(Child(id)))
            box->SetCheck(0);
    if (auto* name = dynamic_cast<VorlaEdit*>(Child(kPatronName)))
        name->SetReadOnly(true);
    // Without a patron there is nobody to place the hold for: OK stays disabled until
    // OnFieldChanged sees text in the patron field, and the id and name set above are blanked
    // again.
    if (remembered_.empty()) {
        if (win::Window* button = Child(kOk))
            button->Enable(false);
        SetText(kPatron, "");
        SetText(kPatronName, "");
    }
    // Has to follow ShowFilterFields, because the filters are built from the sub-library now
    // standing in its field.
    UpdateFilters();
    return ok;
}

// Serves both the first fill and the return from an exact hold, when the record holds what
// OnExactChanged saved.
void ItemCreateHold::ShowFilterFields() {
    const C0419Record& rec = C0419Request::Instance().GetRecord();
    SetText(kSubLibrary, rec.subLibrary);
    SetText(kItemStatus, rec.itemStatus);
    SetText(kProcessStatus, rec.processStatus);
    SetText(kCollection, rec.collection);
    SetText(kCopy, NumberText(rec.copy));
    // Year, volume, part and issue are enumeration entries 0, 3, 4 and 5. OnExactChanged and
    // ReadBack use the same indexes, and all three must agree; the dialog leaves entries 1 and 2
    // alone.
    SetText(kYear, rec.enumeration[0]);
    SetText(kVolume, rec.enumeration[3]);
    SetText(kPart, rec.enumeration[4]);
    SetText(kIssue, rec.enumeration[5]);
}

// Rebuilds the parameters of the three dependent lists. Item status and collection follow the
// sub-library field, pickup follows the patron, so this must run again after either changes.
void ItemCreateHold::UpdateFilters() {
    const std::string library = AdminLibrary();
    const std::string sub = WithoutBlanks(Text(kSubLibrary));
    itemStatusFilter_ = sub;
    if (auto* w = dynamic_cast<AExpandEdit*>(Child(kItemStatus)))
        w->SetExpandParams(itemStatusFilter_.c_str(), library.c_str());
    // Two fixed columns of five: library "ABC" with sub-library "MAIN" gives "ABC  MAIN ". An
    // empty sub-library leaves five blanks in the second column.
    collectionFilter_ = Padded(library, 5) + Padded(sub, 5);
    if (auto* w = dynamic_cast<AExpandEdit*>(Child(kCollection)))
        w->SetExpandParams(collectionFilter_.c_str(), library.c_str());
    pickupFilter_ = Digits(documentNumber_, 9) + Digits(itemSequence_, 6) +
                    (remembered_.empty() ? std::string("  ")
                                         : Padded(C0419Request::Instance().GetRecord().pickupFilter, 2));
    if (auto* w = dynamic_cast<AExpandEdit*>(Child(kPickup)))
        w->SetExpandParams(pickupFilter_.c_str(), library.c_str());
}

// Any non-blank patron text enables OK, even before it has been looked up; OnAccept does the
// lookup if needed. Only emptying the field forgets the remembered patron, so a partly edited id
// simply differs from it.
void ItemCreateHold::OnFieldChanged() {
    const std::string typed = WithoutBlanks(Text(kPatron));
    if (win::Window* button = Child(kOk))
        button->Enable(!typed.empty());
    if (typed.empty()) {
        SetText(kPatronName, "");
        remembered_.clear();
    }
    UpdateFilters();
}

void ItemCreateHold::OnExactChanged() {
    auto* box = dynamic_cast<win::Button*>(Child(kExact));
    const bool exact = box != nullptr && box->GetCheck() == 1;
    if (exact) {
        // The typed filter is kept in the record while the fields stand empty.
        C0419Record& rec = C0419Request::Instance().GetRecord();
        rec.subLibrary = CutUtf8(Text(kSubLibrary), 5);
        rec.itemStatus = CutUtf8(Text(kItemStatus), 2);
        rec.processStatus = CutUtf8(Text(kProcessStatus), 2);
        rec.collection = CutUtf8(Text(kCollection), 5);
        rec.copy = LeadingNumber(Text(kCopy), 5);
        rec.enumeration[0] = CutUtf8(Text(kYear), 20);
        rec.enumeration[3] = CutUtf8(Text(kVolume), 20);
        rec.enumeration[4] = CutUtf8(Text(kPart), 20);
        rec.enumeration[5] = CutUtf8(Text(kIssue), 20);
        // Must come after the saving above, since it wipes the texts being saved. Clearing the box
        // brings them back through ShowFilterFields.
        for (int id : kFilterFields) SetText(id, "");
    } else {
        ShowFilterFields();
    }
    for (int id : kFilterFields)
        if (win::Window* w = Child(id))
            w->Enable(!exact);
}

// Takes two server calls: C0106 turns the typed text into a patron id, then C0419 loads the hold
// data for that id and this item. Only when both have gone through is the patron remembered.
void ItemCreateHold::OnPatronEntered() {
    const std::string typed = WithoutBlanks(Text(kPatron));
    // Leaves the typed text standing; the refusal paths below blank the patron field themselves.
    auto forget = [this] {
        remembered_.clear();
        SetText(kPatronName, "");
    };
    if (typed.empty()) {
        forget();
        return;
    }
    // Pressing enter again on an unchanged patron costs no server call and keeps the loaded
    // record.
    if (typed == remembered_)
        return;
    const std::string library = AdminLibrary();
    ClearStatusText();
    auto& lookup = requests::C0106Request::Instance();
    RequestResult out;
    BeginServerWait();
    lookup.Execute(out, library, typed, false);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const std::string key = lookup.PatronId();
    C0419Request& request = C0419Request::Instance();
    ClearStatusText();
    BeginServerWait();
    request.Get(out, library, key, documentNumber_, itemSequence_, false);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        if (!ConfirmRules(this)) {
            forget();
            SetText(kPatron, "");
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(this, out, true);
        forget();
        SetText(kPatron, "");
        return;
    }
    // Keeps the typed text, not the id found for it, because OnAccept compares it with the field.
    // On a match OnAccept takes the id from the C0419 request.
    remembered_ = typed;
    SetText(kPatronName, request.GetRecord().patronName);
    // Comes after `remembered_` is set: while that is empty, the pickup filter would end in two
    // blanks instead of the new record's two characters.
    UpdateFilters();
}

// Put is passed only the library, patron, document and item, so the typed values must be in the
// shared record before it is called.
void ItemCreateHold::ReadBack() {
    C0419Record& rec = C0419Request::Instance().GetRecord();
    rec.author = CutUtf8(Text(kAuthor), 50);
    rec.title = CutUtf8(Text(kTitle), 100);
    rec.pages = CutUtf8(Text(kPages), 30);
    rec.note1 = CutUtf8(Text(kNote1), 50);
    rec.note2 = CutUtf8(Text(kNote2), 50);
    rec.requesterName = CutUtf8(Text(kRequester), 100);
    const auto* from = dynamic_cast<const ADateEdit*>(Child(kFromDate));
    // A missing date control gives 0.
    rec.fromDate = from != nullptr ? from->GetDateNumber() : 0;
    const auto* to = dynamic_cast<const ADateEdit*>(Child(kToDate));
    rec.toDate = to != nullptr ? to->GetDateNumber() : 0;
    rec.pickupLocation = CutUtf8(Text(kPickup), 5);
    rec.recallType = CutUtf8(Text(kRecallType), 2);
    rec.priority = CutUtf8(Text(kPriority), 2);
    // Text that does not start with a digit counts as 0; "12x" gives 12.
    rec.requestCount = LeadingNumber(Text(kRequests), 4);
    const auto checked = [this](int id) {
        auto* box = dynamic_cast<const win::Button*>(Child(id));
        return box != nullptr && box->GetCheck() == 1;
    };
    rec.rushRequest = checked(kRush) ? "Y" : "N";
    rec.exactRequest = checked(kExact) ? "Y" : "N";
    rec.subLibrary = WithoutBlanks(CutUtf8(Text(kSubLibrary), 5));
    rec.itemStatus = CutUtf8(Text(kItemStatus), 2);
    rec.processStatus = CutUtf8(Text(kProcessStatus), 2);
    rec.collection = WithoutBlanks(CutUtf8(Text(kCollection), 5));
    rec.copy = LeadingNumber(Text(kCopy), 5);
    rec.enumeration[0] = CutUtf8(Text(kYear), 20);
    rec.enumeration[3] = CutUtf8(Text(kVolume), 20);
    rec.enumeration[4] = CutUtf8(Text(kPart), 20);
    rec.enumeration[5] = CutUtf8(Text(kIssue), 20);
}

// Resolves the patron if the text has changed, then sends the hold, at most twice: once plainly
// and once more after the user accepts the rules. Except on success, the dialog stays open with
// its entries.
void ItemCreateHold::OnAccept() {
    // Checks the button itself, so an OK command that arrives while it is disabled, as with an
    // empty patron field, sends nothing.
    if (win::Window* button = Child(kOk); button == nullptr || !button->IsEnabled() || !button->IsVisible())
        return;
    ReadBack();
    const std::string library = AdminLibrary();
    const std::string typed = WithoutBlanks(Text(kPatron));
    C0419Request& request = C0419Request::Instance();
    RequestResult out;
    std::string key;
    // The text was changed without a completed lookup, so its id is fetched now; otherwise the id
    // already held by the C0419 request is used.
    if (typed != remembered_) {
        auto& lookup = requests::C0106Request::Instance();
        ClearStatusText();
        BeginServerWait();
        lookup.Execute(out, library, typed, false);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(this, out, true);
            return;
        }
        key = lookup.PatronId();
    } else {
        key = request.PatronId();
    }
    ClearStatusText();
    BeginServerWait();
    request.Put(out, library, key, documentNumber_, itemSequence_, false);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // Now the id itself is remembered. If the user had typed another text for that patron, say
        // "B100" for "P7", the next OK finds a difference and looks it up again.
        remembered_ = TrimRight(request.PatronId());
        SetText(kPatronName, request.GetRecord().patronName);
        // A field error without rule messages has nothing to confirm, so the user is only taken to
        // the position the reply names.
        if (!HasRuleMessages()) {
            GoPosition(out);
            return;
        }
        if (!ConfirmRules(this))
            return;
        ClearStatusText();
        BeginServerWait();
        // The same hold with the last argument true, sent only after the user has confirmed the
        // rules.
        request.Put(out, library, key, documentNumber_, itemSequence_, true);
        EndServerWait();
        // The rules were overridden once: a second refusal is only ever shown.
        if (out.status == kStatusFieldError) {
            GoPosition(out);
            return;
        }
    }
    // Catches other failures of whichever Put ran last; field errors have been dealt with above.
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

// Returns 0 without showing the dialog when the constructor reported a failure, which the user has
// by then seen or chosen; otherwise returns the dialog's own result, cmd::Ok after a stored hold.
int RunItemCreateHold(win::Window* parent, long documentNumber, long itemSequence, const std::string& patronId) {
    int failure = 0;
    auto dialog = std::make_unique<ItemCreateHold>(parent, documentNumber, itemSequence, patronId, failure);
    if (failure != 0)
        return 0;
    return dialog->DoModal();
}

}  // namespace vorla::norrel
