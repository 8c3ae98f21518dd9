#pragma once
// Keeps a window's controls in place relative to its edges as it is resized. Each
// registered control has an anchor code (bits below) and a home rectangle recorded
// against the window's client size at registration; `Reposition` lays every control out
// again for the current size. Browser controls are never hidden: they are collapsed to
// an empty rectangle and the saved rectangle remembers where they belong.
// Embedded in its window; user-interface thread only.
#include <memory>
#include <vector>

#include "platform/win/Window.h"

namespace anchor {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Top = 4;
constexpr int Bottom = 8;
constexpr int Clip = 16;
}  // namespace anchor

struct ResizerEntry {
    int anchor = 0;
    vorla::win::WindowHandle window = 0;
    vorla::win::Rect home;
    int controlId = 0;
    vorla::win::Rect saved;
};

// True for the browser controls, which are collapsed instead of hidden.
bool IsBrowserControl(const vorla::win::Window* control);
// Collapses a browser to the empty rectangle at 0,0.
void CollapseBrowser(vorla::win::Window& control);

class ControlResizer {
public:
    ControlResizer() = default;
    ~ControlResizer() = default;
    ControlResizer(const ControlResizer&) = delete;
    ControlResizer& operator=(const ControlResizer&) = delete;

    // Code 0 registers nothing.
    void AddControl(vorla::win::Window* control, int anchorCode, int controlId);
    // The window's child control of that id, registered under the anchor code; nothing
    // when the window has no such child.
    void AddDlgItem(vorla::win::Window& window, int controlId, int anchorCode);
    // Lays the controls out for the window's client size, or for `least` where that is
    // larger (a scrolling form keeps its designed layout and scrolls instead of pushing
    // the controls that follow the right or bottom edge onto the others).
    void Reposition(vorla::win::Window& window, vorla::win::Size least = {});
    void RecordControl(vorla::win::Window& control);
    void MirrorControl(vorla::win::Window& control);
    void SwapHorizontalAnchor(vorla::win::Window& control);
    vorla::win::Rect GetSavedRect(const vorla::win::Window& control) const;
    void SetRect(const vorla::win::Window& control, int left, int top, int right, int bottom);

    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const ResizerEntry& EntryAt(int index) const { return *entries_[static_cast<size_t>(index)]; }
    bool HasControlId(int controlId) const;
    const ResizerEntry* FindEntry(const vorla::win::Window& control) const;

    // The client size the home rectangles were recorded against (0 until set).
    int referenceWidth = 0;
    int referenceHeight = 0;

private:
    ResizerEntry* Find(const vorla::win::Window& control);
    std::vector<std::unique_ptr<ResizerEntry>> entries_;
};
