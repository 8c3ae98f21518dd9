/*
 * Keeps a library's records in one SQLite file, which Open either makes and seeds or accepts after
 * checking that it carries the demo's mark, then brings to the current schema. SQL runs through
 * Query, which takes its statement from a per-connection cache, binds the values and turns result
 * rows into SqlValue lists; the checks, upgrades and staff logins are built on it. Open has to
 * succeed before the query methods are used, and since the connection, its statement cache and its
 * last error text have no lock, one object serves one thread at a time. Staff passwords are stored
 * as salted PBKDF2 strings, and CheckedLogins remembers pairs that passed, under keyed hashes.
 */
#include "tools/demo/DemoDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include "tools/demo/DemoSeed.h"
#include "tools/demo/DemoAreas.h"
#include "tools/demo/DemoUpgrade.h"

namespace vorla::demo {

namespace {

// This is the version 1 layout and runs only when a new file is made. An existing file never sees
// a change made here; it gets new tables through the steps in UpgradeFrom. UNIQUE(doc, seq) in
// loan lets an item have at most one row there, while loan_history has no key and can hold the
// same item many times.
constexpr const char* kSchema = R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE library(code TEXT PRIMARY KEY, name TEXT NOT NULL, kind TEXT NOT NULL);
CREATE TABLE sublibrary(code TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE setup(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE staff(user TEXT PRIMARY KEY, name TEXT NOT NULL, privileges TEXT NOT NULL, password TEXT);
CREATE TABLE patron(id TEXT PRIMARY KEY, barcode TEXT UNIQUE, name TEXT NOT NULL, title TEXT NOT NULL,
  status TEXT NOT NULL, verification TEXT NOT NULL, email TEXT NOT NULL, balance REAL NOT NULL,
  may_borrow TEXT NOT NULL, block_code TEXT NOT NULL, block_text TEXT NOT NULL);
CREATE TABLE item(barcode TEXT PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  sublibrary TEXT NOT NULL, title TEXT NOT NULL, status TEXT NOT NULL, process_status TEXT NOT NULL,
  lost TEXT NOT NULL, claimed TEXT NOT NULL, UNIQUE(doc, seq));
CREATE TABLE loan(id INTEGER PRIMARY KEY, patron TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  loan_date INTEGER NOT NULL, due_date INTEGER NOT NULL, due_hour INTEGER NOT NULL, note TEXT NOT NULL,
  UNIQUE(doc, seq));
CREATE TABLE loan_history(patron TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  loan_date INTEGER NOT NULL, due_date INTEGER NOT NULL, return_date INTEGER NOT NULL);
CREATE TABLE hold(id INTEGER PRIMARY KEY, patron TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  status TEXT NOT NULL, pickup TEXT NOT NULL);
CREATE TABLE loan_rule(item_status TEXT NOT NULL, patron_status TEXT NOT NULL, days INTEGER NOT NULL,
  PRIMARY KEY(item_status, patron_status));
CREATE TABLE code_table(name TEXT NOT NULL, code TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY(name, code));
CREATE TABLE reply_text(key TEXT PRIMARY KEY, text TEXT NOT NULL);
CREATE TABLE panel(key TEXT PRIMARY KEY, html TEXT NOT NULL);
)SQL";

// Applies to newly made hashes only. Each stored hash carries its own count, so changing this
// number leaves existing passwords valid.
constexpr int kIterations = 20000;

// The high half of each byte comes first, so the byte 47 (0x2f) becomes "2f".
std::string Hex(const unsigned char* bytes, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Reverses Hex and accepts just the lower-case digits that Hex writes. On an odd length it returns
// before touching out; on a bad digit out keeps the bytes decoded so far, so callers must not use
// it after false. "2f" gives 2 * 16 + 15 = 47.
bool Unhex(const std::string& text, std::vector<unsigned char>& out) {
    if (text.size() % 2)
        return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// Shared by all threads. Relaxed order is enough because the number is a plain tally and no other
// data is published through it.
std::atomic<unsigned long long> derivations{0};

// Both hashing and verifying pass through here, so the counter sees each derivation, including one
// that fails. outSize sets how many bytes are derived.
bool Derive(const std::string& password, const unsigned char* salt, std::size_t saltSize, int iterations,
            unsigned char* out, std::size_t outSize) {
    derivations.fetch_add(1, std::memory_order_relaxed);
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                             static_cast<int>(saltSize), iterations, EVP_sha256(), static_cast<int>(outSize),
                             out) == 1;
}

// SQLite's application id field: four bytes, big-endian, at offset 68 of the file header.
std::int32_t ApplicationIdOf(const unsigned char* header) {
    // Each byte is widened to an unsigned 32-bit value before the shift, so a first byte of 128 or
    // more does not shift into a sign bit. Bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
    const std::uint32_t value = (std::uint32_t{header[68]} << 24) | (std::uint32_t{header[69]} << 16) |
                                (std::uint32_t{header[70]} << 8) | std::uint32_t{header[71]};
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Converts without ever failing: a real loses its fraction toward zero (-2.9 gives -2), text is
// read up to the first character that is no digit ("12abc" gives 12, "abc" gives 0), and NULL
// gives 0. A caller that must tell NULL from zero has to look at kind.
long long SqlValue::AsInteger() const {
    switch (kind) {
        case Kind::Integer:
            return integer;
        case Kind::Real:
            return static_cast<long long>(real);
        case Kind::Text:
            return std::atoll(text.c_str());
        default:
            return 0;
    }
}
double SqlValue::AsReal() const {
    switch (kind) {
        case Kind::Integer:
            return static_cast<double>(integer);
        case Kind::Real:
            return real;
        case Kind::Text:
            return std::atof(text.c_str());
        default:
            return 0;
    }
}
// Reals are printed with two decimals, so 2.5 becomes "2.50" and further digits are rounded away.
// NULL becomes an empty string, the same as empty text.
std::string SqlValue::AsText() const {
    switch (kind) {
        case Kind::Integer:
            return std::to_string(integer);
        case Kind::Real: {
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.2f", real);
            return printed;
        }
        case Kind::Text:
            return text;
        default:
            return {};
    }
}

// A fresh salt each time makes two hashes of one password differ, so they can be compared only
// through VerifyPassword. An empty result means that random bytes or the derivation failed, and
// must not be stored.
std::string HashPassword(const std::string& password) {
    unsigned char salt[16];
    unsigned char hash[32];
    if (RAND_bytes(salt, sizeof salt) != 1 ||
        !Derive(password, salt, sizeof salt, kIterations, hash, sizeof hash))
        return {};
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + Hex(salt, sizeof salt) + "$" +
           Hex(hash, sizeof hash);
}

// Returns two digits per byte, so 16 bytes give 32 characters. Empty means either that zero bytes
// were asked for or that the random source failed.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (bytes == 0 || RAND_bytes(random.data(), static_cast<int>(bytes)) != 1)
        return {};
    return Hex(random.data(), bytes);
}

// Derives again with the salt and count found in the stored string and compares the results. Text
// of any other form, including the empty string of a staff row without a password, is refused
// before any derivation is made.
bool VerifyPassword(const std::string& password, const std::string& stored) {
    // pbkdf2-sha256$<iterations>$<salt>$<hash>
    const std::string prefix = "pbkdf2-sha256$";
    if (stored.compare(0, prefix.size(), prefix) != 0)
        return false;
    // a and b are the separators on either side of the salt. In a string made by HashPassword the
    // prefix takes 14 characters and "20000" the next five, so a is 19, the 32 salt digits start
    // at 20, b is 52 and the 64 hash digits start at 53. If the first search finds nothing, b
    // takes over npos and the next test catches both cases.
    auto a = stored.find('$', prefix.size());
    auto b = a == std::string::npos ? a : stored.find('$', a + 1);
    if (b == std::string::npos)
        return false;
    int iterations = std::atoi(stored.substr(prefix.size(), a - prefix.size()).c_str());
    std::vector<unsigned char> salt, expected;
    // The upper bound keeps a damaged count from tying up the thread in one derivation. An empty
    // hash has to be refused here, because comparing zero bytes below would count as a match.
    if (iterations < 1 || iterations > 10000000 || !Unhex(stored.substr(a + 1, b - a - 1), salt) ||
        !Unhex(stored.substr(b + 1), expected) || expected.empty())
        return false;
    std::vector<unsigned char> got(expected.size());
    if (!Derive(password, salt.data(), salt.size(), iterations, got.data(), got.size()))
        return false;
    // Takes the same time wherever the first difference lies, unlike memcmp.
    return CRYPTO_memcmp(got.data(), expected.data(), got.size()) == 0;
}

// With upperCased set, the case the user typed is lost, so the all-lower and all-upper forms are
// tried in turn. A password stored in mixed case matches neither of them.
bool VerifySentPassword(const std::string& sent, const std::string& stored, bool upperCased) {
    if (!upperCased)
        return VerifyPassword(sent, stored);
    std::string upper = sent, lower = sent;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Lower case first: the seeded passwords are, so most logins derive once.
    return VerifyPassword(lower, stored) || (lower != upper && VerifyPassword(upper, stored));
}

// Made once, on the first call, which pays for a derivation of its own; later calls return the
// same string. It has the form and iteration count of a real hash, so verifying against it costs
// as much as verifying against one.
const std::string& UnknownUserHash() {
    static const std::string hash = HashPassword(RandomHex(16));
    return hash;
}

unsigned long long PasswordDerivations() { return derivations.load(std::memory_order_relaxed); }

// The secret is drawn anew for each object, so keys from one mean nothing to another. If no random
// bytes can be had, Key returns empty, Add keeps nothing and Contains says no, which leaves the
// caller with the full password check.
CheckedLogins::CheckedLogins() { usable_ = RAND_bytes(secret_, sizeof secret_) == 1; }

// The stored hash is part of the message, so once a password is changed the old entries no longer
// match and need not be removed. The zero bytes keep the parts apart: user "ab" with password "c"
// differs from "a" with "bc". The result is raw bytes, not printable text.
std::string CheckedLogins::Key(const std::string& user, const std::string& password,
                               const std::string& stored) const {
    std::string message = user;
    message += '\0';
    message += password;
    message += '\0';
    message += stored;
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool made = usable_ && HMAC(EVP_sha256(), secret_, sizeof secret_,
                                      reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac,
                                      &length) != nullptr;
    // The password leaves no copy behind, whether the hash was made or not.
    OPENSSL_cleanse(message.data(), message.size());
    return made ? std::string(reinterpret_cast<const char*>(mac), length) : std::string();
}

// The key is made before the lock is taken, so threads wait for each other only during the lookup.
bool CheckedLogins::Contains(const std::string& user, const std::string& password, const std::string& stored) const {
    const std::string key = Key(user, password, stored);
    std::lock_guard lock(mutex_);
    return !key.empty() && keys_.count(key) != 0;
}

// Call this only after the password has been verified, since Contains later vouches for whatever
// was added.
void CheckedLogins::Add(const std::string& user, const std::string& password, const std::string& stored) {
    const std::string key = Key(user, password, stored);
    if (key.empty())
        return;
    constexpr std::size_t kMaxKept = 4096;
    std::lock_guard lock(mutex_);
    // A full set is emptied whole, which bounds memory without tracking age. The cost is that
    // earlier logins are derived once more.
    if (keys_.size() >= kMaxKept)
        keys_.clear();
    keys_.insert(key);
}

DemoDatabase::DemoDatabase() = default;

// Statements go first, because sqlite3_close refuses to close a connection that still has
// unfinalized ones.
DemoDatabase::~DemoDatabase() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (db_)
        sqlite3_close(db_);
}

bool DemoDatabase::Open(const std::string& path, const std::string& demoPassword, std::string& whyNot) {
    struct stat info {};
    // A stat that fails for another reason, such as a directory that may not be searched, also
    // counts as missing; the exclusive create below then fails and reports the cause.
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (!exists) {
        // SQLite would take a journal left beside a missing file as this new file's own.
        for (const char* suffix : {"-journal", "-wal"}) {
            struct stat left {};
            if (::stat((path + suffix).c_str(), &left) == 0) {
                whyNot = path + suffix + " lies where the new database would go; it is left as it is";
                return false;
            }
        }
        // Made first with owner-only rights, so no moment exists where others may read it.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            whyNot = "cannot create " + path + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
    } else if (!S_ISREG(info.st_mode)) {
        whyNot = path + " is not a regular file";
        return false;
    } else {
        // The file's kind is read from its header bytes before SQLite may touch it:
        // opening a foreign file would let SQLite roll back its hot journal.
        std::ifstream in(path, std::ios::binary);
        unsigned char header[100] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // Sixteen bytes are compared, so the zero that ends the literal is part of the match. A
        // file shorter than the 100-byte header, an empty one included, is refused too.
        if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0 ||
            ApplicationIdOf(header) != kApplicationId) {
            whyNot = path + " is not a demo library database; it is left as it is";
            return false;
        }
    }
    // There is no create flag, as the file exists by now; SQLite takes an empty file as an empty
    // database. NOMUTEX drops SQLite's own lock on the connection, so callers must keep two
    // threads from using it at once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It is needed for the
        // message, and the destructor closes it.
        whyNot = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    if (!exists) {
        if (!CreateAndSeed(demoPassword, whyNot)) {
            sqlite3_close(db_);
            db_ = nullptr;
            ::unlink(path.c_str());  // ours, just made: a half-seeded file would be refused next time
            return false;
        }
        return UseWriteAheadLog(whyNot) && AddAreas(whyNot);
    }
    // The order matters: CheckOurs only reads the file's marks and can still refuse it before the
    // later steps write to it. AddAreas comes last, so its scripts find the current schema.
    return CheckOurs(whyNot) && UseWriteAheadLog(whyNot) && Upgrade(demoPassword, whyNot) && AddAreas(whyNot);
}

// A change is written once, to the log, instead of to a rollback journal and the file,
// and readers never wait for it. Synchronous NORMAL in this mode keeps every committed
// change across a killed server (it is in the log before the commit returns); only a
// power cut may lose the last ones, never the file's integrity. Called once the file
// is known to be ours: its header (and our mark in it) stays in the file itself.
bool DemoDatabase::UseWriteAheadLog(std::string& whyNot) {
    // SQLite answers with the mode now in force and may keep the old one without an error, so the
    // returned word is compared. The mode cannot be changed inside a transaction, which is why
    // Open calls this after the seeding has been committed.
    auto mode = QueryOne("PRAGMA journal_mode = WAL", {});
    if (!mode || mode->empty() || mode->at(0).AsText() != "wal" || !Query("PRAGMA synchronous = NORMAL", {})) {
        whyNot = "cannot switch the database to its write-ahead log: " + lastError_;
        return false;
    }
    return true;
}

// Gives a second, read-only connection with its own statement cache and last error, so another
// thread can use it beside this one. Returns null when this database is not open, has no file
// behind it or cannot be opened again.
std::unique_ptr<DemoDatabase> DemoDatabase::OpenReader() const {
    const char* file = db_ != nullptr ? sqlite3_db_filename(db_, "main") : nullptr;
    if (file == nullptr || *file == '\0')
        return nullptr;
    auto reader = std::make_unique<DemoDatabase>();
    if (sqlite3_open_v2(file, &reader->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return nullptr;
    // The timeout belongs to a connection, so the reader does not take it over from this one.
    sqlite3_busy_timeout(reader->db_, 5000);
    return reader;
}

bool DemoDatabase::AddAreas(std::string& whyNot) {
    // Each client's tables and samples come in a script of their own, run once
    // per database and marked in meta, so that old files gain them too.
    for (const auto& area : kAreaScripts) {
        const std::string mark = std::string("area:") + area.name;
        auto done = QueryOne("SELECT value FROM meta WHERE key = ?", {mark});
        if (done && !done->empty())
            continue;
        char* error = nullptr;
        std::string script = "BEGIN IMMEDIATE;";
        script += area.script;
        // The mark is written in the same transaction as the tables, so a script that breaks off
        // leaves neither and is tried again at the next opening. The pieces are simply joined:
        // area.script must end its last statement with a semicolon, and an area's name may not
        // contain a single quote.
        script += "INSERT INTO meta(key, value) VALUES ('" + mark + "', 'added');COMMIT;";
        if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            whyNot = "cannot add the demo tables of " + std::string(area.name) + ": " + (error ? error : "?");
            sqlite3_free(error);
            // sqlite3_exec stops at the first error and leaves the transaction open, so it has to
            // be ended here.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return true;
}

bool DemoDatabase::CheckOurs(std::string& whyNot) {
    auto app = QueryOne("PRAGMA application_id", {});
    auto version = QueryOne("PRAGMA user_version", {});
    if (!app || app->empty() || app->at(0).AsInteger() != kApplicationId) {
        whyNot = "the database file is not a demo library database; it is left as it is";
        return false;
    }
    // An older version passes, since Upgrade raises it afterwards. A newer one is refused, because
    // this program has no knowledge of its tables.
    if (!version || version->empty() || version->at(0).AsInteger() < 1 ||
        version->at(0).AsInteger() > kSchemaVersion) {
        whyNot = "the database has schema version " +
                 (version && !version->empty() ? version->at(0).AsText() : "?") + ", this server needs " +
                 std::to_string(kSchemaVersion) + "; it is left as it is";
        return false;
    }
    return Query("PRAGMA foreign_keys = ON", {});
}

// Tables, samples, marks and passwords share one transaction that stays open from the script's
// BEGIN to the Commit at the end. The file is marked as version 1 and then taken through
// UpgradeFrom, so new and old files reach the current schema by the same steps.
bool DemoDatabase::CreateAndSeed(const std::string& demoPassword, std::string& whyNot) {
    char* error = nullptr;
    std::string script = "BEGIN;";
    script += kSchema;
    script += kSeedScript;
    script += "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
    script += "PRAGMA user_version = 1;";
    script += "INSERT INTO meta(key, value) VALUES ('schema', 'vorla-demo-library');";
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        whyNot = std::string("cannot seed the database: ") + (error ? error : "?");
        sqlite3_free(error);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    std::vector<SqlRow> staff;
    Query("SELECT user FROM staff", {}, &staff);
    for (const auto& row : staff) {
        if (!SetStaffPassword(row[0].AsText(), demoPassword)) {
            whyNot = "cannot store the staff passwords";
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (!UpgradeFrom(1, demoPassword, whyNot)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (!Commit()) {
        whyNot = "cannot seed the database: " + lastError_;
        return false;
    }
    return true;
}

// BEGIN IMMEDIATE takes the write lock at once, so a busy database is noticed before any step has
// run. A failure undoes all the steps, and the file keeps its old version.
bool DemoDatabase::Upgrade(const std::string& demoPassword, std::string& whyNot) {
    auto version = QueryOne("PRAGMA user_version", {});
    const int from = version && !version->empty() ? static_cast<int>(version->at(0).AsInteger()) : 0;
    if (from >= kSchemaVersion)
        return true;
    if (!Query("BEGIN IMMEDIATE", {})) {
        whyNot = "cannot upgrade the database: " + lastError_;
        return false;
    }
    if (!UpgradeFrom(from, demoPassword, whyNot) || !Commit()) {
        // UpgradeFrom writes its own reason, but a failed Commit leaves only lastError_.
        if (whyNot.empty())
            whyNot = "cannot upgrade the database: " + lastError_;
        Rollback();
        return false;
    }
    return true;
}

// The caller must have a transaction open and must roll it back on false, as nothing is undone
// here.
bool DemoDatabase::UpgradeFrom(int from, const std::string& demoPassword, std::string& whyNot) {
    // Each step only adds tables and rows not there yet.
    static const char* const kSteps[] = {kUpgrade2Script};
    for (int version = from + 1; version <= kSchemaVersion; ++version) {
        char* error = nullptr;
        // The list starts with the step to version 2, so a file at version 1 begins with
        // kSteps[0]. Each version up to kSchemaVersion needs its entry here, in order.
        std::string script = kSteps[version - 2];
        script += "PRAGMA user_version = " + std::to_string(version) + ";";
        if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            whyNot = "cannot upgrade the database to version " + std::to_string(version) + ": " +
                     (error ? error : "?");
            sqlite3_free(error);
            return false;
        }
    }
    std::vector<SqlRow> staff;
    // Staff rows added by a step come without a password and get the demo one. Those that already
    // have a password keep it.
    Query("SELECT user FROM staff WHERE password IS NULL OR password = ''", {}, &staff);
    for (const auto& row : staff) {
        if (!SetStaffPassword(row[0].AsText(), demoPassword)) {
            whyNot = "cannot store the staff passwords";
            return false;
        }
    }
    return true;
}

namespace {

std::mutex preparedWatcherMutex;
DemoDatabase::PreparedWatcher preparedWatcher;

// The watcher runs with the mutex held, so it must not call WatchPrepared or prepare a new
// statement itself; either would wait for this same mutex forever.
void TellPrepared(const std::string& sql) {
    std::lock_guard lock(preparedWatcherMutex);
    if (preparedWatcher)
        preparedWatcher(sql);
}

}  // namespace

// One watcher serves all connections of the process and replaces the one before; an empty one
// turns the reports off. It hears of newly parsed texts, not of those taken from a cache.
void DemoDatabase::WatchPrepared(PreparedWatcher watcher) {
    std::lock_guard lock(preparedWatcherMutex);
    preparedWatcher = std::move(watcher);
}

// cached tells the caller who owns the result: true means the map keeps it and it may only be
// reset, false means the caller must finalize it. The key is the exact text, so values belong in
// parameters; written into the SQL, each one would take a place of its own.
sqlite3_stmt* DemoDatabase::Prepared(const std::string& sql, bool& cached) {
    cached = false;
    if (auto it = statements_.find(sql); it != statements_.end()) {
        cached = true;
        return it->second;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Empty text or a lone comment is no error to SQLite, but it yields no statement to step.
    if (statement == nullptr) {
        lastError_ = "no statement in the text";
        return nullptr;
    }
    TellPrepared(sql);
    // Nothing is ever evicted. Once the cache is full, further texts are parsed for each use and
    // finalized afterwards.
    if (statements_.size() < kStatementCacheSize) {
        statements_.emplace(sql, statement);
        cached = true;
    }
    return statement;
}

// Runs one statement to its end; further statements in the same text are ignored. Rows are
// appended to what the caller's list already holds, and after a failure it may contain the rows
// read before the error.
bool DemoDatabase::Query(const std::string& sql, const std::vector<SqlValue>& params,
                         std::vector<SqlRow>* rows) {
    // Statements are parsed once and kept (the handlers' texts are a fixed set); a kept
    // one is reset after every use, so it holds no lock and no bound value.
    bool cached = false;
    sqlite3_stmt* statement = Prepared(sql, cached);
    if (statement == nullptr)
        return false;
    auto release = [cached](sqlite3_stmt* s) {
        if (cached) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            return 0;
        }
        return sqlite3_finalize(s);
    };
    // From here on each return path resets or finalizes the statement. The error text is copied
    // before that happens.
    std::unique_ptr<sqlite3_stmt, decltype(release)> owner(statement, release);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const SqlValue& p = params[i];
        // SQLite numbers parameters from 1.
        int at = static_cast<int>(i + 1);
        switch (p.kind) {
            case SqlValue::Kind::Integer:
                sqlite3_bind_int64(statement, at, p.integer);
                break;
            case SqlValue::Kind::Real:
                sqlite3_bind_double(statement, at, p.real);
                break;
            case SqlValue::Kind::Text:
                sqlite3_bind_text(statement, at, p.text.data(), static_cast<int>(p.text.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(statement, at);
        }
    }
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            lastError_ = sqlite3_errmsg(db_);
            return false;
        }
        // Stepping goes on even if nobody wants the rows, so the statement is carried out in full.
        if (!rows)
            continue;
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<long long>(sqlite3_column_int64(statement, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back();
                    break;
                default: {
                    // The text is fetched before its size, because fetching may convert the value
                    // and change its length. Using the byte count keeps zero bytes inside the
                    // value; blobs take this path too.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(std::string(
                        text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                }
            }
        }
        rows->push_back(std::move(row));
    }
}

// No row and a failed query both give nullopt; lastError_ is set only by the failure. All rows are
// read before the first is returned, so the SQL should select few.
std::optional<SqlRow> DemoDatabase::QueryOne(const std::string& sql, const std::vector<SqlValue>& params) {
    std::vector<SqlRow> rows;
    if (!Query(sql, params, &rows) || rows.empty())
        return std::nullopt;
    return rows.front();
}

// Counts the rows of the latest INSERT, UPDATE or DELETE on this connection. Other statements
// leave the number standing, so read it straight after the change.
long long DemoDatabase::Changes() const {
    return sqlite3_changes(db_);
}

bool DemoDatabase::Begin() {
    return Query("BEGIN IMMEDIATE", {});
}
// On failure the transaction may still be open, so the caller should follow with Rollback.
bool DemoDatabase::Commit() {
    return Query("COMMIT", {});
}
// Goes past Query so that lastError_ keeps the reason for rolling back. With no transaction open,
// SQLite reports an error that is ignored here.
void DemoDatabase::Rollback() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool DemoDatabase::InTransaction() const {
    // SQLite switches autocommit off at BEGIN and on again when the transaction ends.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

bool DemoDatabase::CheckStaff(const std::string& user, const std::string& password) {
    auto row = QueryOne("SELECT password FROM staff WHERE user = ?", {user});
    return row && !row->empty() && VerifyPassword(password, row->at(0).AsText());
}

bool DemoDatabase::SetStaffPassword(const std::string& user, const std::string& password) {
    std::string hash = HashPassword(password);
    // An unknown user is no SQL error but changes zero rows, so the count has to be checked to
    // report it.
    return !hash.empty() && Query("UPDATE staff SET password = ? WHERE user = ?", {hash, user}) &&
           Changes() == 1;
}

std::string DemoDatabase::ReplyText(const std::string& key) {
    auto row = QueryOne("SELECT text FROM reply_text WHERE key = ?", {key});
    // A missing text shows up as its own key instead of an empty reply.
    return row && !row->empty() ? row->at(0).AsText() : key;
}

}  // namespace vorla::demo
