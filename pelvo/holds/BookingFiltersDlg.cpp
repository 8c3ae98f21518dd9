// The booking filters dialog.
#include "pelvo/holds/BookingFiltersDlg.h"

#include <memory>

#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/VorlaEdit.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/holds/BookingFields.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/requests/BookingServices.h"
#include "picklists/PickListRunner.h"
#include "picklists/UserListDlg.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

namespace {

constexpr int kCodeList = 1010;
constexpr int kItemList = 1011;
constexpr int kLabels[] = {6473, 7577, 7578, 7579, 7580, 7596, 7581, 7582, 7583, 7592, 7594, 7598, 6476, 7600};

// The text fields and the filter each keeps, in the order OK stores them.
struct TextFilter {
    int id;
    const char* name;
};
constexpr TextFilter kTextFilters[] = {
    {BookingFiltersDlg::kSubLibrary, "SUB_LIBRARY"},      {BookingFiltersDlg::kDeliveryMethod, "DELIVERY_METHOD"},
    {BookingFiltersDlg::kDeliveryLoc, "DELIVERY_LOC"},    {BookingFiltersDlg::kMaterialType, "MATERIAL_TYPE"},
    {BookingFiltersDlg::kCollection, "COLLECTION"},       {BookingFiltersDlg::kItemStatus, "ITEM_STATUS"},
    {BookingFiltersDlg::kActiveBooking, "ACTIVE_BOOKING"}, {BookingFiltersDlg::kReturnLoc, "RETURN_LOC"},
    {BookingFiltersDlg::kPatron, "PATRON"}};
constexpr TextFilter kDateFilters[] = {{BookingFiltersDlg::kStartDate, "START_DATE"},
                                       {BookingFiltersDlg::kEndDate, "END_DATE"},
                                       {BookingFiltersDlg::kOpenDate, "OPEN_DATE"}};
// Each hour with the date it belongs to.
struct HourFilter {
    int id;
    int dateId;
    const char* name;
};
constexpr HourFilter kHourFilters[] = {{BookingFiltersDlg::kStartHour, BookingFiltersDlg::kStartDate, "START_HOUR"},
                                       {BookingFiltersDlg::kEndHour, BookingFiltersDlg::kEndDate, "END_HOUR"}};

// Reads the digits at the start of a kept filter text and stops at the first other character:
// "20240115" gives 20240115, "0930" gives 930, and an empty text or one that starts with a blank
// gives 0.
long LeadingNumber(const std::string& text) {
    long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            break;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// A control that is missing or is not an AExpandEdit is passed over, so callers can loop over ids
// without checking each one.
void SetFilterOf(win::Window& dlg, int id, const std::string& filter, const std::string& library) {
    if (auto* edit = dynamic_cast<AExpandEdit*>(dlg.Child(id)))
        edit->SetExpandParams(filter.c_str(), library.c_str());
}

}  // namespace

// The comma expression runs RegisterHoldTemplates before the base constructor receives kTemplate,
// so the template is registered by the time the base class uses its number. The body then declares
// each control, with the library code of the current desk context or an empty one when there is no
// context.
BookingFiltersDlg::BookingFiltersDlg(win::Window* parent)
    : ABaseDialog(parent, "BookingFiltersDlg", (RegisterHoldTemplates(), kTemplate)) {
    const CirculationContext* c = GetCirculationContext();
    library_ = c != nullptr ? c->libraryCode : std::string();
    // Points into library_, so library_ has to be assigned first and left alone while this pointer
    // is in use.
    const char* library = library_.c_str();
    AddExpandEdit(kSubLibrary, 5, kCodeList, library, "SUB-LIBRARY", library, 1);
    AddDateEdit(kStartDate);
    AddTimeEdit(kStartHour);
    AddDateEdit(kEndDate);
    AddTimeEdit(kEndHour);
    AddDateEdit(kOpenDate);
    AddExpandEdit(kDeliveryMethod, 1, kCodeList, library, "DELIVERY-METHOD", library, 1);
    AddCheckBox(kDelivery);
    AddExpandEdit(kDeliveryLoc, 5, kCodeList, library, "PICKUP-LOCATION", "PICKUP");
    AddExpandEdit(kMaterialType, 5, kCodeList, library, "ITEM-MATERIAL", library, 1);
    AddExpandEdit(kCollection, 5, kItemList, library, "ITEM-COLLECTION", library);
    AddExpandEdit(kItemStatus, 2, kItemList, library, "ITEM-STATUS", library);
    AddEdit(kPatron, 20);
    AddBitmapButton(kPatronList);
    AddExpandEdit(kActiveBooking, 1, kCodeList, library, "ACTIVE-BOOKING", library);
    AddExpandEdit(kReturnLoc, 5, kCodeList, library, "PICKUP-LOCATION", "PICKUP");
    for (int id : kLabels) AddStatic(id);
    for (int id : {int(cmd::Ok), int(cmd::Cancel), int(cmd::Help)}) AddButton(id);
}

// Fills the controls from the filters kept in the shared C0472Request, so the dialog reopens with
// what OK stored last. The text loop has to run before the final sub-library step, which reads the
// text back from the control.
bool BookingFiltersDlg::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    C0472Request& request = C0472Request::Instance();
    // The library code is the starting filter for these six lists. For collection and item status
    // it holds only while no sub-library is shown; OnSubLibraryChange replaces it.
    for (int id : {kSubLibrary, kDeliveryMethod, kMaterialType, kCollection, kItemStatus, kActiveBooking})
        SetFilterOf(*this, id, library_, library_);
    for (const TextFilter& f : kTextFilters)
        if (win::Window* w = Child(f.id))
            w->SetText(request.GetFilter(f.name));
    // A date that was stored empty comes back as 0, the same number OnOK treats as no date.
    for (const TextFilter& f : kDateFilters)
        if (auto* date = dynamic_cast<ADateEdit*>(Child(f.id)))
            date->SetDateField(LeadingNumber(request.GetFilter(f.name)));
    for (const HourFilter& f : kHourFilters)
        if (auto* hour = dynamic_cast<ATimeEdit*>(Child(f.id)))
            hour->SetTimeNumber(static_cast<int>(LeadingNumber(request.GetFilter(f.name))), nullptr);
    if (auto* patron = dynamic_cast<VorlaEdit*>(Child(kPatron)))
        patron->SetAutoInput("AutoInputUserId", library_.c_str(), 0);
    if (auto* box = dynamic_cast<win::Button*>(Child(kDelivery)))
        box->SetCheck(request.DeliveryChecked() ? 1 : 0);
    // The place lists follow the flag kept in the request, which the box was set from just above,
    // so list and box agree from the start.
    const char* places = request.DeliveryChecked() ? "DELIVERY" : "PICKUP";
    for (int id : {kDeliveryLoc, kReturnLoc}) SetFilterOf(*this, id, places, library_);
    // The collections and item statuses of the sub-library shown.
    if (!WithoutBlanks(request.GetFilter("SUB_LIBRARY")).empty())
        OnSubLibraryChange();
    return r;
}

