// The generic native window, the drawing contexts over the toolkit's painter and the
// text conversions of the layer.
#include "platform/win/detail/Native.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QStaticText>
#include <QVariant>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {

Font DefaultFont() { return Font{}; }

// A fixed palette that does not follow the desktop's theme. An index without a case gives black,
// which a caller cannot tell from a real black such as WindowText.
Color SystemColor(int index) {
    switch (index) {
        case syscolor::Menu: return Rgb(240, 240, 240);
        case syscolor::Window: return Rgb(255, 255, 255);
        case syscolor::MenuText: return Rgb(0, 0, 0);
        case syscolor::WindowText: return Rgb(0, 0, 0);
        case syscolor::Highlight: return Rgb(0, 120, 215);
        case syscolor::HighlightText: return Rgb(255, 255, 255);
        case syscolor::ButtonFace: return Rgb(240, 240, 240);
        case syscolor::ButtonShadow: return Rgb(160, 160, 160);
        case syscolor::GrayText: return Rgb(109, 109, 109);
        case syscolor::ButtonText: return Rgb(0, 0, 0);
        case syscolor::ButtonHighlight: return Rgb(255, 255, 255);
        case syscolor::DarkShadow: return Rgb(105, 105, 105);
        case syscolor::InfoText: return Rgb(0, 0, 0);
        case syscolor::InfoBackground: return Rgb(255, 255, 225);
        default: return Rgb(0, 0, 0);
    }
}

