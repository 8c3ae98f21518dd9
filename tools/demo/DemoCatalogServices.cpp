// The demo server's answers for the cataloguing client: documents, the union catalogue, index scans, record trees, holdings, objects and item sets; their tables and samples are in
// areas/catalog.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> CatalogServices() {
    return {};
}

}  // namespace vorla::demo::service
