#pragma once
// The main window's splitters. TreeSplitter parts the left column (main tabs,
// navigation) from the work area; MultiViewSplitter stacks the work area's views,
// where several views may share one pane and one of them shows at a time (the hidden
// ones keep existing with control id 0). Both draw the focused pane's border in the
// [Splitter] colours of vorlacom.ini and can be locked, so that their bars cannot be
// dragged; a locked splitter looks as an unlocked one, without the sizing cursor.
// User-interface thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "forms/ADlgSplitter.h"

// Messages of the work area.
namespace shellmsg {
inline constexpr unsigned kViewActivated = 0x0541;      // to the parent: wParam row, lParam column
inline constexpr unsigned kPaneFocusChanged = 0x0542;   // to descendants
inline constexpr unsigned kTrackerMoved = 0x0544;       // to pane (0, 0): wParam tracker top
inline constexpr unsigned kTreeItemActivated = 0x053F;  // to the switch tree itself: lParam item id
inline constexpr unsigned kMainTabChanged = 0x053D;     // wParam new tab index
inline constexpr unsigned kPaneTookFocus = 0x0548;      // to the frame
}  // namespace shellmsg

class TreeSplitter : public ADlgSplitter {
  public:
    TreeSplitter() = default;

    // The panes whose borders the highlight marks: the first in the first row and column,
    // the second below it.
    void SetHighlightPanes(vorla::win::Window* first, vorla::win::Window* second) {
        first_ = first;
        second_ = second;
    }
    void SetHighlight(bool on) { highlight_ = on; }
    bool Highlight() const { return highlight_; }
    void RedrawSplitBars() { RedrawAllSplitBars(); }
    void OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const vorla::win::Rect& rect) override;

  private:
    vorla::win::Window* first_ = nullptr;
    vorla::win::Window* second_ = nullptr;
    bool highlight_ = false;
};

class MultiViewSplitter : public ADlgSplitter {
  public:
    // Makes the view's window as a child of the splitter with the pane's id and
    // rectangle; null when it cannot be made.
    using ViewMaker = std::function<std::unique_ptr<vorla::win::Window>(vorla::win::Window& parent, int id,
                                                                        const vorla::win::Rect&)>;

    static constexpr int kBarWidth = 4;  // its split bars and the gaps between its panes

    MultiViewSplitter();
    ~MultiViewSplitter() override;

    // Creates a view in the pane and shows it there; the view index or -1 (the pane's
    // earlier view shows again then).
    int AddView(int row, int column, const ViewMaker& make, int width, int height);
    void ShowView(int index);
    void ShowViewWnd(vorla::win::Window& view);
    vorla::win::Window* GetView(int index) const;
    int IndexOfView(const vorla::win::Window& view) const;
    vorla::win::Window* GetPaneView(int row, int column, int* index = nullptr) const;
    std::optional<vorla::win::SplitterPanePos> GetViewPane(int index) const;
    int ViewCount() const { return static_cast<int>(views_.size()); }

    // Makes the view's pane the active one and highlights it; -1 for a view not
    // registered here.
    int ActivateView(vorla::win::Window& view);
    int DeactivateView(vorla::win::Window& view);
    int RemoveView(vorla::win::Window& view);
    void RedrawSplitBars() { RedrawAllSplitBars(); }

    void SetHighlight(bool on) { highlight_ = on; }
    bool Highlight() const { return highlight_; }
    void SetMaximized(bool on) { maximized_ = on; }
    bool IsMaximized() const { return maximized_; }

    void SetActivePane(int row, int column, vorla::win::Window* window) override;
    void OnDrawSplitter(vorla::win::DrawContext* dc, SplitPart part, const vorla::win::Rect& rect) override;
    void StartTracking(int hit) override;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    struct ViewSlot {
        std::unique_ptr<vorla::win::Window> window;
        vorla::win::SplitterPanePos pane;
    };
    vorla::win::LResult OnTrackingMove(vorla::win::WParam, vorla::win::LParam);
    void HideShown(vorla::win::SplitterPanePos pane);
    void Assign(vorla::win::SplitterPanePos pane, int index);
    void TellTracker();

    std::vector<ViewSlot> views_;
    std::vector<std::pair<vorla::win::SplitterPanePos, int>> assignments_;
    bool highlight_ = false;
    bool maximized_ = false;
};
