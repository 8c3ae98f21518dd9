// Tool tips over the toolkit's widget tips.
#include "platform/win/ToolTip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {

// The text broken into lines no wider than `width` in the tips' font, by the toolkit's
// line breaking: at word boundaries, inside a word only when it alone is wider.
QStringList WrappedLines(const QString& text, int width) {
    QString t = text;
    // Dropping the carriage returns first makes "a\r\nb" a single break. The layout breaks at
    // U+2028 and not at '\n', so without the replacement a typed line break would not start a new
    // line.
    t.remove(QChar('\r'));
    t.replace(QChar('\n'), QChar::LineSeparator);
    QTextLayout layout(t, QToolTip::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, since it decides
        // how much text the line takes.
        line.setLineWidth(width);
        QString part = t.mid(line.textStart(), line.textLength());
        // The blanks a line breaks at, and its break itself, stay at its end.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

int TipTextWidth(std::string_view text) {
    return QFontMetrics(QToolTip::font()).horizontalAdvance(detail::ToQt(text));
}

// Shows the tip of the part tool under the pointer: the toolkit asks the widget (or one
// of its children, such as a list's header) for a tip, and the point is taken in the
// tool window's own pixels.
struct ToolTip::PartFilter : QObject {
    explicit PartFilter(const ToolTip& tips) : tips(tips) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        // A watched object that is no widget has no pixels to map, so its event goes on untouched.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        if (widget == nullptr)
            return false;
        // Tools are tried in the order they were added. One whose window is gone, or that gives no
        // text at this point, is passed over and the search goes on.
        for (const Tool& t : tips.tools_) {
            detail::Native* n = t.part ? detail::Lookup(t.window) : nullptr;
            if (n == nullptr || n->widget == nullptr || n->object == nullptr)
                continue;
            if (widget != n->widget && !n->widget->isAncestorOf(widget))
                continue;
            // The event's position counts from the child that received it. The rectangles count
            // from the tool window, so a point in a list's header is moved by the header's own
            // offset first.
            const QPoint at = widget->mapTo(n->widget, help->pos());
            const std::string text = tips.TextAt(*n->object, Point{at.x(), at.y()});
            if (!text.empty()) {
                QToolTip::showText(help->globalPos(), detail::ToQt(text), widget);
                // Returning true ends the event here, so the widget's own tip does not replace the
                // one just shown.
                return true;
            }
        }
        return false;
    }
    const ToolTip& tips;
};

// Makes the filter on the first part tool and shares it among the later ones. Installing it again
// on the same widget does not make it run twice, so several part tools may lie on one window. It
// covers the child widgets that exist at the time of the call, at any depth.
void ToolTip::WatchParts(Window& tool) {
    detail::Native* n = detail::Lookup(tool.Handle());
    if (n == nullptr || n->widget == nullptr)
        return;
    if (!filter_)
        filter_ = std::make_shared<PartFilter>(*this);
    n->widget->installEventFilter(filter_.get());
    for (QWidget* child : n->widget->findChildren<QWidget*>())
        child->installEventFilter(filter_.get());
}

bool ToolTip::AddTool(Window& tool, std::string_view text, int id, const Rect& part) {
    if (owner_ == 0 || !tool.IsWindow()) {
        return false;
    }
    // Nothing is put on the widget here: the filter looks the text up when the pointer rests, so a
    // later change of text or rectangle needs no further step.
    tools_.push_back({tool.Handle(), id, std::string(text), true, part});
    WatchParts(tool);
    return true;
}

void ToolTip::SetToolRect(const Window& tool, int id, const Rect& part) {
    for (auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id && t.part) {
            t.rect = part;
        }
    }
}

Rect ToolTip::GetToolRect(const Window& tool, int id) const {
    for (const auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id && t.part) {
            return t.rect;
        }
    }
    return {};
}

void ToolTip::DelTool(const Window& tool, int id) {
    std::erase_if(tools_, [&](const Tool& t) { return t.window == tool.Handle() && t.id == id; });
}

