// Report list, tree, tab strip, spin button, progress bar, HTML view and picture.
#include "platform/win/ExtraControls.h"
#include "platform/win/ColumnText.h"
#include "platform/win/MessageBox.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QFontMetrics>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolTip>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>
#include <unordered_map>

#include "platform/win/DrawContext.h"
#include "platform/win/Keys.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {

// Puts toolkit widgets behind the extra controls: a native object per control makes the widget and
// turns its signals into notification records, which go to the parent window's object stamped with
// the control's handle and id. The public classes further down look their native up on each call
// and give a neutral answer when there is none. A parent may destroy the control while it handles
// a record, so signal handlers hold handles, and code that goes on afterwards looks the handle up
// again. Flags such as quiet hold records back while the program itself changes a widget. A record
// from a control without a living parent object, or one being destroyed, is dropped with answer 0.
LResult NotifyRecord(Native* n, NotifyHeader& h) {
    if (n == nullptr || n->destroying || n->parent == nullptr || n->parent->object == nullptr) {
        return 0;
    }
    h.from = n->handle;
    h.idFrom = n->id;
    return n->parent->object->SendNotify(h);
}

namespace {

// Roles under which values are stored in column 0 of an item: the caller's number, the tree's item
// id and the image indexes. ReportNative keeps one more, kReportedCheckRole; a new role must not
// share a number with these.
constexpr int kDataRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

// A key pressed in a list or tree: the control's own key record first, then Return as a
// notification of its own. True when the key is dealt with (Return, or the control went
// away while its parent handled the record).
template <class Record>
bool NotifyKeyDown(Native* n, int code, WParam key) {
    // The handle is copied out before the record is sent, because the handler may destroy n. The
    // test after it only compares n with what the handle finds now and does not read through it.
    WindowHandle h = n->handle;
    Record rec;
    rec.code = code;
    rec.key = static_cast<unsigned>(key);
    NotifyRecord(n, rec);
    if (Lookup(h) != n) {
        return true;
    }
    // Return is reported twice, as a key record and as a notification of its own, and the callers
    // then stop handling the key. The parent's answers to both are not looked at.
    if (key == vk::Return) {
        NotifyHeader r;
        r.code = notify::Return;
        NotifyRecord(n, r);
        return true;
    }
    return false;
}

// --- Report list -----------------------------------------------------------------------------

// The picture of a dragged line or item that follows the cursor, held at its hot spot.
class DragPicture {
public:
    // Makes a small window without a parent and shows it at the cursor. It lets mouse events
    // through; otherwise the window under the cursor during the drag would be the picture itself.
    // Calling it again replaces the earlier picture.
    void Begin(const QPixmap& picture, Point hotSpot, Point screenPoint) {
        label_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setPixmap(picture);
        label_->setWindowOpacity(0.7);
        label_->resize(picture.size());
        hotSpot_ = QPoint(hotSpot.x, hotSpot.y);
        // Placed before it is shown, so that it does not appear at another spot first.
        Move(screenPoint);
        label_->show();
    }
    // Keeps the hot spot under the cursor: with the cursor at (300, 200) and a hot spot of (10, 5)
    // the picture's corner goes to (290, 195). Without a picture the call does nothing.
    void Move(Point screenPoint) {
        if (label_)
            label_->move(QPoint(screenPoint.x, screenPoint.y) - hotSpot_);
    }
    void End() { label_.reset(); }
    bool Shown() const { return label_ != nullptr; }

private:
    // Owned here, since the label has no parent widget to delete it; its presence is also what
    // Shown answers.
    std::unique_ptr<QLabel> label_;
    QPoint hotSpot_;
};

class ReportNative;

// The tree widget of a report list: the owner's after-paint over the lines' area.
class ReportTree : public QTreeWidget {
public:
    ReportTree(QWidget* parent, WindowHandle h) : QTreeWidget(parent), handle_(h) {}

protected:
    // Defined below ReportNative, whose members it reads.
    void paintEvent(QPaintEvent* e) override;

private:
    WindowHandle handle_;
};

// Cells drawn by the owner first, and the grid lines.
class ReportDelegate : public QStyledItemDelegate {
public:
    ReportDelegate(QObject* parent, WindowHandle h) : QStyledItemDelegate(parent), handle_(h) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    WindowHandle handle_;
};

// The native side of a report list: a tree widget without nesting, in which each top-level item is
// a line and each column a cell. Besides the widget it holds the owner's painters, the images and
// the last reported selection, against which changes are worked out.
class ReportNative : public Native {
public:
    using Native::Native;
    // Builds the widget and connects its signals. The handlers capture the handle by value and
    // look the native up when they run, so a signal that comes late finds nothing instead of a
    // freed object.
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* t = new ReportTree(parentWidget, handle);
        t->setItemDelegate(new ReportDelegate(t, handle));  // owned by the tree
        QObject::connect(t->header(), &QHeaderView::sectionResized, [h = handle](int column, int, int) {
            auto* n = dynamic_cast<ReportNative*>(Lookup(h));
            // Only what the user drags with the mouse; the program's changes are silent.
            if (n == nullptr || n->sizing || n->quiet || !n->headerPressed) {
                return;
            }
            ListViewNotify rec;
            rec.code = notify::ListColumnWidthChanged;
            rec.subItem = column;
            NotifyRecord(n, rec);
        });
        // Scrolling, by the user or the program, told to the list's watcher.
        for (const bool vertical : {true, false}) {
            QScrollBar* bar = vertical ? t->verticalScrollBar() : t->horizontalScrollBar();
            QObject::connect(bar, &QAbstractSlider::valueChanged, [h = handle, vertical](int value) {
                auto* n = dynamic_cast<ReportNative*>(Lookup(h));
                if (n != nullptr && n->scrollWatcher) {
                    auto watcher = n->scrollWatcher;  // it may replace itself
                    watcher(vertical, value);
                }
            });
        }
        // No branch marks and no folding, so the tree looks like a plain list. Uniform heights let
        // the toolkit measure one line and take it for the others, which matters in long lists.
        t->setRootIsDecorated(false);
        t->setItemsExpandable(false);
        t->setUniformRowHeights(true);
        t->setColumnCount(0);
        t->setAllColumnsShowFocus(true);
        WindowHandle h = handle;
        QObject::connect(t, &QTreeWidget::itemClicked, [h](QTreeWidgetItem* item, int column) {
            Send(h, notify::Click, item, column);
        });
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, [h](QTreeWidgetItem* item, int column) {
            Send(h, notify::DblClick, item, column);
        });
        QObject::connect(t->header(), &QHeaderView::sectionClicked, [h](int column) {
            auto* n = dynamic_cast<ReportNative*>(Lookup(h));
            if (n == nullptr) {
                return;
            }
            ListViewNotify rec;
            rec.code = notify::ListColumnClick;
            rec.subItem = column;
            NotifyRecord(n, rec);
        });
        QObject::connect(t, &QTreeWidget::itemSelectionChanged, [h] {
            auto* n = dynamic_cast<ReportNative*>(Lookup(h));
            // Changes made while quiet is set are not compared here. Code that sets it must bring
            // the remembered states up to date itself, as InsertItem and DeleteItem do, or the
            // next change would report old differences.
            if (n != nullptr && !n->quiet) {
                n->ReportSelectionChanges();
            }
        });
        // Check box changes, by the user or the program: ListItemChanged with the state
        // image bits (0x1000 unchecked, 0x2000 checked).
        QObject::connect(t, &QTreeWidget::itemChanged, [h](QTreeWidgetItem* item, int column) {
            auto* n = dynamic_cast<ReportNative*>(Lookup(h));
            // The toolkit sends this signal for changes of text, image and data as well. Check
            // states live in column 0, and ReportCheckChange sorts out the calls in which the
            // check did not change.
            if (n != nullptr && column == 0 && n->checkBoxes) {
                n->ReportCheckChange(item);
            }
        });
        return t;
    }
    void ApplyStyle() override {
        Native::ApplyStyle();
        QTreeWidget* t = Tree();
        if (t == nullptr) {
            return;
        }
        // Two of these styles say what is missing, so the header is hidden when its bit is set and
        // can be clicked when its bit is clear.
        t->setHeaderHidden((style & style::ReportNoColumnHeader) != 0);
        t->header()->setSectionsClickable((style & style::ReportNoSortHeader) == 0);
        t->setSelectionMode((style & style::ReportSingleSel) ? QAbstractItemView::SingleSelection
                                                             : QAbstractItemView::ExtendedSelection);
    }
    LResult DefaultProc(Window& window, const Message& m) override {
        // A true answer can mean that this object is already destroyed, so the method must return
        // at once without touching a member.
        if (m.id == msg::KeyDown && NotifyKeyDown<ListViewNotify>(this, notify::ListKeyDown, m.wParam)) {
            return 0;
        }
        TrackDrag(window, m);
        return Native::DefaultProc(window, m);
    }
    // A left press on a line followed by a move of more than 4 pixels with the button
    // held starts a drag of that line (once per press).
    void TrackDrag(Window& window, const Message& m) {
        // The casts to short keep the sign: a low word of 0xFFFE is -2, a point left of the
        // control, and not 65534.
        const Point p{static_cast<short>(LowWord(m.lParam)), static_cast<short>(HighWord(m.lParam))};
        if (m.id == msg::LButtonDown) {
            auto* list = dynamic_cast<ReportList*>(&window);
            // A press beside the lines gives -1, which keeps the moves that follow from starting a
            // drag.
            pressItem = list != nullptr ? list->HitTest(p) : -1;
            pressPoint = p;
            dragSent = false;
            // A press above the lines' area counts as one on the header. The handler of
            // sectionResized reads the flag to tell a width dragged by the user from one set by
            // the program.
            headerPressed = list != nullptr && p.y < list->ItemsArea().top;
        } else if (m.id == msg::LButtonUp) {
            pressItem = -1;
            headerPressed = false;
        } else if (m.id == msg::MouseMove && (m.wParam & 0x0001) != 0 && pressItem >= 0 && !dragSent &&
                   (std::abs(p.x - pressPoint.x) > 4 || std::abs(p.y - pressPoint.y) > 4)) {
            // Set before the record goes out, because the parent may handle further mouse moves
            // inside its handler, and these must not start a second drag. With the press at (10,
            // 10), a move to (14, 10) is still too short and one to (15, 10) starts the drag.
            dragSent = true;
            ListViewNotify rec;
            rec.code = notify::ListBeginDrag;
            rec.item = pressItem;
            NotifyRecord(this, rec);
        }
    }
    QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(widget.data()); }
    // Set by SetColumnWidth while it works, so that the resize it causes is not reported.
    bool sizing = false;
    bool headerPressed = false;  // the left button went down on the header
    bool gridLines = false;
    int pressItem = -1;
    Point pressPoint;
    bool dragSent = false;
    std::function<int(DrawContext&, ReportList::CellDraw&)> cellPainter;
    std::function<void(DrawContext&)> afterPaint;
    std::function<void(bool vertical, int position)> scrollWatcher;
    DragPicture dragImage;
    // Sends a click or double click with the line's index and the column. Without an item the
    // index is -1.
    static void Send(WindowHandle h, int code, QTreeWidgetItem* item, int column) {
        auto* n = dynamic_cast<ReportNative*>(Lookup(h));
        if (n == nullptr || n->Tree() == nullptr) {
            return;
        }
        ListViewNotify rec;
        rec.code = code;
        rec.item = item != nullptr ? n->Tree()->indexOfTopLevelItem(item) : -1;
        rec.subItem = column;
        NotifyRecord(n, rec);
    }
    // One ListItemChanged record per item whose selected state changed.
    void ReportSelectionChanges() {
        WindowHandle h = handle;
        std::vector<bool> now = SelectedStates();
        std::vector<bool> before = selected;
        // Lines beyond the remembered ones count as not selected before.
        before.resize(now.size(), false);
        // Stored before the first record is sent: if a handler changes the selection, the nested
        // call must compare with the present state and not report these lines again.
        selected = now;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] == before[i]) {
                continue;
            }
            ListViewNotify rec;
            rec.code = notify::ListItemChanged;
            rec.item = static_cast<int>(i);
            rec.newState = now[i] ? (lvis::Selected | lvis::Focused) : 0;
            rec.oldState = before[i] ? lvis::Selected : 0;
            NotifyRecord(this, rec);
            // The handler may have destroyed the list; the remaining records then have no sender.
            if (Lookup(h) != this) {
                return;
            }
        }
    }
    // Takes the present selection as already reported, for changes that are to stay silent.
    void SyncSelection() { selected = SelectedStates(); }
    // The check state last seen by ReportCheckChange, stored with the line itself so that it moves
    // along when lines are inserted or deleted.
    static constexpr int kReportedCheckRole = Qt::UserRole + 7;
    void ReportCheckChange(QTreeWidgetItem* item) {
        const bool now = item->checkState(0) == Qt::Checked;
        const bool before = item->data(0, kReportedCheckRole).toBool();
        if (now == before) {
            return;
        }
        // Writing the role changes the item, so the toolkit signals again and this method is
        // entered a second time. It then finds now equal to before and returns. The role is
        // written even while quiet is set, so that a later change is compared with the true state.
        item->setData(0, kReportedCheckRole, now);
        if (quiet) {
            return;
        }
        ListViewNotify rec;
        rec.code = notify::ListItemChanged;
        rec.item = Tree()->indexOfTopLevelItem(item);
        rec.newState = now ? lvis::Checked : lvis::Unchecked;
        rec.oldState = before ? lvis::Checked : lvis::Unchecked;
        NotifyRecord(this, rec);
    }
    // Walks over all lines, so its cost grows with the list. The widget must exist: the pointer is
    // used without a test.
    std::vector<bool> SelectedStates() const {
        QTreeWidget* t = Tree();
        std::vector<bool> states(static_cast<std::size_t>(t->topLevelItemCount()));
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            states[static_cast<std::size_t>(i)] = t->topLevelItem(i)->isSelected();
        }
        return states;
    }
    bool quiet = false;
    bool checkBoxes = false;
    std::vector<std::string> smallImages;  // the lines' images, by index
    // Each image read once, when a line first shows it, and shared by the lines after.
    std::vector<std::optional<QIcon>> smallIcons;
    // The index must lie within smallImages, which SetItemImage checks before calling. The
    // reference points into smallIcons and holds until the image list is replaced.
    const QIcon& SmallIcon(std::size_t image) {
        // SetSmallImages empties the icons, so the sizes differ after a new list even if it is as
        // long as the old one, and the slots are made afresh.
        if (smallIcons.size() != smallImages.size())
            smallIcons.assign(smallImages.size(), std::nullopt);
        if (!smallIcons[image])
            smallIcons[image] = QIcon(ToQt(smallImages[image]));
        return *smallIcons[image];
    }
    // One entry per line, in line order: the selection as last reported or taken over silently.
    std::vector<bool> selected;
};

