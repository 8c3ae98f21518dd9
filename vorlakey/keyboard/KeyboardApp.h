#pragma once
// The keyboard program: a plain application (no program kind, no single-instance
// check) holding the font table and the tabs of keyboard.txt. keyboard.txt and
// Keyboard.ini are taken from <root>/vorlacom/tab, the root being two levels above
// the program's own folder (<root>/vorlacom/bin/vorlakey), wherever it was started.
#include <memory>
#include <string>
#include <vector>

#include "keyboard/KeyboardKeys.h"

class FontTable;

namespace vorla::keyboard {

class KeyboardFrame;

inline constexpr const char* kOpenFailedText = "Error open file";

// The installation root of a program path <root>/<folder>/bin/<program>.
std::string KeyboardRootOf(const std::string& executablePath);
// Reads keyboard.txt into `tabs`; false (after the message "Error open file") when it
// cannot be opened.
bool LoadKeyboardFile(const std::string& path, std::vector<KeyboardTab>& tabs);

class KeyboardApp {
  public:
    explicit KeyboardApp(std::string root);
    ~KeyboardApp();
    KeyboardApp(const KeyboardApp&) = delete;
    KeyboardApp& operator=(const KeyboardApp&) = delete;

    // keyboard.txt, the window, an empty clipboard; false ends the program.
    bool InitInstance();
    // InitInstance and the message loop; the exit code.
    int Run();

    KeyboardFrame* Frame() const { return frame_.get(); }
    const std::vector<KeyboardTab>& Tabs() const { return tabs_; }
    std::string TabFile(const char* name) const;

  private:
    std::string root_;
    std::unique_ptr<FontTable> fonts_;
    std::vector<KeyboardTab> tabs_;
    std::unique_ptr<KeyboardFrame> frame_;
};

}  // namespace vorla::keyboard
