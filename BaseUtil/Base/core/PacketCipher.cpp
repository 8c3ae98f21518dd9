#include "core/PacketCipher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/DigitField.h"
#include "core/Kerberos.h"

// The transport's modes 2 and 3 need single DES, which OpenSSL 3 keeps only in
// its low-level API (deprecated, still built) and its legacy provider.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/des.h>
#include <openssl/opensslv.h>
#include <string.h>

#include "platform/dl/SharedLibrary.h"

namespace vorla {

struct DesCipher::Schedule {
    DES_key_schedule schedule;
};

namespace {

constexpr std::size_t kBlock = 8;

// OpenSSL's DES, from its library loaded when a session first sets a DES key: a client
// that never enciphers (and its first screen) does without the library's pages.
struct DesFunctions {
    decltype(&::DES_set_key_unchecked) setKey = nullptr;
    decltype(&::DES_ecb_encrypt) encryptBlock = nullptr;
};

// Null when the library or one of its functions is missing.
const DesFunctions* Des() {
    return platform::dl::SystemFunctions<DesFunctions>(
        "libcrypto.so." OPENSSL_MSTR(OPENSSL_SHLIB_VERSION),
        [](const platform::dl::SharedLibrary& library, DesFunctions& functions) {
            return library.Take("DES_set_key_unchecked", functions.setKey) &&
                   library.Take("DES_ecb_encrypt", functions.encryptBlock);
        });
}

// Wipes a key or its schedule so that the compiler cannot leave it out.
void Cleanse(void* bytes, std::size_t size) {
    ::explicit_bzero(bytes, size);
}

std::string_view KeyTextToZero(std::string_view keyText) {
    const std::size_t zero = keyText.find('\0');
    return zero == std::string_view::npos ? keyText : keyText.substr(0, zero);
}

// One block straight between the buffers (a DES_cblock is eight bytes, any alignment).
void DesBlock(const DesFunctions& des, const DES_key_schedule& schedule, const unsigned char* in, unsigned char* out,
              int direction) {
    des.encryptBlock(reinterpret_cast<const_DES_cblock*>(const_cast<unsigned char*>(in)), reinterpret_cast<DES_cblock*>(out),
                    const_cast<DES_key_schedule*>(&schedule), direction);
}

}  // namespace

DesCipher::DesCipher() : schedule_(std::make_unique<Schedule>()) {}
DesCipher::~DesCipher() {
    Cleanse(schedule_.get(), sizeof(Schedule));
    Cleanse(keyText_.data(), keyText_.size());
}

int DesCipher::SetDesKeyText(std::string_view keyText) {
    keyText = KeyTextToZero(keyText);
    if (keyText.size() > kKeyTextMax)
        return kDesNoKeySchedule;
    if (haveSchedule_ && keyText == keyText_)
        return kDesOk;
    const DesFunctions* des = Des();
    if (des == nullptr)
        return kDesNoKeySchedule;
    DES_cblock key{};
    std::memcpy(key, keyText.data(), keyText.size());
    // Taken as they stand: the default key of eight zero bytes must work too.
    des->setKey(&key, &schedule_->schedule);
    Cleanse(key, sizeof key);
    Cleanse(keyText_.data(), keyText_.size());
    keyText_.assign(keyText);
    haveSchedule_ = true;
    return kDesOk;
}

int DesCipher::DesEncryptBuffer(std::string_view keyText, std::string_view plain, std::string& out,
                                std::size_t outLimit) {
    out.clear();
    if (plain.empty())
        return kDesEmptyInput;
    const std::size_t blocks = (plain.size() + kBlock - 1) / kBlock;
    // The 9-bytes-per-block rule is what the server expects to be refused; the
    // second check keeps short buffers from being written past their room.
    if (outLimit < 9 * blocks || outLimit < kLengthBlock + kBlock * blocks || plain.size() > 99999999)
        return kDesNoRoom;
    if (SetDesKeyText(keyText) != kDesOk)
        return kDesNoKeySchedule;

    out.resize(kLengthBlock + kBlock * blocks);
    char digits[kLengthBlock + 1];
    std::snprintf(digits, sizeof digits, "%8.8zu", plain.size());
    std::memcpy(out.data(), digits, kLengthBlock);
    auto* target = reinterpret_cast<unsigned char*>(out.data()) + kLengthBlock;
    const auto* source = reinterpret_cast<const unsigned char*>(plain.data());
    const std::size_t whole = plain.size() / kBlock;
    const DesFunctions& des = *Des();  // there once a key schedule was made
    for (std::size_t b = 0; b < whole; ++b)
        DesBlock(des, schedule_->schedule, source + b * kBlock, target + b * kBlock, DES_ENCRYPT);
    if (whole < blocks) {
        unsigned char last[kBlock] = {};
        std::memcpy(last, source + whole * kBlock, plain.size() - whole * kBlock);
        DesBlock(des, schedule_->schedule, last, target + whole * kBlock, DES_ENCRYPT);
    }
    return kDesOk;
}

int DesCipher::DesDecryptBuffer(std::string_view keyText, std::string_view buffer, std::string& out,
                                std::size_t outLimit) {
    out.clear();
    if (buffer.empty())
        return kDesEmptyInput;
    if (outLimit < (buffer.size() + kBlock - 1) / kBlock * kBlock)
        return kDesNoRoom;
    if (SetDesKeyText(keyText) != kDesOk)
        return kDesNoKeySchedule;
    std::size_t length = 0;
    if (buffer.size() < kLengthBlock || !ReadDigits(buffer.substr(0, kLengthBlock), length))
        return kDesMalformed;
    const std::size_t blocks = (length + kBlock - 1) / kBlock;
    if (blocks > (buffer.size() - kLengthBlock) / kBlock)
        return kDesMalformed;

    out.resize(blocks * kBlock);
    const auto* source = reinterpret_cast<const unsigned char*>(buffer.data()) + kLengthBlock;
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    const DesFunctions& des = *Des();  // there once a key schedule was made
    for (std::size_t b = 0; b < blocks; ++b)
        DesBlock(des, schedule_->schedule, source + b * kBlock, target + b * kBlock, DES_DECRYPT);
    out.resize(length);
    return kDesOk;
}

#pragma GCC diagnostic pop

std::string DesKeyTextFromFile(std::string_view contents) {
    std::string_view line = contents.substr(0, contents.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > DesCipher::kKeyTextMax)
        return {};
    return std::string(line);
}

PacketCipher::PacketCipher(std::string desKeyText, AuthenticatorSource* kerberos, MessageScrambler scrambler)
    : desKeyText_(std::move(desKeyText)), kerberos_(kerberos), scrambler_(scrambler) {}

PacketCipher::~PacketCipher() {
    std::fill(desKeyText_.begin(), desKeyText_.end(), '\0');
    sessionKey_.fill(0);
}

AuthenticatorSource& PacketCipher::Kerberos() {
    return kerberos_ ? *kerberos_ : ProcessKerberos();
}

int PacketCipher::Encrypt(std::string_view plain, std::string& out, std::size_t outLimit, int mode,
                          std::string_view host) {
    out.clear();
    switch (mode) {
        case 1:
        case 5: {
            const int status = scrambler_.ScrambleBuffer(plain, out);
            if (status != MessageScrambler::kOk || out.size() > outLimit) {
                out.clear();
                return kDesRefused;
            }
            return kSendOk;
        }
        case 2:
            return des_.DesEncryptBuffer(desKeyText_, plain, out, outLimit) == kDesOk ? kSendOk : kDesRefused;
        case 3: {
            ServerAuthenticator authenticator;
            if (outLimit < ServerAuthenticator::kBlockSize ||
                Kerberos().GetServerAuthenticator(host, authenticator) != 0)
                return kNoAuthenticator;
            sessionHost_.assign(host);
            sessionKey_ = authenticator.key;
            haveSessionKey_ = true;
            const std::string_view key(reinterpret_cast<const char*>(sessionKey_.data()), sessionKey_.size());
            // The per-block rule is judged against the whole limit, as in mode 2,
            // so both modes carry the same payloads; the block must still fit.
            std::string body;
            if (des_.DesEncryptBuffer(key, plain, body, outLimit) != kDesOk ||
                body.size() > outLimit - ServerAuthenticator::kBlockSize)
                return kDesRefused;
            out.reserve(ServerAuthenticator::kBlockSize + body.size());
            out.assign(authenticator.block.data(), authenticator.block.size());
            out.append(body);
            return kSendOk;
        }
        default:
            if (plain.size() > outLimit)
                return kDesRefused;
            out.assign(plain);
            return kSendOk;
    }
}

int PacketCipher::Decrypt(std::string_view payload, std::string& out, std::size_t outLimit, int mode,
                          std::string_view host) {
    out.clear();
    switch (mode) {
        case 1:
        case 5:
            return scrambler_.UnscrambleBuffer(payload, out, outLimit) == MessageScrambler::kOk ? kSendOk
                                                                                                : kMalformed;
        case 2:
            return des_.DesDecryptBuffer(desKeyText_, payload, out, outLimit) == kDesOk ? kSendOk
                                                                                        : kMalformed;
        case 3: {
            if (!haveSessionKey_ || sessionHost_ != host) {
                // A reply without a request of ours before it: the ticket's session
                // key is what any new authenticator for the host would carry.
                // Without one the reply cannot be read: it is refused rather than
                // passed on still encrypted.
                ServerAuthenticator authenticator;
                if (Kerberos().GetServerAuthenticator(host, authenticator) != 0)
                    return kNoAuthenticator;
                sessionHost_.assign(host);
                sessionKey_ = authenticator.key;
                haveSessionKey_ = true;
            }
            if (payload.size() <= ServerAuthenticator::kBlockSize)
                return kMalformed;
            const std::string_view key(reinterpret_cast<const char*>(sessionKey_.data()), sessionKey_.size());
            return des_.DesDecryptBuffer(key, payload.substr(ServerAuthenticator::kBlockSize), out,
                                         outLimit) == kDesOk
                       ? kSendOk
                       : kMalformed;
        }
        default:
            if (payload.size() > outLimit)
                return kMalformed;
            out.assign(payload);
            return kSendOk;
    }
}

}  // namespace vorla
