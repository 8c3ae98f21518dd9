// catalog: the cataloguing client.
#include "catalog/editor/CatalogMainFrame.h"
#include "clientstart/ClientStart.h"

int main(int argc, char** argv) {
    vorla::catalog::CatalogApp app;
    return RunClientProgram(app, argc, argv);
}
