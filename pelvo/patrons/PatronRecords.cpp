// Registration of the patron records.
#include "pelvo/patrons/PatronRecords.h"

#include "PatronTemplates.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/UserGlobalInfo.h"
#include "pelvo/patrons/UserLocalInfo.h"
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
    GetDeskRunners().patronLetters = [](vorla::win::Window* parent, const std::string& patronId) {
        return RunPatronLetters(parent, patronId);
    };
}

}  // namespace vorla::pelvo
