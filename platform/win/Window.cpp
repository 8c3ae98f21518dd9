// Windows, handles, dispatch and the deferred release of destroyed windows.
#include "platform/win/Window.h"
#include "platform/win/WindowClasses.h"

#include <malloc.h>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Splitter.h"
#include <QAbstractScrollArea>
#include <QScrollBar>
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {

namespace {

// The state shared by the windows of the user-interface thread. Windows refer to each other by
// handle where one may outlive the other: a handle whose window is gone finds nothing, while a
// kept pointer would dangle.
struct Registry {
    // Owns the living natives. Each sits in its own allocation, so raw pointers to it stay good
    // while the table grows.
    std::unordered_map<WindowHandle, std::unique_ptr<Native>> natives;
    std::vector<Native*> topLevels;  // creation order
    // Counts up from 1 and never takes a number back, so 0 can stand for "no window" and an old
    // handle does not come to mean a newer window.
    WindowHandle next = 1;
    // Destroyed natives and layer-owned objects wait in these two lists until no dispatch or tree
    // walk is running.
    std::vector<std::unique_ptr<Native>> pendingNatives;
    std::vector<std::unique_ptr<Window>> pendingObjects;
    // A stack: a handler that sends another message puts it on top, and the outer message is
    // current again when the inner one returns.
    std::vector<const Message*> current;
    // The number of open DispatchScope and DeferRelease objects. Only the step back to 0 releases
    // what is pending.
    int depth = 0;
    WindowHandle focus = 0;
    WindowHandle capture = 0;
    Window* mainWindow = nullptr;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, WindowClassInfo, std::less<>> classes;
};

Registry& Reg() {
    static Registry r;
    return r;
}

void ReleasePending() {
    auto& r = Reg();
    // Releasing an object may destroy more windows (and come back here): the outermost
    // call loops until nothing is left.
    static bool releasing = false;
    if (releasing) {
        return;
    }
    releasing = true;
    // Lowers the flag on every way out of the function. Were it left raised, nothing pending would
    // be released again.
    struct Reset {
        ~Reset() { releasing = false; }
    } reset;
    while (!r.pendingObjects.empty() || !r.pendingNatives.empty()) {
        // The lists are moved out before they are emptied, because a destructor may add to the
        // pending lists while this one is being cleared. What it adds is picked up by the next
        // round.
        auto objects = std::move(r.pendingObjects);
        r.pendingObjects.clear();
        auto natives = std::move(r.pendingNatives);
        r.pendingNatives.clear();
        // Objects go before natives, so a native is still in memory while the destructors of this
        // round's objects run.
        objects.clear();
        natives.clear();
    }
}

// Keeps destroyed natives and layer-owned objects alive while a tree walk still holds
// pointers to them (children, owned windows, the old and new focus); they go when the
// outermost scope or dispatch ends.
class DeferRelease {
public:
    DeferRelease() { ++Reg().depth; }
    ~DeferRelease() {
        if (--Reg().depth == 0) {
            ReleasePending();
        }
    }
    DeferRelease(const DeferRelease&) = delete;
    DeferRelease& operator=(const DeferRelease&) = delete;
};

}  // namespace

// Keeps the address of the message and not a copy, so the message must live at least as long as
// the scope.
DispatchScope::DispatchScope(const Message& m) {
    auto& r = Reg();
    ++r.depth;
    r.current.push_back(&m);
}

DispatchScope::~DispatchScope() {
    auto& r = Reg();
    r.current.pop_back();
    if (--r.depth == 0) {
        ReleasePending();
    }
}

Native* Lookup(WindowHandle h) {
    auto& r = Reg();
    auto it = r.natives.find(h);
    return it == r.natives.end() ? nullptr : it->second.get();
}

// Gives the native its handle and takes ownership. From here on Lookup finds it, although it has
// neither a widget nor an object yet.
Native* Adopt(std::unique_ptr<Native> n) {
    auto& r = Reg();
    n->handle = r.next++;
    Native* raw = n.get();
    r.natives.emplace(raw->handle, std::move(n));
    return raw;
}

bool InDispatch() { return Reg().depth > 0; }

LResult DispatchMessage(const Message& m) {
    Native* n = Lookup(m.window);
    // A window being destroyed still hears its Destroy message and nothing else. A send to a
    // handle that is gone, or to a native without an object, gives 0.
    if (n == nullptr || n->object == nullptr || (n->destroying && m.id != msg::Destroy)) {
        return 0;
    }
    DispatchScope guard(m);
    return WindowAccess::Proc(*n->object, m);
}

const Message* CurrentMessage() {
    auto& r = Reg();
    return r.current.empty() ? nullptr : r.current.back();
}

// Notes the focus without telling any window; ChangeFocus is the way that sends the messages.
void SetFocusHandle(WindowHandle h) { Reg().focus = h; }
WindowHandle FocusHandle() { return Reg().focus; }

namespace {

// The splitters round a window, each with its pane the window lies in.
std::vector<std::pair<WindowHandle, WindowHandle>> SplitterPanesOf(WindowHandle h) {
    std::vector<std::pair<WindowHandle, WindowHandle>> panes;
    Native* child = Lookup(h);
    // `child` trails one step behind `up`, so at a splitter it is the direct child on the path,
    // which is the pane. For an edit in a panel in splitter S the result is the pair (S, panel);
    // nested splitters give one pair each.
    for (Native* up = child != nullptr ? child->parent : nullptr; up != nullptr; child = up, up = up->parent) {
        if (!up->destroying && dynamic_cast<Splitter*>(up->object) != nullptr) {
            panes.emplace_back(up->handle, child->handle);
        }
    }
    return panes;
}

// A splitter may mark the pane that has the keyboard (a highlight round it): one whose
// pane with the keyboard changed (or that the keyboard entered or left) draws again.
void RedrawSplittersAround(WindowHandle old, WindowHandle now) {
    const auto before = SplitterPanesOf(old);
    const auto after = SplitterPanesOf(now);
    // A pair found on one side only means that splitter's focused pane changed. From pane A to
    // pane B of S, (S, A) and (S, B) both differ and S is redrawn; a move within A leaves the pair
    // equal and nothing is drawn. Two updates of one widget are merged into one paint.
    const auto redraw = [](const auto& mine, const auto& other) {
        for (const auto& pane : mine) {
            if (std::find(other.begin(), other.end(), pane) == other.end()) {
                if (Native* n = Lookup(pane.first); n != nullptr && !n->destroying && n->widget != nullptr) {
                    n->widget->update();
                }
            }
        }
    };
    redraw(before, after);
    redraw(after, before);
}

}  // namespace

// Moves the keyboard focus and tells both windows and their parents.
void ChangeFocus(Native* to) {
    auto& r = Reg();
    WindowHandle old = r.focus;
    WindowHandle now = to ? to->handle : 0;
    // Setting the focus where it already is sends nothing, so handlers do not see a loss and gain
    // that did not happen.
    if (old == now) {
        return;
    }
    // The handlers below may destroy either window.
    DeferRelease keep;
    // Stored before anyone is told, so a KillFocus handler that asks for the focus gets the new
    // window, and one that moves the focus again is noticed below.
    r.focus = now;
    if (Native* o = Lookup(old); o != nullptr && !o->destroying) {
        Message m{old, msg::KillFocus, now, 0, nullptr};
        DispatchMessage(m);
        int code = o->FocusNotification(false);
        // A negative code means this control has nothing to report. The other tests are made after
        // KillFocus because its handler may have destroyed the control or its parent; `keep` makes
        // reading `o` still possible.
        if (code >= 0 && !o->destroying && o->parent != nullptr && o->parent->object != nullptr &&
            o->object != nullptr) {
            o->parent->object->SendCommand(o->id, code, o->object);
        }
    }
    RedrawSplittersAround(old, now);
    // A KillFocus handler or the old parent may have set another focus. That inner call has
    // already told its windows, so going on here would announce a focus that no longer holds.
    if (to != nullptr && (to->destroying || r.focus != now)) {
        return;  // gone, or the focus moved on meanwhile
    }
    if (to != nullptr) {
        if (to->widget != nullptr) {
            // The widget that takes the keys may be a different one from the window's own, and
            // there may be none.
            QWidget* fw = to->FocusWidget();
            if (fw != nullptr) {
                fw->setFocus(Qt::OtherFocusReason);
            }
        }
        Message m{now, msg::SetFocus, old, 0, nullptr};
        DispatchMessage(m);
        // The SetFocus handler may have destroyed the window. Its handle then finds nothing, and
        // the parent is not told of a control that is gone.
        if (Lookup(now) == to) {
            int code = to->FocusNotification(true);
            if (code >= 0 && to->parent != nullptr && to->parent->object != nullptr && to->object != nullptr) {
                to->parent->object->SendCommand(to->id, code, to->object);
            }
        }
    }
}

namespace {

// A top-level window that goes frees what its widgets held once its deletion, deferred
// to the event loop, is done; the allocator keeps such memory (freed in pieces between
// blocks still in use, and in the pools of worker threads that ended), so a program
// working through its screens for hours would keep the most it ever held. A while after
// the last of a burst of windows went, the free pages go back to the system.
void ReturnFreedMemorySoon() {
    // A burst of windows shares one timer, started by the first of them: ten windows closed within
    // 250 ms lead to one trim. Without an application object there is no event loop to fire the
    // timer, so nothing is started.
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr) {
        return;
    }
    pending = true;
    QTimer::singleShot(250, [] {
        pending = false;
        ::malloc_trim(0);
    });
}

}  // namespace

