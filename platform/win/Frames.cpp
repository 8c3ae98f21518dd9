// Menus, tool bars, status bar, frames, MDI and splitters.
#include "platform/win/Frames.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>

#include "platform/win/DrawContext.h"
#include "platform/win/ModalRunner.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {
namespace {

// A text that starts with a left-to-right letter keeps its order in a right-to-left line:
// "Print history..." stays so, its dots not moved before it. Each part of an item's text
// (caption, tab, key name) on its own.
QString KeptInOrder(const QString& text) {
    // Tabs separate the caption from the key name, and each side is judged alone: in
    // "Open...\tCtrl+O" both parts begin with a Latin letter and each gets its own pair of marks.
    QStringList parts = text.split(QLatin1Char('\t'));
    for (QString& part : parts) {
        bool leftToRight = false;
        for (QChar c : part) {
            const QChar::Direction d = c.direction();
            // Digits, spaces and punctuation have no strong direction and are passed over, so "1
            // Report" is judged by its R. The first strong letter decides and ends the search.
            if (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL) {
                leftToRight = d == QChar::DirL;
                break;
            }
        }
        constexpr QChar kLeftToRightMark(0x200E);
        // The invisible marks on both sides tie leading and trailing punctuation to the letters. A
        // part that starts right to left, or has no letters at all, stays unchanged.
        if (leftToRight) {
            part = kLeftToRightMark + part + kLeftToRightMark;
        }
    }
    return parts.join(QLatin1Char('\t'));
}

// The toolkit's style for menus read right to left: an item's texts (its caption and its
// key name) are laid out in the menu's direction, not in the direction of their letters,
// so that they stand at the right of their columns as the marks and arrows do.
class RightToLeftMenuStyle : public QProxyStyle {
public:
    // Only menu items of a right-to-left menu are treated here; every other element goes to the
    // base style untouched.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || item == nullptr || painter == nullptr ||
            option->direction != Qt::RightToLeft) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The option passed in is const, so the changed text goes into a copy, which is drawn by
        // the same base routine.
        QStyleOptionMenuItem drawn = *item;
        drawn.text = KeptInOrder(item->text);
        // The painter is shared with whatever is drawn next, so its layout direction has to be put
        // back.
        painter->save();
        painter->setLayoutDirection(Qt::RightToLeft);
        QProxyStyle::drawControl(element, &drawn, painter, widget);
        painter->restore();
    }
};

QStyle* MenuStyleRightToLeft() {
    // Made once for the application, and gone with it (the menus only borrow it).
    static QPointer<QStyle> style;
    // The QPointer turns null when the application object deletes its child style, so a dangling
    // style is never handed out and a later application gets a fresh one.
    if (style == nullptr) {
        style = new RightToLeftMenuStyle();
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// The widget behind frames and, through MakeFrameNative, status bars. Each carries a hidden menu
// bar, which FrameWindow::RefreshMenu fills and shows when there is a menu and RecalcLayout
// places.
class FrameNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        QWidget* w = Native::MakeWidget(parentWidget);
        menuBar = new QMenuBar(w);  // owned by the frame's widget
        // Keeps the bar inside the frame's widget on platforms that would move it to a system-wide
        // one; RecalcLayout relies on it taking room at the top.
        menuBar->setNativeMenuBar(false);
        menuBar->hide();
        return w;
    }
    void ApplyStyle() override {
        Native::ApplyStyle();
        // The bar reads as its frame does: right to left its first menu stands at the
        // right edge and the arrow keys move the way they point.
        if (widget != nullptr && menuBar != nullptr) {
            menuBar->setLayoutDirection(widget->layoutDirection());
        }
    }
    // Turns null by itself when the widget deletes the bar, which is why its users test it first.
    QPointer<QMenuBar> menuBar;
};

// Here the menu bar is the whole control, a child that may stand anywhere in its parent, unlike
// the bar built into FrameNative.
class MenuBarNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* bar = new QMenuBar(parentWidget);
        bar->setNativeMenuBar(false);
        return bar;
    }
    QMenuBar* Bar() const { return qobject_cast<QMenuBar*>(widget.data()); }
};

// A Qt tool bar together with a list of its entries in the order they were added. ToolBar's
// index-based calls use that list and not Qt's actions, as the separators there have actions of
// their own.
class ToolBarNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* t = new QToolBar(parentWidget);
        t->setMovable(false);
        t->setFloatable(false);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return t;
    }
    QToolBar* Bar() const { return qobject_cast<QToolBar*>(widget.data()); }
    // Three kinds of entry share this record: a button has its command id and action, a separator
    // has 0 and null, and the room for a field has 0 with an action.
    struct Button {
        int id = 0;
        QAction* action = nullptr;
    };
    std::vector<Button> buttons;
    // With the same command on two buttons the first one added is found, so state, tip and picture
    // changes reach that one.
    QAction* ActionOf(int id) const {
        for (const auto& b : buttons) {
            if (b.id == id && b.action != nullptr) {
                return b.action;
            }
        }
        return nullptr;
    }
};

class MdiClientNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override { return new QMdiArea(parentWidget); }
    QMdiArea* Area() const { return qobject_cast<QMdiArea*>(widget.data()); }
};

// An MDI child made of two widgets: the sub-window with caption and frame is `widget`, and the
// plain widget inside it is `inner`, which holds the child windows and takes the focus.
class MdiChildNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* sub = new QMdiSubWindow();
        // Made without a parent because setWidget takes it over in the next step.
        inner = Native::MakeWidget(nullptr);
        sub->setWidget(inner);  // the sub-window owns the inner widget
        // Qt then hides the sub-window when it is closed instead of deleting it, so `widget` does
        // not vanish through a mere close.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        if (auto* area = qobject_cast<QMdiArea*>(parentWidget)) {
            area->addSubWindow(sub);
        } else {
            // A parent that is not an MDI area still owns the sub-window, so it is not left
            // without an owner.
            sub->setParent(parentWidget);
        }
        return sub;
    }
    void SetText(std::u16string_view t) override {
        text.assign(t);
        if (widget != nullptr) {
            // The caption belongs to the outer sub-window, so the title goes there and not to the
            // inner widget.
            widget->setWindowTitle(ToQt(t));
        }
    }
    QWidget* ContainerWidget() const override { return inner; }
    QWidget* FocusWidget() const override { return inner != nullptr ? inner.data() : widget.data(); }
    // The client area is what the sub-window's caption and frame leave.
    QSize ClientSize() const override { return widget != nullptr ? widget->contentsRect().size() : QSize(); }
    QPointer<QWidget> inner;
};


}  // namespace

// Carries one menu item's state over to the action that shows it. Both menu builders call it on a
// newly made action, so a flag that is off needs no undoing for icon or font.
void SetMenuItemLook(QAction& a, const Menu& menu, int position, const QFont& menuFont) {
    const Menu::Item* item = menu.At(position);
    if (item == nullptr) {
        return;
    }
    const bool checked = (item->flags & menuflag::Checked) != 0;
    a.setEnabled((item->flags & menuflag::Grayed) == 0);
    // The action is checkable only while its item is checked, so unchecked items are shown as
    // plain ones. The mark comes from the menu's flags, not from Qt's own toggling.
    a.setCheckable(checked);
    a.setChecked(checked);
    // The item's own picture wins, checked or not. The check picture stands in only for a checked
    // item without one; an unchecked item without its own picture gets none.
    const std::string& picture = !item->imagePath.empty() ? item->imagePath
                                 : checked                ? item->checkImagePath
                                                          : item->imagePath;
    if (!picture.empty()) {
        const QImage img = detail::ReadImageFile(picture);
        if (!img.isNull()) {
            a.setIcon(QIcon(QPixmap::fromImage(img)));
            a.setIconVisibleInMenu(true);
        }
    }
    if (item->semibold) {
        // Starting from the menu's font keeps its family and size, so that just the weight differs
        // from the neighbouring items.
        QFont font = menuFont;
        font.setWeight(QFont::DemiBold);
        a.setFont(font);
    }
}

