#pragma once
// What the line dialog makes of its controls' values, as plain functions.
#include <string>

namespace vorla::pelvo {

// The day spin's upper bound for a year edit and a month code: the month's days (February
// by the Gregorian leap rule); 31 with no year or no month.
int DaySpinMaximum(const std::string& year, const std::string& month);

struct PickedDate {
    std::string year, month, day;
};
// A calendar's "yyyymmdd" split for the date edits: the day without a leading "0".
PickedDate SplitPickedDate(const std::string& yyyymmdd);

// The comment as the dialog keeps it: line breaks removed, at most 100 characters
// (whole UTF-8 characters, never a cut one).
std::string LineComment(const std::string& text);

}  // namespace vorla::pelvo
