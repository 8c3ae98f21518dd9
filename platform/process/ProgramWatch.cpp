#include "platform/process/ProgramWatch.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process/ProgramStart.h"

extern char** environ;

namespace vorla::platform::process {

WatchedProgram StartWatchedProgram(const std::string& executable, const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment) {
    WatchedProgram program;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& x : environment) {
            auto eq = x.find('=');
            if (eq != std::string::npos && entry.compare(0, eq + 1, x, 0, eq + 1) == 0)
                replaced = true;
        }
        if (!replaced)
            envText.push_back(std::move(entry));
    }
    for (const auto& x : environment) envText.push_back(x);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        program.startResult = rc == ENOENT ? kFileNotFound : rc == EACCES ? kAccessDenied : kGeneralFailure;
        return program;
    }
    program.pid = pid;
    program.startResult = kStarted;
    return program;
}

bool ProgramEnded(WatchedProgram& program, int& exitCode) {
    if (program.pid < 0)
        return true;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(program.pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == program.pid) {
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        program.pid = -1;
        return true;
    }
    if (r < 0) {
        exitCode = -1;
        program.pid = -1;
        return true;
    }
    return false;
}

bool WaitForProgram(WatchedProgram& program, const std::function<bool()>& keepWaiting, int& exitCode) {
    for (;;) {
        if (ProgramEnded(program, exitCode))
            return true;
        if (keepWaiting && !keepWaiting())
            return false;
        ::poll(nullptr, 0, 10);
    }
}

}  // namespace vorla::platform::process
