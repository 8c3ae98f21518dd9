/*
 * Lays out, paints and lets the user resize the column titles above a list, and shows the list's
 * pop-up text tip. Column state lives in columns_, where a column holds a share of the total width
 * and the pixels derived from it: a resize runs from shares to pixels to header items, a drag runs
 * back from the items to the shares and is saved through the owner. While notify_ is false, the
 * header's own width changes are not taken for drags. The tip measures its two format lines first,
 * places its window from the result, then paints with the same layout routine.
 */
#include "forms/ListBoxHeader.h"

#include <algorithm>

#include "forms/AListBox.h"
#include "forms/BidiText.h"
#include "forms/ColumnSets.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Styles.h"

using vorla::win::DrawContext;
using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Point;
using vorla::win::Rect;
using vorla::win::WParam;
namespace msg = vorla::win::msg;

// --- Header -------------------------------------------------------------------------------------

const vorla::win::MessageMap& ListBoxHeaderCtrl::ClassMessageMap() {
    // Built on the first call and chained to the base class's map, so a message not listed here is
    // still looked up there.
    static const vorla::win::MessageMap map{&HeaderControl::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::Size, &ListBoxHeaderCtrl::OnSize),
                                            }};
    return map;
}

// Both pointers are borrowed. The handlers test them for null before use, so a header without a
// list still lays itself out but saves and reports nothing.
ListBoxHeaderCtrl::ListBoxHeaderCtrl(vorla::win::Window* parentWindow, AListBox* owner)
    : owner_(owner), parentWindow_(parentWindow) {}

ListBoxHeaderCtrl::~ListBoxHeaderCtrl() = default;

int ListBoxHeaderCtrl::VisibleCount() const {
    return static_cast<int>(
        std::count_if(columns_.begin(), columns_.end(), [](const ListBoxColumn& c) { return !c.hidden; }));
}

// Header items exist for visible columns, so an item index has to skip the hidden ones. With
// columns A, hidden B and C, item 1 is column 2. The result is -1 when there are not that many
// visible columns.
int ListBoxHeaderCtrl::ColumnOfItem(int item) const {
    int seen = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].hidden) {
            continue;
        }
        if (seen++ == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Scales the visible fractions so that they add up to 1 and sets hidden ones to 0: 1, 1 and 2
// become 0.25, 0.25 and 0.5.
void ListBoxHeaderCtrl::NormalizeFractions() {
    double sum = 0;
    int lastVisible = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].hidden) {
            sum += columns_[i].fraction;
            lastVisible = static_cast<int>(i);
        }
    }
    // Avoids a division by zero. Fractions that are all 0 stay 0, and ComputePixelWidths then
    // gives the whole width to the last visible column.
    if (sum == 0) {
        sum = 1;
    }
    double newSum = 0;
    for (ListBoxColumn& c : columns_) {
        c.fraction = c.hidden ? 0.0 : c.fraction / sum;
        newSum += c.fraction;
    }
    // Division can leave the sum a hair away from 1; the last visible column absorbs the
    // difference.
    if (newSum != 0 && newSum != 1.0 && lastVisible >= 0) {
        columns_[static_cast<std::size_t>(lastVisible)].fraction += 1.0 - newSum;
    }
}

// Turns fractions into pixels. The products are cut down to whole pixels and the last visible
// column takes what is left, so the widths add up to totalWidth exactly: 100 pixels over three
// equal columns give 33, 33 and 34. Returns the width of the last column in the array, which is 0
// if that one is hidden.
int ListBoxHeaderCtrl::ComputePixelWidths(int totalWidth) {
    int lastVisible = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].hidden) {
            lastVisible = static_cast<int>(i);
        }
    }
    int used = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        ListBoxColumn& c = columns_[i];
        if (c.hidden) {
            c.pixelWidth = 0;
        } else if (static_cast<int>(i) == lastVisible) {
            c.pixelWidth = totalWidth - used;
        } else {
            c.pixelWidth = static_cast<int>(totalWidth * c.fraction);
            used += c.pixelWidth;
        }
    }
    // The title widths from MeasureTitles count only while the columns still carry the titles that
    // were measured. After a change of titles the plain proportional widths stand until the next
    // measurement.
    bool measured = titleNeeds_.size() == columns_.size() && measuredTitles_.size() == columns_.size();
    for (std::size_t i = 0; measured && i < columns_.size(); ++i) {
        measured = measuredTitles_[i] == columns_[i].title;
    }
    if (measured) {
        std::vector<int> widths;
        widths.reserve(columns_.size());
        for (const ListBoxColumn& c : columns_) {
            widths.push_back(c.pixelWidth);
        }
        FitToTitles(widths, titleNeeds_);
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            columns_[i].pixelWidth = widths[i];
        }
    }
    return columns_.empty() ? 0 : columns_.back().pixelWidth;
}

