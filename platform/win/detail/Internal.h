#pragma once
// What the parts of the layer share among themselves. Not for use outside platform/win.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Message.h"
#include "platform/win/Window.h"

class QAction;
class QMenu;

namespace vorla::win {
class DrawContext;
class Menu;
struct Font;
namespace detail {
class Native;

// An image file, read by the decoder its name's suffix names (a file named .png by the PNG
// decoder: asking every installed decoder whether it reads "png", as a reader that guesses
// does, loads each of them), else by whatever decoder its contents call for; null when it
// cannot be read. ImageFileHeaderSize reads its header alone: invalid when it cannot.
QImage ReadImageFile(const std::string& path);
QSize ImageFileHeaderSize(const std::string& path);
// An image of the images-by-id table (Images.h); null for an unknown id.
const QImage* FindImage(int id);
// An image file; a bitmap without an alpha channel (the tool bars' pictures) comes with
// its light grey (192,192,192) transparent. A null image when the file cannot be read.
QImage ReadBarImage(const std::string& path);
// A pop-up menu made to read in `direction` (a pop-up is a window of its own and takes
// none from the window it opens from): right to left it hangs leftwards from where it
// opens, its check marks, sub-menu arrows and key names stand on the mirrored sides and
// its texts at the right of their column. Frames.cpp.
void SetMenuDirection(QMenu& menu, Qt::LayoutDirection direction);
// A menu item's action as the item says: enabled or greyed, its check, its picture (its
// own, or its check picture while it is checked) and its semibold text in `menuFont`
// made semibold. Frames.cpp.
void SetMenuItemLook(QAction& action, const Menu& menu, int position, const QFont& menuFont);
// The pop-up's actions for the menu's items; a chosen one's command goes into `chosen`.
// ModalRunner.cpp.
void FillPopup(QMenu& q, const Menu& menu, int& chosen);
// Where the filled pop-up `shown` opens for the point `screen`, by the menu's anchor and
// the pop-up's direction. ModalRunner.cpp.
QPoint PopupMenuOrigin(const Menu& menu, const QMenu& shown, Point screen);
// The scroll code (sb::) of a toolkit scroll bar's action; sb::EndScroll for an action
// that moves nothing.
unsigned ScrollCodeOf(int sliderAction);

struct WindowAccess {
    static LResult Proc(Window& w, const Message& m) { return w.WindowProc(m); }
    static void Unbind(Window& w) {
        w.native_ = nullptr;
        w.handle_ = 0;
    }
    static void FinalRelease(Window& w) { w.OnFinalRelease(); }
    static bool LayerOwned(const Window& w) { return w.layerOwned_; }
    static void SetLayerOwned(Window& w) { w.layerOwned_ = true; }
    static void Bind(Window& w, Native* n) { w.BindNative(n); }
};

// Counts a dispatch in progress: windows destroyed meanwhile are released when the
// outermost scope ends.
class DispatchScope {
public:
    explicit DispatchScope(const Message& m);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

Native* Lookup(WindowHandle h);
Native* Adopt(std::unique_ptr<Native> n);
LResult DispatchMessage(const Message& m);
const Message* CurrentMessage();
bool InDispatch();
void ChangeFocus(Native* to);
WindowHandle FocusHandle();
void SetFocusHandle(WindowHandle h);
WindowHandle CaptureHandle();
void DestroyNative(Native* n, bool tellObject);
void AddTopLevel(Native* n);
const std::vector<Native*>& TopLevelNatives();
const WindowClassInfo* FindClass(std::string_view name);
bool EraseClass(std::string_view name);

std::u16string WideFromUtf8(std::string_view s);
std::string Utf8FromWide(std::u16string_view s);

// Message queue and timers.
void PostToQueue(const Message& m);
bool SetTimerFor(WindowHandle h, unsigned id, unsigned ms);
bool KillTimerFor(WindowHandle h, unsigned id);
void KillTimersOf(WindowHandle h);
void WakeUp();

// Drawing.
std::unique_ptr<DrawContext> MakeBackBufferContext(Native& n);
std::unique_ptr<DrawContext> MakePainterContext(QPainter* painter);
std::unique_ptr<DrawContext> MakeScratchContext();
QFont ToQFont(const Font& f);
// Colors are 0x00BBGGRR.
QColor ToQColor(std::uint32_t c);
Font FromQFont(const QFont& f);

// Key and mouse input from the toolkit, turned into messages. True consumes the event.
bool HandleInputEvent(QObject* receiver, QEvent* event);
// Changes a top-level window's minimised/maximised state as the program asks it: the
// change is not taken for a system command of the user's.
void SetWindowStateByProgram(QWidget* widget, Qt::WindowStates state);
// Changes a top-level window's flags (caption buttons, stays on top, takes the focus)
// without hiding it: a shown window stays mapped, and the window manager reads the new
// hints. A change of the window's type goes the toolkit's way.
void SetTopLevelFlags(QWidget* widget, Qt::WindowFlags flags);
// A window locked to fill the work area (SetMaximizeLock) keeps its caption without a
// maximise box, and the window manager's hints of the lock, after its flags changed.
void KeepMaximizeLock(QWidget* widget);
// Puts a locked window over the work area again; false for a window that is not locked.
bool FillIfMaximizeLocked(QWidget* widget);
// Delivers an event to a widget past the layer's filter (default processing of input).
void SendPastFilter(QObject* receiver, QEvent* event);
std::uint64_t DispatchCount();

}  // namespace detail
}  // namespace vorla::win