std::string ToolTip::TextAt(const Window& tool, Point point) const {
    if (!active_) {
        return {};
    }
    for (const auto& t : tools_) {
        // Left and top belong to the part, right and bottom do not. With neighbours at 0 to 80 and
        // 80 to 160, x = 80 gives the second one's text and no pixel belongs to both.
        if (t.window == tool.Handle() && t.part && point.x >= t.rect.left && point.x < t.rect.right &&
            point.y >= t.rect.top && point.y < t.rect.bottom) {
            return t.text;
        }
    }
    return {};
}

bool ToolTip::Create(Window& owner, bool always) {
    if (!owner.IsWindow()) {
        return false;
    }
    owner_ = owner.Handle();
    always_ = always;
    return true;
}

bool ToolTip::AddTool(Window& tool, std::string_view text, int id) {
    if (owner_ == 0 || !tool.IsWindow()) {
        return false;
    }
    Tool added;
    added.window = tool.Handle();
    added.id = id;
    added.text = std::string(text);
    tools_.push_back(std::move(added));
    // Apply writes the widget's single tip, so of several whole-window tools on one window the one
    // applied last is seen.
    Apply(tools_.back());
    return true;
}

void ToolTip::UpdateTipText(std::string_view text, Window& tool, int id) {
    for (auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id) {
            t.text = std::string(text);
            Apply(t);
        }
    }
}

std::string ToolTip::GetText(const Window& tool, int id) const {
    for (const auto& t : tools_) {
        if (t.window == tool.Handle() && t.id == id) {
            return t.text;
        }
    }
    return {};
}

void ToolTip::SetMaxTipWidth(int pixels) {
    maxWidth_ = pixels > 0 ? pixels : 0;
    // Wrapping is done when a tip is applied, so tips already set must be applied again to take
    // the new width.
    for (const auto& t : tools_) {
        Apply(t);
    }
}

std::string ToolTip::ShownText(const Window& tool, int id) const {
    for (const auto& t : tools_) {
        if (t.window != tool.Handle() || t.id != id)
            continue;
        detail::Native* n = detail::Lookup(t.window);
        if (n == nullptr || n->widget == nullptr)
            return {};
        const QString tip = n->widget->toolTip();
        // Apply writes plain tips as escaped markup. Reading them back through a document turns
        // the entities into characters and each line tag into '\n'.
        if (!Qt::mightBeRichText(tip))
            return detail::FromQt(tip);
        QTextDocument document;
        document.setHtml(tip);
        return detail::FromQt(document.toPlainText());
    }
    return {};
}

void ToolTip::Activate(bool on) {
    active_ = on;
    for (const auto& t : tools_) {
        Apply(t);
    }
}

// Writes a whole-window tool's text to its widget. It runs again after each change of text, width
// or activation, because the widget keeps a finished string and not a link to the tool.
void ToolTip::Apply(const Tool& tool) const {
    if (tool.part) {
        return;  // shown by the part filter
    }
    detail::Native* n = detail::Lookup(tool.window);
    if (n != nullptr && n->widget != nullptr) {
        // An empty string takes the tip off the widget, which is how deactivation hides it while
        // the tool keeps its text.
        QString text = active_ ? detail::ToQt(tool.text) : QString();
        if (plain_ && !text.isEmpty()) {
            QStringList lines = maxWidth_ > 0 ? WrappedLines(text, maxWidth_) : QStringList{text};
            // Escaping comes after wrapping, so widths are measured on the characters a reader
            // sees: "a<b" is measured as three characters and only then becomes "a&lt;b".
            for (QString& line : lines)
                line = line.toHtmlEscaped();
            // The "pre" style stops the toolkit from wrapping the lines a second time and keeps
            // runs of blanks.
            text = QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br>")) +
                   QStringLiteral("</p>");
        }
        n->widget->setToolTip(text);
    }
}

}  // namespace vorla::win
