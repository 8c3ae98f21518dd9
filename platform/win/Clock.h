#pragma once
// The clock timers run on. Programs use the real clock; a test switches to the manual
// clock and advances it, and each timer that falls due is delivered at once, in order,
// as a Timer message. No test sleeps.
// User-interface thread only.
#include <cstdint>

namespace vorla::win {

// Milliseconds on the layer's clock.
std::int64_t ClockNow();

// Switches to the manual clock (true) or back to the real one. Timers already set keep
// their remaining time.
void UseManualClock(bool manual);
bool IsManualClock();
// Where the manual clock stood when it was last switched on (the real clock's reading then).
std::int64_t ManualClockStart();

// Manual clock only: moves time forward and delivers every timer that falls due on the way.
void AdvanceClock(std::int64_t milliseconds);

// Number of timers set at the moment (for tests).
int ActiveTimerCount();

}  // namespace vorla::win
