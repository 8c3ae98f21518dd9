// catalog: the cataloguing client.
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/editor/EditorPanes.h"
#include "catalog/editor/LibraryTablesDownload.h"
#include "catalog/records/items/ItemTree.h"
#include "catalog/records/itemsset/ItemsSetForms.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/RecordConvert.h"
#include "clientstart/ClientStart.h"

int main(int argc, char** argv) {
    vorla::catalog::CatalogApp app;
    // The record editor shows the records the workspace opens.
    vorla::catalog::RegisterRecordEditor();
    // The editors stand in their frame, two columns and the pane below.
    vorla::catalog::RegisterEditorPanes();
    // A chosen library's table packages are brought up to date before its tables are read.
    vorla::catalog::CatalogMainFrame::SetTablesDownload([](const std::string& library) {
        return vorla::catalog::DownloadLibraryTables(vorla::catalog::GetCatalogMainFrame(), library);
    });
    // The Items tab's tree and pages, and the navigation tree's commands.
    vorla::catalog::RegisterCatalogItems();
    // The items-set dialog's forms and its command.
    vorla::catalog::RegisterItemsSetForms();
    // The cataloguing dialogs behind the editor's and the trees' commands.
    vorla::catalog::RegisterCatalogDialogRunners();
    // The conversion page of the Record tab.
    vorla::catalog::RegisterConvertViews();
    return RunClientProgram(app, argc, argv);
}
