// The refusal lists and the refusal loops.
#include "pelvo/holds/RefusalLists.h"

#include <cstdio>

#include "circulation/HoldServices.h"
#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "forms/PromptDialogs.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/holds/HoldShelfLists.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/RequestNoteDlg.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/requests/PhotoServices.h"
#include "pelvo/requests/TransferServices.h"
#include "pelvo/requests/UtilityServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "requests/ItemLookupServices.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;

namespace {
// Refuses hold requests, bookings and photocopy requests at the desk. RefuseByBarcode picks a loop
// that prompts for a barcode or a request number, looks it up on the server and, for items, opens
// the matching list. A refusal runs in a fixed order: the note is written and confirmed, the
// server is told, and the notice it returns is printed. The hold and booking lists share
// RefusalList and differ in their two shape tables. Calls carry the library code of the
// circulation context, or an empty string when there is none.
std::string Library() {
    const CirculationContext* context = GetCirculationContext();
    return context != nullptr ? context->libraryCode : std::string();
}

// The refusal note: the note dialog, then the confirmation; No brings the note back
// with its text. False when the note was not confirmed with OK.
bool AskRefusalNote(win::Window* owner, const char* section, const char* confirmation, const std::string& title,
                    std::string& note) {
    note.clear();
    for (;;) {
        // The dialog writes the text into note only on OK, so a second round opens with what was
        // last accepted. A false return can therefore leave earlier text in note, and callers must
        // go by the result alone.
        if (RunRequestNoteDlg(owner, section, title, note, kRefusalNoteBytes, false) != cmd::Ok)
            return false;
        if (ShowMessage(owner, confirmation, "") == 1)
            return true;
    }
}
}  // namespace

const HoldListShape RefuseHoldList::kShape{"RefuseHoldList", C0436Request::kHold, nullptr, "ReturnHold",
                                           "UtilHoldListEmpty", false, false, false, true, &kRefuseListControls};
// The fields are positional: note section, confirmation, refusal printout, slip printout, booking.
// Four of them are plain strings, so two swapped by mistake would still compile.
const RefusalShape RefuseHoldList::kRefusal{"RefuseHoldNote", "ConfirmHoldRefusal", "RefHold", "HoldSlip", false};
const HoldListShape RefuseBookingList::kShape{"RefuseBookingList", C0436Request::kBooking, nullptr, "ReturnHold",
                                              "UtilBookingListEmpty", false, false, false, true,
                                              &kRefuseListControls};
const RefusalShape RefuseBookingList::kRefusal{"RefuseBookingNote", "ConfirmBookingRefusal", "RefBook",
                                               "BookingPrint", true};

// The comma expression registers the dialog templates before the base constructor receives the
// shape. The refusal shape is copied into the object, while its strings stay pointers to literals.
RefusalList::RefusalList(win::Window* parent, const HoldListShape& shape, const RefusalShape& refusal,
                         long documentNumber, long itemSequence, int& status)
    : HoldListDlg(parent, (RegisterHoldTemplates(), shape), Library(), documentNumber, itemSequence, status),
      refusal_(refusal) {}

RefuseHoldList::RefuseHoldList(win::Window* parent, long documentNumber, long itemSequence, int& status)
    : RefusalList(parent, kShape, kRefusal, documentNumber, itemSequence, status) {}

RefuseBookingList::RefuseBookingList(win::Window* parent, long documentNumber, long itemSequence, int& status)
    : RefusalList(parent, kShape, kRefusal, documentNumber, itemSequence, status) {}

// Only OnRefusal is declared by this class; the other three handlers are inherited from the hold
// list, which calls back into the Print and Expand overrides.
const win::MessageMap& RefusalList::ClassMessageMap() {
    static const win::MessageMap map{
        &HoldListDlg::ClassMessageMap(),
        {
            win::MapCommand(kRefuseRefusal, &RefusalList::OnRefusal),
            win::MapCommand(kRefusePrint, &RefusalList::OnPrint),
            win::MapCommand(kRefuseExpand, &RefusalList::OnExpand),
            win::MapControl(win::notify::ListSelChange, kRefuseRequestList, &RefusalList::OnSelectionChanged),
        }};
    return map;
}

