// pelvo: the circulation client.
#include "pelvo/desk/PelvoMainFrame.h"

int main(int argc, char** argv) {
    vorla::pelvo::ClientApp app;
    return app.Run(argc, argv);
}
