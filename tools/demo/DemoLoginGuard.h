#pragma once
// Repeated failed logins, counted per name at the client address it came from, and per
// staff user wherever the guesses come from: the first few are answered at once, the
// next ones only after a wait that doubles with each failure, up to a bound. Once a
// guess has failed, a check under way counts as a failure for the wait, so parallel
// connections do not guess much faster than one. Nothing is refused for the count: every local client shares
// 127.0.0.1, so a refusal there would shut the real users out along with the guesser.
// The right password passes after the wait, wrong ones fail; a made-up name's count
// slows that name alone. A login that passes clears its user's counts. The waits come
// before the slow password derivation, so guessing costs the server no work while it
// waits, and the server waits them out without holding a connection slot.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorla::demo {

struct LoginGuardOptions {
    int freeFailures = 3;                         // failures answered without a wait
    std::chrono::milliseconds firstWait{500};     // the wait after the free ones, doubled each time
    std::chrono::milliseconds longestWait{8000};  // the wait does not grow past this
};

class LoginGuard {
  public:
    using Clock = std::chrono::steady_clock;
    explicit LoginGuard(LoginGuardOptions options = {}) : options_(options) {}

    struct Verdict {
        Clock::duration wait{};  // wait this long before the check
    };
    // Before a password check of `user` from `address` (either may be empty). The check
    // counts as under way until Failed, Passed or Abandoned.
    Verdict Before(const std::string& user, const std::string& address);
    // After the check: a failure counted (its log line returned), or a pass clearing the counts.
    // A name that is no staff user's is counted at its address alone.
    std::string Failed(const std::string& user, bool knownUser, const std::string& address);
    void Passed(const std::string& user, const std::string& address);
    // A check that ended neither way (the password changed under it, the client went).
    void Abandoned(const std::string& user, const std::string& address);

  private:
    struct Count {
        int failures = 0;
        int underWay = 0;  // checks begun and not ended
    };
    Clock::duration WaitFor(int failures) const;
    // Under the lock: the check begun by Before ends for both counts.
    void EndCheck(const std::string& user, const std::string& address);

    LoginGuardOptions options_;
    std::mutex mutex_;
    // "P " + name + " " + address, "U " + user
    std::unordered_map<std::string, Count> counts_;
};

}  // namespace vorla::demo
