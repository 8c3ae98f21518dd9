/*
 * Runs the RFID item services: each Execute hands RunOperation its operation table and a lambda
 * that puts the arguments into the record's body fields. The two reading requests also name Start
 * and Keep in their table row, the first to drop the previous result and the second to copy the
 * reply's counted text into a vector of strings. Callers read that vector and its broken flag
 * together, since both describe the same call.
 */
#include "requests/RfidItemServices.h"

namespace vorla::requests {

// C0186 ---------------------------------------------------------------------

const std::array<C0186Request::Row, 4> C0186Request::kOperations{{
    {kCheckIn, "CHECK-IN", Send::Blank},
    {kCheckOut, "CHECK-OUT", Send::Blank},
    {kUpdateItem, "UPD-ITEM", Send::Blank},
    {kReadLabel, "READ-LBL", Send::Blank},
}};

RequestResult& C0186Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long itemSequence,
                                     const std::string& readerAddress) {
    // The fields are set in a callback because ServiceRequest::Run may clear the record before it
    // calls its fill, which would wipe values written earlier. Numbers must fit their wire width:
    // an item sequence of 1234567 has seven digits for a six-digit field.
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
        record_->readerAddress = readerAddress;
    });
}

// C0182 ---------------------------------------------------------------------

const std::array<C0182Request::Row, 1> C0182Request::kOperations{{
    {1, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0182Request::Start, &C0182Request::Keep},
}};

// List and flag are reset together, so a call whose reply is not kept leaves no labels or broken
// mark from the one before.
void C0182Request::Start() {
    fields_.clear();
    broken_ = false;
}

void C0182Request::Keep() {
    KeptList pairs;
    pairs.Take(*record_, kPairs);
    // A broken reply still yields the pairs read before the break, so a filled list alone does not
    // prove the reply was complete.
    broken_ = pairs.Flagged();
    fields_.reserve(pairs.Lines());
    for (std::size_t i = 0; i < pairs.Lines(); ++i) fields_.push_back({pairs.Part(i, 0), pairs.Part(i, 1)});
}

RequestResult& C0182Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, int operation) {
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// C0189 ---------------------------------------------------------------------

const std::array<C0189Request::Row, 1> C0189Request::kOperations{{
    {1, "GET", Send::Blank, Extra::Without, Delivered::OnZero, &C0189Request::Start, &C0189Request::Keep},
}};

void C0189Request::Start() {
    properties_.clear();
    broken_ = false;
}

void C0189Request::Keep() {
    KeptList triples;
    triples.Take(*record_, kTriples);
    // Works like the C0182 Keep, with a third part per line for the type; the flag again tells a
    // cut list from a whole one.
    broken_ = triples.Flagged();
    properties_.reserve(triples.Lines());
    for (std::size_t i = 0; i < triples.Lines(); ++i)
        properties_.push_back({triples.Part(i, 0), triples.Part(i, 1), triples.Part(i, 2)});
}

RequestResult& C0189Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence, int operation) {
    return RunOperation(out, kOperations, operation, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = itemSequence;
    });
}

// Constructors out of line, so that this library instantiates every record
// (and registers its wire length) whether or not a program calls it.
C0186Request::C0186Request() = default;
C0182Request::C0182Request() = default;
C0189Request::C0189Request() = default;

}  // namespace vorla::requests
