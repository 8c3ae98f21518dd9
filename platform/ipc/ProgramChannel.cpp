/*
 * Carries requests between processes over Unix stream sockets, one connection per request.
 * SendRequest connects, writes a frame and reads the answer under a deadline; on the other side
 * ServePending accepts connections, and ServeConnection reads the frame, runs the handler and
 * writes the answer. While a sender waits, ReadExact calls ServeOwnWhileWaiting between short
 * waits, so a handler of this process can run inside its own SendRequest. The listener pointer,
 * the pump and the channel folder are globals without a lock, so calls must stay on one thread.
 */
#include "platform/ipc/ProgramChannel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/fs/TempFile.h"

// Both ends of a connection are programs of this suite on one machine, so the
// frames use native byte order. A request: magic, code, text length (-1 when
// no text travels), text bytes. An answer: magic, result, text length, text.

namespace vorla::platform::ipc {
namespace {

constexpr std::uint32_t kRequestMagic = 0x31515256;  // "VRQ1"
constexpr std::uint32_t kAnswerMagic = 0x31415256;   // "VRA1"
constexpr int kRequestReadMs = 2000;                 // a sender writes its request at once
// The longest single wait while other work has to be kept going; with 50 ms left, the waits are
// about 20, 20 and 10 ms.
constexpr int kWaitSliceMs = 20;

// Sent as raw memory: three fields of 4 bytes, 12 in all, with no padding. Programs built with
// different layouts would misread each other's frames.
struct FrameHead {
    std::uint32_t magic;
    std::int32_t value;
    std::int32_t textLength;
};

std::string g_channelDirectory;
// Not an owner. Create sets it, and the listener's destructor clears it if it still points to that
// listener.
RequestListener* g_ownListener = nullptr;
std::function<void()> g_waitPump;

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as a wait without end.
int MsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Owns one descriptor and closes it at the end of the scope; -1 stands for none. release hands the
// descriptor on without closing it.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

// Also true after a hang-up or socket error, which poll reports unasked; the following recv or
// accept then finds out which. With fd -1 poll ignores the entry and merely sleeps for the given
// time.
bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int n = ::poll(&p, 1, ms);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0;
    }
}

enum class ReadOutcome { Done, Eof, Failed };

// Reads exactly `size` bytes before `deadline`; `serve` runs between waits.
ReadOutcome ReadExact(int fd, void* buffer, std::size_t size, Clock::time_point deadline,
                      const std::function<void()>& serve) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        int left = MsLeft(deadline);
        if (!WaitReadable(fd, serve ? std::min(left, kWaitSliceMs) : left)) {
            // The time left was taken before the wait, so 0 means that a last poll without waiting
            // found nothing. Bytes that have already arrived are still read after the deadline.
            if (left == 0)
                return ReadOutcome::Failed;
            if (serve)
                serve();
            continue;
        }
        ssize_t n = ::recv(fd, out + done, size - done, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return ReadOutcome::Failed;
        // Eof means the peer closed before the first byte; a close after, say, 5 of 12 bytes is
        // Failed. SendRequest relies on this difference to report ClosedWithoutAnswer.
        if (n == 0)
            return done == 0 ? ReadOutcome::Eof : ReadOutcome::Failed;
        done += static_cast<std::size_t>(n);
    }
    return ReadOutcome::Done;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* in = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a peer that has closed its end would raise SIGPIPE,
        // which by default ends the process; with it, send just returns an error.
        ssize_t n = ::send(fd, in, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        in += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteFrame(int fd, std::uint32_t magic, int value, const std::string* text) {
    // A null text is sent as length -1 and an empty one as 0, so the receiver can tell them apart.
    // The text "abc" makes a frame of 12 + 3 = 15 bytes.
    FrameHead head{magic, value, text ? static_cast<std::int32_t>(text->size()) : -1};
    std::string frame(reinterpret_cast<const char*>(&head), sizeof head);
    if (text)
        frame += *text;
    return WriteAll(fd, frame.data(), frame.size());
}

// The kernel supplies these credentials, so they do not depend on anything the peer sends. Both
// ends check: the sender after connecting, the listener before reading.
bool PeerOfSocketAllowed(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred)
        return false;
    return IsPeerAllowed(static_cast<std::uint32_t>(cred.uid));
}

