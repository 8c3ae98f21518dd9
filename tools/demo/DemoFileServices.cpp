#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> FileServices() { return {}; }

}  // namespace vorla::demo::service
