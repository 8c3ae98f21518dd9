#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> JobServices() { return {}; }

}  // namespace vorla::demo::service
