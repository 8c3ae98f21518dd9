// The hold, booking, reading-room and desk-administration records register
// their stated wire lengths, also those whose requests live elsewhere, and
// each must add up to it.
#include "circulation/HoldRecords.h"
#include "pelvo/requests/BookingRecords.h"

#define VORLA_HOLD_BOOKING_RECORD(R)                                                      \
    static_assert(vorla::pelvo::R::DeclaredLength() == vorla::pelvo::R::kWireLength, #R); \
    template class vorla::requests::Record<vorla::pelvo::R>;

VORLA_HOLD_BOOKING_RECORD(C0419Record)
VORLA_HOLD_BOOKING_RECORD(C0405Record)
VORLA_HOLD_BOOKING_RECORD(C0415Record)
VORLA_HOLD_BOOKING_RECORD(C0448Record)
VORLA_HOLD_BOOKING_RECORD(C0429Record)
VORLA_HOLD_BOOKING_RECORD(C0430Record)
VORLA_HOLD_BOOKING_RECORD(C0470Record)
VORLA_HOLD_BOOKING_RECORD(C0469Record)
VORLA_HOLD_BOOKING_RECORD(C0478Record)
VORLA_HOLD_BOOKING_RECORD(C0427Record)
VORLA_HOLD_BOOKING_RECORD(C0454Record)
VORLA_HOLD_BOOKING_RECORD(C0485Record)
VORLA_HOLD_BOOKING_RECORD(C0420Record)
VORLA_HOLD_BOOKING_RECORD(C0421Record)
VORLA_HOLD_BOOKING_RECORD(C0471Record)
VORLA_HOLD_BOOKING_RECORD(C0472Record)
VORLA_HOLD_BOOKING_RECORD(C0451Record)
VORLA_HOLD_BOOKING_RECORD(C0456Record)
VORLA_HOLD_BOOKING_RECORD(C0458Record)
VORLA_HOLD_BOOKING_RECORD(C0481Record)
VORLA_HOLD_BOOKING_RECORD(C0468Record)