void SetMenuDirection(QMenu& menu, Qt::LayoutDirection direction) {
    // Setting a direction marks it as chosen for this menu and causes a new layout, so it is done
    // only on a change.
    if (menu.layoutDirection() != direction) {
        menu.setLayoutDirection(direction);
    }
    // Left to right the menu keeps the application's own style, as it always had.
    const bool rtl = direction == Qt::RightToLeft;
    // Qt sets WA_SetStyle while a widget has a style of its own, so the style is exchanged only
    // when the direction has really turned. setStyle does not take ownership, which lets all menus
    // share one style object.
    if (rtl != menu.testAttribute(Qt::WA_SetStyle)) {
        menu.setStyle(rtl ? MenuStyleRightToLeft() : nullptr);
    }
}

std::unique_ptr<Native> MakeFormNative(std::string_view name);

// Chooses the native class by window class name. A name not listed goes on to MakeFormNative, so a
// new kind of frame window must be entered before that last line.
std::unique_ptr<Native> MakeFrameNative(std::string_view name) {
    std::string n(name);
    if (name == "frame" || name == "statusbar") return std::make_unique<FrameNative>(n, n);
    if (name == "toolbar") return std::make_unique<ToolBarNative>(n, n);
    if (name == "menubar") return std::make_unique<MenuBarNative>(n, n);
    if (name == "mdiclient") return std::make_unique<MdiClientNative>(n, n);
    if (name == "mdichild") return std::make_unique<MdiChildNative>(n, n);
    return MakeFormNative(name);
}

}  // namespace detail

using namespace detail;


// --- Menu ------------------------------------------------------------------------------------

int Menu::AppendItem(int id, std::string_view text, unsigned flags) {
    // The Popup bit is dropped because an item is a pop-up by having a `popup` menu; the bit
    // without one would contradict that. The result is the new item's position.
    items_.push_back(Item{id, std::string(text), flags & ~menuflag::Popup, nullptr, {}, false, {}});
    return Count() - 1;
}

Menu& Menu::AppendPopup(std::string_view text) {
    // The submenu has its own heap object, so the returned reference stays good while more items
    // are added to this menu. It ends when the item is removed or the menu is cleared.
    items_.push_back(Item{0, std::string(text), menuflag::Popup, std::make_unique<Menu>(), {}, false, {}});
    return *items_.back().popup;
}

void Menu::AppendSeparator() {
    items_.push_back(Item{0, {}, menuflag::Separator, nullptr, {}, false, {}});
}

bool Menu::InsertItem(int position, int id, std::string_view text, unsigned flags) {
    // A position equal to Count() is allowed and appends; with three items, 0 to 3 are valid here,
    // while RemoveAt takes 0 to 2.
    if (position < 0 || position > Count()) {
        return false;
    }
    items_.insert(items_.begin() + position,
                  Item{id, std::string(text), flags & ~menuflag::Popup, nullptr, {}, false, {}});
    return true;
}

bool Menu::RemoveAt(int position) {
    if (position < 0 || position >= Count()) {
        return false;
    }
    // Removing a pop-up item destroys its whole submenu with it, since the item owns it.
    items_.erase(items_.begin() + position);
    return true;
}

void Menu::Clear() { items_.clear(); }

const Menu::Item* Menu::At(int position) const {
    // The pointer leads into items_, so it must not be kept across an insertion or a removal.
    return position >= 0 && position < Count() ? &items_[static_cast<std::size_t>(position)] : nullptr;
}
Menu::Item* Menu::At(int position) {
    return position >= 0 && position < Count() ? &items_[static_cast<std::size_t>(position)] : nullptr;
}

// Searches depth first in menu order, so with a repeated id the first one found is used. Pop-up
// items are searched but never returned themselves, and separators are passed over.
Menu::Item* Menu::FindCommand(int id) {
    for (Item& i : items_) {
        if (i.popup) {
            if (Item* found = i.popup->FindCommand(id)) {
                return found;
            }
        } else if (i.id == id && (i.flags & menuflag::Separator) == 0) {
            return &i;
        }
    }
    return nullptr;
}

// Casting const away changes nothing here, as the search only reads; the result becomes const
// again.
const Menu::Item* Menu::FindCommand(int id) const { return const_cast<Menu*>(this)->FindCommand(id); }

bool Menu::SetText(int id, std::string_view text) {
    Item* i = FindCommand(id);
    if (i == nullptr) {
        return false;
    }
    i->text = std::string(text);
    return true;
}

bool Menu::Enable(int id, bool enable) {
    Item* i = FindCommand(id);
    if (i == nullptr) {
        return false;
    }
    // The flag says grayed, so enabling clears it. This changes the model alone: menus already
    // built from it show the change when they are next filled.
    i->flags = enable ? (i->flags & ~menuflag::Grayed) : (i->flags | menuflag::Grayed);
    return true;
}

bool Menu::Check(int id, bool check) {
    Item* i = FindCommand(id);
    if (i == nullptr) {
        return false;
    }
    i->flags = check ? (i->flags | menuflag::Checked) : (i->flags & ~menuflag::Checked);
    return true;
}

bool Menu::SetItemImage(int id, std::string_view imagePath) {
    Item* i = FindCommand(id);
    if (i == nullptr) {
        return false;
    }
    i->imagePath = std::string(imagePath);
    return true;
}

bool Menu::SetItemCheckImage(int id, std::string_view imagePath) {
    Item* i = FindCommand(id);
    if (i == nullptr) {
        return false;
    }
    i->checkImagePath = std::string(imagePath);
    return true;
}

int TrackPopupMenu(const Menu& menu, Window& owner, Point screen, bool returnCommand) {
    // The owner may be destroyed while the menu is open, so its handle is kept and looked up again
    // afterwards instead of using the reference.
    WindowHandle h = owner.Handle();
    int command = CurrentModalRunner().RunPopupMenu(menu, h, screen);
    // 0 means nothing was chosen. With returnCommand the caller acts on the id itself; otherwise
    // the owner is sent the command and the caller gets 0.
    if (command == 0 || returnCommand) {
        return command;
    }
    if (Window* o = Window::FromHandle(h)) {
        o->SendCommand(command, 0, nullptr);
    }
    return 0;
}

// --- Status bar ------------------------------------------------------------------------------

const MessageMap& StatusBar::ClassMessageMap() {
    // Built once on first use and chained to the base map, so messages not listed here are still
    // found in Window's.
    static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Paint, &StatusBar::OnPaint)}};
    return map;
}

bool StatusBar::CreateBar(Window& parent, int id) {
    Rect r = parent.ClientRect();
    // Starts along the parent's bottom edge at its preferred height; a frame that is told of it by
    // SetStatusBar places it anew in each RecalcLayout.
    return Create("statusbar", "", style::Child | style::Visible, {0, r.bottom - BarHeight(), r.right, r.bottom},
                  &parent, id);
}

void StatusBar::SetPanes(std::vector<Pane> panes) {
    panes_ = std::move(panes);
    Invalidate();
}

