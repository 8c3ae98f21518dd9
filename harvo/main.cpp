// harvo: the print daemon. Polls the server for the print files of its libraries
// and targets and prints them, unattended.
#include "harvo/daemon/PrintDaemonFrame.h"

int main(int argc, char** argv) {
    vorla::harvo::PrintDaemonApp app;
    return app.Run(argc, argv);
}
