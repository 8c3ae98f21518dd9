#include "requests/RequestContext.h"

namespace vorla::requests {

int CallServiceRouter(const std::string&, std::string&, int) {
    return -1;
}

}  // namespace vorla::requests
