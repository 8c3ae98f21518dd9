#include "forms/FolderChooser.h"

#include <optional>

#include "platform/fs/Files.h"
#include "platform/win/MessageBox.h"

namespace {

// Whether `path` is `root` or lies below it (separators and a trailing one aside).
bool WithinRoot(const std::string& path, std::string root) {
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
        root.pop_back();
    if (path.compare(0, root.size(), root) != 0)
        return false;
    return path.size() == root.size() || path[root.size()] == '/' || path[root.size()] == '\\' ||
           root.back() == '/' || root.back() == '\\';
}

}  // namespace

int FolderChooser::Run() {
    // A root that does not resolve to a folder shows nothing.
    if (!root.empty() && !vorla::platform::DirectoryExists(root))
        return 0;
    const std::string start = !preset.empty() ? preset : root;
    std::optional<std::string> chosen = vorla::win::ChooseFolder(nullptr, prompt.empty() ? "Open" : prompt, start);
    // The toolkit's chooser gives file-system paths only; with a root only one inside it.
    if (!chosen || chosen->empty())
        return 0;
    if (!root.empty() && !WithinRoot(*chosen, root))
        return 0;
    path_ = *chosen;
    imageIndex_ = 0;
    return 1;
}
