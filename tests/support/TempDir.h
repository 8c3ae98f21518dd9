#pragma once
// A fresh private directory for one test, removed with everything in it.
#include <filesystem>
#include <string>

namespace vorla::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vorla::test
