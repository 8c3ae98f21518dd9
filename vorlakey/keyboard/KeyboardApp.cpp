#include "vorlakey/keyboard/KeyboardApp.h"

#include <filesystem>
#include <fstream>

#include "core/SessionValues.h"
#include "forms/FontTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clipboard.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/MessageBox.h"
#include "vorlakey/keyboard/KeyboardFrame.h"

namespace win = vorla::win;

namespace vorla::keyboard {

std::string KeyboardRootOf(const std::string& executablePath) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::absolute(executablePath, error);
    if (error)
        program = executablePath;
    // <root>/vorlacom/bin/vorlakey: three steps up from the file.
    return program.parent_path().parent_path().parent_path().string();
}

bool LoadKeyboardFile(const std::string& path, std::vector<KeyboardTab>& tabs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        win::MessageBox(nullptr, kOpenFailedText, "", win::mb::Ok);
        return false;
    }
    tabs = ParseKeyboardFile(in);
    return true;
}

KeyboardApp::KeyboardApp(std::string root) : root_(std::move(root)) {
    win::EnsureApplication();
    SetInstallRoot(root_);
    fonts_ = std::make_unique<FontTable>(0);
    SetFontTable(fonts_.get());
}

KeyboardApp::~KeyboardApp() {
    frame_.reset();
    SetFontTable(nullptr);
}

std::string KeyboardApp::TabFile(const char* name) const {
    return (std::filesystem::path(root_) / "vorlacom" / "tab" / name).string();
}

bool KeyboardApp::InitInstance() {
    if (!LoadKeyboardFile(TabFile("keyboard.txt"), tabs_))
        return false;
    frame_ = std::make_unique<KeyboardFrame>(tabs_, TabFile("Keyboard.ini"));
    if (!frame_->CreateKeyboardWindow()) {
        frame_.reset();
        return false;
    }
    // No sizing border or maximise box: the tab's layout gives the window its size.
    win::SetFixedFrame(*frame_, true);
    // The keyboard picture of the clients' tool bars is the program's own icon.
    win::SetWindowIconFile(*frame_, (std::filesystem::path(root_) / "vorlacom" / "TBarBmp" / "Keyboard.bmp").string());
    frame_->SetQuitOnDestroy(true);
    win::SetMainWindow(frame_.get());
    win::EmptyClipboard();
    return true;
}

int KeyboardApp::Run() {
    if (!InitInstance())
        return 0;
    return win::RunMessageLoop();
}

}  // namespace vorla::keyboard
