// The magnetic media activator over a pseudo-terminal: the test plays the
// device on the master side; COM3 is mapped to the slave.
#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "devices/DevicesFixture.h"
#include "devices/MagneticMediaPort.h"

namespace vorla::devices {
namespace {

// Holds both ends of the pseudo-terminal for the length of a test. The slave stays open here even
// when the device closes its own handle: otherwise reads on the master would fail on Linux, and
// the line settings could not be looked at afterwards.
class MagneticMediaPortTest : public vorla::test::DevicesFixture {
  protected:
    // The base comes first, because the settings are written into the surroundings it builds. COM3
    // is mapped to the slave's path and Port "3" selects it, so a test that wants another port or
    // path overrides these before it makes its device.
    void SetUp() override {
        DevicesFixture::SetUp();
        char name[256] = {};
        ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
        slaveName_ = name;
        CommonSetting("SerialPorts", "COM3", slaveName_);
        ProgramSetting("MagneticMedia966", "Port", "3");
    }
    void TearDown() override {
        close(master_);
        close(slave_);
        DevicesFixture::TearDown();
    }
    // What the device received so far (without waiting).
    std::string Received() {
        // The master is switched to non-blocking just for this loop, which ends when read finds
        // nothing more. The old flags are put back because the answering thread of another test
        // relies on a blocking read. Reading also drains the bytes, so the next call returns only
        // what was sent since.
        std::string bytes;
        const int flags = fcntl(master_, F_GETFL);
        fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        char buffer[64];
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        fcntl(master_, F_SETFL, flags);
        return bytes;
    }
    int master_ = -1, slave_ = -1;
    std::string slaveName_;
};

// Zero, empty, a letter and a two-digit number all come out as port 0. With port 0 the three sends
// are silent: no bytes and no message box.
TEST_F(MagneticMediaPortTest, NoDeviceUnlessPortNamesOne) {
    for (const char* port : {"0", "", "A", "12"}) {
        SCOPED_TRACE(port);
        ProgramSetting("MagneticMedia966", "Port", port);
        MagneticMediaPort device;
        EXPECT_EQ(device.Port(), 0);
        device.Magnetize();
        device.Demagnetize();
        device.SendMagneticMediaSequence();
        EXPECT_EQ(Received(), "");
        EXPECT_TRUE(Boxes().empty());
    }
}

// The second sequence has eleven characters and is replaced whole by the default "RRR", not cut to
// fit. The first, "M1", is short enough and is sent as it stands.
TEST_F(MagneticMediaPortTest, EachTreatmentSendsExactlyItsSequenceAt9600Baud8N1) {
    ProgramSetting("MagneticMedia966", "MagnetizeSequence", "M1");
    ProgramSetting("MagneticMedia966", "DemagnetizeSequence", "01234567890");  // too long: the default
    MagneticMediaPort device;
    device.Magnetize();
    EXPECT_EQ(Received(), "M1");
    device.Demagnetize();
    EXPECT_EQ(Received(), "RRR");
    device.SendMagneticMedia();
    EXPECT_EQ(Received(), "SSS");
    EXPECT_TRUE(Boxes().empty());

    // Line settings belong to the terminal, not to one handle, so the fixture's slave shows what
    // the device set through its own. CS8 with neither PARENB nor CSTOPB is eight data bits, no
    // parity, one stop bit.
    termios t{};
    ASSERT_EQ(tcgetattr(slave_, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(cfgetispeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
}

// Magnetize waits for the answer on the calling thread, so the device's side has to run on
// another.
TEST_F(MagneticMediaPortTest, TheDevicesFiveByteAnswerIsRead) {
    ProgramSetting("MagneticMedia966", "NeedResponse", "Y");
    MagneticMediaPort device;
    // The device answers once it got the sequence.
    std::thread answer([&] {
        char buffer[3];
        std::size_t got = 0;
        // A read may return fewer bytes than asked for, so the loop goes on until the three bytes
        // of the default sequence are in. Ten bytes are then sent back, of which the reader keeps
        // five.
        while (got < 3) {
            const ssize_t n = read(master_, buffer + got, 3 - got);
            if (n <= 0)
                return;
            got += static_cast<std::size_t>(n);
        }
        (void)!write(master_, "OK123extra", 10);
    });
    device.Magnetize();
    // The join comes before the checks, so that the thread is gone even if one of them fails.
    answer.join();
    EXPECT_EQ(device.Answer(), "OK123");
    EXPECT_TRUE(Boxes().empty());
}

// A lower-case "y" asks for an answer too. The sequence is still sent in full; only the missing
// answer is reported, in one box.
TEST_F(MagneticMediaPortTest, ASilentDeviceEndsWithinTheBound) {
    ProgramSetting("MagneticMedia966", "NeedResponse", "y");
    MagneticMediaPort device;
    device.Demagnetize();
    EXPECT_EQ(Received(), "RRR");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"No answer from the device."}));
}

TEST_F(MagneticMediaPortTest, AShortAnswerIsKeptWhenTheDeviceFallsSilent) {
    ProgramSetting("MagneticMedia966", "NeedResponse", "Y");
    MagneticMediaPort device;
    // Two bytes of the five are already waiting when the device is asked.
    ASSERT_EQ(write(master_, "OK", 2), 2);
    // The two early bytes must survive the opening of the port and the sending: they are kept as
    // the answer although the message says none came.
    device.Magnetize();
    EXPECT_EQ(device.Answer(), "OK");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"No answer from the device."}));
}

TEST_F(MagneticMediaPortTest, APortHeldElsewhereIsReportedAndTriedAgainLater) {
    // flock works between separate openings of a file even within one process, so this handle
    // stands for another program. The device's own attempt fails with EWOULDBLOCK, and the message
    // carries that number.
    const int holder = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    MagneticMediaPort device;
    device.Magnetize();
    EXPECT_EQ(Received(), "");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"CreateFile failed with error " +
                                                 std::to_string(EWOULDBLOCK) + "."}));
    // Closing the holder's one handle gives up the lock. The same device object then opens the
    // port on its next use, so a failed opening must not be remembered as final.
    close(holder);
    device.Magnetize();
    EXPECT_EQ(Received(), "DDD");
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(MagneticMediaPortTest, AMissingDeviceIsReportedWithItsErrno) {
    // Replaces the fixture's mapping with a path that does not exist in the test's folder, which
    // makes the opening fail with ENOENT.
    CommonSetting("SerialPorts", "COM3", (dir.path() / "no-such-tty").string());
    MagneticMediaPort device;
    device.Magnetize();
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{"CreateFile failed with error " + std::to_string(ENOENT) + "."}));
}

}  // namespace
}  // namespace vorla::devices
