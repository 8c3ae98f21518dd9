#pragma once
// Routing lists: one routing list of a subscription copy (C0311), its members
// read and re-ordered (C0312), one member (C0313), the routing lists of a
// copy read and re-ordered (C0340), and a routing list's printout (C0320).
// Each record stays with its request: the forms read and write its fields
// between calls, and store calls send what the last reply left.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "acquisitions/requests/SerialRequestShape.h"
#include "requests/OperationTable.h"
#include "requests/TextList.h"

namespace vorla::murek {

using requests::CountedList;
using requests::KeptList;
using requests::OperationRequest;
using requests::Record;
using requests::RequestResult;
using requests::Singleton;

// C0311 ---------------------------------------------------------------------

// The reserved fields are members: a store call after GET sends them back as read.
struct C0311Record : Record<C0311Record> {
    static constexpr std::string_view kServiceCode = "C0311";
    static constexpr int kWireLength = 18547;
    static constexpr int kReservedCells = 1000;

    long documentNumber = 0;
    long copySequence = 0;
    long routingListNumber = 0;
    long reservedNumber1 = 0;
    std::array<std::string, kReservedCells> reservedCells;
    long reservedNumber2 = 0;
    std::string reservedText;
    std::string id;
    std::string budget;
    std::string status;
    long loanDays = 0;
    std::string loanFlag;
    std::string note;

    static constexpr auto Fields() {
        using R = C0311Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("routing list number", 2, &R::routingListNumber),
            Number("reserved number 1", 4, &R::reservedNumber1),
            Text("reserved cells", 16, &R::reservedCells),
            Number("reserved number 2", 4, &R::reservedNumber2), Text("reserved text", 1, &R::reservedText),
            Text("id", 12, &R::id), Text("budget", 50, &R::budget), Text("status", 2, &R::status),
            Number("loan days", 2, &R::loanDays), Text("loan flag", 1, &R::loanFlag),
            Text("note", 200, &R::note));
    }
};

// GET and DELETE blank the record; NEW, CORRECT, REPLACE and UPDATE send it
// as the form and the last reply left it (or the caller's own copy).
class C0311Request : public OperationRequest<C0311Record, C0311Request>, public Singleton<C0311Request> {
  public:
    enum Op { kGet = 1, kNew, kCorrect, kReplace, kDelete, kUpdate };

    C0311Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long routingListNumber, int operation,
                           const C0311Record* own = nullptr) {
        const bool store = operation != kGet && operation != kDelete;
        return RunOperation(
            out, kOperations, operation, library,
            [&] {
                record_->documentNumber = documentNumber;
                record_->copySequence = copySequence;
                record_->routingListNumber = routingListNumber;
            },
            store ? own : nullptr);
    }
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       long routingListNumber) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, kGet);
    }
    // Routing list number 0; the reply's is the new list's.
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       const C0311Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, 0, kNew, own);
    }
    RequestResult& Correct(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long routingListNumber, const C0311Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, kCorrect, own);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long routingListNumber, const C0311Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, kReplace, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long copySequence, long routingListNumber) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, kDelete);
    }
    RequestResult& Update(RequestResult& out, const std::string& library, long documentNumber,
                          long copySequence, long routingListNumber, const C0311Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, kUpdate, own);
    }

  private:
    static const std::array<Row, 6> kOperations;
};

// C0312 ---------------------------------------------------------------------

struct C0312Record : Record<C0312Record> {
    static constexpr std::string_view kServiceCode = "C0312";
    static constexpr int kWireLength = 53479;
    static constexpr int kSortSlots = 100;
    static constexpr int kIdWidth = 12;
    static constexpr int kMaxEntries = 200;

    long documentNumber = 0;
    long copySequence = 0;
    long routingListNumber = 0;
    long entryCount = 0;
    std::string entries;
    long sortCount = 0;
    std::array<std::string, kSortSlots> sortEntries;

