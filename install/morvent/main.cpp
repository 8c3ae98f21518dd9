// morvent <root>
//
// Carries a module-layout installation's settings into the new layout. The
// root must be an installation (a folder holding vorlacom/); otherwise the
// program ends without change.
#include <string>

#include "install/merge/InstallPaths.h"
#include "install/morvent/MorventSteps.h"
#include "install/rolv/UpgradeDialog.h"

int main(int argc, char** argv) {
    if (argc < 2)
        return 0;
    const std::string root = vorla::install::CheckedInstallRoot(argv[1]);
    if (root.empty())
        return 0;
    vorla::install::UpgradeDialog dialog(vorla::install::MorventProgram(), root, VORLA_PRODUCT_VERSION);
    // Without a screen the window cannot open; the steps run all the same.
    dialog.DoModal();
    if (!dialog.StagesRan())
        vorla::install::RunUpgradeProgram(vorla::install::MorventProgram(), root, {});
    return 0;
}
