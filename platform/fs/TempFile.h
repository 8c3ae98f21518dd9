#pragma once
// A temporary file with an unpredictable name, created exclusively and
// readable and writable by its owner only. The file is removed when the
// object goes, on every path, unless the caller keeps it.
#include <memory>
#include <string>
#include <string_view>

namespace vorla::platform {

enum class NewFileResult { Created, Exists, Failed };
enum class PrivateWriteResult { Written, NotOpened, NotWritten };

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
    friend PrivateWriteResult WritePrivateFileResult(std::string_view path, std::string_view bytes);
    friend NewFileResult CreateNewPrivateFile(std::string_view path, std::string_view bytes);
    TempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_ = -1;
    bool keep_ = false;
};

// Replaces `path` with a file holding `bytes`, readable and writable by its
// owner only; a link in its place is replaced, not followed. False when the
// file could not be written (nothing changed then).
bool WritePrivateFile(std::string_view path, std::string_view bytes);

// The same, telling a file that could not be opened (created) at all from one
// whose bytes could not be written or put in place.
PrivateWriteResult WritePrivateFileResult(std::string_view path, std::string_view bytes);

// Creates `path` as a new file holding `bytes`, readable and writable by its owner only.
// Never follows a link and never opens a file that exists: Exists when the name is
// taken (by anything), Failed when the file could not be made or written.
NewFileResult CreateNewPrivateFile(std::string_view path, std::string_view bytes);

// The system's folder for temporary files.
std::string SystemTempDirectory();

// `directory` as a folder of this user's own, for files whose names others
// can guess: created 0700 when missing (its parent must exist), its rights
// narrowed to the owner when wider. Empty when the place holds a link, a file,
// or a folder of another user, which could hand our files to someone else.
std::string PrivateDirectory(const std::string& directory);

// PrivateDirectory below the system's temporary folder.
std::string PrivateTempDirectory();

}  // namespace vorla::platform
