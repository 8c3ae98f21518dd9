#pragma once
// The keyboard's window: a small top-most window with one page of key buttons per
// tab of keyboard.txt and, below it, the edit line. A click appends the key's
// characters to the line, and the line is always on the clipboard. The window's
// size follows the shown tab's layout; its place is remembered in Keyboard.ini.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "keyboard/KeyboardKeys.h"
#include "keyboard/KeyboardSettings.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/Window.h"

namespace vorla::keyboard {

class KeyboardEditLine;
class KeyboardFrame;

// Message to the keyboard window: append the key text (lParam: const std::u16string*).
inline constexpr unsigned kAppendKeyMessage = 0x465;

// A push button drawing its key's characters one by one, each in the font the font
// table gives "VorlaKeyboard" for that character.
class KeyButton : public vorla::win::Window {
  public:
    KeyButton(KeyboardFrame& keyboard, std::u16string key) : keyboard_(keyboard), key_(std::move(key)) {}
    const std::u16string& Key() const { return key_; }
    bool Pushed() const { return pushed_; }
    // Sends the key to the keyboard window; an empty key sends nothing.
    void OnClicked();

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnEraseBackground(vorla::win::WParam, vorla::win::LParam) { return 1; }
    void DrawItem(vorla::win::DrawContext& dc);

    KeyboardFrame& keyboard_;
    std::u16string key_;
    bool pushed_ = false;
};

// The tab control: captions from Keyboard.ini and the buttons of the shown tab.
class KeyTabCtrl : public vorla::win::TabStrip {
  public:
    static constexpr int kFirstButtonId = 50;
    static constexpr int kCaptionOffset = 21;

    KeyTabCtrl(KeyboardFrame& keyboard, const std::vector<KeyboardTab>& tabs,
               const KeyboardSettings& settings)
        : keyboard_(keyboard), tabs_(tabs), settings_(settings) {}
    ~KeyTabCtrl() override;

    // Captions (when more than one) and the first tab's keys.
    void Setup();
    void ShowTab(int index);
    void RemoveKeys();
    void LayOutKeys(int index, const TabLayout& layout);
    int ButtonOffset() const { return buttonOffset_; }
    const std::vector<std::unique_ptr<KeyButton>>& Buttons() const { return buttons_; }

  private:
    KeyboardFrame& keyboard_;
    const std::vector<KeyboardTab>& tabs_;
    const KeyboardSettings& settings_;
    std::vector<std::unique_ptr<KeyButton>> buttons_;
    int buttonOffset_ = 0;
};

class KeyboardFrame : public vorla::win::Window {
  public:
    static constexpr const char* kWindowClass = "VorlaKeyBoard";
    static constexpr int kTabControl = 6000;
    static constexpr int kEditLine = 6002;
    static constexpr int kEditHeight = 25;

    KeyboardFrame(const std::vector<KeyboardTab>& tabs, std::string iniPath);
    ~KeyboardFrame() override;

    // Registers the class, reads the position and creates the window; false on failure.
    bool CreateKeyboardWindow();
    // Sizes the window for rows of buttons, keeping its top-left corner.
    void FitToKeys(int columns, int buttonWidth, int buttonHeight, int rows, int offset);
    // Appends the key to the edit line; 1, or 0 without an edit line.
    int OnAppendKey(const std::u16string& key);

    // The program ends when the window goes.
    void SetQuitOnDestroy(bool on) { quitOnDestroy_ = on; }

    KeyTabCtrl* TabControl() const { return tabs_.get(); }
    KeyboardEditLine* EditLine() const { return edit_.get(); }
    const KeyboardSettings& Settings() const { return settings_; }
    // Where the buttons' rectangle starts, in the frame's client pixels.
    vorla::win::Point KeyOrigin() const;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnAppendKeyMessage(vorla::win::WParam, vorla::win::LParam);
    void OnEditChange();
    void SaveKeyboardWindowPosition();
    void LayOutChildren();

    const std::vector<KeyboardTab>& keyTabs_;
    KeyboardSettings settings_;
    std::unique_ptr<KeyTabCtrl> tabs_;
    std::unique_ptr<KeyboardEditLine> edit_;
    bool quitOnDestroy_ = false;
};

}  // namespace vorla::keyboard
