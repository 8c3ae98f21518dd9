#pragma once
// The demo server's data: one SQLite file with a schema version mark, created
// and seeded when missing. Request values reach SQL only as bound values.
//
// Not thread-safe: the server serves one request at a time against it, and
// every change runs in one transaction, so two clients lending one item make
// one loan.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vorla::demo {

// A value bound to a statement's parameter or read from a result column.
struct SqlValue {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    long long integer = 0;
    double real = 0;
    std::string text;

    SqlValue() = default;
    SqlValue(long long v) : kind(Kind::Integer), integer(v) {}
    SqlValue(long v) : kind(Kind::Integer), integer(v) {}
    SqlValue(int v) : kind(Kind::Integer), integer(v) {}
    SqlValue(double v) : kind(Kind::Real), real(v) {}
    SqlValue(std::string v) : kind(Kind::Text), text(std::move(v)) {}
    SqlValue(const char* v) : kind(Kind::Text), text(v) {}

    long long AsInteger() const;
    double AsReal() const;
    std::string AsText() const;
};
using SqlRow = std::vector<SqlValue>;

class DemoDatabase {
  public:
    // Version 1 files (made by earlier servers) are brought to this version at first use.
    static constexpr int kSchemaVersion = 2;
    // Marks a file as ours (SQLite's application id field).
    static constexpr std::int32_t kApplicationId = 0x564F4C44;  // "VOLD"

    DemoDatabase();
    ~DemoDatabase();
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    // Opens `path`; a missing file is created (0600), given the schema and
    // seeded, with every staff password set to `demoPassword` (hashed). A
    // demo database of an earlier schema version gains the later tables and
    // sample rows, keeping every row it has; one that is not a demo database,
    // or of a later version, is refused untouched. False with the reason in
    // `whyNot`.
    bool Open(const std::string& path, const std::string& demoPassword, std::string& whyNot);
    // A second, read-only connection to the open file, for requests that only read:
    // with the write-ahead log it reads beside a writer instead of waiting for it.
    // Null when the database is not open on a file.
    std::unique_ptr<DemoDatabase> OpenReader() const;

    // Runs `sql` with `params` bound in order; rows of the result, if any.
    // False (with LastError) on any SQL error.
    bool Query(const std::string& sql, const std::vector<SqlValue>& params,
               std::vector<SqlRow>* rows = nullptr);
    std::optional<SqlRow> QueryOne(const std::string& sql, const std::vector<SqlValue>& params);
    long long Changes() const;
    const std::string& LastError() const { return lastError_; }

    bool Begin();
    bool Commit();
    void Rollback();
    // Between Begin and its Commit or Rollback: what is read may still be undone.
    bool InTransaction() const;

    // What the services derive from the tables and keep between requests on this
    // connection (the catalogue's word index), made on first use and dropped with it.
    template <class T>
    T& Kept() {
        std::shared_ptr<void>& kept = kept_[std::type_index(typeid(T))];
        if (!kept)
            kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }

    // Staff login check against the stored salted hash.
    bool CheckStaff(const std::string& user, const std::string& password);
    bool SetStaffPassword(const std::string& user, const std::string& password);

    // A text of the reply_text table (the key itself when missing).
    std::string ReplyText(const std::string& key);

    // Called with the text of every statement any connection of this process prepares
    // (tests read the query plans of what the services run); none by default.
    using PreparedWatcher = std::function<void(const std::string& sql)>;
    static void WatchPrepared(PreparedWatcher watcher);

  private:
    static constexpr std::size_t kStatementCacheSize = 512;

    bool CheckOurs(std::string& whyNot);
    bool UseWriteAheadLog(std::string& whyNot);
    // The prepared statement of `sql`: a kept one (`cached`), or a new one the caller
    // finalizes once the cache is full. Null on an SQL error.
    sqlite3_stmt* Prepared(const std::string& sql, bool& cached);
    bool AddAreas(std::string& whyNot);
    bool CreateAndSeed(const std::string& demoPassword, std::string& whyNot);
    // Runs the upgrades past `from` inside the open transaction; staff added
    // without a password get the demo password.
    bool UpgradeFrom(int from, const std::string& demoPassword, std::string& whyNot);
    bool Upgrade(const std::string& demoPassword, std::string& whyNot);

    sqlite3* db_ = nullptr;
    std::string lastError_;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::map<std::type_index, std::shared_ptr<void>> kept_;
};

// The salted hash of a password, as stored: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& password, const std::string& stored);
// A password as a client sent it checked against the stored hash. `upperCased`: the
// client's password field upper-cases what is typed (the encryption modes without
// Kerberos), so case tells no two passwords apart there: the hash of the password
// upper-cased (stored from such a client) or lower-cased (the seeded demo password, an
// older database) matches.
bool VerifySentPassword(const std::string& sent, const std::string& stored, bool upperCased);
// A hash of no one's password with the stored hashes' cost, made once: a name that is no
// user's is checked against it, so a wrong password takes as long whether the user exists.
const std::string& UnknownUserHash();
// How many key derivations this process has run (the cost a login check has).
unsigned long long PasswordDerivations();
// `bytes` random bytes in hex, from the same source as the salts; empty when it fails.
std::string RandomHex(std::size_t bytes);

// The logins a server has checked, for its run. The key derivation is slow on purpose (a
// guessed password costs it every time), and a member of staff who starts the desk's
// programs one after another presents the same login to each: a login once checked is
// known again at once while its stored hash stays the same. Each is kept as a keyed hash
// of user, password and stored hash under a key drawn when the server starts, in memory
// only: nothing kept reads back as a password, and a password changed since (its stored
// hash changed) is checked afresh.
class CheckedLogins {
  public:
    CheckedLogins();
    bool Contains(const std::string& user, const std::string& password, const std::string& stored) const;
    void Add(const std::string& user, const std::string& password, const std::string& stored);

  private:
    std::string Key(const std::string& user, const std::string& password, const std::string& stored) const;

    unsigned char secret_[32] = {};
    bool usable_ = false;
    mutable std::mutex mutex_;
    std::set<std::string> keys_;
};

}  // namespace vorla::demo
