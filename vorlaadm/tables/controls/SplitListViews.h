#pragma once
// The list views that the dictionary, the error navigator and the tables navigator place
// in a splitter inside a dialog: the splitter itself, a grid whose in-place editing the
// dialog does (told by private messages two levels up: view, splitter, dialog), a plain
// list, and the files view around the navigator's file list.
// User-interface thread only.
#include <memory>

#include "forms/ADlgSplitter.h"
#include "forms/AGridListCtrl.h"
#include "platform/win/ExtraControls.h"

namespace vorlaadm::tables {

class CFileListCtrl;

// To the dialog: begin editing the cell. wParam a GridDispInfo (code kViewBeginLabelEdit,
// item the line, subItem the column, text the cell's), lParam 0.
inline constexpr unsigned kViewBeginEditMessage = 0x49D;
// To the dialog: a line became selected. wParam the ListViewNotify, lParam the LResult*.
inline constexpr unsigned kViewLineSelectedMessage = 0x49C;
inline constexpr int kViewBeginLabelEdit = -105;
inline constexpr int kFilesListId = 6101;

// The active pane is the pane holding the focus; no frame is ever asked.
class CDialogSplitter : public ADlgSplitter {
  public:
    vorla::win::Window* GetActivePane(vorla::win::SplitterPanePos* pos = nullptr) override;
};

class CGridListView : public AGridListCtrl {
  public:
    CGridListView() = default;
    // A visible bordered report list with single selection, selection always shown,
    // headers that do not sort, and grid lines.
    bool CreateView(vorla::win::Window& splitter, int id, const vorla::win::Rect& rect);

    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    void BeginEdit(int line, int column) override;
    // No current-cell frame while the process-wide switch is set.
    bool FramesCurrentCell() const override;

  private:
    vorla::win::Window* Dialog() const;
    void OnRightClick(vorla::win::NotifyHeader&, vorla::win::LResult& result);
    void OnItemChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);
};

class CListViewEx : public vorla::win::ReportList {
  public:
    bool CreateView(vorla::win::Window& splitter, int id, const vorla::win::Rect& rect, std::uint32_t styles);
};

class CFilesView : public vorla::win::Window {
  public:
    CFilesView();
    ~CFilesView() override;
    // Creates the view and its file list; false (after the message) when the list cannot be made.
    bool CreateView(vorla::win::Window& splitter, int id, const vorla::win::Rect& rect);
    CFileListCtrl& Files() { return *files_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    std::unique_ptr<CFileListCtrl> files_;
};

}  // namespace vorlaadm::tables
