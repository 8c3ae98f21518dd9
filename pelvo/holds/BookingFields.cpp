// The booking's fields in the booking dialog and the booking detail form.
#include "pelvo/holds/BookingFields.h"

#include "core/TextTable.h"
#include "forms/ADateEdit.h"
#include "forms/AExpandEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/fields/TextConversions.h"
#include "pelvo/holds/HoldRequestForm.h"
#include "platform/win/Controls.h"

namespace vorla::pelvo {

namespace win = vorla::win;

namespace {

std::string TextOf(const win::Window& window, int id) {
    const win::Window* w = id != 0 ? window.Child(id) : nullptr;
    return w != nullptr ? w->Text() : std::string();
}
void ShowIn(win::Window& window, int id, const std::string& text) {
    if (win::Window* w = id != 0 ? window.Child(id) : nullptr)
        w->SetText(text);
}
void Check(win::Window& window, int id, bool on) {
    if (auto* b = dynamic_cast<win::Button*>(window.Child(id)))
        b->SetCheck(on ? 1 : 0);
}
void ShowDate(win::Window& window, int id, long date) {
    if (auto* d = dynamic_cast<ADateEdit*>(window.Child(id)))
        d->SetDateField(date);
}
long DateOf(const win::Window& window, int id) {
    auto* d = dynamic_cast<const ADateEdit*>(window.Child(id));
    return d != nullptr ? d->GetDateNumber() : 0;
}
void ShowTime(win::Window& window, int id, long time) {
    if (auto* t = dynamic_cast<ATimeEdit*>(window.Child(id)))
        t->SetTimeNumber(static_cast<int>(time), nullptr);
}
long TimeOf(const win::Window& window, int id) {
    int value = 0;
    if (auto* t = dynamic_cast<const ATimeEdit*>(window.Child(id)))
        t->GetTimeNumber(value);
    return value;
}
void EnableReturn(win::Window& window, const BookingFieldIds& ids, bool on) {
    for (int id : {ids.returnLoc, ids.returnSub})
        if (win::Window* w = window.Child(id))
            w->Enable(on);
}

}  // namespace

bool BookingBoxChecked(const win::Window& window, int id) {
    auto* b = dynamic_cast<const win::Button*>(window.Child(id));
    return b != nullptr && b->GetCheck() == 1;
}

std::string BookingLocationFilter(long documentNumber, long itemSequence, const std::string& bookingCode,
                                  bool delivery) {
    return Digits(documentNumber, 9) + Digits(itemSequence, 6) + PaddedCode(bookingCode, 2) + (delivery ? "Y" : "N");
}

void SetBookingLocationFilter(win::Window& window, const BookingFieldIds& ids, const std::string& filter,
                              const std::string& library) {
    for (int id : {ids.pickup, ids.returnLoc})
        if (auto* edit = dynamic_cast<AExpandEdit*>(window.Child(id)))
            edit->SetExpandParams(filter.c_str(), library.c_str());
}

void ShowBookingFields(win::Window& window, const BookingFieldIds& ids, const C0471Record& rec,
                       const std::string& patronId, const std::string& patronName, const std::string& description) {
    ShowIn(window, ids.patron, patronId);
    ShowIn(window, ids.patronName, patronName);
    ShowIn(window, ids.description, description);
    ShowIn(window, ids.note1, rec.note1);
    ShowIn(window, ids.note2, rec.note2);
    ShowDate(window, ids.fromDate, rec.startDate);
    ShowTime(window, ids.fromHour, rec.startTime);
    ShowDate(window, ids.toDate, rec.endDate);
    ShowTime(window, ids.toHour, rec.endTime);
    Check(window, ids.delivery, rec.delivery == "Y");
    ShowIn(window, ids.pickup, rec.pickupLocation);
    ShowIn(window, ids.pickupSub, CutUtf8(rec.pickupSubLocation, 50));
    ShowIn(window, ids.returnLoc, rec.returnLocation);
    ShowIn(window, ids.returnSub, CutUtf8(rec.returnSubLocation, 50));
    const bool hasReturn =
        !WithoutBlanks(TextOf(window, ids.returnLoc)).empty() || !WithoutBlanks(TextOf(window, ids.returnSub)).empty();
    Check(window, ids.returnFlag, hasReturn);
    EnableReturn(window, ids, hasReturn);
    ShowIn(window, ids.head, rec.headTime);
    ShowIn(window, ids.tail, rec.tailTime);
    ShowIn(window, ids.deliveryTime, rec.deliveryTime);
    ShowIn(window, ids.releaseTime, rec.releaseTime);
    // Checked: exactly this copy.
    Check(window, ids.exact, rec.anyItem != "Y");
    ShowIn(window, ids.method, rec.deliveryMethod);
}

void StoreBookingFields(const win::Window& window, const BookingFieldIds& ids, C0471Record& rec) {
    rec.note1 = CutUtf8(TextOf(window, ids.note1), 50);
    rec.note2 = CutUtf8(TextOf(window, ids.note2), 50);
    rec.startDate = DateOf(window, ids.fromDate);
    rec.startTime = TimeOf(window, ids.fromHour);
    rec.endDate = DateOf(window, ids.toDate);
    rec.endTime = TimeOf(window, ids.toHour);
    rec.pickupLocation = CutUtf8(TextOf(window, ids.pickup), 5);
    rec.pickupSubLocation = CutUtf8(TextOf(window, ids.pickupSub), 100);
    rec.returnLocation = CutUtf8(TextOf(window, ids.returnLoc), 5);
    rec.returnSubLocation = CutUtf8(TextOf(window, ids.returnSub), 100);
    if (BookingBoxChecked(window, ids.returnFlag)) {
        if (WithoutBlanks(rec.returnLocation).empty())
            rec.returnLocation = rec.pickupLocation;
        if (WithoutBlanks(rec.returnSubLocation).empty())
            rec.returnSubLocation = rec.pickupSubLocation;
    }
    rec.headTime = CutUtf8(TextOf(window, ids.head), 4);
    rec.tailTime = CutUtf8(TextOf(window, ids.tail), 4);
    rec.deliveryTime = CutUtf8(TextOf(window, ids.deliveryTime), 4);
    rec.releaseTime = CutUtf8(TextOf(window, ids.releaseTime), 4);
    rec.anyItem = BookingBoxChecked(window, ids.exact) ? "N" : "Y";
    rec.deliveryMethod = CutUtf8(TextOf(window, ids.method), 1);
}

void ApplyReturnFlag(win::Window& window, const BookingFieldIds& ids) {
    const bool on = BookingBoxChecked(window, ids.returnFlag);
    if (!on) {
        ShowIn(window, ids.returnLoc, "");
        ShowIn(window, ids.returnSub, "");
    }
    EnableReturn(window, ids, on);
}

void ClearBookingPlaces(win::Window& window, const BookingFieldIds& ids) {
    ShowIn(window, ids.pickup, "");
    ShowIn(window, ids.returnLoc, "");
}

}  // namespace vorla::pelvo