int StatusBar::CommandToIndex(int id) const {
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        if (panes_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works out one pane's place from the widths of all of them. Fixed panes keep their width and the
// stretching ones share what is left. With a client 400 wide, a stretching pane followed by a
// fixed one of 60 gives spare 400 - 62 - 2 = 336, so they cover 1 to 337 and 339 to 399.
Rect StatusBar::PaneRect(int index) const {
    if (index < 0 || index >= PaneCount()) {
        return {};
    }
    Rect c = ClientRect();
    int fixed = 0;
    int stretchers = 0;
    for (const Pane& p : panes_) {
        // Each pane takes 2 pixels more than its width as the gap; those of the stretching panes
        // are subtracted in the next step.
        fixed += p.stretch ? 0 : p.width + 2;
        stretchers += p.stretch ? 1 : 0;
    }
    // Never negative: when the fixed panes alone are too wide, the stretching ones shrink to
    // nothing and the fixed ones run past the edge.
    int spare = std::max(0, c.Width() - fixed - 2 * stretchers);
    int x = 0;
    for (int i = 0; i < PaneCount(); ++i) {
        const Pane& p = panes_[static_cast<std::size_t>(i)];
        // Whole-number division may leave a few pixels unused at the end: 101 spare for two panes
        // gives 50 each.
        int w = p.stretch ? (stretchers > 0 ? spare / stretchers : 0) : p.width;
        if (i == index) {
            // Right to left the first pane stands at the right edge.
            if ((ExStyle() & style::ExRtlReading) != 0) {
                // The same place measured from the right edge: in the 400 wide example the first
                // pane covers 63 to 399 and the second 1 to 61.
                return {c.right - (x + 1 + w), 2, c.right - (x + 1), c.bottom - 2};
            }
            return {x + 1, 2, x + 1 + w, c.bottom - 2};
        }
        x += w + 2;
    }
    return {};
}

bool StatusBar::SetPaneText(int index, std::string_view text) {
    if (index < 0 || index >= PaneCount()) {
        return false;
    }
    panes_[static_cast<std::size_t>(index)].text = std::string(text);
    Invalidate();
    return true;
}

std::string StatusBar::PaneText(int index) const {
    return index >= 0 && index < PaneCount() ? panes_[static_cast<std::size_t>(index)].text : std::string();
}

LResult StatusBar::OnPaint(WParam, LParam) {
    PaintContext dc(*this);
    // The background is filled first, so text and borders from the last painting are gone before
    // the panes are drawn over it.
    dc->FillRect(ClientRect(), Rgb(212, 208, 200));
    dc->SetTransparentText(true);
    for (int i = 0; i < PaneCount(); ++i) {
        Rect r = PaneRect(i);
        const Pane& p = panes_[static_cast<std::size_t>(i)];
        if (!p.noBorders) {
            dc->FrameRect(r, Rgb(128, 128, 128));
        }
        Rect t = r;
        const bool rtl = (ExStyle() & style::ExRtlReading) != 0;
        if (rtl) {
            // The text keeps 3 pixels from the pane's edge on the side where reading starts.
            t.right -= 3;
        } else {
            t.left += 3;
        }
        dc->DrawText(p.text, t,
                     dt::SingleLine | dt::VCenter | dt::NoPrefix | dt::EndEllipsis | (rtl ? dt::Right | dt::RtlReading : 0));
    }
    return 0;
}

// --- Tool bar --------------------------------------------------------------------------------

bool ToolBar::CreateBar(Window& parent, int id) {
    // The height is only a start: RecalcLayout replaces it with BarHeight() once the bar has been
    // added to a frame.
    return Create("toolbar", "", style::Child | style::Visible, {0, 0, parent.ClientRect().right, 28}, &parent, id);
}

// Adds a button at the end and returns its index in the entry list, separators and fields counted,
// or -1 without a tool bar widget. An unreadable picture is not an error: the button is added with
// its text.
int ToolBar::AddButton(int commandId, std::string_view text, const std::string& imagePath,
                       const std::string& hotImagePath) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n == nullptr || n->Bar() == nullptr) {
        return -1;
    }
    QAction* a = n->Bar()->addAction(ToQt(text));  // owned by the tool bar
    a->setToolTip(ToQt(text));
    if (!imagePath.empty()) {
        QImage img = ReadBarImage(imagePath);
        if (!img.isNull()) {
            QIcon icon(QPixmap::fromImage(img));
            // An auto-raised tool button draws the active form while hovered.
            const QImage hot =
                hotImagePath.empty() ? QImage() : ReadBarImage(hotImagePath);
            if (!hot.isNull()) {
                icon.addPixmap(QPixmap::fromImage(hot), QIcon::Active);
                a->setProperty("vorlaHotImage", true);
            }
            a->setIcon(icon);
            // This applies to the whole bar, so one button with a picture turns the others to
            // icons as well. A placement chosen with SetTextPlacement must therefore be set after
            // the buttons are added.
            n->Bar()->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // The lambda holds the handle and not `this`, as Qt calls it later, when the ToolBar object
    // may be gone.
    WindowHandle h = Handle();
    QObject::connect(a, &QAction::triggered, [h, commandId] {
        Native* tb = Lookup(h);
        // Bar and parent are looked up at the moment of the click; if either has lost its object,
        // the click is dropped. The parent gets the command with the bar as its sender.
        if (tb != nullptr && tb->parent != nullptr && tb->parent->object != nullptr && tb->object != nullptr) {
            tb->parent->object->SendCommand(commandId, notify::Clicked, tb->object);
        }
    });
    n->buttons.push_back({commandId, a});
    if (buttonSize_.cx > 0 && buttonSize_.cy > 0) {
        // Qt makes the button widget when the action is added, so a size set earlier by
        // SetButtonSize can be applied only now.
        if (QWidget* w = n->Bar()->widgetForAction(a)) {
            w->setFixedSize(buttonSize_.cx, buttonSize_.cy);  // as its neighbours
        }
    }
    return static_cast<int>(n->buttons.size()) - 1;
}

void ToolBar::AddSeparator() {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n != nullptr && n->Bar() != nullptr) {
        n->Bar()->addSeparator();
        // The entry has no action but still takes an index, so ButtonRect and CommandAt count
        // separators as the caller added them.
        n->buttons.push_back({0, nullptr});
    }
}

void ToolBar::SetImageSize(int width, int height) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n != nullptr && n->Bar() != nullptr) {
        n->Bar()->setIconSize(QSize(width, height));
    }
}

void ToolBar::SetTextPlacement(int placement) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n != nullptr && n->Bar() != nullptr) {
        // 1 puts the text under the icon, 2 beside it, and every other value shows the icon alone.
        n->Bar()->setToolButtonStyle(placement == 1   ? Qt::ToolButtonTextUnderIcon
                                     : placement == 2 ? Qt::ToolButtonTextBesideIcon
                                                      : Qt::ToolButtonIconOnly);
    }
}

void ToolBar::RemoveAllButtons() {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n == nullptr || n->Bar() == nullptr) {
        return;
    }
    while (!n->buttons.empty()) {
        // Separators have no action in the list, so only buttons and the rooms of fields are
        // deleted one by one; clear() below takes the separators' actions off the bar.
        if (QAction* a = n->buttons.back().action) {
            // Taken off the bar first, then deleted, so the bar has let go of the action while it
            // is still whole.
            n->Bar()->removeAction(a);
            delete a;
        }
        n->buttons.pop_back();
    }
    n->Bar()->clear();
}

void ToolBar::AddPlaceholder(int width, int height) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n != nullptr && n->Bar() != nullptr) {
        // An empty widget keeps the room; the field is a child window laid over it.
        auto* room = new QWidget(n->Bar());  // owned by the tool bar
        room->setFixedSize(width, height);
        QAction* place = n->Bar()->addWidget(room);
        // Not a button to press: the field over it takes the input.
        place->setEnabled(false);
        // Id 0 keeps this entry out of command updates and SetButtonSize, while the action lets
        // ButtonRect tell the caller where to lay the field.
        n->buttons.push_back({0, place});
    }
}

