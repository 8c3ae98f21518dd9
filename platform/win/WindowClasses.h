#pragma once
// What a registered window class gives its windows beyond the native kind: the
// background brush and the cursor; and the end of a registration.
#include <cstdint>
#include <string_view>

namespace vorla::win {

class Window;

enum class ClassCursor { None, Arrow };

// Sets the background (a system colour index plus one, 0 for none) and the cursor
// of a registered class's windows; false when the class is not registered.
bool SetWindowClassLook(std::string_view className, int background, ClassCursor cursor);
// The look of a class (0 and None for unregistered ones).
int WindowClassBackground(std::string_view className);
ClassCursor WindowClassCursor(std::string_view className);
// Removes a class registered by the program; windows that exist keep working.
// False when the class is not registered.
bool UnregisterWindowClass(std::string_view className);

// Gives a new window its class's background and cursor (the layer calls it on creation).
void ApplyWindowClassLook(Window& window);
// The cursor a window shows (None when the class sets none).
ClassCursor WindowCursor(const Window& window);

}  // namespace vorla::win

namespace vorla::win {
// Keeps a top-level window above the windows of other programs.
}  // namespace vorla::win
