// The out-of-process test probe: a local socket served from the event loop.
#include "platform/win/TestProbe.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <cxxabi.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string TypeName(const Window* object) {
    if (object == nullptr)
        return "-";
    const char* raw = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

// `place`: the item's rectangle in `on` (empty when it has none that shows).
void AddItem(std::string& out, int depth, int index, bool selected, const QString& text, const QWidget* on = nullptr,
             QRect place = {}) {
    QPoint at = on != nullptr && place.isValid() ? on->mapToGlobal(place.topLeft()) : QPoint();
    if (on == nullptr || !place.isValid())
        place = QRect();
    out += "I " + std::to_string(depth) + ' ' + std::to_string(index) + ' ' + (selected ? '1' : '0') + ' ' +
           std::to_string(at.x()) + ' ' + std::to_string(at.y()) + ' ' + std::to_string(place.width()) + ' ' +
           std::to_string(place.height()) + " |" + Escaped(detail::FromQt(text)) + '\n';
}

void AddTreeItems(std::string& out, QTreeWidget* tree, QTreeWidgetItem* item, int depth, int& index) {
    AddItem(out, depth, index++, item->isSelected(), item->text(0), tree->viewport(), tree->visualItemRect(item));
    for (int i = 0; i < item->childCount(); ++i) AddTreeItems(out, tree, item->child(i), depth + 1, index);
}

void Describe(std::string& out, detail::Native* n, int depth) {
    if (n == nullptr || n->destroying)
        return;
    QWidget* w = n->widget.data();
    const bool visible = w != nullptr && w->isVisible();
    const bool enabled = w != nullptr && w->isEnabled();
    QWidget* focus = QApplication::focusWidget();
    const bool focused = focus != nullptr && w != nullptr && (focus == n->FocusWidget() || focus == w);
    QPoint at = w != nullptr ? w->mapToGlobal(QPoint(0, 0)) : QPoint();
    QSize size = w != nullptr ? w->size() : QSize();
    out += "W " + std::to_string(depth) + ' ' + std::to_string(n->handle) + ' ' + TypeName(n->object) + ' ' +
           (n->className.empty() ? std::string("-") : n->className) + ' ' + std::to_string(n->id) + ' ' +
           (visible ? '1' : '0') + ' ' + (enabled ? '1' : '0') + ' ' + (focused ? '1' : '0') + ' ' +
           std::to_string(at.x()) + ' ' + std::to_string(at.y()) + ' ' + std::to_string(size.width()) + ' ' +
           std::to_string(size.height()) + " |" + Escaped(detail::FromQt(QString::fromStdU16String(n->GetText()))) +
           '\n';
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // An owner-drawn list's item strings need not be what it draws: the list says.
        const auto* box = dynamic_cast<const ListBox*>(n->object);
        for (int i = 0; i < list->count(); ++i)
            AddItem(out, depth + 1, i, list->item(i)->isSelected(),
                    box != nullptr ? detail::ToQt(box->ShownText(i)) : list->item(i)->text(), list->viewport(),
                    list->visualItemRect(list->item(i)));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        int index = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            AddTreeItems(out, tree, tree->topLevelItem(i), depth + 1, index);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            AddItem(out, depth + 1, i, tabs->currentIndex() == i, tabs->tabText(i), tabs, tabs->tabRect(i));
    } else if (auto* document = w != nullptr ? w->findChild<QTextEdit*>() : nullptr;
               document != nullptr || qobject_cast<QTextEdit*>(w) != nullptr) {
        // A document view: its text as shown, one item.
        QTextEdit* edit = document != nullptr ? document : qobject_cast<QTextEdit*>(w);
        AddItem(out, depth + 1, 0, false, edit->toPlainText());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) AddItem(out, depth + 1, i, combo->currentIndex() == i, combo->itemText(i));
    }
    for (detail::Native* child : n->children) Describe(out, child, depth + 1);
}

bool SaveScreen(const std::string& path) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QPixmap shot = screen->grabWindow(0);
        if (!shot.isNull() && shot.save(QString::fromStdString(path), "PNG"))
            return true;
    }
    Window* main = MainWindow();
    return main != nullptr && SaveWindowImage(*main, path);
}

// The menus and tool bars as a person sees them: "B enabled x y w h |title" for each entry of a
// shown menu bar, "P enabled separator submenu x y w h |text" for each entry of the
// pop-up menu open now, "T enabled x y w h |tip" for each button of a shown tool bar.
std::string DescribeMenus() {
    std::string out;
    const auto place = [](const QWidget* on, QRect r) {
        const QPoint at = on->mapToGlobal(r.topLeft());
        return std::to_string(at.x()) + ' ' + std::to_string(at.y()) + ' ' + std::to_string(r.width()) + ' ' +
               std::to_string(r.height());
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == nullptr || !top->isVisible())
            continue;
        for (QMenuBar* bar : top->findChildren<QMenuBar*>()) {
            if (!bar->isVisible())
                continue;
            for (QAction* a : bar->actions())
                if (a->isVisible() && !a->isSeparator())
                    out += std::string("B ") + (a->isEnabled() ? '1' : '0') + ' ' +
                           place(bar, bar->actionGeometry(a)) + " |" + Escaped(detail::FromQt(a->text())) +
                           '\n';
        }
        for (QToolBar* bar : top->findChildren<QToolBar*>()) {
            if (!bar->isVisible())
                continue;
            for (QAction* a : bar->actions()) {
                QWidget* button = bar->widgetForAction(a);
                if (a->isSeparator() || button == nullptr || !button->isVisible())
                    continue;
                out += std::string("T ") + (a->isEnabled() ? '1' : '0') + ' ' + place(button, button->rect()) + " |" +
                       Escaped(detail::FromQt(a->toolTip().isEmpty() ? a->text() : a->toolTip())) + '\n';
            }
        }
    }
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : menu->actions())
            if (a->isVisible())
                out += std::string("P ") + (a->isEnabled() ? '1' : '0') + ' ' + (a->isSeparator() ? '1' : '0') + ' ' +
                       (a->menu() != nullptr ? '1' : '0') + ' ' + place(menu, menu->actionGeometry(a)) + " |" +
                       Escaped(detail::FromQt(a->text())) + '\n';
    return out;
}

