// fenwyk
//
// Run by the installation package once it has laid a new version over an
// installation, keeping each replaced program folder as "<folder>.sav". The
// installation root is where this program itself is installed
// (<root>/vorlacom/bin/fenwyk); the upgrade steps lie beside it.
//
// Test switch: VORLA_FENWYK_TEST_ANSWER=yes|no lets the tests that run this
// program as a real process without a screen answer its upgrade question;
// the window then runs its work as on a screen. Nothing else reads it.
#include <cstdlib>
#include <memory>
#include <string>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "install/fenwyk/InstallEndDialog.h"
#include "install/merge/InstallPaths.h"
#include "platform/win/Dialog.h"
#include "platform/win/ScriptedRunner.h"
#include "shell/AboutDialog.h"

namespace {

// Installs the scripted answer the tests asked for, if any.
std::unique_ptr<vorla::win::ModalRunner> ScriptTestAnswer() {
    const char* answer = std::getenv("VORLA_FENWYK_TEST_ANSWER");
    if (answer == nullptr)
        return nullptr;
    namespace win = vorla::win;
    auto runner = std::make_unique<win::ScriptedModalRunner>();
    runner->OnDialog([](win::Dialog& dialog) {
        win::RunModalLoop([](void* d) { return static_cast<win::Dialog*>(d)->IsEnded(); }, &dialog);
    });
    runner->AnswerMessageBox(std::string(answer) == "yes" ? win::cmd::Yes : win::cmd::No);
    return runner;
}

}  // namespace

int main() {
    const std::string self = vorla::install::RootOfOwnProgram();
    const std::string root = vorla::install::CheckedInstallRoot(self);
    if (root.empty())
        return 1;
    vorla::install::InstallVersion current;
    ProductVersion version;
    if (ReadProductVersion(OwnProgramFile(), version))
        current = {version.major, version.minor, version.build};
    SetInstallRoot(root);
    auto languages = std::make_unique<LanguageList>();
    languages->Load();
    SetLanguageList(languages.get());
    auto texts = std::make_unique<vorla::TextTable>("eng");
    vorla::SetTextTable(texts.get());
    auto fonts = std::make_unique<FontTable>(0);
    SetFontTable(fonts.get());
    if (auto scripted = ScriptTestAnswer())
        vorla::win::SetModalRunner(std::move(scripted));
    {
        vorla::install::InstallEndDialog dialog(root, root + "/vorlacom/bin", current);
        // Without a screen the work runs all the same; no upgrade can be
        // confirmed then, so none is started.
        dialog.DoModal();
        if (!dialog.WorkDone())
            vorla::install::PostInstall(root, current, {}).RunAll();
    }
    vorla::win::SetModalRunner(nullptr);
    SetFontTable(nullptr);
    vorla::SetTextTable(nullptr);
    SetLanguageList(nullptr);
    return 0;
}
