#pragma once
// The list of table files in the tables navigator's file pane. It holds no file data: each
// line's item data is the file's index in the navigator's current directory, and every
// action goes to the navigator through TableNavigator. User-interface thread only.
#include <string>
#include <vector>

#include "platform/win/ExtraControls.h"
#include "platform/win/Frames.h"

namespace vorlaadm::tables {

// What the file list shows of a table file.
struct NavFileLine {
    std::string name;
    std::string description;
    std::string serverDate;  // YYYYMMDD
    std::string serverTime;  // HHMMSS
    std::string size;
    std::string lockState;  // "N", "Y" or "O"
    std::string localTime;
};

class TableNavigator {
  public:
    virtual ~TableNavigator() = default;
    virtual bool HasCurrentDirectory() const = 0;
    virtual const NavFileLine* File(long fileIndex) const = 0;
    virtual bool IsFree(int line, long fileIndex) const = 0;
    virtual bool IsLockedByMe(int line, long fileIndex) const = 0;
    virtual bool HasLocalCopy(long fileIndex) const = 0;
    virtual bool DirectoryKeepsHistory() const = 0;
    virtual void EditFile(long fileIndex, int line) = 0;
    virtual void OpenInEditor(vorla::win::Window& editor, long fileIndex, int line) = 0;
    virtual void EnableEdit(bool enable) = 0;
    virtual void UpdateCheckOutButtons() = 0;
    virtual void UpdateCheckInButtons() = 0;
    virtual void SelectAll() = 0;
    // The file commands of the context menu (34029-34040).
    virtual void RunFileCommand(int id) = 0;
};

inline constexpr int kCmdNavEdit = 34035;
inline constexpr int kCmdGet = 34029;
inline constexpr int kCmdCheckOut = 34030;
inline constexpr int kCmdCheckIn = 34031;
inline constexpr int kCmdLock = 34032;
inline constexpr int kCmdUnlock = 34033;
inline constexpr int kCmdRefresh = 34034;
inline constexpr int kCmdShowDif = 34040;
inline constexpr int kCmdShowHistory = 34039;
inline constexpr int kCmdShowLog = 34038;

// The picture file of an icon of the navigators: the lock states of their files (510 free,
// 501 locked by this user, 506 locked by another user) and the library tree's nodes (502,
// 507 selected).
std::string LockStateIcon(int icon);

// Order of two files under sort mode 0-5 (the column clicked): true when `a` goes first.
bool FileLineBefore(const NavFileLine& a, const NavFileLine& b, int mode);

class CFileListCtrl : public vorla::win::ReportList {
  public:
    void SetNavigator(TableNavigator* navigator) { navigator_ = navigator; }
    int SortMode() const { return sortMode_; }

    // Menu 163 with its states for the selected lines (none when nothing is selected).
    vorla::win::Menu FileMenu() const;
    void Sort(int column);
    // A line dropped on `target`: a table editor (or its grid or text) opens the file
    // there, the main window's empty client area in a new editor, anything else nothing.
    void DropOn(vorla::win::Window* target, vorla::win::Window* mdiClient, long fileIndex, int line);
    bool Dragging() const { return dragging_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnRButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnKeyDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMenuSelect(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDoubleClick(vorla::win::WParam, vorla::win::LParam);
    bool OnItemChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    bool OnColumnClick(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    bool OnBeginDrag(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
    vorla::win::LResult OnMouseMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLButtonUp(vorla::win::WParam, vorla::win::LParam);
    std::vector<int> SelectedLines() const;
    long FileIndex(int line) const;

    TableNavigator* navigator_ = nullptr;
    int sortMode_ = 0;
    // The line being dragged.
    bool dragging_ = false;
    long dragFile_ = -1;
    int dragLine_ = -1;
    vorla::win::Window* underCursor_ = nullptr;
};

}  // namespace vorlaadm::tables
