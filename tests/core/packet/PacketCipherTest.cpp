/*
 * Checks the payload encryption from the bottom up: DesCipher buffers, the key file text,
 * MessageScrambler, then PacketCipher, which picks among them by mode. Modes 1 and 5 scramble,
 * mode 2 uses DES under the configured key, mode 3 puts a 600-byte authenticator block in front
 * and uses DES under its session key, and the other modes tried pass data through. Scrambled
 * packets start with six length digits and DES buffers with eight, and both pad their last block
 * with zero bytes. Mode 3 keeps state: Encrypt stores the session key that Decrypt needs for the
 * reply.
 */
#include "core/PacketCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Kerberos.h"
#include "core/MessageScrambler.h"
#include "support/TempDir.h"

namespace vorla {
namespace {

// Reads two digits per byte and drops an odd last digit, so "0A1" gives the one byte 0A. Text that
// does not start with a hex digit makes stoi throw, which fails the test.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string ToHex(std::string_view bytes) {
    std::string out;
    // Room for two digits and the closing zero that snprintf writes.
    char two[3];
    // The bytes must be unsigned: a negative char FE would widen to FFFFFFFE, and the buffer would
    // keep its first two digits, "FF".
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02X", c);
        out += two;
    }
    return out;
}

// --- DES buffer -------------------------------------------------------------