void ReportTree::paintEvent(QPaintEvent* e) {
    // The lines are drawn first, and the base method has finished with its own painter before
    // another one is opened on the same viewport.
    QTreeWidget::paintEvent(e);
    auto* n = dynamic_cast<ReportNative*>(Lookup(handle_));
    if (n == nullptr || !n->afterPaint) {
        return;
    }
    QPainter painter(viewport());
    // The context draws through the painter, so it is declared after it and destroyed before it.
    auto dc = MakePainterContext(&painter);
    n->afterPaint(*dc);
}

// Asks the owner's cell painter first; its answer decides whether the toolkit draws the cell as
// usual, in the owner's text colour, or not at all. Without a cell painter the default stands.
void ReportDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    auto* n = dynamic_cast<ReportNative*>(Lookup(handle_));
    int answer = ReportList::kDrawDefault;
    ReportList::CellDraw cell;
    if (n != nullptr && n->cellPainter && n->Tree() != nullptr) {
        QTreeWidget* t = n->Tree();
        const QRect r = option.rect;
        cell.item = index.row();
        cell.subItem = index.column();
        // The toolkit's right and bottom are the last pixels inside, while Rect ends one past
        // them: a cell over pixels 0 to 99 gets right = 100.
        cell.rect = Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        cell.focused = t->currentIndex().isValid() && t->currentIndex().row() == index.row();
        cell.selected = (option.state & QStyle::State_Selected) != 0;
        // Saved so that a pen, font or clip set by the owner does not carry over into the
        // toolkit's drawing or the next cell. The context is dropped before the state is restored.
        p->save();
        auto dc = MakePainterContext(p);
        answer = n->cellPainter(*dc, cell);
        dc.reset();
        p->restore();
    }
    QStyleOptionViewItem plain(option);
    // With focusFrame false the style is not told of the focus and so draws no frame around the
    // cell.
    if (!cell.focusFrame)
        plain.state &= ~QStyle::State_HasFocus;
    if (answer == ReportList::kDrawInColour) {
        QStyleOptionViewItem o(plain);
        const QColor c(static_cast<int>(RedOf(cell.textColour)), static_cast<int>(GreenOf(cell.textColour)),
                       static_cast<int>(BlueOf(cell.textColour)));
        // Both colours are set, because the style uses the second one for the text of selected
        // lines.
        o.palette.setColor(QPalette::Text, c);
        o.palette.setColor(QPalette::HighlightedText, c);
        QStyledItemDelegate::paint(p, o, index);
    } else if (answer != ReportList::kDrawSkip) {
        QStyledItemDelegate::paint(p, plain, index);
    }
    // Drawn last, and also for cells the owner painted alone. Each cell draws its right and bottom
    // edge, so neighbours do not double a line.
    if (n != nullptr && n->gridLines) {
        p->save();
        p->setPen(QColor(192, 192, 192));
        const QRect r = option.rect;
        p->drawLine(r.right(), r.top(), r.right(), r.bottom());
        p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p->restore();
    }
}

// --- Tree ------------------------------------------------------------------------------------

// The tree widget of a tree view: it remembers whether a press of the mouse or of a key
// is being handled, so that a selection change can say what made it.
// It also draws what the tree's styles ask for beyond the toolkit's own look: dotted lines
// between an item and its parent and siblings, and the item under the pointer
// underlined in the link colour (hot tracking).
class CauseTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // What is behind a selection change at this moment; tvc::Unknown outside a mouse press or key
    // press.
    unsigned Cause() const { return cause_; }
    void SetLines(bool lines, bool atRoot) {
        lines_ = lines;
        linesAtRoot_ = atRoot;
        viewport()->update();
    }
    void SetHotTracking(bool on) {
        hotTracking_ = on;
        // Mouse tracking makes the toolkit send moves while no button is held, without which the
        // item under the pointer would not be known.
        setMouseTracking(on);
        if (!on) {
            hot_ = QPersistentModelIndex();
        }
        viewport()->update();
    }
    bool HasLines() const { return lines_; }
    bool HotTracking() const { return hotTracking_; }

protected:
    // Adds the dotted lines after the toolkit's own branch marks. The area left of an item is cut
    // into columns one indentation wide, one per level: the item's own column gets a vertical and
    // a short horizontal line, and the columns before it get the lines of its ancestors.
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override {
        QTreeWidget::drawBranches(painter, rect, index);
        if (!lines_) {
            return;
        }
        const int step = indentation();
        // Guards the division by step below.
        if (step <= 0) {
            return;
        }
        painter->save();
        QPen pen(palette().color(QPalette::Mid));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        const bool mirrored = isRightToLeft();
        // The column of a level's line, counted from the branch area's reading edge.
        const auto column = [&](int level) {
            // The middle of a level's column: with step 20 and the area starting at 0, level 2 is
            // at 2 * 20 + 10 = 50. In a right-to-left layout the same distance is counted from the
            // right edge.
            const int x = rect.left() + level * step + step / 2;
            return mirrored ? rect.right() - (x - rect.left()) : x;
        };
        const int middle = rect.top() + rect.height() / 2;
        // The item's own level is the last column of the area: 60 pixels at step 20 give level 2.
        int level = static_cast<int>(rect.width() / step) - 1;
        const bool rootLevel = !index.parent().isValid();
        // Top-level items get lines only with the lines-at-root style.
        if (level >= 0 && (!rootLevel || linesAtRoot_)) {
            const int x = column(level);
            // The vertical line runs on downwards only if a sibling follows; for a last child it
            // ends in the middle of the row and makes a corner. Upwards it stops at the middle
            // only for the very first top-level item.
            const bool below = index.sibling(index.row() + 1, 0).isValid();
            const bool above = index.row() > 0 || index.parent().isValid();
            painter->drawLine(x, above ? rect.top() : middle, x, below ? rect.bottom() : middle);
            const int end = mirrored ? column(level) - step / 2 : column(level) + step / 2;
            painter->drawLine(x, middle, end, middle);
        }
        // The lines of the ancestors that have siblings after them pass by.
        QModelIndex ancestor = index.parent();
        // Goes one column towards the edge with each step up to a parent. An ancestor without a
        // later sibling leaves its column empty, since its line already ended further up.
        for (--level; level >= 0 && ancestor.isValid(); --level, ancestor = ancestor.parent()) {
            if (!ancestor.parent().isValid() && !linesAtRoot_) {
                break;
            }
            if (ancestor.sibling(ancestor.row() + 1, 0).isValid()) {
                const int x = column(level);
                painter->drawLine(x, rect.top(), x, rect.bottom());
            }
        }
        painter->restore();
    }
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (hotTracking_ && hot_.isValid() && index == QModelIndex(hot_)) {
            // Only a copy of the options is changed, so the underline and link colour stay with
            // this one row.
            QStyleOptionViewItem hot = option;
            hot.font.setUnderline(true);
            hot.palette.setColor(QPalette::Text, palette().color(QPalette::Link));
            QTreeWidget::drawRow(painter, hot, index);
            return;
        }
        QTreeWidget::drawRow(painter, option, index);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (hotTracking_) {
            // A persistent index follows its item when rows are inserted or removed. The view is
            // repainted only when the pointer reaches another item, not on each move.
            const QPersistentModelIndex now(indexAt(e->position().toPoint()));
            if (now != hot_) {
                hot_ = now;
                viewport()->update();
            }
        }
        QTreeWidget::mouseMoveEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        // No move arrives once the pointer has left, so the mark is taken off here.
        if (hot_.isValid()) {
            hot_ = QPersistentModelIndex();
            viewport()->update();
        }
        QTreeWidget::leaveEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const unsigned before = cause_;
        // The toolkit changes the current item inside the base call, and TreeNative's handler
        // reads the cause at that time. The old value is put back afterwards, so a later change by
        // the program does not count as made by the mouse.
        cause_ = tvc::ByMouse;
        QTreeWidget::mousePressEvent(e);
        cause_ = before;
    }
    void keyPressEvent(QKeyEvent* e) override {
        const unsigned before = cause_;
        // Works as in mousePressEvent, for selection by the arrow keys and the like.
        cause_ = tvc::ByKeyboard;
        QTreeWidget::keyPressEvent(e);
        cause_ = before;
    }

private:
    unsigned cause_ = tvc::Unknown;
    bool lines_ = false;
    bool linesAtRoot_ = false;
    bool hotTracking_ = false;
    QPersistentModelIndex hot_;
};

