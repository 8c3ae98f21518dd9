// The toolkit application, the posted-message queue, the pump, timers on the layer's
// clock, the key and mouse filter, the keyboard state, cursors and beeps.
#include "platform/win/Application.h"
#include "platform/win/InputHold.h"
#include "platform/win/Keyboard.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <utility>

#include "platform/win/Clock.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "platform/win/TestProbe.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {
namespace {

constexpr QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 417);
constexpr QEvent::Type kReleaseHeldEvent = static_cast<QEvent::Type>(QEvent::User + 418);

struct TimerEntry {
    WindowHandle window = 0;
    unsigned id = 0;
    std::int64_t interval = 0;
    std::int64_t due = 0;
    std::uint64_t seq = 0;
};

struct InputFrame {
    bool pass = false;
};

class Dispatcher;

struct State {
    std::deque<Message> queue;
    bool wakePosted = false;
    bool quit = false;
    int quitCode = 0;
    std::vector<TimerEntry> timers;
    std::uint64_t timerSeq = 0;
    bool manualClock = false;
    std::int64_t manualNow = 0;
    std::int64_t manualStart = 0;  // manualNow when the manual clock was last switched on
    QElapsedTimer realClock;
    QTimer* realTimer = nullptr;
    Dispatcher* dispatcher = nullptr;
    std::vector<InputFrame> inputFrames;
    const QEvent* forwarding = nullptr;
    // Input given while a server call holds it (HoldInput): the widget it came to and a
    // copy of the event, delivered in order once the hold ends.
    WindowHandle holdKeeper = 0;
    std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
    bool releasePosted = false;
    const QEvent* replaying = nullptr;
    int settingWindowState = 0;  // the program itself changes a window's state
    std::array<std::uint8_t, 256> keyDown{};
    std::array<std::uint8_t, 256> keyToggled{};
    int waitCursor = 0;
    CursorShape shape = CursorShape::Arrow;
    int cursorShows = 0;
    unsigned lastBeep = 0;
    int beeps = 0;
    std::uint64_t dispatched = 0;
    bool composing = false;  // an input method shows pre-edit text
};

State& St() {
    static State s;
    return s;
}

bool DrainQueue();
void ReleaseHeldInput();
void RunDueTimers();
void ScheduleRealTimer();

class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == kWakeEvent) {
            St().wakePosted = false;
            DrainQueue();
            return true;
        }
        if (e->type() == kReleaseHeldEvent) {
            St().releasePosted = false;
            ReleaseHeldInput();
            return true;
        }
        return QObject::event(e);
    }
};

class InputFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override { return HandleInputEvent(receiver, event); }
};

bool DrainQueue() {
    auto& s = St();
    bool any = false;
    // Messages posted while draining wait for the next round, so a handler that posts to
    // itself cannot starve the toolkit's own events.
    std::size_t n = s.queue.size();
    while (n-- > 0 && !s.queue.empty()) {
        Message m = s.queue.front();
        s.queue.pop_front();
        any = true;
        ++s.dispatched;
        DispatchMessage(m);
    }
    return any;
}

std::int64_t RealNow() {
    auto& s = St();
    if (!s.realClock.isValid()) {
        s.realClock.start();
    }
    return s.realClock.elapsed();
}

void Deliver(const TimerEntry& t) {
    ++St().dispatched;
    DispatchMessage(Message{t.window, msg::Timer, t.id, 0, nullptr});
}

void RunDueTimers() {
    auto& s = St();
    if (s.manualClock) {
        return;
    }
    std::int64_t now = RealNow();
    // Collect first: handlers may set and kill timers.
    std::vector<std::pair<WindowHandle, unsigned>> due;
    for (auto& t : s.timers) {
        if (t.due <= now) {
            t.due = now + t.interval;
            due.emplace_back(t.window, t.id);
        }
    }
    for (const auto& entry : due) {
        // Plain names, not a structured binding: the lambda below captures them.
        const WindowHandle w = entry.first;
        const unsigned id = entry.second;
        // An earlier handler of this round may have killed the timer (or its window).
        bool live = std::any_of(s.timers.begin(), s.timers.end(),
                                [&](const TimerEntry& t) { return t.window == w && t.id == id; });
        if (live) {
            Deliver(TimerEntry{w, id, 0, 0, 0});
        }
    }
    ScheduleRealTimer();
}