// Takes a window down with its children and the windows it owns: Destroy message, children, owned
// windows, links, widget, object. The destructor of Window passes false for `tellObject`, as its
// object can no longer take messages. A second call for the same window returns at once.
void DestroyNative(Native* n, bool tellObject) {
    if (n == nullptr || n->destroying) {
        return;
    }
    // Set before any handler runs, so a Destroy handler that destroys its own window again does
    // not start a second round, and DispatchMessage lets no other message through.
    n->destroying = true;
    auto& r = Reg();
    // Handlers of the Destroy messages below may destroy siblings and owned windows
    // that the loops still hold.
    DeferRelease keep;
    // Timers are stopped first, so none is left behind for a handle that is about to disappear.
    KillTimersOf(n->handle);
    if (tellObject && n->object != nullptr) {
        Message m{n->handle, msg::Destroy, 0, 0, nullptr};
        DispatchMessage(m);
    }
    // A copy, since each child removes itself from the parent's list while it is destroyed. A
    // child that an earlier handler already destroyed is still in the copy; `keep` holds its
    // memory and its flag makes the call return.
    auto kids = n->children;
    for (Native* c : kids) {
        DestroyNative(c, true);
    }
    // Top-level windows this one owns go with it.
    auto owned = r.topLevels;
    // Copied for the same reason as the children. Owned windows are top-level ones with an owner
    // and no parent, so the loop over the children does not reach them.
    for (Native* t : owned) {
        if (t->owner == n) {
            DestroyNative(t, true);
        }
    }
    if (n->parent != nullptr) {
        auto& v = n->parent->children;
        v.erase(std::remove(v.begin(), v.end(), n), v.end());
    } else {
        r.topLevels.erase(std::remove(r.topLevels.begin(), r.topLevels.end(), n), r.topLevels.end());
    }
    // Focus and capture are cleared without a message to this window, which would not take one any
    // more.
    if (r.focus == n->handle) {
        r.focus = 0;
    }
    if (r.capture == n->handle) {
        r.capture = 0;
    }
    if (n->widget != nullptr) {
        QWidget* w = n->widget;
        // Removes the pointer to the native from the widget. The widget lives on until the event
        // loop deletes it, and must not lead anyone to freed memory in that time.
        w->setProperty("vorlaNative", QVariant());
        w->disconnect();
        w->hide();
        // Deletion is left to the event loop because this may run inside one of the widget's own
        // event handlers.
        if (n->parent == nullptr) {
            w->deleteLater();
            ReturnFreedMemorySoon();
        } else if (n->parent->destroying && n->parent->widget != nullptr) {
            // Goes with its parent's widget.
        } else {
            // The parent stays, so the widget is taken out of it at once; otherwise it would
            // remain among the parent's children until the loop deletes it.
            w->setParent(nullptr);
            w->deleteLater();
        }
        n->widget = nullptr;
    }
    Window* obj = n->object;
    n->object = nullptr;
    // The native leaves the table before the object is told of the end, so from here its handle
    // finds nothing. Its memory moves to `holder` and then to the pending list, because callers
    // further up may still hold the pointer.
    auto it = r.natives.find(n->handle);
    std::unique_ptr<Native> holder;
    if (it != r.natives.end()) {
        holder = std::move(it->second);
        r.natives.erase(it);
    }
    if (obj != nullptr) {
        WindowAccess::Unbind(*obj);
        if (r.mainWindow == obj) {
            r.mainWindow = nullptr;
        }
        WindowAccess::FinalRelease(*obj);
        if (WindowAccess::LayerOwned(*obj)) {
            // Only objects the layer made are deleted by the layer. An object owned by the program
            // is left unbound, and its owner deletes it.
            r.pendingObjects.emplace_back(obj);
        }
    }
    if (holder) {
        r.pendingNatives.push_back(std::move(holder));
    }
}