bool RefusalList::OnInitDialog() {
    const bool r = HoldListDlg::OnInitDialog();
    // One request: its refusal starts at once, and a note left unconfirmed closes the list.
    if (HoldLineCount() == 1) {
        // Set before OnRefusal, which reads it when the note is given up. It is never cleared, so
        // after a failed automatic refusal a later cancelled note closes the list too.
        automatic_ = true;
        OnRefusal();
    }
    return r;
}

// Works out the flag from the line's own fields, and the order of the tests matters. A line with
// char26 'T', char28 'N' and char27 'S' is turned away by the char28 test before char27 is looked
// at. With char26 'T', char28 'Y', char27 'A' and number29 0 the flag stays empty and the refusal
// still goes ahead.
bool RefusalList::TitleRequestFlag(const ReturnHoldRecord& key, std::string& flag) {
    flag.clear();
    // RefBook takes no title flag, so bookings pass with an empty one.
    if (refusal_.booking)
        return true;
    if (key.char26 != 'T') {
        flag = "N";
        return true;
    }
    if (key.char28 == 'N') {
        ShowMessage(this, "TitleReqRefNonActive", "");
        return false;
    }
    if (key.char27 == 'S') {
        ShowMessage(this, "TitleReqRefusal", "");
        flag = "Y";
    } else if (key.number29 == 1) {
        flag = "Y";
    }
    return true;
}

// Runs one refusal from the selected line to the printed notice. Each early return before the
// server call leaves the request untouched.
void RefusalList::OnRefusal() {
    ReturnHoldRecord key;
    if (!ButtonUsable(*this, kRefuseRefusal) || !SelectedKey(key))
        return;
    std::string note;
    if (!AskRefusalNote(this, refusal_.noteSection, refusal_.confirmation, C0436Request::Instance().ItemText(),
                        note)) {
        if (automatic_)
            EndDialog(cmd::Cancel);
        return;
    }
    std::string titleFlag;
    // Checked after the note is confirmed, so a line turned away here drops the note just written.
    // The list stays open, in automatic mode as well.
    if (!TitleRequestFlag(key, titleFlag))
        return;
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout(refusal_.refusalPrintout);
    C0485Request& refusal = C0485Request::Instance();
    RequestResult out;
    BeginServerWait();
    if (refusal_.booking)
        refusal.RefBook(out, library, note, DocumentNumber(), ItemSequence(), key.number20, params);
    else
        refusal.RefHold(out, library, note, DocumentNumber(), ItemSequence(), key.number20, params, titleFlag);
    // The wait ends before the status is tested, so the error dialog does not open under the busy
    // indicator.
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The file name comes from the same request object that made the refusal, and is read only
    // once the status is known to be 0.
    PrintDeskFile(library, refusal.PrintoutFile());
    if (!Reload())
        return;
    Fill();
    // Refusing the last line closes the list with OK. With two lines at the start, the first
    // refusal leaves one and the list stays open, without starting the next refusal by itself.
    if (HoldLineCount() == 0)
        EndDialog(cmd::Ok);
}

// Prints the slip of one line without refusing it; number20, with the document and item, tells the
// server which request is meant.
void RefusalList::Print(const ReturnHoldRecord& key) {
    const std::string library = Library();
    const requests::PrintoutParams params = LoadDeskPrintout(refusal_.slipPrintout);
    C0429Request& letter = C0429Request::Instance();
    RequestResult out;
    BeginServerWait();
    letter.PrintLetter(out, library, DocumentNumber(), ItemSequence(), key.number20, " ", true, 'U', params, "PRINT");
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    PrintDeskFile(library, letter.PrintoutFile());
    // The slip is out; a list that cannot be read again is closed.
    if (!Reload()) {
        EndDialog(cmd::Ok);
        return;
    }
    Fill();
}

