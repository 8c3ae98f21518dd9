#pragma once
// The fields of one booking as the booking dialog and the booking detail form show and
// edit them: one table of control ids per window, one fill and one read-back, so that
// the two windows treat the return place, the delivery flag and the exact-copy flag
// alike. User-interface thread only.
#include <string>

#include "pelvo/requests/BookingRecords.h"

namespace vorla::win {
class Window;
}

namespace vorla::pelvo {

struct BookingFieldIds {
    int patron = 0, patronName = 0, description = 0, note1 = 0, note2 = 0;
    int fromDate = 0, fromHour = 0, toDate = 0, toHour = 0;
    int delivery = 0, pickup = 0, pickupSub = 0, returnFlag = 0, returnLoc = 0, returnSub = 0;
    int head = 0, tail = 0, deliveryTime = 0, releaseTime = 0, exact = 0, method = 0;
};

// The 18 characters both pickup lists filter by: document (9 digits), item sequence
// (6), the booking's two-character code and "Y" or "N" for delivery.
std::string BookingLocationFilter(long documentNumber, long itemSequence, const std::string& bookingCode,
                                  bool delivery);
// Gives `filter` to both location lists of `window`.
void SetBookingLocationFilter(vorla::win::Window& window, const BookingFieldIds& ids, const std::string& filter,
                              const std::string& library);

// Record to controls; the Return box is checked (and the return fields enabled) when a
// return place is shown.
void ShowBookingFields(vorla::win::Window& window, const BookingFieldIds& ids, const C0471Record& record,
                       const std::string& patronId, const std::string& patronName, const std::string& description);
// Controls to record: notes, span, places, times, method and the exact-copy flag ("N"
// when the box is checked). With Return checked, an empty return place takes the pickup
// place. The delivery flag is not written.
void StoreBookingFields(const vorla::win::Window& window, const BookingFieldIds& ids, C0471Record& record);

// The Return box clicked: checked enables the return fields, unchecked empties and
// disables them.
void ApplyReturnFlag(vorla::win::Window& window, const BookingFieldIds& ids);
// The Delivery box clicked: both pickup places emptied.
void ClearBookingPlaces(vorla::win::Window& window, const BookingFieldIds& ids);
bool BookingBoxChecked(const vorla::win::Window& window, int id);

}  // namespace vorla::pelvo
