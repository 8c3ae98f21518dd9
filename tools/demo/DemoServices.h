#pragma once
// The services the demo server answers, with real state from its database.
//
// A request image comes in as the client sent it (service record, header
// first); the answer is the reply record image of the same service, its
// header's return fields filled, and a short status text for the reply
// header. Each request and reply is unpacked and packed through the record
// that the clients declare for its service.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoLoginGuard.h"

namespace vorla::demo {

// Return statuses of the demo server's answers.
inline constexpr long kStatusOk = 0;
inline constexpr long kStatusFailed = 10;     // refused or not found; the error text says why
inline constexpr long kStatusNotServed = 12;  // a service or sub-function the demo does not answer
inline constexpr long kStatusField = 20;      // an answer about one field (the loan blocks)

struct ServiceAnswer {
    bool closeConnection = false;  // the request cannot be answered at all
    std::string record;            // reply record image
    std::string statusText;        // reply header, second status text
    std::string why;               // for the error log when closing
    std::string note = {};         // a line for the server's log (a refused or failed login)
};

// A staff login verified on one connection, kept for its later requests so
// that the slow password derivation runs once per connection. It holds while
// the request carries the same user and password and the stored hash is the
// one it was verified against (a changed password is checked again).
struct VerifiedLogin {
    std::string user;
    std::string password;
    std::string storedHash;
    std::string address;  // the client's address, which failed logins are counted by too
    // Waits out the login guard's delay without holding a connection slot; false when the
    // connection was let go meanwhile. None: a plain sleep.
    std::function<bool(std::chrono::steady_clock::duration)> waitUnserved = {};
};

class DemoServices {
  public:
    // `today` yyyymmdd, 0 for the system's date.
    DemoServices(DemoDatabase& database, long today);

    // Serves one request image. Thread-safe: requests are served one at a
    // time, each change in one transaction; the password check runs outside
    // that, so one client's login check holds no other client up, and the
    // login-free library definitions are read beside them.
    ServiceAnswer Serve(const std::string& request);
    ServiceAnswer Serve(const std::string& request, VerifiedLogin& login);

    // The file service's say on an upload to `path` before it answers: empty to take
    // it (counted as arriving until UploadEnded), else the refusal word.
    std::string UploadRefusal(const std::string& path);
    // The file service's say on a request of a connection whose verified login is
    // `login` (empty user: none verified there): empty to let it through, else the
    // refusal word, with the reason in `why`.
    std::string FileRefusal(const VerifiedLogin& login, bool upload, const std::string& path, std::size_t announced,
                            std::string& why);

    long Today() const;
    long NowHour() const;

    // Called with each request and its answer as it is served (tests record
    // what a client asks for); set before serving starts.
    using Observer = std::function<void(const std::string& request, const ServiceAnswer& answer)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // How failed logins are slowed down and refused; set before serving starts.
    void SetLoginGuard(LoginGuardOptions options) { guard_ = std::make_unique<LoginGuard>(options); }
    // Whether a login checked once is known again without its key derivation (on unless
    // a test wants every check to derive); at any time.
    void SetKeepCheckedLogins(bool keep) { keepChecked_ = keep; }
    // Whether the clients send passwords upper-cased, as they do in the encryption modes
    // without Kerberos (on unless the server runs in one of those); before serving starts.
    void SetPasswordsSentUpperCased(bool upper) { passwordsUpperCased_ = upper; }

  private:
    ServiceAnswer ServeRequest(const std::string& request, VerifiedLogin& login);

    DemoDatabase& db_;
    // The login-free library definitions only read: they are served on a connection of
    // their own and wait for no change in progress.
    std::unique_ptr<DemoDatabase> reader_;
    std::mutex readerMutex_;
    long fixedToday_;
    std::mutex mutex_;
    Observer observer_;
    std::unique_ptr<LoginGuard> guard_ = std::make_unique<LoginGuard>();
    CheckedLogins checked_;
    std::atomic<bool> keepChecked_{true};
    std::atomic<bool> passwordsUpperCased_{true};
};

// The answer to a request on a connection over the server's limit: the
// request image with a failure status and a text saying the server is busy.
// Touches no database, so it never waits behind the serving requests.
// `perAddress`: the limit is the one of a client address, not the server's.
ServiceAnswer BusyAnswer(const std::string& request, int connectionLimit, bool perAddress = false);
// The staff user a request's record header names (upper case; not checked), empty when the
// record is shorter than its header.
std::string RequestUser(const std::string& request);

// Text made safe for an HTML panel.
std::string EscapeHtml(const std::string& text);
// yyyymmdd plus `days`.
long AddDays(long date, int days);

}  // namespace vorla::demo
