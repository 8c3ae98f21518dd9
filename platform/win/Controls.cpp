// Native controls (static, button, edit, combo box, list box) and their window classes.
#include "platform/win/Controls.h"

#include <QItemSelectionModel>
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <functional>
#include <algorithm>

#include "platform/win/Application.h"
#include "platform/win/DrawContext.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/EditWidgets.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {
namespace detail {

// Tells the parent's window of a control event as a command carrying the control's id and the
// notification code. Nothing is sent for a null control, one being destroyed, or one where either
// side has no window object, so callers can pass the result of Lookup straight in. The parent's
// handler may destroy the control; a caller that goes on afterwards has to look its handle up
// again.
void NotifyParent(Native* n, int code) {
    if (n == nullptr || n->destroying || n->parent == nullptr || n->parent->object == nullptr ||
        n->object == nullptr) {
        return;
    }
    n->parent->object->SendCommand(n->id, code, n->object);
}

namespace {

// Windows-style mnemonics: "&x" marks x, "&&" is one ampersand.
QString StripMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The ampersand is skipped and the character after it is copied whatever it is, so "&File"
        // gives "File" and "A&&B" gives "A&B". A lone ampersand at the very end has nothing after
        // it and is kept.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
    }
    return out;
}

// Qt's button mnemonic syntax is the same; only a trailing lone "&" needs keeping.
QString ButtonText(const QString& s) { return s; }

// The centre bit wins over the right bit, and the extended right style counts the same as the
// right bit. The caller passes in its own control's bits, as their values belong to that control's
// styles.
Qt::Alignment HAlign(std::uint32_t style, std::uint32_t ex, std::uint32_t centerBit, std::uint32_t rightBit) {
    if (style & centerBit) {
        return Qt::AlignHCenter;
    }
    if ((style & rightBit) || (ex & style::ExRight)) {
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

}  // namespace

// --- Static ----------------------------------------------------------------------------------

namespace {
// A label that an owner-drawn static paints itself, through the paint message.
class PaintingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Every static type but the owner-drawn one is painted by QLabel. For the owner-drawn one a
    // Paint message is dispatched to its own window, and while that runs activePainter points at
    // the painter on this stack frame, which is how the handler's drawing reaches the label.
    void paintEvent(QPaintEvent* e) override {
        Native* n = NativeFromWidget(this);
        if (n == nullptr || (n->style & style::StaticTypeMask) != style::StaticOwnerDraw) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setFont(font());
        n->activePainter = &p;
        Message m{n->handle, msg::Paint, 0, 0, nullptr};
        DispatchMessage(m);
        // The handler may have destroyed the static. The pointer is cleared only while the handle
        // still leads to the same native; left set, it would point at a painter that is gone once
        // this returns.
        if (Lookup(m.window) == n) {
            n->activePainter = nullptr;
        }
    }
};
}  // namespace

namespace {
// What a static's shown text depends on besides the text: its type and the prefix rule.
constexpr std::uint32_t kTextStyleBits = style::StaticTypeMask | style::StaticNoPrefix;
}  // namespace

QWidget* StaticNative::MakeWidget(QWidget* parentWidget) {
    auto* l = new PaintingLabel(parentWidget);
    // QLabel guesses rich text by default; a caption that happens to look like markup has to show
    // as it was written.
    l->setTextFormat(Qt::PlainText);
    return l;
}

void StaticNative::ApplyStyle() {
    Native::ApplyStyle();
    QLabel* l = Label();
    if (l == nullptr) {
        return;
    }
    std::uint32_t type = style & style::StaticTypeMask;
    Qt::Alignment a = type == style::StaticCenter ? Qt::AlignHCenter
                      : (type == style::StaticRight || (exStyle & style::ExRight)) ? Qt::AlignRight
                                                                                 : Qt::AlignLeft;
    // The centre-image style centres the text vertically, and below it also turns word wrap off,
    // so such a static stays on one line.
    a |= (style & style::StaticCenterImage) ? Qt::AlignVCenter : Qt::AlignTop;
    l->setAlignment(a);
    // Only what changes is set: each of these lays the label out again and asks its
    // parent for a new layout, and a form's set-up changes its statics' styles often.
    const bool wrap = (style & style::StaticCenterImage) == 0 && type != style::StaticBitmap;
    if (l->wordWrap() != wrap) {
        l->setWordWrap(wrap);
    }
    const int frame =
        (style & (style::Border | style::StaticSunken)) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame;
    if (l->frameStyle() != frame) {
        l->setFrameStyle(frame);
    }
    // The type and the prefix rule decide how the stored text is shown, so it is set again when
    // either has changed: "R&&D" shows as "R&D", but as "R&&D" once the no-prefix style is on. For
    // other style changes a repaint is enough.
    if ((style & kTextStyleBits) != shownTextStyle) {
        SetText(text);
    } else {
        l->update();
    }
}

// Keeps the text as given, ampersands included, so that ApplyStyle can show it again under another
// prefix rule. A bitmap or icon static stores its text too but shows the picture at imagePath;
// with no path set yet the label is left as it is.
void StaticNative::SetText(std::u16string_view t) {
    text.assign(t);
    QLabel* l = Label();
    if (l == nullptr) {
        return;
    }
    std::uint32_t type = style & style::StaticTypeMask;
    if (type == style::StaticBitmap || type == style::StaticIcon) {
        if (!imagePath.empty()) {
            // The tool bars' pictures show their light grey as transparent here too.
            l->setPixmap(QPixmap::fromImage(detail::ReadBarImage(imagePath)));
        }
        shownTextStyle = ~0u;  // a picture: any later text is set again
        return;
    }
    QString s = ToQt(t);
    l->setText((style & style::StaticNoPrefix) ? s : StripMnemonic(s));
    shownTextStyle = style & kTextStyleBits;
}

// --- Buttons ---------------------------------------------------------------------------------

namespace {
// A check box or radio button takes a click anywhere in its rectangle, as the controls of
// the dialog templates do, not only on its indicator and caption.
template <class Base>
class WholeRectButton : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos) || Base::hitButton(pos); }
};

// An owner-drawn push button: its face is drawn by whoever takes msg::DrawItem (the
// parent, else the button itself through reflection). The mouse is tracked without a
// pressed button, so the owner sees moves over it.
class OwnerDrawPushButton : public QPushButton {
public:
    explicit OwnerDrawPushButton(QWidget* parent) : QPushButton(parent) { setMouseTracking(true); }

protected:
    // Fills a DrawItemRecord from the button's present state and sends it to the parent, which
    // draws before Send returns. The painter, the context and the record live on this stack frame,
    // so a handler must not keep pointers to them. The rectangle's right and bottom are exclusive:
    // a button of 80 by 25 gives 0, 0, 80, 25. Without a parent window nothing is drawn.
    void paintEvent(QPaintEvent*) override {
        Native* n = NativeFromWidget(this);
        if (n == nullptr || n->parent == nullptr || n->parent->object == nullptr) {
            return;
        }
        QPainter p(this);
        p.setFont(font());
        auto dc = MakePainterContext(&p);
        DrawItemRecord rec;
        rec.controlType = odt::Button;
        rec.controlId = n->id;
        rec.state = (isDown() ? ods::Selected : 0) | (isEnabled() ? 0 : ods::Disabled) | (hasFocus() ? ods::Focus : 0);
        rec.control = n->handle;
        rec.dc = dc.get();
        rec.rect = {0, 0, width(), height()};
        n->parent->object->Send(msg::DrawItem, static_cast<WParam>(n->id), reinterpret_cast<LParam>(&rec));
    }
};
}  // namespace

