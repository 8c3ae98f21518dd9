// The desk's booking dialog and the request utilities.
#include "pelvo/holds/UtilCreateBooking.h"

#include <memory>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ShortLoanDlg.h"
#include "pelvo/holds/BookingFields.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/holds/ItemCreateHold.h"
#include "pelvo/holds/UserItemDialog.h"
#include "pelvo/requests/BookingServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Controls.h"
#include "requests/ItemLookupServices.h"
#include "requests/ItemRecordService.h"
#include "shell/BrowserStart.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
using requests::RequestResult;
using requests::kStatusFieldError;

namespace {

// Books one copy for one patron: the constructor fetches the server's proposal and the item, the
// dialog shows them for editing, and OnAccept stores the fields and sends the booking. Proposal,
// edited fields and reply share the one record of C0471Request::Instance(), so the dialog depends
// on that record from construction until it closes. RunCreateBookingDialog opens the dialog once
// for a known patron and item. RunRequestUtility prompts for both in a loop and picks the
// short-loan, hold or booking dialog.
constexpr int kCodeList = 1010;
constexpr int kLabels[] = {7616, 7617, 7618, 7619, 7620, 7621, 7622, 7623, 7624,
                           7625, 7626, 7627, 7628, 7629, 7630, 7631, 7632};

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}
// The initialiser is positional: its order must stay that of the members of BookingFieldIds, or
// the booking helpers that take kIds would work on the wrong controls.
const BookingFieldIds kIds{UtilCreateBooking::kPatron,     UtilCreateBooking::kPatronName,
                           UtilCreateBooking::kDescription, UtilCreateBooking::kNote1,
                           UtilCreateBooking::kNote2,       UtilCreateBooking::kFromDate,
                           UtilCreateBooking::kFromHour,    UtilCreateBooking::kToDate,
                           UtilCreateBooking::kToHour,      UtilCreateBooking::kDelivery,
                           UtilCreateBooking::kPickup,      UtilCreateBooking::kPickupSub,
                           UtilCreateBooking::kReturn,      UtilCreateBooking::kReturnLoc,
                           UtilCreateBooking::kReturnSub,   UtilCreateBooking::kHead,
                           UtilCreateBooking::kTail,        UtilCreateBooking::kDeliveryTime,
                           UtilCreateBooking::kReleaseTime, UtilCreateBooking::kExact,
                           UtilCreateBooking::kMethod};

// The server's warnings; true when staff go on.
bool AcceptWarnings(win::Window* owner) {
    C0471Request& request = C0471Request::Instance();
    // A confirm flag of "Y" passes 1 as the button argument of the message list, any other value
    // 0. Closing the list in any way but acceptance counts as a refusal.
    const int buttons = request.GetRecord().confirmFlag == "Y" ? 1 : 0;
    return RunMessageListDlg(owner, "BookingErrorList", request.Items().All(), 1, buttons, 0, 1, 1) ==
           picklists::kAccepted;
}

}  // namespace

