// The photocopy desk commands.
#include "pelvo/holds/PhotoUtility.h"

#include <cstdio>
#include <memory>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/requests/PhotoServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "requests/ItemLookupServices.h"
#include "requests/RfidItemServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;

namespace {

constexpr int kCodeList = 1010;
// Limits both the number prompt and the PhotoWait entry; PhotoLetter pads its displayed number to
// the same nine digits.
constexpr int kNumberLength = 9;
constexpr std::size_t kBarcodeLength = 30;

// Gives an empty code when there is no circulation context, so callers need no null test.
std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

// A missing control reads the same as an empty one, and ShowIn likewise ignores a missing control,
// so the shared helpers work on dialogs that lack some of the fields.
std::string TextOf(const win::Window& dlg, int id) {
    const win::Window* w = dlg.Child(id);
    return w != nullptr ? w->Text() : std::string();
}
void ShowIn(win::Window& dlg, int id, const std::string& text) {
    if (win::Window* w = dlg.Child(id))
        w->SetText(text);
}
// Applies the record's field width on read-back. The widths passed here match the limits given to
// AddEdit and AddExpandEdit in the constructors, and the two must change together.
std::string Cut(const win::Window& dlg, int id, std::size_t width) { return CutUtf8(TextOf(dlg, id), width); }

// Document 1234 with item 7 gives "000001234-000007". That is 16 characters, the width given to
// the kItem edits. The padding is a minimum, so larger numbers make the text longer.
std::string ItemKeyText(long documentNumber, long itemSequence) {
    char text[32];
    std::snprintf(text, sizeof text, "%09ld-%06ld", documentNumber, itemSequence);
    return text;
}

// The window title "Title" of the dialog's section with the patron's id and name.
void PatronTitle(ABaseDialog& dlg, std::string_view section, const std::string& id, const std::string& name) {
    // Without a text table or a format for the section, the window keeps the title it already has.
    TextTable* table = GetTextTable();
    if (table == nullptr)
        return;
    const std::string format = table->GetDialogText(section, "Title", "s s");
    if (!format.empty())
        dlg.SetWindowTextAnsi(FormatWithArgs(format, {id, name}, 512));
}

// The reply's lines without the first (their column format).
void ShowDocumentLines(win::Window& dlg, int id, const std::vector<std::string>& items) {
    auto* list = dynamic_cast<AListBox*>(dlg.Child(id));
    if (list == nullptr)
        return;
    // The old lines go first, so a second call replaces the list instead of adding to it. With
    // three items the first becomes the header format and the other two become lines; with none
    // the list is left empty and its header unchanged.
    list->FreeLines();
    if (!items.empty())
        list->SetHeaderFormat(items.front());
    for (std::size_t i = 1; i < items.size(); ++i) list->AddLine(items[i]);
}

// The ids are taken by position: author, title, pages, note1, note2. An id array in another order
// would put texts into the wrong fields without a compile error, though an array of another length
// does not compile.
void ShowTexts(win::Window& dlg, const PhotoTexts& t, const int (&ids)[5]) {
    ShowIn(dlg, ids[0], t.author);
    ShowIn(dlg, ids[1], t.title);
    ShowIn(dlg, ids[2], t.pages);
    ShowIn(dlg, ids[3], t.note1);
    ShowIn(dlg, ids[4], t.note2);
}
void ReadTexts(const win::Window& dlg, PhotoTexts& t, const int (&ids)[5]) {
    // These limits repeat the constructors' edit widths: 100 for the title, 30 for the pages and
    // 50 for the rest.
    t.author = Cut(dlg, ids[0], 50);
    t.title = Cut(dlg, ids[1], 100);
    t.pages = Cut(dlg, ids[2], 30);
    t.note1 = Cut(dlg, ids[3], 50);
    t.note2 = Cut(dlg, ids[4], 50);
}

// The fields the create and update dialogs share, shown from and read into their request
// record (C0426 and C0435 name them alike); `Dlg` gives the control ids.
template <class Dlg, class Record>
void ShowRequestFields(Dlg& dlg, const Record& rec, const std::vector<std::string>& documents,
                       const int (&texts)[5]) {
    // The documents, the item key and the patron's id and name are for display only.
    // ReadRequestFields does not take them back, so the record keeps the server's values for them
    // whatever the controls hold.
    ShowDocumentLines(dlg, Dlg::kDocs, documents);
    ShowIn(dlg, Dlg::kItem, ItemKeyText(rec.documentNumber, rec.itemSequence));
    ShowIn(dlg, Dlg::kPatron, rec.patronId);
    ShowIn(dlg, Dlg::kPatronName, rec.patronName);
    ShowTexts(dlg, rec.texts, texts);
    ShowIn(dlg, Dlg::kPickup, rec.pickupLocation);
    ShowIn(dlg, Dlg::kCharge, rec.charge);
    ShowIn(dlg, Dlg::kAddlInfo, rec.additionalInfo);
    ShowIn(dlg, Dlg::kRequester, rec.requesterName);
}

template <class Dlg, class Record>
void ReadRequestFields(const Dlg& dlg, Record& rec, const int (&texts)[5]) {
    // Writes straight into the record it is given, which in both dialogs is the shared request's
    // own record, ready for the Put that follows.
    ReadTexts(dlg, rec.texts, texts);
    rec.pickupLocation = Cut(dlg, Dlg::kPickup, 5);
    rec.charge = Cut(dlg, Dlg::kCharge, 1);
    rec.additionalInfo = Cut(dlg, Dlg::kAddlInfo, 600);
    rec.requesterName = Cut(dlg, Dlg::kRequester, 100);
}

// A number prompt "PhotoNoDialog": 1 with a number, 2 when cancelled, -1 when it failed.
int AskRequestNumber(win::Window* parent, long& number) {
    // Set to zero first, so the prompt starts from 0 and not from an earlier number.
    number = 0;
    const int answer = RunPromptDialog(parent, "PhotoNoDialog", number, kNumberLength, -1, -1);
    if (answer == picklists::kAccepted)
        return 1;
    // Only -1 is passed on as a failure. Every other answer that is not an acceptance counts as
    // cancelled.
    return answer == -1 ? -1 : 2;
}

}  // namespace

