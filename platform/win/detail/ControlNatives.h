#pragma once
// Native classes of the controls. Layer-internal.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win/detail/Native.h"

namespace vorla::win::detail {

// Sends the control's parent a command with a notification code. Nothing may touch the
// native after this call: the handler may have destroyed it.
void NotifyParent(Native* n, int code);

// The native of the time-of-day picker (TimePicker.cpp).
std::unique_ptr<Native> MakeTimePickerNative(std::string_view className);
// The native of the month calendar (MonthCalendar.cpp).
std::unique_ptr<Native> MakeMonthCalendarNative(std::string_view className);

class StaticNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void ApplyStyle() override;
    void SetText(std::u16string_view t) override;
    QLabel* Label() const { return qobject_cast<QLabel*>(widget.data()); }
    std::string imagePath;
    // The style bits the label's text was last shown with (the type and the prefix rule),
    // so a style change that leaves them alone does not set the text again.
    std::uint32_t shownTextStyle = ~0u;
};

class ButtonNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void ApplyStyle() override;
    void SetText(std::u16string_view t) override;
    LResult DefaultProc(Window& window, const Message& m) override;
    QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget.data()); }
    unsigned Type() const { return style & 0x0Fu; }
    void OnClicked();
    void Click();
    bool inClick = false;
};

class EditNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void ApplyStyle() override;
    LResult DefaultProc(Window& window, const Message& m) override;
    std::u16string GetText() const override;
    void SetText(std::u16string_view t) override;
    void SetTextQuietly(std::u16string_view t) override;
    int FocusNotification(bool gained) const override;

    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(widget.data()); }
    QPlainTextEdit* Multi() const { return qobject_cast<QPlainTextEdit*>(widget.data()); }
    bool IsReadOnly() const;
    void InsertText(const QString& s);  // at the caret, replacing the selection; bounded by the limit
    void DeleteChar(bool forward);      // the selection, else the character before or after the caret
    void Selection(int& start, int& end) const;
    void Select(int start, int end);
    int Length() const;
    // The clipboard's text, or the text another source gave (a drop, the primary selection).
    void DoPaste(const std::u16string* source = nullptr);
    void DoCut();
    void DoCopy();
    void DoClear();

    int limit = 30000;
    char16_t pendingHigh = 0;
    bool settingText = false;
    bool quietly = false;  // no change notice while the text is set by SetTextQuietly
};

class ComboNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void ApplyStyle() override;
    std::u16string GetText() const override;
    void SetText(std::u16string_view t) override;
    LResult DefaultProc(Window& window, const Message& m) override;
    int FocusNotification(bool gained) const override;
    int OwnHeight() const override { return widget != nullptr ? widget->sizeHint().height() : 0; }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(widget.data()); }
    int Insert(int index, const QString& text);
    bool quiet = false;
};

// The list widget of list boxes. Its layout can be held: while a list waits (a page of a
// long list on its way from the server) neither its delayed layout nor a query lays it
// out; one layout is owed and made when the list is next drawn or asked after the hold.
class HeldLayoutList : public QListWidget {
public:
    using QListWidget::QListWidget;
    void doItemsLayout() override;
    void Hold(bool hold);
    // Holds the drawing as well as the layout; holds nest.
    void HoldDrawing(bool hold);
    // The next drawing or geometry query lays the list out, once.
    void LayOutLater() { scheduleDelayedItemsLayout(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int holds_ = 0;
    int drawHolds_ = 0;
    bool owed_ = false;
    bool paintOwed_ = false;
};

class ListNative : public Native {
public:
    using Native::Native;
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void ApplyStyle() override;
    int FocusNotification(bool gained) const override;
    QListWidget* List() const { return qobject_cast<QListWidget*>(widget.data()); }
    int Insert(int index, const QString& text);
    bool OwnerDraw() const;
    void MeasureItem(int index);
    bool quiet = false;
    int fixedHeight = 0;
    int blankHeight = 0;  // of items appended blank (AppendBlankItems), until measured
    int horizontalExtent = 0;  // how far the list scrolls across (SetListHorizontalExtent)
};

}  // namespace vorla::win::detail
