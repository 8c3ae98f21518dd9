#pragma once
// Drawing: fonts, pens, brushes and a drawing context with text measurement.
// A context is made by a paint handler (`PaintContext`), handed to owner-drawn
// item handlers in their records, or taken on a window's back buffer for drawing
// outside a paint (`Window::GetClientContext`). Coordinates are client pixels.
// User-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Message.h"

namespace vorla::win {

class Window;

// A colour as red (low byte), green and blue.
using Color = std::uint32_t;
constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
    return static_cast<Color>((r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16));
}
constexpr unsigned RedOf(Color c) { return c & 0xFFu; }
constexpr unsigned GreenOf(Color c) { return (c >> 8) & 0xFFu; }
constexpr unsigned BlueOf(Color c) { return (c >> 16) & 0xFFu; }

// The system colours by the numbers the forms use (button face 15, grey text 17 ...).
// Fixed values, so that drawing is the same on every machine.
namespace syscolor {
constexpr int Menu = 4;
constexpr int Window = 5;
constexpr int MenuText = 7;
constexpr int WindowText = 8;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int ButtonFace = 15;
constexpr int ButtonShadow = 16;
constexpr int GrayText = 17;
constexpr int ButtonText = 18;
constexpr int ButtonHighlight = 20;
constexpr int DarkShadow = 21;
constexpr int InfoText = 23;
constexpr int InfoBackground = 24;
}  // namespace syscolor
Color SystemColor(int index);

struct Font {
    std::string face = "DejaVu Sans";
    int height = 13;  // pixels; the character height
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The layer's fixed font: the same everywhere, so layouts are identical headless.
Font DefaultFont();

// Line patterns of a pen.
enum class PenDash { Solid, Dash, Dot, DashDot, DashDotDot };

struct Pen {
    Color color = 0;
    int width = 1;
    bool none = false;
    PenDash dash = PenDash::Solid;
};

struct Brush {
    Color color = Rgb(255, 255, 255);
    bool none = false;
};

// Text drawing flags.
namespace dt {
constexpr unsigned Left = 0x0000;
constexpr unsigned Center = 0x0001;
constexpr unsigned Right = 0x0002;
constexpr unsigned VCenter = 0x0004;
constexpr unsigned Bottom = 0x0008;
constexpr unsigned WordBreak = 0x0010;
constexpr unsigned SingleLine = 0x0020;
constexpr unsigned NoClip = 0x0100;
constexpr unsigned NoPrefix = 0x0800;
constexpr unsigned EndEllipsis = 0x8000;
constexpr unsigned RtlReading = 0x20000;
}  // namespace dt

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // Selection returns the one selected before.
    virtual Font SelectFont(const Font& font) = 0;
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual void SetTextColor(Color c) = 0;
    virtual void SetBackColor(Color c) = 0;
    virtual void SetTransparentText(bool transparent) = 0;

    virtual void FillRect(const Rect& r, Color c) = 0;
    virtual void Rectangle(const Rect& r) = 0;  // current pen and brush
    virtual void FrameRect(const Rect& r, Color c) = 0;
    virtual void Line(Point from, Point to) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int DrawText(std::string_view text, const Rect& r, unsigned flags) = 0;  // returns the height
    virtual Size MeasureText(std::string_view text) const = 0;
    virtual int LineHeight() const = 0;
    // Draws an image file (PNG, BMP, JPEG ...) scaled to the rectangle; false when it cannot be read.
    virtual bool DrawImageFile(const std::string& path, const Rect& r) = 0;
    // As DrawImageFile, with the pixels of one colour left out (the ground of an icon).
    virtual bool DrawImageFileTransparent(const std::string& path, const Rect& r, Color transparent) {
        (void)transparent;
        return DrawImageFile(path, r);
    }
    virtual void DrawFocusRect(const Rect& r) = 0;
};

// A one-pixel frame in two colours: top and left edges, then bottom and right (raised or
// sunken by which colour is lighter). An empty rectangle draws nothing.
inline void Draw3dRect(DrawContext& dc, const Rect& r, Color topLeft, Color bottomRight) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    dc.FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    dc.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// The context of a paint message: made in the handler of msg::Paint, valid during it.
// Outside a paint it draws on the window's back buffer.
class PaintContext {
public:
    explicit PaintContext(Window& window);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;
    DrawContext& operator*() { return *dc_; }
    DrawContext* operator->() { return dc_.get(); }

private:
    std::unique_ptr<DrawContext> dc_;
};

// Owner-drawn items (list and combo boxes, buttons): the records that msg::DrawItem
// and msg::MeasureItem carry in lParam.
namespace odt {
constexpr unsigned ListBox = 2;
constexpr unsigned ComboBox = 3;
constexpr unsigned Button = 4;
constexpr unsigned Tab = 101;
}  // namespace odt
namespace ods {
constexpr unsigned Selected = 0x0001;
constexpr unsigned Disabled = 0x0004;
constexpr unsigned Focus = 0x0010;
}  // namespace ods
namespace oda {
constexpr unsigned DrawEntire = 0x0001;
constexpr unsigned Select = 0x0002;
constexpr unsigned Focus = 0x0004;
}  // namespace oda

struct DrawItemRecord {
    unsigned controlType = 0;
    int controlId = 0;
    int itemId = -1;
    unsigned action = oda::DrawEntire;
    unsigned state = 0;
    WindowHandle control = 0;
    DrawContext* dc = nullptr;
    Rect rect;
    std::uintptr_t itemData = 0;
};

struct MeasureItemRecord {
    unsigned controlType = 0;
    int controlId = 0;
    int itemId = -1;
    int itemWidth = 0;
    int itemHeight = 0;
    std::uintptr_t itemData = 0;
};

}  // namespace vorla::win
