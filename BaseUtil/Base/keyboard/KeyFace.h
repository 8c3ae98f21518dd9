#pragma once
// The face of a key button of the special-character keyboards: a push-button
// frame (pushed while held) and the key's characters one by one, each in the
// font the font table gives "VorlaKeyboard" for that character. The keyboard
// program and the cataloguing client's on-screen keyboard draw their keys so.
#include <string_view>

#include "platform/win/DrawContext.h"

namespace vorla::keyboard {

// `focused` adds the focus rectangle, inset 2 on the left and top (3 while
// pushed) and 3 on the right and bottom.
void DrawKeyFace(vorla::win::DrawContext& dc, const vorla::win::Rect& r, std::u16string_view key, bool pushed,
                 bool focused);

}  // namespace vorla::keyboard
