#pragma once
// Opening an address in the installation's browser, the same way in every
// client: the program and its own arguments come from vorlacom.ini [Main]
// Browser (default "xdg-open"), split as a Windows command line splits; the
// address follows as one argument of its own. No shell takes part, and an
// address that could pass for an option, carries control characters or makes
// the command longer than 259 characters is not handed on at all.
#include <string>
#include <string_view>
#include <vector>

namespace vorla::win {
class Window;
}

namespace vorla::shell {

// The address goes out only when it is not empty, does not start with "-" and
// holds no control characters.
bool IsAcceptableAddress(const std::string& address);

struct BrowserCommand {
    std::string program;
    std::vector<std::string> arguments;  // the setting's own, then the address
    std::string commandLine;             // the setting and the address, as messages show it
    bool acceptable = false;             // false: the address is not to be handed on
};

// The command for `address` from the setting's text (blank: "xdg-open").
BrowserCommand MakeBrowserCommand(std::string_view browserSetting, const std::string& address);

// Reads [Main] Browser and starts the browser at `address`, without waiting
// for it. A refused address shows `refusedKey` with the command line; a
// browser that does not start shows the start failure. True when it started.
bool StartBrowser(win::Window* owner, const std::string& address, std::string_view refusedKey);
// The same, the messages showing `shownAddress` in place of the address (one that
// carries a password shows it masked).
bool StartBrowser(win::Window* owner, const std::string& address, std::string_view refusedKey,
                  const std::string& shownAddress);

}  // namespace vorla::shell
