// The out-of-process test probe: a local socket served from the event loop.
#include "platform/win/TestProbe.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyleHints>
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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Dialog.h"
#include "platform/win/Frames.h"
#include "platform/win/HeaderControl.h"
#include "platform/win/Window.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Native.h"
#include "platform/win/Styles.h"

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

// The probe speaks in the screen's pixels, as the tools that click on and look at the
// screen do: under a scale factor above 1 (120 dpi) the toolkit's own coordinates are smaller.
double Scale() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}
std::string Px(int v) { return std::to_string(static_cast<int>(std::lround(v * Scale()))); }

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
           Px(at.x()) + ' ' + Px(at.y()) + ' ' + Px(place.width()) + ' ' +
           Px(place.height()) + " |" + Escaped(detail::FromQt(text)) + '\n';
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
           Px(at.x()) + ' ' + Px(at.y()) + ' ' + Px(size.width()) + ' ' +
           Px(size.height()) + " |" + Escaped(detail::FromQt(QString::fromStdU16String(n->GetText()))) +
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
    } else if (const auto* bar = dynamic_cast<const StatusBar*>(n->object)) {
        // A status line: what each pane says, as a person reads it.
        for (int i = 0; i < bar->PaneCount(); ++i) {
            const Rect r = bar->PaneRect(i);
            AddItem(out, depth + 1, i, false, detail::ToQt(bar->PaneText(i)), w,
                    QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        }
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
// shown menu bar, "P enabled separator submenu checked x y w h |text" for each entry of the
// pop-up menu open now (checked: its check mark shown), "T enabled checked x y w h |tip" for each button of a shown tool bar
// (checked: drawn pressed in).
std::string DescribeMenus() {
    std::string out;
    const auto place = [](const QWidget* on, QRect r) {
        const QPoint at = on->mapToGlobal(r.topLeft());
        return Px(at.x()) + ' ' + Px(at.y()) + ' ' + Px(r.width()) + ' ' + Px(r.height());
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
                out += std::string("T ") + (a->isEnabled() ? '1' : '0') + ' ' + (a->isChecked() ? '1' : '0') + ' ' +
                       place(button, button->rect()) + " |" +
                       Escaped(detail::FromQt(a->toolTip().isEmpty() ? a->text() : a->toolTip())) + '\n';
            }
        }
    }
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : menu->actions())
            if (a->isVisible())
                out += std::string("P ") + (a->isEnabled() ? '1' : '0') + ' ' + (a->isSeparator() ? '1' : '0') + ' ' +
                       (a->menu() != nullptr ? '1' : '0') + ' ' + (a->isCheckable() && a->isChecked() ? '1' : '0') +
                       ' ' + place(menu, menu->actionGeometry(a)) + " |" +
                       Escaped(detail::FromQt(a->text())) + '\n';
    return out;
}

// The check marks of the menu bars' commands, as their menus show them when opened: a
// line "checked |text" for each checkable entry, menu within menu.
std::string DescribeMarks() {
    std::string out;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu() != nullptr)
                walk(a->menu());
            else if (a->isCheckable())
                out += std::string(a->isChecked() ? "1" : "0") + " |" + Escaped(detail::FromQt(a->text())) + '\n';
        }
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == nullptr || !top->isVisible())
            continue;
        for (QMenuBar* bar : top->findChildren<QMenuBar*>())
            for (QAction* a : bar->actions())
                if (a->menu() != nullptr)
                    walk(a->menu());
    }
    return out;
}

// A text as drawn: the access-key marks gone ("&&" stays one "&").
QString Drawn(QString text) {
    text.replace(QLatin1String("&&"), QString(QChar(0x1F))).remove(QLatin1Char('&'));
    return text.replace(QChar(0x1F), QLatin1Char('&'));
}

// The widest line of `text` in `fm`, and how many lines it has.
QSize TextNeed(const QFontMetrics& fm, const QString& text) {
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) width = std::max(width, fm.horizontalAdvance(line.remove(QLatin1Char('\r'))));
    return {width, static_cast<int>(lines.size()) * fm.height()};
}

// Whether the control shows anything of its own where it stands: its drawing is not
// all of the one colour behind it (a field drawn without frame or face on its parent's
// background cannot be seen).
bool FaceDrawn(QWidget* w) {
    if (w->width() < 3 || w->height() < 3)
        return false;
    const QImage image = w->grab().toImage();
    if (image.isNull())
        return true;
    QWidget* parent = w->parentWidget();
    const QRgb behind = (parent != nullptr ? parent->palette().color(parent->backgroundRole())
                                           : w->palette().color(QPalette::Window)).rgb();
    const auto far = [behind](QRgb c) {
        return std::abs(qRed(c) - qRed(behind)) + std::abs(qGreen(c) - qGreen(behind)) +
                   std::abs(qBlue(c) - qBlue(behind)) > 24;
    };
    const int step = std::max(1, std::min(image.width(), image.height()) / 24);
    int seen = 0, differ = 0;
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step) {
            ++seen;
            differ += far(image.pixel(x, y)) ? 1 : 0;
        }
    // A frame's lines alone are a few per cent of the points.
    return differ * 50 >= seen;
}

