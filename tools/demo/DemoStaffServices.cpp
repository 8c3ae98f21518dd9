// Staff users and their permissions: the user list and records, the function
// tree of each module with the user's permission on every function, the
// library tree, and the budget permissions. Composed from the staff,
// staff_detail, staff_function, staff_function_sublib (permissions by sub-library),
// staff_function_tree and budget_permission tables.
#include <algorithm>
#include <optional>
#include <set>

#include "requests/StaffPermissionServices.h"
#include "requests/StaffUserServices.h"
#include "tools/demo/DemoServiceKit.h"

namespace vorla::demo::service {

namespace req = vorla::requests;

namespace {

// --- Users ------------------------------------------------------------------------------------

// A line of the staff list: name columns, then the user, the summary flag, the
// four proxies and the "may be changed" flag the hub reads.
std::string UserLine(const std::string& user, const std::string& name, const std::string& functionProxy) {
    // The trailer is read by position: user at 0, flag at 10, function proxy at 11, the three
    // other proxies blank from 21, and the last flag at 51. Changing one width moves all that
    // follows.
    const std::string trailer = Column(user, 10) + "Y" + Column(functionProxy, 10) + Column("", 30) + "Y";
    return ListLine({{25, user}, {75, name}}, trailer);
}

// The plain list and "FILTER" take the same path; "PROXY" narrows the list to the users who have
// the given user as function proxy.
ServiceAnswer C0603(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0603Record>(image, [&](req::C0603Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        // The list starts at the first user not below this text, so a blank start name begins at
        // the top.
        const std::string start = Upper(Trimmed(r.startName));
        bool read;
        if (sub == "PROXY") {
            // The proxy is stored in staff_detail, so a user without a row there cannot match and
            // a plain JOIN is enough.
            read = c.db.Query("SELECT s.user, s.name, COALESCE(d.function_proxy, '') FROM staff s "
                       "JOIN staff_detail d ON d.user = s.user WHERE d.function_proxy = ? AND s.user >= ? "
                       "ORDER BY s.user",
                       {Upper(Trimmed(r.proxyOf)), start}, &rows);
        } else {
            // The LEFT JOIN keeps users who have no staff_detail row; their proxy is shown blank.
            read = c.db.Query("SELECT s.user, s.name, COALESCE(d.function_proxy, '') FROM staff s "
                              "LEFT JOIN staff_detail d ON d.user = s.user WHERE s.user >= ? ORDER BY s.user",
                              {start}, &rows);
        }
        if (!read)
            return c.Fail("not-served", c.db.LastError());
        constexpr std::size_t width = 50000;
        r.entries.clear();
        AppendEntry(r.entries, width, ListLine({{25, "User"}, {75, "Name"}}));
        // The heading counts as an entry, so the limit of 100 below leaves room for 99 users. A
        // client gets the next ones by sending a later start name.
        long count = 1;
        for (const SqlRow& row : rows) {
            if (count >= 100 ||
                !AppendEntry(r.entries, width, UserLine(row[0].AsText(), row[1].AsText(), row[2].AsText())))
                break;
            ++count;
        }
        r.entryCount = count;
        return {};
    });
}

// Compares the name as given; callers pass it trimmed and in upper case, the form in which C0602
// and C0608 store users.
bool UserExists(Context& c, const std::string& user) {
    return c.db.QueryOne("SELECT 1 FROM staff WHERE user = ?", {user}).has_value();
}

// Two statements that belong together, so the caller must have a transaction open and roll back on
// false. The UPDATE creates nothing: the staff row has to exist already. The details row is
// replaced whole, so a field sent blank clears what was stored.
bool WriteDetails(Context& c, const req::C0602Record& r, const std::string& user) {
    return c.db.Query("UPDATE staff SET name = ? WHERE user = ?", {Trimmed(r.name), user}) &&
           c.db.Query("INSERT OR REPLACE INTO staff_detail(user, department, email, telephone, note, "
                      "function_proxy, expiry_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {user, Trimmed(r.department), Trimmed(r.email), Trimmed(r.telephone), Trimmed(r.note1),
                       Upper(Trimmed(r.functionProxy)), r.expiryDate});
}

// NEW and REPLACE write first and then go on to the read at the end, which is all that GET does;
// their answer is therefore the record as stored. DELETE returns on its own.
ServiceAnswer C0602(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0602Record>(image, [&](req::C0602Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.userName));
        if (user.empty())
            return c.Fail("record-not-found");
        if (sub == "NEW") {
            // Checked before the transaction starts, so an existing user is refused by name and
            // not by a failed INSERT.
            if (UserExists(c, user))
                return c.Fail("staff-exists", user);
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // The order matters: WriteDetails only updates the staff row, so the INSERT must come
            // first. Privileges start empty, and a blank password skips the password step. The
            // first step that fails stops the rest, and the rollback removes the half-made user.
            if (!c.db.Query("INSERT INTO staff(user, name, privileges) VALUES (?, ?, '')", {user, Trimmed(r.name)}) ||
                !WriteDetails(c, r, user) ||
                (!Trimmed(r.password).empty() && !c.db.SetStaffPassword(user, Trimmed(r.password)))) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            if (!c.db.Commit())
                return c.Fail("not-served", c.db.LastError());
        } else if (sub == "REPLACE") {
            if (!UserExists(c, user))
                return c.Fail("record-not-found", user);
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // A blank password means no change here: the stored one stays, since C0602 does not
            // send it back and the client cannot return it.
            if (!WriteDetails(c, r, user) ||
                (!Trimmed(r.password).empty() && !c.db.SetStaffPassword(user, Trimmed(r.password)))) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
            if (!c.db.Commit())
                return c.Fail("not-served", c.db.LastError());
        } else if (sub == "DELETE") {
            auto staff = c.db.QueryOne("SELECT privileges FROM staff WHERE user = ?", {user});
            if (!staff)
                return c.Fail("record-not-found", user);
            // A user whose privileges are "ALL" is the administrator and cannot be deleted through
            // this service.
            if ((*staff)[0].AsText() == "ALL")
                return c.Fail("staff-administrator", user);
            // Deleting a user who is still somebody's function proxy would leave that entry
            // pointing to nobody, so it is refused until the others are changed.
            if (c.db.QueryOne("SELECT user FROM staff_detail WHERE function_proxy = ?", {user}))
                return c.Fail("staff-is-proxy", user);
            if (!c.db.Begin())
                return c.Fail("not-served", c.db.LastError());
            // The rows that name the user go first and the staff row last, all in one transaction.
            // A new table that holds rows by user needs its own DELETE here, or a later user of
            // the same name would inherit them.
            for (const char* sql :
                 {"DELETE FROM staff_function WHERE user = ?",
                  "DELETE FROM staff_function_sublib WHERE user = ?",
                  "DELETE FROM staff_detail WHERE user = ?", "DELETE FROM budget_permission WHERE user = ?",
                  "DELETE FROM staff WHERE user = ?"}) {
                if (!c.db.Query(sql, {user})) {
                    c.db.Rollback();
                    return c.Fail("not-served", c.db.LastError());
                }
            }
            if (!c.db.Commit())
                return c.Fail("not-served", c.db.LastError());
            // The record is gone, so the read below would answer "record-not-found" to a deletion
            // that worked.
            return {};
        }
        // The LEFT JOIN and the COALESCE defaults let a user without a details row be read: the
        // texts come back empty and the expiry date as 0.
        auto row = c.db.QueryOne(
            "SELECT s.name, COALESCE(d.department, ''), COALESCE(d.email, ''), COALESCE(d.telephone, ''), "
            "COALESCE(d.note, ''), COALESCE(d.function_proxy, ''), COALESCE(d.expiry_date, 0) "
            "FROM staff s LEFT JOIN staff_detail d ON d.user = s.user WHERE s.user = ?",
            {user});
        if (!row)
            return c.Fail("record-not-found", user);
        const SqlRow& v = *row;
        r.userName = user;
        r.userLibrary = kDemoLibrary;
        r.password.clear();  // never sent back
        r.name = v[0].AsText();
        r.department = v[1].AsText();
        r.email = v[2].AsText();
        r.telephone = v[3].AsText();
        r.note1 = v[4].AsText();
        r.functionProxy = v[5].AsText();
        r.expiryDate = static_cast<long>(v[6].AsInteger());
        // The answer is the same for every user; no column is read for it.
        r.blocked = "N";
        return {};
    });
}

