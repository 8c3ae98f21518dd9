#include "core/WallClock.h"

#include <chrono>
#include <mutex>

#include "platform/win/Clock.h"

namespace vorla {

namespace {

struct SetClock {
    std::mutex mutex;
    bool set = false;
    std::int64_t at = 0;          // milliseconds since the epoch at layerAt
    std::int64_t layerAt = 0;     // the layer's clock then
    bool layerManual = false;     // whether the layer's clock was the manual one then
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

namespace {

// The set clock's time now. It stands still while the layer's clock is the real one,
// so that a test sees the same moment however long it takes, and moves with the
// manual clock while that runs: counted from where the manual clock started when the
// clock was set before the switch, so that real time spent before it never leaks in.
std::int64_t SetClockNow(const SetClock& s) {
    if (!win::IsManualClock())
        return s.at;
    const std::int64_t from = s.layerManual ? s.layerAt : win::ManualClockStart();
    return s.at + (win::ClockNow() - from);
}

}  // namespace

std::int64_t WallClockMilliseconds() {
    SetClock& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.set)
        return SystemMilliseconds();
    return SetClockNow(s);
}

std::time_t WallClockNow() {
    const std::int64_t ms = WallClockMilliseconds();
    return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

namespace {

void SetAt(SetClock& s, std::int64_t milliseconds) {
    s.set = true;
    s.at = milliseconds;
    s.layerAt = win::ClockNow();
    s.layerManual = win::IsManualClock();
}

}  // namespace

void SetWallClock(std::time_t at) {
    SetClock& s = State();
    std::lock_guard lock(s.mutex);
    SetAt(s, static_cast<std::int64_t>(at) * 1000);
}

void UseRealWallClock() {
    SetClock& s = State();
    std::lock_guard lock(s.mutex);
    s.set = false;
}

bool IsWallClockSet() {
    SetClock& s = State();
    std::lock_guard lock(s.mutex);
    return s.set;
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
    std::lock_guard lock(s.mutex);
    SetAt(s, previous_);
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
