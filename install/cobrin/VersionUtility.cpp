#include "install/cobrin/VersionUtility.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "BaseUtil/Base/forms/ColumnSets.h"
#include "configmerge/ConfigMerge.h"
#include "install/merge/InstallPaths.h"
#include "platform/fs/Files.h"
#include "platform/ipc/ProgramChannel.h"
#include "platform/process/ProgramStart.h"

namespace vorla::install {
namespace fs = std::filesystem;

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           vorla::platform::EqualsNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

// A file that runs: one that is executable now, or a name without an
// extension or with a library's, as programs and libraries are named here.
bool IsProgramTarget(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0)
        return true;
    const std::string name = FileNameOf(target);
    return name.find('.') == std::string::npos || name.find(".so") != std::string::npos ||
           EndsWithNoCase(name, ".exe");
}

class ChannelClientControl : public ClientControl {
  public:
    bool IsRunning(const std::string& windowClass) override {
        return vorla::platform::ipc::FindProgramWindow(windowClass).has_value();
    }
    void RequestExit(const std::string& windowClass) override {
        vorla::platform::ipc::SendRequest(windowClass, 3, nullptr);
    }
    bool WaitGone(const std::string& windowClass, int ms) override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (IsRunning(windowClass)) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    bool Start(const std::string& executable) override {
        return vorla::platform::process::StartProgramWithArguments(executable, {}) >= 32;
    }
    void Pause(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

CobrinArguments ParseCobrinArgument(std::string_view argument) {
    CobrinArguments parsed;
    const auto marker = argument.find(">>>");
    if (marker == std::string_view::npos || marker == 0) {
        parsed.listPath = std::string(argument);
        return parsed;
    }
    parsed.listPath = std::string(argument.substr(0, marker));
    parsed.mergeEnabled = argument.substr(marker + 3) != "O";
    return parsed;
}

const std::vector<ClientProgram>& ClientPrograms() {
    static const std::vector<ClientProgram> programs = {
        {"Acquisition", "murek", "murek"},    {"Catalog", "catalog", "catalog"},
        {"Circulation", "pelvo", "pelvo"},    {"Norrel", "norrel", "norrel"},
        {"PrintDaemon", "vorlacom", "harvo"}, {"Vorlaadm", "vorlaadm", "vorlaadm"},
    };
    return programs;
}

std::vector<std::string> ClientWindowClasses(const ClientProgram& program) {
    std::vector<std::string> classes;
    for (const char* version : {"22.0", "22.1", "21.2", "21.1", "21.0", "20.3", "20.2", "20.1", "20.01"})
        classes.push_back(program.classPrefix + "740." + version);
    return classes;
}

std::unique_ptr<ClientControl> MakeChannelClientControl() {
    return std::make_unique<ChannelClientControl>();
}

VersionUtility::VersionUtility(std::string root, CobrinArguments arguments, ClientControl& clients)
    : root_(std::move(root)),
      arguments_(std::move(arguments)),
      clients_(clients),
      replace_(ReplaceFileAtomically) {}

std::string VersionUtility::Run() {
    if (!clientsClosed_) {
        CollectRunningClients();
        CloseRunningClients();
    }
    clients_.Pause(kApplyDelayMs);
    const bool listRead = ApplyFileList();
    RestartClients();
    return FinalMessage(listRead);
}

void VersionUtility::CollectRunningClients() {
    restart_.clear();
    if (root_.empty())
        return;
    for (const ClientProgram& program : ClientPrograms()) {
        for (const std::string& windowClass : ClientWindowClasses(program)) {
            if (clients_.IsRunning(windowClass)) {
                // Only the suite's own programs at their fixed places start again.
                restart_.push_back(root_ + "/" + program.programDir + "/bin/" + program.executable);
                break;
            }
        }
    }
}

void VersionUtility::CloseRunningClients() {
    clientsClosed_ = true;
    closedClasses_.clear();
    for (const ClientProgram& program : ClientPrograms()) {
        for (const std::string& windowClass : ClientWindowClasses(program)) {
            if (!clients_.IsRunning(windowClass))
                continue;
            clients_.RequestExit(windowClass);
            closedClasses_.push_back(windowClass);
        }
    }
    // A client that is still there gets its files all the same: a rename is
    // safe under a running program. It is named in the closing message.
    for (const std::string& windowClass : closedClasses_)
        if (!clients_.WaitGone(windowClass, kClientGoneWaitMs))
            stillRunning_.push_back(windowClass);
}

bool VersionUtility::ApplyFileList() {
    if (arguments_.listPath.empty() || root_.empty())
        return false;
    auto lines = vorla::platform::ReadTextLines(arguments_.listPath);
    if (!lines)
        return false;
    for (const std::string& raw : *lines) {
        const std::string line = Trim(raw);
        if (!line.empty())
            ApplyLine(line);
    }
    vorla::platform::RemoveFile(arguments_.listPath);
    return true;
}

void VersionUtility::ApplyLine(const std::string& line) {
    const auto source = ContainedPath(root_, line);
    const auto dot = source ? source->rfind('.') : std::string::npos;
    if (!source || dot == std::string::npos || source->find('/', dot) != std::string::npos) {
        refused_.push_back(line);
        return;
    }
    const std::string extension = source->substr(dot + 1);
    const std::string target = source->substr(0, dot);
    const bool merge = vorla::platform::EqualsNoCase(extension, "mrg");
    if (!merge && !vorla::platform::EqualsNoCase(extension, "rolv") &&
        !vorla::platform::EqualsNoCase(extension, "upg")) {
        refused_.push_back(line);
        return;
    }
    // The download must be a file of its own, and the installed file, when
    // there is one, must not be a link that would take the write elsewhere.
    std::error_code ec;
    if (!IsPlainFile(*source) || (fs::is_symlink(target, ec) && !ec)) {
        refused_.push_back(line);
        return;
    }
    if (merge && arguments_.mergeEnabled && MergeConfigFile(*source, target) != 0) {
        vorla::platform::RemoveFile(*source);
        return;
    }
    if (IsProgramTarget(target) && !IsElfForThisMachine(*source)) {
        refused_.push_back(line);
        return;
    }
    InstallCopy(*source, target, line);
    vorla::platform::RemoveFile(*source);
}

bool VersionUtility::InstallCopy(const std::string& source, const std::string& target,
                                 const std::string& line) {
    auto bytes = vorla::platform::ReadFile(source);
    const bool existed = fs::exists(target);
    if (!bytes || !replace_(target, *bytes)) {
        failed_.push_back(line);
        return false;
    }
    if (!existed && IsElfForThisMachine(target)) {
        std::error_code ec;
        fs::permissions(target, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    }
    return true;
}

int VersionUtility::MergeConfigFile(const std::string& source, const std::string& target) {
    if (!vorla::platform::FileExists(target))
        return 0;
    const std::string backup = target + ".old";
    auto current = vorla::platform::ReadFile(target);
    if (!current || !replace_(backup, *current))
        return 0;
    const MergeSetup setup{kVersionUtilityKinds, root_ + "/vorlacom/hdr"};
    const std::string name = FileNameOf(target);
    int merged = 0;
    if (vorla::platform::EqualsNoCase(name, "print.ini")) {
        merged = MergePrintIni(source, backup, target, setup);
    } else if (vorla::platform::EqualsNoCase(name, "murek.ini") ||
               vorla::platform::EqualsNoCase(name, "vorlaadm.ini") ||
               vorla::platform::EqualsNoCase(name, "vorlacom.ini") ||
               vorla::platform::EqualsNoCase(name, "catalog.ini") ||
               vorla::platform::EqualsNoCase(name, "pelvo.ini") ||
               vorla::platform::EqualsNoCase(name, "norrel.ini")) {
        merged = MergeIniFile(source, backup, target);
    } else {
        vorla::platform::RemoveFile(backup);
        const int kind = TextTableKindOfFile(name);
        return kind >= 1 && kind <= kVersionUtilityKinds
                   ? MergeTextTable(static_cast<TextTableKind>(kind), source, target, target, setup)
                   : 0;
    }
    if (merged)
        vorla::platform::RemoveFile(backup);
    return merged;
}

void VersionUtility::RestartClients() {
    for (const std::string& executable : restart_) {
        clients_.Start(executable);
        clients_.Pause(kRestartPauseMs);
    }
}

std::string VersionUtility::FinalMessage(bool listRead) const {
    std::string text;
    if (!listRead)
        text = "Failed to Upgrade VORLA GUI!";
    auto add = [&text](const char* title, const std::vector<std::string>& items) {
        if (items.empty())
            return;
        if (!text.empty())
            text += "\n\n";
        text += title;
        for (const std::string& item : items) text += "\n" + item;
    };
    add("Refused (not installed):", refused_);
    add("Could not be installed (the installed file is unchanged):", failed_);
    add("Still running (files replaced all the same):", stillRunning_);
    return text;
}

}  // namespace vorla::install
