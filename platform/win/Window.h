#pragma once
// Windows and messages.
//
// A `Window` is a C++ object bound to at most one native window at a time (a Qt widget
// behind the layer). The native window has the id, parent, children, text, rectangle,
// enabled and visible state and style bits; the object gives it behaviour through its
// message map. Control objects attach to a child that a template created (`Attach`),
// taking over its native window, much as a subclassed control would.
//
// Ownership: whoever created a Window object owns it (dialogs own their control
// objects through their control tables). Windows the layer makes on its own behalf
// (template children not attached to an object) are owned by their parent and go with
// it. Destroying a native window destroys its children first.
//
// Re-entrancy: `Send` may be re-entered (server waits pump messages while a handler
// runs). A window destroyed while any dispatch is running is torn down at once as far
// as messages go, but layer-owned objects and native widgets are released only after
// the outermost dispatch has returned.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Message.h"
#include "platform/win/MessageMap.h"
#include "platform/win/Styles.h"

namespace vorla::win {

namespace detail {
class Native;
struct WindowAccess;
}

class DrawContext;
struct Font;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- Creation ------------------------------------------------------------------------
    // Creates the native window of a registered class ("static", "button", "edit",
    // "combobox", "listbox", "reportlist", "tree", "tabstrip", "spin", "progress", "html",
    // "picture", "generic", or a class registered by the program). Rect is in pixels,
    // relative to the parent's client area. Sends Create. False when the class is unknown
    // or the object already has a window.
    bool Create(std::string_view className, std::string_view text, std::uint32_t style, const Rect& rect,
                Window* parent, int id, std::uint32_t exStyle = 0);
    // Takes over the native child of `parent` with this id (the first in creation order).
    // The child's former object, when the layer owned it, is released. False when there is
    // no such child or this object already has a window.
    bool Attach(Window& parent, int id);
    // Destroys the native window (children first); Destroy is sent before.
    void Destroy();
    bool IsWindow() const { return native_ != nullptr; }
    WindowHandle Handle() const { return handle_; }
    static Window* FromHandle(WindowHandle handle);
    static Window* FromHandle(LParam handle) { return FromHandle(static_cast<WindowHandle>(handle)); }

    // --- Tree ------------------------------------------------------------------------------
    Window* Parent() const;
    std::vector<Window*> Children() const;  // in creation (tab) order
    Window* Child(int id) const;             // first child with this id
    Window* Descendant(int id) const;        // depth first
    Window* TopLevel();
    bool IsChildOf(const Window& ancestor) const;
    int Id() const;
    void SetId(int id);
    const std::string& ClassName() const;

    // --- Text (UTF-8) ---------------------------------------------------------------------
    std::string Text() const;
    void SetText(std::string_view text);
    std::u16string TextWide() const;
    void SetTextWide(std::u16string_view text);
    // The text set as SetText does, without the change notice an edit sends its parent: a
    // control that keeps its window text with what it draws.
    void SetTextQuietly(std::string_view text);

    // --- Geometry (pixels) ------------------------------------------------------------------
    Rect WindowRect() const;  // relative to the parent's client area (screen for top level)
    Rect ClientRect() const;  // 0,0,width,height
    void Move(const Rect& rect, bool repaint = true);
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    void CenterOnScreen();

    // --- State -------------------------------------------------------------------------------
    bool IsEnabled() const;
    void Enable(bool enable = true);
    bool IsVisible() const;  // this window and all its ancestors visible
    void Show(bool show = true);
    std::uint32_t Style() const;
    std::uint32_t ExStyle() const;
    void ModifyStyle(std::uint32_t remove, std::uint32_t add);
    void ModifyStyleEx(std::uint32_t remove, std::uint32_t add);
    void SetFont(const Font& font, bool redraw = true);
    // Colours of the window's text and background (instead of answering a control-colour
    // message each paint); `reset` back to the defaults.
    void SetTextColor(std::uint32_t color);
    void SetBackColor(std::uint32_t color);
    void ResetColors();
    Font GetFont() const;
    void Invalidate();
    void Update();  // paint now what is invalid
    // Puts the window above its siblings (drawing order only; the tab order stays).
    void BringToTop();

    // --- Focus and capture -------------------------------------------------------------------
    void SetFocus();
    // A window made after others takes its place in the focus order (Shift+Tab) right
    // after `previous` and its children, as if it had been made just after it.
    void FollowInTabOrder(const Window& previous);
    bool HasFocus() const;
    static Window* Focus();
    void SetCapture();
    static void ReleaseCapture();
    static Window* Capture();

