// murek: the acquisitions and serials client.
#include "clientstart/ClientStart.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/serials/CheckIn.h"

int main(int argc, char** argv) {
    vorla::murek::ClientApp app;
    vorla::murek::RegisterSerialViews();
    return RunClientProgram(app, argc, argv);
}
