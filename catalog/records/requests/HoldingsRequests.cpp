#include "catalog/records/requests/HoldingsRequests.h"

namespace vorla::catalog {

using requests::FirstTooLong;
using requests::kLibraryCodeWidth;

// C0207 ---------------------------------------------------------------------

C0207Request::C0207Request() = default;

const std::array<C0207Request::Row, 1> C0207Request::kOperations{{
    {0, "", Send::Blank, Extra::With, Delivered::OnZero, nullptr, &C0207Request::Keep},
}};

RequestResult& C0207Request::Execute(RequestResult& out, const std::string& library, long documentNumber) {
    return RunCatalog(out, kOperations, 0, library, [&] { record_->documentNumber = documentNumber; });
}

void C0207Request::Keep() {
    const C0207Record& r = *record_;
    linkedBase_ = r.linkedBase;
    linkedDocument_ = r.linkedDocument;
    holdingsOption_ = r.holdingsOption == "Y";
    libraries_.clear();
    cut_ = false;
    for (const std::string& code : r.libraries) {
        if (code.empty())
            break;
        if (libraries_.size() == kMaxLibraries) {
            cut_ = true;
            break;
        }
        libraries_.push_back(code);
    }
}

// C0212 ---------------------------------------------------------------------

C0212Request::C0212Request() = default;

const std::array<C0212Request::Row, 2> C0212Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kPut, "PUT", Send::AsLeft, Extra::With},
}};

RequestResult& C0212Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& action, int operation, const C0212Record* own) {
    return RunCatalog(
        out, kOperations, operation, library,
        [&] {
            record_->documentNumber = documentNumber;
            record_->action = action;
        },
        own);
}

// C0215 ---------------------------------------------------------------------

C0215Request::C0215Request() = default;

void C0215Request::SetKey(const std::string& library, const std::string& listKey, long holdingsDocument,
                          long itemSequence) {
    library_ = library;
    listKey_ = listKey;
    document_ = holdingsDocument;
    sequence_ = itemSequence;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"},
                            {listKey, C0215Record::Place(&C0215Record::listKey).width, "list key"}}));
}

void C0215Request::FillInputs(C0215Record& r) {
    r.holdingsDocument = document_;
    r.itemSequence = sequence_;
    r.listKey = listKey_;
}

// C0216 ---------------------------------------------------------------------

C0216Request::C0216Request() = default;

const std::array<C0216Request::Row, 6> C0216Request::kOperations{{
    {kGet, "GET", Send::Blank, Extra::With},
    {kNew, "NEW", Send::AsLeft, Extra::With},
    {kReplace, "REPLACE", Send::AsLeft, Extra::With},
    {kDelete, "DELETE", Send::Blank, Extra::With},
    {kCorrect, "CORRECT", Send::AsLeft, Extra::With},
    {kInit, "INIT", Send::Blank, Extra::With},
}};

RequestResult& C0216Request::Execute(RequestResult& out, const std::string& library, long document,
                                     long sequence, int operation, const C0216Record* own) {
    return RunCatalog(
        out, kOperations, operation, library,
        [&] {
            record_->holdingsDocument = document;
            record_->itemSequence = sequence;
        },
        own);
}

// C0218 ---------------------------------------------------------------------

C0218Request::C0218Request() = default;

void C0218Request::SetKey(const std::string& library, long documentNumber) {
    library_ = library;
    document_ = documentNumber;
    InputsFit(FirstTooLong({{library, kLibraryCodeWidth, "library code"}}));
}

void C0218Request::KeepPage(const C0218Record& r) {
    addAllowed_ = r.addAllowed == "Y";
    deleteAllowed_ = r.deleteAllowed == "Y";
}

}  // namespace vorla::catalog
