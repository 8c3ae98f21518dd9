#include "search/ExternalLink.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "core/ClientSettings.h"
#include "core/FileTransferDlg.h"
#include "core/ProgramKinds.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/process/ProgramStart.h"
#include "search/RunDlg.h"

namespace {

constexpr std::size_t kServerWidth = 30;
constexpr std::size_t kTypeWidth = 3;
constexpr int kCommandSize = 1001;
constexpr std::string_view kPlaceholder = "%s";

std::atomic<int> g_remoteCounter{1};
RunDialogRunner g_runDialog;
ExternalDownloadRunner g_download;

std::string TrimRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
    if (from >= text.size())
        return {};
    return text.substr(from, count);
}

bool IsAddress(std::string_view target) {
    std::size_t i = 0;
    while (i < target.size() && (std::isalnum(static_cast<unsigned char>(target[i])) || target[i] == '+' ||
                                 target[i] == '-' || target[i] == '.'))
        ++i;
    if (i < 2 || i >= target.size() || target[i] != ':' ||
        !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    std::string scheme(target.substr(0, i));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "file")
        return false;
    return scheme == "mailto" || target.substr(i + 1).rfind("//", 0) == 0;
}

std::string JoinForMessage(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& a : arguments) {
        if (!text.empty())
            text += ' ';
        text += a;
    }
    return text;
}

// The index of the first argument after the program that holds "%s", or 0 when none.
std::size_t PlaceholderArgument(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].find(kPlaceholder) != std::string::npos)
            return i;
    }
    return 0;
}

}  // namespace

ExternalLinkData ParseExternalLinkData(std::string_view data) {
    ExternalLinkData link;
    link.server = TrimRight(Slice(data, 0, kServerWidth));
    link.fileType = TrimRight(Slice(data, kServerWidth, kTypeWidth));
    link.target = TrimRight(Slice(data, kServerWidth + kTypeWidth, std::string_view::npos));
    return link;
}

ExternalProgram ReadExternalProgram(const std::string& fileType) {
    std::string value;
    if (fileType.empty())
        value = "B X ";
    else
        ::ReadCommonSetting("External", fileType, "B X ", value, kCommandSize + 4, 1, 0);
    ExternalProgram program;
    program.binary = !value.empty() && value[0] == 'B';
    program.command = TrimRight(Slice(value, 4, std::string_view::npos));
    return program;
}

bool AcceptableExternalTarget(std::string_view target) {
    if (target.empty() || target.front() == '-')
        return false;
    for (char c : target) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return false;
    }
    if (IsAddress(target))
        return true;
    if (target.front() != '/')
        return false;
    std::size_t start = 0;
    while (start <= target.size()) {
        std::size_t end = target.find('/', start);
        if (end == std::string_view::npos)
            end = target.size();
        if (target.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::vector<std::string> BuildExternalCommand(std::string_view command, std::string_view file) {
    std::vector<std::string> arguments = vorla::platform::process::SplitArguments(command);
    const std::size_t at = PlaceholderArgument(arguments);
    if (at != 0) {
        std::string& argument = arguments[at];
        argument.replace(argument.find(kPlaceholder), kPlaceholder.size(), file);
    }
    return arguments;
}

std::string CreateRemoteFile(const std::string& directory) {
    if (directory.empty())
        return {};
    // Numbers taken by another file (a viewer may still hold an earlier one) are skipped.
    for (int tries = 0; tries < 10000; ++tries) {
        const int number = g_remoteCounter.fetch_add(1);
        const std::string path = directory + "/rmt" + std::to_string(number) + ".rmt";
        switch (vorla::platform::CreateNewPrivateFile(path, "")) {
            case vorla::platform::NewFileResult::Created:
                return path;
            case vorla::platform::NewFileResult::Exists:
                continue;
            case vorla::platform::NewFileResult::Failed:
                return {};
        }
    }
    return {};
}

void ResetRemoteFileCounter() {
    g_remoteCounter = 1;
}

void SetRunDialogRunner(RunDialogRunner runner) {
    g_runDialog = std::move(runner);
}
void SetExternalDownloadRunner(ExternalDownloadRunner runner) {
    g_download = std::move(runner);
}

int RunExternalLink(vorla::win::Window* parent, std::string_view linkData, bool noConfirmation) {
    const ExternalLinkData link = ParseExternalLinkData(linkData);
    const bool download = !link.server.empty();
    const ExternalProgram program = ReadExternalProgram(link.fileType);
    std::string command = program.command;

    if (!noConfirmation) {
        std::string popup;
        ::ReadCommonSetting("External", "PopupRunQuery", "Y", popup, 2, 1, 0);
        if (popup == "Y") {
            const int answer = g_runDialog ? g_runDialog(parent, command) : RunDlg(parent, command).DoModal();
            if (answer != 1)
                return 0;
        }
    }

    std::vector<std::string> arguments = vorla::platform::process::SplitArguments(command);
    if (PlaceholderArgument(arguments) != 0) {
        std::string file;
        if (download) {
            if (link.target.empty() || std::any_of(link.target.begin(), link.target.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x20;
                })) {
                vorla::ShowMessage(parent, "ExternalLinkRefused", "s", {link.target});
                return 0;
            }
            std::string directory;
            ::MakeProfileProgramPath(directory, {"files", "external", ""});
            while (!directory.empty() && directory.back() == '/') directory.pop_back();
            const std::string local = CreateRemoteFile(directory);
            if (local.empty()) {
                vorla::ShowMessage(parent, "IDE_FAILED_TO_OPEN_FILE", "s", {directory});
                return 0;
            }
            const int result = g_download
                                   ? g_download(parent, link.server, local, link.target, program.binary)
                                   : vorla::RunFileTransferDialog(parent, link.server, local, link.target,
                                                                  program.binary, vorla::kTransferDownload);
            if (result != vorla::kDialogOk) {
                vorla::platform::RemoveFile(local);
                return 0;
            }
            file = local;
        } else {
            if (!AcceptableExternalTarget(link.target)) {
                vorla::ShowMessage(parent, "ExternalLinkRefused", "s", {link.target});
                return 0;
            }
            file = link.target;
        }
        arguments = BuildExternalCommand(command, file);
    }

    const std::string program0 = arguments.empty() ? std::string() : arguments.front();
    const std::vector<std::string> rest(arguments.empty() ? arguments.end() : arguments.begin() + 1,
                                        arguments.end());
    const int started = vorla::platform::process::StartProgramWithArguments(program0, rest);
    if (started < 32)
        vorla::ShowMessage(parent, vorla::StartFailureKey(started), "s", {JoinForMessage(arguments)});
    return started >= 32 ? started : 0;
}