// Does the server work before any control is added. On a failure it returns early with a non-zero
// status and an object that has no controls, so the caller must test status before DoModal. The
// comma expression registers the templates before the base class is given the template number.
UtilCreateBooking::UtilCreateBooking(win::Window* parent, const std::string& patronId, long documentNumber,
                                     long itemSequence, int& status)
    : AScreenDialog(parent, "UtilCreateBooking", 0, (RegisterHoldTemplates(), kTemplate)),
      library_(Library()),
      documentNumber_(documentNumber),
      itemSequence_(itemSequence) {
    C0471Request& request = C0471Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.GetDef(out, library_, patronId, documentNumber, itemSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    // The patron id in the reply wins over the one passed in; the caller's id stays when the reply
    // leaves it empty.
    patronId_ = request.GetRecord().patronId.empty() ? patronId : request.GetRecord().patronId;
    patronName_ = request.GetRecord().patronName;
    auto& item = requests::C0138Request::Instance();
    BeginServerWait();
    item.Get(out, library_, documentNumber, itemSequence);
    EndServerWait();
    if (out.status == kStatusFieldError) {
        if (!AcceptWarnings(parent)) {
            status = 1;
            return;
        }
    } else if (out.status != 0) {
        ShowRequestError(parent, out, true);
        status = out.status;
        return;
    }
    status = 0;
    // Kept as a member because OnInitDialog puts it into the window title together with the
    // patron's id and name.
    itemText_ = item.GetRecord().text;
    AddEdit(kPatron, 12);
    AddEdit(kPatronName, 100);
    AddEdit(kDescription, 200);
    AddEdit(kNote1, 50);
    AddEdit(kNote2, 50);
    AddDateEdit(kFromDate);
    AddTimeEdit(kFromHour);
    AddDateEdit(kToDate);
    AddTimeEdit(kToHour);
    AddCheckBox(kDelivery);
    // Both place lists start with an empty filter; SetLocationFilter supplies the real one once
    // the dialog is initialised.
    AddExpandEdit(kPickup, 5, kCodeList, library_.c_str(), "BOOKING-PICKUP-LOCATION", "");
    AddEdit(kPickupSub, 50);
    AddCheckBox(kReturn);
    AddExpandEdit(kReturnLoc, 5, kCodeList, library_.c_str(), "BOOKING-PICKUP-LOCATION", "");
    AddEdit(kReturnSub, 50);
    for (int id : {kHead, kTail, kDeliveryTime, kReleaseTime}) AddEdit(id, 4);
    AddCheckBox(kExact);
    AddExpandEdit(kMethod, 1, kCodeList, library_.c_str(), "DELIVERY-METHOD", "");
    for (int id : kLabels) AddStatic(id);
    AddStatic(kStatusLine);
    SetStatusControl(kStatusLine, 1);
    for (int id : {int(cmd::Ok), kBrowser, int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
    // Ties controls to position numbers in the base dialog; OnAccept passes a field-error reply to
    // GoPosition. From-date is 2, for example, and return location 7.
    const std::pair<int, int> positions[] = {{kFromDate, 2}, {kToDate, 3}, {kPickup, 4},
                                             {kFromHour, 5}, {kToHour, 6}, {kReturnLoc, 7}};
    for (const auto& [id, position] : positions) SetControlPosition(id, position);
}

const win::MessageMap& UtilCreateBooking::ClassMessageMap() {
    static const win::MessageMap map{&AScreenDialog::ClassMessageMap(),
                                     {win::MapCommand(kBrowser, &UtilCreateBooking::OnBrowser)}};
    return map;
}

bool UtilCreateBooking::OnInitDialog() {
    const bool r = AScreenDialog::OnInitDialog();
    ClearStatusText();
    if (TextTable* table = GetTextTable()) {
        const std::string format = table->GetDialogText("UtilCreateBooking", "Title", "s s s");
        if (!format.empty())
            SetWindowTextAnsi(FormatWithArgs(format, {itemText_, patronId_, patronName_}, 512));
    }
    const C0471Record& rec = C0471Request::Instance().GetRecord();
    // The place lists get their filter before ShowBookingFields fills the controls, so the
    // proposed pickup and return codes meet lists that are already narrowed to the proposed
    // delivery choice.
    SetLocationFilter(rec.delivery == "Y");
    ShowBookingFields(*this, kIds, rec, patronId_, patronName_,
                      requests::C0138Request::Instance().GetRecord().description);
    return r;
}

bool UtilCreateBooking::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (code == win::notify::Clicked && id == kDelivery) {
        OnDeliveryFlag();
        return true;
    }
    if (code == win::notify::Clicked && id == kReturn) {
        OnReturnFlag();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Builds the filter from the copy, the booking code in the shared record and the delivery choice,
// then applies it to the place lists. The choice is a parameter because OnInitDialog takes it from
// the record and OnDeliveryFlag from the check box.
void UtilCreateBooking::SetLocationFilter(bool delivery) {
    const C0471Record& rec = C0471Request::Instance().GetRecord();
    locationFilter_ = BookingLocationFilter(documentNumber_, itemSequence_, rec.bookingCode, delivery);
    SetBookingLocationFilter(*this, kIds, locationFilter_, library_);
}

void UtilCreateBooking::OnDeliveryFlag() {
    SetLocationFilter(BookingBoxChecked(*this, kDelivery));
    // Places picked under the former filter may not belong to the new lists, so they are cleared
    // after the filter has changed.
    ClearBookingPlaces(*this, kIds);
}

void UtilCreateBooking::OnReturnFlag() { ApplyReturnFlag(*this, kIds); }

void UtilCreateBooking::OnAccept() {
    C0471Request& request = C0471Request::Instance();
    // The fields go into the shared record once; both Create calls below work from that record.
    StoreBookingFields(*this, kIds, request.GetRecord());
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    // The first attempt carries "N", so the server can answer with warnings instead of booking.
    // After staff accept them the same booking is sent again with "Y".
    request.Create(out, library_, documentNumber_, itemSequence_, "N");
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // Entry 0 of the message lines is their column format.
        if (request.Items().All().size() <= 1) {
            // With no message behind the column format the reply is about a field: the dialog
            // stays open for correction and nothing is sent again.
            GoPosition(out);
            return;
        }
        if (!AcceptWarnings(this))
            return;
        BeginServerWait();
        request.Create(out, library_, documentNumber_, itemSequence_, "Y");
        EndServerWait();
        // A field error can still come back with the override. It is not offered for acceptance a
        // second time, so there is no endless round of warnings.
        if (out.status == kStatusFieldError) {
            GoPosition(out);
            return;
        }
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    const C0471Record& reply = request.GetRecord();
    // The reply names the copy that was booked. If its document or item sequence differs from the
    // one asked for, staff are told before the dialog closes; the booking itself stands.
    if (reply.documentNumber != documentNumber_ || reply.itemSequence != itemSequence_)
        ShowMessage(this, "ReallocateBooking", "");
    EndDialog(cmd::Ok);
}

void UtilCreateBooking::OnBrowser() {
    ClearStatusText();
    auto& matrix = requests::C1002Request::Instance();
    RequestResult out;
    BeginServerWait();
    // The matrix follows the current state of the exact box, which need not have been saved yet.
    matrix.GetMatrix(out, library_, documentNumber_, itemSequence_, BookingBoxChecked(*this, kExact));
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return;
    }
    // The server's text goes to the browser as one argument, never through a shell.
    vorla::shell::StartBrowser(this, matrix.ReplyText(), "BookingMatrixBadAddress");
}

int RunCreateBookingDialog(win::Window* parent, const std::string& patronId, long documentNumber,
                           long itemSequence) {
    int status = 0;
    auto dialog = std::make_unique<UtilCreateBooking>(parent, patronId, documentNumber, itemSequence, status);
    // A failed or declined construction gives the same answer, 2, as a cancelled dialog; the
    // constructor has already shown what went wrong.
    if (status != 0)
        return 2;
    return dialog->DoModal() == cmd::Ok ? 1 : 2;
}

// Returns -1 when the prompt fails and 2 when it or a dialog is cancelled. An answer of 1 leads to
// the next prompt. If the main window goes, the last answer is returned, or 0 when there was none.
int RunRequestUtility(win::Window* parent, int kind) {
    int result = 0;
    for (;;) {
        if (GetPelvoMainFrame() == nullptr)
            return result;
        std::string patron;
        long document = 0, sequence = 0, shortLoan = 0;
        const int asked = RunUserItemDialog(parent, patron, document, sequence, shortLoan, 1);
        if (asked != picklists::kAccepted)
            return asked == -1 ? -1 : 2;
        int answer = 2;
        // A short-loan number takes precedence over kind, so such an item reaches the short-loan
        // dialog from both utilities.
        if (shortLoan != 0) {
            answer = RunShortLoanRequestDlg(parent, document, sequence, shortLoan, patron);
        } else if (kind == 2) {
            int status = 0;
            auto dialog = std::make_unique<ItemCreateHold>(parent, document, sequence, patron, status);
            if (status != 0)
                continue;
            const int modal = dialog->DoModal();
            // A hold may have been created even though the dialog was closed by another way than
            // OK; RequestCreated makes that count as success and the loop goes on.
            answer = modal == cmd::Ok || dialog->RequestCreated() ? 1 : 2;
        } else {
            int status = 0;
            auto dialog = std::make_unique<UtilCreateBooking>(parent, patron, document, sequence, status);
            // The dialog could not be opened for this patron and item, so both are asked again
            // instead of ending the utility.
            if (status != 0)
                continue;
            answer = dialog->DoModal() == cmd::Ok ? 1 : 2;
        }
        result = answer;
        if (answer == 2)
            return result;
    }
}

}  // namespace vorla::pelvo
