#pragma once
// Ports that belong to a test: the port a peer the test started bound itself
// (it was asked for port 0), read back from the kernel through that process's
// own sockets, so that a test never talks to another test's peer; and a
// loopback port held bound, not listening, for the "nobody answers" cases.
// A port found free and let go would be neither: under a parallel run another
// test's server can take it in between.
#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace vorla::test {

// The socket inodes of a process's open descriptors.
inline std::set<unsigned long> SocketInodesOf(const std::string& process) {
    std::set<unsigned long> inodes;
    const std::string fdDir = "/proc/" + process + "/fd";
    if (DIR* dir = ::opendir(fdDir.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            char target[64] = {};
            const std::string link = fdDir + "/" + entry->d_name;
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            unsigned long inode = 0;
            if (n > 0 && std::sscanf(target, "socket:[%lu]", &inode) == 1)
                inodes.insert(inode);
        }
        ::closedir(dir);
    }
    return inodes;
}

// The TCP port on which process `pid` listens on 127.0.0.1 (or every address);
// 0 while it listens on none. Sockets it shares with this process (inherited
// across the fork, also before its exec) are not its own. With several, the lowest.
inline int OwnListeningPort(pid_t pid) {
    std::set<unsigned long> inodes = SocketInodesOf(std::to_string(pid));
    for (unsigned long ours : SocketInodesOf("self")) inodes.erase(ours);
    if (inodes.empty())
        return 0;
    std::ifstream table("/proc/" + std::to_string(pid) + "/net/tcp");
    std::string line;
    std::getline(table, line);  // the column heads
    int lowest = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
        unsigned long inode = 0;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (!fields || state != "0A" || !inodes.count(inode))
            continue;
        const auto colon = local.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string address = local.substr(0, colon);
        if (address != "0100007F" && address != "00000000")
            continue;
        const int port = static_cast<int>(std::strtol(local.c_str() + colon + 1, nullptr, 16));
        if (port > 0 && (lowest == 0 || port < lowest))
            lowest = port;
    }
    return lowest;
}

// Waits (5 s at most, for a loaded machine) until `pid` listens; its port, or 0
// when it never did or ended.
inline int AwaitOwnListeningPort(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        if (const int port = OwnListeningPort(pid); port != 0)
            return port;
        if (::kill(pid, 0) != 0)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

// A loopback port bound by this process for its whole life and never listened
// on: a connect to it is refused, and no other test can take it.
inline int HeldClosedPort() {
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return 0;
        return static_cast<int>(ntohs(a.sin_port));  // fd stays open: the port stays ours
    }();
    return port;
}

}  // namespace vorla::test
