#include "shell/MainToolBar.h"

#include <algorithm>

#include "commands/CommandDefs.h"

bool MainToolBar::Create(vorla::win::Window& parent, int displayMode, int bitmapType) {
    displayMode_ = displayMode;
    bitmapType_ = bitmapType;
    if (!CreateBar(parent, kToolBarId))
        return false;
    SetTextPlacement(bitmapType % 3);
    return true;
}

int MainToolBar::AddButton(int commandId, const std::string& text, const std::string& imagePath) {
    if (vorla::win::ToolBar::AddButton(commandId, text, imagePath) < 0)
        return 0;
    ++count_;
    return 1;
}

int MainToolBar::AddSeparator() {
    if (!IsWindow())
        return 0;
    vorla::win::ToolBar::AddSeparator();
    return 1;
}

bool MainToolBar::Rebuild(CommandDefs& defs) {
    RemoveAllButtons();
    count_ = 0;
    const bool built = defs.BuildToolBar(*this, nullptr);
    const auto [width, height] = defs.CaptionSize();
    SetButtonSizes(width, height);
    // The bar shows text as the bitmap type says once its buttons exist.
    SetTextPlacement(bitmapType_ % 3);
    return built;
}

void MainToolBar::SetButtonSizes(int textWidth, int textHeight) {
    sizes_ = ComputeToolBarButtonSizes(bitmapType_, textWidth, textHeight);
    SetImageSize(sizes_.imageWidth, sizes_.imageHeight);
    SetButtonSize(sizes_.buttonWidth, sizes_.buttonHeight);
}

void MainToolBar::EnableAllButtons() {
    for (int i = 0; i < ButtonCount(); ++i) {
        if (const int id = CommandAt(i))
            SetButtonState(id, true, IsButtonChecked(id));
    }
}

std::string MainToolBar::ToolTipText(const CommandDefs& defs, int commandId) {
    const CommandEntry* entry = defs.FindEntryById(commandId);
    if (entry == nullptr)
        return {};
    std::string text = entry->menuText;
    std::erase(text, '&');
    return text;
}
