#pragma once
// Whether what was read of a file or folder may be kept and trusted again while its
// modification time stays the same. A file system stamps a change with a coarse clock
// (one kernel tick, at most 10 ms, where its stamps carry nanoseconds; whole seconds, or
// two, where they do not), so a change in the same tick as a read may leave the stamp as
// it was. What was read once the stamp had settled (two ticks later, or two seconds for a
// stamp of whole seconds) is safe to keep: any later change shows in a later stamp.
#include <time.h>

namespace vorla::platform {

// The real-time clock the stamps are made from, in nanoseconds.
inline long long RealTimeNanoseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + static_cast<long long>(now.tv_nsec);
}

// True when a read begun at `readAt` (RealTimeNanoseconds) came after the stamp settled.
inline bool SettledBefore(long long modifiedSeconds, long long modifiedNanoseconds, long long readAt) {
    constexpr long long kFineSettle = 20'000'000LL;        // two ticks of a 100 Hz clock
    constexpr long long kCoarseSettle = 2'000'000'000LL;   // two seconds
    const long long modified = modifiedSeconds * 1'000'000'000LL + modifiedNanoseconds;
    return readAt - modified > (modifiedNanoseconds == 0 ? kCoarseSettle : kFineSettle);
}

}  // namespace vorla::platform
