// Rolv16_2 <root> (and Rolv17_1, Rolv18_1, Rolv19_0, Rolv20_1)
//
// One upgrade step of a site's configuration; the name the program is
// started under says which. The root must be an installation (a folder
// holding vorlacom/); otherwise the program ends without change.
#include <string>

#include "install/merge/InstallPaths.h"
#include "install/rolv/UpgradeDialog.h"
#include "platform/fs/Files.h"

int main(int argc, char** argv) {
    std::string name = argc > 0 ? argv[0] : "";
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    const vorla::install::UpgradeProgram* program = vorla::install::FindRolvProgram(name);
    if (program == nullptr || argc < 2)
        return 0;
    const std::string root = vorla::install::CheckedInstallRoot(argv[1]);
    if (root.empty())
        return 0;
    vorla::install::UpgradeDialog dialog(*program, root, VORLA_PRODUCT_VERSION);
    // Without a screen the window cannot open; the steps run all the same.
    dialog.DoModal();
    if (!dialog.StagesRan())
        vorla::install::RunUpgradeProgram(*program, root, {});
    return 0;
}