    // --- Messages ----------------------------------------------------------------------------
    // Synchronous; 0 when the window has no native window.
    LResult Send(unsigned message, WParam wParam = 0, LParam lParam = 0);
    // Queued; delivered by the message pump. False when there is no native window.
    bool Post(unsigned message, WParam wParam = 0, LParam lParam = 0);
    // Every descendant (all levels, depth first) gets the message synchronously.
    void SendToDescendants(unsigned message, WParam wParam = 0, LParam lParam = 0);
    // Every descendant (all levels, depth first) gets the message queued.
    void PostToDescendants(unsigned message, WParam wParam = 0, LParam lParam = 0);
    // Command to this window as a control would send it to its parent.
    LResult SendCommand(int id, int code, const Window* control);
    // Sends a notify record to this window (the header's from and id must be set).
    LResult SendNotify(NotifyHeader& header);

    // Runs the update handlers of the map chain for one command id.
    virtual bool UpdateCommand(CommandState& state);
    // Offers a command to this window's map (and, for frames, to their active view first);
    // true when a handler took it.
    bool RouteCommand(int id, int code, WindowHandle control, LResult& result) {
        return OnCommand(id, code, control, result);
    }

    // Pre-translation of key and mouse input, from the focused window up through its
    // parents and then the owners of top-level windows (not an owner that is disabled,
    // as one waiting for its modal dialog is): true consumes the message.
    virtual bool PreTranslateMessage(Message& message);

    // Scroll range, page and position of a window that scrolls (all 0 for others).
    ScrollInfo GetScrollInfo(bool vertical = true) const;

    // --- Timers (on the layer's clock, see Clock.h) -----------------------------------------
    bool SetTimer(unsigned id, unsigned milliseconds);
    bool KillTimer(unsigned id);

    // Drawing outside a paint: a context on the window's back buffer, shown at the next
    // paint. Valid until the window is destroyed.
    std::unique_ptr<DrawContext> GetClientContext();

    // The native window behind this object (for the layer only).
    detail::Native* NativeWindow() const { return native_; }

    // The message being handled at the moment (null outside a dispatch).
    static const Message* CurrentMessage();

protected:
    static const MessageMap& ClassMessageMap();
    virtual const MessageMap* GetMessageMap() const { return &ClassMessageMap(); }

    // The whole handling of one message: map chain, then default processing.
    virtual LResult WindowProc(const Message& message);
    // Command and notify routing: own map (commands also to the routing targets).
    virtual bool OnCommand(int id, int code, WindowHandle control, LResult& result);
    virtual bool OnNotify(NotifyHeader& header, LResult& result);
    // A control's look at its own notices before the parent's map (reflection): commands
    // and notify records through MapReflect entries, other messages (DrawItem, MeasureItem)
    // through MapMessage entries of msg::ReflectBase + the message.
    virtual bool OnChildNotify(const Message& message, LResult& result);
    // The native class's handling of the message being dispatched.
    LResult Default();
    virtual LResult DefaultProc(const Message& message);
    // Called once the native window is gone (the last message was Destroy).
    virtual void OnFinalRelease() {}

    // The notification code carried by a command's wParam (small negative codes included).
    static int CommandCode(WParam wParam);
    // Searches the map chain; true with `result` when a handler ran.
    bool FindAndCall(EntryKind kind, unsigned message, int code, int id, Dispatch& dispatch, LResult& result);

private:
    friend class detail::Native;
    friend struct detail::WindowAccess;

    void BindNative(detail::Native* native);

    detail::Native* native_ = nullptr;
    WindowHandle handle_ = 0;
    bool layerOwned_ = false;  // the layer deletes the object when its window goes
};

// Window classes by name within the program: a name maps to the native kind its windows
// get and, optionally, the object the layer makes for windows created from templates.
struct WindowClassInfo {
    std::string name;
    std::string nativeKind;  // one of the built-in class names
    std::unique_ptr<Window> (*makeObject)() = nullptr;
};
bool RegisterWindowClass(WindowClassInfo info);
// Top-level windows of a class (and, when given, with that text).
Window* FindWindowByClass(std::string_view className, std::string_view text = {});
std::vector<Window*> TopLevelWindows();

// Renders the window (with its children) into an image file (PNG by the name's ending).
bool SaveWindowImage(Window& window, const std::string& path);
// As SaveWindowImage, but as a person sees it: what drawing posted (a list's fetch of the
// lines it shows) runs, and the window is drawn again, until drawing posts nothing more.
bool SaveSettledWindowImage(Window& window, const std::string& path);
// The colour of one rendered pixel of the window (client pixels); 0xFFFFFFFF when the
// point is outside it.
std::uint32_t WindowPixel(Window& window, Point point);

// The application's main window (the shell sets it; null before).
Window* MainWindow();
void SetMainWindow(Window* window);

}  // namespace vorla::win
