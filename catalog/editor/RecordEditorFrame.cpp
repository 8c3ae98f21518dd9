/*
 * Runs a splitter with two columns, each holding a record editor and a tree, and keeps layout,
 * active editor and tree dragging in step. CreateView builds the views, and ApplyEditorLayout then
 * arranges them by the shared multiEditor switch, while editorViewMode picks editors or trees. The
 * pane activated message leads to SetActiveEditor, which informs the workspace and moves the
 * command target. A drag starts in OnTreeBeginDrag, is tested by OnTreeDragOver and ends in
 * OnTreeDrop, which asks the user, sends the move to the server and reloads both trees.
 */
#include "catalog/editor/RecordEditorFrame.h"

#include <algorithm>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorTree.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/requests/RecordTreeRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/Application.h"
#include "shell/DeskPagePart.h"

namespace vorla::catalog {

namespace win = vorla::win;
using win::LParam;
using win::LResult;
using win::TreeItem;
using win::WParam;

namespace {

constexpr unsigned kBeepDefault = 0xFFFFFFFFu;

bool InterfaceReadsRightToLeft() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R';
}

// Cuts one text field out of a fixed-layout block. A block that ends before the offset gives an
// empty string, and one that ends inside the field gives what is there.
std::string TrimmedField(std::span<const std::uint8_t> block, std::size_t offset, std::size_t length) {
    if (block.size() <= offset)
        return {};
    const std::size_t end = std::min(block.size(), offset + length);
    std::string text(block.begin() + static_cast<std::ptrdiff_t>(offset), block.begin() + static_cast<std::ptrdiff_t>(end));
    // The text is cut at the first NUL before the blanks go, so blanks in front of the NUL are
    // trimmed too: "HOL", two blanks and a NUL give "HOL".
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool LeafBlock(std::span<const std::uint8_t> block) {
    return block.size() >= RecordEditorFrame::kBlockSize && block[RecordEditorFrame::kBlockSize - 1] != 0;
}

// The item's block as the frame keeps it: 113 bytes, zero-filled; false without one.
bool ReadBlock(const ATreeView& tree, TreeItem item, std::array<std::uint8_t, RecordEditorFrame::kBlockSize>& out) {
    // Filling first means that a missing item leaves zeros, so its type and key then read as
    // empty.
    out.fill(0);
    return item != 0 && tree.GetItemBlock(item, out) == 1;
}

}  // namespace

std::string TreeBlockType(std::span<const std::uint8_t> block) {
    return TrimmedField(block, 0, RecordEditorFrame::kTypeLength);
}

// The length is 113 - 1 - 11 = 101, so the key takes bytes 11 to 111 and stops short of the leaf
// flag at 112.
std::string TreeBlockKey(std::span<const std::uint8_t> block) {
    return TrimmedField(block, RecordEditorFrame::kKeyOffset, RecordEditorFrame::kBlockSize - 1 - RecordEditorFrame::kKeyOffset);
}

// The switch lives in the shared catalog tables, not in the frame, and must be loaded here before
// OnCreateClient reads it to size the columns. Only an exact "Y" turns it on.
RecordEditorFrame::RecordEditorFrame() : ABaseView("RecordEditorFrame") {
    std::string value;
    ReadProgramGuiSysSetting("Editor", "MultiEditor", "N", value, 10, 1, 0);
    if (CatalogTables* tables = GetCatalogTables())
        tables->multiEditor = value == "Y";
}

// Ends the life that weak pointers to alive_ watch, and stores the switch from the tables, where
// it may have changed since the constructor read it.
RecordEditorFrame::~RecordEditorFrame() {
    *alive_ = false;
    if (const CatalogTables* tables = GetCatalogTables())
        WriteProgramGuiSysSetting("Editor", "MultiEditor", tables->multiEditor ? "Y" : "N");
    // The editors must not stay the frame's command target once they are gone.
    for (RecordEditor* editor : {editor0_, editor1_})
        if (editor != nullptr && GetEditorCommandTarget() == editor)
            RegisterEditorCommandTarget(nullptr);
}

const win::MessageMap& RecordEditorFrame::ClassMessageMap() {
    using F = RecordEditorFrame;
    static const win::MessageMap map{&ABaseView::ClassMessageMap(),
                                     {
                                         win::MapMessage(win::msg::Size, &F::OnSize),
                                         win::MapMessage(win::msg::SetFocus, &F::OnSetFocusMessage),
                                         win::MapMessage(win::msg::LanguageChanged, &F::OnLanguageChanged),
                                         win::MapMessage(kPaneActivated, &F::OnPaneActivated),
                                         win::MapMessage(kPaneDeactivated, &F::OnPaneDeactivated),
                                         win::MapMessage(kPaneHeightChanged, &F::OnPaneHeightChanged),
                                         win::MapMessage(kTreeBeginDrag, &F::OnBeginDragMessage),
                                         win::MapMessage(kTreeDragOver, &F::OnDragOverMessage),
                                         win::MapMessage(kTreeDrop, &F::OnDropMessage),
                                     }};
    return map;
}

bool RecordEditorFrame::CreateView(win::Window& parent, int id, const win::Rect& rect) {
    if (!ABaseView::CreateView(parent, id, rect))
        return false;
    return OnCreateClient();
}

// The order matters: first the splitter, then the views of each column, and the layout last, since
// ApplyEditorLayout works on the four stored pointers. An editor class that is not found leaves a
// null editor, which is why the other methods test the pointers before use.
bool RecordEditorFrame::OnCreateClient() {
    const win::Rect client = ClientRect();
    if (!splitter_.CreateStatic(*this, 1, 2, win::Splitter::kPaneFirst, client))
        return false;
    // Right to left, column 0 stands at the right edge, as the work area around it does.
    splitter_.SetMirrored(InterfaceReadsRightToLeft());
    const CatalogTables* tables = GetCatalogTables();
    const bool multi = tables != nullptr && tables->multiEditor;
    // One pixel more than the client width gives column 0 the whole frame and leaves nothing for
    // column 1: a client of 800 gives 801, or 400 with two editors.
    const int w = multi ? client.Width() / 2 : client.Width() + 1;
    const int h = client.Height();
    std::string combined;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 10, 1, 0);
    const char* editorClass = (combined == "Y" || combined == "y") ? "RecordEditorNew" : "RecordEditorOld";
    const MultiViewSplitter::ViewMaker* editorMaker = FindDeskView(editorClass);
    const MultiViewSplitter::ViewMaker trees = DeskViewMaker<EditorTree>();
    for (int column = 0; column < 2; ++column) {
        const int cw = column == 0 ? w : 0;
        const int ch = column == 0 ? h : 0;
        RecordEditor* editor = nullptr;
        if (editorMaker != nullptr) {
            const int index = splitter_.AddView(0, column, *editorMaker, cw, ch);
            editor = dynamic_cast<RecordEditor*>(splitter_.GetView(index));
        }
        const int treeIndex = splitter_.AddView(0, column, trees, cw, ch);
        ATreeView* tree = dynamic_cast<ATreeView*>(splitter_.GetView(treeIndex));
        (column == 0 ? editor0_ : editor1_) = editor;
        (column == 0 ? tree0_ : tree1_) = tree;
    }
    // The editors show first.
    for (RecordEditor* editor : {editor0_, editor1_})
        if (editor != nullptr)
            splitter_.ShowViewWnd(*editor);
    ApplyEditorLayout();
    return true;
}

