/*
 * Offers the partner operations as named calls, with one class and one record type per service.
 * The short inline methods only fix the operation number and pass on to Execute, which writes the
 * keys and starts the request. Each class hands itself to the OperationRequest template, so its
 * table rows can point at its own private keep methods. Answers are read from the kept copies
 * where a class has them, and otherwise from the record.
 */
#pragma once
// Partners: one partner's record (C0866), the rosters of potential partners
// (C0869 part after part, C0871 their entries) and the customer identifiers
// the library holds at partners (C0885).
#include <array>
#include <string>
#include <string_view>

#include "norrel/partners/requests/RequestOperations.h"

namespace vorla::norrel {

// Holds no state of its own beyond the base: the inline calls differ only in the number they give
// to Execute.
class C0866Request : public OperationRequest<C0866Record, C0866Request>, public Singleton<C0866Request> {
  public:
    C0866Request();
    // The numbers tie a call to its row in kOperations: kGetP is 1 and kCheckS is 5. A new value
    // needs a row with the same number.
    enum Op { kGetP = 1, kNewP, kReplaceP, kDeleteP, kCheckS };

    // NEW-P and REPLACE-P send the record as the partner form left it; every
    // operation writes the unit and the partner code.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& unit,
                           const std::string& partnerCode, int operation);
    RequestResult& GetP(RequestResult& out, const std::string& library, const std::string& unit,
                        const std::string& partnerCode) {
        return Execute(out, library, unit, partnerCode, kGetP);
    }
    RequestResult& NewP(RequestResult& out, const std::string& library, const std::string& unit,
                        const std::string& partnerCode) {
        return Execute(out, library, unit, partnerCode, kNewP);
    }
    RequestResult& ReplaceP(RequestResult& out, const std::string& library, const std::string& unit,
                            const std::string& partnerCode) {
        return Execute(out, library, unit, partnerCode, kReplaceP);
    }
    RequestResult& DeleteP(RequestResult& out, const std::string& library, const std::string& unit,
                           const std::string& partnerCode) {
        return Execute(out, library, unit, partnerCode, kDeleteP);
    }
    // Takes no partner code, because the check concerns a unit. Execute still writes that field,
    // here with an empty text.
    RequestResult& CheckS(RequestResult& out, const std::string& library, const std::string& unit) {
        return Execute(out, library, unit, std::string(), kCheckS);
    }

  private:
    // The size must grow with the table. Too small a number does not compile, but too large a one
    // does, and leaves default-built rows at the end.
    static const std::array<Row, 5> kOperations;
};

// Fetches a roster in parts and keeps the latest part, with a flag telling whether more follow. It
// has no operation table, as the caller supplies the sub-function name.
class C0869Request : public OperationRequest<C0869Record, C0869Request>, public Singleton<C0869Request> {
  public:
    C0869Request();
    // Must stand before kEntries, whose initializer uses it.
    static constexpr std::size_t kMaxEntries = 500;
    // Tells KeptList::Take which record members hold the entry count and the entry text, and that
    // at most 500 entries fit. Unlike the list of C0885, it declares no heading.
    static constexpr CountedList<C0869Record> kEntries{
        .count = &C0869Record::entryCount, .text = &C0869Record::entries, .capacity = kMaxEntries};

    RequestResult& Execute(RequestResult& out, std::string_view subFunction, const std::string& library,
                           const std::string& unit, const std::string& startKey, const std::string& medium,
                           const std::string& level, long number);
    // Returns a reference to the member itself, so a later call that keeps a new part changes what
    // the caller sees. Copy the list to hold on to an earlier part.
    const KeptList& Entries() const { return entries_; }
    bool More() const { return more_; }

  private:
    void Keep();
    KeptList entries_;
    bool more_ = false;
};

// Reads and changes single roster entries, addressed by medium, level, entry level and sequence,
// and also moves or randomizes them. The last reply text is kept beside the record.
class C0871Request : public OperationRequest<C0871Record, C0871Request>, public Singleton<C0871Request> {
  public:
    C0871Request();
    // Order matters: Execute accepts the range from kGet to kDelete, 1 to 4. A value inserted
    // between them would be accepted too, so new operations belong after kDelete.
    enum Op { kGet = 1, kNew, kReplace, kDelete, kRearrange, kRandomize, kGetD };

