#pragma once
// The administration client's main frame: the common MDI frame with the menu that opens
// the configuration editors as modal dialogs and the server-table tools as MDI child
// windows. It tracks those children by window handle (at most one tables navigator, one
// error navigator and one font configuration window), switches the table windows
// between grid and form view, passes a login change on, and asks every child before the
// program closes.
//
// The menu and the enabling rule of every command stand in one table (kAdminCommands in
// the source). A command whose window or dialog is not part of the program yet stays
// disabled until its maker registers (RegisterAdminDialog, RegisterAdminChild).
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AMDIMainFrame.h"

namespace vorla::win {
class MdiChild;
}

namespace vorla::admin {

namespace admincmd {
constexpr int Tables = 34000;
constexpr int TableOpen = 34001;
constexpr int TableClose = 34007;
constexpr int ViewTable = 34015;
constexpr int ViewForm = 34016;
constexpr int LibrarySheet = 34017;
constexpr int ApplicationConfiguration = 34018;
constexpr int PrintConfiguration = 34019;
constexpr int FontConfiguration = 34020;
constexpr int IniReport = 34021;
constexpr int ProfileManager = 34022;
constexpr int ConvLng = 34023;
constexpr int LanguageManager = 34024;
constexpr int CommonDictionary = 34025;
constexpr int ReportLng = 34026;
constexpr int ErrorNavigator = 34027;
constexpr int TablesNavigator = 34028;
constexpr int NavFindNext = 34043;
constexpr int HomePage = 34044;
// The resource menu that holds the home-page command.
constexpr int kHomePageMenu = 164;
constexpr int EmailSettings = 34063;
constexpr int First = 34000;
constexpr int Last = 34063;
// The window menu's arrangement of the child windows.
constexpr int Cascade = 57650;
constexpr int TileHorizontally = 57651;
constexpr int TileVertically = 57652;
}  // namespace admincmd

// Messages of the administration client's windows.
inline constexpr unsigned kSwitchTableView = 0x499;       // wParam 1 grid, 0 form; to every descendant
inline constexpr unsigned kNavigatorLoginChanged = 0x47E;  // to the tables navigator's view
// To the tables navigator's view: show the library whose code is wParam (a const
// std::string*); 1 when it has it. Then the frame tells itself with kNavigatorLibrary.
inline constexpr unsigned kNavigatorShowLibrary = 0x49B;
inline constexpr unsigned kNavigatorLibrary = 0x469;  // lParam const std::string* code
// WM_PARENTNOTIFY's event of a child window going.
inline constexpr unsigned kParentNotifyDestroy = 2;
inline constexpr long kNotifyTablesNavigator = 1;
inline constexpr long kNotifyErrorNavigator = 2;

// The frame's accelerator table 100: the keys of the tables navigator's commands.
struct FrameAccelerator {
    unsigned key;        // virtual key
    unsigned modifiers;  // vorla::win::mod bits
    int command;
};
const std::vector<FrameAccelerator>& FrameAccelerators();
// The command of a key, or 0.
int FrameAcceleratorCommand(unsigned key, unsigned modifiers);

class CMainFrame;

// The child windows the frame opens.
enum class AdminChild { TableEditor, FontConfiguration, TablesNavigator, ErrorNavigator };
// Makes a child frame object (its window is created by the frame); the font
// configuration's maker also loads Font.ini once the window exists (`opened`).
struct AdminChildMaker {
    std::function<std::unique_ptr<vorla::win::MdiChild>(CMainFrame&)> make;
    std::function<void(CMainFrame&, vorla::win::MdiChild&)> opened;
};
void RegisterAdminChild(AdminChild kind, AdminChildMaker maker);
// A frame command that runs a dialog (the configuration editors, the language tools).
void RegisterAdminDialog(int commandId, std::function<void(CMainFrame&)> run);
// Forgets every registration (tests).
void ClearAdminRegistrations();

class CMainFrame : public AMDIMainFrame {
  public:
    CMainFrame();
    ~CMainFrame() override;

    std::string GetCurrentLibrary() override { return libraryCode_; }
    void ClearLibraryCode() { libraryCode_.clear(); }

    // A new table editor window; null when its window cannot be made.
    vorla::win::MdiChild* OnTables();
    vorla::win::MdiChild* OnTablesNavigator();
    vorla::win::MdiChild* OnErrorNavigator();
    // A library chosen in the frame is shown in the tables navigator, when it is open:
    // 1 when the navigator has the library, else -1.
    int OnShowNavigatorLibrary(const std::string& code);
    int SelectLibrary(const std::string& libraryCode) override;
    // The table window's keys beside its File and Edit commands in the menu bar.
    void OnLanguageApplied() override;
    void OnFontConfiguration();
    void SetChildFrameTitle();
    // Opens <root>/vorlaadm/<name>; the home page's shortcut.
    void OpenProgramFile(const std::string& name);

    int FormViewAllowed = 1;
    int TableWindowCount = 0;
    vorla::win::WindowHandle TablesNavigatorWindow() const { return tablesNavigator_; }
    vorla::win::WindowHandle ErrorNavigatorWindow() const { return errorNavigator_; }
    vorla::win::WindowHandle FontConfigurationWindow() const { return fontWindow_; }

    // The enabled and checked state of a frame command, by the table (tests).
    vorla::win::CommandState CommandStateOf(int id);
    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnParentNotify(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLoginChanged(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCloseCheck(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnReapChildren(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnChildSysCommand(vorla::win::WParam, vorla::win::LParam);
    void OnAdminCommand(int id);
    void OnUpdateAdminCommand(vorla::win::CommandState& state);
    void OnViewTable();
    void OnViewForm();
    void OnHomePage();
    vorla::win::MdiChild* OpenChild(AdminChild kind);
    vorla::win::MdiChild* ChildOf(vorla::win::WindowHandle handle) const;

    std::string libraryCode_;
    vorla::win::WindowHandle tablesNavigator_ = 0;
    vorla::win::WindowHandle errorNavigator_ = 0;
    vorla::win::WindowHandle fontWindow_ = 0;
    std::vector<std::unique_ptr<vorla::win::MdiChild>> children_;
};

// The running administration frame (null when none).
CMainFrame* GetAdminMainFrame();
// Registers the frame's menu 100.
void RegisterAdminFrameMenu();

}  // namespace vorla::admin
