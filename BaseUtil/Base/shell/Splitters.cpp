#include "shell/Splitters.h"

#include <algorithm>
#include <cstdint>

#include "forms/ABaseFormView.h"

using vorla::win::LParam;
using vorla::win::LResult;
using vorla::win::Rect;
using vorla::win::SplitterPanePos;
using vorla::win::Window;
using vorla::win::WParam;

namespace {

void DrawOrInvalidate(ADlgSplitter& splitter, vorla::win::DrawContext* dc, const Rect& rect,
                      void (ADlgSplitter::*draw)(vorla::win::DrawContext&, const Rect&)) {
    if (dc == nullptr) {
        splitter.Invalidate();
    } else {
        (splitter.*draw)(*dc, rect);
    }
}

}  // namespace

// --- TreeSplitter -------------------------------------------------------------------------------

void TreeSplitter::OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const Rect& rect) {
    if (part == SplitPart::Border && HighlightOn() && highlight_ && (RowCount() > 1 || ColumnCount() > 1)) {
        // By the panes' own borders: mirrored, the first column is not the one at the left edge.
        Window* active = Splitter::GetActivePane();
        const bool firstHere = active != nullptr && active == first_ && rect == BorderRect(0, 0);
        const bool secondHere = active != nullptr && active == second_ && rect == BorderRect(1, 0);
        if (firstHere || secondHere) {
            DrawOrInvalidate(*this, dc, rect, &TreeSplitter::DrawHighlight);
            return;
        }
    }
    Splitter::OnDrawSplitter(dc, part, rect);
}

// --- MultiViewSplitter --------------------------------------------------------------------------

MultiViewSplitter::MultiViewSplitter() {
    SetBarSize(kBarWidth);
}

MultiViewSplitter::~MultiViewSplitter() {
    // The views are children of this window: they go with it, before their objects.
    if (IsWindow()) {
        Destroy();
    }
}

const vorla::win::MessageMap& MultiViewSplitter::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &ADlgSplitter::ClassMessageMap(),
        {vorla::win::MapMessage(vorla::win::msg::LButtonDown, &MultiViewSplitter::OnTrackingMove),
         vorla::win::MapMessage(vorla::win::msg::MouseMove, &MultiViewSplitter::OnTrackingMove)}};
    return map;
}

// Presses and moves: a form in the first pane keeps at least its designed height (plus
// 5 pixels), so a bar that stands below that line is not dragged above it. A bar above
// the line (a page that opens its upper pane shorter than the form) is still taken and
// moves freely until it has reached the line. The platform tracks the bar with the
// point one pixel lower.
LResult MultiViewSplitter::OnTrackingMove(WParam w, LParam l) {
    if (IsLocked()) {
        return Default();
    }
    const auto x = static_cast<std::int16_t>(vorla::win::LowWord(static_cast<std::uintptr_t>(l)));
    const auto y = static_cast<std::int16_t>(vorla::win::HighWord(static_cast<std::uintptr_t>(l)));
    const vorla::win::Message* m = CurrentMessage();
    const bool press = m != nullptr && m->id == vorla::win::msg::LButtonDown;
    if (const auto* form = dynamic_cast<const ABaseFormView*>(GetPane(0, 0)); form != nullptr && !press) {
        const int line = form->InitialHeight() + 5;
        if (y < line && RowBarRect(0).top >= line) {
            return Default();
        }
    }
    const LParam lower = vorla::win::MakeLParam(x, y + 1);
    LResult r = press ? OnLButtonDown(w, lower) : OnMouseMove(w, lower);
    if (!press && IsTracking()) {
        TellTracker();
    }
    return r;
}

void MultiViewSplitter::TellTracker() {
    if (Window* first = GetPane(0, 0); first != nullptr && RowCount() > 1) {
        first->Send(shellmsg::kTrackerMoved, static_cast<WParam>(RowBarRect(0).top), 0);
    }
}

void MultiViewSplitter::StartTracking(int hit) {
    ADlgSplitter::StartTracking(hit);
    TellTracker();
}

void MultiViewSplitter::HideShown(SplitterPanePos pane) {
    if (Window* shown = GetPaneView(pane.row, pane.column)) {
        shown->SetId(0);
        shown->Show(false);
    }
}

void MultiViewSplitter::Assign(SplitterPanePos pane, int index) {
    auto it = std::find_if(assignments_.begin(), assignments_.end(),
                           [&](const auto& a) { return a.first == pane; });
    if (it != assignments_.end()) {
        it->second = index;
    } else {
        assignments_.emplace_back(pane, index);
    }
    Window& w = *views_[static_cast<size_t>(index)].window;
    w.SetId(IdFromRowCol(pane.row, pane.column));
    w.Show(true);
}