// The widget drawn above the middle of `w` in its window: another control that hides it
// (a control of its own, or a window that fills its background), or null.
QWidget* CoveredBy(QWidget* w) {
    QWidget* top = w->window();
    // Scrolled out of a view's sight is not covered: the view shows it when scrolled.
    for (QWidget* up = w->parentWidget(); up != nullptr; up = up->isWindow() ? nullptr : up->parentWidget())
        if (!up->rect().contains(w->mapTo(up, w->rect().center())))
            return nullptr;
    const QPoint middle = w->mapTo(top, w->rect().center());
    QWidget* at = top->childAt(middle);
    if (at == nullptr || at == w || w->isAncestorOf(at) || at->isAncestorOf(w))
        return nullptr;
    // A window of the work area in front of the control's own window is a window over
    // another (the one a person works in), not a control over it.
    for (QWidget* up = at; up != nullptr && up != top; up = up->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(up) != nullptr && !up->isAncestorOf(w))
            return nullptr;
    // A frame drawn round a group of controls, and a label's transparent rectangle, hide nothing.
    for (QWidget* up = at; up != nullptr && up != top; up = up->parentWidget()) {
        if (up->isAncestorOf(w))
            break;
        if (qobject_cast<QGroupBox*>(up) != nullptr)
            return nullptr;
        if (qobject_cast<QLabel*>(up) != nullptr && !up->autoFillBackground())
            return nullptr;
        if (detail::Native* n = detail::NativeFromWidget(up); n != nullptr && n->widget == up)
            return up;
    }
    return nullptr;
}

void AddDrawnItem(std::string& out, long handle, int index, const QString& text, int need, int room, bool tip) {
    out += "d " + std::to_string(handle) + ' ' + std::to_string(index) + ' ' + std::to_string(need) + ' ' +
           std::to_string(room) + ' ' + (tip ? '1' : '0') + " |" + Escaped(detail::FromQt(text)) + '\n';
}

