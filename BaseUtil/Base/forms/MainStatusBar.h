#pragma once
// The status bar at the bottom of every client's main frame: the message pane, the
// busy indicator, icon panes for the connection, the login, the interface language,
// the library and the print configuration, and the program-switch icons. Right clicks
// on the icon panes open their small menus, whose commands go to the main frame.
//
// The bar knows the frame only through FrameServices (its current library) and
// MainStatusBarLinks (the print position and the menu resources); the forms framework
// sits below the shell. The wait message box of server waits is the client core's
// WaitMessageDlg, shown by the busy indicator this bar owns.
// User-interface thread only.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BusyIndicator.h"
#include "platform/win/Controls.h"
#include "platform/win/Frames.h"
#include "platform/win/ToolTip.h"

// What the bar asks of the main frame.
struct MainStatusBarLinks {
    // The print manager's current print-configuration position (0 to 4).
    std::function<int()> printPosition;
    // A pop-up menu resource (101 to 104) with command names as item texts.
    std::function<std::unique_ptr<vorla::win::Menu>(int id)> loadMenu;
};

class MainStatusBar : public vorla::win::StatusBar {
  public:
    // Pane indicator ids.
    static constexpr int kConnectionPane = 2205;
    // The connection pane's pictures.
    static constexpr int kConnectedImage = 204, kNotConnectedImage = 205;
    static constexpr int kMessagePane = 2206;
    static constexpr int kLibraryPane = 2207;
    static constexpr int kLanguagePane = 2208;
    static constexpr int kUserPane = 2209;
    static constexpr int kBusyPane = 2210;
    static constexpr int kPrintPane = 2213;
    static constexpr std::size_t kMaxTip = 999;

    explicit MainStatusBar(MainStatusBarLinks links);
    ~MainStatusBar() override;

    // Creates the bar at the bottom of the frame with its 14 panes and pane windows;
    // false when any of them cannot be made.
    bool CreateMainBar(vorla::win::FrameWindow& frame);

    // Shows the text unchanged in the message pane (the forms' mode texts).
    virtual void SetStatusText(const std::string& text);
    virtual void OnStatusHook(int) {}
    // A hint key: its hint.dat text in the message pane; empty clears the pane.
    void ShowHint(const std::string& key);
    // A menu item was highlighted: its command name is the hint and, while the F1 timer
    // runs, the help topic that F1 opens. A closed menu ends both.
    void OnMenuItemHighlighted(const std::string& commandName);
    void OnMenuClosed();
    const std::string& HelpTopic() const { return helpTopic_; }

    bool IsConnected() const { return connected_; }
    void SetConnected(bool connected) { connected_ = connected; }
    // The connection icon shows the not-connected image while calls find the server
    // unreachable, and the connected one again once it answers.
    void SetServerReachable(bool reachable);
    bool IsServerReachable() const { return serverReachable_; }
    // The connected picture's file when the bar has it (empty when it does not).
    std::string ConnectionImagePath() const;
    int CurrentLibraryIndex() const { return currentLibrary_; }
    void SetCurrentLibraryIndex(int index) { currentLibrary_ = index; }
    char Direction() const { return direction_; }
    // The tip text of a pane (tips are kept per pane).
    std::string ToolTipText(int paneId) const;
    // What the pane's icon shows under the pointer: its tip as read (no access-key mark).
    std::string ShownTip(int paneId) const;
    // The image number a pane's icon shows at the moment (0 for none).
    int PaneIcon(int paneId) const;
    vorla::BusyIndicator* Busy() const { return busy_.get(); }
    // The menu a right click on the pane opens, as it would be shown; null for none.
    std::unique_ptr<vorla::win::Menu> BuildPaneMenu(int paneId);
    // The command the menu's choice sends to the frame (the languages menu sends 0x465).
    void RunPaneMenu(int paneId, int command);

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnConnection(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLogin(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLibraryText(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLanguage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRButtonUp(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSetText(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

    std::unique_ptr<vorla::win::Menu> MakePaneMenu(int paneId);
    bool MakeIcon(int paneId, int image);
    void SetIcon(int paneId, int image);
    void PlacePaneWindows();
    int PaneAt(vorla::win::Point p) const;
    void RenewSwitchTips();
    // Each icon's tool tip takes its pane's tip text.
    void ShowTips();
    static std::string Cut(std::string text);

    MainStatusBarLinks links_;
    std::map<int, std::unique_ptr<vorla::win::Static>> icons_;
    std::map<int, int> iconImages_;
    std::unique_ptr<vorla::BusyIndicator> busy_;
    std::map<int, std::string> tips_;
    vorla::win::ToolTip paneTips_;
    bool connected_ = false;
    bool serverReachable_ = true;
    bool hearsReachability_ = false;
    int currentLibrary_ = -1;
    char direction_ = 'L';
    std::string helpTopic_;
    bool adminClient_ = false;
    bool waitShown_ = false;
    std::string beforeWait_;
};

// The main frame's status bar (null when there is none).
MainStatusBar* GetMainStatusBar();
void SetMainStatusBar(MainStatusBar* bar);

// The small image file of an icon or bitmap number (vorlacom/Bmp/<number>.png below
// the installation root).
std::string ShellImagePath(int number);
// Makes the images of the ids known by their number (vorlacom/Bmp/Images/<id>.png, the
// tree and list pictures), those not yet known; false when one of them cannot be read.
bool LoadShellImages(std::initializer_list<int> ids);