// --- UtilUpdatePhoto --------------------------------------------------------------------------

namespace {
// The order must be the one ShowTexts and ReadTexts index by: author, title, pages, note1, note2.
constexpr int kUpdateTexts[5] = {UtilUpdatePhoto::kAuthor, UtilUpdatePhoto::kTitle, UtilUpdatePhoto::kPages,
                                 UtilUpdatePhoto::kNote1, UtilUpdatePhoto::kNote2};
constexpr int kUpdateLabels[] = {6953, 6779, 6792, 6719, 6875, 6830, 6804, 6818, 6758, 6739, 6855, 6843, 6879, 6880};
}  // namespace

// The constructor asks for the request number itself and loads the request before it adds any
// control. It sets status to 0 when the dialog is ready, 1 when the prompt was cancelled and -1
// when the prompt failed. With a nonzero status the dialog has no controls, so the caller must
// test status before DoModal.
UtilUpdatePhoto::UtilUpdatePhoto(win::Window* parent, int& status)
    : AScreenDialog(parent, "UtilUpdatePhoto", 0, (RegisterHoldTemplates(), kTemplate)) {
    const std::string library = Library();
    C0435Request& request = C0435Request::Instance();
    // A number the server refuses shows its error and asks again, so the loop is left only with a
    // loaded request or by ending the prompt.
    for (;;) {
        long number = 0;
        const int asked = AskRequestNumber(parent, number);
        if (asked != 1) {
            status = asked == -1 ? -1 : 1;
            return;
        }
        RequestResult out;
        BeginServerWait();
        request.Get(out, library, number);
        EndServerWait();
        if (out.status == 0)
            break;
        ShowRequestError(parent, out, true);
    }
    status = 0;
    // Refers to the shared instance's record, not a copy. OnInitDialog and OnUpdate fetch the same
    // record later, so another Get on this request while the dialog is open would change what they
    // show and send.
    const C0435Record& rec = request.GetRecord();
    AddListBox(kDocs);
    AddEdit(kItem, 16);
    AddEdit(kPatron, 12);
    AddEdit(kPatronName, 100);
    // Title 100, pages 30, author and notes 50, the same widths ReadTexts cuts to.
    for (int id : kUpdateTexts) AddEdit(id, id == kTitle ? 100 : id == kPages ? 30 : 50);
    // The codes that came with this request restrict the pickup expand; the other three expands
    // get an empty filter.
    const std::string filter = rec.pickupFilter.Joined();
    AddExpandEdit(kPickup, 5, kCodeList, library.c_str(), "PHC-PICKUP-LOCATION", filter.c_str());
    AddExpandEdit(kCharge, 1, kCodeList, library.c_str(), "PHOTO-CHARGE", "");
    AddExpandEdit(kStatus, 1, kCodeList, library.c_str(), "PHOTO-STATUS", "");
    AddExpandEdit(kPrintStatus, 1, kCodeList, library.c_str(), "PRINT-STATUS", "");
    AddEdit(kAddlInfo, 600);
    AddEdit(kRequester, 100);
    for (int id : kUpdateLabels) AddStatic(id);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    AddButton(kUpdate);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // GoPosition finds the field in error through these numbers, so they must agree with those the
    // server reports. They differ between dialogs: the title is 4 here and 2 in UtilCreatePhoto.
    const std::pair<int, int> positions[] = {{kCharge, 1}, {kStatus, 2}, {kPrintStatus, 3},
                                             {kTitle, 4},  {kPickup, 5}, {kPages, 6}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

const win::MessageMap& UtilUpdatePhoto::ClassMessageMap() {
    // Built once, on the first call, and chained to the base map so that commands not listed here
    // still reach AScreenDialog.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kUpdate, &UtilUpdatePhoto::OnUpdate)}};
    return map;
}

bool UtilUpdatePhoto::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    // Nothing is fetched here; the record and the document lines are those the constructor's Get
    // left in the shared request.
    C0435Request& request = C0435Request::Instance();
    const C0435Record& rec = request.GetRecord();
    PatronTitle(*this, "UtilUpdatePhoto", rec.patronId, rec.patronName);
    ShowRequestFields(*this, rec, request.Items().All(), kUpdateTexts);
    ShowIn(*this, kStatus, rec.status);
    ShowIn(*this, kPrintStatus, rec.printStatus);
    return r;
}

void UtilUpdatePhoto::OnUpdate() {
    C0435Request& request = C0435Request::Instance();
    C0435Record& rec = request.GetRecord();
    // The typed values go into the shared record before the Put. After a refusal the dialog stays
    // open and the controls are not refilled, so the user corrects the text as typed.
    ReadRequestFields(*this, rec, kUpdateTexts);
    rec.status = Cut(*this, kStatus, 1);
    rec.printStatus = Cut(*this, kPrintStatus, 1);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    // The number comes from the request itself, which still holds the one the constructor loaded.
    request.Put(out, Library(), request.RequestNumber());
    EndServerWait();
    if (out.status == kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Reached only after the server accepted the update, so an Ok result from DoModal means that
    // the request was saved.
    EndDialog(cmd::Ok);
}

// --- UtilCreatePhoto --------------------------------------------------------------------------

namespace {
constexpr int kCreateTexts[5] = {UtilCreatePhoto::kAuthor, UtilCreatePhoto::kTitle, UtilCreatePhoto::kPages,
                                 UtilCreatePhoto::kNote1, UtilCreatePhoto::kNote2};
constexpr int kCreateLabels[] = {6496, 6776, 6789, 6716, 6865, 6842, 6815, 6827, 6756, 6002, 6869, 6870};
}  // namespace

// Runs the Get before adding controls, and the dialog may be run only when status comes back 0. A
// status of 1 means the user declined the listed checks; other nonzero values are the server's own
// status.
UtilCreatePhoto::UtilCreatePhoto(win::Window* parent, const std::string& patronId, long documentNumber,
                                 long itemSequence, int& status)
    : AScreenDialog(parent, "UtilCreatePhoto", 0, (RegisterHoldTemplates(), kTemplate)) {
    const std::string library = Library();
    C0426Request& request = C0426Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library, patronId, documentNumber, itemSequence);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // Here a field error carries a list of checks and not one wrong field. Accepting the list
        // goes on with the record the reply brought, while any other answer gives up the creation.
        if (RunMessageListDlg(parent, "CreatePhotoRequestErrors", request.Checks().All(), 1, 1, 0, 1, 1) !=
            picklists::kAccepted) {
            status = 1;
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    status = 0;
    const C0426Record& rec = request.GetRecord();
    AddListBox(kDocs);
    AddEdit(kItem, 16);
    AddEdit(kPatron, 12);
    AddEdit(kPatronName, 100);
    for (int id : kCreateTexts) AddEdit(id, id == kTitle ? 100 : id == kPages ? 30 : 50);
    const std::string filter = rec.pickupFilter.Joined();
    AddExpandEdit(kPickup, 5, kCodeList, library.c_str(), "PHC-PICKUP-LOCATION", filter.c_str());
    AddExpandEdit(kCharge, 1, kCodeList, library.c_str(), "PHOTO-CHARGE", "");
    AddEdit(kAddlInfo, 600);
    AddEdit(kRequester, 100);
    for (int id : kCreateLabels) AddStatic(id);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
    // The numbering is this dialog's own: the pickup location is 1 here but 5 in UtilUpdatePhoto.
    const std::pair<int, int> positions[] = {{kPickup, 1}, {kTitle, 2}, {kCharge, 3}, {kPages, 4}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

bool UtilCreatePhoto::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    C0426Request& request = C0426Request::Instance();
    const C0426Record& rec = request.GetRecord();
    // The status line is emptied before the fields are filled, so it starts blank.
    ClearStatusText();
    PatronTitle(*this, "UtilCreatePhoto", rec.patronId, rec.patronName);
    ShowRequestFields(*this, rec, request.Items().All(), kCreateTexts);
    return r;
}

void UtilCreatePhoto::OnOK() {
    C0426Request& request = C0426Request::Instance();
    C0426Record& rec = request.GetRecord();
    ReadRequestFields(*this, rec, kCreateTexts);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    // Patron, document and item are taken from the request as the Get left them, not from the
    // read-only texts on screen.
    request.Put(out, Library(), request.PatronId(), request.DocumentNumber(), request.ItemSequence());
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // The dialog stays open with the typed values, and the user is taken to the field in
        // error.
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    EndDialog(cmd::Ok);
}

// --- PhotoLetter ------------------------------------------------------------------------------

namespace {
// The same order as in the other two dialogs, because ShowTexts is shared.
constexpr int kLetterTexts[5] = {PhotoLetter::kAuthor, PhotoLetter::kTitle, PhotoLetter::kPages,
                                 PhotoLetter::kNote1, PhotoLetter::kNote2};
constexpr int kLetterLabels[] = {6503, 6760, 6722, 6867, 6833, 6807, 6820, 6741, 6851, 6776, 6591, 6858};
}  // namespace

// The dialog has two screens. The request is loaded first, and when that fails status takes the
// server's status and no control is added, so the dialog must not be run.
PhotoLetter::PhotoLetter(win::Window* parent, long requestNumber, int& status)
    : AScreenDialog(parent, "PhotoLetter", 2, (RegisterHoldTemplates(), kTemplate)), requestNumber_(requestNumber) {
    const std::string library = Library();
    C0431Request& request = C0431Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Get(out, library, requestNumber);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    status = 0;
    AddListBox(kDocs);
    AddEdit(kNumber, 9);
    AddEdit(kPatron, 12);
    for (int id : kAddress) AddEdit(id, 200);
    AddEdit(kTelephone, 30);
    for (int id : kLetterTexts) AddEdit(id, id == kTitle ? 100 : id == kPages ? 30 : 50);
    AddExpandEdit(kCharge, 1, kCodeList, library.c_str(), "PHOTO-CHARGE", "");
    // Six pairs of paper size and page count. The first combo has no empty entry, so its pair
    // always offers a real size; the other five may stay empty.
    for (int i = 0; i < 6; ++i) {
        AddExpandCombo(kSizes[i], library.c_str(), "PHOTO-PAPER-SIZE", "", 0,
                       i == 0 ? AExpand_Combo::kNoFirstEntry : AExpand_Combo::kEmptyEntry);
        AddEdit(kCounts[i], 4);
    }
    for (int id : kLetterLabels) AddStatic(id);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    AddButton(kUpdate);
    AddButton(cmd::Cancel);
    AddButton(cmd::Help);
    // Screen 0 holds the request, its texts and the paper pairs; screen 1 holds the patron's id,
    // address and telephone with their labels. A control added above also needs its place in one
    // of these calls.
    SetControlsScreen(0, {kDocs, kNumber, kAuthor, kTitle, kPages, kNote1, kNote2, kCharge, 6503, 6760, 6722, 6867,
                          6833, 6807, 6820, 6741, 6851});
    for (int i = 0; i < 6; ++i) SetControlsScreen(0, {kSizes[i], kCounts[i]});
    SetControlsScreen(1, {kPatron, kTelephone, 6776, 6591, 6858});
    for (int id : kAddress) SetControlsScreen(1, {id});
    SetControlPosition(kCharge, 1);
    SetControlPosition(kSizes[0], 2);
    SetControlPosition(kCounts[0], 3);
}

const win::MessageMap& PhotoLetter::ClassMessageMap() {
    // The timer message is mapped here as well, because OnInitDialog leaves the first focus to it.
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kUpdate, &PhotoLetter::OnUpdate),
                                      win::MapMessage(win::msg::Timer, &PhotoLetter::OnTimer)}};
    return map;
}

