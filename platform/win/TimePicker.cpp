// The time-of-day picker over the toolkit's time editor.
#include "platform/win/TimePicker.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QTimeEdit>

#include "platform/win/Clock.h"
#include "platform/win/detail/ControlNatives.h"
#include "platform/win/detail/Internal.h"

namespace vorla::win {

namespace detail {
namespace {

// The picker's words in the toolkit's: 24-hour "H", 12-hour "h" with the AM/PM marker.
QString ToolkitFormat(std::string_view format) {
    if (format.empty()) {
        return QStringLiteral("HH:mm");
    }
    QString out;
    bool twelve = format.find('t') != std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\'') {
            quoted = !quoted;
            out += QLatin1Char('\'');
            continue;
        }
        if (quoted) {
            out += QLatin1Char(c);
            continue;
        }
        switch (c) {
            case 'H':
                out += QLatin1Char('H');
                break;
            case 'h':
                out += twelve ? QLatin1Char('h') : QLatin1Char('H');
                break;
            case 'm':
                out += QLatin1Char('m');
                break;
            case 't':
                if (i + 1 < format.size() && format[i + 1] == 't') {
                    ++i;
                    out += QStringLiteral("AP");
                } else {
                    out += QLatin1Char('A');
                }
                break;
            default:
                if (QChar(c).isLetter()) {
                    out += QString(QLatin1Char('\'')) + QLatin1Char(c) + QLatin1Char('\'');
                } else {
                    out += QLatin1Char(c);
                }
                break;
        }
    }
    return out;
}

class TimePickerNative : public Native {
  public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override {
        auto* e = new QTimeEdit(parentWidget);
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        e->setTime(QTime(0, 0));
        e->setKeyboardTracking(true);
        WindowHandle h = handle;
        QObject::connect(e, &QTimeEdit::timeChanged, [h](const QTime&) {
            auto* n = dynamic_cast<TimePickerNative*>(Lookup(h));
            if (n == nullptr || n->quiet || n->parent == nullptr || n->parent->object == nullptr) {
                return;
            }
            NotifyHeader header{n->handle, n->id, notify::DateTimeChange};
            n->parent->object->SendNotify(header);
        });
        return e;
    }
    std::u16string GetText() const override {
        QTimeEdit* e = Editor();
        return e != nullptr ? WideFromQt(e->text()) : std::u16string();
    }
    void SetText(std::u16string_view) override {}
    QTimeEdit* Editor() const { return qobject_cast<QTimeEdit*>(widget.data()); }
    std::string format;
    bool quiet = false;
};

}  // namespace

std::unique_ptr<Native> MakeTimePickerNative(std::string_view className) {
    return std::make_unique<TimePickerNative>(std::string(className), "timepicker");
}

}  // namespace detail

namespace {
detail::TimePickerNative* PickerOf(const Window& w) {
    return dynamic_cast<detail::TimePickerNative*>(w.NativeWindow());
}
}  // namespace

bool TimePicker::SetFormat(std::string_view format) {
    auto* n = PickerOf(*this);
    if (n == nullptr || n->Editor() == nullptr) {
        return false;
    }
    n->format = std::string(format);
    n->quiet = true;
    n->Editor()->setDisplayFormat(detail::ToolkitFormat(format));
    n->quiet = false;
    return true;
}

std::string TimePicker::Format() const {
    auto* n = PickerOf(*this);
    return n != nullptr ? n->format : std::string();
}

bool TimePicker::SetTime(int hour, int minute) {
    auto* n = PickerOf(*this);
    if (n == nullptr || n->Editor() == nullptr || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return false;
    }
    n->quiet = true;
    n->Editor()->setTime(QTime(hour, minute));
    n->quiet = false;
    return true;
}

bool TimePicker::GetTime(int& hour, int& minute) const {
    auto* n = PickerOf(*this);
    if (n == nullptr || n->Editor() == nullptr) {
        return false;
    }
    QTime t = n->Editor()->time();
    hour = t.hour();
    minute = t.minute();
    return true;
}

bool TimePicker::TypeCharacter(char16_t character) {
    auto* n = PickerOf(*this);
    if (n == nullptr || n->Editor() == nullptr || character < 0x20 || character == 0x7F) {
        return false;
    }
    const QChar c(character);
    int key = 0;
    if (c.isDigit() && character < 0x80) {
        key = Qt::Key_0 + (character - u'0');
    } else if (character < 0x80) {
        key = c.toUpper().unicode();  // the key codes of the printable ASCII keys
    } else {
        return false;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    detail::SendPastFilter(n->Editor(), &press);
    detail::SendPastFilter(n->Editor(), &release);
    return true;
}

void TimeOfDayNow(int& hour, int& minute) {
    if (IsManualClock()) {
        std::int64_t minutes = (ClockNow() / 60000) % (24 * 60);
        hour = static_cast<int>(minutes / 60);
        minute = static_cast<int>(minutes % 60);
        return;
    }
    QTime t = QTime::currentTime();
    hour = t.hour();
    minute = t.minute();
}

}  // namespace vorla::win
