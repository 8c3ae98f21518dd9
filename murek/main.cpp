// murek: the acquisitions and serials client.
#include "clientstart/ClientStart.h"
#include "murek/items/ItemViews.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/serials/CheckIn.h"

namespace {
// The shell's registrations first, then the libraries above it.
class MurekApp : public vorla::murek::ClientApp {
  public:
    std::string RegisterProgram() override {
        std::string result = ClientApp::RegisterProgram();
        vorla::murek::RegisterItemViews();
        return result;
    }
};
}  // namespace

int main(int argc, char** argv) {
    MurekApp app;
    vorla::murek::RegisterSerialViews();
    return RunClientProgram(app, argc, argv);
}
