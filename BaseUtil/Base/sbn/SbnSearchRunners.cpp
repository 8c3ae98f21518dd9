#include "sbn/SbnSearchRunners.h"

#include <string>

#include "sbn/AdvSearchSbnAut.h"
#include "sbn/AdvSearchSbnProp.h"
#include "sbn/AdvancedSearch.h"
#include "sbn/AdvancedSearchLoc.h"
#include "sbn/SbnLocateRequest.h"
#include "search/SearchSeams.h"

namespace {

// The SBN dialogs fill buffers of 2,000 characters and a terminator.
constexpr std::size_t kSbnBuffer = 2001;

using SbnDialogFunction = int (*)(vorla::win::Window*, const char*, char*, char*);

SbnDialogRunner SbnDialogAdapter(SbnDialogFunction run) {
    return [run](vorla::win::Window* parent, const std::string& library, std::string& request,
                 std::string& display) {
        std::string requestBuffer(kSbnBuffer, '\0');
        std::string displayBuffer(kSbnBuffer, '\0');
        const int result = run(parent, library.c_str(), requestBuffer.data(), displayBuffer.data());
        if (result == 1) {
            request.assign(requestBuffer.c_str());
            display.assign(displayBuffer.c_str());
        }
        return result;
    };
}

}  // namespace

void RegisterSbnSearchRunners() {
    SbnRunners runners;
    runners.search = SbnDialogAdapter(RunSbnSearchDialog);
    runners.authority = SbnDialogAdapter(RunSbnAuthorityDialog);
    runners.proposal = SbnDialogAdapter(RunSbnProposalDialog);
    runners.clearSearch = [](const std::string& library) { ClearSbnSearchValues(library.c_str()); };
    runners.clearAuthority = [](const std::string& library) { ClearSbnAuthorityValues(library.c_str()); };
    runners.clearProposal = [](const std::string& library) { ClearSbnProposalValues(library.c_str()); };
    SetSbnRunners(std::move(runners));

    SbnLocateRunners locate;
    locate.dialog = SbnDialogAdapter(RunSbnLocateDialog);
    locate.build = [](const std::string& locateText, std::string& request, std::string& display) {
        std::string requestBuffer(kSbnBuffer, '\0');
        std::string displayBuffer(kSbnBuffer, '\0');
        const int built = BuildSbnLocateRequest(locateText.c_str(), requestBuffer.data(), int(kSbnBuffer),
                                                displayBuffer.data(), int(kSbnBuffer));
        if (built == 1) {
            request.assign(requestBuffer.c_str());
            display.assign(displayBuffer.c_str());
        }
        return built;
    };
    SetSbnLocateRunners(std::move(locate));
}