// Moves pixels from columns wider than their title to columns too narrow for theirs, leaving the
// total unchanged. Widths 20 and 80 with needs 50 and 40 miss 30 and have 40 to spare, so 30
// pixels move and both end at 50. Arrays of different length are left alone.
void ListBoxHeaderCtrl::FitToTitles(std::vector<int>& widths, const std::vector<int>& needs) {
    if (widths.size() != needs.size()) {
        return;
    }
    long long missing = 0, spare = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A width of 0 means a hidden column, a need of 0 one without a title or not measured.
        // Neither gives nor takes.
        if (widths[i] <= 0 || needs[i] <= 0) {
            continue;
        }
        if (widths[i] < needs[i]) {
            missing += needs[i] - widths[i];
        } else {
            spare += widths[i] - needs[i];
        }
    }
    // With too little to spare, the givers shrink no further than their own titles need and the
    // short columns share what there is.
    const long long moved = std::min(missing, spare);
    if (moved <= 0) {
        return;
    }
    // What the short columns gain, the wide ones give in proportion to their room;
    // the rounding stays with the widest giver.
    long long given = 0, taken = 0;
    // An index past the end stands for no giver found yet.
    std::size_t widest = widths.size();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] <= 0 || needs[i] <= 0) {
            continue;
        }
        if (widths[i] < needs[i]) {
            const long long gain = (needs[i] - widths[i]) * moved / missing;
            widths[i] += static_cast<int>(gain);
            given += gain;
        } else if (widths[i] > needs[i]) {
            const long long loss = (widths[i] - needs[i]) * moved / spare;
            if (widest == widths.size() || widths[i] - needs[i] > widths[widest] - needs[widest]) {
                widest = i;
            }
            widths[i] -= static_cast<int>(loss);
            taken += loss;
        }
    }
    if (widest < widths.size()) {
        // Both divisions round down, so gains and losses can differ by a few pixels. Widths 15
        // short of nothing but 5, with rooms of 10 and 7, show it: the losses are 2 and 2 against
        // a gain of 5, and the missing pixel is taken here.
        widths[widest] -= static_cast<int>(given - taken);
    }
}

// Has to run again once the window exists or the titles change. Without a window or a drawing
// context the needs remain 0, and FitToTitles then changes nothing.
void ListBoxHeaderCtrl::MeasureTitles() {
    titleNeeds_.assign(columns_.size(), 0);
    measuredTitles_.clear();
    for (const ListBoxColumn& c : columns_) {
        measuredTitles_.push_back(c.title);
    }
    if (!IsWindow()) {
        return;
    }
    auto dc = GetClientContext();
    if (!dc) {
        return;
    }
    // The font state pushed here must be restored before the context is released, so no return may
    // be added between the two.
    fonts_.PushState(*dc);
    fonts_.SelectFont(*dc, "ListBoxCaption", {}, 0, 0);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!columns_[i].hidden && !columns_[i].title.empty()) {
            // The text's room in DrawItem, three pixels in from each side, and a pixel spare.
            titleNeeds_[i] = dc->MeasureText(columns_[i].title).cx + 7;
        }
    }
    fonts_.RestoreDC(*dc);
}

// Puts back the earlier value of notify_ instead of setting true, so it can be called while
// notifications are already held off.
void ListBoxHeaderCtrl::SetItemWidthQuietly(int item, int width) {
    bool was = notify_;
    notify_ = false;
    SetItemWidth(item, width);
    notify_ = was;
}

