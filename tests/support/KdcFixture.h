#pragma once
// A throw-away MIT Kerberos realm for tests: its own database, a KDC on
// 127.0.0.1 on a port it bound itself (read back from its own sockets, so a
// parallel test's KDC is never taken for it), a staff user with a password and the service
// "vorla/<host>" with a keytab. Start() points this process's Kerberos
// settings (KRB5_CONFIG, KRB5_KDC_PROFILE, KRB5CCNAME, KRB5RCACHEDIR) at the
// realm; the destructor stops the KDC and puts the settings back.
//
//   KdcFixture kdc;
//   if (!KdcFixture::BinariesPresent()) GTEST_SKIP() << KdcFixture::kMissingBinaries;
//   std::string why;
//   ASSERT_TRUE(kdc.Start(why)) << why;
#include <memory>
#include <string>

namespace vorla::test {

class KdcFixture {
  public:
    static constexpr const char* kMissingBinaries =
        "MIT Kerberos KDC programs (krb5kdc, kdb5_util, kadmin.local) are not installed";

    explicit KdcFixture(std::string serviceHost = "127.0.0.1");
    ~KdcFixture();
    KdcFixture(const KdcFixture&) = delete;
    KdcFixture& operator=(const KdcFixture&) = delete;

    static bool BinariesPresent();

    // Makes the realm and starts the KDC; false with the reason when it fails.
    bool Start(std::string& whyNot);

    const std::string& Realm() const;
    const std::string& UserName() const;  // without the realm
    const std::string& Password() const;
    const std::string& ServiceHost() const;
    const std::string& KeytabPath() const;
    const std::string& CachePath() const;
    int Port() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorla::test
