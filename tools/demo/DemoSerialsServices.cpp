// The demo server's answers for serials and items: arrivals, patterns, schedules, routing, claims and item records; their tables and samples are in
// areas/serials.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> SerialsServices() {
    return {};
}

}  // namespace vorla::demo::service
