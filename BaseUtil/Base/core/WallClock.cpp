#include "core/WallClock.h"

#include <chrono>

#include "platform/win/Clock.h"

namespace vorla {

namespace {

struct SetClock {
    bool set = false;
    std::int64_t at = 0;         // milliseconds since the epoch when it was set
    std::int64_t layerAt = 0;    // the layer's clock then
};

SetClock& State() {
    static SetClock state;
    return state;
}

std::int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::int64_t WallClockMilliseconds() {
    const SetClock& s = State();
    if (!s.set)
        return SystemMilliseconds();
    // A set clock stands still unless the manual clock runs, so that a test
    // sees the same moment however long it takes.
    return win::IsManualClock() ? s.at + (win::ClockNow() - s.layerAt) : s.at;
}

std::time_t WallClockNow() {
    const std::int64_t ms = WallClockMilliseconds();
    return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

void SetWallClock(std::time_t at) {
    SetClock& s = State();
    s.set = true;
    s.at = static_cast<std::int64_t>(at) * 1000;
    s.layerAt = win::ClockNow();
}

void UseRealWallClock() {
    State().set = false;
}

bool IsWallClockSet() {
    return State().set;
}

ScopedWallClock::ScopedWallClock(std::time_t at) : wasSet_(IsWallClockSet()), previous_(WallClockMilliseconds()) {
    SetWallClock(at);
}

ScopedWallClock::~ScopedWallClock() {
    if (!wasSet_) {
        UseRealWallClock();
        return;
    }
    SetClock& s = State();
    s.at = previous_;
    s.layerAt = win::ClockNow();
}

std::time_t ScopedWallClock::LocalTime(long yyyymmdd, long seconds) {
    std::tm day{};
    day.tm_year = static_cast<int>(yyyymmdd / 10000 - 1900);
    day.tm_mon = static_cast<int>(yyyymmdd / 100 % 100 - 1);
    day.tm_mday = static_cast<int>(yyyymmdd % 100);
    day.tm_isdst = -1;
    return std::mktime(&day) + static_cast<std::time_t>(seconds);
}

}  // namespace vorla
