// Registration of the patron records.
#include "pelvo/patrons/PatronRecords.h"

#include "PatronTemplates.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/CashAccount.h"
#include "pelvo/patrons/ItemForms.h"
#include "pelvo/patrons/ProfileDialogs.h"
#include "pelvo/patrons/PatronRegDlg.h"
#include "pelvo/patrons/UserAddIDs.h"
#include "pelvo/patrons/UserAddress.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "pelvo/patrons/UserLocalInfo.h"
#include "pelvo/patrons/UserPatronLists.h"
#include "platform/win/Template.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

void RegisterPatronTemplates() {
    static const bool done = [] {
        win::Templates().AddSource("pelvo patron records", vorla::templates::PatronTemplates());
        return true;
    }();
    (void)done;
}

void RegisterPatronRecords() {
    RegisterDeskView("UserGlobalInfo", DeskViewMaker<UserGlobalInfo>());
    RegisterDeskView("UserLocalInfo", DeskViewMaker<UserLocalInfo>());
    RegisterDeskView("UserLocalExpand", DeskViewMaker<UserLocalExpand>());
    RegisterPatronListViews();
    RegisterAddressViews();
    RegisterAdditionalIdViews();
    RegisterCashViews();
    RegisterItemForms();
    // The profiles open from one blank.
    RegisterDeskCommand(pelvocmd::UserProfile, {[](vorla::win::Window* frame) { RunUserProfile(frame, " "); }, {}});
    DeskRunners& runners = GetDeskRunners();
    runners.patronLetters = [](vorla::win::Window* parent, const std::string& patronId) {
        return RunPatronLetters(parent, patronId);
    };
    // The fast registration is this library's; the full patron form stays the desk's.
    runners.registerPatron = [full = runners.registerPatron](bool fast, std::string& newId) {
        if (!fast)
            return full ? full(fast, newId) : 2;
        PelvoMainFrame* frame = GetPelvoMainFrame();
        CirculationContext* context = GetCirculationContext();
        if (frame == nullptr || context == nullptr)
            return 2;
        std::string secondId, name;
        return RunPatronRegDlg(frame, context->libraryCode, &newId, &secondId, &name);
    };
}

}  // namespace vorla::pelvo