// Copies one user's permissions to another. A user who exists already keeps name and details,
// because those two INSERTs ignore a row that is there; a new one takes the source's name,
// department, telephone, proxy and expiry date, with email and note blank. Permissions are
// replaced function by function. Budget permissions are not copied.
ServiceAnswer C0608(Context& c, const std::string& image, const std::string&) {
    return Typed<req::C0608Record>(image, [&](req::C0608Record& r) -> Outcome {
        const std::string from = Upper(Trimmed(r.existingUser)), to = Upper(Trimmed(r.newUser));
        if (from.empty() || to.empty() || !UserExists(c, from))
            return c.Fail("record-not-found", from);
        // All four copies stand or fall together, so the new user cannot be left with a part of
        // the source's permissions.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        // The user dialog may have made the new user already: its permissions come from the source.
        const bool ok =
            c.db.Query(
                "INSERT OR IGNORE INTO staff(user, name, privileges) SELECT ?, name, '' FROM staff WHERE "
                "user = ?",
                {to, from}) &&
            c.db.Query(
                "INSERT OR IGNORE INTO staff_detail(user, department, email, telephone, note, "
                "function_proxy, "
                "expiry_date) SELECT ?, department, '', telephone, '', function_proxy, expiry_date "
                "FROM staff_detail WHERE user = ?",
                {to, from}) &&
            c.db.Query(
                "INSERT OR REPLACE INTO staff_function(user, function, allowed) SELECT ?, function, allowed "
                "FROM staff_function WHERE user = ?",
                {to, from}) &&
            c.db.Query(
                "INSERT OR REPLACE INTO staff_function_sublib(user, function, sublibrary, allowed, position) "
                "SELECT ?, function, sublibrary, allowed, position FROM staff_function_sublib WHERE user = ?",
                {to, from});
        // The copies are chained with &&, so the first one that fails skips those after it.
        // Privileges are written as empty text, so a source with "ALL" does not pass that on.
        if (!ok) {
            c.db.Rollback();
            return c.Fail("not-served", c.db.LastError());
        }
        if (!c.db.Commit())
            return c.Fail("not-served", c.db.LastError());
        return {};
    });
}

