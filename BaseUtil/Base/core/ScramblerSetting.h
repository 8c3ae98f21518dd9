#pragma once
// The scrambler pair in force: vorlacom.ini [Main] ScramblerStart and
// ScramblerStep (decimal), defaulting to the pair every installation has used,
// so existing stored logins and peers keep working. Client, server and stored
// files must agree on it.
#include <string_view>

#include "core/MessageScrambler.h"

namespace vorla {

MessageScrambler ConfiguredScrambler();

// A setting's text as a start byte (0-255) or a step (1-255); out-of-range
// or non-numeric text gives the default.
int ScramblerValueFromSetting(std::string_view text, int fallback, int low, int high);

}  // namespace vorla
