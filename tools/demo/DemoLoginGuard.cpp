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

std::string AddressKey(const std::string& address) { return "A " + address; }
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
    std::unique_lock lock(mutex_);
    // A check that waits for others to end waits this long at most.
    const auto giveUp =
        Clock::now() + std::max<Clock::duration>(options_.longestWait * 4, std::chrono::seconds(30));
    for (;;) {
        const auto now = Clock::now();
        Verdict verdict;
        int most = 0;
        bool full = false;
        // A refusal that ran out starts the count again.
        auto current = [&](const std::string& key) -> Count* {
            auto it = counts_.find(key);
            if (it == counts_.end())
                return nullptr;
            if (it->second.refusedUntil != Clock::time_point{} && it->second.refusedUntil <= now) {
                it->second.failures = 0;
                it->second.refusedUntil = {};
            }
            return &it->second;
        };
        // The address and the user at the address are refused at their bound; the user
        // alone only waits.
        auto look = [&](const std::string& key, const std::string& what, bool bounded) {
            Count* c = current(key);
            if (!c)
                return;
            if (bounded && !verdict.refused && c->refusedUntil > now) {
                verdict.refused = true;
                verdict.why = what + " refused for " + Seconds(c->refusedUntil - now) + " more after " +
                              std::to_string(c->failures) + " failed logins";
            }
            if (bounded && c->failures + c->underWay >= options_.refuseAfter)
                full = true;
            most = std::max(most, c->failures);
        };
        if (!user.empty() && !address.empty())
            look(PairKey(user, address), "logins of user " + Printable(user) + " from " + address, true);
        if (!address.empty())
            look(AddressKey(address), "logins from " + address, true);
        if (!user.empty())
            look(UserKey(user), "logins of user " + Printable(user), false);
        if (verdict.refused)
            return verdict;
        if (full) {
            // As many checks are under way as may still fail: wait for one to end.
            if (ended_.wait_until(lock, giveUp) == std::cv_status::timeout) {
                verdict.refused = true;
                verdict.why = "logins of user " + Printable(user) + " from " + address +
                              " refused: too many checks under way";
                return verdict;
            }
            continue;
        }
        verdict.wait = WaitFor(most);
        if (!address.empty())
            ++counts_[AddressKey(address)].underWay;
        if (!user.empty() && !address.empty())
            ++counts_[PairKey(user, address)].underWay;
        if (!user.empty())
            ++counts_[UserKey(user)].underWay;
        return verdict;
    }
}

void LoginGuard::EndCheck(const std::string& user, const std::string& address) {
    auto end = [&](const std::string& key) {
        auto it = counts_.find(key);
        if (it == counts_.end())
            return;
        if (it->second.underWay > 0)
            --it->second.underWay;
        if (it->second.failures == 0 && it->second.underWay == 0 && it->second.refusedUntil == Clock::time_point{})
            counts_.erase(it);
    };
    if (!address.empty())
        end(AddressKey(address));
    if (!user.empty() && !address.empty())
        end(PairKey(user, address));
    if (!user.empty())
        end(UserKey(user));
    ended_.notify_all();
}

std::string LoginGuard::Failed(const std::string& user, bool knownUser, const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
    std::string line = "login of user " + Printable(user) + " failed";
    auto count = [&](const std::string& key, const std::string& what, bool mayRefuse) {
        Count& c = counts_[key];
        if (c.refusedUntil != Clock::time_point{} && c.refusedUntil <= now)
            c = {0, c.underWay, {}};  // a refusal that ran out starts the count again
        ++c.failures;
        line += ", " + std::to_string(c.failures) + " in a row " + what;
        if (mayRefuse && c.failures >= options_.refuseAfter && c.refusedUntil <= now) {
            c.refusedUntil = now + options_.refusal;
            line += " (refused for " + Seconds(options_.refusal) + ")";
        }
    };
    if (knownUser && !user.empty()) {
        count(UserKey(user), "for the user", false);
        if (!address.empty())
            count(PairKey(user, address), "for the user from " + address, true);
    } else {
        line += " (no such user)";
    }
    if (!address.empty())
        count(AddressKey(address), "from " + address, true);
    // A long run of guesses at names that do not exist must not grow the table without end.
    if (counts_.size() > 10000)
        std::erase_if(counts_, [&](const auto& entry) {
            return entry.second.refusedUntil <= now && entry.second.underWay == 0;
        });
    return line;
}

void LoginGuard::Passed(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
    auto clear = [&](const std::string& key) {
        auto it = counts_.find(key);
        if (it == counts_.end())
            return;
        it->second.failures = 0;
        it->second.refusedUntil = {};
        if (it->second.underWay == 0)
            counts_.erase(it);
    };
    clear(UserKey(user));
    if (!address.empty()) {
        clear(PairKey(user, address));
        clear(AddressKey(address));
    }
}

void LoginGuard::Abandoned(const std::string& user, const std::string& address) {
    std::lock_guard lock(mutex_);
    EndCheck(user, address);
}

}  // namespace vorla::demo
