#pragma once
// Input that waits while a server call runs. The busy indicator takes the mouse for the
// length of a call; a click beside the indicator given meanwhile, and every key or input
// method's text after it, is kept in its order and delivered once the hold ends, so that
// nothing clicked during a wait is lost and nothing typed after the click goes ahead of
// it. Keys with no click waiting before them go through at once, as without a hold.
// User-interface thread only.
#include "platform/win/Message.h"

namespace vorla::win {

// `keeper` holds the input while it has the mouse capture: its own clicks reach it at
// once, every other click waits, and so does every key after a waiting click. 0 ends the hold; what waited is then
// delivered from the message loop, in order.
void HoldInput(WindowHandle keeper);
// The input events waiting for the hold to end.
int HeldInputCount();

}  // namespace vorla::win
