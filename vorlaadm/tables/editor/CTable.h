#pragma once
// The table editor: the pane of a table window that shows one table file in a grid (every
// column, or the key columns beside a form of the selected line), or a table without
// column descriptions as text. Above it the list manager (New, Insert, Delete, Up, Down,
// Help, Refresh), below it the status of the table (no table, editable, lock ending,
// read-only). Cells are edited in place by editors chosen by the column format; a value
// the column refuses is not stored, the editor opens again with the typed text and the
// balloon tells the column's format. Saving goes through the one save road: the old file
// stays whole when the new one cannot be written. User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Frames.h"
#include "platform/win/ToolTip.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"
#include "vorlaadm/tables/editor/TableModel.h"

namespace vorla::platform {
class TempFile;
}

namespace vorlaadm::tables {

class CGridListCtrl;
class CEditCtrl;
class CFloatEdit;
class CFloatCombo;
class CFloatDate;
class CForm;
class CHelpWnd;
class BalloonTip;

// The editor's own messages.
inline constexpr unsigned kListManagerState = 0x497;  // wParam code 0-8, lParam argument of 7 and 8
inline constexpr unsigned kTableCheckedIn = 0x498;    // wParam a const std::string* path
inline constexpr unsigned kSwitchView = 0x499;        // wParam 1 grid, 0 key list with form
inline constexpr unsigned kTableLockEnding = 0x49A;   // wParam path, lParam const std::string* "mm:ss"

// The list manager's commands.
inline constexpr int kManagerNew = 10;
inline constexpr int kManagerDelete = 11;
inline constexpr int kManagerUp = 12;
inline constexpr int kManagerDown = 13;
inline constexpr int kManagerHelp = 14;
inline constexpr int kManagerInsert = 15;
inline constexpr int kManagerRefresh = 16;

// Status icons.
inline constexpr int kIconEditable = 504;
inline constexpr int kIconNoTable = 505;
inline constexpr int kIconLockEnding = 508;
inline constexpr int kIconReadOnly = 509;

// What the tables navigator answers for the table of a navigator position. The editor asks
// nothing for a position with an index -1.
class TableNavigatorLink {
  public:
    virtual ~TableNavigatorLink() = default;
    virtual bool RenewLock(const std::array<int, 4>& position) = 0;
    virtual void SetFileMark(const std::array<int, 4>& position, int flag) = 0;
    virtual int IsCheckDocFile(const std::array<int, 4>& position) = 0;
};
void SetTableNavigatorLink(TableNavigatorLink* link);

class CTable : public TableEditorPane {
  public:
    CTable();
    ~CTable() override;

    // The table model.
    TableModel Table;
    std::string FilePath;
    int SavedSinceLoad = 0;
    std::array<int, 4> NavigatorPosition{-1, -1, -1, -1};
    int CharWidth = 8;
    int KeyListWidth = 0;

    // Opens a table file (an open table with changes asks first); false when it was not read.
    bool LoadTable(const std::string& path, const std::string& title, const std::array<int, 4>& position);
    // The editor that has `path` open, or none.
    static CTable* EditorOf(const std::string& path);
    // Brings the editor's window forward with the keyboard.
    void ComeForward();
    // A table open read-only whose file may be written now (checked out since) is read
    // again, editable; true when it was.
    bool ReopenWhenWritable(const std::string& title, const std::array<int, 4>& position);
    void SetStatusState(int icon, const std::string& colourKey, const std::string& argument);
    void SetModified(bool modified);
    // Writes the table; false (and the table stays unsaved) when it could not.
    bool SaveTable();
    // The table as it would be written now.
    std::string CurrentBytes() const;

    // The list manager.
    void OnListManagerCommand(int code);
    void OnListManagerState(int code, long long argument);
    bool ManagerButtonEnabled(int code) const;
    bool ManagerButtonVisible(int code) const;
    int StatusIcon() const { return statusIcon_; }
    std::string StatusText() const;
    // What the status bar's text pane shows: the state, or the word on the last save.
    std::string StatusPaneText() const;

