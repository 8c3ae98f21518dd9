/*
 * Declares, for each service, a record that describes its fields and a request class that fills
 * and runs it. Fields() ties every member to a label and a width, and kWireLength states the total
 * the record must have. The C0602 and C0603 requests choose their operation from a table, while
 * C0608 has a single form. Only C0603 keeps a result outside the record: a reply's entries are cut
 * into users_, which callers read through Users() after the call.
 */
#pragma once
// Staff user services: one staff user record (C0602), the list of staff
// users or of a user's proxies (C0603), and a new user made as a duplicate of
// another (C0608).
#include <array>
#include <string>

#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::requests {

struct C0602Record : Record<C0602Record> {
    static constexpr std::string_view kServiceCode = "C0602";
    // The widths in Fields() add up to 1431 with the five texts counted at 20 each, and this
    // length is 2255 more. The other two records show the same difference, so a changed width or
    // an added field has to change this number as well.
    static constexpr int kWireLength = 3686;

    std::string userName, userLibrary, password;
    long level = 0;
    std::string functionProxy, catalogProxy, budgetProxy, orderUnitProxy, ownCreate, ownCheck;
    long circulationLevel = 0;
    // One Text entry in Fields() covers the whole array: five strings of 20 characters, 100 in
    // all.
    std::array<std::string, 5> texts;
    std::string name, department, email, address, telephone, note1, note2, illUnit;
    long date21 = 0, date22 = 0, expiryDate = 0, alertDate = 0, date25 = 0;
    std::string blocked, blockReason;
    long number28 = 0;
    std::string ermName, ermPassword;

    static constexpr auto Fields() {
        using R = C0602Record;
        return FieldList(
            Text("user name", 10, &R::userName), Text("user library", 5, &R::userLibrary),
            Text("password", 10, &R::password), Number("level", 2, &R::level),
            Text("function proxy", 10, &R::functionProxy), Text("catalogue proxy", 10, &R::catalogProxy),
            Text("budget proxy", 10, &R::budgetProxy), Text("order-unit proxy", 10, &R::orderUnitProxy),
            Text("own-create setting", 10, &R::ownCreate), Text("own-check setting", 10, &R::ownCheck),
            Number("circulation level", 2, &R::circulationLevel), Text("texts", 20, &R::texts),
            Text("name", 100, &R::name), Text("department", 100, &R::department),
            Text("e-mail", 100, &R::email), Text("address", 200, &R::address),
            Text("telephone", 20, &R::telephone), Text("note 1", 200, &R::note1),
            Text("note 2", 200, &R::note2), Text("interlibrary-loan unit", 20, &R::illUnit),
            Number("date 21", 8, &R::date21), Number("date 22", 8, &R::date22),
            Number("expiry date", 8, &R::expiryDate), Number("alert date", 8, &R::alertDate),
            Number("date 25", 8, &R::date25), Text("blocked", 1, &R::blocked),
            Text("block reason", 200, &R::blockReason), Number("number 28", 1, &R::number28),
            Text("ERM user name", 30, &R::ermName), Text("ERM password", 30, &R::ermPassword));
    }
    // Names the two password members by their place in the record. A new member holding a
    // credential has to be added here too, since nothing in Fields() marks it as secret.
    static std::vector<FieldPlace> Secrets() {
        return {Place(&C0602Record::password), Place(&C0602Record::ermPassword)};
    }
};

class C0602Request : public OperationRequest<C0602Record, C0602Request>, public Singleton<C0602Request> {
  public:
    C0602Request();
    // The values match the first column of kOperations, which is how Execute's plain int finds its
    // row; a new value needs a row of its own.
    enum Op { kGet = 1, kNew = 2, kReplace = 3, kDelete = 4 };

    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& userName) {
        return Execute(out, library, userName, kGet);
    }
    // New and Replace accept a caller's filled record in own, and their rows are marked
    // Send::AsLeft; Get and Delete take none, and their rows are Send::Blank.
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& userName,
                       const C0602Record* own = nullptr) {
        return Execute(out, library, userName, kNew, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& userName,
                           const C0602Record* own = nullptr) {
        return Execute(out, library, userName, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& userName) {
        return Execute(out, library, userName, kDelete);
    }
    // Operation 1 GET, 2 NEW, 3 REPLACE, 4 DELETE.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& userName,
                           int operation, const C0602Record* own = nullptr);

  private:
    static const std::array<Row, 4> kOperations;
};

struct C0603Record : Record<C0603Record> {
    static constexpr std::string_view kServiceCode = "C0603";
    // 20 + 20 + 4 + 50000 gives 50044, and 2255 more makes 52299.
    static constexpr int kWireLength = 52299;

    std::string startName, proxyOf;
    // Counts the heading as an entry: 3 announces a heading and two users.
    long entryCount = 0;
    // Entries stand back to back, each length counting its own four digits: "0009ADMIN" is the
    // entry ADMIN, and the next one begins nine characters on.
    std::string entries;

    static constexpr auto Fields() {
        using R = C0603Record;
        return FieldList(Text("start name", 20, &R::startName), Text("proxy of", 20, &R::proxyOf),
                         Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries));
    }
};

class C0603Request : public OperationRequest<C0603Record, C0603Request>, public Singleton<C0603Request> {
  public:
    C0603Request();
    // With no capacity set, only the field limits the list: 50000 / 4 allows 12500 entries. A
    // four-digit count stops at 9999, so a list too long for the field ends as Broken() at the
    // entry that runs past it, not as Cut(). A count of 0 leaves the list empty, without a
    // heading.
    static constexpr CountedList<C0603Record> kUsers{
        .count = &C0603Record::entryCount, .text = &C0603Record::entries, .heading = true};

    // Staff users from `startName`; "FILTER" when `filter`.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& startName,
                           bool filter);
    // The users for whom `userName` acts as proxy.
    RequestResult& Proxy(RequestResult& out, const std::string& library, const std::string& startName,
                         const std::string& userName);
    // Heading and one line per user; replaced on status 0 only.
    const KeptList& Users() const { return users_; }

  private:
    static const std::array<Row, 3> kOperations;
    // Named in every row of kOperations, so plain, filtered and proxy lists all replace the same
    // users_.
    void KeepUsers();

    // Lines read from here are views into its buffer and go stale at the next take; copy what must
    // last longer.
    KeptList users_;
};

struct C0608Record : Record<C0608Record> {
    static constexpr std::string_view kServiceCode = "C0608";
    // Two names of 10 make 20, and 2255 more makes 2275.
    static constexpr int kWireLength = 2275;

    std::string existingUser, newUser;

    static constexpr auto Fields() {
        using R = C0608Record;
        return FieldList(Text("existing user name", 10, &R::existingUser),
                         Text("new user name", 10, &R::newUser));
    }
};

// Has no operation table, so it derives from RecordRequest directly; the two names are all that a
// call sets.
class C0608Request : public RecordRequest<C0608Record>, public Singleton<C0608Request> {
  public:
    C0608Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& existingUser,
                           const std::string& newUser);
};

}  // namespace vorla::requests
