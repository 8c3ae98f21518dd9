// murek: the acquisitions and serials client.
#include "clientstart/ClientStart.h"
#include "items/ItemDialogs.h"
#include "murek/items/ItemViews.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/serials/CheckIn.h"
#include "murek/vendors/OpacRequests.h"
#include "murek/vendors/Vendors.h"

namespace {
// The shell's registrations first, then the libraries above it.
class MurekApp : public vorla::murek::ClientApp {
  public:
    std::string RegisterProgram() override {
        std::string result = ClientApp::RegisterProgram();
        vorla::murek::RegisterItemViews();
        // The check-in form's location picker of mode 5 is the item forms' location form.
        vorla::murek::SerialDialogs().form852 = vorla::murek::RunForm852;
        // The subscription copy's statistic picker of mode 3 is the item forms' statistic form.
        vorla::murek::SerialDialogs().statistic = [](vorla::win::Window* parent, const std::string& library,
                                                     std::string& statistic) {
            vorla::murek::ItemStatisticFormDialog dialog(parent, library, statistic);
            return dialog.DoModal() == vorla::win::cmd::Ok;
        };
        return result;
    }
};
}  // namespace

int main(int argc, char** argv) {
    MurekApp app;
    vorla::murek::RegisterSerialViews();
    vorla::murek::RegisterVendorViews();
    vorla::murek::RegisterOpacRequestViews();
    return RunClientProgram(app, argc, argv);
}
