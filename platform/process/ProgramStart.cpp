#include "platform/process/ProgramStart.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vorla::platform::process {
namespace {

bool ReadAll(int fd, void* buffer, std::size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
        ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int StartResultOfErrno(int error, const std::string& executable) {
    switch (error) {
        case ENOENT: {
            struct stat st;
            auto parent = std::filesystem::path(executable).parent_path();
            if (!parent.empty() && ::stat(parent.c_str(), &st) != 0)
                return kPathNotFound;
            return kFileNotFound;
        }
        case ENOTDIR:
            return kPathNotFound;
        case ENOEXEC:
            return kBadFormat;
        case EACCES:
        case EPERM:
            return kAccessDenied;
        case ENOMEM:
        case EAGAIN:
            return kOutOfResources;
        default:
            return kGeneralFailure;
    }
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

int StartProgram(const std::string& executable, std::string_view argumentText) {
    return StartProgramWithArguments(executable, SplitArguments(argumentText));
}

int StartProgramWithArguments(const std::string& executable, const std::vector<std::string>& given) {
    if (executable.empty())
        return kFileNotFound;
    std::vector<std::string> arguments = given;
    arguments.insert(arguments.begin(), executable);
    const bool searchPath = executable.find('/') == std::string::npos;
    std::vector<char*> argv;
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through the pipe; closed on a good exec.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return kOutOfResources;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return kOutOfResources;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(1);
        }
        if (grandchild > 0)
            ::_exit(0);
        // Connections and files of this program are not the new program's to keep open.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        if (searchPath)
            ::execvp(executable.c_str(), argv.data());
        else
            ::execv(executable.c_str(), argv.data());
        int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    bool failed = ReadAll(report[0], &error, sizeof error);
    ::close(report[0]);
    if (failed)
        return StartResultOfErrno(error, executable);
    return kStarted;
}

}  // namespace vorla::platform::process