    static constexpr auto Fields() {
        using R = C0312Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("routing list number", 2, &R::routingListNumber), Number("entry count", 4, &R::entryCount),
            Text("entries", 50000, &R::entries), Number("sort count", 4, &R::sortCount),
            Text("sort entries", kIdWidth, &R::sortEntries));
    }
};

inline constexpr CountedList<C0312Record> kC0312Entries{.count = &C0312Record::entryCount,
                                                        .text = &C0312Record::entries,
                                                        .heading = true,
                                                        .capacity = C0312Record::kMaxEntries};

// The members of a routing list (GET) and their new order (SORT). The sort
// table holds 100 IDs: one more is refused and marks the order as too long,
// and SORT is then refused, unsent, until the table is cleared, so a partial
// order never goes out.
class C0312Request : public OperationRequest<C0312Record, C0312Request>, public Singleton<C0312Request> {
  public:
    enum Op { kGet = 1, kSort };

    C0312Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       long routingListNumber);
    void ClearSortEntries();
    void ClearSortList() { ClearSortEntries(); }
    // False when the table is full (the order is then too long) or the ID longer than its 12 characters.
    bool AddSortEntry(const std::string& memberId);
    bool SortTooLong() const { return sortTooLong_; }
    RequestResult& Sort(RequestResult& out, const std::string& library, long documentNumber,
                        long copySequence, long routingListNumber);

    // Of the last successful GET: the column-format line and the member lines.
    const KeptList& Entries() const { return entries_; }
    long EntryCount() const { return static_cast<long>(entries_.Size()); }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { entries_.Take(*record_, kC0312Entries); }

    KeptList entries_;
    bool sortTooLong_ = false;
};

// C0313 ---------------------------------------------------------------------

struct C0313Record : Record<C0313Record> {
    static constexpr std::string_view kServiceCode = "C0313";
    static constexpr int kWireLength = 3500;
    static constexpr int kMemberSlots = 100;
    static constexpr int kIdWidth = 12;

    long documentNumber = 0;
    long copySequence = 0;
    long routingListNumber = 0;
    std::string memberId;
    std::array<std::string, kMemberSlots> memberIds;
    std::string reservedText;
    std::string editedId;
    long reservedNumber = 0;
    long group = 0;

    static constexpr auto Fields() {
        using R = C0313Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("routing list number", 2, &R::routingListNumber),
            Text("member id", kIdWidth, &R::memberId), Text("member ids", kIdWidth, &R::memberIds),
            Text("reserved text", 1, &R::reservedText), Text("edited id", kIdWidth, &R::editedId),
            Number("reserved number", 2, &R::reservedNumber), Number("group", 2, &R::group));
    }
};

// GET blanks the record; the other operations send it as the caller filled
// it (the list's current member IDs, and the dialog's member and group).
class C0313Request : public OperationRequest<C0313Record, C0313Request>, public Singleton<C0313Request> {
  public:
    enum Op { kGet = 1, kNew, kDelete, kUpdate, kModify };

    C0313Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long routingListNumber, const std::string& memberId,
                           int operation, const C0313Record* own = nullptr);
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       long routingListNumber, const std::string& memberId) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, memberId, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       long routingListNumber, const std::string& memberId,
                       const C0313Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, memberId, kNew, own);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, long documentNumber,
                          long copySequence, long routingListNumber, const std::string& memberId,
                          const C0313Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, memberId, kDelete, own);
    }
    RequestResult& Modify(RequestResult& out, const std::string& library, long documentNumber,
                          long copySequence, long routingListNumber, const std::string& memberId,
                          const C0313Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, memberId, kModify, own);
    }
    // An empty member ID.
    RequestResult& Update(RequestResult& out, const std::string& library, long documentNumber,
                          long copySequence, long routingListNumber, const C0313Record* own = nullptr) {
        return Execute(out, library, documentNumber, copySequence, routingListNumber, {}, kUpdate, own);
    }
    // The routing list's current members into the record, in list order, the
    // slots after them emptied. False, nothing changed, for more than 100
    // members or an ID longer than 12 characters.
    bool SetMembers(const std::vector<std::string>& memberIds);

  private:
    static const std::array<Row, 5> kOperations;
};