// "D <handle> <need width> <need height> <room width> <room height> <face> <covered by>
// <tip> <picture> <wraps> <kind>" for each window that shows, then "d <handle> <index> <need>
// <room> <tip> |<text>" for each item of a tab strip or header.
void DescribeDrawn(std::string& out, detail::Native* n) {
    if (n == nullptr || n->destroying)
        return;
    QWidget* w = n->widget.data();
    if (w == nullptr || !w->isVisible())
        return;
    const QFontMetrics fm(w->font());
    QSize need, room = w->size();
    bool picture = false, wraps = false, face = true;
    const std::string type = TypeName(n->object);
    // (A field the forms draw themselves, as the Unicode edit, is as much a field.)
    const bool control = n->className == "edit" || n->className == "combobox" || n->className == "button" ||
                         n->className == "listbox" ||
                         (n->className == "Custom" && type.size() >= 4 && type.compare(type.size() - 4, 4, "Edit") == 0);
    // What it is, as a person tells controls apart: l label, p push button, o owner-drawn
    // button, c check box, r radio button, g group frame, t tab strip, h header, e a field
    // or list, - anything else.
    char kind = control ? 'e' : '-';
    if (auto* label = qobject_cast<QLabel*>(w)) {
        kind = 'l';
        picture = !label->pixmap(Qt::ReturnByValue).isNull();
        room = label->contentsRect().size();
        if (!picture && !label->text().isEmpty()) {
            const QString text = label->text();
            wraps = label->wordWrap();
            if (wraps) {
                // Wrapped at word boundaries: the longest word must fit across, the lines down.
                int longest = 0;
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    longest = std::max(longest, fm.horizontalAdvance(word));
                const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, room.width()), 100000),
                                                static_cast<int>(label->alignment()) | Qt::TextWordWrap, text);
                need = QSize(longest, r.height());
            } else {
                need = TextNeed(fm, text);
            }
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        kind = 'g';
        if (!group->title().isEmpty())
            need = QSize(fm.horizontalAdvance(group->title()) + 16, fm.height());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        picture = !button->icon().isNull();
        const auto* native = dynamic_cast<const detail::ButtonNative*>(n);
        kind = qobject_cast<QCheckBox*>(w) != nullptr      ? 'c'
               : qobject_cast<QRadioButton*>(w) != nullptr ? 'r'
               : native != nullptr && native->Type() == style::OwnerDrawButton ? 'o'
                                                                                : 'p';
        const QString text = Drawn(button->text());
        if (!text.isEmpty()) {
            need = TextNeed(fm, text);
            QStyle* style = button->style();
            if (qobject_cast<QCheckBox*>(w) != nullptr)
                need.rwidth() += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            else if (qobject_cast<QRadioButton*>(w) != nullptr)
                need.rwidth() += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                                 style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
            else
                need.rwidth() += 4;  // the face's own edge either side
        }
        // An owner-drawn face is what its owner paints.
        if (auto* push = qobject_cast<QPushButton*>(w); push != nullptr && !push->isFlat() && kind == 'p')
            face = FaceDrawn(w);
    } else if (control) {
        face = FaceDrawn(w);
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        // A strip needs the width of all its tabs at their whole size (icon and whole title).
        need = QSize(tabs->sizeHint().width(), 0);
    }
    QWidget* cover = control ? CoveredBy(w) : nullptr;
    long coverHandle = 0;
    if (cover != nullptr)
        if (detail::Native* c = detail::NativeFromWidget(cover))
            coverHandle = static_cast<long>(c->handle);
    out += "D " + std::to_string(n->handle) + ' ' + std::to_string(need.width()) + ' ' + std::to_string(need.height()) +
           ' ' + std::to_string(room.width()) + ' ' + std::to_string(room.height()) + ' ' + (face ? '1' : '0') + ' ' +
           std::to_string(coverHandle) + ' ' + (w->toolTip().isEmpty() ? '0' : '1') + ' ' + (picture ? '1' : '0') +
           ' ' + (wraps ? '1' : '0') + ' ' + kind + '\n';
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        out[out.size() - 2] = 't';
        const QFontMetrics tf(tabs->font());
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            const int icon = tabs->tabIcon(i).isNull() ? 0 : tabs->iconSize().width() + 4;
            // The strip's own padding either side of a tab's text.
            const int pad = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            AddDrawnItem(out, static_cast<long>(n->handle), i, tabs->tabText(i),
                         tf.horizontalAdvance(Drawn(tabs->tabText(i))), r.width() - icon - pad / 2,
                         !tabs->tabToolTip(i).isEmpty());
        }
    } else if (auto* header = dynamic_cast<const HeaderControl*>(n->object)) {
        out[out.size() - 2] = 'h';
        for (int i = 0; i < header->GetItemCount(); ++i) {
            const QString text = detail::ToQt(header->GetItemText(i));
            // A divider's few pixels either side are not drawn on.
            AddDrawnItem(out, static_cast<long>(n->handle), i, text, fm.horizontalAdvance(text),
                         header->GetItemWidth(i) - 6, !w->toolTip().isEmpty());
        }
    }
    for (detail::Native* child : n->children) DescribeDrawn(out, child);
}

// "F <handle> <decorated> <frame x> <y> <width> <height> <screen x> <y> <width> <height>
// <title height> <default id>" for each top-level window on show: whether it asks for a
// title bar, where the window manager's frame round it lies, the screen it is on, how tall
// the frame's top is and, for a dialog, the button Enter presses (0 for other windows).
void DescribeTops(std::string& out) {
    for (Window* top : TopLevelWindows()) {
        detail::Native* n = top->NativeWindow();
        QWidget* w = n != nullptr ? n->widget.data() : nullptr;
        if (w == nullptr || !w->isVisible() || !w->isWindow())
            continue;
        const Qt::WindowFlags flags = w->windowFlags();
        const Qt::WindowType type = w->windowType();
        const bool decorated = !(flags & Qt::FramelessWindowHint) && type != Qt::Popup && type != Qt::ToolTip &&
                               type != Qt::SplashScreen && type != Qt::Desktop;
        const auto* dialog = dynamic_cast<const Dialog*>(top);
        const QRect f = w->frameGeometry();
        const QRect s = w->screen() != nullptr ? w->screen()->geometry() : QRect();
        out += "F " + std::to_string(n->handle) + ' ' + (decorated ? '1' : '0') + ' ' + Px(f.x()) + ' ' + Px(f.y()) + ' ' +
               Px(f.width()) + ' ' + Px(f.height()) + ' ' + Px(s.x()) + ' ' + Px(s.y()) + ' ' + Px(s.width()) + ' ' +
               Px(s.height()) + ' ' + Px(w->geometry().y() - f.y()) + ' ' +
               std::to_string(dialog != nullptr ? dialog->DefaultId() : 0) + '\n';
    }
}

