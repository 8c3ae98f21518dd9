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

#include "support/OwnPorts.h"

namespace vorla::test {

class ZTestPeer {
  public:
    ZTestPeer() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);  // the server and the process it forks per connection go together
            // Port 0: the server binds a port the system picks; it is read back
            // from the child's own sockets, so no other test's peer is taken for it.
            ::execlp("yaz-ztest", "yaz-ztest", "-l", "/dev/null", "tcp:127.0.0.1:0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it listens.
        if (pid_ > 0) {
            ::setpgid(pid_, pid_);
            port_ = AwaitOwnListeningPort(pid_);
        }
    }
    ~ZTestPeer() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int Port() const { return port_; }
    bool Running() const { return pid_ > 0 && Accepts(); }

    // A port nobody listens on: held bound by this process, so no other test's
    // server can take it.
    static int FreePort() { return HeldClosedPort(); }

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
