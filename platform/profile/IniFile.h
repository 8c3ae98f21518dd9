#pragma once
// Ini files with the private-profile rules the clients rely on: section and
// key names match without regard to case, values are trimmed of surrounding
// blanks (and of one pair of enclosing quotes), reads are cut to the caller's
// size. A file's lines are kept only while its stamp (size and modification
// time to the nanosecond) shows it unchanged, and a write rewrites the file in
// place, so every program sees it at its next read.
// Written files keep CR LF line ends. A file given by bare name lies in the
// Windows directory (platform/fs/Files.h).
#include <string>
#include <string_view>
#include <vector>

namespace vorla::platform {

// The value of [section] key, or `defaultValue` when the file, section or key
// is missing; at most size - 1 bytes of it (nothing for a size below 1).
std::string ReadProfileString(std::string_view file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, int size);

// Sets [section] key=value, adding the section or key when missing and
// creating the file (not its folder) when missing. False when the file
// cannot be written.
bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);

// Removes the key's line; true also when there was nothing to remove.
bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key);

// Removes the section header and all its lines; true also when there was none.
bool DeleteProfileSection(std::string_view file, std::string_view section);

// The key names of a section in file order (empty when missing).
std::vector<std::string> ReadProfileKeys(std::string_view file, std::string_view section);

// The section names of the file in file order (empty when missing).
std::vector<std::string> ReadProfileSectionNames(std::string_view file);

}  // namespace vorla::platform