// Returns where an entry stands inside the bar, or an empty rectangle for a bad index or a
// separator. Though const, it may make Qt lay out the bar first, as the positions would otherwise
// still be those of the old size.
Rect ToolBar::ButtonRect(int index) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n == nullptr || n->Bar() == nullptr || index < 0 || index >= static_cast<int>(n->buttons.size()) ||
        n->buttons[static_cast<std::size_t>(index)].action == nullptr) {
        return {};
    }
    if (QLayout* layout = n->Bar()->layout()) {
        layout->activate();
        // Asked while its new size is being told (before the toolkit lays the buttons out
        // for it), the bar lays them out for that size now.
        const QRect room = n->Bar()->contentsRect();
        if (layout->geometry() != room) {
            layout->setGeometry(room);
        }
    }
    const QRect r = n->Bar()->actionGeometry(n->buttons[static_cast<std::size_t>(index)].action);
    // Left plus width gives the edge one past the last pixel, as Rect expects; QRect's own right()
    // would be one less.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int ToolBar::ButtonCount() const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    return n != nullptr ? static_cast<int>(n->buttons.size()) : 0;
}

// 0 stands for no command: a separator, the room of a field or an index out of range.
// UpdateCommandStates skips such entries.
int ToolBar::CommandAt(int index) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n == nullptr || index < 0 || index >= static_cast<int>(n->buttons.size())) {
        return 0;
    }
    return n->buttons[static_cast<std::size_t>(index)].id;
}

bool ToolBar::SetButtonState(int commandId, bool enabled, bool checked) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    if (a == nullptr) {
        return false;
    }
    a->setEnabled(enabled);
    // Once a button has been checked it stays checkable, so that clearing the mark does not change
    // its kind. A plain button that was never checked remains plain.
    a->setCheckable(checked || a->isCheckable());
    a->setChecked(checked);
    return true;
}

bool ToolBar::IsButtonEnabled(int commandId) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    return a != nullptr && a->isEnabled();
}

bool ToolBar::IsButtonChecked(int commandId) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    return a != nullptr && a->isChecked();
}

bool ToolBar::PressButton(int commandId) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    // The test comes first because trigger() on a disabled action does nothing, and the caller
    // would be told true without a command having been sent.
    if (a == nullptr || !a->isEnabled()) {
        return false;
    }
    // Runs the same handler as a real click, so the parent receives the command before this call
    // returns.
    a->trigger();
    return true;
}

int ToolBar::BarWidth() const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    return n != nullptr && n->Bar() != nullptr ? n->Bar()->sizeHint().width() : 0;
}

int ToolBar::BarHeight() const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    return n != nullptr && n->Bar() != nullptr ? n->Bar()->sizeHint().height() : 0;
}

// Gives all command buttons one size and remembers it, so buttons added later by AddButton match.
// Sizes of 0 or less are ignored and the former size stays.
void ToolBar::SetButtonSize(int width, int height) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    if (n == nullptr || n->Bar() == nullptr || width <= 0 || height <= 0) {
        return;
    }
    buttonSize_ = {width, height};
    for (const auto& b : n->buttons) {
        if (b.id == 0 || b.action == nullptr) {
            continue;  // separators and the room of fields keep their size
        }
        if (QWidget* w = n->Bar()->widgetForAction(b.action)) {
            w->setFixedSize(width, height);
        }
    }
    if (n->Bar()->layout() != nullptr) {
        // The layout caches its measures; without dropping them BarWidth, BarHeight and the
        // positions could still follow the old button sizes.
        n->Bar()->layout()->invalidate();
        n->Bar()->layout()->activate();
    }
}

bool ToolBar::SetButtonImage(int commandId, const std::string& imagePath) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    if (a == nullptr) {
        return false;
    }
    QImage img = ReadBarImage(imagePath);
    // An unreadable file leaves the present picture in place.
    if (img.isNull()) {
        return false;
    }
    a->setIcon(QIcon(QPixmap::fromImage(img)));
    return true;
}

bool ToolBar::HasHotImage(int commandId) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    // AddButton sets this property once the hovered picture has really been loaded, so a path that
    // could not be read does not count.
    return a != nullptr && a->property("vorlaHotImage").toBool();
}

bool ToolBar::SetButtonTip(int commandId, std::string_view text) {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    if (a == nullptr) {
        return false;
    }
    a->setToolTip(ToQt(text));
    return true;
}

std::string ToolBar::ButtonTip(int commandId) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    return a != nullptr ? FromQt(a->toolTip()) : std::string();
}

std::string ToolBar::ButtonText(int commandId) const {
    auto* n = dynamic_cast<ToolBarNative*>(NativeWindow());
    QAction* a = n != nullptr ? n->ActionOf(commandId) : nullptr;
    return a != nullptr ? FromQt(a->text()) : std::string();
}

// --- Frame -----------------------------------------------------------------------------------

const MessageMap& FrameWindow::ClassMessageMap() {
    static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Size, &FrameWindow::OnSizeMessage)}};
    return map;
}

bool FrameWindow::CreateFrame(std::string_view className, std::string_view title, const Rect& rect, Window* owner) {
    std::string cls(className);
    // An unknown class name is registered on the spot with "frame" as its base, so a program can
    // name its frame freely without registering it. A class that exists already is used as it is.
    if (cls != "frame" && detail::FindClass(cls) == nullptr) {
        RegisterWindowClass({cls, "frame", nullptr});
    }
    return Create(cls, title, style::Overlapped | style::Caption | style::SysMenu | style::ThickFrame, rect, owner, 0);
}

void FrameWindow::SetMenu(std::unique_ptr<Menu> menu) {
    // The former menu is destroyed here. Qt menus built from it hold paths and handles instead of
    // pointers into it, so they stay harmless until RefreshMenu replaces them.
    menu_ = std::move(menu);
    RefreshMenu();
}

