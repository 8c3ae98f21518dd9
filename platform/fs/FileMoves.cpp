#include "platform/fs/FileMoves.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

namespace vorla::platform {

MoveResult MoveFileNoReplace(std::string_view from, std::string_view to) {
    std::string a(from), b(to);
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
        return MoveResult::Moved;
    if (errno == EEXIST)
        return MoveResult::Exists;
    if (errno != EINVAL && errno != ENOSYS)
        return MoveResult::Failed;
    // File systems without the no-replace rename: a hard link fails on a taken name too.
    if (::link(a.c_str(), b.c_str()) != 0)
        return errno == EEXIST ? MoveResult::Exists : MoveResult::Failed;
    ::unlink(a.c_str());
    return MoveResult::Moved;
}

}  // namespace vorla::platform
