/*
 * Turns calls about partners, roster entries and customer identifiers into named operations on a
 * request record. A call picks a row of its class's table and gives RunOperation a lambda that
 * writes the keys into record_; C0869 builds its row on the spot and goes through RunRow. The row
 * says whether the record starts blank or as the form left it, and which method, if any, copies
 * the answer into members of the class. Because the methods of a class share one record, what an
 * earlier call left there matters to the AsLeft rows.
 */
#include "norrel/partners/requests/PartnerServices.h"

namespace vorla::norrel {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// C0866 ---------------------------------------------------------------------

C0866Request::C0866Request() = default;

// NEW-P and REPLACE-P keep what was entered in the record. The other three start blank, so fields
// of a partner handled earlier do not travel with them. No row names a keep method, so this class
// holds no copy of an answer outside the record.
const std::array<C0866Request::Row, 5> C0866Request::kOperations{{
    {kGetP, "GET-P", Send::Blank},
    {kNewP, "NEW-P", Send::AsLeft},
    {kReplaceP, "REPLACE-P", Send::AsLeft},
    {kDeleteP, "DELETE-P", Send::Blank},
    {kCheckS, "CHECK-S", Send::Blank},
}};

RequestResult& C0866Request::Execute(RequestResult& out, const std::string& library, const std::string& unit,
                                     const std::string& partnerCode, int operation) {
    // The lambda refers to the arguments instead of copying them, so it is good only until Execute
    // returns and must not be stored.
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->unit = unit;
        record_->partnerCode = partnerCode;
    });
}

// C0869 ---------------------------------------------------------------------

C0869Request::C0869Request() = default;

// Asks for one part of a roster, beginning at startKey. While More() is true after a call, a
// caller can ask again with a later key.
RequestResult& C0869Request::Execute(RequestResult& out, std::string_view subFunction,
                                     const std::string& library, const std::string& unit,
                                     const std::string& startKey, const std::string& medium,
                                     const std::string& level, long number) {
    // Ten characters still pass and eleven are refused. The test comes first, so a refused name
    // never gets as far as the lambda that writes the keys.
    if (subFunction.size() > 10)
        return RefuseMisfit(out, "sub-function");
    // The sub-function name comes from the caller, so no fixed table can hold this row. It starts
    // from a blank record and names Keep as the method that takes over the answer.
    const Row row{1,       subFunction,        Send::Blank, Extra::Without, Delivered::OnZero,
                  nullptr, &C0869Request::Keep};
    return RunRow(out, row, library, [&] {
        C0869Record& r = *record_;
        r.unit = unit;
        r.startKey = startKey;
        r.requestMedium = medium;
        r.rosterLevel = level;
        r.number = number;
    });
}

void C0869Request::Keep() {
    entries_.Take(*record_, kEntries);
    // Set anew with each part kept, so a true value from the part before cannot linger. Any text
    // other than exactly "Y" counts as no further part.
    more_ = record_->moreFlag == "Y";
}

// C0871 ---------------------------------------------------------------------

C0871Request::C0871Request() = default;

// The first five rows copy the reply text. RANDOMIZE and GET-D do not, so after them ReplyText()
// still returns what an earlier operation left. The nullptr only fills its column, so that the
// keep method lands in the last one.
const std::array<C0871Request::Row, 7> C0871Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0871Request::KeepText},
    {kNew, "NEW", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0871Request::KeepText},
    {kReplace, "REPLACE", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0871Request::KeepText},
    {kDelete, "DELETE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0871Request::KeepText},
    {kRearrange, "REARRANGE", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0871Request::KeepText},
    {kRandomize, "RANDOMIZE", Send::Blank},
    {kGetD, "GET-D", Send::Blank},
}};

// NEW and REPLACE send whatever the record holds, so it has to be emptied before an unrelated
// entry is begun. The reply text is a separate copy and needs its own clearing.
void C0871Request::Reset() {
    record_->Clear();
    replyText_.clear();
}

RequestResult& C0871Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& medium, const std::string& level, long entryLevel,
                                     long entrySequence, int operation) {
    // The table also holds rearrange, randomize and GET-D, but those need fields that this method
    // does not write. Operation 4 (kDelete) passes; 5 (kRearrange) is refused here although it has
    // a row.
    if (operation < kGet || operation > kDelete)
        return RefuseMisfit(out, "operation");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0871Record& r = *record_;
        r.requestMedium = medium;
        r.rosterLevel = level;
        r.entryLevel = entryLevel;
        r.entrySequence = entrySequence;
    });
}