// The native side of a tree view. Callers know items by number, never by pointer: items leads from
// number to toolkit item, and kIdRole on the item leads back.
class TreeNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* t = new CauseTree(parentWidget);
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        WindowHandle h = handle;
        QObject::connect(t, &QTreeWidget::currentItemChanged, [h](QTreeWidgetItem* now, QTreeWidgetItem* before) {
            auto* n = dynamic_cast<TreeNative*>(Lookup(h));
            // Insertions and deletions by the program move the current item too; quiet keeps those
            // from the parent.
            if (n == nullptr || n->quiet) {
                return;
            }
            TreeViewNotify rec;
            rec.code = notify::TreeSelChanged;
            rec.newItem = n->IdOf(now);
            rec.oldItem = n->IdOf(before);
            // The cause must be read here, while the press that led to the change is still being
            // handled.
            if (auto* tree = dynamic_cast<CauseTree*>(n->Tree())) {
                rec.action = tree->Cause();
            }
            NotifyRecord(n, rec);
        });
        auto expanding = [h](QTreeWidgetItem* item, bool expand) {
            // The toolkit signals after it has opened or closed the item, so the parent is asked
            // afterwards and a refusal is undone. TreeView::Expand asks before it changes anything
            // and sets quiet, so that this handler does not ask a second time.
            auto* n = dynamic_cast<TreeNative*>(Lookup(h));
            if (n == nullptr || n->quiet) {
                return;
            }
            TreeViewNotify rec;
            rec.code = notify::TreeItemExpanding;
            rec.newItem = n->IdOf(item);
            // The same two numbers that TreeView::Expand sends: 2 for opening, 1 for closing.
            rec.action = expand ? 2 : 1;
            if (NotifyRecord(n, rec) != 0) {
                // Refused: back as it was.
                if (auto* again = dynamic_cast<TreeNative*>(Lookup(h))) {
                    // Undoing the change raises the opposite signal; without quiet the parent
                    // would be asked about that as well.
                    again->quiet = true;
                    item->setExpanded(!expand);
                    again->quiet = false;
                }
            }
        };
        QObject::connect(t, &QTreeWidget::itemExpanded, [expanding](QTreeWidgetItem* i) { expanding(i, true); });
        QObject::connect(t, &QTreeWidget::itemCollapsed, [expanding](QTreeWidgetItem* i) { expanding(i, false); });
        QObject::connect(t, &QTreeWidget::itemDoubleClicked, [h](QTreeWidgetItem*, int) {
            NotifyHeader rec;
            rec.code = notify::DblClick;
            // The lookup may give null, which NotifyRecord accepts and answers with 0.
            NotifyRecord(Lookup(h), rec);
        });
        // The tree's scroll bars tell the tree what the user did, as the platform's would;
        // a tip shown over an item goes away, since the item moves from under it.
        for (const bool vertical : {true, false}) {
            QScrollBar* bar = vertical ? t->verticalScrollBar() : t->horizontalScrollBar();
            QObject::connect(bar, &QAbstractSlider::actionTriggered, [h, bar, vertical](int action) {
                // This signal comes from actions on the bar and not from values set by code, so
                // scrolling by the program sends no message. Actions that map to EndScroll are
                // left out.
                const unsigned code = ScrollCodeOf(action);
                if (code == sb::EndScroll) {
                    return;
                }
                QToolTip::hideText();
                Native* n = Lookup(h);
                if (n != nullptr && n->object != nullptr) {
                    // Sent to the tree's own window object, not to its parent. While this signal
                    // is handled the slider already stands at the new position and the bar's value
                    // does not yet, so the slider is read. A negative position is sent as 0.
                    n->object->Send(vertical ? msg::VScroll : msg::HScroll,
                                    MakeWParam(code, static_cast<unsigned>(std::max(0, bar->sliderPosition()))), 0);
                }
            });
        }
        return t;
    }
    LResult DefaultProc(Window& window, const Message& m) override {
        // As in the report list, true may mean that this object is gone, so nothing of it may be
        // used before returning.
        if (m.id == msg::KeyDown && NotifyKeyDown<TreeViewNotify>(this, notify::TreeKeyDown, m.wParam)) {
            return 0;
        }
        TrackDrag(window, m);
        return Native::DefaultProc(window, m);
    }
    // A left press on an item followed by a move of more than 4 pixels with the button
    // held starts a drag of that item (once per press).
    void TrackDrag(Window& window, const Message& m) {
        // The casts keep negative coordinates negative, for moves that leave the control to the
        // left or above.
        const Point p{static_cast<short>(LowWord(m.lParam)), static_cast<short>(HighWord(m.lParam))};
        if (m.id == msg::LButtonDown) {
            auto* tree = dynamic_cast<TreeView*>(&window);
            // Item numbers start at 1, so 0 stands for a press beside the items and blocks the
            // drag.
            pressItem = tree != nullptr ? tree->HitTest(p) : 0;
            pressPoint = p;
            dragSent = false;
        } else if (m.id == msg::LButtonUp) {
            pressItem = 0;
        } else if (m.id == msg::MouseMove && (m.wParam & 0x0001) != 0 && pressItem != 0 && !dragSent &&
                   (std::abs(p.x - pressPoint.x) > 4 || std::abs(p.y - pressPoint.y) > 4)) {
            // Marked before the record, so that moves handled inside the parent's handler do not
            // start the drag again.
            dragSent = true;
            TreeViewNotify rec;
            rec.code = notify::TreeBeginDrag;
            rec.newItem = pressItem;
            NotifyRecord(this, rec);
        }
    }
    void ApplyStyle() override {
        Native::ApplyStyle();
        if (auto* t = dynamic_cast<CauseTree*>(Tree())) {
            t->SetLines((style & style::TreeHasLines) != 0, (style & style::TreeLinesAtRoot) != 0);
            t->SetHotTracking((style & style::TreeTrackSelect) != 0);
        }
    }
    QTreeWidget* Tree() const { return qobject_cast<QTreeWidget*>(widget.data()); }
    TreeItem IdOf(QTreeWidgetItem* item) const {
        // A null item gives 0, the number that stands for no item, so results of toolkit calls can
        // be passed in untested.
        return item != nullptr ? static_cast<TreeItem>(item->data(0, kIdRole).toULongLong()) : 0;
    }
    QTreeWidgetItem* ItemOf(TreeItem id) const {
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }
    // Takes an item and all below it out of the number map. It reads the numbers from the items
    // themselves, so it must run before they are deleted.
    void Forget(QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            Forget(item->child(i));
        }
        items.erase(IdOf(item));
    }
    // Borrowed pointers: the tree widget owns the items. Each deletion must clear the entries too,
    // or a number would lead to a freed item.
    std::unordered_map<TreeItem, QTreeWidgetItem*> items;
    // Counts up and is not set back when items are deleted, so an old number does not come to mean
    // a newer item.
    TreeItem next = 1;
    bool quiet = false;
    std::vector<QIcon> images;
    TreeItem pressItem = 0;
    Point pressPoint;
    bool dragSent = false;
    DragPicture dragImage;
    // The item coloured as the drop target, 0 for none; kept so that SelectDropTarget can take the
    // colours off again.
    TreeItem dropItem = 0;
};

// --- Tab strip -------------------------------------------------------------------------------

// A tab bar whose faces its parent draws when the strip has the owner-draw style.
class OwnerTabBar : public QTabBar {
public:
    explicit OwnerTabBar(QWidget* parent) : QTabBar(parent) {
        // Which tab keeps its whole title follows the selection.
        QObject::connect(this, &QTabBar::currentChanged, this, [this] { Resize(); });
    }
    // The font the owner draws the titles in. The tabs are then measured with it, as the bar's own
    // font may be narrower.
    void SetFaceFont(const QFont& font) {
        faceFont_ = font;
        hasFaceFont_ = true;
        Resize();
    }
    void SetFaceImageWidth(int width) {
        imageWidth_ = std::max(0, width);
        Resize();
    }
    // Sets how many characters of a title a squeezed tab keeps. It has effect only together with a
    // face image width; 0 leaves the least size to the toolkit.
    void SetLeastTitleLength(int characters) {
        leastTitle_ = std::max(0, characters);
        Resize();
    }
    // Kept here rather than in a style sheet, which would give the bar a style and a
    // rule cache of its own.
    void SetMinTabWidth(int width) {
        minTabWidth_ = std::max(0, width);
        Resize();
    }
    // The width of all tabs at their wanted size, or at the least each may shrink to
    // beside the others (its picture and the first characters of its title).
    int TabsWidth(bool least) const {
        int width = 0;
        for (int i = 0; i < count(); ++i) width += (least ? LeastTabSize(i) : tabSizeHint(i)).width();
        return width;
    }

protected:
    // The width a tab would like to have. It starts from the toolkit's size and allows for what
    // the owner draws: a picture with margins, or a wider font.
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        size.setWidth(std::max(size.width(), minTabWidth_));
        const QString text = tabText(index);
        // Here the width is built up anew and takes the place of the toolkit's. A title of 40
        // pixels with a picture of 16 gives 40 + 16 + 6 + 8 = 70.
        if (imageWidth_ > 0) {
            // Faces with a picture: the owner draws the picture and the title inside a
            // rectangle 3 pixels in from each side, with a margin each side.
            size.setWidth(FaceTextWidth(text) + imageWidth_ + 2 * 3 + 2 * kFaceMargin);
        } else if (hasFaceFont_) {
            const int plain = fontMetrics().horizontalAdvance(text);
            // The owner draws inside a rectangle 3 pixels in from each side.
            const int face = QFontMetrics(faceFont_).horizontalAdvance(text) + 6;
            // Only the difference is added, so the toolkit's own padding stays: a title 40 wide in
            // the bar's font and 50 in the owner's needs 56 and widens the tab by 16.
            if (face > plain) size.rwidth() += face - plain;
        }
        return size;
    }
    // The chosen tab keeps its whole title, so that the strip always names the page on
    // show; where the others then have no room for their first characters, they give
    // them up before it (their titles stay their tips).
    QSize minimumTabSizeHint(int index) const override {
        if (index == currentIndex())
            return tabSizeHint(index);
        // Picture tabs shrink to their kept characters, less what LettersGivenUp takes from them
        // all so that the chosen tab fits. No character may be left, but the picture stays.
        if (leastTitle_ > 0 && imageWidth_ > 0)
            return FaceWithTitle(index, std::max(0, KeptLength(index) - LettersGivenUp()));
        const QSize least = QTabBar::minimumTabSizeHint(index);
        // With no tab chosen there is no title to protect, and the toolkit's least size stands.
        if (currentIndex() < 0)
            return least;
        // A plain tab: down to its ellipsis.
        const QString text = tabText(index);
        // The pixels a title can lose when nothing but the ellipsis remains. A tab of 100 with a
        // title of 60 and an ellipsis of 10 has 50 to spare and may shrink to 50, or further if
        // the toolkit's least is smaller.
        const int spare = fontMetrics().horizontalAdvance(text) - fontMetrics().horizontalAdvance(QString(QChar(0x2026)));
        QSize size = tabSizeHint(index);
        size.setWidth(std::min(least.width(), std::max(0, size.width() - std::max(0, spare))));
        return size;
    }
    // The strip is as tall as its page, the toolkit's bar only as tall as its tabs: the bar
    // shows (and takes clicks) in its row of tabs and on its base line at the bottom only.
    // Drawn over the whole height, the style's selected tab fills a tab-high patch in the
    // window colour below itself, which a bar of its own height never shows.
    void resizeEvent(QResizeEvent* e) override {
        // The base call lays the tabs out anew; the mask is worked out from their rectangles and
        // so has to come after it.
        QTabBar::resizeEvent(e);
        KeepToTabs();
    }
    void tabLayoutChange() override {
        QTabBar::tabLayoutChange();
        KeepToTabs();
    }
    void paintEvent(QPaintEvent* e) override {
        // Without the owner-draw style, or without a parent object to ask, the toolkit paints the
        // whole bar.
        Native* n = NativeFromWidget(this);
        if (n == nullptr || (n->style & style::TabOwnerDrawFixed) == 0 || n->parent == nullptr ||
            n->parent->object == nullptr) {
            QTabBar::paintEvent(e);
            return;
        }
        // Two passes: first the shapes of all tabs with their text left out, then the owner's
        // faces on top. In a single pass the shape of one tab could cover the face of the one
        // before where they overlap.
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            option.text.clear();
            p.drawControl(QStyle::CE_TabBarTabShape, option);
        }
        WindowHandle self = n->handle;
        for (int i = 0; i < count(); ++i) {
            auto dc = MakePainterContext(&p);
            DrawItemRecord rec;
            rec.controlType = odt::Tab;
            rec.controlId = n->id;
            rec.itemId = i;
            rec.state = (i == currentIndex() ? ods::Selected : 0) | (isEnabled() ? 0 : ods::Disabled);
            rec.control = self;
            rec.dc = dc.get();
            // The face lies 3 pixels in from each side, the same 3 that tabSizeHint adds to the
            // width; the two must change together.
            QRect r = tabRect(i).adjusted(3, 3, -3, -2);
            rec.rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            p.save();
            // Sent to the parent with the record's address in lParam. The record and its context
            // live on this stack frame and end with this turn of the loop, so a handler must not
            // keep them.
            n->parent->object->Send(msg::DrawItem, static_cast<WParam>(n->id), reinterpret_cast<LParam>(&rec));
            p.restore();
            // The parent may destroy the strip while drawing. The handle was copied beforehand,
            // and from here on neither n nor the bar may be used.
            if (Lookup(self) != n) {
                return;
            }
        }
    }

