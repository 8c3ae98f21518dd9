#pragma once
// Repeated failed logins, counted per client address, per staff user at that
// address, and per staff user wherever the guesses come from: the first few are
// answered at once, the next ones only after a wait that doubles with each
// failure. Past a bound the guessing address, and the user at the guessing
// address, are refused without a password check for a while; the user's own
// count only slows its logins elsewhere, so guesses cannot shut the real user
// out everywhere. Checks under way count too: when they and the failures reach
// the bound for the address or the user there, a further check waits for one of
// them to end (and is refused if that makes the bound), so parallel connections
// cannot check more guesses than the bound between them, while logins that pass
// only wait their turn. A login that passes clears
// its user's counts and its address's. The waits come before the slow password
// derivation, so guessing costs the server no work while it waits.
#include <chrono>
#include <condition_variable>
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
    // Before a password check of `user` from `address` (either may be empty). A check
    // not refused counts as under way until Failed, Passed or Abandoned.
    Verdict Before(const std::string& user, const std::string& address);
    // After the check: a failure counted (its log line returned), or a pass clearing the counts.
    // A name that is no staff user's is counted by its address alone: there is no login
    // to protect, and counting every guessed name would grow the table.
    std::string Failed(const std::string& user, bool knownUser, const std::string& address);
    void Passed(const std::string& user, const std::string& address);
    // A check that ended neither way (the password changed under it).
    void Abandoned(const std::string& user, const std::string& address);

  private:
    struct Count {
        int failures = 0;
        int underWay = 0;  // checks begun and not ended
        Clock::time_point refusedUntil{};
    };
    Clock::duration WaitFor(int failures) const;
    // Under the lock: the check begun by Before ends for the three counts.
    void EndCheck(const std::string& user, const std::string& address);

    LoginGuardOptions options_;
    std::mutex mutex_;
    std::condition_variable ended_;  // a check ended
    // "A " + address, "P " + user + " " + address, "U " + user
    std::unordered_map<std::string, Count> counts_;
};

}  // namespace vorla::demo
