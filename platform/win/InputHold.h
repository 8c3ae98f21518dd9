#pragma once
// Input that waits while a server call runs. The busy indicator takes the mouse for the
// length of a call; what a person gives meanwhile (a click beside the indicator, a key,
// an input method's text) is kept in its order and delivered once the hold ends, so that
// nothing typed or clicked during a wait is lost or arrives out of order.
// User-interface thread only.
#include "platform/win/Message.h"

namespace vorla::win {

// `keeper` holds the input while it has the mouse capture: its own clicks reach it at
// once, every other click and every key waits. 0 ends the hold; what waited is then
// delivered from the message loop, in order.
void HoldInput(WindowHandle keeper);
// The input events waiting for the hold to end.
int HeldInputCount();

}  // namespace vorla::win
