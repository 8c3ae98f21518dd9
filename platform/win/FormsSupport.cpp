/*
 * Answers questions about the desktop and adjusts existing windows by working on the Qt widget
 * behind a Window. The window calls mainly reach that widget through WidgetOf; where it gives
 * null, setters do nothing and getters return a neutral value. What the widget cannot report back
 * as it was asked for is stored in dynamic properties on the widget itself, so it lives as long as
 * the widget, and the matching getters read it from there. Calls about the screen, the cursor and
 * the style run EnsureApplication first, because Qt needs its application object for them.
 */
#include "platform/win/FormsSupport.h"

#include <QColor>
#include <QIcon>
#include <QCursor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QApplication>
#include <QStyle>
#include <QListWidget>
#include <QScrollBar>
#include <QWidget>

#include "platform/win/Application.h"
#include "platform/win/MaximizeLock.h"
#include "platform/win/Styles.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

Point CursorPosition() {
    EnsureApplication();
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

namespace {
// Null both for a Window with no native part and for one whose widget is gone, so callers need a
// single test.
QWidget* WidgetOf(const Window& window) {
    detail::Native* n = window.NativeWindow();
    return n != nullptr ? n->widget.data() : nullptr;
}
// QRect::right() is the last pixel inside, while Rect ends one past it, hence left plus width: a
// screen 1920 wide at 0 gives right 1920, not 1919.
Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

void SetWindowPointer(Window& window, PointerShape shape) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr)
        return;
    switch (shape) {
        // Default removes the widget's own cursor, so that it shows its parent's again; setting an
        // arrow instead would override the parent.
        case PointerShape::Default: w->unsetCursor(); break;
        case PointerShape::Arrow: w->setCursor(QCursor(Qt::ArrowCursor)); break;
        case PointerShape::PointingHand: w->setCursor(QCursor(Qt::PointingHandCursor)); break;
    }
}

PointerShape WindowPointer(const Window& window) {
    QWidget* w = WidgetOf(window);
    // Without its own cursor a widget reports the inherited one. The attribute tells the two
    // apart, so an inherited hand still reads as Default.
    if (w == nullptr || !w->testAttribute(Qt::WA_SetCursor))
        return PointerShape::Default;
    switch (w->cursor().shape()) {
        case Qt::ArrowCursor: return PointerShape::Arrow;
        case Qt::PointingHandCursor: return PointerShape::PointingHand;
        default: return PointerShape::Default;
    }
}

Rect DesktopRect() {
    EnsureApplication();
    QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? FromQRect(s->geometry()) : Rect{0, 0, 800, 600};
}

Rect WorkAreaRect() {
    EnsureApplication();
    QScreen* s = QGuiApplication::primaryScreen();
    // The fallback without a screen is the same as in DesktopRect, so the work area never exceeds
    // the desktop there.
    return s != nullptr ? FromQRect(s->availableGeometry()) : Rect{0, 0, 800, 600};
}

bool IsMinimized(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && w->isWindow() && w->isMinimized();
}

bool IsMaximized(const Window& window) {
    QWidget* w = WidgetOf(window);
    // A locked window counts as maximized whenever it is not minimized, whatever Qt's own state
    // flag says.
    if (w != nullptr && w->isWindow() && IsMaximizeLocked(window))
        return !w->isMinimized();
    return w != nullptr && w->isWindow() && w->isMaximized();
}

void Maximize(Window& window, bool maximize) {
    if (QWidget* w = WidgetOf(window)) {
        // A locked window fills the work area as it stands, and stays so.
        if (IsMaximizeLocked(window)) {
            // Asking again fills the work area once more; a request to restore a locked window is
            // ignored.
            if (maximize)
                detail::FillIfMaximizeLocked(w);
            return;
        }
        // Just the one bit changes, so a minimized window stays minimized and takes the new state
        // when it is restored.
        detail::SetWindowStateByProgram(w, maximize ? (w->windowState() | Qt::WindowMaximized)
                                                    : (w->windowState() & ~Qt::WindowMaximized));
    }
}

void SetSelfDrawn(Window& control) {
    if (detail::Native* n = control.NativeWindow()) {
        // The flag belongs to the native part and is set even without a widget; the repaint is
        // needed only where something already shows.
        n->selfDrawn = true;
        if (n->widget != nullptr) {
            n->widget->update();
        }
    }
}

void SetMinimizeBox(Window& window, bool on) {
    QWidget* w = WidgetOf(window);
    // The comparison makes a repeated call cost nothing: the window flags are rewritten only on a
    // real change.
    if (w == nullptr || !w->isWindow() || HasMinimizeBox(window) == on) {
        return;
    }
    Qt::WindowFlags flags = w->windowFlags();
    if (!on) {
        // Without the default hints the caption shows only the buttons named.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        flags &= ~Qt::WindowMinimizeButtonHint;
    } else {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    detail::SetTopLevelFlags(w, flags);
    // HasMinimizeBox reads this property, not the flags. It stores the negative so that a window
    // on which it was never set counts as having the box.
    w->setProperty("vorlaNoMinimizeBox", !on);
}

bool HasMinimizeBox(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && w->isWindow() && !w->property("vorlaNoMinimizeBox").toBool();
}

void SetFixedFrame(Window& window, bool on) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr || !w->isWindow() || HasFixedFrame(window) == on) {
        return;
    }
    Qt::WindowFlags flags = w->windowFlags();
    if (on) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // With CustomizeWindowHint the caption shows the named buttons only, so the minimize box
        // has to be named again if the window has one.
        if (HasMinimizeBox(window)) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        flags &= ~Qt::WindowMaximizeButtonHint;
        // Fixing the size sets minimum and maximum to the current size, which is also what
        // HasFixedFrame compares.
        w->setFixedSize(w->size());
    } else {
        flags |= Qt::WindowMaximizeButtonHint;
        // Both limits must be lifted, or the window would keep its size despite the sizing border.
        // Track sizes set earlier go with them.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    detail::SetTopLevelFlags(w, flags);
    w->setProperty("vorlaFixedFrame", on);
}