// Common body of the two rearrange calls, which differ only in the mode text. The REARRANGE row
// starts blank, so both the entry to move and its target must be written here.
RequestResult& C0871Request::Move(RequestResult& out, const std::string& library, const std::string& medium,
                                  const std::string& level, long entryLevel, long entrySequence,
                                  long targetLevel, long targetSequence, std::string_view mode) {
    return RunOperation(out, kOperations, kRearrange, library, [&] {
        C0871Record& r = *record_;
        r.requestMedium = medium;
        r.rosterLevel = level;
        r.entryLevel = entryLevel;
        r.entrySequence = entrySequence;
        r.targetLevel = targetLevel;
        r.targetSequence = targetSequence;
        r.rearrangeMode = std::string(mode);
    });
}

RequestResult& C0871Request::Rearrange(RequestResult& out, const std::string& library,
                                       const std::string& medium, const std::string& level, long entryLevel,
                                       long entrySequence, long targetLevel, long targetSequence,
                                       bool above) {
    return Move(out, library, medium, level, entryLevel, entrySequence, targetLevel, targetSequence,
                above ? "1" : "0");
}

RequestResult& C0871Request::RearrangeTo(RequestResult& out, const std::string& library,
                                         const std::string& medium, const std::string& level, long entryLevel,
                                         long entrySequence, long targetLevel, long targetSequence) {
    return Move(out, library, medium, level, entryLevel, entrySequence, targetLevel, targetSequence, "D");
}

// Names an entry level but no sequence. As the row starts blank, the sequence and target fields of
// an earlier Move are not carried along.
RequestResult& C0871Request::Randomize(RequestResult& out, const std::string& library,
                                       const std::string& medium, const std::string& level, long entryLevel,
                                       const std::string& mode) {
    return RunOperation(out, kOperations, kRandomize, library, [&] {
        C0871Record& r = *record_;
        r.requestMedium = medium;
        r.rosterLevel = level;
        r.entryLevel = entryLevel;
        r.randomizeMode = mode;
    });
}

// No keep method runs for GET-D, so the answer must be read from the record before another
// operation reuses it.
RequestResult& C0871Request::GetD(RequestResult& out, const std::string& library,
                                  const std::string& partnerNameKey) {
    return RunOperation(out, kOperations, kGetD, library, [&] { record_->partnerNameKey = partnerNameKey; });
}

// C0885 ---------------------------------------------------------------------

C0885Request::C0885Request() = default;

// LIST alone starts blank and keeps its answer in entries_. The other four, DELETE included, send
// the record as left, so stale fields go along unless the form or the lambda overwrites them.
const std::array<C0885Request::Row, 5> C0885Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0885Request::Keep},
    {kGet, "GET", Send::AsLeft},
    {kUpdate, "UPDATE", Send::AsLeft},
    {kAdd, "ADD", Send::AsLeft},
    {kDelete, "DELETE", Send::AsLeft},
}};

RequestResult& C0885Request::List(RequestResult& out, const std::string& library, const std::string& unit) {
    return RunOperation(out, kOperations, kList, library, [&] { record_->unit = unit; });
}

// Writes the three keys shared by get, update and delete over whatever the record holds; the
// remaining fields stay as they were.
RequestResult& C0885Request::Keyed(RequestResult& out, int op, const std::string& library,
                                   const std::string& unit, const std::string& partnerCode,
                                   const std::string& customerId) {
    return RunOperation(out, kOperations, op, library, [&] {
        record_->unit = unit;
        record_->partnerCode = partnerCode;
        record_->customerId = customerId;
    });
}

RequestResult& C0885Request::Get(RequestResult& out, const std::string& library, const std::string& unit,
                                 const std::string& partnerCode, const std::string& customerId) {
    return Keyed(out, kGet, library, unit, partnerCode, customerId);
}

RequestResult& C0885Request::Update(RequestResult& out, const std::string& library, const std::string& unit,
                                    const std::string& partnerCode, const std::string& customerId) {
    return Keyed(out, kUpdate, library, unit, partnerCode, customerId);
}

// Writes only the unit. The partner code and customer identifier of the new entry must already be
// in the record, so this call does not go through Keyed.
RequestResult& C0885Request::Add(RequestResult& out, const std::string& library, const std::string& unit) {
    return RunOperation(out, kOperations, kAdd, library, [&] { record_->unit = unit; });
}

RequestResult& C0885Request::Delete(RequestResult& out, const std::string& library, const std::string& unit,
                                    const std::string& partnerCode, const std::string& customerId) {
    return Keyed(out, kDelete, library, unit, partnerCode, customerId);
}

}  // namespace vorla::norrel
