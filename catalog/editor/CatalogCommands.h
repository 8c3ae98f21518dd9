#pragma once
// The cataloguing frame's command table: one row per command with its id, its
// key (menu.dat, accel.dat, toolbar.dat, hint.dat), what carries it out, the
// rule that enables it and what happens first (R: a maximised pane is
// restored; K: the on-screen keyboard is hidden; F: the focus comes back
// afterwards). Most commands go to the active record editor; the editor comes
// with a later library and registers itself as an `EditorCommandTarget`; until
// one is registered every command that needs it stays disabled.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/MessageMap.h"

namespace vorla::catalog {

class CatalogMainFrame;

// Text from the on-screen keyboard to the active editor: wParam a
// NUL-terminated UTF-16 text, lParam 0.
inline constexpr unsigned kKeyboardTextMessage = 0x543;

// The active record editor as the frame's commands see it.
class EditorCommandTarget {
  public:
    virtual ~EditorCommandTarget() = default;
    // The editor window is shown (not only its tree).
    virtual bool IsEditorVisible() const = 0;
    // The editor frame's tree may stand in for the editor.
    virtual bool IsTreeReachable() const { return false; }
    virtual bool IsActionAllowed(int action) const = 0;
    virtual void OnEditorCommand(int id) = 0;
    // The record shown again as it is: no entry stays highlighted.
    virtual void ClearHighlight() {}
};
// Registers the editor (null: none). The frame never owns it.
void RegisterEditorCommandTarget(EditorCommandTarget* target);
EditorCommandTarget* GetEditorCommandTarget();

namespace catcmd {
enum : int {
    SwitchSearch = 33862, PaneFullScreen = 33906,
    LoadTemplate = 34000, NewDocument, LoadFile, NewCurrent, Murek, Opac, SaveFile, SaveAll, SaveFileAs,
    SaveFileAsTemplate, Send, ShowLow, Lock, Unlock, DelTempDoc, OffLine, Print,
    Undo = 34018, Redo, OpenForm, ExpandTemplate, Locate, DocTriggers, ChangeFmt, UnicodeValue, NewTag,
    NewEmptyTag, ChangeLng, NewSub, EditCut, CutSub, CutTag, EditCopy, CopySub, CopyTag, CopyDoc, EditPaste,
    PasteSub, PasteTag, PasteDoc, DelSub, DelTag, DelDoc, EditFind, EditReplace, CheckTag,
    Sort = 34048, Fix, FixNew, ShowCataloger, ScanLocal, ScanOther, SubScanLocal, SubScanOther, TagText, Url,
    TextMode = 34059, SwitchAdmin, HangulTranslator,
    EditNode = 34063, DeleteTotalBib = 34065, SwitchRecord, SwitchItems,
    CloseEditor = 34069, ItemLabel, ProcessStatus,
    WebOpac = 34073, RecordPreview, Serial, EditorMode, CloseAllRecords, VorlaKeyboard, EditorView, SelectHol,
    ClearItem, HelpOnField, ShelfReport, DelObjectDefaults, PushCatalog,
    ExpandAll = 34087, RecordsNav, CheckDoc, ShowRecHistory, ItemsSet, ExpandFromBarcode, ShowHidden,
    ShowRda = 34096,
};
}  // namespace catcmd

// How a command reaches the editor: not at all, only a visible editor, or the
// editor or its tree.
enum class EditorReach { kNone, kVisible, kEditorOrTree };
// How the rule reads the editor's actions.
enum class ActionRule { kNone, kOne, kBoth, kEither, kPaste };

enum CommandFlag : unsigned { kRestorePane = 1, kHideKeyboard = 2, kKeepFocus = 4 };

struct CatalogCommand {
    int id;
    const char* key;
    EditorReach reach;      // the editor carries it out (kNone: the frame does)
    ActionRule rule;        // kNone: the frame's own rule
    int action = 0;
    int action2 = 0;
    unsigned flags = 0;
};

// Every command of the table, in id order.
const std::vector<CatalogCommand>& CatalogCommands();
// Commands of the frame's own rule that a later library carries out (the editor
// frame's layout): whether enabled (and checked), and the command itself.
struct OwnCommandHandler {
    std::function<bool(bool* checked)> enabled;
    std::function<void()> run;
};
void RegisterOwnCommandHandler(int id, OwnCommandHandler handler);
const OwnCommandHandler* FindOwnCommandHandler(int id);
const CatalogCommand* FindCatalogCommand(int id);
const CatalogCommand* FindCatalogCommand(const std::string& key);

// The editor's answer for a row's actions (false without an editor in reach).
bool EditorRuleAllows(const CatalogCommand& command, const EditorCommandTarget* editor);

// A frame command that a library above the frame carries out (the item pages,
// the navigation tree, the inventory and local-owner dialogs): its rule and its
// handler. Registering an empty handler removes it.
struct CatalogCommandHandler {
    std::function<bool()> enabled;
    std::function<void()> run;
};
void RegisterCatalogCommandHandler(int id, CatalogCommandHandler handler);
const CatalogCommandHandler* FindCatalogCommandHandler(int id);

// The frame's message map part with the command table; its base is the common frame's.
const vorla::win::MessageMap& CatalogCommandMap();

}  // namespace vorla::catalog
