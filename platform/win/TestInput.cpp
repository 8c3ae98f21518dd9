// Synthesised key and mouse input, delivered through the layer's input filter.
#include "platform/win/TestInput.h"

#include <QApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

#include "platform/win/Clipboard.h"
#include "platform/win/Keyboard.h"

#include "platform/win/Application.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win::testing {
namespace {

// Letters, digits and function keys are mapped by their distance from the first of the run, as
// both code sets number them in sequence: vk::LetterA + 2 gives Qt::Key_C. The rest go through the
// table, and a code it does not list gives Qt::Key_unknown, with which the callers still send an
// event.
int QtKeyFromVk(unsigned v) {
    if (v >= vk::LetterA && v <= vk::LetterA + 25) {
        return Qt::Key_A + static_cast<int>(v - vk::LetterA);
    }
    if (v >= vk::Digit0 && v <= vk::Digit0 + 9) {
        return Qt::Key_0 + static_cast<int>(v - vk::Digit0);
    }
    if (v >= vk::F1 && v <= vk::F1 + 23) {
        return Qt::Key_F1 + static_cast<int>(v - vk::F1);
    }
    switch (v) {
        case vk::Back: return Qt::Key_Backspace;
        case vk::Tab: return Qt::Key_Tab;
        case vk::Return: return Qt::Key_Return;
        case vk::Shift: return Qt::Key_Shift;
        case vk::Control: return Qt::Key_Control;
        case vk::Menu: return Qt::Key_Alt;
        case vk::Escape: return Qt::Key_Escape;
        case vk::Space: return Qt::Key_Space;
        case vk::Prior: return Qt::Key_PageUp;
        case vk::Next: return Qt::Key_PageDown;
        case vk::End: return Qt::Key_End;
        case vk::Home: return Qt::Key_Home;
        case vk::Left: return Qt::Key_Left;
        case vk::Up: return Qt::Key_Up;
        case vk::Right: return Qt::Key_Right;
        case vk::Down: return Qt::Key_Down;
        case vk::Insert: return Qt::Key_Insert;
        case vk::Delete: return Qt::Key_Delete;
        case vk::Apps: return Qt::Key_Menu;
        default: return Qt::Key_unknown;
    }
}

// Only these three bits are translated. The right Alt bit has no entry here: PressScanKey takes it
// out first and adds the toolkit's AltGr modifier itself.
Qt::KeyboardModifiers QtMods(unsigned mods) {
    Qt::KeyboardModifiers m;
    if (mods & mod::Shift) m |= Qt::ShiftModifier;
    if (mods & mod::Control) m |= Qt::ControlModifier;
    if (mods & mod::Alt) m |= Qt::AltModifier;
    return m;
}

// The text a key event carries beside its key code. Alt plays no part, so Alt+A carries "a", and
// Shift changes letters only: Shift+1 carries "1". Keys that type nothing, such as the arrows,
// give an empty string.
QString TextFor(unsigned v, unsigned mods) {
    bool shift = mods & mod::Shift;
    // Control is tested before everything else, because with it a letter stands for a control
    // character: Ctrl+A is 1, Ctrl+C is 3, Ctrl+Z is 26. Control with another key carries no text.
    if (mods & mod::Control) {
        if (v >= vk::LetterA && v <= vk::LetterA + 25) {
            return QString(QChar(static_cast<char16_t>(v - vk::LetterA + 1)));
        }
        return {};
    }
    if (v >= vk::LetterA && v <= vk::LetterA + 25) {
        // The letter's virtual-key code is used directly as its upper-case ASCII code, and lower
        // case lies 32 above: 65 ("A") becomes 97 ("a").
        char c = static_cast<char>(shift ? v : v + 32);
        return QString(QChar(c));
    }
    if (v >= vk::Digit0 && v <= vk::Digit0 + 9) {
        return QString(QChar(static_cast<char>(v)));
    }
    switch (v) {
        case vk::Space: return QStringLiteral(" ");
        case vk::Return: return QStringLiteral("\r");
        case vk::Tab: return QStringLiteral("\t");
        case vk::Back: return QString(QChar(8));
        case vk::Escape: return QString(QChar(27));
        default: return {};
    }
}

// The layer's own focus window decides first; the toolkit's focus widget is asked only when no
// window of the layer has the focus or it has no native side. The result can be null, so callers
// must test it.
QWidget* FocusReceiver() {
    Window* f = Window::Focus();
    if (f != nullptr && f->NativeWindow() != nullptr) {
        return f->NativeWindow()->FocusWidget();
    }
    return QApplication::focusWidget();
}

// The input filter sees the event first, and the widget gets it only when the filter returns
// false. A key used up there, for instance as an accelerator, therefore never reaches the widget
// from here.
void Deliver(QWidget* receiver, QEvent* ev) {
    if (!detail::HandleInputEvent(receiver, ev)) {
        detail::SendPastFilter(receiver, ev);
    }
}

void SendKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
    EnsureApplication();
    QWidget* r = FocusReceiver();
    if (r == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    Deliver(r, &press);
    // The focus is looked up again because the press may have moved it or closed the window, as
    // Tab or Escape can. The release then goes to whatever has the focus now, and the earlier
    // pointer, which may be dangling, is not used.
    r = FocusReceiver();
    if (r == nullptr) {
        return;
    }
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    Deliver(r, &release);
}

// Sends one mouse event to the deepest child under the point, or to the window's own widget when
// no child lies there. `button` is the one that changed; `held` is the state after the event, so a
// left press passes it as held and a left release does not.
void SendMouse(Window& window, Point p, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    EnsureApplication();
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        return;
    }
    QWidget* w = n->widget;
    QPoint local(p.x, p.y);
    QWidget* target = w->childAt(local);
    if (target == nullptr) {
        target = w;
    }
    // The receiver expects its own coordinates: for a child at (40, 20), the window's point (50,
    // 30) becomes (10, 10). The global position stays the same whichever widget receives the
    // event.
    QPoint tl = target->mapFrom(w, local);
    QPoint global = w->mapToGlobal(local);
    QMouseEvent ev(type, QPointF(tl), QPointF(global), button, held, Qt::NoModifier);
    Deliver(target, &ev);
}

}  // namespace

