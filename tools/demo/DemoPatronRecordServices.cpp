// The demo server's answers for the patron records beyond the desk: global and local records, pictures, letters, registration, addresses, cash, items, holds and requests at the desk; their tables and samples are in
// areas/patrons.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> PatronRecordServices() {
    return {};
}

}  // namespace vorla::demo::service