// --- Function tree ----------------------------------------------------------------------------

// The dialogs' icons: none of its own, denied, allowed, denied throughout, allowed
// throughout, partly allowed.
enum Image { kNoPermission = 0, kDenied = 1, kAllowed = 2, kDeniedAll = 3, kAllowedAll = 4, kPartial = 5 };

// A row with an empty function is the heading of its group and supplies the group's label; the
// others are the functions in it.
struct TreeRow {
    std::string group, function, label, allowed;  // allowed "Y", "N" or "" (none of its own)
};

// Nullopt when the tables cannot be read.
std::optional<std::vector<TreeRow>> ModuleRows(Context& c, const std::string& module, const std::string& user,
                                               const std::string& group) {
    // Reads one module's groups and functions with the user's own permission on each. An empty
    // group means all groups of the module.
    std::vector<SqlRow> rows;
    // The test for an empty function belongs to the join condition: heading rows stay in the
    // result but take no permission. In the WHERE clause it would drop them, and AddGroup could
    // then build no group. The module's own row, with its empty group_key, is left out. Within a
    // group the heading sorts first.
    if (!c.db.Query("SELECT t.group_key, t.function, t.label, COALESCE(f.allowed, '') FROM staff_function_tree t "
               "LEFT JOIN staff_function f ON f.user = ? AND f.function = t.function AND t.function <> '' "
               "WHERE t.module = ? AND t.group_key <> '' AND (? = '' OR t.group_key = ?) "
               "ORDER BY t.group_key, t.function",
               {user, module, group, group}, &rows))
        return std::nullopt;
    std::vector<TreeRow> out;
    for (const SqlRow& row : rows)
        out.push_back({row[0].AsText(), row[1].AsText(), row[2].AsText(), row[3].AsText()});
    return out;
}

// The node text the dialogs keep with a tree item: user (0) and library (10), left
// blank, sub-library (15), function key (20), sub-function key (40), status (60), state
// (70: "1" denied, "2" allowed), modifiable (71), whole library (72) and kind (73: 0
// function group, 1 function).
std::string NodeText(const std::string& group, const std::string& function, const std::string& status,
                     const std::string& state, int kind) {
    // The widths add up to the positions given above: 20, 20, 20, 10 and 1 put "N" at 71, "Y" at
    // 72 and the kind at 73. An empty state still takes its one place, so the flags after it do
    // not move.
    return Column("", 20) + Column(group, 20) + Column(function, 20) + Column(status, 10) + Column(state, 1) +
           "N" + "Y" + std::to_string(kind);
}

