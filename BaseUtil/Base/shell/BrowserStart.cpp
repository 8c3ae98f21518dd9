/*
 * Turns the browser setting and an address into a program with an argument list, starts it, and
 * tells the user about a refusal or a failed start. Both StartBrowser forms end in the longer one,
 * which builds the command twice: with the real address to run it, and with the shown address for
 * messages.
 */
#include "shell/BrowserStart.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/ProgramKinds.h"
#include "core/TextTable.h"
#include "platform/process/ProgramStart.h"
#include "print/manager/PrintCommands.h"

namespace vorla::shell {

namespace {

constexpr std::size_t kMaxBrowserCommand = 259;
constexpr std::string_view kDefaultBrowser = "xdg-open";

}  // namespace

bool IsAcceptableAddress(const std::string& address) {
    if (address.empty() || address.front() == '-')
        return false;
    // Taking bytes as unsigned char keeps UTF-8 bytes from 0x80 up clear of the c < 0x20 test,
    // which a negative signed char would meet.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

BrowserCommand MakeBrowserCommand(std::string_view browserSetting, const std::string& address) {
    BrowserCommand command;
    std::vector<std::string> words = SplitWindowsArguments(browserSetting);
    if (words.empty()) {
        browserSetting = kDefaultBrowser;
        words = {std::string(kDefaultBrowser)};
    }
    // A setting "prog -n" with address "a.b" gives program "prog" and arguments "-n" and "a.b";
    // the address is not split.
    command.program = words.front();
    command.arguments.assign(words.begin() + 1, words.end());
    command.arguments.push_back(address);
    command.commandLine = std::string(browserSetting) + " " + address;
    // The limit covers setting, space and address together: a setting of 8 characters leaves 250
    // for the address.
    command.acceptable = IsAcceptableAddress(address) && command.commandLine.size() <= kMaxBrowserCommand;
    return command;
}

bool StartBrowser(win::Window* owner, const std::string& address, std::string_view refusedKey) {
    return StartBrowser(owner, address, refusedKey, address);
}

bool StartBrowser(win::Window* owner, const std::string& address, std::string_view refusedKey,
                  const std::string& shownAddress) {
    std::string browser;
    ReadCommonSetting("Main", "Browser", std::string(kDefaultBrowser).c_str(), browser, 260, 1, 0);
    const BrowserCommand command = MakeBrowserCommand(browser, address);
    const std::string shown = MakeBrowserCommand(browser, shownAddress).commandLine;
    if (!command.acceptable) {
        vorla::ShowMessage(owner, refusedKey, "s", {shown});
        return false;
    }
    const int rc = vorla::platform::process::StartProgramWithArguments(command.program, command.arguments);
    if (rc < 32) {
        vorla::ShowMessage(owner, vorla::StartFailureKey(rc), "s", {shown});
        return false;
    }
    return true;
}

}  // namespace vorla::shell
