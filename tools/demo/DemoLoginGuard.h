#pragma once
// Repeated failed logins, counted per staff user and per client address: the
// first few are answered at once, the next ones only after a wait that doubles
// with each failure, and past a bound the user or address is refused without a
// password check for a while. A login that passes clears its user's and its
// address's count. The waits come before the slow password derivation, so
// guessing costs the server no work while it waits.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorla::demo {

struct LoginGuardOptions {
    int freeFailures = 3;                         // failures answered without a wait
    std::chrono::milliseconds firstWait{500};     // the wait after the free ones, doubled each time
    std::chrono::milliseconds longestWait{8000};  // the wait does not grow past this
    int refuseAfter = 10;                         // failures in a row before refusing
    std::chrono::milliseconds refusal{300000};    // how long the refusal lasts
};

class LoginGuard {
  public:
    using Clock = std::chrono::steady_clock;
    explicit LoginGuard(LoginGuardOptions options = {}) : options_(options) {}

    struct Verdict {
        bool refused = false;    // refuse at once, no password check
        Clock::duration wait{};  // else wait this long before the check
        std::string why;         // for the log, with refused
    };
    // Before a password check of `user` from `address` (either may be empty).
    Verdict Before(const std::string& user, const std::string& address);
    // After the check: a failure counted (its log line returned), or a pass clearing both counts.
    // A name that is no staff user's is counted by its address alone: there is no login
    // to protect, and counting every guessed name would grow the table.
    std::string Failed(const std::string& user, bool knownUser, const std::string& address);
    void Passed(const std::string& user, const std::string& address);

  private:
    struct Count {
        int failures = 0;
        Clock::time_point refusedUntil{};
    };
    Clock::duration WaitFor(int failures) const;

    LoginGuardOptions options_;
    std::mutex mutex_;
    std::unordered_map<std::string, Count> counts_;  // "U " + user, "A " + address
};

}  // namespace vorla::demo
