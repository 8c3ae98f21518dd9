/*
 * Runs one exchange over a terminal device, with a single descriptor and the line settings as
 * shared state. The calls go Open, ReadState, SetState, then Write and Read, and Close ends it.
 * SetState builds on what ReadState stored and returns EBADF without it. Read leaves all waiting
 * to WaitForInput, since SetState makes the device's own reads return at once.
 */
#include "platform/serial/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <chrono>
#include <memory>

namespace vorla::platform::serial {

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() {
    Close();
}

int SerialPort::Open(const std::string& device) {
    // Reopening drops the earlier descriptor and its stored settings, so ReadState is needed
    // again.
    Close();
    // O_NOCTTY: a device never becomes our controlling terminal; O_NONBLOCK
    // only for the open (a modem line without carrier would block it).
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return error;
    }
    // Back to blocking mode, so Write waits for room in the output queue instead of failing with
    // EAGAIN.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    fd_ = fd;
    return 0;
}

int SerialPort::ReadState() {
    if (fd_ < 0)
        return EBADF;
    state_ = std::make_unique<termios>();
    return ::tcgetattr(fd_, state_.get()) == 0 ? 0 : errno;
}

int SerialPort::SetState() {
    if (fd_ < 0 || state_ == nullptr)
        return EBADF;
    // Changes a copy: state_ stays as ReadState found it.
    termios t = *state_;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines, CREAD turns the receiver on.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return ::tcsetattr(fd_, TCSANOW, &t) == 0 ? 0 : errno;
}

int SerialPort::Write(const std::string& bytes) {
    if (fd_ < 0)
        return EBADF;
    // A write may take only part of the bytes; the next pass goes on from there.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int SerialPort::WaitForInput(int timeoutMs) {
    if (fd_ < 0)
        return -EBADF;
    // A fixed end time keeps signals from lengthening the wait: interrupted after 300 of 1000 ms,
    // poll gets about 700.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        pollfd p{fd_, POLLIN, 0};
        const int n = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        if (n == 0)
            return 0;
        if (p.revents & POLLIN)
            return 1;
        // A hang-up or error on the line is a failed wait.
        return -EIO;
    }
}

int SerialPort::Read(std::string& into, std::size_t count, int timeoutMs) {
    if (fd_ < 0)
        return EBADF;
    // `count` is the wanted total size of `into`, earlier content included: with 4 bytes there and
    // a count of 24, it asks for 16, then 4. Each pass starts a fresh time-out.
    while (into.size() < count) {
        const int ready = WaitForInput(timeoutMs);
        if (ready == 0)
            return 1;
        if (ready < 0)
            return -ready;
        char buffer[16];
        const std::size_t want = std::min(count - into.size(), sizeof buffer);
        const ssize_t n = ::read(fd_, buffer, want);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return errno;
        }
        if (n == 0)
            return 1;
        into.append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

int SerialPort::Close() {
    state_.reset();
    if (fd_ < 0)
        return 0;
    const int fd = fd_;
    // Cleared before closing, so a failed close is not tried again on a descriptor number that may
    // be reused.
    fd_ = -1;
    ::ioctl(fd, TIOCNXCL);
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace vorla::platform::serial