void ScheduleRealTimer() {
    auto& s = St();
    if (s.manualClock || s.timers.empty() || QCoreApplication::instance() == nullptr) {
        if (s.realTimer != nullptr) {
            s.realTimer->stop();
        }
        return;
    }
    if (s.realTimer == nullptr) {
        s.realTimer = new QTimer(s.dispatcher);  // owned by the dispatcher object
        s.realTimer->setSingleShot(true);
        QObject::connect(s.realTimer, &QTimer::timeout, [] { RunDueTimers(); });
    }
    std::int64_t next = s.timers.front().due;
    for (auto& t : s.timers) {
        next = std::min(next, t.due);
    }
    std::int64_t wait = std::max<std::int64_t>(0, next - RealNow());
    s.realTimer->start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
}

unsigned VkFromQt(int key, Qt::KeyboardModifiers mods, const QString& text) {
    bool keypad = mods & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return vk::LetterA + static_cast<unsigned>(key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return (keypad ? vk::Numpad0 : vk::Digit0) + static_cast<unsigned>(key - Qt::Key_0);
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return vk::F1 + static_cast<unsigned>(key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Backspace: return vk::Back;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vk::Return;
        case Qt::Key_Shift: return vk::Shift;
        case Qt::Key_Control: return vk::Control;
        case Qt::Key_Alt: return vk::Menu;
        case Qt::Key_AltGr: return vk::RMenu;
        case Qt::Key_Pause: return vk::Pause;
        case Qt::Key_CapsLock: return vk::Capital;
        case Qt::Key_Escape: return vk::Escape;
        case Qt::Key_Space: return vk::Space;
        case Qt::Key_PageUp: return vk::Prior;
        case Qt::Key_PageDown: return vk::Next;
        case Qt::Key_End: return vk::End;
        case Qt::Key_Home: return vk::Home;
        case Qt::Key_Left: return vk::Left;
        case Qt::Key_Up: return vk::Up;
        case Qt::Key_Right: return vk::Right;
        case Qt::Key_Down: return vk::Down;
        case Qt::Key_Insert: return vk::Insert;
        case Qt::Key_Delete: return vk::Delete;
        case Qt::Key_Menu: return vk::Apps;
        case Qt::Key_NumLock: return vk::NumLock;
        case Qt::Key_ScrollLock: return vk::Scroll;
        case Qt::Key_Asterisk: return keypad ? vk::Multiply : 0xE5;
        case Qt::Key_Plus: return keypad ? vk::Add : 0xBB;
        case Qt::Key_Minus: return keypad ? vk::Subtract : 0xBD;
        case Qt::Key_Period: return keypad ? vk::Decimal : 0xBE;
        case Qt::Key_Slash: return keypad ? vk::Divide : 0xBF;
        case Qt::Key_Semicolon: return 0xBA;
        case Qt::Key_Equal: return 0xBB;
        case Qt::Key_Comma: return 0xBC;
        case Qt::Key_QuoteLeft: return 0xC0;
        case Qt::Key_BracketLeft: return 0xDB;
        case Qt::Key_Backslash: return 0xDC;
        case Qt::Key_BracketRight: return 0xDD;
        case Qt::Key_Apostrophe: return 0xDE;
        default: break;
    }
    // Any other key that types something still goes through the character path.
    return text.isEmpty() ? 0 : 0xE5;
}

void SyncModifiers(Qt::KeyboardModifiers mods) {
    auto& s = St();
    s.keyDown[vk::Shift] = (mods & Qt::ShiftModifier) ? 1 : 0;
    s.keyDown[vk::Control] = (mods & Qt::ControlModifier) ? 1 : 0;
    s.keyDown[vk::Menu] = (mods & Qt::AltModifier) ? 1 : 0;
}

std::u16string CharsFor(const QKeyEvent* ke, unsigned vkey) {
    Qt::KeyboardModifiers mods = ke->modifiers();
    bool ctrl = mods & Qt::ControlModifier;
    bool alt = mods & Qt::AltModifier;
    if (ctrl && !alt) {
        if (vkey >= vk::LetterA && vkey <= vk::LetterA + 25) {
            return std::u16string(1, static_cast<char16_t>(vkey - vk::LetterA + 1));
        }
        return {};
    }
    switch (vkey) {
        case vk::Back: return u"\b";
        case vk::Return: return u"\r";
        case vk::Escape: return u"\x1b";
        case vk::Tab: return u"\t";
        default: break;
    }
    std::u16string out;
    for (QChar c : ke->text()) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) {
            out.push_back(static_cast<char16_t>(c.unicode()));
        }
    }
    return out;
}

// A key that a window took ahead of its parents (ClaimKeyFromParents): the toolkit's
// event, so that the toolkit's handing of it up to the parents is refused.
bool g_claimAsked = false;
const void* g_claimedKey = nullptr;

