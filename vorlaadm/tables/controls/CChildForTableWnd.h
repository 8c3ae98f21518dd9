#pragma once
// The window of one table file inside the administration client's main frame: it holds
// the table editor, turns its menu commands and keys into calls on it, keeps it sized to the
// window, hides its hint window while the window moves or changes state, and lets it save
// before the window goes. The table editor comes from the factory its module registers.
// User-interface thread only.
#include <functional>
#include <memory>

#include "platform/win/Frames.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

namespace vorlaadm::tables {

// Sent by the administration client's child windows to their main frame after each of
// their system commands (maximise, restore, close and the like): the frame sets its
// title again.
inline constexpr unsigned kChildFrameSysCommand = 0x05E3;

// The table window's commands (menu 164 and accelerators 164).
inline constexpr int kCmdTables = 34000;
inline constexpr int kCmdTableOpen = 34001;
inline constexpr int kCmdTableSave = 34002;
inline constexpr int kCmdTablePrint = 34003;
inline constexpr int kCmdTableViewSource = 34004;
inline constexpr int kCmdTableRestore = 34005;
inline constexpr int kCmdTableHelp = 34006;
inline constexpr int kCmdTableClose = 34007;
inline constexpr int kCmdTableNew = 34008;
inline constexpr int kCmdTableInsert = 34010;
inline constexpr int kCmdTableUp = 34011;
inline constexpr int kCmdTableDown = 34012;
inline constexpr int kCmdTableFind = 34013;
inline constexpr int kCmdTableFindNext = 34014;

struct TableAccelerator {
    unsigned key;        // virtual key
    unsigned modifiers;  // vorla::win::mod bits
    int command;
};
// Accelerator table 164.
const std::vector<TableAccelerator>& TableAccelerators();
// The command of a key, or 0.
int TableAcceleratorCommand(unsigned key, unsigned modifiers);

// Whether a command of the table window is enabled for this editor's state.
bool TableCommandEnabled(const TableEditorPane& editor, int id);

using TableEditorFactory = std::function<std::unique_ptr<TableEditorPane>()>;
void RegisterTableEditorFactory(TableEditorFactory factory);

class CChildForTableWnd : public vorla::win::MdiChild {
  public:
    CChildForTableWnd();
    ~CChildForTableWnd() override;

    // After the frame's own creation: makes the table editor; false when it cannot.
    bool CreateEditor();
    TableEditorPane* Editor() const { return editor_.get(); }

    bool PreTranslateMessage(vorla::win::Message& message) override;
    bool UpdateCommand(vorla::win::CommandState& state) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnSize(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMove(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnSysCommand(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMdiActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnClose(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMayClose(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnDestroy(vorla::win::WParam, vorla::win::LParam);
    bool EditorExists() const;
    void RunCommand(int id);

    std::unique_ptr<TableEditorPane> editor_;
};

}  // namespace vorlaadm::tables
