#pragma once
// What forms, views and controls ask of the main frame: its current library, its
// expand-text length, the mode pane of its status bar, the navigation tree of its
// current main tab, its multi-view splitters and tree page sets, and the notice that a
// form took the focus by the mouse. The frame stands above the forms framework, so the
// framework reaches it through this one interface, which the frame registers when it is
// created and unregisters when it goes.
//
// Without a registered frame (tests, small programs, dialogs shown before the frame
// exists) GetFrameServices() is null and callers do nothing: no library, the default
// expand length, no mode text, no navigation.
// User-interface thread only.
#include <optional>
#include <string>
#include <string_view>

namespace vorla::win {
class Window;
}
class ABaseSwitchTree;
class TreePageSet;

// A pane of a splitter: its row and column.
struct SplitterPane {
    int row = 0;
    int column = 0;
};

class FrameServices {
public:
    // The expand-text length when the frame has none of its own.
    static constexpr int kDefaultExpandTextLength = 100;

    virtual ~FrameServices() = default;

    // --- Library and settings ------------------------------------------------------------
    // The code of the current library (AMDIMainFrame::GetCurrentLibrary); empty when none.
    virtual std::string GetCurrentLibrary() = 0;
    // [Edit] ExpandTextLength as the frame read it at start-up (100 when 0 or not a number).
    virtual int GetExpandTextLength() = 0;

    // --- Status bar --------------------------------------------------------------------------
    // Shows the text in the mode pane (2206) of the main status bar
    // (MainStatusBar::SetStatusText); an empty text clears it.
    virtual void ShowModeText(std::string_view text) = 0;

    // --- Navigation ----------------------------------------------------------------------------
    // Hands a form's record to the overview tree of the current main tab and enables that
    // tab's tree when the key is not empty and a record is given (`record` empty: none).
    virtual void SendToNavigationView(std::string_view keyText, std::string_view record, int value) = 0;
    // The navigation tree of the current main tab (MainTabCtrl::GetCurrentNavigator); null
    // when there is none.
    virtual ABaseSwitchTree* GetActiveTreeNode() = 0;

    // --- Multi-view splitters and tree page sets -----------------------------------------------
    // Whether the window is one of the frame's multi-view splitters.
    virtual bool IsMultiViewSplitter(const vorla::win::Window& window) = 0;
    // MultiViewSplitter::ActivateView: the splitter makes the view (one of its panes'
    // views) its active view and highlights it.
    virtual void ActivateView(vorla::win::Window& splitter, vorla::win::Window& view) = 0;
    // The pane of the multi-view splitter that holds the window; none when no pane does.
    virtual std::optional<SplitterPane> FindViewPane(const vorla::win::Window& splitter,
                                                     const vorla::win::Window& window) = 0;
    // Makes the pane active, with the window as its active window.
    virtual void SetActivePane(vorla::win::Window& splitter, SplitterPane pane, vorla::win::Window& window) = 0;
    // Whether the multi-view splitter has an activated pane (its highlight is on).
    virtual bool HasActivePane(const vorla::win::Window& splitter) = 0;
    // TreePageSet::SetPaneHeight: the pane height of the page whose upper view is the form.
    virtual void SetPaneHeight(TreePageSet& pages, vorla::win::Window& form, int height) = 0;

    // --- Notices ---------------------------------------------------------------------------------
    // Message 1352 to the main window: the form or pane took the focus by the mouse.
    virtual void NotifyMouseFocus(vorla::win::Window& form) = 0;
};

// Registers the frame's services (null unregisters); the frame keeps ownership.
void RegisterFrameServices(FrameServices* services);
// The registered services, or null when no frame registered any.
FrameServices* GetFrameServices();

// Shortcuts for the common questions, with the answers that hold without a frame.
std::string FrameCurrentLibrary();
int FrameExpandTextLength();
