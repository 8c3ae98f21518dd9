// The deletion of a patron's global record.
#include "picklists/PatronDeletion.h"

#include <string>

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "picklists/PickListRunner.h"
#include "platform/win/Message.h"
#include "requests/PatronRecordServices.h"

using vorla::requests::C0121Request;
using vorla::requests::RequestResult;

namespace {
// A question goes on only with Yes.
bool Yes(vorla::win::Window* parent, std::string_view key) {
    return vorla::ShowMessage(parent, key, "") == 1;
}
}  // namespace

int DeletePatronRecord(vorla::win::Window* parent, std::string_view library, std::string_view userId) {
    const std::string lib(library);
    const std::string id(userId);
    if (!Yes(parent, "DeleteUserConfirm")) return picklists::kCancelled;
    auto& request = C0121Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Delete(out, lib, id);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return picklists::kCancelled;
    }
    if (!request.AnyObstacle()) return picklists::kAccepted;
    if (request.CashObstacle()) {
        vorla::ShowMessage(parent, "DeleteUserHasCash", "");
        return picklists::kCancelled;
    }
    if (request.LoansObstacle()) {
        vorla::ShowMessage(parent, "DeleteUserHasLoans", "");
        return picklists::kCancelled;
    }
    if (request.IllObstacle()) {
        vorla::ShowMessage(parent, "DeleteUserHasNORREL", "");
        return picklists::kCancelled;
    }
    if (request.HoldObstacle() && !Yes(parent, "DeleteUserHasRequests")) return picklists::kCancelled;
    if (request.TitleObstacle() && !Yes(parent, "DeleteUserHasTitleRequests")) return picklists::kCancelled;
    if (request.RoutingLeaderObstacle()) {
        vorla::ShowMessage(parent, "DeleteUserIsRoutLeader", "");
        return picklists::kCancelled;
    }
    vorla::BeginServerWait();
    request.DeleteConfirmed(out, lib, id);
    vorla::EndServerWait();
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return picklists::kCancelled;
    }
    return picklists::kAccepted;
}