void PressKey(unsigned virtualKey, unsigned modifiers) {
    SendKey(QtKeyFromVk(virtualKey), QtMods(modifiers), TextFor(virtualKey, modifiers));
}

void PressKeyThroughToolkit(unsigned virtualKey, unsigned modifiers) {
    EnsureApplication();
    const int key = QtKeyFromVk(virtualKey);
    const QString text = TextFor(virtualKey, modifiers);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // Looked up for each of the two events, for the same reason as in SendKey: the press may
        // move the focus.
        QWidget* r = FocusReceiver();
        if (r == nullptr) {
            return;
        }
        QKeyEvent ev(type, key, QtMods(modifiers), text);
        QCoreApplication::sendEvent(r, &ev);
    }
}

void TypeText(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        QString one(s[i]);
        // A character beyond U+FFFF takes two UTF-16 units, and both must travel in one key event:
        // U+1F600 is sent once as D83D DE00, not as two halves. The increment also steps the loop
        // past the second unit.
        if (s[i].isHighSurrogate() && i + 1 < s.size()) {
            one += s[++i];
        }
        char16_t c = one[0].unicode();
        // Characters outside the ranges below, such as punctuation or accented letters, keep the
        // unknown key and are carried by the text alone. That includes a line break, which is not
        // sent as the Return key; PressKey does that.
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods;
        if (c >= 'a' && c <= 'z') {
            key = Qt::Key_A + (c - 'a');
        } else if (c >= 'A' && c <= 'Z') {
            key = Qt::Key_A + (c - 'A');
            // A capital has Shift set on its own event; no separate press of the Shift key is
            // sent.
            mods |= Qt::ShiftModifier;
        } else if (c >= '0' && c <= '9') {
            key = Qt::Key_0 + (c - '0');
        } else if (c == ' ') {
            key = Qt::Key_Space;
        }
        SendKey(key, mods, one);
    }
}

void PressScanKey(unsigned scanCode, unsigned modifiers) {
    EnsureApplication();
    const unsigned v = VirtualKeyOfScanCode(scanCode, false);
    // Zero means that the scan code has no virtual key. The key is still sent, with its native
    // code but no text, so that code reading the native code can act on it.
    const int key = v != 0 ? QtKeyFromVk(v) : Qt::Key_unknown;
    const QString text = v != 0 ? TextFor(v, modifiers & ~mod::RightAlt) : QString();
    // AltGr is taken out before the translation and comes back below as the toolkit's group switch
    // modifier, around the key only.
    Qt::KeyboardModifiers mods = QtMods(modifiers & ~mod::RightAlt);
    // X11 key codes lie 8 above the kernel's, which match set 1 codes for the main block of keys:
    // scan code 30 (the A key) becomes 38.
    const quint32 x11Code = scanCode + 8;
    // Finds the focus anew for each event, so a press that moves the focus or closes the window
    // leaves no stale receiver for the events that follow.
    auto send = [](QEvent::Type type, int k, Qt::KeyboardModifiers m, quint32 native, const QString& t) {
        QWidget* r = FocusReceiver();
        if (r == nullptr) {
            return;
        }
        QKeyEvent ev(type, k, m, native, 0, 0, t);
        Deliver(r, &ev);
    };
    const quint32 altGrCode = 100 + 8;  // right Alt's evdev code
    if (modifiers & mod::RightAlt) {
        // The order copies a hand on the keyboard: AltGr down, key down, key up, AltGr up. AltGr's
        // own press and release go without the group switch modifier, which only the key in
        // between carries.
        send(QEvent::KeyPress, Qt::Key_AltGr, mods, altGrCode, {});
        mods |= Qt::GroupSwitchModifier;
    }
    send(QEvent::KeyPress, key, mods, x11Code, text);
    send(QEvent::KeyRelease, key, mods, x11Code, text);
    if (modifiers & mod::RightAlt) {
        send(QEvent::KeyRelease, Qt::Key_AltGr, mods & ~Qt::GroupSwitchModifier, altGrCode, {});
    }
}

