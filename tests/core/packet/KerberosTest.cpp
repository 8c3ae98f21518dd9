#include "core/Kerberos.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"
#include "support/KdcFixture.h"
#include "support/ServerPacketCodec.h"

namespace vorla {
namespace {

using test::KdcFixture;
using test::ServerPacketCodec;

TEST(KerberosUserName, TakesTheNameBeforeTheRealm) {
    const std::pair<const char*, const char*> cases[] = {
        {"staff1@VORLA.TEST", "staff1"}, {"staff1", "staff1"}, {"a/b@R", "a/b"}, {"@R", ""}, {"", ""}};
    for (const auto& [principal, name] : cases) EXPECT_EQ(KerberosUserNameOf(principal), name);
    EXPECT_EQ(KerberosUserNameOf(std::string(150, 'u') + "@R").size(), Kerberos::kMaxUserName);
}

class KerberosRealm : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!KdcFixture::BinariesPresent())
            GTEST_SKIP() << KdcFixture::kMissingBinaries;
        std::string why;
        ASSERT_TRUE(kdc_.Start(why)) << why;
        kerberos_ = std::make_unique<Kerberos>();
        ASSERT_EQ(kerberos_->KerberosInit(), 0) << kerberos_->GetKerberosErrorText();
    }

    void Login() {
        ASSERT_EQ(kerberos_->KerberosLoginWithPassword(kdc_.UserName(), kdc_.Password()), 0)
            << kerberos_->GetKerberosErrorText();
    }

    KdcFixture kdc_;
    std::unique_ptr<Kerberos> kerberos_;
};

TEST_F(KerberosRealm, LoginWithPasswordFillsTheCache) {
    EXPECT_EQ(kerberos_->GetKerberosRealm(), kdc_.Realm());
    EXPECT_EQ(kerberos_->GetKerberosUserName(), "");
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 0);
    Login();
    EXPECT_EQ(kerberos_->GetKerberosUserName(), kdc_.UserName());
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 1);

    // A second context finds the login in the cache.
    Kerberos later;
    ASSERT_EQ(later.KerberosInit(), 0);
    EXPECT_EQ(later.KerberosInit(), 0);
    EXPECT_EQ(later.GetKerberosUserName(), kdc_.UserName());
    EXPECT_EQ(later.HasValidKerberosTicket(), 1);
}

TEST_F(KerberosRealm, WrongPasswordFailsWithTextButNoSecret) {
    const std::string wrong = "not-" + kdc_.Password();
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword(kdc_.UserName(), wrong), 1);
    const std::string text = kerberos_->GetKerberosErrorText();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(kdc_.Password()), std::string::npos);
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 0);
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword("nobody", kdc_.Password()), 1);
    EXPECT_FALSE(kerberos_->GetKerberosErrorText().empty());
}

TEST_F(KerberosRealm, ValidTicketInCacheServesTheLogin) {
    Login();
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword(kdc_.UserName(), "whatever"), 0);
    EXPECT_EQ(kerberos_->GetKerberosUserName(), kdc_.UserName());
}

TEST_F(KerberosRealm, NoAuthenticatorWithoutLogin) {
    ServerAuthenticator authenticator;
    EXPECT_EQ(kerberos_->MakeKerberosAuthenticator(kdc_.ServiceHost(), authenticator), 1);
    EXPECT_FALSE(kerberos_->GetKerberosErrorText().empty());
    PacketCipher cipher("", kerberos_.get());
    std::string out;
    EXPECT_EQ(cipher.Encrypt("payload", out, 100012, 3, kdc_.ServiceHost()), PacketCipher::kNoAuthenticator);
}

TEST_F(KerberosRealm, AuthenticatorsAreFreshButShareTheSessionKey) {
    Login();
    ServerAuthenticator first, second;
    ASSERT_EQ(kerberos_->GetServerAuthenticator(kdc_.ServiceHost(), first), 0)
        << kerberos_->GetKerberosErrorText();
    ASSERT_EQ(kerberos_->GetServerAuthenticator(kdc_.ServiceHost(), second), 0);
    const int length = std::stoi(std::string(first.block.data(), 6));
    EXPECT_GT(length, 0);
    EXPECT_LE(length, 594);
    EXPECT_NE(std::string(first.block.data(), 600), std::string(second.block.data(), 600));
    EXPECT_EQ(first.key, second.key);
    EXPECT_NE(first.key, (std::array<unsigned char, 8>{}));
}

