#include "core/ServerConnection.h"

#include <algorithm>
#include <cstdio>

#include "core/DigitField.h"
#include "core/SocketTable.h"
#include "platform/net/ClientIdentity.h"
#include "platform/net/Socket.h"
#include "platform/win/Window.h"

namespace vorla {

namespace net = vorla::platform::net;

namespace {

constexpr std::size_t kUserNameMax = 50;

std::unique_ptr<ServerConnection> g_connection;
// Status texts of the last exchange, whichever connection made it.
std::string g_lastStatusText1;
std::string g_lastStatusText2;

std::string TrimRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return std::string(text.substr(0, end));
}

std::string VersionTag(const std::string& version) {
    std::string tag = version.substr(0, kVersionTagSize);
    tag.resize(kVersionTagSize, ' ');
    return tag;
}

// Moves count bytes in pieces. The main window is pumped when the transfer starts and
// before every wait on the socket, so that the user interface stays alive and the
// user can cancel. A piece moves at once when the socket is ready; only when it is not
// does the wait (at most one wait cycle at a time) come in. Pieces that are there
// already follow one another without a pump between them: a reply of 50 pieces that
// has arrived whole is read without 50 turns of the event loop. Returns the count, 0
// on cancel, -1 on a socket failure.
template <typename Move>
long MoveBytes(const WaitPump& mainWindow, int socket, long count,
               net::WaitResult (*wait)(net::SocketHandle, int), Move move) {
    SetCancelFlag(kTransportAppName, 0);
    if (count <= 0) return 0;
    long done = 0;
    bool pumped = false;  // since the last wait
    const auto pump = [&] {
        if (mainWindow) mainWindow();
        pumped = true;
    };
    pump();
    while (done < count) {
        if (IsCancelled(kTransportAppName)) return 0;
        const long piece = std::min<long>(static_cast<long>(kTransferPiece), count - done);
        const long moved = move(done, piece, done + piece < count);
        if (moved == net::kWouldBlock) {
            if (!pumped) {
                pump();
                if (IsCancelled(kTransportAppName)) return 0;
            }
            pumped = false;
            switch (wait(socket, kWaitCycleMilliseconds)) {
                case net::WaitResult::Failed:
                    return -1;
                case net::WaitResult::TimedOut:
                case net::WaitResult::Ready:
                    continue;
            }
        }
        if (moved <= 0) return -1;
        done += moved;
    }
    return done;
}

}  // namespace

WaitPump MainWindowWaitPump(win::Window* mainWindow) {
    if (mainWindow == nullptr) return {};
    return [mainWindow] { mainWindow->Send(kServerWaitMessage, 0, 0); };
}

int CompressionModeFromSetting(std::string_view text) {
    if (text.empty()) return 0;
    switch (text[0]) {
        case '1':
        case 'Y':
        case 'y':
            return 1;
        case '2':
            return 2;
        case '3':
            return 3;
        default:
            return 0;
    }
}

int EncryptionModeFromSetting(std::string_view text) {
    // atoi semantics without its overflow: leading blanks, a sign, digits.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 1000000) break;
    }
    return static_cast<int>(negative ? -value : value);
}

ServerConnection::ServerConnection(WaitPump mainWindow)
    : ServerConnection(std::move(mainWindow), ReadTransportSettings()) {}

ServerConnection::ServerConnection(WaitPump mainWindow, TransportSettings settings)
    : encryption_(settings.encryption),
      kerberos_(settings.encryption >= 3 && settings.encryption <= 5),
      mainWindow_(std::move(mainWindow)),
      compression_(settings.compression),
      desKeyText_(std::move(settings.desKeyText)),
      cipher_(desKeyText_, nullptr, settings.scrambler) {}

ServerConnection::~ServerConnection() = default;

void ServerConnection::FillIdentity() {
    if (hostAddress_.empty()) hostAddress_ = GetHostAddressText();
    if (userName_.empty()) userName_ = GetWindowsUserName();
    if (sessionId_.empty()) sessionId_ = GetSessionUuid();
}