void AddTopLevel(Native* n) { Reg().topLevels.push_back(n); }
const std::vector<Native*>& TopLevelNatives() { return Reg().topLevels; }

WindowHandle CaptureHandle() { return Reg().capture; }

std::u16string WideFromUtf8(std::string_view s) {
    // The length is passed on, so the view needs no terminating zero. Bytes that are not valid
    // UTF-8 become replacement characters.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toStdU16String();
}
std::string Utf8FromWide(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

// The pointer leads into the table. It stays good while other classes are registered and ends when
// EraseClass removes this one.
const WindowClassInfo* FindClass(std::string_view name) {
    auto& c = Reg().classes;
    auto it = c.find(name);
    return it == c.end() ? nullptr : &it->second;
}

bool EraseClass(std::string_view name) {
    auto& c = Reg().classes;
    auto it = c.find(name);
    if (it == c.end()) return false;
    c.erase(it);
    return true;
}

}  // namespace detail

using detail::Native;
using detail::Reg;

Window::Window() = default;

Window::~Window() {
    if (native_ != nullptr) {
        // The object is going: the native window loses its object first, so no message
        // reaches a half-destroyed object.
        Native* n = native_;
        n->object = nullptr;
        native_ = nullptr;
        // Children and owned windows still get their Destroy messages; only this object is left
        // out.
        detail::DestroyNative(n, false);
    }
}

// Links object and native both ways. It does not undo an older link of the native: Attach cuts
// that one first.
void Window::BindNative(Native* n) {
    native_ = n;
    handle_ = n->handle;
    n->object = this;
}

// Builds the native, places it in the tree, makes its widget and then sends Create. It fails for
// an object that already has a window, a parent without one, a class MakeNative knows nothing of,
// or a Create handler that returns -1.
bool Window::Create(std::string_view className, std::string_view text, std::uint32_t style, const Rect& rect,
                    Window* parent, int id, std::uint32_t exStyle) {
    EnsureApplication();
    if (native_ != nullptr || (parent != nullptr && parent->native_ == nullptr)) {
        return false;
    }
    auto made = detail::MakeNative(className);
    if (!made) {
        return false;
    }
    made->id = id;
    made->style = style;
    made->exStyle = exStyle;
    Native* n = detail::Adopt(std::move(made));
    // A parent without the Child style becomes the owner: the new window is then a top-level one
    // that goes when its owner goes, but is not among its children.
    bool child = (style & style::Child) != 0 && parent != nullptr;
    if (child) {
        n->parent = parent->native_;
        parent->native_->children.push_back(n);
    } else {
        n->owner = parent != nullptr ? parent->native_ : nullptr;
        detail::AddTopLevel(n);
    }
    // Bound before the widget exists, so that the object can take whatever messages the steps
    // below send.
    BindNative(n);
    QWidget* parentWidget = child ? parent->native_->ContainerWidget() : nullptr;
    QWidget* w = n->MakeWidget(parentWidget);
    if (!child) {
        // A top-level window without a caption bar is drawn without a frame.
        Qt::WindowFlags flags = n->owner != nullptr ? Qt::Dialog : Qt::Window;
        // All bits of the caption mask have to be set; a style with only some of them counts as
        // having no caption.
        if ((style & style::Caption) != style::Caption) {
            flags |= Qt::FramelessWindowHint;
        }
        if ((exStyle & style::ExTopmost) != 0) {
            flags |= Qt::WindowStaysOnTopHint;
        }
        if (n->owner != nullptr && n->owner->widget != nullptr) {
            // The widget hangs under the owner's top-level widget, even when the owner is itself a
            // child window. Parent and flags are set together because setting the parent alone
            // would reset the window flags.
            w->setParent(n->owner->widget->window(), flags);
        } else {
            w->setWindowFlags(flags);
        }
    }
    n->widget = w;
    w->setProperty("vorlaNative", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(n)));
    detail::PrepareWidget(w);
    ApplyWindowClassLook(*this);
    // A control with a height of its own takes the smaller of the two: an own height of 24 in a
    // rectangle 200 high gives 24, in one 10 high it gives 10. An own height of 0 means the
    // rectangle decides.
    int height = n->OwnHeight() > 0 ? std::min(n->OwnHeight(), rect.Height()) : rect.Height();
    w->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, height));
    n->SetText(detail::WideFromUtf8(text));
    n->ApplyStyle();
    // Sent last, when widget, text and style are in place, so the handler can use the window and
    // create children in it.
    if (Send(msg::Create) == -1) {
        Destroy();
        return false;
    }
    // The Create handler may have destroyed the window without returning -1, so the answer is read
    // from the binding.
    return native_ != nullptr;
}