namespace {

// Declared ahead because AddItems and FillQMenu call each other, one level of the menu at a time,
// as each pop-up opens.
void FillQMenu(QMenu* q, Menu& menu, FrameWindow& frame, const std::vector<int>& path);

// The reading direction of the frame's menus: its own, as it is when a menu opens (a
// language change may have turned it since the menu was made).
Qt::LayoutDirection MenuDirection(const Window& frame) {
    const Native* n = frame.NativeWindow();
    return n != nullptr && n->widget != nullptr ? n->widget->layoutDirection() : Qt::LeftToRight;
}

// The pop-up at a path of positions in the frame's menu as it is now, or null when the
// menu has changed so that there is none there.
Menu* PopupAt(FrameWindow& frame, const std::vector<int>& path) {
    Menu* m = frame.GetMenu();
    // Each number picks an item one level down: {2, 0} means the first item of the third item's
    // pop-up. Once a step finds nothing, m stays null to the end; an empty path gives the menu
    // itself.
    for (int position : path) {
        Menu::Item* item = m != nullptr ? m->At(position) : nullptr;
        m = item != nullptr ? item->popup.get() : nullptr;
    }
    return m;
}

// Empties a menu or menu bar, pop-ups made for it included (clear() keeps those).
void ClearQMenu(QWidget* target) {
    // Direct children suffice, since each pop-up owns those below it. They are deleted later and
    // not at once, because one of them may still be in the middle of a signal.
    for (QMenu* old : target->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
    }
    if (auto* bar = qobject_cast<QMenuBar*>(target)) {
        bar->clear();
    } else if (auto* qm = qobject_cast<QMenu*>(target)) {
        qm->clear();
    }
}

// `path` locates `menu` in the frame's menu; pop-ups look their items up again by it each
// time they open, so a menu changed since the bar was built is never read through a
// stale pointer.
void AddItems(QWidget* target, Menu& menu, FrameWindow& frame, const std::vector<int>& path) {
    // The Qt callbacks below may run after the frame is gone, so they keep its handle and look it
    // up each time.
    WindowHandle h = frame.Handle();
    for (int i = 0; i < menu.Count(); ++i) {
        Menu::Item* item = menu.At(i);
        if (item->flags & menuflag::Separator) {
            // Separators are added to pop-ups only; a menu bar shows none for them.
            if (auto* qm = qobject_cast<QMenu*>(target)) {
                qm->addSeparator();
            }
            continue;
        }
        if (item->popup) {
            // Starts out empty. Its items are made when it is about to show, so deep menus cost
            // nothing until opened and show the model as it is then.
            auto* sub = new QMenu(ToQt(item->text), target);  // owned by its parent menu
            // A pop-up is a window of its own: it does not take its bar's direction by itself.
            SetMenuDirection(*sub, MenuDirection(frame));
            std::vector<int> subPath = path;
            subPath.push_back(i);
            // Emptied before it is filled, or each opening would add the items once more. If the
            // path no longer leads to a pop-up, the menu stays empty.
            QObject::connect(sub, &QMenu::aboutToShow, [sub, subPath, h] {
                auto* f = dynamic_cast<FrameWindow*>(Window::FromHandle(h));
                if (f == nullptr) {
                    return;
                }
                // Right to left it hangs from its item's right edge, its marks, arrows and
                // key names on the mirrored sides, and its sub-menus open to the left.
                SetMenuDirection(*sub, MenuDirection(*f));
                ClearQMenu(sub);
                if (Menu* data = PopupAt(*f, subPath)) {
                    FillQMenu(sub, *data, *f, subPath);
                }
            });
            // A closed menu is reported as MenuSelect with the flags 0xFFFF and no item.
            QObject::connect(sub, &QMenu::aboutToHide, [h] {
                if (Window* f = Window::FromHandle(h)) {
                    f->Send(msg::MenuSelect, MakeWParam(0, 0xFFFF), 0);
                }
            });
            if (auto* bar = qobject_cast<QMenuBar*>(target)) {
                bar->addMenu(sub);
            } else if (auto* qm = qobject_cast<QMenu*>(target)) {
                qm->addMenu(sub);
            }
            continue;
        }
        auto* a = new QAction(ToQt(item->text), target);  // owned by its menu
        // Takes its font from the menu or bar the item goes into, which semibold items build on.
        SetMenuItemLook(*a, menu, i, target->font());
        int id = item->id;
        // Carries the id by value, so a later change in the Menu does not alter what this action
        // sends.
        QObject::connect(a, &QAction::triggered, [h, id] {
            if (Window* f = Window::FromHandle(h)) {
                f->SendCommand(id, 0, nullptr);
            }
        });
        // The frame hears which item is highlighted (its hint, its help topic).
        QObject::connect(a, &QAction::hovered, [h, id] {
            if (Window* f = Window::FromHandle(h)) {
                f->Send(msg::MenuSelect, MakeWParam(static_cast<unsigned>(id), 0), 0);
            }
        });
        target->addAction(a);
    }
}

void FillQMenu(QMenu* q, Menu& menu, FrameWindow& frame, const std::vector<int>& path) {
    // Update handlers decide enabled and checked states just before the menu opens.
    for (int i = 0; i < menu.Count(); ++i) {
        Menu::Item* item = menu.At(i);
        // Pop-ups and separators have no command state, and id 0 stands for no command, so no
        // handler is asked about them.
        if (item->popup || (item->flags & menuflag::Separator) || item->id == 0) {
            continue;
        }
        // The handler gets the present state and may change it. Only when UpdateCommand returns
        // true is the result written back, so an unanswered command keeps its flags.
        CommandState s;
        s.id = item->id;
        s.enabled = (item->flags & menuflag::Grayed) == 0;
        s.checked = (item->flags & menuflag::Checked) != 0;
        if (frame.UpdateCommand(s)) {
            menu.Enable(item->id, s.enabled);
            menu.Check(item->id, s.checked);
            if (s.textSet) {
                menu.SetText(item->id, s.text);
            }
        }
    }
    // Comes last, since the actions copy flags and text from the menu as they are made.
    AddItems(q, menu, frame, path);
}

}  // namespace

void FrameWindow::RefreshMenu() {
    auto* n = dynamic_cast<FrameNative*>(NativeWindow());
    if (n == nullptr || n->menuBar == nullptr) {
        return;
    }
    // Rebuilt from nothing each time, so nothing of the former menu remains and a call after any
    // change to the top level is enough.
    ClearQMenu(n->menuBar);
    if (menu_) {
        AddItems(n->menuBar, *menu_, *this, {});
        n->menuBar->show();
    } else {
        n->menuBar->hide();
    }
    // The bar takes room at the top or has given it up, so tool bars and client must move either
    // way.
    RecalcLayout();
}

// --- MenuBar --------------------------------------------------------------------------------

namespace {

// The counterpart of PopupAt for a MenuBar control. It starts from the handle, so a bar that has
// been destroyed or has no menu gives null.
Menu* BarPopupAt(WindowHandle bar, const std::vector<int>& path) {
    auto* b = dynamic_cast<MenuBar*>(Window::FromHandle(bar));
    Menu* m = b != nullptr ? b->GetMenu() : nullptr;
    for (int position : path) {
        Menu::Item* item = m != nullptr ? m->At(position) : nullptr;
        m = item != nullptr ? item->popup.get() : nullptr;
    }
    return m;
}

// Passes on what happens in a bar's menus to the window that holds it. With `command` set, wParam
// is the command id and the message number is not used; otherwise the message is sent as given.
void SendToBarParent(WindowHandle bar, unsigned message, WParam wParam, bool command) {
    Window* b = Window::FromHandle(bar);
    Window* parent = b != nullptr ? b->Parent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    if (command) {
        parent->SendCommand(static_cast<int>(wParam), 0, nullptr);
    } else {
        parent->Send(message, wParam, 0);
    }
}

// Works as AddItems does, with two differences: commands and highlights go to the bar's parent,
// and no update handlers are asked when a pop-up opens, so the items show the flags the program
// has set in the Menu.
void AddBarItems(QWidget* target, Menu& menu, WindowHandle bar, const std::vector<int>& path) {
    for (int i = 0; i < menu.Count(); ++i) {
        Menu::Item* item = menu.At(i);
        if (item->flags & menuflag::Separator) {
            if (auto* qm = qobject_cast<QMenu*>(target)) {
                qm->addSeparator();
            }
            continue;
        }
        if (item->popup) {
            auto* sub = new QMenu(ToQt(item->text), target);  // owned by its parent menu
            std::vector<int> subPath = path;
            subPath.push_back(i);
            QObject::connect(sub, &QMenu::aboutToShow, [sub, subPath, bar] {
                // As the bar reads (a pop-up does not take it by itself).
                if (Window* b = Window::FromHandle(bar); b != nullptr) {
                    SetMenuDirection(*sub, MenuDirection(*b));
                }
                ClearQMenu(sub);
                if (Menu* data = BarPopupAt(bar, subPath)) {
                    AddBarItems(sub, *data, bar, subPath);
                }
            });
            QObject::connect(sub, &QMenu::aboutToHide,
                             [bar] { SendToBarParent(bar, msg::MenuSelect, MakeWParam(0, 0xFFFF), false); });
            if (auto* qbar = qobject_cast<QMenuBar*>(target)) {
                qbar->addMenu(sub);
            } else if (auto* qm = qobject_cast<QMenu*>(target)) {
                qm->addMenu(sub);
            }
            continue;
        }
        auto* a = new QAction(ToQt(item->text), target);  // owned by its menu
        SetMenuItemLook(*a, menu, i, target->font());
        const int id = item->id;
        QObject::connect(a, &QAction::triggered, [bar, id] { SendToBarParent(bar, 0, static_cast<WParam>(id), true); });
        QObject::connect(a, &QAction::hovered, [bar, id] {
            SendToBarParent(bar, msg::MenuSelect, MakeWParam(static_cast<unsigned>(id), 0), false);
        });
        target->addAction(a);
    }
}

}  // namespace

