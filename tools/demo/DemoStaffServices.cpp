#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> StaffServices() { return {}; }

}  // namespace vorla::demo::service