// The text as the 1000-byte block would hold it: up to its first NUL, at most 999 characters.
void BoundText(std::string& text) {
    auto nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    if (text.size() > kRequestTextMax)
        text.resize(kRequestTextMax);
}

std::string SocketPath(const std::string& directory, std::string_view windowClass) {
    std::string path = directory + "/" + std::string(windowClass);
    // The name must leave room for the closing NUL: with the 108 bytes of sun_path on Linux, 107
    // characters still fit. The empty result makes FillAddress return false.
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return {};
    return path;
}

bool FillAddress(sockaddr_un& address, const std::string& path) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

enum class ConnectOutcome { Connected, NotRunning, Failed };

// Sets `out` only for Connected. A refused peer and every failed connect count as NotRunning, so a
// socket file left by an ended program looks the same as no file at all.
ConnectOutcome ConnectTo(std::string_view windowClass, Fd& out) {
    if (!IsValidWindowClass(windowClass))
        return ConnectOutcome::NotRunning;
    std::string directory = ChannelDirectory();
    if (directory.empty())
        return ConnectOutcome::Failed;
    sockaddr_un address;
    if (!FillAddress(address, SocketPath(directory, windowClass)))
        return ConnectOutcome::NotRunning;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0)
        return ConnectOutcome::Failed;
    int rc;
    do {
        rc = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return ConnectOutcome::NotRunning;
    if (!PeerOfSocketAllowed(fd.get()))
        return ConnectOutcome::NotRunning;
    out.reset(fd.release());
    return ConnectOutcome::Connected;
}

// Runs inside a waiting SendRequest, so handlers and the pump may be entered while an outer
// request is still unanswered, and may send requests themselves.
void ServeOwnWhileWaiting() {
    if (g_ownListener)
        g_ownListener->ServePending(0);
    if (g_waitPump)
        g_waitPump();
}

}  // namespace

void SetChannelDirectory(std::string directory) {
    g_channelDirectory = std::move(directory);
}

std::string ChannelDirectory() {
    std::string directory = g_channelDirectory;
    if (directory.empty()) {
        const char* runtime = ::getenv("XDG_RUNTIME_DIR");
        if (runtime && runtime[0] == '/') {
            directory = std::string(runtime) + "/vorla";
        } else {
            std::filesystem::path temp = SystemTempDirectory();
            directory = (temp / ("vorla-" + std::to_string(::geteuid()))).string();
        }
    }
    // An explicitly set folder passes the same check as a derived one, and the check is repeated
    // on every call rather than remembered.
    return PrivateDirectory(directory);
}

// The class becomes a file name inside the channel folder; a "/" or the name ".." would lead out
// of it.
bool IsValidWindowClass(std::string_view windowClass) {
    if (windowClass.empty() || windowClass.size() > 100 || windowClass == "." || windowClass == "..")
        return false;
    for (unsigned char c : windowClass) {
        if (c < 0x20 || c == 0x7f || c == '/')
            return false;
    }
    return true;
}

std::uint32_t OwnUserId() {
    return static_cast<std::uint32_t>(::geteuid());
}

bool IsPeerAllowed(std::uint32_t peerUid) {
    return peerUid == OwnUserId();
}

// Only connects and then closes. This shows that a socket is listening, not that the program is
// free to answer: a connection can wait in the queue while its owner is busy.
std::optional<ProgramWindow> FindProgramWindow(std::string_view windowClass) {
    Fd fd;
    if (ConnectTo(windowClass, fd) != ConnectOutcome::Connected)
        return std::nullopt;
    // The listener takes the probe for a connection without a request and drops it.
    return ProgramWindow{std::string(windowClass)};
}

