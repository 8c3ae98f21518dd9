/*
 * Runs a changing server request under a re-entry guard and sorts its status into an outcome: 0 is
 * done, the statuses of OutcomeUnknown lead to a message and a reread, and the rest count as not
 * sent.
 */
#include "acquisitions/ChangingRequests.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"

namespace vorla::murek {

bool OutcomeUnknown(int status) { return status == -6 || status == -7 || status == -22 || status == -33; }

ChangingRequestRoad::Outcome ChangingRequestRoad::Run(win::Window* owner,
                                                      const std::function<void(requests::RequestResult&)>& send,
                                                      const std::function<void()>& reread,
                                                      const std::function<void(const requests::RequestResult&)>& refused) {
    // The server call pumps messages: a second click must not send the change again.
    if (running_)
        return Outcome::kIgnored;
    running_ = true;
    requests::RequestResult result;
    BeginServerWait();
    send(result);
    EndServerWait();
    // Cleared before the message boxes and callbacks below, so that reread or refused can start
    // another request through this same object instead of getting kIgnored.
    running_ = false;
    if (result.status == 0)
        return Outcome::kDone;
    if (OutcomeUnknown(result.status)) {
        ShowMessage(owner, "ServerOutcomeUnknown", "");
        if (reread)
            reread();
        return Outcome::kUnknown;
    }
    if (refused && result.status == 20)
        refused(result);
    else
        ShowRequestError(owner, result, true);
    return Outcome::kNotSent;
}

}  // namespace vorla::murek
