// norrel: the interlibrary-loan client.
#include "clientstart/ClientStart.h"
#include "norrel/desk/InterlibraryMainFrame.h"

// The application object lives here, so it outlasts the whole program run.
int main(int argc, char** argv) {
    vorla::norrel::InterlibraryApp app;
    return RunClientProgram(app, argc, argv);
}