// `children`: the dialogs show an expand button where this flag is "Y".
void AddNode(req::C0601Record& r, long level, const std::string& key, const std::string& label, bool children,
             long image, const std::string& text) {
    // Nodes beyond the record's capacity are dropped without an error, so a very large tree ends
    // early but nothing is written past the array.
    if (r.nodeCount >= req::C0601Record::kMaxNodes)
        return;
    auto& n = r.nodes[static_cast<std::size_t>(r.nodeCount++)];
    // The slot is emptied before it is filled, so that nothing from the request or an earlier use
    // goes out with the answer.
    n = {};
    n.level = level;
    n.key = key;
    n.label = label;
    n.leaf = children ? "Y" : "N";
    n.image = image;
    n.text = text;
}

// Icon, state and status are three forms of the same value and must agree: "Y" gives kAllowed, "2"
// and "ALLOWED"; "N" gives kDenied, "1" and "DENIED"; no permission gives kNoPermission, a blank
// state and "NOT-GRANT".
void AddFunction(req::C0601Record& r, const TreeRow& row, long level) {
    const long image = row.allowed == "Y" ? kAllowed : row.allowed == "N" ? kDenied : kNoPermission;
    const std::string state = row.allowed == "Y" ? "2" : row.allowed == "N" ? "1" : "";
    const std::string status = row.allowed == "Y" ? "ALLOWED" : row.allowed == "N" ? "DENIED" : "NOT-GRANT";
    AddNode(r, level, row.function, row.label, false, image, NodeText(row.group, row.function, status, state, 1));
}

// A group node and (with `withChildren`) its functions; `base` is the level of the group.
void AddGroup(req::C0601Record& r, const std::vector<TreeRow>& rows, const std::string& group, long base,
              bool withChildren) {
    // The first pass counts and the second adds nodes, because the group's icon depends on all its
    // functions but its node must come before theirs.
    const TreeRow* head = nullptr;
    int allowed = 0, denied = 0, functions = 0;
    for (const TreeRow& row : rows) {
        if (row.group != group)
            continue;
        if (row.function.empty()) {
            head = &row;
            continue;
        }
        ++functions;
        allowed += row.allowed == "Y";
        denied += row.allowed == "N";
    }
    // Without a heading row there is no label, so neither the group nor its functions are added.
    if (head == nullptr)
        return;
    long image = kNoPermission;
    std::string status = "NOT-GRANT";
    // The test for functions > 0 keeps an empty group out of these two cases; 0 == 0 would
    // otherwise show it as allowed throughout.
    if (functions > 0 && allowed == functions) {
        image = kAllowedAll;
        status = "ALLOWED";
    } else if (functions > 0 && denied == functions) {
        image = kDeniedAll;
        status = "DENIED";
    } else if (allowed > 0) {
        // One allowed function is enough for "PARTIAL-A", whatever the others are: of three
        // functions with Y, N and none the group is "PARTIAL-A", with N, none and none it is
        // "PARTIAL-D". The icon is the same for both.
        image = kPartial;
        status = "PARTIAL-A";
    } else if (denied > 0) {
        image = kPartial;
        status = "PARTIAL-D";
    }
    // Nodes form the tree by their order and level: the parent goes in first and its functions
    // follow one level deeper.
    AddNode(r, base, group, head->label, functions > 0, image, NodeText(group, "", status, "", 0));
    if (!withChildren)
        return;
    for (const TreeRow& row : rows)
        if (row.group == group && !row.function.empty())
            AddFunction(r, row, base + 1);
}