bool MenuBar::CreateMenuBar(Window& parent, int id, Menu& menu) {
    // The menu is borrowed, not owned: it must live as long as the bar shows it. Set before Create
    // and taken back on failure, so a failed call leaves no pointer behind.
    menu_ = &menu;
    if (!Create("menubar", "", style::Child | style::Visible, {0, 0, parent.ClientRect().right, 20}, &parent, id)) {
        menu_ = nullptr;
        return false;
    }
    Refresh();
    return true;
}

// Needed after a change to the top level; the pop-ups read the menu anew each time they open and
// follow changes by themselves.
void MenuBar::Refresh() {
    auto* n = dynamic_cast<MenuBarNative*>(NativeWindow());
    if (n == nullptr || n->Bar() == nullptr) {
        return;
    }
    ClearQMenu(n->Bar());
    if (menu_ != nullptr) {
        AddBarItems(n->Bar(), *menu_, Handle(), {});
    }
}

int MenuBar::BarHeight() const {
    auto* n = dynamic_cast<MenuBarNative*>(NativeWindow());
    return n != nullptr && n->Bar() != nullptr ? n->Bar()->sizeHint().height() : 0;
}

bool MenuBar::ChooseMenuCommand(int id) {
    const Menu::Item* item = menu_ != nullptr ? menu_->FindCommand(id) : nullptr;
    Window* parent = Parent();
    // Refuses what a user could not choose: an unknown or grayed command, or a bar without a
    // parent to receive it.
    if (item == nullptr || (item->flags & menuflag::Grayed) != 0 || parent == nullptr) {
        return false;
    }
    parent->SendCommand(id, 0, nullptr);
    return true;
}

void FrameWindow::SetStatusBar(StatusBar* bar) {
    // The frame keeps handles to its bars and client and no pointers. One that has been destroyed
    // is then found as null and left out of the layout.
    statusBar_ = bar != nullptr ? bar->Handle() : 0;
    RecalcLayout();
}

StatusBar* FrameWindow::GetStatusBar() const { return dynamic_cast<StatusBar*>(FromHandle(statusBar_)); }

void FrameWindow::AddToolBar(ToolBar* bar) {
    if (bar != nullptr) {
        // The order of the calls is the order of the rows from top to bottom, and it decides which
        // bar a BesidePrevious one joins.
        toolBars_.push_back(bar->Handle());
    }
    RecalcLayout();
}

bool ReBar::CreateReBar(Window& frame, std::uint32_t style, int id) {
    // Made with an empty rectangle, as RecalcLayout stretches it over the tool bar rows. It shows
    // only if the caller's style asks for that.
    return Create("generic", "", style | style::Child, {0, 0, 0, 0}, &frame, id);
}

void ReBar::SetRowBottoms(std::vector<int> bottoms) {
    rowBottoms_ = std::move(bottoms);
}

void FrameWindow::SetReBar(ReBar* bar) {
    reBar_ = bar != nullptr ? bar->Handle() : 0;
    RecalcLayout();
}

ReBar* FrameWindow::GetReBar() const { return dynamic_cast<ReBar*>(FromHandle(reBar_)); }

void FrameWindow::SetClient(Window* client) {
    client_ = client != nullptr ? client->Handle() : 0;
    RecalcLayout();
}

Window* FrameWindow::GetClient() const { return FromHandle(client_); }

// Shares out the client area from the outside in: menu bar, tool bar rows and rebar from the top,
// status bar from the bottom, and the client in what remains. It runs on every size message and
// after each change of a bar, menu or client, and works everything out afresh.
void FrameWindow::RecalcLayout() {
    auto* n = dynamic_cast<FrameNative*>(NativeWindow());
    if (n == nullptr) {
        return;
    }
    Rect c = ClientRect();
    int top = 0;
    if (n->menuBar != nullptr && menu_) {
        int h = n->menuBar->sizeHint().height();
        n->menuBar->setGeometry(0, 0, c.Width(), h);
        top = h;
    }
    // One bar a row, except a bar beside the one before it: the pair shares the row.
    const int bandsTop = top;
    // The lower edge of each row, counted from the top of the first one. With a menu bar of 20 and
    // two rows of 28 the rows end at 48 and 76, and the list holds 28 and 56.
    std::vector<int> rowBottoms;
    ToolBar* rowFirst = nullptr;
    int rowTop = top;
    for (WindowHandle h : toolBars_) {
        auto* tb = dynamic_cast<ToolBar*>(FromHandle(h));
        // Hidden or destroyed bars take no row, and a bar beside them joins the last visible bar
        // instead.
        if (tb == nullptr || (tb->Style() & style::Visible) == 0) {
            continue;
        }
        const int bh = std::max(tb->BarHeight(), 1);
        if (tb->BesidePrevious() && rowFirst != nullptr) {
            // At most half the frame goes to the second bar. With a client 600 wide and a bar
            // asking for 200, it stands at 400 to 600 and the first bar shrinks to 0 to 400;
            // asking for 500 it gets 300.
            const int width = std::min(tb->BarWidth(), c.Width() / 2);
            // The higher of the two sets the height for both, so they end on the same line.
            const int height = std::max(rowFirst->WindowRect().Height(), bh);
            const bool rtl = (tb->ExStyle() & style::ExRtlReading) != 0;
            if (rtl) {
                tb->Move({0, rowTop, width, rowTop + height});
                rowFirst->Move({width, rowTop, c.Width(), rowTop + height});
            } else {
                tb->Move({c.Width() - width, rowTop, c.Width(), rowTop + height});
                rowFirst->Move({0, rowTop, c.Width() - width, rowTop + height});
            }
            top = rowTop + height;
            // The pair is still one row, so its entry is corrected instead of a second one being
            // added.
            if (!rowBottoms.empty())
                rowBottoms.back() = top - bandsTop;
            // A row holds two bars at most: a third one marked as beside finds no first bar and
            // starts a row of its own.
            rowFirst = nullptr;
            continue;
        }
        rowFirst = tb;
        rowTop = top;
        tb->Move({0, top, c.Width(), top + bh});
        top += bh;
        rowBottoms.push_back(top - bandsTop);
    }
    if (ReBar* rebar = GetReBar()) {
        // Covers all the rows together; without any visible tool bar it gets a height of 0.
        rebar->Move({0, bandsTop, c.Width(), top});
        rebar->SetRowBottoms(std::move(rowBottoms));
    }
    int bottom = c.bottom;
    if (StatusBar* bar = GetStatusBar(); bar != nullptr && (bar->Style() & style::Visible) != 0) {
        bottom -= bar->BarHeight();
        bar->Move({0, bottom, c.Width(), c.bottom});
    }
    if (Window* client = GetClient()) {
        // In a very low frame the bars may overlap, and the maximum keeps the client's height at 0
        // instead of letting it turn negative.
        client->Move({0, top, c.Width(), std::max(top, bottom)});
    }
}