// The widget's kind is chosen here from the button type at creation; ApplyStyle later changes the
// default look and the text but does not make another widget. The types in the switch that are
// checkable get Qt's check box or radio button, and unknown types become push buttons.
QWidget* ButtonNative::MakeWidget(QWidget* parentWidget) {
    QWidget* w = nullptr;
    switch (Type()) {
        case style::CheckBox:
        case style::AutoCheckBox:
        case style::ThreeState:
        case style::AutoThreeState: {
            auto* c = new WholeRectButton<QCheckBox>(parentWidget);
            c->setTristate(Type() == style::ThreeState || Type() == style::AutoThreeState);
            w = c;
            break;
        }
        case style::RadioButton:
        case style::AutoRadioButton: {
            auto* r = new WholeRectButton<QRadioButton>(parentWidget);
            // Left on, Qt would make the radio buttons under one parent widget exclude each other,
            // whatever their groups. OnClicked does the grouping instead, by the Group style.
            r->setAutoExclusive(false);
            w = r;
            break;
        }
        case style::GroupBox:
            // A group box is not a QAbstractButton and has no clicked signal, so it leaves before
            // the connection below.
            return new QGroupBox(parentWidget);
        case style::OwnerDrawButton:
            w = new OwnerDrawPushButton(parentWidget);
            // In a QDialog an auto-default button turns into the default one when it gets the
            // focus. Here the default look follows the button type, set in ApplyStyle.
            qobject_cast<QPushButton*>(w)->setAutoDefault(false);
            break;
        default:
            w = new QPushButton(parentWidget);
            qobject_cast<QPushButton*>(w)->setAutoDefault(false);
            break;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    // The connection holds the handle and not the native, and looks it up at each click, so a
    // click after the native is gone finds nothing and does nothing.
    WindowHandle h = handle;
    QObject::connect(b, &QAbstractButton::clicked, [h] {
        if (auto* n = dynamic_cast<ButtonNative*>(Lookup(h))) {
            n->OnClicked();
        }
    });
    return w;
}

void ButtonNative::ApplyStyle() {
    Native::ApplyStyle();
    if (auto* p = qobject_cast<QPushButton*>(widget.data())) {
        // This also takes the default look away again when the type changes from DefPushButton to
        // another.
        p->setDefault(Type() == style::DefPushButton);
    }
    SetText(text);
}

// A group box has its ampersands stripped and shows a plain title; a button passes them on, and Qt
// underlines the mnemonic itself. The stored text keeps the ampersands in both cases.
void ButtonNative::SetText(std::u16string_view t) {
    text.assign(t);
    if (auto* g = qobject_cast<QGroupBox*>(widget.data())) {
        g->setTitle(StripMnemonic(ToQt(t)));
    } else if (QAbstractButton* b = Button()) {
        b->setText(ButtonText(ToQt(t)));
    }
}

// Runs on Qt's clicked signal, when the toolkit has already changed the check state. It puts the
// state right for the button type first and tells the parent last, so the parent's handler reads
// the final state and may destroy the button without harm to this method.
void ButtonNative::OnClicked() {
    QAbstractButton* b = Button();
    if (b == nullptr) {
        return;
    }
    switch (Type()) {
        case style::CheckBox:
        case style::ThreeState:
        case style::RadioButton:
            // Plain (not automatic) buttons keep their state: the owner sets it.
            b->setChecked(!b->isChecked());
            break;
        case style::AutoRadioButton: {
            // With Qt's own exclusion off, a click on a radio button that was already checked has
            // just unchecked it; it must stay on.
            b->setChecked(true);
            // Clear the other automatic radio buttons of the same group.
            if (parent != nullptr) {
                auto& sib = parent->children;
                auto self = std::find(sib.begin(), sib.end(), this);
                auto groupStart = self;
                // Walks back from this button to the nearest one that carries the Group style,
                // itself included, or to the first child. The loop after it runs forward until the
                // next Group style. With children A (Group), B, C (Group), D, a click on B starts
                // at A, clears A and stops at C; a click on D starts at C and clears C. The order
                // of the parent's children therefore decides the groups.
                while (groupStart != sib.begin() && ((*groupStart)->style & style::Group) == 0) {
                    --groupStart;
                }
                for (auto it = groupStart; it != sib.end(); ++it) {
                    if (it != groupStart && ((*it)->style & style::Group) != 0) {
                        break;
                    }
                    if (*it == this) {
                        continue;
                    }
                    // Other controls that stand inside the group, and radio buttons of the plain
                    // type, are passed over and keep their state.
                    auto* other = dynamic_cast<ButtonNative*>(*it);
                    if (other != nullptr && other->Type() == style::AutoRadioButton && other->Button() != nullptr) {
                        other->Button()->setChecked(false);
                    }
                }
            }
            break;
        }
        default:
            break;
    }
    NotifyParent(this, notify::Clicked);
}

// Goes through the toolkit's click(), so a click made by the program runs OnClicked and notifies
// the parent just as one by the mouse does. A disabled button ignores it.
void ButtonNative::Click() {
    QAbstractButton* b = Button();
    if (b != nullptr && b->isEnabled()) {
        b->click();
    }
}

// A Space key message that carries no input presses the button when the key goes up; the key-down
// is swallowed, so one down and up pair gives one click. A message with input is left to the base.
LResult ButtonNative::DefaultProc(Window& window, const Message& m) {
    if ((m.id == msg::KeyDown || m.id == msg::KeyUp) && m.wParam == vk::Space && m.input == nullptr) {
        if (m.id == msg::KeyUp) {
            Click();
        }
        return 0;
    }
    return Native::DefaultProc(window, m);
}

// --- Edit ------------------------------------------------------------------------------------

QWidget* EditNative::MakeWidget(QWidget* parentWidget) {
    // The change handler shared by both kinds of edit. It is tied to the textChanged signals,
    // which also fire when the program sets the text: SetText on a one-line edit sends EditChange,
    // SetText on a multi-line edit does not, and SetTextQuietly sends it for neither.
    WindowHandle h = handle;
    auto changed = [h] {
        auto* n = dynamic_cast<EditNative*>(Lookup(h));
        if (n != nullptr && !n->quietly && !(n->settingText && (n->style & style::EditMultiLine))) {
            NotifyParent(n, notify::EditChange);
        }
    };
    if (style & style::EditMultiLine) {
        auto* e = MakePlainTextWidget(parentWidget, h);
        // Tab moves on to the next control instead of putting a tab character into the text.
        e->setTabChangesFocus(true);
        QObject::connect(e, &QPlainTextEdit::textChanged, changed);
        return e;
    }
    auto* e = MakeLineEditWidget(parentWidget, h);
    if (e->maxLength() != 32767) {
        e->setMaxLength(32767);  // the toolkit's own default: setting it again sets the text again
    }
    QObject::connect(e, &QLineEdit::textChanged, changed);
    return e;
}

// Carries the style bits over to whichever widget this edit has. The multi-line style itself was
// read in MakeWidget, so changing it here does not turn one kind of widget into the other.
void EditNative::ApplyStyle() {
    Native::ApplyStyle();
    bool ro = (style & style::EditReadOnly) != 0;
    Qt::Alignment a = HAlign(style, exStyle, style::EditCenter, style::EditRight);
    if (QLineEdit* l = Line()) {
        l->setReadOnly(ro);
        l->setEchoMode((style & style::EditPassword) ? QLineEdit::Password : QLineEdit::Normal);
        // The edit's own style decides the side, never the toolkit's guess from the text.
        l->setAlignment(a | Qt::AlignVCenter | Qt::AlignAbsolute);
        const bool frame = (style & style::Border) != 0 || (exStyle & style::ExClientEdge) != 0;
        if (l->hasFrame() != frame) {
            l->setFrame(frame);  // asks the parent for a new layout: only when it changes
        }
    } else if (QPlainTextEdit* e = Multi()) {
        e->setReadOnly(ro);
        // The automatic horizontal scroll style means long lines run on past the edge; without it
        // they wrap at the widget's width, which is what sets the visual line counts of Edit apart
        // from its LineCount.
        e->setLineWrapMode((style & style::EditAutoHScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        // A bare multi-line edit (no border, no scroll-bar styles) is only its text, as a
        // field laid over a grid wants it: no frame, no margin, no scroll bars.
        const bool bare = (style & (style::Border | style::VScroll | style::HScroll)) == 0 &&
                          (exStyle & style::ExClientEdge) == 0;
        if (bare) {
            e->setFrameShape(QFrame::NoFrame);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->document()->setDocumentMargin(0);
        }
        // The right-to-left reading style sets the text's order and side itself
        // (the widget is not mirrored); without it the text keeps its own direction.
        const bool rtl = (exStyle & style::ExRtlReading) != 0;
        QTextOption option = e->document()->defaultTextOption();
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
        option.setAlignment(rtl ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft);
        e->document()->setDefaultTextOption(option);
    }
}

bool EditNative::IsReadOnly() const { return (style & style::EditReadOnly) != 0; }

// The toolkit keeps a line break as one "\n" and this hands it out as "\r\n", so the text "a",
// break, "b" is four units here but three to Length, Selection and Select. Positions from those
// methods therefore do not index this string once it has a line break before them. Without a
// widget the stored text is returned.
std::u16string EditNative::GetText() const {
    if (QLineEdit* l = Line()) {
        return WideFromQt(l->text());
    }
    if (QPlainTextEdit* e = Multi()) {
        QString s = e->toPlainText();
        s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return WideFromQt(s);
    }
    return text;
}

// Replaces the whole text without regard to the typing limit. While it runs, settingText is up,
// which keeps the change handler of a multi-line edit silent.
void EditNative::SetText(std::u16string_view t) {
    text.assign(t);
    settingText = true;
    if (QLineEdit* l = Line()) {
        // Nothing to clear in an empty edit with no history (a new one): the toolkit
        // would lay out its empty text again for nothing.
        const bool unchanged = t.empty() && l->text().isEmpty() && !l->isModified() && !l->isUndoAvailable() &&
                               !l->isRedoAvailable();
        // Setting the text also resets the modified flag and the undo history. That is why an edit
        // that looks empty but was typed in earlier still goes through setText, while a fresh one
        // is skipped.
        if (!unchanged) {
            l->setText(ToQt(t));
        }
    } else if (QPlainTextEdit* e = Multi()) {
        QString s = ToQt(t);
        // Brings line breaks to the single "\n" that the document counts by; GetText turns them
        // back.
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->setPlainText(s);
    }
    settingText = false;
}

// For setting text without the parent hearing of it, in both kinds of edit. SetText alone is
// silent for the multi-line kind only.
void EditNative::SetTextQuietly(std::u16string_view t) {
    quietly = true;
    SetText(t);
    quietly = false;
}

int EditNative::FocusNotification(bool gained) const { return gained ? notify::EditSetFocus : notify::EditKillFocus; }

// Counts UTF-16 units, with a line break as one, in the same terms as Selection and Select.
int EditNative::Length() const {
    if (QLineEdit* l = Line()) {
        return static_cast<int>(l->text().size());
    }
    if (QPlainTextEdit* e = Multi()) {
        return static_cast<int>(e->toPlainText().size());
    }
    return 0;
}

// Without a selection both values are the caret's position. With one, start is the lower end
// whichever way it was dragged. Without a widget both are 0.
void EditNative::Selection(int& start, int& end) const {
    start = end = 0;
    if (QLineEdit* l = Line()) {
        if (l->hasSelectedText()) {
            start = l->selectionStart();
            end = start + static_cast<int>(l->selectedText().size());
        } else {
            start = end = l->cursorPosition();
        }
    } else if (QPlainTextEdit* e = Multi()) {
        QTextCursor c = e->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

// A negative or too large end means the end of the text, so Select(0, -1) takes everything. With
// five characters, Select(2, 99) selects 2 to 5, and Select(-1, 0) puts the caret at 5 with
// nothing selected. The caret ends up at end, so Select(4, 2) selects two characters with the
// caret at 2.
void EditNative::Select(int start, int end) {
    int len = Length();
    if (start < 0) {
        start = end = len;  // Windows: -1 removes the selection
    }
    if (end < 0 || end > len) {
        end = len;
    }
    start = std::clamp(start, 0, len);
    end = std::clamp(end, 0, len);
    if (QLineEdit* l = Line()) {
        l->setSelection(start, end - start);
    } else if (QPlainTextEdit* e = Multi()) {
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
}

// Removes the selection when there is one, otherwise one character after or before the caret; at
// the edge of the text nothing happens. It does not look at the read-only style, so the callers in
// DefaultProc test that first.
void EditNative::DeleteChar(bool forward) {
    if (QLineEdit* l = Line()) {
        if (forward) {
            l->del();
        } else {
            l->backspace();
        }
    } else if (QPlainTextEdit* e = Multi()) {
        QTextCursor cur = e->textCursor();
        // The multi-line edit first selects the neighbouring character and then removes the
        // selection, so both cases end in the same call.
        if (!cur.hasSelection()) {
            cur.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                             QTextCursor::KeepAnchor);
        }
        cur.removeSelectedText();
    }
}

void EditNative::InsertText(const QString& s) {
    int start = 0;
    int end = 0;
    Selection(start, end);
    // The selected text is about to be replaced, so its length counts as free room. With a limit
    // of 5 and "abcd" with "cd" selected, room is 5 - (4 - 2) = 3: inserting "wxyz" puts in "wxy"
    // and gives "abwxy", then beeps and sends EditMaxText.
    qsizetype room = static_cast<qsizetype>(limit) - (Length() - (end - start));
    QString in = s;
    bool cut = false;
    if (room < in.size()) {
        // Room is negative when SetText or ReplaceSel has already put more in than the limit
        // allows; nothing is inserted then.
        in.truncate(std::max<qsizetype>(0, room));
        // Never split a surrogate pair at the limit.
        if (!in.isEmpty() && in.back().isHighSurrogate()) {
            in.chop(1);
        }
        MessageBeep(0xFFFFFFFFu);
        cut = true;
    }
    WindowHandle self = handle;
    if (!in.isEmpty()) {
        if (QLineEdit* l = Line()) {
            l->insert(in);
        } else if (QPlainTextEdit* e = Multi()) {
            e->insertPlainText(in);
        }
    }
    // The owner hears that the limit stopped the text (the change notice may have
    // destroyed the edit already).
    if (cut && Lookup(self) == this) {
        NotifyParent(this, notify::EditMaxText);
    }
}

// Pastes the given text, or the clipboard's when source is null. It goes in through InsertText, so
// the selection is replaced and the typing limit holds.
void EditNative::DoPaste(const std::u16string* source) {
    if (IsReadOnly()) {
        return;
    }
    QClipboard* cb = QGuiApplication::clipboard();
    QString s = source != nullptr ? ToQt(*source) : cb != nullptr ? cb->text() : QString();
    if (Line() != nullptr) {
        // A one-line edit takes the text up to the first line break.
        qsizetype cut = s.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        // "one\r\ntwo" pastes as "one" here, and a text that begins with a line break pastes
        // nothing.
        if (cut >= 0) {
            s.truncate(cut);
        }
    }
    if (!s.isEmpty()) {
        InsertText(s);
    }
}

// Copies the selected text; with nothing selected the clipboard stays as it was. An edit with the
// password style is refused, so masked text does not get out this way. Read-only edits can be
// copied from.
void EditNative::DoCopy() {
    if (style & style::EditPassword) {
        return;
    }
    if (QLineEdit* l = Line()) {
        l->copy();
    } else if (QPlainTextEdit* e = Multi()) {
        e->copy();
    }
}

void EditNative::DoCut() {
    // A masked edit gives nothing away and loses nothing: cut is refused like copy.
    if (IsReadOnly() || (style & style::EditPassword)) {
        return;
    }
    // The copy has to come first: clearing removes the selection that is to be copied.
    DoCopy();
    DoClear();
}

void EditNative::DoClear() {
    if (IsReadOnly()) {
        return;
    }
    if (QLineEdit* l = Line()) {
        // Without this test del() would delete the character after the caret. The multi-line call
        // below needs none, as removing an empty selection does nothing.
        if (l->hasSelectedText()) {
            l->del();
        }
    } else if (QPlainTextEdit* e = Multi()) {
        e->textCursor().removeSelectedText();
    }
}

// The edit's behaviour for messages its window did not handle itself. Text comes in as Char
// messages, one UTF-16 unit at a time, with the Ctrl combinations as control codes; editing and
// caret keys come as KeyDown. Both end in the Do methods, InsertText, DeleteChar or the toolkit's
// own key handling.
LResult EditNative::DefaultProc(Window& window, const Message& m) {
    switch (m.id) {
        case msg::Char: {
            auto c = static_cast<char16_t>(m.wParam);
            // Copy and select-all are handled ahead of the read-only test below because they
            // change nothing and must work in a read-only edit too.
            if (c == 3) {
                DoCopy();
                return 0;
            }
            if (c == 1) {
                Select(0, -1);
                return 0;
            }
            if (IsReadOnly()) {
                return 0;
            }
            switch (c) {
                case 8:
                    DeleteChar(false);
                    return 0;
                case 22:
                    // Paste, cut and undo are sent as messages to the window, the same way
                    // Edit::Paste, Edit::Cut and Edit::Undo do it, and not called directly.
                    window.Send(msg::Paste);
                    return 0;
                case 24:
                    window.Send(msg::Cut);
                    return 0;
                case 26:
                    window.Send(msg::Undo);
                    return 0;
                case '\r':
                    // Enter makes a new line only in a multi-line edit that wants it. It is
                    // consumed in the other cases too, so a carriage return does not get into the
                    // text.
                    if (Multi() != nullptr && (style & style::EditWantReturn)) {
                        InsertText(QStringLiteral("\n"));
                    }
                    return 0;
                default:
                    break;
            }
            if (c < 0x20 || c == 0x7F) {
                return 0;
            }
            // A character beyond the first 65,536 comes as two Char messages. The first half is
            // held back until the second arrives: 0xD83D is kept, then 0xDE00 joins it and the
            // pair is inserted as one character, so the text does not hold half of it in between.
            // A second half with no first half waiting is dropped.
            if (QChar(c).isHighSurrogate()) {
                pendingHigh = c;
                return 0;
            }
            QString s;
            if (QChar(c).isLowSurrogate()) {
                if (pendingHigh == 0) {
                    return 0;
                }
                s = QString(QChar(pendingHigh)) + QChar(c);
                pendingHigh = 0;
            } else {
                s = QString(QChar(c));
            }
            // Lets a single decimal digit through and beeps at the rest; a surrogate pair fails on
            // its size of two. QChar::isDigit accepts the decimal digits of other scripts as well
            // as 0 to 9.
            if ((style & style::EditNumber) && !(s.size() == 1 && s[0].isDigit())) {
                MessageBeep(0xFFFFFFFFu);
                return 0;
            }
            // Changing the case comes before InsertText because it can lengthen the text: "ß"
            // becomes "SS", and both units must count against the limit.
            if (style & style::EditUpperCase) {
                s = s.toUpper();
            } else if (style & style::EditLowerCase) {
                s = s.toLower();
            }
            InsertText(s);
            return 0;
        }
        case msg::KeyDown: {
            // GetKeyState is negative while the key is held down.
            bool shift = GetKeyState(vk::Shift) < 0;
            bool ctrl = GetKeyState(vk::Control) < 0;
            switch (m.wParam) {
                case vk::Delete:
                    // Shift+Delete cuts, Shift+Insert pastes and Ctrl+Insert copies. Cut and paste
                    // test for read-only in DoCut and DoPaste; the plain Delete has to test here,
                    // as DeleteChar does not.
                    if (shift) {
                        window.Send(msg::Cut);
                    } else if (!IsReadOnly()) {
                        DeleteChar(true);
                    }
                    return 0;
                case vk::Insert:
                    if (shift) {
                        window.Send(msg::Paste);
                    } else if (ctrl) {
                        window.Send(msg::Copy);
                    }
                    return 0;
                case vk::Left:
                case vk::Right:
                case vk::Home:
                case vk::End:
                case vk::Up:
                case vk::Down:
                case vk::Prior:
                case vk::Next: {
                    // Caret movement: the native control's own, without any text.
                    Qt::KeyboardModifiers mods;
                    if (shift) mods |= Qt::ShiftModifier;
                    if (ctrl) mods |= Qt::ControlModifier;
                    int key = 0;
                    switch (m.wParam) {
                        case vk::Left: key = Qt::Key_Left; break;
                        case vk::Right: key = Qt::Key_Right; break;
                        case vk::Home: key = Qt::Key_Home; break;
                        case vk::End: key = Qt::Key_End; break;
                        case vk::Up: key = Qt::Key_Up; break;
                        case vk::Down: key = Qt::Key_Down; break;
                        case vk::Prior: key = Qt::Key_PageUp; break;
                        default: key = Qt::Key_PageDown; break;
                    }
                    QKeyEvent ev(QEvent::KeyPress, key, mods);
                    SendPastFilter(widget, &ev);
                    return 0;
                }
                default:
                    // Other keys do nothing at this point: the text they produce is handled under
                    // Char, and acting on it here would insert it twice.
                    return 0;
            }
        }
        case msg::KeyUp:
            return 0;
        case msg::Paste:
            // The sender can pass a pointer to the text to paste in lParam; zero stands for the
            // clipboard. The string is read during the call, so it needs to live only until Send
            // returns.
            DoPaste(reinterpret_cast<const std::u16string*>(m.lParam));
            return 0;
        case msg::Cut:
            DoCut();
            return 0;
        case msg::Copy:
            DoCopy();
            return 0;
        case msg::Clear:
            DoClear();
            return 0;
        case msg::GetDialogCode:
            // A multi-line edit that wants Enter keeps it from the dialog's default button.
            if (Multi() != nullptr && (style & style::EditWantReturn) && m.wParam == vk::Return) {
                return 0x0004;
            }
            return 0x0080;
        case msg::Undo:
            if (QLineEdit* l = Line()) {
                l->undo();
            } else if (QPlainTextEdit* e = Multi()) {
                e->undo();
            }
            return 1;
        default:
            return Native::DefaultProc(window, m);
    }
}

// --- Combo box -------------------------------------------------------------------------------

namespace {

// A combo box that tells the parent when its list opens and closes. It knows its native by handle,
// so it can find out whether the native still exists.
class NotifyingCombo : public QComboBox {
public:
    NotifyingCombo(QWidget* parent, WindowHandle h) : QComboBox(parent), h_(h) {}
    void showPopup() override {
        // The parent hears of it before the list opens, so it can still fill in the items. Its
        // handler may also destroy the control, hence the second look-up before the list is shown.
        NotifyParent(Lookup(h_), notify::ComboDropDown);
        if (Lookup(h_) != nullptr) {
            QComboBox::showPopup();
        }
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        NotifyParent(Lookup(h_), notify::ComboCloseUp);
    }

private:
    WindowHandle h_;
};

}  // namespace

QWidget* ComboNative::MakeWidget(QWidget* parentWidget) {
    auto* c = new NotifyingCombo(parentWidget, handle);
    // Qt would otherwise add text typed into an editable combo box to its list when Enter is
    // pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    bool editable = (style & style::ComboTypeMask) != style::ComboDropDownList;
    c->setEditable(editable);
    WindowHandle h = handle;
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // selecting from the program sends no notification.
    QObject::connect(c, qOverload<int>(&QComboBox::activated), [h](int) {
        auto* n = dynamic_cast<ComboNative*>(Lookup(h));
        if (n == nullptr || n->quiet) {
            return;
        }
        NotifyParent(n, notify::ComboSelChange);
        // Looked up afresh, because the parent may have destroyed the combo box while handling the
        // first notification; NotifyParent takes the null that results.
        NotifyParent(Lookup(h), notify::ComboSelEndOk);
    });
    if (editable) {
        // The textEdited signal fires for typing but not when the program sets the text, so
        // SetText sends no ComboEditChange.
        QObject::connect(c->lineEdit(), &QLineEdit::textEdited, [h](const QString&) {
            NotifyParent(Lookup(h), notify::ComboEditChange);
        });
    }
    return c;
}

void ComboNative::ApplyStyle() { Native::ApplyStyle(); }

std::u16string ComboNative::GetText() const {
    QComboBox* c = Combo();
    return c != nullptr ? WideFromQt(c->currentText()) : text;
}

// In a drop-down list without an edit line the text is stored but the selection does not move, and
// GetText goes on returning the selected item's text.
void ComboNative::SetText(std::u16string_view t) {
    text.assign(t);
    if (QComboBox* c = Combo(); c != nullptr && c->isEditable()) {
        c->setEditText(ToQt(t));
    }
}

LResult ComboNative::DefaultProc(Window& window, const Message& m) {
    if (m.id == msg::GetDialogCode) {
        QComboBox* c = Combo();
        // While the list is open, Enter and Escape belong to it: the answer is the one a
        // multi-line edit gives to keep Enter. With the list closed both keys are left to the
        // dialog.
        bool dropped = c != nullptr && c->view() != nullptr && c->view()->isVisible();
        return dropped && (m.wParam == vk::Return || m.wParam == vk::Escape) ? 0x0004 : 0;
    }
    return Native::DefaultProc(window, m);
}

int ComboNative::FocusNotification(bool gained) const { return gained ? notify::ComboSetFocus : notify::ComboKillFocus; }

// Returns the index the item got, or -1 without a widget. With the sort style the index passed in
// is ignored; ListNative::Insert, by contrast, sorts only for a negative index. Without that style
// an index out of range means the end.
int ComboNative::Insert(int index, const QString& s) {
    QComboBox* c = Combo();
    if (c == nullptr) {
        return -1;
    }
    quiet = true;
    if (style & style::ComboSort) {
        index = 0;
        // Equal texts are passed over, so a new item lands behind those that match it without
        // regard to case: adding "ALPHA" to "Alpha", "beta" gives index 1.
        while (index < c->count() && QString::compare(c->itemText(index), s, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    } else if (index < 0 || index > c->count()) {
        index = c->count();
    }
    QString keep = c->isEditable() ? c->currentText() : QString();
    // Qt selects the first item put into an empty combo box and may change the edit line, so both
    // are noted and put back. The index moves along with its item: with 2 selected, an insertion
    // at 1 makes it 3, and one at 3 leaves it at 2. With nothing selected it stays at -1.
    int sel = c->currentIndex();
    c->insertItem(index, s);
    // Adding items never changes the selection of the native control.
    c->setCurrentIndex(sel >= index && sel >= 0 ? sel + 1 : sel);
    if (c->isEditable()) {
        c->setEditText(keep);
    }
    quiet = false;
    return index;
}

// --- List box --------------------------------------------------------------------------------

namespace {

// The measured height of an item in a list with variable heights, and below it the caller's item
// data. ListBox uses Qt::UserRole and Qt::UserRole + 1 directly for the same two values, so a
// change here has to be made there as well.
constexpr int kHeightRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole;

// Puts the parent's measuring and drawing in place of Qt's for an owner-drawn list. Qt asks
// sizeHint for the layout and paint for the drawing, and both look the native up by handle and
// fall back to the ordinary delegate when it is gone.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, WindowHandle h) : QStyledItemDelegate(parent), h_(h) {}

    // With fixed heights the parent is asked once, at the first need, and fixedHeight serves for
    // the whole list from then on. With variable heights the value stored on the item counts. An
    // item without a height takes blankHeight, and 16 when that is not set either.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* n = dynamic_cast<ListNative*>(Lookup(h_));
        if (n == nullptr) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        int h = index.data(kHeightRole).toInt();
        if ((n->style & style::ListOwnerDrawVariable) == 0) {
            if (n->fixedHeight <= 0) {
                n->MeasureItem(-1);
                // The parent's measuring may have destroyed the list.
                n = dynamic_cast<ListNative*>(Lookup(h_));
                if (n == nullptr) {
                    return QStyledItemDelegate::sizeHint(option, index);
                }
            }
            h = n->fixedHeight;
        }
        if (h <= 0 && n->blankHeight > 0) {
            h = n->blankHeight;  // an item appended blank, not measured yet
        }
        int width = option.rect.width();
        if (n->horizontalExtent > 0) {
            // As wide as the list scrolls across, and never narrower than what shows of it.
            const auto* view = qobject_cast<const QAbstractItemView*>(parent());
            width = std::max(n->horizontalExtent, view != nullptr ? view->viewport()->width() : 0);
        }
        return QSize(width, h > 0 ? h : 16);
    }

    // Sends the parent a DrawItem message for one row. The record and the drawing context are good
    // for the length of the call only. Without a parent window the row is drawn as an ordinary
    // list item.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        Native* n = Lookup(h_);
        if (n == nullptr || n->parent == nullptr || n->parent->object == nullptr) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        auto dc = MakePainterContext(painter);
        DrawItemRecord rec;
        rec.controlType = odt::ListBox;
        rec.controlId = n->id;
        rec.itemId = index.row();
        rec.action = oda::DrawEntire;
        if (option.state & QStyle::State_Selected) rec.state |= ods::Selected;
        if (option.state & QStyle::State_HasFocus) rec.state |= ods::Focus;
        if (!(option.state & QStyle::State_Enabled)) rec.state |= ods::Disabled;
        rec.control = n->handle;
        rec.dc = dc.get();
        QRect r = option.rect;
        // QRect::right() is one less than left plus width, so the exclusive edges are computed: a
        // row at 0 with width 100 has its right edge at 100, not 99.
        rec.rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        rec.itemData = static_cast<std::uintptr_t>(index.data(kDataRole).toULongLong());
        n->parent->object->Send(msg::DrawItem, static_cast<WParam>(n->id), reinterpret_cast<LParam>(&rec));
        // The context draws through the painter, so it is released before the painter's state is
        // put back.
        dc.reset();
        painter->restore();
    }

private:
    WindowHandle h_;
};

}  // namespace

// During a hold a layout is only noted as owed, so a long run of insertions costs one layout at
// the end and not one after another.
void HeldLayoutList::doItemsLayout() {
    if (holds_ > 0) {
        owed_ = true;
        return;
    }
    QListWidget::doItemsLayout();
}

// Holds nest: the first one installs the event filter on the scroll bar, and the last release
// removes it and makes up for what was put off. An owed layout is scheduled, not run at once, and
// a repaint is asked for only if one was swallowed.
void HeldLayoutList::Hold(bool hold) {
    if (hold) {
        if (holds_++ == 0)
            verticalScrollBar()->installEventFilter(this);
        return;
    }
    // Covers a release without a hold, which is ignored, and a release of an inner hold, after
    // which the outer one still stands.
    if (holds_ == 0 || --holds_ > 0)
        return;
    verticalScrollBar()->removeEventFilter(this);
    if (owed_) {
        owed_ = false;
        scheduleDelayedItemsLayout();
    }
    if (paintOwed_) {
        paintOwed_ = false;
        viewport()->update();
        verticalScrollBar()->update();
    }
}

bool HeldLayoutList::eventFilter(QObject* watched, QEvent* e) {
    // The scroll bar, too, is drawn once the hold ends.
    if (holds_ > 0 && watched == verticalScrollBar() && e->type() == QEvent::Paint) {
        // Returning true swallows the paint event; the note makes Hold repaint the bar afterwards.
        paintOwed_ = true;
        return true;
    }
    return QListWidget::eventFilter(watched, e);
}

void HeldLayoutList::paintEvent(QPaintEvent* e) {
    // Drawn when the hold ends: a drawing now would lay the whole list out.
    if (holds_ > 0) {
        paintOwed_ = true;
        return;
    }
    QListWidget::paintEvent(e);
}

// A stronger hold that also stops the widget's updates. It has a count of its own and takes one
// layout hold for each call, so it can be mixed with Hold as long as each kind is released as
// often as it was taken.
void HeldLayoutList::HoldDrawing(bool hold) {
    if (hold) {
        if (drawHolds_++ == 0)
            setUpdatesEnabled(false);
        Hold(true);
        return;
    }
    if (drawHolds_ == 0)
        return;
    // The layout hold goes first, so an owed layout is already scheduled when updates come back
    // on; turning them on then repaints the widget.
    Hold(false);
    if (--drawHolds_ == 0)
        setUpdatesEnabled(true);
}

// Builds the list widget and connects it to its parent by handle. The delegate for owner drawing
// and the scroll bar that stays visible are decided here from the style at creation; ApplyStyle
// does not come back to them.
QWidget* ListNative::MakeWidget(QWidget* parentWidget) {
    auto* l = new HeldLayoutList(parentWidget);
    l->setUniformItemSizes(false);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (style & style::ListDisableNoScroll) {
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    if (OwnerDraw()) {
        l->setItemDelegate(new OwnerDrawDelegate(l, handle));  // owned by the list widget
    }
    WindowHandle h = handle;
    QObject::connect(l, &QListWidget::itemSelectionChanged, [h] {
        auto* n = dynamic_cast<ListNative*>(Lookup(h));
        // The signal also fires when the program changes the selection or removes items. The quiet
        // flag, set around such changes, keeps those from the parent, which expects to hear of the
        // user's choices.
        if (n != nullptr && !n->quiet && (n->style & style::ListNotify)) {
            NotifyParent(n, notify::ListSelChange);
        }
    });
    // The list's own scroll bar tells the list what it did, as the platform's would.
    QScrollBar* bar = l->verticalScrollBar();
    // Looks the list up for each message, because the handler of the first one may destroy the
    // list before the second is sent.
    auto sendScroll = [h](unsigned code, int pos) {
        if (Native* n = Lookup(h); n != nullptr && n->object != nullptr) {
            n->object->Send(msg::VScroll, MakeWParam(code, static_cast<unsigned>(pos)), 0);
        }
    };
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [h, sendScroll](int action) {
        auto* n = dynamic_cast<ListNative*>(Lookup(h));
        if (n == nullptr || n->List() == nullptr) {
            return;
        }
        QScrollBar* sb = n->List()->verticalScrollBar();
        const unsigned code = ScrollCodeOf(action);
        // An EndScroll code from ScrollCodeOf is not passed on here: the end of a scroll is
        // reported separately, below and on release of the slider.
        if (code == sb::EndScroll) {
            return;
        }
        // When this signal comes, Qt has moved the slider's position but not yet the bar's value,
        // so value() would still give the old place.
        int pos = sb->sliderPosition();
        sendScroll(code, pos);
        // A line or page step is finished at once and gets its EndScroll here. A drag sends one
        // ThumbTrack after another and ends when the slider is released.
        if (code != sb::ThumbTrack) {
            sendScroll(sb::EndScroll, 0);
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [h, sendScroll] {
        auto* n = dynamic_cast<ListNative*>(Lookup(h));
        if (n == nullptr || n->List() == nullptr) {
            return;
        }
        // The last position of a drag is reported once as ThumbPosition, followed by the EndScroll
        // that the tracking messages left out.
        sendScroll(sb::ThumbPosition, n->List()->verticalScrollBar()->value());
        sendScroll(sb::EndScroll, 0);
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, [h](QListWidgetItem*) {
        auto* n = dynamic_cast<ListNative*>(Lookup(h));
        if (n != nullptr && (n->style & style::ListNotify)) {
            NotifyParent(n, notify::ListDblClick);
        }
    });
    return l;
}

bool ListNative::OwnerDraw() const {
    return (style & (style::ListOwnerDrawFixed | style::ListOwnerDrawVariable)) != 0;
}

void ListNative::ApplyStyle() {
    Native::ApplyStyle();
    QListWidget* l = List();
    if (l == nullptr) {
        return;
    }
    // The extended style wins when the multiple-selection style is set as well.
    if (style & style::ListExtendedSel) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else if (style & style::ListMultipleSel) {
        l->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    l->setFrameStyle((style & style::Border) ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

// A list without the notify style reports no focus changes: it answers -1 in place of a
// notification code.
int ListNative::FocusNotification(bool gained) const {
    return (style & style::ListNotify) ? (gained ? notify::ListSetFocus : notify::ListKillFocus) : -1;
}

// Asks the parent for a height. A negative index asks for the one height shared by all items of a
// fixed list, sent as item 0 and kept in fixedHeight; otherwise the answer is stored on the item
// itself. The record offers 16, which stands if the parent does not change it.
void ListNative::MeasureItem(int index) {
    if (parent == nullptr || parent->object == nullptr) {
        return;
    }
    QListWidget* l = List();
    MeasureItemRecord rec;
    rec.controlType = odt::ListBox;
    rec.controlId = id;
    rec.itemId = index < 0 ? 0 : index;
    rec.itemWidth = l != nullptr ? l->viewport()->width() : 0;
    rec.itemHeight = 16;
    if (index >= 0 && l != nullptr && l->item(index) != nullptr) {
        rec.itemData = static_cast<std::uintptr_t>(l->item(index)->data(kDataRole).toULongLong());
    }
    WindowHandle self = handle;
    parent->object->Send(msg::MeasureItem, static_cast<WParam>(id), reinterpret_cast<LParam>(&rec));
    // The parent's handler may have destroyed the list, so from here on the native found by handle
    // is used. The item is looked up again too, as the handler may have removed it.
    auto* me = dynamic_cast<ListNative*>(Lookup(self));
    if (me == nullptr) {
        return;
    }
    // Keeps the height within the range that ListBox::SetItemHeight accepts: an answer of 0
    // becomes 1 and 300 becomes 255.
    int h = std::clamp(rec.itemHeight, 1, 255);
    if (index < 0) {
        me->fixedHeight = h;
    } else if (QListWidget* lw = me->List(); lw != nullptr && lw->item(index) != nullptr) {
        lw->item(index)->setData(kHeightRole, h);
    }
}

// Sorts only when the list has the sort style and index is negative, which is how
// ListBox::AddString calls it. An explicit index is taken as it is, and one out of range means the
// end. Returns the item's index, or -1 without a widget.
int ListNative::Insert(int index, const QString& s) {
    QListWidget* l = List();
    if (l == nullptr) {
        return -1;
    }
    if ((style & style::ListSort) && index < 0) {
        index = 0;
        // Going past equal texts keeps items that differ only in case in the order they were
        // added.
        while (index < l->count() && QString::compare(l->item(index)->text(), s, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    } else if (index < 0 || index > l->count()) {
        index = l->count();
    }
    quiet = true;
    auto* item = new QListWidgetItem(s);  // owned by the list widget once inserted
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
    l->insertItem(index, item);
    quiet = false;
    // Measured once the item is in the list, because its height is stored on it, and after quiet
    // is down. The parent's handler may destroy the list, so nothing of the native is used after
    // this call.
    if (style & style::ListOwnerDrawVariable) {
        MeasureItem(index);
    }
    return index;
}

// --- Native classes by name ------------------------------------------------------------------

std::unique_ptr<Native> MakeControlNative(std::string_view name);
std::unique_ptr<Native> MakeScrollBarNative(std::string_view name);

// Creates the native for a window class. A registered class names its native kind; an unregistered
// name is taken as the kind itself, so "edit" works directly. The native keeps the name that was
// asked for as its class name, whatever kind stands behind it.
std::unique_ptr<Native> MakeNative(std::string_view className) {
    std::string name(className);
    std::string kind = name;
    if (const WindowClassInfo* info = FindClass(name)) {
        kind = info->nativeKind;
    }
    std::unique_ptr<Native> n;
    if (kind == "static") {
        n = std::make_unique<StaticNative>(name, kind);
    } else if (kind == "button") {
        n = std::make_unique<ButtonNative>(name, kind);
    } else if (kind == "edit") {
        n = std::make_unique<EditNative>(name, kind);
    } else if (kind == "combobox") {
        n = std::make_unique<ComboNative>(name, kind);
    } else if (kind == "listbox") {
        n = std::make_unique<ListNative>(name, kind);
    } else if (kind == "timepicker") {
        n = MakeTimePickerNative(name);
    } else if (kind == "monthcalendar") {
        n = MakeMonthCalendarNative(name);
    } else if (kind == "scrollbar") {
        n = MakeScrollBarNative(name);
    } else if (kind == "generic" || kind == "dialog") {
        n = std::make_unique<Native>(name, kind);
    } else {
        // Kinds not listed above are made by kind, so the class name has to be put back to the one
        // asked for. When no native comes back, the null is returned to the caller.
        n = MakeControlNative(kind);
        if (n) {
            n->className = name;
        }
    }
    return n;
}

}  // namespace detail

using detail::ButtonNative;
using detail::ComboNative;
using detail::EditNative;
using detail::ListNative;
using detail::StaticNative;

namespace {
// Gives null when the window has no native or one of another kind. The public methods below test
// for that and return their empty answer, so they can be called before the control is created.
template <class N>
N* As(const Window& w) {
    return dynamic_cast<N*>(w.NativeWindow());
}
QString Q(std::string_view s) { return detail::ToQt(s); }
}  // namespace

// --- Static ----------------------------------------------------------------------------------

bool Static::SetImageFile(const std::string& path) {
    auto* n = As<StaticNative>(*this);
    // The file is read once to see that it is a picture before the path is stored, so a bad file
    // leaves the present picture alone. SetText then loads it, if the static is of a bitmap or
    // icon type.
    if (n == nullptr || detail::ReadImageFile(path).isNull()) {
        return false;
    }
    n->imagePath = path;
    n->SetText(n->text);
    return true;
}

// --- Button ----------------------------------------------------------------------------------

bool Button::DrawItem(DrawItemRecord&) { return false; }

// The draw request comes back here from the parent. A derived class that draws itself returns true
// from DrawItem, which ends the handling; the default returns false and the base goes on with it.
bool Button::OnChildNotify(const Message& m, LResult& result) {
    if (m.id == msg::DrawItem && m.lParam != 0 && DrawItem(*reinterpret_cast<DrawItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    return Window::OnChildNotify(m, result);
}

// 0 is off, 1 on and 2 the third state. Check boxes are asked for their check state because
// isChecked() is true for the third state as well.
int Button::GetCheck() const {
    auto* n = As<ButtonNative>(*this);
    if (n == nullptr) {
        return 0;
    }
    if (auto* c = qobject_cast<QCheckBox*>(n->widget.data())) {
        return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
    }
    QAbstractButton* b = n->Button();
    return b != nullptr && b->isChecked() ? 1 : 0;
}

// A state of 2 on a check box without a third state turns it off. The clicked signal does not
// fire, so the parent is not told, and setting one radio button does not clear the others of its
// group as a click would.
void Button::SetCheck(int state) {
    auto* n = As<ButtonNative>(*this);
    if (n == nullptr) {
        return;
    }
    if (auto* c = qobject_cast<QCheckBox*>(n->widget.data())) {
        c->setCheckState(state == 1 ? Qt::Checked : (state == 2 && c->isTristate()) ? Qt::PartiallyChecked
                                                                                    : Qt::Unchecked);
    } else if (QAbstractButton* b = n->Button(); b != nullptr && b->isCheckable()) {
        b->setChecked(state == 1);
    } else if (auto* r = qobject_cast<QRadioButton*>(n->widget.data())) {
        r->setChecked(state == 1);
    }
}

void Button::Click() {
    if (auto* n = As<ButtonNative>(*this)) {
        n->Click();
    }
}

void Button::SetDefaultLook(bool on) {
    auto* n = As<ButtonNative>(*this);
    if (n == nullptr) {
        return;
    }
    unsigned type = n->Type();
    // Only the two push button types trade places. Writing these type bits over a check box or an
    // owner-drawn button would make it another type.
    if (type == style::PushButton || type == style::DefPushButton) {
        ModifyStyle(style::ButtonTypeMask, on ? style::DefPushButton : style::PushButton);
    }
}

// Only the first picture is used; the other three names are accepted and ignored. The icon size is
// set to the picture's own, since Qt would scale a larger one down to its default size.
bool Button::SetImages(const std::string& up, const std::string&, const std::string&, const std::string&) {
    auto* n = As<ButtonNative>(*this);
    if (n == nullptr || n->Button() == nullptr) {
        return false;
    }
    QImage img = detail::ReadImageFile(up);
    if (img.isNull()) {
        return false;
    }
    n->Button()->setIcon(QIcon(QPixmap::fromImage(img)));
    n->Button()->setIconSize(img.size());
    return true;
}

// --- Edit ------------------------------------------------------------------------------------

void Edit::SetLimitText(int units) {
    if (auto* n = As<EditNative>(*this)) {
        n->limit = units <= 0 ? 0x7FFFFFFE : units;
    }
}

int Edit::GetLimitText() const {
    auto* n = As<EditNative>(*this);
    return n != nullptr ? n->limit : 0;
}

void Edit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (auto* n = As<EditNative>(*this)) {
        n->Selection(start, end);
    }
}

void Edit::SetSel(int start, int end) {
    if (auto* n = As<EditNative>(*this)) {
        n->Select(start, end);
    }
}

void Edit::ReplaceSel(std::string_view text) {
    auto* n = As<EditNative>(*this);
    if (n == nullptr) {
        return;
    }
    // Programmatic replacement is not bounded by the typing limit.
    if (QLineEdit* l = n->Line()) {
        l->insert(Q(text));
    } else if (QPlainTextEdit* e = n->Multi()) {
        e->insertPlainText(Q(text));
    }
}

void Edit::SetReadOnly(bool readOnly) { ModifyStyle(style::EditReadOnly, readOnly ? style::EditReadOnly : 0); }
bool Edit::IsReadOnly() const { return (Style() & style::EditReadOnly) != 0; }

// Gives the length of the whole text, with a line break counted as one, and not that of a single
// line.
int Edit::LineLength() const {
    auto* n = As<EditNative>(*this);
    return n != nullptr ? n->Length() : 0;
}

int Edit::LineCount() const {
    auto* n = As<EditNative>(*this);
    if (n == nullptr) {
        return 0;
    }
    if (QPlainTextEdit* e = n->Multi()) {
        // Counts the lines separated by line breaks, however they are wrapped on the screen;
        // VisualLineCount counts the wrapped ones.
        return e->document()->blockCount();
    }
    return 1;
}

bool Edit::CanUndo() const {
    auto* n = As<EditNative>(*this);
    if (n == nullptr) {
        return false;
    }
    if (QLineEdit* l = n->Line()) {
        return l->isUndoAvailable();
    }
    QPlainTextEdit* e = n->Multi();
    return e != nullptr && e->document()->isUndoAvailable();
}

namespace {

// Lines of a block as laid out (one for a block not laid out yet).
int ShownLines(const QTextBlock& block) {
    const QTextLayout* layout = block.layout();
    return layout != nullptr && layout->lineCount() > 0 ? layout->lineCount() : 1;
}

}  // namespace

int Edit::CharFromPos(Point point) const {
    auto* n = As<EditNative>(*this);
    if (n == nullptr) {
        return 0;
    }
    if (QPlainTextEdit* e = n->Multi()) {
        // The point is relative to the edit, but cursorForPosition expects viewport coordinates,
        // which differ by the frame. PosFromChar converts the other way.
        const QPoint at = e->viewport()->mapFrom(e, QPoint(point.x, point.y));
        return e->cursorForPosition(at).position();
    }
    if (QLineEdit* l = n->Line()) {
        return l->cursorPositionAt(QPoint(point.x, point.y));
    }
    return 0;
}

Point Edit::PosFromChar(int index) const {
    auto* n = As<EditNative>(*this);
    if (n == nullptr) {
        return {};
    }
    if (QPlainTextEdit* e = n->Multi()) {
        QTextCursor c(e->document());
        // The document's character count includes the closing paragraph mark, so the last valid
        // position is one less: "abc" counts 4, and an index of 10 becomes 3.
        c.setPosition(std::clamp(index, 0, static_cast<int>(e->document()->characterCount()) - 1));
        const QPoint at = e->viewport()->mapTo(e, e->cursorRect(c).topLeft());
        return {at.x(), at.y()};
    }
    if (QLineEdit* l = n->Line()) {
        const QString t = l->text().left(std::max(index, 0));
        return {l->fontMetrics().horizontalAdvance(t), 0};
    }
    return {};
}

// Counts lines as shown, wrapping included. It adds up the lines of the paragraphs before the one
// that holds the position, then the line within that paragraph. If the first paragraph takes three
// lines, a position on the second line of the next gives 3 + 1 = 4, counted from 0. A one-line
// edit gives 0.
int Edit::LineFromChar(int index) const {
    auto* n = As<EditNative>(*this);
    QPlainTextEdit* e = n != nullptr ? n->Multi() : nullptr;
    if (e == nullptr) {
        return 0;
    }
    const QTextBlock target = e->document()->findBlock(std::max(index, 0));
    int line = 0;
    for (QTextBlock b = e->document()->begin(); b.isValid() && b != target; b = b.next()) {
        line += ShownLines(b);
    }
    if (target.isValid() && target.layout() != nullptr && target.layout()->lineCount() > 0) {
        // The layout counts positions from the start of its own paragraph, so the paragraph's
        // offset is taken off.
        const QTextLine l = target.layout()->lineForTextPosition(std::max(index, 0) - target.position());
        if (l.isValid()) {
            line += l.lineNumber();
        }
    }
    return line;
}

int Edit::VisualLineCount() const {
    auto* n = As<EditNative>(*this);
    QPlainTextEdit* e = n != nullptr ? n->Multi() : nullptr;
    if (e == nullptr) {
        return n != nullptr ? 1 : 0;
    }
    int lines = 0;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        lines += ShownLines(b);
    }
    return std::max(lines, 1);
}

int Edit::FirstVisibleLine() const {
    auto* n = As<EditNative>(*this);
    QPlainTextEdit* e = n != nullptr ? n->Multi() : nullptr;
    // The vertical scroll bar of a QPlainTextEdit counts lines and not pixels, so its value is the
    // line number. LineScroll relies on the same.
    return e != nullptr ? e->verticalScrollBar()->value() : 0;
}

void Edit::LineScroll(int lines) {
    auto* n = As<EditNative>(*this);
    if (QPlainTextEdit* e = n != nullptr ? n->Multi() : nullptr) {
        QScrollBar* bar = e->verticalScrollBar();
        bar->setValue(std::clamp(bar->value() + lines, bar->minimum(), bar->maximum()));
    }
}

// Applies to a multi-line edit; the history of a one-line edit is left as it is.
void Edit::EmptyUndoBuffer() {
    auto* n = As<EditNative>(*this);
    if (QPlainTextEdit* e = n != nullptr ? n->Multi() : nullptr) {
        e->document()->clearUndoRedoStacks();
    }
}

// These five go through messages, so the rules kept behind EditNative::DefaultProc, such as
// read-only, password and limit, hold for the program as they do for the keyboard.
void Edit::Undo() { Send(msg::Undo); }
void Edit::Cut() { Send(msg::Cut); }
void Edit::Copy() { Send(msg::Copy); }
void Edit::Paste() { Send(msg::Paste); }
void Edit::Clear() { Send(msg::Clear); }

// --- Combo box -------------------------------------------------------------------------------

int ComboBox::AddString(std::string_view text) {
    // An index of -1 means the end, or the sorted place when the combo box has the sort style.
    auto* n = As<ComboNative>(*this);
    return n != nullptr ? n->Insert(-1, Q(text)) : -1;
}

int ComboBox::InsertString(int index, std::string_view text) {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr || index > c->count()) {
        return -1;
    }
    // Inserting never sorts.
    std::uint32_t keep = n->style;
    // ComboNative::Insert would ignore the index under the sort style, so the bit is taken off for
    // the call and put back after it. A negative index still appends, while one beyond the count
    // was refused above.
    n->style &= ~style::ComboSort;
    int r = n->Insert(index, Q(text));
    n->style = keep;
    return r;
}

// Returns the number of items left, or -1 for a bad index.
int ComboBox::DeleteString(int index) {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr || index < 0 || index >= c->count()) {
        return -1;
    }
    n->quiet = true;
    c->removeItem(index);
    n->quiet = false;
    return c->count();
}

void ComboBox::ResetContent() {
    auto* n = As<ComboNative>(*this);
    if (n == nullptr || n->Combo() == nullptr) {
        return;
    }
    n->quiet = true;
    n->Combo()->clear();
    n->quiet = false;
}

int ComboBox::GetCount() const {
    auto* n = As<ComboNative>(*this);
    return n != nullptr && n->Combo() != nullptr ? n->Combo()->count() : 0;
}

int ComboBox::GetCurSel() const {
    auto* n = As<ComboNative>(*this);
    return n != nullptr && n->Combo() != nullptr ? n->Combo()->currentIndex() : -1;
}

// An index out of range clears the selection and returns -1, the same answer as for a failure. An
// editable combo box loses its typed text with it, so no text is left standing without a selected
// item. The parent is not notified.
int ComboBox::SetCurSel(int index) {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr) {
        return -1;
    }
    n->quiet = true;
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) {
            c->setEditText(QString());
        }
        n->quiet = false;
        return -1;
    }
    c->setCurrentIndex(index);
    n->quiet = false;
    return index;
}

std::string ComboBox::GetLBText(int index) const {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr || index < 0 || index >= c->count()) {
        return {};
    }
    return detail::FromQt(c->itemText(index));
}

namespace {
// Searches in a circle, beginning behind startAfter and testing that item last. With four items
// and startAfter 2 the order is 3, 0, 1, 2; with -1, or a value out of range, it is 0, 1, 2, 3.
// Case is ignored, both for whole texts and for prefixes. Returns -1 when nothing matches.
int FindIn(int count, int startAfter, const std::function<QString(int)>& textOf, const QString& what, bool exact) {
    if (count <= 0) {
        return -1;
    }
    int start = (startAfter < -1 || startAfter >= count) ? -1 : startAfter;
    for (int k = 1; k <= count; ++k) {
        int i = (start + k) % count;
        QString t = textOf(i);
        bool hit = exact ? QString::compare(t, what, Qt::CaseInsensitive) == 0
                         : t.startsWith(what, Qt::CaseInsensitive);
        if (hit) {
            return i;
        }
    }
    return -1;
}
}  // namespace

int ComboBox::FindString(int startAfter, std::string_view prefix) const {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr) {
        return -1;
    }
    return FindIn(c->count(), startAfter, [c](int i) { return c->itemText(i); }, Q(prefix), false);
}

int ComboBox::FindStringExact(int startAfter, std::string_view text) const {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr) {
        return -1;
    }
    return FindIn(c->count(), startAfter, [c](int i) { return c->itemText(i); }, Q(text), true);
}

// Without a match the selection stays as it was and -1 is returned.
int ComboBox::SelectString(int startAfter, std::string_view prefix) {
    int i = FindString(startAfter, prefix);
    if (i >= 0) {
        SetCurSel(i);
    }
    return i;
}

bool ComboBox::SetItemData(int index, std::uintptr_t data) {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr || index < 0 || index >= c->count()) {
        return false;
    }
    c->setItemData(index, QVariant::fromValue<qulonglong>(data), Qt::UserRole);
    return true;
}

// 0 is returned for a bad index and for an item whose data was not set, so a caller that must tell
// them apart checks the index itself.
std::uintptr_t ComboBox::GetItemData(int index) const {
    auto* n = As<ComboNative>(*this);
    QComboBox* c = n != nullptr ? n->Combo() : nullptr;
    if (c == nullptr || index < 0 || index >= c->count()) {
        return 0;
    }
    return static_cast<std::uintptr_t>(c->itemData(index, Qt::UserRole).toULongLong());
}

// Takes the same way as the user's click on the arrow, so the parent gets the drop-down and
// close-up notifications here too.
void ComboBox::ShowDropDown(bool show) {
    auto* n = As<ComboNative>(*this);
    if (n == nullptr || n->Combo() == nullptr) {
        return;
    }
    if (show) {
        n->Combo()->showPopup();
    } else {
        n->Combo()->hidePopup();
    }
}

bool ComboBox::GetDroppedState() const {
    auto* n = As<ComboNative>(*this);
    return n != nullptr && n->Combo() != nullptr && n->Combo()->view() != nullptr &&
           n->Combo()->view()->isVisible();
}

void ComboBox::LimitText(int units) {
    auto* n = As<ComboNative>(*this);
    if (n != nullptr && n->Combo() != nullptr && n->Combo()->lineEdit() != nullptr) {
        // The toolkit keeps this limit itself, without the beep and notification of EditNative,
        // and shortens text that is already longer. A combo box without an edit line is left
        // alone.
        n->Combo()->lineEdit()->setMaxLength(units <= 0 ? 32767 : units);
    }
}

// --- List box --------------------------------------------------------------------------------

namespace {
QListWidget* ListOf(const Window& w) {
    auto* n = dynamic_cast<ListNative*>(w.NativeWindow());
    return n != nullptr ? n->List() : nullptr;
}
// Keeps the list from reporting selection changes while the program makes them, until the end of
// the enclosing block. It is a flag and not a count: a second guard inside the first, or a call to
// ListNative::Insert, would lower it too early. The native must outlive the guard.
struct Quiet {
    explicit Quiet(const Window& w) : n(dynamic_cast<ListNative*>(w.NativeWindow())) {
        if (n != nullptr) {
            n->quiet = true;
        }
    }
    ~Quiet() {
        if (n != nullptr) {
            n->quiet = false;
        }
    }
    ListNative* n;
};
}  // namespace

int ListBox::AddString(std::string_view text) {
    auto* n = As<ListNative>(*this);
    return n != nullptr ? n->Insert(-1, Q(text)) : -1;
}

int ListBox::InsertString(int index, std::string_view text) {
    auto* n = As<ListNative>(*this);
    QListWidget* l = ListOf(*this);
    if (n == nullptr || l == nullptr || index > l->count()) {
        return -1;
    }
    // Turned into an explicit position because ListNative::Insert takes a negative index as a
    // request to sort, and inserting must not sort.
    if (index < 0) {
        index = l->count();
    }
    return n->Insert(index, Q(text));
}

int ListBox::DeleteString(int index) {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || index < 0 || index >= l->count()) {
        return -1;
    }
    Quiet q(*this);
    delete l->takeItem(index);  // the item left the list: ours to free
    return l->count();
}

void ListBox::ResetContent() {
    if (QListWidget* l = ListOf(*this)) {
        Quiet q(*this);
        l->clear();
    }
}

int ListBox::GetCount() const {
    QListWidget* l = ListOf(*this);
    return l != nullptr ? l->count() : 0;
}

// With multiple selection this is the current row, which need not be selected. With single
// selection it is the row that is selected, or -1, even if a current row remains.
int ListBox::GetCurSel() const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr) {
        return -1;
    }
    if (IsMultipleSelection()) {
        return l->currentRow();
    }
    auto sel = l->selectedItems();
    return sel.isEmpty() ? -1 : l->row(sel.front());
}

