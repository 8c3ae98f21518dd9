// The demo server's answers for the administration client: server tables, their locks and histories, and the language tables; their tables and samples are in
// areas/administration.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> AdministrationServices() {
    return {};
}

}  // namespace vorla::demo::service
