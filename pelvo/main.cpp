// pelvo: the circulation client.
#include "clientstart/ClientStart.h"
#include "pelvo/desk/PelvoMainFrame.h"

int main(int argc, char** argv) {
    vorla::pelvo::ClientApp app;
    return RunClientProgram(app, argc, argv);
}