std::string Answer(const std::string& request) {
    if (request == "tree")
        return DescribeWindowTree();
    if (request == "ping")
        return "ok\n";
    // How often the program beeped: a refused key is heard, not seen.
    if (request == "beeps")
        return std::to_string(BeepCount()) + "\n";
    if (request == "menus")
        return DescribeMenus();
    // Whether the program is busy (the wait cursor it shows while it waits for the
    // server, among others): how many waits are open, 0 when none.
    if (request == "busy")
        return std::to_string(WaitCursorDepth()) + "\n";
    // Answered once the input the window system took before the request has been
    // delivered: what a click did, or that it did nothing, shows in the next answer.
    if (request == "sync") {
        QGuiApplication::sync();
        return "ok\n";
    }
    if (request.rfind("shot ", 0) == 0)
        return SaveScreen(request.substr(5)) ? "ok\n" : "failed\n";
    // The main window in the other reading direction, as a language change gives it.
    if (request == "direction L" || request == "direction R") {
        Window* main = MainWindow();
        if (main == nullptr)
            return "failed\n";
        const char direction = request.back();
        main->Send(msg::LanguageChanged, direction == 'R' ? 1 : 0, direction);
        return "ok\n";
    }
    return "unknown\n";
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// One request a connection: a line in, the answer out, closed.
void ServeOne(int listener) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::string request;
    char buffer[512];
    while (request.find('\n') == std::string::npos && request.size() < 4096) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0)
            break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    if (const auto end = request.find('\n'); end != std::string::npos)
        request.resize(end);
    WriteAll(fd, Answer(request));
    ::close(fd);
}

}  // namespace

// A toolkit window of its own (a message box): its title, then its labels and buttons.
static void DescribeToolkitWindow(std::string& out, QWidget* top) {
    auto line = [&out](int depth, const QWidget* w, const QString& text) {
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        out += "W " + std::to_string(depth) + " 0 " + w->metaObject()->className() + " toolkit 0 " +
               (w->isVisible() ? '1' : '0') + ' ' + (w->isEnabled() ? '1' : '0') + ' ' +
               (QApplication::focusWidget() == w ? '1' : '0') + ' ' + std::to_string(at.x()) + ' ' +
               std::to_string(at.y()) + ' ' + std::to_string(w->width()) + ' ' + std::to_string(w->height()) + " |" +
               Escaped(detail::FromQt(text)) + '\n';
    };
    line(0, top, top->windowTitle());
    if (auto* menu = qobject_cast<QMenu*>(top)) {
        // An open menu: its enabled commands as items, their captions as shown without
        // the mnemonic marks and shortcut texts.
        int index = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
            caption.replace(QLatin1String("&&"), QString(QChar(0x1F))).remove(QLatin1Char('&'));
            caption.replace(QChar(0x1F), QLatin1Char('&'));
            if (action->isEnabled())
                AddItem(out, 1, index, action == menu->activeAction(), caption, menu, menu->actionGeometry(action));
            ++index;
        }
        return;
    }
    for (QWidget* child : top->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && !label->text().isEmpty())
            line(1, label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            line(1, button, button->text());
    }
}

std::string DescribeWindowTree() {
    std::string out;
    for (Window* top : TopLevelWindows()) Describe(out, top->NativeWindow(), 0);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (detail::Native* n = detail::NativeFromWidget(top); top->isVisible() && (n == nullptr || n->widget != top))
            DescribeToolkitWindow(out, top);
    return out;
}

void StartTestProbeFromEnvironment() {
    static bool started = false;
    const char* path = std::getenv("VORLA_TEST_PROBE");
    if (started || path == nullptr || *path == '\0' || QCoreApplication::instance() == nullptr)
        return;
    sockaddr_un address{};
    if (std::strlen(path) >= sizeof address.sun_path)
        return;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    ::unlink(path);
    const mode_t before = ::umask(077);
    const bool bound = ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(listener, 8) != 0) {
        ::close(listener);
        return;
    }
    started = true;
    // The probe is this program's: a program it starts (the print daemon, another
    // client) must not take the socket over and answer for it.
    ::unsetenv("VORLA_TEST_PROBE");
    // Process lifetime, as the application it serves.
    auto* notifier = new QSocketNotifier(listener, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [listener] { ServeOne(listener); });
}

}  // namespace vorla::win
