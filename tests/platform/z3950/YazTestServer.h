#pragma once
// YAZ's own test server (yaz-ztest) for one test, on a loopback port it binds
// itself: the port is read back from the listening socket the process holds,
// so the test talks to this process and no other. It answers Init, Search (a
// term with leading digits gives that many hits; "Default?search-delay=2"
// answers after two seconds) and Extended Services updates. With a size in
// kilobytes it negotiates that message and record size. With a log path each
// connection's process writes the requests and answers it decoded to that path
// followed by "." and its process id (ApduText reads them all).
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace vorla::test {

class YazTestServer {
  public:
    explicit YazTestServer(int kilobytes = 0, const std::string& apduLog = "") : apduLog_(apduLog) {
        ForEachLog([](const std::filesystem::path& file) { std::filesystem::remove(file); });
        const std::string log = apduLog.empty() ? "/dev/null" : apduLog;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);  // the server and the process it forks per connection go together
            const std::string size = std::to_string(kilobytes);
            if (kilobytes > 0)
                ::execlp("yaz-ztest", "yaz-ztest", "-l", "/dev/null", "-a", log.c_str(), "-k", size.c_str(),
                         "tcp:127.0.0.1:0", static_cast<char*>(nullptr));
            else
                ::execlp("yaz-ztest", "yaz-ztest", "-l", "/dev/null", "-a", log.c_str(), "tcp:127.0.0.1:0",
                         static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ > 0)
            ::setpgid(pid_, pid_);
        // Ready once the process holds a listening socket; gone if it exited.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid_ > 0 && port_ == 0 && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            port_ = ListeningPort(pid_);
            if (port_ == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~YazTestServer() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    YazTestServer(const YazTestServer&) = delete;
    YazTestServer& operator=(const YazTestServer&) = delete;

    // 0 when yaz-ztest could not be started.
    int Port() const { return port_; }
    // What the server's processes logged of the requests and answers so far.
    std::string ApduText() const {
        std::string text;
        ForEachLog([&text](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            text += s.str();
        });
        return text;
    }

  private:
    template <typename Visit>
    void ForEachLog(Visit visit) const {
        if (apduLog_.empty())
            return;
        const std::filesystem::path log(apduLog_);
        const std::string prefix = log.filename().string() + ".";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(log.parent_path(), error))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                visit(entry.path());
    }
    // The local port of a listening IPv4 socket that the process itself holds, or 0.
    static int ListeningPort(pid_t pid) {
        std::set<std::string> sockets;
        std::error_code error;
        const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            std::error_code ignored;
            const std::string target = std::filesystem::read_symlink(entry.path(), ignored).string();
            if (target.rfind("socket:[", 0) == 0)
                sockets.insert(target.substr(8, target.size() - 9));
        }
        std::ifstream table("/proc/" + std::to_string(pid) + "/net/tcp");
        std::string line;
        std::getline(table, line);  // the heading
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            if (state == "0A" && sockets.count(inode) != 0 && local.size() > 9)
                return static_cast<int>(std::stoul(local.substr(local.find(':') + 1), nullptr, 16));
        }
        return 0;
    }
    std::string apduLog_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace vorla::test
