/*
 * Replaces the status bar's painting with its own: `OnPaint` fills the ground and passes each
 * record that has a pane to `DrawPane`. `SetPaneRecord` swaps a record and asks for a repaint.
 */
#include "vorlaadm/languages/controls/CColorStatusBar.h"

#include "platform/win/MessageMap.h"

namespace vorla::admin {

namespace win = vorla::win;

const win::MessageMap& CColorStatusBar::ClassMessageMap() {
    static const win::MessageMap map{&win::StatusBar::ClassMessageMap(),
                                     {win::MapMessage(win::msg::Paint, &CColorStatusBar::OnPaint)}};
    return map;
}

// Never adds records: the owner sizes `paneTexts` first, and with three records index 3 is
// refused.
bool CColorStatusBar::SetPaneRecord(int index, StatusPaneText record) {
    if (index < 0 || index >= static_cast<int>(paneTexts.size()))
        return false;
    paneTexts[static_cast<std::size_t>(index)] = std::move(record);
    Invalidate();
    return true;
}

win::LResult CColorStatusBar::OnPaint(win::WParam, win::LParam) {
    // Created before the check for records, so that the paint request is answered even when
    // nothing is drawn.
    win::PaintContext dc(*this);
    if (paneTexts.empty())
        return 0;
    win::Font fixed;
    fixed.face = "DejaVu Sans Mono";
    const win::Font previous = dc->SelectFont(fixed);
    dc->FillRect(ClientRect(), win::SystemColor(win::syscolor::ButtonFace));
    // Stops at the shorter of the two: five records on three panes draw three.
    for (std::size_t i = 0; i < paneTexts.size() && static_cast<int>(i) < PaneCount(); ++i)
        DrawPane(*dc, PaneRect(static_cast<int>(i)), paneTexts[i]);
    dc->SelectFont(previous);
    return 0;
}

void CColorStatusBar::DrawPane(win::DrawContext& dc, win::Rect pane, const StatusPaneText& record) const {
    if (record.text.empty())
        return;
    dc.SetTextColor(record.color);
    dc.SetTransparentText(true);
    // Two blanks of room at either side, then a little more for the text itself.
    const int blank = dc.MeasureText(" ").cx;
    win::Rect text = pane;
    // With a blank 7 wide the text starts 16 inside the pane's left edge and ends 17 before its
    // right edge.
    text.left += 2 * blank + 2;
    text.right -= 2 * blank + 3;
    dc.DrawText(record.text, text,
                win::dt::SingleLine | win::dt::VCenter | win::dt::Left | win::dt::NoPrefix | win::dt::EndEllipsis);

    // Two sunken frames: the outer in shadow and face, the inner in dark shadow and highlight.
    win::Draw3dRect(dc, pane, win::SystemColor(win::syscolor::ButtonShadow), win::SystemColor(win::syscolor::ButtonFace));
    // One pixel further in on every side, so the second frame lies directly inside the first.
    const win::Rect inner{pane.left + 1, pane.top + 1, pane.right - 1, pane.bottom - 1};
    win::Draw3dRect(dc, inner, win::SystemColor(win::syscolor::DarkShadow),
                    win::SystemColor(win::syscolor::ButtonHighlight));
}

}  // namespace vorla::admin
