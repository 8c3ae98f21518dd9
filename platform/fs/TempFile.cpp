/*
 * Creates files for the current user and removes them again unless the work on them succeeded. A
 * TempFile owns a path and its descriptor. Both private write functions wrap their descriptor in
 * one, so an early return after that closes and unlinks the file; Keep comes last, once the bytes
 * are written, the file is closed and any rename is done. The folder functions at the end choose a
 * temporary folder and check whose it is.
 */
#include "platform/fs/TempFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace vorla::platform {

std::unique_ptr<TempFile> TempFile::Create(std::string_view directory) {
    std::string dir(directory);
    for (char& c : dir) {
        if (c == '\\')
            c = '/';
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty())
        dir = SystemTempDirectory();
    std::error_code ec;
    // An error here is ignored because mkostemp then fails on the missing folder and the caller
    // gets null.
    std::filesystem::create_directories(dir, ec);
    std::string pattern = dir + "/vorla-XXXXXX";
    // mkstemp creates the file exclusively with mode 0600.
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<TempFile>(new TempFile(pattern, fd));
}

TempFile::~TempFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!keep_)
        ::unlink(path_.c_str());
}

bool TempFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        return false;
    // write may take only part of the bytes, say 4096 of 10000; the loop drops those and goes on
    // with the rest. Empty input succeeds at once.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool TempFile::Close() {
    if (fd_ < 0)
        return true;
    int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a number that may by then
    // belong to another file.
    fd_ = -1;
    return rc == 0;
}

bool WritePrivateFile(std::string_view path, std::string_view bytes) {
    return WritePrivateFileResult(path, bytes) == PrivateWriteResult::Written;
}

PrivateWriteResult WritePrivateFileResult(std::string_view path, std::string_view bytes) {
    std::string target(path);
    for (char& c : target) {
        if (c == '\\')
            c = '/';
    }
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    // A bare name such as "a.ini" has no parent; "." keeps the temporary file in the target's
    // folder, as rename cannot cross file systems.
    if (parent.empty())
        parent = ".";
    // Written beside the target and renamed over it, so no other user ever
    // sees the file with wider rights, and a half-written file never replaces it.
    std::string pattern = parent.string() + "/.vorla-XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return PrivateWriteResult::NotOpened;
    TempFile file(pattern, fd);
    if (!file.Write(bytes) || !file.Close())
        return PrivateWriteResult::NotWritten;
    if (::rename(pattern.c_str(), target.c_str()) != 0)
        return PrivateWriteResult::NotWritten;
    file.Keep();
    return PrivateWriteResult::Written;
}

NewFileResult CreateNewPrivateFile(std::string_view path, std::string_view bytes) {
    std::string target(path);
    // O_EXCL makes the test for a taken name and the creation a single step. The path is used
    // exactly as given, with no conversion of "\".
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? NewFileResult::Exists : NewFileResult::Failed;
    TempFile file(target, fd);
    if (!file.Write(bytes) || !file.Close())
        return NewFileResult::Failed;  // the half-written file goes with `file`
    file.Keep();
    return NewFileResult::Created;
}

std::string SystemTempDirectory() {
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

std::string PrivateTempDirectory() {
    // The session's runtime folder is the user's own (0700, theirs); a temporary folder
    // named in TMPDIR is the choice of whoever started the program and goes first.
    const char* tmpdir = std::getenv("TMPDIR");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((tmpdir == nullptr || *tmpdir == '\0') && runtime != nullptr && runtime[0] == '/') {
        struct stat st;
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
            return PrivateDirectory(std::string(runtime) + "/vorla-temp");
    }
    return PrivateDirectory(SystemTempDirectory() + "/vorla-temp-" + std::to_string(::geteuid()));
}

std::string PrivateDirectory(const std::string& directory) {
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st;
    // EEXIST only says that the name is taken, so the entry is examined here; lstat reports a link
    // as a link, even one that leads to a folder.
    if (::lstat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // The mask picks the rights of group and others: 0755 leaves 055 and is narrowed, 0700 leaves
    // 0 and needs no chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(directory.c_str(), 0700) != 0)
        return {};
    return directory;
}

}  // namespace vorla::platform
