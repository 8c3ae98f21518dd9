/*
 * Shows one side of a comparison as a self-drawn report list under a title bar and mirrors
 * selection and scrolling to a partner pane. Rows collect in lines_ through AddLine and reach the
 * list only through ShowLines; the cell painter then reads lines_ by item index, so list and
 * vector have to stay in step. Couple links one direction, so both panes need the call. Flags set
 * on the partner before it is moved, following_ for selection and coupled_ for horizontal
 * scrolling, keep the echo from coming back.
 */
#include "vorlaadm/tables/controls/CViewDifferences.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/ClientSettings.h"
#include "vorlaadm/tables/controls/CHelpWnd.h"
#include "platform/win/Splitter.h"
#include "platform/win/Styles.h"

using namespace vorla::win;

namespace vorlaadm::tables {

CViewDifferences::CViewDifferences() { lineHeight_ = ReadHelpWindowFontSize(); }

CViewDifferences::~CViewDifferences() {
    // The other pane no longer passes anything here.
    if (partner_ != nullptr && partner_->partner_ == this)
        partner_->partner_ = nullptr;
    // The watcher set in Couple captures this, so it is taken off before the pane goes.
    if (list_.IsWindow())
        list_.SetScrollWatcher(nullptr);
}

namespace {

// Shared by the painter and ShowLines, so that the measured column width matches what is drawn.
Font LineFont(int height) {
    Font font;
    font.face = "DejaVu Sans Mono";  // the fixed-pitch face
    font.height = height;
    return font;
}

}  // namespace

void CViewDifferences::Couple(CViewDifferences* other) {
    partner_ = other;
    if (!list_.IsWindow())
        return;
    // partner_ has to be set by now: without it PaneIndex answers -1 and the left pane would keep
    // its vertical scroll bar.
    list_.ShowVerticalScrollBar(PaneIndex() != 0);
    list_.SetScrollWatcher([this](bool vertical, int position) { OnListScrolled(vertical, position); });
}

void CViewDifferences::OnListScrolled(bool vertical, int position) {
    if (partner_ == nullptr || !partner_->list_.IsWindow())
        return;
    if (vertical) {
        if (PaneIndex() == 1 && partner_->list_.GetScrollY() != position)
            partner_->list_.SetScrollY(position);
        return;
    }
    if (coupled_) {
        coupled_ = false;  // passed on to this pane: not back again
        return;
    }
    if (partner_->list_.GetScrollX() != position) {
        // Marked before the move, so that the partner's own OnListScrolled finds the flag, clears
        // it and stops. Scrolling the left pane to 40 moves the right one to 40, and the right
        // one's report of 40 ends there.
        partner_->coupled_ = true;
        partner_->list_.SetScrollXPosition(position);
    }
}

int CViewDifferences::PaneIndex() const {
    if (partner_ == nullptr)
        return -1;
    return Id() == Splitter::IdFromRowCol(0, 0) ? 0 : 1;
}

const MessageMap& CViewDifferences::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &CViewDifferences::OnCreate),
                                    MapMessage(msg::Size, &CViewDifferences::OnSize),
                                }};
    return map;
}

LResult CViewDifferences::OnCreate(WParam, LParam) {
    const LResult r = Default();
    if (r == -1)
        return r;
    if (!bar_.CreateBar(*this, kBarId))
        return -1;
    bar_.SetPanes({StatusBar::Pane{kTitlePane, 100, true, false, {}}});
    if (!list_.Create("reportlist", "", style::Child | style::Visible | style::ReportView | style::ReportSingleSel |
                                            style::ReportShowSelAlways | style::ReportNoColumnHeader,
                      Rect{0, 0, 10, 10}, this, kListId))
        return -1;
    list_.InsertColumn(0, "", 2000);
    list_.SetCellPainter([this](DrawContext& dc, ReportList::CellDraw& cell) {
        if (cell.item < 0 || static_cast<std::size_t>(cell.item) >= lines_.size())
            return ReportList::kDrawDefault;
        const DiffDisplayLine& line = lines_[static_cast<std::size_t>(cell.item)];
        Color bk = line.background;
        Color fg = line.text;
        // A text colour of 0 stands for none, and the row's background is then ignored as well.
        if (line.text == 0) {
            // No colour of its own: the system's.
            bk = cell.selected ? SystemColor(syscolor::Highlight) : SystemColor(syscolor::Window);
            fg = cell.selected ? SystemColor(syscolor::HighlightText) : SystemColor(syscolor::WindowText);
        } else if (cell.selected && PaneIndex() != -1) {
            bk = SystemColor(syscolor::Highlight);  // alone (a help window) it keeps its own
        }
        dc.FillRect(cell.rect, bk);
        dc.SetTransparentText(true);
        dc.SetTextColor(fg);
        const Font old = dc.SelectFont(LineFont(lineHeight_));
        dc.DrawText(ShownText(cell.item), cell.rect, dt::Left | dt::VCenter | dt::SingleLine | dt::NoPrefix);
        dc.SelectFont(old);
        return ReportList::kDrawSkip;
    });
    Layout();
    return r;
}