// Pushes the computed widths into the header items. Unlike SetItemWidthQuietly it leaves notify_
// true whatever it was before, so it must not be called inside a stretch that relies on silence.
void ListBoxHeaderCtrl::ApplyWidths() {
    int w = ClientRect().Width();
    ComputePixelWidths(w);
    notify_ = false;
    if (columns_.empty()) {
        // With no columns defined, a single header item simply spans the list.
        if (GetItemCount() == 1) {
            SetItemWidth(0, w);
        }
    } else {
        int item = 0;
        for (const ListBoxColumn& c : columns_) {
            // The item index advances on visible columns alone, and the bound covers a header
            // whose items have not yet been rebuilt to match columns_.
            if (!c.hidden && item < GetItemCount()) {
                SetItemWidth(item++, c.pixelWidth);
            }
        }
    }
    notify_ = true;
}

// The reverse of ApplyWidths: 150 pixels of a 600-pixel client become 0.25. It expects one header
// item for each visible column, in the same order.
void ListBoxHeaderCtrl::FractionsFromItems() {
    int w = ClientRect().Width();
    if (w <= 0) {
        return;  // no width to divide by: the fractions stay
    }
    int item = 0;
    for (ListBoxColumn& c : columns_) {
        if (c.hidden) {
            c.fraction = 0;
            continue;
        }
        c.pixelWidth = GetItemWidth(item++);
        c.fraction = static_cast<double>(c.pixelWidth) / w;
    }
}

LResult ListBoxHeaderCtrl::OnSize(WParam, LParam) {
    // The widths are set before the message goes out, so the list handles it with the new ones in
    // place.
    ApplyWidths();
    if (owner_ != nullptr) {
        owner_->Send(kListRemeasure);
    }
    return 0;
}

bool ListBoxHeaderCtrl::OnChildNotify(const vorla::win::Message& m, LResult& result) {
    if (m.id == msg::Notify && m.lParam != 0) {
        auto* h = reinterpret_cast<vorla::win::NotifyHeader*>(m.lParam);
        if (h->code == vorla::win::notify::HeaderItemChangedA ||
            h->code == vorla::win::notify::HeaderItemChangedW) {
            // Changes made by the code itself are still reported as handled; they just do not
            // reach the drag logic.
            if (h->idFrom == 0 && notify_ && !columns_.empty()) {
                OnUserItemChanged(static_cast<vorla::win::HeaderNotify*>(h)->item);
            }
            result = 0;
            return true;
        }
        if (h->code == vorla::win::notify::RightClickNotice) {
            OnRightClick();
            result = 0;
            return true;
        }
    }
    return HeaderControl::OnChildNotify(m, result);
}

// Settles the widths after the user has dragged the edge of item k. Items to its left keep their
// widths, and the items to its right share the remaining space. The index counts header items, not
// columns.
void ListBoxHeaderCtrl::OnUserItemChanged(int k) {
    const int n = GetItemCount();
    const int w = ClientRect().Width();
    if (k < 0 || k >= n || w <= 0) {
        return;
    }
    int left = 0;
    for (int i = 0; i < k; ++i) {
        left += GetItemWidth(i);
    }
    std::vector<int> later;
    int rest = 0;
    for (int i = k + 1; i < n; ++i) {
        later.push_back(GetItemWidth(i));
        rest += later.back();
    }
    // Setting an item's width makes the header report a change again, which would re-enter this
    // method. Each way out from here must set notify_ back to true.
    notify_ = false;
    if (k == n - 1) {
        SetItemWidth(k, w - left);  // the last column fills the rest; nothing is saved
        notify_ = true;
        return;
    }
    int g = GetItemWidth(k);
    const int laterCount = n - k - 1;
    // If the items no longer fill the client, the dragged one was narrowed and is held at the
    // minimum width. Otherwise it may not squeeze the later ones below their minimum, except that
    // later items already narrower than that keep their present widths as the limit.
    if (g + left + rest < w) {
        if (g < kMinDragWidth) {
            g = kMinDragWidth;
        }
    } else if (w - g - left < kMinDragWidth * laterCount) {
        g = std::max(w - left - kMinDragWidth * laterCount, w - rest - left);
    }
    SetItemWidth(k, g);
    int free = w - g - left;
    // The later items give up the excess a pixel at a time in turn. With three items of 100 in a
    // client of 300, dragging the first to 130 leaves 170 for two that hold 200; if the minimum
    // allows it, both go down to 85.
    if (free < rest) {
        int excess = rest - free;
        bool took = true;
        // Items of 9 pixels or less give nothing. A round in which no item could give ends the
        // loop, which would otherwise never finish.
        while (excess > 0 && took) {
            took = false;
            for (int& lw : later) {
                if (excess == 0) {
                    break;
                }
                if (lw > 9) {
                    --lw;
                    --excess;
                    took = true;
                }
            }
        }
    } else if (free > rest && !later.empty()) {
        int extra = free - rest;
        while (extra > 0) {
            for (int& lw : later) {
                if (extra == 0) {
                    break;
                }
                ++lw;
                --extra;
            }
        }
    }
    for (int i = 0; i < laterCount; ++i) {
        SetItemWidth(k + 1 + i, later[static_cast<std::size_t>(i)]);
    }
    notify_ = true;
    // Fractions are read back only after the last item is set, and before the owner saves them.
    FractionsFromItems();
    if (owner_ != nullptr) {
        owner_->SaveColumnWidths();
        owner_->Send(kListRemeasure);
    }
}

