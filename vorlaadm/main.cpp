// vorlaadm: the administration client.
#include "clientstart/ClientStart.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/languages/ConvLngDlg.h"
#include "vorlaadm/tables/editor/CTable.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"

int main(int argc, char** argv) {
    vorla::admin::AdminApp app;
    // The registrations come before RunClientProgram, so what they set up is in place when the
    // program starts; app lives until the run returns.
    vorla::admin::RegisterLanguageCommands();
    vorlaadm::tables::RegisterTableEditor();
    vorlaadm::tables::RegisterTablesNavigator();
    return RunClientProgram(app, argc, argv);
}