void RefusalList::Expand(const ReturnHoldRecord& key) {
    if (refusal_.booking)
        ShowBookingRequestText(this, "ExpandBookingRequest", Library(), DocumentNumber(), ItemSequence(),
                               key.number20);
    else
        ShowHoldRequestText(this, "ExpandHoldRequest", Library(), DocumentNumber(), ItemSequence(), key.number20);
}

namespace {

int RefuseItems(win::Window* parent, bool booking) {
    const std::string library = Library();
    for (;;) {
        std::string barcode;
        // A negative answer means the prompt failed and becomes -1; any other answer but kAccepted
        // ends the loop and is passed on to the caller.
        const int answer =
            PromptItemBarcode(parent, booking ? "RefuseBooking" : "RefuseHold",
                              booking ? "AutoInputRefuseBookingBarcode" : "AutoInputRefuseHoldBarcode", barcode);
        if (answer < 0)
            return -1;
        if (answer != picklists::kAccepted)
            return answer;
        requests::C0105Request& item = requests::C0105Request::Instance();
        RequestResult out;
        BeginServerWait();
        item.Execute(out, library, barcode);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            // A barcode the server rejects costs only this round: the error is shown and the
            // prompt returns.
            continue;
        }
        int status = 0;
        if (booking) {
            RefuseBookingList dlg(parent, item.documentNumber, item.itemSequence, status);
            // The constructor reports through status, and the list is shown only if it left 0
            // there. The result of DoModal is ignored, so the next barcode is asked for however
            // the list was closed.
            if (status == 0)
                dlg.DoModal();
        } else {
            RefuseHoldList dlg(parent, item.documentNumber, item.itemSequence, status);
            if (status == 0)
                dlg.DoModal();
        }
    }
}

int RefusePhotocopies(win::Window* parent) {
    const std::string library = Library();
    for (;;) {
        long number = 0;
        IntegerPromptDlg prompt(parent, "RefusePhoto", number, 9, -1, -1);
        const int answer = prompt.DoModal();
        if (answer < 0)
            return -1;
        if (answer != cmd::Ok)
            return answer;
        C0435Request& request = C0435Request::Instance();
        RequestResult out;
        BeginServerWait();
        request.Get(out, library, number);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            continue;
        }
        // A filled request is stopped before a note is asked for, and the loop goes on to the next
        // number.
        if (request.GetRecord().status == "F") {
            ShowMessage(parent, "PhotoRequestFilled", "");
            continue;
        }
        std::string note;
        // The number doubles as the title argument: request 1205 opens the note with "1205". A
        // note left unconfirmed returns to the number prompt.
        if (!AskRefusalNote(parent, "RefusePhotoNote", "ConfirmPhotoRefusal", std::to_string(number), note))
            continue;
        const requests::PrintoutParams params = LoadDeskPrintout("RefPhoto");
        C0485Request& refusal = C0485Request::Instance();
        BeginServerWait();
        refusal.RefPhoto(out, library, note, number, params);
        EndServerWait();
        if (out.status != 0) {
            ShowRequestError(parent, out, true);
            // Unlike a failed lookup, a failed refusal ends the whole loop.
            return -1;
        }
        PrintDeskFile(library, refusal.PrintoutFile());
    }
}

}  // namespace

// Bookings are kind 2 and photocopies kind 1, so kind 2 shares RefuseItems with kind 0 and differs
// only in the flag.
int RefuseByBarcode(win::Window* parent, int kind) {
    switch (kind) {
    case 0: return RefuseItems(parent, false);
    case 1: return RefusePhotocopies(parent);
    case 2: return RefuseItems(parent, true);
    default: return 0;
    }
}

}  // namespace vorla::pelvo