private:
    static constexpr int kFaceMargin = 4;
    // How many of their first characters the other tabs give up so that the chosen tab's
    // whole title has room beside them: none while the strip is wide enough.
    int LettersGivenUp() const {
        // Tries 0, 1, 2 and so on characters until all tabs fit. In a strip of 200 with a chosen
        // tab of 90 and two others of 60, the sum is 210; one character of 7 pixels less on each
        // gives 196, so the answer is 1. If nothing fits, the others give up all of theirs.
        int most = 0;
        for (int i = 0; i < count(); ++i) most = std::max(most, KeptLength(i));
        for (int given = 0; given < most; ++given) {
            int needed = 0;
            for (int i = 0; i < count(); ++i)
                needed += i == currentIndex() ? tabSizeHint(i).width()
                                              : FaceWithTitle(i, std::max(0, KeptLength(i) - given)).width();
            if (needed <= width())
                return given;
        }
        return most;
    }
    // A shortened tab keeps the owner's picture and the first characters of its title.
    QSize LeastTabSize(int index) const {
        // Unlike minimumTabSizeHint, this does not depend on which tab is chosen or how wide the
        // strip is; TabsWidth sums it.
        if (leastTitle_ <= 0 || imageWidth_ <= 0)
            return QTabBar::minimumTabSizeHint(index);
        return FaceWithTitle(index, KeptLength(index));
    }
    // The tab with the picture and the first `kept` characters of its title and an ellipsis.
    QSize FaceWithTitle(int index, int kept) const {
        // Starts from the wanted size and takes off the difference between the whole title and the
        // shortened one, so the room for picture and margins is kept.
        const QString text = tabText(index);
        QSize size = tabSizeHint(index);
        // A title with just one character more than kept stays whole, since the ellipsis would
        // only take that character's place: with 5 kept, "Orders" is not cut, but "Order index"
        // becomes "Order" and an ellipsis.
        if (text.size() > kept + 1)
            size.rwidth() -= FaceTextWidth(text) - FaceTextWidth(text.left(kept) + QChar(0x2026));
        return size;
    }
    // The characters a shortened title keeps: the least length, more while another tab's
    // title begins the same ("Orders", "Order index"), and past a blank it stops at.
    int KeptLength(int index) const {
        // With a least length of 3, "Orders" beside "Order index" keeps all 6 characters. "Order
        // index" grows to 6 as well, where the two first differ, ends on the blank and takes one
        // more: "Order i".
        const QString text = tabText(index);
        int kept = leastTitle_;
        for (int other = 0; other < count(); ++other) {
            const QString rival = tabText(other);
            // A tab with the same title, apart from case, is passed over: no length would tell the
            // two apart, and the loop would run to the end of the title.
            if (other == index || rival.compare(text, Qt::CaseInsensitive) == 0)
                continue;
            while (kept < text.size() && rival.left(kept).compare(text.left(kept), Qt::CaseInsensitive) == 0) ++kept;
        }
        if (kept < text.size() && kept > 0 && text[kept - 1].isSpace())
            ++kept;
        // The least length may be longer than the title itself.
        return std::min<int>(kept, static_cast<int>(text.size()));
    }
    int FaceTextWidth(const QString& text) const {
        return QFontMetrics(hasFaceFont_ ? faceFont_ : font()).horizontalAdvance(text);
    }
    void KeepToTabs() {
        // Finds the lowest edge of the tabs and masks the bar to that row plus a strip at the
        // bottom. With tabs 24 high in a bar of 300 and an overlap of 1, rows 0 to 23 and row 299
        // remain.
        int row = 0;
        for (int i = 0; i < count(); ++i) row = std::max(row, tabRect(i).bottom() + 1);
        QStyleOptionTab option;
        const int overlap = std::max(1, style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &option, this));
        QRegion shown(0, 0, width(), std::min(row, height()));
        shown += QRect(0, std::max(0, height() - overlap), width(), overlap);
        // Set only when it differs, so that frequent layout changes do not reshape the widget for
        // nothing.
        if (shown != mask())
            setMask(shown);
    }
    void Resize() {
        // The toolkit keeps its tab sizes until the text changes: ask again.
        for (int i = 0; i < count(); ++i) setTabText(i, tabText(i));
        updateGeometry();
    }
    QFont faceFont_;
    bool hasFaceFont_ = false;
    int imageWidth_ = 0;
    int leastTitle_ = 0;
    int minTabWidth_ = 0;
};

// The native side of a tab strip. It keeps its own note of the chosen tab, because the toolkit's
// bar has already switched by the time the parent is asked.
class TabNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* t = new OwnerTabBar(parentWidget);
        t->setExpanding(false);
        t->setDrawBase(true);
        // Tabs that do not fit shorten their titles: with scroll buttons the toolkit can
        // lay the first tab out past the bar's end, leaving an empty strip.
        t->setUsesScrollButtons(false);
        t->setElideMode(Qt::ElideRight);
        WindowHandle h = handle;
        QObject::connect(t, &QTabBar::currentChanged, [h](int now) {
            auto* n = dynamic_cast<TabNative*>(Lookup(h));
            if (n == nullptr || n->quiet) {
                return;
            }
            // The steps are: put the bar back to the old tab, ask the parent, and only then switch
            // and report. A parent that reads the selection while it is asked therefore still sees
            // the old page.
            int before = n->current;
            // Asked first with the old tab still selected; a non-zero answer refuses.
            n->quiet = true;
            // Going back raises currentChanged again; quiet keeps that from being taken for
            // another change by the user.
            n->Bar()->setCurrentIndex(before);
            n->quiet = false;
            NotifyHeader changing;
            changing.code = notify::TabSelChanging;
            // Nothing needs undoing after a refusal, as the bar already shows the old tab.
            if (NotifyRecord(n, changing) != 0) {
                return;
            }
            // The parent may have destroyed the strip while it was asked.
            n = dynamic_cast<TabNative*>(Lookup(h));
            if (n == nullptr) {
                return;
            }
            n->quiet = true;
            n->Bar()->setCurrentIndex(now);
            // Stored before TabSelChange goes out, so that a handler calling GetCurSel gets the
            // new tab.
            n->current = now;
            n->quiet = false;
            NotifyHeader change;
            change.code = notify::TabSelChange;
            NotifyRecord(n, change);
        });
        return t;
    }
    QTabBar* Bar() const { return qobject_cast<QTabBar*>(widget.data()); }
    // The chosen tab as the parent knows it, -1 for none. Code that changes the tabs while quiet
    // must set it too.
    int current = -1;
    bool quiet = false;
};

// --- Spin button -----------------------------------------------------------------------------

class SpinNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* w = new QWidget(parentWidget);
        // Read once, when the widget is made; a later change of the style does not turn the
        // arrows.
        bool horizontal = (style & style::SpinHorizontal) != 0;
        QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(w))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(w));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* up = new QToolButton(w);
        auto* down = new QToolButton(w);
        up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        up->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        down->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Side by side, the arrow that counts up stands on the right; one above the other, it
        // stands on top.
        if (horizontal) {
            layout->addWidget(down);
            layout->addWidget(up);
        } else {
            layout->addWidget(up);
            layout->addWidget(down);
        }
        WindowHandle h = handle;
        QObject::connect(up, &QToolButton::clicked, [h] {
            if (auto* n = dynamic_cast<SpinNative*>(Lookup(h))) n->Step(1);
        });
        QObject::connect(down, &QToolButton::clicked, [h] {
            if (auto* n = dynamic_cast<SpinNative*>(Lookup(h))) n->Step(-1);
        });
        return w;
    }
    // One click: the parent is asked, the position moves, the buddy's text follows and the parent
    // gets a scroll message. Both the parent and the buddy's handler can destroy the control,
    // hence the lookups in between.
    void Step(int delta) {
        WindowHandle h = handle;
        SpinNotify rec;
        rec.code = notify::SpinDeltaPos;
        rec.pos = pos;
        rec.delta = delta;
        if (NotifyRecord(this, rec) != 0) {
            return;  // refused
        }
        auto* n = dynamic_cast<SpinNative*>(Lookup(h));
        if (n == nullptr) {
            return;
        }
        // The range may be given in reverse. With lower 100 and upper 0, a delta of 1 becomes a
        // step of -1, so the up arrow goes from 50 to 49, towards upper.
        int lo = std::min(n->lower, n->upper);
        int hi = std::max(n->lower, n->upper);
        // The parent may have changed the step in the record: any int, so count wide.
        long long step = n->upper >= n->lower ? static_cast<long long>(rec.delta) : -static_cast<long long>(rec.delta);
        long long wide = static_cast<long long>(n->pos) + step;
        int next = 0;
        // Wrapping goes to the other end itself and does not carry the rest over: in 0 to 100, 98
        // plus 5 gives 0 with the wrap style and 100 without it.
        if (wide > hi) {
            next = (n->style & style::SpinWrap) ? lo : hi;
        } else if (wide < lo) {
            next = (n->style & style::SpinWrap) ? hi : lo;
        } else {
            next = static_cast<int>(wide);
        }
        // Stored before the buddy is told, so that a handler of the buddy's change which asks for
        // the position gets the new one.
        n->pos = next;
        n->UpdateBuddy();
        // The buddy's change notice may have destroyed the spin button.
        n = dynamic_cast<SpinNative*>(Lookup(h));
        if (n == nullptr) {
            return;
        }
        if (n->parent != nullptr && n->parent->object != nullptr && n->object != nullptr) {
            unsigned msgId = (n->style & style::SpinHorizontal) ? msg::HScroll : msg::VScroll;
            // The control's handle goes along in lParam, so a parent with several spin buttons can
            // tell them apart.
            n->parent->object->Send(msgId, MakeWParam(4, static_cast<unsigned>(next)),
                                    static_cast<LParam>(n->handle));
        }
    }
    // Writes the position into the buddy as a decimal number, if the style asks for it. The buddy
    // is found by its handle, so one that was destroyed is passed over.
    void UpdateBuddy() {
        if ((style & style::SpinSetBuddyInt) == 0) {
            return;
        }
        if (Window* b = Window::FromHandle(buddy)) {
            b->SetText(std::to_string(pos));
        }
    }
    int lower = 0;
    int upper = 100;
    int pos = 0;
    WindowHandle buddy = 0;
};

// --- Progress, HTML, picture -----------------------------------------------------------------

class ProgressNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* p = new QProgressBar(parentWidget);
        // The range and position a new bar has until the program sets others; together with the
        // step of 10 below, ten steps fill it.
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        return p;
    }
    QProgressBar* Bar() const { return qobject_cast<QProgressBar*>(widget.data()); }
    int step = 10;
};

class HtmlNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* b = new QTextBrowser(parentWidget);
        // Links are reported, never followed by the view: nothing is fetched from outside.
        b->setOpenLinks(false);
        b->setOpenExternalLinks(false);
        WindowHandle h = handle;
        QObject::connect(b, &QTextBrowser::anchorClicked, [h](const QUrl& url) {
            auto* n = dynamic_cast<HtmlNative*>(Lookup(h));
            if (n != nullptr && n->onLink) {
                // Copied before the call, because the handler may install another one, which would
                // destroy the function while it runs.
                auto handler = n->onLink;
                handler(url.toString().toStdString());
            }
        });
        return b;
    }
    QTextBrowser* Browser() const { return qobject_cast<QTextBrowser*>(widget.data()); }
    std::function<void(const std::string&)> onLink;
    // What was last passed to Navigate with success; empty after SetHtml.
    std::string source;
};

class PictureNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* l = new QLabel(parentWidget);
        // The picture is stretched to the label's size, without regard to its proportions.
        l->setScaledContents(true);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    QLabel* Label() const { return qobject_cast<QLabel*>(widget.data()); }
    // Kept beside the label's pixmap, so that the size can be told without asking the widget.
    QImage image;
};

}  // namespace

std::unique_ptr<Native> MakeFrameNative(std::string_view name);

// Picks the native class by control name and leaves unknown names to MakeFrameNative. The names
// must agree with those in MakeExtraControlObject: a public class paired with another native finds
// nothing through As, and its calls then do nothing.
std::unique_ptr<Native> MakeControlNative(std::string_view name) {
    std::string n(name);
    if (name == "reportlist") return std::make_unique<ReportNative>(n, n);
    if (name == "tree") return std::make_unique<TreeNative>(n, n);
    if (name == "tabstrip") return std::make_unique<TabNative>(n, n);
    if (name == "spin") return std::make_unique<SpinNative>(n, n);
    if (name == "progress") return std::make_unique<ProgressNative>(n, n);
    if (name == "html") return std::make_unique<HtmlNative>(n, n);
    if (name == "picture") return std::make_unique<PictureNative>(n, n);
    return MakeFrameNative(name);
}

}  // namespace detail

using namespace detail;

namespace {
template <class N>
N* As(const Window& w) {
    // Null both when the window has no native and when it is of another kind, so the methods below
    // need a single test for either.
    return dynamic_cast<N*>(w.NativeWindow());
}
QString Q(std::string_view s) { return ToQt(s); }
}  // namespace

// Makes the public object for a control name; null tells the caller that the name is not one of
// these.
std::unique_ptr<Window> MakeExtraControlObject(const std::string& className) {
    if (className == "reportlist") return std::make_unique<ReportList>();
    if (className == "tree") return std::make_unique<TreeView>();
    if (className == "tabstrip") return std::make_unique<TabStrip>();
    if (className == "spin") return std::make_unique<SpinButton>();
    if (className == "progress") return std::make_unique<ProgressBar>();
    if (className == "html") return std::make_unique<HtmlView>();
    if (className == "picture") return std::make_unique<Picture>();
    return nullptr;
}

// --- ReportList ------------------------------------------------------------------------------

int ReportList::InsertColumn(int index, std::string_view heading, int width, int alignment) {
    // A negative index is refused with -1, one past the end adds the column at the end. The index
    // really used is returned.
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0) {
        return -1;
    }
    int count = t->columnCount();
    index = std::min(index, count);
    // All headings are collected first and written back as a whole, which moves those to the right
    // of the new column along by one.
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << t->headerItem()->text(i);
    }
    labels.insert(index, Q(heading));
    t->setColumnCount(count + 1);
    // Shift the cells of existing rows to the right of the new column.
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = t->topLevelItem(r);
        // Runs from the right, so that no text is overwritten before it has been copied. Inserting
        // at 1 among 3 columns copies 2 to 3, then 1 to 2, and then empties 1. Only texts move;
        // image, check state and data belong to the line and stay in column 0.
        for (int c = count; c > index; --c) {
            item->setText(c, item->text(c - 1));
        }
        item->setText(index, QString());
    }
    t->setHeaderLabels(labels);
    t->setColumnWidth(index, width);
    // 1 is right, 2 is centred and other values are left; GetColumnAlignment gives the same
    // numbers back.
    Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    t->headerItem()->setTextAlignment(index, a | Qt::AlignVCenter);
    return index;
}

bool ReportList::DeleteColumn(int index) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount()) {
        return false;
    }
    int count = t->columnCount();
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        if (i != index) labels << t->headerItem()->text(i);
    }
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = t->topLevelItem(r);
        // Runs from the left this time, each cell taking the text of its right neighbour. It has
        // to happen before the column count shrinks, because the last column's text is still
        // needed.
        for (int c = index; c + 1 < count; ++c) {
            item->setText(c, item->text(c + 1));
        }
    }
    t->setColumnCount(count - 1);
    t->setHeaderLabels(labels);
    return true;
}

int ReportList::GetColumnAlignment(int index) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount()) {
        return 0;
    }
    const int a = t->headerItem()->textAlignment(index);
    return (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0;
}

int ReportList::GetColumnCount() const {
    auto* n = As<ReportNative>(*this);
    return n != nullptr && n->Tree() != nullptr ? n->Tree()->columnCount() : 0;
}

int ReportList::GetColumnWidth(int index) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    return t != nullptr && index >= 0 && index < t->columnCount() ? t->columnWidth(index) : 0;
}

int ColumnTextWidth(const ReportList& list, int index) {
    auto* n = As<ReportNative>(list);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount())
        return 0;
    // As the list draws them: each cell's text with its margins, the heading with its own.
    const int cells = static_cast<const QAbstractItemView*>(t)->sizeHintForColumn(index);
    return std::max(cells, t->header()->sectionSizeHint(index));
}

bool ReportList::SetColumnHeading(int index, std::string_view heading) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount()) {
        return false;
    }
    t->headerItem()->setText(index, Q(heading));
    return true;
}

std::string ReportList::GetColumnHeading(int index) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount())
        return {};
    return t->headerItem()->text(index).toStdString();
}

bool ReportList::SetColumnWidth(int index, int width) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || index < 0 || index >= t->columnCount() || width < 0) {
        return false;
    }
    // The toolkit signals the resize inside the call; sizing marks it as the program's, so no
    // width record is sent.
    n->sizing = true;
    t->setColumnWidth(index, width);
    n->sizing = false;
    return true;
}

void ReportList::SetSmallImages(std::vector<std::string> imageFiles) {
    auto* n = As<ReportNative>(*this);
    if (n != nullptr) {
        // Lines keep the icons they were given; the new list counts for later calls of
        // SetItemImage.
        n->smallImages = std::move(imageFiles);
        n->smallIcons.clear();
    }
}

bool ReportList::SetItemImage(int item, int image) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    QTreeWidgetItem* it = t != nullptr ? t->topLevelItem(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // An index outside the list takes the image off and is stored as -1. The answer is true for
    // that only if -1 was asked for; a wrong index answers false, though the line has lost its
    // image all the same.
    const bool known = image >= 0 && image < static_cast<int>(n->smallImages.size());
    it->setIcon(0, known ? n->SmallIcon(static_cast<std::size_t>(image)) : QIcon());
    it->setData(0, kImageRole, known ? image : -1);
    return known || image == -1;
}

int ReportList::GetItemImage(int item) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    QTreeWidgetItem* it = t != nullptr ? t->topLevelItem(item) : nullptr;
    if (it == nullptr) {
        return -1;
    }
    const QVariant v = it->data(0, kImageRole);
    return v.isValid() ? v.toInt() : -1;
}

int ReportList::InsertItem(int index, std::string_view text) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return -1;
    }
    // An index outside the list appends the line; the index really used is returned.
    if (index < 0 || index > t->topLevelItemCount()) {
        index = t->topLevelItemCount();
    }
    n->quiet = true;
    auto* item = new QTreeWidgetItem();  // owned by the tree widget once inserted
    item->setText(0, Q(text));
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    if (n->checkBoxes) {
        // Set before the line enters the tree, so no change is signalled for it.
        item->setCheckState(0, Qt::Unchecked);
    }
    // The remembered selection must shift with the lines. Inserting at 1 into the states no, yes
    // has to give no, no, yes; otherwise the next comparison would report lines whose state did
    // not change.
    t->insertTopLevelItem(index, item);
    // A new line is not selected: the remembered states only make room for it (a whole
    // walk over the lines per insert would make filling a long list quadratic).
    if (n->selected.size() + 1 == static_cast<std::size_t>(t->topLevelItemCount()) && !item->isSelected())
        n->selected.insert(n->selected.begin() + index, false);
    else
        n->SyncSelection();
    n->quiet = false;
    return index;
}

bool ReportList::SetItemText(int item, int subItem, std::string_view text) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    // Cell 0 is accepted even while the list has no columns, since a line's text is stored there
    // from the start.
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount() || subItem < 0 ||
        subItem >= std::max(1, t->columnCount())) {
        return false;
    }
    t->topLevelItem(item)->setText(subItem, Q(text));
    return true;
}

std::string ReportList::GetItemText(int item, int subItem) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount() || subItem < 0 ||
        subItem >= std::max(1, t->columnCount())) {
        return {};
    }
    return FromQt(t->topLevelItem(item)->text(subItem));
}

bool ReportList::DeleteItem(int item) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return false;
    }
    n->quiet = true;
    // Compared before the line is taken out, while both counts still refer to the same lines. If
    // they agree, dropping one entry is enough; if not, the states are read afresh.
    const bool inStep = n->selected.size() == static_cast<std::size_t>(t->topLevelItemCount());
    delete t->takeTopLevelItem(item);  // taken out of the tree: ours to free
    if (inStep)
        n->selected.erase(n->selected.begin() + item);
    else
        n->SyncSelection();
    n->quiet = false;
    return true;
}

void ReportList::DeleteAllItems() {
    auto* n = As<ReportNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return;
    }
    // Deleting a selected line also changes the selection. The parent is not told of it, here or
    // in DeleteItem; the empty state is taken over silently.
    n->quiet = true;
    n->Tree()->clear();
    n->SyncSelection();
    n->quiet = false;
}

int ReportList::GetItemCount() const {
    auto* n = As<ReportNative>(*this);
    return n != nullptr && n->Tree() != nullptr ? n->Tree()->topLevelItemCount() : 0;
}

bool ReportList::SetItemData(int item, std::uintptr_t data) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return false;
    }
    // Stored as a plain 64-bit number. If it is a pointer, the list neither owns nor frees what it
    // points to.
    t->topLevelItem(item)->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

std::uintptr_t ReportList::GetItemData(int item) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return 0;
    }
    return static_cast<std::uintptr_t>(t->topLevelItem(item)->data(0, kDataRole).toULongLong());
}

int ReportList::GetNextSelected(int after) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return -1;
    }
    if (after >= t->topLevelItemCount()) {
        return -1;
    }
    for (int i = after < 0 ? 0 : after + 1; i < t->topLevelItemCount(); ++i) {
        if (t->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

int ReportList::GetSelectedCount() const {
    auto* n = As<ReportNative>(*this);
    return n != nullptr && n->Tree() != nullptr ? static_cast<int>(n->Tree()->selectedItems().size()) : 0;
}

bool ReportList::SetItemState(int item, unsigned state, unsigned mask) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < -1 || item >= t->topLevelItemCount()) {
        return false;
    }
    // Item -1 stands for all lines. The mask names the bits to change and state holds their new
    // values; bits outside the mask are left alone.
    int from = item < 0 ? 0 : item;
    int to = item < 0 ? t->topLevelItemCount() : item + 1;
    for (int i = from; i < to; ++i) {
        QTreeWidgetItem* it = t->topLevelItem(i);
        if (mask & lvis::Selected) {
            // Not silenced: a changed selection is reported to the parent just as one made by the
            // user.
            it->setSelected((state & lvis::Selected) != 0);
        }
        // The focus can be given to a line but not taken away, so a mask with the bit and a state
        // without it changes nothing. NoUpdate moves the focus and leaves the selection as it is.
        if ((mask & lvis::Focused) && (state & lvis::Focused)) {
            n->quiet = true;
            t->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
            n->quiet = false;
        }
    }
    return true;
}