TEST_F(KerberosRealm, HostNamesThatWouldNameAnotherPrincipalAreRefused) {
    Login();
    ServerAuthenticator authenticator;
    for (const char* host : {"", "a@OTHER.REALM", "a/b", "a b", "a\\b"})
        EXPECT_EQ(kerberos_->MakeKerberosAuthenticator(host, authenticator), 1) << host;
    EXPECT_EQ(kerberos_->MakeKerberosAuthenticator("unknown.host", authenticator), 1);
}

// A whole mode-3 exchange: client packs and encrypts, the server side checks
// the authenticator with its keytab, answers under the same session key.
TEST_F(KerberosRealm, ModeThreeExchangeThroughTheServerCodec) {
    Login();
    const std::string request = std::string(100, ' ') + "C0101GET  " + std::string(300, '0') + "staff";
    const std::string reply =
        std::string(30, ' ') + "OK" + std::string(68, ' ') + "C0101" + std::string(2000, ' ');
    PacketCompressor compressor;
    PacketCipher cipher("", kerberos_.get());
    ServerPacketCodec server(3, 3, "", kdc_.KeytabPath());

    for (int exchange = 0; exchange < 2; ++exchange) {
        std::string packed, payload;
        compressor.Compress(request, packed, 0, 3);
        ASSERT_EQ(cipher.Encrypt(packed, payload, 100012, 3, kdc_.ServiceHost()), PacketCipher::kSendOk);

        std::string received;
        ASSERT_EQ(server.DecodeRequest(payload, received), ServerPacketCodec::kOk) << server.LastError();
        EXPECT_EQ(received, request);
        EXPECT_EQ(server.ClientPrincipal(), kdc_.UserName() + "@" + kdc_.Realm());

        std::string answer, decrypted, restored;
        ASSERT_EQ(server.EncodeReply(reply, answer), ServerPacketCodec::kOk) << server.LastError();
        ASSERT_EQ(cipher.Decrypt(answer, decrypted, 100012, 3, kdc_.ServiceHost()), PacketCipher::kSendOk);
        ASSERT_EQ(compressor.Decompress(decrypted, restored, 0, 3), static_cast<int>(reply.size()));
        EXPECT_EQ(restored, reply);

        // The same authenticator a second time is a replay.
        std::string again;
        EXPECT_EQ(server.DecodeRequest(payload, again), ServerPacketCodec::kAuthFailed);
    }
}

TEST_F(KerberosRealm, ServerCodecRefusesBrokenAuthenticators) {
    Login();
    PacketCipher cipher("", kerberos_.get());
    std::string payload;
    ASSERT_EQ(cipher.Encrypt("000010abc", payload, 100012, 3, kdc_.ServiceHost()), PacketCipher::kSendOk);
    ServerPacketCodec server(0, 3, "", kdc_.KeytabPath());
    std::string out;
    EXPECT_EQ(server.EncodeReply("reply", out), ServerPacketCodec::kNoSessionKey);

    std::string flipped = payload;
    flipped[300] = static_cast<char>(flipped[300] ^ 0x40);
    std::string badLength = payload;
    badLength.replace(0, 6, "000595");
    for (const std::string& broken : {payload.substr(0, 600), flipped, badLength, std::string(700, '9')}) {
        EXPECT_EQ(server.DecodeRequest(broken, out), ServerPacketCodec::kAuthFailed) << server.LastError();
        EXPECT_TRUE(out.empty());
    }
    ServerPacketCodec wrongKeytab(0, 3, "", kdc_.KeytabPath() + ".missing");
    EXPECT_EQ(wrongKeytab.DecodeRequest(payload, out), ServerPacketCodec::kAuthFailed);
}

}  // namespace
}  // namespace vorla