bool PhotoLetter::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    C0431Request& request = C0431Request::Instance();
    const C0431Record& rec = request.GetRecord();
    ClearStatusText();
    ShowIn(*this, kPatron, rec.patronId);
    for (int i = 0; i < 5; ++i) ShowIn(*this, kAddress[i], rec.address[static_cast<std::size_t>(i)]);
    ShowIn(*this, kTelephone, rec.telephone);
    ShowDocumentLines(*this, kDocs, request.Items().All());
    char number[16];
    // Request 1234 is shown as "000001234".
    std::snprintf(number, sizeof number, "%09ld", requestNumber_);
    ShowIn(*this, kNumber, number);
    ShowTexts(*this, rec.texts, kLetterTexts);
    ShowIn(*this, kCharge, rec.charge);
    for (int i = 0; i < 6; ++i) {
        // The record keeps the first pair apart from the others, so index 0 is firstPaper and
        // indexes 1 to 5 are morePaper[0] to morePaper[4]. OnUpdate uses the same mapping when it
        // reads the pairs back.
        const PaperPair& pair = i == 0 ? rec.firstPaper : rec.morePaper[static_cast<std::size_t>(i - 1)];
        ShowIn(*this, kCounts[i], std::to_string(pair.pages));
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSizes[i]))) {
            // The first combo starts on its first entry whatever size the record names; the others
            // select the record's code.
            if (i == 0)
                combo->SetCurSel(0);
            else
                combo->SelectCode(pair.paperSize);
        }
    }
    // Run once the counts are filled, so the Update button matches them from the start.
    UpdateState();
    // The focus is set from a timer message that arrives after this method has returned, because
    // the dialog can still place the focus itself once initialisation ends.
    SetTimer(kFocusTimer, 1);
    return r;
}