// Puts this object in charge of a child window that already exists, in place of the object the
// layer made for it. It fails when this object already has a window, when no living child has the
// id, or when the child belongs to another object of the program.
bool Window::Attach(Window& parent, int id) {
    if (native_ != nullptr || parent.native_ == nullptr) {
        return false;
    }
    for (Native* c : parent.native_->children) {
        if (c->id != id || c->destroying) {
            continue;
        }
        Window* old = c->object;
        if (old != nullptr) {
            if (!old->layerOwned_) {
                return false;
            }
            // The old object is cut loose before it is queued: its destructor destroys the native
            // window it still points to, and that window is to stay.
            old->native_ = nullptr;
            old->handle_ = 0;
            Reg().pendingObjects.emplace_back(old);
            // Outside any dispatch no closing scope would come along to release the old object, so
            // it is done now. Inside one it waits, since that object's own handler may be running.
            if (Reg().depth == 0) {
                detail::ReleasePending();
            }
        }
        BindNative(c);
        return true;
    }
    return false;
}

void Window::Destroy() {
    if (native_ != nullptr) {
        detail::DestroyNative(native_, true);
    }
}

Window* Window::FromHandle(WindowHandle handle) {
    Native* n = detail::Lookup(handle);
    return n == nullptr || n->destroying ? nullptr : n->object;
}

// Gives the owner for a top-level window. IsChildOf and TopLevel follow real parents only, so an
// owned dialog has a Parent here but is no child of it there.
Window* Window::Parent() const {
    if (native_ == nullptr) {
        return nullptr;
    }
    Native* p = native_->parent != nullptr ? native_->parent : native_->owner;
    return p != nullptr ? p->object : nullptr;
}

std::vector<Window*> Window::Children() const {
    std::vector<Window*> out;
    if (native_ != nullptr) {
        for (Native* c : native_->children) {
            if (c->object != nullptr && !c->destroying) {
                out.push_back(c->object);
            }
        }
    }
    return out;
}

Window* Window::Child(int id) const {
    if (native_ == nullptr) {
        return nullptr;
    }
    for (Native* c : native_->children) {
        if (c->id == id && !c->destroying) {
            return c->object;
        }
    }
    return nullptr;
}

// Searches depth first: each child is compared and then its whole subtree, before the next child.
// With an equal id inside the first child and on the second child itself, the inner one is
// returned.
Window* Window::Descendant(int id) const {
    if (native_ == nullptr) {
        return nullptr;
    }
    for (Native* c : native_->children) {
        if (c->destroying || c->object == nullptr) {
            continue;
        }
        if (c->id == id) {
            return c->object;
        }
        if (Window* d = c->object->Descendant(id)) {
            return d;
        }
    }
    return nullptr;
}

Window* Window::TopLevel() {
    Native* n = native_;
    if (n == nullptr) {
        return nullptr;
    }
    while (n->parent != nullptr) {
        n = n->parent;
    }
    return n->object;
}

bool Window::IsChildOf(const Window& ancestor) const {
    if (native_ == nullptr || ancestor.native_ == nullptr) {
        return false;
    }
    for (Native* n = native_->parent; n != nullptr; n = n->parent) {
        if (n == ancestor.native_) {
            return true;
        }
    }
    return false;
}

int Window::Id() const { return native_ != nullptr ? native_->id : 0; }
void Window::SetId(int id) {
    if (native_ != nullptr) {
        native_->id = id;
    }
}

const std::string& Window::ClassName() const {
    // Gives the returned reference something lasting to point to when there is no window.
    static const std::string none;
    return native_ != nullptr ? native_->className : none;
}

std::string Window::Text() const { return native_ != nullptr ? detail::Utf8FromWide(native_->GetText()) : std::string(); }
void Window::SetText(std::string_view text) {
    if (native_ != nullptr) {
        native_->SetText(detail::WideFromUtf8(text));
    }
}
void Window::SetTextQuietly(std::string_view text) {
    if (native_ != nullptr) {
        native_->SetTextQuietly(detail::WideFromUtf8(text));
    }
}
std::u16string Window::TextWide() const { return native_ != nullptr ? native_->GetText() : std::u16string(); }
void Window::SetTextWide(std::u16string_view text) {
    if (native_ != nullptr) {
        native_->SetText(text);
    }
}

