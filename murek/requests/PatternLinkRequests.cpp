#include "murek/requests/PatternLinkRequests.h"

namespace vorla::murek {

using requests::Delivered;
using requests::Extra;
using requests::Send;

static_assert(C0343Record::DeclaredLength() == C0343Record::kWireLength);
static_assert(C0344Record::DeclaredLength() == C0344Record::kWireLength);

// C0343 ---------------------------------------------------------------------

C0343Request::C0343Request() = default;

const std::array<C0343Request::Row, 4> C0343Request::kOperations{{
    {kAll, "ALL", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0343Request::Keep},
    {kCheckAll, "CHK-ALL", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0343Request::Keep},
    {kSubsc, "SUBSC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0343Request::Keep},
    {kCheckSubsc, "CHK-SUBSC", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0343Request::Keep},
}};

RequestResult& C0343Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     long documentNumber, long firstSubscription, long secondSubscription) {
    if (Busy())
        return RefuseBusy(out);
    documentNumber_ = 0;
    return RunOperation(out, kOperations, operation, library, [&] {
        C0343Record& r = *record_;
        r.documentNumber = documentNumber;
        r.firstSubscription = firstSubscription;
        r.secondSubscription = secondSubscription;
    });
}

void C0343Request::Keep() {
    const C0343Record& r = *record_;
    items_.Take(r, kC0343Items);
    selectPosition_ = r.selectPosition;
    library_ = r.candidateLibrary;
    documentNumber_ = r.candidateDocument;
}

// C0344 ---------------------------------------------------------------------

C0344Request::C0344Request() = default;

const std::array<C0344Request::Row, 3> C0344Request::kOperations{{
    {kList, "LIST", Send::Blank, Extra::Without, Delivered::OnZero, nullptr, &C0344Request::KeepItems},
    {kFileList, "FILE-LIST", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0344Request::KeepItems},
    {kFileHtml, "FILE-HTML", Send::Blank, Extra::Without, Delivered::OnZero, nullptr,
     &C0344Request::KeepFile},
}};

RequestResult& C0344Request::Execute(RequestResult& out, const std::string& library, int operation,
                                     const std::string& kind, const std::string& keyText, long fileNumber) {
    if (const auto misfit = FirstTooLong({{kind, 5, "kind"}, {keyText, C0344Record::kKeyWidth, "key text"}});
        !misfit.empty())
        return RefuseMisfit(out, misfit);
    return RunOperation(out, kOperations, operation, library, [&] {
        C0344Record& r = *record_;
        r.kind = kind;
        r.keyText = keyText;
        r.fileNumber = fileNumber;
    });
}

}  // namespace vorla::murek
