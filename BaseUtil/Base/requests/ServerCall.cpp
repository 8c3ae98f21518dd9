#include "core/ServiceRouter.h"
#include "core/TransportStatus.h"
#include "requests/RequestContext.h"

namespace vorla::requests {

int CallServiceRouter(const std::string& library, std::string& image, int cacheFlag, RequestEffect effect) {
    ServiceRouter* router = GetServiceRouter();
    if (!router) return kSocketLayerFailed;
    int length = static_cast<int>(image.size());
    int status = 0;
    router->CallService(library, length, image, status, cacheFlag, effect);
    // Only the reply's own bytes count; the road keeps the image one record long.
    if (length >= 0 && static_cast<std::size_t>(length) < image.size()) image.resize(static_cast<std::size_t>(length));
    return status;
}

}  // namespace vorla::requests
