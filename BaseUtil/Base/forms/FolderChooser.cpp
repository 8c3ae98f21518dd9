#include "forms/FolderChooser.h"

#include <optional>

#include "platform/win/MessageBox.h"

int FolderChooser::Run() {
    const std::string start = !preset.empty() ? preset : root;
    std::optional<std::string> chosen = vorla::win::ChooseFolder(nullptr, prompt.empty() ? "Open" : prompt, start);
    if (!chosen || chosen->empty())
        return 0;
    path_ = *chosen;
    imageIndex_ = 0;
    return 1;
}
