// vorla-testclient: the test client as a program, for the tests that run a client as
// a real process in a temporary installation tree.
#include "TestClientFrame.h"

int main(int argc, char** argv) {
    TestClientApp app;
    return app.Run(argc, argv);
}
