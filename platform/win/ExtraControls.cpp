// Report list, tree, tab strip, spin button, progress bar, HTML view and picture.
#include "platform/win/ExtraControls.h"

#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace detail {
std::unique_ptr<Native> MakeControlNative(std::string_view) { return nullptr; }
}  // namespace detail

std::unique_ptr<Window> MakeExtraControlObject(const std::string&) { return nullptr; }

}  // namespace vorla::win
