#include "requests/ExitCleanupList.h"

#include <vector>

namespace vorla::requests {

namespace {
std::vector<ExitCleanup>& Cleanups() {
    static std::vector<ExitCleanup> list;
    return list;
}
}  // namespace

void RegisterExitCleanup(ExitCleanup cleanup) {
    if (cleanup)
        Cleanups().push_back(cleanup);
}

void RunExitCleanups() {
    // A clean-up may create and register another singleton; it runs too.
    auto& list = Cleanups();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ExitCleanup cleanup = list[i];
        cleanup();
    }
    list.clear();
}

std::size_t ExitCleanupCount() {
    return Cleanups().size();
}

}  // namespace vorla::requests