// Answers the permission tree of one user in several cuts. CHECK-LIB checks without sending nodes,
// TREE-SUM covers every module, TREE-MOD one module, TREE-GROUP one group, and TREE-CHILD a group
// with a single function.
ServiceAnswer C0601(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0601Record>(image, [&](req::C0601Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.userName));
        if (!UserExists(c, user))
            return c.Fail("record-not-found", user);
        // AddNode appends at nodeCount, so it has to start from 0 here and not from what the
        // request carried.
        r.nodeCount = 0;
        r.positionToSelect = req::C0601Record::kSelectRoot;
        if (sub == "CHECK-LIB") {
            // A blank library is accepted as well as the demo library; another code is refused.
            const std::string library = Upper(Trimmed(r.userLibrary));
            if (!library.empty() && library != kDemoLibrary)
                return c.Fail("record-not-found", library);
            return {};
        }
        const std::string module = Upper(Trimmed(r.module));
        const std::string group = Upper(Trimmed(r.functionKey));
        if (sub == "TREE-SUM") {
            std::vector<SqlRow> modules;
            // The rows with an empty group_key are the modules themselves, which ModuleRows leaves
            // out.
            if (!c.db.Query("SELECT module, label FROM staff_function_tree WHERE group_key = '' ORDER BY label", {},
                            &modules))
                return c.Fail("not-served", c.db.LastError());
            for (const SqlRow& m : modules) {
                const auto read = ModuleRows(c, m[0].AsText(), user, "");
                if (!read)
                    return c.Fail("not-served", c.db.LastError());
                const auto& rows = *read;
                // Levels in the summary are 0 for the module, 1 for its groups and 2 for
                // functions. A module without rows gets no expand button.
                AddNode(r, 0, m[0].AsText(), m[1].AsText(), !rows.empty(), kNoPermission,
                        NodeText("", "", "", "", 0));
                for (const TreeRow& row : rows)
                    if (row.function.empty())
                        AddGroup(r, rows, row.group, 1, true);
            }
            // The summary has the three plain icons only.
            for (long i = 0; i < r.nodeCount; ++i) {
                // Done after the tree is built, since AddGroup chooses among all the icons:
                // kAllowedAll becomes kAllowed, kDeniedAll becomes kDenied and kPartial becomes
                // kNoPermission. The status in the node text is left alone, so it still says
                // "PARTIAL-A" or "PARTIAL-D".
                long& image = r.nodes[static_cast<std::size_t>(i)].image;
                image = image == kAllowedAll ? kAllowed : image == kDeniedAll ? kDenied : image == kPartial ? kNoPermission : image;
            }
            return {};
        }
        // TREE-MOD: the whole module, each group with its functions.
        if (sub == "TREE-MOD") {
            // A module without rows gives an empty tree here, whereas the group requests below
            // answer "function-unknown".
            const auto rows = ModuleRows(c, module, user, "");
            if (!rows)
                return c.Fail("not-served", c.db.LastError());
            for (const TreeRow& row : *rows)
                if (row.function.empty())
                    AddGroup(r, *rows, row.group, 0, true);
            return {};
        }
        // TREE-GROUP and TREE-CHILD share this read. The whole group is needed even for a single
        // function, since the group's icon is worked out from all its functions.
        const auto read = ModuleRows(c, module, user, group);
        if (!read)
            return c.Fail("not-served", c.db.LastError());
        const auto& rows = *read;
        if (rows.empty())
            return c.Fail("function-unknown", group);
        if (sub == "TREE-GROUP") {
            AddGroup(r, rows, group, 0, true);
            // Positions count nodes from 1: the group is the first node, and in TREE-CHILD the
            // function after it is the second.
            r.positionToSelect = 1;
            return {};
        }
        // TREE-CHILD: the group first (the dialog takes its new state for the
        // parent item), then the function with its new state.
        const std::string function = Upper(Trimmed(r.subFunctionKey));
        for (const TreeRow& row : rows) {
            if (row.function.empty() || row.function != function)
                continue;
            // Added without its functions, so the answer is exactly the parent and the one child
            // that follows.
            AddGroup(r, rows, group, 0, false);
            AddFunction(r, row, 1);
            r.positionToSelect = 2;
            return {};
        }
        return c.Fail("function-unknown", function);
    });
}

// --- Permission changes -----------------------------------------------------------------------

