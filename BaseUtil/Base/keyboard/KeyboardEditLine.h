#pragma once
// The keyboard's edit line: a Unicode edit of at most 260 characters whose whole
// text is on the clipboard after every change, by a key click or by typing. The
// clipboard carries one Unicode text (the platform has no separate 8-bit form).
#include "forms/AUnicodeEdit.h"

namespace vorla::keyboard {

class KeyboardEditLine : public AUnicodeEdit {
  public:
    static constexpr int kMaxLength = 260;

    KeyboardEditLine(vorla::win::Window* parent, int controlId, const vorla::win::Rect& rect);

    // Puts the whole line on the clipboard (the owner calls it on every change).
    void OnChange();
    // Appends a key's text; what passes the 260-character limit is dropped.
    void AppendKey(std::u16string_view key);
};

}  // namespace vorla::keyboard
