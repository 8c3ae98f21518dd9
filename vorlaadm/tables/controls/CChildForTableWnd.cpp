/*
 * Frames one table editor as an MDI child and routes keys, menu commands and window messages to
 * it. CreateEditor builds the pane from the registered factory; until it succeeds, EditorExists is
 * false and work on the editor is skipped. Keys pass through PreTranslateMessage and menu commands
 * through OnCommand, and both reach RunCommand, which asks TableCommandEnabled, the same test
 * UpdateCommand uses for the menu's state. Closing is left to the editor, and destruction is
 * reported first to the editor, then to the outermost window.
 */
#include "vorlaadm/tables/controls/CChildForTableWnd.h"

#include "platform/win/Keys.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"

using namespace vorla::win;

namespace vorlaadm::tables {
namespace {

// One factory serves the whole process; as a local static it is built on first use and stays empty
// until RegisterTableEditorFactory fills it.
TableEditorFactory& Factory() {
    static TableEditorFactory factory;
    return factory;
}

}  // namespace

const std::vector<TableAccelerator>& TableAccelerators() {
    static const std::vector<TableAccelerator> table{
        {'O', mod::Control, kCmdTableOpen},       {'S', mod::Control, kCmdTableSave},
        {'P', mod::Control, kCmdTablePrint},      {'R', mod::Control, kCmdTableViewSource},
        {'Z', mod::Control, kCmdTableRestore},    {'N', mod::Control, kCmdTableNew},
        {'U', mod::Control, kCmdTableUp},         {'W', mod::Control, kCmdTableDown},
        {'3', mod::Alt, kCmdTableFind},           {vk::F3, mod::None, kCmdTableFindNext},
        {'E', mod::Control, kCmdTables},          {'C', mod::Control, 34051},
        {'K', mod::Control, 34053},               {'V', mod::Control, 34054},
        {'X', mod::Control, 34055},               {'I', mod::Control, 34057},
    };
    return table;
}

int TableAcceleratorCommand(unsigned key, unsigned modifiers) {
    // Modifiers must match exactly: with Control and Shift held, 'S' finds no entry and yields 0,
    // which PreTranslateMessage takes as no command.
    for (const TableAccelerator& a : TableAccelerators())
        if (a.key == key && a.modifiers == modifiers)
            return a.command;
    return 0;
}

bool TableCommandEnabled(const TableEditorPane& e, int id) {
    const bool loaded = e.IsLoaded();
    const bool writable = loaded && !e.IsReadOnly();
    const int selected = e.SelectedLine();
    const int count = e.LineCount();
    switch (id) {
        case kCmdTableOpen:
        case kCmdTableClose: return true;
        case kCmdTableSave: return !e.IsSaved();
        case kCmdTablePrint:
        case kCmdTableViewSource:
        case kCmdTableFind: return loaded;
        case kCmdTableRestore: return e.CanRestore();
        case kCmdTableHelp: return loaded && e.HelpLineCount() > 0;
        case kCmdTableNew: return writable;
        case kCmdTableDelete: return writable && count > 0;
        case kCmdTableInsert: return writable && count > 0 && selected >= 0;
        case kCmdTableUp: return writable && selected > 0;
        // With three lines, selection 1 may move down (1 < 2) but 2 may not; a negative selection
        // disables Insert, Up and Down alike.
        case kCmdTableDown: return writable && selected >= 0 && selected < count - 1;
        case kCmdTableFindNext: return loaded && e.HasSearchText();
        // Ids without a case stay disabled, so RunCommand ignores them too.
        default: return false;
    }
}

void RegisterTableEditorFactory(TableEditorFactory factory) { Factory() = std::move(factory); }

CChildForTableWnd::CChildForTableWnd() = default;

CChildForTableWnd::~CChildForTableWnd() {
    // Destroying the window in this body lets the destroy message still go through this class's
    // map with editor_ alive; by the time a base destructor runs, both are gone.
    if (IsWindow())
        Destroy();
}

const MessageMap& CChildForTableWnd::ClassMessageMap() {
    static const MessageMap map{&MdiChild::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CChildForTableWnd::OnSize),
                                    MapMessage(msg::Move, &CChildForTableWnd::OnMove),
                                    MapMessage(msg::SysCommand, &CChildForTableWnd::OnSysCommand),
                                    MapMessage(msg::MdiActivate, &CChildForTableWnd::OnMdiActivate),
                                    MapMessage(msg::Close, &CChildForTableWnd::OnClose),
                                    MapMessage(msg::MayClose, &CChildForTableWnd::OnMayClose),
                                    MapMessage(msg::Destroy, &CChildForTableWnd::OnDestroy),
                                }};
    return map;
}