Rect Window::WindowRect() const {
    if (native_ == nullptr || native_->widget == nullptr) {
        return {};
    }
    // Position in the parent's pixels, or on the screen for a top-level window, without the frame
    // the system draws. Right and bottom lie one past the last pixel: left 10 and width 100 give
    // right 110, where QRect::right() would say 109.
    QRect g = native_->widget->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Rect Window::ClientRect() const {
    if (native_ == nullptr || native_->widget == nullptr) {
        return {};
    }
    QSize s = native_->ClientSize();
    return {0, 0, s.width(), s.height()};
}

void Window::Move(const Rect& rect, bool repaint) {
    if (native_ == nullptr || native_->widget == nullptr) {
        return;
    }
    int own = native_->OwnHeight();
    int height = own > 0 ? std::min(own, rect.Height()) : rect.Height();
    if (native_->widget->isWindow() && native_->widget->property("vorlaFixedFrame").toBool()) {
        // A fixed frame keeps the size the program gives it.
        native_->widget->setFixedSize(std::max(0, rect.Width()), std::max(0, height));
    }
    native_->widget->setGeometry(rect.left, rect.top, std::max(0, rect.Width()), std::max(0, height));
    if (repaint) {
        native_->widget->update();
    }
    // Controls that keep companions beside them (buttons of edits) follow at once, shown
    // or not.
    Send(msg::Move, 0, MakeLParam(rect.left, rect.top));
}

void Window::BringToTop() {
    if (native_ != nullptr && native_->widget != nullptr) {
        native_->widget->raise();
    }
}

Point Window::ClientToScreen(Point p) const {
    if (native_ == nullptr || native_->widget == nullptr) {
        return p;
    }
    QPoint q = native_->widget->mapToGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

Point Window::ScreenToClient(Point p) const {
    if (native_ == nullptr || native_->widget == nullptr) {
        return p;
    }
    QPoint q = native_->widget->mapFromGlobal(QPoint(p.x, p.y));
    return {q.x(), q.y()};
}

void Window::CenterOnScreen() {
    if (native_ == nullptr || native_->widget == nullptr) {
        return;
    }
    QScreen* s = QGuiApplication::primaryScreen();
    if (s == nullptr) {
        return;
    }
    QRect a = s->availableGeometry();
    QWidget* w = native_->widget;
    // On an area of 1920 by 1040 at the origin, a window of 800 by 600 goes to (560, 220). The
    // size is the widget's own, without the system's frame.
    w->move(a.left() + (a.width() - w->width()) / 2, a.top() + (a.height() - w->height()) / 2);
}

bool Window::IsEnabled() const { return native_ != nullptr && (native_->style & style::Disabled) == 0; }

void Window::Enable(bool enable) {
    // Acts on a real change only, so the Enable message is not repeated for a state the window
    // already has.
    if (native_ == nullptr || IsEnabled() == enable) {
        return;
    }
    if (enable) {
        native_->style &= ~style::Disabled;
    } else {
        native_->style |= style::Disabled;
    }
    native_->ApplyStyle();
    Send(msg::Enable, enable ? 1 : 0);
}

bool Window::IsVisible() const {
    // The window counts as visible when it and all its parents carry the style. It is the style
    // that is asked, not the widget, and a hidden owner makes no difference.
    for (Native* n = native_; n != nullptr; n = n->parent) {
        if ((n->style & style::Visible) == 0) {
            return false;
        }
    }
    return native_ != nullptr;
}

void Window::Show(bool show) {
    if (native_ == nullptr) {
        return;
    }
    // Compares the window's own style and not IsVisible: a child under a hidden parent can be
    // shown in advance and appears together with the parent.
    bool was = (native_->style & style::Visible) != 0;
    if (was == show) {
        return;
    }
    if (show) {
        native_->style |= style::Visible;
    } else {
        native_->style &= ~style::Visible;
    }
    native_->ApplyStyle();
    Send(msg::ShowWindow, show ? 1 : 0);
}

std::uint32_t Window::Style() const { return native_ != nullptr ? native_->style : 0; }
std::uint32_t Window::ExStyle() const { return native_ != nullptr ? native_->exStyle : 0; }

void Window::ModifyStyle(std::uint32_t remove, std::uint32_t add) {
    if (native_ == nullptr) {
        return;
    }
    // Bits are removed first, so a bit named in both arguments ends up set. Unlike Show and
    // Enable, no message is sent for a changed Visible or Disabled bit.
    native_->style = (native_->style & ~remove) | add;
    native_->ApplyStyle();
}

void Window::ModifyStyleEx(std::uint32_t remove, std::uint32_t add) {
    if (native_ == nullptr) {
        return;
    }
    native_->exStyle = (native_->exStyle & ~remove) | add;
    native_->ApplyStyle();
}

void Window::SetFont(const Font& font, bool redraw) {
    if (native_ == nullptr || native_->widget == nullptr) {
        return;
    }
    native_->widget->setFont(detail::ToQFont(font));
    if (redraw) {
        native_->widget->update();
    }
}

namespace {
// One color under several palette roles of a widget.
void SetPaletteColor(QWidget& w, std::uint32_t color, std::initializer_list<QPalette::ColorRole> roles) {
    // Starts from the widget's present palette, so text and background colors can be set one after
    // the other without undoing each other.
    QPalette p = w.palette();
    QColor c = detail::ToQColor(color);
    for (QPalette::ColorRole role : roles) {
        p.setColor(role, c);
    }
    w.setPalette(p);
}
}  // namespace

void Window::SetTextColor(std::uint32_t color) {
    if (native_ == nullptr || native_->widget == nullptr) {
        return;
    }
    SetPaletteColor(*native_->widget, color, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

void Window::SetBackColor(std::uint32_t color) {
    if (native_ == nullptr || native_->widget == nullptr) {
        return;
    }
    // A plain child widget lets its parent show through; without this the new background color
    // would not be painted there.
    native_->widget->setAutoFillBackground(true);
    SetPaletteColor(*native_->widget, color, {QPalette::Window, QPalette::Base, QPalette::Button});
}

void Window::ResetColors() {
    if (native_ != nullptr && native_->widget != nullptr) {
        native_->widget->setPalette(QPalette());
    }
}

Font Window::GetFont() const {
    if (native_ == nullptr || native_->widget == nullptr) {
        return {};
    }
    return detail::FromQFont(native_->widget->font());
}

void Window::Invalidate() {
    if (native_ != nullptr && native_->widget != nullptr) {
        native_->widget->update();
    }
}

void Window::Update() {
    if (native_ != nullptr && native_->widget != nullptr) {
        // Paints at once, before returning, whereas Invalidate only asks for a paint that the
        // event loop does later.
        native_->widget->repaint();
    }
}

void Window::SetFocus() {
    if (native_ != nullptr) {
        detail::ChangeFocus(native_);
    }
}

void Window::FollowInTabOrder(const Window& previous) {
    // The toolkit orders only widgets of the same top-level window, so a pair from different ones
    // is left alone.
    if (native_ == nullptr || native_->widget == nullptr || previous.native_ == nullptr ||
        previous.native_->widget == nullptr || native_->widget->window() != previous.native_->widget->window()) {
        return;
    }
    // A window made just after `previous` comes after its children as well: the last of
    // them in the focus chain is the one to follow.
    QWidget* last = previous.native_->widget;
    // The focus chain is a ring. The walk ends at the first widget outside `previous`, or at this
    // window itself, which must not be put after itself.
    for (QWidget* next = last->nextInFocusChain();
         next != nullptr && next != native_->widget && previous.native_->widget->isAncestorOf(next);
         next = next->nextInFocusChain())
        last = next;
    QWidget::setTabOrder(last, native_->widget);
}

bool Window::HasFocus() const { return native_ != nullptr && Reg().focus == native_->handle; }

Window* Window::Focus() { return FromHandle(Reg().focus); }

// The window that loses the mouse is told (CaptureChanged, lParam: the new holder).
static void ChangeCapture(WindowHandle to) {
    WindowHandle old = Reg().capture;
    // The new holder is stored before the old one is told, so a CaptureChanged handler that asks
    // for the capture gets the new window. Taking the mouse again while holding it sends nothing.
    Reg().capture = to;
    if (old != 0 && old != to) {
        if (Window* w = Window::FromHandle(old)) {
            w->Send(msg::CaptureChanged, 0, static_cast<LParam>(to));
        }
    }
}
void Window::SetCapture() {
    if (native_ != nullptr) {
        ChangeCapture(native_->handle);
    }
}
// Frees the mouse whichever window holds it; the holder gets CaptureChanged with 0.
void Window::ReleaseCapture() { ChangeCapture(0); }
Window* Window::Capture() { return FromHandle(Reg().capture); }

// Runs the handler before returning, so lParam may point to something on the caller's stack. The
// window, and with it the binding, may be gone afterwards.
LResult Window::Send(unsigned message, WParam wParam, LParam lParam) {
    if (native_ == nullptr) {
        return 0;
    }
    Message m{native_->handle, message, wParam, lParam, nullptr};
    return detail::DispatchMessage(m);
}

// Unlike with Send, whatever lParam points to has to live until the queue delivers the message.
// False means only that there is no window.
bool Window::Post(unsigned message, WParam wParam, LParam lParam) {
    if (native_ == nullptr) {
        return false;
    }
    detail::PostToQueue(Message{native_->handle, message, wParam, lParam, nullptr});
    return true;
}

void Window::SendToDescendants(unsigned message, WParam wParam, LParam lParam) {
    // By handle: a handler may destroy (or delete the object of) a later sibling.
    std::vector<WindowHandle> kids;
    for (Window* c : Children()) {
        kids.push_back(c->Handle());
    }
    for (WindowHandle h : kids) {
        if (Window* c = FromHandle(h)) {
            c->Send(message, wParam, lParam);
        }
        // Looked up a second time because the child's handler may have destroyed it, in which case
        // its subtree went with it.
        if (Window* still = FromHandle(h)) {
            still->SendToDescendants(message, wParam, lParam);
        }
    }
}

void Window::PostToDescendants(unsigned message, WParam wParam, LParam lParam) {
    for (Window* c : Children()) {
        c->Post(message, wParam, lParam);
        c->PostToDescendants(message, wParam, lParam);
    }
}

LResult Window::SendCommand(int id, int code, const Window* control) {
    // Id and code share wParam, sixteen bits each. A code of -5 travels as 0xFFFB in the high
    // word, and CommandCode turns it back into -5.
    return Send(msg::Command, MakeWParam(static_cast<unsigned>(id), static_cast<unsigned>(code)),
                control != nullptr ? static_cast<LParam>(control->Handle()) : 0);
}

LResult Window::SendNotify(NotifyHeader& header) {
    // The parent gets the address of the caller's record. As the send is finished before this
    // returns, a handler may write an answer into the record for the caller to read.
    return Send(msg::Notify, static_cast<WParam>(header.idFrom), reinterpret_cast<LParam>(&header));
}

const Message* Window::CurrentMessage() { return detail::CurrentMessage(); }

// The root of the chain of maps: its null base is what ends the walk in FindAndCall.
const MessageMap& Window::ClassMessageMap() {
    static const MessageMap map{nullptr, {}};
    return map;
}

// The notification code of a command as map entries give it: the high word, where the
// top 256 values are the small negative codes. The parent's entries and the control's
// reflected entries read it alike.
int Window::CommandCode(WParam wParam) {
    unsigned high = HighWord(wParam);
    // 0xFFFE becomes 65534 - 65536 = -2, while 0x0300 stays 768.
    return high >= 0xFF00u ? static_cast<int>(high) - 0x10000 : static_cast<int>(high);
}

// Looks through the class's own map and then its bases, so an entry of a derived class hides an
// equal one further down. The arguments a kind does not compare are ignored; callers pass 0 for
// them.
bool Window::FindAndCall(EntryKind kind, unsigned message, int code, int id, Dispatch& d, LResult& result) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageEntry& e : map->entries) {
            if (e.kind != kind) {
                continue;
            }
            bool match = false;
            switch (kind) {
                case EntryKind::Message:
                    match = e.message == message;
                    break;
                case EntryKind::Command:
                case EntryKind::Update:
                    match = e.first == id;
                    break;
                case EntryKind::CommandRange:
                case EntryKind::UpdateRange:
                    match = id >= e.first && id <= e.last;
                    break;
                case EntryKind::Control:
                case EntryKind::Notify:
                    match = e.code == code && e.first == id;
                    break;
                case EntryKind::ControlRange:
                case EntryKind::NotifyRange:
                    match = e.code == code && id >= e.first && id <= e.last;
                    break;
                case EntryKind::Reflect:
                case EntryKind::ReflectNotify:
                    match = e.code == code;
                    break;
            }
            if (!match) {
                continue;
            }
            d.id = id;
            d.code = code;
            // Taken as handled unless the entry's function clears the flag. The first match ends
            // the search either way: with the flag cleared, the caller goes on to its next kind of
            // entry or to default processing, not to a base map's entry.
            d.handled = true;
            result = e.call(*this, d);
            return d.handled;
        }
    }
    return false;
}

// Offers a message in a fixed order: commands, notify records and item messages go first to the
// control they come from, then to the OnCommand or OnNotify override, and what remains goes to the
// message map and at last to DefaultProc. The first taker's result is returned.
LResult Window::WindowProc(const Message& m) {
    LResult r = 0;
    switch (m.id) {
        case msg::Command: {
            int id = static_cast<int>(LowWord(m.wParam));
            int code = CommandCode(m.wParam);
            auto ctl = static_cast<WindowHandle>(m.lParam);
            if (ctl != 0) {
                Window* c = FromHandle(ctl);
                // A command that names this window itself is not reflected, since the window is
                // already the one handling it.
                if (c != nullptr && c != this && c->OnChildNotify(m, r)) {
                    return r;
                }
            }
            if (OnCommand(id, code, ctl, r)) {
                return r;
            }
            break;
        }
        case msg::Notify: {
            auto* h = reinterpret_cast<NotifyHeader*>(m.lParam);
            if (h == nullptr) {
                return DefaultProc(m);  // no record: nothing for the map to read
            }
            Window* c = FromHandle(h->from);
            if (c != nullptr && c != this && c->OnChildNotify(m, r)) {
                return r;
            }
            if (OnNotify(*h, r)) {
                return r;
            }
            break;
        }
        case msg::DrawItem:
        case msg::MeasureItem: {
            // The control draws and measures its own items first.
            Window* c = nullptr;
            if (m.id == msg::DrawItem && m.lParam != 0) {
                c = FromHandle(reinterpret_cast<const DrawItemRecord*>(m.lParam)->control);
            } else if (m.lParam != 0) {
                // The measure record is matched to its control by id among the direct children,
                // while a draw record carries the control's handle.
                c = Child(reinterpret_cast<const MeasureItemRecord*>(m.lParam)->controlId);
            }
            if (c != nullptr && c != this && c->OnChildNotify(m, r)) {
                return r;
            }
            break;
        }
        default:
            break;
    }
    // What the control and the override left: the message map, then default processing.
    Dispatch d;
    d.message = &m;
    if (FindAndCall(EntryKind::Message, m.id, 0, 0, d, r)) {
        return r;
    }
    return DefaultProc(m);
}

bool Window::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    Dispatch d;
    d.message = CurrentMessage();
    // A command without a control may still carry a value in its high word. Setting it to 0 lets
    // the plain Command entries match it.
    if (control == 0) {
        code = 0;  // menus and accelerators are plain commands
    }
    if (code == 0) {
        // The single id is tried before the ranges, so one command can be taken out of a range. A
        // control's code 0 matches these entries too, which lets a button and a menu item share
        // one handler; the Control entries come after.
        if (FindAndCall(EntryKind::Command, 0, 0, id, d, result) ||
            FindAndCall(EntryKind::CommandRange, 0, 0, id, d, result)) {
            return true;
        }
    }
    return FindAndCall(EntryKind::Control, 0, code, id, d, result) ||
           FindAndCall(EntryKind::ControlRange, 0, code, id, d, result);
}