ServiceAnswer C0610(Context& c, const std::string& image, const std::string& sub) {
    // Changes a user's permissions. The two sub-library requests work on staff_function_sublib and
    // return early; the others find the functions concerned, then set or delete their rows in
    // staff_function. The ending of the sub-function says how far the change reaches, its
    // beginning what is done.
    return Typed<req::C0610Record>(image, [&](req::C0610Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.userName));
        if (!UserExists(c, user))
            return c.Fail("record-not-found", user);
        // Both requests end in the same read, so ADD-SUBLIB answers with the list as stored. The
        // function is taken from subFunctionKey, or from functionKey when that is blank.
        if (sub == "GET-SUBLIB" || sub == "ADD-SUBLIB") {
            // The function's permissions by sub-library: the whole list read, or replaced
            // by the one sent (in one transaction; every code a sub-library of the library,
            // every flag Y or N, none twice).
            const std::string function = Upper(Trimmed(r.subFunctionKey)).empty()
                                             ? Upper(Trimmed(r.functionKey))
                                             : Upper(Trimmed(r.subFunctionKey));
            if (sub == "ADD-SUBLIB") {
                // The count comes from the request and is used as an index into fixed arrays, so
                // it is checked before the loops.
                if (r.subLibraryCount < 0 ||
                    r.subLibraryCount > static_cast<long>(req::C0610Record::kMaxSubLibraries))
                    return c.Fail("sublibrary-unknown", std::to_string(r.subLibraryCount));
                std::set<std::string> seen;
                // The whole list is checked before the transaction starts, so one bad entry leaves
                // the stored list as it was.
                for (long i = 0; i < r.subLibraryCount; ++i) {
                    const std::string code = Upper(Trimmed(r.subLibraries[static_cast<std::size_t>(i)]));
                    const std::string flag = Upper(Trimmed(r.flags[static_cast<std::size_t>(i)]));
                    if (!c.db.QueryOne("SELECT 1 FROM sublibrary WHERE code = ?", {code}))
                        return c.Fail("sublibrary-unknown", code);
                    if (flag != "Y" && flag != "N")
                        return c.Fail("sublibrary-flag", code);
                    // Codes are compared after trimming and upper-casing, so "main" and "MAIN "
                    // count as the same sub-library and the second is refused.
                    if (!seen.insert(code).second)
                        return c.Fail("sublibrary-twice", code);
                }
                if (!c.db.Begin())
                    return c.Fail("not-served", c.db.LastError());
                // The old list goes first, so entries missing from the new one disappear; a count
                // of 0 clears the list. The position i + 1 keeps the order sent, and the read
                // below sorts by it.
                bool ok = c.db.Query("DELETE FROM staff_function_sublib WHERE user = ? AND function = ?",
                                     {user, function});
                for (long i = 0; ok && i < r.subLibraryCount; ++i)
                    ok = c.db.Query(
                        "INSERT INTO staff_function_sublib(user, function, sublibrary, allowed, position) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {user, function, Upper(Trimmed(r.subLibraries[static_cast<std::size_t>(i)])),
                         Upper(Trimmed(r.flags[static_cast<std::size_t>(i)])), i + 1});
                if (!ok || !c.db.Commit()) {
                    // The error text is taken before the rollback, so the answer tells why the
                    // change failed. A failed commit comes here too and is rolled back.
                    const std::string why = c.db.LastError();
                    c.db.Rollback();
                    return c.Fail("not-served", why);
                }
            }
            std::vector<SqlRow> rows;
            c.db.Query(
                "SELECT sublibrary, allowed FROM staff_function_sublib WHERE user = ? AND function = ? "
                "ORDER BY position, sublibrary",
                {user, function}, &rows);
            // The arrays still hold what the request sent; emptying them keeps old entries from
            // following the new ones.
            r.subLibraries = {};
            r.flags = {};
            r.subLibraryCount = 0;
            for (const SqlRow& row : rows) {
                if (r.subLibraryCount >= static_cast<long>(req::C0610Record::kMaxSubLibraries))
                    break;
                r.subLibraries[static_cast<std::size_t>(r.subLibraryCount)] = row[0].AsText();
                r.flags[static_cast<std::size_t>(r.subLibraryCount)] = row[1].AsText();
                ++r.subLibraryCount;
            }
            return {};
        }
        const std::string module = Upper(Trimmed(r.module));
        const std::string group = Upper(Trimmed(r.functionKey));
        const std::string function = Upper(Trimmed(r.subFunctionKey));
        // The functions the change reaches: the module, a group or one function.
        std::vector<SqlRow> targets;
        bool read;
        // The endings are tested from wide to narrow, and a name without one of them (ALLOW, DENY,
        // DELETE) means a single function. Heading rows are left out each time, since a permission
        // belongs to a function.
        if (sub.ends_with("-MOD")) {
            read = c.db.Query("SELECT function FROM staff_function_tree WHERE module = ? AND function <> ''", {module},
                       &targets);
        } else if (sub.ends_with("-FULL") || sub.ends_with("-PART")) {
            read = c.db.Query("SELECT function FROM staff_function_tree WHERE module = ? AND group_key = ? AND function <> ''",
                       {module, group}, &targets);
        } else {
            // Module, group and function must all match, so a function named under the wrong group
            // is not found.
            read = c.db.Query("SELECT function FROM staff_function_tree WHERE module = ? AND group_key = ? AND function = ? "
                       "AND function <> ''",
                       {module, group, function}, &targets);
        }
        if (!read)
            return c.Fail("not-served", c.db.LastError());
        // Nothing to change counts as an error, so a mistyped key is reported and not taken for a
        // success.
        if (targets.empty())
            return c.Fail("function-unknown", group + " " + function);
        // Deleting the row is different from denying: the function goes back to having no
        // permission of its own, which the tree shows as "NOT-GRANT".
        const bool remove = sub.starts_with("DELETE");
        const std::string allowed = sub.starts_with("ALLOW") ? "Y" : "N";
        // "-PART" changes only the functions that have a permission of their own.
        const bool onlySet = sub.ends_with("-PART");
        // One transaction covers all targets, so a failure halfway through a module leaves none of
        // it changed.
        if (!c.db.Begin())
            return c.Fail("not-served", c.db.LastError());
        for (const SqlRow& t : targets) {
            bool ok;
            if (remove)
                ok = c.db.Query("DELETE FROM staff_function WHERE user = ? AND function = ?", {user, t[0].AsText()});
            else if (onlySet)
                ok = c.db.Query("UPDATE staff_function SET allowed = ? WHERE user = ? AND function = ?",
                                {allowed, user, t[0].AsText()});
            else
                ok = c.db.Query("INSERT OR REPLACE INTO staff_function(user, function, allowed) VALUES (?, ?, ?)",
                                {user, t[0].AsText(), allowed});
            if (!ok) {
                c.db.Rollback();
                return c.Fail("not-served", c.db.LastError());
            }
        }
        if (!c.db.Commit())
            return c.Fail("not-served", c.db.LastError());
        // No sub-library list belongs to this answer, so the count from the request is not sent
        // back.
        r.subLibraryCount = 0;
        return {};
    });
}

