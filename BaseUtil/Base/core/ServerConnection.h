#pragma once
// One request image to a server and its reply back: a 100-byte client header
// in front, compression then encryption by the configured modes, one frame out
// and one frame back on a socket of the SocketTable, and the reverse on the
// reply. While it waits the connection keeps the user interface alive through
// the main window's wait pump and stops when the user cancels.
//
// Frame: version tag (6, left-aligned), payload length (6 digits), payload.
// Everything runs on the user-interface thread; a call started from the wait
// pump while the global connection is busy runs on a temporary connection.
//
// Reconnecting. Servers, firewalls and idle limits close kept-open connections
// at any moment, also just after the idle check found the socket quiet or
// while the request is being written. An exchange therefore sends its request
// once more, on a new connection, when
//   - the request frame did not go out whole (the socket failed before or
//     while writing): the server cannot have acted on a partial frame, so this
//     holds for every request;
//   - the whole frame went out and the connection ended (end of stream or
//     reset) before any byte of the reply came back, and the request only
//     reads (RequestEffect::OnlyReads): whether the server acted on it is
//     unknown, which is harmless for a read and not for a change, so a
//     request that may change something is then reported as -7 and never
//     sent twice.
// A request whose reply had started is never sent again, and no request is
// sent more than twice. Cancels, version mismatches and failed connects are
// reported at once.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"
#include "core/TransportStatus.h"

namespace vorla::win {
class Window;
}

namespace vorla {

// The main window's handling of the wait message 0x468: dispatch the waiting
// window messages, then the idle processing. Empty when there is no window.
using WaitPump = std::function<void()>;
inline constexpr unsigned kServerWaitMessage = 0x468;
// The pump of a main window: message 0x468 (wParam 0, lParam 0) sent to it
// synchronously, so its own handler dispatches and idles. The window need not
// exist yet (the main frame makes its connection before its window); until it
// does, nothing is sent. Empty for no window. The window must outlive the
// connection, as the main frame does.
WaitPump MainWindowWaitPump(win::Window* mainWindow);

inline constexpr std::size_t kClientHeaderSize = 100;
inline constexpr std::size_t kReplyHeaderSize = 100;
inline constexpr std::size_t kTransportBufferSize = 100012;
inline constexpr std::size_t kMaxFramePayload = 100000;
inline constexpr std::size_t kVersionTagSize = 6;
inline constexpr std::size_t kTransferPiece = 2000;
inline constexpr int kWaitCycleMilliseconds = 100;

// What the transport takes from the settings at its creation.
struct TransportSettings {
    int compression = 3;
    int encryption = 0;
    std::string desKeyText;  // empty: the all-zero key
    MessageScrambler scrambler = MessageScrambler();  // modes 1 and 5
};
// vorlacom.ini [Main] Compression and Encryption and the key of des_key.dat.
TransportSettings ReadTransportSettings();
// [Main] Compression, first character: "1", "Y", "y" mode 1, "2" 2, "3" 3, else 0.
int CompressionModeFromSetting(std::string_view text);
// [Main] Encryption: its decimal value.
int EncryptionModeFromSetting(std::string_view text);

// The session values every client header and frame carry.
struct ClientHeaderValues {
    std::string stationId;
    std::string profileName;
    std::string programCode;
    std::string clientVersion;  // the frame's version tag
    bool overrideLogin = false;
};
ClientHeaderValues CurrentClientHeaderValues();

// ReceiveFrame: the connection ended before the first byte of the reply.
inline constexpr int kNoReplyByte = -3;

class ServerConnection {
public:
    explicit ServerConnection(WaitPump mainWindow);
    ServerConnection(WaitPump mainWindow, TransportSettings settings);
    virtual ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // length: in the request length, out the reply length; buffer: in the
    // request image, out the reply image. On any failure the buffer and
    // length keep the request.
    void Exchange(const std::string& server, int& length, std::string& buffer, int& status,
                  RequestEffect effect = RequestEffect::MayChange);
    // Connects, sends one frame with the payload, receives one frame into it.
    // After a failure it notes whether the resend rule above allows a second
    // attempt, which Exchange then makes.
    void SendReceive(const std::string& server, std::string& payload, int& status,
                     RequestEffect effect = RequestEffect::MayChange);
    // 1 when every byte went out, else what SendBytes returned.
    int SendFrame(int socket, const std::string& payload);
    // 1 for a complete frame, -2 for another version tag, kNoReplyByte when the
    // connection ended before the reply's first byte, else the short count
    // (0 cancelled, -1 failed, also for a length that is not six digits or
    // announces more than a frame may hold: nothing of it is read).
    int ReceiveFrame(int socket, std::string& payload);
    // The wait loop: count transferred, 0 when the user cancelled, -1 on error.
    // Virtual so that the frame and reply decoding can be driven from a buffer.
    virtual long SendBytes(int socket, const char* data, long count);
    virtual long ReceiveBytes(int socket, char* data, long count);
    // A received frame's payload to the reply image: decrypted, unpacked, its
    // 100-byte reply header cut off into the status texts. False when it does
    // not decode (buffer and status texts then untouched).
    bool DecodeReply(std::string_view payload, std::string_view host, std::string& buffer);

    // The 100-byte client header for the current session values.
    std::string BuildClientHeader();

    bool IsBusy() const { return busy_; }
    const std::string& FirstStatusText() const { return statusText1_; }
    const std::string& SecondStatusText() const { return statusText2_; }
    int EncryptionMode() const { return encryption_; }
    bool IsKerberos() const { return kerberos_; }
    int CompressionMode() const { return compression_; }
    const std::string& SessionId() const { return sessionId_; }
    const WaitPump& MainWindow() const { return mainWindow_; }

private:
    void FillIdentity();

    bool busy_ = false;
    std::string statusText1_;  // up to 20
    std::string statusText2_;  // up to 50
    int encryption_ = 0;
    bool kerberos_ = false;
    std::string hostAddress_;  // 12 digits
    std::string sessionId_;    // 36
    std::string userName_;     // up to 51
    WaitPump mainWindow_;
    int compression_ = 0;
    PacketCompressor compressor_;
    std::string desKeyText_;
    PacketCipher cipher_;
    std::string versionText_;  // of the exchange under way
    int replySlot_ = -1;       // slot whose socket brought the last complete reply
    bool maySendAgain_ = false;  // the last SendReceive failed where a resend is safe
};

void CreateServerConnection(WaitPump mainWindow);
void DestroyServerConnection();
// The global connection; null before CreateServerConnection.
ServerConnection* GlobalServerConnection();
// Runs one exchange on the global connection, or on a temporary one for the
// same main window when the global one is busy.
void TransportCall(const std::string& server, int& length, std::string& buffer, int& status,
                   RequestEffect effect = RequestEffect::MayChange);
// The two status texts of the reply of the exchange just made.
void GetReplyStatusTexts(std::string& first, std::string& second);
int GetEncryptionMode();
bool IsKerberosEncryption();
// Ends every wait under way with kCancelled.
void CancelServerWait();

std::string GetHostAddressText();
std::string GetSessionUuid();
std::string GetWindowsUserName();
int GetWindowsVersionCode();

}  // namespace vorla