struct DesVector {
    // The three fields are hex text of 16 digits, one 8-byte block each.
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published single-block DES test vectors.
TEST(DesBuffer, PublishedVectors) {
    // Keys added here must not contain a 00 byte, because DesCipher ends the key text at the first
    // one.
    const DesVector vectors[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
    };
    DesCipher des;
    for (const auto& v : vectors) {
        std::string out;
        ASSERT_EQ(des.DesEncryptBuffer(FromHex(v.key), FromHex(v.plain), out, 100012), kDesOk);
        // The plain length comes first as eight decimal digits, unencrypted; the cipher blocks
        // start at byte 8.
        EXPECT_EQ(out.substr(0, 8), "00000008");
        EXPECT_EQ(ToHex(out.substr(8)), v.cipher) << v.key;
        std::string back;
        ASSERT_EQ(des.DesDecryptBuffer(FromHex(v.key), out, back, 100012), kDesOk);
        EXPECT_EQ(ToHex(back), v.plain);
    }
}

// The blocks must be what the openssl program makes of the zero-padded data.
TEST(DesBuffer, MatchesOpensslEcb) {
    test::TempDir dir;
    const std::string in = (dir.path() / "plain").string();
    const std::string out = (dir.path() / "cipher").string();
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // 37 bytes need 3 bytes of padding to fill five blocks of 8, which exercises a partly filled
    // last block.
    std::string plain(37, '\0');
    for (char& c : plain) c = static_cast<char>(random());
    std::string padded = plain + std::string(3, '\0');
    // The temporary stream is closed at the end of this statement, so openssl finds the whole
    // file.
    std::ofstream(in, std::ios::binary) << padded;

    for (const char* keyText : {"vorla123", "", "k\x01\xfe"}) {
        std::string keyBytes(keyText);
        // A short key is filled up with zero bytes: "k\x01\xfe" becomes three bytes and five
        // zeros. openssl gets it spelled out, DesCipher must do it by itself.
        keyBytes.resize(8, '\0');
        // Single DES sits in the legacy provider, and naming that one means the default provider
        // must be named too. The input is already padded, hence -nopad; otherwise openssl would
        // add another block.
        const std::string command = "openssl enc -des-ecb -provider legacy -provider default -nopad -K " +
                                    ToHex(keyBytes) + " -in " + in + " -out " + out + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char sink[256];
        // Reads the output to its end so that the program cannot stall on a full pipe or be
        // stopped by a closed one before pclose collects its status.
        while (std::fgets(sink, sizeof sink, pipe)) {
        }
        if (::pclose(pipe) != 0)
            GTEST_SKIP() << "openssl program cannot run single DES here";
        // Opened after pclose has waited for the program, so the cipher file is complete.
        std::ifstream file(out, std::ios::binary);
        std::stringstream expected;
        expected << file.rdbuf();

        DesCipher des;
        std::string buffer;
        // Gets the 37 bytes without padding. The digits must then say 37 and not 40, or decryption
        // could not drop the padding.
        ASSERT_EQ(des.DesEncryptBuffer(keyText, plain, buffer, 100012), kDesOk);
        EXPECT_EQ(buffer.substr(0, 8), "00000037");
        EXPECT_EQ(ToHex(buffer.substr(8)), ToHex(expected.str())) << "key " << ToHex(keyBytes);
    }
}

TEST(DesBuffer, LengthsFollowTheBlocks) {
    DesCipher des;
    // The buffer is 8 bytes of digits plus the length rounded up to 8: 9 bytes give 8 + 16 = 24,
    // while 8 bytes add no extra block and give 16.
    for (auto [plainLength, bufferLength] : {std::pair{1, 16}, {8, 16}, {9, 24}, {64, 72}, {88896, 88904}}) {
        std::string out;
        ASSERT_EQ(des.DesEncryptBuffer("key", std::string(plainLength, 'x'), out, 100012), kDesOk);
        EXPECT_EQ(static_cast<int>(out.size()), bufferLength);
        EXPECT_EQ(std::stoi(out.substr(0, 8)), plainLength);
        std::string back;
        ASSERT_EQ(des.DesDecryptBuffer("key", out, back, 100012), kDesOk);
        EXPECT_EQ(back, std::string(plainLength, 'x'));
    }
}

TEST(DesBuffer, RefusalsOnTheWayIn) {
    DesCipher des;
    std::string out;
    EXPECT_EQ(des.DesEncryptBuffer("key", "", out, 100012), kDesEmptyInput);
    // 88897 bytes make 11113 blocks, and at 9 bytes of room per block that is 100017, more than
    // 100012.
    EXPECT_EQ(des.DesEncryptBuffer("key", std::string(88897, 'x'), out, 100012), kDesNoRoom);
    // Nine bytes of room pass the per-block rule but cannot hold 16 bytes.
    EXPECT_EQ(des.DesEncryptBuffer("key", "a", out, 9), kDesNoRoom);
    // Exactly enough: eight digits and one block.
    EXPECT_EQ(des.DesEncryptBuffer("key", "a", out, 16), kDesOk);
    // A key of nine characters is refused, not cut to eight.
    EXPECT_EQ(des.DesEncryptBuffer("123456789", "a", out, 100012), kDesNoKeySchedule);
    // The call with room for 16 bytes filled out, so finding it empty shows that the refusal after
    // it cleared the old result.
    EXPECT_TRUE(out.empty());
}

// A key text ends at its first zero byte, as it does for the server.
TEST(DesBuffer, KeyTextEndsAtZeroByte) {
    DesCipher des;
    std::string a, b;
    // The explicit length 5 is needed; without it the string would already end at the zero byte
    // and the test would compare "ab" with itself.
    ASSERT_EQ(des.DesEncryptBuffer(std::string("ab\0cd", 5), "payload!", a, 100012), kDesOk);
    ASSERT_EQ(des.DesEncryptBuffer("ab", "payload!", b, 100012), kDesOk);
    EXPECT_EQ(a, b);
}

struct BrokenDes {
    // Becomes the last part of the test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string buffer;
    // The output room passed to DesDecryptBuffer, not the size of the input.
    std::size_t limit;
    int status;
};

class BrokenDesBuffer : public ::testing::TestWithParam<BrokenDes> {};

TEST_P(BrokenDesBuffer, GivesStatus) {
    const BrokenDes& c = GetParam();
    DesCipher des;
    // Filled beforehand, so the test notices a failure that leaves old data in place.
    std::string out = "left over";
    EXPECT_EQ(des.DesDecryptBuffer("key", c.buffer, out, c.limit), c.status);
    EXPECT_TRUE(out.empty());
}

// The digits are checked against the blocks really present: a length of 9 needs two blocks, but
// one follows, and three bytes do not make a block at all. In the last case the 8 plain bytes
// would fit into 15, yet the call is refused, so the limit is not compared with the plain length
// alone.
INSTANTIATE_TEST_SUITE_P(
    Decrypt, BrokenDesBuffer,
    ::testing::Values(BrokenDes{"Empty", "", 100012, kDesEmptyInput},
                      BrokenDes{"ShorterThanLengthBlock", "0000", 100012, kDesMalformed},
                      BrokenDes{"LettersInLength", "0000x008abcdefgh", 100012, kDesMalformed},
                      BrokenDes{"LengthPastBlocks", "00000009abcdefgh", 100012, kDesMalformed},
                      BrokenDes{"HugeLength", "99999999abcdefgh", 100012, kDesMalformed},
                      BrokenDes{"PartialBlockOnly", "00000003abc", 100012, kDesMalformed},
                      BrokenDes{"LimitBelowRoundedLength", "00000008abcdefgh", 15, kDesNoRoom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesKeyFile, FirstLineOfAtMostEightCharacters) {
    // The function takes the contents of the file, not its path. The line ends before "\r\n" as
    // well as before "\n", and eight characters are accepted with or without a line end.
    const std::pair<const char*, const char*> cases[] = {
        {"secret\n", "secret"},
        {"12345678", "12345678"},
        {"12345678\nmore", "12345678"},
        {"123456789\n", ""},
        {"", ""},
        {"key\r\n", "key"},
        {"\nsecond line", ""},
    };
    for (const auto& [contents, key] : cases) EXPECT_EQ(DesKeyTextFromFile(contents), key) << contents;
}

// --- Scrambler ----------------------------------------------------------------

TEST(MessageScrambler, BlockFollowsThePositionBytes) {
    // Start 0 and step 1: position bytes 2..11 for positions 1..10, none after.
    const MessageScrambler scrambler(0, 1);
    // With zero input the output shows just the chaining.
    const unsigned char zeros[13] = {};
    unsigned char out[13];
    scrambler.ScrambleBlock(zeros, out, 13);
    // Each byte is the input XOR the previous output byte XOR its position byte: 0, then 0^2 = 2,
    // 2^3 = 1, 1^4 = 5, 5^5 = 0. After position 10 no position byte is mixed in, so the last
    // value, 1, repeats.
    const unsigned char expected[13] = {0, 2, 1, 5, 0, 6, 1, 9, 0, 10, 1, 1, 1};
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 13),
              std::string(reinterpret_cast<const char*>(expected), 13));
}

TEST(MessageScrambler, EveryBlockLengthRoundTrips) {
    std::mt19937 random(3);
    for (const MessageScrambler scrambler : {MessageScrambler(), MessageScrambler(0x11, 1000)}) {
        // Runs from an empty block up to a full one of 64 bytes. Just the first n bytes are
        // compared, since the rest of the arrays is not set by the scrambler.
        for (std::size_t n = 0; n <= 64; ++n) {
            unsigned char plain[64], scrambled[64], back[64];
            for (auto& c : plain) c = static_cast<unsigned char>(random());
            scrambler.ScrambleBlock(plain, scrambled, n);
            scrambler.UnscrambleBlock(scrambled, back, n);
            EXPECT_EQ(std::string(reinterpret_cast<char*>(back), n),
                      std::string(reinterpret_cast<char*>(plain), n));
        }
    }
}

TEST(MessageScrambler, PacketLengthsAndRoundTrip) {
    const MessageScrambler scrambler;
    // A packet is six digits plus whole 64-byte blocks: 65 bytes take two blocks, 6 + 128 = 134,
    // and 1000 take sixteen, 6 + 1024 = 1030. Empty data gives the digits alone.
    for (auto [plainLength, packetLength] : {std::pair{0, 6}, {1, 70}, {64, 70}, {65, 134}, {1000, 1030}}) {
        const std::string plain(plainLength, 'q');
        std::string packet, back;
        ASSERT_EQ(scrambler.ScrambleBuffer(plain, packet), MessageScrambler::kOk);
        EXPECT_EQ(static_cast<int>(packet.size()), packetLength);
        EXPECT_EQ(std::stoi(packet.substr(0, 6)), plainLength);
        ASSERT_EQ(scrambler.UnscrambleBuffer(packet, back), MessageScrambler::kOk);
        EXPECT_EQ(back, plain);
    }
}

// The packet form works a word at a time; it must give what the byte rule gives,
// for every block length and with any start byte and step.
TEST(MessageScrambler, PacketFormEqualsTheBlockRule) {
    for (const MessageScrambler scrambler : {MessageScrambler(), MessageScrambler(0x11, 1000), MessageScrambler(0, 255)}) {
        // The sizes sit on both sides of a word (7, 8, 9) and of a block (63, 64, 65), where
        // word-wise code and the byte rule could part.
        for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 65u, 130u, 4000u}) {
            std::string plain(n, '\0');
            for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<char>((i * 131 + n) & 0xFF);
            std::string packet;
            ASSERT_EQ(scrambler.ScrambleBuffer(plain, packet), MessageScrambler::kOk);
            // The digits are taken from the packet itself, so this test compares the blocks;
            // PacketLengthsAndRoundTrip checks the digits.
            std::string expected = packet.substr(0, MessageScrambler::kLengthDigits);
            for (std::size_t at = 0; at < n; at += MessageScrambler::kBlockSize) {
                // Zeroed anew in each pass, so a short last block has zero padding and not bytes
                // of the block before: with n = 130 it copies just 2 bytes.
                unsigned char block[MessageScrambler::kBlockSize] = {};
                unsigned char out[MessageScrambler::kBlockSize] = {};
                std::memcpy(block, plain.data() + at, std::min(n - at, MessageScrambler::kBlockSize));
                scrambler.ScrambleBlock(block, out, MessageScrambler::kBlockSize);
                expected.append(reinterpret_cast<const char*>(out), MessageScrambler::kBlockSize);
            }
            EXPECT_EQ(packet, expected) << n;
            std::string back;
            ASSERT_EQ(scrambler.UnscrambleBuffer(packet, back), MessageScrambler::kOk);
            EXPECT_EQ(back, plain) << n;
        }
    }
}

