#pragma once
// Files and folders as the client code needs them. Paths given here may use
// "\" (the separator the configuration and many callers write) or "/"; file
// and folder names are matched without regard to case, because installation
// trees name the same file "Print.ini" in one place and "print.ini" in another.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorla::platform {

// The separator the path builders put between parts.
inline constexpr char kPathSeparator = '/';

// True when the names differ at most in the case of ASCII letters, the way
// file, folder and ini section names are matched.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Turns every "\" into the native separator.
std::string NativePath(std::string_view path);

// The path of an existing file or folder whose components match `path`
// without regard to case, resolved one component at a time. Components that
// do not exist (yet) are kept as given, so the result is also the path at
// which to create a new file.
std::string ResolvePath(std::string_view path);

// Where bare file names (no folder) are looked for, as the platform resolves
// ini files given without a folder. A process setting; defaults to the
// user's configuration folder ($XDG_CONFIG_HOME/vorla or ~/.config/vorla);
// without a home, the user's private temporary folder. Empty when none is
// safe: bare names then name no file.
std::string GetWindowsDirectory();
void SetWindowsDirectory(std::string_view path);

bool PathExists(std::string_view path);
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

enum class CreateDirectoryResult { Created, AlreadyExists, Failed };
// Creates one folder level (the parent must exist).
CreateDirectoryResult CreateDirectory(std::string_view path);
// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreateDirectories(std::string_view path);

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadFile(std::string_view path);
// The same for the file named exactly by `path`: no folder for a bare name, no
// matching of names by case.
std::optional<std::string> ReadFileAt(std::string_view path);

// What tells one state of a file from another: its device, inode, size and change
// time. Nothing when it is no regular file.
struct FileStamp {
    unsigned long long device = 0, inode = 0, size = 0;
    long long modifiedSeconds = 0, modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> StampOf(std::string_view path);
// Creates or replaces the file; false when it cannot be written.
bool WriteFile(std::string_view path, std::string_view bytes);
bool AppendToFile(std::string_view path, std::string_view bytes);

// The file's lines without their CR LF or LF ends; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);
enum class LineEnd { CrLf, Lf };
// Creates or replaces the file with one line per entry, each ended by `end`.
bool WriteTextLines(std::string_view path, const std::vector<std::string>& lines, LineEnd end = LineEnd::CrLf);

// When a regular file (not a link, not a folder) was last written, in seconds
// since 1970; nothing for anything else or when it cannot be read.
std::optional<long long> RegularFileModifiedTime(std::string_view path);

bool RemoveFile(std::string_view path);
bool RemoveDirectory(std::string_view path);  // an empty folder
// Removes a file, or a folder with everything under it; links are removed,
// never followed. False when nothing was there.
bool RemoveTree(std::string_view path);

// Names of the entries of a folder (without "." and ".."); nothing when it cannot be listed.
std::optional<std::vector<std::string>> ListDirectory(std::string_view path);

}  // namespace vorla::platform
