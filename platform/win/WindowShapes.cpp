/*
 * Gives windows an outline, a place above the others and the desktop's activation by working on
 * the toolkit widget behind a Window. PathOf builds the one outline that masking, hit testing and
 * painting share, so the three agree on the geometry. No state is kept here: the mask and the
 * flags live in the widget, and a window without a widget gives false or is left alone. Painting
 * differs in that it needs the painter the native holds only while the window handles its paint
 * message.
 */
#include "platform/win/WindowShapes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include "platform/win/FormsSupport.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {

// The toolkit takes corner radii where the shape holds whole ellipse sizes, hence the halves: an
// ellipseWidth of 16 gives a radius of 8. Uniting and simplifying removes the edges inside the
// body, so a frame runs round the balloon and not across the pointer's root.
QPainterPath PathOf(const WindowShape& shape) {
    QPainterPath path;
    const Rect& b = shape.body;
    path.addRoundedRect(QRectF(b.left, b.top, b.Width(), b.Height()), shape.ellipseWidth / 2.0,
                        shape.ellipseHeight / 2.0);
    QPainterPath tri;
    tri.moveTo(shape.pointer[0].x, shape.pointer[0].y);
    tri.lineTo(shape.pointer[1].x, shape.pointer[1].y);
    tri.lineTo(shape.pointer[2].x, shape.pointer[2].y);
    tri.closeSubpath();
    return path.united(tri).simplified();
}

QWidget* WidgetOf(const Window& window) {
    detail::Native* n = window.NativeWindow();
    return n != nullptr ? n->widget.data() : nullptr;
}

}  // namespace

bool SetWindowShape(Window& window, const WindowShape* shape) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr) {
        return false;
    }
    if (shape == nullptr) {
        w->clearMask();
        return true;
    }
    // Refused before the mask is touched, so a shape set earlier stays in force.
    if (shape->body.IsEmpty()) {
        return false;
    }
    // The mask takes the pixels the outline touches too, so the frame shows whole.
    QRegion fill(PathOf(*shape).toFillPolygon().toPolygon());
    // A fill over 0..10 covers pixels 0 to 9, but a one-pixel outline along coordinate 10 lands on
    // pixel 10. The copies shifted right, down and both ways add that column, row and corner.
    QRegion region =
        fill.united(fill.translated(1, 0)).united(fill.translated(0, 1)).united(fill.translated(1, 1));
    w->setMask(region);
    return true;
}

bool HasWindowShape(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && !w->mask().isEmpty();
}

// Tests the centre of the pixel, so that points on an edge fall clearly to one side: for a body
// over 0..10, x = 9 is tested at 9.5 and is inside, x = 10 at 10.5 and is outside.
bool ShapeContains(const WindowShape& shape, Point point) {
    return PathOf(shape).contains(QPointF(point.x + 0.5, point.y + 0.5));
}

bool PaintWindowShape(Window& window, const WindowShape& shape, Color fill, Color frame) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->activePainter == nullptr) {
        return false;
    }
    QPainter* p = n->activePainter;
    p->save();
    // The mask cuts at whole pixels, so smoothed edges would be cut off half blended. The save and
    // restore around this keep the pen and brush of whatever else draws in the same paint.
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setPen(QPen(detail::ToQColor(frame), 1));
    p->setBrush(detail::ToQColor(fill));
    p->drawPath(PathOf(shape));
    p->restore();
    return true;
}

void SetTopMost(Window& window, bool topMost, bool takesFocus) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr) {
        return;
    }
    Qt::WindowFlags flags = w->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
    // A pop-up that shows information (a tip) never takes the focus from the
    // window the user works in; one with buttons of its own does.
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, topMost && !takesFocus);
    // Set both ways, so a window that stops being top-most, or starts to take the focus, is
    // activated by its next showing again.
    w->setAttribute(Qt::WA_ShowWithoutActivating, topMost && !takesFocus);
    // A shown window keeps its map: the flags change on the native window.
    detail::SetTopLevelFlags(w, flags);
}

bool IsTopMost(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && (w->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

void ShowNoActivate(Window& window) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr) {
        return;
    }
    Window* focus = Window::Focus();
    // The toolkit reads this while showing, so it has to be set before Show; it stays set for
    // later showings. The focus is noted first because showing may move it, and is put back only
    // if it did.
    w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window.Show(true);
    w->raise();
    if (focus != nullptr && Window::Focus() != focus) {
        focus->SetFocus();
    }
}

bool RaiseAndAskActivation(Window& window) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr || !w->isWindow() || !w->isVisible())
        return false;
    // For a child widget the toolkit would activate the top-level window around it, which is why
    // only a window of its own gets this far.
    w->raise();
    w->activateWindow();
    return true;
}

bool RaiseAndActivate(Window& window) {
    if (!RaiseAndAskActivation(window))
        return false;
    QWidget* w = WidgetOf(window);
    // The desktop answers the activation with an event of its own: a few passes of the
    // queue, no wait.
    for (int pass = 0; pass < 20 && !w->isActiveWindow(); ++pass) {
        // Handlers run in here, so the caller's state may have changed on return. The passes end
        // as soon as the window is active; after 20 without success the result is false.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return w->isActiveWindow();
}

bool IsActiveWindow(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && w->isActiveWindow();
}

Window* WindowFromPoint(Point screenPoint) {
    const QWidget* widget = QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y));
    detail::Native* n = widget != nullptr ? detail::NativeFromWidget(widget) : nullptr;
    // The widget may be a part of a window (a list's viewport): its window is the answer.
    while (n != nullptr && n->object == nullptr)
        n = n->parent;
    return n != nullptr ? n->object : nullptr;
}

void AddMaximizeBox(Window& window) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr || !w->isWindow() || (w->windowFlags() & Qt::WindowMaximizeButtonHint) != 0)
        return;
    detail::SetTopLevelFlags(w, w->windowFlags() | Qt::WindowMaximizeButtonHint);
}

bool HasMaximizeBox(const Window& window) {
    QWidget* w = WidgetOf(window);
    return w != nullptr && w->isWindow() && (w->windowFlags() & Qt::WindowMaximizeButtonHint) != 0;
}

Size FullScreenSize() {
    Rect work = WorkAreaRect();
    return Size{work.Width(), work.Height()};
}

}  // namespace vorla::win