unsigned ReportList::GetItemState(int item, unsigned mask) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return 0;
    }
    unsigned s = 0;
    if (t->topLevelItem(item)->isSelected()) s |= lvis::Selected;
    // The focus is the toolkit's current item, whether or not the list itself has the keyboard.
    if (t->currentItem() == t->topLevelItem(item)) s |= lvis::Focused;
    return s & mask;
}

bool ReportList::EnsureVisible(int item) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return false;
    }
    t->scrollToItem(t->topLevelItem(item));
    return true;
}

void ReportList::SetCheckBoxes(bool on) {
    auto* n = As<ReportNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return;
    }
    // Set before the loop, because the handler of itemChanged reads it: switching the boxes off
    // goes unreported, while switching them on reports a line that was checked before and is now
    // cleared.
    n->checkBoxes = on;
    for (int i = 0; i < n->Tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = n->Tree()->topLevelItem(i);
        if (on) {
            it->setCheckState(0, Qt::Unchecked);
        } else {
            // An empty value removes the box; an unchecked state would still draw one.
            it->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

bool ReportList::SetCheck(int item, bool checked) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || !n->checkBoxes || item < 0 || item >= t->topLevelItemCount()) {
        return false;
    }
    // Goes through the same signal as a click on the box, so the parent gets a record if the state
    // really changes.
    t->topLevelItem(item)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

bool ReportList::GetCheck(int item) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    return t != nullptr && n->checkBoxes && item >= 0 && item < t->topLevelItemCount() &&
           t->topLevelItem(item)->checkState(0) == Qt::Checked;
}

void ReportList::SetGridLines(bool on) {
    auto* n = As<ReportNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return;
    }
    n->gridLines = on;
    // Columns keep the widths they are given; the last one is not stretched.
    n->Tree()->header()->setStretchLastSection(!on);
    n->Tree()->viewport()->update();
}

void ReportList::SetHeaderFont(const Font& font) {
    auto* n = As<ReportNative>(*this);
    if (n != nullptr && n->Tree() != nullptr) {
        n->Tree()->header()->setFont(ToQFont(font));
    }
}

void ReportList::SetCellPainter(std::function<int(DrawContext&, CellDraw&)> painter) {
    // Takes effect as cells are next painted; the call itself does not ask for a repaint.
    if (auto* n = As<ReportNative>(*this)) {
        n->cellPainter = std::move(painter);
    }
}

void ReportList::SetAfterPaint(std::function<void(DrawContext&)> painter) {
    if (auto* n = As<ReportNative>(*this)) {
        n->afterPaint = std::move(painter);
    }
}

Rect ReportList::ItemsArea() const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return {};
    }
    // The viewport's place inside the control, in the control's own coordinates, so the top lies
    // below the header. TrackDrag relies on that to recognise a press on the header.
    const QRect g = t->viewport()->geometry();
    return Rect{g.left(), g.top(), g.right() + 1, g.bottom() + 1};
}

Rect ReportList::GetSubItemRect(int item, int subItem) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount() || subItem < 0 ||
        subItem >= t->columnCount()) {
        return {};
    }
    // Lines are placed in viewport coordinates, while callers use the control's: with the viewport
    // at (1, 21), a line at 36 lies at 57. The column's position comes from the header and takes
    // horizontal scrolling into account.
    const QRect line = t->visualItemRect(t->topLevelItem(item));
    const QPoint origin = t->viewport()->geometry().topLeft();
    const int x = t->header()->sectionViewportPosition(subItem);
    return Rect{origin.x() + x, origin.y() + line.top(), origin.x() + x + t->columnWidth(subItem),
                origin.y() + line.bottom() + 1};
}

int ReportList::HitTest(Point point, int* subItem) const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    // Cleared first, so that it is defined on each of the early returns as well.
    if (subItem != nullptr) {
        *subItem = -1;
    }
    if (t == nullptr) {
        return -1;
    }
    // The reverse shift of GetSubItemRect: (30, 57) becomes (29, 36) in a viewport at (1, 21). A
    // point on the header falls outside the viewport and answers -1.
    const QPoint v = QPoint(point.x, point.y) - t->viewport()->geometry().topLeft();
    if (!t->viewport()->rect().contains(v)) {
        return -1;
    }
    QTreeWidgetItem* it = t->itemAt(v);
    if (it == nullptr) {
        return -1;
    }
    if (subItem != nullptr) {
        *subItem = t->columnAt(v.x());
    }
    return t->indexOfTopLevelItem(it);
}

int ReportList::GetFocusedItem() const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    return t != nullptr && t->currentItem() != nullptr ? t->indexOfTopLevelItem(t->currentItem()) : -1;
}

int ReportList::GetScrollX() const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    return t != nullptr ? t->horizontalScrollBar()->value() : 0;
}

void ReportList::ScrollX(int dx) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t != nullptr) {
        // The bar keeps the sum within its range, so scrolling too far stops at the end. If the
        // position changes, the scroll watcher is told.
        t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->value() + dx);
    }
}

void ReportList::SetScrollXPosition(int position) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t != nullptr) {
        t->horizontalScrollBar()->setValue(position);
    }
}

int ReportList::GetScrollY() const {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    // The position in the bar's own unit, which the toolkit may count in lines instead of pixels;
    // SetScrollY takes the same unit.
    return t != nullptr ? t->verticalScrollBar()->value() : 0;
}

void ReportList::SetScrollY(int position) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t != nullptr) {
        t->verticalScrollBar()->setValue(position);
    }
}

void ReportList::SetScrollWatcher(std::function<void(bool vertical, int position)> watcher) {
    if (auto* n = As<ReportNative>(*this)) {
        // The watcher hears of scrolling by the program too, so one that scrolls another list
        // should expect to be called back through it.
        n->scrollWatcher = std::move(watcher);
    }
}

void ReportList::ShowVerticalScrollBar(bool show) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t != nullptr) {
        // Hiding the bar does not stop the scrolling: SetScrollY and GetScrollY work on it as
        // before.
        t->setVerticalScrollBarPolicy(show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

void ReportList::RedrawItem(int item) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return;
    }
    // An index outside the list repaints all lines.
    if (item < 0 || item >= t->topLevelItemCount()) {
        t->viewport()->update();
        return;
    }
    // The rectangle is widened to the right by the width of the view, so the cells of all columns
    // on show are covered.
    t->viewport()->update(t->visualItemRect(t->topLevelItem(item)).adjusted(0, 0, t->viewport()->width(), 0));
}

bool ReportList::BeginDragImage(int item, Point hotSpot, Point screenPoint) {
    auto* n = As<ReportNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr || item < 0 || item >= t->topLevelItemCount()) {
        return false;
    }
    QRect line = t->visualItemRect(t->topLevelItem(item));
    // The picture shows the line across the whole visible width, even when the list is scrolled
    // sideways.
    line.setLeft(0);
    line.setWidth(t->viewport()->width());
    n->dragImage.Begin(t->viewport()->grab(line), hotSpot, screenPoint);
    return true;
}

void ReportList::MoveDragImage(Point screenPoint) {
    auto* n = As<ReportNative>(*this);
    if (n != nullptr) {
        n->dragImage.Move(screenPoint);
    }
}

void ReportList::EndDragImage() {
    if (auto* n = As<ReportNative>(*this)) {
        n->dragImage.End();
    }
}

bool ReportList::DragImageShown() const {
    auto* n = As<ReportNative>(*this);
    return n != nullptr && n->dragImage.Shown();
}

// --- TreeView --------------------------------------------------------------------------------

bool TreeView::BeginDragImage(TreeItem item, Point hotSpot, Point screenPoint) {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    QTreeWidgetItem* i = n != nullptr ? n->ItemOf(item) : nullptr;
    if (t == nullptr || i == nullptr) {
        return false;
    }
    // Just the item's own rectangle is pictured, not the row's full width as in the report list.
    n->dragImage.Begin(t->viewport()->grab(t->visualItemRect(i)), hotSpot, screenPoint);
    return true;
}

void TreeView::MoveDragImage(Point screenPoint) {
    auto* n = As<TreeNative>(*this);
    if (n != nullptr) {
        n->dragImage.Move(screenPoint);
    }
}

void TreeView::EndDragImage() {
    if (auto* n = As<TreeNative>(*this)) {
        n->dragImage.End();
    }
}

bool TreeView::DragImageShown() const {
    auto* n = As<TreeNative>(*this);
    return n != nullptr && n->dragImage.Shown();
}

bool TreeView::SelectDropTarget(TreeItem item) {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return false;
    }
    // Called again and again during a drag, mostly with the same item, and then leaves at once
    // without repainting.
    if (n->dropItem == item) {
        return true;
    }
    if (QTreeWidgetItem* old = n->ItemOf(n->dropItem)) {
        // Empty values remove the item's own colours, so it is drawn in those of the palette
        // again.
        old->setData(0, Qt::BackgroundRole, QVariant());
        old->setData(0, Qt::ForegroundRole, QVariant());
    }
    n->dropItem = 0;
    QTreeWidgetItem* now = n->ItemOf(item);
    if (now == nullptr) {
        // 0 means no target and succeeds. An unknown item also clears the old mark but answers
        // false.
        return item == 0;
    }
    // The mark is made with the item's own colours and not by selecting it, so the selection stays
    // and no TreeSelChanged goes out.
    now->setBackground(0, t->palette().brush(QPalette::Highlight));
    now->setForeground(0, t->palette().brush(QPalette::HighlightedText));
    n->dropItem = item;
    return true;
}

TreeItem TreeView::GetDropHilightItem() const {
    auto* n = As<TreeNative>(*this);
    return n != nullptr ? n->dropItem : 0;
}

TreeItem TreeView::InsertItem(std::string_view text, TreeItem parent, TreeItem after) {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return 0;
    }
    // An unknown parent is refused before a number is used up or an item made.
    QTreeWidgetItem* p = parent == kRoot ? nullptr : n->ItemOf(parent);
    if (parent != kRoot && p == nullptr) {
        return 0;
    }
    auto* item = new QTreeWidgetItem();  // owned by the tree widget once inserted
    item->setText(0, Q(text));
    TreeItem id = n->next++;
    item->setData(0, kIdRole, QVariant::fromValue<qulonglong>(id));
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    int count = p != nullptr ? p->childCount() : t->topLevelItemCount();
    int index = count;
    // Siblings are placed by after: 0 puts the item first, kLast puts it last, and a sibling's
    // number puts it right behind that one. A number that is unknown or belongs to another parent
    // also ends up last.
    if (after == 0) {
        index = 0;  // first
    } else if (after != kLast) {
        QTreeWidgetItem* a = n->ItemOf(after);
        if (a != nullptr && a->parent() == p) {
            index = (p != nullptr ? p->indexOfChild(a) : t->indexOfTopLevelItem(a)) + 1;
        }
    }
    // Inserting may make the toolkit choose a current item, which is not to reach the parent as a
    // selection.
    n->quiet = true;
    if (p != nullptr) {
        p->insertChild(index, item);
    } else {
        t->insertTopLevelItem(index, item);
    }
    n->quiet = false;
    n->items.emplace(id, item);
    return id;
}

bool TreeView::DeleteItem(TreeItem item) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // The numbers are read from the items, so they have to be forgotten before the delete frees
    // them. A change of selection caused by the deletion is not reported.
    n->Forget(it);
    n->quiet = true;
    delete it;  // removes it and its children from the tree
    n->quiet = false;
    return true;
}

