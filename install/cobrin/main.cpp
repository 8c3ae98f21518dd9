// cobrin "<list path>>>><flag>"
//
// Started by a client's version check after it downloaded newer files: closes
// the running clients, installs the downloads, removes the list and starts
// the clients that were running again. The installation root is where this
// program itself is installed (<root>/vorlacom/bin/cobrin).
#include <cstdio>
#include <string>

#include "install/cobrin/VersionUpdateDialog.h"
#include "install/cobrin/VersionUtility.h"
#include "install/merge/InstallPaths.h"
#include "platform/win/MessageBox.h"

int main(int argc, char** argv) {
    const vorla::install::CobrinArguments arguments =
        vorla::install::ParseCobrinArgument(argc > 1 ? std::string(argv[1]) : std::string());
    const std::string root = vorla::install::CheckedInstallRoot(vorla::install::RootOfOwnProgram());
    auto clients = vorla::install::MakeChannelClientControl();
    vorla::install::VersionUtility utility(root, arguments, *clients);
    std::string message;
    {
        vorla::install::VersionUpdateDialog dialog(utility);
        dialog.DoModal();
        // Without a screen the window cannot open; the work runs all the same.
        message = dialog.Applied() ? dialog.Message() : utility.Run();
    }
    if (!message.empty()) {
        std::fprintf(stderr, "cobrin: %s\n", message.c_str());
        vorla::win::MessageBox(nullptr, message, "cobrin", vorla::win::mb::Ok | vorla::win::mb::IconWarning);
    }
    return 0;
}
