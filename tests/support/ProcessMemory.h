#pragma once
// What /proc/<pid>/smaps_rollup says of a running process, in KiB: resident, proportional
// (shared pages divided among their sharers), private (its own pages, clean and dirty) and
// anonymous memory. All 0 when the process is gone or the file cannot be read.
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vorla::test {

struct ProcessMemory {
    long rss = 0, pss = 0, privateKiB = 0, anon = 0;
};

inline ProcessMemory MemoryOfProcess(pid_t pid) {
    ProcessMemory m;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (!(fields >> key >> value))
            continue;
        if (key == "Rss:")
            m.rss = value;
        else if (key == "Pss:")
            m.pss = value;
        else if (key == "Private_Clean:" || key == "Private_Dirty:")
            m.privateKiB += value;
        else if (key == "Anonymous:")
            m.anon = value;
    }
    return m;
}

}  // namespace vorla::test
