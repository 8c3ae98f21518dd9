#include "tools/demo/DemoLoginGuard.h"

#include <algorithm>

namespace vorla::demo {

namespace {

std::string Seconds(LoginGuard::Clock::duration d) {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(d).count()) + " s";
}

// A name as the log shows it: a client's bytes cannot start a line of their own.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = '?';
    return out;
}

}  // namespace

LoginGuard::Clock::duration LoginGuard::WaitFor(int failures) const {
    if (failures < options_.freeFailures)
        return {};
    const int doublings = std::min(failures - options_.freeFailures, 20);
    auto wait = options_.firstWait * (1LL << doublings);
    return std::min<Clock::duration>(wait, options_.longestWait);
}

LoginGuard::Verdict LoginGuard::Before(const std::string& user, const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    Verdict verdict;
    int most = 0;
    auto look = [&](const std::string& key, const std::string& what) {
        auto it = counts_.find(key);
        if (it == counts_.end())
            return;
        if (it->second.refusedUntil > now && !verdict.refused) {
            verdict.refused = true;
            verdict.why = what + " refused for " + Seconds(it->second.refusedUntil - now) + " more after " +
                          std::to_string(it->second.failures) + " failed logins";
        }
        most = std::max(most, it->second.failures);
    };
    if (!user.empty())
        look("U " + user, "logins of user " + Printable(user));
    if (!address.empty())
        look("A " + address, "logins from " + address);
    if (!verdict.refused)
        verdict.wait = WaitFor(most);
    return verdict;
}

std::string LoginGuard::Failed(const std::string& user, bool knownUser, const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    std::string line = "login of user " + Printable(user) + " failed";
    auto count = [&](const std::string& key, const std::string& what) {
        Count& c = counts_[key];
        if (c.refusedUntil != Clock::time_point{} && c.refusedUntil <= now)
            c = {};  // a refusal that ran out starts the count again
        ++c.failures;
        line += ", " + std::to_string(c.failures) + " in a row " + what;
        if (c.failures >= options_.refuseAfter && c.refusedUntil <= now) {
            c.refusedUntil = now + options_.refusal;
            line += " (refused for " + Seconds(options_.refusal) + ")";
        }
    };
    if (knownUser && !user.empty())
        count("U " + user, "for the user");
    else
        line += " (no such user)";
    if (!address.empty())
        count("A " + address, "from " + address);
    // A long run of guesses at names that do not exist must not grow the table without end.
    if (counts_.size() > 10000)
        std::erase_if(counts_, [&](const auto& entry) { return entry.second.refusedUntil <= now; });
    return line;
}

void LoginGuard::Passed(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    counts_.erase("U " + user);
    if (!address.empty())
        counts_.erase("A " + address);
}

}  // namespace vorla::demo
