#pragma once
// The one road of the acquisitions forms' changing requests (create, move, pay,
// arrive): each runs once, and a second start while one waits for the server is
// ignored. A request whose answer never came whole (-6, -7, -22, -33) may have been
// carried out: the form says so, reads the record again and never sends it again by
// itself. Any other failure means nothing was changed; the form keeps its input.
// User-interface thread only.
#include <functional>

#include "requests/ServiceRequest.h"

namespace vorla::win {
class Window;
}

namespace vorla::murek {

// The statuses after which the server may have made the change.
bool OutcomeUnknown(int status);

class ChangingRequestRoad {
  public:
    enum class Outcome { kDone, kNotSent, kUnknown, kIgnored };

    // Sends through `send`; on an unknown outcome shows "ServerOutcomeUnknown" and calls
    // `reread`; on another failure shows the error. With `refused`, a refusal naming a
    // field (status 20) goes to it instead of the error box.
    Outcome Run(vorla::win::Window* owner, const std::function<void(requests::RequestResult&)>& send,
                const std::function<void()>& reread,
                const std::function<void(const requests::RequestResult&)>& refused = {});
    bool Running() const { return running_; }

  private:
    bool running_ = false;
};

}  // namespace vorla::murek