// --- Libraries and budgets --------------------------------------------------------------------

ServiceAnswer C0604(Context& c, const std::string& image, const std::string&) {
    // Sends the library at level 1 and the sub-libraries at level 2 as one list, in pieces of at
    // most kMaxEntries.
    return Typed<req::C0604Record>(image, [&](req::C0604Record& r) -> Outcome {
        std::vector<req::LibraryEntry> all;
        auto library = c.db.QueryOne("SELECT code, name FROM library WHERE code = ?", {kDemoLibrary});
        // The list is still sent when the library row is not found; it then starts with the
        // sub-libraries.
        if (library)
            all.push_back({(*library)[0].AsText(), (*library)[1].AsText(), 1});
        std::vector<SqlRow> subs;
        if (!c.db.Query("SELECT code, name FROM sublibrary ORDER BY code", {}, &subs))
            return c.Fail("not-served", c.db.LastError());
        for (const SqlRow& s : subs)
            all.push_back({s[0].AsText(), s[1].AsText(), 2});
        // Positions count from 0 here. One below 0 starts at the beginning, and one past the end
        // sends no entries: with 5 entries in all, 3 sends the last two and 9 sends none.
        const long first = std::clamp<long>(r.firstPosition, 0, static_cast<long>(all.size()));
        // The total is the length of the whole list and not of this piece, so the client can tell
        // whether to ask again from a later position.
        r.total = static_cast<long>(all.size());
        r.entriesSent = 0;
        for (long i = first; i < r.total && r.entriesSent < req::C0604Record::kMaxEntries; ++i)
            r.entries[static_cast<std::size_t>(r.entriesSent++)] = all[static_cast<std::size_t>(i)];
        r.firstPosition = first;
        return {};
    });
}

ServiceAnswer C0612(Context& c, const std::string& image, const std::string&) {
    // Lists a user's budget permissions. The user is not looked up first, so an unknown name gets
    // the heading alone and a count of 1.
    return Typed<req::C0612Record>(image, [&](req::C0612Record& r) -> Outcome {
        std::vector<SqlRow> rows;
        if (!c.db.Query("SELECT sequence, budget, allocation, transfer, encumbrance, expenditure "
                        "FROM budget_permission WHERE user = ? ORDER BY sequence",
                        {Upper(Trimmed(r.userName))}, &rows))
            return c.Fail("not-served", c.db.LastError());
        r.entries.clear();
        AppendEntry(r.entries, 50000, ListLine({{60, "Budget"}, {40, "Rights"}}));
        long count = 1;
        for (const SqlRow& row : rows) {
            // The four flags are joined in a fixed order, allocation, transfer, encumbrance and
            // expenditure: "YNNY" means allocation and expenditure.
            const std::string rights = row[2].AsText() + row[3].AsText() + row[4].AsText() + row[5].AsText();
            // Behind the visible columns come 10 blanks, the sequence in 4 places and the budget
            // in 50. The sequence is what C0611 needs to find the row again.
            const std::string trailer = Column("", 10) + Digits(row[0].AsInteger(), 4) + Column(row[1].AsText(), 50);
            if (!AppendEntry(r.entries, 50000, ListLine({{60, row[1].AsText()}, {40, rights}}, trailer)))
                break;
            ++count;
        }
        r.entryCount = count;
        return {};
    });
}