int ListBox::SetCurSel(int index) {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || IsMultipleSelection()) {
        return -1;
    }
    Quiet q(*this);
    if (index < 0 || index >= l->count()) {
        // Qt keeps the selection and the current row apart, so both have to be cleared.
        l->clearSelection();
        l->setCurrentRow(-1);
        return -1;
    }
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    l->scrollToItem(l->item(index));
    return index;
}

bool ListBox::GetSel(int index) const {
    QListWidget* l = ListOf(*this);
    return l != nullptr && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

// Works only with multiple selection. An index of -1 selects or clears the whole list; other
// values out of range give -1. The parent is not notified.
int ListBox::SetSel(int index, bool select) {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || !IsMultipleSelection() || index >= l->count() || index < -1) {
        return -1;
    }
    Quiet q(*this);
    if (index == -1) {
        // The whole list at once: a list of many thousand lines is not walked item by item.
        if (select) {
            l->selectAll();
        } else {
            l->clearSelection();
        }
    } else {
        l->item(index)->setSelected(select);
    }
    return 0;
}

int ListBox::GetSelCount() const {
    QListWidget* l = ListOf(*this);
    return l != nullptr ? static_cast<int>(GetSelItems().size()) : 0;
}

std::vector<int> ListBox::GetSelItems() const {
    std::vector<int> out;
    if (QListWidget* l = ListOf(*this)) {
        // From the selection's ranges, in list order.
        const QItemSelection ranges = l->selectionModel()->selection();
        // Walking the ranges costs as much as there are selected rows, however long the list is.
        // They need not come in list order, so ranges 5 to 6 and 1 to 2 are sorted into 1, 2, 5,
        // 6, and a row found in two ranges is kept once.
        for (const QItemSelectionRange& range : ranges) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                out.push_back(row);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    return out;
}

std::string ListBox::GetText(int index) const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || index < 0 || index >= l->count()) {
        return {};
    }
    return detail::FromQt(l->item(index)->text());
}

