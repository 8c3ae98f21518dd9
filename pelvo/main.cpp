// pelvo: the circulation client.
#include "pelvo/desk/PelvoMainFrame.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"

int main(int argc, char** argv) {
    RegisterServiceDialog();
    RegisterServicesHistoryDialog();
    vorla::pelvo::ClientApp app;
    return app.Run(argc, argv);
}
