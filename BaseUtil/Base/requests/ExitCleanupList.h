#pragma once
// Clean-up functions that the request singletons register when they are
// created and that run once at program end.
#include <cstddef>

namespace vorla::requests {

using ExitCleanup = void (*)();

void RegisterExitCleanup(ExitCleanup cleanup);
// Calls every registered function once, in the order of registration, and
// empties the list.
void RunExitCleanups();
std::size_t ExitCleanupCount();

}  // namespace vorla::requests
