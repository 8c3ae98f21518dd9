#pragma once
// The grid of the table editor, and the plain grid of the administration tools: the common
// grid with F2 editing, the table editor's line menu and commands, marked lines in the
// settings' colours and the position of the selected line told to the parent. Its rules for
// the table editor apply when its parent answers as one (TableEditorHost).
// User-interface thread only.
#include <cstdint>
#include <memory>

#include "forms/AGridListCtrl.h"
#include "platform/win/Frames.h"
#include "vorlaadm/tables/controls/MarkedLineColours.h"

namespace vorlaadm::tables {

class TableEditorHost;

// To the parent when a line becomes selected: wParam the line's place among the lines.
inline constexpr unsigned kLinePositionMessage = 0x497;
inline constexpr int kLineFirst = 0;
inline constexpr int kLineLast = 1;
inline constexpr int kLineMiddle = 2;
inline constexpr int kLineOnly = 5;
int LinePosition(int line, int count);

// Commands of the line menu (165) and of the table editor's keys.
inline constexpr int kCmdFloatCopy = 34051;
inline constexpr int kCmdViewKey = 34053;
inline constexpr int kCmdFloatPaste = 34054;
inline constexpr int kCmdFloatCut = 34055;
inline constexpr int kCmdFloatInsert = 34057;
inline constexpr int kCmdMarked = 34058;
inline constexpr int kCmdUnmarked = 34059;
inline constexpr int kCmdTableDelete = 34009;
inline constexpr int kLineMenu = 165;

// The process-wide switch under which no grid of the administration client frames its
// current cell (set while the common dictionary is open and once the error navigator has
// been made).
void SetCellFrameSuppressed(bool suppressed);
bool CellFrameSuppressed();

class CGridListCtrl : public AGridListCtrl {
  public:
    CGridListCtrl();
    explicit CGridListCtrl(std::string settingsPath);

    // Report style without label editing, grid lines and whole-line selection.
    void InitGrid(std::uint16_t value);
    // As a click in the cell: selects the line, makes the column current and, when both
    // were so already, starts editing.
    void SelectCell(int line, int column);
    void EnsureColumnVisible(int column) { ScrollColumnIntoView(column); }

    // Menu 165 with the states of its items for the selected line.
    static vorla::win::Menu LineMenu(const TableEditorHost& host, bool lineMarked, bool lineCopied, bool hasData);
    // Runs one of the line commands (table parent only); false when it did nothing.
    bool RunLineCommand(int id);

    bool LineCopied() const { return lineCopied_; }
    void ResetLineCopied() { lineCopied_ = false; }
    int MenusShown() const { return menusShown_; }
    MarkedLineColours& Colours() { return colours_; }

    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Where the last right click in the grid was, in screen coordinates; 0, 0 when none.
    vorla::win::Point RememberedPoint() const { return menuPoint_; }

  protected:
    bool EnterEdits() const override;
    bool FramesCurrentCell() const override;
    bool OwnLineColours(int line, vorla::win::Color& text, vorla::win::Color& back) const override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    TableEditorHost* Host() const;
    long LineData(int line) const;
    vorla::win::LResult OnLButtonDownInGrid(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRButtonDown(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnGridScroll(vorla::win::WParam, vorla::win::LParam);
    // The common grid's own handler of the message now being handled (else the default).
    vorla::win::LResult CommonGridHandling(unsigned message);
    // The column whose header item lies under `x` (client pixels); -1 none.
    int HeaderColumnAt(int x) const;
    int DrawGridCell(vorla::win::DrawContext& dc, CellDraw& cell);
    bool OnItemChanged(vorla::win::NotifyHeader& header, vorla::win::LResult& result);

    mutable MarkedLineColours colours_;
    bool lineCopied_ = false;
    int lineInForm_ = -1;
    int menusShown_ = 0;
    std::uint16_t initValue_ = 0;
    vorla::win::Point menuPoint_{};
};

}  // namespace vorlaadm::tables