    // Cell editing.
    void BeginCellEdit(int line, int column);
    void EndCellEdit(int line, int column, const std::string& text, bool delivered);
    TableModel::Commit CommitCell(int line, int column, const std::string& text);
    void ShowValueTip(int column);
    int FillValueList(std::vector<std::string>& list, int line, int column) const;

    // Line commands and marks.
    void OnCopyLine();
    void OnPasteLine();
    void OnInsertLine();
    void OnViewKey();
    int CopiedLine() const { return copiedLine_; }
    bool KeyViewShown() const;
    std::string KeyViewText() const;

    // Search.
    void FindText(const std::string& text, bool matchCase, bool wholeWord);
    int SearchLine() const { return searchLine_; }
    int SearchColumn() const { return searchColumn_; }

    // View and form.
    bool OnSwitchView(int mode);
    void ShowTable();
    bool ShowingForm() const;
    void CommitFormField(int line, int column, const std::string& text);

    // Help.
    void ShowColumnHelpAt(int column, vorla::win::Rect rect) override;
    // The column's help under its header item, or left of it near the work area's right
    // edge (the grid's remembered click point when the grid has no header).
    void ShowColumnHelpAtHeader(int column);
    CHelpWnd* TableHelp() const { return helpWindow_.get(); }
    CHelpWnd* ColumnHelp() const { return columnHelpWindow_.get(); }

    void OnDropFiles(const std::vector<std::string>& paths);
    bool SourceViewerRunning() const;
    void StopSourceViewer();

    CGridListCtrl& Grid() const { return *grid_; }
    CEditCtrl& TextView() const { return *textView_; }
    vorla::win::ToolBar& ListManager() const { return *listManager_; }
    BalloonTip& Balloon() const { return *balloon_; }
    CForm* Form() const { return form_.get(); }
    CFloatEdit& FloatEditor() const { return *floatEdit_; }
    CFloatCombo& FloatComboBox() const { return *floatCombo_; }
    CFloatDate& DateEditor() const { return *dateEditor_; }
    // The line of the grid that shows a model row (-1: none), and back.
    int LineOfRow(int row) const;
    int RowOfLine(int line) const;
    // Selects one line (and no other) and shows it.
    void SelectLine(int line);

    // TableEditorHost
    bool IsLoaded() const override { return isLoaded_; }
    bool IsReadOnly() const override { return isReadOnly_; }
    bool IsSaved() const override { return isSaved_; }
    void SetSaved(bool saved) override { SetModified(!saved); }
    bool CanRestore() const override { return SavedSinceLoad != 0; }
    int HelpLineCount() const override { return static_cast<int>(Table.HelpLines.size()); }
    bool HasSearchText() const override { return !searchText_.empty(); }
    std::string GetKeyDescription() const override { return Table.KeySpec; }
    bool GridViewAll() const override;
    void SetCellText(int line, int column, const std::string& text) override;
    void ShowFormatHint(int column) override { ShowValueTip(column); }
    void HideEditHint() override;
    void HideHintWindow() override;
    void ScrollToFormField(int index) override;
    bool IsLineMarked(long data) const override;
    void MarkLine(long data) override;
    void UnmarkLine(long data) override;
    void CopyLine() override { OnCopyLine(); }
    void CutLine() override;
    void PasteLine() override { OnPasteLine(); }
    void InsertLine() override { OnInsertLine(); }
    void DeleteLine() override;
    void ViewKey() override { OnViewKey(); }
    bool HasForm() const override;
    void ShowLineInForm(int line) override;
    void ShowColumnHelp(int column) override;
    // Each header tip (tool 6016 + column) over its header item again.
    void UpdateHeaderTips() override;
    // The tips of the grid's header items: each column's description.
    vorla::win::ToolTip& HeaderTips() { return headerTips_; }
    static constexpr int kHeaderTipFirst = 6016;

    // TableEditorPane
    bool CreateEditor(vorla::win::Window& frame) override;
    int LineCount() const override;
    int SelectedLine() const override;
    bool HelpMinimised() const override;
    void RestoreHelp() override;
    void OpenWithDialog() override;
    void Save() override { SaveTable(); }
    void Print() override;
    void ViewSource() override;
    void Restore() override;
    void ShowTableHelp() override;
    void OnCancel() override;
    void OnFrameDestroy() override;
    bool MayClose() override;
    void NewLine() override;
    void LineUp() override { Move(true); }
    void LineDown() override { Move(false); }
    void Find() override;
    void FindNext() override;

