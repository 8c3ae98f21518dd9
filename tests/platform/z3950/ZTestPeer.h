#pragma once
// yaz-ztest on a loopback port for one test: it answers Init, Search (database
// "Default") and Extended Services updates ("done").
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace vorla::test {

class ZTestPeer {
  public:
    ZTestPeer() {
        port_ = FreePort();
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string where = "tcp:127.0.0.1:" + std::to_string(port_);
            ::execlp("yaz-ztest", "yaz-ztest", "-l", "/dev/null", where.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it takes connections.
        for (int i = 0; i < 500 && !Accepts(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~ZTestPeer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int Port() const { return port_; }
    bool Running() const { return pid_ > 0 && Accepts(); }

    // A port nobody listens on (found free, then let go).
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        ::close(fd);
        return ntohs(a.sin_port);
    }

  private:
    bool Accepts() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port_));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }
    int port_ = 0;
    pid_t pid_ = -1;
};

// A peer that takes the connection and never answers.
class SilentPeer {
  public:
    SilentPeer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t length = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPeer() { ::close(fd_); }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace vorla::test
