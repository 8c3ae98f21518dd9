#pragma once
// Where a test puts the pictures of its windows: the folder the environment
// variable `variable` names, else `fallback`; made when it is missing.
#include <cstdlib>
#include <filesystem>

namespace vorla::test {

inline std::filesystem::path SnapshotFolder(const char* variable, const std::filesystem::path& fallback) {
    const char* named = std::getenv(variable);
    const std::filesystem::path out = named != nullptr ? std::filesystem::path(named) : fallback;
    std::filesystem::create_directories(out);
    return out;
}

}  // namespace vorla::test
