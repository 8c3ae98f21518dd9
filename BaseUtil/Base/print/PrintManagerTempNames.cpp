// The print manager's numbered temporary files.
#include <cstdlib>

#include "core/ClientSettings.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"

namespace {

// Enough tries to pass over names left by other programs; a folder where this many are
// taken in a row is not worth searching further.
constexpr int kMaxTries = 1000;

bool NewTempFileName(std::string& path, const char* extension) {
    path.clear();
    std::string directory = vorla::platform::PrivateTempDirectory();
    if (directory.empty()) {
        return false;
    }
    std::string counter;
    ReadProgramGuiSysSetting("Print", "TempFileCounter", "0", counter, 11, 1, 0);
    long n = std::strtol(counter.c_str(), nullptr, 10);
    for (int tries = 0; tries < kMaxTries; ++tries) {
        n = n >= PrintManager::kMaxTempNumber || n < 0 ? 1 : n + 1;
        std::string candidate = directory + vorla::platform::kPathSeparator + "~Vorla" + std::to_string(n) + extension;
        vorla::platform::NewFileResult r = vorla::platform::CreateNewPrivateFile(candidate, "");
        if (r == vorla::platform::NewFileResult::Exists) {
            continue;
        }
        WriteProgramGuiSysSetting("Print", "TempFileCounter", std::to_string(n));
        if (r == vorla::platform::NewFileResult::Failed) {
            return false;
        }
        path = std::move(candidate);
        return true;
    }
    return false;
}

}  // namespace

bool PrintManager::NewTempHtmlFileName(std::string& path) { return NewTempFileName(path, ".html"); }

bool PrintManager::NewTempXmlFileName(std::string& path) { return NewTempFileName(path, ".xml"); }
