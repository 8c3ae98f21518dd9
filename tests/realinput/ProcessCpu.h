#pragma once
// The CPU time a running process has had, for the sessions' and the benchmarks' figures.
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace vorla::test {

// A small /proc file whole; empty when it cannot be read. (The stream library throws when
// a read fails midway, as it does when the process ends while its file is read.)
inline std::string ProcText(const std::filesystem::path& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// The user and system clock ticks of a /proc stat file (fields 14 and 15, counted after
// the command in brackets, which may hold blanks); 0 when it cannot be read.
inline double StatTicks(const std::filesystem::path& stat) {
    const std::string text = ProcText(stat);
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
    for (std::filesystem::directory_iterator task(proc / "task", error), end; !error && task != end;
         task.increment(error)) {
        std::istringstream in(ProcText(task->path() / "schedstat"));
        double onCpu = 0;
        if (in >> onCpu) {
            ns += onCpu;
            livingTicks += StatTicks(task->path() / "stat");
        }
    }
    const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const double endedMs = processTicks > livingTicks && tick > 0 ? (processTicks - livingTicks) * 1000 / tick : 0;
    return ns / 1e6 + endedMs;
}

}  // namespace vorla::test
