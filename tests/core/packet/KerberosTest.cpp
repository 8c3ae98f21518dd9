/*
 * Exercises Kerberos first without a default realm, then against the test KDC that KdcFixture
 * starts, and finally through PacketCipher and ServerPacketCodec as the two ends of a connection.
 * In mode 3 data passes through Encrypt, DecodeRequest, EncodeReply and Decrypt in that order,
 * because the request carries the session key under which the reply is encrypted too. The ticket
 * cache on disk links separate Kerberos objects: a login made through one is found by another.
 * Kerberos calls return 0 for success and 1 for failure, except HasValidKerberosTicket, where 1
 * means yes.
 */
#include "core/Kerberos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <krb5.h>

#include "core/PacketCipher.h"
#include "core/PacketCompressor.h"
#include "support/KdcFixture.h"
#include "support/ServerPacketCodec.h"
#include "support/TempDir.h"

namespace vorla {
namespace {

using test::KdcFixture;
using test::ServerPacketCodec;

TEST(KerberosUserName, TakesTheNameBeforeTheRealm) {
    // The cut is made at the '@' and not at the '/', so "a/b@R" keeps its second component and
    // gives "a/b".
    const std::pair<const char*, const char*> cases[] = {
        {"staff1@VORLA.TEST", "staff1"}, {"staff1", "staff1"}, {"a/b@R", "a/b"}, {"@R", ""}, {"", ""}};
    for (const auto& [principal, name] : cases) EXPECT_EQ(KerberosUserNameOf(principal), name);
    // An overlong name is shortened to the limit, not refused: 150 characters come back as
    // kMaxUserName characters.
    EXPECT_EQ(KerberosUserNameOf(std::string(150, 'u') + "@R").size(), Kerberos::kMaxUserName);
}

// Points this process's Kerberos configuration at a file for one test.
class KerberosConfigGuard {
  public:
    explicit KerberosConfigGuard(const std::string& path) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may no longer hold once the variable is changed.
        if (const char* old = std::getenv("KRB5_CONFIG"))
            old_ = old;
        ::setenv("KRB5_CONFIG", path.c_str(), 1);
    }
    ~KerberosConfigGuard() {
        // A variable that was unset before must be unset again; setting it to an empty text would
        // leave a different environment for the tests that follow.
        if (old_)
            ::setenv("KRB5_CONFIG", old_->c_str(), 1);
        else
            ::unsetenv("KRB5_CONFIG");
    }
    // A copy would restore the variable a second time, possibly over the value of a later guard.
    KerberosConfigGuard(const KerberosConfigGuard&) = delete;
    KerberosConfigGuard& operator=(const KerberosConfigGuard&) = delete;

  private:
    // No value means the variable was not set, which is different from being set to an empty text.
    std::optional<std::string> old_;
};

// Without a default realm the context is closed again, and every operation
// after that fails with a text instead of touching a closed context.
TEST(KerberosWithoutRealm, EveryOperationFailsWithText) {
    test::TempDir dir;
    const std::string config = (dir.path() / "krb5.conf").string();
    // The file names no default realm, and the DNS lookups are off so that none is found over the
    // network. The temporary stream closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(config) << "[libdefaults]\n  dns_lookup_realm = false\n  dns_lookup_kdc = false\n";
    // Locals go in reverse order: kerberos first, then this guard, then dir, so the variable stops
    // pointing at the file before dir is destroyed.
    KerberosConfigGuard guard(config);

    Kerberos kerberos;
    // The second attempt shows that a failed initialisation can be repeated and fails the same
    // way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(kerberos.KerberosInit(), 1);
        EXPECT_FALSE(kerberos.GetKerberosErrorText().empty());
    }
    EXPECT_EQ(kerberos.HasValidKerberosTicket(), 0);
    EXPECT_EQ(kerberos.KerberosLoginWithPassword("staff1", "secret"), 1);
    EXPECT_FALSE(kerberos.GetKerberosErrorText().empty());
    ServerAuthenticator authenticator;
    EXPECT_EQ(kerberos.MakeKerberosAuthenticator("host", authenticator), 1);
    EXPECT_EQ(kerberos.GetKerberosErrorText(), "Kerberos is not initialised");
    EXPECT_EQ(kerberos.GetServerAuthenticator("host", authenticator), 1);
    PacketCipher cipher("", &kerberos);
    std::string out;
    EXPECT_EQ(cipher.Encrypt("payload", out, 100012, 3, "host"), PacketCipher::kNoAuthenticator);
    // With 700 bytes the input is longer than the 600-byte block in front of mode 3 data, so the
    // status comes from the lacking authenticator and not from a short input.
    EXPECT_EQ(cipher.Decrypt(std::string(700, 'x'), out, 100012, 3, "host"), PacketCipher::kNoAuthenticator);
}

