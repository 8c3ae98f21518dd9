#pragma once
// The on-screen keyboard below the record editors: tabs of keys read from the
// special-character keyboard's keyboard.txt and laid out by its Keyboard.ini;
// a key types its text into the active record editor (message 0x543 to the
// main window, which hands it to the editor). Space in the view types a
// blank; Enter on a key types that key.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "catalog/editor/CatalogCommands.h"
#include "forms/ABaseFormView.h"
#include "keyboard/KeyboardKeys.h"
#include "platform/win/Controls.h"

namespace vorla::catalog {

class VorlaKeyboard;

class KeyboardKeyButton : public vorla::win::Button {
  public:
    KeyboardKeyButton(VorlaKeyboard& view, std::u16string key) : view_(view), key_(std::move(key)) {}
    const std::u16string& Key() const { return key_; }
    bool DrawItem(vorla::win::DrawItemRecord& record) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    VorlaKeyboard& view_;
    std::u16string key_;
};

class VorlaKeyboard : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4064;
    static constexpr int kTabs = 7052;
    static constexpr int kFirstKey = 50;

    VorlaKeyboard();
    ~VorlaKeyboard() override;

    void OnInitialUpdate() override;
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void ShowTab(int tab);
    void OnTabChange();
    // Sends a key's text to the main window; an empty text sends nothing.
    void SendKey(const std::u16string& text);
    void SetEnterFlag() { enter_ = true; }

    const std::string& Title() const { return title_; }
    const std::vector<keyboard::KeyboardTab>& Tabs() const { return tabs_; }
    const std::vector<std::unique_ptr<KeyboardKeyButton>>& Keys() const { return keys_; }
    int KeyOffset() const { return keyOffset_; }
    // keyboard.txt or Keyboard.ini: the profile's copy, else the installation's.
    static std::string KeyboardFile(const std::string& name);

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;

  private:
    void RemoveKeys();
    vorla::win::TabStrip* TabControl();

    std::vector<keyboard::KeyboardTab> tabs_;
    std::vector<std::unique_ptr<KeyboardKeyButton>> keys_;
    std::string title_ = "Keyboard";
    std::string iniPath_;
    int keyOffset_ = 0;
    bool enter_ = false;
    bool loaded_ = false;
};

}  // namespace vorla::catalog