    void Reset();
    // GET and DELETE blank the record; NEW and REPLACE send it as the form left it.
    RequestResult& Execute(RequestResult& out, const std::string& library, const std::string& medium,
                           const std::string& level, long entryLevel, long entrySequence, int operation);
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& medium,
                       const std::string& level, long entryLevel, long entrySequence) {
        return Execute(out, library, medium, level, entryLevel, entrySequence, kGet);
    }
    RequestResult& New(RequestResult& out, const std::string& library, const std::string& medium,
                       const std::string& level, long entryLevel, long entrySequence) {
        return Execute(out, library, medium, level, entryLevel, entrySequence, kNew);
    }
    RequestResult& Replace(RequestResult& out, const std::string& library, const std::string& medium,
                           const std::string& level, long entryLevel, long entrySequence) {
        return Execute(out, library, medium, level, entryLevel, entrySequence, kReplace);
    }
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& medium,
                          const std::string& level, long entryLevel, long entrySequence) {
        return Execute(out, library, medium, level, entryLevel, entrySequence, kDelete);
    }
    // One step above ("1") or below ("0") the target.
    RequestResult& Rearrange(RequestResult& out, const std::string& library, const std::string& medium,
                             const std::string& level, long entryLevel, long entrySequence, long targetLevel,
                             long targetSequence, bool above);
    // Straight to the target ("D").
    RequestResult& RearrangeTo(RequestResult& out, const std::string& library, const std::string& medium,
                               const std::string& level, long entryLevel, long entrySequence,
                               long targetLevel, long targetSequence);
    // The mode goes into the record as given, with no test of its text here.
    RequestResult& Randomize(RequestResult& out, const std::string& library, const std::string& medium,
                             const std::string& level, long entryLevel, const std::string& mode);
    // The partner's default locate base is left in the record.
    RequestResult& GetD(RequestResult& out, const std::string& library, const std::string& partnerNameKey);

    // Holds the text of the last operation that kept one. Randomize and GetD leave it unchanged,
    // so it does not tell how those two went.
    const std::string& ReplyText() const { return replyText_; }

  private:
    static const std::array<Row, 7> kOperations;
    // The mode is "1", "0" or "D" from the two public callers, and this method does not check it.
    RequestResult& Move(RequestResult& out, const std::string& library, const std::string& medium,
                        const std::string& level, long entryLevel, long entrySequence, long targetLevel,
                        long targetSequence, std::string_view mode);
    // Copies the text out of the record, so that it survives when the next operation blanks or
    // overwrites the record.
    void KeepText() { replyText_ = record_->data; }
    std::string replyText_;
};

// Customer identifiers. The password never leaves the record but on the wire:
// the record declares it secret, so a saved image masks it.
class C0885Request : public OperationRequest<C0885Record, C0885Request>, public Singleton<C0885Request> {
  public:
    C0885Request();
    // The values number the rows of kOperations, from 1 for the list to 5 for the delete.
    enum Op { kList = 1, kGet, kUpdate, kAdd, kDelete };
    static constexpr std::size_t kMaxEntries = 500;
    // The heading line takes a place of its own, hence the extra one: 500 entries and 1 heading
    // make a capacity of 501. With plain kMaxEntries a full list would have no room for its last
    // entry.
    static constexpr CountedList<C0885Record> kEntries{.count = &C0885Record::entryCount,
                                                       .text = &C0885Record::entries,
                                                       .heading = true,
                                                       .capacity = kMaxEntries + 1};

    RequestResult& List(RequestResult& out, const std::string& library, const std::string& unit);
    // The next four send the record as the form left it.
    RequestResult& Get(RequestResult& out, const std::string& library, const std::string& unit,
                       const std::string& partnerCode, const std::string& customerId);
    RequestResult& Update(RequestResult& out, const std::string& library, const std::string& unit,
                          const std::string& partnerCode, const std::string& customerId);
    // Has no parameters for the partner code or customer identifier; both are taken from the
    // record, where the form must have put them.
    RequestResult& Add(RequestResult& out, const std::string& library, const std::string& unit);
    RequestResult& Delete(RequestResult& out, const std::string& library, const std::string& unit,
                          const std::string& partnerCode, const std::string& customerId);

    // LIST: the header line and the entries.
    const KeptList& Entries() const { return entries_; }

  private:
    static const std::array<Row, 5> kOperations;
    // Serves the operations that address one identifier. List and Add write only the unit and so
    // bypass it.
    RequestResult& Keyed(RequestResult& out, int op, const std::string& library, const std::string& unit,
                         const std::string& partnerCode, const std::string& customerId);
    // Named only in the LIST row, so the list stays available while single entries are fetched,
    // changed or deleted. It is not refreshed by those changes; call List again for that.
    void Keep() { entries_.Take(*record_, kEntries); }
    KeptList entries_;
};

}  // namespace vorla::norrel