std::string ServerConnection::BuildClientHeader() {
    FillIdentity();
    ClientHeaderValues values = CurrentClientHeaderValues();
    versionText_ = values.clientVersion;
    std::string header(kClientHeaderSize, ' ');
    header.replace(0, std::min<std::size_t>(hostAddress_.size(), 12), hostAddress_, 0, 12);
    std::string text = userName_ + ";" + values.stationId + ";" + values.profileName + ";" + sessionId_ + ";" +
                       values.programCode + ";" + (values.overrideLogin ? "Y" : "N") + ";";
    // What does not fit is dropped: the request always starts at byte 100.
    header.replace(12, std::min(text.size(), kClientHeaderSize - 12), text, 0, kClientHeaderSize - 12);
    return header;
}

void ServerConnection::Exchange(const std::string& server, int& length, std::string& buffer, int& status,
                                RequestEffect effect) {
    busy_ = true;
    statusText1_.clear();
    statusText2_.clear();
    const std::string host = server.substr(0, server.find(':'));

    std::size_t requestLength = static_cast<std::size_t>(std::clamp<long>(length, 0, static_cast<long>(buffer.size())));
    std::string plain = BuildClientHeader();
    plain.append(buffer, 0, requestLength);

    auto finish = [&](int result) {
        status = result;
        busy_ = false;
    };
    // A request that cannot be carried in one frame is refused before anything goes out.
    if (plain.size() > kTransportBufferSize) return finish(kNotSent);

    std::string compressed;
    if (compressor_.Compress(plain, compressed, 0, compression_) < 0) return finish(kNotSent);
    std::string payload;
    for (int attempt = 1;; ++attempt) {
        // Encrypted for each attempt: a Kerberos authenticator is good for one use.
        if (cipher_.Encrypt(compressed, payload, kTransportBufferSize, encryption_, host) != PacketCipher::kSendOk ||
            payload.size() > kMaxFramePayload)
            return finish(kNotSent);
        int result = kTransportOk;
        SendReceive(server, payload, result, effect);
        if (result == kTransportOk) break;
        // The failed slot, released without its socket, is the one the second
        // attempt takes again: it goes out on a new connection.
        if (attempt == 1 && maySendAgain_) continue;
        return finish(result);
    }

    // A reply that does not decode is not a reply: report it as one cut short,
    // and, as after every failure, close its socket rather than keep it for reuse.
    // Nothing runs between the receive and here, so the slot is still the call's.
    auto undecodable = [&] {
        CloseSocketSlot(replySlot_);
        finish(kReceiveFailed);
    };
    if (!DecodeReply(payload, host, buffer)) return undecodable();
    length = static_cast<int>(buffer.size());
    finish(kTransportOk);
}

bool ServerConnection::DecodeReply(std::string_view payload, std::string_view host, std::string& buffer) {
    std::string decrypted;
    if (cipher_.Decrypt(payload, decrypted, kTransportBufferSize, encryption_, host) != PacketCipher::kSendOk)
        return false;
    std::string reply;
    if (compressor_.Decompress(decrypted, reply, 0, compression_, kTransportBufferSize) < 0 ||
        reply.size() < kReplyHeaderSize)
        return false;

    statusText1_ = TrimRight(std::string_view(reply).substr(30, 20));
    statusText2_ = TrimRight(std::string_view(reply).substr(50, 50));
    buffer.assign(reply, kReplyHeaderSize);
    return true;
}

void ServerConnection::SendReceive(const std::string& server, std::string& payload, int& status,
                                   RequestEffect effect) {
    replySlot_ = -1;
    maySendAgain_ = false;
    int slot = -1;
    int socket = ConnectServer(server, kTransportAppName, slot);
    if (socket < 0) {
        status = socket;
        return;
    }
    auto fail = [&](int result) {
        CloseSocketSlot(slot);
        ReleaseSocketSlot(slot);
        status = result;
    };
    int sent = SendFrame(socket, payload);
    if (sent != 1) {
        // Not all of the frame went out: the server cannot have acted on it.
        maySendAgain_ = sent != 0;
        return fail(sent == 0 ? kCancelled : kSendFailed);
    }
    std::string reply;
    int received = ReceiveFrame(socket, reply);
    if (received != 1) {
        // Whether the server acted on a request it had whole is unknown: only a
        // read may be asked again, and only when no byte of its reply came.
        maySendAgain_ = received == kNoReplyByte && effect == RequestEffect::OnlyReads;
        return fail(received == -2 ? kVersionMismatch : received == 0 ? kCancelled : kReceiveFailed);
    }
    ReleaseSocketSlot(slot);
    replySlot_ = slot;
    payload = std::move(reply);
    status = kTransportOk;
}

