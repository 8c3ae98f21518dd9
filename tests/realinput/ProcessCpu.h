#pragma once
// The CPU time a running process has had, for the sessions' and the benchmarks' figures.
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace vorla::test {

// All threads of `pid` so far, in ms (the first field of each task's schedstat, in ns);
// 0 for a process that is gone.
inline double CpuMsOf(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

}  // namespace vorla::test