// From the window up through parents (and owners of top-level windows); true consumes.
bool PreTranslateChain(Message& m) {
    DispatchScope scope(m);
    Native* n = Lookup(m.window);
    g_claimAsked = false;
    while (n != nullptr) {
        WindowHandle h = n->handle;
        Window* w = n->object;
        if (w != nullptr && w->PreTranslateMessage(m)) {
            g_claimAsked = false;
            return true;
        }
        if (g_claimAsked) {
            g_claimAsked = false;
            g_claimedKey = m.input;
            return false;  // to the window now; no parent sees it
        }
        n = Lookup(h);
        if (n == nullptr) {
            return true;  // the window went away while translating
        }
        if (n->parent != nullptr) {
            n = n->parent;
        } else {
            // On to the owner of a top-level window, unless the owner is disabled: a
            // window waiting for its modal dialog acts on none of the dialog's keys.
            n = n->owner;
            if (n != nullptr && (n->style & style::Disabled) != 0) {
                return false;
            }
        }
    }
    return false;
}

// Pre-translates and dispatches one input message; true when it was passed to the toolkit.
bool DispatchInput(Message& m, bool& consumed) {
    consumed = PreTranslateChain(m);
    if (consumed) {
        return false;
    }
    auto& s = St();
    s.inputFrames.push_back({});
    ++s.dispatched;
    DispatchMessage(m);
    bool pass = s.inputFrames.back().pass;
    s.inputFrames.pop_back();
    return pass;
}

bool HandleKey(QObject* receiver, QKeyEvent* ke, bool press) {
    Native* n = NativeFromWidget(receiver);
    if (n == nullptr || n->object == nullptr) {
        return false;
    }
    unsigned vkey = VkFromQt(ke->key(), ke->modifiers(), ke->text());
    if (vkey == 0) {
        return false;
    }
    auto& s = St();
    SyncModifiers(ke->modifiers());
    if (press) {
        if (!ke->isAutoRepeat() && (vkey == vk::Insert || vkey == vk::Capital || vkey == vk::NumLock)) {
            s.keyToggled[vkey] ^= 1;
        }
        s.keyDown[vkey & 0xFF] = 1;
    } else {
        s.keyDown[vkey & 0xFF] = 0;
    }
    bool alt = ke->modifiers() & Qt::AltModifier;
    unsigned id = press ? (alt ? msg::SysKeyDown : msg::KeyDown) : (alt ? msg::SysKeyUp : msg::KeyUp);
    // The PC scan code and the extended bit, as edits that read keys by position expect.
    const ScanCode scan = ScanCodeFromNative(ke->nativeScanCode(), vkey);
    if (ke->key() == Qt::Key_AltGr || (scan.code == 0x38 && scan.extended)) {
        s.keyDown[vk::RMenu] = press ? 1 : 0;
    }
    // Which Shift and which Ctrl, as some keys mean different things on either side.
    if (vkey == vk::Shift) {
        s.keyDown[scan.code == 0x36 ? vk::RShift : vk::LShift] = press ? 1 : 0;
    } else if (vkey == vk::Control) {
        s.keyDown[scan.extended ? vk::RControl : vk::LControl] = press ? 1 : 0;
    }
    LParam lp = 1 | (press ? 0 : (LParam{3} << 30)) | (static_cast<LParam>(scan.code & 0xFF) << 16) |
                (scan.extended ? (LParam{1} << 24) : 0);
    // The handlers may destroy the window: only its handle is used afterwards.
    const WindowHandle origin = n->handle;
    Message m{origin, id, vkey, lp, ke};
    // A key the focus widget leaves is handed by the toolkit to its parents, the same event
    // again. Its characters (and F1's help) went to the focus window at the first window of
    // ours on the way up: sent again here they would be typed once per level.
    QWidget* focus = QApplication::focusWidget();
    if (Native* f = focus == nullptr ? Lookup(FocusHandle()) : nullptr; f != nullptr) {
        focus = f->FocusWidget();  // no active window (off screen): the layer's own focus
    }
    const bool handedUp = focus != nullptr && receiver != focus && receiver->isWidgetType() &&
                          static_cast<QWidget*>(receiver)->isAncestorOf(focus) &&
                          NativeFromWidget(focus) != nullptr && NativeFromWidget(focus)->object != nullptr;
    if (!handedUp) {
        g_claimedKey = nullptr;
    } else if (g_claimedKey != nullptr && g_claimedKey == ke) {
        return true;  // the focus window took this key: its parents never hear of it
    }
    bool consumed = false;
    bool pass = DispatchInput(m, consumed);
    // The letter of an access key (Alt with a character, without Ctrl) reaches the windows
    // as a system character only: the toolkit's own edit would type it into its text.
    if (press && alt && !(ke->modifiers() & Qt::ControlModifier) && !ke->text().isEmpty() && ke->text()[0].isPrint()) {
        pass = false;
    }
    if (handedUp) {
        return !pass;
    }
    if (press && !consumed && vkey == vk::F1) {
        // F1 asks the focused window for help; unhandled, it goes up to the parents.
        WindowHandle target = FocusHandle() != 0 ? FocusHandle() : origin;
        if (Native* t = Lookup(target); t != nullptr && t->object != nullptr) {
            HelpInfo info;
            info.controlId = t->id;
            info.window = target;
            QPoint c = QCursor::pos();
            info.mouse = {c.x(), c.y()};
            t->object->Send(msg::Help, 0, reinterpret_cast<LParam>(&info));
        }
        return !pass;
    }
    if (press && !consumed) {
        for (char16_t c : CharsFor(ke, vkey)) {
            WindowHandle target = FocusHandle() != 0 ? FocusHandle() : origin;
            Message cm{target, alt ? msg::SysChar : msg::Char, c, 1, nullptr};
            if (!PreTranslateChain(cm)) {
                ++s.dispatched;
                DispatchMessage(cm);
            }
        }
    }
    return !pass;
}