int ListBox::FindString(int startAfter, std::string_view prefix) const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr) {
        return -1;
    }
    return FindIn(l->count(), startAfter, [l](int i) { return l->item(i)->text(); }, Q(prefix), false);
}

int ListBox::FindStringExact(int startAfter, std::string_view text) const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr) {
        return -1;
    }
    return FindIn(l->count(), startAfter, [l](int i) { return l->item(i)->text(); }, Q(text), true);
}

bool ListBox::SetItemData(int index, std::uintptr_t data) {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || index < 0 || index >= l->count()) {
        return false;
    }
    // The same role as kDataRole, so the value reaches the parent as itemData when the item is
    // drawn or measured.
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

std::uintptr_t ListBox::GetItemData(int index) const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || index < 0 || index >= l->count()) {
        return 0;
    }
    return static_cast<std::uintptr_t>(l->item(index)->data(Qt::UserRole).toULongLong());
}

bool ListBox::SetItemHeight(int index, int height) {
    auto* n = As<ListNative>(*this);
    QListWidget* l = ListOf(*this);
    if (n == nullptr || l == nullptr || height <= 0 || height > 255) {
        return false;
    }
    // Without the variable-height style one height serves the whole list and index is not looked
    // at. With it the height belongs to the one item, and index must be valid.
    if ((n->style & style::ListOwnerDrawVariable) == 0) {
        n->fixedHeight = height;
    } else {
        if (index < 0 || index >= l->count()) {
            return false;
        }
        l->item(index)->setData(Qt::UserRole + 1, height);
    }
    // The new height shows only after a layout. While the list's layout is held, this merely marks
    // one as owed.
    l->doItemsLayout();
    return true;
}

