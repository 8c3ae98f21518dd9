#pragma once
// How every pick-list dialog is run. A dialog is named by its section (window.dat texts,
// saved placement, help topic and its own settings); its constructor may already ask the
// server and, when a call the dialog cannot do without fails, shows the error and sets
// the caller's failure word. The runner then returns 2 (3 where a caller must tell a
// failure from a cancel) without showing the dialog; otherwise it runs the dialog
// modally and deletes it. 1 means accepted with the caller's buffers filled (null ones
// are skipped), 2 Cancel or a closed window. The accepting command acts only while its
// button is enabled and visible.
// User-interface thread only.

namespace picklists {

inline constexpr int kAccepted = 1;
inline constexpr int kCancelled = 2;

}  // namespace picklists
