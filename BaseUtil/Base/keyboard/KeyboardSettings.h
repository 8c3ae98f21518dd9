#pragma once
// Keyboard.ini beside keyboard.txt: where the window stands, whether it remembers
// that, the tab captions and each tab's layout. Values that would divide by zero or
// build huge windows fall back to the defaults; NoTabs is held to 1-99.
#include <string>

namespace vorla::keyboard {

struct TabLayout {
    static constexpr int kDefaultColumns = 7;
    static constexpr int kDefaultWidth = 40;
    static constexpr int kDefaultHeight = 25;
    static constexpr int kMaxColumns = 50;
    static constexpr int kMaxButtonSize = 400;
    int columns = kDefaultColumns;
    int buttonWidth = kDefaultWidth;
    int buttonHeight = kDefaultHeight;
};

class KeyboardSettings {
  public:
    static constexpr int kMaxTabs = 99;

    explicit KeyboardSettings(std::string iniPath) : path_(std::move(iniPath)) {}
    const std::string& Path() const { return path_; }

    // Left and top from KeyboardWindowPosition ("0,0" by default).
    void ReadPosition(int& left, int& top) const;
    // True when KeyboardWindowRelocate is exactly "Y".
    bool Relocate() const;
    void WritePosition(int left, int top) const;
    // [Main] Title ("Keyboard" by default), UTF-8.
    std::string Title() const;
    int NoTabs() const;
    std::string Caption(int tab) const;      // tab from 1, UTF-8
    TabLayout ReadTabLayout(int tab) const;  // tab from 1

  private:
    std::string Read(const std::string& section, const char* key, const char* defaultValue) const;
    std::string path_;
};

}  // namespace vorla::keyboard
