// The booking detail form.
#include "pelvo/holds/BookingExpand.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/BookingFields.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/BookingServices.h"
#include "pelvo/requests/ItemServices.h"
#include "picklists/MessageDialogs.h"
#include "picklists/PickListRunner.h"
#include "search/ServerListRoad.h"
#include "shell/AMDIMainFrame.h"

namespace vorla::pelvo {

namespace win = vorla::win;
using requests::RequestResult;
using requests::kStatusFieldError;
using search::ControlUsable;

namespace {

constexpr int kCodeList = 1010;

const BookingFieldIds kIds{BookingExpand::kPatron,     BookingExpand::kPatronName,   BookingExpand::kDescription,
                           BookingExpand::kNote1,      BookingExpand::kNote2,        BookingExpand::kFromDate,
                           BookingExpand::kFromHour,   BookingExpand::kToDate,       BookingExpand::kToHour,
                           BookingExpand::kDelivery,   BookingExpand::kPickup,       BookingExpand::kPickupSub,
                           BookingExpand::kReturn,     BookingExpand::kReturnLoc,    BookingExpand::kReturnSub,
                           BookingExpand::kHead,       BookingExpand::kTail,         BookingExpand::kDeliveryTime,
                           BookingExpand::kReleaseTime, BookingExpand::kExact,       BookingExpand::kMethod};

// The first screen's fields and labels, then the second's.
constexpr int kScreen0[] = {6498, BookingExpand::kPatron,   BookingExpand::kPatronName, 7485,
                            BookingExpand::kDescription,    7493, BookingExpand::kNote1, 7495,
                            BookingExpand::kNote2,          7524, BookingExpand::kFromDate, 7526,
                            BookingExpand::kFromHour,       7520, BookingExpand::kToDate, 7522,
                            BookingExpand::kToHour,         BookingExpand::kDelivery, 7509,
                            BookingExpand::kPickup,         7500, BookingExpand::kPickupSub,
                            BookingExpand::kReturn,         7512, BookingExpand::kReturnLoc, 7502,
                            BookingExpand::kReturnSub};
constexpr int kScreen1[] = {7530, BookingExpand::kHead,         7534, BookingExpand::kTail,
                            7536, BookingExpand::kReleaseTime,  7532, BookingExpand::kDeliveryTime,
                            BookingExpand::kExact,              7538, BookingExpand::kMethod};
constexpr int kLabels[] = {6498, 7485, 7493, 7495, 7524, 7526, 7520, 7522, 7509,
                           7500, 7512, 7502, 7530, 7534, 7536, 7532, 7538};
constexpr int kShownOnly[] = {BookingExpand::kPatron, BookingExpand::kPatronName, BookingExpand::kDescription};

std::string Library() {
    const CirculationContext* c = GetCirculationContext();
    return c != nullptr ? c->libraryCode : std::string();
}

}  // namespace

BookingExpand::BookingExpand() : ABaseFormView("BookingExpand", (RegisterHoldTemplates(), kTemplate)) {
    const std::string library = Library();
    AddTabCtrl(kTabs, 2);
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
    AddExpandEdit(kPickup, 5, kCodeList, library.c_str(), "BOOKING-PICKUP-LOCATION", "");
    AddEdit(kPickupSub, 50);
    AddCheckBox(kReturn);
    AddExpandEdit(kReturnLoc, 5, kCodeList, library.c_str(), "BOOKING-PICKUP-LOCATION", "");
    AddEdit(kReturnSub, 50);
    for (int id : {kHead, kTail, kReleaseTime, kDeliveryTime}) AddEdit(id, 4);
    AddCheckBox(kExact);
    AddExpandEdit(kMethod, 1, kCodeList, library.c_str(), "DELIVERY-METHOD", "");
    for (int id : kLabels) AddStatic(id);
    AddButton(kUpdate);
    AddButton(kCancel);
    AddButtonLink(0, kUpdate, kCancel);
    AddButtonLink(1, kUpdate, kCancel);
    SetControlPosition(kFromDate, 2);
    SetControlPosition(kToDate, 3);
    SetControlPosition(kPickup, 4);
    SetControlPosition(kFromHour, 5);
}

BookingExpand::~BookingExpand() = default;

void BookingExpand::LinkList(win::Window* list) {
    list_ = dynamic_cast<BookingList*>(list);
    if (list_ != nullptr)
        list_->SetExpandForm(this);
}

void BookingExpand::OnInitialUpdate() {
    const bool first = !IsInitialised();
    ABaseFormView::OnInitialUpdate();
    if (!first)
        return;
    for (int id : kScreen0) SetControlScreen(id, 0);
    for (int id : kScreen1) SetControlScreen(id, 1);
    // The field-error bubble needs the form's window: the positions again, now that it exists.
    for (const FormControlRecord r : ControlRecords())
        if (r.position > 0)
            SetControlPosition(r.controlId, r.position);
    for (int id : kShownOnly) SetControlReadOnly(*this, id, true);
    ShowScreen(FirstScreen());
    Clear();
}

void BookingExpand::AddToResizer() {
    for (const FormControlRecord& r : ControlRecords()) {
        const int id = r.controlId;
        const int code = id == kTabs                         ? anchor::Left | anchor::Right | anchor::Top
                         : id == kUpdate || id == kCancel ? anchor::Right | anchor::Top
                                                           : anchor::Left | anchor::Top;
        Resizer().AddDlgItem(*this, id, code);
    }
}

bool BookingExpand::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kCancel) {
        CallFirstOwnVirtual(*this, kCancel);
        return true;
    }
    if (code == win::notify::Clicked) {
        if (id == kUpdate) {
            OnUpdate();
            return true;
        }
        if (id == kDelivery) {
            OnDeliveryFlag();
            return true;
        }
        if (id == kReturn) {
            OnReturnFlag();
            return true;
        }
    }
    return ABaseFormView::OnCommand(id, code, control, result);
}