// Reduces a flag to "Y" or "N" before it is stored; blank text and a small "y" both become "N".
std::string Flag(const std::string& text) { return Trimmed(text) == "Y" ? "Y" : "N"; }

// Keeps single budget permissions, each known by user and sequence. NEW and REPLACE write and
// return; GET and DELETE share the read below.
ServiceAnswer C0611(Context& c, const std::string& image, const std::string& sub) {
    return Typed<req::C0611Record>(image, [&](req::C0611Record& r) -> Outcome {
        const std::string user = Upper(Trimmed(r.userName));
        if (!UserExists(c, user))
            return c.Fail("record-not-found", user);
        if (sub == "NEW" || sub == "REPLACE") {
            if (Trimmed(r.budgetCode).empty())
                return {kStatusField, c.db.ReplyText("budget-code-missing"), "FIELD"};
            long sequence = r.sequence;
            if (sub == "NEW") {
                // A new row takes the number after the user's highest: 1, 2 and 4 are followed by
                // 5, and the first is 1. Gaps are not filled.
                auto last = c.db.QueryOne("SELECT COALESCE(MAX(sequence), 0) FROM budget_permission WHERE user = ?", {user});
                sequence = last ? static_cast<long>((*last)[0].AsInteger()) + 1 : 1;
            } else if (!c.db.QueryOne("SELECT 1 FROM budget_permission WHERE user = ? AND sequence = ?", {user, sequence})) {
                return c.Fail("record-not-found");
            }
            if (!c.db.Query("INSERT OR REPLACE INTO budget_permission(user, sequence, budget, allocation, transfer, "
                            "encumbrance, expenditure) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {user, sequence, Upper(Trimmed(r.budgetCode)), Flag(r.allocation), Flag(r.transfer),
                             Flag(r.encumbrance), Flag(r.expenditure)}))
                return c.Fail("not-served", c.db.LastError());
            // Tells the client the number given to a new row, which it has to send for a later
            // GET, REPLACE or DELETE.
            r.sequence = sequence;
            return {};
        }
        // Read before the deletion, so that DELETE can refuse a missing row and still answer with
        // the values it removed.
        auto row = c.db.QueryOne("SELECT budget, allocation, transfer, encumbrance, expenditure FROM budget_permission "
                                 "WHERE user = ? AND sequence = ?",
                                 {user, r.sequence});
        if (!row)
            return c.Fail("record-not-found");
        if (sub == "DELETE") {
            if (!c.db.Query("DELETE FROM budget_permission WHERE user = ? AND sequence = ?", {user, r.sequence}))
                return c.Fail("not-served", c.db.LastError());
        }
        r.budgetCode = (*row)[0].AsText();
        r.allocation = (*row)[1].AsText();
        r.transfer = (*row)[2].AsText();
        r.encumbrance = (*row)[3].AsText();
        r.expenditure = (*row)[4].AsText();
        return {};
    });
}

}  // namespace

// The sub-functions listed for C0610 are taken apart by their beginnings and endings there, so a
// new name must fit that pattern: one that starts with neither ALLOW nor DELETE acts as a denial.
std::vector<ServiceRow> StaffServices() {
    return {
        {"C0601",
         {req::C0601Record::kWireLength, {"CHECK-LIB", "TREE-MOD", "TREE-GROUP", "TREE-CHILD", "TREE-SUM"}, &C0601}},
        {"C0602", {req::C0602Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0602}},
        {"C0603", {req::C0603Record::kWireLength, {"", "FILTER", "PROXY"}, &C0603}},
        {"C0604", {req::C0604Record::kWireLength, {""}, &C0604}},
        {"C0608", {req::C0608Record::kWireLength, {""}, &C0608}},
        {"C0610",
         {req::C0610Record::kWireLength,
          {"GET-SUBLIB", "ADD-SUBLIB", "ALLOW", "DENY", "ALLOW-FULL", "DENY-FULL", "ALLOW-PART", "DENY-PART",
           "ALLOW-MOD", "DENY-MOD", "DELETE-MOD", "DELETE", "DELETE-FULL"},
          &C0610}},
        {"C0611", {req::C0611Record::kWireLength, {"GET", "NEW", "REPLACE", "DELETE"}, &C0611}},
        {"C0612", {req::C0612Record::kWireLength, {""}, &C0612}},
    };
}

}  // namespace vorla::demo::service
