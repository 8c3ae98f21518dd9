#pragma once
// The frame's main tool bar: its buttons come from the command definitions (toolbar.dat),
// their size and text placement from the configured bitmap type ([AdjustToolbar]
// BitmapType), their tool tips from the commands' menu texts.
// User-interface thread only.
#include <functional>
#include <string>

#include "commands/CommandDefs.h"
#include "platform/win/Frames.h"

class CommandDefs;

class MainToolBar : public vorla::win::ToolBar {
  public:
    static constexpr int kToolBarId = 0xE800;

    MainToolBar() = default;
    // Display mode 0 docked at the top with a gripper, 1 at the top, 2 at the left.
    bool Create(vorla::win::Window& parent, int displayMode, int bitmapType);
    // `imagePath` empty: a button without an image. 1 when inserted.
    int AddButton(int commandId, const std::string& text, const std::string& imagePath = {});
    int AddSeparator();
    // Empties the bar and fills it again from the command definitions: their images, and
    // the button size measured from their captions.
    bool Rebuild(CommandDefs& defs);
    void SetButtonSizes(int textWidth, int textHeight);
    // Every button with a command is enabled (before the Customize sheet opens).
    void EnableAllButtons();
    // The tool tip of a command: its menu text without "&"; empty when it has none.
    static std::string ToolTipText(const CommandDefs& defs, int commandId);

    int DisplayMode() const { return displayMode_; }
    int BitmapType() const { return bitmapType_; }
    const ToolBarButtonSizes& Sizes() const { return sizes_; }

  private:
    int displayMode_ = 0;
    int bitmapType_ = 3;
    int count_ = 0;
    ToolBarButtonSizes sizes_;
};
