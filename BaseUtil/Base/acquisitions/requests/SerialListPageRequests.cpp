#include "acquisitions/requests/SerialListPageRequests.h"

namespace vorla::murek {

using requests::kLibraryCodeWidth;

static_assert(C0308Record::DeclaredLength() == C0308Record::kWireLength);
static_assert(C0302Record::DeclaredLength() == C0302Record::kWireLength);
static_assert(C0329Record::DeclaredLength() == C0329Record::kWireLength);
static_assert(C0319Record::DeclaredLength() == C0319Record::kWireLength);
static_assert(C0324Record::DeclaredLength() == C0324Record::kWireLength);
static_assert(C0305Record::DeclaredLength() == C0305Record::kWireLength);

// C0308 ---------------------------------------------------------------------

C0308Request::C0308Request() = default;

bool C0308Request::SetFilter(const std::string& library, const std::string& sortType,
                             const std::string& subLibraryFilter, long documentNumber, long itemSequence) {
    library_ = library;
    subFunction_.clear();
    sortType_ = sortType;
    filter_ = subLibraryFilter;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                   {sortType, C0308Record::kSortTypeWidth, "sort type"},
                                   {subLibraryFilter, C0308Record::kFilterWidth, "sub-library filter"}}));
}

bool C0308Request::SetExpectedFilter(const std::string& library, const std::string& subLibraryFilter,
                                     long documentNumber, long itemSequence) {
    const bool fits = SetFilter(library, {}, subLibraryFilter, documentNumber, itemSequence);
    subFunction_ = "EXPECTED";
    return fits;
}

void C0308Request::FillInputs(C0308Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
    r.subLibraryFilter = filter_;
    r.sortType = sortType_;
}

// C0302 ---------------------------------------------------------------------

C0302Request::C0302Request() = default;

bool C0302Request::SetFilter(const std::string& library, const std::string& sortType,
                             const std::string& groupKind, long documentNumber, long itemSequence) {
    library_ = library;
    subFunction_.clear();
    sortType_ = sortType;
    groupKind_ = groupKind;
    documentNumber_ = documentNumber;
    itemSequence_ = itemSequence;
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                                   {sortType, 20, "sort type"},
                                   {groupKind, 20, "group kind"}}));
}

void C0302Request::FillInputs(C0302Record& r) {
    r.documentNumber = documentNumber_;
    r.itemSequence = itemSequence_;
    r.sortType = sortType_;
    r.groupKind = groupKind_;
}

// C0329 ---------------------------------------------------------------------

C0329Request::C0329Request() = default;

bool C0329Request::Check() {
    return InputsFit(FirstTooLong({{library_, kLibraryCodeWidth, "library code"},
                                   {text20_, 20, "text 20"},
                                   {text1_, 1, "text 1"},
                                   {selectLibrary_, 5, "select library"},
                                   {selectType_, 1, "select type"}}));
}

bool C0329Request::SetRecord(const std::string& library, const std::string& text20, const std::string& text1,
                             long documentNumber) {
    const bool fits = SetSubscription(library, text20, text1, documentNumber, 0, 0);
    subFunction_.clear();
    return fits;
}

bool C0329Request::SetSubscription(const std::string& library, const std::string& text20,
                                   const std::string& text1, long documentNumber, long firstSubscription,
                                   long secondSubscription) {
    library_ = library;
    subFunction_ = "SUBSC";
    text20_ = text20;
    text1_ = text1;
    documentNumber_ = documentNumber;
    firstSubscription_ = firstSubscription;
    secondSubscription_ = secondSubscription;
    selectLibrary_.clear();
    selectDocument_ = 0;
    selectType_.clear();
    selectLink_ = 0;
    selectCopy_ = 0;
    return Check();
}

bool C0329Request::SetSelection(const std::string& library, long documentNumber, const std::string& type,
                                long link, long copy) {
    selectLibrary_ = library;
    selectDocument_ = documentNumber;
    selectType_ = type;
    selectLink_ = link;
    selectCopy_ = copy;
    return Check();
}

void C0329Request::FillInputs(C0329Record& r) {
    r.documentNumber = documentNumber_;
    r.firstSubscription = firstSubscription_;
    r.secondSubscription = secondSubscription_;
    r.text1 = text1_;
    r.selectLibrary = selectLibrary_;
    r.selectDocument = selectDocument_;
    r.selectType = selectType_;
    r.selectLink = selectLink_;
    r.selectCopy = selectCopy_;
    r.text20 = text20_;
}