// The null test is needed because GetActiveEditor can itself give null, and null would then match
// null.
bool RecordEditorFrame::IsActiveEditor(const win::Window* view) const {
    return view != nullptr && view == GetActiveEditor();
}

void RecordEditorFrame::MarkTwoEditorMode(bool two) {
    // A lone editor always shows the active background.
    const int active = GetActiveEditorIndex();
    for (int column = 0; column < 2; ++column)
        if (RecordEditor* editor = GetEditor(column)) {
            editor->SetTwoEditorMode(two ? 1 : 0);
            editor->SetActive(!two || column == active);
            editor->Invalidate();
        }
}

// Makes one column's editor active, in the order workspace, command target, background.
// activeEditor_ starts at -1, so the first call for column 0 still does the work, while a repeated
// call returns at once.
void RecordEditorFrame::SetActiveEditor(int column) {
    if (column == activeEditor_)
        return;
    activeEditor_ = column != 0 ? 1 : 0;
    RecordEditor* editor = GetEditor(activeEditor_);
    if (editor == nullptr)
        return;
    if (workspace_ != nullptr)
        workspace_->OnEditorActivated(editor->Document());
    RegisterEditorCommandTarget(editor);
    editor->SetActive(true);
    // The other editor turns inactive only with two columns. With one, singleColumn_ is true and
    // it keeps the active background, so singleColumn_ must be set before this call.
    if (RecordEditor* other = GetEditor(activeEditor_ == 0 ? 1 : 0); other != nullptr)
        other->SetActive(singleColumn_);
}

