#pragma once
// The splitter of dialogs (the form-hosting dialog's panes): it works without a frame
// around it. The active pane is the one holding the keyboard focus, and its border is
// drawn in highlight colours (vorlacom.ini [Splitter], read once per splitter);
// commands and notices it does not handle go to the parent dialog; while locked, the
// bars cannot be dragged and are drawn empty.
// User-interface thread only.
#include <array>
#include <string_view>

#include "platform/win/DrawContext.h"
#include "platform/win/Splitter.h"

class ADlgSplitter : public vorla::win::Splitter {
public:
    enum ColourIndex { kOuterTopLeft, kOuterBottomRight, kInnerTopLeft, kInnerBottomRight, kBrokenLine };

    ADlgSplitter();
    ~ADlgSplitter() override;

    // Activates the pane that is this window (or only focuses it when no pane is) and
    // turns the highlight on.
    void FocusPane(vorla::win::Window& window);
    vorla::win::Window* GetActivePane(vorla::win::SplitterPanePos* pos = nullptr) override;
    void SetActivePane(int row, int column, vorla::win::Window* window) override;
    void OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const vorla::win::Rect& rect) override;
    void StartTracking(int hit) override;

    void SetLock(bool on) { lock_ = on; }
    bool IsLocked() const { return lock_; }
    bool HighlightActive() const { return highlightActive_; }
    bool HighlightOn() const { return highlightOn_; }
    bool BrokenLine() const { return brokenLine_; }
    vorla::win::Color Colour(ColourIndex index) const { return colours_[index]; }

    // A colour setting: three 3-digit fields red, green, blue at 1-3, 5-7 and 9-11; a
    // value of another length gives the default, a part over 255 is held to 255.
    static vorla::win::Color ParseColour(std::string_view value, vorla::win::Color fallback);

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The focus highlight of one pane border (the frame's splitters draw it too).
    void DrawHighlight(vorla::win::DrawContext& dc, const vorla::win::Rect& r);

private:
    vorla::win::LResult OnLockableMouse(vorla::win::WParam, vorla::win::LParam);
    bool BelongsToActivePane(const vorla::win::Rect& border, const vorla::win::SplitterPanePos& active) const;

    bool lock_ = false;
    bool highlightActive_ = false;
    bool highlightOn_ = true;
    bool brokenLine_ = false;
    std::array<vorla::win::Color, 5> colours_{};
};
