// A top-level window locked to fill its screen's work area. The window manager is told
// that it may not maximise, restore, move or size the window: a window it keeps in its
// maximised state it would also offer to restore (the caption's button, the window
// menu, a double click on the title), so the locked window stands in the normal state
// at the work area's size, and the window manager's functions say no more than close
// (and minimise where its caption has that box).
#include "platform/win/MaximizeLock.h"

#include <cstdint>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/win/FormsSupport.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

#if defined(VORLA_HAVE_XCB)
#include <cstdlib>

#include <xcb/xcb.h>
#endif

namespace vorla::win {
namespace {

constexpr const char* kLocked = "vorlaMaximizeLocked";
constexpr const char* kKept = "vorlaMaximizeKeeper";

QWidget* WidgetOf(const Window& window) {
    detail::Native* n = window.NativeWindow();
    return n != nullptr ? n->widget.data() : nullptr;
}

bool Locked(const QWidget* w) { return w != nullptr && w->isWindow() && w->property(kLocked).toBool(); }

// The caption of a locked window: its title, window menu and close box, and the
// minimise box when it has one; no maximise box.
Qt::WindowFlags LockedFlags(const QWidget* w) {
    Qt::WindowFlags flags = w->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags &= ~Qt::WindowMaximizeButtonHint;
    if (w->property("vorlaNoMinimizeBox").toBool())
        flags &= ~Qt::WindowMinimizeButtonHint;
    return flags;
}

// The window manager's functions and decorations of a locked window (the toolkit always
// grants moving and sizing when it names functions at all).
void TellWindowManager(QWidget* w) {
#if defined(VORLA_HAVE_XCB)
    if (QGuiApplication::platformName() != QLatin1String("xcb") || w->windowHandle() == nullptr)
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
    if (c == nullptr)
        return;
    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr)
        return;
    constexpr std::uint32_t kFunctions = 1u, kDecorations = 2u;
    constexpr std::uint32_t kFuncMinimize = 8u, kFuncClose = 32u;
    constexpr std::uint32_t kDecorBorder = 2u, kDecorTitle = 8u, kDecorMenu = 16u, kDecorMinimize = 32u;
    const bool minimizeBox = (w->windowFlags() & Qt::WindowMinimizeButtonHint) != 0;
    // (Minimising stays where the caption has its box, as the toolkit would say.)
    const std::uint32_t hints[5] = {kFunctions | kDecorations, (minimizeBox ? kFuncMinimize : 0u) | kFuncClose,
                                    kDecorBorder | kDecorTitle | kDecorMenu | (minimizeBox ? kDecorMinimize : 0u),
                                    0u, 0u};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), atom->atom, atom->atom,
                        32, 5, hints);
    xcb_flush(c);
    std::free(atom);
#else
    (void)w;
#endif
}

// Puts the window's frame over the work area of its screen. The frame's margins are
// known once the window manager has taken the window; until then the window fills the
// work area with its client part.
// True when it had to place the window.
bool Fill(QWidget* w) {
    if (w->isMinimized())
        return false;
    QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    const QRect area = screen->availableGeometry();
    const QMargins m = w->windowHandle() != nullptr ? w->windowHandle()->frameMargins() : QMargins();
    const QRect client = area.marginsRemoved(m);
    if (w->geometry() == client)
        return false;
    w->setGeometry(client);
    return true;
}

// Keeps a locked window over the work area: once the window manager has framed it (its
// frame's margins are known when it first draws), and after anything moved or sized it.
// The window is placed again after the event, never inside its drawing.
class LockKeeper : public QObject {
  public:
    explicit LockKeeper(QWidget* w) : QObject(w), widget_(w) { w->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || !Locked(widget_))
            return false;
        switch (event->type()) {
            case QEvent::WinIdChange:
            case QEvent::Show:
            case QEvent::ScreenChangeInternal:
                TellWindowManager(widget_);
                tries_ = 0;
                [[fallthrough]];
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::WindowActivate: FillSoon(); break;
            default: break;
        }
        return false;
    }

  private:
    // A window manager that keeps giving the window another place than the work area is
    // let be after a few tries, until the window is shown again or changes screens.
    void FillSoon() {
        if (pending_ || tries_ > kTries)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (widget_ == nullptr || !Locked(widget_))
                return;
            tries_ = Fill(widget_) ? tries_ + 1 : 0;
        });
    }

    static constexpr int kTries = 8;
    QPointer<QWidget> widget_;
    bool pending_ = false;
    int tries_ = 0;
};

}  // namespace

namespace detail {

void KeepMaximizeLock(QWidget* widget) {
    if (!Locked(widget))
        return;
    const Qt::WindowFlags flags = LockedFlags(widget);
    if (widget->windowFlags() != flags) {
        // (Back here once the flags are set.)
        SetTopLevelFlags(widget, flags);
        return;
    }
    TellWindowManager(widget);
}

}  // namespace detail

void SetMaximizeLock(Window& window, bool on) {
    QWidget* w = WidgetOf(window);
    if (w == nullptr || !w->isWindow() || Locked(w) == on)
        return;
    w->setProperty(kLocked, on);
    if (on) {
        // (The keeper has no meta-object of its own to be found by: the window says it has one.)
        if (!w->property(kKept).toBool()) {
            new LockKeeper(w);  // owned by the window
            w->setProperty(kKept, true);
        }
        detail::SetWindowStateByProgram(w, w->windowState() & ~Qt::WindowMaximized);
        detail::KeepMaximizeLock(w);
        Fill(w);
        return;
    }
    Qt::WindowFlags flags = w->windowFlags() | Qt::WindowMaximizeButtonHint;
    detail::SetTopLevelFlags(w, flags);
    detail::SetWindowStateByProgram(w, w->windowState() | Qt::WindowMaximized);
}

bool IsMaximizeLocked(const Window& window) { return Locked(WidgetOf(window)); }

namespace detail {

bool FillIfMaximizeLocked(QWidget* widget) {
    if (!Locked(widget))
        return false;
    Fill(widget);
    return true;
}

}  // namespace detail

}  // namespace vorla::win
