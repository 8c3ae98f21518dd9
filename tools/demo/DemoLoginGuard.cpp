#include "tools/demo/DemoLoginGuard.h"

#include <algorithm>

namespace vorla::demo {

namespace {

// A name as the log shows it: a client's bytes cannot start a line of their own.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = '?';
    return out;
}

std::string PairKey(const std::string& user, const std::string& address) { return "P " + user + " " + address; }
std::string UserKey(const std::string& user) { return "U " + user; }

}  // namespace

LoginGuard::Clock::duration LoginGuard::WaitFor(int failures) const {
    if (failures < options_.freeFailures)
        return {};
    const int doublings = std::min(failures - options_.freeFailures, 20);
    auto wait = options_.firstWait * (1LL << doublings);
    return std::min<Clock::duration>(wait, options_.longestWait);
}

LoginGuard::Verdict LoginGuard::Before(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    int most = 0;
    auto look = [&](const std::string& key) {
        auto it = counts_.find(key);
        // Once guesses have failed, those still under way count as failures too; logins
        // of a name no guess has failed at go in parallel unslowed.
        if (it != counts_.end() && it->second.failures > 0)
            most = std::max(most, it->second.failures + it->second.underWay);
    };
    // The user's count is only there for a staff user (Failed keeps no other); a made-up
    // name finds none and is slowed by its own count at its address.
    if (!user.empty())
        look(PairKey(user, address));
    if (!user.empty())
        look(UserKey(user));
    Verdict verdict;
    verdict.wait = WaitFor(most);
    if (!user.empty()) {
        ++counts_[PairKey(user, address)].underWay;
        ++counts_[UserKey(user)].underWay;
    }
    return verdict;
}

void LoginGuard::EndCheck(const std::string& user, const std::string& address) {
    if (user.empty())
        return;
    for (const std::string& key : {PairKey(user, address), UserKey(user)}) {
        auto it = counts_.find(key);
        if (it == counts_.end())
            continue;
        if (it->second.underWay > 0)
            --it->second.underWay;
        if (it->second.failures == 0 && it->second.underWay == 0)
            counts_.erase(it);
    }
}

std::string LoginGuard::Failed(const std::string& user, bool knownUser, const std::string& address) {
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
    std::string line = "login of user " + Printable(user) + " failed";
    if (user.empty())
        return line;
    auto count = [&](const std::string& key, const std::string& what) {
        Count& c = counts_[key];
        ++c.failures;
        line += ", " + std::to_string(c.failures) + " in a row " + what;
    };
    if (knownUser) {
        count(UserKey(user), "for the user");
    } else {
        line += " (no such user)";
    }
    count(PairKey(user, address), std::string(knownUser ? "for the user" : "for the name") + " from " + address);
    // A long run of guesses at names that do not exist must not grow the table without end.
    if (counts_.size() > 10000)
        std::erase_if(counts_, [&](const auto& entry) {
            return entry.second.underWay == 0 && entry.first.compare(0, 2, "U ") != 0;
        });
    return line;
}

void LoginGuard::Passed(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
    for (const std::string& key : {UserKey(user), PairKey(user, address)}) {
        auto it = counts_.find(key);
        if (it == counts_.end())
            continue;
        it->second.failures = 0;
        if (it->second.underWay == 0)
            counts_.erase(it);
    }
}

void LoginGuard::Abandoned(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
}

}  // namespace vorla::demo
