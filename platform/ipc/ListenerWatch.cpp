/*
 * Ties the listener's socket to the Qt event loop: when the socket turns readable, the notifier's
 * signal calls ServePending(0), which takes the waiting connections in the same thread.
 */
#include "platform/ipc/ListenerWatch.h"

#include <QObject>
#include <QSocketNotifier>

#include "platform/ipc/ProgramChannel.h"

namespace vorla::platform::ipc {

struct ListenerWatch::Impl {
    explicit Impl(RequestListener& listener) : notifier(listener.NativeHandle(), QSocketNotifier::Read) {
        QObject::connect(&notifier, &QSocketNotifier::activated, [&listener] { listener.ServePending(0); });
    }
    QSocketNotifier notifier;
};

ListenerWatch::ListenerWatch(RequestListener& listener) : impl_(std::make_unique<Impl>(listener)) {}

ListenerWatch::~ListenerWatch() = default;

}  // namespace vorla::platform::ipc
