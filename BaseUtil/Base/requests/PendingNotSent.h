#pragma once
// Stand-in for the shared "not sent" status until the shared request pieces land.
#include "requests/RequestResult.h"

namespace vorla::requests {
inline constexpr int kStatusNotSent = -98;
}