// Gives each test its own KDC and an initialised Kerberos, but no login. Tests that need a ticket
// call Login() themselves, so the state before a login can be tested as well.
class KerberosRealm : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies may
        // use kerberos_ without checking it for null.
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
    // Declared after kdc_, so it is destroyed first, while the KDC fixture still exists.
    std::unique_ptr<Kerberos> kerberos_;
};

TEST_F(KerberosRealm, LoginWithPasswordFillsTheCache) {
    // The realm is known from initialisation alone, while the user name stays empty until a login
    // has filled the cache.
    EXPECT_EQ(kerberos_->GetKerberosRealm(), kdc_.Realm());
    EXPECT_EQ(kerberos_->GetKerberosUserName(), "");
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 0);
    Login();
    EXPECT_EQ(kerberos_->GetKerberosUserName(), kdc_.UserName());
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 1);

    // A second context finds the login in the cache.
    Kerberos later;
    ASSERT_EQ(later.KerberosInit(), 0);
    // Initialising an object that is already initialised succeeds again and must not lose the
    // cached login checked below.
    EXPECT_EQ(later.KerberosInit(), 0);
    EXPECT_EQ(later.GetKerberosUserName(), kdc_.UserName());
    EXPECT_EQ(later.HasValidKerberosTicket(), 1);
}

TEST_F(KerberosRealm, WrongPasswordFailsWithTextButNoSecret) {
    // The wrong password contains the right one, so the single search for the right one in the
    // error text would also find the wrong one echoed there.
    const std::string wrong = "not-" + kdc_.Password();
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword(kdc_.UserName(), wrong), 1);
    const std::string text = kerberos_->GetKerberosErrorText();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(kdc_.Password()), std::string::npos);
    EXPECT_EQ(kerberos_->HasValidKerberosTicket(), 0);
    // The other way round: an existing password with a user the KDC does not know.
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword("nobody", kdc_.Password()), 1);
    EXPECT_FALSE(kerberos_->GetKerberosErrorText().empty());
}

TEST_F(KerberosRealm, ValidTicketInCacheServesTheLogin) {
    Login();
    // The password is wrong, yet the login succeeds: with a valid ticket in the cache the password
    // is not tried at the KDC.
    EXPECT_EQ(kerberos_->KerberosLoginWithPassword(kdc_.UserName(), "whatever"), 0);
    EXPECT_EQ(kerberos_->GetKerberosUserName(), kdc_.UserName());
}

// Keeps the ticket-granting ticket of a login and rewrites the cache as its
// owner plus copies of that ticket, each with the end time shifted.
class TicketCacheWriter {
  public:
    // Opens the cache of an earlier login, so Login() must have run. A step that fails leaves
    // ready_ false, and the destructor then frees just what was obtained.
    explicit TicketCacheWriter(const KdcFixture& kdc) {
        std::memset(&ticket_, 0, sizeof ticket_);
        if (krb5_init_context(&context_) != 0) {
            context_ = nullptr;
            return;
        }
        krb5_principal tgs = nullptr;
        const std::string& realm = kdc.Realm();
        krb5_creds wanted;
        std::memset(&wanted, 0, sizeof wanted);
        // The chain stops at the first failure. The principal built is krbtgt/REALM@REALM, and its
        // variable argument list must end in a null of pointer type, hence the cast.
        ready_ = krb5_cc_resolve(context_, ("FILE:" + kdc.CachePath()).c_str(), &cache_) == 0 &&
                 krb5_cc_get_principal(context_, cache_, &owner_) == 0 &&
                 krb5_build_principal(context_, &tgs, static_cast<unsigned>(realm.size()), realm.c_str(),
                                      "krbtgt", realm.c_str(), static_cast<const char*>(nullptr)) == 0;
        if (ready_) {
            // wanted borrows both principals, so it is not freed as credentials: tgs is freed
            // below and owner_ in the destructor.
            wanted.client = owner_;
            wanted.server = tgs;
            // On success ticket_ owns allocated contents, which haveTicket_ records for the
            // destructor.
            ready_ = krb5_cc_retrieve_cred(context_, cache_, 0, &wanted, &ticket_) == 0;
            haveTicket_ = ready_;
        }
        if (tgs)
            krb5_free_principal(context_, tgs);
    }
    // The context goes last because the other free and close calls take it as an argument.
    ~TicketCacheWriter() {
        if (haveTicket_)
            krb5_free_cred_contents(context_, &ticket_);
        if (owner_)
            krb5_free_principal(context_, owner_);
        if (cache_)
            krb5_cc_close(context_, cache_);
        if (context_)
            krb5_free_context(context_);
    }
    // Two copies would free the same library handles twice.
    TicketCacheWriter(const TicketCacheWriter&) = delete;
    TicketCacheWriter& operator=(const TicketCacheWriter&) = delete;