void TreeView::DeleteAllItems() {
    auto* n = As<TreeNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return;
    }
    n->quiet = true;
    n->Tree()->clear();
    n->items.clear();
    n->quiet = false;
}

std::string TreeView::GetItemText(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr ? FromQt(it->text(0)) : std::string();
}

bool TreeView::SetItemText(TreeItem item, std::string_view text) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    it->setText(0, Q(text));
    return true;
}

bool TreeView::SetItemData(TreeItem item, std::uintptr_t data) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    it->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

std::uintptr_t TreeView::GetItemData(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr ? static_cast<std::uintptr_t>(it->data(0, kDataRole).toULongLong()) : 0;
}

TreeItem TreeView::GetRootItem() const {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    // The first of the top-level items; together with GetChildItem and GetNextSibling the whole
    // tree can be walked from here, with 0 ending each level.
    return t != nullptr && t->topLevelItemCount() > 0 ? n->IdOf(t->topLevelItem(0)) : 0;
}

TreeItem TreeView::GetChildItem(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr && it->childCount() > 0 ? n->IdOf(it->child(0)) : 0;
}

TreeItem TreeView::GetNextSibling(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return 0;
    }
    // Top-level items have no parent item, so their order is asked of the tree widget instead.
    QTreeWidgetItem* p = it->parent();
    if (p != nullptr) {
        int i = p->indexOfChild(it);
        return i + 1 < p->childCount() ? n->IdOf(p->child(i + 1)) : 0;
    }
    QTreeWidget* t = n->Tree();
    int i = t->indexOfTopLevelItem(it);
    return i + 1 < t->topLevelItemCount() ? n->IdOf(t->topLevelItem(i + 1)) : 0;
}

TreeItem TreeView::GetParentItem(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    // 0 for a top-level item as well as for an unknown one.
    return it != nullptr ? n->IdOf(it->parent()) : 0;
}

Rect TreeView::GetItemTextRect(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    QTreeWidgetItem* it = t != nullptr && item != 0 ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return {};
    }
    const QRect row = t->visualItemRect(it);
    // The toolkit gives an empty rectangle for an item not laid out, such as one below a closed
    // parent.
    if (row.isEmpty()) {
        return {};
    }
    // The cell begins with the item's image, if any; the text follows it.
    const int image = it->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
    // With an icon width of 16 and a text of 50 pixels, the text starts 16 + 4 = 20 into the cell
    // and is taken as 56 wide.
    const int width = t->fontMetrics().horizontalAdvance(it->text(0)) + 6;
    // From the viewport's coordinates to the control's, the ones HitTest takes.
    const QPoint at = t->viewport()->mapTo(t, row.topLeft());
    return Rect{at.x() + image, at.y(), at.x() + image + width, at.y() + row.height()};
}

TreeItem TreeView::HitTest(Point point) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidget* t = n != nullptr ? n->Tree() : nullptr;
    if (t == nullptr) {
        return 0;
    }
    const QPoint inView = t->viewport()->mapFrom(t, QPoint(point.x, point.y));
    return n->IdOf(t->itemAt(inView));
}

TreeItem TreeView::GetSelectedItem() const {
    auto* n = As<TreeNative>(*this);
    // The current item is what counts as selected here, in keeping with TreeSelChanged, which is
    // sent when it changes.
    return n != nullptr && n->Tree() != nullptr ? n->IdOf(n->Tree()->currentItem()) : 0;
}

bool TreeView::SelectItem(TreeItem item) {
    auto* n = As<TreeNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return false;
    }
    // 0 takes the selection away; a number that is not known is refused and leaves it alone.
    QTreeWidgetItem* it = item == 0 ? nullptr : n->ItemOf(item);
    if (item != 0 && it == nullptr) {
        return false;
    }
    n->Tree()->setCurrentItem(it);  // tells the parent, as a selection by code does
    return true;
}

bool TreeView::Expand(TreeItem item, bool expand) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // The parent is not asked when nothing would change.
    if (it->isExpanded() == expand) {
        return true;
    }
    // The parent is asked first; a non-zero answer refuses.
    WindowHandle h = Handle();
    TreeViewNotify rec;
    rec.code = notify::TreeItemExpanding;
    rec.newItem = item;
    rec.action = expand ? 2 : 1;
    if (NotifyRecord(n, rec) != 0) {
        return false;
    }
    // The handler may have deleted the item or the whole tree, so both are looked up again by
    // number; the old pointers must not be used past this point.
    n = dynamic_cast<TreeNative*>(Lookup(h));
    it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // The parent has agreed already, and the toolkit's signal would make it be asked again.
    n->quiet = true;
    it->setExpanded(expand);
    n->quiet = false;
    return true;
}

bool TreeView::IsExpanded(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr && it->isExpanded();
}

int TreeView::GetCount() const {
    auto* n = As<TreeNative>(*this);
    // Items at all levels, whether or not they are on show.
    return n != nullptr ? static_cast<int>(n->items.size()) : 0;
}

TreeItem TreeView::GetPrevSibling(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return 0;
    }
    QTreeWidgetItem* p = it->parent();
    if (p != nullptr) {
        int i = p->indexOfChild(it);
        return i > 0 ? n->IdOf(p->child(i - 1)) : 0;
    }
    QTreeWidget* t = n->Tree();
    int i = t->indexOfTopLevelItem(it);
    return i > 0 ? n->IdOf(t->topLevelItem(i - 1)) : 0;
}

bool TreeView::EnsureVisible(TreeItem item) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // Numbers are collected instead of pointers, because each Expand below asks the parent, which
    // may delete items meanwhile.
    std::vector<TreeItem> ancestors;
    for (QTreeWidgetItem* p = it->parent(); p != nullptr; p = p->parent()) {
        ancestors.push_back(n->IdOf(p));
    }
    // From the outermost ancestor inwards, as a user would open them. A refusal does not stop the
    // loop; the scrolling is tried all the same.
    for (auto a = ancestors.rbegin(); a != ancestors.rend(); ++a) {
        Expand(*a, true);
    }
    // Looked up afresh after the parent's handlers have run.
    n = As<TreeNative>(*this);
    it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr || n->Tree() == nullptr) {
        return false;
    }
    n->Tree()->scrollToItem(it);
    return true;
}

bool TreeView::SetItemHasChildren(TreeItem item, bool hasChildren) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // Shows the opening mark on an item that has no children yet, so a parent can add them when
    // TreeItemExpanding arrives. False goes back to showing it only where there are children.
    it->setChildIndicatorPolicy(hasChildren ? QTreeWidgetItem::ShowIndicator
                                            : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return true;
}

bool TreeView::SetImageList(const std::vector<int>& imageIds) {
    auto* n = As<TreeNative>(*this);
    if (n == nullptr || n->Tree() == nullptr) {
        return false;
    }
    // The icons are gathered apart and put in place at the end, so one unknown id leaves the old
    // list as it was.
    std::vector<QIcon> icons;
    QSize size;
    for (int id : imageIds) {
        const QImage* image = detail::FindImage(id);
        if (image == nullptr) {
            return false;
        }
        icons.emplace_back(QPixmap::fromImage(*image));
        // Width and height grow separately: images of 16 x 16 and 24 x 12 make an icon size of 24
        // x 16.
        size = size.expandedTo(image->size());
    }
    n->images = std::move(icons);
    if (!size.isEmpty()) {
        n->Tree()->setIconSize(size);
    }
    return true;
}

bool TreeView::SetItemImage(TreeItem item, int image) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // An index outside the list leaves the item without an icon, but it is stored and GetItemImage
    // gives it back.
    const bool known = image >= 0 && static_cast<std::size_t>(image) < n->images.size();
    it->setIcon(0, known ? n->images[static_cast<std::size_t>(image)] : QIcon());
    it->setData(0, kImageRole, image);
    return true;
}

bool TreeView::SetItemImages(TreeItem item, int image, int selectedImage) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    auto known = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < n->images.size(); };
    // Here both indexes must be in the list; otherwise the item stays unchanged.
    if (it == nullptr || !known(image) || !known(selectedImage)) {
        return false;
    }
    // The view draws a selected item's icon in its selected mode.
    QIcon icon;
    const QIcon& normal = n->images[static_cast<std::size_t>(image)];
    const QIcon& selected = n->images[static_cast<std::size_t>(selectedImage)];
    // One icon is built from the two, the second image serving as its selected mode in the sizes
    // the first one has. The view then changes pictures by itself when the selection moves.
    for (const QSize& size : normal.availableSizes()) {
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    it->setIcon(0, icon);
    it->setData(0, kImageRole, image);
    it->setData(0, kSelectedImageRole, selectedImage);
    return true;
}

int TreeView::GetItemSelectedImage(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr)
        return -1;
    QVariant v = it->data(0, kSelectedImageRole);
    // Without a selected image of its own the item shows its plain one, and that index is the
    // answer.
    return v.isValid() ? v.toInt() : GetItemImage(item);
}

bool TreeView::SetItemBold(TreeItem item, bool bold) {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    if (it == nullptr) {
        return false;
    }
    // Starts from the item's present font, so that only the weight changes.
    QFont font = it->font(0);
    font.setBold(bold);
    it->setFont(0, font);
    return true;
}

bool TreeView::IsItemBold(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr && it->font(0).bold();
}

int TreeView::GetItemImage(TreeItem item) const {
    auto* n = As<TreeNative>(*this);
    QTreeWidgetItem* it = n != nullptr ? n->ItemOf(item) : nullptr;
    return it != nullptr && it->data(0, kImageRole).isValid() ? it->data(0, kImageRole).toInt() : -1;
}

// --- TabStrip --------------------------------------------------------------------------------

int TabStrip::InsertItem(int index, std::string_view text) {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0) {
        return -1;
    }
    // The first tab inserted becomes the chosen one, and a tab inserted before the chosen one
    // moves its index up. The parent is told of neither, so current is read back from the bar.
    n->quiet = true;
    int at = b->insertTab(std::min(index, b->count()), Q(text));
    n->current = b->currentIndex();
    n->quiet = false;
    return at;
}

bool TabStrip::DeleteItem(int index) {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0 || index >= b->count()) {
        return false;
    }
    // Removing a tab can choose another one or move the chosen one's index down: with tab 2
    // chosen, deleting tab 0 leaves 1. That is silent too.
    n->quiet = true;
    b->removeTab(index);
    n->current = b->currentIndex();
    n->quiet = false;
    return true;
}

void TabStrip::DeleteAllItems() {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr) {
        return;
    }
    n->quiet = true;
    while (b->count() > 0) {
        b->removeTab(0);
    }
    // No tab is left to be chosen; quiet kept the changes on the way from being reported.
    n->current = -1;
    n->quiet = false;
}

int TabStrip::GetItemCount() const {
    auto* n = As<TabNative>(*this);
    return n != nullptr && n->Bar() != nullptr ? n->Bar()->count() : 0;
}

std::string TabStrip::GetItemText(int index) const {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    return b != nullptr && index >= 0 && index < b->count() ? FromQt(b->tabText(index)) : std::string();
}

bool TabStrip::SetItemText(int index, std::string_view text) {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0 || index >= b->count()) {
        return false;
    }
    b->setTabText(index, Q(text));
    return true;
}

int TabStrip::GetCurSel() const {
    auto* n = As<TabNative>(*this);
    // The native's own note and not the bar's index, since the bar may be ahead of it while a
    // change is under way.
    return n != nullptr ? n->current : -1;
}

int TabStrip::SetCurSel(int index) {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0 || index >= b->count()) {
        return -1;
    }
    int before = n->current;
    // Choosing by code sends neither TabSelChanging nor TabSelChange, unlike a click. The tab
    // chosen before is returned, and -1 also for a wrong index.
    n->quiet = true;
    b->setCurrentIndex(index);
    n->current = index;
    n->quiet = false;
    return before;
}