WParam MouseKeys(Qt::MouseButtons b, Qt::KeyboardModifiers mods) {
    WParam w = 0;
    if (b & Qt::LeftButton) w |= 0x0001;
    if (b & Qt::RightButton) w |= 0x0002;
    if (mods & Qt::ShiftModifier) w |= 0x0004;
    if (mods & Qt::ControlModifier) w |= 0x0008;
    if (b & Qt::MiddleButton) w |= 0x0010;
    return w;
}

bool HandleMouse(QObject* receiver, QEvent* ev) {
    Native* n = NativeFromWidget(receiver);
    if (n == nullptr || n->object == nullptr) {
        return false;
    }
    Native* target = n;
    WindowHandle cap = CaptureHandle();
    if (cap != 0) {
        if (Native* c = Lookup(cap); c != nullptr && c->widget != nullptr) {
            target = c;
        }
    }
    if (target->widget == nullptr) {
        return false;
    }
    unsigned id = 0;
    WParam wp = 0;
    QPoint global;
    if (ev->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(ev);
        global = we->globalPosition().toPoint();
        id = msg::MouseWheel;
        wp = MouseKeys(we->buttons(), we->modifiers()) |
             MakeWParam(0, static_cast<unsigned>(static_cast<std::uint16_t>(we->angleDelta().y())));
    } else {
        auto* me = static_cast<QMouseEvent*>(ev);
        global = me->globalPosition().toPoint();
        bool left = me->button() == Qt::LeftButton;
        switch (ev->type()) {
            case QEvent::MouseButtonPress: id = left ? msg::LButtonDown : msg::RButtonDown; break;
            case QEvent::MouseButtonRelease: id = left ? msg::LButtonUp : msg::RButtonUp; break;
            case QEvent::MouseButtonDblClick: id = left ? msg::LButtonDblClk : msg::RButtonDblClk; break;
            default: id = msg::MouseMove; break;
        }
        if (me->button() != Qt::LeftButton && me->button() != Qt::RightButton && id != msg::MouseMove) {
            return false;
        }
        wp = MouseKeys(me->buttons(), me->modifiers());
    }
    QPoint local = target->widget->mapFromGlobal(global);
    if (id == msg::LButtonDown || id == msg::RButtonDown) {
        // The click first asks the window and its parents whether it activates.
        WindowHandle h = target->handle;
        LResult answer = target->object->Send(msg::MouseActivate, 0, MakeLParam(1, static_cast<int>(id)));
        target = Lookup(h);
        if (target == nullptr || target->widget == nullptr || answer == ma::ActivateAndEat ||
            answer == ma::NoActivateAndEat) {
            return true;
        }
    }
    Message m{target->handle, id, wp, MakeLParam(local.x(), local.y()), ev};
    bool consumed = false;
    bool pass = DispatchInput(m, consumed);
    // Input redirected to the capture window never reaches the widget under the pointer.
    return consumed || !pass || target != n;
}


// --- input held during a server call ---------------------------------------------------------

bool HoldActive() {
    const auto& s = St();
    return s.holdKeeper != 0 && CaptureHandle() == s.holdKeeper;
}

bool IsHeldKind(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

// A click on the keeper itself (the indicator's cancel) is never held.
bool OnKeeper(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick)
        return false;
    Native* keeper = Lookup(St().holdKeeper);
    if (keeper == nullptr || keeper->widget == nullptr || !keeper->widget->isVisible())
        return false;
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    return keeper->widget->rect().contains(keeper->widget->mapFromGlobal(global));
}

