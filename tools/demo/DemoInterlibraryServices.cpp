// The demo server's answers for the interlibrary-loan client: requests, partners, suppliers and their messages; their tables and samples are in
// areas/interlibrary.sql.
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

std::vector<ServiceRow> InterlibraryServices() {
    return {};
}

}  // namespace vorla::demo::service
