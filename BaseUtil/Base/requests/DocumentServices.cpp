#include "requests/DocumentServices.h"

#include <algorithm>

#include "platform/fs/Files.h"

namespace vorla::requests {

// C0141 ---------------------------------------------------------------------

C0141Request::C0141Request() = default;

RequestResult& C0141Request::Execute(RequestResult& out, const std::string& library, long documentNumber,
                                     const std::string& format) {
    return Run(
        out, {.subFunction = format, .library = library}, [&] { record_->documentNumber = documentNumber; },
        [&] { lines_.Take(*record_, kLines); });
}

bool IsTabularDisplayFormat(std::string_view format) {
    return platform::EqualsNoCase(format, "tab33");
}

// C0154 ---------------------------------------------------------------------

C0154Request::C0154Request() = default;

bool C0154Request::SetDocumentList(const std::string& library, const std::vector<long>& documentNumbers) {
    library_ = library;
    const std::size_t n = std::min(documentNumbers.size(), kMaxDocuments);
    documents_.assign(documentNumbers.begin(), documentNumbers.begin() + static_cast<std::ptrdiff_t>(n));
    return n == documentNumbers.size();
}

void C0154Request::FillInputs(C0154Record& r) {
    r.documentCount = static_cast<long>(documents_.size());
    std::copy(documents_.begin(), documents_.end(), r.documentNumbers.begin());
}

void C0154Request::KeepPage(const C0154Record& r) {
    thirdNumber_ = r.thirdNumber;
}

// C0168 ---------------------------------------------------------------------

C0168Request::C0168Request() = default;

RequestResult& C0168Request::Execute(RequestResult& out, const std::string& library,
                                     const std::string& enteredText) {
    if (Busy())
        return RefuseBusy(out);
    value_.clear();
    return Run(
        out, {.library = library}, [&] { record_->enteredText = enteredText; },
        [&] { value_ = record_->value; });
}

}  // namespace vorla::requests
