#pragma once
// Encryption of exchange payloads, after compression (requests) and before
// decompression (replies). The mode comes from the settings and must match the
// server's:
//   0, 4, other  unchanged
//   1, 5         scrambled packet (MessageScrambler)
//   2            DES buffer, key text from des_key.dat
//   3            600-byte Kerberos authenticator block, then a DES buffer
//                under the authenticator's session key; the reply starts with
//                600 bytes of the server's, skipped
//
// DES buffer: eight digits with the plain length (not encrypted), then the
// plain data in 8-byte blocks, each DES-ECB encrypted, the last zero-padded.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/MessageScrambler.h"

namespace vorla {

class AuthenticatorSource;

// Results of the DES buffer functions.
constexpr int kDesOk = 0;
constexpr int kDesEmptyInput = 1;
constexpr int kDesNoRoom = 2;
constexpr int kDesNoKeySchedule = 3;
constexpr int kDesMalformed = 4;  // bad length block, or fewer blocks than it announces

// Key bytes as the DES modes use them: the key text up to its first zero byte,
// at most 8 bytes, followed by zero bytes. Used as they stand (no parity fixing,
// no weak-key refusal), so the all-zero default key works on both sides.
class DesCipher {
  public:
    static constexpr std::size_t kKeyTextMax = 8;
    static constexpr std::size_t kLengthBlock = 8;

    DesCipher();
    ~DesCipher();
    DesCipher(const DesCipher&) = delete;
    DesCipher& operator=(const DesCipher&) = delete;

    // Makes the key schedule when the text differs from the last one.
    // 0, or 3 when the text is longer than 8 bytes.
    int SetDesKeyText(std::string_view keyText);
    int DesEncryptBuffer(std::string_view keyText, std::string_view plain, std::string& out,
                         std::size_t outLimit);
    int DesDecryptBuffer(std::string_view keyText, std::string_view buffer, std::string& out,
                         std::size_t outLimit);

  private:
    struct Schedule;
    std::unique_ptr<Schedule> schedule_;
    std::string keyText_;
    bool haveSchedule_ = false;
};

// The key text of des_key.dat: its first line without the line end when it has
// at most 8 characters, otherwise empty (the all-zero key).
std::string DesKeyTextFromFile(std::string_view contents);

class PacketCipher {
  public:
    static constexpr std::size_t kTransportLimit = 100012;

    // Results of Encrypt / Decrypt; anything but kSendOk means nothing may be sent
    // (Encrypt) or the reply is unusable (Decrypt).
    static constexpr int kSendOk = 0;
    static constexpr int kNoAuthenticator = 1;  // mode 3: no Kerberos login or service ticket
    static constexpr int kDesRefused = 2;       // output would pass its limit, or no DES key schedule
    static constexpr int kMalformed = 3;        // reply payload that does not decode

    // desKeyText: the key text of mode 2. kerberos: where mode 3 gets its
    // authenticators (the process-wide Kerberos state when null).
    explicit PacketCipher(std::string desKeyText = {}, AuthenticatorSource* kerberos = nullptr,
                          MessageScrambler scrambler = MessageScrambler());
    ~PacketCipher();
    PacketCipher(const PacketCipher&) = delete;
    PacketCipher& operator=(const PacketCipher&) = delete;

    int Encrypt(std::string_view plain, std::string& out, std::size_t outLimit, int mode,
                std::string_view host);
    int Decrypt(std::string_view payload, std::string& out, std::size_t outLimit, int mode,
                std::string_view host);

  private:
    AuthenticatorSource& Kerberos();

    std::string desKeyText_;
    AuthenticatorSource* kerberos_;
    MessageScrambler scrambler_;
    DesCipher des_;
    // Session key of the last mode-3 request, for decrypting its reply.
    std::string sessionHost_;
    std::array<unsigned char, 8> sessionKey_{};
    bool haveSessionKey_ = false;
};

}  // namespace vorla
