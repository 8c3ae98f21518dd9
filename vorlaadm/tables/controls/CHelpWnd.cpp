/*
 * Shows lines of help text in a frame filled by one owner-drawn list and fits the frame to the
 * text. The owner calls CreateHelp, fills `lines`, and then calls ShowTableHelp or ShowColumnHelp.
 * These put the lines into the list, measure them, work out the frame's place with TableHelpRect
 * or ColumnHelpRect, move the frame and pad the list with blank lines last, so that the padding
 * does not count as text. Widest line and opening height are kept, because LimitHeight needs them
 * each time the user resizes the window.
 */
#include "vorlaadm/tables/controls/CHelpWnd.h"

#include <algorithm>
#include <cstdlib>

#include "commands/CommandDefs.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowShapes.h"
#include "vorlaadm/tables/controls/HelpPrint.h"

using namespace vorla::win;

namespace vorlaadm::tables {

// --- ColorListBox -------------------------------------------------------------------------

int ColorListBox::AddColoredLine(const std::string& text, Color background) {
    // The colour travels as the item's data and is read back by DrawItem. A negative index means
    // the line could not be added, and no colour is stored.
    const int index = AddString(text);
    if (index >= 0)
        SetItemData(index, static_cast<std::uintptr_t>(background));
    return index;
}

bool ColorListBox::MeasureItem(MeasureItemRecord& record) {
    // Two pixels more than the font, 16 for a font of 14. HeightOfFirstItems and ShowColumnHelp
    // count with the same 2, so the three have to change together.
    record.itemHeight = fontHeight_ + 2;
    return true;
}

bool ColorListBox::DrawItem(DrawItemRecord& record) {
    if (record.dc == nullptr)
        return false;
    DrawContext& dc = *record.dc;
    // An id outside the list, as for an empty list, has no text or colour of its own; its area
    // gets the plain window colour.
    if (record.itemId < 0 || record.itemId >= GetCount()) {
        dc.FillRect(record.rect, SystemColor(syscolor::Window));
        return true;
    }
    dc.FillRect(record.rect, static_cast<Color>(record.itemData));
    Font font;
    font.face = "DejaVu Sans Mono";
    font.height = fontHeight_;
    // The context belongs to the caller, so its font is put back after the text is drawn.
    const Font old = dc.SelectFont(font);
    dc.SetTextColor(Rgb(0, 0, 0));
    dc.SetTransparentText(true);
    Rect r = record.rect;
    r.left += 2;
    dc.DrawText(GetText(record.itemId), r, dt::SingleLine | dt::VCenter | dt::NoPrefix);
    dc.SelectFont(old);
    return true;
}

// --- Sizing -------------------------------------------------------------------------------

Rect TableHelpRect(const Rect& window, const Rect& work, int itemsHeight, int widest, int listWidth,
                   const HelpWindowMetrics& m) {
    Rect r = window;
    // With caption 20, menu 20, edges of 2 and items of 320 this is 364. In a work area 1040 high
    // it is raised to 520, so a window with its top at 100 ends at 620.
    int height = m.caption + m.menu + 2 * m.edgeY + (listWidth < widest ? m.hScroll : 0) + itemsHeight;
    height = std::max(height, work.Height() / 2);
    if (height >= work.Height())
        r.bottom = work.bottom;
    else
        r.bottom = r.top + height;
    // The right edge stays and the left one moves. With right 800, edges of 2, scroll bars of 16
    // and a widest line of 400, left becomes 800 - 4 - 32 - 400 = 364. Text as wide as the work
    // area or wider starts at its left edge.
    if (widest < work.Width())
        r.left = r.right - 2 * m.edgeX - 2 * m.vScroll - widest;
    else
        r.left = work.left;
    return r;
}

Rect ColumnHelpRect(const Rect& window, const Rect& work, int itemsHeight, int lastItemHeight,
                    const HelpWindowMetrics& m) {
    Rect r = window;
    // The last item's height is counted once more, which leaves room for one blank row under the
    // text.
    int height = m.caption + m.menu + 2 * m.edgeY + itemsHeight + lastItemHeight;
    height = std::max(height, work.Height() / 2);
    r.bottom = std::min(r.top + height, work.bottom);
    // Both edges move by the same amount, so the width is kept: a right edge of 1980 in a work
    // area ending at 1920 moves the window 60 to the left.
    if (r.right > work.right) {
        const int shift = r.right - work.right;
        r.left -= shift;
        r.right -= shift;
    }
    return r;
}

// --- CHelpWnd -----------------------------------------------------------------------------

CHelpWnd::CHelpWnd()
    : printer_([](const std::string& title, const std::vector<std::string>& text) {
          return PrintHelpLines(title, text, HtmlPrintOptions{});
      }) {
    // Set before CreateHelp makes the list, so that MeasureItem answers with the configured height
    // from the start.
    list_.SetFontHeight(ReadHelpWindowFontSize());
}

// A value out of range is not clamped but replaced: 30 gives 14, not 24. Text that is no number
// reads as 0 and gives 14 too.
int ReadHelpWindowFontSize() {
    std::string value;
    ReadProgramSetting("HelpWnd", "FontSize", "14", value, 3, 1, 0);
    const int size = std::atoi(value.c_str());
    return size >= 6 && size <= 24 ? size : 14;
}

CHelpWnd::~CHelpWnd() = default;

const MessageMap& CHelpWnd::ClassMessageMap() {
    static const MessageMap map{&FrameWindow::ClassMessageMap(),
                                {
                                    MapMessage(msg::Size, &CHelpWnd::OnSize),
                                    MapMessage(msg::DrawItem, &CHelpWnd::OnItemMessage),
                                    MapMessage(msg::MeasureItem, &CHelpWnd::OnItemMessage),
                                }};
    return map;
}

HelpWindowMetrics CHelpWnd::Metrics() const {
    HelpWindowMetrics m;
    m.caption = CaptionHeight();
    m.menu = GetMenu() != nullptr ? 20 : 0;
    m.hScroll = HScrollBarHeight();
    m.vScroll = VScrollBarWidth();
    return m;
}

bool CHelpWnd::CreateHelp(const std::string& title, const Rect& rect, Window* owner) {
    if (!CreateFrame("generic", title, rect, owner))
        return false;
    auto menu = std::make_unique<Menu>();
    Menu& popup = menu->AppendPopup("Help");
    popup.AppendItem(kCmdHelpPrint, "Print\tAlt+P");
    popup.AppendSeparator();
    popup.AppendItem(kCmdHelpClose, "Close");
    // Points into the menu that the frame takes over below. The move hands over ownership and
    // leaves the menu object where it is, so the pointer holds as long as the frame keeps this
    // menu.
    popup_ = &popup;
    // The items read as the command definitions of ID_HELP_PRINT and ID_HELP_CLOSE say.
    if (CommandDefs* defs = GetCommandDefs())
        defs->TranslateMenu(*menu, nullptr);
    SetMenu(std::move(menu));
    if (!list_.Create("listbox", "",
                      style::Child | style::Visible | style::VScroll | style::HScroll | style::ListOwnerDrawFixed |
                          style::ListHasStrings | style::ListNotify | style::ListNoIntegralHeight,
                      ClientRect(), this, kHelpListId)) {
        // Without its list the window is of no use, so the frame is taken down again before
        // failure is reported.
        Destroy();
        return false;
    }
    PlaceList();
    return true;
}

void CHelpWnd::PlaceList() {
    // The frame lays the list out below its menu bar.
    if (list_.IsWindow())
        SetClient(&list_);
}

// The default handling runs first; list and height limit are then worked out from the new size.
LResult CHelpWnd::OnSize(WParam w, LParam l) {
    const LResult r = Default();
    (void)w;
    (void)l;
    PlaceList();
    LimitHeight();
    return r;
}

void CHelpWnd::LimitHeight() {
    // The user may make the window as high as its lines, or half the work area when they
    // are fewer, and no higher: past that only the line-coloured blanks would grow. The
    // frame's height holds its menu bar; the caption is the window manager's.
    const HelpWindowMetrics m = Metrics();
    // A list narrower than the widest line shows a horizontal scroll bar, which needs height of
    // its own.
    const bool narrower = list_.IsWindow() && list_.ClientRect().Width() < widest_;
    int height = std::max(TextHeight(), WorkAreaRect().Height() / 2) + 2 * m.edgeY + m.menu + (narrower ? m.hScroll : 0);
    // With 10 lines of 16 and a work area 1040 high, the height is 520 + 4 + 20 = 544. A help that
    // opened at 564 keeps 564 as its limit.
    height = std::max(height, shownHeight_);
    SetMaximumTrackSize(*this, Size{0, height});
}

LResult CHelpWnd::OnItemMessage(WParam, LParam l) {
    // The frame hands the list's owner drawing here; the list draws its own lines.
    if (l == 0)
        return 0;
    const Message* m = CurrentMessage();
    // The message id tells which record `l` points to; the message map brings only these two kinds
    // here.
    if (m != nullptr && m->id == msg::DrawItem)
        return list_.DrawItem(*reinterpret_cast<DrawItemRecord*>(l)) ? 1 : 0;
    return list_.MeasureItem(*reinterpret_cast<MeasureItemRecord*>(l)) ? 1 : 0;
}

// The count is cut to what the list holds. A row reported lower than font height + 2 is counted
// with that height, so three rows reported as 0 with a font of 14 still make 48.
int CHelpWnd::HeightOfFirstItems(int count) const {
    int total = 0;
    for (int i = 0; i < std::min(count, list_.GetCount()); ++i)
        total += std::max(list_.GetItemHeight(i), list_.FontHeight() + 2);
    return total;
}

// Holds because FillLines adds the help's lines first and the blanks come after them.
int CHelpWnd::TextHeight() const {
    // The help's own lines, without the blanks that fill the list to its bottom.
    return HeightOfFirstItems(static_cast<int>(lines.size()));
}

int CHelpWnd::ItemsHeight() const { return HeightOfFirstItems(list_.GetCount()); }

void CHelpWnd::FillLines() {
    list_.ResetContent();
    widest_ = 0;
    auto dc = list_.GetClientContext();
    Font font;
    // Has to be the font DrawItem uses, or widest_ would not fit the drawn text.
    font.face = "DejaVu Sans Mono";
    font.height = list_.FontHeight();
    if (dc)
        dc->SelectFont(font);
    for (const std::string& line : lines) {
        list_.AddColoredLine(line, background);
        // Without a drawing context a character counts as half the font height: 40 characters at
        // 14 give 280.
        const int width = dc ? dc->MeasureText(line).cx : static_cast<int>(line.size()) * font.height / 2;
        widest_ = std::max(widest_, width);
    }
    SetListHorizontalExtent(list_, widest_);
}

void CHelpWnd::FillToBottom() {
    // Blank lines paint the list's ground in the line colour down to its bottom.
    const int visible = list_.ClientRect().Height();
    const int item = list_.FontHeight() + 2;
    // The height is taken anew after each added line: 10 rows of 16 in a list 500 high get 22
    // blanks, 512 in all. The guard ends the loop should adding a line fail to raise the height.
    for (int guard = 0; ItemsHeight() < visible && guard < 1000; ++guard)
        list_.AddColoredLine(" ", background);
    (void)item;
}

void CHelpWnd::ShowTableHelp() {
    // The stay-on-top item belongs to the table help alone. onTopItem_ keeps a second call from
    // inserting it again.
    if (popup_ != nullptr && !onTopItem_) {
        vorla::TextTable* texts = vorla::GetTextTable();
        const std::string text = texts != nullptr ? texts->GetControlText("HelpWnd", "Menu", "Appearance", "") : "";
        popup_->InsertItem(0, kCmdHelpOnTop, text.empty() ? "Appearance" : text);
        popup_->InsertItem(1, 0, "", menuflag::Separator);
        onTopItem_ = true;
        RefreshMenu();
    }
    std::string value;
    ReadProgramGuiSysSetting("Tables", "HelpWndOnTop", "Y", value, 2, 1, 0);
    if (!lines.empty())
        FillLines();
    // Measured before the blanks are added. widest_ is -1 until lines have been filled in, hence
    // the lower bound of 0.
    const Rect r = TableHelpRect(WindowRect(), WorkAreaRect(), ItemsHeight(), std::max(widest_, 0),
                                 list_.ClientRect().Width(), Metrics());
    MoveShown(r);
    SetOnTop(value == "Y");
    // Needs the list's final size, so it follows the move.
    FillToBottom();
}

void CHelpWnd::ShowColumnHelp() {
    FillLines();
    const int last = list_.GetCount() > 0 ? list_.FontHeight() + 2 : 0;
    MoveShown(ColumnHelpRect(WindowRect(), WorkAreaRect(), ItemsHeight(), last, Metrics()));
    Show(true);
    FillToBottom();
}

void CHelpWnd::MoveShown(const Rect& rect) {
    // The height the help opens with stays within the user's reach.
    shownHeight_ = rect.Height();
    LimitHeight();
    Move(rect);
}

void CHelpWnd::SetOnTop(bool onTop) {
    onTop_ = onTop;
    // The window has a menu and keys of its own (Escape, Alt+P): on top it still takes the keyboard.
    SetTopMost(*this, onTop, true);
    if (popup_ != nullptr && onTopItem_) {
        popup_->Check(kCmdHelpOnTop, onTop);
        RefreshMenu();
    }
    // Shows the window in either case, also when staying on top is switched off.
    Show(true);
}

void CHelpWnd::Print() {
    // Without lines or a printing function nothing happens and no message appears.
    if (lines.empty() || !printer_)
        return;
    // A print that could not be made is said; the window stays open.
    if (!printer_(Text(), lines))
        vorla::ShowMessage(this, "IDE_FAILED_PRINTING", "s", {Text()});
}

bool CHelpWnd::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    switch (id) {
        case kCmdHelpOnTop:
            // Only the menu command saves the choice; SetOnTop itself does not. ShowTableHelp
            // reads it the next time.
            SetOnTop(!onTop_);
            WriteProgramGuiSysSetting("Tables", "HelpWndOnTop", onTop_ ? "Y" : "N");
            return true;
        case kCmdHelpClose:
            Destroy();
            return true;
        case kCmdHelpPrint:
            Print();
            return true;
        default:
            return FrameWindow::OnCommand(id, code, control, result);
    }
}

bool CHelpWnd::PreTranslateMessage(Message& m) {
    // With Alt held the key normally arrives as a system key. Taking it here keeps the menu bar
    // from treating Alt+P as one of its own letters.
    if ((m.id == msg::KeyDown || m.id == msg::SysKeyDown) && m.wParam == 'P' && GetKeyState(vk::Menu) < 0) {
        Print();
        return true;
    }
    if (m.id == msg::KeyDown && m.wParam == vk::Escape) {
        Destroy();
        return true;
    }
    return FrameWindow::PreTranslateMessage(m);
}

}  // namespace vorlaadm::tables
