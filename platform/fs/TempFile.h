#pragma once
// A temporary file with an unpredictable name, created exclusively and
// readable and writable by its owner only. The file is removed when the
// object goes, on every path, unless the caller keeps it.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TempFile {
public:
    // Creates the file in `directory` (created when missing); null when it cannot.
    static std::unique_ptr<TempFile> Create(std::string_view directory);

    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }
    // Appends to the file; false when not everything was written.
    bool Write(std::string_view bytes);
    // Closes the file for writing; false when the data may not have reached it.
    bool Close();
    // Leaves the file in place after the object goes.
    void Keep() { keep_ = true; }

private:
    TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_ = -1;
    bool keep_ = false;
};

// The system's folder for temporary files.
std::string SystemTempDirectory();

}  // namespace platform
