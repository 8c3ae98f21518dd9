/*
 * Fills a class record with fixed settings, registers a window class under the given name and then
 * sets its background and cursor. Atoms are handed out here by counting, and only a successful
 * registration uses one up; a refused name returns 0 and leaves the counter alone.
 */
#include "forms/CustomControlClass.h"

#include "platform/win/Window.h"
#include "platform/win/WindowClasses.h"

namespace {
int g_nextAtom = 0xC000;  // class atoms of the program's own classes start here
}

void FillWindowClass(WindowClassRecord& record, std::string_view className) {
    record.style = CustomControl::kClassStyle;
    record.defaultProcedure = true;
    record.classExtra = 0;
    record.windowExtra = 0;
    record.standardIcon = true;
    record.arrowCursor = true;
    record.background = 5;  // the menu colour (index 4) plus one
    record.className = std::string(className);
}

int RegisterPlainWindowClass(std::string_view className) {
    WindowClassRecord record;
    FillWindowClass(record, className);
    if (!vorla::win::RegisterWindowClass({record.className, "generic", nullptr}))
        return 0;
    vorla::win::SetWindowClassLook(
        record.className, record.background,
        record.arrowCursor ? vorla::win::ClassCursor::Arrow : vorla::win::ClassCursor::None);
    // The first class registered gets 0xC000, the next one 0xC001.
    return g_nextAtom++;
}

int RegisterCustomControlClass() {
    return RegisterPlainWindowClass("Custom");
}

bool UnregisterCustomControlClass() {
    return vorla::win::UnregisterWindowClass("Custom");
}