void CommitInputMethodText(std::string_view text) {
    EnsureApplication();
    QWidget* r = FocusReceiver();
    if (r == nullptr) {
        return;
    }
    // The event has no pre-edit text, so the commit also ends a composition begun by
    // ComposeInputMethodText.
    QInputMethodEvent ev;
    ev.setCommitString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    Deliver(r, &ev);
}

void ComposeInputMethodText(std::string_view preedit) {
    EnsureApplication();
    QWidget* r = FocusReceiver();
    if (r == nullptr) {
        return;
    }
    // Only the pre-edit part is filled in and the commit string stays empty, so the text remains
    // provisional. An empty `preedit` clears the composition.
    QInputMethodEvent ev(QString::fromUtf8(preedit.data(), static_cast<qsizetype>(preedit.size())), {});
    Deliver(r, &ev);
}

void ScrollBar(Window& window, unsigned scrollCode) {
    // Works only when the window's own widget is a scroll area; the cast gives null for other
    // widgets and the call then does nothing.
    auto* area = window.NativeWindow() != nullptr ? qobject_cast<QAbstractScrollArea*>(window.NativeWindow()->widget.data())
                                                  : nullptr;
    if (area == nullptr) {
        return;
    }
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (scrollCode) {
        case sb::LineUp: action = QAbstractSlider::SliderSingleStepSub; break;
        case sb::LineDown: action = QAbstractSlider::SliderSingleStepAdd; break;
        case sb::PageUp: action = QAbstractSlider::SliderPageStepSub; break;
        case sb::PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
        case sb::Top: action = QAbstractSlider::SliderToMinimum; break;
        case sb::Bottom: action = QAbstractSlider::SliderToMaximum; break;
        default: return;
    }
    // Triggering the action, rather than setting a value, uses the bar's own step sizes, stops at
    // its ends and emits the signals a click on it would.
    area->verticalScrollBar()->triggerAction(action);
}

void Click(Window& window) {
    Rect r = window.ClientRect();
    // Halves are rounded down: a client area of 75 by 23 is clicked at (37, 11).
    ClickAt(window, {r.Width() / 2, r.Height() / 2});
}

