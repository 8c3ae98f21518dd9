// The demo server's answers for the acquisitions client: orders, arrivals, invoices, budgets, currencies and vendors; their tables and samples are in
// areas/acquisitions.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> AcquisitionsServices() {
    return {};
}

}  // namespace vorla::demo::service
