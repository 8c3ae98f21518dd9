#pragma once
// The wall-clock spans the demo's bookings hold a copy for: calendar minutes from a
// yyyymmdd date and an hhmm time, no time zone in between.
#include <optional>
#include <string>

namespace vorla::demo::service {

struct Span {
    long long from = 0, to = 0;
    // Adjacent spans do not overlap.
    bool Overlaps(const Span& other) const { return from < other.to && other.from < to; }
};

// Minutes since 1970-01-01 00:00 of a date and time as written; none for an impossible one.
std::optional<long long> WallMinutes(long date, long time);
// [start - head, end + tail); none when a value is not a date, a time or an hhmm length.
std::optional<Span> SpanOf(long startDate, long startTime, long endDate, long endTime, const std::string& head,
                           const std::string& tail);

}  // namespace vorla::demo::service
