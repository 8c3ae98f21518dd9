#pragma once
// The calling thread's CPU time, for benchmarks that report a figure beside a reference
// measured in the same run: on a shared machine other programs add wall time, not this.
#include <time.h>

namespace vorla::test {

inline double ThreadCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

}  // namespace vorla::test
