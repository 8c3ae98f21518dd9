// pelvo: the circulation client.
#include "clientstart/ClientStart.h"
#include "pelvo/course/Course.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/holds/Holds.h"
#include "pelvo/hours/OpenHours.h"
#include "pelvo/patrons/PatronRecords.h"

namespace {
// The desk's registrations first, then the libraries above the desk, so that the
// desk's defaults never overwrite theirs.
class PelvoApp : public vorla::pelvo::ClientApp {
  public:
    std::string RegisterProgram() override {
        std::string result = ClientApp::RegisterProgram();
        vorla::pelvo::RegisterPatronRecords();
        vorla::pelvo::RegisterHolds();
        vorla::pelvo::RegisterCourse();
        vorla::pelvo::RegisterOpenHours();
        return result;
    }
};
}  // namespace

int main(int argc, char** argv) {
    PelvoApp app;
    return RunClientProgram(app, argc, argv);
}
