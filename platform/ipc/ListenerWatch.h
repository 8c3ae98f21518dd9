#pragma once
// Serves a RequestListener from the program's event loop: whenever a request
// waits, the loop hands it to the listener, so requests are answered while
// the program sits idle in its message loop.
#include <memory>

namespace vorla::platform::ipc {

class RequestListener;

class ListenerWatch {
  public:
    // The listener must outlive the watch. Needs the toolkit's application object.
    explicit ListenerWatch(RequestListener& listener);
    ~ListenerWatch();
    ListenerWatch(const ListenerWatch&) = delete;
    ListenerWatch& operator=(const ListenerWatch&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorla::platform::ipc
