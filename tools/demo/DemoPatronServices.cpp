#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> PatronServices() { return {}; }

}  // namespace vorla::demo::service
