// The eight new-request dialogs as one table.
#include <gtest/gtest.h>

#include "NorrelFrameFixture.h"
#include "norrel/desk/NewRequestDialogs.h"

namespace {
}  // namespace
