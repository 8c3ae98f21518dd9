// The demo server's record locks of the record editor (C0110): "LOCK" takes a record's
// key for the asking staff user (again for the same user is no change), "UNLOCK" lets
// the user's own lock go, "CHECK-LOCK" tells whether another user holds it. The locks
// are rows of editor_lock (areas/editor_locks.sql), per library and key; every value
// is bound and every change is one statement.
#include <string>
#include <vector>

#include "catalog/records/requests/LockRequests.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace cat = vorla::catalog;

namespace {

ServiceAnswer C0110(Context& c, const std::string& image, const std::string& sub) {
    return Typed<cat::C0110Record>(image, [&](cat::C0110Record& r) -> Outcome {
        const std::string user = Upper(TrimmedRight(r.header.staffUser));
        const std::string library = Upper(TrimmedRight(r.header.libraryCode));
        const std::string key = TrimmedRight(r.lockKey);
        if (key.empty())
            return c.Fail("not-served", "no lock key");
        const auto holder =
            c.db.QueryOne("SELECT staff FROM editor_lock WHERE library = ? AND lock_key = ?", {library, key});
        const std::string held = holder ? (*holder)[0].AsText() : std::string();
        if (sub == "CHECK-LOCK") {
            if (!held.empty() && held != user)
                return c.Fail("not-served", key + " is locked by " + held);
            return {};
        }
        if (sub == "LOCK") {
            if (!held.empty() && held != user)
                return c.Fail("not-served", key + " is locked by " + held);
            if (!held.empty())
                return {};
            if (!c.db.Query("INSERT INTO editor_lock(library, lock_key, staff, locked_on, locked_at) "
                            "VALUES (?, ?, ?, ?, ?)",
                            {library, key, user, c.today, c.hour}))
                return c.Fail("not-served", "cannot lock " + key);
            return {kStatusOk, {}, "LOCKED"};
        }
        // UNLOCK: only the holder lets the lock go.
        if (held.empty())
            return c.Fail("not-served", key + " is not locked");
        if (held != user)
            return c.Fail("not-served", key + " is locked by " + held);
        if (!c.db.Query("DELETE FROM editor_lock WHERE library = ? AND lock_key = ? AND staff = ?",
                        {library, key, user}) ||
            c.db.Changes() != 1)
            return c.Fail("not-served", "cannot unlock " + key);
        return {kStatusOk, {}, "UNLOCKED"};
    });
}

}  // namespace

std::vector<ServiceRow> EditorLockServices() {
    return {{"C0110", {cat::C0110Record::kWireLength, {"LOCK", "UNLOCK", "CHECK-LOCK"}, &C0110}}};
}

}  // namespace vorla::demo::service
