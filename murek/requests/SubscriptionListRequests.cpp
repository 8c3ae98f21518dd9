/*
 * Sends requests that look up data by document, copy or vendor, and picks single texts out of one
 * reply. C0303 works in two stages: SetInput or SetOrderInput stores and checks the inputs, and
 * FillInputs copies them into a record later. The other classes do it in one call, writing their
 * arguments into record_ inside the lambda given to RunOperation. NodeText reads that record
 * afterwards, so it needs a C0337 reply to be there.
 */
#include "murek/requests/SubscriptionListRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::kLibraryCodeWidth;
using requests::Send;

// A width changed in Fields() without the matching change to kWireLength stops the build here,
// before a record with shifted fields could be sent.
static_assert(C0303Record::DeclaredLength() == C0303Record::kWireLength);
static_assert(C0301Record::DeclaredLength() == C0301Record::kWireLength);
static_assert(C0337Record::DeclaredLength() == C0337Record::kWireLength);
static_assert(C0345Record::DeclaredLength() == C0345Record::kWireLength);

// C0303 ---------------------------------------------------------------------

C0303Request::C0303Request() = default;

bool C0303Request::SetInput(const std::string& library, const std::string& sortType, long documentNumber,
                            long copySequence, long copySubSequence) {
    // This call sets the order mode, so the two resets below must come after it. The order number
    // goes in empty, which clears one left by an earlier SetOrderInput.
    const bool fits = SetOrderInput(library, sortType, documentNumber, copySequence, copySubSequence, {});
    mode_ = 0;
    subFunction_.clear();
    return fits;
}

bool C0303Request::SetOrderInput(const std::string& library, const std::string& sortType, long documentNumber,
                                 long copySequence, long copySubSequence, const std::string& orderNumber) {
    // The members are set before the check, so they hold the new inputs even when the result is
    // false; the caller has to heed the result.
    library_ = library;
    subFunction_ = "ORDER";
    mode_ = 1;
    sortType_ = sortType;
    documentNumber_ = documentNumber;
    copySequence_ = copySequence;
    copySubSequence_ = copySubSequence;
    orderNumber_ = orderNumber;
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                   {sortType, 20, "sort type"},
                                   {orderNumber, 30, "order number"}}));
}

// Copies the five inputs that belong in the body; library_, mode_ and subFunction_ are not written
// here.
void C0303Request::FillInputs(C0303Record& r) {
    r.documentNumber = documentNumber_;
    r.copySequence = copySequence_;
    r.copySubSequence = copySubSequence_;
    r.orderNumber = orderNumber_;
    r.sortType = sortType_;
}

// C0301 ---------------------------------------------------------------------

C0301Request::C0301Request() = default;

const std::array<C0301Request::Row, 1> C0301Request::kOperations{{
    {1, "", Send::Blank, Extra::With},
}};

RequestResult& C0301Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     long copySequence, long copySubSequence) {
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        record_->copySequence = copySequence;
        record_->copySubSequence = copySubSequence;
    });
}

// C0337 ---------------------------------------------------------------------

C0337Request::C0337Request() = default;

const std::array<C0337Request::Row, 8> C0337Request::kOperations{{
    {kAll, "ALL", Send::Blank},
    {kRout, "ROUT", Send::Blank},
    {kControl, "CONTROL", Send::Blank},
    {kItem, "ITEM", Send::Blank},
    {kItemDoc, "ITEM-DOC", Send::Blank},
    {kSubsc, "SUBSC", Send::Blank},
    {kSubscDoc, "SUBSC-DOC", Send::Blank},
    {kBib, "BIB", Send::Blank},
}};

RequestResult& C0337Request::All(RequestResult& out, const std::string& library, long documentNumber,
                                 long itemSequence, long copySequence, long copySubSequence) {
    // A copy sequence of -1 means no copy and drops the sub-sequence too: -1 with 3 goes out as 0
    // and 0, while 2 with 3 goes out unchanged. The item sequence is judged on its own.
    const bool noCopy = copySequence == -1;
    return Execute(out, library, kAll, documentNumber, itemSequence == -1 ? 0 : itemSequence,
                   noCopy ? 0 : copySequence, noCopy ? 0 : copySubSequence);
}

RequestResult& C0337Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long itemSequence, long copySequence,
                                     long copySubSequence) {
    // The numbers go out as given. Turning -1 into 0 is done in All, so a direct caller that means
    // none must pass 0.
    return RunOperation(out, kOperations, operation, library, [&] {
        C0337Record& r = *record_;
        r.documentNumber = documentNumber;
        r.itemSequence = itemSequence;
        r.copySequence = copySequence;
        r.copySubSequence = copySubSequence;
    });
}

// A key's position in kNodeKeys is the index of its text in nodeTexts, so both must keep the same
// order. The view points into record_ and holds until the record changes; an unknown key gives an
// empty view, which looks the same as an empty text.
std::string_view C0337Request::NodeText(std::string_view nodeKey) const {
    for (std::size_t i = 0; i < kNodeKeys.size(); ++i)
        if (kNodeKeys[i] == nodeKey)
            return record_->nodeTexts[i];
    return {};
}

// C0345 ---------------------------------------------------------------------

C0345Request::C0345Request() = default;

const std::array<C0345Request::Row, 1> C0345Request::kOperations{{
    {1, "GET", Send::Blank, Extra::With},
}};

RequestResult& C0345Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& subLibrary, const std::string& vendorCode) {
    // The vendor code comes first in the list, so it is the one named in the refusal when both
    // texts are too long.
    if (const auto misfit = FirstTooLong({{vendorCode, 20, "vendor code"}, {subLibrary, 5, "sub-library"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->vendorCode = vendorCode;
        record_->subLibrary = subLibrary;
    });
}

}  // namespace vorla::murek