// Brings editors, trees and columns in line with the multiEditor switch. With the switch off, the
// record in use is gathered into column 0 and column 1 is emptied; with it on, the editors keep
// their records and just the widths and their marking change.
void RecordEditorFrame::ApplyEditorLayout() {
    int remembered = GetActiveEditorIndex();
    const CatalogTables* tables = GetCatalogTables();
    const bool multi = tables != nullptr && tables->multiEditor;
    const int width = WindowRect().Width();
    if (!multi) {
        singleColumn_ = true;
        splitter_.SetColumnInfo(0, width + 1, 0);
        // Editor 0's own record wins, and editor 1's is taken over if column 0 has none. It must
        // be read here, before editor 1 loses its document below.
        CatalogDocument* document = editor0_ != nullptr ? editor0_->Document() : nullptr;
        if (document == nullptr && editor1_ != nullptr)
            document = editor1_->Document();
        if (document != nullptr && editor0_ != nullptr) {
            editor0_->SetDocument(document);
            editor0_->ShowLoadedDocument();
            if (workspace_ != nullptr) {
                workspace_->SetActiveDocument(document);
                if (RecordTree* tree = workspace_->GetRecordTree(); tree != nullptr && tree->IsWindow())
                    tree->SelectDocument(document);
            }
        }
        SetActiveEditor(0);
        if (editor1_ != nullptr)
            editor1_->SetDocument(nullptr);
        if (tree1_ != nullptr) {
            tree1_->SetRecordKey("", 0, 1);
            tree1_->Reload();
        }
        remembered = 0;
        MarkTwoEditorMode(false);
    } else {
        singleColumn_ = false;
        splitter_.SetColumnInfo(0, width / 2, 0);
        MarkTwoEditorMode(true);
    }
    splitter_.RecalcLayout();
    ShowColumn(remembered, 0);
}

// Sets the widths alone, by the same rule as ApplyEditorLayout, so a size change leaves the
// records and the active editor as they are.
void RecordEditorFrame::ResizeColumns() {
    const CatalogTables* tables = GetCatalogTables();
    const int width = WindowRect().Width();
    splitter_.SetColumnInfo(0, tables != nullptr && tables->multiEditor ? width / 2 : width + 1, 0);
    splitter_.RecalcLayout();
}

// An editorViewMode of 0 stands for the trees; another value, or no tables at all, stands for the
// editors.
void RecordEditorFrame::ShowPanes(int) {
    const CatalogTables* tables = GetCatalogTables();
    const bool editors = tables == nullptr || tables->editorViewMode != 0;
    for (int column = 0; column < 2; ++column) {
        win::Window* view = editors ? static_cast<win::Window*>(GetEditor(column)) : GetTree(column);
        if (view != nullptr)
            splitter_.ShowViewWnd(*view);
    }
}

// The trees get the key of their editor's record and are reloaded before they are shown. A column
// whose editor has no document keeps its tree as it was, and going back to the editors needs no
// loading.
void RecordEditorFrame::SwitchEditorView() {
    const CatalogTables* tables = GetCatalogTables();
    if (tables == nullptr || tables->editorViewMode != 0) {
        ShowPanes();
    } else {
        for (int column = 0; column < 2; ++column) {
            RecordEditor* editor = GetEditor(column);
            ATreeView* tree = GetTree(column);
            if (editor != nullptr && editor->Document() != nullptr && tree != nullptr) {
                tree->SetRecordKey(editor->Document()->Db(), editor->Document()->SysId(), 0);
                tree->Reload();
            }
        }
        // A reload drops the items a drag was holding.
        ClearDrag();
        ShowPanes();
    }
    ShowColumn(GetActiveEditorIndex(), 1);
}