// Finds the top-level pop-up whose caption marks the given key with an ampersand, or -1. Case is
// ignored for a to z; other letters must match exactly.
int FrameWindow::MenuIndexForMnemonic(char16_t key) const {
    if (!menu_) {
        return -1;
    }
    char16_t want = (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - 32) : key;
    for (int i = 0; i < menu_->Count(); ++i) {
        const Menu::Item* item = menu_->At(i);
        if (!item->popup) {
            continue;
        }
        std::u16string t = ToQt(item->text).toStdU16String();
        for (std::size_t k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != u'&') {
                continue;
            }
            // A doubled ampersand is a literal one and is stepped over whole: in "Drag && D&rop"
            // the pair is skipped and R is the key.
            if (t[k + 1] == u'&') {
                ++k;
                continue;
            }
            char16_t c = t[k + 1];
            if (c >= u'a' && c <= u'z') {
                c = static_cast<char16_t>(c - 32);
            }
            if (c == want) {
                return i;
            }
            // Only the first marked letter of a caption counts, so the search goes on with the
            // next item.
            break;
        }
    }
    return -1;
}

bool FrameWindow::PreTranslateMessage(Message& m) {
    // SysChar is a character typed with Alt held; all other messages go on unchanged.
    if (m.id != msg::SysChar) {
        return false;
    }
    // Only for keys of the frame's own windows, not of the dialogs it owns.
    Window* target = FromHandle(m.window);
    if (target == nullptr || (target != this && !target->IsChildOf(*this))) {
        return false;
    }
    int index = MenuIndexForMnemonic(static_cast<char16_t>(m.wParam));
    auto* n = dynamic_cast<FrameNative*>(NativeWindow());
    if (index < 0 || n == nullptr || n->menuBar == nullptr) {
        return false;
    }
    // The pop-ups are the menu bar's actions in menu order.
    QList<QAction*> actions = n->menuBar->actions();
    int popup = 0;
    for (QAction* a : actions) {
        if (a->menu() == nullptr) {
            continue;
        }
        if (popup++ == index) {
            // The keyboard goes back to the window that had it once the menus close
            // without a command having put it elsewhere (Escape): the menu bar would
            // otherwise keep it, since the pop-up took the focus before the bar saw it.
            Window* focus = Window::Focus();
            // Remembered before the menu opens, while the focus is still where the user was
            // typing. As a handle it can be checked again later, when that window may be gone.
            const WindowHandle origin = focus != nullptr ? focus->Handle() : 0;
            if (origin != 0) {
                QMenuBar* bar = n->menuBar;
                // This helper object ties the connections together: deleting it ends them all, and
                // as a child of the bar it goes at the latest with the bar.
                auto* watch = new QObject(bar);
                const auto closed = [this, bar, watch, origin] {
                    // Waits for the next turn of the event loop: when aboutToHide is sent the menu
                    // is still closing, and neither the next pop-up nor the focus has settled.
                    QTimer::singleShot(0, watch, [frame = this, bar, watch, origin] {
                        if (QApplication::activePopupWidget() != nullptr) {
                            // The helper is kept in this case, so the focus is still given back
                            // when that other menu closes.
                            return;  // another menu of the bar opened (Left, Right)
                        }
                        QWidget* now = QApplication::focusWidget();
                        Window* back = Window::FromHandle(origin);
                        // Nothing of ours took it: the menu bar (the frame) or no window has it.
                        Window* has = Window::Focus();
                        // The focus goes back only if nothing else has claimed it: a command that
                        // opened a dialog or moved the focus is left alone. The former window must
                        // also still exist, be visible and be enabled.
                        if ((has == nullptr || has == frame) && (now == nullptr || now->window() == bar->window()) &&
                            back != nullptr && back != frame && back->IsWindow() && back->IsVisible() &&
                            back->IsEnabled()) {
                            back->SetFocus();
                        }
                        // One use per key press; the next Alt key makes a new helper with its own
                        // origin.
                        watch->deleteLater();
                    });
                };
                // All the bar's menus are watched, since the arrow keys can lead from the first
                // one to its neighbours before anything closes.
                for (QAction* each : actions) {
                    if (each->menu() != nullptr) {
                        QObject::connect(each->menu(), &QMenu::aboutToHide, watch, closed);
                    }
                }
            }
            // Opens the pop-up as the keyboard would. Returning true reports the key as used, so
            // it is not handled as typed text as well.
            n->menuBar->setActiveAction(a);
            return true;
        }
    }
    return false;
}

LResult FrameWindow::OnSizeMessage(WParam, LParam) {
    RecalcLayout();
    return 0;
}

Window* FrameWindow::ActiveCommandTarget() { return GetClient(); }

bool FrameWindow::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    Window* target = ActiveCommandTarget();
    // The client gets the first chance and the frame's own handlers follow. The test against
    // `this` keeps a frame that is its own target from calling itself without end.
    if (target != nullptr && target != this && target->RouteCommand(id, code, control, result)) {
        return true;
    }
    return Window::OnCommand(id, code, control, result);
}

bool FrameWindow::UpdateCommand(CommandState& state) {
    Window* target = ActiveCommandTarget();
    // Takes the same route as OnCommand, so the window that would carry out a command is also the
    // one that decides its state.
    if (target != nullptr && target != this && target->UpdateCommand(state)) {
        return true;
    }
    return Window::UpdateCommand(state);
}

// Asks the handlers about the whole menu tree at once, opened or not, whereas FillQMenu asks about
// one level as it opens. New captions are set there and not here.
void FrameWindow::UpdateMenu(Menu& menu) {
    for (int i = 0; i < menu.Count(); ++i) {
        Menu::Item* item = menu.At(i);
        if (item->popup) {
            UpdateMenu(*item->popup);
        } else if (item->id != 0 && (item->flags & menuflag::Separator) == 0) {
            CommandState s;
            s.id = item->id;
            s.enabled = (item->flags & menuflag::Grayed) == 0;
            s.checked = (item->flags & menuflag::Checked) != 0;
            if (UpdateCommand(s)) {
                menu.Enable(item->id, s.enabled);
                menu.Check(item->id, s.checked);
            }
        }
    }
}

void FrameWindow::UpdateCommandStates() {
    if (menu_) {
        UpdateMenu(*menu_);
    }
    for (WindowHandle h : toolBars_) {
        auto* tb = dynamic_cast<ToolBar*>(FromHandle(h));
        if (tb == nullptr) {
            continue;
        }
        for (int i = 0; i < tb->ButtonCount(); ++i) {
            int id = tb->CommandAt(i);
            // Separators and the rooms of fields answer 0 and have no state to update.
            if (id == 0) {
                continue;
            }
            CommandState s;
            s.id = id;
            s.enabled = tb->IsButtonEnabled(id);
            s.checked = tb->IsButtonChecked(id);
            if (UpdateCommand(s)) {
                // Written only after a handler has answered; otherwise the button keeps the state
                // the program gave it.
                tb->SetButtonState(id, s.enabled, s.checked);
            }
        }
    }
}

bool FrameWindow::ChooseMenuCommand(int id) {
    if (!menu_) {
        return false;
    }
    // Must come before the lookup's gray test: the flags may be out of date, as the handlers
    // otherwise run just when a menu opens.
    UpdateCommandStates();
    const Menu::Item* item = menu_->FindCommand(id);
    if (item == nullptr || (item->flags & menuflag::Grayed) != 0) {
        return false;
    }
    SendCommand(id, 0, nullptr);
    return true;
}

// --- MDI -------------------------------------------------------------------------------------

bool MdiFrame::CreateFrame(std::string_view className, std::string_view title, const Rect& rect) {
    if (!FrameWindow::CreateFrame(className, title, rect)) {
        return false;
    }
    if (!clientWindow_.Create("mdiclient", "", style::Child | style::Visible, ClientRect(), this, 0xE900)) {
        return false;
    }
    // From here on RecalcLayout keeps the MDI area in the room between the bars.
    SetClient(&clientWindow_);
    return true;
}

Window* MdiFrame::MdiClient() const { return clientWindow_.IsWindow() ? const_cast<Window*>(&clientWindow_) : nullptr; }

