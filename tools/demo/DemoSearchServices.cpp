#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> SearchServices() { return {}; }

}  // namespace vorla::demo::service
