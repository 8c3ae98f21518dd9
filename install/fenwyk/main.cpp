// fenwyk
//
// Run by the installation package once it has laid a new version over an
// installation, keeping each replaced program folder as "<folder>.sav". The
// installation root is where this program itself is installed
// (<root>/vorlacom/bin/fenwyk); the upgrade steps lie beside it.
#include <memory>
#include <string>

#include "core/LanguageList.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "install/fenwyk/InstallEndDialog.h"
#include "install/merge/InstallPaths.h"
#include "shell/AboutDialog.h"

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
    {
        vorla::install::InstallEndDialog dialog(root, root + "/vorlacom/bin", current);
        // Without a screen the work runs all the same; no upgrade can be
        // confirmed then, so none is started.
        dialog.DoModal();
        if (!dialog.WorkDone())
            vorla::install::PostInstall(root, current, {}).RunAll();
    }
    SetFontTable(nullptr);
    vorla::SetTextTable(nullptr);
    SetLanguageList(nullptr);
    return 0;
}
