/*
 * Contributes no batch services: the returned list of rows is empty.
 */
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> BatchServices() { return {}; }

}  // namespace vorla::demo::service