namespace detail {

// The size is passed along with the pointer, so the view needs no terminating zero and may be a
// piece of a longer string.
QString ToQt(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
QString ToQt(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::string FromQt(const QString& s) { return s.toStdString(); }
std::u16string WideFromQt(const QString& s) { return s.toStdU16String(); }

// Heights are pixels, and one of 0 or less becomes 13, since the toolkit refuses such a pixel
// size. Weights fall into two classes: 600 and above is bold, the rest normal, so 500 comes back
// from FromQFont as 400.
QFont ToQFont(const Font& f) {
    QFont q(QString::fromStdString(f.face));
    q.setPixelSize(f.height > 0 ? f.height : 13);
    q.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

// A toolkit font sized in points reports a pixel size of -1 and is given the height 13, the same
// fallback as in ToQFont.
Font FromQFont(const QFont& q) {
    Font f;
    f.face = q.family().toStdString();
    f.height = q.pixelSize() > 0 ? q.pixelSize() : 13;
    f.weight = q.bold() ? 700 : 400;
    f.italic = q.italic();
    f.underline = q.underline();
    f.strikeOut = q.strikeOut();
    return f;
}

void PrepareWidget(QWidget* w) { w->setFont(ToQFont(DefaultFont())); }

// Climbs from an object through its parents to the first that carries the property with the
// native's address, so an inner part of a control (a viewport) leads to the control's native. Null
// when no object on the way has one.
Native* NativeFromWidget(const QObject* o) {
    for (; o != nullptr; o = o->parent()) {
        QVariant v = o->property("vorlaNative");
        if (v.isValid()) {
            auto p = v.value<quintptr>();
            if (p != 0) {
                return reinterpret_cast<Native*>(p);
            }
            // A property that is present but 0 ends the search, so that the widget is not taken
            // for a part of its parent's window.
            return nullptr;
        }
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) {
            // Pop-ups of composite widgets (a combo's list) are windows of their own:
            // keep walking to the widget that owns them.
            continue;
        }
    }
    return nullptr;
}

QColor ToQColor(std::uint32_t c) { return QColor(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c))); }

namespace {

// `none` wins over colour, width and dash. A width of 0 is the toolkit's cosmetic pen, which stays
// one pixel wide at any scale.
QPen ToQPen(const Pen& pen) {
    if (pen.none) {
        return QPen(Qt::NoPen);
    }
    QPen q(ToQColor(pen.color), pen.width);
    switch (pen.dash) {
        case PenDash::Solid: q.setStyle(Qt::SolidLine); break;
        case PenDash::Dash: q.setStyle(Qt::DashLine); break;
        case PenDash::Dot: q.setStyle(Qt::DotLine); break;
        case PenDash::DashDot: q.setStyle(Qt::DashDotLine); break;
        case PenDash::DashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    }
    return q;
}

// Single lines of plain text laid out once per font and text: the list cells draw their
// texts character by character, page after page, and a text layout for every one of
// them was most of a page's drawing. Bounded; emptied when the application ends (the
// layouts hold fonts).
class TextRunCache {
public:
    struct Run {
        QStaticText text;
        int height = 0;  // of the laid-out line, as a drawing in a rectangle reports it
    };
    // The cache object is never deleted, so no static destructor releases fonts after the
    // application has gone; the post routine empties it while the application object is being
    // destroyed. That routine calls Instance only then, when the static is long initialised.
    static TextRunCache& Instance() {
        static TextRunCache* cache = [] {
            auto* c = new TextRunCache;
            qAddPostRoutine([] { Instance().runs_.clear(); });
            return c;
        }();
        return *cache;
    }
    // Returns the laid-out run for this font and text, making it on first use. fontKey must
    // describe the font the painter has now, as the layout is made with the painter's font. The
    // reference holds only until a later call empties the map, so use it before calling again.
    const Run& Find(QPainter& painter, const std::string& fontKey, std::string_view text) {
        key_.assign(fontKey);
        // The zero byte keeps font and text apart: without it font "ab" with text "c" and font "a"
        // with text "bc" would share one entry.
        key_.push_back('\0');
        key_.append(text);
        auto it = runs_.find(key_);
        if (it != runs_.end())
            return it->second;
        // The whole map goes at the limit, with no record of which runs are in use; the page being
        // drawn then fills it again.
        if (runs_.size() >= kMaxRuns)
            runs_.clear();
        const QString qtText = ToQt(text);
        Run run;
        run.text.setText(qtText);
        run.text.setTextFormat(Qt::PlainText);
        // Prepared for an untransformed painter. A translation can reuse that layout, while a
        // scale or rotation would force a new one, so IsTextRun lets only translations through.
        run.text.prepare(QTransform(), painter.font());
        // The rectangle is about a million pixels each way, so nothing bounds the line, and the
        // height matches what DrawText reports for the same text.
        run.height = painter.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, qtText).height();
        return runs_.emplace(key_, std::move(run)).first->second;
    }

private:
    static constexpr std::size_t kMaxRuns = 8192;
    std::unordered_map<std::string, Run> runs_;
    std::string key_;
};

// A context over a painter; optionally owns the painter (back buffer).
class PainterContext : public DrawContext {
public:
    // With `owned` null the painter is borrowed and must outlive the context. The painter's pen
    // and brush are changed at once and not put back at the end; its font is read into font_, so
    // the first SelectFont can return it.
    PainterContext(QPainter* painter, std::unique_ptr<QPainter> owned, QWidget* toUpdate,
                   std::shared_ptr<QImage> target = nullptr)
        : target_(std::move(target)), p_(painter), owned_(std::move(owned)), toUpdate_(toUpdate) {
        font_ = FromQFont(p_->font());
        p_->setPen(QPen(Qt::black));
        p_->setBrush(Qt::white);
    }
    // The painter ends before the update is asked for, so the buffer is complete and free again
    // when the widget paints. The update only queues a paint; nothing is drawn from here.
    ~PainterContext() override {
        if (owned_) {
            owned_->end();
        }
        if (toUpdate_ != nullptr) {
            toUpdate_->update();
        }
    }
    Font SelectFont(const Font& f) override {
        Font old = font_;
        font_ = f;
        p_->setFont(ToQFont(f));
        // The key belongs to the font just replaced; kept, it would make DrawTextRun draw with the
        // old font's layouts.
        fontKey_.clear();
        return old;
    }
    Pen SelectPen(const Pen& pen) override {
        Pen old = pen_;
        pen_ = pen;
        p_->setPen(ToQPen(pen));
        return old;
    }
    Brush SelectBrush(const Brush& b) override {
        Brush old = brush_;
        brush_ = b;
        p_->setBrush(b.none ? QBrush(Qt::NoBrush) : QBrush(ToQColor(b.color)));
        return old;
    }
    void SetTextColor(Color c) override { text_ = c; }
    void SetBackColor(Color c) override { back_ = c; }
    void SetTransparentText(bool t) override { transparent_ = t; }
    void FillRect(const Rect& r, Color c) override {
        p_->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(c));
    }
    // A one-pixel outline covers one pixel more than the width it is given. For a rectangle over
    // 0..10 the width passed is 9 and the outline stands on pixels 0 to 9, inside the area
    // FillRect would fill.
    void Rectangle(const Rect& r) override { p_->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1)); }
    void FrameRect(const Rect& r, Color c) override {
        p_->save();
        p_->setPen(ToQColor(c));
        p_->setBrush(Qt::NoBrush);
        p_->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        p_->restore();
    }
    void Line(Point a, Point b) override { p_->drawLine(a.x, a.y, b.x, b.y); }
    // Here y is the top of the line, while the toolkit draws from the baseline, so the ascent is
    // added: y = 20 with an ascent of 11 draws at 31. An ampersand is drawn as it stands, and an
    // opaque background covers just the text's own width.
    void TextOut(int x, int y, std::string_view text) override {
        QString s = ToQt(text);
        QFontMetrics fm(p_->font());
        if (!transparent_) {
            p_->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(back_));
        }
        p_->save();
        p_->setPen(ToQColor(text_));
        p_->drawText(x, y + fm.ascent(), s);
        p_->restore();
    }
    // Returns the height of the laid-out text, which may be more than the rectangle's. Plain
    // unaligned lines go through the cached layouts; the rest is laid out anew on each call. When
    // flags conflict, Center wins over Right and VCenter over Bottom.
    int DrawText(std::string_view text, const Rect& r, unsigned flags) override {
        if (IsTextRun(text, flags)) {
            return DrawTextRun(text, r);
        }
        QString s = ToQt(text);
        int align = 0;
        align |= (flags & dt::Center) ? Qt::AlignHCenter : (flags & dt::Right) ? Qt::AlignRight : Qt::AlignLeft;
        align |= (flags & dt::VCenter) ? Qt::AlignVCenter : (flags & dt::Bottom) ? Qt::AlignBottom : Qt::AlignTop;
        if (flags & dt::WordBreak) {
            align |= Qt::TextWordWrap;
        }
        if ((flags & dt::NoPrefix) == 0) {
            // Doubled ampersands are parked on a private-use character while the single ones are
            // removed: "A && &B" becomes "A & B". Removing directly would take the doubled ones
            // too. No underline is drawn for the marked letter.
            s.replace(QLatin1String("&&"), QString(QChar(0xE000)));
            s.remove(QLatin1Char('&'));
            s.replace(QChar(0xE000), QLatin1Char('&'));
        }
        QRect qr(r.left, r.top, r.Width(), r.Height());
        if (flags & dt::EndEllipsis) {
            // Shortened after the prefixes are gone, so the width is measured on the text that is
            // really drawn.
            s = QFontMetrics(p_->font()).elidedText(s, Qt::ElideRight, qr.width());
        }
        if (!transparent_) {
            // The background fills the whole rectangle, not only the part under the text as in
            // TextOut.
            p_->fillRect(qr, ToQColor(back_));
        }
        p_->save();
        p_->setPen(ToQColor(text_));
        if ((flags & dt::NoClip) == 0) {
            p_->setClipRect(qr);
        }
        QRect used;
        p_->drawText(qr, align, s, &used);
        p_->restore();
        return used.height();
    }
    // Ampersands count as characters here, as TextOut draws them; DrawText without NoPrefix drops
    // the single ones and may need less width.
    Size MeasureText(std::string_view text) const override {
        QFontMetrics fm(p_->font());
        QString s = ToQt(text);
        return {fm.horizontalAdvance(s), fm.height()};
    }
    int LineHeight() const override { return QFontMetrics(p_->font()).height(); }
    bool DrawImageFile(const std::string& path, const Rect& r) override {
        QImage img = ReadImageFile(path);
        if (img.isNull()) {
            return false;
        }
        p_->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), img);
        return true;
    }
    bool DrawImageFileTransparent(const std::string& path, const Rect& r, Color transparent) override {
        QImage img = ReadImageFile(path);
        if (img.isNull()) {
            return false;
        }
        // In this format each pixel is one QRgb, which the loop below relies on when it reads a
        // scan line as an array of them.
        img = img.convertToFormat(QImage::Format_ARGB32);
        // A Color has red in its lowest byte and a QRgb has it in the third, so the bytes are
        // taken apart and put together again: 0x00D77800 is red 0, green 120, blue 215 and
        // compares as 0x0078D7.
        const QRgb key = qRgb(static_cast<int>(transparent & 0xFF), static_cast<int>((transparent >> 8) & 0xFF),
                              static_cast<int>((transparent >> 16) & 0xFF));
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if ((line[x] & 0x00FFFFFFu) == (key & 0x00FFFFFFu)) {
                    // Zero is fully transparent. The match is exact and ignores alpha, and it
                    // happens before the picture is scaled, so blended pixels do not escape it.
                    line[x] = 0;
                }
            }
        }
        p_->drawImage(QRect(r.left, r.top, r.Width(), r.Height()), img);
        return true;
    }
    void DrawFocusRect(const Rect& r) override {
        p_->save();
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        p_->setPen(pen);
        p_->setBrush(Qt::NoBrush);
        p_->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        p_->restore();
    }