bool Window::OnNotify(NotifyHeader& header, LResult& result) {
    Dispatch d;
    d.message = CurrentMessage();
    d.header = &header;
    return FindAndCall(EntryKind::Notify, 0, header.code, header.idFrom, d, result) ||
           FindAndCall(EntryKind::NotifyRange, 0, header.code, header.idFrom, d, result);
}

// Runs on the control and not on the parent: it searches the control's own map for the reflected
// form of a message sent to the parent. False lets the parent handle it.
bool Window::OnChildNotify(const Message& m, LResult& result) {
    Dispatch d;
    d.message = &m;
    if (m.id == msg::Command) {
        return FindAndCall(EntryKind::Reflect, 0, CommandCode(m.wParam), Id(), d, result);
    }
    if (m.id == msg::Notify) {
        auto* h = reinterpret_cast<NotifyHeader*>(m.lParam);
        d.header = h;
        // The record is read without a test here, because WindowProc has already sent a notify
        // without one to default processing.
        return FindAndCall(EntryKind::ReflectNotify, 0, h->code, Id(), d, result);
    }
    // Draw and measure messages are moved up by ReflectBase, so a control's entry for its own
    // items is kept apart from its entry for items of its children.
    return FindAndCall(EntryKind::Message, msg::ReflectBase + m.id, 0, 0, d, result);
}

