#pragma once
// The server's side of the packet modes lives with the server wire code; the
// tests keep using it under its test-support name.
#include "tools/wire/ServerPacketCodec.h"

namespace vorla::test {
using wire::ServerPacketCodec;
}  // namespace vorla::test