private:
    // One line of plain text at the rectangle's top left, clipped to it: drawn from its
    // cached layout, as DrawText would draw it.
    bool IsTextRun(std::string_view text, unsigned flags) const {
        // Accepts NoPrefix alone or with SingleLine. Another flag, such as an alignment, an
        // ellipsis or NoClip, asks for work the cached layout does not do and takes the full route
        // in DrawText.
        if ((flags & ~dt::SingleLine) != dt::NoPrefix || text.empty() ||
            p_->transform().type() > QTransform::TxTranslate) {
            return false;
        }
        for (char c : text) {
            // Tabs and line breaks need real layout. The cast matters where char is signed: the
            // bytes of a non-ASCII letter would be negative there and be taken for control
            // characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
        }
        return true;
    }
    int DrawTextRun(std::string_view text, const Rect& r) {
        QRect qr(r.left, r.top, r.Width(), r.Height());
        if (!transparent_) {
            p_->fillRect(qr, ToQColor(back_));
        }
        // Made at the first run after a font is selected and then reused, so drawing many cells in
        // one font builds the key once.
        if (fontKey_.empty()) {
            fontKey_ = p_->font().key().toStdString();
        }
        const TextRunCache::Run& run = TextRunCache::Instance().Find(*p_, fontKey_, text);
        p_->save();
        // The layout carries no colour and takes the painter's pen when drawn, so one cached run
        // serves all text colours.
        p_->setPen(ToQColor(text_));
        p_->setClipRect(qr);
        p_->drawStaticText(qr.topLeft(), run.text);
        p_->restore();
        return run.height;
    }

    // A context may outlive its window or the buffer's next resize: it keeps the image it
    // paints on, and updates the widget only while that still exists.
    std::shared_ptr<QImage> target_;
    QPainter* p_;
    // Declared after target_ and so destroyed before it: a painter has to be gone before the image
    // it paints on.
    std::unique_ptr<QPainter> owned_;
    QPointer<QWidget> toUpdate_;
    Font font_;
    std::string fontKey_;  // of the painter's font, for the text layouts; made when needed
    Pen pen_;
    Brush brush_;
    Color text_ = 0;
    Color back_ = Rgb(255, 255, 255);
    bool transparent_ = false;
};

}  // namespace

