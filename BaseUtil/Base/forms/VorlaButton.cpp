// Buttons and static text.
#include "forms/VorlaButton.h"

#include <cstring>

#include "forms/FullText.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Images.h"

using namespace vorla::win;

// A null buffer or a size below 1 writes nothing, not even a terminator. The result counts 16-bit
// units, not bytes: "é" takes two bytes in the buffer and counts as 1.
int CopyTextToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    std::string cut = CutUtf8(std::string(text), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return static_cast<int>(CStringFromUtf8(std::string_view(cut)).size());
}

void VorlaButton::SetTextAnsi(std::string_view text) {
    SetText(text);
}
void VorlaButton::GetText(std::string& out) const {
    out = Text();
}
int VorlaButton::GetTextAnsi(char* buffer, int size) const {
    return CopyTextToBuffer(Text(), buffer, size);
}

const MessageMap& VorlaRadioButton::ClassMessageMap() {
    static const MessageMap map{&Button::ClassMessageMap(),
                                {
                                    MapReflect(notify::Clicked, &VorlaRadioButton::OnClicked),
                                }};
    return map;
}

void VorlaRadioButton::OnClicked() {
    Window* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    // Both handles are taken before the first send, as the parent's handler may destroy the
    // button, the parent or both. The second notice goes out only if each handle still leads to
    // its object.
    const WindowHandle self = Handle();
    const WindowHandle p = parent->Handle();
    parent->Send(msg::ValueChanged, static_cast<WParam>(controlId_), 0);
    if (FromHandle(self) != this || FromHandle(p) != parent) {
        return;
    }
    parent->Send(msg::Command, MakeWParam(static_cast<unsigned>(Id()), notify::ValueTaken),
                 static_cast<LParam>(self));
}

bool VorlaBitmapButton::LoadButtonBitmaps() {
    RegisterControlResources();
    if (baseId_ == -1) {
        // The default is stored, so BitmapId gives 548 from here on.
        baseId_ = 548;
    }
    if (!SetButtonImages(*this, baseId_, baseId_ + 1, baseId_ + 2, baseId_ + 3)) {
        return false;
    }
    Size s = ImageSize(baseId_);
    Rect r = WindowRect();
    // The button takes the size of its first image and keeps its top left corner.
    Move(Rect{r.left, r.top, r.left + s.cx, r.top + s.cy}, true);
    return true;
}

void AStatic::SetTextAnsi(std::string_view text) {
    SetText(text);
}
int AStatic::GetTextAnsi(char* buffer, int size) const {
    return CopyTextToBuffer(Text(), buffer, size);
}

void AStatic::ApplyStyle() {
    if (!IsWindow()) {
        return;
    }
    // One style change for both bits: each change lays the label out again.
    const std::uint32_t before = Style();
    std::uint32_t after = before | style::StaticNoPrefix;
    after = noCentring_ == 0 ? (after | style::StaticCenterImage) : (after & ~style::StaticCenterImage);
    if (after != before) {
        // The first argument holds the bits to remove and the second those to add, so bits that
        // stay the same appear in neither.
        ModifyStyle(before & ~after, after & ~before);
    }
}
