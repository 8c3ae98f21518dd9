#pragma once
// Moving a file to a new name without ever replacing what is there.
#include <string_view>

namespace vorla::platform {

enum class MoveResult { Moved, Exists, Failed };

// Renames `from` to `to` within one file system; Exists (nothing changed) when
// anything, a link included, already has the new name.
MoveResult MoveFileNoReplace(std::string_view from, std::string_view to);

}  // namespace vorla::platform
