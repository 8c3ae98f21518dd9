// The demo server's answers for the administration client: server tables, their locks and histories, and the language tables; their tables and samples are in
// areas/administration.sql.
#include "tools/demo/DemoServiceKit.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::demo::service {

namespace {

// C1402 "SYNCH": the server's clock, by the demo's day and hour.
ServiceAnswer C1402(Context& c, const std::string& image, const std::string&) {
    return Typed<requests::C1402Record>(image, [&](requests::C1402Record& r) -> Outcome {
        r.timeStamp = Digits(c.today, 8) + Digits(c.hour, 2) + "0000";
        r.serverPath.clear();
        return {};
    });
}

}  // namespace

std::vector<ServiceRow> AdministrationServices() {
    return {
        {"C1402", {requests::C1402Record::kWireLength, {"SYNCH"}, &C1402}},
    };
}

}  // namespace vorla::demo::service
