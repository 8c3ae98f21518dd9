/*
 * Decides whether a catalogue command may run, and runs it. A constant table gives each command
 * its reach, rule, action numbers and flags; menu updates and execution both pass through
 * CatalogCommandEnabled, so they follow the same test. Commands with a reach go to the registered
 * editor target. The others go to a handler registered for the id, else to a case of the switch
 * here, else to an own-command handler. The two handler maps and the editor pointer are state
 * shared by the whole program, and the message map at the end leads command ids to the frame's two
 * entry methods.
 */
#include "catalog/editor/CatalogCommands.h"

#include "catalog/editor/CatalogChoiceDialogs.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "catalog/editor/CatalogChoiceDialogs.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/ABaseFormView.h"
#include "platform/fs/Files.h"
#include "platform/win/Application.h"
#include "search/ItemLabelDlg.h"
#include "search/ItemProcessStatusDlg.h"
#include "platform/win/FormsSupport.h"

namespace vorla::catalog {

namespace win = vorla::win;
using namespace catcmd;

namespace {

// Not owned here: whoever registers a target must keep it alive until another target or null takes
// its place. While it is null, CanReachEditor refuses and the editor's commands are disabled.
EditorCommandTarget* g_editor = nullptr;

constexpr EditorReach V = EditorReach::kVisible;
constexpr EditorReach T = EditorReach::kEditorOrTree;
constexpr EditorReach N = EditorReach::kNone;
constexpr ActionRule One = ActionRule::kOne;
constexpr ActionRule Own = ActionRule::kNone;
constexpr unsigned R = kRestorePane, K = kHideKeyboard, F = kKeepFocus;

}  // namespace

namespace {
std::map<int, CatalogCommandHandler>& CommandHandlers() {
    // Built on the first call, so a handler may be registered during another file's static
    // initialisation, whatever order the files are initialised in.
    static std::map<int, CatalogCommandHandler> handlers;
    return handlers;
}
}  // namespace

// A second registration for an id replaces the first, and a handler without run removes it. The
// enabled part may be empty: CatalogCommandEnabled then takes the command as allowed.
void RegisterCatalogCommandHandler(int id, CatalogCommandHandler handler) {
    if (handler.run)
        CommandHandlers()[id] = std::move(handler);
    else
        CommandHandlers().erase(id);
}

const CatalogCommandHandler* FindCatalogCommandHandler(int id) {
    // The pointer leads into the map. Registering other ids leaves it valid, but removing this id
    // makes it dangle, so look it up again instead of keeping it.
    auto it = CommandHandlers().find(id);
    return it == CommandHandlers().end() ? nullptr : &it->second;
}

void RegisterEditorCommandTarget(EditorCommandTarget* target) {
    g_editor = target;
}

EditorCommandTarget* GetEditorCommandTarget() {
    return g_editor;
}

namespace {
std::map<int, OwnCommandHandler>& OwnHandlers() {
    static std::map<int, OwnCommandHandler> handlers;
    return handlers;
}
}  // namespace

void RegisterOwnCommandHandler(int id, OwnCommandHandler handler) {
    // Both parts are required, unlike in RegisterCatalogCommandHandler, because the callers invoke
    // enabled and run without testing them. A handler lacking either one removes the registration.
    if (handler.enabled && handler.run)
        OwnHandlers()[id] = std::move(handler);
    else
        OwnHandlers().erase(id);
}

const OwnCommandHandler* FindOwnCommandHandler(int id) {
    const auto it = OwnHandlers().find(id);
    return it != OwnHandlers().end() ? &it->second : nullptr;
}

const std::vector<CatalogCommand>& CatalogCommands() {
    // A row holds id, key, reach, rule, first and second action number, and flags. CutTag, for
    // instance, needs both 16 and 18, the actions of CopyTag and DelTag, so a cut is offered only
    // where copying and deleting are. Rows with reach N carry the rule Own and the rest carry an
    // editor rule; keep the two in step, since CatalogCommandEnabled branches on the rule and
    // OnCatalogCommand on the reach.
    static const std::vector<CatalogCommand> table{
        {SwitchSearch, "SWITCH_SEARCH", N, Own},
        {PaneFullScreen, "PANE_FULL_SCREEN", N, Own},
        {LoadTemplate, "LOAD_TEMPLATE", N, Own, 0, 0, F},
        {NewDocument, "NEW_DOCUMENT", N, Own},
        {LoadFile, "LOAD_FILE", N, Own},
        {NewCurrent, "NEW_CURRENT", N, Own, 3, 0, R},
        {Murek, "MUREK", T, One, 32, 0, R},
        {Opac, "OPAC", T, One, 36, 0, R | K},
        {SaveFile, "SAVE_FILE", V, One, 24},
        {SaveAll, "SAVE_ALL", N, Own},
        {SaveFileAs, "SAVE_FILE_AS", V, One, 24},
        {SaveFileAsTemplate, "SAVE_FILE_AS_TEMPLATE", V, One, 24},
        {Send, "SEND", V, One, 25, 0, R | K},
        {ShowLow, "SHOW_LOW", N, Own},
        {Lock, "LOCK", V, One, 8},
        {Unlock, "UNLOCK", V, One, 9},
        {DelTempDoc, "DEL_TEMP_DOC", N, Own},
        {OffLine, "OFFLINE", N, Own},
        {Print, "PRINT", V, One, 28, 0, F},
        {Undo, "UNDO", V, One, 52},
        {Redo, "REDO", V, One, 53},
        {OpenForm, "OPEN_FORM", V, ActionRule::kEither, 20, 43, R},
        {ExpandTemplate, "EXPAND_TEMPLATE", V, One, 31},
        {Locate, "LOCATE", V, One, 37},
        {DocTriggers, "DOC_TRIGGERS", V, One, 38},
        {ChangeFmt, "CHANGE_FMT", V, One, 39},
        {UnicodeValue, "UNICODE_VALUE", V, One, 44},
        {NewTag, "NEW_TAG", V, One, 10},
        {NewEmptyTag, "NEW_EMPTY_TAG", V, One, 11},
        {ChangeLng, "CHANGE_LNG", V, One, 12},
        {NewSub, "NEW_SUB", V, One, 13},
        {EditCut, "EDIT_CUT", V, One, 54},
        {CutSub, "CUT_SUB", V, ActionRule::kBoth, 17, 19},
        {CutTag, "CUT_TAG", V, ActionRule::kBoth, 16, 18},
        {EditCopy, "EDIT_COPY", V, One, 2},
        {CopySub, "COPY_SUB", V, One, 17},
        {CopyTag, "COPY_TAG", V, One, 16},
        {CopyDoc, "COPY_DOC", V, One, 29},
        {EditPaste, "EDIT_PASTE", V, ActionRule::kPaste, 1},
        {PasteSub, "PASTE_SUB", V, One, 15},
        {PasteTag, "PASTE_TAG", V, One, 14},
        {PasteDoc, "PASTE_DOC", V, One, 30},
        {DelSub, "DEL_SUB", V, One, 19},
        {DelTag, "DEL_TAG", V, One, 18},
        {DelDoc, "DEL_DOC", N, Own, 34},
        {EditFind, "EDIT_FIND", V, One, 45},
        {EditReplace, "EDIT_REPLACE", V, One, 46},
        {CheckTag, "CHECK_TAG", V, One, 4, 0, R | K},
        {Sort, "SORT", V, One, 26},
        {Fix, "FIX", V, One, 27},
        {FixNew, "FIX_NEW", V, One, 42},
        {ShowCataloger, "SHOW_CATALOGER", V, One, 40},
        {ScanLocal, "SCAN_LOCAL", V, One, 22},
        {ScanOther, "SCAN_OTHER", V, One, 22},
        {SubScanLocal, "SUB_SCAN_LOCAL", V, One, 23},
        {SubScanOther, "SUB_SCAN_OTHER", V, One, 23},
        {TagText, "TAG_TEXT", V, One, 33},
        {Url, "URL", V, One, 47, 0, F},
        {TextMode, "TEXT_MODE", V, One, 49},
        {SwitchAdmin, "SWITCH_ADMIN", N, Own},
        {HangulTranslator, "HANGUL_TRANSLATOR", V, One, 60},
        {EditNode, "EDIT_NODE", N, Own, 0, 0, R},
        {DeleteTotalBib, "DELETE_TOTAL_BIB", N, Own, 0, 0, R},
        {SwitchRecord, "SWITCH_RECORD", N, Own},
        {SwitchItems, "SWITCH_ITEMS", N, Own},
        {CloseEditor, "CLOSE_EDITOR", N, Own, 0, 0, R | K},
        {ItemLabel, "ITEM_LABEL", N, Own},
        {ProcessStatus, "PROCESS_STATUS", N, Own},
        {WebOpac, "WEB_OPAC", T, One, 48, 0, R},
        {RecordPreview, "RECORD_PREVIEW", V, One, 50},
        {Serial, "SERIAL", T, One, 51, 0, R},
        {EditorMode, "EDITOR_MODE", N, Own},
        {CloseAllRecords, "CLOSE_ALL_RECORDS", N, Own, 0, 0, R | K},
        {VorlaKeyboard, "VORLA_KEYBOARD", N, Own},
        {EditorView, "EDITOR_VIEW", N, Own},
        {SelectHol, "SELECT_HOL", V, One, 58, 0, R | K},
        {ClearItem, "CLEAR_ITEM", N, Own},
        {HelpOnField, "HELP_ON_FIELD", V, One, 21, 0, R | K},
        {ShelfReport, "SHELF_REPORT", N, Own},
        {DelObjectDefaults, "DEL_OBJECT_DEFAULTS", N, Own},
        {PushCatalog, "PUSH_CATALOG", N, Own},
        {ExpandAll, "EXPAND_ALL", N, Own},
        {RecordsNav, "RECORDS_NAV", N, Own},
        {CheckDoc, "CHECK_DOC", V, One, 6, 0, R | K},
        {ShowRecHistory, "SHOW_REC_HISTORY", V, One, 73},
        {ItemsSet, "ITEMS_SET", N, Own},
        {ExpandFromBarcode, "EXPAND_FROM_BARCODE", V, One, 76},
        {ShowHidden, "SHOW_HIDDEN", V, One, 77},
        {ShowRda, "SHOW_RDA", V, One, 78, 0, F},
        // The union-catalogue commands (their menu is filled by the catalogue's type).
        {34349, "ADD_RECORD", V, One, 55},
        {34350, "UPDATE_RECORD", V, One, 56},
        {34351, "DELETE_RECORD", V, One, 57},
        {34352, "TUTTI", V, One, 61},
        {34353, "ADD_LOCATION_BY_POSSESSO", V, One, 62},
        {34354, "ADD_LOCATION_BY_GESTIONE", V, One, 63},
        {34355, "TUTTI", V, One, 64},
        {34356, "REMOVE_LOCATION_BY_POSSESSO", V, One, 65},
        {34357, "REMOVE_LOCATION_BY_GESTIONE", V, One, 66},
        {34361, "UPDATE_NAME", V, One, 67},
        {34365, "TUTTI", V, One, 68},
        {34366, "UPDATE_LOCATION_BY_POSSESSO", V, One, 69},
        {34367, "UPDATE_LOCATION_BY_GESTIONE", V, One, 70},
        {34368, "ADD_RECORD_CALIS", V, One, 71},
        {34369, "UPDATE_RECORD_CALIS", V, One, 72},
        {34370, "ADD_RECORD", V, One, 74},
        {34371, "UPDATE_RECORD", V, One, 75},
    };
    return table;
}

const CatalogCommand* FindCatalogCommand(int id) {
    const auto& table = CatalogCommands();
    const auto it = std::find_if(table.begin(), table.end(), [id](const CatalogCommand& c) { return c.id == id; });
    return it != table.end() ? &*it : nullptr;
}

// Keys are not unique, and the first row wins: "TUTTI" finds 34352, not 34355 or 34365. Look up by
// id where the exact command matters.
const CatalogCommand* FindCatalogCommand(const std::string& key) {
    const auto& table = CatalogCommands();
    const auto it =
        std::find_if(table.begin(), table.end(), [&key](const CatalogCommand& c) { return key == c.key; });
    return it != table.end() ? &*it : nullptr;
}

bool EditorRuleAllows(const CatalogCommand& command, const EditorCommandTarget* editor) {
    if (editor == nullptr)
        return false;
    switch (command.rule) {
        case ActionRule::kOne:
            return editor->IsActionAllowed(command.action);
        case ActionRule::kBoth:
            return editor->IsActionAllowed(command.action) && editor->IsActionAllowed(command.action2);
        case ActionRule::kEither:
            return editor->IsActionAllowed(command.action) || editor->IsActionAllowed(command.action2);
        // 30, 14 and 15 are the actions of PasteDoc, PasteTag and PasteSub in the table; a change
        // to those rows has to be made here too.
        case ActionRule::kPaste:
            // Plain text pastes only while no record, field or subfield is on the clipboard.
            return !editor->IsActionAllowed(30) && !editor->IsActionAllowed(14) &&
                   !editor->IsActionAllowed(15) && editor->IsActionAllowed(command.action);
        // Commands without an editor rule are decided in CatalogCommandEnabled, so the editor's
        // side does not grant them.
        case ActionRule::kNone:
            return false;
    }
    return false;
}

// --- The frame's side --------------------------------------------------------------------------

bool CatalogMainFrame::CanReachEditor(EditorReach reach) const {
    const EditorCommandTarget* editor = GetEditorCommandTarget();
    // The editor is on screen only on the Record tab: elsewhere its commands would act
    // on a record the cataloguer does not see.
    if (editor == nullptr || reach == EditorReach::kNone || CurrentTab() != kRecordTab)
        return false;
    // With the editor hidden, a kEditorOrTree command such as Murek or Opac still passes while the
    // tree is reachable; a kVisible command does not.
    return editor->IsEditorVisible() || (reach == EditorReach::kEditorOrTree && editor->IsTreeReachable());
}

bool CatalogMainFrame::QueryEditorAction(int action, EditorReach reach) const {
    // CanReachEditor must come first: it returns false for a null target, which lets the pointer
    // be used unchecked after it.
    return CanReachEditor(reach) && GetEditorCommandTarget()->IsActionAllowed(action);
}

bool CatalogMainFrame::SendCommandToEditor(int id, EditorReach reach) {
    // Tests the reach but not the command's action rule, so the caller has to have checked that,
    // as OnCatalogCommand does. True means the command was handed over, not that it succeeded.
    if (!CanReachEditor(reach))
        return false;
    GetEditorCommandTarget()->OnEditorCommand(id);
    return true;
}

std::string CatalogMainFrame::ObjectDefaultsPath() {
    std::string path;
    if (!MakeProfileProgramPath(path, {"tab", "objdef.dmp"}))
        return {};
    return path;
}

int CatalogMainFrame::DeleteTempDocuments() {
    if (!tables_)
        return 0;
    return DeleteNewRecordFiles(tables_->DocumentDirectory(), std::nullopt, true);
}

bool CatalogMainFrame::CatalogCommandEnabled(int id, bool* checked) {
    const CatalogCommand* command = FindCatalogCommand(id);
    if (command == nullptr)
        return false;
    const bool library = tables_ && !tables_->CurrentLibrary().empty();
    const bool adm = tables_ && tables_->HasAdmLibrary();
    const int documents = workspace_ ? workspace_->DocumentCount() : 0;
    // An editor rule settles the answer at this point: a handler registered for such an id is not
    // consulted, neither here nor when the command runs.
    if (command->rule != ActionRule::kNone) {
        if (id == HangulTranslator && !translator_)
            return false;
        return CanReachEditor(command->reach) && EditorRuleAllows(*command, GetEditorCommandTarget());
    }
    // A registered handler takes precedence over the cases below, and OnCatalogCommand keeps the
    // same order. Changing one order without the other would let one piece of code enable a
    // command and another run it.
    if (const CatalogCommandHandler* handler = FindCatalogCommandHandler(id))
        return !handler->enabled || handler->enabled();
    switch (id) {
        case SwitchSearch:
        case SwitchAdmin:
        case SwitchRecord:
        case SwitchItems:
            return true;
        case OffLine:
            if (checked != nullptr)
                *checked = tables_ && tables_->OffLine();
            return true;
        case DelTempDoc:
            return true;
        case SaveAll:
        case CloseAllRecords:
            // The count is 0 when there is no workspace, so this test also covers the workspace
            // pointer that both commands use unchecked when they run.
            return documents > 0;
        case CloseEditor:
            return IsRecordViewActive() == 1 && workspace_->GetActiveDocument() != nullptr;
        case ItemLabel:
        case ProcessStatus:
            // adm can be true only when tables_ is set, so the second operand may use the pointer.
            return adm && !tables_->HolItemSupport();
        case ClearItem:
            return items_ && items_->HasRecord();
        case PushCatalog:
            return items_ && items_->HasRecord() && !items_->BibLibrary().empty() && items_->BibNumber() != 0;
        case DelObjectDefaults: {
            const std::string path = ObjectDefaultsPath();
            // The modification time serves as an existence test: the command is offered only while
            // there is a regular file to delete.
            return !path.empty() && platform::RegularFileModifiedTime(path).has_value();
        }
        case RecordsNav:
            // With a single document the step backwards would land on that same document, so at
            // least two are needed.
            return CanReachEditor(EditorReach::kVisible) && documents > 1;
        case PaneFullScreen:
            return PaneFullScreenEnabled();
        case NewDocument:
            // A new record is one of the current library; the record page makes its editor.
            return library;
        case LoadFile:
        case LoadTemplate:
            return true;
        default:
            if (const OwnCommandHandler* handler = FindOwnCommandHandler(id))
                return handler->enabled(checked);
            // The record and items tabs, the editor frame's layout and the dialogs of
            // the later libraries are not here yet: their commands stay disabled.
            return false;
    }
}

// --- PANE_FULL_SCREEN ----------------------------------------------------------------------------

namespace {

// The objects' form below their list on the Items tab.
bool IsObjectForm(const win::Window* pane) {
    // dynamic_cast gives null for a null pane as well as for a window of another class, so callers
    // may pass ActiveWorkPane() untested.
    const auto* form = dynamic_cast<const ABaseFormView*>(pane);
    return form != nullptr && form->Name() == "ObjectsListExpand";
}

}  // namespace

win::Window* CatalogMainFrame::ActiveWorkPane() {
    return views_.IsWindow() ? views_.GetActivePane() : nullptr;
}

bool CatalogMainFrame::PaneFullScreenEnabled() {
    if (!tabView_.IsWindow())
        return false;
    switch (CurrentTab()) {
        case kRecordTab:
            return IsRecordViewActive() == 1 && GetEditorCommandTarget() != nullptr;
        case kItemsTab:
            return itemTree_ && itemTree_->IsWindow() && itemTree_->GetSelectedId() == kObjectsNode &&
                   IsObjectForm(ActiveWorkPane());
        case kSearchTab:
            // The search forms carry the command out themselves.
            return searchTree_ && searchTree_->IsWindow() && searchTree_->GetSelectedId() == 3 &&
                   dynamic_cast<ABaseFormView*>(ActiveWorkPane()) != nullptr;
        default:
            return false;
    }
}

void CatalogMainFrame::TogglePaneFullScreen() {
    win::Window* pane = ActiveWorkPane();
    if (CurrentTab() == kSearchTab) {
        // The search form gets the command as if one of its controls had been clicked and does the
        // switching itself; the frame's own panes stay as they are.
        if (pane != nullptr)
            pane->Send(win::msg::Command, win::MakeWParam(kPaneFullScreenCommand, win::notify::Clicked), 0);
        return;
    }
    // The objects' form or the pane below the editors, when it has the keys: the work
    // area is maximised with that pane in it.
    const bool objects = CurrentTab() == kItemsTab && itemTree_ && itemTree_->GetSelectedId() == kObjectsNode && IsObjectForm(pane);
    const bool expand = !objects && workspace_ && GetEditorCommandTarget() != nullptr && IsRecordViewActive() == 1 &&
                        pane != nullptr && pane == workspace_->View("RecordEditorExpand");
    // Being the active pane is not enough: the keyboard focus must be in it. If the focus is
    // elsewhere, the pane below the editors falls through to the branch that maximises the
    // editors.
    if ((objects || expand) && win::HoldsFocus(pane)) {
        ToggleMaximizePane(1);
        views_.ActivateView(*pane);
        return;
    }
    // The objects' form without the focus leaves the layout alone, since the code below is for the
    // editors.
    if (objects)
        return;
    // Otherwise the editors fill the window (the keyboard makes way first).
    if (tables_ && tables_->keyboardShown)
        if (const OwnCommandHandler* keyboard = FindOwnCommandHandler(VorlaKeyboard)) {
            // The handler runs only while keyboardShown is set, and clearing the flag afterwards
            // keeps the next command that hides the keyboard from running it again.
            keyboard->run();
            tables_->keyboardShown = false;
        }
    ToggleMaximizePane(0);
    FocusActiveEditor();
}

void CatalogMainFrame::OnUpdateCatalogCommand(win::CommandState& state) {
    // Starts unchecked, because most commands do not write the flag; without this their menu items
    // would get an undefined check mark.
    bool checked = false;
    state.Enable(CatalogCommandEnabled(state.id, &checked));
    state.SetCheck(checked);
}

void CatalogMainFrame::OnCatalogCommand(int id) {
    // Menu items and keys reach a command only through its rule.
    const CatalogCommand* command = FindCatalogCommand(id);
    // Null says that no check mark is wanted, so an own-command handler's enabled function must
    // test the pointer before writing through it.
    if (command == nullptr || !CatalogCommandEnabled(id, nullptr))
        return;
    if ((command->flags & kRestorePane) != 0)
        RestorePaneSizes();
    if ((command->flags & kHideKeyboard) != 0 && tables_ && tables_->keyboardShown) {
        // The pane below the editors shows what the command tells: the keyboard makes way.
        if (const OwnCommandHandler* keyboard = FindOwnCommandHandler(VorlaKeyboard))
            keyboard->run();
        tables_->keyboardShown = false;
    }
    // Taken before the command runs, since the command or ReturnKeysToEditor may move the focus.
    // It stays null for commands without kKeepFocus, and then nothing is put back at the end.
    win::Window* focus = (command->flags & kKeepFocus) != 0 ? win::Window::Focus() : nullptr;
    if (command->reach != EditorReach::kNone) {
        // Sorting leaves the record as it looked when it was in order already: the beep
        // tells the cataloguer it ran.
        const bool sent = SendCommandToEditor(id, command->reach);
        // The beep follows delivery, so a sort that could not reach the editor stays silent.
        if (sent && id == Sort)
            win::MessageBeep(0);
        // After a scan list the editor that asked for it is the active view again.
        if (sent && id >= ScanLocal && id <= SubScanOther && workspace_ && CurrentTab() == kRecordTab)
            ActivateEditorOf(workspace_->GetActiveDocument());
        ReturnKeysToEditor();
    } else if (const CatalogCommandHandler* handler = FindCatalogCommandHandler(id)) {
        handler->run();
    } else {
        switch (id) {
            case SwitchSearch: ShowMainTab(kSearchTab, -1); break;
            case PaneFullScreen: TogglePaneFullScreen(); break;
            case SwitchRecord: ShowMainTab(kRecordTab, -1); break;
            case SwitchItems: ShowMainTab(kItemsTab, -1); break;
            case SwitchAdmin: {
                // A form in the work area may refuse to be left.
                bool leave = true;
                // The loop does not stop at a refusal, so both forms are asked, and one refusal is
                // enough to stay. An absent view casts to null and counts as no objection.
                for (win::Window* view : {GetUpperView(), GetLowerView()})
                    if (auto* form = dynamic_cast<ABaseFormView*>(view); form != nullptr && form->CanClose() == 0)
                        leave = false;
                if (leave)
                    ShowMainTab(kAdminTab, -1);
                break;
            }
            case OffLine: tables_->SetOffLine(!tables_->OffLine()); break;
            case DelTempDoc:
                // Only the answer 1 deletes; any other result of the message leaves the files in
                // place.
                if (ShowMessage(this, "DeleteTempDocuments", "") == 1)
                    DeleteTempDocuments();
                break;
            case SaveAll:
                for (int i = 0; i < workspace_->DocumentCount(); ++i) workspace_->Document(i)->SaveIfMarked();
                break;
            case CloseAllRecords:
                // The record tree stops at a record the user keeps.
                if (RecordTree* tree = GetRecordTree(); tree != nullptr && tree->IsWindow())
                    tree->CloseAllDocuments();
                else
                    workspace_->CloseAllDocuments();
                DisableRemoteCatalogMenu();
                break;
            case ItemLabel: RunItemLabelDlg(this, tables_->AdmLibrary()); break;
            case ProcessStatus: ShowItemProcessStatusDlg(this, tables_->AdmLibrary()); break;
            case ClearItem: ClearItemsTab(); break;
            case PushCatalog: {
                // The library is copied and the number read before the document is opened, so the
                // call does not depend on what happens to items_ meanwhile.
                const std::string base = items_->BibLibrary();
                const long number = items_->BibNumber();
                OpenDocument(4, "", base, number, 0);
                break;
            }
            case DelObjectDefaults: {
                const std::string path = ObjectDefaultsPath();
                if (!platform::RemoveFile(path))
                    ShowMessage(this, "DeleteDefCanNotDelFile", "s", {path});
                break;
            }
            case LoadFile:
            case LoadTemplate: {
                // A template opens as a new local record made from it.
                std::string name;
                // One case serves two commands: LoadTemplate lists with mode 1 and opens with 7,
                // LoadFile lists with 0 and opens with 3. An accepted dialog with an empty name
                // opens nothing.
                if (RunDirectoryListingDialog(this, name, id == LoadTemplate ? 1 : 0, "") == win::cmd::Ok &&
                    !name.empty())
                    OpenDocument(id == LoadTemplate ? 7 : 3, name, "", 0, 0);
                break;
            }
            case NewDocument:
                OpenDocument(6, "", "", 0, 0);
                break;
            case RecordsNav: {
                // The document before the active one; the last one before the first.
                const int count = workspace_->DocumentCount();
                // Stays 0 when the active document is not in the list; the step below then leads
                // to the last document.
                int at = 0;
                for (int i = 0; i < count; ++i)
                    if (workspace_->Document(i) == workspace_->GetActiveDocument())
                        at = i;
                // Adding count before subtracting keeps the left side from going negative, where %
                // would give a negative index. With four documents, index 0 gives 3 % 4 = 3 and
                // index 2 gives 5 % 4 = 1. CatalogCommandEnabled has made sure that count is above
                // 1.
                CatalogDocument* previous = workspace_->Document((at + count - 1) % count);
                // Chosen in the record tree, which shows it; its editor takes the focus.
                if (recordTree_ && recordTree_->FindDocumentItem(previous) != 0) {
                    recordTree_->SelectDocument(previous);
                    // Already the tree's choice, yet not the active record: shown now.
                    if (workspace_->GetActiveDocument() != previous)
                        workspace_->ShowDocument(previous);
                    ActivateEditorOf(previous);
                } else {
                    workspace_->SetActiveDocument(previous);
                }
                RefreshRemoteCatalogMenu();
                break;
            }
            case CloseEditor: {
                // The view command goes through OnCatalogCommand again, so its own enable test
                // applies. The active document is read after that nested call, not before.
                if (tables_ && tables_->editorViewMode == 0)
                    OnCatalogCommand(EditorView);
                CatalogDocument* document = workspace_->GetActiveDocument();
                // A record the tree lists has been asked about there: its answer stands.
                if (recordTree_ != nullptr && recordTree_->FindDocumentItem(document) != 0)
                    recordTree_->CloseDocumentItem(document, 1);
                else if (document != nullptr && workspace_->CanCloseDocument(document) == 1)
                    workspace_->CloseDocument(document);
                break;
            }
            default:
                // Own commands without a case above, such as EditorView and VorlaKeyboard, end
                // here.
                if (const OwnCommandHandler* handler = FindOwnCommandHandler(id))
                    handler->run();
                break;
        }
    }
    // Comes last so that it overrides the focus given by ReturnKeysToEditor. The command may have
    // destroyed the remembered window, hence the IsWindow test.
    if (focus != nullptr && focus->IsWindow())
        focus->SetFocus();
}

const win::MessageMap& CatalogCommandMap() {
    using Fr = CatalogMainFrame;
    // The base frame's map is named first as the parent of this one. The ranges also take in ids
    // without a table row, such as 34358 to 34360; FindCatalogCommand returns null for those, so
    // they show as disabled and do nothing. A new command inside a range needs a row but no new
    // map entry, while one outside needs both a command range and an update range.
    static const win::MessageMap map{
        &AMDIMainFrame::ClassMessageMap(),
        {
            win::MapCommandRange(SwitchSearch, SwitchSearch, &Fr::OnCatalogCommand),
            win::MapUpdateRange(SwitchSearch, SwitchSearch, &Fr::OnUpdateCatalogCommand),
            win::MapCommandRange(PaneFullScreen, PaneFullScreen, &Fr::OnCatalogCommand),
            win::MapUpdateRange(PaneFullScreen, PaneFullScreen, &Fr::OnUpdateCatalogCommand),
            win::MapCommandRange(LoadTemplate, ShowRda, &Fr::OnCatalogCommand),
            win::MapUpdateRange(LoadTemplate, ShowRda, &Fr::OnUpdateCatalogCommand),
            win::MapCommandRange(34349, 34371, &Fr::OnCatalogCommand),
            win::MapMessage(kKeyboardTextMessage, &Fr::OnEditorKey),
            win::MapMessage(win::msg::MouseFocus, &Fr::OnKeyboardFocus),
            win::MapUpdateRange(34349, 34371, &Fr::OnUpdateCatalogCommand),
        }};
    return map;
}

}  // namespace vorla::catalog
