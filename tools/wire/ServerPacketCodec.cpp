/*
 * Turns request payloads into plain bytes and plain replies into payloads, for one compression and
 * one encryption mode fixed at construction. DecodeRequest decrypts and then unpacks; EncodeReply
 * packs and then encrypts. In mode 3 the two depend on each other: decoding a request accepts its
 * authenticator and stores the session key that encrypts the reply, so a request must be decoded
 * first. Status codes report failures, and the matching text is kept in the shared State for
 * LastError.
 */
#include "tools/wire/ServerPacketCodec.h"

#include <algorithm>
#include <cstring>

#include <krb5.h>

#include "core/Kerberos.h"
#include "core/MessageScrambler.h"
#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"

namespace vorla::wire {

namespace {
constexpr std::size_t kMaxPayload = 100000;
// Limit handed to the unpacking, scrambling and DES steps. It is 12 bytes above kMaxPayload, so a
// finished reply is checked against the smaller limit separately.
constexpr std::size_t kBufferLimit = 100012;
constexpr std::size_t kBlock = ServerAuthenticator::kBlockSize;
// The modes whose payloads the switches below encrypt (1 and 5 scramble, 2 DES,
// 3 the session key); every other mode travels as the packed bytes alone.
bool Encrypts(int mode) { return mode == 1 || mode == 5 || mode == 2 || mode == 3; }
}  // namespace

// Holds the settings and everything that lasts between calls. The session key and principal belong
// to the last accepted authenticator, so one codec must not be shared by clients whose requests
// and replies interleave.
struct ServerPacketCodec::State {
    int compression = 0;
    int encryption = 0;
    std::string desKey;
    std::string keytabPath;

    PacketCompressor compressor;
    MessageScrambler scrambler;
    DesCipher des;

    // Stays null until the first mode 3 request needs it, then serves later requests; the
    // destructor frees it.
    krb5_context context = nullptr;
    std::array<unsigned char, 8> sessionKey{};
    bool haveSessionKey = false;
    std::string clientPrincipal;
    std::string lastError;

    ~State() {
        sessionKey.fill(0);
        if (context)
            krb5_free_context(context);
    }

    // Returns the status it is given, so a caller can record the reason and leave in one
    // statement.
    int Fail(int status, std::string why) {
        lastError = std::move(why);
        return status;
    }

    // Needs a live context. The library owns the message, so it is copied into `text` before being
    // freed.
    std::string KrbText(krb5_error_code code) {
        const char* message = krb5_get_error_message(context, code);
        std::string text = message ? message : "Kerberos error " + std::to_string(code);
        if (message)
            krb5_free_error_message(context, message);
        return text;
    }

    // Checks the AP-REQ of a mode-3 request against the keytab and keeps its session key.
    int AcceptAuthenticator(std::string_view block) {
        // Dropped before any check, so an authenticator refused below leaves no earlier key for
        // EncodeReply to use.
        haveSessionKey = false;
        std::size_t length = 0;
        // The caller passes a whole block, so these digits can be read without a size check.
        for (std::size_t i = 0; i < ServerAuthenticator::kLengthDigits; ++i) {
            if (block[i] < '0' || block[i] > '9')
                return Fail(kAuthFailed, "authenticator length not digits");
            length = length * 10 + static_cast<std::size_t>(block[i] - '0');
        }
        if (length == 0 || length > ServerAuthenticator::kMaxApReqLength)
            return Fail(kAuthFailed, "authenticator length out of range");
        if (!context) {
            if (krb5_error_code code = krb5_init_context(&context)) {
                // Null again, so the next request tries anew and the destructor has nothing to
                // free. KrbText needs a context, hence the bare number in the message.
                context = nullptr;
                return Fail(kKerberosUnavailable, "no Kerberos context: " + std::to_string(code));
            }
        }
        krb5_keytab keytab = nullptr;
        krb5_auth_context authContext = nullptr;
        krb5_ticket* ticket = nullptr;
        krb5_keyblock* key = nullptr;
        // `message` only points at these bytes, so the copy has to live until krb5_rd_req returns.
        std::string apReq(block.substr(ServerAuthenticator::kLengthDigits, length));
        krb5_data message{};
        message.data = apReq.data();
        message.length = static_cast<unsigned>(apReq.size());

        const std::string keytabName = "FILE:" + keytabPath;
        krb5_error_code code = krb5_kt_resolve(context, keytabName.c_str(), &keytab);
        // Passing no server principal lets any key in the keytab match, which is why the ticket's
        // server name is compared with the service name afterwards.
        if (!code)
            code = krb5_rd_req(context, &authContext, &message, nullptr, keytab, nullptr, &ticket);
        int status = kOk;
        if (code) {
            status = Fail(kAuthFailed, "authenticator refused: " + KrbText(code));
        } else {
            // Both names start as null, because the chain below stops at its first failing step
            // and the cleanup frees only what was made.
            char* server = nullptr;
            char* client = nullptr;
            if (krb5_unparse_name(context, ticket->server, &server) == 0 &&
                std::string_view(server).starts_with(std::string(Kerberos::kServiceName) + "/") &&
                krb5_unparse_name(context, ticket->enc_part2->client, &client) == 0 &&
                krb5_auth_con_getkey(context, authContext, &key) == 0 && key && key->length > 0) {
                clientPrincipal = client;
                sessionKey.fill(0);
                // Takes at most the first 8 bytes of the key. A shorter key leaves the zeros from
                // the fill above in the remaining places.
                std::memcpy(sessionKey.data(), key->contents, std::min<std::size_t>(key->length, 8));
                haveSessionKey = true;
            } else {
                status = Fail(kAuthFailed, "authenticator not for this service");
            }
            if (server)
                krb5_free_unparsed_name(context, server);
            if (client)
                krb5_free_unparsed_name(context, client);
        }
        // Success and failure both come through here, since errors after the keytab step set
        // `status` instead of returning. Each object is released only if it was made.
        if (key)
            krb5_free_keyblock(context, key);
        if (ticket)
            krb5_free_ticket(context, ticket);
        if (authContext)
            krb5_auth_con_free(context, authContext);
        if (keytab)
            krb5_kt_close(context, keytab);
        return status;
    }

