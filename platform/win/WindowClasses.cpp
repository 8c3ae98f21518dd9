// Class looks and unregistering, over the layer's class registry.
#include "platform/win/WindowClasses.h"

#include <QCursor>
#include <QWidget>
#include <map>
#include <string>

#include "platform/win/DrawContext.h"
#include "platform/win/Window.h"
#include "platform/win/detail/Internal.h"
#include "platform/win/detail/Native.h"

namespace vorla::win {

namespace {
struct Look {
    int background = 0;
    ClassCursor cursor = ClassCursor::None;
};
std::map<std::string, Look, std::less<>>& Looks() {
    static std::map<std::string, Look, std::less<>> looks;
    return looks;
}
}  // namespace

bool SetWindowClassLook(std::string_view className, int background, ClassCursor cursor) {
    if (detail::FindClass(className) == nullptr)
        return false;
    Looks()[std::string(className)] = {background, cursor};
    return true;
}

int WindowClassBackground(std::string_view className) {
    auto it = Looks().find(className);
    return it == Looks().end() ? 0 : it->second.background;
}

ClassCursor WindowClassCursor(std::string_view className) {
    auto it = Looks().find(className);
    return it == Looks().end() ? ClassCursor::None : it->second.cursor;
}

bool UnregisterWindowClass(std::string_view className) {
    Looks().erase(std::string(className));
    return detail::EraseClass(className);
}

void ApplyWindowClassLook(Window& window) {
    auto it = Looks().find(window.ClassName());
    if (it == Looks().end())
        return;
    if (it->second.background > 0)
        window.SetBackColor(SystemColor(it->second.background - 1));
    if (it->second.cursor == ClassCursor::Arrow && window.NativeWindow() != nullptr &&
        window.NativeWindow()->widget != nullptr) {
        window.NativeWindow()->widget->setCursor(QCursor(Qt::ArrowCursor));
    }
}

ClassCursor WindowCursor(const Window& window) {
    if (window.NativeWindow() == nullptr || window.NativeWindow()->widget == nullptr)
        return ClassCursor::None;
    QWidget* w = window.NativeWindow()->widget;
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::ArrowCursor ? ClassCursor::Arrow
                                                                                        : ClassCursor::None;
}

}  // namespace vorla::win