LResult CViewDifferences::OnSize(WParam, LParam) {
    const LResult r = Default();
    Layout();
    return r;
}

void CViewDifferences::Layout() {
    // A size message may come while OnCreate is still making the controls.
    if (!bar_.IsWindow() || !list_.IsWindow())
        return;
    // The title bar at the top, its bottom edge at 23; the rows from 5 pixels below it.
    const Rect client = ClientRect();
    // Both edges are held to the client height: at 100 the bar ends at 23 and the rows start at
    // 28, while at 10 the bar ends at 10 and the list gets no height.
    const int barBottom = std::min(kBarBottom, client.Height());
    bar_.Move(Rect{0, 0, client.Width(), barBottom});
    const int top = std::min(barBottom + 5, client.Height());
    list_.Move(Rect{0, top, client.Width(), client.Height()});
}

void CViewDifferences::SetTitle(std::string_view title) {
    if (bar_.IsWindow())
        bar_.SetPaneText(0, title);
}

std::string CViewDifferences::Title() const { return bar_.IsWindow() ? bar_.PaneText(0) : std::string(); }

void CViewDifferences::AddLine(DiffDisplayLine line) { lines_.push_back(std::move(line)); }

// For 120 rows this is 3 digits, 2 brackets and 2 blanks, so 7 characters.
std::size_t CViewDifferences::NumberWidth(std::size_t count) {
    return std::to_string(count).size() + 2 + 2;
}

std::string CViewDifferences::RowText(const DiffDisplayLine& line, std::size_t width) {
    std::string text = line.lineNumber != 0 ? "<" + std::to_string(line.lineNumber) + ">" : std::string();
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    for (const std::string& field : line.fields) {
        text += field;
        text += ' ';
    }
    return text;
}

std::string CViewDifferences::ShownText(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return {};
    return RowText(lines_[static_cast<std::size_t>(row)], numberWidth_);
}

// May be called again after more AddLine calls, as the list is emptied and rebuilt from lines_;
// with no rows at all it is left as it was.
void CViewDifferences::ShowLines() {
    if (!list_.IsWindow() || lines_.empty())
        return;
    // Set before the loop, because ShownText pads with numberWidth_.
    numberWidth_ = NumberWidth(lines_.size());
    list_.DeleteAllItems();
    // The list is as wide as its widest row, in the rows' font.
    int widest = 0;
    std::unique_ptr<DrawContext> dc = list_.GetClientContext();
    Font old;
    if (dc)
        old = dc->SelectFont(LineFont(lineHeight_));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string text = ShownText(static_cast<int>(i));
        list_.InsertItem(static_cast<int>(i), text);
        if (dc && !lines_[i].fields.empty())
            widest = std::max(widest, dc->MeasureText(text).cx);
    }
    if (dc)
        dc->SelectFont(old);
    // If there was no device context or no row with fields, nothing was measured and the column
    // keeps its width.
    if (widest > 0)
        list_.SetColumnWidth(0, widest);
    list_.Invalidate();
}

void CViewDifferences::SelectRow(int row) {
    if (!list_.IsWindow() || row < 0 || row >= list_.GetItemCount())
        return;
    for (int old = list_.GetNextSelected(); old != -1; old = list_.GetNextSelected(old))
        if (old != row)
            list_.SetItemState(old, 0, lvis::Selected | lvis::Focused);
    list_.SetItemState(row, lvis::Selected | lvis::Focused, lvis::Selected | lvis::Focused);
    list_.EnsureVisible(row);
}

int CViewDifferences::SelectedRow() const { return list_.IsWindow() ? list_.GetNextSelected() : -1; }

bool CViewDifferences::OnNotify(NotifyHeader& h, LResult& result) {
    // following_ is tested on the pane being moved: its SelectRow raises this same notification
    // there, which must not be sent back.
    if (h.idFrom == kListId && h.code == notify::ListItemChanged && partner_ != nullptr && !following_) {
        const auto& n = static_cast<ListViewNotify&>(h);
        // Only a change from unselected to selected counts, so clearing a row or moving the focus
        // is not passed on.
        if ((n.newState & lvis::Selected) != 0 && (n.oldState & lvis::Selected) == 0) {
            // The row opposite stands at the same index in the other pane.
            partner_->following_ = true;
            partner_->SelectRow(n.item);
            partner_->following_ = false;
        }
    }
    return Window::OnNotify(h, result);
}

}  // namespace vorlaadm::tables
