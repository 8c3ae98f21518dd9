#include "platform/process/ProgramRun.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/process/ProgramStart.h"

namespace vorla::platform::process {

RunOutcome RunProgramAndWait(const std::string& executable, const std::vector<std::string>& arguments,
                             const std::string& errorPath, int timeoutMs, const std::function<void()>& pump) {
    RunOutcome outcome;
    int err = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (err < 0) {
        outcome.startResult = kGeneralFailure;
        return outcome;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(err);
        outcome.startResult = kOutOfResources;
        return outcome;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err, 2);
        if (executable.find('/') == std::string::npos) {
            ::execvp(executable.c_str(), argv.data());
        } else {
            ::execv(executable.c_str(), argv.data());
        }
        int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(err);
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        outcome.startResult = StartResultOfErrno(errno, executable);
        return outcome;
    }
    int e = 0;
    ssize_t n;
    while ((n = ::read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof e)) {
        int status;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.startResult = StartResultOfErrno(e, executable);
        return outcome;
    }
    outcome.startResult = kStarted;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t r = ::waitpid(child, &status, WNOHANG);
        if (r == child) {
            outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return outcome;
        }
        if (r < 0 && errno != EINTR)
            return outcome;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            outcome.timedOut = true;
            return outcome;
        }
        if (pump)
            pump();
        ::poll(nullptr, 0, 10);
    }
}

}  // namespace vorla::platform::process
