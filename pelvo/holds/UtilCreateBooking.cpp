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

constexpr int kCodeList = 1010;
constexpr int kLabels[] = {7616, 7617, 7618, 7619, 7620, 7621, 7622, 7623, 7624,
                           7625, 7626, 7627, 7628, 7629, 7630, 7631, 7632};

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}
std::string TextOf(const win::Window& dlg, int id) {
    const win::Window* w = dlg.Child(id);
    return w != nullptr ? w->Text() : std::string();
}
void ShowIn(win::Window& dlg, int id, const std::string& text) {
    if (win::Window* w = dlg.Child(id))
        w->SetText(text);
}
bool Checked(const win::Window& dlg, int id) {
    auto* b = dynamic_cast<const win::Button*>(dlg.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}
void Check(win::Window& dlg, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(dlg.Child(id)))
        b->SetCheck(on ? 1 : 0);
}
void ShowDate(win::Window& dlg, int id, long date) {
    if (auto* d = dynamic_cast<ADateEdit*>(dlg.Child(id)))
        d->SetDateField(date);
}
long DateOf(const win::Window& dlg, int id) {
    auto* d = dynamic_cast<const ADateEdit*>(dlg.Child(id));
    return d != nullptr ? d->GetDateNumber() : 0;
}
void ShowTime(win::Window& dlg, int id, long time) {
    if (auto* t = dynamic_cast<ATimeEdit*>(dlg.Child(id)))
        t->SetTimeNumber(static_cast<int>(time), nullptr);
}
long TimeOf(const win::Window& dlg, int id) {
    int value = 0;
    if (auto* t = dynamic_cast<const ATimeEdit*>(dlg.Child(id)))
        t->GetTimeNumber(value);
    return value;
}

// The server's warnings; true when staff go on.
bool AcceptWarnings(win::Window* owner) {
    C0471Request& request = C0471Request::Instance();
    const int buttons = request.GetRecord().confirmFlag == "Y" ? 1 : 0;
    return RunMessageListDlg(owner, "BookingErrorList", request.Items().All(), 1, buttons, 0, 1, 1) ==
           picklists::kAccepted;
}

}  // namespace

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
    ShowIn(*this, kPatron, patronId_);
    ShowIn(*this, kPatronName, patronName_);
    ShowIn(*this, kDescription, requests::C0138Request::Instance().GetRecord().description);
    ShowIn(*this, kNote1, rec.note1);
    ShowIn(*this, kNote2, rec.note2);
    ShowDate(*this, kFromDate, rec.startDate);
    ShowTime(*this, kFromHour, rec.startTime);
    ShowDate(*this, kToDate, rec.endDate);
    ShowTime(*this, kToHour, rec.endTime);
    Check(*this, kDelivery, rec.delivery == "Y");
    SetLocationFilter(rec.delivery == "Y");
    ShowIn(*this, kPickup, rec.pickupLocation);
    ShowIn(*this, kPickupSub, CutUtf8(rec.pickupSubLocation, 50));
    ShowIn(*this, kReturnLoc, rec.returnLocation);
    ShowIn(*this, kReturnSub, CutUtf8(rec.returnSubLocation, 50));
    const bool hasReturn = !rec.returnLocation.empty() || !rec.returnSubLocation.empty();
    Check(*this, kReturn, hasReturn);
    EnableReturn(hasReturn);
    ShowIn(*this, kHead, rec.headTime);
    ShowIn(*this, kTail, rec.tailTime);
    ShowIn(*this, kDeliveryTime, rec.deliveryTime);
    ShowIn(*this, kReleaseTime, rec.releaseTime);
    Check(*this, kExact, rec.anyItem != "Y");
    ShowIn(*this, kMethod, rec.deliveryMethod);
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

void UtilCreateBooking::SetLocationFilter(bool delivery) {
    const C0471Record& rec = C0471Request::Instance().GetRecord();
    locationFilter_ = Digits(documentNumber_, 9) + Digits(itemSequence_, 6) + PaddedCode(rec.bookingCode, 2) +
                      (delivery ? "Y" : "N");
    for (int id : {kPickup, kReturnLoc})
        if (auto* edit = dynamic_cast<AExpandEdit*>(Child(id)))
            edit->SetExpandParams(locationFilter_.c_str(), library_.c_str());
}

