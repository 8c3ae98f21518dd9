/*
 * Sends one configured character sequence to a serial device and, where the settings ask for it,
 * waits for a short answer. The constructor reads all settings once, so a changed ini takes effect
 * with the next object. Treat then opens, sets up, writes to and closes the port within a single
 * call; a failure ends in a message box and is not returned to the caller.
 */
#include "devices/MagneticMediaPort.h"

#include <cstdio>

#include "core/ClientSettings.h"
#include "platform/serial/SerialPort.h"
#include "platform/win/MessageBox.h"

namespace vorla::devices {
namespace {

constexpr std::string_view kSection = "MagneticMedia966";

// A sequence of 1 to 10 characters from the profile side, then the
// installation side; a value of another length counts as absent.
std::string ReadSequence(std::string_view key, std::string_view fallback) {
    // A profile value that is too long does not end the search: the installation side is still
    // asked before the fallback is used.
    for (int place : {1, 3}) {
        std::string value;
        if (ReadIniValue(place, kSection, key, value, 64, 1, 0) == 1 && value.size() <= 10)
            return value;
    }
    return std::string(fallback);
}

void ShowFailure(const char* format, int error) {
    char text[128];
    std::snprintf(text, sizeof text, format, error);
    win::MessageBox(nullptr, text, "", win::mb::Ok);
}

}  // namespace

MagneticMediaPort::MagneticMediaPort() {
    std::string value;
    ReadProgramSetting(kSection, "Port", "0", value, 16, 1, 1);
    // Just a single digit names a port, so "3" gives 3, while "12" or "x" gives 0, which turns
    // every treatment into a no-op.
    port_ = value.size() == 1 && value[0] >= '0' && value[0] <= '9' ? value[0] - '0' : 0;
    ReadProgramSetting(kSection, "NeedResponse", "N", value, 16, 1, 1);
    needResponse_ = value == "Y" || value == "y";
    magnetize_ = ReadSequence("MagnetizeSequence", "DDD");
    demagnetize_ = ReadSequence("DemagnetizeSequence", "RRR");
    magneticMedia_ = ReadSequence("MagneticMediaSequence", "SSS");
    if (port_ != 0) {
        const std::string key = "COM" + std::to_string(port_);
        ReadCommonSetting("SerialPorts", key, "/dev/ttyS" + std::to_string(port_ - 1), device_, 1024, 1, 0);
    }
}

void MagneticMediaPort::Treat(const std::string& sequence) {
    if (port_ == 0)
        return;
    // Cleared before the port is opened, so that after a failed treatment Answer() does not show
    // the answer of an earlier one.
    answer_.clear();

    platform::serial::SerialPort port;
    // Each failing step closes the port and shows its text.
    auto fail = [&](const char* format, int error) {
        port.Close();
        ShowFailure(format, error);
    };
    // Shown without the fail helper, because there is no open port to close yet.
    if (int e = port.Open(device_); e != 0)
        return ShowFailure("CreateFile failed with error %d.", e);
    if (int e = port.ReadState(); e != 0)
        return fail("GetCommState failed with error %d.", e);
    if (int e = port.SetState(); e != 0)
        return fail("SetCommState failed with error %d.", e);
    if (int e = port.Write(sequence); e != 0)
        return fail("WriteFile failed with error %d.", e);

    if (needResponse_) {
        // A silent device must not hold the desk: the first character and the
        // rest of the answer are each waited for a bounded time.
        const int ready = port.WaitForInput(kAnswerTimeoutMs);
        // A negative result carries the error number with its sign turned, zero means that the
        // time ran out, and a positive one that input has arrived.
        if (ready < 0)
            return fail("WaitCommEvent failed with error %d.", -ready);
        if (ready == 0) {
            port.Close();
            win::MessageBox(nullptr, "No answer from the device.", "", win::mb::Ok);
            return;
        }
        const int e = port.Read(answer_, 5, kAnswerTimeoutMs);
        // Here 1 stands for an answer that did not come in time and gets the same text as a silent
        // device; other non-zero values are reported as error numbers.
        if (e == 1) {
            port.Close();
            win::MessageBox(nullptr, "No answer from the device.", "", win::mb::Ok);
            return;
        }
        if (e != 0)
            return fail("ReadFile failed with error %d.", e);
    }
    if (int e = port.Close(); e != 0)
        ShowFailure("CloseHandle failed with error %d.", e);
}

}  // namespace vorla::devices
