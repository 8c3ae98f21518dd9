#pragma once
// The tables navigator window: the staff user's libraries with their table directories
// as a tree on the left, the tables of the chosen directory on the right with their
// server time, size, lock and the time of the local copy, and the buttons of the table
// commands. It shows TablesNavigatorModel, which does the work. The child frame of the
// administration client's main window holds it. User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "platform/win/Frames.h"
#include "vorlaadm/config/LibTree.h"
#include "vorlaadm/tables/controls/CFileListCtrl.h"
#include "vorlaadm/tables/navigator/TablesNavigatorModel.h"

namespace vorlaadm::tables {

inline constexpr int kNavigatorTemplate = 5013;

class CNavigatorDlg : public ABaseDialog, public vorla::admin::LibTreeOwner, public TableNavigator {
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

    TablesNavigatorModel& Model() { return model_; }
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

    // LibTreeOwner
    void OnTreeSelChanged(vorla::win::TreeViewNotify& notice) override;
    void ActivateHistory() override {}
    void DeactivateHistory() override {}
    bool HistoryActive() const override { return false; }

    // TableNavigator
    bool HasCurrentDirectory() const override;
    const NavFileLine* File(long fileIndex) const override;
    bool IsFree(int line, long fileIndex) const override;
    bool IsLockedByMe(int line, long fileIndex) const override;
    bool HasLocalCopy(long fileIndex) const override;
    bool DirectoryKeepsHistory() const override { return false; }
    void EditFile(long, int) override {}
    void OpenInEditor(vorla::win::Window&, long, int) override {}
    void EnableEdit(bool) override {}
    void UpdateCheckOutButtons() override;
    void UpdateCheckInButtons() override {}
    void SelectAll() override;
    void RunFileCommand(int id) override;

    // Places the tree, the list and the buttons in the client area.
    void Layout();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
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

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    std::unique_ptr<CNavigatorDlg> dialog_;
};

// Lets the main frame's Tables Navigator command open the navigator.
void RegisterTablesNavigator();

}  // namespace vorlaadm::tables
