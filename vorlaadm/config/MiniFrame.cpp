#include "vorlaadm/config/MiniFrame.h"

#include <algorithm>

#include "platform/win/Styles.h"

namespace vorla::admin {

namespace win = vorla::win;

CMiniFrame::CMiniFrame() = default;
CMiniFrame::~CMiniFrame() = default;

bool CMiniFrame::Create(win::Window& parent, const DifferencesLegend& legend, const win::Rect& rect) {
    if (!win::Window::Create("static", "", win::style::Child | win::style::Visible, rect, &parent, 0))
        return false;
    if (!OnCreateClient(legend)) {
        Destroy();
        return false;
    }
    return true;
}

bool CMiniFrame::OnCreateClient(const DifferencesLegend& legend) {
    if (!bar_.CreateBar(*this, kStatusBarId))
        return false;
    const win::Rect client = ClientRect();
    const int paneWidth = client.Width() / 3 - 10;
    std::vector<win::StatusBar::Pane> panes;
    for (int id : kPaneIds)
        panes.push_back({id, paneWidth, false, false, {}});
    bar_.SetPanes(std::move(panes));
    const std::vector<std::string> texts = legend.LegendTexts();
    const std::array<win::Color, 3> colours = legend.LegendColours();
    if (texts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        pairs_.emplace_back(colours[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)]);
        bar_.paneTexts.push_back({colours[static_cast<std::size_t>(i)], texts[static_cast<std::size_t>(i)]});
    }
    const win::Rect area{0, 0, client.Width(), std::max(client.Height() - bar_.BarHeight(), 0)};
    if (!splitter_.CreateStatic(*this, 1, 2, win::Splitter::kPaneFirst, area))
        return false;
    for (int column = 0; column < 2; ++column) {
        auto view = std::make_unique<CViewDifferences>();
        if (!view->Create("static", "", win::style::Child | win::style::Visible, splitter_.PaneRect(0, column),
                          &splitter_, win::Splitter::IdFromRowCol(0, column)))
            return false;
        views_[static_cast<std::size_t>(column)] = std::move(view);
    }
    splitter_.SetColumnInfo(0, client.Width() / 2 - 20, 100);
    splitter_.SetColumnInfo(1, client.Width() / 2 + 20, 100);
    splitter_.RecalcLayout();
    return true;
}

void CMiniFrame::LayOut() {
    if (!bar_.IsWindow() || !splitter_.IsWindow())
        return;
    const win::Rect client = ClientRect();
    const int barTop = std::max(client.Height() - bar_.BarHeight(), 0);
    bar_.Move(win::Rect{0, barTop, client.Width(), client.Height()});
    splitter_.Move(win::Rect{0, 0, client.Width(), barTop});
    for (int column = 0; column < 2; ++column)
        splitter_.SetColumnInfo(column, std::max(client.Width() / 2, 10), 10);
    splitter_.SetRowInfo(0, std::max(barTop, 10), 10);
    splitter_.RecalcLayout();
    for (int column = 0; column < 2; ++column)
        if (CViewDifferences* view = View(column))
            view->Move(splitter_.PaneRect(0, column));
}

CViewDifferences* CMiniFrame::View(int column) const {
    return column >= 0 && column < 2 ? views_[static_cast<std::size_t>(column)].get() : nullptr;
}

}  // namespace vorla::admin
