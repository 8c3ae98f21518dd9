// vorla-testclient: the test client as a program, for the tests that run a client as
// a real process in a temporary installation tree.
//
// Test switch: VORLA_TESTCLIENT_VERSION_CHECK=1 opens the version check once the
// session is up and answers it as a user would, without a screen: wait for the
// list, fetch every listed file, let each download run to its end. The version
// utility it starts then takes over.
#include <cstdlib>
#include <memory>

#include "TestClientFrame.h"
#include "platform/win/Dialog.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/ScriptedRunner.h"

namespace {

namespace win = vorla::win;

constexpr unsigned kFetchAll = 7218;  // the version check's fetch button
constexpr int kDownloadsAnswered = 16;

// Runs a window's own loop until it ends, as on a screen.
void RunToEnd(win::Dialog& dialog) {
    win::RunModalLoop([](void* d) { return static_cast<win::Dialog*>(d)->IsEnded(); }, &dialog);
}

std::unique_ptr<win::ModalRunner> VersionCheckScript() {
    auto runner = std::make_unique<win::ScriptedModalRunner>();
    runner->OnDialog([](win::Dialog& dialog) {
        // The list loads on the dialog's first timer; then every file is fetched.
        win::RunModalLoop(
            [](void* d) {
                auto* check = static_cast<win::Dialog*>(d);
                const win::Window* fetch = check->Item(kFetchAll);
                return check->IsEnded() || (fetch != nullptr && fetch->IsEnabled());
            },
            &dialog);
        if (!dialog.IsEnded())
            dialog.Send(win::msg::Command, win::MakeWParam(kFetchAll, 0), 0);
        if (!dialog.IsEnded())
            RunToEnd(dialog);
    });
    for (int i = 0; i < kDownloadsAnswered; ++i) runner->OnDialog(RunToEnd);
    return runner;
}

}  // namespace

int main(int argc, char** argv) {
    TestClientApp app;
    const char* check = std::getenv("VORLA_TESTCLIENT_VERSION_CHECK");
    app.runVersionCheck = check != nullptr && std::string(check) == "1";
    // Once only: the client the version utility starts again must not check again.
    ::unsetenv("VORLA_TESTCLIENT_VERSION_CHECK");
    if (app.runVersionCheck)
        win::SetModalRunner(VersionCheckScript());
    const int rc = app.Run(argc, argv);
    win::SetModalRunner(nullptr);
    return rc;
}
