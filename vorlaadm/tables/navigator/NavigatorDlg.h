#pragma once
// The tables navigator window: the staff user's libraries with their table directories
// as a tree on the left, the tables of the chosen directory on the right with their
// server time, size, lock and the time of the local copy, and the buttons of the table
// commands. It shows TablesNavigatorModel, which does the work. The child frame of the
// administration client's main window holds it. User-interface thread only.
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Frames.h"
#include "vorlaadm/config/LibTree.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/navigator/ShowHistoryDlg.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"

namespace vorlaadm::tables {

inline constexpr int kNavigatorTemplate = 5013;

// The navigator's commands (menu "TABLES" of its child frame).
namespace navcmd {
constexpr int First = 34029;
constexpr int ActivateHistory = 34036;
constexpr int DeactivateHistory = 34037;
constexpr int SelectAll = 34041;
constexpr int Find = 34042;
constexpr int FindNext = 34043;
constexpr int Last = 34043;
constexpr int Close = 34007;
constexpr int Reload = 6256;
constexpr int ReloadAll = 6257;
}  // namespace navcmd

// Messages of the navigator.
inline constexpr unsigned kNavReload = 0x496;          // reload the current library
inline constexpr unsigned kNavSelectLibrary = 0x49B;   // wParam const std::string* code; 1 when found
inline constexpr unsigned kNavReloadLibraries = 0x47E;  // the staff login changed
inline constexpr unsigned kLibraryChanged = 0x469;     // to the main window: lParam const std::string* code
inline constexpr unsigned kLockWatchTimer = 1;

// The clipped table of one file list row for Find: the file name and the description.
// The first row at or after (row, column) whose first two columns hold the text; -1
// when none. Case is folded unless `matchCase`; `wholeWord` compares whole words.
int SearchRows(const std::vector<std::array<std::string, 2>>& rows, int row, int column, const std::string& text,
               bool matchCase, bool wholeWord);

class CNavigatorDlg : public ABaseDialog,
                      public vorla::admin::LibTreeOwner,
                      public TableNavigator,
                      public HistoryHost {
  public:
    static constexpr int kGet = 6212;
    static constexpr int kCheckOut = 1;
    static constexpr int kRefresh = 6216;
    static constexpr int kCheckIn = 6150;
    static constexpr int kEdit = 6151;
    static constexpr int kCheckAll = 34041;
    static constexpr int kPrint = 6174;
    static constexpr int kFind = 6213;
    static constexpr int kCancel = 2;
    static constexpr int kHelp = 9;
    static constexpr int kTreeId = 6101;
    static constexpr int kListId = 6102;

    explicit CNavigatorDlg(vorla::win::Window* parent);
    ~CNavigatorDlg() override;

    TablesNavigatorModel& Model() override { return model_; }
    vorla::admin::CLibTree& Tree() { return tree_; }
    CFileListCtrl& List() { return list_; }
    int CurrentLibrary() const { return library_; }
    int CurrentDirectory() const { return directory_; }
    // The tree node of a library (by index) or of one of its directories.
    vorla::win::TreeItem LibraryNode(int library) const;
    vorla::win::TreeItem DirectoryNode(int library, int directory) const;

    // The table commands on the selected rows.
    void GetSelected();
    void CheckOutSelected();
    void CheckInSelected();
    void LockSelected();
    void UnlockSelected();
    void RefreshSelectedLocks();
    void EditSelected();
    void ShowLog() { ShowHistoryOf(0); }
    void ShowHistory() { ShowHistoryOf(1); }
    void ShowDifferencesOfSelected();
    void Find();
    void FindNext();
    void PrintList();
    // The library read again; with `keep` its directory stays chosen, and the tables of
    // those names.
    void ReloadCurrentLibrary(const std::vector<std::string>* keep = nullptr);
    bool SelectLibraryByCode(const std::string& code);
    bool ReloadLibraries();
    // Whether a command of the frame's "TABLES" menu may run now.
    bool CommandEnabled(int id) const;
    void RunCommand(int id);

    // One pass of the lock watch at the server's clock `serverNow`.
    void WatchLocks(std::time_t serverNow);
    // The server's clock now (the workstation's less the offset); the watch reads it.
    std::time_t ServerNow() const;
    long WarningSeconds() const { return warningSeconds_; }
    // The minutes of [TablesNavigator] WarningTimeOut, held to 0-1440 (default 5).
    static long ReadWarningTimeOut();
    // The history windows open now.
    const std::vector<std::unique_ptr<ShowHistoryDlg>>& HistoryWindows() const { return histories_; }
    // Compares two files as the differences window shows them; true when it was shown.
    bool CompareFiles(const std::string& source, const std::string& target, const std::string& label);
    // Where the workstation's clock is read (tests set a fixed one).
    void SetClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

    // LibTreeOwner
    void OnTreeSelChanged(vorla::win::TreeViewNotify& notice) override;
    void ActivateHistory() override;
    void DeactivateHistory() override;
    bool HistoryActive() const override;

    // HistoryHost
    void OpenVersion(const std::string& path, const std::string& title) override;
    bool CompareVersion(const NavPosition& table, const std::string& version, const std::string& label) override;

    // TableNavigator
    bool HasCurrentDirectory() const override;
    const NavFileLine* File(long fileIndex) const override;
    bool IsFree(int line, long fileIndex) const override;
    bool IsLockedByMe(int line, long fileIndex) const override;
    bool HasLocalCopy(long fileIndex) const override;
    bool DirectoryKeepsHistory() const override { return HistoryActive(); }
    void EditFile(long fileIndex, int line) override;
    void OpenInEditor(vorla::win::Window& editor, long fileIndex, int line) override;
    void EnableEdit(bool enable) override;
    void UpdateCheckOutButtons() override;
    void UpdateCheckInButtons() override;
    void SelectAll() override;
    void RunFileCommand(int id) override;

    // Places the tree, the list and the buttons in the client area.
    void Layout();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnReloadMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSelectLibraryMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnReloadLibrariesMessage(vorla::win::WParam, vorla::win::LParam);
    void ShowHistoryOf(int history);
    void StartLockWatch();
    void RunPendingWatch();
    // Tells the table editors of a path the time its lock has left.
    void NotifyLockEnding(const std::string& path, const std::string& left);
    void LibraryChanged(const std::string& code);
    bool OpenInNewEditor(const NavPosition& at, const std::string& path);
    void AfterRow(int line);
    using RowOperation = TablesNavigatorModel::Outcome (TablesNavigatorModel::*)(const NavPosition&,
                                                                           vorla::requests::RequestResult&);
    // Runs an operation on each selected row while the server wait shows, reporting each;
    // a cancelled row ends the run when stopWhenCancelled.
    void RunOnSelected(RowOperation operation, bool stopWhenCancelled);
    void SelectFoundRow(int row);
    void SetFindCaption(bool next);
    std::vector<std::array<std::string, 2>> FindRows() const;
    bool FillLibraryTree();
    void LoadLibrary(int library, vorla::win::TreeItem node);
    void FillFileList();
    void ShowLine(int line);
    NavPosition PositionOf(int line) const;
    std::vector<int> SelectedLines() const;
    void Report(TablesNavigatorModel::Outcome outcome, vorla::requests::RequestResult& out, const NavFileEntry* e);
    void EnableButton(int id, bool enable);

    TablesNavigatorModel model_;
    vorla::admin::CLibTree tree_;
    CFileListCtrl list_;
    std::vector<NavFileLine> lines_;
    int library_ = -1;
    int directory_ = -1;
    bool watching_ = false;
    long long clockOffset_ = 0;
    long warningSeconds_ = 300;
    std::function<std::time_t()> clock_;
    std::string findText_;
    bool matchCase_ = false;
    bool wholeWord_ = false;
    int findRow_ = -1;
    int findColumn_ = -1;
    std::vector<std::unique_ptr<ShowHistoryDlg>> histories_;
};

// The navigator's child frame inside the main window: it makes the navigator on creation
// and keeps it filling its client area.
class CChildForTablesNavigator : public vorla::win::MdiChild {
  public:
    CChildForTablesNavigator();
    ~CChildForTablesNavigator() override;
    // After the frame's own creation: false when the navigator could not be made.
    bool CreateNavigator();
    CNavigatorDlg* Navigator() const { return dialog_.get(); }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    bool UpdateCommand(vorla::win::CommandState& state) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSysCommand(vorla::win::WParam, vorla::win::LParam);
    std::unique_ptr<CNavigatorDlg> dialog_;
};

// Lets the main frame's Tables Navigator command open the navigator.
void RegisterTablesNavigator();

}  // namespace vorlaadm::tables
