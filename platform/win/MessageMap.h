#pragma once
// Message maps: a static table per window class, chained to its base class's table.
//
// A class declares
//     static const vorla::win::MessageMap& ClassMessageMap();
//     const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
// and defines the table once, built lazily on first use:
//     const MessageMap& MyDialog::ClassMessageMap() {
//         static const MessageMap map{&Dialog::ClassMessageMap(), {
//             MapCommand(kIdSearch, &MyDialog::OnSearch),
//             MapControl(notify::EditChange, kIdName, &MyDialog::OnNameChanged),
//             MapMessage(msg::Timer, &MyDialog::OnTimer),
//         }};
//         return map;
//     }
// Lookup walks the class's table first, then its base's; the first matching entry wins.
// Reflected entries (MapReflect, MapReflectNotify) let a control handle its own
// notices before its parent sees them. Tables are built once, on first use, on the
// user-interface thread, and only read afterwards.
#include <functional>
#include <vector>

#include "platform/win/Message.h"

namespace vorla::win {

// State of one menu or tool-bar item while its update handler runs.
struct CommandState {
    int id = 0;
    bool enabled = true;
    bool checked = false;
    bool handled = false;  // set by the lookup when an update handler ran
    std::string text;
    bool textSet = false;
    void Enable(bool on = true) { enabled = on; }
    void SetCheck(bool on = true) { checked = on; }
    void SetText(std::string t) {
        text = std::move(t);
        textSet = true;
    }
};

// What a handler is given. `handled` starts true; an "if you like" handler (reflected
// entries with a bool result) clears it so the search goes on to the parent.
struct Dispatch {
    const Message* message = nullptr;
    int id = 0;
    int code = 0;
    NotifyHeader* header = nullptr;
    CommandState* state = nullptr;
    bool handled = true;
};

enum class EntryKind {
    Message,        // one message number
    Command,        // command id (menus, accelerators, button clicks)
    CommandRange,   // ids first..last
    Control,        // command with a notification code from control id
    ControlRange,   // notification code from controls first..last
    Notify,         // notify record code from control id
    NotifyRange,    // notify record code from controls first..last
    Reflect,        // command notification code, handled by the control itself
    ReflectNotify,  // notify record code, handled by the control itself
    Update,         // update handler of command id
    UpdateRange,    // update handler of ids first..last
};

struct MessageEntry {
    EntryKind kind;
    unsigned message = 0;
    int code = 0;
    int first = 0;
    int last = 0;
    std::function<LResult(Window&, Dispatch&)> call;
};

struct MessageMap {
    const MessageMap* base = nullptr;
    std::vector<MessageEntry> entries;
};

// --- Entry builders -------------------------------------------------------------------
// They take the member function of a class derived from Window; the handler shapes
// accepted are those below.

template <class C>
MessageEntry MapMessage(unsigned message, LResult (C::*fn)(WParam, LParam)) {
    return {EntryKind::Message, message, 0, 0, 0, [fn](Window& w, Dispatch& d) {
                return (static_cast<C&>(w).*fn)(d.message->wParam, d.message->lParam);
            }};
}
template <class C>
MessageEntry MapMessage(unsigned message, void (C::*fn)()) {
    return {EntryKind::Message, message, 0, 0, 0, [fn](Window& w, Dispatch&) {
                (static_cast<C&>(w).*fn)();
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapCommand(int id, void (C::*fn)()) {
    return {EntryKind::Command, 0, 0, id, id, [fn](Window& w, Dispatch&) {
                (static_cast<C&>(w).*fn)();
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapCommandRange(int first, int last, void (C::*fn)(int)) {
    return {EntryKind::CommandRange, 0, 0, first, last, [fn](Window& w, Dispatch& d) {
                (static_cast<C&>(w).*fn)(d.id);
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapControl(int code, int id, void (C::*fn)()) {
    return {EntryKind::Control, 0, code, id, id, [fn](Window& w, Dispatch&) {
                (static_cast<C&>(w).*fn)();
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapControlRange(int code, int first, int last, void (C::*fn)(int)) {
    return {EntryKind::ControlRange, 0, code, first, last, [fn](Window& w, Dispatch& d) {
                (static_cast<C&>(w).*fn)(d.id);
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapNotify(int code, int id, void (C::*fn)(NotifyHeader&, LResult&)) {
    return {EntryKind::Notify, 0, code, id, id, [fn](Window& w, Dispatch& d) {
                LResult r = 0;
                (static_cast<C&>(w).*fn)(*d.header, r);
                return r;
            }};
}
template <class C>
MessageEntry MapNotifyRange(int code, int first, int last, void (C::*fn)(int, NotifyHeader&, LResult&)) {
    return {EntryKind::NotifyRange, 0, code, first, last, [fn](Window& w, Dispatch& d) {
                LResult r = 0;
                (static_cast<C&>(w).*fn)(d.id, *d.header, r);
                return r;
            }};
}
// The control handles the notice; the parent never sees it.
template <class C>
MessageEntry MapReflect(int code, void (C::*fn)()) {
    return {EntryKind::Reflect, 0, code, 0, 0, [fn](Window& w, Dispatch&) {
                (static_cast<C&>(w).*fn)();
                return LResult{0};
            }};
}
// The control looks first; returning false passes the notice on to the parent.
template <class C>
MessageEntry MapReflect(int code, bool (C::*fn)()) {
    return {EntryKind::Reflect, 0, code, 0, 0, [fn](Window& w, Dispatch& d) {
                d.handled = (static_cast<C&>(w).*fn)();
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapReflectNotify(int code, void (C::*fn)(NotifyHeader&, LResult&)) {
    return {EntryKind::ReflectNotify, 0, code, 0, 0, [fn](Window& w, Dispatch& d) {
                LResult r = 0;
                (static_cast<C&>(w).*fn)(*d.header, r);
                return r;
            }};
}
template <class C>
MessageEntry MapReflectNotify(int code, bool (C::*fn)(NotifyHeader&, LResult&)) {
    return {EntryKind::ReflectNotify, 0, code, 0, 0, [fn](Window& w, Dispatch& d) {
                LResult r = 0;
                d.handled = (static_cast<C&>(w).*fn)(*d.header, r);
                return r;
            }};
}
template <class C>
MessageEntry MapUpdate(int id, void (C::*fn)(CommandState&)) {
    return {EntryKind::Update, 0, 0, id, id, [fn](Window& w, Dispatch& d) {
                (static_cast<C&>(w).*fn)(*d.state);
                return LResult{0};
            }};
}
template <class C>
MessageEntry MapUpdateRange(int first, int last, void (C::*fn)(CommandState&)) {
    return {EntryKind::UpdateRange, 0, 0, first, last, [fn](Window& w, Dispatch& d) {
                (static_cast<C&>(w).*fn)(*d.state);
                return LResult{0};
            }};
}

}  // namespace vorla::win