std::string OwnWindowClass() {
    return g_ownListener ? g_ownListener->WindowClass() : std::string();
}

SendResult SendRequest(std::string_view windowClass, int code, std::string* text, int waitMs) {
    // The caller's text is cut at its first NUL even if sending fails later; otherwise it stays as
    // it was until a complete answer has arrived.
    if (text) {
        auto nul = text->find('\0');
        if (nul != std::string::npos)
            text->resize(nul);
        if (text->size() > kRequestTextMax)
            return {SendStatus::ChannelError, 0};
    }
    Fd fd;
    switch (ConnectTo(windowClass, fd)) {
        case ConnectOutcome::Connected:
            break;
        case ConnectOutcome::NotRunning:
            return {SendStatus::NotRunning, 0};
        case ConnectOutcome::Failed:
            return {SendStatus::ChannelError, 0};
    }
    if (!WriteFrame(fd.get(), kRequestMagic, code, text))
        return {SendStatus::NotRunning, 0};

    // The wait starts once the request is written and covers the answer's head and text together.
    // A negative wait counts as 0.
    auto deadline = Clock::now() + std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs);
    FrameHead head{};
    switch (ReadExact(fd.get(), &head, sizeof head, deadline, ServeOwnWhileWaiting)) {
        case ReadOutcome::Done:
            break;
        case ReadOutcome::Eof:
            return {SendStatus::ClosedWithoutAnswer, 0};
        case ReadOutcome::Failed:
            // ReadExact reports an expired wait and a broken connection alike as Failed; the time
            // left tells them apart.
            return {MsLeft(deadline) == 0 ? SendStatus::TimedOut : SendStatus::ChannelError, 0};
    }
    // An answer must carry a text exactly when the request did. With a text, these tests also
    // leave a length from 0 to 999, so the conversion to an unsigned size below cannot turn a
    // negative number into a huge one.
    if (head.magic != kAnswerMagic || head.textLength > static_cast<std::int32_t>(kRequestTextMax) ||
        (head.textLength >= 0) != (text != nullptr)) {
        return {SendStatus::ChannelError, 0};
    }
    if (text) {
        std::string answer(static_cast<std::size_t>(head.textLength), '\0');
        if (!answer.empty() && ReadExact(fd.get(), answer.data(), answer.size(), deadline,
                                         ServeOwnWhileWaiting) != ReadOutcome::Done) {
            return {SendStatus::ChannelError, 0};
        }
        BoundText(answer);
        *text = std::move(answer);
    }
    return {SendStatus::Answered, head.value};
}

void SetWaitPump(std::function<void()> pump) {
    g_waitPump = std::move(pump);
}

void WaitServing(int ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    // The body runs at least once, so even a wait of 0 ms serves what is pending and calls the
    // pump. Without a listener, WaitReadable(-1) serves as a plain sleep.
    do {
        int slice = std::min(MsLeft(deadline), kWaitSliceMs);
        if (g_ownListener) {
            g_ownListener->ServePending(slice);
        } else {
            WaitReadable(-1, slice);
        }
        if (g_waitPump)
            g_waitPump();
    } while (MsLeft(deadline) > 0);
}