// C0319 ---------------------------------------------------------------------

C0319Request::C0319Request() = default;

bool C0319Request::Check() {
    return InputsFit(FirstTooLong({{library_, kLibraryCodeWidth, "library code"},
                                   {text20_, 20, "text 20"},
                                   {text1_, 1, "text 1"},
                                   {selectLibrary_, 5, "select library"},
                                   {selectTag_, 5, "select tag"}}));
}

bool C0319Request::SetRecord(const std::string& library, const std::string& text20, const std::string& text1,
                             long documentNumber) {
    const bool fits = SetSubscription(library, text20, text1, documentNumber, 0, 0);
    subFunction_.clear();
    return fits;
}

bool C0319Request::SetSubscription(const std::string& library, const std::string& text20,
                                   const std::string& text1, long documentNumber, long firstSubscription,
                                   long secondSubscription) {
    library_ = library;
    subFunction_ = "SUBSC";
    text20_ = text20;
    text1_ = text1;
    documentNumber_ = documentNumber;
    firstSubscription_ = firstSubscription;
    secondSubscription_ = secondSubscription;
    selectLibrary_.clear();
    selectDocument_ = 0;
    selectTag_.clear();
    selectLink_ = 0;
    return Check();
}

bool C0319Request::SetSelection(const std::string& library, long documentNumber, const std::string& tag,
                                long link) {
    selectLibrary_ = library;
    selectDocument_ = documentNumber;
    selectTag_ = tag;
    selectLink_ = link;
    return Check();
}

void C0319Request::FillInputs(C0319Record& r) {
    r.documentNumber = documentNumber_;
    r.firstSubscription = firstSubscription_;
    r.secondSubscription = secondSubscription_;
    r.text1 = text1_;
    r.selectLibrary = selectLibrary_;
    r.selectDocument = selectDocument_;
    r.selectTag = selectTag_;
    r.selectLink = selectLink_;
    r.text20 = text20_;
}

// C0324 ---------------------------------------------------------------------

C0324Request::C0324Request() = default;

bool C0324Request::SetKey(const std::string& library, long documentNumber, const std::string& type, long link,
                          long copy) {
    library_ = library;
    subFunction_.clear();
    documentNumber_ = documentNumber;
    type_ = type;
    link_ = link;
    copy_ = copy;
    block_.reset();
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}, {type, 1, "type"}}));
}

bool C0324Request::SetKeyWithBlock(const std::string& library, const DocumentBlock* block,
                                   const std::string& type, long link, long copy) {
    const bool withBlock = block != nullptr && !block->text.empty();
    const bool keyFits = SetKey(library, withBlock ? block->documentNumber : 0, type, link, copy);
    if (!withBlock)
        return keyFits;
    block_ = *block;
    // Cut, the block would be another record; more fields than four digits
    // would go out as their first digits.
    if (!block->FitsField(C0324Record::kBlockTextWidth))
        return InputsFit("block text");
    if (block->fieldCount < 0 || block->fieldCount > kMaxBlockFields)
        return InputsFit("block field count");
    return keyFits;
}

void C0324Request::FillInputs(C0324Record& r) {
    r.documentNumber = documentNumber_;
    r.type = type_;
    r.link = link_;
    r.copy = copy_;
    if (block_) {
        r.blockDocumentNumber = block_->documentNumber;
        r.blockFieldCount = block_->fieldCount;
        r.blockLength = block_->totalLength;
        r.blockText = std::string(block_->Block());
    }
}

// C0305 ---------------------------------------------------------------------

C0305Request::C0305Request() = default;

bool C0305Request::SetRecord(const std::string& library, long documentNumber) {
    library_ = library;
    subFunction_.clear();
    documentNumber_ = documentNumber;
    selectFirst_ = 0;
    selectSecond_ = 0;
    return InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}}));
}

void C0305Request::SetSelection(long first, long second) {
    selectFirst_ = first;
    selectSecond_ = second;
}

bool C0305Request::SetSubscription(const std::string& library, long documentNumber, long subscriptionNumber) {
    const bool fits = SetRecord(library, documentNumber);
    subFunction_ = "SUBSC";
    selectFirst_ = subscriptionNumber;
    return fits;
}

void C0305Request::FillInputs(C0305Record& r) {
    r.documentNumber = documentNumber_;
    r.selectFirst = selectFirst_;
    r.selectSecond = selectSecond_;
}

}  // namespace vorla::murek
