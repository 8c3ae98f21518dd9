/*
 * Sends serial lookups, and the removal of a user's entries, to the server. Execute checks the
 * width of text inputs other than the library code, then gives RunOperation an operation table and
 * a lambda that writes the inputs into record_. For the two finds the table row also names Keep,
 * which copies the reply from record_ into members, so the getters do not depend on what the
 * record holds later.
 */
#include "murek/requests/SerialFindRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

// The build stops if Fields() and kWireLength disagree. For C0346 the widths are 30 + 20 + 1 + 9 +
// 9 + 2 * 9 + 6 = 93, leaving 2255 of 2348 for what lies outside Fields(); the other three records
// leave the same 2255.
static_assert(C0346Record::DeclaredLength() == C0346Record::kWireLength);
static_assert(C0335Record::DeclaredLength() == C0335Record::kWireLength);
static_assert(C0339Record::DeclaredLength() == C0339Record::kWireLength);
static_assert(C0327Record::DeclaredLength() == C0327Record::kWireLength);

// C0346 ---------------------------------------------------------------------

C0346Request::C0346Request() = default;

const std::array<C0346Request::Row, 1> C0346Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0346Request::Keep},
}};

RequestResult& C0346Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& bibliographicLibrary,
                                     const std::string& orderNumber) {
    // The limits repeat the widths in C0346Record::Fields(), so a change there has to be made here
    // too. A refused call does not reach Keep, and the getters go on giving the previous find's
    // values.
    if (const auto misfit = FirstTooLong(
            {{orderNumber, 30, "order number"}, {bibliographicLibrary, 20, "bibliographic library"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->orderNumber = orderNumber;
        record_->bibliographicLibrary = bibliographicLibrary;
    });
}

void C0346Request::Keep() {
    const C0346Record& r = *record_;
    setNumber_ = r.setNumber;
    matchCount_ = r.matchCount;
    orderFlag_ = r.orderFlag;
    documentNumber_ = r.documentNumber;
}

// A flag of "N" wins even with a match count of 3. With another flag, 0 gives NoSubscription, 1
// gives Single and 2 gives Several.
C0346Request::Outcome C0346Request::Found() const {
    if (orderFlag_ == "N")
        return Outcome::NoSuchOrder;
    if (matchCount_ <= 0)
        return Outcome::NoSubscription;
    return matchCount_ == 1 ? Outcome::Single : Outcome::Several;
}

// C0335 ---------------------------------------------------------------------

C0335Request::C0335Request() = default;

const std::array<C0335Request::Row, 1> C0335Request::kOperations{{
    {1, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0335Request::Keep},
}};

RequestResult& C0335Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& indexCode, const std::string& keyText) {
    if (Busy())
        return RefuseBusy(out);
    // Cleared after the Busy() test, so a call refused as busy leaves the earlier results alone,
    // but before the width check, so a misfit leaves them empty.
    documentNumber_ = 0;
    sequence_ = 0;
    setNumber_ = 0;
    setLibrary_.clear();
    several_ = false;
    if (const auto misfit = FirstTooLong({{keyText, 200, "key text"}, {indexCode, 20, "index code"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->keyText = keyText;
        record_->indexCode = indexCode;
    });
}

void C0335Request::Keep() {
    const C0335Record& r = *record_;
    documentNumber_ = r.documentNumber;
    sequence_ = r.sequence;
    setNumber_ = r.setNumber;
    setLibrary_ = r.setLibrary;
    several_ = r.severalFlag == "Y";
}

// C0339 ---------------------------------------------------------------------

C0339Request::C0339Request() = default;

const std::array<C0339Request::Row, 2> C0339Request::kOperations{{
    {kDocument, "DOC", Send::Blank},
    {kItem, "ITEM", Send::Blank},
}};

RequestResult& C0339Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long itemSequence) {
    // One flag picks both the row and the sequence sent, so the two cannot disagree: 7 gives ITEM
    // with 7, -1 gives DOC with 0.
    const bool item = itemSequence != 0 && itemSequence != -1;
    return RunOperation(out, kOperations, item ? kItem : kDocument, library, [&] {
        record_->documentNumber = documentNumber;
        record_->itemSequence = item ? itemSequence : 0;
    });
}

// C0327 ---------------------------------------------------------------------

C0327Request::C0327Request() = default;

const std::array<C0327Request::Row, 1> C0327Request::kOperations{{
    {1, "", Send::AsLeft},
}};

RequestResult& C0327Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& userId) {
    if (userId.size() > 12)
        return RefuseMisfit(out, "user id");
    return RunOperation(out, kOperations, 1, library, [&] { record_->userId = userId; });
}

}  // namespace vorla::murek
