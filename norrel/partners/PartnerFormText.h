#pragma once
// Text helpers the partner administration forms share: a control's text read and
// written by id, and server fields without their trailing blanks.
// User-interface thread only.

#include <string>

#include "platform/win/Window.h"

namespace vorla::norrel {

// The text without its trailing blanks (server fields come blank-padded).
inline std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
// The text of the form's control `id`; empty without the control.
inline std::string FieldText(vorla::win::Window& form, int id) {
    vorla::win::Window* w = form.Child(id);
    return w != nullptr ? w->Text() : std::string();
}
// Sets the text of the form's control `id` when it exists.
inline void PutText(vorla::win::Window& form, int id, const std::string& text) {
    if (vorla::win::Window* w = form.Child(id))
        w->SetText(text);
}

}  // namespace vorla::norrel
