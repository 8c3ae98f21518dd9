// The scroll bars of plain windows, and the size grip.
#include "platform/win/WindowScrollBars.h"

#include <QEvent>
#include <QScrollBar>
#include <QSizeGrip>
#include <algorithm>

#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {
namespace detail {

namespace {

const char* BarName(bool vertical) { return vertical ? "vorla-window-vscroll" : "vorla-window-hscroll"; }
constexpr const char* kPosition = "vorlaPosition";

QScrollBar* FindBar(const Window& window, bool vertical) {
    Native* n = window.NativeWindow();
    if (n == nullptr || n->ContainerWidget() == nullptr) return nullptr;
    return n->ContainerWidget()->findChild<QScrollBar*>(BarName(vertical), Qt::FindDirectChildrenOnly);
}

// Places the shown bars over the client area's edges, above the children.
void PlaceBars(QWidget* container, bool leftBar) {
    auto* v = container->findChild<QScrollBar*>(BarName(true), Qt::FindDirectChildrenOnly);
    auto* h = container->findChild<QScrollBar*>(BarName(false), Qt::FindDirectChildrenOnly);
    const QRect area = container->rect();
    const bool showV = v != nullptr && !v->isHidden();
    const bool showH = h != nullptr && !h->isHidden();
    const int vw = v != nullptr ? v->sizeHint().width() : 0;
    const int hh = h != nullptr ? h->sizeHint().height() : 0;
    if (showV) {
        const int x = leftBar ? 0 : area.width() - vw;
        v->setGeometry(x, 0, vw, area.height() - (showH ? hh : 0));
        v->raise();
    }
    if (showH) {
        const int x = leftBar && showV ? vw : 0;
        h->setGeometry(x, area.height() - hh, area.width() - (showV ? vw : 0), hh);
        h->raise();
    }
}

// Keeps the bars on the edges when the window changes size.
class BarPlacer : public QObject {
public:
    BarPlacer(QWidget* container, WindowHandle handle) : QObject(container), handle_(handle) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange) Place(watched);
        return false;
    }
    void Place(QObject* watched) {
        auto* container = qobject_cast<QWidget*>(watched);
        Native* n = Lookup(handle_);
        if (container != nullptr && n != nullptr) PlaceBars(container, (n->exStyle & style::ExLeftScrollBar) != 0);
    }

private:
    WindowHandle handle_;
};

QScrollBar* MakeBar(Window& window, bool vertical) {
    Native* n = window.NativeWindow();
    if (n == nullptr || n->ContainerWidget() == nullptr) return nullptr;
    QWidget* container = n->ContainerWidget();
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, container);  // owned by the container
    bar->setObjectName(BarName(vertical));
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setProperty(kPosition, 0);
    bar->hide();
    PrepareWidget(bar);
    const WindowHandle h = n->handle;
    const unsigned message = vertical ? msg::VScroll : msg::HScroll;
    // The window hears of the user's action first; the bar then shows where it put the content.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [h, bar, message](int action) {
        const unsigned code = ScrollCodeOf(action);
        if (code == sb::EndScroll) return;
        Native* live = Lookup(h);
        if (live == nullptr || live->object == nullptr) return;
        const int thumb = std::max(0, bar->sliderPosition());
        live->object->Send(message, MakeWParam(code, static_cast<unsigned>(thumb)), 0);
        bar->setSliderPosition(bar->property(kPosition).toInt());
    });
    if (container->findChild<BarPlacer*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        container->installEventFilter(new BarPlacer(container, h));
    return bar;
}

}  // namespace

unsigned ScrollCodeOf(int sliderAction) {
    switch (sliderAction) {
        case QAbstractSlider::SliderSingleStepAdd: return sb::LineDown;
        case QAbstractSlider::SliderSingleStepSub: return sb::LineUp;
        case QAbstractSlider::SliderPageStepAdd: return sb::PageDown;
        case QAbstractSlider::SliderPageStepSub: return sb::PageUp;
        case QAbstractSlider::SliderToMinimum: return sb::Top;
        case QAbstractSlider::SliderToMaximum: return sb::Bottom;
        case QAbstractSlider::SliderMove: return sb::ThumbTrack;
        default: return sb::EndScroll;
    }
}

// The size grip ("scrollbar" with sbs::SizeGrip or sbs::SizeBox); other scroll-bar
// controls are a plain bar that reports to its parent.
class ScrollBarNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        if ((style & (sbs::SizeGrip | sbs::SizeBox)) != 0) return new QSizeGrip(parentWidget);
        auto* bar = new QScrollBar((style & 1u) != 0 ? Qt::Vertical : Qt::Horizontal, parentWidget);
        const WindowHandle h = handle;
        const unsigned message = (style & 1u) != 0 ? msg::VScroll : msg::HScroll;
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [h, bar, message](int action) {
            const unsigned code = ScrollCodeOf(action);
            Native* live = Lookup(h);
            if (code == sb::EndScroll || live == nullptr || live->parent == nullptr || live->parent->object == nullptr)
                return;
            live->parent->object->Send(message, MakeWParam(code, static_cast<unsigned>(std::max(0, bar->sliderPosition()))),
                                       static_cast<LParam>(h));
        });
        return bar;
    }
};

std::unique_ptr<Native> MakeScrollBarNative(std::string_view name) {
    return std::make_unique<ScrollBarNative>(std::string(name), "scrollbar");
}

}  // namespace detail

void SetWindowScrollRange(Window& window, bool vertical, int minimum, int maximum) {
    QScrollBar* bar = detail::FindBar(window, vertical);
    const bool shown = maximum > minimum;
    if (bar == nullptr) {
        if (!shown) return;
        bar = detail::MakeBar(window, vertical);
        if (bar == nullptr) return;
    }
    bar->setRange(minimum, std::max(minimum, maximum));
    const int position = std::clamp(bar->property(detail::kPosition).toInt(), minimum, std::max(minimum, maximum));
    bar->setProperty(detail::kPosition, position);
    bar->setValue(position);
    bar->setVisible(shown);
    if (QWidget* container = bar->parentWidget())
        detail::PlaceBars(container, (window.ExStyle() & style::ExLeftScrollBar) != 0);
}

void SetWindowScrollPos(Window& window, bool vertical, int position) {
    QScrollBar* bar = detail::FindBar(window, vertical);
    if (bar == nullptr) return;
    position = std::clamp(position, bar->minimum(), bar->maximum());
    bar->setProperty(detail::kPosition, position);
    bar->setValue(position);
}

ScrollInfo GetWindowScrollBar(const Window& window, bool vertical) {
    QScrollBar* bar = detail::FindBar(window, vertical);
    if (bar == nullptr) return {};
    return {bar->minimum(), bar->maximum(), 0, bar->property(detail::kPosition).toInt()};
}

bool IsWindowScrollBarShown(const Window& window, bool vertical) {
    QScrollBar* bar = detail::FindBar(window, vertical);
    return bar != nullptr && !bar->isHidden();
}

namespace testing {

void WorkWindowScrollBar(Window& window, bool vertical, unsigned scrollCode, int position) {
    QScrollBar* bar = detail::FindBar(window, vertical);
    if (bar == nullptr || bar->isHidden()) return;
    switch (scrollCode) {
        case sb::LineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case sb::LineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case sb::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case sb::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case sb::Top: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
        case sb::Bottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
        case sb::ThumbTrack:
            bar->setSliderDown(true);
            bar->setSliderPosition(position);
            bar->setSliderDown(false);
            break;
        default: break;
    }
}

}  // namespace testing
}  // namespace vorla::win
