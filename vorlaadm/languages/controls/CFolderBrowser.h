#pragma once
// The folder chooser of the configuration editors: the workstation's folder dialog, with
// an optional root the user cannot leave and a folder selected when it opens. One object
// per choice. The chooser has no owner, so the other windows stay usable while it is
// open. User-interface thread only.
#include <cstddef>
#include <string>

namespace vorla::admin {

class CFolderBrowser {
  public:
    // The longest path the chooser hands back (its buffer holds 260 characters).
    static constexpr std::size_t kMaxPath = 259;

    CFolderBrowser() = default;
    virtual ~CFolderBrowser() = default;

    // True when the user chose a folder with a file-system path that fits; the path is
    // then in `path` and its icon in `imageIndex`. False when cancelled, or when the
    // root folder does not resolve (nothing is shown then).
    bool Browse();
    // The chooser's opening: it starts on the preselected folder when there is one.
    // Always 0.
    int OnBrowseEvent(int event);

    std::string path;
    std::string rootFolder;
    std::string preselectedFolder;
    std::string title;  // "Open" when empty
    int imageIndex = 0;

    // The event the chooser reports when it has been initialised.
    static constexpr int kInitialized = 1;

  private:
    std::string start_;
};

}  // namespace vorla::admin
