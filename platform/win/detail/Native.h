#pragma once
// The native side of a window: one Qt widget and the state the layer keeps beside it.
// Layer-internal (includes Qt); the public headers only forward-declare it.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Message.h"

class QEvent;
class QPainter;

namespace vorla::win {
class Window;
namespace detail {

class Native {
public:
    Native(std::string className, std::string kind);
    virtual ~Native();

    // Builds the widget; `parentWidget` is null for a top-level window.
    virtual QWidget* MakeWidget(QWidget* parentWidget);
    // Called after the widget exists and whenever the style bits change.
    virtual void ApplyStyle();
    // Default processing of the native class.
    virtual LResult DefaultProc(Window& window, const Message& message);
    virtual std::u16string GetText() const;
    virtual void SetText(std::u16string_view text);
    // The text set without the change notice an edit sends its parent.
    virtual void SetTextQuietly(std::u16string_view text) { SetText(text); }
    // The widget child windows are placed in.
    virtual QWidget* ContainerWidget() const { return widget; }
    // The widget that takes the keyboard focus.
    virtual QWidget* FocusWidget() const { return widget; }
    // Controls whose visible height is their own (a combo box's template height includes
    // its drop-down list): that height, else 0.
    virtual int OwnHeight() const { return 0; }
    // Windows whose client area is laid out after their own resize send msg::Size
    // themselves once it is.
    virtual bool SendsOwnSize() const { return false; }
    // The size of the client area (a scrolling window: what shows of its content).
    virtual QSize ClientSize() const { return widget != nullptr ? widget->size() : QSize(); }
    // Sent to the parent when the window takes or loses the focus (code, or -1 for none).
    virtual int FocusNotification(bool gained) const;

    Window* Object() const { return object; }

    std::string className;
    std::string kind;
    QPointer<QWidget> widget;
    Window* object = nullptr;
    Native* parent = nullptr;       // child windows: the parent; null for top-level windows
    Native* owner = nullptr;        // top-level windows: the window that owns them, if any
    WindowHandle handle = 0;
    std::vector<Native*> children;  // creation order; owned (destroyed with this native)
    int id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::u16string text;
    std::shared_ptr<QImage> backBuffer;  // shared with the contexts drawing on it
    QPainter* activePainter = nullptr;  // during a paint message
    bool destroying = false;
    QRect imeCaret;  // where a self-drawn control's caret stands, for the input method
    // A control that draws itself on a window the template made as a toolkit control (an
    // edit): its own painting takes the place of the toolkit's.
    bool selfDrawn = false;
};

// Paints a window the layer's way: what its back buffer holds, then its paint message.
void PaintNative(Native& n, QWidget& widget);

// The native window whose widget is `w` or contains it.
Native* NativeFromWidget(const QObject* w);
// Makes the native of a built-in or registered class; null when unknown.
std::unique_ptr<Native> MakeNative(std::string_view className);

// Hands an input event the layer converted to a message on to the widget (default
// processing of a key or mouse message). Only within the handling of that message.
void MarkInputPassThrough();

// QString conversions, used throughout the layer.
QString ToQt(std::string_view utf8);
QString ToQt(std::u16string_view text);
std::string FromQt(const QString& s);
std::u16string WideFromQt(const QString& s);

// Widgets get the layer's fixed font and palette so layouts are the same everywhere.
void PrepareWidget(QWidget* w);

}  // namespace detail
}  // namespace vorla::win
