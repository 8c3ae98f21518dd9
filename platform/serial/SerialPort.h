#pragma once
// A serial device opened for one exchange: exclusive, raw, 9600 baud 8N1.
// Every call reports failure with the system's error number (errno).
#include <memory>
#include <string>

struct termios;

namespace vorla::platform::serial {

class SerialPort {
  public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device for reading and writing. Another holder of the
    // device (an advisory lock or the terminal's exclusive mode) makes this fail
    // with EBUSY/EWOULDBLOCK. 0 or the errno.
    int Open(const std::string& device);
    // Reads the line settings; then writes them back as 9600 baud, 8 data bits,
    // no parity, one stop bit, raw. 0 or the errno.
    int ReadState();
    int SetState();
    // Writes all bytes; 0 or the errno.
    int Write(const std::string& bytes);
    // Waits up to `timeoutMs` for input. 1 input waiting, 0 time-out, or a
    // negative errno.
    int WaitForInput(int timeoutMs);
    // Reads up to `count` bytes, giving up `timeoutMs` after the last one;
    // what arrived is kept in `into`. 0 when all came, 1 on time-out, else the errno.
    int Read(std::string& into, std::size_t count, int timeoutMs);
    // 0 or the errno; closing a port that is not open does nothing.
    int Close();

    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    std::unique_ptr<::termios> state_;  // as ReadState found the line
};

}  // namespace vorla::platform::serial
