// vorlaadm: the administration client.
#include "clientstart/ClientStart.h"
#include "vorlaadm/config/AdminApp.h"

int main(int argc, char** argv) {
    vorla::admin::AdminApp app;
    return RunClientProgram(app, argc, argv);
}