int BookingExpand::ShowBooking(const BookingKey& key) {
    SetFormEnabled(1);
    key_ = key;
    SetButtonLinksEnabled(0);
    if (key.documentNumber == 0 || !FetchBooking()) {
        Clear();
        return 0;
    }
    FillControls();
    ArmButtonLinks();
    RefreshButtonLinks();
    return 1;
}

bool BookingExpand::FetchBooking() {
    HideBubbleMessage();
    const std::string library = Library();
    RequestResult out;
    BeginServerWait();
    C0406Request::Instance().Execute(out, library, key_.documentNumber, key_.itemSequence, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    description_ = C0406Request::Instance().GetRecord().description;
    C0471Request& request = C0471Request::Instance();
    BeginServerWait();
    request.Get(out, library, key_.documentNumber, key_.itemSequence, key_.requestSequence);
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        return false;
    }
    record_ = request.OwnCopy();
    // The pickup places of this copy under this delivery choice.
    locationFilter_ =
        BookingLocationFilter(key_.documentNumber, key_.itemSequence, record_->bookingCode, record_->delivery == "Y");
    SetBookingLocationFilter(*this, kIds, locationFilter_, library);
    return true;
}

void BookingExpand::FillControls() {
    static const std::unique_ptr<C0471Record> kBlank = requests::MakeRecord<C0471Record>();
    const C0471Record& rec = record_ ? *record_ : *kBlank;
    ShowBookingFields(*this, kIds, rec, rec.bookingPatronId, rec.patronName, record_ ? description_ : std::string());
    for (int id : kShownOnly) SetControlReadOnly(*this, id, true);
}

void BookingExpand::Clear() {
    record_.reset();
    description_.clear();
    locationFilter_.clear();
    FillControls();
    key_ = {};
    SetFormEnabled(0);
}

void BookingExpand::ReloadList() {
    if (list_ != nullptr)
        list_->ReloadList();
}

void BookingExpand::OnUpdate() {
    if (!ControlUsable(*this, kUpdate) || !record_)
        return;
    HideBubbleMessage();
    // Only what the form edits goes out; the booking is this form's own.
    auto edited = requests::MakeRecord<C0471Record>();
    StoreBookingFields(*this, kIds, *edited);
    const std::string library = Library();
    const BookingKey key = key_;
    C0471Request& request = C0471Request::Instance();
    RequestResult out;
    BeginServerWait();
    request.Replace(out, library, key.documentNumber, key.itemSequence, key.requestSequence, "N", edited.get());
    EndServerWait();
    if (out.status == kStatusFieldError && request.Items().All().size() > 1) {
        const int buttons = request.GetRecord().confirmFlag == "Y" ? 1 : 0;
        if (RunMessageListDlg(this, "BookingErrorList", request.Items().All(), 1, buttons, 0, 1, 1) !=
            picklists::kAccepted) {
            ReloadList();
            return;
        }
        BeginServerWait();
        request.Replace(out, library, key.documentNumber, key.itemSequence, key.requestSequence, "Y", edited.get());
        EndServerWait();
    }
    if (out.status == kStatusFieldError) {
        // The values as the server sent them back, and the field in fault.
        record_ = request.OwnCopy();
        FillControls();
        GoPosition(out.errorNumber, out.errorText);
        return;
    }
    if (out.status != 0) {
        ShowRequestError(this, out, true);
        ReloadList();
        return;
    }
    record_ = request.OwnCopy();
    FillControls();
    ReloadList();
}

void BookingExpand::OnCancel() {
    if (!ControlUsable(*this, kCancel))
        return;
    ShowBooking(key_);
    if (AMDIMainFrame* frame = GetMainFrame())
        frame->ActivateViewPane(true, 1);
}

void BookingExpand::OnDeliveryFlag() {
    const bool delivery = BookingBoxChecked(*this, kDelivery);
    if (locationFilter_.empty())
        locationFilter_ = BookingLocationFilter(key_.documentNumber, key_.itemSequence, "", delivery);
    locationFilter_.back() = delivery ? 'Y' : 'N';
    SetBookingLocationFilter(*this, kIds, locationFilter_, Library());
    ClearBookingPlaces(*this, kIds);
}

void BookingExpand::OnReturnFlag() { ApplyReturnFlag(*this, kIds); }

}  // namespace vorla::pelvo