void PostReleaseHeld() {
    auto& s = St();
    if (s.releasePosted || s.dispatcher == nullptr)
        return;
    s.releasePosted = true;
    QCoreApplication::postEvent(s.dispatcher, new QEvent(kReleaseHeldEvent));
}

bool IsKeyKind(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

// Keeps a click while a hold is under way, and any input while earlier input still waits
// (what comes later must not pass it); true when it was kept. Keys typed during a call
// with nothing waiting go through as before: the circulation desk queues the codes a
// scanner sends while a loan waits, and a key needs no place on the screen that the call
// could change.
bool HoldIfNeeded(QObject* receiver, QEvent* event) {
    auto& s = St();
    if (event == s.replaying || !IsHeldKind(event->type()))
        return false;
    const bool active = HoldActive();
    if (active && OnKeeper(event))
        return false;
    if (s.held.empty() && (!active || IsKeyKind(event->type())))
        return false;
    s.held.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone()));
    if (!active)
        PostReleaseHeld();
    return true;
}

// Delivers what waited, in order, from the message loop; stops when a new hold begins
// (a click delivered here may start a server call of its own).
void ReleaseHeldInput() {
    auto& s = St();
    while (!s.held.empty() && !HoldActive()) {
        auto next = std::move(s.held.front());
        s.held.pop_front();
        if (next.first.isNull())
            continue;
        const QEvent* outer = s.replaying;
        s.replaying = next.second.get();
        QCoreApplication::sendEvent(next.first.data(), next.second.get());
        s.replaying = outer;
    }
}

// Whether `receiver` lies in a menu or a dialog of the toolkit's own (a message box, a file
// chooser) opened over one of the layer's windows. Such a window answers its keys and clicks
// itself: handed on to the window beneath, Enter on a box would also press that dialog's
// default button, and a menu's access letter would be typed into the focused field.
bool InToolkitWindow(const QObject* receiver) {
    for (const QObject* o = receiver; o != nullptr; o = o->parent()) {
        if (o->property("vorlaNative").isValid()) {
            return false;
        }
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow() &&
            (qobject_cast<const QMenu*>(o) != nullptr || qobject_cast<const QDialog*>(o) != nullptr)) {
            return true;
        }
    }
    return false;
}

bool IsInputKind(QEvent::Type type) {
    switch (type) {
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: return true;
        default: return false;
    }
}


// A screen's work area or resolution is a desktop metric: when one changes, or a screen
// comes or goes, every top-level window hears so as it would from the desktop (the
// setting change of the non-client metrics, 42), so that menus fit the screen again.
constexpr WParam kNonClientMetricsChanged = 42;

void TellTopLevelsTheMetricsChanged() {
    for (Window* top : TopLevelWindows()) top->Post(msg::SettingChange, kNonClientMetricsChanged, 0);
}

void WatchScreen(QScreen* screen) {
    QObject::connect(screen, &QScreen::availableGeometryChanged, screen, [] { TellTopLevelsTheMetricsChanged(); });
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, screen, [] { TellTopLevelsTheMetricsChanged(); });
}

void WatchScreens() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        return;
    }
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, app, [](QScreen* screen) {
        WatchScreen(screen);
        TellTopLevelsTheMetricsChanged();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, app, [](QScreen*) { TellTopLevelsTheMetricsChanged(); });
}

}  // namespace

