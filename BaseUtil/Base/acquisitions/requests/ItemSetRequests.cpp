#include "acquisitions/requests/ItemSetRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::kLibraryCodeWidth;
using requests::PutList;
using requests::Send;

static_assert(C0903Record::DeclaredLength() == C0903Record::kWireLength);
static_assert(C0916Record::DeclaredLength() == C0916Record::kWireLength);
static_assert(C0901Record::DeclaredLength() == C0901Record::kWireLength);
static_assert(C0905Record::DeclaredLength() == C0905Record::kWireLength);
static_assert(C0915Record::DeclaredLength() == C0915Record::kWireLength);

// C0903 ---------------------------------------------------------------------

C0903Request::C0903Request() = default;

const std::array<C0903Request::Row, 1> C0903Request::kOperations{{
    {1, "", Send::AsLeft, Extra::Without, Delivered::OnZero, nullptr, &C0903Request::Keep},
}};

bool C0903Request::SetItems(const std::vector<LabelItemKey>& items) {
    if (Busy() || items.size() > kMaxItems)
        return false;
    auto& slots = record_->items;
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = i < items.size() ? items[i] : LabelItemKey{};
    record_->itemCount = static_cast<long>(items.size());
    return true;
}

RequestResult& C0903Request::Execute(RequestResult& out, const std::string& library,
                                     const PrintoutParams& printout) {
    // A count a reply or a caller left beyond the 100 places would name items not sent.
    if (record_->itemCount < 0 || record_->itemCount > C0903Record::kMaxItems)
        return RefuseMisfit(out, "item count");
    return RunOperation(out, kOperations, 1, library, [&] { record_->printout.Apply(printout); });
}

// C0916 ---------------------------------------------------------------------

C0916Request::C0916Request() = default;

const std::array<C0916Request::Row, 2> C0916Request::kOperations{{
    {kAdd, "ADD", Send::Blank},
    {kDelete, "DELETE", Send::Blank},
}};

RequestResult& C0916Request::Add(RequestResult& out, const std::string& library, long documentNumber,
                                 const std::vector<long>& itemSequences, bool replace) {
    return Execute(out, library, kAdd, documentNumber, itemSequences, replace ? "Y" : "N");
}

RequestResult& C0916Request::Delete(RequestResult& out, const std::string& library, long documentNumber,
                                    const std::vector<long>& itemSequences) {
    return Execute(out, library, kDelete, documentNumber, itemSequences, "");
}

RequestResult& C0916Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, const std::vector<long>& itemSequences,
                                     std::string_view replaceFlag) {
    if (itemSequences.size() > static_cast<std::size_t>(C0916Record::kMaxSequences))
        return RefuseMisfit(out, "item sequences");
    return RunOperation(out, kOperations, operation, library, [&] {
        C0916Record& r = *record_;
        r.replaceFlag = std::string(replaceFlag);
        r.documentNumber = documentNumber;
        PutList(r.itemSequences, r.count, itemSequences);
    });
}

// C0901 ---------------------------------------------------------------------

C0901Request::C0901Request() = default;

bool C0901Request::SetInput(const std::string& library, const std::string& subFunction,
                            const std::string& listKind, long documentNumber, long itemSequence) {
    library_ = library;
    subFunction_ = subFunction;
    listKind_ = listKind;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    const auto subFunctionWidth =
        requests::PlaceOf<requests::ServiceRecordHeader>(&requests::ServiceRecordHeader::subFunction).width;
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                   {subFunction, subFunctionWidth, "sub-function"},
                                   {listKind, 20, "list kind"}}));
}

void C0901Request::FillInputs(C0901Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
    r.listKind = listKind_;
}

// C0905 ---------------------------------------------------------------------

C0905Request::C0905Request() = default;

const std::array<C0905Request::Row, 1> C0905Request::kOperations{{{1, "", Send::Blank}}};

RequestResult& C0905Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::vector<long>& itemSequences) {
    if (itemSequences.size() > static_cast<std::size_t>(C0905Record::kMaxSequences))
        return RefuseMisfit(out, "item sequences");
    return RunOperation(out, kOperations, 1, library, [&] {
        record_->documentNumber = documentNumber;
        PutList(record_->itemSequences, record_->count, itemSequences);
    });
}

// C0915 ---------------------------------------------------------------------

C0915Request::C0915Request() = default;

const std::array<C0915Request::Row, 2> C0915Request::kOperations{{
    {kGetDef, "GET-DEF", Send::Blank, Extra::With},
    {kGet, "GET", Send::Blank},
}};

RequestResult& C0915Request::GetDef(RequestResult& out, const std::string& library,
                                    const std::string& subLibrary, long documentNumber,
                                    const std::string& locationPrefix, const std::string& callNumber,
                                    const std::string& itemPart1, const std::string& firstCode,
                                    const std::string& secondCode, const std::string& itemPart2) {
    constexpr int kPart = C0915Record::kPartWidth;
    if (const auto misfit = FirstTooLong({{subLibrary, 5, "sub-library"},
                                          {locationPrefix, kPart, "location prefix"},
                                          {callNumber, kPart, "call number"},
                                          {itemPart1, kPart, "item part 1"},
                                          {firstCode, 1, "first code"},
                                          {secondCode, 1, "second code"},
                                          {itemPart2, kPart, "item part 2"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, kGetDef, library, [&] {
        C0915Record& r = *record_;
        r.subLibrary = subLibrary;
        r.documentNumber = documentNumber;
        r.locationPrefix = locationPrefix;
        r.callNumber = callNumber;
        r.itemPart1 = itemPart1;
        r.firstCode = firstCode;
        r.secondCode = secondCode;
        r.itemPart2 = itemPart2;
    });
}

RequestResult& C0915Request::Get(RequestResult& out, const std::string& library,
                                 const std::string& subLibrary, long documentNumber,
                                 const std::string& locationPrefix, const std::string& callNumber,
                                 const std::string& itemPart1, const std::string& firstCode,
                                 const std::string& secondCode, const std::string& pickedText,
                                 const std::string& tagCode) {
    constexpr int kPart = C0915Record::kPartWidth;
    if (const auto misfit = FirstTooLong({{subLibrary, 5, "sub-library"},
                                          {locationPrefix, kPart, "location prefix"},
                                          {callNumber, kPart, "call number"},
                                          {itemPart1, kPart, "item part 1"},
                                          {firstCode, 1, "first code"},
                                          {secondCode, 1, "second code"},
                                          {pickedText, 15, "picked text"},
                                          {tagCode, 5, "tag code"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, kGet, library, [&] {
        C0915Record& r = *record_;
        r.subLibrary = subLibrary;
        r.documentNumber = documentNumber;
        r.locationPrefix = locationPrefix;
        r.callNumber = callNumber;
        r.itemPart1 = itemPart1;
        r.firstCode = firstCode;
        r.secondCode = secondCode;
        r.pickedText = pickedText;
        r.tagCode = tagCode;
    });
}

}  // namespace vorla::murek
