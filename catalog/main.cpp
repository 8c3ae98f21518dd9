// catalog: the cataloguing client.
#include "catalog/editor/CatalogMainFrame.h"
#include "catalog/recedit/RecordEditor.h"
#include "catalog/records/convert/RecordConvert.h"
#include "clientstart/ClientStart.h"

int main(int argc, char** argv) {
    vorla::catalog::CatalogApp app;
    // The record editor shows the records the workspace opens.
    vorla::catalog::RegisterRecordEditor();
    // The conversion page of the Record tab.
    vorla::catalog::RegisterConvertViews();
    return RunClientProgram(app, argc, argv);
}