TEST(MessageScrambler, BrokenPackets) {
    const MessageScrambler scrambler;
    std::string packet;
    // 100 bytes fill two blocks, so the packet is 6 + 128 = 134 bytes long.
    scrambler.ScrambleBuffer(std::string(100, 'z'), packet);
    // Besides unreadable digits, a packet one byte short of whole blocks is malformed, and so is a
    // length of 200, which needs four blocks where two are present.
    const std::pair<std::string, int> cases[] = {
        {"", MessageScrambler::kMalformed},
        {"00010", MessageScrambler::kMalformed},
        {"00a100" + packet.substr(6), MessageScrambler::kMalformed},
        {packet.substr(0, packet.size() - 1), MessageScrambler::kMalformed},
        {"000200" + packet.substr(6), MessageScrambler::kMalformed},
    };
    for (const auto& [input, status] : cases) {
        std::string out = "left over";
        EXPECT_EQ(scrambler.UnscrambleBuffer(input, out), status) << input.size();
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    // The packet is intact, but its 100 bytes pass the limit of 99; that has its own status, apart
    // from malformed.
    EXPECT_EQ(scrambler.UnscrambleBuffer(packet, out, 99), MessageScrambler::kTooLong);
}

TEST(MessageScrambler, StoredTexts) {
    const MessageScrambler scrambler;
    for (const std::string& text :
         std::vector<std::string>{"", "a", "abcd", "abcde", "STAFF1;secret", std::string(64, 'x'),
                                  std::string(65, 'y'), std::string(100, 'z')}) {
        std::string stored, back;
        ASSERT_EQ(scrambler.ScrambleText(text, stored), MessageScrambler::kOk);
        EXPECT_EQ(stored.size() % 4, 0u);
        // Stored texts have no length digits and are padded to a multiple of 4, not to whole
        // blocks: 5 characters take 8 bytes, 65 take 68.
        EXPECT_EQ(stored.size(), (text.size() + 3) / 4 * 4);
        // An empty text equals its own stored form, so the comparison makes sense just for the
        // others.
        if (!text.empty()) {
            EXPECT_NE(stored.substr(0, text.size()), text);
        }
        ASSERT_EQ(scrambler.UnscrambleText(stored, back), MessageScrambler::kOk);
        EXPECT_EQ(back, text);
    }
    std::string out;
    // 100 characters is the longest text, in both directions. A text with a zero byte inside gets
    // the same status; since the padding is zero bytes and no length is stored, its end could not
    // be found again.
    EXPECT_EQ(scrambler.ScrambleText(std::string(101, 'x'), out), MessageScrambler::kTooLong);
    EXPECT_EQ(scrambler.ScrambleText(std::string("a\0b", 3), out), MessageScrambler::kTooLong);
    EXPECT_EQ(scrambler.UnscrambleText(std::string(101, 'x'), out), MessageScrambler::kTooLong);
    // Up to a block the stored text is the block transform's, as files written before hold it.
    std::string stored;
    ASSERT_EQ(scrambler.ScrambleText(std::string(64, 'x'), stored), MessageScrambler::kOk);
    std::string block(64, '\0');
    const std::string plain(64, 'x');
    scrambler.ScrambleBlock(reinterpret_cast<const unsigned char*>(plain.data()),
                            reinterpret_cast<unsigned char*>(block.data()), 64);
    EXPECT_EQ(stored, block);
    // The three refused calls above were the ones given this string, so none of them left output
    // behind.
    EXPECT_TRUE(out.empty());
}

// Takes int values so that bytes above 127 can be listed without a narrowing error, and keeps zero
// bytes, at which a plain string literal would end.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Worked by hand for start 0 and step 1: each 64-byte block starts again from
// the start byte, and the chain runs on through the block's zero padding.
TEST(MessageScrambler, PacketBytesWorkedByHand) {
    const MessageScrambler scrambler(0, 1);
    // 5 is the first byte itself, then 5^2 = 7, 7^3 = 4, 4^4 = 0 and so on up to 15^11 = 4. The
    // remaining 53 zero bytes have no position byte and repeat that 4.
    const std::string fiveThenZeros = Bytes({5, 7, 4, 0, 5, 3, 4, 12, 5, 15, 4}) + std::string(53, '\x04');
    const std::string zeros = Bytes({0, 2, 1, 5, 0, 6, 1, 9, 0, 10, 1}) + std::string(53, '\x01');
    // The second case has the same last block as the first. Had the chain run on across blocks, it
    // would have started from the 1 that ends the zero block.
    const std::pair<std::string, std::string> cases[] = {
        {"\x05", "000001" + fiveThenZeros},
        {std::string(64, '\0') + "\x05", "000065" + zeros + fiveThenZeros},
    };
    for (const auto& [plain, packet] : cases) {
        std::string out, back;
        ASSERT_EQ(scrambler.ScrambleBuffer(plain, out), MessageScrambler::kOk);
        EXPECT_EQ(ToHex(out), ToHex(packet)) << plain.size();
        ASSERT_EQ(scrambler.UnscrambleBuffer(out, back), MessageScrambler::kOk);
        EXPECT_EQ(back, plain);
    }
}

TEST(MessageScrambler, StoredTextBytesWorkedByHand) {
    const MessageScrambler scrambler(0, 1);
    // For "ab": 97 stays, 97^98^2 = 1, then the two padding zeros give 1^3 = 2 and 2^4 = 6.
    // "abcde" chains through eight bytes without a restart at the fourth.
    const std::pair<const char*, std::string> cases[] = {
        {"ab", Bytes({97, 1, 2, 6})},
        {"abcde", Bytes({97, 1, 97, 1, 97, 103, 96, 104})},
    };
    for (const auto& [text, stored] : cases) {
        std::string out, back;
        ASSERT_EQ(scrambler.ScrambleText(text, out), MessageScrambler::kOk);
        EXPECT_EQ(ToHex(out), ToHex(stored)) << text;
        ASSERT_EQ(scrambler.UnscrambleText(out, back), MessageScrambler::kOk);
        EXPECT_EQ(back, text);
    }
}

// --- Packet cipher ------------------------------------------------------------

class FixedAuthenticator : public AuthenticatorSource {
  public:
    int GetServerAuthenticator(std::string_view host, ServerAuthenticator& out) override {
        // Counted before the check of available, so refused requests count too.
        ++calls;
        lastHost = host;
        if (!available)
            return 1;
        out.block.fill('\0');
        const std::string apReq = "000010AP-REQ-" + std::to_string(calls);
        std::copy(apReq.begin(), apReq.end(), out.block.begin());
        // Eight bytes, the size of a DES key. Tests pass the same text, "session!", to DesCipher
        // directly.
        out.key = {'s', 'e', 's', 's', 'i', 'o', 'n', '!'};
        return 0;
    }
    // Set to false to make requests fail as they do without a login.
    bool available = true;
    int calls = 0;
    std::string lastHost;
};

TEST(PacketCipher, ModesThatLeaveThePayloadAsItIs) {
    FixedAuthenticator kerberos;
    PacketCipher cipher("key", &kerberos);
    const std::string payload = "client header and record";
    // Mode numbers outside 0 to 5, negative ones included, are treated like mode 0 and are no
    // error.
    for (int mode : {0, 4, 6, -1}) {
        std::string out, back;
        ASSERT_EQ(cipher.Encrypt(payload, out, 100012, mode, "host"), PacketCipher::kSendOk);
        EXPECT_EQ(out, payload);
        ASSERT_EQ(cipher.Decrypt(out, back, 100012, mode, "host"), PacketCipher::kSendOk);
        EXPECT_EQ(back, payload);
    }
    // None of these modes may ask for an authenticator, since that could fail where no Kerberos is
    // needed.
    EXPECT_EQ(kerberos.calls, 0);
}

TEST(PacketCipher, ModeFiveIsModeOne) {
    PacketCipher cipher;
    std::string one, five, back;
    cipher.Encrypt("the same bytes", one, 100012, 1, "host");
    cipher.Encrypt("the same bytes", five, 100012, 5, "host");
    EXPECT_EQ(one, five);
    // 14 bytes fit into one block: 6 digits plus 64.
    EXPECT_EQ(one.size(), 70u);
    ASSERT_EQ(cipher.Decrypt(five, back, 100012, 5, "host"), PacketCipher::kSendOk);
    EXPECT_EQ(back, "the same bytes");
}

TEST(PacketCipher, ModeTwoUsesTheKeyFile) {
    PacketCipher cipher("vorla123");
    DesCipher des;
    std::string out, expected, back;
    ASSERT_EQ(cipher.Encrypt("payload of mode two", out, 100012, 2, "host"), PacketCipher::kSendOk);
    // Equality with a bare DES buffer shows that mode 2 puts nothing in front of it.
    des.DesEncryptBuffer("vorla123", "payload of mode two", expected, 100012);
    EXPECT_EQ(out, expected);
    ASSERT_EQ(cipher.Decrypt(out, back, 100012, 2, "host"), PacketCipher::kSendOk);
    EXPECT_EQ(back, "payload of mode two");
    // DesCipher reports kDesNoRoom for this size; PacketCipher turns it into a status of its own.
    EXPECT_EQ(cipher.Encrypt(std::string(88897, 'x'), out, 100012, 2, "host"), PacketCipher::kDesRefused);
    EXPECT_TRUE(out.empty());
    // Seven characters are too short even for the eight length digits.
    EXPECT_EQ(cipher.Decrypt("garbage", back, 100012, 2, "host"), PacketCipher::kMalformed);
}

TEST(PacketCipher, ModeTwoWithoutKeyUsesTheZeroKey) {
    PacketCipher cipher;
    DesCipher des;
    std::string out, expected;
    ASSERT_EQ(cipher.Encrypt("payload", out, 100012, 2, "host"), PacketCipher::kSendOk);
    des.DesEncryptBuffer(std::string(8, '\0'), "payload", expected, 100012);
    EXPECT_EQ(out, expected);
}

TEST(PacketCipher, ModeThreePutsTheAuthenticatorFirst) {
    FixedAuthenticator kerberos;
    PacketCipher cipher("ignored", &kerberos);
    const std::string payload(250, 'p');
    std::string out;
    ASSERT_EQ(cipher.Encrypt(payload, out, 100012, 3, "lib.example"), PacketCipher::kSendOk);
    EXPECT_EQ(kerberos.lastHost, "lib.example");
    // The 250 bytes are rounded up to 256, behind 600 bytes of authenticator block and 8 digits.
    ASSERT_EQ(out.size(), 600u + 8 + 256);
    EXPECT_EQ(out.substr(0, 14), "000010AP-REQ-1");
    DesCipher des;
    std::string plain;
    // Decrypting under the session key proves that the key text given to the constructor plays no
    // part in mode 3.
    ASSERT_EQ(des.DesDecryptBuffer("session!", out.substr(600), plain, 100012), kDesOk);
    EXPECT_EQ(plain, payload);

    // The reply: 600 bytes of the server's, then data under the same key.
    std::string body, back;
    des.DesEncryptBuffer("session!", "the reply", body, 100012);
    // The encrypted data of a reply starts at byte 600; the filler in front of it does not enter
    // into the result.
    ASSERT_EQ(cipher.Decrypt(std::string(600, '#') + body, back, 100012, 3, "lib.example"),
              PacketCipher::kSendOk);
    EXPECT_EQ(back, "the reply");
    // Decrypt took the key stored by Encrypt and did not fetch another authenticator, whose key
    // need not match the one the server used. Encrypt therefore has to come first in an exchange.
    EXPECT_EQ(kerberos.calls, 1);
    // A reply that ends right after the first 600 bytes has no DES buffer and is malformed.
    EXPECT_EQ(cipher.Decrypt(std::string(600, '#'), back, 100012, 3, "lib.example"),
              PacketCipher::kMalformed);
}

TEST(PacketCipher, ModeThreeSendsNothingWithoutAuthenticator) {
    FixedAuthenticator kerberos;
    kerberos.available = false;
    PacketCipher cipher("", &kerberos);
    std::string out = "left over";
    EXPECT_EQ(cipher.Encrypt("payload", out, 100012, 3, "host"), PacketCipher::kNoAuthenticator);
    EXPECT_TRUE(out.empty());
    // No Encrypt has succeeded on this object, so there is no session key to decrypt with.
    EXPECT_EQ(cipher.Decrypt(std::string(700, 'x'), out, 100012, 3, "host"), PacketCipher::kNoAuthenticator);
    EXPECT_TRUE(out.empty());
}

// What each mode needs of the output room: an output that would pass the
// limit is refused whole. DES judges its 9 bytes per block against the whole
// limit in modes 2 and 3 alike, so both carry up to 88896 bytes at 100012.
TEST(PacketCipher, OutputRoomInEveryMode) {
    struct Case {
        int mode;
        std::size_t plainLength;
        std::size_t limit;
        std::size_t outLength;  // 0: refused
    };
    // Each pair tries the smallest limit that works and one byte less: 65 bytes in mode 1 need 6 +
    // 128 = 134, one byte in mode 3 needs 600 + 8 + 8 = 616. At 100012 the bound is 9 bytes per
    // block instead, 11112 blocks or 100008, although the output is much smaller.
    const Case cases[] = {
        {0, 100, 100, 100},        {0, 100, 99, 0},       {1, 64, 70, 70},  {1, 64, 69, 0},
        {1, 65, 134, 134},         {1, 65, 133, 0},       {2, 1, 16, 16},   {2, 1, 15, 0},
        {2, 88896, 100012, 88904}, {2, 88897, 100012, 0}, {3, 1, 616, 616}, {3, 1, 615, 0},
        {3, 88896, 100012, 89504}, {3, 88897, 100012, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " plain " + std::to_string(c.plainLength) +
                     " limit " + std::to_string(c.limit));
        // New objects for each case, so no session key is left over from the case before.
        FixedAuthenticator kerberos;
        PacketCipher cipher("key", &kerberos);
        const std::string plain(c.plainLength, 'r');
        std::string out = "left over";
        const int status = cipher.Encrypt(plain, out, c.limit, c.mode, "host");
        if (c.outLength == 0) {
            // Which status is given depends on the mode, so the test asks just for a refusal and
            // an empty output.
            EXPECT_NE(status, PacketCipher::kSendOk);
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(status, PacketCipher::kSendOk);
        EXPECT_EQ(out.size(), c.outLength);
        // The length in front of the data is never encrypted.
        const std::size_t digitsAt = c.mode == 3 ? 600 : 0;
        if (c.mode == 1) {
            EXPECT_EQ(std::stoul(out.substr(0, 6)), c.plainLength);
        } else if (c.mode >= 2) {
            EXPECT_EQ(std::stoul(out.substr(digitsAt, 8)), c.plainLength);
        }
        std::string back;
        ASSERT_EQ(cipher.Decrypt(out, back, 100012, c.mode, "host"), PacketCipher::kSendOk);
        EXPECT_EQ(back, plain);
    }
}

TEST(PacketCipher, EveryModeRoundTripsRandomPayloads) {
    FixedAuthenticator kerberos;
    PacketCipher cipher("k3y", &kerberos);
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        // The length runs from 1 to 3000 and is not 0, because DES refuses empty input.
        std::string payload(1 + random() % 3000, '\0');
        for (char& c : payload) c = static_cast<char>(random());
        for (int mode = 0; mode <= 5; ++mode) {
            std::string out, reply, back;
            ASSERT_EQ(cipher.Encrypt(payload, out, 100012, mode, "h"), PacketCipher::kSendOk);
            // The server answers mode 3 with its own 600-byte block in front.
            reply = mode == 3 ? std::string(600, ' ') + out.substr(600) : out;
            ASSERT_EQ(cipher.Decrypt(reply, back, 100012, mode, "h"), PacketCipher::kSendOk) << mode;
            ASSERT_EQ(back, payload) << mode;
        }
    }
}

// Random and mutated reply payloads: a status or data within the limit, never more.
TEST(PacketCipher, FuzzedRepliesNeverPassTheLimit) {
    FixedAuthenticator kerberos;
    PacketCipher cipher("k3y", &kerberos);
    std::mt19937 random(11);
    // One accepted packet per mode as raw material. Building the mode 3 one also leaves a session
    // key in cipher, so mode 3 replies below get as far as the data instead of ending in
    // kNoAuthenticator.
    std::string valid[6];
    for (int mode = 0; mode <= 5; ++mode)
        cipher.Encrypt(std::string(300, 'v'), valid[mode], 100012, mode, "h");
    for (int round = 0; round < 20000; ++round) {
        const int mode = static_cast<int>(random() % 6);
        std::string input = valid[mode];
        if (round % 3 == 0) {
            // Up to 799 bytes, so that some inputs reach past the 600-byte front part of mode 3.
            input.resize(random() % 800);
            // About half of the bytes are digits, which gives the length field a chance to be read
            // as a number and lets the later checks run.
            for (char& c : input) c = static_cast<char>(random() % 2 ? '0' + random() % 10 : random());
        } else {
            // One to three bytes of a valid packet are overwritten with digits, so a changed
            // length still looks like a length.
            for (int e = 0, edits = 1 + static_cast<int>(random() % 3); e < edits && !input.empty(); ++e)
                input[random() % input.size()] = static_cast<char>('0' + random() % 10);
            if (random() % 3 == 0 && !input.empty())
                input.resize(random() % input.size());
        }
        // From 1 to 1000, on both sides of the 300 bytes that the valid packets hold.
        const std::size_t limit = 1 + random() % 1000;
        std::string out;
        if (cipher.Decrypt(input, out, limit, mode, "h") == PacketCipher::kSendOk) {
            ASSERT_LE(out.size(), limit);
        } else {
            ASSERT_TRUE(out.empty());
        }
    }
}

}  // namespace
}  // namespace vorla
