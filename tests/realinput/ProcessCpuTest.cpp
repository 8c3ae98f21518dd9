// A process's CPU time as the sessions and benchmarks count it: what its threads that have
// ended had counts too (a server serves each connection on a thread of its own).
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "realinput/ProcessCpu.h"

namespace vorla::test {
namespace {

// Spins until the calling thread has had `ms` of CPU; its own count of it.
double Spin(double ms) {
    auto own = [] {
        struct timespec t {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double start = own();
    volatile unsigned long sink = 0;
    while (own() - start < ms)
        for (int i = 0; i < 10000; ++i) sink = sink + static_cast<unsigned long>(i);
    return own() - start;
}

TEST(ProcessCpu, ThreadsThatHaveEndedStillCount) {
    const double before = CpuMsOf(::getpid());
    double spent = 0;
    for (int round = 0; round < 3; ++round) {
        std::thread worker([&] { spent += Spin(60); });
        worker.join();
    }
    // Ended threads count in clock ticks: at most one tick short for each of them.
    const double tickMs = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    EXPECT_GE(CpuMsOf(::getpid()) - before, spent - 3 * tickMs - 1) << "spent " << spent << " ms";
    EXPECT_EQ(CpuMsOf(999999999), 0);
}

}  // namespace
}  // namespace vorla::test