int MultiViewSplitter::AddView(int row, int column, const ViewMaker& make, int width, int height) {
    if (!IsWindow() || row < 0 || column < 0 || row >= RowCount() || column >= ColumnCount() || !make) {
        return -1;
    }
    const SplitterPanePos pane{row, column};
    int previous = -1;
    GetPaneView(row, column, &previous);
    HideShown(pane);
    Rect rect = PaneRect(row, column);
    rect.right = rect.left + std::max(width, 0);
    rect.bottom = rect.top + std::max(height, 0);
    std::unique_ptr<Window> view = make(*this, IdFromRowCol(row, column), rect);
    if (!view || !view->IsWindow()) {
        if (previous >= 0) {
            Assign(pane, previous);
        }
        return -1;
    }
    views_.push_back({std::move(view), pane});
    const int index = static_cast<int>(views_.size()) - 1;
    Assign(pane, index);
    RecalcLayout();
    Invalidate();
    return index;
}

void MultiViewSplitter::ShowView(int index) {
    if (index < 0 || index >= ViewCount() || !views_[static_cast<size_t>(index)].window) {
        return;
    }
    const SplitterPanePos pane = views_[static_cast<size_t>(index)].pane;
    int shown = -1;
    GetPaneView(pane.row, pane.column, &shown);
    if (shown != index) {
        HideShown(pane);
    }
    Assign(pane, index);
    RecalcLayout();
}

void MultiViewSplitter::ShowViewWnd(Window& view) {
    ShowView(IndexOfView(view));
}

Window* MultiViewSplitter::GetView(int index) const {
    return index >= 0 && index < ViewCount() ? views_[static_cast<size_t>(index)].window.get() : nullptr;
}

int MultiViewSplitter::IndexOfView(const Window& view) const {
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].window.get() == &view) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Window* MultiViewSplitter::GetPaneView(int row, int column, int* index) const {
    for (const auto& [pane, i] : assignments_) {
        if (pane == SplitterPanePos{row, column} && GetView(i) != nullptr) {
            if (index != nullptr) {
                *index = i;
            }
            return GetView(i);
        }
    }
    return nullptr;
}

std::optional<SplitterPanePos> MultiViewSplitter::GetViewPane(int index) const {
    if (GetView(index) == nullptr) {
        return std::nullopt;
    }
    return views_[static_cast<size_t>(index)].pane;
}

int MultiViewSplitter::ActivateView(Window& view) {
    const int index = IndexOfView(view);
    if (index < 0) {
        return -1;
    }
    const SplitterPanePos pane = views_[static_cast<size_t>(index)].pane;
    if (Splitter::GetActivePane() != &view) {
        SetActivePane(pane.row, pane.column, nullptr);
    }
    highlight_ = true;
    RedrawAllSplitBars();
    if (Window* parent = Parent()) {
        parent->Send(shellmsg::kViewActivated, static_cast<WParam>(pane.row),
                     static_cast<LParam>(pane.column));
    }
    int examined = 0;
    if (pane.column >= 0 && pane.column < ColumnCount()) {
        for (int row = 0; row < RowCount(); ++row, ++examined) {
            if (row != pane.row) {
                SendToDescendants(shellmsg::kPaneFocusChanged, static_cast<WParam>(row),
                                  static_cast<LParam>(pane.column));
                return 0;
            }
        }
    }
    return examined;
}

int MultiViewSplitter::DeactivateView(Window& view) {
    if (IndexOfView(view) < 0) {
        return -1;
    }
    highlight_ = false;
    RedrawAllSplitBars();
    return 0;
}

int MultiViewSplitter::RemoveView(Window& view) {
    const int index = IndexOfView(view);
    if (index < 0) {
        return -1;
    }
    std::unique_ptr<Window> gone = std::move(views_[static_cast<size_t>(index)].window);
    views_.erase(views_.begin() + index);
    // Assignments name views by index: drop this one's, move the later ones down.
    std::erase_if(assignments_, [&](const auto& a) { return a.second == index; });
    for (auto& a : assignments_) {
        if (a.second > index) {
            --a.second;
        }
    }
    gone->Destroy();
    RecalcLayout();
    return 0;
}

void MultiViewSplitter::SetActivePane(int row, int column, Window* window) {
    ADlgSplitter::SetActivePane(row, column, window);
    if (row >= 0 && column >= 0 && row < RowCount() && column < ColumnCount()) {
        if (auto* form = dynamic_cast<ABaseFormView*>(GetPane(row, column))) {
            form->FocusFirstControl();
        }
    }
}

void MultiViewSplitter::OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const Rect& rect) {
    if (part == SplitPart::Border && HighlightOn() && highlight_ && (RowCount() > 1 || ColumnCount() > 1)) {
        SplitterPanePos active;
        // By the pane's own border: in a mirrored splitter column 0 is not the one at the left edge.
        if (Splitter::GetActivePane(&active) != nullptr && rect == BorderRect(active.row, active.column)) {
            DrawOrInvalidate(*this, dc, rect, &MultiViewSplitter::DrawHighlight);
            return;
        }
    }
    Splitter::OnDrawSplitter(dc, part, rect);
}
