#pragma once
// The library's rules the demo server keeps, each decided by the tables and records the
// programs edit: a loan's period (the server table tab_loan_policy, which the
// administration client checks out and in) and a patron's standing at the desk (blocks
// and privileges, derived at each check from the patron's records).
#include <optional>
#include <string>
#include <vector>

namespace vorla::demo {
class DemoDatabase;
}

namespace vorla::demo::service {

// The loan days tab_loan_policy gives an item status; nullopt when the table has no
// usable line for it (the loan is then refused, never made with a period of the server's
// own).
std::optional<int> LoanDays(DemoDatabase& db, const std::string& itemStatus);
// Every item status the table rules, with its days, in the table's order.
std::vector<std::pair<std::string, int>> LoanPolicy(DemoDatabase& db);

struct PatronBlock {
    std::string code, text;
    bool staffMayOverride = false;
};

// A patron's standing, derived from the records as they are now: the local record of the
// sub-library the desk acts in (or, where the patron has none there, the patron's first
// one) with its expiry against the server's day, its status, its privileges and
// delinquencies; the global record's delinquencies; the sum owed against the library's
// fine limit.
struct PatronStanding {
    std::vector<PatronBlock> blocks;  // those that stop a loan first, then those staff may override
    bool holdsAllowed = true;
    std::string holdsRefusal;  // why not, when not

    // The first block that stops a loan outright; null when none.
    const PatronBlock* Stopping() const;
    bool MayBorrow() const { return Stopping() == nullptr; }
    bool HasOverridable() const;
};

// Nullopt for an unknown patron. `subLibrary` may be empty (the patron's first local record).
std::optional<PatronStanding> DerivePatronStanding(DemoDatabase& db, const std::string& patron,
                                                   const std::string& subLibrary, long today);

// Writes the standing into the desk's patron row (may_borrow, and the first block that
// stops a loan as block_code and block_text, or else the first staff may override), which the
// patron lists and the services that only look at the row read. False when it cannot.
bool KeepPatronStanding(DemoDatabase& db, const std::string& patron, long today);

}  // namespace vorla::demo::service