bool Window::UpdateCommand(CommandState& state) {
    Dispatch d;
    d.state = &state;
    LResult r = 0;
    state.handled = FindAndCall(EntryKind::Update, 0, 0, state.id, d, r) ||
                    FindAndCall(EntryKind::UpdateRange, 0, 0, state.id, d, r);
    return state.handled;
}

bool Window::PreTranslateMessage(Message&) { return false; }

// Default processing for the message now being handled, with its parameters as they were sent. It
// takes the innermost message of the thread, so it belongs inside this window's own handler;
// outside any dispatch it gives 0.
LResult Window::Default() {
    const Message* m = CurrentMessage();
    return m != nullptr ? DefaultProc(*m) : 0;
}

LResult Window::DefaultProc(const Message& m) {
    return native_ != nullptr ? native_->DefaultProc(*this, m) : 0;
}

ScrollInfo Window::GetScrollInfo(bool vertical) const {
    // Only scroll areas have bars to report; for other windows the result is an empty record.
    auto* area = native_ != nullptr ? qobject_cast<QAbstractScrollArea*>(native_->widget.data()) : nullptr;
    if (area == nullptr) {
        return {};
    }
    QScrollBar* bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
    // As the platform counts: the range covers the whole content, the page is what shows.
    return {bar->minimum(), bar->maximum() + bar->pageStep() - 1, bar->pageStep(), bar->value(),
            bar->isVisibleTo(area)};
}