bool HandleInputEvent(QObject* receiver, QEvent* event) {
    auto& s = St();
    if (event == s.forwarding || !receiver->isWidgetType()) {
        return false;
    }
    if (IsInputKind(event->type()) && InToolkitWindow(receiver)) {
        return false;
    }
    if (HoldIfNeeded(receiver, event)) {
        return true;
    }
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Keys in the layer's windows go through its filter as key presses; the
            // toolkit's own shortcuts (button mnemonics) never take them first.
            if (NativeFromWidget(receiver) != nullptr) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::InputMethod: {
            // Text an input method commits arrives as characters, so that edits see it as
            // typed text (limits, filters) and nothing reaches them around it.
            Native* n = NativeFromWidget(receiver);
            auto* ie = static_cast<QInputMethodEvent*>(event);
            if (n == nullptr || n->object == nullptr) {
                return false;
            }
            if (ie->commitString().isEmpty()) {
                // The first pre-edit text of a composition is told to the window once.
                const bool composing = !ie->preeditString().isEmpty();
                if (composing && !s.composing) {
                    s.composing = true;
                    const WindowHandle target = FocusHandle() != 0 ? FocusHandle() : n->handle;
                    Message sm{target, msg::ImeStartComposition, 0, 0, ie};
                    ++s.dispatched;
                    DispatchMessage(sm);
                } else if (!composing) {
                    s.composing = false;
                }
                return false;
            }
            s.composing = false;
            const WindowHandle origin = n->handle;  // n may go while the characters are handled
            for (QChar c : ie->commitString()) {
                WindowHandle target = FocusHandle() != 0 ? FocusHandle() : origin;
                // The event goes with each character, so that a control can tell committed
                // text from the characters of a key it has seen already.
                Message cm{target, msg::Char, c.unicode(), 1, ie};
                if (!PreTranslateChain(cm)) {
                    ++s.dispatched;
                    DispatchMessage(cm);
                }
            }
            return true;
        }
        case QEvent::KeyPress:
            return HandleKey(receiver, static_cast<QKeyEvent*>(event), true);
        case QEvent::KeyRelease:
            return HandleKey(receiver, static_cast<QKeyEvent*>(event), false);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return HandleMouse(receiver, event);
        case QEvent::FocusIn: {
            Native* n = NativeFromWidget(receiver);
            if (n != nullptr && n->handle != FocusHandle() && n->object != nullptr) {
                ChangeFocus(n);
            }
            return false;
        }
        case QEvent::Resize: {
            Native* n = NativeFromWidget(receiver);
            if (n != nullptr && n->widget == receiver && n->object != nullptr && !n->SendsOwnSize()) {
                QSize sz = n->widget->size();
                DispatchMessage(Message{n->handle, msg::Size, 0, MakeLParam(sz.width(), sz.height()), nullptr});
            }
            return false;
        }
        case QEvent::Hide: {
            // What was drawn outside a hidden window's paint is gone from the screen, as
            // when a window is hidden anywhere: its paint draws it all once it shows again.
            // The buffer of every hidden screen kept would hold a full picture of each.
            Native* n = NativeFromWidget(receiver);
            if (n != nullptr && n->widget == receiver && n->backBuffer && !n->backBuffer->paintingActive()) {
                n->backBuffer.reset();
            }
            return false;
        }
        case QEvent::Move: {
            Native* n = NativeFromWidget(receiver);
            if (n != nullptr && n->widget == receiver && n->object != nullptr) {
                QPoint p = n->widget->pos();
                DispatchMessage(Message{n->handle, msg::Move, 0, MakeLParam(p.x(), p.y()), nullptr});
            }
            return false;
        }
        case QEvent::Paint: {
            // A self-drawn control on a toolkit widget paints itself instead of the widget,
            // on screen and in pictures of the window alike.
            Native* n = NativeFromWidget(receiver);
            if (n == nullptr || !n->selfDrawn || n->widget != receiver || n->object == nullptr) {
                return false;
            }
            PaintNative(*n, *n->widget);
            return true;
        }
        case QEvent::WindowStateChange: {
            // A minimise, maximise or restore by the user or the window manager is offered
            // to the window as a system command: the window goes back to its state, and
            // the command's default handling carries the change out unless the window
            // refuses it.
            Native* n = NativeFromWidget(receiver);
            if (s.settingWindowState > 0 || n == nullptr || n->widget != receiver || n->object == nullptr ||
                !n->widget->isWindow()) {
                return false;
            }
            const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            const Qt::WindowStates now = n->widget->windowState();
            unsigned command = 0;
            if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized)) {
                command = sc::Minimize;
            } else if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized)) {
                command = sc::Restore;
            } else if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized)) {
                command = sc::Maximize;
            } else if ((before & Qt::WindowMaximized) && !(now & Qt::WindowMaximized)) {
                command = sc::Restore;
            }
            if (command == 0) {
                return false;
            }
            const WindowHandle h = n->handle;
            // Going back may move the focus; the command sees the window as it was.
            const WindowHandle focus = FocusHandle();
            SetWindowStateByProgram(n->widget, before);
            if (focus != 0 && FocusHandle() != focus) {
                if (Native* f = Lookup(focus); f != nullptr && f->object != nullptr) {
                    f->object->SetFocus();
                }
            }
            DispatchMessage(Message{h, msg::SysCommand, command, 0, nullptr});
            return true;
        }
        case QEvent::ActivationChange: {
            Native* n = NativeFromWidget(receiver);
            if (n == nullptr || n->widget != receiver || n->object == nullptr || !n->widget->isWindow()) {
                return false;
            }
            const WParam state = MakeWParam(n->widget->isActiveWindow() ? wa::Active : wa::Inactive,
                                            n->widget->isMinimized() ? 1 : 0);
            DispatchMessage(Message{n->handle, msg::Activate, state, 0, nullptr});
            return false;
        }
        case QEvent::Close: {
            Native* n = NativeFromWidget(receiver);
            if (n != nullptr && n->widget == receiver && n->object != nullptr) {
                event->ignore();
                DispatchMessage(Message{n->handle, msg::Close, 0, 0, nullptr});
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void SetTopLevelFlags(QWidget* widget, Qt::WindowFlags flags) {
    if (widget == nullptr || widget->windowFlags() == flags) {
        return;
    }
    QWindow* native = widget->windowHandle();
    const bool sameType = ((widget->windowFlags() ^ flags) & Qt::WindowType_Mask) == 0;
    if (widget->isWindow() && native != nullptr && sameType) {
        // The toolkit's own road (setWindowFlags) hides a shown window and shows it
        // again: an unmap and a withdrawal that a window manager may act on after the
        // new map, and then lets the window go. The hints of the native window change
        // in place instead, and the window manager takes them while it stays mapped.
        widget->overrideWindowFlags(flags);
        native->setFlags(flags);
        KeepMaximizeLock(widget);
        return;
    }
    widget->setWindowFlags(flags);
    KeepMaximizeLock(widget);
}

void SetWindowStateByProgram(QWidget* widget, Qt::WindowStates state) {
    if (widget == nullptr || widget->windowState() == state) {
        return;
    }
    auto& s = St();
    ++s.settingWindowState;
    widget->setWindowState(state);
    --s.settingWindowState;
}

void ClaimKeyAhead() {
    g_claimAsked = true;
}

void MarkInputPassThrough() {
    auto& s = St();
    if (!s.inputFrames.empty()) {
        s.inputFrames.back().pass = true;
    }
}

// Delivers an event straight to a widget, past the layer's filter.
void SendPastFilter(QObject* receiver, QEvent* event) {
    auto& s = St();
    const QEvent* before = s.forwarding;
    s.forwarding = event;
    QCoreApplication::sendEvent(receiver, event);
    s.forwarding = before;
}

void PostToQueue(const Message& m) {
    St().queue.push_back(m);
    WakeUp();
}

void WakeUp() {
    auto& s = St();
    if (!s.wakePosted && s.dispatcher != nullptr) {
        s.wakePosted = true;
        QCoreApplication::postEvent(s.dispatcher, new QEvent(kWakeEvent));  // owned by Qt's queue
    }
}

bool SetTimerFor(WindowHandle h, unsigned id, unsigned ms) {
    auto& s = St();
    std::int64_t interval = std::max<std::int64_t>(10, ms);
    std::int64_t now = ClockNow();
    for (auto& t : s.timers) {
        if (t.window == h && t.id == id) {
            t.interval = interval;
            t.due = now + interval;
            ScheduleRealTimer();
            return true;
        }
    }
    s.timers.push_back({h, id, interval, now + interval, ++s.timerSeq});
    ScheduleRealTimer();
    return true;
}

bool KillTimerFor(WindowHandle h, unsigned id) {
    auto& v = St().timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const TimerEntry& t) { return t.window == h && t.id == id; });
    if (it == v.end()) {
        return false;
    }
    v.erase(it);
    return true;
}