// Activates the column's view, then brings an editor up to date in one of two ways: with sendSort
// set, the sort command goes out through the main frame; otherwise the editor of the active pane
// refreshes its structure and status. Columns other than 0 and 1 are ignored.
void RecordEditorFrame::ShowColumn(int column, int sendSort) {
    if (column != 0 && column != 1)
        return;
    const CatalogTables* tables = GetCatalogTables();
    const bool editors = tables == nullptr || tables->editorViewMode != 0;
    win::Window* view = editors ? static_cast<win::Window*>(GetEditor(column)) : GetTree(column);
    if (view != nullptr)
        splitter_.ActivateView(*view);
    if (sendSort != 0) {
        RecordEditor* editor = GetActiveEditor();
        if (editor != nullptr && editor->IsWindow() && editor->IsVisible())
            if (CatalogMainFrame* main = GetCatalogMainFrame())
                main->SendCommandToEditor(kSortCommand, EditorReach::kVisible);
    } else if (RecordEditor* editor = GetEditorOfActivePane()) {
        if (editor->IsWindow() && editor->IsVisible())
            editor->RefreshStructure(1);
        editor->Send(RecordEditor::kRefreshStatusMessage, 0, 0);
    }
}

// Goes by the pane the splitter has active, which need not be the column in activeEditor_. With no
// active pane, or a negative column, column 0 answers.
RecordEditor* RecordEditorFrame::GetEditorOfActivePane() const {
    win::SplitterPanePos pane;
    if (const_cast<MultiViewSplitter&>(splitter_).GetActivePane(&pane) == nullptr)
        pane.column = 0;
    return GetEditor(pane.column < 0 ? 0 : pane.column);
}

ATreeView* RecordEditorFrame::GetTreeOfActivePane() const {
    win::SplitterPanePos pane;
    if (const_cast<MultiViewSplitter&>(splitter_).GetActivePane(&pane) == nullptr)
        pane.column = 0;
    return GetTree(pane.column < 0 ? 0 : pane.column);
}

win::Window* RecordEditorFrame::GetViewOfActivePane() const {
    const CatalogTables* tables = GetCatalogTables();
    if (tables != nullptr && tables->editorViewMode == 0)
        return GetTreeOfActivePane();
    return GetEditorOfActivePane();
}

void RecordEditorFrame::ActivateView(win::Window* view) {
    if (view != nullptr)
        splitter_.ActivateView(*view);
}

LResult RecordEditorFrame::OnSize(WParam w, LParam l) {
    const LResult r = Default();
    (void)w;
    (void)l;
    // A size message can arrive while the frame is still being created, before the splitter has a
    // window. The splitter is moved first, so that the columns are laid out in its new area.
    if (splitter_.IsWindow()) {
        splitter_.Move(ClientRect());
        ResizeColumns();
    }
    return r;
}

LResult RecordEditorFrame::OnLanguageChanged(WParam, LParam direction) {
    const LResult r = Default();
    // A direction other than 'R' or 'L' gives no answer, so the language list is asked instead.
    const bool mirrored = direction == 'R' || direction == 'L' ? direction == 'R' : InterfaceReadsRightToLeft();
    if (splitter_.IsWindow() && mirrored != splitter_.IsMirrored()) {
        splitter_.SetMirrored(mirrored);
        splitter_.RecalcLayout();
    }
    return r;
}

// A record without entries is passed on as null, just like no record at all, so the pane is not
// given an empty document.
void RecordEditorFrame::NotifyFocus() {
    RecordEditor* editor = GetActiveEditor();
    CatalogDocument* document = editor != nullptr ? editor->Document() : nullptr;
    if (document != nullptr && document->EntryCount() > 0) {
        if (expand_ != nullptr) {
            expand_->NotifyDocument('A', document, 1);
        }
    } else if (expand_ != nullptr) {
        expand_->NotifyDocument('A', nullptr, 1);
    }
}

LResult RecordEditorFrame::OnSetFocusMessage(WParam, LParam) {
    const LResult r = Default();
    NotifyFocus();
    return r;
}

