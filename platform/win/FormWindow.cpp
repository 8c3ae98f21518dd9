// The scrolling native window of forms.
#include "platform/win/FormWindow.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {

namespace {

class FormArea : public QAbstractScrollArea {
public:
    using QAbstractScrollArea::QAbstractScrollArea;
    QSize content;

    void UpdateBars() {
        // The bars show only when the content does not fit; deciding here (rather than
        // leaving it to a later layout pass) keeps the client size right at once.
        int sbw = verticalScrollBar()->sizeHint().width();
        int sbh = horizontalScrollBar()->sizeHint().height();
        bool needV = content.height() > height();
        bool needH = content.width() > width() - (needV ? sbw : 0);
        if (needH && !needV) {
            needV = content.height() > height() - sbh;
        }
        setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QSize view = viewport()->size();
        horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
        horizontalScrollBar()->setPageStep(std::max(1, view.width()));
        horizontalScrollBar()->setSingleStep(FormWindow::kLineStep);
        verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
        verticalScrollBar()->setPageStep(std::max(1, view.height()));
        verticalScrollBar()->setSingleStep(FormWindow::kLineStep);
    }

protected:
    // Scrolling moves the child windows with the content. Each child hears of its move
    // while the others are still being moved, and one that places a sibling when it moves
    // (a list its header above it) may place that sibling before its own turn comes, which
    // would then move it once more: every child ends where it stood plus the scroll.
    void scrollContentsBy(int dx, int dy) override {
        QWidget* view = viewport();
        std::vector<std::pair<QPointer<QWidget>, QPoint>> ends;
        for (QObject* o : view->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow()) ends.emplace_back(w, w->pos() + QPoint(dx, dy));
        }
        view->scroll(dx, dy);
        for (const auto& [w, end] : ends) {
            if (w != nullptr && w->parentWidget() == view && w->pos() != end) w->move(end);
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        UpdateBars();
        // Now that the client area has its size, the form hears of it.
        Native* n = NativeFromWidget(this);
        if (n != nullptr && n->widget == this && n->object != nullptr) {
            QSize client = viewport()->size();
            DispatchMessage(Message{n->handle, msg::Size, 0, MakeLParam(client.width(), client.height()), nullptr});
        }
    }
    // The wheel (over the form or a control that leaves it alone) scrolls by the layer's
    // messages, three lines a notch, so the form sees each step.
    bool viewportEvent(QEvent* e) override {
        if (e->type() != QEvent::Wheel) {
            return QAbstractScrollArea::viewportEvent(e);
        }
        int notches = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        Native* n = NativeFromWidget(this);
        WindowHandle h = n != nullptr ? n->handle : 0;
        for (int i = 0; i < 3 * std::abs(notches); ++i) {
            Native* live = Lookup(h);
            if (live == nullptr || live->object == nullptr) {
                break;
            }
            live->object->Send(msg::VScroll, MakeWParam(notches > 0 ? sb::LineUp : sb::LineDown, 0), 0);
        }
        e->accept();
        return true;
    }
};

class FormNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* a = new FormArea(parentWidget);
        a->setFrameShape(QFrame::NoFrame);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->viewport()->setAutoFillBackground(true);
        a->setFocusPolicy(Qt::NoFocus);
        WindowHandle h = handle;
        // The user's work on a scroll bar arrives as the scroll message, so the form sees it.
        auto hook = [h](QScrollBar* bar, unsigned message) {
            QObject::connect(bar, &QAbstractSlider::actionTriggered, [h, bar, message](int) {
                Native* n = Lookup(h);
                if (n != nullptr && n->object != nullptr) {
                    n->object->Send(message, MakeWParam(sb::ThumbPosition, static_cast<unsigned>(bar->sliderPosition())),
                                    0);
                }
            });
        };
        hook(a->verticalScrollBar(), msg::VScroll);
        hook(a->horizontalScrollBar(), msg::HScroll);
        return a;
    }
    void ApplyStyle() override {
        Native::ApplyStyle();
        // Reading order is the controls' business: the form keeps its bars and geometry.
        if (widget != nullptr) {
            widget->setLayoutDirection(Qt::LeftToRight);
        }
    }
    QWidget* ContainerWidget() const override {
        auto* a = Area();
        return a != nullptr ? a->viewport() : widget.data();
    }
    bool SendsOwnSize() const override { return true; }
    QSize ClientSize() const override {
        auto* a = Area();
        return a != nullptr ? a->viewport()->size() : QSize();
    }
    FormArea* Area() const { return dynamic_cast<FormArea*>(widget.data()); }

    LResult DefaultProc(Window& window, const Message& m) override {
        if (m.id == msg::VScroll || m.id == msg::HScroll) {
            if (FormArea* a = Area()) {
                QScrollBar* bar = m.id == msg::VScroll ? a->verticalScrollBar() : a->horizontalScrollBar();
                int pos = bar->value();
                switch (LowWord(m.wParam)) {
                    case sb::LineUp: pos -= bar->singleStep(); break;
                    case sb::LineDown: pos += bar->singleStep(); break;
                    case sb::PageUp: pos -= bar->pageStep(); break;
                    case sb::PageDown: pos += bar->pageStep(); break;
                    case sb::ThumbPosition:
                    case sb::ThumbTrack: pos = static_cast<int>(HighWord(m.wParam)); break;
                    case sb::Top: pos = bar->minimum(); break;
                    case sb::Bottom: pos = bar->maximum(); break;
                    default: return 0;
                }
                bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
            }
            return 0;
        }
        return Native::DefaultProc(window, m);
    }
};

}  // namespace

std::unique_ptr<Native> MakeSplitterNative(std::string_view name);

std::unique_ptr<Native> MakeFormNative(std::string_view name) {
    std::string n(name);
    if (name == "formview") return std::make_unique<FormNative>(n, n);
    return MakeSplitterNative(name);
}

}  // namespace detail

namespace {
detail::FormArea* AreaOf(const Window& w) {
    auto* n = dynamic_cast<detail::FormNative*>(w.NativeWindow());
    return n != nullptr ? n->Area() : nullptr;
}
}  // namespace

FormWindow::FormWindow(int templateId) : Dialog(templateId, nullptr) {}

FormWindow::~FormWindow() = default;

bool FormWindow::CreateForm(Window& parent, int id, const Rect& rect) {
    const DialogTemplate* t = GetTemplate();
    if (t == nullptr) {
        return false;
    }
    SetParentWindow(&parent);
    if (!CreateAsChild(parent, {rect.left, rect.top})) {
        return false;
    }
    SetId(id);
    Rect px = DialogUnitsToPixels({0, 0, t->units.Width(), t->units.Height()});
    SetScrollRange({px.Width(), px.Height()});
    Move(rect, true);
    Show(true);
    return true;
}

Size FormWindow::ScrollRange() const {
    auto* a = AreaOf(*this);
    return a != nullptr ? Size{a->content.width(), a->content.height()} : Size{};
}

void FormWindow::SetScrollRange(Size size) {
    if (auto* a = AreaOf(*this)) {
        a->content = QSize(std::max(0, size.cx), std::max(0, size.cy));
        a->UpdateBars();
    }
}

Point FormWindow::ScrollPosition() const {
    auto* a = AreaOf(*this);
    return a != nullptr ? Point{a->horizontalScrollBar()->value(), a->verticalScrollBar()->value()} : Point{};
}

void FormWindow::ScrollToPosition(Point position) {
    if (auto* a = AreaOf(*this)) {
        a->horizontalScrollBar()->setValue(position.x);
        a->verticalScrollBar()->setValue(position.y);
    }
}

}  // namespace vorla::win
