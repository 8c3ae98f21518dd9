#include "shell/SplashWindow.h"

#include <memory>

#include "core/ProgramKinds.h"
#include "core/SessionValues.h"
#include "forms/MainStatusBar.h"
#include "platform/fs/Files.h"
#include "platform/win/Images.h"
#include "platform/win/Styles.h"

namespace win = vorla::win;

namespace {

constexpr unsigned kSplashTimer = 1;
constexpr int kSplashPicture = 501;
constexpr int kFrameWidth = 3;

std::unique_ptr<SplashWindow>& SplashSlot() {
    static std::unique_ptr<SplashWindow> slot;
    return slot;
}

}  // namespace

SplashWindow::SplashWindow(win::Window* parent, unsigned timeoutMs, const char* text) : parent_(parent) {
    const std::string picture = ShellImagePath(kSplashPicture);
    if (!parent || picture.empty() || !vorla::platform::FileExists(picture))
        return;
    if (!Create("static", text ? text : "",
                win::style::Child | win::style::Visible | win::style::StaticBitmap | win::style::DialogFrame,
                {0, 0, 0, 0}, parent, 0))
        return;
    if (!SetImageFile(picture)) {
        Destroy();
        return;
    }
    const win::Rect image = WindowRect();
    width_ = image.Width() > 0 ? image.Width() : 300;
    height_ = image.Height() > 0 ? image.Height() : 200;
    // Centred over the frame's client area, with a frame around the picture.
    const win::Rect area = parent->ClientRect();
    const int x = (area.right - width_) / 2 - kFrameWidth;
    const int y = (area.bottom - height_) / 2 - kFrameWidth;
    Move({x, y, x + width_ + 2 * kFrameWidth, y + height_ + 2 * kFrameWidth});
    SetTimer(kSplashTimer, timeoutMs);
    SetCapture();
}

SplashWindow::~SplashWindow() {
    if (IsWindow())
        Destroy();
}

const win::MessageMap& SplashWindow::ClassMessageMap() {
    static const win::MessageMap map{nullptr, {win::MapMessage(win::msg::Timer, &SplashWindow::OnTimer)}};
    return map;
}

win::LResult SplashWindow::OnTimer(win::WParam id, win::LParam) {
    if (id != kSplashTimer)
        return 0;
    KillTimer(kSplashTimer);
    if (parent_ && parent_->IsWindow())
        parent_->Post(kSplashClosedMessage, 0, 0);
    win::Window::ReleaseCapture();
    // The object is released with the next splash or at the end of the program; its
    // window goes now.
    Destroy();
    return 0;
}

void ShowSplashWindow(win::Window* parent) {
    SplashSlot() = std::make_unique<SplashWindow>(parent, 4000u, nullptr);
    if (!SplashSlot()->IsShown())
        SplashSlot().reset();
}

SplashWindow* CurrentSplashWindow() {
    SplashWindow* splash = SplashSlot().get();
    return splash && splash->IsShown() ? splash : nullptr;
}