    bool Ready() const { return ready_; }

    // Initialising the cache empties it, so a call replaces what the one before stored. Tickets
    // are written in the order of the shifts, given in seconds, which lets a test choose which one
    // a reader meets first.
    bool Rewrite(std::initializer_list<int> endTimeShifts) {
        if (!ready_ || krb5_cc_initialize(context_, cache_, owner_) != 0)
            return false;
        const krb5_ticket_times original = ticket_.times;
        bool ok = true;
        for (int shift : endTimeShifts) {
            ticket_.times = original;
            ticket_.times.endtime = original.endtime + shift;
            // Keeps start before end when the shift goes back past the start. With start 1000, end
            // 1600 and shift -1200 the end becomes 400 and the start 340.
            if (ticket_.times.endtime < original.starttime)
                ticket_.times.starttime = ticket_.times.authtime = ticket_.times.endtime - 60;
            ok = ok && krb5_cc_store_cred(context_, cache_, &ticket_) == 0;
        }
        // Shifts are relative to the ticket as first read, so the times are put back for the next
        // call, even after a failed store.
        ticket_.times = original;
        return ok;
    }

  private:
    krb5_context context_ = nullptr;
    krb5_ccache cache_ = nullptr;
    krb5_principal owner_ = nullptr;
    // Has no initialiser; the constructor zeroes it before its first early return.
    krb5_creds ticket_;
    bool ready_ = false;
    bool haveTicket_ = false;
};