bool TabStrip::OnChildNotify(const Message& m, LResult& result) {
    // A chance for the strip to draw its own faces when a draw request sent to the parent is
    // passed back to it. If DrawItem does not take the request, the base class handles it.
    if (m.id == msg::DrawItem && m.lParam != 0 && DrawItem(*reinterpret_cast<DrawItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    return Window::OnChildNotify(m, result);
}

Rect TabStrip::GetItemRect(int index) const {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0 || index >= b->count()) {
        return {};
    }
    QRect r = b->tabRect(index);
    // The whole tab; the rectangle handed to an owner that draws the face is smaller on each side.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect TabStrip::DisplayRect() const {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    Rect c = ClientRect();
    if (b == nullptr) {
        return c;
    }
    // The area for the page begins below the tabs. In a strip of 300 with tabs 24 high the top is
    // 24; in one only 10 high it is 10, which leaves an empty area and not a negative one.
    c.top = std::min(c.bottom, b->sizeHint().height());
    return c;
}

bool TabStrip::SetItemTip(int index, std::string_view text) {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    if (b == nullptr || index < 0 || index >= b->count()) {
        return false;
    }
    b->setTabToolTip(index, Q(text));
    return true;
}

std::string TabStrip::GetItemTip(int index) const {
    auto* n = As<TabNative>(*this);
    QTabBar* b = n != nullptr ? n->Bar() : nullptr;
    return b != nullptr && index >= 0 && index < b->count() ? FromQt(b->tabToolTip(index)) : std::string();
}

void TabStrip::SetFaceFont(const Font& font) {
    auto* n = As<TabNative>(*this);
    if (n != nullptr && n->Bar() != nullptr) {
        if (auto* bar = dynamic_cast<OwnerTabBar*>(n->Bar())) bar->SetFaceFont(ToQFont(font));
    }
}

void TabStrip::SetFaceImageWidth(int width) {
    auto* n = As<TabNative>(*this);
    if (n != nullptr && n->Bar() != nullptr) {
        if (auto* bar = dynamic_cast<OwnerTabBar*>(n->Bar())) bar->SetFaceImageWidth(width);
    }
}

void TabStrip::SetLeastTitleLength(int characters) {
    auto* n = As<TabNative>(*this);
    if (n != nullptr && n->Bar() != nullptr) {
        if (auto* bar = dynamic_cast<OwnerTabBar*>(n->Bar())) bar->SetLeastTitleLength(characters);
    }
}

int TabStrip::TabsWidth(bool least) const {
    auto* n = As<TabNative>(*this);
    // With least set, the sum tells how narrow the strip can get before the kept beginnings of
    // titles no longer fit.
    auto* bar = n != nullptr ? dynamic_cast<OwnerTabBar*>(n->Bar()) : nullptr;
    return bar != nullptr ? bar->TabsWidth(least) : 0;
}

void TabStrip::SetMinTabWidth(int width) {
    auto* n = As<TabNative>(*this);
    if (n != nullptr && n->Bar() != nullptr) {
        if (auto* bar = dynamic_cast<OwnerTabBar*>(n->Bar())) bar->SetMinTabWidth(width);
    }
}

// --- SpinButton ------------------------------------------------------------------------------

void SpinButton::SetRange(int lower, int upper) {
    if (auto* n = As<SpinNative>(*this)) {
        n->lower = lower;
        n->upper = upper;
        // The limits are put in order for the clamp, which needs the smaller one first; the range
        // itself is kept as given, so a reversed one still turns the direction of the arrows.
        n->pos = std::clamp(n->pos, std::min(lower, upper), std::max(lower, upper));
    }
}

void SpinButton::GetRange(int& lower, int& upper) const {
    auto* n = As<SpinNative>(*this);
    lower = n != nullptr ? n->lower : 0;
    upper = n != nullptr ? n->upper : 0;
}

int SpinButton::SetPos(int pos) {
    auto* n = As<SpinNative>(*this);
    if (n == nullptr) {
        return 0;
    }
    int before = n->pos;
    // A position outside the range is moved to its nearer end: 130 in 0 to 100 becomes 100. The
    // buddy's text follows, but the parent gets neither a record nor a scroll message.
    n->pos = std::clamp(pos, std::min(n->lower, n->upper), std::max(n->lower, n->upper));
    n->UpdateBuddy();
    return before;
}

int SpinButton::GetPos() const {
    auto* n = As<SpinNative>(*this);
    return n != nullptr ? n->pos : 0;
}

void SpinButton::SetBuddy(Window* buddy) {
    if (auto* n = As<SpinNative>(*this)) {
        // Kept as a handle, so the spin button does not depend on how long the buddy lives. With
        // the buddy style set, the present position is written into it at once.
        n->buddy = buddy != nullptr ? buddy->Handle() : 0;
        n->UpdateBuddy();
    }
}

Window* SpinButton::GetBuddy() const {
    auto* n = As<SpinNative>(*this);
    return n != nullptr ? Window::FromHandle(n->buddy) : nullptr;
}

void SpinButton::Step(int delta) {
    // Takes the same way as a click on an arrow, with the parent asked first; a disabled control
    // does not move.
    if (auto* n = As<SpinNative>(*this); n != nullptr && IsEnabled()) {
        n->Step(delta);
    }
}

// --- ProgressBar -----------------------------------------------------------------------------

void ProgressBar::SetRange(int lower, int upper) {
    auto* n = As<ProgressNative>(*this);
    // An empty or reversed range is ignored. The toolkit would take a range of 0 to 0 as a sign to
    // show a running bar without a position.
    if (n != nullptr && n->Bar() != nullptr && lower < upper) {
        n->Bar()->setRange(lower, upper);
    }
}

int ProgressBar::SetPos(int pos) {
    auto* n = As<ProgressNative>(*this);
    if (n == nullptr || n->Bar() == nullptr) {
        return 0;
    }
    int before = n->Bar()->value();
    // The toolkit's bar ignores a value outside its range, so without the clamp a position past
    // the end would leave the bar where it was.
    n->Bar()->setValue(std::clamp(pos, n->Bar()->minimum(), n->Bar()->maximum()));
    return before;
}

int ProgressBar::GetPos() const {
    auto* n = As<ProgressNative>(*this);
    return n != nullptr && n->Bar() != nullptr ? n->Bar()->value() : 0;
}

int ProgressBar::StepIt() {
    auto* n = As<ProgressNative>(*this);
    if (n == nullptr || n->Bar() == nullptr) {
        return 0;
    }
    int before = n->Bar()->value();
    long long lo = n->Bar()->minimum();
    long long hi = n->Bar()->maximum();
    long long next = static_cast<long long>(before) + n->step;  // wide: any step, any range
    // The native control wraps to the start when a step passes the end.
    if (next > hi) {
        // The part beyond the end is counted on from the start: in 0 to 100, 95 plus 10 is 105 and
        // gives 5. A step longer than the whole range can still lie past the end, and a negative
        // one before the start; the clamp below holds both.
        next = lo + (next - hi);
    }
    n->Bar()->setValue(static_cast<int>(std::clamp(next, lo, hi)));
    return before;
}

void ProgressBar::SetStep(int step) {
    if (auto* n = As<ProgressNative>(*this)) {
        n->step = step;
    }
}

// --- HtmlView --------------------------------------------------------------------------------

void HtmlView::SetHtml(std::string_view html) {
    auto* n = As<HtmlNative>(*this);
    if (n != nullptr && n->Browser() != nullptr) {
        // The text shown no longer comes from a page, so CurrentSource has to answer empty.
        n->source.clear();
        n->Browser()->setHtml(Q(html));
    }
}

void HtmlView::SetLinkHandler(std::function<void(const std::string&)> handler) {
    if (auto* n = As<HtmlNative>(*this)) {
        n->onLink = std::move(handler);
    }
}

bool HtmlView::Navigate(const std::string& pathOrUrl) {
    auto* n = As<HtmlNative>(*this);
    if (n == nullptr || n->Browser() == nullptr) {
        return false;
    }
    // Accepts a path as well as a URL and makes a URL of either; the test that follows lets
    // through only files that exist.
    QUrl url = QUrl::fromUserInput(QString::fromStdString(pathOrUrl));
    if (!url.isLocalFile() || !QFileInfo::exists(url.toLocalFile())) {
        return false;  // only files of this machine are shown
    }
    if (QFileInfo(url.toLocalFile()).size() == 0) {
        // An empty page (a file not written yet) is shown empty; the toolkit's complaint
        // that it holds no document says nothing here and stays off the error output.
        static QtMessageHandler previous = nullptr;
        // The handler must be a plain function without captures, which is why previous is static.
        // It holds for the whole process, so it passes other messages on and stays in place only
        // for the one call.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith(QLatin1String("QTextBrowser: No document")))
                return;
            if (previous != nullptr)
                previous(type, context, text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
        });
        n->Browser()->setSource(url);
        qInstallMessageHandler(previous);
    } else {
        n->Browser()->setSource(url);
    }
    // Stored only once the page has been handed over; a refused address leaves the old page and
    // the old source.
    n->source = pathOrUrl;
    return true;
}

std::string HtmlView::Html() const {
    auto* n = As<HtmlNative>(*this);
    // The document as the toolkit writes it out, which need not be the text that was given to
    // SetHtml.
    return n != nullptr && n->Browser() != nullptr ? FromQt(n->Browser()->toHtml()) : std::string();
}

std::string HtmlView::PlainText() const {
    auto* n = As<HtmlNative>(*this);
    return n != nullptr && n->Browser() != nullptr ? FromQt(n->Browser()->toPlainText()) : std::string();
}

std::string HtmlView::CurrentSource() const {
    auto* n = As<HtmlNative>(*this);
    return n != nullptr ? n->source : std::string();
}

// --- Picture ---------------------------------------------------------------------------------

bool Picture::LoadFile(const std::string& path) {
    auto* n = As<PictureNative>(*this);
    if (n == nullptr || n->Label() == nullptr) {
        return false;
    }
    QImage img = detail::ReadImageFile(path);
    // A file that cannot be read leaves the picture shown before in place.
    if (img.isNull()) {
        return false;
    }
    n->image = img;
    n->Label()->setPixmap(QPixmap::fromImage(img));
    return true;
}

bool Picture::ShowStandardIcon(unsigned iconFlag) {
    auto* n = As<PictureNative>(*this);
    if (n == nullptr || n->Label() == nullptr) {
        return false;
    }
    QStyle::StandardPixmap which;
    switch (iconFlag) {
        case mb::IconStop: which = QStyle::SP_MessageBoxCritical; break;
        case mb::IconQuestion: which = QStyle::SP_MessageBoxQuestion; break;
        case mb::IconWarning: which = QStyle::SP_MessageBoxWarning; break;
        case mb::IconInformation: which = QStyle::SP_MessageBoxInformation; break;
        default:
            // A flag that names no icon clears the picture and counts as success.
            Clear();
            return true;
    }
    // Before the label has been given a size, an icon of 32 x 32 is taken.
    const QSize size = n->Label()->size().isEmpty() ? QSize(32, 32) : n->Label()->size();
    // The icon comes from the style in use, and the resulting image is kept so that HasImage and
    // ImageSize work as for a file.
    n->image = n->Label()->style()->standardIcon(which).pixmap(size).toImage();
    n->Label()->setPixmap(QPixmap::fromImage(n->image));
    standardIcon_ = iconFlag;
    return true;
}

void Picture::Clear() {
    standardIcon_ = 0;
    if (auto* n = As<PictureNative>(*this); n != nullptr && n->Label() != nullptr) {
        n->image = QImage();
        n->Label()->clear();
    }
}

bool Picture::HasImage() const {
    auto* n = As<PictureNative>(*this);
    return n != nullptr && !n->image.isNull();
}

Size Picture::ImageSize() const {
    auto* n = As<PictureNative>(*this);
    // The size of the image itself, not as stretched on the screen; without an image it is 0 x 0.
    return n != nullptr ? Size{n->image.width(), n->image.height()} : Size{};
}

}  // namespace vorla::win
