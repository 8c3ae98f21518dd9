#pragma once
// The CPU time a running process has had, for the sessions' and the benchmarks' figures.
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace vorla::test {

// The user and system clock ticks of a /proc stat file (fields 14 and 15, counted after
// the command in brackets, which may hold blanks); 0 when it cannot be read.
inline double StatTicks(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    double user = 0, system = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            user = std::atof(field.c_str());
        if (n == 15)
            system = std::atof(field.c_str());
    }
    return user + system;
}

// Every thread of `pid` so far, in ms: the living threads to the nanosecond (the first
// field of each task's schedstat), and the threads that have ended (a server's thread for
// each connection) in clock ticks, what the process's own counts hold beyond its living
// threads'. 0 for a process that is gone.
inline double CpuMsOf(pid_t pid) {
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    // The ended threads' ticks first: a thread ending between the readings then counts
    // in neither, never in both.
    const double processTicks = StatTicks(proc / "stat");
    double ns = 0, livingTicks = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) {
            ns += onCpu;
            livingTicks += StatTicks(task.path() / "stat");
        }
    }
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double endedMs = processTicks > livingTicks && tick > 0 ? (processTicks - livingTicks) * 1000 / tick : 0;
    return ns / 1e6 + endedMs;
}

}  // namespace vorla::test
