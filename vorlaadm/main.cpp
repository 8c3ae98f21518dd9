// vorlaadm: the administration client.
#include "clientstart/ClientStart.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/languages/ConvLngDlg.h"

int main(int argc, char** argv) {
    vorla::admin::AdminApp app;
    vorla::admin::RegisterLanguageCommands();
    return RunClientProgram(app, argc, argv);
}