void UtilCreateBooking::EnableReturn(bool on) {
    for (int id : {kReturnLoc, kReturnSub})
        if (win::Window* w = Child(id))
            w->Enable(on);
}

void UtilCreateBooking::OnDeliveryFlag() {
    SetLocationFilter(Checked(*this, kDelivery));
    ShowIn(*this, kPickup, "");
    ShowIn(*this, kReturnLoc, "");
}

void UtilCreateBooking::OnReturnFlag() {
    const bool on = Checked(*this, kReturn);
    if (!on) {
        ShowIn(*this, kReturnLoc, "");
        ShowIn(*this, kReturnSub, "");
    }
    EnableReturn(on);
}

void UtilCreateBooking::OnAccept() {
    C0471Request& request = C0471Request::Instance();
    C0471Record& rec = request.GetRecord();
    rec.note1 = CutUtf8(TextOf(*this, kNote1), 50);
    rec.note2 = CutUtf8(TextOf(*this, kNote2), 50);
    rec.startDate = DateOf(*this, kFromDate);
    rec.startTime = TimeOf(*this, kFromHour);
    rec.endDate = DateOf(*this, kToDate);
    rec.endTime = TimeOf(*this, kToHour);
    rec.pickupLocation = CutUtf8(TextOf(*this, kPickup), 5);
    rec.pickupSubLocation = CutUtf8(TextOf(*this, kPickupSub), 50);
    rec.returnLocation = CutUtf8(TextOf(*this, kReturnLoc), 5);
    rec.returnSubLocation = CutUtf8(TextOf(*this, kReturnSub), 50);
    if (Checked(*this, kReturn)) {
        if (WithoutBlanks(rec.returnLocation).empty())
            rec.returnLocation = rec.pickupLocation;
        if (WithoutBlanks(rec.returnSubLocation).empty())
            rec.returnSubLocation = rec.pickupSubLocation;
    }
    rec.headTime = CutUtf8(TextOf(*this, kHead), 4);
    rec.tailTime = CutUtf8(TextOf(*this, kTail), 4);
    rec.deliveryTime = CutUtf8(TextOf(*this, kDeliveryTime), 4);
    rec.releaseTime = CutUtf8(TextOf(*this, kReleaseTime), 4);
    rec.anyItem = Checked(*this, kExact) ? "N" : "Y";
    rec.deliveryMethod = CutUtf8(TextOf(*this, kMethod), 1);
    ClearStatusText();
    RequestResult out;
    BeginServerWait();
    request.Create(out, library_, documentNumber_, itemSequence_, "N");
    EndServerWait();
    if (out.status == kStatusFieldError) {
        // Entry 0 of the message lines is their column format.
        if (request.Items().All().size() <= 1) {
            GoPosition(out);
            return;
        }
        if (!AcceptWarnings(this))
            return;
        BeginServerWait();
        request.Create(out, library_, documentNumber_, itemSequence_, "Y");
        EndServerWait();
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
    if (reply.documentNumber != documentNumber_ || reply.itemSequence != itemSequence_)
        ShowMessage(this, "ReallocateBooking", "");
    EndDialog(cmd::Ok);
}

void UtilCreateBooking::OnBrowser() {
    ClearStatusText();
    auto& matrix = requests::C1002Request::Instance();
    RequestResult out;
    BeginServerWait();
    matrix.GetMatrix(out, library_, documentNumber_, itemSequence_, Checked(*this, kExact));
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
    if (status != 0)
        return 2;
    return dialog->DoModal() == cmd::Ok ? 1 : 2;
}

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
        if (shortLoan != 0) {
            answer = RunShortLoanRequestDlg(parent, document, sequence, shortLoan, patron);
        } else if (kind == 2) {
            int status = 0;
            auto dialog = std::make_unique<ItemCreateHold>(parent, document, sequence, patron, status);
            if (status != 0)
                continue;
            const int modal = dialog->DoModal();
            answer = modal == cmd::Ok || dialog->RequestCreated() ? 1 : 2;
        } else {
            int status = 0;
            auto dialog = std::make_unique<UtilCreateBooking>(parent, patron, document, sequence, status);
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