bool CChildForTableWnd::CreateEditor() {
    if (!Factory())
        return false;
    std::unique_ptr<TableEditorPane> editor = Factory()();
    if (!editor || !editor->CreateEditor(*this))
        return false;
    // The pane becomes a member once its window exists, so messages arriving during creation find
    // no editor, and a failed creation frees the pane on return.
    editor_ = std::move(editor);
    const Rect client = ClientRect();
    // Size messages handled before this point skipped the editor, so it gets its size from the
    // frame here.
    editor_->Move(Rect{0, 0, client.Width(), client.Height()});
    SetView(editor_.get());
    return true;
}

// Owning the pane is not enough: its window can be gone while the object still lives, and the
// handlers must then leave it alone.
bool CChildForTableWnd::EditorExists() const { return editor_ != nullptr && editor_->IsWindow(); }

LResult CChildForTableWnd::OnSize(WParam, LParam) {
    const LResult r = Default();
    if (EditorExists()) {
        const Rect client = ClientRect();
        editor_->Move(Rect{0, 0, client.Width(), client.Height()});
    }
    return r;
}

LResult CChildForTableWnd::OnMove(WParam, LParam) {
    if (EditorExists())
        editor_->HideHintWindow();
    return Default();
}

LResult CChildForTableWnd::OnSysCommand(WParam w, LParam) {
    // Windows uses the low four bits itself, so they are masked off: 0xF032, from a double-click
    // on the caption, becomes 0xF030, maximise.
    const unsigned command = static_cast<unsigned>(w) & 0xFFF0u;
    if (EditorExists() && (command == sc::Minimize || command == sc::Maximize || command == sc::Restore))
        editor_->HideHintWindow();
    const LResult r = Default();
    // Sent after Default, so the frame sets its title once the command has been handled; the
    // comparison with this keeps the window from messaging itself.
    if (Window* frame = TopLevel(); frame != nullptr && frame != this)
        frame->Send(kChildFrameSysCommand, 0, 0);
    return r;
}

LResult CChildForTableWnd::OnMdiActivate(WParam, LParam) {
    // Activation must not leave this window's title in the main frame's caption.
    const LResult r = Default();
    if (Window* frame = TopLevel(); frame != nullptr && frame != this)
        frame->Send(kChildFrameSysCommand, 0, 0);
    return r;
}

LResult CChildForTableWnd::OnClose(WParam, LParam) {
    // Closing goes through the editor, which may keep the window when the user cancels.
    if (EditorExists()) {
        editor_->OnCancel();
        // Returning without Default keeps the base from closing the window on its own.
        return 0;
    }
    return Default();
}

// Without an editor the answer is 0, so such a window does not hold up the program's end.
LResult CChildForTableWnd::OnMayClose(WParam, LParam) {
    // The program's end asks the editor; non-zero keeps the program open.
    return EditorExists() && !editor_->MayClose() ? 1 : 0;
}

