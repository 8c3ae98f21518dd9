#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::requests {

C1402Request::C1402Request() = default;

RequestResult& C1402Request::Synch(RequestResult& out, const std::string& library) {
    serverPath_.clear();
    serverClock_.clear();
    return Run(
        out, {.subFunction = "SYNCH", .library = library}, [&] { record_->library = library; },
        [&] {
            serverPath_ = record_->serverPath;
            serverClock_ = record_->timeStamp;
        });
}

}  // namespace vorla::requests
