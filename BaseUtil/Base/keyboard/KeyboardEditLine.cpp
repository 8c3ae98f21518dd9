#include "keyboard/KeyboardEditLine.h"

#include "platform/win/Clipboard.h"

namespace vorla::keyboard {

KeyboardEditLine::KeyboardEditLine(vorla::win::Window* parent, int controlId, const vorla::win::Rect& rect)
    : AUnicodeEdit(parent, controlId, "", kMaxLength, false, false, "", rect) {}

void KeyboardEditLine::OnChange() {
    vorla::win::SetClipboardText(GetText());
}

void KeyboardEditLine::AppendKey(std::u16string_view key) {
    std::u16string text = GetTextWide();
    text += key;
    // SetTextWide keeps at most the edit's limit.
    SetTextWide(text);
}

}  // namespace vorla::keyboard
