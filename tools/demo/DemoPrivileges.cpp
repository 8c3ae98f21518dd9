/*
 * Works out which staff function a service request needs and whether a user holds it, by table
 * look-ups that write nothing. NeededFunction turns a service code and sub-function into a
 * function name through the fixed table in Guards. RequestSubLibrary unpacks the request image to
 * find where the request acts. HoldsFunctionIn looks for an entry for that sub-library first and
 * falls back to HoldsFunction, which weighs the user's own entry and then the privileges. The
 * permissions are queried anew at each call, so a changed row counts from the next one.
 */
#include "tools/demo/DemoPrivileges.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "circulation/HoldRecords.h"
#include "circulation/LoanRecords.h"
#include "pelvo/requests/BookingRecords.h"
#include "pelvo/requests/CashRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "pelvo/requests/PhotoRecords.h"
#include "pelvo/requests/ReturnRecords.h"
#include "tools/demo/DemoDatabase.h"

namespace vorla::demo::service {

namespace {

// One rule of a service: the sub-function it covers and the function that one needs.
// NeededFunction hands out a reference to the function string, so a Guard has to outlive its
// callers' use of it.
struct Guard {
    const char* sub;  // "*": every sub-function
    std::string function;
};

// The services that change what a function of the staff tables covers. The
// function names are those of the staff function tree; changing staff users
// and their permissions is for "ALL" alone, so a clerk cannot widen his own.
const std::unordered_map<std::string, std::vector<Guard>>& Guards() {
    // Built once, at the first call, and constant afterwards, which keeps references into it
    // valid. A sub-function that is not listed needs no function: C0706 asks for CASH with "NEW"
    // and for nothing with any other. A new sub-function that changes data therefore needs its own
    // row here.
    static const std::unordered_map<std::string, std::vector<Guard>> table = {
        // Circulation desk.
        {"C0441", {{"*", "LOAN"}}},
        // An item's RFID tag after a loan, a return or an item change.
        {"C0186", {{"CHECK-OUT", "LOAN"}, {"CHECK-IN", "RETURN"}, {"UPD-ITEM", "ITEM-EDIT"}}},
        {"C0442", {{"*", "RETURN"}}},
        {"C0453", {{"LOAN", "LOAN"}, {"RETURN", "RETURN"}, {"RET-NORREL", "RETURN"}}},
        {"C0445", {{"EXTEND", "RENEW"}, {"PUT", "RENEW"}, {"AUTO", "RENEW"}, {"FORCE-AUTO", "RENEW"}}},
        {"C0457", {{"RENEW", "RENEW"}}},
        {"C0440", {{"PUT", "RENEW"}}},
        // A recalled loan's new due date, and a loan made from a booking.
        {"C0469", {{"PUT", "RENEW"}}},
        {"C0471", {{"LOAN", "LOAN"}}},
        {"C0428", {{"CHANGE", "RENEW"}}},
        {"C0423", {{"LOST", "RETURN"}, {"CLAIM", "RETURN"}}},
        // Patrons and their cash.
        {"C0121", {{"NEW", "PATRON-EDIT"}, {"REPLACE", "PATRON-EDIT"}, {"CORRECT", "PATRON-EDIT"}}},
        {"C0125",
         {{"NEW", "PATRON-EDIT"},
          {"REPLACE", "PATRON-EDIT"},
          {"CORRECT", "PATRON-EDIT"},
          {"DELETE", "PATRON-EDIT"}}},
        {"C0439", {{"PUT", "PATRON-EDIT"}, {"RENEW-P", "PATRON-EDIT"}, {"DEL", "PATRON-EDIT"}}},
        {"C0464", {{"UPDATE", "PATRON-EDIT"}, {"DELETE", "PATRON-EDIT"}}},
        {"C0468", {{"NEW", "PATRON-EDIT"}}},
        {"C0708",
         {{"SUM-P", "CASH"},
          {"TOTAL-P", "CASH"},
          {"MULTI-P", "CASH"},
          {"MUL-SUM-P", "CASH"},
          {"MULTI-W", "CASH"},
          {"TOTAL-W", "CASH"},
          {"PARTIAL-W", "CASH"},
          {"NOTE", "CASH"}}},
        {"C0706", {{"NEW", "CASH"}}},
        // Items.
        {"C0902", {{"CHANGE", "ITEM-EDIT"}}},
        {"C0138",
         {{"NEW", "ITEM-EDIT"},
          {"NEW-CHK", "ITEM-EDIT"},
          {"REPLACE", "ITEM-EDIT"},
          {"CORRECT", "ITEM-EDIT"},
          {"BIND", "ITEM-EDIT"},
          {"DELETE", "ITEM-DELETE"}}},
        {"C0424", {{"PUT", "ITEM-EDIT"}}},
        {"C0164", {{"*", "ITEM-EDIT"}}},
        // Cataloguing: records stored, their locks, holdings, digital objects, the
        // translator's dictionaries.
        {"C0203", {{"UPDATE", "CATALOG-EDIT"}, {"UPDATE-CHK", "CATALOG-EDIT"}}},
        {"C0110", {{"LOCK", "CATALOG-EDIT"}, {"UNLOCK", "CATALOG-EDIT"}}},
        {"C0187", {{"LOCK", "CATALOG-EDIT"}, {"UNLOCK", "CATALOG-EDIT"}}},
        {"C0216",
         {{"NEW", "CATALOG-EDIT"},
          {"REPLACE", "CATALOG-EDIT"},
          {"DELETE", "CATALOG-EDIT"},
          {"CORRECT", "CATALOG-EDIT"}}},
        {"C0212", {{"PUT", "CATALOG-EDIT"}}},
        {"C0226", {{"*", "CATALOG-EDIT"}}},
        {"C0222", {{"PUT", "CATALOG-EDIT"}, {"DELETE", "CATALOG-EDIT"}, {"RELOCATE", "CATALOG-EDIT"}}},
        // The union catalogue: records added, replaced or deleted there, their locations.
        {"C0214", {{"INSERT", "CATALOG-EDIT"}, {"REPLACE", "CATALOG-EDIT"}, {"DELETE", "CATALOG-EDIT"}}},
        {"C0225", {{"ADD", "CATALOG-EDIT"}, {"REMOVE", "CATALOG-EDIT"}, {"UPDATE", "CATALOG-EDIT"}}},
        // Headings corrected in the records under them, and scan jobs of items.
        {"C1029", {{"UPDATE", "CATALOG-EDIT"}, {"RELINK", "CATALOG-EDIT"}}},
        {"C1032", {{"PUT", "CATALOG-EDIT"}}},
        {"C1023", {{"NEW", "CATALOG-EDIT"}}},
        // Records moved in the record tree, or deleted.
        {"C1503", {{"*", "CATALOG-EDIT"}}},
        {"C1505", {{"*", "CATALOG-EDIT"}}},
        // Inventory marking marks items.
        {"C0914", {{"CHECK", "ITEM-EDIT"}, {"COUNT", "ITEM-EDIT"}, {"SINGLE", "ITEM-EDIT"}}},
        // Staff users and their permissions.
        {"C0602", {{"NEW", "STAFF-EDIT"}, {"REPLACE", "STAFF-EDIT"}, {"DELETE", "STAFF-EDIT"}}},
        {"C0608", {{"*", "STAFF-EDIT"}}},
        {"C0610",
         {{"ADD-SUBLIB", "STAFF-EDIT"},
          {"ALLOW", "STAFF-EDIT"},
          {"DENY", "STAFF-EDIT"},
          {"ALLOW-FULL", "STAFF-EDIT"},
          {"DENY-FULL", "STAFF-EDIT"},
          {"ALLOW-PART", "STAFF-EDIT"},
          {"DENY-PART", "STAFF-EDIT"},
          {"ALLOW-MOD", "STAFF-EDIT"},
          {"DENY-MOD", "STAFF-EDIT"},
          {"DELETE-MOD", "STAFF-EDIT"},
          {"DELETE", "STAFF-EDIT"},
          {"DELETE-FULL", "STAFF-EDIT"}}},
        {"C0611", {{"NEW", "STAFF-EDIT"}, {"REPLACE", "STAFF-EDIT"}, {"DELETE", "STAFF-EDIT"}}},
    };
    return table;
}

template <class R>
std::unique_ptr<R> Read(const std::string& image) {
    // Unpack takes no argument and works from the image the record already holds, so SetImage has
    // to come first.
    auto record = requests::MakeRecord<R>();
    record->SetImage(image);
    record->Unpack();
    return record;
}

// Drops trailing blanks and raises a to z only, so "main  " becomes "MAIN" and a text of blanks
// becomes empty. Leading blanks and bytes outside ASCII stay as they are.
std::string Code(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Answers empty when the item table has no such row, which a caller cannot tell from an item
// stored without a sub-library.
std::string ItemSubLibrary(DemoDatabase& db, long doc, long seq) {
    auto row = db.QueryOne("SELECT sublibrary FROM item WHERE doc = ? AND seq = ?", {doc, seq});
    return row && !row->empty() ? (*row)[0].AsText() : std::string();
}

// For requests that identify an item: the sub-library comes from the stored item, not from the
// request. R must have documentNumber and itemSequence.
template <class R>
std::string OfItem(DemoDatabase& db, const std::string& image) {
    auto r = Read<R>(image);
    return ItemSubLibrary(db, r->documentNumber, r->itemSequence);
}

// For requests that state the sub-library themselves; Code evens out case and trailing blanks.
template <class R>
std::string Named(const std::string& image) {
    return Code(Read<R>(image)->subLibrary);
}

}  // namespace

// The record type has to belong to the code tested beside it, since it decides how the image is
// unpacked. Where a sub-function is tested as well, it is one that Guards lists for that code, so
// the two places change together.
std::string RequestSubLibrary(DemoDatabase& db, const std::string& code, const std::string& sub,
                              const std::string& image) {
    namespace pel = vorla::pelvo;
    // No sub-function is tested here or for C0439, so their unguarded sub-functions yield a
    // sub-library too.
    if (code == "C0445")
        return OfItem<pel::C0445Record>(db, image);
    if (code == "C0440" && sub == "PUT")
        return OfItem<pel::C0440Record>(db, image);
    if (code == "C0469" && sub == "PUT")
        return OfItem<pel::C0469Record>(db, image);
    if (code == "C0471" && sub == "LOAN")
        return OfItem<pel::C0471Record>(db, image);
    if (code == "C0423" && (sub == "LOST" || sub == "CLAIM"))
        return OfItem<pel::C0423Record>(db, image);
    if (code == "C0428" && sub == "CHANGE")
        return Named<pel::C0428Record>(image);
    if (code == "C0424" && sub == "PUT")
        return OfItem<pel::C0424Record>(db, image);
    if (code == "C0439")
        return Named<pel::C0439Record>(image);
    if (code == "C0706" && sub == "NEW")
        return Named<pel::C0706Record>(image);
    return {};
}

const std::string& NeededFunction(const std::string& code, const std::string& sub) {
    // Static because the result is returned by reference, which a local string would not survive.
    static const std::string none;
    const auto& guards = Guards();
    auto it = guards.find(code);
    if (it == guards.end())
        return none;
    // The first matching row wins, so a "*" row placed before specific ones would hide them. The
    // match is exact, case included: C0186 with "CHECK-IN" passes over the "CHECK-OUT" row and
    // gives RETURN.
    for (const Guard& g : it->second)
        if (g.sub[0] == '*' || sub == g.sub)
            return g.function;
    return none;
}

// The inner SELECT gives NULL when the user has no entry for the function, while the staff row
// still comes back. A user without a staff row gets false, whatever staff_function holds.
bool HoldsFunction(DemoDatabase& db, const std::string& user, const std::string& function) {
    // One look-up a request: the user's own permission of the function beside the privileges.
    auto row = db.QueryOne(
        "SELECT (SELECT allowed FROM staff_function WHERE user = ?1 AND function = ?2), privileges FROM "
        "staff "
        "WHERE user = ?1",
        {user, function});
    if (!row || row->size() < 2)
        return false;
    // An entry settles the matter before the privileges are looked at, and any value but "Y"
    // denies. This order is what lets a denial outweigh "ALL".
    if ((*row)[0].kind != SqlValue::Kind::Null)
        return (*row)[0].AsText() == "Y";
    // The blanks at both ends make the search match whole words, the first and last included:
    // "LOAN ITEM-EDIT" holds ITEM-EDIT but not ITEM. The words in privileges must be separated by
    // blanks.
    const std::string words = " " + (*row)[1].AsText() + " ";
    return words.find(" ALL ") != std::string::npos || words.find(" " + function + " ") != std::string::npos;
}

bool HoldsFunctionIn(DemoDatabase& db, const std::string& user, const std::string& function,
                     const std::string& subLibrary) {
    auto entry = db.QueryOne(
        "SELECT allowed FROM staff_function_sublib WHERE user = ? AND function = ? AND "
        "sublibrary = ?",
        {user, function, subLibrary});
    // The entry decides both ways: "Y" allows here what is denied library-wide, and "N" denies
    // here even a user with "ALL".
    if (entry && !entry->empty())
        return (*entry)[0].AsText() == "Y";
    return HoldsFunction(db, user, function);
}

// True means only that some sub-library allows the function, not that the request's own does, so
// it cannot stand in for HoldsFunctionIn. RequestSubLibrary gives no sub-library for these three
// codes.
bool MayHoldFunctionInASubLibrary(DemoDatabase& db, const std::string& code, const std::string& user,
                                  const std::string& function) {
    // The services whose handlers check the item's sub-library.
    if (code != "C0441" && code != "C0442" && code != "C0453")
        return false;
    return db
        .QueryOne("SELECT 1 FROM staff_function_sublib WHERE user = ? AND function = ? AND allowed = 'Y'",
                  {user, function})
        .has_value();
}

}  // namespace vorla::demo::service
