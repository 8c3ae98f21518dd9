#include "printtemp/PrintManagerTempNames.h"

#include <cstdlib>

#include "core/ClientSettings.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"

namespace {

// Enough tries to pass over names left by other programs; a folder where this many are
// taken in a row is not worth searching further.
constexpr int kMaxTries = 1000;

bool NewNumberedFile(std::string& path, const char* extension) {
    path.clear();
    std::string directory = PrintManagerTempNames::TempDirectory();
    if (directory.empty()) {
        return false;
    }
    std::string counter;
    ReadCommonGuiSysSetting("Print", "TempFileCounter", "1", counter, 11, 1, 0);
    long n = std::strtol(counter.c_str(), nullptr, 10);
    for (int tries = 0; tries < kMaxTries; ++tries) {
        n = n >= PrintManagerTempNames::kMaxTempNumber || n < 0 ? 1 : n + 1;
        std::string candidate =
            directory + vorla::platform::kPathSeparator + "~Vorla" + std::to_string(n) + extension;
        vorla::platform::NewFileResult r = vorla::platform::CreateNewPrivateFile(candidate, "");
        if (r == vorla::platform::NewFileResult::Exists) {
            continue;
        }
        WriteCommonGuiSysSetting("Print", "TempFileCounter", std::to_string(n));
        if (r == vorla::platform::NewFileResult::Failed) {
            return false;
        }
        path = std::move(candidate);
        return true;
    }
    return false;
}

}  // namespace

// [Print] TempDir names the folder; a relative name (the default "Vorla") lies in this
// user's private temporary folder. Whatever is named must be a folder of this user's
// own, since the names inside it are easy to guess; otherwise the private temporary
// folder itself serves.
std::string PrintManagerTempNames::TempDirectory() {
    std::string setting;
    ReadCommonSetting("Print", "TempDir", "Vorla", setting, 260, 1, 0);
    std::string native = vorla::platform::NativePath(setting);
    while (native.size() > 1 && native.back() == '/') {
        native.pop_back();
    }
    std::string base = vorla::platform::PrivateTempDirectory();
    std::string wanted;
    if (!native.empty() && native.front() == '/') {
        std::string parent = native.substr(0, native.find_last_of('/'));
        if (!parent.empty()) {
            vorla::platform::CreateDirectories(parent);
        }
        wanted = native;
    } else if (!base.empty() && native.find("..") == std::string::npos) {
        wanted = base + "/" + native;
        std::string parent = wanted.substr(0, wanted.find_last_of('/'));
        vorla::platform::CreateDirectories(parent);
    }
    std::string dir = wanted.empty() ? std::string() : vorla::platform::PrivateDirectory(wanted);
    return dir.empty() ? base : dir;
}

bool PrintManagerTempNames::NewTempFileName(std::string& path) {
    return NewNumberedFile(path, ".temp");
}
bool PrintManagerTempNames::NewTempHtmlFileName(std::string& path) {
    return NewNumberedFile(path, ".html");
}
bool PrintManagerTempNames::NewTempXmlFileName(std::string& path) {
    return NewNumberedFile(path, ".xml");
}
bool PrintManagerTempNames::NewTempPlainFileName(std::string& path) {
    return NewNumberedFile(path, ".plain");
}
bool PrintManagerTempNames::NewTempMailFileName(std::string& path) {
    return NewNumberedFile(path, ".mail");
}