void KillTimersOf(WindowHandle h) {
    auto& v = St().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const TimerEntry& t) { return t.window == h; }), v.end());
}

std::uint64_t DispatchCount() { return St().dispatched; }

}  // namespace detail

void ClaimKeyFromParents() {
    detail::ClaimKeyAhead();
}

using detail::St;

bool SetApplicationIcon(const std::vector<std::string>& files) {
    EnsureApplication();
    QIcon icon;
    for (const std::string& file : files) {
        const QImage image = detail::ReadImageFile(file);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon.isNull())
        return false;
    QApplication::setWindowIcon(icon);
    return true;
}

int ApplicationIconSizes() {
    return static_cast<int>(QApplication::windowIcon().availableSizes().size());
}

void EnsureApplication() {
    auto& s = St();
    if (QCoreApplication::instance() == nullptr) {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
            std::getenv("QT_QPA_PLATFORM") == nullptr) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "vorla";
        static char* argv[] = {name, nullptr};
        // Lives as long as the process.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    if (s.dispatcher == nullptr) {
        s.dispatcher = new detail::Dispatcher;  // process lifetime
        static detail::InputFilter filter;
        QCoreApplication::instance()->installEventFilter(&filter);
        detail::WatchScreens();
        s.realClock.start();
        StartTestProbeFromEnvironment();
    }
}