    // A view of all 8 bytes, zero bytes included. It points into State, so it changes with the
    // next accepted authenticator.
    std::string_view SessionKeyText() const {
        return {reinterpret_cast<const char*>(sessionKey.data()), sessionKey.size()};
    }
};

ServerPacketCodec::ServerPacketCodec(int compression, int encryption, std::string desKey,
                                     std::string keytabPath)
    : state_(std::make_unique<State>()) {
    state_->compression = compression;
    state_->encryption = encryption;
    state_->desKey = std::move(desKey);
    state_->keytabPath = std::move(keytabPath);
}

ServerPacketCodec::~ServerPacketCodec() = default;

const std::string& ServerPacketCodec::LastError() const {
    return state_->lastError;
}
const std::string& ServerPacketCodec::ClientPrincipal() const {
    return state_->clientPrincipal;
}

// `out` is cleared first and again when unpacking fails, so it is empty whenever the status is not
// kOk.
int ServerPacketCodec::DecodeRequest(const std::string& in, std::string& out) {
    State& s = *state_;
    out.clear();
    s.lastError.clear();
    std::string plain;
    switch (s.encryption) {
        case 1:
        case 5:
            if (s.scrambler.UnscrambleBuffer(in, plain, kBufferLimit) != MessageScrambler::kOk)
                return s.Fail(kBadPayload, "scrambled packet malformed");
            break;
        case 2:
            if (s.des.DesDecryptBuffer(s.desKey, in, plain, kBufferLimit) != kDesOk)
                return s.Fail(kBadPayload, "DES buffer malformed");
            break;
        case 3: {
            // A request exactly one block long is refused too, as it would have no encrypted data
            // after the authenticator.
            if (in.size() <= kBlock)
                return s.Fail(kAuthFailed, "request shorter than its authenticator block");
            // Must come before the decryption, which uses the session key this call stores.
            if (int status = s.AcceptAuthenticator(std::string_view(in).substr(0, kBlock)); status != kOk)
                return status;
            if (s.des.DesDecryptBuffer(s.SessionKeyText(), std::string_view(in).substr(kBlock), plain,
                                       kBufferLimit) != kDesOk)
                return s.Fail(kBadPayload, "DES buffer malformed");
            break;
        }
        default:
            // Unencrypted: unpacked straight from the payload, without a copy of it.
            break;
    }
    // Picks the input for unpacking: the payload itself in unencrypted modes, otherwise the
    // `plain` buffer filled by the switch.
    const bool clear = !Encrypts(s.encryption);
    if (s.compressor.Decompress(clear ? in : plain, out, 0, s.compression, kBufferLimit) < 0) {
        out.clear();
        return s.Fail(kBadPayload, "packed data malformed");
    }
    return kOk;
}

// Runs the steps of DecodeRequest in reverse. In unencrypted modes the packed bytes are already in
// `out`, and the switch leaves them alone.
int ServerPacketCodec::EncodeReply(const std::string& in, std::string& out) {
    State& s = *state_;
    out.clear();
    s.lastError.clear();
    const bool clear = !Encrypts(s.encryption);
    std::string packed;
    // Unencrypted: packed straight into the caller's buffer, which keeps its room.
    if (s.compressor.Compress(in, clear ? out : packed, 0, s.compression) < 0) {
        out.clear();
        return s.Fail(kTooLong, "reply too long to pack");
    }
    switch (s.encryption) {
        case 1:
        case 5:
            if (s.scrambler.ScrambleBuffer(packed, out) != MessageScrambler::kOk)
                return s.Fail(kTooLong, "reply too long to scramble");
            break;
        case 2:
            if (s.des.DesEncryptBuffer(s.desKey, packed, out, kBufferLimit) != kDesOk)
                return s.Fail(kTooLong, "reply too long for a DES buffer");
            break;
        case 3: {
            // Without a key from an accepted request there is nothing the client could decrypt the
            // reply with.
            if (!s.haveSessionKey)
                return s.Fail(kNoSessionKey, "no accepted authenticator to answer");
            // Encrypted apart from `out` because the block has to stand in front of it; the size
            // test leaves room for that block within kBufferLimit.
            std::string body;
            // Same rule as the client's: DES judged against the whole limit.
            if (s.des.DesEncryptBuffer(s.SessionKeyText(), packed, body, kBufferLimit) != kDesOk ||
                body.size() > kBufferLimit - kBlock)
                return s.Fail(kTooLong, "reply too long for a DES buffer");
            // The client skips this block; it carries nothing.
            out.assign(kBlock, ' ');
            // Overwrites the first digits of the blank block in place, so its length stays kBlock
            // and the body starts where the client expects it.
            out.replace(0, ServerAuthenticator::kLengthDigits, "000000");
            out.append(body);
            break;
        }
        default:
            break;
    }
    // Applies to every mode. A reply of 100008 bytes is within kBufferLimit but is still refused
    // here, and `out` is emptied so that it cannot be sent by mistake.
    if (out.size() > kMaxPayload) {
        out.clear();
        return s.Fail(kTooLong, "reply payload over 100000 bytes");
    }
    return kOk;
}

}  // namespace vorla::wire
