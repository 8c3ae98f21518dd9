#pragma once
// The client's one clock for dates and times of day: every "today" and "now"
// of the common library reads it. Programs read the system's time. A test sets
// the clock to a moment of its choosing; from then on it moves only with the
// layer's manual clock (platform/win/Clock.h), so AdvanceClock moves dates and
// timers together and no test depends on the real date.
#include <cstdint>
#include <ctime>

namespace vorla {

// Milliseconds and seconds since 1 January 1970 (UTC).
std::int64_t WallClockMilliseconds();
std::time_t WallClockNow();

// Tests: the clock reads `at` from now on (then moves with the layer's manual
// clock while it runs); UseRealWallClock goes back to the system's time.
void SetWallClock(std::time_t at);
void UseRealWallClock();
bool IsWallClockSet();

// Sets the clock for a scope and puts back what was there before.
class ScopedWallClock {
  public:
    explicit ScopedWallClock(std::time_t at);
    // The local midnight that starts yyyymmdd, plus `seconds`.
    static std::time_t LocalTime(long yyyymmdd, long seconds = 0);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

  private:
    bool wasSet_ = false;
    std::int64_t previous_ = 0;
};

}  // namespace vorla