// Lets the user choose the visible columns or go back to the defaults. Other results leave the
// columns as they are.
void ListBoxHeaderCtrl::OnRightClick() {
    if (owner_ == nullptr) {
        return;
    }
    HeaderConfigRequest request;
    request.parent = parentWindow_;
    request.header = this;
    Rect r = WindowRect();
    request.position = parentWindow_ != nullptr ? parentWindow_->ClientToScreen(Point{r.right, r.top})
                                                : Point{r.right, r.top};
    request.headerFormat = owner_->HeaderFormat();
    HeaderConfigAnswer answer = RunHeaderConfig(request);
    if (answer.result == 1) {
        if (answer.visible.size() != columns_.size()) {
            return;  // an answer for another set of columns is ignored
        }
        int visible = static_cast<int>(std::count(answer.visible.begin(), answer.visible.end(), true));
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            columns_[i].hidden = answer.visible[i] ? 0 : 1;
            // Widths set earlier are dropped and the visible columns share equally, 0.25 each for
            // four. The test on the count avoids dividing by zero when none is chosen.
            columns_[i].fraction = answer.visible[i] && visible > 0 ? 1.0 / visible : 0.0;
        }
        NormalizeFractions();
        owner_->SaveColumnWidths();
        owner_->RebuildHeaderItems();
        owner_->Send(kListRemeasure);
    } else if (answer.result == kHeaderConfigDefaults) {
        // The old columns go first, so the format is applied to an empty set.
        columns_.clear();
        owner_->ApplyHeaderFormat(owner_->HeaderFormat(), false);
    }
}

// Paints one title. An item with no matching column still gets its face and frame, just no text.
bool ListBoxHeaderCtrl::DrawItem(vorla::win::DrawItemRecord& record) {
    if (record.dc == nullptr) {
        return false;
    }
    DrawContext& dc = *record.dc;
    int column = ColumnOfItem(record.itemId);
    Rect r = record.rect;
    dc.FillRect(r, vorla::win::SystemColor(vorla::win::syscolor::ButtonFace));
    // A push-button frame: light top and left, dark bottom and right.
    vorla::win::Pen light{vorla::win::SystemColor(vorla::win::syscolor::ButtonHighlight), 1};
    vorla::win::Pen dark{vorla::win::SystemColor(vorla::win::syscolor::ButtonShadow), 1};
    vorla::win::Pen old = dc.SelectPen(light);
    dc.Line(Point{r.left, r.bottom - 1}, Point{r.left, r.top});
    dc.Line(Point{r.left, r.top}, Point{r.right - 1, r.top});
    // The dark lines come second and so own the corners they share with the light ones.
    dc.SelectPen(dark);
    dc.Line(Point{r.right - 1, r.top}, Point{r.right - 1, r.bottom - 1});
    dc.Line(Point{r.left, r.bottom - 1}, Point{r.right, r.bottom - 1});
    // The earlier pen is selected again before the two local pens go out of scope.
    dc.SelectPen(old);
    Rect text{r.left + 3, r.top + 1, r.right - 3, r.bottom - 1};
    std::string title = column >= 0 ? columns_[static_cast<std::size_t>(column)].title : std::string();
    if (!title.empty() && text.Width() > 0) {
        BidiTextBox box;
        box.dc = &dc;
        box.fontName = "ListBoxCaption";
        box.rect = text;
        box.text = title;
        box.alignment = 3;
        box.background = vorla::win::SystemColor(vorla::win::syscolor::ButtonFace);
        fonts_.PushState(dc);
        fonts_.SelectFont(dc, "ListBoxCaption", {}, 0, 0);
        DrawBidiText(box);
        fonts_.RestoreDC(dc);
    }
    return true;
}

