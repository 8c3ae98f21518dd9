#pragma once
// Menus, tool bars, the status bar, frame windows, the MDI main frame with its child
// frames: the skeleton the shell builds the main frame on.
//
// A frame routes commands to its active command target first (the active MDI child and
// its view, or its view), then to its own map; update handlers run the same way before
// a menu opens and when `UpdateCommandStates` runs at idle time. Menu and tool-bar items
// send msg::Command with their command id to the frame.
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Splitter.h"
#include "platform/win/Window.h"

namespace vorla::win {

namespace menuflag {
constexpr unsigned Grayed = 0x0001;
constexpr unsigned Checked = 0x0008;
constexpr unsigned Popup = 0x0010;
constexpr unsigned Separator = 0x0800;
}  // namespace menuflag

class Menu {
public:
    struct Item {
        int id = 0;
        std::string text;  // "&" marks the mnemonic
        unsigned flags = 0;
        std::unique_ptr<Menu> popup;
        // An image file shown beside the item as its mark (empty: the plain check mark).
        std::string imagePath;
        // Drawn in the menu's font made semibold (weight 600).
        bool semibold = false;
        // An image file shown in place of the check mark while the item is checked, and
        // nothing while it is not (empty: the plain check mark).
        std::string checkImagePath;
    };

    // Where a pop-up stands against the point it opens at: its top-left corner there (its
    // top-right right to left), or its bottom-right corner there, so that it hangs upwards
    // and leftwards from the point.
    enum class Anchor { TopLeft, BottomRight };

    int AppendItem(int id, std::string_view text, unsigned flags = 0);  // returns the position
    Menu& AppendPopup(std::string_view text);
    void AppendSeparator();
    bool InsertItem(int position, int id, std::string_view text, unsigned flags = 0);
    bool RemoveAt(int position);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const Item* At(int position) const;
    Item* At(int position);
    // The item of a command anywhere in the menu and its pop-ups.
    Item* FindCommand(int id);
    const Item* FindCommand(int id) const;
    bool SetText(int id, std::string_view text);
    bool Enable(int id, bool enable);
    bool Check(int id, bool check);
    // The item's mark image (an image file; empty for the plain check mark).
    bool SetItemImage(int id, std::string_view imagePath);
    // The item's check picture (an image file; empty for the plain check mark).
    bool SetItemCheckImage(int id, std::string_view imagePath);
    void SetAnchor(Anchor anchor) { anchor_ = anchor; }
    Anchor GetAnchor() const { return anchor_; }

private:
    std::vector<Item> items_;
    Anchor anchor_ = Anchor::TopLeft;
};

// Shows a pop-up menu through the modal runner. The chosen command is returned when
// `returnCommand` is set, else sent to the owner (and 0 returned).
int TrackPopupMenu(const Menu& menu, Window& owner, Point screen, bool returnCommand);

class StatusBar : public Window {
public:
    struct Pane {
        int id = 0;
        int width = 0;
        bool stretch = false;
        bool noBorders = false;
        std::string text;
    };
    static constexpr int kDefaultId = 59393;
    bool CreateBar(Window& parent, int id = kDefaultId);
    void SetPanes(std::vector<Pane> panes);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    int CommandToIndex(int id) const;
    Rect PaneRect(int index) const;
    bool SetPaneText(int index, std::string_view text);
    std::string PaneText(int index) const;
    int BarHeight() const { return 22; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    LResult OnPaint(WParam, LParam);
    std::vector<Pane> panes_;
};

class ToolBar : public Window {
public:
    bool CreateBar(Window& parent, int id);
    // A button with a text (tool tip), an optional image file and an optional hot image
    // file, which the button shows while the pointer is over it.
    int AddButton(int commandId, std::string_view text, const std::string& imagePath = {},
                  const std::string& hotImagePath = {});
    // True when the command's button shows another image under the pointer.
    bool HasHotImage(int commandId) const;
    void AddSeparator();
    // Room of the given size for a window laid over it (an embedded field).
    void AddPlaceholder(int width, int height);
    // The item's rectangle in the bar; empty for separators and bad indexes.
    Rect ButtonRect(int index) const;
    int ButtonCount() const;
    int CommandAt(int index) const;  // 0 for separators and bad indexes
    bool SetButtonState(int commandId, bool enabled, bool checked);
    bool IsButtonEnabled(int commandId) const;
    bool IsButtonChecked(int commandId) const;
    // As a click of the button.
    bool PressButton(int commandId);
    int BarHeight() const;
    // The size of every button (placeholders keep theirs); the bar lays out again.
    void SetButtonSize(int width, int height);
    Size ButtonSize() const { return buttonSize_; }
    // Another image file for the command's button; false when there is no such button
    // or the file cannot be read.
    bool SetButtonImage(int commandId, const std::string& imagePath);
    // The tool tip of the command's button.
    bool SetButtonTip(int commandId, std::string_view text);
    std::string ButtonTip(int commandId) const;
    // The caption the command's button carries (empty: an image only).
    std::string ButtonText(int commandId) const;

