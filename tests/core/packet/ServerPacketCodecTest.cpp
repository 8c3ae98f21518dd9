/*
 * Runs the test support's server codec against the client's PacketCompressor and PacketCipher, so
 * that neither side is tested only against itself. A request goes through compress, encrypt and
 * DecodeRequest, and a reply through EncodeReply, decrypt and decompress, with the same mode pair
 * on both ends. The other tests hold the codec to its failure statuses and to its payload limit.
 */
#include "support/ServerPacketCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"

namespace vorla {
namespace {

using test::ServerPacketCodec;

// The client's side and the server's side must agree in every pairing of modes
// that does not need Kerberos.
TEST(ServerPacketCodec, AgreesWithTheClientInEveryMode) {
    // The long runs of blanks and zeros give the compression modes something to shorten, and the
    // backslash has to survive a mode that uses it as its escape character.
    const std::string request =
        std::string(100, ' ') + "C0401LIST " + std::string(500, '0') + "a\\b/c" + std::string(1000, ' ');
    const std::string reply = std::string(100, ' ') + "C0401" + std::string(3000, ' ') + "00000099";
    for (int compression = 0; compression <= 3; ++compression) {
        for (int encryption : {0, 1, 2, 4, 5}) {
            SCOPED_TRACE("compression " + std::to_string(compression) + " encryption " +
                         std::to_string(encryption));
            PacketCompressor compressor;
            PacketCipher cipher("des-key");
            ServerPacketCodec server(compression, encryption, "des-key", "");

            std::string packed, payload, received;
            // Compression comes before encryption on the way out, so the reply below is decrypted
            // first and decompressed second.
            compressor.Compress(request, packed, 0, compression);
            ASSERT_EQ(cipher.Encrypt(packed, payload, 100012, encryption, "host"), PacketCipher::kSendOk);
            ASSERT_EQ(server.DecodeRequest(payload, received), ServerPacketCodec::kOk) << server.LastError();
            EXPECT_EQ(received, request);

            std::string answer, decrypted, restored;
            ASSERT_EQ(server.EncodeReply(reply, answer), ServerPacketCodec::kOk);
            ASSERT_EQ(cipher.Decrypt(answer, decrypted, 100012, encryption, "host"), PacketCipher::kSendOk);
            // Success here is any result from zero up, unlike the cipher calls, which are compared
            // with one status.
            ASSERT_GE(compressor.Decompress(decrypted, restored, 0, compression), 0);
            EXPECT_EQ(restored, reply);
        }
    }
}

TEST(ServerPacketCodec, BrokenRequestsGiveStatus) {
    struct Case {
        int compression;
        int encryption;
        std::string payload;
    };
    // The announced lengths are six digits. "000003abcdef" promises three bytes and brings six,
    // and "000100" with ten bytes behind it falls short of the hundred it promises.
    const Case cases[] = {
        {1, 0, "12"},                             // length digits cut short
        {1, 0, "000009ab\\"},                     // dangling escape
        {2, 0, "000003abcdef"},                   // more bytes than announced
        {0, 1, "000100" + std::string(10, 'x')},  // fewer scrambled blocks than announced
        {0, 2, "0000001x"},                       // DES buffer without its block
        {0, 2, ""},
        {3, 5, "xyz"},
    };
    for (const Case& c : cases) {
        ServerPacketCodec server(c.compression, c.encryption, "k", "");
        // The text put in beforehand shows that a refused request clears the output instead of
        // leaving an earlier result in it.
        std::string out = "left over";
        EXPECT_EQ(server.DecodeRequest(c.payload, out), ServerPacketCodec::kBadPayload) << c.payload;
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(server.LastError().empty());
    }
}

TEST(ServerPacketCodec, ReplyOverThePayloadLimitIsRefused) {
    ServerPacketCodec server(0, 0, "", "");
    std::string out;
    // With both modes 0 the limit shows directly: 100000 bytes still pass and one more is refused.
    EXPECT_EQ(server.EncodeReply(std::string(100001, 'x'), out), ServerPacketCodec::kTooLong);
    EXPECT_EQ(server.EncodeReply(std::string(100000, 'x'), out), ServerPacketCodec::kOk);
}

}  // namespace
}  // namespace vorla