int ListBox::GetItemHeight(int index) const {
    auto* n = As<ListNative>(*this);
    QListWidget* l = ListOf(*this);
    if (n == nullptr || l == nullptr) {
        return -1;
    }
    if ((n->style & style::ListOwnerDrawVariable) == 0) {
        if (n->fixedHeight > 0) {
            return n->fixedHeight;
        }
        // No height has been set or measured yet: the first row's size hint is taken, which for an
        // owner-drawn list has the parent measure it, and an empty list falls back on the height
        // of its font.
        return l->count() > 0 ? l->sizeHintForRow(0) : QFontMetrics(l->font()).height();
    }
    if (index < 0 || index >= l->count()) {
        return -1;
    }
    const int h = l->item(index)->data(Qt::UserRole + 1).toInt();
    // An item appended blank and not measured since has the blank height (as drawn).
    return h <= 0 && n->blankHeight > 0 ? n->blankHeight : h;
}

int ListBox::GetTopIndex() const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || l->count() == 0) {
        return 0;
    }
    // The item in the viewport's top left corner is the first one showing, even if it is partly
    // scrolled out. 0 is returned when there is none there.
    QListWidgetItem* top = l->itemAt(0, 0);
    return top != nullptr ? l->row(top) : 0;
}

void ListBox::SetTopIndex(int index) {
    QListWidget* l = ListOf(*this);
    if (l != nullptr && index >= 0 && index < l->count()) {
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    }
}