bool Window::SetTimer(unsigned id, unsigned milliseconds) {
    return native_ != nullptr && detail::SetTimerFor(native_->handle, id, milliseconds);
}

bool Window::KillTimer(unsigned id) { return native_ != nullptr && detail::KillTimerFor(native_->handle, id); }

std::unique_ptr<DrawContext> Window::GetClientContext() {
    if (native_ == nullptr || native_->widget == nullptr) {
        return nullptr;
    }
    return detail::MakeBackBufferContext(*native_);
}

bool RegisterWindowClass(WindowClassInfo info) {
    auto& c = Reg().classes;
    // The first registration of a name stands; a second one, or an empty name, is refused and
    // changes nothing.
    if (info.name.empty() || c.count(info.name) != 0) {
        return false;
    }
    // The key is copied out beforehand because the record holding the name is moved in the same
    // call.
    std::string key = info.name;
    c.emplace(std::move(key), std::move(info));
    return true;
}

Window* FindWindowByClass(std::string_view className, std::string_view text) {
    // Windows are compared in creation order, so the oldest match is returned. An empty `text`
    // accepts any title.
    for (Native* n : Reg().topLevels) {
        if (n->destroying || n->object == nullptr || n->className != className) {
            continue;
        }
        if (!text.empty() && detail::Utf8FromWide(n->GetText()) != text) {
            continue;
        }
        return n->object;
    }
    return nullptr;
}

std::vector<Window*> TopLevelWindows() {
    std::vector<Window*> out;
    for (Native* n : Reg().topLevels) {
        if (!n->destroying && n->object != nullptr) {
            out.push_back(n->object);
        }
    }
    return out;
}

bool SaveWindowImage(Window& window, const std::string& path) {
    Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        return false;
    }
    QPixmap pm = n->widget->grab();
    return !pm.isNull() && pm.save(QString::fromStdString(path));
}

bool SaveSettledWindowImage(Window& window, const std::string& path) {
    // Drawing may post work (a list fetching the lines it shows); the loop runs it before
    // a person sees the screen, so the picture is taken again until drawing posts nothing.
    constexpr int kMaxRounds = 8;
    QPixmap pm;
    for (int round = 0; round < kMaxRounds; ++round) {
        // Looked up in each round, as the messages run by the last one may have destroyed the
        // window.
        Native* n = window.NativeWindow();
        if (n == nullptr || n->widget == nullptr) {
            return false;
        }
        pm = n->widget->grab();
        // Nothing was waiting, so the picture just taken is the final one. A window that posts
        // work with every paint would never get here; after kMaxRounds the last picture is saved
        // as it is.
        if (!PumpWaitingMessages()) {
            break;
        }
    }
    return !pm.isNull() && pm.save(QString::fromStdString(path));
}

std::uint32_t WindowPixel(Window& window, Point point) {
    Native* n = window.NativeWindow();
    if (n == nullptr || n->widget == nullptr) {
        // Stands for "no pixel". A real color uses the low 24 bits only and cannot be equal to it.
        return 0xFFFFFFFFu;
    }
    QImage img = n->widget->grab().toImage();
    if (!img.valid(point.x, point.y)) {
        return 0xFFFFFFFFu;
    }
    QRgb c = img.pixel(point.x, point.y);
    // Red lies in the lowest byte, the reverse of the toolkit's order: red 255, green 128 and blue
    // 0 give 0x000080FF.
    return static_cast<std::uint32_t>(qRed(c)) | (static_cast<std::uint32_t>(qGreen(c)) << 8) |
           (static_cast<std::uint32_t>(qBlue(c)) << 16);
}

Window* MainWindow() { return Reg().mainWindow; }
void SetMainWindow(Window* window) { Reg().mainWindow = window; }


}  // namespace vorla::win