// Borrows the painter, asks for no repaint at the end and must not be used after the painter has
// ended.
std::unique_ptr<DrawContext> MakePainterContext(QPainter* painter) {
    return std::make_unique<PainterContext>(painter, nullptr, nullptr);
}

// Needs a native with a widget; PaintContext checks that before calling. What is drawn goes into
// the window's buffer and reaches the screen when PaintNative next copies it there. The size is at
// least 1 by 1, because an empty image cannot be painted on.
std::unique_ptr<DrawContext> MakeBackBufferContext(Native& n) {
    QWidget* w = n.widget;
    QSize size = w->size().expandedTo(QSize(1, 1));
    if (n.backBuffer && n.backBuffer->paintingActive()) {
        // Asked while the window's own paint holds its buffer (a measure from a focus or
        // caret change): a context of the same font on an image of its own, as a second
        // painter on the buffer would draw nothing and complain.
        auto img = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        // This image belongs to the context alone and goes with it, so measuring works as usual
        // but drawing in it is never shown.
        img->fill(Qt::transparent);
        auto painter = std::make_unique<QPainter>(img.get());
        painter->setFont(w->font());
        QPainter* raw = painter.get();
        return std::make_unique<PainterContext>(raw, std::move(painter), w, img);
    }
    if (!n.backBuffer || n.backBuffer->size() != size) {
        auto img = std::make_shared<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        // After a resize the old picture is kept at the top left. Growing from 100 to 120 pixels
        // wide leaves 20 transparent columns, through which the widget's background shows until
        // something is drawn there; shrinking cuts the picture off.
        img->fill(Qt::transparent);
        if (n.backBuffer) {
            QPainter copy(img.get());
            copy.drawImage(0, 0, *n.backBuffer);
        }
        n.backBuffer = std::move(img);
    }
    auto painter = std::make_unique<QPainter>(n.backBuffer.get());
    painter->setFont(w->font());
    QPainter* raw = painter.get();
    // Inside the window's own paint the buffer is kept in step with what that paint
    // draws: asking for another paint there would paint the window again and again.
    QWidget* toUpdate = n.activePainter != nullptr ? nullptr : w;
    return std::make_unique<PainterContext>(raw, std::move(painter), toUpdate, n.backBuffer);
}