LResult RecordEditorFrame::OnPaneActivated(WParam, LParam column) {
    // The record tree must not show the record again while the editor changes.
    RecordTree* tree = workspace_ != nullptr ? workspace_->GetRecordTree() : nullptr;
    // The earlier state is put back afterwards, not plain true, so a tree that had switching off
    // stays that way.
    const bool following = tree != nullptr && tree->SwitchingEnabled();
    if (tree != nullptr)
        tree->EnableSwitching(false);
    SetActiveEditor(static_cast<int>(column));
    if (tree != nullptr)
        tree->EnableSwitching(following);
    if (CatalogMainFrame* main = GetCatalogMainFrame())
        main->SetSplittersFlag(0);
    splitter_.SetHighlight(true);
    return 1;
}

LResult RecordEditorFrame::OnPaneDeactivated(WParam, LParam) {
    win::Window* view = GetViewOfActivePane();
    if (view != nullptr)
        splitter_.DeactivateView(*view);
    return 1;
}

LResult RecordEditorFrame::OnPaneHeightChanged(WParam height, LParam) {
    if (workspace_ != nullptr)
        workspace_->SetPaneHeight(*this, static_cast<int>(height));
    return 1;
}

// --- drag and drop between the two trees ----------------------------------------------------------

void RecordEditorFrame::ClearDrag() {
    dragSource_ = nullptr;
    dragItem_ = 0;
    dragParentBlock_.fill(0);
}

// Only the frame's own two trees can start a drag; a call with another source or with item 0 just
// ends the current one. The parent's block is read now because the source tree is reloaded after
// the move and the parent is then found again by these bytes. For an item without a parent it
// stays zero.
void RecordEditorFrame::OnTreeBeginDrag(ATreeView* source, TreeItem item) {
    ClearDrag();
    if (source == nullptr || item == 0 || (source != tree0_ && source != tree1_))
        return;
    dragSource_ = source;
    dragItem_ = item;
    ReadBlock(*source, source->GetParentItem(item), dragParentBlock_);
}

// Right and bottom edges are left out, so a point on the border of two adjoining trees belongs to
// one of them: a tree from 0 to 400 holds 399 but not 400.
ATreeView* RecordEditorFrame::TreeAtScreen(win::Point screen) const {
    for (ATreeView* tree : {tree0_, tree1_}) {
        if (tree == nullptr || !tree->IsWindow() || !tree->IsVisible())
            continue;
        const win::Rect r = tree->WindowRect();
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom)
            return tree;
    }
    return nullptr;
}

// Answers 1 over an item of the other tree. Over the dragging tree itself the answer is a silent
// 0, and beside the items it is 0 with a beep.
int RecordEditorFrame::OnTreeDragOver(ATreeView* tree, win::Point point) {
    if (!DragLive())
        return 0;
    if (tree == dragSource_)
        return 0;
    if (tree != nullptr && tree->HitTest(point) != 0)
        return 1;
    win::MessageBeep(kBeepDefault);
    return 0;
}

