#pragma once
// Requests between the running programs of one user.
//
// Every program that can be asked something owns one RequestListener, named
// after its main window class; other programs find it by that class alone and
// send it a request code and, optionally, a text of at most 999 characters
// (the 1000-byte block "VorlaDdeMessage"). The receiver may rewrite the text;
// the sender gets the rewritten text back with the result.
//
// The channel is a folder private to the user (0700) holding one Unix socket
// per running program. Each request travels on its own connection with its own
// copy of the text, so concurrent requests to one program queue up instead of
// overwriting each other, and every connection's peer must be the same user.
//
// Threading: everything runs on the caller's thread. A sender that waits for
// its answer keeps serving the requests sent to its own listener, so two
// programs that ask each other at the same time both get their answers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vorla::platform::ipc {

// The window message a request stands for on the target's main window.
inline constexpr unsigned kClientRequestMessage = 0x464;
// The text block of one request: a NUL-terminated text of at most 999 characters.
inline constexpr const char* kRequestTextName = "VorlaDdeMessage";
inline constexpr std::size_t kRequestTextSize = 1000;
inline constexpr std::size_t kRequestTextMax = kRequestTextSize - 1;

// The folder of the channel. An explicit folder (tests, and programs they
// start) wins; otherwise $XDG_RUNTIME_DIR/vorla, or a folder of the user below
// the temporary directory. The folder is created 0700 when missing; one that
// another user owns, or that others may read, is refused (empty result).
void SetChannelDirectory(std::string directory);
std::string ChannelDirectory();

// A window class may name a socket: not empty, at most 100 characters, no
// "/" and no control characters, not "." or "..".
bool IsValidWindowClass(std::string_view windowClass);

// Only a peer of our own user id may send us requests or answer ours.
bool IsPeerAllowed(std::uint32_t peerUid);
std::uint32_t OwnUserId();

// A running program's main window, as far as other programs can see it.
struct ProgramWindow {
    std::string windowClass;
};

// The running program whose main window has this class, if any.
std::optional<ProgramWindow> FindProgramWindow(std::string_view windowClass);

// The class of this process's own main window (its listener), or empty.
std::string OwnWindowClass();

enum class SendStatus {
    Answered,             // result holds the receiver's answer
    ClosedWithoutAnswer,  // the receiver ended while handling it (request "close")
    NotRunning,           // no program of that class runs, or its peer is refused
    ChannelError,         // the request could not be passed (text too long, I/O failure)
    TimedOut,             // no answer within the wait
};

struct SendResult {
    SendStatus status = SendStatus::NotRunning;
    int result = 0;
};

inline constexpr int kDefaultAnswerWaitMs = 30000;

// Sends `code` to the program of `windowClass` and waits for its answer at most
// `waitMs`. With a text, the text travels and is replaced by the text the
// receiver leaves (at most 999 characters). A text longer than that is refused.
SendResult SendRequest(std::string_view windowClass, int code, std::string* text,
                       int waitMs = kDefaultAnswerWaitMs);

// Extra work to do while a sender waits (the window layer dispatches its
// messages here). The own listener is served in any case.
void SetWaitPump(std::function<void()> pump);

// Waits about `ms` milliseconds while serving the own listener and the pump.
void WaitServing(int ms);

class RequestListener {
  public:
    // Handles one request: `text` is null when no text travels; the handler may
    // rewrite it. The return value is the answer.
    using Handler = std::function<int(int code, std::string* text)>;

    enum class Status { Listening, AlreadyRunning, ChannelUnavailable };
    struct Created {
        Status status = Status::ChannelUnavailable;
        std::unique_ptr<RequestListener> listener;
    };

    // Starts listening under `windowClass`. One process per class: a second
    // one gets AlreadyRunning. The listener becomes the process's own one.
    static Created Create(std::string windowClass, Handler handler);

    ~RequestListener();
    RequestListener(const RequestListener&) = delete;
    RequestListener& operator=(const RequestListener&) = delete;

    const std::string& WindowClass() const { return windowClass_; }
    // Readable when a request waits; for the event loop to watch.
    int NativeHandle() const { return socket_; }

    // Handles the requests waiting now, after waiting at most `waitMs` for the
    // first one; returns how many were handled.
    int ServePending(int waitMs = 0);

  private:
    RequestListener(std::string windowClass, Handler handler, int socket, int lock, std::string path);
    bool ServeConnection(int connection);

    std::string windowClass_;
    Handler handler_;
    int socket_ = -1;
    int lock_ = -1;
    std::string path_;
};

}  // namespace vorla::platform::ipc
