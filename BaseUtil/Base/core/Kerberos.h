#pragma once
// Kerberos 5 login and per-request authenticators for encryption mode 3.
//
// The process keeps one Kerberos state (ProcessKerberos): the library context,
// the default credentials cache, the default realm, the session's Kerberos
// user name and the text of the last error. Every request to a server carries
// an AP-REQ for the service "vorla/<host>"; its session key encrypts the
// request and the reply.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vorla {

// The 600-byte block in front of a mode-3 payload: six digits with the AP-REQ
// length, the AP-REQ, then filler. The key is the first 8 bytes of the session key.
struct ServerAuthenticator {
    static constexpr std::size_t kBlockSize = 600;
    static constexpr std::size_t kLengthDigits = 6;
    static constexpr std::size_t kMaxApReqLength = kBlockSize - kLengthDigits;
    std::array<char, kBlockSize> block{};
    std::array<unsigned char, 8> key{};
};

// Where the packet cipher gets its authenticators; tests put their own behind it.
class AuthenticatorSource {
  public:
    virtual ~AuthenticatorSource() = default;
    // 0 with `out` filled, non-zero when none can be made (error text kept).
    virtual int GetServerAuthenticator(std::string_view host, ServerAuthenticator& out) = 0;
};

class Kerberos : public AuthenticatorSource {
  public:
    static constexpr const char* kServiceName = "vorla";
    static constexpr int kTicketLifetimeSeconds = 36000;
    static constexpr std::size_t kMaxUserName = 99;

    Kerberos();
    ~Kerberos() override;
    Kerberos(const Kerberos&) = delete;
    Kerberos& operator=(const Kerberos&) = delete;

    // 0 ready (also when already open), 11 no context, 1 no credentials cache or realm.
    int KerberosInit();
    // 1 when the cache holds an unexpired ticket-granting ticket for the user, else 0.
    int HasValidKerberosTicket();
    // 0 logged in (user name taken from the cache), 1 failed (error text set).
    int KerberosLoginWithPassword(std::string_view user, std::string_view password);
    std::string GetKerberosUserName() const;
    const std::string& GetKerberosErrorText() const;
    const std::string& GetKerberosRealm() const;

    // A new AP-REQ for "vorla/<host>" with the host name as checksum data.
    int MakeKerberosAuthenticator(std::string_view host, ServerAuthenticator& out);
    // Every request gets a fresh authenticator: servers keep a replay cache,
    // so one authenticator must not go out twice. The service ticket itself
    // comes from the credentials cache, so the session key stays the same.
    int GetServerAuthenticator(std::string_view host, ServerAuthenticator& out) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The process-wide Kerberos state, made on first use.
Kerberos& ProcessKerberos();

// The user name part of a principal's text form: up to the first "@".
std::string KerberosUserNameOf(std::string_view principal);

}  // namespace vorla