// --- Tip ------------------------------------------------------------------------------------------

const vorla::win::MessageMap& TextListTip::ClassMessageMap() {
    static const vorla::win::MessageMap map{&Window::ClassMessageMap(),
                                            {
                                                vorla::win::MapMessage(msg::Paint, &TextListTip::OnPaint),
                                                vorla::win::MapMessage(msg::Timer, &TextListTip::OnTimer),
                                            }};
    return map;
}

// The rectangle is a placeholder; ShowTip sets the real one. A balloon has no window border
// because its outline is painted with the shape.
TextListTip::TextListTip(AListBox* owner, int autoHideSeconds, bool balloon, int width)
    : owner_(owner), autoHide_(autoHideSeconds), balloonShape_(balloon), width_(width), lastWidth_(width) {
    std::uint32_t s = vorla::win::style::Popup | (balloon ? 0u : vorla::win::style::Border);
    Create("generic", "TextListTip", s, Rect{10, 10, 20, 20}, owner, 0);
    vorla::win::SetTopMost(*this, true);
}

TextListTip::~TextListTip() {
    if (IsWindow()) {
        KillTimer(kHideTimer);
    }
}

void TextListTip::HideTip() {
    if (IsWindow()) {
        Show(false);
        KillTimer(kHideTimer);
    }
}

LResult TextListTip::OnTimer(WParam id, LParam) {
    // HideTip also stops the timer, so it fires once for a shown tip.
    if (id == kHideTimer && autoHide_ > 0) {
        HideTip();
    }
    return 0;
}

// Measures one cell of a format line and, if draw is set, paints it; the result is the height in
// pixels, 0 if the column has no valid format. The text starts six characters after the tag
// position. Those six are either the word bitmap, with the text naming a picture, or one
// character, two for the font and three for the colour.
int TextListTip::DrawCell(std::string_view line, int column, const Rect& cell, DrawContext& dc, bool draw) {
    int tail = 0;
    float l = 0, r = 0;
    int tag = ParseLineFormat(line, column, tail, l, r);
    if (tag < 0 || owner_ == nullptr) {
        return 0;
    }
    std::string_view text =
        line.substr(static_cast<std::size_t>(tag) + 6, static_cast<std::size_t>(tail - 6));
    if (line.substr(static_cast<std::size_t>(tag), 6) == "bitmap") {
        // The list's picture rule and cache: plain names below vorlacom's bmp folder.
        int h = 0;
        h = std::max(0, owner_->MeasurePicture(text));
        if (draw && h > 0) {
            owner_->DrawPicture(dc, text, Point{cell.left, cell.top});
        }
        return h;
    }
    std::string_view font = line.substr(static_cast<std::size_t>(tag) + 1, 2);
    std::string_view colour = line.substr(static_cast<std::size_t>(tag) + 3, 3);
    return owner_->LayoutCellText(std::max(1, cell.Width()), font, text, cell.left, cell.top, &dc, draw,
                                  owner_->ColourOf(colour), true);
}