LResult CChildForTableWnd::OnDestroy(WParam, LParam) {
    // Windows sends destroy to a parent before its children, so the editor's window still exists
    // here; after Default that need not hold.
    if (EditorExists())
        editor_->OnFrameDestroy();
    const LResult r = Default();
    // The main frame forgets the window.
    Window* top = Parent();
    // An MDI child's parent is the MDI client area, so the walk climbs on to the window that has
    // no parent.
    while (top != nullptr && top->Parent() != nullptr)
        top = top->Parent();
    if (top != nullptr && top != this)
        top->Send(msg::ParentNotify, msg::Destroy, static_cast<LParam>(Handle()));
    return r;
}

bool CChildForTableWnd::PreTranslateMessage(Message& m) {
    if ((m.id == msg::KeyDown || m.id == msg::SysKeyDown) && EditorExists()) {
        unsigned mods = 0;
        if (GetKeyState(vk::Control) < 0)
            mods |= mod::Control;
        if (GetKeyState(vk::Shift) < 0)
            mods |= mod::Shift;
        if (GetKeyState(vk::Menu) < 0)
            mods |= mod::Alt;
        // F1 is not in the accelerator table; it is consumed even when help is disabled.
        if (m.wParam == vk::F1 && mods == 0) {
            RunCommand(kCmdTableHelp);
            return true;
        }
        if (const int command = TableAcceleratorCommand(static_cast<unsigned>(m.wParam), mods)) {
            // The line commands belong to the grid that has the focus.
            if (command >= 34051 && command <= 34057)
                return MdiChild::PreTranslateMessage(m);
            // A new table window is the main frame's command.
            if (command == kCmdTables) {
                // The 1 in the high word marks the command as coming from an accelerator.
                if (Window* frame = TopLevel(); frame != nullptr && frame != this)
                    frame->Send(msg::Command, MakeWParam(kCmdTables, 1), 0);
                return true;
            }
            // A disabled command still uses up its key: Control+S on a saved table does nothing
            // and goes no further.
            RunCommand(command);
            return true;
        }
    }
    return MdiChild::PreTranslateMessage(m);
}

void CChildForTableWnd::RunCommand(int id) {
    // The enabled state is tested here because keys arrive without passing the menu's greying.
    if (!EditorExists() || !TableCommandEnabled(*editor_, id))
        return;
    TableEditorPane& e = *editor_;
    switch (id) {
        case kCmdTableOpen: e.OpenWithDialog(); break;
        case kCmdTableSave: e.Save(); break;
        case kCmdTablePrint: e.Print(); break;
        case kCmdTableViewSource: e.ViewSource(); break;
        case kCmdTableRestore: e.Restore(); break;
        case kCmdTableHelp:
            if (e.HelpMinimised())
                e.RestoreHelp();
            else
                e.ShowTableHelp();
            break;
        case kCmdTableClose: e.OnCancel(); break;
        case kCmdTableNew: e.NewLine(); break;
        case kCmdTableDelete: e.DeleteLine(); break;
        case kCmdTableInsert: e.InsertLine(); break;
        case kCmdTableUp: e.LineUp(); break;
        case kCmdTableDown: e.LineDown(); break;
        case kCmdTableFind: e.Find(); break;
        case kCmdTableFindNext: e.FindNext(); break;
        default: break;
    }
}

bool CChildForTableWnd::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    // Covers 34001 to 34014; kCmdTables, 34000, falls outside and goes to the base.
    if (id >= kCmdTableOpen && id <= kCmdTableFindNext) {
        RunCommand(id);
        result = 0;
        return true;
    }
    return MdiChild::OnCommand(id, code, control, result);
}

bool CChildForTableWnd::UpdateCommand(CommandState& state) {
    if (state.id >= kCmdTableOpen && state.id <= kCmdTableFindNext) {
        // Without its editor the window leaves every item as it is.
        if (EditorExists()) {
            state.enabled = TableCommandEnabled(*editor_, state.id);
            state.handled = true;
            return true;
        }
        return false;
    }
    return MdiChild::UpdateCommand(state);
}

}  // namespace vorlaadm::tables
