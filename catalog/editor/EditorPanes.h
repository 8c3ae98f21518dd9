#pragma once
// The record editor's frame and its panes in the cataloguing client: registers
// their views and shows an opened record in the frame, with the expand pane below.
// Call after the record editor registered its views.
namespace vorla::catalog {

class CatalogDocument;
class EditorWorkspace;
class RecordEditorExpand;

void RegisterEditorPanes();
// Fills the record editor's runner slots for the pane, the field form and the
// union-catalogue, similar-records and history dialogs (RegisterEditorPanes does).
void RegisterEditorPaneRunners();
// The pane templates, once per process.
void RegisterEditorPaneTemplates();

// What the record editor's commands reach (OPEN_FORM, HELP_ON_FIELD, SELECT_HOL):
// the record's field form in the editors' place (1 shown, 0 not: the editor stays),
// and the expand pane of the main window (null before a record was shown).
int OpenFieldForm(EditorWorkspace& workspace, CatalogDocument& document);
RecordEditorExpand* ActiveExpandPane();

}  // namespace vorla::catalog