// An expired ticket does not count, and one left in front of a fresh ticket of
// the same user must not hide it.
TEST_F(KerberosRealm, OnlyUnexpiredTicketsCount) {
    Login();
    TicketCacheWriter writer(kdc_);
    ASSERT_TRUE(writer.Ready());
    // A ticket that ends at most one lifetime from now is moved to an end at least one lifetime
    // ago, far from any clock tolerance.
    constexpr int kLongAgo = -2 * Kerberos::kTicketLifetimeSeconds;
    struct Case {
        const char* name;
        std::initializer_list<int> shifts;
        int valid;
    };
    const Case cases[] = {
        {"fresh only", {0}, 1},
        {"expired only", {kLongAgo}, 0},
        {"expired, then fresh", {kLongAgo, 0}, 1},
        {"fresh, then expired", {0, kLongAgo}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writer.Rewrite(c.shifts));
        // A new object per case has to take its answer from the rewritten cache.
        Kerberos later;
        ASSERT_EQ(later.KerberosInit(), 0);
        EXPECT_EQ(later.HasValidKerberosTicket(), c.valid) << later.GetKerberosErrorText();
        // Without a valid ticket the login must ask the KDC, which refuses a wrong password.
        EXPECT_EQ(later.KerberosLoginWithPassword(kdc_.UserName(), "not-the-password"), c.valid ? 0 : 1);
    }
    // A login over an expired ticket gets a fresh one that counts.
    ASSERT_TRUE(writer.Rewrite({kLongAgo}));
    Kerberos again;
    ASSERT_EQ(again.KerberosInit(), 0);
    ASSERT_EQ(again.KerberosLoginWithPassword(kdc_.UserName(), kdc_.Password()), 0)
        << again.GetKerberosErrorText();
    EXPECT_EQ(again.HasValidKerberosTicket(), 1);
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
    // The block opens with six decimal digits giving the length of what follows, which leaves 600
    // - 6 = 594 bytes at most.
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
    // In a principal name '@' starts the realm, '/' starts another component and '\' escapes a
    // character, so such a host would change which principal is asked for.
    for (const char* host : {"", "a@OTHER.REALM", "a/b", "a b", "a\\b"})
        EXPECT_EQ(kerberos_->MakeKerberosAuthenticator(host, authenticator), 1) << host;
    // This name has none of those characters and still fails, as a ticket for it cannot be had.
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
    // The first 3 matches the mode given to the compressor; the tests that send uncompressed data
    // pass 0 there.
    ServerPacketCodec server(3, 3, "", kdc_.KeytabPath());

    // The second pass reuses the same objects. It works only if Encrypt fetches a new
    // authenticator, since a repeated one is refused as a replay.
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

// Both sides carry the largest DES payload in mode 3 (88896 bytes, 11112 blocks).
TEST_F(KerberosRealm, ModeThreeCarriesTheLargestDesPayloadBothWays) {
    Login();
    PacketCipher cipher("", kerberos_.get());
    ServerPacketCodec server(0, 3, "", kdc_.KeytabPath());
    // Room is judged at 9 bytes per 8-byte block: 11112 blocks need 100008 of the 100012 bytes,
    // while one more byte makes 11113 blocks and 100017.
    for (std::size_t size : {std::size_t{88896}, std::size_t{88897}}) {
        SCOPED_TRACE(size);
        const bool fits = size <= 88896;
        std::string data(size, '\0');
        // The second term breaks the 256-byte period of i * 7, so blocks that were swapped or
        // repeated show up: byte 0 is 0, byte 256 is 1.
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + i / 255);
        std::string payload, received, answer, back;
        ASSERT_EQ(cipher.Encrypt(data, payload, 100012, 3, kdc_.ServiceHost()) == PacketCipher::kSendOk,
                  fits);
        if (fits) {
            ASSERT_EQ(server.DecodeRequest(payload, received), ServerPacketCodec::kOk) << server.LastError();
            EXPECT_EQ(received, data);
        }
        // In the second pass the codec has already accepted a request, so the refusal is due to
        // the size and not to a lacking session key. This is why the fitting size comes first.
        ASSERT_EQ(server.EncodeReply(data, answer) == ServerPacketCodec::kOk, fits) << server.LastError();
        if (fits) {
            ASSERT_EQ(cipher.Decrypt(answer, back, 100012, 3, kdc_.ServiceHost()), PacketCipher::kSendOk);
            EXPECT_EQ(back, data);
        }
    }
}

TEST_F(KerberosRealm, ServerCodecRefusesBrokenAuthenticators) {
    Login();
    PacketCipher cipher("", kerberos_.get());
    std::string payload;
    ASSERT_EQ(cipher.Encrypt("000010abc", payload, 100012, 3, kdc_.ServiceHost()), PacketCipher::kSendOk);
    ServerPacketCodec server(0, 3, "", kdc_.KeytabPath());
    std::string out;
    // A reply cannot be encoded before a request has been decoded, because the key comes from the
    // request.
    EXPECT_EQ(server.EncodeReply("reply", out), ServerPacketCodec::kNoSessionKey);

    std::string flipped = payload;
    // Changes one bit inside the 600-byte block, 294 bytes after the length digits.
    flipped[300] = static_cast<char>(flipped[300] ^ 0x40);
    std::string badLength = payload;
    // One more than the 594 bytes that fit behind the digits.
    badLength.replace(0, 6, "000595");
    // The first entry has its authenticator whole but no data behind it, and the last claims a
    // length of 999999.
    for (const std::string& broken : {payload.substr(0, 600), flipped, badLength, std::string(700, '9')}) {
        EXPECT_EQ(server.DecodeRequest(broken, out), ServerPacketCodec::kAuthFailed) << server.LastError();
        EXPECT_TRUE(out.empty());
    }
    // The request is intact here; what differs is the keytab path.
    ServerPacketCodec wrongKeytab(0, 3, "", kdc_.KeytabPath() + ".missing");
    EXPECT_EQ(wrongKeytab.DecodeRequest(payload, out), ServerPacketCodec::kAuthFailed);
}

}  // namespace
}  // namespace vorla