// Returns 1 once both trees have been told to reload and 0 if it stopped before. The question and
// the server calls can let other messages in, so after them the weak pointer is tested before the
// frame or its trees are used again.
int RecordEditorFrame::OnTreeDrop(ATreeView* tree, win::Point point) {
    // A drop belongs to a live drag: a paste or a late message after a reload names
    // items that are gone.
    if (!DragLive())
        return 0;
    // The state is copied and cleared up front, so a second drop message that comes in during the
    // waits finds no live drag.
    ATreeView* source = dragSource_;
    const TreeItem dragged = dragItem_;
    const auto parentBlock = dragParentBlock_;
    ClearDrag();
    if (tree == source)
        return 0;
    std::array<std::uint8_t, kBlockSize> target{};
    TreeItem item = tree != nullptr ? tree->HitTest(point) : 0;
    if (item == 0 || !ReadBlock(*tree, item, target)) {
        win::MessageBeep(kBeepDefault);
        return 0;
    }
    dropTarget_ = item;
    // A leaf that is no holdings node gives the item to its parent.
    if (LeafBlock(target) && TreeBlockType(target) != "HOL") {
        const TreeItem parent = tree->GetParentItem(item);
        // From here on target describes the parent, which is also the item selected after the
        // reload.
        if (!ReadBlock(*tree, parent, target)) {
            win::MessageBeep(kBeepDefault);
            return 0;
        }
    }
    std::array<std::uint8_t, kBlockSize> root{};
    std::array<std::uint8_t, kBlockSize> moved{};
    const bool haveRoot = ReadBlock(*tree, tree->GetRootItem(), root);
    const bool haveMoved = ReadBlock(*source, dragged, moved);
    const std::string library = TrimmedField(root, kKeyOffset, 5);
    TreeMove move;
    move.parentKind = TreeBlockType(target);
    move.parentKey = TreeBlockKey(target);
    move.movedKind = TreeBlockType(moved);
    move.movedKey = TreeBlockKey(moved);
    if (!haveRoot || !haveMoved || library.empty() || move.parentKey.empty() || move.movedKey.empty()) {
        win::MessageBeep(kBeepDefault);
        return 0;
    }
    const std::weak_ptr<bool> alive = alive_;
    if (ShowMessage(this, "MoveTreeItem?", "") != 1)
        return 0;
    if (alive.expired())
        return 0;
    requests::RequestResult result;
    BeginServerWait();
    C1503Request& request = C1503Request::Instance();
    request.Execute(result, library, move);
    EndServerWait();
    if (alive.expired())
        return 0;
    // A field error does not end the work: the lines for its check codes are fetched and shown,
    // and the reload below still follows. Other statuses except zero stop with an error message.
    if (result.status == requests::kStatusFieldError) {
        requests::RequestResult lines;
        BeginServerWait();
        C1504Request& list = C1504Request::Instance();
        list.Execute(lines, library, request.CheckCodes().codes, request.CheckText());
        EndServerWait();
        if (alive.expired())
            return 0;
        if (lines.status != 0) {
            // The lines of an earlier move must not stand for this one.
            ShowRequestError(this, lines, true);
        } else {
            win::MessageBeep(kBeepDefault);
            RunMessageListDlg(this, "DragDropStatus", list.Lines().All(), 1, 1, 0, 0, 0);
        }
        if (alive.expired())
            return 0;
    } else if (result.status != 0) {
        ShowRequestError(this, result, true);
        return 0;
    }
    // Item handles do not outlast a reload, so the places are found again by their saved blocks:
    // the old parent in the source tree, the receiving node in the other.
    if (source->Reload() == 1)
        source->SelectItemByBlock(parentBlock);
    if (alive.expired())
        return 0;
    if (tree->Reload() == 1)
        tree->SelectItemByBlock(target);
    return 1;
}

LResult RecordEditorFrame::OnBeginDragMessage(WParam w, LParam l) {
    OnTreeBeginDrag(dynamic_cast<ATreeView*>(reinterpret_cast<win::Window*>(w)), static_cast<TreeItem>(l));
    return 1;
}

LResult RecordEditorFrame::OnDragOverMessage(WParam w, LParam l) {
    // The trees give the point in the dragging tree's own coordinates.
    if (!DragLive() || static_cast<TreeItem>(l) != dragItem_)
        return 0;
    // The low word is x and the high word y, both signed, because a point over the other tree can
    // lie left of or above the dragging tree: 0x0014FFF6 gives x -10 and y 20.
    const win::Point local{static_cast<short>(w & 0xFFFF), static_cast<short>((w >> 16) & 0xFFFF)};
    const win::Point screen = dragSource_->ClientToScreen(local);
    ATreeView* tree = TreeAtScreen(screen);
    if (tree == nullptr) {
        win::MessageBeep(kBeepDefault);
        return 0;
    }
    return OnTreeDragOver(tree, tree->ScreenToClient(screen));
}

LResult RecordEditorFrame::OnDropMessage(WParam w, LParam l) {
    // Unlike a drag-over, a drop that does not fit the live drag also clears it, as does one that
    // lands on no tree.
    if (!DragLive() || static_cast<TreeItem>(l) != dragItem_) {
        ClearDrag();
        return 0;
    }
    const win::Point local{static_cast<short>(w & 0xFFFF), static_cast<short>((w >> 16) & 0xFFFF)};
    const win::Point screen = dragSource_->ClientToScreen(local);
    ATreeView* tree = TreeAtScreen(screen);
    if (tree == nullptr) {
        ClearDrag();
        win::MessageBeep(kBeepDefault);
        return 0;
    }
    return OnTreeDrop(tree, tree->ScreenToClient(screen));
}

}  // namespace vorla::catalog