bool HasFixedFrame(const Window& window) {
    QWidget* w = WidgetOf(window);
    // The property alone is not enough: the maximize button must still be absent and both size
    // limits equal, so a later change to either ends the fixed frame.
    return w != nullptr && w->isWindow() && w->property("vorlaFixedFrame").toBool() &&
           (w->windowFlags() & Qt::WindowMaximizeButtonHint) == 0 && w->minimumSize() == w->maximumSize();
}

bool SetWindowIconFile(Window& window, const std::string& path) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr || !w->isWindow()) {
        return false;
    }
    const QIcon icon(QString::fromStdString(path));
    // QIcon made from a file name can be non-null though the file is missing or unreadable; the
    // empty list of sizes reveals that. The window keeps its former icon on failure.
    if (path.empty() || icon.isNull() || icon.availableSizes().isEmpty()) {
        return false;
    }
    w->setWindowIcon(icon);
    w->setProperty("vorlaIconFile", QString::fromStdString(path));
    return true;
}

std::string WindowIconFile(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr ? w->property("vorlaIconFile").toString().toStdString() : std::string();
}

int VScrollBarWidth() {
    EnsureApplication();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
int HScrollBarHeight() {
    EnsureApplication();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
int CaptionHeight() {
    EnsureApplication();
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

int ScreenDotsPerInch() {
    EnsureApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Adding 0.5 before the cut rounds to the nearest whole number: 119.7 becomes 120.
    const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchX() + 0.5) : 0;
    return dpi > 0 ? dpi : 96;
}

void Minimize(Window& window, bool minimize) {
    if (QWidget* w = WidgetOf(window)) {
        // The maximized bit is left alone, so a window minimized while maximized comes back
        // maximized.
        detail::SetWindowStateByProgram(w, minimize ? (w->windowState() | Qt::WindowMinimized)
                                                    : (w->windowState() & ~Qt::WindowMinimized));
    }
}

void SetControlTextColor(Window& control, std::uint32_t rgb) {
    QWidget* w = WidgetOf(control);
    if (w == nullptr) {
        return;
    }
    QPalette p = w->palette();
    // Red is in the low byte and blue in the third: 0x00102030 gives red 0x30, green 0x20 and blue
    // 0x10.
    QColor c(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
    // Different kinds of widget draw their text from different palette roles, so all three get the
    // colour; ControlTextColor reads back the first.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
    w->update();
}

std::uint32_t ControlTextColor(const Window& control) {
    QWidget* w = WidgetOf(control);
    if (w == nullptr) {
        return 0;
    }
    QColor c = w->palette().color(QPalette::WindowText);
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

void SetMinimumTrackSize(Window& window, Size size) {
    if (QWidget* w = WidgetOf(window)) {
        w->setMinimumSize(std::max(0, size.cx), std::max(0, size.cy));
    }
}

Size MinimumTrackSize(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr ? Size{w->minimumWidth(), w->minimumHeight()} : Size{};
}

void SetMaximumTrackSize(Window& window, Size size) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr) {
        return;
    }
    // The limits are stored as asked, since the ones given to Qt below may be larger and
    // MaximumTrackSize must return the request. Asking for 300 by 0 on a window 400 wide stores
    // 300 and 0, but holds the width to 400 and leaves the height free.
    w->setProperty("vorlaMaxTrackWidth", std::max(0, size.cx));
    w->setProperty("vorlaMaxTrackHeight", std::max(0, size.cy));
    // The toolkit holds every resize to its largest size, the program's too: the limit
    // never stands below what the window already is.
    const int width = size.cx > 0 ? std::max(size.cx, w->width()) : QWIDGETSIZE_MAX;
    const int height = size.cy > 0 ? std::max(size.cy, w->height()) : QWIDGETSIZE_MAX;
    w->setMaximumSize(width, height);
}

Size MaximumTrackSize(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr ? Size{w->property("vorlaMaxTrackWidth").toInt(), w->property("vorlaMaxTrackHeight").toInt()}
                        : Size{};
}

void SetListHorizontalExtent(Window& list, int pixels) {
    auto* n = dynamic_cast<detail::ListNative*>(detail::Lookup(list.Handle()));
    if (n == nullptr || n->List() == nullptr) {
        return;
    }
    n->horizontalExtent = std::max(0, pixels);
    QListWidget* l = n->List();
    // Both are needed: the list was made with a horizontal scroll bar and the extent is above 0. A
    // list without that style still remembers the extent.
    const bool bar = (n->style & style::HScroll) != 0 && n->horizontalExtent > 0;
    l->setHorizontalScrollBarPolicy(bar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The lines are laid out again when the list's width changes (a scroll bar coming or
    // going included), so that they stay as wide as what shows.
    l->setResizeMode(bar ? QListView::Adjust : QListView::Fixed);
    l->doItemsLayout();
}

int ListHorizontalExtent(const Window& list) {
    auto* n = dynamic_cast<detail::ListNative*>(detail::Lookup(list.Handle()));
    return n != nullptr ? n->horizontalExtent : 0;
}

bool HoldsFocus(const Window* window) {
    const Window* focus = Window::Focus();
    // A focused child counts as well as the window itself; no focus in the program gives false.
    return window != nullptr && focus != nullptr && (focus == window || focus->IsChildOf(*window));
}

}  // namespace vorla::win