// For windows that have no widget: text can be measured in the toolkit's default font, while
// drawing falls on a single pixel that is never shown.
std::unique_ptr<DrawContext> MakeScratchContext() {
    static QImage scratch(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    auto painter = std::make_unique<QPainter>(&scratch);
    QPainter* raw = painter.get();
    return std::make_unique<PainterContext>(raw, std::move(painter), nullptr);
}

}  // namespace detail

// The order of the choices matters. During the window's paint the drawing goes straight to the
// widget through the active painter; outside it, into the back buffer with a repaint queued;
// without a widget, to the scratch image.
PaintContext::PaintContext(Window& window) {
    detail::Native* n = window.NativeWindow();
    if (n != nullptr && n->activePainter != nullptr) {
        dc_ = detail::MakePainterContext(n->activePainter);
    } else if (n != nullptr && n->widget != nullptr) {
        dc_ = detail::MakeBackBufferContext(*n);
    } else {
        dc_ = detail::MakeScratchContext();
    }
}

PaintContext::~PaintContext() = default;

namespace detail {

// --- The generic native window -----------------------------------------------------------

namespace {

// The widget of self-drawn windows. It holds no pointer to its native but looks it up on each
// call, so once the native has cleared the property it does not reach freed memory.
class PaintWidget : public QWidget {
public:
    using QWidget::QWidget;

