#include "catalog/records/requests/HoldingsCreateRequest.h"

namespace vorla::catalog {

C0103Request::C0103Request() = default;

const std::array<C0103Request::Row, 1> C0103Request::kOperations{{
    {0, "", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0103Request::Keep},
}};

RequestResult& C0103Request::Execute(RequestResult& out, const std::string& library, long admNumber,
                                     const std::string& admBase, const std::string& ownText,
                                     const std::string& admLibrary) {
    return RunCatalog(out, kOperations, 0, library, [&] {
        C0103Record& r = *record_;
        r.admBase = admBase;
        r.admNumber = admNumber;
        // The text is cut at a whole character, never inside one.
        r.ownText = CutToWholeCharacter(ownText, 50);
        r.admLibrary = admLibrary;
    });
}

void C0103Request::Keep() {
    newNumber_ = record_->newDocumentNumber;
}

}  // namespace vorla::catalog
