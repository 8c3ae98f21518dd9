// Packet encryption: any payload decrypted in every mode with a fixed key, the
// DES buffer under any key text, the scrambler's buffer, text and block forms;
// and every mode's encrypt -> decrypt round trip.
#include <array>
#include <cstring>

#include "FuzzSupport.h"
#include "core/Kerberos.h"
#include "core/MessageScrambler.h"
#include "core/PacketCipher.h"

namespace {

// Mode 3 without a realm: one fixed authenticator and session key.
class FixedAuthenticator : public vorla::AuthenticatorSource {
  public:
    int GetServerAuthenticator(std::string_view, vorla::ServerAuthenticator& out) override {
        out.block.fill('A');
        std::memcpy(out.block.data(), "000010", 6);
        out.key = {1, 2, 3, 4, 5, 6, 7, 8};
        return 0;
    }
};

constexpr std::size_t kLimit = vorla::PacketCipher::kTransportLimit;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int mode = in.ConsumeIntegralInRange(0, 6);
    const std::size_t limit = in.ConsumeBool() ? kLimit : in.ConsumeIntegralInRange<std::size_t>(0, 2048);
    const std::string keyText = in.ConsumeRandomLengthString(12);
    const auto start = in.ConsumeIntegral<std::uint8_t>();
    const int step = in.ConsumeIntegralInRange(-1000, 1000);
    const std::string payload = in.ConsumeRemainingBytesAsString();

    static FixedAuthenticator kerberos;
    vorla::PacketCipher cipher("SECRET", &kerberos);
    std::string out;
    if (cipher.Decrypt(payload, out, limit, mode, "host") == vorla::PacketCipher::kSendOk) {
        FUZZ_CHECK(out.size() <= limit);
    }

    // The DES buffer under whatever key text a des_key.dat may hold.
    vorla::DesCipher des;
    std::string plain;
    if (des.DesDecryptBuffer(vorla::DesKeyTextFromFile(keyText), payload, plain, limit) == vorla::kDesOk) {
        FUZZ_CHECK(plain.size() <= limit);
    }
    (void)des.DesDecryptBuffer(keyText, payload, plain, limit);

    // The scrambler with an installation's own start and step.
    const vorla::MessageScrambler scrambler(start, step);
    std::string text;
    if (scrambler.UnscrambleBuffer(payload, text, limit) == vorla::MessageScrambler::kOk) {
        FUZZ_CHECK(text.size() <= limit);
    }
    (void)scrambler.UnscrambleText(payload, text);
    std::array<unsigned char, vorla::MessageScrambler::kBlockSize> block{};
    const std::size_t n = std::min(payload.size(), block.size());
    scrambler.UnscrambleBlock(reinterpret_cast<const unsigned char*>(payload.data()), block.data(), n);
    std::array<unsigned char, vorla::MessageScrambler::kBlockSize> again{};
    scrambler.ScrambleBlock(block.data(), again.data(), n);
    FUZZ_CHECK(std::memcmp(again.data(), payload.data(), n) == 0);

    // Round trips: what a mode encrypts it decrypts to the same bytes.
    vorla::PacketCipher roundTrip(keyText, &kerberos, scrambler);
    std::string encrypted;
    if (roundTrip.Encrypt(payload, encrypted, kLimit, mode, "host") == vorla::PacketCipher::kSendOk) {
        std::string back;
        FUZZ_CHECK(roundTrip.Decrypt(encrypted, back, kLimit, mode, "host") == vorla::PacketCipher::kSendOk);
        FUZZ_CHECK(back == payload);
    }
    if (scrambler.ScrambleText(payload, encrypted) == vorla::MessageScrambler::kOk) {
        std::string back;
        FUZZ_CHECK(scrambler.UnscrambleText(encrypted, back) == vorla::MessageScrambler::kOk);
        FUZZ_CHECK(back == payload);
    }
    return 0;
}