int ServerConnection::SendFrame(int socket, const std::string& payload) {
    if (payload.size() > kMaxFramePayload) return -1;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06zu", payload.size());
    std::string frame = VersionTag(versionText_) + digits + payload;
    long sent = SendBytes(socket, frame.data(), static_cast<long>(frame.size()));
    return sent == static_cast<long>(frame.size()) ? 1 : static_cast<int>(sent);
}

int ServerConnection::ReceiveFrame(int socket, std::string& payload) {
    payload.clear();
    char tag[kVersionTagSize];
    // The first byte alone, so that a connection that ended before the reply
    // began is told from a reply cut short.
    long got = ReceiveBytes(socket, tag, 1);
    if (got != 1) return got < 0 ? kNoReplyByte : static_cast<int>(got);
    got = ReceiveBytes(socket, tag + 1, sizeof tag - 1);
    if (got != static_cast<long>(sizeof tag - 1)) return static_cast<int>(got);
    if (TrimRight(std::string_view(tag, sizeof tag)) != versionText_) return -2;

    char digits[6];
    got = ReceiveBytes(socket, digits, sizeof digits);
    if (got != static_cast<long>(sizeof digits)) return static_cast<int>(got);
    std::size_t length = 0;
    if (!ReadDigits(std::string_view(digits, sizeof digits), length)) return -1;
    if (length > kMaxFramePayload) return -1;
    if (length == 0) return 1;

    payload.resize(length);
    got = ReceiveBytes(socket, payload.data(), static_cast<long>(length));
    if (got != static_cast<long>(length)) {
        payload.clear();
        return static_cast<int>(got);
    }
    return 1;
}

long ServerConnection::SendBytes(int socket, const char* data, long count) {
    return MoveBytes(mainWindow_, socket, count, net::WaitWritable, [&](long at, long piece, bool more) {
        return net::SendSomeNow(socket, data + at, static_cast<std::size_t>(piece), more);
    });
}

long ServerConnection::ReceiveBytes(int socket, char* data, long count) {
    return MoveBytes(mainWindow_, socket, count, net::WaitReadable, [&](long at, long piece, bool) {
        return net::ReceiveSomeNow(socket, data + at, static_cast<std::size_t>(piece));
    });
}

void CreateServerConnection(WaitPump mainWindow) {
    g_connection = std::make_unique<ServerConnection>(std::move(mainWindow));
}

void DestroyServerConnection() {
    g_connection.reset();
    while (net::StopSocketLayer()) {
    }
}

ServerConnection* GlobalServerConnection() { return g_connection.get(); }

void TransportCall(const std::string& server, int& length, std::string& buffer, int& status,
                   RequestEffect effect) {
    ServerConnection* connection = g_connection.get();
    std::unique_ptr<ServerConnection> temporary;
    if (connection == nullptr || connection->IsBusy()) {
        temporary = std::make_unique<ServerConnection>(connection ? connection->MainWindow() : WaitPump());
        connection = temporary.get();
    }
    connection->Exchange(server, length, buffer, status, effect);
    g_lastStatusText1 = connection->FirstStatusText();
    g_lastStatusText2 = connection->SecondStatusText();
}

void GetReplyStatusTexts(std::string& first, std::string& second) {
    first = g_lastStatusText1;
    second = g_lastStatusText2;
}

int GetEncryptionMode() { return g_connection ? g_connection->EncryptionMode() : 0; }

bool IsKerberosEncryption() { return g_connection && g_connection->IsKerberos(); }

void CancelServerWait() { SetCancelFlag(kTransportAppName, 1); }

std::string GetHostAddressText() {
    net::StartSocketLayer();
    return net::LocalHostAddressText();
}

std::string GetSessionUuid() { return net::NewUuidText(); }

std::string GetWindowsUserName() {
    std::string name = net::CurrentUserName();
    if (name.size() > kUserNameMax) name.resize(kUserNameMax);
    return name;
}

// No Windows version record exists here: the "any other" code.
int GetWindowsVersionCode() { return 0; }

}  // namespace vorla
