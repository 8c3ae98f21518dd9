// The code combo box.
#include "forms/VorlaComboBox.h"

#include <cstring>

#include "forms/VorlaButton.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Keys.h"

using namespace vorla::win;

const MessageMap& VorlaComboBox::ClassMessageMap() {
    static const MessageMap map{&ComboBox::ClassMessageMap(),
                                {
                                    MapReflect(notify::ComboSelEndOk, &VorlaComboBox::OnChanged),
                                    MapReflect(notify::ComboEditChange, &VorlaComboBox::OnChanged),
                                    MapMessage(msg::MouseWheel, &VorlaComboBox::OnWheel),
                                }};
    return map;
}

// A confirmed choice and typed text both end here, and the parent gets the same notice for either.
void VorlaComboBox::OnChanged() {
    if (Window* p = Parent()) {
        p->Send(msg::ValueChanged, static_cast<WParam>(controlId_), 0);
    }
}

bool VorlaComboBox::PreTranslateMessage(Message& message) {
    // The key may be addressed to a child of the combo, such as its edit part, so children are
    // accepted too.
    if (message.id == msg::KeyDown && message.wParam == vk::F4 &&
        (message.window == Handle() || (Window::FromHandle(message.window) != nullptr &&
                                        Window::FromHandle(message.window)->IsChildOf(*this)))) {
        ShowDropDown(!GetDroppedState());
        return true;
    }
    // Swallowed before it is dispatched. A wheel message that reaches the window another way ends
    // in OnWheel, which does nothing.
    if (message.id == msg::MouseWheel && message.window == Handle()) {
        return true;
    }
    return ComboBox::PreTranslateMessage(message);
}

void VorlaComboBox::SetTextAnsi(std::string_view text) {
    SetText(text);
}

int VorlaComboBox::GetTextAnsi(char* buffer, int size) const {
    std::string t = Text();
    CopyTextToBuffer(t, buffer, size);
    // The bytes that arrived are compared with the whole text: "ABCDE" into a buffer of 4 leaves
    // "ABC" and gives 0.
    return buffer != nullptr && size > 0 && std::strlen(buffer) == t.size() ? 1 : 0;
}

void VorlaComboBox::GetText(std::string& out) const {
    out = Text();
}

int VorlaComboBox::AddEntry(std::string_view shown, const char* code, const void* data, int dataLength) {
    ComboEntry e;
    e.code = code != nullptr ? code : "";
    if (data != nullptr && dataLength > 0) {
        const auto* b = static_cast<const unsigned char*>(data);
        e.data.assign(b, b + dataLength);
        e.hasData = true;
    }
    entries_.push_back(std::move(e));
    int index = AddString(shown);
    // Codes and bytes are found by list index, so entries_ must match the list item for item. When
    // the list refuses the text, the entry just pushed is taken back.
    if (index < 0) {
        entries_.pop_back();
    }
    return index;
}

void VorlaComboBox::GetSelectedCode(char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) {
        return;
    }
    if (entries_.empty()) {
        GetTextAnsi(buffer, capacity);
        return;
    }
    // This return and the two above write nothing or the typed text. Past this point the buffer
    // always gets a terminator, even for an empty code.
    if (GetCount() == 0) {
        return;
    }
    int sel = GetCurSel();
    std::string code = sel >= 0 && sel < static_cast<int>(entries_.size())
                           ? entries_[static_cast<size_t>(sel)].code
                           : std::string();
    CopyTextToBuffer(code, buffer, capacity);
}

int VorlaComboBox::GetEntryData(void* buffer, int capacity, int index) {
    if (entries_.empty() || GetCount() == 0) {
        return 0;
    }
    if (index == -1) {
        index = GetCurSel();
    }
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        return 0;
    }
    const ComboEntry& e = entries_[static_cast<size_t>(index)];
    // The bytes are copied whole or not at all: 5 bytes do not go into a buffer of 4, and the
    // result is 0.
    if (!e.hasData || buffer == nullptr || capacity < static_cast<int>(e.data.size())) {
        return 0;
    }
    std::memcpy(buffer, e.data.data(), e.data.size());
    return 1;
}

void VorlaComboBox::SelectCode(std::string_view code) {
    // The first match wins when a code occurs twice. An unknown code falls through to the first
    // item, so a caller that must tell the difference asks FindCode, which gives -1.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].code == code) {
            SetCurSel(static_cast<int>(i));
            return;
        }
    }
    SetCurSel(0);
}

int VorlaComboBox::FindCode(std::u16string_view code) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (CStringFromUtf8(std::string_view(entries_[i].code)) == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int VorlaComboBox::FindTextWide(int start, std::u16string_view text) const {
    return FindString(start, Utf8FromCString(text));
}

void VorlaComboBox::ResetContent() {
    // The codes and the list go together, as an entry left behind would shift the match between
    // index and code.
    entries_.clear();
    ComboBox::ResetContent();
}

void VorlaComboBox::RemoveLastEntry() {
    if (entries_.empty()) {
        return;
    }
    // The last index is taken from entries_, so the list item is deleted before the entry is
    // popped.
    DeleteString(static_cast<int>(entries_.size()) - 1);
    entries_.pop_back();
}

void VorlaComboBox::SetMaxLength(int limit) {
    limit_ = limit;
    LimitText(limit);
}
