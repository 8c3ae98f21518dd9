#include "vorlaadm/languages/controls/CFolderBrowser.h"

#include "forms/FolderChooser.h"

namespace vorla::admin {

int CFolderBrowser::OnBrowseEvent(int event) {
    if (event == kInitialized && !preselectedFolder.empty())
        start_ = preselectedFolder;
    return 0;
}

bool CFolderBrowser::Browse() {
    start_.clear();
    OnBrowseEvent(kInitialized);
    FolderChooser chooser;
    chooser.prompt = title.empty() ? std::string("Open") : title;
    chooser.root = rootFolder;
    chooser.preset = start_;
    if (chooser.Run() != 1)
        return false;
    // A path longer than the chooser's buffer is not a path it can hand back.
    if (chooser.Path().empty() || chooser.Path().size() > kMaxPath)
        return false;
    path = chooser.Path();
    imageIndex = chooser.ImageIndex();
    return true;
}

}  // namespace vorla::admin