// A field the forms draw themselves (the Unicode, masked and date edits): it keeps its own
// caret, blinking on its own clock.
bool SelfDrawnField(const detail::Native* n) {
    if (n == nullptr || n->className != "Custom")
        return false;
    const std::string type = TypeName(n->object);
    return type.size() >= 4 && type.compare(type.size() - 4, 4, "Edit") == 0;
}

// A 64-bit FNV-1a digest of bytes, in hexadecimal: what tells one look of a window, or
// one clipboard text, from another.
class ByteDigest {
  public:
    void Add(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            value_ = (value_ ^ bytes[i]) * 1099511628211ULL;
    }
    std::string Hex() const {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value_));
        return hex;
    }

  private:
    std::uint64_t value_ = 1469598103934665603ULL;
};

// "L <handle> <digest>" for each top-level window on show: a digest of its picture as
// drawn now, so that a change drawn inside a window that paints itself (a text, a caret
// moved, a mark) shows as a changed digest. Left out, as what changes without input: the
// focused field that draws itself (its caret blinks on its own clock; the toolkit's fields
// hold their caret still while the probe runs). What lies under the pointer is the caller's
// to keep still (it moves the pointer to the same place before each look).
std::string DescribeLooks() {
    std::string out;
    QWidget* focus = QApplication::focusWidget();
    for (Window* top : TopLevelWindows()) {
        detail::Native* n = top->NativeWindow();
        QWidget* w = n != nullptr ? n->widget.data() : nullptr;
        if (w == nullptr || !w->isVisible() || !w->isWindow())
            continue;
        QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            continue;
        for (QWidget* up = focus; up != nullptr && up != w; up = up->parentWidget()) {
            detail::Native* f = detail::NativeFromWidget(up);
            if (f != nullptr && f->widget == up && SelfDrawnField(f) && w->isAncestorOf(up)) {
                QPainter painter(&image);  // (in the widget's coordinates: the image keeps its scale)
                painter.fillRect(QRect(up->mapTo(w, QPoint(0, 0)), up->size()), Qt::black);
                break;
            }
        }
        ByteDigest digest;  // over the pixels, row by row
        const auto width = static_cast<std::size_t>(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            digest.Add(image.constScanLine(y), width);
        out += "L " + std::to_string(n->handle) + ' ' + digest.Hex() + '\n';
    }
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
    if (request == "marks")
        return DescribeMarks();
    // What each window on show draws, one digest a window.
    if (request == "looks")
        return DescribeLooks();
    // The clipboard's text as a person pastes it: "clipboard" answers its digest and length
    // (a copy that changed it is seen), "clipboard text" the text itself.
    if (request == "clipboard" || request == "clipboard text") {
        const std::string text = GetClipboardText().value_or(std::string());
        if (request == "clipboard text")
            return text;
        ByteDigest digest;
        digest.Add(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return digest.Hex() + ' ' + std::to_string(text.size()) + '\n';
    }
    // What is drawn: the room each text needs and has, faces, covers, tips, title bars.
    if (request == "drawn") {
        std::string out;
        for (Window* top : TopLevelWindows()) DescribeDrawn(out, top->NativeWindow());
        DescribeTops(out);
        return out;
    }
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
    // A part of the screen: "crop <x> <y> <width> <height> <path>".
    if (request.rfind("crop ", 0) == 0) {
        int x = 0, y = 0, width = 0, height = 0, used = 0;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (std::sscanf(request.c_str() + 5, "%d %d %d %d %n", &x, &y, &width, &height, &used) < 4 || used == 0 ||
            screen == nullptr || width <= 0 || height <= 0)
            return "failed\n";
        // (Asked in the screen's pixels, as the tree gives them; taken in the toolkit's.)
        const double scale = Scale();
        const auto logical = [scale](int v) { return static_cast<int>(std::lround(v / scale)); };
        const QPixmap shot = screen->grabWindow(0, logical(x), logical(y), logical(width), logical(height));
        return !shot.isNull() && shot.save(QString::fromStdString(request.substr(5 + static_cast<std::size_t>(used))), "PNG")
                   ? "ok\n"
                   : "failed\n";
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
               (QApplication::focusWidget() == w ? '1' : '0') + ' ' + Px(at.x()) + ' ' + Px(at.y()) + ' ' +
               Px(w->width()) + ' ' + Px(w->height()) + " |" +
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
    // A caret that blinks changes the picture without input: the toolkit's fields hold it
    // still (shown) while the probe serves.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // The probe is this program's: a program it starts (the print daemon, another
    // client) must not take the socket over and answer for it.
    ::unsetenv("VORLA_TEST_PROBE");
    // Process lifetime, as the application it serves.
    auto* notifier = new QSocketNotifier(listener, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [listener] { ServeOne(listener); });
}

}  // namespace vorla::win
