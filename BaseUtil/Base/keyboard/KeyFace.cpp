#include "keyboard/KeyFace.h"

#include <string>

#include "forms/BidiText.h"
#include "forms/FontTable.h"
#include "platform/win/FormsSupport.h"

namespace vorla::keyboard {

namespace win = vorla::win;

void DrawKeyFace(win::DrawContext& dc, const win::Rect& r, std::u16string_view key, bool pushed,
                 bool focused) {
    dc.FillRect(r, win::SystemColor(win::syscolor::ButtonFace));
    dc.FrameRect(r, win::SystemColor(win::syscolor::DarkShadow));
    const win::Color light =
        win::SystemColor(pushed ? win::syscolor::ButtonShadow : win::syscolor::ButtonHighlight);
    const win::Color dark =
        win::SystemColor(pushed ? win::syscolor::ButtonHighlight : win::syscolor::ButtonShadow);
    dc.FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + 2}, light);
    dc.FillRect({r.left + 1, r.top + 1, r.left + 2, r.bottom - 1}, light);
    dc.FillRect({r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, dark);
    dc.FillRect({r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, dark);
    if (focused) {
        const int inset = pushed ? 3 : 2;
        dc.DrawFocusRect({r.left + inset, r.top + inset, r.right - 3, r.bottom - 3});
    }
    const win::Rect clip{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    FontSelector fonts;
    if (!fonts.PushState(dc))
        return;
    dc.SetTextColor(win::SystemColor(win::syscolor::ButtonText));
    dc.SetBackColor(win::SystemColor(win::syscolor::ButtonFace));
    int x = r.left + 5 + (pushed ? 1 : 0);
    const int y = r.top + 5 + (pushed ? 1 : 0);
    for (char16_t unit : key) {
        fonts.SelectFont(dc, "VorlaKeyboard", {}, static_cast<int>(unit), 0.0f);
        const std::u16string one(1, unit);
        ExtTextOutShaped(dc, x, y, clip, one);
        x += GetTextExtentShaped(dc, one).cx;
    }
    fonts.RestoreDC(dc);
}

}  // namespace vorla::keyboard