    // Self-drawn controls tell the input method where their caret stands.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
            if (Native* n = NativeFromWidget(this); n != nullptr && !n->imeCaret.isEmpty()) {
                return n->imeCaret;
            }
        }
        // Input methods are on only while the control has set a caret rectangle, so windows
        // without a caret are not offered composed text.
        if (query == Qt::ImEnabled) {
            Native* n = NativeFromWidget(this);
            return n != nullptr && !n->imeCaret.isEmpty();
        }
        return QWidget::inputMethodQuery(query);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (Native* n = NativeFromWidget(this)) {
            PaintNative(*n, *this);
        } else {
            QPainter p(this);
        }
    }
};

}  // namespace

// Shows the buffer first and lets the window's msg::Paint handler draw over it. While the handler
// runs, activePainter leads PaintContext and PaintWindowShape to this painter.
void PaintNative(Native& n, QWidget& widget) {
    QPainter p(&widget);
    p.setFont(widget.font());
    if (n.backBuffer) {
        p.drawImage(0, 0, *n.backBuffer);
    }
    // Noted before the dispatch because the handler may create the buffer, and the step after it
    // must tell a new buffer from one already shown.
    const bool buffered = n.backBuffer != nullptr;
    Native* self = &n;
    n.activePainter = &p;
    Message m{n.handle, msg::Paint, 0, 0, nullptr};
    DispatchMessage(m);
    // The handler may have destroyed the window. The native is touched again only if the handle,
    // kept in the message, still leads to the same one; until then `self` is merely compared.
    if (Lookup(m.window) == self) {
        self->activePainter = nullptr;
        // A window that paints into its buffer (its client context) and had none (its
        // first paint, or its first since it was hidden): what this paint drew there shows
        // now, not at some later paint.
        if (!buffered && self->backBuffer && !self->backBuffer->paintingActive()) {
            p.drawImage(0, 0, *self->backBuffer);
        }
    }
}

Native::Native(std::string cls, std::string k) : className(std::move(cls)), kind(std::move(k)) {}
Native::~Native() {
    if (widget != nullptr) {
        // An invalid value removes the property. It goes before the widget does, since events sent
        // while the widget is being deleted would otherwise find this half-destroyed native.
        widget->setProperty("vorlaNative", QVariant());
        delete widget.data();
    }
}