void ClickAt(Window& window, Point point) {
    // The press may destroy the window, and `window` would then refer to nothing. The handle is
    // kept by value and looked up before the release, which is left out when the window is gone.
    WindowHandle h = window.Handle();
    SendMouse(window, point, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    if (Window* w = Window::FromHandle(h)) {
        SendMouse(*w, point, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
}

void DoubleClickAt(Window& window, Point point) {
    WindowHandle h = window.Handle();
    // The toolkit reports a double click as press, release, double click, release: the
    // double-click event takes the place of the second press. The window is looked up again before
    // each later step, as each may close it.
    ClickAt(window, point);
    if (Window* w = Window::FromHandle(h)) {
        SendMouse(*w, point, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    }
    if (Window* w = Window::FromHandle(h)) {
        SendMouse(*w, point, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
}

void MoveMouse(Window& window, Point point) {
    // The pointer goes there too, as a user's move takes it.
    if (detail::Native* n = window.NativeWindow(); n != nullptr && n->widget != nullptr) {
        // Code that asks for the cursor position, instead of reading the event, would otherwise
        // still see the old place.
        QCursor::setPos(n->widget->mapToGlobal(QPoint(point.x, point.y)));
    }
    SendMouse(window, point, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

std::string ToolTipAt(Window& window, Point point) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr)
        return {};
    QWidget* at = n->widget->childAt(QPoint(point.x, point.y));
    // Climbs from the deepest child towards the window, as the toolkit passes a tip request from a
    // widget without a tip to its parent; the nearest tip wins.
    for (QWidget* w = at != nullptr ? at : n->widget.data(); w != nullptr; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) {
            QTextDocument document;
            document.setHtml(w->toolTip());
            // A tip with markup is reduced to what is read on screen, "<b>Save</b>" to "Save"; a
            // plain one is returned as it stands.
            return detail::FromQt(Qt::mightBeRichText(w->toolTip()) ? document.toPlainText() : w->toolTip());
        }
        // Stops at the window's own widget, so a tip belonging to something that contains the
        // window is not reported as its own.
        if (w == n->widget)
            break;
    }
    return {};
}

void PressMouseAt(Window& window, Point point) {
    SendMouse(window, point, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
}

void DragMouseTo(Window& window, Point point) {
    // No button changes during a move, so the first argument is none, while the held set says that
    // the left one is down. That set is what tells a drag from the plain move of MoveMouse.
    SendMouse(window, point, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
}

void ReleaseMouseAt(Window& window, Point point) {
    SendMouse(window, point, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

void Wheel(Window& window, Point point, int notches) {
    EnsureApplication();
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        return;
    }
    QWidget* w = n->widget;
    QPoint local(point.x, point.y);
    QWidget* target = w->childAt(local);
    if (target == nullptr) {
        target = w;
    }
    QPoint tl = target->mapFrom(w, local);
    // The angle is in eighths of a degree and one notch is 15 degrees, hence 120: two notches give
    // 240, and one notch towards the user gives -120.
    QWheelEvent ev(QPointF(tl), QPointF(w->mapToGlobal(local)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    Deliver(target, &ev);
}

// --- The other doors of edits ------------------------------------------------------------

namespace {
// The widget that takes mouse input for the window (a multi-line edit's viewport).
QWidget* InputWidget(Window& window) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        return nullptr;
    }
    // A scroll area receives mouse, menu and drop events on its viewport, not on itself. Points
    // given to the callers of this function are therefore measured from the viewport's corner.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(n->widget.data())) {
        return area->viewport();
    }
    return n->widget;
}
}  // namespace

void OpenContextMenu(Window& window) {
    QWidget* w = InputWidget(window);
    if (w == nullptr) {
        return;
    }
    QPoint local(w->width() / 2, w->height() / 2);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, local, w->mapToGlobal(local));
    Deliver(w, &ev);
}

void MiddleClickPaste(Window& window, std::string_view selection, Point point) {
    // Must come before the press, since the paste reads the primary selection while the event is
    // handled. It is replaced even when the window has no widget to click on.
    SetPrimarySelectionText(selection);
    QWidget* w = InputWidget(window);
    if (w == nullptr) {
        return;
    }
    WindowHandle h = window.Handle();
    QPoint local(point.x, point.y);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    Deliver(w, &press);
    // `w` belongs to the window and is a bare pointer, so it must not be touched once the press
    // has closed the window.
    if (Window::FromHandle(h) == nullptr) {
        return;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(w->mapToGlobal(local)),
                        Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    Deliver(w, &release);
}

void DropText(Window& window, std::string_view text, Point point) {
    QWidget* w = InputWidget(window);
    if (w == nullptr) {
        return;
    }
    // Lives on the stack, which is enough because sendEvent returns only after the event has been
    // handled; the three events share this one object.
    QMimeData data;
    data.setText(detail::ToQt(text));
    // As a drag would arrive: entering, moving over the point, dropping.
    QDragEnterEvent enter(QPoint(point.x, point.y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDragMoveEvent move(QPoint(point.x, point.y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QDropEvent ev(QPointF(point.x, point.y), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &ev);
}

void WindowManagerState(Window& window, int state) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr || !n->widget->isWindow()) {
        return;
    }
    QWidget* w = n->widget;
    // Starts from the present state and changes single flags, so that a maximised window which is
    // minimised still remembers that it was maximised.
    Qt::WindowStates next = w->windowState();
    if (state == 1) {
        next |= Qt::WindowMinimized;
    } else if (state == 2) {
        next = (next & ~Qt::WindowMinimized) | Qt::WindowMaximized;
    } else {
        // Undoes one step at a time: a window both minimised and maximised first comes back
        // maximised, and only a second restore gives its normal size. Values other than 1 and 2
        // count as a restore.
        next = (next & Qt::WindowMinimized) ? (next & ~Qt::WindowMinimized) : (next & ~Qt::WindowMaximized);
    }
    w->setWindowState(next);
}

namespace {
class HideCounter : public QObject {
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            ++hides;
        }
        // Watches only: returning false lets the event go on to the widget.
        return false;
    }
};
}  // namespace

int HidesDuring(Window& window, const std::function<void()>& change) {
    detail::Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        // The change is run even when there is nothing to watch, so the caller can rely on its
        // effect.
        change();
        return 0;
    }
    HideCounter counter;
    QWidget* w = n->widget;
    w->installEventFilter(&counter);
    change();
    // The change may have destroyed the widget or put another in its place, so the old pointer is
    // used only while it is still the window's widget. The filter sits on the first widget alone;
    // hides of a replacement are not counted.
    if (n->widget == w) {
        w->removeEventFilter(&counter);
    }
    return counter.hides;
}

}  // namespace vorla::win::testing
