// murek: the acquisitions and serials client.
#include "clientstart/ClientStart.h"
#include "murek/orders/AcquisitionsMainFrame.h"

int main(int argc, char** argv) {
    vorla::murek::ClientApp app;
    return RunClientProgram(app, argc, argv);
}