    // Image size of the buttons; text placement 0 none, 1 below the image, 2 beside it.
    void SetImageSize(int width, int height);
    void SetTextPlacement(int placement);
    // Deletes every button, the last first.
    void RemoveAllButtons();
    // A bar that stands in the row of the bar before it, at the row's end (its start
    // right to left), as wide as its buttons; the frame lays its bars out so.
    void SetBesidePrevious(bool beside) { besidePrevious_ = beside; }
    bool BesidePrevious() const { return besidePrevious_; }
    // The width the bar's buttons and fields take.
    int BarWidth() const;

private:
    Size buttonSize_;
    bool besidePrevious_ = false;
};

// The sides on which a frame lets bars dock.
namespace dock {
constexpr unsigned Top = 1, Bottom = 2, Left = 4, Right = 8, Any = Top | Bottom | Left | Right;
}

// The band area of a frame: the strip below the menu bar whose rows the frame's tool
// bars fill; it keeps where each row ends as the frame lays the bars out.
class ReBar : public Window {
public:
    static constexpr std::uint32_t kBandBorders = 0x0400u;
    bool CreateReBar(Window& frame, std::uint32_t style, int id);
    bool BandBorders() const { return (Style() & kBandBorders) != 0; }
    // The rows' bottoms, in the bar's coordinates (the frame sets them as it lays out).
    void SetRowBottoms(std::vector<int> bottoms);
    const std::vector<int>& RowBottoms() const { return rowBottoms_; }

private:
    std::vector<int> rowBottoms_;
};

// The menu bar of a window that is no frame (a dialog): a child along the top of its
// parent. It shows a menu that the parent keeps, its pop-ups filled again each time one
// opens, so items added or checked since show. A chosen item reaches the parent as its
// command; a highlighted item as MenuSelect with its id, and a closed pop-up as
// MenuSelect with the flags 0xFFFF, as from a frame's menu bar.
class MenuBar : public Window {
public:
    bool CreateMenuBar(Window& parent, int id, Menu& menu);
    // Builds the bar again after the menu's pop-ups were changed.
    void Refresh();
    Menu* GetMenu() const { return menu_; }
    // The height the bar needs in its parent.
    int BarHeight() const;
    // Runs the command as its item would (enabled items only).
    bool ChooseMenuCommand(int id);

private:
    Menu* menu_ = nullptr;
};

class FrameWindow : public Window {
public:
    bool CreateFrame(std::string_view className, std::string_view title, const Rect& rect, Window* owner = nullptr);
    // The menu bar (null for none); the frame keeps it.
    void SetMenu(std::unique_ptr<Menu> menu);
    Menu* GetMenu() const { return menu_.get(); }
    // Rebuilds the menu bar after the menu was changed.
    void RefreshMenu();
    // The status bar (a created one); the frame keeps its handle, so a bar that goes
    // first is simply no longer laid out.
    void SetStatusBar(StatusBar* bar);
    StatusBar* GetStatusBar() const;
    void AddToolBar(ToolBar* bar);
    // The band area the tool bars stand in (null: none); it spans the bars' rows.
    void SetReBar(ReBar* bar);
    ReBar* GetReBar() const;
    // The sides bars may dock on (dock::...); 0 until docking is enabled.
    void EnableDocking(unsigned sides) { dockingSides_ = sides; }
    unsigned DockingSides() const { return dockingSides_; }
    // The window that fills the rest (a view or the MDI client).
    void SetClient(Window* client);
    Window* GetClient() const;
    void RecalcLayout();
    // Runs the update handlers for every menu command and tool-bar button.
    void UpdateCommandStates();
    // Runs the menu command as its item would (enabled items only).
    bool ChooseMenuCommand(int id);

    // Alt with a letter opens the menu-bar pop-up whose caption has that "&" letter.
    bool PreTranslateMessage(Message& message) override;
    // The position of the menu-bar pop-up with that mnemonic, or -1.
    int MenuIndexForMnemonic(char16_t key) const;

    // Where commands go first: the client by default.
    virtual Window* ActiveCommandTarget();
    bool UpdateCommand(CommandState& state) override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnCommand(int id, int code, WindowHandle control, LResult& result) override;

private:
    LResult OnSizeMessage(WParam, LParam);
    void UpdateMenu(Menu& menu);

    std::unique_ptr<Menu> menu_;
    WindowHandle statusBar_ = 0;
    std::vector<WindowHandle> toolBars_;
    WindowHandle client_ = 0;
    WindowHandle reBar_ = 0;
    unsigned dockingSides_ = 0;
};

class MdiChild;

class MdiFrame : public FrameWindow {
public:
    bool CreateFrame(std::string_view className, std::string_view title, const Rect& rect);
    Window* MdiClient() const;
    // Creates the child frame inside the client area and activates it.
    bool CreateChild(MdiChild& child, std::string_view title, const Rect& rect);
    MdiChild* ActiveChild() const;
    void Activate(MdiChild& child);
    void Cascade();
    void Tile();
    // Shares the client area among the children that are not minimised: one above the
    // other, each the full width (horizontally), or side by side (vertically).
    void TileInLine(bool horizontally);
    // Lines the minimised child frames up along the bottom of the client area, left to
    // right, as many a row as fit, rows upwards.
    void ArrangeIconicChildren();
    Window* ActiveCommandTarget() override;
    // The colour the client area is painted in behind the child frames (red in the
    // low byte, as Rgb makes it).
    bool SetClientBackground(std::uint32_t color);

private:
    Window clientWindow_;
};

class MdiChild : public Window {
public:
    // The view inside the child frame; commands go to it first.
    void SetView(Window* view);
    Window* GetView() const;
    bool UpdateCommand(CommandState& state) override;

protected:
    bool OnCommand(int id, int code, WindowHandle control, LResult& result) override;

private:
    WindowHandle view_ = 0;
};


}  // namespace vorla::win