// C0340 ---------------------------------------------------------------------

struct C0340Record : Record<C0340Record> {
    static constexpr std::string_view kServiceCode = "C0340";
    static constexpr int kWireLength = 52507;
    static constexpr int kSortSlots = 100;

    long documentNumber = 0;
    long copySequence = 0;
    long copySubSequence = 0;
    long routingListNumber = 0;
    std::string reservedText;
    long reservedNumber = 0;
    long entryCount = 0;
    std::string entries;
    long sortCount = 0;
    std::array<long, kSortSlots> sortEntries{};

    static constexpr auto Fields() {
        using R = C0340Record;
        using namespace requests;
        return FieldList(
            Number("document number", 9, &R::documentNumber), Number("copy sequence", 5, &R::copySequence),
            Number("copy sub-sequence", 3, &R::copySubSequence),
            Number("routing list number", 2, &R::routingListNumber),
            Text("reserved text", 20, &R::reservedText), Number("reserved number", 6, &R::reservedNumber),
            Number("entry count", 4, &R::entryCount), Text("entries", 50000, &R::entries),
            Number("sort count", 3, &R::sortCount), Number("sort entries", 2, &R::sortEntries));
    }
};

inline constexpr CountedList<C0340Record> kC0340Entries{
    .count = &C0340Record::entryCount, .text = &C0340Record::entries, .heading = true};

// As C0312, with routing list numbers in the sort table.
class C0340Request : public OperationRequest<C0340Record, C0340Request>, public Singleton<C0340Request> {
  public:
    enum Op { kGet = 1, kSort };

    C0340Request();
    RequestResult& Get(RequestResult& out, const std::string& library, long documentNumber, long copySequence,
                       long copySubSequence, long routingListNumber);
    void ClearSortEntries();
    void ClearSortList() { ClearSortEntries(); }
    // False when the table is full (the order is then too long).
    bool AddSortEntry(long routingListNumber);
    bool SortTooLong() const { return sortTooLong_; }
    RequestResult& Sort(RequestResult& out, const std::string& library, long documentNumber,
                        long copySequence);

    const KeptList& Entries() const { return entries_; }
    long EntryCount() const { return static_cast<long>(entries_.Size()); }

  private:
    static const std::array<Row, 2> kOperations;
    void Keep() { entries_.Take(*record_, kC0340Entries); }

    KeptList entries_;
    bool sortTooLong_ = false;
};

// C0320 ---------------------------------------------------------------------

struct C0320Record : Record<C0320Record> {
    static constexpr std::string_view kServiceCode = "C0320";
    static constexpr int kWireLength = 2473;

    SerialPrintoutBlock printout;
    long documentNumber = 0;
    long copySequence = 0;
    long routingListNumber = 0;

    static constexpr auto Fields() {
        using R = C0320Record;
        using namespace requests;
        return FieldList(Block("printout", &R::printout), Number("document number", 9, &R::documentNumber),
                         Number("copy sequence", 5, &R::copySequence),
                         Number("routing list number", 2, &R::routingListNumber));
    }
};

class C0320Request : public OperationRequest<C0320Record, C0320Request>, public Singleton<C0320Request> {
  public:
    C0320Request();
    RequestResult& Execute(RequestResult& out, const std::string& library, long documentNumber,
                           long copySequence, long routingListNumber, const PrintoutParams& printout);
    // Of the last successful call.
    const std::string& PrintFileName() const { return fileName_.Name(); }

  private:
    static const std::array<Row, 1> kOperations;
    void Keep() { fileName_.Take(record_->printout.file); }
    KeptPrintFile fileName_;
};

}  // namespace vorla::murek