// Without a parent the result is a top-level window. The toolkit fills the background before each
// paint, so a handler that draws nothing leaves a plain surface; the focus comes by click and by
// Tab.
QWidget* Native::MakeWidget(QWidget* parentWidget) {
    auto* w = new PaintWidget(parentWidget);
    w->setAutoFillBackground(true);
    w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

// Sets the widget from the complete style words rather than from a difference, so it can be run
// again after a change to them. Before there is a widget the bits simply wait in style and
// exStyle.
void Native::ApplyStyle() {
    if (widget == nullptr) {
        return;
    }
    widget->setEnabled((style & style::Disabled) == 0);
    widget->setVisible((style & style::Visible) != 0);
    widget->setLayoutDirection((exStyle & style::ExRtlReading) ? Qt::RightToLeft : Qt::LeftToRight);
}

std::u16string Native::GetText() const { return text; }

// The text is stored even without a widget. Only a top-level window passes it on, as its title; a
// child has to draw its own.
void Native::SetText(std::u16string_view t) {
    text.assign(t);
    if (widget != nullptr && widget->isWindow()) {
        widget->setWindowTitle(ToQt(t));
    }
}

int Native::FocusNotification(bool) const { return -1; }

// What a message does when the window leaves it to the default; one without a case gives 0. Text
// is stored as UTF-16 but crosses in messages as UTF-8 through a pointer in lParam, and a null
// pointer in SetText empties it.
LResult Native::DefaultProc(Window& window, const Message& m) {
    switch (m.id) {
        case msg::SetText: {
            const char* s = reinterpret_cast<const char*>(m.lParam);
            SetText(WideFromUtf8(s != nullptr ? std::string_view(s) : std::string_view()));
            return 1;
        }
        case msg::GetText: {
            auto* buf = reinterpret_cast<char*>(m.lParam);
            std::size_t size = m.wParam;
            if (buf == nullptr || size == 0) {
                return 0;
            }
            std::string s = Utf8FromWide(GetText());
            // The size counts bytes and includes the terminating zero. With "aé" (three bytes) and
            // a size of 3, n starts at 2, the byte there continues a character, n falls to 1, and
            // the buffer receives "a".
            std::size_t n = std::min(s.size(), size - 1);
            // A short buffer takes whole characters only, never the first bytes of one.
            while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) {
                --n;
            }
            std::memcpy(buf, s.data(), n);
            buf[n] = '\0';
            return static_cast<LResult>(n);
        }
        // Counts UTF-8 bytes without the terminating zero, so a buffer for GetText needs this
        // length plus 1.
        case msg::GetTextLength:
            return static_cast<LResult>(Utf8FromWide(GetText()).size());
        case msg::Close:
            // Nothing of the native is read after this, as destroying the window may take the
            // native with it.
            window.Destroy();
            return 0;
        case msg::SysCommand: {
            // What the user asked of a top-level window, carried out.
            if (widget == nullptr || !widget->isWindow()) {
                return 0;
            }
            Qt::WindowStates state = widget->windowState();
            // The lowest four bits are not part of the command and are dropped before comparing:
            // 0xF032 is treated as 0xF030.
            switch (static_cast<unsigned>(m.wParam) & 0xFFF0u) {
                case sc::Minimize:
                    state |= Qt::WindowMinimized;
                    break;
                case sc::Maximize:
                    // A window locked to the work area fills it again, as it stands.
                    if (!(state & Qt::WindowMinimized) && FillIfMaximizeLocked(widget)) {
                        return 0;
                    }
                    // Maximising also ends the minimised state, since a window carrying both would
                    // stay minimised.
                    state = (state & ~Qt::WindowMinimized) | Qt::WindowMaximized;
                    break;
                // A window both minimised and maximised needs two of these: the first brings it
                // back maximised, the second gives it its normal size.
                case sc::Restore:
                    // A minimised window comes back as it was; otherwise it leaves its maximised size.
                    state = (state & Qt::WindowMinimized) ? (state & ~Qt::WindowMinimized)
                                                          : (state & ~Qt::WindowMaximized);
                    break;
                default:
                    return 0;
            }
            SetWindowStateByProgram(widget, state);
            return 0;
        }
        case msg::SetRedraw:
            // Off while many children change at once; on again repaints once.
            if (QWidget* w = ContainerWidget()) {
                w->setUpdatesEnabled(m.wParam != 0);
                if (m.wParam != 0) {
                    w->update();
                }
            }
            return 0;
        case msg::MouseActivate:
        case msg::Help:
            // Both go up to the parent first; at the top a click activates.
            if (parent != nullptr && parent->object != nullptr) {
                // The parent's default handling does the same, so the message climbs until a
                // window answers it or there is no parent with a window object left.
                return parent->object->Send(m.id, m.wParam, m.lParam);
            }
            return m.id == msg::MouseActivate ? ma::Activate : 0;
        case msg::KeyDown:
        case msg::KeyUp:
        case msg::SysKeyDown:
        case msg::SysKeyUp:
        case msg::MouseMove:
        case msg::LButtonDown:
        case msg::LButtonUp:
        case msg::LButtonDblClk:
        case msg::RButtonDown:
        case msg::RButtonUp:
        case msg::RButtonDblClk:
        case msg::MouseWheel:
            // A message the program sent itself carries no input, so there is no toolkit event to
            // mark.
            if (m.input != nullptr) {
                MarkInputPassThrough();
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace detail
}  // namespace vorla::win
