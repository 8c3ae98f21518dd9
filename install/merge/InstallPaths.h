#pragma once
// Paths that installation files name, kept inside the installation root.
#include <optional>
#include <string>
#include <string_view>

namespace vorla::install {

// The installation root of a program placed at <root>/<dir>/bin/<name>:
// three levels above the running executable. Empty when unknown.
std::string RootOfOwnProgram();

// The real path of `root` when it is an existing folder holding vorlacom/
// and not the file system's top; empty otherwise.
std::string CheckedInstallRoot(std::string_view root);

// `path` ("\" or "/"; absolute, or relative to a program's bin folder and
// then beginning "../../") as an absolute path below `root`, or nothing when
// it has a ".." of its own, leaves the root, or a folder on its way is a link
// leading out. `root` must be a real path (CheckedInstallRoot).
std::optional<std::string> ContainedPath(const std::string& root, std::string_view path);

// True when `path` lies below `root` once every link of its folder is resolved.
bool FolderStaysBelow(const std::string& root, const std::string& path);

// True when the file at `path` is a regular file (not a link).
bool IsPlainFile(const std::string& path);

// True when `path` is a regular file holding an ELF executable or library
// for the machine this program runs on.
bool IsElfForThisMachine(const std::string& path);

}  // namespace vorla::install