bool PhotoLetter::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // A change to the charge, a count or a size ends here and is not passed to the base class.
    // Changes in other controls go on to AScreenDialog.
    const bool change = code == win::notify::EditChange || code == win::notify::ComboSelChange;
    if (change && (id == kCharge || std::find(std::begin(kCounts), std::end(kCounts), id) != std::end(kCounts) ||
                   std::find(std::begin(kSizes), std::end(kSizes), id) != std::end(kSizes))) {
        UpdateState();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

win::LResult PhotoLetter::OnTimer(win::WParam id, win::LParam) {
    if (id != kFocusTimer)
        return 0;
    // Stopped before the focus moves, so it fires once and does not pull the focus back while the
    // user is typing.
    KillTimer(kFocusTimer);
    FocusFirstCount();
    return 0;
}

void PhotoLetter::FocusFirstCount() {
    if (win::Window* count = Child(kCounts[0]))
        count->SetFocus();
}

// Update is enabled as soon as one of the six counts is not zero. With counts 0, 12, 0, 0, 0, 0 it
// is enabled; with six zeros it is disabled, so no letter goes out without pages.
void PhotoLetter::UpdateState() {
    bool any = false;
    for (int id : kCounts) any = any || LeadingNumber(TextOf(*this, id), 4) != 0;
    if (win::Window* update = Child(kUpdate))
        update->Enable(any);
}

void PhotoLetter::OnUpdate() {
    // The command is checked against the button's state, so the rule of UpdateState holds however
    // the command arrives. A missing button counts as disabled.
    if (win::Window* update = Child(kUpdate); update == nullptr || !update->IsEnabled())
        return;
    C0431Request& request = C0431Request::Instance();
    C0431Record& rec = request.GetRecord();
    // Only the charge and the paper pairs are read back. The texts, address and telephone are
    // shown but never written into the record here.
    rec.charge = Cut(*this, kCharge, 1);
    for (int i = 0; i < 6; ++i) {
        PaperPair& pair = i == 0 ? rec.firstPaper : rec.morePaper[static_cast<std::size_t>(i - 1)];
        // Reads at most four characters, just as UpdateState does, so the number sent is the one
        // that enabled the button.
        pair.pages = LeadingNumber(TextOf(*this, kCounts[i]), 4);
        if (auto* combo = dynamic_cast<AExpand_Combo*>(Child(kSizes[i])))
            pair.paperSize = combo->SelectedCode().substr(0, 10);
    }
    // The printout settings travel with the Put, whose reply names the file to print, so they must
    // be loaded before the call.
    const requests::PrintoutParams params = LoadDeskPrintout("PhotoLetter");
    ClearStatusText();
    const std::string library = Library();
    RequestResult out;
    BeginServerWait();
    request.Put(out, library, requestNumber_, params);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        GoPosition(out);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // Printing waits for the server's success, because the file name is valid only for the reply
    // just received.
    PrintDeskFile(library, request.PrintoutFile());
    EndDialog(cmd::Ok);
}

// --- PhotoWait and PhotoSlip ------------------------------------------------------------------

PhotoEntryDialog::PhotoEntryDialog(win::Window* parent, const char* name, int length)
    : ABaseDialog(parent, name, RegisterPromptTemplates()), length_(length) {
    // The base of the two dialogs that take one entry after another. The length limits the edit
    // here and is kept for the cut in Entry().
    AddStatic(kTitle);
    AddReturnEdit(kEntry, length);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

bool PhotoEntryDialog::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    // The entry starts empty, so OK starts disabled.
    UpdateOk();
    if (win::Window* edit = Child(kEntry)) {
        edit->SetFocus();
        return false;  // the focus stays where it was put
    }
    return r;
}

bool PhotoEntryDialog::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    // Each keystroke re-evaluates OK, which the OnOK overrides then rely on as their test for an
    // empty entry.
    if (id == kEntry && code == win::notify::EditChange) {
        UpdateOk();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

std::string PhotoEntryDialog::Entry() const {
    return CutUtf8(TextOf(*this, kEntry), static_cast<std::size_t>(length_));
}

// Prepares for the next entry: empties the field, disables OK through UpdateOk and puts the focus
// back in the edit.
void PhotoEntryDialog::ClearEntry() {
    ShowIn(*this, kEntry, "");
    UpdateOk();
    if (win::Window* edit = Child(kEntry))
        edit->SetFocus();
}

void PhotoEntryDialog::UpdateOk() {
    // Any text enables OK, blanks included, since only an empty field disables it.
    if (win::Window* ok = Child(cmd::Ok))
        ok->Enable(!TextOf(*this, kEntry).empty());
}

PhotoWait::PhotoWait(win::Window* parent) : PhotoEntryDialog(parent, "PhotoWait", kNumberLength) {}

void PhotoWait::OnOK() {
    // The edit and the OK button can both lead here, so an empty entry is turned away by testing
    // the button's state.
    if (win::Window* ok = Child(cmd::Ok); ok == nullptr || !ok->IsEnabled())
        return;
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout("PhotoWait");
    C0433Request& request = C0433Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The entry is sent as typed, without conversion to a number. On an error it stays in the
    // field for correction, and the dialog remains open in every case until the user cancels.
    request.ExecuteEntry(out, library, Entry(), params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The number stays while its notice did not print, so that it can be sent again.
    if (PrintDeskFileReported(library, request.PrintoutFile()) == 1)
        ClearEntry();
}

PhotoSlip::PhotoSlip(win::Window* parent) : PhotoEntryDialog(parent, "PhotoSlip", kBarcodeLength) {}

bool PhotoSlip::OnInitDialog() {
    // The base call fills in the OK state and the focus first; its result is returned unchanged,
    // so the focus it set is kept.
    const bool r = PhotoEntryDialog::OnInitDialog();
    if (auto* edit = dynamic_cast<VorlaEdit*>(Child(kEntry)))
        edit->SetAutoInput("AutoInputPhotoSlipItemBarcode", Library().c_str(), 2);
    return r;
}

// Works in three server steps: the item's process status, the lookup of the barcode, then the slip
// itself. The dialog stays open for the next barcode, and only a complete run empties the entry.
void PhotoSlip::OnOK() {
    if (win::Window* ok = Child(cmd::Ok); ok == nullptr || !ok->IsEnabled())
        return;
    const std::string library = Library();
    std::string barcode = Entry();
    std::string pack;
    ReadSetting("ItemBarcode", "PackSpaces", "N", pack, 8, 1, 0);
    // The setting defaults to N. With Y or y the blanks are taken out before any request sees the
    // barcode, so "12 345" is sent as "12345".
    if (!pack.empty() && (pack[0] == 'Y' || pack[0] == 'y'))
        barcode = WithoutBlanks(barcode);
    RequestResult out;
    requests::ProcessStatusAnswer answer;
    BeginServerWait();
    requests::C0184Request::Instance().Execute(out, library, 0, 0, barcode, answer);
    EndServerWait();
    // The user hears of a removed process status only if the setting below asks for it. A failure
    // of this step is not reported and does not stop the slip, because the lookup below fills the
    // result again.
    if (out.status == 0 && answer.removed == "Y") {
        std::string notify;
        ReadProgramSetting("General", "NotifyProcessStatus", "N", notify, 8, 1, 0);
        if (notify == "Y")
            ShowMessage(this, "ProcessStatusRemoved", "s s", {answer.processStatus, answer.text});
    }
    auto& item = requests::C0105Request::Instance();
    BeginServerWait();
    // Turns the barcode into the document number and item sequence that the slip request needs.
    // When it fails, the barcode stays in the field and no slip is requested.
    item.Execute(out, library, barcode);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const requests::PrintoutParams params = LoadDeskPrintout("PhotoSlip");
    C0432Request& slip = C0432Request::Instance();
    BeginServerWait();
    // Uses the lookup's shared record directly, so no other C0105 call may come between the two.
    slip.Execute(out, library, item.GetRecord().documentNumber, item.GetRecord().itemSequence, params);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, slip.PrintoutFile());
    ClearEntry();
}

// --- RunPhotoUtility --------------------------------------------------------------------------

int RunPhotoUtility(win::Window* frame, int kind) {
    // Keeps the result of the last dialog that ran, and stays 0 when the user cancels before the
    // first one opens.
    int result = 0;
    switch (kind) {
    case 0:
        // The dialog's own constructor prompts for the number, so each turn asks for the next
        // request. The loop ends when that prompt is cancelled or fails; closing the dialog only
        // leads to the next prompt.
        for (;;) {
            int status = 0;
            auto dialog = std::make_unique<UtilUpdatePhoto>(frame, status);
            if (status != 0)
                return result;
            result = dialog->DoModal();
        }
    case 1:
        for (;;) {
            std::string patron;
            long document = 0, sequence = 0, shortLoan = 0;
            if (RunUserItemDialog(frame, patron, document, sequence, shortLoan, 1) != picklists::kAccepted)
                return result;
            int status = 0;
            auto dialog = std::make_unique<UtilCreatePhoto>(frame, patron, document, sequence, status);
            // If the constructor failed or the checks were declined, the dialog is skipped and the
            // patron and item are asked for again. Only leaving that prompt ends the loop.
            if (status == 0)
                result = dialog->DoModal();
        }
    case 2:
        for (;;) {
            long number = 0;
            // A cancelled and a failed prompt both end the loop here. A number the server refuses
            // does not: its dialog is skipped and the prompt returns.
            if (AskRequestNumber(frame, number) != 1)
                return result;
            int status = 0;
            auto dialog = std::make_unique<PhotoLetter>(frame, number, status);
            if (status == 0)
                result = dialog->DoModal();
        }
    case 3: {
        // Needs no loop, because PhotoWait and PhotoSlip take several entries within one run.
        PhotoWait dialog(frame);
        return dialog.DoModal();
    }
    case 4: {
        PhotoSlip dialog(frame);
        return dialog.DoModal();
    }
    // An unknown kind opens nothing and returns 0.
    default: return 0;
    }
}

}  // namespace vorla::pelvo
