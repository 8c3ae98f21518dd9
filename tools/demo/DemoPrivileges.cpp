#include "tools/demo/DemoPrivileges.h"

#include <unordered_map>
#include <vector>

#include "tools/demo/DemoDatabase.h"

namespace vorla::demo::service {

namespace {

struct Guard {
    const char* sub;  // "*": every sub-function
    std::string function;
};

// The services that change what a function of the staff tables covers. The
// function names are those of the staff function tree; changing staff users
// and their permissions is for "ALL" alone, so a clerk cannot widen his own.
const std::unordered_map<std::string, std::vector<Guard>>& Guards() {
    static const std::unordered_map<std::string, std::vector<Guard>> table = {
        // Circulation desk.
        {"C0441", {{"*", "LOAN"}}},
        {"C0442", {{"*", "RETURN"}}},
        {"C0445", {{"EXTEND", "RENEW"}}},
        {"C0457", {{"RENEW", "RENEW"}}},
        // Items.
        {"C0902", {{"CHANGE", "ITEM-EDIT"}}},
        // Cataloguing: records stored, their locks, holdings, digital objects, the
        // translator's dictionaries.
        {"C0203", {{"UPDATE", "CATALOG-EDIT"}, {"UPDATE-CHK", "CATALOG-EDIT"}}},
        {"C0110", {{"LOCK", "CATALOG-EDIT"}, {"UNLOCK", "CATALOG-EDIT"}}},
        {"C0187", {{"LOCK", "CATALOG-EDIT"}, {"UNLOCK", "CATALOG-EDIT"}}},
        {"C0216",
         {{"NEW", "CATALOG-EDIT"}, {"REPLACE", "CATALOG-EDIT"}, {"DELETE", "CATALOG-EDIT"},
          {"CORRECT", "CATALOG-EDIT"}}},
        {"C0222", {{"PUT", "CATALOG-EDIT"}, {"DELETE", "CATALOG-EDIT"}, {"RELOCATE", "CATALOG-EDIT"}}},
        // Staff users and their permissions.
        {"C0602", {{"NEW", "STAFF-EDIT"}, {"REPLACE", "STAFF-EDIT"}, {"DELETE", "STAFF-EDIT"}}},
        {"C0608", {{"*", "STAFF-EDIT"}}},
        {"C0610",
         {{"ADD-SUBLIB", "STAFF-EDIT"}, {"ALLOW", "STAFF-EDIT"}, {"DENY", "STAFF-EDIT"},
          {"ALLOW-FULL", "STAFF-EDIT"}, {"DENY-FULL", "STAFF-EDIT"}, {"ALLOW-PART", "STAFF-EDIT"},
          {"DENY-PART", "STAFF-EDIT"}, {"ALLOW-MOD", "STAFF-EDIT"}, {"DENY-MOD", "STAFF-EDIT"},
          {"DELETE-MOD", "STAFF-EDIT"}, {"DELETE", "STAFF-EDIT"}, {"DELETE-FULL", "STAFF-EDIT"}}},
        {"C0611", {{"NEW", "STAFF-EDIT"}, {"REPLACE", "STAFF-EDIT"}, {"DELETE", "STAFF-EDIT"}}},
    };
    return table;
}

}  // namespace

const std::string& NeededFunction(const std::string& code, const std::string& sub) {
    static const std::string none;
    const auto& guards = Guards();
    auto it = guards.find(code);
    if (it == guards.end())
        return none;
    for (const Guard& g : it->second)
        if (g.sub[0] == '*' || sub == g.sub)
            return g.function;
    return none;
}

bool HoldsFunction(DemoDatabase& db, const std::string& user, const std::string& function) {
    if (auto own = db.QueryOne("SELECT allowed FROM staff_function WHERE user = ? AND function = ?", {user, function}))
        return (*own)[0].AsText() == "Y";
    auto row = db.QueryOne("SELECT privileges FROM staff WHERE user = ?", {user});
    if (!row)
        return false;
    const std::string words = " " + (*row)[0].AsText() + " ";
    return words.find(" ALL ") != std::string::npos || words.find(" " + function + " ") != std::string::npos;
}

}  // namespace vorla::demo::service
