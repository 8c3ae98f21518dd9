#include "support/TempDir.h"

#include <stdlib.h>

#include <system_error>

namespace vorla::test {

namespace {
// Each test process keeps its temporary files in a folder of its own, so that test
// processes run side by side never share, or clear, each other's numbered files.
struct ProcessTempFolder {
    std::string path;
    ProcessTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorla-proc-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            path = made;
            ::setenv("TMPDIR", path.c_str(), 1);
        }
    }
    ~ProcessTempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
const ProcessTempFolder g_processTempFolder;
}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorla-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace vorla::test
