#pragma once
// The serial-port device that magnetizes or demagnetizes an item's security
// strip, with a treatment of its own for magnetic media. The desk calls one
// treatment after a stored loan or return; a failing device never undoes it.
//
// Settings, program ini [MagneticMedia966]: Port (one character, the COM
// number; "0" or not a digit: no device), NeedResponse ("Y": wait for the
// device's answer), MagnetizeSequence, DemagnetizeSequence,
// MagneticMediaSequence (1 to 10 characters each). COMn is the device named by
// vorlacom.ini [SerialPorts] COM<n>, by default /dev/ttyS<n-1>.
#include <string>

namespace vorla::devices {

class MagneticMediaPort {
  public:
    MagneticMediaPort();

    void Magnetize() { Treat(magnetize_); }
    void Demagnetize() { Treat(demagnetize_); }
    void SendMagneticMediaSequence() { Treat(magneticMedia_); }

    // The names the desks of the circulation client use.
    void SendMagnetize() { Magnetize(); }
    void SendDemagnetize() { Demagnetize(); }
    void SendMagneticMedia() { SendMagneticMediaSequence(); }

    int Port() const { return port_; }
    // The device's last answer (up to 5 bytes); nothing interprets it.
    const std::string& Answer() const { return answer_; }

    // How long a device that should answer is waited for.
    static constexpr int kAnswerTimeoutMs = 3000;

  private:
    void Treat(const std::string& sequence);

    int port_ = 0;
    bool needResponse_ = false;
    std::string magnetize_, demagnetize_, magneticMedia_;
    std::string device_;
    std::string answer_;
};

// The name under which the circulation desks know the device.
using MagneticMediaActivator = MagneticMediaPort;

}  // namespace vorla::devices
