/*
 * Hooks the record editor's views into the workspace, the main window and the command table by
 * handing them callbacks. Once RegisterEditorPanes has run, showing a document leads to
 * ShowInFrame, which puts up either the record's field form or the editor frame with the expand
 * pane below, and ties the chosen column's editor to the document. Closing a document runs the
 * reverse path and clears it from those views. The document's formScreen flag and the layout flags
 * in CatalogTables decide what is shown. Views are looked up by name when needed, so the code must
 * cope with a null result from each lookup.
 */
#include "catalog/editor/EditorPanes.h"

#include "EditorPaneTemplates.h"
#include "catalog/editor/CatalogCommands.h"
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/CatalogMainTabs.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/EditorDialogs.h"
#include "catalog/editor/EditorTree.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/editor/RecordEditorExpand.h"
#include "catalog/editor/RecordEditorFrame.h"
#include "catalog/editor/RecordFieldForm.h"
#include "catalog/recedit/RecordEditor.h"
#include "platform/win/Template.h"
#include "shell/DeskPagePart.h"

namespace vorla::catalog {

namespace win = vorla::win;

void RegisterEditorPaneTemplates() {
    // One known template stands for the whole source: when it is found, the source has been added
    // and a second call does nothing.
    if (win::Templates().Find(RecordEditorExpand::kTemplate) == nullptr)
        win::Templates().AddSource("editor panes", vorla::templates::EditorPaneTemplates());
}

namespace {

RecordEditorFrame* FrameOf(EditorWorkspace& workspace) {
    return workspace.ViewAs<RecordEditorFrame>("RecordEditorFrame");
}

constexpr int kFieldFormPage = 5;

// The record's field form in the editors' place; false when it cannot be shown
// (the failure was shown), and the editor shows the record again.
bool ShowFieldForm(EditorWorkspace& workspace, CatalogDocument& document) {
    workspace.ShowTwoViews({kFieldFormPage, "RecordFieldForm", workspace.DefaultHeight(), "RecordEditorExpand", 200, false});
    // The form is looked up after ShowTwoViews, because that call is what puts it in the
    // workspace.
    auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm");
    if (form == nullptr)
        return false;
    form->SetWorkspace(&workspace);
    form->SetExpandPane(workspace.ViewAs<RecordEditorExpand>("RecordEditorExpand"));
    // The handler holds the workspace by reference, so the workspace must outlive it. It doesn't
    // capture the document: at closing time it acts on whichever document is active then.
    form->SetCloseHandler([&workspace](RecordFieldForm&, int) {
        CatalogDocument* shown = workspace.GetActiveDocument();
        if (shown == nullptr)
            return;
        // Cleared before the document is shown again; with the flag still set ShowInFrame would
        // take its form branch and bring the form straight back.
        shown->formScreen = false;
        // The new record's next listed field with a form shows that form instead.
        if (shown->newRecordForms && workspace.AddNewRecordFields(*shown) > 0)
            return;
        workspace.ShowDocument(shown);
    });
    // The close handler finds its record through the active document, so this record has to be
    // active before the form is used.
    workspace.SetActiveDocument(&document);
    if (form->ShowDocumentScreen(&document) != 1)
        return false;
    form->FocusFirstField();
    return true;
}

bool ShowInFrame(EditorWorkspace& workspace, CatalogDocument& document) {
    // A failed form clears the flag and falls through to the editor in the same call.
    // OpenFieldForm reads the cleared flag afterwards as its failure result.
    if (document.formScreen) {
        if (ShowFieldForm(workspace, document))
            return true;
        document.formScreen = false;
    }
    workspace.ShowTwoViews({EditorWorkspace::kRecordPage, "RecordEditorFrame", workspace.DefaultHeight(),
                            "RecordEditorExpand", 200, false});
    // The expand pane took the keyboard's place.
    if (CatalogTables* tables = GetCatalogTables())
        tables->keyboardShown = false;
    RecordEditorFrame* frame = FrameOf(workspace);
    if (frame == nullptr)
        return false;
    // The expand pane is optional: the frame is handed the null as it is, and only the link back
    // from pane to frame is left out.
    auto* expand = workspace.ViewAs<RecordEditorExpand>("RecordEditorExpand");
    frame->SetWorkspace(&workspace);
    frame->SetExpandPane(expand);
    if (expand != nullptr)
        expand->SetFrame(frame);
    const CatalogTables* tables = GetCatalogTables();
    const bool multi = tables != nullptr && tables->multiEditor;
    const int active = frame->GetActiveEditorIndex();
    // Example with two columns: column 0 is active with record A, column 1 is empty and record B
    // is opened as the second document, so B goes to column 1. If column 1 held a record C
    // instead, B would replace A in column 0. With one column the active editor is always used.
    const int other = active == 0 ? 1 : 0;
    RecordEditor* otherEditor = frame->GetEditor(other);
    RecordEditor* activeEditor = frame->GetEditor(active);
    // The record goes to the column that holds it already, or with two columns to an
    // empty other column while the active one shows another record.
    if (multi && otherEditor != nullptr &&
        (otherEditor->Document() == &document ||
         (otherEditor->Document() == nullptr && workspace.DocumentCount() > 1 && activeEditor != nullptr &&
          activeEditor->Document() != nullptr && activeEditor->Document() != &document)))
        frame->SetActiveEditor(other);
    // Asked for again, because the active column may just have changed and activeEditor may now be
    // the wrong one.
    RecordEditor* editor = frame->GetActiveEditor();
    if (editor == nullptr)
        return false;
    editor->SetWorkspace(&workspace);
    // A displayable editor that already holds this document keeps its layout; only the steps after
    // this block run. A failed load returns before the document is made active or given a column.
    if (editor->Document() != &document || !editor->IsDisplayable()) {
        editor->SetDocument(&document);
        if (editor->ShowLoadedDocument() != 1)
            return false;
    }
    // Stored only now that the column is settled, so the document names the column that really
    // shows it.
    document.editorColumn = frame->GetActiveEditorIndex();
    workspace.SetActiveDocument(&document);
    RegisterEditorCommandTarget(editor);
    frame->ShowPanes();
    editor->FocusPreferred();
    editor->Invalidate();
    frame->NotifyFocus();
    return true;
}

// Fields added to a new record: its editor lays them out again; with `offerForm` the
// cursor field's form is shown when the editor has one for it (true), and without,
// the editor shows the record.
bool ShowNewFields(EditorWorkspace& workspace, CatalogDocument& document, bool offerForm) {
    // The editor is found by its document, not by the active column, as the new record may sit in
    // the other one. If both columns hold it, the later one, column 1, is used.
    RecordEditorFrame* frame = FrameOf(workspace);
    RecordEditor* editor = nullptr;
    for (int column = 0; frame != nullptr && column < 2; ++column)
        if (RecordEditor* e = frame->GetEditor(column); e != nullptr && e->Document() == &document)
            editor = e;
    if (editor == nullptr)
        return false;
    // The layout is renewed before the form is offered, so that the check of the allowed action
    // already sees the added fields.
    editor->RefreshDocument();
    if (offerForm)
        return editor->IsActionAllowed(20) && OpenFieldForm(workspace, document) == 1;
    workspace.ShowDocument(&document);
    // False means only that no form is on screen; here the record itself has been shown.
    return false;
}

// A record about to close: no editor, tree, pane or form goes on showing it.
void ForgetClosingDocument(EditorWorkspace& workspace, CatalogDocument& document) {
    // The main frame and the field form let go of the document first, ahead of the early return
    // below, so that they do so even when there is no editor frame.
    if (CatalogMainFrame* main = GetCatalogMainFrame())
        main->ForgetItemsOf(document);
    // A form that targets another record is left alone.
    if (auto* form = workspace.ViewAs<RecordFieldForm>("RecordFieldForm"); form != nullptr && form->Target() == &document)
        form->DropTarget();
    RecordEditorFrame* frame = FrameOf(workspace);
    if (frame == nullptr)
        return;
    bool shown = false;
    // Both columns are visited without stopping at the first match, since each could hold the
    // closing record.
    for (int column = 0; column < 2; ++column) {
        RecordEditor* editor = frame->GetEditor(column);
        if (editor == nullptr || editor->Document() != &document)
            continue;
        shown = true;
        editor->SetDocument(nullptr);
        editor->Invalidate();
        if (ATreeView* tree = frame->GetTree(column)) {
            // An empty base with number 0 means no record: EditorTree's Reload then clears its
            // items and returns without asking the server.
            tree->SetRecordKey("", 0, 0);
            tree->Reload();
        }
    }
    // Sent once after the loop, however many columns showed the record, and not at all when none
    // did.
    if (shown)
        if (RecordEditorExpand* expand = frame->ExpandPane())
            expand->NotifyDocument('A', nullptr, 1);
    // With at most one document counted, column 0 becomes active again, so the next record isn't
    // placed in a leftover column 1.
    if (workspace.DocumentCount() <= 1)
        frame->SetActiveEditor(0);
}

// The editor of a record's column becomes the active one.
void ActivateEditorOfDocument(CatalogDocument* document) {
    // Does nothing without a main window, an editor frame or a document. The null document must be
    // caught here, or it would match each empty editor in the loop.
    CatalogMainFrame* main = GetCatalogMainFrame();
    RecordEditorFrame* frame = main != nullptr ? FrameOf(main->Workspace()) : nullptr;
    if (frame == nullptr || document == nullptr)
        return;
    for (int column = 0; column < 2; ++column)
        if (RecordEditor* editor = frame->GetEditor(column); editor != nullptr && editor->Document() == document)
            frame->ActivateView(editor);
}

RecordEditorFrame* MainEditorFrame() {
    CatalogMainFrame* main = GetCatalogMainFrame();
    return main != nullptr ? FrameOf(main->Workspace()) : nullptr;
}

bool LayoutCommandEnabled(bool checkedWhen, bool* checked) {
    CatalogMainFrame* main = GetCatalogMainFrame();
    // The check mark is set before the enabling test, so a disabled command still shows the right
    // state. A null pointer asks for the enabled answer alone, as EditorsShown does.
    if (checked != nullptr)
        *checked = checkedWhen;
    return main != nullptr && MainEditorFrame() != nullptr && main->Workspace().DocumentCount() > 0;
}

// The editors shown (not their trees) with a record open.
bool EditorsShown() {
    const CatalogTables* t = GetCatalogTables();
    return t != nullptr && t->editorViewMode != 0 && LayoutCommandEnabled(false, nullptr);
}

// VORLA_KEYBOARD: the on-screen keyboard below the editors, or the expand pane again.
void ToggleKeyboard() {
    CatalogMainFrame* main = GetCatalogMainFrame();
    CatalogTables* t = GetCatalogTables();
    RecordEditorFrame* frame = MainEditorFrame();
    if (main == nullptr || t == nullptr || frame == nullptr)
        return;
    EditorWorkspace& workspace = main->Workspace();
    // Flipped first, so one path serves both directions. If the keyboard was off and
    // ShowKeyboardPage fails, the flag goes from false to true and back to false below, and the
    // expand pane is put back just as when the keyboard is switched off.
    t->keyboardShown = !t->keyboardShown;
    if (t->keyboardShown && workspace.ShowKeyboardPage()) {
        // The keys type into the active editor.
        if (RecordEditor* editor = frame->GetActiveEditor())
            editor->FocusPreferred();
        return;
    }
    t->keyboardShown = false;
    workspace.ShowTwoViews({EditorWorkspace::kRecordPage, "RecordEditorFrame", workspace.DefaultHeight(),
                            "RecordEditorExpand", 200, false});
    // The editor frame has been placed again, so the active column is asked for once more.
    frame->ShowColumn(frame->GetActiveEditorIndex(), 0);
}

// The pane keys' order through the editor columns. P0 and P1 are the shown views of
// the columns (the editors, or their trees in the tree view mode), P1 only with two
// columns; a column whose record shows its field form is skipped.
win::Window* PaneEditor(EditorWorkspace& workspace, const win::Window* view, bool previous) {
    // With two visible editors and no forms, going forward leads from the record tree to P0 and
    // from P0 to P1; going back leads from the expand pane to P1 and from P1 to P0. Null means
    // that this order has no editor to offer from the given view. With one column, the only step
    // left is forward from the record tree to P0.
    RecordEditorFrame* frame = FrameOf(workspace);
    if (frame == nullptr || !frame->IsWindow() || view == nullptr)
        return nullptr;
    const CatalogTables* tables = GetCatalogTables();
    const bool multi = tables != nullptr && tables->multiEditor;
    // Without tables the defaults are one column and the editors rather than the trees.
    const bool editors = tables == nullptr || tables->editorViewMode != 0;
    const auto shown = [&](int column) -> win::Window* {
        if (column == 1 && !multi)
            return nullptr;
        win::Window* w = editors ? static_cast<win::Window*>(frame->GetEditor(column))
                                 : static_cast<win::Window*>(frame->GetTree(column));
        // A hidden or destroyed view counts as missing, so the keys can't move the focus to
        // something off screen.
        return w != nullptr && w->IsWindow() && w->IsVisible() ? w : nullptr;
    };
    // Looks at the document's flag, not at the form's window, and is false for both columns in the
    // tree view mode.
    const auto formShowing = [&](int column) {
        const RecordEditor* editor = frame->GetEditor(column);
        const CatalogDocument* document = editor != nullptr ? editor->Document() : nullptr;
        return editors && document != nullptr && document->formScreen;
    };
    // A child control with the focus counts as its pane, so the order also works from inside an
    // editor.
    const auto within = [view](const win::Window* w) {
        return w != nullptr && (view == w || view->IsChildOf(*w));
    };
    win::Window* p0 = shown(0);
    win::Window* p1 = shown(1);
    const win::Window* tree = workspace.GetRecordTree();
    if (!previous) {
        if (within(tree))
            return formShowing(1) && p1 != nullptr ? p1 : p0;
        if (!multi || !within(p0))
            return nullptr;
        return formShowing(0) ? nullptr : p1;
    }
    if (!multi || within(tree) || within(p0))
        return nullptr;
    if (within(p1))
        return formShowing(1) ? nullptr : p0;
    // The expand pane is tested last and only on the way back; any other view gives null.
    return within(workspace.View("RecordEditorExpand")) ? p1 : nullptr;
}

// DEL_DOC: the active editor deletes its record on the server; the record then closes.
void DeleteDocumentOnServer() {
    CatalogMainFrame* main = GetCatalogMainFrame();
    RecordEditorFrame* frame = MainEditorFrame();
    RecordEditor* editor = frame != nullptr ? frame->GetActiveEditor() : nullptr;
    CatalogDocument* document = editor != nullptr ? editor->Document() : nullptr;
    // The server goes first: unless it reports 1, the record stays open here. The test order
    // matters too, because a non-null document implies a non-null editor for the call.
    if (main == nullptr || document == nullptr || editor->DeleteRecordOnServer() != 1)
        return;
    EditorWorkspace& workspace = main->Workspace();
    workspace.CloseDocument(document);
    // The active document is asked for after the close, so the view moves on to what the workspace
    // made active and the closed document isn't used again.
    workspace.ShowDocument(workspace.GetActiveDocument());
}


}  // namespace

void RegisterEditorPanes() {
    RegisterEditorPaneTemplates();
    RegisterDeskView("RecordEditorFrame", DeskViewMaker<RecordEditorFrame>());
    RegisterDeskView("RecordEditorExpand", DeskViewMaker<RecordEditorExpand>());
    RegisterDeskView("RecordFieldForm", DeskViewMaker<RecordFieldForm>());
    RegisterEditorPaneRunners();
    // The callbacks given out from here on capture nothing. Each finds its frame or pane when it
    // is called, so they can be installed before any view exists.
    EditorWorkspace::SetDocumentShower(&ShowInFrame);
    EditorWorkspace::SetHoldingsShower([](EditorWorkspace& workspace) {
        if (auto* expand = workspace.ViewAs<RecordEditorExpand>("RecordEditorExpand"))
            expand->ShowHoldingsTab();
    });
    EditorWorkspace::SetDocumentCloser(&ForgetClosingDocument);
    EditorWorkspace::SetExpandNotice([](EditorWorkspace& workspace, char kind) {
        if (auto* expand = workspace.ViewAs<RecordEditorExpand>("RecordEditorExpand"))
            expand->NotifyDocument(kind, nullptr, 1);
    });
    EditorWorkspace::SetPaneEditorOrder(&PaneEditor);
    EditorWorkspace::SetNewFieldShower(&ShowNewFields);
    CatalogMainFrame::SetEditorActivator(&ActivateEditorOfDocument);
    // Ctrl+2 and Ctrl+Shift+2: the editor column (or its tree) with the focus, when the
    // editor frame shows its active view.
    CatalogMainFrame::SetEditorColumnFocus([](int column) {
        RecordEditorFrame* frame = MainEditorFrame();
        if (frame == nullptr || !frame->IsWindow())
            return 0;
        RecordEditor* active = frame->GetActiveEditor();
        ATreeView* tree = frame->GetActiveTree();
        // Tested before ShowColumn, so the key doesn't bring the editors up while something else,
        // such as a field form, has their place.
        const bool shown = (active != nullptr && active->IsWindow() && active->IsVisible()) ||
                           (tree != nullptr && tree->IsWindow() && tree->IsVisible());
        if (!shown)
            return 0;
        frame->ShowColumn(column, 0);
        const CatalogTables* tables = GetCatalogTables();
        win::Window* view = tables == nullptr || tables->editorViewMode != 0
                                ? static_cast<win::Window*>(frame->GetEditor(column))
                                : static_cast<win::Window*>(frame->GetTree(column));
        // Tested again after ShowColumn, because the requested column can differ from the active
        // one checked above. Without a visible view the focus stays where it is and the result is
        // 0.
        if (view == nullptr || !view->IsWindow() || !view->IsVisible())
            return 0;
        // A view that already has the focus isn't given it again, which spares it needless focus
        // messages; the result is still 1.
        if (win::Window::Focus() != view)
            view->SetFocus();
        return 1;
    });
    // A field form's value button lists its code table.
    RecordFieldForm::SetValueListRunner([](win::Window* parent, const std::string& base, const std::string& table,
                                           std::string& value) {
        // Only OK reports a chosen value; any other way out of the dialog returns false.
        return RunFieldValuesDialog(parent, base, table, value) == win::cmd::Ok;
    });
    // EDITOR_MODE: one or two editor columns; EDITOR_VIEW: the editors or the trees.
    // NEW_CURRENT: a new record made from the active one (saved locally first), shown in
    // the active editor; when the copy fails the new record goes again.
    RegisterOwnCommandHandler(catcmd::NewCurrent,
                              {[](bool*) {
                                   CatalogMainFrame* main = GetCatalogMainFrame();
                                   RecordEditorFrame* frame = MainEditorFrame();
                                   RecordEditor* editor = frame != nullptr ? frame->GetActiveEditor() : nullptr;
                                   return main != nullptr && main->CurrentTab() == CatalogMainFrame::kRecordTab &&
                                          editor != nullptr && editor->Document() != nullptr &&
                                          editor->IsActionAllowed(3);
                               },
                               [] {
                                   CatalogMainFrame* main = GetCatalogMainFrame();
                                   if (main == nullptr)
                                       return;
                                   EditorWorkspace& workspace = main->Workspace();
                                   CatalogDocument* source = workspace.GetActiveDocument();
                                   // When the local save fails no new record is made. The source
                                   // is read again for the copy further down, so it has to stay
                                   // open while the new record is created.
                                   if (source == nullptr || source->SaveLocal() != 1)
                                       return;
                                   if (workspace.OpenNewRecord(false) != 1)
                                       return;
                                   // The new record is reached as the active document. If that is
                                   // still the source, nothing was made to copy into, and the
                                   // checks below must not go on.
                                   CatalogDocument* made = workspace.GetActiveDocument();
                                   RecordEditorFrame* frame = MainEditorFrame();
                                   RecordEditor* editor = frame != nullptr ? frame->GetActiveEditor() : nullptr;
                                   if (made == nullptr || made == source || editor == nullptr ||
                                       editor->Document() != made || editor->DuplicateDocument(*source) != 1) {
                                       // The comparison with the source keeps a failed copy from
                                       // closing the record the user started with.
                                       if (made != nullptr && made != source)
                                           workspace.CloseDocument(made);
                                       return;
                                   }
                                   main->ShowMainTab(CatalogMainFrame::kRecordTab, -1);
                                   frame->ActivateView(editor);
                               }});
    RegisterOwnCommandHandler(catcmd::EditorMode,
                              {[](bool* checked) {
                                   const CatalogTables* t = GetCatalogTables();
                                   // Checked means two columns.
                                   return LayoutCommandEnabled(t != nullptr && t->multiEditor, checked);
                               },
                               [] {
                                   CatalogTables* t = GetCatalogTables();
                                   RecordEditorFrame* frame = MainEditorFrame();
                                   if (t == nullptr || frame == nullptr)
                                       return;
                                   // Changed before ApplyEditorLayout, which gets no argument
                                   // telling it the new mode.
                                   t->multiEditor = !t->multiEditor;
                                   frame->ApplyEditorLayout();
                               }});
    RegisterOwnCommandHandler(catcmd::EditorView,
                              {[](bool* checked) {
                                   const CatalogTables* t = GetCatalogTables();
                                   // Checked means the trees are shown, which is mode 0.
                                   return LayoutCommandEnabled(t != nullptr && t->editorViewMode == 0, checked);
                               },
                               [] {
                                   CatalogTables* t = GetCatalogTables();
                                   RecordEditorFrame* frame = MainEditorFrame();
                                   if (t == nullptr || frame == nullptr)
                                       return;
                                   // Any non-zero mode becomes 0, and 0 becomes 1: a mode of 2
                                   // would go to 0 and then to 1, never back to 2.
                                   t->editorViewMode = t->editorViewMode != 0 ? 0 : 1;
                                   // The trees take the keyboard's place too.
                                   if (t->editorViewMode == 0 && t->keyboardShown)
                                       ToggleKeyboard();
                                   // The switch comes after the keyboard has been closed, when the
                                   // frame and the expand pane are back in their places.
                                   frame->SwitchEditorView();
                               }});
    RegisterOwnCommandHandler(catcmd::VorlaKeyboard, {[](bool* checked) {
                                                          const CatalogTables* t = GetCatalogTables();
                                                          // Set apart from the enabled answer, so the mark
                                                          // follows the flag even while the command is
                                                          // disabled.
                                                          if (checked != nullptr)
                                                              *checked = t != nullptr && t->keyboardShown;
                                                          return EditorsShown();
                                                      },
                                                      [] { ToggleKeyboard(); }});
    // EXPAND_ALL: the active column's tree, every node open.
    RegisterOwnCommandHandler(catcmd::ExpandAll, {[](bool*) {
                                                      const CatalogTables* t = GetCatalogTables();
                                                      RecordEditorFrame* frame = MainEditorFrame();
                                                      // Enabled only in the tree view mode, as the tree
                                                      // isn't what the user sees otherwise.
                                                      return t != nullptr && t->editorViewMode == 0 &&
                                                             frame != nullptr && frame->GetActiveTree() != nullptr;
                                                  },
                                                  [] {
                                                      RecordEditorFrame* frame = MainEditorFrame();
                                                      // The frame hands out the base tree type while
                                                      // ExpandAll belongs to EditorTree, hence the cast;
                                                      // another kind of tree is left as it is. The
                                                      // expansion fetches the record's tree from the
                                                      // server again.
                                                      if (auto* tree = frame != nullptr
                                                                           ? dynamic_cast<EditorTree*>(frame->GetActiveTree())
                                                                           : nullptr)
                                                          tree->ExpandAll();
                                                  }});
    // DEL_DOC: the Record tab's active editor, shown or not.
    RegisterOwnCommandHandler(catcmd::DelDoc, {[](bool*) {
                                                   CatalogMainFrame* main = GetCatalogMainFrame();
                                                   RecordEditorFrame* frame = MainEditorFrame();
                                                   RecordEditor* editor =
                                                       frame != nullptr ? frame->GetActiveEditor() : nullptr;
                                                   return main != nullptr &&
                                                          main->CurrentTab() == CatalogMainFrame::kRecordTab &&
                                                          editor != nullptr && editor->Document() != nullptr &&
                                                          editor->IsActionAllowed(34);
                                               },
                                               [] { DeleteDocumentOnServer(); }});
}


int OpenFieldForm(EditorWorkspace& workspace, CatalogDocument& document) {
    // The flag is both the request and the answer. It is set to true, ShowDocument leads to
    // ShowInFrame, and a form that can't be shown sets it to false there, which gives 0.
    document.formScreen = true;
    workspace.ShowDocument(&document);
    return document.formScreen ? 1 : 0;
}

RecordEditorExpand* ActiveExpandPane() {
    // Looked up on each call, so the result follows the workspace's present views.
    CatalogMainFrame* main = GetCatalogMainFrame();
    return main != nullptr ? main->Workspace().ViewAs<RecordEditorExpand>("RecordEditorExpand") : nullptr;
}

}  // namespace vorla::catalog
