#include "vorlaadm/tables/controls/CViewDifferences.h"

#include "platform/win/Styles.h"

using namespace vorla::win;

namespace vorlaadm::tables {

CViewDifferences::CViewDifferences() = default;
CViewDifferences::~CViewDifferences() = default;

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
    bar_.SetPanes({StatusBar::Pane{0, 100, true, false, {}}});
    if (!list_.Create("reportlist", "", style::Child | style::Visible | style::ReportView | style::ReportSingleSel |
                                            style::ReportShowSelAlways | style::ReportNoColumnHeader,
                      Rect{0, 0, 10, 10}, this, kListId))
        return -1;
    list_.InsertColumn(0, "", 2000);
    list_.SetCellPainter([this](DrawContext& dc, ReportList::CellDraw& cell) {
        if (cell.item < 0 || static_cast<std::size_t>(cell.item) >= lines_.size())
            return ReportList::kDrawDefault;
        const DiffDisplayLine& line = lines_[static_cast<std::size_t>(cell.item)];
        const Color bk = cell.selected ? SystemColor(syscolor::Highlight) : line.background;
        const Color fg = cell.selected ? SystemColor(syscolor::HighlightText) : line.text;
        dc.FillRect(cell.rect, bk);
        dc.SetTransparentText(true);
        dc.SetTextColor(fg);
        Rect text = cell.rect;
        text.left += 4;
        dc.DrawText(RowText(line), text, dt::Left | dt::VCenter | dt::SingleLine | dt::NoPrefix);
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
    if (!bar_.IsWindow() || !list_.IsWindow())
        return;
    const Rect client = ClientRect();
    const int barTop = std::max(client.Height() - bar_.BarHeight(), 0);
    bar_.Move(Rect{0, barTop, client.Width(), client.Height()});
    list_.Move(Rect{0, 0, client.Width(), barTop});
}

void CViewDifferences::SetTitle(std::string_view title) {
    if (bar_.IsWindow())
        bar_.SetPaneText(0, title);
}

std::string CViewDifferences::Title() const { return bar_.IsWindow() ? bar_.PaneText(0) : std::string(); }

void CViewDifferences::AddLine(DiffDisplayLine line) { lines_.push_back(std::move(line)); }

std::string CViewDifferences::RowText(const DiffDisplayLine& line) {
    std::string text = line.lineNumber != 0 ? "<" + std::to_string(line.lineNumber) + ">" : std::string();
    for (const std::string& field : line.fields) {
        text += ' ';
        text += field;
    }
    return text;
}

void CViewDifferences::ShowLines() {
    if (!list_.IsWindow())
        return;
    list_.DeleteAllItems();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        list_.InsertItem(static_cast<int>(i), RowText(lines_[i]));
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
    if (h.idFrom == kListId && h.code == notify::ListItemChanged && partner_ != nullptr && !following_) {
        const auto& n = static_cast<ListViewNotify&>(h);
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
