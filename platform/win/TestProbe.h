#pragma once
// A probe for tests that drive a whole program from outside with real input: when the
// environment names a socket path in VORLA_TEST_PROBE, the program answers on that local
// socket, one request a connection, from its own event loop (also while it waits for a
// server or runs a modal dialog):
//   "tree"        every window, depth first from the top-level windows: one line
//                 "W <depth> <handle> <object type> <class> <id> <visible> <enabled>
//                 <focus> <screen x> <y> <width> <height> |<text>", then one line
//                 "I <depth> <index> <selected> <screen x> <y> <width> <height> |<text>"
//                 per item of a list, tree, tab strip or combo box, and a document view's
//                 text as one item (tree items indented by their level in <depth>; no
//                 place: all 0); after them the toolkit's own windows on show (message
//                 boxes: "W" lines of class "toolkit", their labels and buttons below);
//   "menus"       the menus and tool bars: "B <x> <y> <width> <height> |<title>" per entry
//                 of a menu bar on show, "P <enabled> <separator> <submenu> <x> <y>
//                 <width> <height> |<text>" per entry of the pop-up menu open now,
//                 "T <enabled> <checked> <x> <y> <width> <height> |<tip>" per tool-bar
//                 button on show (checked: drawn pressed in);
//   "drawn"       what a person sees of each window on show, in the order of "tree":
//                 "D <handle> <need width> <need height> <room width> <room height> <face>
//                 <covered by> <tip> <picture> <wraps>" (the text measured with the
//                 window's own font against the room it is drawn in; whether an edit,
//                 combo box, list or button shows a frame or face; the handle of a
//                 control drawn over its middle, 0 when none; a tool tip; a picture; a
//                 label that wraps its words), "d <handle> <index> <need> <room> <tip>
//                 |<text>" per tab of a strip or item of a header, then per top-level
//                 window "F <handle> <decorated> <frame x> <y> <width> <height> <screen
//                 x> <y> <width> <height> <title height>";
//   "shot <path>" the screen (or, where there is none, the main window) as a PNG; "ok";
//   "crop <x> <y> <width> <height> <path>"  that part of the screen as a PNG; "ok";
//   "ping"        "ok".
// Texts have "\" as "\\" and line breaks as "\n". Without the variable nothing listens.
// The socket is made with the user's rights only. User-interface thread only.
#include <string>

namespace vorla::win {

// Starts the probe when VORLA_TEST_PROBE is set; called once the application exists.
void StartTestProbeFromEnvironment();

// The window tree as "tree" answers it (also usable in-process).
std::string DescribeWindowTree();

}  // namespace vorla::win