// Serves both measuring and painting, so the two cannot drift apart. Without a context it borrows
// the window's own, and returns no rows if there is none.
std::vector<TextListTip::Row> TextListTip::LayoutRows(int width, DrawContext* dc, bool draw) {
    std::vector<Row> rows;
    std::unique_ptr<DrawContext> own;
    if (dc == nullptr) {
        own = GetClientContext();
        dc = own.get();
    }
    if (dc == nullptr) {
        return rows;
    }
    const bool rtl = text_.size() > 3 && text_[3] == 'R';
    const bool withCaption = !caption_.empty();
    // Cells keep 5 pixels free on either side and are at least 1 pixel wide. At width 300 the
    // caption runs from 5 to 85 and the text from 95 to 295.
    auto span = [width](double a, double b, int top) {
        int left = static_cast<int>(width * a) + 5;
        int right = std::max(left + 1, static_cast<int>(width * b) - 5);
        return Rect{left, top, right, top};
    };
    int n = std::max(GetLineColumnCount(text_), withCaption ? GetLineColumnCount(caption_) : 0);
    int top = 0;
    int xOff = balloonShape_ ? balloon_.left : 0;
    int yOff = (balloonShape_ ? balloon_.top : 0) + 1;  // the measured height keeps a pixel above and below
    for (int i = 0; i < n; ++i) {
        Row row;
        if (withCaption) {
            row.caption = rtl ? span(0.7, 1.0, top) : span(0.0, 0.3, top);
            row.text = rtl ? span(0.0, 0.7, top) : span(0.3, 1.0, top);
        } else {
            row.text = span(0.0, 1.0, top);
        }
        // Shifted copies are used for drawing; the returned rows stay relative to the top of the
        // text, so MeasureHeight does not depend on the balloon's place.
        Rect c = row.caption, t = row.text;
        c.Offset(xOff, yOff);
        t.Offset(xOff, yOff);
        int hc = withCaption ? DrawCell(caption_, i, c, *dc, draw) : 0;
        int ht = DrawCell(text_, i, t, *dc, draw);
        // The taller cell sets the height of the row, which keeps a caption level with its text.
        int h = std::max(hc, ht);
        row.caption.bottom = row.caption.top + (withCaption ? h : 0);
        row.text.bottom = row.text.top + h;
        rows.push_back(row);
        top += h;
    }
    return rows;
}

int TextListTip::MeasureHeight(int width) {
    std::vector<Row> rows = LayoutRows(width, nullptr, false);
    int h = 0;
    for (const Row& r : rows) {
        h = std::max(h, r.text.bottom);
    }
    return h + 2;
}

// Builds the outline in client coordinates from balloon_, corner_ and the client size: a rounded
// body one pixel larger than the balloon, and a triangle from the client corner that touches the
// target point to two points 10 pixels along the balloon's edges.
vorla::win::WindowShape TextListTip::Shape() const {
    vorla::win::WindowShape s;
    s.body = Rect{balloon_.left - 1, balloon_.top - 1, balloon_.right + 1, balloon_.bottom + 1};
    s.ellipseWidth = 10;
    s.ellipseHeight = 10;
    Rect client = ClientRect();
    const Rect& b = balloon_;
    switch (corner_) {
        case 0:
            s.pointer = {Point{0, 0}, Point{b.left + 10, b.top}, Point{b.left, b.top + 10}};
            break;
        case 1:
            s.pointer = {Point{client.right - 1, 0}, Point{b.right - 10, b.top}, Point{b.right, b.top + 10}};
            break;
        case 2:
            s.pointer = {Point{0, client.bottom - 1}, Point{b.left + 10, b.bottom},
                         Point{b.left, b.bottom - 10}};
            break;
        default:
            s.pointer = {Point{client.right - 1, client.bottom - 1}, Point{b.right - 10, b.bottom},
                         Point{b.right, b.bottom - 10}};
            break;
    }
    return s;
}

