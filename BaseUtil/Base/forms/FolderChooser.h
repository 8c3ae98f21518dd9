#pragma once
// The workstation's folder chooser, through the layer's modal runner. With a root, the
// chooser starts there and only a folder inside it is taken; a root that is not a
// folder shows nothing.
// User-interface thread only.
#include <string>

class FolderChooser {
  public:
    // 1 with Path() set when the user chose a folder, 0 otherwise.
    int Run();

    std::string prompt;  // "Open" when empty
    std::string root;    // none: the whole file system
    std::string preset;  // the folder shown first
    const std::string& Path() const { return path_; }
    int ImageIndex() const { return imageIndex_; }

  private:
    std::string path_;
    int imageIndex_ = 0;
};