bool PumpWaitingMessages() {
    EnsureApplication();
    auto& s = St();
    std::uint64_t before = s.dispatched;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    detail::DrainQueue();
    detail::RunDueTimers();
    if (!detail::InDispatch()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return s.dispatched != before;
}

int RunMessageLoop() {
    EnsureApplication();
    auto& s = St();
    while (!s.quit) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        detail::DrainQueue();
        if (!detail::InDispatch()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    s.quit = false;
    return s.quitCode;
}

void PostQuit(int code) {
    auto& s = St();
    s.quit = true;
    s.quitCode = code;
    detail::WakeUp();
}

bool QuitRequested() { return St().quit; }

void BeginWaitCursor() {
    auto& s = St();
    if (s.waitCursor++ == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        s.shape = CursorShape::Wait;
    }
}

void EndWaitCursor() {
    auto& s = St();
    if (s.waitCursor == 0) {
        return;
    }
    if (--s.waitCursor == 0 && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::restoreOverrideCursor();
        s.shape = CursorShape::Arrow;
    }
}

int WaitCursorDepth() { return St().waitCursor; }

void SetCursorShape(CursorShape shape) {
    auto& s = St();
    s.shape = shape;
    if (s.waitCursor > 0 && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::changeOverrideCursor(shape == CursorShape::Wait ? Qt::WaitCursor : Qt::ArrowCursor);
    }
}

CursorShape CurrentCursorShape() { return St().shape; }

void ShowMouseCursor() {
    ++St().cursorShows;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    while (QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::BlankCursor) {
        QApplication::restoreOverrideCursor();
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::BlankCursor) {
            w->unsetCursor();
        }
    }
}

int MouseCursorShowCount() { return St().cursorShows; }

void MessageBeep(unsigned type) {
    auto& s = St();
    s.lastBeep = type;
    ++s.beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

unsigned LastBeepType() { return St().lastBeep; }
int BeepCount() { return St().beeps; }

bool PlayWaveFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (path.empty() || !f.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return false;
    }
    // No sound output is available to the layer: the file was not played.
    return false;
}

short GetKeyState(unsigned virtualKey) {
    auto& s = St();
    unsigned k = virtualKey & 0xFF;
    short v = 0;
    if (s.keyDown[k]) {
        v = static_cast<short>(0x8000);
    }
    if (s.keyToggled[k]) {
        v = static_cast<short>(v | 1);
    }
    return v;
}

unsigned CurrentModifiers() {
    unsigned m = 0;
    if (GetKeyState(vk::Shift) < 0) m |= mod::Shift;
    if (GetKeyState(vk::Control) < 0) m |= mod::Control;
    if (GetKeyState(vk::Menu) < 0) m |= mod::Alt;
    return m;
}

void SetKeyState(unsigned virtualKey, bool down, bool toggled) {
    auto& s = St();
    s.keyDown[virtualKey & 0xFF] = down ? 1 : 0;
    s.keyToggled[virtualKey & 0xFF] = toggled ? 1 : 0;
}

std::int64_t ClockNow() {
    auto& s = St();
    return s.manualClock ? s.manualNow : detail::RealNow();
}

void UseManualClock(bool manual) {
    auto& s = St();
    if (manual == s.manualClock) {
        return;
    }
    std::int64_t now = ClockNow();
    s.manualClock = manual;
    std::int64_t then = ClockNow();
    if (!manual) {
        for (auto& t : s.timers) {
            t.due += then - now;
        }
    } else {
        s.manualNow = now;
        s.manualStart = now;
    }
    detail::ScheduleRealTimer();
}

bool IsManualClock() { return St().manualClock; }

std::int64_t ManualClockStart() { return St().manualStart; }

void AdvanceClock(std::int64_t milliseconds) {
    auto& s = St();
    if (!s.manualClock || milliseconds < 0) {
        return;
    }
    std::int64_t target = s.manualNow + milliseconds;
    for (;;) {
        const detail::TimerEntry* next = nullptr;
        for (auto& t : s.timers) {
            if (t.due <= target && (next == nullptr || t.due < next->due || (t.due == next->due && t.seq < next->seq))) {
                next = &t;
            }
        }
        if (next == nullptr) {
            break;
        }
        detail::TimerEntry fire = *next;
        s.manualNow = std::max(s.manualNow, fire.due);
        for (auto& t : s.timers) {
            if (t.window == fire.window && t.id == fire.id) {
                t.due = fire.due + fire.interval;
            }
        }
        detail::Deliver(fire);
    }
    s.manualNow = target;
}

int ActiveTimerCount() { return static_cast<int>(St().timers.size()); }

void HoldInput(WindowHandle keeper) {
    auto& s = detail::St();
    s.holdKeeper = keeper;
    if (keeper == 0 && !s.held.empty()) {
        detail::PostReleaseHeld();
    }
}

int HeldInputCount() { return static_cast<int>(detail::St().held.size()); }

}  // namespace vorla::win