// Handles the three notifications that change other fields and returns true for them; everything
// else, OK and Cancel included, goes to the base class.
bool BookingFiltersDlg::OnCommand(int id, int code, win::WindowHandle control, win::LResult& result) {
    if (id == kSubLibrary && code == win::notify::EditChange) {
        OnSubLibraryChange();
        return true;
    }
    if (id == kDelivery && (code == win::notify::Clicked || code == win::notify::ValueTaken)) {
        OnDeliveryFlag();
        return true;
    }
    if (id == kPatronList && code == win::notify::Clicked) {
        OnPatronList();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

// Narrows the collection and item status lists to the sub-library now typed. It runs on each edit
// change, so a half-typed code is passed on too, and an emptied field gives an empty filter rather
// than the library code.
void BookingFiltersDlg::OnSubLibraryChange() {
    const win::Window* sub = Child(kSubLibrary);
    const std::string text = WithoutBlanks(CutUtf8(sub != nullptr ? sub->Text() : std::string(), 5));
    for (int id : {kCollection, kItemStatus}) SetFilterOf(*this, id, text, library_);
}

// The flag goes into the request on the click itself; OnOK stores the other fields and does not
// touch it. Both place lists are switched together, while the places already typed stay as they
// are.
void BookingFiltersDlg::OnDeliveryFlag() {
    const bool checked = BookingBoxChecked(*this, kDelivery);
    C0472Request::Instance().SetDeliveryChecked(checked);
    for (int id : {kDeliveryLoc, kReturnLoc}) SetFilterOf(*this, id, checked ? "DELIVERY" : "PICKUP", library_);
}

// Takes only the first of the four texts the user list hands back. When the list is left without
// accepting, the patron field keeps its text and the focus does not move.
void BookingFiltersDlg::OnPatronList() {
    std::string id, second, name, fourth;
    if (RunUserListDlg(this, library_, 1, 0, 0, 0, &id, &second, &name, &fourth, nullptr, nullptr, nullptr, 0) !=
        picklists::kAccepted)
        return;
    if (win::Window* patron = Child(kPatron)) {
        patron->SetText(WithoutBlanks(id));
        patron->SetFocus();
    }
}

// Writes every field of the three tables, the empty ones as well, because an empty text is what
// clears a filter kept from an earlier use of the dialog.
void BookingFiltersDlg::OnOK() {
    C0472Request& request = C0472Request::Instance();
    // A full filter table refuses a new name; the others are kept all the same.
    for (const TextFilter& f : kTextFilters) {
        const win::Window* w = Child(f.id);
        request.SetFilter(f.name, CutUtf8(w != nullptr ? w->Text() : std::string(), 100));
    }
    for (const TextFilter& f : kDateFilters) {
        auto* date = dynamic_cast<const ADateEdit*>(Child(f.id));
        const long value = date != nullptr ? date->GetDateNumber() : 0;
        // A number of 0 or less goes out as an empty text, not as zeros: 20240115 is sent as a
        // date, 0 as no filter.
        request.SetFilter(f.name, value > 0 ? Digits(value, 8) : std::string());
    }
    for (const HourFilter& f : kHourFilters) {
        // An hour without its date filters nothing: it goes out empty.
        auto* date = dynamic_cast<const ADateEdit*>(Child(f.dateId));
        auto* hour = dynamic_cast<const ATimeEdit*>(Child(f.id));
        int value = 0;
        if (hour != nullptr)
            hour->GetTimeNumber(value);
        const bool dated = date != nullptr && date->GetDateNumber() > 0;
        // Here 0 is a real value, unlike for dates: with a start date set, hour 0 is still sent as
        // a four-digit number. What decides is the date, so an hour of 930 with no date goes out
        // empty.
        request.SetFilter(f.name, dated && hour != nullptr ? Digits(value, 4) : std::string());
    }
    EndDialog(cmd::Ok);
}

// Folds each result other than OK into Cancel, so callers need to test for one value only.
int RunBookingFiltersDlg(win::Window* parent) {
    auto dialog = std::make_unique<BookingFiltersDlg>(parent);
    return dialog->DoModal() == cmd::Ok ? cmd::Ok : cmd::Cancel;
}

}  // namespace vorla::pelvo
