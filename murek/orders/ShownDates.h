#pragma once
// A stored date on a date display: no date (0) shows an empty field, never a row of
// zeros; the display still reads back 0.
#include "forms/ValueDisplays.h"

namespace vorla::murek {

inline void ShowStoredDate(ADateDisplay& display, long yyyymmdd) {
    display.SetDateNumber(yyyymmdd > 0 ? yyyymmdd : 0);
    if (yyyymmdd <= 0)
        display.SetText("");
}

}  // namespace vorla::murek