    bool PreTranslateMessage(vorla::win::Message& message) override;
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnNotify(vorla::win::NotifyHeader& header, vorla::win::LResult& result) override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnTimer(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnManagerState(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnCheckedIn(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSwitchViewMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLockEnding(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDropFilesMessage(vorla::win::WParam, vorla::win::LParam);

    bool CreateControls();
    void ArrangeControls();
    void ResetTable();
    void ClearGrid();
    bool SetUpColumns(bool keyList);
    void FillGrid(bool keyList);
    void ShowText();
    bool BuildForm();
    void FillForm(int line);
    void SetLineTexts(int line, int row);
    int InsertGridLine(int line, int row);
    void ShiftRowIndexes(int fromLine, int delta);
    void Move(bool up);
    void DeleteSelected(bool ask);
    bool AskSaveChanges();  // false: Cancel or a failed save
    void ReportReadFailure(const TableReadFailure& failure);
    std::string DisplayText(int column, int row) const;
    bool FindInGrid(int startLine, int& column, int& line) const;
    long FindInText(const std::string& text) const;
    void SelectFoundCell(int line, int column);
    void ApplyReadOnly();
    void SetFrameCaption(const std::string& text);
    std::vector<int> ShownKeyColumns() const;

    std::unique_ptr<vorla::win::ToolBar> listManager_;
    std::unique_ptr<vorla::win::StatusBar> statusBar_;
    std::unique_ptr<vorla::win::Static> statusIconStatic_;
    std::unique_ptr<CGridListCtrl> grid_;
    std::unique_ptr<CEditCtrl> textView_;
    std::unique_ptr<CFloatEdit> floatEdit_;
    std::unique_ptr<CFloatCombo> floatCombo_;
    std::unique_ptr<CFloatDate> dateEditor_;
    std::unique_ptr<vorla::win::Edit> keyView_;
    std::unique_ptr<BalloonTip> balloon_;
    vorla::win::Font controlFont_;  // font.ini "WindowControls": the grid, its editors and the status bar
    vorla::win::ToolTip headerTips_;
    vorla::win::LResult OnGridWidthsChanged(vorla::win::WParam, vorla::win::LParam);
    // The header item of a grid column, in the grid's pixels.
    vorla::win::Rect HeaderItemRect(int column) const;
    void SetHeaderTipsBackground(CHelpWnd& help) const;
    std::unique_ptr<CForm> form_;
    std::unique_ptr<CHelpWnd> helpWindow_;
    std::unique_ptr<CHelpWnd> columnHelpWindow_;
    std::unique_ptr<vorla::platform::TempFile> sourceCopy_;
    int sourceViewerPid_ = -1;

    bool isSaved_ = true;
    bool isLoaded_ = false;
    bool isReadOnly_ = false;
    bool refreshShown_ = false;
    bool fillingText_ = false;
    int statusIcon_ = kIconNoTable;
    std::string statusKey_;
    std::string statusArgument_;
    std::vector<std::string> lineClipboard_;
    int copiedLine_ = -1;
    bool cut_ = false;
    std::string searchText_;
    bool matchCase_ = false;
    bool wholeWord_ = false;
    int searchLine_ = -1;
    int searchColumn_ = -1;
    int lastSelected_ = 0;
    int formLine_ = -1;
    bool keyListShown_ = false;
    // A refused value: the editor opens again over its cell with the typed text.
    struct Reopen {
        int line = -1;
        int column = -1;
        std::string text;
    } reopen_;
};

// A folder every text table's printout goes to as PDF instead of the print queue
// (workstations without a printer, tests); empty: the queue.
void SetTablePrintFolder(std::string folder);

// Registers the table editor as the table window's editor and the main frame's table and
// font configuration windows.
void RegisterTableEditor();
// The profile's Font.ini (copied from the installation's on first use).
std::string FontConfigurationPath();

}  // namespace vorlaadm::tables