// In the viewport's coordinates, so it moves as the list scrolls; right and bottom are exclusive,
// like the rectangle given to DrawItem.
Rect ListBox::GetItemRect(int index) const {
    QListWidget* l = ListOf(*this);
    if (l == nullptr || index < 0 || index >= l->count()) {
        return {};
    }
    QRect r = l->visualItemRect(l->item(index));
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool ListBox::DrawItem(DrawItemRecord&) { return false; }
bool ListBox::MeasureItem(MeasureItemRecord&) { return false; }

// Lets a derived list draw and measure its own items when the parent hands the requests back.
// MeasureItem writes its height into the record it is given, the one ListNative::MeasureItem reads
// once its Send returns. Returning false leaves the request to the base.
bool ListBox::OnChildNotify(const Message& m, LResult& result) {
    if (m.id == msg::DrawItem && m.lParam != 0 && DrawItem(*reinterpret_cast<DrawItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    if (m.id == msg::MeasureItem && m.lParam != 0 && MeasureItem(*reinterpret_cast<MeasureItemRecord*>(m.lParam))) {
        result = 1;
        return true;
    }
    return Window::OnChildNotify(m, result);
}

bool ListBox::IsMultipleSelection() const {
    return (Style() & (style::ListMultipleSel | style::ListExtendedSel)) != 0;
}

}  // namespace vorla::win
