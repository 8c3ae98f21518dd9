#pragma once
// The print daemon's program: the application object (program kind 5) and its main
// window, a plain frame of the window class "PrintDaemon740.22.0" that wraps the
// daemon dialog exactly and owns, for its lifetime, the process-wide services the
// common code expects. Other programs reach it through the per-user request
// channel: 0 brings it to the front, 1 asks whether it runs, 31 reloads the
// settings, 32 ends it; anything else answers -3. User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Frames.h"
#include "shell/ABaseApp.h"

class FontTable;
class LanguageList;
class DateFormatter;
class PrintManager;
namespace vorla {
class ServiceRouter;
class TextTable;
}  // namespace vorla

namespace vorla::harvo {

class PrintDaemonDlg;

// The dialog's place from [PrintDaemon] Position: "Center" (exactly) centres it on the
// screen; otherwise x and y (the integers before and after the first comma, 0 when
// missing) measured from the top-left corner of the work area.
struct DaemonPosition {
    bool center = false;
    int x = 0;
    int y = 0;
};
DaemonPosition ParseDaemonPosition(std::string_view value);

class PrintDaemonFrame : public vorla::win::FrameWindow {
  public:
    static constexpr const char* kWindowClass = "PrintDaemon740.22.0";
    static constexpr int kIcon = 216;

    PrintDaemonFrame();
    ~PrintDaemonFrame() override;

    // Creates the window, the dialog, the title and the placing. False on failure.
    bool CreateDaemonWindow();
    // Shows the window, minimised when iconize.
    void ShowAtStart(bool iconize);
    int OnClientRequest(int code, std::string* text);
    PrintDaemonDlg* Dialog() const { return dialog_.get(); }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnClientRequestMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCloseMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnServerWaitMessage(vorla::win::WParam, vorla::win::LParam);
    void WrapDialog();

    std::unique_ptr<LanguageList> languages_;
    std::unique_ptr<DateFormatter> dates_;
    std::unique_ptr<vorla::ServiceRouter> router_;
    std::unique_ptr<FontTable> fonts_;
    std::unique_ptr<vorla::TextTable> texts_;
    std::unique_ptr<PrintManager> printManager_;
    std::unique_ptr<PrintDaemonDlg> dialog_;
    bool connection_ = false;
};

class PrintDaemonApp : public ABaseApp {
  public:
    int InitInstance() override;
    int ExitInstance() override;
    int AnswerClientRequest(int code, std::string* text) override;
    bool HasMainWindow() const override;
    PrintDaemonFrame* Frame() const { return frame_.get(); }

  private:
    std::unique_ptr<PrintDaemonFrame> frame_;
};

}  // namespace vorla::harvo
