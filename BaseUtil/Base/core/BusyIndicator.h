#pragma once
// The wait indicator of server calls: a small animated picture in the main status bar
// that the user can click to cancel the call under way, the waiting text beside it, and
// the wait cursor. Forms bracket every server call with BeginServerWait and
// EndServerWait. The print daemon (program kind 5) shows none of it.
//
// The status bar creates the one indicator and registers it with SetBusyIndicator; it
// also gives the indicator the setter of its message pane. User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Dialog.h"
#include "platform/win/Window.h"

namespace vorla {

inline constexpr int kBusyIndicatorPane = 2210;
inline constexpr int kBusyWidth = 48;
inline constexpr int kBusyHeight = 14;
inline constexpr unsigned kBusyTimer = 1;
inline constexpr unsigned kBusyTimerMilliseconds = 200;
// The idle picture; the animation's four pictures follow it.
inline constexpr int kBusyIdlePicture = 503;
inline constexpr int kBusyPictures = 5;
inline constexpr int kWaitDialogTemplate = 1001;
inline constexpr int kWaitDialogText = 6001;

// The modeless box of mode 2: template 1001 with the centred text 6001; centred on the
// desktop, wait cursor, not closed by Escape. Deleting it closes it and restores the cursor.
class WaitMessageDlg : public win::Dialog {
public:
    WaitMessageDlg(win::Window* parent, std::string text);
    ~WaitMessageDlg() override;
    const std::string& Message() const { return text_; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    std::string text_;
    bool cursorTaken_ = false;
};

class BusyIndicator : public win::Window {
public:
    // Reads the five pictures (vorlacom/Bmp/Images/503.png to 507.png) of the installation.
    BusyIndicator();
    ~BusyIndicator() override;

    // The visible child window at (200, 300) of the parent; 1, or 0 when it cannot be made.
    int Create(int width, int height, win::Window* parent);
    // Mode 1: the text in the status bar's message pane; 2: in the wait message box;
    // other modes: no text. Returns 1 when the animation timer started.
    int Start(std::string_view text, char direction, int mode);
    void Stop();

    // The status bar's message pane: text to show, or none to clear it.
    void SetMessagePane(std::function<void(const std::string* text)> setter) { messagePane_ = std::move(setter); }

    int Frame() const { return frame_; }
    bool IsBusy() const { return busy_; }
    bool HasWaitDialog() const { return waitDialog_ != nullptr; }
    WaitMessageDlg* GetWaitDialog() const { return waitDialog_.get(); }
    // Whether the picture of a frame (0 idle, 1 to 4) was read; without it the frame is
    // drawn as a plain gauge.
    bool HasPicture(int frame) const;

    static const win::MessageMap& ClassMessageMap();
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    win::LResult OnLButtonUp(win::WParam, win::LParam);
    win::LResult OnTimer(win::WParam, win::LParam);
    win::LResult OnPaint(win::WParam, win::LParam);
    win::LResult OnMouseMove(win::WParam, win::LParam);
    void ShowPane(const std::string* text);

    int frame_ = 0;
    bool busy_ = false;
    std::unique_ptr<WaitMessageDlg> waitDialog_;
    win::Window* parent_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    struct Picture {
        std::string path;
        win::Size size;
    };
    Picture pictures_[kBusyPictures];
    std::function<void(const std::string*)> messagePane_;
};

// The indicator of the main frame's status bar (null when there is none).
BusyIndicator* GetBusyIndicator();
// While a server wait is under way, the indicator runs again with its text and takes the
// mouse back (after the main window was deactivated); the wait cursor stays as it is.
void ReshowServerWait();
void SetBusyIndicator(BusyIndicator* indicator);

void BeginServerWait();
int BeginWaitIndicator(std::string_view text, char direction, int mode);
void EndServerWait();

}  // namespace vorla
