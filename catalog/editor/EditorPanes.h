#pragma once
// The record editor's frame and its panes in the cataloguing client: registers
// their views and shows an opened record in the frame, with the expand pane below.
// Call after the record editor registered its views.
namespace vorla::catalog {

void RegisterEditorPanes();
// The pane templates, once per process.
void RegisterEditorPaneTemplates();

}  // namespace vorla::catalog