bool MdiFrame::CreateChild(MdiChild& child, std::string_view title, const Rect& rect) {
    if (!clientWindow_.IsWindow()) {
        return false;
    }
    if (!child.Create("mdichild", title, style::Child | style::Visible | style::Caption | style::SysMenu, rect,
                      &clientWindow_, 0)) {
        return false;
    }
    // A new child is made active at once and receives MdiActivate, so commands reach it without a
    // click.
    Activate(child);
    return true;
}

bool MdiFrame::SetClientBackground(std::uint32_t color) {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    if (n == nullptr || n->Area() == nullptr) {
        return false;
    }
    // Red is the low byte, as in the other colour values: 0x00FF0000 is pure blue.
    n->Area()->setBackground(QBrush(QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                                           static_cast<int>((color >> 16) & 0xFF))));
    return true;
}

MdiChild* MdiFrame::ActiveChild() const {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    if (n == nullptr || n->Area() == nullptr) {
        return nullptr;
    }
    QMdiSubWindow* sub = n->Area()->activeSubWindow();
    if (sub == nullptr) {
        // Without a windowing system nothing becomes active on its own: the latest child.
        auto list = n->Area()->subWindowList(QMdiArea::CreationOrder);
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if ((*it)->isVisible() || true) {
                sub = *it;
                break;
            }
        }
    }
    // Leads from the Qt sub-window back to the program's object; a sub-window that has no MdiChild
    // behind it gives null.
    Native* cn = sub != nullptr ? NativeFromWidget(sub) : nullptr;
    return cn != nullptr ? dynamic_cast<MdiChild*>(cn->object) : nullptr;
}

void MdiFrame::Activate(MdiChild& child) {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    auto* sub = child.NativeWindow() != nullptr ? qobject_cast<QMdiSubWindow*>(child.NativeWindow()->widget.data()) : nullptr;
    if (n == nullptr || n->Area() == nullptr || sub == nullptr) {
        return;
    }
    // The most recently activated child is the last in creation order for ActiveChild.
    n->Area()->setActiveSubWindow(sub);
    child.Send(msg::MdiActivate, 0, static_cast<LParam>(child.Handle()));
}

void MdiFrame::Cascade() {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    if (n == nullptr || n->Area() == nullptr) {
        return;
    }
    // Each child at three quarters of the room, one title bar lower and to the side of the
    // one before it: the toolkit's own cascade gives a child the size its contents ask for,
    // a bare title bar for a view that asks for none.
    QMdiArea* area = n->Area();
    // Hidden and minimized children keep their place; creation order makes the result the same
    // each time.
    std::vector<QMdiSubWindow*> children;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible() && !sub->isMinimized()) {
            children.push_back(sub);
        }
    }
    if (children.empty()) {
        return;
    }
    const QRect room = area->viewport()->rect();
    // The step is one title bar, so each caption stays visible, and at least 16 in case the style
    // reports very little.
    const int step = std::max(children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                                      children.front()), 16);
    const int width = std::max(room.width() * 3 / 4, 1), height = std::max(room.height() * 3 / 4, 1);
    // How many steps fit before a child would stick out of the room. In 800 by 600 with a step of
    // 30 the children are 600 by 450; 200 / 30 = 6 and 150 / 30 = 5, so 6 positions are used and
    // the seventh child starts again at the corner.
    const int turns = std::max(1, std::min((room.width() - width) / step, (room.height() - height) / step) + 1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        QMdiSubWindow* sub = children[i];
        if (sub->isMaximized()) {
            // A maximized child has to be restored first, or it would not take the new geometry as
            // its normal one.
            sub->showNormal();
        }
        const int at = static_cast<int>(i) % turns * step;
        sub->setGeometry(room.left() + at, room.top() + at, width, height);
        // Raising them in turn puts each one above the one before, which leaves all the captions
        // in view.
        sub->raise();
    }
    area->setActiveSubWindow(children.back());
}

void MdiFrame::Tile() {
    if (auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow()); n != nullptr && n->Area() != nullptr) {
        n->Area()->tileSubWindows();
    }
}

// Lays the open children out in a single row or column. `horizontally` speaks of the shape of the
// tiles: true stacks them one above the other, false sets them side by side.
void MdiFrame::TileInLine(bool horizontally) {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    if (n == nullptr || n->Area() == nullptr) {
        return;
    }
    QMdiArea* area = n->Area();
    std::vector<QMdiSubWindow*> tiled;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isVisible() && !sub->isMinimized()) {
            tiled.push_back(sub);
        }
    }
    if (tiled.empty()) {
        return;
    }
    // Minimised children keep their row along the bottom; the others share the rest.
    bool iconic = false;
    int iconHeight = 0;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->isVisible() && sub->isMinimized()) {
            iconic = true;
            // The highest minimized child decides how much is kept free, and one row of them is
            // assumed.
            iconHeight = std::max(iconHeight, sub->height());
        }
    }
    QRect room = area->viewport()->rect();
    if (iconic) {
        room.setBottom(room.bottom() - iconHeight);
    }
    const int count = static_cast<int>(tiled.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = tiled[static_cast<std::size_t>(i)];
        if (sub->isMaximized()) {
            sub->showNormal();
        }
        if (horizontally) {
            // One above the other, each the full width.
            const int top = room.top() + room.height() * i / count;
            const int bottom = room.top() + room.height() * (i + 1) / count;
            sub->setGeometry(room.left(), top, room.width(), bottom - top);
        } else {
            // Side by side, each the full height.
            const int left = room.left() + room.width() * i / count;
            const int right = room.left() + room.width() * (i + 1) / count;
            sub->setGeometry(left, room.top(), right - left, room.height());
        }
    }
}

// Places the minimized children from left to right along the bottom and starts a new row above
// when one is full. In a room of 500 by 400, children of 200 by 30 stand at 0 and 200 with top
// 370, and the third at 0 with top 340.
void MdiFrame::ArrangeIconicChildren() {
    auto* n = dynamic_cast<MdiClientNative*>(clientWindow_.NativeWindow());
    if (n == nullptr || n->Area() == nullptr) {
        return;
    }
    QMdiArea* area = n->Area();
    const QRect room = area->viewport()->rect();
    int x = 0;
    // QRect's bottom is the last row of pixels inside; one more gives the edge that the heights
    // are subtracted from.
    int bottom = room.bottom() + 1;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
        // The test for x above 0 lets a child wider than the room stand alone in a row instead of
        // leaving an empty one below it.
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            bottom -= size.height();
        }
        sub->move(x, bottom - size.height());
        x += size.width();
    }
}

// Commands go to the active child instead of the MDI area. Together with MdiChild::OnCommand the
// order is the child's view, the child and then the frame; without a child the frame handles them
// alone.
Window* MdiFrame::ActiveCommandTarget() { return ActiveChild(); }

// Kept as a handle, so a view destroyed before its child is found as null and is simply passed
// over.
void MdiChild::SetView(Window* view) { view_ = view != nullptr ? view->Handle() : 0; }
Window* MdiChild::GetView() const { return FromHandle(view_); }

bool MdiChild::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    Window* v = GetView();
    if (v != nullptr && v->RouteCommand(id, code, control, result)) {
        return true;
    }
    return Window::OnCommand(id, code, control, result);
}

bool MdiChild::UpdateCommand(CommandState& state) {
    Window* v = GetView();
    // The same order as in OnCommand: what the view leaves unanswered the child may decide, and a
    // false result lets the frame go on with its own handlers.
    if (v != nullptr && v->UpdateCommand(state)) {
        return true;
    }
    return Window::UpdateCommand(state);
}

}  // namespace vorla::win
