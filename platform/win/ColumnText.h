#pragma once
// What a report list's column needs to show its texts whole.
#include "platform/win/ExtraControls.h"

namespace vorla::win {

// The width at which the column's heading and the text of each of its lines show whole,
// as the list draws them (with the margins of a cell and of a heading); 0 for no column.
int ColumnTextWidth(const ReportList& list, int index);

}  // namespace vorla::win