// Shows the tip for a screen point and returns false, leaving the window untouched, if there is no
// text or no window. Lines longer than kMaxLine are cut.
bool TextListTip::ShowTip(std::string_view captionLine, std::string_view textLine, Point p) {
    caption_ = std::string(captionLine.substr(0, std::min(captionLine.size(), kMaxLine)));
    text_ = std::string(textLine.substr(0, std::min(textLine.size(), kMaxLine)));
    if (text_.empty() || !IsWindow()) {
        return false;
    }
    balloon_ = Rect{};
    vorla::win::Size screen = vorla::win::FullScreenSize();
    int w = width_;
    int h = MeasureHeight(w);
    // A text too tall for the screen is laid out once more at the wide width, which needs a new
    // height.
    if (h > screen.cy) {
        w = kWideWidth;
        h = MeasureHeight(w);
    }
    lastWidth_ = w;
    Rect window;
    if (balloonShape_) {
        // The gap between point and balloon grows with its size. For a width of 300, a height of
        // 50 and the point 100,100 the gaps are 15 and 10, the balloon is 115,110 to 415,160 and
        // the window 100,100 to 416,161.
        int mx = w / 20;
        int my = h / 5;
        Rect b{p.x + mx, p.y + my, p.x + mx + w, p.y + my + h};
        corner_ = 0;
        bool right = b.right > screen.cx;
        bool bottom = b.bottom > screen.cy;
        if (right && bottom) {
            b = Rect{p.x - mx - w, p.y - my - h, p.x - mx, p.y - my};
            corner_ = 3;
        } else if (bottom) {
            b = Rect{p.x + mx, p.y - my - h, p.x + mx + w, p.y - my};
            corner_ = 2;
        } else if (right) {
            b = Rect{p.x - mx - w, p.y + my, p.x - mx, p.y + my + h};
            corner_ = 1;
        }
        switch (corner_) {
            case 0:
                window = Rect{p.x, p.y, b.right + 1, b.bottom + 1};
                break;
            case 1:
                window = Rect{b.left - 1, p.y, p.x + 1, b.bottom + 1};
                break;
            case 2:
                window = Rect{p.x, b.top - 1, b.right + 1, p.y + 1};
                break;
            default:
                window = Rect{b.left - 1, b.top - 1, p.x, p.y};
                break;
        }
        // If the flipped balloon does not fit either, it is centred. The window is then just a
        // pixel larger on each side and the pointer no longer reaches the point.
        if (b.left < 0 || b.top < 0 || b.right > screen.cx || b.bottom > screen.cy) {
            int left = (screen.cx - w) / 2;
            int top = (screen.cy - h) / 2;
            b = Rect{left, top, left + w, top + h};
            corner_ = 0;
            window = Rect{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
        }
        windowOrigin_ = Point{window.left, window.top};
        balloon_ = b;
        // From here on the balloon is relative to its window, 15,10 to 315,60 in the example
        // above, as Shape and LayoutRows expect.
        balloon_.Offset(-window.left, -window.top);
    } else {
        int left = p.x;
        int top = p.y;
        // A plain tip that would cross the bottom or right edge is flipped to the other side of
        // the point, and centred on that axis if it then starts off the screen.
        if (top + h > screen.cy) {
            top -= h;
            if (top < 0) {
                top = (screen.cy - h) / 2;
            }
        }
        if (left + w > screen.cx) {
            left -= w;
            if (left < 0) {
                left = (screen.cx - w) / 2;
            }
        }
        window = Rect{left, top, left + w, top + h};
        balloon_ = Rect{0, 0, w, h};
        windowOrigin_ = Point{left, top};
    }
    // The move must come before the shape, since Shape reads the client size of the window.
    Move(window, true);
    if (balloonShape_) {
        vorla::win::WindowShape shape = Shape();
        vorla::win::SetWindowShape(*this, &shape);
    }
    vorla::win::ShowNoActivate(*this);
    Invalidate();
    // With autoHide_ at 0 or below no timer is started, and the tip stays until HideTip is called.
    if (autoHide_ > 0) {
        SetTimer(kHideTimer, static_cast<unsigned>(autoHide_) * 1000u);
    }
    return true;
}

LResult TextListTip::OnPaint(WParam, LParam) {
    vorla::win::PaintContext dc(*this);
    vorla::win::Color back = vorla::win::SystemColor(vorla::win::syscolor::InfoBackground);
    if (balloonShape_) {
        if (!vorla::win::PaintWindowShape(*this, Shape(), back, vorla::win::Rgb(0, 0, 0))) {
            return 0;
        }
    } else {
        dc->FillRect(ClientRect(), back);
    }
    // Text is drawn without its own background so that the fill beneath it remains visible.
    dc->SetTransparentText(true);
    LayoutRows(balloonShape_ ? balloon_.Width() : ClientRect().Width(), &*dc, true);
    return 0;
}