RequestListener::Created RequestListener::Create(std::string windowClass, Handler handler) {
    if (!IsValidWindowClass(windowClass) || !handler)
        return {Status::ChannelUnavailable, nullptr};
    std::string directory = ChannelDirectory();
    if (directory.empty())
        return {Status::ChannelUnavailable, nullptr};
    std::string path = SocketPath(directory, windowClass);
    sockaddr_un address;
    if (!FillAddress(address, path))
        return {Status::ChannelUnavailable, nullptr};

    // The lock decides which process owns the class; it is never removed, so two
    // programs starting together cannot both take it.
    std::string lockPath = directory + "/" + windowClass + ".lock";
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock.get() < 0)
        return {Status::ChannelUnavailable, nullptr};
    // The lock belongs to the open descriptor, so the kernel drops it when the process ends,
    // however it ends, and a leftover lock file blocks nobody. It must be held before the unlink
    // below, which could otherwise remove the socket of a running program.
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        return {errno == EWOULDBLOCK ? Status::AlreadyRunning : Status::ChannelUnavailable, nullptr};
    }
    // A socket left by a program that ended without cleaning up.
    ::unlink(path.c_str());
    // Non-blocking so that accept4 in ServePending fails once the queue is empty, which ends its
    // loop instead of hanging the program.
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0)
        return {Status::ChannelUnavailable, nullptr};
    // bind creates the socket file, and its rights are narrowed before listen, so no connection
    // can be made while they are still wider.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), 128) != 0) {
        ::unlink(path.c_str());
        return {Status::ChannelUnavailable, nullptr};
    }
    // Both descriptors pass to the listener here; from now on its destructor closes them instead
    // of the two Fd objects.
    std::unique_ptr<RequestListener> listener(
        new RequestListener(std::move(windowClass), std::move(handler), fd.release(), lock.release(), path));
    g_ownListener = listener.get();
    return {Status::Listening, std::move(listener)};
}

RequestListener::RequestListener(std::string windowClass, Handler handler, int socket, int lock,
                                 std::string path)
    : windowClass_(std::move(windowClass)),
      handler_(std::move(handler)),
      socket_(socket),
      lock_(lock),
      path_(std::move(path)) {}

// The lock is closed last. If it went before the unlink, a new program could take the class and
// bind its socket, and this unlink would then remove that new socket.
RequestListener::~RequestListener() {
    if (g_ownListener == this)
        g_ownListener = nullptr;
    ::unlink(path_.c_str());
    ::close(socket_);
    ::close(lock_);
}

int RequestListener::ServePending(int waitMs) {
    int handled = 0;
    if (!WaitReadable(socket_, waitMs))
        return 0;
    for (;;) {
        int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR)
                continue;
            break;  // nothing more waiting
        }
        Fd owned(connection);
        // Probes, refused peers and malformed requests are closed like the others but not counted.
        if (ServeConnection(connection))
            ++handled;
    }
    return handled;
}

bool RequestListener::ServeConnection(int connection) {
    if (!PeerOfSocketAllowed(connection))
        return false;
    // Head and text share this one limit. No serve function is passed, so other requests wait
    // meanwhile, and a connection that stays silent is dropped after about two seconds.
    auto deadline = Clock::now() + std::chrono::milliseconds(kRequestReadMs);
    FrameHead head{};
    if (ReadExact(connection, &head, sizeof head, deadline, nullptr) != ReadOutcome::Done)
        return false;
    if (head.magic != kRequestMagic || head.textLength > static_cast<std::int32_t>(kRequestTextMax))
        return false;
    std::optional<std::string> text;
    // Any negative length counts as no text and gives the handler a null pointer; 0 gives it an
    // empty text it can fill.
    if (head.textLength >= 0) {
        text.emplace(static_cast<std::size_t>(head.textLength), '\0');
        if (!text->empty() &&
            ReadExact(connection, text->data(), text->size(), deadline, nullptr) != ReadOutcome::Done) {
            return false;
        }
        BoundText(*text);
    }
    // The handler works on this connection's own copy of the text. If it ends the process, the
    // connection closes unanswered and the sender sees ClosedWithoutAnswer.
    int result = handler_(head.value, text ? &*text : nullptr);
    // The handler may have made the text longer: 1200 characters are cut to 999 here, since
    // SendRequest rejects an answer above that length.
    if (text)
        BoundText(*text);
    // A sender that gave up has closed its end; the answer is then lost, not an error here.
    WriteFrame(connection, kAnswerMagic, result, text ? &*text : nullptr);
    return true;
}

}  // namespace vorla::platform::ipc
