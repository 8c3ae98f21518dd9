#pragma once
// How every pick-list dialog is run. A dialog is named by its section (window.dat texts,
// saved placement, help topic and its own settings); its constructor may already ask the
// server and, when a call the dialog cannot do without fails, shows the error and sets
// the caller's failure word. The runner then returns kRunFailed (2, or 3 where a caller
// must tell a failure from a cancel) without showing the dialog; otherwise it runs the
// dialog modally. 1 means accepted with the caller's buffers filled (null ones are
// skipped), 2 Cancel or a closed window.
// User-interface thread only.
#include <memory>
#include <utility>

namespace picklists {

inline constexpr int kAccepted = 1;
inline constexpr int kCancelled = 2;

// Builds `D` with a failure word as its last constructor argument, runs it unless the
// word was set and returns the modal result, or `failed` when construction failed.
template <class D, class... Args>
int RunPickDialog(int failed, Args&&... args) {
    int failure = 0;
    auto dlg = std::make_unique<D>(std::forward<Args>(args)..., failure);
    if (failure != 0) {
        return failed;
    }
    const int result = dlg->DoModal();
    return result < 0 ? kCancelled : result;
}

// The accepting command acts only while its button is enabled and visible.
}  // namespace picklists
